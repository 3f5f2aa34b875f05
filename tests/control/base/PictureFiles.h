// Test helper: picture files of every accepted format, written at run time by the test's
// own encoders (BMP, PNG, GIF, ICO, TGA, PCX, TIFF), through GDI (WMF, EMF) or through the
// system's imaging component directly (JPEG). Every picture shows the same four quadrants
// (top-left red, top-right blue, bottom-left green, bottom-right black), so a flipped or
// mirrored reading is seen.
#pragma once
#include <windows.h>
#include <objbase.h>
#include <wincodec.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace picfiles {

using Bytes = std::vector<uint8_t>;

// Each of the four quadrant colours differs from the others, so the palette encoders (Gif, Pcx8)
// can turn a Quadrant result back into an index 0 to 3 by comparing it with these constants.
constexpr COLORREF kTopLeft = RGB(255, 0, 0);
constexpr COLORREF kTopRight = RGB(0, 0, 255);
constexpr COLORREF kBottomLeft = RGB(0, 255, 0);
constexpr COLORREF kBottomRight = RGB(0, 0, 0);

// Halves are split with integer division, so on odd sizes the right and bottom halves get the
// extra column or row; for w = 9, x 0 to 3 is left and x 4 to 8 is right.
inline COLORREF Quadrant(int x, int y, int w, int h) {
    bool right = x >= w / 2, bottom = y >= h / 2;
    return bottom ? (right ? kBottomRight : kBottomLeft) : (right ? kTopRight : kTopLeft);
}

// Little-endian, low byte first, as BMP, ICO, GIF, PCX and the "II" TIFF layout need; only the low
// 16 bits of v are written.
inline void Put16(Bytes& b, uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}
inline void Put32(Bytes& b, uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}
// Big-endian, as PNG lengths, dimensions, CRCs and the zlib Adler-32 trailer need.
inline void PutBE32(Bytes& b, uint32_t v) {
    b.push_back(v >> 24);
    b.push_back((v >> 16) & 0xFF);
    b.push_back((v >> 8) & 0xFF);
    b.push_back(v & 0xFF);
}

// Returns true only if the file opened and every byte was written; an empty vector still creates
// or truncates the file and counts as success.
inline bool WriteFile(const std::wstring& path, const Bytes& bytes) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    if (!f) return false;
    // Skips fwrite for an empty vector, so data() is never passed when there is nothing to write.
    size_t n = bytes.empty() ? 0 : fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
    return n == bytes.size();
}

// A folder of its own under the temporary folder, emptied and removed at the end.
class Folder {
public:
    // The folder name joins the process id with the tick count so that runs in parallel processes
    // do not share a folder; failures of GetTempPathW or CreateDirectoryW are not reported.
    Folder() {
        wchar_t temp[MAX_PATH];
        GetTempPathW(MAX_PATH, temp);
        wchar_t name[64];
        swprintf(name, 64, L"pictest-%lu-%lu", GetCurrentProcessId(), GetTickCount());
        m_path = std::wstring(temp) + name;
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    // Deletes only the plain files found directly in the folder and then removes the folder, so
    // anything that leaves a subfolder or an open file behind keeps the folder in place.
    ~Folder() {
        WIN32_FIND_DATAW fd;
        HANDLE h = FindFirstFileW((m_path + L"\\*").c_str(), &fd);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::wstring n = fd.cFileName;
                if (n != L"." && n != L"..") DeleteFileW((m_path + L"\\" + n).c_str());
            } while (FindNextFileW(h, &fd));
            FindClose(h);
        }
        RemoveDirectoryW(m_path.c_str());
    }
    // Builds the full path of a file inside the folder, as in dir / L"q.bmp"; the file itself is
    // not created.
    std::wstring operator/(const wchar_t* name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

// 24-bit BMP, rows bottom first, of the pixels the colour function gives (the quadrants
// by default); `extra` bytes of zeros are appended after the pixels.
inline Bytes Bmp24(int w, int h, size_t extra = 0, COLORREF (*colour)(int x, int y, int w, int h) = Quadrant) {
    Bytes b;
    // Each row is padded to a multiple of 4 bytes; for w = 10 that is 30 bytes of pixels rounded
    // up to 32, so the pixel data of a 10 x 8 image is 256 bytes and the file is 310 bytes.
    const int stride = (w * 3 + 3) & ~3;
    const uint32_t size = 54 + stride * h;
    b.push_back('B');
    b.push_back('M');
    // The file-size field counts the appended zeros, so readers see a file that really is that
    // long.
    Put32(b, size + (uint32_t)extra);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, w);
    // A positive height marks the rows as stored bottom first, which is the order the loop below
    // writes them in.
    Put32(b, h);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, stride * h);
    // Horizontal and vertical resolution in pixels per metre, followed by zero colours used and
    // zero important colours.
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            COLORREF c = colour(x, y, w, h);
            b.push_back(GetBValue(c));
            b.push_back(GetGValue(c));
            b.push_back(GetRValue(c));
        }
        // Zero padding fills each row out to the stride.
        for (int p = w * 3; p < stride; ++p) b.push_back(0);
    }
    // Trailing zeros after the pixel data, outside any row.
    b.insert(b.end(), extra, 0);
    return b;
}

// 1-bit BMP whose pixels come from the predicate (true = white).
template <class Fn>
Bytes Bmp1(int w, int h, Fn white) {
    Bytes b;
    // Rows of 1-bit pixels are padded to whole 32-bit words; for w = 12 that is 4 bytes a row.
    const int stride = ((w + 31) / 32) * 4;
    const uint32_t size = 62 + stride * h;
    b.push_back('B');
    b.push_back('M');
    Put32(b, size);
    Put32(b, 0);
    // Pixels start at 62: the 14-byte file header, the 40-byte info header and two 4-byte palette
    // entries.
    Put32(b, 62);
    Put32(b, 40);
    Put32(b, w);
    Put32(b, h);
    Put16(b, 1);
    Put16(b, 1);
    Put32(b, 0);
    Put32(b, stride * h);
    Put32(b, 2835);
    Put32(b, 2835);
    // Two palette colours: entry 0 is black and entry 1 is white, so a set bit shows white.
    Put32(b, 2);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0x00FFFFFF);
    for (int y = h - 1; y >= 0; --y) {
        Bytes row(stride, 0);
        for (int x = 0; x < w; ++x)
            if (white(x, y)) row[x / 8] |= 0x80 >> (x % 8);
        b.insert(b.end(), row.begin(), row.end());
    }
    return b;
}

// Bitwise reflected CRC-32 with no table; the crc argument lets a caller continue over data split
// across calls.
inline uint32_t Crc32(const uint8_t* p, size_t n, uint32_t crc = 0) {
    crc = ~crc;
    for (size_t i = 0; i < n; ++i) {
        crc ^= p[i];
        // 0u - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is XORed in only for odd values, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// RGBA PNG (zlib stored blocks); the pixel at (0, 0) is fully transparent when asked.
inline Bytes Png(int w, int h, bool transparentCorner) {
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        // Each scanline starts with filter type 0, so the raw bytes are stored unfiltered; a 9 x 7
        // image gives 7 x (1 + 36) = 259 bytes.
        raw.push_back(0);
        for (int x = 0; x < w; ++x) {
            COLORREF c = Quadrant(x, y, w, h);
            raw.push_back(GetRValue(c));
            raw.push_back(GetGValue(c));
            raw.push_back(GetBValue(c));
            raw.push_back(transparentCorner && x == 0 && y == 0 ? 0 : 255);
        }
    }
    // zlib header for deflate with no preset dictionary; the blocks that follow are stored, not
    // compressed.
    Bytes z{0x78, 0x01};
    // The pos == 0 test makes even empty data emit one final empty block.
    for (size_t pos = 0; pos < raw.size() || pos == 0;) {
        size_t n = std::min<size_t>(raw.size() - pos, 65535);
        bool last = pos + n >= raw.size();
        // Stored-block header: bit 0 marks the final block, type bits 00; then LEN and its ones'
        // complement NLEN, both little-endian, with LEN at most 65535.
        z.push_back(last ? 1 : 0);
        Put16(z, (uint32_t)n);
        Put16(z, (uint32_t)(~n & 0xFFFF));
        z.insert(z.end(), raw.begin() + pos, raw.begin() + pos + n);
        pos += n;
        if (last) break;
    }
    // Adler-32 over the uncompressed bytes, reduced modulo 65521 after each byte; the zlib stream
    // ends with it big-endian.
    uint32_t a = 1, b2 = 0;
    for (uint8_t v : raw) {
        a = (a + v) % 65521;
        b2 = (b2 + a) % 65521;
    }
    PutBE32(z, (b2 << 16) | a);

    Bytes png{0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
    // Each chunk is its length, then its type and data, then a CRC taken over type and data only,
    // not the length.
    auto chunk = [&](const char* type, const Bytes& data) {
        PutBE32(png, (uint32_t)data.size());
        Bytes body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        png.insert(png.end(), body.begin(), body.end());
        PutBE32(png, Crc32(body.data(), body.size()));
    };
    Bytes ihdr;
    PutBE32(ihdr, w);
    PutBE32(ihdr, h);
    ihdr.push_back(8);
    // Bit depth 8 with colour type 6 (RGBA), then compression, filter and interlace methods all 0.
    ihdr.push_back(6);
    ihdr.push_back(0);
    ihdr.push_back(0);
    ihdr.push_back(0);
    chunk("IHDR", ihdr);
    chunk("IDAT", z);
    chunk("IEND", Bytes());
    return png;
}

// GIF of the four quadrant colours: 9-bit LZW codes, one per pixel, with a clear code
// often enough that the code size never grows.
inline Bytes Gif(int w, int h) {
    Bytes g{'G', 'I', 'F', '8', '9', 'a'};
    Put16(g, w);
    Put16(g, h);
    // Global colour table present with 256 entries; only entries 0 to 3 are used and the rest are
    // filled white.
    g.push_back(0xF7);
    g.push_back(0);
    g.push_back(0);
    const COLORREF table[4] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
    for (int i = 0; i < 256; ++i) {
        COLORREF c = i < 4 ? table[i] : RGB(255, 255, 255);
        g.push_back(GetRValue(c));
        g.push_back(GetGValue(c));
        g.push_back(GetBValue(c));
    }
    // Image descriptor: separator, position 0,0, full size, no local table and not interlaced.
    g.push_back(0x2C);
    Put16(g, 0);
    Put16(g, 0);
    Put16(g, w);
    Put16(g, h);
    g.push_back(0);
    // LZW minimum code size 8, so the clear code is 256, end of information is 257 and codes start
    // 9 bits wide.
    g.push_back(8);
    Bytes stream;
    uint32_t acc = 0;
    int bits = 0;
    // Packs each 9-bit code low bit first into acc and sends out whole bytes at once, so at most 7
    // bits are left waiting.
    auto code = [&](uint32_t c) {
        acc |= c << bits;
        bits += 9;
        while (bits >= 8) {
            stream.push_back(acc & 0xFF);
            acc >>= 8;
            bits -= 8;
        }
    };
    code(256);
    int sinceClear = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // After a clear the decoder adds one table entry per code from the second code on; 250
            // codes add at most 249 entries, reaching code 507, below the 512 that would widen
            // codes to 10 bits.
            if (sinceClear == 250) {
                code(256);
                sinceClear = 0;
            }
            COLORREF c = Quadrant(x, y, w, h);
            code(c == kTopLeft ? 0 : c == kTopRight ? 1 : c == kBottomLeft ? 2 : 3);
            ++sinceClear;
        }
    code(257);
    // Sends out the last partial byte of the final code.
    if (bits) stream.push_back(acc & 0xFF);
    // Image data goes in sub-blocks of at most 255 bytes, each led by its length, then a zero
    // block and the trailer.
    for (size_t pos = 0; pos < stream.size(); pos += 255) {
        size_t n = std::min<size_t>(255, stream.size() - pos);
        g.push_back((uint8_t)n);
        g.insert(g.end(), stream.begin() + pos, stream.begin() + pos + n);
    }
    g.push_back(0);
    g.push_back(0x3B);
    return g;
}

// Icon of one 32-bit image; the pixel at (0, 0) is fully transparent.
inline Bytes Ico(int w, int h) {
    Bytes b;
    const int maskStride = ((w + 31) / 32) * 4;
    // Directory header: reserved 0, type 1 for icon, one image.
    Put16(b, 0);
    Put16(b, 1);
    Put16(b, 1);
    // Width and height are single bytes, so only sizes up to 255 are held exactly (256 becomes 0).
    b.push_back(w & 0xFF);
    b.push_back(h & 0xFF);
    b.push_back(0);
    b.push_back(0);
    Put16(b, 1);
    Put16(b, 32);
    // The image's byte count is the info header, the BGRA pixels and the AND mask; the offset 22
    // is the 6-byte header plus one 16-byte entry.
    Put32(b, 40 + w * h * 4 + maskStride * h);
    Put32(b, 22);
    Put32(b, 40);
    Put32(b, w);
    // The DIB height counts the colour image and the AND mask together, hence twice h.
    Put32(b, h * 2);
    Put16(b, 1);
    Put16(b, 32);
    Put32(b, 0);
    Put32(b, w * h * 4);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = h - 1; y >= 0; --y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = Quadrant(x, y, w, h);
            b.push_back(GetBValue(c));
            b.push_back(GetGValue(c));
            b.push_back(GetRValue(c));
            // Alpha 0 at the image's top-left pixel; rows are written bottom first, so y == 0
            // comes last.
            b.push_back(x == 0 && y == 0 ? 0 : 255);
        }
    // The AND mask is all zeros, so transparency comes from the alpha channel alone.
    b.insert(b.end(), (size_t)maskStride * h, 0);
    return b;
}

// Run-length encoded 24-bit TGA, top row first (descriptor bit 5).
inline Bytes TgaRle(int w, int h) {
    Bytes b(18, 0);
    // Image type 10 is run-length encoded true colour; all other header bytes stay zero apart from
    // the size, depth and descriptor.
    b[2] = 10;
    b[12] = w & 0xFF;
    b[13] = w >> 8;
    b[14] = h & 0xFF;
    b[15] = h >> 8;
    b[16] = 24;
    b[17] = 0x20;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w;) {
            COLORREF c = Quadrant(x, y, w, h);
            int run = 1;
            while (x + run < w && run < 128 && Quadrant(x + run, y, w, h) == c) ++run;
            b.push_back(0x80 | (run - 1));
            b.push_back(GetBValue(c));
            b.push_back(GetGValue(c));
            b.push_back(GetRValue(c));
            x += run;
        }
    return b;
}

// Run-length encoded 8-bit PCX with its 256-colour palette at the end.
inline Bytes Pcx8(int w, int h) {
    Bytes b(128, 0);
    // Bytes per line is rounded up to even; the padding pixel is index 0 and is encoded with the
    // row.
    const int line = (w + 1) & ~1;
    // Manufacturer byte, version 5, RLE encoding, 8 bits per pixel; bytes 8 to 11 hold the last
    // column and row, not the size.
    b[0] = 0x0A;
    b[1] = 5;
    b[2] = 1;
    b[3] = 8;
    b[8] = (w - 1) & 0xFF;
    b[9] = (w - 1) >> 8;
    b[10] = (h - 1) & 0xFF;
    b[11] = (h - 1) >> 8;
    b[65] = 1;
    b[66] = line & 0xFF;
    b[67] = line >> 8;
    b[68] = 1;
    const COLORREF table[4] = {kTopLeft, kTopRight, kBottomLeft, kBottomRight};
    for (int y = 0; y < h; ++y) {
        std::vector<uint8_t> row(line, 0);
        for (int x = 0; x < w; ++x) {
            COLORREF c = Quadrant(x, y, w, h);
            row[x] = c == kTopLeft ? 0 : c == kTopRight ? 1 : c == kBottomLeft ? 2 : 3;
        }
        for (int x = 0; x < line;) {
            int run = 1;
            while (x + run < line && run < 63 && row[x + run] == row[x]) ++run;
            b.push_back(0xC0 | run);
            b.push_back(row[x]);
            x += run;
        }
    }
    // The 256-colour palette follows a marker byte at the very end of the file.
    b.push_back(0x0C);
    for (int i = 0; i < 256; ++i) {
        COLORREF c = i < 4 ? table[i] : RGB(255, 255, 255);
        b.push_back(GetRValue(c));
        b.push_back(GetGValue(c));
        b.push_back(GetBValue(c));
    }
    return b;
}

// One page of an uncompressed TIFF.
struct TiffPage {
    int width;
    int height;
    int kind;                // 0: RGB 8 bits per sample (quadrants); 1, 4, 8 or 16: one sample of that depth
    uint16_t greyValue = 0;  // the sample value of every pixel (1 bit: the right half's; the left half is 0)
    int photometric = 1;     // for one-sample pages: 0 white is zero, 1 black is zero, 3 palette
    std::vector<uint16_t> colorMap = {};  // palette pages: the red, then green, then blue values
};

inline Bytes Tiff(const std::vector<TiffPage>& pages) {
    // Little-endian TIFF header; the 4 bytes after it hold the offset of the first IFD.
    Bytes t{'I', 'I', 42, 0};
    Put32(t, 0);  // first IFD offset, patched below
    // patch is where the next IFD's offset must go: first the header field, later each IFD's
    // next-IFD field; the last page's field stays 0, ending the chain.
    size_t patch = 4;
    for (const TiffPage& p : pages) {
        const int samples = p.kind == 0 ? 3 : 1;
        const int bps = p.kind == 0 ? 8 : p.kind;
        const uint32_t dataOffset = (uint32_t)t.size();
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                if (p.kind == 0) {
                    COLORREF c = Quadrant(x, y, p.width, p.height);
                    t.push_back(GetRValue(c));
                    t.push_back(GetGValue(c));
                    t.push_back(GetBValue(c));
                } else if (bps == 8) {
                    t.push_back((uint8_t)p.greyValue);
                } else if (bps == 16) {
                    Put16(t, p.greyValue);
                }
            }
        // Depths below 8 are packed here; the loop above writes nothing for them.
        if (bps < 8) {
            // Samples packed from the high bit, each row starting on a byte.
            const int line = (p.width * bps + 7) / 8;
            for (int y = 0; y < p.height; ++y) {
                Bytes row(line, 0);
                for (int x = 0; x < p.width; ++x) {
                    int v = bps == 1 ? (x >= p.width / 2 ? 1 : 0) : p.greyValue;
                    int bit = x * bps;
                    // For 4 bits at x = 3 the sample starts at bit 12, so it goes in byte 1
                    // shifted by 8 - 4 - 4 = 0, the low nibble.
                    row[bit / 8] |= (uint8_t)(v << (8 - bps - bit % 8));
                }
                t.insert(t.end(), row.begin(), row.end());
            }
        }
        const uint32_t dataBytes = (uint32_t)t.size() - dataOffset;
        // Pads to an even offset so the values and IFD that follow start on a word boundary.
        if (t.size() & 1) t.push_back(0);
        // Three 8s for an RGB page's BitsPerSample, which as three shorts do not fit in the
        // entry's 4-byte value; they are written for every page.
        const uint32_t bpsOffset = (uint32_t)t.size();
        Put16(t, 8);
        Put16(t, 8);
        Put16(t, 8);
        const uint32_t mapOffset = (uint32_t)t.size();
        for (uint16_t v : p.colorMap) Put16(t, v);
        const uint32_t ifd = (uint32_t)t.size();
        t[patch] = ifd & 0xFF;
        t[patch + 1] = (ifd >> 8) & 0xFF;
        t[patch + 2] = (ifd >> 16) & 0xFF;
        t[patch + 3] = ifd >> 24;
        struct Entry {
            uint16_t tag, type;
            uint32_t count, value;
        };
        // Entries in ascending tag order: width, length, bits per sample, no compression,
        // photometric (RGB when three samples), strip offset, samples, one strip of all rows,
        // strip bytes, chunky planar layout; type 3 is short and 4 is long.
        std::vector<Entry> entries = {
            {256, 4, 1, (uint32_t)p.width},
            {257, 4, 1, (uint32_t)p.height},
            samples == 3 ? Entry{258, 3, 3, bpsOffset} : Entry{258, 3, 1, (uint32_t)bps},
            {259, 3, 1, 1},
            {262, 3, 1, samples == 3 ? 2u : (uint32_t)p.photometric},
            {273, 4, 1, dataOffset},
            {277, 3, 1, (uint32_t)samples},
            {278, 4, 1, (uint32_t)p.height},
            {279, 4, 1, dataBytes},
            {284, 3, 1, 1},
        };
        // The colour map comes last, keeping tag order, and points at the values stored before the
        // IFD.
        if (!p.colorMap.empty()) entries.push_back({320, 3, (uint32_t)p.colorMap.size(), mapOffset});
        Put16(t, (uint32_t)entries.size());
        for (const Entry& e : entries) {
            Put16(t, e.tag);
            Put16(t, e.type);
            Put32(t, e.count);
            Put32(t, e.value);
        }
        // This IFD's next-offset field is patched by the following page, if any.
        patch = t.size();
        Put32(t, 0);
    }
    return t;
}

// A placeable Windows metafile w x h pixels (at 96 per inch) filled with the colour.
inline Bytes Wmf(int w, int h, COLORREF colour) {
    // Records into a memory metafile, so nothing is written to disk until the bytes are copied out
    // below.
    HDC mf = CreateMetaFileW(nullptr);
    // Anisotropic mapping with a w x h window lets the drawing scale to whatever rectangle the
    // metafile is played into.
    SetMapMode(mf, MM_ANISOTROPIC);
    SetWindowOrgEx(mf, 0, 0, nullptr);
    SetWindowExtEx(mf, w, h, nullptr);
    HBRUSH brush = CreateSolidBrush(colour);
    HGDIOBJ old = SelectObject(mf, brush);
    SelectObject(mf, GetStockObject(NULL_PEN));
    // With the null pen the filled area stops one unit short of right and bottom, so w + 1, h + 1
    // fills the whole w x h window.
    Rectangle(mf, 0, 0, w + 1, h + 1);
    SelectObject(mf, old);
    DeleteObject(brush);
    HMETAFILE hmf = CloseMetaFile(mf);
    // The first call asks for the size, the second copies the bits.
    UINT size = GetMetaFileBitsEx(hmf, 0, nullptr);
    Bytes bits(size);
    GetMetaFileBitsEx(hmf, size, bits.data());
    DeleteMetaFile(hmf);
    Bytes b;
    // Placeable header: key, handle 0, bounds 0,0 to w,h, 96 units per inch so one unit is one
    // pixel at 96 dpi, and a reserved long.
    Put32(b, 0x9AC6CDD7);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, w);
    Put16(b, h);
    Put16(b, 96);
    Put32(b, 0);
    uint16_t sum = 0;
    // The checksum XORs the ten 16-bit words written before it.
    for (int i = 0; i < 10; ++i) sum ^= (uint16_t)(b[2 * i] | (b[2 * i + 1] << 8));
    Put16(b, sum);
    b.insert(b.end(), bits.begin(), bits.end());
    return b;
}

// An enhanced metafile whose frame is w x h pixels at 96 per inch, filled with the colour.
inline bool Emf(const std::wstring& path, int w, int h, COLORREF colour) {
    // The frame is in hundredths of a millimetre, truncated: 13 pixels give 13 x 2540 / 96 = 343.
    RECT frame{0, 0, w * 2540 / 96, h * 2540 / 96};
    HDC mf = CreateEnhMetaFileW(nullptr, path.c_str(), &frame, nullptr);
    if (!mf) return false;
    HBRUSH brush = CreateSolidBrush(colour);
    RECT all{0, 0, w, h};
    // FillRect leaves out the right and bottom edges, so it covers exactly w x h units.
    FillRect(mf, &all, brush);
    DeleteObject(brush);
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    if (!emf) return false;
    // Deleting the handle leaves the file written at path in place.
    DeleteEnhMetaFile(emf);
    return true;
}

// A metafile of pens, shapes, a stretched bitmap and a world transform, drawn in red.
inline bool DrawingMetafile(const std::wstring& path) {
    // A 100 x 80 pixel frame in hundredths of a millimetre.
    RECT frame{0, 0, 100 * 2540 / 96, 80 * 2540 / 96};
    HDC mf = CreateEnhMetaFileW(nullptr, path.c_str(), &frame, nullptr);
    if (!mf) return false;
    HPEN pen = CreatePen(PS_SOLID, 5, RGB(255, 0, 0));
    HGDIOBJ old = SelectObject(mf, pen);
    MoveToEx(mf, 3, 3, nullptr);
    LineTo(mf, 90, 70);
    Ellipse(mf, 10, 10, 60, 50);
    SelectObject(mf, old);
    DeleteObject(pen);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof info.bmiHeader;
    info.bmiHeader.biWidth = 4;
    info.bmiHeader.biHeight = 4;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    // As 32-bit BGRX words 0xFF0000 puts 255 in the red byte, so every pixel of the 4 x 4 source
    // is red.
    const uint32_t pixels[16] = {0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000,
                                 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000, 0xFF0000};
    StretchDIBits(mf, 60, 40, 30, 30, 0, 0, 4, 4, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
    // SetWorldTransform needs advanced graphics mode; the scale of 2 makes the rectangle cover 4
    // to 20.
    SetGraphicsMode(mf, GM_ADVANCED);
    const XFORM twice{2, 0, 0, 2, 0, 0};
    SetWorldTransform(mf, &twice);
    Rectangle(mf, 2, 2, 10, 10);
    HENHMETAFILE emf = CloseEnhMetaFile(mf);
    if (!emf) return false;
    DeleteEnhMetaFile(emf);
    return true;
}

// A JPEG of the quadrants through the system's imaging component.
inline bool Jpeg(const std::wstring& path, int w, int h) {
    // COM is set up and torn down within each call, paired with the CoUninitialize at the end.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    IWICImagingFactory* factory = nullptr;
    bool ok = SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                         (void**)&factory));
    IWICStream* stream = nullptr;
    IWICBitmapEncoder* encoder = nullptr;
    IWICBitmapFrameEncode* frame = nullptr;
    IPropertyBag2* bag = nullptr;
    // Rows are top first in blue, green, red order, each padded to a 4-byte stride that is passed
    // to WritePixels.
    const UINT stride = (w * 3 + 3) & ~3;
    std::vector<BYTE> rows(stride * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            COLORREF c = Quadrant(x, y, w, h);
            BYTE* p = rows.data() + y * stride + 3 * x;
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
    // The && chain stops at the first failing step, so later objects stay null and the encoder is
    // committed only after its frame.
    ok = ok && SUCCEEDED(factory->CreateStream(&stream)) &&
         SUCCEEDED(stream->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
         SUCCEEDED(factory->CreateEncoder(GUID_ContainerFormatJpeg, nullptr, &encoder)) &&
         SUCCEEDED(encoder->Initialize(stream, WICBitmapEncoderNoCache)) &&
         SUCCEEDED(encoder->CreateNewFrame(&frame, &bag)) && SUCCEEDED(frame->Initialize(bag)) &&
         SUCCEEDED(frame->SetSize(w, h)) && SUCCEEDED(frame->SetPixelFormat(&format)) &&
         SUCCEEDED(frame->WritePixels(h, stride, (UINT)rows.size(), rows.data())) && SUCCEEDED(frame->Commit()) &&
         SUCCEEDED(encoder->Commit());
    // Releases whichever interfaces were obtained, in the reverse order of creation.
    if (bag) bag->Release();
    if (frame) frame->Release();
    if (encoder) encoder->Release();
    if (stream) stream->Release();
    if (factory) factory->Release();
    CoUninitialize();
    return ok;
}

}  // namespace picfiles
