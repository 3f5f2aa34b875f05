// The Flash host with a stand-in control: the still grabbed when the movie reaches the
// wanted frame or on the last attempt, one grab at a time, and the play loop's ways out;
// without the control (as on this machine) nothing is made.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/Picture.h"
#include "control/objects/FlashHostWnd.h"
#include "tests/control/base/PictureFiles.h"

namespace {

// State the fake player writes and the test reads: the movie last loaded, the frame it reports,
// every frame number sent to it and the window it created.
struct FlashState {
    std::wstring movie;
    long frame = 0;
    bool followsFrames = true;  // false: the movie never shows the frame it is sent to
    std::vector<long> framesSet;
    HWND window = nullptr;
};

// Stands in for the Flash control. It keeps no state of its own and writes each call into the
// FlashState it was given, which must outlive it.
class CFakeFlash : public CShockwaveFlash {
public:
    explicit CFakeFlash(FlashState& state) : m_state(state) {}
    bool Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) override {
        // A window class with a black background, so the fake has a real window the host can place
        // and destroy.
        LPCWSTR cls = AfxRegisterWndClass(0, nullptr, static_cast<HBRUSH>(::GetStockObject(BLACK_BRUSH)));
        if (!CreateEx(0, cls, L"", style, rect, parent, id)) return false;
        // Recorded so the test can check after Stop that this window was destroyed as well.
        m_state.window = m_hWnd;
        return true;
    }
    void LoadMovie(int, const wchar_t* url) override { m_state.movie = url; }
    long GetFrameNum() override { return m_state.frame; }
    // Every frame sent is recorded. When followsFrames is false the reported frame stays put, so
    // the host never sees the frame it asked for.
    void SetFrameNum(long frame) override {
        m_state.framesSet.push_back(frame);
        if (m_state.followsFrames) m_state.frame = frame;
    }

private:
    FlashState& m_state;
};

// A host whose player is the fake and which reports the control as installed, so thumbnail and
// play run their full path without Flash.
class CFakeFlashHost : public CFlashHostWnd {
public:
    FlashState state;

protected:
    // Each player made shares this host's state, so its calls show up in state.
    std::unique_ptr<CShockwaveFlash> NewPlayer() override { return std::make_unique<CFakeFlash>(state); }
    bool FlashInstalled() override { return true; }
};

// Builds a message with only its kind and key set; every other field stays zero.
MSG Message(UINT message, WPARAM key) {
    MSG msg{};
    msg.message = message;
    msg.wParam = key;
    return msg;
}

}  // namespace

TEST(FlashHostTest, WithoutTheControlNothingIsMade) {
    // Everything below relies on this: with the control absent, the real host must refuse the
    // thumbnail, make no window for Play and write no file.
    ASSERT_FALSE(CFlashHostWnd::IsFlashInstalled()) << "the test machine has no Flash player";
    picfiles::Folder folder;
    CFlashHostWnd host;
    EXPECT_FALSE(host.MakeThumbnail(L"movie.swf", (folder / L"s.jpg").c_str(), 0, 0, 400, 300, 0));
    host.Play(CRect(0, 0, 400, 300), ::GetDesktopWindow(), L"movie.swf");
    EXPECT_EQ(host.m_hWnd, nullptr);
    EXPECT_FALSE(FileExists((folder / L"s.jpg").c_str()));
}

TEST(FlashHostTest, TheStillIsGrabbedAtTheWantedFrameOrOnTheFifthAttempt) {
    picfiles::Folder folder;
    // With follows true, the first SetFrameNum already lands on frame 7. With false, the movie
    // never gets there and the still is taken after the last attempt.
    for (bool follows : {true, false}) {
        SCOPED_TRACE(follows);
        CFakeFlashHost host;
        host.state.followsFrames = follows;
        const std::wstring still = folder / (follows ? L"a.jpg" : L"b.jpg");
        // Placed at 10,20 with size 120x90, asking for frame 7; the still's size and the window
        // rect below follow from these numbers.
        ASSERT_TRUE(host.MakeThumbnail(L"movie.swf", still.c_str(), 10, 20, 120, 90, 7));
        EXPECT_EQ(host.state.movie, L"movie.swf");
        // Sent once on loading, then again at every tick that finds another frame.
        EXPECT_EQ(host.state.framesSet.size(), follows ? 1u : 1u + CFlashHostWnd::kGrabAttempts);
        CPicture picture;
        ASSERT_TRUE(picture.Load(still.c_str()));
        EXPECT_EQ(picture.GetSize(), CSize(120, 90));
        EXPECT_TRUE(host.IsActive()) << "the windows stay until Stop";
        CRect placed;
        ::GetWindowRect(host.m_hWnd, &placed);
        // 10 + 120 = 130 and 20 + 90 = 110: the window covers x, y, x + cx, y + cy in screen
        // coordinates.
        EXPECT_EQ(placed, CRect(10, 20, 130, 110)) << "over the object on the screen";
        host.Stop();
        EXPECT_EQ(host.m_hWnd, nullptr);
        // Stop destroys the fake's window too, not only the host's.
        EXPECT_FALSE(::IsWindow(host.state.window));
    }
}

TEST(FlashHostTest, ThePlayLoopEndsByKeysAndTheCloseButton) {
    struct Case {
        std::vector<MSG> messages;
        size_t passed;  // how many of them reach the movie before the loop ends
    };
    // Escape and a typed space end at once. A plain key passes down and up, then Alt ends. Enter's
    // key-down passes but its character ends. A dead key ends.
    const Case cases[] = {
        {{Message(WM_KEYDOWN, VK_ESCAPE)}, 0},
        {{Message(WM_CHAR, L' ')}, 0},
        {{Message(WM_KEYDOWN, 'A'), Message(WM_KEYUP, 'A'), Message(WM_SYSKEYDOWN, VK_MENU)}, 2},
        {{Message(WM_KEYDOWN, VK_RETURN), Message(WM_CHAR, VK_RETURN)}, 1},
        {{Message(WM_DEADCHAR, L'^')}, 0},
    };
    for (const Case& c : cases) {
        // enters is handed to PlayKeyAction by reference across the messages of one case and
        // restarts at 0 for each case.
        int enters = 0;
        size_t passed = 0;
        for (const MSG& m : c.messages) {
            if (CFlashHostWnd::PlayKeyAction(m, enters) == CFlashHostWnd::KeyAction::End) break;
            ++passed;
        }
        EXPECT_EQ(passed, c.passed) << c.messages.front().message << " " << c.messages.front().wParam;
    }

    // The real loop: a single Enter (its key-down passed on, its character ending it) and
    // the Close button each end a play.
    for (bool button : {false, true}) {
        CFakeFlashHost host;
        if (button) {
            // A thread timer fires once inside Play's message loop and kills itself. It then finds
            // the top-level window of this thread that holds a child with id kCloseId and sends
            // that child's parent the click notification the button would send.
            ASSERT_NE(::SetTimer(nullptr, 0, 50,
                                 [](HWND, UINT, UINT_PTR id, DWORD) {
                                     ::KillTimer(nullptr, id);
                                     HWND close = nullptr;
                                     ::EnumThreadWindows(
                                         ::GetCurrentThreadId(),
                                         [](HWND top, LPARAM out) -> BOOL {
                                             HWND found = ::GetDlgItem(top, CFlashHostWnd::kCloseId);
                                             // Keeps enumerating while a window has no such child;
                                             // returning FALSE stops the walk once the button is
                                             // found.
                                             if (!found) return TRUE;
                                             *reinterpret_cast<HWND*>(out) = found;
                                             return FALSE;
                                         },
                                         (LPARAM)&close);
                                     if (close)
                                         ::SendMessageW(::GetParent(close), WM_COMMAND,
                                                        MAKEWPARAM(CFlashHostWnd::kCloseId, BN_CLICKED), (LPARAM)close);
                                 }),
                      0u);
        } else {
            ::PostThreadMessageW(::GetCurrentThreadId(), WM_KEYDOWN, VK_RETURN, 0);
            ::PostThreadMessageW(::GetCurrentThreadId(), WM_CHAR, VK_RETURN, 0);
        }
        // Play runs its loop until the posted Enter or the timed click ends it; in the key case
        // the messages are already queued when it starts.
        host.Play(CRect(0, 0, 640, 480), ::GetDesktopWindow(), L"movie.swf");
        EXPECT_EQ(host.state.movie, L"movie.swf") << button;
        // Ending the loop leaves the windows and the Close button in place; only Stop removes
        // them.
        EXPECT_TRUE(host.IsActive());
        EXPECT_NE(::GetDlgItem(host.m_hWnd, CFlashHostWnd::kCloseId), nullptr);
        host.Stop();
        EXPECT_EQ(host.m_hWnd, nullptr);
    }
}
