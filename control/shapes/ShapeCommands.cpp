/*
 * Turns a gallery command into a new library shape. Each page is a range of command ids, mapped
 * either through the small tables here or onto a run of shape ids passed to CreateGeneralShape.
 * Commands outside the pages, and flow-chart commands that the teaching catalogue claims, go to
 * the teaching factory. GalleryCommandAvailable answers from the same ranges without building
 * anything.
 */
#include "control/shapes/ShapeCommands.h"

#include <iterator>

#include "control/drawing/BoardFactory.h"
#include "control/shapes/ShapeBrackets.h"
#include "control/shapes/ShapeLibrary.h"
#include "control/shapes/ShapeLines.h"
#include "control/shapes/ShapePolygons.h"
#include "control/shapes/frame/TeachingCatalogue.h"

namespace {

// The Shapes page in command order.
constexpr UINT16 kShapesPage[] = {0x300C, 0x300B, 0x300D, 0x3008, 0x1201, 0x1205, 0x3009, 0x300F,
                                  0x300A, 0x1204, 0x1206, 0x1207, 0x1208, 0x1209, 0x300E, 0x120B,
                                  0x3001, 0x3002, 0x3003, 0x3004, 0x3005, 0x3006};
// Commands past the 22 entries of kShapesPage make a bracket pair. The page range holds 25
// commands, so these three kinds cover the last three.
constexpr UINT16 kPairKinds[] = {0x3001, 0x3003, 0x3005};
// Polygon page: offsets 0-5 are regular polygons, 6-9 are stars and 10-13 are radial stars with
// these tip counts; the rest are explosions.
constexpr int kPolygonCorners[] = {3, 4, 5, 6, 8, 10};
constexpr int kStarTips[] = {5, 6, 8, 10};

// Narrows a factory result to a shape. Anything that is not a CShapeElement is deleted here and
// null is returned, so the caller owns only what it gets back.
CShapeElement* AsShape(CBoardElement* element) {
    auto* shape = dynamic_cast<CShapeElement*>(element);
    if (!shape) delete element;
    return shape;
}

}  // namespace

CShapeElement* CreateGalleryShape(UINT command, CDocContext* d, CDocElement* p) {
    using namespace shapecommand;
    CShapeElement* shape = nullptr;
    if (command >= kLineFirst && command <= kLineLast) {
        switch (command - kLineFirst) {
        case 0:
        case 1:
        case 2: shape = new CShapeLine(d, p); break;
        case 3: shape = new CShapePolyline(d, p); break;
        case 4: shape = new CShapeClosedPolyline(d, p); break;
        case 5: shape = new CShapeDoubleLine(d, p); break;
        case 6: shape = new CShapeArc(d, p); break;
        case 7: shape = new CShapeFreehandLine(d, p); break;
        case 8: shape = new CShapeFreehandShape(d, p); break;
        }
        // All nine line commands match a case, so shape is set before this point. Offset 1 presets
        // the end line end to 4, and offset 2 presets both ends.
        if (command == kLineFirst + 1) shape->endEnd = 4;
        if (command == kLineFirst + 2) shape->startEnd = shape->endEnd = 4;
    } else if (command >= kShapesFirst && command <= kShapesLast) {
        const UINT i = command - kShapesFirst;
        if (i < std::size(kShapesPage))
            shape = AsShape(CreateGeneralShape(kShapesPage[i], d, p));
        else
            shape = new CShapeBracketPair(d, p, kPairKinds[i - std::size(kShapesPage)]);
    } else if (command >= kArrowFirst && command <= kArrowLast) {
        shape = AsShape(CreateGeneralShape((UINT16)(0x1301 + (command - kArrowFirst)), d, p));
        // The last two arrow commands also preset the end line end; the null test covers ids that
        // CreateGeneralShape does not build.
        if (shape && (command == 50091 || command == 50092)) shape->endEnd = 4;
    } else if (command >= kPolygonFirst && command <= kPolygonLast) {
        const UINT i = command - kPolygonFirst;
        if (i < 6)
            shape = new CShapeRegularPolygon(d, p, kPolygonCorners[i]);
        else if (i < 10)
            shape = new CShapeStar(d, p, kStarTips[i - 6]);
        else if (i < 14)
            shape = new CShapeRadialStar(d, p, kStarTips[i - 10]);
        else
            shape = new CShapeExplosion(d, p, (int)(i - 13));
    } else if (command >= kFlowFirst && command <= kFlowLast && !TeachingCommandShapeId(command)) {
        shape = AsShape(CreateGeneralShape((UINT16)(0x1501 + (command - kFlowFirst)), d, p));
    } else {
        shape = CreateTeachingCommandShape(command, d, p);
    }
    return shape;
}

bool GalleryCommandAvailable(UINT command) {
    // Teaching commands are checked first, so a flow-chart command the catalogue claims follows
    // its availability rather than the page range.
    if (TeachingCommandShapeId(command)) return TeachingCommandAvailable(command);
    using namespace shapecommand;
    return (command >= kLineFirst && command <= kLineLast) || (command >= kShapesFirst && command <= kShapesLast) ||
           (command >= kArrowFirst && command <= kArrowLast) || (command >= kPolygonFirst && command <= kPolygonLast) ||
           (command >= kFlowFirst && command <= kFlowLast);
}
