/*
 * Implements the test frame's hidden window and counters, a temporary folder that removes itself,
 * and whole-file byte reading and writing. The frame is a hidden 800 by 600 popup, so documents
 * get a real window to query and paint to. Reset zeroes the counters and clears the view, frame
 * and page-list-scroll records between steps of a test; it leaves dialogStates and the option
 * fields alone. CTempFolder creates a uniquely named folder under the temporary directory when
 * constructed and deletes it, with everything in it, when destroyed. Files lists the folder's
 * direct entries by name.
 */
#include "tests/support/TestFrame.h"

#include <gtest/gtest.h>
#include "control/base/FileUtil.h"

namespace {

// Removes the tree depth first. Each entry is made writable before it is deleted, so read-only
// files do not block it, and subfolders are emptied by recursion. The folder itself goes last,
// since RemoveDirectoryW fails while any entry remains.
void RemoveTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            std::wstring n = data.cFileName;
            if (n == L"." || n == L"..") continue;
            std::wstring p = folder + L"\\" + n;
            SetFileAttributesW(p.c_str(), FILE_ATTRIBUTE_NORMAL);
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                RemoveTree(p);
            else
                DeleteFileW(p.c_str());
        } while (FindNextFileW(h, &data));
        FindClose(h);
    }
    RemoveDirectoryW(folder.c_str());
}

}  // namespace

CTestFrame::CTestFrame() {
    CreateEx(0, AfxRegisterWndClass(0), L"document test frame", WS_POPUP, 0, 0, 800, 600, nullptr, nullptr);
}

CTestFrame::~CTestFrame() {
    if (m_hWnd) DestroyWindow();
}

void CTestFrame::Reset() {
    redraws = caretUpdates = caretHides = canvasLayouts = rulerRefreshes = 0;
    sidePaneRefreshes = pageListRebuilds = focusRestores = 0;
    viewCommands.clear();
    frameCommands.clear();
    pageListScrolls.clear();
}

CTempFolder::CTempFolder() {
    m_path = std::wstring(GetTempDir()) + L"doctest-" + std::wstring(NewGuidString());
    CreateDirectoryW(m_path.c_str(), nullptr);
}

CTempFolder::~CTempFolder() {
    RemoveTree(m_path);
}

std::vector<std::wstring> CTempFolder::Files() const {
    std::vector<std::wstring> names;
    WIN32_FIND_DATAW data;
    HANDLE h = FindFirstFileW((m_path + L"\\*").c_str(), &data);
    if (h == INVALID_HANDLE_VALUE) return names;
    do {
        std::wstring n = data.cFileName;
        if (n != L"." && n != L"..") names.push_back(n);
    } while (FindNextFileW(h, &data));
    FindClose(h);
    return names;
}

std::vector<BYTE> ReadFileBytes(const std::wstring& path) {
    std::vector<BYTE> bytes;
    HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return bytes;
    // Reads in 4096-byte chunks until ReadFile fails or reports zero bytes at the end of the file;
    // a file that cannot be opened yields an empty vector.
    BYTE buffer[4096];
    DWORD got = 0;
    while (ReadFile(h, buffer, sizeof buffer, &got, nullptr) && got) bytes.insert(bytes.end(), buffer, buffer + got);
    CloseHandle(h);
    return bytes;
}

void WriteFileBytes(const std::wstring& path, const std::vector<BYTE>& bytes) {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD done = 0;
    // CREATE_ALWAYS has already created or truncated the file, so an empty vector leaves a
    // zero-length file.
    if (!bytes.empty()) WriteFile(h, bytes.data(), (DWORD)bytes.size(), &done, nullptr);
    CloseHandle(h);
}
