// A test container for the built control: the control file loaded from the program's
// folder, registered, and created by its class id in a real top-level window that sinks
// its events.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/OleControlSite.h"
#include "platform/String.h"

// The folder of the test program (the bin folder), without a closing backslash.
CString ProgramFolder();

// The control file, loaded once for the process; null when it would not load.
HMODULE ControlModule();
// One of the control file's exports.
HRESULT CallExport(const char* name);

class CControlHost : public CWnd, public COleEventSink {
public:
    BOOL CreateHost();
    void OnCurrentWindowChange() { events.push_back(1); }
    void OnInBoardDialogMode() { events.push_back(2); }
    void OnBoardExit() { events.push_back(3); }
    std::vector<int> events;
    DECLARE_EVENTSINK_MAP()
};

// The child id hosts give the control.
constexpr UINT kControlId = 2105;
