// The own records the glyph and text-outline shapes write after the shape record
// (little-endian, the same in every record mode):
//   glyph outline (0x1701 text glyph, 0x1702 symbol glyph): outline points (u32 count, count
//     x (i32, i32)), point types (u32 count, bytes), min x, min y, max x, max y (i32 each);
//   glyph line (0x1703 glyph line, 0x1704 glyph frame): font face (string), character
//     code (u32), character size in twips (u16);
//   text path (0x1705): the glyph outline record, font face, bold (i32), italic (i32), text
//     (a document file of the older version has one more string after the face);
//   spaced text path (0x1706): the glyph outline record, font face, bold (i32), text, cell
//     count (u32).
// Point types are the platform's path types: 6 move to, 2 line to, 3 line to closing the
// figure, 4 Bezier point, 5 Bezier point closing the figure.
#pragma once
#include <windows.h>

#include <cstdint>
#include <vector>

#include "control/drawing/PointList.h"
#include "platform/String.h"

class CArchive;
class CDC;

namespace glyphid {
constexpr UINT16 kTextGlyph = 0x1701;
constexpr UINT16 kSymbolGlyph = 0x1702;
constexpr UINT16 kGlyphLine = 0x1703;
constexpr UINT16 kGlyphFrame = 0x1704;
constexpr UINT16 kTextPath = 0x1705;
constexpr UINT16 kSpacedTextPath = 0x1706;
}  // namespace glyphid

// A captured outline: points in the capture's logical units, one path type per point, and
// the bounds the outline is mapped from.
struct GlyphOutline {
    CPointList points;
    std::vector<BYTE> types;
    int32_t minX = 0, minY = 0, maxX = 0, maxY = 0;

    // A count beyond the data ends in the archive's end-of-file error before anything
    // large is allocated.
    void Load(CArchive& ar);
    void Store(CArchive& ar) const;
    void CopyFrom(const GlyphOutline& other);

    // Adds the outline, mapped from its bounds onto the box (l, t)-(r, b), to the open
    // path. Nothing for bounds without width or height. Types and points are read only as
    // far as both lists go; a Bezier that would run past the end stops the replay. A
    // closing line goes to its own point before the figure closes, and a closing flag on a
    // Bezier's last point closes the figure.
    void AddToPath(HDC hdc, int l, int t, int r, int b) const;
};

// The own record of a glyph or text-outline shape, by shape id.
struct GlyphRecord {
    GlyphOutline outline;
    CString face;
    uint32_t code = 0;
    uint16_t size = 280;
    int32_t bold = 0;
    int32_t italic = 0;
    CString text;
    uint32_t cells = 0;

    // `oldDocument`: the record comes from a document file of the older version, whose text
    // path record holds one more string after the face (read and dropped).
    void Load(CArchive& ar, UINT16 shapeId, bool oldDocument = false);
    void Store(CArchive& ar, UINT16 shapeId) const;
};
