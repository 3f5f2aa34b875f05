/*
 * Draws a node of a mapping diagram as a formula box that may be framed. Measure and Place pad a
 * framed node with no nested map on every side, and Draw outlines it in its holder's colour. A
 * node with a nested map anchors its connecting lines at the map's root node rather than at its
 * own middle.
 */
#include "control/text/FramedBox.h"

#include "control/base/DocColor.h"
#include "control/base/Selectors.h"
#include "control/base/Units.h"
#include "control/text/ElementFactory.h"
#include "platform/Archive.h"
#include "platform/Dc.h"

namespace {

constexpr int kFramePadWidth = 420;  // added to the width of a padded box
// This is half the added width, so the content is centred across the box.
constexpr int kFramePadLeft = 210;   // the content's distance from the left edge
// 105 taller with the baseline 52 lower leaves 52 above the content and 53 below it.
constexpr int kFramePadHeight = 105;
constexpr int kFramePadAscent = 52;
constexpr int kFrameInset = 2;  // 1/96 inch from the box's left and right edges

}  // namespace

void CFramedBox::Load(CArchive& ar, int version) {
    BYTE flag = 0;
    ar >> flag;
    frameFlag = flag;
    CFormulaBox::Load(ar, version);
}

void CFramedBox::Store(CArchive& ar, int version) {
    ar << (BYTE)frameFlag;
    CFormulaBox::Store(ar, version);
}

void CFramedBox::Measure() {
    CFormulaBox::Measure();
    if (IsPadded()) {
        width += kFramePadWidth;
        height += kFramePadHeight;
        ascent += kFramePadAscent;
    }
}

void CFramedBox::Place(int px, int py) {
    if (IsPadded()) {
        CFormulaBox::Place(px + kFramePadLeft, py);
        // The base sets x to where the content starts; x goes back to px so the frame covers the
        // padding.
        x = px;
        return;
    }
    CFormulaBox::Place(px, py);
}

void CFramedBox::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) {
    // A framed node that holds only its placeholder and end mark draws no content.
    if (!(frameFlag && GetCount() <= 2)) CFormulaBox::Draw(pDC, zoom, xOffset, yOffset, mode, tc);
    if (!IsPadded()) return;
    auto* holder = dynamic_cast<CInlineElement*>(m_pParent);
    const COLORREF colour = ResolveDocColor(m_pDocument, holder ? holder->format.colour : kColourAutoForeground);
    const int s = ScaleLineWidth(pDC, zoom, kFrameInset);
    const int left = TwipsToPixels(pDC, zoom, x) + xOffset + s;
    const int top = TwipsToPixels(pDC, zoom, y) + yOffset;
    const int right = TwipsToPixels(pDC, zoom, x + width) + xOffset - s;
    const int bottom = TwipsToPixels(pDC, zoom, y + height) + yOffset;
    CPenSelector pen(pDC, PS_SOLID, 1, colour);
    CBrushSelector brush(pDC, (FillStyleCode)kFillNone, (COLORREF)0);
    pDC->Rectangle(left, top, right, bottom);
    brush.RestoreSelection(pDC);
    pen.RestoreSelection(pDC);
}

CInlineElement* CFramedBox::FindChildMap() {
    for (int i = 0; i < GetCount(); ++i)
        if (GetAt(i)->m_kind == kCodeOneToManyMap) return GetAt(i);
    return nullptr;
}

void CFramedBox::DeleteChildMap() {
    if (CInlineElement* map = FindChildMap()) DeleteChild(map);
}

int CFramedBox::GetAnchorX() {
    if (CInlineElement* map = FindChildMap()) {
        if (CFramedBox* root = map->GetMapRootNode()) return root->x + root->width / 2;
    }
    return x + width / 2;
}

int CFramedBox::GetLeftExtent() {
    // This leaves the box and its children at the origin, so the box must be placed again before
    // it is drawn.
    Place(0, 0);
    return GetAnchorX();
}
