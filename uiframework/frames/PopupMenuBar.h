// CKvoPPopupMenuBar: the toolbar that fills a popup menu window. Each menu item is a button
// (a menu button for commands and sub-menus, or a separator); the bar builds the items from a
// Windows menu, lays them out in vertical columns, opens and closes sub-menus after the
// system's menu show delay, moves the highlight with the keyboard and runs the chosen item.
//
// In track mode (a context menu run by the context-menu manager) the chosen command is handed
// to the manager instead of being posted.
//
// Recently used menus: a sub-menu imported while the menus show only the commands in use
// (CKvoPMenuBar's show-all flag off, its recently-used flag on, a usage counter with enough
// data) leaves out the commands the counter ranks as rarely used; their access keys still run
// them. Once every item is shown, each run of rarely used items is painted by the look.
//
// Palette mode: the items are laid out as a grid of image buttons, the given number of rows
// high; choosing one makes it the parent button's command and image.
#pragma once
#include <windows.h>
#include <map>
#include <vector>
#include "uiframework/frames/ToolBar.h"

class CKvoPPopupMenu;
class CKvoPToolbarMenuButton;

class CKvoPPopupMenuBar : public CKvoPToolBar {
    DECLARE_DYNCREATE(CKvoPPopupMenuBar)
public:
    CKvoPPopupMenuBar();
    ~CKvoPPopupMenuBar() override;

    // Replaces the items by those of the menu; FALSE (and no items) for a missing menu. With
    // bShowAllCommands no item is left out as rarely used.
    BOOL ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands = FALSE);
    // FALSE when the last import left out rarely used items.
    BOOL AreAllCommandsShown() const { return m_bAreAllCommandsShown; }
    // The command a left-out item's access key (upper case) runs; 0 when none.
    UINT GetHiddenItemCommand(UINT uiUpperChar) const;
    // Items laid out as a grid nRows high (at least 1), from the next import on.
    void SetPaletteMode(BOOL bPaletteMode, int nRows = 1);
    BOOL IsPaletteMode() const { return m_bPaletteMode; }
    KvoBarFacts GetBarFacts() const override;
    int GetPaletteRows() const { return m_iPaletteRows; }
    // A new menu of the items; the caller destroys it.
    HMENU ExportToMenu() const;
    // Runs the command (or hands it to the context-menu manager in track mode) and closes the
    // menus.
    void InvokeItem(UINT uiCmdId, const CKvoPToolbarButton* pButton);
    using CKvoPToolBar::OnSendCommand;
    // What a click on an item does; FALSE when the item does not run (disabled, sub-menu).
    BOOL OnSendCommand(const CKvoPToolbarButton* pButton);
    void StartPopupMenuTimer(CKvoPToolbarMenuButton* pMenuButton, int nDelayFactor = 1);
    void CloseDelayedSubMenu();
    void RestoreDelayedSubMenu();
    void SetInCommand(BOOL bInCommand = TRUE);
    BOOL InCommand() const { return m_bInCommand; }
    CWnd* GetCommandTarget() const override;
    UINT GetDefaultMenuId() const { return m_uiDefaultMenuCmdId; }
    // The bar of this popup's chain (itself or a parent popup's) whose client area holds the
    // screen point, else null.
    CKvoPPopupMenuBar* FindParentMenuBarAtPoint(CPoint pt) const;
    // Handles a key the popup window passed on; FALSE when it was not used.
    virtual BOOL OnKey(UINT nChar);
    // Makes a created bar a standing control of pParentWnd: no border or gripper, moved to
    // rect, on top of its siblings, owned by the parent.
    void PlaceAsControl(CWnd* pParentWnd, const CRect& rect);
    // The status-bar prompt of a bar that reports one command: the command (the idle prompt
    // when it is -1) goes to the owner, or the parent when there is none.
    void ShowBarCommandPrompt(UINT uiCommandID);
    // The mouse left a bar held by a host window: unless a menu is dropped down, the hot button
    // is cleared and repainted at once and the idle prompt goes to the owner.
    void LeaveHotButton();
    void SetHot(int iHot) override;
    BOOL OnButtonClick(CKvoPToolbarButton* pButton) override {
        OnSendCommand(pButton);
        return TRUE;
    }
    CSize CalcSize(BOOL bVertDock) override;
    void AdjustLocations() override;
    BOOL OnUserToolTip(CKvoPToolbarButton* pButton, CString& strText) const override;
    // The rectangles of the runs of rarely used items the look highlights (empty unless every
    // item is shown in a recently-used sub-menu outside palette and customization mode).
    std::vector<CRect> GetRarelyUsedRuns() const;
    int GetRowHeight() const override;
    int GetFirstVisibleRow() const { return m_iOffset; }
    void SetFirstVisibleRow(int iOffset) { m_iOffset = iOffset; }
    void SetTrackMode(BOOL bTrackMode) { m_bTrackMode = bTrackMode; }
    BOOL IsTrackMode() const { return m_bTrackMode; }
    CKvoPPopupMenu* GetPopupMenu() const;
    CKvoPToolbarMenuButton* GetDelayedOpenItem() const { return m_pDelayedPopupMenuButton; }
    CKvoPToolbarMenuButton* GetDelayedCloseItem() const { return m_pDelayedClosePopupMenuButton; }

    // The system's menu show delay (ms), read once from "Control Panel\Desktop" value
    // "MenuShowDelay": 500 when missing, at most 5000 (negative values too).
    static int GetMenuShowDelay();
    // Reads the delay again (tests change it).
    static void ResetMenuShowDelay() { s_nMenuShowDelay = -1; }
    // The index of the item that ran the last command, -1 for none.
    static int GetLastCommandIndex() { return s_iLastCommandIndex; }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnTimer(UINT_PTR nIDEvent);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnNcCalcSize(WPARAM, LPARAM) { return 0; }
    LRESULT OnNcPaint(WPARAM, LPARAM) { return 0; }
    LRESULT OnIdleUpdate(WPARAM wParam, LPARAM);
    // Passes a mouse message outside this bar to the bar of a parent popup or the parent
    // toolbar under the mouse; TRUE when one took it.
    BOOL PassMouseOutside(UINT message, UINT nFlags, CPoint point);
    void SelectItem(int iIndex);
    void OnFillBackground(CDC* pDC) override;
    // Marks the last item of every palette row to end the row.
    void ApplyPaletteRows();
    // A menu's separators are lines across its column, whatever the bar's alignment.
    void DrawSeparator(CDC* pDC, const CRect& rect, BOOL bHorz) override;

    UINT m_uiDefaultMenuCmdId = 0;
    CKvoPToolbarMenuButton* m_pDelayedPopupMenuButton = nullptr;
    CKvoPToolbarMenuButton* m_pDelayedClosePopupMenuButton = nullptr;
    BOOL m_bFirstClick = TRUE;
    BOOL m_bFirstMove = TRUE;
    int m_iOffset = 0;
    BOOL m_bAreAllCommandsShown = TRUE;
    int m_iMaxWidth = -1;
    std::vector<int> m_arColumns;
    BOOL m_bInCommand = FALSE;
    BOOL m_bTrackMode = FALSE;
    BOOL m_bIsClickOutsideItem = TRUE;            // a release may run an item
    BOOL m_bKeyChange = FALSE;                    // the hot item changes by a key
    std::map<UINT, UINT> m_HiddenItemsAccelKeys;  // upper-case access key -> command of a left-out item
    BOOL m_bPaletteMode = FALSE;
    int m_iPaletteRows = 1;
    int m_iPaletteItemsPerRow = 1;

    static int s_nMenuShowDelay;
    static int s_iLastCommandIndex;

    DECLARE_MESSAGE_MAP()
};
