// The classifiers of the shape recogniser, one per figure. Each scores a sketch with its
// main rule; a sketch that passes also gets the figure's defining values computed, and a
// stroke drawn with gaps is scored once more by the dashed rule.
//
// A classifier keeps its degree and figure values from the last evaluation until the
// next one; it is not re-entrant.
#pragma once
#include <memory>
#include "control/drawing/InkPolygon.h"
#include "control/drawing/ShapeRule.h"

class CInkSketch;

class CShapeClassifier {
public:
    virtual ~CShapeClassifier() = default;

    // The figure's name: "Line", "Triangle", "Rectangle", "Circle", "Ellipse",
    // "Diamond" or "Unknown".
    virtual const char* GetName() const = 0;
    // The degree in [0, 1] to which the sketch is this figure.
    virtual double Evaluate(CInkSketch& sketch);
    virtual void ComputeFigure(CInkSketch& sketch) = 0;

    double GetDegree() const { return m_degree; }

protected:
    CShapeClassifier(std::unique_ptr<CShapeRule> mainRule);
    // For the line, which scores strokes by other proportions.
    CShapeClassifier(std::unique_ptr<CShapeRule> mainRule, std::unique_ptr<CShapeRule> dashedRule,
                     std::unique_ptr<CShapeRule> continuousRule);

    CInkSketch* m_sketch = nullptr;
    std::unique_ptr<CShapeRule> m_mainRule;
    double m_degree = 0.0;
    std::unique_ptr<CShapeRule> m_dashedRule;
    std::unique_ptr<CShapeRule> m_continuousRule;
};

class CLineClassifier : public CShapeClassifier {
public:
    CLineClassifier();
    const char* GetName() const override { return "Line"; }
    void ComputeFigure(CInkSketch&) override {}
};

class CTriangleClassifier : public CShapeClassifier {
public:
    CTriangleClassifier();
    const char* GetName() const override { return "Triangle"; }
    void ComputeFigure(CInkSketch& sketch) override;
    CInkPoint m_v[3];
};

class CRectangleClassifier : public CShapeClassifier {
public:
    CRectangleClassifier();
    const char* GetName() const override { return "Rectangle"; }
    void ComputeFigure(CInkSketch& sketch) override;
    CInkPoint m_r[4];
};

class CCircleClassifier : public CShapeClassifier {
public:
    CCircleClassifier();
    const char* GetName() const override { return "Circle"; }
    void ComputeFigure(CInkSketch& sketch) override;
    int m_radius = 0;
    int m_cx = 0;
    int m_cy = 0;
    CInkPoint m_box[4];
};

class CEllipseClassifier : public CShapeClassifier {
public:
    CEllipseClassifier();
    const char* GetName() const override { return "Ellipse"; }
    void ComputeFigure(CInkSketch& sketch) override;
    CInkPoint m_corners[4];
    std::unique_ptr<CInkPolygon> m_polygon;
};

class CDiamondClassifier : public CShapeClassifier {
public:
    CDiamondClassifier();
    const char* GetName() const override { return "Diamond"; }
    void ComputeFigure(CInkSketch&) override {}
};

// The fallback when no figure scores above 0; its degree is 1.
class CUnknownClassifier : public CShapeClassifier {
public:
    CUnknownClassifier();
    const char* GetName() const override { return "Unknown"; }
    void ComputeFigure(CInkSketch&) override { m_degree = 1.0; }
};
