// The full-screen program as a teacher meets it: started from its folder, its tool panel
// floats at the bottom right; a second start ends at once; the notification-area icon hides
// and restores it; a pen switches to the full-screen board; Exit ends the program cleanly.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr UINT kTrayMessage = 1201;
constexpr UINT kTrayIconId = 1200;
constexpr UINT kCommonPen = 51200;
constexpr UINT kToggleBoard = 51000;
constexpr UINT kHideToTray = 51800;
constexpr UINT kExit = 54000;

std::wstring ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring folder(path);
    folder.resize(folder.rfind(L'\\'));
    return folder + L"\\e2e_host";
}

struct FindData {
    DWORD pid;
    const wchar_t* title;
    HWND found;
};

// A top-level window of the process with the given title (any title when null) that is not
// the panel when title is null.
HWND FindProcessWindow(DWORD pid, const wchar_t* title, bool frame = false) {
    FindData data{pid, title, nullptr};
    auto visit = [](HWND hwnd, LPARAM lp) -> BOOL {
        auto* d = reinterpret_cast<FindData*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner != d->pid) return TRUE;
        wchar_t text[128] = {};
        GetWindowTextW(hwnd, text, 128);
        if (d->title ? wcscmp(text, d->title) == 0 : wcscmp(text, L"Tavlix-Panel") != 0) {
            d->found = hwnd;
            return FALSE;
        }
        return TRUE;
    };
    if (!frame) {
        EnumWindows(visit, reinterpret_cast<LPARAM>(&data));
        if (data.found || title) return data.found;
    }
    // The frame: the process's screen-sized tool window.
    data.title = nullptr;
    auto visitFrame = [](HWND hwnd, LPARAM lp) -> BOOL {
        auto* d = reinterpret_cast<FindData*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(hwnd, &owner);
        if (owner != d->pid) return TRUE;
        RECT r;
        GetWindowRect(hwnd, &r);
        if ((GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) && r.left == 0 && r.top == 0 &&
            r.right == GetSystemMetrics(SM_CXSCREEN) && r.bottom == GetSystemMetrics(SM_CYSCREEN)) {
            d->found = hwnd;
            return FALSE;
        }
        return TRUE;
    };
    EnumWindows(visitFrame, reinterpret_cast<LPARAM>(&data));
    return data.found;
}

// Waits for cond, pumping nothing (the program runs in its own process).
template <typename F>
bool WaitFor(F cond, DWORD ms = 10000) {
    const DWORD start = GetTickCount();
    while (!cond()) {
        if (GetTickCount() - start > ms) return false;
        Sleep(20);
    }
    return true;
}

HWND FindPanelOf(DWORD pid) {
    // The panel becomes a child of the frame in board mode: look below the frame too.
    if (HWND top = FindProcessWindow(pid, L"Tavlix-Panel")) return top;
    if (HWND frame = FindProcessWindow(pid, nullptr, true)) return FindWindowExW(frame, nullptr, nullptr, L"Tavlix-Panel");
    return nullptr;
}

class Program {
public:
    Program() {
        const std::wstring folder = ProgramFolder();
        std::wstring command = L"\"" + folder + L"\\Tavlix51B.exe\"";
        STARTUPINFOW si{};
        si.cb = sizeof(si);
        started_ = CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &si,
                                  &pi_) != FALSE;
    }
    ~Program() {
        if (!started_) return;
        if (WaitForSingleObject(pi_.hProcess, 0) == WAIT_TIMEOUT) {
            TerminateProcess(pi_.hProcess, 1);
            WaitForSingleObject(pi_.hProcess, 5000);
        }
        CloseHandle(pi_.hThread);
        CloseHandle(pi_.hProcess);
    }
    bool Started() const { return started_; }
    DWORD Pid() const { return pi_.dwProcessId; }
    HANDLE Process() const { return pi_.hProcess; }
    HWND WaitForPanel() {
        HWND panel = nullptr;
        WaitFor([&] { return (panel = FindPanelOf(Pid())) != nullptr && IsWindowVisible(panel); });
        return panel;
    }
    bool WaitForExit(DWORD ms, DWORD* code) {
        if (WaitForSingleObject(pi_.hProcess, ms) != WAIT_OBJECT_0) return false;
        GetExitCodeProcess(pi_.hProcess, code);
        return true;
    }

private:
    bool started_ = false;
    PROCESS_INFORMATION pi_{};
};

RECT WindowRect(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

void ExpectRect(const RECT& r, int left, int top, int right, int bottom) {
    EXPECT_EQ(left, r.left);
    EXPECT_EQ(top, r.top);
    EXPECT_EQ(right, r.right);
    EXPECT_EQ(bottom, r.bottom);
}

TEST(BoardProgram, PanelFloatsTopmostAtTheBottomRight) {
    Program program;
    ASSERT_TRUE(program.Started());
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    ExpectRect(WindowRect(panel), w - 314, h - 101, w, h - 30);
    EXPECT_TRUE(GetWindowLongW(panel, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_TRUE(GetWindowLongW(panel, GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
    // The full-screen frame exists but stays hidden while board mode is off.
    HWND frame = FindProcessWindow(program.Pid(), nullptr, true);
    ASSERT_NE(nullptr, frame);
    EXPECT_FALSE(IsWindowVisible(frame));
}

TEST(BoardProgram, ASecondStartEndsAtOnceAndLeavesTheFirstRunning) {
    Program first;
    ASSERT_TRUE(first.Started());
    HWND panel = first.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    Program second;
    ASSERT_TRUE(second.Started());
    DWORD code = 99;
    EXPECT_TRUE(second.WaitForExit(10000, &code));
    EXPECT_EQ(nullptr, FindPanelOf(second.Pid()));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(first.Process(), 0));
    EXPECT_TRUE(IsWindow(panel) && IsWindowVisible(panel));
}

TEST(BoardProgram, TrayIconReleaseHidesAndRestoresThePanel) {
    Program program;
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    // Moving over the icon or pressing a button does nothing; only the release acts.
    for (UINT mouse : {WM_MOUSEMOVE, WM_LBUTTONDOWN, WM_RBUTTONDOWN}) {
        SendMessageW(panel, kTrayMessage, kTrayIconId, mouse);
        EXPECT_TRUE(IsWindowVisible(panel)) << mouse;
    }
    SendMessageW(panel, kTrayMessage, kTrayIconId, WM_LBUTTONUP);
    EXPECT_FALSE(IsWindowVisible(panel));
    SendMessageW(panel, kTrayMessage, kTrayIconId, WM_RBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(panel));
    // The hide-to-tray button does the same as the first release.
    SendMessageW(panel, WM_COMMAND, kHideToTray, 0);
    EXPECT_FALSE(IsWindowVisible(panel));
    SendMessageW(panel, kTrayMessage, kTrayIconId, WM_LBUTTONUP);
    EXPECT_TRUE(IsWindowVisible(panel));
}

TEST(BoardProgram, CommonPenCoversTheScreenAndTheToggleComesBack) {
    Program program;
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    SendMessageW(panel, WM_COMMAND, kCommonPen, 0);
    HWND frame = FindProcessWindow(program.Pid(), nullptr, true);
    ASSERT_NE(nullptr, frame);
    EXPECT_TRUE(IsWindowVisible(frame));
    ExpectRect(WindowRect(frame), 0, 0, w, h);
    // The panel now lives in the frame, expanded by the pen row and kept 30 pixels above
    // the bottom of the screen.
    EXPECT_EQ(frame, GetAncestor(panel, GA_PARENT));
    ExpectRect(WindowRect(panel), w - 314, h - 144, w, h - 30);

    SendMessageW(panel, WM_COMMAND, kToggleBoard, 0);
    EXPECT_FALSE(IsWindowVisible(frame));
    EXPECT_EQ(GetDesktopWindow(), GetAncestor(panel, GA_PARENT));
    ExpectRect(WindowRect(panel), w - 314, h - 144, w, h - 73);
    EXPECT_TRUE(GetWindowLongW(panel, GWL_EXSTYLE) & WS_EX_TOPMOST);
}

TEST(BoardProgram, ExitEndsTheProgramWithCodeZero) {
    Program program;
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    PostMessageW(panel, WM_COMMAND, kExit, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(10000, &code));
    EXPECT_EQ(0u, code);
}

TEST(BoardProgram, ExitFromBoardModeEndsTheProgramToo) {
    Program program;
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    SendMessageW(panel, WM_COMMAND, kCommonPen, 0);
    PostMessageW(panel, WM_COMMAND, kExit, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(10000, &code));
    EXPECT_EQ(0u, code);
}

}  // namespace
