/*
 * Holds a packed device-independent bitmap in a movable global memory block and draws it through
 * GDI. Every loader validates or builds a block and hands it to TakeBlock, which frees the
 * previous block and palette. A loader may then build a palette from the colour table, so
 * CreatePalette has to follow TakeBlock. Blocks come from bitmap resources, from memory (with RLE8
 * expanded to plain rows), from a device-dependent bitmap or from the bitmap selected into a DC.
 * Each drawing call locks the block only while it runs and selects the palette as a background
 * palette. It then paints the picture plain, stretched, ANDed, tiled or with a key colour left
 * transparent through monochrome masks.
 */
#include "control/base/Dib.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "control/base/Colours.h"
#include "control/base/ImagePixels.h"
#include "control/base/PictureRender.h"
#include "platform/Module.h"

namespace {

constexpr DWORD kCoreHeaderSize = sizeof(BITMAPCOREHEADER);  // 12
constexpr DWORD kInfoHeaderSize = sizeof(BITMAPINFOHEADER);  // 40
// Caps the uncompressed pixel bytes that any block may hold or be expanded to.
constexpr uint64_t kMaxPixelBytes = 512ull * 1024 * 1024;

bool IsLongHeader(const BITMAPINFOHEADER* header) {
    return header->biSize >= kInfoHeaderSize;
}

// Gives the bytes in one row, padded to a 4-byte boundary and computed in 64 bits. Width 3 at 24
// bits gives (72 + 31) / 32 = 3 words, which is 12 bytes.
int StrideOf(int width, int bitCount) {
    return static_cast<int>(((static_cast<int64_t>(width) * bitCount + 31) / 32) * 4);
}

// A packed DIB that fits its block: the header, the colour table and the pixel data lie
// inside it and the sizes are sane.
struct DibLayout {
    const BITMAPINFOHEADER* header = nullptr;
    // The offset of the pixel data from the start of the block, after the header, the colour table
    // and any bit-field masks.
    size_t bitsOffset = 0;
    int width = 0;
    // Signed: the height is negative for a top-down DIB.
    int height = 0;
    int bitCount = 0;
    DWORD compression = BI_RGB;
};

// An RLE8 stream that is to be expanded is read up to the end of the block, so it needs
// no stated image size.
bool CheckLayout(const BYTE* data, size_t size, DibLayout& layout, bool expandsRle8 = false) {
    // At least biSize must be readable before the header size can be trusted.
    if (!data || size < sizeof(DWORD)) return false;
    auto header = reinterpret_cast<const BITMAPINFOHEADER*>(data);
    DWORD headerSize = header->biSize;
    // Only the 12-byte core header or an info header of 40 to 1024 bytes is accepted; any other
    // size means the block is refused.
    if (headerSize != kCoreHeaderSize && (headerSize < kInfoHeaderSize || headerSize > 1024)) return false;
    if (size < headerSize) return false;
    layout.header = header;
    layout.width = CDib::HeaderWidth(header);
    layout.height = CDib::HeaderHeight(header);
    if (IsLongHeader(header)) {
        layout.bitCount = header->biBitCount;
        layout.compression = header->biCompression;
    } else {
        layout.bitCount = reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
        layout.compression = BI_RGB;
    }
    if (layout.width <= 0 || layout.width > kMaxImageSide || layout.height == 0 || layout.height < -kMaxImageSide ||
        layout.height > kMaxImageSide)
        return false;
    // What the rows become once expanded and drawn stays within the image limit.
    if (!ImageSizeAcceptable(layout.width, layout.height < 0 ? -(int64_t)layout.height : layout.height)) return false;
    switch (layout.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32: break;
    default: return false;
    }
    // A colour table of more than 4096 entries is refused before BitsOf multiplies it out.
    if (IsLongHeader(header) && header->biClrUsed > 4096) return false;
    layout.bitsOffset = static_cast<size_t>(CDib::BitsOf(header) - data);
    // The offset is checked against the block before any pixel bytes are counted. A 40-byte 8-bit
    // header with biClrUsed 0 puts the bits at 40 + 256 * 4 = 1064.
    if (layout.bitsOffset > size) return false;
    size_t available = size - layout.bitsOffset;
    uint64_t rows = static_cast<uint64_t>(layout.height < 0 ? -static_cast<int64_t>(layout.height) : layout.height);
    // Uncompressed rows need stride times row count bytes inside the block; bit-field DIBs store
    // their rows the same way.
    if (layout.compression == BI_RGB || layout.compression == BI_BITFIELDS) {
        uint64_t needed = static_cast<uint64_t>(StrideOf(layout.width, layout.bitCount)) * rows;
        return needed <= kMaxPixelBytes && needed <= available;
    }
    // On the expansion path, RLE8 needs a long, bottom-up, 8-bit header. Data that fails those
    // tests is refused here instead of falling through to the size check below.
    if (expandsRle8 && layout.compression == BI_RLE8)
        return IsLongHeader(header) && layout.bitCount == 8 && layout.height > 0;
    // Compressed rows: the stated image size must lie in the block.
    return header->biSizeImage > 0 && header->biSizeImage <= available;
}

// Copies the bytes into a new movable, zero-filled block that the caller then owns. Returns
// nullptr when allocation or locking fails, and frees what it allocated.
HGLOBAL CopyToGlobal(const void* data, size_t size) {
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, size);
    if (!hMem) return nullptr;
    void* p = ::GlobalLock(hMem);
    if (!p) {
        ::GlobalFree(hMem);
        return nullptr;
    }
    std::memcpy(p, data, size);
    ::GlobalUnlock(hMem);
    return hMem;
}

// Expands an RLE8 DIB (long header, 8 bits, bottom-up) into uncompressed rows of the
// true width, each padded to 4 bytes. Runs past the end of a row are cut off there; rows
// beyond the last fall into the last row; a code stream that ends inside a code stops.
HGLOBAL ExpandRle8(const BYTE* data, size_t size, const DibLayout& layout) {
    // Repeats these checks from CheckLayout so the expansion never runs on a header it cannot
    // handle.
    if (!IsLongHeader(layout.header) || layout.bitCount != 8 || layout.height <= 0) return nullptr;
    const int width = layout.width;
    const int height = layout.height;
    const int stride = StrideOf(width, 8);
    uint64_t pixelBytes = static_cast<uint64_t>(stride) * static_cast<uint64_t>(height);
    if (pixelBytes > kMaxPixelBytes) return nullptr;
    const size_t tableSize = static_cast<size_t>(CDib::ColorTableSize(layout.header));
    // The output always has a 40-byte header, even when the input header is longer, and the colour
    // table is copied directly after it.
    const size_t total = kInfoHeaderSize + tableSize + static_cast<size_t>(pixelBytes);

    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, total);
    if (!hMem) return nullptr;
    BYTE* out = static_cast<BYTE*>(::GlobalLock(hMem));
    if (!out) {
        ::GlobalFree(hMem);
        return nullptr;
    }
    // Starting from the input header carries width, height and the colour-use fields over; only
    // the fields describing the new layout are rewritten.
    BITMAPINFOHEADER header = *layout.header;
    header.biSize = kInfoHeaderSize;
    header.biPlanes = 1;
    header.biBitCount = 8;
    header.biCompression = BI_RGB;
    header.biSizeImage = static_cast<DWORD>(pixelBytes);
    std::memcpy(out, &header, kInfoHeaderSize);
    // The table is read from after the input's own header size, which may exceed 40.
    std::memcpy(out + kInfoHeaderSize, reinterpret_cast<const BYTE*>(layout.header) + layout.header->biSize, tableSize);
    BYTE* pixels = out + kInfoHeaderSize + tableSize;

    // Writes one pixel and drops any pixel outside the row width. Rows at or past the height fall
    // into the last row. Row 0 is the first row in memory, which for a bottom-up DIB is the bottom
    // row; RLE8 codes use the same order.
    auto put = [&](int64_t x, int64_t row, BYTE value) {
        if (x < 0 || x >= width || row < 0) return;
        if (row >= height) row = height - 1;
        pixels[static_cast<size_t>(row) * stride + static_cast<size_t>(x)] = value;
    };

    const BYTE* code = data + layout.bitsOffset;
    const BYTE* end = data + size;
    int64_t x = 0;
    int64_t row = 0;
    // Each code is two bytes, a count and a value. A non-zero count repeats the value. Count 0 is
    // an escape whose value means end of row (0), end of bitmap (1), a move (2) or a literal run
    // of that many pixels (3 and up).
    while (end - code >= 2) {
        BYTE count = code[0];
        BYTE value = code[1];
        code += 2;
        if (count > 0) {
            for (int i = 0; i < count; ++i) put(x + i, row, value);
            x += count;
        } else if (value == 0) {
            x = 0;
            ++row;
        } else if (value == 1) {
            break;
        } else if (value == 2) {
            // A move needs two more bytes, right and up; a move cut off by the end of the block
            // ends the stream.
            if (end - code < 2) break;
            x += code[0];
            row += code[1];
            code += 2;
        } else {
            // Literal runs are padded to an even number of bytes, so a run of 3 pixels consumes 4
            // bytes.
            size_t run = value + (value & 1);
            // If fewer bytes are left than the run names, the stream ends before any of the run is
            // written.
            if (static_cast<size_t>(end - code) < value) break;
            for (int i = 0; i < value; ++i) put(x + i, row, code[i]);
            x += value;
            // The padding byte may be missing at the very end of the block, hence the min.
            code += std::min(run, static_cast<size_t>(end - code));
        }
        if (row > height) row = height;  // keeps writing into the last row without growing
    }
    ::GlobalUnlock(hMem);
    return hMem;
}

// Locks the DIB's memory for the life of the object.
class LockedDib {
public:
    // Locks once, in the constructor. Header, Info and Bits are only valid when the object tests
    // true.
    explicit LockedDib(HGLOBAL hMem) : m_hMem(hMem), m_p(hMem ? static_cast<BYTE*>(::GlobalLock(hMem)) : nullptr) {}
    ~LockedDib() {
        // Unlocks only a lock that succeeded.
        if (m_p) ::GlobalUnlock(m_hMem);
    }
    LockedDib(const LockedDib&) = delete;
    LockedDib& operator=(const LockedDib&) = delete;

    explicit operator bool() const { return m_p != nullptr; }
    const BITMAPINFOHEADER* Header() const { return reinterpret_cast<const BITMAPINFOHEADER*>(m_p); }
    const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(m_p); }
    const void* Bits() const { return CDib::BitsOf(Header()); }

private:
    HGLOBAL m_hMem;
    BYTE* m_p;
};

// Selects a palette into a DC as a background palette for the life of the object.
class PaletteScope {
public:
    PaletteScope(HDC hdc, CPalette* pPalette) : m_hdc(hdc) {
        if (pPalette && pPalette->m_hObject) {
            // TRUE selects the palette as a background palette, so realising it does not take over
            // the system's foreground palette.
            m_hPrevious = ::SelectPalette(hdc, static_cast<HPALETTE>(pPalette->m_hObject), TRUE);
            ::RealizePalette(hdc);
        }
    }
    ~PaletteScope() {
        // Restores only when the constructor selected a palette; a null or handle-less CPalette
        // leaves the DC untouched.
        if (m_hPrevious) {
            ::SelectPalette(m_hdc, m_hPrevious, TRUE);
            ::RealizePalette(m_hdc);
        }
    }
    PaletteScope(const PaletteScope&) = delete;
    PaletteScope& operator=(const PaletteScope&) = delete;

private:
    HDC m_hdc;
    HPALETTE m_hPrevious = nullptr;
};

bool IsDibSection(HBITMAP hBitmap) {
    DIBSECTION section{};
    // GetObject fills a whole DIBSECTION only for a DIB section; for other bitmaps it returns the
    // smaller BITMAP size.
    return hBitmap && ::GetObjectW(hBitmap, sizeof(section), &section) == sizeof(section);
}

}  // namespace

CDib::~CDib() {
    Free();
}

// Releases the pixel block and the palette; both the destructor and TakeBlock use it.
void CDib::Free() {
    if (m_hMem) {
        ::GlobalFree(m_hMem);
        m_hMem = nullptr;
    }
    delete m_pPalette;
    m_pPalette = nullptr;
}

// A non-zero biClrUsed gives the count as stated, even at 16, 24 or 32 bits. Otherwise 1, 4 and 8
// bits get a full table and deeper formats get none. Core headers have no biClrUsed.
int CDib::ColorCount(const BITMAPINFOHEADER* header) {
    int bitCount;
    if (IsLongHeader(header)) {
        if (header->biClrUsed != 0) return static_cast<int>(header->biClrUsed);
        bitCount = header->biBitCount;
    } else {
        bitCount = reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcBitCount;
    }
    switch (bitCount) {
    case 1: return 2;
    case 4: return 16;
    case 8: return 256;
    default: return 0;
    }
}

int CDib::ColorTableSize(const BITMAPINFOHEADER* header) {
    // Info headers store 4-byte RGBQUAD entries and core headers 3-byte RGBTRIPLE entries, so 256
    // entries take 1024 or 768 bytes.
    return ColorCount(header) * (IsLongHeader(header) ? sizeof(RGBQUAD) : sizeof(RGBTRIPLE));
}

const BYTE* CDib::BitsOf(const BITMAPINFOHEADER* header) {
    // biSize reads the first DWORD, which in a core header is bcSize, so this sum holds for both
    // header kinds.
    size_t offset = header->biSize + ColorTableSize(header);
    // The three colour masks of a bit-field DIB follow a 40-byte header.
    if (header->biSize == kInfoHeaderSize && header->biCompression == BI_BITFIELDS) offset += 3 * sizeof(DWORD);
    return reinterpret_cast<const BYTE*>(header) + offset;
}

int CDib::HeaderWidth(const BITMAPINFOHEADER* header) {
    // A core header holds width and height as 16-bit fields.
    if (IsLongHeader(header)) return header->biWidth;
    return reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcWidth;
}

int CDib::HeaderHeight(const BITMAPINFOHEADER* header) {
    if (IsLongHeader(header)) return header->biHeight;
    return reinterpret_cast<const BITMAPCOREHEADER*>(header)->bcHeight;
}

// Takes ownership of the block and keeps it locked only while width and height are read. Free also
// drops the palette, so any palette has to be built again after this call.
void CDib::TakeBlock(HGLOBAL hMem) {
    Free();
    m_hMem = hMem;
    LockedDib dib(m_hMem);
    m_width = HeaderWidth(dib.Header());
    m_height = HeaderHeight(dib.Header());
}

bool CDib::LoadBitmapResource(const wchar_t* name) {
    HINSTANCE module = AfxGetResourceHandle();
    // Bitmap resources hold a packed DIB without the file header, which is the form CheckLayout
    // expects.
    HRSRC hRes = ::FindResourceW(module, name, MAKEINTRESOURCEW(2) /* RT_BITMAP */);
    if (!hRes) return false;
    HGLOBAL hData = ::LoadResource(module, hRes);
    const BYTE* data = hData ? static_cast<const BYTE*>(::LockResource(hData)) : nullptr;
    // The resource memory belongs to the module, so its bytes are copied into a block this object
    // owns.
    size_t size = ::SizeofResource(module, hRes);
    DibLayout layout;
    if (!CheckLayout(data, size, layout)) return false;
    HGLOBAL hMem = CopyToGlobal(data, size);
    if (!hMem) return false;
    TakeBlock(hMem);
    const BITMAPINFOHEADER* header = layout.header;
    // Only a resource with an explicit colour count gets a palette.
    if (IsLongHeader(header) && header->biClrUsed != 0) CreatePalette();
    return true;
}

bool CDib::LoadResource(const wchar_t* name) {
    if (!LoadBitmapResource(name)) return false;
    // An integer resource id is not a string and cannot be kept as a name, so the name is cleared.
    if (IS_INTRESOURCE(name))
        m_name.Empty();
    else
        m_name = name;
    return true;
}

bool CDib::LoadResourceId(UINT id) {
    // Leaves m_name as it was.
    return LoadBitmapResource(MAKEINTRESOURCEW(id));
}

bool CDib::LoadFromMemory(const void* data, size_t size) {
    const BYTE* bytes = static_cast<const BYTE*>(data);
    DibLayout layout;
    if (!CheckLayout(bytes, size, layout, true)) return false;
    // RLE8 data is expanded on load; other compressions are stored as given once the size check
    // passes.
    HGLOBAL hMem = layout.compression == BI_RLE8 ? ExpandRle8(bytes, size, layout) : CopyToGlobal(bytes, size);
    if (!hMem) return false;
    TakeBlock(hMem);
    // The result is ignored: a DIB without a colour table simply has no palette.
    CreatePalette();
    return true;
}

bool CDib::CreatePalette() {
    delete m_pPalette;
    m_pPalette = nullptr;
    LockedDib dib(m_hMem);
    if (!dib) return false;
    const BITMAPINFOHEADER* header = dib.Header();
    int count = ColorCount(header);
    if (count <= 0) return false;
    // LOGPALETTE already holds one entry, so the buffer has room for one more entry than is
    // filled.
    std::vector<BYTE> buffer(sizeof(LOGPALETTE) + count * sizeof(PALETTEENTRY));
    auto palette = reinterpret_cast<LOGPALETTE*>(buffer.data());
    palette->palVersion = 0x300;
    palette->palNumEntries = static_cast<WORD>(count);
    // RGBQUAD and RGBTRIPLE both store blue, green and red in that order; only the entry size
    // differs.
    const BYTE* table = reinterpret_cast<const BYTE*>(header) + header->biSize;
    int entrySize = IsLongHeader(header) ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        const BYTE* entry = table + i * entrySize;
        palette->palPalEntry[i].peBlue = entry[0];
        palette->palPalEntry[i].peGreen = entry[1];
        palette->palPalEntry[i].peRed = entry[2];
        palette->palPalEntry[i].peFlags = 0;
    }
    m_pPalette = new CPalette;
    // On failure the object is left with no palette rather than an empty CPalette.
    if (!m_pPalette->CreatePalette(palette)) {
        delete m_pPalette;
        m_pPalette = nullptr;
        return false;
    }
    return true;
}

bool CDib::FromBitmap(CBitmap* pBitmap) {
    BITMAP bm{};
    if (!pBitmap || !pBitmap->m_hObject || !pBitmap->GetBitmap(&bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0)
        return false;
    // Single-plane 24- and 32-bit bitmaps are copied byte for byte; anything else is converted to
    // 24 bits by GetDIBits.
    const bool raw = bm.bmPlanes == 1 && (bm.bmBitsPixel == 24 || bm.bmBitsPixel == 32);
    const int bitCount = raw ? bm.bmBitsPixel : 24;
    const int width = bm.bmWidth;
    const int height = bm.bmHeight;
    const int stride = StrideOf(width, bitCount);
    uint64_t pixelBytes = static_cast<uint64_t>(stride) * height;
    if (pixelBytes > kMaxPixelBytes) return false;

    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kInfoHeaderSize + static_cast<size_t>(pixelBytes));
    if (!hMem) return false;
    BYTE* out = static_cast<BYTE*>(::GlobalLock(hMem));
    if (!out) {
        ::GlobalFree(hMem);
        return false;
    }
    auto header = reinterpret_cast<BITMAPINFOHEADER*>(out);
    header->biSize = kInfoHeaderSize;
    header->biWidth = width;
    header->biHeight = height;
    header->biPlanes = 1;
    header->biBitCount = static_cast<WORD>(bitCount);
    header->biCompression = BI_RGB;
    header->biSizeImage = static_cast<DWORD>(pixelBytes);
    BYTE* pixels = out + kInfoHeaderSize;

    bool ok = true;
    if (raw) {
        // The bitmap's rows come top row first, each padded to 16 bits (whatever stride
        // the bitmap itself keeps); a DIB stores the bottom row first.
        const size_t rowBytes = static_cast<size_t>(((width * bitCount + 15) / 16) * 2);
        std::vector<BYTE> bits(rowBytes * height);
        ok = pBitmap->GetBitmapBits(static_cast<DWORD>(bits.size()), bits.data()) != 0;
        // Only the shorter of the two row lengths is copied, and the rest of each DIB row stays
        // zero. Width 3 at 24 bits copies 10 source bytes into a 12-byte DIB row.
        const size_t copy = std::min(rowBytes, static_cast<size_t>(stride));
        for (int r = 0; ok && r < height; ++r)
            std::memcpy(pixels + static_cast<size_t>(height - 1 - r) * stride, bits.data() + r * rowBytes, copy);
    } else {
        // GetDIBits reads the header as the format it should produce and converts into it, using
        // the screen DC.
        HDC screen = ::GetDC(nullptr);
        ok = ::GetDIBits(screen, static_cast<HBITMAP>(pBitmap->m_hObject), 0, height, pixels,
                         reinterpret_cast<BITMAPINFO*>(header), DIB_RGB_COLORS) != 0;
        ::ReleaseDC(nullptr, screen);
        // GetDIBits may rewrite these header fields, so they are set again after the call.
        header->biSizeImage = static_cast<DWORD>(pixelBytes);
        header->biClrUsed = 0;
    }
    ::GlobalUnlock(hMem);
    // On failure the new block is freed, and the object keeps its previous DIB because TakeBlock
    // has not run.
    if (!ok) {
        ::GlobalFree(hMem);
        return false;
    }
    TakeBlock(hMem);
    return true;
}

int CDib::FromDC(CDC* pDC) {
    // Reads whichever bitmap is currently selected into the DC.
    HBITMAP hBitmap = static_cast<HBITMAP>(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_BITMAP));
    BITMAP bm{};
    if (!hBitmap || !::GetObjectW(hBitmap, sizeof(bm), &bm) || bm.bmWidth <= 0 || bm.bmHeight <= 0) return 1;
    // A 24-bit bitmap goes through FromBitmap, whose result is not passed on; every path of this
    // method returns 1.
    if (bm.bmBitsPixel == 24) {
        FromBitmap(CBitmap::FromHandle(hBitmap));
        return 1;
    }
    // Other depths are read pixel for pixel into 24-bit rows: copied through a 24-bit
    // DIB section, which gives the same colours as reading each pixel.
    BITMAPINFO info{};
    info.bmiHeader.biSize = kInfoHeaderSize;
    info.bmiHeader.biWidth = bm.bmWidth;
    info.bmiHeader.biHeight = bm.bmHeight;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    void* sectionBits = nullptr;
    // The section is bottom-up, like the DIB it becomes, so its bits can be copied straight into
    // the block.
    HBITMAP section = ::CreateDIBSection(pDC->GetSafeHdc(), &info, DIB_RGB_COLORS, &sectionBits, nullptr, 0);
    if (!section) return 1;
    HDC work = ::CreateCompatibleDC(pDC->GetSafeHdc());
    HGDIOBJ previous = ::SelectObject(work, section);
    ::BitBlt(work, 0, 0, bm.bmWidth, bm.bmHeight, pDC->GetSafeHdc(), 0, 0, SRCCOPY);
    ::GdiFlush();
    const size_t pixelBytes = static_cast<size_t>(StrideOf(bm.bmWidth, 24)) * bm.bmHeight;
    HGLOBAL hMem = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, kInfoHeaderSize + pixelBytes);
    // If the new block cannot be allocated or locked, any allocation is freed and the object keeps
    // its previous DIB.
    if (BYTE* out = hMem ? static_cast<BYTE*>(::GlobalLock(hMem)) : nullptr) {
        info.bmiHeader.biSizeImage = static_cast<DWORD>(pixelBytes);
        std::memcpy(out, &info.bmiHeader, kInfoHeaderSize);
        std::memcpy(out + kInfoHeaderSize, sectionBits, pixelBytes);
        ::GlobalUnlock(hMem);
        TakeBlock(hMem);
    } else if (hMem) {
        ::GlobalFree(hMem);
    }
    ::SelectObject(work, previous);
    ::DeleteDC(work);
    ::DeleteObject(section);
    return 1;
}

int CDib::Draw(CDC* pDC, int x, int y, int width, int height) {
    // Returns 0 without a block, otherwise the number of scan lines the GDI call reports.
    LockedDib dib(m_hMem);
    if (!dib) return 0;
    HDC hdc = pDC->GetSafeHdc();
    PaletteScope palette(hdc, m_pPalette);
    ::SetStretchBltMode(hdc, COLORONCOLOR);
    const int rows = AbsHeight();
    // At natural size the bits are set without stretching; any other size is stretched to fit the
    // rectangle.
    if (width == m_width && height == rows)
        return ::SetDIBitsToDevice(hdc, x, y, width, height, 0, 0, 0, rows, dib.Bits(), dib.Info(), DIB_RGB_COLORS);
    return ::StretchDIBits(hdc, x, y, width, height, 0, 0, m_width, rows, dib.Bits(), dib.Info(), DIB_RGB_COLORS,
                           SRCCOPY);
}

// Draws at the DC origin at natural size and selects no palette; DrawTransparent selects one
// around this call.
int CDib::DrawAtOrigin(CDC* pDC) {
    LockedDib dib(m_hMem);
    if (!dib) return 0;
    HDC hdc = pDC->GetSafeHdc();
    ::SetStretchBltMode(hdc, COLORONCOLOR);
    const int rows = AbsHeight();
    return ::SetDIBitsToDevice(hdc, 0, 0, m_width, rows, 0, 0, 0, rows, dib.Bits(), dib.Info(), DIB_RGB_COLORS);
}

// ANDs the picture onto the target, stretched to the rectangle, and returns 1 whatever
// StretchDIBits reports.
int CDib::DrawAnd(CDC* pDC, int x, int y, int width, int height) {
    LockedDib dib(m_hMem);
    if (!dib) return 0;
    HDC hdc = pDC->GetSafeHdc();
    PaletteScope palette(hdc, m_pPalette);
    ::SetStretchBltMode(hdc, COLORONCOLOR);
    ::StretchDIBits(hdc, x, y, width, height, 0, 0, m_width, AbsHeight(), dib.Bits(), dib.Info(), DIB_RGB_COLORS,
                    SRCAND);
    return 1;
}

int CDib::DrawTiled(CDC* pDC, int left, int top, int right, int bottom) {
    // SRCPAINT ORs the first tile onto what is already there; the copies made from it afterwards
    // use SRCCOPY.
    return DrawTiledWith(pDC, left, top, right, bottom, SRCPAINT);
}

int CDib::DrawTiledCopy(CDC* pDC, int left, int top, int right, int bottom) {
    return DrawTiledWith(pDC, left, top, right, bottom, SRCCOPY);
}

// Draws the top-left part of the picture at the DC origin (0,0), whatever the rectangle, and every
// tile is then copied from that region.
int CDib::DrawTiledWith(CDC* pDC, int left, int top, int right, int bottom, DWORD firstTileRop) {
    LockedDib dib(m_hMem);
    if (!dib) return 0;
    HDC hdc = pDC->GetSafeHdc();
    ::SetStretchBltMode(hdc, COLORONCOLOR);
    const int rows = AbsHeight();
    if (m_width <= 0 || rows <= 0) return 1;
    const int tileW = std::min(m_width, right - left);
    const int tileH = std::min(rows, bottom - top);
    // Below, a bottom-up picture 100 rows high with a 30-row tile starts its source at row 70 from
    // the bottom, which holds its top 30 rows.
    if (tileW <= 0 || tileH <= 0) return 1;
    // The top part of the picture. The source rectangle of a bottom-up DIB is counted
    // from its bottom row.
    const int ySrc = m_height > 0 ? rows - tileH : 0;
    ::StretchDIBits(hdc, 0, 0, tileW, tileH, 0, ySrc, tileW, tileH, dib.Bits(), dib.Info(), DIB_RGB_COLORS,
                    firstTileRop);
    // Every tile is a copy of the top-left part of that first tile. When no other tile
    // covers the first one, a pattern of it fills them all at once.
    const bool manyTiles = right - left > m_width || bottom - top > rows;
    // True when the fill starts at the origin, or lies wholly right of, below, left of or above
    // the origin tile. Left 0, top 0 qualifies; left 50 with tileW 100 and top 0 does not.
    const bool firstStaysAlone = (left == 0 && top == 0) || left >= tileW || top >= tileH || right <= 0 || bottom <= 0;
    // If the pattern bitmap cannot be made, tiling falls back to the loop below.
    if (manyTiles && firstStaysAlone && MapsByShiftOnly(pDC)) {
        HDC copy = ::CreateCompatibleDC(hdc);
        HBITMAP tile = copy ? ::CreateCompatibleBitmap(hdc, tileW, tileH) : nullptr;
        if (tile) {
            HGDIOBJ previous = ::SelectObject(copy, tile);
            ::BitBlt(copy, 0, 0, tileW, tileH, hdc, 0, 0, SRCCOPY);
            ::SelectObject(copy, previous);
            // The first tile, copied into its own device-compatible bitmap, serves as the pattern
            // over the whole rectangle.
            PatternFill(hdc, tile, left, top, right - left, bottom - top, PATCOPY);
            ::DeleteObject(tile);
        }
        if (copy) ::DeleteDC(copy);
        // Returns here only when the pattern fill ran.
        if (tile) return 1;
    }
    // Each tile copies from the origin tile and is cut at the right and bottom edges. Left 0,
    // right 250 and a picture width of 100 give tiles 100, 100 and 50 wide.
    for (int y = top; y < bottom; y += rows) {
        for (int x = left; x < right; x += m_width)
            ::BitBlt(hdc, x, y, std::min(m_width, right - x), std::min(rows, bottom - y), hdc, 0, 0, SRCCOPY);
    }
    return 1;
}

// Draws the picture at natural size into a device-compatible bitmap and stretches that to the
// requested size. KeyColourBlt then paints it with the key colour left out. Returns false without
// a block or for an empty size.
bool CDib::DrawTransparent(CDC* pDC, int x, int y, int width, int height, COLORREF key) {
    if (!m_hMem || width <= 0 || height <= 0) return false;
    HDC target = pDC->GetSafeHdc();
    const int rows = AbsHeight();

    HDC natural = ::CreateCompatibleDC(target);
    HBITMAP naturalBitmap = ::CreateCompatibleBitmap(target, m_width, rows);
    HGDIOBJ naturalPrevious = ::SelectObject(natural, naturalBitmap);
    {
        // The palette is selected into the off-screen DC only while the picture is drawn there.
        PaletteScope palette(natural, m_pPalette);
        DrawAtOrigin(CDC::FromHandle(natural));
    }

    HDC scaled = ::CreateCompatibleDC(target);
    HBITMAP scaledBitmap = ::CreateCompatibleBitmap(target, width, height);
    HGDIOBJ scaledPrevious = ::SelectObject(scaled, scaledBitmap);
    ::SetStretchBltMode(scaled, COLORONCOLOR);
    ::StretchBlt(scaled, 0, 0, width, height, natural, 0, 0, m_width, rows, SRCCOPY);
    ::SelectObject(scaled, scaledPrevious);

    // The scaled bitmap was deselected first because a bitmap can be selected into only one DC at
    // a time, and KeyColourBlt selects it into a DC of its own.
    int result = KeyColourBlt(pDC, scaledBitmap, x, y, m_pPalette, key);

    ::DeleteDC(scaled);
    ::DeleteObject(scaledBitmap);
    ::SelectObject(natural, naturalPrevious);
    ::DeleteDC(natural);
    ::DeleteObject(naturalBitmap);
    // KeyColourBlt returns 1 on every path, so this is true whenever a block exists and the size
    // is positive.
    return result != 0;
}

// Composes the result off screen and copies it to the target in one BitBlt. Pixels of the key
// colour keep the target's content.
int CDib::KeyColourBlt(CDC* pDC, HBITMAP hBitmap, int x, int y, CPalette* pPalette, COLORREF key) {
    HDC target = pDC->GetSafeHdc();
    BITMAP bm{};
    if (!hBitmap || !::GetObjectW(hBitmap, sizeof(bm), &bm)) return 1;
    const int w = bm.bmWidth;
    const int h = bm.bmHeight;
    // The palette stays selected into the target until the function returns.
    PaletteScope palette(target, pPalette);

    HDC source = ::CreateCompatibleDC(target);
    HGDIOBJ sourcePrevious = ::SelectObject(source, hBitmap);

    // A DIB section is first copied into a bitmap of the device's format, so that the
    // key colour is compared as the device shows it.
    HDC keyed = source;
    HDC deviceCopy = nullptr;
    HBITMAP deviceBitmap = nullptr;
    HGDIOBJ devicePrevious = nullptr;
    if (IsDibSection(hBitmap)) {
        deviceCopy = ::CreateCompatibleDC(target);
        deviceBitmap =
            ::CreateBitmap(w, h, ::GetDeviceCaps(target, PLANES), ::GetDeviceCaps(target, BITSPIXEL), nullptr);
        devicePrevious = ::SelectObject(deviceCopy, deviceBitmap);
        ::BitBlt(deviceCopy, 0, 0, w, h, source, 0, 0, SRCCOPY);
        keyed = deviceCopy;
    }

    // M: 1 where the bitmap has the key colour; N: its inverse.
    HDC mask = ::CreateCompatibleDC(target);
    // Copying a colour bitmap into a monochrome one sets 1 where a pixel equals the source DC's
    // background colour and 0 elsewhere. The key is made that background for the copy, then the
    // old background is restored.
    HBITMAP maskBitmap = ::CreateBitmap(w, h, 1, 1, nullptr);
    HGDIOBJ maskPrevious = ::SelectObject(mask, maskBitmap);
    COLORREF keyedBk = ::SetBkColor(keyed, key);
    ::BitBlt(mask, 0, 0, w, h, keyed, 0, 0, SRCCOPY);
    ::SetBkColor(keyed, keyedBk);

    HDC inverse = ::CreateCompatibleDC(target);
    HBITMAP inverseBitmap = ::CreateBitmap(w, h, 1, 1, nullptr);
    HGDIOBJ inversePrevious = ::SelectObject(inverse, inverseBitmap);
    ::BitBlt(inverse, 0, 0, w, h, mask, 0, 0, NOTSRCCOPY);

    // W: the target's background where the bitmap is transparent ...
    HDC work = ::CreateCompatibleDC(target);
    HBITMAP workBitmap = ::CreateCompatibleBitmap(target, w, h);
    // With black text and a white background, a monochrome source combines with colour as 0 to
    // black and 1 to white. ANDing the mask therefore keeps the background at key pixels and
    // blacks out the rest.
    HGDIOBJ workPrevious = ::SelectObject(work, workBitmap);
    ::SetTextColor(work, kColourBlack);
    ::SetBkColor(work, kColourWhite);
    ::BitBlt(work, 0, 0, w, h, target, x, y, SRCCOPY);
    ::BitBlt(work, 0, 0, w, h, mask, 0, 0, SRCAND);

    // ... and the bitmap's own pixels where it is opaque, taken from a copy so that the
    // caller's bitmap is never changed.
    HDC front = ::CreateCompatibleDC(target);
    HBITMAP frontBitmap = ::CreateCompatibleBitmap(target, w, h);
    HGDIOBJ frontPrevious = ::SelectObject(front, frontBitmap);
    {
        // ANDing the front with the inverse mask keeps the opaque pixels and blacks out the key
        // pixels. ORed onto the work bitmap, each pixel then holds either the background or the
        // picture.
        PaletteScope frontPalette(front, pPalette);
        ::SetTextColor(front, kColourBlack);
        ::SetBkColor(front, kColourWhite);
        ::BitBlt(front, 0, 0, w, h, source, 0, 0, SRCCOPY);
        ::BitBlt(front, 0, 0, w, h, inverse, 0, 0, SRCAND);
        ::BitBlt(work, 0, 0, w, h, front, 0, 0, SRCPAINT);
    }

    ::BitBlt(target, x, y, w, h, work, 0, 0, SRCCOPY);

    ::SelectObject(front, frontPrevious);
    ::DeleteDC(front);
    ::DeleteObject(frontBitmap);
    ::SelectObject(work, workPrevious);
    ::DeleteDC(work);
    ::DeleteObject(workBitmap);
    ::SelectObject(inverse, inversePrevious);
    ::DeleteDC(inverse);
    ::DeleteObject(inverseBitmap);
    ::SelectObject(mask, maskPrevious);
    ::DeleteDC(mask);
    ::DeleteObject(maskBitmap);
    // The device copy exists only when the bitmap was a DIB section.
    if (deviceCopy) {
        ::SelectObject(deviceCopy, devicePrevious);
        ::DeleteDC(deviceCopy);
        ::DeleteObject(deviceBitmap);
    }
    ::SelectObject(source, sourcePrevious);
    ::DeleteDC(source);
    return 1;
}
