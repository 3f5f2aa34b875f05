// CKvoPMainClientAreaWnd: the object that subclasses the MDI client window of a
// CKvoPMDIFrameWnd. Plain, it leaves the children to the MDI client; with MDI tabs on, one tab
// window along an edge of the client area shows a tab per child (label from the child's
// frame text, icon on request), the children fill the rest without captions and the active
// child's tab is the active tab.
//
// The tab window is a child of the MDI frame, a sibling of the MDI client; the frame places
// both through CalcWindowRect. Children whose CanShowOnMDITabs answers FALSE get no tab.
//
// With MDI tab groups on, several tab windows (groups) split the MDI client side by side or
// one above the other. They are children of the MDI client, below the MDI children, and each
// shows and places its own children. A tab dragged out of its group's strip goes to another
// group or into a new one; the edge between two groups is dragged to share the space anew.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <vector>
#include "uiframework/frames/TabWnd.h"

class CArchive;
class CKvoPMDIChildWnd;
class CKvoPMDIFrameWnd;

// The settings every MDI tab window gets.
struct KvoMDITabParams {
    int m_tabLocation = CKvoPBaseTabWnd::LOCATION_TOP;
    int m_style = CKvoPTabWnd::STYLE_3D_SCROLLED;
    BOOL m_bTabIcons = FALSE;
    BOOL m_bTabCloseButton = TRUE;
    BOOL m_bTabCustomTooltips = FALSE;
    BOOL m_bAutoColor = FALSE;
    BOOL m_bDocumentMenu = FALSE;  // the strip's button opens the list of tabs
    BOOL m_bEnableTabSwap = TRUE;
    int m_nTabBorderSize;  // the look's MDI-tabs border size (-1: the tab window's own, 2)
    BOOL m_bFlatFrame = TRUE;
    KvoMDITabParams();
};

// The tab window of MDI-tabs mode: a tab window whose tabs name MDI children, which it
// neither hides nor sizes itself.
class CKvoPMDITabWnd : public CKvoPTabWnd {
    DECLARE_DYNCREATE(CKvoPMDITabWnd)
public:
    void ApplyParams(const KvoMDITabParams& params);
    BOOL IsFlatFrameParam() const { return m_bFlatFrame; }
};

// The bits of CKvoPMainClientAreaWnd::GetMDITabsContextMenuAllowedItems.
constexpr DWORD KVO_MDI_NEW_GROUP_BESIDE = 0x1;
constexpr DWORD KVO_MDI_NEW_GROUP_BELOW = 0x2;
constexpr DWORD KVO_MDI_MOVE_TO_PREV_GROUP = 0x4;
constexpr DWORD KVO_MDI_MOVE_TO_NEXT_GROUP = 0x8;

// "KvoM_ON_MOVETOTABGROUP", sent to the MDI frame after a tab moved between groups (wParam
// the source group's window, lParam the target group's window).
UINT KvoGetMoveToTabGroupMessage();

class CKvoPMainClientAreaWnd : public CWnd {
    DECLARE_DYNAMIC(CKvoPMainClientAreaWnd)
public:
    CKvoPMainClientAreaWnd();
    ~CKvoPMainClientAreaWnd() override;

    // Switches MDI-tabs mode on or off with the given settings.
    void EnableMDITabs(BOOL bEnable, const KvoMDITabParams& params);
    BOOL AreMDITabs() const { return m_bIsMDITabbedGroup ? FALSE : m_bTabIsEnabled; }
    // Brings the tabs in line with the children: labels, icons, new and hidden children.
    void UpdateTabs(BOOL bSetActiveTabVisible = FALSE);
    // Makes the child's tab the active one.
    void SetActiveTab(CWnd* pWnd);
    // Places the tab window and the MDI client in rect (frame client coordinates) and sizes
    // the tabbed children to fill the client.
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
    // WM_CLOSE to the framework children of a group (its last tab first), or to every
    // framework child (last first).
    void CloseAllWindows(CKvoPMDITabWnd* pGroup = nullptr);

    // --- Tab groups ---
    // Switches tab-group mode on or off with the given settings (MDI tabs go off first).
    // Off, the groups are hidden with their children, which get their captions back.
    void EnableMDITabbedGroups(BOOL bEnable, const KvoMDITabParams& params);
    BOOL IsMDITabbedGroup() const { return m_bIsMDITabbedGroup; }
    // Creates and sets up a tab window: the given one (the single tab window) or a new group
    // (null) with an image list of its own. Null, with nothing left behind, on failure.
    virtual CKvoPMDITabWnd* CreateTabGroup(CKvoPMDITabWnd* pWnd);
    // Brings the groups in line with the children: a new child joins the active group.
    void UpdateTabGroups(BOOL bSetActiveTabVisible = FALSE);
    // What the tab context menu may offer for the group of the active child (KVO_MDI_* bits).
    DWORD GetMDITabsContextMenuAllowedItems();
    // A new group after pTabWndAfter, beside (TRUE) or below it, as wide (or high) as
    // rectGroup; pTabWndAfter gives that much up.
    CKvoPMDITabWnd* CreateNewTabGroup(CKvoPMDITabWnd* pTabWndAfter, const CRect& rectGroup, BOOL bBeside);
    // Moves a tab (-1: the active one) with its child to another group; an emptied group goes.
    BOOL MoveTabToGroup(CKvoPMDITabWnd* pTabWndFrom, CKvoPMDITabWnd* pTabWndTo, int nIdxFrom = -1);
    // Takes a group out of use; its neighbour takes its space.
    void RemoveTabGroup(CKvoPMDITabWnd* pTabWnd);
    // The active tab of the active child's group into a new group beside or below, or into
    // the previous or next group: what the tab context menu's commands do. FALSE when the
    // allowed items do not offer it.
    BOOL MoveActiveTabToNewGroup(BOOL bBeside);
    BOOL MoveActiveTabToNeighbourGroup(BOOL bNext);
    const std::vector<CKvoPMDITabWnd*>& GetTabGroups() const { return m_lstTabbedGroups; }
    // 0 one group, 1 groups side by side, 2 groups one above the other.
    int GetGroupOrientation() const { return m_nGroupAlignment; }
    // The group that draws its active tab bold, or null.
    CKvoPMDITabWnd* GetActiveTabGroup() const;
    // The group of the active child, or null.
    CKvoPMDITabWnd* GetActiveChildGroup() const;
    CKvoPMDITabWnd* TabGroupFromPoint(CPoint ptScreen) const;
    // The outline shown while a tab is dragged (screen coordinates; empty: none).
    const CRect& GetDropOutline() const { return m_rectNewTabGroup; }
    BOOL IsNewGroupBeside() const { return m_bNewVericalGroup; }
    int GetMinGroupExtent() const { return m_nResizeMargin; }
    int GetNewGroupZone() const { return m_nNewGroupMargin; }

    // The mode, the tab settings and the open windows as the binary value "MDITabsState"
    // under "<profile>MDIClientArea-<id>". Loading reads and checks the whole record before it
    // closes the open windows, so a damaged or short record changes nothing (FALSE). The
    // frame re-opens each window through CreateDocumentWindow (a further window of a name
    // already re-opened through CreateNewWindow).
    BOOL SaveState(LPCWSTR lpszProfileName, int nFrameID);
    BOOL LoadState(LPCWSTR lpszProfileName, int nFrameID);
    // Storing writes the record; loading reads it and re-opens the windows (an archive
    // exception leaves the open windows as they were).
    virtual void Serialize(CArchive& ar);

    CKvoPMDITabWnd& GetMDITabs() { return m_wndTab; }
    const KvoMDITabParams& GetMDITabParams() const { return m_mdiTabParams; }
    // The frame's print preview: in MDI-tabs mode the single tab window hides and the tabs
    // count as off until the preview ends, when both come back.
    void SetPreviewMode(BOOL bPreview);
    // The client-edge test: TRUE while the active child still has its caption.
    BOOL ShowsClientEdge() const;

protected:
    void PreSubclassWindow() override;
    // The icons of one tab window's tabs.
    struct TabIcons {
        HIMAGELIST list = nullptr;
        std::map<HICON, int> index;
    };
    CKvoPMDIFrameWnd* GetMDIFrame() const;
    // Sizes the tab window's children so that their client areas fill its window area (the
    // whole MDI client for the single tab window); the active one goes on top.
    void PlaceChildren(CKvoPTabWnd& tabs);
    int IconIndex(TabIcons& icons, CKvoPTabWnd& tabs, HICON hIcon);
    // The icon and the label a child shows on its tab.
    int ChildIcon(TabIcons& icons, CKvoPTabWnd& tabs, CWnd* child);
    static CString ChildText(CWnd* child);
    // A child inside a group has no caption, frame or maximized state.
    static void StripCaption(CWnd* child);
    void SetActiveGroup(CKvoPMDITabWnd* pGroup);
    void LayoutGroups(const CRect& client);
    // The group's rectangle in this window's client coordinates.
    CRect GroupRect(CKvoPTabWnd* pGroup) const;
    int GroupIndex(const CKvoPTabWnd* pGroup) const;
    CKvoPMDITabWnd* GroupOfWindow(HWND hWnd) const;
    void DrawDropOutline(const CRect& rect, BOOL bBeside);
    HCURSOR GroupCursor(BOOL bDrop);

    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSetMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
    LRESULT OnStyleChanging(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateTabs(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetDragBounds(WPARAM wParam, LPARAM lParam);
    LRESULT OnDragComplete(WPARAM wParam, LPARAM lParam);
    LRESULT OnTabGroupMouseMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnCancelTabMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnMoveTabComplete(WPARAM wParam, LPARAM lParam);

    CKvoPMDITabWnd m_wndTab;
    BOOL m_bTabIsEnabled = FALSE;
    BOOL m_bIsMDITabbedGroup = FALSE;
    BOOL m_bTabsOffForPreview = FALSE;
    TabIcons m_tabIcons;
    KvoMDITabParams m_mdiTabParams;
    std::vector<CKvoPMDITabWnd*> m_lstTabbedGroups;         // owned, in screen order
    std::map<CKvoPTabWnd*, TabIcons> m_mapTabIcons;         // one image list per group
    std::vector<CKvoPMDITabWnd*> m_lstRemovedTabbedGroups;  // owned, hidden
    int m_nGroupAlignment = 0;
    int m_nResizeMargin = 40;  // pixels kept at each end when a group edge is dragged
    CRect m_rectNewTabGroup;   // the drop outline (screen)
    BOOL m_bNewVericalGroup = FALSE;
    int m_nNewGroupMargin = 40;         // width of the edge strip where a drop makes a new group
    BOOL m_bDisableUpdateTabs = FALSE;  // while the state is read
    int m_nTotalResizeRest = 0;
    HCURSOR m_hcurDrop = nullptr, m_hcurNoDrop = nullptr;

    DECLARE_MESSAGE_MAP()
};

// The private message that asks the client area to refresh its tabs (result 0).
constexpr UINT KVO_WM_UPDATE_MDI_TABS = 0x465;
