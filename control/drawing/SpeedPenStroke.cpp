/*
 * Draws pen strokes whose stamp size shrinks as the pen moves faster. CSpeedTracker keeps timed
 * samples and turns the time spent per pixel into a size factor, averaged over the last four
 * samples. Live drawing runs BeginDraw, then DrawSegment per mouse move, then EndDraw, timing each
 * sample with the clock. Draw replays the stored points with the times kept in their tags, which
 * LoadExtra and StoreExtra carry in the archive. CBrushPenStroke stamps a brush-tip outline
 * instead of a circle.
 */
#include "control/drawing/SpeedPenStroke.h"

#include <algorithm>
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/drawing/InkLineWalk.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// How strongly the stamp size follows the speed: with 50 the full size is kept up to
// half a pixel per millisecond.
constexpr int kSensitivity = 50;
// Floor of every stamp size, applied in StartSizes and in each Step.
constexpr int kMinStampSize = 2;
// Brush-tip stamps are drawn only from this zoom on; below it they would be specks.
constexpr double kBrushTipMinZoom = 0.2;

// The outline of one brush-tip stamp in a 394 x 308 design box: a move-to, four cubic
// Bezier pieces and a line back to the start.
const POINT kBrushTipOutline[14] = {
    {0, 0},     {180, 0},   {303, 53},  {371, 158}, {393, 255}, {367, 308}, {292, 315},
    {247, 315}, {217, 293}, {202, 248}, {165, 165}, {97, 83},   {0, 0},     {0, 0},
};
// One path code per outline point: 6 starts the figure, each 4 is one of the three points of a
// cubic Bezier piece, and 3 closes the figure.
const BYTE kBrushTipCodes[14] = {6, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 3};
constexpr int kBrushTipWidth = 394;
constexpr int kBrushTipHeight = 308;

}  // namespace

// The first sample is stored four times with factor 1, so the four-sample average starts at full
// size. It also means Previous equals the start point.
void CSpeedTracker::AddSample(int x, int y, uint32_t time, int sensitivity) {
    if (m_samples.empty()) {
        m_samples.assign(4, Sample{x, y, time, 1.0});
        return;
    }
    const Sample& last = m_samples.back();
    double factor = last.factor;
    // A time that is not later than the last sample's keeps the last factor. The signed comparison
    // orders times across a tick-count wrap. The distance is at least 1, so a pen that has not
    // moved does not divide by zero.
    if ((int32_t)time > (int32_t)last.time) {
        const int distance = std::max(1, PointDistance(x, y, last.x, last.y));
        // For example, with sensitivity 50, 10 ms over 40 pixels gives 10 / 40 x 0.5 = 0.125. Any
        // factor above 1 is capped at 1.
        factor = (double)((int32_t)time - (int32_t)last.time) / distance * sensitivity * 0.01;
    }
    m_samples.push_back(Sample{x, y, time, std::min(factor, 1.0)});
}

// Averages the factors of the last (at most four) samples, which smooths the size changes. With no
// samples the factor is 1.
double CSpeedTracker::Factor() const {
    const size_t n = m_samples.size();
    if (n == 0) return 1.0;
    const size_t k = std::min<size_t>(4, n);
    double sum = 0.0;
    for (size_t i = n - k; i < n; ++i) sum += m_samples[i].factor;
    return sum / k;
}

CPoint CSpeedTracker::Previous() const {
    const size_t n = m_samples.size();
    if (n == 0) return CPoint();
    const Sample& s = m_samples[n >= 2 ? n - 2 : 0];
    return CPoint(s.x, s.y);
}

CPoint CSpeedTracker::Current() const {
    if (m_samples.empty()) return CPoint();
    return CPoint(m_samples.back().x, m_samples.back().y);
}

void CSpeedPenStroke::LoadExtra(CArchive& ar) {
    DWORD count;
    ar >> count;
    const int n = m_points.GetCount();
    DWORD time = 0;
    // Every stored time is read, so the stream stays in step; those beyond the points
    // are dropped, and missing ones repeat the last time read.
    for (DWORD i = 0; i < count; ++i) {
        ar >> time;
        if ((int)i < n) m_points.SetTag((int)i, (int32_t)time);
    }
    for (int i = (int)std::min<DWORD>(count, (DWORD)n); i < n; ++i) m_points.SetTag(i, (int32_t)time);
}

// Writes the count and then one time per point, the layout LoadExtra reads.
void CSpeedPenStroke::StoreExtra(CArchive& ar) const {
    const int n = m_points.GetCount();
    ar << (DWORD)n;
    CPointItem item;
    for (int i = 0; i < n; ++i) {
        m_points.GetItem(item, i);
        ar << (DWORD)item.tag;
    }
}

// The point is the top-left corner of the size x size box, not its centre.
void CSpeedPenStroke::Stamp(CDC* pDC, CPoint p, int size) {
    pDC->Ellipse(p.x, p.y, p.x + size, p.y + size);
}

void CBrushPenStroke::Stamp(CDC* pDC, CPoint p, int size) {
    if (m_roundStamps) {
        CSpeedPenStroke::Stamp(pDC, p, size);
        return;
    }
    POINT pts[14];
    for (int i = 0; i < 14; ++i) {
        // Each axis is scaled to `size` separately, so the design box fills a size x size square.
        // With size 20, a design x of 197 lands 10 pixels right of p.
        pts[i].x = p.x + TruncToInt((double)kBrushTipOutline[i].x * size / kBrushTipWidth);
        pts[i].y = p.y + TruncToInt((double)kBrushTipOutline[i].y * size / kBrushTipHeight);
    }
    pDC->BeginPath();
    for (int i = 0; i < 14;) {
        switch (kBrushTipCodes[i]) {
        case 6:
            pDC->MoveTo(pts[i]);
            ++i;
            break;
        case 4:
            if (i + 3 > 14) {
                i = 14;
                break;
            }
            pDC->PolyBezierTo(&pts[i], 3);
            i += 3;
            break;
        case 3:
            pDC->CloseFigure();
            ++i;
            break;
        default: ++i; break;
        }
    }
    pDC->EndPath();
    pDC->StrokeAndFillPath();
}

void CSpeedPenStroke::SetClock(std::function<uint32_t()> clock) {
    m_clock = std::move(clock);
}

// An injected clock, when set through SetClock, replaces the system tick count in milliseconds.
uint32_t CSpeedPenStroke::Now() const {
    return m_clock ? m_clock() : ::GetTickCount();
}

void CSpeedPenStroke::StartSizes(CDC* pDC, double zoom) {
    // The full stamp size is the drawing width plus 4, scaled to the device, and never below the
    // minimum.
    m_baseSize = std::max(kMinStampSize, ScaleLineWidth(pDC, zoom, DrawingWidth() + 4));
    m_previousSize = m_currentSize = m_baseSize;
}

void CSpeedPenStroke::Step(CDC* pDC, int x, int y, uint32_t time) {
    m_tracker.AddSample(x, y, time, kSensitivity);
    const CPoint from = m_tracker.Previous(), to = m_tracker.Current();
    // The segment runs from the previous sample to the current one. A length of at least 1 keeps
    // the interpolation below from dividing by zero.
    const int length = std::max(1, PointDistance(from.x, from.y, to.x, to.y));
    m_previousSize = m_currentSize;
    m_currentSize = std::max(kMinStampSize, TruncToInt(m_baseSize * m_tracker.Factor()));
    // Only stamps that can touch the clip box are drawn.
    const RECT area = InkWalkArea(pDC->GetSafeHdc(), std::max(m_currentSize, m_previousSize) + 2);
    WalkLineWithin(area, from.x, from.y, to.x, to.y, [&](int px, int py) {
        const int dp = PointDistance(from.x, from.y, px, py);
        // The size blends linearly from the previous size to the current one along the segment.
        // With previous 10, current 6, length 8 and dp 4: (4 x 6 + 4 x 10) / 8 = 8.
        const int size = (dp * m_currentSize + (length - dp) * m_previousSize) / length;
        Stamp(pDC, CPoint(px, py), size);
    });
}

// The pen and brush stay selected in members until EndDraw restores them. The tracker is cleared
// so samples from an earlier stroke do not feed the average.
void CSpeedPenStroke::BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas*) {
    m_pDC = pDC;
    m_pen = std::make_unique<CPenSelector>(pDC, PS_SOLID, 1, m_color);
    m_brush = std::make_unique<CBrushSelector>(pDC, m_color);
    pDC->SetGraphicsMode(GM_ADVANCED);
    StartSizes(pDC, zoom);
    m_tracker.Clear();
    m_tracker.AddSample(x, y, Now(), kSensitivity);
}

void CBrushPenStroke::BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas* canvas) {
    // Live drawing always uses brush-tip stamps, whatever the zoom.
    m_roundStamps = false;
    CSpeedPenStroke::BeginDraw(pDC, zoom, x, y, canvas);
}

void CSpeedPenStroke::DrawSegment(CDC* pDC, int x, int y) {
    Step(pDC, x, y, Now());
}

void CSpeedPenStroke::EndDraw(CDC* pDC) {
    // Restores the brush and then the pen, the reverse of the order BeginDraw selected them in.
    if (m_brush) m_brush->RestoreSelection(pDC);
    if (m_pen) m_pen->RestoreSelection(pDC);
    m_brush.reset();
    m_pen.reset();
    m_pDC = nullptr;
}

// The stored tags stand in for the clock, so the replay's sizes follow the speeds the stroke was
// drawn at. The first point only seeds the tracker.
void CSpeedPenStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int) {
    const int n = m_points.GetCount();
    if (n < 2) return;
    CPenSelector pen(pDC, PS_SOLID, 1, m_color);
    CBrushSelector brush(pDC, m_color);
    if (m_kind == PenSpeed) pDC->SetGraphicsMode(GM_ADVANCED);
    StartSizes(pDC, zoom);
    m_tracker.Clear();
    CPointItem item;
    m_points.GetItem(item, 0);
    CPoint p = DevicePoint(pDC, zoom, 0, dx, dy);
    m_tracker.AddSample(p.x, p.y, (uint32_t)item.tag, kSensitivity);
    for (int i = 1; i < n; ++i) {
        m_points.GetItem(item, i);
        p = DevicePoint(pDC, zoom, i, dx, dy);
        Step(pDC, p.x, p.y, (uint32_t)item.tag);
    }
    brush.RestoreSelection(pDC);
    pen.RestoreSelection(pDC);
}

void CBrushPenStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int flag) {
    // Below the minimum zoom, round stamps replace the brush tip.
    m_roundStamps = zoom < kBrushTipMinZoom;
    CSpeedPenStroke::Draw(pDC, zoom, dx, dy, flag);
}
