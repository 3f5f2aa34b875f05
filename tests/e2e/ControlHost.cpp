/*
 * Loads the control file from the test program's folder once per process, calls its exports by
 * name, and hosts the control in a top-level window whose event sink appends 1, 2 or 3 to events
 * for each of the three events.
 */
#include "tests/e2e/ControlHost.h"

#include "control/shell/Tavlix50Ids.h"

CString ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    wchar_t* slash = wcsrchr(path, L'\\');
    if (slash) *slash = L'\0';
    return path;
}

HMODULE ControlModule() {
    static HMODULE module = LoadLibraryW(ProgramFolder() + L"\\Tavlix51.ocx");
    return module;
}

HRESULT CallExport(const char* name) {
    using Entry = HRESULT(STDAPICALLTYPE*)();
    auto entry = reinterpret_cast<Entry>(reinterpret_cast<void*>(GetProcAddress(ControlModule(), name)));
    // A missing export reports E_NOTIMPL rather than calling through a null pointer.
    return entry ? entry() : E_NOTIMPL;
}

BOOL CControlHost::CreateHost() {
    return CreateEx(0, AfxRegisterWndClass(0), L"Control host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 640, 480,
                    nullptr, nullptr);
}

BEGIN_EVENTSINK_MAP(CControlHost)
ON_EVENT(CControlHost, kControlId, DISPID_CurrentWindowChange, OnCurrentWindowChange, VTS_NONE)
ON_EVENT(CControlHost, kControlId, DISPID_InBoardDialogMode, OnInBoardDialogMode, VTS_NONE)
ON_EVENT(CControlHost, kControlId, DISPID_BoardExit, OnBoardExit, VTS_NONE)
END_EVENTSINK_MAP()
