/*
 * Makes a top-level window act as a shell application bar through SHAppBarMessage: it registers
 * the window, reserves a strip along one screen edge, and keeps the shell told of activation and
 * moves. SetSide, Float and SetAutoHide are the public entry points. Docking runs DockToSide, then
 * ApplyDockedPosition, then AdjustRectToEdge (ABM_QUERYPOS) and AppBarSetPos (ABM_SETPOS), and
 * ends by moving the window. m_rectDocked and m_nDockedSize keep the full docked place even while
 * the bar is hidden. A mouse drag proposes a side on each move and commits it on button-up, timers
 * slide an auto-hide bar in and out, and the shell's callback message feeds state and position
 * changes back in.
 */
#include "uiframework/controls/AppBarWnd.h"
#include <algorithm>
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/Registry.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPAppBarWnd, CWnd)

namespace {

// Timer ids, both handled in OnTimer; the hide timer keeps firing every kHideDelay ms until the
// cursor is found outside the window.
constexpr UINT_PTR kHideTimer = 1, kShowTimer = 2;
constexpr UINT kHideDelay = 500;
// Length in milliseconds of the slide animation in SlideWindow.
constexpr DWORD kSlideTime = 200;
// Pixels left visible, and reserved with the shell, while an auto-hide bar is hidden.
constexpr int kHiddenThickness = 2;
// Section name handed to KvoGetRegistryPath by LoadState and SaveState.
const wchar_t kSection[] = L"KvoPAppBars";

// Registered once at static initialisation; it is passed as uCallbackMessage in ABM_NEW and routed
// to OnAppBarCallback by ON_REGISTERED_MESSAGE.
UINT g_callbackMessage = ::RegisterWindowMessageW(L"KvoM_APPBAR_CALLBACK");

// Top and bottom bars span the screen width, so their thickness is a height; left and right bars
// use a width.
BOOL IsHorizontalSide(UINT side) {
    return side == ABE_TOP || side == ABE_BOTTOM;
}

// The screen rectangle cut to a strip of the given thickness along a side.
CRect EdgeStrip(CRect rect, UINT side, int thickness) {
    // Example: a 1920x1080 screen with ABE_RIGHT and thickness 80 gives (1840,0,1920,1080). Any
    // other side value, such as kSideFloat, returns the rectangle unchanged.
    switch (side) {
    case ABE_LEFT: rect.right = rect.left + thickness; break;
    case ABE_TOP: rect.bottom = rect.top + thickness; break;
    case ABE_RIGHT: rect.left = rect.right - thickness; break;
    case ABE_BOTTOM: rect.top = rect.bottom - thickness; break;
    }
    return rect;
}

}  // namespace

BEGIN_MESSAGE_MAP(CKvoPAppBarWnd, CWnd)
ON_WM_DESTROY()
ON_WM_ACTIVATE()
ON_MESSAGE(WM_WINDOWPOSCHANGED, OnWindowPosChanged)
ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_NCMOUSEMOVE, OnNcMouseMove)
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_MOVE, OnMove)
ON_WM_SIZE()
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_MESSAGE(WM_NCPAINT, OnNcPaint)
ON_WM_TIMER()
ON_REGISTERED_MESSAGE(g_callbackMessage, OnAppBarCallback)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
ON_MESSAGE(WM_ENTERSIZEMOVE, OnEnterSizeMove)
ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
END_MESSAGE_MAP()

UINT CKvoPAppBarWnd::GetCallbackMessage() {
    return g_callbackMessage;
}

CKvoPAppBarWnd::CKvoPAppBarWnd() {
    // Caption height is the global horizontal text height plus 4 pixels; OnNcCalcSize,
    // GetCaptionRect and the floating drag all use it.
    m_nCaptionHeight = kvoGlobalData.m_nTextHeightHorz + 4;
}

CKvoPAppBarWnd::~CKvoPAppBarWnd() {
    // Releases the reserved strip if the window still exists and is registered; OnDestroy normally
    // has already done this.
    if (m_hWnd && m_bRegistered) AppBarRemove();
}

// --- The shell ------------------------------------------------------------------------------

BOOL CKvoPAppBarWnd::CallShell(DWORD dwMessage, APPBARDATA& data) {
    data.cbSize = sizeof(APPBARDATA);
    data.hWnd = m_hWnd;
    // A zero uEdge, which is also ABE_LEFT, takes m_uSide when that is a real edge; while
    // floating, m_uSide is kSideFloat ((UINT)-2), which is above ABE_BOTTOM, so uEdge stays 0.
    if (!data.uEdge && m_uSide <= ABE_BOTTOM) data.uEdge = m_uSide;
    return (BOOL)::SHAppBarMessage(dwMessage, &data);
}

BOOL CKvoPAppBarWnd::AppBarNew() {
    APPBARDATA data{};
    data.uCallbackMessage = g_callbackMessage;
    // The registered flag follows the shell's answer; ABM_NEW fails, for example, when the window
    // is already registered.
    m_bRegistered = CallShell(ABM_NEW, data) != FALSE;
    return m_bRegistered;
}

BOOL CKvoPAppBarWnd::AppBarRemove() {
    APPBARDATA data{};
    // The flag is cleared only when the shell confirms removal; the result is TRUE when the bar
    // ends up unregistered.
    if (CallShell(ABM_REMOVE, data)) m_bRegistered = FALSE;
    return !m_bRegistered;
}

// ABM_QUERYPOS lets the shell shift the proposed rectangle off the taskbar and other bars; the
// rectangle is both input and output.
void CKvoPAppBarWnd::AppBarQueryPos(CRect& rect) {
    APPBARDATA data{};
    data.uEdge = m_uSide;
    data.rc = rect;
    CallShell(ABM_QUERYPOS, data);
    rect = data.rc;
}

// ABM_SETPOS reserves the rectangle, which the shell may adjust once more; the caller gets the
// final rectangle back.
void CKvoPAppBarWnd::AppBarSetPos(CRect& rect) {
    APPBARDATA data{};
    data.uEdge = m_uSide;
    data.rc = rect;
    CallShell(ABM_SETPOS, data);
    rect = data.rc;
}

UINT CKvoPAppBarWnd::AppBarGetState() {
    APPBARDATA data{};
    // The comma expression fills cbSize and hWnd before the address is passed; the result holds
    // the ABS_AUTOHIDE and ABS_ALWAYSONTOP bits.
    return (UINT)::SHAppBarMessage(ABM_GETSTATE, (data.cbSize = sizeof(data), data.hWnd = m_hWnd, &data));
}

// Returns the handle of the auto-hide bar on that edge, or null when the edge has none.
HWND CKvoPAppBarWnd::AppBarGetAutoHideBar(UINT uEdge) {
    APPBARDATA data{};
    data.cbSize = sizeof(data);
    data.hWnd = m_hWnd;
    data.uEdge = uEdge;
    return (HWND)::SHAppBarMessage(ABM_GETAUTOHIDEBAR, &data);
}

// The shell holds one auto-hide bar per edge, so registering fails while another window holds the
// edge.
BOOL CKvoPAppBarWnd::AppBarSetAutoHideBar(UINT uEdge, BOOL bAutoHide) {
    APPBARDATA data{};
    data.cbSize = sizeof(data);
    data.hWnd = m_hWnd;
    data.uEdge = uEdge;
    data.lParam = bAutoHide;
    return (BOOL)::SHAppBarMessage(ABM_SETAUTOHIDEBAR, &data);
}

// The shell expects ABM_ACTIVATE on activation and ABM_WINDOWPOSCHANGED after each position
// change; OnActivate and OnWindowPosChanged send them.
void CKvoPAppBarWnd::AppBarActivate() {
    APPBARDATA data{};
    CallShell(ABM_ACTIVATE, data);
}

void CKvoPAppBarWnd::AppBarWindowPosChanged() {
    APPBARDATA data{};
    CallShell(ABM_WINDOWPOSCHANGED, data);
}

// --- Sizes -----------------------------------------------------------------------------------

int CKvoPAppBarWnd::GetDockedSize(UINT uSide) const {
    // Any side outside ABE_LEFT..ABE_BOTTOM, kSideFloat included, reads as thickness 0.
    return uSide <= ABE_BOTTOM ? m_nDockedSize[uSide] : 0;
}

void CKvoPAppBarWnd::SetDockedSize(UINT uSide, int nSize) {
    if (uSide <= ABE_BOTTOM) m_nDockedSize[uSide] = nSize;
}

void CKvoPAppBarWnd::GetScreenRect(CRect& rect) const {
    // Only the primary monitor's size from system metrics; docking, edge strips and drag side
    // selection all measure against it.
    rect = CRect(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

void CKvoPAppBarWnd::GetBorderSizes(CRect& rect) const {
    const int cx = ::GetSystemMetrics(SM_CXFRAME), cy = ::GetSystemMetrics(SM_CYFRAME);
    rect = CRect(0, 0, 0, 0);
    // A floating bar gets a sizing frame on all four sides.
    if (IsFloating()) {
        rect = CRect(cx, cy, cx, cy);
        return;
    }
    // A docked bar has one border, on the side facing the screen interior, e.g. ABE_LEFT gets only
    // a right border of SM_CXFRAME.
    switch (m_uSide) {
    case ABE_LEFT: rect.right = cx; break;
    case ABE_TOP: rect.bottom = cy; break;
    case ABE_RIGHT: rect.left = cx; break;
    case ABE_BOTTOM: rect.top = cy; break;
    }
}

void CKvoPAppBarWnd::GetCaptionRect(CRect& rect) const {
    CRect window;
    GetWindowRect(&window);
    CRect borders;
    GetBorderSizes(borders);
    // Client coordinates: the caption lies above the client area, inside the top border.
    rect = CRect(borders.left, borders.top, window.Width() - borders.right, borders.top + m_nCaptionHeight);
    // Result is in client coordinates, just above the client top. Example: width 200, borders 4,
    // caption 20 gives (4,4,196,24) before the offset and (0,-20,192,0) after it.
    rect.OffsetRect(-borders.left, -(borders.top + m_nCaptionHeight));
}

void CKvoPAppBarWnd::GetCaptionText(CString& strCaption) const {
    strCaption.Empty();
    // The caption window's text wins when that window is still valid; "SideBar" fills in for a
    // missing window or empty text.
    if (m_hWndCaption && ::IsWindow(m_hWndCaption)) {
        CWnd* caption = CWnd::FromHandle(m_hWndCaption);
        caption->GetWindowText(strCaption);
    }
    if (strCaption.IsEmpty()) strCaption = L"SideBar";
}

// --- Docking ---------------------------------------------------------------------------------

void CKvoPAppBarWnd::AdjustRectToEdge(CRect& rect) {
    // Unregistered bars leave the rectangle untouched, since the shell would not answer for them.
    if (!m_bRegistered) return;
    CRect screen;
    GetScreenRect(screen);
    int thickness;
    // The query uses the full screen length along the edge while keeping the requested thickness
    // aside to re-apply afterwards.
    if (IsHorizontalSide(m_uSide)) {
        rect.left = 0;
        rect.right = screen.Width();
        thickness = rect.Height();
    } else {
        rect.top = 0;
        rect.bottom = screen.Height();
        thickness = rect.Width();
    }
    AppBarQueryPos(rect);
    // Re-cuts the thickness from whichever edge the shell returned. Example: a 60-pixel top bar
    // the shell pushes down to top=40 ends at bottom=100.
    switch (m_uSide) {
    case ABE_LEFT: rect.right = rect.left + thickness; break;
    case ABE_TOP: rect.bottom = rect.top + thickness; break;
    case ABE_RIGHT: rect.left = rect.right - thickness; break;
    case ABE_BOTTOM: rect.top = rect.bottom - thickness; break;
    }
}

void CKvoPAppBarWnd::ApplyDockedPosition(UINT uSide, CRect rect, BOOL bMove, BOOL bNoSizeReserve) {
    if (!m_bRegistered) return;
    m_uSide = uSide;
    AdjustRectToEdge(rect);
    // Skipping ABM_SETPOS leaves the shell's reservation as it was, which is how an auto-hide bar
    // avoids reserving its full size.
    if (!bNoSizeReserve) AppBarSetPos(rect);
    // SWP_FRAMECHANGED makes OnNcCalcSize run again, because the single border moves when the side
    // changes.
    if (bMove)
        ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // While auto-hide is active, the stored place keeps the full shown rectangle, not the 2-pixel
    // strip; only UpdateDockedPosition (m_bApplying) may record a new size then.
    if (m_bAutoHideActive && !m_bApplying) return;
    m_rectDocked = rect;
    SetDockedSize(uSide, IsHorizontalSide(uSide) ? rect.Height() : rect.Width());
}

BOOL CKvoPAppBarWnd::DockToSide(UINT uSide, BOOL bMove, BOOL bNoSizeReserve) {
    if (!m_bRegistered || uSide > ABE_BOTTOM) return FALSE;
    CRect screen;
    GetScreenRect(screen);
    ApplyDockedPosition(uSide, EdgeStrip(screen, uSide, GetDockedSize(uSide)), bMove, bNoSizeReserve);
    // Marks the bar as docked, which OnLButtonUp reads to choose between committing a dock and
    // floating.
    m_bDockedInDrag = TRUE;
    return TRUE;
}

BOOL CKvoPAppBarWnd::SetSide(UINT uSide) {
    // kSideFloat goes to Float when floating is allowed; any value other than the four edges
    // fails.
    if (uSide == kSideFloat) return (m_dwAllowed & KvoAppBarAllowFloat) ? Float() : FALSE;
    if (uSide == ABE_LEFT || uSide == ABE_RIGHT) {
        if (!(m_dwAllowed & KvoAppBarAllowLeftRight)) return FALSE;
    } else if (uSide == ABE_TOP || uSide == ABE_BOTTOM) {
        if (!(m_dwAllowed & KvoAppBarAllowTopBottom)) return FALSE;
    } else {
        return FALSE;
    }
    // Registers with the shell on demand, so a floating bar can be docked directly.
    if (!m_bRegistered && !AppBarNew()) return FALSE;
    const BOOL wasAutoHide = m_bAutoHideActive;
    BOOL noReserve = FALSE;
    // The shell's auto-hide slot belongs to an edge, so it is released on the old side before
    // moving; neither path reserves full size before auto-hide is tried.
    if (m_bAutoHideActive) {
        SetAutoHideBarState(FALSE, FALSE, TRUE);
        noReserve = TRUE;
    } else if (m_bAutoHide) {
        noReserve = TRUE;
    }
    DockToSide(uSide, TRUE, noReserve);
    if (wasAutoHide || m_bAutoHide) {
        // If the new edge already has an auto-hide bar, the bar docks normally and reserves its
        // full thickness instead.
        if (!SetAutoHideBarState(TRUE, FALSE, FALSE)) DockToSide(uSide, FALSE, FALSE);
    }
    return TRUE;
}

BOOL CKvoPAppBarWnd::Float() {
    if (!(m_dwAllowed & KvoAppBarAllowFloat)) return FALSE;
    // Dropping auto-hide and then the registration makes the shell give back the reserved strip;
    // IsFloating turns TRUE, so borders become the full frame.
    if (m_bRegistered) {
        if (m_bAutoHideActive) SetAutoHideBarState(FALSE, FALSE, TRUE);
        AppBarRemove();
        m_bDockedInDrag = FALSE;
        m_bHidden = FALSE;
    }
    m_uSide = kSideFloat;
    // Without a window, only the side is recorded; the window is placed when it exists.
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, nullptr, m_rectFloat.left, m_rectFloat.top, m_rectFloat.Width(), m_rectFloat.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

BOOL CKvoPAppBarWnd::SetAutoHide(BOOL bAutoHide) {
    if (!(m_dwAllowed & KvoAppBarAllowAutoHide)) return FALSE;
    // The wish is kept even when unregistered, so a later SetSide or drag applies it.
    m_bAutoHide = bAutoHide;
    // Turning auto-hide off moves the window back to its full docked place; turning it on reserves
    // the 2-pixel strip and leaves hiding to the timer.
    if (m_bRegistered) SetAutoHideBarState(bAutoHide, !bAutoHide, FALSE);
    return TRUE;
}

void CKvoPAppBarWnd::SetAlwaysOnTop(BOOL bOnTop) {
    if (!(m_dwAllowed & KvoAppBarAllowAlwaysOnTop)) return;
    m_bAlwaysOnTop = bOnTop;
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, bOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

BOOL CKvoPAppBarWnd::SetAutoHideBarState(BOOL bAutoHide, BOOL bMove, BOOL bNoSizeReserve) {
    if (!m_bRegistered) return FALSE;
    if (!bAutoHide) {
        // Turning off needs this window to own the edge's auto-hide slot, auto-hide to be active
        // and the shell to agree; it then re-docks at full size.
        if (AppBarGetAutoHideBar(m_uSide) != m_hWnd || !m_bAutoHideActive || !AppBarSetAutoHideBar(m_uSide, FALSE))
            return FALSE;
        m_bAutoHideActive = FALSE;
        m_bHidden = FALSE;
        DockToSide(m_uSide, bMove, bNoSizeReserve);
        return TRUE;
    }
    // Turning on needs the edge's slot to be free and the shell to accept it.
    if (((m_dwAllowed & KvoAppBarAllowAutoHide) || !m_bAutoHide) && !AppBarGetAutoHideBar(m_uSide) &&
        AppBarSetAutoHideBar(m_uSide, TRUE)) {
        if (m_uSide > ABE_BOTTOM) return FALSE;
        // Set before ApplyDockedPosition so that call keeps m_rectDocked at the full place while
        // the shell reserves only kHiddenThickness pixels.
        m_bAutoHideActive = TRUE;
        CRect screen;
        GetScreenRect(screen);
        ApplyDockedPosition(m_uSide, EdgeStrip(screen, m_uSide, kHiddenThickness), bMove, bNoSizeReserve);
        SetTimer(kHideTimer, kHideDelay);
        return TRUE;
    }
    return FALSE;
}

void CKvoPAppBarWnd::SlideWindow(const CRect& rectTarget) {
    if (!m_bRegistered) return;
    BOOL fullDrag = FALSE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    // Animation runs only when m_bNoSlide is off and the system's "drag full windows" setting is
    // on; otherwise the bar jumps straight to the target.
    if (!m_bNoSlide && fullDrag) {
        CRect window;
        GetWindowRect(&window);
        const int e = (rectTarget.left + rectTarget.right) - (window.left + window.right);
        const int f = (rectTarget.top + rectTarget.bottom) - (window.top + window.bottom);
        // Example, showing a top bar: the window is the strip (0,0,1920,2) and the target is
        // (0,0,1920,60), so e=0 and f=58. The window is first resized to (0,-58,1920,2), still
        // flush with the strip, and then slid down.
        if (window.Width() < rectTarget.Width() || window.Height() < rectTarget.Height()) {
            window = rectTarget;
            window.OffsetRect(-e, -f);
            ::SetWindowPos(m_hWnd, nullptr, window.left, window.top, window.Width(), window.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
        const CPoint start = window.TopLeft();
        const DWORD begin = ::GetTickCount();
        // Repositions and repaints the window until kSlideTime ms have passed; the SetWindowPos
        // after the loop always lands exactly on rectTarget.
        for (DWORD elapsed = 0; elapsed < kSlideTime; elapsed = ::GetTickCount() - begin) {
            ::SetWindowPos(m_hWnd, nullptr, start.x + (int)(elapsed * e / (int)kSlideTime),
                           start.y + (int)(elapsed * f / (int)kSlideTime), 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            UpdateWindow();
        }
    }
    ::SetWindowPos(m_hWnd, nullptr, rectTarget.left, rectTarget.top, rectTarget.Width(), rectTarget.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

void CKvoPAppBarWnd::SlideHide() {
    if (!m_bRegistered || !m_bAutoHideActive) return;
    const CRect target = EdgeStrip(m_rectDocked, m_uSide, kHiddenThickness);
    // Marked hidden before sliding so UpdateDockedPosition ignores the moves the slide causes;
    // SlideShow clears the flag only after its slide for the same reason.
    m_bHidden = TRUE;
    SlideWindow(target);
}

void CKvoPAppBarWnd::SlideShow() {
    if (!m_bRegistered || !m_bAutoHideActive) return;
    SlideWindow(m_rectDocked);
    m_bHidden = FALSE;
    // Restarts the countdown, so the bar hides again once the cursor leaves.
    SetTimer(kHideTimer, kHideDelay);
}

void CKvoPAppBarWnd::UpdateDockedPosition() {
    if (!m_bRegistered || (m_bAutoHideActive && m_bHidden)) return;
    CRect window;
    GetWindowRect(&window);
    CRect screen;
    GetScreenRect(screen);
    // Keeps the window's current thickness and rebuilds the strip from the full screen edge; an
    // unchanged result does nothing, which stops re-entry from the resulting WM_MOVE.
    const int thickness = IsHorizontalSide(m_uSide) ? window.Height() : window.Width();
    const CRect rect = EdgeStrip(screen, m_uSide, thickness);
    if (rect == m_rectDocked) return;
    // m_bApplying lets ApplyDockedPosition record the new size during auto-hide and makes OnMove
    // and OnSize ignore this move.
    m_bApplying = TRUE;
    // In auto-hide mode the shell keeps reserving only the 2-pixel strip.
    ApplyDockedPosition(m_uSide, rect, TRUE, m_bAutoHideActive);
    m_bApplying = FALSE;
}

void CKvoPAppBarWnd::OnAppBarPosChanged() {
    // Position changes during the user's own drag or size loop are left until they end.
    if (!m_bInSizeMove && !m_bDragging) UpdateDockedPosition();
}

void CKvoPAppBarWnd::OnAppBarFullScreenApp(BOOL bOpening) {
    const UINT flags = SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE;
    if (bOpening) {
        // GW_HWNDPREV is the window just above in z-order; the bar is later reinserted below it,
        // or at the top when it was null.
        m_hWndAboveBeforeFullScreen = ::GetWindow(m_hWnd, GW_HWNDPREV);
        ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, flags);
    } else {
        ::SetWindowPos(m_hWnd, m_bAlwaysOnTop ? HWND_TOPMOST : m_hWndAboveBeforeFullScreen, 0, 0, 0, 0, flags);
        m_hWndAboveBeforeFullScreen = nullptr;
    }
}

void CKvoPAppBarWnd::OnAppBarStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop) {
    // Each setting is applied only when it differs, so the shell's notice does not call back into
    // a no-op change.
    if (bAutoHide != m_bAutoHide) SetAutoHide(bAutoHide);
    if (bAlwaysOnTop != m_bAlwaysOnTop) SetAlwaysOnTop(bAlwaysOnTop);
}

// --- Hit testing and the non-client area ----------------------------------------------------

UINT CKvoPAppBarWnd::HitTest(CPoint pt, BOOL bDetectCaption) {
    CRect window;
    GetWindowRect(&window);
    // Zero means outside the window entirely.
    if (!window.PtInRect(pt)) return 0;
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    if (client.PtInRect(pt)) return HTCLIENT;
    CRect caption;
    GetCaptionRect(caption);
    ClientToScreen(&caption);
    // Without bDetectCaption the caption counts as client area.
    if (caption.PtInRect(pt)) return bDetectCaption ? HTCAPTION : HTCLIENT;
    // Corners (floating only) and the border strips between them, in this order.
    const BOOL floating = IsFloating();
    // Docked bars get no corners: cx and cy are 0, so the corner rectangles are empty and the
    // border strips span the full length.
    const int cx = floating ? ::GetSystemMetrics(SM_CXCURSOR) / 2 : 0;
    const int cy = floating ? ::GetSystemMetrics(SM_CYCURSOR) / 2 : 0;
    CRect borders;
    GetBorderSizes(borders);
    const CRect topLeft(window.left, window.top, window.left + cx, window.top + cy);
    const CRect topRight(window.right - cx, window.top, window.right, window.top + cy);
    const CRect bottomRight(window.right - cx, window.bottom - cy, window.right, window.bottom);
    const CRect bottomLeft(window.left, window.bottom - cy, window.left + cx, window.bottom);
    // Only a nonzero border gives a strip any depth, e.g. a top bar's bottom strip is SM_CYFRAME
    // pixels high and answers HTBOTTOM.
    const CRect top(window.left + cx, window.top, window.right - cx, window.top + borders.top);
    const CRect right(window.right - borders.right, window.top + cy, window.right, window.bottom - cy);
    const CRect bottom(window.left + cx, window.bottom - borders.bottom, window.right - cx, window.bottom);
    const CRect left(window.left, window.top + cy, window.left + borders.left, window.bottom - cy);
    const struct {
        const CRect& rect;
        UINT code;
    } tests[] = {{topLeft, HTTOPLEFT},         {top, HTTOP},       {topRight, HTTOPRIGHT},     {right, HTRIGHT},
                 {bottomRight, HTBOTTOMRIGHT}, {bottom, HTBOTTOM}, {bottomLeft, HTBOTTOMLEFT}, {left, HTLEFT}};
    for (const auto& t : tests)
        if (t.rect.PtInRect(pt)) return t.code;
    return (UINT)DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(pt.x, pt.y));
}

LRESULT CKvoPAppBarWnd::OnNcHitTest(WPARAM, LPARAM lParam) {
    // Screen coordinates go through short so monitors left of or above the primary give negative
    // values.
    UINT code = HitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)), TRUE);
    const int primary = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    // While the primary button is down, the caption reports HTCLIENT, so the press arrives as
    // WM_LBUTTONDOWN and starts this class's own drag instead of the system move loop.
    if (code == HTCAPTION && (::GetAsyncKeyState(primary) & 0x8000)) code = HTCLIENT;
    // A docked bar can be resized only from the border facing the screen interior, e.g. HTRIGHT
    // for ABE_LEFT; every other hit becomes client area.
    if (m_bRegistered) {
        UINT facing = HTCLIENT;
        switch (m_uSide) {
        case ABE_TOP: facing = HTBOTTOM; break;
        case ABE_BOTTOM: facing = HTTOP; break;
        case ABE_LEFT: facing = HTRIGHT; break;
        case ABE_RIGHT: facing = HTLEFT; break;
        }
        if (code != facing) code = HTCLIENT;
    }
    return code;
}

LRESULT CKvoPAppBarWnd::OnNcCalcSize(WPARAM, LPARAM lParam) {
    // lParam points either to a RECT or to NCCALCSIZE_PARAMS, whose first member is the proposed
    // window rectangle, so the cast serves both forms.
    auto* rect = reinterpret_cast<RECT*>(lParam);
    CRect borders;
    GetBorderSizes(borders);
    rect->left += borders.left;
    rect->top += borders.top + m_nCaptionHeight;
    rect->right -= borders.right;
    rect->bottom -= borders.bottom;
    // A window smaller than its frame gets an empty client area instead of an inverted one.
    if (rect->right < rect->left) rect->right = rect->left;
    if (rect->bottom < rect->top) rect->bottom = rect->top;
    return 0;
}

LRESULT CKvoPAppBarWnd::OnNcPaint(WPARAM, LPARAM) {
    CWindowDC dc(this);
    CRect window, client;
    KvoGetNonClientRects(this, window, client);

    // Border and caption are drawn into an offscreen bitmap the size of the window, then copied in
    // one BitBlt to avoid flicker.
    CDC memory;
    memory.CreateCompatibleDC(&dc);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&dc, window.Width(), window.Height());
    CBitmap* old = memory.SelectObject(&bitmap);
    memory.ExcludeClipRect(&client);
    OnDrawBorder(&memory);
    OnDrawCaption(&memory);
    // With the client area excluded, the copy touches only the frame; returning without Default
    // keeps the system frame from being drawn.
    dc.ExcludeClipRect(&client);
    CRect clip;
    dc.GetClipBox(&clip);
    dc.BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), &memory, clip.left, clip.top, SRCCOPY);
    memory.SelectObject(old);
    return 0;
}

void CKvoPAppBarWnd::OnDrawBorder(CDC* pDC) {
    CRect window;
    GetWindowRect(&window);
    // Window DC coordinates start at the window's top-left.
    window.OffsetRect(-window.left, -window.top);
    CRect borders;
    GetBorderSizes(borders);
    CKvoPVisualManager::GetInstance()->OnDrawAppBarBorder(pDC, window, borders);
}

void CKvoPAppBarWnd::OnDrawCaption(CDC* pDC) {
    CRect caption;
    GetCaptionRect(caption);
    // Window coordinates for the non-client painting.
    CRect borders;
    GetBorderSizes(borders);
    // Undoes the offset from GetCaptionRect, e.g. (0,-20,192,0) becomes (4,4,196,24) in window
    // coordinates.
    caption.OffsetRect(borders.left, borders.top + m_nCaptionHeight);
    CString text;
    GetCaptionText(text);
    CKvoPVisualManager::GetInstance()->OnDrawAppBarCaption(pDC, caption, text);
}

// --- Mouse and dragging ---------------------------------------------------------------------

void CKvoPAppBarWnd::OnLButtonDown(UINT, CPoint point) {
    // m_ptGrab is in client coordinates; the floating drag offsets m_rectFloat by the cursor's
    // movement from it.
    m_bDragging = TRUE;
    GetWindowRect(&m_rectDrag);
    m_ptGrab = point;
    // The side is kept so OnLButtonUp can release auto-hide on the old edge and OnCancelMode can
    // restore it.
    if (m_bRegistered) m_uSideBeforeDrag = m_uSide;
    // Stops the hide timer so the bar cannot slide away mid-drag.
    if (m_bAutoHideActive) KillTimer(kHideTimer);
    SetCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
}

void CKvoPAppBarWnd::OnMouseMove(UINT, CPoint point) {
    if (!m_bDragging) {
        // Hovering over a hidden auto-hide bar slides it back out.
        if (m_bHidden && m_bAutoHide && !m_bInSizeMove) SlideShow();
        return;
    }
    CPoint p = point;
    ClientToScreen(&p);
    CRect work;
    MONITORINFO info{sizeof(info)};
    HMONITOR monitor = ::MonitorFromPoint(p, MONITOR_DEFAULTTONEAREST);
    // Uses the work area of the monitor under the cursor, falling back to the primary work area.
    if (monitor && ::GetMonitorInfoW(monitor, &info))
        work = info.rcWork;
    else
        ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    CRect inner = work;
    inner.DeflateRect(::GetSystemMetrics(SM_CXVSCROLL), ::GetSystemMetrics(SM_CYHSCROLL));
    const BOOL mayDock = (m_dwAllowed & (KvoAppBarAllowLeftRight | KvoAppBarAllowTopBottom)) != 0;
    // The bar floats while the cursor is away from the work-area edges by more than a scroll-bar
    // width, when no edge is allowed or while Ctrl is held, and always only if floating is
    // allowed.
    BOOL floatIt =
        (m_dwAllowed & KvoAppBarAllowFloat) && (inner.PtInRect(p) || !mayDock || (::GetKeyState(VK_CONTROL) & 0x8000));
    UINT side = kSideFloat;
    CRect proposal;
    if (!floatIt) {
        CRect screen;
        GetScreenRect(screen);
        const int w = screen.Width(), h = screen.Height();
        const BOOL rightHalf = p.x >= w / 2, bottomHalf = p.y >= h / 2;
        const int dx = rightHalf ? w - p.x : p.x, dy = bottomHalf ? h - p.y : p.y;
        // Compares relative distances dx/w and dy/h by cross-multiplying in 64 bits. On 1920x1080,
        // (100,500) gives 108000 < 960000, so left; (960,1070) gives 1036800 > 19200, so bottom.
        if ((long long)h * dx < (long long)w * dy && (m_dwAllowed & KvoAppBarAllowLeftRight)) {
            side = rightHalf ? ABE_RIGHT : ABE_LEFT;
        } else if (m_dwAllowed & KvoAppBarAllowTopBottom) {
            side = bottomHalf ? ABE_BOTTOM : ABE_TOP;
        } else {
            floatIt = (m_dwAllowed & KvoAppBarAllowFloat) != 0;
        }
        if (side != kSideFloat) proposal = EdgeStrip(screen, side, GetDockedSize(side));
    }
    if (side != kSideFloat && !floatIt) {
        // During the drag, the window moves live to the proposed strip but nothing is reserved;
        // OnLButtonUp commits it.
        if (!m_bRegistered) AppBarNew();
        if (m_bRegistered) {
            // When coming from floating, the grab point restarts at the current point.
            if (!m_bDockedInDrag) m_ptGrab = point;
            m_bDockedInDrag = TRUE;
            m_uSide = side;
            AdjustRectToEdge(proposal);
            m_rectDrag = proposal;
            ::SetWindowPos(m_hWnd, nullptr, proposal.left, proposal.top, proposal.Width(), proposal.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW | RDW_ERASE);
            return;
        }
        // If the shell refuses registration, the bar floats when that is allowed.
        floatIt = (m_dwAllowed & KvoAppBarAllowFloat) != 0;
    }
    if (!floatIt) return;
    // Floating: the floating place follows the mouse from the grab point.
    CRect rect = m_rectFloat;
    rect.OffsetRect(point.x - m_ptGrab.x, point.y - m_ptGrab.y);
    // If the cursor has fallen outside the moved rectangle, its top-left is placed
    // m_nCaptionHeight pixels up and left of the cursor, so the cursor stays on the bar.
    if (!rect.PtInRect(p)) rect.OffsetRect(p.x - m_nCaptionHeight - rect.left, p.y - m_nCaptionHeight - rect.top);
    m_rectFloat = rect;
    ::SetWindowPos(m_hWnd, nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Cleared so OnLButtonUp floats the bar and unregisters it.
    m_bDockedInDrag = FALSE;
    m_bHidden = FALSE;
}

LRESULT CKvoPAppBarWnd::OnNcMouseMove(WPARAM, LPARAM) {
    // The hidden strip may be mostly frame, so non-client moves reveal the bar too.
    if (m_bHidden && m_bAutoHide && !m_bInSizeMove) SlideShow();
    return Default();
}

void CKvoPAppBarWnd::OnLButtonUp(UINT, CPoint) {
    if (!m_bDragging) return;
    ::ReleaseCapture();
    ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
    m_bDragging = FALSE;
    // A drag that ended floating unregisters and settles at m_rectFloat.
    if (!m_bDockedInDrag) {
        Float();
        return;
    }
    if (!m_bRegistered) return;
    const BOOL wasAutoHide = m_bAutoHideActive;
    // SetAutoHideBarState works on m_uSide, so the side before the drag is put back briefly to
    // free that edge's auto-hide slot, then the new side is restored.
    if (m_bAutoHideActive) {
        const UINT newSide = m_uSide;
        m_uSide = m_uSideBeforeDrag;
        SetAutoHideBarState(FALSE, FALSE, TRUE);
        m_uSide = newSide;
    }
    // The reservation is skipped when auto-hide will be tried, then made with full thickness if
    // auto-hide cannot be had on the new edge.
    ApplyDockedPosition(m_uSide, m_rectDrag, TRUE, wasAutoHide || m_bAutoHide);
    if (wasAutoHide || m_bAutoHide) {
        if (!SetAutoHideBarState(TRUE, FALSE, FALSE)) ApplyDockedPosition(m_uSide, m_rectDrag, TRUE, FALSE);
    }
}

LRESULT CKvoPAppBarWnd::OnCancelMode(WPARAM, LPARAM) {
    LRESULT result = Default();
    if (!m_bDragging) return result;
    // During the drag only the window moved, not the shell reservation, so restoring the old side
    // and rectangle is enough.
    if (m_bRegistered) {
        m_uSide = m_uSideBeforeDrag;
        ::SetWindowPos(m_hWnd, nullptr, m_rectDocked.left, m_rectDocked.top, m_rectDocked.Width(),
                       m_rectDocked.Height(), SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    } else {
        ::SetWindowPos(m_hWnd, nullptr, m_rectFloat.left, m_rectFloat.top, m_rectFloat.Width(), m_rectFloat.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    // Restarts the hide countdown that OnLButtonDown stopped.
    if (m_bAutoHideActive) SetTimer(kHideTimer, kHideDelay);
    ::ReleaseCapture();
    m_bDragging = FALSE;
    return result;
}

// --- Window messages -------------------------------------------------------------------------

void CKvoPAppBarWnd::OnTimer(UINT_PTR nIDEvent) {
    // No hiding or showing while dragging.
    if (m_bDragging) return;
    if (nIDEvent == kHideTimer) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CRect window;
        GetWindowRect(&window);
        // While the cursor stays over the bar, the timer keeps running and checks again after
        // kHideDelay.
        if (!window.PtInRect(cursor)) {
            SlideHide();
            KillTimer(kHideTimer);
        }
    } else if (nIDEvent == kShowTimer) {
        // The show timer is one-shot: it slides out and stops itself.
        SlideShow();
        KillTimer(kShowTimer);
    }
}

LRESULT CKvoPAppBarWnd::OnMove(WPARAM, LPARAM) {
    LRESULT result = Default();
    // Moves from outside this class re-fit the bar to its edge; skipped during drags, size loops
    // and this class's own repositioning, which set the flags checked here.
    if (m_bRegistered && !m_bInSizeMove && !m_bDragging && !m_bApplying) UpdateDockedPosition();
    return result;
}

void CKvoPAppBarWnd::OnSize(UINT, int, int) {
    Default();
    if (m_bRegistered && !m_bInSizeMove && !m_bDragging && !m_bApplying) UpdateDockedPosition();
}

LRESULT CKvoPAppBarWnd::OnEnterSizeMove(WPARAM, LPARAM) {
    // The user is resizing the facing border; the start rectangle is kept so the exit can tell
    // whether anything changed.
    if (m_bRegistered && !m_bDragging) {
        m_bInSizeMove = TRUE;
        GetWindowRect(&m_rectDocked);
    }
    return Default();
}

LRESULT CKvoPAppBarWnd::OnExitSizeMove(WPARAM, LPARAM) {
    LRESULT result = Default();
    CRect window;
    GetWindowRect(&window);
    if (m_bRegistered) {
        m_bInSizeMove = FALSE;
        // The shell is asked once, at the end of the loop, with the new thickness.
        if (window != m_rectDocked) UpdateDockedPosition();
    } else if (!m_bDockedInDrag) {
        // A floating bar remembers where it was moved or resized to.
        m_rectFloat = window;
    }
    return result;
}

void CKvoPAppBarWnd::OnActivate(UINT nState, CWnd*, BOOL) {
    Default();
    if (m_bRegistered) AppBarActivate();
    // Losing activation starts the countdown to hide an auto-hide bar.
    if (nState == WA_INACTIVE && m_bAutoHideActive) SetTimer(kHideTimer, kHideDelay);
}

LRESULT CKvoPAppBarWnd::OnWindowPosChanged(WPARAM, LPARAM) {
    LRESULT result = Default();
    // The shell expects this notice after every position change of a registered bar.
    if (m_bRegistered) AppBarWindowPosChanged();
    return result;
}

LRESULT CKvoPAppBarWnd::OnAppBarCallback(WPARAM wParam, LPARAM lParam) {
    switch (wParam) {
    case ABN_STATECHANGE: {
        const UINT state = AppBarGetState();
        OnAppBarStateChange((state & ABS_AUTOHIDE) != 0, (state & ABS_ALWAYSONTOP) != 0);
        break;
    }
    case ABN_POSCHANGED: OnAppBarPosChanged(); break;
    // For ABN_FULLSCREENAPP, lParam is TRUE when a full-screen application opens and FALSE when it
    // closes.
    case ABN_FULLSCREENAPP: OnAppBarFullScreenApp((BOOL)lParam); break;
    case ABN_WINDOWARRANGE: OnAppBarWindowArrange((BOOL)lParam); break;
    }
    return 0;
}

LRESULT CKvoPAppBarWnd::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam) {
    // Forwards idle command-UI updates deep to all permanent descendant windows.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, lParam, TRUE, TRUE);
    return 0;
}

void CKvoPAppBarWnd::OnDestroy() {
    if (m_bRegistered) AppBarRemove();
    Default();
}

// --- Registry --------------------------------------------------------------------------------

BOOL CKvoPAppBarWnd::LoadState(LPCWSTR lpszProfileName, int nIndex) {
    CString key;
    // Key is the path plus "KvoPAppBar-" and the index, e.g. "...KvoPAppBar--1" for the default
    // index -1.
    key.Format(L"%sKvoPAppBar-%d", (LPCWSTR)KvoGetRegistryPath(kSection, lpszProfileName), nIndex);
    CKvoPRegistrySP owner;
    CKvoPRegistry& registry = owner.Create(FALSE, TRUE);
    if (!registry.Open(key)) return FALSE;
    // Each variable is seeded with the current setting before Read.
    int value = m_bAutoHide;
    registry.Read(L"IsAutoHide", value);
    m_bAutoHide = value != 0;
    value = m_bAlwaysOnTop;
    registry.Read(L"IsAlwaysOnTop", value);
    m_bAlwaysOnTop = value != 0;
    int side = (int)m_uSide;
    registry.Read(L"Side", side);
    registry.Read(L"RectFloat", m_rectFloat);
    for (int i = 0; i < 4; ++i) {
        CString name;
        name.Format(L"DimsDock%d", i);
        registry.Read(name, m_nDockedSize[i]);
    }
    // A damaged side floats rather than leaving the bar nowhere.
    m_uSide = (side >= ABE_LEFT && side <= ABE_BOTTOM) ? (UINT)side : kSideFloat;
    if (m_hWnd) {
        // Applied only when the window exists; SetSide reads the loaded m_bAutoHide, and a refused
        // or disallowed side falls back to floating.
        if (m_uSide == kSideFloat || !SetSide(m_uSide)) Float();
    }
    return TRUE;
}

BOOL CKvoPAppBarWnd::SaveState(LPCWSTR lpszProfileName, int nIndex) {
    CString key;
    key.Format(L"%sKvoPAppBar-%d", (LPCWSTR)KvoGetRegistryPath(kSection, lpszProfileName), nIndex);
    CKvoPRegistrySP owner;
    CKvoPRegistry& registry = owner.Create(FALSE, FALSE);
    // Fails only when the key cannot be created; the names written match those LoadState reads.
    if (!registry.CreateKey(key)) return FALSE;
    registry.Write(L"IsAutoHide", (int)m_bAutoHide);
    registry.Write(L"IsAlwaysOnTop", (int)m_bAlwaysOnTop);
    registry.Write(L"Side", (int)m_uSide);
    registry.Write(L"RectFloat", m_rectFloat);
    for (int i = 0; i < 4; ++i) {
        CString name;
        name.Format(L"DimsDock%d", i);
        registry.Write(name, m_nDockedSize[i]);
    }
    return TRUE;
}
