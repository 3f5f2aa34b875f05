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

CRect WordPageTextRect(int index, int paperWidth, int paperHeight, const CRect& margins) {
    long long top = (long long)index * ((long long)paperHeight + kWordPageGap) + kWordPageGap;
    return CRect(ClampToInt((long long)margins.left + kWordPageGap), ClampToInt(top + margins.top),
                 ClampToInt((long long)paperWidth - margins.right + kWordPageGap),
                 ClampToInt(top + paperHeight - margins.bottom));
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

int WordPageIndexAtY(int y, int paperHeight) {
    if (paperHeight <= 0) return 0;
    // Bottom of page i: i x (h + 200) + 200 + h; the first with bottom > y.
    long long pitch = (long long)paperHeight + kWordPageGap;
    long long first = (long long)y - kWordPageGap - paperHeight;  // bottom > y <=> i x pitch > first
    long long index = first < 0 ? 0 : first / pitch + 1;
    return (int)std::min<long long>(index, kWordPageLimit - 1);
}

std::vector<WordColumn> WordColumns(int left, int right, int count, int spacing) {
    std::vector<WordColumn> columns;
    const int t = right - left;
    const int space = kWordColumnSpaceUnit * spacing;
    switch (count) {
    case 1: columns.push_back({left, right}); break;
    case 2:
        columns.push_back({left, left + t / 2 - space / 2});
        columns.push_back({right - t / 2 + space / 2, right});
        break;
    case 3:
    case 4: {
        const int u = (t - (count - 1) * space) / count;
        int x = left;
        for (int i = 0; i < count; ++i) {
            const int r = i == count - 1 ? right : x + u;
            columns.push_back({x, r});
            x = r + space;
        }
        break;
    }
    default: break;
    }
    return columns;
}
