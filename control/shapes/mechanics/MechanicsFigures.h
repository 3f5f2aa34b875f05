// Force diagrams, the inclined plane, the mass block, the cart, the springs and the pulleys
// of the Mechanics page (shape ids 0x1e01-0x1e0c), each dragged as two points. The force figures
// draw with thin and dotted pens in the line colour whatever the line style; the springs
// run from point 0 to point 1 with a pitch of 6 units plus two pen widths. No record of
// their own.
#pragma once
#include <vector>

#include "control/shapes/ShapeKit.h"

namespace mechanicsid {
constexpr UINT16 kOrthogonalDecomposition = 0x1e01;
constexpr UINT16 kForceDecomposition = 0x1e02;
constexpr UINT16 kForceParallelogram = 0x1e03;
constexpr UINT16 kForceTriangle = 0x1e04;
constexpr UINT16 kInclinedPlane = 0x1e05;
constexpr UINT16 kMassBlock = 0x1e06;
constexpr UINT16 kCart = 0x1e07;
constexpr UINT16 kCoilSpring = 0x1e08;
constexpr UINT16 kCoilSpringEnds = 0x1e09;
constexpr UINT16 kZigzagSpring = 0x1e0a;
constexpr UINT16 kPulleyWithAxle = 0x1e0b;
constexpr UINT16 kHangingPulley = 0x1e0c;
}  // namespace mechanicsid

// A new figure of the id, or null for the others.
CShapeElement* CreateMechanicsFigure(UINT16 id, CDocContext* document, CDocElement* parent);
// The Mechanics page's family: a body, else a figure.
CShapeElement* CreateMechanicsShape(UINT16 id, CDocContext* document, CDocElement* parent);

// The points A, B, C of the force figures: three stored points as they are, or while only
// the drag's two exist, B at the middle of the drag on the row of point `row` (0 the start,
// 1 the end). The size handle's preview scales them.
class CForceFigure : public CLibraryShape {
protected:
    using CLibraryShape::CLibraryShape;
    void ForcePoints(CPointList* pts, int row, POINT& A, POINT& B, POINT& C);
    // The drag's two stored points become three: point 0, the middle on the row, point 1.
    // False with fewer than two.
    static bool AddMiddleOnRow(CPointList& points, int row);
};

// Three arrows from A to the corners of the box it spans with C, with the dotted sides.
class CShapeOrthogonalDecomposition : public CLibraryShape {
public:
    CShapeOrthogonalDecomposition(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kOrthogonalDecomposition, shapecap::kRotate | shapecap::kKeepAspect) {}
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
};

// The parallelogram rule (0x1e03: the two forces and their sum) and the decomposition of a
// force along two directions (0x1e02: the force and its components, dotted completion).
// Points A, B, C with D = A + C - B; while it is dragged B stands at the middle of the drag
// on the end's row. A vertex drag keeps the edge from B to C level.
class CShapeForceParallelogram : public CForceFigure {
public:
    CShapeForceParallelogram(CDocContext* d, CDocElement* p, UINT16 id = mechanicsid::kForceParallelogram)
        : CForceFigure(d, p, id, shapecap::kRotate | shapecap::kSize) {}
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override { return TrackWithLevelEdge(x, y, hitCode); }
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override { return RecalcParallelogramBounds(); }
};

class CShapeForceDecomposition : public CShapeForceParallelogram {
public:
    CShapeForceDecomposition(CDocContext* d, CDocElement* p)
        : CShapeForceParallelogram(d, p, mechanicsid::kForceDecomposition) {}
};

// The triangle rule: A -> B, B -> C and the sum A -> C. Three points once placed; while it is
// dragged B stands at the middle of the drag on the start's row.
class CShapeForceTriangle : public CForceFigure {
public:
    CShapeForceTriangle(CDocContext* d, CDocElement* p)
        : CForceFigure(d, p, mechanicsid::kForceTriangle, shapecap::kRotate | shapecap::kSize) {}
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
};

// A right-angled slope from point 0 to point 1 (the right angle below the higher end) with a
// hatched block whose base is centred on point 2. Dragging an end keeps the block's share of
// the slope; the block stays on the slope at least an eighth of its length from either end.
class CShapeInclinedPlane : public CLibraryShape {
public:
    CShapeInclinedPlane(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kInclinedPlane, shapecap::kOutline | shapecap::kSize) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAddMidpoint(screenPoints); }
    int RecalcBounds() override;
    // The slope's higher end U, its lower end L, and the block's corners E, G, H, I of the
    // points (any units); the block sits at the middle with two points.
    static void Figure(const std::vector<POINT>& p, POINT& U, POINT& L, POINT block[4]);
    // Points 0 to 2 after vertex i moved to q (the rules above).
    static void MoveVertex(std::vector<POINT>& p, int i, POINT q);
};

// A block with its letter in the middle.
class CShapeMassBlock : public CLibraryShape {
public:
    CShapeMassBlock(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kMassBlock, shapecap::kFill | shapecap::kOutline | shapecap::kRotate) {}
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
};

class CShapeCart : public CLibraryShape {
public:
    CShapeCart(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kCart, shapecap::kOutline | shapecap::kRotate) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    // The wheel radius of a cart w wide when 8 units are `eight` pixels.
    static int WheelRadius(int w, int eight);
};

// The coil spring (0x1e08), the coil spring with straight ends (0x1e09) and the zigzag
// spring (0x1e0a); the last two draw their line ends (preset to none).
class CShapeSpring : public CLibraryShape {
public:
    CShapeSpring(CDocContext* d, CDocElement* p, UINT16 id);
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    // The turns (or teeth) of a spring `length` long at the pitch.
    static int Turns(UINT16 id, int length, int pitch);
};

// A wheel about point 0 through point 1 with its vertical bar and axle.
class CShapePulleyWithAxle : public CLibraryShape {
public:
    CShapePulleyWithAxle(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kPulleyWithAxle, shapecap::kOutline | shapecap::kRotate) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override { return RecalcCircleBounds(); }
};

// A rod from the suspension point 0 to a wheel of 20 units about point 1.
class CShapeHangingPulley : public CLibraryShape {
public:
    CShapeHangingPulley(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kHangingPulley,
                        shapecap::kFill | shapecap::kOutline | shapecap::kSnapAngle) {
        startEnd = 1;
    }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;
};
