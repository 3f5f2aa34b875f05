/*
 * Draws pen kind 1 in two ways. While the pen moves, BeginDraw makes a GDI+ pen that joins each
 * new window pixel to the previous one, and EndDraw releases it. On a repaint, Draw turns the
 * twips points into device pixels and hands them to the stroke's mask with the scaled width, the
 * colour, a drawing routine and an outline routine. RequestMask offers the same drawing for masks
 * made in a batch, and offers nothing when the mask already knows these points, width, colour and
 * surface.
 */
#include "control/drawing/PencilStroke.h"

#include <vector>
#include "control/base/Units.h"
#include "platform/Dc.h"

void CPencilStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int) {
    const int n = m_points.GetCount();
    // A single point draws no line, but the caps below are still drawn.
    if (n >= 2) {
        std::vector<POINT> pts;
        DevicePoints(pDC, zoom, dx, dy, pts);
        const double width = ScaleLineWidthD(pDC, zoom, DrawingWidth());
        m_mask.Paint(
            pDC, pts, width, m_color,
            [&](CDC* dc) {
                CInkGdiplusPen pen(dc, m_color, width, true);
                pen.DrawLines(pts.data(), n);
            },
            [&](std::vector<RECT>& rects) { return InkOutlineRects(pts.data(), n, width, true, rects); });
    }
    DrawCaps(pDC, zoom, dx, dy);
}

void CPencilStroke::RequestMask(CDC* pDC, const CInkMask::Surface& surface, double zoom, int dx, int dy,
                                std::vector<CInkMask::Request>& requests) {
    if (m_points.GetCount() < 2) return;
    CInkMask::Request request;
    DevicePoints(pDC, zoom, dx, dy, request.points);
    request.width = ScaleLineWidthD(pDC, zoom, DrawingWidth());
    request.colour = m_color;
    // No request when the mask already holds a drawing for exactly these points, width and colour
    // on this surface.
    if (m_mask.Knows(request.points, request.width, request.colour, surface)) return;
    request.mask = &m_mask;
    // Its own copy of the points: the request's become the mask's key.
    request.draw = [pts = request.points, width = request.width, colour = m_color](CDC* dc) {
        CInkGdiplusPen pen(dc, colour, width, true);
        pen.DrawLines(pts.data(), (int)pts.size());
    };
    requests.push_back(std::move(request));
}

void CPencilStroke::BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas*) {
    pDC->SetGraphicsMode(GM_ADVANCED);
    m_pen = std::make_unique<CInkGdiplusPen>(pDC, m_color, ScaleLineWidthD(pDC, zoom, DrawingWidth()), true);
    m_last = CPoint(x, y);
}

void CPencilStroke::DrawSegment(CDC*, int x, int y) {
    // Without a pen (before BeginDraw or after EndDraw) only the last point moves on, so a later
    // segment still starts at the right place.
    if (m_pen) m_pen->DrawLine(m_last.x, m_last.y, x, y);
    m_last = CPoint(x, y);
}

void CPencilStroke::EndDraw(CDC*) {
    m_pen.reset();
}
