#include "control/shapes/frame/TeachingCatalogue.h"

#include <algorithm>
#include <memory>

#include "control/drawing/ShapeElement.h"
#include "control/shapes/algebra/Axes.h"
#include "control/shapes/algebra/FunctionCurves.h"
#include "control/shapes/flowchart/FlowSymbols.h"
#include "control/shapes/geometry/PlaneFigures.h"
#include "control/shapes/geometry/Solids.h"
#include "control/shapes/glyph/GlyphShapes.h"
#include "control/shapes/glyph/WritingGrids.h"

namespace {

constexpr UINT kIntervalRayCommand = teachingcommand::kAlgebraFirst + 3;
constexpr UINT kIntervalCommand = teachingcommand::kAlgebraFirst + 4;

std::vector<UINT16> MakeIds() {
    std::vector<UINT16> ids;
    auto range = [&](UINT16 first, UINT16 last) {
        for (UINT16 id = first; id <= last; ++id) ids.push_back(id);
    };
    range(0x1501, 0x1505);
    range(0x1701, 0x1706);
    range(0x1710, 0x1711);
    range(0x1801, 0x1812);
    range(0x1901, 0x1907);
    range(0x1909, 0x1911);
    range(0x1a01, 0x1a08);
    return ids;
}

}  // namespace

const std::vector<UINT16>& TeachingShapeIds() {
    static const std::vector<UINT16> ids = MakeIds();
    return ids;
}

bool IsTeachingShapeId(UINT16 id) {
    const auto& ids = TeachingShapeIds();
    return std::binary_search(ids.begin(), ids.end(), id);
}

CShapeElement* CreateTeachingShape(UINT16 id, CDocContext* d, CDocElement* p) {
    switch (id >> 8) {
    case 0x15: return CreateFlowSymbol(id, d, p);
    case 0x17:
        if (CShapeElement* grid = CreateWritingGrid(id, d, p)) return grid;
        return CreateGlyphShape(id, d, p);
    case 0x18:
        if (CShapeElement* axis = CreateAxisShape(id, d, p)) return axis;
        return CreateFunctionCurve(id, d, p);
    case 0x19: return CreatePlaneFigure(id, d, p);
    case 0x1a: return CreateSolid(id, d, p);
    default: return nullptr;
    }
}

UINT16 TeachingCommandShapeId(UINT command) {
    using namespace teachingcommand;
    if (command >= kFlowFirst && command <= kFlowLast) return (UINT16)(0x1501 + (command - kFlowFirst));
    if (command >= kActionFirst && command <= kActionLast) return 0x1702;
    if (command >= kAlgebraFirst && command <= kAlgebraLast) return (UINT16)(0x1801 + (command - kAlgebraFirst));
    if (command >= kPlaneFirst && command <= kPlaneLast) {
        const UINT i = command - kPlaneFirst;
        return (UINT16)(i < 7 ? 0x1901 + i : 0x1909 + (i - 7));
    }
    if (command >= kSolidFirst && command <= kSolidLast) return (UINT16)(0x1a01 + (command - kSolidFirst));
    if (command == kCharacterGrid) return 0x1711;
    if (command == kWritingLines) return 0x1710;
    return 0;
}

CShapeElement* CreateTeachingCommandShape(UINT command, CDocContext* d, CDocElement* p) {
    const UINT16 id = TeachingCommandShapeId(command);
    if (id == 0) return nullptr;
    // An action button captures the outline of its character when it is made.
    const wchar_t* face = nullptr;
    UINT code = 0;
    CShapeElement* shape = ActionButtonGlyph(command, face, code) ? new CShapeSymbolGlyph(d, p, face, code)
                                                                  : CreateTeachingShape(id, d, p);
    if (!shape) return nullptr;
    // The ray's arrow at its open end and hollow circle at its start; the interval's
    // filled circles.
    if (command == kIntervalRayCommand) {
        shape->startEnd = 4;
        shape->endEnd = 2;
    } else if (command == kIntervalCommand) {
        shape->startEnd = shape->endEnd = 3;
    }
    // The classes without letters answer DefaultLabels with none.
    shape->DefaultLabels();
    return shape;
}

bool TeachingCommandAvailable(UINT command) {
    const UINT16 id = TeachingCommandShapeId(command);
    if (id == 0) return false;
    return std::unique_ptr<CShapeElement>(CreateTeachingShape(id, nullptr, nullptr)) != nullptr;
}
