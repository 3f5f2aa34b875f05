#include "control/drawing/InkGdiplus.h"

#include <vector>
// The flat interface only: the class wrappers need more of the headers than we use.
#include <gdiplus.h>
#include "platform/Dc.h"

namespace {

// Opaque ARGB from 0x00BBGGRR.
Gdiplus::ARGB ToArgb(COLORREF c) {
    return 0xFF000000u | ((Gdiplus::ARGB)GetRValue(c) << 16) | ((Gdiplus::ARGB)GetGValue(c) << 8) | GetBValue(c);
}

}  // namespace

CInkGdiplusPen::CInkGdiplusPen(CDC* pDC, COLORREF color, double width, bool roundCaps) {
    using namespace Gdiplus::DllExports;
    if (GdipCreatePen1(ToArgb(color), (Gdiplus::REAL)width, Gdiplus::UnitWorld, &m_pen) != Gdiplus::Ok) m_pen = nullptr;
    if (m_pen) {
        GdipSetPenLineJoin(m_pen, Gdiplus::LineJoinRound);
        const Gdiplus::LineCap cap = roundCaps ? Gdiplus::LineCapRound : Gdiplus::LineCapFlat;
        GdipSetPenStartCap(m_pen, cap);
        GdipSetPenEndCap(m_pen, cap);
    }
    if (GdipCreateFromHDC(pDC->GetSafeHdc(), &m_graphics) != Gdiplus::Ok) m_graphics = nullptr;
    if (m_graphics) GdipSetSmoothingMode(m_graphics, Gdiplus::SmoothingModeAntiAlias);
}

CInkGdiplusPen::~CInkGdiplusPen() {
    using namespace Gdiplus::DllExports;
    if (m_graphics) GdipDeleteGraphics(m_graphics);
    if (m_pen) GdipDeletePen(m_pen);
}

void CInkGdiplusPen::DrawLine(int x1, int y1, int x2, int y2) {
    if (m_graphics && m_pen) Gdiplus::DllExports::GdipDrawLineI(m_graphics, m_pen, x1, y1, x2, y2);
}

void CInkGdiplusPen::DrawLineBetween(double x1, double y1, double x2, double y2) {
    if (m_graphics && m_pen)
        Gdiplus::DllExports::GdipDrawLine(m_graphics, m_pen, (Gdiplus::REAL)x1, (Gdiplus::REAL)y1, (Gdiplus::REAL)x2,
                                          (Gdiplus::REAL)y2);
}

void CInkGdiplusPen::DrawLines(const POINT* points, int count) {
    if (!m_graphics || !m_pen || count < 2) return;
    // Whole pixels as GDI+ takes them; every int coordinate is exact as a float.
    std::vector<Gdiplus::PointF> pts(count);
    for (int i = 0; i < count; ++i) pts[i] = Gdiplus::PointF((Gdiplus::REAL)points[i].x, (Gdiplus::REAL)points[i].y);
    Gdiplus::DllExports::GdipDrawLines(m_graphics, m_pen, pts.data(), count);
}
