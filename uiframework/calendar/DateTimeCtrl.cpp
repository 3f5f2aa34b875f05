/*
 * Implements an owner-drawn button that shows a date and/or a time as separate parts (check box,
 * day, month, year, hour, minute, AM/PM), laid out in the order the user's locale gives.
 * AdjustControl measures every part from a widest sample date and places the parts, the spin and
 * the drop button; it runs on creation and on every resize, and OnPaint draws from the rectangles
 * it leaves. Keys, spin clicks and typed digits or letters edit the part indexed by m_iPartNum
 * through ChangeValue, PushDigit and PushLetter, which all end in ApplyValue; ApplyValue checks
 * the range and sends WM_COMMAND with KVO_DTN_DATECHANGED to the parent. The drop button opens a
 * popup CKvoPCalendarWnd that hands its day back through CloseCalendar; m_pWndDropCalendar is
 * cleared before that window goes, so it is closed only once.
 */
#include "uiframework/calendar/DateTimeCtrl.h"
#include <algorithm>
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "uiframework/calendar/CalendarDates.h"
#include "uiframework/calendar/CalendarWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/LocaleSwitch.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNAMIC(CKvoPDateTimeCtrl, CButton)

namespace {

// Seconds are always zero; a day the month lacks (say 31 in April) gives a COleDateTime whose
// status is not valid, which ApplyValue then rejects.
COleDateTime Make(int year, int month, int day, int hour, int minute) {
    return COleDateTime(year, month, day, hour, minute, 0);
}

BOOL IsLastDay(const COleDateTime& date) {
    return date.GetDay() == KvoDaysInMonth(date.GetMonth(), date.GetYear());
}

// The day for a new month: the last day stays the last day; a day beyond the month is cut.
int DayInMonth(const COleDateTime& from, int month, int year) {
    // For a move from Apr 30 (the last day) to May this gives 31; from Jan 31 to a 28-day February
    // it gives 28; from Jan 15 to February it keeps 15.
    const int length = KvoDaysInMonth(month, year);
    return IsLastDay(from) ? length : std::min(from.GetDay(), length);
}

// AdjustControl clamps the stored range to these bounds whenever it runs.
const COleDateTime kLowest(100, 1, 1, 0, 0, 0);
const COleDateTime kHighest(9999, 12, 31, 23, 59, 59);

}  // namespace

CKvoPDateTimeCtrl::CKvoPDateTimeCtrl() : m_Date(COleDateTime::GetCurrentTime()) {
    // A null bound means no limit in IsDateValid until AdjustControl replaces it with kLowest or
    // kHighest.
    m_MinDate.SetStatus(COleDateTime::null);
    m_MaxDate.SetStatus(COleDateTime::null);
}

CKvoPDateTimeCtrl::~CKvoPDateTimeCtrl() {
    DropCalendarQuietly();
}

void CKvoPDateTimeCtrl::DropCalendarQuietly() {
    // The member is cleared first, so a CloseCalendar or OnDropDown reached while the window is
    // destroyed sees no calendar; the destructor and WM_DESTROY both call this, and the second
    // call returns at once.
    CKvoPCalendarWnd* calendar = m_pWndDropCalendar;
    m_pWndDropCalendar = nullptr;
    if (!calendar) return;
    // The calendar no longer reports to this control while its window goes.
    calendar->m_pOwnerDateTime = nullptr;
    if (::IsWindow(calendar->GetSafeHwnd())) calendar->DestroyWindow();
}

BOOL CKvoPDateTimeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // BS_OWNERDRAW with empty text: everything visible comes from OnPaint.
    return CButton::Create(L"", dwStyle | BS_OWNERDRAW, rect, pParentWnd, nID);
}

int CKvoPDateTimeCtrl::DaysInMonth(int month, int year) {
    return KvoDaysInMonth(month, year);
}

CString CKvoPDateTimeCtrl::GetLocaleString(LCTYPE type) const {
    wchar_t buffer[80] = {};
    // On failure an empty string comes back, so the comparisons in AdjustControl fall to
    // month-day-year order and, with the locale clock, to a 12-hour clock.
    if (!::GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 80)) return CString();
    return CString(buffer);
}

DATE CKvoPDateTimeCtrl::GetDate() const {
    // Unchecked gives 0. Without the date part the day is today's; without the time part the hour
    // and minute are 0; seconds are dropped. With only the time shown and m_Date at 14:37, the
    // result is today at 14:37.
    if (!m_bChecked) return 0;
    const COleDateTime today = COleDateTime::GetCurrentTime();
    const COleDateTime& day = m_bShowDate ? m_Date : today;
    const int hour = m_bShowTime ? m_Date.GetHour() : 0;
    const int minute = m_bShowTime ? m_Date.GetMinute() : 0;
    return Make(day.GetYear(), day.GetMonth(), day.GetDay(), hour, minute).m_dt;
}

void CKvoPDateTimeCtrl::SetDate(DATE date) {
    m_Date = COleDateTime(date);
    // The status is forced valid whatever value was given; with a check box, a 0 date unchecks the
    // control and disables the spin.
    m_Date.SetStatus(COleDateTime::valid);
    if (m_bCheckBoxIsAvailable) {
        m_bChecked = date != 0;
        UpdateSpinState();
    }
    if (m_hWnd) RedrawWindow();
}

void CKvoPDateTimeCtrl::SetRange(const COleDateTime& minDate, const COleDateTime& maxDate) {
    // Stored as given; the bounds are only clamped to kLowest and kHighest by the next
    // AdjustControl.
    m_MinDate = minDate;
    m_MaxDate = maxDate;
}

BOOL CKvoPDateTimeCtrl::IsDateValid(const COleDateTime& date) const {
    if (date.GetStatus() != COleDateTime::valid) return FALSE;
    // Both bounds are inclusive and compare the time of day as well as the day.
    if (m_MinDate.GetStatus() == COleDateTime::valid && date < m_MinDate) return FALSE;
    if (m_MaxDate.GetStatus() == COleDateTime::valid && date > m_MaxDate) return FALSE;
    return TRUE;
}

// --- layout

CString CKvoPDateTimeCtrl::PartFormat(int type) const {
    // Format codes for COleDateTime::Format: the month is a full name, a two-digit number or an
    // abbreviation, by m_monthFormat; the hour is 00-23 or 01-12.
    switch (type) {
    case DayPart: return L"%d";
    case MonthPart: return m_monthFormat == MonthFull ? L"%B" : m_monthFormat == MonthNumber ? L"%m" : L"%b";
    case YearPart: return L"%Y";
    case HourPart: return m_b24HoursFormat ? L"%H" : L"%I";
    case MinutePart: return L"%M";
    case PeriodPart: return L"%p";
    default: return CString();
    }
}

CString CKvoPDateTimeCtrl::GetPartText(int nPart) const {
    const int type = GetPartType(nPart);
    if (type == NoPart || type == CheckBoxPart) return CString();
    // The period text comes from the locale's AM/PM strings that AdjustControl stores, not from
    // Format.
    if (type == PeriodPart) return m_Date.GetHour() < 12 ? m_strAM : m_strPM;
    CKvoPLocaleSwitch locale;
    return m_Date.Format(PartFormat(type));
}

void CKvoPDateTimeCtrl::AdjustControl(CRect rectClient) {
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ oldFont = ::SelectObject(dc, m_hFont ? m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    auto width = [&](const CString& text) {
        SIZE size{};
        ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
        return (int)size.cx;
    };

    // Done once: each month's name is measured in the current font and the widest one is kept;
    // with numeric months, month 9 stays the sample. Every part's width is later measured from
    // this sample date.
    if (!m_bWidestDateKnown) {
        int month = 9;
        if (m_monthFormat != MonthNumber) {
            CKvoPLocaleSwitch locale;
            int widest = -1;
            for (int m = 1; m <= 12; m++) {
                const int w = width(Make(1998, m, 1, 0, 0).Format(PartFormat(MonthPart)));
                if (w > widest) {
                    widest = w;
                    month = m;
                }
            }
        }
        m_WidestDate = Make(2000, month, 20, 0, 0);
        m_bWidestDateKnown = TRUE;
    }

    // The part order is rebuilt on each call: the check box first, then the three date parts, then
    // hour, minute and, for a 12-hour clock, the period.
    m_iPartsNumber = 0;
    m_bCheckBoxIsAvailable = m_bShowCheckBox;
    if (m_bShowCheckBox) m_arPartsOrder[m_iPartsNumber++] = CheckBoxPart;
    if (m_bShowDate) {
        const CString order = GetLocaleString(LOCALE_IDATE);
        const int parts[3][3] = {
            {MonthPart, DayPart, YearPart}, {DayPart, MonthPart, YearPart}, {YearPart, MonthPart, DayPart}};
        // LOCALE_IDATE "1" picks row 1 (day, month, year) and "2" picks row 2 (year, month, day);
        // any other value, empty included, picks month, day, year.
        const int row = order == L"1" ? 1 : order == L"2" ? 2 : 0;
        for (int type : parts[row]) m_arPartsOrder[m_iPartsNumber++] = type;
    }
    if (m_bTakeClockFromLocale) m_b24HoursFormat = GetLocaleString(LOCALE_ITIME) == L"1";
    if (m_bShowTime) {
        m_arPartsOrder[m_iPartsNumber++] = HourPart;
        m_arPartsOrder[m_iPartsNumber++] = MinutePart;
        if (!m_b24HoursFormat) m_arPartsOrder[m_iPartsNumber++] = PeriodPart;
    }
    m_strDateSeparator = GetLocaleString(LOCALE_SDATE);
    m_strTimeSeparator = GetLocaleString(LOCALE_STIME);
    m_strAM = GetLocaleString(LOCALE_S1159);
    // Upper-cased so PushLetter can match the typed key against their first letters.
    m_strAM.MakeUpper();
    m_strPM = GetLocaleString(LOCALE_S2359);
    m_strPM.MakeUpper();

    // The first part after the check box becomes current; with only a check box this clamps to 0,
    // and with no parts at all it is -1, which SelectNext refuses.
    m_iPartNum = m_bCheckBoxIsAvailable ? 1 : 0;
    if (m_iPartNum >= m_iPartsNumber) m_iPartNum = m_iPartsNumber - 1;
    m_CurrPartType = GetPartType(m_iPartNum);

    m_rectText = rectClient;
    m_rectText.DeflateRect(0, 2);
    SIZE textSize{};
    ::GetTextExtentPoint32W(dc, L"0", 1, &textSize);
    // With auto size the height is the font's "0" height plus 6 (13 gives 19); otherwise it is the
    // client height. The check box is a square 2 pixels smaller than this height.
    const int height = m_bAutoSize ? textSize.cy + 6 : rectClient.Height();
    m_rectCheck.SetRectEmpty();
    if (m_bShowCheckBox) {
        m_rectCheck = CRect(rectClient.left + 1, rectClient.top + 1, rectClient.left + 1 + height - 2,
                            rectClient.top + height - 1);
        m_rectText.left = m_rectCheck.right + 2;
    }

    int x = m_rectText.left;
    for (int i = 0; i < kMaxParts; i++) m_arPartRects[i].SetRectEmpty();
    // Each part is as wide as its sample text, followed by a gap the width of the separator
    // OnPaint draws there: the date separator between two date parts, the time separator between
    // hour and minute, otherwise a space.
    for (int i = 0; i < m_iPartsNumber; i++) {
        const int type = m_arPartsOrder[i];
        if (type == CheckBoxPart) {
            m_arPartRects[i] = m_rectCheck;
            continue;
        }
        CString sample;
        if (type == PeriodPart) {
            sample = width(m_strAM) > width(m_strPM) ? m_strAM : m_strPM;
        } else {
            CKvoPLocaleSwitch locale;
            sample = m_WidestDate.Format(PartFormat(type));
        }
        m_arPartRects[i] = CRect(x, m_rectText.top, x + width(sample), m_rectText.top + height - 4);
        x = m_arPartRects[i].right;
        const int next = i + 1 < m_iPartsNumber ? m_arPartsOrder[i + 1] : NoPart;
        const BOOL dates = type >= DayPart && type <= YearPart && next >= DayPart && next <= YearPart;
        if (dates)
            x += width(m_strDateSeparator);
        else if (type == HourPart && next == MinutePart)
            x += width(m_strTimeSeparator);
        else
            x += width(L" ");
    }
    ::SelectObject(dc, oldFont);
    ::ReleaseDC(m_hWnd, dc);

    const int lastRight = m_iPartsNumber > 0 ? m_arPartRects[m_iPartsNumber - 1].right : m_rectText.left;
    // 17 pixels are left for the spin, or 2 without one; without auto size the client size is kept
    // instead.
    m_iControlWidth = lastRight + (m_bShowSpin ? 17 : 2);
    m_iControlHeight = height;
    if (!m_bAutoSize) {
        m_iControlWidth = rectClient.Width();
        m_iControlHeight = rectClient.Height();
    }

    m_rectDropButton.SetRectEmpty();
    if (m_bShowDropDown && m_bShowDate) {
        // The drop button sits at the right edge, left of the spin when there is one; with auto
        // size the control grows by the button's width.
        int right = m_bAutoSize ? m_iControlWidth + kButtonWidth : rectClient.right;
        if (m_bShowSpin) right -= kSpinWidth;
        m_rectDropButton = CRect(right - kButtonWidth, rectClient.top, right, rectClient.top + m_iControlHeight);
        if (m_bAutoSize) m_iControlWidth += kButtonWidth;
    }
    // The extra 2 pixels match the one-pixel frame that WM_NCCALCSIZE removes on each side when
    // WS_BORDER is set.
    if (m_bAutoSize)
        SetWindowPos(nullptr, 0, 0, m_iControlWidth + 2, m_iControlHeight + 2,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    // Created here if it does not exist yet; WM_CREATE normally makes it first at 1x1.
    if (!::IsWindow(m_wndSpin.GetSafeHwnd()))
        m_wndSpin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, CRect(0, 0, 0, 0), this, kSpinId);
    if (::IsWindow(m_wndSpin.GetSafeHwnd())) {
        if (m_bShowSpin) {
            const int right = m_bAutoSize ? m_iControlWidth : rectClient.right;
            m_wndSpin.SetWindowPos(nullptr, right - kSpinWidth, rectClient.top, kSpinWidth, m_iControlHeight,
                                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
            // The position is held in the middle of 0..2 and WM_NOTIFY answers UDN_DELTAPOS with
            // 1, so the spin never moves and each click becomes ChangeValue(+1) or
            // ChangeValue(-1).
            m_wndSpin.SetRange(0, 2);
            m_wndSpin.SetPos(1);
            UpdateSpinState();
        } else {
            m_wndSpin.SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW);
        }
    }

    // An invalid, null or out-of-bounds range limit is replaced by the fixed bounds, so after
    // layout both limits are always valid.
    if (m_MinDate.GetStatus() != COleDateTime::valid || m_MinDate < kLowest) m_MinDate = kLowest;
    if (m_MaxDate.GetStatus() != COleDateTime::valid || m_MaxDate > kHighest) m_MaxDate = kHighest;
    RedrawWindow();
}

void CKvoPDateTimeCtrl::UpdateSpinState() {
    // The spin is usable only while the window is enabled and the value is checked.
    if (::IsWindow(m_wndSpin.GetSafeHwnd())) m_wndSpin.EnableWindow(IsWindowEnabled() && m_bChecked);
}

// --- painting

void CKvoPDateTimeCtrl::OnPaint() {
    CPaintDC paintDC(this);
    CKvoPMemDC memDC(paintDC, this);
    CDC* pDC = &memDC.GetDC();
    CRect client;
    GetClientRect(&client);
    const BOOL enabled = IsWindowEnabled();
    pDC->FillSolidRect(client, enabled ? kvoGlobalData.m_clrWindow : kvoGlobalData.m_clrBtnFace);
    HGDIOBJ oldFont = pDC->SelectObject(m_hFont ? (HGDIOBJ)m_hFont : ::GetStockObject(DEFAULT_GUI_FONT));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF grey = kvoGlobalData.m_clrGrayedText;
    for (int i = 0; i < m_iPartsNumber; i++) {
        const int type = m_arPartsOrder[i];
        CRect rect = m_arPartRects[i];
        if (type == CheckBoxPart) {
            CKvoPVisualManager::GetInstance()->OnDrawCheckBox(pDC, rect, FALSE, m_bChecked, enabled);
            continue;
        }
        // A part is highlighted only while the control has focus, the part is current and the
        // value is checked; otherwise its text is grey when disabled or unchecked.
        const BOOL selected = m_bIsFocused && i == m_iPartNum && m_bChecked;
        if (selected) pDC->FillSolidRect(rect, kvoGlobalData.m_clrHilite);
        pDC->SetTextColor(selected ? kvoGlobalData.m_clrTextHilite
                                   : (enabled && m_bChecked ? kvoGlobalData.m_clrWindowText : grey));
        pDC->DrawText(GetPartText(i), &rect, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
        const int next = i + 1 < m_iPartsNumber ? m_arPartsOrder[i + 1] : NoPart;
        CString separator = L" ";
        if (type >= DayPart && type <= YearPart && next >= DayPart && next <= YearPart)
            separator = m_strDateSeparator;
        else if (type == HourPart && next == MinutePart)
            separator = m_strTimeSeparator;
        // The separator fills the gap up to the next part's left edge; after the last part it gets
        // an 8-pixel gap.
        CRect gap(rect.right, rect.top, i + 1 < m_iPartsNumber ? m_arPartRects[i + 1].left : rect.right + 8,
                  rect.bottom);
        pDC->SetTextColor(enabled && m_bChecked ? kvoGlobalData.m_clrWindowText : grey);
        pDC->DrawText(separator, &gap, DT_SINGLELINE | DT_CENTER | DT_VCENTER);
    }
    if (!m_rectDropButton.IsRectEmpty()) {
        UINT state = DFCS_SCROLLCOMBOBOX;
        if (m_bDropButtonIsPressed) state |= DFCS_PUSHED;
        // The drop button looks inactive when the control is disabled or unchecked, pushed while
        // m_bDropButtonIsPressed is set.
        if (!enabled || !m_bChecked) state |= DFCS_INACTIVE;
        ::DrawFrameControl(pDC->m_hDC, &m_rectDropButton, DFC_SCROLL, state);
    }
    pDC->SetBkMode(oldMode);
    pDC->SelectObject(oldFont);
}

void CKvoPDateTimeCtrl::RedrawPart(int nPart) {
    if (!m_hWnd) return;
    CRect rect = GetPartRect(nPart);
    if (rect.IsRectEmpty()) return;
    // RDW_UPDATENOW paints at once, so the highlight moves before the next message is handled.
    RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

// --- selection and editing

void CKvoPDateTimeCtrl::SelectPart(int nPart) {
    if (nPart < 0 || nPart >= m_iPartsNumber) return;
    const int old = m_iPartNum;
    m_iPartNum = nPart;
    // Both the old and the new part are redrawn, so the highlight leaves one and appears on the
    // other.
    m_CurrPartType = m_arPartsOrder[nPart];
    RedrawPart(old);
    RedrawPart(nPart);
}

void CKvoPDateTimeCtrl::SelectNext(int nStep) {
    if (m_iPartNum < 0 || !m_bChecked || m_iPartsNumber == 0) return;
    // Wraps around, the check box included: with 4 parts and part 0 current, a step of -1 gives
    // (0-1+4)%4 = 3.
    SelectPart((m_iPartNum + nStep + m_iPartsNumber) % m_iPartsNumber);
}

int CKvoPDateTimeCtrl::PartAt(CPoint point) const {
    for (int i = 0; i < m_iPartsNumber; i++)
        if (m_arPartRects[i].PtInRect(point)) return i;
    // A point between parts but inside the text area selects the next part to its right; a point
    // past the last part gives -1.
    if (!m_rectText.PtInRect(point)) return -1;
    for (int i = 0; i < m_iPartsNumber; i++)
        if (m_arPartRects[i].left > point.x) return i;
    return -1;
}

BOOL CKvoPDateTimeCtrl::ApplyValue(const COleDateTime& date, BOOL bDropEqual) {
    if (!IsDateValid(date)) return FALSE;
    // bDropEqual skips an unchanged value, so the parent is not told of a change that did not
    // happen.
    if (bDropEqual && date == m_Date) return FALSE;
    m_Date = date;
    if (m_hWnd) RedrawWindow(&m_rectText, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    OnDateChanged();
    return TRUE;
}

// Each part wraps inside its own range with no carry: Jan 31 plus one day gives (31-1+1+31)%31+1 =
// 1, which is Jan 1, not Feb 1. A month change keeps the day valid through DayInMonth, and a year
// change turns Feb 29 into Feb 28 when the new year is not a leap year.
void CKvoPDateTimeCtrl::ChangeValue(int nDelta, BOOL bHome, BOOL bEnd) {
    if (!m_bChecked) return;
    int year = m_Date.GetYear(), month = m_Date.GetMonth(), day = m_Date.GetDay();
    int hour = m_Date.GetHour(), minute = m_Date.GetMinute();
    const int days = KvoDaysInMonth(month, year);
    switch (m_CurrPartType) {
    case DayPart:
        if (bHome || bEnd)
            day = bHome ? 1 : days;
        else
            day = (day - 1 + nDelta + days) % days + 1;
        break;
    case MonthPart: {
        if (bHome || bEnd)
            month = bHome ? 1 : 12;
        else
            month = (month - 1 + nDelta + 12) % 12 + 1;
        day = DayInMonth(m_Date, month, year);
        break;
    }
    case YearPart:
        // Home and End do nothing on the year and the period.
        if (bHome || bEnd) return;
        year += nDelta;
        if (month == 2 && day == 29 && KvoDaysInMonth(2, year) == 28) day = 28;
        break;
    case HourPart:
        if (bHome || bEnd)
            hour = bHome ? 0 : 23;
        else
            hour = (hour + nDelta + 24) % 24;
        break;
    case MinutePart:
        if (bHome || bEnd)
            minute = bHome ? 0 : 59;
        else
            minute = (minute + nDelta + 60) % 60;
        break;
    case PeriodPart:
        if (bHome || bEnd) return;
        // The period part flips between the two halves of the day: 9 becomes 21, and 21 becomes 9.
        hour = (hour + 12) % 24;
        break;
    default: return;
    }
    COleDateTime date = Make(year, month, day, hour, minute);
    // Stepping past a limit stops at that limit; Home and End results are not clamped, so
    // out-of-range ones are rejected by ApplyValue.
    if (date.GetStatus() == COleDateTime::valid && !bHome && !bEnd) {
        if (nDelta > 0 && m_MaxDate.GetStatus() == COleDateTime::valid && date > m_MaxDate) date = m_MaxDate;
        if (nDelta < 0 && m_MinDate.GetStatus() == COleDateTime::valid && date < m_MinDate) date = m_MinDate;
    }
    ApplyValue(date, TRUE);
}

// m_iPrevDigit holds the first digit of a two-digit entry (-1 for none). Typing 1 then 5 on the
// day first applies day 1, then day 15, and moves to the next part.
void CKvoPDateTimeCtrl::PushDigit(int nDigit) {
    if (!m_bChecked) return;
    const BOOL pending = m_iPrevDigit >= 0;
    const int value = pending ? m_iPrevDigit * 10 + nDigit : nDigit;
    if (!pending) m_iYearPos = 0;
    int year = m_Date.GetYear(), month = m_Date.GetMonth(), day = m_Date.GetDay();
    int hour = m_Date.GetHour(), minute = m_Date.GetMinute();
    BOOL complete = pending;
    BOOL keepPending = TRUE;
    BOOL valueOk = TRUE;
    switch (m_CurrPartType) {
    case DayPart: day = value; break;
    case MonthPart:
        if (m_monthFormat != MonthNumber || value < 1 || value > 12) {
            valueOk = FALSE;
            break;
        }
        month = value;
        // A first month digit of 2 or more can't start a two-digit month, so it completes at once:
        // 3 gives March and moves on, while 1 then 2 gives December.
        if (!pending && nDigit >= 2) complete = TRUE;
        break;
    case YearPart:
        if (m_b2DigitsInYear) {
            const int current = COleDateTime::GetCurrentTime().GetYear();
            // The value is put in the current century and then windowed: with m_iYearLastOfWindow
            // 2029, a typed 45 gives 2045, which is later than 2029, so it becomes 1945.
            year = current / 100 * 100 + value;
            if (year > m_iYearLastOfWindow)
                year -= 100;
            else if (year <= m_iYearLastOfWindow - 100)
                year += 100;
        } else {
            // Four-digit years overwrite the current year's digits left to right: from 2024,
            // typing 1, 9, 8, 7 gives 1024, 1924, 1984, 1987, and only the fourth digit moves on.
            wchar_t digits[8] = {};
            swprintf(digits, 8, L"%04d", year);
            if (m_iYearPos < 4) digits[m_iYearPos] = (wchar_t)(L'0' + nDigit);
            m_iYearPos++;
            year = _wtoi(digits);
        }
        if (day == 29 && month == 2 && KvoDaysInMonth(2, year) == 28) day = 28;
        break;
    case HourPart:
        if (m_b24HoursFormat) {
            hour = value;
        } else {
            const BOOL afternoon = hour >= 12;
            // A two-digit value over 12 keeps only the new digit (1 then 5 gives 5); the current
            // half of the day is kept.
            hour = value > 12 ? nDigit : value;
            if (afternoon) hour += 12;
            if (hour == 24) hour = 0;
            // On a 12-hour clock only a first digit of 1 can start two digits; any other digit
            // stands alone.
            if (!pending && nDigit != 1) keepPending = FALSE;
        }
        break;
    case MinutePart: minute = value; break;
    default: return;
    }
    BOOL accepted = FALSE;
    // Each keystroke applies its partial value at once, so the shown date follows the typing.
    if (valueOk) accepted = ApplyValue(Make(year, month, day, hour, minute), FALSE);
    if (!complete) {
        m_iPrevDigit = keepPending ? nDigit : -1;
        return;
    }
    const BOOL isYear = m_CurrPartType == YearPart;
    // A two-digit year is done after its second key; a four-digit year is done after four digits.
    const BOOL yearDone = !isYear || m_iYearPos >= (m_b2DigitsInYear ? 2 : 4) || (m_b2DigitsInYear && pending);
    if (accepted && m_iPartNum < m_iPartsNumber - 1 && yearDone) {
        m_iPrevDigit = -1;
        SelectNext(1);
    } else if (!pending) {
        m_iPrevDigit = nDigit;
    }
}

void CKvoPDateTimeCtrl::PushLetter(wchar_t ch) {
    if (!m_bChecked) return;
    const wchar_t letter = (wchar_t)towupper(ch);
    if (m_CurrPartType == MonthPart && m_monthFormat != MonthNumber) {
        CKvoPLocaleSwitch locale;
        const int year = m_Date.GetYear();
        // The search starts after the current month, so pressing the same letter again cycles
        // through its matches: M from January gives March, then May.
        for (int step = 1; step <= 12; step++) {
            const int month = (m_Date.GetMonth() - 1 + step) % 12 + 1;
            const CString name = Make(2000, month, 1, 0, 0).Format(m_monthFormat == MonthAbbreviated ? L"%b" : L"%B");
            // Names of one character are skipped; the day is carried over through DayInMonth.
            if (name.GetLength() > 1 && towupper(name[0]) == letter) {
                ApplyValue(Make(year, month, DayInMonth(m_Date, month, year), m_Date.GetHour(), m_Date.GetMinute()),
                           FALSE);
                return;
            }
        }
        return;
    }
    if (m_CurrPartType == PeriodPart) {
        const int hour = m_Date.GetHour();
        int newHour = hour;
        // A letter matching the first letter of the PM string moves a morning hour to the
        // afternoon; a match for AM moves it back.
        if (!m_strPM.IsEmpty() && letter == (wchar_t)towupper(m_strPM[0]) && hour < 12) newHour = hour + 12;
        if (!m_strAM.IsEmpty() && letter == (wchar_t)towupper(m_strAM[0]) && hour >= 12) newHour = hour - 12;
        if (newHour != hour)
            ApplyValue(Make(m_Date.GetYear(), m_Date.GetMonth(), m_Date.GetDay(), newHour, m_Date.GetMinute()), TRUE);
    }
}

void CKvoPDateTimeCtrl::ToggleCheck() {
    if (!m_bCheckBoxIsAvailable) return;
    m_bChecked = !m_bChecked;
    UpdateSpinState();
    // A zero date is replaced by the current time when the check box is turned on, and the parent
    // is told.
    if (m_bChecked && m_Date.m_dt == 0.0) {
        m_Date = COleDateTime::GetCurrentTime();
        OnDateChanged();
    }
    if (m_hWnd) RedrawWindow();
}

void CKvoPDateTimeCtrl::OnKeyDown(UINT nChar) {
    if (!IsWindowEnabled()) return;
    if (nChar >= L'0' && nChar <= L'9') {
        PushDigit((int)(nChar - L'0'));
        return;
    }
    if (nChar >= VK_NUMPAD0 && nChar <= VK_NUMPAD9) {
        PushDigit((int)(nChar - VK_NUMPAD0));
        return;
    }
    // The virtual-key codes for letters are their upper-case character codes, so A-Z here are the
    // letter keys.
    if (nChar >= L'A' && nChar <= L'Z') {
        PushLetter((wchar_t)nChar);
        return;
    }
    // Any other key ends a two-digit entry in progress.
    m_iPrevDigit = -1;
    switch (nChar) {
    case VK_SPACE:
        if (m_CurrPartType == CheckBoxPart)
            ToggleCheck();
        else if (m_CurrPartType == PeriodPart)
            ChangeValue(1);
        break;
    case VK_UP: ChangeValue(1); break;
    case VK_DOWN: ChangeValue(-1); break;
    case VK_HOME: ChangeValue(0, TRUE, FALSE); break;
    case VK_END: ChangeValue(0, FALSE, TRUE); break;
    case VK_LEFT: SelectNext(-1); break;
    case VK_RIGHT: SelectNext(1); break;
    default: break;
    }
}

// --- mouse and the drop-down calendar

void CKvoPDateTimeCtrl::OnLButtonDown(CPoint point) {
    m_iPrevDigit = -1;
    SetFocus();
    // The calendar opens on the press itself; the capture is held until the button goes up, and
    // then focus moves to the calendar.
    if (!m_rectDropButton.IsRectEmpty() && m_rectDropButton.PtInRect(point)) {
        if (!m_bChecked || !m_bShowDate) return;
        m_bDropButtonIsPressed = TRUE;
        SetCapture();
        RedrawWindow(&m_rectDropButton, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        OnDropDown();
        return;
    }
    const int part = PartAt(point);
    if (part < 0) {
        // A click on no part leaves NoPart current, so editing keys do nothing until a part is
        // chosen again or focus comes back.
        m_CurrPartType = NoPart;
        return;
    }
    // While unchecked only the check box responds.
    if (!m_bChecked && m_arPartsOrder[part] != CheckBoxPart) return;
    SelectPart(part);
    if (m_arPartsOrder[part] == CheckBoxPart) ToggleCheck();
}

void CKvoPDateTimeCtrl::OnLButtonUp() {
    if (!m_bDropButtonIsPressed) return;
    m_bDropButtonIsPressed = FALSE;
    RedrawWindow(&m_rectDropButton, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    if (::GetCapture() == m_hWnd) ReleaseCapture();
    // The calendar may already have closed, so its window is checked before focus is given to it.
    if (m_pWndDropCalendar && ::IsWindow(m_pWndDropCalendar->GetSafeHwnd())) m_pWndDropCalendar->SetFocus();
}

BOOL CKvoPDateTimeCtrl::OnSetCursor() {
    // FALSE leaves the cursor to the default handling; the I-beam shows only over the text area
    // and not over the drop button.
    if (!m_bChecked) return FALSE;
    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    if (!m_rectText.PtInRect(cursor) || m_rectDropButton.PtInRect(cursor)) return FALSE;
    ::SetCursor(::LoadCursorW(nullptr, IDC_IBEAM));
    return TRUE;
}

void CKvoPDateTimeCtrl::OnDropDown() {
    // Only one drop-down calendar at a time.
    if (m_pWndDropCalendar) return;
    auto* calendar = new CKvoPCalendarWnd;
    // The day is preselected without notifying or redrawing, before the window exists; a zero date
    // leaves nothing selected.
    if (m_Date.GetStatus() == COleDateTime::valid && m_Date.m_dt != 0.0) calendar->SetDate(m_Date, FALSE, FALSE, FALSE);
    m_pWndDropCalendar = calendar;
    // On failure the member is cleared so a later press can try again.
    if (!calendar->Create(WS_POPUP, CRect(0, 0, 0, 0), this, 0)) m_pWndDropCalendar = nullptr;
}

void CKvoPDateTimeCtrl::CloseCalendar(const COleDateTime* pDate) {
    if (!m_pWndDropCalendar) return;
    BOOL dayChanged = FALSE;
    if (pDate && pDate->GetStatus() == COleDateTime::valid) {
        // When unchecked, GetDate gives 0, so any valid day counts as a change.
        const COleDateTime old(GetDate());
        dayChanged =
            old.GetDay() != pDate->GetDay() || old.GetMonth() != pDate->GetMonth() || old.GetYear() != pDate->GetYear();
        // The calendar gives a day; the time of day stays.
        SetDate(Make(pDate->GetYear(), pDate->GetMonth(), pDate->GetDay(), m_Date.GetHour(), m_Date.GetMinute()).m_dt);
    }
    const HWND self = m_hWnd;
    CKvoPCalendarWnd* calendar = m_pWndDropCalendar;
    m_pWndDropCalendar = nullptr;
    // WM_CLOSE is handled synchronously and can run code that destroys this control, so the saved
    // handle is checked before the control is used again.
    if (::IsWindow(calendar->GetSafeHwnd())) calendar->SendMessage(WM_CLOSE);
    if (!::IsWindow(self)) return;
    SetFocus();
    if (dayChanged) OnDateChanged();
}

void CKvoPDateTimeCtrl::OnDateChanged() {
    CWnd* parent = GetParent();
    // The parent gets WM_COMMAND with this control's ID and KVO_DTN_DATECHANGED in the high word,
    // and the control's window in lParam.
    if (parent) parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), KVO_DTN_DATECHANGED), (LPARAM)m_hWnd);
}

// --- messages

LRESULT CKvoPDateTimeCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        const LRESULT result = CButton::WindowProc(message, wParam, lParam);
        if (result == -1) return -1;
        // Made at 1x1; AdjustControl then places it or hides it.
        m_wndSpin.Create(WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_AUTOBUDDY, CRect(0, 0, 1, 1), this, kSpinId);
        CRect client;
        GetClientRect(&client);
        AdjustControl(client);
        return result;
    }
    case WM_SIZE: {
        CButton::WindowProc(message, wParam, lParam);
        CRect client;
        GetClientRect(&client);
        AdjustControl(client);
        return 0;
    }
    // The calendar is dropped before the base class destroys this window, so the calendar never
    // reports to a control that is going.
    case WM_DESTROY: DropCalendarQuietly(); break;
    case WM_PAINT: OnPaint(); return 0;
    // OnPaint fills the whole client area itself.
    case WM_ERASEBKGND: return TRUE;
    // Arrow keys and characters come here instead of moving focus in a dialog.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_LBUTTONDOWN: OnLButtonDown(CPoint(lParam)); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDown(CPoint(lParam)); return 0;
    case WM_LBUTTONUP: OnLButtonUp(); return 0;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP: return 0;
    case WM_KEYDOWN: OnKeyDown((UINT)wParam); return 0;
    // Keys are handled in WM_KEYDOWN, so characters are swallowed.
    case WM_CHAR: return 0;
    case WM_SETFOCUS:
        // Restores the part type from m_iPartNum, undoing a NoPart left by a click outside the
        // parts.
        m_CurrPartType = GetPartType(m_iPartNum);
        m_bIsFocused = TRUE;
        RedrawWindow();
        return 0;
    case WM_KILLFOCUS:
        m_bIsFocused = FALSE;
        m_iPrevDigit = -1;
        RedrawWindow();
        return 0;
    case WM_SETCURSOR:
        if (OnSetCursor()) return TRUE;
        break;
    case WM_SETFONT:
        m_hFont = (HFONT)wParam;
        // The font is stored without a new layout; the part sizes change only at the next
        // AdjustControl.
        if (lParam) RedrawWindow();
        return 0;
    case WM_GETFONT: return (LRESULT)m_hFont;
    case WM_NCCALCSIZE:
        if (GetStyle() & WS_BORDER) {
            RECT* rect = wParam ? &((NCCALCSIZE_PARAMS*)lParam)->rgrc[0] : (RECT*)lParam;
            ::InflateRect(rect, -1, -1);
            return 0;
        }
        break;
    case WM_NCPAINT:
        if (GetStyle() & WS_BORDER) {
            CRect window;
            GetWindowRect(&window);
            HDC hdc = ::GetWindowDC(m_hWnd);
            CDC dc;
            dc.Attach(hdc);
            dc.Draw3dRect(CRect(0, 0, window.Width(), window.Height()), kvoGlobalData.m_clrBtnShadow,
                          kvoGlobalData.m_clrBtnShadow);
            dc.Detach();
            ::ReleaseDC(m_hWnd, hdc);
        }
        // Returns 0 even without a border, so the default non-client painting never runs.
        return 0;
    case WM_NOTIFY: {
        auto* header = (NMHDR*)lParam;
        if (header && header->hwndFrom == m_wndSpin.GetSafeHwnd() && header->code == UDN_DELTAPOS) {
            auto* delta = (NMUPDOWN*)lParam;
            m_iPrevDigit = -1;
            // Only the direction of iDelta counts: one step per notification.
            ChangeValue(delta->iDelta > 0 ? 1 : -1);
            return 1;  // the spin keeps its position
        }
        break;
    }
    default: break;
    }
    return CButton::WindowProc(message, wParam, lParam);
}
