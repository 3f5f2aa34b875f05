/*
 * Lays out an atomic structure diagram whose slot 0 holds the nucleus and slots 1 to shellCount
 * hold the shells, innermost first, with unused slots null. InsertShell and RemoveShell shift the
 * slots so the shells stay contiguous. Measure sizes every box, Place fixes the centre (m_cx,
 * m_cy) and one column per shell, and Draw uses that centre for the circle and the arcs. Caret
 * moves step between neighbouring slots.
 */
#include "control/formula/EqAtomDiagram.h"

#include <algorithm>
#include <cmath>

#include "control/base/PlaneGeometry.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

CEqAtomDiagram::~CEqAtomDiagram() {
    for (CFormulaBox*& box : boxes) DeleteBox(box);
}

void CEqAtomDiagram::Init(int shells) {
    shellCount = std::clamp(shells, 0, kMaxShells);
    // The loop runs to shellCount inclusive, so n shells make n + 1 boxes.
    for (int k = 0; k <= shellCount; ++k) boxes[k] = NewBox(ScriptLevel());
}

int CEqAtomDiagram::Find(const CElementRow* box) const {
    for (int k = 0; k <= shellCount; ++k)
        if (boxes[k] && boxes[k] == box) return k;
    return -1;
}

int CEqAtomDiagram::IndexOfShellBox(const CElementRow* box) const {
    const int k = Find(box);
    // Both the nucleus (0) and a box not found (-1) fall back to the outermost shell.
    return k > 0 ? k : shellCount;
}

void CEqAtomDiagram::InsertShell(int index) {
    if (shellCount >= kMaxShells) return;
    // Example: with 3 shells, index 1 gives at = 2; slots 3 and 2 move to 4 and 3, and the new box
    // becomes shell 2. Index 0 adds a new innermost shell.
    const int at = std::clamp(index, 0, (int)shellCount) + 1;
    for (int k = shellCount + 1; k > at; --k) boxes[k] = boxes[k - 1];
    boxes[at] = NewBox(ScriptLevel());
    ++shellCount;
}

void CEqAtomDiagram::RemoveShell(int index) {
    if (index < 1 || index > shellCount) return;
    delete boxes[index];
    for (int k = index; k < shellCount; ++k) boxes[k] = boxes[k + 1];
    // The freed top slot is nulled, so slots above shellCount stay null.
    boxes[shellCount--] = nullptr;
}

void CEqAtomDiagram::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    int32_t count = 0;
    ar >> count;
    CheckCount(count, 0, kMaxShells);
    boxes[0] = LoadBox(ar, version, ScriptLevel());
    for (int k = 1; k <= count; ++k) {
        boxes[k] = LoadBox(ar, version, ScriptLevel());
        // The count rises with each loaded box, so it never covers a box that has not been read
        // yet.
        shellCount = k;
    }
}

void CEqAtomDiagram::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << shellCount;
    // The nucleus comes first, then the shells in order, matching Load.
    for (int k = 0; k <= shellCount; ++k) boxes[k]->Store(ar, version);
}

void CEqAtomDiagram::GetBoxes(std::vector<CElementRow*>& list) {
    for (int k = 0; k <= shellCount; ++k)
        if (boxes[k]) list.push_back(boxes[k]);
}

CElementRow* CEqAtomDiagram::FindRow(CTextPos pos) {
    for (int k = 1; k <= shellCount; ++k)
        if (CElementRow* row = boxes[k]->FindRow(pos)) return row;
    return boxes[0] ? boxes[0]->FindRow(pos) : nullptr;
}

int CEqAtomDiagram::NucleusRadius() const {
    const double w = boxes[0]->width, h = boxes[0]->height;
    // Example: a nucleus box 600 by 800 gives sqrt(90000 + 160000) = 500.
    return (int)std::sqrt(w * w / 4 + h * h / 4);
}

int CEqAtomDiagram::ShellColumnWidth() const {
    int widest = 0;
    for (int k = 1; k <= shellCount; ++k) widest = std::max<int>(widest, boxes[k]->width);
    return widest;
}

void CEqAtomDiagram::Measure() {
    for (int k = 0; k <= shellCount; ++k) boxes[k]->Measure();
    const int s = GetLevelFontSize();
    const int r = NucleusRadius();
    const int w = ShellColumnWidth();
    const int n = shellCount;
    // Example: 2 shells 200 wide, S = 240 and R = 300 give 2·260 + 600 + 240 = 1360 wide and about
    // 1.414·940 = 1329 high.
    width = n * (w + s / 4) + 2 * r + s;
    height = (int)(std::sqrt(2.0) * (n * (w + s / 2) + r));
    // Without shells sqrt(2)·R falls short of the circle, so the height is raised to 2R.
    if (n == 0) height = std::max<int>(height, 2 * r);
    // The nucleus is centred vertically, so the diagram's baseline is the nucleus's baseline.
    ascent = height / 2 - boxes[0]->height / 2 + boxes[0]->ascent;
}

void CEqAtomDiagram::Place(int px, int py) {
    x = px;
    y = py;
    const int s = GetLevelFontSize();
    const int r = NucleusRadius();
    const int w = ShellColumnWidth();
    CFormulaBox* nucleus = boxes[0];
    m_cx = px + s / 2 + r;
    m_cy = py + height / 2;
    nucleus->Place(m_cx - nucleus->width / 2, m_cy - nucleus->height / 2);
    for (int k = 1; k <= shellCount; ++k) {
        // Shell k starts after the nucleus and k quarter-S gaps, and k - 1 columns; each box is
        // centred in its column and shares the nucleus baseline.
        const int column = px + s / 2 + 2 * r + k * (s / 4) + (k - 1) * w;
        boxes[k]->Place(column + (w - boxes[k]->width) / 2, nucleus->y + nucleus->ascent - boxes[k]->ascent);
    }
}

void CEqAtomDiagram::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    CPenSelector pen(pDC, zoom, kThinLine, StrokeColour());
    CBrushSelector brush(pDC, kFillNone, 0);
    const CPoint offset(xOffset, yOffset);
    auto point = [&](int px, int py) { return PointTwipsToPixels(pDC, zoom, px, py) + offset; };
    const int r = NucleusRadius();
    const CPoint centre = point(m_cx, m_cy);
    const int radius = TwipsToPixels(pDC, zoom, r);
    pDC->Ellipse(centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius);
    for (int k = 1; k <= shellCount; ++k) {
        CFormulaBox* box = boxes[k];
        const int shell = box->x + box->width / 2 - m_cx;
        // The arcs belong to the circle through the centre of the shell box; t is the coordinate
        // of its 45-degree points.
        const int t = (int)(shell * std::sqrt(2.0) / 2);
        CRect square = RectTwipsToPixels(pDC, zoom, m_cx - shell, m_cy - shell, m_cx + shell, m_cy + shell);
        square.OffsetRect(xOffset, yOffset);
        auto onCircle = [&](int yb, int sign) {
            return point(m_cx + PointAtDistance(m_cx, m_cy, m_cx + t, m_cy + sign * t, yb), yb);
        };
        const CPoint top = onCircle(box->y, -1), above = point(m_cx + t, m_cy - t);
        const CPoint below = point(m_cx + t, m_cy + t), bottom = onCircle(box->y + box->height, 1);
        // Each shell draws two pieces of that circle between a 45-degree point and the box's top
        // or bottom edge, leaving a gap where the box stands.
        pDC->Arc(&square, top, above);
        pDC->Arc(&square, below, bottom);
    }
    brush.RestoreSelection(pDC);
    pen.RestoreSelection(pDC);
}

bool CEqAtomDiagram::HitTestPos(int px, int py, CTextPos& pos) {
    for (int k = 0; k <= shellCount; ++k)
        if (Inside(boxes[k], px, py)) return ResolveIn(boxes[k], px, py, pos);
    const int s = GetLevelFontSize();
    // The half-S strips at the left and right edges give no position.
    if ((px >= x && px < x + s / 2) || (px >= x + width - s / 2 && px < x + width)) return false;
    CFormulaBox* nearest = NearestBox(std::vector<CFormulaBox*>(boxes, boxes + shellCount + 1), px, py);
    return nearest && nearest->HitTestNearest(px, py, pos) != 0;
}

bool CEqAtomDiagram::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    const int k = Find(box);
    // From shell 1 the caret goes to the nucleus; from the nucleus it does not move.
    return k > 0 && EnterEnd(caret, boxes[k - 1]);
}

bool CEqAtomDiagram::CaretRightFrom(CTextPos& caret, CElementRow* box) {
    const int k = Find(box);
    // The outermost shell and any box not found give false.
    return k >= 0 && k < shellCount && EnterStart(caret, boxes[k + 1]);
}
