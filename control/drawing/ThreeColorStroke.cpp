#include "control/drawing/ThreeColorStroke.h"

#include <vector>
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/drawing/InkCanvas.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"

namespace {

struct Layer {
    int width;  // 1/96 inch
    COLORREF color;
};
const Layer kLayers[3] = {{14, RGB(0, 0, 255)}, {10, RGB(255, 255, 0)}, {6, RGB(255, 0, 0)}};

// How far around the newest segment the stroke is painted again while the pen moves;
// the widest layer fits inside it.
constexpr int kRepaintMargin = 20;

}  // namespace

void CThreeColorStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int) {
    const int n = m_points.GetCount();
    if (n < 2) return;
    std::vector<POINT> pts(n);
    for (int i = 0; i < n; ++i) pts[i] = DevicePoint(pDC, zoom, i, dx, dy);
    for (const Layer& layer : kLayers) {
        CPenSelector pen(pDC, PS_SOLID, ScaleLineWidth(pDC, zoom, layer.width), layer.color);
        pDC->Polyline(pts.data(), n);
        pen.RestoreSelection(pDC);
    }
}

void CThreeColorStroke::BeginDraw(CDC*, double zoom, int x, int y, CInkCanvas* canvas) {
    m_canvas = canvas;
    m_last = CPoint(x, y);
    m_zoom = zoom;
}

void CThreeColorStroke::DrawSegment(CDC* pDC, int x, int y) {
    CRect r(m_last, CPoint(x, y));
    r.NormalizeRect();
    r.InflateRect(kRepaintMargin, kRepaintMargin);
    const CPoint scroll = m_canvas ? m_canvas->GetScrollPosition() : CPoint();
    // The DC's own clipping comes back afterwards.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&r);
    Draw(pDC, m_zoom, -scroll.x, -scroll.y, 1);
    pDC->RestoreDC(saved);
    m_last = CPoint(x, y);
}
