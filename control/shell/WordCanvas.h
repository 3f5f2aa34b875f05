// CWordCanvas: the page canvas of a word document. The word page is one long page of sheets
// stacked from top to bottom; the canvas paints the sheets in sight (white, a 5-pixel drop
// shadow, corner marks of the text area, the header and page number), then the text,
// objects and strokes, then the selection or caret, into a memory DC of its size, and
// copies that to the window. The ruler's guide line is drawn over it while a marker is
// dragged. Pointer input is that of CQivCanvas.
//
// Outside board mode the canvas is a sibling of its view, placed over it by the view's
// layout; the scroll origin comes from the view.
#pragma once
#include "control/shell/QivCanvas.h"

class CWordView;

class CWordCanvas : public CQivCanvas {
    DECLARE_DYNAMIC(CWordCanvas)
public:
    explicit CWordCanvas(CWordView* view);

    // (0, 0) and the stored canvas size.
    void GetPageRect(CRect& rect) override;
    // Adds the view's scroll origin.
    void ClientToPage(CPoint& out, int x, int y) override;
    // Scrolls the view so that the point (page pixels) is in sight with a margin.
    void ScrollIntoView(int x, int y) override;
    // Keeps the caret of the page's text in sight; redraws.
    void UpdateCaret() override;
    // A new sheet first lays the view out again; then the canvas is painted anew.
    void Redraw() override;
    void DrawPage(CDC* pWindowDC, CDC* pTargetDC, int left, int top, int right, int bottom, BOOL withStrokes) override;

    static constexpr int kShadowDepth = 5;

protected:
    CWordView* WordView() const;
    void OnPaint();
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

    DECLARE_MESSAGE_MAP()
};
