// The drawing gallery's pages, one row each. A row names the page's category in the drawing
// pane with its icon strip and cell order, its command range, the shape id each command
// makes, the family maker that builds those shapes (the load factory registers it for the
// same ids) and the commands' presets. The load factory, the frame's command range, the
// greying of gallery items and the pane all read these rows.
//
// Adding a family of teaching shapes: its folder with a maker
// `CShapeElement* CreateXxx(UINT16 id, CDocContext*, CDocElement*)` that answers null
// outside its ids, and its row in GalleryPages.cpp.
#pragma once
#include <windows.h>

#include <span>
#include <vector>

#include "control/drawing/BoardFactory.h"
#include "control/res/CommandIds.h"

class CDocElement;
class CDocContext;
class CShapeElement;

namespace shapecommand {
constexpr UINT kLineFirst = ID_GALLERY_LINE_FIRST;  // Line page: 50001-50009
constexpr UINT kLineLast = 50009;
constexpr UINT kShapesFirst = ID_GALLERY_SHAPES_FIRST;  // Shapes page: 50021-50045
constexpr UINT kShapesLast = 50045;
constexpr UINT kArrowFirst = ID_GALLERY_ARROW_FIRST;  // Arrow page: 50061-50092 = shape ids 0x1301-0x1320
constexpr UINT kArrowLast = 50092;
constexpr UINT kPolygonFirst = ID_GALLERY_POLYGON_FIRST;  // Polygon page: 50101-50117
constexpr UINT kPolygonLast = 50117;
constexpr UINT kFlowFirst = ID_GALLERY_FLOW_FIRST;  // Flow Chart page: 50121-50142 = shape ids 0x1501-0x1516
constexpr UINT kFlowLast = 50142;
constexpr UINT kNothing = 50492;  // creates nothing
}  // namespace shapecommand

namespace teachingcommand {
constexpr UINT kFlowFirst = ID_GALLERY_FLOW_FIRST;  // the flow-chart symbols 0x1501-0x1505 of the teaching shapes
constexpr UINT kFlowLast = 50125;
constexpr UINT kActionFirst = ID_GALLERY_ACTION_FIRST;  // Action Button page: the symbol glyph 0x1702
constexpr UINT kActionLast = 50184;
constexpr UINT kAlgebraFirst = ID_GALLERY_ALGEBRA_FIRST;  // Algebra page: 0x1801-0x1812
constexpr UINT kAlgebraLast = 50218;
constexpr UINT kPlaneFirst = ID_GALLERY_PLANE_FIRST;  // Geometry page, plane figures: 0x1901-0x1907, 0x1909-0x1911
constexpr UINT kPlaneLast = 50236;
constexpr UINT kSolidFirst = ID_GALLERY_SOLID_FIRST;  // Geometry page, solids: 0x1a01-0x1a08
constexpr UINT kSolidLast = 50248;
constexpr UINT kMechanicsFirst = ID_GALLERY_MECHANICS_FIRST;  // Mechanics page: 0x1e01-0x1e15
constexpr UINT kMechanicsLast = 50271;
constexpr UINT kOpticsFirst = ID_GALLERY_OPTICS_FIRST;  // Optical page: 0x1d01-0x1d0e
constexpr UINT kOpticsLast = 50294;
constexpr UINT kCircuitFirst = ID_GALLERY_CIRCUIT_FIRST;  // Electronics page: 0x2001-0x2027
constexpr UINT kCircuitLast = 50339;
constexpr UINT kMagneticFirst = ID_GALLERY_MAGNETIC_FIRST;  // Magnetic page: 0x1f01-0x1f09
constexpr UINT kMagneticLast = 50349;
constexpr UINT kOrganicFirst = ID_GALLERY_ORGANIC_FIRST;  // Organic Chemistry page: 0x1b01-0x1b16
constexpr UINT kOrganicLast = 50422;
constexpr UINT kInstrumentFirst = ID_GALLERY_INSTRUMENT_FIRST;  // Chemical Instrument page: 0x1c01-0x1c3a
constexpr UINT kInstrumentLast = 50488;
constexpr UINT kCharacterGrid = ID_GALLERY_LETTERS_FIRST;  // Chinese page: 0x1711
constexpr UINT kWritingLines = 50491;                      // English Letter page: 0x1710
}  // namespace teachingcommand

// Every command of the gallery lies in this range; the frame routes the whole range here. Ids
// of the range that no page holds are greyed and make nothing.
namespace gallerycommand {
constexpr UINT kFirst = shapecommand::kLineFirst;
constexpr UINT kLast = ID_GALLERY_LAST;
static_assert(shapecommand::kNothing <= kLast);
}  // namespace gallerycommand

// The line-end kinds a preset gives a shape (CPresetShape draws them).
enum class LineEnd : BYTE { None = 0, HollowCircle = 2, Dot = 3, Arrow = 4 };

// The line ends one command sets on its new shape; None leaves that end as the class makes
// it.
struct LineEndPreset {
    UINT command;
    LineEnd start;
    LineEnd end;
};

// Commands (or character codes) first to last, both included.
struct CommandRun {
    UINT first;
    UINT last;
};

// Shape ids first to last, each given to `times` commands in a row.
struct ShapeIdRun {
    UINT16 first;
    UINT16 last;
    UINT16 times = 1;
};

// Makes the shape of a command whose class takes a value from the command's place on its
// page (a bracket kind, a corner count, an action button's character).
using GalleryToolMaker = CShapeElement* (*)(UINT16 shapeId, UINT place, CDocContext* document, CDocElement* parent);

struct GalleryPage {
    UINT textId = 0;          // its category in the drawing pane; 0 when its commands show in another's
    bool scientific = false;  // under "Scientific Graph" rather than "Basic Graph"
    UINT strip = 0;           // the bitmap of its icons, in the order of `cells`
    UINT first = 0;           // its commands; none when 0
    UINT last = 0;
    std::span<const ShapeIdRun> shapes;  // the shape ids of its commands in command order
    ShapeMaker family = nullptr;         // makes its shapes; null: its commands are greyed
    GalleryToolMaker tool = nullptr;     // makes the commands' shapes instead of the family
    std::span<const LineEndPreset> presets;
    bool teaching = false;                     // its shapes take default letters, and load kept while unbuilt
    std::span<const CommandRun> cells;         // the category's cells; empty: first to last
    std::span<const CommandRun> westernCells;  // the cells outside Chinese systems, if fewer
};

// The rows in the order of the drawing pane.
std::span<const GalleryPage> GalleryPages();
// The row whose commands hold the command, or null.
const GalleryPage* FindGalleryPage(UINT command);

// Registers every family's maker with the load factory (CreatePresetShape); the ids of a
// teaching row without a maker load as kept shapes that hold their records unchanged.
void InstallShapeClasses();

// A new shape of the command with its presets, owned by the caller; null for a command that
// names no shape, or whose row has no maker.
CShapeElement* CreateGalleryShape(UINT command, CDocContext* document, CDocElement* parent);
// True when the command creates a shape: its gallery item is enabled, otherwise greyed.
// Read from the rows; no shape is made.
bool GalleryCommandAvailable(UINT command);

// The shape id a command of a teaching page makes; 0 for other commands.
UINT16 TeachingCommandShapeId(UINT command);
// Every shape id of the teaching pages, sorted.
const std::vector<UINT16>& TeachingShapeIds();
bool IsTeachingShapeId(UINT16 id);
