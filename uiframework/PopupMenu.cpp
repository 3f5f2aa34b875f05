/*
 * Implements the framework's popup menu: a topmost tool window holding a menu bar child with the
 * items, placed to fit the monitor's work area and scrolled when it does not fit. Create records
 * the location and owner; OnCreate builds the bar, imports the HMENU and registers the popup with
 * the top-level frame. Submenus reach their parent popup through the button that opened them, and
 * the statics s_pActivePopupMenu and s_pTrackedPopupMenu are cleared on close, destroy and
 * deletion. PostNcDestroy deletes the object, so after WM_CLOSE the pointer must not be used.
 */
#include "uiframework/PopupMenu.h"
#include <algorithm>
#include "platform/Dc.h"
#include "platform/Frame.h"
#include "uiframework/FrameImpl.h"
#include "uiframework/FrameWnd.h"
#include "uiframework/GlobalData.h"
#include "uiframework/MenuBar.h"
#include "uiframework/MenuImages.h"
#include "uiframework/MenuSound.h"
#include "uiframework/MiniFrameWnd.h"
#include "uiframework/ToolbarMenuButton.h"

IMPLEMENT_DYNCREATE(CKvoPPopupMenu, CWnd)

BEGIN_MESSAGE_MAP(CKvoPPopupMenu, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_MESSAGE(WM_ACTIVATEAPP, OnActivateApp)
END_MESSAGE_MAP()

CKvoPPopupMenu* CKvoPPopupMenu::s_pActivePopupMenu = nullptr;
CKvoPPopupMenu* CKvoPPopupMenu::s_pTrackedPopupMenu = nullptr;

namespace {
const UINT kMenuBarId = 1;
// Scroll timer id; every 80 milliseconds a tick scrolls one row while the cursor stays on a scroll
// button.
const UINT_PTR kTimerScroll = 2;
const UINT kScrollInterval = 80;
}  // namespace

// Work area of the monitor nearest the point; when that query fails, the primary work area from
// SystemParametersInfo is used.
CRect KvoGetWorkAreaNear(CPoint pt) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    HMONITOR monitor = ::MonitorFromPoint(pt, MONITOR_DEFAULTTONEAREST);
    if (monitor && ::GetMonitorInfoW(monitor, &info)) return CRect(info.rcWork);
    RECT work{};
    ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
    return CRect(work);
}

CKvoPPopupMenu::CKvoPPopupMenu() {
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    // Scroll buttons are one menu image tall plus the border above and below it.
    m_iScrollBtnHeight = CKvoPMenuImages::Size().cy + 2 * look->GetPopupMenuBorderSize();
    // No shadow while customizing, or on displays of 8 bits per pixel or fewer.
    m_iShadowSize =
        (!CKvoPToolBar::IsCustomizeMode() && kvoGlobalData.m_nBitsPerPixel > 8) ? look->GetMenuShadowDepth() : 0;
}

CKvoPPopupMenu::~CKvoPPopupMenu() {
    // The HMENU is destroyed only when the popup owns it through m_bAutoDestroy.
    if (m_bAutoDestroy && m_hMenu) ::DestroyMenu(m_hMenu);
    if (s_pActivePopupMenu == this) s_pActivePopupMenu = nullptr;
    if (s_pTrackedPopupMenu == this) s_pTrackedPopupMenu = nullptr;
}

void CKvoPPopupMenu::PostNcDestroy() {
    // The button's link is dropped first, and the button is cleared and cancelled only when it
    // still points at this popup; then the object deletes itself.
    CKvoPToolbarMenuButton* parent = m_pParentBtn;
    m_pParentBtn = nullptr;
    if (parent && parent->GetPopupMenu() == this) {
        parent->ClearPopupMenu();
        parent->OnCancelMode();
    }
    delete this;
}

// --- creation

BOOL CKvoPPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked, BOOL bOwnMessage) {
    KvoPlayMenuSound(KvoMenuSoundPopup);
    // The static is initialized once, so the class is registered on the first call only;
    // CS_SAVEBITS lets the system restore what the popup covered.
    static LPCWSTR className =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    m_hMenu = hMenu;
    m_bLocked = bLocked;
    // (-1, -1) means no position: the popup goes 5 pixels right of and below the parent's client
    // origin, or to the screen origin when there is no parent window.
    if (x == -1 && y == -1) {
        CPoint pt(0, 0);
        if (pWndParent && pWndParent->GetSafeHwnd()) {
            pWndParent->ClientToScreen(&pt);
            pt.Offset(5, 5);
        }
        x = pt.x;
        y = pt.y;
    }
    m_ptLocation = m_ptLocationInitial = CPoint(x, y);

    // A submenu takes its parent's track mode and maximum width, and also its command window
    // unless it asks for its own.
    if (CKvoPPopupMenu* parent = GetParentPopupMenu()) {
        m_bTrackMode = parent->m_bTrackMode;
        m_iMaxWidth = parent->m_iMaxWidth;
        if (!bOwnMessage) m_pMessageWnd = parent->m_pMessageWnd;
    }
    if (bOwnMessage) m_pMessageWnd = pWndParent;

    DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    if (pWndParent && pWndParent->GetSafeHwnd() && (pWndParent->GetExStyle() & WS_EX_LAYOUTRTL))
        exStyle |= WS_EX_LAYOUTRTL;
    HWND owner = nullptr;
    // The popup is owned by the parent's top-level window, while m_hWndOwner keeps the direct
    // parent for the bar's owner and frame lookups.
    if (pWndParent && pWndParent->GetSafeHwnd()) {
        CWnd* top = pWndParent->GetTopLevelParent();
        owner = top ? top->GetSafeHwnd() : pWndParent->GetSafeHwnd();
    }
    m_hWndOwner = pWndParent ? pWndParent->GetSafeHwnd() : nullptr;
    // Creation fails when the bar cannot take the menu or the frame refuses the popup; the
    // object is gone then (its window's clean-up deleted it).
    if (!CreateEx(exStyle, className, nullptr, WS_POPUP, x, y, 0, 0, owner, nullptr)) return FALSE;

    // A right-aligned popup moves left by the width found during creation less one, so its right
    // edge sits at x; e.g. x = 500 and width 200 give 301.
    if (m_bRightAlign) {
        m_ptLocation.x -= m_FinalSize.cx - 1;
        m_ptLocationInitial = m_ptLocation;
        RecalcLayout();
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

int CKvoPPopupMenu::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    m_wndMenuBar.SetTrackMode(m_bTrackMode);
    const DWORD style =
        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE | CBRS_TOOLTIPS | CBRS_FLYBY;
    if (!m_wndMenuBar.CreateEx(this, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), kMenuBarId)) return 0;
    m_wndMenuBar.SetOwner(m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr);
    m_wndMenuBar.SetBarStyle((m_wndMenuBar.GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY)) | CBRS_ALIGN_LEFT);
    // Returning -1 when the bar cannot take the menu or the frame refuses the popup makes CreateEx
    // fail.
    return InitMenuBar() ? 0 : -1;
}

BOOL CKvoPPopupMenu::InitMenuBar() {
    if (m_hMenu && !m_wndMenuBar.ImportFromMenu(m_hMenu, m_pParentBtn != nullptr)) return FALSE;
    CWnd* owner = m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr;
    CFrameWnd* frame = owner ? AfxGetTopLevelFrame(owner) : nullptr;
    // Outside track mode, item states are updated against the bar's command target frame, or
    // against the top-level frame when that is none.
    if (!m_bTrackMode) {
        CFrameWnd* target = DYNAMIC_DOWNCAST(CFrameWnd, m_wndMenuBar.GetCommandTarget());
        if (!target) target = frame;
        if (target) m_wndMenuBar.OnUpdateCmdUI(target, target->m_bAutoMenuEnable);
    }
    // Registration with the frame comes before layout, and a refusal fails creation.
    if (!ActivatePopupMenu(frame, this)) return FALSE;
    if (m_bTrackMode) s_pTrackedPopupMenu = this;
    RecalcLayout();
    return TRUE;
}

// With a framework frame implementation, both the frame's hook and the implementation must accept,
// and a refused popup that is still live gets a posted WM_CLOSE; without an implementation the
// popup just becomes the active menu.
BOOL CKvoPPopupMenu::ActivatePopupMenu(CFrameWnd* pTopFrame, CKvoPPopupMenu* pPopupMenu) {
    CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(pTopFrame);
    if (impl) {
        auto* kvoFrame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, pTopFrame);
        if ((kvoFrame && !kvoFrame->OnShowPopupMenu(pPopupMenu)) || !impl->OnShowPopupMenu(pPopupMenu)) {
            if (pPopupMenu && !pPopupMenu->m_bDestroyed && pPopupMenu->GetSafeHwnd()) pPopupMenu->PostMessage(WM_CLOSE);
            return FALSE;
        }
        return TRUE;
    }
    s_pActivePopupMenu = pPopupMenu;
    return TRUE;
}

// --- the chain

CKvoPPopupMenu* CKvoPPopupMenu::GetParentPopupMenu() const {
    // The button that opened this popup leads to its parent popup when the button's bar is a popup
    // menu bar; a button on a toolbar or menu bar gives null.
    if (!m_pParentBtn || !m_pParentBtn->m_pWndParentBar) return nullptr;
    auto* bar = DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, m_pParentBtn->m_pWndParentBar);
    return bar ? bar->GetPopupMenu() : nullptr;
}

CKvoPToolBar* CKvoPPopupMenu::GetParentToolBar() const {
    return m_pParentBtn ? DYNAMIC_DOWNCAST(CKvoPToolBar, m_pParentBtn->m_pWndParentBar) : nullptr;
}

CKvoPToolbarMenuButton* CKvoPPopupMenu::GetSelItem() {
    return DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, m_wndMenuBar.GetHotButton());
}

int CKvoPPopupMenu::InsertItem(const CKvoPToolbarMenuButton& button, int iInsertAt) {
    return m_wndMenuBar.InsertButton(button, iInsertAt);
}
int CKvoPPopupMenu::InsertSeparator(int iInsertAt) {
    auto* separator = new CKvoPToolbarButton;
    // A negative index means the insert failed, and the separator is then deleted here.
    const int index = m_wndMenuBar.InsertButtonObject(separator, iInsertAt);
    if (index < 0) delete separator;
    return index;
}
int CKvoPPopupMenu::GetMenuItemCount() const {
    return m_wndMenuBar.GetCount();
}
CKvoPToolbarButton* CKvoPPopupMenu::GetMenuItem(int iIndex) const {
    return m_wndMenuBar.GetButton(iIndex);
}
BOOL CKvoPPopupMenu::RemoveItem(int iIndex) {
    return m_wndMenuBar.RemoveButton(iIndex);
}
void CKvoPPopupMenu::RemoveAllItems() {
    m_wndMenuBar.RemoveAllButtons();
}

BOOL CKvoPPopupMenu::PostCommand(UINT uiCommandID) {
    // FALSE when there is no command window or it is no longer a window; otherwise the command is
    // posted, not sent.
    if (!m_pMessageWnd || !::IsWindow(m_pMessageWnd->GetSafeHwnd())) return FALSE;
    return m_pMessageWnd->PostMessage(WM_COMMAND, uiCommandID);
}

void CKvoPPopupMenu::CloseSubMenus() {
    for (int i = 0; i < GetMenuItemCount(); i++)
        if (CKvoPToolbarButton* item = GetMenuItem(i)) item->OnCancelMode();
}

// The window includes the shadow. E.g. a 100x200 menu at (0,0) with a 4-pixel shadow: (102, 50) is
// at or right of the menu's right edge, so SHADOW_RIGHT, and (50, 202) is SHADOW_BOTTOM.
int CKvoPPopupMenu::HitTest(CPoint ptScreen) const {
    if (!m_hWnd) return OUTSIDE;
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(ptScreen)) return OUTSIDE;
    CRect menu(window.TopLeft(), m_FinalSize);
    if (menu.PtInRect(ptScreen)) return MENU_AREA;
    if (ptScreen.x >= menu.right) return SHADOW_RIGHT;
    return SHADOW_BOTTOM;
}

BOOL CKvoPPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Commands the popup does not handle go on to the command window.
    return m_pMessageWnd && ::IsWindow(m_pMessageWnd->GetSafeHwnd()) &&
           m_pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- placement and scrolling

void CKvoPPopupMenu::RecalcLayout() {
    if (!m_hWnd || !m_wndMenuBar.GetSafeHwnd()) return;
    const int border = CKvoPVisualManager::GetInstance()->GetPopupMenuBorderSize();
    const CRect work = KvoGetWorkAreaNear(m_ptLocation);
    CSize size = m_wndMenuBar.CalcSize(TRUE);
    size.cx += 2 * border;
    size.cy += 2 * border;
    // Each layout starts again from the initial location, so repeated calls do not drift; the size
    // is the bar's plus a border on each side.
    CPoint pt = m_ptLocationInitial;
    m_bScrollable = FALSE;
    // Both coordinates are clamped into the work area, y only for a popup that no button opened.
    pt.x = std::max<LONG>(work.left, std::min<LONG>(pt.x, work.right));
    if (!m_pParentBtn) pt.y = std::max<LONG>(work.top, std::min<LONG>(pt.y, work.bottom));

    CKvoPPopupMenu* parentPopup = GetParentPopupMenu();
    CKvoPToolBar* parentBar = GetParentToolBar();
    auto* menuBar = DYNAMIC_DOWNCAST(CKvoPMenuBar, parentBar);
    CRect buttonScreen(0, 0, 0, 0);
    if (m_pParentBtn && m_pParentBtn->m_pWndParentBar) {
        buttonScreen = m_pParentBtn->Rect();
        m_pParentBtn->m_pWndParentBar->ClientToScreen(&buttonScreen);
    }
    // Horizontal fit.
    if (pt.x + size.cx > work.right) {
        if (parentPopup) {
            CRect parentRect;
            parentPopup->GetWindowRect(&parentRect);
            pt.x = parentRect.left - size.cx;
            m_DropDirection = DROP_LEFT;
        } else if (menuBar && !menuBar->IsHorizontal()) {
            pt.x = buttonScreen.left - size.cx;
            m_DropDirection = DROP_LEFT;
        } else {
            pt.x = work.right - size.cx - 1;
            m_DropDirection = DROP_NONE;
        }
        if (pt.x < work.left) {
            pt.x = work.left;
            m_DropDirection = DROP_NONE;
        }
    }
    // Vertical fit.
    if (pt.y + size.cy > work.bottom) {
        if (m_pParentBtn && parentBar && !parentPopup) {
            if (buttonScreen.top - size.cy >= work.top) {
                pt.y = buttonScreen.top - size.cy;
                m_DropDirection = (menuBar && menuBar->IsHorizontal()) ? DROP_UP : DROP_NONE;
            } else if (buttonScreen.top - work.top > work.bottom - pt.y) {
                pt.y = work.top;
                size.cy = buttonScreen.top - work.top;
                m_bScrollable = TRUE;
                m_DropDirection = DROP_NONE;
            } else {
                size.cy = work.bottom - pt.y;
                m_bScrollable = TRUE;
            }
        } else {
            // Other popups move up by their height, and a submenu then moves back down by one row
            // and both borders.
            pt.y -= size.cy;
            if (parentPopup) pt.y += m_wndMenuBar.GetRowHeight() + 2 * border;
            if (pt.y < work.top) {
                pt.y = work.top;
                m_DropDirection = DROP_NONE;
            }
            if (pt.y + size.cy > work.bottom) {
                size.cy = work.bottom - pt.y;
                m_bScrollable = TRUE;
            }
        }
    }
    // Still above the work area: a bar button's popup drops below the button, anything else goes
    // to the top; if it then overflows the bottom, it fills the work area's height and scrolls.
    if (pt.y < work.top) {
        pt.y = (m_pParentBtn && parentBar && !parentPopup) ? buttonScreen.bottom : work.top;
        if (pt.y + size.cy > work.bottom) {
            pt.y = work.top;
            size.cy = work.Height();
            m_bScrollable = TRUE;
            m_DropDirection = DROP_NONE;
        }
    }
    m_ptLocation = pt;
    m_FinalSize = size;
    // The window is larger than the menu by the shadow, which customization mode leaves out.
    const int shadow = CKvoPToolBar::IsCustomizeMode() ? 0 : m_iShadowSize;
    SetWindowPos(nullptr, pt.x, pt.y, size.cx + shadow, size.cy + shadow, SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollLayout();
}

BOOL CKvoPPopupMenu::IsScrollUpAvailable() const {
    return m_wndMenuBar.GetFirstVisibleRow() > 0;
}

BOOL CKvoPPopupMenu::IsScrollDownAvailable() const {
    const int count = m_wndMenuBar.GetCount();
    // Scrolling down is possible while the last item ends below the height the bar now has.
    if (count == 0 || m_iMaxHeight < 0) return FALSE;
    return m_wndMenuBar.GetButton(count - 1)->Rect().bottom > m_iMaxHeight;
}

// Scroll buttons are found in passes: the bar is laid out in the full inner area to see whether
// rows are hidden above, which adds the up button, then again below that button to see whether
// items overflow, which adds the down button. The last layout uses what remains. Without
// scrolling, the timer stops and the bar gets the whole area.
void CKvoPPopupMenu::UpdateScrollLayout() {
    if (!m_wndMenuBar.GetSafeHwnd()) return;
    const int border = CKvoPVisualManager::GetInstance()->GetPopupMenuBorderSize();
    CRect rect(CPoint(0, 0), m_FinalSize);
    rect.DeflateRect(border, border);
    const CRect oldUp = m_rectScrollUp, oldDown = m_rectScrollDn;
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    if (m_bScrollable) {
        // Lay the bar out first at the height left between both buttons, then see which are needed.
        m_iMaxHeight = rect.Height();
        m_wndMenuBar.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        m_wndMenuBar.AdjustLocations();
        if (IsScrollUpAvailable()) {
            m_rectScrollUp = CRect(rect.left, rect.top, rect.right, rect.top + m_iScrollBtnHeight);
            rect.top += m_iScrollBtnHeight;
        }
        m_iMaxHeight = rect.Height();
        m_wndMenuBar.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        m_wndMenuBar.AdjustLocations();
        if (IsScrollDownAvailable()) {
            m_rectScrollDn = CRect(rect.left, rect.bottom - m_iScrollBtnHeight, rect.right, rect.bottom);
            rect.bottom -= m_iScrollBtnHeight;
        }
    } else {
        KillTimer(kTimerScroll);
        m_iScrollMode = 0;
    }
    m_iMaxHeight = rect.Height();
    m_wndMenuBar.SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    m_wndMenuBar.AdjustLocations();
    // The popup repaints only when a scroll button appeared or went; the bar repaints every time.
    if (oldUp != m_rectScrollUp || oldDown != m_rectScrollDn) Invalidate();
    m_wndMenuBar.Invalidate();
}

// Row height is at least 1 to avoid dividing by zero, and the first row is clamped to 0 and to the
// count less the visible rows plus one; e.g. 30 items, 200 pixels and rows of 20 give at most 21.
void CKvoPPopupMenu::ScrollRows(int nRows) {
    const int row = m_wndMenuBar.GetFirstVisibleRow() + nRows;
    const int rowHeight = std::max(1, m_wndMenuBar.GetRowHeight());
    const int maxRow = std::max(0, m_wndMenuBar.GetCount() - m_iMaxHeight / rowHeight + 1);
    m_wndMenuBar.SetFirstVisibleRow(std::max(0, std::min(row, maxRow)));
    UpdateScrollLayout();
}

// An item below the view scrolls down by its overflow in rows plus one, e.g. bottom 230, height
// 200 and rows of 20 scroll 2 rows; an item above scrolls up.
void CKvoPPopupMenu::EnsureHotItemVisible() {
    if (!m_bScrollable) return;
    CKvoPToolbarButton* hot = m_wndMenuBar.GetButton(m_wndMenuBar.GetHotIndex());
    if (!hot) return;
    const int rowHeight = std::max(1, m_wndMenuBar.GetRowHeight());
    const CRect item = hot->Rect();
    int rows = 0;
    if (item.top < 0)
        rows = item.top / rowHeight - 1;
    else if (item.bottom > m_iMaxHeight)
        rows = (item.bottom - m_iMaxHeight) / rowHeight + 1;
    if (rows != 0) ScrollRows(rows);
}

void CKvoPPopupMenu::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (m_wndMenuBar.GetSafeHwnd()) UpdateScrollLayout();
}

// The cursor over a scroll button sets the mode to -1 (up) or 1 (down) and starts the timer, and
// leaving both stops it; only a change repaints, for the frame drawn on the active button.
void CKvoPPopupMenu::OnMouseMove(UINT nFlags, CPoint point) {
    int mode = 0;
    if (!m_rectScrollUp.IsRectEmpty() && m_rectScrollUp.PtInRect(point))
        mode = -1;
    else if (!m_rectScrollDn.IsRectEmpty() && m_rectScrollDn.PtInRect(point))
        mode = 1;
    if (mode != m_iScrollMode) {
        m_iScrollMode = mode;
        if (mode != 0)
            SetTimer(kTimerScroll, kScrollInterval);
        else
            KillTimer(kTimerScroll);
        Invalidate();
    }
    CWnd::OnMouseMove(nFlags, point);
}

void CKvoPPopupMenu::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTimerScroll) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // Each tick checks that the cursor is still over the button of the current mode, and scrolling
    // stops otherwise.
    const CRect& active = m_iScrollMode < 0 ? m_rectScrollUp : m_rectScrollDn;
    if (m_iScrollMode == 0 || active.IsRectEmpty() || !active.PtInRect(cursor)) {
        KillTimer(kTimerScroll);
        m_iScrollMode = 0;
        Invalidate();
        return;
    }
    // An open submenu of the hot item is cancelled before the rows move.
    if (auto* open = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, m_wndMenuBar.GetHotButton())) open->OnCancelMode();
    ScrollRows(m_iScrollMode);
}

// --- painting

void CKvoPPopupMenu::OnPaint() {
    CPaintDC dc(this);
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    CRect rect(CPoint(0, 0), m_FinalSize);
    // Shadow first, then the border, then the scroll buttons on top.
    if (m_iShadowSize > 0 && !CKvoPToolBar::IsCustomizeMode()) {
        CRect owner(0, 0, 0, 0);
        look->OnDrawMenuShadow(&dc, rect, owner, m_iShadowSize, 100, 65, &m_bmpShadowBottom, &m_bmpShadowRight,
                               (GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    }
    look->OnDrawMenuBorder(&dc, this, rect);
    auto paintScroll = [&](const CRect& button, int glyph, int mode) {
        if (button.IsRectEmpty()) return;
        CRect area = button;
        area.top -= 2;
        dc.FillRect(&area, &kvoGlobalData.m_brBtnFace);
        CKvoPMenuImages::Draw(&dc, glyph, button, CKvoPMenuImages::Black);
        // The button of the current scroll mode gets a raised frame, light on top and left and
        // dark on right and bottom; the pens are deleted only after the old pen is selected back.
        if (m_iScrollMode == mode) {
            CRect frame = button;
            HPEN light = ::CreatePen(PS_SOLID, 1, kvoGlobalData.m_clrBarHilite);
            HPEN dark = ::CreatePen(PS_SOLID, 1, kvoGlobalData.m_clrBarShadow);
            HGDIOBJ old = ::SelectObject(dc, light);
            ::MoveToEx(dc, frame.left, frame.bottom - 1, nullptr);
            ::LineTo(dc, frame.left, frame.top);
            ::LineTo(dc, frame.right - 1, frame.top);
            ::SelectObject(dc, dark);
            ::LineTo(dc, frame.right - 1, frame.bottom - 1);
            ::LineTo(dc, frame.left, frame.bottom - 1);
            ::SelectObject(dc, old);
            ::DeleteObject(light);
            ::DeleteObject(dark);
        }
    };
    paintScroll(m_rectScrollUp, CKvoPMenuImages::UpArrow, -1);
    paintScroll(m_rectScrollDn, CKvoPMenuImages::DownArrow, 1);
    // m_bShown records that the popup has painted at least once.
    m_bShown = TRUE;
}

// --- keys

void CKvoPPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // Under right-to-left layout the arrow keys swap, so the code below treats Left as the
    // direction toward the parent menu.
    if (GetExStyle() & WS_EX_LAYOUTRTL) {
        if (nChar == VK_LEFT)
            nChar = VK_RIGHT;
        else if (nChar == VK_RIGHT)
            nChar = VK_LEFT;
    }
    CKvoPPopupMenu* parentPopup = GetParentPopupMenu();
    CKvoPToolBar* parentBar = GetParentToolBar();
    auto* menuBar = DYNAMIC_DOWNCAST(CKvoPMenuBar, parentBar);
    switch (nChar) {
    case VK_ESCAPE: CloseMenu(TRUE); return;  // this object may be gone
    // Left closes a submenu back to its parent, or moves a menu bar's popup to the previous bar
    // menu.
    case VK_LEFT:
        if (parentPopup) {
            CloseMenu(FALSE);
        } else if (menuBar) {
            menuBar->PrevMenu();
        }
        return;
    case VK_RIGHT: {
        CKvoPToolbarMenuButton* item = GetSelItem();
        // An item whose id is (UINT)-1 opens its submenu at the first item; any other item moves
        // to the next bar menu or passes Right on to the parent popup.
        if (item && item->m_nID == (UINT)-1) {
            if (!item->GetPopupMenu()) item->OpenPopupMenuAtFirstItem(&m_wndMenuBar);
        } else if (menuBar) {
            menuBar->NextMenu();
        } else if (parentPopup) {
            parentPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
        }
        return;
    }
    case VK_RETURN:
    case VK_UP:
    case VK_DOWN:
    case VK_HOME:
    case VK_END:
        // Navigation keys do nothing while customizing; after a move the hot item is scrolled into
        // view, but not after Return, and only while the window still exists.
        if (!CKvoPToolBar::IsCustomizeMode()) {
            m_wndMenuBar.OnKey(nChar);
            if (nChar != VK_RETURN && ::IsWindow(m_hWnd)) EnsureHotItemVisible();
        }
        return;
    default:
        // Other keys go to the bar first, and to default handling only when the bar does not use
        // them.
        if (!m_wndMenuBar.OnKey(nChar)) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

// --- closing

void CKvoPPopupMenu::CloseMenu(BOOL bSetFocusToBar) {
    m_bDestroyed = TRUE;
    // Closing a submenu makes its parent the active menu and keeps it open; closing a root
    // notifies the frame, clears the active pointer and may give focus back to the bar.
    CKvoPPopupMenu* parentPopup = GetParentPopupMenu();
    CWnd* owner = m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr;
    CFrameWnd* frame = owner ? AfxGetTopLevelFrame(owner) : nullptr;
    if (parentPopup) {
        m_bAutoDestroyParent = FALSE;
        ActivatePopupMenu(frame, parentPopup);
    } else {
        if (CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(frame)) impl->OnClosePopupMenu();
        if (s_pActivePopupMenu == this) s_pActivePopupMenu = nullptr;
        CKvoPToolBar* bar = GetParentToolBar();
        if (bSetFocusToBar && bar && ::IsWindow(bar->GetSafeHwnd())) bar->SetFocus();
    }
    // Sent last, because the close can destroy and delete this object.
    SendMessage(WM_CLOSE);
}

LRESULT CKvoPPopupMenu::OnActivateApp(WPARAM wParam, LPARAM) {
    // Losing application activation closes the popup, except while customizing or while a command
    // runs; the close is posted.
    if (!wParam && !CKvoPToolBar::IsCustomizeMode() && !InCommand()) {
        m_bDestroyed = TRUE;
        PostMessage(WM_CLOSE);
    }
    return 0;
}

void CKvoPPopupMenu::OnDestroy() {
    m_bDestroyed = TRUE;
    CKvoPPopupMenu* parentPopup = GetParentPopupMenu();
    // The parent button forgets this popup, and while m_bAutoDestroyParent is set a live parent
    // popup is closed too, so the chain collapses upward.
    if (m_pParentBtn) {
        if (m_pParentBtn->GetPopupMenu() == this) m_pParentBtn->ClearPopupMenu();
        if (m_bAutoDestroyParent && parentPopup && !CKvoPToolBar::IsCustomizeMode() &&
            ::IsWindow(parentPopup->GetSafeHwnd()))
            parentPopup->PostMessage(WM_CLOSE);
    }
    // If this was the active menu, the role goes to a live parent kept open by CloseMenu;
    // otherwise the frame is told the menu closed, and the active pointer falls to a live parent
    // or null.
    if (s_pActivePopupMenu == this) {
        CWnd* owner = m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr;
        CFrameWnd* frame = owner ? AfxGetTopLevelFrame(owner) : nullptr;
        if (parentPopup && !parentPopup->m_bDestroyed && !m_bAutoDestroyParent) {
            ActivatePopupMenu(frame, parentPopup);
        } else {
            if (CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(frame)) impl->OnClosePopupMenu();
            s_pActivePopupMenu = parentPopup && !parentPopup->m_bDestroyed ? parentPopup : nullptr;
        }
    }
    if (s_pTrackedPopupMenu == this) s_pTrackedPopupMenu = nullptr;
    CWnd::OnDestroy();
}

// --- tearing off

BOOL CKvoPPopupMenu::TearOff(CPoint ptScreen) {
    const UINT barId = m_pParentBtn ? m_pParentBtn->GetTearOffBarID() : 0;
    CWnd* owner = m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr;
    auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, owner ? AfxGetTopLevelFrame(owner) : nullptr);
    // Tearing off needs a tear-off bar id from the parent button, a framework frame and a live
    // window.
    if (!barId || !frame || !m_hWnd) return FALSE;
    // A menu torn off before still has its bar: one bar per id.
    if (frame->GetControlBar(barId)) return FALSE;
    // The bar gets each item that is not a separator and has a nonzero id; with no such item
    // nothing is torn off.
    std::vector<UINT> ids;
    for (int i = 0; i < GetMenuItemCount(); ++i) {
        const CKvoPToolbarButton* item = GetMenuItem(i);
        if (item && !(item->m_nStyle & TBBS_SEPARATOR) && item->m_nID) ids.push_back(item->m_nID);
    }
    if (ids.empty()) return FALSE;
    auto* bar = new CKvoPToolBar;
    // When the bar cannot be created or take the buttons, it is destroyed and deleted here.
    if (!bar->CreateEx(frame, TBSTYLE_FLAT, WS_CHILD | CBRS_TOP | CBRS_GRIPPER | CBRS_TOOLTIPS, CRect(1, 1, 1, 1),
                       barId) ||
        !bar->SetButtons(ids.data(), (int)ids.size())) {
        if (bar->m_hWnd) bar->DestroyWindow();
        delete bar;
        return FALSE;
    }
    bar->SetWindowText(m_pParentBtn->m_strText);
    bar->EnableDocking(CBRS_ALIGN_ANY);
    frame->m_Impl.AddTearOffBar(bar);
    // Undoes the tear-off: unregisters the bar from the frame, destroys its window if there still
    // is one and deletes the object.
    const auto forget = [frame, bar] {
        frame->m_Impl.RemoveTearOffBar(bar);
        if (::IsWindow(bar->m_hWnd)) bar->DestroyWindow();
        delete bar;
    };
    if (!frame->OnTearOffMenu(this, bar)) {
        forget();
        return FALSE;
    }
    CRect window;
    bar->GetWindowRect(&window);
    // The floating frame starts at the drop point with the bar's size, at least 1 by 1.
    const CRect floating(ptScreen, CSize(std::max(window.Width(), 1), std::max(window.Height(), 1)));
    CKvoPMiniFrameWnd* mini = bar->FloatControlBar(floating, KvoDockByMenu, true) ? bar->GetParentMiniFrame() : nullptr;
    if (!mini) {
        forget();
        return FALSE;
    }
    // The loop destroys the bar's window and frame on a cancel; the object is ours to delete.
    if (CKvoPMiniFrameWnd::TrackTearOff(mini, this)) return TRUE;
    forget();
    return FALSE;
}
