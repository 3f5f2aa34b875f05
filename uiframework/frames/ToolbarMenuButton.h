// CKvoPToolbarMenuButton: a toolbar button that carries a menu: the items of a menu bar, every
// item of a popup menu, and toolbar buttons with a drop-down arrow. The menu is kept as an
// ordered list of owned sub-item buttons (a sub-item with id 0xFFFFFFFF is a sub-menu whose
// own sub-items are its items); it converts to and from a Windows menu handle and opens the
// popup menu window at the right place.
//
// Its record (Serialize) follows the toolbar button's: tear-off id, then the palette flag and
// rows when the workspace's data version is 0x60520 or more (and, when reading, not exactly
// 0x70000), then the sub-items as an object list.
#pragma once
#include <windows.h>
#include <vector>
#include "uiframework/frames/ToolbarButton.h"

class CKvoPPopupMenu;

// Style bit of a menu item that starts a new column.
#define KVO_TBBS_BREAK 0x20000000

class CKvoPToolbarMenuButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CKvoPToolbarMenuButton)
public:
    CKvoPToolbarMenuButton();
    CKvoPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE);
    ~CKvoPToolbarMenuButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    BOOL HaveHotBorder() const override { return FALSE; }
    void OnCancelMode() override;
    BOOL IsDroppedDown() const override { return m_pPopupMenu != nullptr; }
    BOOL CompareWith(const CKvoPToolbarButton& other) const override;
    void ResetImageToDefault() override;

    // --- added operations
    // Opens the popup (window: the parent bar when null); FALSE when one is open or it failed.
    virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);
    // Opens the popup (unless it is open) with its first item selected, as keys do.
    BOOL OpenPopupMenuAtFirstItem(CWnd* pWnd = nullptr);
    virtual void CreateFromMenu(HMENU hMenu);
    // A new menu built from the sub-items (the caller destroys it), null on failure.
    virtual HMENU CreateMenu() const;
    virtual CKvoPPopupMenu* CreatePopupMenu();
    virtual BOOL IsEmptyMenuAllowed() const { return FALSE; }
    virtual BOOL IsOrdinaryMenuButton() const { return TRUE; }
    virtual BOOL OnClickMenuItem() { return FALSE; }
    virtual BOOL IsExclusive() const { return FALSE; }
    virtual BOOL IsTearOffMenu() const { return m_uiTearOffBarID != 0; }
    // A new id is counted in with the tear-off manager and the old one counted out.
    virtual void SetTearOff(UINT uiBarID);
    // FALSE: the button does not keep its bar's hot state while its popup is open.
    virtual BOOL HoldsHotState() const { return FALSE; }

    // The item's image column (client coordinates of its bar).
    void GetImageRect(CRect& rectImage) const;
    // Half the menu image width + 3, and the menu glyph width.
    static void GetMenuItemMetrics(int& nMargin1, int& nMargin2);
    void DrawMenuItem(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bCustomizeMode, BOOL bHighlight,
                      BOOL bGrayDisabledButtons);

    BOOL IsMenuItem() const { return m_bMenuMode; }
    const std::vector<CKvoPToolbarButton*>& GetCommands() const { return m_listCommands; }
    CKvoPPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }
    void ClearPopupMenu() { m_pPopupMenu = nullptr; }
    void RemoveAllSubItems();

    // --- fields, in the order of the data model
    std::vector<CKvoPToolbarButton*> m_listCommands;
    BOOL m_bDrawDownArrow = FALSE;
    BOOL m_bMenuMode = FALSE;
    CKvoPPopupMenu* m_pPopupMenu = nullptr;
    CWnd* m_pWndParentBar = nullptr;
    BOOL m_bDefault = FALSE;
    BOOL m_bClickedOnMenu = FALSE;
    BOOL m_bHorzMeasured = TRUE;
    BOOL m_bToBeClosed = FALSE;
    BOOL m_bMenuOnly = FALSE;  // opens its menu although it has a command
    UINT m_uiTearOffBarID = 0;
    BOOL m_bIsRadio = FALSE;
    CWnd* m_pWndMessage = nullptr;
    BOOL m_bMenuPaletteMode = FALSE;
    int m_nPaletteRows = 1;
    BOOL m_bQuickCustomMode = FALSE;  // the down-arrow flag of the item's sub-menu arrow
    BOOL m_bShowAtRightSide = FALSE;

protected:
    BOOL HasRealCommand() const { return m_nID != 0 && m_nID != (UINT)-1; }
    // A click that splits the button: an immediate click on a button with a command and a
    // drop-down arrow, outside a menu. Only its arrow strip (at the right edge, at the bottom
    // on a vertical bar) drops down; the rest runs the command.
    BOOL IsSplitClick(BOOL bDelay) const;
    // The cursor is over the arrow strip (pWnd: the bar the button's rectangle belongs to).
    BOOL IsCursorOnArrow(CWnd* pWnd) const;
};
