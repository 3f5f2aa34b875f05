// Auto-hide on real windows: panes leave their place for buttons on edge strips in a frame
// that adds auto-hide dock bars, slide out and in by timer steps (driven here by hand), and
// come back; without such dock bars no pane can be lost.
#include <gtest/gtest.h>
#include "platform/Dc.h"
#include "tests/uiframework/docking/DockingFixture.h"
#include <commctrl.h>
#include "uiframework/frames/AutoHideButton.h"
#include "uiframework/frames/AutoHideDockBar.h"
#include "uiframework/frames/AutoHideToolBar.h"
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Slider.h"

namespace {

// Every test gets a 700 by 500 frame that allows docking on any side. Auto-hide dock bars are
// added only by tests that call AddAutoHideBars, so the first test can check a frame without them.
struct AutoHideFixture : FrameFixture {
    void SetUp() override {
        MakeFrame(700, 500);
        frame->EnableDocking(CBRS_ALIGN_ANY);
    }
    void TearDown() override {
        // The slide test sets the global remote-session flag for each case. Resetting it here
        // keeps it from reaching later tests, even when an assertion stops that test early.
        kvoGlobalData.m_bIsRemoteSession = FALSE;
        FrameFixture::TearDown();
    }
    void AddAutoHideBars() {
        // ASSERT in a void helper returns only from the helper. Callers that need to stop on
        // failure wrap the call.
        for (DWORD side : {CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT, CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM})
            ASSERT_TRUE(Manager().AddDockBar(side, RUNTIME_CLASS(CKvoPAutoHideDockBar)));
    }
    // Makes a square pane of cx by cx and docks it at side through the MFC dock bar ids, then
    // pumps so its rectangle is settled.
    CKvoPDockingControlBar* Docked(int cx, UINT id, DWORD side, const wchar_t* caption = L"Pane") {
        CKvoPDockingControlBar* p = NewPane(frame, cx, cx, id);
        // A one-pixel minimum lets lengths as small as 5 keep their width; the slide test checks
        // this.
        p->SetMinSize(CSize(1, 1));
        p->SetWindowText(caption);
        // Maps the alignment to a dock bar id. Any value other than left, top or right, not only
        // CBRS_ALIGN_BOTTOM, lands at the bottom.
        const UINT dockBar = side == CBRS_ALIGN_LEFT    ? AFX_IDW_DOCKBAR_LEFT
                             : side == CBRS_ALIGN_TOP   ? AFX_IDW_DOCKBAR_TOP
                             : side == CBRS_ALIGN_RIGHT ? AFX_IDW_DOCKBAR_RIGHT
                                                        : AFX_IDW_DOCKBAR_BOTTOM;
        frame->DockControlBar(p, dockBar);
        Pump();
        return p;
    }
    // Runs a slide one timer tick at a time; answers the number of steps.
    static int RunSlide(CKvoPDockingControlBar* p, BOOL out) {
        // Sends the slide timer message by hand instead of waiting for real timer ticks. Each
        // message counts as one step, and a pane that is not sliding answers 0. The cap of 1000
        // makes a slide that never ends fail the caller's step checks instead of hanging the run.
        int ticks = 0;
        while (p->IsSliding() && ticks < 1000) {
            p->SendMessage(WM_TIMER,
                           out ? CKvoPDockingControlBar::kSlideOutTimer : CKvoPDockingControlBar::kSlideInTimer);
            ++ticks;
        }
        return ticks;
    }
    CRect EdgeRect(DWORD side) {
        // The edge's auto-hide dock bar in the frame's client coordinates. It is zero wide while
        // it holds no strip.
        CRect r = InParent(Manager().FindAutoHideDockBar(side));
        return r;
    }
    // Slides an auto-hidden pane of the left edge out to its full place, whatever its own slide
    // timer (a pin click starts one) has done so far, and checks it stands there.
    void SlideOut(CKvoPDockingControlBar* p) {
        // Starts the slide out anew, so a slide already begun by a pin click ends the same way.
        p->StartSlide(TRUE, TRUE);
        RunSlide(p, TRUE);
        ASSERT_FALSE(p->IsSliding()) << "the slide out did not end";
        // The style bit is checked rather than IsWindowVisible, because the frame itself may be
        // hidden.
        ASSERT_TRUE(p->GetStyle() & WS_VISIBLE) << "the slid-out pane shows (in a hidden frame too)";
        ASSERT_EQ(InParent(p).left, EdgeRect(CBRS_ALIGN_LEFT).right)
            << "the pane stands at the strips' edge: " << RectText(InParent(p));
    }
};

TEST_F(AutoHideFixture, WithoutAutoHideDockBarsThePinIsHiddenAndNoPaneIsLost) {
    // No AddAutoHideBars call here, so the frame has no edge strips.
    CKvoPDockingControlBar* p = Docked(200, 0x1001, CBRS_ALIGN_LEFT);
    const CRect place = InParent(p);
    EXPECT_FALSE(p->CanAutoHide());
    EXPECT_TRUE(p->FindButton(KvoHitPin)->m_bHidden);
    // Auto-hide is refused: the call answers null and the pane keeps its window, slider and exact
    // rectangle.
    EXPECT_EQ(p->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    EXPECT_FALSE(p->IsAutoHideMode());
    EXPECT_TRUE(p->IsWindowVisible());
    EXPECT_NE(p->GetDefaultSlider(), nullptr);
    EXPECT_EQ(InParent(p), place);
}

TEST_F(AutoHideFixture, AnAutoHiddenPaneLeavesAButtonOnItsEdgeAndComesBack) {
    AddAutoHideBars();
    CKvoPDockingControlBar* p = Docked(200, 0x1001, CBRS_ALIGN_LEFT);
    EXPECT_TRUE(p->CanAutoHide());
    // The pin's visibility is worked out from the caption buttons, and SWP_FRAMECHANGED makes the
    // non-client area be measured and drawn again with them.
    p->SetCaptionButtons();
    ::SetWindowPos(p->m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_FALSE(p->FindButton(KvoHitPin)->m_bHidden) << "the edge offers auto-hide: the pin shows";

    CKvoPAutoHideToolBar* strip = p->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(strip, nullptr);
    Pump();
    EXPECT_TRUE(p->IsAutoHideMode());
    EXPECT_FALSE(p->IsWindowVisible()) << "slid in at once without animation";
    EXPECT_FALSE(p->IsVisible());
    EXPECT_EQ(p->GetAutoHideToolBar(), strip);
    ASSERT_NE(p->GetAutoHideButton(), nullptr);
    // The strip finds p's own button when asked for the button of p.
    EXPECT_EQ(strip->FindButtonByBar(p), p->GetAutoHideButton());
    EXPECT_TRUE(strip->IsWindowVisible());
    CKvoPAutoHideDockBar* edge = Manager().FindAutoHideDockBar(CBRS_ALIGN_LEFT);
    EXPECT_EQ(strip->GetParentDockBar(), edge);
    const CRect edgeRect = EdgeRect(CBRS_ALIGN_LEFT);
    EXPECT_GT(edgeRect.Width(), 0);
    // pane is the fixture's view. Its left edge moving to the strip's right edge shows that the
    // pane's docked room was given back to the view.
    EXPECT_EQ(InParent(&pane).left, edgeRect.right) << "the view takes the pane's place up to the strip";

    // The handle is kept because the strip is destroyed when its last button leaves. ::IsWindow on
    // the saved handle then checks this without touching the strip object.
    HWND stripWnd = strip->m_hWnd;
    EXPECT_EQ(p->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT), nullptr);
    Pump();
    EXPECT_FALSE(p->IsAutoHideMode());
    EXPECT_FALSE(::IsWindow(stripWnd)) << "the last button took its strip with it";
    EXPECT_TRUE(p->IsWindowVisible());
    ASSERT_NE(p->GetDefaultSlider(), nullptr);
    EXPECT_EQ(p->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_EQ(EdgeRect(CBRS_ALIGN_LEFT).Width(), 0) << "an empty auto-hide dock bar takes no room";
    // The pane comes back at its old width of 200.
    EXPECT_EQ(InParent(p).Width(), 200);
}

TEST_F(AutoHideFixture, SlidesTakeTwelveEqualStepsOfAtLeastAPixel) {
    AddAutoHideBars();
    struct Case {
        int length;
        BOOL remote;
        int step, steps;
    } cases[] = {{300, FALSE, 25, 12}, {5, FALSE, 1, 5}, {300, TRUE, 300, 1}};
    UINT id = 0x1001;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << (c.remote ? " remote" : ""));
        kvoGlobalData.m_bIsRemoteSession = c.remote;
        // Each case docks a new pane with a fresh id. The previous case's pane was destroyed at
        // the end of its loop pass.
        CKvoPDockingControlBar* p = Docked(c.length, id++, CBRS_ALIGN_LEFT);
        ASSERT_EQ(InParent(p).Width(), c.length);
        ASSERT_NE(p->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
        p->StartSlide(TRUE, TRUE);
        EXPECT_EQ(p->GetSlideStep(), c.step);
        // The window shows as soon as a slide out starts, before the first step.
        EXPECT_TRUE(p->IsWindowVisible());
        EXPECT_EQ(RunSlide(p, TRUE), c.steps);
        const CRect edge = EdgeRect(CBRS_ALIGN_LEFT);
        EXPECT_EQ(InParent(p).left, edge.right) << "out: the pane stops at the strips' edge";
        EXPECT_EQ(InParent(p).Width(), c.length);
        // The pane's slider moves with it, standing right after the pane at edge.right plus its
        // length.
        EXPECT_EQ(InParent(p->GetDefaultSlider()).left, edge.right + c.length) << "its slider follows";
        p->StartSlide(FALSE, TRUE);
        EXPECT_FALSE(p->IsNotSlidingIn()) << "a slide in is under way";
        EXPECT_EQ(RunSlide(p, FALSE), c.steps);
        EXPECT_FALSE(p->IsWindowVisible()) << "in: hidden behind the strip";
        EXPECT_LE(InParent(p).right, edge.right);
        EXPECT_TRUE(p->IsNotSlidingIn());
        // Pins the pane back and destroys it, so the next case's pane is alone on the left strip.
        p->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT);
        p->DestroyWindow();
    }
}

TEST_F(AutoHideFixture, ButtonSizesAndBordersFollowTheEdge) {
    AddAutoHideBars();
    CKvoPDockingControlBar* p = Docked(200, 0x1001, CBRS_ALIGN_TOP, L"Symbols");
    CKvoPAutoHideToolBar* strip = p->SetAutoHideMode(TRUE, CBRS_ALIGN_TOP, nullptr, FALSE);
    ASSERT_NE(strip, nullptr);
    CKvoPAutoHideButton* button = p->GetAutoHideButton();
    // Measures the caption with the same regular font the button draws with.
    CClientDC dc(strip);
    HGDIOBJ old = ::SelectObject(dc.m_hDC, kvoGlobalData.m_fontRegular.m_hObject);
    const CSize text = dc.GetTextExtent(L"Symbols", 7);
    ::SelectObject(dc.m_hDC, old);
    ASSERT_EQ(p->GetIcon(FALSE), nullptr);
    // With no icon, the width is 4, plus the text width, plus 2, plus 22. A 50-pixel text, for
    // example, gives 78. The height is 4 plus the text height plus 2.
    EXPECT_EQ(button->GetSize().cx, 4 + text.cx + 2 + 22) << "a button without icon: text, margin and 22";
    EXPECT_EQ(button->GetSize().cy, 4 + text.cy + 2);
    strip->m_bActiveInGroup = FALSE;
    // An inactive strip drops the text and its 2-pixel margin, so the width is 4 + 22 = 26.
    EXPECT_EQ(button->GetSize().cx, 4 + 0 + 22) << "an inactive strip hides the text length";
    strip->m_bActiveInGroup = TRUE;

    // The side touching the frame edge has no border line.
    struct {
        DWORD side;
        // Border widths as left, top, right, bottom. The zero is on the side facing the frame's
        // edge, so a top strip's button has no top line.
        CRect border;
    } borders[] = {{CBRS_ALIGN_TOP, CRect(1, 0, 1, 1)},
                   {CBRS_ALIGN_BOTTOM, CRect(1, 1, 1, 0)},
                   {CBRS_ALIGN_LEFT, CRect(0, 1, 1, 1)},
                   {CBRS_ALIGN_RIGHT, CRect(1, 1, 0, 1)}};
    for (auto& b : borders) {
        CKvoPAutoHideButton probe;
        // A probe button with no pane and no strip. Only its side is given.
        probe.Create(nullptr, nullptr, b.side);
        EXPECT_EQ(probe.GetBorderSize(), b.border) << "side " << b.side;
        EXPECT_EQ(probe.GetSize(), CSize(4, 4)) << "a button without a pane";
    }
    // A default-constructed button is not horizontal.
    EXPECT_FALSE(CKvoPAutoHideButton().IsHorizontal());
}

TEST_F(AutoHideFixture, RestingOnAButtonSlidesThePaneOutAndMovingAwaySlidesItIn) {
    AddAutoHideBars();
    CKvoPDockingControlBar* p = Docked(200, 0x1001, CBRS_ALIGN_LEFT);
    CKvoPAutoHideToolBar* strip = p->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE);
    ASSERT_NE(strip, nullptr);
    Pump();
    // The button's centre in strip client coordinates. The real cursor is put at the same point in
    // screen coordinates, so code that reads the cursor agrees with the message's position.
    CRect button = p->GetAutoHideButton()->GetRect();
    const CPoint over = button.CenterPoint();
    CPoint screen = over;
    strip->ClientToScreen(&screen);
    ::SetCursorPos(screen.x, screen.y);
    strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    // Hovering over the button starts a delay timer rather than sliding the pane out at once.
    EXPECT_TRUE(strip->IsWaitingToShow());
    EXPECT_NE(strip->GetDelayTimer(), 0u);
    // Sends the delay timer's message by hand instead of waiting for it. The cursor is still over
    // the button, so the pane slides out.
    strip->SendMessage(WM_TIMER, 1);
    EXPECT_FALSE(strip->IsWaitingToShow());
    EXPECT_TRUE(p->IsWindowVisible()) << "the delay ran out over the button: the pane slides out";
    RunSlide(p, TRUE);
    EXPECT_TRUE(strip->m_bActiveInGroup);

    // Over a button whose pane is out, no timer starts.
    strip->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(over.x, over.y));
    EXPECT_FALSE(strip->IsWaitingToShow());

    // The check keeps the pane out while the cursor is over its button or the pane holds the
    // focus, and slides it in once neither holds.
    EXPECT_FALSE(p->CheckAutoHideCondition());
    CRect client;
    frame->GetWindowRect(&client);
    ::SetCursorPos(client.right - 20, client.bottom - 20);
    p->SetFocus();
    // The cursor has left the button, but the focus in the pane still keeps it out.
    EXPECT_FALSE(p->CheckAutoHideCondition());
    frame->SetFocus();
    // With neither the cursor nor the focus holding it, the check answers TRUE and starts the
    // slide in.
    EXPECT_TRUE(p->CheckAutoHideCondition());
    EXPECT_TRUE(p->IsSliding());
    RunSlide(p, FALSE);
    EXPECT_FALSE(p->IsWindowVisible());
}

}  // namespace

namespace {

// Clicks a pane's pin button with the mouse, with or without Ctrl held.
void ClickPin(CKvoPDockingControlBar* pane, bool ctrl) {
    // The caption buttons are set and the frame recalculated so that the pin is on screen before
    // searching for it.
    pane->SetCaptionButtons();
    ::SetWindowPos(pane->m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    CRect window;
    pane->GetWindowRect(&window);
    CPoint pin(-1, -1);
    // Scans the top 30 rows of the window from the right toward the left, in screen points, and
    // stops at the first point HitTest names as the pin.
    for (int y = window.top; y < window.top + 30 && pin.x < 0; ++y)
        for (int x = window.right - 1; x > window.left && pin.x < 0; --x)
            if (pane->HitTest(CPoint(x, y)) == (int)KvoHitPin) pin = CPoint(x, y);
    ASSERT_GE(pin.x, 0) << "the pin shows";
    // The Ctrl state is written into the thread's keyboard state so that key-state reads during
    // the click see it. It is cleared again before returning.
    BYTE keys[256];
    ::GetKeyboardState(keys);
    keys[VK_CONTROL] = ctrl ? 0x80 : 0;
    ::SetKeyboardState(keys);
    CPoint client = pin;
    pane->ScreenToClient(&client);
    const LPARAM at = MAKELPARAM(client.x, client.y);
    // The move comes before the press and release, as it would with a real mouse, and all three
    // use client coordinates.
    pane->SendMessage(WM_MOUSEMOVE, 0, at);
    pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | (ctrl ? MK_CONTROL : 0), at);
    pane->SendMessage(WM_LBUTTONUP, ctrl ? MK_CONTROL : 0, at);
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    Pump();
}

TEST_F(AutoHideFixture, ThePinWithCtrlAutoHidesTheWholeGroupAndBringsItBack) {
    AddAutoHideBars();
    for (bool ctrl : {false, true}) {
        SCOPED_TRACE(ctrl ? "with Ctrl" : "without Ctrl");
        CKvoPDockingControlBar* a = Docked(200, 0x1011, CBRS_ALIGN_LEFT, L"Alpha");
        CKvoPDockingControlBar* b = NewPane(frame, 200, 200, 0x1012);
        CKvoPDockingControlBar* c = NewPane(frame, 200, 200, 0x1013);
        ASSERT_TRUE(b->DockToWindow(a, CBRS_ALIGN_BOTTOM));
        ASSERT_TRUE(c->DockToWindow(b, CBRS_ALIGN_BOTTOM));
        // With this flag off, c does not take part when the group is auto-hidden.
        c->m_bEnableAutoHideAll = FALSE;  // stays where it is when the group goes
        Pump();
        const CRect place = InParent(a);

        ClickPin(b, ctrl);
        EXPECT_TRUE(b->IsAutoHideMode());
        // Without Ctrl only b hides. With Ctrl, a hides too.
        EXPECT_EQ(a->IsAutoHideMode(), (BOOL)ctrl);
        EXPECT_FALSE(c->IsAutoHideMode()) << "it does not take part in the group's auto-hide";
        EXPECT_NE(c->GetDefaultSlider(), nullptr);
        if (ctrl) {
            EXPECT_EQ(a->GetAutoHideToolBar(), b->GetAutoHideToolBar()) << "one strip for the group";
            ASSERT_NE(b->GetAutoHideToolBar(), nullptr);
            // With Ctrl, a and b share one strip with two buttons.
            EXPECT_EQ(b->GetAutoHideToolBar()->Buttons().size(), 2u);
            // Slid out, the pin with Ctrl brings every pane of the edge back.
            ASSERT_NO_FATAL_FAILURE(SlideOut(a));
            ClickPin(a, true);
            EXPECT_FALSE(a->IsAutoHideMode());
            EXPECT_FALSE(b->IsAutoHideMode());
            EXPECT_TRUE(Manager().FindAutoHideDockBar(CBRS_ALIGN_LEFT)->Bars().empty());
            EXPECT_NE(a->GetDefaultSlider(), nullptr);
            EXPECT_EQ(a->GetDefaultSlider(), c->GetDefaultSlider()) << "back in their one group";
            EXPECT_EQ(b->GetDefaultSlider(), c->GetDefaultSlider());
            // The group returns to one slider, and a returns to the exact place it had before.
            EXPECT_EQ(InParent(a), place) << RectText(InParent(a));
        }
        // Pins back and destroys all three panes, so the next pass starts with an empty frame and
        // empty strips.
        for (auto* pane : {a, b, c}) {
            if (pane->IsAutoHideMode()) pane->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT);
            pane->DestroyWindow();
        }
        Pump();
    }
}

// The group's panes move with the frame's redrawing off: afterwards a shown frame is shown
// and fully repainted, and a hidden one stays hidden (turning redrawing back on must not
// show it).
TEST_F(AutoHideFixture, TheFrameComesOutOfAGroupAutoHideShownAndRepaintedOrStillHidden) {
    AddAutoHideBars();
    for (bool shown : {true, false}) {
        SCOPED_TRACE(shown ? "a shown frame" : "a hidden frame");
        CKvoPDockingControlBar* a = Docked(200, 0x1021, CBRS_ALIGN_LEFT, L"Alpha");
        CKvoPDockingControlBar* b = NewPane(frame, 200, 200, 0x1022);
        ASSERT_TRUE(b->DockToWindow(a, CBRS_ALIGN_BOTTOM));
        // The second pass runs with the frame hidden.
        if (!shown) frame->ShowWindow(SW_HIDE);
        Pump();
        for (bool back : {false, true}) {
            SCOPED_TRACE(back ? "brought back" : "auto-hidden");
            // Bringing the group back goes through the pin of a slid-out pane, so a slides out
            // first.
            if (back) ASSERT_NO_FATAL_FAILURE(SlideOut(a));
            ClickPin(back ? a : b, true);
            EXPECT_EQ(a->IsAutoHideMode(), (BOOL)!back);
            EXPECT_EQ(b->IsAutoHideMode(), (BOOL)!back);
            // Checks both the frame's own style bit and its effective visibility.
            EXPECT_EQ((frame->GetStyle() & WS_VISIBLE) != 0, shown);
            EXPECT_EQ(frame->IsWindowVisible() != FALSE, shown);
            if (!shown) continue;
            EXPECT_TRUE(pane.IsWindowVisible()) << "the view";
            // GetUpdateRect answering FALSE means the Pump left no region still waiting to be
            // painted.
            EXPECT_FALSE(::GetUpdateRect(frame->m_hWnd, nullptr, FALSE)) << "nothing left to paint";
            EXPECT_FALSE(::GetUpdateRect(pane.m_hWnd, nullptr, FALSE));
            if (back) {
                EXPECT_TRUE(a->IsWindowVisible() && b->IsWindowVisible());
                EXPECT_FALSE(::GetUpdateRect(a->m_hWnd, nullptr, FALSE));
            } else {
                CKvoPAutoHideToolBar* strip = a->GetAutoHideToolBar();
                ASSERT_NE(strip, nullptr);
                EXPECT_TRUE(strip->IsWindowVisible());
                EXPECT_FALSE(::GetUpdateRect(strip->m_hWnd, nullptr, FALSE));
            }
        }
        for (auto* p : {a, b}) {
            if (p->IsAutoHideMode()) p->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT);
            p->DestroyWindow();
        }
        // Shows the frame again after the hidden pass.
        frame->ShowWindow(SW_SHOWNOACTIVATE);
        Pump();
    }
}

TEST_F(AutoHideFixture, TheCaptionButtonsHaveTooltipsOverThem) {
    AddAutoHideBars();
    CKvoPDockingControlBar* p = Docked(200, 0x1021, CBRS_ALIGN_LEFT);
    p->SetCaptionButtons();
    ::SetWindowPos(p->m_hWnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    const HWND tip = p->GetToolTipWnd();
    ASSERT_NE(tip, nullptr);
    // Two tools: the close button and the pin.
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 2) << "close and pin; the menu button is not shown";
    struct Case {
        UINT hit;
        UINT tool;
        bool ctrl;
        const wchar_t* text;
    } cases[] = {
        {KvoHitClose, 1, false, L"Close"},
        {KvoHitPin, 2, false, L"Auto Hide"},
        {KvoHitPin, 2, true, L"Auto Hide All"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tool);
        // The tool lies over its button: the button's hit test answers at the tool's centre.
        TOOLINFOW info{};
        info.cbSize = sizeof info;
        info.hwnd = p->m_hWnd;
        info.uId = c.tool;
        // The tool's rectangle comes back in p's client coordinates. It is converted to screen
        // coordinates because HitTest is given screen points here, as in ClickPin.
        ASSERT_TRUE(::SendMessageW(tip, TTM_GETTOOLINFOW, 0, (LPARAM)&info));
        CPoint centre = CRect(info.rect).CenterPoint();
        p->ClientToScreen(&centre);
        EXPECT_EQ(p->HitTest(centre), (int)c.hit);
        // The text the tooltip asks its owner for.
        BYTE keys[256];
        ::GetKeyboardState(keys);
        // Holding Ctrl changes the pin's tooltip text.
        keys[VK_CONTROL] = c.ctrl ? 0x80 : 0;
        ::SetKeyboardState(keys);
        NMTTDISPINFOW request{};
        request.hdr.hwndFrom = tip;
        request.hdr.idFrom = c.tool;
        request.hdr.code = TTN_GETDISPINFOW;
        // Sends the text request as WM_NOTIFY, in the form the tooltip itself would send.
        p->SendMessage(WM_NOTIFY, c.tool, (LPARAM)&request);
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
        ASSERT_NE(request.lpszText, nullptr);
        EXPECT_STREQ(request.lpszText, c.text);
    }
    // Floating alone, the pane shows no buttons of its own and has no tools.
    ASSERT_TRUE(p->FloatControlBar(CRect(300, 200, 450, 400), KvoDockByMenu, true));
    Pump();
    // Once the pane floats alone, its tools are removed.
    EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 0);
}

TEST_F(AutoHideFixture, ATabbedPaneAutoHidesAsOneGroupOfStripsAndComesBackTabbed) {
    AddAutoHideBars();
    CKvoPDockingControlBar* a = Docked(200, 0x1001, CBRS_ALIGN_LEFT, L"Alpha");
    CKvoPDockingControlBar* b = NewPane(frame, 200, 200, 0x1002);
    CKvoPDockingControlBar* c = NewPane(frame, 200, 200, 0x1003);
    b->SetWindowText(L"Beta");
    c->SetWindowText(L"Gamma");
    CKvoPDockingControlBar* tabbedPane = nullptr;
    // b joins a's tab group, and the new tabbed bar is written into tabbedPane. c then joins the
    // same group.
    ASSERT_EQ(b->AttachToTabWnd(a, KvoDockByMouse, TRUE, &tabbedPane), b);
    ASSERT_EQ(c->AttachToTabWnd(a, KvoDockByMouse, TRUE), c);
    auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, tabbedPane);
    // Tab index 1 is Beta, so b's strip is the one expected to be active.
    tabbed->GetTabControl()->SetActiveTab(1);  // Beta active
    Pump();

    ASSERT_NE(tabbed->SetAutoHideMode(TRUE, CBRS_ALIGN_LEFT, nullptr, FALSE), nullptr);
    Pump();
    EXPECT_EQ(tabbed->GetTabsNum(), 0);
    EXPECT_FALSE(tabbed->IsWindowVisible()) << "the emptied tabbed pane stays hidden";
    CKvoPAutoHideDockBar* edge = Manager().FindAutoHideDockBar(CBRS_ALIGN_LEFT);
    // Auto-hiding the tabbed bar gives each member its own strip on the same edge, in tab order.
    ASSERT_EQ(edge->Bars().size(), 3u) << "one strip per member, on the same edge";
    CKvoPDockingControlBar* members[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        CKvoPAutoHideToolBar* strip = members[i]->GetAutoHideToolBar();
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(edge->Bars()[i], strip);
        // The strip flags mark the first, the last and the active member of the group.
        EXPECT_EQ(strip->m_bFirstInGroup, i == 0);
        EXPECT_EQ(strip->m_bLastInGroup, i == 2);
        EXPECT_EQ(strip->m_bActiveInGroup, i == 1);
    }
    // Asking for c's group still answers all three strips.
    EXPECT_EQ(edge->GetBarGroup(c->GetAutoHideToolBar()).size(), 3u);

    // Bringing one back brings the group back, tabbed together at the recent place.
    b->SetAutoHideMode(FALSE, CBRS_ALIGN_LEFT);
    Pump();
    EXPECT_TRUE(edge->Bars().empty());
    for (auto* member : members) EXPECT_FALSE(member->IsAutoHideMode());
    CKvoPBaseTabbedBar* again = b->GetParentTabbedBar();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again, c->GetParentTabbedBar());
    EXPECT_EQ(again->GetTabsNum(), 3);
    EXPECT_FALSE(again->IsFloating());
    EXPECT_EQ(again->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
}

}  // namespace
