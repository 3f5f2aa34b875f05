#include "control/drawing/BoardFactory.h"

#include "control/drawing/BoardElement.h"
#include "control/drawing/ComponentElement.h"
#include "control/drawing/ShapeElement.h"

#include <vector>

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

// The registered shape families in registration order.
struct ShapeFamily {
    UINT16 first;
    UINT16 last;
    ShapeMaker maker;
};

std::vector<ShapeFamily>& Families() {
    static std::vector<ShapeFamily> families;
    return families;
}

}  // namespace

void RegisterShapeFamily(UINT16 first, UINT16 last, ShapeMaker maker) {
    if (maker && first <= last) Families().push_back({first, last, maker});
}

void RemoveShapeFamilies() {
    Families().clear();
}

CBoardElement* CreatePresetShape(UINT16 shapeId, CDocElement* parent) {
    CDocContext* document = parent ? parent->GetDocument() : nullptr;
    for (const ShapeFamily& family : Families())
        if (shapeId >= family.first && shapeId <= family.last)
            if (CShapeElement* shape = family.maker(shapeId, document, parent)) return shape;
    return nullptr;
}

bool RegisterBoardElementClass(UINT16 kind, BoardElementMaker maker) {
    EmbeddedMaker* entry = FindMaker(kind);
    if (!entry) return false;
    entry->maker = maker;
    return true;
}

CBoardElement* CreateBoardElement(UINT16 kind, CDocElement* parent) {
    CDocContext* document = parent ? parent->GetDocument() : nullptr;
    if (kind == kKindGroup) return new CComponentElement(document, parent);
    // The embedded objects come from their registered makers, which give them their
    // placeholder arguments: 17 audio (empty path, 0, 0, 0), 18 picture (empty path),
    // 19 video (empty path, 1, 1, empty second path), 20 FLC (empty path, 1, 1, 0, 0, 0),
    // 21 table, 23 stroke animation, 29 chart, 30 Flash (empty path), 48 text box.
    if (const EmbeddedMaker* entry = FindMaker(kind)) return entry->maker ? entry->maker(document, parent) : nullptr;
    // 22 (shapes go by their shape id), 49 (never stored) and unknown codes.
    return nullptr;
}
