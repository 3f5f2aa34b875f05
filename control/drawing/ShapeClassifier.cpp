/*
 * Builds the rules that score a sketch as each figure and combines them. Evaluate scores the main
 * rule first. Only a sketch that passes has its figure computed, and if it was not drawn as one
 * continuous stroke, its degree is multiplied by the dashed rule. Each rule is a list of feature
 * groups, each naming a sketch measure and four bounds, with kNone leaving a bound open. The
 * subclasses differ only in their rules and in which sketch polygon they copy out as the figure.
 */
#include "control/drawing/ShapeClassifier.h"

#include <algorithm>
#include "control/base/Units.h"
#include "control/drawing/InkSketch.h"

namespace {

constexpr double kNone = 1e30;  // an open end of a set

// A single stroke counts as drawn without gaps when its length is close to the hull's
// perimeter; strokes drawn as many short pieces are judged by the dashed rule instead.
std::unique_ptr<CShapeRule> BaseContinuousRule() {
    return std::make_unique<CShapeRule>(
        std::initializer_list<FeatureGroup>{{StrokeLengthToHullPerimeter, 0.83, 0.93, kNone, kNone}});
}

std::unique_ptr<CShapeRule> BaseDashedRule() {
    return std::make_unique<CShapeRule>(std::initializer_list<FeatureGroup>{
        {StrokeLengthToHullPerimeter, 0.2, 0.3, 0.83, 0.93},
        {HullPerimeterToMeanStrokeLength, 5, 10, kNone, kNone},
    });
}

std::unique_ptr<CShapeRule> Rule(std::initializer_list<FeatureGroup> groups) {
    return std::make_unique<CShapeRule>(groups);
}

}  // namespace

CShapeClassifier::CShapeClassifier(std::unique_ptr<CShapeRule> mainRule)
    : m_mainRule(std::move(mainRule)), m_dashedRule(BaseDashedRule()), m_continuousRule(BaseContinuousRule()) {}

CShapeClassifier::CShapeClassifier(std::unique_ptr<CShapeRule> mainRule, std::unique_ptr<CShapeRule> dashedRule,
                                   std::unique_ptr<CShapeRule> continuousRule)
    : m_mainRule(std::move(mainRule)),
      m_dashedRule(std::move(dashedRule)),
      m_continuousRule(std::move(continuousRule)) {}

// Example: a main score of 0.9, a continuous score of 0 and a dashed score of 0.5 give 0.45. With
// a continuous score above 0 the degree stays 0.9. Without a dashed rule, a stroke with gaps
// scores 0.
double CShapeClassifier::Evaluate(CInkSketch& sketch) {
    m_sketch = &sketch;
    double d = m_mainRule ? m_mainRule->Evaluate(sketch) : 0.0;
    m_degree = d;
    // A zero score returns before ComputeFigure, so the figure values still hold those of an
    // earlier sketch.
    if (d == 0.0) return 0.0;
    ComputeFigure(sketch);
    if (m_continuousRule && m_continuousRule->Evaluate(sketch) == 0.0) {
        d *= m_dashedRule ? m_dashedRule->Evaluate(sketch) : 0.0;
        m_degree = d;
    }
    return d;
}

// A line's hull perimeter is about twice its length, so a continuous line's stroke-to-perimeter
// ratio is near 0.5. Its continuous and dashed rules therefore use bounds around 0.4 and below
// instead of the base 0.83 to 0.93.
CLineClassifier::CLineClassifier()
    : CShapeClassifier(Rule({{EnclosingRectAspect, 0, 0, 0.06, 0.08}}),
                       Rule({{StrokeLengthToHullPerimeter, 0, 0, 0.4, 0.45},
                             {HullPerimeterToMeanStrokeLength, 5, 10, kNone, kNone}}),
                       Rule({{StrokeLengthToHullPerimeter, 0.4, 0.45, kNone, kNone}})) {}

CTriangleClassifier::CTriangleClassifier()
    : CShapeClassifier(Rule({
          {TriangleToHullArea, 0.67, 0.77, 1, 1},
          {TriangleToHullPerimeter, 0.95, 0.98, 1, 1},
          {InnerTriangleHits, 0, 0, 1, 1},
          {HullToEnclosingRectPerimeter, 0.78, 0.8, 0.89, 0.945},
          {TriangleToQuadArea, 0.81, 0.87, 1, 1},
      })) {}

void CTriangleClassifier::ComputeFigure(CInkSketch& sketch) {
    CInkPolygon& t = sketch.GetLargestTriangle();
    for (int i = 0; i < 3; ++i) m_v[i] = t.At(i);
}

CRectangleClassifier::CRectangleClassifier()
    : CShapeClassifier(Rule({
          {HullToEnclosingRectArea, 0.75, 0.85, 1, 1},
          {QuadToEnclosingRectArea, 0.72, 0.78, 1, 1},
          {InnerTriangleHits, 0, 0, 1, 1},
      })) {}

void CRectangleClassifier::ComputeFigure(CInkSketch& sketch) {
    CInkPolygon& r = sketch.GetEnclosingRect();
    for (int i = 0; i < 4; ++i) m_r[i] = r.At(i);
}

CCircleClassifier::CCircleClassifier()
    : CShapeClassifier(Rule({
          {HullPerimeterSquaredToArea, 12.5, 12.5, 13.2, 13.5},
          {InnerTriangleHits, 0, 0, 0, 0},
      })) {}

void CCircleClassifier::ComputeFigure(CInkSketch& sketch) {
    CInkPolygon& box = sketch.GetBoundingBox();
    for (int i = 0; i < 4; ++i) m_box[i] = box.At(i);
    const CInkPoint b0 = m_box[0], b1 = m_box[1], b2 = m_box[2];
    double w = InkDistance(b0, b1), h = InkDistance(b1, b2);
    // The radius averages half the width and half the height: w 100 and h 60 give 40. The centre
    // lies half of each side away from the first box corner.
    m_radius = TruncToInt((w + h) * 0.25);
    m_cx = TruncToInt(w * 0.5 + b0.x);
    m_cy = TruncToInt(h * 0.5 + b0.y);
}

CEllipseClassifier::CEllipseClassifier()
    : CShapeClassifier(Rule({
          {HullPerimeterSquaredToArea, 13.2, 13.5, 19, 30},
          {QuadToHullArea, 0.6, 0.65, 0.71, 0.78},
          {InnerTriangleHits, 0, 0, 0, 0},
      })) {}

void CEllipseClassifier::ComputeFigure(CInkSketch& sketch) {
    CInkPolygon& r = sketch.GetEnclosingRect();
    for (int i = 0; i < 4; ++i) m_corners[i] = r.At(i);
    m_polygon = EllipseQuadrant(m_corners[0], m_corners[1], m_corners[2], m_corners[3]);
}

CDiamondClassifier::CDiamondClassifier()
    : CShapeClassifier(Rule({
          {QuadToHullArea, 0.78, 0.85, 1, 1},
          {HullPerimeterSquaredToArea, 14.5, 15.5, 21.5, 26},
          {QuadToEnclosingRectArea, 0.52, 0.56, 0.72, 0.78},
          {TriangleToQuadArea, 0.5, 0.53, 0.62, 0.7},
          {InnerTriangleHits, 0, 0, 1, 1},
      })) {}

// With no main rule, Evaluate always returns 0, so this classifier only gets its degree when
// ComputeFigure is called directly.
CUnknownClassifier::CUnknownClassifier() : CShapeClassifier(nullptr) {}
