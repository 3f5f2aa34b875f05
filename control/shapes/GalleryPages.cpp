/*
 * Describes each drawing-gallery page as a constant row and answers every gallery question from
 * those rows. A command becomes a shape like this: find the row whose first-to-last range holds
 * it, take its place from the row's first command, walk the row's shape-id runs to the id at that
 * place, and hand the id (and the place, where the row has a tool) to the row's maker. Line-end
 * presets and default letters are applied afterwards. InstallShapeClasses passes the same rows'
 * makers to RegisterShapeFamily. The teaching-id list is built once, from the rows that set
 * teaching, and is the only state kept between calls.
 */
#include "control/shapes/GalleryPages.h"

#include <algorithm>
#include <iterator>

#include "control/drawing/CreateTracker.h"
#include "control/drawing/ShapeElement.h"
#include "control/res/StringIds.h"
#include "control/shapes/ShapeBrackets.h"
#include "control/shapes/ShapeLibrary.h"
#include "control/shapes/ShapeLines.h"
#include "control/shapes/ShapePolygons.h"
#include "control/shapes/algebra/Axes.h"
#include "control/shapes/chemistry/InstrumentPicture.h"
#include "control/shapes/chemistry/OrganicRings.h"
#include "control/shapes/circuit/CircuitSymbols.h"
#include "control/shapes/flowchart/FlowSymbols.h"
#include "control/shapes/frame/KeptShape.h"
#include "control/shapes/frame/StrokeCharacter.h"
#include "control/shapes/geometry/PlaneFigures.h"
#include "control/shapes/geometry/Solids.h"
#include "control/shapes/glyph/GlyphShapes.h"
#include "control/shapes/glyph/WritingGrids.h"
#include "control/shapes/magnetism/FieldShapes.h"
#include "control/shapes/mechanics/MechanicsFigures.h"
#include "control/shapes/optics/OpticsShapes.h"

namespace {

using namespace shapecommand;
using namespace teachingcommand;

// --- the makers of the pages whose classes take a value from the command -------------------

// The Line page: the freehand tools exist only while they are drawn; the rest are stored
// shapes.
CShapeElement* MakeLineTool(UINT16 id, UINT, CDocContext* d, CDocElement* p) {
    // Only the id decides here. The place is unused because each freehand command holds a one-id
    // run of its own.
    if (id == lineshape::kFreehandLine) return new CShapeFreehandLine(d, p);
    if (id == lineshape::kFreehandShape) return new CShapeFreehandShape(d, p);
    return CreateGeneralShape(id, d, p);
}

// The Shapes page: its last three cells are bracket pairs of the three bracket kinds.
constexpr UINT kFirstPairPlace = 22;
// Indexed by place minus kFirstPairPlace, so places 22, 23 and 24 give a brace, a bracket and a
// parenthesis pair. The 22 commands of kShapesShapes before its kPair run fill places 0 to 21, so
// the two tables must change together.
constexpr UINT16 kPairKinds[] = {bracketshape::kLeftBrace, bracketshape::kLeftBracket, bracketshape::kLeftParenthesis};

CShapeElement* MakeShapesTool(UINT16 id, UINT place, CDocContext* d, CDocElement* p) {
    // The three pair commands all carry bracketshape::kPair, so the bracket kind can only come
    // from the place. Other places go to the general maker by id.
    if (place >= kFirstPairPlace) return new CShapeBracketPair(d, p, kPairKinds[place - kFirstPairPlace]);
    return CreateGeneralShape(id, d, p);
}

// The Polygon page: regular polygons, stars, radial stars and explosions of these counts.
constexpr int kPolygonCorners[] = {3, 4, 5, 6, 8, 10};
// Places 0-5 are the six regular polygons, 6-9 the stars, 10-13 the radial stars and 14-16 the
// explosions, matching the times counts of kPolygonShapes.
constexpr int kStarTips[] = {5, 6, 8, 10};

CShapeElement* MakePolygonTool(UINT16 id, UINT place, CDocContext* d, CDocElement* p) {
    switch (id) {
    case polygonshape::kRegularPolygon: return new CShapeRegularPolygon(d, p, kPolygonCorners[place]);
    // Each case turns the page place into an index of its table. For example, place 7 is the
    // second star, kStarTips[1], with six tips.
    case polygonshape::kStar: return new CShapeStar(d, p, kStarTips[place - 6]);
    case polygonshape::kRadialStar: return new CShapeRadialStar(d, p, kStarTips[place - 10]);
    // Explosions get place minus 13, so places 14, 15 and 16 pass 1, 2 and 3 rather than a count
    // from a table.
    default: return new CShapeExplosion(d, p, (int)(place - 13));
    }
}

// The Action Button page: an action button captures the outline of its character when it
// is made.
CShapeElement* MakeActionButton(UINT16 id, UINT place, CDocContext* d, CDocElement* p) {
    const wchar_t* face = nullptr;
    UINT code = 0;
    // The command is rebuilt from the place to ask for the glyph's face and code. When that lookup
    // fails, the glyph family makes the shape from the id alone.
    if (ActionButtonGlyph(kActionFirst + place, face, code)) return new CShapeSymbolGlyph(d, p, face, code);
    return CreateGlyphShape(id, d, p);
}

// Has the family-maker signature so InstallShapeClasses can register it for teaching ids; the kept
// shape is given the id it was asked for.
CShapeElement* MakeKeptShape(UINT16 id, CDocContext* d, CDocElement* p) {
    return new CKeptShape(d, p, id);
}

// --- the rows ---------------------------------------------------------------------------------

constexpr ShapeIdRun kLineShapes[] = {{lineshape::kLine, lineshape::kLine, 3},
                                      {lineshape::kPolyline, lineshape::kArc},
                                      {lineshape::kFreehandLine, lineshape::kFreehandLine},
                                      {lineshape::kFreehandShape, lineshape::kFreehandShape}};
// The Line page's three commands of the kLine run all make kLine. The first keeps the class's
// ends, the second gets an arrow at its end, and the third gets arrows at both ends.
constexpr LineEndPreset kLinePresets[] = {{kLineFirst + 1, LineEnd::None, LineEnd::Arrow},
                                          {kLineFirst + 2, LineEnd::Arrow, LineEnd::Arrow}};
// Cells follow the pane's icon order, not command order: after 50001-50003 come 50006, then
// 50004-50005, then 50007-50009.
constexpr CommandRun kLineCells[] = {{50001, 50003}, {50006, 50006}, {50004, 50005}, {50007, 50009}};

constexpr ShapeIdRun kShapesShapes[] = {
    {0x300C, 0x300C}, {0x300B, 0x300B}, {0x300D, 0x300D},
    {0x3008, 0x3008}, {0x1201, 0x1201}, {0x1205, 0x1205},
    {0x3009, 0x3009}, {0x300F, 0x300F}, {0x300A, 0x300A},
    {0x1204, 0x1204}, {0x1206, 0x1209}, {0x300E, 0x300E},
    {0x120B, 0x120B}, {0x3001, 0x3006}, {bracketshape::kPair, bracketshape::kPair, 3}};
// The pane shows 50026 after 50027-50030. Every command from 50021 to 50045 appears once.
constexpr CommandRun kShapesCells[] = {{50021, 50025}, {50027, 50030}, {50026, 50026}, {50031, 50045}};

constexpr ShapeIdRun kArrowShapes[] = {{0x1301, 0x1320}};
// The last two commands of the 32-id run, which make 0x131F and 0x1320, get an arrow at their end.
constexpr LineEndPreset kArrowPresets[] = {{kArrowLast - 1, LineEnd::None, LineEnd::Arrow},
                                           {kArrowLast, LineEnd::None, LineEnd::Arrow}};

// Each polygon kind is one id repeated for several commands. ShapeIdAt gives every command of a
// run the same id, and MakePolygonTool tells them apart by place.
constexpr ShapeIdRun kPolygonShapes[] = {{polygonshape::kRegularPolygon, polygonshape::kRegularPolygon, 6},
                                         {polygonshape::kStar, polygonshape::kStar, 4},
                                         {polygonshape::kRadialStar, polygonshape::kRadialStar, 4},
                                         {polygonshape::kExplosion, polygonshape::kExplosion, 3}};

// One id for all 24 commands; the character each one makes comes from its place in
// MakeActionButton.
constexpr ShapeIdRun kActionShapes[] = {{glyphid::kSymbolGlyph, glyphid::kSymbolGlyph, 24}};
// Outside Chinese systems two groups of eight are left out; the rest keep their icons.
constexpr CommandRun kActionWesternCells[] = {{50161, 50164}, {50169, 50172}, {50177, 50184}};

constexpr ShapeIdRun kAlgebraShapes[] = {{0x1801, 0x1812}};
// The ray's arrow at its open end and hollow circle at its start; the interval's filled
// circles.
constexpr LineEndPreset kAlgebraPresets[] = {{kAlgebraFirst + 3, LineEnd::Arrow, LineEnd::HollowCircle},
                                             {kAlgebraFirst + 4, LineEnd::Dot, LineEnd::Dot}};
// 50218 is shown third, between 50202 and 50203.
constexpr CommandRun kAlgebraCells[] = {{50201, 50202}, {50218, 50218}, {50203, 50217}};

// 0x1908 is skipped, so the eighth plane command (place 7) makes 0x1909.
constexpr ShapeIdRun kPlaneShapes[] = {{0x1901, 0x1907}, {0x1909, 0x1911}};
// The Geometry category lists the plane figures and then the solids, whose row has no textId of
// its own.
constexpr CommandRun kGeometryCells[] = {{kPlaneFirst, kPlaneLast}, {kSolidFirst, kSolidLast}};
constexpr ShapeIdRun kSolidShapes[] = {{0x1a01, 0x1a08}};
constexpr ShapeIdRun kMechanicsShapes[] = {{0x1e01, 0x1e15}};
constexpr ShapeIdRun kOpticsShapes[] = {{0x1d01, 0x1d0e}};
constexpr CommandRun kOpticsCells[] = {{50281, 50287}, {50292, 50292}, {50288, 50291}, {50293, 50294}};
constexpr ShapeIdRun kCircuitShapes[] = {{0x2001, 0x2027}};
// 50339, the last circuit command, is shown right after 50323.
constexpr CommandRun kCircuitCells[] = {{50301, 50323}, {50339, 50339}, {50324, 50338}};
constexpr ShapeIdRun kMagneticShapes[] = {{0x1f01, 0x1f09}};
constexpr LineEndPreset kMagneticPresets[] = {{kMagneticLast, LineEnd::None, LineEnd::Arrow}};  // the curved arrow
constexpr ShapeIdRun kOrganicShapes[] = {{0x1b01, 0x1b16}};
constexpr ShapeIdRun kInstrumentShapes[] = {{0x1c01, 0x1c3a}};

constexpr ShapeIdRun kFlowSymbolShapes[] = {{0x1501, 0x1505}};
// The flow ids are split over two rows. 0x1501-0x1505 belong to the teaching commands up to 50125.
// 0x1506-0x1516 belong to the later commands, which get no default letters and no kept-shape
// registration.
constexpr ShapeIdRun kFlowShapes[] = {{0x1506, 0x1516}};
// The Flow Chart category begins with four cells of the Shapes page.
constexpr CommandRun kFlowCells[] = {{50021, 50021}, {50025, 50025}, {50024, 50024}, {50022, 50022}, {50121, 50128},
                                     {50029, 50029}, {50129, 50140}, {50033, 50033}, {50141, 50142}};

// Both letter-page rows hold a single command and id, and both use CreateWritingGrid.
constexpr ShapeIdRun kWritingLineShapes[] = {{0x1710, 0x1710}};
constexpr ShapeIdRun kCharacterGridShapes[] = {{0x1711, 0x1711}};
constexpr ShapeIdRun kGlyphShapes[] = {{0x1701, 0x1706}};
// Without a teaching flag, this row registers only CreateStrokePolygon for its id, with no
// kept-shape fallback.
constexpr ShapeIdRun kStrokeShapes[] = {{trackershape::kScaledPolygon, trackershape::kScaledPolygon}};

// The icon strips of the language modules' bitmaps.
constexpr UINT kLineStrip = 8204, kShapesStrip = 8197, kArrowStrip = 8196, kPolygonStrip = 8194, kActionStrip = 8205,
               kAlgebraStrip = 8195, kGeometryStrip = 8203, kMechanicsStrip = 8210, kOpticsStrip = 8209,
               kCircuitStrip = 8200, kMagneticStrip = 8201, kOrganicStrip = 8199, kInstrumentStrip = 8211,
               kFlowStrip = 8202, kLettersStrip = 8198;

// Order matters twice: FindGalleryPage answers with the first row whose range holds a command, and
// GalleryPages hands rows out in this order. Rows with first 0 are never found by command and only
// register their family. Every row sets family.
const GalleryPage kPages[] = {
    {.textId = IDS_GALLERY_LINE,
     .strip = kLineStrip,
     .first = kLineFirst,
     .last = kLineLast,
     .shapes = kLineShapes,
     .family = CreateGeneralShape,
     .tool = MakeLineTool,
     .presets = kLinePresets,
     .cells = kLineCells},
    {.textId = IDS_GALLERY_SHAPES,
     .strip = kShapesStrip,
     .first = kShapesFirst,
     .last = kShapesLast,
     .shapes = kShapesShapes,
     .family = CreateGeneralShape,
     .tool = MakeShapesTool,
     .cells = kShapesCells},
    {.textId = IDS_GALLERY_ARROW,
     .strip = kArrowStrip,
     .first = kArrowFirst,
     .last = kArrowLast,
     .shapes = kArrowShapes,
     .family = CreateGeneralShape,
     .presets = kArrowPresets},
    {.textId = IDS_GALLERY_POLYGON,
     .strip = kPolygonStrip,
     .first = kPolygonFirst,
     .last = kPolygonLast,
     .shapes = kPolygonShapes,
     .family = CreateGeneralShape,
     .tool = MakePolygonTool},
    {.textId = IDS_GALLERY_ACTION_BUTTON,
     .strip = kActionStrip,
     .first = kActionFirst,
     .last = kActionLast,
     .shapes = kActionShapes,
     .family = CreateGlyphShape,
     .tool = MakeActionButton,
     .teaching = true,
     .westernCells = kActionWesternCells},
    {.textId = IDS_GALLERY_ALGEBRA,
     .scientific = true,
     .strip = kAlgebraStrip,
     .first = kAlgebraFirst,
     .last = kAlgebraLast,
     .shapes = kAlgebraShapes,
     .family = CreateAlgebraShape,
     .presets = kAlgebraPresets,
     .teaching = true,
     .cells = kAlgebraCells},
    {.textId = IDS_GALLERY_GEOMETRY,
     .scientific = true,
     .strip = kGeometryStrip,
     .first = kPlaneFirst,
     .last = kPlaneLast,
     .shapes = kPlaneShapes,
     .family = CreatePlaneFigure,
     .teaching = true,
     .cells = kGeometryCells},
    {.scientific = true,
     .first = kSolidFirst,
     .last = kSolidLast,
     .shapes = kSolidShapes,
     .family = CreateSolid,
     .teaching = true},
    {.textId = IDS_GALLERY_MECHANICS,
     .scientific = true,
     .strip = kMechanicsStrip,
     .first = kMechanicsFirst,
     .last = kMechanicsLast,
     .shapes = kMechanicsShapes,
     .family = CreateMechanicsShape,
     .teaching = true},
    {.textId = IDS_GALLERY_OPTICAL,
     .scientific = true,
     .strip = kOpticsStrip,
     .first = kOpticsFirst,
     .last = kOpticsLast,
     .shapes = kOpticsShapes,
     .family = CreateOpticsShape,
     .teaching = true,
     .cells = kOpticsCells},
    {.textId = IDS_GALLERY_ELECTRONICS,
     .scientific = true,
     .strip = kCircuitStrip,
     .first = kCircuitFirst,
     .last = kCircuitLast,
     .shapes = kCircuitShapes,
     .family = CreateCircuitSymbol,
     .teaching = true,
     .cells = kCircuitCells},
    {.textId = IDS_GALLERY_MAGNETIC,
     .scientific = true,
     .strip = kMagneticStrip,
     .first = kMagneticFirst,
     .last = kMagneticLast,
     .shapes = kMagneticShapes,
     .family = CreateFieldShape,
     .presets = kMagneticPresets,
     .teaching = true},
    {.textId = IDS_GALLERY_ORGANIC_CHEMISTRY,
     .scientific = true,
     .strip = kOrganicStrip,
     .first = kOrganicFirst,
     .last = kOrganicLast,
     .shapes = kOrganicShapes,
     .family = CreateOrganicRing,
     .teaching = true},
    {.textId = IDS_GALLERY_CHEMICAL_INSTRUMENT,
     .scientific = true,
     .strip = kInstrumentStrip,
     .first = kInstrumentFirst,
     .last = kInstrumentLast,
     .shapes = kInstrumentShapes,
     .family = CreateApparatus,
     .teaching = true},
    {.textId = IDS_GALLERY_FLOW_CHART,
     .scientific = true,
     .strip = kFlowStrip,
     .first = teachingcommand::kFlowFirst,
     .last = teachingcommand::kFlowLast,
     .shapes = kFlowSymbolShapes,
     .family = CreateFlowSymbol,
     .teaching = true,
     .cells = kFlowCells},
    {.scientific = true,
     .first = teachingcommand::kFlowLast + 1,
     .last = shapecommand::kFlowLast,
     .shapes = kFlowShapes,
     .family = CreateGeneralShape},
    // The letter pages' tools stand among the characters of the pane's letter categories.
    {.scientific = true,
     .strip = kLettersStrip,
     .first = kWritingLines,
     .last = kWritingLines,
     .shapes = kWritingLineShapes,
     .family = CreateWritingGrid,
     .teaching = true},
    {.scientific = true,
     .strip = kLettersStrip,
     .first = kCharacterGrid,
     .last = kCharacterGrid,
     .shapes = kCharacterGridShapes,
     .family = CreateWritingGrid,
     .teaching = true},
    // Families without commands: the glyphs and text outlines the pane's characters make,
    // and the strokes of a split stroke character.
    {.shapes = kGlyphShapes, .family = CreateGlyphShape, .teaching = true},
    {.shapes = kStrokeShapes, .family = CreateStrokePolygon},
};

// The shape id of the command's place on its page; 0 past its runs.
UINT16 ShapeIdAt(const GalleryPage& page, UINT place) {
    // Runs are walked in order, subtracting each run's command count until the place falls inside
    // one. On the Geometry page, place 7 passes the first run's 7 commands, lands at 0 in the
    // second run and gives 0x1909.
    for (const ShapeIdRun& run : page.shapes) {
        // A run covers (last - first + 1) ids times `times` commands, so {kLine, kLine, 3} covers
        // 3 commands.
        const UINT count = (UINT)(run.last - run.first + 1) * run.times;
        // Dividing by times maps consecutive commands to one id; on the Polygon page, places 0-5
        // all give kRegularPolygon.
        if (place < count) return (UINT16)(run.first + place / run.times);
        place -= count;
    }
    // Also reached when the runs hold fewer commands than the row's range; the maker then receives
    // id 0.
    return 0;
}

}  // namespace

// The span views the static table, so it stays valid for the whole program.
std::span<const GalleryPage> GalleryPages() {
    return kPages;
}

const GalleryPage* FindGalleryPage(UINT command) {
    // Linear search. Rows with first 0 are excluded so their empty ranges cannot match command 0.
    for (const GalleryPage& page : kPages)
        if (page.first != 0 && command >= page.first && command <= page.last) return &page;
    return nullptr;
}

void InstallShapeClasses() {
    RemoveShapeFamilies();
    // Each run is registered as one id range whatever its times count, so a family used by several
    // runs is registered once per run.
    for (const GalleryPage& page : kPages)
        if (page.family)
            for (const ShapeIdRun& run : page.shapes) RegisterShapeFamily(run.first, run.last, page.family);
    // Asked after every family: the ids of a teaching family that answers null.
    for (const GalleryPage& page : kPages)
        if (page.teaching)
            for (const ShapeIdRun& run : page.shapes) RegisterShapeFamily(run.first, run.last, MakeKeptShape);
}

CShapeElement* CreateGalleryShape(UINT command, CDocContext* d, CDocElement* p) {
    const GalleryPage* page = FindGalleryPage(command);
    if (!page || !page->family) return nullptr;
    // Example: kLineFirst + 2 gives place 2, which lies in the {kLine, kLine, 3} run and so gives
    // id kLine. MakeLineTool passes it to CreateGeneralShape, and the matching preset then puts
    // arrows on both ends.
    const UINT place = command - page->first;
    const UINT16 id = ShapeIdAt(*page, place);
    // A row's tool replaces its family only for new shapes made from commands; InstallShapeClasses
    // registers the family alone.
    CShapeElement* shape = page->tool ? page->tool(id, place, d, p) : page->family(id, d, p);
    if (!shape) return nullptr;
    // Every preset is checked, so a command listed twice gets both applied in order. A None end
    // keeps what the class set.
    for (const LineEndPreset& preset : page->presets) {
        if (preset.command != command) continue;
        if (preset.start != LineEnd::None) shape->startEnd = (BYTE)preset.start;
        if (preset.end != LineEnd::None) shape->endEnd = (BYTE)preset.end;
    }
    // The classes without letters answer DefaultLabels with none.
    if (page->teaching) shape->DefaultLabels();
    return shape;
}

bool GalleryCommandAvailable(UINT command) {
    const GalleryPage* page = FindGalleryPage(command);
    // Makes the same test as the start of CreateGalleryShape without calling any maker. An enabled
    // command can still yield null if its maker refuses the id.
    return page && page->family;
}

UINT16 TeachingCommandShapeId(UINT command) {
    const GalleryPage* page = FindGalleryPage(command);
    // Non-teaching commands, such as the flow commands after teachingcommand::kFlowLast, give 0
    // even though they make shapes.
    return page && page->teaching ? ShapeIdAt(*page, command - page->first) : (UINT16)0;
}

const std::vector<UINT16>& TeachingShapeIds() {
    // A function-local static, so the list is built on the first call and every later call returns
    // the same vector.
    static const std::vector<UINT16> ids = [] {
        std::vector<UINT16> all;
        for (const GalleryPage& page : kPages)
            if (page.teaching)
                for (const ShapeIdRun& run : page.shapes)
                    for (UINT id = run.first; id <= run.last; ++id) all.push_back((UINT16)id);
        // Sorting and dropping duplicates, including an id that two teaching rows share, lets
        // IsTeachingShapeId use binary_search. Each id enters once per run, whatever the run's
        // times count.
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        return all;
    }();
    return ids;
}

bool IsTeachingShapeId(UINT16 id) {
    const auto& ids = TeachingShapeIds();
    // Logarithmic lookup over the cached list; the first call builds it.
    return std::binary_search(ids.begin(), ids.end(), id);
}
