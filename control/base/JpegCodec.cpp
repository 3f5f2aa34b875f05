/*
 * Writes a baseline JPEG from ImagePixels using the standard's example quantisation and Huffman
 * tables. WriteJpeg walks the picture in 16 x 16 units and converts each into four 8 x 8 luminance
 * blocks plus one block each of averaged blue and red difference. It gives them to an Encoder in
 * that order. The Encoder scales the quantisers by quality, builds the Huffman codes and writes
 * the headers. It then transforms, quantises and entropy-codes each block through a BitWriter that
 * appends to the same output vector, so Headers must come before the first Block and End after the
 * last.
 */
#include "control/base/JpegCodec.h"

#include <algorithm>
#include <cstring>

namespace {

// The example tables of the JPEG standard, rows top first.
const uint8_t kLumaQuant[64] = {16, 11, 10, 16, 24,  40,  51,  61,  12, 12, 14, 19, 26,  58,  60,  55,
                                14, 13, 16, 24, 40,  57,  69,  56,  14, 17, 22, 29, 51,  87,  80,  62,
                                18, 22, 37, 56, 68,  109, 103, 77,  24, 35, 55, 64, 81,  104, 113, 92,
                                49, 64, 78, 87, 103, 121, 120, 101, 72, 92, 95, 98, 112, 100, 103, 99};
const uint8_t kChromaQuant[64] = {17, 18, 24, 47, 99, 99, 99, 99, 18, 21, 26, 66, 99, 99, 99, 99,
                                  24, 26, 56, 99, 99, 99, 99, 99, 47, 66, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99,
                                  99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 99};

// The standard's Huffman tables: how many codes of each length 1 to 16, then the symbols.
const uint8_t kDcLumaBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
const uint8_t kDcChromaBits[16] = {0, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0};
const uint8_t kDcValues[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
const uint8_t kAcLumaBits[16] = {0, 2, 1, 3, 3, 2, 4, 3, 5, 5, 4, 4, 0, 0, 1, 0x7d};
const uint8_t kAcLumaValues[162] = {
    0x01, 0x02, 0x03, 0x00, 0x04, 0x11, 0x05, 0x12, 0x21, 0x31, 0x41, 0x06, 0x13, 0x51, 0x61, 0x07, 0x22, 0x71,
    0x14, 0x32, 0x81, 0x91, 0xa1, 0x08, 0x23, 0x42, 0xb1, 0xc1, 0x15, 0x52, 0xd1, 0xf0, 0x24, 0x33, 0x62, 0x72,
    0x82, 0x09, 0x0a, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58, 0x59,
    0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a, 0x83,
    0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a, 0xa2, 0xa3,
    0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba, 0xc2, 0xc3,
    0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda, 0xe1, 0xe2,
    0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf1, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};
const uint8_t kAcChromaBits[16] = {0, 2, 1, 2, 4, 4, 3, 4, 7, 5, 4, 4, 0, 1, 2, 0x77};
const uint8_t kAcChromaValues[162] = {
    0x00, 0x01, 0x02, 0x03, 0x11, 0x04, 0x05, 0x21, 0x31, 0x06, 0x12, 0x41, 0x51, 0x07, 0x61, 0x71, 0x13, 0x22,
    0x32, 0x81, 0x08, 0x14, 0x42, 0x91, 0xa1, 0xb1, 0xc1, 0x09, 0x23, 0x33, 0x52, 0xf0, 0x15, 0x62, 0x72, 0xd1,
    0x0a, 0x16, 0x24, 0x34, 0xe1, 0x25, 0xf1, 0x17, 0x18, 0x19, 0x1a, 0x26, 0x27, 0x28, 0x29, 0x2a, 0x35, 0x36,
    0x37, 0x38, 0x39, 0x3a, 0x43, 0x44, 0x45, 0x46, 0x47, 0x48, 0x49, 0x4a, 0x53, 0x54, 0x55, 0x56, 0x57, 0x58,
    0x59, 0x5a, 0x63, 0x64, 0x65, 0x66, 0x67, 0x68, 0x69, 0x6a, 0x73, 0x74, 0x75, 0x76, 0x77, 0x78, 0x79, 0x7a,
    0x82, 0x83, 0x84, 0x85, 0x86, 0x87, 0x88, 0x89, 0x8a, 0x92, 0x93, 0x94, 0x95, 0x96, 0x97, 0x98, 0x99, 0x9a,
    0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7, 0xa8, 0xa9, 0xaa, 0xb2, 0xb3, 0xb4, 0xb5, 0xb6, 0xb7, 0xb8, 0xb9, 0xba,
    0xc2, 0xc3, 0xc4, 0xc5, 0xc6, 0xc7, 0xc8, 0xc9, 0xca, 0xd2, 0xd3, 0xd4, 0xd5, 0xd6, 0xd7, 0xd8, 0xd9, 0xda,
    0xe2, 0xe3, 0xe4, 0xe5, 0xe6, 0xe7, 0xe8, 0xe9, 0xea, 0xf2, 0xf3, 0xf4, 0xf5, 0xf6, 0xf7, 0xf8, 0xf9, 0xfa};

// The scale factors of the fast transform (AAN), row or column 0 to 7.
const float kAan[8] = {1.0f, 1.387039845f, 1.306562965f, 1.175875602f, 1.0f, 0.785694958f, 0.541196100f, 0.275899379f};

// A Huffman code: the low `length` bits of `bits`, written most significant bit first.
struct Code {
    uint16_t bits = 0;
    uint8_t length = 0;  // 0: no code
};

// The canonical codes of a table, by symbol; false when the table lacks a symbol it must have.
bool BuildCodes(const uint8_t bits[16], const uint8_t* values, bool ac, Code codes[256]) {
    // Canonical assignment: codes of one length are consecutive, and moving on to the next length
    // doubles the next code. With no codes of length 1 and two of length 2, the first two symbols
    // get 00 and 01, and the next code tried is 100.
    int code = 0, k = 0;
    for (int length = 1; length <= 16; ++length) {
        for (int i = 0; i < bits[length - 1]; ++i, ++k) codes[values[k]] = {(uint16_t)code++, (uint8_t)length};
        code <<= 1;
    }
    if (!ac) return true;
    // Every run/size symbol that PutValue may ask for must have a code, and so must end of block
    // (0x00) and the run of sixteen zeros (0xF0); a symbol without one would be written with
    // length 0.
    for (int run = 0; run < 16; ++run)
        for (int size = 1; size <= 10; ++size)
            if (!codes[run << 4 | size].length) return false;
    return codes[0x00].length && codes[0xF0].length;
}

// Packs codes most significant bit first into the same vector the Encoder writes its headers to,
// so the headers must be complete before any bits are put.
class BitWriter {
public:
    explicit BitWriter(std::vector<uint8_t>& out) : m_out(out) {}
    void Put(uint32_t bits, int length) {
        // The accumulator holds fewer than 8 bits between calls, so up to 16 new bits still fit in
        // 32; whole bytes leave from the top.
        m_acc = (m_acc << length) | (bits & ((1u << length) - 1));
        m_count += length;
        while (m_count >= 8) {
            const uint8_t byte = (uint8_t)(m_acc >> (m_count - 8));
            m_out.push_back(byte);
            // A 0xFF in the coded data gets a zero byte after it, so decoders do not take it for a
            // marker.
            if (byte == 0xFF) m_out.push_back(0);  // stuffed
            m_count -= 8;
        }
        m_acc &= (1u << m_count) - 1;
    }
    // The last byte is filled with ones.
    void Flush() {
        // Put masks 0x7F down to the missing count: with 3 bits pending, 5 ones complete the byte.
        if (m_count > 0) Put(0x7F, 8 - m_count);
    }

private:
    std::vector<uint8_t>& m_out;
    uint32_t m_acc = 0;
    int m_count = 0;
};

// The one-dimensional forward transform (AAN) of eight values in place, `step` apart.
void Transform8(float* d, int step) {
    // After the two passes, each output is aan[row] x aan[col] x 8 times the standard coefficient;
    // m_divisor divides that out together with the quantiser.
    float* p[8];
    for (int i = 0; i < 8; ++i) p[i] = d + i * step;
    const float tmp0 = *p[0] + *p[7], tmp7 = *p[0] - *p[7];
    const float tmp1 = *p[1] + *p[6], tmp6 = *p[1] - *p[6];
    const float tmp2 = *p[2] + *p[5], tmp5 = *p[2] - *p[5];
    const float tmp3 = *p[3] + *p[4], tmp4 = *p[3] - *p[4];
    float tmp10 = tmp0 + tmp3, tmp13 = tmp0 - tmp3, tmp11 = tmp1 + tmp2, tmp12 = tmp1 - tmp2;
    *p[0] = tmp10 + tmp11;
    *p[4] = tmp10 - tmp11;
    const float z1 = (tmp12 + tmp13) * 0.707106781f;
    *p[2] = tmp13 + z1;
    *p[6] = tmp13 - z1;
    tmp10 = tmp4 + tmp5;
    tmp11 = tmp5 + tmp6;
    tmp12 = tmp6 + tmp7;
    const float z5 = (tmp10 - tmp12) * 0.382683433f;
    const float z2 = tmp10 * 0.541196100f + z5;
    const float z4 = tmp12 * 1.306562965f + z5;
    const float z3 = tmp11 * 0.707106781f;
    const float z11 = tmp7 + z3, z13 = tmp7 - z3;
    *p[5] = z13 + z2;
    *p[3] = z13 - z2;
    *p[1] = z11 + z4;
    *p[7] = z11 - z4;
}

// Rounds half away from zero: 2.5 gives 3 and -2.5 gives -3.
int Round(float v) {
    return (int)(v < 0 ? v - 0.5f : v + 0.5f);
}

class Encoder {
public:
    Encoder(int quality, std::vector<uint8_t>& out) : m_out(out), m_bits(out) {
        quality = std::clamp(quality, 1, 100);
        // Quality becomes a percentage scale of the base tables: 50 gives 100 (the tables as they
        // stand), 75 gives 50, and 10 gives 500. At 75 the first luminance entry becomes (16 x 50
        // + 50) / 100 = 8.
        const int scale = quality < 50 ? 5000 / quality : 200 - 2 * quality;
        int k = 0;
        // Zigzag order walks the 15 anti-diagonals where row + column = s, with rows falling on
        // even diagonals and rising on odd ones: 0, 1, 8, 16, 9, 2, and so on.
        for (int s = 0; s < 15; ++s) {
            const int low = std::max(0, s - 7), high = std::min(s, 7);
            if (s % 2 == 0)
                for (int r = high; r >= low; --r) m_order[k++] = r * 8 + (s - r);
            else
                for (int r = low; r <= high; ++r) m_order[k++] = r * 8 + (s - r);
        }
        for (int i = 0; i < 64; ++i) {
            // Clamped to 1..255, because a zero quantiser would divide by zero and the tables are
            // written as 8-bit entries.
            m_quant[0][i] = (uint8_t)std::clamp((kLumaQuant[i] * scale + 50) / 100, 1, 255);
            m_quant[1][i] = (uint8_t)std::clamp((kChromaQuant[i] * scale + 50) / 100, 1, 255);
            // One multiplication per coefficient replaces both the division by the quantiser and
            // the undoing of the transform's scaling.
            for (int t = 0; t < 2; ++t) m_divisor[t][i] = 1.0f / (m_quant[t][i] * kAan[i / 8] * kAan[i % 8] * 8.0f);
        }
        m_valid = BuildCodes(kDcLumaBits, kDcValues, false, m_dc[0]) &&
                  BuildCodes(kDcChromaBits, kDcValues, false, m_dc[1]) &&
                  BuildCodes(kAcLumaBits, kAcLumaValues, true, m_ac[0]) &&
                  BuildCodes(kAcChromaBits, kAcChromaValues, true, m_ac[1]);
    }
    bool Valid() const { return m_valid; }

    void Headers(int width, int height) {
        const uint8_t app0[] = {0xFF, 0xD8, 0xFF, 0xE0, 0, 16, 'J', 'F', 'I', 'F', 0, 1, 1, 0, 0, 1, 0, 1, 0, 0};
        m_out.insert(m_out.end(), app0, app0 + sizeof app0);
        // The quantisation tables are written in zigzag order, each as an id byte and 64 entries:
        // 2 + 2 x 65 = 132 bytes including the length field.
        Marker(0xDB, 2 + 2 * 65);
        for (int t = 0; t < 2; ++t) {
            m_out.push_back((uint8_t)t);
            for (int k = 0; k < 64; ++k) m_out.push_back(m_quant[t][m_order[k]]);
        }
        Marker(0xC0, 17);
        // Height and width are 16-bit big-endian fields, which is why WriteJpeg refuses sides
        // above 65535. The sampling given here has to match the four luminance blocks and two
        // colour blocks that each unit sends.
        const uint8_t frame[] = {8,
                                 (uint8_t)(height >> 8),
                                 (uint8_t)height,
                                 (uint8_t)(width >> 8),
                                 (uint8_t)width,
                                 3,
                                 1,
                                 0x22,
                                 0,
                                 2,
                                 0x11,
                                 1,
                                 3,
                                 0x11,
                                 1};
        m_out.insert(m_out.end(), frame, frame + sizeof frame);
        // Each table is an id byte and 16 counts (17 bytes) plus its symbols: 2 + 4 x 17 + 12 + 12
        // + 162 + 162 = 418.
        Marker(0xC4, 2 + 4 * 17 + 12 + 12 + 162 + 162);
        Table(0x00, kDcLumaBits, kDcValues);
        Table(0x10, kAcLumaBits, kAcLumaValues);
        Table(0x01, kDcChromaBits, kDcValues);
        Table(0x11, kAcChromaBits, kAcChromaValues);
        Marker(0xDA, 12);
        const uint8_t scan[] = {3, 1, 0x00, 2, 0x11, 3, 0x11, 0, 63, 0};
        m_out.insert(m_out.end(), scan, scan + sizeof scan);
    }

    // Codes a block of samples (level-shifted, rows top first) of table t (0 luminance,
    // 1 colour) as component c.
    void Block(float* samples, int t, int c) {
        int16_t q[64];
        bool flat = true;
        // A block of one value is common on a page, and its transform has only a DC term, so the
        // two passes are skipped.
        for (int i = 1; i < 64 && flat; ++i) flat = samples[i] == samples[0];
        if (flat) {
            // Only its mean: 64 times the sample through both passes.
            q[0] = (int16_t)Round(samples[0] * 64.0f * m_divisor[t][0]);
            std::memset(q + 1, 0, sizeof(int16_t) * 63);
        } else {
            for (int r = 0; r < 8; ++r) Transform8(samples + r * 8, 1);
            for (int col = 0; col < 8; ++col) Transform8(samples + col, 8);
            // Coefficients are read out in zigzag order, so from here on q is indexed by zigzag
            // position.
            for (int k = 0; k < 64; ++k) q[k] = (int16_t)Round(samples[m_order[k]] * m_divisor[t][m_order[k]]);
        }
        // DC is coded as the difference from the same component's previous block; m_previousDc
        // starts at 0, so the first block's difference is its own value.
        const int diff = q[0] - m_previousDc[c];
        m_previousDc[c] = q[0];
        PutValue(m_dc[t], diff, 0);
        // last becomes the final nonzero position. The zeros after it go out as a single
        // end-of-block symbol, which is left out when position 63 is nonzero.
        int last = 63;
        while (last > 0 && q[last] == 0) --last;
        int run = 0;
        for (int k = 1; k <= last; ++k) {
            if (q[k] == 0) {
                ++run;
                continue;
            }
            // A run longer than 15 cannot share a symbol with a value, so each 16 zeros become one
            // 0xF0 symbol; trailing zeros never reach here because the loop stops at last.
            for (; run >= 16; run -= 16) Put(m_ac[t][0xF0]);
            PutValue(m_ac[t], q[k], run);
            run = 0;
        }
        if (last < 63) Put(m_ac[t][0x00]);
    }

    void End() {
        // The last partial byte is filled before the end-of-image marker is appended.
        m_bits.Flush();
        m_out.push_back(0xFF);
        m_out.push_back(0xD9);
    }

private:
    void Marker(uint8_t marker, int length) {
        const uint8_t bytes[] = {0xFF, marker, (uint8_t)(length >> 8), (uint8_t)length};
        m_out.insert(m_out.end(), bytes, bytes + 4);
    }
    void Table(uint8_t id, const uint8_t bits[16], const uint8_t* values) {
        m_out.push_back(id);
        m_out.insert(m_out.end(), bits, bits + 16);
        int count = 0;
        for (int i = 0; i < 16; ++i) count += bits[i];
        m_out.insert(m_out.end(), values, values + count);
    }
    void Put(const Code& code) { m_bits.Put(code.bits, code.length); }
    // The symbol of the run and the value's size, then the value's bits.
    void PutValue(const Code* codes, int value, int run) {
        // size is the bit count of the magnitude, and a negative value is sent as value - 1 in
        // size bits: -3 has size 2 and is written as 00, while +3 is written as 11. A zero value
        // has size 0 and sends only its symbol.
        const int magnitude = value < 0 ? -value : value;
        int size = 0;
        while (magnitude >> size) ++size;
        Put(codes[run << 4 | size]);
        if (size) m_bits.Put((uint32_t)(value < 0 ? value - 1 : value), size);
    }

    std::vector<uint8_t>& m_out;
    BitWriter m_bits;
    int m_order[64];  // natural index of each zigzag position
    uint8_t m_quant[2][64];
    float m_divisor[2][64];
    // Codes by symbol; symbols missing from a table keep length 0.
    Code m_dc[2][256], m_ac[2][256];
    // Indexed by component (0 luminance, 1 blue, 2 red), unlike the tables, which the two colour
    // components share.
    int m_previousDc[3] = {};
    bool m_valid = false;
};

}  // namespace

std::vector<uint8_t> WriteJpeg(const ImagePixels& image, int quality) {
    std::vector<uint8_t> out;
    const int w = image.width, h = image.height;
    // The pixel count must match the sizes, because the loops below index pixels directly.
    if (w <= 0 || h <= 0 || w > 65535 || h > 65535 || image.pixels.size() != (size_t)w * (size_t)h) return out;
    Encoder encoder(quality, out);
    if (!encoder.Valid()) return out;
    // A rough guess at the output size, to limit regrowth.
    out.reserve(4096 + (size_t)w * h / 8);
    encoder.Headers(w, h);
    float y[4][64], cb[64], cr[64];
    for (int my = 0; my < h; my += 16)
        for (int mx = 0; mx < w; mx += 16) {
            // Pixels past the edge repeat the last row and column. A unit of one colour, as
            // most of a page is, is converted once.
            const uint32_t first = image.pixels[(size_t)my * w + mx];
            bool uniform = true;
            for (int yy = 0; yy < 16 && uniform; ++yy) {
                const uint32_t* row = image.pixels.data() + (size_t)std::min(my + yy, h - 1) * w;
                for (int xx = 0; xx < 16 && uniform; ++xx) uniform = row[std::min(mx + xx, w - 1)] == first;
            }
            if (uniform) {
                const float r = (float)((first >> 16) & 0xFF), g = (float)((first >> 8) & 0xFF),
                            b = (float)(first & 0xFF);
                // All four luminance blocks get the same level-shifted value; the colour
                // differences are already centred on zero and need no shift.
                for (auto& block : y) std::fill(block, block + 64, 0.299f * r + 0.587f * g + 0.114f * b - 128.0f);
                // 0.25 x 4 gives the same sum of four quarter-weighted pixels that the general
                // path builds.
                std::fill(cb, cb + 64, (-0.168736f * r - 0.331264f * g + 0.5f * b) * 0.25f * 4.0f);
                std::fill(cr, cr + 64, (0.5f * r - 0.418688f * g - 0.081312f * b) * 0.25f * 4.0f);
                for (int i = 0; i < 4; ++i) encoder.Block(y[i], 0, 0);
                encoder.Block(cb, 1, 1);
                encoder.Block(cr, 1, 2);
                continue;
            }
            // The colour blocks accumulate sums, so they restart at zero for each unit.
            std::memset(cb, 0, sizeof cb);
            std::memset(cr, 0, sizeof cr);
            for (int yy = 0; yy < 16; ++yy) {
                const uint32_t* row = image.pixels.data() + (size_t)std::min(my + yy, h - 1) * w;
                for (int xx = 0; xx < 16; ++xx) {
                    const uint32_t p = row[std::min(mx + xx, w - 1)];
                    const float r = (float)((p >> 16) & 0xFF), g = (float)((p >> 8) & 0xFF), b = (float)(p & 0xFF);
                    // Luminance blocks by quadrant: 0 top left, 1 top right, 2 bottom left, 3
                    // bottom right, which is the order they are coded in.
                    y[(yy / 8) * 2 + xx / 8][(yy % 8) * 8 + xx % 8] = 0.299f * r + 0.587f * g + 0.114f * b - 128.0f;
                    // Each colour sample averages a 2 x 2 square, with each of its four pixels
                    // adding a quarter: pixels (0..1, 0..1) land in sample 0 and (14..15, 14..15)
                    // in sample 63.
                    const int c = (yy / 2) * 8 + xx / 2;
                    cb[c] += (-0.168736f * r - 0.331264f * g + 0.5f * b) * 0.25f;
                    cr[c] += (0.5f * r - 0.418688f * g - 0.081312f * b) * 0.25f;
                }
            }
            // Blocks are sent in the order the frame's sampling implies: four luminance blocks,
            // then blue, then red.
            for (int i = 0; i < 4; ++i) encoder.Block(y[i], 0, 0);
            encoder.Block(cb, 1, 1);
            encoder.Block(cr, 1, 2);
        }
    encoder.End();
    return out;
}
