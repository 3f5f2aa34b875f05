// Units of the control: page geometry in twips (1/1440 inch), pen widths in 1/96 inch,
// device pixels at a view's zoom, whole millimetres. Every result that becomes a
// coordinate or a size is truncated toward zero, never rounded.
//
// All twips/pixel conversions read one resolution, the vertical logical resolution
// (LOGPIXELSY) of the device context, for horizontal and vertical values alike, so a
// square in twips stays square on a device whose two resolutions differ.
//
// A zoom of 0 or a device context without a resolution is the caller's fault; the
// functions do not guard against it.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"

class CDC;
class CWnd;

// A floating-point coordinate truncated toward zero; values beyond the i32 range are
// clamped to it and a NaN gives 0, so no conversion is ever undefined.
int TruncToInt(double value);

// Twips -> device pixels: LOGPIXELSY x twips x zoom / 1440, truncated.
int TwipsToPixels(CDC* pDC, double zoom, int twips);
int TwipsToPixelsD(CDC* pDC, double zoom, double twips);
CPoint PointTwipsToPixels(CDC* pDC, double zoom, int x, int y);
CRect RectTwipsToPixels(CDC* pDC, double zoom, int left, int top, int right, int bottom);
// Device pixels -> twips: (pixels / zoom x 1440) / LOGPIXELSY, truncated.
int PixelsToTwips(CDC* pDC, double zoom, int pixels);
CPoint PointPixelsToTwips(CDC* pDC, double zoom, int x, int y);

// The same, measured on a device context of the window that is released before returning.
int WndTwipsToPixels(CWnd* pWnd, double zoom, int twips);
int WndPixelsToTwips(CWnd* pWnd, double zoom, int pixels);
CPoint WndPointTwipsToPixels(CWnd* pWnd, double zoom, int x, int y);
CPoint WndPointPixelsToTwips(CWnd* pWnd, double zoom, int x, int y);
CRect WndRectTwipsToPixels(CWnd* pWnd, double zoom, int left, int top, int right, int bottom);

// The arithmetic behind the conversions for a given resolution (dots per inch).
int TwipsToPixelsAt(int logPixelsY, double zoom, double twips);
int PixelsToTwipsAt(int logPixelsY, double zoom, int pixels);
double ScaleLineWidthAt(int logPixelsY, double zoom, int width);

// Millimetres <-> twips, each truncated: 10 mm is 566 twips and 566 twips are 9 mm.
int MmToTwips(int mm);
CPoint MmPairToTwips(int xMm, int yMm);
CRect MmRectToTwips(int left, int top, int right, int bottom);
int TwipsToMm(int twips);
CPoint TwipsPairToMm(int x, int y);

// A pen width in 1/96 inch as device units at the zoom (truncated, and untruncated).
int ScaleLineWidth(CDC* pDC, double zoom, int width);
double ScaleLineWidthD(CDC* pDC, double zoom, int width);

// Places a picture of w x h in the box of boxW x boxH whose top-left corner is origin;
// never enlarges. origin is moved to centre the result; size receives the new size.
void FitRect(int w, int h, int boxW, int boxH, CPoint& origin, CSize& size);
// As FitRect, but a picture that fits is enlarged to the largest size of the same
// proportions that fits the box.
void FitRectCentered(int w, int h, int boxW, int boxH, CPoint& origin, CSize& size);

// Selection handles in twips: half-size 90 in board mode, 60 otherwise.
CRect HandleRect(int x, int y);
CRect HandleRectLarge(int x, int y);
// Left and top edges inside, right and bottom edges outside.
bool HitHandle(POINT point, int x, int y);

// The screen size in pixels, measured once and kept for the life of the process (a
// later change of the display mode is not seen).
CSize GetScreenSize();

// Invalidates the whole client area without erasing and posts WM_PAINT.
void RefreshWindow(CWnd* pWnd);
void RefreshWindow(HWND hWnd);

// The process-wide board-mode flag (0 or 1), shared by every control in the process.
// Only the control's SetBoardMode and SetEditMode write it.
int IsBoardMode();
void SetBoardModeFlag(int boardMode);
