// Message pumping, a command recorder and pixel reading for the preview tests.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "platform/Wnd.h"
#include "tests/uiframework/bars/BarsTestSupport.h"

// Records the commands that reach it.
class CCommandSink : public CWnd {
public:
    std::vector<UINT> commands;
    BOOL OnCommand(WPARAM wParam, LPARAM) override {
        commands.push_back(LOWORD(wParam));
        return TRUE;
    }
};
