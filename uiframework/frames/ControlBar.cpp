/*
 * Implements a bar that lives either in a dock bar's rows or in a floating mini frame, and moves
 * between the two. Besides its window it keeps m_rectVirtual, its full-length rectangle in parent
 * client coordinates; the stretch, expand and drag code compares the window against it. Docking
 * runs DockToBar → OnBeforeDock → Dock → AttachToDockBar → ChangeParent: the old dock bar or mini
 * frame lets go of the bar, and OnAfterChangeParent clears the dock pointers whenever the new
 * parent is not a dock bar. Floating builds a mini frame, reparents the bar into it and places the
 * grab point under the cursor. Mouse handlers drag while m_bCaptured is set: in immediate mode the
 * window follows, in standard mode an outline does. CancelDrag and EndDrag both end the capture.
 */
#include "uiframework/frames/ControlBar.h"
#include <algorithm>
#include <cmath>
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockBarRow.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MiniFrameWnd.h"

IMPLEMENT_DYNAMIC(CKvoPControlBar, CKvoPBaseControlBar)

BEGIN_MESSAGE_MAP(CKvoPControlBar, CKvoPBaseControlBar)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_WM_CONTEXTMENU()
ON_WM_CHAR()
ON_WM_DESTROY()
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
END_MESSAGE_MAP()

namespace {

// Read fresh at each use, so drag code measures from where the pointer is now rather than from a
// message's client-relative point.
CPoint CursorPos() {
    CPoint pt;
    ::GetCursorPos(&pt);
    return pt;
}

}  // namespace

// --- Creation ---------------------------------------------------------------------------

BOOL CKvoPControlBar::Create(LPCWSTR lpszClassName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                             DWORD dwKvoStyle) {
    // Delegates with no extended style, no window name and no creation context.
    return CreateEx(0, lpszClassName, nullptr, dwStyle, rect, pParentWnd, nID, dwKvoStyle, nullptr);
}

BOOL CKvoPControlBar::CreateEx(DWORD dwStyleEx, LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                               const RECT& rect, CWnd* pParentWnd, UINT nID, DWORD dwKvoStyle,
                               CCreateContext* pContext) {
    // A null class name falls back to the framework's registered class for control bars.
    CString cls = lpszClassName ? CString(lpszClassName) : KvoRegisterWindowClass(L"KvoPControlBar");
    m_nID = nID;
    // Clipping of siblings and children is always added to the caller's style.
    if (!CKvoPBaseControlBar::CreateEx(dwStyleEx, cls, lpszWindowName, dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                                       rect, pParentWnd, nID, dwKvoStyle, pContext))
        return FALSE;
    // rect arrives in parent client coordinates and is recorded in screen coordinates. For
    // example, a client origin at screen (100,200) turns (0,0,80,24) into (100,200,180,224).
    CRect screen = rect;
    if (pParentWnd && pParentWnd->m_hWnd) pParentWnd->ClientToScreen(&screen);
    // Rectangles already recorded are kept. An empty creation rect never replaces the recent
    // floating rect.
    if (m_recentDockInfo.floatingRect.IsRectEmpty()) m_recentDockInfo.floatingRect = screen;
    if (m_recentDockInfo.dockedRect.IsRectEmpty()) m_recentDockInfo.dockedRect = screen;
    if (!screen.IsRectEmpty()) m_recentDockInfo.recentFloatingRect = screen;
    SetOwner(pParentWnd);
    UpdateVirtualRect();
    // The outline is prepared only for bars that may float; EnterDragMode initialises it again
    // anyway.
    if (CanFloat()) m_dragOutline.Init(this, GetDockManager());
    return TRUE;
}

// --- Geometry ---------------------------------------------------------------------------

void CKvoPControlBar::SetBorders(int cxLeft, int cyTop, int cxRight, int cyBottom) {
    m_cxLeftBorder = cxLeft;
    m_cyTopBorder = cyTop;
    m_cxRightBorder = cxRight;
    m_cyBottomBorder = cyBottom;
}

void CKvoPControlBar::CalcInsideRect(CRect& rect, BOOL bHorz) const {
    DWORD style = m_dwStyle;
    // The one-pixel border lines count only for a bar that is docked and not tabbed.
    if (!IsFloating() && !IsTabbed()) {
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
    // Space for the gripper is reserved only while the floating style is off. Under right-to-left
    // layout it comes off the right edge.
    if ((style & CBRS_GRIPPER) && !(style & CBRS_FLOATING)) {
        if (bHorz) {
            if (m_hWnd && (GetExStyle() & WS_EX_LAYOUTRTL))
                rect.right -= KVO_GRIPPER_MARGIN;
            else
                rect.left += KVO_GRIPPER_MARGIN;
        } else {
            rect.top += KVO_GRIPPER_MARGIN;
        }
    }
}

void CKvoPControlBar::MoveByAlignment(DWORD dwAlignment, int nOffset) {
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    // A horizontal alignment shifts the bar vertically, across rows, and a vertical one shifts it
    // horizontally. The virtual rect moves with the window so the two stay in step.
    if (dwAlignment & CBRS_ORIENT_HORZ) {
        rect.OffsetRect(0, nOffset);
        m_rectVirtual.OffsetRect(0, nOffset);
    } else {
        rect.OffsetRect(nOffset, 0);
        m_rectVirtual.OffsetRect(nOffset, 0);
    }
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// With bWindowCoords the window rect is turned into dock-bar client coordinates, so pt must be in
// those; otherwise both are in screen coordinates.
BOOL CKvoPControlBar::IsLeftOf(CPoint pt, BOOL bWindowCoords) const {
    if (!m_pParentDockBar) return TRUE;
    CRect rect;
    GetWindowRect(&rect);
    if (bWindowCoords) m_pParentDockBar->ScreenToClient(&rect);
    if (m_pParentDockBar->IsHorizontal()) return pt.x < rect.left;
    return pt.y < rect.top;
}

void CKvoPControlBar::UpdateVirtualRect() {
    if (!m_hWnd) return;
    // The full length comes from the fixed layout, anchored at the window's present top-left.
    // Without a window nothing changes.
    CSize size = CalcFixedLayout(FALSE, IsHorizontal());
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    m_rectVirtual = CRect(rect.TopLeft(), size);
}

void CKvoPControlBar::UpdateVirtualRect(CSize sizeNew) {
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    m_rectVirtual = CRect(rect.TopLeft(), sizeNew);
}

void CKvoPControlBar::UpdateVirtualRect(CPoint ptOffset) {
    m_rectVirtual.OffsetRect(ptOffset);
}

void CKvoPControlBar::OffsetVirtualRect(int dx, int dy) {
    CWnd* parent = GetParent();
    // Under a right-to-left parent, client x runs mirrored, so a horizontal bar's dx of 5 becomes
    // -5.
    if (IsHorizontal() && parent && (parent->GetExStyle() & WS_EX_LAYOUTRTL)) dx = -dx;
    m_rectVirtual.OffsetRect(dx, dy);
}

void CKvoPControlBar::GetVirtualRect(CRect& rect) const {
    rect = m_rectVirtual;
    // The caller gets a screen copy; m_rectVirtual itself stays in client coordinates.
    if (CWnd* parent = GetParent()) parent->ClientToScreen(&rect);
}

int CKvoPControlBar::GetAvailableExpandSize() const {
    CRect rect;
    GetWindowRect(&rect);
    BOOL horz = IsHorizontal();
    int virtualLength = horz ? m_rectVirtual.Width() : m_rectVirtual.Height();
    int length = horz ? rect.Width() : rect.Height();
    // For example, a virtual width of 200 and a window of 150 give 50; a window of 220 gives 0.
    return std::max(0, virtualLength - length);
}

int CKvoPControlBar::GetAvailableStretchSize() const {
    CRect rect;
    GetWindowRect(&rect);
    CSize min;
    GetMinSize(min);
    // Not clamped: a width of 120 with a minimum of 40 gives 80, and a window below its minimum
    // gives a negative value.
    return IsHorizontal() ? rect.Width() - min.cx : rect.Height() - min.cy;
}

void CKvoPControlBar::GetBarText(CString& strText) const {
    // Without a window strText is left as passed.
    if (m_hWnd) GetWindowText(strText);
}

CSize CKvoPControlBar::CalcResize(CRect rect) const {
    CRect current;
    GetWindowRect(&current);
    CSize min;
    GetMinSize(min);
    // Answers the growth needed to reach rect with each side raised to the minimum; current 100
    // wide, rect 30 wide, minimum 50 gives cx = -50.
    int cx = std::max((int)rect.Width(), (int)min.cx);
    int cy = std::max((int)rect.Height(), (int)min.cy);
    return CSize(cx - current.Width(), cy - current.Height());
}

CSize CKvoPControlBar::ResizeToRect(CRect rect, BOOL bKeepTooSmall) {
    CRect current;
    GetWindowRect(&current);
    // rect is compared with the screen window rect and then converted to parent client
    // coordinates, so the code takes it in screen coordinates.
    if (!bKeepTooSmall) {
        CSize min;
        GetMinSize(min);
        if (rect.Width() < min.cx) {
            // When only the left edge moved, the minimum is kept by pulling left back from the
            // fixed right edge. For example, current 100..300, rect 250..300 and minimum 80 give
            // left 220. Otherwise the right edge is pushed out.
            if (rect.left != current.left && rect.right == current.right)
                rect.left = rect.right - min.cx;
            else
                rect.right = rect.left + min.cx;
        }
        if (rect.Height() < min.cy) {
            if (rect.top != current.top && rect.bottom == current.bottom)
                rect.top = rect.bottom - min.cy;
            else
                rect.bottom = rect.top + min.cy;
        }
    }
    CSize change(rect.Width() - current.Width(), rect.Height() - current.Height());
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    return change;
}

int CKvoPControlBar::StretchBar(int nDelta, HDWP& hdwp) {
    // A delta is clamped to the room available. For example, +40 with 25 to expand applies +25,
    // and -40 with 30 to stretch applies -30.
    if (nDelta > 0)
        nDelta = std::min(nDelta, GetAvailableExpandSize());
    else if (nDelta < 0)
        nDelta = std::max(nDelta, -GetAvailableStretchSize());
    CRect rect;
    GetWindowRect(&rect);
    if (CWnd* parent = GetParent()) parent->ScreenToClient(&rect);
    if (IsHorizontal())
        rect.right += nDelta;
    else
        rect.bottom += nDelta;
    // The hook gets the clamped delta by reference and may change it. A zero delta skips both the
    // move and OnAfterStretch.
    OnBeforeStretch(nDelta);
    if (nDelta != 0) {
        // The base MoveWindow gets hdwp and returns the handle to carry on, so several bars can be
        // moved as one deferred batch.
        hdwp = CKvoPBaseControlBar::MoveWindow(rect, TRUE, hdwp);
        OnAfterStretch(nDelta);
    }
    return nDelta;
}

void CKvoPControlBar::FitToFixedLayout(BOOL bNotify) {
    CSize size = CalcFixedLayout(FALSE, IsHorizontal());
    CRect rect;
    GetWindowRect(&rect);
    // Only the size is adjusted; the position stays.
    if (rect.Size() != size)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Only a docked bar refreshes its virtual rect. The row refit and the docking layout also need
    // bNotify and a row.
    if (m_pParentDockBar) {
        UpdateVirtualRect();
        if (bNotify && m_pDockBarRow) {
            m_pDockBarRow->FitBarsInRow(this);
            AdjustDockingLayout();
        }
    }
}

void CKvoPControlBar::RecalcLayout() {
    // A bar in a row refreshes its virtual rect, and a bar in a mini frame has the frame resize to
    // it. Any other bar is left as it is.
    if (m_pDockBarRow)
        UpdateVirtualRect();
    else if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame())
        frame->SizeToContent();
}

// --- State ------------------------------------------------------------------------------

void CKvoPControlBar::CopyState(CKvoPBaseControlBar* pOrgBar) {
    CKvoPBaseControlBar::CopyState(pOrgBar);
    // The base state is always copied. These fields are copied only when the source really is a
    // CKvoPControlBar.
    auto* other = DYNAMIC_DOWNCAST(CKvoPControlBar, pOrgBar);
    if (!other) return;
    m_bFirstInGroup = other->m_bFirstInGroup;
    m_bLastInGroup = other->m_bLastInGroup;
    m_bActiveInGroup = other->m_bActiveInGroup;
    m_sizeMin = other->m_sizeMin;
    m_recentDockInfo = other->m_recentDockInfo;
    m_bRecentFloatingState = other->m_bRecentFloatingState;
}

void CKvoPControlBar::StoreRecentDockInfo() {
    // The dock bar and row pointers are recorded even when null, which happens while floating.
    m_recentDockInfo.recentDockBar = m_pParentDockBar;
    m_recentDockInfo.recentRow = m_pDockBarRow;
    CRect rect;
    GetWindowRect(&rect);
    // Docked, the index, alignment and dockedRect come from the dock bar, with dockedRect in its
    // client coordinates. Otherwise only dockedRect is updated, relative to the dock site. With
    // neither, it is kept.
    if (m_pParentDockBar) {
        m_recentDockInfo.recentRowIndex = m_pParentDockBar->GetRowIndex(m_pDockBarRow);
        m_recentDockInfo.recentAlignment = m_pParentDockBar->GetCurrentAlignment();
        m_pParentDockBar->ScreenToClient(&rect);
        m_recentDockInfo.dockedRect = rect;
    } else if (CFrameWnd* site = GetDockSite()) {
        site->ScreenToClient(&rect);
        m_recentDockInfo.dockedRect = rect;
    }
}

BOOL CKvoPControlBar::IsTabbed() const {
    return CKvoPBaseControlBar::IsTabbed();
}

BOOL CKvoPControlBar::CanBeDocked(CKvoPBaseControlBar* pDockBar) const {
    // Docking is allowed when the dock bar's alignment bits meet the enabled ones; a null dock bar
    // answers FALSE.
    return pDockBar && (pDockBar->GetCurrentAlignment() & m_dwEnabledAlignment) != 0;
}

// --- Docking ----------------------------------------------------------------------------

BOOL CKvoPControlBar::DockToBar(CKvoPBaseControlBar* pDockBar, LPCRECT lpRect, int nMethod) {
    // A local copy lets OnBeforeDock change both the rect and the target, which it gets by
    // address, before Dock and OnAfterDock see them. A null lpRect gives null to all three.
    CRect rect = lpRect ? CRect(*lpRect) : CRect();
    CKvoPBaseControlBar* target = pDockBar;
    if (!OnBeforeDock(&target, lpRect ? &rect : nullptr, nMethod)) return FALSE;
    if (!Dock(target, lpRect ? &rect : nullptr, nMethod)) return FALSE;
    OnAfterDock(target, lpRect ? &rect : nullptr, nMethod);
    return TRUE;
}

BOOL CKvoPControlBar::Dock(CKvoPBaseControlBar* pBar, LPCRECT lpRect, int nMethod) {
    auto* pDockBar = DYNAMIC_DOWNCAST(CKvoPDockBar, pBar);
    // A double-click ignores pBar and returns to the recorded dock bar. With none recorded, the
    // dock manager places the bar and TRUE is answered even without a manager.
    if (nMethod == KvoDockByDblClick) {
        pDockBar = m_recentDockInfo.recentDockBar;
        if (!pDockBar) {
            if (CKvoPDockManager* manager = GetDockManager()) manager->DockControlBar(this);
            return TRUE;
        }
    }
    if (!pDockBar || !CanBeDocked(pDockBar) || !pDockBar->CanAcceptBar(this)) return FALSE;
    // A bar whose floating frame runs its own drag loop goes on being dragged once docked;
    // so does a bar without a floating frame.
    CKvoPMiniFrameWnd* miniFrame = GetParentMiniFrame();
    // Read before AttachToDockBar, because ChangeParent removes the bar from its frame and ends
    // the frame's move.
    BOOL moving = !miniFrame || miniFrame->IsMoving();
    AttachToDockBar(pDockBar, nMethod);
    if (nMethod == KvoDockByMouse) {
        pDockBar->DockControlBar(this, nMethod, nullptr);
        // The drag goes on only while the left button is still down (high bit set, so the state is
        // negative).
        if (moving && (::GetKeyState(VK_LBUTTON) < 0)) EnterDragModeDefault();
    } else {
        pDockBar->DockControlBar(this, nMethod, lpRect);
    }
    return TRUE;
}

void CKvoPControlBar::AttachToDockBar(CKvoPDockBar* pDockBar, int nMethod) {
    // Set before reparenting; the new parent is a dock bar, so OnAfterChangeParent keeps the
    // pointer.
    m_pParentDockBar = pDockBar;
    ChangeParent(pDockBar, nMethod);
    // A docked bar gets its borders back and loses the floating style.
    m_dwStyle = (m_dwStyle | CBRS_BORDER_ANY) & ~CBRS_FLOATING;
    SetCurrentAlignment(pDockBar->GetCurrentAlignment());
}

void CKvoPControlBar::ChangeParent(CWnd* pNewParent, int nMethod) {
    CWnd* old = GetParent();
    OnBeforeChangeParent(pNewParent);
    // The frame lets go only when the bar leaves it for another parent.
    if (CKvoPMiniFrameWnd* miniFrame = GetParentMiniFrame(); miniFrame && miniFrame != pNewParent) {
        // The frame lets the bar go; docked by the mouse, its drag loop ends here and the
        // bar's own drag takes over. The emptied frame closes on the next loop turn.
        if (nMethod == KvoDockByMouse) miniFrame->EndMoving();
        miniFrame->RemoveControlBar(this);
        m_dwStyle &= ~CBRS_FLOATING;
    }
    // pNewParent must not be null. When it is already the parent, the hooks still run but
    // SetParent is skipped.
    if (!old || old->m_hWnd != pNewParent->m_hWnd) ::SetParent(m_hWnd, pNewParent->m_hWnd);
    OnAfterChangeParent(old);
}

void CKvoPControlBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL) {
    // The dock bar the window sits on lets go of it before it moves elsewhere.
    auto* current = DYNAMIC_DOWNCAST(CKvoPDockBar, GetParent());
    // The bar is removed only when it sits in one of the dock bar's rows and the parent actually
    // changes.
    if (current && (!pWndNewParent || pWndNewParent->m_hWnd != current->m_hWnd) && current->FindRowOfBar(this))
        current->RemoveControlBar(this);
}

void CKvoPControlBar::OnAfterChangeParent(CWnd*) {
    // The virtual rect is rebuilt against the new parent's client area.
    UpdateVirtualRect();
    CWnd* parent = GetParent();
    if (!parent || !parent->IsKindOf(RUNTIME_CLASS(CKvoPDockBar))) {
        m_pParentDockBar = nullptr;
        m_pDockBarRow = nullptr;
    }
}

// Nothing happens without a dock bar. bDelay leaves the docking layout for the caller to adjust.
void CKvoPControlBar::UndockControlBar(BOOL bDelay) {
    if (m_pParentDockBar) {
        m_pParentDockBar->RemoveControlBar(this);
        m_pParentDockBar = nullptr;
        m_pDockBarRow = nullptr;
        if (!bDelay) AdjustDockingLayout();
    }
}

CKvoPMiniFrameWnd* CKvoPControlBar::CreateFloatingFrame(CRect rect) {
    return CreateFloatingFrameOf(RUNTIME_CLASS(CKvoPMiniFrameWnd), rect);
}

CKvoPMiniFrameWnd* CKvoPControlBar::CreateFloatingFrameOf(CRuntimeClass* pFrameClass, CRect rect) {
    CFrameWnd* site = GetDockSite();
    if (!site || !site->m_hWnd || !pFrameClass) return nullptr;
    CObject* object = pFrameClass->CreateObject();
    // An object of another class is deleted, and null is answered.
    auto* frame = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, object);
    if (!frame) {
        delete object;
        return nullptr;
    }
    CString title;
    GetWindowText(title);
    // A popup owned by the dock site, titled with the bar's text.
    if (!frame->Create(title, WS_POPUP, rect, site)) {
        // Without a window the object does not delete itself.
        if (!frame->m_hWnd) delete frame;
        return nullptr;
    }
    return frame;
}

BOOL CKvoPControlBar::FloatControlBar(CRect rect, int nMethod, bool bShow) {
    // A bar that is neither docked nor tabbed, or that may not float, answers TRUE and stays where
    // it is.
    if (!(IsDocked() || IsTabbed()) || !CanFloat()) return TRUE;
    // The cursor is read before any window moves, so the grab point can be placed under it later.
    const CPoint cursor = CursorPos();
    if (!OnBeforeFloat(rect, nMethod)) return TRUE;
    // Margins of 16 pixels on each side are passed on; KeepRectOnMonitor may move rect.
    CRect margins(16, 16, 16, 16);
    kvoDockingUtilities.KeepRectOnMonitor(rect, &margins);
    CKvoPMiniFrameWnd* frame = CreateFloatingFrame(rect);
    if (!frame) return FALSE;
    // A mouse float leaves the record untouched, and so does any float while a saved layout is
    // being restored. The frame always gets a copy of the record.
    if (nMethod != KvoDockByMouse && !s_bLayoutRestoring) StoreRecentDockInfo();
    frame->m_restorePlacement = m_recentDockInfo;
    // The docked bar's dock bar, otherwise whatever holds the bar now, such as a tab container.
    CWnd* oldParent = m_pParentDockBar ? (CWnd*)m_pParentDockBar : GetParent();
    OnBeforeChangeParent(frame);
    // A drag of the docked bar ends here; the frame's own drag loop takes over.
    if (nMethod == KvoDockByMouse) CancelDrag();
    ::SetParent(m_hWnd, frame->m_hWnd);
    // The parent is now the frame, so the dock bar and row pointers are cleared.
    OnAfterChangeParent(oldParent);
    frame->AddControlBar(this);
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    // In immediate mode the new frame takes over the drag at once.
    if (nMethod == KvoDockByMouse && (GetDockingMode() & KvoDockImmediate)) frame->EnterDragMode(nullptr);
    OnAfterFloat();
    // Set after OnAfterFloat. With the floating style on, CalcInsideRect no longer reserves the
    // gripper.
    m_dwStyle = (m_dwStyle | CBRS_FLOATING) & ~CBRS_BORDER_ANY;
    RecalcLayout();
    frame->SizeToContent();
    if (nMethod == KvoDockByMouse) {
        // The grab point stays under the cursor; one outside the frame becomes its middle
        // (across) or the middle of its caption (down).
        CRect window, client;
        frame->GetWindowRect(&window);
        frame->GetClientRect(&client);
        frame->ClientToScreen(&client);
        // For example, a client top-left of (500,300) and m_ptHot (20,10) give a grab of
        // (520,310). A cursor at (600,400) then moves the frame by (80,90).
        CPoint grab = client.TopLeft() + m_ptHot;
        if (grab.x < window.left || grab.x >= window.right) grab.x = window.CenterPoint().x;
        // A window top of 280 and a client top of 300 put the grab at y 290, halfway down the
        // caption.
        if (grab.y < window.top || grab.y >= window.bottom) grab.y = window.top + (client.top - window.top) / 2;
        window.OffsetRect(cursor - grab);
        ::SetWindowPos(frame->m_hWnd, nullptr, window.left, window.top, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        // Later frame drags measure from this cursor position.
        frame->SetDragStart(cursor);
    }
    // The bar's own docking layout is adjusted first.
    AdjustDockingLayout();
    // The frame lays out what stays docked and gives the rest to its view.
    if (CFrameWnd* site = GetDockSite(); site && site->m_hWnd) {
        if (auto* frameWnd = DYNAMIC_DOWNCAST(CKvoPFrameWnd, site))
            frameWnd->AdjustDockingLayout();
        else if (CKvoPDockManager* manager = GetDockManager())
            manager->AdjustDockingLayout();
    }
    if (bShow) {
        // Shown without activation. The dock site is repainted, children and frame included, so
        // the space the bar left is redrawn.
        frame->ShowWindow(SW_SHOWNA);
        if (CFrameWnd* site = GetDockSite(); site && site->m_hWnd)
            site->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    }
    return TRUE;
}

void CKvoPControlBar::OnAfterFloat() {
    // A floating bar lays out as if aligned to the top, that is, horizontally.
    SetCurrentAlignment(CBRS_ALIGN_TOP);
}

BOOL CKvoPControlBar::DockAtRecentPos(CKvoPDockManager* pManager) {
    // A bar that was last floating only gets its recorded visibility back.
    if (m_bRecentFloatingState) {
        ShowControlBar(m_bRecentVisibleState, TRUE, FALSE);
        return TRUE;
    }
    if (!pManager) return FALSE;
    CKvoPDockBar* dockBar = pManager->FindDockBar(m_recentDockInfo.recentAlignment, TRUE);
    if (!dockBar) return FALSE;
    // dockedRect is stored in the dock bar's client coordinates and is handed on in screen
    // coordinates.
    CRect rect = m_recentDockInfo.dockedRect;
    dockBar->ClientToScreen(&rect);
    pManager->DockControlBar(this, dockBar->GetDockBarID(), &rect);
    if (m_pParentDockBar) {
        // Visibility is applied through the dock bar only if docking gave the bar one; the row is
        // then refit around it.
        m_pParentDockBar->ShowControlBar(this, m_bRecentVisibleState, TRUE);
        if (m_pDockBarRow) m_pDockBarRow->FitBarsInRow(this);
    }
    return TRUE;
}

// --- Dragging ---------------------------------------------------------------------------

BOOL CKvoPControlBar::FindDockBarUnderCursor(int nSensitivity, CKvoPDockBar*& pDockBar) {
    CPoint pt = CursorPos();
    pDockBar =
        DYNAMIC_DOWNCAST(CKvoPDockBar, ControlBarFromPoint(pt, nSensitivity, FALSE, RUNTIME_CLASS(CKvoPDockBar)));
    // Docked bar: TRUE once the virtual rect no longer overlaps the dock bar. With an overlap,
    // TRUE only when it sticks out more than twice the sensitivity past an end and the cursor has
    // left the dock bar. With sensitivity 15 and a dock bar spanning 0..800, a right edge at 840
    // sticks out.
    if (m_pParentDockBar) {
        CRect dockRect, virt;
        m_pParentDockBar->GetWindowRect(&dockRect);
        GetVirtualRect(virt);
        CRect both;
        if (!both.IntersectRect(dockRect, virt)) return TRUE;
        int s2 = 2 * nSensitivity;
        BOOL sticksOut = m_pParentDockBar->IsHorizontal()
                             ? (virt.left < dockRect.left - s2 || virt.right > dockRect.right + s2)
                             : (virt.top < dockRect.top - s2 || virt.bottom > dockRect.bottom + s2);
        if (!sticksOut) return FALSE;
        return !dockRect.PtInRect(pt);
    }
    // Floating bar: the dock bar under the cursor must take its alignment, and a cursor inside it
    // is enough.
    if (!pDockBar || !CanBeDocked(pDockBar)) return FALSE;
    CRect dockRect, window;
    pDockBar->GetWindowRect(&dockRect);
    if (dockRect.PtInRect(pt)) return TRUE;
    GetWindowRect(&window);
    double d = 0, f = 0;
    // The minimum of 1 keeps an empty window from dividing by zero.
    double w = std::max(1, (int)window.Width()), h = std::max(1, (int)window.Height());
    if (pt.x < dockRect.left) {
        d = dockRect.left - pt.x;
        // f is the part of the window reaching from the cursor toward the dock bar, so a wider
        // reach allows a larger gap. For example, with a gap of 10, a window 100 wide with 60 past
        // the cursor and sensitivity 15, the limit is 9, so the answer is FALSE.
        f = (window.right - pt.x) / w;
    } else if (pt.x > dockRect.right) {
        d = pt.x - dockRect.right;
        f = (pt.x - window.left) / w;
    } else if (pt.y < dockRect.top) {
        d = dockRect.top - pt.y;
        f = (window.bottom - pt.y) / h;
    } else {
        d = pt.y - dockRect.bottom;
        f = (pt.y - window.top) / h;
    }
    return d <= nSensitivity * f;
}

BOOL CKvoPControlBar::DockIntoBarUnderCursor() {
    if (::GetKeyState(VK_CONTROL) < 0) return FALSE;
    CKvoPDockBar* target = nullptr;
    // Only the bar found is used; the answer itself is ignored.
    FindDockBarUnderCursor(CKvoPDockManager::s_nDockSensitivity, target);
    // The bar's own dock bar is excluded, so this only ever moves the bar to another one.
    if (!target || target == m_pParentDockBar || !CanBeDocked(target) || !target->CanAcceptBar(this)) return FALSE;
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect rect;
    target->GetWindowRect(&rect);
    // The cursor must lie within the target grown by the sensitivity.
    rect.InflateRect(CKvoPDockManager::s_nDockSensitivity, CKvoPDockManager::s_nDockSensitivity);
    if (!rect.PtInRect(pt)) return FALSE;
    return DockToBar(target, nullptr, KvoDockByMouse);
}

BOOL CKvoPControlBar::EnterDragMode(BOOL bChangeHotPoint) {
    CPoint pt = CursorPos();
    // The virtual rect and the hot point are refreshed even when a drag is already under way.
    UpdateVirtualRect();
    if (bChangeHotPoint) {
        m_ptHot = pt;
        ScreenToClient(&m_ptHot);
    }
    if (m_bCaptured) return TRUE;
    // A floating bar does not capture; its frame drags it, and FALSE is answered.
    if (IsFloating()) return FALSE;
    SetCapture();
    m_ptLast = pt;
    m_bCaptured = TRUE;
    SetDragModeFlag(TRUE);
    GetWindowRect(&m_rectDrag);
    m_dragOutline.Init(this, GetDockManager());
    m_dragOutline.Reset();
    // The outline measures from the press, so that it follows the whole move.
    m_dragOutline.lastPoint = pt;
    return TRUE;
}

void CKvoPControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    if (!m_bCaptured && CanFloat()) {
        int mode = GetDockingMode();
        CKvoPMiniFrameWnd* frame = GetParentMiniFrame();
        // Pressed alone in a floating frame, the point is mapped into frame coordinates and sent
        // on, and the bar's default handling is skipped.
        if (frame && frame->GetBarCount() == 1) {
            // Alone in a floating frame: the frame drags itself.
            CPoint inFrame = point;
            ::MapWindowPoints(m_hWnd, frame->m_hWnd, &inFrame, 1);
            frame->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(inFrame.x, inFrame.y));
            return;
        }
        // In immediate mode, or while floating, the place is recorded before the drag. Standard
        // mode records it at release. A bar with neither mode does not drag.
        if ((mode & KvoDockImmediate) || IsFloating()) {
            StoreRecentDockInfo();
            EnterDragMode(TRUE);
        } else if (mode & KvoDockStandard) {
            EnterDragMode(TRUE);
        }
    }
    Default();
}

void CKvoPControlBar::OnMouseMove(UINT, CPoint) {
    if (!m_bCaptured) {
        Default();
        return;
    }
    CPoint pt = CursorPos();
    if (GetDockingMode() & KvoDockImmediate) {
        // The step since the last move: last (100,50) and now (104,48) give dx 4 and dy -2.
        int dx = pt.x - m_ptLast.x, dy = pt.y - m_ptLast.y;
        m_rectDrag.OffsetRect(dx, dy);
        // The virtual rectangle follows the mouse; the dock bar decides from it where the
        // window goes.
        m_rectVirtual.OffsetRect(dx, dy);
        m_ptLast = pt;
        if (m_pParentDockBar && (dx || dy)) m_pParentDockBar->OnBarDragged(this, dx, dy);
    } else {
        // In standard mode only the outline moves; the window stays until release.
        m_dragOutline.TrackOutline();
        m_ptLast = pt;
    }
}

void CKvoPControlBar::OnLButtonUp(UINT nFlags, CPoint) {
    if (!m_bCaptured) {
        // Without a capture, the row is still refit around the bar, for example after a dock bar
        // moved it.
        m_bDragEnded = FALSE;
        if (m_pDockBarRow) m_pDockBarRow->FitBarsInRow(this);
        Default();
        return;
    }
    // The capture ends first in both modes. In immediate mode that is all, since the window
    // already sits where the dock bar put it.
    m_bCaptured = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    SetDragModeFlag(FALSE);
    (void)nFlags;
    if (!(GetDockingMode() & KvoDockImmediate) && m_dragOutline.IsDragging()) {
        CRect rect = m_dragOutline.dragRect;
        m_dragOutline.EndOutline(TRUE);
        StoreRecentDockInfo();
        BOOL docked = FALSE;
        CKvoPBaseControlBar* result = DockAtDropPoint(docked);
        // Returns when a subclass docked the bar, when the outline rect is empty, or when another
        // bar answered.
        if (docked || rect.IsRectEmpty() || result != this) return;
        // A bar dropped on its own dock bar stays; on another dock bar it docks there;
        // anywhere else (or with Ctrl held) it floats where the outline was.
        CPoint pt = CursorPos();
        if (m_pParentDockBar && ::GetKeyState(VK_CONTROL) >= 0) {
            CRect own;
            m_pParentDockBar->GetWindowRect(&own);
            own.InflateRect(CKvoPDockManager::s_nDockSensitivity, CKvoPDockManager::s_nDockSensitivity);
            // A drop within the sensitivity of its own dock bar discards the outline move.
            if (own.PtInRect(pt)) return;
        }
        // Dock bars hold toolbars; a pane docks only at an edge or beside another pane.
        if (!DocksToFrameEdge() && DockIntoBarUnderCursor()) return;
        // The drop method is not the mouse, so FloatControlBar records the place again.
        FloatControlBar(rect, KvoDockByDrop, true);
    }
}

void CKvoPControlBar::CancelDrag() {
    // Without a capture nothing happens. Otherwise the outline is erased without being applied,
    // and the tab preview goes.
    if (!m_bCaptured) return;
    if (m_dragOutline.IsDragging()) m_dragOutline.EndOutline(FALSE);
    m_dragOutline.RemoveTabPreview(nullptr);
    m_bCaptured = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    SetDragModeFlag(FALSE);
}

LRESULT CKvoPControlBar::OnCancelMode(WPARAM, LPARAM) {
    // The system cancels modes, for instance when focus leaves; the drag ends before the default
    // handling.
    CancelDrag();
    return Default();
}

void CKvoPControlBar::OnChar(UINT nChar, UINT, UINT) {
    // Escape cancels only during a drag; any other key goes to the default handling.
    if (nChar == VK_ESCAPE && m_bCaptured)
        CancelDrag();
    else
        Default();
}

void CKvoPControlBar::EndDrag() {
    // The end is flagged and the place recorded even when no capture is held.
    m_bDragEnded = TRUE;
    StoreRecentDockInfo();
    if (m_bCaptured) {
        m_bCaptured = FALSE;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        SetDragModeFlag(FALSE);
    }
}

void CKvoPControlBar::OnLButtonDblClk(UINT, CPoint pt) {
    if (!IsFloating()) {
        // The first click of the pair may have started a drag, which ends here. The bar then
        // floats at its recent floating rect.
        EndDrag();
        if (CanFloat()) FloatControlBar(m_recentDockInfo.recentFloatingRect, KvoDockByDblClick, true);
    }
    Default();
}

void CKvoPControlBar::OnDestroy() {
    CancelDrag();
    // Both holders drop the bar before its window goes, so neither keeps a row entry for it; the
    // dock bar only if its window still exists.
    if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame()) frame->RemoveControlBar(this);
    if (m_pParentDockBar && m_pParentDockBar->m_hWnd) m_pParentDockBar->RemoveControlBar(this);
    m_pParentDockBar = nullptr;
    m_pDockBarRow = nullptr;
    Default();
}
