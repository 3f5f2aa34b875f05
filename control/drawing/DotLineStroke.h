// Pen kinds 2 and 3: dashed and dash-dot polylines. The pattern is counted in steps of
// the line walk and runs on across segments; with b the pen width in pixels (at least 1)
// and d at least 200 twips in pixels:
//   kind 3: dash d, gap b + d, dot d / 2, gap 2d - d / 2 (cycle b + 4d);
//   kind 2: dash d, gap b + d (cycle b + 2d), and an arrowhead at the end that only the
//           repaint shows (NeedsRedraw).
#pragma once
#include <memory>
#include "control/base/Selectors.h"
#include "control/drawing/PenStroke.h"

class CDotLineStroke : public CPenStroke {
public:
    CDotLineStroke(int width, COLORREF color, int startCap, int endCap, int extraValue, const CString& extraText)
        : CDotLineStroke(PenDotLine, width, color, startCap, endCap, extraValue, extraText) {}

    void BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) override;
    void DrawSegment(CDC* pDC, int x, int y) override;
    void EndDraw(CDC* pDC) override;
    void Draw(CDC* pDC, double zoom, int dx, int dy, int flag) override;

protected:
    CDotLineStroke(int kind, int width, COLORREF color, int startCap, int endCap, int extraValue,
                   const CString& extraText)
        : CPenStroke(kind, width, color, startCap, endCap, extraValue, extraText) {}

private:
    // Sets the pattern lengths for the DC and zoom and restarts the pattern.
    void StartPattern(CDC* pDC, double zoom);
    bool IsOn(int counter) const;
    // Walks from the last walked point's segment start to (x, y) with the pattern.
    void Walk(CDC* pDC, int x1, int y1, int x2, int y2);

    CPoint m_lastSegment;
    std::unique_ptr<CPenSelector> m_pen;
    CDC* m_pDC = nullptr;
    double m_zoom = 1.0;
    int m_counter = 0;
    CPoint m_lastWalked;
    int m_b = 1;
    int m_d = 1;
};

class CArrowDotLineStroke : public CDotLineStroke {
public:
    CArrowDotLineStroke(int width, COLORREF color, int startCap, int endCap, int extraValue, const CString& extraText)
        : CDotLineStroke(PenArrowDotLine, width, color, startCap, endCap, extraValue, extraText) {}
    bool NeedsRedraw() const override { return true; }
};
