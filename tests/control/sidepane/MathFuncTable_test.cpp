// The math-function name table: names by command, their places and font, and the
// function-name palette it fills (geometry, empty cells, and a release on an empty cell
// closing the palette without a command).
#include <gtest/gtest.h>
#include <vector>
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/symbols/MathFuncTable.h"
#include "control/symbols/PaletteGrid.h"
#include "control/symbols/PopupGridDlg.h"
#include "platform/Dialog.h"
#include "tests/control/sidepane/CommandSink.h"

// The table's commands run from 45000 for entry 0, so command 45000 + i names entry i: 45047 and
// GetAt(47) are both "lg", while 45096, 45099 and 44999 lie outside the 96 entries and give an
// empty name.
TEST(MathFuncTable, CommandsNameTheirEntriesWithTheirCase) {
    CMathFuncTable table;
    ASSERT_EQ(table.GetCount(), 96);
    struct Case {
        UINT command;
        const wchar_t* name;
    };
    const Case cases[] = {{45000, L"sin"}, {45007, L"cosec"}, {45025, L"cosech"}, {45043, L"Im"}, {45047, L"lg"},
                          {45048, L"lim"}, {45054, L"Re"},    {45064, L"dB"},     {45084, L"Pa"}, {45085, L"Pr"},
                          {45092, L"Sr"},  {45095, L"vec"},   {45096, L""},       {45099, L""},   {44999, L""}};
    // CString comparison keeps case, so "Im", "Re" and "dB" must come back with exactly these
    // capitals; the command is streamed so a failing case names it.
    for (const Case& c : cases) EXPECT_EQ(CMathFuncTable::NameOfCommand(c.command), CString(c.name)) << c.command;
    // GetAt checks both ends: one past the last index and -1 give null rather than an entry.
    EXPECT_EQ(table.GetAt(96), nullptr);
    EXPECT_EQ(table.GetAt(-1), nullptr);
    const CMathFuncEntry* lg = table.GetAt(47);
    EXPECT_EQ(lg->row, 4);
    EXPECT_EQ(lg->column, 11);
    for (int i = 0; i < table.GetCount(); ++i) {
        EXPECT_STREQ(table.GetAt(i)->face, L"Times new Roman");
        EXPECT_EQ(table.GetAt(i)->height, 16);
        EXPECT_EQ(table.GetAt(i)->bold, 1);
    }
    // A name longer than the entry's array is cut, never written past it.
    CMathFuncEntry longName(0, 0, L"a-name-of-twenty-units", L"face", 10, 0);
    // The 22-unit name keeps only its first 15 units.
    EXPECT_EQ(wcslen(longName.name), 15u);
}

TEST(MathFuncTable, ThePaletteHasTwelveByTwelveCellsWithItsEmptyPlaces) {
    // The palette's sizes and texts come from the English resource module beside the program; it
    // is bound here and released by FreeResourceModule at the end of the test.
    ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()));
    UseModuleResources();
    CMathFuncTable table;
    const FunctionPaletteGeometry g = GetFunctionPaletteGeometry(table);
    EXPECT_EQ(g.columns, 12);
    EXPECT_EQ(g.rows, 12);
    EXPECT_EQ(g.cellWidth, 48);
    EXPECT_EQ(g.cellHeight, 17);
    CCommandSink sink;
    CPopupGridDlg popup(g.columns, g.rows, g.cellWidth, g.cellHeight);
    EXPECT_EQ(popup.GetGap(), 2) << "a large grid";
    PaletteStrips icons(48);
    FillFunctionPalette(popup, table, &sink, icons);
    struct Place {
        int column, row;
        const wchar_t* text;  // null: an empty place
        int command;
    };
    // Palette rows lie three below the table's rows: lg, at table row 4 and column 11, lands on
    // column 11, row 7; rows 0 and 2 also hold filled cells with empty text and commands of their
    // own.
    const Place places[] = {{0, 3, L"sin", 45000}, {7, 3, L"cosec", 45007},  {8, 3, nullptr, 0},
                            {11, 4, nullptr, 0},   {9, 5, L"cosech", 45025}, {10, 5, nullptr, 0},
                            {11, 6, nullptr, 0},   {11, 7, L"lg", 45047},    {11, 11, L"vec", 45095},
                            {0, 2, L"", 36471},    {11, 0, L"", 40343}};
    for (const Place& p : places) {
        SCOPED_TRACE(testing::Message() << p.column << ", " << p.row);
        CGridCell* cell = popup.GetCell(p.column, p.row);
        // A missing cell and an invalid one both count as an empty place.
        const bool filled = cell && cell->IsValid();
        ASSERT_EQ(filled, p.text != nullptr);
        if (!filled) continue;
        EXPECT_EQ(cell->text, CString(p.text));
        EXPECT_EQ(cell->commands[0], p.command);
    }
    // A release on an empty place closes the palette and sends nothing.
    const CRect empty = popup.GetCellRect(10, 5);
    // ShowAt runs the palette's own loop and returns only when it closes, so the hook posts the
    // move and the release as the dialog starts; the loop then takes them in order, pointing at
    // the empty cell and releasing on it.
    AfxSetDialogHook([&](CDialog& dialog) {
        dialog.PostMessage(WM_MOUSEMOVE, 0, MAKELPARAM(empty.CenterPoint().x, empty.CenterPoint().y));
        dialog.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(empty.CenterPoint().x, empty.CenterPoint().y));
    });
    popup.ShowAt(0, 0);
    // Cleared at once so later dialogs are not driven by this hook.
    AfxSetDialogHook(nullptr);
    EXPECT_TRUE(sink.commands.empty());
    FreeResourceModule();
}
