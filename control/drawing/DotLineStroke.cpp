/*
 * Draws dashed and dash-dot pen strokes by walking each segment pixel step by pixel step and
 * drawing only the steps the pattern marks as on. One counter carries the pattern across segments.
 * Draw uses it for a finished stroke. BeginDraw, DrawSegment and EndDraw use it for a stroke drawn
 * live, with the pen held selected between them.
 */
#include "control/drawing/DotLineStroke.h"

#include <algorithm>
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/drawing/InkLineWalk.h"
#include "platform/Dc.h"

namespace {

// The shortest dash, in twips (about 1/7 inch).
constexpr int kMinDashTwips = 200;

}  // namespace

void CDotLineStroke::StartPattern(CDC* pDC, double zoom) {
    m_b = std::max(ScaleLineWidth(pDC, zoom, DrawingWidth()), 1);
    // The dash is the pen width converted to twips, raised to at least 200 twips, converted back
    // to pixels and kept at least 1.
    m_d = std::max(1, TwipsToPixels(pDC, zoom, std::max(PixelsToTwips(pDC, zoom, m_b), kMinDashTwips)));
    m_counter = 0;
}

bool CDotLineStroke::IsOn(int counter) const {
    // For example, with b = 2 and d = 10 the dash-dot cycle is 42: steps 0-9 are the dash and
    // steps 22-26 are the dot.
    if (counter < m_d) return true;
    if (m_kind == PenDotLine) {
        const int dot = m_b + 2 * m_d;
        return counter >= dot && counter < dot + m_d / 2;
    }
    return false;
}

void CDotLineStroke::Walk(CDC* pDC, int x1, int y1, int x2, int y2) {
    const int cycle = m_kind == PenDotLine ? m_b + 4 * m_d : m_b + 2 * m_d;
    // Only the part of the line near the clip box is walked; the pattern keeps its place
    // by the step count. A run resumed after unseen steps starts at its point: what the
    // pen drew before it lies beyond the margin, out of sight.
    const int base = m_counter;
    long long last = -1;
    const long long steps =
        WalkLineStepsWithin(InkWalkArea(pDC->GetSafeHdc(), m_b + 2), x1, y1, x2, y2, [&](int x, int y, long long step) {
            // A gap in step numbers means steps outside the area were skipped, so drawing resumes
            // from this point.
            if (step != last + 1) m_lastWalked = CPoint(x, y);
            if (IsOn((int)((base + step) % cycle))) {
                pDC->MoveTo(m_lastWalked);
                pDC->LineTo(x, y);
            }
            m_lastWalked = CPoint(x, y);
            last = step;
        });
    if (steps > 0 && last != steps - 1) m_lastWalked = CPoint(x2, y2);
    // Unseen steps still advance the counter, so the pattern stays aligned beyond the clip area.
    m_counter = (int)((base + steps) % cycle);
}

void CDotLineStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int) {
    SaveUnderOpenCircles(pDC, zoom, dx, dy);
    // The pattern restarts on each full redraw, so the dashes begin at the first point.
    StartPattern(pDC, zoom);
    const int n = m_points.GetCount();
    if (n >= 2) {
        CPenSelector pen(pDC, PS_SOLID, ScaleLineWidth(pDC, zoom, DrawingWidth()), m_color);
        CPoint prev = DevicePoint(pDC, zoom, 0, dx, dy);
        m_lastWalked = prev;
        for (int i = 1; i < n; ++i) {
            CPoint p = DevicePoint(pDC, zoom, i, dx, dy);
            Walk(pDC, prev.x, prev.y, p.x, p.y);
            prev = p;
        }
        pen.RestoreSelection(pDC);
    }
    DrawCaps(pDC, zoom, dx, dy);
}

void CDotLineStroke::BeginDraw(CDC* pDC, double zoom, int x, int y, CInkCanvas*) {
    m_zoom = zoom;
    m_pDC = pDC;
    StartPattern(pDC, zoom);
    m_lastSegment = m_lastWalked = CPoint(x, y);
    // The pen stays selected until EndDraw restores the previous one.
    m_pen = std::make_unique<CPenSelector>(pDC, PS_SOLID, m_b, m_color);
}

void CDotLineStroke::DrawSegment(CDC* pDC, int x, int y) {
    // Continues from the end of the previous segment with the running counter.
    Walk(pDC, m_lastSegment.x, m_lastSegment.y, x, y);
    m_lastSegment = CPoint(x, y);
}

void CDotLineStroke::EndDraw(CDC* pDC) {
    if (m_pen) m_pen->RestoreSelection(pDC);
    m_pen.reset();
    m_pDC = nullptr;
}
