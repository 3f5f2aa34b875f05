// CKvoPMenuImages: the framework's small monochrome glyphs (arrows, check mark, window
// buttons, pins, chevrons), 9 by 9 pixels each, from the bitmap resource 16129 of the current
// resource module. Five strips hold the glyphs in five tints; they are built on first use
// and dropped when the system colours change, so the next use rebuilds them in the new
// colours. Without the resource nothing is drawn and every Draw answers FALSE.
//
// A replacement painter can stand in for the strips (tests of the looks use one to see which
// glyph a painter asked for and where).
#pragma once
#include <windows.h>
#include "platform/Dc.h"
#include "platform/Geometry.h"

#define IDB_KVO_MENU_IMAGES 16129

class CKvoPMenuImages {
public:
    enum Glyph {
        DownArrow = 0,
        RightArrow = 1,
        CheckMark = 2,
        Minimize = 3,
        Restore = 4,
        Close = 5,
        Maximize = 6,
        UpArrow = 7,
        DoubleDownArrow = 8,
        LeftArrow = 9,
        CloseSmall = 10,
        MoreButtons = 11,
        RadioDot = 12,
        LargeDownArrow = 13,
        LargeRightArrow = 14,
        PinHorz = 15,
        PinVert = 16,
        LargeLeftArrow = 17,
        Count = 33
    };
    // Any value other than the named ones draws white.
    enum Tint { Black = 0, Gray = 1, LightGray = 2, White = 3, DarkGray = 4 };
    using Painter = void (*)(CDC* pDC, int glyph, const CRect& cell, int tint);

    // The glyph cell (9 by 9); builds the strips first.
    static CSize Size();
    // Builds the five strips once; TRUE when they exist.
    static BOOL Initialize();
    // Draws the glyph with its top-left corner at pt, stretched to size (a side below 1: 9 by 9).
    static BOOL Draw(CDC* pDC, int glyph, CPoint pt, int tint = Black, CSize size = CSize(0, 0));
    // Draws the glyph centred in rect.
    static void Draw(CDC* pDC, int glyph, const CRect& rect, int tint);
    // Clears the strips; the next use rebuilds them.
    static void CleanUp();
    // Draws an item icon at the small-icon size (smaller when rect is), centred in rect.
    static BOOL DrawIconCentered(CDC* pDC, CRect rect, HICON hIcon);
    // Replaces the strips by a painter with its own cell size; a null painter puts the strips back.
    static void SetPainter(Painter painter, CSize size = CSize(9, 9));

private:
    static Painter s_painter;
    static CSize s_size;
};
