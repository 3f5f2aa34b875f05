/*
 * Runs a module's application object, which the constructor registers in a file-level pointer that
 * AfxGetApp answers. AfxWinInit fills in the object's handles and name. AfxWinMain then calls
 * InitInstance and Run, while AfxDllInitApp calls InitInstance once and AfxDllTermApp later calls
 * ExitInstance. Run alternates between OnIdle calls with a rising count while the queue is empty
 * and PumpMessage, which offers each message to PreTranslateMessage before dispatching it. Every
 * profile call opens its registry keys afresh and closes each key before returning.
 */
#include "platform/App.h"
#include <stdlib.h>
#include <algorithm>
#include <string.h>
#include <vector>
#include "platform/DocTemplate.h"
#include "platform/Module.h"
#include "platform/Wnd.h"

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

// The most recently constructed CWinApp. The destructor clears it only while it still points at
// that object, so a second application object replaces the first.
CWinApp* g_pApp = nullptr;
// Set only after InitInstance succeeds in AfxDllInitApp. It keeps InitInstance from running twice
// and keeps ExitInstance from running without a successful start.
bool g_dllAppRunning = false;

// The old string is freed before the new copy is made, so value must not point into the string
// that field holds. A null value leaves field null.
void ReplaceOwned(LPCWSTR& field, LPCWSTR value) {
    free(const_cast<LPWSTR>(field));
    field = value ? _wcsdup(value) : nullptr;
}

// The base name of a module's file, without folder and extension.
CString ModuleBaseName(HINSTANCE module) {
    // GetModuleFileNameW answers the full buffer size when it truncates the path, so the buffer
    // doubles (260, 520, 1040, ...) until the answer is smaller. An answer of 0 means failure.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
        DWORD n = ::GetModuleFileNameW(module, path.data(), (DWORD)path.size());
        if (n == 0) return CString();
        if (n < path.size()) break;
        path.resize(path.size() * 2);
    }
    CString name(path.data());
    // ReverseFind answers -1 when there is no backslash, so Mid(0) keeps the whole name.
    name = name.Mid(name.ReverseFind(L'\\') + 1);
    int dot = name.ReverseFind(L'.');
    // For a path such as C:\Dir\Tool.v2.exe this gives Tool.v2, because only the last dot counts.
    // dot > 0 keeps a name that starts with its only dot whole.
    return dot > 0 ? name.Left(dot) : name;
}

}  // namespace

// The name is copied with _wcsdup and later freed by ReplaceOwned in the destructor.
CWinApp::CWinApp(LPCWSTR lpszAppName) {
    if (lpszAppName) m_pszAppName = _wcsdup(lpszAppName);
    m_hInstance = AfxGetInstanceHandle();
    g_pApp = this;
}

CWinApp::~CWinApp() {
    // The document manager, and with it the templates added through AddDocTemplate, lives exactly
    // as long as the application object.
    delete m_pDocManager;
    ReplaceOwned(m_pszAppName, nullptr);
    ReplaceOwned(m_pszRegistryKey, nullptr);
    ReplaceOwned(m_pszProfileName, nullptr);
    if (g_pApp == this) g_pApp = nullptr;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate) {
    // The manager is created lazily, so an application without templates never has one.
    if (!m_pDocManager) m_pDocManager = new CDocManager;
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const {
    return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const {
    // Unlike GetFirstDocTemplatePosition, this dereferences m_pDocManager unchecked. Call it only
    // with a non-null position from that method.
    return m_pDocManager->GetNextDocTemplate(pos);
}

CWinApp* AfxGetApp() {
    return g_pApp;
}

CWnd* AfxGetMainWnd() {
    return g_pApp ? g_pApp->m_pMainWnd : nullptr;
}

// --- Start and end -------------------------------------------------------------------

BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE, LPWSTR lpCmdLine, int nCmdShow) {
    // The instance handle is set even when no application object exists.
    AfxSetInstanceHandle(hInstance);
    if (CWinApp* app = AfxGetApp()) {
        app->m_hInstance = hInstance;
        app->m_lpCmdLine = lpCmdLine;
        app->m_nCmdShow = nCmdShow;
        // The module name is used only when the constructor got no name. If GetModuleFileNameW
        // fails, the empty result leaves the name null.
        if (!app->m_pszAppName) {
            CString name = ModuleBaseName(hInstance);
            if (!name.IsEmpty()) ReplaceOwned(app->m_pszAppName, name);
        }
    }
    return TRUE;
}

int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow) {
    CWinApp* app = AfxGetApp();
    // Answers -1 when no CWinApp was constructed before WinMain.
    if (!app || !AfxWinInit(hInstance, hPrevInstance, lpCmdLine, nCmdShow)) return -1;
    if (app->InitInstance()) return app->Run();
    // Run is never entered on this path, so m_msgCur is still zero-initialized and ExitInstance
    // answers 0 unless overridden.
    if (app->m_pMainWnd) app->m_pMainWnd->DestroyWindow();
    return app->ExitInstance();
}

BOOL AfxDllInitApp(HINSTANCE hModule) {
    // A second call answers TRUE without running InitInstance again.
    if (g_dllAppRunning) return TRUE;
    CWinApp* app = AfxGetApp();
    // Handles are set even without an application object. A DLL has no command line, so it gets
    // null and SW_SHOWNORMAL.
    AfxWinInit(hModule, nullptr, nullptr, SW_SHOWNORMAL);
    if (!app) return TRUE;
    // On failure the flag stays false, so AfxDllTermApp does nothing and a later AfxDllInitApp
    // tries InitInstance again.
    if (!app->InitInstance()) {
        app->ExitInstance();
        return FALSE;
    }
    g_dllAppRunning = true;
    return TRUE;
}

int AfxDllTermApp() {
    if (!g_dllAppRunning) return 0;
    // The flag is cleared before ExitInstance runs, so a nested call answers 0 instead of exiting
    // twice.
    g_dllAppRunning = false;
    CWinApp* app = AfxGetApp();
    return app ? app->ExitInstance() : 0;
}

BOOL CWinApp::InitInstance() {
    return TRUE;
}

int CWinApp::ExitInstance() {
    // After Run this is the WM_QUIT code, because PumpMessage left the quit message in m_msgCur.
    return (int)m_msgCur.wParam;
}

// --- The message loop ----------------------------------------------------------------

int CWinApp::Run() {
    // Example with the base OnIdle: the queue empties, OnIdle(0) answers TRUE, OnIdle(1) answers
    // FALSE, and idle turns off. GetMessageW then waits inside PumpMessage until a counting
    // message turns idle back on with the count reset to 0. The PM_NOREMOVE peeks only test the
    // queue; PumpMessage overwrites m_msgCur.
    bool idle = true;
    LONG idleCount = 0;
    for (;;) {
        while (idle && !::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE)) {
            if (!OnIdle(idleCount++)) idle = false;
        }
        do {
            if (!PumpMessage()) return ExitInstance();
            if (IsIdleMessage(&m_msgCur)) {
                idle = true;
                idleCount = 0;
            }
        } while (::PeekMessageW(&m_msgCur, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::PumpMessage() {
    // GetMessageW answers 0 for WM_QUIT and -1 on error, and both end Run.
    if (::GetMessageW(&m_msgCur, nullptr, 0, 0) <= 0) return FALSE;
    // WM_KICKIDLE is removed from the queue but neither offered nor dispatched. It still counts in
    // IsIdleMessage, so posting it restarts idle processing.
    if (m_msgCur.message != WM_KICKIDLE && !PreTranslateMessage(&m_msgCur)) {
        ::TranslateMessage(&m_msgCur);
        ::DispatchMessageW(&m_msgCur);
    }
    return TRUE;
}

BOOL CWinApp::IsIdleMessage(MSG* pMsg) {
    // A move to the point of the previous move does not count. m_ptLastMouseMove starts at (-1,
    // -1), so the first move always counts.
    if (pMsg->message == WM_MOUSEMOVE || pMsg->message == WM_NCMOUSEMOVE) {
        CPoint point(pMsg->pt);
        if (point == m_ptLastMouseMove) return FALSE;
        m_ptLastMouseMove = point;
        return TRUE;
    }
    // WM_PAINT and the system's caret-blink timer come too often to count.
    return pMsg->message != WM_PAINT && pMsg->message != 0x0118;
}

BOOL CWinApp::PreTranslateMessage(MSG* pMsg) {
    // The walk goes from the message's window upward and stops at hMain. A window under a
    // different top-level window never reaches the main window that way, so the main window gets a
    // separate offer.
    HWND hMain = m_pMainWnd ? m_pMainWnd->m_hWnd : nullptr;
    if (CWnd::WalkPreTranslateTree(hMain, pMsg)) return TRUE;
    if (hMain && pMsg->hwnd) {
        CWnd* top = CWnd::FromHandle(pMsg->hwnd)->GetTopLevelParent();
        if (top && top->m_hWnd != hMain) return m_pMainWnd->PreTranslateMessage(pMsg);
    }
    return FALSE;
}

BOOL CWinApp::OnIdle(LONG lCount) {
    // Command states are refreshed only while the main window exists and is visible. The main
    // window receives WM_IDLEUPDATECMDUI directly, then its descendants receive it.
    if (lCount <= 0) {
        CWnd* main = m_pMainWnd;
        if (main && main->m_hWnd && ::IsWindowVisible(main->m_hWnd)) {
            AfxCallWndProc(main, main->m_hWnd, WM_IDLEUPDATECMDUI, TRUE, 0);
            main->SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, TRUE, TRUE);
        }
        return TRUE;
    }
    // From count 1 on, the temporary maps are deleted and FALSE ends idle work, so the base class
    // runs at most two idle steps per empty queue.
    AfxDeleteTempMaps();
    return FALSE;
}

// --- Settings in the registry --------------------------------------------------------

void CWinApp::SetRegistryKey(LPCWSTR lpszRegistryKey) {
    // The profile name is copied from the application name at this moment. If this runs before the
    // name is set, the profile name stays null and GetAppRegistryKey answers null.
    ReplaceOwned(m_pszRegistryKey, lpszRegistryKey);
    ReplaceOwned(m_pszProfileName, m_pszAppName);
}

void CWinApp::SetRegistryKey(UINT nIDRegistryKey) {
    CString key;
    // If the string is not found, the registry key stays unchanged.
    if (key.LoadString(nIDRegistryKey)) SetRegistryKey(key);
}

HKEY CWinApp::GetAppRegistryKey() {
    // If any part is missing or empty, the answer is null, so readers return their defaults and
    // writers fail.
    if (!m_pszRegistryKey || !*m_pszRegistryKey || !m_pszProfileName || !*m_pszProfileName) return nullptr;
    CString path = CString(L"Software\\") + m_pszRegistryKey + L"\\" + m_pszProfileName;
    HKEY key = nullptr;
    // RegCreateKeyExW creates missing keys, so even a read through OpenSectionKey creates the
    // application's key.
    if (::RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_READ | KEY_WRITE, nullptr,
                          &key, nullptr) != ERROR_SUCCESS)
        return nullptr;
    return key;
}

// Example: registry key Key, profile name Name and section Prefs open
// HKEY_CURRENT_USER\Software\Key\Name\Prefs.
HKEY CWinApp::OpenSectionKey(LPCWSTR lpszSection, bool create, REGSAM access) {
    if (!lpszSection || !*lpszSection) return nullptr;
    HKEY app = GetAppRegistryKey();
    if (!app) return nullptr;
    HKEY key = nullptr;
    // When creating, access is ignored and the key is always opened for reading and writing.
    LONG result = create ? ::RegCreateKeyExW(app, lpszSection, 0, nullptr, REG_OPTION_NON_VOLATILE,
                                             KEY_READ | KEY_WRITE, nullptr, &key, nullptr)
                         : ::RegOpenKeyExW(app, lpszSection, 0, access, &key);
    ::RegCloseKey(app);
    // The application key is closed before returning, while the section key is a separate handle
    // that the caller must close.
    return result == ERROR_SUCCESS ? key : nullptr;
}

HKEY CWinApp::GetSectionKey(LPCWSTR lpszSection) {
    return OpenSectionKey(lpszSection, true);
}

UINT CWinApp::GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault) {
    // Readers never create the section, so reading a missing section only gives the default.
    HKEY key = OpenSectionKey(lpszSection, false);
    if (!key) return (UINT)nDefault;
    DWORD type = 0, value = 0, size = sizeof(value);
    LONG result = ::RegQueryValueExW(key, lpszEntry, nullptr, &type, (LPBYTE)&value, &size);
    ::RegCloseKey(key);
    // A REG_QWORD or a REG_SZ holding digits also gives the default. A stored 0xFFFFFFFF comes
    // back as UINT 4294967295, which converts back to the int -1 that WriteProfileInt stored.
    if (result != ERROR_SUCCESS || type != REG_DWORD || size != sizeof(value)) return (UINT)nDefault;
    return value;
}

BOOL CWinApp::WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue) {
    HKEY key = GetSectionKey(lpszSection);
    if (!key) return FALSE;
    // The cast keeps the two's-complement bits, so negative values round-trip through
    // GetProfileInt.
    DWORD value = (DWORD)nValue;
    LONG result = ::RegSetValueExW(key, lpszEntry, 0, REG_DWORD, (const BYTE*)&value, sizeof(value));
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault) {
    CString fallback(lpszDefault);
    HKEY key = OpenSectionKey(lpszSection, false);
    if (!key) return fallback;
    CString value = fallback;
    // The value may change between asking its size and reading it; ask again then.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // If all four attempts end in ERROR_MORE_DATA, the default is returned.
        DWORD type = 0, size = 0;
        LONG result = ::RegQueryValueExW(key, lpszEntry, nullptr, &type, nullptr, &size);
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) break;
        // The size is in bytes. Example: "abc" stored with its terminator is 8 bytes, which gives
        // a 5-unit buffer; got is 8, so unit 4 is zeroed. Stored without a terminator it is 6
        // bytes, which gives 4 units, and unit 3 becomes the terminator.
        std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, 0);
        DWORD got = (DWORD)(buffer.size() * sizeof(wchar_t));
        result = ::RegQueryValueExW(key, lpszEntry, nullptr, &type, (LPBYTE)buffer.data(), &got);
        if (result == ERROR_MORE_DATA) continue;
        // A REG_EXPAND_SZ value is returned as stored; its environment references are not
        // expanded.
        if (result != ERROR_SUCCESS || (type != REG_SZ && type != REG_EXPAND_SZ)) break;
        // The stored data need not end with a terminator; the buffer has one more unit.
        buffer[std::min<size_t>(got / sizeof(wchar_t), buffer.size() - 1)] = 0;
        value = buffer.data();
        break;
    }
    ::RegCloseKey(key);
    return value;
}

BOOL CWinApp::WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue) {
    if (!lpszEntry) {
        if (!lpszSection || !*lpszSection) return FALSE;
        HKEY app = GetAppRegistryKey();
        if (!app) return FALSE;
        // RegDeleteTreeW removes the section with all its values and subkeys. A missing section
        // makes it fail, and FALSE is returned.
        LONG result = ::RegDeleteTreeW(app, lpszSection);  // the key with all below it
        ::RegCloseKey(app);
        return result == ERROR_SUCCESS;
    }
    // Deleting a value only opens an existing section, so it never creates one. Writing a value
    // creates the section.
    HKEY key = lpszValue ? GetSectionKey(lpszSection) : OpenSectionKey(lpszSection, false, KEY_READ | KEY_WRITE);
    if (!key) return FALSE;
    LONG result;
    if (!lpszValue) {
        result = ::RegDeleteValueW(key, lpszEntry);
    } else {
        // The byte count includes the terminator: "abc" writes 8 bytes.
        DWORD bytes = (DWORD)((wcslen(lpszValue) + 1) * sizeof(wchar_t));
        result = ::RegSetValueExW(key, lpszEntry, 0, REG_SZ, (const BYTE*)lpszValue, bytes);
    }
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes) {
    // The outputs are cleared before any registry access, so every failure after this point leaves
    // null and 0.
    if (!ppData || !pBytes) return FALSE;
    *ppData = nullptr;
    *pBytes = 0;
    HKEY key = OpenSectionKey(lpszSection, false);
    if (!key) return FALSE;
    BOOL ok = FALSE;
    for (int attempt = 0; attempt < 4 && !ok; ++attempt) {
        DWORD type = 0, size = 0;
        LONG result = ::RegQueryValueExW(key, lpszEntry, nullptr, &type, nullptr, &size);
        if (result != ERROR_SUCCESS || type != REG_BINARY) break;
        // A zero-length value still gets a one-byte buffer, so success always gives a non-null
        // pointer with *pBytes possibly 0.
        auto* data = new BYTE[size ? size : 1];
        DWORD got = size;
        result = ::RegQueryValueExW(key, lpszEntry, nullptr, &type, data, &got);
        // If the value grew between the two queries, ERROR_MORE_DATA frees the buffer and the loop
        // retries with the new size, at most four times.
        if (result == ERROR_SUCCESS && type == REG_BINARY && got <= size) {
            *ppData = data;
            *pBytes = got;
            ok = TRUE;
        } else {
            delete[] data;
            if (result != ERROR_MORE_DATA) break;
        }
    }
    ::RegCloseKey(key);
    return ok;
}

BOOL CWinApp::WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes) {
    // Null data is accepted only with a count of 0, which writes an empty binary value.
    if (!pData && nBytes) return FALSE;
    HKEY key = GetSectionKey(lpszSection);
    if (!key) return FALSE;
    LONG result = ::RegSetValueExW(key, lpszEntry, 0, REG_BINARY, pData, nBytes);
    ::RegCloseKey(key);
    return result == ERROR_SUCCESS;
}
