// CKvoPWorkspace: the framework's application-wide object. It names the framework's registry
// section ("KvoWorkspace"), creates and owns the shared shell, context-menu and keyboard
// managers, keeps the main window's placement below "KvoWorkspace\WindowPlacement", and
// answers the data version that the serialisers of buttons, menus and bars compare with.
//
// One workspace exists per module, usually as a base of the application object; its
// constructor records it for KvoGetWorkspace and its destructor clears that again.
//
// Bar, toolbar and docking states do not reach the registry through the workspace: its
// LoadState and SaveState succeed without reading or writing anything.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"
#include "platform/String.h"

class CWnd;
class CKvoPFrameImpl;

class CKvoPWorkspace {
public:
    explicit CKvoPWorkspace(BOOL bResourceSmartUpdate = FALSE);
    virtual ~CKvoPWorkspace();
    CKvoPWorkspace(const CKvoPWorkspace&) = delete;
    CKvoPWorkspace& operator=(const CKvoPWorkspace&) = delete;

    virtual void PreLoadState(LPCWSTR) {}
    virtual BOOL LoadState(LPCWSTR lpszSectionName = nullptr, CKvoPFrameImpl* pFrameImpl = nullptr);
    virtual BOOL CleanState(LPCWSTR) { return TRUE; }
    virtual BOOL SaveState(LPCWSTR lpszSectionName = nullptr, CKvoPFrameImpl* pFrameImpl = nullptr);
    // Runs the command bound to a double-click in the view (through the mouse and user-tools
    // managers); FALSE when there is no mouse manager or no command (then with a beep).
    virtual BOOL OnViewDoubleClick(CWnd* pWnd, int iViewId);
    // Hands the request to the context-menu manager; FALSE when there is none.
    virtual BOOL ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd);
    // Context-menu help from the application's help file for the window.
    virtual void OnWinHelp(CWnd* pWnd, const DWORD* pHelpIds);
    // Calls SaveState with no section.
    virtual void OnClosingMainFrame(CKvoPFrameImpl* pFrameImpl);
    virtual void OnLoadState() {}
    virtual void OnSaveState() {}
    virtual void OnStateLoaded() {}
    virtual void OnStateSaved() {}
    // The stored normal rectangle (screen coordinates), placement flags and show command
    // (1 normal, 3 maximized). TRUE only when all three were read. A rectangle that lies
    // wholly outside today's work area (a monitor that is gone) is moved into it, and an
    // empty one is refused.
    virtual BOOL LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd);
    virtual BOOL StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd);
    // Applies the stored placement to the frame; FALSE when the program runs embedded or for
    // automation, or when nothing is stored.
    virtual BOOL ReloadWindowPlacement(CWnd* pFrame);

    // Each creates its global manager when there is none yet (TRUE), else changes nothing (FALSE).
    BOOL InitShellManager();
    BOOL InitContextMenuManager();
    BOOL InitKeyboardManager();

    // The key path of the workspace section, with "<sub-section>\" appended when given.
    CString GetRegSectionPath(LPCWSTR lpszSectionAdd = L"") const;
    CString GetRegistryBase() const { return m_strRegSection; }

    // The version of the stored state, -1 while it is unknown (always, in this system).
    int GetDataVersion() const;
    BOOL IsResourceSmartUpdate() const { return m_bResourceSmartUpdate; }

    BOOL m_bLoadUserToolbars = TRUE;  // cleared when a frame leaves full-screen display

protected:
    CString m_strRegSection = L"KvoWorkspace";
    BOOL m_bKeyboardManagerAutocreated = FALSE;
    BOOL m_bContextMenuManagerAutocreated = FALSE;
    BOOL m_bMouseManagerAutocreated = FALSE;
    BOOL m_bUserToolsManagerAutocreated = FALSE;
    BOOL m_bTearOffManagerAutocreated = FALSE;
    BOOL m_bReserved = FALSE;
    BOOL m_bShellManagerAutocreated = FALSE;
    int m_iSavedVersionMajor = -1;
    int m_iSavedVersionMinor = -1;
    BOOL m_bForceDockStateLoad = FALSE;
    BOOL m_bLoadSaveFrameBarsOnly = FALSE;
    BOOL m_bSaveState = TRUE;
    BOOL m_bResourceSmartUpdate;
    BOOL m_bForceImageReset = FALSE;
    BOOL m_bLoadWindowPlacement = TRUE;
};

// The module's workspace, or null.
CKvoPWorkspace* KvoGetWorkspace();

// What a framework frame stores when it closes: its normal rectangle in screen coordinates,
// its placement flags, and show command 3 when maximized, 1 otherwise (a minimized frame
// comes back normal). FALSE without a workspace or a window.
BOOL KvoStoreFramePlacement(CWnd* pFrame);
