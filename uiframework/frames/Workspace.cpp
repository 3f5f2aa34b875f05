/*
 * Holds the process's workspace object, reachable through KvoGetWorkspace from construction until
 * destruction, and the helpers it offers the frames. It creates the shell, context-menu and
 * keyboard managers on request and remembers which ones it made, so its destructor deletes only
 * those. Main-window placement is kept in the registry under the workspace's section in screen
 * coordinates and converted to and from the workspace coordinates that WINDOWPLACEMENT uses. It
 * also routes a view's double-click to a user tool or a frame command and opens the program's help
 * file.
 */
#include "uiframework/frames/Workspace.h"
#include <algorithm>
#include "platform/App.h"
#include "platform/Wnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/frames/OleIPFrameWnd.h"
#include "uiframework/core/TearOffManager.h"
#include "uiframework/core/Registry.h"

namespace {

CKvoPWorkspace* g_workspace = nullptr;

const wchar_t kPlacementSection[] = L"WindowPlacement";
const wchar_t kRectEntry[] = L"MainWindowRect";
const wchar_t kFlagsEntry[] = L"Flags";
const wchar_t kShowCmdEntry[] = L"ShowCmd";

// The top-left corner of the desktop work area, where workspace coordinates start.
CPoint WorkAreaOrigin() {
    CRect area;
    // A failed query falls back to (0,0), leaving coordinates unshifted.
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0)) return CPoint(0, 0);
    return area.TopLeft();
}

bool RunsEmbedded() {
    CWinApp* app = AfxGetApp();
    if (!app || !app->m_lpCmdLine) return false;
    CString line(app->m_lpCmdLine);
    line.MakeLower();
    // The flags are matched case-insensitively anywhere in the command line.
    for (const wchar_t* flag : {L"-embedding", L"/embedding", L"-automation", L"/automation"})
        if (line.Find(flag) >= 0) return true;
    return false;
}

}  // namespace

CKvoPWorkspace* KvoGetWorkspace() {
    return g_workspace;
}

CKvoPWorkspace::CKvoPWorkspace(BOOL bResourceSmartUpdate) : m_bResourceSmartUpdate(bResourceSmartUpdate) {
    g_workspace = this;
}

CKvoPWorkspace::~CKvoPWorkspace() {
    // The global is cleared only when it still points to this object.
    if (g_workspace == this) g_workspace = nullptr;
    // Only managers this object created are deleted; managers created elsewhere are left alone.
    if (m_bKeyboardManagerAutocreated) delete kvoKeyboardManager;
    if (m_bContextMenuManagerAutocreated) delete kvoContextMenuManager;
    if (m_bMouseManagerAutocreated) delete kvoMouseManager;
    if (m_bUserToolsManagerAutocreated) delete kvoUserToolsManager;
    if (m_bShellManagerAutocreated) delete kvoShellManager;
    if (m_bTearOffManagerAutocreated) delete kvoTearOffManager;
    // The destructors clear their global pointers; these make sure of it.
    if (m_bKeyboardManagerAutocreated) kvoKeyboardManager = nullptr;
    if (m_bContextMenuManagerAutocreated) kvoContextMenuManager = nullptr;
    if (m_bMouseManagerAutocreated) kvoMouseManager = nullptr;
    if (m_bUserToolsManagerAutocreated) kvoUserToolsManager = nullptr;
    if (m_bShellManagerAutocreated) kvoShellManager = nullptr;
    if (m_bTearOffManagerAutocreated) kvoTearOffManager = nullptr;
}

BOOL CKvoPWorkspace::InitShellManager() {
    if (kvoShellManager) return FALSE;
    // The new object is not stored here; the destructor deletes it through kvoShellManager.
    new CKvoPShellManager();
    m_bShellManagerAutocreated = TRUE;
    return TRUE;
}

BOOL CKvoPWorkspace::InitContextMenuManager() {
    if (kvoContextMenuManager) return FALSE;
    new CKvoPContextMenuManager();
    m_bContextMenuManagerAutocreated = TRUE;
    return TRUE;
}

BOOL CKvoPWorkspace::InitKeyboardManager() {
    if (kvoKeyboardManager) return FALSE;
    new CKvoPKeyboardManager();
    m_bKeyboardManagerAutocreated = TRUE;
    return TRUE;
}

CString CKvoPWorkspace::GetRegSectionPath(LPCWSTR lpszSectionAdd) const {
    CString path = KvoGetRegistryPath(m_strRegSection);
    // A non-empty addition is appended with a trailing backslash.
    if (lpszSectionAdd && *lpszSectionAdd) {
        path += lpszSectionAdd;
        path += L"\\";
    }
    return path;
}

BOOL CKvoPWorkspace::LoadState(LPCWSTR, CKvoPFrameImpl*) {
    return TRUE;
}
BOOL CKvoPWorkspace::SaveState(LPCWSTR, CKvoPFrameImpl*) {
    return TRUE;
}
void CKvoPWorkspace::OnClosingMainFrame(CKvoPFrameImpl* pFrameImpl) {
    SaveState(nullptr, pFrameImpl);
}

int CKvoPWorkspace::GetDataVersion() const {
    if (m_iSavedVersionMajor == -1 || m_iSavedVersionMinor == -1) return -1;
    // Single-digit minors fill the second byte, while two-digit minors are split into two nibbles:
    // 6.5 gives 0x60500 and 8.12 gives 0x80120. The result is -1 when either part is unknown.
    if (m_iSavedVersionMinor < 10) return m_iSavedVersionMajor * 0x10000 + m_iSavedVersionMinor * 0x100;
    return m_iSavedVersionMajor * 0x10000 + (m_iSavedVersionMinor / 10) * 0x100 + (m_iSavedVersionMinor % 10) * 0x10;
}

BOOL CKvoPWorkspace::LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd) {
    CKvoPRegistrySP owner;
    CKvoPRegistry& reg = owner.Create(FALSE, TRUE);
    if (!reg.Open(GetRegSectionPath(kPlacementSection))) return FALSE;
    CRect rect;
    // Values are read into locals so the outputs stay untouched when any read fails.
    int flags = nFlags, show = nShowCmd;
    if (!reg.Read(kRectEntry, rect) || !reg.Read(kFlagsEntry, flags) || !reg.Read(kShowCmdEntry, show)) return FALSE;
    if (rect.IsRectEmpty()) return FALSE;  // damaged: the frame keeps its own rectangle

    // A rectangle left on a monitor that is gone comes back into today's work area.
    CRect area = kvoGlobalData.m_rectVirtual;
    CRect overlap;
    if (!area.IsRectEmpty() && !overlap.IntersectRect(rect, area)) {
        // A rectangle sharing no pixel with the virtual screen keeps its size, cut to the
        // screen's, and is clamped inside it: on a 0,0,1920,1080 screen, 800 by 600 at 2500,100
        // moves to 1120,100. Cutting the size first keeps each clamp's upper bound at or above its
        // lower bound.
        int cx = std::min(rect.Width(), area.Width()), cy = std::min(rect.Height(), area.Height());
        int x = std::clamp((int)rect.left, (int)area.left, (int)area.right - cx);
        int y = std::clamp((int)rect.top, (int)area.top, (int)area.bottom - cy);
        rect.SetRect(x, y, x + cx, y + cy);
    }
    rectNormalPosition = rect;
    nFlags = flags;
    // Any other stored show state, minimized included, comes back as normal.
    nShowCmd = show == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    return TRUE;
}

BOOL CKvoPWorkspace::StoreWindowPlacement(const CRect& rectNormalPosition, int nFlags, int nShowCmd) {
    CKvoPRegistrySP owner;
    CKvoPRegistry& reg = owner.Create(FALSE, FALSE);
    if (!reg.CreateKey(GetRegSectionPath(kPlacementSection))) return FALSE;
    // The writes stop at the first failure.
    return reg.Write(kRectEntry, rectNormalPosition) && reg.Write(kFlagsEntry, nFlags) &&
           reg.Write(kShowCmdEntry, nShowCmd);
}

BOOL CKvoPWorkspace::ReloadWindowPlacement(CWnd* pFrame) {
    // A program started for embedding or automation keeps the placement it was given.
    if (!pFrame || !pFrame->m_hWnd || RunsEmbedded()) return FALSE;
    CRect rect;
    int flags = 0, show = SW_SHOWNORMAL;
    if (!LoadWindowPlacement(rect, flags, show)) return FALSE;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!::GetWindowPlacement(pFrame->m_hWnd, &wp)) return FALSE;
    CPoint origin = WorkAreaOrigin();
    // Stored rectangles are in screen coordinates and rcNormalPosition is in workspace
    // coordinates. With the work area starting at (0,40), a stored top of 140 becomes 100, and
    // KvoStoreFramePlacement adds the origin back.
    rect.OffsetRect(-origin.x, -origin.y);
    wp.rcNormalPosition = rect;
    wp.showCmd = (UINT)show;
    wp.flags = (UINT)flags;
    return ::SetWindowPlacement(pFrame->m_hWnd, &wp);
}

BOOL KvoStoreFramePlacement(CWnd* pFrame) {
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    if (!workspace || !pFrame || !pFrame->m_hWnd) return FALSE;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    if (!::GetWindowPlacement(pFrame->m_hWnd, &wp)) return FALSE;
    CRect rect(wp.rcNormalPosition);
    rect.OffsetRect(WorkAreaOrigin());
    // A minimized frame is stored as normal.
    int show = ::IsZoomed(pFrame->m_hWnd) ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    return workspace->StoreWindowPlacement(rect, (int)wp.flags, show);
}

BOOL CKvoPWorkspace::OnViewDoubleClick(CWnd* pWnd, int iViewId) {
    if (!kvoMouseManager) return FALSE;
    UINT command = kvoMouseManager->GetViewCommand((UINT)iViewId);
    // A view with no command, or with -1, beeps and reports FALSE.
    if (command == 0 || command == (UINT)-1) {
        ::MessageBeep((UINT)-1);
        return FALSE;
    }
    // A user tool with this command id runs instead of a frame command.
    if (kvoUserToolsManager && kvoUserToolsManager->InvokeTool(command)) return TRUE;
    // The active in-place frame stands for the top-level frame while there is one.
    CWnd* target = CKvoPOleIPFrameWnd::GetActiveInPlaceFrame();
    // Without an in-place frame, the command goes to the view's top-level parent, or to the main
    // window when no view is given.
    if (!target) target = pWnd ? pWnd->GetTopLevelParent() : AfxGetMainWnd();
    if (!target || !target->m_hWnd) return FALSE;
    target->SendMessage(WM_COMMAND, command);
    return TRUE;
}

BOOL CKvoPWorkspace::ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd) {
    if (!kvoContextMenuManager) return FALSE;
    return kvoContextMenuManager->ShowPopupMenu(uiMenuResId, point.x, point.y, pWnd);
}

void CKvoPWorkspace::OnWinHelp(CWnd* pWnd, const DWORD* pHelpIds) {
    // The help file is the program's own name with ".HLP".
    wchar_t path[MAX_PATH] = {};
    CWinApp* app = AfxGetApp();
    if (!::GetModuleFileNameW(app ? app->m_hInstance : nullptr, path, MAX_PATH)) return;
    wchar_t* dot = wcsrchr(path, L'.');
    // The dot's offset plus ".HLP" and its terminator must fit in MAX_PATH, and a path with no dot
    // gets no help.
    if (!dot || (size_t)(dot - path) + 5 > MAX_PATH) return;
    wcscpy(dot, L".HLP");
    ::WinHelpW(pWnd ? pWnd->m_hWnd : nullptr, path, HELP_CONTEXTMENU, (ULONG_PTR)pHelpIds);
}
