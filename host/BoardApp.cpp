/*
 * Startup registers the control, claims the single-instance mutex, enables control containment,
 * binds the language module, sets up the UI managers and creates the frame hidden. The idle
 * handler keeps the tool panel and the current page bar in step with the control. It hides them
 * while a control dialog is open, and in board mode refreshes them for page tools, document kind
 * and stacking. ExitInstance may run more than once but cleans up only once.
 */
#include "host/BoardApp.h"

#include <ole2.h>

#include "control/res/ControlFiles.h"
#include "control/widgets/DrawExtVisualManager.h"
#include "host/BoardMain.h"
#include "host/HostLanguage.h"
#include "host/PanelLayout.h"
#include "host/res/BoardIds.h"
#include "platform/MsgBox.h"
#include "platform/OleControlSite.h"
#include "uiframework/looks/GlobalData.h"

CBoardApp::CBoardApp() : CWinApp(L"Tavlix51B") {}

CBoardMain* CBoardApp::GetBoardMain() const {
    return static_cast<CBoardMain*>(m_pMainWnd);
}

BOOL CBoardApp::RegisterBoardControl() {
    const CString path = GetProgramDir() + L"\\" + kControlFileName;
    // Registration runs in its own OLE session, closed again before containment starts another.
    // Any result but S_OK fails, including a session that was already started.
    if (::OleInitialize(nullptr) != S_OK) {
        ::OleUninitialize();
        return FALSE;
    }
    bool registered = false;
    const HMODULE module = ::LoadLibraryW(path);
    if (module) {
        using RegisterFn = HRESULT(STDAPICALLTYPE*)();
        if (auto registerServer = reinterpret_cast<RegisterFn>(::GetProcAddress(module, "DllRegisterServer"))) {
            // Its HRESULT is not examined: finding and calling the entry point counts as
            // registered.
            registerServer();
            registered = true;
        }
    }
    ::OleUninitialize();
    if (!registered) {
        // The control says nothing when its files are incomplete: the message names the
        // missing one where it was looked for.
        const std::wstring text = ControlFailureText((LPCWSTR)GetProgramDir(), GetSystemDefaultLangID(),
                                                     module != nullptr, BOARD_CONTROL_FAILED_TEXT);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    return TRUE;
}

BOOL CBoardApp::InitInstance() {
    if (!RegisterBoardControl()) return FALSE;

    m_hMutex = ::CreateMutexW(nullptr, FALSE, BOARD_INSTANCE_MUTEX);
    const DWORD error = ::GetLastError();
    // Access denied also means the mutex already exists under a process this one may not open, so
    // it too counts as a second instance.
    if (!m_hMutex || error == ERROR_ALREADY_EXISTS || error == ERROR_ACCESS_DENIED) {
        m_secondInstance = TRUE;
        return FALSE;
    }

    // Containment of the control needs OLE on this thread, started after registration.
    m_oleInitialized = AfxEnableControlContainer();

    if (!BindLanguageModule()) {
        CString text;
        text.Format(
            BOARD_LANGUAGE_MISSING_TEXT,
            (LPCWSTR)(GetProgramDir() + L"\\" + HostLanguageModuleName(HostLanguageIndex(GetSystemDefaultLangID()))));
        AfxMessageBox(text, MB_OK | MB_ICONSTOP);
        return FALSE;
    }
    InitPanelLayout();

    InitContextMenuManager();
    InitKeyboardManager();
    InitShellManager();
    CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CDrawExtVisualManager));

    SetRegistryKey(L"Tavlix50B");

    auto* frame = new CBoardMain;
    if (!frame->LoadBoardFrame()) return FALSE;  // the frame deleted itself
    m_pMainWnd = frame;
    frame->ShowWindow(SW_HIDE);
    frame->UpdateWindow();
    return TRUE;
}

BOOL CBoardApp::OnIdle(LONG lCount) {
    CBoardMain* frame = GetBoardMain();
    if (!frame || !frame->m_hWnd) return CWinApp::OnIdle(lCount);
    CBoardPanel& panel = frame->Panel();
    // TRUE asks the framework for more idle calls; while the panel is in the tray nothing is
    // refreshed.
    if (panel.IsHiddenToTray()) return TRUE;
    CTavlix50& control = frame->Control();
    if (control.InBoardDialog()) {
        if (panel.m_hWnd && panel.IsWindowVisible()) panel.ShowWindow(SW_HIDE);
        CBoardPageBar& bar = frame->GetCurrentPageBar();
        if (bar.m_hWnd && bar.IsWindowVisible()) bar.ShowWindow(SW_HIDE);
        return TRUE;
    }
    if (panel.m_hWnd && !panel.IsWindowVisible()) panel.ShowWindow(SW_SHOWNA);
    if (CBoardPageBar& bar = frame->GetCurrentPageBar(); bar.m_hWnd && !bar.IsWindowVisible())
        bar.ShowWindow(SW_SHOWNA);
    if (frame->IsBoardModeOn()) {
        // A page tool the control can no longer apply is toggled off.
        if (panel.GetTool() == kToolPageZoom && !control.CanBoardPageZoom()) panel.TogglePageMode(kToolPageZoom);
        if (panel.GetTool() == kToolPageMove && !control.CanBoardPageMove()) panel.TogglePageMode(kToolPageMove);
        frame->ShowBarsForDocument();
        CBoardPageBar& bar = frame->GetCurrentPageBar();
        // The control goes directly below the current bar in the sibling order, so the bar stays
        // visible over the board.
        if (control.m_hWnd && bar.m_hWnd)
            ::SetWindowPos(control.m_hWnd, bar.m_hWnd, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        bar.RefreshPageBar();
    }
    panel.RefreshPanelState();
    return CWinApp::OnIdle(lCount);
}

int CBoardApp::ExitInstance() {
    if (!m_exited) {
        m_exited = TRUE;
        // A second instance returned before the framework's managers were set up, so it skips
        // their clean-up.
        if (!m_secondInstance) KvoCleanUp();
        if (m_oleInitialized) AfxOleTerm();
        m_oleInitialized = FALSE;
    }
    return CWinApp::ExitInstance();
}
