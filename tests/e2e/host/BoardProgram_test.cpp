// The full-screen program as a teacher meets it: started from its folder, its tool panel
// floats at the bottom right; a second start ends at once; the notification-area icon hides
// and restores it; a pen switches to the full-screen board; Exit ends the program cleanly.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/ChildProgram.h"
#include "tests/e2e/ProgramMessages.h"
#include "tests/support/ReadPixels.h"

namespace {

constexpr UINT kTrayMessage = 1201;
constexpr UINT kTrayIconId = 1200;
constexpr UINT kPanelCommonPen = 51200;
constexpr UINT kToggleBoard = 51000;
constexpr UINT kHideToTray = 51800;
constexpr UINT kPanelExit = 54000;

// The bin folder, where the program lies beside the real control; e2e_host below it holds
// the program with a stand-in control file that registers nothing.
using e2e::BinFolder;
using e2e::HoldsFor;
using e2e::TakenBy;
using e2e::WaitFor;

std::wstring ProgramFolder() {
    return BinFolder() + L"\\e2e_host";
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

HWND FindPanelOf(DWORD pid) {
    // The panel becomes a child of the frame in board mode: look below the frame too.
    if (HWND top = FindProcessWindow(pid, L"Tavlix-Panel")) return top;
    if (HWND frame = FindProcessWindow(pid, nullptr, true))
        return FindWindowExW(frame, nullptr, nullptr, L"Tavlix-Panel");
    return nullptr;
}

class Program : public e2e::ChildProgram {
public:
    explicit Program(const std::wstring& folder = ProgramFolder(), const std::wstring& workingFolder = L"")
        : ChildProgram(folder, L"Tavlix51B.exe", workingFolder) {}
    HWND WaitForPanel() {
        HWND panel = nullptr;
        WaitFor([&] { return (panel = FindPanelOf(Pid())) != nullptr && IsWindowVisible(panel); }, 30000);
        return panel;
    }
    // Waits for the end as WaitForExit does, answering every message box the program shows
    // meanwhile (the offer to save a written-on whiteboard) with `answer`.
    bool WaitForExitAnswering(DWORD ms, DWORD* code, int answer) {
        const DWORD start = GetTickCount();
        while (GetTickCount() - start < ms) {
            if (WaitForExit(100, code)) return true;
            for (HWND box = FindWindowExW(nullptr, nullptr, L"#32770", nullptr); box;
                 box = FindWindowExW(nullptr, box, L"#32770", nullptr)) {
                DWORD owner = 0;
                GetWindowThreadProcessId(box, &owner);
                if (owner == Pid()) PostMessageW(box, WM_COMMAND, answer, 0);
            }
        }
        return false;
    }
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
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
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

TEST(BoardProgram, StartedFromAnotherFolderItFindsItsLanguageModuleBesideItself) {
    wchar_t windows[MAX_PATH] = {};
    GetWindowsDirectoryW(windows, MAX_PATH);
    Program program(ProgramFolder(), windows);
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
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
    SendMessageW(panel, WM_COMMAND, kPanelCommonPen, 0);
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
    PostMessageW(panel, WM_COMMAND, kPanelExit, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExit(10000, &code));
    EXPECT_EQ(0u, code);
}

TEST(BoardProgram, ExitFromBoardModeEndsTheProgramToo) {
    Program program;
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    SendMessageW(panel, WM_COMMAND, kPanelCommonPen, 0);
    PostMessageW(panel, WM_COMMAND, kPanelExit, 0);
    // The desktop picture made the whiteboard a written-on page: the teacher is asked
    // whether to keep it, and does not.
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExitAnswering(10000, &code, IDNO));
    EXPECT_EQ(0u, code);
}

void MouseTo(int x, int y) {
    SetCursorPos(x, y);
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dx = x * 65535 / (GetSystemMetrics(SM_CXSCREEN) - 1);
    in.mi.dy = y * 65535 / (GetSystemMetrics(SM_CYSCREEN) - 1);
    in.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    SendInput(1, &in, sizeof(in));
}

void Button(DWORD flag) {
    INPUT in{};
    in.type = INPUT_MOUSE;
    in.mi.dwFlags = flag;
    SendInput(1, &in, sizeof(in));
}

TEST(BoardProgram, AClickOpensTheToolsRowAndDraggingTheTopStripMovesThePanel) {
    Program program;
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    RECT before = WindowRect(panel);
    // A click on the Tools button expands the panel upwards, 30 pixels above the bottom.
    MouseTo(before.left + 280, before.top + 40);
    TakenBy(panel);
    Button(MOUSEEVENTF_LEFTDOWN);
    TakenBy(panel);
    Button(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] { return WindowRect(panel).bottom - WindowRect(panel).top == 114; }, 5000));
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN) - 30, WindowRect(panel).bottom);
    before = WindowRect(panel);
    const int x = before.left + 100, y = before.top + 8;
    MouseTo(x, y);
    TakenBy(panel);
    Button(MOUSEEVENTF_LEFTDOWN);
    // While the button is held the panel hides and only its picture moves.
    EXPECT_TRUE(WaitFor([&] { return !IsWindowVisible(panel); }, 5000));
    for (int i = 1; i <= 10; ++i) {
        MouseTo(x - 20 * i, y - 10 * i);
        TakenBy(panel);
    }
    Button(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(panel) && WindowRect(panel).left != before.left; }, 5000));
    const RECT after = WindowRect(panel);
    EXPECT_EQ(before.left - 200, after.left);
    EXPECT_EQ(before.top - 100, after.top);
    EXPECT_EQ(314, after.right - after.left);
}

// With the real control beside it: the program registers it, creates it in the frame with
// child id 2105 and still floats its panel and ends cleanly.
TEST(BoardProgramWithControl, RegistersAndContainsTheControlAndEndsCleanly) {
    Program program(BinFolder());
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    HKEY key = nullptr;
    EXPECT_EQ(ERROR_SUCCESS,
              RegOpenKeyExW(HKEY_CLASSES_ROOT, L"CLSID\\{5C3E9A71-2B84-4F0D-9E61-7A2C48D0B3F5}\\InprocServer32", 0,
                            KEY_READ, &key));
    if (key) RegCloseKey(key);
    HWND frame = FindProcessWindow(program.Pid(), nullptr, true);
    ASSERT_NE(nullptr, frame);
    HWND control = GetDlgItem(frame, 2105);
    ASSERT_NE(nullptr, control);
    RECT client{}, rc{};
    GetClientRect(frame, &client);
    GetClientRect(control, &rc);
    EXPECT_EQ(client.right, rc.right);
    EXPECT_EQ(client.bottom, rc.bottom);

    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    SendMessageW(panel, WM_COMMAND, kPanelCommonPen, 0);
    EXPECT_TRUE(IsWindowVisible(frame));
    EXPECT_EQ(frame, GetAncestor(panel, GA_PARENT));
    ExpectRect(WindowRect(panel), w - 314, h - 144, w, h - 30);
    // The board takes the keyboard: the foreground window is the frame or one inside it,
    // also once the windows shown on the way have settled.
    auto foregroundInFrame = [&] {
        HWND foreground = GetForegroundWindow();
        return foreground == frame || IsChild(frame, foreground);
    };
    WaitFor(foregroundInFrame, 10000);
    const bool stayed = HoldsFor(foregroundInFrame, 500);
    HWND foreground = GetForegroundWindow();
    wchar_t foregroundClass[64] = {};
    GetClassNameW(foreground, foregroundClass, 64);
    EXPECT_TRUE(stayed && foregroundInFrame())
        << "the foreground window's class: " << std::string(foregroundClass, foregroundClass + wcslen(foregroundClass));

    PostMessageW(panel, WM_COMMAND, kPanelExit, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExitAnswering(15000, &code, IDNO)) << "the whiteboard's save offer answered No";
    EXPECT_EQ(0u, code);
}

// A pen clicked on the floating panel switches to the board, and the keyboard goes with it:
// the foreground window is the frame or one inside it, not the panel or another window.
TEST(BoardProgramWithControl, APenClickedOnThePanelGivesTheForegroundToTheBoard) {
    Program program(BinFolder());
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    HWND pen = GetDlgItem(panel, kPanelCommonPen);
    ASSERT_NE(nullptr, pen);
    const RECT button = WindowRect(pen);
    MouseTo((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    TakenBy(panel);
    Button(MOUSEEVENTF_LEFTDOWN);
    TakenBy(panel);
    Button(MOUSEEVENTF_LEFTUP);
    HWND frame = FindProcessWindow(program.Pid(), nullptr, true);
    ASSERT_NE(nullptr, frame);
    ASSERT_TRUE(WaitFor([&] { return IsWindowVisible(frame) && GetAncestor(panel, GA_PARENT) == frame; }, 20000))
        << "the pen did not switch to the board";
    // The switch shows the frame and moves the panel into it, which may activate the panel for
    // a moment, before it gives the frame the foreground: its end is when the program is back
    // in its message loop.
    TakenBy(panel);
    auto foregroundInFrame = [&] {
        HWND foreground = GetForegroundWindow();
        return foreground == frame || IsChild(frame, foreground);
    };
    WaitFor(foregroundInFrame, 10000);
    // ... and stays there while whatever else the switch shows settles.
    const bool stayed = HoldsFor(foregroundInFrame, 500);
    wchar_t foregroundClass[64] = {};
    GetClassNameW(GetForegroundWindow(), foregroundClass, 64);
    EXPECT_TRUE(stayed && foregroundInFrame())
        << "foreground class " << std::string(foregroundClass, foregroundClass + wcslen(foregroundClass));

    PostMessageW(panel, WM_COMMAND, kPanelExit, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExitAnswering(15000, &code, IDNO));
}

TEST(BoardProgramWithControl, AMissingControlFileIsNamedInAMessageAndEndsTheProgram) {
    // A folder with the program and its language module but no control file.
    const std::wstring folder = BinFolder() + L"\\e2e_host_nocontrol";
    CreateDirectoryW(folder.c_str(), nullptr);
    ASSERT_TRUE(
        CopyFileW((ProgramFolder() + L"\\Tavlix51B.exe").c_str(), (folder + L"\\Tavlix51B.exe").c_str(), FALSE));
    ASSERT_TRUE(
        CopyFileW((ProgramFolder() + L"\\DoskEng51B.dll").c_str(), (folder + L"\\DoskEng51B.dll").c_str(), FALSE));
    Program program(folder);
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        box = FindProcessWindow(program.Pid(), nullptr);
        return box != nullptr && IsWindowVisible(box);
    }));
    wchar_t text[MAX_PATH + 16] = {};
    GetDlgItemTextW(box, 0xFFFF, text, MAX_PATH + 16);
    EXPECT_NE(nullptr, wcsstr(text, L"e2e_host_nocontrol\\Tavlix51.ocx")) << text;
    EXPECT_NE(nullptr, wcsstr(text, L"whiteboard control")) << "says what is missing";
    EXPECT_EQ(nullptr, FindPanelOf(program.Pid()));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    DWORD code = 99;
    EXPECT_TRUE(program.WaitForExit(10000, &code));
}

TEST(BoardProgram, AMissingLanguageModuleIsNamedInAMessageAndEndsTheProgram) {
    // A folder with the program and a control file but no language module.
    const std::wstring folder = BinFolder() + L"\\e2e_host_nolanguage";
    CreateDirectoryW(folder.c_str(), nullptr);
    for (const wchar_t* file : {L"Tavlix51B.exe", L"Tavlix51.ocx"})
        ASSERT_TRUE(CopyFileW((ProgramFolder() + L"\\" + file).c_str(), (folder + L"\\" + file).c_str(), FALSE));
    Program program(folder, folder);
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND box = nullptr;
    ASSERT_TRUE(WaitFor([&] {
        box = FindProcessWindow(program.Pid(), nullptr);
        return box != nullptr && IsWindowVisible(box);
    })) << "no silent exit";
    wchar_t text[MAX_PATH + 200] = {};
    GetDlgItemTextW(box, 0xFFFF, text, MAX_PATH + 200);
    EXPECT_NE(nullptr, wcsstr(text, L"e2e_host_nolanguage\\Dosk")) << text;
    EXPECT_NE(nullptr, wcsstr(text, L"language module")) << text;
    EXPECT_EQ(nullptr, FindPanelOf(program.Pid()));
    PostMessageW(box, WM_COMMAND, IDOK, 0);
    DWORD code = 99;
    EXPECT_TRUE(program.WaitForExit(10000, &code));
}

// Answers the program's next file dialog as a teacher would: the path typed into its file
// name box, then OK. False when no dialog came.
bool AnswerFileDialog(DWORD pid, const std::wstring& path) {
    HWND dialog = nullptr;
    if (!WaitFor([&] { return (dialog = e2e::FindProcessDialog(pid)) != nullptr; })) return false;
    HWND name = nullptr;
    // The explorer dialog's combo box, else the edit, once the dialog has set itself up.
    if (!WaitFor([&] { return (name = GetDlgItem(dialog, 0x47C)) || (name = GetDlgItem(dialog, 0x480)); }))
        return false;
    DWORD_PTR result = 0;
    SendMessageTimeoutW(dialog, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
    SendMessageW(name, WM_SETTEXT, 0, (LPARAM)path.c_str());
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), (LPARAM)GetDlgItem(dialog, IDOK));
    return WaitFor([&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); });
}

// Pixels of the screen rectangle that are clearly red.
int CountRed(const RECT& r) {
    HDC screen = GetDC(nullptr);
    const std::vector<uint32_t> pixels = ReadPixels(screen, r.left, r.top, r.right - r.left, r.bottom - r.top);
    ReleaseDC(nullptr, screen);
    int red = 0;
    for (uint32_t p : pixels)
        if (((p >> 16) & 0xFF) > 150 && ((p >> 8) & 0xFF) < 100 && (p & 0xFF) < 100) ++red;
    return red;
}

// The teacher's file work from the panel menu: a red stroke on the board, Save As through
// the real save dialog, the strokes cleared, Open of the saved file brings the stroke back;
// the window list switches between the whiteboard and the opened presentation.
TEST(BoardProgramWithControl, SaveAsWritesABoardThatOpenRestoresAndTheWindowListSwitches) {
    constexpr UINT kPageHome = 34021, kRedColour = 52031, kClearAll = 52024;
    constexpr UINT kOpen = 57601, kSaveAs = 57604, kWindowBoard = 55000, kWindowShowFirst = 55021;
    wchar_t temp[MAX_PATH] = {};
    GetTempPathW(MAX_PATH, temp);
    const std::wstring path = std::wstring(temp) + L"e2e_host_board.qiv";
    DeleteFileW(path.c_str());

    Program program(BinFolder());
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND panel = program.WaitForPanel();
    ASSERT_NE(nullptr, panel);
    SendMessageW(panel, WM_COMMAND, kPanelCommonPen, 0);
    HWND frame = FindProcessWindow(program.Pid(), nullptr, true);
    ASSERT_NE(nullptr, frame);
    // The board's first page (the desktop picture came after it), and a red pen.
    SendMessageW(frame, WM_COMMAND, kPageHome, 0);
    SendMessageW(panel, WM_COMMAND, kRedColour, 0);

    const int w = GetSystemMetrics(SM_CXSCREEN), h = GetSystemMetrics(SM_CYSCREEN);
    const int y = h / 3;
    const RECT band{w / 8, y - 10, w / 2, y + 10};
    ASSERT_TRUE(WaitFor([&] { return CountRed(band) == 0; }, 5000)) << "the first page shows no red there";
    MouseTo(w / 8 + 20, y);
    TakenBy(frame);
    Button(MOUSEEVENTF_LEFTDOWN);
    for (int i = 1; i <= 20; ++i) {
        MouseTo(w / 8 + 20 + i * (w / 2 - w / 8 - 40) / 20, y);
        TakenBy(frame);
    }
    Button(MOUSEEVENTF_LEFTUP);
    ASSERT_TRUE(WaitFor([&] { return CountRed(band) > 20; }, 5000)) << "the stroke is on the board";

    PostMessageW(panel, WM_COMMAND, kSaveAs, 0);
    ASSERT_TRUE(AnswerFileDialog(program.Pid(), path));
    // Written and closed: nobody writes to it any more.
    ASSERT_TRUE(WaitFor([&] {
        HANDLE written = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
        if (written == INVALID_HANDLE_VALUE) return false;
        CloseHandle(written);
        return true;
    })) << "the saved file is written";
    char header[20] = {};
    HANDLE file =
        CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, file);
    DWORD read = 0;
    ReadFile(file, header, sizeof header, &read, nullptr);
    CloseHandle(file);
    EXPECT_EQ(std::string("ORVANTICA-GB"), std::string(header, 12));
    EXPECT_EQ(2, header[18]);

    SendMessageW(panel, WM_COMMAND, kClearAll, 0);
    ASSERT_TRUE(WaitFor([&] { return CountRed(band) == 0; }, 5000)) << "cleared";

    PostMessageW(panel, WM_COMMAND, kOpen, 0);
    ASSERT_TRUE(AnswerFileDialog(program.Pid(), path));
    EXPECT_TRUE(WaitFor([&] { return CountRed(band) > 20; }, 5000)) << "the opened file shows the stroke";

    // The window list: the whiteboard (cleared) and the presentation opened from the file.
    SendMessageW(panel, WM_COMMAND, kWindowBoard, 0);
    EXPECT_TRUE(WaitFor([&] { return CountRed(band) == 0; }, 5000)) << "the whiteboard again";
    SendMessageW(panel, WM_COMMAND, kWindowShowFirst, 0);
    EXPECT_TRUE(WaitFor([&] { return CountRed(band) > 20; }, 5000)) << "the presentation again";

    PostMessageW(panel, WM_COMMAND, kPanelExit, 0);
    DWORD code = 99;
    ASSERT_TRUE(program.WaitForExitAnswering(15000, &code, IDNO));
    EXPECT_EQ(0u, code);
    DeleteFileW(path.c_str());
}

}  // namespace
