// Test helper: FLI/FLC files written from frames the test makes itself. Each frame is a
// top-down array of palette indexes with its 256-colour palette; the writer encodes the
// first frame as a byte run (FLC) or a plain copy (FLI) and every later one as a delta against the
// one before (word deltas with line skips and last-pixel words for FLC, line deltas for
// FLI), with a palette chunk wherever the palette changed.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <random>
#include <vector>

namespace flcfiles {

using Bytes = std::vector<uint8_t>;
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
    bool operator==(const Rgb&) const = default;
};
struct Frame {
    std::vector<uint8_t> pixels;  // width x height, top row first
    std::array<Rgb, 256> palette{};
};

inline void Put16(Bytes& b, uint32_t v) {
    b.push_back((uint8_t)v);
    b.push_back((uint8_t)(v >> 8));
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
inline void Set32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = (uint8_t)(v >> (8 * i));
}

inline Bytes Chunk(uint16_t type, const Bytes& data) {
    Bytes b;
    Put32(b, (uint32_t)data.size() + 6);
    Put16(b, type);
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// One packet setting entries first .. first + count - 1; 64 levels divide the components
// by 4.
inline Bytes ColorChunk(const std::array<Rgb, 256>& palette, int first, int count, bool sixBit) {
    Bytes d;
    Put16(d, 1);
    d.push_back((uint8_t)first);
    d.push_back((uint8_t)(count == 256 ? 0 : count));
    for (int i = first; i < first + count; ++i) {
        const int shift = sixBit ? 2 : 0;
        d.push_back(palette[i].r >> shift);
        d.push_back(palette[i].g >> shift);
        d.push_back(palette[i].b >> shift);
    }
    return Chunk(sixBit ? 11 : 4, d);
}

inline Bytes ByteRunChunk(const Frame& f, int width, int height) {
    Bytes d;
    for (int y = 0; y < height; ++y) {
        d.push_back(0);
        const uint8_t* row = &f.pixels[(size_t)y * width];
        for (int x = 0; x < width;) {
            int run = 1;
            while (x + run < width && run < 127 && row[x + run] == row[x]) ++run;
            if (run >= 2) {
                d.push_back((uint8_t)run);
                d.push_back(row[x]);
                x += run;
                continue;
            }
            int n = 1;
            while (x + n < width && n < 127 && (x + n + 1 >= width || row[x + n] != row[x + n + 1])) ++n;
            d.push_back((uint8_t)(int8_t)-n);
            d.insert(d.end(), row + x, row + x + n);
            x += n;
        }
    }
    return Chunk(15, d);
}

inline Bytes CopyChunk(const Frame& f) {
    return Chunk(16, f.pixels);
}

// Line deltas: the band of changed lines; per line, skips over unchanged pixels, then a
// replicated run or literal bytes.
inline Bytes LineDeltaChunk(const Frame& a, const Frame& b, int width, int height) {
    auto same = [&](int y) {
        return std::equal(a.pixels.begin() + y * width, a.pixels.begin() + (y + 1) * width,
                          b.pixels.begin() + y * width);
    };
    int first = 0, last = -1;
    while (first < height && same(first)) ++first;
    for (int y = height - 1; y >= first; --y)
        if (!same(y)) {
            last = y;
            break;
        }
    Bytes d;
    Put16(d, first < height ? first : 0);
    Put16(d, last >= first ? last - first + 1 : 0);
    for (int y = first; y <= last; ++y) {
        const uint8_t* from = &a.pixels[(size_t)y * width];
        const uint8_t* to = &b.pixels[(size_t)y * width];
        Bytes packets;
        int count = 0;
        for (int x = 0; x < width;) {
            int skip = 0;
            while (x + skip < width && from[x + skip] == to[x + skip]) ++skip;
            if (x + skip >= width) break;
            x += skip;
            int run = 1;
            while (x + run < width && run < 127 && to[x + run] == to[x]) ++run;
            packets.push_back((uint8_t)skip);
            if (run >= 3) {
                packets.push_back((uint8_t)(int8_t)-run);
                packets.push_back(to[x]);
                x += run;
            } else {
                int n = 1;
                while (x + n < width && n < 127 && from[x + n] != to[x + n]) ++n;
                packets.push_back((uint8_t)n);
                packets.insert(packets.end(), to + x, to + x + n);
                x += n;
            }
            ++count;
        }
        d.push_back((uint8_t)count);
        d.insert(d.end(), packets.begin(), packets.end());
    }
    return Chunk(12, d);
}

// Word deltas: unchanged lines become skip words, an odd width's last pixel a last-pixel
// word, and the pairs of a changed line packets of replicated or literal pairs.
inline Bytes WordDeltaChunk(const Frame& a, const Frame& b, int width, int height) {
    Bytes body;
    int lines = 0, pendingSkip = 0;
    const int pairs = width / 2;
    for (int y = 0; y < height; ++y) {
        const uint8_t* from = &a.pixels[(size_t)y * width];
        const uint8_t* to = &b.pixels[(size_t)y * width];
        if (std::equal(from, from + width, to)) {
            ++pendingSkip;
            continue;
        }
        if (pendingSkip) Put16(body, (uint16_t)-pendingSkip);
        pendingSkip = 0;
        if (width % 2) Put16(body, 0x8000 | to[width - 1]);
        auto pairSame = [&](int i) { return from[2 * i] == to[2 * i] && from[2 * i + 1] == to[2 * i + 1]; };
        auto pairEq = [&](int i, int j) { return to[2 * i] == to[2 * j] && to[2 * i + 1] == to[2 * j + 1]; };
        Bytes packets;
        int count = 0;
        for (int i = 0; i < pairs;) {
            int skip = 0;
            while (i + skip < pairs && pairSame(i + skip)) ++skip;
            if (i + skip >= pairs) break;
            i += skip;
            int run = 1;
            while (i + run < pairs && run < 127 && pairEq(i, i + run)) ++run;
            packets.push_back((uint8_t)(2 * skip));
            if (run >= 2) {
                packets.push_back((uint8_t)(int8_t)-run);
                packets.push_back(to[2 * i]);
                packets.push_back(to[2 * i + 1]);
                i += run;
            } else {
                int n = 1;
                while (i + n < pairs && n < 127 && !pairSame(i + n)) ++n;
                packets.push_back((uint8_t)n);
                packets.insert(packets.end(), to + 2 * i, to + 2 * (i + n));
                i += n;
            }
            ++count;
        }
        Put16(body, count);
        body.insert(body.end(), packets.begin(), packets.end());
        ++lines;
    }
    Bytes d;
    Put16(d, lines);
    d.insert(d.end(), body.begin(), body.end());
    return Chunk(7, d);
}

inline Bytes FrameChunk(const std::vector<Bytes>& chunks) {
    Bytes b;
    size_t size = 16;
    for (const Bytes& c : chunks) size += c.size();
    Put32(b, (uint32_t)size);
    Put16(b, 0xF1FA);
    Put16(b, (uint32_t)chunks.size());
    b.resize(16, 0);
    for (const Bytes& c : chunks) b.insert(b.end(), c.begin(), c.end());
    return b;
}

// The whole file: the header (first frame offset written as 0 when asked, which means 128)
// and the frames encoded one after another.
inline Bytes Encode(const std::vector<Frame>& frames, int width, int height, bool fli, uint32_t speed,
                    bool zeroFirstOffset = false) {
    Bytes file(128, 0);
    for (size_t k = 0; k < frames.size(); ++k) {
        std::vector<Bytes> chunks;
        if (k == 0) {
            chunks.push_back(ColorChunk(frames[0].palette, 0, 256, fli));
            chunks.push_back(Chunk(18, Bytes(10, 0xAB)));  // a postage stamp: skipped
            chunks.push_back(fli ? CopyChunk(frames[0]) : ByteRunChunk(frames[0], width, height));
        } else {
            int first = 256, last = -1;
            for (int i = 0; i < 256; ++i)
                if (!(frames[k].palette[i] == frames[k - 1].palette[i])) {
                    first = std::min(first, i);
                    last = i;
                }
            if (last >= 0) chunks.push_back(ColorChunk(frames[k].palette, first, last - first + 1, fli));
            chunks.push_back(fli ? LineDeltaChunk(frames[k - 1], frames[k], width, height)
                                 : WordDeltaChunk(frames[k - 1], frames[k], width, height));
        }
        const Bytes frame = FrameChunk(chunks);
        file.insert(file.end(), frame.begin(), frame.end());
    }
    Set32(file, 0, (uint32_t)file.size());
    file[4] = fli ? 0x11 : 0x12;
    file[5] = 0xAF;
    file[6] = (uint8_t)frames.size();
    file[7] = (uint8_t)(frames.size() >> 8);
    file[8] = (uint8_t)width;
    file[9] = (uint8_t)(width >> 8);
    file[10] = (uint8_t)height;
    file[11] = (uint8_t)(height >> 8);
    file[12] = 8;
    Set32(file, 16, speed);
    Set32(file, 80, zeroFirstOffset ? 0 : 128);
    return file;
}

// Frames of a little animation: random pixels with runs in frame 0; each later frame
// changes a few lines (others stay, so deltas skip them), one line only in its last pixel,
// one line to a run of equal pairs, and from frame 2 on part of the palette.
inline std::vector<Frame> MakeFrames(int count, int width, int height, bool sixBit, unsigned seed) {
    std::mt19937 random(seed);
    auto component = [&] { return (uint8_t)(sixBit ? (random() % 64) * 4 : random() % 256); };
    std::vector<Frame> frames(count);
    Frame& f0 = frames[0];
    for (Rgb& c : f0.palette) c = {component(), component(), component()};
    f0.palette[255] = sixBit ? Rgb{252, 252, 252} : Rgb{255, 255, 255};
    f0.pixels.resize((size_t)width * height);
    for (size_t i = 0; i < f0.pixels.size(); ++i) f0.pixels[i] = (i / 3) % 2 ? (uint8_t)random() : (uint8_t)(i / 5);
    for (int k = 1; k < count; ++k) {
        Frame f = frames[k - 1];
        for (int y : {k % height, (k + 3) % height}) {
            const int from = (int)(random() % width), to = from + 1 + (int)(random() % (width - from));
            for (int x = from; x < to; ++x) f.pixels[(size_t)y * width + x] = (uint8_t)random();
        }
        const int runLine = (k + 5) % height;
        for (int x = 0; x < width; ++x) f.pixels[(size_t)runLine * width + x] = (uint8_t)(x % 2 ? 7 * k : 3 * k);
        f.pixels[(size_t)((k + 7) % height) * width + width - 1] ^= 0x5A;
        if (k >= 2)
            for (int i = 10; i < 20; ++i) f.palette[i] = {component(), component(), component()};
        frames[k] = f;
    }
    return frames;
}

}  // namespace flcfiles
