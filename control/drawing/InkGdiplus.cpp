/*
 * Wraps the GDI+ flat calls the smoothed pens need. CInkGdiplusPen makes an anti-aliased graphics
 * object on the DC and a pen. Either one stays null when refused, which makes every Draw call do
 * nothing, and the destructor frees whichever exists. InkOutlineRects widens the polyline with the
 * same kind of pen into a path, turns that into a GDI region and copies out its rectangles. It
 * releases every object on both the success and the failure path.
 */
#include "control/drawing/InkGdiplus.h"

#include <vector>
// The flat interface only: the class wrappers need more of the headers than we use.
#include <gdiplus.h>
#include "platform/Dc.h"

namespace {

// Opaque ARGB from 0x00BBGGRR.
Gdiplus::ARGB ToArgb(COLORREF c) {
    // GDI+ wants alpha in the top byte and red above blue: 0x00123456 (red 0x56, green 0x34, blue
    // 0x12) becomes 0xFF563412.
    return 0xFF000000u | ((Gdiplus::ARGB)GetRValue(c) << 16) | ((Gdiplus::ARGB)GetGValue(c) << 8) | GetBValue(c);
}

// The points as GDI+ takes them; every int coordinate is exact as a float.
std::vector<Gdiplus::PointF> FloatPoints(const POINT* points, int count) {
    std::vector<Gdiplus::PointF> pts(count);
    for (int i = 0; i < count; ++i) pts[i] = Gdiplus::PointF((Gdiplus::REAL)points[i].x, (Gdiplus::REAL)points[i].y);
    return pts;
}

// A pen of the colour and width with round joins and the caps; null when GDI+ refuses it.
Gdiplus::GpPen* NewPen(COLORREF color, double width, bool roundCaps) {
    using namespace Gdiplus::DllExports;
    Gdiplus::GpPen* pen = nullptr;
    if (GdipCreatePen1(ToArgb(color), (Gdiplus::REAL)width, Gdiplus::UnitWorld, &pen) != Gdiplus::Ok) return nullptr;
    GdipSetPenLineJoin(pen, Gdiplus::LineJoinRound);
    const Gdiplus::LineCap cap = roundCaps ? Gdiplus::LineCapRound : Gdiplus::LineCapFlat;
    GdipSetPenStartCap(pen, cap);
    GdipSetPenEndCap(pen, cap);
    return pen;
}

}  // namespace

CInkGdiplusPen::CInkGdiplusPen(CDC* pDC, COLORREF color, double width, bool roundCaps)
    : m_pen(NewPen(color, width, roundCaps)) {
    using namespace Gdiplus::DllExports;
    // A refused graphics object is kept as null so the Draw methods and the destructor skip it.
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
    const std::vector<Gdiplus::PointF> pts = FloatPoints(points, count);
    Gdiplus::DllExports::GdipDrawLines(m_graphics, m_pen, pts.data(), count);
}

bool InkOutlineRects(const POINT* points, int count, double width, bool roundCaps, std::vector<RECT>& rects) {
    using namespace Gdiplus::DllExports;
    rects.clear();
    if (count < 2) return true;  // DrawLines draws nothing
    // The colour plays no part in widening; only the width and caps shape the outline.
    Gdiplus::GpPen* pen = NewPen(0, width, roundCaps);
    Gdiplus::GpPath* path = nullptr;
    Gdiplus::GpRegion* region = nullptr;
    HRGN hrgn = nullptr;
    const std::vector<Gdiplus::PointF> pts = FloatPoints(points, count);
    // The outline at device pixels: no world transform and the default flatness.
    bool ok = pen && GdipCreatePath(Gdiplus::FillModeAlternate, &path) == Gdiplus::Ok &&
              GdipAddPathLine2(path, pts.data(), count) == Gdiplus::Ok &&
              GdipWidenPath(path, pen, nullptr, Gdiplus::FlatnessDefault) == Gdiplus::Ok &&
              GdipCreateRegionPath(path, &region) == Gdiplus::Ok &&
              GdipGetRegionHRgn(region, nullptr, &hrgn) == Gdiplus::Ok && hrgn;
    // Each step of the chain above runs only after the previous one succeeded; handles left null
    // by a refused step are skipped in the cleanup.
    if (ok) {
        // A first call without a buffer answers the byte size the region data needs.
        const DWORD size = ::GetRegionData(hrgn, 0, nullptr);
        // Rounds the byte count up to whole DWORDs so the buffer is aligned for RGNDATA: 52 bytes
        // give 13 DWORDs, 53 give 14.
        std::vector<DWORD> data((size + sizeof(DWORD) - 1) / sizeof(DWORD));
        const auto* header = reinterpret_cast<const RGNDATA*>(data.data());
        // The header is checked before any rectangle is read, so nCount rectangles after dwSize
        // bytes lie inside the buffer: with size 96 and dwSize 32, at most 4 RECTs of 16 bytes
        // fit.
        ok = size >= sizeof(RGNDATAHEADER) && ::GetRegionData(hrgn, size, reinterpret_cast<RGNDATA*>(data.data())) &&
             header->rdh.dwSize <= size && header->rdh.nCount <= (size - header->rdh.dwSize) / sizeof(RECT);
        if (ok) {
            const auto* first =
                reinterpret_cast<const RECT*>(reinterpret_cast<const BYTE*>(header) + header->rdh.dwSize);
            rects.assign(first, first + header->rdh.nCount);
        }
    }
    if (hrgn) ::DeleteObject(hrgn);
    if (region) GdipDeleteRegion(region);
    if (path) GdipDeletePath(path);
    if (pen) GdipDeletePen(pen);
    return ok;
}
