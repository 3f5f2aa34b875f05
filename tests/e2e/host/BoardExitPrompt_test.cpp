// The save prompt of the full-screen program's Exit: it stays in front of the board that
// covers the screen (the board takes no ink while it is open), and Exit chosen again while
// it is open opens no second prompt.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/ChildProgram.h"
#include "tests/e2e/ProgramMessages.h"

namespace {

constexpr UINT kCommonPen = 51200;
constexpr UINT kExit = 54000;

// The top-level windows of the process.
std::vector<HWND> WindowsOf(DWORD pid) {
    struct Found {
        DWORD pid;
        std::vector<HWND> windows;
    } found{pid, {}};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* f = reinterpret_cast<Found*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner == f->pid) f->windows.push_back(hwnd);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&found));
    return found.windows;
}

// The board: the process's screen-sized tool window.
HWND BoardOf(DWORD pid) {
    for (HWND hwnd : WindowsOf(pid)) {
        RECT r{};
        GetWindowRect(hwnd, &r);
        if ((GetWindowLongW(hwnd, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) && r.left == 0 && r.top == 0 &&
            r.right == GetSystemMetrics(SM_CXSCREEN) && r.bottom == GetSystemMetrics(SM_CYSCREEN))
            return hwnd;
    }
    return nullptr;
}

int VisibleMessageBoxes(DWORD pid) {
    int count = 0;
    for (HWND hwnd : WindowsOf(pid)) {
        wchar_t cls[16] = {};
        GetClassNameW(hwnd, cls, 16);
        if (wcscmp(cls, L"#32770") == 0 && IsWindowVisible(hwnd)) ++count;
    }
    return count;
}

}  // namespace

TEST(BoardExitPrompt, StaysInFrontOfTheBoardAndASecondExitOpensNoSecondPrompt) {
    e2e::ChildProgram program(e2e::BinFolder(), L"Tavlix51B.exe");
    ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
    HWND panel = nullptr;
    ASSERT_TRUE(e2e::WaitFor([&] {
        panel = FindWindowW(nullptr, L"Tavlix-Panel");
        DWORD owner = 0;
        GetWindowThreadProcessId(panel, &owner);
        return panel && owner == program.Pid() && IsWindowVisible(panel);
    })) << "the tool panel did not show";
    // A pen turns the desktop into a written-on whiteboard page on the board.
    SendMessageW(panel, WM_COMMAND, kCommonPen, 0);
    HWND board = nullptr;
    ASSERT_TRUE(e2e::WaitFor([&] { return (board = BoardOf(program.Pid())) != nullptr && IsWindowVisible(board); }))
        << "the board did not cover the screen";

    PostMessageW(panel, WM_COMMAND, kExit, 0);
    HWND prompt = nullptr;
    ASSERT_TRUE(e2e::WaitFor([&] { return (prompt = e2e::FindMessageBox(program.Pid())) != nullptr; }))
        << "Exit offered no save prompt for the written-on board";
    const bool owned = GetWindow(prompt, GW_OWNER) == board;
    const bool topmost = (GetWindowLongW(prompt, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
    EXPECT_TRUE(owned || topmost) << "the prompt can fall behind the board: owner " << GetWindow(prompt, GW_OWNER)
                                  << ", board " << board;
    EXPECT_FALSE(IsWindowEnabled(board)) << "the board takes ink while its prompt is open";

    // Exit again, as a second click on the panel's button gives it: handled at once, and
    // still the one prompt.
    DWORD_PTR result = 0;
    EXPECT_NE(0, SendMessageTimeoutW(panel, WM_COMMAND, kExit, 0, SMTO_NORMAL, 5000, &result))
        << "the second Exit did not return: it waits on a prompt of its own";
    EXPECT_EQ(1, VisibleMessageBoxes(program.Pid()));

    // No discards the board and the program ends.
    DWORD code = 99;
    const DWORD start = GetTickCount();
    while (!program.WaitForExit(100, &code) && GetTickCount() - start < 15000)
        if (HWND box = e2e::FindMessageBox(program.Pid())) PostMessageW(box, WM_COMMAND, IDNO, 0);
    EXPECT_FALSE(program.Running()) << "the program did not end after No";
    EXPECT_EQ(0u, code);
}
