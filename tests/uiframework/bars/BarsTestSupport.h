// Message pumping, a command recorder and an update probe for the framework's tests.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "platform/Wnd.h"

// Dispatches every waiting message of this thread.
inline void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps messages until done() or about rounds x 10 ms have passed (ten seconds unless
// asked otherwise, for a busy machine); answers done().
inline bool PumpUntil(const std::function<bool()>& done, int rounds = 1000) {
    for (int i = 0; i < rounds && !done(); i++) {
        Pump();
        ::Sleep(10);
    }
    return done();
}

// Records the commands that reach it (from a pane or bar it owns, or a preview it hosts).
class CCommandSink : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};

// Asks a command's update handler of a target and keeps the answer: 1 enabled, 0 disabled,
// -1 when no handler answered.
class CProbeCmdUI : public CCmdUI {
public:
    int enabled = -1;
    void Enable(BOOL bOn) override {
        m_bEnableChanged = TRUE;
        enabled = bOn ? 1 : 0;
    }
    static int EnabledOf(CCmdTarget* target, UINT id) {
        CProbeCmdUI probe;
        probe.m_nID = id;
        probe.DoUpdate(target, FALSE);
        return probe.enabled;
    }
};
