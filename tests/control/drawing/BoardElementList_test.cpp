/*
 * Drives a list of board elements through layered drawing and hit testing, clicks with and without
 * shift, the side effects of particular hit codes, block moves clamped to the page, double clicks,
 * and storing and loading of the element count. Each test builds a fresh world whose boxes answer
 * a chosen hit code on their body and log their drawing. Click returns the pressed element, or the
 * list itself when the press starts a block move of several selected elements, and writes the hit
 * code through its reference argument. The load tests feed hand-built byte records and check what
 * stays in the list when a load fails.
 */
#include <gtest/gtest.h>

#include "control/drawing/BoardElementList.h"
#include "control/drawing/ComponentElement.h"
#include "platform/Archive.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/drawing/BoardTestWorld.h"

namespace {

// The code a box answers on its body unless a test gives another.
const UINT32 kVideoBody = hit::kVideoGroup | hit::kMediaBody;

// The box is added to the list at once and returned, so tests can set its fields and compare it
// with what the list answers.
TestBox* AddBox(BoardWorld& world, CRect r, BYTE layer, std::vector<std::string>* log = nullptr, const char* name = "",
                UINT32 body = kVideoBody) {
    auto* box = new TestBox(world.document(), &world.list, r, layer, body, log, name);
    world.list.Add(box);
    return box;
}

}  // namespace

// Layer order decides drawing and hit testing; within a layer the list order does.
TEST(BoardElementList, LayersThenListOrderDrawAndHit) {
    struct Case {
        BYTE firstLayer, secondLayer;
        const char* drawnLast;
        const char* hit;
    } cases[] = {
        {3, 9, "second", "second"},
        {9, 3, "first", "first"},
        {5, 5, "second", "second"},
    };
    for (const Case& c : cases) {
        BoardWorld world;
        std::vector<std::string> log;
        TestBox* first = AddBox(world, CRect(0, 0, 1000, 1000), c.firstLayer, &log, "first");
        TestBox* second = AddBox(world, CRect(500, 500, 1500, 1500), c.secondLayer, &log, "second");
        // Layer 15 covers the whole probe area, yet it is neither drawn (the log holds two
        // entries) nor hit.
        AddBox(world, CRect(0, 0, 2000, 2000), 15, &log, "outside the layers");
        world.list.Draw(nullptr, 1.0, 0, 0, 0, nullptr);
        ASSERT_EQ(log.size(), 2u);
        EXPECT_EQ(log.back(), c.drawnLast);
        UINT32 code = 0;
        CDocElement* found = world.list.HitTest(700, 700, code);
        // With equal layers the later-added box wins both the drawing order and the hit, as with a
        // higher layer.
        EXPECT_EQ(found, std::string(c.hit) == "first" ? (CDocElement*)first : (CDocElement*)second);
        EXPECT_EQ(code, kVideoBody);
        code = 0;
        EXPECT_EQ(world.list.HitTest(1800, 1800, code), nullptr) << "layer 15 is never hit";
        EXPECT_EQ(code, 0u);
    }
}

TEST(BoardElementList, ClickSelectionWithShiftAndBlockMoves) {
    BoardWorld world;
    TestBox* a = AddBox(world, CRect(0, 0, 1000, 1000), 7);
    TestBox* b = AddBox(world, CRect(2000, 0, 3000, 1000), 7);
    TestBox* c = AddBox(world, CRect(4000, 0, 5000, 1000), 7);
    c->corner = hit::kVideoGroup | hit::kMediaBottomRight;

    UINT32 code = 0;
    EXPECT_EQ(world.list.Click(500, 500, code), a);
    EXPECT_EQ(code, kVideoBody);
    EXPECT_EQ(world.list.GetSelectedCount(), 1);
    {
        ShiftDown shift;
        // Shift adds b, and with two selected the list answers itself and the block-move code.
        EXPECT_EQ(world.list.Click(2500, 500, code), &world.list) << "two selected: a block move";
        EXPECT_EQ(code, hit::kBlockMove);
        EXPECT_EQ(world.list.Click(4500, 500, code), &world.list);
        EXPECT_EQ(world.list.GetSelectedCount(), 3);
        // A shift press on an element already selected deselects it and answers the element with
        // kShiftDeselected; the next shift press on b selects it again.
        EXPECT_EQ(world.list.Click(2500, 500, code), b);
        EXPECT_EQ(code, hit::kShiftDeselected);
        EXPECT_FALSE(b->selected);
        EXPECT_EQ(world.list.Click(2500, 500, code), &world.list);
    }
    // A press on the body of a member keeps all three; a handle selects that one alone.
    EXPECT_EQ(world.list.Click(2500, 500, code), &world.list);
    EXPECT_EQ(code, hit::kBlockMove);
    EXPECT_EQ(world.list.GetSelectedCount(), 3);
    // b was selected again after c, yet c is still third, so the selected elements are counted in
    // list order, not in the order they were clicked.
    EXPECT_EQ(world.list.GetSelectedAt(2), c);
    EXPECT_EQ(world.list.GetSelectedAt(3), nullptr);
    // c answers its corner code at its bottom-right point; a handle press drops the block and
    // leaves c selected alone.
    EXPECT_EQ(world.list.Click(5000, 1000, code), c);
    EXPECT_EQ(code, c->corner);
    EXPECT_EQ(world.list.GetSelectedCount(), 1);
    EXPECT_EQ(world.list.GetSelectedAt(0), c);

    code = 0;
    // A press on empty board answers null and leaves the code untouched at 0.
    EXPECT_EQ(world.list.Click(9000, 9000, code), nullptr);
    EXPECT_EQ(code, 0u);
}

TEST(BoardElementList, ClickCodesWithSideEffects) {
    BoardWorld world;
    TestBox* shape = AddBox(world, CRect(0, 0, 1000, 800), 7, nullptr, "", hit::kShapeSize);
    TestBox* vertex = AddBox(world, CRect(2000, 0, 3000, 1000), 7, nullptr, "", hit::kShapeVertexBase + 3);
    TestBox* text = AddBox(world, CRect(4000, 0, 5000, 1000), 7, nullptr, "", hit::kTextBoxMove);
    TestBox* other = AddBox(world, CRect(6000, 0, 7000, 1000), 7, nullptr, "", hit::kTextBoxMove);
    TestBox* cornerButton = AddBox(world, CRect(8000, 0, 9000, 1000), 7, nullptr, "", hit::kPictureCorner);

    UINT32 code = 0;
    world.list.Click(500, 500, code);
    // kShapeSize stores the element's size at the press, 1000 by 800, in the track offset.
    EXPECT_EQ(world.state.trackOffset, CPoint(1000, 800)) << "the size at the press";
    world.list.Click(2500, 500, code);
    // A vertex code hands the press to the element once and selects it.
    EXPECT_EQ(vertex->vertexHit, 1);
    EXPECT_EQ(world.list.GetSelectedAt(0), vertex);

    // Shift on a text box brings it to the top of its layer (the end of the list).
    world.list.ClearSelection();
    {
        ShiftDown shift;
        world.list.Click(4500, 500, code);
    }
    EXPECT_EQ(world.list.GetElement(world.list.GetCount() - 1), text);
    // Before the shift press the order was shape, vertex, text, other, corner button; moving text
    // to the end puts other at index 2.
    EXPECT_EQ(world.list.IndexOf(other), 2);

    other->selected = 1;
    text->selected = 1;
    EXPECT_EQ(world.list.Click(8500, 500, code), cornerButton);
    // Two selected boxes before the press, one after.
    EXPECT_EQ(world.list.GetSelectedCount(), 1) << "a corner button selects its object alone";
    (void)shape;
}

// Text-box and table codes: what a press changes besides the selection.
TEST(BoardElementList, TextBoxAndTableCodesReachTheirElement) {
    // An element that counts the presses handed on to it; its hit test may answer a part
    // of itself (as a table answers a cell) in place of itself.
    struct PressBox : TestBox {
        using TestBox::TestBox;
        // The list still answers the pressed element, not the part its hit test gives, as each
        // case's check on Click shows.
        CDocElement* HitTest(int px, int py, UINT32& hitCode) override {
            CDocElement* found = TestBox::HitTest(px, py, hitCode);
            return found && part ? part : found;
        }
        CDocElement* OnMouseDown(int, int, UINT32&) override {
            ++presses;
            return this;
        }
        // As a text box answers its text and a table selects its cells.
        CDocElement* GetPressedText() override { return textOfTheBox; }
        void SelectWholeTable(CEditState*) override { ++*wholeTableCalls; }
        CDocElement* textOfTheBox = nullptr;
        int* wholeTableCalls = nullptr;
        int presses = 0;
        CDocElement* part = nullptr;
    };
    // The case table below holds the addresses of these bare elements and counter, so they stay
    // valid across every case and world.
    static CDocElement cell(nullptr, nullptr);
    static CDocElement textOfTheBox(nullptr, nullptr);
    static CDocElement earlierText(nullptr, nullptr);
    static int wholeTableCalls;
    struct Case {
        const char* name;
        UINT32 code;
        bool onlySelectedBefore;   // the pressed element alone was selected before
        int presses;               // presses handed on to the element
        bool selectedAlone;        // afterwards the element is the only one selected
        CDocElement* activeAfter;  // the page's active text afterwards
        int wholeTable;            // the table's cells were all selected
        bool answersPart = false;  // the element's hit test answers a part of itself
    } cases[] = {
        {"inside a text box's text", hit::kTextBoxText, false, 1, true, &textOfTheBox, 0},
        {"text box rotation", hit::kTextBoxRotate, false, 0, true, &textOfTheBox, 0},
        {"text box second corner", hit::kTextBoxSecondCorner, false, 0, true, &textOfTheBox, 0},
        {"text box corner point 2", hit::kTextBoxPointBase + 2, false, 0, true, &textOfTheBox, 0},
        {"a table cell", hit::kTablePartFirst + 1, false, 1, false, &earlierText, 0},
        {"the last table part", hit::kTablePartLast, false, 1, false, &earlierText, 0},
        {"a table cell answered as a part", hit::kTablePartFirst, false, 1, false, &earlierText, 0, true},
        {"a table corner answered as a part", hit::kTableCorner, false, 0, true, &earlierText, 1, true},
        {"table corner, others selected", hit::kTableCorner, false, 0, true, &earlierText, 1},
        {"table corner, table alone", hit::kTableCorner, true, 0, true, &earlierText, 0},
        {"a video body", hit::kVideoGroup | hit::kMediaBody, false, 0, true, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardWorld world;
        wholeTableCalls = 0;
        TestBox* other = AddBox(world, CRect(3000, 0, 4000, 1000), 7);
        auto* pressed = new PressBox(world.document(), &world.list, CRect(0, 0, 1000, 1000), 7, c.code);
        world.list.Add(pressed);
        if (c.answersPart) pressed->part = &cell;
        pressed->textOfTheBox = &textOfTheBox;
        pressed->wholeTableCalls = &wholeTableCalls;
        // Only one of the two boxes is selected beforehand, which separates a table corner pressed
        // while other elements are selected from one pressed when the table is already the only
        // selection.
        other->selected = c.onlySelectedBefore ? 0 : 1;
        pressed->selected = c.onlySelectedBefore ? 1 : 0;
        // The active text starts as earlierText, so each case shows whether the press replaces it
        // (text-box codes), keeps it (table codes) or clears it (a video body).
        world.state.SetActiveObject(&earlierText);

        UINT32 code = 0;
        EXPECT_EQ(world.list.Click(500, 500, code), pressed);
        EXPECT_EQ(code, c.code);
        EXPECT_EQ(pressed->presses, c.presses);
        // Table-part codes hand the press on without touching the selection; text-box and
        // table-corner codes select the element alone.
        if (c.selectedAlone) {
            EXPECT_EQ(world.list.GetSelectedCount(), 1);
            EXPECT_TRUE(pressed->selected);
        } else {
            EXPECT_TRUE(other->selected) << "the selection is not changed";
            EXPECT_FALSE(pressed->selected);
        }
        EXPECT_EQ(world.state.GetActiveObject(), c.activeAfter);
        EXPECT_EQ(wholeTableCalls, c.wholeTable);
    }
}

// The page is 12000 by 9000; the whole selection is moved by one step, cut short where either box
// would cross an edge, so b's right side stops at 12000 and a ends at 8000.
TEST(BoardElementList, BlockMoveStopsAtThePageEdges) {
    struct Case {
        bool show;
        CPoint mouse;
        CRect firstAfter;
    } cases[] = {
        {true, {20000, 0}, CRect(8000, 1000, 9000, 2000)},     // right edge 12000
        {true, {-9000, 0}, CRect(0, 1000, 1000, 2000)},        // left edge 0
        {true, {0, 20000}, CRect(1000, 6000, 2000, 7000)},     // bottom edge 9000 in a show document
        {false, {0, 20000}, CRect(1000, 21000, 2000, 22000)},  // a word page grows downward
        {false, {0, -9000}, CRect(1000, 0, 2000, 1000)},       // top edge in every document
    };
    for (const Case& c : cases) {
        BoardWorld world(CRect(0, 0, 12000, 9000), c.show);
        TestBox* a = AddBox(world, CRect(1000, 1000, 2000, 2000), 7);
        TestBox* b = AddBox(world, CRect(3000, 3000, 5000, 4000), 7);
        a->selected = b->selected = 1;
        world.state.dragPoint = CPoint(0, 0);
        EXPECT_EQ(world.list.MoveSelection(c.mouse.x, c.mouse.y, hit::kBlockMove), 1);
        EXPECT_EQ(a->GetRect(), c.firstAfter) << c.mouse.x << "," << c.mouse.y;
        CRect b2 = b->GetRect();
        EXPECT_EQ(b2.left - a->x, 2000) << "the selection moves as one";
        // The drag point follows the mouse even when the move was cut short, so the next step is
        // measured from where the mouse is.
        EXPECT_EQ(world.state.dragPoint, c.mouse) << "the last point follows the mouse";
    }

    // After a move cut short at the edge, the next step starts from the mouse.
    BoardWorld world;
    TestBox* a = AddBox(world, CRect(10000, 0, 11000, 1000), 7);
    TestBox* b = AddBox(world, CRect(0, 0, 500, 500), 7);
    a->selected = b->selected = 1;
    world.state.dragPoint = CPoint(0, 0);
    // Asked to move 5000 to the right, a moves only 1000, to x = 11000, where it stops against the
    // page's right edge.
    world.list.MoveSelection(5000, 0, hit::kBlockMove);
    EXPECT_EQ(a->x, 11000);
    // The step is 4000 - 5000 = -1000 from the last mouse point, so a comes back to 10000 and not
    // to 9000.
    world.list.MoveSelection(4000, 0, hit::kBlockMove);
    EXPECT_EQ(a->x, 10000);
    world.list.MoveSelection(3000, 0, kVideoBody);
    EXPECT_EQ(a->x, 10000) << "only the block-move code moves";
}

TEST(BoardElementList, DoubleClickActivatesTheTopmostElementUnderThePoint) {
    BoardWorld world;
    TestBox* low = AddBox(world, CRect(0, 0, 1000, 1000), 2);
    TestBox* high = AddBox(world, CRect(0, 0, 1000, 1000), 12);
    low->activateAnswer = 5;
    high->activateAnswer = 9;
    high->activateSets = 1;
    int handled = 0;
    // Both boxes cover the point; the one in layer 12 is activated, and its answer 9 and its
    // handled flag come back.
    EXPECT_EQ(world.list.DoubleClick(500, 500, handled), 9);
    EXPECT_EQ(handled, 1);
    handled = 0;
    // No element at the point: the answer is 0 and handled is left as it was.
    EXPECT_EQ(world.list.DoubleClick(5000, 5000, handled), 0);
    EXPECT_EQ(handled, 0);
}

TEST(BoardElementList, EmptyListIsOneZeroWord) {
    BoardWorld world;
    for (int mode : {1, 2, 3}) {
        // Stores of modes 1, 2 and 3 all write the same single 32-bit count of zero.
        EXPECT_EQ(StoredBytes([&](CArchive& ar) { world.list.Store(ar, mode); }), RecordBuilder().u32(0).bytes);
    }
    // A count of 0 or below adds nothing and reads nothing more.
    for (int32_t count : {0, -1, -100}) {
        Bytes bytes = RecordBuilder().i32(count).u8(0xAB).bytes;
        // Only the four count bytes are consumed; the trailing 0xAB byte stays unread.
        EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { world.list.Load(ar, 1); }), 4u);
        EXPECT_EQ(world.list.GetCount(), 0);
    }
}

// Entries no factory knows stop the load as damaged; what came before stays.
TEST(BoardElementList, UnknownKindOrShapeStopsTheLoadKeepingWhatCameBefore) {
    BoardWorld world;
    CComponentElement group(world.document(), nullptr);
    Bytes groupRecord = StoredBytes([&](CArchive& ar) { group.Store(ar, 1); });
    struct Case {
        const char* name;
        Bytes entry;
    } cases[] = {
        {"kind 77", RecordBuilder().i16(77).bytes},
        {"kind 49", RecordBuilder().i16(49).bytes},
        {"kind 22 without a class", RecordBuilder().i16(22).i16(0x1202).bytes},
        {"kind 22, a tool-only shape", RecordBuilder().i16(22).i16(0x3012).bytes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Bytes stream =
            RecordBuilder().u32(3).i16(50).append(groupRecord).append(c.entry).i16(50).append(groupRecord).bytes;
        CBoardElementList list(world.document());
        // The failure is a generic archive exception, and the element loaded before it is not
        // removed.
        EXPECT_EQ(LoadFailureCause(stream, [&](CArchive& ar) { list.Load(ar, 1); }),
                  CArchiveException::genericException);
        ASSERT_EQ(list.GetCount(), 1);
        EXPECT_EQ(list.GetElement(0)->id, group.id);
        // The loaded element is freed before the next case builds a new list.
        list.DeleteAll();
    }
}
