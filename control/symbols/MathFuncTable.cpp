/*
 * Builds the function-name table from a fixed grid of names and lays it out in the palette. Each
 * row is read up to its first empty slot: 8, 8, 10, 10 and then five rows of 12 names give 96
 * entries. An entry's index is its order in that walk. Command 45000 + n is therefore turned back
 * into a name by rebuilding the table and taking entry n.
 */
#include "control/symbols/MathFuncTable.h"

#include <algorithm>
#include <cwchar>
#include "control/formula/FormulaCommandIds.h"
#include "control/symbols/PaletteGrid.h"
#include "control/symbols/PopupGridDlg.h"

namespace {

// The names row by row, each row from column 0.
const wchar_t* const kRows[9][12] = {
    {L"sin", L"cos", L"tan", L"tg", L"cot", L"sec", L"csc", L"cosec"},
    {L"arcsin", L"arccos", L"arctan", L"arctg", L"arccot", L"arcsec", L"arccsc", L"arccosec"},
    {L"sinh", L"sh", L"cosh", L"ch", L"tanh", L"th", L"coth", L"sech", L"csch", L"cosech"},
    {L"arsinh", L"arsh", L"arcosh", L"arch", L"artanh", L"arth", L"arcoth", L"arsech", L"arcsch", L"arcosech"},
    {L"arc", L"arg", L"card", L"curl", L"div", L"grad", L"erf", L"Im", L"inf", L"int", L"lb", L"lg"},
    {L"lim", L"ln", L"log", L"max", L"min", L"mod", L"Re", L"rot", L"sgn", L"sign", L"sub", L"sup"},
    {L"cf", L"codom", L"const", L"cov", L"dB", L"deg", L"det", L"diag", L"dim", L"dom", L"em", L"exp"},
    {L"fld", L"hom", L"Imf", L"ind", L"ker", L"lm", L"lub", L"mag", L"mes", L"mesh", L"mol", L"ord"},
    {L"Pa", L"Pr", L"rad", L"ran", L"rank", L"rel", L"sn", L"spt", L"Sr", L"supp", L"tr", L"vec"},
};

// The array is zeroed and at most size - 1 characters are copied, so the result always ends in a
// zero and an overlong name is cut; a null source leaves it empty.
void CopyCut(wchar_t* target, size_t size, const wchar_t* source) {
    std::fill(target, target + size, L'\0');
    if (source) wcsncpy(target, source, size - 1);
}

}  // namespace

CMathFuncEntry::CMathFuncEntry(int column_, int row_, const wchar_t* name_, const wchar_t* face_, int height_,
                               int bold_)
    : row(row_), column(column_), height(height_), bold(bold_) {
    CopyCut(name, 16, name_);
    CopyCut(face, 32, face_);
}

CMathFuncTable::CMathFuncTable() {
    // Slots not listed in a row's initializer are null, which ends that row's loop. Every entry
    // gets the same face, height 16 and bold 1.
    for (int row = 0; row < 9; ++row)
        for (int column = 0; column < 12 && kRows[row][column]; ++column)
            Add(std::make_unique<CMathFuncEntry>(column, row, kRows[row][column], L"Times new Roman", 16, 1));
}

CMathFuncEntry* CMathFuncTable::GetAt(int index) const {
    return index >= 0 && index < GetCount() ? m_entries[index].get() : nullptr;
}

void CMathFuncTable::RemoveAll() {
    while (!m_entries.empty()) m_entries.pop_back();
}

CString CMathFuncTable::NameOfCommand(UINT command) {
    if (command < kCmdFunctionNameFirst || command > kCmdFunctionNameLast) return CString();
    // A whole table is built for each call. Commands 45096 to 45099 are in range but have no
    // entry, so they give an empty string.
    CMathFuncTable table;
    CMathFuncEntry* entry = table.GetAt((int)(command - kCmdFunctionNameFirst));
    return entry ? CString(entry->name) : CString();
}

FunctionPaletteGeometry GetFunctionPaletteGeometry(const CMathFuncTable& table) {
    // With the default members this gives 12 columns (5 is raised to 12), 9 + 3 = 12 rows, and
    // cells of 48 x 17.
    return {std::max(table.columns, 12), table.rows + CMathFuncTable::kIconRows, std::max(table.cellWidth, 32),
            std::max(table.cellHeight, 17)};
}

void FillFunctionPalette(CPopupGridDlg& popup, const CMathFuncTable& table, CWnd* owner, PaletteStrips& strips) {
    // The icon rows are placed first, with no paragraph to test against.
    PlacePaletteCells(popup, owner, strips, FunctionIconCells(), nullptr);
    for (int n = 0; n < table.GetCount(); ++n) {
        const CMathFuncEntry* entry = table.GetAt(n);
        GridTextCellDesc cell;
        cell.owner = owner;
        // The command uses the same index n that NameOfCommand subtracts. The row is moved down
        // past the icon rows, so "sin" lands at column 0, row 3.
        cell.command = (int)kCmdFunctionNameFirst + n;
        cell.column = entry->column;
        cell.row = entry->row + CMathFuncTable::kIconRows;
        cell.text = entry->name;
        cell.face = entry->face;
        cell.height = entry->height;
        cell.bold = entry->bold;
        popup.SetTextCell(cell);
    }
}
