// CKvoPShowAllButton: the last item of a popup menu that shows only its recently used
// commands. Clicking it shows the whole menu at once; resting on it shows the whole menu after
// twice the menu show delay (while the option to show full menus after a delay is on).
//
// The popup appends it by itself; it is never built from a menu nor stored.
#pragma once
#include <windows.h>
#include "uiframework/frames/ToolbarMenuButton.h"

class CKvoPShowAllButton : public CKvoPToolbarMenuButton {
    DECLARE_DYNCREATE(CKvoPShowAllButton)
public:
    CKvoPShowAllButton();

    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    // 50 pixels wide whatever the menu's width; as high as the look draws the item.
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // Only inside a popup menu bar (FALSE elsewhere). Without delay the popup shows all its
    // items (FALSE when the bar has no popup); with delay the bar's open timer starts for this
    // item with twice the show delay.
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    BOOL OpenPopupMenu(CWnd* pWnd = nullptr) override { return OnClick(pWnd, FALSE); }
    // The framework's string 16025 with the key text of Ctrl+Down.
    BOOL GetCustomToolTipText(CString& strText) override;
    KvoButtonFacts GetFacts() const override;

    static const UINT kIdsShowAllTip = 16025;
    static const int kWidth = 50;
};
