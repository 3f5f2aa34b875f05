// CKvoPDrawManager: gradients, highlights, greying and soft shadows painted into one device
// context, and colour conversions between RGB, HLS and HSV.
//
// A draw manager lives on the stack for one painting step and borrows its DC. Pixel work
// (highlight, grey, shadow, gradient ring) copies the area into a 32-bit DIB section, works
// on the pixels in memory and copies the result back; when the memory DC or the DIB section
// cannot be made the operation answers FALSE and the DC's content is left as it was.
//
// Colours are COLORREF values (0x00BBGGRR); -1 means "no colour" wherever a colour is optional.
#pragma once
#include <windows.h>
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"

class CKvoPDrawManager {
public:
    explicit CKvoPDrawManager(CDC& dc) : m_dc(dc) {}
    virtual ~CKvoPDrawManager() = default;

    // A two-colour gradient in 64 bands. Vertical (bHorz FALSE): start colour at the left;
    // horizontal: start colour at the bottom, finish at the top. Flat parts (percent of the
    // height or width) are painted first: horizontal, the top part in the finish colour and
    // the bottom part in the start colour; vertical, the left part in the start colour and
    // the right part in the finish colour. When the flat parts add up to more than 100 only
    // they are painted.
    void FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz = TRUE,
                      int nStartFlatPercentage = 0, int nEndFlatPercentage = 0);
    // The gradient along an angle in degrees: 0 and 360 vertical, 90 horizontal, 180 and 270
    // those with the colours swapped; other angles in slanted bands.
    void FillGradient2(CRect rect, COLORREF colorStart, COLORREF colorFinish, int nAngle = 0);
    // A ring (or a stadium for a rect that is not square) whose colour runs from start to
    // finish and back around it, nWidth rings deep, the outermost in colorBorder when given,
    // the inside filled with clrFace when given. Only rects wider and higher than 4 pixels are
    // drawn; TRUE when drawn.
    BOOL DrawGradientRing(CRect rect, COLORREF colorStart, COLORREF colorFinish, COLORREF colorBorder, int nAngle,
                          int nWidth, COLORREF clrFace = (COLORREF)-1);
    // Lightens the pixels that are not the transparent colour (with a tolerance, those that
    // differ from it by at least the tolerance in one channel): percent -1 moves a third of
    // the way to the 3D highlight colour, otherwise each channel is scaled by percent / 100,
    // or with a blend colour moved percent of the way toward it. Percent 100 or an empty rect
    // changes nothing. FALSE for a blend colour with a percent above 100. At 8 bits per pixel
    // or fewer the rect is filled with the global light brush instead.
    BOOL HighlightRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1, int nTolerance = 0,
                       COLORREF clrBlend = (COLORREF)-1);
    // Turns every pixel but the transparent colour grey (its HLS lightness); then percent -1
    // moves it half-way toward the disabled colour (the 3D highlight when -1), any other
    // percent scales it.
    BOOL GrayRect(CRect rect, int nPercentage = -1, COLORREF clrTransparent = (COLORREF)-1,
                  COLORREF clrDisabled = (COLORREF)-1);
    // A soft shadow nDepth pixels deep below and beside the rect (right, or left when
    // bRightShadow is FALSE), darkest (innerBrightness percent) near the rect and fading to
    // outerBrightness. When both saved bitmaps already hold bitmaps they are drawn back
    // instead; otherwise the shadow is computed and the given bitmaps receive the strips now
    // on screen, so a repaint does not darken twice.
    BOOL DrawShadow(CRect rect, int nDepth, int outerBrightness = 100, int innerBrightness = 65,
                    CBitmap* pBmpSaveBottom = nullptr, CBitmap* pBmpSaveRight = nullptr,
                    COLORREF clrBase = (COLORREF)-1, BOOL bRightShadow = TRUE);

    // Each channel times percent / 100, at most 255.
    static COLORREF ScaleColor(COLORREF color, int nPercentage);
    // Each channel (red, green, blue) times its factor, rounded; a zero channel with a factor
    // above 1 becomes (factor - 1) x 255; at most 255.
    static COLORREF ScaleRgb(COLORREF color, double dRed, double dGreen, double dBlue);
    // The weighted average: percent of A and the rest of B.
    static COLORREF MixColors(COLORREF colorA, COLORREF colorB, int nPercentA);
    // An HSV mix of the weighted average, keeping B's value; the result's lightness is then
    // scaled by dLightFactor (at most 1). 0 when both weights are 0.
    static COLORREF MixColorsHsv(COLORREF colorA, COLORREF colorB, double dLightFactor, int nWeightA, int nWeightB);

    // HLS with hue, lightness and saturation 0 to 1.
    static void RgbToHls(COLORREF color, double* pHue, double* pLight, double* pSat);
    static COLORREF HlsToRgb(double hue, double light, double sat);
    // The same with the hue in degrees.
    static COLORREF HlsToRgbDegrees(double hue, double light, double sat);
    // HSV with the hue in degrees (-1 for black), saturation and value 0 to 1.
    static void RgbToHsv(COLORREF color, double* pHue, double* pSat, double* pValue);
    static COLORREF HsvToRgb(double hue, double sat, double value);

private:
    CDC& m_dc;
};
