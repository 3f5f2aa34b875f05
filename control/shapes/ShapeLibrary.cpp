/*
 * Turns a stored shape id into a new object of the library class that draws it. The ids are
 * grouped by their high byte (0x11 lines, 0x12 basic shapes, 0x13 arrows, 0x15 flow chart), but
 * the brackets, basic figures, polygon and star use 0x30 ids even where the page comments list
 * them under shapes or polygons. Only construction happens here: each object starts in its
 * constructor's state, and the caller reads the stored data into it afterwards.
 */
#include "control/shapes/ShapeLibrary.h"

#include "control/shapes/ShapeBlockArrows.h"
#include "control/shapes/ShapeBoxes.h"
#include "control/shapes/ShapeBrackets.h"
#include "control/shapes/ShapeCallouts.h"
#include "control/shapes/ShapeFlowChart.h"
#include "control/shapes/ShapeLineArrows.h"
#include "control/shapes/ShapeLines.h"
#include "control/shapes/ShapePolygons.h"
#include "control/shapes/ShapeTriangles.h"

// Each call allocates with new and keeps no reference, so the caller is responsible for the
// result. Every call makes a separate object, even for the same id.
CShapeElement* CreateGeneralShape(UINT16 id, CDocContext* d, CDocElement* p) {
    // The cases are single values, not ranges. Any id not listed, including gaps such as 0x1202,
    // 0x1203 and 0x120a on the shapes page, falls to the default.
    switch (id) {
    // Line page.
    case 0x1101: return new CShapeLine(d, p);
    case 0x1102: return new CShapePolyline(d, p);
    case 0x1103: return new CShapeClosedPolyline(d, p);
    case 0x1104: return new CShapeDoubleLine(d, p);
    case 0x1105: return new CShapeArc(d, p);
    // Shapes page.
    case 0x1201: return new CShapeRoundedRectangle(d, p);
    case 0x1204: return new CShapeHexagon(d, p);
    case 0x1205: return new CShapeOctagon(d, p);
    case 0x1206: return new CShapeCross(d, p);
    case 0x1207: return new CShapePentagon(d, p);
    case 0x1208: return new CShapeCylinder(d, p);
    case 0x1209: return new CShapeCube(d, p);
    case 0x120b: return new CShapePlaque(d, p);
    case 0x3001: return new CShapeLeftBrace(d, p);
    case 0x3002: return new CShapeTopBrace(d, p);
    case 0x3003: return new CShapeLeftBracket(d, p);
    case 0x3004: return new CShapeTopBracket(d, p);
    case 0x3005: return new CShapeLeftParenthesis(d, p);
    case 0x3006: return new CShapeTopParenthesis(d, p);
    // The bracket pair takes a kind as its third argument. The 0 passed here is only a starting
    // value, in the same way as the corner counts of the regular polygon and star below.
    case 0x3007: return new CShapeBracketPair(d, p, 0);
    case 0x3008: return new CShapeDiamond(d, p);
    case 0x3009: return new CShapeTriangle(d, p);
    case 0x300a: return new CShapeEllipse(d, p);
    case 0x300b: return new CShapeParallelogram(d, p);
    case 0x300c: return new CShapeRectangle(d, p);
    case 0x300d: return new CShapeTrapezoid(d, p);
    case 0x300e: return new CShapeDonut(d, p);
    case 0x300f: return new CShapeRightTriangle(d, p);
    // Polygon page.
    case 0x3010: return new CShapeRegularPolygon(d, p, 0);
    case 0x3011: return new CShapeStar(d, p, 0);
    // Arrow page.
    case 0x1301: return new CShapeEquilibriumArrow(d, p);
    // The id matters after construction as well: the equilibrium drawing code picks its barb
    // layout by testing the stored id against 0x1301.
    case 0x1302: return new CShapeReverseEquilibriumArrow(d, p);
    case 0x1303: return new CShapeDoubleStrokeArrow(d, p);
    // The double-stroke drawing code tests the stored id against 0x1303 to choose between one head
    // and a head at each end, so 0x1304 gets both heads.
    case 0x1304: return new CShapeDoubleStrokeBothArrow(d, p);
    case 0x1305: return new CShapeRightArrow(d, p);
    case 0x1306: return new CShapeDownArrow(d, p);
    case 0x1307: return new CShapeLeftRightArrow(d, p);
    case 0x1308: return new CShapeUpDownArrow(d, p);
    case 0x1309: return new CShapeUpDownRightArrow(d, p);
    case 0x130A: return new CShapeLeftRightDownArrow(d, p);
    case 0x130B: return new CShapeUpRightArrow(d, p);
    case 0x130C: return new CShapeBentArrow(d, p);
    case 0x130D: return new CShapeStripedRightArrow(d, p);
    case 0x130E: return new CShapeStripedDownArrow(d, p);
    case 0x130F: return new CShapeNotchedRightArrow(d, p);
    case 0x1310: return new CShapeNotchedDownArrow(d, p);
    case 0x1311: return new CShapePentagonRight(d, p);
    case 0x1312: return new CShapePentagonDown(d, p);
    case 0x1313: return new CShapeChevronRight(d, p);
    case 0x1314: return new CShapeChevronDown(d, p);
    case 0x1315: return new CShapeRightArrowCallout(d, p);
    case 0x1316: return new CShapeDownArrowCallout(d, p);
    case 0x1317: return new CShapeLeftRightArrowCallout(d, p);
    case 0x1318: return new CShapeUpDownArrowCallout(d, p);
    case 0x1319: return new CShapeQuadArrow(d, p);
    case 0x131A: return new CShapeQuadArrowCallout(d, p);
    case 0x131B: return new CShapeRoundedBentArrow(d, p);
    case 0x131C: return new CShapeUTurnArrow(d, p);
    case 0x131D: return new CShapeRoundedBentDownArrow(d, p);
    case 0x131E: return new CShapeCurlArrow(d, p);
    // The two elbow ids share one drawing routine, which tests for 0x131F to choose which corner
    // the elbow turns through.
    case 0x131F: return new CShapeElbowArrowRightDown(d, p);
    case 0x1320: return new CShapeElbowArrowUpRight(d, p);
    // Flow Chart page.
    case 0x1506: return new CShapeFlowPreparation(d, p);
    case 0x1507: return new CShapeFlowManualInput(d, p);
    case 0x1508: return new CShapeFlowManualOperation(d, p);
    case 0x1509: return new CShapeFlowOffPageConnector(d, p);
    case 0x150A: return new CShapeFlowCard(d, p);
    case 0x150B: return new CShapeFlowPunchedTape(d, p);
    case 0x150C: return new CShapeFlowSummingJunction(d, p);
    case 0x150D: return new CShapeFlowOr(d, p);
    case 0x150E: return new CShapeFlowCollate(d, p);
    case 0x150F: return new CShapeFlowSort(d, p);
    case 0x1510: return new CShapeFlowExtract(d, p);
    case 0x1511: return new CShapeFlowMerge(d, p);
    case 0x1512: return new CShapeFlowStoredData(d, p);
    case 0x1513: return new CShapeFlowDelay(d, p);
    case 0x1514: return new CShapeFlowSequentialStorage(d, p);
    case 0x1515: return new CShapeFlowDirectStorage(d, p);
    case 0x1516: return new CShapeFlowDisplay(d, p);
    // A null result tells the caller that this library does not store the id. Nothing is allocated
    // in that case.
    default: return nullptr;
    }
}
