/*
 * Implements the button-appearance dialog used while customizing, together with the owner-drawn
 * image grid it shows. The dialog creates one CKvoPToolbarButton per image, starting at
 * iStartImage, and owns them. The grid only holds pointers to these cells, lays them out in
 * wrapping rows with a vertical scroll bar, and reports each selection to the dialog as
 * BN_CLICKED. The dialog routes the grid's WM_DRAWITEM back to DrawItem and keeps the image/text
 * mode, user-or-default image choice, image index and text in its own fields. Only OnOK writes
 * them back into the edited button, or into the command manager for menu items. Adding and editing
 * images go through the modal image editor on a temporary bitmap.
 */
#include "uiframework/frames/ButtonAppearanceDlg.h"
#include <algorithm>
#include "platform/App.h"
#include "platform/Dc.h"
#include "platform/Exceptions.h"
#include "platform/MsgBox.h"
#include "uiframework/frames/ButtonImageEditor.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/core/CustomizePageHost.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/ToolBarImages.h"
#include "uiframework/frames/ToolbarButton.h"
#include "uiframework/frames/UserTool.h"
#include "uiframework/looks/VisualManager.h"

namespace {

const int kCellGap = 4;  // between cells of a row
const int kRowGap = 5;   // between rows

}  // namespace

// ---------------------------------------------------------------------------------------
// The image list

CKvoPButtonImageList::~CKvoPButtonImageList() {
    // The scroll bar is a plain child window created on demand by RebuildLocations, so it is
    // destroyed here only if it was made.
    if (m_hWndScroll && ::IsWindow(m_hWndScroll)) ::DestroyWindow(m_hWndScroll);
}

void CKvoPButtonImageList::SetImages(CKvoPToolBarImages* pImages) {
    m_pImages = pImages;
    const CSize size = pImages ? pImages->GetImageSize() : CSize(0, 0);
    // Cells are 6 pixels wider and 7 taller than an image. For example, 16 x 15 images give 22 x
    // 22 cells; with no images the cells are 6 x 7.
    m_iCellWidth = size.cx + 6;
    m_iCellHeight = size.cy + 7;
    RebuildLocations();
}

void CKvoPButtonImageList::AddCell(CKvoPToolbarButton* pButton) {
    m_Buttons.push_back(pButton);
    // Cells are reparented to the grid, and any control window a cell has is disabled so it cannot
    // take input inside the grid.
    pButton->OnChangeParentWnd(this);
    if (HWND hCtl = pButton->GetHwnd()) ::EnableWindow(hCtl, FALSE);
    RebuildLocations();
}

void CKvoPButtonImageList::RemoveAllCells() {
    m_pSelButton = nullptr;
    // Cells are detached but not deleted; the dialog that created them deletes them.
    for (CKvoPToolbarButton* pButton : m_Buttons) pButton->OnChangeParentWnd(nullptr);
    m_Buttons.clear();
    m_nScrollOffset = m_nScrollTotal = m_nVisibleRows = 0;
    if (m_hWndScroll) ::SetScrollRange(m_hWndScroll, SB_CTL, 0, 0, TRUE);
}

void CKvoPButtonImageList::RebuildLocations() {
    if (!m_hWnd || m_Buttons.empty()) return;
    CRect rectClient;
    GetClientRect(&rectClient);
    CRect work = rectClient;
    // The work area leaves room for the scroll bar, whether or not it exists, and insets by the
    // cell and row gaps.
    work.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 1;
    work.DeflateRect(kCellGap, kRowGap);

    CClientDC dc(this);
    // Rows start above the top edge by the scroll offset, which is how scrolling moves the cells.
    int x = work.left, y = work.top - m_nScrollOffset;
    BOOL rowEmpty = TRUE;
    int bottom = y;
    for (CKvoPToolbarButton* pButton : m_Buttons) {
        int width = pButton->OnCalculateSize(&dc, CSize(m_iCellWidth, m_iCellHeight), TRUE).cx;
        // A cell that would pass the right edge starts a new row, unless it is the first in its
        // row.
        if (!rowEmpty && x + width > work.right) {
            x = work.left;
            y += m_iCellHeight + kRowGap;
            rowEmpty = TRUE;
        }
        // A cell alone in its row is narrowed to the row.
        if (rowEmpty && x + width > work.right) width = work.Width();
        const CRect rect(x, y, x + width, y + m_iCellHeight);
        // Only cells whose rectangle changed are moved.
        if (rect != pButton->Rect()) pButton->SetRect(rect);
        x += width + kCellGap;
        rowEmpty = FALSE;
        // The bottom is kept unscrolled, so the count of hidden rows below does not depend on the
        // current offset.
        bottom = rect.bottom + m_nScrollOffset;
    }

    const int rowHeight = m_iCellHeight + kRowGap;
    m_nVisibleRows = rowHeight > 0 ? work.Height() / rowHeight : 0;
    // Example: with 22-pixel cells each row takes 27. A 100-pixel work area shows 3 rows, and 10
    // rows end at 270, so 270 / 27 - 3 = 7 rows are hidden and the scroll range becomes 189.
    const int hiddenRows = rowHeight > 0 ? bottom / rowHeight - m_nVisibleRows : 0;
    if (hiddenRows > 0) {
        if (!m_hWndScroll) {
            const int cx = ::GetSystemMetrics(SM_CXVSCROLL);
            m_hWndScroll =
                ::CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_VERT, rectClient.right - cx - 1,
                                  rectClient.top + 1, cx, rectClient.Height() - 2, m_hWnd, (HMENU)1, nullptr, nullptr);
        }
        m_nScrollTotal = hiddenRows * rowHeight;
        ::SetScrollRange(m_hWndScroll, SB_CTL, 0, m_nScrollTotal, TRUE);
    }
    // The flag stays FALSE while the window or the cells are missing, so DrawItem lays out again
    // on its next paint.
    m_bInited = TRUE;
}

int CKvoPButtonImageList::SelectedIndex() const {
    // Returns -1 when nothing is selected or the selected pointer is not among the cells.
    const auto it = std::find(m_Buttons.begin(), m_Buttons.end(), m_pSelButton);
    return it == m_Buttons.end() ? -1 : (int)(it - m_Buttons.begin());
}

void CKvoPButtonImageList::InvalidateCell(CKvoPToolbarButton* pButton) {
    if (!pButton) return;
    CRect rect = pButton->Rect();
    // The 2-pixel margin makes sure the area around the cell is repainted too.
    rect.InflateRect(2, 2);
    InvalidateRect(&rect);
}

void CKvoPButtonImageList::SelectCell(CKvoPToolbarButton* pButton) {
    if (pButton == m_pSelButton) {
        InvalidateCell(pButton);
    } else {
        InvalidateCell(m_pSelButton);
        m_pSelButton = pButton;
        InvalidateCell(pButton);
        if (pButton && m_hWnd) {
            CRect client;
            GetClientRect(&client);
            const CRect rect = pButton->Rect();
            if (rect.top < client.top || rect.bottom > client.bottom) {
                // A cell that is even partly out of view is scrolled so its bottom meets the
                // client's bottom, clamped to 0 through m_nScrollTotal; this also brings a cell
                // above the top into view.
                m_nScrollOffset = std::clamp((int)(m_nScrollOffset + rect.bottom - client.bottom), 0, m_nScrollTotal);
                if (m_hWndScroll) ::SetScrollPos(m_hWndScroll, SB_CTL, m_nScrollOffset, TRUE);
                RebuildLocations();
                Invalidate();
            }
        }
    }
    if (!m_hWnd) return;
    UpdateWindow();
    // The parent is told on every call, including reselecting the same cell or clearing the
    // selection with null.
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_CLICKED), (LPARAM)m_hWnd);
}

BOOL CKvoPButtonImageList::SelectImage(int iImage) {
    // -1 clears the selection; otherwise the first cell showing that image is selected, and FALSE
    // means none does and the selection is unchanged.
    if (iImage == -1) {
        SelectCell(nullptr);
        return TRUE;
    }
    for (CKvoPToolbarButton* pButton : m_Buttons)
        if (pButton->GetImage() == iImage) {
            SelectCell(pButton);
            return TRUE;
        }
    return FALSE;
}

void CKvoPButtonImageList::OnVScroll(UINT nSBCode, UINT nPos) {
    const int row = m_iCellHeight + kRowGap;
    int offset = m_nScrollOffset;
    switch (nSBCode) {
    case SB_LINEUP: offset -= row; break;
    case SB_LINEDOWN: offset += row; break;
    // Page moves go by as many rows as fit in the view.
    case SB_PAGEUP: offset -= row * m_nVisibleRows; break;
    case SB_PAGEDOWN: offset += row * m_nVisibleRows; break;
    case SB_THUMBTRACK:
    // The thumb snaps to the nearest whole row. For example, with 27-pixel rows a position of 40
    // gives (40 + 13) / 27 * 27 = 27.
    case SB_THUMBPOSITION: offset = row > 0 ? ((int)nPos + row / 2) / row * row : 0; break;
    case SB_TOP: offset = 0; break;
    case SB_BOTTOM: offset = m_nScrollTotal; break;
    default: return;
    }
    offset = std::clamp(offset, 0, m_nScrollTotal);
    // No repaint happens when the clamped offset is unchanged, as at either end.
    if (offset == m_nScrollOffset) return;
    m_nScrollOffset = offset;
    if (m_hWndScroll) ::SetScrollPos(m_hWndScroll, SB_CTL, offset, TRUE);
    RebuildLocations();
    CRect rect;
    GetClientRect(&rect);
    // Only the cell area is invalidated; the scroll bar is left alone.
    rect.right -= ::GetSystemMetrics(SM_CXVSCROLL) + 1;
    rect.DeflateRect(1, 1);
    InvalidateRect(&rect);
}

void CKvoPButtonImageList::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rectItem = lpDIS->rcItem;
    if (!m_bInited) RebuildLocations();
    const BOOL enabled = IsWindowEnabled();
    if (m_pImages) {
        // The images' transparent colour is kept equal to the button face, and the faded copy is
        // rebuilt only when that colour changes.
        if (m_pImages->GetTransparentColor() != kvoGlobalData.m_clrBtnFace) {
            m_pImages->SetTransparentColor(kvoGlobalData.m_clrBtnFace);
            m_pImages->UpdateFadedImage();
        }
        CKvoPDrawState ds;
        if (m_pImages->BeginDraw(ds)) {
            for (CKvoPToolbarButton* pButton : m_Buttons) {
                const CRect rect = pButton->Rect();
                // Drawing stops at the first cell starting below the item, which assumes cells run
                // top to bottom in list order.
                if (rect.top >= rectItem.bottom) break;
                const BOOL locked = pButton->m_bLocked;
                const UINT style = pButton->m_nStyle;
                // Each cell is drawn locked, and with that style bit added while the grid is
                // disabled; both are restored right after so the cells keep their own state.
                pButton->m_bLocked = TRUE;
                if (!enabled) pButton->m_nStyle |= 0x40000;
                // Only the selected cell is drawn highlighted, and only while the grid is enabled.
                pButton->OnDraw(pDC, rect, m_pImages, TRUE, FALSE, enabled && pButton == m_pSelButton);
                pButton->m_bLocked = locked;
                pButton->m_nStyle = style;
            }
            m_pImages->EndDraw(ds);
        }
    }
    CRect border = rectItem;
    border.InflateRect(1, 1);
    CKvoPVisualManager::GetInstance()->OnDrawComboBorder(pDC, border, !enabled, FALSE, TRUE);
}

LRESULT CKvoPButtonImageList::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN: {
        SetFocus();
        const CPoint pt((short)LOWORD(lParam), (short)HIWORD(lParam));
        for (CKvoPToolbarButton* pButton : m_Buttons)
            if (pButton->Rect().PtInRect(pt)) {
                SelectCell(pButton);
                break;
            }
        return 0;
    }
    case WM_LBUTTONDBLCLK: return 0;
    // Asking for the arrow keys keeps the dialog from using them to move between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_KEYDOWN: {
        if (m_Buttons.empty()) break;
        const int sel = SelectedIndex();
        // With no selection any arrow key selects the first cell. Otherwise the arrows step one
        // cell back or forward in list order, not by row, and stop at either end.
        const int last = (int)m_Buttons.size() - 1;
        switch (wParam) {
        case VK_END: SelectCell(m_Buttons[last]); return 0;
        case VK_HOME: SelectCell(m_Buttons[0]); return 0;
        case VK_LEFT:
        case VK_UP: SelectCell(m_Buttons[sel < 0 ? 0 : std::max(0, sel - 1)]); return 0;
        case VK_RIGHT:
        case VK_DOWN: SelectCell(m_Buttons[sel < 0 ? 0 : std::min(last, sel + 1)]); return 0;
        }
        break;
    }
    case WM_VSCROLL: OnVScroll(LOWORD(wParam), HIWORD(wParam)); return 0;
    case WM_SIZE: {
        const LRESULT result = CButton::WindowProc(message, wParam, lParam);
        // A new size reflows the cells into the new width.
        RebuildLocations();
        return result;
    }
    case WM_ENABLE: {
        const LRESULT result = CButton::WindowProc(message, wParam, lParam);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return result;
    }
    case WM_SYSCOLORCHANGE:
        if (m_pImages) {
            m_pImages->UpdateFadedImage();
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        break;
    case WM_ERASEBKGND: {
        CRect rect;
        GetClientRect(&rect);
        CDC::FromHandle((HDC)wParam)
            ->FillSolidRect(&rect, IsWindowEnabled() ? kvoGlobalData.m_clrWindow : kvoGlobalData.m_clrBtnFace);
        return TRUE;
    }
    }
    return CButton::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// The dialog

CKvoPButtonAppearanceDlg::CKvoPButtonAppearanceDlg(CKvoPToolbarButton* pButton, CKvoPToolBarImages* pImages,
                                                   CWnd* pParent, int iStartImage, BOOL bMenuItem)
    : CDialog(IDD_KVOP_BUTTON_APPEARANCE, pParent),
      m_pButton(pButton),
      m_pImages(pImages),
      m_iStartImage(iStartImage),
      m_bMenuMode(bMenuItem) {
    // The user tool, if any, is the one bound to this button's command ID.
    if (kvoUserToolsManager) m_pUserTool = kvoUserToolsManager->FindTool(pButton->m_nID);
    if (pButton->m_bUserButton)
        m_bUserButton = TRUE;
    else
        m_bUserButton = !m_pUserTool && DefaultImage() < 0;
    m_iImage = pButton->m_bUserButton ? pButton->m_iUserImage : pButton->m_iImage;
    m_bImage = pButton->m_bImage;
    if (bMenuItem && KvoGetCommandManager()->IsMenuItemWithoutImage(pButton->m_nID)) m_bImage = FALSE;
    // Menu items and menu-bar buttons always show text, so text starts on for them.
    m_bText = (bMenuItem || IsTextAlwaysShown()) ? TRUE : pButton->m_bText;
}

CKvoPButtonAppearanceDlg::~CKvoPButtonAppearanceDlg() {
    // Cells are detached from the grid before being deleted, since the grid still holds their
    // pointers.
    m_wndButtonList.RemoveAllCells();
    for (CKvoPToolbarButton* pButton : m_Buttons) delete pButton;
}

int CKvoPButtonAppearanceDlg::DefaultImage() const {
    return CKvoPToolBar::GetDefaultImage(m_pButton->m_nID);
}

// Buttons of a menu bar always show their text.
BOOL CKvoPButtonAppearanceDlg::IsTextAlwaysShown() const {
    CWnd* pParent = m_pButton->GetParentWnd();
    // Text is treated as always shown only for buttons whose parent window is a menu bar; a button
    // with no parent returns FALSE.
    return pParent && pParent->IsKindOf(RUNTIME_CLASS(CKvoPMenuBar));
}

void CKvoPButtonAppearanceDlg::DoDataExchange(CDataExchange* pDX) {
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KVOP_APPEAR_TEXT, m_strButtonText);
    DDX_Text(pDX, IDC_KVOP_APPEAR_DESCRIPTION, m_strButtonDescr);
}

BOOL CKvoPButtonAppearanceDlg::OnInitDialog() {
    // The controls are subclassed before CDialog::OnInitDialog runs its data exchange, so the grid
    // and other controls already have their own handling when it does.
    m_wndDefaultImageBtn.SubclassDlgItem(IDC_KVOP_APPEAR_DEFAULT_IMAGE, this);
    m_wndUserImageBtn.SubclassDlgItem(IDC_KVOP_APPEAR_USER_IMAGE, this);
    m_wndDefButtonImage.SubclassDlgItem(IDC_KVOP_APPEAR_PREVIEW, this);
    m_wndButtonText.SubclassDlgItem(IDC_KVOP_APPEAR_TEXT, this);
    m_wndAddImage.SubclassDlgItem(IDC_KVOP_APPEAR_NEW_IMAGE, this);
    m_wndButtonList.SubclassDlgItem(IDC_KVOP_APPEAR_IMAGES, this);
    m_wndEditImage.SubclassDlgItem(IDC_KVOP_APPEAR_EDIT_IMAGE, this);
    CDialog::OnInitDialog();
    // The dialog takes right-to-left layout when the main window has it.
    if (CWnd* main = AfxGetMainWnd())
        if (main->GetExStyle() & WS_EX_LAYOUTRTL) ModifyStyleEx(0, WS_EX_LAYOUTRTL);

    if (m_pImages) {
        m_wndButtonList.SetImages(m_pImages);
        RebuildImageList();
        m_wndButtonList.SelectImage(m_iImage);
    } else {
        m_wndButtonList.EnableWindow(FALSE);
        m_wndUserImageBtn.EnableWindow(FALSE);
        // Without images and without an image index, neither image mode can be chosen.
        if (m_iImage < 0) {
            GetDlgItem(IDC_KVOP_APPEAR_IMAGE_ONLY)->EnableWindow(FALSE);
            GetDlgItem(IDC_KVOP_APPEAR_IMAGE_TEXT)->EnableWindow(FALSE);
        }
    }

    const BOOL locked = m_pButton->m_bLocked;
    m_wndUserImageBtn.SetCheck(m_bUserButton && !locked);
    // A locked button always shows the default-image choice checked.
    m_wndDefaultImageBtn.SetCheck(!(m_bUserButton && !locked));

    if (m_bImage) {
        ::CheckRadioButton(m_hWnd, IDC_KVOP_APPEAR_IMAGE_ONLY, IDC_KVOP_APPEAR_IMAGE_TEXT,
                           m_bText ? IDC_KVOP_APPEAR_IMAGE_TEXT : IDC_KVOP_APPEAR_IMAGE_ONLY);
    } else {
        ::CheckRadioButton(m_hWnd, IDC_KVOP_APPEAR_IMAGE_ONLY, IDC_KVOP_APPEAR_IMAGE_TEXT, IDC_KVOP_APPEAR_TEXT_ONLY);
        // In text-only mode the text is forced on and the grid is disabled.
        m_bText = TRUE;
        m_wndButtonList.EnableWindow(FALSE);
    }

    m_strButtonText = m_pButton->m_strText;
    const int tab = m_strButtonText.Find(L'\t');
    // An accelerator after a tab is split off and kept, so only the label is edited. For example,
    // "Open\tCtrl+O" edits "Open", and OnOK appends "\tCtrl+O" again.
    if (tab >= 0) {
        m_strAccel = m_strButtonText.Mid(tab + 1);
        m_strButtonText = m_strButtonText.Left(tab);
    }
    m_strButtonDescr = KvoGetCommandPrompt(m_pButton->m_nID);

    // Image-only is not offered where text is always shown.
    if (m_bMenuMode || IsTextAlwaysShown()) GetDlgItem(IDC_KVOP_APPEAR_IMAGE_ONLY)->EnableWindow(FALSE);

    m_wndDefButtonImage.GetWindowRect(&m_rectDefImage);
    ScreenToClient(&m_rectDefImage);
    const CSize cell = CKvoPToolBar::GetImages()->GetImageSize();
    // The preview is as big as a toolbar image but at most 16 x 16, and a zero image size counts
    // as 16.
    m_rectDefImage.right = m_rectDefImage.left + std::min<int>(16, cell.cx > 0 ? cell.cx : 16);
    m_rectDefImage.bottom = m_rectDefImage.top + std::min<int>(16, cell.cy > 0 ? cell.cy : 16);

    EnableControls();
    UpdateData(FALSE);
    return TRUE;
}

void CKvoPButtonAppearanceDlg::RebuildImageList() {
    m_wndButtonList.RemoveAllCells();
    for (CKvoPToolbarButton* pButton : m_Buttons) delete pButton;
    m_Buttons.clear();
    if (!m_pImages) return;
    // One cell is made per image from m_iStartImage up, and the dialog keeps ownership of each.
    for (int i = m_iStartImage; i < m_pImages->GetCount(); ++i) {
        auto* pButton = new CKvoPToolbarButton;
        pButton->SetImage(i);
        m_wndButtonList.AddCell(pButton);
        m_Buttons.push_back(pButton);
    }
    m_wndButtonList.RedrawWindow();
}

void CKvoPButtonAppearanceDlg::EnableControls() {
    const BOOL locked = m_pButton->m_bLocked;
    const BOOL images = m_pImages != nullptr;
    const BOOL writable = images && !m_pImages->IsReadOnly();
    // The text box is disabled for a menu item bound to a user tool.
    m_wndButtonText.EnableWindow(m_bText && !(m_bMenuMode && m_pUserTool));
    // Picking from the grid requires image mode, an image store, a user image and an unlocked
    // button.
    m_wndButtonList.EnableWindow(m_bImage && images && m_bUserButton && !locked);
    // Drawing new images or editing them also needs the image store to be writable, and editing
    // needs an image chosen.
    const BOOL canDraw = m_bImage && writable && m_bUserButton && !locked;
    m_wndAddImage.EnableWindow(canDraw);
    m_wndEditImage.EnableWindow(canDraw && m_iImage >= 0);
    m_wndUserImageBtn.EnableWindow(m_bImage && images && !locked);
    // The default-image choice stays available for user tools whatever the other settings are.
    m_wndDefaultImageBtn.EnableWindow(m_pUserTool || (m_bImage && DefaultImage() >= 0 && !locked));
    // The preview is repainted because the settings it depends on may have changed.
    InvalidateRect(&m_rectDefImage);
}

BOOL CKvoPButtonAppearanceDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    if (HIWORD(wParam) == BN_CLICKED) {
        switch (LOWORD(wParam)) {
        case IDC_KVOP_APPEAR_IMAGE_ONLY: OnImage(); return TRUE;
        case IDC_KVOP_APPEAR_TEXT_ONLY: OnText(); return TRUE;
        case IDC_KVOP_APPEAR_IMAGE_TEXT: OnImageText(); return TRUE;
        case IDC_KVOP_APPEAR_USER_IMAGE: OnUserImage(); return TRUE;
        case IDC_KVOP_APPEAR_DEFAULT_IMAGE: OnDefaultImage(); return TRUE;
        // The grid sends BN_CLICKED under its own ID each time its selection changes.
        case IDC_KVOP_APPEAR_IMAGES: OnImageList(); return TRUE;
        case IDC_KVOP_APPEAR_NEW_IMAGE: OnAddImage(); return TRUE;
        case IDC_KVOP_APPEAR_EDIT_IMAGE: OnEditImage(); return TRUE;
        }
    }
    return CDialog::OnCommand(wParam, lParam);
}

LRESULT CKvoPButtonAppearanceDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The grid is owner-drawn, so its WM_DRAWITEM, sent to the dialog, is handed back to the
    // grid's DrawItem.
    if (message == WM_DRAWITEM && wParam == IDC_KVOP_APPEAR_IMAGES && m_wndButtonList.m_hWnd) {
        m_wndButtonList.DrawItem((LPDRAWITEMSTRUCT)lParam);
        return TRUE;
    }
    if (message == WM_PAINT) {
        OnPaint();
        return 0;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}

void CKvoPButtonAppearanceDlg::OnImage() {
    m_bImage = TRUE;
    m_bText = FALSE;
    EnableControls();
}

void CKvoPButtonAppearanceDlg::OnText() {
    m_bImage = FALSE;
    m_bText = TRUE;
    EnableControls();
}

void CKvoPButtonAppearanceDlg::OnImageText() {
    m_bImage = TRUE;
    m_bText = TRUE;
    EnableControls();
}

void CKvoPButtonAppearanceDlg::OnUserImage() {
    m_iImage = -1;
    m_bUserButton = TRUE;
    m_wndDefaultImageBtn.SetCheck(0);
    EnableControls();
    // Clearing the grid's selection makes it send BN_CLICKED, so OnImageList runs and disables
    // image editing until a cell is chosen.
    m_wndButtonList.SelectImage(-1);
}

void CKvoPButtonAppearanceDlg::OnDefaultImage() {
    // The button's own image index is restored: its user image if it has one, otherwise its
    // standard image.
    m_iImage = m_pButton->m_bUserButton ? m_pButton->m_iUserImage : m_pButton->m_iImage;
    m_bUserButton = FALSE;
    m_wndUserImageBtn.SetCheck(0);
    EnableControls();
}

void CKvoPButtonAppearanceDlg::OnImageList() {
    CKvoPToolbarButton* pSel = m_wndButtonList.GetSelected();
    m_iImage = pSel ? pSel->GetImage() : -1;
    // Editing is allowed only with a selected image in a writable store.
    m_wndEditImage.EnableWindow(m_iImage >= 0 && m_pImages && !m_pImages->IsReadOnly());
}

BOOL CKvoPButtonAppearanceDlg::EditBitmap(HBITMAP hbmp, int nBitsPerPixel) {
    CBitmap* pBitmap = CBitmap::FromHandle(hbmp);
    CKvoPButtonImageEditor editor(pBitmap, this, nBitsPerPixel);
    // The editor changes the bitmap in place, and TRUE means the user accepted with OK.
    return editor.DoModal() == IDOK;
}

void CKvoPButtonAppearanceDlg::OnAddImage() {
    if (!m_pImages) return;
    try {
        const CSize size = m_pImages->GetImageSize();
        CClientDC dc(&m_wndButtonList);
        HBITMAP hbmp = ::CreateCompatibleBitmap(dc.m_hDC, size.cx, size.cy);
        if (!hbmp) {
            AfxMessageBox(IDS_KVOP_IMAGE_ADD_FAILED);
            return;
        }
        BITMAP bm{};
        ::GetObjectW(hbmp, sizeof bm, &bm);
        {
            CDC mem;
            mem.CreateCompatibleDC(&dc);
            HGDIOBJ old = ::SelectObject(mem.m_hDC, hbmp);
            // The new image starts as a blank square in the button-face colour at the store's
            // image size.
            mem.FillSolidRect(0, 0, size.cx, size.cy, kvoGlobalData.m_clrBtnFace);
            ::SelectObject(mem.m_hDC, old);
        }
        if (EditBitmap(hbmp, bm.bmBitsPixel)) {
            const int added = m_pImages->AddImage(hbmp);
            // A negative index from AddImage means the store refused the image.
            if (added < 0) {
                AfxMessageBox(IDS_KVOP_IMAGE_ADD_FAILED);
            } else {
                RebuildImageList();
                // The list is rebuilt so the new image gets a cell, which is then selected.
                m_wndButtonList.SelectImage(added);
            }
        }
        ::DeleteObject(hbmp);
    } catch (CException* e) {
        // Framework exceptions are deleted here and reported as a memory failure.
        e->Delete();
        AfxMessageBox(IDS_KVOP_MEMORY_FAILED);
    }
}

void CKvoPButtonAppearanceDlg::OnEditImage() {
    if (!m_pImages || m_iImage < 0) return;
    const CSize size = m_pImages->GetImageSize();
    CClientDC dc(&m_wndButtonList);
    HBITMAP hbmp = ::CreateCompatibleBitmap(dc.m_hDC, size.cx, size.cy);
    if (!hbmp) return;
    BITMAP bm{};
    ::GetObjectW(hbmp, sizeof bm, &bm);
    {
        CDC mem;
        mem.CreateCompatibleDC(&dc);
        HGDIOBJ old = ::SelectObject(mem.m_hDC, hbmp);
        mem.FillSolidRect(0, 0, size.cx, size.cy, RGB(192, 192, 192));
        // The transparent colour is switched to the same grey as the background for this one draw,
        // so transparent pixels reach the editor as that grey. The old colour is restored
        // afterwards, and the faded copy is rebuilt only if the colour actually changed.
        const COLORREF transparent = m_pImages->SetTransparentColor(RGB(192, 192, 192));
        if (transparent != RGB(192, 192, 192)) m_pImages->UpdateFadedImage();
        CKvoPDrawState ds;
        if (m_pImages->BeginDraw(ds)) {
            m_pImages->Draw(&mem, 0, 0, m_iImage);
            m_pImages->EndDraw(ds);
        }
        m_pImages->SetTransparentColor(transparent);
        if (transparent != RGB(192, 192, 192)) m_pImages->UpdateFadedImage();
        ::SelectObject(mem.m_hDC, old);
    }
    // The store is updated only if the user accepts the edit, and the grid is repainted only if
    // the update succeeds.
    if (EditBitmap(hbmp, bm.bmBitsPixel) && m_pImages->UpdateImage(m_iImage, hbmp)) m_wndButtonList.RedrawWindow();
    ::DeleteObject(hbmp);
}

void CKvoPButtonAppearanceDlg::OnOK() {
    if (!UpdateData(TRUE)) return;
    int image = m_iImage;
    // Without a user image the button gets image 0 when bound to a user tool, or otherwise its
    // default image, which may be negative.
    if (!m_bUserButton) image = m_pUserTool ? 0 : DefaultImage();

    // Image mode is refused without a usable image, and text mode without text; either way focus
    // goes back to the control to fix.
    if (m_bImage && image < 0) {
        AfxMessageBox(IDS_KVOP_NEED_IMAGE);
        m_wndButtonList.SetFocus();
        return;
    }
    if (m_bText && m_strButtonText.IsEmpty()) {
        AfxMessageBox(IDS_KVOP_NEED_TEXT);
        m_wndButtonText.SetFocus();
        return;
    }

    // Buttons whose text is always shown keep their own text flag.
    if (!IsTextAlwaysShown()) m_pButton->m_bText = m_bText;
    // For menu items, whether an image is shown is stored in the command manager by command ID
    // rather than in the button.
    if (m_bMenuMode)
        KvoGetCommandManager()->EnableMenuItemImage(m_pButton->m_nID, m_bImage, image);
    else
        m_pButton->m_bImage = m_bImage;
    m_pButton->m_bUserButton = m_bUserButton;
    m_pButton->SetImage(image);
    m_pButton->m_strText = m_strButtonText;
    // The accelerator split off in OnInitDialog is joined back after a tab.
    if (!m_strAccel.IsEmpty()) {
        m_pButton->m_strText += L'\t';
        m_pButton->m_strText += m_strAccel;
    }
    EndDialog(IDOK);
}

void CKvoPButtonAppearanceDlg::OnPaint() {
    CPaintDC dc(this);
    // A user tool's preview is its icon.
    if (m_pUserTool) {
        m_pUserTool->DrawIcon(&dc, m_rectDefImage);
        return;
    }
    // A locked button is previewed image-only by switching its flags for the draw and restoring
    // them right after.
    if (m_pButton->m_bLocked) {
        const BOOL text = m_pButton->m_bText, image = m_pButton->m_bImage;
        m_pButton->m_bText = FALSE;
        m_pButton->m_bImage = TRUE;
        m_pButton->OnDraw(&dc, m_rectDefImage, nullptr, TRUE);
        m_pButton->m_bText = text;
        m_pButton->m_bImage = image;
        return;
    }
    const int image = DefaultImage();
    // Otherwise the preview shows the default toolbar image, drawn only in an image mode and only
    // when the command has one.
    if (image >= 0 && m_bImage) {
        CKvoPToolBarImages* pImages = CKvoPToolBar::GetImages();
        CKvoPDrawState ds;
        if (pImages->BeginDraw(ds, m_rectDefImage.Size())) {
            pImages->Draw(&dc, m_rectDefImage.left, m_rectDefImage.top, image);
            pImages->EndDraw(ds);
        }
    }
}
