// The screen-shading tools that the control's automation methods start: the black
// screen, the curtain and the frozen desktop with its spotlight. Each runs a message loop
// of its own inside the call that starts it and returns when the tool ends; meanwhile the
// caller's own loop does not run.
//
// Only one screen tool runs at a time: a start that arrives while one runs (its loop
// dispatches the host's messages, so an automation call can come in) is refused at once
// with FALSE and changes nothing. A WM_QUIT that arrives during a tool ends the tool and is
// posted again, so the host's own loop still sees it.
#pragma once
#include <windows.h>

class CMemDC;
class CWnd;

// The control id of every screen tool's window.
constexpr UINT kScreenToolWindowId = 100;

// The automation methods' work: make the tool, run it until it ends, destroy it. TRUE once
// the tool ran, FALSE when another screen tool was already running.
BOOL ScreenBlack();
BOOL ScreenCurtain();
BOOL ScreenFocus();

// True while one of the three tools runs.
bool IsScreenToolRunning();

// --- Shared by the tools' windows ---

// Gets the next message of the thread for a tool's loop. FALSE when the loop must end:
// WM_QUIT (posted again for the outer loop) or a failure of GetMessage.
BOOL GetScreenToolMessage(MSG* pMsg);

// A memory DC holding a copy of the desktop as it is now, the size of the desktop
// window's client rectangle, which is stored in screenRect. The caller owns the DC.
CMemDC* SnapshotDesktop(RECT& screenRect);

// Creates pWnd as a child of the desktop window with the tool's control id over rect, with
// the given style bits besides WS_CHILD and the framework's default class unless one is
// given, then makes it topmost without moving or sizing it and shows it.
BOOL CreateScreenToolWindow(CWnd* pWnd, const RECT& rect, DWORD extraStyle, LPCWSTR lpszClass = nullptr);
