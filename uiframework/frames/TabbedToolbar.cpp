/*
 * Implements a toolbar whose client area is a single tab window holding whole toolbars. OnCreate
 * makes a 3D tab window with its tabs at the top and adds the bar to s_AllToolbars. AddTab
 * reparents a toolbar into the tab window, and RecalcLayout then sizes the tab window to its
 * largest member plus the strip and frame. It also stretches the bar by any change in width and
 * lays out the containing mini frame or frame again. CalcFixedLayout reports that size, adjusted
 * by the bar's inside borders.
 */
#include "uiframework/frames/TabbedToolbar.h"
#include <algorithm>
#include "uiframework/frames/DockingDefs.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CKvoPTabbedToolbar, CKvoPToolBar)

BEGIN_MESSAGE_MAP(CKvoPTabbedToolbar, CKvoPToolBar)
ON_WM_CREATE()
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

namespace {

constexpr UINT kToolbarTabWndId = 101;

}  // namespace

CKvoPTabbedToolbar::CKvoPTabbedToolbar() {
    // All four borders are zero, leaving the whole client area to the tab window.
    m_cxLeftBorder = m_cxRightBorder = m_cyTopBorder = m_cyBottomBorder = 0;
}

CKvoPTabbedToolbar::~CKvoPTabbedToolbar() {
    delete m_pTabWnd;
}

BOOL CKvoPTabbedToolbar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwKvoStyle) {
    const CString className = KvoRegisterWindowClass(L"KvoPTabbedToolBar");
    // The alignment is recorded before the left and right bits are stripped from dwStyle below.
    SetCurrentAlignment(dwStyle & CBRS_ALIGN_ANY);
    if (dwKvoStyle & KvoBarCanFloat) dwStyle |= CBRS_GRIPPER;
    dwStyle &= ~(CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT | CBRS_BORDER_LEFT | CBRS_BORDER_RIGHT);
    return CKvoPControlBar::Create(className, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID, dwKvoStyle);
}

int CKvoPTabbedToolbar::OnCreate(LPCREATESTRUCT) {
    // Only the window's own creation: the member toolbars keep their tips and drop targets.
    if (Default() == -1) return -1;
    CRect client;
    GetClientRect(&client);
    m_pTabWnd = new CKvoPTabWnd;
    if (!m_pTabWnd->Create(CKvoPTabWnd::STYLE_3D, CRect(0, 0, client.Width(), client.Height()), this, kToolbarTabWndId,
                           CKvoPBaseTabWnd::LOCATION_TOP)) {
        // The pointer is nulled so that neither OnNcDestroy nor the destructor deletes it a second
        // time.
        delete m_pTabWnd;
        m_pTabWnd = nullptr;
        return -1;
    }
    m_pTabWnd->EnableAutoColor(FALSE);
    m_pTabWnd->EnableTabsMenu(FALSE);
    // Unlike the tabbed docking pane, this strip stays visible even with one tab.
    m_pTabWnd->HideSingleTab(FALSE);
    s_AllToolbars.push_back(this);
    return 0;
}

void CKvoPTabbedToolbar::OnNcDestroy() {
    CKvoPToolBar::OnNcDestroy();
    // Nulling after the delete makes the destructor's delete a no-op.
    delete m_pTabWnd;
    m_pTabWnd = nullptr;
}

LRESULT CKvoPTabbedToolbar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == KvoGetTabMessages().changeActiveTab) return 0;
    return CKvoPToolBar::WindowProc(message, wParam, lParam);
}

BOOL CKvoPTabbedToolbar::AddTab(CKvoPToolBar* pNewBar, BOOL bShow, BOOL bActivate, BOOL bDetachable) {
    if (!m_pTabWnd || !pNewBar || !pNewBar->m_hWnd) return FALSE;
    // The toolbar's parent becomes the tab window, while its owner is the frame that holds this
    // bar.
    pNewBar->SetParent(m_pTabWnd);
    pNewBar->SetOwner(KvoGetParentFrame(this));
    CString label;
    pNewBar->GetWindowText(label);
    pNewBar->SetBarStyle(pNewBar->GetBarStyle() & ~CBRS_GRIPPER);
    m_pTabWnd->AddTab(pNewBar, label, (UINT)-1, bDetachable);
    // The new tab is appended, so its index is the last one.
    const int last = m_pTabWnd->GetTabsNum() - 1;
    if (bActivate) m_pTabWnd->SetActiveTab(last);
    m_pTabWnd->ShowTab(last, bShow, TRUE, FALSE);
    RecalcLayout();
    return TRUE;
}

void CKvoPTabbedToolbar::RecalcLayout() {
    if (m_pTabWnd && m_pTabWnd->m_hWnd) {
        CSize content(0, 0);
        // Every tab counts, shown or not. For example, members of 200x26 and 150x30 give a content
        // size of 200x30.
        for (int i = 0; i < m_pTabWnd->GetTabsNum(); ++i) {
            CWnd* member = m_pTabWnd->GetTabWnd(i);
            if (!member || !member->m_hWnd) continue;
            CSize size;
            // Control bars report their horizontal fixed size; any other window reports its
            // current window size.
            if (auto* bar = DYNAMIC_DOWNCAST(CKvoPBaseControlBar, member)) {
                size = bar->CalcFixedLayout(FALSE, TRUE);
            } else {
                CRect rect;
                member->GetWindowRect(&rect);
                size = rect.Size();
            }
            content.cx = std::max(content.cx, size.cx);
            content.cy = std::max(content.cy, size.cy);
        }
        const int frame = m_pTabWnd->GetTabBorderSize();
        CRect old;
        m_pTabWnd->GetWindowRect(&old);
        const int width = content.cx + 2 * frame;
        // With a tabs height of 20, content of 200x30 and a frame of 1, the width is 200+2=202 and
        // the height is 20+30+2+2=54.
        const int height = m_pTabWnd->GetTabsHeight() + content.cy + 2 * frame + 2;
        m_pTabWnd->SetWindowPos(nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        m_pTabWnd->RecalcLayout();
        // The bar is stretched only by the change in width, so an unchanged width leaves it alone.
        if (width != old.Width()) StretchBar(width - old.Width());
        UpdateVirtualRect();
        // A floating bar's mini frame is laid out; otherwise the parent frame is laid out when it
        // is a CFrameWnd.
        if (CKvoPMiniFrameWnd* mini = GetParentMiniFrame())
            mini->RecalcLayout();
        else if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, KvoGetParentFrame(this)))
            frame->RecalcLayout();
    }
    // The base layout runs even when no tab window exists.
    CKvoPControlBar::RecalcLayout();
}

CSize CKvoPTabbedToolbar::CalcFixedLayout(BOOL, BOOL) {
    CSize size(0, 0);
    if (m_pTabWnd && m_pTabWnd->m_hWnd) {
        CRect rect;
        m_pTabWnd->GetWindowRect(&rect);
        size = rect.Size();
    }
    CRect inside(0, 0, 0, 0);
    // An empty rectangle passed through CalcInsideRect changes only by the bar's borders, so
    // subtracting its width and height adjusts the tab window's size by that border thickness.
    CalcInsideRect(inside, TRUE);
    size.cx -= inside.Width();
    size.cy -= inside.Height();
    return size;
}
