/*
 * Tests docking panes: their captions and buttons, splitting a pane's place with sliders, hiding
 * and destroying panes, dragging sliders and captions, and how a container shares a size change.
 * PaneFixture builds on FrameFixture. SplitGroup is the common start: a pane 300 wide on the left
 * and a second pane docked to its right, which leaves them 146 and 150 wide around a 4-pixel inner
 * slider, with the group's default slider after them. Inner sliders are listed by the container
 * manager, which is reached through the default slider. Mouse input sets the real cursor and also
 * sends the message.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include "tests/uiframework/docking/DockingFixture.h"
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/looks/VisualManager.h"

namespace {

// A frame that handles the close requests of panes itself while told to.
struct CCloseFrame : CKvoPFrameWnd {
    // handle is the frame's answer to a pane's close request, and asked counts the requests. Both
    // are static, so they outlive the frame and keep their values between tests.
    static BOOL handle;
    static int asked;
    LRESULT WindowProc(UINT m, WPARAM w, LPARAM l) override {
        // Returning handle without calling the base class lets the test decide whether the frame
        // takes the close.
        if (m == KvoGetPressCloseButtonMessage()) {
            ++asked;
            return handle;
        }
        return CKvoPFrameWnd::WindowProc(m, w, l);
    }
};
BOOL CCloseFrame::handle = FALSE;
int CCloseFrame::asked = 0;

struct PaneFixture : FrameFixture {
    CKvoPDockingControlBar* NewPane(int cx, int cy, UINT id, DWORD kvoStyle = KvoBarAll) {
        return FrameFixture::NewPane(frame, cx, cy, id, kvoStyle);
    }
    // A 600 by 400 frame with a 300-pixel pane at the left and a second pane beside it.
    void SplitGroup(CKvoPDockingControlBar*& target, CKvoPDockingControlBar*& pane) {
        MakeFrame(600, 400);
        frame->EnableDocking(CBRS_ALIGN_ANY);
        target = NewPane(300, 300, 0x1001);
        frame->DockControlBar(target, AFX_IDW_DOCKBAR_LEFT);
        pane = NewPane(200, 300, 0x1002);
        ASSERT_TRUE(pane->DockToWindow(target, CBRS_ALIGN_RIGHT));
    }
    // The first inner slider, or null when the group has one pane. The default slider is not in
    // this list: with three panes the list holds two.
    CKvoPSlider* InnerSlider(CKvoPDockingControlBar* pane) {
        CKvoPBarContainerManager* m = pane->GetDefaultSlider()->GetContainerManager();
        return m->Sliders().empty() ? nullptr : m->Sliders().front();
    }
    // The cursor and the message carry the same point, so code reading either one sees the same
    // place. MK_LBUTTON is set on every message except button up.
    void MouseTo(CWnd* wnd, CPoint screen, UINT message) {
        ASSERT_TRUE(::SetCursorPos(screen.x, screen.y));
        CPoint client = screen;
        wnd->ScreenToClient(&client);
        wnd->SendMessage(message, message == WM_LBUTTONUP ? 0 : MK_LBUTTON, MAKELPARAM(client.x, client.y));
    }
};

}  // namespace

TEST_F(PaneFixture, APaneDockedLeftGetsACaptionAndADefaultSlider) {
    MakeFrame(500, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPDockingControlBar* pane = NewPane(200, 300, 0x1001, KvoBarCanFloat | KvoBarCanResize | KvoBarCanAutoHide);
    // The caption is the horizontal text height, plus 2 pixels above and below, plus 1.
    EXPECT_EQ(pane->GetCaptionHeight(), kvoGlobalData.m_nTextHeightHorz + 2 * 2 + 1);
    frame->DockControlBar(pane, AFX_IDW_DOCKBAR_LEFT);
    CKvoPSlider* slider = pane->GetDefaultSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_TRUE(slider->IsDefault());
    EXPECT_FALSE(slider->IsHorizontal());
    // Docked left, the pane keeps its 200 width and takes the full 400 height; the 4-pixel default
    // slider follows at 200..204.
    EXPECT_EQ(InParent(pane), CRect(0, 0, 200, 400));
    EXPECT_EQ(InParent(slider), CRect(200, 0, 204, 400));
    EXPECT_EQ(InParent(&this->pane), CRect(204, 0, 500, 400)) << "the view loses pane and slider";
    // Without flag 8 no close button; without auto-hide strips no pin.
    EXPECT_TRUE(pane->FindButton(KvoHitClose)->m_bHidden);
    EXPECT_TRUE(pane->FindButton(KvoHitPin)->m_bHidden);
    EXPECT_FALSE(pane->CanAutoHide());
    // The caption lies above the client area.
    CRect client;
    pane->GetClientRect(&client);
    // The client area is the window minus the caption, which lies above it.
    EXPECT_EQ(client.Height(), 400 - pane->GetCaptionHeight());
}

TEST_F(PaneFixture, InsertingBesideAPaneSplitsItsPlace) {
    MakeFrame(600, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPDockingControlBar* target = NewPane(300, 300, 0x1001);
    frame->DockControlBar(target, AFX_IDW_DOCKBAR_LEFT);
    ASSERT_EQ(InParent(target).Width(), 300);
    CKvoPDockingControlBar* pane = NewPane(200, 300, 0x1002);
    // Docking right of the 300-wide target halves its place. The new pane gets 150, and the target
    // gets 150 minus the 4-pixel inner slider, 146.
    ASSERT_TRUE(pane->DockToWindow(target, CBRS_ALIGN_RIGHT));
    EXPECT_EQ(pane->GetDefaultSlider(), target->GetDefaultSlider());
    EXPECT_EQ(InParent(pane).Width(), 150) << "half the target";
    EXPECT_EQ(InParent(target).Width(), 146);
    CKvoPSlider* inner = InnerSlider(target);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(InParent(inner), CRect(146, 0, 150, 400));
    EXPECT_EQ(InParent(pane).left, 150);
    // The group's 300 plus the 4-pixel default slider: 304.
    EXPECT_EQ(InParent(&this->pane).left, 304) << "the group with its default slider";

    // A third pane: its slider gets another id.
    CKvoPDockingControlBar* third = NewPane(100, 100, 0x1003);
    ASSERT_TRUE(third->DockToWindow(pane, CBRS_ALIGN_BOTTOM));
    auto& sliders = target->GetDefaultSlider()->GetContainerManager()->Sliders();
    ASSERT_EQ(sliders.size(), 2u);
    EXPECT_NE(sliders[0]->GetDlgCtrlID(), sliders[1]->GetDlgCtrlID());
    // A bottom split gives a horizontal slider.
    EXPECT_TRUE(sliders[1]->IsHorizontal());
}

TEST_F(PaneFixture, HidingAPaneGivesItsSpaceToTheOtherAndTheCloseButtonAsksTheFrame) {
    makeFrame = [] { return (CKvoPFrameWnd*)new CCloseFrame; };
    CKvoPDockingControlBar *target = nullptr, *pane = nullptr;
    SplitGroup(target, pane);
    CKvoPSlider* inner = InnerSlider(target);
    pane->ShowControlBar(FALSE, FALSE, FALSE);
    EXPECT_FALSE(inner->GetStyle() & WS_VISIBLE) << "one side is gone";
    // With the other side hidden, the inner slider hides too and the target covers the whole 300.
    EXPECT_EQ(InParent(target), CRect(0, 0, 300, 400)) << "the survivor takes the whole node";
    pane->ShowControlBar(TRUE, FALSE, FALSE);
    EXPECT_TRUE(inner->GetStyle() & WS_VISIBLE);

    // The close button hides the pane, unless the frame handles the request itself.
    CCloseFrame::handle = TRUE;
    // With handle TRUE the frame answers the request, so the pane stays visible.
    target->OnPressCloseButton();
    EXPECT_EQ(CCloseFrame::asked, 1);
    EXPECT_TRUE(target->GetStyle() & WS_VISIBLE) << "the frame took it";
    CCloseFrame::handle = FALSE;
    target->OnPressCloseButton();
    EXPECT_FALSE(target->GetStyle() & WS_VISIBLE);
    // Hiding the target lets the other pane start at 0.
    EXPECT_EQ(InParent(pane).left, 0) << "the other pane now fills the group";
}

TEST_F(PaneFixture, SlidersStayWithinTheLimitsAndCancelMovesNothing) {
    CKvoPDockingControlBar *target = nullptr, *pane = nullptr;
    SplitGroup(target, pane);
    // A 100 minimum width puts the drag limit 100 pixels right of the target's left edge.
    target->SetMinSize(CSize(100, 20));
    CKvoPSlider* inner = InnerSlider(target);
    CRect start;
    inner->GetWindowRect(&start);
    CPoint grab = start.CenterPoint();
    MouseTo(inner, grab, WM_LBUTTONDOWN);
    ASSERT_TRUE(inner->IsDragging());
    CRect limit = inner->GetLimitRect();
    // Moving 200 to the left goes past the limit, so the outline is clamped.
    MouseTo(inner, CPoint(grab.x - 200, grab.y), WM_MOUSEMOVE);
    CRect outline = inner->GetDragRect();
    EXPECT_EQ(outline.left, limit.left) << "the outline stops at the limit";
    EXPECT_EQ(outline.Width(), 4) << "and keeps the slider's thickness";
    CRect targetWindow;
    target->GetWindowRect(&targetWindow);
    EXPECT_EQ(limit.left, targetWindow.left + 100) << "the target keeps its minimum width";
    // Cancel: nothing moves.
    inner->SendMessage(WM_CANCELMODE);
    EXPECT_FALSE(inner->IsDragging());
    // After cancel the target still has the 146 it got from SplitGroup.
    EXPECT_EQ(InParent(target).Width(), 146);
    // A real drag moves the boundary.
    MouseTo(inner, grab, WM_LBUTTONDOWN);
    MouseTo(inner, CPoint(grab.x - 20, grab.y), WM_MOUSEMOVE);
    MouseTo(inner, CPoint(grab.x - 20, grab.y), WM_LBUTTONUP);
    // Dragging 20 pixels left gives 146 - 20 = 126 to the target and 150 + 20 = 170 to the other
    // pane.
    EXPECT_EQ(InParent(target).Width(), 126);
    EXPECT_EQ(InParent(pane).Width(), 170);
    EXPECT_NE(::GetCapture(), inner->m_hWnd);
}

TEST_F(PaneFixture, ContainersShareGrowthAndShrinkageByTheLeftShare) {
    CKvoPDockingControlBar *left = nullptr, *right = nullptr;
    SplitGroup(left, right);
    CKvoPBarContainerManager* manager = left->GetDefaultSlider()->GetContainerManager();
    CKvoPBarContainer* node = manager->GetRoot()->FindSubContainer(left, 0);
    ASSERT_NE(node, nullptr);
    // Left share 30 %: 90 of 300 pixels.
    ::SetWindowPos(left->m_hWnd, nullptr, 0, 0, 90, 400, SWP_NOZORDER);
    ::SetWindowPos(node->GetSlider()->m_hWnd, nullptr, 90, 0, 4, 400, SWP_NOZORDER);
    ::SetWindowPos(right->m_hWnd, nullptr, 94, 0, 206, 400, SWP_NOZORDER);
    // With a null hdwp the windows are already in place when ResizeContainer returns, and the
    // checks read them right away.
    HDWP hdwp = nullptr;
    node->ResizeContainer(CRect(0, 0, 400, 400), hdwp);
    EXPECT_EQ(InParent(left).Width(), 160) << "grows by 70 of 100";
    ::SetWindowPos(left->m_hWnd, nullptr, 0, 0, 90, 400, SWP_NOZORDER);
    ::SetWindowPos(node->GetSlider()->m_hWnd, nullptr, 90, 0, 4, 400, SWP_NOZORDER);
    ::SetWindowPos(right->m_hWnd, nullptr, 94, 0, 206, 400, SWP_NOZORDER);
    // The windows are put back to 90, 4 and 206 first, so this case starts from the same 300 as
    // the one above.
    node->ResizeContainer(CRect(0, 0, 200, 400), hdwp);
    EXPECT_EQ(InParent(left).Width(), 60) << "shrinks by 30 of 100";
    // 60 plus the 4-pixel slider puts the right side at 64.
    EXPECT_EQ(InParent(right).left, 64);
    // Both minimums cannot be met: the left keeps its minimum.
    left->SetMinSize(CSize(150, 20));
    right->SetMinSize(CSize(150, 20));
    // 150 + 4 + 150 does not fit in 200, so only the left side keeps its minimum of 150.
    node->ResizeContainer(CRect(0, 0, 200, 400), hdwp);
    EXPECT_EQ(InParent(left).Width(), 150);
}

TEST(Slider, RightToLeftParentsMirrorTheMove) {
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(WS_EX_LAYOUTRTL, nullptr, L"rtl", WS_POPUP, CRect(0, 0, 300, 200), nullptr, 0));
    auto* slider = new CKvoPSlider;
    // KvoSliderVert gives this slider its orientation; the second slider below has none.
    ASSERT_TRUE(slider->CreateEx(0, WS_VISIBLE | KvoSliderVert, CRect(100, 0, 104, 200), &parent, 5));
    slider->Move(CPoint(10, 0));
    // In a right-to-left parent, a move of +10 along x is recorded as -10.
    EXPECT_EQ(slider->GetLastMoveOffset(), -10);
    auto* still = new CKvoPSlider;
    ASSERT_TRUE(still->CreateEx(0, WS_VISIBLE, CRect(10, 0, 14, 200), &parent, 6));
    CRect before;
    still->GetWindowRect(&before);
    still->Move(CPoint(10, 10));
    CRect after;
    still->GetWindowRect(&after);
    EXPECT_EQ(before, after) << "a slider without an orientation never moves";
    parent.DestroyWindow();  // the sliders delete themselves
}

namespace {
// A slider class whose windows cannot be made.
class CFailingSlider : public CKvoPSlider {
    // DYNCREATE lets RUNTIME_CLASS name this class, so it can be put in s_pSliderRTC below.
    DECLARE_DYNCREATE(CFailingSlider)
public:
    BOOL CreateEx(DWORD, DWORD, const RECT&, CWnd*, UINT, CCreateContext*) override {
        delete this;  // as a failed creation of a self-deleting window
        return FALSE;
    }
};
IMPLEMENT_DYNCREATE(CFailingSlider, CKvoPSlider)
}  // namespace

TEST_F(PaneFixture, ASliderThatCannotBeMadeChangesNothing) {
    MakeFrame(600, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPDockingControlBar* target = NewPane(300, 300, 0x1001);
    frame->DockControlBar(target, AFX_IDW_DOCKBAR_LEFT);
    CKvoPDockingControlBar* pane = NewPane(200, 300, 0x1002);
    CRect targetBefore = InParent(target), paneBefore = InParent(pane);
    CKvoPBarContainerManager* manager = target->GetDefaultSlider()->GetContainerManager();
    // s_pSliderRTC is static and is restored right after the call, before any assertion could end
    // the test early.
    CKvoPSlider::s_pSliderRTC = RUNTIME_CLASS(CFailingSlider);
    BOOL inserted = manager->InsertControlBar(pane, target, CBRS_ALIGN_RIGHT);
    CKvoPSlider::s_pSliderRTC = RUNTIME_CLASS(CKvoPSlider);
    EXPECT_FALSE(inserted);
    EXPECT_EQ(manager->Bars().size(), 1u) << "the pane is not listed";
    EXPECT_EQ(InParent(target), targetBefore);
    EXPECT_EQ(InParent(pane), paneBefore);
    // A failed insert leaves the root as the only node.
    EXPECT_EQ(manager->GetNodeCount(), 1);
}

namespace {
// Records the caption parts the look is asked to paint.
class CCaptionLook : public CKvoPVisualManager {
public:
    int captions = 0;
    std::vector<int> buttons;
    CRect lastCaption;
    // The returned colour is arbitrary; the test only counts calls and keeps the caption
    // rectangle.
    COLORREF OnDrawControlBarCaption(CDC*, const KvoBarFacts&, BOOL, CRect rectCaption, CRect) override {
        ++captions;
        lastCaption = rectCaption;
        return RGB(1, 2, 3);
    }
    void OnDrawCaptionButton(CDC*, const KvoCaptionButtonFacts& button, BOOL, BOOL, BOOL, BOOL, int) override {
        buttons.push_back(button.nGlyph);
    }
};
}  // namespace

TEST_F(PaneFixture, TheCaptionIsPaintedByTheLookWithTheUsableButtons) {
    // The current look is destroyed first, so that CCaptionLook, built next, is the look asked to
    // paint.
    CKvoPVisualManager::DestroyInstance();
    CCaptionLook look;
    MakeFrame(500, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPDockingControlBar* pane = NewPane(200, 300, 0x1001);  // may be closed: close button shown
    frame->DockControlBar(pane, AFX_IDW_DOCKBAR_LEFT);
    EXPECT_FALSE(pane->FindButton(KvoHitClose)->m_bHidden);
    look.captions = 0;
    look.buttons.clear();
    // wParam 1 asks for the whole non-client area to be painted.
    pane->SendMessage(WM_NCPAINT, 1);
    EXPECT_EQ(look.captions, 1);
    // The painted caption rectangle is 2 pixels shorter than GetCaptionHeight.
    EXPECT_EQ(look.lastCaption.Height(), pane->GetCaptionHeight() - 2);
    EXPECT_EQ(look.buttons, std::vector<int>{5}) << "only the close button (glyph 5) is drawn";
    // A pane without gripper or caption style has no caption at all.
    auto* bare = new CKvoPDockingControlBar;
    panes.push_back(bare);
    ASSERT_TRUE(
        bare->Create(L"Bare", frame, CRect(0, 0, 100, 100), FALSE, 0x1002, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT));
    EXPECT_EQ(bare->GetCaptionHeight(), 0);
    // SWP_FRAMECHANGED makes the window recompute its non-client area, so the caption buttons are
    // set up again.
    bare->SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_TRUE(bare->FindButton(KvoHitClose)->m_bHidden);
    look.captions = 0;
    bare->SendMessage(WM_NCPAINT, 1);
    EXPECT_EQ(look.captions, 0);
    // The frame is destroyed while the local look still exists, then cleared so TearDown skips it.
    frame->DestroyWindow();
    frame = nullptr;
}

TEST_F(PaneFixture, AnOutlineDragDocksThePaneAtTheEdgeAndWithCtrlFloatsIt) {
    MakeFrame(600, 400);
    frame->EnableDocking(CBRS_ALIGN_ANY);
    CKvoPDockingControlBar* pane = NewPane(200, 300, 0x1001);
    frame->DockControlBar(pane, AFX_IDW_DOCKBAR_LEFT);
    // KvoDockStandard is set before the caption drag below.
    pane->SetDockingMode(KvoDockStandard);
    // The grab point is 100 pixels into the pane and halfway down its caption.
    CPoint caption(kLeft + 100, kTop + pane->GetCaptionHeight() / 2);
    // 5 pixels inside the 600 wide frame's right edge.
    CPoint rightEdge(kLeft + 595, kTop + 200);
    BYTE keys[256];
    // Ctrl runs first, so the second pass starts from the left dock that the first pass restores.
    for (BOOL ctrl : {TRUE, FALSE}) {
        ::GetKeyboardState(keys);
        keys[VK_CONTROL] = ctrl ? 0x80 : 0;
        ::SetKeyboardState(keys);
        MouseTo(pane, caption, WM_LBUTTONDOWN);
        ASSERT_TRUE(pane->IsDragging());
        MouseTo(pane, rightEdge, WM_MOUSEMOVE);
        MouseTo(pane, rightEdge, WM_LBUTTONUP);
        EXPECT_FALSE(pane->IsDragging());
        keys[VK_CONTROL] = 0;
        ::SetKeyboardState(keys);
        if (ctrl) {
            // Ctrl held never docks: the pane floats where the outline was, and comes back
            // to its recent place on request.
            EXPECT_NE(pane->GetParentMiniFrame(), nullptr);
            EXPECT_EQ(pane->GetDefaultSlider(), nullptr);
            // A null target with KvoDockByDblClick docks the pane back at its recent place. Pump
            // then processes the messages this causes.
            ASSERT_TRUE(pane->DockToBar(nullptr, nullptr, KvoDockByDblClick));
            Pump();
        }
        ASSERT_NE(pane->GetDefaultSlider(), nullptr);
        // With Ctrl the pane returns to its recent left place; without Ctrl it docks on the right.
        EXPECT_EQ(pane->GetCurrentAlignment(), ctrl ? (DWORD)CBRS_ALIGN_LEFT : (DWORD)CBRS_ALIGN_RIGHT) << ctrl;
    }
    // Docked right, the pane ends at the frame edge, with its default slider just left of it and
    // the view ending at the slider.
    EXPECT_EQ(InParent(pane).right, 600);
    EXPECT_EQ(InParent(pane->GetDefaultSlider()).right, InParent(pane).left);
    EXPECT_EQ(InParent(&this->pane).right, InParent(pane->GetDefaultSlider()).left);
}

TEST_F(PaneFixture, DestroyingPanesReleasesTheirSliders) {
    CKvoPDockingControlBar *target = nullptr, *pane = nullptr;
    SplitGroup(target, pane);
    CKvoPSlider* group = target->GetDefaultSlider();
    // The handle is kept, because ::IsWindow can still test it after the slider is gone.
    HWND groupWnd = group->m_hWnd;
    auto listed = [this](CKvoPBaseControlBar* bar) {
        const auto& bars = Manager().Bars();
        return std::find(bars.begin(), bars.end(), bar) != bars.end();
    };
    pane->DestroyWindow();
    EXPECT_TRUE(::IsWindow(groupWnd)) << "the group still holds a pane";
    EXPECT_FALSE(listed(pane));
    frame->RecalcLayout();
    // After the layout, the remaining pane covers the group's full 300.
    EXPECT_EQ(InParent(target).Width(), 300) << "the survivor takes the group";
    target->DestroyWindow();
    EXPECT_FALSE(::IsWindow(groupWnd)) << "an empty group's slider goes";
    EXPECT_FALSE(listed(group));
    frame->RecalcLayout();
    // With no pane left, the view starts at the frame's left edge.
    EXPECT_EQ(InParent(&this->pane).left, 0);
}

TEST_F(PaneFixture, APaneLeavingANestedNodeGivesItsSpaceToTheAncestorsOtherSide) {
    // A | (B over C): when C and then B leave, A covers the whole group again.
    CKvoPDockingControlBar *a = nullptr, *b = nullptr;
    SplitGroup(a, b);
    CKvoPDockingControlBar* c = NewPane(100, 100, 0x1003);
    ASSERT_TRUE(c->DockToWindow(b, CBRS_ALIGN_BOTTOM));
    // SplitGroup widths: 146 for a and 150 for b.
    ASSERT_EQ(InParent(a).Width(), 146);
    ASSERT_EQ(InParent(b).Width(), 150);
    c->UndockControlBar(FALSE);
    c->ShowWindow(SW_HIDE);
    // C leaving the B over C node gives B the node's full height at x 150..300.
    EXPECT_EQ(InParent(b), CRect(150, 0, 300, 400)) << "the neighbour in the node takes it";
    b->UndockControlBar(FALSE);
    b->ShowWindow(SW_HIDE);
    frame->RecalcLayout();
    // With B gone too, a covers the whole group width of 300: its 146, the 4-pixel inner slider
    // and B's 150.
    EXPECT_EQ(InParent(a), CRect(0, 0, 300, 400)) << "pane, slider and the emptied side";
    EXPECT_EQ(InParent(a->GetDefaultSlider()).left, 300);
    EXPECT_EQ(InParent(&this->pane).left, 304) << "the view keeps its place";
}

TEST_F(PaneFixture, StretchingAGroupMovesTheEdgeAndKeepsTheMinimum) {
    CKvoPDockingControlBar *left = nullptr, *right = nullptr;
    SplitGroup(left, right);
    CKvoPBarContainerManager* manager = left->GetDefaultSlider()->GetContainerManager();
    CKvoPBarContainer* node = manager->GetRoot()->FindSubContainer(left, 0);
    ASSERT_NE(node, nullptr);
    const CRect slider = InParent(node->GetSlider());
    struct Case {
        int edge;
        BOOL expand;
        int amount;
        CRect left, right;
        CRect slider;
    } cases[] = {
        // Along x the sides lie one after the other: only the far one changes.
        {1, FALSE, 50, CRect(0, 0, 146, 400), CRect(150, 0, 250, 400), slider},
        {2, TRUE, 50, CRect(0, 0, 146, 400), CRect(150, 0, 300, 400), slider},
        // Along y both sides and the slider follow.
        {3, FALSE, 100, CRect(0, 0, 146, 300), CRect(150, 0, 300, 300), CRect(146, 0, 150, 300)},
        // A shrink beyond the minimum height (20) stops there.
        {3, FALSE, 1000, CRect(0, 0, 146, 20), CRect(150, 0, 300, 20), CRect(146, 0, 150, 20)},
    };
    // The cases run in order on the same windows. Case 1 shrinks the right side to 250, case 2
    // brings it back to 300, case 3 takes the height from 400 to 300, and case 4 then stops at the
    // minimum of 20.
    for (const Case& k : cases) {
        // Room is reserved for four window moves, and they are applied together by
        // EndDeferWindowPos.
        HDWP hdwp = ::BeginDeferWindowPos(4);
        manager->StretchBarContainers(k.edge, k.expand, k.amount, hdwp);
        ::EndDeferWindowPos(hdwp);
        // Edge and amount are shown as one number: edge 3 with amount 1000 gives 31000.
        SCOPED_TRACE(k.edge * 10000 + k.amount);
        EXPECT_EQ(InParent(left), k.left);
        EXPECT_EQ(InParent(right), k.right);
        EXPECT_EQ(InParent(node->GetSlider()), k.slider);
    }
}
