// Painting with computed colours: the eighteen two-colour gradients of the gradient fill
// styles, conversion between RGB and hue, saturation and lightness on the 0-240 scale,
// lightness scaling, and the frames (with the bevel) around text frames, hyperlinks and
// framed pictures.
//
// Colours are COLORREF values (red in the low byte). Real arithmetic is double
// precision and every real that becomes an integer is truncated toward zero, so the
// results are exact to the unit and the same on every machine.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"

class CDC;
class CDocContext;

// Gradient kinds, the fill style code less 1003.
enum GradientKind : int {
    kGradientTopToBottom = 0,  // first colour at the top, second at the bottom
    kGradientBottomToTop = 1,
    kGradientVerticalOut = 2,  // first colour at top and bottom, second in the middle
    kGradientVerticalIn = 3,
    kGradientLeftToRight = 4,
    kGradientRightToLeft = 5,
    kGradientHorizontalOut = 6,  // first colour at both sides, second in the middle
    kGradientHorizontalIn = 7,
    kGradientFromTopLeft = 8,  // first colour at the top-left corner
    kGradientToTopLeft = 9,
    kGradientCornersTlBr = 10,  // first colour at the top-left and bottom-right corners
    kGradientDiagonalTrBl = 11,
    kGradientFromBottomLeft = 12,  // first colour at the bottom-left corner
    kGradientToBottomLeft = 13,
    kGradientCornersBlTr = 14,  // first colour at the bottom-left and top-right corners
    kGradientDiagonalTlBr = 15,
    kGradientRadialIn = 16,   // second colour outside, first at the centre
    kGradientRadialOut = 17,  // first colour outside, second at the centre
    kGradientKindCount = 18,
};

// Fills the rectangle (device units) with a gradient from the first to the second
// colour. With a document both colours first go through its colour resolution (so the
// automatic colour codes may be passed); without one they are used as they are. The
// gradient is drawn off screen and copied in one piece; a kind outside 0-17 leaves the
// rectangle painted 0xFEFEFE, and an empty or inverted rectangle paints nothing.
void GradientFill(const CDocContext* document, CDC* pDC, int left, int top, int right, int bottom, int kind,
                  COLORREF colour1, COLORREF colour2);

// Hue 0-239 (red 0, yellow 40, green 80, cyan 120, blue 160, magenta 200), saturation and
// lightness 0-240.
void RgbToHsl(BYTE red, BYTE green, BYTE blue, int& hue, int& saturation, int& lightness);
// The inverse of RgbToHsl up to rounding: a grey may come back with one component one
// higher than the others. A hue of 240 or more gives a grey; components are clamped to
// 0-255, so a lightness above 240 gives white and one below 0 black.
COLORREF HslToRgb(int hue, int saturation, int lightness);
// The colour with its lightness multiplied by the factor (not limited to 240). A factor
// of 1.0 may still change the colour slightly through the two conversions.
COLORREF ScaleLightness(COLORREF colour, double factor);

enum FrameKind : int {
    kFrameRectangle = 1,  // one-pixel outline in the colour
    kFrameUnderline = 2,  // a two-pixel line under the text
    kFrameFocus = 3,      // the system focus rectangle (drawn by inversion)
    kFramePushButton = 4,
    kFrameBump = 5,
    kFrameRaised = 6,
    kFrameSunken = 7,
    kFrameBevel = 8,
};

// Draws a frame of the kind around the rectangle. The underline (kind 2) runs from
// (lineX1, lineY2) to (lineX2, lineY2); lineY1 is not used. The bevel width matters only
// for the bevel (kind 8). Other kinds draw nothing. The bevel leaves the device
// context's polygon fill mode at WINDING.
void DrawFrame(CDC* pDC, int kind, const CRect& rect, COLORREF colour, int lineX1, int lineY1, int lineX2, int lineY2,
               int bevelWidth);
// A bevelled frame: four border pieces shaded from the colour (left 0.9, top 0.8,
// bottom 0.6 and right 0.5 of its lightness) around a face in the colour itself, each
// outlined in the colour. A bevel wider than half the rectangle gives crossing pieces.
void DrawBevel(CDC* pDC, int left, int top, int right, int bottom, COLORREF colour, int bevelWidth);
