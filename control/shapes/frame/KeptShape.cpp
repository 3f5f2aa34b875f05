/*
 * Reads and writes the shape record first, then the own record, in that order.
 */
#include "control/shapes/frame/KeptShape.h"

void CKeptShape::Load(CArchive& ar, int mode) {
    CShapeElement::Load(ar, mode);
    own.Load(ar, shapeId);
}

void CKeptShape::Store(CArchive& ar, int mode) {
    CShapeElement::Store(ar, mode);
    own.Store(ar, shapeId);
}
