/*
 * Builds, lays out and draws a diagram of one or two sets, each an ellipse around a vertical
 * column of element boxes, and moves the caret between elements. elements is indexed [row][set],
 * and counts[set] gives the number of live rows in each column. GetGeometry derives column sizes
 * and ellipse half-axes from the measured boxes, and Measure, Place, GetEllipseRects and Draw all
 * rely on it. The boxes must therefore be measured first. A zero counts[1] means the right set is
 * absent.
 */
#include "control/formula/EqSetDiagram.h"

#include <algorithm>
#include <cmath>

#include "control/base/DocColor.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

constexpr double kHalfRoot2 = 0.70710678;

}  // namespace

// Members are built in declaration order, so m_outline is resolved before m_pen uses it.
CSetEllipsePainter::CSetEllipsePainter(CDC* pDC, double zoom, const CInlineElement* owner, uint32_t fill, int lineStyle)
    : m_dc(pDC),
      m_zoom(zoom),
      m_outline(ResolveDocColor(owner->GetDocument(), owner->format.colour)),
      m_brush(pDC, ResolveDocColor(owner->GetDocument(), fill)),
      m_pen(pDC, zoom, lineStyle, m_outline) {}

CSetEllipsePainter::~CSetEllipsePainter() {
    // Restores the pen and then the brush, the reverse of the order they were selected.
    m_pen.RestoreSelection(m_dc);
    m_brush.RestoreSelection(m_dc);
}

void CSetEllipsePainter::Ellipse(const CRect& r, int xOffset, int yOffset) {
    // The rectangle is converted from twips to pixels first, because the offsets are already in
    // pixels.
    CRect device = RectTwipsToPixels(m_dc, m_zoom, r.left, r.top, r.right, r.bottom);
    device.OffsetRect(xOffset, yOffset);
    m_dc->Ellipse(&device);
}

int SetHalfAxis(int length, int textHeight) {
    // Example: a block 1000 wide with text height 240 gives 120 + 707 = 827.
    return textHeight / 2 + (int)(length * kHalfRoot2);
}

CEqSetDiagram::~CEqSetDiagram() {
    for (auto& pair : elements)
        for (CFormulaBox*& box : pair) DeleteBox(box);
}

void CEqSetDiagram::Init(int firstCount, int secondCount) {
    // The left set keeps at least one element, while the right set may have none; both are capped
    // at kMaxElements.
    counts[0] = (uint16_t)std::clamp(firstCount, 1, kMaxElements);
    counts[1] = (uint16_t)std::clamp(secondCount, 0, kMaxElements);
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < counts[set]; ++i) elements[i][set] = NewBox(BodyLevel());
}

bool CEqSetDiagram::Find(const CElementRow* box, int& set, int& index) const {
    for (set = 0; set < 2; ++set)
        for (index = 0; index < counts[set]; ++index)
            if (box && elements[index][set] == box) return true;
    return false;
}

bool CEqSetDiagram::CanAddElement(const CElementRow* box) const {
    int set, index;
    return Find(box, set, index) && counts[set] < kMaxElements;
}

void CEqSetDiagram::AddElement(const CElementRow* box) {
    int set, index;
    if (!Find(box, set, index) || counts[set] >= kMaxElements) return;
    // Shifts the later rows of the set down one to open the slot right after the box.
    for (int i = counts[set]; i > index + 1; --i) elements[i][set] = elements[i - 1][set];
    elements[index + 1][set] = NewBox(BodyLevel());
    ++counts[set];
}

bool CEqSetDiagram::CanRemoveElement(const CElementRow* box) const {
    int set, index;
    return Find(box, set, index) && counts[set] > 2;
}

void CEqSetDiagram::RemoveElement(const CElementRow* box) {
    int set, index;
    if (!Find(box, set, index)) return;
    delete elements[index][set];
    // Closes the gap, then nulls the freed last slot after lowering the count.
    for (int i = index; i + 1 < counts[set]; ++i) elements[i][set] = elements[i + 1][set];
    elements[--counts[set]][set] = nullptr;
}

CEqSetDiagram::Geometry CEqSetDiagram::GetGeometry() const {
    Geometry g;
    const int t = GetTextHeight();
    for (int set = 0; set < 2; ++set) {
        // An empty set keeps zero sizes and zero half-axes.
        if (counts[set] == 0) continue;
        for (int i = 0; i < counts[set]; ++i) {
            g.w[set] = std::max<int>(g.w[set], elements[i][set]->width);
            // Each box adds its height plus a T/2 gap, and the extra last gap is removed below.
            // Example: heights 200 and 300 with T = 240 give 200 + 120 + 300 = 620.
            g.h[set] += elements[i][set]->height + t / 2;
        }
        g.h[set] -= t / 2;
        g.a[set] = SetHalfAxis(g.w[set], t);
        g.b[set] = SetHalfAxis(g.h[set], t);
    }
    return g;
}

void CEqSetDiagram::GetEllipseRects(CRect rects[2]) const {
    const Geometry g = GetGeometry();
    const int t = GetTextHeight();
    // The first ellipse starts T/4 in and is centred vertically on the structure; the second
    // starts 2T after the first one's right edge.
    const int left = x + t / 4, top0 = y + height / 2 - g.b[0];
    rects[0] = CRect(left, top0, left + 2 * g.a[0], top0 + 2 * g.b[0]);
    rects[1] = CRect();
    if (counts[1] == 0) return;
    const int left1 = rects[0].right + 2 * t, top1 = y + height / 2 - g.b[1];
    rects[1] = CRect(left1, top1, left1 + 2 * g.a[1], top1 + 2 * g.b[1]);
}

void CEqSetDiagram::Load(CArchive& ar, int version) {
    LoadInline(ar, version);
    uint16_t first = 0, second = 0;
    ar >> first >> second >> fillColour >> lineStyle;
    CheckCount(first, 0, kMaxElements);
    CheckCount(second, 0, kMaxElements);
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < (set ? second : first); ++i) {
            elements[i][set] = LoadBox(ar, version, BodyLevel());
            counts[set] = (uint16_t)(i + 1);
        }
}

void CEqSetDiagram::Store(CArchive& ar, int version) {
    StoreInline(ar, version);
    ar << counts[0] << counts[1] << fillColour << lineStyle;
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < counts[set]; ++i) elements[i][set]->Store(ar, version);
}

void CEqSetDiagram::GetBoxes(std::vector<CElementRow*>& boxes) {
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < counts[set]; ++i) boxes.push_back(elements[i][set]);
}

void CEqSetDiagram::Measure() {
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < counts[set]; ++i) elements[i][set]->Measure();
    const Geometry g = GetGeometry();
    const int t = GetTextHeight();
    if (counts[1] == 0) {
        // The T/2 covers the T/4 margin on each side; with two sets, 2T more separates the
        // ellipses.
        width = t / 2 + 2 * g.a[0];
        height = 2 * g.b[0];
    } else {
        width = t / 2 + 2 * g.a[0] + 2 * t + 2 * g.a[1];
        height = 2 * std::max(g.b[0], g.b[1]);
    }
    ascent = height / 2 + t / 3;
}

void CEqSetDiagram::Place(int px, int py) {
    x = px;
    y = py;
    const Geometry g = GetGeometry();
    const int t = GetTextHeight();
    // The ellipse centre lines, matching GetEllipseRects; the second is unused when the right set
    // is empty.
    const int axes[2] = {px + t / 4 + g.a[0], px + t / 4 + 2 * g.a[0] + 2 * t + g.a[1]};
    for (int set = 0; set < 2; ++set) {
        // Each column is centred vertically on the structure's middle.
        int top = py + height / 2 - g.h[set] / 2;
        for (int i = 0; i < counts[set]; ++i) {
            CFormulaBox* box = elements[i][set];
            // This reduces to centring each box on its set's axis.
            box->Place(axes[set] - g.w[set] / 2 + (g.w[set] - box->width) / 2, top);
            top += box->height + t / 2;
        }
    }
}

void CEqSetDiagram::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    CRect rects[2];
    GetEllipseRects(rects);
    {
        // The painter is scoped so its pen and brush are restored before the element boxes draw
        // over the filled ellipses.
        CSetEllipsePainter painter(pDC, zoom, this, fillColour, lineStyle);
        painter.Ellipse(rects[0], xOffset, yOffset);
        if (counts[1]) painter.Ellipse(rects[1], xOffset, yOffset);
    }
    CEqStructure::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
}

bool CEqSetDiagram::HitTestPos(int px, int py, CTextPos& pos) {
    const int t = GetTextHeight();
    // Points in the T/2 bands at the left and right edges miss.
    if ((px >= x && px < x + t / 2) || (px >= x + width - t / 2 && px < x + width)) return false;
    std::vector<CFormulaBox*> candidates;
    for (int set = 0; set < 2; ++set)
        for (int i = 0; i < counts[set]; ++i) {
            // A box containing the point wins at once; otherwise the nearest box of either set is
            // used.
            if (Inside(elements[i][set], px, py)) return ResolveIn(elements[i][set], px, py, pos);
            candidates.push_back(elements[i][set]);
        }
    CFormulaBox* nearest = NearestBox(candidates, px, py);
    return nearest && ResolveIn(nearest, px, py, pos);
}

bool CEqSetDiagram::CaretLeftFrom(CTextPos& caret, CElementRow* box) {
    int set, i;
    if (!Find(box, set, i) || set == 0) return false;
    // Left from the right set enters the same row of the left set, or its first row when the left
    // set is shorter.
    return EnterEnd(caret, elements[i < counts[0] ? i : 0][0]);
}

bool CEqSetDiagram::CaretRightFrom(CTextPos& caret, CElementRow* box) {
    int set, i;
    if (!Find(box, set, i) || set == 1 || counts[1] == 0) return false;
    // Right needs a right set, and enters its same row or its first row when that row does not
    // exist.
    return EnterStart(caret, elements[i < counts[1] ? i : 0][1]);
}

bool CEqSetDiagram::CaretUpFrom(CTextPos& caret, CElementRow* box) {
    int set, i;
    // Up and Down stay in the same set and enter the neighbouring row at its start; at either end
    // of the column they return false.
    return Find(box, set, i) && i > 0 && EnterStart(caret, elements[i - 1][set]);
}

bool CEqSetDiagram::CaretDownFrom(CTextPos& caret, CElementRow* box) {
    int set, i;
    return Find(box, set, i) && i + 1 < counts[set] && EnterStart(caret, elements[i + 1][set]);
}
