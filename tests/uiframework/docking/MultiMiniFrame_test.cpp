// Panes floating together in one frame: the frame's caption and the panes' own captions, a
// second pane docked into the group, and a double-click that sends the group home.
#include <gtest/gtest.h>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/Slider.h"

namespace {

// Fixture for these tests: a 600 by 400 frame with two 150 by 200 panes, "Shapes" docked left and
// "Symbols" docked right. Both carry CBRS_FLOAT_MULTI, so when either floats, its parent mini
// frame can be cast to CKvoPMultiMiniFrameWnd.
struct MultiFrameFixture : FrameFixture {
    CKvoPDockingControlBar* left = nullptr;
    CKvoPDockingControlBar* right = nullptr;
    void SetUp() override {
        MakeFrame(600, 400);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        left = NewPane(frame, 150, 200, 0xE830);
        right = NewPane(frame, 150, 200, 0xE831);
        left->SetWindowText(L"Shapes");
        right->SetWindowText(L"Symbols");
        // Without CBRS_FLOAT_MULTI the floating frame would not be a group frame, the
        // DYNAMIC_DOWNCAST calls in the tests would return null, and every test would stop at its
        // first ASSERT_NE.
        for (CKvoPDockingControlBar* pane : {left, right}) pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOAT_MULTI);
        frame->DockControlBar(left, AFX_IDW_DOCKBAR_LEFT);
        frame->DockControlBar(right, AFX_IDW_DOCKBAR_RIGHT);
        // Pump runs after each change and before any rectangle, caption or parent is read, so the
        // tests see the settled layout.
        Pump();
    }
    // Reads the frame's caption text through the out parameter into a fresh CString. The tests
    // expect a pane's title while one pane is visible and an empty string while two are.
    static CString Caption(CKvoPMiniFrameWnd* mini) {
        CString text;
        mini->GetCaptionText(text);
        return text;
    }
};

}  // namespace

TEST_F(MultiFrameFixture, OnePaneLendsTheFrameItsCaptionAndTwoShowTheirOwn) {
    ASSERT_GT(left->GetCaptionHeight(), 0) << "docked, the pane has its caption";
    // The float rectangle is 150 by 200, the pane's own size, from (300,200) to (450,400).
    ASSERT_TRUE(left->FloatControlBar(CRect(300, 200, 450, 400), KvoDockByMenu, true));
    Pump();
    // DYNAMIC_DOWNCAST yields null for a frame of any other class, so the next assertion checks
    // the kind of frame as well as its presence.
    auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, left->GetParentMiniFrame());
    ASSERT_NE(group, nullptr) << "a pane that may float with others floats in a group frame";
    EXPECT_EQ(group->GetBarCount(), 1);
    EXPECT_STREQ(Caption(group).GetString(), L"Shapes");
    EXPECT_EQ(left->GetCaptionHeight(), 0) << "the frame's caption shows it";

    // Puts the second pane into the same frame on the first pane's right side, which is why
    // a.right must not pass b.left below.
    ASSERT_TRUE(group->DockPaneBeside(right, left, CBRS_ALIGN_RIGHT));
    Pump();
    EXPECT_EQ(right->GetParentMiniFrame(), group);
    EXPECT_EQ(group->GetBarCount(), 2);
    EXPECT_EQ(group->GetVisibleBarCount(), 2);
    EXPECT_TRUE(Caption(group).IsEmpty()) << "two panes: no text in the frame's caption";
    EXPECT_GT(left->GetCaptionHeight(), 0);
    EXPECT_GT(right->GetCaptionHeight(), 0);
    CRect a, b, client;
    left->GetWindowRect(&a);
    right->GetWindowRect(&b);
    group->GetClientRect(&client);
    // The client rectangle moves to screen coordinates so it can be compared with the panes'
    // window rectangles.
    group->ClientToScreen(&client);
    EXPECT_LE(a.right, b.left) << "side by side: " << RectText(a) << " " << RectText(b);
    EXPECT_TRUE(CRect().IntersectRect(a, client) && CRect().IntersectRect(b, client));
    // A null default slider means the pane belongs to no docked group, so docking it into the
    // frame took it out of the right edge.
    EXPECT_EQ(right->GetDefaultSlider(), nullptr) << "it left its docked group";

    // The second one hidden: the frame shows the first one's text again.
    right->ShowControlBar(FALSE, FALSE, FALSE);
    // Called before the caption is read, so the frame's text matches the panes that are visible
    // now.
    group->UpdatePaneCaptions();
    EXPECT_STREQ(Caption(group).GetString(), L"Shapes");
    EXPECT_TRUE(group->IsWindowVisible()) << "one pane hidden: the frame stays";
    left->GetWindowRect(&a);
    // Equal rectangles mean the remaining pane fills the frame's client area exactly, with no
    // strip left for the hidden pane or a caption of its own.
    EXPECT_EQ(a, client) << "the visible pane takes the whole frame: " << RectText(a);
    // The last visible pane takes the frame with it, and the first one back brings it.
    left->ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(group->IsWindowVisible());
    right->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(group->IsWindowVisible());
    EXPECT_STREQ(Caption(group).GetString(), L"Symbols");
    // Both panes are shown again at the end, so the test leaves the frame in its two-pane state.
    left->ShowControlBar(TRUE, FALSE, FALSE);
    group->UpdatePaneCaptions();
}

TEST_F(MultiFrameFixture, ADoubleClickSendsEveryPaneBackAndCloses) {
    ASSERT_TRUE(left->FloatControlBar(CRect(300, 200, 450, 400), KvoDockByMenu, true));
    Pump();
    auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, left->GetParentMiniFrame());
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->DockPaneBeside(right, left, CBRS_ALIGN_BOTTOM));
    Pump();
    // The handle is kept apart from the object, so ::IsWindow can check afterwards that the frame
    // is destroyed without using the object.
    const HWND groupWnd = group->m_hWnd;

    // y = -5 in client coordinates lies above the client area, in the frame's own caption, so the
    // double-click targets the whole group rather than one pane.
    group->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(20, -5));
    Pump();
    EXPECT_EQ(left->GetParentMiniFrame(), nullptr);
    EXPECT_EQ(right->GetParentMiniFrame(), nullptr);
    EXPECT_NE(left->GetDefaultSlider(), nullptr) << "docked again";
    EXPECT_NE(right->GetDefaultSlider(), nullptr);
    // Each pane returns to the side it was docked on in SetUp: left to CBRS_ALIGN_LEFT, right to
    // CBRS_ALIGN_RIGHT.
    EXPECT_EQ(left->GetDefaultSlider()->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_EQ(right->GetDefaultSlider()->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
    EXPECT_GT(left->GetCaptionHeight(), 0) << "with its caption back";
    EXPECT_FALSE(::IsWindow(groupWnd)) << "the emptied frame is gone";
}

namespace {

// Where the group is dropped, relative to the host pane's window rectangle.
enum class Drop { RightEdge, Caption, FrameRightEdge };

// One drop scenario. what names the SCOPED_TRACE, and drop chooses the cursor point below.
struct GroupDropCase {
    const char* what;
    bool hostFloats;  // the host pane floats in a group frame of its own
    Drop drop;
};

}  // namespace

TEST_F(MultiFrameFixture, AGroupDroppedOnAPaneDocksAsAWhole) {
    const GroupDropCase cases[] = {
        {"beside a docked pane", false, Drop::RightEdge},
        {"beside a pane of another group frame", true, Drop::RightEdge},
        {"on a docked pane's caption", false, Drop::Caption},
        {"at the frame's right edge", false, Drop::FrameRightEdge},
    };
    // Each round creates three new panes, so the ID is incremented per pane to keep every ID
    // distinct across all four rounds.
    UINT id = 0x2200;
    for (const GroupDropCase& c : cases) {
        SCOPED_TRACE(c.what);
        // A group of two stacked panes floats apart from the host.
        CKvoPDockingControlBar* top = NewPane(frame, 150, 200, id++);
        CKvoPDockingControlBar* bottom = NewPane(frame, 150, 200, id++);
        CKvoPDockingControlBar* host = NewPane(frame, 200, 300, id++);
        for (CKvoPDockingControlBar* pane : {top, bottom, host})
            pane->SetBarStyle(pane->GetBarStyle() | CBRS_FLOAT_MULTI);
        // The host is docked on the left. Top and bottom are docked on the right and then moved
        // into a floating group, so the group starts away from the host.
        frame->DockControlBar(host, AFX_IDW_DOCKBAR_LEFT);
        frame->DockControlBar(top, AFX_IDW_DOCKBAR_RIGHT);
        frame->DockControlBar(bottom, AFX_IDW_DOCKBAR_RIGHT);
        Pump();
        // A 150 by 300 group frame at (420,150), tall enough to hold the two panes stacked.
        ASSERT_TRUE(top->FloatControlBar(CRect(420, 150, 570, 450), KvoDockByMenu, true));
        Pump();
        auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, top->GetParentMiniFrame());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(group->DockPaneBeside(bottom, top, CBRS_ALIGN_BOTTOM));
        if (c.hostFloats) {
            // Only for the floating case: the host gets its own group frame, 200 by 300, at
            // (150,150).
            ASSERT_TRUE(host->FloatControlBar(CRect(150, 150, 350, 450), KvoDockByMenu, true));
        }
        Pump();
        const HWND groupWnd = group->m_hWnd;
        // Null while the host is docked. It serves both as the expected parent of the dropped
        // panes and as the frame to clean up at the end.
        CKvoPMiniFrameWnd* hostFrame = host->GetParentMiniFrame();

        CRect hostRect;
        host->GetWindowRect(&hostRect);
        CRect frameRect;
        frame->GetWindowRect(&frameRect);
        // Caption: the host's horizontal middle, 6 px below its top. FrameRightEdge: 3 px inside
        // the main frame's right edge at its vertical middle. Otherwise 3 px inside the host's
        // right edge. For a floating host whose right edge is 350, the drop point is x = 347.
        const CPoint at = c.drop == Drop::Caption          ? CPoint(hostRect.CenterPoint().x, hostRect.top + 6)
                          : c.drop == Drop::FrameRightEdge ? CPoint(frameRect.right - 3, frameRect.CenterPoint().y)
                                                           : CPoint(hostRect.right - 3, hostRect.CenterPoint().y);
        ::SetCursorPos(at.x, at.y);
        BOOL docked = FALSE;
        // DockByMouse takes no point, only the out flag, so the drop point is set as the cursor
        // position beforehand.
        group->DockByMouse(docked);
        Pump();
        EXPECT_TRUE(docked);
        EXPECT_FALSE(::IsWindow(groupWnd)) << "the emptied group frame is gone";

        if (c.drop == Drop::FrameRightEdge) {
            // A new group of its own at that edge, with the same tree.
            CKvoPSlider* edge = top->GetDefaultSlider();
            ASSERT_NE(edge, nullptr);
            // Two checks together: top's slider differs from the host's, and bottom shares top's
            // slider. So the pair forms a new docked group instead of joining the host's.
            EXPECT_NE(edge, host->GetDefaultSlider());
            EXPECT_EQ(bottom->GetDefaultSlider(), edge);
            EXPECT_EQ(edge->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_RIGHT);
            CRect a, b;
            top->GetWindowRect(&a);
            bottom->GetWindowRect(&b);
            EXPECT_LE(a.bottom, b.top) << RectText(a) << " " << RectText(b);
            EXPECT_EQ(a.right, b.right);
            // A tolerance of one pixel: the group's right edge must reach at least frameRect.right
            // - 1.
            EXPECT_GE(a.right, frameRect.right - 1) << "against the edge: " << RectText(a);
            EXPECT_FALSE(top->IsFloating());
            EXPECT_TRUE(top->IsWindowVisible() && bottom->IsWindowVisible());
        } else if (c.drop == Drop::Caption) {
            // Dropping on the caption merges all three panes into one tabbed bar instead of
            // placing them side by side.
            CKvoPBaseTabbedBar* tabbed = host->GetParentTabbedBar();
            ASSERT_NE(tabbed, nullptr);
            EXPECT_EQ(top->GetParentTabbedBar(), tabbed);
            EXPECT_EQ(bottom->GetParentTabbedBar(), tabbed);
        } else {
            // Both panes lie right of the host and keep their order top to bottom.
            CRect h, a, b;
            host->GetWindowRect(&h);
            top->GetWindowRect(&a);
            bottom->GetWindowRect(&b);
            EXPECT_LE(h.right, a.left) << RectText(h) << " " << RectText(a);
            EXPECT_EQ(a.left, b.left);
            EXPECT_LE(a.bottom, b.top) << RectText(a) << " " << RectText(b);
            for (CKvoPDockingControlBar* pane : {top, bottom}) {
                EXPECT_EQ(pane->GetParentMiniFrame(), hostFrame);
                // Cast to BOOL so the expected value has the same type as IsFloating's result. The
                // panes float only if the host did.
                EXPECT_EQ(pane->IsFloating(), (BOOL)c.hostFloats);
                EXPECT_EQ(pane->GetDefaultSlider(), host->GetDefaultSlider());
                EXPECT_TRUE(pane->IsWindowVisible());
            }
            if (c.hostFloats) {
                auto* hostGroup = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, hostFrame);
                ASSERT_NE(hostGroup, nullptr);
                // Three bars: the host plus the two dropped panes, all in one group frame.
                EXPECT_EQ(hostGroup->GetBarCount(), 3);
            } else {
                EXPECT_EQ(Manager().FindBarByID(top->GetDlgCtrlID(), FALSE), top) << "listed as docked";
                // Floated again alone, a pane of the docked group leaves the others in place.
                const CRect before = InParent(bottom);
                ASSERT_TRUE(top->FloatControlBar(CRect(420, 150, 570, 450), KvoDockByMenu, true));
                Pump();
                EXPECT_EQ(bottom->GetDefaultSlider(), host->GetDefaultSlider());
                EXPECT_EQ(InParent(bottom).left, before.left);
            }
        }
        // The panes are destroyed first. The host's frame goes afterwards only if it exists and is
        // still a window, because in the docked cases hostFrame is null.
        for (CKvoPDockingControlBar* pane : {top, bottom, host}) pane->DestroyWindow();
        Pump();
        if (hostFrame && ::IsWindow(hostFrame->m_hWnd)) hostFrame->DestroyWindow();
        Pump();
    }
}

namespace {

// The pane's own caption strip: its height in the non-client area, and where a point in it
// and the close button's middle hit.
struct PaneCaption {
    // Height of the pane's caption strip, the distance from the window's top to the client area's
    // top.
    int strip;
    // Hit-test result 6 px right of and 4 px below the window's top-left corner, a point inside
    // the strip whenever the strip exists.
    int hitInStrip;
    // Stays 0 when the pane has no close button or the button is hidden.
    int hitOnClose;
};

PaneCaption CaptionOf(CKvoPDockingControlBar* pane) {
    const CRect window = ScreenRectOf(pane);
    CRect client;
    pane->GetClientRect(&client);
    pane->ClientToScreen(&client);
    // Example: a window top of 200 and a client top of 218 give strip = 18. hitOnClose starts at 0
    // and is filled in only below.
    PaneCaption caption{client.top - window.top, pane->HitTest(CPoint(window.left + 6, window.top + 4), TRUE), 0};
    CKvoPCaptionButton* close = pane->FindButton(KvoHitClose);
    if (close && !close->m_bHidden) {
        CRect r = close->GetRect();
        // The button's rectangle is relative to the window's top-left, so it is offset into screen
        // coordinates before its center is hit-tested.
        r.OffsetRect(window.TopLeft());
        caption.hitOnClose = pane->HitTest(r.CenterPoint(), TRUE);
    }
    return caption;
}

}  // namespace

TEST_F(MultiFrameFixture, PanesOfAGroupFrameShowTheirCaptionsOnlyWhileTwoAreVisible) {
    ASSERT_TRUE(left->FloatControlBar(CRect(300, 200, 450, 400), KvoDockByMenu, true));
    auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, left->GetParentMiniFrame());
    ASSERT_NE(group, nullptr);
    Pump();
    // Alone in the frame: the frame's caption stands for the pane.
    PaneCaption alone = CaptionOf(left);
    // Alone in the frame, the pane has no strip, no caption hit and no close button that responds.
    EXPECT_EQ(alone.strip, 0);
    EXPECT_NE(alone.hitInStrip, HTCAPTION);
    EXPECT_EQ(alone.hitOnClose, 0);

    ASSERT_TRUE(group->DockPaneBeside(right, left, CBRS_ALIGN_BOTTOM));
    Pump();
    for (CKvoPDockingControlBar* pane : {left, right}) {
        SCOPED_TRACE(pane == left ? "first" : "second");
        const PaneCaption shown = CaptionOf(pane);
        // The measured non-client strip must equal the height the pane reports, so the reported
        // caption height and the actual layout agree.
        EXPECT_EQ(shown.strip, pane->GetCaptionHeight());
        EXPECT_GT(shown.strip, 0);
        EXPECT_EQ(shown.hitInStrip, HTCAPTION);
        // Cast to int because hitOnClose holds a plain hit-test code.
        EXPECT_EQ(shown.hitOnClose, (int)KvoHitClose) << "its close button shows";
    }
    // The other one hidden: the one left has no caption of its own again.
    right->ShowControlBar(FALSE, FALSE, FALSE);
    Pump();
    const PaneCaption back = CaptionOf(left);
    EXPECT_EQ(back.strip, 0);
    EXPECT_NE(back.hitInStrip, HTCAPTION);
    EXPECT_EQ(back.hitOnClose, 0);
}

TEST_F(MultiFrameFixture, ADoubleClickOnAPanesCaptionSendsThatPaneAloneBack) {
    ASSERT_TRUE(left->FloatControlBar(CRect(300, 200, 450, 400), KvoDockByMenu, true));
    auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, left->GetParentMiniFrame());
    ASSERT_NE(group, nullptr);
    ASSERT_TRUE(group->DockPaneBeside(right, left, CBRS_ALIGN_BOTTOM));
    Pump();
    // On the first pane's caption, in its client coordinates (the strip lies above them).
    left->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(6, -left->GetCaptionHeight() / 2));
    Pump();
    EXPECT_EQ(left->GetParentMiniFrame(), nullptr);
    ASSERT_NE(left->GetDefaultSlider(), nullptr) << "docked again";
    EXPECT_EQ(left->GetDefaultSlider()->GetCurrentAlignment(), (DWORD)CBRS_ALIGN_LEFT);
    EXPECT_GT(CaptionOf(left).strip, 0);
    ASSERT_TRUE(::IsWindow(group->m_hWnd)) << "the other pane keeps the frame";
    EXPECT_EQ(right->GetParentMiniFrame(), group);
    EXPECT_EQ(group->GetBarCount(), 1);
    EXPECT_STREQ(Caption(group).GetString(), L"Symbols") << "the one left lends the frame its text";
    // A strip of 0 shows the remaining pane lost its own caption again, because the frame's
    // caption now shows its text.
    EXPECT_EQ(CaptionOf(right).strip, 0);
    CRect client;
    group->GetClientRect(&client);
    group->ClientToScreen(&client);
    EXPECT_EQ(ScreenRectOf(right), client) << "it takes the whole frame";
}

// Pressed on its caption and moved past the drag distance, a pane leaves the group and floats
// in a frame of its own; a shorter move leaves it where it is.
TEST_F(MultiFrameFixture, ADragFromAPanesCaptionTakesItOutOfTheGroup) {
    // Each case moves the pointer dx pixels along both axes: 1 is meant to stay under the drag
    // distance, and 40 to pass it.
    const struct {
        int dx;
        bool out;
    } cases[] = {{1, false}, {40, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "moved by " << c.dx);
        ASSERT_TRUE(left->FloatControlBar(CRect(300, 200, 450, 400), KvoDockByMenu, true));
        auto* group = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, left->GetParentMiniFrame());
        ASSERT_NE(group, nullptr);
        ASSERT_TRUE(group->DockPaneBeside(right, left, CBRS_ALIGN_BOTTOM));
        Pump();
        const CRect window = ScreenRectOf(left);
        // The press point is 10 px in from the left, at the middle of the caption strip, in screen
        // coordinates. In client coordinates its y is negative.
        const CPoint press(window.left + 10, window.top + left->GetCaptionHeight() / 2);
        CPoint inPane = press;
        left->ScreenToClient(&inPane);
        ::SetCursorPos(press.x, press.y);
        left->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(inPane.x, inPane.y));
        ::SetCursorPos(press.x + c.dx, press.y + c.dx);
        left->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(inPane.x + c.dx, inPane.y + c.dx));
        // If the pane still holds the mouse capture, a button-up is sent to the capturing window
        // to end the drag before the layout is checked.
        if (::GetCapture()) {
            CPoint at(inPane.x + c.dx, inPane.y + c.dx);
            ::SendMessageW(::GetCapture(), WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        }
        Pump();
        CKvoPMiniFrameWnd* now = left->GetParentMiniFrame();
        ASSERT_NE(now, nullptr) << "it floats either way";
        EXPECT_EQ(right->GetParentMiniFrame(), group);
        if (c.out) {
            EXPECT_NE(now, group) << "a frame of its own";
            EXPECT_EQ(now->GetBarCount(), 1);
            EXPECT_TRUE(now->IsWindowVisible());
            EXPECT_EQ(group->GetBarCount(), 1);
            EXPECT_EQ(CaptionOf(left).strip, 0) << "its frame's caption stands for it";
            EXPECT_EQ(CaptionOf(right).strip, 0);
        } else {
            EXPECT_EQ(now, group);
            EXPECT_EQ(group->GetBarCount(), 2);
            // The short move ends with no capture left, so nothing stays tracking the mouse.
            EXPECT_EQ(::GetCapture(), nullptr);
        }
        // Both dock back for the next round.
        group->DockToRecentPos();
        if (CKvoPMiniFrameWnd* own = left->GetParentMiniFrame()) own->DockToRecentPos();
        Pump();
        ASSERT_EQ(left->GetParentMiniFrame(), nullptr);
        ASSERT_EQ(right->GetParentMiniFrame(), nullptr);
    }
}
