#include "control/base/RegionFill.h"

namespace {

void SystemFill(HDC hdc, HRGN region, HBRUSH brush, int dx, int dy) {
    ::OffsetRgn(region, dx, dy);
    ::FillRgn(hdc, region, brush);
    ::OffsetRgn(region, -dx, -dy);
}

}  // namespace

void FillRegionAt(HDC hdc, HRGN region, HBRUSH brush, int dx, int dy) {
    RECT box{};
    if (::GetObjectType(hdc) != OBJ_MEMDC || ::GetRgnBox(region, &box) == ERROR) {
        SystemFill(hdc, region, brush, dx, dy);
        return;
    }
    if (::IsRectEmpty(&box)) return;
    HRGN saved = ::CreateRectRgn(0, 0, 0, 0);
    const int had = saved ? ::GetClipRgn(hdc, saved) : -1;
    if (had < 0) {
        if (saved) ::DeleteObject(saved);
        SystemFill(hdc, region, brush, dx, dy);
        return;
    }
    // The clip is in device units: the region moves by the window and viewport origins too.
    POINT origin{0, 0};
    ::LPtoDP(hdc, &origin, 1);
    ::OffsetRgn(region, dx + origin.x, dy + origin.y);
    const int kept = ::ExtSelectClipRgn(hdc, region, RGN_AND);
    ::OffsetRgn(region, -dx - origin.x, -dy - origin.y);
    if (kept != NULLREGION && kept != ERROR) {
        HGDIOBJ previous = ::SelectObject(hdc, brush);
        ::PatBlt(hdc, box.left + dx, box.top + dy, box.right - box.left, box.bottom - box.top, PATCOPY);
        ::SelectObject(hdc, previous);
    }
    ::SelectClipRgn(hdc, had == 1 ? saved : nullptr);
    ::DeleteObject(saved);
    if (kept == ERROR) SystemFill(hdc, region, brush, dx, dy);
}
