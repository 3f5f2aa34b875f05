/*
 * Implements a bare control-bar window: a style word holding alignment and border bits, margins
 * kept outside the client area, and a fixed size claimed from the frame's free rectangle.
 * CreateBar stores the bar style and notes a dialog parent before the window exists, so the
 * non-client handlers that run during creation already see them. CalcInsideRect is the single
 * margin rule: OnNcCalcSize uses it to shrink the client area, and OnNcPaint uses it to find the
 * gripper strip. All painting goes through the active visual manager, which receives a KvoBarFacts
 * snapshot.
 */
#include "uiframework/SimpleControlBar.h"
#include "platform/Dc.h"
#include "platform/Dialog.h"
#include "platform/Frame.h"
#include "uiframework/GlobalData.h"

IMPLEMENT_DYNAMIC(CKvoPSimpleControlBar, CWnd)

BEGIN_MESSAGE_MAP(CKvoPSimpleControlBar, CWnd)
    ON_WM_PAINT()
    ON_MESSAGE(WM_SIZEPARENT, OnSizeParent)
    ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
    ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
    ON_MESSAGE(WM_NCPAINT, OnNcPaint)
END_MESSAGE_MAP()

namespace {
const int kGripperWidth = 7;
}

// The window starts with an empty rectangle; its place comes later, for example from OnSizeParent.
BOOL CKvoPSimpleControlBar::CreateBar(LPCWSTR lpszClassName, DWORD dwWindowStyle, DWORD dwBarStyle,
                                      CWnd* pParentWnd, UINT nID) {
    m_dwStyle = dwBarStyle;
    m_bDialogParent = pParentWnd && pParentWnd->IsKindOf(RUNTIME_CLASS(CDialog));
    return CWnd::Create(lpszClassName, nullptr, dwWindowStyle, CRect(0, 0, 0, 0), pParentWnd, nID);
}

// Moves each edge of rect inward by the margins, so an all-zero rect yields signed offsets. For
// example, with a horizontal bar, no border bits, a gripper and margins 6/2/6/2, (0,0,0,0) becomes
// (13,2,-6,-2). For a vertical bar the x and y margins swap and the 7-pixel gripper goes on top,
// giving (2,13,-2,-6).
void CKvoPSimpleControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    const DWORD style = m_dwStyle;
    if (!IsFloating()) {
        if (style & CBRS_BORDER_LEFT) rect.left++;
        if (style & CBRS_BORDER_TOP) rect.top++;
        if (style & CBRS_BORDER_RIGHT) rect.right--;
        if (style & CBRS_BORDER_BOTTOM) rect.bottom--;
    }
    if (bHorz) {
        rect.left += m_cxLeftBorder;
        rect.top += m_cyTopBorder;
        rect.right -= m_cxRightBorder;
        rect.bottom -= m_cyBottomBorder;
    } else {
        rect.left += m_cyTopBorder;
        rect.top += m_cxLeftBorder;
        rect.right -= m_cyBottomBorder;
        rect.bottom -= m_cxRightBorder;
    }
    if ((style & CBRS_GRIPPER) && !(style & CBRS_FLOATING)) {
        if (!bHorz) rect.top += kGripperWidth;
        else if (m_hWnd && (GetExStyle() & WS_EX_LAYOUTRTL)) rect.right -= kGripperWidth;
        else rect.left += kGripperWidth;
    }
}

// The base bar claims no room in the frame layout; OnSizeParent places whatever size an override
// returns.
CSize CKvoPSimpleControlBar::CalcFixedLayout(BOOL, BOOL) { return CSize(0, 0); }

void CKvoPSimpleControlBar::DoPaint(CDC* pDC) {
    CRect rect;
    GetClientRect(&rect);
    CRect clip;
    pDC->GetClipBox(&clip);
    CKvoPVisualManager::GetInstance()->OnFillBarBackground(pDC, GetBarFacts(), rect, clip);
}

// The base bar has nothing to update; OnIdleUpdateCmdUI calls this only for visible bars that have
// a frame target.
void CKvoPSimpleControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {}

KvoBarFacts CKvoPSimpleControlBar::GetBarFacts() const {
    KvoBarFacts facts;
    facts.bInDialog = m_bDialogParent;
    facts.bFloating = IsFloating();
    facts.dwStyle = m_dwStyle;
    return facts;
}

void CKvoPSimpleControlBar::OnPaint() {
    CPaintDC dc(this);
    DoPaint(&dc);
}

// Only a visible bar whose alignment is exactly one edge is placed; any other value leaves the
// layout alone. For example, with top alignment, size (400,30) and free (0,0,300,200), the width
// is clamped to 300, the bar goes to (0,0,300,30), and the free top becomes 30.
LRESULT CKvoPSimpleControlBar::OnSizeParent(WPARAM, LPARAM lParam) {
    auto* layout = reinterpret_cast<AFX_SIZEPARENTPARAMS*>(lParam);
    if (!layout || !(GetStyle() & WS_VISIBLE)) return 0;
    CRect free(layout->rect);
    const DWORD align = GetCurrentAlignment();
    const BOOL bHorz = (align & CBRS_ORIENT_HORZ) != 0;
    CSize size = CalcFixedLayout(layout->bStretch, bHorz);
    if (bHorz) size.cx = std::min<LONG>(size.cx, free.Width());
    else size.cy = std::min<LONG>(size.cy, free.Height());
    CRect place = free;
    switch (align) {
    case CBRS_ALIGN_TOP: place.bottom = place.top + size.cy; layout->rect.top += size.cy; break;
    case CBRS_ALIGN_BOTTOM: place.top = place.bottom - size.cy; layout->rect.bottom -= size.cy; break;
    case CBRS_ALIGN_LEFT: place.right = place.left + size.cx; layout->rect.left += size.cx; break;
    case CBRS_ALIGN_RIGHT: place.left = place.right - size.cx; layout->rect.right -= size.cx; break;
    default: return 0;
    }
    if (bHorz) place.right = place.left + size.cx;
    else place.bottom = place.top + size.cy;
    // The free rectangle has already shrunk even when no deferred move is being collected.
    if (layout->hDWP)
        layout->hDWP = ::DeferWindowPos(layout->hDWP, m_hWnd, nullptr, place.left, place.top, place.Width(),
                                        place.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
}

LRESULT CKvoPSimpleControlBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
    if (!(GetStyle() & WS_VISIBLE)) return 0;
    // An owner that is a frame receives the update; otherwise the bar's parent frame does.
    CFrameWnd* target = DYNAMIC_DOWNCAST(CFrameWnd, GetOwner());
    if (!target) target = AfxGetParentFrame(this);
    if (target) OnUpdateCmdUI(target, (BOOL)wParam);
    return 0;
}

// Shrinks the proposed window rectangle by the offsets CalcInsideRect gives for an empty rect; the
// right and bottom offsets are negative. For example, offsets (13,2,-6,-2) turn a 100x30 window at
// the origin into a client area of (13,2,94,28). A window narrower than its margins gets an empty
// client area, not an inverted one.
LRESULT CKvoPSimpleControlBar::OnNcCalcSize(WPARAM, LPARAM lParam) {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, IsHorizontal());
    rect->left += inside.left;
    rect->top += inside.top;
    rect->right += inside.right;
    rect->bottom += inside.bottom;
    if (rect->right < rect->left) rect->right = rect->left;
    if (rect->bottom < rect->top) rect->bottom = rect->top;
    return 0;
}

// Paints only the non-client frame: both rectangles are moved into window coordinates and the
// client part is clipped out. The gripper lies just outside the inside offset. For example,
// inside.left 13 gives a strip from x 6 to 13, inset by m_cyTopBorder at both ends.
LRESULT CKvoPSimpleControlBar::OnNcPaint(WPARAM, LPARAM) {
    CWindowDC dc(this);
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(-window.left, -window.top);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    CRect screen;
    GetWindowRect(&screen);
    client.OffsetRect(-screen.left, -screen.top);
    dc.ExcludeClipRect(&client);
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    const KvoBarFacts facts = GetBarFacts();
    look->OnFillBarBackground(&dc, facts, window, window, TRUE);
    CRect border = window;
    look->OnDrawBarBorder(&dc, facts, border);
    if ((m_dwStyle & CBRS_GRIPPER) && !(m_dwStyle & CBRS_FLOATING)) {
        CRect gripper = window;
        CRect inside(0, 0, 0, 0);
        const BOOL bHorz = IsHorizontal();
        CalcInsideRect(inside, bHorz);
        if (bHorz) {
            gripper.left = inside.left - kGripperWidth;
            gripper.right = inside.left;
            gripper.DeflateRect(0, m_cyTopBorder);
        } else {
            gripper.top = inside.top - kGripperWidth;
            gripper.bottom = inside.top;
            gripper.DeflateRect(m_cyTopBorder, 0);
        }
        look->OnDrawBarGripper(&dc, gripper, bHorz, facts);
    }
    return 0;
}
