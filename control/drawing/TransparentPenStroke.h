// Pen kind 4, the highlighter: a polyline drawn with the mask raster operation, so that
// parts of the stroke that overlap do not darken each other. It draws no caps.
#pragma once
#include <memory>
#include "control/base/Selectors.h"
#include "control/drawing/PenStroke.h"

class CTransparentPenStroke : public CPenStroke {
public:
    CTransparentPenStroke(int width, COLORREF color, int extraValue, const CString& extraText)
        : CPenStroke(PenTransparent, width, color, 0, 0, extraValue, extraText) {}

    void BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) override;
    void DrawSegment(CDC* pDC, int x, int y) override;
    void EndDraw(CDC* pDC) override;
    void Draw(CDC* pDC, double zoom, int dx, int dy, int flag) override;

private:
    std::unique_ptr<CPenSelector> m_pen;
    int m_oldRop = 0;
};
