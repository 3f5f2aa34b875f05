// The process-wide set of classifiers that ranks the figures a sketch may be.
#pragma once
#include <memory>
#include "control/drawing/InkList.h"
#include "control/drawing/ShapeClassifier.h"

class CInkSketch;

// Classifiers with a degree above the minimum, best first: the key is 1 - degree and of
// equal degrees the classifier evaluated later comes first. The list does not own them.
using CRankedClassifiers = CKeyedInkList<CShapeClassifier*>;

class CRecognizerEngine {
public:
    CRecognizerEngine();
    CRecognizerEngine(const CRecognizerEngine&) = delete;
    CRecognizerEngine& operator=(const CRecognizerEngine&) = delete;

    // Never empty: when no figure scores above the minimum, the Unknown classifier is the
    // only entry, with degree 1.
    CRankedClassifiers Classify(CInkSketch& sketch);

private:
    CInkList<CShapeClassifier*> m_classifiers;  // evaluation order
    double m_minimumDegree = 0.0;
    std::unique_ptr<CLineClassifier> m_line;
    std::unique_ptr<CTriangleClassifier> m_triangle;
    std::unique_ptr<CRectangleClassifier> m_rectangle;
    std::unique_ptr<CCircleClassifier> m_circle;
    std::unique_ptr<CEllipseClassifier> m_ellipse;
    std::unique_ptr<CDiamondClassifier> m_diamond;
    std::unique_ptr<CUnknownClassifier> m_unknown;
};
