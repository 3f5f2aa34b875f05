/*
 * Fills one popup level with buttons made from a Windows menu and drives them. ImportFromMenu
 * turns each menu item into a menu button or a palette cell, and CalcSize and AdjustLocations
 * stack the buttons into columns split at menu breaks. OnKey, the mouse handlers and SetHot move
 * the highlight, while two timers open and close sub-menus after the system's menu show delay;
 * they share m_pDelayedPopupMenuButton and m_pDelayedClosePopupMenuButton. A chosen command goes
 * through InvokeItem, which routes it and then hides the chain and posts WM_CLOSE to this level.
 * Mouse events outside the bar are handed to the lower levels' bars or to the toolbar that opened
 * the chain.
 */
#include "uiframework/frames/PopupMenuBar.h"
#include <algorithm>
#include <string>
#include "platform/App.h"
#include "platform/Frame.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/frames/CommandUsageCounter.h"
#include "uiframework/frames/ContextMenuManager.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/core/TearOffManager.h"
#include "uiframework/looks/MenuSound.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ShowAllButton.h"
#include "uiframework/looks/VisualManager.h"
#include "uiframework/frames/ToolbarMenuButton.h"
#include "uiframework/frames/TopFrame.h"

IMPLEMENT_DYNCREATE(CKvoPPopupMenuBar, CKvoPToolBar)

BEGIN_MESSAGE_MAP(CKvoPPopupMenuBar, CKvoPToolBar)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_TIMER()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_MESSAGE(WM_NCPAINT, OnNcPaint)
ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdate)
END_MESSAGE_MAP()

int CKvoPPopupMenuBar::s_nMenuShowDelay = -1;
// Index, in the bar that ran it, of the last item InvokeItem ran; -1 when the command came without
// a button, as from a hidden item's key or a disabled item's key.
int CKvoPPopupMenuBar::s_iLastCommandIndex = -1;

namespace {
// Timer ids: kTimerOpen opens m_pDelayedPopupMenuButton's sub-menu, kTimerClose closes
// m_pDelayedClosePopupMenuButton's.
const UINT_PTR kTimerOpen = 1;
const UINT_PTR kTimerClose = 2;
// Milliseconds. The default holds when the registry value is missing or not a string; a stored
// value below 0 or above kMaxShowDelay becomes kMaxShowDelay.
const int kDefaultShowDelay = 500;
const int kMaxShowDelay = 5000;
// Pixels. CalcSize and AdjustLocations both use it, so measured and placed heights agree.
const int kSeparatorHeight = 8;
// Passed as WM_SETMESSAGESTRING's wParam by InvokeItem as a command starts.
const UINT kIdleMessage = 57345;
}  // namespace

CKvoPPopupMenuBar::CKvoPPopupMenuBar() {
    m_bMenuMode = TRUE;
    m_bNotListed = TRUE;
    m_bLeaveFocus = FALSE;
}

CKvoPPopupMenuBar::~CKvoPPopupMenuBar() = default;

// Reads the value once per process and caches it (a negative cache means not read yet). For
// example, "400" gives 400, while "9000" or "-1" gives 5000. A missing key keeps 500, and text
// that is not a number parses as 0.
int CKvoPPopupMenuBar::GetMenuShowDelay() {
    if (s_nMenuShowDelay >= 0) return s_nMenuShowDelay;
    s_nMenuShowDelay = kDefaultShowDelay;
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, KEY_READ, &key) == ERROR_SUCCESS) {
        wchar_t value[32] = {};
        // One wchar_t is kept out of the size, so the zero-filled buffer stays terminated even
        // when the stored string fills it.
        DWORD size = sizeof(value) - sizeof(wchar_t), type = 0;
        if (::RegQueryValueExW(key, L"MenuShowDelay", nullptr, &type, (BYTE*)value, &size) == ERROR_SUCCESS &&
            type == REG_SZ) {
            const long delay = wcstol(value, nullptr, 10);
            s_nMenuShowDelay = (delay < 0 || delay > kMaxShowDelay) ? kMaxShowDelay : (int)delay;
        }
        ::RegCloseKey(key);
    }
    return s_nMenuShowDelay;
}

// Null when the bar's parent is not a CKvoPPopupMenu; the callers below check for that.
CKvoPPopupMenu* CKvoPPopupMenuBar::GetPopupMenu() const {
    return DYNAMIC_DOWNCAST(CKvoPPopupMenu, GetParent());
}

int CKvoPPopupMenuBar::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPToolBar::OnCreate(lpcs) == -1) return -1;
    // Fills the cached delay at creation, before any timer needs it.
    GetMenuShowDelay();
    return 0;
}

// Stops both timers and clears the delayed buttons, so no timer acts on a dying bar. Each item's
// still-open sub-menu is sent WM_CLOSE by posting, so it runs after this destruction has finished.
void CKvoPPopupMenuBar::OnDestroy() {
    KillTimer(kTimerOpen);
    KillTimer(kTimerClose);
    m_pDelayedPopupMenuButton = m_pDelayedClosePopupMenuButton = nullptr;
    for (CKvoPToolbarButton* button : m_Buttons) {
        auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, button);
        if (item && item->GetPopupMenu() && ::IsWindow(item->GetPopupMenu()->GetSafeHwnd()))
            item->GetPopupMenu()->PostMessage(WM_CLOSE);
    }
    CKvoPToolBar::OnDestroy();
}

// --- items from and to menus

BOOL CKvoPPopupMenuBar::ImportFromMenu(HMENU hMenu, BOOL bShowAllCommands) {
    // The bar is emptied and reset before the handle is checked, so an invalid menu leaves an
    // empty bar, all commands marked shown and a FALSE result.
    RemoveAllButtons();
    m_bAreAllCommandsShown = TRUE;
    m_HiddenItemsAccelKeys.clear();
    m_uiDefaultMenuCmdId = 0;
    if (!::IsMenu(hMenu)) return FALSE;

    // The window that may enable, check and fill the items first.
    CKvoPPopupMenu* popup = GetPopupMenu();
    // WM_INITMENUPOPUP goes to the popup's message window, else the top frame, else the
    // application's main window, so that one can update the menu before it is read. The low word
    // carries m_iOffset.
    CWnd* init = popup ? popup->m_pMessageWnd : nullptr;
    if (!init) init = KvoGetTopFrame(this);
    if (!init && AfxGetApp()) init = AfxGetApp()->m_pMainWnd;
    if (init && ::IsWindow(init->GetSafeHwnd()))
        init->SendMessage(WM_INITMENUPOPUP, (WPARAM)hMenu, MAKELPARAM(m_iOffset, 0));

    const int count = ::GetMenuItemCount(hMenu);
    // Rounds count/rows to the nearest whole number and never goes below 1: 10 items in 3 rows
    // give (10+1)/3 = 3 per row.
    if (m_bPaletteMode) m_iPaletteItemsPerRow = std::max(1, (count + m_iPaletteRows / 2) / m_iPaletteRows);
    // Rarely used commands are left out of a shortened menu.
    const BOOL mayHide = !m_bTrackMode && !bShowAllCommands && !CKvoPMenuBar::IsShowAllCommands() &&
                         CKvoPMenuBar::IsRecentlyUsedMenus() && GetUsageCounter().HasEnoughInformation();
    BOOL previousSeparator = TRUE;  // no separator first
    for (int i = 0; i < count; i++) {
        MENUITEMINFOW info{};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
        std::wstring text;
        // An item whose information cannot be read is skipped.
        if (!::GetMenuItemInfoW(hMenu, i, TRUE, &info)) continue;
        // The first call only learns the text length. The second call, with a buffer one longer
        // for the terminator, fetches the text.
        if (info.cch > 0) {
            text.resize((size_t)info.cch + 1);
            info.dwTypeData = text.data();
            info.cch++;
            ::GetMenuItemInfoW(hMenu, i, TRUE, &info);
        }
        if ((info.fType & MFT_SEPARATOR) && !info.hSubMenu) {
            // A separator is kept only after a shown item, never as the menu's last item and never
            // in a palette. Consecutive separators collapse into one.
            if (!previousSeparator && i + 1 < count && !m_bPaletteMode) {
                auto* separator = new CKvoPToolbarButton;
                if (InsertButtonObject(separator) < 0) delete separator;
                previousSeparator = TRUE;
            }
            continue;
        }
        // Sub-menu items get id -1, which the rest of the bar treats as "opens a sub-menu" rather
        // than as a command.
        const UINT id = info.hSubMenu ? (UINT)-1 : info.wID;
        CString itemText(text.c_str());
        // Only sub-menu items carry a tear-off id, taken from their text.
        const UINT tearOff = info.hSubMenu ? KvoTakeTearOffId(itemText) : 0;
        // A hidden item still records its mnemonic: the character after '&', upper-cased, maps to
        // its id, so OnKey can run it through GetHiddenItemCommand.
        if (!m_bPaletteMode && mayHide && IsCommandRarelyUsed(id)) {
            m_bAreAllCommandsShown = FALSE;
            const int amp = itemText.Find(L'&');
            if (amp >= 0 && amp + 1 < itemText.GetLength())
                m_HiddenItemsAccelKeys[CKvoPKeyboardManager::TranslateCharToUpper(itemText[amp + 1])] = id;
            continue;
        }
        CKvoPToolbarButton* item;
        if (m_bPaletteMode) {
            item = new CKvoPToolbarButton(id, KvoGetCmdImage(id), itemText);
            item->m_bText = item->GetImage() < 0;
            // The grid's rows end after every items-per-row items (never after the first).
            item->m_bWrap = i > 0 && (i + 1) % m_iPaletteItemsPerRow == 0;
        } else {
            auto* menuItem = new CKvoPToolbarMenuButton(id, info.hSubMenu, -1, itemText);
            menuItem->SetTearOff(tearOff);
            if (info.fType & MFT_RADIOCHECK) menuItem->m_bIsRadio = TRUE;
            item = menuItem;
        }
        // An item that cannot be inserted is freed and leaves previousSeparator as it was.
        if (InsertButtonObject(item) < 0) {
            delete item;
            continue;
        }
        previousSeparator = FALSE;
        // The image is drawn only when the command has one; disabled, checked and column-break
        // states carry over from the menu item.
        item->m_bImage = item->GetImage() >= 0;
        if (info.fState & (MFS_GRAYED | MFS_DISABLED)) item->m_nStyle |= TBBS_DISABLED;
        if (info.fState & MFS_CHECKED) item->m_nStyle |= TBBS_CHECKED;
        if (info.fType & MFT_MENUBREAK) item->m_nStyle |= KVO_TBBS_BREAK;
    }
    // A trailing separator is not shown.
    while (!m_Buttons.empty() && (m_Buttons.back()->m_nStyle & TBBS_SEPARATOR)) {
        // Separators can end the list when the items after them were hidden or failed to insert.
        delete m_Buttons.back();
        m_Buttons.pop_back();
    }
    // GetMenuDefaultItem answers -1 when there is no default, and 0 is stored then. CalcSize
    // measures the item with the default id in bold.
    const UINT defaultId = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    m_uiDefaultMenuCmdId = defaultId == (UINT)-1 ? 0 : defaultId;
    RebuildMnemonics();
    return TRUE;
}

// 0 when no hidden item uses that key. The key must already be upper-cased, as ImportFromMenu
// stored it.
UINT CKvoPPopupMenuBar::GetHiddenItemCommand(UINT uiUpperChar) const {
    auto it = m_HiddenItemsAccelKeys.find(uiUpperChar);
    return it == m_HiddenItemsAccelKeys.end() ? 0 : it->second;
}

// The toolbar's facts plus whether the bar lays out as a palette.
KvoBarFacts CKvoPPopupMenuBar::GetBarFacts() const {
    KvoBarFacts facts = CKvoPToolBar::GetBarFacts();
    facts.bPaletteMode = m_bPaletteMode;
    return facts;
}

// An nRows below 1 becomes 1, so ImportFromMenu never divides by zero rows.
void CKvoPPopupMenuBar::SetPaletteMode(BOOL bPaletteMode, int nRows) {
    m_bPaletteMode = bPaletteMode;
    m_iPaletteRows = std::max(1, nRows);
    // A palette is a grid of rows: the toolbar's horizontal layout places it.
    const DWORD alignment = bPaletteMode ? CBRS_ALIGN_TOP : CBRS_ALIGN_LEFT;
    SetBarStyle((GetBarStyle() & ~CBRS_ALIGN_ANY) | alignment);
}

// Marks row ends again from the current per-row count, so the grid holds after items change. With
// 4 per row, items 3, 7 and 11 end a row.
void CKvoPPopupMenuBar::ApplyPaletteRows() {
    for (size_t i = 0; i < m_Buttons.size(); i++)
        m_Buttons[i]->m_bWrap = i > 0 && (i + 1) % (size_t)m_iPaletteItemsPerRow == 0;
}

// Builds a new popup menu the caller owns from the current buttons. Column breaks become
// MF_MENUBARBREAK, and sub-menu buttons rebuild their own menu with the tear-off id marked into
// the text. The result is null when no menu can be created.
HMENU CKvoPPopupMenuBar::ExportToMenu() const {
    HMENU menu = ::CreatePopupMenu();
    if (!menu) return nullptr;
    for (const CKvoPToolbarButton* button : m_Buttons) {
        if (button->m_nStyle & TBBS_SEPARATOR) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        UINT flags = MF_STRING;
        if (button->m_nStyle & KVO_TBBS_BREAK) flags |= MF_MENUBARBREAK;
        const auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, const_cast<CKvoPToolbarButton*>(button));
        if (button->m_nID == (UINT)-1 && item) {
            HMENU sub = item->CreateMenu();
            const CString text = KvoMarkTearOffText(item->m_uiTearOffBarID, button->m_strText);
            // A sub-menu button that yields no menu is left out.
            if (sub) ::AppendMenuW(menu, flags | MF_POPUP, (UINT_PTR)sub, text.GetString());
        } else {
            ::AppendMenuW(menu, flags, button->m_nID, button->m_strText.GetString());
        }
    }
    // The default item returns as the default, keeping ImportFromMenu's rule that 0 means none.
    if (m_uiDefaultMenuCmdId) ::SetMenuDefaultItem(menu, m_uiDefaultMenuCmdId, FALSE);
    return menu;
}

// --- commands

CWnd* CKvoPPopupMenuBar::GetCommandTarget() const {
    // Tracked context menus have no command target. A popup with its own message window becomes
    // the target itself, and otherwise the toolbar's target is used.
    if (m_bTrackMode) return nullptr;
    CKvoPPopupMenu* popup = GetPopupMenu();
    if (popup && popup->m_pMessageWnd) return popup;
    return CKvoPToolBar::GetCommandTarget();
}

// Sets the flag on this bar and on every lower level's bar, so InCommand reports the running
// command from any level of the chain.
void CKvoPPopupMenuBar::SetInCommand(BOOL bInCommand) {
    m_bInCommand = bInCommand;
    CKvoPPopupMenu* popup = GetPopupMenu();
    for (CKvoPPopupMenu* parent = popup ? popup->GetParentPopupMenu() : nullptr; parent;
         parent = parent->GetParentPopupMenu())
        parent->GetMenuBar()->m_bInCommand = bInCommand;
}

// FALSE for a disabled item, a sub-menu item (id -1) or an item whose sub-menu is open. TRUE once
// the item handled the click itself, the show-all request was posted, or InvokeItem ran.
BOOL CKvoPPopupMenuBar::OnSendCommand(const CKvoPToolbarButton* pButton) {
    if (!pButton) return FALSE;
    auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, const_cast<CKvoPToolbarButton*>(pButton));
    if ((pButton->m_nStyle & TBBS_DISABLED) || pButton->m_nID == (UINT)-1) return FALSE;
    if (item && item->GetPopupMenu()) return FALSE;
    if (item && item->OnClickMenuItem()) return TRUE;
    if (DYNAMIC_DOWNCAST(CKvoPShowAllButton, item)) {
        // Showing all items replaces every item, this one too: the popup does it once the
        // click is over.
        if (CKvoPPopupMenu* popup = GetPopupMenu()) popup->PostMessage(CKvoPPopupMenu::WM_KVO_SHOWALLCOMMANDS);
        return TRUE;
    }
    InvokeItem(pButton->m_nID, pButton);
    return TRUE;
}

void CKvoPPopupMenuBar::InvokeItem(UINT uiCmdId, const CKvoPToolbarButton* pButton) {
    CKvoPPopupMenu* popup = GetPopupMenu();
    CWnd* prompt = popup && popup->m_pMessageWnd ? popup->m_pMessageWnd : GetOwner();
    // The status line of the prompt window is reset before the command runs.
    if (prompt && ::IsWindow(prompt->GetSafeHwnd())) prompt->SendMessage(WM_SETMESSAGESTRING, kIdleMessage);

    // The toolbar that opened the whole chain lets go of its hot button.
    CKvoPPopupMenu* outer = popup;
    while (outer && outer->GetParentPopupMenu()) outer = outer->GetParentPopupMenu();
    CKvoPToolBar* opener = outer ? outer->GetParentToolBar() : nullptr;

    // An id of 0 (a disabled item's mnemonic) runs nothing, but still deactivates the opening
    // toolbar and closes the chain.
    if (uiCmdId != 0) {
        SetInCommand(TRUE);
        KvoPlayMenuSound(KvoMenuSoundCommand);
        auto* chevron = popup ? DYNAMIC_DOWNCAST(CCustomizeButton, popup->GetParentButton()) : nullptr;
        // The first matching route wins: a tracked menu only tells the context-menu manager the
        // chosen id; a chevron's menu runs the hidden toolbar button; a popup with a message
        // window posts the command itself. Otherwise a user tool is tried and then WM_COMMAND is
        // posted. Usage is counted only on the last two routes.
        if (m_bTrackMode) {
            if (kvoContextMenuManager) kvoContextMenuManager->SetLastCommand(uiCmdId);
        } else if (chevron && pButton) {
            chevron->InvokeHiddenButton(chevron->GetParentToolbar(), pButton);
        } else if (popup && popup->m_pMessageWnd) {
            AddCommandUsage(uiCmdId);
            popup->PostCommand(uiCmdId);
        } else {
            AddCommandUsage(uiCmdId);
            if (!(kvoUserToolsManager && kvoUserToolsManager->InvokeTool(uiCmdId))) {
                CWnd* target = GetOwner();
                if (!target) target = GetParent();
                // The frame found by the toolbar's command target wins over the owner and the
                // parent.
                if (CWnd* frame = CKvoPToolBar::GetCommandTarget()) target = frame;
                if (target) target->PostMessage(WM_COMMAND, uiCmdId);
            }
        }
    }
    s_iLastCommandIndex = pButton ? ButtonToIndex(pButton) : -1;
    // A palette's choice becomes the command and image of the button it hangs from.
    CKvoPToolbarMenuButton* parentButton = popup ? popup->GetParentButton() : nullptr;
    // Example: choosing a palette cell with id 3001 gives the parent button id 3001 and the cell's
    // image, and that button is repainted in its bar.
    if (m_bPaletteMode && parentButton && uiCmdId != 0) {
        parentButton->m_nID = uiCmdId;
        if (pButton) parentButton->SetImage(pButton->GetImage());
        if (auto* parentBar = DYNAMIC_DOWNCAST(CKvoPToolBar, parentButton->m_pWndParentBar))
            parentBar->InvalidateButton(parentBar->ButtonToIndex(parentButton));
    }
    SetInCommand(FALSE);
    if (opener && ::IsWindow(opener->GetSafeHwnd())) opener->Deactivate();
    // The window goes once this message is handled: the caller may still be inside the bar.
    if (popup && ::IsWindow(popup->GetSafeHwnd())) {
        // Every level of the chain is marked destroyed and hidden at once, but only this level is
        // posted WM_CLOSE.
        popup->m_bDestroyed = TRUE;
        popup->ShowWindow(SW_HIDE);
        for (CKvoPPopupMenu* parent = popup->GetParentPopupMenu(); parent; parent = parent->GetParentPopupMenu()) {
            parent->m_bDestroyed = TRUE;
            parent->ShowWindow(SW_HIDE);
        }
        popup->PostMessage(WM_CLOSE);
    }
}

// --- sub-menus after the show delay

void CKvoPPopupMenuBar::StartPopupMenuTimer(CKvoPToolbarMenuButton* pMenuButton, int nDelayFactor) {
    // Restarts the open timer with nDelayFactor show delays (a factor of 2 with the 500 ms default
    // waits 1000 ms). Coming back to the button whose sub-menu is about to close keeps that
    // sub-menu instead and starts no timer. A null button only stops the timer.
    KillTimer(kTimerOpen);
    m_pDelayedPopupMenuButton = pMenuButton;
    if (pMenuButton && pMenuButton == m_pDelayedClosePopupMenuButton) {
        RestoreDelayedSubMenu();
        m_pDelayedPopupMenuButton = nullptr;
        return;
    }
    if (pMenuButton) SetTimer(kTimerOpen, (UINT)(nDelayFactor * GetMenuShowDelay()));
}

// The pointer is cleared before OnCancelMode runs, so calls made from within it find no pending
// close.
void CKvoPPopupMenuBar::CloseDelayedSubMenu() {
    KillTimer(kTimerClose);
    if (m_pDelayedClosePopupMenuButton) {
        CKvoPToolbarMenuButton* item = m_pDelayedClosePopupMenuButton;
        m_pDelayedClosePopupMenuButton = nullptr;
        item->OnCancelMode();
    }
}

// Keeps the pending sub-menu: the close timer stops and its button is no longer marked to be
// closed.
void CKvoPPopupMenuBar::RestoreDelayedSubMenu() {
    KillTimer(kTimerClose);
    if (m_pDelayedClosePopupMenuButton) m_pDelayedClosePopupMenuButton->m_bToBeClosed = FALSE;
    m_pDelayedClosePopupMenuButton = nullptr;
}

// Both timers are one-shot and kill themselves first. overItem takes the cursor in client
// coordinates and also requires the item to still belong to this bar.
void CKvoPPopupMenuBar::OnTimer(UINT_PTR nIDEvent) {
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    auto overItem = [&](CKvoPToolbarMenuButton* item) {
        return item && ButtonToIndex(item) >= 0 && item->Rect().PtInRect(cursor);
    };
    if (nIDEvent == kTimerOpen) {
        KillTimer(kTimerOpen);
        if (m_hwndToolTip) ::SendMessageW(m_hwndToolTip, TTM_POP, 0, 0);
        // The mouse came back onto the item whose sub-menu was closing: nothing opens and that
        // sub-menu stays.
        if (overItem(m_pDelayedClosePopupMenuButton)) return;
        CloseDelayedSubMenu();
        CKvoPToolbarMenuButton* item = m_pDelayedPopupMenuButton;
        m_pDelayedPopupMenuButton = nullptr;
        if (DYNAMIC_DOWNCAST(CKvoPShowAllButton, item)) {
            // The show-all item rested on: the popup shows every item (this one goes too).
            if (ButtonToIndex(item) == m_iHighlighted) item->OpenPopupMenu(this);
            return;
        }
        // The sub-menu opens only if its item is still highlighted and not yet open; moving to
        // another item meanwhile cancels it.
        if (item && ButtonToIndex(item) == m_iHighlighted && !item->GetPopupMenu()) {
            item->OpenPopupMenu(this);
            InvalidateButton(ButtonToIndex(item));
        }
    } else if (nIDEvent == kTimerClose) {
        KillTimer(kTimerClose);
        if (overItem(m_pDelayedClosePopupMenuButton)) return;
        CloseDelayedSubMenu();
        // With its sub-menu gone, this level is announced to the frame again as the active popup.
        if (CKvoPPopupMenu* popup = GetPopupMenu()) CKvoPPopupMenu::ActivatePopupMenu(KvoGetTopFrame(this), popup);
    } else {
        CWnd::OnTimer(nIDEvent);
    }
}

void CKvoPPopupMenuBar::SetHot(int iHot) {
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // A request to clear the hot item is ignored while the cursor still lies on that item, outside
    // customization mode.
    if (iHot == -1) {
        CKvoPToolbarButton* last = GetButton(m_iHot);
        if (last && last->Rect().PtInRect(cursor) && !IsCustomizeMode()) return;
    }
    // OnKey sets m_bKeyChange around SelectItem. A keyboard move closes other sub-menus at once
    // and never opens one.
    const BOOL fromKey = m_bKeyChange;
    if (iHot != m_iHot) {
        for (CKvoPToolbarButton* button : m_Buttons) {
            auto* open = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, button);
            if (!open || !open->GetPopupMenu() || ButtonToIndex(open) == iHot) continue;
            if (IsCustomizeMode() || fromKey) {
                open->OnCancelMode();
                if (CKvoPPopupMenu* popup = GetPopupMenu())
                    CKvoPPopupMenu::ActivatePopupMenu(KvoGetTopFrame(this), popup);
            } else if (open != m_pDelayedClosePopupMenuButton) {
                m_pDelayedClosePopupMenuButton = open;
                open->m_bToBeClosed = TRUE;
                // With the mouse, another item's open sub-menu is only marked and closed after the
                // show delay less 1 ms, at least 1 (500 gives 499).
                SetTimer(kTimerClose, (UINT)std::max(GetMenuShowDelay() - 1, 1));
            }
        }
    }
    m_iHot = iHot;
    auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, GetButton(iHot));
    if (item && item == m_pDelayedClosePopupMenuButton) {
        RestoreDelayedSubMenu();
    } else if (item && (item->m_nID == (UINT)-1 || item->m_bDrawDownArrow) && !item->GetPopupMenu() && !fromKey) {
        item->OnClick(this, TRUE);
    }
}

// --- layout

int CKvoPPopupMenuBar::GetRowHeight() const {
    // The menu button height when set, else the toolbar button height, but never less than text
    // height plus 4: a 16-pixel button with 15-pixel text gives 19.
    const int button = s_sizeMenuButton.cy > 0 ? s_sizeMenuButton.cy : s_sizeButton.cy;
    return std::max(button, kvoGlobalData.m_nTextHeightHorz + 4);
}

// A palette uses the horizontal toolbar layout, and an empty bar asks for 50 by 20.
CSize CKvoPPopupMenuBar::CalcSize(BOOL bVertDock) {
    if (m_bPaletteMode && !m_Buttons.empty()) {
        ApplyPaletteRows();
        return CKvoPToolBar::CalcSize(FALSE);
    }
    (void)bVertDock;
    if (m_Buttons.empty()) return CSize(50, 20);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ oldFont = ::SelectObject(dc, kvoGlobalData.m_fontRegular.GetSafeHandle());
    const CSize image(GetMenuImageSize().cx + 2, std::max<int>(GetMenuImageSize().cy + 2, GetRowHeight()));
    m_arColumns.clear();
    int columnWidth = 0, columnHeight = 0, tallest = 0, edge = 0;
    for (CKvoPToolbarButton* button : m_Buttons) {
        // A menu break starts a new column, except in customization mode and before any height has
        // built up. m_arColumns keeps each column's right edge. For example, columns 100 and 80
        // wide give edges 101 and 183, and the tallest column sets the height.
        if ((button->m_nStyle & KVO_TBBS_BREAK) && !IsCustomizeMode() && columnHeight > 0) {
            edge += columnWidth + 1;
            m_arColumns.push_back(edge);
            tallest = std::max(tallest, columnHeight);
            columnWidth = columnHeight = 0;
        }
        CSize size;
        if (button->m_nStyle & TBBS_SEPARATOR) {
            size = CSize(0, kSeparatorHeight);
        } else {
            HGDIOBJ old = nullptr;
            // The default item is measured in bold, as it is drawn.
            if (m_uiDefaultMenuCmdId && button->m_nID == m_uiDefaultMenuCmdId)
                old = ::SelectObject(dc, kvoGlobalData.m_fontBold.GetSafeHandle());
            size = button->OnCalculateSize(&dc, image, TRUE);
            if (old) ::SelectObject(dc, old);
            // Text with a tab (a shortcut column) gets 10 pixels more.
            if (button->m_strText.Find(L'\t') >= 0) size.cx += 10;
            // An item wider than the maximum width less 2 is marked as not showing its whole text.
            button->m_bWholeText = !(m_iMaxWidth > 0 && size.cx > m_iMaxWidth - 2);
        }
        columnWidth = std::max<int>(columnWidth, size.cx);
        columnHeight += size.cy;
    }
    tallest = std::max(tallest, columnHeight);
    int width = edge + columnWidth + 2;
    if (m_iMaxWidth > 0 && width > m_iMaxWidth) width = m_iMaxWidth;
    m_arColumns.push_back(width);
    ::SelectObject(dc, oldFont);
    // Two pixels of border are added to the tallest column.
    return CSize(width, tallest + 2);
}

void CKvoPPopupMenuBar::AdjustLocations() {
    // Does nothing before the window exists.
    if (!m_hWnd) return;
    if (m_bPaletteMode) {
        ApplyPaletteRows();
        CKvoPToolBar::AdjustLocations();
        return;
    }
    int margin1 = 0, margin2 = 0;
    CKvoPToolbarMenuButton::GetMenuItemMetrics(margin1, margin2);
    CRect client;
    GetClientRect(&client);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ oldFont = ::SelectObject(dc, kvoGlobalData.m_fontRegular.GetSafeHandle());
    const CSize image(GetMenuImageSize().cx + 2, std::max<int>(GetMenuImageSize().cy + 2, GetRowHeight()));
    int x = client.left;
    // Rows start m_iOffset rows higher, so a scrolled menu puts its first items above the client
    // top: offset 2 with 20-pixel rows starts at -39.
    int y = client.top - GetRowHeight() * m_iOffset + 1;
    int width = client.Width();
    // With several columns, the first column's width is its right edge from CalcSize.
    if (m_arColumns.size() > 1 && !IsCustomizeMode()) width = m_arColumns[0];
    size_t column = 0;
    BOOL first = TRUE;
    for (CKvoPToolbarButton* button : m_Buttons) {
        if ((button->m_nStyle & KVO_TBBS_BREAK) && !IsCustomizeMode() && !first) {
            // Each break moves x one pixel past the previous column's edge. The width runs to that
            // column's own edge, or to the client's right side past the known edges.
            x = column < m_arColumns.size() ? m_arColumns[column] + 1 : x + width + 1;
            column++;
            width = (column < m_arColumns.size() ? m_arColumns[column] : client.right) - x;
            y = client.top - GetRowHeight() * m_iOffset + 1;
        }
        first = FALSE;
        CRect rect;
        if (button->m_nStyle & TBBS_SEPARATOR) {
            rect = CRect(x + margin1, y, x + width - margin2, y + kSeparatorHeight);
        } else {
            // Only the height is taken from the measurement, because every item spans the full
            // column width.
            const CSize size = button->OnCalculateSize(&dc, image, TRUE);
            rect = CRect(x, y, x + width, y + size.cy);
        }
        y = rect.bottom;
        button->m_bIsHidden = FALSE;
        if (rect != button->Rect()) button->SetRect(rect);
    }
    ::SelectObject(dc, oldFont);
    UpdateTooltips();
    POINT cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // When the popup appears with the cursor already on an item, the flag is cleared, and
    // OnLButtonUp then swallows the next release unless a press in this bar sets the flag again.
    if (HitTest(cursor) >= 0) m_bIsClickOutsideItem = FALSE;
}

// TRUE only when the button supplies its own tooltip text.
BOOL CKvoPPopupMenuBar::OnUserToolTip(CKvoPToolbarButton* pButton, CString& strText) const {
    return pButton && pButton->GetCustomToolTipText(strText);
}

// Empty unless recently used menus are on, the popup hangs from a button, the bar is neither a
// palette nor in customization, and all items are shown. Adjacent rarely used items form one
// rectangle from the first to the last, and any other item ends the run.
std::vector<CRect> CKvoPPopupMenuBar::GetRarelyUsedRuns() const {
    std::vector<CRect> runs;
    CKvoPPopupMenu* popup = GetPopupMenu();
    if (!CKvoPMenuBar::IsRecentlyUsedMenus() || !popup || !popup->GetParentButton() || m_bPaletteMode ||
        IsCustomizeMode() || !m_bAreAllCommandsShown)
        return runs;
    const CKvoPToolbarButton *first = nullptr, *last = nullptr;
    auto flush = [&] {
        if (first)
            runs.push_back(CRect(first->Rect().left, first->Rect().top, last->Rect().right, last->Rect().bottom));
        first = last = nullptr;
    };
    for (const CKvoPToolbarButton* button : m_Buttons) {
        // A separator between two rarely used items joins their run.
        if (button->m_nStyle & TBBS_SEPARATOR) continue;
        if (IsCommandRarelyUsed(button->m_nID)) {
            if (!first) first = button;
            last = button;
        } else {
            flush();
        }
    }
    flush();
    return runs;
}

// The visual manager highlights each run of rarely used items under the buttons.
void CKvoPPopupMenuBar::OnFillBackground(CDC* pDC) {
    for (const CRect& run : GetRarelyUsedRuns())
        CKvoPVisualManager::GetInstance()->OnHighlightRarelyUsedMenuItems(pDC, run);
}

// The caller's orientation is ignored: the base always draws with FALSE.
void CKvoPPopupMenuBar::DrawSeparator(CDC* pDC, const CRect& rect, BOOL) {
    CKvoPToolBar::DrawSeparator(pDC, rect, FALSE);
}

// --- mouse

CKvoPPopupMenuBar* CKvoPPopupMenuBar::FindParentMenuBarAtPoint(CPoint pt) const {
    // Searches this level first and then each lower level, returning the first bar whose client
    // area holds the screen point; null when none does.
    for (const CKvoPPopupMenu* popup = GetPopupMenu(); popup; popup = popup->GetParentPopupMenu()) {
        CKvoPPopupMenuBar* bar = const_cast<CKvoPPopupMenu*>(popup)->GetMenuBar();
        CRect rect;
        bar->GetClientRect(&rect);
        bar->ClientToScreen(&rect);
        if (rect.PtInRect(pt)) return bar;
    }
    return nullptr;
}

// Only lower levels are tried, nearest first, followed by the toolbar that opened the chain. The
// first window holding the point gets the message in its own client coordinates. The result is
// FALSE when none holds it.
BOOL CKvoPPopupMenuBar::PassMouseOutside(UINT message, UINT nFlags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    CKvoPPopupMenu* popup = GetPopupMenu();
    for (CKvoPPopupMenu* parent = popup ? popup->GetParentPopupMenu() : nullptr; parent;
         parent = parent->GetParentPopupMenu()) {
        CKvoPPopupMenuBar* bar = parent->GetMenuBar();
        CRect rect;
        bar->GetClientRect(&rect);
        bar->ClientToScreen(&rect);
        if (rect.PtInRect(screen)) {
            CPoint local = screen;
            bar->ScreenToClient(&local);
            bar->SendMessage(message, nFlags, MAKELPARAM(local.x, local.y));
            return TRUE;
        }
    }
    CKvoPPopupMenu* outer = popup;
    while (outer && outer->GetParentPopupMenu()) outer = outer->GetParentPopupMenu();
    if (CKvoPToolBar* toolbar = outer ? outer->GetParentToolBar() : nullptr) {
        CRect rect;
        toolbar->GetClientRect(&rect);
        toolbar->ClientToScreen(&rect);
        if (rect.PtInRect(screen)) {
            CPoint local = screen;
            toolbar->ScreenToClient(&local);
            toolbar->SendMessage(message, nFlags, MAKELPARAM(local.x, local.y));
            return TRUE;
        }
    }
    return FALSE;
}

void CKvoPPopupMenuBar::OnMouseMove(UINT nFlags, CPoint point) {
    // The first move after the bar opens only records the point, so a popup appearing under a
    // still cursor changes no highlight.
    if (m_bFirstMove) {
        m_bFirstMove = FALSE;
        m_ptLastMouse = point;
        return;
    }
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point) && !IsCustomizeMode()) {
        PassMouseOutside(WM_MOUSEMOVE, nFlags, point);
        return;
    }
    CKvoPToolBar::OnMouseMove(nFlags, point);
}

void CKvoPPopupMenuBar::OnLButtonDown(UINT nFlags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // A point outside the client area goes to a lower level or the opening toolbar instead, except
    // in customization mode.
    if (!client.PtInRect(point) && !IsCustomizeMode()) {
        PassMouseOutside(WM_LBUTTONDOWN, nFlags, point);
        return;
    }
    // Marks the press as made inside this bar, so the matching release runs the item.
    m_bIsClickOutsideItem = TRUE;
    m_bFirstClick = FALSE;
    CKvoPToolBar::OnLButtonDown(nFlags, point);
}

void CKvoPPopupMenuBar::OnLButtonUp(UINT nFlags, CPoint point) {
    CRect client;
    GetClientRect(&client);
    if (!client.PtInRect(point) && !IsCustomizeMode()) {
        const BOOL passed = PassMouseOutside(WM_LBUTTONUP, nFlags, point);
        // A release that no other window took closes this level, unless m_bFirstClick is still
        // set; any press or release inside the bar clears it.
        if (!m_bFirstClick && !passed) {
            if (CKvoPPopupMenu* popup = GetPopupMenu()) popup->PostMessage(WM_CLOSE);
        }
        return;
    }
    // Without a captured button, the highlighted item counts as the one released on.
    if (m_iButtonCapture < 0) m_iButtonCapture = m_iHighlighted;
    m_bFirstClick = FALSE;
    if (m_bIsClickOutsideItem) {
        CKvoPToolBar::OnLButtonUp(nFlags, point);
    } else {
        m_iButtonCapture = -1;
        m_bIsClickOutsideItem = TRUE;
    }
}

// Double clicks on sub-menu items are ignored.
void CKvoPPopupMenuBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CKvoPToolbarButton* button = GetButton(HitTest(point));
    if (button && button->m_nID == (UINT)-1) return;
    CKvoPToolBar::OnLButtonDblClk(nFlags, point);
}

LRESULT CKvoPPopupMenuBar::OnIdleUpdate(WPARAM wParam, LPARAM) {
    // Tracked menus and hidden bars skip idle updates. Otherwise items update against the frame
    // and lose handlerless commands only when wParam is set and the frame has m_bAutoMenuEnable.
    if (m_bTrackMode || !(GetStyle() & WS_VISIBLE)) return 0;
    CFrameWnd* target = DYNAMIC_DOWNCAST(CFrameWnd, CKvoPToolBar::GetCommandTarget());
    if (target) OnUpdateCmdUI(target, (BOOL)wParam && target->m_bAutoMenuEnable);
    return 0;
}

// --- keys

void CKvoPPopupMenuBar::SelectItem(int iIndex) {
    // Announces focus to accessibility clients, moves the highlight and the hot item, repaints the
    // old and new items at once, and shows the new item's prompt.
    kvoGlobalData.NotifyAccessibilityEvent(EVENT_OBJECT_FOCUS, m_hWnd, OBJID_CLIENT, iIndex);
    const int old = m_iHighlighted;
    m_iHighlighted = iIndex;
    SetHot(iIndex);
    InvalidateButton(old);
    InvalidateButton(iIndex);
    UpdateWindow();
    if (CKvoPToolbarButton* button = GetButton(iIndex)) ShowCommandPrompt((int)button->m_nID);
}

BOOL CKvoPPopupMenuBar::OnKey(UINT nChar) {
    const BOOL shift = ::GetKeyState(VK_SHIFT) < 0;
    // Tab moves down and Shift+Tab moves up.
    if (nChar == VK_TAB) nChar = shift ? VK_UP : VK_DOWN;
    const int count = GetCount();
    auto selectable = [&](int i) {
        CKvoPToolbarButton* b = GetButton(i);
        return b && !(b->m_nStyle & TBBS_SEPARATOR) && !b->Rect().IsRectEmpty();
    };
    switch (nChar) {
    case VK_RETURN: {
        auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, GetButton(m_iHighlighted));
        if (!item) return TRUE;
        if (item->m_nID == (UINT)-1) {
            if (!item->GetPopupMenu()) item->OpenPopupMenuAtFirstItem(this);
            return TRUE;
        }
        OnSendCommand(item);
        return TRUE;
    }
    case VK_UP:
    case VK_END:
    case VK_DOWN:
    case VK_HOME: {
        if (count == 0) return TRUE;
        const BOOL back = nChar == VK_UP || nChar == VK_END;
        // End starts at count and Home at -1, so one step lands on the last or the first item.
        // With 5 items, End gives (5-1+5)%5 = 4.
        int start = m_iHighlighted;
        if (nChar == VK_END) start = count;
        if (nChar == VK_HOME) start = -1;
        if (start < -1) start = -1;
        int i = start;
        // At most count steps, wrapping around, skipping separators and items with empty
        // rectangles. If none qualifies, the highlight stays.
        for (int step = 0; step < count; step++) {
            i = back ? (i - 1 + count) % count : (i + 1) % count;
            if (i < 0) i += count;
            if (selectable(i)) break;
        }
        if (!selectable(i)) return TRUE;
        m_bKeyChange = TRUE;
        SelectItem(i);
        m_bKeyChange = FALSE;
        return TRUE;
    }
    default: break;
    }
    // With Ctrl down or in customization mode, other keys are left to the caller (FALSE).
    if (IsCustomizeMode() || ::GetKeyState(VK_CONTROL) < 0) return FALSE;
    if (!CKvoPKeyboardManager::IsKeyPrintable(nChar)) return FALSE;
    const UINT upper = CKvoPKeyboardManager::TranslateCharToUpper(nChar);
    auto it = m_AccelKeys.find(upper);
    if (it == m_AccelKeys.end()) {
        // A key of an item the shortened menu left out runs that item's command.
        const UINT hidden =
            CKvoPMenuBar::IsRecentlyUsedMenus() && !m_bAreAllCommandsShown ? GetHiddenItemCommand(upper) : 0;
        if (!hidden) return FALSE;
        InvokeItem(hidden, nullptr);
        return TRUE;
    }
    CKvoPToolbarButton* button = it->second;
    auto* item = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, button);
    // A sub-menu's mnemonic selects it and opens it at its first item.
    if (item && item->m_nID == (UINT)-1) {
        SelectItem(ButtonToIndex(item));
        if (!item->GetPopupMenu()) item->OpenPopupMenuAtFirstItem(this);
        return TRUE;
    }
    if (button->m_nStyle & TBBS_DISABLED) {
        // A disabled item's mnemonic closes the menu without running a command.
        InvokeItem(0, nullptr);
        return TRUE;
    }
    OnSendCommand(button);
    return TRUE;
}

// Drops borders and gripper, moves the bar to rect in its parent's coordinates, raises it without
// activating, and makes pParentWnd the owner that prompts and fallback commands reach.
void CKvoPPopupMenuBar::PlaceAsControl(CWnd* pParentWnd, const CRect& rect) {
    SetBarStyle(GetBarStyle() & ~(CBRS_BORDER_ANY | CBRS_GRIPPER));
    ::MoveWindow(m_hWnd, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    SetOwner(pParentWnd);
}

void CKvoPPopupMenuBar::ShowBarCommandPrompt(UINT uiCommandID) {
    CWnd* target = GetOwner();
    if (!target) target = GetParent();
    // Command id -1 shows the idle prompt.
    if (target) target->SendMessage(WM_SETMESSAGESTRING, uiCommandID == (UINT)-1 ? AFX_IDS_IDLEMESSAGE : uiCommandID);
}

void CKvoPPopupMenuBar::LeaveHotButton() {
    // Nothing happens while an item's sub-menu is dropped down. Otherwise the highlight clears
    // even when SetHot keeps the hot item under the cursor, and the idle prompt shows.
    if (GetDroppedDownMenu()) return;
    const int hot = m_iHighlighted;
    m_iHighlighted = -1;
    SetHot(-1);
    if (hot >= 0) InvalidateButton(hot);
    UpdateWindow();
    ShowBarCommandPrompt((UINT)-1);
}
