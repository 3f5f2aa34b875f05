/*
 * Draws the scrubbing-brush pen by sweeping a diagonal nib along each segment of the stroke, both
 * for a finished stroke and live while it is drawn. Live drawing needs BeginDraw, then DrawSegment
 * for each new point, then EndDraw. These three share the pen selection, the zoom and the last
 * point.
 */
#include "control/drawing/ScrubbingBrushStroke.h"

#include <algorithm>
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/drawing/InkLineWalk.h"
#include "platform/Dc.h"

namespace {

// The nib is drawn with a pen of this many pixels, whatever the zoom.
constexpr int kNibPenWidth = 2;

}  // namespace

void CScrubbingBrushStroke::Walk(CDC* pDC, int x1, int y1, int x2, int y2, int nib) {
    // Only nibs that can touch the clip box are drawn.
    const RECT clip = InkWalkArea(pDC->GetSafeHdc(), nib + kNibPenWidth + 1);
    WalkLineWithin(clip, x1, y1, x2, y2, [&](int x, int y) {
        pDC->MoveTo(x, y);
        pDC->LineTo(x + nib, y + nib);
    });
}

void CScrubbingBrushStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int) {
    const int n = m_points.GetCount();
    if (n < 2) return;
    // The nib is at least one pixel, so a very small zoom still draws a visible nib.
    const int nib = std::max(ScaleLineWidth(pDC, zoom, DrawingWidth()), 1);
    CPenSelector pen(pDC, PS_SOLID, kNibPenWidth, m_color);
    CPoint prev = DevicePoint(pDC, zoom, 0, dx, dy);
    for (int i = 1; i < n; ++i) {
        CPoint p = DevicePoint(pDC, zoom, i, dx, dy);
        Walk(pDC, prev.x, prev.y, p.x, p.y, nib);
        prev = p;
    }
    pen.RestoreSelection(pDC);
}

void CScrubbingBrushStroke::BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas*) {
    m_zoom = zoom;
    m_pDC = pDC;
    m_pen = std::make_unique<CPenSelector>(pDC, PS_SOLID, kNibPenWidth, m_color);
    m_lastSegment = CPoint(x, y);
}

void CScrubbingBrushStroke::DrawSegment(CDC* pDC, int x, int y) {
    // The nib size follows the zoom saved by BeginDraw.
    Walk(pDC, m_lastSegment.x, m_lastSegment.y, x, y, std::max(ScaleLineWidth(pDC, m_zoom, DrawingWidth()), 1));
    m_lastSegment = CPoint(x, y);
}

void CScrubbingBrushStroke::EndDraw(CDC* pDC) {
    if (m_pen) m_pen->RestoreSelection(pDC);
    m_pen.reset();
    m_pDC = nullptr;
}
