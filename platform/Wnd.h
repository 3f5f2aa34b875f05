// CWnd: the framework's wrapper of a window handle, with message maps.
//
// Every window a CWnd creates (Create/CreateEx) or subclasses (SubclassWindow) sends its
// messages through one framework window procedure, which finds the permanent CWnd of the
// handle and calls its WindowProc; creation hooks the window before its first message, so
// WM_NCCREATE and WM_CREATE already reach the object. WindowProc offers the message to the
// message maps (OnWndMsg) and passes what they leave to DefWindowProc: the procedure the
// window had before it was subclassed, or the system's default.
//
// Lifetime: deleting a CWnd destroys its window. When the window goes (WM_NCDESTROY) the
// object lets go of the handle and PostNcDestroy is called; a window allocated with new
// that should delete itself overrides PostNcDestroy with `delete this`. PostNcDestroy is
// also called when Create fails, so a self-deleting window is gone then too.
//
// FromHandle on a handle without a permanent CWnd gives a temporary wrapper that lives until
// the application's idle time (AfxDeleteTempMaps); do not keep such a pointer.
//
// A framework exception (CException*) that escapes a handler is caught where the message was
// dispatched and reported in a message box; the message then returns 0 (-1 for WM_CREATE).
#pragma once
#include <windows.h>
#include <functional>
#include "platform/CmdTarget.h"
#include "platform/Geometry.h"
#include "platform/HandleMap.h"
#include "platform/String.h"

class CDC;
class CRgn;
class CScrollBar;
struct CCreateContext;

// The framework's private messages.
#define WM_SETMESSAGESTRING 0x0362
#define WM_IDLEUPDATECMDUI 0x0363  // wParam TRUE: bring command states up to date at idle time
#define WM_RECALCPARENT 0x0368
#define WM_KICKIDLE 0x036A

// Registers (once) a window class whose procedure the framework replaces at creation and
// returns its name, valid for the life of the process; null when registration fails.
LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr, HBRUSH hbrBackground = nullptr,
                            HICON hIcon = nullptr);

class CWnd : public CCmdTarget {
    DECLARE_DYNAMIC(CWnd)
public:
    CWnd() = default;
    ~CWnd() override;
    CWnd(const CWnd&) = delete;
    CWnd& operator=(const CWnd&) = delete;

    HWND m_hWnd = nullptr;

    operator HWND() const { return m_hWnd; }
    // The handle, or null when the window pointer itself is null.
    HWND GetSafeHwnd() const;

    // Insert-after values for SetWindowPos.
    static const CWnd wndTop;
    static const CWnd wndBottom;
    static const CWnd wndTopMost;
    static const CWnd wndNoTopMost;

    // --- Handles and objects ---
    static CWnd* FromHandle(HWND hWnd);
    static CWnd* FromHandlePermanent(HWND hWnd);
    // Makes this object the permanent wrapper of hWnd without taking over its messages.
    BOOL Attach(HWND hWndNew);
    HWND Detach();
    // Takes over the messages of an existing window; FALSE when hWnd is null or another
    // object already wraps it. Unsubclass gives the window its own procedure back.
    BOOL SubclassWindow(HWND hWnd);
    BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
    HWND UnsubclassWindow();

    // --- Creation and destruction ---
    virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                        CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                  int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam = nullptr);
    BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                  CWnd* pParentWnd, UINT nID, LPVOID lpParam = nullptr);
    virtual BOOL DestroyWindow();

    // --- Messages ---
    virtual BOOL PreTranslateMessage(MSG* pMsg);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    // Sends to every child (and, with bDeep, their children). With bOnlyPerm only windows
    // with a permanent CWnd get it, through their WindowProc.
    void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0, BOOL bDeep = TRUE,
                                  BOOL bOnlyPerm = FALSE);
    static void SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep,
                                         BOOL bOnlyPerm);
    // Offers pMsg to PreTranslateMessage of the permanent windows from pMsg->hwnd up through
    // its parents, ending with hWndStop; TRUE when one of them took it.
    static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
    // Brings the child controls' states up to date from pTarget's update handlers.
    void UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);

    // --- Window tree ---
    // TRUE for frame windows (the classes that frame other windows answer TRUE).
    virtual BOOL IsFrameWnd() const { return FALSE; }
    CWnd* GetDlgItem(int nID) const;
    int GetDlgCtrlID() const { return ::GetDlgCtrlID(m_hWnd); }
    // The check state of a child button: 0 clear, 1 checked, 2 indeterminate.
    void CheckDlgButton(int nIDButton, UINT nCheck) { ::CheckDlgButton(m_hWnd, nIDButton, nCheck); }
    UINT IsDlgButtonChecked(int nIDButton) const { return ::IsDlgButtonChecked(m_hWnd, nIDButton); }
    CWnd* GetParent() const;
    CWnd* SetParent(CWnd* pWndNewParent);
    // The owner set by SetOwner, otherwise the parent (or the owner of a popup).
    CWnd* GetOwner() const;
    void SetOwner(CWnd* pOwnerWnd) { m_hWndOwner = pOwnerWnd ? pOwnerWnd->m_hWnd : nullptr; }
    // The top-level window above this one through parents and owners (itself at the top).
    CWnd* GetTopLevelParent() const;
    static CWnd* GetDesktopWindow();

    // --- Size, position and state ---
    BOOL ShowWindow(int nCmdShow) { return ::ShowWindow(m_hWnd, nCmdShow); }
    void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE) {
        ::MoveWindow(m_hWnd, x, y, nWidth, nHeight, bRepaint);
    }
    void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE) {
        MoveWindow(lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top, bRepaint);
    }
    BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
    void GetClientRect(LPRECT lpRect) const { ::GetClientRect(m_hWnd, lpRect); }
    void GetWindowRect(LPRECT lpRect) const { ::GetWindowRect(m_hWnd, lpRect); }
    void ClientToScreen(LPPOINT lpPoint) const { ::ClientToScreen(m_hWnd, lpPoint); }
    void ClientToScreen(LPRECT lpRect) const { ::MapWindowPoints(m_hWnd, nullptr, (LPPOINT)lpRect, 2); }
    void ScreenToClient(LPPOINT lpPoint) const { ::ScreenToClient(m_hWnd, lpPoint); }
    void ScreenToClient(LPRECT lpRect) const { ::MapWindowPoints(nullptr, m_hWnd, (LPPOINT)lpRect, 2); }
    BOOL IsWindowVisible() const { return ::IsWindowVisible(m_hWnd); }
    BOOL IsWindowEnabled() const { return ::IsWindowEnabled(m_hWnd); }
    BOOL EnableWindow(BOOL bEnable = TRUE) { return ::EnableWindow(m_hWnd, bEnable); }
    DWORD GetStyle() const { return (DWORD)::GetWindowLongPtrW(m_hWnd, GWL_STYLE); }
    DWORD GetExStyle() const { return (DWORD)::GetWindowLongPtrW(m_hWnd, GWL_EXSTYLE); }
    // FALSE when the style did not change. A non-zero nFlags also calls SetWindowPos with
    // them (e.g. SWP_FRAMECHANGED) so the frame is redrawn.
    BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
    BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

    // --- Text ---
    void SetWindowText(LPCWSTR lpszString) { ::SetWindowTextW(m_hWnd, lpszString); }
    void GetWindowText(CString& rString) const;
    int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const {
        return ::GetWindowTextW(m_hWnd, lpszStringBuf, nMaxCount);
    }
    int GetWindowTextLength() const { return ::GetWindowTextLengthW(m_hWnd); }

    // --- Painting ---
    void Invalidate(BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, nullptr, bErase); }
    void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE) { ::InvalidateRect(m_hWnd, lpRect, bErase); }
    void UpdateWindow() { ::UpdateWindow(m_hWnd); }
    BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // A temporary CDC for the client area; give it back with ReleaseDC.
    CDC* GetDC();
    int ReleaseDC(CDC* pDC);

    // --- Timers, capture, focus ---
    UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr) {
        return ::SetTimer(m_hWnd, nIDEvent, nElapse, lpfnTimer);
    }
    BOOL KillTimer(UINT_PTR nIDEvent) { return ::KillTimer(m_hWnd, nIDEvent); }
    CWnd* SetCapture() { return FromHandle(::SetCapture(m_hWnd)); }
    static BOOL ReleaseCapture() { return ::ReleaseCapture(); }
    static CWnd* GetCapture() { return FromHandle(::GetCapture()); }
    CWnd* SetFocus() { return FromHandle(::SetFocus(m_hWnd)); }
    static CWnd* GetFocus() { return FromHandle(::GetFocus()); }

    // --- Caret ---
    void CreateSolidCaret(int nWidth, int nHeight) { ::CreateCaret(m_hWnd, nullptr, nWidth, nHeight); }
    static void SetCaretPos(POINT point) { ::SetCaretPos(point.x, point.y); }
    static CPoint GetCaretPos();
    void ShowCaret() { ::ShowCaret(m_hWnd); }
    void HideCaret() { ::HideCaret(m_hWnd); }
    static BOOL DestroyCaret() { return ::DestroyCaret(); }

    // --- Menu ---
    BOOL SetMenu(HMENU hMenu) { return ::SetMenu(m_hWnd, hMenu); }
    HMENU GetMenu() const { return ::GetMenu(m_hWnd); }

    // --- The window procedure ---
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // Calls the procedure the window had before the framework took it over.
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // DefWindowProc with the message being handled.
    LRESULT Default();

protected:
    virtual BOOL PreCreateWindow(CREATESTRUCT& cs);
    virtual void PreSubclassWindow();
    virtual void PostNcDestroy();
    // Finds and calls the handler of a message; FALSE when there is none.
    virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    // WM_COMMAND: a menu or accelerator command whose update handler disables it is not
    // run. The rest goes to OnCmdMsg.
    virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
    virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);
    BOOL ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);

    // Default handlers: each passes the message on to DefWindowProc.
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnDestroy();
    void OnNcDestroy();  // lets go of the handle and calls PostNcDestroy
    void OnClose();
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnSize(UINT nType, int cx, int cy);
    void OnShowWindow(BOOL bShow, UINT nStatus);
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnTimer(UINT_PTR nIDEvent);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnMouseMove(UINT nFlags, CPoint point);
    BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnRButtonUp(UINT nFlags, CPoint point);
    void OnContextMenu(CWnd* pWnd, CPoint pos);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
    void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);

    HWND m_hWndOwner = nullptr;

private:
    explicit CWnd(HWND hWnd);  // the insert-after values
    friend LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    friend LRESULT CALLBACK AfxCreationHook(int code, WPARAM wParam, LPARAM lParam);
    // Lets go of the handle when its window is gone.
    void CleanUpAfterNcDestroy();

    DECLARE_MESSAGE_MAP()
};

// Runs create, which makes one window (for instance through a system dialog-box call), with
// pWnd hooked to the first window this thread creates: the framework takes over that
// window's messages from its first message on, as CreateEx does; windows made after it are
// left alone. TRUE when pWnd got the window. create is not run when the hook cannot be
// installed.
BOOL AfxCreateHooked(CWnd* pWnd, const std::function<void()>& create);

// The map of windows to their CWnd objects (for the framework's own use and for tests).
CHandleMap<HWND, CWnd>& AfxGetWndHandleMap();
// Sends a message straight to pWnd's WindowProc, as the framework procedure does.
LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
// The wrapper a message handler receives for a device-context handle (temporary).
CDC* AfxDCFromHandle(HDC hDC);

// --- Window-message entries ------------------------------------------------------------
// A scroll bar, an owner window and similar arguments are temporary CWnd objects unless the
// window has a permanent one. CScrollBar* arguments are the scroll control's CWnd.

// int OnCreate(LPCREATESTRUCT): -1 stops the creation.
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, lResult = (LRESULT)afxThis->OnCreate((LPCREATESTRUCT)lParam))
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, afxThis->OnDestroy())
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, afxThis->OnNcDestroy())
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, afxThis->OnClose())
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, afxThis->OnPaint())
// BOOL OnEraseBkgnd(CDC*): TRUE when the background was erased.
#define ON_WM_ERASEBKGND() \
    AFX_MSG_ENTRY(WM_ERASEBKGND, lResult = (LRESULT)afxThis->OnEraseBkgnd(AfxDCFromHandle((HDC)wParam)))
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, afxThis->OnSize((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam)))
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, afxThis->OnShowWindow((BOOL)wParam, (UINT)lParam))
#define ON_WM_ACTIVATE()       \
    AFX_MSG_ENTRY(WM_ACTIVATE, \
                  afxThis->OnActivate(LOWORD(wParam), CWnd::FromHandle((HWND)lParam), (BOOL)HIWORD(wParam)))
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, afxThis->OnSetFocus(CWnd::FromHandle((HWND)wParam)))
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, afxThis->OnKillFocus(CWnd::FromHandle((HWND)wParam)))
// BOOL OnSetCursor(CWnd*, UINT nHitTest, UINT message): TRUE when the cursor was set.
#define ON_WM_SETCURSOR()                                                                               \
    AFX_MSG_ENTRY(WM_SETCURSOR, lResult = (LRESULT)afxThis->OnSetCursor(CWnd::FromHandle((HWND)wParam), \
                                                                        LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, afxThis->OnTimer((UINT_PTR)wParam))
#define AFX_KEY_ENTRY(message, memberFxn) \
    AFX_MSG_ENTRY(message, afxThis->memberFxn((UINT)wParam, LOWORD(lParam), HIWORD(lParam)))
#define ON_WM_KEYDOWN() AFX_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
#define ON_WM_KEYUP() AFX_KEY_ENTRY(WM_KEYUP, OnKeyUp)
#define ON_WM_CHAR() AFX_KEY_ENTRY(WM_CHAR, OnChar)
// Mouse handlers get the key flags and the point in client coordinates.
#define AFX_MOUSE_ENTRY(message, memberFxn) \
    AFX_MSG_ENTRY(message, afxThis->memberFxn((UINT)wParam, CPoint((LPARAM)lParam)))
#define ON_WM_MOUSEMOVE() AFX_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)
#define ON_WM_LBUTTONDOWN() AFX_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
#define ON_WM_LBUTTONUP() AFX_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() AFX_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() AFX_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
#define ON_WM_RBUTTONUP() AFX_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
// BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt): pt in screen coordinates.
#define ON_WM_MOUSEWHEEL()                                                                                       \
    AFX_MSG_ENTRY(WM_MOUSEWHEEL, lResult = (LRESULT)afxThis->OnMouseWheel(LOWORD(wParam), (short)HIWORD(wParam), \
                                                                          CPoint((LPARAM)lParam)))
// void OnContextMenu(CWnd* pWnd, CPoint pos): pos in screen coordinates, (-1, -1) from the keyboard.
#define ON_WM_CONTEXTMENU() \
    AFX_MSG_ENTRY(WM_CONTEXTMENU, afxThis->OnContextMenu(CWnd::FromHandle((HWND)wParam), CPoint((LPARAM)lParam)))
#define AFX_SCROLL_ENTRY(message, memberFxn)                                  \
    AFX_MSG_ENTRY(message, afxThis->memberFxn(LOWORD(wParam), HIWORD(wParam), \
                                              reinterpret_cast<CScrollBar*>(CWnd::FromHandle((HWND)lParam))))
// Owner-drawn controls ask their parent: void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT), the
// message then answers TRUE; void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT).
#define ON_WM_DRAWITEM() \
    AFX_MSG_ENTRY(WM_DRAWITEM, afxThis->OnDrawItem((int)wParam, (LPDRAWITEMSTRUCT)lParam); lResult = TRUE)
#define ON_WM_MEASUREITEM() \
    AFX_MSG_ENTRY(WM_MEASUREITEM, afxThis->OnMeasureItem((int)wParam, (LPMEASUREITEMSTRUCT)lParam); lResult = TRUE)
#define ON_WM_HSCROLL() AFX_SCROLL_ENTRY(WM_HSCROLL, OnHScroll)
#define ON_WM_VSCROLL() AFX_SCROLL_ENTRY(WM_VSCROLL, OnVScroll)

// --- Reflected notifications -------------------------------------------------------------
// What a control tells its parent (WM_NOTIFY, WM_COMMAND notifications, WM_DRAWITEM,
// WM_MEASUREITEM, WM_CTLCOLOR*) is first offered back to the control itself when it has a
// permanent CWnd whose message map takes it with one of the entries below; a reflected
// message the control takes goes no further, the rest reaches the parent's map as before.
constexpr UINT WM_REFLECT_BASE = 0xBC00;
// The colour requests of every kind of control come back as this one message.
constexpr UINT WM_REFLECT_CTLCOLOR = WM_REFLECT_BASE + 0x0019;

// void memberFxn(NMHDR* pNotifyStruct, LRESULT* pResult)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                      \
    {WM_REFLECT_BASE + WM_NOTIFY,                                      \
     (UINT)(WORD)(wNotifyCode),                                        \
     0,                                                                \
     0,                                                                \
     nullptr,                                                          \
     [](CCmdTarget* t, AFX_MSGCALL& c) -> BOOL {                       \
         AFX_NOTIFY* n = static_cast<AFX_NOTIFY*>(c.pExtra);           \
         static_cast<ThisClass*>(t)->memberFxn(n->pNMHDR, n->pResult); \
         return TRUE;                                                  \
     }},
// void memberFxn() for the control's own WM_COMMAND notification code
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                                                     \
    {WM_REFLECT_BASE + WM_COMMAND, (UINT)(WORD)(wNotifyCode), 0, 0, nullptr, [](CCmdTarget* t, AFX_MSGCALL&) -> BOOL { \
         static_cast<ThisClass*>(t)->memberFxn();                                                                      \
         return TRUE;                                                                                                  \
     }},
// void DrawItem(LPDRAWITEMSTRUCT) and void MeasureItem(LPMEASUREITEMSTRUCT) of an owner-drawn control.
#define ON_WM_DRAWITEM_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_DRAWITEM, afxThis->DrawItem((LPDRAWITEMSTRUCT)lParam); lResult = TRUE)
#define ON_WM_MEASUREITEM_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_BASE + WM_MEASUREITEM, afxThis->MeasureItem((LPMEASUREITEMSTRUCT)lParam); lResult = TRUE)
// HBRUSH CtlColor(CDC* pDC, UINT nCtlColor): nCtlColor is CTLCOLOR_EDIT, CTLCOLOR_STATIC, ...;
// a null brush leaves the colours to the parent.
#define ON_WM_CTLCOLOR_REFLECT() \
    AFX_MSG_ENTRY(WM_REFLECT_CTLCOLOR, lResult = (LRESULT)afxThis->CtlColor(AfxDCFromHandle((HDC)wParam), (UINT)lParam))
