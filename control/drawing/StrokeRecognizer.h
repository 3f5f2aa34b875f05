// Turns a finished pen stroke into an ideal line, triangle, rectangle, diamond, circle or
// ellipse when its points look like one.
//
// The recogniser works on device pixels: the caller converts the stroke's points at the
// document's zoom and converts the result back, so its distance thresholds are screen
// pixels.
#pragma once

class CPointList;

class CStrokeRecognizer {
public:
    virtual ~CStrokeRecognizer() = default;

    // Appends the figure's points to output (which the caller passes empty) and answers
    // true, or answers false and appends nothing. The input is never changed. An empty
    // input, or coordinates beyond any screen (more than a million pixels from the
    // origin), are not recognised. Not re-entrant: the classifiers are shared.
    bool Recognize(const CPointList& input, CPointList& output);
};
