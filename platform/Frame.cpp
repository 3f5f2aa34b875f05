/*
 * Implements the frame window: building it from one resource id (title, icon, menu, accelerators),
 * laying out control bars around a leftover pane, tracking the active view and routing commands
 * through it, keeping owned floating windows in step with the frame's activation and enable state,
 * and showing menu prompts in the status bar. Creation runs LoadFrame, Create, CreateEx, then
 * OnCreate, OnCreateClient and CreateView. Teardown runs OnDestroy, then PostNcDestroy deletes the
 * object. Layout runs RecalcLayout into RepositionBars, which sends each bar WM_SIZEPARENT with a
 * shared layout record and then places the leftover pane. Free helpers find enclosing frames and
 * draw XOR drag rectangles.
 */
#include "platform/Frame.h"
#include <vector>
#include "platform/App.h"
#include "platform/Dc.h"
#include "platform/Document.h"
#include "platform/Gdi.h"
#include "platform/Module.h"
#include "platform/View.h"

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_ACTIVATE()
ON_WM_SETFOCUS()
ON_WM_CLOSE()
ON_MESSAGE(WM_NCACTIVATE, OnNcActivate)
ON_MESSAGE(WM_ENABLE, OnEnable)
ON_MESSAGE(WM_SETMESSAGESTRING, OnSetMessageString)
ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
END_MESSAGE_MAP()

const CRect CFrameWnd::rectDefault(CW_USEDEFAULT, CW_USEDEFAULT, 0, 0);

namespace {

// TRUE when hWnd is owned (directly or through owners and parents) by hWndFrame.
bool IsOwnedBy(HWND hWnd, HWND hWndFrame) {
    // Walks the owner chain and, at each owner, climbs its parents as well, so a window owned by a
    // child of the frame also counts as owned by the frame.
    for (HWND h = ::GetWindow(hWnd, GW_OWNER); h; h = ::GetWindow(h, GW_OWNER)) {
        for (HWND p = h; p; p = ::GetParent(p))
            if (p == hWndFrame) return true;
    }
    return false;
}

// Gathers the non-child windows of the frame's thread that the frame owns, leaving out the frame
// itself.
std::vector<HWND> OwnedWindows(HWND hWndFrame) {
    std::vector<HWND> windows;
    // The callback lambda has no captures, so it can convert to a plain function pointer; this
    // context reaches it through the LPARAM instead.
    struct Ctx {
        HWND frame;
        std::vector<HWND>* out;
    } ctx{hWndFrame, &windows};
    ::EnumThreadWindows(
        ::GetWindowThreadProcessId(hWndFrame, nullptr),
        [](HWND hWnd, LPARAM lParam) -> BOOL {
            auto* c = reinterpret_cast<Ctx*>(lParam);
            if (hWnd != c->frame && IsOwnedBy(hWnd, c->frame)) c->out->push_back(hWnd);
            // Returning TRUE keeps the enumeration going over every window of the thread.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&ctx));
    return windows;
}

}  // namespace

CFrameWnd::~CFrameWnd() {
    // Left over when the window was never made (or the menu was taken off it).
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
    if (m_hMenuDefault && !m_hWnd) ::DestroyMenu(m_hMenuDefault);
}

// --- Creation ---------------------------------------------------------------------------

BOOL CFrameWnd::LoadFrame(UINT nIDResource, DWORD dwDefaultStyle, CWnd* pParentWnd, CCreateContext* pContext) {
    // One resource id names the title string, the icon, the menu and the accelerator table at
    // once.
    HINSTANCE hRes = AfxGetResourceHandle();
    m_nIDHelp = nIDResource;
    CString title;
    // Only the text before the first newline becomes the title; for example "Main\nDoc" gives
    // "Main".
    if (title.LoadString(nIDResource)) {
        int end = title.Find(L'\n');
        m_strTitle = end >= 0 ? title.Left(end) : title;
    }
    m_hIconLoaded = ::LoadIconW(hRes, MAKEINTRESOURCEW(nIDResource));
    LPCWSTR cls =
        AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1), m_hIconLoaded);
    if (!cls) {
        // PostNcDestroy deletes this object, so after a FALSE return the caller must not touch the
        // frame.
        PostNcDestroy();
        return FALSE;
    }
    // The menu name is passed only when a menu resource exists, so a frame without one is still
    // created rather than failing in LoadMenuW.
    bool hasMenu = ::FindResourceW(hRes, MAKEINTRESOURCEW(nIDResource), (LPCWSTR)RT_MENU) != nullptr;
    HACCEL accel = ::LoadAcceleratorsW(hRes, MAKEINTRESOURCEW(nIDResource));
    // The copy keeps the name passed to Create from pointing into m_strTitle, which Create assigns
    // from that very name.
    CString name = m_strTitle;
    if (!Create(cls, name, dwDefaultStyle, rectDefault, pParentWnd, hasMenu ? MAKEINTRESOURCEW(nIDResource) : nullptr,
                0, pContext)) {
        if (accel) ::DestroyAcceleratorTable(accel);
        return FALSE;  // this object is gone
    }
    // The accelerators are stored only once creation has succeeded; on failure the local handle is
    // freed above, since the object no longer exists.
    m_hAccelTable = accel;
    return TRUE;
}

BOOL CFrameWnd::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                       LPCWSTR lpszMenuName, DWORD dwExStyle, CCreateContext* pContext) {
    HMENU hMenu = nullptr;
    // Child frames get no menu, because Win32 reads the menu argument of a WS_CHILD window as its
    // child id.
    if (lpszMenuName && !(dwStyle & WS_CHILD)) {
        hMenu = ::LoadMenuW(AfxGetResourceHandle(), lpszMenuName);
        if (!hMenu) {
            PostNcDestroy();
            return FALSE;
        }
    }
    // The menu is recorded before CreateEx, so OnDestroy or the destructor can free it when
    // creation goes wrong.
    m_hMenuDefault = hMenu;
    if (lpszWindowName) m_strTitle = lpszWindowName;
    // rectDefault holds CW_USEDEFAULT in left and top and 0 in right and bottom; matching it lets
    // the system choose both position and size.
    bool byDefault = ::EqualRect(&rect, &rectDefault) != 0;
    int x = byDefault ? CW_USEDEFAULT : rect.left, y = byDefault ? CW_USEDEFAULT : rect.top;
    int cx = byDefault ? CW_USEDEFAULT : rect.right - rect.left;
    int cy = byDefault ? CW_USEDEFAULT : rect.bottom - rect.top;
    if (dwStyle & WS_CHILD) {
        // A default child frame starts at the origin with zero size instead of receiving
        // CW_USEDEFAULT.
        if (byDefault) x = y = cx = cy = 0;
    }
    // The FWS_ bits are frame options, so they are masked off before the style reaches the system.
    return CreateEx(dwExStyle, lpszClassName, lpszWindowName, dwStyle & ~(FWS_ADDTOTITLE | FWS_PREFIXTITLE), x, y, cx,
                    cy, pParentWnd ? pParentWnd->m_hWnd : nullptr, hMenu, pContext);
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // A default class is registered only when none was given; if registration fails, creation is
    // refused.
    if (!cs.lpszClass) {
        cs.lpszClass = AfxRegisterWndClass(CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_WINDOW + 1));
        if (!cs.lpszClass) return FALSE;
    }
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // The create context arrives here as the creation parameter that Create handed to CreateEx.
    auto* pContext = static_cast<CCreateContext*>(lpcs->lpCreateParams);
    // Returning -1 makes the system fail the window creation.
    if (!OnCreateClient(lpcs, pContext)) return -1;
    return 0;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCT, CCreateContext* pContext) {
    // Without a view class the client area stays empty and creation still succeeds.
    if (pContext && pContext->m_pNewViewClass) return CreateView(pContext, AFX_IDW_PANE_FIRST) != nullptr;
    return TRUE;
}

CWnd* CFrameWnd::CreateView(CCreateContext* pContext, UINT nID) {
    if (!pContext || !pContext->m_pNewViewClass) return nullptr;
    // The runtime class builds the object; anything that is not a CWnd is deleted again and no
    // view results.
    CObject* object = pContext->m_pNewViewClass->CreateObject();
    CWnd* pView = DYNAMIC_DOWNCAST(CWnd, object);
    if (!pView) {
        delete object;
        return nullptr;
    }
    // A view deletes itself when its window goes, also when the creation fails.
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, nID, pContext)) return nullptr;
    return pView;
}

// Frames delete themselves when their window is gone, so every frame must be allocated with new.
void CFrameWnd::PostNcDestroy() {
    delete this;
}

void CFrameWnd::OnDestroy() {
    if (m_hAccelTable) ::DestroyAcceleratorTable(m_hAccelTable);
    m_hAccelTable = nullptr;
    // The window destroys the menu it shows; the default menu is ours when it was taken off.
    if (m_hMenuDefault && ::GetMenu(m_hWnd) != m_hMenuDefault) ::DestroyMenu(m_hMenuDefault);
    m_hMenuDefault = nullptr;
    m_pViewActive = nullptr;
    // Destroying the main frame clears the application's main window and ends the message loop.
    if (CWinApp* app = AfxGetApp(); app && app->m_pMainWnd == this) {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    Default();
}

void CFrameWnd::OnClose() {
    DestroyWindow();
}

// --- Layout -----------------------------------------------------------------------------

void CFrameWnd::RecalcLayout(BOOL) {
    // A nested call made while a layout is running returns at once.
    if (m_bInRecalcLayout) return;
    m_bInRecalcLayout = TRUE;
    // With reposExtra, m_rectBorder is kept free around the leftover pane.
    RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposExtra, &m_rectBorder);
    m_bInRecalcLayout = FALSE;
}

void CFrameWnd::RepositionBars(UINT nIDFirst, UINT nIDLast, UINT nIDLeftOver, UINT nFlag, LPRECT lpRectParam,
                               LPCRECT lpRectClient, BOOL bStretch) {
    AFX_SIZEPARENTPARAMS layout;
    layout.bStretch = bStretch;
    if (lpRectClient)
        layout.rect = *lpRectClient;
    else
        ::GetClientRect(m_hWnd, &layout.rect);
    // reposNoPosLeftOver may be combined with the mode, so it is masked off before the mode is
    // tested.
    bool query = (nFlag & ~reposNoPosLeftOver) == reposQuery;
    // Moves are deferred, so all bars and the pane are repositioned in one batch.
    if (!query) layout.hDWP = ::BeginDeferWindowPos(8);
    HWND hWndLeftOver = nullptr;
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(child);
        // The leftover pane is only remembered here; a child with an id in the range is sent the
        // message only when it has a permanent CWnd object.
        if (id == nIDLeftOver)
            hWndLeftOver = child;
        else if (id >= nIDFirst && id <= nIDLast && FromHandlePermanent(child))
            ::SendMessageW(child, WM_SIZEPARENT, 0, (LPARAM)&layout);
    }
    // A query moves nothing and returns either the rectangle that is left (stretch) or the total
    // size the bars asked for.
    if (query) {
        if (lpRectParam) {
            if (bStretch)
                *lpRectParam = layout.rect;
            else
                ::SetRect(lpRectParam, 0, 0, layout.sizeTotal.cx, layout.sizeTotal.cy);
        }
        return;
    }
    if (hWndLeftOver && !(nFlag & reposNoPosLeftOver)) {
        CRect rect(layout.rect);
        // Here lpRectParam holds border widths, not a rectangle: a client of 0,0,100,80 with a
        // border of 2,3,4,5 gives the pane 2,3,96,75.
        if ((nFlag & ~reposNoPosLeftOver) == reposExtra && lpRectParam)
            rect.DeflateRect(lpRectParam->left, lpRectParam->top, lpRectParam->right, lpRectParam->bottom);
        // DeferWindowPos returns null on failure, which also skips EndDeferWindowPos below.
        if (layout.hDWP)
            layout.hDWP = ::DeferWindowPos(layout.hDWP, hWndLeftOver, nullptr, rect.left, rect.top, rect.Width(),
                                           rect.Height(), SWP_NOACTIVATE | SWP_NOZORDER);
    }
    if (layout.hDWP) ::EndDeferWindowPos(layout.hDWP);
}

BOOL CFrameWnd::NegotiateBorderSpace(UINT nBorderCmd, LPRECT lpRectBorder) {
    CRect free;
    switch (nBorderCmd) {
    // borderGet reports the space left over by the bars.
    case borderGet: RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, lpRectBorder); return TRUE;
    case borderRequest:
        if (!lpRectBorder) return TRUE;
        RepositionBars(0, 0xFFFF, AFX_IDW_PANE_FIRST, reposQuery, &free);
        // A request fits when the widths on each axis fit the free space: with a free area of 200
        // by 100, left 10 plus right 10 fits, since 20 is at most 200.
        return lpRectBorder->left + lpRectBorder->right <= free.Width() &&
               lpRectBorder->top + lpRectBorder->bottom <= free.Height();
    case borderSet: {
        CRect wanted = lpRectBorder ? CRect(*lpRectBorder) : CRect(0, 0, 0, 0);
        // Layout is redone only when the border actually changes.
        if (!::EqualRect(&wanted, &m_rectBorder)) {
            m_rectBorder = wanted;
            RecalcLayout();
        }
        return TRUE;
    }
    default: return FALSE;
    }
}

void CFrameWnd::OnSize(UINT nType, int, int) {
    Default();
    // No layout runs while minimized.
    if (nType != SIZE_MINIMIZED) RecalcLayout();
}

// --- Views and commands -----------------------------------------------------------------

void CFrameWnd::SetActiveView(CView* pViewNew, BOOL bNotify) {
    CView* pViewOld = m_pViewActive;
    if (pViewNew == pViewOld) return;
    // The old view is notified while the frame reports no active view; the new view is notified
    // after it has become active.
    m_pViewActive = nullptr;
    if (pViewOld && bNotify) pViewOld->OnActivateView(FALSE, pViewNew, pViewOld);
    m_pViewActive = pViewNew;
    if (pViewNew && bNotify) pViewNew->OnActivateView(TRUE, pViewNew, pViewOld);
}

CDocument* CFrameWnd::GetActiveDocument() {
    return m_pViewActive ? m_pViewActive->GetDocument() : nullptr;
}

void CFrameWnd::InitialUpdateFrame(CDocument*, BOOL bMakeVisible) {
    if (!m_pViewActive) {
        // The first pane (also inside a splitter) becomes the active view.
        std::vector<HWND> stack{m_hWnd};
        // Searches depth first: a first pane that is not a view, such as a splitter, is searched
        // in turn for its own first pane.
        while (!stack.empty() && !m_pViewActive) {
            HWND h = stack.back();
            stack.pop_back();
            for (HWND child = ::GetTopWindow(h); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
                if (::GetDlgCtrlID(child) != AFX_IDW_PANE_FIRST) continue;
                if (CView* view = DYNAMIC_DOWNCAST(CView, FromHandlePermanent(child))) {
                    SetActiveView(view, FALSE);
                    break;
                }
                stack.push_back(child);
            }
        }
    }
    SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
    if (bMakeVisible) {
        ShowWindow(SW_SHOW);
        if (m_pViewActive) SetActiveView(m_pViewActive, TRUE);
        UpdateWindow();
    }
}

BOOL CFrameWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    // Commands go first to the active view, then to the frame's own map, then to the application;
    // the first handler that accepts wins.
    if (m_pViewActive && m_pViewActive->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    CWinApp* app = AfxGetApp();
    return app && app->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

HACCEL CFrameWnd::GetDefaultAccelerator() {
    return m_hAccelTable;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* pMsg) {
    // Only keyboard messages are checked against the accelerators.
    if (pMsg->message >= WM_KEYFIRST && pMsg->message <= WM_KEYLAST) {
        HACCEL hAccel = GetDefaultAccelerator();
        if (hAccel && ::TranslateAcceleratorW(m_hWnd, hAccel, pMsg)) return TRUE;
    }
    return FALSE;
}

// --- Menus, help and preview ------------------------------------------------------------

void CFrameWnd::OnUpdateFrameMenu(HMENU hMenuAlt) {
    // Child frames have no menu bar.
    if (GetStyle() & WS_CHILD) return;
    HMENU hMenu = hMenuAlt ? hMenuAlt : m_hMenuDefault;
    // The menu is set only when it differs from the one already shown.
    if (hMenu && ::GetMenu(m_hWnd) != hMenu) ::SetMenu(m_hWnd, hMenu);
}

void CFrameWnd::DelayUpdateFrameMenu(HMENU hMenuAlt) {
    OnUpdateFrameMenu(hMenuAlt);
}

void CFrameWnd::OnSetPreviewMode(BOOL bPreview, CPrintPreviewState* pState) {
    if (!pState) return;
    // Bars with ids in the first 32 of the bar range are hidden during the preview and
    // shown again afterwards.
    for (HWND child = ::GetTopWindow(m_hWnd); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        UINT id = (UINT)::GetDlgCtrlID(child);
        // Bar id FIRST plus i uses bit i; for example FIRST plus 3 sets bit 8.
        if (id < AFX_IDW_CONTROLBAR_FIRST || id >= AFX_IDW_CONTROLBAR_FIRST + 32) continue;
        DWORD bit = 1u << (id - AFX_IDW_CONTROLBAR_FIRST);
        if (bPreview) {
            // Only bars that are visible are recorded, so a bar that was hidden before the preview
            // stays hidden afterwards.
            if (::IsWindowVisible(child)) {
                pState->dwStates |= bit;
                ::ShowWindow(child, SW_HIDE);
            }
        } else if (pState->dwStates & bit) {
            ::ShowWindow(child, SW_SHOWNA);
        }
    }
    // The states are cleared, so the next preview starts afresh.
    if (!bPreview) pState->dwStates = 0;
    RecalcLayout();
}

void CFrameWnd::WinHelp(DWORD_PTR, UINT) {}

void CFrameWnd::OnContextHelp() {
    // m_bHelpMode prevents entering help again while it is already running.
    if (m_bHelpMode || !CanEnterHelpMode()) return;
    m_bHelpMode = TRUE;
    WinHelp(0, HELP_CONTENTS);
    m_bHelpMode = FALSE;
}

// --- Activation and floating windows ----------------------------------------------------

void CFrameWnd::NotifyFloatingWindows(DWORD dwFlags) {
    // The owned windows are a snapshot taken first; IsWindow skips any that an earlier message in
    // the loop destroyed.
    for (HWND hWnd : OwnedWindows(m_hWnd))
        if (::IsWindow(hWnd)) ::SendMessageW(hWnd, WM_FLOATSTATUS, dwFlags, 0);
}

void CFrameWnd::OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized) {
    Default();
    HWND hOther = pWndOther ? pWndOther->m_hWnd : nullptr;
    // Activation moving to one of our floating windows that follows us keeps us active.
    BOOL stay = nState != WA_INACTIVE ||
                (hOther && IsOwnedBy(hOther, m_hWnd) && ::SendMessageW(hOther, WM_FLOATSTATUS, FS_SYNCACTIVE, 0) != 0);
    BOOL changed = stay != m_bKeepCaptionActive;
    m_bKeepCaptionActive = stay;
    NotifyFloatingWindows(stay ? FS_ACTIVATE : FS_DEACTIVATE);
    // When deactivation changes the state, WM_NCACTIVATE is sent so the caption is redrawn to
    // match.
    if (nState == WA_INACTIVE && changed) ::SendMessageW(m_hWnd, WM_NCACTIVATE, stay, 0);
    // On activation, focus moves to the active view.
    if (nState != WA_INACTIVE && !bMinimized && m_pViewActive && m_pViewActive->m_hWnd) m_pViewActive->SetFocus();
}

LRESULT CFrameWnd::OnNcActivate(WPARAM wParam, LPARAM lParam) {
    // A kept-active caption is drawn active, but a disabled frame is always drawn inactive.
    if (m_bKeepCaptionActive) wParam = TRUE;
    if (!IsWindowEnabled()) wParam = FALSE;
    return DefWindowProc(WM_NCACTIVATE, wParam, lParam);
}

LRESULT CFrameWnd::OnEnable(WPARAM wParam, LPARAM) {
    // Floating windows follow the frame's enable state before the default handling runs.
    NotifyFloatingWindows(wParam ? FS_ENABLE : FS_DISABLE);
    return Default();
}

void CFrameWnd::OnSetFocus(CWnd* pOldWnd) {
    if (m_pViewActive && m_pViewActive->m_hWnd)
        m_pViewActive->SetFocus();
    else
        Default();
}

// --- Helpers ----------------------------------------------------------------------------

CFrameWnd* AfxGetParentFrame(const CWnd* pWnd) {
    // pWnd itself is skipped; the result is the nearest ancestor with a permanent CFrameWnd
    // object.
    if (!pWnd || !pWnd->m_hWnd) return nullptr;
    for (HWND h = ::GetParent(pWnd->m_hWnd); h; h = ::GetParent(h))
        if (CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(h))) return frame;
    return nullptr;
}

// Starts from pWnd when it is itself a frame, then climbs until no further parent frame exists.
CFrameWnd* AfxGetTopLevelFrame(const CWnd* pWnd) {
    if (!pWnd || !pWnd->m_hWnd) return nullptr;
    CFrameWnd* frame = DYNAMIC_DOWNCAST(CFrameWnd, CWnd::FromHandlePermanent(pWnd->m_hWnd));
    if (!frame) frame = AfxGetParentFrame(pWnd);
    while (frame) {
        CFrameWnd* up = AfxGetParentFrame(frame);
        if (!up) break;
        frame = up;
    }
    return frame;
}

CBrush* AfxGetHalftoneBrush() {
    // Built once, on first call, and kept for the rest of the program; rows alternate 0x5555 and
    // 0xAAAA, so neighbouring pixels differ in a checkerboard.
    static CBrush* brush = [] {
        WORD pattern[8];
        for (int i = 0; i < 8; ++i) pattern[i] = (WORD)(0x5555 << (i & 1));
        HBITMAP bitmap = ::CreateBitmap(8, 8, 1, 1, pattern);
        auto* b = new CBrush;
        b->Attach(::CreatePatternBrush(bitmap));
        ::DeleteObject(bitmap);
        return b;
    }();
    return brush;
}

namespace {

// The frame band of rect (size thick on each side), clipped to rect; null for an empty rect.
HRGN FrameRegion(LPCRECT lpRect, SIZE size) {
    // XOR of the rectangle and its shrunk inside leaves the band; 0,0,10,10 with size 2,2 has
    // inside 2,2,8,8. If the size reaches half the rectangle, the inside is empty and the whole
    // rectangle is returned.
    if (!lpRect || ::IsRectEmpty(lpRect)) return nullptr;
    HRGN outer = ::CreateRectRgnIndirect(lpRect);
    RECT inner = *lpRect;
    ::InflateRect(&inner, -size.cx, -size.cy);
    ::IntersectRect(&inner, &inner, lpRect);
    HRGN hole = ::CreateRectRgnIndirect(&inner);
    ::CombineRgn(outer, outer, hole, RGN_XOR);
    ::DeleteObject(hole);
    return outer;
}

// PATINVERT XORs the brush onto the pixels inside the region's box, clipped to the region, so
// inverting the same region twice restores them.
void InvertRegion(CDC* pDC, HRGN rgn, CBrush* pBrush) {
    if (!rgn) return;
    ::SelectClipRgn(pDC->m_hDC, rgn);
    RECT box;
    ::GetClipBox(pDC->m_hDC, &box);
    HGDIOBJ old = ::SelectObject(pDC->m_hDC, pBrush->m_hObject);
    ::PatBlt(pDC->m_hDC, box.left, box.top, box.right - box.left, box.bottom - box.top, PATINVERT);
    ::SelectObject(pDC->m_hDC, old);
}

}  // namespace

void AfxDrawDragRect(CDC* pDC, LPCRECT lpRect, SIZE size, LPCRECT lpRectLast, SIZE sizeLast, CBrush* pBrush,
                     CBrush* pBrushLast) {
    if (!pDC || !pDC->m_hDC) return;
    if (!pBrush) pBrush = AfxGetHalftoneBrush();
    if (!pBrushLast) pBrushLast = pBrush;
    // SaveDC and RestoreDC undo the clip regions that InvertRegion selects.
    int saved = ::SaveDC(pDC->m_hDC);
    // A zero size draws nothing new, so the call only erases the last rectangle.
    HRGN rgnNew = (size.cx || size.cy) ? FrameRegion(lpRect, size) : nullptr;
    HRGN rgnLast = lpRectLast ? FrameRegion(lpRectLast, sizeLast) : nullptr;
    // Where both bands overlap, two inversions would cancel, so only their XOR is inverted.
    if (pBrush == pBrushLast && rgnNew && rgnLast) {
        // One pass over what differs, so the common band does not flicker.
        HRGN update = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(update, rgnLast, rgnNew, RGN_XOR);
        InvertRegion(pDC, update, pBrush);
        ::DeleteObject(update);
    } else {
        InvertRegion(pDC, rgnLast, pBrushLast);
        InvertRegion(pDC, rgnNew, pBrush);
    }
    if (rgnNew) ::DeleteObject(rgnNew);
    if (rgnLast) ::DeleteObject(rgnLast);
    ::RestoreDC(pDC->m_hDC, saved);
}

// --- the message bar ----------------------------------------------------------------------

CWnd* CFrameWnd::GetMessageBar() {
    // The status bar is found by its child id; FromHandle may return a temporary object.
    HWND bar = m_hWnd ? ::GetDlgItem(m_hWnd, AFX_IDW_STATUS_BAR) : nullptr;
    return bar ? CWnd::FromHandle(bar) : nullptr;
}

void CFrameWnd::GetMessageString(UINT nID, CString& rMessage) const {
    rMessage.Empty();
    CString text;
    // Id 0 or a missing string leaves the message empty; otherwise the text before the first
    // newline is used, so "Open a file\nOpen" gives "Open a file".
    if (!nID || !text.LoadString(nID)) return;
    const int newline = text.Find(L'\n');
    rMessage = newline >= 0 ? text.Left(newline) : text;
}

void CFrameWnd::SetMessageText(LPCWSTR lpszText) {
    // Both setters go through WM_SETMESSAGESTRING, so one handler controls what is shown.
    SendMessage(WM_SETMESSAGESTRING, 0, (LPARAM)lpszText);
}

void CFrameWnd::SetMessageText(UINT nID) {
    SendMessage(WM_SETMESSAGESTRING, nID);
}

// Returns the previous prompt id so a caller can restore it; text set directly records id 0.
LRESULT CFrameWnd::OnSetMessageString(WPARAM wParam, LPARAM lParam) {
    const UINT last = m_nIDLastMessage;
    m_nIDLastMessage = lParam ? 0 : (UINT)wParam;
    CWnd* bar = GetMessageBar();
    if (!bar) return last;
    CString text;
    if (lParam)
        text = reinterpret_cast<LPCWSTR>(lParam);
    else
        GetMessageString((UINT)wParam, text);
    bar->SetWindowText(text);
    return last;
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam) {
    const UINT item = LOWORD(wParam), flags = HIWORD(wParam);
    UINT prompt = 0;
    // A flags value of 0xFFFF with no menu handle means the menu has closed.
    if (flags == 0xFFFF && !lParam)
        prompt = AFX_IDS_IDLEMESSAGE;  // the menu closed
    else if (!item || (flags & (MF_SEPARATOR | MF_POPUP)))
        prompt = 0;  // a sub-menu or a separator has no prompt
    else if (item >= 0xF000 && item < 0xF1F0)
        prompt = 0xEF00 + (item - 0xF000) / 16;  // system commands have prompts of their own
    else
        prompt = item;
    SendMessage(WM_SETMESSAGESTRING, prompt);
    return Default();
}
