// The plain colours the control and the programs paint with, each named once.
#pragma once
#include <windows.h>

// Black, white and the two greys.
constexpr COLORREF kColourBlack = RGB(0, 0, 0);
constexpr COLORREF kColourWhite = RGB(255, 255, 255);
constexpr COLORREF kColourGrey = RGB(128, 128, 128);
constexpr COLORREF kColourSilver = RGB(192, 192, 192);

// The primaries and the mixes the pens and palettes start with.
constexpr COLORREF kColourRed = RGB(255, 0, 0);
constexpr COLORREF kColourGreen = RGB(0, 255, 0);
constexpr COLORREF kColourBlue = RGB(0, 0, 255);
constexpr COLORREF kColourYellow = RGB(255, 255, 0);
constexpr COLORREF kColourMagenta = RGB(255, 0, 255);
constexpr COLORREF kColourCyan = RGB(0, 255, 255);

// The colour pickers' palette entry 0-63: each of red, green and blue one of 0, 85, 170 and
// 255, red changing slowest and blue fastest (0 black, 63 white).
constexpr COLORREF ColorPaletteEntry(int index) {
    return RGB(85 * (index / 16), 85 * ((index / 4) % 4), 85 * (index % 4));
}

// The near-white that off-screen surfaces, picture strips and near-white lists are filled
// with. Copies and image lists treat it as the transparent colour, so white drawn on such a
// surface stays visible.
constexpr COLORREF kColourNearWhite = RGB(254, 254, 254);
