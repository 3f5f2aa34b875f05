// CKvoPCaptionMenuButton: a caption button that opens a popup menu under itself (the menu
// button of a floating frame's caption). It draws like any caption button but gives the
// look its orientation, and shows itself pressed while its menu is open.
#pragma once
#include "uiframework/frames/CaptionButton.h"

class CKvoPCaptionMenuButton : public CKvoPCaptionButton {
public:
    CKvoPCaptionMenuButton() = default;
    CKvoPCaptionMenuButton(UINT nHit, BOOL bLeftAlign) : CKvoPCaptionButton(nHit, bLeftAlign) {}

    void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE) override;
    // Tracks the menu from the button's bottom-right corner, owned by pWndOwner (the window
    // whose caption holds the button), and keeps the chosen command in m_nMenuResult.
    void ShowMenu(HMENU hMenu, CWnd* pWndOwner);

    int m_nMenuResult = 0;  // 0 when the menu was dismissed
    BOOL m_bOSMenu = TRUE;  // the system's menu even when a context-menu manager exists
    BOOL m_bMenuIsActive = FALSE;

private:
    void RepaintIn(CWnd* pWndOwner);
};
