// Message pumping and a command recorder for the framework's tests.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "platform/Wnd.h"

// Dispatches every waiting message of this thread.
inline void Pump() {
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// Pumps messages until done() or about rounds x 10 ms have passed; answers done().
inline bool PumpUntil(const std::function<bool()>& done, int rounds = 200) {
    for (int i = 0; i < rounds && !done(); i++) {
        Pump();
        ::Sleep(10);
    }
    return done();
}

// Records the commands that reach it (from a pane or bar it owns, or a preview it hosts).
class CCommandSink : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};
