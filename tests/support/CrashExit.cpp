// Linked into every test executable.
// - A crash ends the process at once with a message and exit code 3, instead of starting a
//   debugger that waits until the test times out.
// - The process gets a temporary folder of its own, so test executables run side by side
//   never see each other's temporary files; the folder is removed when the process ends.
// - Once every test has run and its results are printed, the process ends at once with the
//   tests' result: what the system still does while a process unloads (threads of its media
//   and drawing libraries, windows it keeps) can hold an exit under Wine until the test's time
//   limit, and no test checks anything there.
#include <windows.h>
#include <gtest/gtest.h>
#include <cstdio>
#include <string>

namespace {
LONG WINAPI ReportAndExit(EXCEPTION_POINTERS* info) {
    std::fprintf(stderr, "test process crashed: exception 0x%08lx at %p\n", info->ExceptionRecord->ExceptionCode,
                 info->ExceptionRecord->ExceptionAddress);
#ifdef _WIN64
    // A call through a null pointer stops at address 0: the caller's return address is what
    // still says where it happened.
    if (!info->ExceptionRecord->ExceptionAddress && info->ContextRecord && info->ContextRecord->Rsp)
        std::fprintf(stderr, "  called from %p\n", *reinterpret_cast<void**>(info->ContextRecord->Rsp));
#endif
    std::fflush(stderr);
    ::TerminateProcess(::GetCurrentProcess(), 3);
    return EXCEPTION_EXECUTE_HANDLER;
}

struct CrashExit {
    CrashExit() {
        ::SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX | SEM_NOOPENFILEERRORBOX);
        ::SetUnhandledExceptionFilter(ReportAndExit);
    }
} crashExit;

void RemoveFolderTree(const std::wstring& folder) {
    WIN32_FIND_DATAW data;
    HANDLE find = ::FindFirstFileW((folder + L"\\*").c_str(), &data);
    if (find != INVALID_HANDLE_VALUE) {
        do {
            const std::wstring name = data.cFileName;
            if (name == L"." || name == L"..") continue;
            const std::wstring path = folder + L"\\" + name;
            if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                RemoveFolderTree(path);
            } else {
                ::SetFileAttributesW(path.c_str(), FILE_ATTRIBUTE_NORMAL);
                ::DeleteFileW(path.c_str());
            }
        } while (::FindNextFileW(find, &data));
        ::FindClose(find);
    }
    ::RemoveDirectoryW(folder.c_str());
}

struct OwnTempFolder {
    std::wstring folder;
    OwnTempFolder() {
        wchar_t base[MAX_PATH] = {};
        const DWORD n = ::GetTempPathW(MAX_PATH, base);
        if (n == 0 || n >= MAX_PATH) return;
        folder = std::wstring(base) + L"tavlix-test-" + std::to_wstring(::GetCurrentProcessId());
        if (!::CreateDirectoryW(folder.c_str(), nullptr) && ::GetLastError() != ERROR_ALREADY_EXISTS) {
            folder.clear();
            return;
        }
        ::SetEnvironmentVariableW(L"TMP", folder.c_str());
        ::SetEnvironmentVariableW(L"TEMP", folder.c_str());
    }
    ~OwnTempFolder() {
        if (!folder.empty()) RemoveFolderTree(folder);
    }
} ownTempFolder;

class EndAfterTests : public ::testing::EmptyTestEventListener {
    void OnTestProgramEnd(const ::testing::UnitTest& unitTest) override {
        std::fflush(stdout);
        std::fflush(stderr);
        if (!ownTempFolder.folder.empty()) RemoveFolderTree(ownTempFolder.folder);
        ::TerminateProcess(::GetCurrentProcess(), unitTest.Passed() ? 0 : 1);
    }
};

struct InstallEndAfterTests {
    InstallEndAfterTests() { ::testing::UnitTest::GetInstance()->listeners().Append(new EndAfterTests); }
} installEndAfterTests;
}  // namespace
