// The few GDI+ objects the smoothed pen kinds draw with, through GDI+'s flat interface.
// GDI+ must have been started by the control; failed calls draw nothing.
#pragma once
#include <windows.h>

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
