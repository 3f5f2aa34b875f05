/*
 * Lays out a column of row boxes between two connectors. Measure sizes each row and derives the
 * group's width, height and ascent. Place stacks the rows top-down with gaps of half the text
 * height, and Draw renders the connectors from the placed row positions, so the calls must run
 * Measure, Place, Draw. Each connector kind sets both the band width reserved on its side and the
 * shape drawn there. Hit tests ignore the bands and fall back to the nearest row; caret up and
 * down move between neighbouring rows.
 */
#include "control/formula/EqBraceGroup.h"

#include <algorithm>

#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/formula/EqFence.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

CEqBraceGroup::~CEqBraceGroup() {
    // Visits all kMaxRows slots, not only the first rowCount, and binds each one by reference.
    for (CFormulaBox*& row : rows) DeleteBox(row);
}

void CEqBraceGroup::Init(int16_t count, uint8_t left, uint8_t right) {
    // Clamped into 1..kMaxRows, so a count of 0 gives one row and 15 gives ten; Measure reads
    // rows[0] and needs at least one row.
    rowCount = (int16_t)std::clamp<int>(count, 1, kMaxRows);
    leftConnector = left;
    rightConnector = right;
    for (int i = 0; i < rowCount; ++i) rows[i] = NewBox(BodyLevel());
}

void CEqBraceGroup::AddRow(int row) {
    if (rowCount >= kMaxRows) return;
    // Inserts after the given row: -1 prepends at 0, and any row past the end appends; with 3 rows
    // and row 1 the new box goes to index 2 and the old rows[2] moves to 3.
    const int at = std::clamp(row + 1, 0, (int)rowCount);
    // Shifts from the end so no pointer is overwritten before it moves; rows[rowCount] is free
    // because rowCount is below kMaxRows here.
    for (int i = rowCount; i > at; --i) rows[i] = rows[i - 1];
    rows[at] = NewBox(BodyLevel());
    ++rowCount;
}

void CEqBraceGroup::RemoveRow(int row) {
    // The last remaining row is never removed, which keeps rows[0] valid for Measure.
    if (row < 0 || row >= rowCount || rowCount <= 1) return;
    delete rows[row];
    for (int i = row; i + 1 < rowCount; ++i) rows[i] = rows[i + 1];
    // Clears the vacated slot so no stale pointer stays past rowCount.
    rows[--rowCount] = nullptr;
}

// Searches only the live rows and returns -1 for any box that is not one of them.
int CEqBraceGroup::Find(const CElementRow* box) const {
    for (int i = 0; i < rowCount; ++i)
        if (rows[i] == box) return i;
    return -1;
}

int CEqBraceGroup::IndexOfRow(const CElementRow* box) const {
    return std::max(0, Find(box));
}

int CEqBraceGroup::BandOf(int kind) const {
    const int h = GetTextHeight();
    // Kind 0 gives H/4, 1 gives H/2 and every other value gives H; with H = 240 that is 60, 120 or
    // 240.
    return kind == 0 ? h / 4 : kind == 1 ? h / 2 : h;
}

void CEqBraceGroup::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    int16_t count = 0;
    // The count and both connector bytes come first, in the order Store writes them.
    ar >> count >> leftConnector >> rightConnector;
    CheckCount(count, 1, kMaxRows);
    for (int i = 0; i < count; ++i) {
        rows[i] = LoadBox(ar, version, BodyLevel());
        // rowCount grows only after each row has loaded, so it never counts a slot that was not
        // filled.
        rowCount = (int16_t)(i + 1);
    }
}

void CEqBraceGroup::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << rowCount << leftConnector << rightConnector;
    for (int i = 0; i < rowCount; ++i) rows[i]->Store(ar, version);
}

void CEqBraceGroup::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (int i = 0; i < rowCount; ++i) boxes.push_back(rows[i]);
}

void CEqBraceGroup::Measure() {
    const int h = GetTextHeight();
    int widest = 0, sum = 0;
    for (int i = 0; i < rowCount; ++i) {
        rows[i]->Measure();
        widest = std::max<int>(widest, rows[i]->width);
        // Each row adds its height plus an H/2 gap and the trailing gap is taken off below; two
        // 300-high rows with H = 240 give 420 + 420 - 120 = 720.
        sum += rows[i]->height + h / 2;
    }
    height = sum - h / 2;
    width = widest + GetLeftBand() + GetRightBand();
    if (leftConnector == 1 || rightConnector == 1) {
        // A brace spans the whole height, so the axis sits at mid-height and the baseline H/3
        // below it.
        ascent = height / 2 + h / 3;
    } else {
        const CFormulaBox* first = rows[0];
        const CFormulaBox* last = rows[rowCount - 1];
        // The first row's axis lies first->ascent - H/3 from the top and the last row's lies
        // height - last->height + last->ascent - H/3; the ascent is H/3 plus their midpoint.
        ascent = h / 3 + (height + first->ascent + last->ascent - 2 * (h / 3) - last->height) / 2;
    }
}

void CEqBraceGroup::Place(int px, int py) {
    x = px;
    y = py;
    const int h = GetTextHeight();
    int top = py;
    for (int i = 0; i < rowCount; ++i) {
        // Rows are left-aligned after the left band and use the same H/2 gap as Measure.
        rows[i]->Place(px + GetLeftBand(), top);
        top += rows[i]->height + h / 2;
    }
}

void CEqBraceGroup::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    // The rows are drawn first and the connectors over them with a thin pen, which is restored
    // afterwards.
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    CPenSelector pen(pDC, zoom, kThinLine, StrokeColour());
    DrawConnector(pDC, zoom, xOffset, yOffset, leftConnector, true);
    DrawConnector(pDC, zoom, xOffset, yOffset, rightConnector, false);
    pen.RestoreSelection(pDC);
}

void CEqBraceGroup::DrawConnector(CDC* pDC, double zoom, int xOffset, int yOffset, int kind, bool leftSide) {
    // Kind 0 only reserves its band and draws nothing.
    if (kind == 0 || rowCount == 0) return;
    const int h = GetTextHeight(), m = h / 16;
    auto X = [&](int twips) { return Dx(pDC, zoom, xOffset, twips); };
    // The device y of row i's axis, H/3 above its baseline.
    auto axis = [&](int i) { return yOffset + TwipsToPixels(pDC, zoom, rows[i]->y + rows[i]->ascent - h / 3); };
    const int band = leftSide ? GetLeftBand() : GetRightBand();
    // a is the outer edge of the band and b its inner edge, each inset by m = H/16; c lies midway
    // and carries the stems.
    const int a = leftSide ? X(x + m) : X(x + width - m);
    const int b = leftSide ? X(x + band - m) : X(x + width + m - band);
    const int c = (a + b) / 2;
    const int ya0 = axis(0), yaN = axis(rowCount - 1), mid = (ya0 + yaN) / 2;
    auto line = [&](int x1, int y1, int x2, int y2) {
        pDC->MoveTo(x1, y1);
        pDC->LineTo(x2, y2);
    };
    switch (kind) {
    case 1: {
        const int top = yOffset + TwipsToPixels(pDC, zoom, y), bottom = yOffset + TwipsToPixels(pDC, zoom, y + height);
        if (leftSide)
            DrawCurlyBrace(pDC, X(x + band / 4 - m), X(x + band - m), top, bottom);
        else
            DrawCurlyBrace(pDC, X(x + width + m - band / 4), X(x + width + m - band), top, bottom);
        break;
    }
    case 2:
        // Kind 2 draws a tick from the stem to each row's axis, the stem from the first axis to
        // the last, and a stub out to a at the middle.
        for (int i = 0; i < rowCount; ++i) line(c, axis(i), b, axis(i));
        line(c, ya0, c, yaN);
        line(a, mid, c, mid);
        break;
    case 3: {
        const POINT p[] = {{b, ya0}, {c, ya0}, {c, yaN}, {b, yaN}};
        ::Polyline(pDC->GetSafeHdc(), p, 4);
        line(a, mid, c, mid);
        break;
    }
    case 4:
        // Kind 4 fans lines from the outer point at mid-height to each row's axis at the inner
        // edge.
        for (int i = 0; i < rowCount; ++i) line(a, mid, b, axis(i));
        break;
    case 5: {
        const POINT p[] = {{b, ya0}, {a, mid}, {b, yaN}};
        ::Polyline(pDC->GetSafeHdc(), p, 3);
        break;
    }
    default: break;
    }
}

bool CEqBraceGroup::HitTestPos(int px, int py, CTextPos& pos) {
    // Points in either connector band resolve to nothing.
    if ((px >= x && px < x + GetLeftBand()) || (px >= x + width - GetRightBand() && px < x + width)) return false;
    std::vector<CFormulaBox*> candidates;
    for (int i = 0; i < rowCount; ++i) {
        // The first row containing the point wins; otherwise every row becomes a candidate for the
        // nearest box, which may be null.
        if (Inside(rows[i], px, py)) return ResolveIn(rows[i], px, py, pos);
        candidates.push_back(rows[i]);
    }
    CFormulaBox* nearest = NearestBox(candidates, px, py);
    return nearest && ResolveIn(nearest, px, py, pos);
}

bool CEqBraceGroup::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    const int i = Find(box);
    // i > 0 rules out both the first row and an unknown box (-1).
    return i > 0 && EnterStart(caret, rows[i - 1]);
}

bool CEqBraceGroup::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    const int i = Find(box);
    return i >= 0 && i + 1 < rowCount && EnterStart(caret, rows[i + 1]);
}
