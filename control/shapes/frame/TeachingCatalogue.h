// The teaching shapes of the drawing gallery: the first five flow-chart symbols
// (0x1501-0x1505), the glyph and text-outline shapes (0x1701-0x1706), the writing grids
// (0x1710, 0x1711), the algebra page (0x1801-0x1812), the plane figures (0x1901-0x1911,
// no 0x1908), the solids (0x1a01-0x1a08), the organic rings (0x1b01-0x1b16), the drawn
// glassware (0x1c01, 0x1c03-0x1c07, 0x1c09, 0x1c16, 0x1c1d, 0x1c1f) and the apparatus
// pictures (the other ids up to 0x1c3a), optics (0x1d01-0x1d0e),
// mechanics (0x1e01-0x1e15), magnetism (0x1f01-0x1f09) and the circuit symbols
// (0x2001-0x2027): which class serves each shape id and which id each gallery command makes.
// Ids whose class is not built load as kept shapes, and their commands are greyed.
//
// Adding a family: give it a factory `CShapeElement* CreateXxx(UINT16 id, CDocContext*,
// CDocElement*)` answering null outside its ids, call it from CreateTeachingShape, list its
// ids in TeachingShapeIds, and map its commands in TeachingCommandShapeId (with presets in
// CreateTeachingCommandShape where the page has them).
#pragma once
#include <windows.h>

#include <vector>

#include "control/res/CommandIds.h"

class CDocElement;
class CDocContext;
class CShapeElement;

namespace teachingcommand {
constexpr UINT kFlowFirst = 50121;  // the flow-chart symbols 0x1501-0x1505 of this library
constexpr UINT kFlowLast = 50125;
constexpr UINT kActionFirst = ID_GALLERY_ACTION_FIRST;  // Action Button page: the symbol glyph 0x1702
constexpr UINT kActionLast = 50184;
constexpr UINT kAlgebraFirst = ID_GALLERY_ALGEBRA_FIRST;  // Algebra page: 0x1801-0x1812
constexpr UINT kAlgebraLast = 50218;
constexpr UINT kPlaneFirst = ID_GALLERY_PLANE_FIRST;  // Geometry page, plane figures: 0x1901-0x1907, 0x1909-0x1911
constexpr UINT kPlaneLast = 50236;
constexpr UINT kSolidFirst = ID_GALLERY_SOLID_FIRST;  // Geometry page, solids: 0x1a01-0x1a08
constexpr UINT kSolidLast = 50248;
constexpr UINT kCircuitFirst =
    ID_GALLERY_CIRCUIT_FIRST;  // Electronics page: 0x2001-0x2027 (50300 + i makes 0x2000 + i)
constexpr UINT kCircuitLast = 50339;
constexpr UINT kMechanicsFirst = ID_GALLERY_MECHANICS_FIRST;  // Mechanics page: 0x1e01-0x1e15
constexpr UINT kMechanicsLast = 50271;
constexpr UINT kOpticsFirst = ID_GALLERY_OPTICS_FIRST;  // Optical page: 0x1d01-0x1d0e
constexpr UINT kOpticsLast = 50294;
constexpr UINT kMagneticFirst = ID_GALLERY_MAGNETIC_FIRST;  // Magnetic page: 0x1f01-0x1f09
constexpr UINT kMagneticLast = 50349;
constexpr UINT kOrganicFirst = ID_GALLERY_ORGANIC_FIRST;  // Organic Chemistry page: 0x1b01-0x1b16
constexpr UINT kOrganicLast = 50422;
constexpr UINT kInstrumentFirst = ID_GALLERY_INSTRUMENT_FIRST;  // Chemical Instrument page: 0x1c01-0x1c3a
constexpr UINT kInstrumentLast = 50488;
constexpr UINT kCharacterGrid = ID_GALLERY_LETTERS_FIRST;  // Chinese page: 0x1711
constexpr UINT kWritingLines = 50491;                      // English Letter page: 0x1710
}  // namespace teachingcommand

// Every shape id the load factory knows in these families.
const std::vector<UINT16>& TeachingShapeIds();
bool IsTeachingShapeId(UINT16 id);

// A new shape of the id drawn by its class, or null when the id is none of these or its
// class is not built yet (the load factory then keeps the shape's records unchanged).
CShapeElement* CreateTeachingShape(UINT16 id, CDocContext* document, CDocElement* parent);

// The shape id a gallery command of these pages makes; 0 for other commands.
UINT16 TeachingCommandShapeId(UINT command);
// The shape of the command with its presets (line-end kinds, default letters), owned by
// the caller; null for other commands and for commands whose class is not built yet.
CShapeElement* CreateTeachingCommandShape(UINT command, CDocContext* document, CDocElement* parent);
// True when the command makes a shape (its gallery item is enabled).
bool TeachingCommandAvailable(UINT command);
