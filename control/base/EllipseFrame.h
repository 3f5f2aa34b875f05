// Ellipses with a wide outline, drawn fast. The system draws an ellipse with a pen wider
// than one pixel as the union of many small pieces, which costs more than a picture of
// the same size; the pixels depend only on the box's size and the pen's width, so they are
// worked out once per size, kept as two regions (the outline and the inside), and filled
// from then on.
#pragma once
#include <windows.h>

// What ::Ellipse draws with the DC's pen and brush, pixel for pixel. The cached regions
// serve a solid pen 2 to 6 pixels wide over a solid or hollow brush, copy mode, a box at
// least 10 pixels each way, and a DC of 16 bits a pixel or more without scaling or
// rotation; anything else goes to ::Ellipse. Not for use inside a path bracket. Returns
// what ::Ellipse would.
BOOL DrawEllipseFrame(HDC hdc, int left, int top, int right, int bottom);

// Frees the cached regions. The cache frees the oldest itself: beyond 512 sizes, but not
// those drawn in the open paint pass (see PaintPass.h) unless it holds 1024.
void ClearEllipseFrameCache();
// The sizes kept, for tests.
int EllipseFrameCacheCount();
