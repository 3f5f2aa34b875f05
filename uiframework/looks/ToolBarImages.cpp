/*
 * Keeps a row of equally wide toolbar images in one strip bitmap (m_hbmImageWell), along with an
 * optional lightened copy (m_hbmImageLight) used for faded inactive drawing. Images come from
 * resources or a file, or are appended as bitmaps and icons. Colour work such as standard-colour
 * mapping, alpha premultiplying, graying, retinting and mirroring rewrites the strip, often
 * through a 32-bit DIB copy that then replaces the handle. Many of these changes delete the light
 * copy so that it is built again later. Drawing runs as BeginDraw, any number of Draw calls, then
 * EndDraw, sharing two process-wide memory DCs, a per-sequence mask bitmap and a per-object memory
 * DC used for stretched or transparent output.
 */
#include "uiframework/looks/ToolBarImages.h"
#include <commctrl.h>
#include <algorithm>
#include "platform/Exceptions.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"
#include "platform/App.h"
#include "platform/Wnd.h"
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNAMIC(CKvoPToolBarImages, CObject)

HDC CKvoPToolBarImages::s_hDCGlyphs = nullptr;
HDC CKvoPToolBarImages::s_hDCMono = nullptr;
// The AlphaBlend export and its module; the pointer stays null when the library cannot be loaded
// or lacks the export.
HMODULE CKvoPToolBarImages::s_hmodMsimg32 = nullptr;
CKvoPToolBarImages::AlphaBlendFn CKvoPToolBarImages::s_pfAlphaBlend = nullptr;
// When set, AddImage mirrors every bitmap it appends and Reload mirrors the strip's cells.
BOOL CKvoPToolBarImages::s_bIsRTL = FALSE;

// The texts of the clipboard failure messages.
static const UINT kIdsCopyImageFailed = 16010;
static const UINT kIdsCopyImageError = 16008;

namespace {

// A top-down 32-bit DIB section of the bitmap's size holding a copy of it; null on failure.
HBITMAP CopyToDib32(HBITMAP hbmp, DWORD** ppBits, int* pWidth = nullptr, int* pHeight = nullptr) {
    BITMAP bmp{};
    if (!hbmp || !::GetObjectW(hbmp, sizeof(bmp), &bmp) || bmp.bmWidth <= 0 || bmp.bmHeight <= 0) return nullptr;
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = bmp.bmWidth;
    bi.bmiHeader.biHeight = -bmp.bmHeight;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP hDib = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!hDib) return nullptr;
    HDC src = ::CreateCompatibleDC(nullptr);
    HDC dst = ::CreateCompatibleDC(nullptr);
    BOOL ok = src && dst;
    if (ok) {
        HGDIOBJ oldSrc = ::SelectObject(src, hbmp);
        HGDIOBJ oldDst = ::SelectObject(dst, hDib);
        ok = ::BitBlt(dst, 0, 0, bmp.bmWidth, bmp.bmHeight, src, 0, 0, SRCCOPY);
        ::SelectObject(src, oldSrc);
        ::SelectObject(dst, oldDst);
        ::GdiFlush();
    }
    if (src) ::DeleteDC(src);
    if (dst) ::DeleteDC(dst);
    if (!ok) {
        ::DeleteObject(hDib);
        return nullptr;
    }
    if (ppBits) *ppBits = static_cast<DWORD*>(bits);
    if (pWidth) *pWidth = bmp.bmWidth;
    if (pHeight) *pHeight = bmp.bmHeight;
    return hDib;
}

// The bits of a 32-bit DIB section, or null for any other bitmap.
DWORD* Dib32Bits(HBITMAP hbmp, int& width, int& height) {
    DIBSECTION ds{};
    if (!hbmp || ::GetObjectW(hbmp, sizeof(ds), &ds) != sizeof(ds)) return nullptr;
    if (ds.dsBm.bmBitsPixel != 32 || !ds.dsBm.bmBits) return nullptr;
    width = ds.dsBm.bmWidth;
    height = ds.dsBm.bmHeight;
    return static_cast<DWORD*>(ds.dsBm.bmBits);
}

// Returns 0 for a null handle or a failed query, which callers treat as no bitmap.
int BitmapDepth(HBITMAP hbmp) {
    BITMAP bmp{};
    if (!hbmp || !::GetObjectW(hbmp, sizeof(bmp), &bmp)) return 0;
    return bmp.bmBitsPixel;
}

// Gives (0, 0) for a null handle, so UpdateCount and AddImage treat a missing strip as zero wide.
CSize BitmapSize(HBITMAP hbmp) {
    BITMAP bmp{};
    if (!hbmp || !::GetObjectW(hbmp, sizeof(bmp), &bmp)) return CSize(0, 0);
    return CSize(bmp.bmWidth, bmp.bmHeight);
}

// DIB pixels are 0x00RRGGBB (blue first in memory); COLORREF is 0x00BBGGRR.
COLORREF PixelToColor(DWORD px) {
    return RGB((px >> 16) & 0xFF, (px >> 8) & 0xFF, px & 0xFF);
}
DWORD ColorToPixel(COLORREF clr, DWORD alpha) {
    return (alpha << 24) | (GetRValue(clr) << 16) | (GetGValue(clr) << 8) | GetBValue(clr);
}

// Used for bBlueFirst, where the caller's colours hold blue in the low byte.
COLORREF SwapRedBlue(COLORREF clr) {
    return RGB(GetBValue(clr), GetGValue(clr), GetRValue(clr));
}

// Selects an object into a DC for a scope and puts the previous one back.
class ScopedSelect {
public:
    // A null object selects nothing, and a failed selection leaves m_old null, so the destructor
    // restores only what was actually replaced.
    ScopedSelect(HDC dc, HGDIOBJ obj) : m_dc(dc), m_old(obj ? ::SelectObject(dc, obj) : nullptr) {}
    ~ScopedSelect() {
        if (m_old) ::SelectObject(m_dc, m_old);
    }
    ScopedSelect(const ScopedSelect&) = delete;
    ScopedSelect& operator=(const ScopedSelect&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

struct StandardColor {
    COLORREF clrStd;
    int nSysColor;
};
// Fixed black, dark gray, light gray and white button colours in stock bitmaps; MapStandardColor
// swaps each for the current system colour on its row, and UnmapSystemColor goes back.
const StandardColor kStandardColors[] = {
    {RGB(0x00, 0x00, 0x00), COLOR_BTNTEXT},
    {RGB(0x80, 0x80, 0x80), COLOR_BTNSHADOW},
    {RGB(0xC0, 0xC0, 0xC0), COLOR_BTNFACE},
    {RGB(0xFF, 0xFF, 0xFF), COLOR_BTNHIGHLIGHT},
};

// The four button colours come from kvoGlobalData, so mapping follows the values held there; any
// other index asks the system directly.
COLORREF CachedSysColor(int index) {
    switch (index) {
    case COLOR_BTNTEXT: return kvoGlobalData.m_clrBtnText;
    case COLOR_BTNSHADOW: return kvoGlobalData.m_clrBtnShadow;
    case COLOR_BTNFACE: return kvoGlobalData.m_clrBtnFace;
    case COLOR_BTNHIGHLIGHT: return kvoGlobalData.m_clrBtnHilite;
    default: return ::GetSysColor(index);
    }
}

}  // namespace

// --- shared state

BOOL CKvoPToolBarImages::EnsureShared() {
    // Each piece is created only while it is missing; the constructor and BeginDraw call this, so
    // it also rebuilds the state after CleanUpShared.
    if (!s_hDCGlyphs) s_hDCGlyphs = ::CreateCompatibleDC(nullptr);
    if (!s_hDCMono) s_hDCMono = ::CreateCompatibleDC(nullptr);
    // The library load is tried again on each call while the module handle is still null.
    if (!s_hmodMsimg32) {
        // Windows 98, ME, 2000 and later offer AlphaBlend.
        DWORD platformId = 0, major = 0, minor = 0;
        KvoGetSystemSource().GetVersion(platformId, major, minor);
        const BOOL oldNT = platformId == VER_PLATFORM_WIN32_NT && major < 5;
        // Examples: major 4 minor 10 outside NT passes; NT 4.0 fails on oldNT; NT 5.0 passes both
        // tests.
        const BOOL above40 = major > 4 || (major == 4 && minor > 0);
        if (!oldNT && above40) {
            s_hmodMsimg32 = ::LoadLibraryW(L"msimg32.dll");
            if (s_hmodMsimg32)
                s_pfAlphaBlend = reinterpret_cast<AlphaBlendFn>(::GetProcAddress(s_hmodMsimg32, "AlphaBlend"));
        }
    }
    // Success depends only on the DCs; a missing AlphaBlend does not fail this.
    return s_hDCGlyphs && s_hDCMono;
}

// Frees the shared DCs and the library; strips must not be inside a draw sequence when this runs,
// since their selections live in these DCs.
void CKvoPToolBarImages::CleanUpShared() {
    if (s_hDCGlyphs) ::DeleteDC(s_hDCGlyphs);
    if (s_hDCMono) ::DeleteDC(s_hDCMono);
    s_hDCGlyphs = s_hDCMono = nullptr;
    if (s_hmodMsimg32) ::FreeLibrary(s_hmodMsimg32);
    s_hmodMsimg32 = nullptr;
    s_pfAlphaBlend = nullptr;
}

// --- lifetime

CKvoPToolBarImages::CKvoPToolBarImages() {
    // The shared DCs are required, so their absence throws a resource exception. With no strip
    // yet, Reload only recounts and picks up the current shadow colour.
    if (!EnsureShared()) AfxThrowResourceException();
    Reload();
}

CKvoPToolBarImages::~CKvoPToolBarImages() {
    // An alias made by MakeAlias shares another object's strip and must not delete it.
    if (!m_bIsTemporary) DeleteStrip();
    if (m_dcMem.GetSafeHdc()) {
        if (m_hbmOldMem) ::SelectObject(m_dcMem, m_hbmOldMem);
        m_dcMem.DeleteDC();
    }
}

void CKvoPToolBarImages::DeleteStrip() {
    if (m_hbmImageWell) ::DeleteObject(m_hbmImageWell);
    if (m_hbmImageLight) ::DeleteObject(m_hbmImageLight);
    m_hbmImageWell = m_hbmImageLight = nullptr;
}

// Counts whole cells only. Example: a 170-wide strip with 16-wide cells gives 10, and the 10
// leftover columns are never drawn.
void CKvoPToolBarImages::UpdateCount() {
    if (!m_hbmImageWell || m_sizeImage.cx <= 0) {
        m_iCount = 0;
        return;
    }
    m_iCount = BitmapSize(m_hbmImageWell).cx / m_sizeImage.cx;
}

// The index of the first cell a resource added with bAdd; -1 for a resource loaded without bAdd or
// never loaded.
int CKvoPToolBarImages::GetResourceOffset(UINT uiResID) const {
    auto it = m_mapOrigResOffsets.find(uiResID);
    return it == m_mapOrigResOffsets.end() ? -1 : it->second;
}

// --- loading

BOOL CKvoPToolBarImages::LoadResourceBitmap(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd) {
    // bAdd appends the resource's cells and records its id, instance and first index; otherwise
    // the strip and all resource records are replaced. A duplicate id with bAdd returns TRUE
    // without loading again.
    if (m_bIsTemporary) return FALSE;
    if (bAdd) {
        if (std::find(m_lstOrigResIds.begin(), m_lstOrigResIds.end(), uiResID) != m_lstOrigResIds.end()) return TRUE;
    }
    if (!hinstRes) hinstRes = AfxGetResourceHandle();

    UINT flags = LR_CREATEDIBSECTION;
    // Under black high contrast the loader's own 3D mapping is skipped; MapBitmapColors below maps
    // the standard colours instead.
    if (m_bMapTo3DColors && !kvoGlobalData.m_bIsBlackHighContrast) flags |= LR_LOADMAP3DCOLORS;
    HBITMAP hbmp = (HBITMAP)::LoadImageW(hinstRes, MAKEINTRESOURCEW(uiResID), IMAGE_BITMAP, 0, 0, flags);
    BITMAP bmp{};
    if (!hbmp || !::GetObjectW(hbmp, sizeof(bmp), &bmp)) {
        if (hbmp) ::DeleteObject(hbmp);
        return FALSE;
    }
    // 32-bit images get their colours premultiplied for AlphaBlend. Deeper palette-free images are
    // mapped when m_bMapTo3DColors is set, and under black high contrast every depth is mapped.
    if (bmp.bmBitsPixel > 31) {
        PremultiplyAlpha(hbmp);
    } else if ((bmp.bmBitsPixel > 8 && m_bMapTo3DColors) || kvoGlobalData.m_bIsBlackHighContrast) {
        MapBitmapColors(hbmp, FALSE);
    }
    // The recorded depth is the deepest of all loaded images, which makes AddImage build a 32-bit
    // strip once any 32-bit image is in.
    m_nBitsPerPixel = std::max<int>(m_nBitsPerPixel, bmp.bmBitsPixel);

    if (bAdd) {
        // Taken before AddImage, since AddImage returns the last cell while the offset map needs
        // the first.
        const int first = m_iCount;
        if (AddImage(hbmp) < 0) {
            ::DeleteObject(hbmp);
            return FALSE;
        }
        m_mapOrigResOffsets[uiResID] = first;
        m_lstOrigResIds.push_back(uiResID);
        m_lstOrigResInstances.push_back(hinstRes);
        ::DeleteObject(hbmp);
    } else {
        // The old strip goes only once the new one is loaded: a failed load leaves it as it was.
        if (m_hbmImageWell) ::DeleteObject(m_hbmImageWell);
        m_hbmImageWell = hbmp;
        m_lstOrigResIds.clear();
        m_lstOrigResInstances.clear();
        m_mapOrigResOffsets.clear();
    }
    // The cell count follows the new strip width, and the light copy no longer matches, so it is
    // deleted.
    UpdateCount();
    if (m_hbmImageLight) ::DeleteObject(m_hbmImageLight);
    m_hbmImageLight = nullptr;
    return TRUE;
}

BOOL CKvoPToolBarImages::LoadBitmapFile(LPCWSTR lpszBmpFileName) {
    // A bare name with no separator or colon is taken from the executable's folder. Example:
    // "tb.bmp" with the module "dir\app.exe" loads "dir\tb.bmp".
    if (m_bIsTemporary || !lpszBmpFileName) return FALSE;
    CString path = lpszBmpFileName;
    if (path.FindOneOf(L"\\/:") < 0) {
        wchar_t module[MAX_PATH] = {};
        ::GetModuleFileNameW(nullptr, module, MAX_PATH);
        CString dir = module;
        const int slash = dir.ReverseFind(L'\\');
        path = (slash >= 0 ? dir.Left(slash + 1) : CString()) + lpszBmpFileName;
    }
    UINT flags = LR_LOADFROMFILE | LR_CREATEDIBSECTION;
    if (m_bMapTo3DColors) flags |= LR_LOADMAP3DCOLORS;
    HBITMAP hbmp = (HBITMAP)::LoadImageW(nullptr, path.GetString(), IMAGE_BITMAP, 0, 0, flags);
    const int depth = BitmapDepth(hbmp);
    if (!hbmp || depth == 0) {
        if (hbmp) ::DeleteObject(hbmp);
        return FALSE;
    }
    DeleteStrip();
    m_hbmImageWell = hbmp;
    // Marks the strip as file-based, so Reload reads the file again and ReplaceImage accepts
    // edits.
    m_bUserImagesList = TRUE;
    m_strUDLPath = path;
    const DWORD attributes = ::GetFileAttributesW(path.GetString());
    // A read-only file blocks UpdateImage; a failed attribute query counts as writable.
    m_bReadOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY);
    m_nBitsPerPixel = depth;
    // 9 to 31-bit images get standard-colour mapping, 32-bit images are premultiplied, and palette
    // images are left as loaded.
    if (depth > 8 && depth < 32)
        MapColors(FALSE);
    else if (depth == 32)
        PremultiplyAlpha(m_hbmImageWell);
    UpdateCount();
    if (m_hbmImageLight) ::DeleteObject(m_hbmImageLight);
    m_hbmImageLight = nullptr;
    return TRUE;
}

void CKvoPToolBarImages::Reload() {
    if (m_bIsTemporary) return;
    // With no strip nothing is reloaded, but the count, light copy, gray and shadow colour are
    // still refreshed.
    if (m_hbmImageWell) {
        if (m_bUserImagesList) {
            // The path is copied first because LoadBitmapFile assigns m_strUDLPath.
            CString path = m_strUDLPath;
            LoadBitmapFile(path.GetString());
        } else if (!m_lstOrigResIds.empty()) {
            ::DeleteObject(m_hbmImageWell);
            m_hbmImageWell = nullptr;
            // The strip is rebuilt by appending each recorded resource in its recorded order; a
            // resource that fails to load is skipped.
            for (size_t i = 0; i < m_lstOrigResIds.size(); i++) {
                HBITMAP hbmp = (HBITMAP)::LoadImageW(m_lstOrigResInstances[i], MAKEINTRESOURCEW(m_lstOrigResIds[i]),
                                                     IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
                if (!hbmp) continue;
                const int depth = BitmapDepth(hbmp);
                if (depth > 8 && depth < 32 && m_bMapTo3DColors) MapBitmapColors(hbmp, FALSE);
                if (depth == 32) PremultiplyAlpha(hbmp);
                AddImage(hbmp);
                ::DeleteObject(hbmp);
            }
        }
    }
    UpdateCount();
    // In right-to-left mode each cell of the rebuilt strip is mirrored on its own.
    if (s_bIsRTL && m_hbmImageWell) MirrorBitmap(m_hbmImageWell, m_sizeImage.cx);
    if (m_hbmImageLight) ::DeleteObject(m_hbmImageLight);
    m_hbmImageLight = nullptr;
    // Graying is applied again with the stored percentage, so a reloaded strip stays gray.
    if (m_bIsGray) MakeGray(m_nGrayPercentage);
    m_clrImageShadow = kvoGlobalData.m_clrBtnShadow;
}

// Appends the bitmap to the right of the strip. The new width is the sum of both, and the height
// is the existing strip's height, or the bitmap's height for the first add. Example: a 48-wide
// strip with 16-wide cells plus a 32-wide bitmap gives 80, or 5 cells, and 4 is returned.
int CKvoPToolBarImages::AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel) {
    if (m_bIsTemporary || !hbmp) return -1;
    HBITMAP hbmpAdd = hbmp;
    HBITMAP hbmpMirrored = nullptr;
    if (s_bIsRTL) {
        // The mirror is made on a copy so the caller's bitmap is never changed.
        hbmpMirrored = (HBITMAP)::CopyImage(hbmp, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
        if (!hbmpMirrored || !MirrorBitmap(hbmpMirrored, m_sizeImage.cx)) {
            if (hbmpMirrored) ::DeleteObject(hbmpMirrored);
            return -1;
        }
        hbmpAdd = hbmpMirrored;
    }
    BITMAP bmpNew{};
    int result = -1;
    if (::GetObjectW(hbmpAdd, sizeof(bmpNew), &bmpNew)) {
        // Updating the depth here, before the choice below, lets a 32-bit bitmap force a 32-bit
        // strip.
        if (bSetBitPerPixel) m_nBitsPerPixel = bmpNew.bmBitsPixel;
        const CSize old = BitmapSize(m_hbmImageWell);
        const int width = old.cx + bmpNew.bmWidth;
        const int height = m_hbmImageWell ? old.cy : bmpNew.bmHeight;
        HDC screen = ::GetDC(nullptr);
        HDC dcDst = ::CreateCompatibleDC(screen);
        HDC dcSrc = ::CreateCompatibleDC(screen);
        HBITMAP hbmpStrip = nullptr;
        if (m_nBitsPerPixel == 32 || BitmapDepth(m_hbmImageWell) == 32) {
            // Keep the alpha channel: a compatible bitmap would drop it.
            BITMAPINFO bi{};
            bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
            bi.bmiHeader.biWidth = width;
            bi.bmiHeader.biHeight = -height;
            bi.bmiHeader.biPlanes = 1;
            bi.bmiHeader.biBitCount = 32;
            void* bits = nullptr;
            hbmpStrip = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        } else {
            hbmpStrip = ::CreateCompatibleBitmap(screen, width, height);
        }
        if (dcDst && dcSrc && hbmpStrip) {
            HGDIOBJ oldDst = ::SelectObject(dcDst, hbmpStrip);
            BOOL ok = TRUE;
            if (m_hbmImageWell) {
                HGDIOBJ oldSrc = ::SelectObject(dcSrc, m_hbmImageWell);
                // The old strip is copied at the new strip's height, so a taller bitmap added
                // later is cut to the strip's height.
                ok = ::BitBlt(dcDst, 0, 0, old.cx, height, dcSrc, 0, 0, SRCCOPY);
                ::SelectObject(dcSrc, oldSrc);
            }
            HGDIOBJ oldSrc = ::SelectObject(dcSrc, hbmpAdd);
            ok = ok && ::BitBlt(dcDst, old.cx, 0, bmpNew.bmWidth, height, dcSrc, 0, 0, SRCCOPY);
            ::SelectObject(dcSrc, oldSrc);
            ::SelectObject(dcDst, oldDst);
            // On a failed blit the old strip stays, and the new one is deleted below.
            if (ok) {
                if (m_hbmImageWell) ::DeleteObject(m_hbmImageWell);
                m_hbmImageWell = hbmpStrip;
                hbmpStrip = nullptr;
                m_bModified = TRUE;
                UpdateCount();
                if (m_hbmImageLight) ::DeleteObject(m_hbmImageLight);
                m_hbmImageLight = nullptr;
                result = m_iCount - 1;
            }
        }
        if (hbmpStrip) ::DeleteObject(hbmpStrip);
        if (dcSrc) ::DeleteDC(dcSrc);
        if (dcDst) ::DeleteDC(dcDst);
        ::ReleaseDC(nullptr, screen);
    }
    if (hbmpMirrored) ::DeleteObject(hbmpMirrored);
    return result;
}

int CKvoPToolBarImages::AddIcon(HICON hIcon, BOOL bAlphaBlend) {
    if (m_bIsTemporary) return -1;
    HBITMAP hbmp = nullptr;
    const BOOL alpha = bAlphaBlend && hIcon;
    // The alpha path starts from a zeroed 32-bit cell so areas the icon leaves untouched stay
    // fully transparent. The other path fills the cell with the button face colour, which is the
    // default transparent colour.
    if (alpha) {
        BITMAPINFO bi{};
        bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        bi.bmiHeader.biWidth = m_sizeImage.cx;
        bi.bmiHeader.biHeight = m_sizeImage.cy;
        bi.bmiHeader.biPlanes = 1;
        bi.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        hbmp = ::CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!hbmp) return -1;
        memset(bits, 0, (size_t)m_sizeImage.cx * m_sizeImage.cy * 4);
    } else {
        HDC screen = ::GetDC(nullptr);
        hbmp = ::CreateCompatibleBitmap(screen, m_sizeImage.cx, m_sizeImage.cy);
        ::ReleaseDC(nullptr, screen);
        if (!hbmp) return -1;
    }
    HDC dc = ::CreateCompatibleDC(nullptr);
    {
        ScopedSelect sel(dc, hbmp);
        if (!alpha) {
            RECT r = {0, 0, m_sizeImage.cx, m_sizeImage.cy};
            ::FillRect(dc, &r, (HBRUSH)kvoGlobalData.m_brBtnFace.GetSafeHandle());
        }
        // A null icon leaves a blank cell that is still appended.
        if (hIcon) ::DrawStateW(dc, nullptr, nullptr, (LPARAM)hIcon, 0, 0, 0, m_sizeImage.cx, m_sizeImage.cy, DST_ICON);
    }
    ::DeleteDC(dc);
    if (alpha) {
        m_nBitsPerPixel = 32;
        PremultiplyAlpha(hbmp);
    }
    // AddImage copies the pixels into the strip, so the temporary cell bitmap is deleted right
    // after.
    const int index = AddImage(hbmp);
    ::DeleteObject(hbmp);
    return index;
}

BOOL CKvoPToolBarImages::ReplaceImage(int iImage, HBITMAP hbmp) {
    // Only strips loaded from a file accept a replacement.
    return m_bUserImagesList && CopyIntoCell(iImage, hbmp);
}

BOOL CKvoPToolBarImages::UpdateImage(int iImage, HBITMAP hbmp) {
    // Refused when the file loaded last was read-only.
    return !m_bReadOnly && CopyIntoCell(iImage, hbmp);
}

// Copies the top-left cell-sized area of hbmp into cell iImage at x = iImage * width. Example:
// cell 2 of 16-wide cells starts at x 32.
BOOL CKvoPToolBarImages::CopyIntoCell(int iImage, HBITMAP hbmp) {
    if (m_bIsTemporary || !hbmp || !m_hbmImageWell || iImage < 0 || iImage >= m_iCount) return FALSE;
    HDC dcDst = ::CreateCompatibleDC(nullptr);
    HDC dcSrc = ::CreateCompatibleDC(nullptr);
    BOOL ok = FALSE;
    {
        ScopedSelect a(dcDst, m_hbmImageWell), b(dcSrc, hbmp);
        ok = ::BitBlt(dcDst, iImage * m_sizeImage.cx, 0, m_sizeImage.cx, m_sizeImage.cy, dcSrc, 0, 0, SRCCOPY);
    }
    ::DeleteDC(dcDst);
    ::DeleteDC(dcSrc);
    if (!ok) return FALSE;
    m_bModified = TRUE;
    if (m_hbmImageLight) ::DeleteObject(m_hbmImageLight);
    m_hbmImageLight = nullptr;
    return TRUE;
}

// The cell size, transparent colour and temporary flag are kept; an alias is left alone.
void CKvoPToolBarImages::Clear() {
    if (m_bIsTemporary) return;
    DeleteStrip();
    m_lstOrigResIds.clear();
    m_lstOrigResInstances.clear();
    m_mapOrigResOffsets.clear();
    m_strUDLPath.Empty();
    m_bUserImagesList = FALSE;
    m_iCount = 0;
    m_bModified = FALSE;
    m_bIsGray = FALSE;
    m_nGrayPercentage = 0;
    m_nBitsPerPixel = 0;
}

BOOL CKvoPToolBarImages::CopyTo(CKvoPToolBarImages& dest) const {
    // Makes separate copies of both bitmaps. Returns FALSE only for an alias destination or when
    // the strip copy fails; a failed light copy is rebuilt later.
    if (dest.m_bIsTemporary) return FALSE;
    dest.Clear();
    dest.m_sizeImage = m_sizeImage;
    dest.m_sizeImageDest = m_sizeImageDest;
    dest.m_bUserImagesList = m_bUserImagesList;
    dest.m_strUDLPath = m_strUDLPath;
    dest.m_bModified = m_bModified;
    dest.m_iCount = m_iCount;
    dest.m_clrTransparent = m_clrTransparent;
    dest.m_bReadOnly = m_bReadOnly;
    dest.m_clrImageShadow = m_clrImageShadow;
    dest.m_bFadeInactive = m_bFadeInactive;
    dest.m_nBitsPerPixel = m_nBitsPerPixel;
    if (m_hbmImageWell)
        dest.m_hbmImageWell = (HBITMAP)::CopyImage(m_hbmImageWell, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (m_hbmImageLight)
        dest.m_hbmImageLight = (HBITMAP)::CopyImage(m_hbmImageLight, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    dest.m_lstOrigResIds = m_lstOrigResIds;
    dest.m_mapOrigResOffsets = m_mapOrigResOffsets;
    dest.m_lstOrigResInstances = m_lstOrigResInstances;
    return !m_hbmImageWell || dest.m_hbmImageWell;
}

// The destination shares the strip handle without owning it. The temporary flag stops its
// destructor and editors from touching it, so it must not be used after the source deletes or
// replaces its strip.
void CKvoPToolBarImages::MakeAlias(CKvoPToolBarImages& dest) const {
    dest.Clear();
    dest.m_bIsTemporary = TRUE;
    dest.m_bReadOnly = TRUE;
    dest.m_sizeImage = m_sizeImage;
    dest.m_sizeImageDest = m_sizeImageDest;
    dest.m_hbmImageWell = m_hbmImageWell;
    dest.m_bUserImagesList = m_bUserImagesList;
    dest.m_iCount = m_iCount;
    dest.m_nBitsPerPixel = m_nBitsPerPixel;
}

// Treats the whole strip as one image at the strip's size.
void CKvoPToolBarImages::SetSingleImage() {
    if (!m_hbmImageWell) return;
    m_sizeImage = BitmapSize(m_hbmImageWell);
    m_iCount = 1;
    UpdateFadedImage();
}

// --- pixel work

BOOL CKvoPToolBarImages::UpdateFadedImage() {
    // Applies only to strips of 1 to 4 bits per pixel, or any known depth when m_bAlwaysLight is
    // set; otherwise FALSE and the light copy is left as it is.
    if (!((m_nBitsPerPixel <= 4 || m_bAlwaysLight) && m_nBitsPerPixel != 0)) return FALSE;
    if (m_hbmImageLight) ::DeleteObject(m_hbmImageLight);
    m_hbmImageLight = nullptr;
    if (!m_hbmImageWell) return TRUE;
    // On palette displays or 9x systems no light copy is made, but TRUE is still returned, and
    // BeginDraw then turns fading off.
    if (kvoGlobalData.m_nBitsPerPixel <= 8 || kvoGlobalData.m_bIsWindows9x) return TRUE;
    int w = 0, h = 0;
    HBITMAP hDib = CopyToDib32(m_hbmImageWell, nullptr, &w, &h);
    if (!hDib) return FALSE;
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    {
        ScopedSelect sel(dc, hDib);
        COLORREF clrT = m_clrTransparent == (COLORREF)-1 ? kvoGlobalData.m_clrBtnFace : m_clrTransparent;
        // Alpha strips keep their transparency in the alpha byte, so no colour is spared from
        // highlighting.
        if (Is32BitAlpha()) clrT = (COLORREF)-1;
        CKvoPDrawManager dm(dc);
        dm.HighlightRect(CRect(0, 0, w, h), m_nLightPercentage, clrT, 0, (COLORREF)-1);
    }
    m_hbmImageLight = hDib;
    return TRUE;
}

BOOL CKvoPToolBarImages::MakeGray(int nPercentage) {
    // The settings are stored even when graying is skipped below, so Reload can apply it later.
    m_bIsGray = TRUE;
    m_nGrayPercentage = nPercentage;
    if (!m_hbmImageWell || kvoGlobalData.m_nBitsPerPixel <= 8 || kvoGlobalData.m_bIsWindows9x) return TRUE;
    // A zero or negative percentage means 130.
    if (nPercentage <= 0) nPercentage = 130;
    DWORD* bits = nullptr;
    int w = 0, h = 0;
    HBITMAP hDib = CopyToDib32(m_hbmImageWell, &bits, &w, &h);
    if (!hDib) return FALSE;
    // Each pixel's saturation drops to zero while hue and lightness stay, the result is scaled by
    // the percentage, and the colours are premultiplied by the pixel's own alpha. Example: 130
    // scales by 1.3, and with alpha 128 a channel of 200 becomes 200 * 128 / 255 = 100.
    if (Is32BitAlpha()) {
        for (int i = 0; i < w * h; i++) {
            const DWORD px = bits[i];
            const DWORD a = px >> 24;
            double hue, light, sat;
            CKvoPDrawManager::RgbToHls(PixelToColor(px), &hue, &light, &sat);
            COLORREF gray = CKvoPDrawManager::HlsToRgb(hue, light, 0);
            const double f = nPercentage / 100.0;
            gray = CKvoPDrawManager::ScaleRgb(gray, f, f, f);
            const DWORD r = GetRValue(gray) * a / 255, g = GetGValue(gray) * a / 255, b = GetBValue(gray) * a / 255;
            bits[i] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    } else {
        CDC dc;
        dc.Attach(::CreateCompatibleDC(nullptr));
        ScopedSelect sel(dc, hDib);
        CKvoPDrawManager dm(dc);
        dm.GrayRect(CRect(0, 0, w, h), nPercentage,
                    m_clrTransparent == (COLORREF)-1 ? kvoGlobalData.m_clrBtnFace : m_clrTransparent);
    }
    ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hDib;
    return TRUE;
}

void CKvoPToolBarImages::RetintColors(COLORREF clrBase, COLORREF clrTone) {
    if (!m_hbmImageWell || m_bIsTemporary) return;
    double hB, lB, sB, hT, lT, sT;
    CKvoPDrawManager::RgbToHls(clrBase, &hB, &lB, &sB);
    CKvoPDrawManager::RgbToHls(clrTone, &hT, &lT, &sT);
    // Each pixel is moved in HLS space by the difference between the tone and the base. Example:
    // base hue 0.2 and tone 0.5 shift hue by 0.3, so a pixel at 0.8 clamps to 1.0.
    const double dH = hT - hB, dL = lT - lB, dS = sT - sB;
    auto retint = [&](COLORREF clr) {
        double h, l, s;
        CKvoPDrawManager::RgbToHls(clr, &h, &l, &s);
        const double nh = std::clamp(h + dH, 0.0, 1.0);
        // With a tone hue above 0.5, the pixel's own lightness is kept.
        const double nl = hT > 0.5 ? l : std::clamp(l + dL, 0.0, 1.0);
        const double ns = std::clamp(s + dS, 0.0, 1.0);
        return CKvoPDrawManager::HlsToRgb(nh, nl, ns);
    };
    int w = 0, h = 0;
    // A 32-bit DIB strip is changed in place, skipping fully transparent pixels and keeping each
    // alpha byte; this path leaves the light copy as it is.
    if (DWORD* bits = m_nBitsPerPixel == 32 ? Dib32Bits(m_hbmImageWell, w, h) : nullptr) {
        for (int i = 0; i < w * h; i++)
            if (bits[i] >> 24) bits[i] = ColorToPixel(retint(PixelToColor(bits[i])), bits[i] >> 24);
        return;
    }
    DWORD* copyBits = nullptr;
    HBITMAP hDib = CopyToDib32(m_hbmImageWell, &copyBits, &w, &h);
    if (!hDib) return;
    const COLORREF clrT = m_clrTransparent == (COLORREF)-1 ? kvoGlobalData.m_clrBtnFace : m_clrTransparent;
    // Other strips go through a 32-bit copy that keeps the transparent colour and writes
    // recoloured pixels with zero alpha.
    for (int i = 0; i < w * h; i++) {
        const COLORREF clr = PixelToColor(copyBits[i]);
        if (clr != clrT) copyBits[i] = ColorToPixel(retint(clr), 0);
    }
    ::DeleteObject(m_hbmImageWell);
    m_hbmImageWell = hDib;
    if (m_hbmImageLight) ::DeleteObject(m_hbmImageLight);
    m_hbmImageLight = nullptr;
}

BOOL CKvoPToolBarImages::MapColors(BOOL bBlueFirst, COLORREF clrFrom, COLORREF clrTo) {
    if (m_bIsTemporary) return FALSE;
    // MapBitmapColors may replace m_hbmImageWell with a 32-bit copy through its reference
    // parameter.
    if (!MapBitmapColors(m_hbmImageWell, bBlueFirst, clrFrom, clrTo)) return FALSE;
    if (m_hbmImageLight) ::DeleteObject(m_hbmImageLight);
    m_hbmImageLight = nullptr;
    return TRUE;
}

BOOL CKvoPToolBarImages::Mirror() {
    if (!m_hbmImageWell || !MirrorBitmap(m_hbmImageWell, m_sizeImage.cx)) return FALSE;
    // The light copy is mirrored too, so faded drawing matches the strip.
    if (m_hbmImageLight) MirrorBitmap(m_hbmImageLight, m_sizeImage.cx);
    return TRUE;
}

BOOL CKvoPToolBarImages::PremultiplyAlpha(HBITMAP hbmp) {
    int w = 0, h = 0;
    // Only 32-bit DIB sections are changed; any other bitmap gives FALSE. Each run scales the
    // colours again, so a bitmap should be premultiplied once. Example: alpha 128 and red 255 give
    // 255 * 128 / 255 = 128.
    DWORD* bits = Dib32Bits(hbmp, w, h);
    if (!bits) return FALSE;
    for (int i = 0; i < w * h; i++) {
        const DWORD px = bits[i];
        const DWORD a = px >> 24;
        const DWORD r = ((px >> 16) & 0xFF) * a / 255, g = ((px >> 8) & 0xFF) * a / 255, b = (px & 0xFF) * a / 255;
        bits[i] = (a << 24) | (r << 16) | (g << 8) | b;
    }
    return TRUE;
}

// Reverses the columns of each cell on its own and keeps the cell order. Example: with 4-wide
// cells, columns 0 and 3 swap, then 1 and 2. A middle column of an odd width stays, and a partial
// last cell is left alone.
BOOL CKvoPToolBarImages::MirrorBitmap(HBITMAP& hbmp, int cxImage) {
    if (!hbmp || cxImage <= 0) return FALSE;
    int w = 0, h = 0;
    DWORD* bits = Dib32Bits(hbmp, w, h);
    HBITMAP hCopy = nullptr;
    if (!bits) {
        hCopy = CopyToDib32(hbmp, &bits, &w, &h);
        if (!hCopy) return FALSE;
    }
    const int cells = w / cxImage;
    for (int row = 0; row < h; row++) {
        DWORD* line = bits + (size_t)row * w;
        for (int cell = 0; cell < cells; cell++) {
            DWORD* p = line + cell * cxImage;
            for (int j = 0; j < cxImage / 2; j++) std::swap(p[j], p[cxImage - 1 - j]);
        }
    }
    // A non-32-bit strip was mirrored in a 32-bit copy, which now replaces the caller's handle.
    if (hCopy) {
        ::DeleteObject(hbmp);
        hbmp = hCopy;
    }
    return TRUE;
}

BOOL CKvoPToolBarImages::MapBitmapColors(HBITMAP& hbmp, BOOL bBlueFirst, COLORREF clrFrom, COLORREF clrTo) {
    if (!hbmp) return FALSE;
    // Standard mapping is used when clrFrom is -1, a single replacement when both colours are
    // given, and a clrFrom without clrTo is refused.
    if (clrFrom != (COLORREF)-1 && clrTo == (COLORREF)-1) return FALSE;
    // A 32-bit strip keeps its alpha: it is changed in place.
    int w = 0, h = 0;
    DWORD* bits = Dib32Bits(hbmp, w, h);
    HBITMAP hCopy = nullptr;
    if (!bits) {
        hCopy = CopyToDib32(hbmp, &bits, &w, &h);
        if (!hCopy) return FALSE;
    }
    for (int i = 0; i < w * h; i++) {
        const COLORREF clr = PixelToColor(bits[i]);
        COLORREF mapped = clr;
        if (clrFrom == (COLORREF)-1)
            mapped = MapStandardColor(clr, bBlueFirst);
        else if (clr == clrFrom)
            mapped = clrTo;
        // Only changed pixels are rewritten, and each keeps its alpha byte. TRUE is returned even
        // when nothing matched.
        if (mapped != clr) bits[i] = ColorToPixel(mapped, bits[i] >> 24);
    }
    if (hCopy) {
        ::DeleteObject(hbmp);
        hbmp = hCopy;
    }
    return TRUE;
}

// Example: RGB(0xC0, 0xC0, 0xC0) becomes the current button face colour, with red and blue swapped
// for bBlueFirst. Colours outside the table pass through unchanged.
COLORREF CKvoPToolBarImages::MapStandardColor(COLORREF clr, BOOL bBlueFirst) {
    for (const auto& entry : kStandardColors) {
        if (entry.clrStd == clr) {
            const COLORREF sys = CachedSysColor(entry.nSysColor);
            return bBlueFirst ? SwapRedBlue(sys) : sys;
        }
    }
    return clr;
}

COLORREF CKvoPToolBarImages::UnmapSystemColor(COLORREF clr, BOOL bBlueFirst) {
    // When two standard colours map to the same system colour, the earlier row wins, in the order
    // text, shadow, face, highlight.
    for (const auto& entry : kStandardColors) {
        COLORREF sys = CachedSysColor(entry.nSysColor);
        if (bBlueFirst) sys = SwapRedBlue(sys);
        if (sys == clr) return entry.clrStd;
    }
    return clr;
}

void CKvoPToolBarImages::BlitTransparent(CDC* pDcDest, int x, int y, int nWidth, int nHeight, CDC* pDcSrc, int xSrc,
                                         int ySrc, COLORREF colorTransparent, int nWidthDest, int nHeightDest) {
    if (!pDcDest || !pDcSrc || nWidth <= 0 || nHeight <= 0) return;
    // -1 for a destination size means the source size is used, with no stretching.
    const int cx = nWidthDest == -1 ? nWidth : nWidthDest;
    const int cy = nHeightDest == -1 ? nHeight : nHeightDest;
    HDC dcImage = ::CreateCompatibleDC(*pDcDest);
    HDC dcMask = ::CreateCompatibleDC(*pDcDest);
    HBITMAP bmpImage = ::CreateCompatibleBitmap(*pDcDest, cx, cy);
    HBITMAP bmpMask = ::CreateBitmap(cx, cy, 1, 1, nullptr);
    if (dcImage && dcMask && bmpImage && bmpMask) {
        ScopedSelect a(dcImage, bmpImage), b(dcMask, bmpMask);
        if (cx == nWidth && cy == nHeight)
            ::BitBlt(dcImage, 0, 0, cx, cy, *pDcSrc, xSrc, ySrc, SRCCOPY);
        else
            ::StretchBlt(dcImage, 0, 0, cx, cy, *pDcSrc, xSrc, ySrc, nWidth, nHeight, SRCCOPY);
        // The mask: white where the picture has the transparent colour.
        ::SetBkColor(dcImage, colorTransparent);
        ::BitBlt(dcMask, 0, 0, cx, cy, dcImage, 0, 0, SRCCOPY);
        // Transparent pixels of the picture become black.
        ::SetBkColor(dcImage, RGB(0, 0, 0));
        ::SetTextColor(dcImage, RGB(255, 255, 255));
        ::BitBlt(dcImage, 0, 0, cx, cy, dcMask, 0, 0, SRCAND);
        // The destination is cleared where the picture goes, then the picture is or-ed in.
        const COLORREF oldBk = ::SetBkColor(*pDcDest, RGB(255, 255, 255));
        // When a monochrome mask is blitted to colour, white mask bits take the background colour
        // and black bits the text colour; these settings make the transparent area white and the
        // picture area black.
        const COLORREF oldText = ::SetTextColor(*pDcDest, RGB(0, 0, 0));
        ::BitBlt(*pDcDest, x, y, cx, cy, dcMask, 0, 0, SRCAND);
        ::BitBlt(*pDcDest, x, y, cx, cy, dcImage, 0, 0, SRCPAINT);
        ::SetBkColor(*pDcDest, oldBk);
        ::SetTextColor(*pDcDest, oldText);
    }
    if (bmpMask) ::DeleteObject(bmpMask);
    if (bmpImage) ::DeleteObject(bmpImage);
    if (dcMask) ::DeleteDC(dcMask);
    if (dcImage) ::DeleteDC(dcImage);
}

void CKvoPToolBarImages::FillCheckedBackground(CDC* pDC, CRect rect) {
    if (pDC) ::FillRect(*pDC, &rect, (HBRUSH)kvoGlobalData.m_brLight.GetSafeHandle());
}

// --- drawing

BOOL CKvoPToolBarImages::BeginDraw(CKvoPDrawState& ds, CSize sizeImageDest, BOOL bFadeInactive) {
    // Must be paired with EndDraw on the same ds. The strip and a fresh mask bitmap, 2 pixels
    // larger than a cell each way, are selected into the shared DCs, and the replaced objects are
    // kept in ds.
    ds = CKvoPDrawState{};
    if (!m_hbmImageWell || !EnsureShared()) return FALSE;
    // Fading is used only below 32 bits and only when a light copy exists or can be made;
    // otherwise bFadeInactive is turned off.
    if (bFadeInactive && m_nBitsPerPixel < 32 && !m_hbmImageLight) UpdateFadedImage();
    m_bStretch = FALSE;
    if (!m_hbmImageLight || (m_nBitsPerPixel > 4 && !m_bAlwaysLight) || m_nBitsPerPixel == 0) bFadeInactive = FALSE;
    m_bFadeInactive = bFadeInactive;

    HBITMAP hImage = (m_bFadeInactive && m_nBitsPerPixel < 32) ? m_hbmImageLight : m_hbmImageWell;
    ds.hbmMono = ::CreateBitmap(m_sizeImage.cx + 2, m_sizeImage.cy + 2, 1, 1, nullptr);
    if (!ds.hbmMono) return FALSE;
    ds.hbmOldGlyphs = (HBITMAP)::SelectObject(s_hDCGlyphs, hImage);
    ds.hbmMonoOld = (HBITMAP)::SelectObject(s_hDCMono, ds.hbmMono);
    // If either selection fails, both are undone and ds is cleared, so EndDraw has nothing to
    // restore.
    if (!ds.hbmOldGlyphs || !ds.hbmMonoOld) {
        if (ds.hbmOldGlyphs) ::SelectObject(s_hDCGlyphs, ds.hbmOldGlyphs);
        if (ds.hbmMonoOld) ::SelectObject(s_hDCMono, ds.hbmMonoOld);
        ::DeleteObject(ds.hbmMono);
        ds = CKvoPDrawState{};
        return FALSE;
    }
    // Draw refuses to run without this mask, so BeginDraw must have succeeded.
    m_hbmCurMask = ds.hbmMono;

    // A destination size under 1 in either direction means the cell size.
    m_sizeImageDest = (sizeImageDest.cx < 1 || sizeImageDest.cy < 1) ? m_sizeImage : sizeImageDest;
    // Without stretching or a transparent colour, Draw paints directly and no memory DC is needed.
    if (m_sizeImageDest == m_sizeImage && TransparentInEffect() == (COLORREF)-1) return TRUE;
    m_bStretch = m_sizeImageDest != m_sizeImage;
    // The memory DC is one cell plus 2 pixels each way and is made once per sequence; EndDraw
    // frees it.
    if (!m_dcMem.GetSafeHdc()) {
        HDC screen = ::GetDC(nullptr);
        m_dcMem.Attach(::CreateCompatibleDC(screen));
        m_bmpMem.Attach(::CreateCompatibleBitmap(screen, m_sizeImage.cx + 2, m_sizeImage.cy + 2));
        ::ReleaseDC(nullptr, screen);
        m_hbmOldMem = ::SelectObject(m_dcMem, m_bmpMem.GetSafeHandle());
    }
    return TRUE;
}

void CKvoPToolBarImages::EndDraw(CKvoPDrawState& ds) {
    // Restores the shared DCs' previous objects before deleting the mask, which must no longer be
    // selected when it is deleted.
    if (ds.hbmMonoOld) ::SelectObject(s_hDCMono, ds.hbmMonoOld);
    if (ds.hbmOldGlyphs) ::SelectObject(s_hDCGlyphs, ds.hbmOldGlyphs);
    if (ds.hbmMono) ::DeleteObject(ds.hbmMono);
    // The mask pointer is cleared only if it still belongs to this sequence.
    if (m_hbmCurMask == ds.hbmMono) m_hbmCurMask = nullptr;
    ds = CKvoPDrawState{};
    m_sizeImageDest = CSize(0, 0);
    if (m_dcMem.GetSafeHdc()) {
        if (m_hbmOldMem) ::SelectObject(m_dcMem, m_hbmOldMem);
        m_hbmOldMem = nullptr;
        m_bmpMem.DeleteObject();
        m_dcMem.DeleteDC();
    }
    m_bFadeInactive = FALSE;
    m_bStretch = FALSE;
}

// Builds the cell's mask in s_hDCMono. The 2-pixel border stays white, and with the glyph
// background set to the transparent colour, pixels of that colour turn white and all others black.
// Requires the strip to be selected in s_hDCGlyphs, as Draw does.
void CKvoPToolBarImages::CreateMask(int iImage, BOOL bHilite, BOOL bHiliteShadow) {
    ::PatBlt(s_hDCMono, 0, 0, m_sizeImage.cx + 2, m_sizeImage.cy + 2, WHITENESS);
    const COLORREF clrT = TransparentInEffect();
    const COLORREF oldBk = ::SetBkColor(s_hDCGlyphs, clrT == (COLORREF)-1 ? kvoGlobalData.m_clrBtnFace : clrT);
    ::BitBlt(s_hDCMono, 0, 0, m_sizeImage.cx, m_sizeImage.cy, s_hDCGlyphs, iImage * m_sizeImage.cx, 0, SRCCOPY);
    // With bHilite, pixels in the highlight colour are also or-ed in as white.
    if (bHilite) {
        ::SetBkColor(s_hDCGlyphs, kvoGlobalData.m_clrBtnHilite);
        ::BitBlt(s_hDCMono, 0, 0, m_sizeImage.cx, m_sizeImage.cy, s_hDCGlyphs, iImage * m_sizeImage.cx, 0, SRCPAINT);
        // The mask is and-ed with itself moved one pixel down and right, so each black pixel also
        // darkens its lower-right neighbour.
        if (bHiliteShadow) ::BitBlt(s_hDCMono, 1, 1, m_sizeImage.cx + 1, m_sizeImage.cy + 1, s_hDCMono, 0, 0, SRCAND);
    }
    ::SetBkColor(s_hDCGlyphs, oldBk);
}

BOOL CKvoPToolBarImages::Draw(CDC* pDC, int x, int y, int iImage, BOOL bDisabled, BOOL bShadow, BOOL bInactive) {
    if (!pDC || iImage < 0 || iImage >= m_iCount || !m_hbmCurMask) return FALSE;
    // Shadows are skipped on palette displays, and the call still reports success.
    if (bShadow && kvoGlobalData.m_nBitsPerPixel <= 8) return TRUE;

    // This strip's cells and mask go into the shared DCs for this call only, so another
    // strip's sequence open around or inside this one finds its own selections again.
    const BOOL useFaded = m_bFadeInactive && m_nBitsPerPixel < 32 && bInactive && m_hbmImageLight;
    ScopedSelect selImage(s_hDCGlyphs, useFaded ? m_hbmImageLight : m_hbmImageWell);
    ScopedSelect selMask(s_hDCMono, m_hbmCurMask);

    BOOL bStretch = m_bStretch;
    // Alpha strips never stretch through the memory DC, since AlphaBlend stretches to
    // m_sizeImageDest itself.
    if (Is32BitAlpha() && bStretch) bStretch = FALSE;
    const BOOL bAlphaStretch = Is32BitAlpha() && m_bStretch;
    const COLORREF clrTransparent = TransparentInEffect();
    COLORREF clrGray = clrTransparent;

    HDC target = *pDC;
    int xTarget = x, yTarget = y;
    // Drawing goes to the memory DC when stretching or a transparent colour applies, and it is
    // copied out at the end.
    const BOOL useMem = (bStretch || clrTransparent != (COLORREF)-1) && m_dcMem.GetSafeHdc();
    if (useMem) {
        target = m_dcMem;
        xTarget = yTarget = 0;
        RECT cell = {0, 0, m_sizeImage.cx + 2, m_sizeImage.cy + 2};
        // The cell is filled with the transparent colour, so the final transparent copy drops the
        // background.
        if (clrTransparent == (COLORREF)-1 || clrTransparent == kvoGlobalData.m_clrBtnFace) {
            ::FillRect(target, &cell, (HBRUSH)kvoGlobalData.m_brBtnFace.GetSafeHandle());
        } else {
            HBRUSH br = ::CreateSolidBrush(clrTransparent);
            ::FillRect(target, &cell, br);
            ::DeleteObject(br);
        }
        // On 16-bit displays the fill colour is read back, since the stored pixel can differ from
        // the requested colour, and graying must spare the colour actually present.
        if (bDisabled && kvoGlobalData.m_nBitsPerPixel == 16) clrGray = ::GetPixel(target, 0, 0);
    }

    BOOL bGrayDisabled = FALSE;
    // Deep strips are grayed after drawing instead of drawn as a mask.
    if (bDisabled && m_nBitsPerPixel >= 24) {
        bGrayDisabled = TRUE;
        bDisabled = FALSE;
    }
    if (bShadow && Is32BitAlpha()) bShadow = FALSE;

    // Disabled and shadow images are drawn from the mask only. The optional emboss paints the
    // highlight brush one pixel down and right, then the shadow or shadow-colour brush goes at the
    // image's own position.
    if (bDisabled || bShadow) {
        CreateMask(iImage, TRUE, FALSE);
        const COLORREF oldText = ::SetTextColor(target, bShadow ? m_clrImageShadow : RGB(0, 0, 0));
        const COLORREF oldBk = ::SetBkColor(target, RGB(255, 255, 255));
        if (bDisabled) {
            CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
            HBRUSH hilite = ::GetSysColorBrush(COLOR_BTNHIGHLIGHT);
            if (look->IsEmbossDisabledImage() && hilite) {
                HGDIOBJ old = ::SelectObject(target, hilite);
                ::BitBlt(target, xTarget + 1, yTarget + 1, m_sizeImage.cx + 2, m_sizeImage.cy + 2, s_hDCMono, 0, 0,
                         0xB8074A);
                ::SelectObject(target, old);
            }
        }
        HBRUSH shadow = ::GetSysColorBrush(COLOR_BTNSHADOW);
        if (bShadow) shadow = ::CreateSolidBrush(m_clrImageShadow);
        HGDIOBJ old = ::SelectObject(target, shadow);
        ::BitBlt(target, xTarget, yTarget, m_sizeImage.cx + 2, m_sizeImage.cy + 2, s_hDCMono, 0, 0, 0xB8074A);
        ::SelectObject(target, old);
        if (bShadow) ::DeleteObject(shadow);
        ::SetTextColor(target, oldText);
        ::SetBkColor(target, oldBk);
    } else {
        BOOL blended = FALSE;
        if (Is32BitAlpha()) {
            // A disabled alpha image is drawn at constant alpha 127, and a faded inactive one at
            // 150; the fade wins when both apply.
            BLENDFUNCTION bf{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
            if (bGrayDisabled) bf.SourceConstantAlpha = 127;
            if (bInactive && m_bFadeInactive) bf.SourceConstantAlpha = 150;
            const CSize dest = bAlphaStretch ? m_sizeImageDest : m_sizeImage;
            blended = s_pfAlphaBlend(target, xTarget, yTarget, dest.cx, dest.cy, s_hDCGlyphs, iImage * m_sizeImage.cx,
                                     0, m_sizeImage.cx, m_sizeImage.cy, bf);
        }
        // Non-alpha strips, and alpha strips whose AlphaBlend call fails, are copied as they are.
        if (!blended) {
            ::BitBlt(target, xTarget, yTarget, m_sizeImage.cx, m_sizeImage.cy, s_hDCGlyphs, iImage * m_sizeImage.cx, 0,
                     SRCCOPY);
            if (bGrayDisabled) {
                CDC* pTarget = target == *pDC ? pDC : &m_dcMem;
                CKvoPDrawManager dm(*pTarget);
                // The gray pass leaves the clrGray colour untouched and tints the rest toward the
                // look's disabled colour.
                dm.GrayRect(CRect(xTarget, yTarget, xTarget + m_sizeImage.cx + 2, yTarget + m_sizeImage.cy + 2), -1,
                            clrGray == (COLORREF)-1 ? kvoGlobalData.m_clrBtnFace : clrGray,
                            CKvoPVisualManager::GetInstance()->GetToolbarDisabledColor());
            }
        }
    }

    // The memory DC result goes to the real DC without its fill colour, stretched to
    // m_sizeImageDest when needed.
    if (useMem) {
        const COLORREF clr = clrTransparent == (COLORREF)-1 ? kvoGlobalData.m_clrBtnFace : clrTransparent;
        if (bStretch)
            BlitTransparent(pDC, x, y, m_sizeImage.cx, m_sizeImage.cy, &m_dcMem, 0, 0, clr, m_sizeImageDest.cx,
                            m_sizeImageDest.cy);
        else
            BlitTransparent(pDC, x, y, m_sizeImage.cx, m_sizeImage.cy, &m_dcMem, 0, 0, clr);
    }
    return TRUE;
}

// --- output

HICON CKvoPToolBarImages::GetImageIcon(int iIndex) const {
    // Builds a temporary image list whose depth follows the strip. 32-bit strips use their alpha
    // with no mask, and other depths mask out the transparent colour.
    if (!m_hbmImageWell || iIndex < 0 || iIndex >= m_iCount) return nullptr;
    UINT flags;
    switch (m_nBitsPerPixel) {
    case 8: flags = ILC_COLOR8 | ILC_MASK; break;
    case 16: flags = ILC_COLOR16 | ILC_MASK; break;
    case 24: flags = ILC_COLOR24 | ILC_MASK; break;
    case 32: flags = ILC_COLOR32; break;
    default: flags = ILC_COLOR4 | ILC_MASK; break;
    }
    HIMAGELIST list = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, flags, 0, 0);
    if (!list) return nullptr;
    HBITMAP copy = (HBITMAP)::CopyImage(m_hbmImageWell, IMAGE_BITMAP, 0, 0, 0);
    HICON icon = nullptr;
    if (copy) {
        // The whole strip is added, so list index iIndex is cell iIndex. The returned icon is the
        // caller's to destroy.
        ImageList_AddMasked(list, copy,
                            m_clrTransparent == (COLORREF)-1 ? kvoGlobalData.m_clrBtnFace : m_clrTransparent);
        icon = ImageList_GetIcon(list, iIndex, ILD_NORMAL);
        ::DeleteObject(copy);
    }
    ImageList_Destroy(list);
    return icon;
}

// Draws a picture of the given size on a button-face background through the callback and puts it
// on the clipboard as a bitmap. Each failure shows a message, deletes the bitmap and returns
// FALSE.
BOOL KvoCopyPictureToClipboard(const CSize& size, const std::function<void(CDC&)>& draw) {
    try {
        CWinApp* app = AfxGetApp();
        CWnd* main = app ? app->m_pMainWnd : nullptr;
        HDC screen = ::GetDC(nullptr);
        HBITMAP hbmp = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
        CDC dc;
        dc.Attach(::CreateCompatibleDC(screen));
        ::ReleaseDC(nullptr, screen);
        if (!hbmp || !dc.GetSafeHdc()) {
            if (hbmp) ::DeleteObject(hbmp);
            AfxMessageBox(kIdsCopyImageFailed);
            return FALSE;
        }
        {
            // The bitmap is deselected before it is handed to the clipboard.
            ScopedSelect sel(dc, hbmp);
            RECT r = {0, 0, size.cx, size.cy};
            ::FillRect(dc, &r, (HBRUSH)kvoGlobalData.m_brBtnFace.GetSafeHandle());
            draw(dc);
        }
        // The main window, when present, becomes the clipboard's owner.
        if (!::OpenClipboard(main ? main->GetSafeHwnd() : nullptr)) {
            ::DeleteObject(hbmp);
            AfxMessageBox(kIdsCopyImageFailed);
            return FALSE;
        }
        if (!::EmptyClipboard()) {
            ::CloseClipboard();
            ::DeleteObject(hbmp);
            AfxMessageBox(kIdsCopyImageFailed);
            return FALSE;
        }
        // The clipboard owns the bitmap only when it took it; a refusal is reported as one.
        const BOOL taken = ::SetClipboardData(CF_BITMAP, hbmp) != nullptr;
        ::CloseClipboard();
        if (!taken) {
            ::DeleteObject(hbmp);
            AfxMessageBox(kIdsCopyImageFailed);
            return FALSE;
        }
        return TRUE;
    } catch (CException* e) {
        e->Delete();
        AfxMessageBox(kIdsCopyImageError);
        return FALSE;
    }
}

BOOL CKvoPToolBarImages::CopyImageToClipboard(int iImage) {
    // The cell is drawn through a full BeginDraw, Draw, EndDraw sequence. If BeginDraw fails, the
    // plain background is still copied and TRUE returned.
    return KvoCopyPictureToClipboard(m_sizeImage, [&](CDC& dc) {
        CKvoPDrawState ds;
        if (BeginDraw(ds)) {
            Draw(&dc, 0, 0, iImage);
            EndDraw(ds);
        }
    });
}

// Returns the whole bitmap area minus every pixel equal to clr, removed one pixel at a time, so
// the work grows with the number of matching pixels. Example: in a 2 by 1 bitmap with one matching
// pixel, the region covers only the other pixel. The caller owns the region, and null means the
// bitmap could not be copied.
HRGN KvoCreateRegionFromBitmap(HBITMAP hBmp, COLORREF clr) {
    DWORD* bits = nullptr;
    int w = 0, h = 0;
    HBITMAP copy = CopyToDib32(hBmp, &bits, &w, &h);
    if (!copy) return nullptr;
    HRGN region = ::CreateRectRgn(0, 0, w, h);
    for (int y = 0; y < h; y++) {
        for (int x = 0; x < w; x++) {
            if (PixelToColor(bits[(size_t)y * w + x]) != clr) continue;
            HRGN dot = ::CreateRectRgn(x, y, x + 1, y + 1);
            ::CombineRgn(region, region, dot, RGN_DIFF);
            ::DeleteObject(dot);
        }
    }
    ::DeleteObject(copy);
    return region;
}
