#include "control/base/MemDC.h"

#include "control/base/Colours.h"
#include "control/base/ImagePixels.h"

#include <cstring>
#include <new>

namespace {

constexpr DWORD kDestAndNotSource = 0x00220326;  // DSna: clears where the source is 1

// A ternary raster operation from its index byte. GDI evaluates an operation by that
// byte; the low word of the published codes only describes the operation.
DWORD RopFromIndex(BYTE index) {
    return static_cast<DWORD>(index) << 16;
}

// The same operation with the roles of source and destination exchanged.
BYTE SwapSourceAndDest(BYTE index) {
    auto swap = [](BYTE v, int a, int b) -> BYTE {
        BYTE bitA = (v >> a) & 1;
        BYTE bitB = (v >> b) & 1;
        if (bitA != bitB) v ^= static_cast<BYTE>((1 << a) | (1 << b));
        return v;
    };
    return swap(swap(index, 1, 2), 5, 6);
}

// A memory DC with its own bitmap compatible with the reference DC; the pattern brush and
// mono-to-colour conversion colours are those of the reference.
struct WorkDC {
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ previous = nullptr;
    HGDIOBJ previousBrush = nullptr;

    WorkDC(HDC ref, int width, int height) {
        dc = ::CreateCompatibleDC(ref);
        bitmap = ::CreateCompatibleBitmap(ref, width, height);
        previous = ::SelectObject(dc, bitmap);
        previousBrush = ::SelectObject(dc, ::GetCurrentObject(ref, OBJ_BRUSH));
        POINT origin{};
        ::GetBrushOrgEx(ref, &origin);
        ::SetBrushOrgEx(dc, origin.x, origin.y, nullptr);
        // A mask bit 1 must become all ones and a 0 all zeros when it is combined.
        ::SetTextColor(dc, kColourBlack);
        ::SetBkColor(dc, kColourWhite);
    }
    ~WorkDC() {
        ::SelectObject(dc, previousBrush);
        ::SelectObject(dc, previous);
        ::DeleteDC(dc);
        ::DeleteObject(bitmap);
    }
    WorkDC(const WorkDC&) = delete;
    WorkDC& operator=(const WorkDC&) = delete;
};

}  // namespace

CMemDC::CMemDC(CDC* pRefDC, int width, int height, COLORREF fill) {
    Create(pRefDC, width, height, fill);
}

CMemDC::CMemDC(int width, int height, COLORREF fill) {
    m_hDesktop = ::GetDesktopWindow();
    m_hDesktopDC = ::GetDC(m_hDesktop);
    Create(CDC::FromHandle(m_hDesktopDC), width, height, fill);
}

void CMemDC::Create(CDC* pRefDC, int width, int height, COLORREF fill) {
    CreateCompatibleDC(pRefDC);
    CBitmap* pBitmap = new CBitmap;
    pBitmap->CreateCompatibleBitmap(pRefDC, width, height);
    SelectOwnBitmap(pBitmap);
    FillSolidRect(0, 0, width, height, fill);
}

CDibMemDC::CDibMemDC(CDC* pRefDC, int width, int height, COLORREF fill) {
    CreateCompatibleDC(pRefDC);
    BITMAPINFO info = TopDownInfo(width, height);
    void* bits = nullptr;
    HBITMAP dib = ::CreateDIBSection(pRefDC ? pRefDC->GetSafeHdc() : nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    CBitmap* pBitmap = new CBitmap;
    if (dib)
        pBitmap->Attach(dib);
    else
        pBitmap->CreateCompatibleBitmap(pRefDC, width, height);
    SelectOwnBitmap(pBitmap);
    FillSolidRect(0, 0, width, height, fill);
}

void CMemDC::SelectOwnBitmap(CBitmap* pBitmap) {
    m_pBitmap = pBitmap;
    if (m_pBitmap->m_hObject) m_hPrevBitmap = ::SelectObject(m_hDC, m_pBitmap->m_hObject);
}

CMemDC::~CMemDC() {
    Release();
}

CBitmap* CMemDC::DetachBitmap() {
    CBitmap* pBitmap = m_pBitmap;
    m_pBitmap = nullptr;
    return pBitmap;
}

void CMemDC::DeselectBitmap() {
    if (m_hPrevBitmap) {
        ::SelectObject(m_hDC, m_hPrevBitmap);
        m_hPrevBitmap = nullptr;
    }
}

void CMemDC::Release() {
    // The owned bitmap is deselected before it is deleted (GDI does not delete a bitmap
    // that is still selected); a detached one stays selected until the DC is deleted.
    if (m_pBitmap && m_hPrevBitmap && m_hDC) ::SelectObject(m_hDC, m_hPrevBitmap);
    m_hPrevBitmap = nullptr;
    if (m_hDC) DeleteDC();
    delete m_pBitmap;
    m_pBitmap = nullptr;
    if (m_hDesktopDC) {
        ::ReleaseDC(m_hDesktop, m_hDesktopDC);
        m_hDesktopDC = nullptr;
        m_hDesktop = nullptr;
    }
}

CMaskDC::CMaskDC(CDC* pRefDC, int width, int height) {
    CreateCompatibleDC(pRefDC);
    size_t size = width > 0 && height > 0 ? static_cast<size_t>(width) * static_cast<size_t>(height) : 1;
    m_pBits = new (std::nothrow) BYTE[size];
    if (m_pBits) std::memset(m_pBits, 0, size);
    CBitmap* pBitmap = new CBitmap;
    if (m_pBits) pBitmap->CreateBitmap(width, height, 1, 1, m_pBits);
    SelectOwnBitmap(pBitmap);
}

CMaskDC::~CMaskDC() {
    Release();
    delete[] m_pBits;
}

HDC SharedSourceDC(HDC target) {
    if (!target || ::GetDeviceCaps(target, TECHNOLOGY) != DT_RASDISPLAY) return nullptr;
    thread_local HDC shared = nullptr;
    if (!shared) shared = ::CreateCompatibleDC(target);
    return shared;
}

bool MaskedBlt(CDC* pDestDC, int x, int y, int width, int height, CDC* pSrcDC, int xSrc, int ySrc, CBitmap* pMask,
               int xMask, int yMask, DWORD rop) {
    HDC dest = pDestDC->GetSafeHdc();
    HDC src = pSrcDC ? pSrcDC->GetSafeHdc() : nullptr;
    BYTE foreground = static_cast<BYTE>((rop >> 16) & 0xFF);
    if (!pMask || !pMask->m_hObject) {
        ::BitBlt(dest, x, y, width, height, src, xSrc, ySrc, rop & 0x00FFFFFF);
        return true;
    }
    BYTE background = SwapSourceAndDest(static_cast<BYTE>((rop >> 24) & 0xFF));

    HDC mask = ::CreateCompatibleDC(dest);
    HGDIOBJ previousMask = ::SelectObject(mask, pMask->m_hObject);
    {
        // W: the background operation, cleared where the mask is 1.
        WorkDC work(dest, width, height);
        ::BitBlt(work.dc, 0, 0, width, height, src, xSrc, ySrc, SRCCOPY);
        ::BitBlt(work.dc, 0, 0, width, height, dest, x, y, RopFromIndex(background));
        ::BitBlt(work.dc, 0, 0, width, height, mask, xMask, yMask, kDestAndNotSource);

        // F: the foreground operation, cleared where the mask is 0.
        WorkDC front(dest, width, height);
        ::BitBlt(front.dc, 0, 0, width, height, dest, x, y, SRCCOPY);
        ::BitBlt(front.dc, 0, 0, width, height, src, xSrc, ySrc, RopFromIndex(foreground));
        ::BitBlt(front.dc, 0, 0, width, height, mask, xMask, yMask, SRCAND);

        ::BitBlt(work.dc, 0, 0, width, height, front.dc, 0, 0, SRCPAINT);
        ::BitBlt(dest, x, y, width, height, work.dc, 0, 0, SRCCOPY);
    }
    ::SelectObject(mask, previousMask);
    ::DeleteDC(mask);
    return true;
}
