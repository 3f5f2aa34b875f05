/*
 * Reads, writes and copies the glyph outline record and the per-shape own record, and replays a
 * stored outline into a device context's open path. GlyphRecord::Load and Store choose the fields
 * by shape id, so a record must be read back under the id it was written with; any other id reads
 * and writes nothing. GlyphOutline::AddToPath scales each point linearly from the stored bounds
 * into a target box and makes one path call per stored point type.
 */
#include "control/shapes/glyph/GlyphRecords.h"

#include <algorithm>

#include "platform/Archive.h"
#include "platform/Exceptions.h"

namespace {

// AddToPath skips any type byte that is not one of these five.
constexpr BYTE kMoveTo = 6;
constexpr BYTE kLineTo = 2;
constexpr BYTE kCloseLine = 3;
constexpr BYTE kBezier = 4;
constexpr BYTE kCloseBezier = 5;

}  // namespace

void GlyphOutline::Load(CArchive& ar) {
    points.Load(ar);
    DWORD count = 0;
    ar >> count;
    types.clear();
    // Types arrive in blocks of at most 4096 bytes, so the vector grows only by what the archive
    // really delivers: a count of 1,000,000 over a 100-byte tail appends those 100 bytes and then
    // throws.
    constexpr DWORD kBlock = 4096;
    BYTE block[kBlock];
    for (DWORD done = 0; done < count;) {
        const DWORD wanted = std::min(count - done, kBlock);
        const UINT got = ar.Read(block, wanted);
        types.insert(types.end(), block, block + got);
        // The short block is already appended, so the vector holds the partial data when the
        // exception leaves.
        if (got < wanted) AfxThrowArchiveException(CArchiveException::endOfFile);
        done += wanted;
    }
    // The bounds follow the types, in the same order Store writes them.
    ar >> minX >> minY >> maxX >> maxY;
}

void GlyphOutline::Store(CArchive& ar) const {
    points.Store(ar);
    ar << (DWORD)types.size();
    // An empty type list is stored as its zero count alone, which Load reads back as no bytes.
    if (!types.empty()) ar.Write(types.data(), (UINT)types.size());
    ar << minX << minY << maxX << maxY;
}

void GlyphOutline::CopyFrom(const GlyphOutline& other) {
    // The old points are cleared first and each point of the other outline is added again, so
    // nothing of the previous outline remains.
    points.RemoveAll();
    for (int i = 0; i < other.points.GetCount(); ++i) {
        const CPoint p = other.points.GetPoint(i);
        points.Add(p.x, p.y);
    }
    types = other.types;
    minX = other.minX;
    minY = other.minY;
    maxX = other.maxX;
    maxY = other.maxY;
}

void GlyphOutline::AddToPath(HDC hdc, int l, int t, int r, int b) const {
    // The spans and the products below are 64-bit so large coordinates do not overflow. Example:
    // bounds x 0-1440, box l=100, r=820, point x=720 gives 100 + 720*720/1440 = 460.
    const int64_t w = (int64_t)maxX - minX, h = (int64_t)maxY - minY;
    if (w <= 0 || h <= 0) return;
    auto map = [&](int i) {
        const CPoint p = points.GetPoint(i);
        return POINT{(LONG)(l + ((int64_t)p.x - minX) * (r - l) / w), (LONG)(t + ((int64_t)p.y - minY) * (b - t) / h)};
    };
    // Replay stops at the shorter of the two lists, so a mismatched record never reads past
    // either.
    const int n = std::min(points.GetCount(), (int)types.size());
    for (int i = 0; i < n; ++i) {
        const BYTE type = types[(size_t)i];
        const POINT p = map(i);
        switch (type) {
        case kMoveTo: MoveToEx(hdc, p.x, p.y, nullptr); break;
        case kLineTo: LineTo(hdc, p.x, p.y); break;
        case kCloseLine:
            LineTo(hdc, p.x, p.y);
            CloseFigure(hdc);
            break;
        case kBezier:
        case kCloseBezier: {
            // A Bezier segment takes this point and the next two; with fewer than two left the
            // whole replay ends, not just this segment. Example: n=5, i=3 gives 5 >= 5, so it
            // returns.
            if (i + 2 >= n) return;
            const POINT bezier[3] = {p, map(i + 1), map(i + 2)};
            PolyBezierTo(hdc, bezier, 3);
            i += 2;
            // After the skip, i is the segment's third point, and only its type decides whether
            // the figure closes; the loop's ++i then moves past it.
            if (types[(size_t)i] == kCloseBezier) CloseFigure(hdc);
            break;
        }
        default: break;
        }
    }
}

void GlyphRecord::Load(CArchive& ar, UINT16 shapeId, bool oldDocument) {
    switch (shapeId) {
    case glyphid::kTextGlyph:
    case glyphid::kSymbolGlyph: outline.Load(ar); break;
    case glyphid::kGlyphLine:
    case glyphid::kGlyphFrame: ar >> face >> code >> size; break;
    case glyphid::kTextPath:
        outline.Load(ar);
        ar >> face;
        // Only the text path record differs between file versions.
        if (oldDocument) {
            CString dropped;
            ar >> dropped;
        }
        ar >> bold >> italic >> text;
        break;
    case glyphid::kSpacedTextPath:
        outline.Load(ar);
        ar >> face >> bold >> text >> cells;
        break;
    default: break;
    }
}

void GlyphRecord::Store(CArchive& ar, UINT16 shapeId) const {
    switch (shapeId) {
    case glyphid::kTextGlyph:
    case glyphid::kSymbolGlyph: outline.Store(ar); break;
    case glyphid::kGlyphLine:
    case glyphid::kGlyphFrame: ar << face << code << size; break;
    case glyphid::kTextPath:
        outline.Store(ar);
        ar << face << bold << italic << text;
        break;
    case glyphid::kSpacedTextPath:
        outline.Store(ar);
        ar << face << bold << text << cells;
        break;
    default: break;
    }
}
