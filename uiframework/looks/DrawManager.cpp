/*
 * Paints gradients, a gradient ring or stadium outline, highlights, grey-outs and drop shadows on
 * the manager's device context m_dc, and converts colours between RGB, HLS and HSV. Gradients are
 * drawn as 64 solid bands whose colour steps by 1/64 of the start-to-finish difference. Pixel
 * effects copy the target area into a 32-bit work bitmap, change its pixels directly and copy it
 * back, so they act on what is already drawn there. On displays of 8 bits per pixel or fewer,
 * highlighting and greying fall back to filling with the light brush.
 */
#include "uiframework/looks/DrawManager.h"
#include <algorithm>
#include <cmath>
#include "uiframework/looks/GlobalData.h"

namespace {

// Degrees become radians as this value times 0.005555555555555556 (1/180); the ring walks a full
// turn of 6.2831852 in steps of 0.017453292222222222, one degree each.
constexpr double kPi = 3.1415926;

// Pixels of the work bitmaps are 0x00RRGGBB.
inline DWORD ToPixel(COLORREF c) {
    return (DWORD)GetRValue(c) << 16 | (DWORD)GetGValue(c) << 8 | GetBValue(c);
}
inline COLORREF FromPixel(DWORD p) {
    return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
}

// A 32-bit top-down copy of an area of a DC, written back by CopyBack.
class CWorkBitmap {
public:
    // Puts the DC's original bitmap back before the members are destroyed, so the DIB is no longer
    // selected into m_mem when it is deleted.
    ~CWorkBitmap() {
        if (m_previous) m_mem.SelectObject(m_previous);
    }
    // Copies the area (x, y, cx, cy) of dc; FALSE when the memory DC or the DIB cannot be made.
    bool Create(CDC& dc, int x, int y, int cx, int cy) {
        // Empty or inverted areas fail here, before any GDI object is made.
        if (cx <= 0 || cy <= 0) return false;
        if (!m_mem.CreateCompatibleDC(&dc)) return false;
        void* bits = nullptr;
        if (!m_bitmap.CreateDIBSection(cx, cy, 32, &bits) || !bits) return false;
        m_previous = m_mem.SelectObject(&m_bitmap);
        if (!m_previous) return false;
        m_bits = static_cast<DWORD*>(bits);
        m_x = x;
        m_y = y;
        m_cx = cx;
        m_cy = cy;
        // The copy is flushed right after, so it has reached the DIB before callers read pixels
        // through m_bits.
        m_mem.BitBlt(0, 0, cx, cy, &dc, x, y, SRCCOPY);
        ::GdiFlush();
        return true;
    }
    // Pending GDI drawing on m_mem is finished before the whole bitmap goes back to the area it
    // came from.
    void CopyBack(CDC& dc) {
        ::GdiFlush();
        dc.BitBlt(m_x, m_y, m_cx, m_cy, &m_mem, 0, 0, SRCCOPY);
    }
    // The pixel at work coordinates, or null outside the bitmap.
    DWORD* At(int x, int y) {
        // The bounds check lets callers write computed points without clipping them first; row y
        // starts y*cx pixels in because the DIB is top-down and 32-bit rows need no padding.
        if (x < 0 || y < 0 || x >= m_cx || y >= m_cy) return nullptr;
        return m_bits + (size_t)y * m_cx + x;
    }
    int Width() const { return m_cx; }
    int Height() const { return m_cy; }
    CDC& Dc() { return m_mem; }

private:
    CDC m_mem;
    CBitmap m_bitmap;
    CBitmap* m_previous = nullptr;
    DWORD* m_bits = nullptr;
    int m_x = 0, m_y = 0, m_cx = 0, m_cy = 0;
};

inline int Clamp255(int v) {
    return v < 0 ? 0 : (v > 255 ? 255 : v);
}

// Band k (0 to 63) is start plus k/64 of the difference per channel, rounded down, so the last
// band stops at 63/64 and never reaches finish; 64*s + k*(f-s) stays non-negative because k < 64.
// Start 0, finish 255, k 32: (0 + 8160) >> 6 = 127.
COLORREF BandColor(COLORREF start, COLORREF finish, int k) {
    auto band = [k](int s, int f) { return (64 * s + k * (f - s)) >> 6; };
    return RGB(band(GetRValue(start), GetRValue(finish)), band(GetGValue(start), GetGValue(finish)),
               band(GetBValue(start), GetBValue(finish)));
}

void FillSolid(CDC& dc, const CRect& rect, COLORREF color) {
    CBrush brush;
    if (brush.CreateSolidBrush(color)) dc.FillRect(rect, &brush);
}

}  // namespace

// ---------------------------------------------------------------- gradients

void CKvoPDrawManager::FillGradient(CRect rect, COLORREF colorStart, COLORREF colorFinish, BOOL bHorz,
                                    int nStartFlatPercentage, int nEndFlatPercentage) {
    // Equal colours need no bands. Otherwise, with bHorz the gradient runs from colorStart at the
    // bottom to colorFinish at the top; without it, from colorStart at the left to colorFinish at
    // the right.
    if (colorStart == colorFinish) {
        FillSolid(m_dc, rect, colorStart);
        return;
    }
    // The start strip lies at the top for bHorz, filled with colorFinish, and at the left
    // otherwise, filled with colorStart, so it matches the gradient end it touches; rect then
    // shrinks past it.
    if (nStartFlatPercentage > 0) {
        if (bHorz) {
            CRect flat = rect;
            flat.bottom = flat.top + rect.Height() * nStartFlatPercentage / 100;
            FillSolid(m_dc, flat, colorFinish);
            rect.top = flat.bottom;
        } else {
            CRect flat = rect;
            flat.right = flat.left + rect.Width() * nStartFlatPercentage / 100;
            FillSolid(m_dc, flat, colorStart);
            rect.left = flat.right;
        }
    }
    // The end strip is a percentage of what remains after the start strip: height 100 with start
    // 20 and end 25 gives 20 rows, then 80 * 25 / 100 = 20 rows.
    if (nEndFlatPercentage > 0) {
        if (bHorz) {
            CRect flat = rect;
            flat.top = flat.bottom - rect.Height() * nEndFlatPercentage / 100;
            FillSolid(m_dc, flat, colorStart);
            rect.bottom = flat.top;
        } else {
            CRect flat = rect;
            flat.left = flat.right - rect.Width() * nEndFlatPercentage / 100;
            FillSolid(m_dc, flat, colorFinish);
            rect.right = flat.left;
        }
    }
    // When the strips claim more than the whole, both are drawn and no gradient is.
    if (nStartFlatPercentage + nEndFlatPercentage > 100) return;

    // Band k spans h*k>>6 to h*(k+1)>>6 from the bottom (or left edge), so bands differ by at most
    // a pixel: h 100 gives band 0 one row and band 1 two rows. Below 64 pixels some bands come out
    // empty and are skipped, so their colours never appear.
    for (int k = 0; k < 64; ++k) {
        CRect band;
        if (bHorz) {
            band.SetRect(rect.left, rect.bottom - ((rect.bottom - rect.top) * (k + 1) >> 6), rect.right,
                         rect.bottom - ((rect.bottom - rect.top) * k >> 6));
            if (band.top == band.bottom) continue;
        } else {
            band.SetRect(rect.left + ((rect.right - rect.left) * k >> 6), rect.top,
                         rect.left + ((rect.right - rect.left) * (k + 1) >> 6), rect.bottom);
            if (band.left == band.right) continue;
        }
        FillSolid(m_dc, band, BandColor(colorStart, colorFinish, k));
    }
}

// Right angles reuse FillGradient: 0 and 360 run colorStart left to colorFinish right, 90 bottom
// to top, while 180 and 270 swap the colours of those two. Other angles paint slanted bands into a
// memory bitmap the size of rect and copy it over rect.
void CKvoPDrawManager::FillGradient2(CRect rect, COLORREF colorStart, COLORREF colorFinish, int nAngle) {
    if (colorStart == colorFinish) {
        FillSolid(m_dc, rect, colorStart);
        return;
    }
    switch (nAngle) {
    case 0:
    case 360: FillGradient(rect, colorStart, colorFinish, FALSE); return;
    case 90: FillGradient(rect, colorStart, colorFinish, TRUE); return;
    case 180: FillGradient(rect, colorFinish, colorStart, FALSE); return;
    case 270: FillGradient(rect, colorFinish, colorStart, TRUE); return;
    default: break;
    }
    int width = rect.Width(), height = rect.Height();
    if (width <= 0 || height <= 0) return;
    CDC mem;
    if (!mem.CreateCompatibleDC(&m_dc)) return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(&m_dc, width, height)) return;
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    HGDIOBJ oldPen = mem.SelectObject(::GetStockObject(NULL_PEN));
    // The current brush is kept so each band's brush can be deselected before it is destroyed at
    // the end of its iteration.
    HGDIOBJ oldBrush = ::GetCurrentObject(mem.m_hDC, OBJ_BRUSH);

    // slant = cos(angle + 180 degrees) * height is how far a band's bottom edge sits right of its
    // top edge. Angle 45, height 100: cos 225 degrees is -0.707, slant -70, span width + 70, x0 0.
    int slant = (int)(std::cos((nAngle + 180) * kPi * 0.005555555555555556) * height);
    int span = std::abs(slant) + width;
    // Starting at -slant when slant is positive makes top edges span [-slant, width] and bottom
    // edges [0, width + slant]; otherwise top edges span [0, width - slant] and bottom edges
    // [slant, width]. Either way every row is covered from 0 to width.
    int x0 = slant > 0 ? -slant : 0;
    for (int k = 0; k < 64; ++k) {
        // Each band takes a 1/64 share of span along x; colour varies along x only, with
        // colorStart nearest x0.
        int a = x0 + (k * span >> 6), b = x0 + ((k + 1) * span >> 6);
        if (a == b) continue;
        CBrush brush;
        if (!brush.CreateSolidBrush(BandColor(colorStart, colorFinish, k))) continue;
        mem.SelectObject(&brush);
        POINT pts[4] = {{a, 0}, {b, 0}, {b + slant, height}, {a + slant, height}};
        mem.Polygon(pts, 4);
        mem.SelectObject(oldBrush);
    }
    m_dc.BitBlt(rect.left, rect.top, width, height, &mem, 0, 0, SRCCOPY);
    mem.SelectObject(oldPen);
    mem.SelectObject(oldBitmap);
}

// Draws up to nWidth one-pixel outlines, each one pixel inside the last: a circle when the area is
// square, a stadium (two half circles joined by straight sides) otherwise. FALSE when rect is 4
// pixels or less in either direction, or the work bitmap fails.
BOOL CKvoPDrawManager::DrawGradientRing(CRect rect, COLORREF colorStart, COLORREF colorFinish, COLORREF colorBorder,
                                        int nAngle, int nWidth, COLORREF clrFace) {
    if (rect.Width() <= 4 || rect.Height() <= 4) return FALSE;
    CWorkBitmap work;
    if (!work.Create(m_dc, rect.left, rect.top, rect.Width(), rect.Height())) return FALSE;

    // Per-degree step over half a turn; the added 0.5 lets the far side reach colorFinish. Start
    // 0, finish 255: step 255.5 / 180, about 1.419; at 90 degrees 0 + 127.7 + 0.5 gives 128, at
    // 180 degrees 256 clamps to 255.
    const double stepR = (GetRValue(colorFinish) + 0.5 - GetRValue(colorStart)) * 0.005555555555555556;
    const double stepG = (GetGValue(colorFinish) + 0.5 - GetGValue(colorStart)) * 0.005555555555555556;
    const double stepB = (GetBValue(colorFinish) + 0.5 - GetBValue(colorStart)) * 0.005555555555555556;

    CRect r(0, 0, rect.Width(), rect.Height());
    for (int ring = 0; ring < nWidth && r.Width() > 0 && r.Height() > 0; ++ring) {
        const int radius = std::min(r.Width(), r.Height()) / 2;
        const int excess = r.Width() - r.Height();
        const CPoint centre = r.CenterPoint();

        // The face is filled under the outermost ring only, as a circle or as two circles of
        // diameter 2*radius at the ends joined by a rectangle, then flushed so it is in the DIB
        // before the pixel writes below.
        if (ring == 0 && clrFace != (COLORREF)-1) {
            CDC& dc = work.Dc();
            CBrush brush;
            if (brush.CreateSolidBrush(clrFace)) {
                HGDIOBJ oldPen = dc.SelectObject(::GetStockObject(NULL_PEN));
                CBrush* oldBrush = dc.SelectObject(&brush);
                const int d = 2 * radius;
                if (excess == 0) {
                    dc.Ellipse(r.left, r.top, r.right + 1, r.bottom + 1);
                } else if (excess > 0) {
                    dc.Ellipse(r.left, r.top, r.left + d + 1, r.top + d + 1);
                    dc.Ellipse(r.right - d, r.top, r.right + 1, r.top + d + 1);
                    dc.Rectangle(r.left + radius, r.top, r.right - radius + 1, r.top + d + 1);
                } else {
                    dc.Ellipse(r.left, r.top, r.left + d + 1, r.top + d + 1);
                    dc.Ellipse(r.left, r.bottom - d, r.left + d + 1, r.bottom + 1);
                    dc.Rectangle(r.left, r.top + radius, r.left + d + 1, r.bottom - radius + 1);
                }
                dc.SelectObject(oldBrush);
                dc.SelectObject(oldPen);
                ::GdiFlush();
            }
        }

        const double start = nAngle * kPi / 180;
        const double end = start + 6.2831852;
        bool havePrev = false;
        int prevX = 0, prevY = 0, prevSide = 0;
        int k = 0;
        // One point per degree from nAngle round a full turn; param rises from 0 to 180 and falls
        // again, so the colour reaches colorFinish opposite nAngle and returns to colorStart.
        for (double angle = start; angle < end; angle += 0.017453292222222222, ++k) {
            int param = k < 180 ? k : 360 - k;
            COLORREF color;
            // Only the outermost ring takes colorBorder, and only when one is given.
            if (ring == 0 && colorBorder != (COLORREF)-1) {
                color = colorBorder;
            } else {
                color = RGB(Clamp255((int)(GetRValue(colorStart) + param * stepR + 0.5)),
                            Clamp255((int)(GetGValue(colorStart) + param * stepG + 0.5)),
                            Clamp255((int)(GetBValue(colorStart) + param * stepB + 0.5)));
            }
            const DWORD pixel = ToPixel(color);
            // Offsets are truncated toward zero. For a 40 by 20 area, radius is 10 and excess 20,
            // so a point at x 30 moves to 40, beyond the last column 39, and is dropped.
            int x = centre.x + (int)(std::cos(angle) * radius);
            int y = centre.y + (int)(std::sin(angle) * radius);
            // A stadium: each half is pushed outward along its long side.
            int side = 0;
            // Wide areas split into halves at centre.x and tall ones at centre.y; for a square
            // side stays 0, so no straight sides are filled.
            if (excess > 0) {
                side = x >= centre.x ? 1 : -1;
                x += side * (excess / 2);
            } else if (excess < 0) {
                side = y >= centre.y ? 1 : -1;
                y += side * (-excess / 2);
            }
            // Points outside the work bitmap (the outermost ring of an even size) are dropped.
            if (DWORD* p = work.At(x, y)) *p = pixel;
            // At a crossing the two points lie about excess pixels apart; the gap is filled along
            // the current point's row, or its column for tall areas.
            if (havePrev && side != prevSide) {
                // Crossing to the other half: the straight side between the two points.
                if (excess > 0) {
                    for (int xi = std::min(x, prevX) + 1; xi < std::max(x, prevX); ++xi)
                        if (DWORD* p = work.At(xi, y)) *p = pixel;
                } else {
                    for (int yi = std::min(y, prevY) + 1; yi < std::max(y, prevY); ++yi)
                        if (DWORD* p = work.At(x, yi)) *p = pixel;
                }
            }
            havePrev = true;
            prevX = x;
            prevY = y;
            prevSide = side;
        }
        // Rings stop early once r has no width or height left.
        r.DeflateRect(1, 1);
    }
    work.CopyBack(m_dc);
    return TRUE;
}

// ---------------------------------------------------------------- pixel work

BOOL CKvoPDrawManager::HighlightRect(CRect rect, int nPercentage, COLORREF clrTransparent, int nTolerance,
                                     COLORREF clrBlend) {
    // Percentage 100 leaves pixels unchanged, so nothing is read or written.
    if (nPercentage == 100 || rect.IsRectEmpty()) return TRUE;
    if (kvoGlobalData.m_nBitsPerPixel <= 8) {
        m_dc.FillRect(rect, &kvoGlobalData.m_brLight);
        return TRUE;
    }
    // A blend beyond 100 percent is refused.
    if (clrBlend != (COLORREF)-1 && nPercentage > 100) return FALSE;

    CWorkBitmap work;
    if (!work.Create(m_dc, rect.left, rect.top, rect.Width(), rect.Height())) return FALSE;
    const bool hasTransparent = clrTransparent != (COLORREF)-1;
    const DWORD transparent = ToPixel(clrTransparent);
    const COLORREF hilite = kvoGlobalData.m_clrBtnHilite;
    for (int y = 0; y < work.Height(); ++y)
        for (int x = 0; x < work.Width(); ++x) {
            DWORD* p = work.At(x, y);
            COLORREF c = FromPixel(*p);
            bool change;
            // With a tolerance, a pixel is left alone only when every channel differs from
            // clrTransparent by less than it: tolerance 3 leaves (10,10,10) against (12,10,10).
            // Below 1, only an exact match is left alone.
            if (!hasTransparent) {
                change = true;
            } else if (nTolerance < 1) {
                change = *p != transparent;
            } else {
                change = std::abs(GetRValue(c) - GetRValue(clrTransparent)) >= nTolerance ||
                         std::abs(GetGValue(c) - GetGValue(clrTransparent)) >= nTolerance ||
                         std::abs(GetBValue(c) - GetBValue(clrTransparent)) >= nTolerance;
            }
            if (!change) continue;
            COLORREF out;
            // -1 mixes a third of the button highlight with two thirds of the pixel: 255 over 0
            // gives 85. Without clrBlend the percentage scales through ScaleRgb (120 turns 200
            // into 240 and lifts 0 to 51); with it, each channel moves that share toward clrBlend,
            // 25 percent from 100 toward 200 giving 125.
            if (nPercentage == -1) {
                out = RGB((GetRValue(hilite) + 2 * GetRValue(c)) / 3, (GetGValue(hilite) + 2 * GetGValue(c)) / 3,
                          (GetBValue(hilite) + 2 * GetBValue(c)) / 3);
            } else if (clrBlend == (COLORREF)-1) {
                double f = nPercentage * 0.01;
                out = ScaleRgb(c, f, f, f);
            } else {
                auto blend = [nPercentage](int ch, int b) {
                    return std::min(255, ch + ::MulDiv(b - ch, nPercentage, 100));
                };
                out = RGB(blend(GetRValue(c), GetRValue(clrBlend)), blend(GetGValue(c), GetGValue(clrBlend)),
                          blend(GetBValue(c), GetBValue(clrBlend)));
            }
            *p = ToPixel(out);
        }
    work.CopyBack(m_dc);
    return TRUE;
}

// Unlike HighlightRect, transparency is an exact match only, and every other pixel is greyed
// whatever the percentage.
BOOL CKvoPDrawManager::GrayRect(CRect rect, int nPercentage, COLORREF clrTransparent, COLORREF clrDisabled) {
    if (rect.IsRectEmpty()) return TRUE;
    if (kvoGlobalData.m_nBitsPerPixel <= 8) {
        m_dc.FillRect(rect, &kvoGlobalData.m_brLight);
        return TRUE;
    }
    CWorkBitmap work;
    if (!work.Create(m_dc, rect.left, rect.top, rect.Width(), rect.Height())) return FALSE;
    const COLORREF disabled = clrDisabled == (COLORREF)-1 ? kvoGlobalData.m_clrBtnHilite : clrDisabled;
    const bool hasTransparent = clrTransparent != (COLORREF)-1;
    const DWORD transparent = ToPixel(clrTransparent);
    for (int y = 0; y < work.Height(); ++y)
        for (int x = 0; x < work.Width(); ++x) {
            DWORD* p = work.At(x, y);
            if (hasTransparent && *p == transparent) continue;
            double h, l, s;
            // The grey keeps the HLS lightness: pure red has lightness 0.5 and becomes 127 on each
            // channel.
            RgbToHls(FromPixel(*p), &h, &l, &s);
            COLORREF grey = HlsToRgb(h, l, 0);
            COLORREF out;
            // -1 moves the grey halfway toward clrDisabled, the button highlight by default: 127
            // toward 255 gives 191. Otherwise the grey is scaled by the percentage.
            if (nPercentage == -1) {
                auto half = [](int g, int d) { return std::min(255, g + (d - g) / 2); };
                out = RGB(half(GetRValue(grey), GetRValue(disabled)), half(GetGValue(grey), GetGValue(disabled)),
                          half(GetBValue(grey), GetBValue(disabled)));
            } else {
                double f = nPercentage * 0.01;
                out = ScaleRgb(grey, f, f, f);
            }
            *p = ToPixel(out);
        }
    work.CopyBack(m_dc);
    return TRUE;
}

// When both saved bitmaps hold handles they are drawn back and nothing is darkened. Otherwise the
// strips right of and below rect (left of and below when bRightShadow is FALSE) are darkened
// inside a work bitmap starting at originX.
BOOL CKvoPDrawManager::DrawShadow(CRect rect, int nDepth, int outerBrightness, int innerBrightness,
                                  CBitmap* pBmpSaveBottom, CBitmap* pBmpSaveRight, COLORREF clrBase,
                                  BOOL bRightShadow) {
    const int d = nDepth;
    if (d <= 0 || rect.IsRectEmpty()) return TRUE;
    const int w = rect.Width(), h = rect.Height();
    const int stripLeft = bRightShadow ? rect.right : rect.left - d;
    const int bottomLeft = bRightShadow ? rect.left : rect.left - d;

    if (pBmpSaveBottom && pBmpSaveRight && pBmpSaveBottom->m_hObject && pBmpSaveRight->m_hObject) {
        m_dc.DrawState(CPoint(stripLeft, rect.top), CSize(d, h + d), pBmpSaveRight, DSS_NORMAL);
        m_dc.DrawState(CPoint(bottomLeft, rect.bottom), CSize(w + d, d), pBmpSaveBottom, DSS_NORMAL);
        return TRUE;
    }

    const int originX = bRightShadow ? rect.left : rect.left - d;
    CWorkBitmap work;
    if (!work.Create(m_dc, originX, rect.top, w + d, h + d)) return FALSE;

    // Brightness falls in whole percent per pixel: depth 4, inner 100 and outer 60 give t 10,
    // straight lines at 100, 90, 80, 70 from rect outward, and corner lines at 60, 70, 80, 90 as i
    // grows.
    const int t = (innerBrightness - outerBrightness) / d;
    auto straight = [&](int i) { return innerBrightness - i * t; };
    auto corner = [&](int i) { return innerBrightness - d * t + i * t; };
    const bool hasBase = clrBase != (COLORREF)-1;
    auto shade = [&](int x, int y, int percent) {
        // A left shadow mirrors the right-hand layout about rect's vertical centre: column right +
        // i maps to left - i.
        if (!bRightShadow) x = rect.left + rect.right - x;
        DWORD* p = work.At(x - originX, y - rect.top);
        if (!p) return;
        COLORREF c = ScaleColor(FromPixel(*p), percent);
        // A base colour then takes a quarter share of the darkened pixel.
        if (hasBase) {
            auto mix = [](int ch, int b) { return std::min(255, (3 * ch + b) / 4); };
            c = RGB(mix(GetRValue(c), GetRValue(clrBase)), mix(GetGValue(c), GetGValue(clrBase)),
                    mix(GetBValue(c), GetBValue(clrBase)));
        }
        *p = ToPixel(c);
    };
    const int left = rect.left, top = rect.top, right = rect.right, bottom = rect.bottom;
    for (int i = 0; i < d; ++i) {
        // Step i draws one line of each part: the lower-left corner column, the bottom row, the
        // right column and the upper-right corner row, the corner lines shortening as i grows.
        for (int y = bottom - 1; y <= bottom + d - i - 2; ++y) shade(left + d + i, y, corner(i));
        for (int x = left + 2 * d - i; x <= right + i - 1; ++x) shade(x, bottom - 1 + i, straight(i));
        for (int y = top + 2 * d - i - 1; y <= bottom - 1 + i; ++y) shade(right + i, y, straight(i));
        for (int x = right; x <= right + d - i - 1; ++x) shade(x, top + d - 1 + i, corner(i));
    }
    work.CopyBack(m_dc);

    // Keep what is on screen now, so a repaint draws it back instead of darkening again.
    auto save = [this](CBitmap* target, int x, int y, int cx, int cy, int bmpCx, int bmpCy) {
        if (!target) return;
        target->DeleteObject();
        CDC mem;
        // The target's old bitmap has already been deleted, so a failure here leaves it empty and
        // the next call darkens again.
        if (!mem.CreateCompatibleDC(&m_dc) || !target->CreateCompatibleBitmap(&m_dc, bmpCx, bmpCy)) return;
        CBitmap* old = mem.SelectObject(target);
        mem.BitBlt(0, 0, cx, cy, &m_dc, x, y, SRCCOPY);
        mem.SelectObject(old);
    };
    // Both must end up with bitmaps for the next call to take the redraw path.
    save(pBmpSaveRight, stripLeft, top, d, h + d, d + 1, h + d);
    save(pBmpSaveBottom, bottomLeft, bottom, w + d, d, w + d, d + 1);
    return TRUE;
}

// ---------------------------------------------------------------- colours

COLORREF CKvoPDrawManager::ScaleColor(COLORREF color, int nPercentage) {
    // Integer percent, clamped per channel: 150 percent of 200 is 300, kept at 255.
    auto scale = [nPercentage](int ch) { return Clamp255(ch * nPercentage / 100); };
    return RGB(scale(GetRValue(color)), scale(GetGValue(color)), scale(GetBValue(color)));
}

COLORREF CKvoPDrawManager::ScaleRgb(COLORREF color, double dRed, double dGreen, double dBlue) {
    auto scale = [](int ch, double f) {
        // A zero channel cannot be scaled up, so a factor above 1 turns it into (f - 1) * 255: 1.5
        // gives 128, letting black lighten.
        if (ch == 0 && f > 1) return Clamp255((int)((f - 1) * 255 + 0.5));
        return Clamp255((int)(ch * f + 0.5));
    };
    return RGB(scale(GetRValue(color), dRed), scale(GetGValue(color), dGreen), scale(GetBValue(color), dBlue));
}

COLORREF CKvoPDrawManager::MixColors(COLORREF colorA, COLORREF colorB, int nPercentA) {
    // nPercentA is colorA's share: 25 percent of 200 mixed with 0 gives 50.
    auto mix = [nPercentA](int a, int b) { return Clamp255((nPercentA * a + (100 - nPercentA) * b) / 100); };
    return RGB(mix(GetRValue(colorA), GetRValue(colorB)), mix(GetGValue(colorA), GetGValue(colorB)),
               mix(GetBValue(colorA), GetBValue(colorB)));
}

// Hue comes from the weighted RGB mix, saturation is the weighted average of colorB's and the
// mix's, and value is colorB's; a light factor other than 1 then scales HLS lightness, capped at
// 1. Weights summing to zero give black.
COLORREF CKvoPDrawManager::MixColorsHsv(COLORREF colorA, COLORREF colorB, double dLightFactor, int nWeightA,
                                        int nWeightB) {
    const int sum = nWeightA + nWeightB;
    if (sum == 0) return 0;
    auto mix = [&](int a, int b) { return Clamp255((nWeightA * a + nWeightB * b) / sum); };
    COLORREF mixed = RGB(mix(GetRValue(colorA), GetRValue(colorB)), mix(GetGValue(colorA), GetGValue(colorB)),
                         mix(GetBValue(colorA), GetBValue(colorB)));
    double hMix, sMix, vMix, hB, sB, vB;
    RgbToHsv(mixed, &hMix, &sMix, &vMix);
    RgbToHsv(colorB, &hB, &sB, &vB);
    double sat = (nWeightB * sB + nWeightA * sMix) / sum;
    COLORREF result = HsvToRgb(hMix, sat, vB);
    if (dLightFactor != 1.0) {
        double h, l, s;
        RgbToHls(result, &h, &l, &s);
        result = HlsToRgb(h, std::min(1.0, l * dLightFactor), s);
    }
    return result;
}

// Hue and saturation are fractions of 1, hue in [0, 1); greys get hue 0 and saturation 0.
void CKvoPDrawManager::RgbToHls(COLORREF color, double* pHue, double* pLight, double* pSat) {
    const double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    const double l = (mx + mn) / 2;
    double h = 0, s = 0;
    if (mx != mn) {
        const double delta = mx - mn;
        s = l >= 0.5 ? delta / (2 - mx - mn) : delta / (mx + mn);
        if (r == mx)
            h = (g - b) / delta;
        else if (g == mx)
            h = 2 + (b - r) / delta;
        else
            h = 4 + (r - g) / delta;
        h /= 6;
        if (h < 0) h += 1;
    }
    if (pHue) *pHue = h;
    if (pLight) *pLight = l;
    if (pSat) *pSat = s;
}

COLORREF CKvoPDrawManager::HlsToRgb(double hue, double light, double sat) {
    // Zero saturation gives a grey of the lightness, truncated rather than rounded.
    if (sat == 0) {
        int grey = Clamp255((int)(light * 255));
        return RGB(grey, grey, grey);
    }
    const double m2 = light <= 0.5 ? light * (1 + sat) : light + sat - light * sat;
    const double m1 = 2 * light - m2;
    // v wraps its hue once into [0, 1] and maps it piecewise to one channel; red reads hue + 1/3,
    // blue hue - 1/3. Hue 0, lightness 0.5, saturation 1 gives m1 0, m2 1 and pure red.
    auto v = [m1, m2](double h) {
        if (h < 0) h += 1;
        if (h > 1) h -= 1;
        if (6 * h < 1) return m1 + (m2 - m1) * 6 * h;
        if (2 * h < 1) return m2;
        if (3 * h < 2) return m1 + (m2 - m1) * (2.0 / 3 - h) * 6;
        return m1;
    };
    return RGB(Clamp255((int)(255 * v(hue + 1.0 / 3))), Clamp255((int)(255 * v(hue))),
               Clamp255((int)(255 * v(hue - 1.0 / 3))));
}

// As HlsToRgb with hue in degrees: 0.016666668 is 1/60, the thirds become 120 degrees, and m1 and
// m2 are held as float.
COLORREF CKvoPDrawManager::HlsToRgbDegrees(double hue, double light, double sat) {
    if (sat == 0) {
        int grey = Clamp255((int)(light * 255));
        return RGB(grey, grey, grey);
    }
    const float m2 = (float)(light <= 0.5 ? light * (1 + sat) : light + sat - light * sat);
    const float m1 = (float)(2 * light - m2);
    auto v = [m1, m2](double h) {
        if (h < 0) h += 360;
        if (h > 360) h -= 360;
        if (h < 60) return m1 + (m2 - m1) * h * 0.016666668;
        if (h < 180) return (double)m2;
        if (h < 240) return m1 + (m2 - m1) * (240 - h) * 0.016666668;
        return (double)m1;
    };
    return RGB(Clamp255((int)(255 * v(hue + 120))), Clamp255((int)(255 * v(hue))), Clamp255((int)(255 * v(hue - 120))));
}

void CKvoPDrawManager::RgbToHsv(COLORREF color, double* pHue, double* pSat, double* pValue) {
    const double r = GetRValue(color) / 255.0, g = GetGValue(color) / 255.0, b = GetBValue(color) / 255.0;
    const double mx = std::max({r, g, b}), mn = std::min({r, g, b});
    double h, s;
    // Black has no hue and reports -1 with saturation 0; other greys report hue 60.
    if (mx == 0) {
        s = 0;
        h = -1;
    } else {
        s = (mx - mn) / mx;
        const double delta = mx - mn;
        if (delta == 0) {
            h = 60;
        } else {
            if (r == mx)
                h = (g - b) / delta;
            else if (g == mx)
                h = 2 + (b - r) / delta;
            else
                h = 4 + (r - g) / delta;
            h *= 60;
            if (h < 0) h += 360;
        }
    }
    if (pHue) *pHue = h;
    if (pSat) *pSat = s;
    if (pValue) *pValue = mx;
}

COLORREF CKvoPDrawManager::HsvToRgb(double hue, double sat, double value) {
    auto c = [](double x) { return Clamp255((int)(x * 255 + 0.5)); };
    // With no saturation the hue does not matter.
    if (sat == 0) return RGB(c(value), c(value), c(value));
    // Hue is an angle: 360 is red again, not the sixth sector's magenta.
    hue = std::fmod(hue, 360.0);
    if (hue < 0) hue += 360;
    // Sector i is 0 to 5 after the fold and f the position within it: hue 90 gives i 1, f 0.5, so
    // red is q = value * (1 - sat / 2).
    const int i = (int)std::floor(hue / 60);
    const double f = hue / 60 - i;
    const double p = value * (1 - sat), q = value * (1 - sat * f), t = value * (1 - sat * (1 - f));
    switch (i) {
    case 0: return RGB(c(value), c(t), c(p));
    case 1: return RGB(c(q), c(value), c(p));
    case 2: return RGB(c(p), c(value), c(t));
    case 3: return RGB(c(p), c(q), c(value));
    case 4: return RGB(c(t), c(p), c(value));
    default: return RGB(c(value), c(p), c(q));
    }
}
