/*
 * Reads a compound file, a container of storages and streams laid out in sectors, through a
 * C-style API. Mount loads the sector table, the mini sector table and the directory into memory,
 * links each storage's children into one next-list, and copies the root's mini stream to a
 * temporary file. Directory handles walk that list with a cursor kept inside the handle, and
 * cfb_open_stream copies one stream's sectors to its own temporary file, which cfb_read and
 * cfb_seek then use. cfb_locate and cfb_visit build path lookup and tree walks on the same
 * handles, and the caller frees every handle, stream and file.
 */
#include "control/exchange/CompoundFile.h"

#include <cstring>
#include <cwctype>
#include <new>

#include "control/base/ByteReader.h"
#include "control/base/FileUtil.h"

namespace {

constexpr uint32_t kFree = 0xFFFFFFFF;
constexpr uint32_t kEndOfChain = 0xFFFFFFFE;
constexpr uint32_t kSectorSize = 512;
constexpr uint32_t kMiniSectorSize = 64;
constexpr uint32_t kMiniStreamCutoff = 4096;
constexpr uint32_t kDirEntrySize = 128;
constexpr uint32_t kHeaderFatSlots = 109;
constexpr uint32_t kDifatSlots = 127;
constexpr unsigned char kSignature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};

// The error out-parameter is optional throughout, so a null err is ignored.
void SetError(int* err, int code) {
    if (err) *err = code;
}

bool SeekTo(FILE* f, uint64_t offset) {
    return _fseeki64(f, (__int64)offset, SEEK_SET) == 0;
}

// The number of whole or partial sectors after the header.
uint64_t SectorsInFile(const CfbFile& cfb) {
    // Example: a fileSize of 1536 gives (1536-512+511)/512 = 2 sectors, 1537 gives 3, and a file
    // no bigger than the header gives 0.
    return cfb.fileSize <= kSectorSize ? 0 : (cfb.fileSize - kSectorSize + kSectorSize - 1) / kSectorSize;
}

// Reads sector n of the compound file in full (a last sector cut short reads as zeros).
bool ReadSector(const CfbFile& cfb, uint32_t sector, unsigned char* out) {
    if (sector >= SectorsInFile(cfb)) return false;
    // Sector n starts at (n+1)*512, past the header, so sector 0 begins at byte 512; the bounds
    // check above keeps the seek inside the file.
    if (!SeekTo(cfb.file, (uint64_t(sector) + 1) * kSectorSize)) return false;
    std::memset(out, 0, kSectorSize);
    const size_t got = std::fread(out, 1, kSectorSize, cfb.file);
    // One byte read is enough; the rest of a short last sector stays zero from the memset.
    return got > 0;
}

bool AppendTableSector(const CfbFile& cfb, uint32_t sector, std::vector<uint32_t>& table) {
    unsigned char buffer[kSectorSize];
    if (!ReadSector(cfb, sector, buffer)) return false;
    const CByteSpan entries(buffer, sizeof buffer);
    // Each sector adds 128 four-byte entries in order, so entry k of the table describes sector k.
    for (uint32_t i = 0; i < kSectorSize / 4; ++i) table.push_back(entries.U32(4 * i));
    return true;
}

// The sectors of the chain from start through table, at most limit of them: a longer
// chain runs in a circle. Every sector must index the table.
bool BuildChain(uint32_t start, const std::vector<uint32_t>& table, uint64_t limit, std::vector<uint32_t>& chain) {
    chain.clear();
    // table[sector] is looked up only after the body's bounds check has passed, so an out-of-range
    // link ends with false before indexing, and a start of end-of-chain gives an empty chain and
    // true.
    for (uint32_t sector = start; sector != kEndOfChain; sector = table[sector]) {
        if (sector >= table.size() || chain.size() >= limit) return false;
        chain.push_back(sector);
    }
    return true;
}

// Copies size bytes of the chain from start through table into out, sectorSize bytes a
// sector; read(sector, part, buffer) fetches a sector's first part bytes and answers 0 or
// an error code. A chain that cannot hold size bytes is broken.
template <class ReadFn>
bool CopyChain(const std::vector<uint32_t>& table, uint64_t limit, uint32_t sectorSize, uint32_t start, uint32_t size,
               FILE* out, int* err, ReadFn read) {
    std::vector<uint32_t> chain;
    // The chain must be able to hold size bytes: 1000 bytes in 512-byte sectors needs at least two
    // sectors.
    if (!BuildChain(start, table, limit, chain) || uint64_t(chain.size()) * sectorSize < size) {
        SetError(err, CFB_E_BROKEN);
        return false;
    }
    unsigned char buffer[kSectorSize];
    uint32_t remaining = size;
    for (uint32_t sector : chain) {
        if (remaining == 0) break;
        // Only the first part bytes of a sector are copied: 1000 bytes go out as 512 then 488, and
        // any further chain sectors are ignored.
        const uint32_t part = remaining < sectorSize ? remaining : sectorSize;
        if (int code = read(sector, part, buffer)) {
            SetError(err, code);
            return false;
        }
        if (std::fwrite(buffer, 1, part, out) != part) {
            SetError(err, CFB_E_WRITE);
            return false;
        }
        remaining -= part;
    }
    return true;
}

// A chain of sectors of the compound file, through the FAT.
bool CopyFatChain(const CfbFile& cfb, uint32_t start, uint32_t size, FILE* out, int* err) {
    // The limit is the number of sectors in the file, so a chain can be no longer than the file.
    return CopyChain(cfb.fat, SectorsInFile(cfb), kSectorSize, start, size, out, err,
                     [&](uint32_t sector, uint32_t, unsigned char* buffer) -> int {
                         return ReadSector(cfb, sector, buffer) ? 0 : CFB_E_BROKEN;
                     });
}

// A chain of mini sectors of the mini stream, through the mini sector table.
bool CopyMiniChain(const CfbFile& cfb, uint32_t start, uint32_t size, FILE* out, int* err) {
    if (!cfb.ministream) {
        SetError(err, CFB_E_BROKEN);
        return false;
    }
    // The limit is the size of the mini table, so a circular mini chain stops once it has as many
    // sectors as the table has entries.
    return CopyChain(cfb.minifat, cfb.minifat.size(), kMiniSectorSize, start, size, out, err,
                     [&](uint32_t sector, uint32_t part, unsigned char* buffer) -> int {
                         // Mini sector k lies at byte k*64 of the mini stream copy, so sector 3
                         // covers bytes 192 to 255; a read past ministreamSize counts as broken
                         // and is not padded.
                         const uint64_t offset = uint64_t(sector) * kMiniSectorSize;
                         if (offset + part > cfb.ministreamSize || !SeekTo(cfb.ministream, offset)) return CFB_E_BROKEN;
                         return std::fread(buffer, 1, part, cfb.ministream) == part ? 0 : CFB_E_READ;
                     });
}

// A new temporary file opened for writing and reading, or null (path empty).
FILE* CreateTempFile(std::wstring& path) {
    CString temp;
    if (!MakeTempTmpPath(temp)) return nullptr;
    path = (LPCWSTR)temp;
    // "w+b" creates or truncates the file and lets what was written be read back after a rewind.
    FILE* f = _wfopen(path.c_str(), L"w+b");
    if (!f) path.clear();
    return f;
}

// Closes and deletes a temporary file; 0, or the first failure.
int DropTempFile(FILE*& f, std::wstring& path) {
    int result = 0;
    // The remove runs even when the close fails, and result keeps the first failure; both handles
    // are cleared, so a second call does nothing and returns 0.
    if (f && std::fclose(f) != 0) result = CFB_E_CLOSE;
    f = nullptr;
    if (!path.empty() && _wremove(path.c_str()) != 0 && !result) result = CFB_E_REMOVE;
    path.clear();
    return result;
}

bool ValidEntry(const CfbFile& cfb, int32_t n) {
    // DecodeEntry leaves an empty slot zeroed, so a zero first name character marks an unused
    // slot.
    return n >= 0 && (size_t)n < cfb.entries.size() && cfb.entries[n].name[0] != 0;
}

// Links every storage's children into one list through next, each entry joining once:
// the entry, its right subtree, then its left subtree. False on a link that leaves the
// directory, names an empty slot, comes back to an entry already linked, or nests deeper
// than kCfbMaxDepth.
bool LinkTree(CfbFile& cfb) {
    // linked is shared by all storages, so an entry reachable from two parents, or from itself,
    // fails the whole link.
    std::vector<char> linked(cfb.entries.size(), 0);
    std::vector<int32_t> parents{cfb.root};
    linked[cfb.root] = 1;
    cfb.entries[cfb.root].level = 0;
    cfb.entries[cfb.root].next = -1;
    cfb.entries[cfb.root].previous = -1;
    while (!parents.empty()) {
        const int32_t parent = parents.back();
        parents.pop_back();
        CfbDirEntry& owner = cfb.entries[parent];
        if (owner.child == -1) continue;
        // Children get owner.level+1, so no entry's level goes above kCfbMaxDepth.
        if (owner.level >= kCfbMaxDepth) return false;
        // pending is a stack: previous is pushed before next, so the right subtree is popped and
        // listed before the left one.
        std::vector<int32_t> pending{owner.child}, order;
        while (!pending.empty()) {
            const int32_t n = pending.back();
            pending.pop_back();
            if (!ValidEntry(cfb, n) || linked[n]) return false;
            linked[n] = 1;
            order.push_back(n);
            CfbDirEntry& e = cfb.entries[n];
            if (e.previous != -1) pending.push_back(e.previous);
            if (e.next != -1) pending.push_back(e.next);
        }
        // Afterwards next holds the sibling list in order, previous is -1 for each linked entry,
        // and only entries that have a child are queued for a pass of their own.
        for (size_t i = 0; i < order.size(); ++i) {
            CfbDirEntry& e = cfb.entries[order[i]];
            e.level = (uint16_t)(owner.level + 1);
            e.next = i + 1 < order.size() ? order[i + 1] : -1;
            e.previous = -1;
            if (e.child != -1) parents.push_back(order[i]);
        }
    }
    return true;
}

void DecodeEntry(const unsigned char* raw, uint32_t k, CfbDirEntry& e) {
    const CByteSpan in(raw, kDirEntrySize);
    e = CfbDirEntry{};
    e.index = k;
    // The name length is in bytes, the terminator included, capped at the 64-byte field.
    uint16_t length = in.U16(64);
    if (length > 64) length = 64;
    if (length == 0) return;  // an empty slot
    // Two bytes make one character and an odd last byte is taken alone: a length of 10 fills
    // name[0] to name[4], and a length of 5 fills name[0] and name[1] from byte pairs and name[2]
    // from byte 4.
    for (uint16_t i = 0; i < length; i += 2) e.name[i / 2] = (wchar_t)(i + 1 < length ? in.U16(i) : raw[i]);
    e.type = raw[66];
    // The link fields are read as signed, so a stored 0xFFFFFFFF becomes -1, which LinkTree and
    // the cursors treat as no link.
    e.previous = (int32_t)in.U32(68);
    e.next = (int32_t)in.U32(72);
    e.child = (int32_t)in.U32(76);
    e.createdLow = in.U32(100);
    e.createdHigh = in.U32(104);
    e.modifiedLow = in.U32(108);
    e.modifiedHigh = in.U32(112);
    e.startSector = (int32_t)in.U32(116);
    e.size = in.U32(120);
}

// Reads everything cfb_open needs; an error code, or 0.
int Mount(CfbFile& cfb, const wchar_t* path) {
    cfb.file = _wfopen(path, L"rb");
    if (!cfb.file) return CFB_E_OPEN;
    if (_fseeki64(cfb.file, 0, SEEK_END) != 0) return CFB_E_BROKEN;
    const __int64 size = _ftelli64(cfb.file);
    if (size < 0 || !SeekTo(cfb.file, 0)) return CFB_E_BROKEN;
    cfb.fileSize = (uint64_t)size;

    // Reading one byte first tells an empty file (broken) apart from a file of another kind (not
    // compound).
    const int first = std::fgetc(cfb.file);
    if (first == EOF) return CFB_E_BROKEN;
    if (first != 0xD0) return CFB_E_NOTCOMPOUND;
    unsigned char header[kSectorSize];
    // A file shorter than the 512-byte header counts as broken.
    if (!SeekTo(cfb.file, 0) || std::fread(header, 1, kSectorSize, cfb.file) != kSectorSize) return CFB_E_BROKEN;
    if (std::memcmp(header, kSignature, sizeof kSignature) != 0) return CFB_E_NOTCOMPOUND;
    const CByteSpan in(header, sizeof header);
    // Only 512-byte sectors (shift 9) are read; files of 4096-byte sectors are refused.
    if (in.U16(30) != 9) return CFB_E_NOTCOMPOUND;

    const uint32_t fatSectors = in.U32(44);
    const uint32_t firstDirSector = in.U32(48);
    const uint32_t firstMiniFatSector = in.U32(60);
    uint32_t difatSector = in.U32(68);
    const uint32_t difatSectors = in.U32(72);
    // The declared FAT and DIFAT counts are checked against this below, which also bounds the
    // table reserved below by the file's size.
    const uint64_t fileSectors = SectorsInFile(cfb);
    // Each FAT and DIFAT sector is a sector of the file.
    if (uint64_t(fatSectors) + difatSectors > fileSectors) return CFB_E_BROKEN;

    // The FAT: the header's sector list, then the DIFAT's, never more than declared.
    cfb.fat.reserve(size_t(fatSectors) * (kSectorSize / 4));
    uint32_t fatRead = 0;
    // The header lists up to 109 FAT sectors from byte 76, and fatRead stops at the declared
    // count.
    for (uint32_t i = 0; i < kHeaderFatSlots && fatRead < fatSectors; ++i, ++fatRead)
        if (!AppendTableSector(cfb, in.U32(76 + 4 * i), cfb.fat)) return CFB_E_BROKEN;
    unsigned char difat[kSectorSize];
    // The DIFAT sectors form a chain of their own: each holds 127 sector numbers and gives the
    // next DIFAT sector in its last four bytes.
    for (uint32_t d = 0; d < difatSectors && fatRead < fatSectors; ++d) {
        if (!ReadSector(cfb, difatSector, difat)) return CFB_E_BROKEN;
        for (uint32_t i = 0; i < kDifatSlots && fatRead < fatSectors; ++i) {
            const uint32_t sector = CByteSpan(difat, sizeof difat).U32(4 * i);
            // A slot at or above this value ends this DIFAT sector's list.
            if (sector >= 0xFFFFFFFD) break;
            if (!AppendTableSector(cfb, sector, cfb.fat)) return CFB_E_BROKEN;
            ++fatRead;
        }
        difatSector = CByteSpan(difat, sizeof difat).U32(508);
    }
    // Fewer FAT sectors than declared, whether the DIFAT ran out or ended early, counts as broken.
    if (fatRead < fatSectors) return CFB_E_BROKEN;

    // The mini sector table.
    std::vector<uint32_t> chain;
    if (firstMiniFatSector != kEndOfChain) {
        // The mini sector table is itself a FAT chain and is read whole.
        if (!BuildChain(firstMiniFatSector, cfb.fat, fileSectors, chain)) return CFB_E_BROKEN;
        for (uint32_t sector : chain)
            if (!AppendTableSector(cfb, sector, cfb.minifat)) return CFB_E_BROKEN;
    }

    // The directory.
    if (!BuildChain(firstDirSector, cfb.fat, fileSectors, chain) || chain.empty()) return CFB_E_BROKEN;
    // A directory sector holds four 128-byte entries, and every slot is decoded, empty ones
    // included, so an entry's index is its place in the directory.
    cfb.entries.resize(chain.size() * 4);
    unsigned char sector[kSectorSize];
    for (size_t s = 0; s < chain.size(); ++s) {
        if (!ReadSector(cfb, chain[s], sector)) return CFB_E_BROKEN;
        for (uint32_t k = 0; k < 4; ++k) {
            const uint32_t n = uint32_t(s * 4 + k);
            DecodeEntry(sector + kDirEntrySize * k, n, cfb.entries[n]);
            // If several entries carry the root type, the last one decoded is used.
            if (cfb.entries[n].name[0] && cfb.entries[n].type == kCfbRoot) cfb.root = (int32_t)n;
        }
    }
    if (cfb.root < 0 || !LinkTree(cfb)) return CFB_E_NOTCOMPOUND;

    // The mini stream, held by the root.
    if (cfb.minifat.empty()) return 0;
    // Reached only with a non-empty mini table; without one no mini stream is made and
    // CopyMiniChain reports any small stream as broken.
    const CfbDirEntry& root = cfb.entries[cfb.root];
    // The mini stream is copied out once, so each later mini sector read is a seek and a read in
    // this temporary file.
    cfb.ministream = CreateTempFile(cfb.ministreamPath);
    if (!cfb.ministream) return CFB_E_OPEN;
    if (root.startSector != (int32_t)kEndOfChain) {
        int err = 0;
        // A failed write into the temporary copy is reported as broken; other codes pass through
        // unchanged.
        if (!CopyFatChain(cfb, (uint32_t)root.startSector, root.size, cfb.ministream, &err))
            return err == CFB_E_WRITE ? CFB_E_BROKEN : err;
        // If the root holds no chain, ministreamSize stays 0 and every mini read fails its range
        // check.
        cfb.ministreamSize = root.size;
    }
    std::rewind(cfb.ministream);
    return 0;
}

void FreeFile(CfbFile* cfb) {
    // Frees whatever Mount had set up, a partly built file included; errors from closing and
    // deleting are dropped here.
    if (cfb->file) std::fclose(cfb->file);
    cfb->file = nullptr;
    DropTempFile(cfb->ministream, cfb->ministreamPath);
    delete cfb;
}

CfbDir* NewDir(CfbFile* cfb, int32_t storage, int* err) {
    // With the nothrow new, a failed allocation becomes an error code instead of an exception.
    auto* dir = new (std::nothrow) CfbDir;
    if (!dir) {
        SetError(err, CFB_E_NOMEM);
        return nullptr;
    }
    dir->storage = storage;
    dir->file = cfb;
    // The handle's single CfbEntry is its cursor: first and next return this same object, so an
    // entry pointer is valid only until the next call on this handle or cfb_free_dir.
    dir->entry.dir = dir;
    dir->entry.current = cfb->entries[storage].child;
    return dir;
}

const CfbDirEntry* Record(const CfbEntry* entry) {
    // Null for a cursor that has run past the end (current -1).
    if (!entry || !entry->dir || entry->current < 0) return nullptr;
    return &entry->dir->file->entries[entry->current];
}

// Whether the entry's name is the path component [begin, end). Names match without
// regard to case, as writers name the same stream in either case.
bool NameIs(const CfbDirEntry& e, const wchar_t* begin, const wchar_t* end) {
    const size_t length = size_t(end - begin);
    // Names hold at most 32 characters, so a longer component never matches.
    if (length > 32) return false;
    for (size_t i = 0; i < length; ++i)
        if (e.name[i] != begin[i] && std::towupper(e.name[i]) != std::towupper(begin[i])) return false;
    // The name must end where the component ends: "Ab" matches a name "AB" but not "ABC", and a
    // 32-character component matches with no terminator after it.
    return length == 32 || e.name[length] == 0;
}

int Walk(CfbDir* dir, int depth, CfbVisitor& visitor, int* err) {
    // OnStart runs once, for the top directory only.
    if (depth == 1 && visitor.OnStart(dir, err)) return 1;
    for (CfbEntry* entry = cfb_first_entry(dir); entry; entry = cfb_next_entry(dir)) {
        if (visitor.OnEntry(entry, err)) return 1;
        if (!cfb_entry_is_storage(entry)) continue;
        // Each storage gets its own handle, so the recursion leaves this loop's cursor untouched.
        CfbDir* sub = cfb_open_dir(entry, err);
        if (!sub) return 1;
        int result = visitor.OnEnter(sub, err);
        // Descend decides whether to recurse; OnLeave runs only when OnEnter and the recursion
        // returned 0. Any non-zero result stops the whole walk with 1 once sub has been freed.
        if (!result && visitor.Descend(sub)) result = Walk(sub, depth + 1, visitor, err);
        if (!result) result = visitor.OnLeave(sub, err);
        cfb_free_dir(sub);
        if (result) return 1;
    }
    return 0;
}

}  // namespace

CfbFile* cfb_open(const wchar_t* path, int* err) {
    auto* cfb = new (std::nothrow) CfbFile;
    if (!cfb) {
        SetError(err, CFB_E_NOMEM);
        return nullptr;
    }
    int result = 0;
    try {
        // A std::bad_alloc from the tables' vectors becomes CFB_E_NOMEM here, and a null path is
        // an open failure.
        result = path ? Mount(*cfb, path) : CFB_E_OPEN;
    } catch (const std::bad_alloc&) {
        result = CFB_E_NOMEM;
    }
    if (result) {
        // Mount may have opened the file or the temporary copy before it failed; FreeFile undoes
        // both.
        FreeFile(cfb);
        SetError(err, result);
        return nullptr;
    }
    return cfb;
}

int cfb_close(CfbFile* cfb, int* err) {
    if (!cfb) return 0;
    int result = 0;
    // The structure is freed even when closing fails, and err gets the first failure, the close
    // being checked before the remove.
    if (cfb->file && std::fclose(cfb->file) != 0) result = CFB_E_CLOSE;
    cfb->file = nullptr;
    const int dropped = DropTempFile(cfb->ministream, cfb->ministreamPath);
    if (!result) result = dropped;
    delete cfb;
    if (result) {
        SetError(err, result);
        return 1;
    }
    return 0;
}

CfbDir* cfb_root_dir(CfbFile* cfb, int* err) {
    // cfb->root is valid once cfb_open has succeeded.
    return cfb ? NewDir(cfb, cfb->root, err) : nullptr;
}

CfbDir* cfb_open_dir(CfbEntry* entry, int* err) {
    if (!cfb_entry_is_storage(entry)) {
        SetError(err, CFB_E_NOTSTORAGE);
        return nullptr;
    }
    // The new handle lists the children of the storage the entry points at now, and it is not tied
    // to the entry's own handle, whose cursor may keep moving.
    return NewDir(entry->dir->file, entry->current, err);
}

int cfb_free_dir(CfbDir* dir) {
    delete dir;
    return 0;
}

CfbEntry* cfb_first_entry(CfbDir* dir) {
    if (!dir) return nullptr;
    // Starts again from the first child, so a handle can be listed more than once.
    dir->entry.current = dir->file->entries[dir->storage].child;
    return dir->entry.current >= 0 ? &dir->entry : nullptr;
}

CfbEntry* cfb_next_entry(CfbDir* dir) {
    if (!dir || dir->entry.current < 0) return nullptr;
    // Follows the next link that LinkTree set; -1 ends the list.
    dir->entry.current = dir->file->entries[dir->entry.current].next;
    return dir->entry.current >= 0 ? &dir->entry : nullptr;
}

bool cfb_entry_is_storage(const CfbEntry* entry) {
    const CfbDirEntry* e = Record(entry);
    return e && e->type == kCfbStorage;
}

bool cfb_entry_is_stream(const CfbEntry* entry) {
    const CfbDirEntry* e = Record(entry);
    return e && e->type == kCfbStream;
}

const CfbDirEntry* cfb_entry_record(const CfbEntry* entry) {
    return Record(entry);
}

CfbStream* cfb_open_stream(CfbEntry* entry, int* err) {
    if (!cfb_entry_is_stream(entry)) {
        SetError(err, CFB_E_NOTSTREAM);
        return nullptr;
    }
    const CfbDirEntry& e = *Record(entry);
    CfbFile& cfb = *entry->dir->file;
    auto* stream = new (std::nothrow) CfbStream;
    if (!stream) {
        SetError(err, CFB_E_NOMEM);
        return nullptr;
    }
    stream->file = CreateTempFile(stream->path);
    if (!stream->file) {
        delete stream;
        SetError(err, CFB_E_OPEN);
        return nullptr;
    }
    bool copied = true;
    int code = 0;
    // A stream of size 0 gets an empty temporary file and no chain lookup.
    if (e.size > 0) {
        try {
            // Streams below 4096 bytes live in mini sectors: 4095 bytes come from the mini stream,
            // 4096 from the file's own sectors.
            copied = e.size < kMiniStreamCutoff
                         ? CopyMiniChain(cfb, (uint32_t)e.startSector, e.size, stream->file, &code)
                         : CopyFatChain(cfb, (uint32_t)e.startSector, e.size, stream->file, &code);
        } catch (const std::bad_alloc&) {
            copied = false;
            code = CFB_E_NOMEM;
        }
    }
    if (!copied) {
        DropTempFile(stream->file, stream->path);
        delete stream;
        SetError(err, code);
        return nullptr;
    }
    // The copy is read from its start, with position matching the file position.
    std::rewind(stream->file);
    stream->entry = entry->current;
    stream->size = e.size;
    stream->owner = &cfb;
    stream->position = 0;
    return stream;
}

uint32_t cfb_read(CfbStream* stream, void* buffer, uint32_t count, int* err) {
    if (!stream || !buffer || stream->position >= stream->size) return 0;
    // The count is clipped to what is left: size 100, position 90 and count 20 read 10 bytes.
    const uint32_t n = count > stream->size - stream->position ? stream->size - stream->position : count;
    if (n == 0) return 0;
    const size_t got = std::fread(buffer, 1, n, stream->file);
    stream->position += (uint32_t)got;
    if (got == count) return count;
    if (got < n) {
        if (std::feof(stream->file))
            SetError(err, CFB_E_EOF);
        else
            SetError(err, CFB_E_READ);
        return 0;
    }
    return (uint32_t)got;
}

int cfb_seek(CfbStream* stream, uint32_t distance, int origin, int* err) {
    if (!stream) return 1;
    // Distances with the top bit set are refused, so no move is longer than 0x7FFFFFFF bytes.
    if (distance & 0x80000000u) {
        SetError(err, CFB_E_SEEKRANGE);
        return 1;
    }
    uint32_t position = 0;
    // Each origin keeps the target within 0 to size, size itself included: with size 100 at
    // position 30, going back 40 fails and going forward 70 lands on 100.
    switch (origin) {
    case kCfbSeekSet:
        if (distance > stream->size) break;
        position = distance;
        goto move;
    case kCfbSeekForward:
        if (stream->position > stream->size || distance > stream->size - stream->position) break;
        position = stream->position + distance;
        goto move;
    case kCfbSeekBack:
        if (distance > stream->position) break;
        position = stream->position - distance;
        goto move;
    case kCfbSeekFromEnd:
        if (distance > stream->size) break;
        position = stream->size - distance;
        goto move;
    default: SetError(err, CFB_E_SEEKORIGIN); return 1;
    }
    SetError(err, CFB_E_SEEKRANGE);
    return 1;
move:
    stream->position = position;
    // Returns _fseeki64's result, which is 0 when the move succeeds.
    return _fseeki64(stream->file, position, SEEK_SET);
}

int cfb_close_stream(CfbStream* stream, int* err) {
    if (!stream) return 0;
    // Closing deletes the stream's temporary copy.
    const int result = DropTempFile(stream->file, stream->path);
    delete stream;
    if (result) {
        SetError(err, result);
        return 1;
    }
    return 0;
}

int cfb_locate(CfbFile* cfb, const wchar_t* path, void* user, CfbLocateAction action, int* err) {
    // Paths are absolute, with components split by '/'; a bare "/" names nothing and ends in
    // CFB_E_NOTFOUND.
    if (!cfb || !path || path[0] != L'/') {
        SetError(err, CFB_E_BADPATH);
        return 1;
    }
    CfbDir* dir = cfb_root_dir(cfb, err);
    if (!dir) return 1;
    const wchar_t* component = path + 1;
    while (*component) {
        const wchar_t* end = component;
        while (*end && *end != L'/') ++end;
        // Each component is matched against the current directory's children with NameIs.
        CfbEntry* entry = cfb_first_entry(dir);
        while (entry && !NameIs(*cfb_entry_record(entry), component, end)) entry = cfb_next_entry(dir);
        if (!entry) break;
        // This is the last component, possibly followed by one '/'; a trailing '/' requires a
        // storage, so "/A/B/" fails with CFB_E_PATHNOTSTORAGE when B is a stream.
        if (*end == 0 || end[1] == 0) {
            if (*end == L'/' && !cfb_entry_is_storage(entry)) {
                cfb_free_dir(dir);
                SetError(err, CFB_E_PATHNOTSTORAGE);
                return 1;
            }
            // The entry belongs to dir, so action must use it before dir is freed below; a null
            // action only checks that the path exists.
            const int result = action ? action(entry, user, err) : 0;
            cfb_free_dir(dir);
            return result ? 1 : 0;
        }
        // err is not passed on, so a stream in the middle of a path is reported as
        // CFB_E_PATHNOTSTORAGE.
        CfbDir* sub = cfb_open_dir(entry, nullptr);
        cfb_free_dir(dir);
        if (!sub) {
            SetError(err, CFB_E_PATHNOTSTORAGE);
            return 1;
        }
        dir = sub;
        component = end + 1;
    }
    cfb_free_dir(dir);
    SetError(err, CFB_E_NOTFOUND);
    return 1;
}

CfbStream* cfb_open_stream_by_path(CfbFile* cfb, const wchar_t* path, int* err) {
    struct Found {
        CfbStream* stream = nullptr;
    } found;
    // The opened stream travels back to the caller through user, into found.
    auto open = [](CfbEntry* entry, void* user, int* err) -> int {
        if (!cfb_entry_is_stream(entry)) {
            SetError(err, CFB_E_PATHNOTSTREAM);
            return 1;
        }
        // The stream is opened while cfb_locate still holds the entry's directory.
        static_cast<Found*>(user)->stream = cfb_open_stream(entry, err);
        return static_cast<Found*>(user)->stream ? 0 : 1;
    };
    if (cfb_locate(cfb, path, &found, open, err)) return nullptr;
    return found.stream;
}

int cfb_visit(CfbFile* cfb, CfbVisitor& visitor, int* err) {
    // The walk starts at the root storage at depth 1, and the root handle is freed whatever the
    // walk returns.
    CfbDir* root = cfb_root_dir(cfb, err);
    if (!root) return 1;
    const int result = Walk(root, 1, visitor, err);
    cfb_free_dir(root);
    return result;
}
