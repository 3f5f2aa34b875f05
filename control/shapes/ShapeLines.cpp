/*
 * Draws the Line page shapes with GDI calls and keeps each polyline's smooth-flag array in step
 * with its points. Each stroking branch selects a CPenSelector, traces its points and restores the
 * pen before any line ends, labels or measuring marks are drawn; where the ends need the width, it
 * is read while the pen is still selected. Polyline flags travel after the shape record through
 * Load and Store, and the vertex edits insert, erase or pad flags along with points. A nonzero
 * flag turns a corner into the midpoint-to-midpoint cubic built by Vertex. Closed polylines trace
 * that same outline either into a caller's path or into their own path, which they then stroke and
 * fill.
 */
#include "control/shapes/ShapeLines.h"

#include <algorithm>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// The vertex V between A and B: a straight corner, or a cubic from the middle of the
// incoming edge to the middle of the outgoing one whose control points lie half way
// between those middles and V.
void Vertex(HDC hdc, POINT a, POINT v, POINT b, bool smooth) {
    // Example: a=(0,0), v=(100,0), b=(100,100) gives m1=(50,0), c1=(75,0), m2=(100,50),
    // c2=(100,25); the segment runs to (50,0) and the curve ends at (100,50), where the next
    // vertex's LineTo picks up. The halves truncate toward zero in integer division.
    if (!smooth) {
        LineTo(hdc, v.x, v.y);
        return;
    }
    const POINT m1{(v.x + a.x) / 2, (v.y + a.y) / 2};
    const POINT c1{(v.x + m1.x) / 2, (v.y + m1.y) / 2};
    const POINT m2{(v.x + b.x) / 2, (v.y + b.y) / 2};
    const POINT c2{(v.x + m2.x) / 2, (v.y + m2.y) / 2};
    LineTo(hdc, m1.x, m1.y);
    BezierTo(hdc, c1.x, c1.y, c2.x, c2.y, m2.x, m2.y);
}

// An empty list draws nothing, and a single point only moves the current position.
void Polyline(HDC hdc, const std::vector<POINT>& p) {
    if (p.empty()) return;
    MoveToEx(hdc, p[0].x, p[0].y, nullptr);
    for (size_t i = 1; i < p.size(); ++i) LineTo(hdc, p[i].x, p[i].y);
}

}  // namespace

// --- straight line -----------------------------------------------------------------------------------

CShapeLine::CShapeLine(CDocContext* document, CDocElement* parent)
    : CLibraryShape(document, parent, lineshape::kLine, shapecap::kOutline | shapecap::kSnapAngle) {
    startEnd = endEnd = 1;
}

// The base defaults run first; the line then keeps two labels, one for each end.
void CShapeLine::DefaultLabels() {
    CShapeElement::DefaultLabels();
    labelCount = 2;
    labels[0] = L"A";
    labels[1] = L"B";
}

void CShapeLine::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16,
                           COLORREF) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    HDC hdc = pDC->GetSafeHdc();
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    MoveToEx(hdc, p0.x, p0.y, nullptr);
    LineTo(hdc, p1.x, p1.y);
    // The width is read while the pen is still selected and passed to DrawLineEnds, so the ends,
    // drawn after the restore, still get the stroke width.
    const int w = pen.GetWidth();
    pen.RestoreSelection(pDC);
    DrawLineEnds(pDC, zoom, p0, p1, p0, p1, lineColour, w);
    // labels[0] is given the segment as p1 to p0 and labels[1] as p0 to p1, so with labelCount 1
    // only the first of the two is drawn.
    if (labelCount > 0) DrawRayLabel(pDC, p1.x, p1.y, p0.x, p0.y, zoom, labels[0], lineColour);
    if (labelCount > 1) DrawRayLabel(pDC, p0.x, p0.y, p1.x, p1.y, zoom, labels[1], lineColour);
    if (Measuring()) DrawDimension(pDC, zoom, p0.x, p0.y, p1.x, p1.y, 1);
}

// --- polylines ----------------------------------------------------------------------------------------

CShapePolyline::CShapePolyline(CDocContext* document, CDocElement* parent, UINT16 id, unsigned caps)
    : CLibraryShape(document, parent, id, caps) {
    // Only the open polyline gets both end settings set to 1; CShapeClosedPolyline passes its own
    // id and keeps what the base set.
    if (id == lineshape::kPolyline) startEnd = endEnd = 1;
}

void CShapePolyline::Load(CArchive& ar, int mode) {
    CShapeElement::Load(ar, mode);
    smoothFlags.clear();
    DWORD count = 0;
    ar >> count;
    // Read in blocks, never reserving for a count the data may not hold: a damaged count
    // runs into the end of the data instead of into a huge allocation.
    BYTE block[1024];
    std::vector<BYTE> read;
    for (DWORD done = 0; done < count;) {
        const DWORD wanted = std::min<DWORD>(count - done, sizeof block);
        const UINT got = ar.Read(block, wanted);
        // Bytes are kept only until read holds one per point; the rest of a longer record is still
        // consumed from the archive but dropped. Example: 5 points and a count of 2000 read a
        // 1024-byte block keeping 5, then a 976-byte block keeping none.
        if (read.size() < (size_t)points.GetCount()) {
            const size_t keep = std::min<size_t>(got, (size_t)points.GetCount() - read.size());
            read.insert(read.end(), block, block + keep);
        }
        // A short read ends the load with an end-of-file exception, after the bytes it did get
        // were kept.
        if (got < wanted) AfxThrowArchiveException(CArchiveException::endOfFile);
        done += wanted;
    }
    // A nonzero count is padded or cut to the point count with sharp (0) flags, so 5 points and 3
    // flags give the 3 read flags and two zeros; a zero count leaves the array empty, the
    // straight-segment form.
    if (count > 0) read.resize((size_t)points.GetCount(), 0);
    smoothFlags = std::move(read);
}

// Writes the count as a DWORD and then the bytes, the layout Load reads back; an empty array
// writes only a zero count.
void CShapePolyline::Store(CArchive& ar, int mode) {
    CShapeElement::Store(ar, mode);
    ar << (DWORD)smoothFlags.size();
    if (!smoothFlags.empty()) ar.Write(smoothFlags.data(), (UINT)smoothFlags.size());
}

void CShapePolyline::SetSmoothFlags(const std::vector<BYTE>& flags) {
    // The flags are taken as given, with no length check; GetVertexSmooth treats any point beyond
    // them as sharp.
    smoothFlags = flags;
}

void CShapePolyline::InsertVertex(int index) {
    if (index < 0 || index >= points.GetCount()) return;
    const POINT v = ListPoint(&points, index);
    // The new point goes at index, so the old vertex moves to index+1 and both stay in the list.
    points.InsertAt(index, v.x + lineshape::kInsertedOffset, v.y + lineshape::kInsertedOffset);
    if (!smoothFlags.empty()) {
        // points has already grown, so count - 1 is the old point count. A short array is padded
        // with sharp flags first, so flags[index] exists before it is copied to the new point.
        // Example: 4 points and 2 flags, insert at 3: pad to 4, copy flag 3, giving 5 flags. An
        // empty array stays empty.
        smoothFlags.resize((size_t)points.GetCount() - 1, 0);
        smoothFlags.insert(smoothFlags.begin() + index, smoothFlags[(size_t)index]);
    }
    RecalcBounds();
}

void CShapePolyline::RemoveVertex(int index) {
    // At least two points always remain; a flag is erased only when the array reaches that index,
    // so a short array stays short.
    if (index < 0 || index >= points.GetCount() || points.GetCount() <= 2) return;
    CPointItem removed;
    points.RemoveAt(removed, index);
    if ((size_t)index < smoothFlags.size()) smoothFlags.erase(smoothFlags.begin() + index);
    RecalcBounds();
}

BYTE CShapePolyline::GetVertexSmooth(int index) const {
    // Any index outside the array, including every index of an empty one, reads as sharp.
    return index >= 0 && (size_t)index < smoothFlags.size() ? smoothFlags[(size_t)index] : 0;
}

void CShapePolyline::SetVertexSmooth(int index, BYTE flag) {
    if (index < 0 || index >= points.GetCount()) return;
    // An array of a different length, longer or shorter, is cut or padded to one flag per point
    // before the write.
    if (smoothFlags.size() != (size_t)points.GetCount()) smoothFlags.resize((size_t)points.GetCount(), 0);
    smoothFlags[(size_t)index] = flag;
}

void CShapePolyline::EditVertex(VertexEdit edit, int index) {
    switch (edit) {
    case VertexEdit::Insert: InsertVertex(index); break;
    case VertexEdit::Remove: RemoveVertex(index); break;
    // Any nonzero flag toggles to 0, and 0 toggles to 1.
    case VertexEdit::ToggleSmooth: SetVertexSmooth(index, GetVertexSmooth(index) ? 0 : 1); break;
    }
}

void CShapePolyline::DrawClosedMarks(CDC* pDC, double zoom, const std::vector<POINT>& p) {
    if (!Measuring() || p.size() < 2) return;
    // Two points form one segment, measured once with the last argument 1, as the straight line
    // is.
    if (p.size() == 2) {
        DrawDimension(pDC, zoom, p[0].x, p[0].y, p[1].x, p[1].y, 1);
        return;
    }
    const size_t n = p.size();
    for (size_t i = 0; i < n; ++i) {
        // Indices wrap around, so for n=3 at i=0 the angle is at p[0] between p[2] and p[1], and
        // each edge v to b is dimensioned once.
        const POINT a = p[(i + n - 1) % n], v = p[i], b = p[(i + 1) % n];
        DrawDimension(pDC, zoom, v.x, v.y, b.x, b.y, 0);
        DrawAngleMark(pDC, a.x, a.y, v.x, v.y, b.x, b.y);
    }
}

void CShapePolyline::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16,
                               COLORREF) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    std::vector<POINT> p = ListPoints(pts);
    HDC hdc = pDC->GetSafeHdc();
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int w = pen.GetWidth();
    // Without flags the points are stroked as they stand and no line ends are drawn.
    if (smoothFlags.empty()) {
        Polyline(hdc, p);
        pen.RestoreSelection(pDC);
    } else {
        // ApplyPreview runs only on the smooth branch and changes p, which is also what
        // DrawPathMarks then receives.
        ApplyPreview(p);
        const size_t n = p.size();
        MoveToEx(hdc, p[0].x, p[0].y, nullptr);
        // Only vertices 1 to n-2 use their flag; the first and last points are never curved, so
        // flags 0 and n-1 have no effect on an open polyline.
        for (size_t i = 1; i + 1 < n; ++i) Vertex(hdc, p[i - 1], p[i], p[i + 1], GetVertexSmooth((int)i) != 0);
        LineTo(hdc, p[n - 1].x, p[n - 1].y);
        pen.RestoreSelection(pDC);
        // Line ends are given the first and last segments of the points, not of the curves.
        if (n >= 2) DrawLineEnds(pDC, zoom, p[0], p[1], p[n - 2], p[n - 1], lineColour, w);
    }
    DrawPathMarks(pDC, zoom, p);
}

void CShapeClosedPolyline::SmoothOutline(HDC hdc, const std::vector<POINT>& p) {
    const size_t n = p.size();
    auto smooth = [&](size_t i) { return GetVertexSmooth((int)i) != 0; };
    // When vertex 0 is smooth its curve ends at the middle of edge 0-1, so the figure starts
    // there; otherwise it starts at p[0].
    const POINT s = smooth(0) ? POINT{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2} : p[0];
    MoveToEx(hdc, s.x, s.y, nullptr);
    for (size_t i = 1; i + 1 < n; ++i) Vertex(hdc, p[i - 1], p[i], p[i + 1], smooth(i));
    // The last two calls wrap around. Vertex n-1 bends toward p[0] and vertex 0 toward p[1].
    // Vertex 0 ends at the same truncated midpoint s when smooth, or at p[0] (which is s) when
    // sharp, so the closing LineTo adds no length in either case.
    Vertex(hdc, p[n - 2], p[n - 1], p[0], smooth(n - 1));
    Vertex(hdc, p[n - 1], p[0], p[1], smooth(0));
    LineTo(hdc, s.x, s.y);
    CloseFigure(hdc);
}

void CShapeClosedPolyline::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    std::vector<POINT> p = ListPoints(pts);
    // Unlike DrawShape, this applies ApplyPreview on every branch, including the two-point and
    // unflagged ones.
    ApplyPreview(p);
    HDC hdc = pDC->GetSafeHdc();
    // Up to two points add an open polyline to the path.
    if (p.size() <= 2) {
        Polyline(hdc, p);
        return;
    }
    // WINDING is set only around the outline, and the caller's fill mode is restored after.
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    if (smoothFlags.empty())
        AddPolylinePath(pDC, zoom, p.data(), (int)p.size());
    else
        SmoothOutline(hdc, p);
    SetPolyFillMode(hdc, oldMode);
}

void CShapeClosedPolyline::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                     UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    std::vector<POINT> p = ListPoints(pts);
    HDC hdc = pDC->GetSafeHdc();
    // Up to two points enclose nothing, so they are only stroked.
    if (p.size() <= 2) {
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        Polyline(hdc, p);
        pen.RestoreSelection(pDC);
    } else if (smoothFlags.empty()) {
        FillPolygon(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, p.data(), (int)p.size());
    } else {
        ApplyPreview(p);
        // Brush and pen are both selected before BeginPath so that StrokeAndFillPath uses them for
        // the flagged outline; the fill mode is WINDING only for that path.
        CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        const int oldMode = SetPolyFillMode(hdc, WINDING);
        BeginPath(hdc);
        SmoothOutline(hdc, p);
        EndPath(hdc);
        StrokeAndFillPath(hdc);
        AbortPath(hdc);
        SetPolyFillMode(hdc, oldMode);
        brush.RestoreSelection(pDC);
        pen.RestoreSelection(pDC);
    }
    // DrawClosedMarks receives p after ApplyPreview when the smooth branch ran.
    DrawClosedMarks(pDC, zoom, p);
}

// --- double line, arc and freehand tools --------------------------------------------------------------

void CShapeDoubleLine::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16,
                                 COLORREF) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    HDC hdc = pDC->GetSafeHdc();
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int w = pen.GetWidth();
    // L is the segment length and ±2w the side offsets, two pen widths. The p1-end calls take the
    // direction reversed, and their offset signs are flipped with it, which pairs a1 with b1 and
    // a2 with b2.
    const int L = PointDistance(p0.x, p0.y, p1.x, p1.y);
    const CPoint a1 = RotateOffset(p0.x, p0.y, p1.x, p1.y, -L, -2 * w);
    const CPoint b1 = RotateOffset(p1.x, p1.y, p0.x, p0.y, -L, 2 * w);
    const CPoint a2 = RotateOffset(p0.x, p0.y, p1.x, p1.y, -L, 2 * w);
    const CPoint b2 = RotateOffset(p1.x, p1.y, p0.x, p0.y, -L, -2 * w);
    MoveToEx(hdc, a1.x, a1.y, nullptr);
    LineTo(hdc, b1.x, b1.y);
    MoveToEx(hdc, a2.x, a2.y, nullptr);
    LineTo(hdc, b2.x, b2.y);
    pen.RestoreSelection(pDC);
    // The dimension is measured along the a2-b2 stroke.
    if (Measuring()) DrawDimension(pDC, zoom, a2.x, a2.y, b2.x, b2.y, 1);
}

CShapeArc::CShapeArc(CDocContext* document, CDocElement* parent) : CLibraryShape(document, parent, lineshape::kArc, 0) {
    startEnd = endEnd = 1;
}

void CShapeArc::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16,
                          COLORREF) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    // While the tool is dragged, only the chord p0-p1 is stroked, with no line ends.
    MoveToEx(pDC->GetSafeHdc(), p0.x, p0.y, nullptr);
    LineTo(pDC->GetSafeHdc(), p1.x, p1.y);
    pen.RestoreSelection(pDC);
    if (Measuring()) DrawDimension(pDC, zoom, p0.x, p0.y, p1.x, p1.y, 1);
}

void CShapeFreehandLine::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                   UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const std::vector<POINT> p = ListPoints(pts);
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int w = pen.GetWidth();
    Polyline(pDC->GetSafeHdc(), p);
    pen.RestoreSelection(pDC);
    const size_t n = p.size();
    // Line ends use the first and last segments, for any list of two points or more.
    if (n >= 2) DrawLineEnds(pDC, zoom, p[0], p[1], p[n - 2], p[n - 1], lineColour, w);
    if (!Measuring() || n < 2) return;
    // Two points are measured as one line (last argument 1); longer lists get a dimension on every
    // segment, with 0.
    if (n == 2) {
        DrawDimension(pDC, zoom, p[0].x, p[0].y, p[1].x, p[1].y, 1);
        return;
    }
    for (size_t i = 1; i < n; ++i) DrawDimension(pDC, zoom, p[i - 1].x, p[i - 1].y, p[i].x, p[i].y, 0);
}

void CShapeFreehandShape::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                    UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    // Up to two points are only stroked; from three points on, the list goes to FillPointList with
    // the fill style and colour.
    if (pts->GetCount() <= 2) {
        CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
        Polyline(pDC->GetSafeHdc(), ListPoints(pts));
        pen.RestoreSelection(pDC);
        return;
    }
    FillPointList(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, pts);
}

void CShapeFreehandShape::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    // Same split as DrawShape: a short list adds an open polyline, a longer one a closed path.
    if (pts->GetCount() <= 2)
        Polyline(pDC->GetSafeHdc(), ListPoints(pts));
    else
        AddClosedPath(pDC, zoom, pts);
}
