// CPickerDlg: the program's borderless colour picker, 64 swatches in a 16 x 4 grid over its
// background picture, the current colour marked. It captures the mouse, so any click ends
// it: on a swatch with that colour, elsewhere with the colour unchanged.
#pragma once
#include <windows.h>
#include "control/base/Dib.h"
#include "platform/Dialog.h"

// The colour of cell 0-63: red by row, then four groups of green, blue fastest.
COLORREF PickerCellColour(int cell);

class CPickerDlg : public CDialog {
public:
    // At (x, y) on the screen, or at the dialog's own place when both are 0.
    CPickerDlg(int x, int y, COLORREF colour, CWnd* pOwner);

    COLORREF GetColour() const { return m_colour; }
    // The cell under a client point, -1 for none.
    int CellAt(CPoint point) const;
    // A cell's whole rectangle in client coordinates.
    CRect CellRect(int cell) const;

    BOOL OnInitDialog() override;

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnCancel() override;

    int m_x, m_y;
    int m_cellWidth = 19, m_cellHeight = 20;
    int m_gridLeft = 6, m_gridTop = 25;
    int m_marginX = 2, m_marginY = 3;
    int m_columns = 16;
    COLORREF m_colour;
    CDib m_background;

    DECLARE_MESSAGE_MAP()
};
