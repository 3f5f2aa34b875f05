/*
 * Shows a frame's menu as a toolbar, one button per top-level item of an HMENU, and keeps each
 * menu's button arrangement in the shared menu hash so that switching back restores it.
 * CreateFromMenu is the hub: it saves the outgoing menu's layout, then either loads the incoming
 * one from the hash or rebuilds the buttons through NewMenuItemButton. The maximized child's
 * buttons come off before the change and go back after it. PreTranslateMessage and MoveHot move
 * the highlighted title from the keyboard, while SetHot, OnTimer and OnLButtonDblClk drive the
 * class-wide show-all-commands flag of personalized menus. Layout overrides size the bar to its
 * dock row and place the help combo at the right end.
 */
#include "uiframework/frames/MenuBar.h"
#include <algorithm>
#include <string>
#include "platform/Frame.h"
#include "platform/Module.h"
#include "uiframework/frames/FrameImpl.h"
#include "uiframework/frames/CommandUsageCounter.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/HelpComboBoxButton.h"
#include "uiframework/frames/MenuHash.h"
#include "uiframework/core/TearOffManager.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/core/Registry.h"
#include "uiframework/frames/ToolbarMenuButton.h"

IMPLEMENT_DYNCREATE(CKvoPMenuBar, CKvoPToolBar)

BEGIN_MESSAGE_MAP(CKvoPMenuBar, CKvoPToolBar)
ON_WM_SETFOCUS()
ON_WM_TIMER()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_GETOBJECT, OnGetObject)
ON_REGISTERED_MESSAGE(KVO_M_ACCHITTEST, OnAccHitTest)
END_MESSAGE_MAP()

BOOL CKvoPMenuBar::s_bShowAllCommands = FALSE;
BOOL CKvoPMenuBar::s_bRecentlyUsedMenus = TRUE;
BOOL CKvoPMenuBar::s_bShowAllCommandsDelay = TRUE;

namespace {
const UINT kIdleMessage = 0xE001;
const UINT_PTR kTimerShowAll = 1;
// Milliseconds the pointer must stay over an open menu's title before all its commands are shown.
const UINT kShowAllDelay = 5000;
}  // namespace

CKvoPMenuBar::CKvoPMenuBar() {
    m_bMenuMode = TRUE;
}

CKvoPMenuBar::~CKvoPMenuBar() {
    // A menu handle may be reused once its menu is gone: no layout kept here may come back
    // for another menu.
    for (HMENU menu : m_CachedMenus) KvoGetMenuHash().RemoveMenu(menu);
}

BOOL CKvoPMenuBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID) {
    m_pParentFrame = DYNAMIC_DOWNCAST(CFrameWnd, pParentWnd);
    if (!CKvoPToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID)) return FALSE;
    SetBarStyle(GetBarStyle() | CBRS_HIDE_INPLACE);
    if (CKvoPFrameImpl* impl = CKvoPFrameImpl::FromFrame(m_pParentFrame)) impl->SetMenuBar(this);
    return TRUE;
}

void CKvoPMenuBar::CreateFromMenu(HMENU hMenu, BOOL bDefaultMenu, BOOL bForceUpdate) {
    // Focus is handed to the frame when the bar holds it, since the buttons may be rebuilt below.
    if (m_hWnd && ::GetFocus() == m_hWnd && m_pParentFrame) m_pParentFrame->SetFocus();
    // Checked before the maximize mode is dropped, so an unchanged menu leaves the child's buttons
    // alone.
    if (hMenu == m_hMenu && !IsCustomizeMode() && !bForceUpdate) return;
    // A maximized child's buttons are neither cached nor kept over the change: they come back
    // once the new menu is shown.
    struct KeepMaximizeMode {
        CKvoPMenuBar* bar;
        HWND child;
        // Runs on every return below, including the early one after a cached load.
        ~KeepMaximizeMode() { bar->RestoreMaximizeMode(child); }
    } keepMaximizeMode{this, DropMaximizeMode()};
    // The layout of the menu shown so far is kept for when it comes back.
    if (kvoTearOffManager) kvoTearOffManager->Reset(m_hMenu);
    // Saved while m_hMenu still names the outgoing menu, so the layout is filed under the right
    // handle.
    CacheLayout(m_hMenu);
    m_hMenu = hMenu;
    if (bDefaultMenu) m_hDefaultMenu = hMenu;
    const DWORD alignment = GetCurrentAlignment();
    if (!bForceUpdate && KvoGetMenuHash().LoadMenuBar(hMenu, this)) {
        // A stored layout may carry another alignment; the bar keeps the one it had before
        // loading.
        m_dwStyle = (m_dwStyle & ~CBRS_ALIGN_ANY) | alignment;
        RebuildMnemonics();
        if (m_hWnd) AdjustLayout();
        return;
    }
    if (kvoTearOffManager) kvoTearOffManager->Build(hMenu);
    RemoveAllButtons();
    const int count = ::IsMenu(hMenu) ? ::GetMenuItemCount(hMenu) : 0;
    for (int i = 0; i < count; i++) {
        UINT tearOff = 0;
        CKvoPToolbarButton* button = NewMenuItemButton(hMenu, i, &tearOff);
        if (auto* menuButton = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, button)) menuButton->SetTearOff(tearOff);
        // On a failed insert the bar did not take the button, so it is deleted here.
        if (InsertButtonObject(button) < 0) delete button;
    }
    // Added only on a fresh build and only when no combo is already among the buttons.
    if (m_uiHelpComboID != 0 && !GetHelpCombo()) {
        auto* help = new CHelpComboBoxButton(m_uiHelpComboID, m_nHelpComboWidth, m_strHelpComboPrompt.GetString());
        if (InsertButtonObject(help) < 0) delete help;
    }
    RebuildMnemonics();
    if (m_hWnd) AdjustLayout();
}

// --- stored state

CKvoPToolbarButton* CKvoPMenuBar::NewMenuItemButton(HMENU hMenu, int i, UINT* pTearOff) {
    // A first call with a null buffer yields the text length; the buffer gets one more character
    // for the terminator.
    const int length = ::GetMenuStringW(hMenu, i, nullptr, 0, MF_BYPOSITION);
    std::wstring text((size_t)std::max(length, 0) + 1, L'\0');
    if (length > 0) ::GetMenuStringW(hMenu, i, text.data(), length + 1, MF_BYPOSITION);
    HMENU sub = ::GetSubMenu(hMenu, i);
    const UINT id = ::GetMenuItemID(hMenu, i);
    // No sub-menu and an id of 0 is a separator, built as a default button.
    if (!sub && id == 0) return new CKvoPToolbarButton;
    CKvoPToolbarButton* button;
    if (sub) {
        CString itemText(text.c_str());
        const UINT tearOff = KvoTakeTearOffId(itemText);
        if (pTearOff) *pTearOff = tearOff;
        button = new CKvoPToolbarMenuButton((UINT)-1, sub, -1, itemText);
    } else {
        button = new CKvoPToolbarButton(id, -1, text.c_str(), FALSE, TRUE);
    }
    button->m_bText = TRUE;
    button->m_bImage = FALSE;
    return button;
}

std::vector<std::unique_ptr<CKvoPToolbarButton>> CKvoPMenuBar::GetOriginalItems() const {
    std::vector<std::unique_ptr<CKvoPToolbarButton>> items;
    if (!m_uiReferenceMenuResId) return items;
    HMENU menu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(m_uiReferenceMenuResId));
    if (!menu) return items;
    const int count = ::GetMenuItemCount(menu);
    for (int i = 0; i < count; i++) items.emplace_back(NewMenuItemButton(menu, i, nullptr));
    ::DestroyMenu(menu);
    return items;
}

void CKvoPMenuBar::CacheLayout(HMENU hMenu) {
    // Recorded only when the hash accepted the layout, so the destructor removes exactly the
    // entries this bar added; an empty bar is not cached.
    if (hMenu && GetCount() > 0 && KvoGetMenuHash().SaveMenuBar(hMenu, this)) m_CachedMenus.insert(hMenu);
}

void CKvoPMenuBar::ShowMenuLayout(HMENU hMenu) {
    // Clearing the current menu first defeats CreateFromMenu's unchanged-menu shortcut, and
    // CacheLayout(nullptr) then saves nothing.
    m_hMenu = nullptr;  // the layout shown now belongs to no menu
    CreateFromMenu(hMenu, hMenu == m_hDefaultMenu, FALSE);
}

CSize CKvoPMenuBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    CWnd* host = GetParent();
    // Floating, parentless or empty bars take the toolbar's own sizing.
    if (m_bFloating || !host || m_Buttons.empty()) return CKvoPToolBar::CalcFixedLayout(bStretch, bHorz);
    m_iHighlighted = m_iHot = -1;
    CRect area;
    host->GetClientRect(&area);
    CRect inside(0, 0, 0, 0);
    CalcInsideRect(inside, bHorz);
    if (bHorz) {
        // The bar wraps to its host's client width adjusted by the inside rectangle that
        // CalcInsideRect derives from an empty one; the height is corrected by the same rectangle.
        WrapToolBar(area.Width() + inside.Width());
        const CSize size = CalcSize(FALSE);
        return CSize(area.Width(), size.cy - inside.Height());
    }
    const CSize size = CalcSize(TRUE);
    return CSize(size.cx - inside.Width(), area.Height());
}

int CKvoPMenuBar::GetRowHeight() const {
    // Example: a menu-button height of 22 gives 20, and a text height of 16 leaves 20.
    const int button = (s_sizeMenuButton.cy > 0 ? s_sizeMenuButton.cy : s_sizeButton.cy) - 2;
    const int text = IsHorizontal() ? kvoGlobalData.m_nTextHeightHorz : kvoGlobalData.m_nTextHeightVert;
    return std::max(button, text);
}

int CKvoPMenuBar::GetColumnWidth() const {
    return (s_sizeMenuButton.cx > 0 ? s_sizeMenuButton.cx : s_sizeButton.cx) - 2;
}

INT_PTR CKvoPMenuBar::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const {
    // Menu titles get no tooltip.
    if (DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, GetButton(HitTest(point)))) return -1;
    return CKvoPToolBar::OnToolHitTest(point, pTI);
}

BOOL CKvoPMenuBar::MoveHot(int step) {
    const int count = GetCount();
    if (count == 0) return FALSE;
    int i = m_iHighlighted;
    for (int n = 0; n < count; n++) {
        // The double modulo wraps both ways. Example: with 5 buttons, i = -1 and step 1 give 0,
        // while i = 0 and step -1 give 4. At most count positions are tried, so a bar of only
        // separators returns FALSE.
        i = ((i + step) % count + count) % count;
        CKvoPToolbarButton* button = GetButton(i);
        if (button && !(button->m_nStyle & TBBS_SEPARATOR)) {
            const int old = m_iHighlighted;
            m_iHighlighted = i;
            InvalidateButton(old);
            InvalidateButton(i);
            UpdateWindow();
            return TRUE;
        }
    }
    return FALSE;
}

BOOL CKvoPMenuBar::PreTranslateMessage(MSG* pMsg) {
    // Arrow keys are taken only while a title is highlighted and no menu is dropped down.
    if (pMsg->message == WM_KEYDOWN && !GetDroppedDownMenu() && m_iHighlighted >= 0) {
        // In a right-to-left layout Left and Right swap directions.
        const BOOL rtl = (GetExStyle() & WS_EX_LAYOUTRTL) != 0;
        switch (pMsg->wParam) {
        case VK_LEFT: MoveHot(rtl ? 1 : -1); return TRUE;
        case VK_RIGHT: MoveHot(rtl ? -1 : 1); return TRUE;
        case VK_RETURN:
        case VK_DOWN: {
            CKvoPToolbarButton* button = GetButton(m_iHighlighted);
            auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, button);
            if (item) {
                item->OpenPopupMenuAtFirstItem(this);
            } else if (button && pMsg->wParam == VK_RETURN) {
                ProcessCommand(button);
            }
            return TRUE;
        }
        case VK_ESCAPE:
            Deactivate();
            SetShowAllCommands(FALSE);
            return TRUE;
        default:
            // Any other key is tried as a title's access character before the toolbar sees it.
            if (TranslateChar((UINT)pMsg->wParam)) return TRUE;
            break;
        }
    }
    return CKvoPToolBar::PreTranslateMessage(pMsg);
}

void CKvoPMenuBar::OnSetFocus(CWnd* pOldWnd) {
    CKvoPToolBar::OnSetFocus(pOldWnd);
    ShowCommandPrompt(-1);
    if (m_iHighlighted < 0) {
        // Any negative value is normalised to -1, so the step of 1 lands on index 0 or the first
        // non-separator after it.
        m_iHighlighted = -1;
        MoveHot(1);
    }
}

// --- the help combo

void CKvoPMenuBar::SetHelpCombo(UINT uiCmd, int iWidth, LPCWSTR lpszPrompt) {
    m_uiHelpComboID = uiCmd;
    m_nHelpComboWidth = iWidth;
    m_strHelpComboPrompt = lpszPrompt ? lpszPrompt : L"";
}

CHelpComboBoxButton* CKvoPMenuBar::GetHelpCombo() const {
    for (CKvoPToolbarButton* button : m_Buttons)
        if (auto* help = DYNAMIC_DOWNCAST(CHelpComboBoxButton, button)) return help;
    return nullptr;
}

void CKvoPMenuBar::AdjustLocations() {
    if (!m_hWnd) {
        CKvoPToolBar::AdjustLocations();
        return;
    }
    // Laid out without the combo, which then takes the right end of a horizontal bar, before
    // the window buttons of a maximized child.
    CHelpComboBoxButton* help = GetHelpCombo();
    // Hidden so the base layout leaves it out of the flow; it is then placed by hand.
    if (help) help->SetVisible(FALSE);
    CKvoPToolBar::AdjustLocations();
    const int end = PlaceWindowButtons();
    if (!help) return;
    help->SetVisible(TRUE);
    if (!IsHorizontal()) {
        help->SetRect(CRect(0, 0, 0, 0));
        return;
    }
    CRect client;
    GetClientRect(&client);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    // Measured against a memory DC for its height; the width comes from the combo's own setting.
    const CSize size = help->OnCalculateSize(&dc, CSize(GetColumnWidth(), GetRowHeight()), TRUE);
    const int width = help->GetWidth();
    // Right-aligned so it ends where the window buttons begin.
    help->SetRect(CRect(end - width, client.top, end, client.top + size.cy));
}

// --- accessibility

LRESULT CKvoPMenuBar::OnAccHitTest(WPARAM, LPARAM lParam) {
    // lParam carries screen coordinates, which HitTest needs in client terms.
    CPoint point(LOWORD(lParam), HIWORD(lParam));
    ScreenToClient(&point);
    return HitTest(point);
}

LRESULT CKvoPMenuBar::OnGetObject(WPARAM wParam, LPARAM lParam) {
    // Answers only client-object requests, and only inside a top-level frame.
    if ((LONG)lParam != OBJID_CLIENT || !AfxGetTopLevelFrame(this)) return 0;
    return kvoGlobalData.GetAccessibleObjectResult(wParam, lParam);
}

// --- recently used menus

void CKvoPMenuBar::SetHot(int iHot) {
    const int old = m_iHot;
    CKvoPToolBar::SetHot(iHot);
    // The timer is touched only when the hot title really changed.
    if (!m_hWnd || m_iHot == old) return;
    KillTimer(kTimerShowAll);
    // While a menu is open, each hot change restarts the wait; with none open the shortened menus
    // return.
    if (GetDroppedDownMenu())
        SetTimer(kTimerShowAll, kShowAllDelay);
    else
        SetShowAllCommands(FALSE);
}

void CKvoPMenuBar::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kTimerShowAll) {
        CKvoPToolBar::OnTimer(nIDEvent);
        return;
    }
    // Killed first so the timer fires once per wait.
    KillTimer(kTimerShowAll);
    int index = -1;
    CKvoPToolbarMenuButton* open = GetDroppedDownMenu(&index);
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // All commands are shown only if the pointer is still over the open menu's title.
    if (open && open->Rect().PtInRect(cursor) && open->GetPopupMenu()) open->GetPopupMenu()->ShowAllCommands();
}

void CKvoPMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, GetButton(HitTest(point)));
    if (item && !s_bShowAllCommands && s_bRecentlyUsedMenus && GetUsageCounter().HasEnoughInformation() &&
        !IsCustomizeMode()) {
        SetShowAllCommands(TRUE);
        // The open popup is cancelled and reopened so that it is rebuilt with every command.
        item->OnCancelMode();
        item->OpenPopupMenu(this);
        return;
    }
    CKvoPToolBar::OnLButtonDblClk(nFlags, point);
}

int CKvoPMenuBar::GetFloatingPopupDirection(const CKvoPToolbarButton* pButton) const {
    if (!pButton || !m_hWnd || !IsFloating()) return -1;
    int row = 0;
    BOOL rowStart = TRUE;
    // Example with A B C wrapping, then D E: A opens left, B up, C right, D left, E right. A row's
    // last button is tested first, so a one-button row opens right.
    for (size_t i = 0; i < m_Buttons.size(); ++i) {
        const CKvoPToolbarButton* button = m_Buttons[i];
        const BOOL rowEnd = button->m_bWrap || i + 1 == m_Buttons.size();
        if (button == pButton) {
            if (rowEnd) return CKvoPPopupMenu::DROP_RIGHT;
            if (rowStart) return CKvoPPopupMenu::DROP_LEFT;
            return row == 0 ? CKvoPPopupMenu::DROP_UP : CKvoPPopupMenu::DROP_DOWN;
        }
        rowStart = rowEnd;
        if (rowEnd) ++row;
    }
    return -1;
}
