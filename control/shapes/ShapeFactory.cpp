// The library shapes' side of the board factory: CreatePresetShape, declared with the
// factory of the drawing area, is defined here beside the shape classes it makes, so that
// the drawing area never reaches up into the shapes.
#include "control/drawing/BoardFactory.h"

#include "control/base/DocContext.h"
#include "control/drawing/BoardElement.h"
#include "control/shapes/ShapeLibrary.h"
#include "control/shapes/frame/KeptShape.h"
#include "control/shapes/frame/StrokeCharacter.h"
#include "control/drawing/CreateTracker.h"
#include "control/shapes/frame/TeachingCatalogue.h"

CBoardElement* CreatePresetShape(UINT16 shapeId, CDocElement* parent) {
    // The library shapes enter here, selected by group (the high byte) and then by id:
    // 0x11 lines, 0x12 basic shapes, 0x13 block arrows, 0x15 flow chart, 0x17 glyphs, text
    // outlines and writing grids, 0x18 algebra, 0x19 plane geometry, 0x1a solid geometry,
    // 0x1b organic chemistry, 0x1c chemical apparatus, 0x1d optics, 0x1e mechanics,
    // 0x1f magnetism, 0x20 electric circuits, 0x30 brackets, basic figures and polygons.
    // Ids that only exist while a tool builds them (0x001b, 0x1107, 0x1109, 0x3012,
    // 0x3013) and ids without a class stay null.
    CDocContext* document = parent ? parent->GetDocument() : nullptr;
    // A teaching shape whose class is not built yet keeps its records, so that a lesson
    // holding it opens and saves unchanged.
    if (IsTeachingShapeId(shapeId)) {
        if (CShapeElement* shape = CreateTeachingShape(shapeId, document, parent)) return shape;
        return new CKeptShape(document, parent, shapeId);
    }
    // The strokes of a split stroke character; the stroke character itself is never stored.
    if (shapeId == trackershape::kScaledPolygon) return new CShapeScaledPolygon(document, parent);
    switch (shapeId >> 8) {
    case 0x11:
    case 0x12:
    case 0x13:
    case 0x15:
    case 0x30: return CreateGeneralShape(shapeId, document, parent);
    default: return nullptr;
    }
}
