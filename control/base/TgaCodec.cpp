#include "control/base/TgaCodec.h"
#include "control/base/ByteReader.h"

namespace {

constexpr size_t kHeaderSize = 18;

// A 16-bit value at a place the caller has checked.
uint16_t U16(const uint8_t* p) {
    return CByteSpan(p, 2).U16(0);
}

// A 15/16-bit value (x RRRRR GGGGG BBBBB) as an opaque pixel.
uint32_t Pixel555(uint16_t v) {
    auto expand = [](unsigned c) { return (uint8_t)((c << 3) | (c >> 2)); };
    return MakePixel(expand((v >> 10) & 0x1F), expand((v >> 5) & 0x1F), expand(v & 0x1F));
}

// Reads one stored value of `bytes` bytes as a colour; `alpha` tells whether a 32-bit
// value's fourth byte is alpha.
uint32_t ColourOf(const uint8_t* p, int bytes, bool alpha) {
    switch (bytes) {
    case 2: return Pixel555(U16(p));
    case 3: return MakePixel(p[2], p[1], p[0]);
    default: return MakePixel(p[2], p[1], p[0], alpha ? p[3] : 0xFF);
    }
}

class Reader {
public:
    Reader(const uint8_t* data, size_t size, size_t pos) : m_data(data), m_size(size), m_pos(pos) {}
    const uint8_t* Take(size_t n) {
        if (n > m_size - m_pos) return nullptr;
        const uint8_t* p = m_data + m_pos;
        m_pos += n;
        return p;
    }
    size_t Left() const { return m_size - m_pos; }

private:
    const uint8_t* m_data;
    size_t m_size;
    size_t m_pos;
};

}  // namespace

bool ReadTga(const uint8_t* data, size_t size, ImagePixels& image) {
    if (!data || size < kHeaderSize) return false;
    const CByteSpan header(data, kHeaderSize);
    const uint8_t idLength = data[0];
    const uint8_t mapType = data[1];
    const uint8_t type = data[2];
    const uint16_t mapFirst = header.U16(3);
    const uint16_t mapLength = header.U16(5);
    const uint8_t mapEntryBits = data[7];
    const int width = header.U16(12);
    const int height = header.U16(14);
    const uint8_t depth = data[16];
    const uint8_t descriptor = data[17];

    const bool rle = type >= 9;
    const int baseType = rle ? type - 8 : type;
    if (baseType < 1 || baseType > 3 || type == 8) return false;
    if (!ImageSizeAcceptable(width, height)) return false;

    Reader in(data, size, kHeaderSize);
    if (!in.Take(idLength)) return false;

    // The colour map, present whenever the map type says so (a true-colour picture may
    // carry one it does not use).
    std::vector<uint32_t> map;
    if (mapType == 1) {
        int entryBytes = (mapEntryBits + 7) / 8;
        if (entryBytes < 2 || entryBytes > 4) return false;
        const uint8_t* p = in.Take((size_t)mapLength * entryBytes);
        if (!p) return false;
        map.resize(mapLength);
        for (int i = 0; i < mapLength; ++i) map[i] = ColourOf(p + i * entryBytes, entryBytes, mapEntryBits == 32);
    } else if (mapType != 0) {
        return false;
    }

    int pixelBytes = 0;
    bool alpha = false;
    switch (baseType) {
    case 1:
        if (mapType != 1 || (depth != 8 && depth != 16)) return false;
        pixelBytes = depth / 8;
        break;
    case 2:
        if (depth != 15 && depth != 16 && depth != 24 && depth != 32) return false;
        pixelBytes = (depth + 7) / 8;
        alpha = depth == 32 && (descriptor & 0x0F) >= 8;
        break;
    case 3:
        if (depth != 8 && depth != 16) return false;
        pixelBytes = depth / 8;
        break;
    }

    auto decode = [&](const uint8_t* p, uint32_t& out) -> bool {
        switch (baseType) {
        case 1: {
            int index = pixelBytes == 1 ? p[0] : U16(p);
            index -= mapFirst;
            if (index < 0 || index >= (int)map.size()) return false;
            out = map[index];
            return true;
        }
        case 2: out = ColourOf(p, pixelBytes, alpha); return true;
        default: out = MakePixel(p[0], p[0], p[0], pixelBytes == 2 ? p[1] : 0xFF); return true;
        }
    };

    // Refuse before allocating when the data left cannot hold the pixels (a run packet
    // covers at most 128 of them).
    const size_t total = (size_t)width * (size_t)height;
    const size_t left = in.Left();
    if (!rle && total > left / pixelBytes) return false;
    if (rle && (total + 127) / 128 > left / (1 + pixelBytes)) return false;

    ImagePixels result;
    if (!result.Allocate(width, height)) return false;
    // Bit 5 set: the first stored row is the top one; bit 4 set: rows run right to left.
    const bool topFirst = (descriptor & 0x20) != 0;
    const bool rightFirst = (descriptor & 0x10) != 0;
    auto target = [&](size_t i) -> uint32_t& {
        int row = (int)(i / (size_t)width), col = (int)(i % (size_t)width);
        return result.At(rightFirst ? width - 1 - col : col, topFirst ? row : height - 1 - row);
    };
    size_t done = 0;
    while (done < total) {
        if (!rle) {
            const uint8_t* p = in.Take(pixelBytes);
            if (!p || !decode(p, target(done))) return false;
            ++done;
            continue;
        }
        const uint8_t* h = in.Take(1);
        if (!h) return false;
        size_t count = (size_t)(*h & 0x7F) + 1;
        if (count > total - done) return false;
        if (*h & 0x80) {
            const uint8_t* p = in.Take(pixelBytes);
            uint32_t value;
            if (!p || !decode(p, value)) return false;
            for (size_t i = 0; i < count; ++i) target(done++) = value;
        } else {
            for (size_t i = 0; i < count; ++i) {
                const uint8_t* p = in.Take(pixelBytes);
                if (!p || !decode(p, target(done))) return false;
                ++done;
            }
        }
    }

    // Many writers announce alpha bits and leave every one of them 0: such a picture is
    // opaque, not wholly transparent.
    if (alpha) {
        bool anyAlpha = false;
        for (uint32_t p : result.pixels)
            if (p >> 24) {
                anyAlpha = true;
                break;
            }
        if (!anyAlpha)
            for (uint32_t& p : result.pixels) p |= 0xFF000000;
    }
    image = std::move(result);
    return true;
}

std::vector<uint8_t> WriteTga(const ImagePixels& image) {
    std::vector<uint8_t> out;
    if (image.width <= 0 || image.height <= 0 || image.width > 0xFFFF || image.height > 0xFFFF) return out;
    out.assign(kHeaderSize, 0);
    out[2] = 2;  // uncompressed true colour
    out[12] = (uint8_t)(image.width & 0xFF);
    out[13] = (uint8_t)(image.width >> 8);
    out[14] = (uint8_t)(image.height & 0xFF);
    out[15] = (uint8_t)(image.height >> 8);
    out[16] = 24;
    out[17] = 0;  // bottom row first, no alpha bits
    out.reserve(kHeaderSize + (size_t)image.width * image.height * 3);
    for (int y = image.height - 1; y >= 0; --y) {
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.At(x, y);
            out.push_back((uint8_t)(p & 0xFF));
            out.push_back((uint8_t)((p >> 8) & 0xFF));
            out.push_back((uint8_t)((p >> 16) & 0xFF));
        }
    }
    return out;
}
