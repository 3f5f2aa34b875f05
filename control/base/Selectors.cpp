/*
 * Maps line and fill style codes to GDI pens and brushes, and wraps their creation and selection.
 * Each selector keeps the handle it replaced, so RestoreSelection or Restore can put it back.
 * CPenRun keeps one CPenSelector alive across consecutive lines and rebuilds it only when the
 * zoom, code or colour changes.
 */
#include "control/base/Selectors.h"

#include <vector>

#include "control/base/Units.h"
#include "platform/Dc.h"
#include "platform/Exceptions.h"

namespace {

struct LineStyle {
    int penStyle;
    int width;
};

// Indexed by line style code 0..13.
const LineStyle kLineStyles[] = {
    {PS_NULL, 1},  {PS_NULL, 1},  {PS_SOLID, 1}, {PS_DASH, 1},  {PS_DOT, 1},    {PS_DASHDOT, 1}, {PS_DASHDOTDOT, 1},
    {PS_SOLID, 2}, {PS_SOLID, 4}, {PS_SOLID, 6}, {PS_SOLID, 8}, {PS_SOLID, 10}, {PS_SOLID, 12},  {PS_SOLID, 16},
};

// Indexed by fill codes 0 to 5; only the hatch branch of CBrushSelector reads it, after checking
// code <= kFillHatchLast.
const int kHatchStyles[] = {HS_HORIZONTAL, HS_VERTICAL, HS_FDIAGONAL, HS_BDIAGONAL, HS_CROSS, HS_DIAGCROSS};

}  // namespace

void LineStyleOf(LineStyleCode code, int& penStyle, int& width) {
    if (code < sizeof(kLineStyles) / sizeof(kLineStyles[0])) {
        penStyle = kLineStyles[code].penStyle;
        width = kLineStyles[code].width;
    } else {
        penStyle = PS_NULL;
        width = 1;
    }
}

CPenSelector::CPenSelector(CDC* pDC, double zoom, int code, COLORREF colour, Corners corners) {
    int penStyle = PS_NULL;
    int width = 1;
    // Ints outside the WORD range become code 0 instead of wrapping; 65538 would otherwise cast to
    // 2, a solid line.
    LineStyleOf(static_cast<LineStyleCode>(code < 0 || code > 0xFFFF ? 0 : code), penStyle, width);
    int deviceWidth = ScaleLineWidth(pDC, zoom, width);
    if (deviceWidth < 1) deviceWidth = 1;
    // GDI draws dash and dot styles only with pens one unit wide, so codes 3 to 6 keep width 1 at
    // any zoom.
    if (code >= 3 && code <= 6) deviceWidth = 1;
    Select(pDC, penStyle, deviceWidth, colour, corners);
}

CPenSelector::Corners CPenSelector::CornersOfPath(HDC hdc) {
    const int count = ::GetPath(hdc, nullptr, nullptr, 0);
    if (count <= 0) return Corners::sharp;
    std::vector<POINT> points((size_t)count);
    std::vector<BYTE> types((size_t)count);
    // A path whose size changed between the two calls gets round corners.
    if (::GetPath(hdc, points.data(), types.data(), count) != count) return Corners::round;
    for (BYTE type : types)
        if ((type & ~PT_CLOSEFIGURE) == PT_BEZIERTO) return Corners::round;
    return Corners::sharp;
}

CPenSelector::CPenSelector(CDC* pDC, int penStyle, int width, COLORREF colour) {
    Select(pDC, penStyle, width, colour);
}

void CPenSelector::Select(CDC* pDC, int penStyle, int width, COLORREF colour, Corners corners) {
    // Only a solid pen with sharp corners that is wider than one unit gets a geometric pen with
    // flat ends and mitred joins; every other pen comes from the plain CreatePen.
    if (corners == Corners::sharp && penStyle == PS_SOLID && width > 1) {
        const LOGBRUSH brush{BS_SOLID, colour, 0};
        if (!m_pen.CreatePen(PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT | PS_JOIN_MITER, width, &brush))
            AfxThrowResourceException();
    } else if (!m_pen.CreatePen(penStyle, width, colour)) {
        AfxThrowResourceException();
    }
    m_width = width;
    m_hPrevious = pDC->SelectObject(static_cast<HGDIOBJ>(m_pen.m_hObject));
}

void CPenSelector::RestoreSelection(CDC* pDC) {
    if (m_hPrevious) {
        pDC->SelectObject(m_hPrevious);
        m_hPrevious = nullptr;
    }
}

void CPenRun::Use(CDC* pDC, double zoom, int code, COLORREF colour) {
    // Reuses the selected pen when nothing differs; otherwise the old pen is selected back before
    // the new one is made, so the remembered pen stays the one from before the run.
    if (m_pen && zoom == m_zoom && code == m_code && colour == m_colour) return;
    Release(pDC);
    m_pen = std::make_unique<CPenSelector>(pDC, zoom, code, colour);
    m_zoom = zoom;
    m_code = code;
    m_colour = colour;
}

void CPenRun::Release(CDC* pDC) {
    if (!m_pen) return;
    m_pen->RestoreSelection(pDC);
    m_pen.reset();
}

CBrushSelector::CBrushSelector(CDC* pDC, FillStyleCode code, COLORREF colour) {
    if (code == kFillNone) {
        Select(pDC, ::GetStockObject(HOLLOW_BRUSH));
    } else if (code <= kFillHatchLast) {
        m_brush.CreateHatchBrush(kHatchStyles[code], colour);
        Select(pDC, m_brush.m_hObject);
    } else if (code == kFillSolid) {
        m_brush.CreateSolidBrush(colour);
        Select(pDC, m_brush.m_hObject);
    }
}

CBrushSelector::CBrushSelector(CDC* pDC, COLORREF colour) {
    if (!m_brush.CreateSolidBrush(colour)) AfxThrowResourceException();
    Select(pDC, m_brush.m_hObject);
}

void CBrushSelector::Select(CDC* pDC, HGDIOBJ hBrush) {
    // A brush GDI refused selects nothing.
    if (hBrush) m_hPrevious = pDC->SelectObject(hBrush);
}

void CBrushSelector::RestoreSelection(CDC* pDC) {
    if (m_hPrevious) {
        pDC->SelectObject(m_hPrevious);
        m_hPrevious = nullptr;
    }
}

CFontSelector::CFontSelector(CDC* pDC, LOGFONTW logFont) {
    // In a LOGFONT a height of 0 asks for a default size, while -1 asks for a character height of
    // one unit.
    if (logFont.lfHeight == 0) logFont.lfHeight = -1;
    // When the font cannot be made, nothing is selected and Restore does nothing.
    if (m_font.CreateFontIndirect(&logFont)) m_hPrevious = pDC->SelectObject(static_cast<HGDIOBJ>(m_font.m_hObject));
}

void CFontSelector::Restore(CDC* pDC) {
    if (m_hPrevious) {
        pDC->SelectObject(m_hPrevious);
        m_hPrevious = nullptr;
    }
}
