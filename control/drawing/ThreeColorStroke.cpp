#include "control/drawing/ThreeColorStroke.h"

#include <algorithm>
#include <vector>
#include "control/base/Colours.h"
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
const Layer kLayers[3] = {{14, kColourBlue}, {10, kColourYellow}, {6, kColourRed}};

// How far around the newest segment the stroke is painted again while the pen moves;
// the widest layer fits inside it.
constexpr int kRepaintMargin = 20;

}  // namespace

namespace {

// Whether the segment's box, widened by the reach, meets the area.
bool SegmentMeets(const POINT& a, const POINT& b, const RECT& area, int reach) {
    return (long long)std::max(a.x, b.x) + reach >= area.left && (long long)std::min(a.x, b.x) - reach < area.right &&
           (long long)std::max(a.y, b.y) + reach >= area.top && (long long)std::min(a.y, b.y) - reach < area.bottom;
}

}  // namespace

void CThreeColorStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int) {
    const int n = m_points.GetCount();
    if (n < 2) return;
    std::vector<POINT> pts;
    DevicePoints(pDC, zoom, dx, dy, pts);

    // Only the runs of segments that can reach the clip box are drawn, each with one more
    // segment at either end: the joins inside the box then are the ones the whole line
    // has, and the run's own end caps lie beyond the reach of the widest layer. A stroke
    // that passes the box many times costs what its parts near the box cost.
    struct Run {
        int first, last;  // point indexes
    };
    std::vector<Run> runs;
    RECT box;
    const int reach = ScaleLineWidth(pDC, zoom, kLayers[0].width) / 2 + 2;
    if (::GetClipBox(pDC->GetSafeHdc(), &box) == ERROR) {
        runs.push_back({0, n - 1});
    } else {
        for (int i = 0; i + 1 < n; ++i) {
            if (!SegmentMeets(pts[i], pts[i + 1], box, reach)) continue;
            const int first = std::max(i - 1, 0), last = std::min(i + 2, n - 1);
            // Runs that would share or touch a segment are one run.
            if (!runs.empty() && first <= runs.back().last)
                runs.back().last = last;
            else
                runs.push_back({first, last});
        }
    }
    for (const Layer& layer : kLayers) {
        CPenSelector pen(pDC, PS_SOLID, ScaleLineWidth(pDC, zoom, layer.width), layer.color);
        for (const Run& run : runs) pDC->Polyline(pts.data() + run.first, run.last - run.first + 1);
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
