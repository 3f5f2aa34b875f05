// The whiteboard canvas with the control's board pen set as the automation methods set it:
// ink, recognition, erasers, zoom and hand tools, Ctrl's rubber band, lost capture, wheel.
#include "tests/control/shell/CanvasFixture.h"
#include "control/drawing/PenStroke.h"
#include "control/shell/Tavlix50Ctrl.h"

using namespace canvastest;

namespace {

// Points both of the control's frame pointers at the fixture's frame, so the board methods called
// below, such as SetBoardPenStyle and SetBoardDrawMode, act on the canvas under test; Forget
// clears both pointers again.
class CBoardCtrl : public CTavlix50Ctrl {
public:
    void ShowBoard(CQivMain* frame) { m_pBoardFrame = m_pCurrentFrame = frame; }
    void Forget() { m_pBoardFrame = m_pCurrentFrame = nullptr; }
};

class ShowCanvasTest : public CanvasTestBase {
protected:
    void SetUp() override {
        CanvasTestBase::SetUp();
        m_ctrl = new CBoardCtrl;
        m_ctrl->ShowBoard(m_frame);
        m_frame->SetControl(m_ctrl);
    }
    // The control's frame pointers and the frame's control pointer are both cleared before the
    // base teardown, so neither side points at the other while the frame is taken down; the
    // control is released last.
    void TearDown() override {
        m_ctrl->Forget();
        m_frame->SetControl(nullptr);
        CanvasTestBase::TearDown();
        m_ctrl->Release();
    }
    CBoardCtrl* m_ctrl = nullptr;
};

}  // namespace

TEST_F(ShowCanvasTest, ARedPenDragLeavesARedTrailThatOneUndoTakesAway) {
    ASSERT_TRUE(m_ctrl->SetBoardPenStyle(1, 4, 0x0000FF));
    ASSERT_TRUE(m_ctrl->SetBoardDrawMode(1));
    EXPECT_FALSE(m_ctrl->CanBoardEditUndo());
    // Twenty positions from (100,100) to (300,180); indexes 2, 10 and 18 are probed for red below,
    // and index 18 is valid only because the count is 20.
    const std::vector<POINT> path = Line({100, 100}, {300, 180}, 20);
    Play(Drag(Screen(path)));

    ASSERT_EQ(Strokes()->GetCount(), 1) << "one stroke from the drag";
    const CPenStroke* stroke = Strokes()->GetAt(0);
    EXPECT_EQ(stroke->GetKind(), 1);
    EXPECT_EQ(stroke->GetWidth(), 4);
    EXPECT_EQ(stroke->GetColor(), 0x0000FFu);
    // At least half of the 20 drag positions must survive as points of the stroke.
    EXPECT_GE(stroke->GetPoints().GetCount(), 10);
    EXPECT_TRUE(m_ctrl->CanBoardEditUndo());
    EXPECT_TRUE(m_board->IsModified());

    Shot drawn = TakeShot(L"canvas_red_stroke");
    for (POINT p : {path[2], path[10], path[18]})
        EXPECT_GT(Near(drawn, p, 0x0000FF), 0) << "red at " << p.x << "," << p.y;
    // The probe at (100,300) lies 200 pixels below the path's start at (100,100), far from any
    // part of the line, so no red may be found there.
    EXPECT_EQ(Near(drawn, {100, 300}, 0x0000FF), 0) << "nothing red away from the path";

    Page()->Undo();
    EXPECT_EQ(Strokes()->GetCount(), 0) << "one undo takes the whole stroke";
    // The canvas is redrawn before the shot so the shot shows the page after the undo.
    Canvas()->Redraw();
    Shot undone = TakeShot(L"canvas_red_stroke_undone");
    for (POINT p : {path[2], path[10], path[18]}) EXPECT_EQ(Near(undone, p, 0x0000FF), 0);
}

TEST_F(ShowCanvasTest, RecognitionReplacesARoughRectangleByTheIdealFigure) {
    m_ctrl->SetBoardPenStyle(1, 2, 0x000000);
    m_ctrl->SetBoardDrawMode(1);
    // Without recognition: the sampled points, the first tagged 0, the others with ticks.
    std::vector<POINT> rough;
    // Four sides whose corners miss a true rectangle by a few pixels: (300,104), (303,250),
    // (98,246) and back near the start at (101,103), 36 positions in all.
    for (POINT p : Line({100, 100}, {300, 104}, 10)) rough.push_back(p);
    for (POINT p : Line({300, 104}, {303, 250}, 8)) rough.push_back(p);
    for (POINT p : Line({303, 250}, {98, 246}, 10)) rough.push_back(p);
    for (POINT p : Line({98, 246}, {101, 103}, 8)) rough.push_back(p);
    Play(Drag(Screen(rough)));
    ASSERT_EQ(Strokes()->GetCount(), 1);
    const CPointList& sampled = Strokes()->GetAt(0)->GetPoints();
    ASSERT_GT(sampled.GetCount(), 20);
    CPointItem item;
    sampled.GetItem(item, 0);
    EXPECT_EQ(item.tag, 0);
    for (int i = 1; i < sampled.GetCount(); ++i) {
        sampled.GetItem(item, i);
        EXPECT_NE(item.tag, 0) << "point " << i << " carries its tick count";
    }

    // The first stroke stays on the page, so the same drag with recognition on becomes the stroke
    // at index 1.
    m_ctrl->SetBoardPenRecognize(1);
    Play(Drag(Screen(rough)));
    ASSERT_EQ(Strokes()->GetCount(), 2);
    const CPointList& figure = Strokes()->GetAt(1)->GetPoints();
    EXPECT_GE(figure.GetCount(), 4);
    EXPECT_LE(figure.GetCount(), 5) << "the corners of the ideal rectangle";
    for (int i = 0; i < figure.GetCount(); ++i) {
        figure.GetItem(item, i);
        EXPECT_EQ(item.tag, 0) << "point " << i;
    }
    TakeShot(L"canvas_recognised_rectangle");
}

TEST_F(ShowCanvasTest, TheStrokeEraserAndClearAllTakeStrokesAwayAndOneUndoBringsThemBack) {
    m_ctrl->SetBoardPenStyle(1, 3, 0x000000);
    m_ctrl->SetBoardDrawMode(1);
    // Two vertical strokes at x = 100 and x = 400; the horizontal drag in mode 15 at y = 200 runs
    // from x = 60 to x = 160, so it crosses only the first.
    Play(Drag(Screen(Line({100, 100}, {100, 300}, 10))));
    Play(Drag(Screen(Line({400, 100}, {400, 300}, 10))));
    ASSERT_EQ(Strokes()->GetCount(), 2);

    m_ctrl->SetBoardDrawMode(15);
    Play(Drag(Screen(Line({60, 200}, {160, 200}, 10))));
    EXPECT_EQ(Strokes()->GetCount(), 1) << "the stroke crossed is gone whole";
    TakeShot(L"canvas_stroke_eraser");
    Page()->Undo();
    EXPECT_EQ(Strokes()->GetCount(), 2) << "one undo brings it back";

    // Mode 17 returns true here because the page has strokes to clear; with no page the same call
    // returns false.
    EXPECT_TRUE(m_ctrl->SetBoardDrawMode(17));
    EXPECT_EQ(Strokes()->GetCount(), 0);
    Page()->Undo();
    EXPECT_EQ(Strokes()->GetCount(), 2);
}

TEST_F(ShowCanvasTest, TheRectangleEraserMarksTheDocumentModifiedOnlyWhenItErased) {
    m_ctrl->SetBoardPenStyle(1, 3, 0x000000);
    m_ctrl->SetBoardDrawMode(1);
    Play(Drag(Screen(Line({150, 150}, {250, 150}, 10))));
    ASSERT_EQ(Strokes()->GetCount(), 1);
    // The modified flag and the undo stack are reset, so the checks below see only what the
    // erasing drags do.
    m_board->SetModifiedFlag(FALSE);
    Page()->ClearUndo();

    m_ctrl->SetBoardDrawMode(16);
    // This rectangle, from (400,300) to (500,400), misses the stroke, which lies at y = 150
    // between x = 150 and x = 250.
    Play(Drag(Screen(Line({400, 300}, {500, 400}, 5))));
    EXPECT_EQ(Strokes()->GetCount(), 1) << "the rectangle met no stroke";
    EXPECT_TRUE(Page()->CanUndo()) << "it still leaves an undo snapshot";
    EXPECT_FALSE(m_board->IsModified());

    // This rectangle, from (120,120) to (280,180), encloses the stroke: y = 150 lies between 120
    // and 180, and x 150 to 250 lies between 120 and 280.
    Play(Drag(Screen(Line({120, 120}, {280, 180}, 5))));
    EXPECT_EQ(Strokes()->GetCount(), 0);
    EXPECT_TRUE(m_board->IsModified()) << "erasures are not lost at close without a prompt";
}

TEST_F(ShowCanvasTest, ZoomAndScrollRules) {
    // The view ratio rescales both scroll positions.
    ASSERT_TRUE(m_ctrl->SetViewRatio(2000));
    State()->scroll = CPoint(300, 200);
    // The layout may clamp the scroll position, so the value read after it is the base for the
    // halving check.
    m_view->LayoutCanvas();
    const CPoint at2 = State()->scroll;
    // The ratio is in thousandths: 4000 gives a zoom of 4.0 below, so going from 2000 to 1000
    // halves the zoom and both scroll coordinates.
    ASSERT_TRUE(m_ctrl->SetViewRatio(1000));
    EXPECT_EQ(State()->scroll.x, at2.x / 2);
    EXPECT_EQ(State()->scroll.y, at2.y / 2);

    // The zoom tool: at 1.0 a click gives 1.5 with the clicked point centred; 4.0 stays.
    State()->scroll = CPoint(0, 0);
    m_view->LayoutCanvas();
    // Mode 21 is the one for which the control reports IsBoardPageZoom.
    m_ctrl->SetBoardDrawMode(21);
    Play({{Step::Move, Screen(200, 150)}, {Step::Down}, {Step::Up}});
    EXPECT_DOUBLE_EQ(State()->zoom, 1.5);
    CRect page;
    Canvas()->GetPageRect(page);
    CSize content;
    m_view->GetContentSize(content);
    // The clicked point, scaled by 1.5 and less half the visible size, clamped to the content; for
    // example clicked 400, visible 600, total 1500 gives 600 - 300 = 300, and 300 + 600 stays
    // within 1500.
    auto expected = [&](int clicked, int visible, int total) {
        int s = (int)(clicked * 1.5) - visible / 2;
        if (s < 0) s = 0;
        if (s + visible > total) s = total - visible;
        return s;
    };
    // The click was given at canvas point (200,150); the expected scroll is worked from that point
    // mapped into the view's client coordinates.
    CPoint viewPoint(200, 150);
    ::MapWindowPoints(*Canvas(), *m_view, &viewPoint, 1);
    EXPECT_EQ(State()->scroll.x, expected(viewPoint.x, page.Width(), content.cx));
    EXPECT_EQ(State()->scroll.y, expected(viewPoint.y, page.Height(), content.cy));

    ASSERT_TRUE(m_ctrl->SetViewRatio(4000));
    Play({{Step::Move, Screen(100, 100)}, {Step::Down}, {Step::Up}});
    EXPECT_DOUBLE_EQ(State()->zoom, 4.0);

    // The table shows steps of 0.25 up to 1.0 and of 0.5 above it, 4.0 as the cap, 0.8 as an
    // off-step value that stays, and 1.2345 coming back as 1.234.
    struct Case {
        double zoom, next;
    } cases[] = {{0.25, 0.5}, {0.5, 0.75}, {0.75, 1.0}, {1.0, 1.5},     {1.5, 2.0},
                 {3.5, 4.0},  {4.0, 4.0},  {0.8, 0.8},  {1.2345, 1.234}};
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(CQivView::NextZoomStep(c.zoom), c.next) << c.zoom;
}

// At a new zoom the canvas may show strokes by their masks of the old zoom, scaled, in its
// first frame; it then asks at once for the next frame, which shows them as they are drawn.
TEST_F(ShowCanvasTest, AtANewZoomTheNextFrameShowsTheStrokesExactly) {
    // Thirty strokes of 8 points each; widths cycle through 2, 3 and 4, and the green channel
    // stays at most 80, below the 120 used to count inked pixels.
    for (int i = 0; i < 30; ++i) {
        auto s = CreatePenStroke(PenPencil, 2 + i % 3, RGB(200, 20 * (i % 5), 40), 1, 1, 0, CString());
        for (int k = 0; k < 8; ++k)
            s->AddPoint(CPointItem((40 + 9 * i + 30 * k) * 15, (30 + 7 * i + (k % 3) * 20) * 15, k));
        Strokes()->Add(std::move(s));
    }
    // Two paints at zoom 1: the strokes' masks are made.
    Canvas()->Redraw();
    TakeShot(L"canvas_zoom_before");
    Canvas()->Redraw();
    TakeShot(L"canvas_zoom_before");

    // UpdateWindow makes the first paint at the new ratio run now; an update region left over
    // afterwards is that paint asking for the next frame.
    ASSERT_TRUE(m_ctrl->SetViewRatio(800));
    ::UpdateWindow(*Canvas());
    EXPECT_TRUE(::GetUpdateRect(*Canvas(), nullptr, FALSE)) << "the first frame asks for the next";
    const Shot next = TakeShot(L"canvas_zoom_next");
    // No update region remains after the shot, so the shot painted the frame that was asked for.
    EXPECT_FALSE(::GetUpdateRect(*Canvas(), nullptr, FALSE));
    Canvas()->Redraw();
    const Shot settled = TakeShot(L"canvas_zoom_settled");
    // The two shots are compared pixel by pixel over the top-left 420 by 260 area.
    int differing = 0, inked = 0;
    for (int y = 0; y < 260; ++y)
        for (int x = 0; x < 420; ++x) {
            differing += next.At(x, y) != settled.At(x, y);
            inked += GetGValue(settled.At(x, y)) < 120;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(inked, 1000) << "the strokes show";
}

// Page move is offered while the page is larger than the view, as the zoom makes it.
TEST_F(ShowCanvasTest, PageMoveIsAvailableWhileThePageOverflowsTheView) {
    // The ratio goes up and back down again, so the check covers page move turning both on and
    // off; each ratio is laid out before the control is asked.
    for (const auto& [ratio, canMove] : {std::pair{250, false}, std::pair{3000, true}, std::pair{250, false}}) {
        ASSERT_TRUE(m_ctrl->SetViewRatio((short)ratio));
        m_view->LayoutCanvas();
        EXPECT_EQ(m_ctrl->CanBoardPageMove() != FALSE, canMove) << ratio;
    }
}

TEST_F(ShowCanvasTest, TheHandToolPansWithinThePage) {
    ASSERT_TRUE(m_ctrl->SetViewRatio(2000));
    State()->scroll = CPoint(100, 100);
    m_view->LayoutCanvas();
    ASSERT_TRUE(m_view->CanScroll());
    // Mode 20 is the one for which the control reports IsBoardPageMove.
    m_ctrl->SetBoardDrawMode(20);
    Play(Drag(Screen(Line({300, 300}, {260, 330}, 4))));
    // The hand moved by (-40, +30), and the scroll moved the opposite way: (100 + 40, 100 - 30) =
    // (140, 70).
    EXPECT_EQ(State()->scroll, CPoint(140, 70)) << "the page follows the hand";
    Play(Drag(Screen(Line({100, 100}, {400, 400}, 6))));
    // A move of (+300, +300) would take the scroll to (-160, -230); it is clamped to the page's
    // corner instead.
    EXPECT_EQ(State()->scroll, CPoint(0, 0)) << "stops at the page's edge";
}

TEST_F(ShowCanvasTest, CtrlStartsARubberBandNeverInk) {
    m_ctrl->SetBoardPenStyle(1, 4, 0x0000FF);
    m_ctrl->SetBoardDrawMode(1);
    // Ctrl goes down after the pointer is in place: the display's own pointer events carry
    // the real keyboard's modifiers, which have no Ctrl.
    std::vector<Step> steps = Drag(Screen(Line({100, 100}, {300, 250}, 8)));
    // Inserted after the first step, the move into place, so Ctrl is down before the press.
    steps.insert(steps.begin() + 1, {{Step::Pause}, {Step::CtrlDown}});
    // Ctrl is released only after the button, so it stays held for the whole drag.
    steps.push_back({Step::CtrlUp});
    Play(steps);
    EXPECT_EQ(Strokes()->GetCount(), 0) << "no ink with Ctrl held";
    EXPECT_EQ(State()->GetPendingObject(), nullptr) << "the rubber band ended with the release";
    EXPECT_EQ(State()->tracking, 0);
    EXPECT_FALSE(Page()->CanUndo()) << "a rubber band takes no undo snapshot";
}

TEST_F(ShowCanvasTest, ALostCaptureEndsTheInkLoop) {
    m_ctrl->SetBoardPenStyle(1, 4, 0x0000FF);
    m_ctrl->SetBoardDrawMode(1);
    // The press and a move, then the system cancels the mode (a message box, Alt+Tab) and
    // the release never reaches the canvas.
    std::atomic<bool> done{false};
    const HWND canvas = *Canvas();
    // The input comes from a second thread because the test thread stays inside the canvas's ink
    // loop from the press until that loop ends; the 10-second timeout bounds the wait if it never
    // ends.
    inputplayer::WatchThisThread();
    std::thread player([&] {
        Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Screen(100, 100)));
        Send(MouseInput(MOUSEEVENTF_LEFTDOWN));
        Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, Screen(150, 120)));
        DWORD_PTR result = 0;
        ::SendMessageTimeoutW(canvas, WM_CANCELMODE, 0, 0, SMTO_NORMAL, 10000, &result);
        inputplayer::Settle();
        done = true;
    });
    canvastest::Pump([&] { return done.load(); });
    player.join();
    EXPECT_EQ(Strokes()->GetCount(), 1) << "the loop ended and kept what was drawn";
    EXPECT_EQ(::GetCapture(), nullptr);
    // The release is sent afterwards so the left button does not stay down for the tests that
    // follow.
    Send(MouseInput(MOUSEEVENTF_LEFTUP));
    canvastest::Pump();
}

TEST_F(ShowCanvasTest, TheWheelTurnsPagesExceptWhileTracking) {
    m_board->InsertPageAfterCurrent();
    m_board->GoToPage(0);
    ASSERT_EQ(m_board->GetPageCount(), 2);
    // A wheel delta of -120 moves forward one page, and +120 moves back one page.
    EXPECT_TRUE(m_view->FlipPage(-120));
    EXPECT_EQ(m_board->GetCurrentPageIndex(), 1);
    m_view->FlipPage(-120);
    EXPECT_EQ(m_board->GetCurrentPageIndex(), 1) << "no page after the last";
    // While tracking is nonzero the wheel is ignored.
    State()->tracking = 1;
    m_view->FlipPage(120);
    EXPECT_EQ(m_board->GetCurrentPageIndex(), 1) << "swallowed while an object is tracked";
    State()->tracking = 0;
    m_view->FlipPage(120);
    EXPECT_EQ(m_board->GetCurrentPageIndex(), 0);
}
