// The object and table commands through a real presentation frame's command map: each is
// disabled without the selection it needs, and with it changes the page as one undo step
// that marks the document modified and that one Undo takes back. The split-cell and border
// dialogs cancelled change nothing. The line style, line-end and text border galleries open
// from their commands and apply the cell clicked. The canvas menus list the items of the
// selected object kinds, greyed as the page's predicates say.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <vector>
#include <string>

#include "control/base/ControlCodes.h"
#include "control/base/EditState.h"
#include "control/document/ShowPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/ShapeElement.h"
#include "control/objects/MediaObjects.h"
#include "control/objects/TableObject.h"
#include "control/res/CommandIds.h"
#include "control/res/MenuIds.h"
#include "platform/Module.h"
#include "control/shell/CanvasMenus.h"
#include "control/shapes/GalleryPages.h"
#include "control/shapes/ShapeLines.h"
#include "control/shapes/optics/LightPath.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/TableElement.h"
#include "tests/control/shell/ControlWindowTest.h"

using namespace controltest;

namespace {

// Every test starts in a new presentation, with list bound to its page's object list. The helpers
// put objects into that list directly, so setting up a page records no undo step and runs no
// command.
class ObjectCommandsTest : public ControlWindowTest {
protected:
    // The base SetUp runs first because it makes the control and frame that Open needs. A fatal
    // failure here makes gtest skip the test body, so later tests never meet a null list.
    void SetUp() override {
        ControlWindowTest::SetUp();
        Open(ID_FILE_NEW_PRESENTATION);
        list = Page()->GetObjectList();
        ASSERT_NE(list, nullptr);
    }
    // Position and extent become a rectangle: Add(kKindGroup, 1000, 1000, 500, 500, true) spans
    // (1000,1000) to (1500,1500). A kind the factory refuses gives a non-fatal failure and
    // nullptr, because a helper that returns a value cannot use ASSERT.
    CBoardElement* Add(UINT16 kind, int x, int y, int cx, int cy, bool selected) {
        CBoardElement* object = CreateBoardElement(kind, list);
        EXPECT_NE(object, nullptr);
        if (!object) return nullptr;
        object->SetRect(x, y, x + cx, y + cy);
        object->selected = selected;
        list->Add(object);
        return object;
    }
    // A selected 3 x 3 table with the caret in its first cell.
    CTableObject* AddTable() {
        // The caret and the anchor both sit in cell (0,0), so no cell range is selected. Merge is
        // therefore greyed while row and column commands are offered. Tests that need a range move
        // only anchorCell.
        auto* table = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
        EXPECT_NE(table, nullptr);
        EXPECT_TRUE(table->CreateTable(3, 3));
        table->x = table->y = 1500;
        list->Add(table);
        table->selected = 1;
        Page()->GetEditState()->currentCell = CCellCoord(0, 0);
        Page()->GetEditState()->anchorCell = CCellCoord(0, 0);
        return table;
    }
    // What the commands change: every object's place, size and layer, and each table's grid.
    std::string PageState() {
        // A fingerprint of what the commands touch. Two groups give e.g. "1000,1000,500,500
        // L<layer>;3000,2000,1000,300 L<layer>;". Colours, labels, wrap and borders are absent, so
        // tests of those read the fields themselves.
        std::string s;
        for (int i = 0; i < list->GetCount(); ++i) {
            CBoardElement* o = list->GetElement(i);
            s += std::to_string(o->x) + "," + std::to_string(o->y) + "," + std::to_string(o->cx) + "," +
                 std::to_string(o->cy) + " L" + std::to_string(o->layer);
            // Only tables return a grid. " merged" appears when cells (0,0) and (0,1) are the same
            // cell object, which is exactly the range that mergeRange selects.
            if (CTableElement* t = o->GetTable())
                s += " T" + std::to_string(t->rowCount) + "x" + std::to_string(t->columnCount) +
                     (t->GetCell(0, 0) == t->GetCell(0, 1) ? " merged" : "");
            s += ";";
        }
        return s;
    }
    // The cast holds only for a presentation page. Each recorded step raises the index by one, so
    // tests compare differences rather than absolute values.
    int UndoIndex() { return static_cast<CShowPage*>(Page())->GetUndoRing().GetIndex(); }
    // The next gallery popup that opens is clicked in its cell; opened says it did.
    void ClickNextGalleryCell(int column, int row, bool& opened) {
        // The hook runs for every dialog that opens and ignores those that are not grid popups.
        // opened is captured by reference, so the caller's flag must outlive the command.
        opened = false;
        AfxSetDialogHook([column, row, &opened](CDialog& d) {
            auto* grid = dynamic_cast<CPopupGridBase*>(&d);
            if (!grid) return;
            opened = true;
            const CPoint at = grid->GetCellRect(column, row).CenterPoint();
            // The click is posted rather than sent, so the popup's own modal loop handles it after
            // the hook returns, as a real button release would.
            d.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
        });
    }

    CBoardElementList* list = nullptr;
};

TEST_F(ObjectCommandsTest, EachCommandIsOneUndoStepThatMarksTheDocumentModified) {
    // The two groups differ in every edge and centre (left 1000 and 3000, right 1500 and 4000,
    // horizontal centres 1250 and 3500, vertical 1250 and 2150). Each alignment therefore has to
    // move one of them, and PageState sees it.
    auto twoGroups = [this] {
        Add(kKindGroup, 1000, 1000, 500, 500, true);
        Add(kKindGroup, 3000, 2000, 1000, 300, true);
    };
    // A single selected object, for the layer commands; PageState records the layer, so a layer
    // change counts as a change.
    auto oneGroup = [this] { Add(kKindGroup, 1000, 1000, 500, 500, true); };
    auto mergeRange = [this] {
        AddTable();
        // With the caret at (0,0), anchor (0,1) covers the first two cells of the first row, so a
        // merge shows as " merged".
        Page()->GetEditState()->anchorCell = CCellCoord(0, 1);
    };
    const struct {
        UINT command;
        std::function<void()> setUp;
    } cases[] = {
        {ID_OBJECT_GROUP, twoGroups},
        {ID_OBJECT_BRING_FORWARD, oneGroup},
        {ID_OBJECT_SEND_BACKWARD, oneGroup},
        {ID_OBJECT_BRING_TO_TOP, oneGroup},
        {ID_OBJECT_SEND_TO_BOTTOM, oneGroup},
        {ID_ALIGN_LEFT, twoGroups},
        {ID_ALIGN_RIGHT, twoGroups},
        {ID_ALIGN_TOP, twoGroups},
        {ID_ALIGN_BOTTOM, twoGroups},
        {ID_ALIGN_HCENTER, twoGroups},
        {ID_ALIGN_VCENTER, twoGroups},
        {ID_TABLE_INSERT_ROW, [this] { AddTable(); }},
        {ID_TABLE_INSERT_COLUMN, [this] { AddTable(); }},
        {ID_TABLE_DELETE_ROW, [this] { AddTable(); }},
        {ID_TABLE_DELETE_COLUMN, [this] { AddTable(); }},
        {ID_TABLE_MERGE_CELLS, mergeRange},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        // Clearing the active object and the list gives each case an empty page, so the greyed
        // check really runs with nothing selected.
        Page()->GetEditState()->SetActiveObject(nullptr);
        list->DeleteAll();
        EXPECT_FALSE(Enabled(c.command)) << "nothing selected";
        c.setUp();
        // The flag is cleared after setUp because setUp adds objects without going through the
        // document; IsModified then reflects the command alone.
        m_frame->GetDocument()->SetModifiedFlag(FALSE);
        // before is taken after setUp, so the Undo check also proves that undo stops at the
        // command and keeps the set-up objects.
        const std::string before = PageState();
        const int undo = UndoIndex();
        ASSERT_TRUE(Enabled(c.command));
        Command(c.command);
        EXPECT_NE(PageState(), before) << "the page changed";
        EXPECT_EQ(UndoIndex(), undo + 1) << "one undo step";
        EXPECT_TRUE(m_frame->GetDocument()->IsModified());
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(PageState(), before) << "one undo takes it back";
    }
}

TEST_F(ObjectCommandsTest, UngroupGivesTheChildrenBackAsOneUndoStep) {
    // The groups are joined through the command itself so that a real group exists. The flag and
    // undo index are read after grouping, so only the ungroup is measured.
    Add(kKindGroup, 1000, 1000, 500, 500, true);
    Add(kKindGroup, 3000, 2000, 1000, 300, true);
    Command(ID_OBJECT_GROUP);
    ASSERT_EQ(list->GetCount(), 1);
    ASSERT_TRUE(Enabled(ID_OBJECT_UNGROUP));
    m_frame->GetDocument()->SetModifiedFlag(FALSE);
    const int undo = UndoIndex();
    Command(ID_OBJECT_UNGROUP);
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_EQ(UndoIndex(), undo + 1);
    EXPECT_TRUE(m_frame->GetDocument()->IsModified());
}

TEST_F(ObjectCommandsTest, EnabledStatesFollowTheSelection) {
    // One object: layer commands but no alignment; on the top layer nothing goes higher.
    CBoardElement* one = Add(kKindGroup, 1000, 1000, 500, 500, true);
    EXPECT_TRUE(Enabled(ID_OBJECT_BRING_FORWARD));
    EXPECT_TRUE(Enabled(ID_OBJECT_PROPERTIES));
    EXPECT_FALSE(Enabled(ID_ALIGN_LEFT));
    EXPECT_FALSE(Enabled(ID_OBJECT_GROUP));
    EXPECT_FALSE(Enabled(ID_OBJECT_PLAY)) << "a group has no player";
    // On the top layer only the upward layer commands grey; sending to the bottom stays enabled.
    one->layer = CBoardElement::kTopLayer;
    EXPECT_FALSE(Enabled(ID_OBJECT_BRING_FORWARD));
    EXPECT_FALSE(Enabled(ID_OBJECT_BRING_TO_TOP));
    EXPECT_TRUE(Enabled(ID_OBJECT_SEND_TO_BOTTOM));
    // A text box and a group: no same size (fewer than two text boxes).
    Add(kKindTextBox, 1000, 3000, 1200, 400, true);
    EXPECT_FALSE(Enabled(ID_SAME_WIDTH));
    EXPECT_TRUE(Enabled(ID_ALIGN_LEFT));
    EXPECT_FALSE(Enabled(ID_OBJECT_BRING_FORWARD)) << "two objects have no single layer";
    // A table with a cell range: merge offered, rows and columns not.
    list->DeleteAll();
    AddTable();
    // Caret (0,0) with anchor (1,1) selects a 2 x 2 range.
    Page()->GetEditState()->anchorCell = CCellCoord(1, 1);
    EXPECT_TRUE(Enabled(ID_TABLE_MERGE_CELLS));
    EXPECT_FALSE(Enabled(ID_TABLE_INSERT_ROW));
    EXPECT_FALSE(Enabled(ID_TABLE_DELETE_COLUMN));
    EXPECT_TRUE(Enabled(ID_TABLE_BORDER));
}

TEST_F(ObjectCommandsTest, PlayOpensAVideosPlayerThroughTheFrame) {
    // The start and end times are chosen to be exact in binary (1.5 and 4.0), so the vector
    // comparison below can use plain float equality.
    auto* video = static_cast<CVideoObject*>(Add(kKindVideo, 1000, 1000, 1500, 1200, true));
    ASSERT_NE(video, nullptr);
    video->startTime = 1.5f;
    video->endTime = 4.0f;
    CFakeDialogs dialogs;
    CScopedDialogs scoped(dialogs);
    std::vector<std::pair<float, float>> played;
    // The fake records the start and end the frame hands over for the selected video instead of
    // playing it.
    dialogs.playVideo = [&](const CString&, float start, float end) { played.push_back({start, end}); };
    ASSERT_TRUE(Enabled(ID_OBJECT_PLAY));
    Command(ID_OBJECT_PLAY);
    EXPECT_EQ(played, (std::vector<std::pair<float, float>>{{1.5f, 4.0f}}));
}

TEST_F(ObjectCommandsTest, CancelledTableDialogsChangeNothing) {
    AddTable();
    int dialogs = 0;
    // Every dialog gets a posted Cancel that its modal loop handles. The counter checks that both
    // commands really opened a dialog, since "nothing changed" would also hold if neither had.
    AfxSetDialogHook([&](CDialog& d) {
        ++dialogs;
        d.PostMessage(WM_COMMAND, IDCANCEL, 0);
    });
    for (UINT command : {ID_TABLE_SPLIT_CELL, ID_TABLE_BORDER}) {
        SCOPED_TRACE(testing::Message() << "command " << command);
        ASSERT_TRUE(Enabled(command));
        m_frame->GetDocument()->SetModifiedFlag(FALSE);
        const std::string before = PageState();
        const int undo = UndoIndex();
        Command(command);
        EXPECT_EQ(PageState(), before);
        EXPECT_EQ(UndoIndex(), undo);
        EXPECT_FALSE(m_frame->GetDocument()->IsModified());
    }
    AfxSetDialogHook(nullptr);
    EXPECT_EQ(dialogs, 2) << "each command opened its dialog";
}

TEST_F(ObjectCommandsTest, ConfirmedTableDialogsChangeTheTableAsOneUndoStep) {
    CFakeDialogs dialogs;
    CScopedDialogs scoped(dialogs);
    // The split answer asks for one row and the second offered column count, or 1 when only one is
    // offered. A confirmed split must therefore change the grid that PageState reports.
    dialogs.splitCell = [](const std::vector<uint16_t>&, const std::vector<uint16_t>& columns, int& rows,
                           int& chosenColumns) {
        rows = 1;
        chosenColumns = columns.size() > 1 ? columns[1] : 1;
        return true;
    };
    bool bordersAsked = false;
    // Borders are not in PageState, so the border case is checked by the question being asked, the
    // undo step and the modified flag.
    dialogs.editBorders = [&](CCellBorders& borders) {
        bordersAsked = true;
        borders.top = CBorderLine(1, 0x0000FF);
        return true;
    };
    for (UINT command : {ID_TABLE_SPLIT_CELL, ID_TABLE_BORDER}) {
        SCOPED_TRACE(testing::Message() << "command " << command);
        // Each command gets a fresh table, because the split has already changed the previous one.
        list->DeleteAll();
        AddTable();
        ASSERT_TRUE(Enabled(command));
        m_frame->GetDocument()->SetModifiedFlag(FALSE);
        const int undo = UndoIndex();
        const std::string before = PageState();
        Command(command);
        if (command == ID_TABLE_SPLIT_CELL)
            EXPECT_NE(PageState(), before) << "the cell was split into columns";
        else
            EXPECT_TRUE(bordersAsked);
        EXPECT_EQ(UndoIndex(), undo + 1);
        EXPECT_TRUE(m_frame->GetDocument()->IsModified());
    }
}

TEST_F(ObjectCommandsTest, GalleriesApplyTheClickedCellAsOneUndoStep) {
    const struct {
        UINT gallery;
        UINT16 kind;  // a text box, or 0 for a shape of the gallery command below
        UINT shape;
        int column, row;
        std::function<int()> chosen;
        int expected;
    } cases[] = {
        // Fourth row, last column: the dash-dot-dot style, code 6.
        {ID_OBJECT_LINE_STYLE, 0, 50021, 3, 3, [this] { return Page()->GetSelectionLineStyle(); }, 6},
        // A straight line has both ends: five rows; the last row starts with filled circle
        // and arrowhead (51128).
        {ID_OBJECT_LINE_CAP, 0, 50001, 0, 4,
         [this] {
             // Only the return value is compared; the two out flags are filled but left unchecked.
             bool start = false, end = false;
             return (int)Page()->GetSelectionLineEnds(start, end);
         },
         51128},
        // Second row, first column: the ellipse frame, type 5.
        {ID_TEXT_BORDER, kKindTextBox, 0, 0, 1, [this] { return (int)Page()->GetSelectionTextFrame(); }, 5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gallery " << c.gallery);
        list->DeleteAll();
        // The list was just emptied, so each gallery is greyed before its object is added.
        EXPECT_FALSE(Enabled(c.gallery));
        if (c.kind) {
            Add(c.kind, 1000, 1000, 2000, 800, true);
        } else {
            // A kind of 0 means the object is a gallery shape built from its shape id, here a line
            // shape for both line galleries.
            CShapeElement* shape = CreateGalleryShape(c.shape, m_frame->GetDocument(), list);
            ASSERT_NE(shape, nullptr);
            shape->SetRect(1000, 1000, 3000, 2000);
            shape->selected = 1;
            list->Add(shape);
        }
        ASSERT_TRUE(Enabled(c.gallery));
        m_frame->GetDocument()->SetModifiedFlag(FALSE);
        const int undo = UndoIndex();
        bool opened = false;
        // The hook is installed before the command and removed after it. Pump then runs whatever
        // the posted click left queued before the page is read.
        ClickNextGalleryCell(c.column, c.row, opened);
        Command(c.gallery);
        AfxSetDialogHook(nullptr);
        Pump();
        EXPECT_TRUE(opened);
        EXPECT_EQ(c.chosen(), c.expected);
        EXPECT_EQ(UndoIndex(), undo + 1);
        EXPECT_TRUE(m_frame->GetDocument()->IsModified());
    }
}

// With nothing selected the galleries are greyed, so menus and toolbars never give them; a
// line style gallery given all the same (to the frame's handler itself) opens, and its cell
// sets the control's style for the shapes made later, changing no object; the line-end and
// text border galleries stay closed.
TEST_F(ObjectCommandsTest, WithNothingSelectedOnlyTheLineStyleGalleryOpensAndSetsTheCurrentStyle) {
    const struct {
        UINT gallery;
        bool opens;
    } cases[] = {{ID_OBJECT_LINE_STYLE, true}, {ID_OBJECT_LINE_CAP, false}, {ID_TEXT_BORDER, false}};
    // The style starts at 2, not 6, so the final check proves that the gallery click set it rather
    // than leaving it as it was.
    DrawStyle* style = m_frame->GetControlDrawStyle();
    ASSERT_NE(style, nullptr);
    style->lineStyle = 2;
    // An unselected text box puts an object on the page with nothing selected. The text border
    // gallery must stay closed even though a text box exists.
    Add(kKindTextBox, 1000, 1000, 2000, 800, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "gallery " << c.gallery);
        EXPECT_FALSE(Enabled(c.gallery));
        const int undo = UndoIndex();
        bool opened = false;
        // Fourth row, last column: the dash-dot-dot style, code 6.
        ClickNextGalleryCell(3, 3, opened);
        // Sending the command straight to the frame's handler bypasses the update handlers that
        // grey it, as a caller outside menus and toolbars could.
        m_frame->OnCmdMsg(c.gallery, CN_COMMAND, nullptr, nullptr);
        AfxSetDialogHook(nullptr);
        Pump();
        EXPECT_EQ(opened, c.opens);
        EXPECT_EQ(UndoIndex(), undo) << "no object changed";
    }
    // Of the three galleries only the line style case clicks a cell of a popup that opens, so 6
    // can only have come from it.
    EXPECT_EQ(style->lineStyle, 6);
}

// A menu's items in order: the command, 0 for a separator, -1 for a submenu; greyed
// commands negated.
std::vector<long> ItemsOf(HMENU menu) {
    // For example, Cut, a separator, the align submenu and a greyed Paste give {ID_EDIT_CUT, 0,
    // -1, -ID_EDIT_PASTE}. Submenus are tested first because GetMenuState reports an item count
    // for them, not plain flags. A null menu gives an empty list.
    std::vector<long> items;
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
        const UINT state = ::GetMenuState(menu, i, MF_BYPOSITION);
        if (::GetSubMenu(menu, i))
            items.push_back(-1);
        else if (state & MF_SEPARATOR)
            items.push_back(0);
        else {
            const long id = (long)::GetMenuItemID(menu, i);
            items.push_back(state & MF_GRAYED ? -id : id);
        }
    }
    return items;
}

bool Has(const std::vector<long>& items, long item) {
    // A linear search; a greyed item is looked for by its negated id.
    return std::find(items.begin(), items.end(), item) != items.end();
}

void EmptyClipboard(HWND owner) {
    // An empty clipboard makes Paste greyed in the context menus. If the clipboard cannot be
    // opened, it is left as it is.
    if (::OpenClipboard(owner)) {
        ::EmptyClipboard();
        ::CloseClipboard();
    }
}

TEST_F(ObjectCommandsTest, ContextMenuListsTheItemsOfTheSelection) {
    EmptyClipboard(m_frame->m_hWnd);
    const POINT nowhere{100, 100};
    // BuildContextMenu returns null when nothing applies rather than an empty menu.
    EXPECT_EQ(BuildContextMenu(Page(), false, false, nowhere), nullptr) << "nothing applies: no menu";

    // Two groups: edit items, group and ungroup, the align submenu; no layer (no single object).
    Add(kKindGroup, 1000, 1000, 500, 500, true);
    Add(kKindGroup, 3000, 2000, 1000, 300, true);
    HMENU menu = BuildContextMenu(Page(), false, false, nowhere);
    ASSERT_NE(menu, nullptr);
    std::vector<long> items = ItemsOf(menu);
    for (long id : {ID_EDIT_CUT, ID_EDIT_COPY, ID_EDIT_DELETE_SELECTION, ID_OBJECT_GROUP, ID_OBJECT_UNGROUP})
        EXPECT_TRUE(Has(items, id)) << id;
    EXPECT_TRUE(Has(items, -(long)ID_EDIT_PASTE)) << "nothing to paste: greyed";
    EXPECT_FALSE(Has(items, ID_OBJECT_PROPERTIES)) << "never in a presentation";
    EXPECT_EQ(items.front(), (long)ID_EDIT_CUT);
    EXPECT_NE(items.back(), 0) << "no separator at the end";
    ::DestroyMenu(menu);

    // One table with its caret in a cell: the table items, merge greyed, the layer submenu.
    list->DeleteAll();
    AddTable();
    menu = BuildContextMenu(Page(), false, false, nowhere);
    items = ItemsOf(menu);
    EXPECT_TRUE(Has(items, ID_TABLE_INSERT_ROW));
    EXPECT_TRUE(Has(items, ID_TABLE_DELETE_COLUMN));
    EXPECT_TRUE(Has(items, -(long)ID_TABLE_MERGE_CELLS));
    EXPECT_TRUE(Has(items, ID_TABLE_BORDER));
    EXPECT_FALSE(Has(items, ID_OBJECT_GROUP));
    ::DestroyMenu(menu);

    // A shape: line and fill items; the shadow item only outside board mode.
    list->DeleteAll();
    CShapeElement* shape = CreateGalleryShape(50021, m_frame->GetDocument(), list);
    ASSERT_NE(shape, nullptr);
    shape->SetRect(1000, 1000, 3000, 2000);
    shape->selected = 1;
    list->Add(shape);
    // board is the third argument of BuildContextMenu; the line items must appear either way,
    // while the shadow item depends on it.
    for (bool board : {false, true}) {
        menu = BuildContextMenu(Page(), false, board, nowhere);
        items = ItemsOf(menu);
        EXPECT_TRUE(Has(items, ID_OBJECT_LINE_COLOR)) << board;
        EXPECT_TRUE(Has(items, ID_OBJECT_LINE_STYLE)) << board;
        EXPECT_EQ(Has(items, ID_OBJECT_SHADOW) || Has(items, -(long)ID_OBJECT_SHADOW), !board) << board;
        ::DestroyMenu(menu);
    }
}

// A right click on a vertex of a light path offers "Insert point" always and "Delete point"
// only while more than three points are left; the commands edit that vertex and one undo
// takes the edit back.
TEST_F(ObjectCommandsTest, LightPathVertexItems) {
    EmptyClipboard(m_frame->m_hWnd);
    // Three vertices in local coordinates, (0,0), (1500,0) and (1500,1500). Vertex 1 is the corner
    // between the two segments.
    auto* path = new CShapeLightPath(m_frame->GetDocument(), list);
    for (POINT p : {POINT{0, 0}, POINT{1500, 0}, POINT{1500, 1500}}) path->points.Add(p.x, p.y);
    path->SetRect(1000, 1000, 2500, 2500);
    path->RecalcBounds();
    path->selected = 1;
    list->Add(path);
    // The vertex is turned into page coordinates: LocalToPage gives its offset within the object,
    // and the object's x and y are added so the menu is built as for a right click exactly on it.
    auto vertexMenu = [&](int i) {
        CPoint at;
        path->LocalToPage(at, path->points.GetPoint(i).x, path->points.GetPoint(i).y);
        HMENU menu = BuildContextMenu(Page(), false, false, POINT{path->x + at.x, path->y + at.y});
        std::vector<long> items = menu ? ItemsOf(menu) : std::vector<long>();
        if (menu) ::DestroyMenu(menu);
        return items;
    };
    std::vector<long> items = vertexMenu(1);
    EXPECT_TRUE(Has(items, ID_VERTEX_INSERT));
    EXPECT_TRUE(Has(items, -(long)ID_VERTEX_DELETE)) << "three points: greyed";
    // Clearing the undo ring leaves the vertex insert as the only step that the Undo below can
    // take back.
    Page()->ClearUndo();
    Command(ID_VERTEX_INSERT);
    ASSERT_EQ(path->points.GetCount(), 4);
    // After the insert, four points remain, enough that deleting one still leaves three, so Delete
    // point is enabled.
    items = vertexMenu(2);
    EXPECT_TRUE(Has(items, ID_VERTEX_DELETE)) << "four points";
    Command(ID_EDIT_UNDO);
    // The shape is read again from the list rather than through path, since the undone page need
    // not hold the same object.
    auto* restored = dynamic_cast<CShapeElement*>(list->GetElement(0));
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->points.GetCount(), 3) << "undo gives the vertex list back";
}

TEST_F(ObjectCommandsTest, ObjectMenuOfATableAndOfAWordObject) {
    EmptyClipboard(m_frame->m_hWnd);
    AddTable();
    // The second argument says whether the page belongs to a word document. Properties appears
    // only in that case, as the last item.
    HMENU menu = BuildObjectMenu(Page(), false);
    ASSERT_NE(menu, nullptr);
    std::vector<long> items = ItemsOf(menu);
    EXPECT_TRUE(Has(items, ID_TABLE_INSERT_ROW));
    EXPECT_TRUE(Has(items, -(long)ID_TABLE_MERGE_CELLS));
    EXPECT_TRUE(Has(items, ID_TABLE_BORDER));
    EXPECT_TRUE(Has(items, ID_OBJECT_BRING_FORWARD));
    EXPECT_FALSE(Has(items, ID_OBJECT_PROPERTIES));
    ::DestroyMenu(menu);
    menu = BuildObjectMenu(Page(), true);
    items = ItemsOf(menu);
    EXPECT_EQ(items.back(), (long)ID_OBJECT_PROPERTIES) << "one object of a word document";
    ::DestroyMenu(menu);
}

TEST_F(ObjectCommandsTest, SameSizeCommandsMatchTheTextBoxesAsOneUndoStep) {
    // Each text box gets two frame corners, (0,0) and (cx,cy), and frameSize is their difference.
    // The first box is 2000 x 900 and the second 1200 x 400, so no width or height matches before
    // the command.
    auto addBox = [this](int x, int cx, int cy) {
        CBoardElement* box = Add(kKindTextBox, x, 1000, cx, cy, true);
        box->GetCorners()->Add(0, 0);
        box->GetCorners()->Add(cx, cy);
        return box;
    };
    auto frameSize = [](CBoardElement* box) {
        return CSize(box->GetCorners()->GetPoint(1) - box->GetCorners()->GetPoint(0));
    };
    const struct {
        UINT command;
        bool sameWidth, sameHeight;
    } cases[] = {
        {ID_SAME_SIZE, true, true},
        {ID_SAME_WIDTH, true, false},
        {ID_SAME_HEIGHT, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "command " << c.command);
        list->DeleteAll();
        CBoardElement* first = addBox(1000, 2000, 900);
        // A group of another size is selected between the boxes. It shows that it counts neither
        // toward the two text boxes needed nor among the objects that are resized.
        CBoardElement* group = Add(kKindGroup, 500, 3000, 700, 300, true);
        EXPECT_FALSE(Enabled(c.command)) << "one text box is not enough";
        CBoardElement* second = addBox(4000, 1200, 400);
        ASSERT_TRUE(Enabled(c.command));
        const CRect groupBefore = group->GetRect();
        const std::string before = PageState();
        m_frame->GetDocument()->SetModifiedFlag(FALSE);
        const int undo = UndoIndex();
        Command(c.command);
        const CSize a = frameSize(first), b = frameSize(second);
        // For example, Same width must make both widths equal while the heights, 900 and 400, stay
        // apart.
        EXPECT_EQ(a.cx == b.cx, c.sameWidth) << a.cx << " " << b.cx;
        EXPECT_EQ(a.cy == b.cy, c.sameHeight) << a.cy << " " << b.cy;
        EXPECT_EQ(group->GetRect(), groupBefore) << "not a text box";
        EXPECT_EQ(UndoIndex(), undo + 1);
        EXPECT_TRUE(m_frame->GetDocument()->IsModified());
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(PageState(), before);
    }
}

TEST_F(ObjectCommandsTest, PictureCommandsActOnThePictureTheMenuWasOpenedFor) {
    CBoardElement* picture = Add(kKindPicture, 1000, 1000, 800, 600, true);
    CBoardElement* group = Add(kKindGroup, 3000, 1000, 800, 600, false);
    CEditState* state = Page()->GetEditState();
    for (UINT command : {ID_PICTURE_TRANSPARENT, ID_PICTURE_KEEP_RATIO}) {
        // targetElement stands for the object a menu was opened for. Both commands need it to be
        // set and to be a picture, so a null target and a group are both refused.
        state->targetElement = nullptr;
        EXPECT_FALSE(Enabled(command)) << command << " without a target";
        state->targetElement = group;
        EXPECT_FALSE(Enabled(command)) << command << " for a group";
    }

    // Transparent, twice: two undo steps, the picture as it was; the check follows the flag.
    m_frame->GetDocument()->SetModifiedFlag(FALSE);
    const int undo = UndoIndex();
    // The first pass sets transparency and the second clears it. The check state read before each
    // pass shows the flag as it was: unchecked, then checked.
    for (bool expected : {true, false}) {
        state->targetElement = picture;
        ASSERT_TRUE(Enabled(ID_PICTURE_TRANSPARENT));
        EXPECT_EQ(Update(ID_PICTURE_TRANSPARENT).checked, expected ? 0 : 1);
        Command(ID_PICTURE_TRANSPARENT);
        EXPECT_EQ(picture->IsPictureTransparent(), expected);
        EXPECT_EQ(state->targetElement, nullptr) << "the target is used up";
    }
    EXPECT_EQ(UndoIndex(), undo + 2);
    EXPECT_TRUE(m_frame->GetDocument()->IsModified());
    Command(ID_EDIT_UNDO);
    // The element is read again from the list after the undo, and its flag must be the one after
    // the first toggle.
    auto* restored = list->GetElement(0);
    EXPECT_TRUE(restored->IsPicture() && restored->IsPictureTransparent()) << "one undo takes one step back";

    // Zoom by ratio is the control's option: no undo step, the picture untouched.
    const BOOL keep = m_ctrl->IsKeepPictureRatio();
    // The target must be set again because the transparency command used it up.
    state->targetElement = list->GetElement(0);
    EXPECT_EQ(Update(ID_PICTURE_KEEP_RATIO).checked, keep ? 1 : 0);
    const int undoBefore = UndoIndex();
    Command(ID_PICTURE_KEEP_RATIO);
    EXPECT_EQ(m_ctrl->IsKeepPictureRatio(), !keep);
    EXPECT_EQ(UndoIndex(), undoBefore);
    EXPECT_EQ(state->targetElement, nullptr);
    Command(ID_PICTURE_KEEP_RATIO);
    EXPECT_EQ(m_ctrl->IsKeepPictureRatio(), !keep) << "without a target nothing changes";
    // The control's option is restored so that later tests see it as it was.
    m_ctrl->SetKeepPictureRatio(keep);
}

TEST_F(ObjectCommandsTest, ObjectMenuOfAPictureOffersTransparencyAndRatioWithTheirChecks) {
    EmptyClipboard(m_frame->m_hWnd);
    CBoardElement* picture = Add(kKindPicture, 1000, 1000, 800, 600, true);
    // All four combinations are tried. The transparency check follows the picture's flag, while
    // the ratio check follows the third argument of BuildObjectMenu.
    for (bool transparent : {false, true})
        for (bool ratio : {false, true}) {
            picture->SetPictureTransparent(transparent);
            HMENU menu = BuildObjectMenu(Page(), false, ratio);
            ASSERT_NE(menu, nullptr);
            const std::vector<long> items = ItemsOf(menu);
            ASSERT_TRUE(Has(items, ID_PICTURE_TRANSPARENT));
            ASSERT_TRUE(Has(items, ID_PICTURE_KEEP_RATIO));
            auto checked = [&](UINT id) { return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_CHECKED) != 0; };
            EXPECT_EQ(checked(ID_PICTURE_TRANSPARENT), transparent);
            EXPECT_EQ(checked(ID_PICTURE_KEEP_RATIO), ratio);
            ::DestroyMenu(menu);
        }
    // Not for another kind of object.
    list->DeleteAll();
    Add(kKindGroup, 1000, 1000, 800, 600, true);
    HMENU menu = BuildObjectMenu(Page(), false, true);
    EXPECT_FALSE(Has(ItemsOf(menu), ID_PICTURE_TRANSPARENT));
    ::DestroyMenu(menu);
}

TEST_F(ObjectCommandsTest, GraphMarkChangesTheLettersOnOkAndNothingOnCancel) {
    auto* line = new CShapeLine(m_frame->GetDocument(), list);
    line->points.Add(0, 0);
    line->points.Add(1500, 800);
    line->SetRect(1000, 1000, 2500, 1800);
    // The line carries its own letters, P and Q. They show whether an answer was written back.
    line->labelCount = 2;
    line->labels[0] = L"P";
    line->labels[1] = L"Q";
    line->selected = 1;
    list->Add(line);
    CFakeDialogs dialogs;
    CScopedDialogs scoped(dialogs);
    // Cancel runs before OK so that the Cancel pass still sees P and Q, and the OK pass then
    // replaces them.
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok ? "OK" : "Cancel");
        int offered = -1;
        // The fake writes M and N into the array whether or not it confirms. Only the returned
        // flag decides whether the frame keeps them.
        dialogs.editLabels = [&](CString labels[], int count) {
            offered = count;
            labels[0] = L"M";
            labels[1] = L"N";
            return ok;
        };
        ASSERT_TRUE(Enabled(ID_OBJECT_GRAPH_MARK));
        m_frame->GetDocument()->SetModifiedFlag(FALSE);
        const int undo = UndoIndex();
        Command(ID_OBJECT_GRAPH_MARK);
        EXPECT_EQ(offered, 2);
        EXPECT_EQ(dialogs.shownDefaults[0], CString(L"A")) << "Setup offers the line's own letters";
        EXPECT_EQ(dialogs.shownDefaults[1], CString(L"B"));
        auto* shape = static_cast<CShapeElement*>(list->GetElement(0));
        EXPECT_EQ(shape->labels[0], CString(ok ? L"M" : L"P"));
        EXPECT_EQ(shape->labels[1], CString(ok ? L"N" : L"Q"));
        EXPECT_EQ(shape->labelCount, 2u);
        EXPECT_EQ(UndoIndex(), undo + (ok ? 1 : 0));
        EXPECT_EQ(m_frame->GetDocument()->IsModified() != FALSE, ok);
    }
    // After the OK pass the last undo step is the letter change, so undo brings back P.
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(static_cast<CShapeElement*>(list->GetElement(0))->labels[0], CString(L"P"));
}

// The same fixture as above, but on a new word document, where objects carry wrap and caption
// properties.
class WordObjectCommandsTest : public ControlWindowTest {
protected:
    void SetUp() override {
        ControlWindowTest::SetUp();
        Open(ID_FILE_NEW_DOCUMENT);
        list = Page()->GetObjectList();
        ASSERT_NE(list, nullptr);
    }
    CBoardElementList* list = nullptr;
};

TEST_F(WordObjectCommandsTest, PropertiesDialogsChangeTheObjectOnOkAndNothingOnCancel) {
    CFakeDialogs dialogs;
    CScopedDialogs scoped(dialogs);
    // The confirming answers set layout 2 for a drawing, and layout 3 with the caption "Results"
    // for a table; each differs from the object's starting state.
    dialogs.editDrawingLayout = [](uint8_t& layout) {
        layout = 2;
        return true;
    };
    dialogs.editTableLayout = [](uint8_t& layout, CString& comment) {
        layout = 3;
        comment = L"Results";
        return true;
    };
    const struct {
        const char* what;
        bool table;
        bool ok;
    } cases[] = {
        {"drawing, OK", false, true},
        {"drawing, Cancel", false, false},
        {"table, OK", true, true},
        {"table, Cancel", true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        list->DeleteAll();
        CBoardElement* object = nullptr;
        if (c.table) {
            auto* table = dynamic_cast<CTableObject*>(CreateBoardElement(kKindTable, list));
            ASSERT_NE(table, nullptr);
            ASSERT_TRUE(table->CreateTable(2, 2));
            table->x = table->y = 1500;
            object = table;
        } else {
            auto* line = new CShapeLine(m_frame->GetDocument(), list);
            line->points.Add(0, 0);
            line->points.Add(1000, 1000);
            line->SetRect(1500, 1500, 2500, 2500);
            object = line;
        }
        // Every object starts with wrap 0, so an answer of 2 or 3 shows in the check below.
        object->wrap = 0;
        object->selected = 1;
        list->Add(object);
        CFakeDialogs* answers = &dialogs;
        std::function<bool(uint8_t&)> drawing = answers->editDrawingLayout;
        std::function<bool(uint8_t&, CString&)> table = answers->editTableLayout;
        // The Cancel cases clear both answers for the command and restore them afterwards, so the
        // next case gets the confirming answers again.
        if (!c.ok) {
            answers->editDrawingLayout = nullptr;
            answers->editTableLayout = nullptr;
        }
        ASSERT_TRUE(Enabled(ID_OBJECT_PROPERTIES));
        m_frame->GetDocument()->SetModifiedFlag(FALSE);
        // The title is cleared and the undo ring emptied so that both checks below reflect this
        // command alone.
        dialogs.shownTitle.Empty();
        Page()->ClearUndo();
        Command(ID_OBJECT_PROPERTIES);
        answers->editDrawingLayout = drawing;
        answers->editTableLayout = table;
        EXPECT_EQ(dialogs.shownTitle, CString(c.table ? L"Table Properties" : L"Drawing Properties"));
        CBoardElement* now = list->GetElement(0);
        EXPECT_EQ(now->wrap, c.ok ? (c.table ? 3 : 2) : 0);
        if (c.table) {
            EXPECT_EQ(now->GetCaption(), CString(c.ok ? L"Results" : L""));
        }
        EXPECT_EQ(m_frame->GetDocument()->IsModified() != FALSE, c.ok);
        EXPECT_EQ(Page()->CanUndo(), c.ok);
        // A cancelled dialog leaves nothing to undo.
        if (!c.ok) continue;
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(list->GetElement(0)->wrap, 0) << "one undo takes it back";
    }
}

// Every object, table and gallery item of the frames' menus has an update handler that greys
// it while nothing is selected: none stays enabled with nothing behind it.
void CollectCommands(HMENU menu, std::vector<UINT>& ids) {
    // Submenus are walked recursively and only their items are collected. An id counts when it
    // falls in one of the two ranges of object command ids; every other id is skipped.
    for (int i = 0; menu && i < ::GetMenuItemCount(menu); ++i) {
        if (HMENU sub = ::GetSubMenu(menu, i)) {
            CollectCommands(sub, ids);
            continue;
        }
        const UINT id = ::GetMenuItemID(menu, i);
        if ((id >= ID_OBJECT_PROPERTIES && id <= ID_VERTEX_SMOOTH) ||
            (id >= ID_PICTURE_TRANSPARENT && id <= ID_OBJECT_PLAY))
            ids.push_back(id);
    }
}

TEST_F(WordObjectCommandsTest, EveryObjectItemOfTheFrameMenusIsGreyedWithoutASelection) {
    for (UINT frameMenu : {IDR_WORD_FRAME, IDR_SHOW_FRAME}) {
        SCOPED_TRACE(testing::Message() << "menu " << frameMenu);
        // The second menu is checked on a presentation, so its items are updated against a show
        // page rather than the word page.
        if (frameMenu == IDR_SHOW_FRAME) Open(ID_FILE_NEW_PRESENTATION);
        HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(frameMenu));
        ASSERT_NE(menu, nullptr);
        std::vector<UINT> ids;
        CollectCommands(menu, ids);
        ::DestroyMenu(menu);
        // A floor of 20 ids makes an empty or shrunken range fail here instead of passing with
        // nothing checked.
        EXPECT_GE(ids.size(), 20u) << "the Layout menu's object and table items";
        // Emptying the object list removes any selection, so every collected item must report
        // greyed.
        Page()->GetObjectList()->DeleteAll();
        for (UINT id : ids) EXPECT_FALSE(Enabled(id)) << id;
    }
}

}  // namespace
