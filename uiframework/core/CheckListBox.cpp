/*
 * Keeps one check state per list item in m_checks, and WindowProc keeps it in step with the items
 * by following add, insert, delete and reset messages after the list box has handled them.
 * GetCheckRect lays out each box from the item rectangle, and both drawing and hit testing use it,
 * so a click lands on the box as drawn. A toggle comes from a click on a box or from the space
 * bar, and it ends in a notice to the parent.
 */
#include "uiframework/core/CheckListBox.h"
#include <windowsx.h>
#include <algorithm>
#include "platform/Dc.h"

void CCheckListBox::SetCheck(int nIndex, int nCheck) {
    if (nIndex < 0 || nIndex >= (int)m_checks.size()) return;
    m_checks[nIndex] = nCheck;
    CRect item;
    // Only the item is repainted, without erasing, so the box shows the new state.
    if (GetItemRect(nIndex, &item) != LB_ERR) InvalidateRect(&item, FALSE);
}

int CCheckListBox::GetCheck(int nIndex) const {
    return nIndex >= 0 && nIndex < (int)m_checks.size() ? m_checks[nIndex] : 0;
}

CRect CCheckListBox::GetCheckRect(int nIndex) const {
    CRect item;
    if (GetItemRect(nIndex, &item) == LB_ERR) return CRect(0, 0, 0, 0);
    // The box is two pixels shorter than the item, at most 13 pixels, and centred vertically; a
    // 20-pixel item gives a side of 13 and a top of item.top + 3.
    const int side = std::min<int>(item.Height() - 2, 13);
    const int top = item.top + (item.Height() - side) / 2;
    return CRect(item.left + 2, top, item.left + 2 + side, top + side);
}

int CCheckListBox::CheckFromPoint(CPoint point) const {
    // The search starts at the first visible item and stops at the first item whose top lies below
    // the point, since no later item can hold it.
    for (int i = GetTopIndex(); i >= 0 && i < GetCount(); i++) {
        CRect item;
        if (GetItemRect(i, &item) == LB_ERR || item.top > point.y) break;
        if (GetCheckRect(i).PtInRect(point)) return i;
    }
    return -1;
}

void CCheckListBox::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    // itemID is -1 when an empty list is asked to draw, and nothing is drawn then.
    if ((int)lpDIS->itemID < 0) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    CRect rect(lpDIS->rcItem);
    const BOOL selected = (lpDIS->itemState & ODS_SELECTED) != 0;
    pDC->FillSolidRect(rect, ::GetSysColor(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    CRect box = GetCheckRect((int)lpDIS->itemID);
    ::DrawFrameControl(lpDIS->hDC, &box, DFC_BUTTON,
                       DFCS_BUTTONCHECK | DFCS_FLAT | (GetCheck((int)lpDIS->itemID) ? DFCS_CHECKED : 0));
    CString text;
    GetText((int)lpDIS->itemID, text);
    rect.left = box.right + 4;
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(::GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    pDC->DrawText(text, rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (lpDIS->itemState & ODS_FOCUS) ::DrawFocusRect(lpDIS->hDC, &lpDIS->rcItem);
}

void CCheckListBox::ToggleCheck(int nIndex) {
    if (nIndex < 0 || nIndex >= GetCount()) return;
    SetCheck(nIndex, GetCheck(nIndex) ? 0 : 1);
    if (HWND parent = ::GetParent(m_hWnd))
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(m_hWnd), CLBN_CHKCHANGE), (LPARAM)m_hWnd);
}

LRESULT CCheckListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case LB_ADDSTRING:
    case LB_INSERTSTRING:
    case LB_DELETESTRING:
    case LB_RESETCONTENT: {
        const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
        FollowItems(m_checks, message, wParam, result, GetCount(), 0);
        return result;
    }
    case WM_LBUTTONDOWN: {
        const int index = CheckFromPoint(CPoint(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)));
        // The box is found before the default handling so that the hit uses the layout that was
        // clicked; the toggle follows the list box's own handling of the click.
        const LRESULT result = CListBox::WindowProc(message, wParam, lParam);
        if (index >= 0) ToggleCheck(index);
        return result;
    }
    case WM_KEYDOWN:
        if (wParam == VK_SPACE) {
            // Space toggles the caret item and is not passed on to the list box; ToggleCheck
            // ignores a caret of -1.
            const int caret = (int)::SendMessageW(m_hWnd, LB_GETCARETINDEX, 0, 0);
            ToggleCheck(caret);
            return 0;
        }
        break;
    default: break;
    }
    return CListBox::WindowProc(message, wParam, lParam);
}
