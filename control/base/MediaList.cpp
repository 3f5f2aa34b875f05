/*
 * Keeps the media files a document embeds as copies in the temporary folder, each under a
 * generated name, and moves them in and out of archive records. CEmbeddedFile describes a file
 * (times, size, kind, name, extension, a checksum of its first bytes) and can open it as a
 * picture; CMediaItem pairs a description with a key and owns the temporary copy, deleting it when
 * destroyed; CMediaList owns the items. Adding reuses an item whose description and bytes match,
 * otherwise copies the file. Storing writes only items marked used after ClearUsed and MarkUsed,
 * turning some picture types into JPEG in self-contained records.
 */
#include "control/base/MediaList.h"

#include <algorithm>
#include <cstdlib>
#include <cwctype>

#include "control/base/ByteReader.h"
#include "control/base/Colours.h"
#include "control/base/Dib.h"
#include "control/base/FileUtil.h"
#include "control/base/ImageCodec.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/PictureCheck.h"
#include "control/base/RecordMode.h"
#include "platform/Archive.h"
#include "platform/File.h"

namespace {

// Written as one byte in every stored description; Load reads that byte and drops it.
constexpr BYTE kRecordConstant = 4;
// At most 2048 four-byte words, so the checksum covers no more than the first 8192 bytes.
constexpr int kChecksumWords = 2048;
// Letters and digits kept in an extension, the dot not counted.
constexpr int kMaxExtensionChars = 8;
constexpr UINT kCopyChunk = 64 * 1024;

// Extensions written as JPEG in self-contained copies.
bool IsConvertedInMode5(const CString& upperExtension) {
    // Compared against an upper-cased extension, so callers must call MakeUpper first.
    for (const wchar_t* e : {L".TGA", L".PCX", L".PNG", L".TIF", L".ICO", L".DIB"})
        if (upperExtension == e) return true;
    return false;
}

bool IsHex(wchar_t c) {
    return std::iswxdigit(c) != 0;
}

// The 36-character identifier text (either case).
bool IsIdText(const CString& s, int start = 0) {
    // The 8-4-4-4-12 grouping: hyphens at offsets 8, 13, 18 and 23, hexadecimal digits elsewhere.
    if (s.GetLength() < start + 36) return false;
    for (int i = 0; i < 36; ++i) {
        wchar_t c = s[start + i];
        bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        if (hyphen ? c != L'-' : !IsHex(c)) return false;
    }
    return true;
}

bool IsAlnum(wchar_t c) {
    return (c >= L'0' && c <= L'9') || (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z');
}

// "<prefix><key>-<new id>", the key taken only when it is an identifier text itself, so
// that nothing read from a document reaches a file name.
CString GeneratedName(const CString& key, bool audio) {
    CString id = NewGuidString();
    if (id.IsEmpty()) return CString();
    // The length test rejects a key that only starts with identifier text; any rejected key is
    // replaced by a fresh identifier, so key "abc" gives "Qiv<new id>-<new id>".
    CString keyPart = IsIdText(key) && key.GetLength() == 36 ? key : NewGuidString();
    if (keyPart.IsEmpty()) return CString();
    CString name;
    name.Format(audio ? L"Audio%s-%s" : L"Qiv%s-%s", keyPart.GetString(), id.GetString());
    return name;
}

// The bytes an archive being read still holds: what its buffer keeps and what the file
// has after it.
ULONGLONG BytesLeft(CArchive& ar) {
    ar.Flush();  // moves the file back to the first byte not yet consumed
    CFile* file = ar.GetFile();
    ULONGLONG length = file->GetLength(), position = file->GetPosition();
    // A position at or past the end counts as nothing left.
    return length > position ? length - position : 0;
}

// True when the two files have exactly the same bytes.
bool SameBytes(const wchar_t* a, const wchar_t* b) {
    // The same path, ignoring case, counts as the same file without opening either.
    if (CString(a).CompareNoCase(b) == 0) return true;
    HANDLE fa = CreateFileW(a, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (fa == INVALID_HANDLE_VALUE) return false;
    HANDLE fb = CreateFileW(b, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (fb == INVALID_HANDLE_VALUE) {
        CloseHandle(fa);
        return false;
    }
    LARGE_INTEGER sa{}, sb{};
    // A failed size query or different sizes ends the comparison before any read.
    bool same = GetFileSizeEx(fa, &sa) && GetFileSizeEx(fb, &sb) && sa.QuadPart == sb.QuadPart;
    std::vector<BYTE> ba(kCopyChunk), bb(kCopyChunk);
    while (same) {
        DWORD ga = 0, gb = 0;
        // Equal sizes make both reads return the same count; a failed read or a count that differs
        // answers false.
        if (!ReadFile(fa, ba.data(), kCopyChunk, &ga, nullptr) || !ReadFile(fb, bb.data(), kCopyChunk, &gb, nullptr) ||
            ga != gb) {
            same = false;
            break;
        }
        // Both at their end together: every chunk matched.
        if (ga == 0) break;
        same = memcmp(ba.data(), bb.data(), ga) == 0;
    }
    CloseHandle(fa);
    CloseHandle(fb);
    return same;
}

// Folder of a path compared with the temporary folder: case does not matter, and the
// separators at the joint (one or two backslashes) do not either.
bool InTempFolder(const CString& path, CString& fileName) {
    // A path without a backslash has no folder and never matches.
    int slash = path.ReverseFind(L'\\');
    if (slash < 0) return false;
    fileName = path.Mid(slash + 1);
    CString folder = path.Left(slash);
    CString temp = GetTempDir();
    while (folder.GetLength() && folder[folder.GetLength() - 1] == L'\\') folder = folder.Left(folder.GetLength() - 1);
    while (temp.GetLength() && temp[temp.GetLength() - 1] == L'\\') temp = temp.Left(temp.GetLength() - 1);
    // Trailing backslashes have been stripped from both sides, so "C:\T\" and "C:\T" match; an
    // empty temporary folder matches nothing.
    return !temp.IsEmpty() && folder.CompareNoCase(temp) == 0;
}

}  // namespace

CString SafeExtension(const CString& extension) {
    CString kept;
    // Only letters and digits after an optional leading dot are kept, at most eight: ".J-P g!"
    // gives ".JPg", ".abcdefghij" gives ".abcdefgh", and "-!" gives an empty string with no dot.
    int start = extension.GetLength() && extension[0] == L'.' ? 1 : 0;
    for (int i = start; i < extension.GetLength() && kept.GetLength() < kMaxExtensionChars; ++i)
        if (IsAlnum(extension[i])) kept += extension[i];
    return kept.IsEmpty() ? CString() : CString(L".") + kept;
}

// ---------------------------------------------------------------------------------------
// CEmbeddedFile

CEmbeddedFile::CEmbeddedFile(const wchar_t* path) {
    CFileStatus status;
    // A null path, a file that is not media, or one without a status leaves every member at its
    // initial value.
    if (!path || !IsMediaFile(path) || !CFile::GetStatus(path, status)) return;
    m_created = status.m_ctime;
    m_modified = status.m_mtime;
    m_size = (int32_t)status.m_size;
    m_kind = KindOfName(path);
    CString full(path);
    // Without a backslash ReverseFind answers -1, so Mid(0) takes the whole path as the file name.
    CString fileName = full.Mid(full.ReverseFind(L'\\') + 1);
    int dot = fileName.ReverseFind(L'.');
    m_name = dot >= 0 ? fileName.Left(dot) : fileName;
    m_extension = dot >= 0 ? fileName.Mid(dot) : CString();
    // Only pictures get a checksum; other kinds keep the initial value.
    if (m_kind == kMediaPicture) m_checksum = PictureChecksum(path, m_size);
}

CEmbeddedFile::~CEmbeddedFile() = default;

// Only the description is copied; the cached picture and its size stay those of the target.
CEmbeddedFile& CEmbeddedFile::operator=(const CEmbeddedFile& other) {
    if (this == &other) return *this;
    m_created = other.m_created;
    m_modified = other.m_modified;
    m_size = other.m_size;
    m_kind = other.m_kind;
    m_name = other.m_name;
    m_extension = other.m_extension;
    m_checksum = other.m_checksum;
    return *this;
}

int32_t CEmbeddedFile::PictureChecksum(const wchar_t* path, int32_t size) {
    if (size <= 0) return 0;
    // Size rounded up to whole words and capped: 10 bytes gives 3 words (a 12-byte buffer whose
    // last 2 bytes stay zero), 100000 bytes gives 2048.
    const int words = std::min<int64_t>(((int64_t)size + 3) / 4, kChecksumWords);
    std::vector<BYTE> bytes((size_t)words * 4, 0);
    HANDLE file =
        CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
        DWORD got = 0;
        // A failed open or a short read leaves the zeroed rest of the buffer, which adds nothing
        // to the sum.
        ReadFile(file, bytes.data(), (DWORD)bytes.size(), &got, nullptr);
        CloseHandle(file);
    }
    const CByteSpan span(bytes.data(), bytes.size());
    uint32_t sum = 0;
    // Unsigned addition wraps, so the sum never overflows.
    for (int i = 0; i < words; ++i) sum += span.U32(4 * (uint64_t)i);
    return (int32_t)sum;
}

int32_t CEmbeddedFile::KindOfName(const wchar_t* name) {
    int32_t kind = kMediaNone;
    // The tests run in order and the last match wins: audio over video, video over animation,
    // animation over Flash, Flash over picture.
    if (IsImageFile(name)) kind = kMediaPicture;
    if (IsFlashFile(name)) kind = kMediaFlash;
    if (IsFlcFile(name)) kind = kMediaAnimation;
    if (IsVideoFile(name)) kind = kMediaVideo;
    if (IsAudioFile(name)) kind = kMediaAudio;
    return kind;
}

bool CEmbeddedFile::IsKindConsistent() const {
    switch (m_kind) {
    case kMediaNone:
    case kMediaAudio:
    case kMediaPicture:
    case kMediaVideo:
    case kMediaAnimation:
    case kMediaFlash: break;
    default: return false;
    }
    // An extension naming no kind is accepted, and the picture kind is accepted with any
    // extension.
    const int32_t byName = KindOfName(m_extension);
    return byName == kMediaNone || m_kind == byName || m_kind == kMediaPicture;
}

// The mode is ignored; times arrive as 32-bit seconds.
void CEmbeddedFile::Load(CArchive& ar, int /*mode*/) {
    int32_t created, modified;
    BYTE constant;
    ar >> created >> modified >> m_size >> m_kind >> m_name >> m_extension >> constant >> m_checksum;
    m_created = CTime(created);
    m_modified = CTime(modified);
}

void CEmbeddedFile::Store(CArchive& ar, int mode) const {
    CString extension = m_extension;
    // Self-contained records upper-case the extension and name converted types ".JPG", matching
    // the JPEG bytes CMediaItem::Store writes.
    if (mode == kRecordModeSelfContained) {
        extension.MakeUpper();
        if (IsConvertedInMode5(extension)) extension = L".JPG";
    }
    ar << (int32_t)m_created.GetTime() << (int32_t)m_modified.GetTime() << m_size << m_kind << m_name << extension
       << kRecordConstant << m_checksum;
}

bool CEmbeddedFile::IsSameFile(const CEmbeddedFile& o) const {
    // Times compare as the 32-bit values a record stores, so a loaded description matches one made
    // from a file.
    return (int32_t)m_created.GetTime() == (int32_t)o.m_created.GetTime() &&
           (int32_t)m_modified.GetTime() == (int32_t)o.m_modified.GetTime() && IsSameContent(o);
}

bool CEmbeddedFile::IsSameContent(const CEmbeddedFile& o) const {
    return m_size == o.m_size && m_kind == o.m_kind && m_extension == o.m_extension && m_checksum == o.m_checksum;
}

CString CEmbeddedFile::GetTempPath() const {
    CString path;
    // With an empty name only the extension would remain, which is why CopyToTemp refuses an empty
    // name.
    path.Format(L"%s\\%s%s", GetTempDir().GetString(), m_name.GetString(), m_extension.GetString());
    return path;
}

bool CEmbeddedFile::CopyToTemp(const wchar_t* source) const {
    if (!source || m_name.IsEmpty()) return false;
    // Fails when the target exists, so a copy never overwrites another file.
    return CopyFileW(source, GetTempPath(), TRUE) != FALSE;
}

CPicture* CEmbeddedFile::GetPicture() {
    if (m_picture) return m_picture.get();
    // Asking for the picture sets the kind to picture whatever it was; the picture is made once
    // and cached.
    m_kind = kMediaPicture;
    CString path = GetTempPath();
    CString upper = m_extension;
    upper.MakeUpper();
    m_picture = std::make_unique<CPicture>();
    if (upper == L".DIB") {
        // A packed bitmap: expanded once, drawn into the picture's bitmap, then freed.
        std::vector<uint8_t> bytes;
        CDib dib;
        if (ReadWholeFile(path, bytes, kMaxPictureFileBytes) && dib.LoadFromMemory(bytes.data(), bytes.size())) {
            // Swapping with an empty vector frees the raw bytes before drawing.
            std::vector<uint8_t>().swap(bytes);
            // A top-down bitmap reports a negative height, so its magnitude is used.
            const int w = dib.GetWidth(), h = std::abs(dib.GetHeight());
            if (w > 0 && h > 0) m_picture->LoadDrawn(w, h, [&](CDC* dc) { dib.DrawAt(dc, 0, 0); });
        }
    } else {
        m_picture->Load(path);
    }
    // The size is taken even when loading failed, from whatever the empty picture reports.
    m_pictureSize = m_picture->GetSize();
    return m_picture.get();
}

void CEmbeddedFile::ReleasePicture() {
    m_picture.reset();
}

// ---------------------------------------------------------------------------------------
// CMediaItem

CMediaItem::~CMediaItem() {
    DeleteTempFile();
}

void CMediaItem::DeleteTempFile() {
    // No name means no file of ours; clearing the name below makes a second call do nothing, as in
    // the destructor after an explicit delete.
    if (file.GetName().IsEmpty()) return;
    file.ReleasePicture();
    DeleteFileForced(GetFilePath());
    file.SetName(CString());
}

bool CMediaItem::CreateFromFile(const CEmbeddedFile& description, const wchar_t* source) {
    key = NewGuidString();
    // On failure the description is left untouched and no file is named.
    if (key.IsEmpty() || !source) return false;
    file = description;
    // Always a copy of its own, also of the program's temporary pictures: whoever made
    // the source may delete it, and the item must still hold its bytes at the next save.
    CString name = GeneratedName(key, file.IsAudio());
    if (name.IsEmpty()) return false;
    file.SetName(name);
    if (file.CopyToTemp(source)) return true;
    file.SetName(CString());  // nothing of ours to delete
    return false;
}

void CMediaItem::Load(CArchive& ar, int mode) {
    ar >> key;
    // The record is read aside: until the generated name is in place the item names no
    // file, so an exception here never deletes a file that the stream named.
    CEmbeddedFile read;
    read.Load(ar, mode);
    read.SetExtension(SafeExtension(read.GetExtension()));
    // A kind that does not fit the file (a picture marked as sound) is damage: kept, it
    // would be renamed and retyped when first drawn.
    if (!read.IsKindConsistent()) throw new CArchiveException(CArchiveException::genericException);
    // The name in the record is replaced by one made from the key, so no stored name reaches the
    // file system.
    CString name = GeneratedName(key, read.IsAudio());
    if (name.IsEmpty()) AfxThrowMemoryException();
    read.SetName(name);
    file = read;

    DWORD length;
    ar >> length;
    // The stated length is checked before the file is created, so a damaged length fails without
    // writing anything.
    if (length > BytesLeft(ar)) throw new CArchiveException(CArchiveException::endOfFile);
    // If a read below throws, the owner in CMediaList::Load destroys the item and its destructor
    // deletes this partial file under the name just set.
    CFile out(GetFilePath(), CFile::modeCreate | CFile::modeWrite | CFile::typeBinary);
    // Sized to the length, at most 64 KiB; a zero length writes an empty file.
    std::vector<BYTE> chunk(std::min<DWORD>(length, kCopyChunk));
    for (DWORD done = 0; done < length;) {
        UINT n = (UINT)std::min<DWORD>(length - done, kCopyChunk);
        if (ar.Read(chunk.data(), n) != n) throw new CArchiveException(CArchiveException::endOfFile);
        out.Write(chunk.data(), n);
        done += n;
    }
    out.Close();
}

void CMediaItem::Store(CArchive& ar, int mode) const {
    CString source = GetFilePath();
    CString jpeg;
    CString upper = file.GetExtension();
    upper.MakeUpper();
    const bool convert = mode == kRecordModeSelfContained && IsConvertedInMode5(upper);
    if (convert) {
        // The picture rendered at its own size over near-white and written as JPEG.
        CString id = NewGuidString();
        // A copy is opened so storing neither creates nor replaces the item's own cached picture;
        // the copy's picture is freed when it goes out of scope.
        CEmbeddedFile copy(file);
        CPicture* picture = copy.GetPicture();
        CSize size = picture->GetSize();
        if (!id.IsEmpty() && !picture->IsEmpty() && size.cx > 0 && size.cy > 0) {
            jpeg.Format(L"%s\\%s.JPG", GetTempDir().GetString(), id.GetString());
            // The near-white background shows wherever the picture leaves pixels undrawn.
            CMemDC mem(size.cx, size.cy, kColourNearWhite);
            picture->Draw(&mem, 0, 0, size.cx, size.cy);
            mem.DeselectBitmap();
            // On failure the name is emptied so the original bytes are written and the cleanup
            // below deletes nothing.
            if (CPictureWriter::SaveBitmap(mem.GetBitmap(), jpeg))
                source = jpeg;
            else
                jpeg.Empty();
        }
    }
    // Deletes the temporary JPEG when Store returns or throws.
    struct Cleanup {
        CString path;
        ~Cleanup() {
            if (!path.IsEmpty()) DeleteFileForced(path);
        }
    } cleanup{jpeg};

    ar << key;
    if (convert && jpeg.IsEmpty()) {
        // The picture could not be rendered: its own bytes follow, so the record names
        // its own extension (in capitals) rather than ".JPG".
        CEmbeddedFile asItIs(file);
        asItIs.SetExtension(upper);
        // Document mode keeps the given extension instead of renaming it ".JPG".
        asItIs.Store(ar, kRecordModeDocument);
    } else {
        file.Store(ar, mode);
    }

    CFile in(source, CFile::modeRead | CFile::shareDenyNone | CFile::typeBinary);
    ULONGLONG length = in.GetLength();
    // The record's length field is 32 bits, so a larger file cannot be written.
    if (length > 0xFFFFFFFFull) throw new CFileException(CFileException::invalidFile, -1, source);
    ar << (DWORD)length;
    std::vector<BYTE> chunk(kCopyChunk);
    for (ULONGLONG done = 0; done < length;) {
        // A read of zero before the stated length means the file shrank; the record is abandoned
        // by exception.
        UINT n = in.Read(chunk.data(), (UINT)std::min<ULONGLONG>(length - done, kCopyChunk));
        if (n == 0) throw new CFileException(CFileException::endOfFile, -1, source);
        ar.Write(chunk.data(), n);
        done += n;
    }
}

// ---------------------------------------------------------------------------------------
// CMediaList

CString CMediaList::Add(const wchar_t* path, bool strict) {
    CEmbeddedFile d(path);
    // The strict test also compares creation and modification times; the loose one only size,
    // kind, extension and checksum.
    for (const auto& item : m_items) {
        bool same = strict ? item->file.IsSameFile(d) : item->file.IsSameContent(d);
        // Size and checksum cover only the start of a file: the bytes decide.
        if (same && SameBytes(path, item->GetFilePath())) return item->key;
    }
    auto item = std::make_unique<CMediaItem>();
    // Nothing is added when the copy fails; an empty key tells the caller.
    if (!item->CreateFromFile(d, path)) return CString();
    CString key = item->key;
    m_items.push_back(std::move(item));
    return key;
}

bool CMediaList::IsStoreTempFile(const wchar_t* path) {
    if (!path) return false;
    CString fileName;
    if (!InTempFolder(CString(path), fileName)) return false;
    int pos;
    // Two name forms are accepted: "QivImg<id><ext>" and "Qiv" or "Audio" followed by
    // "<id>-<id><ext>".
    if (fileName.Left(6) == L"QivImg") {
        if (!IsIdText(fileName, 6)) return false;
        // 6 prefix characters plus 36 identifier characters.
        pos = 42;
    } else {
        int prefix = fileName.Left(3) == L"Qiv" ? 3 : fileName.Left(5) == L"Audio" ? 5 : 0;
        if (!prefix || !IsIdText(fileName, prefix) || fileName.GetLength() <= prefix + 36 ||
            fileName[prefix + 36] != L'-' || !IsIdText(fileName, prefix + 37))
            return false;
        // Prefix, identifier, hyphen, identifier: with "Audio" the extension starts at 5 + 73 =
        // 78.
        pos = prefix + 73;
    }
    CString extension = fileName.Mid(pos);
    // No extension is accepted; otherwise a dot and up to eight letters or digits that
    // SafeExtension leaves unchanged.
    return extension.IsEmpty() || (extension[0] == L'.' && extension.GetLength() <= 1 + kMaxExtensionChars &&
                                   SafeExtension(extension) == extension);
}

CString CMediaList::AddPasted(const wchar_t* path) {
    if (!IsStoreTempFile(path)) return CString();
    // Pasted files are compared strictly, times included.
    return Add(path, true);
}

CMediaItem* CMediaList::FindItem(const CString& key) const {
    for (const auto& item : m_items)
        if (item->key == key) return item.get();
    return nullptr;
}

CEmbeddedFile* CMediaList::Find(const CString& key) const {
    CMediaItem* item = FindItem(key);
    return item ? &item->file : nullptr;
}

CString CMediaList::GetFilePath(const CString& key) const {
    CMediaItem* item = FindItem(key);
    return item ? item->GetFilePath() : CString();
}

void CMediaList::ClearUsed() {
    for (const auto& item : m_items) item->used = 0;
}

void CMediaList::MarkUsed(const CString& key) {
    if (CMediaItem* item = FindItem(key)) item->used = 1;
}

int CMediaList::CountUsed() {
    // The count is also kept in m_usedCount.
    m_usedCount = 0;
    for (const auto& item : m_items)
        if (item->used) ++m_usedCount;
    return m_usedCount;
}

void CMediaList::Load(CArchive& ar, int mode) {
    // Removing first deletes the temporary files of the items held before.
    RemoveAll();
    DWORD count;
    ar >> count;
    for (DWORD i = 0; i < count; ++i) {
        auto item = std::make_unique<CMediaItem>();
        // If this item throws, the items read so far stay in the list and only the failing one is
        // destroyed.
        item->Load(ar, mode);
        m_items.push_back(std::move(item));
    }
}

void CMediaList::Store(CArchive& ar, int mode) {
    // The count written must equal the items written below; both come from the used flags, so
    // ClearUsed and MarkUsed must come first.
    ar << (DWORD)CountUsed();
    for (const auto& item : m_items)
        if (item->used) item->Store(ar, mode);
}

void CMediaList::RemoveAll() {
    while (!m_items.empty()) m_items.pop_back();
}
