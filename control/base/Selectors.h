// Scoped selection of a pen, brush or font into a device context, and the two style
// codes that shapes, text boxes and the drawing tools share.
//
// A selector creates its object and selects it when it is made, and remembers what was
// selected before. The caller selects the previous object back (RestoreSelection or
// Restore) before the selector is destroyed; destruction deletes only the object the
// selector created and does not touch the device context.
#pragma once
#include <windows.h>

#include <memory>

#include "platform/Gdi.h"

class CDC;

// A line style code selects a pen: style and width in 1/96 inch (see CPenSelector).
using LineStyleCode = WORD;
// A fill style code selects how an area is filled.
using FillStyleCode = WORD;

enum : FillStyleCode {
    kFillHatchFirst = 0,  // 0..5: HS_HORIZONTAL .. HS_DIAGCROSS in the fill colour
    kFillHatchLast = 5,
    kFillNone = 1000,  // the hollow stock brush
    kFillSolid = 1001,
    kFillPicture = 1002,  // media-store picture stretched over the shape
    kFillGradientFirst = 1003,
    kFillGradientLast = 1020,
    kFillPictureTiled = 1030,
    kFillTexture = 1031,
};

// The line style code of the thin solid pen (1/96 inch) that formulas and shapes draw their
// rules and outlines with.
constexpr int kThinLine = 2;

// The pen style and width (1/96 inch) of a line style code; codes 0, 1 and from 14 on
// draw no line.
void LineStyleOf(LineStyleCode code, int& penStyle, int& width);

class CPenSelector {
public:
    // Style and width from the line style code; the device width is ScaleLineWidth of the
    // width at the zoom, at least 1, and always 1 for the styled codes 3 to 6. (The code
    // is taken as an int so that a literal code picks this form, not the one below.)
    // Throws CResourceException when the pen cannot be made. With sharp corners, a solid
    // line wider than one device unit meets itself in mitred corners (a square stays
    // square) instead of round ones.
    enum class Corners { round, sharp };
    CPenSelector(CDC* pDC, double zoom, int code, COLORREF colour, Corners corners = Corners::round);
    // Sharp for the DC's current path when it is made of straight lines only; round when it
    // holds curves, which have no corners to keep and which the system strokes many times
    // slower with a mitring pen.
    static Corners CornersOfPath(HDC hdc);
    // Exactly this pen: a GDI pen style and a width in device units.
    CPenSelector(CDC* pDC, int penStyle, int width, COLORREF colour);
    ~CPenSelector() = default;
    CPenSelector(const CPenSelector&) = delete;
    CPenSelector& operator=(const CPenSelector&) = delete;

    // Selects the remembered pen back and forgets it; nothing when none is remembered.
    void RestoreSelection(CDC* pDC);
    int GetWidth() const { return m_width; }

private:
    void Select(CDC* pDC, int penStyle, int width, COLORREF colour, Corners corners = Corners::round);

    CPen m_pen;
    HGDIOBJ m_hPrevious = nullptr;
    int m_width = 0;
};

// The pen of consecutive lines: Use selects a pen of the line style code and colour, made
// again only when one of them differs from the pen already selected; Release selects the
// earlier pen back. Between Use and Release nothing else selects pens on the context.
class CPenRun {
public:
    CPenRun() = default;
    CPenRun(const CPenRun&) = delete;
    CPenRun& operator=(const CPenRun&) = delete;

    void Use(CDC* pDC, double zoom, int code, COLORREF colour);
    void Release(CDC* pDC);

private:
    std::unique_ptr<CPenSelector> m_pen;
    double m_zoom = 0.0;
    int m_code = 0;
    COLORREF m_colour = 0;
};

class CBrushSelector {
public:
    // 1000: the hollow stock brush (owns nothing); 0-5: a hatch brush; 1001: a solid
    // brush; any other code selects nothing and remembers nothing.
    CBrushSelector(CDC* pDC, FillStyleCode code, COLORREF colour);
    // A solid brush; throws CResourceException when it cannot be made.
    CBrushSelector(CDC* pDC, COLORREF colour);
    ~CBrushSelector() = default;
    CBrushSelector(const CBrushSelector&) = delete;
    CBrushSelector& operator=(const CBrushSelector&) = delete;

    void RestoreSelection(CDC* pDC);

private:
    void Select(CDC* pDC, HGDIOBJ hBrush);

    CBrush m_brush;
    HGDIOBJ m_hPrevious = nullptr;
};

class CFontSelector {
public:
    // A height of 0 is replaced by -1; otherwise the description is used as it is.
    CFontSelector(CDC* pDC, LOGFONTW logFont);
    ~CFontSelector() = default;
    CFontSelector(const CFontSelector&) = delete;
    CFontSelector& operator=(const CFontSelector&) = delete;

    // Selects the previous font back and forgets it.
    void Restore(CDC* pDC);
    CFont& GetFont() { return m_font; }

private:
    CFont m_font;
    HGDIOBJ m_hPrevious = nullptr;
};
