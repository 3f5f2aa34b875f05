/*
 * Scores a sketch with each figure classifier in a fixed order and returns the ones whose degree
 * is above the minimum, ranked by degree. When none qualifies, it falls back to the Unknown
 * classifier.
 */
#include "control/drawing/RecognizerEngine.h"

#include <algorithm>

CRecognizerEngine::CRecognizerEngine()
    : m_line(std::make_unique<CLineClassifier>()),
      m_triangle(std::make_unique<CTriangleClassifier>()),
      m_rectangle(std::make_unique<CRectangleClassifier>()),
      m_circle(std::make_unique<CCircleClassifier>()),
      m_ellipse(std::make_unique<CEllipseClassifier>()),
      m_diamond(std::make_unique<CDiamondClassifier>()),
      m_unknown(std::make_unique<CUnknownClassifier>()) {
    // The Unknown classifier stays out of this list, so Classify never evaluates it and adds it
    // only as the fallback.
    m_classifiers.Append(m_line.get());
    m_classifiers.Append(m_triangle.get());
    m_classifiers.Append(m_rectangle.get());
    m_classifiers.Append(m_circle.get());
    m_classifiers.Append(m_ellipse.get());
    m_classifiers.Append(m_diamond.get());
}

CRankedClassifiers CRecognizerEngine::Classify(CInkSketch& sketch) {
    CRankedClassifiers ranked(true);
    for (CShapeClassifier* c : m_classifiers.Items()) {
        double d = c->Evaluate(sketch);
        // The key is 1 minus the degree, with the degree capped at 1: a degree of 0.8 gives a key
        // of 0.2.
        if (d > m_minimumDegree) ranked.InsertSorted(c, 1.0 - std::min(d, 1.0));
    }
    if (ranked.IsEmpty()) {
        m_unknown->ComputeFigure(sketch);
        ranked.InsertSorted(m_unknown.get(), 1.0);
    }
    return ranked;
}
