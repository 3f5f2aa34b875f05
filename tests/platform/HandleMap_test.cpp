#include "platform/HandleMap.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"
#include <gtest/gtest.h>
#include <cstdlib>
#include <string>

namespace {

// Runs after the objects in static storage made during the program are destroyed: the
// window map is used here for the first time, as the destructors of CWnd::wndBottom and
// its kin do in a program that never made a window.
void UseTheWindowMapWhileTheProcessEnds() {
    HWND desktop = ::GetDesktopWindow();
    if (!CWnd::FromHandle(desktop)) std::_Exit(2);
    AfxDeleteTempMaps();
    if (AfxGetWndHandleMap().LookupTemporary(desktop)) std::_Exit(3);
}

// Under Wine the heap reports a block freed twice when the channel is on, which puts the
// cause of a failure next to it in the log.
class HeapWarnings {
public:
    HeapWarnings() {
        DWORD n = ::GetEnvironmentVariableW(L"WINEDEBUG", nullptr, 0);
        if (n) {
            m_saved.resize(n);
            m_saved.resize(::GetEnvironmentVariableW(L"WINEDEBUG", m_saved.data(), n));
        }
        m_had = n != 0;
        ::SetEnvironmentVariableW(L"WINEDEBUG", L"warn+heap");
    }
    ~HeapWarnings() { ::SetEnvironmentVariableW(L"WINEDEBUG", m_had ? m_saved.c_str() : nullptr); }

private:
    std::wstring m_saved;
    bool m_had = false;
};

// The first screen DC makes the DC map, and with it the list of all maps, while the
// program runs; a map made for the first time as the process ends must still find that
// list alive.
TEST(HandleMapDeathTest, AMapFirstUsedWhileTheProcessEndsIsRegisteredCleanly) {
    HeapWarnings heap;
    EXPECT_EXIT(
        {
            std::atexit(UseTheWindowMapWhileTheProcessEnds);
            {
                CClientDC screen(nullptr);
                if (CDC::FromHandle(screen.GetSafeHdc()) != &screen) std::_Exit(4);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

}  // namespace
