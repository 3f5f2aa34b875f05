/*
 * Keeps the one-tool-at-a-time rule with a file-wide flag. A ToolRun guard sets the flag for a
 * tool's whole run and clears it only if that guard set it. Each tool runs by making its window on
 * the stack, so the window's destructor tears the tool down once RunModalLoop returns. The shared
 * helpers give each tool its message pump, a desktop snapshot and a topmost full-screen child
 * window of the desktop.
 */
#include "control/tools/ScreenTools.h"

#include "control/base/Colours.h"
#include "control/base/MemDC.h"
#include "control/tools/ScreenBlackWnd.h"
#include "control/tools/ScreenCurtainWnd.h"
#include "control/tools/ScreenFocusWnd.h"
#include "platform/Wnd.h"

namespace {

bool g_toolRunning = false;

// Marks a tool as running for its lifetime; `refused` when another one already runs.
class ToolRun {
public:
    // A guard made while the flag is already set is refused, and leaves clearing the flag to the
    // run that set it.
    ToolRun() : refused(g_toolRunning) { g_toolRunning = true; }
    ~ToolRun() {
        if (!refused) g_toolRunning = false;
    }
    ToolRun(const ToolRun&) = delete;
    ToolRun& operator=(const ToolRun&) = delete;
    const bool refused;
};

}  // namespace

bool IsScreenToolRunning() {
    return g_toolRunning;
}

namespace {

// Makes the tool's window object on the stack and runs it, unless a tool already runs.
template <class ToolWnd>
BOOL RunTool() {
    ToolRun run;
    if (run.refused) return FALSE;
    ToolWnd wnd;
    wnd.RunModalLoop();
    return TRUE;
}

}  // namespace

BOOL ScreenBlack() {
    return RunTool<CScreenBlackWnd>();
}

BOOL ScreenCurtain() {
    return RunTool<CScreenCurtainWnd>();
}

BOOL ScreenFocus() {
    return RunTool<CScreenFocusWnd>();
}

BOOL GetScreenToolMessage(MSG* pMsg) {
    BOOL got = ::GetMessageW(pMsg, nullptr, 0, 0);
    // GetMessage gives 0 for WM_QUIT, whose wParam (the exit code) is posted again. It gives -1 on
    // an error, which also ends the loop.
    if (got == 0) {
        ::PostQuitMessage(static_cast<int>(pMsg->wParam));
        return FALSE;
    }
    return got > 0;
}

CMemDC* SnapshotDesktop(RECT& screenRect) {
    HWND desktop = ::GetDesktopWindow();
    ::GetClientRect(desktop, &screenRect);
    int width = screenRect.right - screenRect.left;
    int height = screenRect.bottom - screenRect.top;
    // The snapshot matches the desktop's client rectangle and is copied from that rectangle's
    // top-left corner.
    auto* snapshot = new CMemDC(width, height, kColourWhite);
    HDC desktopDC = ::GetDC(desktop);
    ::BitBlt(snapshot->m_hDC, 0, 0, width, height, desktopDC, screenRect.left, screenRect.top, SRCCOPY);
    ::ReleaseDC(desktop, desktopDC);
    return snapshot;
}

BOOL CreateScreenToolWindow(CWnd* pWnd, const RECT& rect, DWORD extraStyle, LPCWSTR lpszClass) {
    if (!lpszClass) lpszClass = AfxRegisterWndClass(0);
    // The style is WS_CHILD plus extraStyle: the curtain passes 0 and the focus window passes
    // WS_VISIBLE. SWP_SHOWWINDOW below shows both.
    if (!pWnd->CreateEx(0, lpszClass, L"", WS_CHILD | extraStyle, rect, CWnd::GetDesktopWindow(), kScreenToolWindowId))
        return FALSE;
    pWnd->SetWindowPos(&CWnd::wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return TRUE;
}
