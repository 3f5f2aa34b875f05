// A hidden window that records the commands sent to it, for the palettes that send their
// commands to a window.
#pragma once
#include <vector>

#include "platform/Wnd.h"

class CCommandSink : public CWnd {
public:
    CCommandSink() { CreateEx(0, nullptr, L"sink", WS_POPUP, CRect(0, 0, 10, 10), nullptr, 0); }
    ~CCommandSink() override { DestroyWindow(); }
    std::vector<UINT> commands;

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};
