// What the formula structures share: the boxes they own, walked in the order of their
// fields for drawing, attribute changes, format registration and row search; making and
// reading boxes; resolving a point in a box; and the caret's entry into a box.
#pragma once
#include <initializer_list>
#include <vector>
#include "control/text/FormulaSlot.h"

class CArchive;

// The size sheet: the script factors of superscripts (0.5), subscripts (0.5), upper
// limits (-0.1) and lower limits (-0.2). A factor multiplies a height in twips; the
// product is truncated toward zero.
enum EqSizeSheetEntry { kSheetSuperscript = 0, kSheetSubscript = 1, kSheetUpperLimit = 2, kSheetLowerLimit = 3 };
class CEqSizeSheet {
public:
    static double Factor(EqSizeSheetEntry entry);
    static int Scale(EqSizeSheetEntry entry, int twips) { return (int)(Factor(entry) * twips); }
};

class CEqStructure : public CInlineElement {
public:
    CEqStructure(CDocContext* document, CDocElement* parent, WORD code) : CInlineElement(document, parent) {
        m_kind = code;
    }

    // Draws every box with the arguments unchanged; classes add their strokes after it.
    void Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int mode, CTextContext* tc) override;
    // The element itself, then every box.
    void SetAttribute(CFormatChange change) override;
    // The first box that is, or holds, the position's row.
    CElementRow* FindRow(CTextPos pos) override;

    // A new empty box (placeholder and end mark in the structure's format) at a level.
    CFormulaBox* NewBox(uint8_t level);
    CFormulaSlot* NewSlot(uint8_t level);
    uint8_t BodyLevel() const;
    uint8_t ScriptLevel() const;

protected:
    // Reads a box record into a new box of the structure (the stored level replaces the
    // given one). Throws an archive exception when the structure lies too deep.
    CFormulaBox* LoadBox(CArchive& ar, int version, uint8_t level);
    CFormulaSlot* LoadSlot(CArchive& ar, int version, uint8_t level);
    // i32 presence flag, then the box when the flag is not 0.
    CFormulaBox* LoadOptionalBox(CArchive& ar, int version, uint8_t level);
    static void StoreOptionalBox(CArchive& ar, int version, CFormulaBox* box);
    // A count read from a record outside [low, high] makes the record damaged.
    static void CheckCount(int count, int low, int high);

    // The box's own hit test, else its nearest element; always true.
    static bool ResolveIn(CElementRow* box, int px, int py, CTextPos& pos);
    static bool Inside(const CFormulaBox* box, int px, int py);
    // The box whose centre lies nearest the point (distances truncated); on equal
    // distances the earlier box in the list wins. Null boxes are skipped.
    static CFormulaBox* NearestBox(const std::vector<CFormulaBox*>& boxes, int px, int py);
    // The caret at the start (index 1) or the end (count - 1) of a box; always true.
    static bool EnterStart(CTextPos& caret, CElementRow* box);
    static bool EnterEnd(CTextPos& caret, CElementRow* box);

    // The thin solid pen of formula strokes in the structure's colour.
    COLORREF StrokeColour() const;
    int Dx(CDC* pDC, double zoom, int xOffset, int twips) const;
};

// Deletes the box and clears the pointer.
template <class Box>
void DeleteBox(Box*& box) {
    delete box;
    box = nullptr;
}
