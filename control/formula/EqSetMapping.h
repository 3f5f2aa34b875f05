// A set mapping (0xFF57): two or three sets as ellipses of one height side by side, each a
// column of 1 to 10 element boxes in aligned rows, an arrow from every element to the one
// in the same row of the next set, and optionally a label box over each gap.
#pragma once
#include "control/formula/EqSetDiagram.h"

class CEqSetMapping : public CEqStructure {
public:
    static constexpr int kMaxRows = 10;
    static constexpr int kMaxSets = 3;

    CEqSetMapping(CDocContext* document, CDocElement* parent) : CEqStructure(document, parent, kCodeSetMapping) {}
    ~CEqSetMapping() override;

    // Empty element boxes row by row (1 to 10 rows, 2 or 3 sets) and, with labels, one
    // label per gap.
    void Init(int rows, int sets, bool labels);
    // A new bottom row; deletes the bottom row; a new last set; deletes the last set; makes
    // the labels; deletes them. Each keeps the limits (1-10 rows, 2-3 sets).
    void AddElement();
    void RemoveElement();
    void AddSet();
    void RemoveSet();
    void SetFlag();
    void ClearFlag();

    struct Geometry {
        int c[kMaxSets] = {};  // column widths
        int rowAscent[kMaxRows] = {};
        int rowHeight[kMaxRows] = {};
        int blockHeight = 0;  // H
        int a[kMaxSets] = {};
        int b = 0;
    };
    struct LabelMetrics {
        int w[2] = {};
        int ascent = 0;
        int height = 0;
        int m = 0;  // from the top to the ellipses' centre line
    };
    Geometry GetGeometry() const;
    LabelMetrics GetLabelMetrics(const Geometry& g) const;
    void GetEllipseRects(CRect rects[kMaxSets]) const;
    // Where the horizontal line at y crosses the ellipse of the rectangle.
    static int EllipseLeftX(const CRect& ellipse, int y);
    static int EllipseRightX(const CRect& ellipse, int y);

    // Base record, row count, set count (u16), labels (byte), fill (u32), line style (u16),
    // the element boxes row by row, then the labels.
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
    void SetLineColour(uint32_t colour) override { fillColour = colour; }
    void SetLineStyle(int style) override { lineStyle = (uint16_t)style; }

    CFormulaBox* Element(int row, int set) const { return elements[row][set]; }
    // Row and set of an element box; false for labels and foreign boxes.
    bool Find(const CElementRow* box, int& row, int& set) const;

    uint16_t rowCount = 0;
    uint16_t setCount = 0;
    uint8_t labelsShown = 0;
    uint32_t fillColour = CEqSetDiagram::kAutoFill;
    uint16_t lineStyle = 2;
    CFormulaBox* elements[kMaxRows][kMaxSets] = {};
    CFormulaBox* labels[2] = {};

private:
    int LabelCount() const { return labelsShown ? setCount - 1 : 0; }
};
