// The fuzzy rules of the shape recogniser: trapezoidal sets over geometric features of a
// sketch, joined by "and" (the smallest membership).
#pragma once
#include <initializer_list>
#include <memory>
#include <vector>

class CInkSketch;

// A feature of a sketch: a ratio of areas or perimeters of its derived polygons, or a
// count of points.
using InkFeature = double (*)(CInkSketch& sketch);

double StrokeLengthToHullPerimeter(CInkSketch& s);
double HullPerimeterSquaredToArea(CInkSketch& s);
double HullPerimeterToMeanStrokeLength(CInkSketch& s);
double InnerTriangleHits(CInkSketch& s);
double EnclosingRectAspect(CInkSketch& s);
double TriangleToHullArea(CInkSketch& s);
double HullToEnclosingRectArea(CInkSketch& s);
double QuadToHullArea(CInkSketch& s);
double QuadToEnclosingRectArea(CInkSketch& s);
double TriangleToQuadArea(CInkSketch& s);
double TriangleToHullPerimeter(CInkSketch& s);
double HullToEnclosingRectPerimeter(CInkSketch& s);

// The trapezoid with corners a <= b <= c <= d: 0 outside [a, d], 1 on [b, c], linear
// ramps between. A zero-width ramp is empty, so nothing divides by zero. Corners out of
// order make a set that matches nothing.
class CTrapezoidSet {
public:
    CTrapezoidSet(double a, double b, double c, double d);
    double Membership(double x) const;
    bool IsValid() const { return m_valid; }

private:
    double m_coreStart;
    double m_coreEnd;
    double m_leftWidth;
    double m_rightWidth;
    bool m_valid;
};

class CFeatureTerm {
public:
    CFeatureTerm(InkFeature feature, double a, double b, double c, double d)
        : m_set(std::make_unique<CTrapezoidSet>(a, b, c, d)), m_feature(feature) {}
    double Evaluate(CInkSketch& sketch) const;

private:
    std::unique_ptr<CTrapezoidSet> m_set;
    InkFeature m_feature;
};

// One group of a rule: a feature and the corners of its set.
struct FeatureGroup {
    InkFeature feature;
    double a, b, c, d;
};

// A conjunction of terms, evaluated in order; it stops at the first term that gives 0.
class CShapeRule {
public:
    CShapeRule(std::initializer_list<FeatureGroup> groups);
    double Evaluate(CInkSketch& sketch) const;

private:
    std::vector<CFeatureTerm> m_terms;
};
