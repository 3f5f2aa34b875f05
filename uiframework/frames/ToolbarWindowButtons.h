// What the toolbar buttons that hold a window of their own (combo box, edit box) share: the
// copy of a button of the same command for the customization sheet, their tooltip tools and
// the place of the text in the sheet's commands list.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <cstdlib>
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarButton.h"

// The first button of the button's class and command on the live toolbars, other than the
// button itself; null when none.
inline CKvoPToolbarButton* KvoFindCommandPeer(const CKvoPToolbarButton& self) {
    for (CKvoPToolBar* toolbar : CKvoPToolBar::GetAllToolbars()) {
        if (!::IsWindow(toolbar->GetSafeHwnd())) continue;
        for (int i = 0; i < toolbar->GetCount(); i++) {
            CKvoPToolbarButton* other = toolbar->GetButton(i);
            if (other && other != &self && other->m_nID == self.m_nID &&
                other->GetRuntimeClass() == self.GetRuntimeClass())
                return other;
        }
    }
    return nullptr;
}

// The tip text of a button: the custom text when the button has one (and useCustom), else
// lpszText, or what the toolbar answers for the button when lpszText asks it back.
inline CString KvoButtonTipText(CKvoPToolbarButton& button, CWnd* pWndParent, LPCWSTR lpszText, BOOL useCustom) {
    CString text;
    if (useCustom && button.GetCustomToolTipText(text)) return text;
    if (lpszText && lpszText != LPSTR_TEXTCALLBACKW) return CString(lpszText);
    auto* toolbar = dynamic_cast<CKvoPToolBar*>(pWndParent);
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    if (toolbar && toolbar->OnToolHitTest(button.Rect().CenterPoint(), &ti) != -1 && ti.lpszText &&
        ti.lpszText != LPSTR_TEXTCALLBACKW) {
        text = ti.lpszText;
        free(ti.lpszText);
    }
    return text;
}

// A tool over the whole window hwnd (replacing one it had) with the text.
inline BOOL KvoAddWindowTool(HWND hwndToolTip, HWND hwnd, const CString& text) {
    if (!hwndToolTip || !hwnd) return FALSE;
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    ti.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    ti.hwnd = hwnd;
    ti.uId = (UINT_PTR)hwnd;
    ::SendMessageW(hwndToolTip, TTM_DELTOOLW, 0, (LPARAM)&ti);
    ti.lpszText = const_cast<LPWSTR>(text.GetString());
    return (BOOL)::SendMessageW(hwndToolTip, TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

// Where the customization list's text of a button ends: the list draws the image column,
// then the text.
inline int KvoCustomizeListTextRight(const CRect& rect, int textWidth) {
    return rect.left + CKvoPToolBar::GetMenuImageSize().cx + 9 + textWidth;
}
