/*
 * Routes the control's dialog requests through one replaceable provider, with a built-in default
 * taking over whenever none is installed; the standard provider runs modal Split Cell and cell
 * border dialogs.
 */
#include "control/text/TableDialogs.h"
#include "control/text/CellBorderDlg.h"
#include "control/text/SplitCellDlg.h"

namespace {

CControlDialogs g_cancelled;
CControlDialogs* g_dialogs = &g_cancelled;

}  // namespace

CControlDialogs& GetControlDialogs() {
    return *g_dialogs;
}

void SetControlDialogs(CControlDialogs* dialogs) {
    // Null restores the default, so GetControlDialogs always has an object to return.
    g_dialogs = dialogs ? dialogs : &g_cancelled;
}

bool CStandardDialogs::ChooseCellSplit(const std::vector<uint16_t>& rowChoices,
                                       const std::vector<uint16_t>& columnChoices, int& rows, int& columns) {
    CSplitCellDlg dialog;
    dialog.SetChoices(rowChoices, columnChoices);
    // Anything but OK leaves rows and columns untouched.
    if (dialog.DoModal() != IDOK) return false;
    rows = dialog.GetRows();
    columns = dialog.GetColumns();
    return true;
}

bool CStandardDialogs::EditCellBorders(CCellBorders& borders) {
    CCellBorderDlg dialog;
    dialog.m_borders = borders;
    // The borders are written back only on OK.
    if (dialog.DoModal() != IDOK) return false;
    borders = dialog.m_borders;
    return true;
}
