// The control in a host window, as a host program shows it, for the tests and tools that open
// files through the control's own File Open: its open dialog answers the paths queued, one a
// question, and is cancelled when none is left.
#pragma once
#include <windows.h>
#include <deque>
#include "control/shell/Tavlix50Ctrl.h"

class CHostedCtrl : public CTavlix50Ctrl {
public:
    BOOL Make(HWND parent, int width, int height) {
        RECT pos{0, 0, width, height};
        return CreateControlWindow(parent, pos);
    }
    bool AskOpenPath(CString& path) override {
        if (openPaths.empty()) return false;
        path = openPaths.front();
        openPaths.pop_front();
        return true;
    }
    std::deque<CString> openPaths;
};
