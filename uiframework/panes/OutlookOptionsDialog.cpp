/*
 * Implements the owner-drawn check list of pages and the options dialog that edits an outlook
 * window's page visibility and order. The list keeps a vector of check flags beside the list box's
 * items, and every insert, delete and clear touches both so that a flag stays with its item. The
 * dialog fills the list from the outlook window's tabs, storing each tab index as the item data.
 * Move reorders items by delete and reinsert, and Reset rebuilds the list from the outlook bar's
 * default order. OnOK writes visibility first and the new order second, and WindowProc routes
 * owner-draw messages and button clicks to these methods.
 */
#include "uiframework/panes/OutlookOptionsDialog.h"
#include <algorithm>
#include "uiframework/looks/GlobalData.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/core/OutlookResources.h"
#include "uiframework/panes/OutlookWnd.h"
#include "uiframework/looks/VisualManager.h"

namespace {
// Gap in pixels around the check box inside an item, and half the gap between the box and the
// text.
constexpr int kCheckMargin = 2;
}

// --- the page list ----------------------------------------------------------------------------

int CKvoPOutlookPageList::AddItem(LPCWSTR lpszText, DWORD_PTR data, BOOL bCheck) {
    return InsertItem(-1, lpszText, data, bCheck);
}

// InsertString with -1 appends. The clamp keeps the vector insert in range, so an item appended to
// a 3-item list goes to flag slot 3. A negative result (no room or error) adds no flag, which
// keeps both sides the same length.
int CKvoPOutlookPageList::InsertItem(int nIndex, LPCWSTR lpszText, DWORD_PTR data, BOOL bCheck) {
    const int index = InsertString(nIndex, lpszText);
    if (index < 0) return index;
    SetItemData(index, data);
    m_checks.insert(m_checks.begin() + std::min((size_t)index, m_checks.size()), bCheck);
    return index;
}

// The flag is dropped only once the list box has accepted the deletion, so the vector and the
// items stay aligned.
void CKvoPOutlookPageList::DeleteItem(int nIndex) {
    if (DeleteString((UINT)nIndex) < 0) return;
    if (nIndex >= 0 && nIndex < (int)m_checks.size()) m_checks.erase(m_checks.begin() + nIndex);
}

void CKvoPOutlookPageList::RemoveAll() {
    ResetContent();
    m_checks.clear();
}

// An index outside the list reads as unchecked rather than failing.
BOOL CKvoPOutlookPageList::GetCheck(int nIndex) const {
    return nIndex >= 0 && nIndex < (int)m_checks.size() && m_checks[nIndex];
}

// Only the item's own rectangle is repainted, so the new mark shows without redrawing the whole
// list.
void CKvoPOutlookPageList::SetCheck(int nIndex, BOOL bCheck) {
    if (nIndex < 0 || nIndex >= (int)m_checks.size()) return;
    m_checks[nIndex] = bCheck;
    CRect rect;
    if (GetItemRect(nIndex, &rect) != LB_ERR) InvalidateRect(&rect);
}

// The box is a square of item height minus both margins: a 20-pixel item gives a 16-pixel square
// at (left + 2, top + 2). An invalid index gives an empty rectangle.
CRect CKvoPOutlookPageList::GetCheckRect(int nIndex) const {
    CRect item;
    if (GetItemRect(nIndex, &item) == LB_ERR) return CRect(0, 0, 0, 0);
    const int side = item.Height() - 2 * kCheckMargin;
    return CRect(item.left + kCheckMargin, item.top + kCheckMargin, item.left + kCheckMargin + side,
                 item.top + kCheckMargin + side);
}

void CKvoPOutlookPageList::DrawItem(const DRAWITEMSTRUCT& dis) {
    // An item id of -1 (an empty list being drawn) paints nothing.
    if ((int)dis.itemID < 0) return;
    CDC* pDC = CDC::FromHandle(dis.hDC);
    CRect rect(dis.rcItem);
    const BOOL selected = (dis.itemState & ODS_SELECTED) != 0;
    pDC->FillSolidRect(&rect, selected ? kvoGlobalData.m_clrHilite : ::GetSysColor(COLOR_WINDOW));
    // The same square as GetCheckRect, taken from the item rectangle the system supplies, so
    // drawing needs no extra list box call.
    const int side = rect.Height() - 2 * kCheckMargin;
    CRect check(rect.left + kCheckMargin, rect.top + kCheckMargin, rect.left + kCheckMargin + side,
                rect.top + kCheckMargin + side);
    CKvoPVisualManager::GetInstance()->OnDrawCheckBox(pDC, check, FALSE, GetCheck((int)dis.itemID), IsWindowEnabled());
    CString text;
    GetText((int)dis.itemID, text);
    CRect rectText = rect;
    // Text starts two margins to the right of the box: with a 16-pixel box at left + 2, at left +
    // 22.
    rectText.left = check.right + 2 * kCheckMargin;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(selected ? kvoGlobalData.m_clrTextHilite : ::GetSysColor(COLOR_WINDOWTEXT));
    pDC->DrawText(text, &rectText, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (dis.itemState & ODS_FOCUS) pDC->DrawFocusRect(&rect);
}

// --- the dialog -------------------------------------------------------------------------------

COutlookOptionsDialog::COutlookOptionsDialog(CKvoPOutlookWnd& parentBar)
    : CDialog(IDD_KVO_OUTLOOK_OPTIONS, &parentBar), m_parentBar(parentBar) {}

// Each tab becomes one item with its label, its index as data and a check mark for its visibility.
// Reset needs the outlook bar's default order, so the Reset button is hidden and disabled when the
// window's parent is not an outlook bar.
BOOL COutlookOptionsDialog::OnInitDialog() {
    CDialog::OnInitDialog();
    m_btnMoveUp.SubclassDlgItem(IDC_KVO_OUTLOOK_MOVE_UP, this);
    m_btnMoveDown.SubclassDlgItem(IDC_KVO_OUTLOOK_MOVE_DOWN, this);
    m_btnReset.SubclassDlgItem(IDC_KVO_OUTLOOK_RESET, this);
    m_wndList.SubclassDlgItem(IDC_KVO_OUTLOOK_PAGES, this);
    // The dialog mirrors its layout when the main window is laid out right to left.
    if (CWnd* main = AfxGetMainWnd(); main && main->m_hWnd && (main->GetExStyle() & WS_EX_LAYOUTRTL))
        ModifyStyleEx(0, WS_EX_LAYOUTRTL);
    for (int i = 0; i < m_parentBar.GetTabsNum(); ++i) {
        CString label;
        m_parentBar.GetTabLabel(i, label);
        m_wndList.AddItem(label, (DWORD_PTR)i, m_parentBar.IsTabVisible(i));
    }
    m_wndList.SetCurSel(0);
    UpdateButtons();
    if (!DYNAMIC_DOWNCAST(CKvoPOutlookBar, m_parentBar.GetParent()) && m_btnReset.m_hWnd) {
        m_btnReset.EnableWindow(FALSE);
        m_btnReset.ShowWindow(SW_HIDE);
    }
    return TRUE;
}

// Up is enabled unless nothing or the first item is selected; down unless nothing or the last item
// is selected.
void COutlookOptionsDialog::UpdateButtons() {
    const int selected = m_wndList.GetCurSel();
    if (m_btnMoveUp.m_hWnd) m_btnMoveUp.EnableWindow(selected > 0);
    if (m_btnMoveDown.m_hWnd) m_btnMoveDown.EnableWindow(selected >= 0 && selected < m_wndList.GetCount() - 1);
}

void COutlookOptionsDialog::ToggleSelected() {
    const int selected = m_wndList.GetCurSel();
    if (selected >= 0) m_wndList.SetCheck(selected, !m_wndList.GetCheck(selected));
}

// A move deletes the item and inserts it again at the target: selected 2 with delta -1 removes
// index 2 and inserts at 1, carrying its text, tab index and check mark. Nothing happens with no
// selection or a target outside the list.
void COutlookOptionsDialog::Move(int delta) {
    const int selected = m_wndList.GetCurSel();
    const int target = selected + delta;
    if (selected < 0 || target < 0 || target >= m_wndList.GetCount()) return;
    CString text;
    m_wndList.GetText(selected, text);
    const DWORD_PTR data = m_wndList.GetItemData(selected);
    const BOOL check = m_wndList.GetCheck(selected);
    m_wndList.DeleteItem(selected);
    m_wndList.InsertItem(target, text, data, check);
    m_wndList.SetCurSel(target);
    UpdateButtons();
}

void COutlookOptionsDialog::MoveUp() {
    Move(-1);
}

void COutlookOptionsDialog::MoveDown() {
    Move(1);
}

// Every id of the default order is mapped to a tab index before the list is cleared, so a missing
// page leaves the list untouched. All restored pages come back checked.
void COutlookOptionsDialog::Reset() {
    auto* bar = DYNAMIC_DOWNCAST(CKvoPOutlookBar, m_parentBar.GetParent());
    if (!bar) return;
    const std::vector<int>& order = bar->GetDefaultTabsOrder();
    std::vector<int> tabs;
    for (int id : order) {
        const int tab = m_parentBar.GetTabByID(id);
        // A page of the default order that is gone: the list stays as it is.
        if (tab < 0) return;
        tabs.push_back(tab);
    }
    m_wndList.RemoveAll();
    for (int tab : tabs) {
        CString label;
        m_parentBar.GetTabLabel(tab, label);
        m_wndList.AddItem(label, (DWORD_PTR)tab, TRUE);
    }
    m_wndList.SetCurSel(0);
    UpdateButtons();
}

// ShowTab is called only where the check mark differs from the current visibility. The order
// vector holds tab indexes from top to bottom and is applied after all visibility changes.
void COutlookOptionsDialog::OnOK() {
    std::vector<int> order;
    for (int i = 0; i < m_wndList.GetCount(); ++i) {
        const int tab = (int)m_wndList.GetItemData(i);
        const BOOL check = m_wndList.GetCheck(i);
        if ((m_parentBar.IsTabVisible(tab) != FALSE) != (check != FALSE)) m_parentBar.ShowTab(tab, check, FALSE, FALSE);
        order.push_back(tab);
    }
    m_parentBar.SetTabsOrder(order);
    EndDialog(IDOK);
}

// The owner-drawn list's WM_DRAWITEM and WM_MEASUREITEM arrive here because the dialog is its
// parent; they are answered before the base dialog sees them.
LRESULT COutlookOptionsDialog::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM:
        if (wParam == IDC_KVO_OUTLOOK_PAGES && m_wndList.m_hWnd) {
            m_wndList.DrawItem(*reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
            return TRUE;
        }
        break;
    case WM_MEASUREITEM:
        if (wParam == IDC_KVO_OUTLOOK_PAGES) {
            auto* mis = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            // Item height is the text height plus 2, but at least 16: a 13-pixel font gives 16, a
            // 20-pixel font gives 22.
            mis->itemHeight = std::max(16, kvoGlobalData.m_nTextHeightHorz + 2);
            return TRUE;
        }
        break;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_KVO_OUTLOOK_PAGES:
            if (HIWORD(wParam) == LBN_SELCHANGE) {
                UpdateButtons();
                return 0;
            }
            // A double click flips the check mark of the selected item.
            if (HIWORD(wParam) == LBN_DBLCLK) {
                ToggleSelected();
                return 0;
            }
            break;
        case IDC_KVO_OUTLOOK_MOVE_UP:
            if (HIWORD(wParam) == BN_CLICKED) MoveUp();
            return 0;
        case IDC_KVO_OUTLOOK_MOVE_DOWN:
            if (HIWORD(wParam) == BN_CLICKED) MoveDown();
            return 0;
        case IDC_KVO_OUTLOOK_RESET:
            if (HIWORD(wParam) == BN_CLICKED) Reset();
            return 0;
        }
        break;
    }
    return CDialog::WindowProc(message, wParam, lParam);
}
