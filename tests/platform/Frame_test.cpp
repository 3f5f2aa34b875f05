/*
 * Tests frame windows, views and splitters on real windows: LoadFrame's use of one resource id,
 * accelerator routing to the active view, layout of bars and the view pane, notices to owned
 * floating windows, parent-frame lookup, drag-rectangle drawing, scroll views, and splitter
 * layout, hiding, dragging and painting. Small helper windows record what reaches them: a view
 * counting commands and initial updates, a bar claiming a band during layout, a window logging
 * floating-status flags and a splitter logging the parts it draws. Pump runs queued messages
 * through pre-translation, as a message loop does, so that posted commands arrive before the
 * checks. Frames are created on the heap because destroying one deletes it.
 */
#include "platform/Frame.h"
#include <gtest/gtest.h>
#include <vector>
#include "platform/Dc.h"
#include "platform/Document.h"
#include "platform/Gdi.h"
#include "platform/Splitter.h"
#include "platform/View.h"
#include "tests/platform/DibCanvas.h"

namespace {

// One id under which the test's resources hold the frame's menu, accelerators and title, all of
// which LoadFrame is expected to load.
constexpr UINT IDR_TEST_FRAME = 920;
// Command handled by CCountingView; the accelerator test expects Ctrl+R to deliver it.
constexpr UINT ID_TEST_RUN = 40001;

// Only messages for windows with a permanent wrapper get pre-translation, walked from their
// top-level ancestor; a message consumed there is not dispatched, as in a normal message loop.
void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        CWnd* target = CWnd::FromHandlePermanent(msg.hwnd);
        if (!(target && CWnd::WalkPreTranslateTree(::GetAncestor(msg.hwnd, GA_ROOT), &msg))) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
    }
}

// A view that counts what reaches it.
class CCountingView : public CView {
    // Dynamic creation lets a create context or a splitter build this view from RUNTIME_CLASS.
    DECLARE_DYNCREATE(CCountingView)
public:
    int runs = 0;
    int initialUpdates = 0;
    void OnRun() { ++runs; }
    // The base call keeps the default initial update happening as well as the count.
    void OnInitialUpdate() override {
        ++initialUpdates;
        CView::OnInitialUpdate();
    }
    DECLARE_MESSAGE_MAP()
};
IMPLEMENT_DYNCREATE(CCountingView, CView)
BEGIN_MESSAGE_MAP(CCountingView, CView)
ON_COMMAND(ID_TEST_RUN, OnRun)
END_MESSAGE_MAP()

// A bar that takes a fixed band off the top of its frame's client area.
class CTopBand : public CWnd {
public:
    int height = 30;
    // Takes height pixels off the top of the remaining rectangle, which narrows it for later bars
    // and the pane; the band moves itself only when layout supplies a deferred-position handle, so
    // a pass without one just shrinks the rectangle. Example: client width W and height 30 give
    // the band (0,0,W,30), and the pane starts at 30.
    LRESULT OnSizeParent(WPARAM, LPARAM lParam) {
        auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
        RECT r = layout->rect;
        r.bottom = r.top + height;
        layout->rect.top += height;
        if (layout->hDWP)
            layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, r.left, r.top, r.right - r.left, height,
                                            SWP_NOZORDER | SWP_NOACTIVATE);
        return 0;
    }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CTopBand, CWnd)
ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
END_MESSAGE_MAP()

// An owned floating window that records the floating-status flags it is sent.
class CFloatingRecorder : public CWnd {
public:
    std::vector<WPARAM> flags;
    LRESULT OnFloatStatus(WPARAM wParam, LPARAM) {
        flags.push_back(wParam);
        // For FS_SYNCACTIVE the reply is nonzero only if the window has the MFS_SYNCACTIVE style,
        // which is what lets the frame keep its caption active; other flags return 0.
        return (wParam & FS_SYNCACTIVE) ? (GetStyle() & MFS_SYNCACTIVE) != 0 : 0;
    }
    bool Got(WPARAM f) const { return std::find(flags.begin(), flags.end(), f) != flags.end(); }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(CFloatingRecorder, CWnd)
ON_MESSAGE(WM_FLOATSTATUS, OnFloatStatus)
END_MESSAGE_MAP()

CRect ChildRect(CWnd* parent, CWnd* child) {
    CRect r;
    child->GetWindowRect(&r);
    parent->ScreenToClient(&r);
    return r;
}

CFrameWnd* NewFrame(CCreateContext* context = nullptr) {
    auto* frame = new CFrameWnd;
    // EXPECT rather than ASSERT because gtest's ASSERT cannot be used in a function that returns a
    // value; on failure the object is still returned.
    EXPECT_TRUE(frame->Create(nullptr, L"Test frame", WS_OVERLAPPEDWINDOW, CRect(10, 10, 410, 310), nullptr, nullptr, 0,
                              context));
    return frame;
}

}  // namespace

TEST(Frame, LoadFrameTakesMenuAcceleratorAndTitleFromOneId) {
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW));
    HWND hWnd = frame->m_hWnd;
    CString title;
    frame->GetWindowText(title);
    // The title comes from the string resource under IDR_TEST_FRAME.
    EXPECT_STREQ((LPCWSTR)title, L"Frame title");
    EXPECT_EQ(frame->m_hMenuDefault, frame->GetMenu());
    EXPECT_NE(frame->GetMenu(), nullptr);
    EXPECT_NE(frame->GetDefaultAccelerator(), nullptr);
    EXPECT_EQ(frame->m_nIDHelp, IDR_TEST_FRAME);
    frame->DestroyWindow();  // the frame deletes itself
    EXPECT_FALSE(::IsWindow(hWnd));

    // A menu that does not exist fails the creation.
    auto* bad = new CFrameWnd;
    EXPECT_FALSE(
        bad->Create(nullptr, L"x", WS_OVERLAPPEDWINDOW, CFrameWnd::rectDefault, nullptr, MAKEINTRESOURCEW(999)));
}

TEST(Frame, AcceleratorCommandReachesTheActiveViewFirst) {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCountingView);
    auto* frame = new CFrameWnd;
    ASSERT_TRUE(frame->LoadFrame(IDR_TEST_FRAME, WS_OVERLAPPEDWINDOW, nullptr, &context));
    // The view built from the create context takes the pane id AFX_IDW_PANE_FIRST.
    auto* view = DYNAMIC_DOWNCAST(CCountingView, frame->GetDlgItem(AFX_IDW_PANE_FIRST));
    ASSERT_NE(view, nullptr);
    // InitialUpdateFrame makes the view active and calls its OnInitialUpdate once.
    frame->InitialUpdateFrame(nullptr, TRUE);
    EXPECT_EQ(frame->GetActiveView(), view);
    EXPECT_EQ(view->initialUpdates, 1);

    MSG msg{};
    msg.hwnd = view->m_hWnd;
    msg.message = WM_KEYDOWN;
    msg.wParam = 'R';
    BYTE keys[256]{};
    ::GetKeyboardState(keys);
    // Control is set in the thread's keyboard state only around PreTranslateMessage, so
    // accelerator translation sees Ctrl+R without a real key press, and it is cleared afterwards
    // so later tests are not affected.
    keys[VK_CONTROL] = 0x80;
    ::SetKeyboardState(keys);
    // TRUE means the key was translated into a command; the count is checked only after Pump, in
    // case the command arrives through the queue.
    EXPECT_TRUE(frame->PreTranslateMessage(&msg));
    keys[VK_CONTROL] = 0;
    ::SetKeyboardState(keys);
    Pump();
    EXPECT_EQ(view->runs, 1);

    // The view leaves its frame's active view when it goes.
    view->DestroyWindow();
    EXPECT_EQ(frame->GetActiveView(), nullptr);
    frame->DestroyWindow();
}

// Trace: the 30-pixel band leaves (0,30,right,bottom) for the pane; a border of (5,6,7,8) is inset
// from that free area, giving (5,36,right-7,bottom-8); asking for the full client height on top of
// the band cannot fit, so the request is refused.
TEST(Frame, LayoutGivesBarsTheirBandsAndThePaneTheRestLessTheBorder) {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CCountingView);
    CFrameWnd* frame = NewFrame(&context);
    CTopBand band;
    // As a child of the frame, the band is sent WM_SIZEPARENT by RecalcLayout.
    ASSERT_TRUE(band.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 1, 1), frame, AFX_IDW_TOOLBAR));
    frame->RecalcLayout();
    CRect client;
    frame->GetClientRect(&client);
    CWnd* pane = frame->GetDlgItem(AFX_IDW_PANE_FIRST);
    EXPECT_EQ(ChildRect(frame, &band), CRect(0, 0, client.right, 30));
    EXPECT_EQ(ChildRect(frame, pane), CRect(0, 30, client.right, client.bottom));

    CRect free;
    // borderGet reports the area left for the pane once the bars have taken theirs.
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderGet, &free));
    EXPECT_EQ(free, CRect(0, 30, client.right, client.bottom));
    CRect border(5, 6, 7, 8);
    EXPECT_TRUE(frame->NegotiateBorderSpace(CFrameWnd::borderSet, &border));
    EXPECT_EQ(ChildRect(frame, pane), CRect(5, 36, client.right - 7, client.bottom - 8));
    CRect tooBig(0, 0, 0, client.Height());
    EXPECT_FALSE(frame->NegotiateBorderSpace(CFrameWnd::borderRequest, &tooBig));

    // A frame without a pane lays out its bars only.
    pane->DestroyWindow();
    band.height = 40;
    frame->RecalcLayout();
    EXPECT_EQ(ChildRect(frame, &band).Height(), 40);
    band.DestroyWindow();
    frame->DestroyWindow();
}

TEST(Frame, OwnedFloatingWindowsAreToldTheFramesState) {
    CFrameWnd* frame = NewFrame();
    frame->ShowWindow(SW_SHOW);
    CFloatingRecorder floating;
    // The frame passed as parent makes it the owner of this popup; stranger has no owner and so
    // gets no notices.
    ASSERT_TRUE(floating.CreateEx(WS_EX_TOOLWINDOW, nullptr, L"float", WS_POPUP | WS_CAPTION | MFS_SYNCACTIVE,
                                  CRect(50, 50, 150, 150), frame, 0));
    CFloatingRecorder stranger;
    ASSERT_TRUE(stranger.CreateEx(0, nullptr, L"other", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0));

    frame->NotifyFloatingWindows(FS_SHOW);
    EXPECT_TRUE(floating.Got(FS_SHOW));
    EXPECT_TRUE(stranger.flags.empty());

    // Disabling and enabling the frame is forwarded to its floating windows as FS_DISABLE and
    // FS_ENABLE.
    frame->EnableWindow(FALSE);
    EXPECT_TRUE(floating.Got(FS_DISABLE));
    frame->EnableWindow(TRUE);
    EXPECT_TRUE(floating.Got(FS_ENABLE));

    floating.flags.clear();
    frame->SendMessage(WM_ACTIVATE, WA_ACTIVE, 0);
    EXPECT_TRUE(floating.Got(FS_ACTIVATE));
    // Activation moving to the floating window keeps both captions active.
    floating.flags.clear();
    // WM_ACTIVATE's lParam names the window gaining activation; because that window is an owned
    // floating window that answered FS_SYNCACTIVE with nonzero, it is told to activate rather than
    // deactivate.
    frame->SendMessage(WM_ACTIVATE, WA_INACTIVE, (LPARAM)floating.m_hWnd);
    EXPECT_TRUE(floating.Got(FS_SYNCACTIVE));
    EXPECT_TRUE(floating.Got(FS_ACTIVATE));
    EXPECT_FALSE(floating.Got(FS_DEACTIVATE));
    // Moving to an unrelated window deactivates it.
    floating.flags.clear();
    frame->SendMessage(WM_ACTIVATE, WA_INACTIVE, (LPARAM)stranger.m_hWnd);
    EXPECT_TRUE(floating.Got(FS_DEACTIVATE));
    stranger.DestroyWindow();
    floating.DestroyWindow();
    frame->DestroyWindow();
}

TEST(Frame, ParentAndTopLevelFrames) {
    CFrameWnd* outer = NewFrame();
    auto* inner = new CFrameWnd;
    ASSERT_TRUE(inner->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 50, 50), outer));
    CWnd child;
    ASSERT_TRUE(child.Create(nullptr, nullptr, WS_CHILD, CRect(0, 0, 5, 5), inner, 1));
    // AfxGetParentFrame stops at the nearest frame, here the inner child frame, while
    // AfxGetTopLevelFrame climbs past it to outer; outer has no frame above it, so its parent
    // frame is null.
    EXPECT_EQ(AfxGetParentFrame(&child), inner);
    EXPECT_EQ(AfxGetParentFrame(inner), outer);
    EXPECT_EQ(AfxGetTopLevelFrame(&child), outer);
    EXPECT_EQ(AfxGetTopLevelFrame(outer), outer);
    EXPECT_EQ(AfxGetParentFrame(outer), nullptr);
    child.DestroyWindow();
    // Destroying outer also destroys its child windows, inner among them.
    outer->DestroyWindow();
}

TEST(Frame, DragRectInvertsTheBandAndATwiceDrawnRectLeavesNoTrace) {
    DibCanvas canvas(40, 40, RGB(255, 255, 255));
    CRect rect(5, 5, 35, 35);
    // With no previous outline, only the new 3-pixel band inside rect is inverted; the test checks
    // the top rows 5 to 8 and leaves the interior and the outside white.
    AfxDrawDragRect(&canvas.dc, &rect, CSize(3, 3), nullptr, CSize(0, 0), nullptr, nullptr);
    ::GdiFlush();
    EXPECT_GT(canvas.CountOther(CRect(5, 5, 35, 8), RGB(255, 255, 255)), 20) << "the band is inverted";
    EXPECT_EQ(canvas.At(20, 20), RGB(255, 255, 255)) << "inside the band nothing changes";
    EXPECT_EQ(canvas.At(2, 2), RGB(255, 255, 255));
    // Moving the outline: the last one is erased and the new one drawn.
    CRect moved(8, 8, 38, 38);
    // Given both the new and the last outline, the call erases the old one and draws the new; the
    // next call with no new rectangle erases moved, and since inverting twice restores every
    // pixel, the whole canvas must be white again.
    AfxDrawDragRect(&canvas.dc, &moved, CSize(3, 3), &rect, CSize(3, 3), nullptr, nullptr);
    AfxDrawDragRect(&canvas.dc, nullptr, CSize(0, 0), &moved, CSize(3, 3), nullptr, nullptr);
    ::GdiFlush();
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x) ASSERT_EQ(canvas.At(x, y), RGB(255, 255, 255)) << x << "," << y;
}

TEST(View, ScrollViewShowsBarsAndClampsPositions) {
    CFrameWnd* frame = NewFrame();
    auto* view = new CScrollView;
    ASSERT_TRUE(
        view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), frame, AFX_IDW_PANE_FIRST));
    // The view is expected to refuse MM_LOENGLISH here.
    EXPECT_FALSE(view->SetScrollSizes(MM_LOENGLISH, CSize(10, 10)));
    // 1000×50 content in a 200×100 view is wider but not taller, so only the horizontal bar
    // appears and a requested y of 20 clamps to 0.
    ASSERT_TRUE(view->SetScrollSizes(MM_TEXT, CSize(1000, 50)));
    EXPECT_TRUE(view->GetStyle() & WS_HSCROLL);
    EXPECT_FALSE(view->GetStyle() & WS_VSCROLL);
    view->ScrollToPosition(CPoint(300, 20));
    EXPECT_EQ(view->GetScrollPosition(), CPoint(300, 0));
    CRect client;
    view->GetClientRect(&client);
    view->ScrollToPosition(CPoint(5000, 0));
    // The largest x is the total width less the visible client width.
    EXPECT_EQ(view->GetScrollPosition().x, 1000 - client.Width());
    view->SendMessage(WM_HSCROLL, SB_TOP, 0);
    EXPECT_EQ(view->GetScrollPosition().x, 0);
    view->SendMessage(WM_HSCROLL, SB_PAGEDOWN, 0);
    EXPECT_EQ(view->GetScrollPosition().x, 100) << "a page is a tenth of the total";
    // A DC prepared by the view draws at the scroll position.
    CClientDC dc(view);
    view->OnPrepareDC(&dc);
    // An origin of -100 makes logical x 100 draw at client x 0.
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(-100, 0));
    frame->DestroyWindow();
}

namespace {

// Two views side by side in a 1×2 static splitter, the first column asked to be 120 wide, in a
// 400×200 window; TearDown destroys the frame and then deletes the heap splitter itself.
struct SplitterFixture : ::testing::Test {
    CFrameWnd* frame = nullptr;
    CSplitterWnd* splitter = nullptr;
    void SetUp() override {
        frame = NewFrame();
        splitter = new CSplitterWnd;
        ASSERT_TRUE(splitter->CreateStatic(frame, 1, 2));
        ASSERT_TRUE(splitter->CreateView(0, 0, RUNTIME_CLASS(CCountingView), CSize(120, 100), nullptr));
        ASSERT_TRUE(splitter->CreateView(0, 1, RUNTIME_CLASS(CCountingView), CSize(200, 100), nullptr));
        splitter->SetWindowPos(nullptr, 0, 0, 400, 200, SWP_NOZORDER);
    }
    void TearDown() override {
        frame->DestroyWindow();
        delete splitter;
    }
    // Current width of a column; the minimum is discarded.
    int Width(int col) {
        int cur, min;
        splitter->GetColumnInfo(col, cur, min);
        return cur;
    }
};

}  // namespace

TEST_F(SplitterFixture, PanesSitInTheirCellsInsideTheBorders) {
    EXPECT_EQ(splitter->GetRowCount(), 1);
    EXPECT_EQ(splitter->GetColumnCount(), 2);
    EXPECT_FALSE(splitter->CreateView(0, 0, RUNTIME_CLASS(CCountingView), CSize(1, 1), nullptr)) << "cell taken";
    EXPECT_FALSE(splitter->CreateView(0, 2, RUNTIME_CLASS(CCountingView), CSize(1, 1), nullptr)) << "no such cell";
    CWnd* left = splitter->GetPane(0, 0);
    CWnd* right = splitter->GetPane(0, 1);
    ASSERT_TRUE(left && right);
    EXPECT_EQ(left->GetDlgCtrlID(), AFX_IDW_PANE_FIRST);
    EXPECT_EQ(right->GetDlgCtrlID(), AFX_IDW_PANE_FIRST + 1);
    int row = -1, col = -1;
    EXPECT_TRUE(splitter->IsChildPane(right, &row, &col));
    EXPECT_EQ(col, 1);
    EXPECT_EQ(Width(0), 120);
    // The bar between the columns takes 7 pixels, so the right column gets 400 − 120 − 7 = 273.
    EXPECT_EQ(Width(1), 400 - 120 - 7);
    // The left pane spans 2..118, its 120-pixel cell less a 2-pixel border on each side; the right
    // cell starts at 120 + 7 = 127, so its pane runs from 129 to 398.
    EXPECT_EQ(ChildRect(splitter, left), CRect(2, 2, 118, 198));
    EXPECT_EQ(ChildRect(splitter, right), CRect(129, 2, 398, 198));
}

TEST_F(SplitterFixture, HidingAColumnGivesItsSpaceToTheOthers) {
    splitter->HideColumn(0);
    EXPECT_TRUE(splitter->IsColumnHidden(0));
    EXPECT_FALSE(splitter->GetPane(0, 0)->GetStyle() & WS_VISIBLE);
    // With column 0 hidden, column 1 takes the whole 400 pixels less the borders, 2..398.
    EXPECT_EQ(ChildRect(splitter, splitter->GetPane(0, 1)), CRect(2, 2, 398, 198));
    splitter->HideColumn(1);
    EXPECT_FALSE(splitter->IsColumnHidden(1)) << "the last shown column stays";
    splitter->ShowColumn(0);
    // Showing the column again restores its earlier width of 120.
    EXPECT_EQ(Width(0), 120);
    EXPECT_TRUE(splitter->GetPane(0, 0)->GetStyle() & WS_VISIBLE);
}

TEST_F(SplitterFixture, DraggingTheBarKeepsBothMinimumsAndEscapeCancels) {
    splitter->SetColumnInfo(0, 120, 50);
    splitter->SetColumnInfo(1, 0, 60);
    splitter->RecalcLayout();
    // x = 123 lies inside the bar, which covers 120..127.
    CPoint onBar(123, 50);
    splitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(onBar.x, onBar.y));
    splitter->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(163, 50));
    splitter->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(163, 50));
    // Dragging 40 pixels to the right makes the left column 160 wide.
    EXPECT_EQ(Width(0), 160);
    // Far to the right: the right column keeps its minimum.
    splitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(163, 50));
    splitter->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(399, 50));
    splitter->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(399, 50));
    // A drop at 399 would leave the right column under its 60-pixel minimum, so the bar stops
    // there and the left column gets 400 − 7 − 60 = 333.
    EXPECT_EQ(Width(1), 60);
    EXPECT_EQ(Width(0), 400 - 7 - 60);
    // Far to the left, then Escape: nothing moves.
    int before = Width(0);
    CPoint bar(before + 3, 50);
    splitter->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.x, bar.y));
    splitter->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(0, 50));
    // Escape ends tracking without applying the move; the button-up after it changes nothing, and
    // the mouse capture has been released.
    splitter->SendMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    splitter->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(0, 50));
    EXPECT_EQ(Width(0), before);
    EXPECT_NE(::GetCapture(), splitter->m_hWnd);
}

namespace {

// Records the parts the splitter asks to be drawn.
class CRecordingSplitter : public CSplitterWnd {
public:
    std::vector<std::pair<ESplitType, CRect>> parts;
    void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) override {
        // Only calls with a DC are recorded, because a call without one just invalidates, which
        // the test checks separately.
        if (pDC) parts.push_back({nType, rect});
        CSplitterWnd::OnDrawSplitter(pDC, nType, rect);
    }
};

}  // namespace

TEST(Splitter, PaintsBordersAndBarsThroughOnDrawSplitter) {
    CFrameWnd* frame = NewFrame();
    auto* splitter = new CRecordingSplitter;
    ASSERT_TRUE(splitter->CreateStatic(frame, 1, 2));
    splitter->SetColumnInfo(0, 100, 10);
    splitter->RecalcLayout();
    frame->ShowWindow(SW_SHOW);  // the frame's layout gives the splitter its client area
    CRect client;
    splitter->GetClientRect(&client);
    splitter->parts.clear();
    splitter->RedrawWindow();
    int borders = 0, bars = 0;
    for (auto& [type, rect] : splitter->parts) {
        if (type == CSplitterWnd::splitBorder) ++borders;
        if (type == CSplitterWnd::splitBar) {
            ++bars;
            // The bar sits right after the 100-pixel left column, 7 pixels wide and the full
            // client height.
            EXPECT_EQ(rect, CRect(100, 0, 107, client.bottom))
                << rect.left << "," << rect.top << "," << rect.right << "," << rect.bottom << " client " << client.right
                << "x" << client.bottom;
        }
    }
    EXPECT_EQ(borders, 2);
    EXPECT_EQ(bars, 1);
    // Without a DC only an update region results.
    ::ValidateRect(splitter->m_hWnd, nullptr);
    splitter->OnDrawSplitter(nullptr, CSplitterWnd::splitBar, CRect(100, 0, 107, 50));
    CRect update;
    EXPECT_TRUE(::GetUpdateRect(splitter->m_hWnd, &update, FALSE));
    EXPECT_EQ(update, CRect(100, 0, 107, 50));
    frame->DestroyWindow();
    delete splitter;
}
