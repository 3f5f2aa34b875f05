/*
 * Holds one decoded picture for CImageFile and moves it between files, device contexts and
 * bitmaps. Load picks a reader by the name's extension and replaces the picture only when the name
 * is a supported format. Draw blends pictures that have transparency and stretches opaque ones.
 * SaveAs flattens transparency over near-white and hands the pixels to the writer the extension
 * picks. PixelsFromBitmap serves both FromBitmap and that flattening step, and reuses the target's
 * buffer when it can.
 */
#include "control/base/ImageFile.h"

#include <cwctype>

#include "control/base/Colours.h"
#include "control/base/ImageCodec.h"
#include "control/base/JpegCodec.h"
#include "control/base/MemDC.h"
#include "control/base/PcxCodec.h"
#include "control/base/PngCodec.h"
#include "control/base/TgaCodec.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/String.h"

namespace {

// Draws pixels with their alpha over what the device context shows.
bool AlphaDraw(HDC hdc, const ImagePixels& image, int x, int y, int cx, int cy) {
    BITMAPINFO info = TopDownInfo(image.width, image.height);
    void* bits = nullptr;
    HBITMAP dib = CreateDIBSection(hdc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!dib) return false;
    uint32_t* out = static_cast<uint32_t*>(bits);
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        uint32_t p = image.pixels[i];
        uint32_t a = p >> 24;
        // AlphaBlend with AC_SRC_ALPHA takes premultiplied colour, so each channel is scaled by
        // alpha with rounding: 200 at alpha 128 gives (25600 + 127) / 255 = 100.
        auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
        out[i] = (a << 24) | (pre((p >> 16) & 0xFF) << 16) | (pre((p >> 8) & 0xFF) << 8) | pre(p & 0xFF);
    }
    HDC mem = CreateCompatibleDC(hdc);
    HGDIOBJ old = SelectObject(mem, dib);
    BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    BOOL ok = AlphaBlend(hdc, x, y, cx, cy, mem, 0, 0, image.width, image.height, blend);
    SelectObject(mem, old);
    DeleteDC(mem);
    DeleteObject(dib);
    return ok != FALSE;
}

}  // namespace

int CImageFile::FormatFromName(const wchar_t* path) {
    CString name(path);
    if (name.GetLength() < 4) return kFormatUnsupported;
    // Only the last four characters count, so "a.jpeg" ends in "JPEG" and is unsupported; a name
    // shorter than four characters is unsupported too.
    CString ext = name.Right(4);
    ext.MakeUpper();
    if (ext == L".BMP") return kFormatBmp;
    if (ext == L".JPG") return kFormatJpg;
    if (ext == L".PNG") return kFormatPng;
    if (ext == L".ICO") return kFormatIco;
    if (ext == L".TGA") return kFormatTga;
    if (ext == L".PCX") return kFormatPcx;
    if (ext == L".WMF" || ext == L".EMF") return kFormatMetafile;
    return kFormatUnsupported;
}

void CImageFile::Release() {
    m_image.reset();
    m_width = m_height = 0;
}

bool CImageFile::Load(const wchar_t* path) {
    const int format = FormatFromName(path);
    if (format == kFormatUnsupported) return false;
    // Release comes after the format check: an unsupported name leaves the current picture in
    // place, while any later failure leaves the object empty.
    Release();
    auto image = std::make_unique<ImagePixels>();
    bool ok = false;
    switch (format) {
    case kFormatTga:
    case kFormatPcx: {
        std::vector<uint8_t> bytes;
        if (ReadWholeFile(path, bytes, kMaxImageBytes))
            ok = format == kFormatTga ? ReadTga(bytes.data(), bytes.size(), *image)
                                      : ReadPcx(bytes.data(), bytes.size(), *image);
        break;
    }
    case kFormatMetafile: ok = RenderMetafile(path, *image); break;
    // BMP, JPEG, PNG and ICO all go through the imaging component.
    default: ok = DecodeWithSystem(path, *image); break;
    }
    if (!ok || image->width <= 0 || image->height <= 0) return false;
    m_width = image->width;
    m_height = image->height;
    m_image = std::move(image);
    return true;
}

bool CImageFile::Draw(CDC* pDC, int x, int y, int cx, int cy) const {
    if (!m_image || !pDC) return false;
    HDC hdc = pDC->GetSafeHdc();
    if (m_image->HasTransparency()) return AlphaDraw(hdc, *m_image, x, y, cx, cy);
    BITMAPINFO info = TopDownInfo(m_width, m_height);
    // COLORONCOLOR drops rows and columns when shrinking instead of blending them; the old mode is
    // restored for the caller's DC.
    int oldMode = SetStretchBltMode(hdc, COLORONCOLOR);
    int lines = StretchDIBits(hdc, x, y, cx, cy, 0, 0, m_width, m_height, m_image->pixels.data(), &info, DIB_RGB_COLORS,
                              SRCCOPY);
    SetStretchBltMode(hdc, oldMode);
    // StretchDIBits returns the number of lines copied, so both 0 and GDI_ERROR mean failure.
    return lines != 0 && lines != (int)GDI_ERROR;
}

bool PixelsFromBitmap(HBITMAP hBitmap, ImagePixels& image) {
    BITMAP bm{};
    if (!hBitmap || !GetObjectW(hBitmap, sizeof bm, &bm)) return false;
    // The image's own buffer is filled again when it is large enough: fresh memory of a
    // page's size costs thousands of page faults.
    ImagePixels result;
    // result takes over the image's buffer, and Allocate's assign reuses its capacity when that is
    // large enough. fail swaps the buffer back, so a failed call leaves image unchanged.
    result.pixels.swap(image.pixels);
    auto fail = [&] {
        image.pixels.swap(result.pixels);
        return false;
    };
    if (!result.Allocate(bm.bmWidth, bm.bmHeight)) return fail();
    BITMAPINFO info = TopDownInfo(bm.bmWidth, bm.bmHeight);
    HDC screen = GetDC(nullptr);
    // GetDIBits converts the bitmap, whatever its own format, into the top-down 32-bit layout, and
    // it must return every row.
    int lines = GetDIBits(screen, hBitmap, 0, (UINT)bm.bmHeight, result.pixels.data(), &info, DIB_RGB_COLORS);
    ReleaseDC(nullptr, screen);
    if (lines != bm.bmHeight) return fail();
    // The top byte of a bitmap's pixels is not alpha, so all pixels are made opaque.
    for (uint32_t& p : result.pixels) p |= 0xFF000000;
    image = std::move(result);
    return true;
}

bool CImageFile::FromBitmap(CBitmap* pBitmap) {
    // The pixels held so far give their buffer to the new ones.
    std::unique_ptr<ImagePixels> image = m_image ? std::move(m_image) : std::make_unique<ImagePixels>();
    // m_image has already been moved out, so this only clears the sizes; on any failure below the
    // object ends empty.
    Release();
    if (!pBitmap) return false;
    if (!PixelsFromBitmap((HBITMAP)pBitmap->GetSafeHandle(), *image)) return false;
    m_width = image->width;
    m_height = image->height;
    m_image = std::move(image);
    return true;
}

bool CImageFile::SaveAs(const wchar_t* path) const {
    const int format = FormatFromName(path);
    if (format == kFormatUnsupported || format == kFormatMetafile || !m_image) return false;

    // What is written is what the picture looks like over the near-white of exported
    // pictures, so transparent parts come out as 0xFEFEFE; an opaque picture is that already.
    ImagePixels flattened;
    const bool transparent = m_image->HasTransparency();
    if (transparent) {
        // Draw blends the picture over the near-white fill, which is what the written file then
        // shows.
        CMemDC mem(m_width, m_height, kColourNearWhite);
        if (!mem.GetBitmap() || !Draw(&mem, 0, 0, m_width, m_height)) return false;
        // The bitmap is taken out of the memory DC before GetDIBits reads it, because GDI does not
        // accept a bitmap that is selected into a DC.
        mem.DeselectBitmap();
        if (!PixelsFromBitmap((HBITMAP)mem.GetBitmap()->GetSafeHandle(), flattened)) return false;
    }
    const ImagePixels& flat = transparent ? flattened : *m_image;

    switch (format) {
    case kFormatBmp: return EncodeWithSystem(path, flat, SystemEncoder::Bmp);
    case kFormatJpg: {
        std::vector<uint8_t> bytes = WriteJpeg(flat);
        return !bytes.empty() && WriteWholeFile(path, bytes);
    }
    case kFormatPng: {
        std::vector<uint8_t> bytes = WritePng(flat);
        return !bytes.empty() && WriteWholeFile(path, bytes);
    }
    case kFormatIco: {
        std::vector<uint8_t> bytes = WriteIco(flat);
        return !bytes.empty() && WriteWholeFile(path, bytes);
    }
    case kFormatTga: {
        std::vector<uint8_t> bytes = WriteTga(flat);
        return !bytes.empty() && WriteWholeFile(path, bytes);
    }
    case kFormatPcx: {
        std::vector<uint8_t> bytes = WritePcx(flat);
        return !bytes.empty() && WriteWholeFile(path, bytes);
    }
    }
    return false;
}
