// Handlers every framework frame (CKvoPFrameWnd, CKvoPMDIFrameWnd and the in-place frames)
// runs alike over its own frame implementation object: the customization sheet's requests
// for user toolbars, the check that comes before a command runs, and the context-help
// routine.
#pragma once
#include <windows.h>
#include <functional>
#include "platform/Frame.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/ToolBar.h"

// Message-map entries for "KvoTOOLBAR_CREATE" (lParam: the new toolbar's name; the answer is
// the toolbar, or 0 when none was made) and "KvoTOOLBAR_DELETE" (lParam: the toolbar; nonzero
// once it is deleted). They go to the frame implementation object m_Impl of the frame class
// whose map holds them.
#define ON_KVO_USER_TOOLBAR_MESSAGES()                                                 \
    ON_KVO_FRAME_IMPL_MESSAGE(KVO_TOOLBAR_CREATE, OnCreateNewToolbar((LPCWSTR)lParam)) \
    ON_KVO_FRAME_IMPL_MESSAGE(KVO_TOOLBAR_DELETE, OnDeleteToolbar(reinterpret_cast<CKvoPToolBar*>(lParam)))

// A registered message (its id in the variable nMessageVariable) answered by a call of m_Impl.
#define ON_KVO_FRAME_IMPL_MESSAGE(nMessageVariable, call) \
    {0, AFX_CODE_MESSAGE, 0, 0, &(nMessageVariable), AFX_MSG_THUNK(lResult = (LRESULT)afxThis->m_Impl.call)},

// What a frame's OnCommand decides before the base runs the command. An accelerator's
// command is counted for the recently-used menus; an open popup menu takes it as its Escape
// (and a minimized frame takes it), else a user tool runs it when it is one: the command
// ends there, answered TRUE. In toolbar customization mode no command runs: it ends, answered
// FALSE. Otherwise FALSE is returned and the frame's base runs the command.
BOOL KvoFrameCommandEnds(CKvoPFrameImpl& impl, WPARAM wParam, BOOL& bAnswer);

// How the frames' keys differ: the frame window leaves full-screen mode with Escape and keeps
// the keys of a focused control on a toolbar from its base translation; the MDI frame does
// neither.
struct KvoFrameKeyRules {
    BOOL bEscapeLeavesFullScreen;
    BOOL bFocusedControlKeepsKeys;
};

// What a frame's PreTranslateMessage decides before its base translates a message: open
// menus, the menu bar and toolbars see keys and clicks first; Escape cancels the drag of a
// slider or of a floating frame; the release of Alt, or of F10 without Ctrl and Shift, moves
// the focus to the menu bar and, the next time, back. TRUE when the message was decided here
// (bAnswer: whether it was taken); FALSE: the frame's base translates it.
BOOL KvoFrameFiltersMessage(CFrameWnd* pFrame, CKvoPFrameImpl& impl, MSG* pMsg, KvoFrameKeyRules rules, BOOL& bAnswer);

// A frame's border-space negotiation for in-place tools: the free rectangle is the one the
// docked bars leave (clientRect); setting goes to the base; other requests are granted.
BOOL KvoFrameNegotiateBorderSpace(CFrameWnd* pFrame, const CRect& clientRect, UINT nBorderCmd, LPRECT lpRectBorder);

// What every framework frame does on entering or leaving print preview before it lays itself
// out again: its top-level frame (when a framework frame) records it as the frame in preview,
// or forgets it; the dock manager hides the bars or shows them again; the base runs with the
// state's bar bits kept as they were.
void KvoFrameSetPreviewMode(CFrameWnd* pFrame, CKvoPDockManager& manager, BOOL bPreview, CPrintPreviewState* pState);

// A frame's WM_ACTIVATEAPP: the floating frames hide while a window of another program is
// active (lParam of the deactivation: its thread) and come back when the program is active
// again. A deactivation towards no window at all hides nothing.
void KvoFrameActivateApp(CKvoPDockManager& manager, WPARAM wParam, LPARAM lParam);

// The sizing flags a framework frame keeps over its WM_SIZE.
struct KvoFrameSizeFlags {
    BOOL& bWasMaximized;    // the last sizing maximized the frame
    BOOL& bIsMinimized;     // the last sizing minimized it
    int& nLastLayoutWidth;  // client width of the last sizing that laid the bars out again
};

// A frame's WM_SIZE (the frame window and the MDI child alike). The floating frames hide while
// the frame is minimized. An ordinary resize (neither minimized nor maximized, nor a restore
// from maximized) runs baseSize with the docking layout switched off, so that the base sizing
// lays out no bar, then adjustDockingLayout places the bars for the new size; when the width
// changed the bars are laid out once more (a bar that spans its row measured the row before
// its dock bar took the new width). The was-maximized flag stays then. Any other sizing runs
// baseSize, then maximizing or a restore from maximized lays the whole frame out again.
void KvoFrameSize(CFrameWnd* pFrame, CKvoPDockManager& manager, KvoFrameSizeFlags flags, UINT nType, int cx,
                  const std::function<void()>& baseSize, const std::function<void()>& adjustDockingLayout);

// A bar's item in the bars menu: checked while the bar is shown (by its own style, so that
// it holds in a frame not yet shown); an id that is no bar of the frame goes on routing.
void KvoUpdateBarMenuItem(CKvoPBaseControlBar* pBar, CCmdUI* pCmdUI);
// The command of a bar's item: shows a hidden bar and hides a shown one; FALSE without a bar.
BOOL KvoToggleBar(CKvoPBaseControlBar* pBar);

// A frame's context-help routine. While it runs, the toolbars track the mouse for help; a help
// request without data made from inside it (for a place that has no help) starts the routine
// once more, never in a loop.
class CKvoPContextHelp {
public:
    // The frame's OnContextHelp: the base routine of CFrameWnd with the toolbars' help mode
    // around it (unless the frame was already in help mode or cannot enter it).
    void Run(CFrameWnd* pFrame);
    // The frame's WinHelp: TRUE when the request was taken here; FALSE: the base WinHelp runs.
    BOOL TakeWinHelp(CFrameWnd* pFrame, DWORD_PTR dwData);
    BOOL IsRunning() const { return m_bRunning; }

private:
    BOOL m_bRunning = FALSE;
    BOOL m_bRerun = FALSE;
};
