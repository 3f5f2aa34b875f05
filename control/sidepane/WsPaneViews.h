// The views the side pane's tabs hold besides the page and object lists. The drawing
// gallery and the picture browsers are not there yet: their windows are empty views in the
// tab background, so the tabs, their splitters and the accessors already have their final
// shape. CWsNone is the empty second column of the board-mode tab splitters, hidden right
// after creation.
//
// CWsPageView is the board-mode Content tab: the page list filling the view (its Insert,
// Delete and Save buttons are not there yet).
#pragma once
#include "platform/View.h"

class CWsPageList;

// An empty view painted in the tab background.
class CWsEmptyView : public CView {
    DECLARE_DYNAMIC(CWsEmptyView)
public:
    void OnDraw(CDC* pDC) override;

protected:
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    DECLARE_MESSAGE_MAP()
};

#define TAVLIX_EMPTY_PANE_VIEW(name)                  \
    class name : public CWsEmptyView {                \
        DECLARE_DYNCREATE(name)                       \
    }

TAVLIX_EMPTY_PANE_VIEW(CWsNone);
TAVLIX_EMPTY_PANE_VIEW(CWsGraphTree);
TAVLIX_EMPTY_PANE_VIEW(CWsGraphList);
TAVLIX_EMPTY_PANE_VIEW(CWsGraphView);
TAVLIX_EMPTY_PANE_VIEW(CWsCollectTree);
TAVLIX_EMPTY_PANE_VIEW(CWsCollectList);
TAVLIX_EMPTY_PANE_VIEW(CWsCollectView);
TAVLIX_EMPTY_PANE_VIEW(CWsLocalTree);
TAVLIX_EMPTY_PANE_VIEW(CWsLocalList);
TAVLIX_EMPTY_PANE_VIEW(CWsLocalView);

class CWsPageView : public CView {
    DECLARE_DYNCREATE(CWsPageView)
public:
    CWsPageView() = default;
    CWsPageList* GetPageList() const { return m_pList; }
    void OnDraw(CDC*) override {}

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    CWsPageList* m_pList = nullptr;  // a child view; it deletes itself with its window

    DECLARE_MESSAGE_MAP()
};
