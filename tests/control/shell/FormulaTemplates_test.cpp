// The formula templates through a real frame: every template command inserts its structure
// at the caret of a word page and of a text box, with its ready-made characters, the caret
// where typing goes on, and one undo step that takes it back; commands that cannot act
// where the caret stands are greyed.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include "tests/control/formula/FormulaDescribe.h"
#include "tests/control/shell/FormulaTextTest.h"
#include "control/base/EditState.h"
#include "control/base/FontSize.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/TextBoxObject.h"
#include "control/res/CommandIds.h"
#include "control/symbols/MathFuncTable.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/text/TextFrame.h"
#include "tests/support/InputPlayer.h"

using namespace controltest;
using formulatest::Describe;

namespace {

// What a command builds with the caret between "a" and "b" ("^" the caret's slot) and where
// the caret ends: in a slot, after the structure or before it.
enum class Caret { kSlot, kAfter, kBefore };
struct TemplateCase {
    UINT id;
    const char* built;
    Caret caret;
};

const TemplateCase kTemplateCases[] = {
    {36101, "O0(^)", Caret::kSlot},
    {36116, "O15(^)", Caret::kSlot},
    {36121, "O0(b)", Caret::kBefore},
    {36136, "O15(b)", Caret::kBefore},
    {36141, "U0(^)", Caret::kSlot},
    {36153, "U12(^)", Caret::kSlot},
    {36173, "U12(b)", Caret::kBefore},
    {36501, "W0(~|~)", Caret::kAfter},
    {36523, "W0(^|~)", Caret::kSlot},
    {36566, "W21(~|^)", Caret::kSlot},
    {36588, "W21(^|)", Caret::kSlot},
    {36591, "W17(^|u2206)", Caret::kSlot},
    {36592, "W1(u2206|~)", Caret::kAfter},
    {36602, "W17(u7535u89e3|^)", Caret::kSlot},
    {36610, "W17(Mn[S(O|~|2)]|u2206)", Caret::kAfter},
    {36617, "W1(u50acu5316u5242|u2206)", Caret::kAfter},
    {36401, "B2211", Caret::kAfter},
    {36402, "L([B2211]|~|)", Caret::kAfter},
    {36404, "L([B2211]|oo|)", Caret::kAfter},
    {36430, "L([B222b]|+oo|-oo)", Caret::kAfter},
    {36433, "S([B222b]|+oo|-oo)", Caret::kAfter},
    {36454, "S([B2232]|~|)", Caret::kAfter},
    {36460, "E(^||)", Caret::kSlot},
    {36461, "E([?(^)]||)", Caret::kSlot},
    {40300, "S(u192|#22|~)", Caret::kAfter},
    {40303, "S(u192|-1|~)", Caret::kAfter},
    {40304, "A6(x)", Caret::kAfter},
    {40305, "S([A6(x)]|#22|~)", Caret::kAfter},
    {40308, "O12([S(x|2|~)])", Caret::kAfter},
    {40309, "O12([S([S(x|#22|~)]|2|~)])", Caret::kAfter},
    {40311, "S([O12([S(x|#22|~)])]|2|~)", Caret::kAfter},
    {40312, "A6(v)", Caret::kAfter},
    {40320, "{N}", Caret::kAfter},
    {40323, "S([{N}]|~|+)", Caret::kAfter},
    {40325, "S([{Z}]|u2217|~)", Caret::kAfter},
    {40341, "S([{R}]|~|-)", Caret::kAfter},
    {40343, "S(u2201|~|U)", Caret::kAfter},
    {40350, "S(^||~)", Caret::kSlot},
    {40352, "S(^|[F(1|2)]|~)", Caret::kSlot},
    {40353, "S(^|-1|~)", Caret::kSlot},
    {40361, "S([{km}]|2|~)", Caret::kAfter},
    {40366, "S([{mm}]|3|~)", Caret::kAfter},
    {36002, "P(^||~)", Caret::kSlot},
    {36007, "S(^||)", Caret::kSlot},
    {40001, "S(^|2|~)", Caret::kSlot},
    {40004, "S(^|m-1|~)", Caret::kSlot},
    {40012, "S([S(^|#22|~)]|2|~)", Caret::kSlot},
    {40013, "S(^|~|0)", Caret::kSlot},
    {40090, "S([S(^|#22|n)]|2|~)", Caret::kSlot},
    {40104, "S(^|~|1(n-1))", Caret::kSlot},
    {40135, "S(^|~|nn)", Caret::kSlot},
    {40200, "S(0|#21|~)", Caret::kAfter},
    {40215, "S(135|#21|~)", Caret::kAfter},
    {40249, "S(9|#23|~)", Caret::kAfter},
    {40261, "S(^|#21|~)", Caret::kSlot},
    {40264, "S(^|#24|~)", Caret::kSlot},
    {40271, "P(^|#25|~)", Caret::kSlot},
    {40273, "P(^|#27|~)", Caret::kSlot},
    {36012, "P(b|~|^)", Caret::kSlot},
    {36014, "S(b|^|~)", Caret::kSlot},
    {36016, "S(b|^|)", Caret::kSlot},
    {36019, "L(b|^|)", Caret::kSlot},
    {36201, "F(^|)", Caret::kSlot},
    {36202, "F(|b)", Caret::kBefore},
    {36203, "F(b|)", Caret::kBefore},
    {36243, "R(b|~)", Caret::kBefore},
    {36244, "R(b|)", Caret::kBefore},
    {40281, "S(b|#21|~)", Caret::kBefore},
    {40284, "S(b|#24|~)", Caret::kBefore},
    {40285, "P(b|#25|~)", Caret::kBefore},
    {40287, "P(b|#27|~)", Caret::kBefore},
    {38001, "A1(b)", Caret::kBefore},
    {36471, "S([{sin}]|2|~)", Caret::kAfter},
    {36479, "S([{log}]|~|a)", Caret::kAfter},
    {36480, "L([{lim}]|~|n>oo)", Caret::kAfter},
    {36482, "L([{lim}]|~|Dx>[S(0|-|~)])", Caret::kAfter},
    {38034, "A34(b)", Caret::kBefore},
    {36212, "F(1|4)", Caret::kAfter},
    {36216, "F(^|4)", Caret::kSlot},
    {36218, "F(1|^)", Caret::kSlot},
    {36219, "F(pi|^)", Caret::kSlot},
    {36223, "F([R(3|~)]|^)", Caret::kSlot},
    {36225, "F([R(3|~)]|2)", Caret::kAfter},
    {36241, "R(^|~)", Caret::kSlot},
    {36242, "R(^|)", Caret::kSlot},
    {36250, "R(2|~)", Caret::kAfter},
    {36257, "R(^|n)", Caret::kSlot},
};

// Every command id of the template ranges.
std::vector<UINT> TemplateIds() {
    std::vector<UINT> ids;
    auto add = [&](UINT first, UINT last) {
        for (UINT id = first; id <= last; ++id) ids.push_back(id);
    };
    add(kCmdOverDecorationFirst, kCmdBracedCountBelow);
    add(kCmdLargeOperatorFirst, kCmdEvalBarParentheses);
    add(kCmdArrowFirst, kCmdConditionArrowLast);
    add(kCmdFunctionMarkFirst, kCmdUnitLast);
    add(kCmdNewPreScriptsFirst, kCmdRemoveScriptsLast);
    add(kCmdFractionEmpty, kCmdFractionKeepNumerator);
    add(kCmdFractionValueFirst, kCmdFractionValueLast);
    add(kCmdRadicalEmpty, kCmdRadicalRemoveIndex);
    add(kCmdRootValueFirst, kCmdRootValueLast);
    add(kCmdPowerTemplateFirst, kCmdMarkBeforeLast);
    add(kCmdAccentFirst, kCmdAccentRemove);
    add(kCmdFunctionTemplateFirst, kCmdFunctionTemplateLast);
    add(kCmdFunctionNameFirst, kCmdFunctionNameLast);
    return ids;
}

class FormulaTemplatesTest : public FormulaTextTest {
protected:
    // Runs the table in the current active text; reset makes "ab" the active text again
    // after each undo.
    void RunCases(const std::function<void()>& reset) {
        for (const TemplateCase& c : kTemplateCases) {
            ASSERT_TRUE(Enabled(c.id)) << c.id;
            Command(c.id);
            CParagraph* text = Text();
            ASSERT_NE(text, nullptr) << c.id;
            CInlineElement* built = text->GetCount() > 1 ? text->GetAt(1) : nullptr;
            ASSERT_NE(built, nullptr) << c.id;
            CElementRow* caretRow = text->FindRow(text->GetCaretPos());
            EXPECT_EQ(c.built, Describe(built, caretRow)) << c.id;
            if (c.caret == Caret::kSlot) {
                EXPECT_NE(caretRow, text) << c.id;
                EXPECT_EQ(1, text->GetCaretPos().index) << c.id << " after the slot's placeholder";
            } else {
                EXPECT_EQ(caretRow, text) << c.id;
                EXPECT_EQ(c.caret == Caret::kAfter ? 2 : 1, text->GetCaretPos().index) << c.id;
            }
            EXPECT_FALSE(text->HasSelection()) << c.id;
            Command(ID_EDIT_UNDO);
            reset();
            ASSERT_NE(Text(), nullptr) << c.id;
            EXPECT_EQ(CString(L"ab"), Plain(Text())) << c.id << ": one undo takes it back";
            Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
        }
    }

    // Opens the palette at the caret and gives the place of each command's cell.
    std::map<int, CPoint> PaletteCellPlaces(UINT palette) {
        std::map<int, CPoint> where;
        AfxSetDialogHook([&](CDialog& dialog) {
            if (auto* popup = dynamic_cast<CPopupGridDlg*>(&dialog))
                for (int row = 0; row < 20; ++row)
                    for (int column = 0; column < 20; ++column)
                        if (CGridCell* cell = popup->GetCell(column, row); cell && cell->IsValid())
                            where[cell->commands[0]] = CPoint(column, row);
            dialog.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        });
        Command(palette);
        AfxSetDialogHook(nullptr);
        return where;
    }
};

}  // namespace

TEST_F(FormulaTemplatesTest, EachTemplateBuildsItsStructureInAWordPage) {
    WordPageWithAb();
    RunCases([this] { Text()->SetCaretPos(CTextPos(1, Text()->GetPath())); });
}

TEST_F(FormulaTemplatesTest, EachTemplateBuildsItsStructureInATextBox) {
    TextBoxWithAb();
    RunCases([this] { EditTextBox(); });
}

// Every id of the template ranges either inserts something that one undo takes away or is
// greyed and does nothing.
TEST_F(FormulaTemplatesTest, EveryTemplateIdActsAsOneUndoStepOrIsGreyed) {
    WordPageWithAb();
    // Before a letter: nothing to remove, dissolve or trim, and no template in the gaps of
    // the ranges.
    const std::pair<UINT, UINT> greyed[] = {
        {36020, 36029}, {36204, 36205}, {36245, 36246}, {40000, 40000}, {40091, 40099}, {40136, 40199},
        {40222, 40229}, {40250, 40260}, {40265, 40270}, {40274, 40280}, {38035, 38035}, {45096, 45099},
        {36117, 36120}, {36137, 36140}, {36154, 36160}, {36174, 36182}, {36455, 36459}, {36589, 36589},
        {36594, 36599}, {40313, 40319}, {40344, 40349}, {40354, 40360}};
    int acted = 0;
    for (UINT id : TemplateIds()) {
        const bool offered = std::none_of(std::begin(greyed), std::end(greyed),
                                          [id](auto range) { return id >= range.first && id <= range.second; });
        const int before = Text()->GetCount();
        const bool enabled = Enabled(id);
        EXPECT_EQ(offered, enabled) << id;
        Command(id);
        if (!enabled) {
            EXPECT_EQ(before, Text()->GetCount()) << id << " greyed and inert";
            continue;
        }
        ++acted;
        ASSERT_GT(Text()->GetCount(), 1) << id;
        EXPECT_NE('?', formulatest::KindLetter(Text()->GetAt(1)->GetCode())) << id << ": a structure after the a";
        if (id >= kCmdFunctionNameFirst) {
            // The name of the table's entry, as one text run, the caret after it.
            auto* run = dynamic_cast<CEqText*>(Text()->GetAt(1));
            ASSERT_NE(run, nullptr) << id;
            EXPECT_EQ(CMathFuncTable::NameOfCommand(id), run->text) << id;
            EXPECT_EQ(2, Text()->GetCaretPos().index) << id;
        }
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(CString(L"ab"), Plain(Text())) << id;
        Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    }
    EXPECT_GT(acted, 600);
}

TEST_F(FormulaTemplatesTest, ReadyMadeCharactersTakeTheirCodesAndTheLatinFace) {
    WordPageWithAb();
    CEditState* state = Page()->GetEditState();
    state->latinFace = L"Arial";
    Command(40004);
    auto* scripts = dynamic_cast<CEqScripts*>(Text()->GetAt(1));
    ASSERT_NE(scripts, nullptr);
    ASSERT_EQ(5, scripts->upper->GetCount());
    const WORD codes[] = {0xFF14, 0xFF22, 0xFF17};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(codes[i], scripts->upper->GetAt(1 + i)->GetCode()) << i;
        EXPECT_EQ(CString(L"Arial"), scripts->upper->GetAt(1 + i)->format.face) << i;
    }
    EXPECT_EQ(Text()->GetCurrentCharFormat().face, scripts->format.face) << "the structure keeps the text's format";
    EXPECT_EQ(2, scripts->upper->GetLevel()) << "scripts at the script level";
}

TEST_F(FormulaTemplatesTest, EditingCommandsChangeTheStructureAtTheCaret) {
    WordPageWithAb();
    Command(40261);  // scripts: empty base, degree ring above
    Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    EXPECT_FALSE(Enabled(36014)) << "it has its superscript";
    EXPECT_FALSE(Enabled(36016)) << "both: never on such a structure";
    ASSERT_TRUE(Enabled(36015));
    const int count = Text()->GetCount();
    Command(36015);
    ASSERT_EQ(count, Text()->GetCount()) << "no second structure";
    EXPECT_EQ("S(|#21|^)", Describe(Text()->GetAt(1), Text()->FindRow(Text()->GetCaretPos())));

    Text()->SetCaretPos(CTextPos(2, Text()->GetPath()));
    EXPECT_FALSE(Enabled(36246)) << "no root at the caret";
    Command(36257);  // root of index n
    Text()->SetCaretPos(CTextPos(2, Text()->GetPath()));
    ASSERT_TRUE(Enabled(36246));
    Command(36246);
    EXPECT_EQ("R(|~)", Describe(Text()->GetAt(2)));
    EXPECT_EQ(2, Text()->GetCaretPos().index) << "the caret stays";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ("R(|n)", Describe(Text()->GetAt(2)));
}

// The palettes open from the frame with the cells the caret allows, sized to their rows.
TEST_F(FormulaTemplatesTest, PalettesOpenWithTheCellsTheCaretAllows) {
    struct Shown {
        CSize window;
        int cells = -1;
    };
    auto open = [this](UINT palette) {
        Shown shown;
        AfxSetDialogHook([&](CDialog& dialog) {
            if (auto* popup = dynamic_cast<CPopupGridDlg*>(&dialog)) {
                shown.window = popup->GetWindowSize();
                shown.cells = 0;
                for (int row = 0; row < 20; ++row)
                    for (int column = 0; column < 20; ++column)
                        if (CGridCell* cell = popup->GetCell(column, row); cell && cell->IsValid()) ++shown.cells;
            } else if (auto* toggled = dynamic_cast<CPopupGridDlg2*>(&dialog)) {
                shown.window = toggled->GetWindowSize();
                shown.cells = 0;
                for (int row = 0; row < 20; ++row)
                    for (int column = 0; column < 20; ++column)
                        if (CGridCell2* cell = toggled->GetCell(column, row); cell && cell->IsValid()) ++shown.cells;
            }
            dialog.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        });
        Command(palette);
        AfxSetDialogHook(nullptr);
        return shown;
    };
    Open(ID_FILE_NEW_PRESENTATION);
    for (UINT palette : {kCmdPaletteScripts, kCmdPaletteFractions, kCmdPaletteRadicals, kCmdPaletteDecorations,
                         kCmdPaletteLargeOperators, kCmdPaletteArrows, kCmdPaletteFunctions})
        EXPECT_FALSE(Enabled(palette)) << palette << ": no text is being edited";

    WordPageWithAb();
    struct Case {
        const char* where;
        int caret;  // in the word page's row
        UINT palette;
        int columns, rows, cells;
        int cellWidth = 24, cellHeight = 24;
    } cases[] = {
        {"before a letter", 1, kCmdPaletteScripts, 9, 6, 52},
        {"before a letter", 1, kCmdPaletteScriptsMore, 19, 12, 215},
        {"before a letter", 1, kCmdPaletteFractions, 8, 3, 19},
        {"before a letter", 1, kCmdPaletteRadicals, 5, 3, 12},
        // Four decoration rows, the two accent rows and the last two accents above them.
        {"before a letter", 1, kCmdPaletteDecorations, 16, 6, 92},
        {"before a letter", 1, kCmdPaletteLargeOperators, 15, 4, 56},
        // 22 arrows, the four heat-sign arrows and the two box toggles.
        {"before a letter", 1, kCmdPaletteArrows, 11, 3, 28},
        // Number sets, named powers and a text cell for each of the 96 names.
        {"before a letter", 1, kCmdPaletteFunctions, 12, 12, 132, 48, 17},
        {"at the end", 2, kCmdPaletteScripts, 9, 4, 36},
        {"at the end", 2, kCmdPaletteScriptsMore, 19, 12, 199},
        {"at the end", 2, kCmdPaletteDecorations, 16, 2, 29},
    };
    for (const Case& c : cases) {
        Text()->SetCaretPos(CTextPos(c.caret, Text()->GetPath()));
        if (c.palette != kCmdPaletteScriptsMore) {
            EXPECT_TRUE(Enabled(c.palette)) << c.where << c.palette;
        }
        const Shown shown = open(c.palette);
        EXPECT_EQ(c.cells, shown.cells) << c.where << " " << c.palette;
        EXPECT_EQ(CPopupGridDlg(c.columns, c.rows, c.cellWidth, c.cellHeight).GetWindowSize(), shown.window)
            << c.where << " " << c.palette;
    }
    // A Chinese system adds the braced counts to the decorations and the reaction
    // conditions, a row of their own for the box toggles, to the arrows.
    OverrideSystemLanguage(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    const Shown decorations = open(kCmdPaletteDecorations), arrows = open(kCmdPaletteArrows);
    OverrideSystemLanguage(0);
    EXPECT_EQ(94, decorations.cells);
    EXPECT_EQ(42, arrows.cells) << "22 arrows, 18 condition arrows, 2 toggles";
    EXPECT_EQ(CPopupGridDlg(11, 4, 24, 24).GetWindowSize(), arrows.window);

    // A root with an index before the caret adds the row that removes it.
    Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    Command(kCmdRootValueFirst + 4);
    Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    const Shown roots = open(kCmdPaletteRadicals);
    EXPECT_EQ(14, roots.cells) << "wrap twice, keep the radicand, remove the index";
    EXPECT_EQ(CPopupGridDlg(5, 3, 24, 24).GetWindowSize(), roots.window);
}

// One click of the pointer on a palette cell, given through the system's input, inserts
// the cell's template at the caret as one undo step: the ordinary palettes send it while
// the popup is open, the variant palette (arrows) posts it.
TEST_F(FormulaTemplatesTest, OneClickOnAPaletteCellInsertsItsTemplate) {
    WordPageWithAb();
    const struct {
        UINT palette, command;
    } cases[] = {
        {kCmdPaletteScripts, kCmdNewScriptsFirst},         {kCmdPaletteFractions, kCmdFractionEmpty},
        {kCmdPaletteDecorations, kCmdOverDecorationFirst}, {kCmdPaletteArrows, kCmdArrowFirst},
        {kCmdPaletteChemistry, kCmdChemFormulaFirst + 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.palette << " " << c.command);
        const int count = Text()->GetCount();
        const CString text = Text()->GetText(0, count);
        std::thread player;
        std::atomic<bool> open{false};
        bool found = false;
        AfxSetDialogHook([&](CDialog& dialog) {
            CRect cell(-40, -40, -20, -20);  // outside the popup unless the cell is found
            for (int row = 0; row < 30 && !found; ++row)
                for (int column = 0; column < 30 && !found; ++column) {
                    if (auto* grid = dynamic_cast<CPopupGridDlg*>(&dialog)) {
                        CGridCell* g = grid->GetCell(column, row);
                        found = g && g->IsValid() && g->commands[0] == (int)c.command;
                        if (found) cell = grid->GetCellRect(column, row);
                    } else if (auto* grid2 = dynamic_cast<CPopupGridDlg2*>(&dialog)) {
                        CGridCell2* g = grid2->GetCell(column, row);
                        found = g && g->IsValid() && g->commands[grid2->GetVariant()] == (int)c.command;
                        if (found) cell = grid2->GetCellRect(column, row);
                    }
                }
            POINT at = cell.CenterPoint();
            ::ClientToScreen(dialog.m_hWnd, &at);
            player = inputplayer::ClickDuringModalLoop(at, dialog.m_hWnd, open);
        });
        Command(c.palette);
        AfxSetDialogHook(nullptr);
        if (player.joinable()) player.join();
        Pump();
        ASSERT_TRUE(found) << "the palette shows the cell";
        EXPECT_FALSE(open) << "the click closed the palette";
        EXPECT_GT(Text()->GetCount(), count) << "the template is inserted";
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(count, Text()->GetCount()) << "one undo takes it away";
        EXPECT_EQ(text, Text()->GetText(0, Text()->GetCount()));
        Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    }
}

// With the caret on an over-decoration the removal cell ends the under-decoration row; on
// a Chinese system the two braced counts take the row's last two columns, and the removal
// stands in column 13 instead of being covered by them.
TEST_F(FormulaTemplatesTest, TheDecorationRemovalKeepsACellBesideTheBracedCounts) {
    WordPageWithAb();
    Command(kCmdOverDecorationWrapFirst);
    ASSERT_TRUE(Page()->IsCaretInOverDecoration());
    const struct {
        LANGID language;
        int removeColumn;
        bool braced;
    } cases[] = {{MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 15, false},
                 {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), 13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        OverrideSystemLanguage(c.language);
        std::map<int, CPoint> where = PaletteCellPlaces(kCmdPaletteDecorations);
        OverrideSystemLanguage(0);
        ASSERT_TRUE(where.count(kCmdUnderDecorationFirst));
        const int underRow = where[kCmdUnderDecorationFirst].y;
        ASSERT_TRUE(where.count(kCmdOverDecorationRemove)) << "the removal is offered";
        EXPECT_EQ(CPoint(c.removeColumn, underRow), where[kCmdOverDecorationRemove]);
        EXPECT_EQ(c.braced, where.count(kCmdBracedCountAbove + 1) == 1);
        if (c.braced) EXPECT_EQ(CPoint(15, underRow), where[kCmdBracedCountAbove + 1]);
    }
}

// The fraction palette's wrapping and dissolving cells stand after the empty fraction,
// centred in its row: the two wrapping cells alone in columns 2-3, all four in columns 1-4.
TEST_F(FormulaTemplatesTest, TheFractionEditCellsStandCentredBesideTheEmptyFraction) {
    const UINT edits[] = {kCmdFractionWrapDenominator, kCmdFractionWrapNumerator, kCmdFractionKeepDenominator,
                          kCmdFractionKeepNumerator};

    WordPageWithAb();
    ASSERT_TRUE(Enabled(kCmdFractionWrapDenominator));
    ASSERT_FALSE(Enabled(kCmdFractionKeepDenominator));
    std::map<int, CPoint> where = PaletteCellPlaces(kCmdPaletteFractions);
    EXPECT_EQ(CPoint(0, 0), where[kCmdFractionEmpty]);
    EXPECT_EQ(CPoint(2, 0), where[kCmdFractionWrapDenominator]) << "before a letter";
    EXPECT_EQ(CPoint(3, 0), where[kCmdFractionWrapNumerator]) << "before a letter";
    EXPECT_EQ(0u, where.count(kCmdFractionKeepDenominator) + where.count(kCmdFractionKeepNumerator));

    Command(kCmdFractionValueFirst + 11);  // pi/4
    Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    ASSERT_TRUE(Enabled(kCmdFractionWrapDenominator));
    ASSERT_TRUE(Enabled(kCmdFractionKeepDenominator));
    where = PaletteCellPlaces(kCmdPaletteFractions);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(CPoint(1 + i, 0), where[edits[i]]) << "before a fraction: " << edits[i];
}

// Removing script slots and dissolving keep what was written in the base, numerator,
// denominator or radicand, each as one undo step.
TEST_F(FormulaTemplatesTest, SlotsComeOffAndStructuresGiveWayToTheirContent) {
    WordPageWithAb();
    auto atCaret = [this] { return Text()->GetCount() > 1 ? Text()->GetAt(1) : nullptr; };
    auto before = [this] { Text()->SetCaretPos(CTextPos(1, Text()->GetPath())); };
    Command(36016);  // "b" with both scripts
    before();
    EXPECT_TRUE(Enabled(36026));
    Command(36024);
    EXPECT_EQ("S(b|~|)", Describe(atCaret()));
    EXPECT_FALSE(Enabled(36026)) << "no superscript left";
    Command(36025);
    EXPECT_EQ(CString(L"ab"), Plain(Text())) << "the last script gone, the base's content stays";
    EXPECT_EQ(2, Text()->GetCaretPos().index) << "after the kept content";
    Command(ID_EDIT_UNDO);
    EXPECT_EQ("S(b|~|)", Describe(atCaret()));

    // An accent takes the letter and gives the same element back.
    WordPageWithAb();
    CInlineElement* letter = atCaret();
    Command(38005);
    EXPECT_EQ("A5(b)", Describe(atCaret()));
    EXPECT_FALSE(Enabled(38001)) << "no accent over an accent";
    ASSERT_TRUE(Enabled(38035));
    Command(38035);
    EXPECT_EQ(letter, atCaret());
    EXPECT_EQ(1, Text()->GetCaretPos().index) << "the caret stays";

    struct Case {
        UINT insert, dissolve;
        const wchar_t* left;
    } cases[] = {
        {36221, 36204, L"a4b"},       // pi/4 keeps 4
        {36221, 36205, L"a\u03C0b"},  // pi/4 keeps pi
        {36250, 36245, L"a2b"},       // the root of 2 keeps 2
    };
    for (const Case& c : cases) {
        WordPageWithAb();
        Command(c.insert);
        before();
        ASSERT_TRUE(Enabled(c.dissolve)) << c.dissolve;
        Command(c.dissolve);
        EXPECT_EQ(CString(c.left), Plain(Text())) << c.dissolve;
        Command(ID_EDIT_UNDO);
        EXPECT_NE(nullptr, atCaret()) << c.dissolve;
        EXPECT_NE(CString(c.left), Plain(Text())) << c.dissolve << ": undo brings the structure back";
    }
}

// Labels above and below arrows stand at the script level of the caret row; Chinese
// condition words take the edit state's CJK face, Latin letters, digits and signs its
// Latin face.
TEST_F(FormulaTemplatesTest, ArrowLabelsTakeTheScriptLevelAndTheirFaces) {
    WordPageWithAb();
    CEditState* state = Page()->GetEditState();
    state->latinFace = L"Arial";
    state->cjkFace = L"KaiTi";
    Command(36610);  // MnO2 above, the heat sign below
    auto* arrow = dynamic_cast<CEqLabeledArrow*>(Text()->GetAt(1));
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(2, arrow->upper->GetLevel());
    EXPECT_EQ(2, arrow->lower->GetLevel());
    auto* oxide = dynamic_cast<CEqScripts*>(arrow->upper->GetAt(3));
    ASSERT_NE(oxide, nullptr);
    EXPECT_EQ(2, oxide->base->GetLevel());
    EXPECT_EQ(3, oxide->lower->GetLevel()) << "the 2 of MnO2 one level smaller";
    struct Char {
        CElementRow* slot;
        int index;
        WORD code;
        const wchar_t* face;
    } chars[] = {{arrow->upper, 1, 0xFF14, L"Arial"},
                 {arrow->lower, 1, 0xFF22, L"Arial"},
                 {oxide->base, 1, 0xFF14, L"Arial"},
                 {oxide->lower, 1, 0xFF17, L"Arial"}};
    for (const Char& ch : chars) {
        EXPECT_EQ(ch.code, ch.slot->GetAt(ch.index)->GetCode()) << ch.index;
        EXPECT_EQ(CString(ch.face), ch.slot->GetAt(ch.index)->format.face) << ch.index;
    }

    // A condition word is drawn in the CJK face whatever the text's face; in a script slot
    // no arrow is offered.
    Command(ID_EDIT_UNDO);
    Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    Command(36601);
    auto* labelled = dynamic_cast<CEqLabeledArrow*>(Text()->GetAt(1));
    ASSERT_NE(labelled, nullptr);
    EXPECT_EQ(0xFF1A, labelled->upper->GetAt(1)->GetCode());
    EXPECT_EQ(CString(L"KaiTi"), labelled->upper->GetAt(1)->format.face);
    EXPECT_EQ(2, Text()->GetCaretPos().index) << "the caret after the arrow";
    Command(ID_EDIT_UNDO);
    Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    Command(36005);  // scripts with an empty base and superscript
    auto* scripts = dynamic_cast<CEqScripts*>(Text()->GetAt(1));
    ASSERT_NE(scripts, nullptr);
    Text()->SetCaretPos(CTextPos(1, scripts->upper->GetPath()));
    EXPECT_FALSE(Enabled(36601));
    EXPECT_FALSE(Enabled(kCmdPaletteArrows));
}

// Decorations of the element take the selection into their slot and give it back when they
// are dissolved, each as one undo step; the Chinese braced counts only on a Chinese system.
TEST_F(FormulaTemplatesTest, DecorationsWrapTheSelectionAndGiveItBack) {
    WordPageWithAb();
    struct Case {
        UINT wrap, dissolve;
        const char* built;
    } cases[] = {{36161, 36180, "U0(ab)"}, {36133, 36137, "O12(ab)"}};
    for (const Case& c : cases) {
        Text()->SetSelection(CTextPos(0, Text()->GetPath()), CTextPos(2, Text()->GetPath()));
        ASSERT_TRUE(Enabled(c.wrap)) << c.wrap;
        Command(c.wrap);
        EXPECT_EQ(c.built, Describe(Text()->GetAt(0))) << c.wrap;
        EXPECT_FALSE(Text()->HasSelection()) << c.wrap;
        EXPECT_EQ(0, Text()->GetCaretPos().index) << c.wrap << ": the caret before the structure";
        EXPECT_FALSE(Enabled(c.dissolve == 36137 ? 36180 : 36137)) << "the other kind of decoration";
        ASSERT_TRUE(Enabled(c.dissolve)) << c.dissolve;
        Command(c.dissolve);
        EXPECT_EQ(CString(L"ab"), Plain(Text())) << c.dissolve;
        EXPECT_EQ(2, Text()->GetCaretPos().index) << c.dissolve << ": after the kept content";
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(c.built, Describe(Text()->GetAt(0))) << c.dissolve;
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(CString(L"ab"), Plain(Text())) << c.wrap;
    }

    Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    EXPECT_FALSE(Enabled(36181)) << "not on this system";
    OverrideSystemLanguage(MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED));
    const bool offered = Enabled(36182);
    Command(36182);
    OverrideSystemLanguage(0);
    EXPECT_TRUE(offered);
    EXPECT_EQ("L([U10(^)]|~|nu4e2a)", Describe(Text()->GetAt(1), Text()->FindRow(Text()->GetCaretPos())));
    auto* limits = dynamic_cast<CEqLimits*>(Text()->GetAt(1));
    ASSERT_NE(limits, nullptr);
    EXPECT_EQ(0xFF1A, limits->lower->GetAt(2)->GetCode());
    EXPECT_EQ(2, limits->lower->GetLevel());
}
