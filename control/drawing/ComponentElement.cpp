/*
 * Groups board elements into one object that owns a child list. Drawing, storing, format
 * registration and media marking each pass through to the children as well as to the base element.
 * Children are drawn in the group's pixel frame. Hit testing answers with the group as a whole.
 */
#include "control/drawing/ComponentElement.h"

#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "platform/Geometry.h"

namespace {

constexpr UINT kComponentPropertiesTitle = 20628;  // "Component Properties"

}  // namespace

// Marks the element as a group kind. The child list shares the group's document.
CComponentElement::CComponentElement(CDocContext* document, CDocElement* parent)
    : CBoardElement(document, parent), children(document) {
    m_kind = kKindGroup;
}

CComponentElement::~CComponentElement() {
    // Deletes the children before the base part goes, since the list owns them.
    children.DeleteAll();
}

CDocElement* CComponentElement::HitTest(int px, int py, UINT32& hitCode) {
    const CPoint point(px, py);
    if (IsBoardMode()) {
        CRect box;
        GetCornerBox(box);
        // The corner box is tested first and only in board mode, so it wins over the body where
        // the two overlap.
        if (box.PtInRect(point)) {
            hitCode = hit::kShapeCorner;
            return this;
        }
    }
    // A point on the move handle at the group's corner counts as the body even when it lies
    // outside the rectangle.
    if (HitHandle(point, x, y) || GetRect().PtInRect(point)) {
        hitCode = hit::kGroupBody;
        return this;
    }
    return nullptr;
}

void CComponentElement::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    // The children's record follows the base record in the same mode, so Store must keep this
    // order.
    children.Load(ar, mode);
}

void CComponentElement::Store(CArchive& ar, int mode) {
    CBoardElement::Store(ar, mode);
    children.Store(ar, mode);
}

void CComponentElement::RegisterFormats(int value) {
    CBoardElement::RegisterFormats(value);
    children.RegisterFormats(value);
}

void CComponentElement::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    // The group's corner in device pixels becomes the children's origin. For example, a corner at
    // (30, 40) pixels with offsets (5, 5) draws the children at (35, 45).
    CPoint corner = PointTwipsToPixels(pDC, zoom, x, y);
    children.Draw(pDC, zoom, xOffset + corner.x, yOffset + corner.y, flag, tc);
    // The base part is drawn after the children, so it paints over them.
    CBoardElement::Draw(pDC, zoom, xOffset, yOffset, flag, tc);
}

void CComponentElement::DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) {
    DrawMoveGrip(pDC, zoom, xOffset, yOffset, x, y);
    DrawCornerButton(pDC, zoom, xOffset, yOffset);
}

bool CComponentElement::EditProperties() {
    return RunObjectPropertiesDialog(LoadLangString(kComponentPropertiesTitle));
}
