#include "control/exchange/PptPictures.h"

#include <zlib.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>
#include "control/base/ByteReader.h"
#include "control/base/Colours.h"
#include "control/base/Dib.h"
#include "control/base/FileUtil.h"
#include "control/base/ImagePixels.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/exchange/PictReader.h"
#include "control/exchange/PptRecords.h"

namespace {

PptPictureId IdOf(const uint8_t* body, uint32_t length) {
    PptPictureId id{};
    if (body) std::memcpy(id.data(), body, std::min<uint32_t>(length, 16));
    return id;
}

CString NewPicturePath(const wchar_t* extension) {
    const CString guid = NewGuidString();
    if (guid.IsEmpty()) return CString();
    CString path;
    path.Format(L"%s\\QivImg%s%s", (LPCWSTR)GetTempDir(), (LPCWSTR)guid, extension);
    return path;
}

// Writes the parts to a new file; on any failure nothing stays at the path.
bool WriteParts(const wchar_t* path, std::initializer_list<std::pair<const void*, size_t>> parts) {
    FILE* f = _wfopen(path, L"wb");
    if (!f) return false;
    bool ok = true;
    for (const auto& part : parts)
        if (part.second && std::fwrite(part.first, 1, part.second, f) != part.second) ok = false;
    if (std::fclose(f) != 0) ok = false;
    if (!ok) DeleteFileForced(path);
    return ok;
}

void Put16(uint8_t* p, uint16_t v) {
    p[0] = (uint8_t)v;
    p[1] = (uint8_t)(v >> 8);
}

int16_t ClampToInt16(int64_t v) {
    return (int16_t)std::clamp<int64_t>(v, 0, 32767);
}

bool HasPngSignature(const uint8_t* p, uint32_t available) {
    return available >= 4 && p[0] == 0x89 && p[1] == 'P' && p[2] == 'N' && p[3] == 'G';
}

// The most hundredths of a millimetre a side of a placeable header holds.
constexpr int64_t kMaxPlaceableUnits = 32767;
// Pictures are checked for the size they take at up to this many pixels an inch.
constexpr double kCheckedPixelsPerInch = 600;

// A metafile is drawn stretched into its shape: a stated size (hundredths of a millimetre)
// beyond what a picture may be, a side beyond the header's 16 bits or more pixels than
// an image may have at the resolution pictures are checked at, is made smaller with its
// proportions kept. A picture cut to the largest side on each axis would be distorted, and
// refused as too large.
void ScaleStatedSize(int64_t& width, int64_t& height) {
    if (width <= 0 || height <= 0) return;
    double scale = std::min(1.0, (double)kMaxPlaceableUnits / (double)std::max(width, height));
    const auto pixels = [&](int64_t side) { return side * scale * kCheckedPixelsPerInch / 2540 + 1; };
    const double area = pixels(width) * pixels(height), most = (double)(kMaxImageBytes / 4);
    // A little under the limit, for the rounding of the sides.
    if (area > most) scale *= std::sqrt(most / area) * 0.99;
    if (scale >= 1.0) return;
    width = std::max<int64_t>(1, (int64_t)(width * scale));
    height = std::max<int64_t>(1, (int64_t)(height * scale));
}

// The tag byte after the id(s) of a bitmap record.
constexpr uint32_t kTagBytes = 1;
// The metafile header after the id(s) of a metafile record.
constexpr uint32_t kMetafileHeaderBytes = 34;
constexpr uint8_t kNoCompression = 0xFE;
// The largest bitmap drawn again for its file.
constexpr int64_t kMaxDibPixels = 64LL * 1024 * 1024;

}  // namespace

// --- the store ----------------------------------------------------------------------------------------

CPptPictureStore::~CPptPictureStore() {
    // The pages' media store holds copies of what they took: every file here is the
    // import's own.
    for (const CPptPicture& p : m_pictures)
        if (!p.path.IsEmpty()) DeleteFileForced(p.path);
}

void CPptPictureStore::Add(const CString& path, const uint8_t* body, uint32_t length, uint32_t place, bool twoIds) {
    CPptPicture picture;
    picture.path = path;
    picture.id = IdOf(body, length);
    // Without a second id the first stands for both.
    picture.secondId = twoIds && length > 16 ? IdOf(body + 16, length - 16) : picture.id;
    picture.place = place;
    m_pictures.push_back(picture);
}

CString CPptPictureStore::FindPath(const PptPictureId& id) const {
    for (const CPptPicture& p : m_pictures)
        if (p.id == id || p.secondId == id) return p.path;
    for (const CPptPicture& p : m_pictures)
        if (!p.referenced && !p.path.IsEmpty()) return p.path;
    return CString();
}

bool CPptPictureStore::FindAt(uint32_t place, CString& path) const {
    if (place == kPptNoPlace) return false;
    for (const CPptPicture& p : m_pictures)
        if (p.place == place) {
            path = p.path;
            return true;
        }
    return false;
}

void CPptPictureStore::MarkReferenced(const PptPictureId& id, uint32_t place) {
    if (place != kPptNoPlace)
        for (CPptPicture& p : m_pictures)
            if (p.place == place) {
                p.referenced = 1;
                return;
            }
    for (CPptPicture& p : m_pictures)
        if (p.id == id || p.secondId == id) {
            p.referenced = 1;
            return;
        }
}

void CPptPictureStore::MarkUsed(const CString& path) {
    for (CPptPicture& p : m_pictures)
        if (p.path == path) {
            p.used = 1;
            return;
        }
}

const CPptBlipEntry* CPptBlipList::Get(int index) const {
    return index < 0 || index >= (int)m_entries.size() ? nullptr : &m_entries[index];
}

CString PptPicturePath(const CPptPictureStore& store, const CPptBlipEntry& entry) {
    if (entry.empty) return CString();
    CString path;
    if (store.FindAt(entry.place, path)) return path;
    return store.FindPath(entry.id);
}

// --- media links -----------------------------------------------------------------------------------------

bool IsLocalMediaPath(const wchar_t* path) {
    if (!path) return false;
    const wchar_t drive = path[0];
    const bool letter = (drive >= L'A' && drive <= L'Z') || (drive >= L'a' && drive <= L'z');
    return letter && path[1] == L':' && (path[2] == L'\\' || path[2] == L'/');
}

namespace {

bool EndsWithOneOf(const CString& path, std::initializer_list<const wchar_t*> endings) {
    CString ending = path.Right(4);
    ending.MakeUpper();
    for (const wchar_t* e : endings)
        if (ending == e) return true;
    return false;
}

}  // namespace

bool CPptMediaLink::IsSound() const {
    return IsLocalMediaPath(path) && EndsWithOneOf(path, {L".WAV", L".MID", L".MP3", L".RMI"}) && FileExists(path);
}

bool CPptMediaLink::IsVideo() const {
    return IsLocalMediaPath(path) && EndsWithOneOf(path, {L".AVI", L".ASF", L".MPG", L".DAT", L".WMV"}) &&
           FileExists(path);
}

const CPptMediaLink* CPptMediaLinks::Find(uint32_t id) const {
    for (const CPptMediaLink& link : m_links)
        if (link.id == id) return &link;
    return nullptr;
}

// --- picture records ----------------------------------------------------------------------------------------

namespace {

// The data of a metafile record (34-byte metafile header after the id(s), then the data,
// compressed with zlib unless the compression byte says otherwise) and the size it states.
bool InflateBlipData(const uint8_t* body, uint32_t length, uint32_t idBytes, std::vector<uint8_t>& data,
                     uint32_t& widthEmu, uint32_t& heightEmu) {
    const uint32_t header = idBytes + kMetafileHeaderBytes;
    if (!body || length < header) return false;
    const CByteSpan h(body + idBytes, kMetafileHeaderBytes);
    const uint32_t uncompressedSize = h.U32(0);
    widthEmu = h.U32(20);
    heightEmu = h.U32(24);
    const uint32_t compressedSize = h.U32(28);
    const uint8_t compression = h.U8(32);
    const uint8_t* packed = body + header;
    const uint32_t available = length - header;
    if (compressedSize > available || uncompressedSize == 0 || uncompressedSize > kMaxPptMetafileBytes) return false;
    if (compression == kNoCompression) {
        data.assign(packed, packed + std::min(compressedSize, uncompressedSize));
        return true;
    }
    data.resize(uncompressedSize);
    uLongf produced = uncompressedSize;
    if (uncompress(data.data(), &produced, packed, compressedSize) != Z_OK) return false;
    data.resize(produced);
    return true;
}

// A Macintosh picture record played onto an enhanced metafile written to the target.
bool WritePictBlip(const uint8_t* body, uint32_t length, const wchar_t* target, uint32_t idBytes) {
    std::vector<uint8_t> pict;
    uint32_t widthEmu = 0, heightEmu = 0;
    if (!InflateBlipData(body, length, idBytes, pict, widthEmu, heightEmu)) return false;
    HENHMETAFILE metafile = PictToMetafile(pict.data(), pict.size());
    if (!metafile) return false;
    HENHMETAFILE written = ::CopyEnhMetaFileW(metafile, target);
    ::DeleteEnhMetaFile(metafile);
    if (!written) {
        DeleteFileForced(target);
        return false;
    }
    ::DeleteEnhMetaFile(written);
    return true;
}

}  // namespace

bool InflateMetafileBlip(const uint8_t* body, uint32_t length, const wchar_t* target, bool placeable,
                         uint32_t idBytes) {
    std::vector<uint8_t> metafile;
    uint32_t widthEmu = 0, heightEmu = 0;
    if (!InflateBlipData(body, length, idBytes, metafile, widthEmu, heightEmu)) return false;
    uint8_t placeableHeader[22] = {};
    if (placeable) {
        const uint8_t key[4] = {0xD7, 0xCD, 0xC6, 0x9A};
        std::memcpy(placeableHeader, key, 4);
        // Bounds in hundredths of a millimetre (2540 an inch).
        int64_t width = (int64_t)widthEmu * 4 / 1440, height = (int64_t)heightEmu * 4 / 1440;
        ScaleStatedSize(width, height);
        Put16(placeableHeader + 10, (uint16_t)ClampToInt16(width));
        Put16(placeableHeader + 12, (uint16_t)ClampToInt16(height));
        Put16(placeableHeader + 14, 2540);
        uint16_t checksum = 0;
        const CByteSpan words(placeableHeader, sizeof placeableHeader);
        for (int i = 0; i < 10; ++i) checksum ^= words.U16(2 * i);
        Put16(placeableHeader + 20, checksum);
    }
    return WriteParts(target,
                      {{placeableHeader, placeable ? sizeof placeableHeader : 0}, {metafile.data(), metafile.size()}});
}

CString WritePptPicture(uint16_t recordType, uint16_t instance, const uint8_t* body, uint32_t length) {
    const uint32_t idBytes = (instance & 1) ? 32 : 16;
    CString path;
    switch (recordType) {
    case kMsoPicEmf:
    case kMsoPicWmf: {
        const bool wmf = recordType == kMsoPicWmf;
        path = NewPicturePath(wmf ? L".wmf" : L".emf");
        if (path.IsEmpty() || !InflateMetafileBlip(body, length, path, wmf, idBytes)) return CString();
        return path;
    }
    case kMsoPicPict:
        path = NewPicturePath(L".emf");
        if (path.IsEmpty() || !WritePictBlip(body, length, path, idBytes)) return CString();
        return path;
    case kMsoPicJpeg: {
        const uint32_t start = idBytes + kTagBytes;
        if (length <= start) return CString();
        path = NewPicturePath(L".jpg");
        if (path.IsEmpty() || !WriteParts(path, {{body + start, length - start}})) return CString();
        return path;
    }
    case kMsoPicPng: {
        // The data follow one id or two; the signature tells which.
        uint32_t start = 17;
        if (length > 33 && !HasPngSignature(body + 17, length - 17) && HasPngSignature(body + 33, length - 33))
            start = 33;
        if (length <= start) return CString();
        path = NewPicturePath(L".png");
        if (path.IsEmpty() || !WriteParts(path, {{body + start, length - start}})) return CString();
        return path;
    }
    case kMsoPicDib: {
        const uint32_t start = idBytes + kTagBytes;
        if (length <= start) return CString();
        CDib dib;
        if (!dib.LoadFromMemory(body + start, length - start)) return CString();
        const int width = dib.GetWidth(), height = std::abs(dib.GetHeight());
        if (width <= 0 || height <= 0 || (int64_t)width * height > kMaxDibPixels) return CString();
        path = NewPicturePath(L".bmp");
        if (path.IsEmpty()) return CString();
        CMemDC surface(width, height, kColourNearWhite);
        dib.Draw(&surface, 0, 0, width, height);
        surface.DeselectBitmap();
        if (!CPictureWriter::SaveBitmap(surface.GetBitmap(), path)) {
            DeleteFileForced(path);
            return CString();
        }
        return path;
    }
    default: return CString();
    }
}
