/*
 * Bridges the control's ImagePixels to the system's codecs: WIC decodes files and encodes BMP or
 * JPEG, WriteIco lays out an icon file by hand, and GDI opens metafiles and plays them into
 * pixels. DecodeWithSystem and EncodeWithSystem each open their own CComScope and create their own
 * factory, so callers need no COM setup of their own. Failures return false, null or an empty
 * vector. DecodeWithSystem and RenderMetafile replace the caller's ImagePixels only after every
 * step has succeeded.
 */
#include "control/base/ImageCodec.h"

#include <objbase.h>
#include <wincodec.h>

#include <algorithm>

#include "control/base/ByteReader.h"
#include "control/base/PictureCheck.h"

namespace {

// Owns one COM interface pointer.
template <class T>
class ComPtr {
public:
    ComPtr() = default;
    ~ComPtr() { Reset(); }
    ComPtr(const ComPtr&) = delete;
    ComPtr& operator=(const ComPtr&) = delete;
    // Releases what is held first, so passing &ptr as an out-parameter to a COM call never leaks
    // an earlier interface; a failed call leaves it null.
    T** operator&() {
        Reset();
        return &m_p;
    }
    T* operator->() const { return m_p; }
    T* Get() const { return m_p; }
    explicit operator bool() const { return m_p != nullptr; }
    void Reset() {
        if (m_p) m_p->Release();
        m_p = nullptr;
    }

private:
    T* m_p = nullptr;
};

bool CreateFactory(ComPtr<IWICImagingFactory>& factory) {
    return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                      (void**)&factory));
}

}  // namespace

// S_FALSE (already initialised in this mode) also counts as success and must be balanced;
// RPC_E_CHANGED_MODE fails, so a thread already in another mode is never uninitialised here.
CComScope::CComScope() {
    HRESULT hr = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    m_uninit = SUCCEEDED(hr);
}

CComScope::~CComScope() {
    if (m_uninit) CoUninitialize();
}

bool DecodeWithSystem(const wchar_t* path, ImagePixels& image) {
    if (!path || !*path || !PictureFileAcceptable(path)) return false;
    // Declared before the interface pointers so it is destroyed after them: every Release runs
    // while COM is still initialised.
    CComScope com;
    ComPtr<IWICImagingFactory> factory;
    if (!CreateFactory(factory)) return false;
    ComPtr<IWICBitmapDecoder> decoder;
    if (FAILED(
            factory->CreateDecoderFromFilename(path, nullptr, GENERIC_READ, WICDecodeMetadataCacheOnDemand, &decoder)))
        return false;
    ComPtr<IWICBitmapFrameDecode> frame;
    if (FAILED(decoder->GetFrame(0, &frame))) return false;
    UINT width = 0, height = 0;
    if (FAILED(frame->GetSize(&width, &height))) return false;
    if (!ImageSizeAcceptable(width, height)) return false;
    ComPtr<IWICFormatConverter> converter;
    if (FAILED(factory->CreateFormatConverter(&converter))) return false;
    if (FAILED(converter->Initialize(frame.Get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                     WICBitmapPaletteTypeCustom)))
        return false;
    // Decoded into a local so that a failure part way through leaves the caller's image as it was.
    ImagePixels result;
    if (!result.Allocate((int)width, (int)height)) return false;
    // ImageSizeAcceptable keeps width x height x 4 within kMaxImageBytes, so neither the stride
    // nor stride x height can overflow a UINT.
    const UINT stride = width * 4;
    if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, (BYTE*)result.pixels.data()))) return false;
    image = std::move(result);
    return true;
}

bool EncodeWithSystem(const wchar_t* path, const ImagePixels& image, SystemEncoder encoder) {
    if (!path || !*path || !ImageSizeAcceptable(image.width, image.height)) return false;
    CComScope com;
    ComPtr<IWICImagingFactory> factory;
    if (!CreateFactory(factory)) return false;
    const GUID& container = encoder == SystemEncoder::Bmp ? GUID_ContainerFormatBmp : GUID_ContainerFormatJpeg;
    // Opaque rows of 24 bits, each padded to 4 bytes: every encoder takes this format.
    const UINT stride = ((UINT)image.width * 3 + 3) & ~3u;
    // Each pixel's blue, green and red bytes are copied and its alpha is dropped. A 5-pixel row
    // takes 15 bytes, padded to (15 + 3) & ~3 = 16.
    std::vector<BYTE> rows((size_t)stride * image.height);
    for (int y = 0; y < image.height; ++y) {
        BYTE* out = rows.data() + (size_t)y * stride;
        for (int x = 0; x < image.width; ++x) {
            uint32_t p = image.At(x, y);
            out[3 * x] = (BYTE)(p & 0xFF);
            out[3 * x + 1] = (BYTE)((p >> 8) & 0xFF);
            out[3 * x + 2] = (BYTE)((p >> 16) & 0xFF);
        }
    }

    bool ok = false;
    {
        // The stream and encoder live in this inner scope, so the file is closed before
        // DeleteFileW removes a partly written one on failure.
        ComPtr<IWICStream> stream;
        if (FAILED(factory->CreateStream(&stream))) return false;
        if (FAILED(stream->InitializeFromFilename(path, GENERIC_WRITE))) return false;
        ComPtr<IWICBitmapEncoder> enc;
        ComPtr<IWICBitmapFrameEncode> frame;
        ComPtr<IPropertyBag2> options;
        // SetPixelFormat may replace the requested format with the nearest one the encoder
        // supports, so the result is compared afterwards; rows in any other layout would be
        // misread.
        WICPixelFormatGUID format = GUID_WICPixelFormat24bppBGR;
        ok = SUCCEEDED(factory->CreateEncoder(container, nullptr, &enc)) &&
             SUCCEEDED(enc->Initialize(stream.Get(), WICBitmapEncoderNoCache)) &&
             SUCCEEDED(enc->CreateNewFrame(&frame, &options)) && SUCCEEDED(frame->Initialize(options.Get())) &&
             SUCCEEDED(frame->SetSize((UINT)image.width, (UINT)image.height)) &&
             SUCCEEDED(frame->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat24bppBGR) &&
             SUCCEEDED(frame->WritePixels((UINT)image.height, stride, (UINT)rows.size(), rows.data())) &&
             SUCCEEDED(frame->Commit()) && SUCCEEDED(enc->Commit());
    }
    if (!ok) DeleteFileW(path);
    return ok;
}

// The file is a 6-byte directory, one 16-byte entry and, at offset 22, a 40-byte bitmap header.
// The colour rows follow bottom first, then a 1-bit mask; the header's height is doubled because
// it counts both. A 16 x 16 image has a mask stride of 4 and takes 40 + 1024 + 64 = 1128 bytes.
std::vector<uint8_t> WriteIco(const ImagePixels& image) {
    std::vector<uint8_t> out;
    if (image.width <= 0 || image.height <= 0 || image.width > 256 || image.height > 256) return out;
    const uint32_t w = image.width, h = image.height;
    const uint32_t maskStride = ((w + 31) / 32) * 4;
    const uint32_t bytes = 40 + w * h * 4 + maskStride * h;
    auto put16 = [&](uint32_t v) {
        out.push_back(v & 0xFF);
        out.push_back((v >> 8) & 0xFF);
    };
    auto put32 = [&](uint32_t v) {
        put16(v & 0xFFFF);
        put16(v >> 16);
    };
    put16(0);
    put16(1);
    put16(1);                            // icon directory of one entry
    out.push_back((uint8_t)(w & 0xFF));  // 256 is written as 0
    out.push_back((uint8_t)(h & 0xFF));
    out.push_back(0);
    out.push_back(0);
    put16(1);
    put16(32);
    put32(bytes);
    put32(22);
    put32(40);
    put32(w);
    put32(h * 2);
    put16(1);
    put16(32);  // image header: colour + mask
    put32(0);
    put32(w * h * 4);
    put32(0);
    put32(0);
    put32(0);
    put32(0);
    for (int y = (int)h - 1; y >= 0; --y)
        for (uint32_t x = 0; x < w; ++x) put32(image.At((int)x, y));
    out.insert(out.end(), (size_t)maskStride * h, 0);  // alpha decides; the mask is clear
    return out;
}

HENHMETAFILE OpenMetafile(const wchar_t* path) {
    std::vector<uint8_t> bytes;
    // The whole file is read, bounded by the picture file limit, and it must sniff as a metafile
    // and pass the picture checks before GDI sees it.
    if (!ReadWholeFile(path, bytes, kMaxPictureFileBytes)) return nullptr;
    const PictureKind kind = SniffPictureKind(bytes.data(), bytes.size());
    if ((kind != PictureKind::Emf && kind != PictureKind::Wmf) || !PictureBytesAcceptable(bytes.data(), bytes.size()))
        return nullptr;
    const CByteSpan in(bytes);
    // An enhanced metafile starts with its EMR_HEADER record and is handed to GDI whole.
    if (bytes.size() >= 44 && in.U32(0) == EMR_HEADER) return SetEnhMetaFileBits((UINT)bytes.size(), bytes.data());
    // A placeable metafile starts with a 22-byte header giving its extent in units of
    // 1/inch inch; a plain one has no size of its own.
    METAFILEPICT pict{MM_ANISOTROPIC, 0, 0, nullptr};
    size_t skip = 0;
    if (bytes.size() >= 22 && in.U32(0) == 0x9AC6CDD7) {
        // The header's units per inch, with zero taken as 1440, convert the bounding box to 0.01
        // mm. A box 1440 units wide at 1440 per inch gives MulDiv(1440, 2540, 1440) = 2540, one
        // inch.
        int inch = in.U16(14);
        if (inch <= 0) inch = 1440;
        pict.xExt = MulDiv(in.I16(10) - in.I16(6), 2540, inch);
        pict.yExt = MulDiv(in.I16(12) - in.I16(8), 2540, inch);
        skip = 22;
    }
    // A placeable header with nothing after it has no records to convert.
    if (bytes.size() <= skip) return nullptr;
    return SetWinMetaFileBits((UINT)(bytes.size() - skip), bytes.data() + skip, nullptr,
                              pict.xExt > 0 && pict.yExt > 0 ? &pict : nullptr);
}

bool RenderMetafile(const wchar_t* path, ImagePixels& image) {
    HENHMETAFILE hemf = OpenMetafile(path);
    if (!hemf) return false;

    ENHMETAHEADER header{};
    // If the header cannot be read it stays zeroed, the size comes out as 0, and Allocate rejects
    // it.
    GetEnhMetaFileHeader(hemf, sizeof header, &header);
    HDC screen = GetDC(nullptr);
    int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    // The frame is in 0.01 mm.
    int width = (int)(((int64_t)dpiX * (header.rclFrame.right - header.rclFrame.left) + 1270) / 2540);
    // Both sizes round to the nearest pixel: a frame 2540 wide (one inch) at 96 dpi gives (96 x
    // 2540 + 1270) / 2540 = 96.
    int height = (int)(((int64_t)dpiY * (header.rclFrame.bottom - header.rclFrame.top) + 1270) / 2540);
    bool ok = false;
    ImagePixels result;
    if (result.Allocate(width, height)) {
        // The DIB has the same top-down 32-bit layout as ImagePixels, so its pixels are copied
        // index for index below.
        BITMAPINFO info = TopDownInfo(width, height);
        void* bits = nullptr;
        HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        HDC mem = CreateCompatibleDC(nullptr);
        if (dib && mem) {
            HGDIOBJ old = SelectObject(mem, dib);
            RECT all{0, 0, width, height};
            // The page is filled white first, so whatever the metafile leaves undrawn comes out
            // white.
            FillRect(mem, &all, (HBRUSH)GetStockObject(WHITE_BRUSH));
            ok = PlayEnhMetaFile(mem, hemf, &all) != FALSE;
            // Queued drawing must reach the DIB before its bits are read.
            GdiFlush();
            SelectObject(mem, old);
            const uint32_t* src = (const uint32_t*)bits;
            // GDI drawing produces no alpha, so each pixel is marked opaque.
            for (size_t i = 0; i < result.pixels.size(); ++i) result.pixels[i] = src[i] | 0xFF000000;
        }
        if (mem) DeleteDC(mem);
        if (dib) DeleteObject(dib);
    }
    DeleteEnhMetaFile(hemf);
    if (ok) image = std::move(result);
    return ok;
}
