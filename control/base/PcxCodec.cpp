#include "control/base/PcxCodec.h"

#include <algorithm>
#include "control/base/ByteReader.h"

namespace {

constexpr size_t kHeaderSize = 128;
constexpr size_t kPaletteTail = 769;  // the 0x0C mark and 256 RGB triples

void PutU16(std::vector<uint8_t>& out, size_t at, int v) {
    out[at] = (uint8_t)(v & 0xFF);
    out[at + 1] = (uint8_t)((v >> 8) & 0xFF);
}

// Expands the run-length (or plain) stream into exactly `need` bytes of scan lines.
bool Unpack(const uint8_t* data, size_t size, bool encoded, size_t need, std::vector<uint8_t>& out) {
    size_t pos = kHeaderSize;
    if (!encoded) {
        if (need > size - pos) return false;
        out.assign(data + pos, data + pos + need);
        return true;
    }
    // Each byte of input gives at most 63 bytes of output.
    if (need / 63 > size - pos) return false;
    out.clear();
    out.reserve(need);
    while (out.size() < need) {
        if (pos >= size) return false;
        uint8_t c = data[pos++];
        if ((c & 0xC0) == 0xC0) {
            if (pos >= size) return false;
            size_t count = c & 0x3F;
            uint8_t value = data[pos++];
            // A run may cross a scan line; one that overshoots the picture is cut.
            count = std::min(count, need - out.size());
            out.insert(out.end(), count, value);
        } else {
            out.push_back(c);
        }
    }
    return true;
}

}  // namespace

bool ReadPcx(const uint8_t* data, size_t size, ImagePixels& image) {
    if (!data || size < kHeaderSize || data[0] != 0x0A) return false;
    const CByteSpan header(data, kHeaderSize);
    const uint8_t encoding = data[2];
    const int bits = data[3];
    const int width = (int)header.U16(8) - (int)header.U16(4) + 1;
    const int height = (int)header.U16(10) - (int)header.U16(6) + 1;
    const uint8_t* headerPalette = data + 16;
    const int planes = data[65];
    const size_t lineBytes = header.U16(66);
    if (encoding > 1 || !ImageSizeAcceptable(width, height)) return false;

    const bool indexed = planes == 1 && (bits == 1 || bits == 2 || bits == 4 || bits == 8);
    const bool bitPlanes = bits == 1 && planes >= 2 && planes <= 4;
    const bool colourPlanes = bits == 8 && (planes == 3 || planes == 4);
    if (!indexed && !bitPlanes && !colourPlanes) return false;
    if (lineBytes * 8 < (size_t)width * bits) return false;

    // Scan lines padded far beyond the width would make the decoded data outgrow any
    // picture the image limit allows.
    const size_t need = lineBytes * planes * (size_t)height;
    if (need > kMaxImageBytes) return false;
    std::vector<uint8_t> lines;
    if (!Unpack(data, size, encoding == 1, need, lines)) return false;

    // The palette: 16 header entries, or for 8-bit single-plane pictures the 256 entries
    // after the 0x0C mark at the end of the file (a grey ramp when it is missing).
    uint32_t palette[256];
    for (int i = 0; i < 256; ++i) palette[i] = MakePixel((uint8_t)i, (uint8_t)i, (uint8_t)i);
    if (bits == 8 && planes == 1) {
        if (size >= kHeaderSize + kPaletteTail && data[size - kPaletteTail] == 0x0C) {
            const uint8_t* p = data + size - kPaletteTail + 1;
            for (int i = 0; i < 256; ++i) palette[i] = MakePixel(p[3 * i], p[3 * i + 1], p[3 * i + 2]);
        }
    } else if (bits * planes <= 4) {
        for (int i = 0; i < 16; ++i) {
            const uint8_t* p = headerPalette + 3 * i;
            palette[i] = MakePixel(p[0], p[1], p[2]);
        }
        // Many writers leave the header palette empty for black-and-white pictures.
        if (bits * planes == 1 && (palette[0] & 0xFFFFFF) == 0 && (palette[1] & 0xFFFFFF) == 0)
            palette[1] = MakePixel(0xFF, 0xFF, 0xFF);
    }

    ImagePixels result;
    if (!result.Allocate(width, height)) return false;
    for (int y = 0; y < height; ++y) {
        const uint8_t* line = lines.data() + (size_t)y * lineBytes * planes;
        for (int x = 0; x < width; ++x) {
            uint32_t pixel;
            if (colourPlanes) {
                uint8_t a = planes == 4 ? line[3 * lineBytes + x] : 0xFF;
                pixel = MakePixel(line[x], line[lineBytes + x], line[2 * lineBytes + x], a);
            } else if (bitPlanes) {
                int index = 0;
                for (int p = 0; p < planes; ++p)
                    if (line[p * lineBytes + x / 8] & (0x80 >> (x % 8))) index |= 1 << p;
                pixel = palette[index];
            } else {
                size_t bit = (size_t)x * bits;
                int shift = 8 - bits - (int)(bit % 8);
                int index = (line[bit / 8] >> shift) & ((1 << bits) - 1);
                pixel = palette[index];
            }
            result.At(x, y) = pixel;
        }
    }
    image = std::move(result);
    return true;
}

std::vector<uint8_t> WritePcx(const ImagePixels& image) {
    std::vector<uint8_t> out;
    if (image.width <= 0 || image.height <= 0 || image.width > 0xFFFF || image.height > 0xFFFF) return out;
    const int lineBytes = (image.width + 1) & ~1;  // even, as the format asks
    out.assign(kHeaderSize, 0);
    out[0] = 0x0A;
    out[1] = 5;
    out[2] = 1;
    out[3] = 8;
    PutU16(out, 8, image.width - 1);
    PutU16(out, 10, image.height - 1);
    PutU16(out, 12, 96);
    PutU16(out, 14, 96);
    out[65] = 3;
    PutU16(out, 66, lineBytes);
    PutU16(out, 68, 1);

    std::vector<uint8_t> plane(lineBytes);
    for (int y = 0; y < image.height; ++y) {
        for (int channel = 0; channel < 3; ++channel) {
            int shift = 16 - 8 * channel;  // red, green, blue
            for (int x = 0; x < lineBytes; ++x)
                plane[x] = x < image.width ? (uint8_t)((image.At(x, y) >> shift) & 0xFF) : 0;
            for (int x = 0; x < lineBytes;) {
                uint8_t value = plane[x];
                int run = 1;
                while (x + run < lineBytes && run < 63 && plane[x + run] == value) ++run;
                if (run > 1 || (value & 0xC0) == 0xC0) out.push_back((uint8_t)(0xC0 | run));
                out.push_back(value);
                x += run;
            }
        }
    }
    return out;
}
