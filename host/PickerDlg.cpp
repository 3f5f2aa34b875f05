/*
 * At init the picker reads its grid origin, column count, cell size and margins from two layout
 * records, keeping the member defaults where a record is absent. It then loads the background
 * picture, sizes the window to it and captures the mouse. Painting and hit-testing both go through
 * CellRect, so the swatches drawn and the cells clicked always agree. The first click ends the
 * dialog with IDOK, and GetColour then answers the chosen colour or the starting one.
 */
#include "host/PickerDlg.h"

#include <cstdlib>

#include "control/base/Colours.h"
#include "host/HostLanguage.h"
#include "host/PanelLayout.h"
#include "host/res/BoardIds.h"
#include "platform/Dc.h"

BEGIN_MESSAGE_MAP(CPickerDlg, CDialog)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

namespace {
constexpr int kCells = 64;
}  // namespace

COLORREF PickerCellColour(int cell) {
    return ColorPaletteEntry(cell);
}

CPickerDlg::CPickerDlg(int x, int y, COLORREF colour, CWnd* pOwner)
    : CDialog(IDD_BOARD_PICKER, pOwner), m_x(x), m_y(y), m_colour(colour) {}

CRect CPickerDlg::CellRect(int cell) const {
    // Cells run left to right, then down. With the defaults, cell 17 is column 1, row 1: left 6 +
    // 19 = 25, top 25 + 20 = 45.
    const int left = m_gridLeft + (cell % m_columns) * m_cellWidth;
    const int top = m_gridTop + (cell / m_columns) * m_cellHeight;
    return CRect(left, top, left + m_cellWidth, top + m_cellHeight);
}

// Scans the cells in order; a point in the grid's border or outside it answers -1.
int CPickerDlg::CellAt(CPoint point) const {
    for (int cell = 0; cell < kCells; ++cell)
        if (CellRect(cell).PtInRect(point)) return cell;
    return -1;
}

BOOL CPickerDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    if (const PanelLayoutRecord* grid = FindPanelLayout(LAYOUT_PICKER_GRID)) {
        m_gridLeft = grid->left;
        m_gridTop = grid->top;
        // The grid record's width is taken as the column count, not as pixels; a width of zero or
        // less keeps 16.
        if (grid->Width() > 0) m_columns = grid->Width();
    }
    if (const PanelLayoutRecord* cell = FindPanelLayout(LAYOUT_PICKER_CELL)) {
        // The cell record's width and height give the cell pitch, and its left and top give the
        // margins around each swatch.
        m_cellWidth = cell->Width();
        m_cellHeight = cell->Height();
        m_marginX = cell->left;
        m_marginY = cell->top;
    }
    UseProgramResources();
    if (const PanelLayoutRecord* grid = FindPanelLayout(LAYOUT_PICKER_GRID)) m_background.LoadResourceId(grid->bitmap);
    CPoint at(m_x, m_y);
    // Both zero means no place was given, so the window stays where the dialog template put it,
    // found by mapping its client origin to the screen.
    if (m_x == 0 && m_y == 0) {
        at = CPoint(0, 0);
        ClientToScreen(&at);
    }
    // Without a background picture the window is 314 x 114. The height is made positive because a
    // top-down picture can report a negative height.
    const int width = m_background.IsEmpty() ? 314 : m_background.GetWidth();
    const int height = m_background.IsEmpty() ? 114 : std::abs(m_background.GetHeight());
    SetWindowPos(nullptr, at.x, at.y, width, height, SWP_NOZORDER);
    // The capture sends a click anywhere on the screen to OnLButtonDown, which is how a click
    // outside ends the picker.
    SetCapture();
    return TRUE;
}

void CPickerDlg::OnPaint() {
    CPaintDC dc(this);
    if (!m_background.IsEmpty()) m_background.DrawAt(&dc, 0, 0);
    for (int cell = 0; cell < kCells; ++cell) {
        const CRect whole = CellRect(cell);
        // The swatch is inset by half of each margin. With the defaults (19 x 20, margins 2 and 3)
        // it starts 1 pixel in and is 17 x 17.
        CRect swatch(whole.left + m_marginX / 2, whole.top + m_marginY / 2, 0, 0);
        swatch.right = swatch.left + m_cellWidth - m_marginX;
        swatch.bottom = swatch.top + m_cellHeight - m_marginY;
        const COLORREF colour = PickerCellColour(cell);
        // The current colour gets a white ring, then an inverted ring, around its swatch; every
        // other swatch gets a silver ring, then a black one. Each ring is 1 pixel wide.
        if (colour == m_colour) {
            dc.FillSolidRect(&swatch, kColourWhite);
            swatch.DeflateRect(1, 1);
            dc.FillSolidRect(&swatch, colour);
            ::InvertRect(dc.m_hDC, &swatch);
            swatch.DeflateRect(1, 1);
            dc.FillSolidRect(&swatch, colour);
        } else {
            dc.FillSolidRect(&swatch, kColourSilver);
            swatch.DeflateRect(1, 1);
            dc.FillSolidRect(&swatch, kColourBlack);
            swatch.DeflateRect(1, 1);
            dc.FillSolidRect(&swatch, colour);
        }
    }
}

void CPickerDlg::OnLButtonDown(UINT, CPoint point) {
    const int cell = CellAt(point);
    // A click outside every cell leaves m_colour as it was, yet still ends with IDOK.
    if (cell >= 0) m_colour = PickerCellColour(cell);
    ReleaseCapture();
    EndDialog(IDOK);
}

// Escape ends the picker too, so the capture taken in OnInitDialog is given back here as well.
void CPickerDlg::OnCancel() {
    ReleaseCapture();
    CDialog::OnCancel();
}
