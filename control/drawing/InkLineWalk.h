// The system's line walk (LineDDA) with a callable: f(x, y) is called for every point of
// the line from its start up to, but not including, its end. A zero-length line walks
// no points.
#pragma once
#include <windows.h>
#include <type_traits>

namespace ink_detail {
template <class F>
void CALLBACK LineWalkThunk(int x, int y, LPARAM data)
{
    (*reinterpret_cast<F*>(data))(x, y);
}
} // namespace ink_detail

template <class F>
void WalkLine(int x1, int y1, int x2, int y2, F&& f)
{
    using Fn = std::remove_reference_t<F>;
    ::LineDDA(x1, y1, x2, y2, &ink_detail::LineWalkThunk<Fn>, reinterpret_cast<LPARAM>(&f));
}
