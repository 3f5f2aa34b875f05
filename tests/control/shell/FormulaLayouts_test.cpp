// Fences, matrices, column calculations, divisions, brace groups, systems of equations and
// maps through a real frame: each template command builds its structure at the caret of a
// word page and of a text box, with its ready-made characters and the caret where typing
// goes on, as one undo step; the palettes open with the cells the caret allows; the
// layout dialogs set the structure on OK and change nothing on Cancel.
#include <gtest/gtest.h>
#include <functional>
#include <span>
#include <string>
#include <vector>
#include "control/formula/FormulaBuilder.h"
#include "control/res/DialogIds.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/text/CharElement.h"
#include "control/document/PageCommands.h"
#include "control/shell/QivMain.h"
#include "tests/control/shell/FormulaTextTest.h"
#include "tests/control/shell/DialogDriver.h"

using namespace controltest;

namespace {

// The characters of a structure's boxes in reading order, nested structures in brackets,
// symbol-font glyphs as "#".
std::wstring Characters(CInlineElement* structure) {
    std::wstring out;
    std::vector<CElementRow*> boxes;
    structure->GetBoxes(boxes);
    for (CElementRow* box : boxes)
        for (int i = 0; i < box->GetCount(); ++i) {
            CInlineElement* e = box->GetAt(i);
            if (auto* c = dynamic_cast<CCharElement*>(e))
                out += e->GetCode() == 0xFF21 ? L'#' : c->ch;
            else if (e->GetCode() != kCodePlaceholder && e->GetCode() != kCodeEndMark)
                out += L"[" + Characters(e) + L"]";
        }
    return out;
}

int BoxCount(CInlineElement* structure) {
    std::vector<CElementRow*> boxes;
    structure->GetBoxes(boxes);
    return (int)boxes.size();
}

// Where the caret ends: in the text's own row (after or before the new structure), or in
// box `box` (in the order of GetBoxes) of a structure of code `owner` at index `index`.
struct CaretPlace {
    WORD owner;  // 0: the text's own row
    int box;
    int index;
};
constexpr CaretPlace kAfter{0, 0, 2};
constexpr CaretPlace kBefore{0, 0, 1};

struct LayoutCase {
    UINT id;
    WORD code;
    int boxes;
    const wchar_t* characters;
    CaretPlace caret;
};

const LayoutCase kCases[] = {
    {37100, kCodeFence, 1, L"", {kCodeFence, 0, 1}},
    {37131, kCodeFence, 1, L"", {kCodeFence, 0, 1}},
    {37154, kCodeFence, 1, L"b", kBefore},
    {37330, kCodeScripts, 2, L"[]2", {kCodeFence, 0, 1}},
    {37335, kCodeScripts, 2, L"[]#", {kCodeFence, 0, 1}},
    {37338, kCodeScripts, 2, L"[]\u2212", {kCodeFence, 0, 1}},
    {36394, kCodeBraKet, 2, L"", kAfter},
    {36371, kCodeMatrix, 2, L"", kAfter},
    {36375, kCodeMatrix, 6, L"", kAfter},
    {36389, kCodeMatrix, 16, L"", kAfter},
    {36391, kCodeMatrix, 9, L"[a1][b1][c1][a2][b2][c2][a3][b3][c3]", kAfter},
    {36392, kCodeMatrix, 16, L"[a11][a12]\u22EF[a1n][a21][a22]\u22EF[a2n][an1][an2]\u22EF[ann]", kAfter},
    {36393, kCodeMatrix, 20,
     L"[a11][a12]\u22EF[a1(n\u22121)][b1][a21][a22]\u22EF[a2(n\u22121)][b2][an1][an2]\u22EF[an(n\u22121)][bn]", kAfter},
    {36632, kCodeColumnCalc, 3, L" +", {kCodeColumnCalc, 0, 2}},
    {36638, kCodeColumnCalc, 6, L" \u00D7", {kCodeColumnCalc, 0, 2}},
    {36651, kCodeLongDivision, 2, L"", {kCodeLongDivision, 1, 1}},
    {36656, kCodeLongDivision, 11, L"", {kCodeLongDivision, 10, 1}},
    {36663, kCodeShortDivision, 7, L"", {kCodeShortDivision, 4, 1}},
    {36709, kCodeBraceGroup, 4, L"", {kCodeBraceGroup, 0, 1}},
    {36731, kCodeBraceGroup, 2, L"", {kCodeBraceGroup, 0, 1}},
    {36750, kCodeBraceGroup, 2, L"[a1]x+[b1]y=[c1][a2]x+[b2]y=[c2]", kAfter},
    {36751, kCodeBraceGroup, 3, L"[a1]x+[b1]y+[c1]z=[d1][a2]x+[b2]y+[c2]z=[d2][a3]x+[b3]y+[c3]z=[d3]", kAfter},
    {36752, kCodeBraceGroup, 4,
     L"[a11][x1]+[a12][x2]+\u22EF+[a1n][xn]=[b1][a21][x1]+[a22][x2]+\u22EF+[a2n][xn]=[b2]"
     L"\u22EF\u22EF\u22EF\u22EF\u22EF[an1][x1]+[an2][x2]+\u22EF+[ann][xn]=[bn]",
     kAfter},
    {36860, kCodeOneToManyMap, 4, L"[]", {kCodeOneToManyMap, 3, 1}},
    {36861, kCodeOneToManyMap, 4, L"[]", {kCodeOneToManyMap, 3, 1}},
    {36862, kCodeOneToManyMap, 4, L"", {kCodeOneToManyMap, 3, 1}},
};

// Every template id of these palettes that inserts without a dialog.
std::vector<UINT> LayoutIds() {
    std::vector<UINT> ids;
    auto add = [&](UINT first, UINT last) {
        for (UINT id = first; id <= last; ++id) ids.push_back(id);
    };
    add(kCmdFenceFirst, kCmdFenceLast);
    add(kCmdFenceWrapFirst, kCmdFenceWrapLast);
    add(kCmdFencePowerFirst, kCmdFencePowerLast);
    add(kCmdBraKet, kCmdBraKet);
    add(kCmdMatrixPresetFirst, kCmdMatrixPresetLast);
    add(kCmdDeterminantFirst, kCmdDeterminantLast);
    add(kCmdColumnCalcFirst, kCmdColumnCalcLast);
    add(kCmdLongDivisionFirst, kCmdLongDivisionLast);
    add(kCmdShortDivisionFirst, kCmdShortDivisionLast);
    add(kCmdBraceGroupFirst, kCmdBraceGroupLast);
    add(kCmdEquationsFirst, kCmdEquationsLast);
    add(kCmdNestedMapFirst, kCmdNestedMapLast);
    return ids;
}

class FormulaLayoutsTest : public FormulaTextTest {
protected:
    void CaretBetween() { Text()->SetCaretPos(CTextPos(1, Text()->GetPath())); }
    // The structure the command put after the "a".
    CInlineElement* Built() { return Text() && Text()->GetCount() > 2 ? Text()->GetAt(1) : nullptr; }

    void RunCases(const std::function<void()>& reset) {
        for (const LayoutCase& c : kCases) {
            SCOPED_TRACE(testing::Message() << c.id);
            ASSERT_TRUE(Enabled(c.id));
            Command(c.id);
            CInlineElement* built = Built();
            ASSERT_NE(built, nullptr);
            EXPECT_EQ(c.code, built->GetCode());
            EXPECT_EQ(c.boxes, BoxCount(built));
            EXPECT_EQ(std::wstring(c.characters), Characters(built));
            CParagraph* text = Text();
            CElementRow* caretRow = text->FindRow(text->GetCaretPos());
            ASSERT_NE(caretRow, nullptr);
            EXPECT_EQ(c.caret.index, text->GetCaretPos().index);
            EXPECT_FALSE(text->HasSelection());
            if (c.caret.owner == 0) {
                EXPECT_EQ(caretRow, text);
            } else {
                auto* owner = dynamic_cast<CInlineElement*>(caretRow->GetParent());
                ASSERT_NE(owner, nullptr);
                EXPECT_EQ(c.caret.owner, owner->GetCode());
                std::vector<CElementRow*> boxes;
                owner->GetBoxes(boxes);
                ASSERT_LT(c.caret.box, (int)boxes.size());
                EXPECT_EQ(boxes[c.caret.box], caretRow);
            }
            Command(ID_EDIT_UNDO);
            reset();
            ASSERT_NE(Text(), nullptr);
            EXPECT_EQ(CString(L"ab"), Plain(Text())) << "one undo takes it back";
            CaretBetween();
        }
    }

    // Runs the command while the script works the dialog it opens.
    void WithDialog(UINT id, const std::function<void(HWND)>& script) {
        AfxSetDialogHook([&](CDialog& d) { script(d.GetSafeHwnd()); });
        Command(id);
        AfxSetDialogHook(nullptr);
    }
    // Picks the item of a drop-down list as a user's choice notifies it.
    static void Choose(HWND dialog, int list, int index) {
        HWND box = ::GetDlgItem(dialog, list);
        ::SendMessageW(box, CB_SETCURSEL, (WPARAM)index, 0);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELCHANGE), (LPARAM)box);
        ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(list, CBN_SELENDOK), (LPARAM)box);
    }
};

}  // namespace

TEST_F(FormulaLayoutsTest, EachTemplateBuildsItsStructureInAWordPage) {
    WordPageWithAb();
    RunCases([this] { CaretBetween(); });
}

TEST_F(FormulaLayoutsTest, EachTemplateBuildsItsStructureInATextBox) {
    TextBoxWithAb();
    RunCases([this] { EditTextBox(); });
}

// Every template id of these palettes inserts one structure that one undo takes away; the
// delimiter pairs, the matrix presets and the brace-group code follow their tables.
TEST_F(FormulaLayoutsTest, EveryTemplateIdInsertsAsOneUndoStep) {
    WordPageWithAb();
    const struct {
        UINT id;
        int left, right;
    } fences[] = {{37108, 2, 3}, {37116, 3, 0}, {37117, 0, 3}, {37154, 9, 9}, {37171, 0, 9}};
    const struct {
        UINT id;
        int bracket, rows, columns;
    } matrices[] = {{36371, 0, 2, 1}, {36375, 0, 3, 2}, {36376, 0, 2, 3}, {36386, 3, 3, 3}, {36389, 6, 4, 4}};
    const struct {
        UINT id;
        int rows, left, right;
    } groups[] = {{36701, 2, 1, 0}, {36709, 4, 1, 1}, {36731, 2, 0, 4}, {36738, 3, 5, 0}, {36745, 4, 5, 5}};
    for (UINT id : LayoutIds()) {
        SCOPED_TRACE(testing::Message() << id);
        ASSERT_TRUE(Enabled(id));
        Command(id);
        CInlineElement* built = Built();
        ASSERT_NE(built, nullptr);
        for (const auto& f : fences)
            if (f.id == id) {
                auto* fence = dynamic_cast<CEqFence*>(built);
                ASSERT_NE(fence, nullptr);
                EXPECT_EQ(f.left, fence->leftKind);
                EXPECT_EQ(f.right, fence->rightKind);
            }
        for (const auto& m : matrices)
            if (m.id == id) {
                auto* matrix = dynamic_cast<CEqMatrix*>(built);
                ASSERT_NE(matrix, nullptr);
                EXPECT_EQ(m.bracket, matrix->delimiterKind);
                EXPECT_EQ(m.rows, matrix->rows);
                EXPECT_EQ(m.columns, matrix->columns);
            }
        for (const auto& g : groups)
            if (g.id == id) {
                auto* group = dynamic_cast<CEqBraceGroup*>(built);
                ASSERT_NE(group, nullptr);
                EXPECT_EQ(g.rows, group->rowCount);
                EXPECT_EQ(g.left, group->leftConnector);
                EXPECT_EQ(g.right, group->rightConnector);
            }
        Command(ID_EDIT_UNDO);
        EXPECT_EQ(CString(L"ab"), Plain(Text()));
        CaretBetween();
    }
    // At the end of the text nothing can be wrapped in a fence.
    Text()->SetCaretPos(CTextPos(2, Text()->GetPath()));
    EXPECT_FALSE(Enabled(kCmdFenceWrapFirst));
    EXPECT_TRUE(Enabled(kCmdFenceFirst));
    EXPECT_FALSE(Enabled(kCmdFenceDissolve)) << "no fence after the caret";
}

// The fence after the caret gives way to its content; the rule commands set and clear the
// rule under the caret's row of a column calculation.
TEST_F(FormulaLayoutsTest, FencesDissolveAndRulesComeAndGo) {
    WordPageWithAb();
    Command(37140);  // "b" in parentheses, the caret before them
    ASSERT_TRUE(Enabled(kCmdFenceDissolve));
    Command(kCmdFenceDissolve);
    EXPECT_EQ(CString(L"ab"), Plain(Text()));
    EXPECT_EQ(2, Text()->GetCaretPos().index) << "after the kept content";

    CaretBetween();
    Command(36632);  // the caret after the space of row 0, which has no rule
    auto* calc = dynamic_cast<CEqColumnCalc*>(Built());
    ASSERT_NE(calc, nullptr);
    EXPECT_FALSE(Enabled(kCmdColumnCalcRemoveRule));
    ASSERT_TRUE(Enabled(kCmdColumnCalcAddRule));
    Command(kCmdColumnCalcAddRule);
    calc = dynamic_cast<CEqColumnCalc*>(Built());
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(1, calc->ruleFlags[0]);
    EXPECT_FALSE(Enabled(kCmdColumnCalcAddRule));
    Command(ID_EDIT_UNDO);
    calc = dynamic_cast<CEqColumnCalc*>(Built());
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(0, calc->ruleFlags[0]) << "one undo step";
    // Directly before the structure: its last row, which has no rule either.
    CaretBetween();
    Command(kCmdColumnCalcAddRule);
    calc = dynamic_cast<CEqColumnCalc*>(Built());
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(1, calc->ruleFlags[2]);
}

// The palettes open from the frame with the cells the caret allows, sized to their rows.
TEST_F(FormulaLayoutsTest, PalettesOpenWithTheCellsTheCaretAllows) {
    struct Shown {
        CSize window;
        int cells = -1;
    };
    auto open = [this](UINT palette) {
        Shown shown;
        AfxSetDialogHook([&](CDialog& dialog) {
            shown.cells = 0;
            if (auto* popup = dynamic_cast<CPopupGridDlg*>(&dialog)) {
                shown.window = popup->GetWindowSize();
                for (int row = 0; row < 12; ++row)
                    for (int column = 0; column < 12; ++column)
                        if (CGridCell* cell = popup->GetCell(column, row); cell && cell->IsValid()) ++shown.cells;
            } else if (auto* popup2 = dynamic_cast<CPopupGridDlg2*>(&dialog)) {
                shown.window = popup2->GetWindowSize();
                for (int row = 0; row < 12; ++row)
                    for (int column = 0; column < 12; ++column)
                        if (CGridCell2* cell = popup2->GetCell(column, row); cell && cell->IsValid()) ++shown.cells;
            }
            dialog.PostMessage(WM_KEYDOWN, VK_ESCAPE, 0);
        });
        Command(palette);
        AfxSetDialogHook(nullptr);
        return shown;
    };
    const UINT palettes[] = {kCmdPaletteFences, kCmdPaletteMatrices, kCmdPaletteDivision,
                             kCmdPaletteBraces, kCmdPaletteMappings, kCmdPaletteSets};
    Open(ID_FILE_NEW_PRESENTATION);
    for (UINT palette : palettes) EXPECT_FALSE(Enabled(palette)) << palette << ": no text is being edited";

    WordPageWithAb();
    struct Case {
        const char* where;
        UINT palette;
        int columns, rows, size, cells;
    } cases[] = {
        {"before a letter", kCmdPaletteFences, 11, 7, 24, 75},  {"before a letter", kCmdPaletteMatrices, 8, 3, 24, 23},
        {"before a letter", kCmdPaletteDivision, 8, 3, 24, 20}, {"before a letter", kCmdPaletteBraces, 11, 4, 24, 40},
        {"before a letter", kCmdPaletteMappings, 6, 4, 24, 20}, {"before a letter", kCmdPaletteSets, 6, 4, 32, 23},
    };
    for (const Case& c : cases) {
        CaretBetween();
        EXPECT_TRUE(Enabled(c.palette)) << c.where << c.palette;
        const Shown shown = open(c.palette);
        EXPECT_EQ(c.cells, shown.cells) << c.where << " " << c.palette;
        const CSize expected = c.palette == kCmdPaletteMappings
                                   ? CPopupGridDlg2(c.columns, c.rows, c.size, c.size).GetWindowSize()
                                   : CPopupGridDlg(c.columns, c.rows, c.size, c.size).GetWindowSize();
        EXPECT_EQ(expected, shown.window) << c.where << " " << c.palette;
    }
    // At the end nothing can be wrapped: only the four rows of new fences.
    Text()->SetCaretPos(CTextPos(2, Text()->GetPath()));
    const Shown atEnd = open(kCmdPaletteFences);
    EXPECT_EQ(43, atEnd.cells);
    EXPECT_EQ(CPopupGridDlg(11, 4, 24, 24).GetWindowSize(), atEnd.window);
    // A 3 x 3 matrix directly after the caret adds the row of its four edit cells; the
    // caret that the template leaves after it, in the body text, has none.
    CaretBetween();
    Command(36377);
    const Shown after = open(kCmdPaletteMatrices);
    EXPECT_EQ(23, after.cells);
    EXPECT_EQ(CPopupGridDlg(8, 3, 24, 24).GetWindowSize(), after.window);
    CaretBetween();
    const Shown matrix = open(kCmdPaletteMatrices);
    EXPECT_EQ(27, matrix.cells);
    EXPECT_EQ(CPopupGridDlg(8, 4, 24, 24).GetWindowSize(), matrix.window);
}

// The connector buttons of the two mapping dialogs, drawn by the dialogs themselves: each
// shows a picture of its own in the middle of the button (24 x 24), none of them blank.
TEST_F(FormulaLayoutsTest, EveryConnectorButtonShowsAPictureOfItsOwn) {
    WordPageWithAb();
    struct Dialog {
        UINT command;
        int first, count;
    } dialogs[] = {
        {kCmdBraceGroupDialog, IDC_ROWMAP_LEFT, 12},  // L0-L5, R0-R5
        {kCmdMapDialog, IDC_COLMAP_FIRST, 8},         // U2-U5, D2-D5
    };
    constexpr int kPicture = 24;
    for (const Dialog& dialog : dialogs) {
        std::vector<std::vector<bool>> pictures;  // the dark pixels of each button's middle
        std::vector<int> inks;
        bool opened = false;
        WithDialog(dialog.command, [&](HWND d) {
            opened = true;
            for (int id = dialog.first; id < dialog.first + dialog.count; ++id) {
                HWND button = ::GetDlgItem(d, id);
                RECT r{};
                ::GetClientRect(button, &r);
                BITMAPINFO info{};
                info.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB};
                void* bits = nullptr;
                HDC dc = ::CreateCompatibleDC(nullptr);
                HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
                HGDIOBJ old = ::SelectObject(dc, bitmap);
                ::FillRect(dc, &r, (HBRUSH)::GetStockObject(LTGRAY_BRUSH));
                DRAWITEMSTRUCT draw{ODT_BUTTON, (UINT)id, 0, ODA_DRAWENTIRE, 0, button, dc, r, 0};
                ::SendMessageW(d, WM_DRAWITEM, (WPARAM)id, (LPARAM)&draw);
                ::GdiFlush();
                const DWORD* pixels = static_cast<const DWORD*>(bits);
                std::vector<bool> dark;
                int ink = 0;
                const int x0 = (r.right - kPicture) / 2, y0 = (r.bottom - kPicture) / 2;
                for (int y = y0; y < y0 + kPicture; ++y)
                    for (int x = x0; x < x0 + kPicture; ++x) {
                        const DWORD p = pixels[(size_t)y * r.right + x];
                        const bool isDark = ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 3 * 140;
                        dark.push_back(isDark);
                        ink += isDark;
                    }
                ::SelectObject(dc, old);
                ::DeleteObject(bitmap);
                ::DeleteDC(dc);
                pictures.push_back(dark);
                inks.push_back(ink);
            }
            dialogdriver::Click(d, IDCANCEL);
        });
        ASSERT_TRUE(opened) << dialog.command;
        for (int k = 0; k < dialog.count; ++k) {
            EXPECT_GE(inks[(size_t)k], 12)
                << "dialog " << dialog.command << ": button " << dialog.first + k << " shows no picture";
            for (int j = 0; j < k; ++j)
                EXPECT_NE(pictures[(size_t)j], pictures[(size_t)k])
                    << "dialog " << dialog.command << ": buttons " << dialog.first + j << " and " << dialog.first + k
                    << " show the same picture";
        }
    }
}

// The five layout dialogs through their commands: OK inserts what was chosen, Cancel
// changes nothing.
TEST_F(FormulaLayoutsTest, LayoutDialogsSetTheStructureOnOkAndNothingOnCancel) {
    WordPageWithAb();
    for (UINT id : {kCmdMatrixDialog, kCmdColumnCalcDialog, kCmdBraceGroupDialog, kCmdMapDialog, kCmdSetDialog}) {
        ASSERT_TRUE(Enabled(id)) << id;
        WithDialog(id, [](HWND dialog) { dialogdriver::Click(dialog, IDCANCEL); });
        EXPECT_EQ(CString(L"ab"), Plain(Text())) << id << ": cancelled";
        EXPECT_EQ(3, Text()->GetCount()) << id << ": nothing inserted";
    }

    // Matrix: 4 rows, 3 columns, centred, same width, "(   )" then "[   ]".
    WithDialog(kCmdMatrixDialog, [](HWND dialog) {
        Choose(dialog, IDC_MATRIX_ROWS, 2);
        Choose(dialog, IDC_MATRIX_COLUMNS, 2);
        dialogdriver::Click(dialog, IDC_MATRIX_ALIGN_CENTER);
        dialogdriver::Click(dialog, IDC_MATRIX_SAME_WIDTH);
        dialogdriver::Click(dialog, IDC_MATRIX_BRACKET_ROUND);
        dialogdriver::Click(dialog, IDC_MATRIX_BRACKET_SQUARE);
        EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(dialog, IDC_MATRIX_BRACKET_ROUND));
        EXPECT_EQ(BST_UNCHECKED, ::IsDlgButtonChecked(dialog, IDC_MATRIX_ALIGN_LEFT));
        dialogdriver::Click(dialog, IDOK);
    });
    auto* matrix = dynamic_cast<CEqMatrix*>(Built());
    ASSERT_NE(matrix, nullptr);
    EXPECT_EQ(4, matrix->rows);
    EXPECT_EQ(3, matrix->columns);
    EXPECT_EQ(1, matrix->columnAlignment);
    EXPECT_EQ(1, matrix->equalWidths);
    EXPECT_EQ(2, matrix->delimiterKind);
    EXPECT_EQ(2, Text()->GetCaretPos().index) << "the caret after the matrix";
    Command(ID_EDIT_UNDO);
    CaretBetween();

    // Column calculation confirmed at once: 3 lines, a rule under the second. Then 5 lines
    // with a rule under line 5 too, lowered to 2 (lines 3-12 disabled, flags kept) and
    // raised to 5 again.
    WithDialog(kCmdColumnCalcDialog, [](HWND dialog) { dialogdriver::Click(dialog, IDOK); });
    auto* calc = dynamic_cast<CEqColumnCalc*>(Built());
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(3, calc->rowCount);
    EXPECT_EQ(std::vector<int>({0, 1, 0}), std::vector<int>(calc->ruleFlags, calc->ruleFlags + 3));
    Command(ID_EDIT_UNDO);
    CaretBetween();
    WithDialog(kCmdColumnCalcDialog, [](HWND dialog) {
        Choose(dialog, IDC_FUNCTION_LINES, 3);
        dialogdriver::Click(dialog, IDC_FUNCTION_FIRST_BUTTON + 4);
        Choose(dialog, IDC_FUNCTION_LINES, 0);
        EXPECT_FALSE(dialogdriver::IsEnabled(dialog, IDC_FUNCTION_FIRST_RULE + 4));
        EXPECT_TRUE(dialogdriver::IsEnabled(dialog, IDC_FUNCTION_FIRST_RULE + 1));
        Choose(dialog, IDC_FUNCTION_LINES, 3);
        EXPECT_EQ(BST_CHECKED, ::IsDlgButtonChecked(dialog, IDC_FUNCTION_FIRST_RULE + 4));
        dialogdriver::Click(dialog, IDOK);
    });
    calc = dynamic_cast<CEqColumnCalc*>(Built());
    ASSERT_NE(calc, nullptr);
    EXPECT_EQ(5, calc->rowCount);
    EXPECT_EQ(std::vector<int>({0, 1, 0, 0, 1}), std::vector<int>(calc->ruleFlags, calc->ruleFlags + 5));
    Command(ID_EDIT_UNDO);
    CaretBetween();

    // Brace group: L0 refused while R0 is pressed; R2 then L0 gives right 2 only; 10 rows.
    WithDialog(kCmdBraceGroupDialog, [](HWND dialog) {
        dialogdriver::Click(dialog, IDC_ROWMAP_LEFT);
        dialogdriver::Click(dialog, IDC_ROWMAP_RIGHT + 2);
        dialogdriver::Click(dialog, IDC_ROWMAP_LEFT);
        Choose(dialog, IDC_ROWMAP_ROWS, 8);
        dialogdriver::Click(dialog, IDOK);
    });
    auto* group = dynamic_cast<CEqBraceGroup*>(Built());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(10, group->rowCount);
    EXPECT_EQ(0, group->leftConnector);
    EXPECT_EQ(2, group->rightConnector);
    Command(ID_EDIT_UNDO);
    CaretBetween();
    WithDialog(kCmdBraceGroupDialog, [](HWND dialog) {
        dialogdriver::Click(dialog, IDC_ROWMAP_LEFT);  // refused: the right side has none
        dialogdriver::Click(dialog, IDOK);
    });
    group = dynamic_cast<CEqBraceGroup*>(Built());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(2, group->rowCount);
    EXPECT_EQ(1, group->leftConnector);
    EXPECT_EQ(0, group->rightConnector);
    Command(ID_EDIT_UNDO);
    CaretBetween();

    // One-to-many map: "D3" with "Rect Box" and 5 columns: root below, lower style 3.
    WithDialog(kCmdMapDialog, [](HWND dialog) {
        dialogdriver::Click(dialog, IDC_COLMAP_FIRST + 5);
        ::CheckDlgButton(dialog, IDC_COLMAP_RECT_BOX, BST_CHECKED);
        Choose(dialog, IDC_COLMAP_COLUMNS, 3);
        dialogdriver::Click(dialog, IDOK);
    });
    auto* map = dynamic_cast<CEqOneToManyMap*>(Built());
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(5, map->branchCount);
    EXPECT_EQ(0, map->downwardStyle);
    EXPECT_EQ(3, map->upwardStyle);
    ASSERT_NE(map->root, nullptr);
    EXPECT_EQ(1, map->root->frameFlag);
    Command(ID_EDIT_UNDO);
    CaretBetween();

    // Two sets: the second list on its first item gives one set.
    WithDialog(kCmdSetDialog, [](HWND dialog) {
        Choose(dialog, IDC_MULTIMAP_FIRST_LINE, 4);
        dialogdriver::Click(dialog, IDOK);
    });
    auto* sets = dynamic_cast<CEqSetDiagram*>(Built());
    ASSERT_NE(sets, nullptr);
    EXPECT_EQ(6, sets->counts[0]);
    EXPECT_EQ(0, sets->counts[1]);
    Command(ID_EDIT_UNDO);
    EXPECT_EQ(CString(L"ab"), Plain(Text()));
}

namespace {

// Reads the frame's own message map and its command rows.
struct FrameMap : CQivMain {
    static const AFX_MSGMAP* Own() { return GetThisMessageMap(); }
    using CQivMain::CommandRow;
    static std::span<const CommandRow> Rows() { return CommandRows(); }
};

// The command and update entries of the frame's own map.
std::vector<const AFX_MSGMAP_ENTRY*> FrameCommandEntries() {
    std::vector<const AFX_MSGMAP_ENTRY*> commands;
    for (const AFX_MSGMAP_ENTRY* e = FrameMap::Own()->lpEntries; e->pfn; ++e)
        if (e->nMessage == WM_COMMAND && (e->nCode == CN_COMMAND || e->nCode == CN_UPDATE_COMMAND_UI))
            commands.push_back(e);
    return commands;
}

}  // namespace

// Every command of the frame has one handler and one update handler: no two entries of the
// frame's map claim the same id, so none reaches its handler only by standing first (the
// map dialog's id lies between the ids of the new maps).
TEST(FrameCommandMap, NoCommandIdIsClaimedByTwoEntries) {
    const std::vector<const AFX_MSGMAP_ENTRY*> commands = FrameCommandEntries();
    ASSERT_GT(commands.size(), 20u);
    for (size_t i = 0; i < commands.size(); ++i)
        for (size_t j = i + 1; j < commands.size(); ++j) {
            const AFX_MSGMAP_ENTRY& a = *commands[i];
            const AFX_MSGMAP_ENTRY& b = *commands[j];
            if (a.nCode == b.nCode && a.nID <= b.nLastID && b.nID <= a.nLastID)
                ADD_FAILURE() << (a.nCode == CN_COMMAND ? "commands " : "updates ") << a.nID << "-" << a.nLastID
                              << " and " << b.nID << "-" << b.nLastID;
        }
}

// The map holds one range a family and the frame's rows give each command of a range its
// handlers: every row lies inside one update range and, when it runs something, inside one
// command range (the Windows menu's ids have states only, the control runs them); no two
// rows share an id; a row runs one handler or none.
TEST(FrameCommandMap, EveryCommandRowLiesInsideOneFamilyRange) {
    const std::vector<const AFX_MSGMAP_ENTRY*> commands = FrameCommandEntries();
    const std::span<const FrameMap::CommandRow> rows = FrameMap::Rows();
    ASSERT_GT(rows.size(), 50u);
    EXPECT_LT(commands.size(), 70u) << "one range a family";
    auto claims = [&](UINT id, UINT code) {
        int count = 0;
        for (const AFX_MSGMAP_ENTRY* e : commands)
            if (e->nCode == code && id >= e->nID && id <= e->nLastID) ++count;
        return count;
    };
    for (size_t i = 0; i < rows.size(); ++i) {
        const FrameMap::CommandRow& row = rows[i];
        SCOPED_TRACE(testing::Message() << "row " << row.first << "-" << row.last);
        ASSERT_LE(row.first, row.last);
        const bool runs = row.run || row.runId;
        EXPECT_FALSE(row.run && row.runId) << "one handler";
        EXPECT_TRUE(runs || row.update) << "a row with nothing to do";
        for (UINT id : {row.first, row.last}) {
            EXPECT_EQ(claims(id, CN_COMMAND), runs ? 1 : 0) << "command " << id;
            EXPECT_EQ(claims(id, CN_UPDATE_COMMAND_UI), 1) << "update " << id;
        }
        for (size_t j = i + 1; j < rows.size(); ++j)
            EXPECT_TRUE(rows[j].last < row.first || rows[j].first > row.last)
                << "shares ids with row " << rows[j].first << "-" << rows[j].last;
    }
}

// The page's own commands (PageCommands.h) reach the page through the map: each lies inside
// one command range and one update range of the frame's map, and no frame row takes it.
TEST(FrameCommandMap, EveryPageCommandLiesInsideOneFamilyRangeAndNoRowShadowsIt) {
    const std::vector<const AFX_MSGMAP_ENTRY*> commands = FrameCommandEntries();
    int pageCommands = 0;
    for (UINT id = 1; id < 0x10000; ++id) {
        if (!IsPageCommand(id)) continue;
        ++pageCommands;
        int run = 0, update = 0;
        for (const AFX_MSGMAP_ENTRY* e : commands) {
            if (id < e->nID || id > e->nLastID) continue;
            (e->nCode == CN_COMMAND ? run : update) += 1;
        }
        EXPECT_EQ(run, 1) << "command " << id;
        EXPECT_EQ(update, 1) << "update " << id;
        for (const FrameMap::CommandRow& row : FrameMap::Rows())
            EXPECT_FALSE(id >= row.first && id <= row.last) << id << " is also the frame's row " << row.first;
    }
    EXPECT_GT(pageCommands, 30) << "the object, table, picture and pinyin families";
}
