// The cell border dialog (template 743 of the language module, "Table cell border
// properties"): line style and colour of the six border lines of the selected table cells.
//
// The dialog edits its own copy of the borders: the caller copies the selection's borders
// in, runs it and, after IDOK, reads them back. A selection kind says which of the six lines
// the style list and the colour button act on; the radio buttons and the preview bars (the
// lines of a two-by-two block) choose it. The inner lines are offered only when the copy's
// flags say the selection has them. The colour button opens the user port's colour picker
// below itself.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/base/TableValues.h"
#include "platform/Dialog.h"
#include "platform/Geometry.h"

class CDC;

// Which borders the style list and the colour button act on.
enum BorderSelectionKind : int32_t {
    kSelectAll = 1,            // all six
    kSelectOuter = 2,          // top, bottom, left, right
    kSelectAllHorizontal = 3,  // top, inner horizontal, bottom
    kSelectTopBottom = 4,      // top, bottom
    kSelectAllVertical = 6,    // left, inner vertical, right
    kSelectLeftRight = 7,      // left, right
    kSelectTop = 10,
    kSelectInnerHorizontal = 11,
    kSelectBottom = 12,
    kSelectLeft = 13,
    kSelectInnerVertical = 14,
    kSelectRight = 15,
};

class CCellBorderDlg : public CDialog {
public:
    explicit CCellBorderDlg(CWnd* pParent = nullptr);

    CCellBorders m_borders;

    // Makes kind the selection: its radio button alone is on, the preview marks its bars,
    // the style list and the colour button show its representative line (top for the kinds
    // of several lines that include it, else left; the line itself for a single one).
    void SelectBorders(int kind);
    int GetSelectionKind() const { return m_kind; }
    CBorderLine& GetSelectionLine();
    // Write a style or a colour into every line of the selection kind.
    void SetSelectionStyle(int32_t style);
    void SetSelectionColor(COLORREF colour);

    // Draws a border segment of a style: styles 2-13 as their pen (dash, dot, ... and solid
    // lines up to 16 pixels wide), styles 0 and 1 as the word "None" of the language module
    // in black, centred on the segment. Other styles draw nothing.
    static void DrawStyledLine(CDC* pDC, int x1, int y1, int x2, int y2, int32_t style, COLORREF colour);

    BOOL OnInitDialog() override;

protected:
    void OnSelectionClicked(UINT nID);
    void OnStyleChosen();
    void OnColour();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);

    DECLARE_MESSAGE_MAP()

private:
    void RedrawPreview();
    void RedrawItem(int id);
    void DrawBar(CDC* pDC, int id, const CRect& rect);

    int32_t m_kind = kSelectOuter;
};
