/*
 * Binds Win32 windows to CWnd objects and dispatches their messages. A handle map links each HWND
 * to its permanent object. CreateEx sets a thread-local pending object and uses a CBT hook to
 * attach it before the window's first message, then swaps in AfxWndProc and records the old
 * procedure in SuperProcs. AfxCallWndProc saves the current message for Default, turns exceptions
 * into a message box, and on WM_NCDESTROY detaches the object and drops the recorded procedure.
 * WindowProc tries reflection to child controls first, then command and notify routing, then the
 * message map, and last the recorded procedure.
 */
#include "platform/Wnd.h"
#include <new>
#include <set>
#include <string>
#include <unordered_map>
#include "platform/Dc.h"
#include "platform/Exceptions.h"
#include "platform/Gdi.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"

IMPLEMENT_DYNAMIC(CWnd, CCmdTarget)

BEGIN_MESSAGE_MAP(CWnd, CCmdTarget)
ON_WM_NCDESTROY()
END_MESSAGE_MAP()

const CWnd CWnd::wndTop(HWND_TOP);
// Like wndTop, these objects only carry a special insert-after handle. They are not registered in
// the handle map, so their destructors never destroy a window.
const CWnd CWnd::wndBottom(HWND_BOTTOM);
const CWnd CWnd::wndTopMost(HWND_TOPMOST);
const CWnd CWnd::wndNoTopMost(HWND_NOTOPMOST);

namespace {

// The message a window procedure of this thread is handling, for Default().
struct CurrentMessage {
    HWND hWnd = nullptr;
    UINT message = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
};
// Kept per thread so that each thread's Default reads its own message; AfxCallWndProc saves and
// restores it around nested messages.
thread_local CurrentMessage t_current;

// The object that the next window created on this thread belongs to.
thread_local CWnd* t_pWndInit = nullptr;

// The procedures that subclassed windows had before the framework's; kept apart from the
// objects so that a window whose object let go of it still reaches its own procedure.
// Never destroyed: windows may still send messages while statics are torn down.
std::unordered_map<HWND, WNDPROC>& SuperProcs() {
    // An entry is removed on WM_NCDESTROY or by UnsubclassWindow.
    static auto* procs = new std::unordered_map<HWND, WNDPROC>();
    return *procs;
}

WNDPROC LookupSuperProc(HWND hWnd) {
    auto& procs = SuperProcs();
    auto it = procs.find(hWnd);
    return it == procs.end() ? nullptr : it->second;
}

LRESULT CallSuperProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (WNDPROC super = LookupSuperProc(hWnd)) return ::CallWindowProcW(super, hWnd, message, wParam, lParam);
    // With no recorded procedure, the system default answers.
    return ::DefWindowProcW(hWnd, message, wParam, lParam);
}

LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The object is found only while it is attached as the window's permanent object.
    if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) return AfxCallWndProc(pWnd, hWnd, message, wParam, lParam);
    // The object let go of the window (Detach): the window's own procedure answers.
    LRESULT result = CallSuperProc(hWnd, message, wParam, lParam);
    // Once no object is attached, this is the last chance to drop the window's entry.
    if (message == WM_NCDESTROY) SuperProcs().erase(hWnd);
    return result;
}

void InstallFrameworkProc(HWND hWnd) {
    // SetWindowLongPtrW returns the procedure it replaced.
    auto old =
        reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&AfxWndProc)));
    // A window that already runs through the framework keeps the procedure recorded first.
    if (old && old != &AfxWndProc) SuperProcs()[hWnd] = old;
}

void ReportException(CException* e) {
    CString text = e->GetErrorMessage();
    if (text.IsEmpty()) text = L"The operation could not be completed.";
    AfxMessageBox(text, MB_ICONEXCLAMATION);
}

// A CCmdUI that only records whether the update handler left the command enabled.
class CEnabledProbe : public CCmdUI {
public:
    // Only enablement is recorded, because that alone decides whether OnCommand runs the command;
    // the other updates are ignored.
    void Enable(BOOL bOn) override {
        m_bEnabled = bOn;
        m_bEnableChanged = TRUE;
    }
    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}
    void SetText(LPCWSTR) override {}
    BOOL m_bEnabled = TRUE;
};

BOOL ModifyStyleBits(HWND hWnd, int index, DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    DWORD style = (DWORD)::GetWindowLongPtrW(hWnd, index);
    DWORD newStyle = (style & ~dwRemove) | dwAdd;
    // When the bits already match, nothing is written and the result is FALSE. Removing WS_BORDER
    // from a style that lacks it is one such case.
    if (style == newStyle) return FALSE;
    ::SetWindowLongPtrW(hWnd, index, (LONG_PTR)newStyle);
    // nFlags, such as SWP_FRAMECHANGED, makes SetWindowPos apply the new style while keeping size,
    // position, z-order and activation.
    if (nFlags)
        ::SetWindowPos(hWnd, nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | nFlags);
    return TRUE;
}

// The parent of a child window, the owner of a top-level one.
HWND ParentOrOwner(HWND hWnd) {
    if (::GetWindowLongPtrW(hWnd, GWL_STYLE) & WS_CHILD) return ::GetParent(hWnd);
    return ::GetWindow(hWnd, GW_OWNER);
}

}  // namespace

CHandleMap<HWND, CWnd>& AfxGetWndHandleMap() {
    // Never destroyed, like the windows' procedures, which may run during shutdown.
    static auto* map =
        new CHandleMap<HWND, CWnd>([](CWnd& w, HWND h) { w.m_hWnd = h; }, [](CWnd& w) { w.m_hWnd = nullptr; });
    return *map;
}

// Attaches the window being created to the object whose CreateEx is running, before the
// window's first message.
LRESULT CALLBACK AfxCreationHook(int code, WPARAM wParam, LPARAM lParam) {
    // t_pWndInit is cleared first, so only the first window created after AfxCreateHooked armed it
    // is claimed. The object is attached and PreSubclassWindow runs before the procedure is
    // swapped, so AfxWndProc finds the object from the window's first message.
    if (code == HCBT_CREATEWND && t_pWndInit) {
        CWnd* pWnd = t_pWndInit;
        t_pWndInit = nullptr;
        auto hWnd = reinterpret_cast<HWND>(wParam);
        pWnd->Attach(hWnd);
        pWnd->PreSubclassWindow();
        InstallFrameworkProc(hWnd);
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

BOOL AfxCreateHooked(CWnd* pWnd, const std::function<void()>& create) {
    // The outer pending object is saved and put back, so a window created during another's
    // creation claims its own object.
    CWnd* outerPending = t_pWndInit;
    t_pWndInit = pWnd;
    HHOOK hook = ::SetWindowsHookExW(WH_CBT, &AfxCreationHook, nullptr, ::GetCurrentThreadId());
    // If the hook cannot be installed, no window is created and the result is FALSE.
    if (hook) {
        create();
        ::UnhookWindowsHookEx(hook);
    }
    // The hook clears the pending object when it takes a window.
    BOOL attached = t_pWndInit != pWnd;
    t_pWndInit = outerPending;
    return attached;
}

CDC* AfxDCFromHandle(HDC hDC) {
    return CDC::FromHandle(hDC);
}

LRESULT AfxCallWndProc(CWnd* pWnd, HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
    // The saved message is restored afterwards, so Default stays correct after a nested message,
    // such as a SendMessage from a handler, has replaced it.
    CurrentMessage saved = t_current;
    t_current = {hWnd, message, wParam, lParam};
    LRESULT result = 0;
    try {
        result = pWnd->WindowProc(message, wParam, lParam);
    } catch (CException* e) {
        // A failed WM_CREATE answers -1 so that window creation fails; other messages answer 0.
        // The CException is reported and then deleted.
        result = message == WM_CREATE ? -1 : 0;
        ReportException(e);
        e->Delete();
    } catch (const std::bad_alloc&) {
        result = message == WM_CREATE ? -1 : 0;
        CMemoryException memory(false);
        ReportException(&memory);
    }
    if (message == WM_NCDESTROY) {
        // pWnd may be deleted by now; only the handle is used. A handler that did not pass
        // WM_NCDESTROY on to CWnd left the clean-up to here.
        if (CWnd* still = CWnd::FromHandlePermanent(hWnd)) still->CleanUpAfterNcDestroy();
        // The recorded procedure goes after this message, since the handle value can later belong
        // to a new window.
        SuperProcs().erase(hWnd);
    }
    t_current = saved;
    return result;
}

LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor, HBRUSH hbrBackground, HICON hIcon) {
    // The class name is built from the instance and all four arguments, so the same combination
    // reuses the same class. The set keeps each string alive for the pointer returned, and is
    // never freed.
    static auto* names = new std::set<std::wstring>();
    HINSTANCE instance = AfxGetInstanceHandle();
    CString name;
    name.Format(L"Tvx:%p:%x:%p:%p:%p", (void*)instance, nClassStyle, (void*)hCursor, (void*)hbrBackground,
                (void*)hIcon);
    auto it = names->find(name.str());
    if (it != names->end()) return it->c_str();
    WNDCLASSW wc{};
    wc.style = nClassStyle;
    wc.lpfnWndProc = ::DefWindowProcW;  // replaced by the framework's when a window is made
    wc.hInstance = instance;
    wc.hIcon = hIcon;
    wc.hCursor = hCursor;
    wc.hbrBackground = hbrBackground;
    wc.lpszClassName = name;
    // A class of that name that is already registered counts as success.
    if (!::RegisterClassW(&wc) && ::GetLastError() != ERROR_CLASS_ALREADY_EXISTS) return nullptr;
    return names->insert(name.str()).first->c_str();
}

// --- Handles and objects -------------------------------------------------------------

CWnd::CWnd(HWND hWnd) : m_hWnd(hWnd) {}

CWnd::~CWnd() {
    // Only the object registered for the window destroys it; an object not in the map, such as
    // wndTop, leaves the window alone.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this) DestroyWindow();
}

HWND CWnd::GetSafeHwnd() const {
    // Called as pWnd->GetSafeHwnd() on a possibly null pointer; hide the pointer from the
    // optimizer so that the test below is kept.
    const CWnd* self = this;
    asm("" : "+r"(self));
    return self ? self->m_hWnd : nullptr;
}

CWnd* CWnd::FromHandle(HWND hWnd) {
    return AfxGetWndHandleMap().FromHandle(hWnd);
}

CWnd* CWnd::FromHandlePermanent(HWND hWnd) {
    return hWnd ? AfxGetWndHandleMap().LookupPermanent(hWnd) : nullptr;
}

BOOL CWnd::Attach(HWND hWndNew) {
    // Refused for a null handle, for an object that already has a window, or for a window another
    // object owns.
    if (!hWndNew || m_hWnd) return FALSE;
    CWnd* owner = FromHandlePermanent(hWndNew);
    if (owner && owner != this) return FALSE;
    m_hWnd = hWndNew;
    AfxGetWndHandleMap().SetPermanent(hWndNew, this);
    return TRUE;
}

HWND CWnd::Detach() {
    HWND hWnd = m_hWnd;
    // The map entry is removed only when it names this object, so a non-owning object never
    // unlinks the real owner; m_hWnd is cleared in every case.
    if (hWnd && FromHandlePermanent(hWnd) == this) AfxGetWndHandleMap().RemoveHandle(hWnd);
    m_hWnd = nullptr;
    return hWnd;
}

BOOL CWnd::SubclassWindow(HWND hWnd) {
    // Attach runs before the procedure is swapped, so the first message through AfxWndProc finds
    // the object.
    if (!hWnd || !::IsWindow(hWnd) || !Attach(hWnd)) return FALSE;
    PreSubclassWindow();
    InstallFrameworkProc(hWnd);
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT nID, CWnd* pParent) {
    HWND hParent = pParent ? pParent->m_hWnd : nullptr;
    HWND hControl = hParent ? ::GetDlgItem(hParent, (int)nID) : nullptr;
    // FALSE when there is no parent, no control with that ID, or the control is already owned.
    return hControl && SubclassWindow(hControl);
}

HWND CWnd::UnsubclassWindow() {
    if (!m_hWnd) return nullptr;
    auto& procs = SuperProcs();
    auto it = procs.find(m_hWnd);
    if (it != procs.end()) {
        ::SetWindowLongPtrW(m_hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(it->second));
        procs.erase(it);
    }
    return Detach();
}

void CWnd::CleanUpAfterNcDestroy() {
    // Detach comes before PostNcDestroy, because PostNcDestroy may delete the object, as CView's
    // does.
    Detach();
    PostNcDestroy();
}

// --- Creation and destruction --------------------------------------------------------

BOOL CWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                  UINT nID, CCreateContext* pContext) {
    // WS_CHILD is always added. The CCreateContext travels as lpParam and arrives as
    // lpCreateParams in WM_CREATE.
    return CreateEx(0, lpszClassName, lpszWindowName, dwStyle | WS_CHILD, rect, pParentWnd, nID, pContext);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                    CWnd* pParentWnd, UINT nID, LPVOID lpParam) {
    // A rectangle with left 10 and right 110 becomes x 10 and width 100.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle, rect.left, rect.top, rect.right - rect.left,
                    rect.bottom - rect.top, pParentWnd ? pParentWnd->m_hWnd : nullptr, (HMENU)(UINT_PTR)nID, lpParam);
}

BOOL CWnd::CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, int x, int y,
                    int nWidth, int nHeight, HWND hWndParent, HMENU nIDorHMenu, LPVOID lpParam) {
    if (m_hWnd) return FALSE;  // this object already has a window
    CREATESTRUCTW cs{};
    cs.dwExStyle = dwExStyle;
    cs.lpszClass = lpszClassName;
    cs.lpszName = lpszWindowName;
    cs.style = (LONG)dwStyle;
    cs.x = x;
    cs.y = y;
    cs.cx = nWidth;
    cs.cy = nHeight;
    cs.hwndParent = hWndParent;
    cs.hMenu = nIDorHMenu;
    cs.hInstance = AfxGetInstanceHandle();
    cs.lpCreateParams = lpParam;
    // A refused creation still calls PostNcDestroy, so a self-deleting object is released just as
    // after a destroyed window.
    if (!PreCreateWindow(cs)) {
        PostNcDestroy();
        return FALSE;
    }

    HWND hWnd = nullptr;
    BOOL attached = AfxCreateHooked(this, [&] {
        hWnd = ::CreateWindowExW(cs.dwExStyle, cs.lpszClass, cs.lpszName, (DWORD)cs.style, cs.x, cs.y, cs.cx, cs.cy,
                                 cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    });
    // Once attached, a failed creation went through WM_NCDESTROY, which called
    // PostNcDestroy; `this` may be gone.
    if (!attached) PostNcDestroy();
    // Success is judged by the handle alone.
    return hWnd != nullptr;
}

BOOL CWnd::PreCreateWindow(CREATESTRUCT& cs) {
    if (!cs.lpszClass) {
        // The base class gets double-click messages and the arrow cursor, with no background
        // brush.
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW));
        if (!cs.lpszClass) return FALSE;
    }
    return TRUE;
}

void CWnd::PreSubclassWindow() {}

void CWnd::PostNcDestroy() {}

BOOL CWnd::DestroyWindow() {
    HWND hWnd = m_hWnd;
    if (!hWnd) return FALSE;
    // Ownership is checked before the call, because DestroyWindow sends WM_NCDESTROY and that may
    // delete this object.
    bool permanent = FromHandlePermanent(hWnd) == this;
    BOOL destroyed = ::DestroyWindow(hWnd);
    // A window attached without its messages never told this object that it is gone. (A
    // self-deleting object is only compared here, never touched.)
    if (destroyed && permanent && FromHandlePermanent(hWnd) == this) Detach();
    return destroyed;
}

// --- Messages ------------------------------------------------------------------------

LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    // DefWindowProc reaches the procedure recorded at subclassing, or the system default.
    if (!OnWndMsg(message, wParam, lParam, &result)) result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    return CallSuperProc(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::Default() {
    // Meaningful only inside a handler: it replays, to this window, the message AfxCallWndProc
    // recorded for this thread, with its original arguments.
    return DefWindowProc(t_current.message, t_current.wParam, t_current.lParam);
}

// Offers a message a child control sent its parent back to the control (see
// WM_REFLECT_BASE); TRUE when the control took it, with its answer in *pResult.
BOOL CWnd::ReflectToChild(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    HWND child = nullptr;
    // The control comes from the message. It is lParam for WM_COMMAND and WM_CTLCOLOR*, hwndFrom
    // for WM_NOTIFY, and hwndItem or the control ID for owner-draw items. A menu item, or wParam
    // 0, is not reflected.
    switch (message) {
    case WM_COMMAND: child = (HWND)lParam; break;
    case WM_NOTIFY: child = reinterpret_cast<NMHDR*>(lParam)->hwndFrom; break;
    case WM_DRAWITEM: {
        auto* item = reinterpret_cast<DRAWITEMSTRUCT*>(lParam);
        if (wParam && item && item->CtlType != ODT_MENU) child = item->hwndItem;
        break;
    }
    case WM_MEASUREITEM: {
        auto* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (wParam && item && item->CtlType != ODT_MENU) child = ::GetDlgItem(m_hWnd, (int)item->CtlID);
        break;
    }
    default:
        if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) child = (HWND)lParam;
        break;
    }
    // Only a control with a permanent object can take a reflected message, and a window never
    // reflects to itself.
    CWnd* control = child && child != m_hWnd ? FromHandlePermanent(child) : nullptr;
    if (!control) return FALSE;
    LRESULT result = 0;
    if (message == WM_COMMAND) {
        // The code word carries the notification code in its low word and
        // WM_REFLECT_BASE+WM_COMMAND in its high word; the ID is 0.
        if (!control->OnCmdMsg(0, (int)MAKELONG(HIWORD(wParam), WM_REFLECT_BASE + WM_COMMAND), nullptr, nullptr))
            return FALSE;
    } else if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        AFX_NOTIFY notify{&result, pNMHDR};
        if (!control->OnCmdMsg(0, (int)MAKELONG(LOWORD(pNMHDR->code), WM_REFLECT_BASE + WM_NOTIFY), &notify, nullptr))
            return FALSE;
    } else if (message >= WM_CTLCOLORMSGBOX && message <= WM_CTLCOLORSTATIC) {
        const AFX_MSGMAP_ENTRY* entry = control->FindMessageEntry(WM_REFLECT_CTLCOLOR);
        if (!entry) return FALSE;
        // The handler gets the DC in wParam, and the kind of control as an offset from
        // WM_CTLCOLORMSGBOX in lParam. A zero result (no brush) counts as unhandled, so the
        // parent's own handling runs.
        AFX_MSGCALL call{wParam, (LPARAM)(message - WM_CTLCOLORMSGBOX), 0, nullptr, 0};
        if (!entry->pfn(control, call) || !call.lResult) return FALSE;
        result = call.lResult;
    } else {
        const AFX_MSGMAP_ENTRY* entry = control->FindMessageEntry(WM_REFLECT_BASE + message);
        if (!entry) return FALSE;
        AFX_MSGCALL call{wParam, lParam, 0, nullptr, 0};
        if (!entry->pfn(control, call)) return FALSE;
        result = call.lResult;
    }
    *pResult = result;
    return TRUE;
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // A WM_NOTIFY with no header or no sender is neither reflected nor routed; it falls to the
    // default procedure.
    const bool badNotify = message == WM_NOTIFY && (!lParam || !reinterpret_cast<NMHDR*>(lParam)->hwndFrom);
    if (!badNotify && ReflectToChild(message, wParam, lParam, pResult)) return TRUE;
    if (message == WM_COMMAND) {
        if (!OnCommand(wParam, lParam)) return FALSE;
        *pResult = 0;
        return TRUE;
    }
    if (message == WM_NOTIFY) {
        auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        if (!pNMHDR || !pNMHDR->hwndFrom || !OnNotify(wParam, lParam, &result)) return FALSE;
        *pResult = result;
        return TRUE;
    }
    const AFX_MSGMAP_ENTRY* entry = FindMessageEntry(message);
    if (!entry) return FALSE;
    AFX_MSGCALL call{wParam, lParam, 0, nullptr, 0};
    // A map entry can still decline by returning FALSE, which sends the message to the default
    // procedure.
    if (!entry->pfn(this, call)) return FALSE;
    *pResult = call.lResult;
    return TRUE;
}

BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    UINT nID = LOWORD(wParam);
    int nCode = HIWORD(wParam);
    if (!lParam) {  // a menu or an accelerator
        // The update handlers are asked first through the probe. A command left disabled still
        // returns TRUE, so the default procedure does not see it either. The code from wParam is
        // replaced by CN_COMMAND.
        if (nID == 0) return FALSE;
        CEnabledProbe probe;
        probe.m_nID = nID;
        OnCmdMsg(nID, (int)CN_UPDATE_COMMAND_UI, &probe, nullptr);
        if (!probe.m_bEnabled) return TRUE;  // a disabled command is not run
        nCode = CN_COMMAND;
    }
    return OnCmdMsg(nID, nCode, nullptr, nullptr);
}

BOOL CWnd::OnNotify(WPARAM, LPARAM lParam, LRESULT* pResult) {
    auto* pNMHDR = reinterpret_cast<NMHDR*>(lParam);
    AFX_NOTIFY notify{pResult, pNMHDR};
    *pResult = 0;
    // The code word packs the notification code low and WM_NOTIFY high. *pResult was zeroed, so a
    // handler that sets nothing answers 0.
    return OnCmdMsg((UINT)pNMHDR->idFrom, (int)MAKELONG(pNMHDR->code, WM_NOTIFY), &notify, nullptr);
}

BOOL CWnd::PreTranslateMessage(MSG*) {
    return FALSE;
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::SendMessageW(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    return ::PostMessageW(m_hWnd, message, wParam, lParam);
}

void CWnd::SendMessageToDescendants(UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    SendMessageToDescendants(m_hWnd, message, wParam, lParam, bDeep, bOnlyPerm);
}

void CWnd::SendMessageToDescendants(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam, BOOL bDeep, BOOL bOnlyPerm) {
    // Children are visited in z-order. With bOnlyPerm, only windows that have an object receive
    // the message, directly through AfxCallWndProc rather than SendMessageW. The walk goes deeper
    // only when bDeep is set and the child has children.
    for (HWND child = ::GetTopWindow(hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (!bOnlyPerm)
            ::SendMessageW(child, message, wParam, lParam);
        else if (CWnd* pWnd = FromHandlePermanent(child))
            AfxCallWndProc(pWnd, child, message, wParam, lParam);
        if (bDeep && ::GetTopWindow(child)) SendMessageToDescendants(child, message, wParam, lParam, bDeep, bOnlyPerm);
    }
}

BOOL CWnd::WalkPreTranslateTree(HWND hWndStop, MSG* pMsg) {
    // The walk climbs from the message's target through its parents, and hWndStop is itself
    // offered the message before the walk ends. It returns TRUE at the first window whose
    // PreTranslateMessage consumes the message.
    for (HWND hWnd = pMsg->hwnd; hWnd; hWnd = ::GetParent(hWnd)) {
        if (CWnd* pWnd = FromHandlePermanent(hWnd))
            if (pWnd->PreTranslateMessage(pMsg)) return TRUE;
        if (hWnd == hWndStop) break;
    }
    return FALSE;
}

void CWnd::UpdateDialogControls(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        // Labels have no command to update.
        if (::SendMessageW(child, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) continue;
        CCmdUI state;
        state.m_nID = (UINT)::GetDlgCtrlID(child);
        state.m_pOther = FromHandle(child);
        // The CCmdUI carries the child's ID and object; DoUpdate takes pTarget and the
        // disable-if-unhandled choice.
        state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
}

// --- Window tree and state -----------------------------------------------------------

CWnd* CWnd::GetDlgItem(int nID) const {
    return FromHandle(::GetDlgItem(m_hWnd, nID));
}

CWnd* CWnd::GetParent() const {
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::SetParent(CWnd* pWndNewParent) {
    return FromHandle(::SetParent(m_hWnd, pWndNewParent ? pWndNewParent->m_hWnd : nullptr));
}

CWnd* CWnd::GetOwner() const {
    // An owner set on the object overrides the window's parent.
    return m_hWndOwner ? FromHandle(m_hWndOwner) : GetParent();
}

CWnd* CWnd::GetTopLevelParent() const {
    if (!m_hWnd) return nullptr;
    HWND top = m_hWnd;
    while (HWND up = ParentOrOwner(top)) top = up;
    return FromHandle(top);
}

CWnd* CWnd::GetDesktopWindow() {
    return FromHandle(::GetDesktopWindow());
}

BOOL CWnd::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags) {
    // A null insert-after places the window at the top of the z-order.
    return ::SetWindowPos(m_hWnd, pWndInsertAfter ? pWndInsertAfter->m_hWnd : HWND_TOP, x, y, cx, cy, nFlags);
}

BOOL CWnd::ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleBits(m_hWnd, GWL_STYLE, dwRemove, dwAdd, nFlags);
}

BOOL CWnd::ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags) {
    return ModifyStyleBits(m_hWnd, GWL_EXSTYLE, dwRemove, dwAdd, nFlags);
}

void CWnd::GetWindowText(CString& rString) const {
    int length = ::GetWindowTextLengthW(m_hWnd);
    wchar_t* buffer = rString.GetBuffer(length);
    // The buffer is sized from the current length, and GetWindowTextW is allowed length+1
    // characters to count the terminator. buffer[0] is cleared so that a failed read gives an
    // empty string.
    buffer[0] = 0;
    ::GetWindowTextW(m_hWnd, buffer, length + 1);
    rString.ReleaseBuffer();
}

BOOL CWnd::RedrawWindow(LPCRECT lpRectUpdate, CRgn* prgnUpdate, UINT flags) {
    return ::RedrawWindow(m_hWnd, lpRectUpdate, prgnUpdate ? (HRGN)prgnUpdate->m_hObject : nullptr, flags);
}

CDC* CWnd::GetDC() {
    return CDC::FromHandle(::GetDC(m_hWnd));
}

int CWnd::ReleaseDC(CDC* pDC) {
    // A null DC releases nothing and returns 0.
    return pDC ? ::ReleaseDC(m_hWnd, pDC->m_hDC) : 0;
}

CPoint CWnd::GetCaretPos() {
    POINT point{};
    ::GetCaretPos(&point);
    return CPoint(point);
}

// --- Default handlers ----------------------------------------------------------------

int CWnd::OnCreate(LPCREATESTRUCT) {
    // These base handlers pass the current message on unchanged through Default, so a derived
    // handler that calls its base gets the window's default behaviour.
    return (int)Default();
}
void CWnd::OnDestroy() {
    Default();
}
void CWnd::OnNcDestroy() {
    Default();
    // The window is already gone after Default. The clean-up then detaches and calls
    // PostNcDestroy, which may delete this object, so nothing may follow it.
    CleanUpAfterNcDestroy();
}
void CWnd::OnClose() {
    Default();
}
void CWnd::OnPaint() {
    Default();
}
BOOL CWnd::OnEraseBkgnd(CDC*) {
    return (BOOL)Default();
}
void CWnd::OnSize(UINT, int, int) {
    Default();
}
void CWnd::OnShowWindow(BOOL, UINT) {
    Default();
}
void CWnd::OnActivate(UINT, CWnd*, BOOL) {
    Default();
}
void CWnd::OnSetFocus(CWnd*) {
    Default();
}
void CWnd::OnKillFocus(CWnd*) {
    Default();
}
BOOL CWnd::OnSetCursor(CWnd*, UINT, UINT) {
    return (BOOL)Default();
}
void CWnd::OnTimer(UINT_PTR) {
    Default();
}
void CWnd::OnKeyDown(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnKeyUp(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnChar(UINT, UINT, UINT) {
    Default();
}
void CWnd::OnMouseMove(UINT, CPoint) {
    Default();
}
BOOL CWnd::OnMouseWheel(UINT, short, CPoint) {
    return (BOOL)Default();
}
void CWnd::OnLButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnLButtonDblClk(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonDown(UINT, CPoint) {
    Default();
}
void CWnd::OnRButtonUp(UINT, CPoint) {
    Default();
}
void CWnd::OnContextMenu(CWnd*, CPoint) {
    Default();
}
void CWnd::OnDrawItem(int, LPDRAWITEMSTRUCT) {
    Default();
}
void CWnd::OnMeasureItem(int, LPMEASUREITEMSTRUCT) {
    Default();
}
void CWnd::OnHScroll(UINT, UINT, CScrollBar*) {
    Default();
}
void CWnd::OnVScroll(UINT, UINT, CScrollBar*) {
    Default();
}
