// The bodies and fixtures of the Mechanics page (shape ids 0x1e0d-0x1e15): the pointed
// block, the bucket, the bullet, the ball with its letter, the boxes with one or two hooks or
// hung from a hanger, the ruler and the fixed surface. The block, the ruler and the surface
// lie along the dragged segment (any direction), the bucket and the boxes fill the dragged
// box, and the bullet and the ball are placed by one click at a fixed size. No record of
// their own.
#pragma once
#include <vector>

#include "control/shapes/ShapeKit.h"

namespace mechanicsid {
constexpr UINT16 kPointedBlock = 0x1e0d;
constexpr UINT16 kBucket = 0x1e0e;
constexpr UINT16 kBullet = 0x1e0f;
constexpr UINT16 kMassBall = 0x1e10;
constexpr UINT16 kHookedBox = 0x1e11;
constexpr UINT16 kDoubleHookedBox = 0x1e12;
constexpr UINT16 kHangingBox = 0x1e13;
constexpr UINT16 kRuler = 0x1e14;
constexpr UINT16 kFixedSurface = 0x1e15;
constexpr int kBlockUnits = 10;  // half the block's width
constexpr int kRulerUnits = 30;  // the least ruler width
constexpr int kBallUnits = 15;   // the ball's radius
constexpr int kBulletUnits = 3;  // half the bullet's height
constexpr int kHatchUnits = 8;   // how far the surface's strokes reach across it
}  // namespace mechanicsid

// A new shape of the id, or null outside 0x1e0d-0x1e15.
CShapeElement* CreateMechanicsBody(UINT16 id, CDocContext* document, CDocElement* parent);

// The figures of the bodies over their points (device units or twips alike; `unit` is the
// length named in mechanicsid, already converted).
namespace mechanicsbody {
// Seven vertices: a point 3g long at p0, sides 2g apart, the p1 end bevelled to g.
std::vector<POINT> PointedBlock(POINT p0, POINT p1, int g);
// The ruler's rectangle of width h on the right-hand side of p0 -> p1.
std::vector<POINT> RulerBody(POINT p0, POINT p1, int h);
// The ruler's width: a tenth of its length, at least `least`.
int RulerWidth(POINT p0, POINT p1, int least);
// The bullet's five vertices around the centre.
std::vector<POINT> Bullet(POINT c, int a);
// The box body of the boxes: the lower two thirds, or the middle third with two hooks.
std::vector<POINT> BoxBody(POINT p0, POINT p1, bool twoHooks);
}  // namespace mechanicsbody

class CShapePointedBlock : public CLibraryShape {
public:
    CShapePointedBlock(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kPointedBlock, shapecap::kFill | shapecap::kOutline | shapecap::kSnapAngle) {
    }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;
};

class CShapeBucket : public CLibraryShape {
public:
    CShapeBucket(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kBucket, shapecap::kFill | shapecap::kRotate) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;
};

// The bullet and the ball: one click at the centre, a fixed size.
class CShapeBullet : public CLibraryShape {
public:
    CShapeBullet(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kBullet, shapecap::kFill | shapecap::kOutline | shapecap::kRotate) {}
    int GetPointsNeeded() override { return 1; }
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetClickAndRecalc(screenPoints); }
    int RecalcBounds() override;
};

class CShapeMassBall : public CLibraryShape {
public:
    CShapeMassBall(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kMassBall, shapecap::kFill | shapecap::kOutline) {}
    int GetPointsNeeded() override { return 1; }
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetClickAndRecalc(screenPoints); }
    int RecalcBounds() override;
};

// The three boxes: the body with a hook on top (0x1e11), hooks on top and bottom (0x1e12),
// or hung by two strings from a hanger (0x1e13). Frame bounds.
class CShapeHookedBox : public CLibraryShape {
public:
    CShapeHookedBox(CDocContext* d, CDocElement* p, UINT16 id = mechanicsid::kHookedBox)
        : CLibraryShape(d, p, id, shapecap::kFill | shapecap::kRotate) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
};

class CShapeDoubleHookedBox : public CShapeHookedBox {
public:
    CShapeDoubleHookedBox(CDocContext* d, CDocElement* p) : CShapeHookedBox(d, p, mechanicsid::kDoubleHookedBox) {}
};

class CShapeHangingBox : public CShapeHookedBox {
public:
    CShapeHangingBox(CDocContext* d, CDocElement* p) : CShapeHookedBox(d, p, mechanicsid::kHangingBox) {}
};

class CShapeRuler : public CLibraryShape {
public:
    CShapeRuler(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kRuler, shapecap::kFill | shapecap::kSnapAngle) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;
};

// A line with short slanted strokes on its right-hand side (below a line drawn to the
// right). Frame bounds; no outline.
class CShapeFixedSurface : public CLibraryShape {
public:
    CShapeFixedSurface(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, mechanicsid::kFixedSurface, shapecap::kOutline | shapecap::kSnapAngle) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
};
