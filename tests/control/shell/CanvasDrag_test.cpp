// Dragging objects on the whiteboard canvas: each step of a drag paints only where the
// dragged objects were and where they are now, and what the window then shows is exactly
// what a full paint of the page shows.
#include "tests/control/shell/CanvasFixture.h"
#include "control/base/HitCodes.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/CreateTracker.h"
#include "control/drawing/PenStroke.h"
#include "control/drawing/ShapeElement.h"
#include "tests/support/ReadPixels.h"

using namespace canvastest;

namespace {

constexpr UINT16 kRoundedBox = 0x1201;

// What the canvas's paint messages did while an object was tracked.
struct PaintRecord {
    std::vector<CRect> areas;  // the update rectangle of each paint
    int wrongPixels = 0;       // pixels that differed from a full paint, over all paints
};

class CanvasDragTest : public CanvasTestBase {
protected:
    void SetUp() override {
        CanvasTestBase::SetUp();
        s_test = this;
        HWND canvas = *Canvas();
        m_previous = (WNDPROC)::SetWindowLongPtrW(canvas, GWLP_WNDPROC, (LONG_PTR)&CanvasDragTest::Watch);
    }
    void TearDown() override {
        ::SetWindowLongPtrW(*Canvas(), GWLP_WNDPROC, (LONG_PTR)m_previous);
        s_test = nullptr;
        CanvasTestBase::TearDown();
    }

    // Paints the canvas as it would paint, then, while an object is tracked, records the
    // area asked for and compares the window with a full paint of the page.
    static LRESULT CALLBACK Watch(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
        CanvasDragTest* test = s_test;
        if (message != WM_PAINT || !test) return ::CallWindowProcW(test->m_previous, hwnd, message, wp, lp);
        RECT asked{};
        ::GetUpdateRect(hwnd, &asked, FALSE);
        const LRESULT result = ::CallWindowProcW(test->m_previous, hwnd, message, wp, lp);
        if (test->State()->tracking && !::IsRectEmpty(&asked)) {
            test->m_record.areas.push_back(CRect(asked));
            test->m_record.wrongPixels += test->DifferenceFromFullPaint();
        }
        return result;
    }

    int DifferenceFromFullPaint() {
        CRect page;
        Canvas()->GetPageRect(page);
        CClientDC window(Canvas());
        CMemDC full(&window, page.Width(), page.Height(), kInkOffscreenFill);
        Canvas()->DrawPage(&window, &full, 0, 0, page.Width(), page.Height(), TRUE);
        const std::vector<uint32_t> shown = ReadPixels(window, 0, 0, page.Width(), page.Height());
        const std::vector<uint32_t> painted = ReadPixels(full, 0, 0, page.Width(), page.Height());
        // Only where the canvas is visible: a window over it keeps its own pixels.
        std::vector<bool> visible(shown.size(), true);
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        if (::GetRandomRgn(window, region, SYSRGN) == 1) {
            const POINT origin = Screen(0, 0);
            ::OffsetRgn(region, -origin.x, -origin.y);
            for (int y = 0; y < page.Height(); ++y)
                for (int x = 0; x < page.Width(); ++x)
                    visible[(size_t)y * page.Width() + x] = ::PtInRegion(region, x, y);
        }
        ::DeleteObject(region);
        int wrong = 0;
        for (size_t i = 0; i < shown.size(); ++i) wrong += visible[i] && shown[i] != painted[i];
        return wrong;
    }

    // Places a box as a drag on the canvas from one corner to the other would (client pixels).
    CBoardElement* PlaceBox(POINT from, POINT to) {
        CBoardElementList* objects = Page()->GetObjectList();
        CCreateTracker tracker(m_board, CreatePresetShape(kRoundedBox, objects));
        tracker.Begin(from.x, from.y);
        tracker.Move(to.x, to.y);
        EXPECT_TRUE(tracker.AddPoint(to.x, to.y));
        tracker.Finish();
        auto* box = dynamic_cast<CShapeElement*>(tracker.DetachElement());
        if (box) objects->Add(box);
        // Filled, so that a press inside takes its body.
        if (box) {
            box->fillStyle = kFillSolid;
            box->fillColour = 0x00FFFF;
        }
        return box;
    }
    // The object's rectangle on the canvas, client pixels.
    CRect Pixels(const CRect& twips) { return CRect(Pixel(twips.TopLeft()), Pixel(twips.BottomRight())); }
    // A page point on the canvas, client pixels, as the canvas maps its pointer.
    CPoint Pixel(CPoint twips) {
        CPoint p;
        m_board->TwipsToPixelsPair(p, twips.x, twips.y);
        return p;
    }

    static inline CanvasDragTest* s_test = nullptr;
    WNDPROC m_previous = nullptr;
    PaintRecord m_record;
};

}  // namespace

TEST_F(CanvasDragTest, EachDragStepPaintsOnlyWhatMovedAndLeavesWhatAFullPaintShows) {
    CBoardElementList* objects = Page()->GetObjectList();
    const struct {
        const char* name;
        int boxes;           // filled, side by side, the first at (100, 100)-(180, 160)
        bool selectAll;      // the drag carries the whole selection
        POINT from, to;      // the drag, client pixels
        uint32_t pressCode;  // what the press took
    } cases[] = {
        {"a box moved by its body", 1, false, {140, 130}, {320, 260}, hit::kShapeBody},
        {"two selected boxes moved together", 2, true, {140, 130}, {200, 300}, hit::kBlockMove},
    };
    CRect client;
    Canvas()->GetClientRect(&client);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        objects->DeleteAll();
        for (int i = 0; i < c.boxes; ++i) PlaceBox({100 + 200 * i, 100}, {180 + 200 * i, 160});
        ASSERT_EQ(objects->GetCount(), c.boxes);
        objects->ClearSelection();
        for (int i = 0; i < c.boxes; ++i) objects->GetElement(i)->selected = c.selectAll || i == 0;
        Canvas()->Redraw();
        Pump();
        std::vector<CRect> before;
        for (int i = 0; i < c.boxes; ++i) before.push_back(Pixels(objects->GetElement(i)->GetRect()));

        m_record = PaintRecord();
        std::vector<Step> steps = Drag(Screen(Line(c.from, c.to, 6)));
        // A pause before the release lets the last step's paint happen while tracking.
        steps.insert(steps.end() - 1, {Step::Pause});
        Play(steps);
        EXPECT_EQ((uint32_t)State()->hitCode, c.pressCode);

        // The press paints the page once, with its new selection; then come the steps (moves
        // that come quickly make one paint).
        ASSERT_GE(m_record.areas.size(), 2u) << "the drag steps painted";
        CRect covered;
        for (size_t step = 1; step < m_record.areas.size(); ++step) {
            const CRect& area = m_record.areas[step];
            EXPECT_LT(area.Width() * area.Height(), client.Width() * client.Height() / 3)
                << "a step painted " << area.left << "," << area.top << "-" << area.right << "," << area.bottom;
            covered.UnionRect(covered, area);
        }
        EXPECT_EQ(m_record.wrongPixels, 0) << "the window shows what a full paint shows";
        for (int i = 0; i < c.boxes; ++i) {
            const CRect after = Pixels(objects->GetElement(i)->GetRect());
            CRect moved;
            moved.UnionRect(before[i], after);
            EXPECT_NE(before[i], after) << "box " << i << " moved";
            CRect inside;
            inside.IntersectRect(covered, moved);
            EXPECT_EQ(inside, moved) << "the steps painted box " << i << " where it was and where it went";
        }
    }
    TakeShot(L"canvas_dragged_boxes");
}

// While a box is drawn, or a rubber band pulled over one, each step paints only the outline
// being dragged out (where it was and where it is now) and the window shows what a full
// paint shows, the outline with it.
TEST_F(CanvasDragTest, EachCreationStepPaintsOnlyTheOutlineAndLeavesWhatAFullPaintShows) {
    CBoardElementList* objects = Page()->GetObjectList();
    CRect client;
    Canvas()->GetClientRect(&client);
    for (bool band : {false, true}) {
        SCOPED_TRACE(band ? "a rubber band over a box" : "a new box");
        objects->DeleteAll();
        if (band) {
            PlaceBox({300, 300}, {360, 350});
            objects->ClearSelection();
        } else {
            State()->SetPendingObject(new CCreateTracker(m_board, CreatePresetShape(kRoundedBox, objects)));
        }
        Canvas()->Redraw();
        Pump();

        m_record = PaintRecord();
        std::vector<Step> steps = Drag(Screen(Line({100, 100}, {400, 380}, 6)));
        steps.insert(steps.end() - 1, {Step::Pause});
        Play(steps);

        ASSERT_EQ(objects->GetCount(), 1);
        if (band) {
            EXPECT_EQ(objects->GetSelectedCount(), 1) << "the band selected the box";
        }
        ASSERT_GE(m_record.areas.size(), 1u) << "the steps painted";
        CRect covered;
        for (const CRect& area : m_record.areas) {
            EXPECT_LT(area.Width() * area.Height(), client.Width() * client.Height() / 2)
                << "a step painted " << area.left << "," << area.top << "-" << area.right << "," << area.bottom;
            covered.UnionRect(covered, area);
        }
        EXPECT_EQ(m_record.wrongPixels, 0) << "the window shows what a full paint shows";
        EXPECT_TRUE(covered.PtInRect(CPoint(390, 370))) << "the steps painted the outline's far corner";
    }
}
