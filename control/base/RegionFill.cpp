/*
 * Fills a region either with GDI's own FillRgn or, on a memory context, by narrowing the clip to
 * the region and pattern-copying the region's box. It also builds one region from many rectangles
 * by creating small pieces and joining them pairwise. FillRegionAt falls back to SystemFill when
 * it cannot read the box or the clip, or when the intersection fails, and it moves the region back
 * to where it was.
 */
#include "control/base/RegionFill.h"

#include <algorithm>
#include <cstring>

namespace {

// Moves the region, fills it and moves it back, so the caller's region is unchanged afterwards.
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
    // GetClipRgn gives 1 when a clip exists (copied into saved), 0 when there is none and -1 on
    // failure; a failure, or a saved region that could not be made, falls back to GDI.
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
    // Intersecting with the current clip keeps any earlier clip in force; NULLREGION means nothing
    // would be painted, so the pattern copy is skipped.
    const int kept = ::ExtSelectClipRgn(hdc, region, RGN_AND);
    ::OffsetRgn(region, -dx - origin.x, -dy - origin.y);
    if (kept != NULLREGION && kept != ERROR) {
        HGDIOBJ previous = ::SelectObject(hdc, brush);
        ::PatBlt(hdc, box.left + dx, box.top + dy, box.right - box.left, box.bottom - box.top, PATCOPY);
        ::SelectObject(hdc, previous);
    }
    ::SelectClipRgn(hdc, had == 1 ? saved : nullptr);
    ::DeleteObject(saved);
    // ERROR leaves nothing painted, so after the clip is put back the region is filled the
    // ordinary way.
    if (kept == ERROR) SystemFill(hdc, region, brush, dx, dy);
}

HRGN RegionOfRects(const std::vector<RECT>& runs, const RECT& bound) {
    constexpr size_t kPiece = 24;
    std::vector<HRGN> pieces;
    std::vector<BYTE> data;
    for (size_t first = 0; first < runs.size(); first += kPiece) {
        const size_t n = std::min(kPiece, runs.size() - first);
        data.assign(sizeof(RGNDATAHEADER) + n * sizeof(RECT), 0);
        RGNDATAHEADER header{};
        header.dwSize = sizeof header;
        header.iType = RDH_RECTANGLES;
        header.nCount = (DWORD)n;
        header.nRgnSize = (DWORD)(n * sizeof(RECT));
        header.rcBound = bound;
        std::memcpy(data.data(), &header, sizeof header);
        std::memcpy(data.data() + sizeof header, runs.data() + first, n * sizeof(RECT));
        HRGN piece = ::ExtCreateRegion(nullptr, (DWORD)data.size(), reinterpret_cast<const RGNDATA*>(data.data()));
        if (!piece) {
            for (HRGN made : pieces) ::DeleteObject(made);
            return nullptr;
        }
        pieces.push_back(piece);
    }
    bool ok = true;
    while (pieces.size() > 1) {
        size_t kept = 0;
        // With 60 rectangles the pieces hold 24, 24 and 12: the first round joins the first two
        // and carries the third along, and the second round joins those two into one.
        for (size_t i = 0; i < pieces.size(); i += 2) {
            if (i + 1 < pieces.size()) {
                ok = ok && ::CombineRgn(pieces[i], pieces[i], pieces[i + 1], RGN_OR) != ERROR;
                ::DeleteObject(pieces[i + 1]);
            }
            pieces[kept++] = pieces[i];
        }
        pieces.resize(kept);
    }
    if (!ok && !pieces.empty()) {
        ::DeleteObject(pieces[0]);
        return nullptr;
    }
    return pieces.empty() ? nullptr : pieces[0];
}
