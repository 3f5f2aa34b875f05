// The chemistry palettes through a real document frame: each opens from its command where
// the caret allows it, and every command its cells carry inserts at the caret of a word
// page as one undo step. The diagram commands of maps, sets and mappings act on the
// structure at the caret the same way.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "control/base/FontSize.h"
#include "control/formula/EqOneToManyMap.h"
#include "control/formula/FormulaBuilder.h"
#include "control/res/CommandIds.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/sidepane/QivCat.h"
#include "control/symbols/FormulaToolWnd.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/CharElement.h"
#include "control/text/Paragraph.h"
#include "tests/control/shell/ControlWindowTest.h"

using namespace controltest;

namespace {

// Every element of a row and its boxes, depth first, as codes and characters.
void StateOf(CElementRow* row, std::wstring& out) {
    for (int i = 0; row && i < row->GetCount(); ++i) {
        CInlineElement* e = row->GetAt(i);
        out += wchar_t(e->GetCode());
        if (auto* c = dynamic_cast<CCharElement*>(e)) out += c->ch;
        std::vector<CElementRow*> boxes;
        e->GetBoxes(boxes);
        out += L'[';
        for (CElementRow* box : boxes) {
            StateOf(box, out);
            out += L'|';
        }
        out += L']';
    }
}

class ChemistryFrameTest : public ControlWindowTest {
protected:
    CParagraph* Text() { return dynamic_cast<CParagraph*>(Page()->GetActiveText()); }
    std::wstring State() {
        std::wstring state;
        StateOf(Text(), state);
        return state;
    }
    void Type(const wchar_t* text) {
        for (const wchar_t* c = text; *c; ++c) m_ctrl->SendMessage(WM_CHAR, *c, 1);
        Pump();
    }
    // Opens the palette through the frame and shows the visit each command of its cells with
    // the cell's column and row (the popup closed without a choice); none when no popup opened.
    void VisitPaletteCommands(UINT palette, const std::function<void(UINT command, CPoint place)>& visit) {
        AfxSetDialogHook([&](CDialog& d) {
            auto* grid = dynamic_cast<CPopupGridDlg*>(&d);
            if (!grid) return;
            for (int row = 0; row < 20; ++row)
                for (int column = 0; column < 24; ++column)
                    if (CGridCell* cell = grid->GetCell(column, row); cell && cell->IsValid())
                        for (int command : cell->commands)
                            if (command) visit((UINT)command, CPoint(column, row));
            d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        });
        Command(palette);
        AfxSetDialogHook(nullptr);
        Pump();
    }
    // The commands of the palette's cells; empty when no popup opened.
    std::vector<UINT> PaletteCommands(UINT palette) {
        std::vector<UINT> commands;
        VisitPaletteCommands(palette, [&](UINT command, CPoint) { commands.push_back(command); });
        return commands;
    }
    // Where the palette's cells carry the commands.
    std::map<UINT, CPoint> PaletteCommandPlaces(UINT palette) {
        std::map<UINT, CPoint> places;
        VisitPaletteCommands(palette, [&](UINT command, CPoint place) { places.emplace(command, place); });
        return places;
    }
};

}  // namespace

TEST_F(ChemistryFrameTest, EveryPaletteCellInsertsAsOneUndoStep) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"a");
    const struct {
        UINT palette;
        size_t cells;  // distinct commands its cells carry
    } palettes[] = {{kCmdPaletteChemistry, 202 + 27},
                    {kCmdPaletteChemistryLimits, 15},
                    {kCmdPaletteElements, 4 + 7 + 1 + 73 * 4},
                    {kCmdPaletteElementsMore, 4 + 7 + 74 + 18 + 73 * 4}};
    std::set<UINT> all;
    for (const auto& p : palettes) {
        ASSERT_TRUE(Enabled(p.palette) || p.palette == kCmdPaletteElementsMore) << p.palette;
        const std::vector<UINT> commands = PaletteCommands(p.palette);
        const std::set<UINT> distinct(commands.begin(), commands.end());
        EXPECT_EQ(p.cells, distinct.size()) << p.palette;
        all.insert(distinct.begin(), distinct.end());
    }
    all.erase(kCmdPaletteElementsMore);
    EXPECT_FALSE(all.count(kCmdPaletteElements)) << "no cell leads back to the periodic table";
    for (UINT id : all) {
        SCOPED_TRACE(testing::Message() << "command " << id);
        const std::wstring before = State();
        Command(id);
        ASSERT_NE(before, State()) << "something is inserted";
        Command(ID_EDIT_UNDO);
        ASSERT_EQ(before, State()) << "one undo takes it away";
    }
}

// The pictures of the formula palette's cells: row 0 ends with images 28-31 of the third
// strip, and row 3 goes on with images 32-40 of it after its eleven cells of 17-27.
TEST_F(ChemistryFrameTest, FormulaPaletteCellsTakeThePicturesOfTheirCommands) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"a");
    struct Cell {
        int command = 0, image = -1;
    };
    std::vector<std::vector<Cell>> rows(12, std::vector<Cell>(20));
    AfxSetDialogHook([&](CDialog& d) {
        if (auto* grid = dynamic_cast<CPopupGridDlg*>(&d))
            for (int row = 0; row < 12; ++row)
                for (int column = 0; column < 20; ++column)
                    if (CGridCell* cell = grid->GetCell(column, row); cell && cell->IsValid())
                        rows[row][column] = {cell->commands[0], cell->imageIndex};
        d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
    });
    Command(kCmdPaletteChemistry);
    AfxSetDialogHook(nullptr);
    Pump();
    const struct {
        int row, column, command, image;
    } expected[] = {
        {0, 13, 42561, 28}, {0, 16, 42805, 31}, {3, 0, 42550, 17},  {3, 10, 42560, 27},
        {3, 11, 42563, 32}, {3, 17, 42569, 38}, {3, 18, 42806, 39}, {3, 19, 42807, 40},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(testing::Message() << "row " << e.row << ", column " << e.column);
        EXPECT_EQ(e.command, rows[e.row][e.column].command);
        EXPECT_EQ(e.image, rows[e.row][e.column].image);
    }
}

TEST_F(ChemistryFrameTest, ShellCellsFollowTheDiagramAtTheCaret) {
    Open(ID_FILE_NEW_DOCUMENT);
    EXPECT_TRUE(Enabled(kCmdPaletteChemistry));
    Command(kCmdChemEmptyAtomFirst + 6);  // seven shells, the caret in the nucleus
    auto commands = [&] {
        const std::vector<UINT> all = PaletteCommands(kCmdPaletteElements);
        return std::set<UINT>(all.begin(), all.end());
    };
    std::set<UINT> cells = commands();
    EXPECT_FALSE(cells.count(kCmdChemAddShell)) << "seven shells take no more";
    EXPECT_TRUE(cells.count(kCmdChemRemoveShell));
    EXPECT_FALSE(cells.count(kCmdChemEmptyAtomFirst)) << "no new diagram inside a script-level box";
    Command(kCmdChemRemoveShell);
    Command(kCmdChemRemoveShell);
    cells = commands();
    EXPECT_TRUE(cells.count(kCmdChemAddShell));
    const std::wstring before = State();
    Command(kCmdChemAddShell);
    EXPECT_NE(before, State());
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(before, State());
}

// The cells of the two periodic tables stand where a teacher looks for them: the periodic table
// in its seven rows, the shell cells after the box glyphs in its last row, which its More cell
// ends; the second table's elements in rows of 18 under the orbital templates, its shell cells
// ending its first row. New diagrams show where one can go, the shell edits in a diagram, side
// by side right after the glyphs when no new diagram shows.
TEST_F(ChemistryFrameTest, PeriodicTableCellsStandInTheirPlaces) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"a");
    const UINT table = kCmdPaletteElements, more = kCmdPaletteElementsMore, z = kCmdChemSymbolFirst;
    const UINT empty1 = kCmdChemEmptyAtomFirst, empty7 = kCmdChemEmptyAtomLast, add = kCmdChemAddShell,
               remove = kCmdChemRemoveShell;
    struct Place {
        UINT palette, command;
        int column, row;
    };
    const char* const steps[] = {"in a text", "seven shells", "five shells"};
    // The places at each step; the symbol commands z + n stand for the element cells.
    // clang-format off
    const std::vector<Place> places[] = {
        {{table, z + 1, 0, 0}, {table, z + 2, 17, 0}, {table, z + 5, 12, 1}, {table, z + 11, 0, 2},
         {table, z + 36, 17, 3}, {table, z + 54, 17, 4}, {table, z + 56, 1, 5}, {table, z + 72, 3, 5},
         {table, z + 86, 17, 5}, {table, z + 88, 1, 6}, {table, empty1, 8, 6}, {table, empty7, 14, 6},
         {table, more, 17, 6},
         {more, z + 1, 0, 7}, {more, z + 18, 17, 7}, {more, z + 54, 17, 9}, {more, z + 56, 1, 10},
         {more, z + 72, 2, 10}, {more, z + 86, 16, 10}, {more, z + 88, 1, 11}, {more, empty1, 11, 0},
         {more, empty7, 17, 0}},
        {{table, remove, 8, 6}, {more, remove, 17, 0}},
        {{table, add, 8, 6}, {table, remove, 9, 6}, {more, add, 16, 0}, {more, remove, 17, 0}},
    };
    // clang-format on
    for (int step = 0; step < 3; ++step) {
        if (step == 1) Command(kCmdChemEmptyAtomFirst + 6);  // seven shells, the caret in the nucleus
        if (step == 2) {
            Command(remove);
            Command(remove);
        }
        std::map<UINT, std::map<UINT, CPoint>> shown;  // a palette's commands and their places
        for (const Place& p : places[step]) {
            if (!shown.count(p.palette)) shown[p.palette] = PaletteCommandPlaces(p.palette);
            const auto found = shown[p.palette].find(p.command);
            ASSERT_NE(found, shown[p.palette].end()) << steps[step] << ": command " << p.command << " shows";
            EXPECT_EQ(CPoint(p.column, p.row), found->second) << steps[step] << ": command " << p.command;
        }
    }
}

// The categories of the formula tool window are offered exactly where the frame's menus offer
// their palettes: in a plain text, and in the nucleus of an atom diagram, where nothing new can
// go but the diagram's shells can be edited from the periodic table.
TEST_F(ChemistryFrameTest, FormulaToolCategoriesAreOfferedWhereTheMenusOfferThem) {
    Open(ID_FILE_NEW_DOCUMENT);
    ASSERT_NE(m_frame->GetCatPane(), nullptr);
    const CIconCellList& cells = m_frame->GetCatPane()->GetFormulaToolWnd().GetCells();
    ASSERT_EQ(cells.GetCount(), CFormulaToolWnd::kCategories);
    auto check = [&](const char* where) {
        for (int i = 0; i < cells.GetCount(); ++i) {
            const CIconCell* cell = cells.GetAt(i);
            EXPECT_EQ(Enabled((UINT)cell->GetCommand()) != FALSE, cell->IsAvailable(Page()))
                << where << ": category " << cell->GetCommand();
        }
    };
    Type(L"a");
    check("after a letter");
    Command(kCmdChemEmptyAtomFirst + 6);  // seven shells, the caret in the nucleus
    ASSERT_FALSE(Page()->CanInsertAtCaret());
    ASSERT_TRUE(Enabled(kCmdPaletteElements)) << "a shell can be removed";
    check("in the nucleus");
}

TEST_F(ChemistryFrameTest, DiagramCommandsAreGreyedOrActAsOneUndoStep) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"a");
    EXPECT_FALSE(Enabled(kCmdMapAddBranch)) << "no map at the caret";
    EXPECT_FALSE(Enabled(kCmdSetAddElement));
    EXPECT_FALSE(Enabled(kCmdMappingAddRow));
    const struct {
        UINT create, edit;
    } cases[] = {{kCmdNewMapFirst + 1, kCmdMapAddBranch},     {kCmdNewMapFirst, kCmdMapRemoveBranch},
                 {kCmdNewSetFirst + 5, kCmdSetAddElement},    {kCmdNewSetFirst + 1, kCmdSetRemoveElement},
                 {kCmdNewMappingFirst, kCmdMappingAddRow},    {kCmdNewMappingLast, kCmdMappingClearLabels},
                 {kCmdNewMappingFirst, kCmdMappingAddRow + 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.create << " then " << c.edit);
        std::wstring before = State();
        Command(c.create);
        ASSERT_NE(before, State());
        if (CEqOneToManyMap* map = CEqOneToManyMap::MapOf(Text()->FindRow(Text()->GetCaretPos()))) {
            // A new map is typed from its root; its branches are edited from a branch.
            EXPECT_TRUE(map->IsRoot(Text()->FindRow(Text()->GetCaretPos())));
            Text()->SetCaretPos(CTextPos(1, map->branches[0]->GetPath()));
        }
        ASSERT_TRUE(Enabled(c.edit));
        before = State();
        Command(c.edit);
        EXPECT_NE(before, State());
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(before, State());
    }
}

// On a Chinese system the periodic tables carry every element's name: each element cell
// beside its four commands, the lanthanides and actinides in two rows of name cells; a
// click on a name cell writes the name at the caret.
TEST_F(ChemistryFrameTest, ChinesePeriodicTablesCarryTheElementNames) {
    Open(ID_FILE_NEW_DOCUMENT);
    Type(L"a");
    OverrideSystemLanguage(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    struct Shown {
        int rows = 0;
        std::set<wchar_t> names;
        std::set<UINT> commands;
    };
    auto open = [this](UINT palette, CPoint click) {
        Shown shown;
        AfxSetDialogHook([&](CDialog& d) {
            auto* grid = dynamic_cast<CPopupGridDlg*>(&d);
            if (!grid) return;
            for (int row = 0; row < 20; ++row)
                for (int column = 0; column < 18; ++column)
                    if (CGridCell* cell = grid->GetCell(column, row); cell && cell->IsValid()) {
                        shown.rows = std::max(shown.rows, row + 1);
                        if (cell->character) shown.names.insert(cell->character);
                        for (int command : cell->commands)
                            if (command) shown.commands.insert((UINT)command);
                    }
            if (CGridCell* cell = grid->GetCell(click.x, click.y)) cell->Click(CPoint(12, 12));
            d.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        });
        Command(palette);
        AfxSetDialogHook(nullptr);
        Pump();
        return shown;
    };
    const struct {
        UINT palette;
        int rows;
        size_t commands;
        CPoint nameCell;  // the name cell of lanthanum
        wchar_t written;
    } cases[] = {{kCmdPaletteElements, 9, 4 + 7 + 1 + 73 * 4, CPoint(3, 6), L'\u9567'},
                 {kCmdPaletteElementsMore, 13, 4 + 7 + 74 + 18 + 73 * 4, CPoint(3, 11), L'\u9567'}};
    for (const auto& c : cases) {
        const std::wstring before = State();
        const Shown shown = open(c.palette, c.nameCell);
        EXPECT_EQ(c.rows, shown.rows) << c.palette;
        EXPECT_EQ(c.commands, shown.commands.size()) << c.palette << ": the same commands as elsewhere";
        EXPECT_EQ(103u, shown.names.size()) << c.palette;
        EXPECT_TRUE(shown.names.count(L'\u6C22') && shown.names.count(L'\u94F9')) << "hydrogen to lawrencium";
        EXPECT_NE(before, State()) << c.palette;
        EXPECT_NE(std::wstring::npos, State().find(c.written)) << c.palette << ": lanthanum written at the caret";
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(before, State()) << c.palette;
    }
    OverrideSystemLanguage(0);
}
