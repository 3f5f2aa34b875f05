// Creating objects on the whiteboard canvas with no pen tool active: placing a pending
// element point by point, and cancelling it.
#include "tests/control/shell/CanvasFixture.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/CreateTracker.h"
#include "control/drawing/ShapeElement.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"

using namespace canvastest;

namespace {

// A line of any number of points: placed click by click, ended by a click on its last point.
class CTestPolyline : public CShapeElement {
public:
    // Passes trackershape::kPolyline to CShapeElement, so the tracker treats this element as a
    // polyline.
    CTestPolyline(CDocContext* document, CDocElement* parent)
        : CShapeElement(document, parent, trackershape::kPolyline) {}
    // Returning 0 leaves the point count open: placement goes on until a click lands on the last
    // point again.
    int GetPointsNeeded() override { return 0; }
};

class CanvasCreationTest : public CanvasTestBase {};

}  // namespace

// Two points are clicked, at (100, 100) and (200, 120), before a right click at (250, 200) ends
// the creation.
TEST_F(CanvasCreationTest, ARightClickCancelsAPolylineBeingCreated) {
    CBoardElement* polyline = new CTestPolyline(m_board, Page()->GetObjectList());
    ASSERT_NE(polyline, nullptr);
    State()->SetPendingObject(new CCreateTracker(m_board, polyline));
    // Counted before the clicks, so the check below shows that the cancelled element was never
    // added.
    const int before = Page()->GetObjectList()->GetCount();
    Play({{Step::Move, Screen(100, 100)},
          {Step::Down},
          {Step::Up},
          {Step::Move, Screen(200, 120)},
          {Step::Down},
          {Step::Up},
          {Step::Move, Screen(250, 200)},
          {Step::RightDown},
          {Step::RightUp}});
    EXPECT_EQ(State()->GetPendingObject(), nullptr) << "the creation is dropped";
    EXPECT_EQ(Page()->GetObjectList()->GetCount(), before) << "nothing was added";
    // A cancelled creation must leave no mouse capture and no tracking state behind, or the next
    // click would still go to the dropped tracker.
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(State()->tracking, 0);
    // Cancelling takes no undo snapshot, unlike the completed placement in the next test.
    EXPECT_FALSE(Page()->CanUndo());
}

TEST_F(CanvasCreationTest, APolylineIsPlacedClickByClickAndEndsOnItsLastPoint) {
    State()->SetPendingObject(new CCreateTracker(m_board, new CTestPolyline(m_board, Page()->GetObjectList())));
    const int before = Page()->GetObjectList()->GetCount();
    // The third point at (250, 200) is clicked twice: the second Down/Up on the same spot is the
    // click on the last point that ends the polyline.
    Play({{Step::Move, Screen(100, 100)},
          {Step::Down},
          {Step::Up},
          {Step::Move, Screen(200, 120)},
          {Step::Down},
          {Step::Up},
          {Step::Move, Screen(250, 200)},
          {Step::Down},
          {Step::Up},
          {Step::Down},
          {Step::Up}});
    EXPECT_EQ(State()->GetPendingObject(), nullptr) << "the element is complete";
    // Exactly one element added: the finished polyline, not one per click.
    ASSERT_EQ(Page()->GetObjectList()->GetCount(), before + 1);
    EXPECT_TRUE(Page()->CanUndo()) << "placing an element takes an undo snapshot";
    EXPECT_TRUE(m_board->IsModified());
    EXPECT_EQ(::GetCapture(), nullptr);
}

namespace {

// A two-point shape: placed by one drag from corner to corner.
class CTestBox : public CShapeElement {
public:
    // Does not override GetPointsNeeded, unlike CTestPolyline, so the base class decides how many
    // points this shape needs.
    CTestBox(CDocContext* document, CDocElement* parent) : CShapeElement(document, parent, 0x1201) {}
};

}  // namespace

TEST_F(CanvasCreationTest, ADraggedShapeIsPlacedSelectedAndTheRubberBandSelectsIt) {
    CBoardElementList* objects = Page()->GetObjectList();
    State()->SetPendingObject(new CCreateTracker(m_board, new CTestBox(m_board, objects)));
    // One press, moves and release from (100, 100) to (200, 180) place the whole box.
    Play(Drag(Screen(Line({100, 100}, {200, 180}, 5))));
    ASSERT_EQ(objects->GetCount(), 1) << "the drag placed the shape";
    EXPECT_EQ(State()->GetPendingObject(), nullptr);
    EXPECT_EQ(objects->GetSelectedCount(), 1) << "the new shape is selected";
    EXPECT_TRUE(Page()->CanUndo()) << "placing it took an undo snapshot";
    const CRect placed = objects->GetSelectedAt(0)->GetRect();
    EXPECT_GT(placed.Width(), 0);
    EXPECT_GT(placed.Height(), 0);
    TakeShot(L"canvas_placed_shape");

    // Empty space on a whiteboard starts the rubber band, which selects what it encloses
    // and takes no snapshot.
    objects->ClearSelection();
    // Cleared so that the CanUndo check below reflects only the rubber band.
    Page()->ClearUndo();
    // The band from (50, 50) to (300, 300) encloses the box placed at (100, 100)-(200, 180).
    Play(Drag(Screen(Line({50, 50}, {300, 300}, 5))));
    EXPECT_EQ(objects->GetSelectedCount(), 1);
    EXPECT_FALSE(Page()->CanUndo());
    EXPECT_EQ(objects->GetCount(), 1) << "the band itself is never kept";
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(CanvasCreationTest, ANewTableTakesTheKeysInItsFirstCell) {
    CBoardElementList* objects = Page()->GetObjectList();
    // Sets a pending table creation, which the same kind of drag as a shape then places.
    Page()->BeginInsertTable();
    ASSERT_NE(State()->GetPendingObject(), nullptr);
    Play(Drag(Screen(Line({100, 100}, {300, 220}, 5))));
    ASSERT_EQ(objects->GetCount(), 1) << "the drag placed the table";
    CTableElement* table = objects->GetElement(0)->GetTable();
    ASSERT_NE(table, nullptr);
    CTableCell* first = table->GetCell(0, 0);
    EXPECT_EQ(State()->GetActiveObject(), first) << "the first cell is ready for typing";
    // Current and anchor cell both at (0, 0) make a selection of that single first cell.
    EXPECT_EQ(State()->currentCell, CCellCoord(0, 0));
    EXPECT_EQ(State()->anchorCell, CCellCoord(0, 0));
}
