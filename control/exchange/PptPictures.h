// Pictures and media links of an imported presentation. The picture records of the
// "/Pictures" stream are written to temporary files ("QivImg<id>.<ext>" in the temporary
// folder) and kept in the picture store with their 16-byte ids and their place in the
// stream; the blip store of the document lists, in the order shapes refer to them
// (1-based), each picture's id and the place of its record. The place decides: writers
// store ids that name the record's second id, or no record at all. Linked sound and video
// files are kept as media links by their external-object ids.
//
// Picture bodies are untrusted: sizes are checked against the body and a sane maximum, a
// body too short for its header adds nothing, and uncompressed metafiles are copied as
// they are. The files are deleted with the store: a page that takes one keeps a copy
// in its document's media store.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <vector>
#include "platform/String.h"

using PptPictureId = std::array<uint8_t, 16>;

// The place of a picture record in the "/Pictures" stream that nothing names.
constexpr uint32_t kPptNoPlace = 0xFFFFFFFFu;

struct CPptPicture {
    CString path;  // empty for a record of a kind the import does not show
    PptPictureId id{};
    PptPictureId secondId{};  // a record with two ids names the picture by either
    uint32_t place = kPptNoPlace;
    uint32_t referenced = 0;  // a blip store entry names this id
    uint32_t used = 0;        // a page object took the file
};

class CPptPictureStore {
public:
    CPptPictureStore() = default;
    CPptPictureStore(const CPptPictureStore&) = delete;
    CPptPictureStore& operator=(const CPptPictureStore&) = delete;
    // Deletes the file of every picture.
    virtual ~CPptPictureStore();

    // The picture's id is the first 16 bytes of the record body (zeros when shorter), and
    // with twoIds its second id the next 16. The place is where the record starts in the
    // "/Pictures" stream; a record the import cannot show is added with an empty path, so
    // that an entry naming its place shows nothing.
    void Add(const CString& path, const uint8_t* body, uint32_t length, uint32_t place = kPptNoPlace,
             bool twoIds = false);
    // The path of the first picture with the id; else the first picture no blip store entry
    // names; else empty.
    CString FindPath(const PptPictureId& id) const;
    // The record at the place: true with its path (empty when the import cannot show it),
    // false when no record starts there.
    bool FindAt(uint32_t place, CString& path) const;
    // Marks the record at the place, or when none starts there the picture of the id.
    void MarkReferenced(const PptPictureId& id, uint32_t place = kPptNoPlace);
    void MarkUsed(const CString& path);
    int GetCount() const { return (int)m_pictures.size(); }
    const CPptPicture& GetAt(int index) const { return m_pictures[index]; }

private:
    std::vector<CPptPicture> m_pictures;
};

// One entry of the blip store: the picture's id and where its record starts in the
// "/Pictures" stream (kPptNoPlace when the entry gives no size, so no place); an empty
// entry (of no picture type) names no picture.
struct CPptBlipEntry {
    PptPictureId id{};
    uint32_t place = kPptNoPlace;
    bool empty = false;
};

class CPptBlipList {
public:
    void Add(const CPptBlipEntry& entry) { m_entries.push_back(entry); }
    // The entry at the 0-based index; null outside the list.
    const CPptBlipEntry* Get(int index) const;
    int GetCount() const { return (int)m_entries.size(); }

private:
    std::vector<CPptBlipEntry> m_entries;
};

// The picture file an entry of the blip store names: the record at its place when one
// starts there (nothing when that record is of a kind the import cannot show), else the
// store's picture of its id; empty for an empty entry or none.
CString PptPicturePath(const CPptPictureStore& store, const CPptBlipEntry& entry);

struct CPptMediaLink {
    uint32_t id = 0;
    CString path;
    // An existing local file ending (in any case) in ".WAV", ".MID", ".MP3" or ".RMI".
    bool IsSound() const;
    // An existing local file ending in ".AVI", ".ASF", ".MPG", ".DAT" or ".WMV".
    bool IsVideo() const;
};

class CPptMediaLinks {
public:
    void Add(uint32_t id, const CString& path) { m_links.push_back({id, path}); }
    const CPptMediaLink* Find(uint32_t id) const;

private:
    std::vector<CPptMediaLink> m_links;
};

// A linked media path is taken only when it is a local absolute path ("C:\..."): network
// and device paths are never probed, so opening a file reaches no other computer.
bool IsLocalMediaPath(const wchar_t* path);

// The picture record kinds, by record type; writes the record's picture to a new temporary
// file and answers its path, empty when the record adds nothing (too short, unreadable, or
// the file cannot be written). An odd instance marks a record with a second 16-byte id
// before its data.
CString WritePptPicture(uint16_t recordType, uint16_t instance, const uint8_t* body, uint32_t length);

// Writes the metafile of an EMF or WMF record (34-byte metafile header after the id, then
// the data, compressed with zlib unless the compression byte is 0xFE) to the target path;
// a WMF gets a 22-byte placeable header first. False when the data cannot be produced
// (nothing is left at the path then).
bool InflateMetafileBlip(const uint8_t* body, uint32_t length, const wchar_t* target, bool placeable,
                         uint32_t idBytes = 16);

// Largest uncompressed metafile accepted.
constexpr uint32_t kMaxPptMetafileBytes = 64u * 1024 * 1024;
