// CTiffImage: the first page of a TIFF file as a device-independent bitmap of 1, 4, 8 or
// 24 bits, read through the system's imaging component. Later pages are not read.
//
// Depth by the page's pixel format: black-and-white and 1-bit pages keep 1 bit, 2 and
// 4-bit pages 4 bits, 8-bit grey and palette pages 8 bits, 16-bit grey pages are reduced
// to 8 bits with a grey ramp; every other page becomes 24 bits. Palettes of palette pages
// are taken from the file: 16-bit colour maps scaled to 0-255, maps whose first 2^bits
// values all fit in a byte as they stand; grey pages get a ramp, entry i = i x (255 / (n - 1)).
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Geometry.h"

class CDC;

class CTiffImage {
public:
    CTiffImage() = default;
    ~CTiffImage() = default;
    CTiffImage(const CTiffImage&) = delete;
    CTiffImage& operator=(const CTiffImage&) = delete;

    // False for a missing or damaged file, a page with a side longer than the longest a
    // picture may have or whose width x height x 4 bytes exceed the image limit, or a read
    // error; the image is then empty. Sizes are checked before anything is allocated.
    bool Load(const wchar_t* path);
    // Stretches the whole bitmap into the rectangle (COLORONCOLOR, SRCCOPY). False when empty.
    bool Draw(CDC* pDC, int x, int y, int cx, int cy) const;
    CSize GetSize() const { return CSize(m_width, m_height); }
    bool IsEmpty() const { return m_block.empty(); }
    int GetBitCount() const { return m_header.biBitCount; }

    // The inner steps of Load. Create makes the packed bitmap: the header, a zeroed colour
    // table of 2, 16, 256 or 0 entries and zeroed rows; bits become 1, 4, 8 or 24 (up to
    // 1, up to 4, up to 8, more). False for an unacceptable size.
    bool Create(int width, int height, int bits);
    // Copies up to the colour table's size of entries into it.
    void SetPalette(const RGBQUAD* entries, int count);

    // The packed bitmap (header, colour table, rows bottom first), for tests and copies.
    const std::vector<BYTE>& GetBlock() const { return m_block; }
    int GetRowSize() const { return m_rowSize; }
    BYTE* GetRow(int bottomUpIndex) { return m_block.data() + m_bitsOffset + (size_t)bottomUpIndex * m_rowSize; }

private:
    void Free();

    int m_width = 0;
    int m_height = 0;
    std::vector<BYTE> m_block;
    BITMAPINFOHEADER m_header{};
    int m_rowSize = 0;
    size_t m_bitsOffset = 0;
};
