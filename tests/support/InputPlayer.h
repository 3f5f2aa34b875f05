// Input as a person gives it, for tests of windows whose mouse loops read the cursor and the
// button state: SendInput played from a second thread while the test thread pumps messages.
#pragma once
#include <windows.h>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace inputplayer {

// What a program's loop asks before it dispatches a message: TRUE when the message was
// handled (the framework's pre-translation). Empty: every message is dispatched.
using PreTranslate = std::function<bool(MSG*)>;

// Dispatches everything queued, and keeps doing so until `until` holds (or a second).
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
        if (::GetTickCount() - start > 5000) return;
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

inline void Send(INPUT input) {
    ::SendInput(1, &input, sizeof(INPUT));
}

inline void KeyInput(WORD vk, bool up) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = vk;
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
    ::SendInput(1, &input, sizeof(INPUT));
}

// One gesture played from a second thread with short pauses, while this thread pumps.
struct Step {
    enum Kind { Move, Down, Up, RightDown, RightUp, CtrlDown, CtrlUp, Pause, Escape } kind;
    POINT at{0, 0};  // screen, for moves
};

// After the gesture the canvas gets WM_CANCELMODE, so a loop that missed its end can never
// hold the test: it ends as on a lost capture.
inline void Play(const std::vector<Step>& steps, HWND cancelTarget = nullptr, const PreTranslate& pre = nullptr) {
    std::atomic<bool> done{false};
    std::thread player([&] {
        for (const Step& s : steps) {
            switch (s.kind) {
            case Step::Move: Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, s.at)); break;
            case Step::Down: Send(MouseInput(MOUSEEVENTF_LEFTDOWN)); break;
            case Step::Up: Send(MouseInput(MOUSEEVENTF_LEFTUP)); break;
            case Step::RightDown: Send(MouseInput(MOUSEEVENTF_RIGHTDOWN)); break;
            case Step::RightUp: Send(MouseInput(MOUSEEVENTF_RIGHTUP)); break;
            case Step::CtrlDown: KeyInput(VK_CONTROL, false); break;
            case Step::CtrlUp: KeyInput(VK_CONTROL, true); break;
            case Step::Pause: ::Sleep(100); break;
            case Step::Escape:
                KeyInput(VK_ESCAPE, false);
                ::Sleep(15);
                KeyInput(VK_ESCAPE, true);
                break;
            }
            ::Sleep(15);
        }
        ::Sleep(150);
        DWORD_PTR result = 0;
        if (cancelTarget) ::SendMessageTimeoutW(cancelTarget, WM_CANCELMODE, 0, 0, SMTO_NORMAL, 2000, &result);
        ::Sleep(30);
        done = true;
    });
    Pump([&] { return done.load(); }, 100, pre);
    player.join();
    Pump(nullptr, 100, pre);
}

// One click at the screen point, played from a second thread while a modal loop of this
// thread (a popup's) takes the input. When the window is still shown afterwards it gets
// a key press, which ends such a popup, and `stillOpen` is set. Join the thread after the
// loop has returned.
inline std::thread ClickDuringModalLoop(POINT at, HWND window, std::atomic<bool>& stillOpen) {
    stillOpen = false;
    return std::thread([at, window, &stillOpen] {
        Send(MouseInput(MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE, at));
        ::Sleep(30);
        Send(MouseInput(MOUSEEVENTF_LEFTDOWN));
        ::Sleep(30);
        Send(MouseInput(MOUSEEVENTF_LEFTUP));
        ::Sleep(300);
        if (::IsWindow(window) && ::IsWindowVisible(window)) {
            stillOpen = true;
            ::PostMessageW(window, WM_KEYDOWN, VK_ESCAPE, 0);
        }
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

// Two clicks at one point.
inline std::vector<Step> DoubleClick(POINT at) {
    return {{Step::Move, at}, {Step::Down}, {Step::Up}, {Step::Down}, {Step::Up}};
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
