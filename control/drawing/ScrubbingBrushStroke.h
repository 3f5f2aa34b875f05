// Pen kind 9: a slanted nib swept along the path; at every point of the path a 2-pixel
// line runs down to the right by the pen width.
#pragma once
#include <memory>
#include "control/base/Selectors.h"
#include "control/drawing/PenStroke.h"

class CScrubbingBrushStroke : public CPenStroke {
public:
    CScrubbingBrushStroke(int width, COLORREF color, int extraValue, const CString& extraText)
        : CPenStroke(PenScrubbingBrush, width, color, 0, 0, extraValue, extraText) {}

    bool CanRecognize() const override { return false; }
    void BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) override;
    void DrawSegment(CDC* pDC, int x, int y) override;
    void EndDraw(CDC* pDC) override;
    void Draw(CDC* pDC, double zoom, int dx, int dy, int flag) override;

private:
    void Walk(CDC* pDC, int x1, int y1, int x2, int y2, int nib);

    CPoint m_lastSegment;
    std::unique_ptr<CPenSelector> m_pen;
    CDC* m_pDC = nullptr;
    double m_zoom = 1.0;
};
