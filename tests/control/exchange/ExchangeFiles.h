// Helpers of the writers' tests: a private folder of files, reading a file back, and
// small JPEG files, real ones from the system's encoder and hand-made headers with a
// chosen frame.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <string>
#include <vector>
#include "control/base/FileUtil.h"
#include "control/base/ImageCodec.h"
#include "control/base/LangBinding.h"

namespace exchange_test {

// The English language module for the whole run (the writers' messages come from it).
class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()))
            << "the English language module beside the test program";
    }
    void TearDown() override { FreeResourceModule(); }
};

inline auto* g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

inline std::string ReadAll(const std::wstring& path) {
    std::string bytes;
    if (FILE* f = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        size_t got;
        while ((got = std::fread(buffer, 1, sizeof buffer, f)) > 0) bytes.append(buffer, got);
        std::fclose(f);
    }
    return bytes;
}

inline void WriteAll(const std::wstring& path, const std::string& bytes) {
    FILE* f = _wfopen(path.c_str(), L"wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

// A folder of its own under the temporary folder, removed with everything in it.
class Folder {
public:
    Folder() {
        m_path = (GetTempDir() + NewGuidString()).str();
        ::CreateDirectoryW(m_path.c_str(), nullptr);
    }
    ~Folder() {
        WIN32_FIND_DATAW data;
        HANDLE h = ::FindFirstFileW((m_path + L"\\*").c_str(), &data);
        if (h != INVALID_HANDLE_VALUE) {
            do {
                if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
                    ::DeleteFileW((m_path + L"\\" + data.cFileName).c_str());
            } while (::FindNextFileW(h, &data));
            ::FindClose(h);
        }
        ::RemoveDirectoryW(m_path.c_str());
    }
    std::wstring operator/(const wchar_t* name) const { return m_path + L"\\" + name; }

private:
    std::wstring m_path;
};

// The process's TMP moved to a folder of its own between Start and End, where the reading
// and importing code puts its temporary files; End puts the old TMP back.
class TempRedirect {
public:
    void Start(const std::wstring& folder) {
        m_path = folder;
        ::CreateDirectoryW(m_path.c_str(), nullptr);
        wchar_t old[1024] = {};
        m_hadOld = ::GetEnvironmentVariableW(L"TMP", old, 1024) > 0;
        m_old = old;
        ::SetEnvironmentVariableW(L"TMP", m_path.c_str());
    }
    void End() {
        ::SetEnvironmentVariableW(L"TMP", m_hadOld ? m_old.c_str() : nullptr);
        ::RemoveDirectoryW(m_path.c_str());
    }
    const std::wstring& path() const { return m_path; }

private:
    std::wstring m_path;
    std::wstring m_old;
    bool m_hadOld = false;
};

// The start of a JPEG file up to its scan: SOI, an APP0 segment, one frame segment of
// the given marker, size and component count, and the start of scan; then a few bytes
// of "scan data" and the end of image.
inline std::string JpegHeader(int width, int height, int components, int marker = 0xC0, int precision = 8) {
    std::string s = "\xFF\xD8";
    s += std::string("\xFF\xE0\x00\x10JFIF\x00\x01\x01\x00\x00\x01\x00\x01\x00\x00", 18);
    const int length = 8 + 3 * components;
    s += '\xFF';
    s += static_cast<char>(marker);
    s += static_cast<char>(length >> 8);
    s += static_cast<char>(length & 0xFF);
    s += static_cast<char>(precision);
    s += static_cast<char>(height >> 8);
    s += static_cast<char>(height & 0xFF);
    s += static_cast<char>(width >> 8);
    s += static_cast<char>(width & 0xFF);
    s += static_cast<char>(components);
    for (int i = 0; i < components; ++i) s += std::string{static_cast<char>(i + 1), '\x11', '\x00'};
    s += std::string("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
    s += std::string("\x12\x34\x56\xFF\xD9", 5);
    return s;
}

// A real JPEG of width x height filled with a colour, from the system's encoder.
inline bool WriteRealJpeg(const std::wstring& path, int width, int height, uint32_t argb) {
    ImagePixels image;
    if (!image.Allocate(width, height)) return false;
    for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = (i % 7 == 0) ? 0xFF000000 : argb;
    return EncodeWithSystem(path.c_str(), image, SystemEncoder::Jpeg);
}

}  // namespace exchange_test
