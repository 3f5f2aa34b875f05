#include "control/base/PngCodec.h"

#include <zlib.h>

#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <cstring>

namespace {

constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr size_t kMaxIdatBytes = 1 << 20;

void PutBE32(std::vector<uint8_t>& out, uint32_t v) {
    out.push_back((uint8_t)(v >> 24));
    out.push_back((uint8_t)(v >> 16));
    out.push_back((uint8_t)(v >> 8));
    out.push_back((uint8_t)v);
}

void PutChunk(std::vector<uint8_t>& out, const char type[4], const uint8_t* data, size_t size) {
    PutBE32(out, (uint32_t)size);
    const size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    if (size) out.insert(out.end(), data, data + size);
    PutBE32(out, (uint32_t)crc32(0, out.data() + start, (uInt)(size + 4)));
}

// The colours of a picture of at most 256 of them, in the order they first occur, and each
// pixel's index; false as soon as a 257th colour turns up.
class PaletteBuilder {
public:
    bool Index(const ImagePixels& image, std::vector<uint8_t>& indexes) {
        indexes.resize(image.pixels.size());
        uint32_t last = 0;
        uint8_t lastIndex = 0;
        bool haveLast = false;
        for (size_t i = 0; i < image.pixels.size(); ++i) {
            const uint32_t p = image.pixels[i];
            if (!haveLast || p != last) {
                int index = Find(p);
                if (index < 0) return false;
                last = p;
                lastIndex = (uint8_t)index;
                haveLast = true;
            }
            indexes[i] = lastIndex;
        }
        return true;
    }
    int Count() const { return m_count; }
    uint32_t Colour(int i) const { return m_colours[i]; }

private:
    // Open addressing over a table four times the palette's size.
    int Find(uint32_t colour) {
        unsigned slot = (colour * 2654435761u) >> 22;
        for (;; slot = (slot + 1) & 1023) {
            if (m_slots[slot] == 0) break;
            if (m_colours[m_slots[slot] - 1] == colour) return m_slots[slot] - 1;
        }
        if (m_count == 256) return -1;
        m_colours[m_count] = colour;
        m_slots[slot] = (uint16_t)(++m_count);
        return m_count - 1;
    }

    uint32_t m_colours[256] = {};
    uint16_t m_slots[1024] = {};  // index + 1, 0 for an empty slot
    int m_count = 0;
};

// Rows of packed indexes, each after its filter byte 0 (none).
std::vector<uint8_t> IndexedRows(const std::vector<uint8_t>& indexes, int width, int height, int bits) {
    const size_t rowBytes = ((size_t)width * bits + 7) / 8;
    std::vector<uint8_t> rows((rowBytes + 1) * height, 0);
    const int perByte = 8 / bits;
    for (int y = 0; y < height; ++y) {
        uint8_t* out = rows.data() + (rowBytes + 1) * y + 1;
        const uint8_t* in = indexes.data() + (size_t)width * y;
        if (bits == 8) {
            std::memcpy(out, in, width);
            continue;
        }
        for (int x = 0; x < width; ++x) out[x / perByte] |= (uint8_t)(in[x] << (8 - bits * (x % perByte + 1)));
    }
    return rows;
}

uint8_t Paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return (uint8_t)(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// Rows of 8-bit RGB or RGBA samples, each with the filter whose bytes, taken as signed,
// sum the least (the usual choice for true-colour pictures). The four filters are made in
// one pass over the row.
std::vector<uint8_t> FilteredRows(const ImagePixels& image, bool alpha) {
    const int bpp = alpha ? 4 : 3;
    const size_t rowBytes = (size_t)image.width * bpp;
    std::vector<uint8_t> rows((rowBytes + 1) * image.height);
    // bpp zero bytes before each row stand for the pixel left of the first one.
    std::vector<uint8_t> previous(rowBytes + bpp, 0), current(rowBytes + bpp, 0);
    std::vector<uint8_t> trial[4];
    for (auto& t : trial) t.resize(rowBytes);
    for (int y = 0; y < image.height; ++y) {
        const uint32_t* in = image.pixels.data() + (size_t)image.width * y;
        uint8_t* cur = current.data() + bpp;
        const uint8_t* prev = previous.data() + bpp;
        for (int x = 0; x < image.width; ++x) {
            uint8_t* o = cur + (size_t)x * bpp;
            o[0] = (uint8_t)(in[x] >> 16);
            o[1] = (uint8_t)(in[x] >> 8);
            o[2] = (uint8_t)in[x];
            if (alpha) o[3] = (uint8_t)(in[x] >> 24);
        }
        // None, Sub, Up and Paeth (the average filter seldom wins on drawn pages).
        static const uint8_t kFilterTypes[4] = {0, 1, 2, 4};
        unsigned long sums[4] = {};
        uint8_t* none = trial[0].data();
        uint8_t* sub = trial[1].data();
        uint8_t* up = trial[2].data();
        uint8_t* paeth = trial[3].data();
        auto weight = [](uint8_t v) { return (unsigned)(v < 128 ? v : 256 - v); };
        for (size_t i = 0; i < rowBytes; ++i) {
            const int v = cur[i], a = cur[(ptrdiff_t)i - bpp], b = prev[i], c = prev[(ptrdiff_t)i - bpp];
            none[i] = (uint8_t)v;
            sub[i] = (uint8_t)(v - a);
            up[i] = (uint8_t)(v - b);
            paeth[i] = (uint8_t)(v - Paeth(a, b, c));
            sums[0] += weight(none[i]);
            sums[1] += weight(sub[i]);
            sums[2] += weight(up[i]);
            sums[3] += weight(paeth[i]);
        }
        int best = 0;
        for (int f = 1; f < 4; ++f)
            if (sums[f] < sums[best]) best = f;
        uint8_t* out = rows.data() + (rowBytes + 1) * y;
        out[0] = kFilterTypes[best];
        std::memcpy(out + 1, trial[best].data(), rowBytes);
        previous.swap(current);
    }
    return rows;
}

bool Deflate(const std::vector<uint8_t>& rows, int level, int strategy, std::vector<uint8_t>& out) {
    z_stream z{};
    if (deflateInit2(&z, level, Z_DEFLATED, 15, 8, strategy) != Z_OK) return false;
    out.resize(deflateBound(&z, (uLong)rows.size()));
    z.next_in = const_cast<Bytef*>(rows.data());
    z.avail_in = (uInt)rows.size();
    z.next_out = out.data();
    z.avail_out = (uInt)out.size();
    const int result = deflate(&z, Z_FINISH);
    out.resize(z.total_out);
    deflateEnd(&z);
    return result == Z_STREAM_END;
}

}  // namespace

std::vector<uint8_t> WritePng(const ImagePixels& image) {
    std::vector<uint8_t> file;
    if (!ImageSizeAcceptable(image.width, image.height) ||
        image.pixels.size() != (size_t)image.width * (size_t)image.height)
        return file;
    const bool alpha = image.HasTransparency();
    std::vector<uint8_t> indexes;
    PaletteBuilder palette;
    const bool indexed = !alpha && palette.Index(image, indexes);
    const int bits = !indexed ? 8 : palette.Count() <= 2 ? 1 : palette.Count() <= 4 ? 2 : palette.Count() <= 16 ? 4 : 8;
    // Indexed rows are runs of equal bytes for the most part, which run-length matching
    // finds at a fraction of the cost of a full search (and smaller than the system's
    // encoder writes the page); filtered true-colour rows take an ordinary search at a level
    // that gives about the system encoder's size in less time.
    std::vector<uint8_t> compressed;
    if (indexed) {
        std::vector<uint8_t> rows = IndexedRows(indexes, image.width, image.height, bits);
        indexes = std::vector<uint8_t>();
        if (!Deflate(rows, 6, Z_RLE, compressed)) return file;
    } else if (!Deflate(FilteredRows(image, alpha), 4, Z_DEFAULT_STRATEGY, compressed)) {
        return file;
    }

    file.reserve(compressed.size() + 1024);
    file.insert(file.end(), kSignature, kSignature + 8);
    std::vector<uint8_t> header;
    PutBE32(header, (uint32_t)image.width);
    PutBE32(header, (uint32_t)image.height);
    header.push_back((uint8_t)bits);
    header.push_back(indexed ? 3 : alpha ? 6 : 2);  // colour type
    header.push_back(0);                            // deflate
    header.push_back(0);                            // adaptive filtering
    header.push_back(0);                            // not interlaced
    PutChunk(file, "IHDR", header.data(), header.size());
    if (indexed) {
        std::vector<uint8_t> colours;
        for (int i = 0; i < palette.Count(); ++i) {
            const uint32_t c = palette.Colour(i);
            colours.push_back((uint8_t)(c >> 16));
            colours.push_back((uint8_t)(c >> 8));
            colours.push_back((uint8_t)c);
        }
        PutChunk(file, "PLTE", colours.data(), colours.size());
    }
    for (size_t at = 0; at < compressed.size(); at += kMaxIdatBytes)
        PutChunk(file, "IDAT", compressed.data() + at, std::min(kMaxIdatBytes, compressed.size() - at));
    PutChunk(file, "IEND", nullptr, 0);
    return file;
}
