// Helpers of the screen tools' tests: the English language module and COM for the whole
// run, pumping, thread timers that act while a tool's own loop runs, and a deadline that
// ends a tool's loop (through WM_QUIT) when a test's input never arrives.
#pragma once
#include <windows.h>
#include <gtest/gtest.h>
#include <functional>
#include <map>
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/tools/ScreenTools.h"
#include "platform/OleControlSite.h"
#include "platform/Wnd.h"

namespace tools_test {

class Environment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_TRUE(BindResourceModuleFrom(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), GetProgramDir()))
            << "the English language module beside the test program";
        ASSERT_TRUE(AfxEnableControlContainer());
    }
    void TearDown() override {
        AfxOleTerm();
        FreeResourceModule();
    }
};

inline auto* g_environment = ::testing::AddGlobalTestEnvironment(new Environment);

inline std::map<UINT_PTR, std::function<void()>>& Actions() {
    static std::map<UINT_PTR, std::function<void()>> actions;
    return actions;
}

inline void CALLBACK RunAction(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    auto it = Actions().find(id);
    if (it == Actions().end()) return;
    auto action = std::move(it->second);
    Actions().erase(it);
    action();
}

inline bool g_deadlineExpired = false;

inline void CALLBACK DeadlineExpired(HWND, UINT, UINT_PTR id, DWORD) {
    ::KillTimer(nullptr, id);
    g_deadlineExpired = true;
    ::PostQuitMessage(0);
}

}  // namespace tools_test

// Dispatches the thread's pending messages for about ms milliseconds.
inline void PumpFor(DWORD ms) {
    DWORD start = ::GetTickCount();
    do {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        ::Sleep(5);
    } while (::GetTickCount() - start < ms);
}

// Runs action once from a thread timer after ms milliseconds; the timer fires while any
// message loop of the thread runs.
inline void AfterDelay(UINT ms, std::function<void()> action) {
    UINT_PTR id = ::SetTimer(nullptr, 0, ms, tools_test::RunAction);
    tools_test::Actions()[id] = std::move(action);
}

// While alive: after ms milliseconds a WM_QUIT is posted (and Expired() turns true), so a
// tool's loop ends even when the test's input never reached it. The destructor removes a
// WM_QUIT left in the queue.
class CDeadline {
public:
    explicit CDeadline(UINT ms = 8000) {
        tools_test::g_deadlineExpired = false;
        m_timer = ::SetTimer(nullptr, 0, ms, tools_test::DeadlineExpired);
    }
    ~CDeadline() {
        ::KillTimer(nullptr, m_timer);
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {}
    }
    CDeadline(const CDeadline&) = delete;
    CDeadline& operator=(const CDeadline&) = delete;
    bool Expired() const { return tools_test::g_deadlineExpired; }

private:
    UINT_PTR m_timer = 0;
};

// The running screen tool's window of class T: a child of the desktop with the tools'
// control id made by this thread; null when there is none.
template <class T>
T* FindScreenTool() {
    struct Search {
        T* found = nullptr;
        static BOOL CALLBACK Visit(HWND wnd, LPARAM param) {
            auto* search = reinterpret_cast<Search*>(param);
            if (::GetDlgCtrlID(wnd) != static_cast<int>(kScreenToolWindowId)) return TRUE;
            search->found = dynamic_cast<T*>(CWnd::FromHandlePermanent(wnd));
            return search->found == nullptr;
        }
    } search;
    ::EnumThreadWindows(::GetCurrentThreadId(), Search::Visit, reinterpret_cast<LPARAM>(&search));
    if (!search.found) {
        for (HWND child = ::GetWindow(::GetDesktopWindow(), GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
            if (!Search::Visit(child, reinterpret_cast<LPARAM>(&search))) break;
    }
    return search.found;
}
