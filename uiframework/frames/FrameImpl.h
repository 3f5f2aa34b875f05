// CKvoPFrameImpl: what every framework frame window embeds: its menu bar and default menu, the
// toolbars it owns, the saved window placement, and the decisions, before the frame's own
// message handling, about what a key, a click or a menu character does while popup menus,
// toolbars and the menu bar are on screen.
//
// A frame routes PreTranslateMessage to ProcessKeyboard, ProcessMouseClick and
// ProcessMouseMove, calls RestorePosition from PreCreateWindow and OnClosingMainFrame from
// OnClose. The popup menus find the object of their frame through FromFrame.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Geometry.h"
#include "platform/String.h"
#include "uiframework/frames/FullScreenState.h"

class CFrameWnd;
class CKvoPMenuBar;
class CKvoPPopupMenu;
class CKvoPToolBar;

class CKvoPFrameImpl {
public:
    explicit CKvoPFrameImpl(CFrameWnd* pFrame);
    virtual ~CKvoPFrameImpl();
    CKvoPFrameImpl(const CKvoPFrameImpl&) = delete;
    CKvoPFrameImpl& operator=(const CKvoPFrameImpl&) = delete;

    // The object embedded in the frame, or null.
    static CKvoPFrameImpl* FromFrame(const CFrameWnd* pFrame);
    CFrameWnd* GetFrame() const { return m_pFrame; }

    // --- placement
    void RestorePosition(CREATESTRUCT& cs);
    void OnClosingMainFrame();
    void StoreWindowPlacement();

    // The frame's full-screen record: Escape and closing leave the mode through it, and it
    // bounds the frame's size while the mode is on.
    CKvoPFullScreenState& GetFullScreenState() { return m_fullScreen; }

    // --- menus and toolbars
    // Reads the toolbars' stored parameters (large icons) directly below the workspace's key;
    // FALSE without a workspace or without stored parameters.
    BOOL LoadToolbarParameters();
    // Takes over the frame's Windows menu: the bar shows it and the frame's own is removed.
    void SetMenuBar(CKvoPMenuBar* pMenuBar);
    CKvoPMenuBar* GetMenuBar() const { return m_pMenuBar; }
    HMENU GetDefaultMenu() const { return m_hDefaultMenu; }
    void SetDefaultMenu(HMENU hMenu) { m_hDefaultMenu = hMenu; }
    void SetDefaultResId(UINT uiResId) { m_nIDDefaultResource = uiResId; }
    UINT GetDefaultResId() const { return m_nIDDefaultResource; }
    void AddTearOffBar(CKvoPToolBar* pBar);
    void RemoveTearOffBar(CKvoPToolBar* pBar);
    const std::vector<CKvoPToolBar*>& GetTearOffBars() const { return m_listTearOffToolbars; }
    // A new user toolbar; null (after a message) when no id of the range is free.
    CKvoPToolBar* OnCreateNewToolbar(LPCWSTR lpszName);
    BOOL OnDeleteToolbar(CKvoPToolBar* pToolBar);
    // The id lies in the range of user toolbar ids (none while no range is set).
    BOOL IsUserToolbarId(UINT uiID) const {
        return m_uiUserToolbarFirst != (UINT)-1 && m_uiUserToolbarLast != (UINT)-1 && uiID >= m_uiUserToolbarFirst &&
               uiID <= m_uiUserToolbarLast;
    }
    void SetUserToolbarRange(UINT uiFirst, UINT uiLast) {
        m_uiUserToolbarFirst = uiFirst;
        m_uiUserToolbarLast = uiLast;
    }

    // --- input filtering; TRUE: the message was taken
    // pbProcessAccel (when given) is cleared when the frame must not translate the key.
    BOOL ProcessKeyboard(int nKey, BOOL* pbProcessAccel = nullptr);
    BOOL ProcessMouseClick(UINT uiMsg, POINT pt, HWND hwnd);
    BOOL ProcessMouseMove(POINT pt);
    BOOL ProcessMnemonic(TCHAR cChar);

    // --- popup menus
    // A popup asks to be shown: it becomes the active popup (FALSE: refused).
    BOOL OnShowPopupMenu(CKvoPPopupMenu* pMenuPopup);
    void OnClosePopupMenu();
    void OnDeactivate();
    // The add-or-remove-buttons menu: a popup that lists one toolbar's buttons for showing
    // and hiding (the sub-menu of a toolbar under the chevron menu's add-or-remove item).
    BOOL IsCustomizePane(const CKvoPPopupMenu* pMenuPopup) const;
    // Fills it with an entry per button of the toolbar, the toolbar's missing original buttons
    // (the frame's hook), and the reset entry.
    void FillCustomizePane(CKvoPPopupMenu* pMenuPopup);
    // The base of the frame's hook: entries for the toolbar's original buttons it lacks.
    virtual BOOL OnShowCustomizePane(CKvoPPopupMenu* pMenuPopup, UINT uiToolbarID);

    // Gives the focus to the bar that opened a popup (on by default).
    static BOOL s_bSetFocusToOpener;

protected:
    UINT m_uiUserToolbarFirst = (UINT)-1;
    UINT m_uiUserToolbarLast = (UINT)-1;
    std::vector<CKvoPToolBar*> m_listUserDefinedToolbars;
    std::vector<CKvoPToolBar*> m_listTearOffToolbars;
    CString m_strControlBarRegEntry;
    CKvoPMenuBar* m_pMenuBar = nullptr;
    HMENU m_hDefaultMenu = nullptr;
    CFrameWnd* m_pFrame;
    UINT m_nIDDefaultResource = 0;
    CKvoPFullScreenState m_fullScreen;
};
