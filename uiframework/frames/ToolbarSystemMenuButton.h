// CKvoPToolbarSystemMenuButton: the icon of the maximized MDI child at the left end of the
// menu bar. It opens the child's system menu (with the states of the child's own items) and
// a double click closes the child unless its close command is disabled. The icon and the
// system menu belong to the child; the button is neither stored nor dragged.
#pragma once
#include <windows.h>
#include "uiframework/frames/ToolbarMenuButton.h"

class CKvoPToolbarSystemMenuButton : public CKvoPToolbarMenuButton {
    DECLARE_DYNCREATE(CKvoPToolbarSystemMenuButton)
public:
    CKvoPToolbarSystemMenuButton() = default;
    // Builds the items from the system menu (command id 0, no image, no text).
    CKvoPToolbarSystemMenuButton(HMENU hSystemMenu, HICON hSystemIcon);

    void Serialize(CArchive&) override {}
    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDblClick(CWnd* pWnd) override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HaveHotBorder() const override { return FALSE; }
    void OnCancelMode() override;
    // Only keeps the handle: the items were built when the button was made.
    void CreateFromMenu(HMENU hMenu) override;
    // The items' menu with the checked, disabled and greyed states of the system menu.
    HMENU CreateMenu() const override;
    BOOL IsOrdinaryMenuButton() const override { return FALSE; }

    HICON m_hSysMenuIcon = nullptr;
    HMENU m_hSystemMenu = nullptr;
};
