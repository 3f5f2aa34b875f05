// The function curves of the Algebra page (shape ids 0x1806-0x1811): parabolas with a
// vertical or horizontal axis, half parabolas, cubics, sine, cosine, tangent, cotangent and
// the two hyperbolas, each an open polyline fitted into the box of its first two points.
// The trigonometric curves keep a period point (third point, its x sets the period) and
// the hyperbolas a vertex point; both families preview their size while the scale handle
// is dragged. No record of their own.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace curveid {
constexpr UINT16 kParabola = 0x1806;
constexpr UINT16 kSidewaysParabola = 0x1807;
constexpr UINT16 kHalfParabola = 0x1808;
constexpr UINT16 kSidewaysHalfParabola = 0x1809;
constexpr UINT16 kCubic = 0x180a;
constexpr UINT16 kSidewaysCubic = 0x180b;
constexpr UINT16 kSine = 0x180c;
constexpr UINT16 kCosine = 0x180d;
constexpr UINT16 kTangent = 0x180e;
constexpr UINT16 kCotangent = 0x180f;
constexpr UINT16 kHyperbola = 0x1810;          // opening left and right
constexpr UINT16 kVerticalHyperbola = 0x1811;  // opening up and down
}  // namespace curveid

// A new curve of the id, or null outside 0x1806-0x1811.
CShapeElement* CreateFunctionCurve(UINT16 id, CDocContext* document, CDocElement* parent);

// The drawing every curve shares; the shape id chooses the function.
class CFunctionCurve : public CLibraryShape {
public:
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;

    bool HasThirdPoint() const { return shapeId >= curveid::kSine; }

protected:
    CFunctionCurve(CDocContext* d, CDocElement* p, UINT16 id);

private:
    void DrawParabolas(HDC hdc, POINT p0, POINT p1);
    // Returns the period and the centre line after the clamp and preview (for the marks).
    void DrawTrigonometric(HDC hdc, CPointList* pts, int& left, int& top, int& centre, double& period);
    void DrawHyperbola(HDC hdc, CPointList* pts);
};

#define TAVLIX_CURVE_CLASS(Name, Id)                                       \
    class Name : public CFunctionCurve {                                   \
    public:                                                                \
        Name(CDocContext* d, CDocElement* p) : CFunctionCurve(d, p, Id) {} \
    };
TAVLIX_CURVE_CLASS(CShapeParabola, curveid::kParabola)
TAVLIX_CURVE_CLASS(CShapeSidewaysParabola, curveid::kSidewaysParabola)
TAVLIX_CURVE_CLASS(CShapeHalfParabola, curveid::kHalfParabola)
TAVLIX_CURVE_CLASS(CShapeSidewaysHalfParabola, curveid::kSidewaysHalfParabola)
TAVLIX_CURVE_CLASS(CShapeCubicCurve, curveid::kCubic)
TAVLIX_CURVE_CLASS(CShapeSidewaysCubicCurve, curveid::kSidewaysCubic)
TAVLIX_CURVE_CLASS(CShapeSineCurve, curveid::kSine)
TAVLIX_CURVE_CLASS(CShapeCosineCurve, curveid::kCosine)
TAVLIX_CURVE_CLASS(CShapeTangentCurve, curveid::kTangent)
TAVLIX_CURVE_CLASS(CShapeCotangentCurve, curveid::kCotangent)
TAVLIX_CURVE_CLASS(CShapeHyperbola, curveid::kHyperbola)
TAVLIX_CURVE_CLASS(CShapeVerticalHyperbola, curveid::kVerticalHyperbola)
#undef TAVLIX_CURVE_CLASS
