/*
 * Implements a popup menu bar whose only child is a month calendar sized to fill it. The
 * week-number and multiple-selection bits of the style word are set before creation, and OnCreate
 * and SetState push them into the calendar. A clicked date goes to the calendar menu button whose
 * popup holds the bar. A standing bar instead sends it to every calendar button of its command, to
 * the per-command date table, and to the owner as WM_COMMAND. Serialize appends the notify flag
 * and the command id to the toolbar's record.
 */
#include "uiframework/calendar/CalendarBar.h"
#include <vector>
#include "platform/Frame.h"
#include "platform/Archive.h"
#include "uiframework/calendar/CalendarMenuButton.h"
#include "uiframework/frames/PopupMenu.h"

IMPLEMENT_SERIAL(CKvoPCalendarBar, CKvoPPopupMenuBar, 1)

BEGIN_MESSAGE_MAP(CKvoPCalendarBar, CKvoPPopupMenuBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
END_MESSAGE_MAP()

namespace {
const UINT kCalendarId = 1;
}  // namespace

// The default style 27 has the week-number bit (2) set and the multiple-selection bit (4) clear.
void CKvoPCalendarBar::Init() {
    m_iButtonCapture = -1;
    m_bLocked = TRUE;
    m_dwStyle = DefaultStyle;
    m_bControlMode = FALSE;
    CKvoPToolBar::SetShowTooltips(TRUE);
}

CKvoPCalendarBar::CKvoPCalendarBar() {
    Init();
    m_bNotListed = FALSE;
    m_bNotify = TRUE;
}

// This bar reports no selection changes; it is the form a calendar popup holds.
CKvoPCalendarBar::CKvoPCalendarBar(const COleDateTime& date, UINT uiCommandID) {
    Init();
    m_bNotify = FALSE;
    m_nCommandID = uiCommandID;
    m_wndCalendar.SetDate(date, FALSE, FALSE, FALSE);
}

// Only the source's date is copied, not its style or its command.
CKvoPCalendarBar::CKvoPCalendarBar(CKvoPCalendarBar& src, UINT uiCommandID, BOOL bMultipleSelection) {
    Init();
    m_bNotListed = FALSE;
    m_bNotify = TRUE;
    m_nCommandID = uiCommandID;
    m_wndCalendar.SetDate(src.GetDate(), FALSE, FALSE, FALSE);
    if (bMultipleSelection)
        m_dwStyle |= StyleMultipleSelection;
    else
        m_dwStyle &= ~StyleMultipleSelection;
}

CKvoPCalendarBar::~CKvoPCalendarBar() = default;

// The multiple-selection bit must be set before creation, because OnCreate reads it.
BOOL CKvoPCalendarBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, BOOL bMultipleSelection) {
    if (bMultipleSelection)
        m_dwStyle |= StyleMultipleSelection;
    else
        m_dwStyle &= ~StyleMultipleSelection;
    return CKvoPToolBar::Create(pParentWnd, dwStyle, nID);
}

// Control mode is set before Create because OnCreate derives the calendar's border from it. The
// command id is set last, after the bar has been placed.
BOOL CKvoPCalendarBar::CreateControl(CWnd* pParentWnd, const CRect& rect, UINT nID, BOOL bMultipleSelection,
                                     DWORD dwStyle) {
    m_wndCalendar.SetStretchMode(TRUE);
    m_bControlMode = TRUE;
    m_bRouteCommandsViaFrame = FALSE;
    if (!Create(pParentWnd, dwStyle | CBRS_ALIGN_TOP, nID, bMultipleSelection)) return FALSE;
    PlaceAsControl(pParentWnd, rect);
    m_nCommandID = nID;
    return TRUE;
}

int CKvoPCalendarBar::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPPopupMenuBar::OnCreate(lpcs) == -1) return -1;
    m_wndCalendar.EnableMultipleSelection((m_dwStyle & StyleMultipleSelection) != 0, -1);
    m_wndCalendar.EnableWeekNumbers((m_dwStyle & StyleWeekNumbers) != 0);
    const DWORD style = WS_CHILD | WS_VISIBLE | (m_bControlMode ? WS_BORDER : 0);
    if (!m_wndCalendar.Create(style, CRect(0, 0, 0, 0), this, kCalendarId)) return -1;
    SetWindowPos(&wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return 0;
}

// The calendar always fills the bar; the check covers a size message that arrives before the
// calendar window exists.
void CKvoPCalendarBar::OnSize(UINT nType, int cx, int cy) {
    CKvoPPopupMenuBar::OnSize(nType, cx, cy);
    if (::IsWindow(m_wndCalendar.GetSafeHwnd()))
        m_wndCalendar.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Answers with the default window procedure rather than the popup menu bar's handler.
LRESULT CKvoPCalendarBar::OnMouseActivate(WPARAM, LPARAM) {
    return Default();
}

void CKvoPCalendarBar::SetState(UINT flags, UINT mask) {
    m_dwStyle = (m_dwStyle & ~mask) | (flags & mask);
    // Leaving multiple selection drops a selection of several dates; a single date stays.
    m_wndCalendar.EnableMultipleSelection((m_dwStyle & StyleMultipleSelection) != 0, -1);
    m_wndCalendar.EnableWeekNumbers((m_dwStyle & StyleWeekNumbers) != 0);
}

// Lays out the calendar once if it has no month size yet, then adds both margins and, if shown,
// the today button plus 10 pixels. For example, a month of 180x150 with margins (4,3) and a
// 20-pixel button gives 188x186.
CSize CKvoPCalendarBar::CalcSize(BOOL) {
    if (::IsWindow(m_wndCalendar.GetSafeHwnd()) && m_wndCalendar.GetMonthSize().cx == 0)
        m_wndCalendar.RecalcLayout(FALSE);
    const CSize month = m_wndCalendar.GetMonthSize();
    const CSize margins = m_wndCalendar.GetMargins();
    CSize size(month.cx + 2 * margins.cx, month.cy + 2 * margins.cy);
    if (m_wndCalendar.IsTodayButtonShown() && ::IsWindow(m_wndCalendar.GetTodayButton()->GetSafeHwnd())) {
        CRect button;
        m_wndCalendar.GetTodayButton()->GetWindowRect(&button);
        size.cy += button.Height() + 10;
    }
    return size;
}

void CKvoPCalendarBar::ShowCommandPrompt(int) {
    ShowBarCommandPrompt(m_nCommandID);
}

// The bar's window handle goes as lParam, identifying which bar changed.
void CKvoPCalendarBar::OnSelectionChanged() {
    if (!m_bNotify) return;
    CWnd* target = GetOwner();
    if (!target) target = GetParent();
    if (target) target->SendMessage(KVO_CALENDAR_ON_SELCHANGED, 0, (LPARAM)m_hWnd);
}

CKvoPCalendarMenuButton* CKvoPCalendarBar::GetParentMenuButton() const {
    CKvoPPopupMenu* popup = GetPopupMenu();
    return popup ? DYNAMIC_DOWNCAST(CKvoPCalendarMenuButton, popup->GetParentButton()) : nullptr;
}

// Inside a calendar button's popup, the date goes to that button and its item is invoked. The
// other path updates peer buttons without notification, so no calls bounce back.
BOOL CKvoPCalendarBar::OnDateClicked(const COleDateTime& date) {
    if (CKvoPCalendarMenuButton* button = GetParentMenuButton()) {
        button->SetDate(date, TRUE);
        InvokeItem(button->m_nID, button);
        return TRUE;
    }
    std::vector<CKvoPToolbarButton*> buttons;
    CKvoPToolBar::GetCommandButtons(m_nCommandID, buttons);
    for (CKvoPToolbarButton* b : buttons)
        if (auto* other = DYNAMIC_DOWNCAST(CKvoPCalendarMenuButton, b)) other->SetDate(date, FALSE);
    CKvoPCalendarMenuButton::SetDateByCmdID(m_nCommandID, date);
    CWnd* target = GetOwner();
    if (!target) target = GetParent();
    if (target) target->SendMessage(WM_COMMAND, MAKEWPARAM(m_nCommandID, 0), 0);
    return TRUE;
}

void CKvoPCalendarBar::Serialize(CArchive& ar) {
    CKvoPToolBar::Serialize(ar);
    if (ar.IsStoring()) {
        ar << (int)m_bNotify << (DWORD)m_nCommandID;
        return;
    }
    int notify = 0;
    DWORD command = 0;
    ar >> notify >> command;
    m_bNotify = notify != 0;
    m_nCommandID = command;
    m_wndCalendar.RecalcLayout(TRUE);
}
