#include "control/document/WordPageGeometry.h"

CRect WordPagePaperRect(int index, int paperWidth, int paperHeight) {
    long long top = (long long)index * (paperHeight + kWordPageGap) + kWordPageGap;
    return CRect(kWordPageGap, (int)top, paperWidth + kWordPageGap, (int)(top + paperHeight));
}

int WordPageAtPoint(int x, int y, int paperWidth, int paperHeight, CRect* rect) {
    if (paperWidth <= 0 || paperHeight <= 0) return -1;
    if (x < kWordPageGap || x >= paperWidth + kWordPageGap || y < kWordPageGap) return -1;
    // The page is found by division, so no point can keep a search going.
    long long index = ((long long)y - kWordPageGap) / ((long long)paperHeight + kWordPageGap);
    if (index >= kWordPageLimit) return -1;
    CRect page = WordPagePaperRect((int)index, paperWidth, paperHeight);
    if (y >= page.bottom) return -1;  // in the gap below the page
    if (rect) *rect = page;
    return (int)index;
}
