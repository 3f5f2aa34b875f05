// What tables need of the layers above the text model: the Split Cell dialog (744), the
// cell border dialog (743) and the page's undo step before a border edit. The control
// shell installs the two dialogs and the document layer the undo step when the control
// loads; until then a split and a border edit end as if the dialog had been cancelled,
// and no undo step is recorded.
#pragma once
#include <cstdint>
#include <functional>
#include <vector>
#include "control/text/TableValues.h"

class CQivPage;

// Offers the numbers of rows and of columns a cell can be split into (each list with its
// first entry preselected). True for OK with the chosen numbers in rows and columns,
// false for Cancel.
using SplitCellChooser = std::function<bool(const std::vector<uint16_t>& rowChoices,
                                            const std::vector<uint16_t>& columnChoices, int& rows, int& columns)>;
// Edits the borders of the selected cells: the value comes in filled from the table (the
// two flags say which inner lines exist) and goes out as chosen. True for OK.
using CellBorderEditor = std::function<bool(CCellBorders& borders)>;
// Records the page's undo step (a mode-2 snapshot of the page).
using TableUndoRecorder = std::function<void(CQivPage* page)>;

struct TableLinks {
    SplitCellChooser splitCell;
    CellBorderEditor editBorders;
    TableUndoRecorder pushUndo;
};
void SetTableLinks(const TableLinks& links);
const TableLinks& GetTableLinks();
