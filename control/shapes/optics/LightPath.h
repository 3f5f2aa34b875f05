// The light path of the Optical page (shape id 0x1d05): a broken line through any number of
// vertices, clicked out one by one, with an arrow at the middle of every segment pointing
// along the path. Its vertices can be inserted and removed from the canvas's menu (never
// fewer than three are left by a removal). No record of its own.
#pragma once
#include "control/shapes/optics/OpticsShapes.h"

class CShapeLightPath : public CLibraryShape {
public:
    CShapeLightPath(CDocContext* d, CDocElement* p)
        : CLibraryShape(d, p, opticsid::kLightPath, shapecap::kRotate | shapecap::kSize | shapecap::kAnyPoints) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void EditVertex(VertexEdit edit, int index) override;

    // A new vertex 60 twips right of and below vertex i, put before it; then RecalcBounds.
    int InsertVertex(int i);
    bool CanRemoveVertex() const { return points.GetCount() > 3; }
    // Vertex i removed, then RecalcBounds.
    int RemoveVertex(int i);
};
