// What the end-to-end tests of both programs need to start one as a teacher does: the bin
// folder the tests lie in, waiting for a condition in another process, and a started program
// that is ended by force if a test leaves it running.
#pragma once

#include <windows.h>

#include <string>

namespace e2e {

// The folder of the running test program: the built programs lie here or below.
inline std::wstring BinFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.rfind(L'\\'));
    return folder;
}

// A window's text, up to 511 characters (of another process's window too).
inline std::wstring TextOf(HWND hwnd) {
    wchar_t text[512] = {};
    GetWindowTextW(hwnd, text, 512);
    return text;
}

// Waits until cond holds or ms have passed, pumping nothing (the program runs in its own
// process).
template <typename F>
bool WaitFor(F cond, DWORD ms = 10000) {
    const DWORD start = GetTickCount();
    while (!cond()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
    return true;
}

// Answers whether cond holds all through the next ms milliseconds, for a check that something
// stays as it is (a check of what must not happen needs the time in which it would).
template <typename F>
bool HoldsFor(F cond, DWORD ms) {
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < ms) {
        if (!cond()) return false;
        Sleep(20);
    }
    return cond();
}

// Returns once the thread of the program's window has asked for its next messages a few
// times: input queued before was taken meanwhile, unless messages posted earlier came first.
inline void TakenBy(HWND window) {
    for (int i = 0; i < 3; ++i) {
        DWORD_PTR result = 0;
        SendMessageTimeoutW(window, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
    }
}

// A program started from `folder` (its working folder `workingFolder`, the program's own
// folder when empty); still running at destruction, it is terminated.
class ChildProgram {
public:
    ChildProgram(const std::wstring& folder, const wchar_t* exeName, const std::wstring& workingFolder = L"") {
        std::wstring command = L"\"" + folder + L"\\" + exeName + L"\"";
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        const std::wstring cwd = workingFolder.empty() ? folder : workingFolder;
        // Right after the program's previous run ended, Wine now and then refuses to start it
        // again for a moment: a few tries, a short pause apart.
        for (int attempt = 0; attempt < 5 && !started_; ++attempt) {
            if (attempt) Sleep(200);
            started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, cwd.c_str(), &si,
                                      &pi_) != FALSE;
            if (!started_) error_ = GetLastError();
        }
    }
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;
    ~ChildProgram() {
        if (!started_) return;
        if (Running()) {
            TerminateProcess(pi_.hProcess, 1);
            WaitForSingleObject(pi_.hProcess, 5000);
        }
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    bool Started() const { return started_; }
    // Why the program could not be started (0 when it was).
    DWORD StartError() const { return started_ ? 0 : error_; }
    DWORD Pid() const { return pi_.dwProcessId; }
    HANDLE Process() const { return pi_.hProcess; }
    bool Running() const { return WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT; }
    bool WaitForExit(DWORD ms, DWORD* code) {
        if (WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return false;
        GetExitCodeProcess(pi_.hProcess, code);
        return true;
    }

private:
    bool started_ = false;
    DWORD error_ = 0;
    PROCESS_INFORMATION pi_{};
};

}  // namespace e2e
