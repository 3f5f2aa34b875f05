// A small read-only reader of compound files (the structured-storage container of older
// office documents with 512-byte sectors), as plain functions over plain structures.
//
// cfb_open reads the header, the sector table (FAT, through the DIFAT), the mini sector
// table and the directory, and links each storage's children into one list (the entry,
// then its right subtree, then its left subtree). The mini stream, which holds the small
// streams, is copied into a temporary file of its own. Every stream opened is copied whole
// into a temporary file and reads are served from there; closing a stream deletes its
// file, closing the compound file deletes the mini stream's.
//
// The file is untrusted: every sector number is checked against its table and the file,
// chains longer than their table are cycles, each directory entry joins the tree once and
// the tree is at most kCfbMaxDepth storages deep, sizes are checked against what the
// chains can hold, and files with 4096-byte sectors are refused. Damaged files fail with
// an error code; nothing crashes or loops.
//
// Each operation takes an optional error out-parameter (null: no report wanted).
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Error codes.
enum : int {
    CFB_E_NOMEM = 1,            // out of memory
    CFB_E_OPEN = 2,             // the file, or a temporary file, cannot be opened or named
    CFB_E_CLOSE = 3,            // a file cannot be closed
    CFB_E_READ = 4,             // a read failed
    CFB_E_WRITE = 5,            // writing a stream's temporary file failed
    CFB_E_REMOVE = 6,           // a temporary file cannot be deleted
    CFB_E_NOTCOMPOUND = 10,     // not a compound file of this kind, or its tree is broken
    CFB_E_BROKEN = 11,          // a sector chain or size cannot be followed
    CFB_E_NOTSTORAGE = 12,      // cfb_open_dir on an entry that is not a storage
    CFB_E_NOTSTREAM = 13,       // cfb_open_stream on an entry that is not a stream
    CFB_E_NOTFOUND = 14,        // no entry at the path
    CFB_E_EOF = 15,             // the temporary file ended before the stream's size
    CFB_E_PATHNOTSTORAGE = 16,  // a path component followed by '/' is not a storage
    CFB_E_BADPATH = 17,         // the path does not begin with '/'
    CFB_E_PATHNOTSTREAM = 18,   // the path names an entry that is not a stream
    CFB_E_SEEKRANGE = 19,       // seek distance negative or leaving the stream
    CFB_E_SEEKORIGIN = 20,      // seek origin other than 0-3
};

// Entry types.
enum : uint8_t { kCfbStorage = 1, kCfbStream = 2, kCfbRoot = 5 };

// Seek origins of cfb_seek.
enum : int { kCfbSeekSet = 0, kCfbSeekForward = 1, kCfbSeekBack = 2, kCfbSeekFromEnd = 3 };

// The deepest storage nesting accepted below the root.
constexpr int kCfbMaxDepth = 256;

// One directory entry; after linking, next runs through its storage's children.
struct CfbDirEntry {
    wchar_t name[32] = {};  // the stored name's first bytes, at most 64, zero-filled
    uint8_t type = 0;
    uint32_t size = 0;
    int32_t next = -1;
    int32_t child = -1;
    uint16_t level = 0;
    uint32_t createdLow = 0;
    uint32_t modifiedLow = 0;
    uint32_t createdHigh = 0;
    uint32_t modifiedHigh = 0;
    int32_t startSector = -2;
    int32_t previous = -1;
    uint32_t index = 0;
};

struct CfbFile {
    std::vector<CfbDirEntry> entries;
    int32_t root = -1;
    std::vector<uint32_t> fat;
    std::vector<uint32_t> minifat;  // empty: no mini sector table
    FILE* ministream = nullptr;
    std::wstring ministreamPath;
    uint32_t ministreamSize = 0;  // bytes copied into the mini stream's file
    FILE* file = nullptr;
    uint64_t fileSize = 0;
};

struct CfbDir;

// The current entry of a directory iterator; it lives inside its CfbDir.
struct CfbEntry {
    int32_t current = -1;
    CfbDir* dir = nullptr;
};

struct CfbDir {
    int32_t storage = -1;
    CfbEntry entry;
    CfbFile* file = nullptr;
};

struct CfbStream {
    int32_t entry = -1;
    FILE* file = nullptr;
    std::wstring path;
    uint32_t size = 0;
    CfbFile* owner = nullptr;
    uint32_t position = 0;
};

CfbFile* cfb_open(const wchar_t* path, int* err);
// 0, or the first failure (3 or 6); the CfbFile is freed either way.
int cfb_close(CfbFile* cfb, int* err);

CfbDir* cfb_root_dir(CfbFile* cfb, int* err);
CfbDir* cfb_open_dir(CfbEntry* entry, int* err);
int cfb_free_dir(CfbDir* dir);
// The storage's first child, or null when it has none.
CfbEntry* cfb_first_entry(CfbDir* dir);
// The next child, or null at the end.
CfbEntry* cfb_next_entry(CfbDir* dir);
bool cfb_entry_is_storage(const CfbEntry* entry);
bool cfb_entry_is_stream(const CfbEntry* entry);
const CfbDirEntry* cfb_entry_record(const CfbEntry* entry);

CfbStream* cfb_open_stream(CfbEntry* entry, int* err);
CfbStream* cfb_open_stream_by_path(CfbFile* cfb, const wchar_t* path, int* err);
// Bytes read; 0 at the end of the stream or on failure.
uint32_t cfb_read(CfbStream* stream, void* buffer, uint32_t count, int* err);
// 0 on success; a distance with the top bit set counts as negative.
int cfb_seek(CfbStream* stream, uint32_t distance, int origin, int* err);
int cfb_close_stream(CfbStream* stream, int* err);

// Calls action with the entry at the path ("/storage/stream"); 0 when found and called.
using CfbLocateAction = int (*)(CfbEntry* entry, void* user, int* err);
int cfb_locate(CfbFile* cfb, const wchar_t* path, void* user, CfbLocateAction action, int* err);

// What a walk of the directory tree tells its caller; every step does nothing by default,
// and a non-zero result stops the walk.
class CfbVisitor {
public:
    virtual ~CfbVisitor() = default;
    virtual int OnStart(CfbDir* root, int* err) { return 0; }
    virtual int OnEntry(CfbEntry* entry, int* err) { return 0; }
    virtual int OnEnter(CfbDir* storage, int* err) { return 0; }
    // Whether the walk goes into the storage just entered.
    virtual bool Descend(CfbDir* storage) { return true; }
    virtual int OnLeave(CfbDir* storage, int* err) { return 0; }
};
// 0 when the walk completed, 1 when a callback stopped it or a step failed.
int cfb_visit(CfbFile* cfb, CfbVisitor& visitor, int* err);
