// A docking frame in front with the focus, for tests that play mouse and key input: the played
// input reaches this thread only through its active window.
#pragma once
#include <windows.h>
#include "tests/support/InputPlayer.h"
#include "tests/uiframework/docking/DockingFixture.h"

struct PlayedInputFixture : FrameFixture {
    // Makes the frame (with docking enabled when asked) and brings it to the front.
    void MakeActiveFrame(int w, int h, bool docking = false) {
        MakeFrame(w, h);
        if (docking) frame->EnableDocking(CBRS_ALIGN_ANY);
        ::SetForegroundWindow(frame->m_hWnd);
        ::SetFocus(frame->m_hWnd);
        inputplayer::Pump(nullptr, 300);
    }
    void TearDown() override {
        FrameFixture::TearDown();
        inputplayer::Pump(nullptr, 50);
        // A test that failed half-way must not leave the Ctrl key down for the next one.
        inputplayer::KeyInput(VK_CONTROL, true);
    }
};
