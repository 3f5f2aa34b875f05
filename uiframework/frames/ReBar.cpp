/*
 * Puts the system rebar control inside a framework control bar so that it docks and lays out with
 * the other bars. Create registers the rebar and bar control classes before the window exists.
 * AddBar appends bands sized from each child window's current rectangle. WindowProc lets the rebar
 * paint and track the mouse itself, draws the framework border through m_Impl, and after a
 * successful RB_SHOWBAND makes the band's child window match the band's hidden flag. Height
 * changes and finished band drags, reflected from the owner, run the docking layout again.
 */
#include "uiframework/frames/ReBar.h"
#include "uiframework/frames/BaseControlBar.h"
#include "uiframework/frames/DockingDefs.h"
#include "uiframework/looks/GlobalData.h"

IMPLEMENT_DYNAMIC(CKvoPReBar, CKvoPControlBar)

BEGIN_MESSAGE_MAP(CKvoPReBar, CKvoPControlBar)
ON_NOTIFY_REFLECT(RBN_HEIGHTCHANGE, OnLayoutChange)
ON_NOTIFY_REFLECT(RBN_ENDDRAG, OnLayoutChange)
END_MESSAGE_MAP()

void CKvoPReBar::OnLayoutChange(NMHDR*, LRESULT* pResult) {
    // A change in the rebar's height or band order changes the room left for the other docked
    // bars, so the layout runs again.
    AdjustDockingLayout(nullptr);
    *pResult = 0;
}

CKvoPReBar::CKvoPReBar() = default;

CKvoPReBar::~CKvoPReBar() = default;

BOOL CKvoPReBar::Create(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, UINT nID) {
    // The rebar window class (ICC_COOL_CLASSES) and the toolbar classes (ICC_BAR_CLASSES) must be
    // registered before REBARCLASSNAMEW can be created.
    INITCOMMONCONTROLSEX init{sizeof(INITCOMMONCONTROLSEX), ICC_COOL_CLASSES | ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&init);
    if (!CKvoPControlBar::Create(REBARCLASSNAMEW, dwStyle, CRect(0, 0, 0, 0), pParentWnd, nID)) return FALSE;
    // The rebar's own styles share their values with the bar style bits, so they go on after.
    ::SetWindowLongPtrW(m_hWnd, GWL_STYLE, (LONG_PTR)(GetStyle() | (dwCtrlStyle & 0xFFFF)));
    return TRUE;
}

BOOL CKvoPReBar::AddBar(CWnd* pBar, LPCWSTR lpszText, DWORD dwStyle) {
    if (!pBar || !::IsWindow(pBar->GetSafeHwnd())) return FALSE;
    CRect rect;
    pBar->GetWindowRect(&rect);
    REBARBANDINFOW band{};
    band.cbSize = sizeof band;
    // RBBIM_TEXT is set only when text is given, so a null lpszText leaves the band without a
    // label.
    band.fMask = RBBIM_STYLE | RBBIM_CHILD | RBBIM_CHILDSIZE | RBBIM_SIZE | (lpszText ? RBBIM_TEXT : 0);
    band.fStyle = dwStyle;
    band.hwndChild = pBar->m_hWnd;
    // The child's current size becomes its minimum size, so the band never shrinks below it. For
    // example, a 200×26 toolbar gives a band at least 200×26.
    band.cxMinChild = rect.Width();
    band.cyMinChild = rect.Height();
    band.cx = rect.Width();
    band.lpText = const_cast<LPWSTR>(lpszText);
    // Index -1 appends the band after all the others. A zero result means the insert failed.
    return (BOOL)SendMessage(RB_INSERTBANDW, (WPARAM)-1, (LPARAM)&band);
}

void CKvoPReBar::SyncBandChild(int nBand) {
    REBARBANDINFOW band{};
    band.cbSize = sizeof band;
    band.fMask = RBBIM_STYLE | RBBIM_CHILD;
    // An index out of range, or a band without a child window, leaves everything as it is.
    if (!SendMessage(RB_GETBANDINFOW, (WPARAM)nBand, (LPARAM)&band) || !band.hwndChild) return;
    const BOOL show = !(band.fStyle & RBBS_HIDDEN);
    CWnd* child = CWnd::FromHandlePermanent(band.hwndChild);
    auto* bar = child ? DYNAMIC_DOWNCAST(CKvoPBaseControlBar, child) : nullptr;
    // Framework bars are asked through IsVisible. Any other child is judged by its WS_VISIBLE bit.
    const BOOL visible = bar ? bar->IsVisible() : (::GetWindowLongW(band.hwndChild, GWL_STYLE) & WS_VISIBLE) != 0;
    // SW_SHOWNOACTIVATE shows the child without taking the focus. ShowWindow is called only when
    // the states differ.
    if (visible != show) ::ShowWindow(band.hwndChild, show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

LRESULT CKvoPReBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE: {
        if (!DefWindowProc(message, wParam, lParam)) return FALSE;
        // RB_SETPARENT goes straight to the rebar's default procedure so that the rebar's
        // notifications reach the owner. This happens only after default non-client creation has
        // succeeded.
        if (CWnd* owner = GetOwner()) DefWindowProc(RB_SETPARENT, (WPARAM)owner->GetSafeHwnd(), 0);
        return TRUE;
    }
    case WM_NCCALCSIZE: {
        RECT* rect = wParam ? &((NCCALCSIZE_PARAMS*)lParam)->rgrc[0] : (RECT*)lParam;
        // The inner insets of the bar for its orientation.
        CRect inside(0, 0, 1000, 1000);
        CalcInsideRect(inside, (GetBarStyle() & CBRS_ORIENT_HORZ) != 0);
        rect->left += inside.left;
        rect->top += inside.top;
        rect->right -= 1000 - inside.right;
        rect->bottom -= 1000 - inside.bottom;
        // The clamps keep a very small window from getting a client area of negative size.
        if (rect->right < rect->left) rect->right = rect->left;
        if (rect->bottom < rect->top) rect->bottom = rect->top;
        return 0;
    }
    case WM_NCPAINT: m_Impl.DrawNcArea(); return 0;
    case WM_PAINT:
    case WM_ERASEBKGND:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    // These messages skip the control bar's handling so that the rebar control paints and tracks
    // the mouse itself.
    case WM_MOUSEMOVE: return DefWindowProc(message, wParam, lParam);
    case RB_SHOWBAND: {
        const LRESULT result = DefWindowProc(message, wParam, lParam);
        // wParam is the band index; its child is synced only when the rebar accepted the change.
        if (result) SyncBandChild((int)wParam);
        return result;
    }
    case WM_RECALCPARENT:
        if (auto* frame = DYNAMIC_DOWNCAST(CFrameWnd, KvoGetParentFrame(this))) frame->RecalcLayout();
        return 0;
    default: break;
    }
    return CKvoPControlBar::WindowProc(message, wParam, lParam);
}
