// The drawn glassware of the Chemical Instrument page: test tube 0x1c01, side-arm test
// tubes 0x1c03 and 0x1c04, beaker 0x1c05, round-bottom and flat-bottom flasks 0x1c06 and
// 0x1c07, reagent bottle 0x1c09, glass tube 0x1c16, thermometer 0x1c1d and glass rod 0x1c1f.
//
// Each vessel lies along the axis from point 0 (the mouth or upper end) to point 1 (the
// bottom or lower end). Five keep a level point (point 2) whose distance from the bottom is
// the liquid's depth; the liquid (or the rod's body, the tube's end piece) takes the fill
// and is the outline a picture or gradient fill paints. The glass is a thin solid pen in the
// line colour. No record of their own.
#pragma once
#include "control/shapes/ShapeKit.h"

namespace glassid {
constexpr UINT16 kTestTube = 0x1c01;
constexpr UINT16 kSideArmTestTube = 0x1c03;
constexpr UINT16 kSideArmTestTubeNarrow = 0x1c04;
constexpr UINT16 kBeaker = 0x1c05;
constexpr UINT16 kRoundBottomFlask = 0x1c06;
constexpr UINT16 kFlatBottomFlask = 0x1c07;
constexpr UINT16 kReagentBottle = 0x1c09;
constexpr UINT16 kGlassTube = 0x1c16;
constexpr UINT16 kThermometer = 0x1c1d;
constexpr UINT16 kGlassRod = 0x1c1f;
}  // namespace glassid

// A new vessel of the id, or null for the other ids.
CShapeElement* CreateGlassware(UINT16 id, CDocContext* document, CDocElement* parent);

class CGlassware : public CLibraryShape {
public:
    CGlassware(CDocContext* d, CDocElement* p, UINT16 id) : CLibraryShape(d, p, id, shapecap::kFill) {}
    void DrawShape(CDC* pDC, double zoom, CPointList* pts, UINT16 lineStyle, COLORREF lineColour, UINT16 fillStyle,
                   COLORREF fillColour) override;
    void AddOutlinePath(CDC* pDC, double zoom, CPointList* pts) override;
    int SetBoundsFromPoints(CPointList* screenPoints) override;
    int RecalcBounds() override;
    int OnMouseMove(int x, int y, UINT32 hitCode) override;

    // True for the vessels with a level point.
    bool HasLevel() const;
    // The liquid's depth above the bottom on an axis of length L: the distance of the level
    // point from the bottom lowered to the class's cap, or the default without a level point.
    int Depth(int L, const POINT* level, POINT bottom) const;
    // The points after vertex `index` moved to `local` (twips): an end keeps the level's
    // share of the axis; the level point stays on the axis, at least 60 twips short of the
    // bottom and no nearer the mouth than the class's low bound.
    void MoveVertex(std::vector<POINT>& p, int index, POINT local) const;
};
