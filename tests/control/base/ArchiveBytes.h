// Test helpers: the bytes a record routine writes, and an archive that reads given bytes.
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

#include "platform/Archive.h"
#include "platform/File.h"

using Bytes = std::vector<uint8_t>;

// Runs store(archive) on a storing archive over a memory file and returns what it wrote.
inline Bytes StoredBytes(const std::function<void(CArchive&)>& store) {
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        store(ar);
        ar.Close();
    }
    Bytes bytes((size_t)file.GetLength());
    file.SeekToBegin();
    if (!bytes.empty()) file.Read(bytes.data(), (UINT)bytes.size());
    return bytes;
}

// Runs load(archive) on a loading archive over the bytes; returns the bytes it consumed.
inline size_t LoadFromBytes(const Bytes& bytes, const std::function<void(CArchive&)>& load) {
    Bytes copy = bytes;
    CMemFile file(copy.empty() ? nullptr : copy.data(), (UINT)copy.size());
    CArchive ar(&file, CArchive::load);
    load(ar);
    ar.Flush();  // moves the file back to the first byte not consumed
    return (size_t)file.GetPosition();
}

// Runs load(archive) over the bytes and answers whether it threw (the exception is deleted).
inline bool LoadIsRefused(const Bytes& bytes, const std::function<void(CArchive&)>& load) {
    try {
        LoadFromBytes(bytes, load);
    } catch (CException* e) {
        e->Delete();
        return true;
    }
    return false;
}

// Runs load(archive) over the bytes; answers the cause of the archive exception it threw, or -1
// when it threw none.
inline int LoadFailureCause(const Bytes& bytes, const std::function<void(CArchive&)>& load) {
    try {
        LoadFromBytes(bytes, load);
    } catch (CArchiveException* e) {
        const int cause = e->m_cause;
        e->Delete();
        return cause;
    }
    return -1;
}

// Little-endian record builder for expected bytes.
struct RecordBuilder {
    Bytes bytes;
    RecordBuilder& u8(uint8_t v) {
        bytes.push_back(v);
        return *this;
    }
    RecordBuilder& i16(int16_t v) { return raw(&v, 2); }
    RecordBuilder& i32(int32_t v) { return raw(&v, 4); }
    RecordBuilder& u32(uint32_t v) { return raw(&v, 4); }
    RecordBuilder& f64(double v) { return raw(&v, 8); }
    // The archive's wide string form for lengths below 255.
    RecordBuilder& str(const wchar_t* s) {
        size_t n = wcslen(s);
        u8(0xFF).u8(0xFE).u8(0xFF).u8((uint8_t)n);
        for (size_t i = 0; i < n; ++i) {
            uint16_t unit = (uint16_t)s[i];
            raw(&unit, 2);
        }
        return *this;
    }
    RecordBuilder& append(const Bytes& more) {
        bytes.insert(bytes.end(), more.begin(), more.end());
        return *this;
    }
    RecordBuilder& raw(const void* p, size_t n) {
        const uint8_t* b = static_cast<const uint8_t*>(p);
        bytes.insert(bytes.end(), b, b + n);
        return *this;
    }
};
