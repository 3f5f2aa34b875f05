#include "control/base/Picture.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/ImageCodec.h"
#include "control/base/ImageFile.h"
#include "control/base/MemDC.h"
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
    if (!ReadWholeFile(path, bytes, 0x20000000) || bytes.empty()) return nullptr;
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

// Writes what a drawing routine puts into a 0xFEFEFE memory bitmap of width x height to a
// temporary BMP; empty when that fails.
template <class DrawFn>
CString RenderToTempBmp(int width, int height, DrawFn draw) {
    CString path = NewTempName(L".bmp");
    if (path.IsEmpty()) return path;
    CMemDC mem(width, height, 0xFEFEFE);
    if (!mem.GetBitmap() || !mem.GetBitmap()->GetSafeHandle()) return CString();
    draw(&mem);
    mem.DeselectBitmap();
    if (!CPictureWriter::SaveBitmap(mem.GetBitmap(), path)) return CString();
    return path;
}

}  // namespace

CPicture::~CPicture() {
    Release();
}

void CPicture::Release() {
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
    CString temporary;
    if (ext == L".TGA" || ext == L".PCX" || ext == L".PNG" || ext == L".ICO") {
        CImageFile image;
        if (!image.Load(path)) return false;
        CSize size = image.GetSize();
        temporary = RenderToTempBmp(size.cx, size.cy, [&](CDC* dc) { image.Draw(dc, 0, 0, size.cx, size.cy); });
        if (temporary.IsEmpty()) return false;
    } else if (ext == L".TIF") {
        CTiffImage tiff;
        if (!tiff.Load(path)) return false;
        CSize size = tiff.GetSize();
        temporary = RenderToTempBmp(size.cx, size.cy, [&](CDC* dc) { tiff.Draw(dc, 0, 0, size.cx, size.cy); });
        if (temporary.IsEmpty()) return false;
    }

    m_pPicture = LoadPictureObject(temporary.IsEmpty() ? path : (const wchar_t*)temporary);
    if (m_pPicture) {
        m_pPicture->get_Width(&m_hmWidth);
        m_pPicture->get_Height(&m_hmHeight);
        HDC screen = GetDC(nullptr);
        int dpiX = GetDeviceCaps(screen, LOGPIXELSX), dpiY = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        m_width = (int)(((LONGLONG)dpiX * m_hmWidth + 1270) / 2540);
        m_height = (int)(((LONGLONG)dpiY * m_hmHeight + 1270) / 2540);
    }
    if (!temporary.IsEmpty()) DeleteFileForced(temporary);
    return m_pPicture != nullptr;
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
    // Upright: the source starts at the bottom of the HIMETRIC extent and runs upwards.
    m_pPicture->Render(hdc, x, y, cx, cy, 0, m_hmHeight, m_hmWidth, -m_hmHeight, nullptr);
    if (previous) SelectPalette(hdc, previous, FALSE);
}

void CPicture::DrawTiled(CDC* pDC, int left, int top, int right, int bottom) {
    if (!m_pPicture || m_width <= 0 || m_height <= 0) return;
    for (int y = top; y < bottom; y += m_height) {
        int h = std::min(m_height, bottom - y);
        for (int x = left; x < right; x += m_width) {
            int w = std::min(m_width, right - x);
            Draw(pDC, x, y, w, h);
        }
    }
}

void CPicture::DrawThroughWhite(CDC* pDC, int x, int y, int cx, int cy, bool mirrorX, bool mirrorY, bool transparent,
                                bool clearLowBits) {
    if (!pDC || cx <= 0 || cy <= 0) return;
    CMemDC mem(pDC, cx, cy, 0xFFFFFF);
    Draw(&mem, mirrorX ? cx : 0, mirrorY ? cy : 0, mirrorX ? -cx : cx, mirrorY ? -cy : cy);
    if (!transparent) {
        pDC->BitBlt(x, y, cx, cy, &mem, 0, 0, SRCCOPY);
        if (clearLowBits) {
            mem.FillSolidRect(0, 0, cx, cy, 0xFEFEFE);
            pDC->BitBlt(x, y, cx, cy, &mem, 0, 0, SRCAND);
        }
        return;
    }
    CMaskDC mask(pDC, (cx + 7) & ~7, cy);
    mask.BitBlt(0, 0, cx, cy, &mem, 0, 0, kMaskFromNonWhite);
    mask.DeselectBitmap();
    CBitmap* maskBitmap = mask.GetBitmap();
    if (!pDC->MaskBlt(x, y, cx, cy, &mem, 0, 0, *maskBitmap, 0, 0, kSourceWhereMasked))
        MaskedBlt(pDC, x, y, cx, cy, &mem, 0, 0, maskBitmap, 0, 0, kSourceWhereMasked);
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
        CMemDC mem(size.cx, size.cy, 0xFFFFFF);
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
