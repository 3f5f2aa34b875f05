// The system's picture codecs as the picture layer uses them: the imaging component
// (WIC) for BMP, JPEG, PNG, ICO, GIF and TIFF, GDI for Windows and enhanced metafiles,
// and whole-file reads and writes for the project's own TGA and PCX codecs.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "control/base/FileUtil.h"
#include "control/base/ImagePixels.h"

// Keeps COM initialised on this thread for its lifetime (apartment-threaded); a thread
// that already runs in another mode is used as it is.
class CComScope {
public:
    CComScope();
    ~CComScope();
    CComScope(const CComScope&) = delete;
    CComScope& operator=(const CComScope&) = delete;

private:
    bool m_uninit = false;
};

// Decodes the first frame (page) of the file with the imaging component into 32-bit
// pixels. False for a missing or unreadable file, an unknown format or a size beyond the
// image limit.
bool DecodeWithSystem(const wchar_t* path, ImagePixels& image);

// Encoders of the imaging component (false when the component lacks one or writing fails).
enum class SystemEncoder { Bmp, Jpeg };
bool EncodeWithSystem(const wchar_t* path, const ImagePixels& image, SystemEncoder encoder);

// An icon file of one 32-bit image (with its alpha), at most 256 x 256.
std::vector<uint8_t> WriteIco(const ImagePixels& image);

// The metafile of the file as an enhanced metafile (the caller deletes it): an enhanced
// one as it stands, a Windows one converted with its placeable header's extent as the
// frame (a plain one takes the bounds of what it draws). Null for any other file.
HENHMETAFILE OpenMetafile(const wchar_t* path);

// Plays a Windows metafile (placeable or plain) or an enhanced metafile into opaque pixels
// over white, at the size its frame gives in screen pixels.
bool RenderMetafile(const wchar_t* path, ImagePixels& image);
