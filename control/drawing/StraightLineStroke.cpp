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

// How far, in pixels, a line already on the window may lie from the latest line and still
// stand for it while the pen moves.
constexpr double kFollowTolerance = 1.0;
// The most pieces the window shows before the whole line is drawn again.
constexpr size_t kMostShownPieces = 64;

// The area of the pixels within `margin` (in x and in y) of the points' convex hull, in
// the DC's device coordinates: the hull of the squares around them. Null when the system
// refuses it.
HRGN HullBand(HDC hdc, const std::vector<POINT>& points, int margin) {
    std::vector<POINT> corners;
    corners.reserve(points.size() * 4);
    for (const POINT& p : points)
        for (int sx : {-1, 1})
            for (int sy : {-1, 1}) corners.push_back(POINT{p.x + sx * margin, p.y + sy * margin});
    ::LPtoDP(hdc, corners.data(), (int)corners.size());
    // Andrew's monotone chain. The line's pixels lie well inside the hull (the margin is at
    // least the line's width), so the edges the region leaves out hold none of them.
    std::sort(corners.begin(), corners.end(),
              [](const POINT& p, const POINT& q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
    auto cross = [](const POINT& o, const POINT& p, const POINT& q) {
        return (long long)(p.x - o.x) * (q.y - o.y) - (long long)(p.y - o.y) * (q.x - o.x);
    };
    const int n = (int)corners.size();
    std::vector<POINT> hull(2 * n);
    int k = 0;
    for (int i = 0; i < n; ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    for (int i = n - 2, lower = k + 1; i >= 0; --i) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], corners[i]) <= 0) --k;
        hull[k++] = corners[i];
    }
    --k;  // the last point is the first again
    return ::CreatePolygonRgn(hull.data(), k, ALTERNATE);
}

double Length(CPoint a, CPoint b) {
    return std::hypot((double)(b.x - a.x), (double)(b.y - a.y));
}

// The point `distance` pixels from a towards b, rounded.
POINT Along(CPoint a, CPoint b, double distance) {
    const double length = Length(a, b);
    if (length <= 0) return POINT{a.x, a.y};
    const double t = distance / length;
    return POINT{(LONG)std::lround(a.x + t * (b.x - a.x)), (LONG)std::lround(a.y + t * (b.y - a.y))};
}

// How far from a the line from a to `shown` stays within kFollowTolerance of the line from
// a to `latest`.
double FollowReach(CPoint a, CPoint shown, CPoint latest) {
    const double sx = shown.x - a.x, sy = shown.y - a.y, lx = latest.x - a.x, ly = latest.y - a.y;
    const double product = Length(a, shown) * Length(a, latest);
    if (product <= 0 || sx * lx + sy * ly <= 0) return 0;
    const double sine = std::abs(sx * ly - sy * lx) / product;
    return sine <= 0 ? HUGE_VAL : kFollowTolerance / sine;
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
    DrawDashes(pDC, zoom, a, b, kLongestSystemWalk);
}

void CStraightDotLineStroke::DrawDashes(CDC* pDC, double zoom, CPoint a, CPoint b, long long longestSystemWalk) {
    const int w = std::max(ScaleLineWidth(pDC, zoom, DrawingWidth()), 1);
    const int d = std::max(1, TwipsToPixels(pDC, zoom, std::max(PixelsToTwips(pDC, zoom, w), kMinDashTwips)));
    const int cycle = w + 2 * d;
    // Only the part of the line near the clip box is walked. A dash whose start was not
    // walked lies wholly beyond the margin, out of sight.
    CPoint dashStart = a;
    long long dashStartStep = -1;
    std::vector<POINT> dashes;
    WalkLineStepsWithin(
        InkWalkArea(pDC->GetSafeHdc(), d + w + 2), a.x, a.y, b.x, b.y,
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
        },
        longestSystemWalk);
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

void CStraightLineStroke::DrawLineFrom(CDC* pDC, double zoom, CPoint a, CPoint b, double from) {
    const double length = Length(a, b);
    if (from <= 0 || length <= 0) {
        DrawLine(pDC, zoom, a, b);
        return;
    }
    // The same straight line, started nearer its end: GDI+ draws it without its head.
    const double t = std::min(from, length) / length;
    CInkGdiplusPen pen(pDC, m_color, ScaleLineWidthD(pDC, zoom, DrawingWidth()), false);
    pen.DrawLineBetween(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y), (double)b.x, (double)b.y);
}

void CStraightLineStroke::BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) {
    CRect page;
    if (canvas) canvas->GetPageRect(page);
    m_snapshot.reset();
    if (page.Width() > 0 && page.Height() > 0) {
        m_snapshot = std::make_unique<CMemDC>(pDC, page.Width(), page.Height(), kInkOffscreenFill);
        m_snapshot->BitBlt(0, 0, page.Width(), page.Height(), pDC, 0, 0, SRCCOPY);
    }
    m_first = CPoint(x, y);
    m_shown.clear();
    m_zoom = zoom;
}

void CStraightLineStroke::Redraw(CDC* pDC, const std::vector<POINT>& area, CPoint b, double from) {
    const int margin = std::max(kRestoreMargin, ScaleLineWidth(pDC, m_zoom, DrawingWidth()));
    HDC hdc = pDC->GetSafeHdc();
    HRGN band = HullBand(hdc, area, margin);
    const int saved = ::SaveDC(hdc);
    if (band) ::ExtSelectClipRgn(hdc, band, RGN_AND);
    // Only the band is put back, not its whole box: a long slanted line costs what its
    // length costs, not what its box's area costs.
    CRect r(area.front(), area.front());
    for (const POINT& p : area) r.UnionRect(r, CRect(p, CSize(1, 1)));
    r.InflateRect(margin, margin);
    pDC->BitBlt(r.left, r.top, r.Width(), r.Height(), m_snapshot.get(), r.left, r.top, SRCCOPY);
    DrawLineFrom(pDC, m_zoom, m_first, b, from);
    if (saved) ::RestoreDC(hdc, saved);
    if (band) ::DeleteObject(band);
}

void CStraightLineStroke::DrawSegment(CDC* pDC, int x, int y) {
    const CPoint latest(x, y);
    if (!m_snapshot) {
        DrawLine(pDC, m_zoom, m_first, latest);
        return;
    }
    const double length = Length(m_first, latest);
    // The first piece that strays from the new line, and where: the window keeps what lies
    // before that and redraws the rest.
    size_t strays = 0;
    double cut, from = 0;
    for (; strays < m_shown.size(); from = m_shown[strays].to, ++strays) {
        const double reach = std::min(FollowReach(m_first, m_shown[strays].end, latest), length);
        if (reach < m_shown[strays].to) break;
    }
    cut = strays < m_shown.size() ? std::max(from, std::min(FollowReach(m_first, m_shown[strays].end, latest), length))
                                  : std::min(from, length);
    if (m_shown.size() >= kMostShownPieces) {
        strays = 0;
        cut = 0;
    }
    // The area to put back: what the window shows beyond the cut, and the new line there.
    std::vector<POINT> area;
    from = 0;
    for (size_t i = 0; i < m_shown.size(); from = m_shown[i].to, ++i) {
        if (m_shown[i].to <= cut) continue;
        area.push_back(Along(m_first, m_shown[i].end, std::max(from, cut)));
        area.push_back(Along(m_first, m_shown[i].end, m_shown[i].to));
    }
    area.push_back(Along(m_first, latest, cut));
    area.push_back(POINT{latest.x, latest.y});
    const int margin = std::max(kRestoreMargin, ScaleLineWidth(pDC, m_zoom, DrawingWidth()));
    Redraw(pDC, area, latest, cut - 2.0 * margin);
    // The band reaches `margin` before the cut: the new line shows from there.
    const double kept = cut - margin;
    std::vector<ShownPiece> shown(m_shown.begin(), m_shown.begin() + strays);
    if (strays < m_shown.size()) shown.push_back(ShownPiece{m_shown[strays].end, cut});
    while (!shown.empty() && shown.back().to > kept) {
        const double start = shown.size() > 1 ? shown[shown.size() - 2].to : 0;
        if (start < kept) {
            shown.back().to = kept;
            break;
        }
        shown.pop_back();
    }
    shown.push_back(ShownPiece{latest, length});
    m_shown.swap(shown);
}

void CStraightLineStroke::EndDraw(CDC* pDC) {
    if (m_snapshot && !m_shown.empty() && pDC) {
        // Every piece lies within the tolerance of the last line: its band holds them all.
        const CPoint last = m_shown.back().end;
        std::vector<POINT> area{POINT{m_first.x, m_first.y}, POINT{last.x, last.y}};
        for (const ShownPiece& piece : m_shown) area.push_back(Along(m_first, piece.end, piece.to));
        Redraw(pDC, area, last, 0);
    }
    m_shown.clear();
    m_snapshot.reset();
}
