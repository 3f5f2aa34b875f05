// The word view, its canvas and the text ruler in real windows: a frame that made its
// CWordView by class around a real word document, outside board mode. The scroll rules
// and the ruler's marker rules are checked as tables.
#include <gtest/gtest.h>
#include "control/ControlSetup.h"
#include "control/base/EditState.h"
#include "control/base/PenTools.h"
#include "control/drawing/StrokeList.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/document/WordDoc.h"
#include "control/document/WordPage.h"
#include "control/shell/QivMain.h"
#include "control/shell/Rulers.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/shell/WordCanvas.h"
#include "control/shell/WordView.h"
#include "control/res/CommandIds.h"
#include "tests/support/InputPlayer.h"

using inputplayer::Pump;

// The expected scales match rounding pageHeight / 30000 up, with at least 1: 30000 stays at 1,
// 30001 needs 2, 60001 needs 3, and 150000 gives exactly 5.
TEST(WordViewRules, TheScrollScaleKeepsTheRangeNearThirtyThousand) {
    struct Case {
        int pageHeight, scale;
    } cases[] = {{1, 1}, {29999, 1}, {30000, 1}, {30001, 2}, {60000, 2}, {60001, 3}, {150000, 5}};
    for (const Case& c : cases) EXPECT_EQ(CWordView::ScrollScaleFor(c.pageHeight), c.scale) << c.pageHeight;

    struct Height {
        int client, ruler, page, scale, total;
    } heights[] = {{400, 20, 1000, 1, 1020}, {400, 0, 1000, 1, 1000}, {400, 20, 45000, 2, 22710}};
    for (const Height& h : heights)
        EXPECT_EQ(CWordView::ScrollTotalHeight(h.client, h.ruler, h.page, h.scale), h.total) << h.page;
}

// The rows expect current - delta clamped to 0..maximum: 500 - 120 = 380, 500 + 120 = 620, and 990
// + 120 = 1110 stops at 1000.
TEST(WordViewRules, TheWheelStaysInTheScrollRange) {
    struct Case {
        int current, delta, maximum, target;
    } cases[] = {{0, 120, 1000, 0},  // wheeling up at the top stays there, never wraps to the end
                 {500, 120, 1000, 380}, {500, -120, 1000, 620}, {990, -120, 1000, 1000},
                 {0, -120, 0, 0},       {0, -120, -50, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(CWordView::WheelTarget(c.current, c.delta, c.maximum), c.target) << c.current << " " << c.delta;
}

// The fields are point, scroll, view size, page size and margin; a default AxisMove means no
// scroll.
TEST(WordViewRules, KeepingAPointInSight) {
    using M = CWordView::AxisMove;
    struct Case {
        int py, sy, vh, ph, m;
        M move;
    } vertical[] = {
        {40, 0, 300, 2000, 32, {}},                // near the top, already there
        {40, 100, 300, 2000, 32, {M::kStart, 0}},  // near the top: to the top
        {150, 200, 300, 2000, 32, {M::kTo, 118}},  // above the window
        {1980, 100, 300, 2000, 32, {M::kEnd, 0}},  // typing at the very bottom
        {600, 100, 300, 2000, 32, {M::kTo, 364}},  // below the window
        {250, 100, 300, 2000, 32, {}},             // in sight
        {30, 10, 300, 2000, 16, {M::kStart, 0}},   // a margin of 32 / scale 2
    };
    for (const Case& c : vertical) EXPECT_EQ(CWordView::VerticalMove(c.py, c.sy, c.vh, c.ph, c.m), c.move) << c.py;

    // The horizontal rows use a margin of 32 with no argument: 100 - 32 = 68 when left of the
    // window, 500 - 400 + 64 = 164 when right of it, and 760 near the 800 edge goes to the end.
    struct HCase {
        int px, sx, vw, pw;
        M move;
    } horizontal[] = {{20, 0, 400, 800, {}},
                      {20, 50, 400, 800, {M::kStart, 0}},
                      {100, 120, 400, 800, {M::kTo, 68}},
                      {760, 0, 400, 800, {M::kEnd, 0}},
                      {500, 0, 400, 800, {M::kTo, 164}},
                      {200, 0, 400, 800, {}}};
    for (const HCase& c : horizontal) EXPECT_EQ(CWordView::HorizontalMove(c.px, c.sx, c.vw, c.pw), c.move) << c.px;
}

// The fields of RulerMarkers run text left, text right, first line, left and right, as the
// accepted rows show by which field changes.
TEST(RulerRules, MarkersKeepTheirDistanceAndStayInTheTextArea) {
    using D = RulerDrag;
    // The first-line marker starts 30 to the right of the left marker, which the kLeftBox rows
    // keep.
    const RulerMarkers start{100, 500, 130, 100, 480};
    struct Case {
        D drag;
        int x;
        bool accepted;
        RulerMarkers after;
    } cases[] = {
        {D::kFirstLine, 200, true, {100, 500, 200, 100, 480}},
        {D::kFirstLine, 470, true, {100, 500, 470, 100, 480}},  // exactly 10 from the right marker
        {D::kFirstLine, 471, false, start},                     // closer than 10
        {D::kFirstLine, 99, false, start},                      // left of the text
        {D::kLeft, 150, true, {100, 500, 130, 150, 480}},
        {D::kLeft, 475, false, start},
        {D::kLeftBox, 150, true, {100, 500, 180, 150, 480}},  // both move, 30 apart
        {D::kLeftBox, 445, false, start},                     // first line would reach 475
        {D::kLeftBox, 90, false, start},
        {D::kRight, 300, true, {100, 500, 130, 100, 300}},
        {D::kRight, 140, true, {100, 500, 130, 100, 140}},  // 10 right of the first line
        {D::kRight, 139, false, start},
        {D::kRight, 501, false, start},  // right of the text
        {D::kIdle, 200, false, start},
    };
    for (const Case& c : cases) {
        RulerMarkers m = start;
        EXPECT_EQ(CTextRuler::TryMove(c.drag, c.x, m), c.accepted) << (int)c.drag << " " << c.x;
        EXPECT_EQ(m, c.after) << (int)c.drag << " " << c.x;
    }

    // Each marker rectangle spans x - 4 to x + 5 around the marker at 100; the bands stack from 1
    // to 20 down the ruler.
    struct Rect {
        D marker;
        CRect rect;
    } rects[] = {{D::kFirstLine, CRect(96, 1, 105, 8)},
                 {D::kLeft, CRect(96, 8, 105, 15)},
                 {D::kLeftBox, CRect(96, 15, 105, 20)},
                 {D::kRight, CRect(96, 10, 105, 17)}};
    for (const Rect& r : rects) EXPECT_EQ(CTextRuler::MarkerRect(r.marker, 100), r.rect) << (int)r.marker;
}

// Unit 0 numbers the labels every 10 as 1 to 20, and unit 1 numbers the same places by their own
// value (200 at the last).
TEST(RulerRules, ThePageWidthGivesTheScale) {
    const auto cm = CTextRuler::ScaleLabels(205, 0);
    const auto mm = CTextRuler::ScaleLabels(205, 1);
    ASSERT_EQ(cm.size(), 20u);
    EXPECT_EQ(cm.front(), (CTextRuler::Label{10, 1}));
    EXPECT_EQ(cm.back(), (CTextRuler::Label{200, 20}));
    EXPECT_EQ(mm.back(), (CTextRuler::Label{200, 200}));
    // The half ticks fall between the labels, 5, 15 up to 205: (205 - 5) / 10 + 1 = 21.
    const auto half = CTextRuler::HalfTicks(205);
    ASSERT_EQ(half.size(), 21u);
    EXPECT_EQ(half.front(), 5);
    EXPECT_EQ(half.back(), 205);
}

namespace {

class WordViewTest : public ::testing::Test {
protected:
    // The English resource module is bound once for the whole suite, before the control is set up;
    // the teardown frees it again.
    static void SetUpTestSuite() {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
        UseModuleResources();  // as the control runs: the frame's resources come from the module
        SetUpControl();
    }
    static void TearDownTestSuite() { FreeResourceModule(); }

    void SetUp() override {
        // Board mode is off, so the frame builds its word view and not a board.
        SetBoardModeFlag(0);
        m_doc = new CWordDoc;
        m_frame = new CQivMain;
        // Document and frame are linked both ways before Create, since the view is created from
        // the context during Create.
        m_frame->SetDocument(m_doc);
        m_doc->SetHost(m_frame);
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(CWordView);
        context.m_pCurrentDoc = m_doc;
        ASSERT_TRUE(m_frame->Create(nullptr, L"Word", WS_POPUP | WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, nullptr, 0,
                                    &context));
        // The view stands beside the side pane, which starts hidden as the control shows it.
        m_frame->HidePanel();
        // GetPageView is checked with dynamic_cast so the tests fail cleanly if the frame made
        // some other view.
        m_view = dynamic_cast<CWordView*>(m_frame->GetPageView());
        ASSERT_NE(m_view, nullptr);
        m_frame->SetActiveView(m_view);
        // Lays the view out for the hidden side pane, then pumps the queued messages so sizes are
        // final before any test measures them.
        m_view->RecalcLayout();
        Pump();
    }
    // The window goes first; the document's host is cleared before the document is deleted so it
    // no longer refers to the destroyed frame.
    void TearDown() override {
        m_frame->DestroyWindow();
        m_doc->SetHost(nullptr);
        delete m_doc;
    }
    CEditState* State() { return m_doc->GetWordPage()->GetEditState(); }
    // A sibling window's rectangle in the view's client coordinates.
    CRect InView(CWnd* wnd) {
        CRect rect;
        wnd->GetWindowRect(&rect);
        ::MapWindowPoints(nullptr, *m_view, (POINT*)&rect, 2);
        return rect;
    }

    CWordDoc* m_doc = nullptr;
    CQivMain* m_frame = nullptr;
    CWordView* m_view = nullptr;
};

}  // namespace

// The command ids 35110 to 35119 step the zoom down from 400 % to 25 %.
TEST_F(WordViewTest, TheZoomStepsLayTheCanvasOutBelowTheRuler) {
    struct Case {
        UINT id;
        double zoom;
    } cases[] = {{35110, 4.0},  {35111, 3.0}, {35112, 2.5},  {35113, 2.0}, {35114, 1.5},
                 {35115, 1.25}, {35116, 1.0}, {35117, 0.75}, {35118, 0.5}, {35119, 0.25}};
    for (const Case& c : cases) {
        m_view->SendMessage(WM_COMMAND, c.id);
        EXPECT_EQ(State()->zoom, c.zoom) << c.id;
        const CSize page = m_view->PagePixelSize();
        CRect client;
        m_view->GetClientRect(&client);
        const CRect canvas = InView(m_view->GetCanvas());
        // The ruler takes the top 20 pixels of the view, so the canvas is clipped to the page or
        // to what is left below the ruler.
        EXPECT_GE(canvas.top, 20) << c.id << ": never above the ruler";
        EXPECT_EQ(canvas.Width(), std::min<int>(client.Width(), page.cx)) << c.id;
        EXPECT_EQ(canvas.Height(), std::min<int>(client.Height() - 20, page.cy)) << c.id;
        EXPECT_EQ(InView(m_view->GetTextRuler()).top, 0);
        // Each zoom changes the page height in pixels and so recomputes the scroll scale.
        EXPECT_EQ(State()->scrollScale, CWordView::ScrollScaleFor(page.cy));
    }
    m_view->OnViewMode(12345);
    EXPECT_EQ(State()->zoom, 1.0) << "an id outside the steps gives 100 %";
}

TEST_F(WordViewTest, UndoRestoresAZoomBetweenTheStepsExactly) {
    // 0.8 lies between the steps, so it must be applied as it is and not snapped to a step.
    m_view->ReapplyZoom(0.8);
    EXPECT_EQ(State()->zoom, 0.8) << "not 400 %";
    CRect client;
    m_view->GetClientRect(&client);
    EXPECT_EQ(InView(m_view->GetCanvas()).Width(), std::min<int>(client.Width(), m_view->PagePixelSize().cx));

    // A step taken at 0.8, then a zoom step: undo brings the view back to 0.8 and lays the
    // sheet out for it.
    CWordPage* page = m_doc->GetWordPage();
    CEditState* state = State();
    // Typing a character records an undo step taken at zoom 0.8.
    page->InsertTypedText(L"a", state->cjkFace, state->latinFace, state->charFormat);
    m_view->SendMessage(WM_COMMAND, 35113);  // 200 %
    ASSERT_EQ(State()->zoom, 2.0);
    const int wide = m_view->PagePixelSize().cx;
    ASSERT_TRUE(page->CanUndo());
    // Undoing the typed text must also restore the zoom it was taken at and lay the page out
    // again, so the sheet gets narrower than at 200 %.
    page->Undo();
    EXPECT_EQ(State()->zoom, 0.8);
    EXPECT_LT(m_view->PagePixelSize().cx, wide) << "the sheet is laid out for the restored zoom";
}

TEST_F(WordViewTest, TheWheelAtTheTopStaysAtTheTopAndScrollsDown) {
    // 35116 is the 100 % step.
    m_view->SendMessage(WM_COMMAND, 35116);
    ASSERT_GT(m_view->GetTotalSize().cy, 480) << "a 287 mm sheet is taller than the window";
    // A positive delta is a wheel up; at position 0 it must stay at 0.
    m_view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    EXPECT_EQ(m_view->GetScrollPosition().y, 0) << "wheeling up at the top";
    m_view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    // One notch down moves by its delta of 120, and the scroll origin agrees with the scroll
    // position.
    EXPECT_EQ(m_view->GetScrollPosition().y, 120);
    CPoint origin;
    m_view->GetScrollOrigin(origin);
    EXPECT_EQ(origin.y, 120);
}

TEST_F(WordViewTest, DraggingTheFirstLineMarkerSetsTheIndentAsOneUndoStep) {
    m_view->SendMessage(WM_COMMAND, 35116);
    Pump();
    CTextRuler* ruler = m_view->GetTextRuler();
    ASSERT_TRUE(ruler->CanEdit()) << "the page is the active text";
    CWordPage* page = m_doc->GetWordPage();
    CRect area;
    int32_t first = -1, left = -1, right = -1;
    ASSERT_TRUE(page->GetCaretParagraphIndents(area, first, left, right));
    const CRect text = ruler->GetTextRect();
    const int x0 = text.left + m_doc->TwipsToPixels(first);
    // The first-line marker's band runs from y 1 to 8, so 4 presses it and not the left marker
    // below.
    const int y0 = 4;  // inside the first-line marker (1 to 8)
    EXPECT_FALSE(page->CanUndo());

    ruler->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0, y0));
    EXPECT_EQ(ruler->GetDragState(), RulerDrag::kFirstLine);
    EXPECT_EQ(State()->guideLineShown, 1) << "the guide line follows the marker";
    // Moving 40 pixels right stays inside the text area and clear of the right marker, so it is
    // accepted.
    ruler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x0 + 40, y0));
    // Past the right marker: refused, the last accepted place stays.
    ruler->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(text.right + 50, y0));
    EXPECT_EQ(ruler->GetMarkers().firstX, x0 + 40);
    // The release lies outside the ruler, at y 40, and must still end the drag and hide the guide
    // line.
    ruler->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(text.right + 50, 40));
    EXPECT_EQ(ruler->GetDragState(), RulerDrag::kIdle);
    EXPECT_EQ(State()->guideLineShown, 0);

    int32_t first2 = 0, left2 = 0, right2 = 0;
    ASSERT_TRUE(page->GetCaretParagraphIndents(area, first2, left2, right2));
    // The indent is stored in twips, converted from the marker's pixel offset from the text's left
    // edge.
    EXPECT_EQ(first2, m_doc->PixelsToTwips(x0 + 40 - text.left));
    EXPECT_EQ(left2, left);
    // The whole drag, with its two moves, becomes one undo step that brings back the original
    // indent.
    EXPECT_TRUE(page->CanUndo());
    page->Undo();
    ASSERT_TRUE(page->GetCaretParagraphIndents(area, first2, left2, right2));
    EXPECT_EQ(first2, first);

    // A press beside the markers starts nothing.
    ruler->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(x0 + 100, y0));
    EXPECT_EQ(ruler->GetDragState(), RulerDrag::kIdle);
}

TEST_F(WordViewTest, TheUnitBoxSwitchesTheScale) {
    CUnitRuler& box = m_view->GetTextRuler()->GetUnitBox();
    EXPECT_EQ(box.GetUnit(), 0);
    // Each press in the unit box toggles the unit between 0 and 1.
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(box.GetUnit(), 1);
    box.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
    EXPECT_EQ(box.GetUnit(), 0);
}

TEST_F(WordViewTest, UndoAndRedoScrollBackToWhereTheStepsWereTaken) {
    m_view->SendMessage(WM_COMMAND, 35116);
    // Two wheel notches of 120 must fit below the first window's worth.
    ASSERT_GT(m_view->GetTotalSize().cy, 480 + 240) << "room to scroll twice";
    CWordPage* page = m_doc->GetWordPage();
    CEditState* state = State();
    auto scrollY = [&] {
        CPoint origin;
        m_view->GetScrollOrigin(origin);
        return origin.y;
    };
    m_view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    const int atStep = scrollY();
    ASSERT_GT(atStep, 0);
    // The step is taken after one notch, so undo has a position other than the top to return to.
    page->InsertTypedText(L"a", state->cjkFace, state->latinFace, state->charFormat);  // a step taken here
    m_view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    m_view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, (WORD)(short)-120), 0);
    const int atUndo = scrollY();
    ASSERT_GT(atUndo, atStep);
    // Undo goes through the frame's command, which must scroll back to where the step was taken.
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_UNDO);
    EXPECT_EQ(scrollY(), atStep) << "undo";
    m_view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    m_view->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, 120), 0);
    // The two notches up move the view away, so redo must scroll back to where the undo was made.
    m_frame->SendMessage(WM_COMMAND, ID_EDIT_REDO);
    EXPECT_EQ(scrollY(), atUndo) << "redo: where the undo was made";
}

namespace {

// A control whose current frame is the test's word frame, with the board pen in use.
class CPenCtrl : public CTavlix50Ctrl {
public:
    // Both frame pointers point at the test frame, so board pen calls on the control reach its
    // word view.
    void Show(CQivMain* frame) { m_pBoardFrame = m_pCurrentFrame = frame; }
    void Forget() { m_pBoardFrame = m_pCurrentFrame = nullptr; }
};

class WordInkTest : public WordViewTest {
protected:
    void SetUp() override {
        WordViewTest::SetUp();
        // Board mode is switched on only after the base SetUp, so the frame was still built with a
        // word view.
        SetBoardModeFlag(1);
        m_ctrl = new CPenCtrl;
        m_ctrl->Show(m_frame);
        m_frame->SetControl(m_ctrl);
        m_frame->ShowWindow(SW_SHOW);
        ::SetForegroundWindow(*m_frame);
        m_view->SendMessage(WM_COMMAND, ID_VIEW_ZOOM_25);  // the whole first sheet in view
        Pump();
    }
    // The frame pointers are cleared and the control detached before the frame is destroyed;
    // Release comes last, when nothing refers to the control any more.
    void TearDown() override {
        m_ctrl->Forget();
        m_frame->SetControl(nullptr);
        SetBoardModeFlag(0);
        WordViewTest::TearDown();
        m_ctrl->Release();
    }
    // A page point (twips) on the screen.
    POINT Screen(int x, int y) {
        // Twips become page pixels, the scroll origin is taken off, and the canvas client point
        // becomes a screen point.
        CPoint pixels;
        m_doc->TwipsToPixelsPair(pixels, x, y);
        CPoint origin;
        m_view->GetScrollOrigin(origin);
        POINT p{pixels.x - origin.x, pixels.y - origin.y};
        ::ClientToScreen(*m_view->GetCanvas(), &p);
        return p;
    }
    CPenCtrl* m_ctrl = nullptr;
};

}  // namespace

TEST_F(WordInkTest, AStrokeBelowTheLastSheetAddsASheetAndErasingItTakesItAway) {
    using namespace inputplayer;
    CWordPage* page = m_doc->GetWordPage();
    ASSERT_EQ(page->GetPageCount(), 1);
    CRect sheet;
    page->GetPagePaperRect(sheet, 0);
    ASSERT_TRUE(m_ctrl->SetBoardPenStyle(1, 4, 0x0000FF));
    ASSERT_TRUE(m_ctrl->SetBoardDrawMode(1));
    // The stroke runs straight down at x + 2000 twips, from 1500 above the sheet's bottom to 1500
    // below it.
    const POINT from = Screen(sheet.left + 2000, sheet.bottom - 1500);
    const POINT to = Screen(sheet.left + 2000, sheet.bottom + 1500);
    Play(Drag(Line(from, to, 10)), *m_view->GetCanvas());
    ASSERT_EQ(page->GetStrokes()->GetCount(), 1) << "the drag drew a stroke";
    EXPECT_EQ(page->GetPageCount(), 2) << "the stroke reaches past the first sheet";

    // The rectangle eraser round the stroke: the sheet it needed goes again.
    ASSERT_TRUE(m_ctrl->SetBoardDrawMode(PenRectEraser));
    // The eraser's drag spans 1000 to 3000 twips across and 2500 beyond either end vertically, so
    // its rectangle encloses the whole stroke.
    const POINT a = Screen(sheet.left + 1000, sheet.bottom - 2500);
    const POINT b = Screen(sheet.left + 3000, sheet.bottom + 2500);
    Play(Drag(Line(a, b, 10)), *m_view->GetCanvas());
    EXPECT_EQ(page->GetStrokes()->GetCount(), 0) << "the eraser took the stroke";
    EXPECT_EQ(page->GetPageCount(), 1);
}
