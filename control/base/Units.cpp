/*
 * Converts between twips, pixels, millimetres and pen units at a zoom, using the vertical DPI of a
 * device context or window for both axes. Every integer result goes through TruncToInt, which
 * truncates toward zero and clamps. The DC and window forms only fetch the DPI and call the "At"
 * forms, so all share one formula. Also fits a picture into a box, sizes selection handles by the
 * board-mode flag, caches the screen size and forces repaints. The flag and screen size are
 * process-wide globals.
 */
#include "control/base/Units.h"

#include <climits>
#include <cmath>
#include <cstdint>

#include "platform/Dc.h"
#include "platform/Wnd.h"

namespace {

// The factors exactly as the stored documents' geometry was computed with them.
constexpr double kPixelsPerTwipPerDpi = 0.0006944444444444445;  // 1/1440
constexpr double kTwipsPerInch = 1440.0;
constexpr double kPerPenUnit = 0.010416666666666666;  // 1/96
constexpr double kTwipsPerMm = 56.69291338582677;
// 1440 / 25.4 and 25.4 / 1440. A round trip loses to truncation: 10 mm gives 566 twips, which give
// back 9 mm.
constexpr double kMmPerTwip = 0.017638888888888888;

// Half the side of a handle square, so the squares are 120, 180 and 270 units wide. PtInRect
// leaves out the right and bottom edges.
constexpr int kHandleHalf = 60;
constexpr int kHandleHalfBoard = 90;
constexpr int kHandleHalfLarge = 135;

// Only 0 or 1, because SetBoardModeFlag normalises any value it gets.
int g_boardMode = 0;
int g_screenWidth = 0;
int g_screenHeight = 0;

// Only the vertical DPI is read; horizontal conversions use it too.
int LogPixelsY(CDC* pDC) {
    return pDC->GetDeviceCaps(LOGPIXELSY);
}

// A null window gives GetDC(nullptr), the screen's DC, so the screen DPI is used.
int WindowLogPixelsY(CWnd* pWnd) {
    HWND hWnd = pWnd ? pWnd->GetSafeHwnd() : nullptr;
    HDC hdc = ::GetDC(hWnd);
    int dpi = ::GetDeviceCaps(hdc, LOGPIXELSY);
    ::ReleaseDC(hWnd, hdc);
    return dpi;
}

}  // namespace

// NaN gives 0, and values at or beyond the int range clamp to INT_MAX or INT_MIN. The rest
// truncate toward zero, so -2.7 gives -2.
int TruncToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return INT_MAX;
    if (value <= -2147483648.0) return INT_MIN;
    return static_cast<int>(value);
}

// At 96 dpi and zoom 1, 15 twips give 1440 × (1/1440), which truncates to 1 pixel, while 14 twips
// give 0.
int TwipsToPixelsAt(int logPixelsY, double zoom, double twips) {
    return TruncToInt(static_cast<double>(logPixelsY) * twips * zoom * kPixelsPerTwipPerDpi);
}

// 1 pixel at 96 dpi and zoom 1 is 1440 / 96 = 15 twips. A zero zoom or DPI makes the quotient
// infinite, which clamps to INT_MAX or INT_MIN, or NaN for 0 pixels, which gives 0.
int PixelsToTwipsAt(int logPixelsY, double zoom, int pixels) {
    double scaled = static_cast<double>(pixels) / zoom * kTwipsPerInch;
    return TruncToInt(scaled / static_cast<double>(logPixelsY));
}

double ScaleLineWidthAt(int logPixelsY, double zoom, int width) {
    return static_cast<double>(logPixelsY) * static_cast<double>(width) * zoom * kPerPenUnit;
}

int TwipsToPixels(CDC* pDC, double zoom, int twips) {
    return TwipsToPixelsAt(LogPixelsY(pDC), zoom, twips);
}

int TwipsToPixelsD(CDC* pDC, double zoom, double twips) {
    return TwipsToPixelsAt(LogPixelsY(pDC), zoom, twips);
}

CPoint PointTwipsToPixels(CDC* pDC, double zoom, int x, int y) {
    int dpi = LogPixelsY(pDC);
    return CPoint(TwipsToPixelsAt(dpi, zoom, x), TwipsToPixelsAt(dpi, zoom, y));
}

CRect RectTwipsToPixels(CDC* pDC, double zoom, int left, int top, int right, int bottom) {
    int dpi = LogPixelsY(pDC);
    return CRect(TwipsToPixelsAt(dpi, zoom, left), TwipsToPixelsAt(dpi, zoom, top), TwipsToPixelsAt(dpi, zoom, right),
                 TwipsToPixelsAt(dpi, zoom, bottom));
}

int PixelsToTwips(CDC* pDC, double zoom, int pixels) {
    return PixelsToTwipsAt(LogPixelsY(pDC), zoom, pixels);
}

CPoint PointPixelsToTwips(CDC* pDC, double zoom, int x, int y) {
    int dpi = LogPixelsY(pDC);
    return CPoint(PixelsToTwipsAt(dpi, zoom, x), PixelsToTwipsAt(dpi, zoom, y));
}

int WndTwipsToPixels(CWnd* pWnd, double zoom, int twips) {
    return TwipsToPixelsAt(WindowLogPixelsY(pWnd), zoom, twips);
}

int WndPixelsToTwips(CWnd* pWnd, double zoom, int pixels) {
    return PixelsToTwipsAt(WindowLogPixelsY(pWnd), zoom, pixels);
}

CPoint WndPointTwipsToPixels(CWnd* pWnd, double zoom, int x, int y) {
    int dpi = WindowLogPixelsY(pWnd);
    return CPoint(TwipsToPixelsAt(dpi, zoom, x), TwipsToPixelsAt(dpi, zoom, y));
}

CPoint WndPointPixelsToTwips(CWnd* pWnd, double zoom, int x, int y) {
    int dpi = WindowLogPixelsY(pWnd);
    return CPoint(PixelsToTwipsAt(dpi, zoom, x), PixelsToTwipsAt(dpi, zoom, y));
}

CRect WndRectTwipsToPixels(CWnd* pWnd, double zoom, int left, int top, int right, int bottom) {
    int dpi = WindowLogPixelsY(pWnd);
    return CRect(TwipsToPixelsAt(dpi, zoom, left), TwipsToPixelsAt(dpi, zoom, top), TwipsToPixelsAt(dpi, zoom, right),
                 TwipsToPixelsAt(dpi, zoom, bottom));
}

int MmToTwips(int mm) {
    return TruncToInt(static_cast<double>(mm) * kTwipsPerMm);
}

CPoint MmPairToTwips(int xMm, int yMm) {
    return CPoint(MmToTwips(xMm), MmToTwips(yMm));
}

CRect MmRectToTwips(int left, int top, int right, int bottom) {
    return CRect(MmToTwips(left), MmToTwips(top), MmToTwips(right), MmToTwips(bottom));
}

int TwipsToMm(int twips) {
    return TruncToInt(static_cast<double>(twips) * kMmPerTwip);
}

CPoint TwipsPairToMm(int x, int y) {
    return CPoint(TwipsToMm(x), TwipsToMm(y));
}

int ScaleLineWidth(CDC* pDC, double zoom, int width) {
    return TruncToInt(ScaleLineWidthAt(LogPixelsY(pDC), zoom, width));
}

double ScaleLineWidthD(CDC* pDC, double zoom, int width) {
    return ScaleLineWidthAt(LogPixelsY(pDC), zoom, width);
}

// The products are taken in 64 bits: the same results as 32-bit arithmetic wherever that
// does not overflow, and sane ones for very large pictures.
void FitRect(int w, int h, int boxW, int boxH, CPoint& origin, CSize& size) {
    // A picture that fits is centred at its own size and never enlarged: 100×50 in 200×200 moves
    // the origin by (50, 75). A picture too big on either side is scaled down by FitRectCentered.
    if (w <= boxW && h <= boxH) {
        origin.x += (boxW - w) / 2;
        origin.y += (boxH - h) / 2;
        size = CSize(w, h);
        return;
    }
    FitRectCentered(w, h, boxW, boxH, origin, size);
}

// Compares the aspect ratios by cross-multiplying. For 400×100 in 200×200, hW = 20000 is less than
// wH = 80000, so the height becomes 20000 / 400 = 50, the size 200×50 and origin.y moves by 75.
// Equal products fill the box exactly.
void FitRectCentered(int w, int h, int boxW, int boxH, CPoint& origin, CSize& size) {
    int64_t hW = static_cast<int64_t>(h) * boxW;
    int64_t wH = static_cast<int64_t>(w) * boxH;
    if (hW == wH) {
        size = CSize(boxW, boxH);
    } else if (hW < wH) {
        int fitH = w != 0 ? static_cast<int>(hW / w) : boxH;
        size = CSize(boxW, fitH);
        origin.y += (boxH - fitH) / 2;
    } else {
        int fitW = h != 0 ? static_cast<int>(wH / h) : boxW;
        size = CSize(fitW, boxH);
        origin.x += (boxW - fitW) / 2;
    }
}

CRect HandleRect(int x, int y) {
    int s = g_boardMode ? kHandleHalfBoard : kHandleHalf;
    return CRect(x - s, y - s, x + s, y + s);
}

CRect HandleRectLarge(int x, int y) {
    return CRect(x - kHandleHalfLarge, y - kHandleHalfLarge, x + kHandleHalfLarge, y + kHandleHalfLarge);
}

bool HitHandle(POINT point, int x, int y) {
    return HandleRect(x, y).PtInRect(point);
}

CSize GetScreenSize() {
    // Read once, while both values are still zero; later calls return the first values.
    if (g_screenWidth == 0 && g_screenHeight == 0) {
        HDC hdc = ::GetDC(nullptr);
        g_screenWidth = ::GetDeviceCaps(hdc, HORZRES);
        g_screenHeight = ::GetDeviceCaps(hdc, VERTRES);
        ::ReleaseDC(nullptr, hdc);
    }
    return CSize(g_screenWidth, g_screenHeight);
}

// Invalidates without erasing the background, then posts WM_PAINT.
void RefreshWindow(HWND hWnd) {
    ::InvalidateRect(hWnd, nullptr, FALSE);
    ::PostMessageW(hWnd, WM_PAINT, 0, 0);
}

void RefreshWindow(CWnd* pWnd) {
    if (pWnd) RefreshWindow(pWnd->GetSafeHwnd());
}

int IsBoardMode() {
    return g_boardMode;
}

void SetBoardModeFlag(int boardMode) {
    g_boardMode = boardMode ? 1 : 0;
}
