/*
 * Starts and stops the control's DLL module and serves its registration and class-object exports.
 * InitInstance binds the language module before anything else, then sets up the frame managers,
 * the visual manager and the control itself; ExitInstance releases the language module first. Two
 * factories, constructed at load beside the module object, register the control and its property
 * page using strings from the module's own resources. DllRegisterServer registers the type library
 * before the classes, unregistering goes in the same order, and a failure at either step returns
 * its own SELFREG error.
 */
#include "control/shell/Tavlix50App.h"

#include <olectl.h>
#include "control/ControlSetup.h"
#include "control/shell/QivMain.h"
#include "control/base/LangBinding.h"
#include "control/widgets/DrawExtVisualManager.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "control/shell/Tavlix50Ids.h"
#include "control/shell/Tavlix50PropPage.h"
#include "control/shell/Tavlix50Res.h"
#include "platform/OleControlSite.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/looks/GlobalData.h"

namespace {

// The key below HKCU\Software that holds the control's settings.
constexpr const wchar_t* kRegistryKey = L"Orvantica电子白板控件50";

// Loads a resource string of at most 255 characters from the control's own resource module. A
// missing string gives an empty text, because the buffer starts zeroed.
CString OwnString(UINT id) {
    wchar_t text[256] = {};
    LoadStringW(GetOwnResourceHandle(), id, text, 256);
    return text;
}

class CTavlix50CtrlFactory : public COleObjectFactory {
public:
    CTavlix50CtrlFactory() : COleObjectFactory(CLSID_Tavlix50, RUNTIME_CLASS(CTavlix50Ctrl), kTavlix50CtrlProgID) {}
    // Unregistering needs only the class ID and ProgID. Registering adds the type name, the
    // toolbox bitmap, the misc status and the type-library version.
    BOOL UpdateRegistry(BOOL bRegister) override {
        if (!bRegister) return AfxOleUnregisterClass(m_clsid, m_strProgID);
        return AfxOleRegisterControlClass(m_clsid, m_strProgID, OwnString(IDS_TAVLIX50_CTRL_TYPE), IDB_TAVLIX50_TOOLBOX,
                                          kTavlix50MiscStatus, LIBID_TAVLIX50Lib, kTavlix50LibMajor, kTavlix50LibMinor);
    }
};

class CTavlix50PropPageFactory : public COleObjectFactory {
public:
    CTavlix50PropPageFactory()
        : COleObjectFactory(CLSID_Tavlix50PropPage, RUNTIME_CLASS(CTavlix50PropPage), kTavlix50PropPageProgID) {}
    BOOL UpdateRegistry(BOOL bRegister) override {
        if (!bRegister) return AfxOleUnregisterClass(m_clsid, m_strProgID);
        return AfxOleRegisterPropertyPageClass(m_clsid, m_strProgID, OwnString(IDS_TAVLIX50_PPG_TYPE));
    }
};

// Constructed at load, in this order: the module object, then the two factories.
CTavlix50App theApp;
CTavlix50CtrlFactory theCtrlFactory;
CTavlix50PropPageFactory thePropPageFactory;

}  // namespace

CTavlix50App::CTavlix50App() : COleControlModule(L"Tavlix51") {}

BOOL CTavlix50App::InitInstance() {
    if (!COleControlModule::InitInstance()) return FALSE;
    // Without its language module the control does not load, and says nothing: this runs
    // inside the loader, and a message box here would hold up whoever loads the file (a
    // silent registration, a script host). The programs say which file is missing.
    if (!BindResourceModule()) return FALSE;
    UseModuleResources();
    AfxEnableControlContainer();
    SetRegistryKey(kRegistryKey);
    InitContextMenuManager();
    InitKeyboardManager();
    InitShellManager();
    // The default visual manager is set before ComposeControl, so it is already in place while the
    // control is set up.
    CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CDrawExtVisualManager));
    ComposeControl();
    return TRUE;
}

void CTavlix50App::ComposeControl() {
    SetUpControl();
}

// Only CQivMain frames have bars to restore. A null impl or another frame type is accepted with
// TRUE and nothing is done.
BOOL CTavlix50App::LoadState(LPCWSTR, CKvoPFrameImpl* pFrameImpl) {
    if (auto* frame = pFrameImpl ? DYNAMIC_DOWNCAST(CQivMain, pFrameImpl->GetFrame()) : nullptr)
        frame->RestoreBarsLayout();
    return TRUE;
}

// Saving reports the frame's own result; frames that are not CQivMain count as saved.
BOOL CTavlix50App::SaveState(LPCWSTR, CKvoPFrameImpl* pFrameImpl) {
    if (auto* frame = pFrameImpl ? DYNAMIC_DOWNCAST(CQivMain, pFrameImpl->GetFrame()) : nullptr)
        return frame->SaveBarsLayout();
    return TRUE;
}

// The language module is freed before the UI library cleanup and the base class exit.
int CTavlix50App::ExitInstance() {
    FreeResourceModule();
    KvoCleanUp();
    return COleControlModule::ExitInstance();
}

// The type library goes in first; if it fails, no class is registered.
HRESULT Tavlix50RegisterServer() {
    if (!AfxOleRegisterTypeLib()) return SELFREG_E_TYPELIB;
    if (!COleObjectFactory::UpdateRegistryAll(TRUE)) return SELFREG_E_CLASS;
    return S_OK;
}

HRESULT Tavlix50UnregisterServer() {
    if (!AfxOleUnregisterTypeLib(LIBID_TAVLIX50Lib, kTavlix50LibMajor, kTavlix50LibMinor)) return SELFREG_E_TYPELIB;
    if (!COleObjectFactory::UpdateRegistryAll(FALSE)) return SELFREG_E_CLASS;
    return S_OK;
}

// --- Exports of the control file (Tavlix50.def gives their ordinals) -------------------

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) {
    return COleControlModule::DllMainHelper(hInstance, dwReason, lpReserved);
}

STDAPI DllCanUnloadNow() {
    return AfxDllCanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
    return AfxDllGetClassObject(rclsid, riid, ppv);
}

STDAPI DllRegisterServer() {
    return Tavlix50RegisterServer();
}

STDAPI DllUnregisterServer() {
    return Tavlix50UnregisterServer();
}
