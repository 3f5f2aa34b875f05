// Pen kind 1: an anti-aliased polyline with round caps and joins, drawn with GDI+.
#pragma once
#include <memory>
#include "control/drawing/InkGdiplus.h"
#include "control/drawing/InkMask.h"
#include "control/drawing/PenStroke.h"

class CPencilStroke : public CPenStroke {
public:
    CPencilStroke(int width, COLORREF color, int startCap, int endCap, int extraValue, const CString& extraText)
        : CPenStroke(PenPencil, width, color, startCap, endCap, extraValue, extraText) {}

    void BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) override;
    void DrawSegment(CDC* pDC, int x, int y) override;
    void EndDraw(CDC* pDC) override;
    void Draw(CDC* pDC, double zoom, int dx, int dy, int flag) override;
    void RequestMask(CDC* pDC, const CInkMask::Surface& surface, double zoom, int dx, int dy,
                     std::vector<CInkMask::Request>& requests) override;

private:
    std::unique_ptr<CInkGdiplusPen> m_pen;
    CPoint m_last;
    // What a repaint of the unchanged stroke paints.
    CInkMask m_mask;
};
