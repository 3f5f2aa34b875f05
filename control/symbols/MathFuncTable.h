// CMathFuncTable: the 96 named functions and operators of the function-name palette
// ("sin", "arcosh", "det", ...), their places in the palette and the font they are shown
// in. Command 45000 + n stands for the name of entry n. The table is built where it is
// used and freed right after; nothing of it is stored.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <vector>
#include "platform/String.h"

class CPopupGridDlg;
class CWnd;
class PaletteStrips;

class CMathFuncEntry {
public:
    // The strings are cut to fit their arrays.
    CMathFuncEntry(int column, int row, const wchar_t* name, const wchar_t* face, int height, int bold);
    virtual ~CMathFuncEntry() = default;

    int row;
    int column;
    wchar_t name[16];
    wchar_t face[32];
    int height;
    int bold;
};

class CMathFuncTable {
public:
    CMathFuncTable();
    virtual ~CMathFuncTable() { RemoveAll(); }
    CMathFuncTable(const CMathFuncTable&) = delete;
    CMathFuncTable& operator=(const CMathFuncTable&) = delete;

    int GetCount() const { return (int)m_entries.size(); }
    // Null for an index outside the table.
    CMathFuncEntry* GetAt(int index) const;
    void Add(std::unique_ptr<CMathFuncEntry> entry) { m_entries.push_back(std::move(entry)); }
    // Deletes the entries, the last first.
    void RemoveAll();

    // The name of a function-name command; empty for a command without an entry (45096 and
    // up, or outside the range).
    static CString NameOfCommand(UINT command);

    int rows = 9;
    int columns = 5;  // the palette widens it to at least 12
    int cellWidth = 48;
    int cellHeight = 17;

    static constexpr int kEntries = 96;
    static constexpr int kIconRows = 3;

private:
    std::vector<std::unique_ptr<CMathFuncEntry>> m_entries;
};

// The function-name palette's grid: max(columns, 12) columns, rows + 3 rows, cells of
// max(cell width, 32) x max(cell height, 17).
struct FunctionPaletteGeometry {
    int columns;
    int rows;
    int cellWidth;
    int cellHeight;
};
FunctionPaletteGeometry GetFunctionPaletteGeometry(const CMathFuncTable& table);
// Sets the palette's cells for the owner: the number-set and named-power icons in rows 0-2
// (FunctionIconCells, control/formula/FormulaPalettes.h, their strips loaded once) and a text
// cell 45000 + n for every entry below them.
void FillFunctionPalette(CPopupGridDlg& popup, const CMathFuncTable& table, CWnd* owner, PaletteStrips& strips);
