/*
 * Lays out and draws a month grid, normally five weeks long. CalculateDates takes 35 days from the
 * week start GetFirstWeekDay gives for the month's first day, unless a range of 14 days or more is
 * already set. AdjustClientArea reserves a row for weekday names. AdjustDayRects builds one rect
 * per day in date order, stacking Saturday over Sunday in one column when the weekend is merged.
 * AdjustAppointments stacks each day's appointments in rows under its caption, and keeps a long
 * appointment on the row it used the day before in the same week. OnPrint draws grid lines and day
 * captions, the weekday row, the appointments and the frame.
 */
#include "uiframework/planner/PlannerPrintMonth.h"
#include <algorithm>
#include <set>
#include "uiframework/looks/GlobalData.h"
#include "uiframework/planner/PlannerManagerCtrl.h"
#include "uiframework/planner/PlannerPaint.h"
#include "uiframework/planner/PlannerUtils.h"

IMPLEMENT_DYNCREATE(CKvoPPlannerPrintMonth, CKvoPPlannerPrint)

using namespace kvoplanner;

// Gives the week's first day in GetDayOfWeek numbering, where 1 is Sunday. With the weekend
// merged, a Sunday start moves to Monday so Saturday and Sunday can share the last column.
int CKvoPPlannerPrintMonth::FirstWeekday() const {
    int first = CKvoPPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    return first == 1 && m_bMergeWeekend ? 2 : first;
}

void CKvoPPlannerPrintMonth::CalculateDates(const COleDateTime& date) {
    // A range of 14 days or more set earlier is kept; otherwise the print covers 35 days, which is
    // five weeks.
    if (!KvoIsNullDate(m_dtStart) && !KvoIsNullDate(m_dtEnd) && (m_dtEnd - m_dtStart).GetTotalDays() >= 14) return;
    m_dtStart = GetFirstWeekDay(COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0), FirstWeekday());
    m_dtEnd = m_dtStart + COleDateTimeSpan(34, 23, 59, 59);
}

void CKvoPPlannerPrintMonth::GetCaptionFormatStrings(CStringArray& formats) const {
    formats.Add(L"dddd");
    formats.Add(L"ddd");
}

// Skips an edge week when the next or previous week lies in another month. A start of 30 March,
// whose next week begins 6 April, names April. Two months go on two lines.
CString CKvoPPlannerPrintMonth::GetPageHeaderText() const {
    COleDateTime s = m_dtStart, e = m_dtEnd;
    const COleDateTimeSpan week(7, 0, 0, 0);
    if ((s + week).GetMonth() != s.GetMonth()) s += week;
    if ((e - week).GetMonth() != e.GetMonth()) e -= week;
    CString text = FormatPlannerDate(s, L"MMMM yyyy");
    if (e.GetMonth() != s.GetMonth()) text += L" -\r" + FormatPlannerDate(e, L"MMMM yyyy");
    return text;
}

void CKvoPPlannerPrintMonth::AdjustClientArea(CDC*, CRect& client) {
    // The weekday names take one caption height at the top of the client area.
    m_nWeekdayHeight = m_nCaptionHeight;
    client.top += m_nWeekdayHeight;
}

void CKvoPPlannerPrintMonth::AdjustDayRects() {
    const int weeks = GetDayCount() / 7;
    if (weeks <= 0) return;
    // Six columns when the weekend is merged, otherwise seven, each one dot narrower than its
    // share to leave a gap. With 700 units, one-unit dots and seven columns, cells are 99 wide and
    // 100 apart, and the last is stretched to the right edge.
    const int columnWidth = RoundToInt((double)m_rectClient.Width() / (m_bMergeWeekend ? 6 : 7)) - m_nDotWidth;
    const int rowHeight = RoundToInt((double)m_rectClient.Height() / weeks) - m_nDotHeight;
    int first = CKvoPPlannerManagerCtrl::GetFirstDayOfWeek();
    if (m_bMergeWeekend && first == 0) first = 1;
    // Seven rects are added per week in date order, so m_DayRects[i] belongs to the i-th printed
    // day whatever the columns look like.
    for (int i = 0; i < weeks; ++i) {
        const int top = m_rectClient.top + i * (rowHeight + m_nDotHeight);
        // The last week row absorbs rounding down to the client bottom.
        const int bottom = i == weeks - 1 ? m_rectClient.bottom : top + rowHeight;
        CRect cell(m_rectClient.left, top, m_rectClient.left + columnWidth, bottom);
        for (int j = 0; j < 7; ++j) {
            const int weekday = (first + j) % 7;  // 0 Sunday ... 6 Saturday
            CRect day = cell;
            // A merged Saturday takes the top half of its cell and the column does not advance, so
            // Sunday, placed one dot below it, shares the column.
            if (m_bMergeWeekend && weekday == 6) {
                day.bottom = top + rowHeight / 2;
                if (j == 5) day.right = m_rectClient.right;
            } else if (m_bMergeWeekend && weekday == 0 && j > 0) {
                const CRect& saturday = m_DayRects[m_DayRects.GetSize() - 1];
                day = CRect(saturday.left, saturday.bottom + m_nDotHeight, saturday.right, bottom);
            } else if (!m_bMergeWeekend && j == 6) {
                day.right = m_rectClient.right;
            }
            m_DayRects.Add(day);
            if (!(m_bMergeWeekend && weekday == 6)) cell.OffsetRect(columnWidth + m_nDotWidth, 0);
        }
    }
}

void CKvoPPlannerPrintMonth::AdjustAppointments() {
    if (m_Appointments.GetSize() == 0 || m_DayRects.GetSize() != GetDayCount()) return;
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i) m_Appointments[i]->ClearPrintRects();
    // Each row in a day sits a caption height plus 2 dots below the previous one; with height 20
    // and one-unit dots, row 2 starts 44 below the caption.
    const int step = m_nCaptionHeight + 2 * m_nDotHeight;
    for (INT_PTR i = 0; i < m_DayRects.GetSize(); ++i) {
        const COleDateTime date = DayOf((int)i);
        CRect area = m_DayRects[i];
        area.top += m_nCaptionHeight + 2 * m_nDotHeight;
        area.DeflateRect(m_nDotWidth, 0);
        // Days in the same week row share a top; a merged Sunday sits lower, so its long
        // appointments start fresh rows.
        const bool sameRow = i > 0 && m_DayRects[i].top == m_DayRects[i - 1].top;
        std::set<int> used;
        for (INT_PTR a = 0; a < m_Appointments.GetSize(); ++a) {
            CKvoPAppointment* app = m_Appointments[a];
            if (!IsAppointmentInDate(*app, date)) continue;
            // Takes the lowest row not yet used that day.
            int k = 0;
            while (used.count(k)) ++k;
            CRect band(area.left, area.top + k * step, area.right, area.top + k * step + m_nCaptionHeight);
            // A long appointment already placed the day before in the same row keeps that band, so
            // it prints on one line across the week.
            if (app->IsLong() && sameRow && !app->GetPrintParts().IsEmpty()) {
                CRect previous = app->GetRectPrint(DayOf((int)i - 1));
                if (!previous.IsRectEmpty()) {
                    band.top = previous.top;
                    band.bottom = previous.bottom;
                }
            }
            app->SetRectPrint(band, date);
            // Records the row actually taken, which differs from k when the band came from the
            // previous day.
            used.insert((band.top - area.top) / step);
        }
        // Only appointments that fit whole below the caption are shown.
        CheckVisibleAppointments(date, area, TRUE);
    }
}

// Returns plain day numbers, except for the first cell and each month's first day, which also
// carry the month, and the year on 1 January. The long form is shortened when it is wider than the
// cell less 4 dots in the client font.
CString CKvoPPlannerPrintMonth::DayCaptionText(CDC* dc, const COleDateTime& date, BOOL firstCell, int width) const {
    if (!firstCell && date.GetDay() != 1) return FormatPlannerDate(date, L"d");
    const bool newYear = date.GetDay() == 1 && date.GetMonth() == 1;
    HGDIOBJ old = ::SelectObject(dc->GetSafeHdc(), m_fontClient);
    CString text = FormatPlannerDate(date, newYear ? L"d MMMM yyyy" : L"d MMMM");
    if (TextWidth(dc->GetSafeHdc(), text) > width - 4 * m_nDotWidth)
        text = FormatPlannerDate(date, newYear ? L"d MMM yy" : L"d MMM");
    ::SelectObject(dc->GetSafeHdc(), old);
    return text;
}

void CKvoPPlannerPrintMonth::OnDrawClient(CDC* dc) {
    HDC hdc = dc->GetSafeHdc();
    // Needs a full first week, whose rects give the column positions.
    if (m_DayRects.GetSize() < 7) return;
    {
        CPlannerPen pen(hdc, kvoGlobalData.m_clrBtnText);
        // Vertical dividers come from the first week, skipped where two rects share a left edge,
        // as a merged Saturday and Sunday do.
        for (int d = 1; d < 7; ++d)
            if (m_DayRects[d].left != m_DayRects[d - 1].left)
                Line(hdc, m_DayRects[d].left - m_nDotWidth, m_rectClient.top, m_DayRects[d].left - m_nDotWidth,
                     m_rectClient.bottom);
        // The seventh rect of each week ends at the row bottom, so its bottom serves as the row
        // line.
        for (INT_PTR w = 6; w < m_DayRects.GetSize(); w += 7)
            Line(hdc, m_rectClient.left, m_DayRects[w].bottom, m_rectClient.right, m_DayRects[w].bottom);
        if (m_bMergeWeekend)
            for (INT_PTR d = 0; d + 1 < m_DayRects.GetSize(); ++d)
                if (m_DayRects[d].right == m_DayRects[d + 1].right && m_DayRects[d].left == m_DayRects[d + 1].left)
                    Line(hdc, m_DayRects[d].left, m_DayRects[d].bottom, m_DayRects[d].right, m_DayRects[d].bottom);
    }
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        const CRect& cell = m_DayRects[d];
        // Cells too short for a caption get none.
        if (cell.Height() + 2 * m_nDotHeight < m_nCaptionHeight) continue;
        const COleDateTime date = DayOf((int)d);
        CRect caption(cell.left, cell.top, cell.right, cell.top + m_nCaptionHeight + m_nDotHeight);
        // Days outside m_dtDate's month get the darker caption.
        DrawCaption(dc, caption, DayCaptionText(dc, date, d == 0, cell.Width()), FALSE, TRUE,
                    date.GetMonth() == m_dtDate.GetMonth() ? m_brLightGray : m_brGray);
    }
}

void CKvoPPlannerPrintMonth::OnDrawWeekdayHeader(CDC* dc, const CRect& row) {
    if (m_DayRects.GetSize() == 0) return;
    OnFillArea(dc, row, 0);
    const int columnWidth = m_DayRects[0].Width();
    // Names start at the week start holding m_dtDate. A merged Saturday shows its name and
    // Sunday's joined by a slash, and the Sunday is then skipped.
    COleDateTime day = GetFirstWeekDay(m_dtDate.DatePart(), FirstWeekday());
    CRect cell(row.left, row.top, row.left + columnWidth, row.bottom);
    for (int c = 0; c < (m_bMergeWeekend ? 6 : 7); ++c, day += COleDateTimeSpan(1, 0, 0, 0)) {
        CString name;
        if (m_bMergeWeekend && day.GetDayOfWeek() == 7) {
            name =
                FormatPlannerDate(day, L"ddd") + L"/" + FormatPlannerDate(day + COleDateTimeSpan(1, 0, 0, 0), L"ddd");
            day += COleDateTimeSpan(1, 0, 0, 0);
        } else {
            name = FormatPlannerDate(day, m_strCaptionFormat);
        }
        DrawCaption(dc, cell, name, TRUE, TRUE, m_brLightGray);
        cell.OffsetRect(columnWidth + m_nDotWidth, 0);
    }
}

// After the base OnPrint come grid and captions, the weekday row, and the appointments with an
// empty rect and default date. The frame is drawn last, around the grid and the weekday row.
void CKvoPPlannerPrintMonth::OnPrint(CDC* dc, CPrintInfo* info) {
    CKvoPPlannerPrint::OnPrint(dc, info);
    HDC hdc = dc->GetSafeHdc();
    int mode = ::SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ font = ::SelectObject(hdc, m_fontClient);
    OnDrawClient(dc);
    if (m_nWeekdayHeight != 0)
        OnDrawWeekdayHeader(
            dc, CRect(m_rectClient.left, m_rectClient.top - m_nWeekdayHeight, m_rectClient.right, m_rectClient.top));
    OnDrawAppointments(dc, CRect(), COleDateTime());
    ::SelectObject(hdc, font);
    ::SetBkMode(hdc, mode);
    CRect frame = m_rectClient;
    frame.top -= m_nWeekdayHeight;
    DrawFrame(dc, frame);
}
