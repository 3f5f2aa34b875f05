// Filling a region fast. GDI fills a region rectangle by rectangle, converting each one
// through the context's mapping; the outline of an ellipse or a pencil stroke has hundreds
// of thin rectangles. Taken into a memory context's clip, the region is filled by one
// pattern copy over its box instead, at about half the cost and to the same pixels.
#pragma once
#include <windows.h>

#include <vector>

// Fills the region, moved by (dx, dy) logical units, with the brush, as ::FillRgn would
// (the region is given back unmoved). The context maps logical units one to one (MM_TEXT,
// no world transform) and mixes in copy mode (R2_COPYPEN); the caller checks both. Other
// contexts than memory contexts (a metafile records what it is given) get ::FillRgn.
void FillRegionAt(HDC hdc, HRGN region, HBRUSH brush, int dx, int dy);

// The region of the rectangles (sorted along the rows, none overlapping; bound holds them
// all), or null when the system refuses it. Built in small pieces joined pairwise: the
// system joins each rectangle it is given at once to all the ones before it, which costs
// the square of their number.
HRGN RegionOfRects(const std::vector<RECT>& rects, const RECT& bound);
