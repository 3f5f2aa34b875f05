/*
 * Computes geometric features of an ink sketch and grades them through fuzzy trapezoid sets. Each
 * feature compares parts of the sketch: its convex hull, enclosing rectangle, largest triangle and
 * largest quadrilateral, its stroke lengths, or its inner-triangle hit count. A CShapeRule builds
 * one CFeatureTerm per group, pairing a feature function with its own CTrapezoidSet. Evaluating
 * the rule asks each term in order and keeps the smallest membership.
 */
#include "control/drawing/ShapeRule.h"

#include <algorithm>
#include <cmath>
#include "control/drawing/InkSketch.h"

double StrokeLengthToHullPerimeter(CInkSketch& s) {
    return s.GetTotalLength() / s.GetConvexHull().GetPerimeter();
}

double HullPerimeterSquaredToArea(CInkSketch& s) {
    CInkPolygon& hull = s.GetConvexHull();
    double p = hull.GetPerimeter();
    return p * p / hull.GetArea();
}

double HullPerimeterToMeanStrokeLength(CInkSketch& s) {
    // The stroke count is raised to at least 1, so a sketch without strokes divides its length by
    // 1 rather than by 0.
    double mean = s.GetTotalLength() / std::max(1, s.GetStrokeCount());
    return s.GetConvexHull().GetPerimeter() / mean;
}

double InnerTriangleHits(CInkSketch& s) {
    return s.CountInnerTriangleHits();
}

// Gives the short side over the long side of the enclosing rectangle, so the result lies in (0,
// 1]. With sides 40 and 10, either order gives 0.25. Fewer than three corners, or a zero side,
// gives 0.
double EnclosingRectAspect(CInkSketch& s) {
    CInkPolygon& r = s.GetEnclosingRect();
    if (r.GetCount() < 3) return 0.0;
    double e = InkDistance(r.At(0), r.At(1));
    double side = InkDistance(r.At(1), r.At(2));
    if (e == 0.0 || side == 0.0) return 0.0;
    double ratio = e / side;
    return ratio > 1.0 ? side / e : ratio;
}

double TriangleToHullArea(CInkSketch& s) {
    return s.GetLargestTriangle().GetArea() / s.GetConvexHull().GetArea();
}

double HullToEnclosingRectArea(CInkSketch& s) {
    return s.GetConvexHull().GetArea() / s.GetEnclosingRect().GetArea();
}

double QuadToHullArea(CInkSketch& s) {
    return s.GetLargestQuad().GetArea() / s.GetConvexHull().GetArea();
}

double QuadToEnclosingRectArea(CInkSketch& s) {
    return s.GetLargestQuad().GetArea() / s.GetEnclosingRect().GetArea();
}

double TriangleToQuadArea(CInkSketch& s) {
    return s.GetLargestTriangle().GetArea() / s.GetLargestQuad().GetArea();
}

double TriangleToHullPerimeter(CInkSketch& s) {
    return s.GetLargestTriangle().GetPerimeter() / s.GetConvexHull().GetPerimeter();
}

double HullToEnclosingRectPerimeter(CInkSketch& s) {
    return s.GetConvexHull().GetPerimeter() / s.GetEnclosingRect().GetPerimeter();
}

CTrapezoidSet::CTrapezoidSet(double a, double b, double c, double d)
    : m_coreStart(b), m_coreEnd(c), m_leftWidth(b - a), m_rightWidth(d - c) {
    // The ramp widths come from the corner differences, so a > b or c > d makes a width negative.
    // Such a set is invalid and matches nothing.
    m_valid = b <= c && m_leftWidth >= 0.0 && m_rightWidth >= 0.0;
}

// With corners 0, 2, 4, 6: x = 1 gives (1 - 2) / 2 + 1 = 0.5, x = 3 gives 1, and x = 5 gives 1 - 1
// / 2 = 0.5. A zero-width ramp is ruled out by the outer tests before any division.
double CTrapezoidSet::Membership(double x) const {
    if (!m_valid || std::isnan(x)) return 0.0;
    if (x < m_coreStart - m_leftWidth) return 0.0;
    if (x > m_coreEnd + m_rightWidth) return 0.0;
    if (x >= m_coreStart && x <= m_coreEnd) return 1.0;
    if (x > m_coreEnd) return 1.0 - (x - m_coreEnd) / m_rightWidth;
    return (x - m_coreStart) / m_leftWidth + 1.0;
}

double CFeatureTerm::Evaluate(CInkSketch& sketch) const {
    // A term without a set or a feature gives 0, which ends any rule it belongs to.
    if (!m_set || !m_feature) return 0.0;
    return m_set->Membership(m_feature(sketch));
}

CShapeRule::CShapeRule(std::initializer_list<FeatureGroup> groups) {
    // The terms keep the order of the groups, and that order decides which features Evaluate
    // computes before it stops.
    for (const FeatureGroup& g : groups) m_terms.emplace_back(g.feature, g.a, g.b, g.c, g.d);
}

double CShapeRule::Evaluate(CInkSketch& sketch) const {
    // A rule with no terms matches nothing. Otherwise the result is the minimum membership, and it
    // stops early once that reaches 0, since nothing can raise it again.
    if (m_terms.empty()) return 0.0;
    double result = 1.0;
    for (const CFeatureTerm& term : m_terms) {
        result = std::min(result, term.Evaluate(sketch));
        if (result <= 0.0) break;
    }
    return result;
}
