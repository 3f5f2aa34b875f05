// The frame's object and table commands: thin forwarders to the current page, which works
// on its selected objects (or on the object the last right click hit), takes the undo
// snapshot, marks the document modified and redraws.
#include "control/base/Colours.h"
#include "control/base/EditState.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/res/CommandIds.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/symbols/PopupGridDlg.h"
#include "platform/Module.h"

namespace {

// The one selected object when it has a player of its own (audio, video, animation files,
// Flash and stroke animations), else null.
CBoardElement* PlayableSelection(CQivPage* page) {
    CBoardElementList* objects = page ? page->GetObjectList() : nullptr;
    if (!objects || objects->GetSelectedCount() != 1) return nullptr;
    CBoardElement* object = objects->GetSelectedAt(0);
    return object && (object->IsAudio() || object->IsVideo() || object->IsStrokeAnimation()) ? object : nullptr;
}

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

template <typename Run>
void CQivMain::RunPageDialog(Run run) {
    if (m_pControl) m_pControl->NotifyDialogState(0);
    run();
    if (m_pControl) m_pControl->NotifyDialogState(1);
    RestoreFocus();
}

void CQivMain::OnObjectCommand(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page) return;
    switch (nID) {
    case ID_OBJECT_PROPERTIES:
        if (page->HasSingleSelection()) RunPageDialog([page] { page->EditObjectProperties(); });
        break;
    case ID_OBJECT_GROUP:
        if (page->HasMultipleSelection()) page->GroupSelection(true);
        break;
    case ID_OBJECT_UNGROUP:
        if (page->SelectionHasComponent()) page->UngroupSelection();
        break;
    case ID_OBJECT_BRING_FORWARD:
        if (page->CanBringForward()) page->BringForward();
        break;
    case ID_OBJECT_SEND_BACKWARD:
        if (page->CanSendBackward()) page->SendBackward();
        break;
    case ID_OBJECT_BRING_TO_TOP:
        if (page->CanBringToFront()) page->BringToTop();
        break;
    case ID_OBJECT_SEND_TO_BOTTOM:
        if (page->CanSendBackward()) page->SendToBottom();
        break;
    case ID_ALIGN_LEFT:
    case ID_ALIGN_RIGHT:
    case ID_ALIGN_TOP:
    case ID_ALIGN_BOTTOM:
    case ID_ALIGN_HCENTER:
    case ID_ALIGN_VCENTER:
        if (!page->HasMultipleSelection()) break;
        if (nID == ID_ALIGN_LEFT) page->AlignLeft();
        if (nID == ID_ALIGN_RIGHT) page->AlignRight();
        if (nID == ID_ALIGN_TOP) page->AlignTop();
        if (nID == ID_ALIGN_BOTTOM) page->AlignBottom();
        if (nID == ID_ALIGN_HCENTER) page->AlignHCenter();
        if (nID == ID_ALIGN_VCENTER) page->AlignVCenter();
        break;
    case ID_SAME_WIDTH:
        if (page->SelectionHasTextBoxes()) page->MakeSameWidth();
        break;
    case ID_SAME_HEIGHT:
        if (page->SelectionHasTextBoxes()) page->MakeSameHeight();
        break;
    case ID_SAME_SIZE:
        if (page->SelectionHasTextBoxes()) page->MakeSameSize();
        break;
    case ID_OBJECT_GRAPH_MARK:
        if (page->SelectedShapeHasLabels()) RunPageDialog([page] { page->ChooseShapeLabels(); });
        break;
    case ID_VERTEX_INSERT: page->InsertTargetVertex(); break;
    case ID_VERTEX_DELETE: page->RemoveTargetVertex(); break;
    case ID_VERTEX_SMOOTH: page->ToggleTargetVertexSmooth(); break;
    case ID_OBJECT_PLAY:
        if (CBoardElement* object = PlayableSelection(page)) {
            page->GetEditState()->targetElement = nullptr;
            UINT32 hit = 0;
            object->OnDblClick(0, 0, hit);
            RestoreFocus();
        }
        break;
    default: break;
    }
}

void CQivMain::OnUpdateObjectCommand(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    bool enable = false;
    if (page) {
        switch (pCmdUI->m_nID) {
        case ID_OBJECT_PROPERTIES: enable = page->HasSingleSelection(); break;
        case ID_OBJECT_GROUP: enable = page->HasMultipleSelection(); break;
        case ID_OBJECT_UNGROUP: enable = page->SelectionHasComponent(); break;
        case ID_OBJECT_BRING_FORWARD: enable = page->CanBringForward(); break;
        case ID_OBJECT_BRING_TO_TOP: enable = page->CanBringToFront(); break;
        case ID_OBJECT_SEND_BACKWARD:
        case ID_OBJECT_SEND_TO_BOTTOM: enable = page->CanSendBackward(); break;
        case ID_ALIGN_LEFT:
        case ID_ALIGN_RIGHT:
        case ID_ALIGN_TOP:
        case ID_ALIGN_BOTTOM:
        case ID_ALIGN_HCENTER:
        case ID_ALIGN_VCENTER: enable = page->HasMultipleSelection(); break;
        case ID_SAME_WIDTH:
        case ID_SAME_HEIGHT:
        case ID_SAME_SIZE: enable = page->SelectionHasTextBoxes(); break;
        case ID_OBJECT_GRAPH_MARK: enable = page->SelectedShapeHasLabels(); break;
        case ID_OBJECT_PLAY: enable = PlayableSelection(page) != nullptr; break;
        default: break;  // an id of the ranges without a command
        }
    }
    pCmdUI->Enable(enable);
}

// Both act on the picture the menu was opened for, and clear that target.
void CQivMain::OnPictureCommand(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page) return;
    if (nID == ID_PICTURE_TRANSPARENT) {
        page->TogglePictureTransparency();
        return;
    }
    // The keep-ratio option is the control's, for every document: no undo step, no redraw.
    if (page->TakePictureTarget() && m_pControl) m_pControl->SetKeepPictureRatio(!m_pControl->IsKeepPictureRatio());
}

void CQivMain::OnUpdatePictureCommand(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    CBoardElement* picture = page ? page->GetPictureTarget() : nullptr;
    pCmdUI->Enable(picture != nullptr);
    if (pCmdUI->m_nID == ID_PICTURE_TRANSPARENT)
        pCmdUI->SetCheck(picture && picture->IsPictureTransparent() ? 1 : 0);
    else
        pCmdUI->SetCheck(m_pControl && m_pControl->IsKeepPictureRatio() ? 1 : 0);
}

void CQivMain::OnTableCommand(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page) return;
    switch (nID) {
    case ID_TABLE_INSERT_ROW:
        if (page->CanInsertTableRow()) page->InsertTableRow();
        break;
    case ID_TABLE_INSERT_COLUMN:
        if (page->CanInsertTableColumn()) page->InsertTableColumn();
        break;
    case ID_TABLE_DELETE_ROW:
        if (page->CanDeleteTableRow()) page->DeleteTableRow();
        break;
    case ID_TABLE_DELETE_COLUMN:
        if (page->CanDeleteTableColumn()) page->DeleteTableColumn();
        break;
    case ID_TABLE_MERGE_CELLS:
        if (page->CanMergeCells()) page->MergeCells();
        break;
    case ID_TABLE_SPLIT_CELL:
        if (page->CanSplitCell()) RunPageDialog([page] { page->SplitCell(); });
        break;
    case ID_TABLE_BORDER:
        if (page->IsTableSelected()) RunPageDialog([page] { page->EditTableBorders(); });
        break;
    default: break;
    }
}

void CQivMain::OnUpdateTableCommand(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    bool enable = false;
    if (page) {
        switch (pCmdUI->m_nID) {
        case ID_TABLE_INSERT_ROW: enable = page->CanInsertTableRow(); break;
        case ID_TABLE_INSERT_COLUMN: enable = page->CanInsertTableColumn(); break;
        case ID_TABLE_DELETE_ROW: enable = page->CanDeleteTableRow(); break;
        case ID_TABLE_DELETE_COLUMN: enable = page->CanDeleteTableColumn(); break;
        case ID_TABLE_MERGE_CELLS: enable = page->CanMergeCells(); break;
        case ID_TABLE_SPLIT_CELL: enable = page->CanSplitCell(); break;
        case ID_TABLE_BORDER: enable = page->IsTableSelected(); break;
        default: break;
        }
    }
    pCmdUI->Enable(enable);
}

// --- the galleries ------------------------------------------------------------------------------

void CQivMain::OnLineStyleGallery() {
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

void CQivMain::OnUpdateLineStyleGallery(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->CanSetLineStyle());
}

void CQivMain::OnLineStyleCell(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page || !m_pControl) return;
    const int code = (int)(nID - ID_LINE_STYLE_BASE);
    m_pControl->GetDrawStyle().lineStyle = (UINT16)code;
    if (page->TargetTakesLineStyle())
        page->ApplyLineStyleToTarget(code);
    else
        page->ApplyLineStyle(code);
}

void CQivMain::OnLineEndsGallery() {
    CQivPage* page = CurrentPage();
    if (!page) return;
    bool start = false, end = false;
    const UINT current = page->GetSelectionLineEnds(start, end);
    if (!start && !end) return;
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

void CQivMain::OnUpdateLineEndsGallery(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    bool start = false, end = false;
    pCmdUI->Enable(page && (page->GetSelectionLineEnds(start, end), start || end));
}

void CQivMain::OnLineEndsCell(UINT nID) {
    CQivPage* page = CurrentPage();
    if (!page) return;
    bool start = false, end = false;
    page->GetTargetLineEnds(start, end);
    if (start || end)
        page->ApplyLineEndsToTarget(nID);
    else
        page->ApplyLineEnds(nID);
}

void CQivMain::OnTextBorderGallery() {
    CQivPage* page = CurrentPage();
    if (!page || !page->SelectionHasTextBox()) return;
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

void CQivMain::OnUpdateTextBorderGallery(CCmdUI* pCmdUI) {
    CQivPage* page = CurrentPage();
    pCmdUI->Enable(page && page->SelectionHasTextBox());
}

void CQivMain::OnTextBorderCell(UINT nID) {
    if (CQivPage* page = CurrentPage()) page->SetTextFrame((UINT16)(nID - ID_TEXT_BORDER));
}
