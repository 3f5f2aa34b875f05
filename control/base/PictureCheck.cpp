#include "control/base/PictureCheck.h"

#include <windows.h>

#include <cstring>
#include <set>

#include "control/base/ByteReader.h"
#include "control/base/FileUtil.h"
#include "control/base/ImagePixels.h"

namespace {

// Big-endian reads at an offset the caller has checked (little-endian ones go through
// CByteSpan).
uint16_t Be16(const uint8_t* p) {
    return (uint16_t)((p[0] << 8) | p[1]);
}
uint32_t Be32(const uint8_t* p) {
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | (uint32_t)p[3];
}

// True when [offset, offset + length) lies in a file of `size` bytes; computed in 64 bits.
bool Within(uint64_t offset, uint64_t length, size_t size) {
    return offset <= size && length <= size - offset;
}

bool SideAcceptable(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide &&
           ImageSizeAcceptable(width, height);
}

// A metafile's size in pixels at the screen's resolution of up to 600 per inch: each side
// within the limit. Its pixel count at that resolution is not asked: a chart of a slide's
// size would exceed it. The bitmap a metafile is drawn into, at the screen's resolution,
// is bounded where it is made.
bool MetafileSideAcceptable(int64_t width, int64_t height) {
    return width > 0 && height > 0 && width <= kMaxImageSide && height <= kMaxImageSide;
}

// The header and colour table of a device-independent bitmap in `size` bytes: what the
// pixel rows need (`rowBytes`; 0 for compressed rows, whose stated size is `stated`) and
// where the table ends. `iconMask` adds the 1-bit mask of an icon image and halves the
// stated height.
struct DibShape {
    uint64_t tableEnd = 0;
    uint64_t rowBytes = 0;
    uint32_t stated = 0;
    bool compressed = false;
};

bool DibHeaderAcceptable(const uint8_t* data, size_t size, bool iconMask, DibShape& shape) {
    const CByteSpan in(data, size);
    if (size < 12) return false;
    const uint32_t headerSize = in.U32(0);
    int64_t width, height;
    uint32_t planes, bits, compression = BI_RGB, colours = 0;
    if (headerSize == 12) {
        width = in.U16(4);
        height = (int16_t)in.U16(6);
        planes = in.U16(8);
        bits = in.U16(10);
    } else {
        if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 64 && headerSize != 108 &&
            headerSize != 124)
            return false;
        if (size < headerSize) return false;
        width = (int32_t)in.U32(4);
        height = (int32_t)in.U32(8);
        planes = in.U16(12);
        bits = in.U16(14);
        compression = in.U32(16);
        colours = in.U32(32);
        shape.stated = in.U32(20);
    }
    if (height == INT32_MIN) return false;
    int64_t rows = height < 0 ? -height : height;
    if (iconMask) {
        if (height <= 0 || rows % 2) return false;
        rows /= 2;
    }
    if (planes != 1 || !SideAcceptable(width, rows)) return false;
    switch (bits) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return false;
    }
    shape.compressed = compression == BI_RLE8 || compression == BI_RLE4;
    if (compression == BI_RLE8 && bits != 8) return false;
    if (compression == BI_RLE4 && bits != 4) return false;
    if (compression == BI_BITFIELDS && bits != 16 && bits != 32) return false;
    if (compression != BI_RGB && compression != BI_BITFIELDS && !shape.compressed) return false;
    if (shape.compressed && height < 0) return false;
    const uint64_t tableMax = bits <= 8 ? (1u << bits) : 256;
    if (colours > tableMax) return false;
    const uint64_t entries = bits <= 8 ? (colours ? colours : (1u << bits)) : colours;
    shape.tableEnd = headerSize + entries * (headerSize == 12 ? 3 : 4);
    if (headerSize == 40 && compression == BI_BITFIELDS) shape.tableEnd += 12;
    if (!Within(0, shape.tableEnd, size)) return false;
    if (!shape.compressed) {
        shape.rowBytes = (((uint64_t)width * bits + 31) / 32) * 4 * (uint64_t)rows;
        if (iconMask) shape.rowBytes += (((uint64_t)width + 31) / 32) * 4 * (uint64_t)rows;
    }
    return true;
}

// A bitmap whose header is at `header` (length headerBytes) and whose rows are the
// `bitsBytes` bytes given for them.
bool BitmapFits(const uint8_t* header, size_t headerBytes, uint64_t bitsBytes) {
    DibShape shape;
    if (!DibHeaderAcceptable(header, headerBytes, false, shape)) return false;
    return shape.compressed ? shape.stated == 0 || shape.stated <= bitsBytes : shape.rowBytes <= bitsBytes;
}

// A packed bitmap in `size` bytes from `data`; `bitsOffset` is where the rows start when
// the file says so (0: right after the colour table).
bool DibAcceptable(const uint8_t* data, size_t size, uint64_t bitsOffset, bool iconMask) {
    DibShape shape;
    if (!DibHeaderAcceptable(data, size, iconMask, shape)) return false;
    const uint64_t start = bitsOffset ? bitsOffset : shape.tableEnd;
    if (start < shape.tableEnd || start > size) return false;
    if (shape.compressed) return shape.stated == 0 || Within(start, shape.stated, size);
    return Within(start, shape.rowBytes, size);
}

bool BmpAcceptable(const uint8_t* data, size_t size) {
    const CByteSpan in(data, size);
    if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return false;
    const uint32_t offBits = in.U32(10);
    if (offBits != 0 && offBits < 14 + 12) return false;
    return DibAcceptable(data + 14, size - 14, offBits ? offBits - 14 : 0, false);
}

bool PngAcceptable(const uint8_t* data, size_t size) {
    static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    if (size < 8 + 25 || std::memcmp(data, kSignature, 8) != 0) return false;
    // IHDR first, 13 bytes; every chunk within the file; IEND somewhere.
    if (Be32(data + 8) != 13 || std::memcmp(data + 12, "IHDR", 4) != 0) return false;
    if (!SideAcceptable(Be32(data + 16), Be32(data + 20))) return false;
    uint64_t pos = 8;
    int chunks = 0;
    while (Within(pos, 12, size)) {
        const uint64_t length = Be32(data + pos);
        if (!Within(pos, 12 + length, size)) return false;
        if (std::memcmp(data + pos + 4, "IEND", 4) == 0) return true;
        pos += 12 + length;
        if (++chunks > 1000000) return false;
    }
    return false;
}

bool IcoAcceptable(const uint8_t* data, size_t size) {
    const CByteSpan in(data, size);
    if (size < 6 || in.U16(0) != 0 || (in.U16(2) != 1 && in.U16(2) != 2)) return false;
    const uint32_t count = in.U16(4);
    if (count == 0 || !Within(6, (uint64_t)count * 16, size)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t entry = 6 + 16ull * i;
        const uint32_t bytes = in.U32(entry + 8), offset = in.U32(entry + 12);
        if (bytes < 12 || !Within(offset, bytes, size) || offset < 6 + 16 * count) return false;
        const uint8_t* image = data + offset;
        if (bytes >= 8 && image[0] == 0x89 && image[1] == 'P') {
            if (!PngAcceptable(image, bytes)) return false;
        } else if (!DibAcceptable(image, bytes, 0, true)) {
            return false;
        }
    }
    return true;
}

bool GifAcceptable(const uint8_t* data, size_t size) {
    const CByteSpan in(data, size);
    if (size < 13 || std::memcmp(data, "GIF8", 4) != 0 || (data[4] != '7' && data[4] != '9') || data[5] != 'a')
        return false;
    if (!SideAcceptable(in.U16(6), in.U16(8))) return false;
    uint64_t pos = 13;
    if (data[10] & 0x80) pos += 3ull << ((data[10] & 7) + 1);
    // Blocks up to the trailer, each data sub-block within the file.
    auto skipSubBlocks = [&]() {
        while (pos < size) {
            const uint8_t n = data[pos++];
            if (n == 0) return true;
            pos += n;
        }
        return false;
    };
    int images = 0;
    while (pos < size) {
        const uint8_t kind = data[pos++];
        if (kind == 0x3B) return images > 0;
        if (kind == 0x21) {
            if (pos >= size) return false;
            ++pos;
            if (!skipSubBlocks()) return false;
        } else if (kind == 0x2C) {
            if (!Within(pos, 9, size)) return false;
            const uint8_t* d = data + pos;
            if (!SideAcceptable(in.U16(pos + 4), in.U16(pos + 6))) return false;
            pos += 9;
            if (d[8] & 0x80) pos += 3ull << ((d[8] & 7) + 1);
            if (pos >= size) return false;
            ++pos;  // the code size
            if (!skipSubBlocks()) return false;
            ++images;
        } else {
            return false;
        }
    }
    // Many writers end without the trailer; a file with a whole image is still read.
    return images > 0;
}

bool JpegAcceptable(const uint8_t* data, size_t size) {
    if (size < 4 || data[0] != 0xFF || data[1] != 0xD8) return false;
    uint64_t pos = 2;
    bool frame = false;
    while (Within(pos, 4, size)) {
        if (data[pos] != 0xFF) return false;
        const uint8_t marker = data[pos + 1];
        if (marker == 0xFF) {
            ++pos;
            continue;
        }
        const uint32_t length = Be16(data + pos + 2);
        if (length < 2 || !Within(pos + 2, length, size)) return false;
        const bool sof = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (sof) {
            if (length < 8) return false;
            if (!SideAcceptable(Be16(data + pos + 7), Be16(data + pos + 5))) return false;
            frame = true;
        }
        if (marker == 0xDA) return frame;  // the entropy-coded data follows
        pos += 2 + length;
    }
    return false;
}

// The first page's directory and the chain of further ones: every directory and every
// value that does not fit in its entry lie in the file, the chain has no loop, and the
// first page's size is within limits.
bool TiffAcceptable(const uint8_t* data, size_t size) {
    const CByteSpan in(data, size);
    if (size < 8) return false;
    const bool little = data[0] == 'I' && data[1] == 'I';
    if (!little && !(data[0] == 'M' && data[1] == 'M')) return false;
    auto u16 = [&](uint64_t at) { return little ? in.U16(at) : Be16(data + at); };
    auto u32 = [&](uint64_t at) { return little ? in.U32(at) : Be32(data + at); };
    if (u16(2) != 42) return false;
    static const uint32_t kTypeSize[] = {0, 1, 1, 2, 4, 8, 1, 1, 2, 4, 8, 4, 8};
    uint64_t ifd = u32(4);
    std::set<uint64_t> seen;
    int64_t width = 0, height = 0;
    for (int page = 0; ifd != 0; ++page) {
        if (page >= 4096 || !seen.insert(ifd).second) return false;
        if (ifd % 2 || !Within(ifd, 2, size)) return false;
        const uint32_t entries = u16(ifd);
        if (entries == 0 || !Within(ifd + 2, (uint64_t)entries * 12 + 4, size)) return false;
        for (uint32_t i = 0; i < entries; ++i) {
            const uint64_t at = ifd + 2 + 12ull * i;
            const uint32_t tag = u16(at), type = u16(at + 2), count = u32(at + 4);
            if (type == 0 || type > 12) continue;  // unknown types are skipped by readers
            const uint64_t bytes = (uint64_t)kTypeSize[type] * count;
            if (bytes > 4 && !Within(u32(at + 8), bytes, size)) return false;
            if (page == 0 && (tag == 256 || tag == 257) && count >= 1) {
                const int64_t value = type == 3 ? u16(at + 8) : type == 4 ? u32(at + 8) : -1;
                (tag == 256 ? width : height) = value;
            }
        }
        ifd = u32(ifd + 2 + 12ull * entries);
    }
    return SideAcceptable(width, height);
}

constexpr uint32_t kMaxEmfPenWidth = 1u << 15;
constexpr int64_t kMaxEmfCoordinate = 1 << 20;
// The largest scale a world transform may give; a bit flipped in a float gives 10^30.
constexpr float kMaxEmfScale = 1 << 8;

// Record types the system's header names only as reserved.
constexpr uint32_t kEmrDrawEscape = 105;
constexpr uint32_t kEmrExtEscape = 106;
constexpr uint32_t kEmrStartDoc = 107;
constexpr uint32_t kEmrSmallTextOut = 108;
constexpr uint32_t kEmrForceUfiMapping = 109;
constexpr uint32_t kEmrNamedEscape = 110;
constexpr uint32_t kEmrSetLinkedUfis = 119;
constexpr uint32_t kEmrSetTextJustification = 120;

// One record of an enhanced metafile, `length` bytes at `r`: long enough for its fixed
// part, and every count, offset and object index in it within the record and the handle
// table (`handles` entries, 0 reserved). Record types the control does not check are refused.
bool EmfRecordAcceptable(const uint8_t* r, uint32_t length, uint32_t handles) {
    const CByteSpan rec(r, length);
    const uint32_t type = rec.U32(0);
    auto at = [&](uint32_t offset) { return offset + 4 <= length ? rec.U32(offset) : 0xFFFFFFFFu; };
    auto object = [&](uint32_t offset) {
        const uint32_t index = at(offset);
        return index != 0 && index < handles;
    };
    // A bitmap of the record and how its colour table is meant (usageAt, when the record
    // has the field): RGB colours or palette indexes.
    auto bitmap = [&](uint32_t offBmi, uint32_t cbBmi, uint32_t offBits, uint32_t cbBits, uint32_t usageAt = 0) {
        const uint32_t ob = at(offBmi), cb = at(cbBmi), oc = at(offBits), cc = at(cbBits);
        // No bitmap: no offset and no size; players look at the offset alone.
        if (ob == 0 || cb == 0) return ob == 0 && cb == 0;
        if (usageAt && at(usageAt) > DIB_PAL_COLORS) return false;
        return Within(ob, cb, length) && Within(oc, cc, length) && BitmapFits(r + ob, cb, cc);
    };
    // Pens no wider than this many logical units: far beyond any drawing, short of widths
    // whose outlines would take a player seconds.
    // A raster operation: one of the 256 of three operands, with the two flags a writer may add.
    auto rop = [&](uint32_t ropAt) { return (at(ropAt) & ~(uint32_t)(NOMIRRORBITMAP | CAPTUREBLT)) <= 0x00FFFFFFu; };
    // Places and sizes of a bitmap operation, in logical units, within what a drawing can use:
    // a player adds and multiplies them in 32 bits.
    auto coordinates = [&](std::initializer_list<uint32_t> offsets) {
        for (uint32_t offset : offsets) {
            const int64_t v = (int32_t)at(offset);
            if (v < -kMaxEmfCoordinate || v > kMaxEmfCoordinate) return false;
        }
        return true;
    };
    // Points given by 32-bit pairs: n of them from `first`.
    auto pointRange = [&](uint32_t first, uint64_t n) {
        for (uint64_t i = 0; i < 2 * n; ++i)
            if (!coordinates({(uint32_t)(first + 4 * i)})) return false;
        return true;
    };
    // A transform of finite numbers whose scale and shear stay within kMaxEmfScale and
    // whose offsets stay within kMaxEmfCoordinate.
    auto transform = [&](uint32_t first) {
        for (uint32_t i = 0; i < 6; ++i) {
            float v;
            const uint32_t bits = at(first + 4 * i);
            std::memcpy(&v, &bits, 4);
            const float limit = i < 4 ? kMaxEmfScale : (float)kMaxEmfCoordinate;
            if (!(v >= -limit && v <= limit)) return false;
        }
        return true;
    };
    auto penWidth = [&](uint32_t widthAt) { return (int32_t)at(widthAt) >= 0 && at(widthAt) <= kMaxEmfPenWidth; };
    auto points = [&](uint32_t countAt, uint32_t first, uint32_t size, uint32_t extraPerPoint) {
        const uint64_t n = at(countAt);
        return Within(first, n * (size + extraPerPoint), length);
    };
    auto polyPoly = [&](uint32_t pointSize) {
        const uint64_t polys = at(24), count = at(28);
        if (!Within(32, polys * 4 + count * pointSize, length)) return false;
        uint64_t sum = 0;
        for (uint64_t i = 0; i < polys; ++i) sum += rec.U32(32 + 4 * i);
        return sum == count;
    };
    auto region = [&](uint32_t sizeAt, uint32_t dataAt) {
        const uint32_t bytes = at(sizeAt);
        if (!Within(dataAt, bytes, length) || bytes < 32) return false;
        const uint64_t rects = rec.U32(dataAt + 8);
        return rec.U32(dataAt) == 32 && rects * 16 <= bytes - 32;
    };
    auto text = [&](uint32_t charSize) {
        if (length < 76) return false;
        const uint64_t chars = at(44), offString = at(48), offDx = at(72);
        if (!Within(offString, chars * charSize, length)) return false;
        return offDx == 0 || Within(offDx, chars * 4 * 2, length) || Within(offDx, chars * 4, length);
    };
    auto atLeast = [&](uint32_t n) { return length >= n; };
    // A brush made from the record: solid, hollow or hatched; the other styles would make
    // the player take the hatch value for a handle or an address.
    auto plainBrush = [&](uint32_t styleAt, uint32_t hatchAt) {
        const uint32_t style = at(styleAt);
        return style == BS_SOLID || style == BS_NULL || (style == BS_HATCHED && at(hatchAt) <= HS_DIAGCROSS);
    };
    switch (type) {
    case EMR_POLYBEZIER:
    case EMR_POLYGON:
    case EMR_POLYLINE:
    case EMR_POLYBEZIERTO:
    case EMR_POLYLINETO: return atLeast(28) && points(24, 28, 8, 0) && pointRange(28, at(24));
    case EMR_POLYBEZIER16:
    case EMR_POLYGON16:
    case EMR_POLYLINE16:
    case EMR_POLYBEZIERTO16:
    case EMR_POLYLINETO16: return atLeast(28) && points(24, 28, 4, 0);
    case EMR_POLYDRAW: return atLeast(28) && points(24, 28, 8, 1) && pointRange(28, at(24));
    case EMR_POLYDRAW16: return atLeast(28) && points(24, 28, 4, 1);
    case EMR_POLYPOLYLINE:
    case EMR_POLYPOLYGON: return atLeast(32) && polyPoly(8) && pointRange(32 + 4 * at(24), at(28));
    case EMR_POLYPOLYLINE16:
    case EMR_POLYPOLYGON16: return atLeast(32) && polyPoly(4);
    case EMR_SETWINDOWEXTEX:
    case EMR_SETWINDOWORGEX:
    case EMR_SETVIEWPORTEXTEX:
    case EMR_SETVIEWPORTORGEX:
    case EMR_SETBRUSHORGEX:
    case EMR_OFFSETCLIPRGN:
    case EMR_MOVETOEX:
    case EMR_LINETO: return atLeast(16) && coordinates({8, 12});
    case EMR_EOF: {
        const uint64_t entries = at(8), offset = at(12);
        return atLeast(20) && (entries == 0 || Within(offset, entries * 4, length));
    }
    case EMR_SETPIXELV: return atLeast(20) && coordinates({8, 12});
    case EMR_SETMAPPERFLAGS:
    case EMR_SETMAPMODE:
    case EMR_SETBKMODE:
    case EMR_SETPOLYFILLMODE:
    case EMR_SETROP2:
    case EMR_SETSTRETCHBLTMODE:
    case EMR_SETTEXTALIGN:
    case EMR_SETTEXTCOLOR:
    case EMR_SETBKCOLOR:
    case EMR_RESTOREDC:
    case EMR_SETARCDIRECTION:
    case EMR_SETMITERLIMIT:
    case EMR_SELECTCLIPPATH:
    case EMR_SETICMMODE:
    case EMR_SETLAYOUT: return atLeast(12);
    case EMR_SETMETARGN:
    case EMR_SAVEDC:
    case EMR_REALIZEPALETTE:
    case EMR_BEGINPATH:
    case EMR_ENDPATH:
    case EMR_CLOSEFIGURE:
    case EMR_FLATTENPATH:
    case EMR_WIDENPATH:
    case EMR_ABORTPATH: return atLeast(8);
    case EMR_SCALEVIEWPORTEXTEX:
    case EMR_SCALEWINDOWEXTEX:
    case EMR_EXTFLOODFILL:
    case EMR_FILLPATH:
    case EMR_STROKEANDFILLPATH:
    case EMR_STROKEPATH: return atLeast(24);
    case EMR_EXCLUDECLIPRECT:
    case EMR_INTERSECTCLIPRECT:
    case EMR_ELLIPSE:
    case EMR_RECTANGLE: return atLeast(24) && pointRange(8, 2);
    case EMR_SETWORLDTRANSFORM: return atLeast(32) && transform(8);
    case EMR_MODIFYWORLDTRANSFORM: return atLeast(36) && transform(8);
    case EMR_ROUNDRECT: return atLeast(32) && pointRange(8, 3);
    case EMR_ANGLEARC: return atLeast(28) && pointRange(8, 1) && coordinates({16});
    case EMR_ARC:
    case EMR_CHORD:
    case EMR_PIE:
    case EMR_ARCTO: return atLeast(40) && pointRange(8, 4);
    case EMR_SELECTOBJECT:
    case EMR_DELETEOBJECT: {
        const uint32_t index = at(8);
        // Stock objects by their number with the high bit set, when selected.
        if (type == EMR_SELECTOBJECT && (index & 0x80000000u)) return (index & 0x7FFFFFFFu) <= DC_PEN;
        return atLeast(12) && object(8);
    }
    case EMR_SELECTPALETTE: {
        const uint32_t index = at(8);
        return atLeast(12) && (index == (0x80000000u | DEFAULT_PALETTE) || object(8));
    }
    case EMR_CREATEPEN: return atLeast(28) && object(8) && (at(12) & PS_STYLE_MASK) <= PS_INSIDEFRAME && penWidth(16);
    case EMR_CREATEBRUSHINDIRECT: return atLeast(24) && object(8) && plainBrush(12, 20);
    case EMR_CREATEPALETTE: {
        const uint64_t entries = length >= 16 ? rec.U16(14) : 0;
        return atLeast(16) && object(8) && Within(16, entries * 4, length);
    }
    case EMR_SETPALETTEENTRIES: return atLeast(20) && object(8) && points(16, 20, 4, 0);
    case EMR_RESIZEPALETTE: return atLeast(16) && object(8);
    case EMR_GDICOMMENT: return atLeast(12) && Within(12, at(8), length);
    case EMR_FILLRGN: return atLeast(32) && object(28) && region(24, 32);
    case EMR_FRAMERGN: return atLeast(40) && object(28) && region(24, 40);
    case EMR_INVERTRGN:
    case EMR_PAINTRGN: return atLeast(28) && region(24, 28);
    case EMR_EXTSELECTCLIPRGN: return atLeast(16) && (at(8) == 0 || region(8, 16));
    case EMR_BITBLT:
        return atLeast(100) && rop(40) && coordinates({24, 28, 32, 36, 44, 48}) && bitmap(84, 88, 92, 96, 80);
    case EMR_STRETCHBLT:
        return atLeast(108) && rop(40) && coordinates({24, 28, 32, 36, 44, 48, 100, 104}) && bitmap(84, 88, 92, 96, 80);
    case EMR_ALPHABLEND:
    case EMR_TRANSPARENTBLT: return atLeast(108) && bitmap(84, 88, 92, 96, 80);
    case EMR_MASKBLT: return atLeast(128) && bitmap(84, 88, 92, 96, 80) && bitmap(112, 116, 120, 124, 108);
    case EMR_PLGBLT: return atLeast(140) && bitmap(100, 104, 108, 112, 96) && bitmap(120, 124, 128, 132, 116);
    case EMR_SETDIBITSTODEVICE:
        return atLeast(76) && coordinates({24, 28, 32, 36, 40, 44}) && bitmap(48, 52, 56, 60, 64);
    case EMR_STRETCHDIBITS:
        return atLeast(80) && rop(68) && coordinates({24, 28, 32, 36, 40, 44, 72, 76}) && bitmap(48, 52, 56, 60, 64);
    case EMR_CREATEMONOBRUSH:
    case EMR_CREATEDIBPATTERNBRUSHPT: return atLeast(32) && object(8) && at(20) != 0 && bitmap(16, 20, 24, 28, 12);
    case EMR_EXTCREATEPEN:
        return atLeast(52) && object(8) && bitmap(12, 16, 20, 24) && plainBrush(36, 44) && penWidth(32) &&
               Within(52, (uint64_t)at(48) * 4, length);
    case EMR_EXTCREATEFONTINDIRECTW: return atLeast(12 + sizeof(LOGFONTW)) && object(8);
    case EMR_EXTTEXTOUTA: return text(1);
    case EMR_EXTTEXTOUTW: return text(2);
    case kEmrSmallTextOut: {
        // Reference point, count, options, mode, scales, a clip rectangle unless the
        // options leave it out, then the characters: bytes or 16-bit units.
        if (!atLeast(36)) return false;
        const uint64_t chars = at(16), options = at(20);
        const uint32_t first = (options & 0x100) ? 36 : 52;
        return Within(first, chars * ((options & 0x200) ? 1 : 2), length);
    }
    case EMR_SETCOLORADJUSTMENT: return atLeast(8 + sizeof(COLORADJUSTMENT));
    case kEmrSetTextJustification: return atLeast(16);
    case EMR_SETCOLORSPACE:
    case EMR_DELETECOLORSPACE: return atLeast(12) && object(8);
    // Escapes, colour profiles and the like, which players pass by.
    case EMR_GLSRECORD:
    case EMR_GLSBOUNDEDRECORD:
    case EMR_PIXELFORMAT:
    case kEmrDrawEscape:
    case kEmrExtEscape:
    case kEmrStartDoc:
    case kEmrForceUfiMapping:
    case kEmrNamedEscape:
    case EMR_COLORCORRECTPALETTE:
    case EMR_SETICMPROFILEA:
    case EMR_SETICMPROFILEW:
    case kEmrSetLinkedUfis:
    case EMR_COLORMATCHTOTARGETW: return atLeast(8);
    case EMR_GRADIENTFILL: {
        const uint64_t vertices = at(24), shapes = at(28), mode = at(32);
        return atLeast(36) && Within(36, vertices * 16 + shapes * (mode == GRADIENT_FILL_TRIANGLE ? 12 : 8), length);
    }
    default: return false;
    }
}

// An enhanced metafile: the header record first, every record acceptable, a multiple of
// 4 and within the file, the end record last, the counts as the header states, and a
// frame of a drawable size.
bool EmfAcceptable(const uint8_t* data, size_t size) {
    const CByteSpan in(data, size);
    if (size < 88 || in.U32(0) != EMR_HEADER || in.U32(40) != ENHMETA_SIGNATURE) return false;
    const uint32_t headerSize = in.U32(4);
    const uint32_t bytes = in.U32(48), records = in.U32(52), handles = in.U16(56);
    if (headerSize < 88 || headerSize % 4 || headerSize > size || bytes > size || bytes < headerSize) return false;
    const uint64_t descriptionChars = in.U32(60), descriptionAt = in.U32(64);
    if (descriptionChars && !Within(descriptionAt, descriptionChars * 2, headerSize)) return false;
    // The frame in 0.01 mm, at the screen's resolution of up to 600 per inch.
    const int64_t frameW = (int64_t)(int32_t)in.U32(32) - (int32_t)in.U32(24);
    const int64_t frameH = (int64_t)(int32_t)in.U32(36) - (int32_t)in.U32(28);
    if (frameW <= 0 || frameH <= 0 || !MetafileSideAcceptable(frameW * 600 / 2540 + 1, frameH * 600 / 2540 + 1))
        return false;
    // The reference device in pixels and in millimetres: a player scales the records by
    // their ratio, so a device of no pixels, or of far more millimetres than pixels, would
    // have it draw shapes millions of times their size. Real devices have some pixels a
    // millimetre; at least one in 16 millimetres is asked here.
    for (const size_t at : {72, 76}) {
        const int64_t pixels = (int32_t)in.U32(at), millimetres = (int32_t)in.U32(at + 8);
        if (pixels <= 0 || millimetres <= 0 || pixels > kMaxImageSide || millimetres > pixels * 16) return false;
    }
    uint64_t pos = headerSize;
    uint32_t seen = 1;
    while (pos < bytes) {
        if (!Within(pos, 8, bytes)) return false;
        const uint32_t type = in.U32(pos), length = in.U32(pos + 4);
        if (length < 8 || length % 4 || !Within(pos, length, bytes)) return false;
        if (type == EMR_HEADER || !EmfRecordAcceptable(data + pos, length, handles)) return false;
        ++seen;
        pos += length;
        if (type == EMR_EOF) return seen == records && pos == bytes;
    }
    return false;
}

// One record of a Windows metafile, `words` 16-bit words at `r` (the size and function
// first): its parameters as many as the function needs, object indexes below the object
// count, and counts, strings and bitmaps within the record. Functions the control does
// not check are refused.
bool WmfRecordAcceptable(const uint8_t* r, uint64_t words, uint32_t objects) {
    const CByteSpan rec(r, (size_t)(words * 2));
    const uint32_t function = rec.U16(4);
    const uint64_t params = words - 3;
    auto word = [&](uint64_t i) { return i < params ? (uint32_t)rec.U16(6 + 2 * i) : 0xFFFFu; };
    auto object = [&](uint64_t i) { return i < params && word(i) < objects; };
    auto dib = [&](uint64_t firstWord) {
        if (firstWord >= params) return false;
        return DibAcceptable(r + 6 + 2 * firstWord, (size_t)((params - firstWord) * 2), 0, false);
    };
    switch (function) {
    case 0x001E:  // SAVEDC
    case 0x0035:  // REALIZEPALETTE
        return true;
    case 0x0102:  // SETBKMODE and the other one-value settings
    case 0x0103:
    case 0x0104:
    case 0x0105:
    case 0x0106:
    case 0x0107:
    case 0x0108:
    case 0x0109:
    case 0x0127:  // RESTOREDC
    case 0x012E:  // SETTEXTALIGN
    case 0x0139:  // RESIZEPALETTE
    case 0x0149:  // SETLAYOUT
        return params >= 1;
    case 0x012A:  // INVERTREGION
    case 0x012B:  // PAINTREGION
    case 0x012C:  // SELECTCLIPREGION
    case 0x012D:  // SELECTOBJECT
    case 0x01F0:  // DELETEOBJECT
    case 0x0234:  // SELECTPALETTE
        return object(0);
    case 0x0228:  // FILLREGION
        return object(0) && object(1);
    case 0x0429:  // FRAMEREGION
        return params >= 4 && object(2) && object(3);
    case 0x0201:  // SETBKCOLOR
    case 0x0209:  // SETTEXTCOLOR
    case 0x020A:  // SETTEXTJUSTIFICATION
    case 0x020B:  // SETWINDOWORG
    case 0x020C:  // SETWINDOWEXT
    case 0x020D:  // SETVIEWPORTORG
    case 0x020E:  // SETVIEWPORTEXT
    case 0x020F:  // OFFSETWINDOWORG
    case 0x0211:  // OFFSETVIEWPORTORG
    case 0x0213:  // LINETO
    case 0x0214:  // MOVETO
    case 0x0220:  // OFFSETCLIPRGN
    case 0x0231:  // SETMAPPERFLAGS
        return params >= 2;
    case 0x041F:  // SETPIXEL
    case 0x0419:  // FLOODFILL
    case 0x0410:  // SCALEWINDOWEXT
    case 0x0412:  // SCALEVIEWPORTEXT
    case 0x0415:  // EXCLUDECLIPRECT
    case 0x0416:  // INTERSECTCLIPRECT
    case 0x0418:  // ELLIPSE
    case 0x041B:  // RECTANGLE
        return params >= 4;
    case 0x0548:  // EXTFLOODFILL
        return params >= 5;
    case 0x061C:  // ROUNDRECT
    case 0x061D:  // PATBLT
        return params >= 6;
    case 0x0817:  // ARC
    case 0x081A:  // PIE
    case 0x0830:  // CHORD
        return params >= 8;
    case 0x02FA:  // CREATEPENINDIRECT
        return params >= 5 && (word(0) & PS_STYLE_MASK) <= PS_INSIDEFRAME;
    case 0x02FC:  // CREATEBRUSHINDIRECT: solid, hollow or hatched only
        return params >= 4 &&
               (word(0) == BS_SOLID || word(0) == BS_NULL || (word(0) == BS_HATCHED && word(3) <= HS_DIAGCROSS));
    case 0x02FB:  // CREATEFONTINDIRECT
        return params >= 9;
    case 0x0324:  // POLYGON
    case 0x0325:  // POLYLINE
        return params >= 1 && 1 + 2 * (uint64_t)word(0) <= params;
    case 0x0538: {  // POLYPOLYGON
        if (params < 1) return false;
        const uint64_t polys = word(0);
        if (1 + polys > params) return false;
        uint64_t points = 0;
        for (uint64_t i = 0; i < polys; ++i) points += word(1 + i);
        return 1 + polys + 2 * points <= params;
    }
    case 0x0521:  // TEXTOUT: count, string, y, x
        return params >= 1 && 1 + ((uint64_t)word(0) + 1) / 2 + 2 <= params;
    case 0x0A32: {  // EXTTEXTOUT: y, x, count, options, [rectangle], string, [widths]
        if (params < 4) return false;
        const uint64_t count = word(2);
        const uint64_t rect = (word(3) & (ETO_OPAQUE | ETO_CLIPPED)) ? 4 : 0;
        return 4 + rect + (count + 1) / 2 <= params;
    }
    case 0x0626:  // ESCAPE: function, byte count, bytes
        return params >= 2 && 2 + ((uint64_t)word(1) + 1) / 2 <= params;
    case 0x00F7:  // CREATEPALETTE: version, count, entries
        return params >= 2 && 2 + 2 * (uint64_t)word(1) <= params;
    case 0x0037:  // SETPALENTRIES: start, count, entries
        return params >= 2 && 2 + 2 * (uint64_t)word(1) <= params;
    case 0x0142:  // DIBCREATEPATTERNBRUSH: style, usage, bitmap
        return params >= 2 && dib(2);
    case 0x0940:  // DIBBITBLT: without a source it has 9 parameters
        return params == 9 || (params > 8 && dib(8));
    case 0x0B41:  // DIBSTRETCHBLT: without a source it has 11 parameters
        return params == 11 || (params > 10 && dib(10));
    case 0x0D33:  // SETDIBTODEV
        return params > 9 && dib(9);
    case 0x0F43:  // STRETCHDIB
        return params > 11 && dib(11);
    default: return false;
    }
}

// A Windows metafile, with or without the placeable header: the header's sizes as the
// format fixes them, every record acceptable and within the file, the end record last.
bool WmfAcceptable(const uint8_t* data, size_t size) {
    const CByteSpan in(data, size);
    uint64_t start = 0;
    if (size >= 22 && in.U32(0) == 0x9AC6CDD7) {
        const int64_t w = (int64_t)(int16_t)in.U16(10) - (int16_t)in.U16(6);
        const int64_t h = (int64_t)(int16_t)in.U16(12) - (int16_t)in.U16(8);
        const uint32_t inch = in.U16(14);
        if (inch == 0 || w <= 0 || h <= 0) return false;
        if (!MetafileSideAcceptable(w * 600 / inch + 1, h * 600 / inch + 1)) return false;
        start = 22;
    }
    if (!Within(start, 18, size)) return false;
    const uint32_t type = in.U16(start), headerWords = in.U16(start + 2), objects = in.U16(start + 10);
    const uint64_t words = in.U32(start + 6);
    if ((type != 1 && type != 2) || headerWords != 9) return false;
    if (words < 9 + 3 || !Within(start, words * 2, size)) return false;
    const uint64_t end = start + words * 2;
    uint64_t pos = start + 18;
    while (Within(pos, 6, end)) {
        const uint64_t recordWords = in.U32(pos);
        const uint32_t function = in.U16(pos + 4);
        if (recordWords < 3 || !Within(pos, recordWords * 2, end)) return false;
        if (function == 0) return true;
        if (!WmfRecordAcceptable(data + pos, recordWords, objects)) return false;
        pos += recordWords * 2;
    }
    return false;
}

}  // namespace

PictureKind SniffPictureKind(const uint8_t* data, size_t size) {
    const CByteSpan in(data, size);
    if (!data) return PictureKind::Unknown;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return PictureKind::Bmp;
    if (size >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return PictureKind::Png;
    if (size >= 4 && std::memcmp(data, "GIF8", 4) == 0) return PictureKind::Gif;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return PictureKind::Jpeg;
    if (size >= 4 && ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
                      (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42)))
        return PictureKind::Tiff;
    if (size >= 4 && in.U32(0) == EMR_HEADER) return PictureKind::Emf;
    if (size >= 4 && in.U32(0) == 0x9AC6CDD7) return PictureKind::Wmf;
    if (size >= 6 && (in.U16(0) == 1 || in.U16(0) == 2) && in.U16(2) == 9) return PictureKind::Wmf;
    if (size >= 6 && in.U16(0) == 0 && (in.U16(2) == 1 || in.U16(2) == 2)) return PictureKind::Ico;
    return PictureKind::Unknown;
}

bool PictureBytesAcceptable(const uint8_t* data, size_t size) {
    switch (SniffPictureKind(data, size)) {
    case PictureKind::Bmp: return BmpAcceptable(data, size);
    case PictureKind::Png: return PngAcceptable(data, size);
    case PictureKind::Gif: return GifAcceptable(data, size);
    case PictureKind::Jpeg: return JpegAcceptable(data, size);
    case PictureKind::Tiff: return TiffAcceptable(data, size);
    case PictureKind::Emf: return EmfAcceptable(data, size);
    case PictureKind::Wmf: return WmfAcceptable(data, size);
    case PictureKind::Ico: return IcoAcceptable(data, size);
    default: return false;
    }
}

bool PictureFileAcceptable(const wchar_t* path) {
    std::vector<uint8_t> bytes;
    if (!path || !ReadWholeFile(path, bytes, kMaxPictureFileBytes)) return false;
    return PictureBytesAcceptable(bytes.data(), bytes.size());
}
