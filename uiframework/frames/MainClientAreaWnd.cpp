/*
 * Manages the MDI client window of a frame and the tab windows that name its children, in one of
 * three modes: plain MDI, a single tab strip (MDI tabs) lying beside the client, or tab groups
 * that are child windows of the client and split it into side-by-side or stacked panes. Changes to
 * the child list flow through UpdateTabs or UpdateTabGroups, which match the tabs to the client's
 * visible children; CalcWindowRect, LayoutGroups and PlaceChildren then size the tab windows and
 * stretch each child so its client area fills its tab window's area. The flags m_bTabIsEnabled,
 * m_bIsMDITabbedGroup and m_bDisableUpdateTabs are shared by all of these and decide which path
 * runs. Tab drags between groups arrive as registered messages that draw a drop outline and then
 * move a tab or split off a new group. Serialize writes the mode, the parameters and each tab
 * window's documents; on loading it reads and checks the whole record before closing the open
 * windows and reopening the saved ones.
 */
#include "uiframework/frames/MainClientAreaWnd.h"
#include <algorithm>
#include <cstdlib>
#include <vector>
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "uiframework/core/ArchivedValue.h"
#include "uiframework/core/Registry.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/core/MDITabIds.h"
#include "uiframework/core/MemDC.h"
#include "platform/Frame.h"
#include "platform/Module.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPMDITabWnd, CKvoPTabWnd)
IMPLEMENT_DYNAMIC(CKvoPMainClientAreaWnd, CWnd)

namespace {
// Registered message ids for tab and group-edge dragging. The message map below refers to these
// variables, so the constructor must fill them before the window receives any message; until then
// they are zero.
UINT g_getDragBounds = 0;
UINT g_dragComplete = 0;
UINT g_tabGroupMouseMove = 0;
UINT g_cancelTabMove = 0;
UINT g_moveTabComplete = 0;
}  // namespace

// Registers the message on the first call and returns the same id afterwards. The frame is sent it
// after a tab changes groups, with the old and new group windows as parameters.
UINT KvoGetMoveToTabGroupMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"KvoM_ON_MOVETOTABGROUP");
    return message;
}

BEGIN_MESSAGE_MAP(CKvoPMainClientAreaWnd, CWnd)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_MDISETMENU, OnSetMenu)
ON_MESSAGE(WM_MDIREFRESHMENU, OnRefreshMenu)
ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
ON_MESSAGE(WM_MDINEXT, OnMDINext)
ON_MESSAGE(WM_STYLECHANGING, OnStyleChanging)
ON_MESSAGE(KVO_WM_UPDATE_MDI_TABS, OnUpdateTabs)
ON_REGISTERED_MESSAGE(g_getDragBounds, OnGetDragBounds)
ON_REGISTERED_MESSAGE(g_dragComplete, OnDragComplete)
ON_REGISTERED_MESSAGE(g_tabGroupMouseMove, OnTabGroupMouseMove)
ON_REGISTERED_MESSAGE(g_cancelTabMove, OnCancelTabMove)
ON_REGISTERED_MESSAGE(g_moveTabComplete, OnMoveTabComplete)
END_MESSAGE_MAP()

KvoMDITabParams::KvoMDITabParams() {
    // The border size comes from the current visual manager, or is -1 when none exists;
    // ApplyParams turns -1 into a border of 2.
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    m_nTabBorderSize = look ? look->GetMDITabsParameter() : -1;
}

// Copies the parameters onto a tab window, either the single strip or a group. It runs after
// creation and whenever the parameters change, and it also fixes the settings every MDI tab window
// needs whatever the parameters say.
void CKvoPMDITabWnd::ApplyParams(const KvoMDITabParams& params) {
    SetLocation((Location)params.m_tabLocation);
    EnableCustomToolTips(params.m_bTabCustomTooltips);
    EnableAutoColor(params.m_bAutoColor);
    EnableTabsMenu(params.m_bDocumentMenu);
    m_bReorderByDragging = params.m_bEnableTabSwap;
    // A negative size, as set when no visual manager existed, falls back to 2 pixels.
    SetTabBorderSize(params.m_nTabBorderSize < 0 ? 2 : params.m_nTabBorderSize, TRUE);
    m_bFlatFrame = params.m_bFlatFrame;
    // The tabs name MDI children: the MDI client shows and places them, not the tab window.
    HideNoTabs(TRUE);
    // The tab window must not resize, hide or destroy its children: PlaceChildren sizes them, and
    // removing a tab leaves the window itself alone.
    m_bResizeTabWindows = FALSE;
    m_bHideInactiveWindow = FALSE;
    m_bAutoDestroyWindow = FALSE;
    m_bLabelNoPrefix = TRUE;
    // The flat style draws the active tab in the normal font; every other style uses bold.
    SetActiveTabBoldFont(params.m_style != STYLE_FLAT);
    m_bActivateLastVisibleTab = TRUE;
    m_bActivateTabOnRightClick = TRUE;
}

// Copies the shared drag message ids into the variables the message map reads. It also registers
// the move-to-group message so that its id exists before any tab is moved.
CKvoPMainClientAreaWnd::CKvoPMainClientAreaWnd() {
    const KvoTabDragMessages& messages = KvoGetTabDragMessages();
    g_getDragBounds = messages.getDragBounds;
    g_dragComplete = messages.dragComplete;
    g_tabGroupMouseMove = messages.tabGroupMouseMove;
    g_cancelTabMove = messages.cancelTabMove;
    g_moveTabComplete = messages.moveTabComplete;
    KvoGetMoveToTabGroupMessage();
}

CKvoPMainClientAreaWnd::~CKvoPMainClientAreaWnd() {
    // CreateTabGroup creates the image lists and this class owns them. The single strip's list and
    // each group's list are destroyed here.
    if (m_tabIcons.list) ImageList_Destroy(m_tabIcons.list);
    for (auto& [group, icons] : m_mapTabIcons)
        if (icons.list) ImageList_Destroy(icons.list);
    // Groups removed at run time were parked in the second list rather than deleted, so both lists
    // are freed here.
    for (CKvoPMDITabWnd* group : m_lstTabbedGroups) delete group;
    for (CKvoPMDITabWnd* group : m_lstRemovedTabbedGroups) delete group;
}

CKvoPMDIFrameWnd* CKvoPMainClientAreaWnd::GetMDIFrame() const {
    // Returns null when the client has no window yet or when its parent is not a CKvoPMDIFrameWnd
    // in the permanent handle map.
    return DYNAMIC_DOWNCAST(CKvoPMDIFrameWnd, CWnd::FromHandlePermanent(m_hWnd ? ::GetParent(m_hWnd) : nullptr));
}

void CKvoPMainClientAreaWnd::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    // The single tab strip is created as soon as the client is subclassed. It is a member, so
    // CreateTabGroup does not allocate it.
    CreateTabGroup(&m_wndTab);
}

// Creates a tab window from the given member window, or a new heap window when pWnd is null; a new
// window must then be stored in m_lstTabbedGroups by the caller. Groups are children of the
// client, while the single strip is a sibling under the frame. Returns null on failure and deletes
// only what it allocated itself.
CKvoPMDITabWnd* CKvoPMainClientAreaWnd::CreateTabGroup(CKvoPMDITabWnd* pWnd) {
    const BOOL isNew = pWnd == nullptr;
    // In group mode the groups live inside the client so that LayoutGroups can tile its client
    // area.
    CWnd* parent = m_bIsMDITabbedGroup ? this : CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (!parent) return nullptr;
    if (isNew) pWnd = new CKvoPMDITabWnd;
    if (!pWnd->Create((CKvoPTabWnd::Style)m_mdiTabParams.m_style, CRect(0, 0, 0, 0), parent, (UINT)-1,
                      (CKvoPBaseTabWnd::Location)m_mdiTabParams.m_tabLocation, m_mdiTabParams.m_bTabCloseButton)) {
        if (isNew) delete pWnd;
        return nullptr;
    }
    pWnd->ApplyParams(m_mdiTabParams);
    // A tab window created while tabs are off stays hidden until EnableMDITabs shows it.
    if (!m_bTabIsEnabled) pWnd->ShowWindow(SW_HIDE);
    // The icon size comes from the system small-icon metrics, or 16 when they are unset.
    const int cx = kvoGlobalData.m_sizeSmallIcon_cx > 0 ? kvoGlobalData.m_sizeSmallIcon_cx : 16;
    const int cy = kvoGlobalData.m_sizeSmallIcon_cy > 0 ? kvoGlobalData.m_sizeSmallIcon_cy : 16;
    // operator[] creates a group's entry on first use; the single strip uses its own list.
    TabIcons& icons = m_bIsMDITabbedGroup ? m_mapTabIcons[pWnd] : m_tabIcons;
    // The list starts empty and grows by one at a time; IconIndex fills it.
    if (!icons.list) icons.list = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 1);
    return pWnd;
}

// --- Modes ----------------------------------------------------------------------------------

BOOL CKvoPMainClientAreaWnd::ShowsClientEdge() const {
    // True only outside group mode, and only when the active child still has a system menu, as a
    // normal captioned MDI child does. In that case the client's edge style is left as it is.
    if (m_bIsMDITabbedGroup || !m_hWnd) return FALSE;
    HWND active = (HWND)::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0);
    return active && (::GetWindowLongPtrW(active, GWL_STYLE) & WS_SYSMENU) != 0;
}

// Hides the single tab strip while previewing and records that the preview did it. Leaving the
// preview therefore restores only tabs that the preview turned off. Group mode is never touched.
void CKvoPMainClientAreaWnd::SetPreviewMode(BOOL bPreview) {
    if (bPreview) {
        if (m_bIsMDITabbedGroup || !m_bTabIsEnabled) return;
        m_bTabIsEnabled = FALSE;
        m_bTabsOffForPreview = TRUE;
        if (m_wndTab.m_hWnd) m_wndTab.ShowWindow(SW_HIDE);
    } else if (m_bTabsOffForPreview) {
        m_bTabsOffForPreview = FALSE;
        m_bTabIsEnabled = TRUE;
        if (m_wndTab.m_hWnd) m_wndTab.ShowWindow(SW_SHOWNOACTIVATE);
    }
}

// Switches the single tab strip on or off with new parameters, leaving group mode first. Both the
// client and the tab window must already exist.
void CKvoPMainClientAreaWnd::EnableMDITabs(BOOL bEnable, const KvoMDITabParams& params) {
    if (!m_hWnd || !m_wndTab.m_hWnd) return;
    if (m_bIsMDITabbedGroup) EnableMDITabbedGroups(FALSE, params);
    m_bTabIsEnabled = bEnable;
    m_bTabsOffForPreview = FALSE;
    m_mdiTabParams = params;
    m_wndTab.ModifyTabStyle((CKvoPTabWnd::Style)params.m_style);
    m_wndTab.ApplyParams(params);
    if (bEnable) {
        UpdateTabs(FALSE);
        // With tabs on, the client loses its sunken edge unless an active captioned child keeps
        // it. OnStyleChanging keeps the edge off afterwards.
        if (!ShowsClientEdge()) ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    } else {
        m_wndTab.RemoveAllTabs();
        if (!ShowsClientEdge()) ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    }
    m_wndTab.ShowWindow(SW_SHOWNOACTIVATE);  // the layout hides it again while tabs are off
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // RecalcLayout ends in CalcWindowRect, which sizes the tab window and shrinks the client into
    // the tab window's area.
    if (CKvoPMDIFrameWnd* frame = GetMDIFrame()) frame->RecalcLayout(TRUE);
    const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW;
    ::RedrawWindow(m_wndTab.m_hWnd, nullptr, nullptr, flags);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, flags);
}

// Switches tab groups on or off. The single strip is emptied and hidden first, because a child can
// belong to only one tab window. The active child is read before anything changes, so it can be
// selected again once the groups are rebuilt.
void CKvoPMainClientAreaWnd::EnableMDITabbedGroups(BOOL bEnable, const KvoMDITabParams& params) {
    if (!m_hWnd) return;
    if (AreMDITabs()) {
        // MDI tabs go first: the single tab window lets its children go.
        m_bTabIsEnabled = FALSE;
        m_wndTab.RemoveAllTabs();
    }
    if (m_wndTab.m_hWnd) m_wndTab.ShowWindow(SW_HIDE);
    HWND active = (HWND)::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0);
    // Leaving group mode gives every grouped child back the caption, thick frame and system menu
    // that StripCaption took. The groups are hidden, not destroyed, and stay in the list.
    if (m_bIsMDITabbedGroup && !bEnable) {
        m_bIsMDITabbedGroup = FALSE;
        for (CKvoPMDITabWnd* group : m_lstTabbedGroups) {
            group->ShowWindow(SW_HIDE);
            for (int i = 0; i < group->GetTabsNum(); i++)
                if (CWnd* child = group->GetTabWnd(i); child && child->m_hWnd)
                    child->ModifyStyle(0, WS_CAPTION | WS_THICKFRAME | WS_SYSMENU, SWP_NOZORDER | SWP_FRAMECHANGED);
        }
    }
    m_bTabIsEnabled = bEnable;
    m_bIsMDITabbedGroup = bEnable;
    if (bEnable) {
        m_mdiTabParams = params;
        if (!ShowsClientEdge()) ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        for (CKvoPMDITabWnd* group : m_lstTabbedGroups) {
            group->ShowWindow(SW_SHOWNOACTIVATE);
            group->ApplyParams(params);
        }
        // Rejoins the children, strips their captions and places them; each child's related-group
        // pointer decides where it goes.
        UpdateTabGroups(TRUE);
        for (CKvoPMDITabWnd* group : m_lstTabbedGroups) group->RecalcLayout();
        // Reactivates the child that was active before the switch, which also marks its group as
        // active.
        if (CWnd* child = CWnd::FromHandlePermanent(active)) SetActiveTab(child);
    } else if (!ShowsClientEdge()) {
        ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    }
    if (CKvoPMDIFrameWnd* frame = GetMDIFrame()) frame->RecalcLayout(TRUE);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
}

// --- Tabs -----------------------------------------------------------------------------------

int CKvoPMainClientAreaWnd::IconIndex(TabIcons& icons, CKvoPTabWnd& tabs, HICON hIcon) {
    // Returns the image index for an icon, or -1 when there is no icon or no list. Each HICON is
    // added once per list and cached in icons.index; ImageList_ReplaceIcon with -1 appends it.
    if (!hIcon || !icons.list) return -1;
    auto it = icons.index.find(hIcon);
    if (it != icons.index.end()) return it->second;
    const int index = ImageList_ReplaceIcon(icons.list, -1, hIcon);
    if (index < 0) return -1;
    icons.index[hIcon] = index;
    // The list is given to the tab window when its first image arrives, so a tab window without
    // icons never holds a list.
    if (ImageList_GetImageCount(icons.list) == 1) tabs.SetImageList(icons.list);
    return index;
}

// Returns -1 when tab icons are off. Otherwise it looks first at the framework child's frame icon,
// or at the small icon a plain window returns for WM_GETICON, and then at the class's small icon.
int CKvoPMainClientAreaWnd::ChildIcon(TabIcons& icons, CKvoPTabWnd& tabs, CWnd* child) {
    if (!m_mdiTabParams.m_bTabIcons) return -1;
    auto* kvoChild = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, child);
    HICON icon = kvoChild ? kvoChild->GetFrameIcon() : (HICON)::SendMessageW(child->m_hWnd, WM_GETICON, ICON_SMALL, 0);
    if (!icon) icon = (HICON)::GetClassLongPtrW(child->m_hWnd, GCLP_HICONSM);
    return IconIndex(icons, tabs, icon);
}

// Framework children supply their own frame text; other windows give their caption.
CString CKvoPMainClientAreaWnd::ChildText(CWnd* child) {
    CString text;
    if (auto* kvoChild = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, child))
        text = kvoChild->GetFrameText();
    else
        child->GetWindowText(text);
    return text;
}

// Brings the single tab strip in line with the client's children; in group mode it hands over to
// UpdateTabGroups. It does nothing while updates are disabled, as they are during loading.
void CKvoPMainClientAreaWnd::UpdateTabs(BOOL bSetActiveTabVisible) {
    if (m_bDisableUpdateTabs) return;
    if (m_bIsMDITabbedGroup) {
        UpdateTabGroups(bSetActiveTabVisible);
        return;
    }
    if (!m_hWnd || !m_wndTab.m_hWnd || !m_bTabIsEnabled) return;
    const int tabsBefore = m_wndTab.GetTabsNum();
    BOOL changed = FALSE;
    // Turning icons off drops every cached index and image, so turning them on again later starts
    // from an empty list.
    if (!m_mdiTabParams.m_bTabIcons && !m_tabIcons.index.empty()) {
        m_wndTab.ClearImageList();
        m_tabIcons.index.clear();
        if (m_tabIcons.list) ImageList_RemoveAll(m_tabIcons.list);
    }
    HWND active = (HWND)::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0);
    // Walks the client's children from the top of the Z order and skips any tab windows among
    // them.
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* child = CWnd::FromHandlePermanent(hChild);
        if (!child || child->IsKindOf(RUNTIME_CLASS(CKvoPTabWnd))) continue;
        auto* kvoChild = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, child);
        const BOOL showsOnTabs = kvoChild ? kvoChild->CanShowOnMDITabs() : TRUE;
        const int image = ChildIcon(m_tabIcons, m_wndTab, child);
        const CString text = ChildText(child);
        const int tab = m_wndTab.GetTabFromHwnd(hChild);
        // A child that already has a tab is updated while it is visible and loses its tab once it
        // is hidden. A child without a tab is added only when it is visible, allowed on tabs and
        // not about to be destroyed.
        if (tab >= 0) {
            if (::IsWindowVisible(hChild)) {
                CString label;
                m_wndTab.GetTabLabel(tab, label);
                if (label != text) {
                    m_wndTab.SetTabLabel(tab, text);
                    changed = TRUE;
                }
                // The cast makes an icon of (UINT)-1 compare equal to an image of -1, so a tab
                // with no icon is left alone.
                if ((int)m_wndTab.GetTabIcon(tab) != image) {
                    m_wndTab.SetTabIcon(tab, (UINT)image);
                    changed = TRUE;
                }
            } else {
                m_wndTab.RemoveTab(tab);
                changed = TRUE;
            }
        } else if (showsOnTabs && !(kvoChild && kvoChild->m_bToBeDestroyed) && ::IsWindowVisible(hChild)) {
            m_wndTab.AddTab(child, text, (UINT)image, FALSE);
            changed = TRUE;
        }
    }
    // The MDI-active child's tab becomes the active tab, so the strip follows activation.
    if (active) {
        const int tab = m_wndTab.GetTabFromHwnd(active);
        if (tab >= 0 && tab != m_wndTab.GetActiveTab()) m_wndTab.SetActiveTab(tab);
    }
    if (bSetActiveTabVisible && m_wndTab.GetActiveTab() >= 0) m_wndTab.EnsureVisible(m_wndTab.GetActiveTab());
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    // The layout is redone when any tab changed, or when the tab count crossed zero in either
    // direction. For example, 0 tabs before and 1 after triggers RecalcLayout.
    if (frame && (changed || (tabsBefore == 0) != (m_wndTab.GetTabsNum() == 0))) {
        frame->RecalcLayout(TRUE);
        Invalidate();
    }
}

// Removes the caption, frame, system menu and maximized state from a child so that it can fill a
// group's area. It does nothing when none of those styles is set.
void CKvoPMainClientAreaWnd::StripCaption(CWnd* child) {
    const DWORD strip = WS_CAPTION | WS_THICKFRAME | WS_SYSMENU | WS_MAXIMIZE;
    if (!child || !child->m_hWnd || !(child->GetStyle() & strip)) return;
    // The MDI client lets go of a maximized child before it loses its frame.
    if (::IsZoomed(child->m_hWnd)) ::SendMessageW(::GetParent(child->m_hWnd), WM_MDIRESTORE, (WPARAM)child->m_hWnd, 0);
    child->ModifyStyle(strip, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

// Matches the groups to the client's children in group mode, using each child's related-group
// pointer. A child whose group no longer holds its tab loses the pointer and joins again, and a
// hidden child leaves its group; an emptied group is removed. A visible child without a group
// joins the active group, or else the first group, or else a newly created one.
void CKvoPMainClientAreaWnd::UpdateTabGroups(BOOL bSetActiveTabVisible) {
    if (m_bDisableUpdateTabs || !m_hWnd || !m_bIsMDITabbedGroup) return;
    BOOL changed = FALSE;
    CWnd* joined = nullptr;
    std::vector<HWND> children;
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
        children.push_back(hChild);
    // New children join in the order they were opened: the MDI client numbers its children
    // so (their ids are their Window menu items).
    std::stable_sort(children.begin(), children.end(),
                     [](HWND a, HWND b) { return ::GetDlgCtrlID(a) < ::GetDlgCtrlID(b); });
    // Every child is stripped on every pass, whether or not it has a group yet.
    for (HWND hChild : children) {
        auto* child = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, CWnd::FromHandlePermanent(hChild));
        if (!child || !::IsWindow(hChild)) continue;
        StripCaption(child);
        const CString text = ChildText(child);
        if (auto* group = static_cast<CKvoPMDITabWnd*>(child->GetRelatedTabGroup())) {
            const int tab = group->GetTabFromHwnd(hChild);
            // A stale pointer is cleared, and the child then falls through and joins a group like
            // a new one.
            if (tab < 0) {
                child->SetRelatedTabGroup(nullptr);
            } else if (::IsWindowVisible(hChild)) {
                CString label;
                group->GetTabLabel(tab, label);
                if (label != text) group->SetTabLabel(tab, text);
                // Here a visible member only gets its label synced; icons for all groups are
                // synced further down.
                continue;
            } else {
                group->RemoveTab(tab);
                child->SetRelatedTabGroup(nullptr);
                // RemoveTabGroup only moves the group to the removed list, so the pointer stays
                // valid until the client is destroyed.
                if (group->GetTabsNum() == 0) RemoveTabGroup(group);
                changed = TRUE;
                continue;
            }
        }
        // Uses the same rule as the single strip: the child must be allowed on tabs, not about to
        // be destroyed, and visible.
        if (!child->CanShowOnMDITabs() || child->m_bToBeDestroyed || !::IsWindowVisible(hChild)) continue;
        CKvoPMDITabWnd* target = GetActiveTabGroup();
        if (!target && !m_lstTabbedGroups.empty()) target = m_lstTabbedGroups.front();
        if (!target) {
            target = CreateTabGroup(nullptr);
            if (!target) continue;
            // From here on, m_lstTabbedGroups owns the newly created group.
            m_lstTabbedGroups.push_back(target);
        }
        // The tab is added without an icon; the icon loop below assigns one.
        target->AddTab(child, text, (UINT)-1, FALSE);
        target->ShowWindow(SW_SHOWNOACTIVATE);
        child->SetRelatedTabGroup(target);
        joined = child;
        changed = TRUE;
    }
    // Icons are synced for each group in that group's own list. With icons off, each list and its
    // cache are emptied.
    for (CKvoPMDITabWnd* group : m_lstTabbedGroups) {
        TabIcons& icons = m_mapTabIcons[group];
        if (!m_mdiTabParams.m_bTabIcons) {
            if (!icons.index.empty()) {
                group->ClearImageList();
                icons.index.clear();
                if (icons.list) ImageList_RemoveAll(icons.list);
            }
            continue;
        }
        for (int i = 0; i < group->GetTabsNum(); i++) {
            const int image = ChildIcon(icons, *group, group->GetTabWnd(i));
            if ((int)group->GetTabIcon(i) != image) group->SetTabIcon(i, (UINT)image);
        }
    }
    // Every group's children are placed again, because joining and stripping change their frames
    // and sizes.
    for (CKvoPMDITabWnd* group : m_lstTabbedGroups) PlaceChildren(*group);
    if (changed)
        if (CKvoPMDIFrameWnd* frame = GetMDIFrame()) frame->RecalcLayout(TRUE);
    // The last child that joined is made active, and its group becomes the active group.
    if (joined) SetActiveTab(joined);
    if (bSetActiveTabVisible)
        if (CKvoPMDITabWnd* group = GetActiveTabGroup(); group && group->GetActiveTab() >= 0)
            group->EnsureVisible(group->GetActiveTab());
}

// Returns the group that SetActiveGroup flagged as active, or null when none is.
CKvoPMDITabWnd* CKvoPMainClientAreaWnd::GetActiveTabGroup() const {
    for (CKvoPMDITabWnd* group : m_lstTabbedGroups)
        if (group->IsActiveInMDITabGroup()) return group;
    return nullptr;
}

// Returns the MDI-active child's group. It is checked against the list, so a pointer to a removed
// group is never returned.
CKvoPMDITabWnd* CKvoPMainClientAreaWnd::GetActiveChildGroup() const {
    if (!m_hWnd || !m_bIsMDITabbedGroup) return nullptr;
    HWND active = (HWND)::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0);
    auto* child = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, CWnd::FromHandlePermanent(active));
    auto* group = child ? static_cast<CKvoPMDITabWnd*>(child->GetRelatedTabGroup()) : nullptr;
    return GroupIndex(group) >= 0 ? group : nullptr;
}

// Gives a group's position in m_lstTabbedGroups, or -1 for null or anything not in the list. Most
// group operations begin with this check.
int CKvoPMainClientAreaWnd::GroupIndex(const CKvoPTabWnd* pGroup) const {
    for (size_t i = 0; i < m_lstTabbedGroups.size(); i++)
        if (m_lstTabbedGroups[i] == pGroup) return (int)i;
    return -1;
}

CKvoPMDITabWnd* CKvoPMainClientAreaWnd::GroupOfWindow(HWND hWnd) const {
    for (CKvoPMDITabWnd* group : m_lstTabbedGroups)
        if (hWnd && group->m_hWnd == hWnd) return group;
    return nullptr;
}

// Marks exactly one group as active, or none when pGroup is null or not listed. Only groups whose
// state changed are repainted.
void CKvoPMainClientAreaWnd::SetActiveGroup(CKvoPMDITabWnd* pGroup) {
    for (CKvoPMDITabWnd* group : m_lstTabbedGroups) {
        const BOOL active = group == pGroup;
        if (group->IsActiveInMDITabGroup() == active) continue;
        group->SetIsActiveInMDITabGroup(active);
        group->InvalidateTab(group->GetActiveTab());
        group->Invalidate();
    }
}

// Makes pWnd's tab active in whichever tab window holds it. Nothing happens while updates are
// disabled or tabs are off.
void CKvoPMainClientAreaWnd::SetActiveTab(CWnd* pWnd) {
    if (!pWnd || m_bDisableUpdateTabs || !m_bTabIsEnabled) return;
    if (m_bIsMDITabbedGroup) {
        auto* child = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, pWnd);
        if (!child) return;
        // A child that has just come joins its group first.
        if (!child->GetRelatedTabGroup()) UpdateTabGroups(FALSE);
        auto* group = static_cast<CKvoPMDITabWnd*>(child->GetRelatedTabGroup());
        // Unknown or removed groups are ignored.
        if (GroupIndex(group) < 0) return;
        const int tab = group->GetTabFromHwnd(pWnd->m_hWnd);
        if (tab >= 0 && tab != group->GetActiveTab()) group->SetActiveTab(tab);
        SetActiveGroup(group);
        return;
    }
    if (!m_wndTab.m_hWnd) return;
    // A child missing from the strip gets one chance to join through UpdateTabs, and then the
    // lookup is repeated.
    if (m_wndTab.GetTabFromHwnd(pWnd->m_hWnd) < 0) UpdateTabs(FALSE);
    const int tab = m_wndTab.GetTabFromHwnd(pWnd->m_hWnd);
    if (tab >= 0 && tab != m_wndTab.GetActiveTab()) m_wndTab.SetActiveTab(tab);
}

// Sends WM_CLOSE to the framework children of one group, or of the whole client when pGroup is
// null. The handles are gathered first, because closing changes the tabs and the Z order being
// walked.
void CKvoPMainClientAreaWnd::CloseAllWindows(CKvoPMDITabWnd* pGroup) {
    std::vector<HWND> children;
    if (pGroup) {
        for (int i = 0; i < pGroup->GetTabsNum(); i++)
            if (CWnd* child = pGroup->GetTabWnd(i); DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, child))
                children.push_back(child->m_hWnd);
    } else {
        for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, CWnd::FromHandlePermanent(child))) children.push_back(child);
    }
    // Windows are closed in reverse order, and IsWindow skips any that an earlier close already
    // destroyed.
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (::IsWindow(*it)) ::SendMessageW(*it, WM_CLOSE, 0, 0);
}

// --- Tab groups -----------------------------------------------------------------------------

CRect CKvoPMainClientAreaWnd::GroupRect(CKvoPTabWnd* pGroup) const {
    // Returns a group's rectangle in the client's coordinates. In group mode these are also the
    // groups' parent coordinates.
    CRect rect;
    pGroup->GetWindowRect(&rect);
    ScreenToClient(&rect);
    return rect;
}

// Works out the context-menu items for the active child's group, and returns 0 when there is no
// active group. A split needs at least two tabs. With one group both directions are offered;
// otherwise only the direction the groups already use is offered (alignment 1 is beside, 2 is
// below). A move is offered towards each neighbour that exists.
DWORD CKvoPMainClientAreaWnd::GetMDITabsContextMenuAllowedItems() {
    CKvoPMDITabWnd* group = GetActiveChildGroup();
    if (!group) return 0;
    DWORD items = 0;
    if (group->GetTabsNum() >= 2) {
        if (m_lstTabbedGroups.size() == 1)
            items = KVO_MDI_NEW_GROUP_BESIDE | KVO_MDI_NEW_GROUP_BELOW;
        else
            items = m_nGroupAlignment == 1 ? KVO_MDI_NEW_GROUP_BESIDE : KVO_MDI_NEW_GROUP_BELOW;
    }
    const int index = GroupIndex(group);
    if (index > 0) items |= KVO_MDI_MOVE_TO_PREV_GROUP;
    if (index < (int)m_lstTabbedGroups.size() - 1) items |= KVO_MDI_MOVE_TO_NEXT_GROUP;
    return items;
}

// Inserts a new group right after pTabWndAfter and cuts its rectangle from that group's far edge.
// rectGroup supplies only the width (beside) or the height (below), clamped to the old group's
// extent. For example, an 800-wide group split beside with a 400-wide rectGroup keeps 0..400, and
// the new group gets 400..800.
CKvoPMDITabWnd* CKvoPMainClientAreaWnd::CreateNewTabGroup(CKvoPMDITabWnd* pTabWndAfter, const CRect& rectGroup,
                                                          BOOL bBeside) {
    const int index = GroupIndex(pTabWndAfter);
    if (index < 0) return nullptr;
    CKvoPMDITabWnd* group = CreateTabGroup(nullptr);
    if (!group) return nullptr;
    // The first split fixes the alignment for all groups: 1 for beside, 2 for below.
    m_nGroupAlignment = bBeside ? 1 : 2;
    const int edge = bBeside ? 1 : 2;
    // A group with a neighbour after it gets a resize edge of the matching kind; the new group
    // needs one only when it is not the last.
    pTabWndAfter->SetResizeMode(edge);
    m_lstTabbedGroups.insert(m_lstTabbedGroups.begin() + index + 1, group);
    if (index + 2 < (int)m_lstTabbedGroups.size()) group->SetResizeMode(edge);
    CRect after = GroupRect(pTabWndAfter), added = after;
    if (bBeside) {
        const int width = std::clamp((int)rectGroup.Width(), 0, (int)after.Width());
        after.right -= width;
        added.left = after.right;
    } else {
        const int height = std::clamp((int)rectGroup.Height(), 0, (int)after.Height());
        after.bottom -= height;
        added.top = after.bottom;
    }
    pTabWndAfter->SetWindowPos(nullptr, after.left, after.top, after.Width(), after.Height(),
                               SWP_NOZORDER | SWP_NOACTIVATE);
    group->SetWindowPos(nullptr, added.left, added.top, added.Width(), added.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    group->ShowWindow(SW_SHOWNOACTIVATE);
    // Only the shrunk group's children are placed; the new group stays empty until MoveTabToGroup
    // fills it.
    PlaceChildren(*pTabWndAfter);
    return group;
}

// Moves one tab to another group, keeping its label and taking an icon from the target group's
// list. nIdxFrom goes through ResolveTabIndex first; the callers in this class pass -1. Fails for
// unlisted groups, for the same group twice, or for a child that is not a framework child.
BOOL CKvoPMainClientAreaWnd::MoveTabToGroup(CKvoPMDITabWnd* pTabWndFrom, CKvoPMDITabWnd* pTabWndTo, int nIdxFrom) {
    if (GroupIndex(pTabWndFrom) < 0 || GroupIndex(pTabWndTo) < 0 || pTabWndFrom == pTabWndTo) return FALSE;
    nIdxFrom = pTabWndFrom->ResolveTabIndex(nIdxFrom);
    auto* child = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, pTabWndFrom->GetTabWnd(nIdxFrom));
    if (!child) return FALSE;
    CString label;
    pTabWndFrom->GetTabLabel(nIdxFrom, label);
    pTabWndFrom->RemoveTab(nIdxFrom);
    // The child's related group must name the new group; otherwise the next UpdateTabGroups would
    // find no tab for it there and make it join again elsewhere.
    child->SetRelatedTabGroup(pTabWndTo);
    pTabWndTo->AddTab(child, label, (UINT)ChildIcon(m_mapTabIcons[pTabWndTo], *pTabWndTo, child), FALSE);
    // An emptied source group is removed, its neighbour takes over its space, and the layout is
    // redone.
    if (pTabWndFrom->GetTabsNum() == 0) {
        RemoveTabGroup(pTabWndFrom);
        UpdateTabGroups(FALSE);
        if (CKvoPMDIFrameWnd* frame = GetMDIFrame()) frame->RecalcLayout(TRUE);
    } else {
        PlaceChildren(*pTabWndFrom);
    }
    const int tab = pTabWndTo->GetTabFromHwnd(child->m_hWnd);
    pTabWndTo->SetActiveTab(tab);
    PlaceChildren(*pTabWndTo);
    ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)child->m_hWnd, 0);
    SetActiveTab(child);
    if (CKvoPMDIFrameWnd* frame = GetMDIFrame())
        frame->SendMessage(KvoGetMoveToTabGroupMessage(), (WPARAM)pTabWndFrom->m_hWnd, (LPARAM)pTabWndTo->m_hWnd);
    return TRUE;
}

// Takes a group out of the list without destroying it: the group is hidden, deactivated and parked
// in m_lstRemovedTabbedGroups for the destructor. Its neighbour, meaning the previous group or
// else the new first one, grows to the union of both rectangles. The group's image list is
// destroyed.
void CKvoPMainClientAreaWnd::RemoveTabGroup(CKvoPMDITabWnd* pTabWnd) {
    const int index = GroupIndex(pTabWnd);
    if (index < 0) return;
    const CRect removed = GroupRect(pTabWnd);
    m_lstTabbedGroups.erase(m_lstTabbedGroups.begin() + index);
    pTabWnd->ShowWindow(SW_HIDE);
    pTabWnd->SetIsActiveInMDITabGroup(FALSE);
    // The new last group must not keep a resize edge, because no group follows it.
    if (!m_lstTabbedGroups.empty()) m_lstTabbedGroups.back()->SetResizeMode(0);
    // With a single group left the alignment is open again, so the next split may go either way.
    if (m_lstTabbedGroups.size() <= 1) m_nGroupAlignment = 0;
    if (!m_lstTabbedGroups.empty()) {
        CKvoPMDITabWnd* neighbour = m_lstTabbedGroups[index > 0 ? index - 1 : 0];
        const CRect kept = GroupRect(neighbour);
        CRect both;
        both.UnionRect(removed, kept);
        neighbour->SetWindowPos(nullptr, both.left, both.top, both.Width(), both.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
        PlaceChildren(*neighbour);
    }
    auto icons = m_mapTabIcons.find(pTabWnd);
    if (icons != m_mapTabIcons.end()) {
        pTabWnd->ClearImageList();
        if (icons->second.list) ImageList_Destroy(icons->second.list);
        m_mapTabIcons.erase(icons);
    }
    m_lstRemovedTabbedGroups.push_back(pTabWnd);
}

// Splits the active child's group in half in the requested direction and moves the active tab into
// the new half. It fails wherever the context menu would not offer that split. For example, a
// group spanning 0..800 and split beside gets a half rectangle from 400 to 800.
BOOL CKvoPMainClientAreaWnd::MoveActiveTabToNewGroup(BOOL bBeside) {
    CKvoPMDITabWnd* group = GetActiveChildGroup();
    const DWORD wanted = bBeside ? KVO_MDI_NEW_GROUP_BESIDE : KVO_MDI_NEW_GROUP_BELOW;
    if (!group || !(GetMDITabsContextMenuAllowedItems() & wanted)) return FALSE;
    CRect half = GroupRect(group);
    if (bBeside)
        half.left += half.Width() / 2;
    else
        half.top += half.Height() / 2;
    CKvoPMDITabWnd* added = CreateNewTabGroup(group, half, bBeside);
    return added && MoveTabToGroup(group, added, -1);
}

// Moves the active tab to the group before or after its own. The allowed-items check guarantees
// that this neighbour exists, so the index stays in range.
BOOL CKvoPMainClientAreaWnd::MoveActiveTabToNeighbourGroup(BOOL bNext) {
    CKvoPMDITabWnd* group = GetActiveChildGroup();
    const DWORD wanted = bNext ? KVO_MDI_MOVE_TO_NEXT_GROUP : KVO_MDI_MOVE_TO_PREV_GROUP;
    if (!group || !(GetMDITabsContextMenuAllowedItems() & wanted)) return FALSE;
    return MoveTabToGroup(group, m_lstTabbedGroups[GroupIndex(group) + (bNext ? 1 : -1)], -1);
}

// Returns the first visible group, in list order, whose screen rectangle contains the point;
// otherwise null.
CKvoPMDITabWnd* CKvoPMainClientAreaWnd::TabGroupFromPoint(CPoint ptScreen) const {
    for (CKvoPMDITabWnd* group : m_lstTabbedGroups) {
        CRect rect;
        group->GetWindowRect(&rect);
        if (group->IsWindowVisible() && rect.PtInRect(ptScreen)) return group;
    }
    return nullptr;
}

// Loads the drop or no-drop cursor from the framework's resources once and caches it in the
// matching member.
HCURSOR CKvoPMainClientAreaWnd::GroupCursor(BOOL bDrop) {
    HCURSOR& cursor = bDrop ? m_hcurDrop : m_hcurNoDrop;
    if (!cursor) {
        CKvoPResourceSwitch useFrameworkResources;
        cursor = ::LoadCursorW(AfxGetResourceHandle(),
                               MAKEINTRESOURCEW(bDrop ? IDC_KVOP_MDI_TAB_DROP : IDC_KVOP_MDI_TAB_NODROP));
    }
    // A module without the framework's cursors gets the system's.
    return cursor ? cursor : ::LoadCursorW(nullptr, bDrop ? IDC_ARROW : IDC_NO);
}

// Draws the tab-drop outline on the desktop and erases the previous outline in the same call; an
// empty rectangle only erases. m_rectNewTabGroup and m_bNewVericalGroup keep what was last shown,
// for OnMoveTabComplete to use.
void CKvoPMainClientAreaWnd::DrawDropOutline(const CRect& rect, BOOL bBeside) {
    // An unchanged rectangle is not drawn again; only the orientation is updated.
    if (rect == m_rectNewTabGroup) {
        m_bNewVericalGroup = bBeside;
        return;
    }
    HWND desktop = ::GetDesktopWindow();
    if (HDC hdc = ::GetDCEx(desktop, nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE)) {
        CDC dc;
        dc.Attach(hdc);
        const CSize border(4, 4);
        // A null argument means there is no new rectangle to draw, or no old one to erase.
        AfxDrawDragRect(&dc, rect.IsRectEmpty() ? nullptr : &rect, border,
                        m_rectNewTabGroup.IsRectEmpty() ? nullptr : &m_rectNewTabGroup, border);
        dc.Detach();
        ::ReleaseDC(desktop, hdc);
    }
    m_rectNewTabGroup = rect;
    m_bNewVericalGroup = bBeside;
}

// --- Layout ---------------------------------------------------------------------------------

void CKvoPMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT) {
    // The frame's layout calls this with the area the client may use. It does nothing while
    // updates are disabled.
    if (!m_hWnd || m_bDisableUpdateTabs) return;
    CRect rect(*lpClientRect);
    // In group mode the client takes the whole area at the bottom of the Z order, and the groups
    // inside it are tiled.
    if (m_bIsMDITabbedGroup) {
        if (m_wndTab.m_hWnd && m_wndTab.IsWindowVisible()) m_wndTab.ShowWindow(SW_HIDE);
        ::SetWindowPos(m_hWnd, HWND_BOTTOM, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
        // The groups fill the client: nothing lies beyond it to scroll to.
        ::ShowScrollBar(m_hWnd, SB_BOTH, FALSE);
        CRect client;
        GetClientRect(&client);
        LayoutGroups(client);
        return;
    }
    // In MDI-tabs mode the tab window takes the whole area. The client is then shrunk to the tab
    // window's area, mapped from screen coordinates into the frame's.
    if (m_wndTab.m_hWnd) {
        if (m_bTabIsEnabled) {
            m_wndTab.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE);
            CRect area;
            m_wndTab.GetWndArea(area);
            m_wndTab.ClientToScreen(&area);
            ::MapWindowPoints(nullptr, ::GetParent(m_hWnd), (LPPOINT)&area, 2);
            rect = area;
            if (!m_wndTab.IsWindowVisible()) m_wndTab.ShowWindow(SW_SHOWNOACTIVATE);
        } else if (m_wndTab.IsWindowVisible()) {
            m_wndTab.ShowWindow(SW_HIDE);
        }
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOACTIVATE);
    // The single strip's children are then stretched to the client's new size.
    if (m_bTabIsEnabled) PlaceChildren(m_wndTab);
}

// Tiles the groups along the alignment axis across the client. A single group fills it. Otherwise
// the difference between the client's extent and the groups' summed extent is spread evenly, so
// each group keeps its own extent apart from its share.
void CKvoPMainClientAreaWnd::LayoutGroups(const CRect& client) {
    const int n = (int)m_lstTabbedGroups.size();
    if (n == 0) return;
    const BOOL beside = m_nGroupAlignment == 1;
    if (n == 1) {
        m_lstTabbedGroups.front()->SetWindowPos(nullptr, client.left, client.top, client.Width(), client.Height(),
                                                SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        // Each group keeps its extent plus an equal share of what is gained or lost; what does
        // not divide evenly is carried until it makes a pixel for every group.
        const int available = beside ? client.Width() : client.Height();
        int total = 0;
        for (CKvoPMDITabWnd* group : m_lstTabbedGroups) {
            const CRect rect = GroupRect(group);
            total += beside ? rect.Width() : rect.Height();
        }
        // For example, groups 300, 300 and 400 wide in a client grown to 1010 give a difference of
        // 10 and a share of 3, with a remainder of 1 carried over. The first two groups become 303
        // each, and the last takes the rest, 1010 - 606 = 404.
        const int difference = available - total;
        const int share = difference / n;
        // C++ division truncates toward zero, so a shrink gives a negative share and remainder;
        // for example, -5 over 3 groups gives a share of -1 and a remainder of -2.
        m_nTotalResizeRest += difference % n;
        int extra = 0;
        if (std::abs(m_nTotalResizeRest) >= n) {
            extra = m_nTotalResizeRest > 0 ? 1 : -1;
            m_nTotalResizeRest = 0;
        }
        int pos = beside ? client.left : client.top;
        const int end = beside ? client.right : client.bottom;
        for (int i = 0; i < n; i++) {
            CKvoPMDITabWnd* group = m_lstTabbedGroups[i];
            const CRect rect = GroupRect(group);
            // The last group always ends at the client's edge, which absorbs all rounding and any
            // clamping of earlier groups at zero.
            const int extent =
                i == n - 1 ? end - pos : std::max(0, (int)(beside ? rect.Width() : rect.Height()) + share + extra);
            if (beside)
                group->SetWindowPos(nullptr, pos, client.top, std::max(0, extent), client.Height(),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
            else
                group->SetWindowPos(nullptr, client.left, pos, client.Width(), std::max(0, extent),
                                    SWP_NOZORDER | SWP_NOACTIVATE);
            pos += extent;
        }
    }
    for (CKvoPMDITabWnd* group : m_lstTabbedGroups) PlaceChildren(*group);
}

// Stretches each child of a tab window so that its client area fills the tab window's area, or the
// whole client for the single strip, and raises the active tab's child. Children that still have a
// caption are left where they are.
void CKvoPMainClientAreaWnd::PlaceChildren(CKvoPTabWnd& tabs) {
    CRect client;
    if (&tabs == &m_wndTab) {
        GetClientRect(&client);
    } else {
        // A hidden group is skipped only while the static s_bMDIRedraw flag is set.
        if (!tabs.IsWindowVisible() && CKvoPMDIChildWnd::s_bMDIRedraw) return;
        tabs.GetWndArea(client);
        // The group's area is converted from the group's own client coordinates into the MDI
        // client's.
        tabs.ClientToScreen(&client);
        ScreenToClient(&client);
    }
    const int active = tabs.GetActiveTab();
    for (int i = 0; i < tabs.GetTabsNum(); i++) {
        CWnd* child = tabs.GetTabWnd(i);
        if (!child || !child->m_hWnd) continue;
        // Minimized children are restored first so that they can be placed.
        if (::IsIconic(child->m_hWnd)) child->ShowWindow(SW_RESTORE);
        if (child->GetStyle() & WS_SYSMENU) continue;  // a child with its caption keeps its place
        CRect window, inside;
        child->GetWindowRect(&window);
        child->GetClientRect(&inside);
        CRect target = client;
        // The window grows by its frame so that its client area fills the MDI client.
        target.InflateRect(0, 0, window.Width() - inside.Width(), window.Height() - inside.Height());
        POINT clientOrigin{0, 0};
        ::ClientToScreen(child->m_hWnd, &clientOrigin);
        // Shifting by the offset from the window's corner to its client origin puts the client
        // area's corner at the area's corner. For example, a 4-pixel border and a 20-pixel caption
        // give an offset of (-4, -24), and the inflation adds the frame's width and height.
        target.OffsetRect(window.left - clientOrigin.x, window.top - clientOrigin.y);
        // Only the active child is raised and redrawn; the others move without changing the Z
        // order or repainting.
        const UINT flags = i == active ? SWP_NOACTIVATE : SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER;
        ::SetWindowPos(child->m_hWnd, i == active ? HWND_TOP : nullptr, target.left, target.top, target.Width(),
                       target.Height(), flags);
    }
}

// --- Messages -------------------------------------------------------------------------------

BOOL CKvoPMainClientAreaWnd::OnEraseBkgnd(CDC* pDC) {
    // The frame gets the first chance to paint the background; if it declines, the default MDI
    // client erase runs.
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    if (frame && frame->OnEraseMDIClientBackground(pDC)) return TRUE;
    return (BOOL)Default();
}

// When the frame takes over the menu, or the frame is gone, the MDI client gets no frame menu
// (wParam 0) but still gets the window menu in lParam.
LRESULT CKvoPMainClientAreaWnd::OnSetMenu(WPARAM wParam, LPARAM lParam) {
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    if (frame && ::IsWindow(frame->m_hWnd) && frame->OnSetMenu((HMENU)wParam))
        return DefWindowProc(WM_MDISETMENU, 0, lParam);  // the frame keeps no Windows menu
    if (!frame || !::IsWindow(frame->m_hWnd)) return DefWindowProc(WM_MDISETMENU, 0, lParam);
    return Default();
}

// The MDI client updates the menu first, and then the frame refreshes its own menu from the
// result.
LRESULT CKvoPMainClientAreaWnd::OnRefreshMenu(WPARAM, LPARAM) {
    LRESULT result = Default();
    if (CKvoPMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameMenu(nullptr);
    return result;
}

// Takes a dying child off its tab before the MDI client destroys it. In group mode an emptied
// group is removed; if that group was active, the active tab of the group now in its place is
// activated afterwards. The layout is redone only when a tab was actually removed and the frame is
// not closing.
LRESULT CKvoPMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM) {
    HWND hChild = (HWND)wParam;
    BOOL layoutChanged = FALSE;
    HWND toActivate = nullptr;
    auto* kvoChild = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, CWnd::FromHandlePermanent(hChild));
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    if (kvoChild) {
        auto* group = static_cast<CKvoPMDITabWnd*>(kvoChild->GetRelatedTabGroup());
        kvoChild->SetRelatedTabGroup(nullptr);
        const int index = GroupIndex(group);
        if (index >= 0) {
            const int tab = group->GetTabFromHwnd(hChild);
            const int before = group->GetTabsNum();
            // The flag stops update passes that run during the destruction from adding the child
            // back, since both update paths check it.
            kvoChild->m_bToBeDestroyed = TRUE;
            if (tab >= 0) group->RemoveTab(tab);
            if (group->GetTabsNum() == 0) {
                const BOOL wasActive = group->IsActiveInMDITabGroup();
                RemoveTabGroup(group);
                if (wasActive && !m_lstTabbedGroups.empty()) {
                    // The group that followed the emptied one (the first after the last) goes on.
                    CKvoPMDITabWnd* next = m_lstTabbedGroups[(size_t)index % m_lstTabbedGroups.size()];
                    if (CWnd* child = next->GetActiveWnd()) toActivate = child->m_hWnd;
                }
            }
            layoutChanged = before != group->GetTabsNum();
        }
    }
    if (!m_bIsMDITabbedGroup && m_bTabIsEnabled && m_wndTab.m_hWnd) {
        const int tab = m_wndTab.GetTabFromHwnd(hChild);
        if (tab >= 0) {
            if (kvoChild) kvoChild->m_bToBeDestroyed = TRUE;
            const int before = m_wndTab.GetTabsNum();
            m_wndTab.RemoveTab(tab);
            layoutChanged = before != m_wndTab.GetTabsNum();
        }
    }
    // Default destroys the child, and activation and layout run once it is gone.
    LRESULT result = Default();
    if (frame && layoutChanged && !frame->IsClosing()) frame->RecalcLayout(TRUE);
    // IsWindow guards against the chosen child having gone away during the default processing.
    if (frame && toActivate && !frame->IsClosing() && ::IsWindow(toActivate))
        ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)toActivate, 0);
    return result;
}

// Handles moving to the next or previous child; a zero lParam means next. In group mode the order
// runs through each group's tabs and on into the neighbouring group, wrapping from the last group
// to the first. When wParam names a tab, that tab replaces the active tab as the starting point.
LRESULT CKvoPMainClientAreaWnd::OnMDINext(WPARAM wParam, LPARAM lParam) {
    if (m_bIsMDITabbedGroup) {
        CKvoPMDITabWnd* group = GetActiveChildGroup();
        if (!group || group->GetTabsNum() == 0) return Default();
        int current = group->GetActiveTab();
        if (wParam) {
            const int tab = group->GetTabFromHwnd((HWND)wParam);
            if (tab >= 0) current = tab;
        }
        const int n = (int)m_lstTabbedGroups.size();
        const int index = GroupIndex(group);
        CWnd* next = nullptr;
        if (!lParam) {
            // Past the last tab: the next group's first tab (after the last group, the first).
            next = current + 1 < group->GetTabsNum() ? group->GetTabWnd(current + 1)
                                                     : m_lstTabbedGroups[(size_t)((index + 1) % n)]->GetTabWnd(0);
        } else if (current > 0) {
            next = group->GetTabWnd(current - 1);
        } else {
            // Before a group's first tab comes the previous group's last tab, and before the first
            // group comes the last group.
            CKvoPMDITabWnd* previous = m_lstTabbedGroups[(size_t)((index + n - 1) % n)];
            next = previous->GetTabWnd(previous->GetTabsNum() - 1);
        }
        if (next && next->m_hWnd) ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)next->m_hWnd, 0);
        return 0;
    }
    if (!m_bTabIsEnabled || m_wndTab.GetTabsNum() == 0) return Default();
    const int count = m_wndTab.GetTabsNum();
    int current = m_wndTab.GetActiveTab();
    if (wParam) {
        const int tab = m_wndTab.GetTabFromHwnd((HWND)wParam);
        if (tab >= 0) current = tab;
    }
    // Adding count - 1 modulo count steps back by one. For example, with 4 tabs, starting at 0
    // with lParam set gives (0 + 3) % 4 = 3. A missing active tab counts as 0.
    const int next = ((current < 0 ? 0 : current) + (lParam ? count - 1 : 1)) % count;
    if (CWnd* child = m_wndTab.GetTabWnd(next)) ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)child->m_hWnd, 0);
    return 0;
}

// While tabs are on, any attempt to give the client a sunken edge is removed from the new style,
// unless an active captioned child keeps the edge.
LRESULT CKvoPMainClientAreaWnd::OnStyleChanging(WPARAM wParam, LPARAM lParam) {
    if (wParam == (WPARAM)GWL_EXSTYLE && m_bTabIsEnabled && !ShowsClientEdge()) {
        auto* style = reinterpret_cast<STYLESTRUCT*>(lParam);
        style->styleNew &= ~WS_EX_CLIENTEDGE;
    }
    return Default();
}

// Runs a tab update without scrolling the active tab into view.
LRESULT CKvoPMainClientAreaWnd::OnUpdateTabs(WPARAM, LPARAM) {
    UpdateTabs(FALSE);
    return 0;
}

// --- Dragging tabs and group edges ----------------------------------------------------------

LRESULT CKvoPMainClientAreaWnd::OnGetDragBounds(WPARAM wParam, LPARAM lParam) {
    // Gives the range a group's resize edge may be dragged over: the union of the group and the
    // next one, less m_nResizeMargin at both ends, so neither group ends up thinner than the
    // margin. For example, beside groups spanning 0..400 and 400..800 with a margin of 40 give
    // 40..760. Returns FALSE for the last group, for unlisted groups, or outside group mode.
    const int index = GroupIndex(reinterpret_cast<CKvoPTabWnd*>(wParam));
    auto* bounds = reinterpret_cast<RECT*>(lParam);
    if (!m_bIsMDITabbedGroup || index < 0 || index + 1 >= (int)m_lstTabbedGroups.size() || !bounds) return FALSE;
    CRect first, second, both;
    m_lstTabbedGroups[index]->GetWindowRect(&first);
    m_lstTabbedGroups[index + 1]->GetWindowRect(&second);
    both.UnionRect(first, second);
    if (m_nGroupAlignment == 2)
        both.DeflateRect(0, m_nResizeMargin);
    else
        both.DeflateRect(m_nResizeMargin, 0);
    *bounds = both;
    return TRUE;
}

// Applies a finished edge drag. The group takes the rectangle given in screen coordinates, and the
// next group's near edge moves to the first group's far edge while its own far edge stays.
LRESULT CKvoPMainClientAreaWnd::OnDragComplete(WPARAM wParam, LPARAM lParam) {
    const int index = GroupIndex(reinterpret_cast<CKvoPTabWnd*>(wParam));
    if (index < 0 || !lParam) return TRUE;
    CRect rect(*reinterpret_cast<RECT*>(lParam));
    ScreenToClient(&rect);
    CKvoPMDITabWnd* group = m_lstTabbedGroups[index];
    group->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    if (index + 1 < (int)m_lstTabbedGroups.size()) {
        CKvoPMDITabWnd* next = m_lstTabbedGroups[index + 1];
        CRect after = GroupRect(next);
        if (m_nGroupAlignment == 2)
            after.top = rect.bottom;
        else
            after.left = rect.right;
        next->SetWindowPos(nullptr, after.left, after.top, std::max(0, (int)after.Width()),
                           std::max(0, (int)after.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
        PlaceChildren(*next);
    }
    PlaceChildren(*group);
    return TRUE;
}

// Tracks a tab being dragged out of the group that holds the mouse capture and decides what a drop
// at the point would do. lParam carries the point in that group's client coordinates, read as
// signed values so that points to the left of or above it stay negative. Nothing happens when the
// only group holds the only tab.
LRESULT CKvoPMainClientAreaWnd::OnTabGroupMouseMove(WPARAM, LPARAM lParam) {
    CKvoPMDITabWnd* source = GroupOfWindow(::GetCapture());
    if (!source || (m_lstTabbedGroups.size() == 1 && source->GetTabsNum() == 1)) return 0;
    CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    if (source->IsPtInTabArea(point)) {
        // Inside its own strip the tab is only reordered.
        ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
        DrawDropOutline(CRect(), FALSE);
        return 0;
    }
    source->ClientToScreen(&point);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // No drop is possible outside the client.
    if (!client.PtInRect(point)) {
        ::SetCursor(GroupCursor(FALSE));
        DrawDropOutline(CRect(), FALSE);
        return 1;
    }
    ::SetCursor(GroupCursor(TRUE));
    CKvoPMDITabWnd* target = TabGroupFromPoint(point);
    if (!target) {
        DrawDropOutline(CRect(), FALSE);
        return 0;
    }
    CRect rect;
    target->GetWindowRect(&rect);
    // Chooses the split edge: the right edge with beside groups, the bottom edge with stacked
    // ones, and with one group whichever edge the point is nearer. For example, for a target
    // ending at x 800 and y 600 with the point at (780, 300), the right edge is 20 away and the
    // bottom 300, so the right edge wins.
    const BOOL rightEdge =
        m_nGroupAlignment == 1 || (m_nGroupAlignment == 0 && rect.right - point.x < rect.bottom - point.y);
    // Only a drop within m_nNewGroupMargin pixels of that edge proposes a new group.
    const BOOL inZone =
        rightEdge ? point.x >= rect.right - m_nNewGroupMargin : point.y >= rect.bottom - m_nNewGroupMargin;
    CRect outline;
    if (inZone) {
        // The proposal is the far half of the target, except that a group's only tab cannot split
        // off into a group of its own.
        if (!(target == source && source->GetTabsNum() == 1)) {
            outline = rect;
            if (rightEdge)
                outline.left += rect.Width() / 2;
            else
                outline.top += rect.Height() / 2;
        }
    } else if (target != source) {
        // Away from the edge, only another group's tab strip is a drop target. The outline is then
        // the whole target, which OnMoveTabComplete reads as a plain move.
        CRect strip;
        target->GetTabsRect(strip);
        target->ClientToScreen(&strip);
        if (strip.PtInRect(point)) outline = rect;
    }
    DrawDropOutline(outline, rightEdge);
    return 1;
}

// Erases the outline when a drag is cancelled.
LRESULT CKvoPMainClientAreaWnd::OnCancelTabMove(WPARAM, LPARAM) {
    DrawDropOutline(CRect(), FALSE);
    return 0;
}

// Carries out a drop using the outline last drawn. With no outline, the frame may show the context
// menu when a move is possible; only when it does not does a default apply, moving the tab to
// another group or splitting the source. An outline equal to the target's rectangle means a move,
// and any other outline sets the size of a new group after the target.
LRESULT CKvoPMainClientAreaWnd::OnMoveTabComplete(WPARAM wParam, LPARAM lParam) {
    // The outline is copied before DrawDropOutline clears it.
    const CRect outline = m_rectNewTabGroup;
    const BOOL beside = m_bNewVericalGroup;
    DrawDropOutline(CRect(), FALSE);
    auto* source = reinterpret_cast<CKvoPMDITabWnd*>(wParam);
    if (GroupIndex(source) < 0) return 0;
    CPoint point((short)LOWORD(lParam), (short)HIWORD(lParam));
    source->ClientToScreen(&point);
    CKvoPMDITabWnd* target = TabGroupFromPoint(point);
    if (!target) return 0;
    if (outline.IsRectEmpty()) {
        const DWORD items = GetMDITabsContextMenuAllowedItems();
        CKvoPMDIFrameWnd* frame = GetMDIFrame();
        if (!items || !frame) return 0;
        CPoint cursor;
        ::GetCursorPos(&cursor);
        // A nonzero return means the frame dealt with the drop through its menu.
        if (frame->OnShowMDITabContextMenu(cursor, items, TRUE)) return 0;
        if (target != source) {
            MoveTabToGroup(source, target, -1);
        } else if (source->GetTabsNum() >= 2) {
            // The split goes beside unless the groups are already stacked.
            const BOOL toRight = m_nGroupAlignment != 2;
            CRect half = GroupRect(source);
            if (toRight)
                half.left += half.Width() / 2;
            else
                half.top += half.Height() / 2;
            if (CKvoPMDITabWnd* added = CreateNewTabGroup(source, half, toRight)) MoveTabToGroup(source, added, -1);
        }
        return 0;
    }
    CRect targetRect;
    target->GetWindowRect(&targetRect);
    if (outline == targetRect) {
        MoveTabToGroup(source, target, -1);
    } else if (CKvoPMDITabWnd* added = CreateNewTabGroup(target, outline, beside)) {
        MoveTabToGroup(source, added, -1);
    }
    return 0;
}

// --- Saved state ----------------------------------------------------------------------------

namespace {

constexpr int kMaxSavedWindows = 1000;  // more than any frame keeps open
// These limit the counts read from a record; ReadBounded checks them before any vector is sized.
constexpr int kMaxSavedGroups = 100;
constexpr int kMaxSavedColors = 256;
constexpr int kMaxGroupMargin = 10000;  // pixels, for the group extent and the new-group zone

// The key of the MDI state; bFormer: the key earlier builds used without a profile, which
// named no section ("...\\MDIClientArea-0"), still read so that their state is not lost.
CString StateKey(LPCWSTR lpszProfileName, int nFrameID, BOOL bFormer = FALSE) {
    CString key;
    key.Format(L"%sMDIClientArea-%d", (LPCWSTR)KvoGetRegistryPath(bFormer ? L"" : L"MDIClientArea", lpszProfileName),
               nFrameID);
    return key;
}

// One window as the record keeps it.
struct SavedWindow {
    CString name;
    CObject* object = nullptr;  // owned until handed over
    CString label;
    // The resize edge of the owning tab window, from 0 to 2.
    int edge = 0;
    // Starts as (COLORREF)-1 until a colour is read.
    COLORREF back = (COLORREF)-1;
    // Only the windows path fills this, and length is set again before use.
    WINDOWPLACEMENT placement{sizeof(WINDOWPLACEMENT)};
    BOOL active = FALSE;
};

// One tab window as the record keeps it: the single tab window or a group.
struct SavedTabs {
    std::vector<SavedWindow> windows;
    int activeTab = 0;
    BOOL activeGroup = FALSE;
    BOOL autoColor = FALSE;
    std::vector<COLORREF> colors;
    BOOL tabsMenu = FALSE, swap = TRUE;
    int borderSize = 2;
    // Taken from the last window read; it stays 0 for a record with no windows.
    int edge = 0;
    // Held in screen coordinates, as written from GetWindowRect.
    CRect rect;
};

// Holds everything in a record, read completely before any window changes. Its destructor frees
// every archived object that reopen did not take.
struct SavedState {
    KvoMDITabParams params;
    BOOL mdiTabs = FALSE, tabGroups = FALSE, tabsEnabled = FALSE;
    // orientation, minExtent and zone become m_nGroupAlignment, m_nResizeMargin and
    // m_nNewGroupMargin.
    int orientation = 0, minExtent = 40, zone = 40;
    std::vector<SavedTabs> tabs;       // one in MDI-tabs mode, one per group
    std::vector<SavedWindow> windows;  // the open windows otherwise
    ~SavedState() {
        for (SavedTabs& t : tabs)
            for (SavedWindow& w : t.windows) delete w.object;
        for (SavedWindow& w : windows) delete w.object;
    }
};

// Reads an int and throws a bad-index archive exception when it lies outside [low, high], which
// stops the load before anything has changed.
int ReadBounded(CArchive& ar, int low, int high) {
    int n = 0;
    ar >> n;
    if (n < low || n > high) AfxThrowArchiveException(CArchiveException::badIndex);
    return n;
}

// A nonzero flag means an archived object follows; from here the SavedWindow owns it.
void ReadObjectFlag(CArchive& ar, SavedWindow& w) {
    int hasObject = 0;
    ar >> hasObject;
    if (hasObject) w.object = ar.ReadObject(nullptr);
}

// Reads one tab window in the order writeTabs writes it. That order is the count, the active tab
// and the active-group flag; then for each tab its name, object, label, edge and colour; then the
// auto-colour flag, the colours, and the trailing settings and rectangle.
void ReadTabs(CArchive& ar, SavedTabs& t) {
    const int count = ReadBounded(ar, 0, kMaxSavedWindows);
    ar >> t.activeTab >> t.activeGroup;
    t.windows.resize((size_t)count);
    for (SavedWindow& w : t.windows) {
        ar >> w.name;
        ReadObjectFlag(ar, w);
        DWORD back = 0;
        ar >> w.label;
        w.edge = ReadBounded(ar, 0, 2);
        ar >> back;
        w.back = back;
        t.edge = w.edge;
    }
    ar >> t.autoColor;
    const int colors = ReadBounded(ar, 0, kMaxSavedColors);
    for (int i = 0; i < colors; i++) {
        DWORD c = 0;
        ar >> c;
        t.colors.push_back(c);
    }
    ar >> t.tabsMenu >> t.swap >> t.borderSize >> t.rect.left >> t.rect.top >> t.rect.right >> t.rect.bottom;
}

}  // namespace

// Serializes the current state under the key for this profile and frame.
BOOL CKvoPMainClientAreaWnd::SaveState(LPCWSTR lpszProfileName, int nFrameID) {
    return KvoStoreArchivedValue(StateKey(lpszProfileName, nFrameID), L"MDITabsState",
                                 [&](CArchive& ar) { Serialize(ar); });
}

// Reads the value under the profile's key. Only when no profile is given does it fall back to the
// key with the empty section name. Returns FALSE when neither key holds a value, and otherwise the
// result of reading the whole value through Serialize.
BOOL CKvoPMainClientAreaWnd::LoadState(LPCWSTR lpszProfileName, int nFrameID) {
    std::vector<BYTE> bytes;
    if (!KvoLoadValueBytes(StateKey(lpszProfileName, nFrameID), L"MDITabsState", bytes) &&
        ((lpszProfileName && *lpszProfileName) ||
         !KvoLoadValueBytes(StateKey(lpszProfileName, nFrameID, TRUE), L"MDITabsState", bytes)))
        return FALSE;
    return KvoReadWhole(bytes, [&](CArchive& ar) { Serialize(ar); });
}

// Writes or restores the mode, the parameters and the windows of each tab window. The record's
// layout depends on the mode: one tab-window record for MDI tabs, a count followed by one record
// per group for tab groups, or otherwise a count followed by each window's placement.
void CKvoPMainClientAreaWnd::Serialize(CArchive& ar) {
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    if (!ar.IsLoading()) {
        const KvoMDITabParams& p = m_mdiTabParams;
        ar << p.m_tabLocation << p.m_style << p.m_bTabCloseButton << p.m_bTabIcons << p.m_bAutoColor
           << p.m_bDocumentMenu << p.m_bEnableTabSwap << p.m_nTabBorderSize;
        // mdiTabs and m_bIsMDITabbedGroup are written as separate flags, and loading rejects a
        // record with both set.
        const BOOL mdiTabs = AreMDITabs();
        ar << mdiTabs << m_bIsMDITabbedGroup << m_bTabIsEnabled << m_nGroupAlignment << m_nResizeMargin
           << m_nNewGroupMargin;
        // Framework children name their document and may hand over an object to archive; other
        // windows give an empty name.
        auto documentName = [&](CWnd* wnd, CObject*& object) {
            object = nullptr;
            auto* child = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, wnd);
            return child ? child->GetDocumentName(&object) : CString();
        };
        auto writeObject = [&](CObject* object) {
            ar << (int)(object != nullptr);
            if (object) ar.WriteObject(object);
            delete object;  // the child handed it over to be written
        };
        auto writeTabs = [&](CKvoPTabWnd& tabs, BOOL activeGroup) {
            ar << tabs.GetTabsNum() << tabs.GetActiveTab() << activeGroup;
            for (int i = 0; i < tabs.GetTabsNum(); i++) {
                CObject* object = nullptr;
                ar << documentName(tabs.GetTabWnd(i), object);
                writeObject(object);
                CString label;
                tabs.GetTabLabel(i, label);
                // The resize mode belongs to the tab window but is written with every tab;
                // ReadTabs keeps the last one it reads.
                ar << label << tabs.GetResizeMode() << (DWORD)tabs.GetTabBkColor(i);
            }
            const std::vector<COLORREF>& colors = tabs.GetAutoColors();
            ar << tabs.IsAutoColor() << (int)colors.size();
            for (COLORREF c : colors) ar << (DWORD)c;
            CRect rect;
            tabs.GetWindowRect(&rect);
            // These three values come from the shared parameters, not from the tab window itself.
            ar << m_mdiTabParams.m_bDocumentMenu << m_mdiTabParams.m_bEnableTabSwap << m_mdiTabParams.m_nTabBorderSize
               << rect.left << rect.top << rect.right << rect.bottom;
        };
        if (mdiTabs) {
            writeTabs(m_wndTab, FALSE);
        } else if (m_bIsMDITabbedGroup) {
            ar << (int)m_lstTabbedGroups.size();
            for (CKvoPMDITabWnd* group : m_lstTabbedGroups) writeTabs(*group, group->IsActiveInMDITabGroup());
        } else {
            // Bottom of the Z order first, windows that name a document only.
            std::vector<HWND> children;
            // Inserting at the front reverses the top-down walk.
            for (HWND h = ::GetTopWindow(m_hWnd); h; h = ::GetWindow(h, GW_HWNDNEXT))
                children.insert(children.begin(), h);
            HWND active = (HWND)::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0);
            struct Entry {
                HWND hWnd;
                CString name;
                CObject* object;
            };
            std::vector<Entry> entries;
            for (HWND h : children) {
                CObject* object = nullptr;
                CString name = documentName(CWnd::FromHandlePermanent(h), object);
                // Windows without a document name are left out, and any object they handed over is
                // freed.
                if (name.IsEmpty()) {
                    delete object;
                    continue;
                }
                entries.push_back({h, name, object});
            }
            ar << (int)entries.size();
            for (Entry& e : entries) {
                ar << e.name;
                writeObject(e.object);
                WINDOWPLACEMENT wp{sizeof(wp)};
                ::GetWindowPlacement(e.hWnd, &wp);
                // The placement is written field by field; loading reads the same order and sets
                // length itself.
                ar << (DWORD)wp.flags << (DWORD)wp.length << wp.ptMaxPosition.x << wp.ptMaxPosition.y
                   << wp.ptMinPosition.x << wp.ptMinPosition.y << wp.rcNormalPosition.left << wp.rcNormalPosition.top
                   << wp.rcNormalPosition.right << wp.rcNormalPosition.bottom << (DWORD)wp.showCmd
                   << (int)(e.hWnd == active);
            }
        }
        return;
    }

    // Loading: the whole record is read and checked before anything on the screen changes.
    SavedState state;
    // Reads everything in the order written above. Any failed check throws and leaves the windows
    // untouched.
    KvoMDITabParams& p = state.params;
    ar >> p.m_tabLocation >> p.m_style >> p.m_bTabCloseButton >> p.m_bTabIcons >> p.m_bAutoColor >> p.m_bDocumentMenu >>
        p.m_bEnableTabSwap >> p.m_nTabBorderSize;
    ar >> state.mdiTabs >> state.tabGroups >> state.tabsEnabled;
    state.orientation = ReadBounded(ar, 0, 2);
    state.minExtent = ReadBounded(ar, 0, kMaxGroupMargin);
    state.zone = ReadBounded(ar, 0, kMaxGroupMargin);
    // Accepts only styles within the checked range and only top or bottom tab locations, and never
    // both modes at once.
    if (p.m_style < CKvoPTabWnd::STYLE_3D || p.m_style > CKvoPTabWnd::STYLE_3D_ROUNDED_SCROLL ||
        (p.m_tabLocation != CKvoPBaseTabWnd::LOCATION_TOP && p.m_tabLocation != CKvoPBaseTabWnd::LOCATION_BOTTOM) ||
        (state.mdiTabs && state.tabGroups))
        AfxThrowArchiveException(CArchiveException::badSchema);
    if (state.mdiTabs || state.tabGroups) {
        const int records = state.mdiTabs ? 1 : ReadBounded(ar, 0, kMaxSavedGroups);
        state.tabs.resize((size_t)records);
        for (SavedTabs& t : state.tabs) ReadTabs(ar, t);
    } else {
        const int count = ReadBounded(ar, 0, kMaxSavedWindows);
        state.windows.resize((size_t)count);
        for (SavedWindow& w : state.windows) {
            ar >> w.name;
            ReadObjectFlag(ar, w);
            DWORD flags = 0, length = 0, show = 0;
            WINDOWPLACEMENT& wp = w.placement;
            ar >> flags >> length >> wp.ptMaxPosition.x >> wp.ptMaxPosition.y >> wp.ptMinPosition.x >>
                wp.ptMinPosition.y >> wp.rcNormalPosition.left >> wp.rcNormalPosition.top >>
                wp.rcNormalPosition.right >> wp.rcNormalPosition.bottom >> show >> w.active;
            wp.flags = flags;
            wp.showCmd = show;
        }
    }
    // Without a frame the record is only read, never applied.
    if (!frame) return;

    // The record holds: the open windows make way for the saved ones.
    CloseAllWindows();
    // Names already reopened: the first window for a document opens the document, and later ones
    // open another window onto it.
    std::vector<CString> restoredNames;
    auto reopen = [&](SavedWindow& w) -> CMDIChildWnd* {
        CObject* object = w.object;
        w.object = nullptr;
        CMDIChildWnd* child;
        if (std::find(restoredNames.begin(), restoredNames.end(), w.name) != restoredNames.end()) {
            child = frame->CreateNewWindow(w.name, object);
        } else {
            child = frame->CreateDocumentWindow(w.name, object);
            restoredNames.push_back(w.name);
        }
        // The object is freed after the call in both cases.
        delete object;
        return child;
    };
    // Applies a record's per-window settings and also copies them into m_mdiTabParams, so a later
    // save writes them again.
    auto applyTabs = [&](CKvoPTabWnd& tabs, const SavedTabs& t) {
        tabs.EnableAutoColor(t.autoColor);
        if (!t.colors.empty()) tabs.SetAutoColors(t.colors);
        tabs.EnableTabsMenu(t.tabsMenu);
        tabs.m_bReorderByDragging = t.swap;
        m_mdiTabParams.m_bAutoColor = t.autoColor;
        m_mdiTabParams.m_bDocumentMenu = t.tabsMenu;
        m_mdiTabParams.m_bEnableTabSwap = t.swap;
    };
    if (state.mdiTabs) {
        // EnableMDITabs sets up the strip from the parameters. Each reopened child is then put on
        // a tab at once, so that its saved label and colour can be applied.
        EnableMDITabs(TRUE, state.params);
        SavedTabs& t = state.tabs.front();
        for (SavedWindow& w : t.windows) {
            CMDIChildWnd* child = reopen(w);
            if (!child) continue;
            UpdateTabs(FALSE);
            const int tab = m_wndTab.GetTabFromHwnd(child->m_hWnd);
            if (tab < 0) continue;
            m_wndTab.SetTabLabel(tab, w.label);
            m_wndTab.SetTabBkColor(tab, w.back);
        }
        applyTabs(m_wndTab, t);
        if (m_wndTab.GetTabsNum() > 0) {
            // The saved active tab is clamped into range; for example, 5 with 3 tabs becomes 2,
            // and a negative value becomes 0.
            const int active = std::min(std::max(t.activeTab, 0), m_wndTab.GetTabsNum() - 1);
            if (CWnd* child = m_wndTab.GetTabWnd(active))
                ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)child->m_hWnd, 0);
        }
    } else if (state.tabGroups) {
        // Enters group mode by hand, as EnableMDITabbedGroups does, but with updates disabled, so
        // that each child goes to the group the record names instead of joining by the usual
        // rules.
        if (AreMDITabs()) {
            m_bTabIsEnabled = FALSE;
            m_wndTab.RemoveAllTabs();
        }
        if (m_wndTab.m_hWnd) m_wndTab.ShowWindow(SW_HIDE);
        m_mdiTabParams = state.params;
        m_bIsMDITabbedGroup = TRUE;
        m_bTabIsEnabled = TRUE;
        m_nGroupAlignment = state.orientation;
        m_nResizeMargin = state.minExtent;
        m_nNewGroupMargin = state.zone;
        m_bDisableUpdateTabs = TRUE;  // the children join the groups the record names
        // Resets the flag on every way out of this block, including an exception thrown while
        // reopening a window.
        struct EndLoading {
            BOOL& flag;
            ~EndLoading() { flag = FALSE; }
        } endLoading{m_bDisableUpdateTabs};
        CKvoPMDITabWnd* activeGroup = nullptr;
        for (SavedTabs& t : state.tabs) {
            CKvoPMDITabWnd* group = CreateTabGroup(nullptr);
            if (!group) continue;
            for (SavedWindow& w : t.windows) {
                auto* child = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, reopen(w));
                if (!child || !child->m_hWnd) continue;
                StripCaption(child);
                // An empty saved label falls back to the child's current text.
                group->AddTab(child, w.label.IsEmpty() ? ChildText(child) : w.label,
                              (UINT)ChildIcon(m_mapTabIcons[group], *group, child), FALSE);
                group->SetTabBkColor(group->GetTabsNum() - 1, w.back);
                child->SetRelatedTabGroup(group);
            }
            if (group->GetTabsNum() == 0) {
                // A group that got no window back is not kept.
                if (HIMAGELIST list = m_mapTabIcons[group].list) ImageList_Destroy(list);
                m_mapTabIcons.erase(group);
                group->DestroyWindow();
                delete group;
                continue;
            }
            // Edges are applied as saved; the edge of the new last group is cleared after the
            // loop.
            group->SetResizeMode(t.edge);
            applyTabs(*group, t);
            CRect rect = t.rect;
            // Saved rectangles are in screen coordinates and are converted into the client's,
            // which is the groups' parent.
            ScreenToClient(&rect);
            group->SetWindowPos(nullptr, rect.left, rect.top, std::max(0, (int)rect.Width()),
                                std::max(0, (int)rect.Height()), SWP_NOZORDER | SWP_NOACTIVATE);
            group->SetActiveTab(std::min(std::max(t.activeTab, 0), group->GetTabsNum() - 1));
            if (t.activeGroup) activeGroup = group;
            group->ShowWindow(SW_SHOWNOACTIVATE);
            m_lstTabbedGroups.push_back(group);
        }
        if (!m_lstTabbedGroups.empty()) m_lstTabbedGroups.back()->SetResizeMode(0);
        if (m_lstTabbedGroups.size() <= 1) m_nGroupAlignment = 0;
        m_bDisableUpdateTabs = FALSE;
        if (!ShowsClientEdge()) ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
        // When no group was flagged as active, the first one becomes active.
        if (!activeGroup && !m_lstTabbedGroups.empty()) activeGroup = m_lstTabbedGroups.front();
        SetActiveGroup(activeGroup);
        // The layout tiles the groups, and LayoutGroups spreads any difference from the saved
        // sizes.
        frame->RecalcLayout(TRUE);
        if (CWnd* child = activeGroup ? activeGroup->GetActiveWnd() : nullptr)
            ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)child->m_hWnd, 0);
        return;
    } else {
        // Each window gets its saved placement, and the one saved as active is activated at the
        // end.
        BOOL maximized = FALSE;
        HWND active = nullptr;
        for (SavedWindow& w : state.windows) {
            CMDIChildWnd* child = reopen(w);
            if (!child || !child->m_hWnd) continue;
            // Once one window came back maximized, the later ones are maximized too.
            if (maximized) w.placement.showCmd = SW_SHOWMAXIMIZED;
            // length is set here rather than taken from the record.
            w.placement.length = sizeof(WINDOWPLACEMENT);
            ::SetWindowPlacement(child->m_hWnd, &w.placement);
            if (w.placement.showCmd == SW_SHOWMAXIMIZED) {
                child->ShowWindow(SW_SHOWMAXIMIZED);
                maximized = TRUE;
            }
            if (w.active) active = child->m_hWnd;
        }
        if (active) ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)active, 0);
    }
    // The MDI-tabs path and the windows path both end with this layout pass.
    frame->RecalcLayout(TRUE);
}
