// The enclosing marks of the Shapes page: curly braces, square brackets and parentheses,
// upright (opening right or left) and lying (opening down or up), and the pair that
// encloses a region between two mirrored marks of one kind. Open strokes: the line style
// and colour apply, no fill.
//
// A single mark keeps its two dragged points P (the first) and Q: P is the closed side
// (the tip of a brace, the spine of a bracket, the belly of a parenthesis), Q the side of
// the open ends, so the drag direction chooses which way the mark opens.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace bracketshape {
constexpr UINT16 kLeftBrace = 0x3001;
constexpr UINT16 kTopBrace = 0x3002;
constexpr UINT16 kLeftBracket = 0x3003;
constexpr UINT16 kTopBracket = 0x3004;
constexpr UINT16 kLeftParenthesis = 0x3005;
constexpr UINT16 kTopParenthesis = 0x3006;
constexpr UINT16 kPair = 0x3007;
}  // namespace bracketshape

// One mark of kind 0x3001 (brace), 0x3003 (bracket) or 0x3005 (parenthesis), upright or
// lying, stroked with the pen the device context has.
void DrawBracketMark(HDC hdc, UINT16 kind, bool upright, POINT p, POINT q);

// The six single marks, told apart by their shape id.
class CShapeBracketMark : public CLibraryShape {
public:
    CShapeBracketMark(CDocContext* document, CDocElement* parent, UINT16 id)
        : CLibraryShape(document, parent, id, shapecap::kOutline | shapecap::kRotate) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
};

class CShapeLeftBrace : public CShapeBracketMark {
public:
    CShapeLeftBrace(CDocContext* d, CDocElement* p) : CShapeBracketMark(d, p, bracketshape::kLeftBrace) {}
};
class CShapeTopBrace : public CShapeBracketMark {
public:
    CShapeTopBrace(CDocContext* d, CDocElement* p) : CShapeBracketMark(d, p, bracketshape::kTopBrace) {}
};
class CShapeLeftBracket : public CShapeBracketMark {
public:
    CShapeLeftBracket(CDocContext* d, CDocElement* p) : CShapeBracketMark(d, p, bracketshape::kLeftBracket) {}
};
class CShapeTopBracket : public CShapeBracketMark {
public:
    CShapeTopBracket(CDocContext* d, CDocElement* p) : CShapeBracketMark(d, p, bracketshape::kTopBracket) {}
};
class CShapeLeftParenthesis : public CShapeBracketMark {
public:
    CShapeLeftParenthesis(CDocContext* d, CDocElement* p) : CShapeBracketMark(d, p, bracketshape::kLeftParenthesis) {}
};
class CShapeTopParenthesis : public CShapeBracketMark {
public:
    CShapeTopParenthesis(CDocContext* d, CDocElement* p) : CShapeBracketMark(d, p, bracketshape::kTopParenthesis) {}
};

// Two upright marks facing each other across the box of the two points; the third point is
// the depth handle (its x sets how deep both marks are). The record adds the bracket kind
// (u16) after the shape record: 0x3001, 0x3003 or 0x3005; any other kind draws no marks.
class CShapeBracketPair : public CLibraryShape {
public:
    CShapeBracketPair(CDocContext* document, CDocElement* parent, UINT16 kind)
        : CLibraryShape(document, parent, bracketshape::kPair,
                        shapecap::kOutline | shapecap::kRotate | shapecap::kSize),
          bracketKind(kind) {}

    void Load(CArchive& ar, int mode) override;
    void Store(CArchive& ar, int mode) override;
    // Appends the depth handle an eighth of the width in from the left, on the bottom.
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    // Keeps the handle 10 twips right of the left edge and at most half way across, on
    // the bottom edge.
    int RecalcBounds() override;
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;

    UINT16 bracketKind;
};
