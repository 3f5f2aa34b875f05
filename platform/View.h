// CView: a child window that shows a document inside a frame; CScrollView: a view larger
// than its window, scrolled with the window's scroll bars.
//
// A view is created by its frame (or a splitter) from a CCreateContext, which names the
// document; it deletes itself when its window is destroyed. Commands reach the active view
// first (CFrameWnd::OnCmdMsg), and what the view does not handle goes to its document.
// Clicking a view makes it its frame's active view.
#pragma once
#include <windows.h>
#include "platform/Frame.h"

class CDC;
class CDocument;
class CPrintInfo;

class CView : public CWnd {
    DECLARE_DYNAMIC(CView)
public:
    CView() = default;

    CDocument* GetDocument() const { return m_pDocument; }
    // The frame the view lives in (through splitters too).
    CFrameWnd* GetParentFrame() const { return AfxGetParentFrame(this); }

    // Paints the document; the base paints nothing.
    virtual void OnDraw(CDC* pDC) {}
    // Sets up the DC before OnDraw (scroll views move the origin).
    virtual void OnPrepareDC(CDC* pDC) {}
    // Called once the frame is complete (WM_INITIALUPDATE); the base calls OnUpdate.
    virtual void OnInitialUpdate();
    // The document changed; the base repaints the whole view.
    virtual void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint);
    // The view became (bActivate) or stopped being its frame's active view; an activated
    // view takes the focus when its frame is the active window.
    virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

    // Printing and print preview: OnPreparePrinting sets the page range (FALSE cancels the
    // job), OnBeginPrinting and OnEndPrinting bracket it, OnPrint draws pInfo->m_nCurPage into
    // pInfo->m_rectDraw; the base draws the view as it shows on screen.
    virtual BOOL OnPreparePrinting(CPrintInfo*) { return TRUE; }
    virtual void OnBeginPrinting(CDC*, CPrintInfo*) {}
    virtual void OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }
    virtual void OnEndPrinting(CDC*, CPrintInfo*) {}

    // The view's own handlers first, then the document's.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
    friend class CDocument;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override { delete this; }

    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    LRESULT OnInitialUpdateMessage(WPARAM wParam, LPARAM lParam);

    CDocument* m_pDocument = nullptr;

    DECLARE_MESSAGE_MAP()
};

// A view in MM_TEXT units whose total size may exceed the window; the scroll bars appear when
// it does. The DC passed to OnDraw is offset by the scroll position.
class CScrollView : public CView {
    DECLARE_DYNAMIC(CScrollView)
public:
    static const CSize sizeDefault;  // page: a tenth of the total; line: a tenth of the page

    // Only MM_TEXT is supported; other modes are refused (FALSE) and nothing changes.
    BOOL SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                        const SIZE& sizeLine = sizeDefault);
    CSize GetTotalSize() const { return m_totalLog; }
    CPoint GetScrollPosition() const;
    // Scrolls so that pt is at the top left, clamped to the scrollable range.
    void ScrollToPosition(POINT pt);

    void OnPrepareDC(CDC* pDC) override;

protected:
    // Scrolls by the given amount; FALSE when nothing moved.
    virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);
    void UpdateBars();

    void OnSize(UINT nType, int cx, int cy);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    int m_nMapMode = 0;
    CSize m_totalLog;
    CSize m_pageDev;
    CSize m_lineDev;

private:
    void OnScroll(int bar, UINT nSBCode);
    BOOL m_bInUpdateBars = FALSE;

    DECLARE_MESSAGE_MAP()
};
