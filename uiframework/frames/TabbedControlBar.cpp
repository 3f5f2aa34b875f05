/*
 * Creates the tab windows of tabbed docking panes and keeps them in step with the class-wide tab
 * settings. OnCreate builds the tab window from s_pTabWndRTC, s_tabStyle and s_tabLocation and
 * records the pane's handle in a process-wide list. OnDestroy takes the handle out again, and
 * UpdateTabs walks the list to reapply the style, border and auto colours to every pane that still
 * exists. Floating and detaching are refused when too few tabs remain, and the close button first
 * offers the press to the parent frame.
 */
#include "uiframework/frames/TabbedControlBar.h"
#include <algorithm>
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/looks/GlobalData.h"

IMPLEMENT_DYNCREATE(CKvoPTabbedControlBar, CKvoPBaseTabbedBar)

BEGIN_MESSAGE_MAP(CKvoPTabbedControlBar, CKvoPBaseTabbedBar)
ON_WM_CREATE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CRuntimeClass* CKvoPTabbedControlBar::s_pTabWndRTC = RUNTIME_CLASS(CKvoPTabWnd);
CKvoPTabWnd::Style CKvoPTabbedControlBar::s_tabStyle = CKvoPTabWnd::STYLE_3D;
CKvoPBaseTabWnd::Location CKvoPTabbedControlBar::s_tabLocation = CKvoPBaseTabWnd::LOCATION_BOTTOM;
BOOL CKvoPTabbedControlBar::s_bTabsAutoColor = FALSE;
std::vector<COLORREF> CKvoPTabbedControlBar::s_arTabsAutoColors;

namespace {
// The list is a function-local static, so it is built on first use. It holds window handles rather
// than pointers, so a pane that is already gone can be detected with IsWindow.
std::vector<HWND>& TabbedBars() {
    static std::vector<HWND> list;
    return list;
}
constexpr UINT kTabWndId = 101;
}  // namespace

const std::vector<HWND>& CKvoPTabbedControlBar::AllTabbedBars() {
    return TabbedBars();
}

CKvoPTabbedControlBar::CKvoPTabbedControlBar(BOOL bAutoDestroy) : CKvoPBaseTabbedBar(bAutoDestroy) {}

int CKvoPTabbedControlBar::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPDockingControlBar::OnCreate(lpcs) == -1) return -1;
    CKvoPTabWnd* tabs = nullptr;
    // A null s_pTabWndRTC, or a class not derived from CKvoPTabWnd, leaves tabs null, and the
    // pane's creation fails with -1.
    if (s_pTabWndRTC && s_pTabWndRTC->IsDerivedFrom(RUNTIME_CLASS(CKvoPTabWnd)))
        tabs = DYNAMIC_DOWNCAST(CKvoPTabWnd, s_pTabWndRTC->CreateObject());
    if (!tabs) return -1;
    CRect rect(0, 0, lpcs->cx, lpcs->cy);
    // The tab window starts at the pane's full client size, taken from the create struct, and
    // never has a close button.
    if (!tabs->Create(s_tabStyle, rect, this, kTabWndId, s_tabLocation, FALSE)) {
        delete tabs;
        return -1;
    }
    m_pTabWnd = tabs;
    tabs->m_bActivateTabOnRightClick = TRUE;
    if (s_bTabsAutoColor) {
        tabs->EnableAutoColor(TRUE);
        tabs->SetAutoColors(s_arTabsAutoColors);
    }
    tabs->m_bAutoDestroyWindow = FALSE;
    // The strip is hidden while only one tab exists, so a pane with a single member shows no tabs.
    tabs->HideSingleTab(TRUE);
    tabs->SetTabBorderSize(-1);
    tabs->m_bEnableWrapping = TRUE;
    // The pane is registered only after its tab window exists, so a failed creation leaves no
    // entry in the list.
    TabbedBars().push_back(m_hWnd);
    return 0;
}

void CKvoPTabbedControlBar::OnDestroy() {
    auto& list = TabbedBars();
    // The erase-remove drops every copy of this handle. Once the last pane is gone, shrink_to_fit
    // releases the list's storage.
    list.erase(std::remove(list.begin(), list.end(), m_hWnd), list.end());
    if (list.empty()) list.shrink_to_fit();
    CKvoPBaseTabbedBar::OnDestroy();
}

void CKvoPTabbedControlBar::UpdateTabs() {
    for (HWND hwnd : TabbedBars()) {
        if (!::IsWindow(hwnd)) continue;
        // Handles without a permanent CWnd object, or whose object is not a tabbed pane, yield
        // null here and are skipped.
        auto* bar = DYNAMIC_DOWNCAST(CKvoPTabbedControlBar, CWnd::FromHandlePermanent(hwnd));
        CKvoPTabWnd* tabs = bar ? bar->GetTabWnd() : nullptr;
        if (!tabs) continue;
        tabs->SetTabBorderSize(-1);
        tabs->ModifyTabStyle(s_tabStyle);
        tabs->RecalcLayout();
        tabs->EnableAutoColor(s_bTabsAutoColor);
        // With auto colour off, an empty vector clears any colours set earlier.
        tabs->SetAutoColors(s_bTabsAutoColor ? s_arTabsAutoColors : std::vector<COLORREF>());
    }
}

BOOL CKvoPTabbedControlBar::FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide) {
    // A tab is floated only when at least two tabs exist, so floating never empties the pane.
    if (!m_pTabWnd || m_pTabWnd->GetTabsNum() < 2) return FALSE;
    return CKvoPBaseTabbedBar::FloatTab(pBar, nTabID, nMethod, bHide);
}

BOOL CKvoPTabbedControlBar::DetachControlBar(CWnd* pBar, BOOL bHide) {
    if (!m_pTabWnd || m_pTabWnd->GetTabsNum() < 1) return FALSE;
    return CKvoPBaseTabbedBar::DetachControlBar(pBar, bHide);
}

void CKvoPTabbedControlBar::GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const {
    rectTabAreaTop.SetRectEmpty();
    rectTabAreaBottom.SetRectEmpty();
    if (!m_pTabWnd || !m_pTabWnd->m_hWnd) return;
    CRect tabs;
    m_pTabWnd->GetTabsRect(tabs);
    m_pTabWnd->ClientToScreen(&tabs);
    // Only the rectangle on the side given by s_tabLocation receives the strip, in screen
    // coordinates; the other stays empty.
    if (IsTabLocationBottom())
        rectTabAreaBottom = tabs;
    else
        rectTabAreaTop = tabs;
}

void CKvoPTabbedControlBar::OnPressCloseButton() {
    if (!m_pTabWnd) return;
    CWnd* active = m_pTabWnd->GetActiveWnd();
    CWnd* frame = KvoGetParentFrame(this);
    // A nonzero answer from the frame means it has handled the press, and nothing more happens
    // here.
    if (frame && frame->IsFrameWnd() && frame->SendMessage(KvoGetPressCloseButtonMessage(), 0, (LPARAM)active)) return;
    // The active tab is read before the pane's own close can run.
    const int activeTab = m_pTabWnd->GetActiveTab();
    // When only one tab is visible, the whole pane closes first; the tab is hidden in both cases.
    if (m_pTabWnd->GetVisibleTabsNum() == 1) CKvoPDockingControlBar::OnPressCloseButton();
    // m_pTabWnd is tested again because the pane's close may have run in between.
    if (m_pTabWnd) m_pTabWnd->ShowTab(activeTab, FALSE, TRUE, FALSE);
}
