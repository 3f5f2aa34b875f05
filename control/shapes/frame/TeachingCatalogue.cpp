/*
 * Maps the teaching shape ids and gallery commands onto the family factories. MakeIds builds the
 * sorted id list once, and IsTeachingShapeId binary-searches it. CreateTeachingShape dispatches on
 * the id's high byte and, for the shared bytes 0x17, 0x18, 0x1c and 0x1e, falls back to a second
 * factory when the first answers null. A gallery command is turned into an id by
 * TeachingCommandShapeId; CreateTeachingCommandShape then builds the shape and sets its line ends
 * and default letters. TeachingCommandAvailable builds and discards a shape only to learn whether
 * the id's class exists.
 */
#include "control/shapes/frame/TeachingCatalogue.h"

#include <algorithm>
#include <memory>

#include "control/drawing/ShapeElement.h"
#include "control/shapes/algebra/Axes.h"
#include "control/shapes/algebra/FunctionCurves.h"
#include "control/shapes/chemistry/Glassware.h"
#include "control/shapes/chemistry/InstrumentPicture.h"
#include "control/shapes/chemistry/OrganicRings.h"
#include "control/shapes/circuit/CircuitSymbols.h"
#include "control/shapes/flowchart/FlowSymbols.h"
#include "control/shapes/geometry/PlaneFigures.h"
#include "control/shapes/geometry/Solids.h"
#include "control/shapes/glyph/GlyphShapes.h"
#include "control/shapes/glyph/WritingGrids.h"
#include "control/shapes/magnetism/FieldShapes.h"
#include "control/shapes/mechanics/MechanicsBodies.h"
#include "control/shapes/mechanics/MechanicsFigures.h"
#include "control/shapes/optics/OpticsShapes.h"

namespace {

// Through TeachingCommandShapeId the ray command makes 0x1804 (0x1801 + 3) and the interval
// command 0x1805; the curved arrow is the last magnetism command.
constexpr UINT kIntervalRayCommand = teachingcommand::kAlgebraFirst + 3;
constexpr UINT kIntervalCommand = teachingcommand::kAlgebraFirst + 4;
constexpr UINT kCurvedArrowCommand = teachingcommand::kMagneticLast;

std::vector<UINT16> MakeIds() {
    std::vector<UINT16> ids;
    // Both ends are inclusive, so range(0x1710, 0x1711) adds two ids; last is never 0xFFFF, so the
    // UINT16 loop always ends.
    auto range = [&](UINT16 first, UINT16 last) {
        for (UINT16 id = first; id <= last; ++id) ids.push_back(id);
    };
    range(0x1501, 0x1505);
    range(0x1701, 0x1706);
    range(0x1710, 0x1711);
    range(0x1801, 0x1812);
    range(0x1901, 0x1907);
    // Hex ranges: 0x1909-0x1911 is nine ids (0x1909-0x190f, 0x1910, 0x1911), which with the seven
    // before it makes the sixteen plane figures.
    range(0x1909, 0x1911);
    range(0x1a01, 0x1a08);
    range(0x1b01, 0x1b16);
    for (UINT16 id : {0x1c01, 0x1c03, 0x1c04, 0x1c05, 0x1c06, 0x1c07, 0x1c09, 0x1c16, 0x1c1d, 0x1c1f})
        ids.push_back(id);
    // The instrument ids arrive in their own order after the glassware list.
    for (UINT16 id : InstrumentPictureIds()) ids.push_back(id);
    range(0x1d01, 0x1d0e);
    range(0x1e01, 0x1e15);
    range(0x1f01, 0x1f09);
    range(0x2001, 0x2027);
    // binary_search in IsTeachingShapeId needs this order, since the instrument ids are appended
    // out of place.
    std::sort(ids.begin(), ids.end());
    return ids;
}

}  // namespace

const std::vector<UINT16>& TeachingShapeIds() {
    // Built on the first call and shared afterwards; C++ runs the initialisation of a
    // function-local static once.
    static const std::vector<UINT16> ids = MakeIds();
    return ids;
}

bool IsTeachingShapeId(UINT16 id) {
    const auto& ids = TeachingShapeIds();
    return std::binary_search(ids.begin(), ids.end(), id);
}

CShapeElement* CreateTeachingShape(UINT16 id, CDocContext* d, CDocElement* p) {
    // The high byte picks the family: 0x1c16 gives 0x1c, where the glassware factory answers first
    // and the instrument pictures get the ids it refuses.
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
    case 0x1b: return CreateOrganicRing(id, d, p);
    case 0x1c:
        if (CShapeElement* vessel = CreateGlassware(id, d, p)) return vessel;
        return CreateInstrumentPicture(id, d, p);
    case 0x1d: return CreateOpticsShape(id, d, p);
    case 0x1e:
        if (CShapeElement* body = CreateMechanicsBody(id, d, p)) return body;
        return CreateMechanicsFigure(id, d, p);
    case 0x1f: return CreateFieldShape(id, d, p);
    case 0x20: return CreateCircuitSymbol(id, d, p);
    default: return nullptr;
    }
}

UINT16 TeachingCommandShapeId(UINT command) {
    using namespace teachingcommand;
    if (command >= kFlowFirst && command <= kFlowLast) return (UINT16)(0x1501 + (command - kFlowFirst));
    if (command >= kActionFirst && command <= kActionLast) return 0x1702;
    if (command >= kAlgebraFirst && command <= kAlgebraLast) return (UINT16)(0x1801 + (command - kAlgebraFirst));
    if (command >= kPlaneFirst && command <= kPlaneLast) {
        // The plane commands skip 0x1908: the eighth command (i = 7) makes 0x1909 and the seventh
        // (i = 6) makes 0x1907.
        const UINT i = command - kPlaneFirst;
        return (UINT16)(i < 7 ? 0x1901 + i : 0x1909 + (i - 7));
    }
    if (command >= kSolidFirst && command <= kSolidLast) return (UINT16)(0x1a01 + (command - kSolidFirst));
    // 0 means outside the page; a hit is firstId or more and so is never 0. For example
    // kCircuitFirst + 1 makes 0x2002.
    auto page = [&](UINT first, UINT last, UINT16 firstId) {
        return command >= first && command <= last ? (UINT16)(firstId + (command - first)) : (UINT16)0;
    };
    // All six pages are evaluated before the loop, and the first non-zero id is the answer.
    for (UINT16 id : {page(kCircuitFirst, kCircuitLast, 0x2001), page(kMechanicsFirst, kMechanicsLast, 0x1e01),
                      page(kOpticsFirst, kOpticsLast, 0x1d01), page(kMagneticFirst, kMagneticLast, 0x1f01),
                      page(kOrganicFirst, kOrganicLast, 0x1b01), page(kInstrumentFirst, kInstrumentLast, 0x1c01)})
        if (id) return id;
    if (command == kCharacterGrid) return 0x1711;
    if (command == kWritingLines) return 0x1710;
    return 0;
}

CShapeElement* CreateTeachingCommandShape(UINT command, CDocContext* d, CDocElement* p) {
    const UINT16 id = TeachingCommandShapeId(command);
    // Commands of other pages make nothing.
    if (id == 0) return nullptr;
    // An action button captures the outline of its character when it is made.
    const wchar_t* face = nullptr;
    UINT code = 0;
    // When ActionButtonGlyph answers true it has filled face and code, and the glyph is built from
    // them rather than by the id 0x1702.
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
    } else if (command == kCurvedArrowCommand) {
        shape->endEnd = 4;
    }
    // The classes without letters answer DefaultLabels with none.
    shape->DefaultLabels();
    return shape;
}

bool TeachingCommandAvailable(UINT command) {
    const UINT16 id = TeachingCommandShapeId(command);
    if (id == 0) return false;
    // The shape is built with no document and no parent, and the unique_ptr deletes it at once;
    // only whether a class answers matters.
    return std::unique_ptr<CShapeElement>(CreateTeachingShape(id, nullptr, nullptr)) != nullptr;
}
