// Set pictures: the set diagram (0xFF56), one or two sets as filled ellipses around a
// column of element boxes each, and the ellipse geometry it shares with the set mapping.
#pragma once
#include "control/base/Selectors.h"
#include "control/formula/EqStructure.h"

// The fill and outline of set ellipses: a solid brush of the fill and a pen of the line
// style in the outline colour, both resolved through the owner document.
class CSetEllipsePainter {
public:
    CSetEllipsePainter(CDC* pDC, double zoom, const CInlineElement* owner, uint32_t fill, int lineStyle);
    ~CSetEllipsePainter();
    // The ellipse of a rectangle in twips, moved by the offsets.
    void Ellipse(const CRect& twips, int xOffset, int yOffset);
    COLORREF Outline() const { return m_outline; }

private:
    CDC* m_dc;
    double m_zoom;
    COLORREF m_outline;
    CBrushSelector m_brush;
    CPenSelector m_pen;
};

// T/2 + trunc(length x sqrt(2)/2): a half-axis that passes a margin of T/2 outside the
// corners of a block.
int SetHalfAxis(int length, int textHeight);

class CEqSetDiagram : public CEqStructure {
public:
    static constexpr int kMaxElements = 10;
    static constexpr uint32_t kAutoFill = 0x80000002;

    CEqSetDiagram(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeSetDiagram) {}
    ~CEqSetDiagram() override;

    // The empty element boxes of the left set (1 to 10) and of the right set (0 to 10).
    void Init(int firstCount, int secondCount);
    bool CanAddElement(const CElementRow* box) const;
    // An empty element right after the box in its set; nothing for a foreign box or a full set.
    void AddElement(const CElementRow* box);
    bool CanRemoveElement(const CElementRow* box) const;
    // Deletes the element box; the later ones of its set move up.
    void RemoveElement(const CElementRow* box);

    struct Geometry {
        int w[2] = {};  // widest box of each set
        int h[2] = {};  // the stacked boxes with gaps of T/2
        int a[2] = {};
        int b[2] = {};
    };
    Geometry GetGeometry() const;
    // The ellipses of the placed diagram, in twips; the second is empty for one set.
    void GetEllipseRects(CRect rects[2]) const;

    // Base record, the two counts (u16), fill colour (u32), line style (u16), the left set's
    // and the right set's boxes.
    void Load(CArchive& ar, int version) override;
    void Store(CArchive& ar, int version) override;
    void GetBoxes(std::vector<CElementRow*>& boxes) override;
    void Measure() override;
    void Place(int px, int py) override;
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    bool HitTestPos(int px, int py, CTextPos& pos) override;
    bool CaretLeftFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretRightFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretUpFrom(CTextPos& caret, CElementRow* box) override;
    bool CaretDownFrom(CTextPos& caret, CElementRow* box) override;
    // The paragraph's line colour and line style commands set the fill and the outline.
    void SetLineColour(uint32_t colour) override { fillColour = colour; }
    void SetLineStyle(int style) override { lineStyle = (uint16_t)style; }

    uint16_t counts[2] = {};
    uint32_t fillColour = kAutoFill;
    uint16_t lineStyle = 2;
    CFormulaBox* elements[kMaxElements][2] = {};

private:
    // The set and index of an element box; false for any other box.
    bool Find(const CElementRow* box, int& set, int& index) const;
};
