#include "control/text/TableDialogs.h"
#include "control/text/CellBorderDlg.h"
#include "control/text/SplitCellDlg.h"
#include "control/text/TableLinks.h"

void InstallTableDialogs() {
    TableLinks links = GetTableLinks();
    links.splitCell = [](const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices,
                         int& rows, int& columns) {
        CSplitCellDlg dialog;
        dialog.SetChoices(rowChoices, columnChoices);
        if (dialog.DoModal() != IDOK) return false;
        rows = dialog.GetRows();
        columns = dialog.GetColumns();
        return true;
    };
    links.editBorders = [](CCellBorders& borders) {
        CCellBorderDlg dialog;
        dialog.m_borders = borders;
        if (dialog.DoModal() != IDOK) return false;
        borders = dialog.m_borders;
        return true;
    };
    SetTableLinks(links);
}
