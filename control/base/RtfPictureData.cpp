/*
 * Saves a memory DC's bitmap as a JPEG under a fresh temporary name, and streams a file's bytes as
 * hexadecimal text lines.
 */
#include "control/base/RtfPictureData.h"

#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "platform/Gdi.h"

namespace {

constexpr int kHexBlock = 100;  // picture bytes per line of RTF hexadecimal

}  // namespace

bool SaveTempJpeg(CMemDC* mem, CString& path) {
    CString base;
    if (!mem || !MakeTempPath(base)) {
        path.Empty();
        return false;
    }
    path = base + L".jpg";
    CBitmap* bitmap = mem->GetBitmap();
    // Any failure after the name is made deletes whatever file exists and empties the path, so the
    // caller gets either a saved picture or nothing.
    if (bitmap && bitmap->m_hObject && CPictureWriter::SaveBitmap(bitmap, path)) return true;
    DeleteFileForced(path);
    path.Empty();
    return false;
}

void WriteRtfHexBytes(FILE* out, const CString& path) {
    if (!out || path.IsEmpty()) return;
    FILE* in = _wfopen(path, L"rb");
    if (!in) return;
    unsigned char block[kHexBlock];
    size_t n;
    while ((n = fread(block, 1, kHexBlock, in)) > 0) {
        for (size_t i = 0; i < n; ++i) fprintf(out, "%02x", block[i]);
        fputs("\n", out);
    }
    fclose(in);
}
