// The few GDI+ objects the smoothed pen kinds draw with, through GDI+'s flat interface.
// GDI+ must have been started by the control; failed calls draw nothing.
#pragma once
#include <windows.h>
#include <vector>

class CDC;

namespace Gdiplus {
class GpGraphics;
class GpPen;
}  // namespace Gdiplus

// An anti-aliased graphics object on a DC and a pen of a colour and a float width with
// round joins; both are released by the destructor.
class CInkGdiplusPen {
public:
    // roundCaps: round start and end caps, else flat ones.
    CInkGdiplusPen(CDC* pDC, COLORREF color, double width, bool roundCaps);
    ~CInkGdiplusPen();
    CInkGdiplusPen(const CInkGdiplusPen&) = delete;
    CInkGdiplusPen& operator=(const CInkGdiplusPen&) = delete;

    void DrawLine(int x1, int y1, int x2, int y2);
    // The same at points between pixels.
    void DrawLineBetween(double x1, double y1, double x2, double y2);
    void DrawLines(const POINT* points, int count);

private:
    Gdiplus::GpGraphics* m_graphics = nullptr;
    Gdiplus::GpPen* m_pen = nullptr;
};

// The outline a pen of this width (as CInkGdiplusPen makes it) widens the lines at these device
// points to, as the rectangles, in device pixels, of its region. Where GDI+ draws such lines
// by filling that outline without blending its edges, these are the pixels DrawLines fills;
// elsewhere they are not, and a caller compares before it relies on them. False when GDI+
// refuses a step.
bool InkOutlineRects(const POINT* points, int count, double width, bool roundCaps, std::vector<RECT>& rects);
