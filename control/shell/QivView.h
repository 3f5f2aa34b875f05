// CQivView: the base of the two page views (CShowView for presentations and the whiteboard,
// the word view for word documents). In board mode it places the page canvas centred in its
// client area, keeps the page's scroll position inside the page, pans the page by hand and
// zooms in step by step at the cursor. Outside board mode the subclasses use the scroll
// view's own scroll bars.
//
// The zoom and the board-mode scroll position belong to the current page's CEditState, so
// every page keeps its own. The view finds its document through its main frame (CQivMain);
// a view created without one uses the document of its creation context.
#pragma once
#include <windows.h>
#include "platform/View.h"

class CEditState;
class CQivCanvas;
class CQivDoc;
class CQivMain;
class CQivPage;
class CTavlix50Ctrl;

class CQivView : public CScrollView {
    DECLARE_DYNCREATE(CQivView)
public:
    CQivView() = default;

    // --- what the subclasses provide ------------------------------------------------------
    virtual CQivCanvas* GetCanvas() { return nullptr; }
    virtual CWnd* GetRuler() { return nullptr; }
    // Page-pixel offset of the canvas's client origin.
    virtual void GetScrollOrigin(CPoint& origin) { origin = CPoint(0, 0); }
    // The page size in pixels at the current zoom.
    virtual void GetContentSize(CSize& size) { size = CSize(1, 1); }

    // --- board-mode geometry ----------------------------------------------------------------
    // Centres and sizes the canvas in the client area, sets the content-larger-than-client
    // flag and clamps the page's scroll position so that nothing outside the page shows.
    void LayoutCanvas();
    // Hand panning while the left button is held: the page follows the pointer, stopping at
    // its edges. Ends on the button's release, on a lost capture or on quit.
    void DragScroll();
    // One zoom step in; the page point under the cursor moves to the canvas's centre.
    void ZoomAtCursor();
    // The zoom after one step of the page-zoom tool: the steps 0.25 .. 4.0 go up one step
    // (4.0 stays), any other zoom is only cut to thousandths.
    static double NextZoomStep(double zoom);

    // --- accessors --------------------------------------------------------------------------
    CQivMain* GetMainFrame() const;
    CQivDoc* GetDocument() const;
    // Whether its document is on the full-screen board; the process's mode while it has none.
    bool IsBoardMode() const;
    CQivPage* GetCurrentPage() const;
    CEditState* GetEditState() const;
    // The control whose pen state the canvas follows; null when the frame has none.
    CTavlix50Ctrl* GetControl() const;
    // The page at the current zoom does not fit the client area (page move is possible).
    BOOL CanScroll() const { return m_bContentLarger; }

    void OnInitialUpdate() override;

protected:
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    BOOL OnEraseBkgnd(CDC* pDC);

    BOOL m_bContentLarger = FALSE;

    DECLARE_MESSAGE_MAP()
};
