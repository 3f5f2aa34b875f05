// The windowed editor keeps the teacher's bars where they were left: a toolbar floated and
// moved, and the symbol bar shown and moved, come back at the same places when the program
// is ended and started again; the places live in the registry under the control's key.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/ChildProgram.h"
#include "tests/support/InputPlayer.h"

namespace {

constexpr int kViewId = 0xE900;
constexpr int kControlId = 1000;
constexpr int kToolBarId = 0xE800;
constexpr int kSymbolBarId = 35105;  // also the command that shows it
const wchar_t kTitlePrefix[] = L"Tavlix V5.1 -- ";
const wchar_t kControlKey[] = L"Software\\Orvantica\u7535\u5b50\u767d\u677f\u63a7\u4ef650\\Tavlix51";

using e2e::BinFolder;
using e2e::TakenBy;
using e2e::TextOf;
using e2e::WaitFor;

std::wstring ClassOf(HWND hwnd) {
    wchar_t name[128] = {};
    GetClassNameW(hwnd, name, 128);
    return name;
}

struct Search {
    DWORD pid;
    int id;
    HWND found;
};

// The visible window of the process with the control id, below any of its top-level windows.
HWND FindBar(DWORD pid, int id) {
    Search search{pid, id, nullptr};
    EnumWindows(
        [](HWND top, LPARAM lp) -> BOOL {
            auto* s = reinterpret_cast<Search*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(top, &owner);
            if (owner != s->pid) return TRUE;
            EnumChildWindows(
                top,
                [](HWND child, LPARAM lp2) -> BOOL {
                    auto* s2 = reinterpret_cast<Search*>(lp2);
                    if (GetDlgCtrlID(child) != s2->id || !IsWindowVisible(child)) return TRUE;
                    s2->found = child;
                    return FALSE;
                },
                lp);
            return s->found == nullptr;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND MainFrame(DWORD pid) {
    struct Data {
        DWORD pid;
        HWND found;
    } data{pid, nullptr};
    EnumWindows(
        [](HWND hwnd, LPARAM lp) -> BOOL {
            auto* d = reinterpret_cast<Data*>(lp);
            DWORD owner = 0;
            GetWindowThreadProcessId(hwnd, &owner);
            if (owner != d->pid || !IsWindowVisible(hwnd) || TextOf(hwnd).rfind(kTitlePrefix, 0) != 0) return TRUE;
            if (!GetDlgItem(GetDlgItem(hwnd, kViewId), kControlId)) return TRUE;
            d->found = hwnd;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&data));
    return data.found;
}

// The floating frame that holds a bar, or null while the bar is docked.
HWND FloatingFrameOf(HWND bar) {
    HWND parent = bar ? GetParent(bar) : nullptr;
    return parent && ClassOf(parent).rfind(L"KvoPMiniFrame", 0) == 0 ? parent : nullptr;
}

RECT WindowRectOf(HWND hwnd) {
    RECT r{};
    GetWindowRect(hwnd, &r);
    return r;
}

void Mouse(DWORD flags) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    SendInput(1, &input, sizeof input);
}

bool SameRect(const RECT& a, const RECT& b) {
    return EqualRect(&a, &b) != FALSE;
}

// Waits until a window stays where it is for a moment: a window still being placed by its
// frame would move away from under the mouse.
bool Settled(HWND hwnd) {
    return WaitFor([&] {
        const RECT before = WindowRectOf(hwnd);
        Sleep(300);
        return SameRect(before, WindowRectOf(hwnd));
    });
}

// Moves the pointer to a screen point and returns once the program of `window` has heard of
// it. The program hears from the display where the pointer went, late on a busy machine, and
// news of an earlier place taken after a later move would put the pointer back there.
void PointerTo(HWND window, POINT at) {
    INPUT move = inputplayer::MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at);
    SendInput(1, &move, sizeof move);
    inputplayer::AskTheDisplay();
    TakenBy(window);
}

// Drags with the left button from one screen point to another in small steps, each taken by
// the program of `window` before the next, as a hand does. The program reads where the
// pointer is when it handles a move, and the display's late news of the step before can have
// put the pointer back there for that moment: the news of the last step would then come after
// the release. So the pointer is sent to the last place once more, which the display, the
// pointer being there already, has no news of.
void Drag(HWND window, POINT from, POINT to) {
    PointerTo(window, from);
    Mouse(MOUSEEVENTF_LEFTDOWN);
    TakenBy(window);
    for (int step = 1; step <= 10; ++step)
        PointerTo(window, POINT{from.x + (to.x - from.x) * step / 10, from.y + (to.y - from.y) * step / 10});
    PointerTo(window, to);
    Mouse(MOUSEEVENTF_LEFTUP);
}

// Drags a floating frame by its caption so that its top-left corner lands at `to`, once the
// frame stays where it was placed; returns once it has moved and stays at its new place.
void MoveFloatingFrame(HWND frame, POINT to) {
    ASSERT_TRUE(Settled(frame));
    const RECT r = WindowRectOf(frame);
    const POINT grip{r.left + 30, r.top + 6};
    Drag(frame, grip, POINT{to.x + 30, to.y + 6});
    ASSERT_TRUE(WaitFor([&] { return !SameRect(WindowRectOf(frame), r); })) << "the drag moved the frame";
    ASSERT_TRUE(Settled(frame));
}

std::string Text(const RECT& r) {
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) + "," +
           std::to_string(r.bottom);
}

bool ValueExists(const std::wstring& key, const wchar_t* name) {
    return RegGetValueW(HKEY_CURRENT_USER, key.c_str(), name, RRF_RT_ANY, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

class Program : public e2e::ChildProgram {
public:
    Program() : ChildProgram(BinFolder() + L"\\e2e_edithost", L"Tavlix51E.exe") {}
    HWND WaitForFrame() {
        HWND frame = nullptr;
        WaitFor([&] { return (frame = MainFrame(Pid())) != nullptr && FindBar(Pid(), kToolBarId) != nullptr; });
        return frame;
    }
    void Quit(HWND frame) {
        PostMessageW(frame, WM_CLOSE, 0, 0);
        DWORD code = 99;
        ASSERT_TRUE(WaitForExit(20000, &code));
        EXPECT_EQ(0u, code);
    }
};

// The bars' sections of the control's key are removed before and after: the programs of the
// other tests start with the default arrangement.
struct EditProgramBars : ::testing::Test {
    static void Clean() {
        for (const wchar_t* section : {L"KvoToolBars", L"KvoControlBars", L"KvoPBaseControlBars", L"KvoPDockManagers"})
            RegDeleteTreeW(HKEY_CURRENT_USER, (std::wstring(kControlKey) + L"\\" + section).c_str());
    }
    void SetUp() override { Clean(); }
    void TearDown() override { Clean(); }
};

}  // namespace

TEST_F(EditProgramBars, AFloatedToolbarAndTheSymbolBarComeBackWhereTheTeacherLeftThem) {
    RECT toolbarPlace{}, symbolPlace{};
    {
        Program program;
        ASSERT_TRUE(program.Started()) << "start error " << program.StartError();
        HWND frame = program.WaitForFrame();
        ASSERT_NE(nullptr, frame);
        // The program brings its frame to the top when it takes the activation, late on a busy
        // machine: a toolbar floated before that would lie under the frame.
        SetForegroundWindow(frame);
        ASSERT_TRUE(WaitFor([&] { return GetForegroundWindow() == frame; }, 20000)) << "the frame in front";
        TakenBy(frame);
        HWND toolbar = FindBar(program.Pid(), kToolBarId);
        ASSERT_NE(nullptr, toolbar);
        ASSERT_EQ(nullptr, FloatingFrameOf(toolbar)) << "docked at start";

        // A double-click on the gripper floats the toolbar; the teacher drags it down. The
        // frame may still be growing to its maximized size: the toolbar must have settled first.
        ASSERT_TRUE(Settled(toolbar)) << "the docked toolbar kept moving";
        const RECT docked = WindowRectOf(toolbar);
        const POINT gripper{docked.left + 3, (docked.top + docked.bottom) / 2};
        auto onGripper = [&] {
            POINT at{};
            return GetCursorPos(&at) && at.x == gripper.x && at.y == gripper.y &&
                   (WindowFromPoint(gripper) == toolbar || IsChild(toolbar, WindowFromPoint(gripper)));
        };
        PointerTo(toolbar, gripper);
        ASSERT_TRUE(WaitFor(onGripper)) << "the cursor rests on the docked toolbar's gripper";
        // The click brings the pointer along once more, should the program still have heard
        // of an earlier place late.
        inputplayer::SendDoubleClick(&gripper);
        HWND floating = nullptr;
        ASSERT_TRUE(
            WaitFor([&] { return (floating = FloatingFrameOf(FindBar(program.Pid(), kToolBarId))) != nullptr; }, 20000))
            << "the double-click on the gripper did not float the toolbar; it stands at "
            << Text(WindowRectOf(FindBar(program.Pid(), kToolBarId))) << ", docked at " << Text(docked)
            << "; the pointer " << (onGripper() ? "rests on the gripper" : "left the gripper");
        MoveFloatingFrame(floating, POINT{300, 420});
        toolbarPlace = WindowRectOf(floating);
        EXPECT_EQ(300, toolbarPlace.left) << Text(toolbarPlace);

        // The symbol bar opens floating; the teacher drags it elsewhere.
        HWND controlFrame = GetParent(GetParent(toolbar));  // toolbar, dock bar, document frame
        ASSERT_NE(nullptr, controlFrame);
        PostMessageW(controlFrame, WM_COMMAND, kSymbolBarId, 0);
        HWND symbolFrame = nullptr;
        ASSERT_TRUE(WaitFor(
            [&] { return (symbolFrame = FloatingFrameOf(FindBar(program.Pid(), kSymbolBarId))) != nullptr; }, 20000))
            << "the symbol bar did not open floating";
        MoveFloatingFrame(symbolFrame, POINT{500, 150});
        symbolPlace = WindowRectOf(symbolFrame);
        EXPECT_EQ(500, symbolPlace.left) << Text(symbolPlace);

        program.Quit(frame);
    }
    // The places are the control's: under its key, in the framework's sections.
    const std::wstring key(kControlKey);
    EXPECT_TRUE(ValueExists(key + L"\\KvoToolBars\\KvoToolBar-59392", L"Buttons"));
    EXPECT_TRUE(ValueExists(key + L"\\KvoControlBars\\KvoPControlBar-59392", L"RectRecentFloat"));
    EXPECT_TRUE(ValueExists(key + L"\\KvoControlBars\\KvoPControlBar-35105", L"IsFloating"));
    EXPECT_TRUE(ValueExists(key + L"\\KvoPDockManagers\\KvoPDockManager-0", L"DockingCBAndSliders"));

    Program again;
    ASSERT_TRUE(again.Started());
    HWND frame = again.WaitForFrame();
    ASSERT_NE(nullptr, frame);
    HWND toolbarFrame = nullptr, symbolFrame = nullptr;
    EXPECT_TRUE(WaitFor(
        [&] {
            toolbarFrame = FloatingFrameOf(FindBar(again.Pid(), kToolBarId));
            symbolFrame = FloatingFrameOf(FindBar(again.Pid(), kSymbolBarId));
            return toolbarFrame && symbolFrame;
        },
        20000));
    ASSERT_NE(nullptr, toolbarFrame) << "the toolbar floats again";
    // The frames are placed while the program's frame still grows to its maximized size.
    EXPECT_TRUE(Settled(toolbarFrame)) << "the toolbar's frame kept moving";
    EXPECT_TRUE(SameRect(WindowRectOf(toolbarFrame), toolbarPlace))
        << Text(WindowRectOf(toolbarFrame)) << " vs " << Text(toolbarPlace);
    ASSERT_NE(nullptr, symbolFrame) << "the symbol bar floats again";
    EXPECT_TRUE(IsWindowVisible(symbolFrame));
    EXPECT_TRUE(Settled(symbolFrame)) << "the symbol bar's frame kept moving";
    EXPECT_TRUE(SameRect(WindowRectOf(symbolFrame), symbolPlace))
        << Text(WindowRectOf(symbolFrame)) << " vs " << Text(symbolPlace);
    again.Quit(frame);
}
