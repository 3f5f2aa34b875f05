/*
 * Base behaviour shared by every bar window: creating it either normally or from a dialog template
 * with a patched style, finding the floating frame, dock site and dock manager it belongs to, and
 * passing docking requests on to that manager. Moves go through an optional deferred-position
 * batch that callers thread from call to call. Painting hands a summary of the bar's kind and
 * state to the visual manager, and command, notify and owner-draw messages the bar does not handle
 * go to its owner. The static s_bLayoutRestoring switches IsVisible to the remembered state, and
 * s_bHostedOutsideFrame is set by GetDockSite and read by IsPointNearDockSite.
 */
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/MDIChildWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/frames/BaseTabWnd.h"
#include <commctrl.h>
#include <cstring>
#include <vector>
#include "platform/Module.h"
#include "platform/Dc.h"
#include "platform/Dialog.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockBarRow.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingUtilities.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNAMIC(CKvoPBaseControlBar, CWnd)

namespace {

// Bars built from a template: the framework's window procedure sees every message first, the
// system's dialog handling does the rest.
INT_PTR CALLBACK BarDialogProc(HWND, UINT message, WPARAM, LPARAM) {
    // Nonzero only for WM_INITDIALOG, which lets the dialog manager set the initial focus; every
    // other message reports unhandled.
    return message == WM_INITDIALOG;
}

// A copy of the dialog template of the resource module with the given window style in place
// of its own (its DS_ bits kept); empty when the template is missing or too short.
std::vector<BYTE> TemplateWithStyle(LPCWSTR name, DWORD style) {
    HINSTANCE resources = AfxGetResourceHandle();
    HRSRC found = ::FindResourceW(resources, name, (LPCWSTR)RT_DIALOG);
    HGLOBAL loaded = found ? ::LoadResource(resources, found) : nullptr;
    const BYTE* data = loaded ? static_cast<const BYTE*>(::LockResource(loaded)) : nullptr;
    const DWORD size = found ? ::SizeofResource(resources, found) : 0;
    // The size test guards the header reads below.
    if (!data || size < sizeof(DLGTEMPLATE)) return {};
    // The bytes are copied so the patch never writes into the loaded resource.
    std::vector<BYTE> copy(data, data + size);
    WORD version = 0, signature = 0;
    std::memcpy(&version, copy.data(), sizeof version);
    std::memcpy(&signature, copy.data() + 2, sizeof signature);
    // An extended template keeps its style after the version, signature, help id and
    // extended style.
    const size_t at = (version == 1 && signature == 0xFFFF) ? 12 : 0;
    // The style field at the chosen offset must lie inside the copy.
    if (copy.size() < at + sizeof(DWORD)) return {};
    DWORD own = 0;
    std::memcpy(&own, copy.data() + at, sizeof own);
    // Low word from the template, high word from the request: own 0x00000044 with style 0x50000000
    // gives 0x50000044.
    const DWORD newStyle = (own & 0xFFFF) | (style & 0xFFFF0000);
    std::memcpy(copy.data() + at, &newStyle, sizeof newStyle);
    return copy;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKvoPBaseControlBar, CWnd)
ON_WM_PAINT()
ON_WM_SIZE()
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_HELPHITTEST, OnHelpHitTest)
ON_MESSAGE(WM_SETTINGCHANGE, OnSettingChange)
END_MESSAGE_MAP()

BOOL CKvoPBaseControlBar::s_bLayoutRestoring = FALSE;
BOOL CKvoPBaseControlBar::s_bHostedOutsideFrame = FALSE;

// A bar counts as docked whenever no floating frame lies between it and the first frame above it.
BOOL CKvoPBaseControlBar::IsDocked() const {
    return GetParentMiniFrame(TRUE) == nullptr;
}

CKvoPMiniFrameWnd* CKvoPBaseControlBar::GetParentMiniFrame(BOOL) const {
    if (!m_hWnd) return nullptr;
    // Up to the first frame: a floating frame on the way holds the bar. (A popup's parent is
    // its owner, so the walk ends at the frame a floating frame belongs to.)
    for (HWND h = ::GetParent(m_hWnd); h; h = ::GetParent(h)) {
        // Windows without a permanent framework object are passed over and the walk goes on to
        // their parents.
        CWnd* wnd = CWnd::FromHandlePermanent(h);
        if (!wnd) continue;
        if (auto* frame = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, wnd)) return frame;
        if (wnd->IsFrameWnd()) return nullptr;
    }
    return nullptr;
}

// Only the direct parent counts: the bar is tabbed when that parent is a tab window.
BOOL CKvoPBaseControlBar::IsTabbed() const {
    if (!m_hWnd) return FALSE;
    HWND parent = ::GetParent(m_hWnd);
    return parent && DYNAMIC_DOWNCAST(CKvoPBaseTabWnd, CWnd::FromHandlePermanent(parent)) != nullptr;
}

// Asks the bar's own window for its icon; without a window the result is null.
HICON CKvoPBaseControlBar::GetIcon(BOOL bBig) const {
    return m_hWnd ? (HICON)::SendMessageW(m_hWnd, WM_GETICON, bBig ? ICON_BIG : ICON_SMALL, 0) : nullptr;
}

BOOL CKvoPBaseControlBar::IsVisible() const {
    // While a layout is being restored, the remembered visibility is reported instead of the
    // window style.
    if (s_bLayoutRestoring) return m_bRecentVisibleState;
    return m_hWnd && (GetStyle() & WS_VISIBLE) != 0;
}

// Returns the stored site. When none is set and the parent is a dialog, it also sets the static
// s_bHostedOutsideFrame, which makes IsPointNearDockSite answer TRUE for bars without a manager;
// nothing in this file clears it.
CFrameWnd* CKvoPBaseControlBar::GetDockSite() {
    if (!m_pDockSite && m_hWnd) {
        CWnd* parent = GetParent();
        if (parent && parent->IsKindOf(RUNTIME_CLASS(CDialog))) s_bHostedOutsideFrame = TRUE;
    }
    return m_pDockSite;
}

int CKvoPBaseControlBar::GetDockingMode() const {
    // A zero per-bar mode falls back to the manager's global mode.
    return m_nDockingMode ? m_nDockingMode : CKvoPDockManager::GetDockMode();
}

void CKvoPBaseControlBar::SetCurrentAlignment(DWORD dwAlignment) {
    // Only the alignment bits change; every other bar style bit is kept.
    m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | (dwAlignment & CBRS_ALIGN_ANY);
}

// The manager comes from the dock site when it is one of the three framework frame kinds; any
// other site gives null, and the calls below then do nothing or return their fallback.
CKvoPDockManager* CKvoPBaseControlBar::GetDockManager() {
    CFrameWnd* site = GetDockSite();
    if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, site)) return frame->GetDockManager();
    if (auto* mdiFrame = DYNAMIC_DOWNCAST(CKvoPMDIFrameWnd, site)) return mdiFrame->GetDockManager();
    if (auto* mdiChild = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, site)) return mdiChild->GetDockManager();
    return nullptr;
}

void CKvoPBaseControlBar::RegisterWithDockManager() {
    if (CKvoPDockManager* manager = GetDockManager()) manager->AddDockedBar(this);
}

void CKvoPBaseControlBar::RemoveFromDockManager(BOOL bDestroy, BOOL bAdjustLayout, BOOL bAutoHide) {
    if (CKvoPDockManager* manager = GetDockManager())
        manager->RemoveDockedBar(this, bDestroy, bAdjustLayout, bAutoHide);
}

BOOL CKvoPBaseControlBar::IsPointNearDockSite(CPoint point, DWORD& dwBarAlignment, BOOL& bOuterEdge) {
    dwBarAlignment = 0;
    bOuterEdge = FALSE;
    CKvoPDockManager* manager = GetDockManager();
    // Without a manager the answer is the dialog-hosting flag, with both outputs cleared.
    if (!manager) return s_bHostedOutsideFrame;
    return manager->IsPointNearDockSite(point, dwBarAlignment, bOuterEdge);
}

CKvoPBaseControlBar* CKvoPBaseControlBar::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                              CRuntimeClass* pRTCBarType,
                                                              const CKvoPBaseControlBar* pExclude) {
    CKvoPDockManager* manager = GetDockManager();
    if (!manager) return nullptr;
    return manager->FindBarAtPoint(point, nSensitivity, bExactBar, pRTCBarType, FALSE, pExclude);
}

BOOL CKvoPBaseControlBar::InsertControlBar(CKvoPBaseControlBar* pControlBar, CKvoPBaseControlBar* pTarget,
                                           BOOL bAfter) {
    CKvoPDockManager* manager = GetDockManager();
    // With no manager there is nothing to insert into, and that is reported as success.
    if (!manager) return TRUE;
    return manager->InsertDockedBar(pControlBar, pTarget, bAfter);
}

void CKvoPBaseControlBar::DockToDefaultPlace() {
    if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, KvoGetParentFrame(this))) frame->DockControlBar(this);
}

// A floating bar only resizes its frame to the content; a docked one has its dock site redo the
// layout, passing the batch along.
void CKvoPBaseControlBar::AdjustDockingLayout(HDWP hdwp) {
    if (CKvoPMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->SizeToContent();
        return;
    }
    if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, GetDockSite())) frame->AdjustDockingLayout(hdwp);
    if (auto* mdiFrame = DYNAMIC_DOWNCAST(CKvoPMDIFrameWnd, GetDockSite())) mdiFrame->AdjustDockingLayout(hdwp);
    if (auto* mdiChild = DYNAMIC_DOWNCAST(CKvoPMDIChildWnd, GetDockSite())) mdiChild->AdjustDockingLayout(hdwp);
}

// A bar in a dock bar row lets the row show or hide it. Otherwise the window is shown without
// activation or hidden, a floating frame follows it, and a docked bar redoes the layout unless
// bDelay asks to wait.
void CKvoPBaseControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL) {
    if (m_pParentDockBar) {
        m_pParentDockBar->ShowControlBar(this, bShow, bDelay);
        return;  // the row has laid itself out
    }
    ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // A floating bar shows and hides with its frame.
    if (CKvoPMiniFrameWnd* miniFrame = GetParentMiniFrame()) {
        miniFrame->ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
        return;
    }
    if (!bDelay) AdjustDockingLayout();
}

// Compares the target with the current rect in parent client coordinates and returns the batch
// unchanged when they match. Without a batch the window moves at once and null comes back; with
// one, the returned handle replaces the caller's.
HDWP CKvoPBaseControlBar::MoveWindow(CRect& rect, BOOL bRepaint, HDWP hdwp) {
    CRect current;
    GetWindowRect(&current);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&current);
    if (current == rect) return hdwp;
    if (!hdwp) {
        ::MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height(), bRepaint);
        return nullptr;
    }
    return ::DeferWindowPos(hdwp, m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                            SWP_NOZORDER | SWP_NOACTIVATE);
}

// Same pattern for position and z-order, except that a failed deferral falls back to an immediate
// move and returns the caller's handle.
HDWP CKvoPBaseControlBar::SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags,
                                       HDWP hdwp) {
    HWND after = pWndInsertAfter ? pWndInsertAfter->m_hWnd : nullptr;
    if (!hdwp) {
        ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
        return nullptr;
    }
    HDWP next = ::DeferWindowPos(hdwp, m_hWnd, after, x, y, cx, cy, nFlags);
    if (next) return next;
    // The batch failed: move now and hand the caller's handle back.
    ::SetWindowPos(m_hWnd, after, x, y, cx, cy, nFlags);
    return hdwp;
}

// Copies the docking state of another bar so this one can stand in for it; window handle and
// parent are not touched.
void CKvoPBaseControlBar::CopyState(CKvoPBaseControlBar* pOrgBar) {
    m_dwEnabledAlignment = pOrgBar->m_dwEnabledAlignment;
    m_bRecentVisibleState = pOrgBar->m_bRecentVisibleState;
    m_bIsRestoredFromRegistry = pOrgBar->m_bIsRestoredFromRegistry;
    m_pDockSite = pOrgBar->m_pDockSite;
    m_bDialogParent = pOrgBar->m_bDialogParent;
    m_dwStyle = pOrgBar->m_dwStyle;
    m_dwKvoStyle = pOrgBar->m_dwKvoStyle;
}

void CKvoPBaseControlBar::OnBarContextMenu(CWnd* pParentFrame, CPoint point) {
    CWnd* parent = GetParent();
    if (!parent) return;
    // The parent's reply decides: zero stops here, nonzero goes on to the manager's bars menu at
    // the point.
    if (!parent->SendMessage(KvoGetToolbarPopupMenuMessage(), (WPARAM)m_hWnd, MAKELPARAM(point.x, point.y))) return;
    // The manager is looked up from pParentFrame when given, else from this bar.
    CKvoPDockManager* manager = kvoDockingUtilities.GetDockManager(pParentFrame ? pParentFrame : this);
    if (manager) manager->ShowBarsContextMenu(point);
}

// Creates the bar window after taking bar style and window style apart. When a template name is
// set, the window is built as a modeless dialog from a patched copy of the template, else as a
// plain child window; either way the dock site is the parent when it is a frame, else the nearest
// frame above.
BOOL CKvoPBaseControlBar::CreateEx(DWORD dwStyleEx, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                                   const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwKvoStyle,
                                   CCreateContext* pContext) {
    m_bDialogParent = pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog));
    // Window style bits stay out of the bar style, except the gripper bit, which shares its
    // value with WS_THICKFRAME and belongs to the bar.
    m_dwStyle |= (dwStyle & 0x0000FFFF) | (dwStyle & CBRS_GRIPPER);
    m_dwKvoStyle = dwKvoStyle;
    // The bar style bits share values with window style bits; only the window bits go on.
    DWORD windowStyle = dwStyle & 0xFFFF0000 & ~CBRS_GRIPPER;
    if (m_lpszBarTemplateName) {
        CREATESTRUCTW cs = {};
        cs.lpszClass = lpszClassName;
        cs.lpszName = lpszWindowName;
        cs.style = windowStyle | WS_CHILD;
        cs.hMenu = (HMENU)(UINT_PTR)nID;
        cs.hInstance = AfxGetInstanceHandle();
        cs.hwndParent = pParentWnd ? pParentWnd->m_hWnd : nullptr;
        // PreCreateWindow may change cs, and the template path needs a parent window.
        if (!PreCreateWindow(cs) || !cs.hwndParent) return FALSE;
        // WS_POPUP is stripped so the dialog comes out as a child of the parent.
        std::vector<BYTE> dialogTemplate = TemplateWithStyle(m_lpszBarTemplateName, cs.style & ~WS_POPUP);
        if (dialogTemplate.empty()) return FALSE;
        HWND hwnd = nullptr;
        // Creation runs inside AfxCreateHooked; if that fails or no window results, any window
        // made is destroyed and creation fails.
        if (!AfxCreateHooked(this,
                             [&] {
                                 hwnd = ::CreateDialogIndirectParamW(
                                     AfxGetInstanceHandle(), reinterpret_cast<LPCDLGTEMPLATEW>(dialogTemplate.data()),
                                     cs.hwndParent, &BarDialogProc, 0);
                             }) ||
            !hwnd) {
            if (hwnd) ::DestroyWindow(hwnd);
            return FALSE;
        }
        ::SetWindowLongPtrW(m_hWnd, GWLP_ID, (LONG_PTR)nID);
        CRect window;
        GetWindowRect(&window);
        // m_sizeDialog keeps the size the template produced; the id is set separately just above
        // because the dialog is not created from cs.hMenu.
        m_sizeDialog = window.Size();
    } else if (!CWnd::CreateEx(dwStyleEx, lpszClassName, lpszWindowName, windowStyle | WS_CHILD, rect, pParentWnd, nID,
                               pContext)) {
        return FALSE;
    }
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd))
        m_pDockSite = frame;
    else
        m_pDockSite = DYNAMIC_DOWNCAST(CFrameWnd, KvoGetParentFrame(this));
    return TRUE;
}

// A stretched bar asks for 32767 along its axis and nothing across; an unstretched one asks for
// nothing.
CSize CKvoPBaseControlBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    if (bStretch && bHorz) return CSize(32767, 0);
    if (bStretch) return CSize(0, 32767);
    return CSize(0, 0);
}

// Collects what the looks need to paint the bar: flags and style, its kind, whether it sits in a
// rebar, the dock site's client width and its own client right edge. Fields with no source, such
// as widths without windows, keep whatever KvoBarFacts starts with.
KvoBarFacts CKvoPBaseControlBar::GetFacts() const {
    KvoBarFacts facts;
    facts.bInDialog = m_bDialogParent;
    facts.bFloating = (m_dwStyle & CBRS_FLOATING) != 0;
    facts.bCanFloat = CanFloat();
    facts.dwStyle = m_dwStyle;
    // The kind decides how the looks paint the bar; derived kinds come first.
    static const struct {
        LPCSTR name;
        KvoBarFacts::Kind kind;
    } kinds[] = {{"CKvoPColorBar", KvoBarFacts::ColorBar},
                 {"CKvoPCalculator", KvoBarFacts::Calculator},
                 {"CKvoPCalendarBar", KvoBarFacts::CalendarBar},
                 {"CKvoPOutlookBarPane", KvoBarFacts::OutlookPane},
                 {"CKvoPDropDownToolBar", KvoBarFacts::DropDownToolBar},
                 {"CKvoPPopupMenuBar", KvoBarFacts::PopupMenuBar},
                 {"CKvoPMenuBar", KvoBarFacts::MenuBar},
                 {"CKvoPToolBar", KvoBarFacts::ToolBar},
                 {"CKvoPDockingControlBar", KvoBarFacts::DockingPane},
                 {"CKvoPStatusBar", KvoBarFacts::StatusBar},
                 {"CKvoPCaptionBar", KvoBarFacts::CaptionBar},
                 {"CKvoPToolBoxPage", KvoBarFacts::ToolBox},
                 {"CKvoPToolBoxEx", KvoBarFacts::ToolBox},
                 {"CKvoPToolBox", KvoBarFacts::ToolBox},
                 {"CKvoPAutoHideDockBar", KvoBarFacts::AutoHideDockBar}};
    // The first listed name the bar is a kind of wins, which is why derived kinds must precede
    // their bases; a bar matching none keeps the default kind.
    for (const auto& k : kinds)
        if (KvoIsKindOfName(this, k.name)) {
            facts.kind = k.kind;
            break;
        }
    const CWnd* parent = GetParent();
    facts.bInReBar = KvoIsKindOfName(this, "CKvoPReBar") || KvoIsKindOfName(parent, "CKvoPReBar");
    // GetDockSite is not const because it may set the static flag, hence the cast.
    if (CFrameWnd* site = const_cast<CKvoPBaseControlBar*>(this)->GetDockSite(); site && site->m_hWnd) {
        CRect client;
        site->GetClientRect(&client);
        facts.nWorkAreaWidth = client.Width();
    }
    if (m_hWnd) {
        CRect client;
        GetClientRect(&client);
        facts.nClientRight = client.right;
    }
    return facts;
}

// The background is filled over the whole client area, with the clip box passed along.
void CKvoPBaseControlBar::DoPaint(CDC* pDC) {
    CRect clip, client;
    pDC->GetClipBox(&clip);
    GetClientRect(&client);
    CKvoPVisualManager::GetInstance()->OnFillBarBackground(pDC, GetFacts(), client, clip, FALSE);
}

void CKvoPBaseControlBar::OnPaint() {
    CPaintDC dc(this);
    // BeginPaint still runs for a hidden bar, so its update region is validated, but nothing is
    // drawn.
    if (GetStyle() & WS_VISIBLE) DoPaint(&dc);
}

void CKvoPBaseControlBar::OnSize(UINT, int, int) {
    Default();
}

// Updates the command UI only while the bar and its dock bar are visible. The target is the owner
// when it is a frame, else the nearest parent frame; wParam goes on as the disable-if-no-handler
// flag.
LRESULT CKvoPBaseControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE)) return 0;
    if (m_pParentDockBar && !(m_pParentDockBar->GetStyle() & WS_VISIBLE)) return 0;
    CWnd* target = GetOwner();
    if (!target || !target->IsFrameWnd()) target = KvoGetParentFrame(this);
    if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, target)) OnUpdateCmdUI(frame, (BOOL)wParam);
    return 0;
}

LRESULT CKvoPBaseControlBar::OnHelpHitTest(WPARAM, LPARAM) {
    UINT id = (UINT)GetDlgCtrlID();
    // No control id gives 0; otherwise the id offset by 0x50000 is returned as the help id.
    return id ? 0x50000 + id : 0;
}

LRESULT CKvoPBaseControlBar::OnSettingChange(WPARAM, LPARAM) {
    // The default handling runs before the shared work area is refreshed.
    LRESULT result = Default();
    kvoGlobalData.UpdateWorkArea();
    return result;
}

// For command, notify and owner-draw messages the bar's own map is tried first; unhandled ones go
// to the owner, or the parent when there is none, and never back to the bar itself.
LRESULT CKvoPBaseControlBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_DRAWITEM:
    case WM_MEASUREITEM:
    case WM_DELETEITEM:
    case WM_VKEYTOITEM:
    case WM_CHARTOITEM:
    case WM_COMPAREITEM:
    case WM_NOTIFY:
    case WM_COMMAND: {
        // The bar's own handlers first; the rest goes to its owner (toolbar buttons and
        // controls on bars report to the frame).
        LRESULT result = 0;
        if (OnWndMsg(message, wParam, lParam, &result)) return result;
        CWnd* owner = GetOwner();
        HWND target = owner ? owner->m_hWnd : ::GetParent(m_hWnd);
        if (target && target != m_hWnd) {
            result = ::SendMessageW(target, message, wParam, lParam);
            if (message == WM_NOTIFY) {
                auto* hdr = reinterpret_cast<NMHDR*>(lParam);
                // When the owner left a tooltip request with no text and no module handle, the
                // default procedure gets the message after all.
                if (hdr && (hdr->code == TTN_NEEDTEXTW || hdr->code == TTN_NEEDTEXTA)) {
                    auto* tip = reinterpret_cast<NMTTDISPINFOW*>(lParam);
                    if (!tip->hinst && (!tip->lpszText || !*tip->lpszText))
                        return DefWindowProc(message, wParam, lParam);
                }
            }
            return result;
        }
        return DefWindowProc(message, wParam, lParam);
    }
    default: return CWnd::WindowProc(message, wParam, lParam);
    }
}

// After the bar's own handling, each frame from the owner or parent upward gets a chance at the
// message, stopping at the first that takes it; in help mode none of them is asked.
BOOL CKvoPBaseControlBar::PreTranslateMessage(MSG* pMsg) {
    if (CWnd::PreTranslateMessage(pMsg)) return TRUE;
    CFrameWnd* top = AfxGetTopLevelFrame(this);
    if (top && top->m_bHelpMode) return FALSE;
    CWnd* owner = GetOwner();
    HWND hWnd = owner ? owner->m_hWnd : ::GetParent(m_hWnd);
    for (; hWnd && ::IsWindow(hWnd); hWnd = ::GetParent(hWnd)) {
        CWnd* pWnd = CWnd::FromHandlePermanent(hWnd);
        if (pWnd && pWnd->IsFrameWnd() && pWnd->PreTranslateMessage(pMsg)) return TRUE;
    }
    return FALSE;
}
