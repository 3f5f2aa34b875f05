// CWinApp: the application object of a module, with its message loop and its settings in
// the registry.
//
// Each program or DLL that links this library has at most one application object, usually a
// global of a class derived from CWinApp; AfxGetApp answers it. A program starts it with
// AfxWinMain from its WinMain; a DLL calls AfxDllInitApp from DllMain (or later, explicitly)
// and AfxDllTermApp when it is unloaded.
//
// Settings: the profile functions read and write
//     HKEY_CURRENT_USER\Software\<m_pszRegistryKey>\<m_pszProfileName>\<section>
// once SetRegistryKey has been called (the profile name is then the application's name).
// Without a registry key the readers answer their defaults and the writers fail.
#pragma once
#include <windows.h>
#include "platform/CmdTarget.h"
#include "platform/Collections.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CDocManager;
class CDocTemplate;
class CWnd;

class CWinApp : public CCmdTarget {
    DECLARE_DYNAMIC(CWinApp)
public:
    explicit CWinApp(LPCWSTR lpszAppName = nullptr);
    ~CWinApp() override;

    // Start-up after the module handles are set; FALSE ends the program (or refuses the
    // DLL's load).
    virtual BOOL InitInstance();
    // Clean-up; answers the program's exit code (the WM_QUIT code after Run).
    virtual int ExitInstance();
    // The message loop: pumps messages until WM_QUIT and calls OnIdle(0), OnIdle(1), ...
    // whenever the queue is empty after a message that counts (see IsIdleMessage), for as
    // long as OnIdle answers TRUE. Answers ExitInstance().
    virtual int Run();
    // 0: brings the main window's and its children's command states up to date
    // (WM_IDLEUPDATECMDUI) and asks for more idle time; 1 and later: deletes the temporary
    // wrapper objects and answers FALSE.
    virtual BOOL OnIdle(LONG lCount);
    // Offers a message to the PreTranslateMessage of its window and that window's parents up
    // to the main window; a message for another top-level window is offered to the main
    // window too. TRUE when taken: it is then neither translated nor dispatched.
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    // Gets, pre-translates and dispatches one message; FALSE on WM_QUIT.
    virtual BOOL PumpMessage();
    // FALSE for messages after which no idle work is needed (paints, repeated mouse moves).
    virtual BOOL IsIdleMessage(MSG* pMsg);

    // Replaces m_pszRegistryKey and sets m_pszProfileName to the application's name.
    void SetRegistryKey(LPCWSTR lpszRegistryKey);
    // The key is the string of that id in the current resource module.
    void SetRegistryKey(UINT nIDRegistryKey);

    // Open keys that the caller closes with RegCloseKey; created when missing. Null without
    // a registry key or when the registry refuses.
    HKEY GetAppRegistryKey();
    HKEY GetSectionKey(LPCWSTR lpszSection);

    // A missing value, or one of another type, gives the default.
    UINT GetProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nDefault);
    BOOL WriteProfileInt(LPCWSTR lpszSection, LPCWSTR lpszEntry, int nValue);
    CString GetProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszDefault = nullptr);
    // A null entry deletes the whole section; a null value deletes the entry.
    BOOL WriteProfileString(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPCWSTR lpszValue);
    // On success *ppData is a new[] buffer of *pBytes bytes that the caller delete[]s; on
    // failure (missing value, another type) *ppData is null and *pBytes 0.
    BOOL GetProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE* ppData, UINT* pBytes);
    BOOL WriteProfileBinary(LPCWSTR lpszSection, LPCWSTR lpszEntry, LPBYTE pData, UINT nBytes);

    // Document templates: the application takes the template (see platform/DocTemplate.h) and
    // deletes it at its end. The list is kept by m_pDocManager, made with the first template.
    void AddDocTemplate(CDocTemplate* pTemplate);
    // Null when there are no templates.
    POSITION GetFirstDocTemplatePosition() const;
    CDocTemplate* GetNextDocTemplate(POSITION& pos) const;

    CWnd* m_pMainWnd = nullptr;
    CDocManager* m_pDocManager = nullptr;
    HINSTANCE m_hInstance = nullptr;
    LPWSTR m_lpCmdLine = nullptr;
    int m_nCmdShow = SW_SHOWNORMAL;
    // Strings allocated with malloc (_wcsdup) and freed by the destructor; to change one,
    // free it and assign a new _wcsdup copy.
    LPCWSTR m_pszAppName = nullptr;
    LPCWSTR m_pszRegistryKey = nullptr;
    LPCWSTR m_pszProfileName = nullptr;

protected:
    MSG m_msgCur{};  // the message being pumped

private:
    // Opens (or with create, makes) a section's key; an existing key is opened with access.
    HKEY OpenSectionKey(LPCWSTR lpszSection, bool create, REGSAM access = KEY_READ);
    CPoint m_ptLastMouseMove{-1, -1};
};

CWinApp* AfxGetApp();
// The application's main window, or null.
CWnd* AfxGetMainWnd();

// Sets the module handles and the application's handle, command line, show state and (when
// it has none) name from the module's file name.
BOOL AfxWinInit(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);
// The body of a program's WinMain: AfxWinInit, InitInstance, then Run; when InitInstance
// fails, the main window (if any) is destroyed and ExitInstance answers the exit code.
int AfxWinMain(HINSTANCE hInstance, HINSTANCE hPrevInstance, LPWSTR lpCmdLine, int nCmdShow);

// For a DLL that holds an application object: AfxWinInit with the DLL's handle and then
// InitInstance, once; FALSE when InitInstance failed (ExitInstance has then run).
BOOL AfxDllInitApp(HINSTANCE hModule);
// ExitInstance, once, if AfxDllInitApp succeeded; answers its code (0 when nothing ran).
int AfxDllTermApp();
