/*
 * Paints colour effects on device contexts and converts colours between RGB and hue, saturation
 * and lightness on a 0-240 scale. Gradient fills are drawn line by line into an off-screen bitmap
 * and then copied out. Frames include a five-piece bevel whose sides are shaded by scaling the
 * lightness of one colour through RgbToHsl and HslToRgb. Each drawing step selects its own pen and
 * brush and restores the previous ones before it returns.
 */
#include "control/base/ColorPaint.h"

#include <algorithm>
#include <cmath>
#include "control/base/Colours.h"
#include "control/base/DocColor.h"
#include "control/base/MemDC.h"
#include "control/base/Selectors.h"
#include "platform/Dc.h"

namespace {

// Far beyond the 0-240 scale, yet small enough that the conversion's arithmetic stays
// well inside the int range.
constexpr int kHslLimit = 100000;

// Truncates toward zero into -kHslLimit..kHslLimit (NaN gives 0).
int TruncToHslRange(double v) {
    // v == v is false only for NaN, and clamping before the cast keeps the conversion defined.
    if (!(v == v)) return 0;
    return (int)std::clamp(v, (double)-kHslLimit, (double)kHslLimit);
}

int ClampByte(int v) {
    return std::clamp(v, 0, 255);
}

// The colour n / den of the way from c1 to c2, per component, exactly in integers.
COLORREF Mix(COLORREF c1, COLORREF c2, long long n, long long den) {
    // The steps are exact integers: with n 1 and den 4, red going from 0 to 200 gives 0 + 200/4 =
    // 50. Division truncates toward zero, so falling components round up.
    auto part = [&](int a, int b) { return a + (int)((n * (b - a)) / den); };
    return RGB(part(GetRValue(c1), GetRValue(c2)), part(GetGValue(c1), GetGValue(c2)),
               part(GetBValue(c1), GetBValue(c2)));
}

// One line with a fresh one-pixel pen; the end point is not painted.
void Line(CDC* dc, int x1, int y1, int x2, int y2, COLORREF colour) {
    CPenSelector pen(dc, PS_SOLID, 1, colour);
    dc->MoveTo(x1, y1);
    dc->LineTo(x2, y2);
    pen.RestoreSelection(dc);
}

// The anti-diagonal x + y = s from the top row down to the left column, the left column
// included: the line is carried one pixel past (0, s).
void AntiDiagonal(CDC* dc, int s, COLORREF colour) {
    // The line ends at (-1, s + 1) because LineTo leaves out its end point, and that is what lets
    // (0, s) be painted.
    Line(dc, s, 0, -1, s + 1, colour);
}

void Disc(CDC* dc, int cx, int cy, int r, COLORREF colour) {
    CPenSelector pen(dc, PS_SOLID, 1, colour);
    CBrushSelector brush(dc, colour);
    dc->Ellipse(cx - r, cy - r, cx + r, cy + r);
    brush.RestoreSelection(dc);
    pen.RestoreSelection(dc);
}

// Draws the gradient's lines into the w x h memory DC.
void PaintGradient(CDC* dc, int w, int h, int kind, COLORREF c1, COLORREF c2) {
    // Half sizes round up so an odd side still paints its middle line; for example h 5 gives hh 3,
    // and the pairs of rows are 0 and 4, 1 and 3, then 2 twice.
    const int hw = (w + 1) / 2;
    const int hh = (h + 1) / 2;
    // M is the longer side, so the diagonal bands cover a rectangle that is not square. R is half
    // of M times root two, plus one, so it reaches past the corners: M 100 gives m 50 and R 71.
    const int M = std::max(w, h);
    const int m = (M + 1) / 2;
    const int R = (int)(m * std::sqrt(2.0)) + 1;
    switch (kind) {
    case kGradientTopToBottom:
        // Row y of h is y/h of the way from colour1 to colour2, so the last row stops one step
        // short of colour2.
        for (int y = 0; y < h; ++y) Line(dc, 0, y, w, y, Mix(c1, c2, y, h));
        break;
    case kGradientBottomToTop:
        for (int y = 0; y < h; ++y) Line(dc, 0, y, w, y, Mix(c1, c2, h - y, h));
        break;
    case kGradientVerticalOut:
    case kGradientVerticalIn:
        for (int i = 0; i < hh; ++i) {
            // Both halves share a colour and meet in the middle; Out runs from c1 at the edges to
            // c2 inside, and In runs the other way.
            COLORREF c = Mix(c1, c2, kind == kGradientVerticalOut ? i : hh - i, hh);
            Line(dc, 0, i, w, i, c);
            Line(dc, 0, h - 1 - i, w, h - 1 - i, c);
        }
        break;
    case kGradientLeftToRight:
        for (int x = 0; x < w; ++x) Line(dc, x, 0, x, h, Mix(c1, c2, x, w));
        break;
    case kGradientRightToLeft:
        for (int x = 0; x < w; ++x) Line(dc, x, 0, x, h, Mix(c1, c2, w - x, w));
        break;
    case kGradientHorizontalOut:
    case kGradientHorizontalIn:
        for (int i = 0; i < hw; ++i) {
            COLORREF c = Mix(c1, c2, kind == kGradientHorizontalOut ? i : hw - i, hw);
            Line(dc, i, 0, i, h, c);
            Line(dc, w - 1 - i, 0, w - 1 - i, h, c);
        }
        break;
    case kGradientFromTopLeft:
    case kGradientToTopLeft:
        // The 2M anti-diagonals x + y = i cover any w x h rectangle, because its far corner has x
        // + y below 2M.
        for (int i = 0; i < 2 * M; ++i)
            AntiDiagonal(dc, i, Mix(c1, c2, kind == kGradientFromTopLeft ? i : 2 * M - i, 2 * M));
        break;
    case kGradientCornersTlBr:
    case kGradientDiagonalTrBl:
        for (int i = 0; i < M; ++i) {
            // Lines from both ends move inward with the same colour, so the bands are symmetric
            // about the middle anti-diagonal.
            COLORREF c = Mix(c1, c2, kind == kGradientCornersTlBr ? i : M - i, M);
            AntiDiagonal(dc, i, c);
            AntiDiagonal(dc, 2 * M - 1 - i, c);
        }
        break;
    case kGradientFromBottomLeft:
    case kGradientToBottomLeft:
        // These are slope-one lines x - y = i, which sweep from the bottom left corner to the top
        // right as i rises from -M.
        for (int i = -M; i < M; ++i)
            Line(dc, i, 0, M, M - i, Mix(c1, c2, kind == kGradientFromBottomLeft ? i + M : M - i, 2 * M));
        break;
    case kGradientCornersBlTr:
    case kGradientDiagonalTlBr:
        for (int n = 0; n < M; ++n) {
            // j runs from 1 - M up to 0, so the pair of lines x - y = j and x - y = -j closes in
            // on the main diagonal.
            int j = n + 1 - M;
            COLORREF c = Mix(c1, c2, kind == kGradientCornersBlTr ? n : M - n, M);
            Line(dc, j, 0, M, M - j, c);
            Line(dc, -j, 0, M, M + j, c);
        }
        break;
    case kGradientRadialIn:
    case kGradientRadialOut:
        // Circles about the rectangle's centre, the largest first; the largest reaches
        // past every corner.
        for (int k = 0; k < R; ++k) {
            // The largest disc is drawn first, so each smaller disc paints over its centre and
            // leaves rings.
            int r = R - k;
            Disc(dc, hw, hh, r, Mix(c1, c2, kind == kGradientRadialIn ? r : k, R));
        }
        break;
    default: break;
    }
}

}  // namespace

void GradientFill(const CDocContext* document, CDC* pDC, int left, int top, int right, int bottom, int kind,
                  COLORREF colour1, COLORREF colour2) {
    // Document colour codes are resolved before the top byte is cleared, so both colours come out
    // as plain RGB.
    if (document) {
        colour1 = ResolveDocColor(document, colour1);
        colour2 = ResolveDocColor(document, colour2);
    }
    colour1 &= 0xFFFFFF;
    colour2 &= 0xFFFFFF;
    const int w = right - left;
    const int h = bottom - top;
    // An empty or inverted rectangle draws nothing.
    if (!pDC || w <= 0 || h <= 0) return;
    CMemDC mem(pDC, w, h, kColourNearWhite);
    // Too large a rectangle for an off-screen bitmap: nothing rather than garbage.
    if (!mem.GetBitmap() || !mem.GetBitmap()->m_hObject) return;
    PaintGradient(&mem, w, h, kind, colour1, colour2);
    pDC->BitBlt(left, top, w, h, &mem, 0, 0, SRCCOPY);
}

void RgbToHsl(BYTE red, BYTE green, BYTE blue, int& hue, int& saturation, int& lightness) {
    const int r = red, g = green, b = blue;
    // Greys skip the hue: equal components give hue 0, saturation 0, and the lightness scaled to
    // 240, so 128 gives 120.
    if (r == g && g == b) {
        hue = 0;
        saturation = 0;
        lightness = r * 240 / 255;
        return;
    }
    const int max = std::max({r, g, b});
    const int min = std::min({r, g, b});
    const double l = (max + min) * 0.5;
    // The factor is 240/255, and the result is capped at 240.
    lightness = std::min((int)(l * 0.9411764705882353), 240);
    // The spread is divided by the lightness or by its distance from 255, depending on which half
    // of the scale the colour lies in.
    double s = lightness < 120 ? (l - min) * 240 / l : (l - min) * 240 / (255 - l);
    saturation = std::clamp((int)s, 0, 240);

    const int d = max - min;
    int h;
    // Hue runs from 0 to 239 in 40-step sectors chosen by which components are largest and
    // smallest; pure red gives 0, green 80 and blue 160.
    if (r == max)
        h = b == min ? 40 * (g - min) / d : 200 + 40 * (max - b) / d;
    else if (b == max)
        h = r == min ? 120 + 40 * (max - g) / d : 160 + 40 * (r - min) / d;
    else
        h = r == min ? 80 + 40 * (b - r) / d : 40 + 40 * (max - r) / d;
    hue = std::min(h, 239);
}

COLORREF HslToRgb(int hue, int saturation, int lightness) {
    // Values this far out are already clamped to black or white (or a grey for the hue).
    hue = std::clamp(hue, -kHslLimit, kHslLimit);
    saturation = std::clamp(saturation, -kHslLimit, kHslLimit);
    lightness = std::clamp(lightness, -kHslLimit, kHslLimit);
    // The constants 1.0625 and 0.0041666 are 255/240 and 1/240, which take the 0-240 scale back to
    // bytes.
    const double l = lightness * 1.0625;
    const int t2 = (int)(2 * l);
    const double x =
        lightness < 120 ? saturation * l * 0.004166666666666667 : saturation * (255 - l) * 0.004166666666666667;
    const int m1 = (int)(l - x);
    const int m2 = t2 - m1;
    // q picks the 40-wide hue sector and f the position inside it; a hue of 240 or more falls to
    // the default case and gives the grey m2.
    const int q = hue / 40;
    const int f = hue % 40;
    const double t = (double)(m2 - m1) * f * 0.025;
    const int up = (int)(t + 0.5);
    const int down = (int)(m2 - t + 0.5);
    int r, g, b;
    switch (q) {
    case 0: r = m2, g = m1 + up, b = m1; break;
    case 1: r = down, g = m2, b = m1; break;
    case 2: r = m1, g = m2, b = m1 + up; break;
    case 3: r = m1, g = down, b = m2; break;
    case 4: r = m1 + up, g = m1, b = m2; break;
    case 5: r = m2, g = m1, b = down; break;
    default: r = g = b = m2; break;
    }
    return RGB(ClampByte(r), ClampByte(g), ClampByte(b));
}

COLORREF ScaleLightness(COLORREF colour, double factor) {
    int hue, saturation, lightness;
    RgbToHsl(GetRValue(colour), GetGValue(colour), GetBValue(colour), hue, saturation, lightness);
    // The lightness is scaled and truncated, and the colour is rebuilt with its own hue and
    // saturation.
    return HslToRgb(hue, saturation, TruncToHslRange(lightness * factor));
}

void DrawBevel(CDC* pDC, int left, int top, int right, int bottom, COLORREF colour, int bevelWidth) {
    DrawFrame(pDC, kFrameBevel, CRect(left, top, right, bottom), colour, 0, 0, 0, 0, bevelWidth);
}

void DrawFrame(CDC* pDC, int kind, const CRect& rect, COLORREF colour, int lineX1, int /*lineY1*/, int lineX2,
               int lineY2, int bevelWidth) {
    if (!pDC) return;
    CRect r = rect;
    switch (kind) {
    case kFrameRectangle: {
        CPenSelector pen(pDC, PS_SOLID, 1, colour);
        CBrushSelector brush(pDC, (FillStyleCode)kFillNone, 0);
        pDC->Rectangle(&r);
        brush.RestoreSelection(pDC);
        pen.RestoreSelection(pDC);
        break;
    }
    case kFrameUnderline: {
        CPenSelector pen(pDC, PS_SOLID, 2, colour);
        pDC->MoveTo(lineX1, lineY2);
        pDC->LineTo(lineX2, lineY2);
        pen.RestoreSelection(pDC);
        break;
    }
    case kFrameFocus: pDC->DrawFocusRect(&r); break;
    case kFramePushButton: pDC->DrawFrameControl(&r, DFC_BUTTON, DFCS_BUTTONPUSH); break;
    case kFrameBump: pDC->DrawEdge(&r, EDGE_BUMP, BF_RECT); break;
    case kFrameRaised: pDC->DrawEdge(&r, EDGE_RAISED, BF_RECT); break;
    case kFrameSunken: pDC->DrawEdge(&r, EDGE_SUNKEN, BF_RECT); break;
    case kFrameBevel: {
        // Ordering the corners lets a rectangle given right to left or bottom to top still bevel
        // correctly.
        const int l = std::min(r.left, r.right), rt = std::max(r.left, r.right);
        const int t = std::min(r.top, r.bottom), bm = std::max(r.top, r.bottom);
        const int b = bevelWidth;
        struct Piece {
            POINT corners[4];
            double factor;  // 1.0: the colour itself
        } pieces[] = {
            {{{l, t}, {l, bm}, {l + b, bm - b}, {l + b, t + b}}, 0.9},
            {{{l, t}, {l + b, t + b}, {rt - b, t + b}, {rt, t}}, 0.8},
            {{{l + b, bm - b}, {l, bm}, {rt, bm}, {rt - b, bm - b}}, 0.6},
            {{{rt - b, bm - b}, {rt, bm}, {rt, t}, {rt - b, t + b}}, 0.5},
            {{{l + b, t + b}, {l + b, bm - b}, {rt - b, bm - b}, {rt - b, t + b}}, 1.0},
        };
        // The sides darken in the order left, top, bottom, right, with lightness multiplied by 0.9
        // down to 0.5, while the centre keeps the colour itself.
        pDC->SetPolyFillMode(WINDING);
        CPenSelector pen(pDC, PS_SOLID, 1, colour);
        for (const Piece& piece : pieces) {
            // A brush is made for each piece and restored on every pass, so only the one pen stays
            // selected across the loop.
            CBrushSelector brush(pDC, piece.factor == 1.0 ? colour : ScaleLightness(colour, piece.factor));
            pDC->BeginPath();
            pDC->MoveTo(piece.corners[0]);
            for (int i = 1; i < 4; ++i) pDC->LineTo(piece.corners[i]);
            pDC->LineTo(piece.corners[0]);
            pDC->EndPath();
            pDC->StrokeAndFillPath();
            brush.RestoreSelection(pDC);
        }
        pen.RestoreSelection(pDC);
        break;
    }
    default: break;
    }
}
