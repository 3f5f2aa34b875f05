// CKvoPMenuBar: a frame's menu as a toolbar of menu buttons, one per top-level item of the
// frame's current menu. The keyboard walks and opens the menus (Left, Right, Down, Enter,
// Escape and the access keys); while one menu is open, moving the mouse over another title
// opens that one instead.
#pragma once
#include <windows.h>
#include <memory>
#include <set>
#include <vector>
#include "uiframework/frames/ToolBar.h"

class CKvoPToolbarSystemMenuButton;
class CMultiDocTemplate;
class CKvoPMenuPage;
class CHelpComboBoxButton;

class CKvoPMenuBar : public CKvoPToolBar {
    DECLARE_DYNCREATE(CKvoPMenuBar)
public:
    CKvoPMenuBar();
    ~CKvoPMenuBar() override;

    // The direction a popup of the button opens in while the bar floats (a popup menu's
    // DropDirection): the last button of a row to the right, the first of a row to the left,
    // the others of the first row upwards and of later rows downwards; -1 when the button is
    // not on the bar or the bar is docked.
    int GetFloatingPopupDirection(const CKvoPToolbarButton* pButton) const;

    BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_TOP,
                  CRect rcBorders = CRect(1, 1, 1, 1), UINT nID = AFX_IDW_MENUBAR) override;
    // Rebuilds the buttons from the menu (nothing when it is the current one, unless forced).
    virtual void CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu = FALSE, BOOL bForceUpdate = FALSE);
    void SetDefaultMenuResId(UINT uiResId) { m_uiDefaultMenuResId = uiResId; }
    UINT GetDefaultMenuResId() const { return m_uiDefaultMenuResId; }
    HMENU GetMenu() const { return m_hMenu; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    static void SetShowAllCommands(BOOL bShowAllCommands = TRUE) { s_bShowAllCommands = bShowAllCommands; }
    static BOOL IsShowAllCommands() { return s_bShowAllCommands; }
    static void SetRecentlyUsedMenus(BOOL bOn = TRUE) { s_bRecentlyUsedMenus = bOn; }
    static BOOL IsRecentlyUsedMenus() { return s_bRecentlyUsedMenus; }
    // Personalized menus show every command after a short delay.
    static void SetShowAllCommandsDelay(BOOL bOn = TRUE) { s_bShowAllCommandsDelay = bOn; }
    static BOOL IsShowAllCommandsDelay() { return s_bShowAllCommandsDelay; }

    // The layouts of the bar's menus, each stored as a toolbar state below the profile's
    // "KvoMenuBar" section: the shared menu of every multi-document template (with
    // m_bAutoDocMenus) under the template's resource id, then the default menu under the
    // sub-id 0. Loading a menu without a stored layout (or with a damaged one) builds the bar
    // from the menu and sends KVO_TOOLBAR_RESETMENU (the template's or the default menu's
    // resource id) to the frame. The bar then shows its current menu again. TRUE when every
    // layout was saved (loaded).
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    // Over the same menus: every template menu and the default menu are loaded again from the
    // resources and the bar rebuilt from them; the templates, their child frames and the
    // frame take the new menus and the old ones are destroyed. An open menu page is told.
    BOOL RestoreOriginalState() override;
    // TRUE when one of those menus has a resource to come back to.
    BOOL CanBeRestored() const override;
    // Every kept layout's buttons take their default images again.
    void ResetAllImages() override;
    // While a layout is stored or loaded with the workspace's smart resource update on: the
    // top-level items of that menu's resource, so that a stored layout is merged with the
    // resource as it is now (items it gained come in, items it lost leave, the user's
    // arrangement stays). Otherwise none.
    std::vector<std::unique_ptr<CKvoPToolbarButton>> GetOriginalItems() const override;
    // State is kept for the template menus too (not only for the default menu).
    BOOL m_bAutoDocMenus = TRUE;

    // Docked, the bar spans its row: its buttons wrap to the width of its dock bar.
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    int GetRowHeight() const override;
    int GetColumnWidth() const override;
    BOOL IsButtonExtraSizeAvailable() const override { return FALSE; }
    BOOL PreTranslateMessage(MSG* pMsg) override;
    INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const override;

    // --- A maximized MDI child: its system-menu icon first, its window buttons last ---
    // Shows the buttons of pWnd (maximized) or removes them; nothing when the mode does not
    // change. TRUE without a window turns the mode off.
    void SetMaximizeMode(BOOL bMax, CWnd* pWnd = nullptr, BOOL bRecalcLayout = TRUE);
    BOOL IsMaximizeMode() const { return m_bMaximizeMode; }
    // The child's system-menu button while it is shown, else null.
    CKvoPToolbarSystemMenuButton* GetSystemMenuButton() const;
    // The number of window buttons shown (minimize, restore, close).
    int GetSystemButtonsCount() const { return m_nSystemButtonsNum; }
    CSize GetSystemButtonSize() const { return m_szSystemButton; }

    // A search box of that command at the bar's right end, iWidth wide, showing the prompt
    // while empty; it comes with the next menu the bar is built from (uiCmd 0: none).
    void SetHelpCombo(UINT uiCmd, int iWidth = 150, LPCWSTR lpszPrompt = nullptr);
    // The bar's search box, or null.
    CHelpComboBoxButton* GetHelpCombo() const;
    // The window buttons of a maximized child sit at the right end (the bottom, vertical) of
    // the bar; the help combo is placed outside the flow, right-aligned before them on a
    // horizontal bar, an empty rectangle on a vertical one.
    void AdjustLocations() override;
    // The index of the button under the screen point, -1 for none ("KvoM_ACCHITTEST").
    LRESULT OnAccHitTest(WPARAM, LPARAM lParam);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    // Recently used menus: while a menu is open, resting 5 seconds on its title shows all its
    // items; a hot change with no menu open lets the menus be shortened again.
    void SetHot(int iHot) override;

    // The customization sheet's menu page while it is open (set by the page), else null.
    void SetMenuPage(CKvoPMenuPage* pMenuPage) { m_pMenuPage = pMenuPage; }
    CKvoPMenuPage* GetMenuPage() const { return m_pMenuPage; }

    static const UINT AFX_IDW_MENUBAR = 0xE81A;
    BOOL m_bMenuArrows = FALSE;

protected:
    // A window button sends its command to the active MDI child.
    BOOL OnButtonClick(CKvoPToolbarButton* pButton) override;
    // Places the window buttons of a maximized child at the end of the bar; the coordinate
    // (x, or y on a vertical bar) where they begin, the end of the client area without them.
    int PlaceWindowButtons();
    // Takes the maximized child's buttons off while the menu changes; the child to give
    // them back to, or null.
    HWND DropMaximizeMode();
    void RestoreMaximizeMode(HWND hWndChild);
    void OnSetFocus(CWnd* pOldWnd);
    void OnTimer(UINT_PTR nIDEvent);
    // A double click on a shortened menu's title opens it again with every item.
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    // Moves the hot title by step (wrapping); TRUE when one was found.
    BOOL MoveHot(int step);
    // Keeps the bar's layout in the menu cache for the menu.
    void CacheLayout(HMENU hMenu);
    // Shows the menu from the cache, or else built from the menu.
    void ShowMenuLayout(HMENU hMenu);
    // The menus whose state the bar keeps: each template's shared menu, then the default menu.
    struct StateMenu {
        HMENU hMenu;
        UINT uiStateId;                // the sub-id of its stored state
        UINT uiResId;                  // the resource it is loaded from
        CMultiDocTemplate* pTemplate;  // null for the default menu
    };
    std::vector<StateMenu> GetStateMenus() const;
    // The template of the active document's frame, or null.
    CMultiDocTemplate* GetActiveTemplate() const;
    // A new button for item i of hMenu as the bar shows it: a separator, a menu button for a
    // sub-menu (its text without the tear-off id, which goes to pTearOff), or a command button;
    // a title shows its text and no image.
    static CKvoPToolbarButton* NewMenuItemButton(HMENU hMenu, int i, UINT* pTearOff);
    // The menu resource whose items GetOriginalItems gives; 0: none.
    UINT m_uiReferenceMenuResId = 0;

    CFrameWnd* m_pParentFrame = nullptr;
    HMENU m_hMenu = nullptr;
    HMENU m_hDefaultMenu = nullptr;
    UINT m_uiDefaultMenuResId = 0;
    CKvoPMenuPage* m_pMenuPage = nullptr;
    UINT m_uiHelpComboID = 0;
    int m_nHelpComboWidth = 0;
    CString m_strHelpComboPrompt;
    std::set<HMENU> m_CachedMenus;  // the menus whose layouts this bar left in the menu cache
    BOOL m_bMaximizeMode = FALSE;
    HMENU m_hSysMenu = nullptr;  // the maximized child's system menu (not owned)
    HICON m_hSysIcon = nullptr;  // its small icon (not owned)
    HWND m_hWndMaximized = nullptr;
    int m_nSystemButtonsNum = 0;
    int m_nSystemButtonsNumSaved = 0;
    CSize m_szSystemButton{0, 0};

    static BOOL s_bShowAllCommands;
    static BOOL s_bRecentlyUsedMenus;
    static BOOL s_bShowAllCommandsDelay;

    DECLARE_MESSAGE_MAP()
};
