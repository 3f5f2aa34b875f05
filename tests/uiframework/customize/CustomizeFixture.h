// A framework frame on the screen with two toolbars of text buttons, one docked at the top
// and one at the bottom, and input played from a second thread. OLE runs on the test thread
// for the whole program (OleEnvironment), as a program initialises it once at start.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>
#include <ole2.h>
#include <vector>
#include "tests/support/InputPlayer.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/ToolBar.h"

namespace customize_test {

constexpr UINT kPen = 33001, kMarker = 33002, kEraser = 33003, kCircle = 33004, kLine = 33005;

// A frame that records the commands it gets.
class CCommandFrame : public CKvoPFrameWnd {
public:
    std::vector<UINT> commands;

protected:
    void OnTool(UINT id) { commands.push_back(id); }
    DECLARE_MESSAGE_MAP()
};

struct OleEnvironment : ::testing::Environment {
    void SetUp() override { ASSERT_TRUE(SUCCEEDED(::OleInitialize(nullptr))); }
    void TearDown() override { ::OleUninitialize(); }
};

struct ToolbarsFixture : ::testing::Test {
    static constexpr int kLeft = 60, kTop = 60, kWidth = 520, kHeight = 300;
    CCommandFrame* frame = nullptr;
    CWnd pane;
    CKvoPToolBar* top = nullptr;     // Pen, Marker, separator, Eraser
    CKvoPToolBar* bottom = nullptr;  // Circle, Line

    void SetUp() override {
        frame = new CCommandFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"customize", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN,
                                  CRect(kLeft, kTop, kLeft + kWidth, kTop + kHeight)));
        ASSERT_TRUE(
            pane.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, AFX_IDW_PANE_FIRST));
        frame->EnableDocking(CBRS_ALIGN_ANY);
        top = MakeBar(AFX_IDW_TOOLBAR, {kPen, kMarker, 0, kEraser}, {L"Pen", L"Marker", L"", L"Eraser"},
                      AFX_IDW_DOCKBAR_TOP);
        bottom = MakeBar(AFX_IDW_TOOLBAR + 1, {kCircle, kLine}, {L"Circle", L"Line"}, AFX_IDW_DOCKBAR_BOTTOM);
        frame->RecalcLayout();
        // Keys (Ctrl during a drag) go to the thread of the active window.
        ::SetForegroundWindow(frame->m_hWnd);
        ::SetFocus(frame->m_hWnd);
        Pump(150);
    }
    void TearDown() override {
        CKvoPToolBar::SetCustomizeMode(FALSE);
        for (CKvoPToolBar* bar : {top, bottom})
            if (bar && bar->m_hWnd) bar->DestroyWindow();
        if (frame && frame->m_hWnd) frame->DestroyWindow();
        Pump(50);
        delete top;
        delete bottom;
    }

    CKvoPToolBar* MakeBar(UINT id, const std::vector<UINT>& ids, const std::vector<const wchar_t*>& texts,
                          UINT dockBar) {
        auto* bar = new CKvoPToolBar;
        EXPECT_TRUE(bar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), id));
        for (size_t i = 0; i < ids.size(); i++) {
            if (ids[i] == 0) {
                bar->InsertSeparator();
                continue;
            }
            CKvoPToolbarButton button(ids[i], -1, texts[i]);
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
            bar->InsertButton(button);
        }
        bar->EnableDocking(CBRS_ALIGN_ANY);
        frame->DockControlBar(bar, dockBar);
        bar->AdjustLayout();
        return bar;
    }

    static std::vector<UINT> Ids(const CKvoPToolBar* bar) {
        std::vector<UINT> ids;
        for (int i = 0; i < bar->GetCount(); i++) ids.push_back(bar->GetItemID(i));
        return ids;
    }
    // A point of a button in screen coordinates: dx and dy from its centre.
    static POINT OnButton(CKvoPToolBar* bar, int index, int dx = 0, int dy = 0) {
        CRect r = bar->GetItemRect(index);
        POINT pt{r.CenterPoint().x + dx, r.CenterPoint().y + dy};
        ::ClientToScreen(bar->m_hWnd, &pt);
        return pt;
    }
    static void Pump(DWORD ms) { inputplayer::Pump(nullptr, ms); }
    // A press at `from`, a few moves to `to`, a release there; Ctrl held for the drop when asked.
    // The pauses let the drag loop start over the press point and see the last move, as a
    // user's hand gives it time to.
    void Drag(POINT from, POINT to, bool ctrl = false) {
        using inputplayer::Step;
        std::vector<Step> steps;
        steps.push_back({Step::Move, from});
        steps.push_back({Step::Down});
        steps.push_back({Step::Pause});
        for (const POINT& pt : inputplayer::Line(from, to, 6)) steps.push_back({Step::Move, pt});
        steps.push_back({Step::Pause});
        // Ctrl goes down over the target: the display resets the modifiers whenever the
        // pointer enters another window, so it is pressed where the drop happens.
        if (ctrl) steps.push_back({Step::CtrlDown});
        if (ctrl) steps.push_back({Step::Pause});
        steps.push_back({Step::Up});
        if (ctrl) steps.push_back({Step::CtrlUp});
        inputplayer::Play(steps, frame->m_hWnd);
    }
};

}  // namespace customize_test
