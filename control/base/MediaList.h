// The embedded-media store of one document. A picture, sound, video, animation or Flash
// file that an object shows is copied into the temporary folder under a generated name
// and entered under a new key; objects keep only the key. Saving writes the bytes of every
// entry still in use into the document; opening writes them back into fresh temporary
// files, which are deleted when the document closes.
//
// Temporary files are T + "\" + name + extension, T the temporary folder as the system
// reports it (ending with a backslash, so the path holds a doubled one). Generated names
// are "Qiv<key>-<new id>" and, for audio, "Audio<key>-<new id>": unique for every item of
// every open document. Names and extensions read from a document are never used as they
// stand: the name is generated anew and the extension reduced to a short alphanumeric one.
//
// Records (little-endian; strings in the archive's string form):
//   embedded file: creation time i32, modification time i32, size i32, kind i32,
//     name string, extension string, the byte 4 (skipped when read), checksum i32.
//     In mode 5 the extension is written in capitals, and ".TGA", ".PCX", ".PNG",
//     ".TIF", ".ICO" and ".DIB" are written as ".JPG".
//   item: key string, the embedded file record, length u32, then length bytes: the whole
//     temporary file (in mode 5 a JPEG in place of the pictures named above).
//   list: count u32 of the used items, then the item record of each, in list order.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/Time.h"

class CArchive;
class CPicture;

// Kind codes of media files (the kind codes of the board objects that show them).
enum : int32_t {
    kMediaNone = 0,
    kMediaAudio = 17,
    kMediaPicture = 18,
    kMediaVideo = 19,
    kMediaAnimation = 20,
    kMediaFlash = 30,
};

class CEmbeddedFile {
public:
    // An empty description: kind 0, no name, no extension, times and size 0.
    CEmbeddedFile() = default;
    // The description of the file at the path when it is a media file whose status can be
    // read (kind by the media tests picture, Flash, animation, video, audio, the last
    // match winning; checksum for pictures); otherwise the empty description.
    explicit CEmbeddedFile(const wchar_t* path);
    // Copies the description; the picture is not shared.
    CEmbeddedFile(const CEmbeddedFile& other) { *this = other; }
    CEmbeddedFile& operator=(const CEmbeddedFile& other);
    virtual ~CEmbeddedFile();

    // Load takes the record as it stands (callers replace the name; see CMediaItem::Load).
    void Load(CArchive& ar, int mode);
    void Store(CArchive& ar, int mode) const;

    // Creation and modification time, size, kind, extension (exact) and checksum equal.
    bool IsSameFile(const CEmbeddedFile& other) const;
    // Size, kind, extension (exact) and checksum equal.
    bool IsSameContent(const CEmbeddedFile& other) const;

    CString GetFileName() const { return m_name + m_extension; }
    const CString& GetName() const { return m_name; }
    const CString& GetExtension() const { return m_extension; }
    void SetName(const CString& name) { m_name = name; }
    void SetExtension(const CString& extension) { m_extension = extension; }
    bool IsAudio() const { return m_kind == kMediaAudio; }
    int32_t GetKind() const { return m_kind; }
    int32_t GetSize() const { return m_size; }
    int32_t GetChecksum() const { return m_checksum; }
    CTime GetCreationTime() const { return m_created; }
    CTime GetModificationTime() const { return m_modified; }

    // T + "\" + name + extension.
    CString GetTempPath() const;
    // The kind of a file by its name or extension (the media tests picture, Flash,
    // animation, video, audio, the last match winning); kMediaNone for other files.
    static int32_t KindOfName(const wchar_t* name);
    // True when the kind is one of the media kinds and fits the extension: that of the
    // extension, or a picture (users show files as pictures; see GetPicture); any media
    // kind fits an extension of no media kind.
    bool IsKindConsistent() const;
    // Copies the source to the temporary path, never over an existing file. False when
    // the copy fails (the target exists, the source is missing, the disk is full).
    bool CopyToTemp(const wchar_t* source) const;

    // The picture of the temporary file, loaded on the first call (the kind becomes 18; a
    // ".DIB" file is shown through a temporary ".bmp" deleted once loaded). Never null;
    // a picture that cannot be loaded stays empty.
    CPicture* GetPicture();
    // (width, height) of the loaded picture; 1 x 1 before.
    CSize GetPictureSize() const { return m_pictureSize; }
    void ReleasePicture();

    // The checksum of pictures: the wrap-around sum of the first min((size + 3) / 4, 2048)
    // little-endian 32-bit words of the file, a last partial word padded with zero bytes.
    static int32_t PictureChecksum(const wchar_t* path, int32_t size);

private:
    CTime m_created;
    CTime m_modified;
    int32_t m_size = 0;
    int32_t m_kind = kMediaNone;
    CString m_name;
    CString m_extension;
    int32_t m_checksum = 0;
    std::unique_ptr<CPicture> m_picture;
    CSize m_pictureSize{1, 1};
};

class CMediaItem {
public:
    CMediaItem() = default;
    CMediaItem(const CMediaItem&) = delete;
    CMediaItem& operator=(const CMediaItem&) = delete;
    // Deletes the temporary file.
    virtual ~CMediaItem();

    // T + "\" + name + extension.
    CString GetFilePath() const { return file.GetTempPath(); }

    // Takes a new key and the description, then copies the source into a new temporary
    // file that the item owns (the source stays with whoever made it, and may be deleted
    // at once). False when no key can be made or the copy fails.
    bool CreateFromFile(const CEmbeddedFile& description, const wchar_t* source);

    // Reads the record into a new temporary file. A length beyond the data left throws the
    // archive's end-of-file exception before anything is written; a file that cannot be
    // created throws the file exception. On any exception the caller deletes the item,
    // which deletes what was written.
    void Load(CArchive& ar, int mode);
    // Writes the record. A temporary file that cannot be opened throws the file exception.
    void Store(CArchive& ar, int mode) const;

    // Releases the picture, deletes the temporary file and empties the name (nothing when
    // the name is empty).
    void DeleteTempFile();

    CString key;
    CEmbeddedFile file;
    int32_t used = 0;
};

class CMediaList {
public:
    CMediaList() = default;
    CMediaList(const CMediaList&) = delete;
    CMediaList& operator=(const CMediaList&) = delete;
    virtual ~CMediaList() { RemoveAll(); }

    // The key of the file: an item holding the same file (strict: same times, size, kind,
    // extension and checksum; otherwise same size, kind, extension and checksum) whose
    // temporary file has the same bytes, or else a new item. Empty when the file cannot
    // be copied in (nothing is added then).
    CString Add(const wchar_t* path, bool strict);
    // Add for a path named by a pasted block: only the store's own temporary files (see
    // IsStoreTempFile) are taken; any other path gets no entry and an empty key.
    CString AddPasted(const wchar_t* path);
    // True when the path lies in the temporary folder and its name has one of the forms
    // the store generates: "Qiv<id>-<id>", "Audio<id>-<id>" or "QivImg<id>", each followed
    // by an alphanumeric extension of 1 to 8 characters (or none).
    static bool IsStoreTempFile(const wchar_t* path);

    CEmbeddedFile* Find(const CString& key) const;
    CMediaItem* FindItem(const CString& key) const;
    // The item's temporary path; empty for a key that is not in the list.
    CString GetFilePath(const CString& key) const;

    void ClearUsed();
    // Marks the first item with the key; an unknown key changes nothing.
    void MarkUsed(const CString& key);
    // Sets the used count to the number of marked items.
    int CountUsed();
    int GetUsedCount() const { return m_usedCount; }

    // Replaces the list. An exception leaves the items read before it (their files
    // written) and deletes the one being read.
    void Load(CArchive& ar, int mode);
    // Counts the marked items first, then writes them.
    void Store(CArchive& ar, int mode);

    int GetCount() const { return (int)m_items.size(); }
    CMediaItem* GetAt(int index) const { return m_items[index].get(); }
    // Deletes every item, the last first.
    void RemoveAll();
    // Exchanges the items (and the use counts) of the two lists.
    void Swap(CMediaList& other) {
        std::swap(m_usedCount, other.m_usedCount);
        m_items.swap(other.m_items);
    }

private:
    int32_t m_usedCount = 0;
    std::vector<std::unique_ptr<CMediaItem>> m_items;
};

// An extension read from outside reduced to a safe one: the full stop and at most 8 of
// the letters and digits that follow it; empty when none are left.
CString SafeExtension(const CString& extension);
