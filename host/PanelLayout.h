// The layout table of the tool panel, the page bars and the colour picker: every position,
// size and bitmap of those windows, and the pen presets the program starts with.
#pragma once
#include <windows.h>

// Seven signed values. Geometry records: the rectangle in the client area of the window
// that uses it and the normal, hot and disabled bitmap ids (0: none). Pen-preset records
// (50000-50011): colour A, colour C, colour B, selected colour index and width level; the
// last two values are unused.
struct PanelLayoutRecord {
    int id;
    int left, top, right, bottom;
    int bitmap, bitmapHot, bitmapDisabled;

    RECT Rect() const { return RECT{left, top, right, bottom}; }
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
};

// Builds the table; later calls change nothing.
void InitPanelLayout();
// The record of an id, null for an id the table does not hold (also before InitPanelLayout).
const PanelLayoutRecord* FindPanelLayout(int id);
