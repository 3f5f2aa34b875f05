// CKvoPColorPickerCtrl: an owner-drawn button that shows and picks a colour in one of five
// forms: a preview of the new and the starting colour, a luminance bar, a hue-saturation
// spectrum, a honeycomb of colour hexagons and a row of grey hexagons. It works in hue,
// luminance and saturation (0 to 1 each) and keeps the resulting RGB colour; every pick is
// told to the parent with WM_COMMAND (notification 0; a double click on the spectrum or the
// hexagons sends BN_DOUBLECLICKED).
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/Wnd.h"

// One cell of the hexagon forms: a hexagon of the given width around its centre.
class CKvoPColorCell {
public:
    CKvoPColorCell(int x, int y, int width, COLORREF color) : m_x(x), m_y(y), m_width(width), m_color(color) {
        m_drawColor = color;
        Vertices(m_width, 0, m_points);
    }
    virtual ~CKvoPColorCell() = default;
    virtual void Draw(CDC* pDC, BOOL bSelected) const;

    // The six vertices for a cell widened by grow pixels and moved dy pixels down.
    void Vertices(int width, int dy, POINT* points) const;
    BOOL Contains(CPoint pt) const;

    int m_x, m_y, m_width;
    COLORREF m_color;
    COLORREF m_drawColor;  // the colour, or its nearest palette index on 256-colour screens
    POINT m_points[6]{};
};

class CKvoPColorPickerCtrl : public CWnd {
    DECLARE_DYNAMIC(CKvoPColorPickerCtrl)
public:
    enum Type { PREVIEW = 0, LUMINANCE = 1, PICKER = 2, HEX = 3, HEX_GREYSCALE = 4 };

    CKvoPColorPickerCtrl();
    ~CKvoPColorPickerCtrl() override;

    // A button window of the owner-drawn style.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    void SetType(int nType) { m_nType = nType; }
    int GetType() const { return m_nType; }
    // Not owned; the spectrum is drawn again with it.
    void SetPalette(CPalette* pPalette);
    void SetColor(COLORREF color);
    void SetRGB(BYTE r, BYTE g, BYTE b);
    COLORREF GetColor() const { return m_colorNew; }
    void SetStartingColor(COLORREF color) { m_colorOriginal = color; }
    // Values of -1 stay as they are.
    void SetHLS(double hue, double luminance, double saturation, BOOL bInvalidate = TRUE);
    void GetHLS(double* hue, double* luminance, double* saturation) const;
    double GetHue() const { return m_dblHue; }
    double GetLuminance() const { return m_dblLum; }
    double GetSaturation() const { return m_dblSat; }
    void SetLuminanceBarWidth(int w);
    int GetLuminanceBarWidth() const { return m_nLumBarWidth; }

    // Paints the control into the item rectangle of the DC (the owner-draw request).
    void DrawItem(LPDRAWITEMSTRUCT lpDIS);
    virtual void DrawCursor(CDC* pDC, const CRect& rect);
    // The marker of the luminance bar or the spectrum, in client coordinates.
    CRect GetCursorRect() const;
    // The hexagon cells (made on first use); the selected one is the one of the colour.
    const std::vector<std::unique_ptr<CKvoPColorCell>>& GetCells();
    // The channel snapped to 0, 128, 192 or 255 when within the tolerance of it.
    static int SnapChannel(int value, int tolerance);
    static COLORREF SnapColor(COLORREF color, int tolerance);

    // --- fields, in the order of the data model
    int m_nType = PICKER;
    double m_dblLum = 0, m_dblSat = 0, m_dblHue = 0;
    COLORREF m_colorNew = 0;
    COLORREF m_colorOriginal = 0;
    int m_nLumBarWidth = 20;
    CPalette* m_pPalette = nullptr;
    CBitmap m_bmpPicker;
    std::vector<std::unique_ptr<CKvoPColorCell>> m_arCells;

protected:
    void PreSubclassWindow() override;
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSize(UINT nType, int cx, int cy);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    LRESULT OnGetDlgCode(WPARAM, LPARAM) { return DLGC_WANTARROWS; }
    LRESULT OnQueryNewPalette(WPARAM, LPARAM);
    LRESULT OnPaletteChanged(WPARAM wParam, LPARAM);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    // The client rectangle less 5 pixels at the top and bottom (the luminance bar's range).
    CRect LuminanceRange() const;
    void DrawContents(CDC* pDC, const CRect& rect);
    void DrawSpectrum(CDC* pDC, const CRect& rect);
    void DrawLuminanceBar(CDC* pDC, const CRect& rect);
    void DrawHexagons(CDC* pDC);
    void BuildColourHexagons();
    void BuildGreyHexagons();
    // The colour from hue, luminance and saturation; repaints the marker; tells the parent.
    void ApplyChange(const CRect& oldCursor);
    void NotifyParent(UINT nCode);
    void RedrawNow();

    DECLARE_MESSAGE_MAP()
};
