// Floating frames on real windows: floating a toolbar by a double click on its gripper and
// back by a double click on the caption, the outline drop (with and without Ctrl), immediate
// mode's hover delay, Esc during a drag, docking on a smart-docking marker, the placement of a
// bar torn off a menu, hit-test zones, roll-up, the empty-frame check and stored records.
// Input goes through SendInput, so the drag loops read the real cursor and key state.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include "tests/support/InputPlayer.h"
#include "tests/uiframework/docking/PlayedInputFixture.h"
#include <commctrl.h>
#include "uiframework/frames/CaptionButton.h"
#include "uiframework/frames/CustomizeMenuButton.h"
#include "uiframework/frames/DockLayout.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/SmartDockingManager.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"

using inputplayer::Step;

namespace {

struct MiniFrameFixture : PlayedInputFixture {
    std::vector<CKvoPToolBar*> toolbars;

    void TearDown() override {
        PlayedInputFixture::TearDown();
        for (auto* bar : toolbars) delete bar;
        toolbars.clear();
    }
    // A toolbar of three image-less buttons.
    CKvoPToolBar* NewToolBar(UINT id) {
        auto* bar = new CKvoPToolBar;
        toolbars.push_back(bar);
        EXPECT_TRUE(
            bar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER, CRect(1, 1, 1, 1), id));
        const UINT ids[] = {100, 101, 102};
        EXPECT_TRUE(bar->SetButtons(ids, 3));
        bar->EnableDocking(CBRS_ALIGN_ANY);
        return bar;
    }
    // A toolbar and a bar of another kind, each floating in a frame of its own beside the frame.
    void FloatToolbarAndBar(CKvoPToolBar*& toolbar, CFixedBar*& fixed) {
        frame->EnableDocking(CBRS_ALIGN_ANY);
        toolbar = NewToolBar(0xE800);
        fixed = NewBar(150, 60, 0xE801);
        EXPECT_TRUE(toolbar->FloatControlBar(CRect(650, 100, 750, 140), KvoDockByMenu, true));
        EXPECT_TRUE(fixed->FloatControlBar(CRect(650, 400, 800, 460), KvoDockByMenu, true));
    }
    // An active frame with toolbar 0xE800 docked at its top and toolbar 0xE801 floating in
    // the given docking mode in a frame of its own beside it.
    void FloatBesideDockedBar(int mode, CKvoPToolBar*& b, CKvoPMiniFrameWnd*& mini) {
        MakeActiveFrame(500, 300);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        CKvoPToolBar* a = NewToolBar(0xE800);
        b = NewToolBar(0xE801);
        frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
        b->SetDockingMode(mode);
        ASSERT_TRUE(b->FloatControlBar(CRect(700, 300, 800, 340), KvoDockByMenu, true));
        mini = b->GetParentMiniFrame();
        ASSERT_NE(mini, nullptr);
    }
    // Toolbar A alone in row 0; B and C share row 1.
    void ThreeToolbars(CKvoPToolBar*& a, CKvoPToolBar*& b, CKvoPToolBar*& c) {
        MakeActiveFrame(500, 300);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        a = NewToolBar(0xE800);
        b = NewToolBar(0xE801);
        c = NewToolBar(0xE802);
        frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
        CRect below(kLeft, kTop + 60, kLeft + 100, kTop + 80);
        frame->DockControlBar(b, AFX_IDW_DOCKBAR_TOP, &below);
        CRect bw = WindowOf(b);
        CRect beside(bw.right + 100, bw.top + 1, bw.right + 200, bw.bottom);
        frame->DockControlBar(c, AFX_IDW_DOCKBAR_TOP, &beside);
    }
    static CRect WindowOf(CWnd* wnd) { return ScreenRectOf(wnd); }
    // A point on the caption of a floating frame, in screen coordinates.
    static CPoint OnCaption(CKvoPMiniFrameWnd* mini) {
        CRect w = WindowOf(mini);
        return CPoint(w.left + 12, w.top + 3 + mini->GetCaptionHeight() / 2);
    }
};

}  // namespace

TEST_F(MiniFrameFixture, ADoubleClickFloatsAToolbarAndADoubleClickOnTheCaptionDocksItBack) {
    CKvoPToolBar *a, *b, *c;
    ThreeToolbars(a, b, c);
    CKvoPDockBar* top = DockBar(CBRS_ALIGN_TOP);
    ASSERT_EQ(top->Rows().size(), 2u);
    ASSERT_EQ(top->FindRowOfBar(b), top->Rows()[1]);
    ASSERT_EQ(top->FindRowOfBar(c), top->Rows()[1]);
    const CRect recent = b->RecentPlacement().recentFloatingRect;

    // The gripper sits at the bar's left end.
    CRect bw = WindowOf(b);
    inputplayer::Play(inputplayer::DoubleClick(CPoint(bw.left + 3, bw.CenterPoint().y)));
    EXPECT_TRUE(PumpUntil([&] { return b->GetParentMiniFrame() != nullptr; })) << "the toolbar did not float";
    CKvoPMiniFrameWnd* mini = b->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr) << "the double click floats the toolbar";
    EXPECT_TRUE(b->IsFloating());
    EXPECT_EQ(b->GetParentDockBar(), nullptr);
    EXPECT_EQ(top->FindRowOfBar(c), top->Rows()[1]) << "C keeps the row";
    EXPECT_TRUE(mini->IsWindowVisible());
    EXPECT_TRUE(mini->HoldsToolbar());
    // At the recent floating rectangle, with 3-pixel borders around the caption and the bar.
    CRect window = WindowOf(mini);
    EXPECT_EQ(window.TopLeft(), recent.TopLeft()) << RectText(window);
    CRect client;
    mini->GetClientRect(&client);
    mini->ClientToScreen(&client);
    EXPECT_EQ(client.left - window.left, 3);
    EXPECT_EQ(window.right - client.right, 3);
    EXPECT_EQ(window.bottom - client.bottom, 3);
    EXPECT_EQ(client.top - window.top, 3 + mini->GetCaptionHeight());
    EXPECT_EQ(WindowOf(b), client) << "the bar fills the client area";
    EXPECT_EQ(CKvoPMiniFrameWnd::FindFloatingBarByID(0xE801), b);
    EXPECT_EQ(Manager().FindBarByID(0xE801, TRUE), b);
    EXPECT_EQ(Manager().FindBarByID(0xE801, FALSE), nullptr);

    HWND miniWnd = mini->m_hWnd;
    inputplayer::Play(inputplayer::DoubleClick(OnCaption(mini)));
    EXPECT_TRUE(PumpUntil([&] { return b->GetParentMiniFrame() == nullptr && !::IsWindow(miniWnd); }))
        << "the toolbar did not dock back and close its frame";
    EXPECT_EQ(b->GetParentMiniFrame(), nullptr) << "docked back";
    EXPECT_FALSE(b->IsFloating());
    EXPECT_EQ(b->GetParentDockBar(), top);
    ASSERT_EQ(top->Rows().size(), 2u);
    EXPECT_EQ(top->FindRowOfBar(b), top->FindRowOfBar(c)) << "back into its recent row";
    EXPECT_FALSE(::IsWindow(miniWnd)) << "the emptied frame closed itself";
    EXPECT_EQ(CKvoPMiniFrameWnd::FindFloatingBarByID(0xE801), nullptr);
    EXPECT_EQ(b->RecentPlacement().recentFloatingRect, window) << "the floating place is remembered";
}

TEST_F(MiniFrameFixture, AToolbarDraggedOffItsDockBarFloatsWhereTheOutlineWasDropped) {
    MakeActiveFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPToolBar* bar = NewToolBar(0xE800);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    bar->SetDockingMode(KvoDockStandard);
    const CRect docked = WindowOf(bar);
    const CPoint from(docked.left + 3, docked.CenterPoint().y);
    const CPoint to(kLeft + 250, kTop + 200);
    inputplayer::Play(inputplayer::DragLine(from, to));
    CKvoPMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    EXPECT_TRUE(DockBar(CBRS_ALIGN_TOP)->Rows().empty());
    EXPECT_EQ(WindowOf(mini).TopLeft(), docked.TopLeft() + (to - from)) << "at the outline's place";
    EXPECT_EQ(bar->RecentPlacement().recentDockBar, DockBar(CBRS_ALIGN_TOP)) << "it knows where it came from";
}

TEST_F(MiniFrameFixture, AnOutlineDropDocksUnlessCtrlIsHeld) {
    for (bool ctrl : {true, false}) {
        SCOPED_TRACE(ctrl ? "Ctrl held" : "plain drop");
        CKvoPToolBar* b = nullptr;
        CKvoPMiniFrameWnd* mini = nullptr;
        ASSERT_NO_FATAL_FAILURE(FloatBesideDockedBar(KvoDockStandard, b, mini));
        HWND miniWnd = mini->m_hWnd;
        const CRect before = WindowOf(mini);
        CPoint from = OnCaption(mini);
        CPoint to(kLeft + 400, WindowOf(DockBar(CBRS_ALIGN_TOP)).CenterPoint().y);
        // Ctrl goes down once the pointer rests at the drop point: the display's own pointer
        // events carry the real keyboard's modifiers, which have no Ctrl.
        std::vector<Step> steps = inputplayer::DragLine(from, to);
        if (ctrl) {
            steps.insert(steps.end() - 1, {{Step::Pause}, {Step::CtrlDown}});
            steps.push_back({Step::CtrlUp});
        }
        inputplayer::Play(steps);
        if (ctrl) {
            ASSERT_EQ(b->GetParentMiniFrame(), mini) << "Ctrl held never docks";
            EXPECT_TRUE(::IsWindow(miniWnd));
            CRect after = WindowOf(mini);
            EXPECT_EQ(after.TopLeft(), before.TopLeft() + (to - from)) << "the frame took the outline's place";
            EXPECT_FALSE(mini->DragOutline().IsDragging());
        } else {
            EXPECT_EQ(b->GetParentMiniFrame(), nullptr);
            EXPECT_EQ(b->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP)) << "docked at the drop";
            EXPECT_FALSE(::IsWindow(miniWnd));
        }
        frame->DestroyWindow();  // the frame object goes with its window
        frame = nullptr;
        inputplayer::Pump(nullptr, 30);
    }
}

TEST_F(MiniFrameFixture, ImmediateModeDocksOnlyAfterTheHoverDelay) {
    enum Hover { AtOnce, Rests, RestsWithCtrl };
    for (Hover hover : {AtOnce, Rests, RestsWithCtrl}) {
        const bool rest = hover == Rests;
        SCOPED_TRACE(hover == Rests    ? "rests on the dock bar"
                     : hover == AtOnce ? "released at once"
                                       : "rests, Ctrl held");
        CKvoPToolBar* b = nullptr;
        CKvoPMiniFrameWnd* mini = nullptr;
        ASSERT_NO_FATAL_FAILURE(FloatBesideDockedBar(KvoDockImmediate, b, mini));
        CPoint from = OnCaption(mini);
        CPoint to(kLeft + 400, WindowOf(DockBar(CBRS_ALIGN_TOP)).CenterPoint().y);
        std::vector<Step> pause;
        // Ctrl goes down only once the frame has arrived: every later pointer move from the
        // display carries the real keyboard's modifiers, and the key state then shows Ctrl up.
        if (hover == RestsWithCtrl) pause = {{Step::CtrlDown}};
        if (hover != AtOnce) pause.insert(pause.end(), {{Step::Pause}, {Step::Pause}, {Step::Pause}, {Step::Pause}});
        std::vector<Step> steps = inputplayer::DragLine(from, to, pause);
        if (hover == RestsWithCtrl) steps.push_back({Step::CtrlUp});
        // A release right after arriving must not dock: the delay is made far longer than the
        // gesture can take on a busy machine.
        const int wait = CKvoPDockManager::s_nDockBarWaitMs;
        if (hover == AtOnce) CKvoPDockManager::s_nDockBarWaitMs = 5000;
        inputplayer::Play(steps);
        CKvoPDockManager::s_nDockBarWaitMs = wait;
        if (rest) {
            EXPECT_EQ(b->GetParentMiniFrame(), nullptr) << "the dock timer docked the resting frame";
            EXPECT_EQ(b->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP));
            EXPECT_FALSE(b->IsDragging()) << "the release ended the docked bar's drag";
        } else {
            EXPECT_EQ(b->GetParentMiniFrame(), mini)
                << (hover == AtOnce ? "less than the hover delay over the dock bar" : "Ctrl held never docks");
            EXPECT_FALSE(mini->IsMoving());
            EXPECT_EQ(::GetCapture(), nullptr);
        }
        frame->DestroyWindow();  // the frame object goes with its window
        frame = nullptr;
        inputplayer::Pump(nullptr, 30);
    }
}

TEST_F(MiniFrameFixture, EscDuringADragDocksTheBarBackInImmediateModeAndOnlyDropsTheOutlineInStandardMode) {
    for (int mode : {KvoDockImmediate, KvoDockStandard}) {
        SCOPED_TRACE(mode == KvoDockImmediate ? "immediate" : "standard");
        MakeActiveFrame(500, 300);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        CKvoPToolBar* bar = NewToolBar(0xE800);
        frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
        bar->SetDockingMode(mode);
        ASSERT_TRUE(bar->FloatControlBar(CRect(700, 300, 800, 340), KvoDockByMenu, true));
        CKvoPMiniFrameWnd* mini = bar->GetParentMiniFrame();
        ASSERT_NE(mini, nullptr);
        const HWND miniWnd = mini->m_hWnd;
        const CRect before = WindowOf(mini);
        // Well away from every dock site; Esc while the button is still down. The frame does
        // not have the keyboard: the program's loop hands Esc to the frame that moves.
        const CPoint from = OnCaption(mini), to = from + CSize(60, 120);
        std::vector<Step> steps = {{Step::Move, from}, {Step::Down}};
        for (const POINT& p : inputplayer::Line(from, to, 6)) steps.push_back({Step::Move, p});
        steps.push_back({Step::Escape});
        steps.push_back({Step::Up});
        const HWND top = frame->m_hWnd;
        inputplayer::Play(steps, nullptr, [top](MSG* msg) { return CWnd::WalkPreTranslateTree(top, msg) != FALSE; });
        EXPECT_EQ(::GetCapture(), nullptr);
        if (mode == KvoDockImmediate) {
            EXPECT_EQ(bar->GetParentMiniFrame(), nullptr) << "back where it was docked before it floated";
            EXPECT_EQ(bar->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP));
            EXPECT_FALSE(::IsWindow(miniWnd)) << "the emptied frame closed itself";
        } else {
            ASSERT_EQ(bar->GetParentMiniFrame(), mini) << "Esc only ends the outline";
            EXPECT_FALSE(mini->IsMoving());
            EXPECT_FALSE(mini->DragOutline().IsDragging());
            EXPECT_EQ(WindowOf(mini), before) << "and the frame stays where it was";
        }
        frame->DestroyWindow();  // the frame object goes with its window
        frame = nullptr;
        inputplayer::Pump(nullptr, 30);
    }
}

TEST_F(MiniFrameFixture, AToolbarFrameResizesByItsEdgesOtherFramesByCornersToo) {
    MakeActiveFrame(500, 300);
    CKvoPToolBar* toolbar = nullptr;
    CFixedBar* fixed = nullptr;
    FloatToolbarAndBar(toolbar, fixed);
    CKvoPMiniFrameWnd* tf = toolbar->GetParentMiniFrame();
    CKvoPMiniFrameWnd* ff = fixed->GetParentMiniFrame();
    ASSERT_TRUE(tf && ff);
    EXPECT_FALSE(ff->HoldsToolbar());
    CRect border;
    ff->CalcBorderSize(border);
    EXPECT_EQ(border, CRect(::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME),
                            ::GetSystemMetrics(SM_CXFRAME), ::GetSystemMetrics(SM_CYFRAME)));
    struct Case {
        CKvoPMiniFrameWnd* frame;
        int dx, dy;  // from the window's top-left (negative: from the bottom-right)
        LRESULT hit;
    } cases[] = {
        {tf, 0, 0, HTTOP},     {tf, 0, 10, HTLEFT},         {tf, -1, -1, HTBOTTOM},  {tf, -1, 10, HTRIGHT},
        {ff, 0, 0, HTTOPLEFT}, {ff, -1, -1, HTBOTTOMRIGHT}, {ff, -1, 0, HTTOPRIGHT}, {ff, 0, -1, HTBOTTOMLEFT},
    };
    for (const Case& c : cases) {
        CRect w = WindowOf(c.frame);
        CPoint pt(c.dx >= 0 ? w.left + c.dx : w.right + c.dx, c.dy >= 0 ? w.top + c.dy : w.bottom + c.dy);
        EXPECT_EQ(c.frame->HitTest(pt, FALSE), c.hit) << (c.frame == tf ? "toolbar " : "bar ") << c.dx << "," << c.dy;
    }
    // The caption: HTCAPTION only when asked for; else client area, so the frame drags itself.
    EXPECT_EQ(tf->HitTest(OnCaption(tf), TRUE), HTCAPTION);
    EXPECT_EQ(tf->HitTest(OnCaption(tf), FALSE), HTCLIENT);
    EXPECT_EQ(tf->HitTest(CPoint(0, 0), FALSE), HTNOWHERE);
}

TEST_F(MiniFrameFixture, AnEmptiedFrameClosesOnTheNextLoopTurnOrIsOnlyHidden) {
    MakeActiveFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    for (BOOL hide : {FALSE, TRUE}) {
        CFixedBar* bar = NewBar(150, 30, 0xE800 + hide);
        ASSERT_TRUE(bar->FloatControlBar(CRect(650, 100, 800, 140), KvoDockByMenu, true));
        CKvoPMiniFrameWnd* mini = bar->GetParentMiniFrame();
        ASSERT_NE(mini, nullptr);
        HWND miniWnd = mini->m_hWnd;
        bar->SetParent(frame);
        mini->RemoveControlBar(bar, FALSE, hide);
        EXPECT_TRUE(::IsWindow(miniWnd)) << "not before the loop turns";
        Pump();
        if (hide) {
            ASSERT_TRUE(::IsWindow(miniWnd));
            EXPECT_FALSE(::IsWindowVisible(miniWnd));
            ::DestroyWindow(miniWnd);
        } else {
            EXPECT_FALSE(::IsWindow(miniWnd));
        }
    }
    EXPECT_TRUE(Manager().MiniFrames().empty());
    EXPECT_TRUE(CKvoPMiniFrameWnd::AllFrames().empty());
}

TEST_F(MiniFrameFixture, AFrameRollsUpWhileTheCursorIsAwayAndIsSavedUnrolled) {
    MakeActiveFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* bar = NewBar(150, 60, 0xE800, 0, KvoBarAll | KvoBarCanRollUp);
    ASSERT_TRUE(bar->FloatControlBar(CRect(650, 100, 800, 160), KvoDockByMenu, true));
    CKvoPMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    ASSERT_NE(mini->FindButton(KvoMiniHitPin), nullptr) << "a bar that rolls up gets the pin";
    // Close right-most, pin left of it; a hidden button takes no room.
    ASSERT_NE(mini->FindButton(KvoMiniHitClose), nullptr);
    EXPECT_GT(mini->FindButton(KvoMiniHitClose)->GetRect().left, mini->FindButton(KvoMiniHitPin)->GetRect().left);
    const CRect unrolled = WindowOf(mini);
    ASSERT_TRUE(::SetCursorPos(20, 900));
    mini->OnCheckRollState();
    ASSERT_TRUE(mini->IsRolledUp());
    CRect client;
    mini->GetClientRect(&client);
    EXPECT_EQ(client.Height(), 0) << "only caption and borders";
    EXPECT_EQ(mini->MakeRecord().rect, unrolled) << "saved with its unrolled height";
    ASSERT_TRUE(::SetCursorPos(OnCaption(mini).x, OnCaption(mini).y));
    mini->OnCheckRollState();
    EXPECT_FALSE(mini->IsRolledUp());
    EXPECT_EQ(WindowOf(mini), unrolled);
    // Pinned, it stays down.
    mini->SetPinned(TRUE);
    ASSERT_TRUE(::SetCursorPos(20, 900));
    mini->OnCheckRollState();
    EXPECT_FALSE(mini->IsRolledUp());
}

TEST_F(MiniFrameFixture, AStoredFrameIsMadeUnderSafeBoundsAndNeedsItsBar) {
    MakeActiveFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* bar = NewBar(150, 30, 0xE800);
    frame->DockControlBar(bar, AFX_IDW_DOCKBAR_TOP);
    struct Case {
        int barId;
        BOOL takesBar;
    } cases[] = {{0xE800, TRUE}, {0x1234, FALSE}, {0, FALSE}};
    for (const Case& c : cases) {
        KvoMiniFrameRecord record;
        record.style = 0xFFFFFFFF;                // damaged: every bit set
        record.rect = CRect(650, 200, 500, 100);  // and the rectangle turned round
        record.barId = c.barId;
        record.buttons = 0xFFFFFFFF;
        auto* mini = new CKvoPMiniFrameWnd;
        ASSERT_TRUE(mini->CreateFromRecord(record, frame));
        DWORD style = mini->GetStyle();
        EXPECT_EQ(style & (WS_CHILD | WS_CAPTION | WS_THICKFRAME | WS_DISABLED | WS_MAXIMIZE), 0u);
        EXPECT_TRUE(style & WS_POPUP);
        EXPECT_FALSE(style & WS_VISIBLE) << "shown only once its bar is back";
        CRect w = WindowOf(mini);
        EXPECT_EQ(w.Width(), 150);
        HWND miniWnd = mini->m_hWnd;
        EXPECT_EQ(mini->SetDockState(&Manager()), c.takesBar) << c.barId;
        if (c.takesBar) {
            EXPECT_EQ(bar->GetParentMiniFrame(), mini);
            EXPECT_EQ(mini->GetCaptionButtons() &
                          ~(DWORD)(KvoMiniFramePin | KvoMiniFrameClose | KvoMiniFrameButton8 | KvoMiniFrameMenu),
                      0u);
            mini->DockToRecentPos();
            Pump();
            EXPECT_EQ(bar->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP));
        }
        Pump();
        EXPECT_FALSE(::IsWindow(miniWnd)) << c.barId;
    }
    // A parent that is no framework frame cannot own a floating frame.
    CWnd plain;
    ASSERT_TRUE(plain.CreateEx(0, L"STATIC", L"", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));
    CKvoPMiniFrameWnd orphan;
    EXPECT_FALSE(orphan.Create(L"", WS_POPUP, CRect(0, 0, 50, 50), &plain));
    EXPECT_EQ(orphan.m_hWnd, nullptr);
    plain.DestroyWindow();
}

TEST_F(MiniFrameFixture, ASavedLayoutBringsFloatingFramesBackAndRefusesForeignOnes) {
    MakeActiveFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* first = NewBar(150, 30, 0xE800);
    CFixedBar* second = NewBar(120, 30, 0xE801);
    frame->DockControlBar(first, AFX_IDW_DOCKBAR_TOP);
    frame->DockControlBar(second, AFX_IDW_DOCKBAR_BOTTOM);
    ASSERT_TRUE(first->FloatControlBar(CRect(650, 100, 800, 140), KvoDockByMenu, true));
    ASSERT_TRUE(second->FloatControlBar(CRect(650, 300, 770, 340), KvoDockByMenu, true));
    const CRect firstPlace = WindowOf(first->GetParentMiniFrame());
    const CRect secondPlace = WindowOf(second->GetParentMiniFrame());
    const std::vector<BYTE> good = Manager().SaveLayout();

    // Docked again, then the saved layout floats both where they were.
    first->GetParentMiniFrame()->DockToRecentPos();
    second->GetParentMiniFrame()->DockToRecentPos();
    Pump();
    ASSERT_EQ(first->GetParentDockBar(), DockBar(CBRS_ALIGN_TOP));
    ASSERT_TRUE(Manager().LoadLayout(good.data(), good.size()));
    Manager().SetDockState();
    Pump();
    ASSERT_NE(first->GetParentMiniFrame(), nullptr);
    ASSERT_NE(second->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(WindowOf(first->GetParentMiniFrame()).TopLeft(), firstPlace.TopLeft());
    EXPECT_EQ(WindowOf(second->GetParentMiniFrame()).TopLeft(), secondPlace.TopLeft());
    EXPECT_TRUE(first->GetParentMiniFrame()->IsWindowVisible());
    EXPECT_TRUE(first->IsWindowVisible());
    EXPECT_EQ(Manager().MiniFrames().size(), 2u) << "the frames made on the way are gone";

    // No tabbed panes and no pane entries: the frames' section starts at byte 8; the first
    // record starts with the class: tag, schema, name length, name.
    const size_t name = std::strlen("CKvoPMiniFrameWnd");
    const size_t framesAt = 8;
    ASSERT_EQ(good.size(), framesAt + 4 + (6 + name + 36) + (2 + 36) + 4);
    INT32 count;
    std::memcpy(&count, good.data() + framesAt, 4);
    ASSERT_EQ(count, 2);
    const size_t styleAt = framesAt + 4 + 6 + name;
    auto setInt = [](std::vector<BYTE>& v, size_t at, INT32 value) { std::memcpy(v.data() + at, &value, 4); };
    struct Case {
        const char* what;
        std::function<void(std::vector<BYTE>&)> damage;
        bool loads;
    } cases[] = {
        {"every style bit set", [&](std::vector<BYTE>& v) { setInt(v, styleAt, -1); }, true},
        {"another class name", [&](std::vector<BYTE>& v) { v[framesAt + 4 + 6] = 'X'; }, false},
        {"a class name too long", [&](std::vector<BYTE>& v) { v[framesAt + 4 + 4] = 200; }, false},
        {"a reference to no class", [&](std::vector<BYTE>& v) { v[styleAt + 36] = 0x05; }, false},
        {"a frame count past the end", [&](std::vector<BYTE>& v) { setInt(v, framesAt, 3); }, false},
        {"cut inside a record", [&](std::vector<BYTE>& v) { v.resize(styleAt + 10); }, false},
    };
    for (const Case& c : cases) {
        std::vector<BYTE> bytes = good;
        c.damage(bytes);
        EXPECT_EQ(Manager().LoadLayout(bytes.data(), bytes.size()), c.loads) << c.what;
    }
    // The masked style: a popup that shows nothing of a window style's other bits.
    std::vector<BYTE> bytes = good;
    setInt(bytes, styleAt, -1);
    KvoDockLayout layout = KvoReadDockLayout(bytes.data(), bytes.size());
    ASSERT_EQ(layout.miniFrames.size(), 2u);
    EXPECT_EQ(layout.miniFrames[0].style, (DWORD)(WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
}

TEST_F(MiniFrameFixture, ATornOffBarFollowsTheMouseUntilAClickPlacesItOrTheRightButtonCancels) {
    MakeActiveFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    for (bool place : {true, false}) {
        SCOPED_TRACE(place ? "placed" : "cancelled");
        CFixedBar* bar = NewBar(150, 30, place ? 0xE800 : 0xE801);
        ASSERT_TRUE(bar->FloatControlBar(CRect(650, 100, 800, 140), KvoDockByMenu, true));
        CKvoPMiniFrameWnd* mini = bar->GetParentMiniFrame();
        ASSERT_NE(mini, nullptr);
        HWND miniWnd = mini->m_hWnd, barWnd = bar->m_hWnd;
        CWnd source;  // stands for the popup menu the bar was torn off
        ASSERT_TRUE(source.CreateEx(0, L"STATIC", L"menu", WS_POPUP, CRect(600, 500, 700, 600), nullptr, 0));
        source.ShowWindow(SW_SHOWNA);  // as a popup menu shows: without taking the activation
        const CRect start = WindowOf(mini);
        const CPoint grab(start.Width() / 2, 5);  // the loop puts the cursor here
        const CPoint to(700, 250);
        // The loop holds the mouse for the bar and reads the cursor; played input reaches the
        // window with the capture wherever the cursor is.
        const CPoint grabbed = start.TopLeft() + grab;
        std::atomic<bool> ended{false};
        inputplayer::WatchThisThread();
        std::thread player([place, to, barWnd, grabbed, &ended] {
            // The loop has begun once it put the cursor on the frame.
            inputplayer::WaitUntil([&] {
                CPoint cursor;
                ::GetCursorPos(&cursor);
                return cursor == grabbed;
            });
            for (CPoint pt : {CPoint(to.x - 20, to.y), to})
                inputplayer::Send(inputplayer::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, pt));
            // The click ends the loop (the right press, the left release), and this test's
            // thread then waits for this one.
            inputplayer::Send(inputplayer::MouseInput(place ? MOUSEEVENTF_LEFTDOWN : MOUSEEVENTF_RIGHTDOWN), place);
            inputplayer::Send(inputplayer::MouseInput(place ? MOUSEEVENTF_LEFTUP : MOUSEEVENTF_RIGHTUP), false);
            // Should the loop have missed the click, Esc ends it and the checks below fail.
            if (!inputplayer::WaitUntil([&] { return ended.load(); })) ::PostMessageW(barWnd, WM_KEYDOWN, VK_ESCAPE, 0);
        });
        const BOOL placed = CKvoPMiniFrameWnd::TrackTearOff(mini, &source);
        ended = true;
        player.join();
        Pump();
        EXPECT_EQ(placed, place ? TRUE : FALSE);
        EXPECT_EQ(::GetCapture(), nullptr);
        if (place) {
            ASSERT_TRUE(::IsWindow(miniWnd));
            EXPECT_EQ(WindowOf(mini).TopLeft(), CPoint(to.x - grab.x, to.y - grab.y))
                << "the cursor kept its place on the frame";
            EXPECT_FALSE(::IsWindow(source.m_hWnd)) << "the menu closed";
        } else {
            EXPECT_FALSE(::IsWindow(miniWnd)) << "the torn-off bar and its frame are gone";
            EXPECT_FALSE(::IsWindow(barWnd));
            ASSERT_TRUE(::IsWindow(source.m_hWnd));
            EXPECT_TRUE(source.IsWindowVisible()) << "the menu shows again";
            source.DestroyWindow();
        }
    }
}

TEST_F(MiniFrameFixture, TheCaptionButtonsHaveTooltipsOverThem) {
    MakeFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CFixedBar* bar = NewBar(150, 40, 0xE801);
    ASSERT_TRUE(bar->FloatControlBar(CRect(650, 400, 800, 440), KvoDockByMenu, true));
    CKvoPMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    mini->SetCaptionButtons(KvoMiniFrameClose | KvoMiniFramePin);
    const auto& buttons = mini->CaptionButtons();
    ASSERT_EQ(buttons.size(), 2u);
    // The tooltip window comes when the mouse first comes over a button, not with the frame
    // nor over the rest of its caption.
    EXPECT_EQ(mini->GetToolTipWnd(), nullptr);
    CRect window;
    mini->GetWindowRect(&window);
    const CPoint caption(window.left + 4, window.top + 4);
    mini->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(caption.x, caption.y));
    EXPECT_EQ(mini->GetToolTipWnd(), nullptr);
    CRect first = buttons[0]->GetRect();
    first.OffsetRect(window.TopLeft());
    mini->SendMessage(WM_NCMOUSEMOVE, HTCAPTION, MAKELPARAM(first.CenterPoint().x, first.CenterPoint().y));
    const HWND tip = mini->GetToolTipWnd();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2);
    for (size_t i = 0; i < buttons.size(); ++i) {
        SCOPED_TRACE(i);
        TOOLINFOW info{};
        info.cbSize = sizeof info;
        info.hwnd = mini->m_hWnd;
        info.uId = i + 1;
        ASSERT_TRUE(::SendMessageW(tip, TTM_GETTOOLINFOW, 0, (LPARAM)&info));
        CPoint centre = CRect(info.rect).CenterPoint();
        mini->ClientToScreen(&centre);
        EXPECT_EQ(mini->HitTest(centre, FALSE), (LRESULT)buttons[i]->GetHit()) << "the tool lies over its button";
        NMTTDISPINFOW request{};
        request.hdr.hwndFrom = tip;
        request.hdr.idFrom = i + 1;
        request.hdr.code = TTN_GETDISPINFOW;
        mini->SendMessage(WM_NOTIFY, i + 1, (LPARAM)&request);
        ASSERT_NE(request.lpszText, nullptr);
        EXPECT_STREQ(request.lpszText, buttons[i]->GetHit() == KvoMiniHitClose ? L"Close" : L"Auto Hide");
    }
}

TEST_F(MiniFrameFixture, ACaptionClickKeepsTheFocusAndTheCloseButtonHidesTheFrame) {
    MakeActiveFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPToolBar* toolbar = NewToolBar(0xE800);
    CFixedBar* closable = NewBar(150, 40, 0xE801);
    ASSERT_TRUE(toolbar->FloatControlBar(CRect(650, 100, 750, 140), KvoDockByMenu, true));
    ASSERT_TRUE(closable->FloatControlBar(CRect(650, 400, 800, 440), KvoDockByMenu, true));
    CKvoPMiniFrameWnd* tf = toolbar->GetParentMiniFrame();
    CKvoPMiniFrameWnd* cf = closable->GetParentMiniFrame();
    ASSERT_TRUE(tf && cf);
    ::SetForegroundWindow(frame->m_hWnd);
    ::SetFocus(pane.m_hWnd);
    inputplayer::Pump(nullptr, 50);
    ASSERT_EQ(::GetFocus(), pane.m_hWnd);

    // A click on the toolbar frame's caption: the frame comes to the top, the focus stays.
    const CRect before = WindowOf(tf);
    inputplayer::Play({{Step::Move, OnCaption(tf)}, {Step::Down}, {Step::Up}});
    EXPECT_EQ(::GetFocus(), pane.m_hWnd);
    EXPECT_EQ(::GetForegroundWindow(), frame->m_hWnd);
    EXPECT_EQ(WindowOf(tf), before) << "a click without a move neither moves nor docks";
    EXPECT_EQ(toolbar->GetParentMiniFrame(), tf);
    EXPECT_EQ(tf->FindButton(KvoMiniHitClose), nullptr) << "a toolbar that may not be closed has no close button";

    // The close button of a bar that may be closed: hidden, not destroyed.
    CKvoPCaptionButton* close = cf->FindButton(KvoMiniHitClose);
    ASSERT_NE(close, nullptr);
    const CRect w = WindowOf(cf);
    const CPoint onClose = w.TopLeft() + close->GetRect().CenterPoint();
    EXPECT_EQ(cf->HitTest(onClose, FALSE), (LRESULT)KvoMiniHitClose);
    inputplayer::Play({{Step::Move, onClose - CSize(0, 1)}, {Step::Move, onClose}, {Step::Down}, {Step::Up}});
    EXPECT_FALSE(cf->IsWindowVisible());
    EXPECT_FALSE(closable->IsWindowVisible());
    EXPECT_EQ(closable->GetParentMiniFrame(), cf) << "the bar stays in its frame";
    // Shown again by program, the frame comes back with it.
    closable->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(cf->IsWindowVisible());
}

namespace {
// A toolbar that answers a docking request without docking (as the program's pen bar hides
// itself instead).
class CRefusingToolBar : public CKvoPToolBar {
public:
    BOOL DockToBar(CKvoPBaseControlBar*, LPCRECT, int) override {
        ++requests;
        return TRUE;
    }
    int requests = 0;
};
}  // namespace

TEST_F(MiniFrameFixture, ABarThatAnswersWithoutDockingIsAskedOncePerDrag) {
    MakeActiveFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPToolBar* a = NewToolBar(0xE800);
    frame->DockControlBar(a, AFX_IDW_DOCKBAR_TOP);
    auto* bar = new CRefusingToolBar;
    toolbars.push_back(bar);
    ASSERT_TRUE(bar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | WS_VISIBLE | CBRS_TOP, CRect(1, 1, 1, 1), 0xE801));
    const UINT ids[] = {100, 101};
    ASSERT_TRUE(bar->SetButtons(ids, 2));
    bar->EnableDocking(CBRS_ALIGN_ANY);
    bar->SetDockingMode(KvoDockImmediate);
    ASSERT_TRUE(bar->FloatControlBar(CRect(700, 300, 850, 340), KvoDockByMenu, true));
    CKvoPMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    const CPoint to(kLeft + 400, WindowOf(DockBar(CBRS_ALIGN_TOP)).CenterPoint().y);
    // Resting over the dock bar, moving on along it and resting again: each rest would be a
    // new request if the drag went on after the first.
    std::vector<Step> more(4, Step{Step::Pause});
    for (int dx = 10; dx <= 40; dx += 10) more.push_back({Step::Move, {to.x + dx, to.y}});
    for (int i = 0; i < 4; ++i) more.push_back({Step::Pause});
    inputplayer::Play(inputplayer::DragLine(OnCaption(mini), to, more));
    EXPECT_EQ(bar->requests, 1);
    EXPECT_EQ(bar->GetParentMiniFrame(), mini);
    EXPECT_FALSE(mini->IsMoving());
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Smart mode: the markers come up on the first move of a floating toolbar, the marker under
// the cursor turns hot, and the drop docks the bar at its side; a drop on no marker leaves
// the frame floating where it was let go.
TEST_F(MiniFrameFixture, ADropOnASmartDockingMarkerDocksTheBarAtItsSide) {
    EXPECT_EQ(CKvoPDockManager::GetDockMode() & KvoDockSmart, 0) << "smart docking is off by default";
    struct Row {
        const char* name;
        int mode;
        int marker;         // -1: dropped away from every marker
        DWORD side;         // 0: not docked
        bool ctrl = false;  // Ctrl goes down on the marker, before the release
    };
    const Row rows[] = {
        {"immediate, outer left", KvoDockSmart | KvoDockImmediate, KvoSDLeft, CBRS_ALIGN_LEFT},
        {"standard, outer bottom", KvoDockSmart | KvoDockStandard, KvoSDBottom, CBRS_ALIGN_BOTTOM},
        {"immediate, central right", KvoDockSmart | KvoDockImmediate, KvoSDCentralRight, CBRS_ALIGN_RIGHT},
        {"immediate, no marker", KvoDockSmart | KvoDockImmediate, -1, 0},
        {"standard, no marker", KvoDockSmart | KvoDockStandard, -1, 0},
        {"standard, outer bottom, Ctrl held", KvoDockSmart | KvoDockStandard, KvoSDBottom, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        CKvoPToolBar* b = nullptr;
        CKvoPMiniFrameWnd* mini = nullptr;
        ASSERT_NO_FATAL_FAILURE(FloatBesideDockedBar(row.mode, b, mini));
        HWND miniWnd = mini->m_hWnd;
        const CRect before = WindowOf(mini);
        const CPoint from = OnCaption(mini);
        const CPoint middle(kLeft + 250, kTop + 170);  // over the view's area
        std::vector<Step> steps = {{Step::Move, from}, {Step::Down}};
        for (const POINT& p : inputplayer::Line(from, middle, 8)) steps.push_back({Step::Move, p});
        inputplayer::Play(steps);

        CKvoPSmartDockingManager* markers = Manager().smartDocking.get();
        ASSERT_NE(markers, nullptr) << "made for the dock site on the first move";
        EXPECT_TRUE(mini->IsMoving());
        EXPECT_TRUE(markers->IsStarted());
        EXPECT_TRUE(markers->AreMarkersShown());
        EXPECT_EQ(markers->IsCentralGroupShown(), (row.mode & KvoDockImmediate) != 0)
            << "the central group stands over the view in immediate mode only";
        EXPECT_EQ(markers->GetHotMarker(), -1);

        CPoint to(kLeft + 70, kTop + 260);  // inside the view's area, on no marker
        if (row.marker >= 0) {
            CKvoPSmartDockingMarker* marker = markers->GetMarker(row.marker);
            ASSERT_NE(marker, nullptr);
            if (row.marker <= KvoSDBottom) {
                to = WindowOf(marker->GetWnd()).CenterPoint();
            } else {
                auto* central = static_cast<CKvoPSDCentralGroupMarker*>(marker);
                const CRect group = WindowOf(markers->GetCentralGroup()->GetWnd());
                const CSize size = central->GetSize();
                to = group.TopLeft() + central->GetOffset() + CSize(size.cx / 2, size.cy / 2);
            }
        }
        steps.clear();
        for (const POINT& p : inputplayer::Line(middle, to, 6)) steps.push_back({Step::Move, p});
        inputplayer::Play(steps);
        EXPECT_EQ(markers->GetHotMarker(), row.marker) << "the hot marker follows the cursor";
        if (row.marker >= 0 && (row.mode & KvoDockImmediate)) {
            // Moving on inside the hot marker shows the place and leaves the frame alone.
            const CRect held = WindowOf(mini);
            inputplayer::Play({{Step::Move, {to.x + 1, to.y + 1}}});
            EXPECT_EQ(markers->GetHotMarker(), row.marker);
            EXPECT_EQ(WindowOf(mini), held) << "a hot marker holds the frame";
        }
        if (row.ctrl)
            inputplayer::Play({{Step::CtrlDown}, {Step::Pause}, {Step::Up}, {Step::CtrlUp}});
        else
            inputplayer::Play({{Step::Up}});

        EXPECT_FALSE(markers->IsStarted()) << "the drop puts the markers away";
        EXPECT_EQ(::GetCapture(), nullptr);
        if (row.side) {
            EXPECT_EQ(b->GetParentMiniFrame(), nullptr);
            CKvoPDockBar* dockBar = b->GetParentDockBar();
            ASSERT_NE(dockBar, nullptr);
            EXPECT_EQ(dockBar->GetCurrentAlignment(), row.side);
            EXPECT_FALSE(::IsWindow(miniWnd));
        } else {
            ASSERT_EQ(b->GetParentMiniFrame(), mini) << (row.ctrl ? "Ctrl held never docks" : "no marker, no docking");
            EXPECT_EQ(WindowOf(mini).TopLeft(), before.TopLeft() + (to - from)) << "left where it was dropped";
        }
        frame->DestroyWindow();  // the frame object goes with its window
        frame = nullptr;
        inputplayer::Pump(nullptr, 30);
    }
}

// On a busy machine the press reaches the frame after the mouse went on: the frame follows
// the mouse from where the button went down, not from where the cursor is by then.
TEST_F(MiniFrameFixture, AFrameDraggedFromALatePressFollowsTheMouseFromThePress) {
    MakeActiveFrame(500, 300);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPToolBar* bar = NewToolBar(0xE801);
    bar->SetDockingMode(KvoDockImmediate);
    ASSERT_TRUE(bar->FloatControlBar(CRect(700, 400, 800, 440), KvoDockByMenu, true));
    CKvoPMiniFrameWnd* mini = bar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    const CRect before = WindowOf(mini);
    const CPoint press = OnCaption(mini);
    CPoint client = press;
    mini->ScreenToClient(&client);
    // The cursor is already 29 pixels on when the press is handled.
    ASSERT_TRUE(::SetCursorPos(press.x + 29, press.y + 4));
    mini->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.x, client.y));
    mini->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, 0);
    ASSERT_TRUE(::SetCursorPos(press.x + 40, press.y + 4));
    mini->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, 0);
    mini->SendMessage(WM_LBUTTONUP, 0, 0);
    inputplayer::Pump(nullptr, 30);
    ASSERT_EQ(bar->GetParentMiniFrame(), mini);
    EXPECT_EQ(WindowOf(mini).TopLeft(), before.TopLeft() + CSize(40, 4));
}

TEST_F(MiniFrameFixture, FloatingToolbarsHideWhileTheFrameIsInactiveOrMinimized) {
    const LPARAM kOtherThread = 0x4321;  // a thread of the program that became active
    MakeFrame(500, 300);
    CKvoPToolBar* toolbar = nullptr;
    CFixedBar* fixed = nullptr;
    FloatToolbarAndBar(toolbar, fixed);
    CKvoPMiniFrameWnd* tf = toolbar->GetParentMiniFrame();
    CKvoPMiniFrameWnd* ff = fixed->GetParentMiniFrame();
    ASSERT_TRUE(tf && ff);
    struct Case {
        const char* what;
        UINT message;
        WPARAM away, back;
        LPARAM lParam;
    } cases[] = {{"another program is active", WM_ACTIVATEAPP, FALSE, TRUE, kOtherThread},
                 {"the frame is minimized", WM_SIZE, SIZE_MINIMIZED, SIZE_RESTORED, MAKELPARAM(500, 300)}};
    for (const Case& c : cases) {
        frame->SendMessage(c.message, c.away, c.lParam);
        EXPECT_FALSE(tf->IsWindowVisible()) << c.what;
        EXPECT_TRUE(ff->IsWindowVisible()) << c.what << ": a frame without a toolbar stays";
        frame->SendMessage(c.message, c.away, c.lParam);
        frame->SendMessage(c.message, c.back, c.lParam);
        EXPECT_TRUE(tf->IsWindowVisible()) << c.what;
        EXPECT_TRUE(ff->IsWindowVisible()) << c.what;
    }
    // Activation going to no window at all hides nothing.
    frame->SendMessage(WM_ACTIVATEAPP, FALSE, 0);
    EXPECT_TRUE(tf->IsWindowVisible());
    // A hidden frame whose toolbar docked meanwhile does not come back empty.
    frame->SendMessage(WM_ACTIVATEAPP, FALSE, kOtherThread);
    const HWND tfWnd = tf->m_hWnd;
    frame->DockControlBar(toolbar, AFX_IDW_DOCKBAR_TOP);
    ASSERT_EQ(toolbar->GetParentMiniFrame(), nullptr);
    frame->SendMessage(WM_ACTIVATEAPP, TRUE);
    EXPECT_FALSE(::IsWindow(tfWnd) && ::IsWindowVisible(tfWnd));
    EXPECT_TRUE(toolbar->IsWindowVisible());
}

namespace {
// A frame that keeps the commands it is given.
class CCommandFrame : public CKvoPFrameWnd {
public:
    static std::vector<UINT>& Commands() {
        static std::vector<UINT> commands;
        return commands;
    }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
        Commands().push_back(LOWORD(wParam));
        return CKvoPFrameWnd::OnCommand(wParam, lParam);
    }
};

// The popup that an item of the menu opens, once it shows.
CKvoPPopupMenu* OpenItem(CKvoPPopupMenu* popup, int index) {
    auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, popup ? popup->GetMenuItem(index) : nullptr);
    if (!item || !item->OpenPopupMenu()) return nullptr;
    inputplayer::Pump(nullptr, 50);
    return item->GetPopupMenu();
}

// Chooses the item at the index with the keys, as a user does.
void ChooseWithKeys(CKvoPPopupMenu* popup, int index) {
    popup->SendMessage(WM_KEYDOWN, VK_HOME);
    for (int i = 0; i < index; i++) popup->SendMessage(WM_KEYDOWN, VK_DOWN);
    popup->SendMessage(WM_KEYDOWN, VK_RETURN);
    inputplayer::Pump(nullptr, 50);
}
}  // namespace

// The menu button of a floating toolbar whose customize button offers the customize command:
// a click opens the add-or-remove-buttons menu beside it, naming the toolbar, whose list shows
// the toolbar's buttons (choosing one hides it) and whose customize item reaches the frame.
TEST_F(MiniFrameFixture, TheMenuButtonOfAFloatingToolbarOpensItsAddOrRemoveButtonsMenu) {
    constexpr UINT kCustomize = 0x8100;
    CCommandFrame::Commands().clear();
    makeFrame = [] { return (CKvoPFrameWnd*)new CCommandFrame; };
    MakeActiveFrame(500, 300);
    frame->m_bAutoMenuEnable = FALSE;  // the customize command has no handler here
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPToolBar* toolbar = NewToolBar(0xE800);
    toolbar->SetWindowText(L"Drawing");
    toolbar->SetKvoStyle(toolbar->GetKvoStyle() | KvoBarCanClose);
    ASSERT_TRUE(toolbar->EnableCustomizeButton(TRUE, kCustomize, L"Customize..."));
    ASSERT_TRUE(toolbar->FloatControlBar(CRect(650, 100, 800, 140), KvoDockByMenu, true));
    CKvoPMiniFrameWnd* mini = toolbar->GetParentMiniFrame();
    ASSERT_NE(mini, nullptr);
    CKvoPCaptionButton* button = mini->FindButton(KvoMiniHitMenu);
    ASSERT_NE(button, nullptr);
    const CPoint corner = WindowOf(mini).TopLeft() + button->GetRect().TopLeft();
    // The button moves with the frame's width, which follows the toolbar's buttons.
    auto clickTheButton = [&] {
        const CPoint on = WindowOf(mini).TopLeft() + button->GetRect().CenterPoint();
        inputplayer::Play({{Step::Move, on - CSize(0, 1)}, {Step::Move, on}, {Step::Down}, {Step::Up}});
        inputplayer::Pump(nullptr, 50);
        return CKvoPPopupMenu::GetActiveMenu();
    };

    CKvoPPopupMenu* menu = clickTheButton();
    ASSERT_NE(menu, nullptr) << "the menu shows";
    EXPECT_TRUE(button->m_bPushed);
    EXPECT_TRUE(menu->m_bQuickCustomize);
    const CRect placed = WindowOf(menu);
    EXPECT_NEAR(placed.left, corner.x - 2, 4) << "beside the button";
    ASSERT_EQ(menu->GetMenuItemCount(), 1);
    EXPECT_EQ(menu->GetMenuItem(0)->m_strText, KvoAddRemoveButtonsText());
    CKvoPPopupMenu* addRemove = OpenItem(menu, 0);
    ASSERT_NE(addRemove, nullptr);
    ASSERT_EQ(addRemove->GetMenuItemCount(), 2);
    EXPECT_EQ(addRemove->GetMenuItem(0)->m_strText, CString(L"Drawing"));
    EXPECT_EQ(addRemove->GetMenuItem(1)->m_nID, kCustomize);
    EXPECT_EQ(addRemove->GetMenuItem(1)->m_strText, CString(L"Customize..."));

    // The toolbar's list: its three buttons, checked, a separator and the reset entry.
    CKvoPPopupMenu* list = OpenItem(addRemove, 0);
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->GetMenuItemCount(), 5);
    for (int i = 0; i < 3; i++) {
        auto* entry = DYNAMIC_DOWNCAST(CKvoPCustomizeMenuButton, list->GetMenuItem(i));
        ASSERT_NE(entry, nullptr) << i;
        EXPECT_EQ(entry->m_nID, 100u + i);
        EXPECT_TRUE(entry->IsChecked()) << i;
    }
    ChooseWithKeys(list, 1);
    EXPECT_FALSE(toolbar->GetButton(1)->IsVisible()) << "the chosen button is hidden";
    EXPECT_TRUE(toolbar->GetButton(0)->IsVisible());
    // Esc closes the menus one by one; the button is released with the last.
    for (int i = 0; i < 3 && CKvoPPopupMenu::GetActiveMenu(); i++) {
        CKvoPPopupMenu::GetActiveMenu()->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        inputplayer::Pump(nullptr, 50);
    }
    EXPECT_EQ(CKvoPPopupMenu::GetActiveMenu(), nullptr);
    EXPECT_FALSE(button->m_bPushed);

    // The customize item reaches the frame the toolbar floats beside.
    menu = clickTheButton();
    ASSERT_NE(menu, nullptr);
    addRemove = OpenItem(menu, 0);
    ASSERT_NE(addRemove, nullptr);
    ChooseWithKeys(addRemove, 1);
    const std::vector<UINT>& commands = CCommandFrame::Commands();
    EXPECT_NE(std::find(commands.begin(), commands.end(), kCustomize), commands.end()) << "the customize command";
    if (CKvoPPopupMenu* open = CKvoPPopupMenu::GetActiveMenu()) open->SendMessage(WM_CLOSE);
    inputplayer::Pump(nullptr, 50);
}
