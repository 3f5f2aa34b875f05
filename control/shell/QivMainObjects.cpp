// The frame's side of the page's commands (their lists are the page's: PageCommands.h): the
// dialog state and focus around those that open a window; the line style, line-end and text
// border galleries the lists open, whose cells are the lists' commands.
#include "control/base/Colours.h"
#include "control/base/EditState.h"
#include "control/document/PageCommands.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/res/CommandIds.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/symbols/PopupGridDlg.h"
#include "platform/Module.h"

namespace {

// A gallery's strip (a bitmap of the language module found by name) as an image list.
HIMAGELIST LoadGalleryStrip(const wchar_t* name, int cellWidth) {
    return ::ImageList_LoadImageW(AfxGetResourceHandle(), name, cellWidth, 1, kColourNearWhite, IMAGE_BITMAP,
                                  LR_CREATEDIBSECTION);
}

// A line style cell: its style code (the command is ID_LINE_STYLE_BASE plus the code, the
// strip's picture the code less one), then its column and row.
struct LineStyleCell {
    int style;
    int column, row;
};

// The line style cells: no line alone in the first row, the thin line and the three
// thinnest widths in the second, the four widest in the third, the dashed styles in the
// fourth.
constexpr LineStyleCell kLineStyleCells[] = {
    {1, 0, 0},  {2, 0, 1},  {7, 1, 1}, {8, 2, 1}, {9, 3, 1}, {10, 0, 2}, {11, 1, 2},
    {12, 2, 2}, {13, 3, 2}, {3, 0, 3}, {4, 1, 3}, {5, 2, 3}, {6, 3, 3},
};

}  // namespace

PageCommandSupport CQivMain::PageSupport() {
    return PageCommandSupport{PinyinReadings(), this};
}

void CQivMain::OnPageCommand(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page) return;
    const PageCommandSupport support = PageSupport();
    const PageCommandWindow window = PageCommandWindowOf(nID);
    const bool dialog = window == PageCommandWindow::kDialog || window == PageCommandWindow::kBusy;
    if (dialog && !CanRunPageCommand(*page, nID, support)) return;
    if (dialog && m_pControl) m_pControl->NotifyDialogState(0);
    const bool ran = RunPageCommand(*page, nID, support);
    if (dialog && m_pControl) m_pControl->NotifyDialogState(1);
    if (ran && (window == PageCommandWindow::kDialog || window == PageCommandWindow::kPlayer)) RestoreFocus();
}

void CQivMain::OnUpdatePageCommand(CCmdUI* pCmdUI) {
    if (!PageCommandHasRule(pCmdUI->m_nID)) {
        // No rule of its own: the routing after the frame answers, and the item is enabled
        // because the frame runs it.
        pCmdUI->m_bContinueRouting = TRUE;
        return;
    }
    CQivPage* page = CurrentPage();
    const PageCommandSupport support = PageSupport();
    const bool enabled = page && CanRunPageCommand(*page, pCmdUI->m_nID, support);
    pCmdUI->Enable(enabled);
    if (const int check = page ? PageCommandCheck(*page, pCmdUI->m_nID, support) : -1; check >= 0)
        pCmdUI->SetCheck(check);
    ShowStyleColor(pCmdUI->m_nID, enabled);
}

// --- the galleries ------------------------------------------------------------------------------

void CQivMain::ShowLineStyleGallery() {
    CQivPage* page = CurrentPage();
    if (!page || !m_pControl) return;
    const int code = page->CanSetLineStyle() ? page->GetSelectionLineStyle() : m_pControl->GetDrawStyle().lineStyle;
    HIMAGELIST images = LoadGalleryStrip(L"IDB_GRAPH_STYLE", 28);
    {
        CPopupGridDlg popup(4, 4, 28, 24, this);
        for (const LineStyleCell& c : kLineStyleCells)
            popup.SetIconCell(this, ID_LINE_STYLE_BASE + c.style, images, c.style - 1, c.column, c.row, c.style == code,
                              0);
        // Under the toolbar's own button while the toolbar shows, else centred.
        CPoint at(0, 0);
        const int index = m_wndToolBar.GetSafeHwnd() && m_wndToolBar.IsWindowVisible()
                              ? m_wndToolBar.CommandToIndex(ID_OBJECT_LINE_STYLE)
                              : -1;
        if (index >= 0) {
            CRect button = m_wndToolBar.GetItemRect(index);
            m_wndToolBar.ClientToScreen(&button);
            at = CPoint(button.left, button.bottom + 2);
        }
        popup.ShowAt(at.x, at.y);
    }
    if (images) ::ImageList_Destroy(images);
    RestoreFocus();
}

void CQivMain::ShowLineEndsGallery() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    // The rows shown follow the ends the selection takes (the list opens the gallery only
    // where it takes one).
    bool start = false, end = false;
    const UINT current = page->GetSelectionLineEnds(start, end);
    const int rows = start && end ? 5 : 1;
    HIMAGELIST images = LoadGalleryStrip(L"IDB_GRAPH_LINESE", 32);
    {
        CPopupGridDlg popup(4, rows, 32, 24, this);
        int row = 0;
        auto addRow = [&](UINT first) {
            for (int column = 0; column < 4; ++column) {
                const UINT command = first + column;
                popup.SetIconCell(this, (int)command, images, (int)(command - ID_LINE_ENDS_FIRST), column, row,
                                  command == current, 0);
            }
            ++row;
        };
        // The rows of four from ID_LINE_ENDS_FIRST: the start kinds, the end kinds, then
        // three rows of both.
        if (start) addRow(ID_LINE_ENDS_FIRST);
        if (end) addRow(ID_LINE_ENDS_FIRST + 4);
        if (start && end)
            for (UINT row : {2u, 3u, 4u}) addRow(ID_LINE_ENDS_FIRST + 4 * row);
        popup.ShowAt(0, 0);
    }
    if (images) ::ImageList_Destroy(images);
}

void CQivMain::ShowTextBorderGallery() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    const UINT current = ID_TEXT_BORDER + page->GetSelectionTextFrame();
    HIMAGELIST images = LoadGalleryStrip(L"IDB_TEXTBORDER", 24);
    {
        CPopupGridDlg popup(4, 5, 24, 24, this);
        auto cell = [&](UINT command, int column, int row) {
            popup.SetIconCell(this, (int)command, images, (int)(command - ID_TEXT_BORDER_FIRST), column, row,
                              command == current && current != ID_TEXT_BORDER, 0);
        };
        // Frame types 1-8 in the first two rows, 10-12 and the borderless 9 in the third,
        // 13-15 and 16-18 in the last two.
        for (int k = 0; k < 4; ++k) cell(ID_TEXT_BORDER + 1 + k, k, 0);
        for (int k = 0; k < 4; ++k) cell(ID_TEXT_BORDER + 5 + k, k, 1);
        for (int k = 0; k < 3; ++k) cell(ID_TEXT_BORDER + 10 + k, k, 2);
        cell(ID_TEXT_BORDER + 9, 3, 2);  // no border
        for (int k = 0; k < 3; ++k) cell(ID_TEXT_BORDER + 13 + k, k, 3);
        for (int k = 0; k < 3; ++k) cell(ID_TEXT_BORDER + 16 + k, k, 4);
        popup.ShowAt(0, 0);
    }
    if (images) ::ImageList_Destroy(images);
    RestoreFocus();
}
