/*
 * Computes and draws the regular polygon, star and explosion outlines from a shape's two points.
 * RegularCorners spreads a clamped number of corners evenly round a centre, starting at the
 * dragged corner. CShapeStar::Outline turns those corners into tips and inner crossings through
 * StarOutline, and the explosion scales one of three fixed designs into the box its points span.
 * The polygon's bounds, drawing and path all rebuild the corners from points 0 and 1 and the
 * corner count, so a change of count must be followed by RecalcBounds, as AddCorner and
 * RemoveCorner do.
 */
#include "control/shapes/ShapePolygons.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "control/base/PlaneGeometry.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

// Load, Corners and RegularCorners all pass counts through here, into kMinCorners to kMaxCorners.
int ClampCorners(int n) {
    return std::max(polygonshape::kMinCorners, std::min(polygonshape::kMaxCorners, n));
}

struct Design {
    int a, b, c, d;  // the design box: x from a to b, y from c to d
    // Points in design units, added in this order as the burst's outline.
    std::vector<POINT> points;
};

const Design& ExplosionDesign(int kind) {
    static const Design kinds[3] = {
        {7, 925, 13, 440, {{23, 59},   {317, 138}, {362, 58},  {466, 128}, {624, 13},  {608, 118},
                           {788, 101}, {716, 158}, {903, 174}, {756, 217}, {925, 276}, {722, 269},
                           {778, 370}, {602, 298}, {569, 403}, {454, 308}, {366, 440}, {334, 322},
                           {208, 361}, {248, 288}, {13, 301},  {165, 246}, {7, 183},   {204, 163}}},
        {5, 910, 7, 460, {{194, 7},   {364, 147}, {411, 54},  {486, 104}, {625, 14},  {614, 133}, {760, 79},
                          {690, 149}, {910, 152}, {717, 209}, {771, 247}, {691, 268}, {796, 336}, {618, 309},
                          {631, 372}, {515, 342}, {492, 402}, {419, 372}, {370, 421}, {321, 388}, {210, 460},
                          {207, 390}, {59, 381},  {145, 332}, {5, 280},   {169, 255}, {54, 186},  {231, 176}}},
        {4,
         933,
         44,
         448,
         {{4, 99},
          {414, 143},
          {544, 44},
          {590, 160},
          {844, 101},
          {716, 222},
          {933, 318},
          {670, 315},
          {617, 448},
          {468, 369},
          {246, 440},
          {304, 306},
          {73, 302},
          {240, 205}}},
    };
    // kind must be 1 to 3; BuildExplosionPoints checks that before calling.
    return kinds[kind - 1];
}

}  // namespace

std::vector<POINT> RegularCorners(POINT c, POINT t, int n) {
    n = ClampCorners(n);
    std::vector<POINT> corners((size_t)n);
    // Example: c=(0,0), t=(100,0), n=4 gives r=100 and step pi/2, so corners 1 to 3 lie at theta0
    // plus pi/2, pi and 3pi/2, each truncated to whole units.
    const int r = PointDistance(c.x, c.y, t.x, t.y);
    const double theta0 = LineAngle(c.x, c.y, t.x, t.y);
    const double step = kTwoPi / n;
    // Corner 0 is t itself, not recomputed, so the dragged point stays exact despite truncation.
    corners[0] = t;
    for (int k = 1; k < n; ++k) {
        double theta = k * step + theta0;
        // A single subtraction wraps the angle: theta0=5.5 with step pi/2 gives 7.07 at k=1, which
        // wraps to 0.79.
        if (theta > kTwoPi) theta -= kTwoPi;
        corners[(size_t)k] = POINT{c.x + TruncToInt(r * CosQuadrant(theta)), c.y + TruncToInt(r * SinQuadrant(theta))};
    }
    return corners;
}

std::vector<POINT> StarOutline(const std::vector<POINT>& tips) {
    std::vector<POINT> outline;
    const size_t n = tips.size();
    if (n == 0) return outline;
    outline.reserve(2 * n);
    for (size_t i = 0; i < n; ++i) {
        // The inner vertex between tips i and i+1 is where chord i to i+2 crosses chord i+1 to
        // i-1; for five tips at i=0, those are chords 0-2 and 1-4.
        const POINT a = tips[i], b = tips[(i + 2) % n], d = tips[(i + 1) % n], e = tips[(i + n - 1) % n];
        const CPoint x = LineIntersection(a.x, a.y, b.x, b.y, d.x, d.y, e.x, e.y);
        // Tips and crossings alternate, giving 2n points that start at tip 0.
        outline.push_back(a);
        outline.push_back(POINT{x.x, x.y});
    }
    return outline;
}

// --- regular polygon -------------------------------------------------------------------------------

int CShapeRegularPolygon::Corners() const {
    // The count is clamped again on every read, so any value held in corners yields a usable
    // count.
    return ClampCorners(corners);
}

void CShapeRegularPolygon::Load(CArchive& ar, int mode) {
    CShapeElement::Load(ar, mode);
    int32_t n = 0;
    ar >> n;
    // A stored count out of range is clamped on load rather than rejected.
    corners = ClampCorners(n);
}

void CShapeRegularPolygon::Store(CArchive& ar, int mode) {
    CShapeElement::Store(ar, mode);
    ar << (int32_t)corners;
}

std::vector<POINT> CShapeRegularPolygon::Outline(POINT c, POINT t) {
    return RegularCorners(c, t, Corners());
}

int CShapeRegularPolygon::SetBoundsFromPoints(CPointList* screenPoints) {
    // An empty or missing list returns 1 without changing anything.
    if (!screenPoints || screenPoints->GetCount() == 0) return 1;
    points.RemoveAll();
    // Only the first two screen points, the centre and the first corner, are kept, converted from
    // pixels to twips.
    for (int i = 0; i < std::min(2, screenPoints->GetCount()); ++i) {
        const CPoint p = screenPoints->GetPoint(i);
        points.Add(DocPixelsToTwips(p.x), DocPixelsToTwips(p.y));
    }
    const CRect box = ShiftPointsToBox(RegularCorners(ListPoint(&points, 0), ListPoint(&points, 1), Corners()), false);
    // The box is at least 4 units wide and high, so a degenerate polygon still gets a box.
    SetRect(box.left, box.top, std::max((int)box.right, (int)box.left + 4),
            std::max((int)box.bottom, (int)box.top + 4));
    FitBoundsToDrawing(200);
    return 1;
}

int CShapeRegularPolygon::RecalcBounds() {
    if (points.GetCount() == 0) return 1;
    // Only the corners count for the box, so the centre takes no part beyond its corners.
    return SettleAtBox(
        ShiftPointsToBox(RegularCorners(ListPoint(&points, 0), ListPoint(&points, 1), Corners()), false));
}

void CShapeRegularPolygon::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                     UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const POINT c = ListPoint(pts, 0), t = ListPoint(pts, 1);
    const std::vector<POINT> outline = Outline(c, t);
    // A star too small for its tips returns an empty outline and draws nothing.
    if (outline.empty()) return;
    FillPolygon(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, outline.data(), (int)outline.size());
    if (Measuring()) {
        // Measuring marks the radius c-t and the side from corner 1 to corner 0.
        DrawDimension(pDC, zoom, c.x, c.y, t.x, t.y, 0);
        DrawDimension2(pDC, outline[1].x, outline[1].y, outline[0].x, outline[0].y);
    }
}

void CShapeRegularPolygon::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const std::vector<POINT> outline = Outline(ListPoint(pts, 0), ListPoint(pts, 1));
    if (outline.empty()) return;
    HDC hdc = pDC->GetSafeHdc();
    // WINDING is set around the outline, and the caller's fill mode is restored after.
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    AddPolylinePath(pDC, zoom, outline.data(), (int)outline.size());
    SetPolyFillMode(hdc, oldMode);
}

void CShapeRegularPolygon::AddCorner() {
    // Only the upper bound is checked here; RecalcBounds runs even when the count did not change.
    if (corners < polygonshape::kMaxCorners) ++corners;
    RecalcBounds();
}

void CShapeRegularPolygon::RemoveCorner() {
    if (CanRemoveCorner()) --corners;
    RecalcBounds();
}

// The index is ignored: Insert and Remove change the corner count, and any other edit does
// nothing.
void CShapeRegularPolygon::EditVertex(VertexEdit edit, int) {
    if (edit == VertexEdit::Insert) AddCorner();
    if (edit == VertexEdit::Remove) RemoveCorner();
}

// --- star ------------------------------------------------------------------------------------------------

std::vector<POINT> CShapeStar::Outline(POINT c, POINT t) {
    // When the centre and corner are less than 10 units apart, x and y distances summed, the star
    // gets no outline, so nothing is drawn or added to a path.
    if (std::abs(c.y - t.y) + std::abs(c.x - t.x) < 10) return {};
    return StarOutline(RegularCorners(c, t, Corners()));
}

// --- explosion -------------------------------------------------------------------------------------------

int CShapeExplosion::BuildExplosionPoints(CPointList* list, int x0, int y0, int x1, int y1) {
    // Any other kind returns 0 and leaves the list as it was.
    if (!list || kind < 1 || kind > 3) return 0;
    const Design& design = ExplosionDesign(kind);
    // Width and height are 64-bit so that w * mx cannot overflow before the division.
    const int64_t w = std::abs((int64_t)x0 - x1), h = std::abs((int64_t)y0 - y1);
    const int left = std::min(x0, x1), top = std::min(y0, y1);
    list->RemoveAll();
    for (POINT p : design.points) {
        // Mirrored, a design point lies as far from the box's far edge as it lay from the
        // near one, so the burst stays inside the box.
        const int64_t mx = x0 < x1 ? p.x - design.a : design.b - p.x;
        const int64_t ny = y0 < y1 ? p.y - design.c : design.d - p.y;
        // Example: kind 1 spans x from 7 to 925; a design x of 23 gives mx=16 when dragged left to
        // right and 902 when dragged right to left, then left + w*mx/918, truncated.
        list->Add(left + (int)(w * mx / (design.b - design.a)), top + (int)(h * ny / (design.d - design.c)));
    }
    return 1;
}

void CShapeExplosion::GetBurstOutline(POINT a, POINT b, CPointList* outline) {
    // The result is not checked, so for a bad kind the outline keeps its previous points.
    BuildExplosionPoints(outline, a.x, a.y, b.x, b.y);
}

void CShapeExplosion::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                                UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() == 0) return;
    const POINT a = ListPoint(pts, 0), b = ListPoint(pts, 1);
    CPointList burst;
    if (!BuildExplosionPoints(&burst, a.x, a.y, b.x, b.y)) return;
    FillPointList(pDC, zoom, lineStyle, lineColour, fillStyle, fillColour, &burst);
    // Size marks use the two drag points, not the burst.
    DrawSizeMarks(pDC, zoom, pts);
}
