/*
 * Fills an owner-drawn multi-select list box with the MDI client's framework child windows, each
 * item's data being its window handle, and acts on the selected handles. FillWindowList also
 * records which windows cannot be closed or saved and whether all of them have system menus.
 * UpdateButtons enables the buttons from that record and the current selection. Each action that
 * changes the windows refills the list, reselects only the active window and recomputes the
 * buttons, in that order.
 */
#include "uiframework/frames/WindowListDlg.h"
#include <algorithm>
#include "platform/App.h"
#include "platform/Dc.h"
#include "platform/Document.h"
#include "platform/Mdi.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/frames/MDIChildWnd.h"

IMPLEMENT_DYNAMIC(CKvoPWindowListDlg, CDialog)

namespace {
// Registered once at static initialization. The same string yields the same message number in
// every process that registers it, so the main window can handle it.
UINT g_windowHelpMessage = ::RegisterWindowMessageW(L"WINDOW_HELP");

bool Contains(const std::vector<HWND>& list, HWND hWnd) {
    return std::find(list.begin(), list.end(), hWnd) != list.end();
}
}  // namespace

BEGIN_MESSAGE_MAP(CKvoPWindowListDlg, CDialog)
ON_COMMAND(IDC_KVOP_WINLIST_ACTIVATE, OnActivate)
ON_COMMAND(IDC_KVOP_WINLIST_SAVE, OnSave)
ON_COMMAND(IDC_KVOP_WINLIST_CLOSE, OnClose)
ON_COMMAND(IDC_KVOP_WINLIST_TILE_HORZ, OnTileHorz)
ON_COMMAND(IDC_KVOP_WINLIST_TILE_VERT, OnTileVert)
ON_COMMAND(IDC_KVOP_WINLIST_CASCADE, OnCascade)
ON_COMMAND(IDC_KVOP_WINLIST_MINIMIZE, OnMinimize)
ON_COMMAND(0xE146, OnHelp)
ON_CONTROL(LBN_SELCHANGE, IDC_KVOP_WINLIST_LIST, OnSelChange)
ON_CONTROL(LBN_DBLCLK, IDC_KVOP_WINLIST_LIST, OnDblClkList)
ON_MESSAGE(WM_HELP, OnHelpInfo)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

UINT CKvoPWindowListDlg::GetHelpMessage() {
    return g_windowHelpMessage;
}

CKvoPWindowListDlg::CKvoPWindowListDlg(CMDIFrameWnd* pMDIFrame)
    : CDialog(IDD_KVOP_WINDOW_LIST, pMDIFrame), m_pMDIFrame(pMDIFrame) {}

BOOL CKvoPWindowListDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_wndList.SubclassDlgItem(IDC_KVOP_WINLIST_LIST, this);
    FillWindowList();
    SelActive();
    UpdateButtons();
    return TRUE;
}

// --- The list -------------------------------------------------------------------------------

void CKvoPWindowListDlg::FillWindowList() {
    // Redraw stays off while the list is rebuilt and is turned back on, with an invalidate, once
    // the list is full.
    m_wndList.SendMessage(WM_SETREDRAW, FALSE);
    m_wndList.ResetContent();
    // Starts TRUE and turns FALSE as soon as one listed window lacks a system menu.
    m_bMDIActions = TRUE;
    m_lstCloseDisabled.clear();
    m_lstSaveDisabled.clear();
    CDC* dc = m_wndList.GetDC();
    HGDIOBJ oldFont = ::SelectObject(dc->m_hDC, (HFONT)m_wndList.SendMessage(WM_GETFONT));
    int widest = 0;
    HWND client = m_pMDIFrame ? m_pMDIFrame->m_hWndMDIClient : nullptr;
    // Children are walked in z-order from the top down.
    for (HWND hChild = client ? ::GetTopWindow(client) : nullptr; hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        auto* child = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, CWnd::FromHandlePermanent(hChild));
        if (!child || !child->CanShowOnWindowsList()) continue;
        wchar_t caption[257] = {};
        ::GetWindowTextW(hChild, caption, 256);
        const int index = m_wndList.AddString(caption);
        m_wndList.SetItemData(index, (DWORD_PTR)hChild);
        SIZE extent{};
        ::GetTextExtentPoint32W(dc->m_hDC, caption, (int)wcslen(caption), &extent);
        widest = std::max(widest, (int)extent.cx);
        if (child->m_bDocumentNotToBeSaved) m_lstSaveDisabled.push_back(hChild);
        if (child->GetStyle() & WS_SYSMENU) {
            HMENU systemMenu = ::GetSystemMenu(hChild, FALSE);
            // GetMenuState returns -1 when the menu has no close item. So no system menu, no close
            // item, or a disabled or grayed close item all mark the window as not closable.
            const UINT state = systemMenu ? ::GetMenuState(systemMenu, SC_CLOSE, MF_BYCOMMAND) : (UINT)-1;
            if (state == (UINT)-1 || (state & (MF_DISABLED | MF_GRAYED))) m_lstCloseDisabled.push_back(hChild);
        } else {
            m_bMDIActions = FALSE;
        }
    }
    ::SelectObject(dc->m_hDC, oldFont);
    m_wndList.ReleaseDC(dc);
    // The scroll extent is the widest caption plus a scroll bar's width plus a 30-pixel margin: a
    // 400-pixel caption with a 17-pixel bar gives 447.
    m_wndList.SendMessage(LB_SETHORIZONTALEXTENT, widest + ::GetSystemMetrics(SM_CXHSCROLL) + 30);
    m_wndList.SendMessage(WM_SETREDRAW, TRUE);
    m_wndList.Invalidate();
}

void CKvoPWindowListDlg::SelActive() {
    const int count = m_wndList.GetCount();
    // A first index above the last asks the list box to take that range out of the selection.
    if (count > 0) m_wndList.SendMessage(LB_SELITEMRANGEEX, count - 1, 0);
    HWND active = m_pMDIFrame && m_pMDIFrame->m_hWndMDIClient
                      ? (HWND)::SendMessageW(m_pMDIFrame->m_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)
                      : nullptr;
    for (int i = 0; i < count; i++)
        if ((HWND)m_wndList.GetItemData(i) == active) {
            m_wndList.SetSel(i, TRUE);
            break;
        }
}

std::vector<HWND> CKvoPWindowListDlg::SelectedWindows() const {
    std::vector<HWND> selected;
    for (int i = 0; i < m_wndList.GetCount(); i++)
        if (m_wndList.GetSel(i) > 0) selected.push_back((HWND)m_wndList.GetItemData(i));
    return selected;
}

void CKvoPWindowListDlg::EnableButton(UINT nID, BOOL bEnable) {
    if (HWND button = ::GetDlgItem(m_hWnd, (int)nID)) ::EnableWindow(button, bEnable);
}

void CKvoPWindowListDlg::UpdateButtons() {
    const std::vector<HWND> selected = SelectedWindows();
    const int n = (int)selected.size();
    // Close needs every selected window to be closable, while Save needs any one of them to be
    // saveable. With three windows selected, one that cannot close disables Close, and one
    // saveable window is enough to enable Save.
    BOOL canClose = n > 0, canSave = FALSE;
    for (HWND hWnd : selected) {
        if (Contains(m_lstCloseDisabled, hWnd)) canClose = FALSE;
        if (!Contains(m_lstSaveDisabled, hWnd)) canSave = TRUE;
    }
    EnableButton(IDC_KVOP_WINLIST_CLOSE, canClose);
    EnableButton(IDC_KVOP_WINLIST_SAVE, canSave);
    // Tiling and cascading need two selected windows, and each of these actions needs every listed
    // window to have a system menu.
    EnableButton(IDC_KVOP_WINLIST_TILE_HORZ, m_bMDIActions && n > 1);
    EnableButton(IDC_KVOP_WINLIST_TILE_VERT, m_bMDIActions && n > 1);
    EnableButton(IDC_KVOP_WINLIST_CASCADE, m_bMDIActions && n > 1);
    EnableButton(IDC_KVOP_WINLIST_MINIMIZE, m_bMDIActions && n > 0);
    EnableButton(IDC_KVOP_WINLIST_ACTIVATE, n == 1);
}

// --- The buttons ----------------------------------------------------------------------------

void CKvoPWindowListDlg::OnActivate() {
    const std::vector<HWND> selected = SelectedWindows();
    if (selected.size() != 1 || !m_pMDIFrame) return;
    HWND hWnd = selected.front();
    // A minimized window is restored before activation so it opens at its normal size.
    if (::IsIconic(hWnd)) ::ShowWindow(hWnd, SW_RESTORE);
    ::SendMessageW(m_pMDIFrame->m_hWndMDIClient, WM_MDIACTIVATE, (WPARAM)hWnd, 0);
    EndDialog(IDOK);
}

void CKvoPWindowListDlg::OnSave() {
    for (HWND hWnd : SelectedWindows()) {
        if (Contains(m_lstSaveDisabled, hWnd)) continue;
        auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(hWnd));
        CDocument* document = frame ? frame->GetActiveDocument() : nullptr;
        // A document that was never saved has no path to save under.
        if (document && !document->GetPathName().IsEmpty()) document->OnSaveDocument(document->GetPathName());
    }
    FillWindowList();
    SelActive();
    UpdateButtons();
}

void CKvoPWindowListDlg::OnClose() {
    HWND client = m_pMDIFrame ? m_pMDIFrame->m_hWndMDIClient : nullptr;
    m_wndList.SendMessage(WM_SETREDRAW, FALSE);
    const std::vector<HWND> selected = SelectedWindows();
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        ::SendMessageW(*it, WM_CLOSE, 0, 0);
        // A window that is still there refused to close: the rest stay open too.
        if (::IsWindow(*it) && ::GetParent(*it) == client) break;
    }
    m_wndList.SendMessage(WM_SETREDRAW, TRUE);
    FillWindowList();
    SelActive();
    UpdateButtons();
}

void CKvoPWindowListDlg::Arrange(UINT message, WPARAM wParam) {
    if (!m_pMDIFrame) return;
    ::LockWindowUpdate(m_pMDIFrame->m_hWnd);
    // Every listed window is restored if selected or minimized if not, last item first, before the
    // client arranges the restored ones.
    for (int i = m_wndList.GetCount() - 1; i >= 0; i--) {
        HWND hWnd = (HWND)m_wndList.GetItemData(i);
        ::ShowWindow(hWnd, m_wndList.GetSel(i) > 0 ? SW_RESTORE : SW_MINIMIZE);
    }
    ::SendMessageW(m_pMDIFrame->m_hWndMDIClient, message, wParam, 0);
    ::LockWindowUpdate(nullptr);
}

void CKvoPWindowListDlg::OnMinimize() {
    m_wndList.SendMessage(WM_SETREDRAW, FALSE);
    for (HWND hWnd : SelectedWindows()) ::ShowWindow(hWnd, SW_MINIMIZE);
    m_wndList.SendMessage(WM_SETREDRAW, TRUE);
    FillWindowList();
    SelActive();
    UpdateButtons();
}

void CKvoPWindowListDlg::OnHelp() {
    CWinApp* app = AfxGetApp();
    // The message carries the dialog in lParam; nothing is sent while there is no main window.
    if (app && app->m_pMainWnd && app->m_pMainWnd->m_hWnd)
        app->m_pMainWnd->SendMessage(g_windowHelpMessage, 0, (LPARAM)this);
}

LRESULT CKvoPWindowListDlg::OnHelpInfo(WPARAM, LPARAM) {
    OnHelp();
    return 0;
}

// --- Drawing --------------------------------------------------------------------------------

void CKvoPWindowListDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
    // Other controls, and the drawing of an empty list (item -1), go to default processing.
    if (nIDCtl != IDC_KVOP_WINLIST_LIST || (int)lpDIS->itemID == -1) {
        Default();
        return;
    }
    HDC dc = lpDIS->hDC;
    const CRect rect(lpDIS->rcItem);
    const BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    // The background is filled only when the whole item or its selection state is drawn; a
    // focus-only change keeps it.
    if (lpDIS->itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
        ::FillRect(dc, &rect, ::GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    ::SetTextColor(dc, ::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    ::SetBkMode(dc, TRANSPARENT);
    CString text;
    m_wndList.GetText((int)lpDIS->itemID, text);
    CRect textRect = rect;
    // The text starts to the right of a square icon cell as wide as the item is high, plus 4
    // pixels: a 16-pixel item puts the text 20 pixels in.
    textRect.left += rect.Height() + 4;
    ::DrawTextW(dc, text, -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    HWND hWnd = (HWND)lpDIS->itemData;
    // The icon is the window class's large icon, scaled to the item height and drawn 2 pixels in.
    HICON icon = hWnd ? (HICON)::GetClassLongPtrW(hWnd, GCLP_HICON) : nullptr;
    if (icon) ::DrawIconEx(dc, rect.left + 2, rect.top, icon, rect.Height(), rect.Height(), 0, nullptr, DI_NORMAL);
    if (lpDIS->itemState & ODS_FOCUS) ::DrawFocusRect(dc, &rect);
}
