#include "uiframework/MainClientAreaWnd.h"
#include <vector>
#include "uiframework/GlobalData.h"
#include "uiframework/MDIChildWnd.h"
#include "uiframework/MDIFrameWnd.h"
#include "uiframework/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPMDITabWnd, CKvoPTabWnd)
IMPLEMENT_DYNAMIC(CKvoPMainClientAreaWnd, CWnd)

BEGIN_MESSAGE_MAP(CKvoPMainClientAreaWnd, CWnd)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_MDISETMENU, OnSetMenu)
ON_MESSAGE(WM_MDIREFRESHMENU, OnRefreshMenu)
ON_MESSAGE(WM_MDIDESTROY, OnMDIDestroy)
ON_MESSAGE(WM_MDINEXT, OnMDINext)
ON_MESSAGE(WM_STYLECHANGING, OnStyleChanging)
ON_MESSAGE(KVO_WM_UPDATE_MDI_TABS, OnUpdateTabs)
END_MESSAGE_MAP()

KvoMDITabParams::KvoMDITabParams() {
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    m_nTabBorderSize = look ? look->GetMDITabsParameter() : -1;
}

void CKvoPMDITabWnd::ApplyParams(const KvoMDITabParams& params) {
    SetLocation((Location)params.m_tabLocation);
    EnableCustomToolTips(params.m_bTabCustomTooltips);
    EnableAutoColor(params.m_bAutoColor);
    EnableTabsMenu(params.m_bDocumentMenu);
    m_bReorderByDragging = params.m_bEnableTabSwap;
    SetTabBorderSize(params.m_nTabBorderSize < 0 ? 2 : params.m_nTabBorderSize, TRUE);
    m_bFlatFrame = params.m_bFlatFrame;
    // The tabs name MDI children: the MDI client shows and places them, not the tab window.
    HideNoTabs(TRUE);
    m_bResizeTabWindows = FALSE;
    m_bHideInactiveWindow = FALSE;
    m_bAutoDestroyWindow = FALSE;
    m_bLabelNoPrefix = TRUE;
    SetActiveTabBoldFont(params.m_style != STYLE_FLAT);
    m_bActivateLastVisibleTab = TRUE;
    m_bActivateTabOnRightClick = TRUE;
}

CKvoPMainClientAreaWnd::CKvoPMainClientAreaWnd() = default;

CKvoPMainClientAreaWnd::~CKvoPMainClientAreaWnd() {
    if (m_TabIcons) ImageList_Destroy(m_TabIcons);
}

CKvoPMDIFrameWnd* CKvoPMainClientAreaWnd::GetMDIFrame() const {
    return DYNAMIC_DOWNCAST(CKvoPMDIFrameWnd, CWnd::FromHandlePermanent(m_hWnd ? ::GetParent(m_hWnd) : nullptr));
}

void CKvoPMainClientAreaWnd::PreSubclassWindow() {
    CWnd::PreSubclassWindow();
    CreateTabWindow();
}

BOOL CKvoPMainClientAreaWnd::CreateTabWindow() {
    CWnd* frame = CWnd::FromHandlePermanent(::GetParent(m_hWnd));
    if (!frame) return FALSE;
    if (!m_wndTab.Create((CKvoPTabWnd::Style)m_mdiTabParams.m_style, CRect(0, 0, 0, 0), frame, (UINT)-1,
                         (CKvoPBaseTabWnd::Location)m_mdiTabParams.m_tabLocation, m_mdiTabParams.m_bTabCloseButton))
        return FALSE;
    m_wndTab.ApplyParams(m_mdiTabParams);
    if (!m_bTabIsEnabled) m_wndTab.ShowWindow(SW_HIDE);
    if (!m_TabIcons) {
        const int cx = kvoGlobalData.m_sizeSmallIcon_cx > 0 ? kvoGlobalData.m_sizeSmallIcon_cx : 16;
        const int cy = kvoGlobalData.m_sizeSmallIcon_cy > 0 ? kvoGlobalData.m_sizeSmallIcon_cy : 16;
        m_TabIcons = ImageList_Create(cx, cy, ILC_COLOR32 | ILC_MASK, 0, 1);
    }
    return TRUE;
}

// --- Modes ----------------------------------------------------------------------------------

BOOL CKvoPMainClientAreaWnd::ShowsClientEdge() const {
    if (m_bIsMDITabbedGroup || !m_hWnd) return FALSE;
    HWND active = (HWND)::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0);
    return active && (::GetWindowLongPtrW(active, GWL_STYLE) & WS_SYSMENU) != 0;
}

void CKvoPMainClientAreaWnd::EnableMDITabs(BOOL bEnable, const KvoMDITabParams& params) {
    if (!m_hWnd || !m_wndTab.m_hWnd) return;
    m_bTabIsEnabled = bEnable;
    m_mdiTabParams = params;
    m_wndTab.ModifyTabStyle((CKvoPTabWnd::Style)params.m_style);
    m_wndTab.ApplyParams(params);
    if (bEnable) {
        UpdateTabs(FALSE);
        if (!ShowsClientEdge()) ModifyStyleEx(WS_EX_CLIENTEDGE, 0, SWP_FRAMECHANGED);
    } else {
        m_wndTab.RemoveAllTabs();
        if (!ShowsClientEdge()) ModifyStyleEx(0, WS_EX_CLIENTEDGE, SWP_FRAMECHANGED);
    }
    m_wndTab.ShowWindow(SW_SHOWNOACTIVATE);  // the layout hides it again while tabs are off
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (CKvoPMDIFrameWnd* frame = GetMDIFrame()) frame->RecalcLayout(TRUE);
    const UINT flags = RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME | RDW_UPDATENOW;
    ::RedrawWindow(m_wndTab.m_hWnd, nullptr, nullptr, flags);
    ::RedrawWindow(m_hWnd, nullptr, nullptr, flags);
}

// --- Tabs -----------------------------------------------------------------------------------

int CKvoPMainClientAreaWnd::IconIndex(HICON hIcon) {
    if (!hIcon || !m_TabIcons) return -1;
    auto it = m_mapTabIcons.find(hIcon);
    if (it != m_mapTabIcons.end()) return it->second;
    const int index = ImageList_ReplaceIcon(m_TabIcons, -1, hIcon);
    if (index < 0) return -1;
    m_mapTabIcons[hIcon] = index;
    if (ImageList_GetImageCount(m_TabIcons) == 1) m_wndTab.SetImageList(m_TabIcons);
    return index;
}

void CKvoPMainClientAreaWnd::UpdateTabs(BOOL bSetActiveTabVisible) {
    if (!m_hWnd || !m_wndTab.m_hWnd || !m_bTabIsEnabled) return;
    const int tabsBefore = m_wndTab.GetTabsNum();
    BOOL changed = FALSE;
    if (!m_mdiTabParams.m_bTabIcons && !m_mapTabIcons.empty()) {
        m_wndTab.ClearImageList();
        m_mapTabIcons.clear();
        if (m_TabIcons) ImageList_RemoveAll(m_TabIcons);
    }
    HWND active = (HWND)::SendMessageW(m_hWnd, WM_MDIGETACTIVE, 0, 0);
    for (HWND hChild = ::GetTopWindow(m_hWnd); hChild; hChild = ::GetWindow(hChild, GW_HWNDNEXT)) {
        CWnd* child = CWnd::FromHandlePermanent(hChild);
        if (!child || child->IsKindOf(RUNTIME_CLASS(CKvoPTabWnd))) continue;
        auto* kvoChild = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, child);
        const BOOL showsOnTabs = kvoChild ? kvoChild->CanShowOnMDITabs() : TRUE;
        int image = -1;
        if (m_mdiTabParams.m_bTabIcons) {
            HICON icon = kvoChild ? kvoChild->GetFrameIcon() : (HICON)::SendMessageW(hChild, WM_GETICON, ICON_SMALL, 0);
            if (!icon) icon = (HICON)::GetClassLongPtrW(hChild, GCLP_HICONSM);
            image = IconIndex(icon);
        }
        CString text;
        if (kvoChild)
            text = kvoChild->GetFrameText();
        else
            child->GetWindowText(text);
        const int tab = m_wndTab.GetTabFromHwnd(hChild);
        if (tab >= 0) {
            if (::IsWindowVisible(hChild)) {
                CString label;
                m_wndTab.GetTabLabel(tab, label);
                if (label != text) {
                    m_wndTab.SetTabLabel(tab, text);
                    changed = TRUE;
                }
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
    if (active) {
        const int tab = m_wndTab.GetTabFromHwnd(active);
        if (tab >= 0 && tab != m_wndTab.GetActiveTab()) m_wndTab.SetActiveTab(tab);
    }
    if (bSetActiveTabVisible && m_wndTab.GetActiveTab() >= 0) m_wndTab.EnsureVisible(m_wndTab.GetActiveTab());
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    if (frame && (changed || (tabsBefore == 0) != (m_wndTab.GetTabsNum() == 0))) {
        frame->RecalcLayout(TRUE);
        Invalidate();
    }
}

void CKvoPMainClientAreaWnd::SetActiveTab(CWnd* pWnd) {
    if (!pWnd || !m_bTabIsEnabled || !m_wndTab.m_hWnd) return;
    const int tab = m_wndTab.GetTabFromHwnd(pWnd->m_hWnd);
    if (tab >= 0 && tab != m_wndTab.GetActiveTab()) m_wndTab.SetActiveTab(tab);
}

void CKvoPMainClientAreaWnd::CloseAllWindows() {
    std::vector<HWND> children;
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT))
        if (DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, CWnd::FromHandlePermanent(child))) children.push_back(child);
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (::IsWindow(*it)) ::SendMessageW(*it, WM_CLOSE, 0, 0);
}

// --- Layout ---------------------------------------------------------------------------------

void CKvoPMainClientAreaWnd::CalcWindowRect(LPRECT lpClientRect, UINT) {
    if (!m_hWnd) return;
    CRect rect(*lpClientRect);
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
    if (m_bTabIsEnabled) PlaceChildren();
}

void CKvoPMainClientAreaWnd::PlaceChildren() {
    CRect client;
    GetClientRect(&client);
    const int active = m_wndTab.GetActiveTab();
    for (int i = 0; i < m_wndTab.GetTabsNum(); i++) {
        CWnd* child = m_wndTab.GetTabWnd(i);
        if (!child || !child->m_hWnd) continue;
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
        target.OffsetRect(window.left - clientOrigin.x, window.top - clientOrigin.y);
        const UINT flags = i == active ? SWP_NOACTIVATE : SWP_NOACTIVATE | SWP_NOREDRAW | SWP_NOZORDER;
        ::SetWindowPos(child->m_hWnd, i == active ? HWND_TOP : nullptr, target.left, target.top, target.Width(),
                       target.Height(), flags);
    }
}

// --- Messages -------------------------------------------------------------------------------

BOOL CKvoPMainClientAreaWnd::OnEraseBkgnd(CDC* pDC) {
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    if (frame && frame->OnEraseMDIClientBackground(pDC)) return TRUE;
    return (BOOL)Default();
}

LRESULT CKvoPMainClientAreaWnd::OnSetMenu(WPARAM wParam, LPARAM lParam) {
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    if (frame && ::IsWindow(frame->m_hWnd) && frame->OnSetMenu((HMENU)wParam))
        return DefWindowProc(WM_MDISETMENU, 0, lParam);  // the frame keeps no Windows menu
    if (!frame || !::IsWindow(frame->m_hWnd)) return DefWindowProc(WM_MDISETMENU, 0, lParam);
    return Default();
}

LRESULT CKvoPMainClientAreaWnd::OnRefreshMenu(WPARAM, LPARAM) {
    LRESULT result = Default();
    if (CKvoPMDIFrameWnd* frame = GetMDIFrame()) frame->OnUpdateFrameMenu(nullptr);
    return result;
}

LRESULT CKvoPMainClientAreaWnd::OnMDIDestroy(WPARAM wParam, LPARAM) {
    HWND hChild = (HWND)wParam;
    BOOL layoutChanged = FALSE;
    if (m_bTabIsEnabled && m_wndTab.m_hWnd) {
        const int tab = m_wndTab.GetTabFromHwnd(hChild);
        if (tab >= 0) {
            auto* kvoChild = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, CWnd::FromHandlePermanent(hChild));
            if (kvoChild) kvoChild->m_bToBeDestroyed = TRUE;
            const int before = m_wndTab.GetTabsNum();
            m_wndTab.RemoveTab(tab);
            layoutChanged = before != m_wndTab.GetTabsNum();
        }
    }
    LRESULT result = Default();
    CKvoPMDIFrameWnd* frame = GetMDIFrame();
    if (frame && layoutChanged && !frame->IsClosing()) frame->RecalcLayout(TRUE);
    return result;
}

LRESULT CKvoPMainClientAreaWnd::OnMDINext(WPARAM wParam, LPARAM lParam) {
    if (!m_bTabIsEnabled || m_wndTab.GetTabsNum() == 0) return Default();
    const int count = m_wndTab.GetTabsNum();
    int current = m_wndTab.GetActiveTab();
    if (wParam) {
        const int tab = m_wndTab.GetTabFromHwnd((HWND)wParam);
        if (tab >= 0) current = tab;
    }
    const int next = ((current < 0 ? 0 : current) + (lParam ? count - 1 : 1)) % count;
    if (CWnd* child = m_wndTab.GetTabWnd(next)) ::SendMessageW(m_hWnd, WM_MDIACTIVATE, (WPARAM)child->m_hWnd, 0);
    return 0;
}

LRESULT CKvoPMainClientAreaWnd::OnStyleChanging(WPARAM wParam, LPARAM lParam) {
    if (wParam == (WPARAM)GWL_EXSTYLE && m_bTabIsEnabled && !ShowsClientEdge()) {
        auto* style = reinterpret_cast<STYLESTRUCT*>(lParam);
        style->styleNew &= ~WS_EX_CLIENTEDGE;
    }
    return Default();
}

LRESULT CKvoPMainClientAreaWnd::OnUpdateTabs(WPARAM, LPARAM) {
    UpdateTabs(FALSE);
    return 0;
}
