// A formula box: a slot of a formula structure (numerator, radicand, script ...). It lays
// its elements out on one line and reports its width, height and baseline to the
// structure that owns it. It always holds its placeholder (0xFF41) at index 0 and its end
// mark last.
#pragma once
#include "control/text/ElementRow.h"

class CFormulaBox : public CElementRow {
public:
    CFormulaBox(CDocContext* document, CDocElement* parent, uint8_t level) : CElementRow(document, parent, level) {}

    // Appends a new placeholder and a new end mark, both with the format.
    void InitEmpty(CCharFormat format);
    // Measures every child; a CJK opening bracket after another one, and a CJK closing
    // mark before another one, take half their width.
    void MeasureChildren();

    // The row record; version 5 adds x, y, width, height and ascent (5 x i32).
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    // Width is the children's sum (half the placeholder's text height when that is 0),
    // height and ascent the largest ascent plus the largest descent; children get their
    // positions relative to the box.
    void Measure() override;
    // Places the children on the box's baseline from x on.
    void Place(int px, int py) override;

    int32_t width = 0;
    int32_t height = 0;
    int32_t x = 0;
    int32_t y = 0;
    int32_t ascent = 0;

protected:
    // Height and ascent over the children [0, end) by the merging rule.
    void MergeChildExtents(int end);
    int HalfPlaceholderHeight();
};

// Merges an element (height h, ascent a) into a line or word of height H and ascent A:
// afterwards H is the largest ascent plus the largest descent and A the largest ascent.
void MergeExtent(int32_t& H, int32_t& A, int32_t h, int32_t a);
