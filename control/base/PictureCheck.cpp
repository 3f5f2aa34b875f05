#include "control/base/PictureCheck.h"

#include <windows.h>

#include <cstring>
#include <set>

#include "control/base/FileUtil.h"
#include "control/base/ImagePixels.h"

namespace {

// Little- and big-endian reads at an offset the caller has checked.
uint16_t Le16(const uint8_t* p) {
    return (uint16_t)(p[0] | (p[1] << 8));
}
uint32_t Le32(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}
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

// A packed device-independent bitmap: information (or core) header, colour table and
// pixel rows in `size` bytes from `data`; `bitsOffset` is where the rows start when the
// file says so (0: right after the colour table). `iconMask` adds the 1-bit mask of an
// icon image and halves the stated height.
bool DibAcceptable(const uint8_t* data, size_t size, uint64_t bitsOffset, bool iconMask) {
    if (size < 12) return false;
    const uint32_t headerSize = Le32(data);
    int64_t width, height;
    uint32_t planes, bits, compression = BI_RGB, colours = 0;
    if (headerSize == 12) {
        width = Le16(data + 4);
        height = (int16_t)Le16(data + 6);
        planes = Le16(data + 8);
        bits = Le16(data + 10);
    } else {
        if (headerSize != 40 && headerSize != 52 && headerSize != 56 && headerSize != 64 && headerSize != 108 &&
            headerSize != 124)
            return false;
        if (size < headerSize) return false;
        width = (int32_t)Le32(data + 4);
        height = (int32_t)Le32(data + 8);
        planes = Le16(data + 12);
        bits = Le16(data + 14);
        compression = Le32(data + 16);
        colours = Le32(data + 32);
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
    const bool rle = compression == BI_RLE8 || compression == BI_RLE4;
    if (compression == BI_RLE8 && bits != 8) return false;
    if (compression == BI_RLE4 && bits != 4) return false;
    if (compression == BI_BITFIELDS && bits != 16 && bits != 32) return false;
    if (compression != BI_RGB && compression != BI_BITFIELDS && !rle) return false;
    if (rle && height < 0) return false;
    const uint64_t tableMax = bits <= 8 ? (1u << bits) : 256;
    if (colours > tableMax) return false;
    const uint64_t entries = bits <= 8 ? (colours ? colours : (1u << bits)) : colours;
    uint64_t tableEnd = headerSize + entries * (headerSize == 12 ? 3 : 4);
    if (headerSize == 40 && compression == BI_BITFIELDS) tableEnd += 12;
    if (!Within(0, tableEnd, size)) return false;
    const uint64_t start = bitsOffset ? bitsOffset : tableEnd;
    if (start < tableEnd || start > size) return false;
    const uint64_t stride = (((uint64_t)width * bits + 31) / 32) * 4;
    if (rle) {
        const uint32_t stated = headerSize >= 40 ? Le32(data + 20) : 0;
        return stated == 0 || Within(start, stated, size);
    }
    uint64_t needed = stride * (uint64_t)rows;
    if (iconMask) needed += (((uint64_t)width + 31) / 32) * 4 * (uint64_t)rows;
    return Within(start, needed, size);
}

bool BmpAcceptable(const uint8_t* data, size_t size) {
    if (size < 14 + 12 || data[0] != 'B' || data[1] != 'M') return false;
    const uint32_t offBits = Le32(data + 10);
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
    if (size < 6 || Le16(data) != 0 || (Le16(data + 2) != 1 && Le16(data + 2) != 2)) return false;
    const uint32_t count = Le16(data + 4);
    if (count == 0 || !Within(6, (uint64_t)count * 16, size)) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const uint8_t* entry = data + 6 + 16 * i;
        const uint32_t bytes = Le32(entry + 8), offset = Le32(entry + 12);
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
    if (size < 13 || std::memcmp(data, "GIF8", 4) != 0 || (data[4] != '7' && data[4] != '9') || data[5] != 'a')
        return false;
    if (!SideAcceptable(Le16(data + 6), Le16(data + 8))) return false;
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
            if (!SideAcceptable(Le16(d + 4), Le16(d + 6))) return false;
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
    if (size < 8) return false;
    const bool little = data[0] == 'I' && data[1] == 'I';
    if (!little && !(data[0] == 'M' && data[1] == 'M')) return false;
    auto u16 = [&](uint64_t at) { return little ? Le16(data + at) : Be16(data + at); };
    auto u32 = [&](uint64_t at) { return little ? Le32(data + at) : Be32(data + at); };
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

// An enhanced metafile: the header record first, every record at least 8 bytes, a
// multiple of 4 and within the file, the end record last, the counts as the header
// states, and a frame of a drawable size.
bool EmfAcceptable(const uint8_t* data, size_t size) {
    if (size < 88 || Le32(data) != EMR_HEADER || Le32(data + 40) != ENHMETA_SIGNATURE) return false;
    const uint32_t headerSize = Le32(data + 4);
    const uint32_t bytes = Le32(data + 48), records = Le32(data + 52);
    if (headerSize < 88 || headerSize % 4 || headerSize > size || bytes > size || bytes < headerSize) return false;
    // The frame in 0.01 mm, at the screen's resolution of up to 600 per inch.
    const int64_t frameW = (int64_t)(int32_t)Le32(data + 32) - (int32_t)Le32(data + 24);
    const int64_t frameH = (int64_t)(int32_t)Le32(data + 36) - (int32_t)Le32(data + 28);
    if (frameW <= 0 || frameH <= 0 || !SideAcceptable(frameW * 600 / 2540 + 1, frameH * 600 / 2540 + 1)) return false;
    uint64_t pos = 0;
    uint32_t seen = 0;
    while (pos < bytes) {
        if (!Within(pos, 8, bytes)) return false;
        const uint32_t type = Le32(data + pos), length = Le32(data + pos + 4);
        if (length < 8 || length % 4 || !Within(pos, length, bytes)) return false;
        ++seen;
        pos += length;
        if (type == EMR_EOF) return seen == records && pos == bytes;
    }
    return false;
}

// A Windows metafile, with or without the placeable header: the header's sizes as the
// format fixes them, every record at least 3 words and within the file, the end record
// last.
bool WmfAcceptable(const uint8_t* data, size_t size) {
    uint64_t start = 0;
    if (size >= 22 && Le32(data) == 0x9AC6CDD7) {
        const int64_t w = (int64_t)(int16_t)Le16(data + 10) - (int16_t)Le16(data + 6);
        const int64_t h = (int64_t)(int16_t)Le16(data + 12) - (int16_t)Le16(data + 8);
        const uint32_t inch = Le16(data + 14);
        if (inch == 0 || w <= 0 || h <= 0) return false;
        if (!SideAcceptable(w * 600 / inch + 1, h * 600 / inch + 1)) return false;
        start = 22;
    }
    if (!Within(start, 18, size)) return false;
    const uint8_t* header = data + start;
    const uint32_t type = Le16(header), headerWords = Le16(header + 2);
    const uint64_t words = Le32(header + 6);
    if ((type != 1 && type != 2) || headerWords != 9) return false;
    if (words < 9 + 3 || !Within(start, words * 2, size)) return false;
    const uint64_t end = start + words * 2;
    uint64_t pos = start + 18;
    while (Within(pos, 6, end)) {
        const uint64_t recordWords = Le32(data + pos);
        const uint32_t function = Le16(data + pos + 4);
        if (recordWords < 3 || !Within(pos, recordWords * 2, end)) return false;
        pos += recordWords * 2;
        if (function == 0) return true;
    }
    return false;
}

}  // namespace

PictureKind SniffPictureKind(const uint8_t* data, size_t size) {
    if (!data) return PictureKind::Unknown;
    if (size >= 2 && data[0] == 'B' && data[1] == 'M') return PictureKind::Bmp;
    if (size >= 8 && data[0] == 0x89 && data[1] == 'P' && data[2] == 'N' && data[3] == 'G') return PictureKind::Png;
    if (size >= 4 && std::memcmp(data, "GIF8", 4) == 0) return PictureKind::Gif;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xD8) return PictureKind::Jpeg;
    if (size >= 4 && ((data[0] == 'I' && data[1] == 'I' && data[2] == 42 && data[3] == 0) ||
                      (data[0] == 'M' && data[1] == 'M' && data[2] == 0 && data[3] == 42)))
        return PictureKind::Tiff;
    if (size >= 4 && Le32(data) == EMR_HEADER) return PictureKind::Emf;
    if (size >= 4 && Le32(data) == 0x9AC6CDD7) return PictureKind::Wmf;
    if (size >= 6 && (Le16(data) == 1 || Le16(data) == 2) && Le16(data + 2) == 9) return PictureKind::Wmf;
    if (size >= 6 && Le16(data) == 0 && (Le16(data + 2) == 1 || Le16(data + 2) == 2)) return PictureKind::Ico;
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
