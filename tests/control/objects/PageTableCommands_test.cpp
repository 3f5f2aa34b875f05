// The Table menu on a real presentation page with real table objects: rows and columns in
// and out, merging, splitting and cell borders. Each change is one undo step that gives the
// page back byte for byte, the object follows the table's size, and the commands are
// enabled only for one selected table with the right cell selection and room in the grid.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/base/DocColor.h"
#include "control/base/RecordMode.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/BoardObjects.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TableElement.h"
#include "control/text/TextFrame.h"
#include "control/text/TextLinks.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/control/objects/PageWiring.h"
#include "tests/support/TestFrame.h"

namespace {

// Fixture that scripts the page's split-cell and border dialogs. Each test builds its table
// through AddTable, runs a page command, and then checks the page content bytes, the undo steps,
// the modified flag and the table's grid.
class PageTableCommandsTest : public ShowPageTest {
protected:
    // The two hooks are assigned before the base SetUp runs. Each hook counts its calls and reads
    // the fixture's answer fields only when it is called, so a test can change an answer between
    // two commands.
    void SetUp() override {
        // A false answer stands for a cancelled dialog and leaves rows and columns untouched.
        // Otherwise the hook hands back splitRows x splitColumns, which is 1 x 2 by default, so
        // splitting one cell of a 3 x 3 grid leaves it 3 x 4.
        m_dialogs.splitCell = [this](const std::vector<uint16_t>&, const std::vector<uint16_t>&, int& rows,
                                     int& columns) {
            ++splitDialogs;
            if (!splitAnswer) return false;
            rows = splitRows;
            columns = splitColumns;
            return true;
        };
        // A confirmed border edit flips the top and left styles between 3 and 4, and any other
        // style becomes 3. Either way the borders always differ afterwards, so the page bytes must
        // change.
        m_dialogs.editBorders = [this](CCellBorders& borders) {
            ++borderDialogs;
            if (!borderAnswer) return false;
            borders.top.style = borders.top.style == 3 ? 4 : 3;
            borders.left.style = borders.left.style == 3 ? 4 : 3;
            return true;
        };
        ShowPageTest::SetUp();
    }

    // A selected table object of rows x columns at (1500, 1500), the caret in cell (0, 0).
    CTableObject* AddTable(int rows, int columns) {
        // The EXPECTs only record a failure: if the factory gave no table, AddTable still goes on
        // with a null object.
        auto* object = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
        EXPECT_NE(object, nullptr);
        EXPECT_TRUE(object->CreateTable(rows, columns));
        object->x = 1500;
        object->y = 1500;
        list->Add(object);
        // Clearing the selection first leaves the new table as the only selected object, which
        // every enable check below depends on.
        list->ClearSelection();
        object->selected = 1;
        SelectCells(CCellCoord(0, 0), CCellCoord(0, 0));
        return object;
    }
    // The edit state keeps a current cell and an anchor cell. When they differ, the two corners
    // span a block of cells.
    void SelectCells(CCellCoord current, CCellCoord anchor) {
        page->GetEditState()->currentCell = current;
        page->GetEditState()->anchorCell = anchor;
    }
    // Undo rebuilds the page's objects, so after an undo this scans the list again and returns the
    // first table found, or null, instead of trusting a pointer kept from AddTable.
    CTableObject* OnlyTable() {
        for (int i = 0; i < list->GetCount(); ++i)
            if (auto* t = dynamic_cast<CTableObject*>(list->GetElement(i))) return t;
        return nullptr;
    }

    // State shared with the dialog hooks: call counts and answers. By default both dialogs are
    // confirmed.
    int splitDialogs = 0;
    bool splitAnswer = true;
    int splitRows = 1;
    int splitColumns = 2;
    int borderDialogs = 0;
    bool borderAnswer = true;
};

// One undo case: the cell selection to set, the command to run, and the grid it must leave.
struct GridChange {
    const char* name;
    CCellCoord current, anchor;
    std::function<void(CQivPage*)> command;
    int rows, columns;  // the grid after the command
};

TEST_F(PageTableCommandsTest, EveryChangeIsOneUndoStepThatGivesThePageBack) {
    // Every case starts from a 3 x 3 grid. Inserts add one row or column and deletes remove one.
    // Merging the block (0,0)-(1,1) keeps the grid at 3 x 3, and splitting cell (2,2) by the
    // default 1 x 2 answer widens it to 4 columns.
    const GridChange cases[] = {
        {"insert row", {1, 1}, {1, 1}, [](CQivPage* p) { p->InsertTableRow(); }, 4, 3},
        {"insert column", {1, 1}, {1, 1}, [](CQivPage* p) { p->InsertTableColumn(); }, 3, 4},
        {"delete row", {1, 1}, {1, 1}, [](CQivPage* p) { p->DeleteTableRow(); }, 2, 3},
        {"delete column", {1, 1}, {1, 1}, [](CQivPage* p) { p->DeleteTableColumn(); }, 3, 2},
        {"merge", {0, 0}, {1, 1}, [](CQivPage* p) { p->MergeCells(); }, 3, 3},
        {"split", {2, 2}, {2, 2}, [](CQivPage* p) { p->SplitCell(); }, 3, 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAll();
        CTableObject* object = AddTable(3, 3);
        SelectCells(c.current, c.anchor);
        // StartClean comes before the byte snapshot, so the step count and the modified flag see
        // only the command.
        StartClean();
        const Bytes before = PageContentBytes();
        c.command(page);
        CTableElement* table = object->GetTable();
        EXPECT_EQ(table->rowCount, c.rows);
        EXPECT_EQ(table->columnCount, c.columns);
        EXPECT_EQ(object->cx, table->width) << "the object follows the table";
        EXPECT_EQ(object->cy, table->height);
        EXPECT_EQ(UndoSteps(), 1);
        EXPECT_TRUE(doc.IsModified());
        EXPECT_GT(frame.redraws, 0);
        EXPECT_NE(PageContentBytes(), before);
        // One undo must restore the page byte for byte, not just the grid size.
        page->Undo();
        EXPECT_EQ(PageContentBytes(), before) << "undo gives the page back";
        // The table is looked up again because the undo rebuilt the object that `object` pointed
        // to.
        ASSERT_NE(OnlyTable(), nullptr);
        EXPECT_EQ(OnlyTable()->GetTable()->rowCount, 3);
        EXPECT_EQ(OnlyTable()->GetTable()->columnCount, 3);
    }
}

struct EnableCase {
    const char* name;
    int rows, columns;
    CCellCoord current, anchor;
    bool insertRow, insertColumn, deleteRow, deleteColumn, merge;
};

TEST_F(PageTableCommandsTest, CommandsAreEnabledByTheGridAndTheCellSelection) {
    // The grid limits: a row can be inserted up to 58 rows and a column up to 38 columns. A delete
    // is allowed only where the grid left behind still has more than one cell: 2 x 1 would become
    // 1 x 1, but 2 x 2 becomes 1 x 2. A block selection disables inserts and deletes, and a block
    // covering the whole grid cannot be merged either.
    const EnableCase cases[] = {
        {"58 rows take one more", 58, 1, {0, 0}, {0, 0}, true, true, true, false, false},
        {"59 rows are full", 59, 1, {0, 0}, {0, 0}, false, true, true, false, false},
        {"38 columns take one more", 1, 38, {0, 0}, {0, 0}, true, true, false, true, false},
        {"39 columns are full", 1, 39, {0, 0}, {0, 0}, true, false, false, true, false},
        {"2 x 1 keeps its rows", 2, 1, {0, 0}, {0, 0}, true, true, false, false, false},
        {"2 x 2 loses a row or a column", 2, 2, {0, 0}, {0, 0}, true, true, true, true, false},
        {"1 x 2 keeps its columns", 1, 2, {0, 0}, {0, 0}, true, true, false, false, false},
        {"a block of cells merges only", 3, 3, {0, 0}, {1, 1}, false, false, false, false, true},
        {"every cell is no block to merge", 2, 2, {0, 0}, {1, 1}, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        list->DeleteAll();
        AddTable(c.rows, c.columns);
        SelectCells(c.current, c.anchor);
        // Each case has exactly one table selected, so only the grid and the cell selection decide
        // the answers.
        EXPECT_TRUE(page->IsTableSelected());
        EXPECT_EQ(page->CanInsertTableRow(), c.insertRow);
        EXPECT_EQ(page->CanInsertTableColumn(), c.insertColumn);
        EXPECT_EQ(page->CanDeleteTableRow(), c.deleteRow);
        EXPECT_EQ(page->CanDeleteTableColumn(), c.deleteColumn);
        EXPECT_EQ(page->CanMergeCells(), c.merge);
    }
}

TEST_F(PageTableCommandsTest, DisabledCommandsChangeNothing) {
    // In a 2 x 1 grid with one cell selected, deleting a row, deleting a column and merging are
    // all disabled.
    CTableObject* object = AddTable(2, 1);
    StartClean();
    const Bytes before = PageContentBytes();
    // The disabled commands are called anyway and must leave no bytes, no step and no modified
    // flag behind.
    page->DeleteTableRow();
    page->DeleteTableColumn();
    page->MergeCells();
    EXPECT_EQ(PageContentBytes(), before);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(object->GetTable()->rowCount, 2);

    // A 2 x 2 table loses a row and becomes 1 x 2, which keeps its last row.
    list->DeleteAll();
    // After a row is deleted the grid is 1 x 2, and any further delete would leave a single cell.
    object = AddTable(2, 2);
    page->DeleteTableRow();
    EXPECT_EQ(object->GetTable()->rowCount, 1);
    EXPECT_EQ(object->GetTable()->columnCount, 2);
    EXPECT_FALSE(page->CanDeleteTableRow());
    EXPECT_FALSE(page->CanDeleteTableColumn());
}

TEST_F(PageTableCommandsTest, TwoSelectedObjectsOrNoTableDisableEveryTableCommand) {
    CTableObject* table = AddTable(3, 3);
    // The text box sits to the right of the table at x = 6000, so the two objects do not overlap.
    auto* box = CreateBoardElement(kKindTextBox, list);
    ASSERT_NE(box, nullptr);
    box->SetRect(6000, 1500, 7000, 2000);
    list->Add(box);
    struct Selection {
        const char* name;
        bool table, box;
    } selections[] = {{"table and text box", true, true}, {"text box alone", false, true}, {"nothing", false, false}};
    for (const auto& s : selections) {
        SCOPED_TRACE(s.name);
        list->ClearSelection();
        table->selected = s.table;
        box->selected = s.box;
        // A block selection that would enable merging and splitting if one table were selected
        // alone.
        SelectCells(CCellCoord(0, 0), CCellCoord(1, 1));
        EXPECT_EQ(page->GetSelectedTable(), nullptr);
        EXPECT_FALSE(page->IsTableSelected());
        EXPECT_FALSE(page->CanMergeCells());
        EXPECT_FALSE(page->CanSplitCell());
        // A single-cell selection that would enable inserts and deletes under the same condition.
        SelectCells(CCellCoord(1, 1), CCellCoord(1, 1));
        EXPECT_FALSE(page->CanInsertTableRow());
        EXPECT_FALSE(page->CanInsertTableColumn());
        EXPECT_FALSE(page->CanDeleteTableRow());
        EXPECT_FALSE(page->CanDeleteTableColumn());
        StartClean();
        // Both commands still run here. Neither may record a step, and the border dialog must
        // never open.
        page->InsertTableRow();
        page->EditTableBorders();
        EXPECT_EQ(UndoSteps(), 0);
        EXPECT_EQ(borderDialogs, 0);
        EXPECT_EQ(table->GetTable()->rowCount, 3);
    }
}

TEST_F(PageTableCommandsTest, AWiderTableLaysItsCaptionOutAtTheNewWidth) {
    CTableObject* object = AddTable(2, 2);
    // The caption frame starts at the object's width and must follow it through the insert and the
    // delete.
    object->SetCaption(L"Table 1: the planets and their moons", 0);
    ASSERT_NE(object->GetCaptionFrame(), nullptr);
    const int oldWidth = object->cx;
    ASSERT_EQ(object->GetCaptionFrame()->width, oldWidth);
    page->InsertTableColumn();
    EXPECT_GT(object->cx, oldWidth);
    ASSERT_NE(object->GetCaptionFrame(), nullptr);
    EXPECT_EQ(object->GetCaptionFrame()->width, object->cx);
    EXPECT_EQ(object->GetCaption(), CString(L"Table 1: the planets and their moons"));

    // Deleting the inserted column brings the object and its caption back to exactly the old
    // width.
    page->DeleteTableColumn();
    EXPECT_EQ(object->cx, oldWidth);
    EXPECT_EQ(object->GetCaptionFrame()->width, oldWidth);
}

TEST_F(PageTableCommandsTest, ACancelledSplitLeavesNoUndoStep) {
    CTableObject* object = AddTable(2, 2);
    // With the caret at (0,0) in a 2 x 2 grid, a split is possible, so the cancelled dialog below
    // is the only thing that stops it.
    ASSERT_TRUE(page->CanSplitCell());
    StartClean();
    const Bytes before = PageContentBytes();
    splitAnswer = false;
    page->SplitCell();
    EXPECT_EQ(splitDialogs, 1);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(PageContentBytes(), before);

    splitAnswer = true;
    // Splitting cell (0,0) into 2 rows by 1 column adds one row to the grid, so 2 rows become 3.
    splitRows = 2;
    splitColumns = 1;
    page->SplitCell();
    EXPECT_EQ(object->GetTable()->rowCount, 3);
    EXPECT_EQ(UndoSteps(), 1);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(object->cy, object->GetTable()->height);
}

TEST_F(PageTableCommandsTest, ConfirmedBordersAreOneUndoStepAndASavableChange) {
    AddTable(2, 2);
    StartClean();
    const Bytes before = PageContentBytes();

    // The dialog opens but is declined, so the page must stay exactly as it was.
    borderAnswer = false;
    page->EditTableBorders();
    EXPECT_EQ(borderDialogs, 1);
    EXPECT_EQ(UndoSteps(), 0);
    EXPECT_FALSE(doc.IsModified());
    EXPECT_EQ(PageContentBytes(), before);

    borderAnswer = true;
    page->EditTableBorders();
    EXPECT_EQ(UndoSteps(), 1) << "the table records the step itself";
    EXPECT_TRUE(doc.IsModified()) << "a save must not miss the new lines";
    EXPECT_GT(frame.redraws, 0);
    EXPECT_NE(PageContentBytes(), before);
    // The confirmed border change undoes byte for byte, like the grid commands.
    page->Undo();
    EXPECT_EQ(PageContentBytes(), before);
}

}  // namespace
