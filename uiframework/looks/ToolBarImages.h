// CKvoPToolBarImages: one horizontal strip of equally sized images (cells) in a single
// bitmap, drawn in the looks toolbars, menus and buttons need: normal, disabled (embossed or
// greyed), shadowed, faded and stretched, with a transparent colour or per-pixel alpha.
//
// Drawing is bracketed: BeginDraw prepares a CKvoPDrawState, any number of Draw calls paint
// cells, EndDraw releases the state. Two memory DCs (image and mask) are shared by every
// strip; each Draw selects its own strip and mask into them and puts back what it found, so
// sequences of different strips may nest or interleave (a toolbar paint that draws menu
// glyphs in the middle of its own sequence is safe).
//
// 32-bit alpha below means: the strip has 32 bits per pixel and AlphaBlend is available. The
// transparent colour is then ignored.
#pragma once
#include <windows.h>
#include <functional>
#include <map>
#include <vector>
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/String.h"

// What BeginDraw selected, for EndDraw to put back.
struct CKvoPDrawState {
    HBITMAP hbmMono = nullptr;       // the monochrome mask of this sequence
    HBITMAP hbmMonoOld = nullptr;    // what the mask DC held before
    HBITMAP hbmOldGlyphs = nullptr;  // what the image DC held before
};

class CKvoPToolBarImages : public CObject {
    DECLARE_DYNAMIC(CKvoPToolBarImages)
public:
    // Throws CResourceException when the shared DCs cannot be made.
    CKvoPToolBarImages();
    ~CKvoPToolBarImages() override;
    CKvoPToolBarImages(const CKvoPToolBarImages&) = delete;
    CKvoPToolBarImages& operator=(const CKvoPToolBarImages&) = delete;

    // --- loading and building
    // Loads a bitmap resource (instance null: the current resource module). With bAdd the
    // cells are appended (an id already added answers TRUE at once), else they replace the strip.
    BOOL LoadResourceBitmap(UINT uiResID, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
    // A bare file name (no slash, backslash or colon) is looked for beside the program.
    BOOL LoadBitmapFile(LPCWSTR lpszBmpFileName);
    // Appends the bitmap's cells (the caller keeps the bitmap); the index of the last cell
    // after the append, -1 on failure with the strip unchanged.
    int AddImage(HBITMAP hbmp, BOOL bSetBitPerPixel = FALSE);
    int AddIcon(HICON hIcon, BOOL bAlphaBlend = FALSE);
    // Only for strips loaded from a file.
    BOOL ReplaceImage(int iImage, HBITMAP hbmp);
    // Copies the bitmap into the cell; refused for a read-only strip.
    BOOL UpdateImage(int iImage, HBITMAP hbmp);
    void Reload();
    void Clear();
    BOOL CopyTo(CKvoPToolBarImages& imageList) const;
    // Makes dest show this strip without owning it; dest then refuses every change.
    void MakeAlias(CKvoPToolBarImages& dest) const;
    void SetSingleImage();

    BOOL UpdateFadedImage();
    BOOL MakeGray(int nPercentage = 130);
    void RetintColors(COLORREF clrBase, COLORREF clrTone);
    // With clrFrom -1 every standard colour goes to its system colour.
    BOOL MapColors(BOOL bBlueFirst, COLORREF clrFrom = (COLORREF)-1, COLORREF clrTo = (COLORREF)-1);
    BOOL Mirror();

    // --- sizes and state
    void SetImageSize(CSize sizeImage) {
        m_sizeImage = sizeImage;
        UpdateCount();
    }
    CSize GetImageSize() const { return m_sizeImage; }
    CSize GetDestImageSize() const { return m_sizeImageDest; }
    int GetCount() const { return m_iCount; }
    HBITMAP GetImageWell() const { return m_hbmImageWell; }
    HBITMAP GetFadedImageWell() const { return m_hbmImageLight; }
    int GetBitsPerPixel() const { return m_nBitsPerPixel; }
    BOOL IsUserImagesList() const { return m_bUserImagesList; }
    BOOL IsModified() const { return m_bModified; }
    BOOL IsReadOnly() const { return m_bReadOnly; }
    BOOL IsTemporary() const { return m_bIsTemporary; }
    BOOL IsStretching() const { return m_bStretch; }
    // The first cell of a resource added with bAdd, -1 when it was not added.
    int GetResourceOffset(UINT uiResID) const;
    COLORREF SetTransparentColor(COLORREF clr) {
        COLORREF old = m_clrTransparent;
        m_clrTransparent = clr;
        return old;
    }
    COLORREF GetTransparentColor() const { return m_clrTransparent; }
    void SetMapTo3DColors(BOOL b) { m_bMapTo3DColors = b; }
    void SetAlwaysLight(BOOL b = TRUE) { m_bAlwaysLight = b; }
    void SetLightPercentage(int n) { m_nLightPercentage = n; }
    BOOL IsGray() const { return m_bIsGray; }
    BOOL IsFadeInEffect() const { return m_bFadeInactive; }

    // --- drawing
    // A destination size with a side below 1 means the cell size.
    BOOL BeginDraw(CKvoPDrawState& ds, CSize sizeImageDest = CSize(0, 0), BOOL bFadeInactive = FALSE);
    BOOL Draw(CDC* pDC, int x, int y, int iImageIndex, BOOL bDisabled = FALSE, BOOL bIndeterminate = FALSE,
              BOOL bInactive = FALSE);
    void EndDraw(CKvoPDrawState& ds);

    // --- output
    // An icon of the cell (the caller destroys it), null on a bad index.
    HICON GetImageIcon(int iIndex) const;
    // FALSE (after a message) when the clipboard did not take the picture.
    BOOL CopyImageToClipboard(int iImage);

    // --- shared
    static void SetMirrorMode(BOOL bMirror) { s_bIsRTL = bMirror; }
    static BOOL IsMirrorMode() { return s_bIsRTL; }
    static BOOL PremultiplyAlpha(HBITMAP hbmp);
    static BOOL MirrorBitmap(HBITMAP& hbmp, int cxImage);
    static BOOL MapBitmapColors(HBITMAP& hbmp, BOOL bBlueFirst, COLORREF clrFrom = (COLORREF)-1,
                                COLORREF clrTo = (COLORREF)-1);
    static COLORREF MapStandardColor(COLORREF clr, BOOL bBlueFirst = FALSE);
    static COLORREF UnmapSystemColor(COLORREF clr, BOOL bBlueFirst = FALSE);
    // Copies the source with clrTransparent left out (destination -1: the source size).
    static void BlitTransparent(CDC* pDcDest, int x, int y, int nWidth, int nHeight, CDC* pDcSrc, int xSrc, int ySrc,
                                COLORREF colorTransparent, int nWidthDest = -1, int nHeightDest = -1);
    static void FillCheckedBackground(CDC* pDC, CRect rect);
    static BOOL IsAlphaAvailable() { return s_pfAlphaBlend != nullptr; }
    // Frees the shared DCs and msimg32 (module exit).
    static void CleanUpShared();

protected:
    void UpdateCount();
    // Copies the bitmap into an existing cell of the strip.
    BOOL CopyIntoCell(int iImage, HBITMAP hbmp);
    void CreateMask(int iImage, BOOL bHilite, BOOL bHiliteShadow);
    BOOL Is32BitAlpha() const { return m_nBitsPerPixel == 32 && s_pfAlphaBlend != nullptr; }
    COLORREF TransparentInEffect() const { return Is32BitAlpha() ? (COLORREF)-1 : m_clrTransparent; }
    void DeleteStrip();
    static BOOL EnsureShared();

    CSize m_sizeImage{16, 15};
    CSize m_sizeImageDest{0, 0};
    HBITMAP m_hbmImageWell = nullptr;
    HBITMAP m_hbmImageLight = nullptr;
    BOOL m_bUserImagesList = FALSE;
    CString m_strUDLPath;
    BOOL m_bModified = FALSE;
    int m_iCount = 0;
    std::vector<UINT> m_lstOrigResIds;
    std::vector<HINSTANCE> m_lstOrigResInstances;
    std::map<UINT, int> m_mapOrigResOffsets;
    BOOL m_bStretch = FALSE;
    CDC m_dcMem;
    CBitmap m_bmpMem;
    HGDIOBJ m_hbmOldMem = nullptr;
    COLORREF m_clrTransparent = (COLORREF)-1;
    BOOL m_bReadOnly = FALSE;
    BOOL m_bIsTemporary = FALSE;
    COLORREF m_clrImageShadow = 0;
    BOOL m_bFadeInactive = FALSE;
    int m_nBitsPerPixel = 0;
    BOOL m_bIsGray = FALSE;
    int m_nGrayPercentage = 0;
    int m_nLightPercentage = 130;
    BOOL m_bMapTo3DColors = TRUE;
    BOOL m_bAlwaysLight = FALSE;
    HBITMAP m_hbmCurMask = nullptr;  // the mask of the open draw sequence

    using AlphaBlendFn = BOOL(WINAPI*)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);
    static HDC s_hDCGlyphs;
    static HDC s_hDCMono;
    static HMODULE s_hmodMsimg32;
    static AlphaBlendFn s_pfAlphaBlend;
    static BOOL s_bIsRTL;
};

// A region of the bitmap's size without every pixel of colour clr; null for a missing or
// unreadable bitmap. The caller deletes the region.
HRGN KvoCreateRegionFromBitmap(HBITMAP hBmp, COLORREF clr);

// Puts a picture of the size on the clipboard (CF_BITMAP, owned by the main window): the
// bitmap is filled with the button face and `draw` paints on it. A failure shows the
// framework's message 16010 (an exception 16008) and answers FALSE.
BOOL KvoCopyPictureToClipboard(const CSize& size, const std::function<void(CDC&)>& draw);
