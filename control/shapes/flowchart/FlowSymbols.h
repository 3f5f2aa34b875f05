// The first five flow-chart symbols (shape ids 0x1501-0x1505): predefined process,
// internal storage, document, multidocument and terminator, each a closed filled figure in
// the box of its two points. They have no letters and no record of their own; the outline
// that clips picture and gradient fills is the rectangle, the document, the front page of
// the multidocument and the terminator.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace flowsymbol {
constexpr UINT16 kPredefinedProcess = 0x1501;
constexpr UINT16 kInternalStorage = 0x1502;
constexpr UINT16 kDocument = 0x1503;
constexpr UINT16 kMultidocument = 0x1504;
constexpr UINT16 kTerminator = 0x1505;
constexpr unsigned kCaps = shapecap::kFill | shapecap::kOutline | shapecap::kRotate;
}  // namespace flowsymbol

// A new symbol of the id, or null outside 0x1501-0x1505.
CShapeElement* CreateFlowSymbol(UINT16 id, CDocContext* document, CDocElement* parent);

// The drawing the five symbols share; the shape id chooses the figure.
class CFlowSymbol : public CLibraryShape {
public:
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;

protected:
    CFlowSymbol(CDocContext* d, CDocElement* p, UINT16 id) : CLibraryShape(d, p, id, flowsymbol::kCaps) {}
};

class CShapeFlowPredefinedProcess : public CFlowSymbol {
public:
    CShapeFlowPredefinedProcess(CDocContext* d, CDocElement* p) : CFlowSymbol(d, p, flowsymbol::kPredefinedProcess) {}
};
class CShapeFlowInternalStorage : public CFlowSymbol {
public:
    CShapeFlowInternalStorage(CDocContext* d, CDocElement* p) : CFlowSymbol(d, p, flowsymbol::kInternalStorage) {}
};
class CShapeFlowDocument : public CFlowSymbol {
public:
    CShapeFlowDocument(CDocContext* d, CDocElement* p) : CFlowSymbol(d, p, flowsymbol::kDocument) {}
};
class CShapeFlowMultidocument : public CFlowSymbol {
public:
    CShapeFlowMultidocument(CDocContext* d, CDocElement* p) : CFlowSymbol(d, p, flowsymbol::kMultidocument) {}
};
class CShapeFlowTerminator : public CFlowSymbol {
public:
    CShapeFlowTerminator(CDocContext* d, CDocElement* p) : CFlowSymbol(d, p, flowsymbol::kTerminator) {}
};

// The document figure in the box: the left edge down to B - H/10, one wave along the
// bottom rising to B - H/5 at the right edge, a straight top.
void AddDocumentFigure(HDC hdc, int l, int t, int r, int b);
// The terminator: half-ellipses of horizontal radius W/5 at both ends (counter-clockwise
// arcs; a box under 5 pixels wide is the plain rectangle).
void AddTerminatorFigure(HDC hdc, int l, int t, int r, int b);
