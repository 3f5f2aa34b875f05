#include "control/base/TiffImage.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>
#include <cstring>

#include "control/base/ImageCodec.h"
#include "control/base/ImagePixels.h"
#include "control/base/PictureCheck.h"
#include "platform/Dc.h"

namespace {

template <class T>
struct Releaser {
    T* p = nullptr;
    ~Releaser() {
        if (p) p->Release();
    }
};

int ColourCount(int bits) {
    return bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
}

// Bytes in one row of width samples of the given bits, padded to 4 bytes; computed in 64
// bits so that no width read from a file can wrap it.
uint64_t RowBytes(int64_t width, int bits) {
    return (((uint64_t)width * (uint64_t)bits + 31) / 32) * 4;
}

// True when a page of the size read from the file is worth decoding: each side within the
// longest a picture may have and the bitmap within the image limit.
bool PageSizeAcceptable(int64_t width, int64_t height) {
    return width <= kMaxImageSide && height <= kMaxImageSide && ImageSizeAcceptable(width, height);
}

void GreyRamp(RGBQUAD* table, int n, bool inverted) {
    for (int i = 0; i < n; ++i) {
        BYTE v = (BYTE)(i * (255 / (n - 1)));
        if (inverted) v ^= 0xFF;
        table[i] = RGBQUAD{v, v, v, 0};
    }
}

// The page's colour map (tag 320) when each of its first 2^bits red, green and blue values
// is at most 255: old writers put 8-bit values there, which the imaging component would
// scale down to black. False when the map holds 16-bit values or cannot be read.
bool RawColourMap(IWICBitmapFrameDecode* frame, int bits, RGBQUAD* table) {
    Releaser<IWICMetadataQueryReader> reader;
    if (FAILED(frame->GetMetadataQueryReader(&reader.p))) return false;
    PROPVARIANT value;
    PropVariantInit(&value);
    if (FAILED(reader.p->GetMetadataByName(L"/ifd/{ushort=320}", &value))) return false;
    bool ok = false;
    const size_t entries = (size_t)1 << bits;
    if (value.vt == (VT_VECTOR | VT_UI2) && value.caui.cElems >= 3 * entries && value.caui.cElems % 3 == 0) {
        const USHORT* v = value.caui.pElems;
        const size_t n = value.caui.cElems / 3;
        ok = true;
        for (size_t i = 0; i < entries && ok; ++i) ok = v[i] <= 255 && v[n + i] <= 255 && v[2 * n + i] <= 255;
        if (ok)
            for (size_t i = 0; i < entries; ++i) table[i] = RGBQUAD{(BYTE)v[2 * n + i], (BYTE)v[n + i], (BYTE)v[i], 0};
    }
    PropVariantClear(&value);
    return ok;
}

}  // namespace

void CTiffImage::Free() {
    m_block.clear();
    m_header = BITMAPINFOHEADER{};
    m_width = m_height = m_rowSize = 0;
    m_bitsOffset = 0;
}

bool CTiffImage::Create(int width, int height, int bits) {
    Free();
    if (!PageSizeAcceptable(width, height)) return false;
    bits = bits <= 1 ? 1 : bits <= 4 ? 4 : bits <= 8 ? 8 : 24;
    const int colours = ColourCount(bits);
    const uint64_t rowBytes = RowBytes(width, bits);
    if (rowBytes * (uint64_t)height > kMaxImageBytes) return false;
    m_rowSize = (int)rowBytes;
    m_bitsOffset = sizeof(BITMAPINFOHEADER) + (size_t)colours * sizeof(RGBQUAD);
    m_header.biSize = sizeof(BITMAPINFOHEADER);
    m_header.biWidth = width;
    m_header.biHeight = height;
    m_header.biPlanes = 1;
    m_header.biBitCount = (WORD)bits;
    m_header.biCompression = BI_RGB;
    m_header.biSizeImage = (DWORD)((size_t)m_rowSize * height);
    m_header.biClrUsed = (DWORD)colours;
    m_block.assign(m_bitsOffset + m_header.biSizeImage, 0);
    std::memcpy(m_block.data(), &m_header, sizeof m_header);
    m_width = width;
    m_height = height;
    return true;
}

void CTiffImage::SetPalette(const RGBQUAD* entries, int count) {
    const int colours = ColourCount(m_header.biBitCount);
    if (m_block.empty() || !entries) return;
    if (count > colours) count = colours;
    if (count > 0) std::memcpy(m_block.data() + sizeof(BITMAPINFOHEADER), entries, (size_t)count * sizeof(RGBQUAD));
}

bool CTiffImage::Load(const wchar_t* path) {
    Free();
    if (!path || !*path) return false;
    {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, bytes, kMaxPictureFileBytes) ||
            SniffPictureKind(bytes.data(), bytes.size()) != PictureKind::Tiff ||
            !PictureBytesAcceptable(bytes.data(), bytes.size()))
            return false;
    }
    CComScope com;
    Releaser<IWICImagingFactory> factory;
    if (FAILED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                (void**)&factory.p)))
        return false;
    Releaser<IWICBitmapDecoder> decoder;
    // The error opening the file, or selecting its first page, ends the load.
    if (FAILED(factory.p->CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand,
                                                    &decoder.p)))
        return false;
    Releaser<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder.p->GetFrame(0, &frame.p))) return false;
    UINT width = 0, height = 0;
    WICPixelFormatGUID format{};
    if (FAILED(frame.p->GetSize(&width, &height)) || FAILED(frame.p->GetPixelFormat(&format))) return false;
    if (!PageSizeAcceptable(width, height)) return false;

    // The depth kept, and the format the pixels are read in.
    int bits = 24, sourceBits = 24;
    bool grey = false, indexed = false;
    WICPixelFormatGUID readAs = GUID_WICPixelFormat24bppBGR;
    struct Kind {
        const GUID* format;
        int bits;
        int sourceBits;
        bool grey;
        bool indexed;
    };
    const Kind kinds[] = {
        {&GUID_WICPixelFormatBlackWhite, 1, 1, true, false}, {&GUID_WICPixelFormat1bppIndexed, 1, 1, false, true},
        {&GUID_WICPixelFormat2bppGray, 4, 2, true, false},   {&GUID_WICPixelFormat2bppIndexed, 4, 2, false, true},
        {&GUID_WICPixelFormat4bppGray, 4, 4, true, false},   {&GUID_WICPixelFormat4bppIndexed, 4, 4, false, true},
        {&GUID_WICPixelFormat8bppGray, 8, 8, true, false},   {&GUID_WICPixelFormat8bppIndexed, 8, 8, false, true},
        {&GUID_WICPixelFormat16bppGray, 8, 16, true, false},  // each sample reduced to its high byte
    };
    for (const Kind& k : kinds) {
        if (IsEqualGUID(format, *k.format)) {
            bits = k.bits;
            sourceBits = k.sourceBits;
            grey = k.grey;
            indexed = k.indexed;
            readAs = format;
            break;
        }
    }

    IWICBitmapSource* source = frame.p;
    Releaser<IWICFormatConverter> converter;
    if (!IsEqualGUID(readAs, format)) {
        if (FAILED(factory.p->CreateFormatConverter(&converter.p)) ||
            FAILED(converter.p->Initialize(frame.p, readAs, WICBitmapDitherTypeNone, nullptr, 0.0,
                                           WICBitmapPaletteTypeCustom)))
            return false;
        source = converter.p;
    }

    if (!Create((int)width, (int)height, bits)) return false;

    // The colour table.
    RGBQUAD table[256] = {};
    const int colours = ColourCount(bits);
    if (indexed && RawColourMap(frame.p, sourceBits, table)) {
        // A colour map whose values all fit in a byte is taken as it stands.
    } else if (indexed) {
        Releaser<IWICPalette> palette;
        UINT count = 0;
        WICColor colors[256] = {};
        if (SUCCEEDED(factory.p->CreatePalette(&palette.p)) && SUCCEEDED(frame.p->CopyPalette(palette.p)) &&
            SUCCEEDED(palette.p->GetColors(256, colors, &count))) {
            for (UINT i = 0; i < count && i < 256; ++i)
                table[i] = RGBQUAD{(BYTE)(colors[i] & 0xFF), (BYTE)((colors[i] >> 8) & 0xFF),
                                   (BYTE)((colors[i] >> 16) & 0xFF), 0};
        }
    } else if (grey && colours > 0) {
        GreyRamp(table, colours == 2 ? 2 : 1 << std::min(sourceBits, 8), false);
    }
    SetPalette(table, colours);

    // The rows, top first from the component, bottom first in the bitmap.
    const uint64_t sourceBytes = RowBytes(width, sourceBits) * height;
    if (sourceBytes > kMaxImageBytes) {
        Free();
        return false;
    }
    const UINT sourceStride = (UINT)RowBytes(width, sourceBits);
    std::vector<BYTE> rows((size_t)sourceBytes);
    if (FAILED(source->CopyPixels(nullptr, sourceStride, (UINT)rows.size(), rows.data()))) {
        Free();
        return false;
    }
    for (UINT r = 0; r < height; ++r) {
        const BYTE* in = rows.data() + (size_t)r * sourceStride;
        BYTE* out = GetRow((int)(height - 1 - r));
        if (sourceBits == 16) {
            for (UINT x = 0; x < width; ++x) out[x] = in[2 * x + 1];  // little-endian: high byte second
        } else if (sourceBits == 2) {
            // Two-bit samples widen to nibbles.
            for (UINT x = 0; x < width; ++x) {
                BYTE v = (in[x / 4] >> (6 - 2 * (x % 4))) & 3;
                out[x / 2] |= (BYTE)(x % 2 ? v : v << 4);
            }
        } else {
            std::memcpy(out, in, std::min<size_t>(sourceStride, (size_t)m_rowSize));
        }
    }
    return true;
}

bool CTiffImage::Draw(CDC* pDC, int x, int y, int cx, int cy) const {
    if (m_block.empty() || !pDC) return false;
    HDC hdc = pDC->GetSafeHdc();
    int oldMode = SetStretchBltMode(hdc, COLORONCOLOR);
    StretchDIBits(hdc, x, y, cx, cy, 0, 0, m_width, m_height, m_block.data() + m_bitsOffset,
                  reinterpret_cast<const BITMAPINFO*>(m_block.data()), DIB_RGB_COLORS, SRCCOPY);
    SetStretchBltMode(hdc, oldMode);
    return true;
}
