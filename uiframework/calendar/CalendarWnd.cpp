/*
 * A month-grid calendar window that lays out as many month blocks as fit its client area, paints
 * them, and keeps a set of selected dates keyed by their date part. It can run as a child control,
 * inside a calendar bar, or as a popup dropped from a date-time control. It can also be linked to
 * a planner, which receives appointments dragged onto a day and every key pressed in the calendar.
 * RecalcLayout derives all cell and block sizes from font metrics, and the hit tests, GetDayRect
 * and painting read those sizes, so it must run after any change to the first month, the flags or
 * the window size. The mouse handlers record a drag anchor and end, painting previews the range
 * from GetDragRange, and button release commits it; selection changes reach the parent bar or the
 * owner through OnSelectionChanged.
 */
#include "uiframework/calendar/CalendarWnd.h"
#include <algorithm>
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "uiframework/calendar/CalendarBar.h"
#include "uiframework/calendar/DateTimeCtrl.h"
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/LocaleSwitch.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/calendar/MonthPickerWnd.h"
#include "uiframework/calendar/CalendarDates.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/looks/VisualManager.h"

// Sent by OnSelectionChanged to the owner, with the calendar's HWND in lParam, when the parent is
// not a calendar bar. RegisterWindowMessageW returns the same value for the same string in every
// process.
UINT KVO_CALENDAR_ON_SELCHANGED = ::RegisterWindowMessageW(L"KvoM_CALENDAR_ON_SELCHANGED");

namespace {

// An invalid-status date stands for "no date" throughout: an unset drag anchor or end, a hit test
// that found no day, and GetDate on an empty selection.
COleDateTime NoDate() {
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

// Only the valid status counts, so null and invalid dates are both treated as missing.
bool HasDate(const COleDateTime& date) {
    return date.GetStatus() == COleDateTime::valid;
}

COleDateTime MakeDate(int year, int month, int day) {
    return COleDateTime(year, month, day, 0, 0, 0);
}

COleDateTime AddDays(const COleDateTime& date, int days) {
    return date + COleDateTimeSpan(days, 0, 0, 0);
}

// The selection, the marks and the colour map are keyed by the raw double of the date part, so a
// date with a time of day and the same date at midnight share one key.
double Key(const COleDateTime& date) {
    return date.DatePart().m_dt;
}

// The inverse of Key, giving midnight of that day.
COleDateTime FromKey(double key) {
    return COleDateTime(key);
}

// Whole days from a to b.
int DaysBetween(const COleDateTime& a, const COleDateTime& b) {
    // Rounds to the nearest whole number, with halves away from zero, so a difference such as
    // 2.9999 still counts as 3 days instead of being cut to 2.
    const double days = b.DatePart().Linear() - a.DatePart().Linear();
    return (int)(days < 0 ? days - 0.5 : days + 0.5);
}

void StepMonth(int& month, int& year, int delta) {
    // Turns the month into a single count of months, adds delta, and splits it back. Example:
    // January 2024 with delta -1 gives index 24288 + 0 - 1 = 24287, which is year 2023 and month
    // 11 + 1 = 12.
    int index = year * 12 + (month - 1) + delta;
    year = index / 12;
    month = index % 12 + 1;
}

// The date moved by whole months, its day kept but cut to the length of the month.
COleDateTime ShiftMonths(const COleDateTime& date, int months) {
    int month = date.GetMonth(), year = date.GetYear();
    StepMonth(month, year, months);
    // Example: 31 January moved by one month becomes the last day of February, because the day is
    // cut to that month's length.
    return MakeDate(year, month, std::min(date.GetDay(), KvoDaysInMonth(month, year)));
}

// 0 = Sunday ... 6 = Saturday.
int WeekDay0(const COleDateTime& date) {
    // GetDayOfWeek counts Sunday as 1, so subtracting 1 gives the 0-based weekday used by the
    // week-number and caption code.
    return date.GetDayOfWeek() - 1;
}

CSize TextExtent(HDC dc, const wchar_t* text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, (int)wcslen(text), &size);
    return CSize(size.cx, size.cy);
}

}  // namespace

// Starts on the current month. No window exists yet, so only the visible date range is computed
// here; cell sizes come from the first RecalcLayout with a window.
CKvoPCalendarWnd::CKvoPCalendarWnd() {
    const COleDateTime now = COleDateTime::GetCurrentTime();
    m_nFirstMonth = now.GetMonth();
    m_nFirstYear = now.GetYear();
    UpdateVisibleDates();
    m_dateDragAnchor = NoDate();
    m_dateDragEnd = NoDate();
}

CKvoPCalendarWnd::~CKvoPCalendarWnd() {
    // The window is destroyed before unlinking; WM_DESTROY already unlinks, so the SetPlanner call
    // below then returns at once unless the window had never been created.
    if (m_hWnd) DestroyWindow();
    SetPlanner(nullptr);
}

// --- the linked planner

void CKvoPCalendarWnd::SetPlanner(CKvoPCalendarPlanner* pPlanner) {
    // The link is kept two-way. m_pPlanner is cleared before the old planner is told to drop its
    // calendar, so a call back into SetPlanner(nullptr) stops at the equality test; likewise the
    // new planner's SetCalendar(this) may call back SetPlanner(this), which returns at once
    // because m_pPlanner already holds it.
    if (pPlanner == m_pPlanner) return;
    CKvoPCalendarPlanner* old = m_pPlanner;
    m_pPlanner = nullptr;
    if (old && old->GetCalendar() == this) old->SetCalendar(nullptr);
    m_pPlanner = pPlanner;
    // Drops are accepted only while a planner is linked, so the drop target follows every change
    // of link.
    UpdateDropTarget();
    if (pPlanner && pPlanner->GetCalendar() != this) pPlanner->SetCalendar(this);
}

void CKvoPCalendarWnd::UpdateDropTarget() {
    // Only a created, non-popup window with a planner registers as a drop target; a popup calendar
    // never takes drops.
    const BOOL wanted = m_pPlanner && m_hWnd && !m_bPopup;
    if (wanted && !m_pDropTarget) {
        m_pDropTarget = std::make_unique<CKvoPAppointmentDropTarget>(this);
        m_pDropTarget->Register(this);
    } else if (!wanted && m_pDropTarget) {
        m_pDropTarget->Revoke();
        m_pDropTarget.reset();
    }
    // Clears any marker left from a drag when drops are no longer accepted.
    if (!wanted) SetDropMarker(CRect());
}

void CKvoPCalendarWnd::SetDropMarker(const CRect& rect) {
    // The loop repaints both the old and the new area while the field still holds the old
    // rectangle, which erases the old frame. After the assignment the new area is repainted again
    // so the frame is drawn there. The 2-pixel margin makes sure the edges are repainted too.
    if (rect == m_rectDropMarker) return;
    for (CRect old : {m_rectDropMarker, rect}) {
        if (old.IsRectEmpty() || !m_hWnd) continue;
        old.InflateRect(2, 2);
        RedrawWindow(&old, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
    m_rectDropMarker = rect;
    if (!rect.IsRectEmpty() && m_hWnd) {
        CRect again = rect;
        again.InflateRect(2, 2);
        RedrawWindow(&again, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

DROPEFFECT CKvoPCalendarWnd::OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    // Any marker from an earlier drag is cleared, then the same test as a drag-over decides the
    // effect and the new marker.
    SetDropMarker(CRect());
    return OnDragOver(pDataObject, dwKeyState, point);
}

DROPEFFECT CKvoPCalendarWnd::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    // Only days of a block's own month take drops; the greyed days of the neighbouring months give
    // no date here.
    const COleDateTime date = HitTestOwnMonth(point);
    const BOOL takes =
        m_pPlanner && !m_pPlanner->IsReadOnly() && HasDate(date) && m_pPlanner->IsPlannerData(pDataObject);
    SetDropMarker(takes ? GetDayRect(date) : CRect());
    if (!takes) return DROPEFFECT_NONE;
    // Ctrl held copies the appointments; otherwise they are moved.
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

void CKvoPCalendarWnd::OnDragLeave() {
    SetDropMarker(CRect());
}

BOOL CKvoPCalendarWnd::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    SetDropMarker(CRect());
    // Effects other than copy and move are refused. The day is hit-tested again at the drop point
    // instead of reusing the marker.
    if (!m_pPlanner || (dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE)) return FALSE;
    const COleDateTime date = HitTestOwnMonth(point);
    if (!HasDate(date)) return FALSE;
    return m_pPlanner->DropAtDate(pDataObject, dropEffect, date);
}

BOOL CKvoPCalendarWnd::Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID) {
    const CString className = KvoRegisterWindowClass(L"KvoPCalendar");
    // A popup takes its date-time owner from the parent (null if the parent is another kind of
    // window) and is created without a parent as a top-most tool window with a border;
    // PostNcDestroy deletes it.
    if (dwStyle & WS_POPUP) {
        m_bPopup = TRUE;
        m_pOwnerDateTime = DYNAMIC_DOWNCAST(CKvoPDateTimeCtrl, pParentWnd);
        return CreateEx(WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST, className, L"", dwStyle | WS_BORDER, rect,
                        nullptr, 0);
    }
    return CWnd::Create(className, L"", dwStyle, rect, pParentWnd, nID);
}

void CKvoPCalendarWnd::PostNcDestroy() {
    // Popup calendars delete themselves once their window is gone; other instances are left to
    // whoever created them.
    if (m_bPopup) delete this;
}

// --- layout

void CKvoPCalendarWnd::GetBlockMonth(int nBlock, int& month, int& year) const {
    // Block n shows the n-th month after the first shown month.
    month = m_nFirstMonth;
    year = m_nFirstYear;
    StepMonth(month, year, nBlock);
}

CRect CKvoPCalendarWnd::GetBlockRect(int nBlock) const {
    // An index outside the displayed blocks, or a layout with no columns, gives an empty
    // rectangle; callers test for that with IsRectEmpty.
    if (nBlock < 0 || nBlock >= m_nMonths || m_nMonthColumns < 1) return CRect(0, 0, 0, 0);
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    // Centres the row of month columns horizontally. Example: a client 500 wide holding 2 columns
    // of 200 starts them at 50; a narrower client gets offset 0.
    const int offset = std::max(0, (client.Width() - m_nMonthColumns * m_nMonthWidth) / 2);
    const int left = client.left + offset + (nBlock % m_nMonthColumns) * m_nMonthWidth;
    const int top = client.top + (nBlock / m_nMonthColumns) * m_nMonthHeight;
    return CRect(left, top, left + m_nMonthWidth, top + m_nMonthHeight);
}

CRect CKvoPCalendarWnd::GetGridRect(int nBlock) const {
    const CRect block = GetBlockRect(nBlock);
    // The grid of 7 columns by 6 rows sits below the title strip and the day-caption row, which
    // take two cell heights plus 4 pixels, and right of the week-number column.
    const int top = block.top + 2 * m_nCellHeight + 4;
    return CRect(block.left + m_nWeekColumnWidth, top, block.left + m_nWeekColumnWidth + 7 * m_nCellWidth,
                 top + 6 * m_nCellHeight);
}

CRect CKvoPCalendarWnd::GetCellRect(int nBlock, int nCell) const {
    const CRect grid = GetGridRect(nBlock);
    // Cells are numbered row by row, 0 to 41.
    const int left = grid.left + (nCell % 7) * m_nCellWidth;
    const int top = grid.top + (nCell / 7) * m_nCellHeight;
    return CRect(left, top, left + m_nCellWidth, top + m_nCellHeight);
}

int CKvoPCalendarWnd::GetLeadingCells(int month, int year) const {
    const int firstDay = MakeDate(year, month, 1).GetDayOfWeek();  // Sunday = 1
    // m_nFirstDayOfWeek counts Sunday as 0, and the +6 turns the 1-based weekday into the same
    // scale. Example: a month starting on Wednesday (4) with Monday first (1) gives (4 - 1 + 6) %
    // 7 = 2 leading cells.
    return (firstDay - m_nFirstDayOfWeek + 6) % 7;
}

BOOL CKvoPCalendarWnd::GetCellDate(int nBlock, int nCell, COleDateTime& date, int* pnDelta) const {
    int month = 0, year = 0;
    GetBlockMonth(nBlock, month, year);
    // The day can fall before 1 or after the month's end. Only the first block shows trailing days
    // of the previous month and only the last block leading days of the next; other blocks leave
    // those cells blank. Example: cell 0 with 2 leading cells is day -1, two days before the 1st,
    // with delta -1.
    const int day = nCell - GetLeadingCells(month, year) + 1;
    const int days = KvoDaysInMonth(month, year);
    int delta = 0;
    if (day < 1) {
        if (nBlock != 0) return FALSE;
        delta = -1;
    } else if (day > days) {
        if (nBlock != m_nMonths - 1) return FALSE;
        delta = 1;
    }
    date = AddDays(MakeDate(year, month, 1), day - 1);
    if (pnDelta) *pnDelta = delta;
    // Returns false also when the computed date lies outside the range COleDateTime can hold.
    return HasDate(date);
}

void CKvoPCalendarWnd::UpdateVisibleDates() {
    m_dateFirst = MakeDate(m_nFirstYear, m_nFirstMonth, 1);
    int lastMonth = 0, lastYear = 0;
    GetBlockMonth(m_nMonths - 1, lastMonth, lastYear);
    // The last visible moment is 23:59:59 of the last day, so IsVisible accepts dates with a time
    // of day on that day.
    m_dateLast = COleDateTime(lastYear, lastMonth, KvoDaysInMonth(lastMonth, lastYear), 23, 59, 59);
}

void CKvoPCalendarWnd::RecalcLayout(BOOL bRedraw) {
    // Without a window there is nothing to measure, so only the visible range is updated and the
    // cell sizes stay as they are.
    if (!m_hWnd) {
        UpdateVisibleDates();
        return;
    }
    CRect client;
    GetClientRect(&client);
    m_rectCalendar = client;

    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(dc, kvoGlobalData.m_fontRegular.GetSafeHandle());
    const BOOL hasButton = ::IsWindow(m_wndTodayButton.m_hWnd);
    int buttonHeight = 0;
    // The Today button is centred at the bottom with a 4-pixel margin, sized from its caption plus
    // 10 by 8 pixels of padding; the calendar area ends 4 pixels above it.
    if (hasButton && m_bShowTodayButton) {
        m_wndTodayButton.SendMessage(WM_SETFONT, (WPARAM)kvoGlobalData.m_fontRegular.GetSafeHandle());
        CString caption;
        m_wndTodayButton.GetWindowText(caption);
        const CSize text = TextExtent(dc, caption);
        const int width = text.cx + 10;
        buttonHeight = text.cy + 8;
        const int top = client.bottom - 4 - buttonHeight;
        m_wndTodayButton.SetWindowPos(nullptr, client.left + (client.Width() - width) / 2, top, width, buttonHeight,
                                      SWP_NOZORDER | SWP_NOACTIVATE);
        m_wndTodayButton.EnableWindow(TRUE);
        m_rectCalendar.bottom = top - 4;
    } else if (hasButton) {
        m_wndTodayButton.ShowWindow(SW_HIDE);
        m_wndTodayButton.EnableWindow(FALSE);
    }

    // The widest and tallest digit in the regular font set the cell size, so any two-digit day
    // fits. Example: a widest digit of 7 pixels gives cells 2 * 7 + 5 = 19 wide.
    int widest = 0, tallest = 0;
    for (wchar_t digit = L'0'; digit <= L'9'; digit++) {
        const wchar_t text[2] = {digit, 0};
        const CSize size = TextExtent(dc, text);
        widest = std::max(widest, (int)size.cx);
        tallest = std::max(tallest, (int)size.cy);
    }
    ::SelectObject(dc, kvoGlobalData.m_fontSmall.GetSafeHandle());
    const int width99 = TextExtent(dc, L"99").cx;
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);

    m_nWeekColumnWidth = width99 + widest;
    m_nRightMargin = 2 * widest + 2;
    m_nCellWidth = 2 * widest + 5;
    m_nCellHeight = tallest + 2;
    // A stretched calendar grows its cells by up to half, but no more than lets 7 columns plus
    // margins and 8 rows (title, captions and six weeks) fit in the calendar area.
    if (m_bStretch) {
        m_nCellWidth = std::min(m_nCellWidth * 3 / 2,
                                (m_rectCalendar.Width() - 2 * m_nHorzMargin - m_nWeekColumnWidth - m_nRightMargin) / 7);
        m_nCellHeight = std::min(m_nCellHeight * 3 / 2, (m_rectCalendar.Height() - 2 * m_nVertMargin) / 8);
    }
    m_nMonthWidth = 7 * m_nCellWidth + m_nWeekColumnWidth + m_nRightMargin;
    m_nMonthHeight = 8 * m_nCellHeight + 5;
    // As many whole blocks as fit across and down, at least one each; stretching always shows a
    // single month. Example: a client 450 wide with months 200 wide gives 2 columns.
    m_nMonthColumns = m_bStretch || m_nMonthWidth <= 0 ? 1 : std::max(1, (int)client.Width() / m_nMonthWidth);
    const int rows = m_bStretch || m_nMonthHeight <= 0 ? 1 : std::max(1, (int)client.Height() / m_nMonthHeight);
    m_nMonths = m_nMonthColumns * rows;

    if (hasButton && m_bShowTodayButton) {
        // The button is hidden when even one month is taller than the client area.
        if (m_nMonthHeight > client.Height()) {
            m_wndTodayButton.ShowWindow(SW_HIDE);
            m_wndTodayButton.EnableWindow(FALSE);
        } else {
            m_wndTodayButton.ShowWindow(SW_SHOWNA);
        }
    }

    {
        // Each caption is the first letter of the abbreviated weekday name, formatted under the
        // locale switch. The loop walks forward from today to the wanted weekday, which takes at
        // most 6 steps.
        CKvoPLocaleSwitch locale;
        const COleDateTime today = COleDateTime::GetCurrentTime().DatePart();
        for (int i = 0; i < 7; i++) {
            const int wanted = (m_nFirstDayOfWeek + i) % 7;
            COleDateTime day = today;
            while (WeekDay0(day) != wanted) day = AddDays(day, 1);
            const CString name = day.Format(L"%a");
            m_strDayCaptions[i] = name.IsEmpty() ? CString() : name.Left(1);
        }
    }

    const CRect first = GetBlockRect(0);
    // The previous arrow sits at the top left of the first block and the next arrow at the top
    // right of the last block in the first row.
    m_rectPrev = CRect(first.left, first.top, first.left + m_nCellWidth, first.top + m_nCellHeight + 2);
    const CRect lastOfRow = GetBlockRect(std::min(m_nMonthColumns, m_nMonths) - 1);
    m_rectNext =
        CRect(lastOfRow.right - m_nCellWidth, lastOfRow.top, lastOfRow.right, lastOfRow.top + m_nCellHeight + 2);

    UpdateVisibleDates();

    // Set only while the arrows move the view. The first selected date is moved by whole months
    // until it is visible, and every selected date is then shifted by the same number of days, so
    // their spacing is kept. Example: 15 March with April now first becomes 15 April, a shift of
    // 31 days. The 120000 cap bounds both loops.
    if (m_bKeepSelectionInView && !m_SelectedDates.empty()) {
        const COleDateTime original = FromKey(*m_SelectedDates.begin());
        COleDateTime moved = original;
        for (int months = 0; moved < m_dateFirst && months < 120000; months++)
            moved = ShiftMonths(original, months + 1);
        for (int months = 0; moved > m_dateLast && months < 120000; months++)
            moved = ShiftMonths(original, -(months + 1));
        const int shift = DaysBetween(original, moved);
        if (shift != 0) {
            std::set<double> shifted;
            for (double key : m_SelectedDates) shifted.insert(Key(AddDays(FromKey(key), shift)));
            m_SelectedDates = std::move(shifted);
            m_bSelectionChanged = TRUE;
            OnSelectionChanged();
        }
    }

    // Stores the week number of each block's first row, counting the week that holds 1 January as
    // week 1. Example: with Sunday first and 1 January a Sunday (column 1), 1 February is day 32
    // on Wednesday (column 4): (32 + 1 - 4) / 7 + 1 = 5.
    m_WeekNumbers.clear();
    if (m_bShowWeekNumbers) {
        auto column = [&](const COleDateTime& date) { return (WeekDay0(date) - m_nFirstDayOfWeek + 7) % 7 + 1; };
        for (int i = 0; i < m_nMonths; i++) {
            int month = 0, year = 0;
            GetBlockMonth(i, month, year);
            const COleDateTime firstOfMonth = MakeDate(year, month, 1);
            const COleDateTime january = MakeDate(year, 1, 1);
            m_WeekNumbers.push_back((firstOfMonth.GetDayOfYear() + column(january) - column(firstOfMonth)) / 7 + 1);
        }
    }

    if (bRedraw) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
}

int CKvoPCalendarWnd::GetRowWeekNumber(int nBlock, int nRow) const {
    // Returns 0 for blocks without a stored number, which is every block when week numbers are
    // off.
    if (nBlock < 0 || nBlock >= (int)m_WeekNumbers.size()) return 0;
    const int week = m_WeekNumbers[nBlock] + nRow;
    // A row counted as 54 is shown as week 1; other counts, including 53, are shown as computed.
    return week == 54 ? 1 : week;
}

void CKvoPCalendarWnd::SetFirstMonth(int month, int year, BOOL bRedraw) {
    // An out-of-range month is ignored; the year is not checked.
    if (month < 1 || month > 12) return;
    m_nFirstMonth = month;
    m_nFirstYear = year;
    RecalcLayout(bRedraw);
}

void CKvoPCalendarWnd::GoToPrevMonth() {
    StepMonth(m_nFirstMonth, m_nFirstYear, -1);
    // The flag holds only for this layout, so the selection follows the arrows but not other
    // relayouts.
    m_bKeepSelectionInView = TRUE;
    RecalcLayout(TRUE);
    m_bKeepSelectionInView = FALSE;
}

void CKvoPCalendarWnd::GoToNextMonth() {
    StepMonth(m_nFirstMonth, m_nFirstYear, 1);
    m_bKeepSelectionInView = TRUE;
    RecalcLayout(TRUE);
    m_bKeepSelectionInView = FALSE;
}

void CKvoPCalendarWnd::EnableWeekNumbers(BOOL bShow) {
    m_bShowWeekNumbers = bShow;
    RecalcLayout(TRUE);
}

void CKvoPCalendarWnd::EnableTodayButton(BOOL bShow) {
    m_bShowTodayButton = bShow;
    RecalcLayout(TRUE);
}

void CKvoPCalendarWnd::EnableMultipleSelection(BOOL bEnable, int nLimit) {
    m_bMultipleSelection = bEnable;
    m_nMaxSelDates = nLimit;
    // Turning multiple selection off with several dates selected clears them all, without a
    // notification.
    if (!bEnable && m_SelectedDates.size() > 1) {
        m_SelectedDates.clear();
        if (m_hWnd) RedrawWindow();
    }
}

// --- selection

BOOL CKvoPCalendarWnd::IsVisible(const COleDateTime& date) const {
    // Compares the full date and time against the visible range.
    return date >= m_dateFirst && date <= m_dateLast;
}

CRect CKvoPCalendarWnd::GetDayRect(const COleDateTime& date) const {
    const int block = GetBlockIndex(date.GetYear(), date.GetMonth());
    if (block < 0) return CRect(0, 0, 0, 0);
    // Months not displayed give block -1 and so an empty rectangle.
    return GetCellRect(block, GetLeadingCells(date.GetMonth(), date.GetYear()) + date.GetDay() - 1);
}

void CKvoPCalendarWnd::RedrawDate(const COleDateTime& date) {
    if (!m_hWnd) return;
    CRect rect = GetDayRect(date);
    if (rect.IsRectEmpty()) return;
    // Grown by 3 pixels so that pixels drawn at the cell's edge are repainted as well.
    rect.InflateRect(3, 3);
    RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKvoPCalendarWnd::SetDate(const COleDateTime& dateIn, BOOL bAdd, BOOL bNotify, BOOL bRedraw) {
    if (!HasDate(dateIn)) return;
    const COleDateTime date = dateIn.DatePart();
    const double key = Key(date);
    // Reselecting the only selected date changes nothing and sends no notification.
    if (m_SelectedDates.size() == 1 && *m_SelectedDates.begin() == key) return;
    // The selection is replaced in single-selection mode or when bAdd is false; otherwise the date
    // is added, and adding a date already selected does nothing.
    const BOOL replace = !m_bMultipleSelection || !bAdd;
    if (!replace && m_SelectedDates.count(key)) return;
    BOOL hadSeveral = FALSE;
    COleDateTime old = NoDate();
    if (replace) {
        hadSeveral = m_SelectedDates.size() > 1;
        if (m_SelectedDates.size() == 1) old = FromKey(*m_SelectedDates.begin());
        m_SelectedDates.clear();
    }
    m_SelectedDates.insert(key);
    // A date outside the view makes its month the first one shown, and the full relayout repaints
    // everything.
    if (!IsVisible(date)) {
        m_nFirstMonth = date.GetMonth();
        m_nFirstYear = date.GetYear();
        RecalcLayout(TRUE);
    } else if (bRedraw && m_hWnd) {
        // When several dates were dropped the whole calendar is repainted; otherwise only the old
        // and the new day.
        if (hadSeveral) {
            RedrawWindow(&m_rectCalendar, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        } else {
            if (HasDate(old)) RedrawDate(old);
            RedrawDate(date);
        }
    }
    if (bNotify) OnSelectionChanged();
    // Set even without bNotify; OnLButtonUp reads this flag to decide whether to notify on
    // release.
    m_bSelectionChanged = TRUE;
}

COleDateTime CKvoPCalendarWnd::GetDate() const {
    return m_SelectedDates.empty() ? NoDate() : FromKey(*m_SelectedDates.begin());
}

void CKvoPCalendarWnd::UnselectDate(const COleDateTime& date, BOOL bNotify, BOOL bRedraw) {
    // erase returns how many keys it removed, so a date that was not selected changes nothing.
    if (!m_SelectedDates.erase(Key(date))) return;
    if (bRedraw) RedrawDate(date);
    if (bNotify) OnSelectionChanged();
}

void CKvoPCalendarWnd::ClearSelectedDates(BOOL bNotify, BOOL bRedraw) {
    const BOOL had = !m_SelectedDates.empty();
    m_SelectedDates.clear();
    if (bRedraw && m_hWnd) RedrawWindow(&m_rectCalendar, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // Notifies only when something was actually selected before.
    if (bNotify && had) OnSelectionChanged();
}

void CKvoPCalendarWnd::SetSelectedDates(const std::vector<COleDateTime>& dates, BOOL bNotify, BOOL bRedraw) {
    // Ignored entirely in single-selection mode.
    if (!m_bMultipleSelection) return;
    std::set<double> selected;
    for (const COleDateTime& date : dates)
        if (HasDate(date)) selected.insert(Key(date));
    // Collects the blocks of dates that are in exactly one of the old and new sets. Months not
    // displayed give block -1, whose empty rectangle is skipped below.
    std::set<int> changedBlocks;
    for (const std::set<double>* set : {&m_SelectedDates, &selected})
        for (double key : *set)
            if (m_SelectedDates.count(key) != selected.count(key)) {
                const COleDateTime date = FromKey(key);
                changedBlocks.insert(GetBlockIndex(date.GetYear(), date.GetMonth()));
            }
    m_SelectedDates = std::move(selected);
    // When the first given date is not visible, its month becomes the first shown and the relayout
    // repaints.
    if (!dates.empty() && HasDate(dates.front()) && m_hWnd && !IsVisible(dates.front())) {
        m_nFirstMonth = dates.front().GetMonth();
        m_nFirstYear = dates.front().GetYear();
        RecalcLayout(bRedraw);
    } else if (bRedraw && m_hWnd) {
        // When more than half of the blocks changed, one repaint of the whole calendar replaces
        // the per-block repaints.
        if ((int)changedBlocks.size() > m_nMonths / 2) {
            RedrawWindow(&m_rectCalendar, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        } else {
            for (int block : changedBlocks) {
                const CRect rect = GetBlockRect(block);
                if (!rect.IsRectEmpty()) RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            }
        }
    }
    if (bNotify) OnSelectionChanged();
}

void CKvoPCalendarWnd::GetSelectedDates(std::vector<COleDateTime>& dates) const {
    // Appends to what the vector already holds, in ascending date order because the set is
    // ordered.
    for (double key : m_SelectedDates) dates.push_back(FromKey(key));
}

BOOL CKvoPCalendarWnd::IsDateSelected(const COleDateTime& date) const {
    return HasDate(date) && m_SelectedDates.count(Key(date)) != 0;
}

void CKvoPCalendarWnd::MarkDates(const std::vector<COleDateTime>& dates, BOOL bRedraw) {
    m_MarkedDates.clear();
    for (const COleDateTime& date : dates)
        if (HasDate(date) && IsVisible(date)) m_MarkedDates.insert(Key(date));
    if (bRedraw && m_hWnd) RedrawWindow(&m_rectCalendar, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

BOOL CKvoPCalendarWnd::IsDayMarked(int year, int month, int day) const {
    const COleDateTime date = MakeDate(year, month, day);
    return HasDate(date) && m_MarkedDates.count(Key(date)) != 0;
}

void CKvoPCalendarWnd::OnSelectionChanged() {
    // A calendar bar parent is called directly; any other calendar sends the registered message to
    // its owner and waits for it to be handled.
    if (auto* bar = DYNAMIC_DOWNCAST(CKvoPCalendarBar, GetParent())) {
        bar->OnSelectionChanged();
        return;
    }
    CWnd* target = GetOwner();
    if (target) target->SendMessage(KVO_CALENDAR_ON_SELCHANGED, 0, (LPARAM)m_hWnd);
}

// --- hit tests

int CKvoPCalendarWnd::GetBlockIndex(int year, int month) const {
    // The month distance from the first shown month, or -1 for a month not displayed.
    const int index = (year * 12 + month - 1) - (m_nFirstYear * 12 + m_nFirstMonth - 1);
    return index >= 0 && index < m_nMonths ? index : -1;
}

COleDateTime CKvoPCalendarWnd::HitTest(CPoint pt, int* pnMonthDelta) const {
    for (int block = 0; block < m_nMonths; block++) {
        const CRect grid = GetGridRect(block);
        if (!grid.PtInRect(pt) || m_nCellWidth <= 0 || m_nCellHeight <= 0) continue;
        // Row times 7 plus column gives the cell. The first grid holding the point decides; a
        // blank cell there gives no date.
        const int cell = (pt.y - grid.top) / m_nCellHeight * 7 + (pt.x - grid.left) / m_nCellWidth;
        COleDateTime date;
        if (GetCellDate(block, cell, date, pnMonthDelta)) return date;
        return NoDate();
    }
    return NoDate();
}

COleDateTime CKvoPCalendarWnd::HitTestOwnMonth(CPoint pt) const {
    int delta = 0;
    const COleDateTime date = HitTest(pt, &delta);
    // Days of neighbouring months shown in greyed cells count as no date.
    return delta == 0 ? date : NoDate();
}

COleDateTime CKvoPCalendarWnd::HitTestWeek(CPoint pt, BOOL bWeekColumnOnly) const {
    for (int block = 0; block < m_nMonths; block++) {
        const CRect grid = GetGridRect(block);
        // With bWeekColumnOnly only the week-number column left of the grid hits; otherwise the
        // whole row does. The result is the first date shown in that row.
        CRect rows(grid.left - m_nWeekColumnWidth, grid.top, bWeekColumnOnly ? grid.left : grid.right, grid.bottom);
        if (!rows.PtInRect(pt) || m_nCellHeight <= 0) continue;
        const int row = (pt.y - grid.top) / m_nCellHeight;
        for (int cell = row * 7; cell < row * 7 + 7; cell++) {
            COleDateTime date;
            if (GetCellDate(block, cell, date, nullptr)) return date;
        }
        return NoDate();
    }
    return NoDate();
}

int CKvoPCalendarWnd::HitTestTitle(CPoint pt, CRect* pRect) const {
    for (int block = 0; block < m_nMonths; block++) {
        CRect title = GetBlockRect(block);
        // The title strip minus one cell width plus 2 pixels at each side, so presses on the
        // arrows are not taken as title hits.
        title.bottom = title.top + m_nCellHeight + 2;
        title.DeflateRect(m_nCellWidth + 2, 0);
        if (title.PtInRect(pt)) {
            if (pRect) *pRect = title;
            return block;
        }
    }
    return -1;
}

// --- painting

void CKvoPCalendarWnd::OnPaint() {
    CPaintDC paintDC(this);
    // Paints into a memory DC first so the window does not flicker.
    CKvoPMemDC memDC(paintDC, this);
    DrawCalendar(&memDC.GetDC());
}

void CKvoPCalendarWnd::DrawCalendar(CDC* pDC) {
    // The colours are used as: 0 title face, 1 title text, 2 selected fill, 3 selected text, 4
    // today's frame.
    CKvoPVisualManager::GetInstance()->GetCalendarColors(m_colours);
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(client, kvoGlobalData.m_clrWindow);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColour = pDC->SetTextColor(kvoGlobalData.m_clrWindowText);
    CFont* oldFont = pDC->SelectObject(&kvoGlobalData.m_fontRegular);
    CRect clip;
    pDC->GetClipBox(&clip);
    for (int block = 0; block < m_nMonths; block++) {
        const CRect rect = GetBlockRect(block);
        CRect meet;
        // Only blocks that meet the clip box are painted.
        if (meet.IntersectRect(rect, clip)) OnDrawMonth(pDC, rect, block);
    }
    const COLORREF title = m_colours[1];
    // The arrows are drawn white when the title text colour is light, with all channels at least
    // 193, and black otherwise.
    const int tint = GetRValue(title) >= 193 && GetGValue(title) >= 193 && GetBValue(title) >= 193
                         ? CKvoPMenuImages::White
                         : CKvoPMenuImages::Black;
    CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::LeftArrow, m_rectPrev, tint);
    CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::RightArrow, m_rectNext, tint);
    if (!m_rectDropMarker.IsRectEmpty()) {
        // The day that takes the dragged appointments: a frame 2 pixels wide.
        CRect marker = m_rectDropMarker;
        // Two nested 1-pixel frames, the second one pixel inside the first.
        for (int i = 0; i < 2; ++i, marker.DeflateRect(1, 1))
            pDC->Draw3dRect(marker, kvoGlobalData.m_clrWindowText, kvoGlobalData.m_clrWindowText);
    }
    pDC->SelectObject(oldFont);
    pDC->SetTextColor(oldColour);
    pDC->SetBkMode(oldMode);
}

BOOL CKvoPCalendarWnd::GetDragRange(COleDateTime& first, COleDateTime& last) const {
    if (!HasDate(m_dateDragAnchor) || !HasDate(m_dateDragEnd)) return FALSE;
    // In a week drag both ends are first days of rows, so the end is extended by 6 days to cover
    // its row. Example: anchor 10 March and end 24 March give 10 to 30 March. When the end lies
    // before the anchor, the range ends at the end of the anchor's row instead.
    COleDateTime end = m_bWeekDrag ? AddDays(m_dateDragEnd, 6) : m_dateDragEnd;
    first = std::min(m_dateDragAnchor, end);
    last = std::max(m_dateDragAnchor, end);
    if (m_bWeekDrag && m_dateDragEnd < m_dateDragAnchor) last = AddDays(m_dateDragAnchor, 6);
    return TRUE;
}

void CKvoPCalendarWnd::OnDrawMonth(CDC* pDC, CRect rect, int nBlock) {
    int month = 0, year = 0;
    GetBlockMonth(nBlock, month, year);
    const COleDateTime firstOfMonth = MakeDate(year, month, 1);

    // The title strip.
    CRect title = rect;
    // A stretched title spans the client width minus the margins.
    if (m_bStretch) {
        CRect client;
        GetClientRect(&client);
        title.left = client.left + m_nHorzMargin;
        title.right = client.right - m_nHorzMargin;
        title.top = rect.top + m_nVertMargin;
    } else {
        title.DeflateRect(1, 0);
        title.top += 1;
    }
    title.bottom = title.top + m_nCellHeight + 2;
    const COLORREF face = m_colours[0];
    if (m_bGradientTitles) {
        CKvoPDrawManager dm(*pDC);
        // The gradient direction is chosen by whether the face colour is light, meaning all
        // channels at least 193.
        if (GetRValue(face) < 193 || GetGValue(face) < 193 || GetBValue(face) < 193)
            dm.FillGradient(title, face, CKvoPDrawManager::ScaleColor(face, 120), TRUE);
        else
            dm.FillGradient(title, CKvoPDrawManager::ScaleColor(face, 80), face, TRUE);
    } else {
        pDC->FillSolidRect(title, face);
    }
    CString titleText;
    {
        CKvoPLocaleSwitch locale;
        // The locale switch covers only the formatting of the month name.
        titleText = firstOfMonth.Format(L"%B %Y");
    }
    const COLORREF oldText = pDC->SetTextColor(m_colours[1]);
    CRect titleTextRect = title;
    titleTextRect.right -= 2;
    pDC->DrawText(titleText, &titleTextRect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    pDC->SetTextColor(kvoGlobalData.m_clrWindowText);

    // Day captions.
    const CRect grid = GetGridRect(nBlock);
    // Stretched calendars centre their captions and numbers; others align them right.
    const UINT align = (m_bStretch ? DT_CENTER : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER;
    const int captionTop = rect.top + m_nCellHeight + 2;
    for (int i = 0; i < 7; i++) {
        CRect box(grid.left + i * m_nCellWidth - 1, captionTop, grid.left + (i + 1) * m_nCellWidth - 1,
                  captionTop + m_nCellHeight + 1);
        pDC->DrawText(m_strDayCaptions[i], &box, align);
    }
    // A 1-pixel line in the shadow colour between the captions and the grid.
    pDC->FillSolidRect(grid.left, grid.top - 1, grid.Width() + 1, 1, kvoGlobalData.m_clrBtnShadow);

    // Days.
    COleDateTime dragFirst, dragLast;
    const BOOL dragging = GetDragRange(dragFirst, dragLast);
    // Ctrl is read at paint time, so the drag preview shows the toggle that release would perform.
    const BOOL ctrl = ::GetKeyState(VK_CONTROL) < 0;
    const COleDateTime today = COleDateTime::GetCurrentTime().DatePart();
    int usedRows = 0;
    // 42 is 6 rows of 7; cells without a date are left blank.
    for (int cell = 0; cell < 42; cell++) {
        COleDateTime date;
        int delta = 0;
        if (!GetCellDate(nBlock, cell, date, &delta)) continue;
        // Ends as the count of rows that hold a date, used for week numbers and the bottom line.
        usedRows = cell / 7 + 1;
        CRect box = GetCellRect(nBlock, cell);
        const BOOL own = delta == 0;
        BOOL selected = own && IsDateSelected(date);
        // During a drag, own-month days in the range look selected, or toggled while Ctrl is held,
        // matching what OnLButtonUp commits.
        if (own && dragging && date >= dragFirst && date <= dragLast) selected = ctrl ? !selected : TRUE;
        COLORREF text = own ? kvoGlobalData.m_clrWindowText : kvoGlobalData.m_clrGrayedText;
        auto coloured = m_DateColors.find(Key(date));
        // A colour of -1 in the colour map leaves the default text colour.
        if (coloured != m_DateColors.end() && coloured->second != (COLORREF)-1) text = coloured->second;
        if (selected) {
            pDC->FillSolidRect(box, m_colours[2]);
            // The selected text colour applies only when it differs from the window text colour;
            // otherwise the normal, greyed or custom colour stays.
            if (m_colours[3] != kvoGlobalData.m_clrWindowText) text = m_colours[3];
        }
        CRect textBox = box;
        if (!m_bStretch) textBox.OffsetRect(-1, 0);
        const BOOL bold = own && m_MarkedDates.count(Key(date));
        CFont* old = bold ? pDC->SelectObject(&kvoGlobalData.m_fontBold) : nullptr;
        pDC->SetTextColor(text);
        CString number;
        number.Format(L"%d", date.GetDay());
        pDC->DrawText(number, &textBox, align);
        if (old) pDC->SelectObject(old);
        // Today is framed only in its own month's block, not in greyed cells of a neighbouring
        // block.
        if (own && Key(date) == Key(today)) {
            CBrush frame(m_colours[4]);
            pDC->FrameRect(box, &frame);
        }
    }

    // Week numbers.
    if (m_bShowWeekNumbers) {
        CFont* old = pDC->SelectObject(&kvoGlobalData.m_fontSmall);
        pDC->SetTextColor(kvoGlobalData.m_clrGrayedText);
        for (int row = 0; row < usedRows; row++) {
            // Each week number is drawn in a box one cell wide, left of the grid row.
            CRect box(grid.left - m_nCellWidth, grid.top + row * m_nCellHeight, grid.left,
                      grid.top + (row + 1) * m_nCellHeight);
            if (!m_bStretch) box.right -= 4;
            CString number;
            number.Format(L"%d", GetRowWeekNumber(nBlock, row));
            pDC->DrawText(number, &box, (m_bStretch ? DT_CENTER : DT_RIGHT) | DT_SINGLELINE | DT_VCENTER);
        }
        pDC->SelectObject(old);
        if (!m_bStretch)
            pDC->FillSolidRect(grid.left, grid.top - 1, 1, usedRows * m_nCellHeight + 1, kvoGlobalData.m_clrBtnShadow);
    }
    // A line under the last used row when the Today button is shown on a stretched or popup
    // calendar.
    if (m_bShowTodayButton && (m_bStretch || m_bPopup))
        pDC->FillSolidRect(grid.left, grid.top + usedRows * m_nCellHeight, grid.Width(), 1,
                           kvoGlobalData.m_clrBtnShadow);
    pDC->SetTextColor(oldText);
}

// --- mouse

void CKvoPCalendarWnd::StopRepeat() {
    KillTimer(kRepeatTimer);
    m_rectRepeat.SetRectEmpty();
    m_nRepeatDelay = 0;
}

void CKvoPCalendarWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    // Cleared so that only changes made during this press cause a notification on release.
    m_bSelectionChanged = FALSE;
    SetFocus();
    // Capture makes the release arrive even when the mouse leaves the window.
    SetCapture();
    const BOOL ctrl = (nFlags & MK_CONTROL) != 0;
    // An arrow press steps once at once, then the timer repeats the step while the button stays
    // down over the same arrow.
    if (m_rectPrev.PtInRect(point) || m_rectNext.PtInRect(point)) {
        m_bRepeatNext = m_rectNext.PtInRect(point);
        if (m_bRepeatNext)
            GoToNextMonth();
        else
            GoToPrevMonth();
        m_rectRepeat = m_bRepeatNext ? m_rectNext : m_rectPrev;
        m_bAccelerating = TRUE;
        m_nRepeatSteps = 0;
        m_nRepeatDelay = kRepeatFirstDelay;
        SetTimer(kRepeatTimer, kRepeatFirstDelay);
        return;
    }
    CRect title;
    const int block = HitTestTitle(point, &title);
    // A title press opens the month picker centred on that title, in screen coordinates.
    if (block >= 0) {
        CPoint centre = title.CenterPoint();
        ClientToScreen(&centre);
        auto* picker = new CKvoPMonthPickerWnd(this, block);
        picker->Create(centre.x, centre.y);
        return;
    }
    // A press in the week-number column starts a week drag. Without Ctrl the selection is cleared
    // quietly, and the mouse-move call paints the first row of the range.
    if (m_bShowWeekNumbers && m_bMultipleSelection) {
        const COleDateTime week = HitTestWeek(point, TRUE);
        if (HasDate(week)) {
            m_bWeekDrag = TRUE;
            m_dateDragAnchor = m_dateDragEnd = week;
            if (!ctrl) ClearSelectedDates(FALSE, TRUE);
            OnMouseMove(nFlags | MK_LBUTTON, point);
            return;
        }
    }
    int delta = 0;
    const COleDateTime day = HitTest(point, &delta);
    if (!HasDate(day)) return;
    m_dateDragAnchor = m_dateDragEnd = day;
    // In multiple-selection mode a press on an own-month day starts a day drag; nothing is
    // selected until release.
    if (m_bMultipleSelection && delta == 0) {
        if (!ctrl) {
            m_bSelectionChanged = TRUE;
            ClearSelectedDates(FALSE, TRUE);
        }
        OnMouseMove(nFlags | MK_LBUTTON, point);
        return;
    }
    // A greyed day of a neighbouring month scrolls that way and clears the drag, so release
    // reports no click; the day is then selected in place of the current selection, with a
    // notification.
    if (delta != 0) {
        if (delta < 0)
            GoToPrevMonth();
        else
            GoToNextMonth();
        m_dateDragAnchor = m_dateDragEnd = NoDate();
    }
    SetDate(day, FALSE, TRUE, TRUE);
}

void CKvoPCalendarWnd::OnMouseMove(UINT nFlags, CPoint point) {
    // Only a drag in multiple-selection mode with the left button down updates the range.
    if (!(nFlags & MK_LBUTTON) || !HasDate(m_dateDragEnd) || !m_bMultipleSelection) return;
    const COleDateTime end = m_bWeekDrag ? HitTestWeek(point, FALSE) : HitTestOwnMonth(point);
    if (!HasDate(end)) return;
    // Moving into another month, or any week drag, repaints the whole calendar; within one month
    // only that block is repainted.
    const BOOL otherMonth = end.GetMonth() != m_dateDragEnd.GetMonth() || end.GetYear() != m_dateDragEnd.GetYear();
    m_dateDragEnd = end;
    if (m_bWeekDrag || otherMonth) {
        RedrawWindow(&m_rectCalendar, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    } else {
        const CRect block = GetBlockRect(GetBlockIndex(end.GetYear(), end.GetMonth()));
        RedrawWindow(&block, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    }
}

void CKvoPCalendarWnd::OnLButtonUp(UINT nFlags, CPoint) {
    // Release stops any arrow repeat whether or not a drag was active.
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    StopRepeat();
    COleDateTime clicked = NoDate();
    if (HasDate(m_dateDragEnd)) {
        if (m_bMultipleSelection) {
            COleDateTime first, last;
            // Commits the dragged range: with Ctrl each day toggles, otherwise it is added (a
            // press without Ctrl already cleared the selection).
            GetDragRange(first, last);
            const BOOL ctrl = (nFlags & MK_CONTROL) != 0;
            for (COleDateTime d = first; d <= last; d = AddDays(d, 1)) {
                if (ctrl && IsDateSelected(d))
                    m_SelectedDates.erase(Key(d));
                else
                    m_SelectedDates.insert(Key(d));
            }
            m_bSelectionChanged = TRUE;
        } else {
            // In single-selection mode the day was already selected, with a notification, on
            // press, so this quiet call normally returns at once.
            SetDate(m_dateDragEnd, FALSE, FALSE, FALSE);
        }
        // A press and release on the same day, or the same row in a week drag, counts as a click.
        if (Key(m_dateDragEnd) == Key(m_dateDragAnchor)) clicked = m_dateDragEnd;
    }
    m_dateDragAnchor = m_dateDragEnd = NoDate();
    m_bWeekDrag = FALSE;
    if (m_bSelectionChanged) {
        m_bSelectionChanged = FALSE;
        // Only multiple-selection mode notifies here.
        if (m_bMultipleSelection) OnSelectionChanged();
    }
    if (!HasDate(clicked)) return;
    // A click goes to the calendar bar parent, or closes a popup and passes the date to its
    // date-time owner.
    if (auto* bar = DYNAMIC_DOWNCAST(CKvoPCalendarBar, GetParent()))
        bar->OnDateClicked(clicked);
    else if (m_pOwnerDateTime)
        CloseDropDown(&clicked);
}

void CKvoPCalendarWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent != kRepeatTimer) return;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    // No step while the cursor is off the pressed arrow, but the timer keeps running until
    // release.
    if (!m_rectRepeat.PtInRect(cursor)) return;
    if (m_bRepeatNext)
        GoToNextMonth();
    else
        GoToPrevMonth();
    m_nRepeatSteps++;
    // After kRepeatSlowSteps steps the timer is reset once to the faster delay.
    if (m_bAccelerating && m_nRepeatSteps >= kRepeatSlowSteps) {
        m_bAccelerating = FALSE;
        m_nRepeatDelay = kRepeatFastDelay;
        SetTimer(kRepeatTimer, kRepeatFastDelay);
    }
}

BOOL CKvoPCalendarWnd::OnSetCursor() {
    // The week cursor shows only where a week drag can start, so outside the week column the
    // default handling sets the cursor.
    if (!m_bShowWeekNumbers || !m_bMultipleSelection) return FALSE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (!HasDate(HitTestWeek(cursor, TRUE))) return FALSE;
    // The week-selection cursor: an arrow pointing at the row.
    static HCURSOR weekCursor = ::LoadCursorW(nullptr, IDC_UPARROW);
    ::SetCursor(weekCursor);
    return TRUE;
}

// --- keyboard, focus and the Today button

void CKvoPCalendarWnd::CloseDropDown(const COleDateTime* pDate) {
    if (m_pOwnerDateTime) m_pOwnerDateTime->CloseCalendar(pDate);
}

BOOL CKvoPCalendarWnd::PreTranslateMessage(MSG* pMsg) {
    // Esc while a month picker is open closes only the picker, which holds the mouse.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_bPickerOpen) {
        if (HWND picker = ::GetCapture()) ::SendMessageW(picker, WM_CANCELMODE, 0, 0);
        return TRUE;
    }
    // Esc in a popup closes it without a date.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_pOwnerDateTime) {
        CloseDropDown(nullptr);
        return TRUE;
    }
    // Keys belong to the linked planner, unless a menu is open.
    if (pMsg->message == WM_KEYDOWN && m_pPlanner && ::IsWindow(m_pPlanner->GetPlannerWnd()->GetSafeHwnd()) &&
        !CKvoPPopupMenu::GetActiveMenu()) {
        m_pPlanner->GetPlannerWnd()->SendMessage(WM_KEYDOWN, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    // A release on the Today button outside its rectangle gives no click, so focus is returned to
    // the calendar.
    if (pMsg->message == WM_LBUTTONUP && ::IsWindow(m_wndTodayButton.m_hWnd) && pMsg->hwnd == m_wndTodayButton.m_hWnd) {
        CPoint cursor;
        ::GetCursorPos(&cursor);
        CRect button;
        m_wndTodayButton.GetWindowRect(&button);
        if (!button.PtInRect(cursor)) SetFocus();
    }
    return CWnd::PreTranslateMessage(pMsg);
}

void CKvoPCalendarWnd::OnKillFocus(HWND hwndNew) {
    // A popup closes when focus leaves it, except to its own Today button or while a month picker
    // is open.
    if (!m_bPopup) return;
    if (hwndNew && hwndNew == m_wndTodayButton.m_hWnd) return;
    if (m_bPickerOpen) return;
    CloseDropDown(nullptr);
}

void CKvoPCalendarWnd::OnToday() {
    SetFocus();
    // Today is brought into view but not selected; a popup closes and passes today's date to its
    // owner.
    const COleDateTime today = COleDateTime::GetCurrentTime().DatePart();
    if (!IsVisible(today)) {
        m_nFirstMonth = today.GetMonth();
        m_nFirstYear = today.GetYear();
        RecalcLayout(TRUE);
    }
    if (m_bPopup) CloseDropDown(&today);
}

int CKvoPCalendarWnd::OnCreate() {
    // The button is created hidden and empty; RecalcLayout sizes and shows it.
    if (!m_wndTodayButton.Create(L"BUTTON", L"Today", WS_CHILD | BS_PUSHBUTTON, CRect(0, 0, 0, 0), this,
                                 kTodayButtonId))
        return -1;
    UpdateDropTarget();
    if (!m_bPopup) return 0;
    // A popup is sized for one month plus margins, and the button height plus 10 when the button
    // is shown.
    if (m_nMonthWidth == 0) RecalcLayout(FALSE);
    int width = m_nMonthWidth + 2 * m_nHorzMargin;
    int height = m_nMonthHeight + 2 * m_nVertMargin;
    if (m_bShowTodayButton) {
        CRect button;
        m_wndTodayButton.GetWindowRect(&button);
        height += button.Height() + 10;
    }
    CRect anchor(0, 0, 0, 0);
    if (m_pOwnerDateTime && ::IsWindow(m_pOwnerDateTime->GetSafeHwnd())) m_pOwnerDateTime->GetWindowRect(&anchor);
    // Placed below the owner with right edges aligned, then pushed back into the work area. Right
    // and bottom are corrected before left and top, so the top-left corner stays inside when the
    // popup is larger than the work area.
    CRect rect(anchor.right - width, anchor.bottom, anchor.right, anchor.bottom + height);
    const CRect work = KvoGetWorkAreaNear(rect.TopLeft());
    if (rect.right > work.right) rect.OffsetRect(work.right - rect.right, 0);
    if (rect.bottom > work.bottom) rect.OffsetRect(0, work.bottom - rect.bottom);
    if (rect.left < work.left) rect.OffsetRect(work.left - rect.left, 0);
    if (rect.top < work.top) rect.OffsetRect(0, work.top - rect.top);
    SetWindowPos(&wndTopMost, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW);
    SetFocus();
    return 0;
}

LRESULT CKvoPCalendarWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        // The base handler runs first; -1 from it or from OnCreate aborts creation.
        if (CWnd::WindowProc(message, wParam, lParam) == -1) return -1;
        return OnCreate();
    }
    case WM_PAINT: OnPaint(); return 0;
    // WM_PRINTCLIENT draws straight into the given DC, without the memory buffer.
    case WM_PRINTCLIENT: DrawCalendar(CDC::FromHandle((HDC)wParam)); return 0;
    // DrawCalendar fills the whole client area, so background erasing is skipped to avoid flicker.
    case WM_ERASEBKGND: return TRUE;
    case WM_NCCALCSIZE:
        // With a border the client area shrinks by 1 pixel on each side; when wParam is set,
        // lParam points to NCCALCSIZE_PARAMS, otherwise to a plain RECT.
        if (GetStyle() & WS_BORDER) {
            RECT* rect = wParam ? &((NCCALCSIZE_PARAMS*)lParam)->rgrc[0] : (RECT*)lParam;
            ::InflateRect(rect, -1, -1);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    case WM_NCPAINT:
        if (GetStyle() & WS_BORDER) CKvoPVisualManager::GetInstance()->OnDrawCalendarBorder(m_hWnd);
        return 0;
    case WM_SIZE:
        CWnd::WindowProc(message, wParam, lParam);
        // Relayout without an immediate repaint; Invalidate schedules one.
        RecalcLayout(FALSE);
        Invalidate();
        return 0;
    case WM_SETCURSOR:
        if (OnSetCursor()) return TRUE;
        break;
    case WM_LBUTTONDOWN: OnLButtonDown((UINT)wParam, CPoint(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp((UINT)wParam, CPoint(lParam)); return 0;
    case WM_MOUSEMOVE: OnMouseMove((UINT)wParam, CPoint(lParam)); return 0;
    case WM_TIMER: OnTimer((UINT_PTR)wParam); return 0;
    // Losing mouse mode releases capture and stops arrow repeat, then default handling continues.
    case WM_CANCELMODE:
        if (::GetCapture() == m_hWnd) ReleaseCapture();
        StopRepeat();
        break;
    case WM_KILLFOCUS:
        CWnd::WindowProc(message, wParam, lParam);
        OnKillFocus((HWND)wParam);
        return 0;
    // Unlinking also revokes the drop target through UpdateDropTarget while the window still
    // exists.
    case WM_DESTROY: SetPlanner(nullptr); break;
    case WM_COMMAND:
        // The Today button's click.
        if (LOWORD(wParam) == kTodayButtonId && HIWORD(wParam) == BN_CLICKED) {
            OnToday();
            return 0;
        }
        break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
