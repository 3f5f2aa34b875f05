/*
 * Draws highlighter strokes with the mask raster operation, either whole through Draw or piece by
 * piece while the pen moves through BeginDraw, DrawSegment and EndDraw. On the piecewise path the
 * pen and the raster operation stay selected between calls, so EndDraw must follow BeginDraw on
 * the same DC.
 */
#include "control/drawing/TransparentPenStroke.h"

#include <algorithm>
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Dc.h"

void CTransparentPenStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int) {
    const int n = m_points.GetCount();
    if (n < 2) return;
    // Each pixel is ANDed with the pen colour, so drawing it twice changes nothing: where
    // the stroke crosses itself it is no darker.
    const int oldRop = pDC->SetROP2(R2_MASKPEN);
    CPenSelector pen(pDC, PS_SOLID, ScaleLineWidth(pDC, zoom, DrawingWidth()), m_color);
    pDC->MoveTo(DevicePoint(pDC, zoom, 0, dx, dy));
    for (int i = 1; i < n; ++i) pDC->LineTo(DevicePoint(pDC, zoom, i, dx, dy));
    pDC->SetROP2(oldRop);
    pen.RestoreSelection(pDC);
}

void CTransparentPenStroke::BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas*) {
    // Live segments are at least one pixel wide, even at a small zoom.
    m_pen =
        std::make_unique<CPenSelector>(pDC, PS_SOLID, std::max(ScaleLineWidth(pDC, zoom, DrawingWidth()), 1), m_color);
    m_oldRop = pDC->SetROP2(R2_MASKPEN);
    pDC->MoveTo(x, y);
}

void CTransparentPenStroke::DrawSegment(CDC* pDC, int x, int y) {
    pDC->LineTo(x, y);
}

void CTransparentPenStroke::EndDraw(CDC* pDC) {
    // A saved operation of zero means nothing was saved, so a repeated EndDraw changes nothing.
    if (m_oldRop) pDC->SetROP2(m_oldRop);
    if (m_pen) m_pen->RestoreSelection(pDC);
    m_pen.reset();
    m_oldRop = 0;
}
