// CImageFile: one picture held as pixels, read from and written to files whose format
// the name's extension chooses. It is the control's picture converter: the formats the
// system's picture object cannot show (TGA, PCX, PNG, ICO) are read here and handed on
// as bitmaps, and bitmaps are written here as BMP, JPEG or other files.
//
// Format ids by the last four characters of the name, compared in capitals: ".BMP" 1,
// ".JPG" 2, ".PNG" 3, ".ICO" 4, ".TGA" 5, ".PCX" 6, ".WMF" and ".EMF" 7, anything else
// 255 (not supported). BMP, JPEG, PNG and ICO are read through the system's imaging
// component, TGA and PCX through the project's own codecs, metafiles through GDI (read
// only); BMP is written through the imaging component, JPEG, PNG, ICO, TGA and PCX by the
// project's own code.
#pragma once
#include <windows.h>
#include <memory>
#include "control/base/ImagePixels.h"
#include "platform/Geometry.h"

class CBitmap;
class CDC;

class CImageFile {
public:
    enum : int {
        kFormatBmp = 1,
        kFormatJpg = 2,
        kFormatPng = 3,
        kFormatIco = 4,
        kFormatTga = 5,
        kFormatPcx = 6,
        kFormatMetafile = 7,
        kFormatUnsupported = 255,
    };

    CImageFile() = default;
    ~CImageFile() = default;
    CImageFile(const CImageFile&) = delete;
    CImageFile& operator=(const CImageFile&) = delete;

    static int FormatFromName(const wchar_t* path);

    // Releases, then reads the file in the format its name gives. False (and empty) for
    // format 255, a missing or damaged file, or a size beyond the image limit.
    bool Load(const wchar_t* path);
    void Release();
    bool IsEmpty() const { return !m_image; }

    // Stretches the picture into the rectangle; transparent parts (PNG, ICO and 32-bit
    // TGA alpha) leave the destination showing. False when empty.
    bool Draw(CDC* pDC, int x, int y, int cx, int cy) const;
    // Releases, then takes the bitmap's pixels (opaque). False when that fails.
    bool FromBitmap(CBitmap* pBitmap);
    // Writes the picture in the format the name gives, flattened over 0xFEFEFE. False
    // for format 255, metafiles (not writable), an empty picture or a write failure.
    bool SaveAs(const wchar_t* path) const;
    // (width, height) in pixels; (0, 0) when empty.
    CSize GetSize() const { return CSize(m_width, m_height); }

    // The pixels, for the picture layer's own use; null when empty.
    const ImagePixels* GetPixels() const { return m_image.get(); }

private:
    std::unique_ptr<ImagePixels> m_image;
    int m_width = 0;
    int m_height = 0;
};

// The pixels of a bitmap (32 bits, opaque). False for a null or unreadable bitmap.
bool PixelsFromBitmap(HBITMAP hBitmap, ImagePixels& image);
