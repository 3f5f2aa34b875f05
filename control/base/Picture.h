// Pictures of the control: CPicture holds a system picture object (IPicture) and draws it
// stretched, tiled or with white as the transparent colour; CPictureWriter writes a bitmap
// as a picture file; CJpegConverter makes a smaller JPEG of a large picture file before it
// is embedded in a document.
//
// The system's picture object reads BMP, GIF, JPEG, WMF and EMF itself. TGA, PCX, PNG and
// ICO (CImageFile) and TIFF (CTiffImage, first page) are decoded by the control and drawn
// into a bitmap that the picture object holds; transparent parts of PNG and ICO pictures
// become the colour 0xFEFEFE.
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>
#include <functional>
#include <cstdint>
#include <memory>
#include <vector>
#include "control/base/PictureRender.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CBitmap;
class CDC;

class CPicture {
public:
    CPicture() = default;
    ~CPicture();
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    // Releases the current picture and loads the file; on success the HIMETRIC and pixel
    // sizes are set. The format follows the last four characters of the path in capitals:
    // ".TGA", ".PCX", ".PNG", ".ICO" and ".TIF" are converted first; everything else (so
    // also ".jpeg" and ".tiff") goes to the system's loader as it is.
    // Files read by the picture object pass PictureFileAcceptable first; the others are
    // decoded once and drawn into the bitmap the picture object then holds (LoadDrawn).
    bool Load(const wchar_t* path);
    // Releases the current picture and takes what the routine draws into a width x height
    // bitmap filled with 0xFEFEFE; false for a size beyond the image limit or when no
    // bitmap can be made. The routine may free its source once it has drawn.
    bool LoadDrawn(int width, int height, const std::function<void(CDC*)>& draw);
    // Releases the picture object; the sizes stay as they were.
    void Release();
    bool IsEmpty() const { return m_pPicture == nullptr; }

    // (width, height) in screen pixels; 1 x 1 before the first load.
    CSize GetSize() const { return CSize(m_width, m_height); }
    // Size in HIMETRIC (0.01 mm) as the picture object reports it.
    CSize GetHimetricSize() const { return CSize((int)m_hmWidth, (int)m_hmHeight); }

    // The whole picture stretched into the rectangle, upright; a negative width or height
    // mirrors it (pass the far edge as x or y). Nothing when empty.
    void Draw(CDC* pDC, int x, int y, int cx, int cy);
    // Tiles the rectangle with tiles of the picture's pixel size from its top-left corner;
    // the last column and row get the whole picture squeezed into the space left. Only
    // tiles that can show are drawn, many of a size through one pattern.
    void DrawTiled(CDC* pDC, int left, int top, int right, int bottom);
    // Draws through a white memory bitmap; with the flag set pure white pixels leave the
    // destination showing, otherwise the copy is opaque. The bitmap is kept for the next
    // draw at the same size until the picture changes (CPictureRenders), and covers no more
    // than the drawing surface: a larger picture is rendered only where it shows.
    void DrawTransparent(CDC* pDC, int x, int y, int cx, int cy, bool transparent);
    // As DrawTransparent, mirrored horizontally unless x1 < x2 and vertically unless
    // y1 < y2. Its opaque form leaves pure white as 0xFEFEFE (the lowest bit of each
    // channel of the drawn pixels is cleared).
    void DrawTransparentPart(CDC* pDC, int x, int y, int cx, int cy, int x1, int y1, int x2, int y2, bool transparent);

private:
    void DrawThroughWhite(CDC* pDC, int x, int y, int cx, int cy, bool mirrorX, bool mirrorY, bool transparent,
                          bool clearLowBits);
    bool TakeSizes();
    std::shared_ptr<PictureRendering> Render(CDC* pDC, const PictureRenderKey& key, const CRect& window);
    // The same for a target of 24 bits a pixel or more, drawn into a reused 32-bit bitmap
    // and kept as its pixels in memory; null when the system refuses the bitmap.
    std::shared_ptr<PictureRendering> RenderPixels(CDC* pDC, const PictureRenderKey& key, const CRect& window);
    // The pixels of a plain bitmap of 24 or 32 bits, 32 bits each and top row first, read
    // once: stretched from memory, a new size needs no bitmap selected into a context,
    // which costs far more than the stretch of a small picture. Null for other pictures
    // and for ones larger than is worth a copy.
    const uint32_t* SourcePixels(HBITMAP bitmap);

    IPicture* m_pPicture = nullptr;
    OLE_XSIZE_HIMETRIC m_hmWidth = 0;
    OLE_YSIZE_HIMETRIC m_hmHeight = 0;
    int m_width = 1;
    int m_height = 1;
    CPictureRenders m_renders;
    std::vector<uint32_t> m_sourcePixels;
    bool m_sourceRead = false;
};

class CPictureWriter {
public:
    // Writes the bitmap in the format the path's extension names (CImageFile). False when
    // the bitmap cannot be read or the file cannot be written.
    static bool SaveBitmap(CBitmap* pBitmap, const wchar_t* path);
};

class CJpegConverter {
public:
    // Files up to this size are embedded as they are.
    static constexpr ULONGLONG kKeepUpTo = 8192;

    // A temporary JPEG of the picture, at most as large as the screen's larger side, when
    // that is smaller than the file; otherwise the given path itself. The given path is
    // also the answer when the file's size cannot be read, the picture cannot be loaded
    // or the JPEG cannot be written. The caller owns a temporary file it is given.
    CString ConvertPictureToJpeg(const wchar_t* path);
    // The same with the longer side limited to `limit` pixels instead of the screen's.
    CString ConvertPictureToJpeg(const wchar_t* path, int limit);

    // The size a width x height picture is brought to so that neither side exceeds the
    // limit, keeping the proportions (integer arithmetic); unchanged when it fits.
    static CSize LimitSize(int width, int height, int limit);
};
