// The show view outside board mode: best fit, actual size with scroll bars, refitting after a
// resize, and the page's 5-pixel drop shadow.
#include "tests/control/shell/CanvasFixture.h"

using namespace canvastest;

namespace {

// CanvasRect gives the canvas window's rectangle in the view's client coordinates, so its left
// edge is the page's margin inside the view.
class ShowViewTest : public CanvasTestBase {
protected:
    void SetUp() override {
        CanvasTestBase::SetUp();
        SetBoardModeFlag(0);
    }
    CRect CanvasRect() {
        CRect rect;
        ::GetWindowRect(*Canvas(), &rect);
        ::MapWindowPoints(nullptr, *m_view, (POINT*)&rect, 2);
        return rect;
    }
    CRect Client() {
        CRect rect;
        m_view->GetClientRect(&rect);
        return rect;
    }
};

}  // namespace

TEST_F(ShowViewTest, BestFitKeepsTheProportionsAndCentresThePage) {
    const CSize page = m_view->PagePixelSize();
    ASSERT_GT(page.cx, 0);
    m_view->SendMessage(WM_COMMAND, kCmdBestFit);
    const CRect canvas = CanvasRect(), client = Client();
    EXPECT_TRUE(canvas.Width() == client.Width() || canvas.Height() == client.Height()) << "one side fills";
    EXPECT_LE(canvas.Width(), client.Width());
    EXPECT_LE(canvas.Height(), client.Height());
    EXPECT_NEAR((double)canvas.Width() / canvas.Height(), (double)page.cx / page.cy, 0.01);
    // The left and right margins may differ by one pixel when the space left over is odd.
    EXPECT_LE(std::abs(canvas.left - (client.Width() - canvas.right)), 1) << "centred";
    EXPECT_DOUBLE_EQ(State()->zoom, (double)canvas.Width() / page.cx);
    EXPECT_EQ(::GetWindowLongW(*m_view, GWL_STYLE) & (WS_HSCROLL | WS_VSCROLL), 0) << "no scroll bars";

    // Resized at a zoom other than 100 %: the page is fitted again.
    m_frame->MoveWindow(0, 0, 500, 480);
    Pump();
    EXPECT_DOUBLE_EQ(State()->zoom, (double)CanvasRect().Width() / page.cx);
    EXPECT_LE(CanvasRect().Width(), Client().Width());

    // The drop shadow: black along the right and bottom edges, grey in the two gaps.
    ::InvalidateRect(*Canvas(), nullptr, FALSE);
    Shot shot = TakeShot(L"show_view_best_fit");
    const CRect c = CanvasRect();
    const int w = c.Width(), h = c.Height();
    // The shot's coordinates are the canvas's own: w - 2 lies in the right-hand band, and w - 7
    // lies just left of it, inside the page.
    EXPECT_EQ(shot.At(w - 2, h / 2), 0x000000u) << "right shadow";
    EXPECT_EQ(shot.At(w / 2, h - 2), 0x000000u) << "bottom shadow";
    EXPECT_EQ(shot.At(w - 2, 2), 0x808080u) << "gap above the right shadow";
    EXPECT_EQ(shot.At(2, h - 2), 0x808080u) << "gap left of the bottom shadow";
    EXPECT_NE(shot.At(w - 7, h / 2), 0x000000u) << "the page ends 5 pixels before the edge";
}

TEST_F(ShowViewTest, ActualSizeShowsThePageWithScrollBarsAndStaysOnResize) {
    const CSize page = m_view->PagePixelSize();
    // The best-fit and scroll-bar checks that follow hold only if the page is wider than the view.
    ASSERT_GT(page.cx, Client().Width()) << "the whiteboard page is screen-sized, wider than the window";
    m_view->SendMessage(WM_COMMAND, kCmdActualSize);
    EXPECT_EQ(State()->zoom, 1.0);
    const CRect canvas = CanvasRect();
    // A page wider than the window is not centred.
    EXPECT_EQ(canvas.left, 0) << "a page wider than the window starts at x = 0";
    EXPECT_EQ(canvas.Size(), page);
    EXPECT_NE(::GetWindowLongW(*m_view, GWL_STYLE) & WS_HSCROLL, 0);
    m_frame->MoveWindow(0, 0, 600, 460);
    Pump();
    EXPECT_EQ(State()->zoom, 1.0) << "100 % stays at actual size";
    EXPECT_EQ(CanvasRect().Size(), page);
}

TEST_F(ShowViewTest, InBoardModeActualSizeOnlyResetsTheZoomAndLaysOut) {
    // The flag is set after the fixture's SetUp cleared it, so this test runs in board mode.
    SetBoardModeFlag(1);
    State()->zoom = 2.0;
    m_view->SendMessage(WM_COMMAND, kCmdActualSize);
    EXPECT_EQ(State()->zoom, 1.0);
    CSize content;
    m_view->GetContentSize(content);
    const CRect canvas = CanvasRect();
    // In board mode the canvas is clipped to the client area and the content scrolls inside it.
    EXPECT_EQ(canvas.Width(), std::min<int>(content.cx, Client().Width()));
    EXPECT_EQ(canvas.Height(), std::min<int>(content.cy, Client().Height()));
    EXPECT_EQ(m_view->CanScroll(), content.cx > Client().Width() || content.cy > Client().Height());
}
