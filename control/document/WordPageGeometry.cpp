#include "control/document/WordPageGeometry.h"

#include <algorithm>
#include <climits>

namespace {
// Coordinates beyond the int range (only absurd paper sizes reach them) stop at its edge.
int ClampToInt(long long v) {
    return (int)std::clamp<long long>(v, INT_MIN, INT_MAX);
}
}  // namespace

CRect WordPagePaperRect(int index, int paperWidth, int paperHeight) {
    long long top = (long long)index * ((long long)paperHeight + kWordPageGap) + kWordPageGap;
    return CRect(kWordPageGap, ClampToInt(top), ClampToInt((long long)paperWidth + kWordPageGap),
                 ClampToInt(top + paperHeight));
}

int WordPageAtPoint(int x, int y, int paperWidth, int paperHeight, CRect* rect) {
    if (paperWidth <= 0 || paperHeight <= 0) return -1;
    if (x < kWordPageGap || x >= (long long)paperWidth + kWordPageGap || y < kWordPageGap) return -1;
    // The page is found by division, so no point can keep a search going.
    long long index = ((long long)y - kWordPageGap) / ((long long)paperHeight + kWordPageGap);
    if (index >= kWordPageLimit) return -1;
    long long top = index * ((long long)paperHeight + kWordPageGap) + kWordPageGap;
    if (y >= top + paperHeight) return -1;  // in the gap below the page
    if (rect) *rect = WordPagePaperRect((int)index, paperWidth, paperHeight);
    return (int)index;
}
