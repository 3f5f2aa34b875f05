/*
 * Draws a button as a link and opens its target on a click. GetLinkTarget builds the text from the
 * prefix and either the set URL or the window text. OnClicked hands that text to the process-wide
 * hook when one is set, and to the shell otherwise. A mouse release in OnLButtonUp or a Return
 * key-up in PreTranslateMessage reaches OnClicked.
 */
#include "host/KvoPURLLinkButton.h"

#include <shellapi.h>

#include "uiframework/looks/GlobalData.h"

namespace {

std::function<void(const CString&)>& OpenHook() {
    static std::function<void(const CString&)> hook;
    return hook;
}

// The hand cursor, shared by every link button: the system's own.
HCURSOR HandCursor() {
    static HCURSOR cursor = ::LoadCursorW(nullptr, IDC_HAND);
    return cursor;
}

}  // namespace

void CKvoPURLLinkButton::SetOpenHook(std::function<void(const CString& target)> open) {
    OpenHook() = std::move(open);
}

CKvoPURLLinkButton::CKvoPURLLinkButton() {
    // Both colours are the link colour, so hovering changes only the underline, and that only
    // while m_bAlwaysUnderlineText is off.
    m_clrRegular = kvoGlobalData.m_clrHotLinkText;
    m_clrHover = kvoGlobalData.m_clrHotLinkText;
    m_nFlatStyle = BORDER_NONE;
    m_sizePushOffset = CSize(0, 0);
    m_bTransparent = TRUE;
    m_hCursor = HandCursor();
}

void CKvoPURLLinkButton::SetURL(LPCWSTR lpszURL) {
    m_strURL = lpszURL ? lpszURL : L"";
}
void CKvoPURLLinkButton::SetURLPrefix(LPCWSTR lpszPrefix) {
    m_strPrefix = lpszPrefix ? lpszPrefix : L"";
}

CString CKvoPURLLinkButton::GetLinkTarget() const {
    CString target = m_strURL;
    // The window text is read only when no URL is set: prefix "p", no URL and text "Help" give
    // "pHelp".
    if (target.IsEmpty() && m_hWnd) GetWindowText(target);
    return m_strPrefix + target;
}

CSize CKvoPURLLinkButton::SizeToContent(BOOL bVCenter, BOOL bHCenter) {
    if (m_sizeImage.cx > 0) return CKvoPButton::SizeToContent();
    CString text;
    GetWindowText(text);
    CRect old;
    GetWindowRect(&old);
    // SetWindowPos places a child in its parent's client coordinates, so the screen rectangle is
    // converted first.
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&old);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ previous = ::SelectObject(dc, kvoGlobalData.m_fontUnderline.m_hObject);
    CRect rect(0, 0, 0, 0);
    ::DrawTextW(dc, text, -1, &rect, DT_SINGLELINE | DT_CALCRECT);
    ::SelectObject(dc, previous);
    ::ReleaseDC(m_hWnd, dc);
    // A 40 by 14 text gives a 46 by 20 window; centred in an old width of 100 it starts 27 pixels
    // right of the old left.
    rect.InflateRect(3, 3);
    CPoint at(old.left, old.top);
    if (bHCenter) at.x = old.left + (old.Width() - rect.Width()) / 2;
    if (bVCenter) at.y = old.top + (old.Height() - rect.Height()) / 2;
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    // With neither axis centred the top-left stays where it was and only the size changes.
    if (!bHCenter && !bVCenter) flags |= SWP_NOMOVE;
    SetWindowPos(nullptr, at.x, at.y, rect.Width(), rect.Height(), flags);
    return rect.Size();
}

void CKvoPURLLinkButton::OnDraw(CDC* pDC, const CRect& rect, UINT) {
    CString text;
    GetWindowText(text);
    const BOOL underline = m_bAlwaysUnderlineText || m_bHover;
    HGDIOBJ previous =
        underline ? pDC->SelectObject(kvoGlobalData.m_fontUnderline.m_hObject) : (HGDIOBJ)SelectFont(pDC);
    pDC->SetTextColor(m_bHover ? m_clrHover : m_clrRegular);
    pDC->SetBkMode(TRANSPARENT);
    CRect r = rect;
    ::DrawTextW(pDC->m_hDC, text, -1, &r, m_bMultilineText ? DT_WORDBREAK : DT_SINGLELINE | DT_VCENTER);
    pDC->SelectObject(previous);
}

void CKvoPURLLinkButton::OnDrawFocusRect(CDC* pDC, const CRect& rectClient) {
    ::DrawFocusRect(pDC->m_hDC, &rectClient);
}

BOOL CKvoPURLLinkButton::OnClicked() {
    if (!IsWindowEnabled()) return FALSE;
    if (!m_bDefaultClickProcess) {
        // The wait cursor shows while the target opens, and the cursor before it is put back
        // afterwards.
        HCURSOR wait = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
        const CString target = GetLinkTarget();
        if (OpenHook())
            OpenHook()(target);
        else
            ::ShellExecuteW(nullptr, nullptr, target, nullptr, nullptr, SW_SHOWNORMAL);
        ::SetCursor(wait);
    }
    // Hover and highlight are cleared and the button is redrawn at once, so the link returns to
    // its regular look after the click.
    m_bHover = m_bHighlighted = FALSE;
    RedrawNow();
    return TRUE;
}

void CKvoPURLLinkButton::OnLButtonUp(UINT nFlags, CPoint point) {
    // The press state is read before the base handler runs; a click counts only when the press
    // began inside and the mouse is still over the button.
    const BOOL clicked = m_bPushed && m_bClickiedInside && m_bHighlighted;
    CKvoPButton::OnLButtonUp(nFlags, point);
    if (clicked && m_hWnd) OnClicked();
}

BOOL CKvoPURLLinkButton::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->hwnd == m_hWnd && (pMsg->wParam == VK_SPACE || pMsg->wParam == VK_RETURN)) {
        // The key-downs of both keys are swallowed; on key-up, Return opens the link and Space is
        // swallowed without a click.
        if (pMsg->message == WM_KEYDOWN) return TRUE;
        if (pMsg->message == WM_KEYUP) {
            if (pMsg->wParam == VK_RETURN) OnClicked();
            return TRUE;
        }
    }
    return CKvoPButton::PreTranslateMessage(pMsg);
}
