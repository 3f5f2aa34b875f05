// Input as a person gives it, for tests of windows whose mouse loops read the cursor and the
// button state: SendInput played from a second thread while the test thread pumps messages.
#pragma once
#include <windows.h>
#include <atomic>
#include <cstdlib>
#include <functional>
#include <thread>
#include <vector>
#include "tests/support/Wait.h"

namespace inputplayer {

// What a program's loop asks before it dispatches a message: TRUE when the message was
// handled (the framework's pre-translation). Empty: every message is dispatched.
using PreTranslate = std::function<bool(MSG*)>;

// Dispatches everything queued, and keeps doing so until `until` holds (or a minute: the
// players below always end), or for `ms` without one.
inline void Pump(const std::function<bool()>& until = nullptr, DWORD ms = 100, const PreTranslate& pre = nullptr) {
    const DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (pre && pre(&msg)) continue;
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        if (until ? until() : ::GetTickCount() - start >= ms) return;
        if (::GetTickCount() - start > 60000) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

inline INPUT MouseInput(DWORD flags, POINT screen = {0, 0}) {
    INPUT input{};
    input.type = INPUT_MOUSE;
    input.mi.dwFlags = flags;
    if (flags & MOUSEEVENTF_ABSOLUTE) {
        const int w = ::GetSystemMetrics(SM_CXSCREEN), h = ::GetSystemMetrics(SM_CYSCREEN);
        input.mi.dx = (LONG)((screen.x * 65536LL + w - 1) / w);
        input.mi.dy = (LONG)((screen.y * 65536LL + h - 1) / h);
    }
    return input;
}

// --- input that waits for its effect
// The thread that runs the windows (the test thread) watches, with a mouse and a keyboard
// hook, the input it takes out of its queue. The player sends one input, waits until that
// thread has taken it and then until it has handled it: a message sent to a window of that
// thread is handled only when the thread asks for its next message. So a gesture reaches the
// windows step by step, as a person gives it, however busy the machine is.
struct Watched {
    std::atomic<unsigned> buttons{0}, keys{0};  // presses and releases taken
    std::atomic<LONG> x{-100000}, y{-100000};   // where the last mouse message taken was
    std::atomic<HWND> sink{nullptr};            // a window of the watching thread
    DWORD thread = 0;
};
inline Watched& Watch() {
    static Watched watched;
    return watched;
}
// A loop that only peeks at the input (and reads the cursor) has taken it as well.
inline LRESULT CALLBACK MouseTaken(int code, WPARAM message, LPARAM lp) {
    if (code == HC_ACTION || code == HC_NOREMOVE) {
        const auto* m = (const MOUSEHOOKSTRUCT*)lp;
        Watched& w = Watch();
        w.x = m->pt.x;
        w.y = m->pt.y;
        if (message != WM_MOUSEMOVE && message != WM_NCMOUSEMOVE && message != WM_MOUSEWHEEL) w.buttons++;
    }
    return ::CallNextHookEx(nullptr, code, message, lp);
}
inline LRESULT CALLBACK KeyTaken(int code, WPARAM vk, LPARAM lp) {
    if (code == HC_ACTION || code == HC_NOREMOVE) Watch().keys++;
    return ::CallNextHookEx(nullptr, code, vk, lp);
}
// Reads a pixel of the screen: a round trip to the display, after which it has handled what
// this thread asked of it before (moving the pointer) and sent the news of it.
inline void AskTheDisplay() {
    HDC screen = ::GetDC(nullptr);
    ::GetPixel(screen, 0, 0);
    ::ReleaseDC(nullptr, screen);
}

// The watching thread's window for the player: it answers kAskKeyState with the key's state
// as that thread's windows read it, and makes a round trip to the display on kAskDisplay.
constexpr UINT kAskKeyState = WM_APP + 0x3A1, kAskDisplay = WM_APP + 0x3A2;
inline LRESULT CALLBACK SinkProc(HWND hwnd, UINT message, WPARAM wp, LPARAM lp) {
    if (message == kAskKeyState) return ::GetAsyncKeyState((int)wp) & 0x8000 ? 1 : 0;
    if (message == kAskDisplay) AskTheDisplay();
    return ::DefWindowProcW(hwnd, message, wp, lp);
}
// Makes the calling thread the one whose windows take the played input.
inline void WatchThisThread() {
    Watched& w = Watch();
    const DWORD thread = ::GetCurrentThreadId();
    if (w.thread == thread) return;
    ::SetWindowsHookExW(WH_MOUSE, MouseTaken, nullptr, thread);
    ::SetWindowsHookExW(WH_KEYBOARD, KeyTaken, nullptr, thread);
    WNDCLASSW sinkClass{};
    sinkClass.lpfnWndProc = SinkProc;
    sinkClass.hInstance = ::GetModuleHandleW(nullptr);
    sinkClass.lpszClassName = L"InputPlayerSink";
    ::RegisterClassW(&sinkClass);
    w.sink = ::CreateWindowExW(0, L"InputPlayerSink", nullptr, 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                               sinkClass.hInstance, nullptr);
    w.thread = thread;
}

using testsupport::WaitUntil;

// A step waits this long at most for the watching thread to take its input and read its
// keys (a loop may read the pointer without taking messages), and then goes on.
constexpr DWORD kTakenDeadlineMs = 3000;

// From another thread: returns once the watching thread has handled everything before this
// call (or after a while, should it not ask for messages).
inline void Settle() {
    DWORD_PTR result = 0;
    if (HWND sink = Watch().sink) ::SendMessageTimeoutW(sink, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &result);
}

// From another thread: whether the watching thread reads the key (or mouse button) as down.
inline bool ReadsDown(int vk) {
    DWORD_PTR state = 0;
    HWND sink = Watch().sink;
    return sink && ::SendMessageTimeoutW(sink, kAskKeyState, vk, 0, SMTO_NORMAL, 3000, &state) && state != 0;
}

// From another thread: waits until the watching thread reads the key (or mouse button) as
// down or up. That thread may read the state a moment later than its messages tell it.
inline void SettleKeyState(int vk, bool down) {
    WaitUntil([&] { return ReadsDown(vk) == down; }, kTakenDeadlineMs);
}

// From another thread: a round trip to the display from this thread and from the watching
// one, then Settle(): what the display had to tell the watching thread of the input played so
// far (the pointer's entry into a window, with the keys it holds) has been told and handled.
inline void SettleDisplay() {
    AskTheDisplay();
    DWORD_PTR result = 0;
    if (HWND sink = Watch().sink) ::SendMessageTimeoutW(sink, kAskDisplay, 0, 0, SMTO_NORMAL, 10000, &result);
    Settle();
}

// Settle(), and then the window that holds the mouse (else the active one) painted what
// waited to be painted.
inline void SettlePaint() {
    Settle();
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!::GetGUIThreadInfo(Watch().thread, &info)) return;
    const HWND window = info.hwndCapture ? info.hwndCapture : info.hwndActive;
    if (!window) return;
    WaitUntil([&] { return !::GetUpdateRect(window, nullptr, FALSE); }, 3000);
    Settle();
}

inline bool IsMove(const INPUT& input) {
    return input.type == INPUT_MOUSE && input.mi.dwFlags == (MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE);
}

// Whether played input goes to the watching thread: the mouse to the window that holds it,
// else to the one under the pointer; keys to the thread of the window in front.
inline bool GoesToTheWatchingThread(const INPUT& input, POINT pointer) {
    const DWORD thread = Watch().thread;
    if (input.type == INPUT_KEYBOARD) return ::GetWindowThreadProcessId(::GetForegroundWindow(), nullptr) == thread;
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (::GetGUIThreadInfo(thread, &info) && info.hwndCapture) return true;
    const HWND under = ::WindowFromPoint(pointer);
    return under && ::GetWindowThreadProcessId(under, nullptr) == thread;
}

// Sends one input and returns once the watching thread has taken it; then, unless
// `settle` is false (the thread may stop dispatching, as a modal loop the input ends
// returns to a caller that waits for this thread), once it has handled it too.
inline void Send(INPUT input, bool settle = true) {
    Watched& w = Watch();
    const unsigned buttons = w.buttons, keys = w.keys;
    const bool move = IsMove(input);
    POINT target{}, cursor{};
    ::GetCursorPos(&cursor);
    if (move) {
        const int width = ::GetSystemMetrics(SM_CXSCREEN), height = ::GetSystemMetrics(SM_CYSCREEN);
        target = {(LONG)(input.mi.dx * (LONGLONG)width / 65536), (LONG)(input.mi.dy * (LONGLONG)height / 65536)};
    }
    ::SendInput(1, &input, sizeof(INPUT));
    if (!w.thread || w.thread == ::GetCurrentThreadId()) return;
    if (!GoesToTheWatchingThread(input, move ? target : cursor)) {
        // Another program's window takes it; this thread may still hear of the move.
    } else if (input.type == INPUT_KEYBOARD) {
        WaitUntil([&] { return w.keys != keys; }, kTakenDeadlineMs);
    } else if (move) {
        // A move to where the pointer already is makes no message.
        if (cursor.x != target.x || cursor.y != target.y)
            WaitUntil([&] { return std::abs(w.x - target.x) <= 1 && std::abs(w.y - target.y) <= 1; }, kTakenDeadlineMs);
    } else {
        WaitUntil([&] { return w.buttons != buttons; }, kTakenDeadlineMs);
    }
    if (!settle) return;
    // Where the pointer enters another window, the display tells the window so a moment
    // later, with the keys it holds (none: played keys never reach it), and the system lets
    // go of the keys held so far. That news comes first, not after the next key.
    if (move)
        SettleDisplay();
    else
        Settle();
    // Loops that follow a drag read the modifiers and buttons rather than their messages.
    if (input.type == INPUT_KEYBOARD) {
        const WORD vk = input.ki.wVk;
        if (vk == VK_CONTROL || vk == VK_SHIFT || vk == VK_MENU)
            SettleKeyState(vk, !(input.ki.dwFlags & KEYEVENTF_KEYUP));
    } else {
        const DWORD flags = input.mi.dwFlags;
        if (flags & (MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_LEFTUP))
            SettleKeyState(VK_LBUTTON, flags & MOUSEEVENTF_LEFTDOWN);
        if (flags & (MOUSEEVENTF_RIGHTDOWN | MOUSEEVENTF_RIGHTUP))
            SettleKeyState(VK_RBUTTON, flags & MOUSEEVENTF_RIGHTDOWN);
    }
}

// The four button events of a double-click, in one call, stamped 20 ms apart: the system
// pairs the two clicks by their stamps, so however late or far apart a busy machine hands
// them on, the window sees a double-click, never two single clicks. With a point, a move
// there goes first in the same call, so that the clicks land there even should another
// program's late news of the pointer have moved it meanwhile.
inline void SendDoubleClick(const POINT* at = nullptr) {
    std::vector<INPUT> inputs;
    if (at) inputs.push_back(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, *at));
    const DWORD stamp = ::GetTickCount();
    int i = 0;
    for (DWORD flags : {MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP}) {
        INPUT input = MouseInput(flags);
        input.mi.time = stamp + 20 * i++;
        inputs.push_back(input);
    }
    ::SendInput((UINT)inputs.size(), inputs.data(), sizeof(INPUT));
}

// From another thread: a double-click at the pointer, returning once the watching thread has
// taken its four messages and handled them.
inline void DoubleClickAndSettle() {
    Watched& w = Watch();
    const unsigned buttons = w.buttons;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    const bool watched = GoesToTheWatchingThread(MouseInput(MOUSEEVENTF_LEFTDOWN), cursor);
    SendDoubleClick();
    if (watched) WaitUntil([&] { return w.buttons - buttons >= 4; }, kTakenDeadlineMs);
    Settle();
    SettleKeyState(VK_LBUTTON, false);
}

inline void KeyInput(WORD vk, bool up, bool settle = true) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    Send(input, settle);
}

// From another thread: presses the key and returns once the watching thread reads it held
// after the display has told that thread all it had to tell. The display's news of the
// pointer's entry into a window or of an activation lets go of the keys held so far, and under
// load it can come after the press; the hand still holds the key, so it is pressed again, a few
// times at most.
inline void HoldKey(WORD vk) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        KeyInput(vk, false);
        SettleDisplay();
        if (ReadsDown(vk)) return;
    }
}

// One gesture played from a second thread with short pauses, while this thread pumps.
struct Step {
    enum Kind { Move, Down, Up, DoubleClick, RightDown, RightUp, CtrlDown, CtrlUp, Pause, Escape } kind;
    POINT at{0, 0};  // screen, for moves
};

// Each step is taken and handled before the next is sent. A pause is a person holding still
// for a moment (time passing on purpose, as hover and hold delays need). After the gesture
// the canvas gets WM_CANCELMODE, so a loop that missed its end can never hold the test: it
// ends as on a lost capture.
inline void Play(const std::vector<Step>& steps, HWND cancelTarget = nullptr, const PreTranslate& pre = nullptr) {
    WatchThisThread();
    std::atomic<bool> done{false};
    std::thread player([&] {
        for (const Step& s : steps) {
            switch (s.kind) {
            case Step::Move: Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, s.at)); break;
            case Step::Down: Send(MouseInput(MOUSEEVENTF_LEFTDOWN)); break;
            case Step::Up: Send(MouseInput(MOUSEEVENTF_LEFTUP)); break;
            case Step::DoubleClick: DoubleClickAndSettle(); break;
            case Step::RightDown: Send(MouseInput(MOUSEEVENTF_RIGHTDOWN)); break;
            case Step::RightUp: Send(MouseInput(MOUSEEVENTF_RIGHTUP)); break;
            case Step::CtrlDown: KeyInput(VK_CONTROL, false); break;
            case Step::CtrlUp: KeyInput(VK_CONTROL, true); break;
            case Step::Pause:
                ::Sleep(100);  // holding still, not a wait for an effect
                SettlePaint();
                break;
            case Step::Escape:
                KeyInput(VK_ESCAPE, false);
                KeyInput(VK_ESCAPE, true);
                break;
            }
            ::Sleep(15);  // a hand's pace between steps
        }
        Settle();
        DWORD_PTR result = 0;
        if (cancelTarget) ::SendMessageTimeoutW(cancelTarget, WM_CANCELMODE, 0, 0, SMTO_NORMAL, 10000, &result);
        Settle();
        done = true;
    });
    Pump([&] { return done.load(); }, 100, pre);
    player.join();
    Pump(nullptr, 100, pre);
}

// From another thread: waits until the popup is gone; when it is still shown after a long
// while, gives it a key press that ends such a popup, and sets `stillOpen`.
inline void EscapeIfStillShown(HWND window, std::atomic<bool>& stillOpen) {
    if (!WaitUntil([&] { return !::IsWindow(window) || !::IsWindowVisible(window); })) {
        stillOpen = true;
        ::PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
    }
}

// One click at the screen point, played from a second thread while a modal loop of this
// thread (a popup's) takes the input. When the window is still shown a while after the
// release it gets a key press, which ends such a popup, and `stillOpen` is set. Join the
// thread after the loop has returned.
inline std::thread ClickDuringModalLoop(POINT at, HWND window, std::atomic<bool>& stillOpen) {
    WatchThisThread();
    stillOpen = false;
    return std::thread([at, window, &stillOpen] {
        Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at));
        Send(MouseInput(MOUSEEVENTF_LEFTDOWN));
        // The release may end the loop, and the loop's caller then waits for this thread.
        Send(MouseInput(MOUSEEVENTF_LEFTUP), false);
        EscapeIfStillShown(window, stillOpen);
    });
}

// A press at the first point, moves through the others, a release at the last.
inline std::vector<Step> Drag(const std::vector<POINT>& points) {
    std::vector<Step> steps;
    steps.push_back({Step::Move, points.front()});
    steps.push_back({Step::Down});
    for (size_t i = 1; i < points.size(); ++i) steps.push_back({Step::Move, points[i]});
    steps.push_back({Step::Up});
    return steps;
}

// The points of a path from a to b, every `step` pixels.
inline std::vector<POINT> Line(POINT a, POINT b, int steps) {
    std::vector<POINT> points;
    for (int i = 0; i <= steps; ++i) points.push_back({a.x + (b.x - a.x) * i / steps, a.y + (b.y - a.y) * i / steps});
    return points;
}

// A double-click at one point.
inline std::vector<Step> DoubleClick(POINT at) {
    return {{Step::Move, at}, {Step::DoubleClick}};
}

// A press at from, moves in eight steps to to, the extra steps, a release.
inline std::vector<Step> DragLine(POINT from, POINT to, const std::vector<Step>& beforeRelease = {}) {
    std::vector<Step> steps = {{Step::Move, from}, {Step::Down}};
    for (const POINT& p : Line(from, to, 8)) steps.push_back({Step::Move, p});
    for (const Step& s : beforeRelease) steps.push_back(s);
    steps.push_back({Step::Up});
    return steps;
}

}  // namespace inputplayer
