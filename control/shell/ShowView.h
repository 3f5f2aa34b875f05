// CShowView: the page view of presentations and of the whiteboard, with its page canvas
// CShowCanvas. The view places the page at actual size, fitted to the window, or (board
// mode) by the board layout of CQivView; the canvas paints the current page
// double-buffered. The mouse wheel turns pages.
#pragma once
#include "control/res/CommandIds.h"
#include "control/shell/QivCanvas.h"
#include "control/shell/QivView.h"

class CShowView;

// View commands: actual size and best fit.
constexpr UINT kCmdActualSize = ID_VIEW_ACTUAL_SIZE;
constexpr UINT kCmdBestFit = ID_VIEW_BEST_FIT;

class CShowCanvas : public CQivCanvas {
    DECLARE_DYNAMIC(CShowCanvas)
public:
    explicit CShowCanvas(CShowView* view);

    // Board mode: the stored canvas size at (0, 0); elsewhere the client rectangle.
    void GetPageRect(CRect& rect) override;
    // Board mode adds the view's scroll origin.
    void ClientToPage(CPoint& out, int x, int y) override;
    void ScrollIntoView(int x, int y) override { Redraw(); }
    void UpdateCaret() override { Redraw(); }
    // Invalidates the whole canvas without erasing and has it painted.
    void Redraw() override;
    void RefreshSidePane() override;
    // Outside board mode the page gets a drop shadow 5 pixels deep; then the background,
    // the objects (and strokes when asked) and the selection marks or the element being
    // created.
    void DrawPage(CDC* pWindowDC, CDC* pTargetDC, int left, int top, int right, int bottom, BOOL withStrokes) override;

    // Depth of the page's drop shadow outside board mode, pixels.
    static constexpr int kShadowDepth = 5;

protected:
    void OnPaint();
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    DECLARE_MESSAGE_MAP()
};

class CShowView : public CQivView {
    DECLARE_DYNCREATE(CShowView)
public:
    CShowView() = default;
    ~CShowView() override;

    CQivCanvas* GetCanvas() override { return m_pCanvas; }
    // Board mode: the page's scroll position; elsewhere (0, 0).
    void GetScrollOrigin(CPoint& origin) override;
    // Board mode: the document's page size in pixels at the page's zoom; elsewhere (1, 1).
    void GetContentSize(CSize& size) override;

    void OnInitialUpdate() override;
    // Board mode: the board layout; else actual size at exactly 100 %, best fit otherwise.
    void RefitOnSize();
    void OnActualSize();
    void OnBestFit();
    // The page size in pixels at zoom 1.0.
    CSize PagePixelSize();
    // Turns the page for a wheel delta (positive: back); nothing while a creation is
    // pending or an object is tracked. True when the wheel was taken as a page turn or
    // swallowed.
    bool FlipPage(short zDelta);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnUpdateActualSize(CCmdUI* pCmdUI);
    void OnUpdateBestFit(CCmdUI* pCmdUI);

    CShowCanvas* m_pCanvas = nullptr;

    DECLARE_MESSAGE_MAP()
};
