// Pen kind 10: blue, yellow and red lines (14, 10 and 6 in 1/96 inch) on top of each
// other, whatever width and colour the stroke carries. While the pen moves, the stroke is
// painted again inside the newest segment's neighbourhood, so that the three layers
// overlap as they do on a repaint. Drawing takes only the parts of the stroke that can
// reach the DC's clip box, so a new point costs the same however long the stroke is.
#pragma once
#include "control/drawing/PenStroke.h"

class CThreeColorStroke : public CPenStroke {
public:
    CThreeColorStroke(int width, COLORREF color, int extraValue, const CString& extraText)
        : CPenStroke(PenThreeColor, width, color, 0, 0, extraValue, extraText) {}

    void BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) override;
    void DrawSegment(CDC* pDC, int x, int y) override;
    void Draw(CDC* pDC, double zoom, int dx, int dy, int flag) override;

private:
    CInkCanvas* m_canvas = nullptr;
    CPoint m_last;
    double m_zoom = 1.0;
};
