// CWordView: the page view of word documents, with its canvas (CWordCanvas) and text ruler
// (CTextRuler). It offers ten fixed zoom steps, places the canvas below the ruler and keeps
// the caret in sight. In board mode the board layout of CQivView applies.
//
// Outside board mode the canvas and the ruler are siblings of the view (children of the
// view's parent window) laid over it, so that the view's own scroll bars stay visible and
// scrolling the view never moves them. A word page can be far taller than a scroll bar's
// 16-bit thumb position reaches, so the vertical axis is scrolled in units of a scale:
// scroll units x scale = page pixels, the range never much above 30000 units.
#pragma once
#include "control/shell/QivView.h"

class CTextRuler;
class CWordCanvas;

class CWordView : public CQivView {
    DECLARE_DYNCREATE(CWordView)
public:
    CWordView() = default;
    ~CWordView() override;

    CQivCanvas* GetCanvas() override;
    CWnd* GetRuler() override;
    CTextRuler* GetTextRuler() const { return m_pRuler; }
    // Board mode: the page's scroll position; elsewhere the scroll position with its y in
    // page pixels (times the scale).
    void GetScrollOrigin(CPoint& origin) override;
    // Board mode: the word page's size in pixels at the zoom; elsewhere the scroll sizes'
    // total with its height in page pixels.
    void GetContentSize(CSize& size) override;

    // --- the vertical scroll scale --------------------------------------------------------
    // The scale of a page this many pixels high: 1 up to 30000 pixels, then one more for
    // each further 30000.
    static int ScrollScaleFor(int pageHeight);
    // The scroll height for a client height, ruler height, page height and scale.
    static int ScrollTotalHeight(int clientHeight, int rulerHeight, int pageHeight, int scale);
    int GetScrollScale() const;
    CPoint ToScrollUnits(int x, int y) const;
    CSize VisibleToScrollUnits(int w, int h) const;
    // Scrolls to page pixels (x, y); nothing in board mode.
    void ScrollToPos(int x, int y);

    // The word page's size in pixels at the page's zoom.
    CSize PagePixelSize() const;
    // 20 pixels while the control shows the ruler, else 0.
    int GetRulerHeight() const;

    // --- layout ---------------------------------------------------------------------------
    void UpdateScrollSizes();
    // Places the canvas (centred, below the ruler) and the ruler over the view.
    void Layout();
    // Layout keeping the scroll position in proportion to the page.
    void RecalcLayout();

    // --- zoom -------------------------------------------------------------------------------
    // A zoom-step command (35110-35119; any other id gives 100 %).
    void OnViewMode(UINT nID);
    // After an undo restored the page's zoom: lays the view out for exactly that zoom.
    void ReapplyZoom(double zoom);
    void OnToggleRuler();

    // --- keeping a point in sight ---------------------------------------------------------
    // How one axis scrolls to show a point: not at all, to the start, to the end, or to a
    // position.
    struct AxisMove {
        enum Kind { kNone, kStart, kEnd, kTo } kind = kNone;
        int position = 0;
        bool operator==(const AxisMove&) const = default;
    };
    // Vertical: point py, scroll position sy, visible height vh, page height ph, margin m
    // (all scroll units).
    static AxisMove VerticalMove(int py, int sy, int vh, int ph, int m);
    // Horizontal: the same with a fixed 32-pixel margin.
    static AxisMove HorizontalMove(int px, int sx, int vw, int pw);
    // Page pixels into sight by the scroll bars (board mode: by the page's scroll position).
    void ScrollIntoView(int x, int y);
    void ScrollToShow(int x, int y);
    // The vertical position the wheel leads to from the current one, kept in the range.
    static int WheelTarget(int current, int delta, int maximum);

    void OnInitialUpdate() override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnUpdateViewMode(CCmdUI* pCmdUI);
    void OnUpdateToggleRuler(CCmdUI* pCmdUI);
    // Scrolls one bar as its scroll-bar code asks; thumb codes go to the message's position.
    void ScrollBar(int bar, UINT code, int position);
    void Move(int bar, const AxisMove& move);
    bool RulerShown() const;

    CWordCanvas* m_pCanvas = nullptr;
    CTextRuler* m_pRuler = nullptr;

    DECLARE_MESSAGE_MAP()
};
