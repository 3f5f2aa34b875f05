/*
 * Starts the editor. InitInstance enables the control container, has the control file beside the
 * program register itself, then creates the main frame and shows it maximised. Any failure shows a
 * message and ends the start. ExitInstance ends OLE only when InitInstance started it.
 */
#include "edithost/EditHostApp.h"

#include <ole2.h>

#include "control/res/ControlFiles.h"
#include "edithost/QivMain.h"
#include "edithost/res/EditHostIds.h"
#include "platform/MsgBox.h"
#include "platform/OleControlSite.h"

namespace {

CString ProgramFolder() {
    wchar_t path[MAX_PATH] = {};
    // The full path of the program's own executable; the returned length bounds the string.
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString folder(path, (int)length);
    const int slash = folder.ReverseFind(L'\\');
    // Keeps everything before the last backslash; a path with none gives an empty folder.
    return slash >= 0 ? folder.Left(slash) : CString();
}

}  // namespace

CEditHostApp::CEditHostApp() : CWinApp(EDIT_REGISTRY_KEY) {}

CString CEditHostApp::ControlPath() {
    return ProgramFolder() + L"\\" + kControlFileName;
}

void CEditHostApp::ShowControlFailure(bool loaded, const wchar_t* whatFailed) {
    // The control says nothing when its files are incomplete: the message names the missing
    // one where it was looked for.
    const std::wstring text =
        ControlFailureText((LPCWSTR)ProgramFolder(), GetSystemDefaultLangID(), loaded, whatFailed);
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONSTOP);
}

BOOL CEditHostApp::RegisterBoardControl() {
    const CString path = ControlPath();
    bool registered = false;
    bool loaded = false;
    // OLE is initialised only around the registration call, and uninitialised only when that
    // initialisation succeeded.
    if (SUCCEEDED(::OleInitialize(nullptr))) {
        if (HMODULE module = ::LoadLibraryW(path)) {
            // loaded lets the message tell a missing file apart from one that failed to register.
            loaded = true;
            using RegisterFn = HRESULT(STDAPICALLTYPE*)();
            auto registerServer = reinterpret_cast<RegisterFn>(::GetProcAddress(module, "DllRegisterServer"));
            // A missing DllRegisterServer export counts as a failed registration.
            registered = registerServer && SUCCEEDED(registerServer());
        }
        ::OleUninitialize();
    }
    if (!registered) {
        ShowControlFailure(loaded, EDIT_CONTROL_UNREGISTERED_TEXT);
        return FALSE;
    }
    return TRUE;
}

BOOL CEditHostApp::InitInstance() {
    m_oleStarted = AfxEnableControlContainer();
    // Registration comes first; when it fails, no frame is created.
    if (!RegisterBoardControl()) return FALSE;
    SetRegistryKey(EDIT_REGISTRY_KEY);

    auto* frame = new CQivMain;
    if (!frame->LoadFrame(IDR_EDIT_MAIN, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
        // The frame (deleted itself) fails without the control: name the control's file.
        ShowControlFailure(true, EDIT_CONTROL_FAILED_TEXT);
        return FALSE;
    }
    m_pMainWnd = frame;
    frame->ShowWindow(SW_SHOWMAXIMIZED);
    frame->UpdateWindow();
    return TRUE;
}

int CEditHostApp::ExitInstance() {
    // The flag is cleared so that a second call does not end OLE twice.
    if (m_oleStarted) AfxOleTerm();
    m_oleStarted = FALSE;
    return CWinApp::ExitInstance();
}
