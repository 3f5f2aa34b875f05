// The placing of the palette tables (control/formula/FormulaPalettes.h) in a popup grid: the
// strips a table names, each loaded once, and one loop that places its rows; the element cells
// of the periodic tables likewise.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <span>
#include "control/formula/FormulaCommands.h"
#include "control/formula/FormulaPalettes.h"
#include "control/symbols/PopupGridDlg.h"

class CParagraph;

// The strips of one palette, each loaded once, in square cells of the size.
class PaletteStrips {
public:
    explicit PaletteStrips(int size) : m_size(size) {}
    HIMAGELIST Get(UINT strip) {
        const auto loaded = m_loaded.find(strip);
        if (loaded != m_loaded.end()) return loaded->second;
        HIMAGELIST list = strip == kMorePicture
                              ? m_images.LoadNamed(m_size > 24 ? L"IDB_MORE32" : L"IDB_MORE24", m_size)
                              : m_images.Load(strip, m_size);
        m_loaded.emplace(strip, list);
        return list;
    }

private:
    int m_size;
    PaletteImages m_images;
    std::map<UINT, HIMAGELIST> m_loaded;
};

namespace palette_grid {

inline void SetIcon(CPopupGridDlg& popup, CWnd* owner, UINT id, HIMAGELIST strip, int picture, int column, int row,
                    bool raised) {
    popup.SetIconCell(owner, (int)id, strip, picture, column, row, 0, raised ? 1 : 0);
}
inline void SetIcon(CPopupGridDlg2& popup, CWnd* owner, UINT id, HIMAGELIST strip, int picture, int column, int row,
                    bool raised) {
    popup.SetIconCell(owner, (int)id, strip, picture, column, row, raised ? 1 : 0);
}

// The column of the first packed cell of the table at the text's caret: the column of its
// first packed row, moved right to centre the shown ones where the table says so.
inline int FirstPackedColumn(CParagraph* text, std::span<const PaletteCells> table) {
    int first = -1, cells = 0, shown = 0;
    bool centred = false;
    for (const PaletteCells& run : table) {
        if (run.shows != CellShows::kPackedWhenItRuns && run.shows != CellShows::kCentredWhenItRuns) continue;
        if (first < 0) first = run.column;
        centred = centred || run.shows == CellShows::kCentredWhenItRuns;
        cells += run.count;
        for (int i = 0; i < run.count; ++i) shown += PaletteCellShows(text, run, run.command + (UINT)i) ? 1 : 0;
    }
    return centred ? first + (cells - shown) / 2 : first;
}

}  // namespace palette_grid

// Places the cells of the table that show at the text's caret, its row 0 and column 0 at
// the origin. The cells that ask a layout dialog first stand raised.
template <class Grid>
void PlacePaletteCells(Grid& popup, CWnd* owner, PaletteStrips& strips, std::span<const PaletteCells> table,
                       CParagraph* text, int originColumn = 0, int originRow = 0) {
    int packed = palette_grid::FirstPackedColumn(text, table);
    for (const PaletteCells& run : table)
        for (int i = 0; i < run.count; ++i) {
            const UINT id = run.command + (UINT)i;
            if (!PaletteCellShows(text, run, id)) continue;
            const bool packs = run.shows == CellShows::kPackedWhenItRuns || run.shows == CellShows::kCentredWhenItRuns;
            const int column = packs ? packed++ : run.column + i;
            palette_grid::SetIcon(popup, owner, id, strips.Get(run.strip), run.picture + i, originColumn + column,
                                  originRow + run.row, IsFormulaDialogCommand(id));
        }
}

// Shows a palette of one table for the text's caret, run modally: a grid of the columns and
// rows in square cells of the size; with the cells of an edit row under them, in a row of its
// own while one of them shows.
inline void ShowPaletteTable(CWnd* owner, int columns, int rows, int size, std::span<const PaletteCells> table,
                             CParagraph* text, std::span<const PaletteCells> editRow = {}) {
    const bool edits = AnyPaletteCellShows(text, editRow);
    PaletteStrips strips(size);
    CPopupGridDlg popup(columns, rows + (edits ? 1 : 0), size, size, owner);
    PlacePaletteCells(popup, owner, strips, table, text);
    PlacePaletteCells(popup, owner, strips, editRow, text, 0, rows);
    popup.ShowAt(0, 0);
}

// Places the element cells of the table, its row 0 and column 0 at the origin: on a Chinese
// system each with the element's name.
inline void PlaceElementCells(CPopupGridDlg& popup, CWnd* owner, PaletteStrips& strips,
                              std::span<const ElementCells> table, bool chinese, int originColumn = 0,
                              int originRow = 0) {
    HIMAGELIST elements = strips.Get(ElementCellStrip(chinese));
    for (const ElementCells& run : table)
        for (int i = 0; i < run.count; ++i) {
            const int z = run.first + i, column = originColumn + run.column + i, row = originRow + run.row;
            const ElementCommands c = ElementCellCommands(z);
            if (chinese)
                popup.SetImageCharCell(owner, elements, z, (int)c.orbital, (int)c.configuration, (int)c.atom,
                                       (int)c.symbol, ElementName(z), column, row);
            else
                popup.SetImageCell(owner, elements, z, (int)c.orbital, (int)c.configuration, (int)c.atom, (int)c.symbol,
                                   column, row);
        }
}

// Places the name cells of the table, its row 0 and column 0 at the origin.
inline void PlaceElementNameCells(CPopupGridDlg& popup, CWnd* owner, std::span<const ElementCells> table,
                                  int originColumn, int originRow) {
    for (const ElementCells& run : table)
        for (int i = 0; i < run.count; ++i)
            popup.SetCharCell(owner, ElementName(run.first + i), originColumn + run.column + i, originRow + run.row);
}
