// A stand-in for the whiteboard control in the editor's test folder. It registers under
// the control's class id and type library and writes each method call it gets, as its
// dispatch id, to "probe_calls.txt" beside itself (and "key <vk>" for each key that reaches
// its window). The tests drive it through its window:
//   kProbeFire (wParam: event id)        fires the event,
//   kProbeDialog (wParam: 1 open, 0 shut) sets what InBoardDialog answers,
//   WM_SETTEXT                           sets what GetCurrentWindowTitle answers.
#include <windows.h>
#include <olectl.h>

#include <cstdio>

#include "control/shell/Tavlix50Ids.h"
#include "platform/OleControl.h"
#include "platform/OleControlModule.h"
#include "platform/OleObjectFactory.h"
#include "tests/e2e/edithost/ProbeMessages.h"

namespace {

// Appends one line to probe_calls.txt in the folder this module was loaded from, keeping the path
// up to and including the last backslash. The file is opened and closed for each line, so every
// line is on disk when Log returns. If the file cannot be opened, the line is dropped without
// notice.
void Log(const char* line) {
    CString path = AfxGetModuleFileName();
    path = path.Left(path.ReverseFind(L'\\') + 1) + L"probe_calls.txt";
    if (FILE* file = _wfopen(path, L"a")) {
        fprintf(file, "%s\n", line);
        fclose(file);
    }
}

// Sixteen bytes hold any 32-bit id in decimal, with sign and terminator: "-2147483648" is 11
// characters.
void LogId(DISPID dispid) {
    char line[16];
    snprintf(line, sizeof line, "%ld", (long)dispid);
    Log(line);
}

}  // namespace

// Answers the real control's dispatch interface. Most methods only log their id. The two that
// return values answer from state the tests set through the window messages.
class CProbeCtrl : public COleControl {
    DECLARE_DYNCREATE(CProbeCtrl)
public:
    // Registering both interface ids lets a container sink the probe's events as it would the real
    // control's.
    CProbeCtrl() { InitializeIIDs(&DIID__DTavlix50, &DIID__DTavlix50Events); }
    const CLSID& GetControlClassID() const override { return CLSID_Tavlix50; }
    DWORD GetMiscStatus() const override { return kTavlix50MiscStatus; }

    void SetEditMode() { LogId(DISPID_SetEditMode); }
    void FileExit() { LogId(DISPID_FileExit); }
    // Returns the window text that WM_SETTEXT set, cut to 255 characters. Before the window exists
    // it returns an empty string. The caller frees the returned BSTR.
    BSTR GetCurrentWindowTitle() {
        wchar_t text[256] = {};
        if (m_hWnd) ::GetWindowTextW(m_hWnd, text, 256);
        return ::SysAllocString(text);
    }
    BOOL InBoardDialog() { return m_dialogOpen; }
// Each use defines a method with no arguments that logs DISPID_<name>. It is callable only once
// PROBE_DISP lists the same name in the dispatch map below.
#define PROBE_ACCEL(name)     \
    void name() {             \
        LogId(DISPID_##name); \
    }
    PROBE_ACCEL(AccelEditCut)
    PROBE_ACCEL(AccelEditCopy)
    PROBE_ACCEL(AccelEditPaste)
    PROBE_ACCEL(AccelEditUndo)
    PROBE_ACCEL(AccelEditRedo)
    PROBE_ACCEL(AccelEditSelectAll)
    PROBE_ACCEL(AccelCharBold)
    PROBE_ACCEL(AccelCharItalic)
    PROBE_ACCEL(AccelCharUnderline)
    PROBE_ACCEL(AccelCharLeft)
    PROBE_ACCEL(AccelCharCenter)
    PROBE_ACCEL(AccelCharRight)
    PROBE_ACCEL(AccelPageInsert)
    PROBE_ACCEL(AccelPageHome)
    PROBE_ACCEL(AccelPageEnd)
    PROBE_ACCEL(AccelPageNext)
    PROBE_ACCEL(AccelPagePrev)
#undef PROBE_ACCEL

protected:
    // Fires the event whose dispatch id is wParam, with no parameters. The result 1 tells a
    // SendMessage caller the message arrived.
    LRESULT OnProbeFire(WPARAM wParam, LPARAM) {
        FireEvent((DISPID)wParam);
        return 1;
    }
    // Any nonzero wParam counts as open: 2 gives TRUE, as 1 does.
    LRESULT OnProbeDialog(WPARAM wParam, LPARAM) {
        m_dialogOpen = wParam ? TRUE : FALSE;
        return 1;
    }
    // For the A key, wParam is 65 and the line is "key 65". The handler returns 0 and does not
    // pass the key on to the base class.
    LRESULT OnKeyMessage(WPARAM wParam, LPARAM) {
        char line[16];
        snprintf(line, sizeof line, "key %u", (unsigned)wParam);
        Log(line);
        return 0;
    }

    DECLARE_DISPATCH_MAP()
    DECLARE_MESSAGE_MAP()

private:
    // Starts FALSE, so InBoardDialog reports no dialog until kProbeDialog arrives.
    BOOL m_dialogOpen = FALSE;
};

IMPLEMENT_DYNCREATE(CProbeCtrl, COleControl)

BEGIN_MESSAGE_MAP(CProbeCtrl, COleControl)
ON_MESSAGE(kProbeFire, OnProbeFire)
ON_MESSAGE(kProbeDialog, OnProbeDialog)
ON_MESSAGE(WM_KEYDOWN, OnKeyMessage)
END_MESSAGE_MAP()

#define PROBE_DISP(name) DISP_FUNCTION_ID(CProbeCtrl, #name, DISPID_##name, name)
BEGIN_DISPATCH_MAP(CProbeCtrl, COleControl)
PROBE_DISP(SetEditMode)
PROBE_DISP(FileExit)
PROBE_DISP(GetCurrentWindowTitle)
PROBE_DISP(InBoardDialog)
PROBE_DISP(AccelEditCut)
PROBE_DISP(AccelEditCopy)
PROBE_DISP(AccelEditPaste)
PROBE_DISP(AccelEditUndo)
PROBE_DISP(AccelEditRedo)
PROBE_DISP(AccelEditSelectAll)
PROBE_DISP(AccelCharBold)
PROBE_DISP(AccelCharItalic)
PROBE_DISP(AccelCharUnderline)
PROBE_DISP(AccelCharLeft)
PROBE_DISP(AccelCharCenter)
PROBE_DISP(AccelCharRight)
PROBE_DISP(AccelPageInsert)
PROBE_DISP(AccelPageHome)
PROBE_DISP(AccelPageEnd)
PROBE_DISP(AccelPageNext)
PROBE_DISP(AccelPagePrev)
END_DISPATCH_MAP()

namespace {

// Registers the probe under the real control's class id and ProgID. A host asking for the
// whiteboard control therefore creates a CProbeCtrl.
class CProbeFactory : public COleObjectFactory {
public:
    CProbeFactory() : COleObjectFactory(CLSID_Tavlix50, RUNTIME_CLASS(CProbeCtrl), kTavlix50CtrlProgID) {}
    BOOL UpdateRegistry(BOOL bRegister) override {
        // Unregistering removes the class and ProgID entries.
        if (!bRegister) return AfxOleUnregisterClass(m_clsid, m_strProgID);
        return AfxOleRegisterControlClass(m_clsid, m_strProgID, L"Probe control", 0, kTavlix50MiscStatus,
                                          LIBID_TAVLIX50Lib, kTavlix50LibMajor, kTavlix50LibMinor);
    }
};

// Defined at namespace scope, so the factory exists from the moment the DLL loads.
CProbeFactory theFactory;
COleControlModule theModule;

}  // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE hInstance, DWORD dwReason, LPVOID lpReserved) {
    return COleControlModule::DllMainHelper(hInstance, dwReason, lpReserved);
}

STDAPI DllCanUnloadNow() {
    return AfxDllCanUnloadNow();
}

STDAPI DllGetClassObject(REFCLSID rclsid, REFIID riid, LPVOID* ppv) {
    return AfxDllGetClassObject(rclsid, riid, ppv);
}

// The type library is registered first. If that fails, the class is not registered at all.
STDAPI DllRegisterServer() {
    if (!AfxOleRegisterTypeLib()) return SELFREG_E_TYPELIB;
    return COleObjectFactory::UpdateRegistryAll(TRUE) ? S_OK : SELFREG_E_CLASS;
}

// Returns success and leaves every registry entry in place.
STDAPI DllUnregisterServer() {
    return S_OK;
}
