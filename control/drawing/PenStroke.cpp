/*
 * Base class of the pen strokes: a factory choosing the concrete class per kind, archive storage,
 * hit testing, eraser cuts, twips-to-device conversion and end caps. CutByEraser builds its pieces
 * through MakeEmptyCopy, which goes back through CreatePenStroke, inserts them after this stroke
 * in the CStrokeList and then removes this stroke. SaveUnderOpenCircles copies the device pixels
 * where open-circle caps go; DrawCaps, which Draw calls, puts them back before drawing the caps
 * and discards both copies.
 */
#include "control/drawing/PenStroke.h"

#include <algorithm>
#include <climits>
#include <vector>
#include "control/base/MemDC.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/drawing/InkLineWalk.h"
#include "control/drawing/InkStrokes.h"
#include "control/drawing/StrokeList.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// A cut closer than this to a segment's end keeps no piece on that side.
constexpr int kCutSlack = 2;
// The arrowhead's direction is taken from up to this many points inward.
constexpr int kArrowReferencePoints = 8;

// Only these kinds keep the caps they are given.
bool KeepsCaps(int kind) {
    return kind == PenPencil || kind == PenArrowDotLine || kind == PenDotLine || kind == PenStraightLine ||
           kind == PenStraightDotLine;
}

}  // namespace

std::unique_ptr<CPenStroke> CreatePenStroke(int kind, int width, COLORREF color, int startCap, int endCap,
                                            int extraValue, const CString& extraText) {
    // Example: a brush stroke asked for an arrowhead gets caps 0 and 0; an arrow dot line always
    // ends in an arrowhead whatever endCap was.
    if (!KeepsCaps(kind)) startCap = endCap = 0;
    if (kind == PenArrowDotLine) endCap = CapArrowhead;
    switch (kind) {
    case PenPencil: return std::make_unique<CPencilStroke>(width, color, startCap, endCap, extraValue, extraText);
    case PenArrowDotLine:
        return std::make_unique<CArrowDotLineStroke>(width, color, startCap, endCap, extraValue, extraText);
    case PenDotLine: return std::make_unique<CDotLineStroke>(width, color, startCap, endCap, extraValue, extraText);
    case PenTransparent: return std::make_unique<CTransparentPenStroke>(width, color, extraValue, extraText);
    case PenStraightLine:
        return std::make_unique<CStraightLineStroke>(width, color, startCap, endCap, extraValue, extraText);
    case PenStraightDotLine:
        return std::make_unique<CStraightDotLineStroke>(width, color, startCap, endCap, extraValue, extraText);
    case PenBrush: return std::make_unique<CBrushPenStroke>(width, color, extraValue, extraText);
    case PenSpeed: return std::make_unique<CSpeedPenStroke>(width, color, extraValue, extraText);
    case PenScrubbingBrush: return std::make_unique<CScrubbingBrushStroke>(width, color, extraValue, extraText);
    case PenThreeColor: return std::make_unique<CThreeColorStroke>(width, color, extraValue, extraText);
    case PenGraph1:
    // Both graph kinds share one class, which is told the kind; an unknown kind gives null.
    case PenGraph2: return std::make_unique<CGraphPenStroke>(kind, width, color, extraValue, extraText);
    default: return nullptr;
    }
}

CPenStroke::CPenStroke(int kind, int width, COLORREF color, int startCap, int endCap, int extraValue,
                       const CString& extraText)
    : m_kind(kind),
      m_width(width),
      m_color(color),
      m_startCap(startCap),
      m_endCap(endCap),
      m_extraValue(extraValue),
      m_extraText(extraText) {}

CPenStroke::~CPenStroke() = default;

void CPenStroke::Load(CArchive& ar) {
    // Fields are read in the order Store writes them, then the subclass's own data; the kind is
    // not part of the record, so both orders must change together.
    INT32 width, startCap, endCap, extraValue;
    DWORD color;
    ar >> width >> color >> startCap >> endCap;
    m_width = width;
    m_color = color;
    m_startCap = startCap;
    m_endCap = endCap;
    m_points.Load(ar);
    ar >> extraValue >> m_extraText;
    m_extraValue = extraValue;
    LoadExtra(ar);
}

void CPenStroke::Store(CArchive& ar) const {
    ar << (INT32)m_width << (DWORD)m_color << (INT32)m_startCap << (INT32)m_endCap;
    m_points.Store(ar);
    ar << (INT32)m_extraValue << m_extraText;
    StoreExtra(ar);
}

// Only coordinates are compared; the rest of a point item never makes it new.
bool CPenStroke::IsNewPoint(const CPointItem& a, const CPointItem& b) const {
    return a.x != b.x || a.y != b.y;
}

void CPenStroke::AddPoint(const CPointItem& point) {
    // Appends with no comparison to the last point; IsNewPoint is a separate check.
    m_points.AddItem(point);
}

void CPenStroke::BeginDraw(CDC*, double, int, int, CInkCanvas*) {}

void CPenStroke::DrawSegment(CDC*, int, int) {}

void CPenStroke::EndDraw(CDC*) {}

// The base class draws only the caps; the last argument is unused here.
void CPenStroke::Draw(CDC* pDC, double zoom, int dx, int dy, int) {
    DrawCaps(pDC, zoom, dx, dy);
}

std::unique_ptr<CPenStroke> CPenStroke::MakeEmptyCopy() const {
    std::unique_ptr<CPenStroke> copy =
        CreatePenStroke(m_kind, m_width, m_color, m_startCap, m_endCap, m_extraValue, m_extraText);
    // CreatePenStroke may have zeroed or forced the caps, so they are copied back: the copy has
    // this stroke's caps and no points.
    if (copy) {
        copy->m_startCap = m_startCap;
        copy->m_endCap = m_endCap;
    }
    return copy;
}

void CPenStroke::GetBounds(CRect& rect) const {
    const int n = m_points.GetCount();
    if (n == 0) {
        rect.SetRectEmpty();
        return;
    }
    CPoint p = m_points.GetPoint(0);
    // Inclusive: right and bottom are the largest coordinates, so one point gives a zero-size
    // rectangle.
    rect.SetRect(p.x, p.y, p.x, p.y);
    for (int i = 1; i < n; ++i) {
        p = m_points.GetPoint(i);
        rect.left = std::min<LONG>(rect.left, p.x);
        rect.top = std::min<LONG>(rect.top, p.y);
        rect.right = std::max<LONG>(rect.right, p.x);
        rect.bottom = std::max<LONG>(rect.bottom, p.y);
    }
}

namespace {

// The rectangle spanned by two points, widened by (wx, wy) on each side.
CRect SegmentBox(POINT a, POINT b, int wx, int wy) {
    // Computed wide: points near the ends of the coordinate range must not wrap round.
    auto clamp = [](long long v) { return (int)std::clamp<long long>(v, INT_MIN, INT_MAX); };
    return CRect(clamp((long long)std::min(a.x, b.x) - wx), clamp((long long)std::min(a.y, b.y) - wy),
                 clamp((long long)std::max(a.x, b.x) + wx), clamp((long long)std::max(a.y, b.y) + wy));
}

bool Overlap(const CRect& a, const CRect& b) {
    CRect r;
    // IntersectRect answers nonzero only for a non-empty intersection, so rectangles that merely
    // touch do not overlap.
    return r.IntersectRect(a, b);
}

}  // namespace

bool CPenStroke::HitTest(int x, int y, int tolerance) const {
    const int n = m_points.GetCount();
    // Fewer than two points means no segment, so nothing ever hits.
    if (n < 2) return false;
    const CRect square(x - tolerance, y - tolerance, x + tolerance, y + tolerance);
    for (int j = 1; j < n; ++j) {
        CPoint a = m_points.GetPoint(j - 1), b = m_points.GetPoint(j);
        if (!Overlap(SegmentBox(a, b, tolerance, tolerance), square)) continue;
        bool found = false;
        // Only points within the tolerance square can be near enough.
        const RECT reach{square.left, square.top, square.right + 1, square.bottom + 1};
        WalkLineWithin(reach, a.x, a.y, b.x, b.y, [&](int px, int py) {
            // The distance must be strictly below tolerance, so a tolerance of 0 never hits.
            if (!found && PointDistance(px, py, x, y) < tolerance) found = true;
        });
        if (found) return true;
    }
    return false;
}

bool CPenStroke::CutByEraser(int x, int y, int width, int height, CStrokeList& list, int index) {
    const int n = m_points.GetCount();
    if (n < 2) return false;
    // Centred on (x, y): an odd width of 5 spans x - 2 to x + 3.
    const int left = x - width / 2, top = y - height / 2;
    const CRect eraser(left, top, left + width, top + height);

    std::vector<CPoint> inside;
    int j = 1;
    // The first segment with at least two walked pixels inside the eraser is cut; j ends at its
    // end point's index, or at n when none qualifies and the stroke is left as it was.
    for (; j < n; ++j) {
        CPoint a = m_points.GetPoint(j - 1), b = m_points.GetPoint(j);
        if (!Overlap(SegmentBox(a, b, width / 2, height / 2), eraser)) continue;
        inside.clear();
        WalkLineWithin(eraser, a.x, a.y, b.x, b.y, [&](int px, int py) { inside.emplace_back(px, py); });
        if (inside.size() >= 2) break;
    }
    if (j >= n) return false;

    // Brush and speed strokes are never split; the whole stroke goes.
    if (m_kind == PenBrush || m_kind == PenSpeed) {
        list.RemoveAt(index);
        return true;
    }

    // first and last are where the walk enters and leaves the eraser; dA and dB measure them from
    // the segment's start and end.
    const CPoint first = inside.front(), last = inside.back();
    const CPoint pa = m_points.GetPoint(j - 1), pb = m_points.GetPoint(j);
    const int dA = PointDistance(pa.x, pa.y, first.x, first.y);
    const int dB = PointDistance(pb.x, pb.y, last.x, last.y);

    // Each piece is an empty copy with this stroke's look, holding points from..to with an
    // optional lead point before and tail point after.
    auto piece = [&](int from, int to, const CPoint* lead, const CPoint* tail) {
        std::unique_ptr<CPenStroke> s = MakeEmptyCopy();
        if (lead) s->AddPoint(CPointItem(lead->x, lead->y, 0));
        CPointItem item;
        for (int i = from; i <= to; ++i) {
            m_points.GetItem(item, i);
            s->AddPoint(item);
        }
        if (tail) s->AddPoint(CPointItem(tail->x, tail->y, 0));
        return s;
    };

    // Pieces go in right after this stroke in order, so removing index moves them into its place.
    int at = index + 1;
    // Entry at the segment's start: the head piece is kept only if points precede the start (j >
    // 1).
    if (dA < kCutSlack) {
        if (j > 1) list.InsertAt(piece(0, j - 1, nullptr, &first), at++);
        list.InsertAt(piece(j, n - 1, &last, nullptr), at);
    } else if (dB >= kCutSlack) {
        list.InsertAt(piece(0, j - 1, nullptr, &first), at++);
        list.InsertAt(piece(j, n - 1, &last, nullptr), at);
    } else {
        // Exit at the segment's end: that point is erased, so the tail starts at j + 1 and exists
        // only if points remain after it.
        list.InsertAt(piece(0, j - 1, nullptr, &first), at++);
        if (j < n - 1) list.InsertAt(piece(j + 1, n - 1, &last, nullptr), at);
    }
    list.RemoveAt(index);  // this stroke is deleted here: nothing after this line touches it
    return true;
}

int CPenStroke::DrawingWidth() const {
    // Negative widths draw as 0; larger ones stop at kMaxInkDrawingWidth.
    return std::clamp<int>(m_width, 0, kMaxInkDrawingWidth);
}

CPoint CPenStroke::DevicePoint(CDC* pDC, double zoom, int index, int dx, int dy) const {
    CPoint p = m_points.GetPoint(index);
    CPoint d = PointTwipsToPixels(pDC, zoom, p.x, p.y);
    return CPoint(d.x + dx, d.y + dy);
}

void CPenStroke::DevicePoints(CDC* pDC, double zoom, int dx, int dy, std::vector<POINT>& points) const {
    const int n = m_points.GetCount();
    points.resize(n);
    // The vertical DPI is read once and used for both axes.
    const int dpi = pDC->GetDeviceCaps(LOGPIXELSY);
    for (int i = 0; i < n; ++i) {
        const CPoint p = m_points.GetPoint(i);
        points[i].x = TwipsToPixelsAt(dpi, zoom, p.x) + dx;
        points[i].y = TwipsToPixelsAt(dpi, zoom, p.y) + dy;
    }
}

void CPenStroke::SaveUnderOpenCircles(CDC* pDC, double zoom, int dx, int dy) {
    // Old copies go first, so stale pixels are never restored.
    m_startCapSave.reset();
    m_endCapSave.reset();
    const int n = m_points.GetCount();
    if (n == 0) return;
    const int w = ScaleLineWidth(pDC, zoom, DrawingWidth());
    // w = 1 gives r = 0 and nothing is saved; w = 5 gives r = 5 and a 10 by 10 copy centred on the
    // end point.
    const int r = (5 * w - 5) / 4;
    if (r <= 0) return;
    auto save = [&](int index) {
        CPoint p = DevicePoint(pDC, zoom, index, dx, dy);
        auto mem = std::make_unique<CMemDC>(pDC, 2 * r, 2 * r, kInkOffscreenFill);
        mem->BitBlt(0, 0, 2 * r, 2 * r, pDC, p.x - r, p.y - r, SRCCOPY);
        return mem;
    };
    if (m_startCap == CapOpenCircle) m_startCapSave = save(0);
    if (m_endCap == CapOpenCircle) m_endCapSave = save(n - 1);
}

void CPenStroke::DrawCaps(CDC* pDC, double zoom, int dx, int dy) {
    const int n = m_points.GetCount();
    if (n == 0) {
        m_startCapSave.reset();
        m_endCapSave.reset();
        return;
    }
    const int w = ScaleLineWidth(pDC, zoom, DrawingWidth());
    // Same radius as SaveUnderOpenCircles, so a restore covers the square that was saved.
    const int r = (5 * w - 5) / 4;

    // The point the arrowhead at `end` points away from; false when there is none.
    auto reference = [&](bool atStart, CPoint& ref) {
        if (m_kind == PenStraightLine || m_kind == PenStraightDotLine) {
            // Straight kinds point away from their other end, only with exactly two points.
            if (n != 2) return false;
            ref = DevicePoint(pDC, zoom, atStart ? 1 : 0, dx, dy);
            return true;
        }
        if (n < 3) return false;
        // Other kinds average up to kArrowReferencePoints points next to the end, skipping the end
        // itself: with n = 5 the end cap averages points 3, 2 and 1.
        const int m = std::min(n - 2, kArrowReferencePoints);
        long long sx = 0, sy = 0;
        for (int k = 0; k < m; ++k) {
            CPoint p = DevicePoint(pDC, zoom, atStart ? 1 + k : n - 2 - k, dx, dy);
            sx += p.x;
            sy += p.y;
        }
        ref = CPoint((int)(sx / m), (int)(sy / m));
        return true;
    };

    auto drawCap = [&](int cap, int index, std::unique_ptr<CMemDC>& saved) {
        const CPoint p = DevicePoint(pDC, zoom, index, dx, dy);
        switch (cap) {
        case CapArrowhead: {
            CPoint ref;
            if (!reference(index == 0, ref)) break;
            const int e = w;
            // Offsets are 3w along and 3w/2 across; with w = 4 that is 12 and 6 pixels.
            CPoint tip = RotateOffset(ref.x, ref.y, p.x, p.y, 3 * e, 0);
            CPoint c1 = RotateOffset(ref.x, ref.y, p.x, p.y, 0, 3 * e / 2);
            CPoint c2 = RotateOffset(ref.x, ref.y, p.x, p.y, 0, -(3 * e / 2));
            CPenSelector pen(pDC, PS_SOLID, 1, m_color);
            CBrushSelector brush(pDC, m_color);
            // WINDING fill holds only for this path; selections are undone in reverse order.
            int oldFill = pDC->SetPolyFillMode(WINDING);
            pDC->BeginPath();
            pDC->MoveTo(tip);
            pDC->LineTo(c1);
            pDC->LineTo(c2);
            pDC->CloseFigure();
            pDC->EndPath();
            pDC->StrokeAndFillPath();
            pDC->SetPolyFillMode(oldFill);
            brush.RestoreSelection(pDC);
            pen.RestoreSelection(pDC);
            break;
        }
        case CapFilledDot: {
            // Width 0 counts as 1; w = 4 gives s = 20 and a box from p - 5 to p + 5.
            const int s = 5 * std::max(w, 1);
            CPenSelector pen(pDC, PS_SOLID, 1, m_color);
            CBrushSelector brush(pDC, m_color);
            pDC->Ellipse(p.x - s / 4, p.y - s / 4, p.x - s / 4 + s / 2, p.y - s / 4 + s / 2);
            brush.RestoreSelection(pDC);
            pen.RestoreSelection(pDC);
            break;
        }
        case CapOpenCircle: {
            // Each saved copy is restored at most once, then released.
            if (saved && r > 0) pDC->BitBlt(p.x - r, p.y - r, 2 * r, 2 * r, saved.get(), 0, 0, SRCCOPY);
            saved.reset();
            const int d = std::max(w, 1);
            const int s = 5 * d;
            // The pen is d - 1 wide, so w = 1 draws with width 0.
            CPenSelector pen(pDC, PS_SOLID, d - 1, m_color);
            HGDIOBJ oldBrush = pDC->SelectObject(::GetStockObject(HOLLOW_BRUSH));
            pDC->Ellipse(p.x - s / 4, p.y - s / 4, p.x - s / 4 + s / 2, p.y - s / 4 + s / 2);
            pDC->SelectObject(oldBrush);
            pen.RestoreSelection(pDC);
            break;
        }
        default: break;
        }
    };

    // A one-point stroke draws both caps at the same point.
    drawCap(m_startCap, 0, m_startCapSave);
    drawCap(m_endCap, n - 1, m_endCapSave);
    // Unused copies go too, so every Draw needs a fresh SaveUnderOpenCircles.
    m_startCapSave.reset();
    m_endCapSave.reset();
}
