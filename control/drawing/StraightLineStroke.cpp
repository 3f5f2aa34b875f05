#include "control/drawing/StraightLineStroke.h"

#include <algorithm>
#include <vector>
#include "control/base/MemDC.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/drawing/InkCanvas.h"
#include "control/drawing/InkGdiplus.h"
#include "control/drawing/InkLineWalk.h"
#include "platform/Dc.h"

namespace {

// The shortest dash of the straight dashed line, in twips.
constexpr int kMinDashTwips = 100;
// The part of the snapshot put back around the previous line, beyond its ends; at least
// the line's own width, so that a wide line leaves no trace either.
constexpr int kRestoreMargin = 10;

// The band of the pixels within `margin` (in x and in y) of the line from a to b, in the
// DC's device coordinates: the convex hull of the squares around both ends. Null when the
// system refuses it.
HRGN LineBand(HDC hdc, CPoint a, CPoint b, int margin) {
    POINT corners[8];
    int n = 0;
    for (const CPoint& end : {a, b})
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) corners[n++] = POINT{end.x + sx * margin, end.y + sy * margin};
    ::LPtoDP(hdc, corners, 8);
    // Andrew's monotone chain. The line's pixels lie well inside the hull (the margin is at
    // least the line's width), so the edges the region leaves out hold none of them.
    std::sort(corners, corners + 8,
              [](const POINT& p, const POINT& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    auto cross = [](const POINT& o, const POINT& p, const POINT& q) {
        return (long long)(p.x - o.x) * (q.y - o.y) - (long long)(p.y - o.y) * (q.x - o.x);
    };
    POINT hull[16];
    int k = 0;
    for (int i = 0; i < 8; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    for (int i = 6, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    --k;  // the last point is the first again
    return ::CreatePolygonRgn(hull, k, ALTERNATE);
}

}  // namespace

CStraightLineStroke::~CStraightLineStroke() = default;

void CStraightLineStroke::AddPoint(const CPointItem& point) {
    if (m_points.GetCount() >= 2) {
        CPointItem dropped;
        m_points.RemoveAt(dropped, 1);
    }
    m_points.Add(point.x, point.y);
}

void CStraightLineStroke::Load(CArchive& ar) {
    CPenStroke::Load(ar);
    CPointItem dropped;
    while (m_points.GetCount() > 2) m_points.RemoveAt(dropped, 1);
}

void CStraightLineStroke::DrawLine(CDC* pDC, double zoom, CPoint a, CPoint b) {
    CInkGdiplusPen pen(pDC, m_color, ScaleLineWidthD(pDC, zoom, DrawingWidth()), false);
    pen.DrawLine(a.x, a.y, b.x, b.y);
}

void CStraightDotLineStroke::DrawLine(CDC* pDC, double zoom, CPoint a, CPoint b) {
    const int w = std::max(ScaleLineWidth(pDC, zoom, DrawingWidth()), 1);
    const int d = std::max(1, TwipsToPixels(pDC, zoom, std::max(PixelsToTwips(pDC, zoom, w), kMinDashTwips)));
    const int cycle = w + 2 * d;
    // Only the part of the line near the clip box is walked. A dash whose start was not
    // walked lies wholly beyond the margin, out of sight.
    CPoint dashStart = a;
    long long dashStartStep = -1;
    std::vector<POINT> dashes;
    WalkLineStepsWithin(InkWalkArea(pDC->GetSafeHdc(), d + w + 2), a.x, a.y, b.x, b.y,
                        [&](int x, int y, long long step) {
                            const int counter = (int)(step % cycle);
                            if (counter == 0) {
                                dashStart = CPoint(x, y);
                                dashStartStep = step;
                            }
                            if (counter == d && dashStartStep == step - d) {
                                dashes.push_back(POINT{dashStart.x, dashStart.y});
                                dashes.push_back(POINT{x, y});
                            }
                        });
    if (dashes.empty()) return;
    // One pen serves every dash.
    CPenSelector pen(pDC, PS_SOLID, w, m_color);
    HDC hdc = pDC->GetSafeHdc();
    for (size_t i = 0; i + 1 < dashes.size(); i += 2) {
        ::MoveToEx(hdc, dashes[i].x, dashes[i].y, nullptr);
        ::LineTo(hdc, dashes[i + 1].x, dashes[i + 1].y);
    }
    pen.RestoreSelection(pDC);
}

void CStraightLineStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int) {
    SaveUnderOpenCircles(pDC, zoom, dx, dy);
    if (m_points.GetCount() == 2)
        DrawLine(pDC, zoom, DevicePoint(pDC, zoom, 0, dx, dy), DevicePoint(pDC, zoom, 1, dx, dy));
    DrawCaps(pDC, zoom, dx, dy);
}

void CStraightLineStroke::BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) {
    CRect page;
    if (canvas) canvas->GetPageRect(page);
    m_snapshot.reset();
    if (page.Width() > 0 && page.Height() > 0) {
        m_snapshot = std::make_unique<CMemDC>(pDC, page.Width(), page.Height(), kInkOffscreenFill);
        m_snapshot->BitBlt(0, 0, page.Width(), page.Height(), pDC, 0, 0, SRCCOPY);
    }
    m_first = m_previousEnd = CPoint(x, y);
    m_zoom = zoom;
}

void CStraightLineStroke::DrawSegment(CDC* pDC, int x, int y) {
    if (m_snapshot) {
        // Only the band the previous line lay in is put back, not its whole box: a long
        // slanted line costs what its length costs, not what its box's area costs.
        CRect r(m_first, m_previousEnd);
        r.NormalizeRect();
        const int margin = std::max(kRestoreMargin, ScaleLineWidth(pDC, m_zoom, DrawingWidth()));
        r.InflateRect(margin, margin);
        HDC hdc = pDC->GetSafeHdc();
        HRGN band = LineBand(hdc, m_first, m_previousEnd, margin);
        const int saved = band ? ::SaveDC(hdc) : 0;
        if (saved) ::ExtSelectClipRgn(hdc, band, RGN_AND);
        pDC->BitBlt(r.left, r.top, r.Width(), r.Height(), m_snapshot.get(), r.left, r.top, SRCCOPY);
        if (saved) ::RestoreDC(hdc, saved);
        if (band) ::DeleteObject(band);
    }
    DrawLine(pDC, m_zoom, m_first, CPoint(x, y));
    m_previousEnd = CPoint(x, y);
}

void CStraightLineStroke::EndDraw(CDC*) {
    m_snapshot.reset();
}
