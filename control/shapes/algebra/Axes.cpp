/*
 * Creates the algebra page's axis figures by id and draws them. The number line, plane axes and
 * grid store two end or corner points and an origin at index 2; RecalcBounds keeps that origin on
 * the line or inside the box. Their DrawShape draws arrowed axes, then dots and numbers every 20
 * line units. labels[0] names the origin and labels[1] (and labels[2] for y) give the value per
 * tick. The space axes draw three arrowed axes from the box's lower-left corner. The interval and
 * ray marks fill and stroke a curve from P0 down to a base line at P1's height, with end marks and
 * letters.
 */
#include "control/shapes/algebra/Axes.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "control/base/Cp936.h"
#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/shapes/algebra/FunctionCurves.h"
#include "control/shapes/frame/StandardBodies.h"
#include "platform/Dc.h"

namespace {

constexpr int kAxisPenCode = 7;  // solid, 2 line units
constexpr int kGridPenCode = 2;  // solid, 1 line unit
// This is the tick and grid spacing in line units, scaled to device units by ScaleLineWidth.
constexpr int kTickStepUnits = 20;
constexpr int kArrowKind = 4;
constexpr UINT16 kNoFill = kFillNone;

// Clamps v into the range of a and b given in either order, so a box given right-to-left still
// works.
int ClampBetween(int v, int a, int b) {
    const int lo = std::min(a, b), hi = std::max(a, b);
    return std::max(lo, std::min(hi, v));
}

// Formats a 64-bit value in decimal. leadingSpace puts a space before it, which the upward y-axis
// labels use.
CString Number(int64_t value, bool leadingSpace = false) {
    wchar_t text[32];
    swprintf(text, 32, leadingSpace ? L" %lld" : L"%lld", (long long)value);
    return CString(text);
}

void SetLetters(CShapeElement& shape, std::initializer_list<const wchar_t*> letters) {
    // The base defaults are restored first. Then the leading labels are overwritten and labelCount
    // is set to how many were given.
    shape.CShapeElement::DefaultLabels();
    uint32_t i = 0;
    for (const wchar_t* letter : letters) shape.labels[i++] = letter;
    shape.labelCount = i;
}

// What the axis bodies share: the axis pen's width, the tick step and the text helpers.
struct AxisKit {
    CPresetShape& shape;
    CDC* pDC;
    double zoom;
    COLORREF colour;
    int w = 1;  // the axis pen's device width: tick dots and arrowheads
    // This is the device distance between ticks. Like w, it is set from the selected pen before
    // anything is drawn.
    int step = 1;

    int Units(int n) const { return ScaleLineWidth(pDC, zoom, n); }
    CSize Measure(const CString& text) const {
        CSize size;
        shape.MeasureLabel(size, pDC, zoom, text);
        return size;
    }
    void Dot(int x, int y) const { shape.DrawDot(pDC, x, y, colour, w); }
    void Text(int x, int y, const CString& text) const { shape.DrawLabel(pDC, x, y, zoom, text, colour); }
    void Arrow(POINT from, POINT to) const {
        shape.DrawLineEndEx(pDC, zoom, from.x, from.y, to.x, to.y, kArrowKind, colour, w);
    }
};

}  // namespace

// Counts the ticks between the origin and an end, leaving out the last whole step. For example,
// distance 95 with step 20 gives k=4 and ticks at 20, 40 and 60. A distance under 40, or a
// non-positive step, gives none.
int TickCount(int distance, int step) {
    if (step <= 0) return 0;
    const int k = std::abs(distance) / step;
    return k > 1 ? k - 1 : 0;
}

// For example, start 5, delta -2 and i 3 give -1.
int64_t TickValue(int64_t start, int64_t delta, int i) {
    return start + delta * i;
}

// Returns null for any id that is not an axis figure.
CShapeElement* CreateAxisShape(UINT16 id, CDocContext* d, CDocElement* p) {
    switch (id) {
    case axisid::kNumberLine: return new CShapeNumberLine(d, p);
    case axisid::kCoordinateAxes: return new CShapeCoordinateAxes(d, p);
    case axisid::kSpaceAxes: return new CShapeSpaceAxes(d, p);
    case axisid::kIntervalRay: return new CShapeIntervalRay(d, p);
    case axisid::kInterval: return new CShapeInterval(d, p);
    case axisid::kCoordinateGrid: return new CShapeCoordinateGrid(d, p);
    default: return nullptr;
    }
}

// Axis ids are tried first; any other id goes to CreateFunctionCurve.
CShapeElement* CreateAlgebraShape(UINT16 id, CDocContext* d, CDocElement* p) {
    if (CShapeElement* axis = CreateAxisShape(id, d, p)) return axis;
    return CreateFunctionCurve(id, d, p);
}

// --- number line --------------------------------------------------------------------------------------

void CShapeNumberLine::DefaultLabels() {
    SetLetters(*this, {L"O", L"1"});
}

void CShapeNumberLine::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                                 COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    std::vector<POINT> p = {ListPoint(pts, 0), ListPoint(pts, 1)};
    POINT o = pts->GetCount() >= 3 ? ListPoint(pts, 2) : POINT{(p[0].x + p[1].x) / 2, (p[0].y + p[1].y) / 2};
    // A line wider than tall counts as horizontal; a tie counts as vertical. The second end and
    // the origin move onto the first end's line, and the origin is clamped between the ends.
    const bool horizontal = std::abs(p[0].x - p[1].x) > std::abs(p[0].y - p[1].y);
    if (horizontal) {
        p[1].y = o.y = p[0].y;
        o.x = ClampBetween(o.x, p[0].x, p[1].x);
    } else {
        p[1].x = o.x = p[0].x;
        o.y = ClampBetween(o.y, p[0].y, p[1].y);
    }
    p.push_back(o);
    // The ends and the origin pass through ApplyPreview together, and o is read back so the ticks
    // follow the adjusted points.
    ApplyPreview(p);
    o = p[2];

    AxisKit kit{*this, pDC, zoom, lineColour};
    CPenSelector pen(pDC, zoom, kAxisPenCode, lineColour);
    kit.w = pen.GetWidth();
    // The step never drops below 1 device unit, so TickCount always gets a positive step.
    kit.step = std::max(kit.Units(kTickStepUnits), 1);
    MoveToEx(hdc, p[0].x, p[0].y, nullptr);
    LineTo(hdc, p[1].x, p[1].y);
    kit.Arrow(p[0], p[1]);

    // Texts centred below a horizontal line, right of a vertical one.
    auto textAt = [&](int along, const CString& text) {
        const CSize size = kit.Measure(text);
        if (horizontal)
            kit.Text(along - size.cx / 2, o.y + kit.Units(2), text);
        else
            kit.Text(o.x + kit.Units(3), along - size.cy / 2, text);
    };
    const int originAlong = horizontal ? o.x : o.y;
    int64_t start = 0;
    if (!labels[0].IsEmpty()) {
        kit.Dot(o.x, o.y);
        textAt(originAlong, labels[0]);
        // start takes the number AtoiCp936 reads from labels[0]. For example, start 5 with step
        // value 2 gives 7, 9 and so on toward the second end, and 3, 1 and so on toward the first.
        start = AtoiCp936(labels[0]);
    }
    if (!labels[1].IsEmpty()) {
        // The step value is at least 1, whatever labels[1] reads as.
        const int64_t n = std::max(AtoiCp936(labels[1]), 1);
        for (int side = 0; side < 2; ++side) {
            const POINT end = side == 0 ? p[1] : p[0];
            const int endAlong = horizontal ? end.x : end.y;
            const int direction = endAlong >= originAlong ? 1 : -1;
            const int ticks = TickCount(endAlong - originAlong, kit.step);
            for (int i = 1; i <= ticks; ++i) {
                const int along = originAlong + direction * i * kit.step;
                kit.Dot(horizontal ? along : o.x, horizontal ? o.y : along);
                textAt(along, Number(TickValue(start, side == 0 ? n : -n, i)));
            }
        }
        // Without an origin label, a dot and "0" still mark the origin once ticks are drawn. With
        // both labels empty, only the arrowed line is drawn.
        if (labels[0].IsEmpty()) {
            kit.Dot(o.x, o.y);
            textAt(originAlong, L"0");
        }
    }
    pen.RestoreSelection(pDC);
}

int CShapeNumberLine::SetBoundsFromPoints(CPointList* screenPoints) {
    // The caller's second screen point is snapped onto the first point's horizontal or vertical
    // before storing, with ties going vertical. The caller's list itself is changed.
    if (screenPoints && screenPoints->GetCount() >= 2) {
        const POINT a = ListPoint(screenPoints, 0);
        POINT* b = screenPoints->GetPointRef(1);
        if (std::abs(a.y - b->y) >= std::abs(a.x - b->x))
            b->x = a.x;
        else
            b->y = a.y;
    }
    CShapeElement::SetBoundsFromPoints(screenPoints);
    if (points.GetCount() < 2) return 1;
    const POINT a = ListPoint(&points, 0);
    POINT* b = points.GetPointRef(1);
    // After storing, an origin halfway along is appended and the end is aligned again on the
    // stored points, using the same tie rule.
    if (std::abs(a.y - b->y) < std::abs(a.x - b->x)) {
        points.Add((a.x + b->x) / 2, a.y);
        points.GetPointRef(1)->y = a.y;
    } else {
        points.Add(a.x, (a.y + b->y) / 2);
        points.GetPointRef(1)->x = a.x;
    }
    return 1;
}

int CShapeNumberLine::RecalcBounds() {
    if (points.GetCount() >= 3) {
        const POINT a = ListPoint(&points, 0);
        POINT* b = points.GetPointRef(1);
        POINT* o = points.GetPointRef(2);
        if (std::abs(a.y - b->y) < std::abs(a.x - b->x)) {
            // If the line changed direction, both the old origin and the end lie off the new line,
            // so the origin is re-centred. For example, A=(0,0), old origin (0,50) and B moved to
            // (200,10) give origin x 100; then origin and B go to y 0.
            if (a.y != o->y && a.y != b->y) o->x = (a.x + b->x) / 2;
            o->y = b->y = a.y;
            o->x = ClampBetween(o->x, a.x, b->x);
        } else {
            if (a.x != o->x && a.x != b->x) o->y = (a.y + b->y) / 2;
            o->x = b->x = a.x;
            o->y = ClampBetween(o->y, a.y, b->y);
        }
    }
    return CShapeElement::RecalcBounds();
}

// --- plane axes and grid --------------------------------------------------------------------------------

void CShapeCoordinateAxes::DefaultLabels() {
    // The three labels are the origin text, the x value per tick and the y value per tick.
    SetLetters(*this, {L"O", L"1", L"1"});
}

int CShapeCoordinateAxes::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    standardbody::AddMidpoint(points);
    return 1;
}

int CShapeCoordinateAxes::RecalcBounds() {
    if (points.GetCount() >= 3) {
        const POINT a = ListPoint(&points, 0), b = ListPoint(&points, 1);
        POINT* o = points.GetPointRef(2);
        // The origin may sit anywhere in the box, but never outside it.
        o->x = ClampBetween(o->x, a.x, b.x);
        o->y = ClampBetween(o->y, a.y, b.y);
    }
    return CShapeElement::RecalcBounds();
}

void CShapeCoordinateAxes::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                                     COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const ShapeBox box(ListPoint(pts, 0), ListPoint(pts, 1));
    // Without a stored origin the box centre is used; in either case it is clamped into the box.
    POINT o = pts->GetCount() >= 3 ? ListPoint(pts, 2) : POINT{box.CX, box.CY};
    o.x = ClampBetween(o.x, box.X0, box.X1);
    o.y = ClampBetween(o.y, box.Y0, box.Y1);
    std::vector<POINT> p = {{box.X0, box.Y0}, {box.X1, box.Y1}, o};
    ApplyPreview(p);
    const int L = p[0].x, T = p[0].y, R = p[1].x, B = p[1].y;
    o = p[2];

    AxisKit kit{*this, pDC, zoom, lineColour};
    CPenSelector pen(pDC, zoom, kAxisPenCode, lineColour);
    kit.w = pen.GetWidth();
    kit.step = std::max(kit.Units(kTickStepUnits), 1);
    MoveToEx(hdc, L, o.y, nullptr);
    LineTo(hdc, R, o.y);
    MoveToEx(hdc, o.x, T, nullptr);
    LineTo(hdc, o.x, B);
    // The x arrow points right and the y arrow points up toward T.
    kit.Arrow({L, o.y}, {R, o.y});
    kit.Arrow({o.x, B}, {o.x, T});

    auto origin = [&](const CString& text) {
        kit.Dot(o.x, o.y);
        kit.Text(o.x - kit.Measure(text).cx - kit.Units(2), o.y + kit.Units(2), text);
    };
    if (!labels[0].IsEmpty()) origin(labels[0]);
    if (!labels[1].IsEmpty()) {
        const int64_t n = std::max(AtoiCp936(labels[1]), 1);
        for (int direction : {1, -1}) {
            const int ticks = TickCount((direction > 0 ? R : L) - o.x, kit.step);
            for (int i = 1; i <= ticks; ++i) {
                const int x = o.x + direction * i * kit.step;
                // x values grow rightward. For example, step value 2 gives 2, 4 and so on to the
                // right, and -2, -4 and so on to the left.
                const CString text = Number(TickValue(0, direction * n, i));
                kit.Dot(x, o.y);
                kit.Text(x - kit.Measure(text).cx / 2, o.y + kit.Units(2), text);
            }
        }
        if (labels[0].IsEmpty()) origin(L"0");
    }
    if (!labels[2].IsEmpty()) {
        const int64_t n = std::max(AtoiCp936(labels[2]), 1);
        for (int direction : {1, -1}) {  // down, then up
            const int ticks = TickCount((direction > 0 ? B : T) - o.y, kit.step);
            for (int i = 1; i <= ticks; ++i) {
                const int y = o.y + direction * i * kit.step;
                // Screen y grows downward, so values are negated: ticks below the origin read
                // negative and ticks above read positive. The positive ones are written with a
                // leading space.
                const CString text = Number(TickValue(0, -direction * n, i), direction < 0);
                kit.Dot(o.x, y);
                kit.Text(o.x + kit.Units(3), y - kit.Measure(text).cy / 2, text);
            }
        }
        // The "0" is drawn at most once: after the x ticks when labels[1] is set, otherwise here.
        if (labels[0].IsEmpty() && labels[1].IsEmpty()) origin(L"0");
    }
    pen.RestoreSelection(pDC);

    // Only the grid id draws grid lines; the plain axes stop here.
    if (shapeId != axisid::kCoordinateGrid) return;
    const int s = kit.step;
    // kR, kL, kB and kT count whole steps from the origin to each side. Lines are drawn for steps
    // 1 to k-1, the same positions as the ticks.
    const int kR = std::abs(o.x - R) / s, kL = std::abs(o.x - L) / s;
    const int kB = std::abs(o.y - B) / s, kT = std::abs(o.y - T) / s;
    // Grid lines end at the last tick rather than the box edge. For example, 95 units right with
    // step 20 gives kR=4, lines at 20, 40 and 60, and xr = o.x + 60. When k is 0, the extent is
    // the origin.
    const int xr = o.x + kR * s - (kR >= 1 ? s : 0), xl = o.x - kL * s + (kL >= 1 ? s : 0);
    const int yb = o.y + kB * s - (kB >= 1 ? s : 0), yt = o.y - kT * s + (kT >= 1 ? s : 0);
    CPenSelector grid(pDC, zoom, kGridPenCode, lineColour);
    for (int i = 1; i < kR; ++i) {
        MoveToEx(hdc, o.x + i * s, yt, nullptr);
        LineTo(hdc, o.x + i * s, yb);
    }
    for (int i = 1; i < kL; ++i) {
        MoveToEx(hdc, o.x - i * s, yt, nullptr);
        LineTo(hdc, o.x - i * s, yb);
    }
    for (int j = 1; j < kB; ++j) {
        MoveToEx(hdc, xl, o.y + j * s, nullptr);
        LineTo(hdc, xr, o.y + j * s);
    }
    for (int j = 1; j < kT; ++j) {
        MoveToEx(hdc, xl, o.y - j * s, nullptr);
        LineTo(hdc, xr, o.y - j * s);
    }
    grid.RestoreSelection(pDC);
}

// --- space axes --------------------------------------------------------------------------------------------

void CShapeSpaceAxes::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const ShapeBox b(ListPoint(pts, 0), ListPoint(pts, 1));
    const int L = b.X0, T = b.Y0, R = b.X1, B = b.Y1;
    AxisKit kit{*this, pDC, zoom, lineColour};
    CPenSelector pen(pDC, zoom, kAxisPenCode, lineColour);
    kit.w = pen.GetWidth();
    // The box's left and bottom edges form two of the axes, meeting at the lower-left corner.
    MoveToEx(hdc, L, T, nullptr);
    LineTo(hdc, L, B);
    LineTo(hdc, R, B);
    // The third axis runs down-left with equal x and y offsets h. For example, a 200 by 100 box
    // gives h = trunc(1.414 * 150 * 0.5) = 106.
    const int h = TruncToInt(std::sqrt(2.0) * ((R - L) / 2 + (B - T) / 2) * 0.5);
    MoveToEx(hdc, L, B, nullptr);
    LineTo(hdc, L - h, B + h);
    const POINT origin{L, B};
    kit.Arrow(origin, {L, T});
    kit.Arrow(origin, {R, B});
    kit.Arrow(origin, {L - h, B + h});
    // The pen is restored before the dimensions, which are drawn only while Measuring().
    pen.RestoreSelection(pDC);
    if (Measuring()) {
        DrawDimension(pDC, zoom, L, B, L, T, 0);
        DrawDimension(pDC, zoom, L, B, R, B, 0);
        DrawDimension(pDC, zoom, L, B, L - h, B + h, 0);
    }
}

// The third axis leaves the box, so the frame is fitted with a wider margin once more.
int CShapeSpaceAxes::SetBoundsFromPoints(CPointList* screenPoints) {
    CShapeElement::SetBoundsFromPoints(screenPoints);
    FitBoundsToDrawing(300);
    return 1;
}

int CShapeSpaceAxes::RecalcBounds() {
    // The base result is not used; 1 is returned after the wider fit.
    CShapeElement::RecalcBounds();
    FitBoundsToDrawing(300);
    return 1;
}

// --- interval and ray --------------------------------------------------------------------------------------------

CIntervalMark::CIntervalMark(CDocContext* d, CDocElement* p, UINT16 id)
    : CLibraryShape(d, p, id, shapecap::kFill | shapecap::kOutline | shapecap::kRotate) {
    // Interval marks start with no fill.
    fillStyle = kNoFill;
}

void CIntervalMark::DefaultLabels() {
    // A ray has one end letter and an interval has two.
    if (IsRay())
        SetLetters(*this, {L"a"});
    else
        SetLetters(*this, {L"a", L"b"});
}

namespace {

// The ray's bend: where the curve toward the foot begins, never before the three-quarter
// point from P0 to P1.
int RayBend(POINT p0, POINT p1) {
    const int rho = p0.x < p1.x ? 1 : -1;
    // limit is the three-quarter point from P0 to P1, with each part truncated separately.
    const int limit = 3 * p1.x / 4 + p0.x / 4;
    // The bend sits one height back from P1, unless that would come before limit. For example,
    // P0=(0,0) and P1=(100,40) give a=60 and limit=75, so the bend is at 75.
    const int a = p1.x - rho * std::abs(p0.y - p1.y);
    return rho == 1 ? std::max(a, limit) : std::min(a, limit);
}

// L and R are the ends, a and b are where the flat top starts and stops, xa and xb are the Bezier
// control x values, and ym is the mid height.
struct Arch {
    int L, R, a, b, xa, xb, ym;
};

Arch IntervalArch(POINT p0, POINT p1) {
    Arch r{};
    r.L = std::min(p0.x, p1.x);
    r.R = std::max(p0.x, p1.x);
    const int xm = (p0.x + p1.x) / 2, h = std::abs(p1.y - p0.y);
    // Each curve is as wide as the height h, but at most a quarter of the span. For example,
    // P0=(0,0) and P1=(200,40) give a=40, b=160, xa=20, xb=180 and ym=20. A height of 80 gives
    // a=50 and b=150.
    r.a = std::min(r.L + h, (r.L + xm) / 2);
    r.b = std::max(r.R - h, (r.R + xm) / 2);
    r.xa = (r.L + r.a) / 2;
    r.xb = (r.R + r.b) / 2;
    r.ym = (p0.y + p1.y) / 2;
    return r;
}

}  // namespace

// Adds only path commands, a closed figure between the curve and the base line shifted by e.
// DrawShape wraps them in BeginPath and EndPath.
void CIntervalMark::AddFillFigure(HDC hdc, POINT p0, POINT p1, int e) {
    if (IsRay()) {
        // For a ray the figure goes down from P0 to the shifted base, along to P1, up the curve to
        // the bend, and back along the top to P0.
        const int A = RayBend(p0, p1), ym = (p0.y + p1.y) / 2;
        MoveToEx(hdc, p0.x, p0.y, nullptr);
        LineTo(hdc, p0.x, p1.y - e);
        LineTo(hdc, p1.x, p1.y - e);
        BezierTo(hdc, p1.x, ym, (A + p1.x) / 2, p0.y, A, p0.y);
        LineTo(hdc, p0.x, p0.y);
        return;
    }
    const Arch c = IntervalArch(p0, p1);
    // For an interval the figure goes along the shifted base, up the right curve, across from b to
    // a, and down the left curve.
    MoveToEx(hdc, c.L, p1.y - e, nullptr);
    LineTo(hdc, c.R, p1.y - e);
    BezierTo(hdc, c.R, c.ym, c.xb, p0.y, c.b, p0.y);
    LineTo(hdc, c.a, p0.y);
    BezierTo(hdc, c.xa, p0.y, c.L, c.ym, c.L, p1.y - e);
    LineTo(hdc, c.L, p1.y - e);
}

void CIntervalMark::AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    // sigma is +1 when P0 is above P1 on screen. e is one line unit times sigma, which moves the
    // base line toward P0.
    const int sigma = p0.y < p1.y ? 1 : -1;
    const int oldMode = SetPolyFillMode(hdc, WINDING);
    AddFillFigure(hdc, p0, p1, sigma * ScaleLineWidth(pDC, zoom, 1));
    SetPolyFillMode(hdc, oldMode);
}

void CIntervalMark::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour,
                              UINT16 fillStyle, COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    const POINT p0 = ListPoint(pts, 0), p1 = ListPoint(pts, 1);
    const int sigma = p0.y < p1.y ? 1 : -1;
    {
        CBrushSelector brush(pDC, (FillStyleCode)fillStyle, fillColour);
        const int oldMode = SetPolyFillMode(hdc, WINDING);
        BeginPath(hdc);
        AddFillFigure(hdc, p0, p1, sigma * ScaleLineWidth(pDC, zoom, 1));
        EndPath(hdc);
        FillPath(hdc);
        AbortPath(hdc);
        SetPolyFillMode(hdc, oldMode);
        brush.RestoreSelection(pDC);
    }
    // The stroke draws the curve and the flat top only, never the base line.
    CPenSelector pen(pDC, zoom, (int)lineStyle, lineColour);
    const int pw = pen.GetWidth();
    POINT startFrom;
    if (IsRay()) {
        const int A = RayBend(p0, p1), ym = (p0.y + p1.y) / 2;
        MoveToEx(hdc, p0.x, p0.y, nullptr);
        LineTo(hdc, A, p0.y);
        BezierTo(hdc, (A + p1.x) / 2, p0.y, p1.x, ym, p1.x, p1.y);
        // The start mark is aimed from the bend for a ray, so it follows the flat top. For an
        // interval it is aimed from one unit above the base, so it stands upright.
        startFrom = {A, p0.y};
    } else {
        const Arch c = IntervalArch(p0, p1);
        MoveToEx(hdc, c.L, p1.y, nullptr);
        BezierTo(hdc, c.L, c.ym, c.xa, p0.y, c.a, p0.y);
        LineTo(hdc, c.b, p0.y);
        BezierTo(hdc, c.xb, p0.y, c.R, c.ym, c.R, p1.y);
        startFrom = {p0.x, p1.y - sigma};
    }
    pen.RestoreSelection(pDC);
    const POINT start = IsRay() ? p0 : POINT{p0.x, p1.y};
    DrawLineEnd(pDC, zoom, start.x, start.y, startFrom.x, startFrom.y, startEnd, lineColour,
                pw + (HasStartArrow() ? 1 : 0));
    DrawLineEndEx(pDC, zoom, p1.x, p1.y - sigma, p1.x, p1.y, endEnd, lineColour, pw + (HasEndArrow() ? 1 : 0));
    if (IsRay()) {
        // Letters go at the base-line ends: a ray's single letter at P1, and an interval's letters
        // at P0.x and P1.x.
        DrawRayLabel(pDC, p1.x, p1.y - sigma, p1.x, p1.y, zoom, labels[0], lineColour);
    } else {
        DrawRayLabel(pDC, p0.x, p1.y - sigma, p0.x, p1.y, zoom, labels[0], lineColour);
        DrawRayLabel(pDC, p1.x, p1.y - sigma, p1.x, p1.y, zoom, labels[1], lineColour);
    }
    if (Measuring()) {
        // When P0 is level with the base or below it, the span dimension is raised by
        // LabelOffset(); otherwise it lies on the base.
        const int c = p0.y >= p1.y ? p1.y - LabelOffset() : p1.y;
        DrawDimension(pDC, zoom, std::min(p0.x, p1.x), c, std::max(p0.x, p1.x), c, 0);
    }
}
