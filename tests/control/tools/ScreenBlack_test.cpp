/*
 * Tests the black-screen tool, where ScreenBlack runs its own message loop behind a screen-sized,
 * topmost child window that holds mouse capture. Callbacks scheduled with AfterDelay run while
 * that loop dispatches, so they can inspect the live window and feed it the input that ends it.
 * Each test checks what ends the loop: a synthesized key, a posted right click or WM_QUIT. It also
 * checks that this input never reaches the window that had focus, which CInputLog records.
 * EndingMessages checks the message table directly, and the last test checks that a second screen
 * tool is refused while one runs.
 */
#include <gtest/gtest.h>
#include <vector>
#include "control/base/Units.h"
#include "control/tools/ScreenBlackWnd.h"
#include "control/tools/ScreenTools.h"
#include "tests/control/tools/ToolsTestSupport.h"

namespace {

// A window that had the focus before the black screen; it logs the input it gets.
class CInputLog : public CWnd {
public:
    // Key messages and mouse-button messages received, in arrival order; the tests expect it to
    // stay empty.
    std::vector<UINT> seen;

    CInputLog() {
        // The window is made foreground and given focus so that it is the focused window when the
        // tool starts; PumpFor(50) lets the activation messages arrive first.
        CreateEx(0, AfxRegisterWndClass(0), L"below", WS_POPUP | WS_VISIBLE, 0, 0, 300, 200, nullptr, nullptr);
        ::SetForegroundWindow(m_hWnd);
        ::SetFocus(m_hWnd);
        PumpFor(50);
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // WM_MOUSEMOVE sits just below WM_LBUTTONDOWN and the wheel message lies above
        // WM_MBUTTONDBLCLK, so pointer movement and wheel turns are not logged.
        if ((message >= WM_KEYFIRST && message <= WM_KEYLAST) ||
            (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK))
            seen.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

// The press and release go through the system input queue to the window with focus or capture,
// unlike a posted message sent to one chosen window.
void SendKey(WORD vk) {
    INPUT input[2]{};
    input[0].type = input[1].type = INPUT_KEYBOARD;
    input[0].ki.wVk = input[1].ki.wVk = vk;
    input[1].ki.dwFlags = KEYEVENTF_KEYUP;
    ::SendInput(2, input, sizeof(INPUT));
}

// What the black screen looked like while it ran.
struct Observed {
    HWND capture = nullptr;
    CRect rect;
    DWORD exStyle = 0;
    DWORD style = 0;
    int id = 0;
};

// If no window holds capture, only capture is set, to null, and the other fields keep their zero
// values.
Observed Observe() {
    Observed o;
    o.capture = ::GetCapture();
    if (o.capture) {
        ::GetWindowRect(o.capture, &o.rect);
        o.exStyle = static_cast<DWORD>(::GetWindowLongPtrW(o.capture, GWL_EXSTYLE));
        o.style = static_cast<DWORD>(::GetWindowLongPtrW(o.capture, GWL_STYLE));
        o.id = ::GetDlgCtrlID(o.capture);
    }
    return o;
}

}  // namespace

TEST(ScreenBlack, EndsOnASynthesizedKeyThatTheFocusedWindowNeverSees) {
    CInputLog below;
    ASSERT_EQ(::GetFocus(), below.m_hWnd);
    Observed during;
    // Runs 150 ms later inside ScreenBlack's loop; the snapshot is taken before the key, while the
    // black window still exists.
    AfterDelay(150, [&] {
        during = Observe();
        SendKey('A');
    });
    CDeadline deadline;
    EXPECT_TRUE(ScreenBlack());
    EXPECT_FALSE(deadline.Expired()) << "the key did not end the black screen";

    const CSize screen = GetScreenSize();
    ASSERT_NE(during.capture, nullptr) << "the black screen holds the mouse";
    EXPECT_EQ(during.rect, CRect(0, 0, screen.cx, screen.cy));
    EXPECT_TRUE(during.style & WS_CHILD);
    EXPECT_TRUE(during.exStyle & WS_EX_TOPMOST);
    EXPECT_EQ(during.id, static_cast<int>(kScreenToolWindowId));

    // Gives any key message that leaked to the focused window 200 ms to be delivered before the
    // log is checked.
    PumpFor(200);
    EXPECT_TRUE(below.seen.empty()) << "the focused window got " << below.seen.size() << " input messages, first 0x"
                                    << std::hex << (below.seen.empty() ? 0 : below.seen[0]);
    // Once ScreenBlack returns, its window is destroyed, capture is released and the running flag
    // is cleared.
    EXPECT_FALSE(::IsWindow(during.capture)) << "the window is gone";
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_FALSE(IsScreenToolRunning());
}

TEST(ScreenBlack, EndsOnARightClickThatNoOtherWindowSees) {
    CInputLog below;
    // The messages are posted rather than sent, so they reach the black window through
    // ScreenBlack's loop, as real clicks would.
    AfterDelay(100, [&] {
        // The click arrives at the window that holds the mouse: the black screen.
        HWND black = ::GetCapture();
        ::PostMessageW(black, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(20, 20));
        ::PostMessageW(black, WM_RBUTTONUP, 0, MAKELPARAM(20, 20));
    });
    CDeadline deadline;
    EXPECT_TRUE(ScreenBlack());
    EXPECT_FALSE(deadline.Expired());
    PumpFor(100);
    EXPECT_TRUE(below.seen.empty());
}

TEST(ScreenBlack, OtherMessagesAreDispatchedAndPaintItBlack) {
    // CLR_INVALID as the starting value makes the colour check fail if the callback never ran.
    COLORREF centre = CLR_INVALID;
    bool timerRan = false;
    AfterDelay(100, [&] {
        timerRan = true;  // a dispatched timer message: the loop keeps dispatching
        HWND black = ::GetCapture();
        ::UpdateWindow(black);
        // UpdateWindow has already flushed any pending paint, so the pixel at (100,100) shows the
        // painted background.
        HDC dc = ::GetDC(black);
        centre = ::GetPixel(dc, 100, 100);
        ::ReleaseDC(black, dc);
        ::PostMessageW(black, WM_KEYDOWN, VK_SPACE, 0);
    });
    CDeadline deadline;
    EXPECT_TRUE(ScreenBlack());
    EXPECT_TRUE(timerRan);
    EXPECT_EQ(centre, RGB(0, 0, 0));
}

// Presses end the black screen but releases and moves do not, so in the first test the key-down
// from SendKey ends it. The middle button and WM_NCHITTEST are odd cases, pinned down here
// explicitly.
TEST(ScreenBlack, EndingMessages) {
    const struct {
        UINT message;
        bool ends;
    } cases[] = {
        {WM_KEYDOWN, true},     {WM_CHAR, true},          {WM_DEADCHAR, true},     {WM_SYSKEYDOWN, true},
        {WM_SYSCHAR, true},     {WM_SYSDEADCHAR, true},   {WM_LBUTTONDOWN, true},  {WM_LBUTTONDBLCLK, true},
        {WM_RBUTTONDOWN, true}, {WM_RBUTTONDBLCLK, true}, {WM_NCHITTEST, true},    {WM_KEYUP, false},
        {WM_MOUSEMOVE, false},  {WM_LBUTTONUP, false},    {WM_MBUTTONDOWN, false}, {WM_TIMER, false},
        {WM_PAINT, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CScreenBlackWnd::EndsBlackScreen(c.message), c.ends) << "message 0x" << std::hex << c.message;
}

// ScreenCurtain, called from inside ScreenBlack's loop, returns FALSE at once. PostQuitMessage(7)
// then ends the outer loop, and the test expects WM_QUIT to be placed back in the queue with its
// exit code.
TEST(ScreenTools, AToolStartedWhileOneRunsIsRefusedAndWmQuitEndsTheRunningOne) {
    BOOL nested = TRUE;
    AfterDelay(100, [&] {
        nested = ScreenCurtain();
        ::PostQuitMessage(7);
    });
    EXPECT_TRUE(ScreenBlack());
    EXPECT_FALSE(nested) << "the second tool is refused while the first runs";
    MSG msg;
    // This is an ASSERT because msg is read on the next line.
    ASSERT_TRUE(::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) << "WM_QUIT is passed on";
    EXPECT_EQ(msg.wParam, 7u);
    EXPECT_FALSE(IsScreenToolRunning());
}
