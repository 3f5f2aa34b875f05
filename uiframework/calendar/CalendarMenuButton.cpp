/*
 * Implements a menu button that carries a date and drops down a calendar popup, along with that
 * popup. Dates are kept per command id in a process-wide table created on first use. SetDate with
 * notification spreads a date to the command's other calendar buttons and bars, calling them
 * without notification so nothing loops. The popup holds a single-selection calendar bar without
 * week numbers and can be torn off into a standing bar.
 */
#include "uiframework/calendar/CalendarMenuButton.h"
#include <vector>
#include "platform/Archive.h"
#include "platform/Frame.h"
#include "uiframework/frames/CommandPeers.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/ToolBar.h"

IMPLEMENT_SERIAL(CKvoPCalendarMenuButton, CKvoPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_DYNAMIC(CCalendarPopup, CKvoPPopupMenu)

namespace {
const UINT kCalendarBarId = 1;
}  // namespace

CKvoPCalendarMenuButton::CKvoPCalendarMenuButton() : m_Date(COleDateTime::GetCurrentTime()) {}

// Created as menu-only, with the toolbar's default image for the command.
CKvoPCalendarMenuButton::CKvoPCalendarMenuButton(UINT uiCmdID, LPCWSTR lpszText)
    : CKvoPToolbarMenuButton(uiCmdID, nullptr, CKvoPToolBar::GetDefaultImage(uiCmdID), lpszText),
      m_Date(COleDateTime::GetCurrentTime()) {
    m_bMenuOnly = TRUE;
}

CKvoPCalendarMenuButton::~CKvoPCalendarMenuButton() = default;

std::map<UINT, COleDateTime>& CKvoPCalendarMenuButton::DatesByID() {
    static std::map<UINT, COleDateTime> table;
    return table;
}

COleDateTime CKvoPCalendarMenuButton::GetDateByCmdID(UINT uiCmdID) {
    auto found = DatesByID().find(uiCmdID);
    if (found != DatesByID().end()) return found->second;
    COleDateTime none;
    none.SetStatus(COleDateTime::invalid);
    return none;
}

void CKvoPCalendarMenuButton::SetDateByCmdID(UINT uiCmdID, const COleDateTime& date) {
    DatesByID()[uiCmdID] = date;
}

void CKvoPCalendarMenuButton::SetDate(const COleDateTime& date, BOOL bNotify) {
    m_Date = date;
    SetDateByCmdID(m_nID, date);
    CWnd* bar = m_pWndParentBar;
    // Only the button's own rectangle on its bar is redrawn, and only when that bar window exists.
    if (bar && ::IsWindow(bar->GetSafeHwnd())) bar->InvalidateRect(m_rect, TRUE);
    if (!bNotify) return;
    KvoForCommandPeers<CKvoPCalendarBar, CKvoPCalendarMenuButton>(
        RUNTIME_CLASS(CKvoPCalendarBar), RUNTIME_CLASS(CKvoPCalendarMenuButton), m_nID, this,
        [&](CKvoPCalendarBar* bar) { bar->SetDate(date); },
        [&](CKvoPCalendarMenuButton* other) { other->SetDate(date, FALSE); });
}

// On a menu bar the button shows text. On a popup menu bar it also records the parent bar and
// enters menu mode. Elsewhere it records the parent bar and leaves menu mode. In every case it
// draws a down arrow.
void CKvoPCalendarMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    if (DYNAMIC_DOWNCAST(CKvoPMenuBar, pWndParent)) {
        m_bText = TRUE;
    } else if (DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, pWndParent)) {
        m_pWndParentBar = pWndParent;
        m_bText = TRUE;
        m_bMenuMode = TRUE;
    } else {
        m_pWndParentBar = pWndParent;
        m_bMenuMode = FALSE;
    }
    m_bDrawDownArrow = TRUE;
}

// The popup starts on the button's date and command, and with this flag cleared it refuses to open
// in customize mode.
CKvoPPopupMenu* CKvoPCalendarMenuButton::CreatePopupMenu() {
    auto* popup = new CCalendarPopup(m_Date, m_nID);
    popup->m_bEnabledInCustomizeMode = FALSE;
    return popup;
}

void CKvoPCalendarMenuButton::CopyFrom(const CKvoPToolbarButton& s) {
    CKvoPToolbarMenuButton::CopyFrom(s);
    const auto* src = DYNAMIC_DOWNCAST(CKvoPCalendarMenuButton, const_cast<CKvoPToolbarButton*>(&s));
    if (!src) return;
    m_Date = src->m_Date;
    SetDateByCmdID(m_nID, m_Date);
    for (int i = 0; i < 3; i++) m_nLayout[i] = src->m_nLayout[i];
    m_nLayoutFlag = src->m_nLayoutFlag;
}

// A loaded button takes the date of the first other calendar button of its command; if there is
// none, it keeps the date it was constructed with.
void CKvoPCalendarMenuButton::Serialize(CArchive& ar) {
    CKvoPToolbarMenuButton::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (int)m_nLayout[0] << (int)m_nLayout[1] << (int)m_nLayout[2] << (int)m_nLayoutFlag;
        return;
    }
    int layout[3] = {}, flag = 0;
    ar >> layout[0] >> layout[1] >> layout[2] >> flag;
    for (int i = 0; i < 3; i++) m_nLayout[i] = layout[i];
    m_nLayoutFlag = flag;
    // The date is not stored: another calendar button of the command lends its own.
    std::vector<CKvoPToolbarButton*> buttons;
    CKvoPToolBar::GetCommandButtons(m_nID, buttons);
    for (CKvoPToolbarButton* b : buttons) {
        auto* other = DYNAMIC_DOWNCAST(CKvoPCalendarMenuButton, b);
        if (other && other != this) {
            m_Date = other->m_Date;
            break;
        }
    }
}

// --- the popup

BEGIN_MESSAGE_MAP(CCalendarPopup, CKvoPPopupMenu)
ON_WM_CREATE()
END_MESSAGE_MAP()

CCalendarPopup::CCalendarPopup(const COleDateTime& date, UINT uiCommandID) : m_wndCalendarBar(date, uiCommandID) {}

CCalendarPopup::~CCalendarPopup() {
    if (::IsWindow(m_wndCalendarBar.GetSafeHwnd())) m_wndCalendarBar.DestroyWindow();
}

// The popup is always created locked, whatever the caller passes.
BOOL CCalendarPopup::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL bOwnMessage) {
    return CKvoPPopupMenu::Create(pWndParent, x, y, hMenu, TRUE, bOwnMessage);
}

// Calls CWnd::OnCreate instead of the popup menu's own handler and builds the calendar bar. The
// bar is visible at once only when IsIdle or customize mode holds. State 24 turns off both week
// numbers (2) and multiple selection (4).
int CCalendarPopup::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPToolBar::IsCustomizeMode() && !m_bEnabledInCustomizeMode) return -1;
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    DWORD style = WS_CHILD | WS_DLGFRAME | CBRS_HIDE_INPLACE | CBRS_TOOLTIPS | CBRS_FLYBY;
    if (IsIdle() || CKvoPToolBar::IsCustomizeMode()) style |= WS_VISIBLE;
    m_wndCalendarBar.SetState(24, 0xFFFFFFFF);
    if (!m_wndCalendarBar.Create(this, style, kCalendarBarId, FALSE)) return -1;
    return InitOwnBar();
}

// Only a popup owned by a calendar menu button can be torn off. The new bar copies the popup bar's
// date, reports the button's command, and is deleted if its window cannot be created.
CKvoPToolBar* CCalendarPopup::CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName) {
    auto* button = DYNAMIC_DOWNCAST(CKvoPCalendarMenuButton, GetParentButton());
    if (!button) return nullptr;
    auto* bar = new CKvoPCalendarBar(m_wndCalendarBar, button->m_nID, FALSE);
    if (!bar->Create(pWndMain, WS_CHILD | WS_VISIBLE | WS_DLGFRAME | CBRS_HIDE_INPLACE, uiID, FALSE)) {
        delete bar;
        return nullptr;
    }
    return FinishTearOffBar(bar, lpszName);
}
