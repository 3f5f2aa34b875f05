/*
 * Lays out, edits, stores and draws a diagram of two or three side-by-side ellipses holding a grid
 * of element boxes, with arrows joining each element to the element in the same row of the next
 * set, and optional labels over the gaps. GetGeometry turns measured box sizes into column widths,
 * row heights and ellipse half-axes. GetLabelMetrics adds the room the labels need above the
 * centre line, and GetEllipseRects turns both into rectangles. Measure must run before Place and
 * Draw, because all three rebuild the geometry from the boxes' current sizes, and Draw reads the
 * box positions that Place set. rowCount and setCount bound every loop over the grid, and cells
 * beyond them stay null.
 */
#include "control/formula/EqSetMapping.h"

#include <algorithm>
#include <cmath>

#include "control/base/TextContext.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

// Walks the whole fixed grid, not just the counted part; cells outside the counts are null, and
// deleting null does nothing.
CEqSetMapping::~CEqSetMapping() {
    for (auto& row : elements)
        for (CFormulaBox*& box : row) DeleteBox(box);
    for (CFormulaBox*& label : labels) DeleteBox(label);
}

// Out-of-range counts are clamped, not rejected: Init(0, 5, false) gives 1 row and 3 sets.
void CEqSetMapping::Init(int rows, int sets, bool withLabels) {
    rowCount = (uint16_t)std::clamp(rows, 1, kMaxRows);
    setCount = (uint16_t)std::clamp(sets, 2, kMaxSets);
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < setCount; ++j) elements[i][j] = NewBox(BodyLevel());
    if (withLabels) SetFlag();
}

// Fills the row just below the last one across every current set; at 10 rows it does nothing.
void CEqSetMapping::AddElement() {
    if (rowCount >= kMaxRows) return;
    for (int j = 0; j < setCount; ++j) elements[rowCount][j] = NewBox(BodyLevel());
    ++rowCount;
}

void CEqSetMapping::RemoveElement() {
    // The last remaining row can't be removed, so the grid keeps at least one row.
    if (rowCount <= 1) return;
    --rowCount;
    for (int j = 0; j < setCount; ++j) DeleteBox(elements[rowCount][j]);
}

// At three sets the call does nothing; when labels are shown, the new second gap also gets
// labels[1].
void CEqSetMapping::AddSet() {
    if (setCount >= kMaxSets) return;
    for (int i = 0; i < rowCount; ++i) elements[i][setCount] = NewBox(BodyLevel());
    ++setCount;
    if (labelsShown && !labels[1]) labels[1] = NewBox(BodyLevel());
}

// Only a third set can be removed, and the label over the second gap goes with it, leaving
// labels[0] for the one remaining gap.
void CEqSetMapping::RemoveSet() {
    if (setCount <= 2) return;
    --setCount;
    for (int i = 0; i < rowCount; ++i) DeleteBox(elements[i][setCount]);
    DeleteBox(labels[1]);
}

// Makes labels[0] in every case and labels[1] only with three sets; a second call leaves the
// existing labels alone.
void CEqSetMapping::SetFlag() {
    if (labelsShown) return;
    labels[0] = NewBox(BodyLevel());
    if (setCount == 3) labels[1] = NewBox(BodyLevel());
    labelsShown = 1;
}

void CEqSetMapping::ClearFlag() {
    for (CFormulaBox*& label : labels) DeleteBox(label);
    labelsShown = 0;
}

// Scans row by row, and a null box matches nothing. When nothing is found, row and set are left at
// rowCount and setCount, so callers must check the result before using them.
bool CEqSetMapping::Find(const CElementRow* box, int& row, int& set) const {
    for (row = 0; row < rowCount; ++row)
        for (set = 0; set < setCount; ++set)
            if (box && elements[row][set] == box) return true;
    return false;
}

// A column's width is the widest box of its set. A row's height runs from the shared baseline, set
// by the row's largest ascent, down to the lowest box bottom. Rows are stacked with t/2 between
// them and no gap after the last: rows of 300 and 200 with t = 240 give 300 + 120 + 200 = 620.
CEqSetMapping::Geometry CEqSetMapping::GetGeometry() const {
    Geometry g;
    const int t = GetTextHeight();
    for (int i = 0; i < rowCount; ++i) {
        for (int j = 0; j < setCount; ++j) {
            g.c[j] = std::max<int>(g.c[j], elements[i][j]->width);
            g.rowAscent[i] = std::max<int>(g.rowAscent[i], elements[i][j]->ascent);
        }
        for (int j = 0; j < setCount; ++j)
            g.rowHeight[i] =
                std::max<int>(g.rowHeight[i], g.rowAscent[i] - elements[i][j]->ascent + elements[i][j]->height);
        g.blockHeight += g.rowHeight[i] + t / 2;
    }
    g.blockHeight -= t / 2;
    for (int j = 0; j < setCount; ++j) g.a[j] = SetHalfAxis(g.c[j], t);
    g.b = SetHalfAxis(g.blockHeight, t);
    return g;
}

CEqSetMapping::LabelMetrics CEqSetMapping::GetLabelMetrics(const Geometry& g) const {
    LabelMetrics l;
    l.m = g.b;
    if (!labelsShown) return l;
    const int count = LabelCount();
    for (int j = 0; j < count; ++j) {
        l.w[j] = labels[j]->width;
        l.ascent = std::max<int>(l.ascent, labels[j]->ascent);
    }
    for (int j = 0; j < count; ++j)
        l.height = std::max<int>(l.height, l.ascent - labels[j]->ascent + labels[j]->height);
    // Without labels m equals b. With labels, m grows until a label whose bottom lies t/2 below
    // the point b/√2 above the centre line fits under the top. For b = 500, t = 240 and a label
    // height of 300, this gives 353 − 120 + 300 = 533, so everything shifts down by 33.
    l.m = std::max(g.b, (int)(g.b / std::sqrt(2.0)) - GetTextHeight() / 2 + l.height);
    return l;
}

// The first ellipse starts t/4 in from the left, and every ellipse is 2a wide and 2b tall on the
// same top. The gap after an ellipse is 2t without labels, or t/2 on each side of the label over
// it. Rectangles past setCount are left empty.
void CEqSetMapping::GetEllipseRects(CRect rects[kMaxSets]) const {
    const Geometry g = GetGeometry();
    const LabelMetrics l = GetLabelMetrics(g);
    const int t = GetTextHeight();
    const int top = labelsShown ? y + l.m - g.b : y;
    int left = x + t / 4;
    for (int j = 0; j < kMaxSets; ++j) {
        if (j >= setCount) {
            rects[j] = CRect();
            continue;
        }
        rects[j] = CRect(left, top, left + 2 * g.a[j], top + 2 * g.b);
        left = rects[j].right + (labelsShown ? 2 * (t / 2) + l.w[j < 2 ? j : 1] : 2 * t);
    }
}

namespace {

// Returns half the ellipse's width at height y, from x²/a² + y²/b² = 1. For an 800 × 1000
// rectangle and y 300 below the centre, q = 0.6 and the result is 400 × 0.8 = 320. At or beyond
// the top and bottom, and for a flat rectangle, it returns 0, so both edge functions then give the
// centre x.
int HalfChord(const CRect& ellipse, int y) {
    const double a = ellipse.Width() / 2, b = ellipse.Height() / 2;
    if (b <= 0) return 0;
    const double cy = ellipse.top + ellipse.Height() / 2;
    const double q = (y - cy) / b;
    return q * q >= 1 ? 0 : (int)(a * std::sqrt(1 - q * q));
}

}  // namespace

int CEqSetMapping::EllipseLeftX(const CRect& ellipse, int y) {
    return ellipse.left + ellipse.Width() / 2 - HalfChord(ellipse, y);
}

int CEqSetMapping::EllipseRightX(const CRect& ellipse, int y) {
    return ellipse.left + ellipse.Width() / 2 + HalfChord(ellipse, y);
}

// Counts outside 1–10 rows or 2–3 sets throw before any box is read. setCount is set first, and
// rowCount rises only after a whole row is read, so if a box read throws, rowCount counts only
// complete rows. Only one label per gap is read.
void CEqSetMapping::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    uint16_t rows = 0, sets = 0;
    ar >> rows >> sets >> labelsShown >> fillColour >> lineStyle;
    CheckCount(rows, 1, kMaxRows);
    CheckCount(sets, 2, kMaxSets);
    setCount = sets;
    for (int i = 0; i < rows; ++i) {
        for (int j = 0; j < sets; ++j) elements[i][j] = LoadBox(ar, version, BodyLevel());
        rowCount = (uint16_t)(i + 1);
    }
    if (labelsShown)
        for (int j = 0; j < sets - 1; ++j) labels[j] = LoadBox(ar, version, BodyLevel());
}

// Writes in the order Load reads: the counts, the label flag, colour and style, then the grid row
// by row, then the labels.
void CEqSetMapping::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << rowCount << setCount << labelsShown << fillColour << lineStyle;
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < setCount; ++j) elements[i][j]->Store(ar, version);
    for (int j = 0; j < LabelCount(); ++j) labels[j]->Store(ar, version);
}

// Lists the grid boxes row by row, then the labels. The base class's drawing, attribute changes
// and row search follow this order, and HitTestPos searches in it.
void CEqSetMapping::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (int i = 0; i < rowCount; ++i)
        for (int j = 0; j < setCount; ++j) boxes.push_back(elements[i][j]);
    for (int j = 0; j < LabelCount(); ++j) boxes.push_back(labels[j]);
}

// Boxes are measured first because the geometry is built from their sizes. The width is the
// ellipse widths and gaps from GetEllipseRects plus a t/4 margin on each side. For two sets
// without labels, t = 240 and half-axes totalling 900, it is 2 × (60 + 900 + 240) = 2400, that is
// 60 + 1800 + 480 + 60. With labels, the height runs from the top to b below the centre line.
void CEqSetMapping::Measure() {
    std::vector<CElementRow*> boxes;
    GetBoxes(boxes);
    for (CElementRow* box : boxes) box->Measure();
    const Geometry g = GetGeometry();
    const LabelMetrics l = GetLabelMetrics(g);
    const int t = GetTextHeight();
    const int axes = g.a[0] + g.a[1] + (setCount == 3 ? g.a[2] : 0);
    if (!labelsShown) {
        width = setCount == 3 ? 2 * (t / 4 + axes + 2 * t) : 2 * (t / 4 + axes + t);
        height = 2 * g.b;
    } else {
        width =
            setCount == 3 ? l.w[0] + l.w[1] + 2 * (t / 4 + 2 * (t / 2) + axes) : l.w[0] + 2 * (t / 4 + t / 2 + axes);
        height = g.b + l.m;
    }
    // Puts the element's baseline t/3 below its middle.
    ascent = height / 2 + t / 3;
}

// Rows are centred as a block on the ellipses' centre line. Each box is centred in its column,
// each column in its ellipse, and the boxes of a row share the row's baseline. Labels sit t/2
// right of the ellipse before their gap.
void CEqSetMapping::Place(int px, int py) {
    x = px;
    y = py;
    const Geometry g = GetGeometry();
    const LabelMetrics l = GetLabelMetrics(g);
    const int t = GetTextHeight();
    CRect rects[kMaxSets];
    GetEllipseRects(rects);
    int top = py + l.m - g.blockHeight / 2;
    for (int i = 0; i < rowCount; ++i) {
        for (int j = 0; j < setCount; ++j) {
            CFormulaBox* box = elements[i][j];
            const int column = rects[j].left + rects[j].Width() / 2 - g.c[j] / 2;
            box->Place(column + (g.c[j] - box->width) / 2, top + g.rowAscent[i] - box->ascent);
        }
        top += g.rowHeight[i] + t / 2;
    }
    // Matches the label placement assumed in GetLabelMetrics, so with m as computed there,
    // labelTop never lies above py.
    const int labelTop = py + l.m - (int)(g.b / std::sqrt(2.0)) - l.height + t / 2;
    for (int j = 0; j < LabelCount(); ++j)
        labels[j]->Place(rects[j].right + t / 2, labelTop + l.ascent - labels[j]->ascent);
}

// Each arrow runs from the right edge of set j's ellipse to the left edge of set j+1's, at t/3
// above the baseline of the element in set j, so both ends follow the ellipse curves. The painter
// lives only inside the braces, which end before the base class draws the boxes on top. Arrowheads
// are drawn only when a text context is given.
void CEqSetMapping::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CRect rects[kMaxSets];
    GetEllipseRects(rects);
    const int t = GetTextHeight();
    {
        CSetEllipsePainter painter(pDC, zoom, this, fillColour, lineStyle);
        for (int j = 0; j < setCount; ++j) painter.Ellipse(rects[j], xOffset, yOffset);
        for (int j = 0; j + 1 < setCount; ++j)
            for (int i = 0; i < rowCount; ++i) {
                const int ly = elements[i][j]->y + elements[i][j]->ascent - t / 3;
                const CPoint from =
                    PointTwipsToPixels(pDC, zoom, EllipseRightX(rects[j], ly), ly) + CPoint(xOffset, yOffset);
                const CPoint tip =
                    PointTwipsToPixels(pDC, zoom, EllipseLeftX(rects[j + 1], ly), ly) + CPoint(xOffset, yOffset);
                pDC->MoveTo(from.x, from.y);
                pDC->LineTo(tip.x, tip.y);
                if (tc) tc->DrawArrowHead(pDC, zoom, from.x, from.y, tip.x, tip.y, painter.Outline());
            }
    }
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
}

// A t/2 strip at each outer side of the element is not handled here. Otherwise the first box in
// GetBoxes order that holds the point resolves it, and if none does, the box whose centre is
// nearest resolves it.
bool CEqSetMapping::HitTestPos(int px, int py, CTextPos& pos) {
    const int t = GetTextHeight();
    if ((px >= x && px < x + t / 2) || (px >= x + width - t / 2 && px < x + width)) return false;
    std::vector<CElementRow*> boxes;
    GetBoxes(boxes);
    std::vector<CFormulaBox*> candidates;
    for (CElementRow* row : boxes) {
        auto* box = static_cast<CFormulaBox*>(row);
        if (Inside(box, px, py)) return ResolveIn(box, px, py, pos);
        candidates.push_back(box);
    }
    CFormulaBox* nearest = NearestBox(candidates, px, py);
    return nearest && ResolveIn(nearest, px, py, pos);
}

// Moves to the end of the element in the previous set of the same row, with nothing to the left of
// the first set. Labels step back from labels[1] to labels[0], and from labels[0] to the first
// element.
bool CEqSetMapping::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    int i, j;
    if (Find(box, i, j)) return j > 0 && EnterEnd(caret, elements[i][j - 1]);
    if (box && box == labels[0]) return EnterEnd(caret, elements[0][0]);
    if (box && box == labels[1]) return EnterEnd(caret, labels[0]);
    return false;
}

bool CEqSetMapping::CaretRightFrom(CTextPos& caret, CElementRow* box) {
    int i, j;
    if (Find(box, i, j)) return j + 1 < setCount && EnterStart(caret, elements[i][j + 1]);
    if (box && box == labels[0]) return EnterStart(caret, labels[1] ? labels[1] : elements[0][1]);
    if (box && box == labels[1]) return EnterStart(caret, elements[0][2]);
    return false;
}

// Up from the top row enters the label over the adjacent gap: labels[1] for the third set,
// labels[0] for the first two.
bool CEqSetMapping::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    int i, j;
    if (!Find(box, i, j)) return false;
    if (i > 0) return EnterStart(caret, elements[i - 1][j]);
    if (!labelsShown) return false;
    CFormulaBox* label = j == 2 ? labels[1] : labels[0];
    return label && EnterStart(caret, label);
}

// Down from a label enters the first row: from labels[0] into the first set, from labels[1] into
// the third.
bool CEqSetMapping::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    int i, j;
    if (Find(box, i, j)) return i + 1 < rowCount && EnterStart(caret, elements[i + 1][j]);
    if (box && box == labels[0]) return EnterStart(caret, elements[0][0]);
    if (box && box == labels[1]) return EnterStart(caret, elements[0][2]);
    return false;
}
