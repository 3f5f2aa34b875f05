/*
 * Shows a popup menu as a window that holds a popup menu bar carrying the items. Create fixes the
 * start point and creates a zero-sized window. OnCreate makes the bar, and InitMenuBar fills it,
 * updates its command states, lets the frame accept the popup and fits it to the monitor's work
 * area, flipping or making it scrollable. While an animation runs, timer steps paint the opening
 * from captured bitmaps and the bar appears only at the end. The statics s_pActivePopupMenu and
 * s_pTrackedPopupMenu are shared by the whole chain of open popups. Closing a submenu gives the
 * active role back to its parent. Dragging the tear-off caption turns the menu into a floating
 * toolbar.
 */
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include <algorithm>
#include <climits>
#include <string>
#include <type_traits>
#include "platform/Dc.h"
#include "platform/Frame.h"
#include "platform/Module.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MenuHash.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/frames/MenuPage.h"
#include "uiframework/looks/MenuSound.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/ShowAllButton.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "uiframework/frames/TopFrame.h"

IMPLEMENT_DYNCREATE(CKvoPPopupMenu, CWnd)

BEGIN_MESSAGE_MAP(CKvoPPopupMenu, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_PAINT()
ON_WM_SIZE()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_SETCURSOR()
ON_WM_KEYDOWN()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
ON_MESSAGE(WM_ACTIVATEAPP, OnActivateApp)
ON_MESSAGE(CKvoPPopupMenu::WM_KVO_SHOWALLCOMMANDS, OnShowAllCommands)
ON_MESSAGE(WM_GETOBJECT, OnGetObject)
ON_REGISTERED_MESSAGE(KVO_M_ACCHITTEST, OnAccHitTest)
ON_REGISTERED_MESSAGE(KVO_M_ACCGETSTATE, OnAccGetState)
END_MESSAGE_MAP()

const UINT KVO_M_GETOBGECT = ::RegisterWindowMessageW(L"KvoM_GETOBGECT");
// ON_REGISTERED_MESSAGE keeps the address of these variables, so the map reads the ids registered
// here when messages arrive.
const UINT KVO_M_ACCHITTEST = ::RegisterWindowMessageW(L"KvoM_ACCHITTEST");
const UINT KVO_M_ACCGETSTATE = ::RegisterWindowMessageW(L"KvoM_ACCGETSTATE");

CKvoPPopupMenu::AnimationType CKvoPPopupMenu::s_AnimationType = CKvoPPopupMenu::NO_ANIMATION;
BOOL CKvoPPopupMenu::s_bMenuShadows = TRUE;
// The active popup is the innermost open one. UpdateAllShadows walks from it up through the
// parents. The tracked popup is the one opened in track mode.
CKvoPPopupMenu* CKvoPPopupMenu::s_pActivePopupMenu = nullptr;
CKvoPPopupMenu* CKvoPPopupMenu::s_pTrackedPopupMenu = nullptr;

namespace {
const UINT kMenuBarId = 1;
const UINT_PTR kTimerAnimation = 1;
const UINT_PTR kTimerScroll = 2;
// Interval, in milliseconds, between scroll steps while the cursor rests on a scroll button.
const UINT kScrollInterval = 80;
// Pixels added to the popup's height for the tear-off caption strip.
const int kTearOffCaptionHeight = 10;
const UINT kIdsTearOffTip = 16028;
const UINT_PTR kTearOffToolId = 1;

// Commands a torn-off bar leaves out: recent files, window commands, system commands and ids
// above the framework's range.
bool SkippedOnTearOffBar(UINT id) {
    return (id >= 57616 && id <= 57631) || (id >= 57872 && id <= 57887) || (id >= 61440 && id <= 61935) || id > 65279;
}
}  // namespace

// Nothing happens without a floating frame or with fewer than one row. Buttons per row are rounded
// to the nearest whole number and are at least 1. Example: 10 buttons in 3 rows gives (10 + 1) / 3
// = 3 per row, so the rows hold 3, 3, 3 and 1 buttons.
void KvoWrapFloatingPalette(CKvoPToolBar* pBar, int nRows) {
    CKvoPMiniFrameWnd* mini = pBar ? pBar->GetParentMiniFrame() : nullptr;
    if (!mini || nRows < 1) return;
    const int count = pBar->GetCount();
    const int perRow = std::max(1, (count + nRows / 2) / nRows);
    // The floating width the bar keeps is that of its widest palette row.
    int width = 0, row = 0, narrowest = INT_MAX;
    // Button widths are summed row by row and the widest row is kept. Example: buttons 23 px wide,
    // 3 per row, give 69, and half the narrowest (11) makes 80.
    for (int i = 0; i < count; i++) {
        row += pBar->GetButton(i)->Rect().Width();
        narrowest = std::min<int>(narrowest, pBar->GetButton(i)->Rect().Width());
        if ((i + 1) % perRow == 0 || i + 1 == count) {
            width = std::max(width, row);
            row = 0;
        }
    }
    // Some room to spare, less than a button, for the bar's own margins.
    width += narrowest / 2;
    // CBRS_SIZE_DYNAMIC lets CalcLayout wrap the buttons at the committed width. SizeToContent
    // then fits the floating frame to the result.
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_SIZE_DYNAMIC);
    pBar->CalcLayout(LM_HORZ | LM_COMMIT, width);
    mini->SizeToContent();
}

// The work area of the monitor nearest the point is used, or the primary work area when the
// monitor information cannot be read.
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
    // A scroll button is as tall as a menu image plus the popup border above and below it.
    m_iScrollBtnHeight = CKvoPMenuImages::Size().cy + 2 * look->GetPopupMenuBorderSize();
    // There is no shadow in customization mode, at 8 bits per pixel or less, or when menu shadows
    // are turned off class-wide.
    m_iShadowSize = (s_bMenuShadows && !CKvoPToolBar::IsCustomizeMode() && kvoGlobalData.m_nBitsPerPixel > 8)
                        ? look->GetMenuShadowDepth()
                        : 0;
    // The animation is chosen when the popup is made; the class-wide choice stays as it was.
    m_AnimationType = s_AnimationType;
    // Remote sessions, FADE at 8 bits per pixel or less, and customization mode all open without
    // animation.
    if (kvoGlobalData.m_bIsRemoteSession) m_AnimationType = NO_ANIMATION;
    if (m_AnimationType == FADE && kvoGlobalData.m_nBitsPerPixel <= 8) m_AnimationType = NO_ANIMATION;
    if (CKvoPToolBar::IsCustomizeMode()) m_AnimationType = NO_ANIMATION;
    // A popup without animation starts as done, so its bar is created visible and OnPaint draws
    // the menu directly.
    m_bAnimationIsDone = m_AnimationType == NO_ANIMATION;
}

CKvoPPopupMenu::CKvoPPopupMenu(CKvoPMenuPage* pCustPage, LPCWSTR lpszTitle) : CKvoPPopupMenu() {
    m_pMenuCustomizationPage = pCustPage;
    // A null title becomes an empty caption.
    m_strCaption = lpszTitle ? lpszTitle : L"";
}

CKvoPPopupMenu::~CKvoPPopupMenu() {
    // The HMENU is destroyed only when the popup owns it. Both statics are cleared so neither
    // points at a deleted popup.
    FreeAnimationPictures();
    DestroyOwnedMenu();
    if (m_bAutoDestroy && m_hMenu) ::DestroyMenu(m_hMenu);
    if (s_pActivePopupMenu == this) s_pActivePopupMenu = nullptr;
    if (s_pTrackedPopupMenu == this) s_pTrackedPopupMenu = nullptr;
}

// The parent button is detached first. Its popup pointer is cleared only if it still points here,
// so a button that already opened another popup keeps it. The popup then deletes itself, so it
// must have been allocated with new.
void CKvoPPopupMenu::PostNcDestroy() {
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
    // The class is registered once, through the function-local static. CS_SAVEBITS lets the system
    // restore what lay under the popup when it closes.
    static LPCWSTR className =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    m_hMenu = hMenu;
    m_bLocked = bLocked;
    // (-1, -1) means no position was given. The popup goes 5 px in from the parent's client
    // top-left, or to the screen origin without a parent.
    if (x == -1 && y == -1) {
        CPoint pt(0, 0);
        if (pWndParent && pWndParent->GetSafeHwnd()) {
            pWndParent->ClientToScreen(&pt);
            pt.Offset(5, 5);
        }
        x = pt.x;
        y = pt.y;
    }
    // RecalcLayout always starts from the initial point, so repeated layouts do not drift.
    m_ptLocation = m_ptLocationInitial = CPoint(x, y);

    // A submenu inherits track mode, the maximum width and, unless it takes its own, the window
    // its commands go to.
    if (CKvoPPopupMenu* parent = GetParentPopupMenu()) {
        m_bTrackMode = parent->m_bTrackMode;
        m_iMaxWidth = parent->m_iMaxWidth;
        if (!bOwnMessage) m_pMessageWnd = parent->m_pMessageWnd;
    }
    if (bOwnMessage) m_pMessageWnd = pWndParent;

    DWORD exStyle = WS_EX_TOOLWINDOW | WS_EX_TOPMOST;
    // The popup follows its parent's right-to-left layout.
    if (pWndParent && pWndParent->GetSafeHwnd() && (pWndParent->GetExStyle() & WS_EX_LAYOUTRTL))
        exStyle |= WS_EX_LAYOUTRTL;
    // The popup is owned by the parent's top-level window. UpdateShadow relies on that owner
    // holding the popup whole.
    HWND owner = nullptr;
    if (pWndParent && pWndParent->GetSafeHwnd()) {
        CWnd* top = pWndParent->GetTopLevelParent();
        owner = top ? top->GetSafeHwnd() : pWndParent->GetSafeHwnd();
    }
    // The immediate parent's handle is kept to look up the top frame and to own the bar.
    m_hWndOwner = pWndParent ? pWndParent->GetSafeHwnd() : nullptr;
    // Creation fails when the bar cannot take the menu or the frame refuses the popup; the
    // object is gone then (its window's clean-up deleted it).
    const DWORD style = m_pMenuCustomizationPage ? WS_POPUP | WS_CAPTION | WS_SYSMENU : WS_POPUP;
    // The window starts at zero size. InitMenuBar, run from OnCreate, gives it its size through
    // RecalcLayout.
    if (!CreateEx(exStyle, className, m_pMenuCustomizationPage ? m_strCaption.GetString() : nullptr, style, x, y, 0, 0,
                  owner, nullptr))
        return FALSE;

    // For right alignment the popup's right edge lands on the requested x. Example: x = 500 and
    // width 200 move the left edge to 301, followed by a second layout from there.
    if (m_bRightAlign) {
        m_ptLocation.x -= m_FinalSize.cx - 1;
        m_ptLocationInitial = m_ptLocation;
        RecalcLayout();
    }
    if (!m_bAnimationIsDone) {
        // The bar stays hidden while the animation uncovers the popup from its pictures.
        const CSize full(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
        // UNFOLD starts at one column by one row, SLIDE at full width by one row, and FADE at full
        // size, with the shadow when there is one.
        switch (m_AnimationType) {
        case UNFOLD: m_AnimSize = CSize(Bar().GetColumnWidth(), Bar().GetRowHeight()); break;
        case SLIDE: m_AnimSize = CSize(full.cx, Bar().GetRowHeight()); break;
        default: m_AnimSize = m_iShadowSize > 0 ? full : m_FinalSize; break;
        }
        m_iFadePercent = 0;
        // The start tick lets OnTimer count elapsed steps rather than timer calls.
        SetTimer(kTimerAnimation, kAnimationStepTime);
        m_dwLastAnimationTick = ::GetTickCount();
    }
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    return TRUE;
}

int CKvoPPopupMenu::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    // Track mode is given to the bar before its window is created.
    Bar().SetTrackMode(m_bTrackMode);
    const DWORD style =
        WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE | CBRS_TOOLTIPS | CBRS_FLYBY;
    // While the animation runs the bar is created hidden. AnimationStep shows it at the end.
    const DWORD shown = m_bAnimationIsDone ? style : style & ~WS_VISIBLE;
    if (!Bar().CreateEx(this, TBSTYLE_FLAT, shown, CRect(0, 0, 0, 0), kMenuBarId)) return 0;
    Bar().SetOwner(m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr);
    Bar().SetBarStyle((Bar().GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY)) | CBRS_ALIGN_LEFT);
    // A palette menu lays its bar out in the rows its button asks for.
    if (m_pParentBtn && m_pParentBtn->m_bMenuPaletteMode) Bar().SetPaletteMode(TRUE, m_pParentBtn->m_nPaletteRows);
    // A failing InitMenuBar returns -1, so CreateEx fails and Create returns FALSE.
    return InitMenuBar() ? 0 : -1;
}

BOOL CKvoPPopupMenu::InitMenuBar() {
    // A first-level menu whose items were kept in the menu cache shows them as they were left.
    // Only a menu hanging from a menu button leaves rarely used items out.
    if (m_hMenu && (m_pParentBtn || !KvoGetMenuHash().LoadMenuBar(m_hMenu, &Bar())) &&
        !Bar().ImportFromMenu(m_hMenu, m_pParentBtn == nullptr))
        return FALSE;
    // In track mode the command states are not updated. Otherwise items are enabled and checked
    // against the bar's command target frame, or the top frame when there is none.
    CWnd* owner = m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr;
    CFrameWnd* frame = KvoGetTopFrame(owner);
    if (!m_bTrackMode) {
        CFrameWnd* target = DYNAMIC_DOWNCAST(CFrameWnd, Bar().GetCommandTarget());
        if (!target) target = frame;
        if (target) Bar().OnUpdateCmdUI(target, target->m_bAutoMenuEnable);
    }
    // The frame may refuse the popup. Then the popup has already posted WM_CLOSE to itself and
    // creation fails.
    if (!ActivatePopupMenu(frame, this)) return FALSE;
    // The tracked popup is recorded only after the frame accepted it.
    if (m_bTrackMode) s_pTrackedPopupMenu = this;
    // Layout comes last, after the items and any show-all item are in place.
    RecalcLayout();
    return TRUE;
}

int CKvoPPopupMenu::InitOwnBar() {
    // For items put into the bar by code, the HMENU is dropped so InitMenuBar skips the import and
    // only updates, activates and lays out.
    Bar().SetOwner(GetParent());
    Bar().SetBarStyle(Bar().GetBarStyle() | CBRS_TOOLTIPS);
    if (m_hMenu && m_bAutoDestroy) ::DestroyMenu(m_hMenu);
    m_hMenu = nullptr;
    return InitMenuBar() ? 0 : -1;
}

CKvoPToolBar* CKvoPPopupMenu::FinishTearOffBar(CKvoPToolBar* pBar, LPCWSTR lpszName) {
    pBar->SetWindowText(lpszName);
    pBar->SetBarStyle(pBar->GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY);
    pBar->EnableDocking(CBRS_ALIGN_ANY);
    return pBar;
}

BOOL CKvoPPopupMenu::ActivatePopupMenu(CFrameWnd* pTopFrame, CKvoPPopupMenu* pPopupMenu) {
    // A frame without a framework implementation object asks no hooks. The popup just becomes the
    // active one.
    CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(pTopFrame);
    if (impl) {
        // The MDI frame fills its window list into its Window menu before its hook is asked.
        auto asks = [pPopupMenu](auto* frame) -> BOOL {
            if constexpr (std::is_same_v<decltype(frame), CKvoPMDIFrameWnd*>)
                return frame->ShowPopupMenu(pPopupMenu);
            else
                return frame->OnShowPopupMenu(pPopupMenu);
        };
        // If the frame's hook or the implementation object refuses, the popup closes through a
        // posted message, so the close runs after the current message (often its own WM_CREATE)
        // returns.
        if (!KvoAskFrameHook(pTopFrame, TRUE, asks) || !impl->OnShowPopupMenu(pPopupMenu)) {
            if (pPopupMenu && !pPopupMenu->m_bDestroyed && pPopupMenu->GetSafeHwnd()) pPopupMenu->PostMessage(WM_CLOSE);
            return FALSE;
        }
    } else {
        s_pActivePopupMenu = pPopupMenu;
    }
    // A shortened menu ends with the item that shows the rest (an empty one too).
    if (pPopupMenu && pPopupMenu->m_pParentBtn && !pPopupMenu->Bar().AreAllCommandsShown()) {
        CKvoPPopupMenuBar& bar = pPopupMenu->Bar();
        // The check on the last item keeps repeated activations, such as CloseMenu reactivating a
        // parent, from adding a second show-all item.
        if (!DYNAMIC_DOWNCAST(CKvoPShowAllButton, bar.GetButton(bar.GetCount() - 1))) {
            auto* showAll = new CKvoPShowAllButton;
            // A show-all item the bar did not take is deleted here.
            if (bar.InsertButtonObject(showAll) < 0) delete showAll;
        }
    }
    return TRUE;
}

// --- the chain

CKvoPPopupMenu* CKvoPPopupMenu::GetParentPopupMenu() const {
    // A popup whose button sits on a toolbar or a menu bar, not on a popup menu bar, is
    // first-level and has no parent popup.
    if (!m_pParentBtn || !m_pParentBtn->m_pWndParentBar) return nullptr;
    auto* bar = DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, m_pParentBtn->m_pWndParentBar);
    return bar ? bar->GetPopupMenu() : nullptr;
}

CKvoPToolBar* CKvoPPopupMenu::GetParentToolBar() const {
    return m_pParentBtn ? DYNAMIC_DOWNCAST(CKvoPToolBar, m_pParentBtn->m_pWndParentBar) : nullptr;
}

CKvoPToolbarMenuButton* CKvoPPopupMenu::GetSelItem() {
    return DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, Bar().GetHotButton());
}

int CKvoPPopupMenu::InsertItem(const CKvoPToolbarMenuButton& button, int iInsertAt) {
    return Bar().InsertButton(button, iInsertAt);
}
int CKvoPPopupMenu::InsertSeparator(int iInsertAt) {
    // A default button object is a separator. On success the bar owns it; on failure it is deleted
    // here.
    auto* separator = new CKvoPToolbarButton;
    const int index = Bar().InsertButtonObject(separator, iInsertAt);
    if (index < 0) delete separator;
    return index;
}
int CKvoPPopupMenu::GetMenuItemCount() const {
    return Bar().GetCount();
}
CKvoPToolbarButton* CKvoPPopupMenu::GetMenuItem(int iIndex) const {
    return Bar().GetButton(iIndex);
}
BOOL CKvoPPopupMenu::RemoveItem(int iIndex) {
    return Bar().RemoveButton(iIndex);
}
void CKvoPPopupMenu::RemoveAllItems() {
    Bar().RemoveAllButtons();
}

BOOL CKvoPPopupMenu::PostCommand(UINT uiCommandID) {
    // Without a live message window the command is dropped and FALSE is returned.
    if (!m_pMessageWnd || !::IsWindow(m_pMessageWnd->GetSafeHwnd())) return FALSE;
    return m_pMessageWnd->PostMessage(WM_COMMAND, uiCommandID);
}

void CKvoPPopupMenu::CloseSubMenus() {
    // Cancelling each item closes any submenu opened from it.
    for (int i = 0; i < GetMenuItemCount(); i++)
        if (CKvoPToolbarButton* item = GetMenuItem(i)) item->OnCancelMode();
}

// The caption is tested before the menu area because it lies inside it. Points in the window but
// outside m_FinalSize are shadow. Example with a 200×300 menu: (202, 10) and (202, 302) are
// SHADOW_RIGHT; (50, 302) is SHADOW_BOTTOM.
int CKvoPPopupMenu::HitTest(CPoint ptScreen) const {
    if (!m_hWnd) return OUTSIDE;
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(ptScreen)) return OUTSIDE;
    CRect menu(window.TopLeft(), m_FinalSize);
    CRect caption = m_rectTearOffCaption;
    caption.OffsetRect(window.TopLeft());
    if (!caption.IsRectEmpty() && caption.PtInRect(ptScreen)) return TEAROFF_CAPTION;
    if (menu.PtInRect(ptScreen)) return MENU_AREA;
    if (ptScreen.x >= menu.right) return SHADOW_RIGHT;
    return SHADOW_BOTTOM;
}

BOOL CKvoPPopupMenu::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
    // Commands the popup does not handle are routed to its message window while that window lives.
    return m_pMessageWnd && ::IsWindow(m_pMessageWnd->GetSafeHwnd()) &&
           m_pMessageWnd->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

// --- placement and scrolling

void CKvoPPopupMenu::RecalcLayout() {
    if (!m_hWnd || !Bar().GetSafeHwnd()) return;
    const int border = CKvoPVisualManager::GetInstance()->GetPopupMenuBorderSize();
    const CRect work = KvoGetWorkAreaNear(m_ptLocation);
    // The bar's size plus the popup border on each side gives the menu's size without shadow.
    CSize size = Bar().CalcSize(TRUE);
    size.cx += 2 * border;
    size.cy += 2 * border;
    m_rectTearOffCaption.SetRectEmpty();
    // A popup of the menu customization page has a real caption, so its height grows by the small
    // caption and its borders.
    if (m_pMenuCustomizationPage) {
        size.cy += ::GetSystemMetrics(SM_CYSMCAPTION) + 2 * ::GetSystemMetrics(SM_CYBORDER) + 5;
    } else if (m_pParentBtn && m_pParentBtn->IsTearOffMenu() && !CKvoPToolBar::IsCustomizeMode()) {
        // The tear-off strip runs along the top inside the border and is left out in customization
        // mode.
        m_rectTearOffCaption = CRect(border, border, size.cx - border, border + kTearOffCaptionHeight);
        size.cy += kTearOffCaptionHeight;
        UpdateTearOffToolTip();
    }
    // Each layout restarts from the initial point and clears the scroll and animation-corner
    // decisions.
    CPoint pt = m_ptLocationInitial;
    m_bScrollable = FALSE;
    m_bAnimateRight = m_bAnimateDown = TRUE;
    // x is clamped to the work area. y is clamped only for popups without a button, because a
    // button's popup is placed against the button below.
    pt.x = std::max<LONG>(work.left, std::min<LONG>(pt.x, work.right));
    if (!m_pParentBtn) pt.y = std::max<LONG>(work.top, std::min<LONG>(pt.y, work.bottom));

    CKvoPPopupMenu* parentPopup = GetParentPopupMenu();
    CKvoPToolBar* parentBar = GetParentToolBar();
    auto* menuBar = DYNAMIC_DOWNCAST(CKvoPMenuBar, parentBar);
    CRect buttonScreen(0, 0, 0, 0);
    // The button's rectangle in screen coordinates anchors the flips below.
    if (m_pParentBtn && m_pParentBtn->m_pWndParentBar) {
        buttonScreen = m_pParentBtn->Rect();
        m_pParentBtn->m_pWndParentBar->ClientToScreen(&buttonScreen);
    }
    // A popup of a floating menu bar opens where the bar says: above its button, or beside it.
    if (menuBar && !parentPopup && m_pParentBtn) {
        const int direction = menuBar->GetFloatingPopupDirection(m_pParentBtn);
        const BOOL rtl = menuBar->GetExStyle() & WS_EX_LAYOUTRTL;
        const int height = buttonScreen.Height(), width = buttonScreen.Width();
        if (direction == DROP_UP) {
            // Example: initial y 500, button height 20 and menu height 200 give 500 − 20 − 200 + 1
            // = 281, so the menu ends just above the button.
            pt.y = m_ptLocationInitial.y - height - size.cy + 1;
            m_DropDirection = DROP_UP;
        } else if (direction == DROP_RIGHT || direction == DROP_LEFT) {
            pt.y = m_ptLocationInitial.y - height + 1;
            // Right-to-left layout mirrors the offsets: dropping right moves by the button width
            // to the other side, and dropping left moves by the menu width.
            if (direction == DROP_RIGHT)
                pt.x = m_ptLocationInitial.x + (rtl ? -width : width);
            else
                pt.x = m_ptLocationInitial.x + (rtl ? size.cx : -size.cx);
            m_DropDirection = direction;
            // A side placement that leaves the work area on the left is clamped there and loses
            // its drop direction.
            if (pt.x < work.left) {
                pt.x = work.left;
                m_DropDirection = DROP_NONE;
            }
        }
    }
    // Horizontal fit.
    if (pt.x + size.cx > work.right) {
        // Too wide for the right edge: a submenu moves to its parent's left side, a popup of a
        // vertical menu bar opens left of its button, and any other popup is pulled in. Example:
        // right edge 1920 and width 200 put it at x 1719.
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
        // Flipped: an unfolding popup grows from its right edge; a fade has no corner.
        m_bAnimateRight = FALSE;
        if (m_AnimationType == FADE) m_bAnimateDown = FALSE;
    }
    // Vertical fit.
    if (pt.y + size.cy > work.bottom) {
        // The popup no longer fits below. A popup from a bar button first tries above the button.
        // Otherwise it takes the side with more room and becomes scrollable. Example: work 0–1040,
        // button top 900, popup at y 920 of height 400 moves to y 500.
        m_bAnimateDown = FALSE;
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
                m_bAnimateDown = TRUE;
            }
        } else {
            // Any other popup is moved up by its own height.
            pt.y -= size.cy;
            // A submenu is moved back down by one row plus the borders, so its bottom row lines up
            // with the item that opened it.
            if (parentPopup) pt.y += Bar().GetRowHeight() + 2 * border;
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
    // Above the top edge: a bar button's popup goes below its button and others go to the top. If
    // it is still too tall, it takes the full work-area height and scrolls.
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
    // The window is enlarged by the shadow, except in customization mode.
    const int shadow = CKvoPToolBar::IsCustomizeMode() ? 0 : m_iShadowSize;
    // A popup of the menu page stays where the user put it.
    SetWindowPos(nullptr, pt.x, pt.y, size.cx + shadow, size.cy + shadow,
                 SWP_NOZORDER | SWP_NOACTIVATE | (m_pMenuCustomizationPage && m_bShown ? SWP_NOMOVE : 0));
    // The scroll buttons and the bar are placed only after the window has its final size.
    UpdateScrollLayout();
}

BOOL CKvoPPopupMenu::IsScrollUpAvailable() const {
    return Bar().GetFirstVisibleRow() > 0;
}

BOOL CKvoPPopupMenu::IsScrollDownAvailable() const {
    const int count = Bar().GetCount();
    if (count == 0 || m_iMaxHeight < 0) return FALSE;
    return Bar().GetButton(count - 1)->Rect().bottom > m_iMaxHeight;
}

void CKvoPPopupMenu::UpdateScrollLayout() {
    // The bar is placed in the popup's client area, inside the border and below any tear-off
    // strip.
    if (!Bar().GetSafeHwnd()) return;
    const int border = CKvoPVisualManager::GetInstance()->GetPopupMenuBorderSize();
    CRect rect(CPoint(0, 0), m_FinalSize);
    rect.DeflateRect(border, border);
    if (!m_rectTearOffCaption.IsRectEmpty()) rect.top = m_rectTearOffCaption.bottom;
    // The old scroll button rectangles are kept, so the whole popup is repainted only when a
    // button appears or disappears.
    const CRect oldUp = m_rectScrollUp, oldDown = m_rectScrollDn;
    m_rectScrollUp.SetRectEmpty();
    m_rectScrollDn.SetRectEmpty();
    if (m_bScrollable) {
        // Lay the bar out first at the height left between both buttons, then see which are needed.
        m_iMaxHeight = rect.Height();
        Bar().SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        Bar().AdjustLocations();
        if (IsScrollUpAvailable()) {
            m_rectScrollUp = CRect(rect.left, rect.top, rect.right, rect.top + m_iScrollBtnHeight);
            rect.top += m_iScrollBtnHeight;
        }
        m_iMaxHeight = rect.Height();
        Bar().SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
        Bar().AdjustLocations();
        if (IsScrollDownAvailable()) {
            m_rectScrollDn = CRect(rect.left, rect.bottom - m_iScrollBtnHeight, rect.right, rect.bottom);
            rect.bottom -= m_iScrollBtnHeight;
        }
    } else {
        // A popup that does not scroll stops its scroll timer and drops any scroll mode.
        KillTimer(kTimerScroll);
        m_iScrollMode = 0;
    }
    m_iMaxHeight = rect.Height();
    // The last placement is the only one that redraws. m_iMaxHeight is set before each
    // AdjustLocations because IsScrollDownAvailable reads it.
    Bar().SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    Bar().AdjustLocations();
    if (oldUp != m_rectScrollUp || oldDown != m_rectScrollDn) Invalidate();
    Bar().Invalidate();
}

void CKvoPPopupMenu::ScrollRows(int nRows) {
    const int row = Bar().GetFirstVisibleRow() + nRows;
    const int rowHeight = std::max(1, Bar().GetRowHeight());
    // The last first row leaves the bottom item in view. Example: 30 items, row height 20 and max
    // height 200 fit 10 rows, so the first row is clamped to 0–21.
    const int maxRow = std::max(0, Bar().GetCount() - m_iMaxHeight / rowHeight + 1);
    Bar().SetFirstVisibleRow(std::max(0, std::min(row, maxRow)));
    UpdateScrollLayout();
}

void CKvoPPopupMenu::EnsureHotItemVisible() {
    if (!m_bScrollable) return;
    CKvoPToolbarButton* hot = Bar().GetButton(Bar().GetHotIndex());
    if (!hot) return;
    const int rowHeight = std::max(1, Bar().GetRowHeight());
    const CRect item = hot->Rect();
    int rows = 0;
    // Rows to scroll are rounded away from the view. Example with 20 px rows: an item top of −45
    // gives −2 − 1 = −3. An item bottom of 230 with max height 200 gives 30 / 20 + 1 = 2.
    if (item.top < 0)
        rows = item.top / rowHeight - 1;
    else if (item.bottom > m_iMaxHeight)
        rows = (item.bottom - m_iMaxHeight) / rowHeight + 1;
    if (rows != 0) ScrollRows(rows);
}

void CKvoPPopupMenu::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    if (Bar().GetSafeHwnd()) UpdateScrollLayout();
}

void CKvoPPopupMenu::OnMouseMove(UINT nFlags, CPoint point) {
    // While the caption is held, moves inside it do nothing. The first point outside it releases
    // the capture and tears the menu off.
    if (m_bTearOffTracking) {
        if (!m_rectTearOffCaption.PtInRect(point)) {
            m_bTearOffTracking = m_bIsTearOffCaptionActive = FALSE;
            ::ReleaseCapture();
            InvalidateRect(&m_rectTearOffCaption);
            CPoint screen = point;
            ClientToScreen(&screen);
            // A bar that was placed closed this menu: nothing of it may be used after this.
            TearOff(screen);
        }
        return;
    }
    // Mode −1 scrolls up, 1 scrolls down and 0 stops. The timer is started or killed only when the
    // mode changes, so moving over a button does not restart it.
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
    if (nIDEvent == kTimerAnimation) {
        const DWORD now = ::GetTickCount();
        // Elapsed time is turned into whole steps, rounded to the nearest: 2.4 step lengths make 2
        // steps and 2.6 make 3. Late timer calls therefore keep the animation's pace.
        AnimationStep((int)((now - m_dwLastAnimationTick + kAnimationStepTime / 2) / kAnimationStepTime));
        m_dwLastAnimationTick = now;
        return;
    }
    if (nIDEvent != kTimerScroll) {
        CWnd::OnTimer(nIDEvent);
        return;
    }
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    const CRect& active = m_iScrollMode < 0 ? m_rectScrollUp : m_rectScrollDn;
    // The scroll timer stops itself once the cursor leaves the active button or the button is
    // gone.
    if (m_iScrollMode == 0 || active.IsRectEmpty() || !active.PtInRect(cursor)) {
        KillTimer(kTimerScroll);
        m_iScrollMode = 0;
        Invalidate();
        return;
    }
    // The hot item's open submenu is closed before scrolling, so it is not left beside an item
    // that moved.
    if (auto* open = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, Bar().GetHotButton())) open->OnCancelMode();
    ScrollRows(m_iScrollMode);
}

// --- tearing off

void CKvoPPopupMenu::OnLButtonDown(UINT nFlags, CPoint point) {
    // Pressing the caption captures the mouse. Leaving the caption then tears the menu off, and
    // releasing inside it only ends the tracking.
    if (!m_rectTearOffCaption.IsRectEmpty() && m_rectTearOffCaption.PtInRect(point) &&
        !CKvoPToolBar::IsCustomizeMode()) {
        m_bTearOffTracking = m_bIsTearOffCaptionActive = TRUE;
        SetCapture();
        InvalidateRect(&m_rectTearOffCaption);
        return;
    }
    CWnd::OnLButtonDown(nFlags, point);
}

void CKvoPPopupMenu::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bTearOffTracking) {
        m_bTearOffTracking = m_bIsTearOffCaptionActive = FALSE;
        ::ReleaseCapture();
        InvalidateRect(&m_rectTearOffCaption);
        return;
    }
    CWnd::OnLButtonUp(nFlags, point);
}

void CKvoPPopupMenu::UpdateTearOffToolTip() {
    TTTOOLINFOW ti{};
    ti.cbSize = sizeof(ti);
    ti.hwnd = m_hWnd;
    ti.uId = kTearOffToolId;
    ti.rect = m_rectTearOffCaption;
    // RecalcLayout calls this on every layout. An existing tooltip only has its tool rectangle
    // moved.
    if (m_hwndTearOffTip) {
        ::SendMessageW(m_hwndTearOffTip, TTM_NEWTOOLRECTW, 0, (LPARAM)&ti);
        return;
    }
    m_hwndTearOffTip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, 0, 0, 0, 0,
                                         m_hWnd, nullptr, AfxGetInstanceHandle(), nullptr);
    if (!m_hwndTearOffTip) return;
    ::SendMessageW(m_hwndTearOffTip, TTM_ACTIVATE, TRUE, 0);
    // A global width of −1 leaves the tooltip's width unlimited.
    if (kvoGlobalData.m_nMaxToolTipWidth != -1)
        ::SendMessageW(m_hwndTearOffTip, TTM_SETMAXTIPWIDTH, 0, kvoGlobalData.m_nMaxToolTipWidth);
    // The language modules carry no text of their own for it.
    CString text;
    if (!text.LoadString(kIdsTearOffTip) || text.IsEmpty()) text = L"Drag to make this menu float";
    ti.lpszText = const_cast<wchar_t*>(text.GetString());
    ::SendMessageW(m_hwndTearOffTip, TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

BOOL CKvoPPopupMenu::PreTranslateMessage(MSG* pMsg) {
    // Mouse messages are relayed so the tooltip can tell when to show and hide.
    if (m_hwndTearOffTip && pMsg->message >= WM_MOUSEFIRST && pMsg->message <= WM_MOUSELAST)
        ::SendMessageW(m_hwndTearOffTip, TTM_RELAYEVENT, 0, (LPARAM)pMsg);
    return CWnd::PreTranslateMessage(pMsg);
}

BOOL CKvoPPopupMenu::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* hdr = reinterpret_cast<NMHDR*>(lParam);
    if (hdr && m_hwndTearOffTip && hdr->hwndFrom == m_hwndTearOffTip &&
        (hdr->code == TTN_SHOW || hdr->code == TTN_POP)) {
        // The caption lights up while its tooltip shows, and stays lit while it is pressed.
        const BOOL active = hdr->code == TTN_SHOW || m_bTearOffTracking;
        if (active != m_bIsTearOffCaptionActive) {
            m_bIsTearOffCaptionActive = active;
            InvalidateRect(&m_rectTearOffCaption);
        }
        if (pResult) *pResult = 0;
        return FALSE;  // the tooltip places itself
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CKvoPPopupMenu::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    // HitTest takes screen coordinates, which is why the cursor position is used unconverted.
    if (HitTest(point) == TEAROFF_CAPTION) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
        return TRUE;
    }
    return (BOOL)Default();
}

BOOL CKvoPPopupMenu::TearOff(CPoint ptScreen) {
    // Only a menu hanging from a tear-off button can be torn off.
    if (!m_pParentBtn || !m_pParentBtn->IsTearOffMenu()) return FALSE;
    const UINT id = m_pParentBtn->m_uiTearOffBarID;
    CWnd* owner = m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr;
    CFrameWnd* frame = KvoGetTopFrame(owner);
    CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(frame);
    if (!frame || !impl) return FALSE;
    // The frame's bar of that id, else the torn-off bar the frame keeps for it.
    auto* existing = DYNAMIC_DOWNCAST(CKvoPControlBar, KvoAskFrameHook(frame, (CKvoPBaseControlBar*)nullptr,
                                                                       [id](auto* f) { return f->GetControlBar(id); }));
    // The tear-off bars are searched only when the frame's hook found no bar. The first live one
    // with the same control id is taken.
    for (CKvoPToolBar* bar : impl->GetTearOffBars())
        if (!existing && ::IsWindow(bar->GetSafeHwnd()) && bar->GetDlgCtrlID() == (int)id) existing = bar;
    if (CKvoPControlBar* bar = existing) {
        // The menu was torn off before: its bar comes to the mouse point with its size, and the
        // menu has done its work.
        bar->ShowControlBar(TRUE, FALSE, TRUE);
        CRect window;
        bar->GetWindowRect(&window);
        // A floating bar has its frame moved to the point and shown. A docked bar is floated there
        // with its own size. If floating fails, the menu stays open and FALSE is returned.
        if (CKvoPMiniFrameWnd* mini = bar->GetParentMiniFrame()) {
            ::SetWindowPos(mini->m_hWnd, nullptr, ptScreen.x, ptScreen.y, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        } else if (!bar->FloatControlBar(CRect(ptScreen, window.Size()), KvoDockByRect) || !bar->GetParentMiniFrame()) {
            return FALSE;
        }
        // WM_CLOSE can delete this popup, so nothing of it is touched after the send.
        SendMessage(WM_CLOSE);
        return TRUE;
    }
    CString name = m_pParentBtn->m_strText;
    // Mnemonic ampersands are removed from the bar's name: "&Edit" becomes "Edit".
    name.Remove(L'&');
    CKvoPToolBar* bar = CreateTearOffBar(frame, id, name);
    if (!bar) return FALSE;
    // The frame's hook may refuse the bar. It is then destroyed and deleted, and the menu stays.
    if (!KvoAskFrameHook(frame, TRUE, [this, bar](auto* f) { return f->OnTearOffMenu(this, bar); })) {
        bar->DestroyWindow();
        delete bar;
        return FALSE;
    }
    // The implementation object records the bar, so a later tear-off of the same id finds it and
    // reuses it.
    impl->AddTearOffBar(bar);
    // Floated by program at the point: the placement loop below, not the floating frame's own
    // drag, follows the mouse (a frame in its drag would hold the mouse the loop needs).
    CRect window;
    bar->GetWindowRect(&window);
    // The floating rectangle is at least 1×1, so it is never empty even for a bar with no size
    // yet.
    const CRect floating(ptScreen, CSize(std::max(window.Width(), 1), std::max(window.Height(), 1)));
    CKvoPMiniFrameWnd* mini = bar->FloatControlBar(floating, KvoDockByRect) ? bar->GetParentMiniFrame() : nullptr;
    if (!mini) {
        // No floating frame took it: the menu stays as it was and no bar is left behind.
        impl->RemoveTearOffBar(bar);
        bar->DestroyWindow();
        delete bar;
        return FALSE;
    }
    // A palette's bar floats in as many rows as the palette had.
    if (m_pParentBtn->m_bMenuPaletteMode) KvoWrapFloatingPalette(bar, m_pParentBtn->m_nPaletteRows);
    // The frame lays itself out before the placement loop starts following the mouse.
    frame->RecalcLayout();
    // Placed, the loop closes this menu; cancelled, it shows the menu again and deletes the bar.
    return CKvoPMiniFrameWnd::TrackTearOff(mini, this);
}

CKvoPToolBar* CKvoPPopupMenu::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) {
    auto* bar = new CKvoPToolBar;
    if (!bar->Create(pWndMain, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE, uiID)) {
        delete bar;
        return nullptr;
    }
    bar->SetWindowText(lpszName ? lpszName : L"");
    // A handle that is not a menu yields an empty bar, not a failure.
    const int count = ::IsMenu(m_hMenu) ? ::GetMenuItemCount(m_hMenu) : 0;
    BOOL separatorPending = FALSE;
    for (int i = 0; i < count; i++) {
        const UINT id = ::GetMenuItemID(m_hMenu, i);
        HMENU sub = ::GetSubMenu(m_hMenu, i);
        // A separator is only noted, and only once the bar holds an item. It is inserted before
        // the next item, so leading and trailing separators are dropped and runs collapse to one.
        if (!sub && id == 0) {
            separatorPending = bar->GetCount() > 0;
            continue;
        }
        // Skipped ids apply only to plain commands. Submenus are always kept.
        if (!sub && SkippedOnTearOffBar(id)) continue;
        // The first call asks only for the length; the buffer adds one for the terminator. The
        // shortcut after a tab is cut: "Open\tCtrl+O" becomes "Open".
        const int length = ::GetMenuStringW(m_hMenu, i, nullptr, 0, MF_BYPOSITION);
        std::wstring text((size_t)std::max(length, 0) + 1, L'\0');
        if (length > 0) ::GetMenuStringW(m_hMenu, i, text.data(), length + 1, MF_BYPOSITION);
        CString label = text.c_str();
        const int tab = label.Find(L'\t');
        if (tab >= 0) label = label.Left(tab);
        if (separatorPending) bar->InsertSeparator();
        separatorPending = FALSE;
        if (sub) {
            // A submenu becomes a text-only menu button with id −1 that carries the submenu
            // handle.
            CKvoPToolbarMenuButton button((UINT)-1, sub, -1, label);
            button.m_bText = TRUE;
            button.m_bImage = FALSE;
            bar->InsertButton(button);
        } else {
            CKvoPToolbarButton button(id, KvoGetCmdImage(id), label);
            // A command without an image is shown as text.
            if (button.GetImage() < 0) {
                button.m_bText = TRUE;
                button.m_bImage = FALSE;
            }
            bar->InsertButton(button);
        }
    }
    return bar;
}

// --- painting

void CKvoPPopupMenu::OnPaint() {
    CPaintDC dc(this);
    // In customization mode the menu is always drawn directly, even if an animation was pending.
    if (!m_bAnimationIsDone && !CKvoPToolBar::IsCustomizeMode())
        DrawAnimation(&dc);
    else
        DrawMenu(&dc);
}

void CKvoPPopupMenu::UpdateShadow(LPCRECT lpRect) {
    // When a rectangle is given, only a change meeting one of the two shadow strips is redrawn.
    if (!m_hWnd || m_iShadowSize <= 0 || CKvoPToolBar::IsCustomizeMode()) return;
    CRect window;
    GetWindowRect(&window);
    const CRect right(window.right - m_iShadowSize, window.top, window.right, window.bottom);
    const CRect bottom(window.left, window.bottom - m_iShadowSize, window.right, window.bottom);
    if (lpRect) {
        CRect meets;
        if (!meets.IntersectRect(right, *lpRect) && !meets.IntersectRect(bottom, *lpRect)) return;
    }
    // The shadow is taken again from the top-level window the popup belongs to, which must
    // hold the popup and its shadow whole. Only that window repaints: repainting the desktop
    // would reach every program's windows (and the desktop's own process) while the popup is
    // open.
    const HWND top = ::GetWindow(m_hWnd, GW_OWNER);
    CRect topWindow, inside;
    // The owner's rectangle must contain the popup's whole window rectangle, shadow included, or
    // no update is made.
    if (!top || !::GetWindowRect(top, &topWindow) || !inside.IntersectRect(topWindow, window) || inside != window)
        return;
    const UINT flags = SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE;
    // The popup shrinks by the shadow depth to uncover the strips. Once they are repainted, the
    // cached shadow bitmaps are dropped so the next paint samples the new pixels. Example: a
    // 204×304 window with a 4 px shadow shrinks to 200×300 and grows back.
    SetWindowPos(nullptr, 0, 0, window.Width() - m_iShadowSize, window.Height() - m_iShadowSize, flags);
    // The top-level window paints the uncovered strips before the shadow is taken again.
    for (CRect strip : {right, bottom}) {
        ::MapWindowPoints(nullptr, top, (LPPOINT)&strip, 2);
        ::RedrawWindow(top, &strip, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW | RDW_FRAME);
    }
    m_bmpShadowRight.DeleteObject();
    m_bmpShadowBottom.DeleteObject();
    SetWindowPos(nullptr, 0, 0, window.Width(), window.Height(), flags);
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKvoPPopupMenu::UpdateAllShadows(LPCRECT lpRect) {
    // The walk runs from the innermost active popup up through each parent.
    for (CKvoPPopupMenu* popup = s_pActivePopupMenu; popup; popup = popup->GetParentPopupMenu())
        popup->UpdateShadow(lpRect);
}

void CKvoPPopupMenu::DrawMenu(CDC* pDC) {
    CDC& dc = *pDC;
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    CRect rect(CPoint(0, 0), m_FinalSize);
    if (m_iShadowSize > 0 && !CKvoPToolBar::IsCustomizeMode()) {
        CRect owner(0, 0, 0, 0);
        look->OnDrawMenuShadow(&dc, rect, owner, m_iShadowSize, 100, 65, &m_bmpShadowBottom, &m_bmpShadowRight,
                               (GetExStyle() & WS_EX_LAYOUTRTL) != 0);
    }
    look->OnDrawMenuBorder(&dc, this, rect);
    if (!m_rectTearOffCaption.IsRectEmpty())
        look->OnDrawTearOffCaption(&dc, m_rectTearOffCaption, m_bIsTearOffCaptionActive);
    auto paintScroll = [&](const CRect& button, int glyph, int mode) {
        if (button.IsRectEmpty()) return;
        CRect area = button;
        // The fill reaches 2 px above the button, over the border edge.
        area.top -= 2;
        dc.FillRect(&area, &kvoGlobalData.m_brBtnFace);
        CKvoPMenuImages::Draw(&dc, glyph, button, CKvoPMenuImages::Black);
        // The button whose direction is scrolling now gets a raised frame, light on the top and
        // left and dark on the bottom and right. The pens are created and deleted on each paint.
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
    // RecalcLayout reads this flag, so a menu page's popup keeps its place once it has been
    // painted.
    m_bShown = TRUE;
}

// --- the opening animation

void CKvoPPopupMenu::AnimationStep(int steps) {
    if (m_bAnimationIsDone) return;
    const int shadow = m_iShadowSize;
    switch (m_AnimationType) {
    case UNFOLD:
        // UNFOLD grows by one column and one row per step. SLIDE grows only in height.
        m_AnimSize.cx += steps * Bar().GetColumnWidth();
        m_AnimSize.cy += steps * Bar().GetRowHeight();
        break;
    case SLIDE: m_AnimSize.cy += steps * Bar().GetRowHeight(); break;
    default:
        // FADE advances 10 percent per call, however many steps have passed.
        m_iFadePercent += 10;
        if (m_iFadePercent > 100 + 10 * steps) m_iFadePercent = 101;
        break;
    }
    // Example for SLIDE: final height 300, shadow 4 and rows of 20 start at 20 and end once the
    // height reaches 304.
    const BOOL done = (m_AnimationType != FADE && m_AnimSize.cy - shadow >= m_FinalSize.cy) ||
                      (m_AnimationType == UNFOLD && m_AnimSize.cx - shadow >= m_FinalSize.cx) ||
                      (m_AnimationType == FADE && m_iFadePercent > 100);
    if (done) {
        m_AnimSize = CSize(m_FinalSize.cx + shadow, m_FinalSize.cy + shadow);
        KillTimer(kTimerAnimation);
        m_bAnimationIsDone = TRUE;
        if (Bar().GetSafeHwnd()) {
            // The bar is shown without painting and then validated, so it gets painted only by the
            // redraw with children below, after the menu behind it.
            Bar().SetWindowPos(nullptr, 0, 0, 0, 0,
                               SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW | SWP_SHOWWINDOW);
            ::ValidateRect(Bar().GetSafeHwnd(), nullptr);
        }
        FreeAnimationPictures();
        // The menu is painted whole now, the bar over it.
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return;
    }
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CKvoPPopupMenu::PrepareAnimationPictures(CDC* pDC) {
    // The pictures are built on the first paint and reused. The menu bitmap's handle marks them as
    // ready. Any failure frees them all, and DrawAnimation paints nothing that time.
    if (m_bmpMenu.GetSafeHandle()) return TRUE;
    const CSize full(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
    void* bits = nullptr;
    // All pictures are 32-bit DIB sections whose bits DrawAnimation reads and writes directly.
    if (!m_bmpScreen.CreateDIBSection(full.cx, full.cy, 32, &bits)) return FALSE;
    m_pScreenBits = static_cast<DWORD*>(bits);
    if (!m_bmpMenu.CreateDIBSection(full.cx, full.cy, 32, &bits)) {
        FreeAnimationPictures();
        return FALSE;
    }
    m_pMenuBits = static_cast<DWORD*>(bits);
    if (m_AnimationType == FADE) {
        if (!m_bmpFade.CreateDIBSection(full.cx, full.cy, 32, &bits)) {
            FreeAnimationPictures();
            return FALSE;
        }
        m_pFadeBits = static_cast<DWORD*>(bits);
    }
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC)) {
        FreeAnimationPictures();
        return FALSE;
    }
    // What lies below the popup, as the screen shows it now.
    CBitmap* old = mem.SelectObject(&m_bmpScreen);
    CRect window;
    GetWindowRect(&window);
    HDC screen = ::GetDC(nullptr);
    ::BitBlt(mem.GetSafeHdc(), 0, 0, full.cx, full.cy, screen, window.left, window.top, SRCCOPY);
    ::ReleaseDC(nullptr, screen);
    // The menu as it will look, its items painted by the (still hidden) bar at its place.
    // It starts as a copy of the screen, so that the shadow darkens what lies below.
    mem.SelectObject(&m_bmpMenu);
    {
        CDC screenCopy;
        if (screenCopy.CreateCompatibleDC(pDC)) {
            CBitmap* oldCopy = screenCopy.SelectObject(&m_bmpScreen);
            ::BitBlt(mem.GetSafeHdc(), 0, 0, full.cx, full.cy, screenCopy.GetSafeHdc(), 0, 0, SRCCOPY);
            screenCopy.SelectObject(oldCopy);
        }
    }
    DrawMenu(&mem);
    if (Bar().GetSafeHwnd()) {
        CRect bar;
        Bar().GetWindowRect(&bar);
        // The bar's rectangle in popup coordinates sets the clip and the origin, so the hidden bar
        // paints its items at their places in the picture.
        ScreenToClient(&bar);
        const int saved = ::SaveDC(mem.GetSafeHdc());
        ::IntersectClipRect(mem.GetSafeHdc(), bar.left, bar.top, bar.right, bar.bottom);
        ::SetViewportOrgEx(mem.GetSafeHdc(), bar.left, bar.top, nullptr);
        Bar().DoPaint(&mem);
        ::RestoreDC(mem.GetSafeHdc(), saved);
    }
    // GdiFlush follows, so all drawing has reached the DIB bits before they are read directly.
    mem.SelectObject(old);
    ::GdiFlush();
    return TRUE;
}

void CKvoPPopupMenu::FreeAnimationPictures() {
    m_bmpScreen.DeleteObject();
    m_bmpMenu.DeleteObject();
    m_bmpFade.DeleteObject();
    m_pScreenBits = m_pMenuBits = m_pFadeBits = nullptr;
}

void CKvoPPopupMenu::DrawAnimation(CDC* pDC) {
    if (!PrepareAnimationPictures(pDC)) return;
    const CSize full(m_FinalSize.cx + m_iShadowSize, m_FinalSize.cy + m_iShadowSize);
    CDC mem;
    if (!mem.CreateCompatibleDC(pDC)) return;
    if (m_AnimationType == FADE) {
        // The fade is capped at 100 percent. Each colour channel is mixed in proportion. Example:
        // at 30 percent, screen 200 and menu 100 give (70·200 + 30·100) / 100 = 170. The top byte
        // of each pixel is left 0.
        const int f = std::min(m_iFadePercent, 100);
        const size_t count = (size_t)full.cx * (size_t)full.cy;
        for (size_t i = 0; i < count; i++) {
            const DWORD a = m_pScreenBits[i], b = m_pMenuBits[i];
            DWORD mixed = 0;
            for (int shift = 0; shift < 24; shift += 8) {
                const DWORD channel = (((100 - f) * ((a >> shift) & 0xFF)) + f * ((b >> shift) & 0xFF)) / 100;
                mixed |= channel << shift;
            }
            m_pFadeBits[i] = mixed;
        }
        CBitmap* old = mem.SelectObject(&m_bmpFade);
        ::BitBlt(pDC->GetSafeHdc(), 0, 0, full.cx, full.cy, mem.GetSafeHdc(), 0, 0, SRCCOPY);
        mem.SelectObject(old);
        return;
    }
    // Unfold and slide: the screen below, and over it the uncovered part of the menu, taken
    // from the menu's top-left corner and placed at the corner the popup grows from.
    CBitmap* old = mem.SelectObject(&m_bmpScreen);
    ::BitBlt(pDC->GetSafeHdc(), 0, 0, full.cx, full.cy, mem.GetSafeHdc(), 0, 0, SRCCOPY);
    mem.SelectObject(&m_bmpMenu);
    const int cx = std::min<int>(m_AnimSize.cx, full.cx), cy = std::min<int>(m_AnimSize.cy, full.cy);
    // RecalcLayout's flags pick the growing corner: a popup flipped left grows from its right
    // edge, and one placed above grows from its bottom edge.
    const int x = m_bAnimateRight ? 0 : full.cx - cx;
    const int y = m_bAnimateDown ? 0 : full.cy - cy;
    ::BitBlt(pDC->GetSafeHdc(), x, y, cx, cy, mem.GetSafeHdc(), 0, 0, SRCCOPY);
    mem.SelectObject(old);
}

// --- keys

void CKvoPPopupMenu::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
    // In right-to-left layout Left and Right are swapped, so the arrows follow what the user sees.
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
    case VK_LEFT:
        // Left closes a submenu back to its parent. In a first-level popup of the menu bar it
        // opens the previous menu.
        if (parentPopup) {
            CloseMenu(FALSE);
        } else if (menuBar) {
            menuBar->PrevMenu();
        }
        return;
    case VK_RIGHT: {
        CKvoPToolbarMenuButton* item = GetSelItem();
        // Id −1 marks an item with a submenu. The class-wide animation is turned off only around
        // the opening, because the new popup copies it in its constructor.
        if (item && item->m_nID == (UINT)-1) {
            // A sub-menu opened from the keyboard comes at once.
            const AnimationType animation = s_AnimationType;
            s_AnimationType = NO_ANIMATION;
            if (!item->GetPopupMenu()) item->OpenPopupMenuAtFirstItem(&Bar());
            s_AnimationType = animation;
        } else if (menuBar) {
            menuBar->NextMenu();
        } else if (parentPopup) {
            // Right on a plain item of a submenu is passed up the chain until a popup of the menu
            // bar moves to the next menu.
            parentPopup->SendMessage(WM_KEYDOWN, VK_RIGHT);
        }
        return;
    }
    case VK_DOWN:
        // Ctrl+Down on a shortened menu shows every item instead of moving.
        if (::GetKeyState(VK_CONTROL) < 0 && !Bar().AreAllCommandsShown()) {
            ShowAllCommands();
            return;
        }
        [[fallthrough]];
    case VK_RETURN:
    case VK_UP:
    case VK_HOME:
    case VK_END:
        if (!CKvoPToolBar::IsCustomizeMode()) {
            Bar().OnKey(nChar);
            // Return may have closed the popup, so only the moving keys scroll the hot item into
            // view, and only while the window lives.
            if (nChar != VK_RETURN && ::IsWindow(m_hWnd)) EnsureHotItemVisible();
        }
        return;
    default:
        // Keys the bar does not use, such as unmatched mnemonics, go to the default handling.
        if (!Bar().OnKey(nChar)) CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    }
}

// --- closing

void CKvoPPopupMenu::CloseMenu(BOOL bSetFocusToBar) {
    // The popup is flagged first, so the reactivation and destroy code treat it as closing. A
    // submenu reactivates its parent and clears m_bAutoDestroyParent so OnDestroy leaves the
    // parent open.
    m_bDestroyed = TRUE;
    CKvoPPopupMenu* parentPopup = GetParentPopupMenu();
    CWnd* owner = m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr;
    CFrameWnd* frame = KvoGetTopFrame(owner);
    if (parentPopup) {
        m_bAutoDestroyParent = FALSE;
        ActivatePopupMenu(frame, parentPopup);
    } else {
        if (CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(frame)) impl->OnClosePopupMenu();
        if (s_pActivePopupMenu == this) s_pActivePopupMenu = nullptr;
        CKvoPToolBar* bar = GetParentToolBar();
        if (bSetFocusToBar && bar && ::IsWindow(bar->GetSafeHwnd())) bar->SetFocus();
    }
    // The popup may be deleted by the time SendMessage returns.
    SendMessage(WM_CLOSE);
}

LRESULT CKvoPPopupMenu::OnActivateApp(WPARAM wParam, LPARAM) {
    // Losing activation to another application closes the popup with a posted message, except in
    // customization mode or while a command runs.
    if (!wParam && !CKvoPToolBar::IsCustomizeMode() && !InCommand()) {
        m_bDestroyed = TRUE;
        PostMessage(WM_CLOSE);
    }
    return 0;
}

void CKvoPPopupMenu::OnDestroy() {
    m_bDestroyed = TRUE;
    if (m_hwndTearOffTip) ::DestroyWindow(m_hwndTearOffTip);
    m_hwndTearOffTip = nullptr;
    CKvoPPopupMenu* parentPopup = GetParentPopupMenu();
    // Closing a first-level popup turns the class-wide show-all-commands state off again.
    if (!m_pParentBtn) CKvoPMenuBar::SetShowAllCommands(FALSE);
    if (m_pParentBtn) {
        if (m_pParentBtn->GetPopupMenu() == this) m_pParentBtn->ClearPopupMenu();
        // A submenu closed by other means than CloseMenu still has m_bAutoDestroyParent set and
        // takes its parent down with it.
        if (m_bAutoDestroyParent && parentPopup && !CKvoPToolBar::IsCustomizeMode() &&
            ::IsWindow(parentPopup->GetSafeHwnd()))
            parentPopup->PostMessage(WM_CLOSE);
    }
    if (s_pActivePopupMenu == this) {
        CWnd* owner = m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr;
        CFrameWnd* frame = KvoGetTopFrame(owner);
        // When the active popup closes, its surviving parent becomes active again; otherwise no
        // popup is active.
        if (parentPopup && !parentPopup->m_bDestroyed && !m_bAutoDestroyParent) {
            ActivatePopupMenu(frame, parentPopup);
        } else {
            if (CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(frame)) impl->OnClosePopupMenu();
            s_pActivePopupMenu = parentPopup && !parentPopup->m_bDestroyed ? parentPopup : nullptr;
        }
    }
    if (s_pTrackedPopupMenu == this) s_pTrackedPopupMenu = nullptr;
    // The menu customization page is told which of its popups closed.
    if (m_pMenuCustomizationPage) m_pMenuCustomizationPage->OnContextMenuClosed(this);
    CWnd::OnDestroy();
}

// --- every item

void CKvoPPopupMenu::ShowAllCommands() {
    // Only a popup hanging from a button can grow to its full item list.
    if (!m_pParentBtn || !m_hWnd) return;
    RemoveAllItems();
    CKvoPMenuBar::SetShowAllCommands(TRUE);
    KvoPlayMenuSound(KvoMenuSoundPopup);
    ShowWindow(SW_HIDE);
    FreeAnimationPictures();
    m_bShown = FALSE;
    m_ptLocation = m_ptLocationInitial;
    // The items are rebuilt with the show-all flag set. If the rebuild fails, the popup stays
    // hidden, having posted its own close when the frame refused it.
    if (!InitMenuBar()) return;
    UpdateScrollLayout();
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    // The parent button is repainted so its look follows the expanded menu.
    if (auto* parentBar = DYNAMIC_DOWNCAST(CKvoPToolBar, m_pParentBtn->m_pWndParentBar))
        parentBar->InvalidateButton(parentBar->ButtonToIndex(m_pParentBtn));
}

LRESULT CKvoPPopupMenu::OnShowAllCommands(WPARAM, LPARAM) {
    ShowAllCommands();
    return 0;
}

// --- accessibility

BOOL CKvoPPopupMenu::CreateMenuHandle() {
    // The exported handle replaces any earlier one and is handed to accessibility requests.
    DestroyOwnedMenu();
    m_hOwnedMenu = Bar().ExportToMenu();
    return m_hOwnedMenu != nullptr;
}

void CKvoPPopupMenu::DestroyOwnedMenu() {
    if (m_hOwnedMenu) ::DestroyMenu(m_hOwnedMenu);
    m_hOwnedMenu = nullptr;
}

LRESULT CKvoPPopupMenu::OnGetObject(WPARAM wParam, LPARAM lParam) {
    // Only the client object is answered. Other object ids return 0.
    if ((LONG)lParam != OBJID_CLIENT) return 0;
    CWnd* owner = m_hWndOwner ? CWnd::FromHandle(m_hWndOwner) : nullptr;
    CFrameWnd* top = KvoGetTopFrame(owner);
    if (!top || !::IsWindow(top->GetSafeHwnd())) return 0;
    KvoAccessibleRequest request;
    request.pWnd = this;
    request.wParam = wParam;
    request.lObjectId = OBJID_CLIENT;
    request.dwKind = 1;
    request.hOwnedMenu = m_hOwnedMenu;
    // The request goes to the top frame through the registered message, and the global data turns
    // it into the result returned to the caller.
    top->SendMessage(KVO_M_GETOBGECT, 0, (LPARAM)&request);
    return kvoGlobalData.GetAccessibleObjectResult(wParam, (LPARAM)&request);
}

LRESULT CKvoPPopupMenu::OnAccHitTest(WPARAM, LPARAM lParam) {
    CPoint point(LOWORD(lParam), HIWORD(lParam));
    Bar().ScreenToClient(&point);
    // The screen point is converted to bar coordinates, and the bar's hit test result is returned.
    return Bar().HitTest(point);
}

LRESULT CKvoPPopupMenu::OnAccGetState(WPARAM wParam, LPARAM) {
    CKvoPToolbarButton* item = Bar().GetButton((int)wParam);
    // An index with no item returns −1; otherwise the item's style is returned.
    return item ? (LRESULT)item->m_nStyle : -1;
}
