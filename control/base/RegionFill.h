// Filling a region fast. GDI fills a region rectangle by rectangle, converting each one
// through the context's mapping; the outline of an ellipse or a pencil stroke has hundreds
// of thin rectangles. Taken into a memory context's clip, the region is filled by one
// pattern copy over its box instead, at about half the cost and to the same pixels.
#pragma once
#include <windows.h>

// Fills the region, moved by (dx, dy) logical units, with the brush, as ::FillRgn would
// (the region is given back unmoved). The context maps logical units one to one (MM_TEXT,
// no world transform) and mixes in copy mode (R2_COPYPEN); the caller checks both. Other
// contexts than memory contexts (a metafile records what it is given) get ::FillRgn.
void FillRegionAt(HDC hdc, HRGN region, HBRUSH brush, int dx, int dy);
