// The system's line walk (LineDDA) with a callable: f(x, y) is called for every point of
// the line from its start up to, but not including, its end. A zero-length line walks
// no points.
#pragma once
#include <windows.h>
#include <algorithm>
#include <climits>
#include <cmath>
#include <type_traits>

namespace ink_detail {
template <class F>
void CALLBACK LineWalkThunk(int x, int y, LPARAM data) {
    (*reinterpret_cast<F*>(data))(x, y);
}
}  // namespace ink_detail

template <class F>
void WalkLine(int x1, int y1, int x2, int y2, F&& f) {
    using Fn = std::remove_reference_t<F>;
    ::LineDDA(x1, y1, x2, y2, &ink_detail::LineWalkThunk<Fn>, reinterpret_cast<LPARAM>(&f));
}

// The longest line walked point by point by the system's walk; longer lines (which only
// damaged files hold) are walked by the same stepping rule computed for each point.
constexpr long long kLongestSystemWalk = 1 << 16;

// WalkLine reduced to the points that lie in the area (right and bottom edges excluded):
// the cost is that of the part of the line inside it, whatever the line's length. Lines
// up to kLongestSystemWalk give exactly the points WalkLine gives. f(x, y, step) also gets
// the point's step (0 for the start); the steps given are consecutive, since the area is
// a rectangle. Returns the number of steps of the whole walk. Lines longer than
// `longestSystemWalk` are walked by the computed rule (which steps over the part outside
// the area); 0 walks every line so.
template <class F>
long long WalkLineStepsWithin(const RECT& area, int x1, int y1, int x2, int y2, F&& f,
                              long long longestSystemWalk = kLongestSystemWalk) {
    auto inside = [&](long long x, long long y) {
        return x >= area.left && x < area.right && y >= area.top && y < area.bottom;
    };
    const long long dx = (long long)x2 - x1, dy = (long long)y2 - y1;
    const long long steps = std::max(dx < 0 ? -dx : dx, dy < 0 ? -dy : dy);
    if (steps == 0 || area.left >= area.right || area.top >= area.bottom) return steps;
    // Quick refusal: the line's box misses the area.
    if (std::max(x1, x2) < area.left || std::min(x1, x2) >= area.right || std::max(y1, y2) < area.top ||
        std::min(y1, y2) >= area.bottom)
        return steps;
    if (steps <= longestSystemWalk) {
        long long step = 0;
        WalkLine(x1, y1, x2, y2, [&](int x, int y) {
            if (inside(x, y)) f(x, y, step);
            ++step;
        });
        return steps;
    }
    // The steps whose point can lie in the area: along each axis, step i sits at
    // start + i x d / steps (rounded), so the range follows from the area's edges.
    long long lo = 0, hi = steps - 1;
    auto limit = [&](long long start, long long d, long long low, long long high) {
        if (d == 0) return;
        // i x d / steps in [low - start - 1, high - start + 1], solved for i.
        long long a = (low - start - 1), b = (high - start + 1);
        if (d < 0) {
            std::swap(a, b);
            a = -a;
            b = -b;
            d = -d;
        }
        auto bounded = [&](double v) { return (long long)std::clamp(v, -2.0, (double)steps + 2.0); };
        const long long from = bounded(std::floor((double)a * (double)steps / (double)d)) - 1;
        const long long to = bounded(std::ceil((double)b * (double)steps / (double)d)) + 1;
        lo = std::max(lo, from);
        hi = std::min(hi, to);
    };
    limit(x1, dx, area.left, area.right - 1);
    limit(y1, dy, area.top, area.bottom - 1);
    // The walk moves one unit along the longer axis each step and one along the other
    // whenever that axis' exact position is more than half a unit past the current one.
    const bool xMajor = (dx < 0 ? -dx : dx) > (dy < 0 ? -dy : dy);
    const long long minor = xMajor ? (dy < 0 ? -dy : dy) : (dx < 0 ? -dx : dx);
    auto offset = [&](long long i) {
        return (long long)(((__int128)2 * i * minor + steps - 1) / ((__int128)2 * steps));
    };
    for (long long i = std::max(lo, 0LL); i <= hi; ++i) {
        const long long m = offset(i);
        const long long x = x1 + (xMajor ? i : m) * (dx < 0 ? -1 : 1);
        const long long y = y1 + (xMajor ? m : i) * (dy < 0 ? -1 : 1);
        if (inside(x, y)) f((int)x, (int)y, i);
    }
    return steps;
}

// The same without the steps.
template <class F>
void WalkLineWithin(const RECT& area, int x1, int y1, int x2, int y2, F&& f) {
    WalkLineStepsWithin(area, x1, y1, x2, y2, [&](int x, int y, long long) { f(x, y); });
}

// The area a walk drawing into the DC needs to visit: the DC's clip box widened by the
// margin (how far ink drawn at a point can reach); the whole range when there is no box.
inline RECT InkWalkArea(HDC dc, int margin) {
    RECT box{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    if (::GetClipBox(dc, &box) == ERROR || margin < 0) return RECT{INT_MIN / 2, INT_MIN / 2, INT_MAX / 2, INT_MAX / 2};
    margin = std::min(margin, 1 << 24);
    return RECT{box.left - margin, box.top - margin, box.right + margin, box.bottom + margin};
}
