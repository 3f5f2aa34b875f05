#include "control/sidepane/WsPaneViews.h"

#include "control/sidepane/SidePaneIds.h"
#include "control/sidepane/WsPageList.h"
#include "platform/Dc.h"

IMPLEMENT_DYNAMIC(CWsEmptyView, CView)

BEGIN_MESSAGE_MAP(CWsEmptyView, CView)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

void CWsEmptyView::OnDraw(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kPaneLightColor);
}

IMPLEMENT_DYNCREATE(CWsNone, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsGraphTree, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsGraphList, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsGraphView, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsCollectTree, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsCollectList, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsCollectView, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsLocalTree, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsLocalList, CWsEmptyView)
IMPLEMENT_DYNCREATE(CWsLocalView, CWsEmptyView)

IMPLEMENT_DYNCREATE(CWsPageView, CView)

BEGIN_MESSAGE_MAP(CWsPageView, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

int CWsPageView::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    auto* list = new CWsPageList;
    if (!list->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, lpcs->cx, lpcs->cy), this,
                      AFX_IDW_PANE_FIRST, nullptr)) {
        return -1;  // a view that fails its creation deletes itself
    }
    m_pList = list;
    return 0;
}

void CWsPageView::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    if (m_pList && m_pList->GetSafeHwnd()) m_pList->MoveWindow(0, 0, cx, cy);
}
