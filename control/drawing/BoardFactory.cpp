#include "control/drawing/BoardFactory.h"

#include "control/drawing/BoardElement.h"
#include "control/drawing/ComponentElement.h"
#include "control/shapes/ShapeLibrary.h"
#include "control/shapes/frame/KeptShape.h"
#include "control/shapes/frame/TeachingCatalogue.h"

namespace {

// The embedded-object kinds and their registered makers (null until registered).
struct EmbeddedMaker {
    UINT16 kind;
    BoardElementMaker maker;
};

EmbeddedMaker g_makers[] = {
    {kKindAudio, nullptr}, {kKindPicture, nullptr}, {kKindVideo, nullptr},
    {kKindFlc, nullptr},   {kKindTable, nullptr},   {kKindStrokeAnim, nullptr},
    {kKindChart, nullptr}, {kKindFlash, nullptr},   {kKindTextBox, nullptr},
};

// The entry of an embedded-object kind; null for every other kind.
EmbeddedMaker* FindMaker(UINT16 kind) {
    for (EmbeddedMaker& entry : g_makers)
        if (entry.kind == kind) return &entry;
    return nullptr;
}

}  // namespace

bool RegisterBoardElementClass(UINT16 kind, BoardElementMaker maker) {
    EmbeddedMaker* entry = FindMaker(kind);
    if (!entry) return false;
    entry->maker = maker;
    return true;
}

CBoardElement* CreateBoardElement(UINT16 kind, CDocElement* parent) {
    CQivDoc* document = parent ? parent->GetDocument() : nullptr;
    if (kind == kKindGroup) return new CComponentElement(document, parent);
    // The embedded objects come from their registered makers, which give them their
    // placeholder arguments: 17 audio (empty path, 0, 0, 0), 18 picture (empty path),
    // 19 video (empty path, 1, 1, empty second path), 20 FLC (empty path, 1, 1, 0, 0, 0),
    // 21 table, 23 stroke animation, 29 chart, 30 Flash (empty path), 48 text box.
    if (const EmbeddedMaker* entry = FindMaker(kind)) return entry->maker ? entry->maker(document, parent) : nullptr;
    // 22 (shapes go by their shape id), 49 (never stored) and unknown codes.
    return nullptr;
}

CBoardElement* CreatePresetShape(UINT16 shapeId, CDocElement* parent) {
    // The library shapes enter here, selected by group (the high byte) and then by id:
    // 0x11 lines, 0x12 basic shapes, 0x13 block arrows, 0x15 flow chart, 0x17 glyphs, text
    // outlines and writing grids, 0x18 algebra, 0x19 plane geometry, 0x1a solid geometry,
    // 0x1b organic chemistry, 0x1c chemical apparatus, 0x1d optics, 0x1e mechanics,
    // 0x1f magnetism, 0x20 electric circuits, 0x30 brackets, basic figures and polygons.
    // Ids that only exist while a tool builds them (0x001b, 0x1107, 0x1109, 0x3012,
    // 0x3013) and ids without a class stay null.
    CQivDoc* document = parent ? parent->GetDocument() : nullptr;
    // A teaching shape whose class is not built yet keeps its records, so that a lesson
    // holding it opens and saves unchanged.
    if (IsTeachingShapeId(shapeId)) {
        if (CShapeElement* shape = CreateTeachingShape(shapeId, document, parent)) return shape;
        return new CKeptShape(document, parent, shapeId);
    }
    switch (shapeId >> 8) {
    case 0x11:
    case 0x12:
    case 0x13:
    case 0x15:
    case 0x30: return CreateGeneralShape(shapeId, document, parent);
    default: return nullptr;
    }
}
