// The ready-made fences, matrices, column calculations, divisions, brace groups, systems of
// equations and nested maps. Each family is a table of what its commands build; the
// common template builder makes the structures and puts them at the caret.
#include "control/formula/FormulaBuilder.h"
#include "control/formula/FormulaCommandIds.h"
#include "control/formula/FormulaTemplates.h"

namespace {

// Sub(base; subscript): scripts with a base and a subscript only, built for the row.
CEqScripts* NewSubscripted(CElementRow* row, const CCharFormat& format, const wchar_t* base, const wchar_t* sub) {
    // The upper entry is nullptr, so the scripts get only a base and a subscript slot.
    auto* scripts = static_cast<CEqScripts*>(BuildTemplate(row, format, {kCodeScripts, {base, nullptr, sub}}));
    // The scripts are measured here, before the caller appends them to a row.
    scripts->Measure();
    return scripts;
}

void AppendSubscripted(CElementRow* row, const CCharFormat& format, const wchar_t* base, const wchar_t* sub) {
    AppendElement(row, NewSubscripted(row, format, base, sub));
}

// The midline ellipsis in the format's own face (an 0xFF22 character is drawn in its
// symbol font whatever the face says).
void AppendEllipsis(CElementRow* row, const CCharFormat& format) {
    // AppendTemplateText adds the ellipsis in the format's own face.
    AppendTemplateText(row, L"\u22EF", format);
    // The element second from the end of the row is the one whose face is set back to the format's
    // face.
    row->GetAt(row->GetCount() - 2)->format.face = format.face;
}

// 37330-37339: the fence pair around the empty base and the superscript.
struct FencePower {
    // One value that is passed as both the left and the right fence to Init.
    int16_t kind;
    const wchar_t* power;
};
// Ids run from kCmdFencePowerFirst in table order: the first six rows use fence kind 3 and the
// last four use kind 2.
const FencePower kFencePowers[] = {
    {3, L"2"},      {3, L"3"}, {3, L"k"}, {3, L"n"},      {3, L"x"},
    {3, L"\xF022"}, {2, L"2"}, {2, L"3"}, {2, L"\u2212"}, {2, L"+"},
};
// Ties the literal '\xF022' in the table to TemplateSymbol(0x22), the same symbol that
// NotationTemplates uses for kPrime.
static_assert(L'\xF022' == TemplateSymbol(0x22));

// 36632-36638: rows, the rows with a rule under them and the operator of row 1.
struct ColumnLayout {
    int rows;
    // Up to two row indices; a value of -1 marks an unused entry.
    int ruled[2];
    const wchar_t* op;
};
// For example, {5, {1, 3}, L"+"} gives five rows with rules under rows 1 and 3, and "+" in row 1.
const ColumnLayout kColumnLayouts[] = {
    {3, {1, -1}, L"+"},     {3, {1, -1}, L"\u2212"}, {3, {1, -1}, L"\u00D7"}, {5, {1, 3}, L"+"},
    {5, {1, 3}, L"\u2212"}, {5, {1, 3}, L"\u00D7"},  {6, {1, 4}, L"\u00D7"},
};

// 36651-36656: rows and the digit-cell flag.
const int16_t kLongDivisions[][2] = {{1, 0}, {1, 1}, {4, 0}, {6, 0}, {8, 0}, {10, 0}};

}  // namespace

void InsertFormula37100(CParagraph& text, int left, int right) {
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* fence = NewStructure<CEqFence>(row, text.GetCurrentCharFormat());
    // Left and right are narrowed to int16_t before they reach Init.
    fence->Init((int16_t)left, (int16_t)right);
    // The caret goes inside the fence's box.
    text.InsertStructure(fence, fence->box);
}

void InsertFormula37140(CParagraph& text, int left, int right) {
    // The lambda captures left and right by reference and builds the fence for whatever row and
    // format WrapInStructure passes in.
    auto make = [&](CElementRow* row, const CCharFormat& format) -> CInlineElement* {
        auto* fence = NewStructure<CEqFence>(row, format);
        fence->Init((int16_t)left, (int16_t)right);
        return fence;
    };
    // The paragraph is laid out again only when the wrap reports success.
    if (WrapInStructure(&text, make, 0)) text.Relayout(0);
}

void InsertFormula37330(CParagraph& text, int id) {
    if (id < int(kCmdFencePowerFirst) || id > int(kCmdFencePowerLast)) return;
    const FencePower& cell = kFencePowers[id - int(kCmdFencePowerFirst)];
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* scripts =
        static_cast<CEqScripts*>(BuildTemplate(row, text.GetCurrentCharFormat(), {kCodeScripts, {L"", cell.power}}));
    auto* fence = NewStructure<CEqFence>(scripts->base, text.GetCurrentCharFormat());
    fence->Init(cell.kind, cell.kind);
    // The fence is measured before it is appended to the base, and the caret then goes inside the
    // fence rather than into the scripts.
    fence->Measure();
    AppendElement(scripts->base, fence);
    text.InsertStructure(scripts, fence->box);
}

void InsertFormula36394(CParagraph& text) {
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* braKet = NewStructure<CEqBraKet>(row, text.GetCurrentCharFormat());
    // The bra-ket starts empty through MakeEmpty, and nullptr is passed as the caret slot.
    braKet->MakeEmpty();
    text.InsertStructure(braKet, nullptr);
}

void InsertFormula36370(CParagraph& text, int bracket, int rows, int columns, int alignment, int sameWidth) {
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    // Rows and columns are clamped to 1 through kMaxSize and alignment to 0 through 2, so rows 0
    // becomes 1; any nonzero sameWidth becomes 1.
    auto clamp = [](int value, int low, int high) { return value < low ? low : value > high ? high : value; };
    auto* matrix = NewStructure<CEqMatrix>(row, text.GetCurrentCharFormat());
    matrix->Init((int16_t)bracket, (int16_t)clamp(rows, 1, CEqMatrix::kMaxSize),
                 (int16_t)clamp(columns, 1, CEqMatrix::kMaxSize), (int16_t)clamp(alignment, 0, 2), sameWidth ? 1 : 0,
                 0);
    text.InsertStructure(matrix, nullptr);
}

void InsertFormula36391(CParagraph& text, int id) {
    if (id < int(kCmdDeterminantFirst) || id > int(kCmdDeterminantLast)) return;
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    const CCharFormat& format = text.GetCurrentCharFormat();
    auto* matrix = NewStructure<CEqMatrix>(row, format);
    // The first determinant id builds a 3 by 3 matrix with bracket 6 and no extra rows or columns.
    if (id == int(kCmdDeterminantFirst)) {
        // Three rows of a, b, c with the row number as subscript.
        matrix->Init(6, 3, 3, 0, 0, 0);
        const wchar_t* digits[] = {L"1", L"2", L"3"};
        const wchar_t* letters[] = {L"a", L"b", L"c"};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) AppendSubscripted(matrix->Cell(r, c), format, letters[c], digits[r]);
    } else {
        // Rows 1, 2 and n of the general determinant; the third row is the dotted one.
        const bool augmented = id == int(kCmdDeterminantLast);
        // The last id adds a fifth column for the b terms; every other id in this branch has four
        // columns.
        matrix->Init(6, 4, augmented ? 5 : 4, 0, 0, 1);
        const wchar_t* rowMarks[] = {L"1", L"2", nullptr, L"n"};
        for (int r = 0; r < 4; ++r) {
            // Row index 2 is skipped and left empty.
            if (!rowMarks[r]) continue;
            const CString mark = rowMarks[r];
            // The subscript is the row mark followed by the column number, so row "n" gives a with
            // subscript "n1".
            AppendSubscripted(matrix->Cell(r, 0), format, L"a", mark + L"1");
            AppendSubscripted(matrix->Cell(r, 1), format, L"a", mark + L"2");
            // Column 2 of every written row holds the midline ellipsis.
            AppendEllipsis(matrix->Cell(r, 2), format);
            // The last a column has the subscript mark then "(n−1)" when augmented, and mark then
            // "n" otherwise; row "n" therefore gives "n(n−1)" or "nn".
            AppendSubscripted(matrix->Cell(r, 3), format, L"a", mark + (augmented ? L"(n\u22121)" : L"n"));
            // The augmented column holds b with the row mark as its subscript.
            if (augmented) AppendSubscripted(matrix->Cell(r, 4), format, L"b", mark);
        }
    }
    text.InsertStructure(matrix, nullptr);
}

void InsertFormula36631(CParagraph& text, int rows, const uint8_t* ruleFlags) {
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* calc = NewStructure<CEqColumnCalc>(row, text.GetCurrentCharFormat());
    // The row count is clamped to 2 through kMaxRows.
    calc->Init(rows < 2 ? 2 : rows > CEqColumnCalc::kMaxRows ? CEqColumnCalc::kMaxRows : rows, ruleFlags);
    text.InsertStructure(calc, nullptr);
}

void InsertFormula36632(CParagraph& text, int id) {
    if (id < int(kCmdColumnCalcFirst) || id > int(kCmdColumnCalcLast)) return;
    const ColumnLayout& layout = kColumnLayouts[id - int(kCmdColumnCalcFirst)];
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    uint8_t flags[CEqColumnCalc::kMaxRows] = {};
    // The flags start zeroed, and only the non-negative ruled indices are set to 1.
    for (int ruled : layout.ruled)
        if (ruled >= 0) flags[ruled] = 1;
    auto* calc = NewStructure<CEqColumnCalc>(row, text.GetCurrentCharFormat());
    // The table's row count goes to Init without the clamp that 36631 applies.
    calc->Init(layout.rows, flags);
    // The first number is typed after the space, in the column the operator holds below.
    AppendTemplateText(calc->rows[0], L" ", text.GetCurrentCharFormat());
    // Row 1 receives the layout's operator.
    AppendTemplateText(calc->rows[1], layout.op, text.GetCurrentCharFormat());
    text.InsertStructure(calc, calc->rows[0]);
    // After InsertStructure has placed the structure, the caret is moved to position 2 of row 0.
    text.SetCaretPos(CTextPos(2, calc->rows[0]->GetPath()));
}

void InsertFormula36651(CParagraph& text, int id) {
    if (id < int(kCmdLongDivisionFirst) || id > int(kCmdLongDivisionLast)) return;
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* division = NewStructure<CEqLongDivision>(row, text.GetCurrentCharFormat());
    // The table gives the row count and the digit-cell flag; for example, the second id gives 1
    // row with the flag set.
    division->Init(kLongDivisions[id - int(kCmdLongDivisionFirst)][0],
                   (uint8_t)kLongDivisions[id - int(kCmdLongDivisionFirst)][1]);
    // The caret starts in the divisor.
    text.InsertStructure(division, division->divisor);
}

void InsertFormula36661(CParagraph& text, int id) {
    if (id < int(kCmdShortDivisionFirst) || id > int(kCmdShortDivisionLast)) return;
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* division = NewStructure<CEqShortDivision>(row, text.GetCurrentCharFormat());
    // Init receives the id's offset plus 2, so the first id gives 2 and the next gives 3; the
    // caret goes to divisors[0].
    division->Init((int16_t)(id - int(kCmdShortDivisionFirst) + 2));
    text.InsertStructure(division, division->divisors[0]);
}

void InsertFormula36701(CParagraph& text, int rows, int left, int right) {
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    auto* group = NewStructure<CEqBraceGroup>(row, text.GetCurrentCharFormat());
    // The row count is clamped to 2 through kMaxRows, and left and right are narrowed to uint8_t.
    group->Init((int16_t)(rows < 2                         ? 2
                          : rows > CEqBraceGroup::kMaxRows ? CEqBraceGroup::kMaxRows
                                                           : rows),
                (uint8_t)left, (uint8_t)right);
    text.InsertStructure(group, group->rows[0]);
}

void InsertFormula36750(CParagraph& text, int id) {
    if (id < int(kCmdEquationsFirst) || id > int(kCmdEquationsLast)) return;
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    const CCharFormat& format = text.GetCurrentCharFormat();
    auto* group = NewStructure<CEqBraceGroup>(row, format);
    // The row count is the id's offset plus 2, with left 1 and right 0 passed to Init.
    group->Init((int16_t)(id - int(kCmdEquationsFirst) + 2), 1, 0);
    if (id < int(kCmdEquationsLast)) {
        // a_r x + b_r y (+ c_r z) = c_r (d_r).
        const wchar_t* coefficients[] = {L"a", L"b", L"c", L"d"};
        const wchar_t* terms[] = {L"x+", L"y+", L"z+"};
        const wchar_t* lastTerms[] = {L"x=", L"y=", L"z="};
        // The first id writes two unknowns per row and the other ids before the last write three.
        const int count = id == int(kCmdEquationsFirst) ? 2 : 3;
        for (int r = 0; r < group->rowCount; ++r) {
            const CString digit((wchar_t)(L'1' + r));
            for (int k = 0; k < count; ++k) {
                AppendSubscripted(group->rows[r], format, coefficients[k], digit);
                // Only the last term carries "=", so with count 2 row 1 reads a₁ "x+" b₁ "y=" c₁.
                AppendTemplateText(group->rows[r], k == count - 1 ? lastTerms[k] : terms[k], format);
            }
            // coefficients[count] is the right-hand side: c when count is 2, d when count is 3.
            AppendSubscripted(group->rows[r], format, coefficients[count], digit);
        }
    } else {
        // n equations in n unknowns: rows 1, 2, a dotted row and row n.
        const wchar_t* rowMarks[] = {L"1", L"2", nullptr, L"n"};
        // This branch writes rows[0] through rows[3].
        for (int r = 0; r < 4; ++r) {
            CElementRow* line = group->rows[r];
            if (!rowMarks[r]) {
                // Row index 2 is one line of five midline ellipses.
                AppendTemplateText(line, L"\u22EF\u22EF\u22EF\u22EF\u22EF", format);
                continue;
            }
            const CString mark = rowMarks[r];
            const wchar_t* columns[] = {L"1", L"2", nullptr, L"n"};
            for (int c = 0; c < 4; ++c) {
                // Column index 2 writes "⋯+" in place of a term.
                if (!columns[c]) {
                    AppendTemplateText(line, L"\u22EF+", format);
                    continue;
                }
                // For example, row "n" and column "2" give a with subscript "n2" followed by x
                // with subscript "2".
                AppendSubscripted(line, format, L"a", mark + columns[c]);
                AppendSubscripted(line, format, L"x", columns[c]);
                // Only the last column, index 3, ends with "=".
                AppendTemplateText(line, c == 3 ? L"=" : L"+", format);
            }
            // The right-hand side is b with the row mark as its subscript.
            AppendSubscripted(line, format, L"b", mark);
        }
    }
    text.InsertStructure(group, nullptr);
}

void InsertFormula36860(CParagraph& text, int id) {
    if (id < int(kCmdNestedMapFirst) || id > int(kCmdNestedMapLast)) return;
    CElementRow* row = text.BeginStructureInsert();
    if (!row) return;
    // Three branches under a root below them joined by two lines; 36860 and 36861 hold a
    // second such map in their first or last branch.
    auto* map = NewStructure<CEqOneToManyMap>(row, text.GetCurrentCharFormat());
    // The outer map and any inner map are built with the same Init values.
    map->Init(3, 0, 5, 0);
    if (id < int(kCmdNestedMapLast)) {
        // The first id nests into branch 0 and the next id into branch 2; the last id builds no
        // inner map.
        CFramedBox* branch = map->branches[id == int(kCmdNestedMapFirst) ? 0 : 2];
        auto* inner = NewStructure<CEqOneToManyMap>(branch, text.GetCurrentCharFormat());
        inner->Init(3, 0, 5, 0);
        // The inner map is measured before it is appended to the branch.
        inner->Measure();
        AppendElement(branch, inner);
    }
    // The caret goes to the outer map's root.
    text.InsertStructure(map, map->root);
}
