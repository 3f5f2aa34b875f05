// Pictures and media links of an imported presentation. The picture records of the
// "/Pictures" stream are written to temporary files ("QivImg<id>.<ext>" in the temporary
// folder) and kept in the picture store with their 16-byte ids; the blip store of the
// document lists the ids in the order shapes refer to them (1-based). Linked sound and
// video files are kept as media links by their external-object ids.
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

struct CPptPicture {
    CString path;
    PptPictureId id{};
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

    // The picture's id is the first 16 bytes of the record body (zeros when shorter).
    void Add(const CString& path, const uint8_t* body, uint32_t length);
    // The path of the first picture with the id; else the first picture no blip store entry
    // names; else empty.
    CString FindPath(const PptPictureId& id) const;
    void MarkReferenced(const PptPictureId& id);
    void MarkUsed(const CString& path);
    int GetCount() const { return (int)m_pictures.size(); }
    const CPptPicture& GetAt(int index) const { return m_pictures[index]; }

private:
    std::vector<CPptPicture> m_pictures;
};

class CPptBlipList {
public:
    void Add(const PptPictureId& id) { m_ids.push_back(id); }
    // The id of the entry at the 0-based index; false outside the list.
    bool GetId(int index, PptPictureId& id) const;
    int GetCount() const { return (int)m_ids.size(); }

private:
    std::vector<PptPictureId> m_ids;
};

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
