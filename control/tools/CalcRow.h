// A calculator line: an element row of calculator items, fractions and brackets (and, in
// result lines, the structures the result modes write) closed by one end mark. It wraps
// its elements into visual lines of a given width with the calculator's break rules and
// keeps a caret. All lengths are twips.
#pragma once
#include "control/text/ElementRow.h"
#include "control/tools/CalcRowOps.h"

class CCalcMain;
class CWnd;

class CCalcRow : public CElementRow {
public:
    static constexpr int kItemSize = 360;  // every item is laid out at 18 points
    static constexpr int kTopMargin = 70;  // above the first line and below the last
    static constexpr int kLineGap = 140;   // between lines

    // A top-level row of the document with one end mark, the caret at its start, laid out.
    CCalcRow(CCalcMain* frame, CDocContext* document, int32_t width, int32_t height);

    CCalcMain* GetFrame() const { return m_pFrame; }
    // Re-measures and wraps every element; every editing operation ends with it.
    virtual void Layout();
    // Deletes every child, adds a fresh end mark, caret at the start, layout.
    void Clear();
    // The calculator insertion at the caret (in the row that holds it), then layout.
    void InsertChar(wchar_t ch);
    void InsertText(const wchar_t* text);
    bool IsEmpty() const { return GetCount() <= 1; }
    // The row (this or a box inside it) that holds the caret, null when none does.
    CElementRow* GetCaretRow() { return FindRow(caret); }

    // Places the pane's solid caret, 2 pixels wide and as high as the element at the
    // caret, at the element's position plus (dx, dy) in pixels at the zoom.
    void ShowCaret(CWnd* pane, double zoom, int dx, int dy);
    // The caret for a point of the line (twips).
    void HitCaret(int x, int y);

    int32_t width;              // the wrap width
    int32_t height;             // the pane's height
    int32_t contentHeight = 0;  // the laid-out lines with their margins
    CTextPos caret;

protected:
    CCalcMain* m_pFrame;

private:
    void MarkBreaks();
    void PlaceLine(int from, int to, int top, int lineHeight, int lineAscent);
};
