// Test helpers for the dictionaries: a scratch folder, small dictionary files written in
// the dictionaries' layouts, and a file placed beside the control for the duration of a
// test.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "control/base/FileUtil.h"
#include "tests/control/base/ArchiveBytes.h"

// A folder of its own under the temporary folder, removed with its files.
class DictTempFolder {
public:
    DictTempFolder() : m_path(std::wstring(GetTempDir()) + L"dicttest-" + std::wstring(NewGuidString())) {
        CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~DictTempFolder() {
        WIN32_FIND_DATAW data;
        HANDLE h = FindFirstFileW((m_path + L"\\*").c_str(), &data);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                std::wstring name = data.cFileName;
                if (name != L"." && name != L"..") DeleteFileForced((m_path + L"\\" + name).c_str());
            } while (FindNextFileW(h, &data));
            FindClose(h);
        }
        RemoveDirectoryW(m_path.c_str());
    }
    DictTempFolder(const DictTempFolder&) = delete;
    DictTempFolder& operator=(const DictTempFolder&) = delete;

    std::wstring Path(const wchar_t* name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

inline bool WriteDictFile(const std::wstring& path, const Bytes& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    DWORD written = 0;
    BOOL ok = bytes.empty() || WriteFile(h, bytes.data(), (DWORD)bytes.size(), &written, nullptr);
    CloseHandle(h);
    return ok && written == bytes.size();
}

inline Bytes ReadDictFile(const std::wstring& path) {
    Bytes bytes;
    HANDLE h =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    bytes.resize(GetFileSize(h, nullptr));
    DWORD got = 0;
    if (!bytes.empty()) ReadFile(h, bytes.data(), (DWORD)bytes.size(), &got, nullptr);
    bytes.resize(got);
    CloseHandle(h);
    return bytes;
}

// One pinyin record: the code (lead byte high, written low byte first) and up to 8 units
// of reading, padded with NUL units.
inline void AddPinyinRecord(Bytes& file, uint16_t code, const std::wstring& reading) {
    file.push_back((uint8_t)(code & 0xFF));
    file.push_back((uint8_t)(code >> 8));
    for (size_t i = 0; i < 8; ++i) {
        uint16_t unit = i < reading.size() ? (uint16_t)reading[i] : 0;
        file.push_back((uint8_t)(unit & 0xFF));
        file.push_back((uint8_t)(unit >> 8));
    }
}

using StrokePoints = std::vector<std::pair<int, int>>;

// A plain payload: per stroke the point count and the (x, y) bytes, then the closing 0.
inline Bytes StrokePayload(const std::vector<StrokePoints>& strokes) {
    Bytes payload;
    for (const StrokePoints& stroke : strokes) {
        payload.push_back((uint8_t)stroke.size());
        for (auto [x, y] : stroke) {
            payload.push_back((uint8_t)(int8_t)x);
            payload.push_back((uint8_t)(int8_t)y);
        }
    }
    payload.push_back(0);
    return payload;
}

// One entry of a stroke dictionary built by BuildStrokeDict. The masked fields are what
// the entry announces; `length` and `offset` replace the true values when set (>= 0),
// to make damaged entries.
struct StrokeFixtureEntry {
    int index = 0;
    uint32_t mask = 0;
    uint32_t strokeCount = 0;
    Bytes payload;
    int64_t length = -1;
    int64_t offset = -1;
};

// Index of indexCount entries (those not listed are all zero), then the payloads in the
// order listed, each stored XOR the low byte of its mask.
inline Bytes BuildStrokeDict(const std::vector<StrokeFixtureEntry>& entries, int indexCount) {
    Bytes file((size_t)indexCount * 16, 0);
    auto put = [&file](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) file[at + i] = (uint8_t)(v >> (8 * i));
    };
    for (const StrokeFixtureEntry& e : entries) {
        const uint32_t offset = e.offset >= 0 ? (uint32_t)e.offset : (uint32_t)file.size();
        const uint32_t length = e.length >= 0 ? (uint32_t)e.length : (uint32_t)e.payload.size();
        const size_t at = (size_t)e.index * 16;
        put(at, e.mask);
        put(at + 4, offset ^ e.mask);
        put(at + 8, length ^ e.mask);
        put(at + 12, e.strokeCount ^ e.mask);
        for (uint8_t b : e.payload) file.push_back((uint8_t)(b ^ (e.mask & 0xFF)));
    }
    return file;
}
