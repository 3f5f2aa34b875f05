// The solids of the Geometry page (shape ids 0x1a01-0x1a08): cone, cylinder, cone frustum,
// pyramid, cube, cuboid, pyramid frustum and polyhedron, drawn as line drawings in an
// oblique view with the hidden edges dotted. Nothing fills; the line style does not apply.
//
// Stored points (twips): the cone apex and an end of the base diameter; the cylinder two
// box corners and the ellipse-height point; the cone frustum the left end of the top
// ellipse, the bottom-right corner and the right end of the top ellipse; the pyramid the
// first triangle and the image of its third vertex; the cube the front-face centre and the
// drag end; the cuboid two base vertices and the width-and-height point; the pyramid
// frustum two base vertices, the width point and the image of the fourth base vertex; the
// polyhedron four base vertices and the image of the fourth. No record of their own.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace solidid {
constexpr UINT16 kCone = 0x1a01;
constexpr UINT16 kCylinder = 0x1a02;
constexpr UINT16 kConeFrustum = 0x1a03;
constexpr UINT16 kPyramid = 0x1a04;
constexpr UINT16 kCube = 0x1a05;
constexpr UINT16 kCuboid = 0x1a06;
constexpr UINT16 kPyramidFrustum = 0x1a07;
constexpr UINT16 kPolyhedron = 0x1a08;
}  // namespace solidid

// A new solid of the id, or null outside 0x1a01-0x1a08.
CShapeElement* CreateSolid(UINT16 id, CDocContext* document, CDocElement* parent);

// The second face of a frustum: the images of the first face's vertices under the central
// similarity that takes its last vertex G onto the last click. The x values of equal
// vertices and the click are nudged apart first, so no division meets zero.
std::vector<POINT> SimilarFace(std::vector<POINT> face, POINT click);

// An edge of a solid's drawing.
struct SolidEdge {
    POINT a, b;
    bool hidden;
};

// What the solids share: the drawing of their edge list with a solid and a dotted pen,
// their letters, and bounds made relative to the box of their figure points.
class CSolidShape : public CLibraryShape {
public:
    int GetPointsNeeded() override { return m_points; }
    void DefaultLabels() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;

    // The edges of the device points (already previewed), and the letter faces: up to two
    // faces with the texts for their vertices.
    // A letter set apart from its faces: on the bisector of the angle at `vertex` from the
    // ray toward `first` to the ray toward `second`, outside it.
    struct CornerLetter {
        POINT first, vertex, second;
        CString text;
    };
    struct Figure {
        std::vector<SolidEdge> edges;
        std::vector<std::vector<POINT>> faces;
        std::vector<std::vector<CString>> texts;
        std::vector<CornerLetter> corners;
        bool plainPens = false;  // 1-pixel pens that the zoom does not scale
    };
    virtual void BuildFigure(CDC* pDC, double zoom, std::vector<POINT>& p, Figure& figure) = 0;
    // The points whose box the shape takes, from the stored points.
    virtual std::vector<POINT> FigurePoints(const std::vector<POINT>& p) = 0;

protected:
    CSolidShape(CDocContext* d, CDocElement* p, UINT16 id, unsigned caps, int points, const wchar_t* letters,
                int margin = 200)
        : CLibraryShape(d, p, id, caps), m_points(points), m_letters(letters), m_margin(margin) {}
    virtual void DrawMarks(CDC* pDC, double zoom, const std::vector<POINT>& p) {}
    CString Primed(int i) const;

    int m_points;
    const wchar_t* m_letters;
    int m_margin;
};

// Cone, cylinder and cone frustum: ellipses and arcs with the hollow brush.
class CShapeCone : public CLibraryShape {
public:
    CShapeCone(CDocContext* d, CDocElement* p) : CLibraryShape(d, p, solidid::kCone, shapecap::kRotate) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override { return SetPointsAndRecalc(screenPoints); }
    int RecalcBounds() override;
};

class CShapeSolidCylinder : public CWithHandle<CLibraryShape> {
public:
    CShapeSolidCylinder(CDocContext* d, CDocElement* p)
        : CWithHandle(d, p, solidid::kCylinder, shapecap::kRotate | shapecap::kSize, HandleRule::kCylinder) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
};

class CShapeConeFrustum : public CLibraryShape {
public:
    CShapeConeFrustum(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, solidid::kConeFrustum, shapecap::kRotate | shapecap::kSize) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override;
};

class CShapePyramid : public CSolidShape {
public:
    CShapePyramid(CDocContext* d, CDocElement* p)
        : CSolidShape(d, p, solidid::kPyramid, shapecap::kRotate | shapecap::kSize, 4, L"ABC", 300) {}
    void BuildFigure(CDC* pDC, double zoom, std::vector<POINT>& p, Figure& figure) override;
    std::vector<POINT> FigurePoints(const std::vector<POINT>& p) override;
};

class CShapeSolidCube : public CSolidShape {
public:
    CShapeSolidCube(CDocContext* d, CDocElement* p)
        : CSolidShape(d, p, solidid::kCube, shapecap::kRotate, 2, L"ABCD") {}
    void BuildFigure(CDC* pDC, double zoom, std::vector<POINT>& p, Figure& figure) override;
    std::vector<POINT> FigurePoints(const std::vector<POINT>& p) override;

protected:
    void DrawMarks(CDC* pDC, double zoom, const std::vector<POINT>& p) override;
};

class CShapeCuboid : public CSolidShape {
public:
    CShapeCuboid(CDocContext* d, CDocElement* p)
        : CSolidShape(d, p, solidid::kCuboid, shapecap::kRotate | shapecap::kSize, 3, L"ABCD") {}
    void BuildFigure(CDC* pDC, double zoom, std::vector<POINT>& p, Figure& figure) override;
    std::vector<POINT> FigurePoints(const std::vector<POINT>& p) override;
    // The base A, B, C, D and the moved face A', B', C', D' of three points.
    static std::vector<POINT> Vertices(const std::vector<POINT>& p);
    // The index (0-7 as in Vertices) of the hidden vertex.
    static int HiddenVertex(const std::vector<POINT>& p);

protected:
    void DrawMarks(CDC* pDC, double zoom, const std::vector<POINT>& p) override;
};

class CShapePyramidFrustum : public CSolidShape {
public:
    CShapePyramidFrustum(CDocContext* d, CDocElement* p)
        : CSolidShape(d, p, solidid::kPyramidFrustum, shapecap::kRotate | shapecap::kSize, 4, L"ABCD", 300) {}
    void BuildFigure(CDC* pDC, double zoom, std::vector<POINT>& p, Figure& figure) override;
    std::vector<POINT> FigurePoints(const std::vector<POINT>& p) override;
};

class CShapePolyhedron : public CSolidShape {
public:
    CShapePolyhedron(CDocContext* d, CDocElement* p)
        : CSolidShape(d, p, solidid::kPolyhedron, shapecap::kRotate | shapecap::kSize, 5, L"ABCD", 300) {}
    void BuildFigure(CDC* pDC, double zoom, std::vector<POINT>& p, Figure& figure) override;
    std::vector<POINT> FigurePoints(const std::vector<POINT>& p) override;
};
