/*
 * Lays out and prints one week on a page. CalculateDates fixes the week's first and last second.
 * AdjustDayRects splits the client area into two columns of three cells, halving the cell that
 * holds the sixth day after the week's first day so the next day shares it. AdjustAppointments
 * stacks each day's appointments as caption-high bands under that day's caption. OnPrint then
 * draws the captions, separator lines, appointments and frame. AdjustAppointments does nothing
 * until m_DayRects holds GetDayCount() rects.
 */
#include "uiframework/planner/PlannerPrintWeek.h"
#include "uiframework/planner/PlannerManagerCtrl.h"
#include "uiframework/planner/PlannerPaint.h"
#include "uiframework/planner/PlannerUtils.h"

IMPLEMENT_DYNCREATE(CKvoPPlannerPrintWeek, CKvoPPlannerPrint)

using namespace kvoplanner;

void CKvoPPlannerPrintWeek::CalculateDates(const COleDateTime& date) {
    // GetFirstDayOfWeek counts from 0, so +1 gives COleDateTime's 1-7 numbering. A Sunday-first
    // setting (1) is moved to Monday (2), matching AdjustDayRects, which turns 0 into 1.
    int first = CKvoPPlannerManagerCtrl::GetFirstDayOfWeek() + 1;
    m_dtStart = GetFirstWeekDay(date.DatePart(), first == 1 ? 2 : first);
    // The end is the last second of the seventh day.
    m_dtEnd = m_dtStart + COleDateTimeSpan(6, 23, 59, 59);
}

void CKvoPPlannerPrintWeek::GetCaptionFormatStrings(CStringArray& formats) const {
    for (LPCWSTR format : {L"dddd d MMMM", L"dddd d MMM", L"ddd d MMM", L"ddd d"}) formats.Add(format);
}

CString CKvoPPlannerPrintWeek::GetPageHeaderText() const {
    // The year is shown only when the week crosses into a new year; the "\r" splits the header
    // over two lines.
    LPCWSTR format = m_dtStart.GetYear() == m_dtEnd.GetYear() ? L"d MMMM" : L"d MMMM yyyy";
    return FormatPlannerDate(m_dtStart, format) + L" -\r" + FormatPlannerDate(m_dtEnd, format);
}

void CKvoPPlannerPrintWeek::AdjustDayRects() {
    const int columnWidth = m_rectClient.Width() / 2, rowHeight = m_rectClient.Height() / 3;
    int first = CKvoPPlannerManagerCtrl::GetFirstDayOfWeek();
    // Zero is treated as 1, as CalculateDates does, so cell g holds the day g after the week's
    // first day.
    if (first == 0) first = 1;
    CRect cell(m_rectClient.left, m_rectClient.top, m_rectClient.left + columnWidth, m_rectClient.top + rowHeight);
    for (int g = 0; g < 6; ++g) {
        // Set after the offset to the third row, so the last left cell reaches the client bottom
        // and takes the rounding remainder of Height() / 3.
        if (g == 2) cell.bottom = m_rectClient.bottom;
        // The fourth cell starts the right column at the top, one dot width right of the middle.
        if (g == 3)
            cell = CRect(m_rectClient.left + columnWidth + m_nDotWidth, m_rectClient.top, m_rectClient.right,
                         m_rectClient.top + rowHeight);
        // The cell whose day is 6 after day 0 is halved, and the lower half holds the following
        // day. With first == 1, g == 5 is halved, so the loop adds seven rects.
        if ((g + first) % 7 == 6) {
            const int half = cell.top + cell.Height() / 2;
            m_DayRects.Add(CRect(cell.left, cell.top, cell.right, half));
            m_DayRects.Add(CRect(cell.left, half + m_nDotHeight, cell.right, cell.bottom));
        } else {
            m_DayRects.Add(cell);
        }
        // Each step moves down one row plus the separator's dot height.
        cell.OffsetRect(0, rowHeight + m_nDotHeight);
    }
}

void CKvoPPlannerPrintWeek::AdjustAppointments() {
    if (m_Appointments.GetSize() == 0 || m_DayRects.GetSize() != GetDayCount()) return;
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i) m_Appointments[i]->ClearPrintRects();
    // The band pitch is a caption plus two dot heights. With caption 20 and dot 1 the step is 22,
    // so the third appointment of a day starts at area.top + 44.
    const int step = m_nCaptionHeight + 2 * m_nDotHeight;
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        const COleDateTime date = DayOf((int)d);
        CRect area = m_DayRects[d];
        area.top += step;
        area.DeflateRect(m_nDotWidth, 0);
        int n = 0;
        for (INT_PTR a = 0; a < m_Appointments.GetSize(); ++a) {
            if (!IsAppointmentInDate(*m_Appointments[a], date)) continue;
            // n counts only the appointments that fall on this day, so each day's bands start from
            // its own top.
            const int top = area.top + n++ * step;
            m_Appointments[a]->SetRectPrint(CRect(area.left, top, area.right, top + m_nCaptionHeight), date);
        }
        CheckVisibleAppointments(date, area, TRUE);
    }
}

void CKvoPPlannerPrintWeek::OnDrawClient(CDC* dc) {
    HDC hdc = dc->GetSafeHdc();
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        const CRect& day = m_DayRects[d];
        DrawCaption(dc, CRect(day.left, day.top, day.right, day.top + m_nCaptionHeight), DayOf((int)d), FALSE, TRUE,
                    m_brLightGray);
    }
    if (m_DayRects.GetSize() == 0) return;
    HGDIOBJ old = ::SelectObject(hdc, m_penBlack);
    // The vertical line on the first cell's right edge separates the two columns.
    Line(hdc, m_DayRects[0].right, m_rectClient.top, m_DayRects[0].right, m_rectClient.bottom);
    // Cells at the client top start a column and get no line. Every other cell gets one a dot
    // height above it, which also separates the two halves of the split cell.
    for (INT_PTR d = 1; d < m_DayRects.GetSize(); ++d)
        if (m_DayRects[d].top != m_rectClient.top)
            Line(hdc, m_DayRects[d].left, m_DayRects[d].top - m_nDotHeight, m_DayRects[d].right,
                 m_DayRects[d].top - m_nDotHeight);
    ::SelectObject(hdc, old);
}

void CKvoPPlannerPrintWeek::OnPrint(CDC* dc, CPrintInfo* info) {
    CKvoPPlannerPrint::OnPrint(dc, info);
    HDC hdc = dc->GetSafeHdc();
    // The transparent mode and client font apply only to the client and the appointments, and are
    // restored before the frame is drawn.
    int mode = ::SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ font = ::SelectObject(hdc, m_fontClient);
    OnDrawClient(dc);
    OnDrawAppointments(dc, CRect(), COleDateTime());
    ::SelectObject(hdc, font);
    ::SetBkMode(hdc, mode);
    CRect frame = m_rectClient;
    DrawFrame(dc, frame);
}
