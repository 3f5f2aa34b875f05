// CTavlix50App: the module object of the control file. Loading the file starts it
// (InitInstance); without a valid language module beside the file the load is refused.
// The file serves the control and its property page through two class factories and
// registers them, and its type library, from its own resources.
#pragma once
#include "platform/OleControlModule.h"
#include "uiframework/frames/Workspace.h"

class CTavlix50App : public COleControlModule, public CKvoPWorkspace {
public:
    CTavlix50App();
    BOOL InitInstance() override;
    int ExitInstance() override;
    // The bars and docking layout of the control's document frames: read back when a frame
    // is made, saved when one closes.
    BOOL LoadState(LPCWSTR lpszSectionName = nullptr, CKvoPFrameImpl* pFrameImpl = nullptr) override;
    BOOL SaveState(LPCWSTR lpszSectionName = nullptr, CKvoPFrameImpl* pFrameImpl = nullptr) override;

private:
    // Sets up the control's factories and hosts before any control is created.
    void ComposeControl();
};

// The registration steps of DllRegisterServer and DllUnregisterServer.
HRESULT Tavlix50RegisterServer();
HRESULT Tavlix50UnregisterServer();
