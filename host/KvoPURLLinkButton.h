// CKvoPURLLinkButton: a button drawn as a link: its text in the link colour, underlined, on
// the parent's background, with a hand cursor. A click (or Enter) opens the link target, or
// the button's own text when no target is set, with the target prefix in front, through
// the shell's default handler. With m_bDefaultClickProcess the button opens nothing and the
// click is the parent's to handle, as for any button.
#pragma once
#include <windows.h>
#include <functional>

#include "platform/String.h"
#include "uiframework/controls/Button.h"

class CKvoPURLLinkButton : public CKvoPButton {
public:
    CKvoPURLLinkButton();

    // Null empties the target.
    void SetURL(LPCWSTR lpszURL);
    void SetURLPrefix(LPCWSTR lpszPrefix);
    // The text a click opens: prefix + target, or prefix + the window text.
    CString GetLinkTarget() const;
    // A button without an image: fits the window to its text in the underlined font, 3
    // pixels around it, keeping its centre on the axes asked for.
    CSize SizeToContent(BOOL bVCenter = FALSE, BOOL bHCenter = FALSE);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL m_bMultilineText = FALSE;
    BOOL m_bAlwaysUnderlineText = TRUE;
    BOOL m_bDefaultClickProcess = FALSE;  // TRUE: the parent handles the click

    // While set, a click calls open(target) instead of the shell, so a test can see what
    // would be opened. An empty function removes it. Process-wide.
    static void SetOpenHook(std::function<void(const CString& target)> open);

protected:
    void OnDraw(CDC* pDC, const CRect& rect, UINT uiState) override;
    void OnDrawFocusRect(CDC* pDC, const CRect& rectClient) override;
    void OnLButtonUp(UINT nFlags, CPoint point) override;
    // Opens the link; FALSE when the button is disabled.
    BOOL OnClicked();

    CString m_strURL;
    CString m_strPrefix;
};
