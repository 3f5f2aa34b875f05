// COleControlModule: the application object of a DLL that serves ActiveX controls.
//
// The module's DllMain hands its notifications to DllMainHelper: attaching runs
// InitInstance once (a FALSE answer refuses the load); unloading runs ExitInstance (not
// done at process exit, when the system reclaims everything).
#pragma once
#include <windows.h>
#include "platform/App.h"

class COleControlModule : public CWinApp {
    DECLARE_DYNAMIC(COleControlModule)
public:
    using CWinApp::CWinApp;

    // For DllMain: TRUE unless the attach's InitInstance failed.
    static BOOL DllMainHelper(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved);
};
