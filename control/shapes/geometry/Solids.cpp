/*
 * Draws the solids as outline edges, some dotted as hidden, with letters at their corners and, in
 * the measuring mode, dimension marks. CSolidShape::DrawShape trims the device points to the
 * solid's count, applies the preview, and asks the solid's BuildFigure for its edges, labelled
 * faces and corner letters. It then strokes the visible edges before the hidden ones and draws the
 * letters. The pyramid, pyramid frustum and polyhedron get their second face from SimilarFace,
 * which scales the first face about a centre chosen so that its last corner lands on the extra
 * click. CSolidShape::RecalcBounds fits the box to the corners from FigurePoints, while the cone,
 * cylinder and cone frustum draw their ellipses and sides directly with GDI arcs.
 */
#include "control/shapes/geometry/Solids.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cwchar>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/base/HitCodes.h"
#include "platform/Dc.h"

namespace {

// Pen style codes passed with the zoom to CPenSelector: thin for visible edges and dotted for
// hidden ones.
constexpr int kThinCode = 2;
constexpr int kDottedCode = 4;
// Fill style code for the brush that the cone, cylinder and cone frustum select while drawing
// their ellipses.
constexpr UINT16 kHollow = 1000;
// Close to a quarter of pi radians; CubeFrame takes its cosine and sine to give the equal
// rightward and upward offset of the cube's back face.
constexpr double kEighthTurn = 0.78539815;
// The second face of a solid is at most this many times the size of the first.
constexpr double kMostScale = 3.0;

POINT Plus(POINT a, int dx, int dy) {
    return POINT{a.x + dx, a.y + dy};
}

// The open polyline (closed when asked) as solid edges.
void AddPath(std::vector<SolidEdge>& edges, const std::vector<POINT>& p, bool closed, bool hidden = false) {
    // Each consecutive pair of points becomes an edge; the closing edge is added only for three or
    // more points, so a two-point path is never doubled back on itself.
    for (size_t i = 0; i + 1 < p.size(); ++i) edges.push_back({p[i], p[i + 1], hidden});
    if (closed && p.size() > 2) edges.push_back({p.back(), p.front(), hidden});
}

// The hidden edges of a four-sided frustum between its upper face u and lower face l;
// returns the index of the lower face's front (lowest) vertex.
int FrustumEdges(std::vector<SolidEdge>& edges, const std::vector<POINT>& u, const std::vector<POINT>& l) {
    // k is the lower face's lowest vertex on the screen (largest y, the first on a tie); U and L
    // renumber both faces from it, so f is the front vertex, n the next, o the opposite and p the
    // previous one.
    int k = 0;
    for (int i = 1; i < 4; ++i)
        if (l[(size_t)i].y > l[(size_t)k].y) k = i;
    auto U = [&](int i) { return u[(size_t)((k + i) % 4)]; };
    auto L = [&](int i) { return l[(size_t)((k + i) % 4)]; };
    const POINT Uf = U(0), Un = U(1), Uo = U(2), Up = U(3);
    const POINT Lf = L(0), Ln = L(1), Lo = L(2), Lp = L(3);
    // The upper face is always drawn whole and solid.
    AddPath(edges, {Uf, Un, Uo, Up}, true);
    auto edge = [&](POINT a, POINT b, bool hidden) { edges.push_back({a, b, hidden}); };
    bool leftmost = true;
    // When the front vertex is also leftmost, the lower edges at the previous corner and the
    // lateral edge there are dotted, and the edges through the opposite corner are dotted only
    // when the upper opposite corner lies left of the upper next corner.
    for (int i = 1; i < 4; ++i) leftmost = leftmost && Lf.x <= L(i).x;
    if (leftmost) {
        edge(Uf, Lf, false);
        edge(Un, Ln, false);
        edge(Lf, Ln, false);
        edge(Lo, Lp, true);
        edge(Up, Lp, true);
        edge(Lp, Lf, true);
        const bool behind = Uo.x < Un.x;
        edge(Uo, Lo, behind);
        edge(Lo, Ln, behind);
    } else {
        // Otherwise Lo-Ln is always dotted; the edges through the opposite vertex are dotted when
        // the upper previous corner is left of the upper opposite, and those through the next
        // vertex when the upper next corner is left of the upper front.
        edge(Up, Lp, false);
        edge(Uf, Lf, false);
        edge(Lp, Lf, false);
        edge(Lo, Ln, true);
        const bool opposite = Up.x < Uo.x;
        edge(Uo, Lo, opposite);
        edge(Lo, Lp, opposite);
        const bool next = Un.x < Uf.x;
        edge(Un, Ln, next);
        edge(Ln, Lf, next);
    }
    return k;
}

// The leftmost end of an edge (the first on a tie) and the other one.
POINT LeftEnd(POINT a, POINT b) {
    // On equal x both functions return a, so LeftEnd and RightEnd of a vertical edge give the same
    // point.
    return b.x < a.x ? b : a;
}
POINT RightEnd(POINT a, POINT b) {
    return b.x > a.x ? b : a;
}

}  // namespace

// Scales the face about a centre so that its last corner goes to the click and the others follow
// by the same factor; faces of fewer than two points come back unchanged. E.g. face
// (0,0),(30,0),(60,30) and click (90,60) give J = 30, N = 2, slope a = 1 and centre (30,0), so the
// image is (-30,0),(30,0),(90,60).
std::vector<POINT> SimilarFace(std::vector<POINT> face, POINT click) {
    const size_t n = face.size();
    if (n < 2) return face;
    const POINT original = click;
    // Each later corner that shares its x with an earlier one is moved one unit right.
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j)
            if (face[j].x == face[i].x) face[j].x += 1;
    int64_t sum = 0;
    for (const POINT& p : face) sum += p.x;
    // J is the truncated mean x of the corners, the vertical on which the centre of scaling is
    // sought.
    int J = (int)(sum / (int64_t)n);
    const POINT g = face[n - 1];
    // Keeping click.x and J off g.x keeps both divisions below defined, and click.y off g.y keeps
    // the slope nonzero; the image's last corner still takes the unshifted click.
    if (click.x == g.x) click.x = g.x + 1;
    if (click.y == g.y) click.y = g.y + 1;
    if (g.x == J) J -= 1;
    // N is the scale: the horizontal distance from J to the click over that from J to the last
    // corner, e.g. (90 - 30) / (60 - 30) = 2.
    const double N = (double)(click.x - J) / (double)(g.x - J);
    std::vector<POINT> image(n);
    image[n - 1] = original;
    if (std::fabs(N) > kMostScale) {
        // The last corner lies (almost) straight above or below the face's middle, so the
        // centre taken on that vertical sits on the corner itself and the scale runs off
        // toward infinity. The image face is held at the largest scale, its centre on the
        // line from the corner to the click, so the corner still goes to the click.
        const double M = N > 0 ? kMostScale : -kMostScale;
        // The centre solves click = c + M(g - c), that is c = (click - M·g) / (1 - M); the divisor
        // is -2 for M = 3 and 4 for M = -3, never zero.
        const double cx = (click.x - M * g.x) / (1.0 - M), cy = (click.y - M * g.y) / (1.0 - M);
        for (size_t i = 0; i + 1 < n; ++i)
            image[i] = POINT{TruncToInt(cx + M * (face[i].x - cx)), TruncToInt(cy + M * (face[i].y - cy))};
        return image;
    }
    // a is the slope of the line from the last corner to the click, and V is that line's height at
    // x = J, so the centre (J, V) lies on the line and scaling by N about it carries the last
    // corner onto the click.
    const double a = (double)(click.y - g.y) / (double)(click.x - g.x);
    const int V = TruncToInt(J * a + (g.y - g.x * a));
    for (size_t i = 0; i + 1 < n; ++i)
        image[i] = POINT{TruncToInt(J + N * (face[i].x - J)), TruncToInt(V + N * (face[i].y - V))};
    return image;
}

// Returns a new solid for each listed solid id, and null for any other id.
CShapeElement* CreateSolid(UINT16 id, CDocContext* d, CDocElement* p) {
    switch (id) {
    case solidid::kCone: return new CShapeCone(d, p);
    case solidid::kCylinder: return new CShapeSolidCylinder(d, p);
    case solidid::kConeFrustum: return new CShapeConeFrustum(d, p);
    case solidid::kPyramid: return new CShapePyramid(d, p);
    case solidid::kCube: return new CShapeSolidCube(d, p);
    case solidid::kCuboid: return new CShapeCuboid(d, p);
    case solidid::kPyramidFrustum: return new CShapePyramidFrustum(d, p);
    case solidid::kPolyhedron: return new CShapePolyhedron(d, p);
    default: return nullptr;
    }
}

// --- the polyhedral solids' frame -------------------------------------------------------------------

void CSolidShape::DefaultLabels() {
    SetLetterLabels(*this, m_letters);
}

CString CSolidShape::Primed(int i) const {
    // The primed label of corner i, used on the second face; it is empty for indices outside 0-3
    // or an empty label, so an unlabelled corner stays unlabelled on both faces.
    if (i < 0 || i > 3 || labels[i].IsEmpty()) return CString();
    CString text = labels[i];
    text += L"'";
    return text;
}

void CSolidShape::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16, COLORREF) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    std::vector<POINT> p = ListPoints(pts);
    // Device points beyond the solid's own count m_points are dropped before the preview is
    // applied.
    if ((int)p.size() > m_points) p.resize((size_t)m_points);
    ApplyPreview(p);
    Figure figure;
    BuildFigure(pDC, zoom, p, figure);
    // Visible edges are stroked in the first pass and hidden ones in the second, each with its own
    // pen; plainPens selects width-1 solid and dotted pens instead of the zoomed thin and dotted
    // codes.
    for (bool hidden : {false, true}) {
        CPenSelector pen = figure.plainPens ? CPenSelector(pDC, hidden ? PS_DOT : PS_SOLID, 1, lineColour)
                                            : CPenSelector(pDC, zoom, hidden ? kDottedCode : kThinCode, lineColour);
        for (const SolidEdge& e : figure.edges) {
            if (e.hidden != hidden) continue;
            MoveToEx(hdc, e.a.x, e.a.y, nullptr);
            LineTo(hdc, e.b.x, e.b.y);
        }
        pen.RestoreSelection(pDC);
    }
    // Faces pair with their texts by index, up to the shorter list; each corner letter then goes
    // between its two neighbouring points.
    for (size_t i = 0; i < figure.faces.size() && i < figure.texts.size(); ++i)
        DrawFaceLabels(pDC, zoom, figure.faces[i].data(), (int)figure.faces[i].size(), figure.texts[i].data(),
                       lineColour);
    for (const CornerLetter& c : figure.corners)
        DrawAngleLabel(pDC, c.first.x, c.first.y, c.vertex.x, c.vertex.y, c.second.x, c.second.y, zoom, c.text,
                       lineColour);
    // The marks are drawn from the previewed device points, not from the figure.
    if (Measuring()) DrawMarks(pDC, zoom, p);
}

int CSolidShape::RecalcBounds() {
    // Until all m_points are stored the base bounds apply; after that the box is fitted to the
    // corners from FigurePoints, with the margin m_margin.
    if (points.GetCount() < m_points) return CShapeElement::RecalcBounds();
    const std::vector<POINT> corners = FigurePoints(ListPoints(&points));
    return SettleAtBox(ShiftPointsToBox(corners, false), m_margin);
}

// --- pyramid ------------------------------------------------------------------------------------------------

void CShapePyramid::BuildFigure(CDC*, double, std::vector<POINT>& p, Figure& f) {
    // While points are still being placed, two give a single edge and three the closed base
    // triangle.
    if (p.size() == 2 || p.size() == 3) {
        AddPath(f.edges, p, p.size() == 3);
        return;
    }
    if (p.size() != 4) return;
    // The fourth click sets the image triangle, whose corner 2 lands on the click.
    const std::vector<POINT> image = SimilarFace({p[0], p[1], p[2]}, p[3]);
    int iF = 0, iL = 0;
    // iF is the base's leftmost corner and iL its rightmost, the first on a tie; when all three
    // share an x, iL becomes the corner after iF, and iM is the remaining index because 0 + 1 + 2
    // = 3.
    for (int i = 1; i < 3; ++i) {
        if (p[(size_t)i].x < p[(size_t)iF].x) iF = i;
        if (p[(size_t)i].x > p[(size_t)iL].x) iL = i;
    }
    if (iF == iL) iL = (iF + 1) % 3;
    const int iM = 3 - iF - iL;
    const POINT F = p[(size_t)iF], M = p[(size_t)iM], La = p[(size_t)iL];
    const POINT F2 = image[(size_t)iF], M2 = image[(size_t)iM], L2 = image[(size_t)iL];
    AddPath(f.edges, {F, M, La}, true);
    // If the image's middle corner is at or above both outer ones, its edge F2-L2 stays solid
    // while the edges to M2 and the lateral M-M2 are dotted; otherwise the image's edges through
    // M2 are solid, only L2-F2 is dotted, and all three laterals show.
    if (M2.y <= F2.y && M2.y <= L2.y) {
        f.edges.push_back({F, F2, false});
        f.edges.push_back({La, L2, false});
        f.edges.push_back({F2, L2, false});
        f.edges.push_back({F2, M2, true});
        f.edges.push_back({M2, L2, true});
        f.edges.push_back({M, M2, true});
    } else {
        AddPath(f.edges, {F2, M2, L2}, false);
        f.edges.push_back({F, F2, false});
        f.edges.push_back({M, M2, false});
        f.edges.push_back({La, L2, false});
        f.edges.push_back({L2, F2, true});
    }
    // Faces keep the stored order, so labels 0-2 go on points 0-2 and their primed letters on the
    // matching image corners.
    f.faces = {{p[0], p[1], p[2]}, {image[0], image[1], image[2]}};
    f.texts = {{labels[0], labels[1], labels[2]}, {Primed(0), Primed(1), Primed(2)}};
}

std::vector<POINT> CShapePyramid::FigurePoints(const std::vector<POINT>& p) {
    // The four stored points plus the three image corners, the last of which equals point 3; all
    // four points must be stored.
    std::vector<POINT> all(p.begin(), p.begin() + 4);
    const std::vector<POINT> image = SimilarFace({p[0], p[1], p[2]}, p[3]);
    all.insert(all.end(), image.begin(), image.end());
    return all;
}

// --- cube ------------------------------------------------------------------------------------------------------

namespace {

struct CubeFrame {
    int l, r, t, b, c, k;
    explicit CubeFrame(POINT p0, POINT p1) {
        // s is PointDistance2 of points 0 and 1. The front square is centred on point 0 with
        // half-side e = s·√2/2, and c and k are the back face's offsets to the right and up. For s
        // = 100: e = 70, c = 70 and k = 70, so the front square spans 140 units.
        const int s = PointDistance2(p0, p1);
        const int e = TruncToInt(s * std::sqrt(2.0) * 0.5);
        c = TruncToInt(s * std::cos(kEighthTurn));
        k = TruncToInt(s * std::sin(kEighthTurn));
        l = p0.x - e;
        r = p0.x + e;
        t = p0.y - e;
        b = p0.y + e;
    }
};

}  // namespace

void CShapeSolidCube::BuildFigure(CDC*, double, std::vector<POINT>& p, Figure& f) {
    const CubeFrame q(p[0], p[1]);
    // The front square lt-lb-rb-rt and its back copy, shifted by (c, -k), which is right and up on
    // the screen.
    const POINT lt{q.l, q.t}, lb{q.l, q.b}, rb{q.r, q.b}, rt{q.r, q.t};
    const POINT blt = Plus(lt, q.c, -q.k), blb = Plus(lb, q.c, -q.k), brb = Plus(rb, q.c, -q.k),
                brt = Plus(rt, q.c, -q.k);
    // The front square is closed and solid and the back face's top and right edges are solid; the
    // three edges meeting at the back lower-left corner blb are dotted.
    AddPath(f.edges, {lt, lb, rb, rt}, true);
    AddPath(f.edges, {blt, brt, brb}, false);
    f.edges.push_back({lt, blt, false});
    f.edges.push_back({rb, brb, false});
    f.edges.push_back({rt, brt, false});
    f.edges.push_back({lb, blb, true});
    f.edges.push_back({blt, blb, true});
    f.edges.push_back({blb, brb, true});
    // The faces are the top quadrilateral (back-left corner first) and the bottom one, so labels
    // 0-3 go round the top and the primed labels round the bottom.
    f.faces = {{blt, lt, rt, brt}, {blb, lb, rb, brb}};
    // The hidden corner's letter would stand on the hidden edge rising from it (its prime
    // mark lost in the dots): it goes into the free angle between that edge and the edge
    // to the front.
    f.texts = {{labels[0], labels[1], labels[2], labels[3]}, {CString(), Primed(1), Primed(2), Primed(3)}};
    f.corners = {{lb, blb, blt, Primed(0)}};
}

std::vector<POINT> CShapeSolidCube::FigurePoints(const std::vector<POINT>& p) {
    const CubeFrame q(p[0], p[1]);
    std::vector<POINT> all;
    // Each front corner is followed by its back twin, eight points in all.
    for (POINT corner : {POINT{q.l, q.t}, POINT{q.l, q.b}, POINT{q.r, q.b}, POINT{q.r, q.t}}) {
        all.push_back(corner);
        all.push_back(Plus(corner, q.c, -q.k));
    }
    return all;
}

void CShapeSolidCube::DrawMarks(CDC* pDC, double zoom, const std::vector<POINT>& p) {
    if (p.size() < 2) return;
    const CubeFrame q(p[0], p[1]);
    // Only the front left edge, the cube's side, is dimensioned.
    DrawDimension(pDC, zoom, q.l, q.t, q.l, q.b, 0);
}

// --- cuboid --------------------------------------------------------------------------------------------------------

std::vector<POINT> CShapeCuboid::Vertices(const std::vector<POINT>& p) {
    // A and B are points 0 and 1. C takes point 2's x at B's height, D completes the parallelogram
    // A + (C - B), and the second face is the first shifted by h = point 2's y minus B's. E.g.
    // A(0,0), B(20,10) and point 2 at (80,50) give C(80,10), D(60,0) and h = 40, so point 2 is the
    // second face's C.
    const POINT A = p[0], B = p[1], C{p[2].x, p[1].y}, D{p[0].x + p[2].x - p[1].x, p[0].y};
    const int h = p[2].y - p[1].y;
    return {A, B, C, D, Plus(A, 0, h), Plus(B, 0, h), Plus(C, 0, h), Plus(D, 0, h)};
}

int CShapeCuboid::HiddenVertex(const std::vector<POINT>& p) {
    const std::vector<POINT> v = Vertices(p);
    const int h = p[2].y - p[1].y;
    const int face = h < 0 ? 0 : 4;  // the lower face on the screen
    // end returns the left or the right one of two corners of the lower face, counting the first
    // corner as the left one when their x is equal.
    auto end = [&](int i, int j, bool left) {
        const POINT a = v[(size_t)(face + i)], b = v[(size_t)(face + j)];
        const bool firstIsLeft = !(b.x < a.x);
        return face + (left == firstIsLeft ? i : j);
    };
    // With AB level, the hidden corner is the left end of BC when A lies right of B, and otherwise
    // the right end of AD.
    if (p[1].y == p[0].y) return p[0].x > p[1].x ? end(1, 2, true) : end(0, 3, false);
    // Otherwise BC is the back edge when B is above A, and AD is the back edge when it is not. The
    // hidden corner is its left end when lean ≥ 0 and its right end otherwise. E.g. A(0,0),
    // B(20,-10): BC is at the back and lean is 20, so the left one of the lower face's B and C is
    // hidden.
    const bool backIsBC = p[1].y < p[0].y;
    const int lean = backIsBC ? p[1].x - p[0].x : p[0].x - p[1].x;
    return backIsBC ? end(1, 2, lean >= 0) : end(0, 3, lean >= 0);
}

void CShapeCuboid::BuildFigure(CDC*, double, std::vector<POINT>& p, Figure& f) {
    // A two-point drag is shown as its single edge AB.
    if (p.size() == 2) {
        AddPath(f.edges, p, false);
        return;
    }
    if (p.size() != 3) return;
    // The twelve edges are stroked with width-1 pens; the three that meet at the hidden corner are
    // dotted.
    f.plainPens = true;
    const std::vector<POINT> v = Vertices(p);
    const int hidden = HiddenVertex(p);
    const int pairs[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0}, {4, 5}, {5, 6},
                              {6, 7}, {7, 4}, {0, 4}, {1, 5}, {2, 6}, {3, 7}};
    for (const auto& e : pairs) f.edges.push_back({v[(size_t)e[0]], v[(size_t)e[1]], e[0] == hidden || e[1] == hidden});
    f.faces = {{v[0], v[1], v[2], v[3]}, {v[4], v[5], v[6], v[7]}};
    f.texts = {{labels[0], labels[1], labels[2], labels[3]}, {Primed(0), Primed(1), Primed(2), Primed(3)}};
}

std::vector<POINT> CShapeCuboid::FigurePoints(const std::vector<POINT>& p) {
    return Vertices(p);
}

void CShapeCuboid::DrawMarks(CDC* pDC, double zoom, const std::vector<POINT>& p) {
    if (p.size() == 2) {
        // During the drag the edge AB is dimensioned, with kind 1.
        DrawDimension(pDC, zoom, p[0].x, p[0].y, p[1].x, p[1].y, 1);
        return;
    }
    if (p.size() != 3) return;
    const std::vector<POINT> v = Vertices(p);
    const int h = p[2].y - p[1].y;
    const bool backIsBC = p[1].y < p[0].y;
    // b0-b1 is the first face's back edge and f0-f1 its front edge. The marks show the back edge's
    // length, the depth from its right end Rb to the front edge's right end, and the height h
    // beside Rb. Each is set one unit or LabelOffset off the edges.
    const POINT b0 = backIsBC ? v[1] : v[0], b1 = backIsBC ? v[2] : v[3];
    const POINT f0 = backIsBC ? v[0] : v[1], f1 = backIsBC ? v[3] : v[2];
    const POINT Rb = RightEnd(b0, b1), Lb = LeftEnd(b0, b1), Rf = RightEnd(f0, f1);
    DrawDimension(pDC, zoom, Rb.x, Rb.y - 1, Lb.x, Lb.y - 1, 0);
    DrawDimension(pDC, zoom, Rb.x - 1, Rb.y, Rf.x - 1, Rf.y, 0);
    DrawDimension(pDC, zoom, Rb.x + LabelOffset(), Rb.y, Rb.x + LabelOffset(), Rb.y + h, 0);
}

// --- pyramid frustum and polyhedron -------------------------------------------------------------------------------

void CShapePyramidFrustum::BuildFigure(CDC*, double, std::vector<POINT>& p, Figure& f) {
    // Two points show the edge AB, and three show the base parallelogram, built as in
    // CShapeCuboid::Vertices.
    if (p.size() == 2) {
        AddPath(f.edges, p, false);
        return;
    }
    if (p.size() != 3 && p.size() != 4) return;
    const POINT A = p[0], B = p[1], C{p[2].x, p[1].y}, D{p[0].x + p[2].x - p[1].x, p[0].y};
    if (p.size() == 3) {
        AddPath(f.edges, {A, B, C, D}, true);
        return;
    }
    f.plainPens = true;
    const std::vector<POINT> base = {A, B, C, D};
    // The fourth click scales the base into the image face, with D going to the click. Whichever
    // face has its A higher on the screen is passed to FrustumEdges as the upper face.
    const std::vector<POINT> image = SimilarFace(base, p[3]);
    if (A.y < image[0].y)
        FrustumEdges(f.edges, base, image);
    else
        FrustumEdges(f.edges, image, base);
    f.faces = {base, image};
    f.texts = {{labels[0], labels[1], labels[2], labels[3]}, {Primed(0), Primed(1), Primed(2), Primed(3)}};
}

std::vector<POINT> CShapePyramidFrustum::FigurePoints(const std::vector<POINT>& p) {
    const std::vector<POINT> base = {p[0], p[1], {p[2].x, p[1].y}, {p[0].x + p[2].x - p[1].x, p[0].y}};
    std::vector<POINT> all = base;
    const std::vector<POINT> image = SimilarFace(base, p[3]);
    all.insert(all.end(), image.begin(), image.end());
    return all;
}

void CShapePolyhedron::BuildFigure(CDC*, double, std::vector<POINT>& p, Figure& f) {
    // Clicks two to four are previewed as a path, closed from three points on.
    if (p.size() >= 2 && p.size() <= 4) {
        AddPath(f.edges, p, p.size() > 2);
        return;
    }
    if (p.size() != 5) return;
    f.plainPens = true;
    const std::vector<POINT> base(p.begin(), p.begin() + 4);
    // The fifth click sets the image of the four clicked corners, and the clicked face is always
    // passed as the upper face.
    const std::vector<POINT> image = SimilarFace(base, p[4]);
    const int k = FrustumEdges(f.edges, base, image);
    // Label 2 at the front vertex, 3 at the next, 0 at the opposite and 1 at the previous.
    std::vector<POINT> upper(4), lower(4);
    // Both faces are renumbered from the front vertex k returned by FrustumEdges, so the letters
    // follow the vertices' places on the screen, not the click order.
    for (int i = 0; i < 4; ++i) {
        upper[(size_t)i] = base[(size_t)((k + i) % 4)];
        lower[(size_t)i] = image[(size_t)((k + i) % 4)];
    }
    f.faces = {upper, lower};
    f.texts = {{labels[2], labels[3], labels[0], labels[1]}, {Primed(2), Primed(3), Primed(0), Primed(1)}};
}

std::vector<POINT> CShapePolyhedron::FigurePoints(const std::vector<POINT>& p) {
    std::vector<POINT> all(p.begin(), p.begin() + 4);
    const std::vector<POINT> image = SimilarFace(all, p[4]);
    all.insert(all.end(), image.begin(), image.end());
    return all;
}

// --- cone, cylinder, cone frustum ---------------------------------------------------------------------------------

void CShapeCone::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                           COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    // Point 0 is the apex a and point 1 the end e of the base's diameter; q mirrors e in the
    // apex's vertical, and the base ellipse is |e.x - q.x| wide and about half as tall. E.g.
    // a(100,20) and e(60,120) give d = 20, q(140,120) and a box from 60 to 140 by 100 to 140.
    const POINT a = ListPoint(pts, 0), e = ListPoint(pts, 1);
    const int d = std::abs(a.x - e.x) / 2;
    const POINT q{2 * a.x - e.x, e.y};
    const int L = std::min(e.x, q.x), R = std::max(e.x, q.x), T = e.y - d, B = e.y + d;
    CBrushSelector brush(pDC, (FillStyleCode)kHollow, fillColour);
    // Arcs run counterclockwise, so from (R, e.y) to (L, e.y) is the upper half and the reverse is
    // the lower half; the previous direction is put back afterwards.
    const int oldDirection = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    // With the apex above the base, the base's upper half is dotted and the sides and lower half
    // are solid; otherwise the whole base ellipse is drawn solid.
    if (a.y < e.y) {
        CPenSelector dotted(pDC, zoom, kDottedCode, lineColour);
        Arc(hdc, L, T, R, B, R, e.y, L, e.y);
        dotted.RestoreSelection(pDC);
        CPenSelector thin(pDC, zoom, kThinCode, lineColour);
        MoveToEx(hdc, e.x, e.y, nullptr);
        LineTo(hdc, a.x, a.y);
        LineTo(hdc, q.x, q.y);
        Arc(hdc, L, T, R, B, L, e.y, R, e.y);
        thin.RestoreSelection(pDC);
    } else {
        CPenSelector thin(pDC, zoom, kThinCode, lineColour);
        MoveToEx(hdc, e.x, e.y, nullptr);
        LineTo(hdc, a.x, a.y);
        LineTo(hdc, q.x, q.y);
        Ellipse(hdc, L, T, R, B);
        thin.RestoreSelection(pDC);
    }
    SetArcDirection(hdc, oldDirection);
    brush.RestoreSelection(pDC);
    if (!Measuring()) return;
    // The radius runs from L to the apex's x and the height from the apex to the base line; they
    // sit below the ellipse when the apex is above, and otherwise LabelOffset above it.
    if (a.y < e.y) {
        DrawDimension(pDC, zoom, L, B, a.x, B, 0);
        DrawDimension(pDC, zoom, L, a.y, L, e.y, 0);
    } else {
        DrawDimension(pDC, zoom, L, T - LabelOffset(), a.x, T - LabelOffset(), 0);
        DrawDimension(pDC, zoom, L, e.y, L, a.y, 0);
    }
}

int CShapeCone::RecalcBounds() {
    if (points.GetCount() < 2) return CShapeElement::RecalcBounds();
    const POINT a = ListPoint(&points, 0), e = ListPoint(&points, 1);
    const int d = std::abs(a.x - e.x) / 2;
    const POINT q{2 * a.x - e.x, e.y};
    // The mirrored end q and the base ellipse's box corners are passed as derived points.
    return RecalcWithDerived({q, {std::min(e.x, q.x), e.y - d}, {std::max(e.x, q.x), e.y + d}});
}

void CShapeSolidCylinder::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                                    COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    std::vector<POINT> p = ListPoints(pts);
    ApplyPreview(p);
    const ShapeBox b(p[0], p[1]);
    const int L = b.X0, R = b.X1, T = b.Y0, B = b.Y1;
    // The ellipse height e comes from point 2's y, held at least 2 below the top and at most at
    // mid-height; with no point 2 it is a quarter of the box height. E.g. with T = 0 and B = 100,
    // point 2 at y 30 gives 30, at y 80 gives 50, and at y -5 gives 2.
    const int e = p.size() >= 3 ? std::min(std::max((int)p[2].y, T + 2), (T + B) / 2) - T : (B - T) / 4;
    // yt and yb are the centre lines of the top and bottom ellipses, where the sides start and
    // end.
    const int yt = T + e / 2, yb = B - e / 2;
    CBrushSelector brush(pDC, (FillStyleCode)kHollow, fillColour);
    const int oldDirection = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    {
        // Solid strokes: the left side, the front half of the bottom ellipse, the right side and
        // the whole top ellipse; the bottom ellipse's back half is dotted next.
        CPenSelector thin(pDC, zoom, kThinCode, lineColour);
        MoveToEx(hdc, L, yt, nullptr);
        LineTo(hdc, L, yb);
        ArcOn(hdc, L, B - e, R, B, L, yb, R, yb);
        LineTo(hdc, R, yt);
        Ellipse(hdc, L, T, R, T + e);
        thin.RestoreSelection(pDC);
    }
    {
        CPenSelector dotted(pDC, zoom, kDottedCode, lineColour);
        MoveToEx(hdc, R, yb, nullptr);
        ArcOn(hdc, L, B - e, R, B, R, yb, L, yb);
        dotted.RestoreSelection(pDC);
    }
    SetArcDirection(hdc, oldDirection);
    brush.RestoreSelection(pDC);
    if (Measuring()) {
        // The radius lies above the top ellipse from L to the middle, and the height runs between
        // the two ellipse centres along the left side.
        DrawDimension(pDC, zoom, L, T - LabelOffset(), (L + R) / 2, T - LabelOffset(), 0);
        DrawDimension(pDC, zoom, L, yt, L, yb, 0);
    }
}

int CShapeConeFrustum::SetBoundsFromPoints(CPointList* screenPoints) {
    // A new drag becomes three points: the box's top-left and bottom-right corners, and the top's
    // right end three quarters of the way across the top, e.g. x 75 for a box from 0 to 100.
    if (screenPoints && screenPoints->GetCount() >= 2) {
        const ShapeBox b(ListPoint(screenPoints, 0), ListPoint(screenPoints, 1));
        screenPoints->RemoveAll();
        screenPoints->Add(b.X0, b.Y0);
        screenPoints->Add(b.X1, b.Y1);
        screenPoints->Add(b.X1 * 3 / 4 + b.X0 / 4, b.Y0);
    }
    CShapeElement::SetBoundsFromPoints(screenPoints);
    return RecalcBounds();
}

void CShapeConeFrustum::DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16, COLORREF lineColour, UINT16,
                                  COLORREF fillColour) {
    if (!pDC || !pts || pts->GetCount() < 2) return;
    HDC hdc = pDC->GetSafeHdc();
    std::vector<POINT> p = ListPoints(pts);
    ApplyPreview(p);
    const int x0 = p[0].x, x1 = p[1].x;
    const int T = std::min(p[0].y, p[1].y), B = std::max(p[0].y, p[1].y);
    const int h = p.size() >= 3 ? (int)p[2].x : std::max(x0, x1) * 3 / 4 + std::min(x0, x1) / 4;
    // h is the top's right end and o a quarter of the top's width, which is the top ellipse's
    // half-height. m is the top's centre and t, point 1's x, is the base's right end. w mirrors t
    // in m, and u is half the base radius. E.g. x0 = 0, x1 = 100 and h = 75 give o = 18, m = 37, u
    // = 31 and w = -26.
    const int o = (h - x0) / 4, m = (h + x0) / 2, t = x1, u = (t - m) / 2, w = 2 * m - t;
    CBrushSelector brush(pDC, (FillStyleCode)kHollow, fillColour);
    const int oldDirection = SetArcDirection(hdc, AD_COUNTERCLOCKWISE);
    {
        // Solid strokes: the left side down to w, the front half of the base ellipse, the right
        // side up to h and the whole top ellipse; the base's back half is dotted next.
        CPenSelector thin(pDC, zoom, kThinCode, lineColour);
        MoveToEx(hdc, x0, T, nullptr);
        LineTo(hdc, w, B);
        ArcOn(hdc, w, B - u, t, B + u, w, B, t, B);
        LineTo(hdc, h, T);
        Ellipse(hdc, x0, T - o, h, T + o);
        thin.RestoreSelection(pDC);
    }
    {
        CPenSelector dotted(pDC, zoom, kDottedCode, lineColour);
        MoveToEx(hdc, t, B, nullptr);
        ArcOn(hdc, w, B - u, t, B + u, t, B, w, B);
        dotted.RestoreSelection(pDC);
    }
    SetArcDirection(hdc, oldDirection);
    brush.RestoreSelection(pDC);
    if (Measuring()) {
        // The top radius lies above the top ellipse and the bottom radius along the base ellipse's
        // lowest line; the height stands at the leftmost of x0 and w.
        DrawDimension(pDC, zoom, x0, T - o - LabelOffset(), m, T - o - LabelOffset(), 0);
        DrawDimension(pDC, zoom, w, B + u, m, B + u, 0);
        const int g = std::min(x0, w);
        DrawDimension(pDC, zoom, g, T, g, B, 0);
    }
}

int CShapeConeFrustum::OnMouseMove(int x, int y, UINT32 hitCode) {
    // Only drags of a stored vertex of a complete figure are handled here; the hit code's low 24
    // bits give the vertex index, and an index past 2 changes nothing but still returns 1.
    if (hit::Group(hitCode) != hit::kShapeVertexBase || points.GetCount() < 3)
        return CShapeElement::OnMouseMove(x, y, hitCode);
    const int index = (int)(hitCode & 0xFFFFFFu);
    if (index > 2) return 1;
    const POINT p0 = ListPoint(&points, 0), p1 = ListPoint(&points, 1), p2 = ListPoint(&points, 2);
    CPoint local;
    ToLocal(local, x, y);
    POINT* target = points.GetPointRef(index);
    switch (index) {
    // The top-left corner is kept at least 10 units left of both right ends and 10 above the
    // bottom, and point 2 takes its y so the top stays level.
    case 0:
        target->x = std::min((int)local.x, (int)std::min(p1.x, p2.x) - 10);
        target->y = std::min((int)local.y, (int)p1.y - 10);
        points.GetPointRef(2)->y = target->y;
        break;
    case 1:
        // The bottom-right corner is kept at least 10 right of the top's centre, so the base
        // radius stays positive, and at least 10 below the top.
        target->x = std::max((int)local.x, (int)(p2.x + p0.x) / 2 + 10);
        target->y = std::max((int)local.y, (int)p0.y + 10);
        break;
    default:
        // The top's right end is held between p0.x + 10 and 2·p1.x - p0.x - 10, which keeps the
        // top's centre at least 5 left of the base's right end; its y stays on the top line.
        target->x = std::min(std::max((int)local.x, (int)p0.x + 10), (int)(2 * p1.x - p0.x - 10));
        target->y = p0.y;
        break;
    }
    return 1;
}

int CShapeConeFrustum::RecalcBounds() {
    if (points.GetCount() < 3) return CShapeElement::RecalcBounds();
    const POINT p0 = ListPoint(&points, 0), p1 = ListPoint(&points, 1), p2 = ListPoint(&points, 2);
    // These are the quantities from DrawShape: f is the top ellipse's half-height, c the top's
    // centre and k the base radius. The box takes the leftmost of point 0 and the base's left end
    // 2c - p1.x, and its top and bottom from both ellipses, whichever of points 0 and 1 is higher.
    const int f = (p2.x - p0.x) / 4, c = (p2.x + p0.x) / 2, k = p1.x - c;
    const int minX = p0.x >= 2 * c - p1.x ? 2 * c - p1.x : p0.x;
    const int minY = std::min(std::min(p0.y, p1.y) - f, std::max(p0.y, p1.y) - k / 2);
    const int maxX = std::max(p1.x, p2.x);
    const int maxY = std::max(std::min(p0.y, p1.y) + f, std::max(p0.y, p1.y) + k / 2);
    return SettleAtBox(ShiftPointsToBox({{minX, minY}, {maxX, maxY}}, false));
}
