#include "control/base/Picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "control/base/Colours.h"
#include "control/base/FileUtil.h"
#include "control/base/ImageCodec.h"
#include "control/base/ImageFile.h"
#include "control/base/MemDC.h"
#include "control/base/PictureCheck.h"
#include "control/base/TiffImage.h"
#include "control/base/Units.h"
#include "platform/Dc.h"
#include "platform/File.h"
#include "platform/Gdi.h"

namespace {

constexpr DWORD kMaskFromNonWhite = 0x00BB0226;   // MERGEPAINT: mask bit set where not white
constexpr DWORD kSourceWhereMasked = 0xAACC0020;  // source where the mask is set, else destination

// A fresh name in the temporary folder with the extension; empty when no identifier can be made.
CString NewTempName(const wchar_t* extension) {
    CString guid = NewGuidString();
    if (guid.IsEmpty()) return CString();
    CString path;
    path.Format(L"%s\\%s%s", (const wchar_t*)GetTempDir(), (const wchar_t*)guid, extension);
    return path;
}

// The system's picture object for a file it reads itself.
IPicture* LoadPictureObject(const wchar_t* path) {
    IPicture* picture = nullptr;
    CString copy(path);
    HRESULT hr =
        OleLoadPicturePath(const_cast<LPOLESTR>((const wchar_t*)copy), nullptr, 0, 0, IID_IPicture, (void**)&picture);
    if (SUCCEEDED(hr) && picture) return picture;
    if (picture) picture->Release();
    picture = nullptr;

    // Where the path form is refused, the same loader reads the file's bytes.
    std::vector<uint8_t> bytes;
    if (!ReadWholeFile(path, bytes, kMaxPictureFileBytes) || bytes.empty()) return nullptr;
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, bytes.size());
    if (!block) return nullptr;
    void* p = GlobalLock(block);
    if (!p) {
        GlobalFree(block);
        return nullptr;
    }
    memcpy(p, bytes.data(), bytes.size());
    GlobalUnlock(block);
    IStream* stream = nullptr;
    if (FAILED(CreateStreamOnHGlobal(block, TRUE, &stream))) {
        GlobalFree(block);
        return nullptr;
    }
    hr = OleLoadPicture(stream, (LONG)bytes.size(), FALSE, IID_IPicture, (void**)&picture);
    stream->Release();
    if (FAILED(hr)) {
        if (picture) picture->Release();
        return nullptr;
    }
    return picture;
}

// Clears the fourth byte of every pixel of a 32-bit bitmap, a band of rows at a time, so
// that a bitmap drawn from decoded pixels holds what one read from a 24-bit file does.
void ClearAlpha(HBITMAP bitmap, int width, int height) {
    BITMAP bm{};
    if (!::GetObjectW(bitmap, sizeof bm, &bm) || bm.bmBitsPixel != 32) return;
    constexpr int kBand = 64;
    std::vector<uint32_t> band((size_t)width * kBand);
    HDC screen = ::GetDC(nullptr);
    for (int top = 0; top < height; top += kBand) {
        const int rows = std::min(kBand, height - top);
        // Bottom-up rows: band `top` counted from the bottom of the bitmap.
        BITMAPINFO info = TopDownInfo(width, rows);
        info.bmiHeader.biHeight = rows;
        if (::GetDIBits(screen, bitmap, (UINT)top, (UINT)rows, band.data(), &info, DIB_RGB_COLORS) != rows) break;
        for (size_t i = 0; i < (size_t)width * rows; ++i) band[i] &= 0x00FFFFFF;
        ::SetDIBits(screen, bitmap, (UINT)top, (UINT)rows, band.data(), &info, DIB_RGB_COLORS);
    }
    ::ReleaseDC(nullptr, screen);
}

// The pixel format of the bitmaps made compatible with the context: that of the bitmap a
// memory context holds, else the device's.
void TargetFormat(HDC hdc, int& bitsPixel, int& planes) {
    BITMAP bm{};
    HGDIOBJ bitmap = ::GetObjectType(hdc) == OBJ_MEMDC ? ::GetCurrentObject(hdc, OBJ_BITMAP) : nullptr;
    if (bitmap && ::GetObjectW(bitmap, sizeof bm, &bm)) {
        bitsPixel = bm.bmBitsPixel;
        planes = bm.bmPlanes;
        return;
    }
    bitsPixel = ::GetDeviceCaps(hdc, BITSPIXEL);
    planes = ::GetDeviceCaps(hdc, PLANES);
}

// The bitmap a picture object holds when it is a plain one (no palette, nothing
// transparent), of exactly the picture's pixel size; null otherwise.
HBITMAP PlainBitmap(IPicture* picture, int width, int height) {
    SHORT type = PICTYPE_UNINITIALIZED;
    DWORD attributes = 0;
    OLE_HANDLE handle = 0, palette = 0;
    if (FAILED(picture->get_Type(&type)) || type != PICTYPE_BITMAP) return nullptr;
    if (FAILED(picture->get_Attributes(&attributes)) || (attributes & PICTURE_TRANSPARENT)) return nullptr;
    if (FAILED(picture->get_hPal(&palette)) || palette) return nullptr;
    if (FAILED(picture->get_Handle(&handle)) || !handle) return nullptr;
    HBITMAP bitmap = (HBITMAP)(ULONG_PTR)handle;
    BITMAP bm{};
    if (!::GetObjectW(bitmap, sizeof bm, &bm) || bm.bmWidth != width || bm.bmHeight != height) return nullptr;
    return bitmap;
}

// A memory context of the thread that source bitmaps are selected into for a copy.
HDC KeptSourceDC() {
    thread_local HDC source = ::CreateCompatibleDC(nullptr);
    return source;
}

}  // namespace

CPicture::~CPicture() {
    Release();
}

void CPicture::Release() {
    m_renders.Clear();
    m_sourcePixels.clear();
    m_sourcePixels.shrink_to_fit();
    m_sourceRead = false;
    if (m_pPicture) {
        m_pPicture->Release();
        m_pPicture = nullptr;
    }
}

bool CPicture::Load(const wchar_t* path) {
    Release();
    if (!path || !FileExists(path)) return false;
    CString name(path);
    CString ext = name.GetLength() >= 4 ? name.Right(4) : CString();
    ext.MakeUpper();

    CComScope com;
    // The formats the picture object does not read are decoded here once and drawn into
    // the bitmap the picture object then holds.
    if (ext == L".TGA" || ext == L".PCX" || ext == L".PNG" || ext == L".ICO") {
        CImageFile image;
        if (!image.Load(path)) return false;
        const CSize size = image.GetSize();
        return LoadDrawn(size.cx, size.cy, [&](CDC* dc) {
            image.Draw(dc, 0, 0, size.cx, size.cy);
            image.Release();
        });
    }
    if (ext == L".TIF") {
        CTiffImage tiff;
        if (!tiff.Load(path)) return false;
        const CSize size = tiff.GetSize();
        return LoadDrawn(size.cx, size.cy, [&](CDC* dc) { tiff.Draw(dc, 0, 0, size.cx, size.cy); });
    }
    // Everything else goes to the picture object once it has passed the checks.
    if (!PictureFileAcceptable(path)) return false;
    m_pPicture = LoadPictureObject(path);
    return TakeSizes();
}

bool CPicture::LoadDrawn(int width, int height, const std::function<void(CDC*)>& draw) {
    Release();
    if (!ImageSizeAcceptable(width, height)) return false;
    HBITMAP bitmap = nullptr;
    {
        CMemDC mem(width, height, kColourNearWhite);
        if (!mem.GetBitmap() || !mem.GetBitmap()->GetSafeHandle()) return false;
        draw(&mem);
        mem.DeselectBitmap();
        CBitmap* owned = mem.DetachBitmap();
        bitmap = (HBITMAP)owned->Detach();
        delete owned;
    }
    ClearAlpha(bitmap, width, height);
    PICTDESC description{};
    description.cbSizeofstruct = sizeof description;
    description.picType = PICTYPE_BITMAP;
    description.bmp.hbitmap = bitmap;
    CComScope com;
    if (FAILED(OleCreatePictureIndirect(&description, IID_IPicture, TRUE, (void**)&m_pPicture)) || !m_pPicture) {
        m_pPicture = nullptr;
        ::DeleteObject(bitmap);
        return false;
    }
    return TakeSizes();
}

bool CPicture::TakeSizes() {
    if (!m_pPicture) return false;
    OLE_XSIZE_HIMETRIC hmWidth = 0;
    OLE_YSIZE_HIMETRIC hmHeight = 0;
    m_pPicture->get_Width(&hmWidth);
    m_pPicture->get_Height(&hmHeight);
    HDC screen = GetDC(nullptr);
    int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    const int64_t width = ((int64_t)dpiX * hmWidth + 1270) / 2540, height = ((int64_t)dpiY * hmHeight + 1270) / 2540;
    // A picture without a whole pixel, or larger than any picture read, cannot be shown.
    if (!ImageSizeAcceptable(width, height)) {
        Release();
        return false;
    }
    m_hmWidth = hmWidth;
    m_hmHeight = hmHeight;
    m_width = (int)width;
    m_height = (int)height;
    return true;
}

void CPicture::Draw(CDC* pDC, int x, int y, int cx, int cy) {
    if (!m_pPicture || !pDC) return;
    HDC hdc = pDC->GetSafeHdc();
    OLE_HANDLE hPal = 0;
    HPALETTE previous = nullptr;
    if (SUCCEEDED(m_pPicture->get_hPal(&hPal)) && hPal) {
        previous = SelectPalette(hdc, (HPALETTE)(ULONG_PTR)hPal, FALSE);
        RealizePalette(hdc);
    }
    // A plain bitmap is stretched from a context kept for the purpose: what rendering it
    // through the picture object does, without a context made for every drawing.
    HBITMAP bitmap = previous ? nullptr : PlainBitmap(m_pPicture, m_width, m_height);
    if (const uint32_t* pixels = bitmap ? SourcePixels(bitmap) : nullptr) {
        BITMAPINFO info = TopDownInfo(m_width, m_height);
        ::StretchDIBits(hdc, x, y, cx, cy, 0, 0, m_width, m_height, pixels, &info, DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    if (HDC source = bitmap ? KeptSourceDC() : nullptr) {
        HGDIOBJ before = ::SelectObject(source, bitmap);
        if (before) {
            ::StretchBlt(hdc, x, y, cx, cy, source, 0, 0, m_width, m_height, SRCCOPY);
            ::SelectObject(source, before);
            return;
        }
    }
    // Upright: the source starts at the bottom of the HIMETRIC extent and runs upwards.
    m_pPicture->Render(hdc, x, y, cx, cy, 0, m_hmHeight, m_hmWidth, -m_hmHeight, nullptr);
    if (previous) SelectPalette(hdc, previous, FALSE);
}

const uint32_t* CPicture::SourcePixels(HBITMAP bitmap) {
    // A copy of up to 4 MB: the pictures placed on a page, not the photographs whose
    // renderings are few and large anyway.
    constexpr int64_t kMostPixels = 1024 * 1024;
    if (!m_sourceRead) {
        m_sourceRead = true;
        BITMAP bm{};
        if (::GetObjectW(bitmap, sizeof bm, &bm) && bm.bmBitsPixel >= 24 && bm.bmPlanes == 1 &&
            (int64_t)m_width * m_height <= kMostPixels) {
            m_sourcePixels.resize((size_t)m_width * m_height);
            BITMAPINFO info = TopDownInfo(m_width, m_height);
            HDC screen = ::GetDC(nullptr);
            const int rows =
                ::GetDIBits(screen, bitmap, 0, (UINT)m_height, m_sourcePixels.data(), &info, DIB_RGB_COLORS);
            ::ReleaseDC(nullptr, screen);
            if (rows != m_height) m_sourcePixels.clear();
        }
    }
    return m_sourcePixels.empty() ? nullptr : m_sourcePixels.data();
}

void CPicture::DrawTiled(CDC* pDC, int left, int top, int right, int bottom) {
    if (!m_pPicture || !pDC || m_width <= 0 || m_height <= 0 || right <= left || bottom <= top) return;
    const int64_t columns = ((int64_t)right - left) / m_width, rows = ((int64_t)bottom - top) / m_height;
    const int restX = (int)(((int64_t)right - left) % m_width), restY = (int)(((int64_t)bottom - top) % m_height);
    const int wholeRight = (int)(left + columns * m_width), wholeBottom = (int)(top + rows * m_height);
    auto drawAt = [this](CDC* dc, int x, int y, int w, int h) { Draw(dc, x, y, w, h); };
    // The whole tiles, the squeezed last column and row, and the corner between them:
    // each block is drawn through one tile of its size.
    DrawTileBlock(pDC, left, top, wholeRight, wholeBottom, m_width, m_height, drawAt);
    if (restX) DrawTileBlock(pDC, wholeRight, top, right, wholeBottom, restX, m_height, drawAt);
    if (restY) DrawTileBlock(pDC, left, wholeBottom, wholeRight, bottom, m_width, restY, drawAt);
    if (restX && restY) DrawTileBlock(pDC, wholeRight, wholeBottom, right, bottom, restX, restY, drawAt);
}

void CPicture::DrawThroughWhite(CDC* pDC, int x, int y, int cx, int cy, bool mirrorX, bool mirrorY, bool transparent,
                                bool clearLowBits) {
    if (!pDC || cx <= 0 || cy <= 0) return;
    const CRect visible = VisibleWindow(pDC, x, y, cx, cy);
    if (visible.IsRectEmpty()) return;
    const CRect whole(0, 0, cx, cy);
    // The whole picture is rendered when it is no larger than the surface, so that the
    // rendering serves every later paint; a larger one only where it shows.
    const bool wholeFits = (int64_t)cx * cy <= SurfacePixels(pDC);
    // A part of a copy lands exactly where it would as part of the whole copy only when the
    // context shifts and does not turn; otherwise the whole is copied whenever it fits.
    const CRect part = MapsByShiftOnly(pDC) || !wholeFits ? visible : whole;

    HDC hdc = pDC->GetSafeHdc();
    PictureRenderKey key{cx, cy, mirrorX, mirrorY, clearLowBits && !transparent, 0, 0};
    TargetFormat(hdc, key.bitsPixel, key.planes);
    std::shared_ptr<PictureRendering> rendering = m_renders.Find(key, part);
    if (!rendering) {
        rendering = Render(pDC, key, wholeFits ? whole : visible);
        if (!rendering) return;
        m_renders.Keep(rendering);
    }

    const CRect& window = rendering->window;
    const int sx = part.left - window.left, sy = part.top - window.top;
    if (!transparent && rendering->pixels && MapsByShiftOnly(pDC)) {
        // The rows of the part, straight from memory: the same pixels a copy from the
        // bitmap gives, without selecting it into a context.
        BITMAPINFO info = TopDownInfo(window.Width(), part.Height());
        ::SetDIBitsToDevice(hdc, x + part.left, y + part.top, part.Width(), part.Height(), sx, 0, 0, part.Height(),
                            rendering->pixels + (size_t)sy * window.Width(), &info, DIB_RGB_COLORS);
        return;
    }
    HBITMAP bitmap = rendering->Bitmap(hdc);
    if (!bitmap) return;
    HDC shared = SharedSourceDC(hdc);
    HDC source = shared ? shared : ::CreateCompatibleDC(hdc);
    if (!source) return;
    HGDIOBJ previous = ::SelectObject(source, bitmap);
    ::SetBkColor(source, kColourWhite);
    if (!transparent) {
        ::BitBlt(hdc, x + part.left, y + part.top, part.Width(), part.Height(), source, sx, sy, SRCCOPY);
    } else {
        if (!rendering->mask) {
            CMaskDC mask(pDC, (window.Width() + 7) & ~7, window.Height());
            mask.BitBlt(0, 0, window.Width(), window.Height(), CDC::FromHandle(source), 0, 0, kMaskFromNonWhite);
            mask.DeselectBitmap();
            if (CBitmap* bitmap = mask.DetachBitmap()) {
                rendering->mask = (HBITMAP)bitmap->Detach();
                delete bitmap;
            }
        }
        if (rendering->mask && !::MaskBlt(hdc, x + part.left, y + part.top, part.Width(), part.Height(), source, sx, sy,
                                          rendering->mask, sx, sy, kSourceWhereMasked))
            MaskedBlt(pDC, x + part.left, y + part.top, part.Width(), part.Height(), CDC::FromHandle(source), sx, sy,
                      CBitmap::FromHandle(rendering->mask), sx, sy, kSourceWhereMasked);
    }
    ::SelectObject(source, previous);
    if (source != shared) ::DeleteDC(source);
}

namespace {

// The 32-bit DIB section renderings are drawn in before their pixels are kept, reused from
// one rendering to the next: the memory of a new bitmap costs far more to fill the first
// time than the drawing itself. It stays selected in a context of its own, since selecting
// a bitmap costs more than stretching a small picture. It grows to the largest rendering
// asked for, up to a limit beyond which a rendering gets a bitmap of its own for the time
// it is drawn.
class RenderScratch {
public:
    static constexpr int64_t kMostPixels = 4ll * 1024 * 1024;

    ~RenderScratch() {
        Release();
        if (m_dc) ::DeleteDC(m_dc);
    }
    // A context holding a bitmap of at least w x h pixels, its pixels and row length;
    // false when the system refuses them.
    bool Prepare(HDC hdc, int w, int h) {
        if (!m_dc && !(m_dc = ::CreateCompatibleDC(nullptr))) return false;
        if (w <= m_width && h <= m_height) return true;
        int width = std::max(w, m_width), height = std::max(h, m_height);
        if ((int64_t)width * height > kMostPixels) width = w, height = h;
        Release();
        BITMAPINFO info = TopDownInfo(width, height);
        void* bits = nullptr;
        m_bitmap = ::CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_bitmap || !bits) return Release(), false;
        m_previous = ::SelectObject(m_dc, m_bitmap);
        if (!m_previous) return Release(), false;
        m_pixels = static_cast<uint32_t*>(bits);
        m_width = width;
        m_height = height;
        return true;
    }
    // Gives up a bitmap larger than the limit once its rendering is done.
    void Trim() {
        if ((int64_t)m_width * m_height > kMostPixels) Release();
    }
    HDC Dc() const { return m_dc; }
    uint32_t* Row(int y) const { return m_pixels + (size_t)y * m_width; }

private:
    void Release() {
        if (m_previous) ::SelectObject(m_dc, m_previous);
        if (m_bitmap) ::DeleteObject(m_bitmap);
        m_bitmap = nullptr;
        m_previous = nullptr;
        m_pixels = nullptr;
        m_width = m_height = 0;
    }
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    uint32_t* m_pixels = nullptr;
    int m_width = 0, m_height = 0;
};

}  // namespace

std::shared_ptr<PictureRendering> CPicture::RenderPixels(CDC* pDC, const PictureRenderKey& key, const CRect& window) {
    const int w = window.Width(), h = window.Height();
    HDC hdc = pDC->GetSafeHdc();
    thread_local RenderScratch scratch;
    if (!scratch.Prepare(hdc, w, h)) return nullptr;
    auto rendering = std::make_shared<PictureRendering>();
    rendering->store.resize((size_t)w * h);
    // White first, then the picture over it, as on a compatible bitmap, in the top-left
    // w x h pixels of the scratch; the low bit of every channel is then cleared as the
    // pixels are kept, as the copy through 0xFEFEFE clears it.
    for (int y = 0; y < h; ++y) std::fill(scratch.Row(y), scratch.Row(y) + w, 0x00FFFFFFu);
    HDC dc = scratch.Dc();
    // A stretch from the kept pixels leaves the context as it was; any other rendering may
    // not, and the context serves the next rendering.
    const int saved = m_sourcePixels.empty() ? ::SaveDC(dc) : 0;
    ::IntersectClipRect(dc, 0, 0, w, h);
    Draw(CDC::FromHandle(dc), (key.mirrorX ? key.width : 0) - window.left, (key.mirrorY ? key.height : 0) - window.top,
         key.mirrorX ? -key.width : key.width, key.mirrorY ? -key.height : key.height);
    ::GdiFlush();
    if (saved)
        ::RestoreDC(dc, saved);
    else
        ::SelectClipRgn(dc, nullptr);
    const uint32_t keep = key.clearLowBits ? 0x00FEFEFEu : 0x00FFFFFFu;
    uint32_t* out = rendering->store.data();
    for (int y = 0; y < h; ++y, out += w) {
        const uint32_t* row = scratch.Row(y);
        for (int x = 0; x < w; ++x) out[x] = row[x] & keep;
    }
    scratch.Trim();
    rendering->key = key;
    rendering->window = window;
    rendering->pixels = rendering->store.data();
    return rendering;
}

std::shared_ptr<PictureRendering> CPicture::Render(CDC* pDC, const PictureRenderKey& key, const CRect& window) {
    const int w = window.Width(), h = window.Height();
    if (key.bitsPixel >= 24 && key.planes == 1)
        if (std::shared_ptr<PictureRendering> rendering = RenderPixels(pDC, key, window)) return rendering;
    auto rendering = std::make_shared<PictureRendering>();
    {
        CMemDC mem(pDC, w, h, kColourWhite);
        if (!mem.GetBitmap() || !mem.GetBitmap()->GetSafeHandle()) return nullptr;
        Draw(&mem, (key.mirrorX ? key.width : 0) - window.left, (key.mirrorY ? key.height : 0) - window.top,
             key.mirrorX ? -key.width : key.width, key.mirrorY ? -key.height : key.height);
        if (key.clearLowBits) {
            CMemDC low(pDC, w, h, kColourNearWhite);
            mem.BitBlt(0, 0, w, h, &low, 0, 0, SRCAND);
        }
        mem.DeselectBitmap();
        CBitmap* bitmap = mem.DetachBitmap();
        if (!bitmap) return nullptr;
        rendering->bitmap = (HBITMAP)bitmap->Detach();
        delete bitmap;
    }
    rendering->key = key;
    rendering->window = window;
    if (key.bitsPixel >= 24 && key.planes == 1) {
        // The same pixels in a DIB section, which any context takes and whose memory a
        // copy can read.
        BITMAPINFO info = TopDownInfo(w, h);
        void* bits = nullptr;
        HBITMAP dib = ::CreateDIBSection(pDC->GetSafeHdc(), &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (dib && bits &&
            ::GetDIBits(pDC->GetSafeHdc(), rendering->bitmap, 0, (UINT)h, bits, &info, DIB_RGB_COLORS) == h) {
            ::DeleteObject(rendering->bitmap);
            rendering->bitmap = dib;
            rendering->pixels = static_cast<const uint32_t*>(bits);
        } else if (dib) {
            ::DeleteObject(dib);
        }
    }
    return rendering;
}

void CPicture::DrawTransparent(CDC* pDC, int x, int y, int cx, int cy, bool transparent) {
    DrawThroughWhite(pDC, x, y, cx, cy, false, false, transparent, false);
}

void CPicture::DrawTransparentPart(CDC* pDC, int x, int y, int cx, int cy, int x1, int y1, int x2, int y2,
                                   bool transparent) {
    DrawThroughWhite(pDC, x, y, cx, cy, !(x1 < x2), !(y1 < y2), transparent, true);
}

bool CPictureWriter::SaveBitmap(CBitmap* pBitmap, const wchar_t* path) {
    CImageFile image;
    return image.FromBitmap(pBitmap) && image.SaveAs(path);
}

CSize CJpegConverter::LimitSize(int width, int height, int limit) {
    if (width > limit || height > limit) {
        if (height < width) {
            height = (int)((LONGLONG)limit * height / width);
            width = limit;
        } else {
            width = (int)((LONGLONG)limit * width / height);
            height = limit;
        }
    }
    return CSize(width, height);
}

CString CJpegConverter::ConvertPictureToJpeg(const wchar_t* path) {
    CSize screen = GetScreenSize();
    return ConvertPictureToJpeg(path, std::max(screen.cx, screen.cy));
}

CString CJpegConverter::ConvertPictureToJpeg(const wchar_t* path, int limit) {
    CString given(path);
    CFileStatus status;
    if (!path || !CFile::GetStatus(path, status) || status.m_size <= kKeepUpTo) return given;

    CPicture picture;
    if (!picture.Load(path)) return given;
    CSize size = picture.GetSize();
    if (size.cx <= 0 || size.cy <= 0 || limit <= 0) return given;
    size = LimitSize(size.cx, size.cy, limit);
    if (size.cx <= 0 || size.cy <= 0 || !ImageSizeAcceptable(size.cx, size.cy)) return given;

    CString jpeg = NewTempName(L".jpg");
    if (jpeg.IsEmpty()) return given;
    {
        CMemDC mem(size.cx, size.cy, kColourWhite);
        if (!mem.GetBitmap() || !mem.GetBitmap()->GetSafeHandle()) return given;
        picture.DrawTransparent(&mem, 0, 0, size.cx, size.cy, false);
        picture.Release();
        mem.DeselectBitmap();
        if (!CPictureWriter::SaveBitmap(mem.GetBitmap(), jpeg)) return given;
    }
    CFileStatus written;
    if (CFile::GetStatus(jpeg, written) && written.m_size < status.m_size) return jpeg;
    DeleteFileForced(jpeg);
    return given;
}
