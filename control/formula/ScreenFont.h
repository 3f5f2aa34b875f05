// Fonts made on the screen's device context in the default text mapping, so that one
// device unit stands for one twip: what formula layout measures with.
#pragma once
#include <windows.h>
#include "platform/String.h"

struct ScreenFontMetrics {
    int height = 0;  // tmHeight
    int ascent = 0;  // tmAscent
    int width = 0;   // advance of the character, or extent of the text asked for
};

// lfHeight = height (negative for a character height, positive for a cell height). text
// may be empty; for a single character its advance width (GetCharWidthW) is given.
ScreenFontMetrics MeasureOnScreen(const wchar_t* face, int lfHeight, bool bold, const CString& text, bool charWidth);
