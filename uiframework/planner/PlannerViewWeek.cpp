/*
 * Shows one week as cells in two columns of three rows, a Saturday cell split in half with the
 * next day, each day listing its appointments as stacked rows. The range is always seven days from
 * CalcRangeStart, and SetCurrentDate and Activate re-anchor it on the current date's week.
 * LayoutDays fills m_DayRects with seven rects in date order, and LayoutAppointments and
 * PaintBackground return early until it has. Paint then draws background and captions,
 * appointments and more-icons, and last the pending-layout notification.
 */
#include "uiframework/planner/PlannerViewWeek.h"
#include <algorithm>
#include "uiframework/looks/GlobalData.h"
#include "uiframework/planner/PlannerManagerCtrl.h"
#include "uiframework/planner/PlannerPaint.h"
#include "uiframework/planner/PlannerUtils.h"

IMPLEMENT_DYNAMIC(CKvoPPlannerViewWeek, CKvoPPlannerView)

using namespace kvoplanner;

CKvoPPlannerViewWeek::CKvoPPlannerViewWeek() {
    m_dtLast = m_dtFirst + COleDateTimeSpan(6, 23, 59, 59);
}

COleDateTime CKvoPPlannerViewWeek::CalcRangeStart(const COleDateTime& date) const {
    // Always passes TRUE as the merged-weekend flag to WeekStart.
    return WeekStart(date, TRUE);
}

void CKvoPPlannerViewWeek::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
    SetDaySelection(start, end, redraw);
}

void CKvoPPlannerViewWeek::SetCurrentDate(const COleDateTime& date) {
    // The range is re-anchored on every call, to the week holding the date.
    m_dtFirst = CalcRangeStart(date.DatePart());
    m_dtLast = m_dtFirst + COleDateTimeSpan(6, 23, 59, 59);
    CKvoPPlannerView::SetCurrentDate(date);
}

void CKvoPPlannerViewWeek::SetShowEndTime(BOOL show) {
    SetLayoutOption(m_bShowEndTime, show);
}

void CKvoPPlannerViewWeek::SetTimeAsClocks(BOOL clocks) {
    SetLayoutOption(m_bTimeAsClocks, clocks);
}

void CKvoPPlannerViewWeek::GetCaptionFormats(CStringArray& formats) const {
    for (LPCWSTR format : {L"dddd d MMMM", L"dddd d MMM", L"ddd d MMM", L"ddd d"}) formats.Add(format);
}

void CKvoPPlannerViewWeek::UpdateScrollBar() {
    UpdateStepperScrollBar(1, 50);
}

void CKvoPPlannerViewWeek::LayoutDays() {
    // Each column gets half the width and each row a third of the height, with one-pixel gaps; the
    // right column and bottom row stretch to the area edge. Example: a 600 by 300 area gives cells
    // 300 wide and 100 high, the second row starting 101 pixels down.
    const int d = m_rectApps.Width() / 2, f = m_rectApps.Height() / 3;
    int cell = 0;
    for (int i = 0; i < 7; ++i, ++cell) {
        // Cells fill the left column top to bottom, then the right one.
        const int column = cell / 3, rowIndex = cell % 3;
        CRect rect(m_rectApps.left + column * (d + 1), m_rectApps.top + rowIndex * (f + 1), 0, 0);
        rect.right = column == 0 ? m_rectApps.left + d : m_rectApps.right;
        rect.bottom = rowIndex == 2 ? m_rectApps.bottom : rect.top + f;
        // A Saturday before the last day shares its cell with the next day, upper and lower half,
        // and i skips ahead so the cell index advances once; seven rects still come out.
        if (DayOf(i, m_dtFirst).GetDayOfWeek() == 7 && i < 6) {
            int half = rect.top + rect.Height() / 2;
            m_DayRects.Add(CRect(rect.left, rect.top, rect.right, half));
            m_DayRects.Add(CRect(rect.left, half + 1, rect.right, rect.bottom));
            ++i;
        } else {
            m_DayRects.Add(rect);
        }
    }
}

void CKvoPPlannerViewWeek::LayoutAppointments() {
    const CKvoPAppointmentArray& list = Walked();
    // Nothing is placed until there are exactly seven day rects, one per date.
    if (list.GetSize() == 0 || m_DayRects.GetSize() != 7) {
        ClearMoreIcons();
        return;
    }
    for (INT_PTR i = 0; i < list.GetSize(); ++i) list[i]->ClearDrawRects();
    for (int d = 0; d < 7; ++d) {
        const COleDateTime date = DayOf(d, m_dtFirst);
        const CRect area = ListArea(m_DayRects[d]);
        // Each day stacks its appointments in list order, one row plus two pixels apart, with no
        // alignment across days.
        int k = 0;
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            if (!IsAppointmentInDate(*list[i], date)) continue;
            int top = area.top + k++ * (m_nRowHeight + 2);
            list[i]->SetRectDraw(CRect(area.left, top, area.right, top + m_nRowHeight), date);
        }
        MarkVisible(date, area, TRUE);
    }
    UpdateMoreIcons(TRUE);
    SetLayoutPending();
}

void CKvoPPlannerViewWeek::Paint(CDC* dc, const CRect& client) {
    PaintBackground(dc, client);
    PaintAppointments(dc, CRect(), COleDateTime());
    PaintMoreIcons(dc);
    NotifyLayoutIfPending();
}

void CKvoPPlannerViewWeek::PaintBackground(CDC* dc, const CRect& rect) {
    if (m_DayRects.GetSize() != 7) return;
    HDC hdc = dc->GetSafeHdc();
    FillArea(dc, rect, TRUE);
    const COleDateTime today = COleDateTime::GetCurrentTime().DatePart();
    for (int d = 0; d < 7; ++d) {
        const CRect& day = m_DayRects[d];
        const COleDateTime date = DayOf(d, m_dtFirst);
        // The caption is capped at the cell height so a half cell's caption does not overflow it.
        CRect caption(day.left, day.top, day.right, day.top + std::min(m_nRowHeight, (int)day.Height()));
        BOOL selected = IsInSelection(date);
        COLORREF color = PaintCaptionBackground(dc, caption, date == today, selected, FALSE);
        PaintDateCaption(dc, caption, date, color, DT_RIGHT, date == today && selected);
    }
    CPlannerPen pen(hdc, kvoGlobalData.m_clrBtnText);
    // A vertical line runs along the right edge of the left column, then a line goes in the gap
    // above each cell not in the top row.
    Line(hdc, m_DayRects[0].right, rect.top, m_DayRects[0].right, rect.bottom);
    for (int d = 1; d < 7; ++d)
        if (m_DayRects[d].top != m_rectApps.top)
            Line(hdc, m_DayRects[d].left, m_DayRects[d].top - 1, m_DayRects[d].right, m_DayRects[d].top - 1);
}

BOOL CKvoPPlannerViewWeek::OnVScroll(UINT code, UINT position, CScrollBar*) {
    return ScrollByWeeks(code, position);
}

BOOL CKvoPPlannerViewWeek::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    COleDateTime end = m_dtSelEnd.DatePart();
    COleDateTime last = DayOf(6, m_dtFirst);
    // Up and down move one day through the column order.
    if (key == VK_UP || key == VK_DOWN) {
        end += COleDateTimeSpan(key == VK_UP ? -1 : 1, 0, 0, 0);
    } else if (key == VK_LEFT || key == VK_RIGHT) {
        // On the last day, the lower half of the shared cell, it first steps back so left and
        // right work from that cell's upper day.
        if (end == last) end -= COleDateTimeSpan(1, 0, 0, 0);
        // Left and right jump three days, to the cell across in the other column; a step that
        // leaves the week is pulled one day back toward it. Example: from day 6, right gives 5 + 3
        // = 8, then 7.
        end += COleDateTimeSpan(key == VK_LEFT ? -3 : 3, 0, 0, 0);
        if (end < m_dtFirst.DatePart())
            end += COleDateTimeSpan(1, 0, 0, 0);
        else if (end > last)
            end -= COleDateTimeSpan(1, 0, 0, 0);
    }
    return OnDayCellKey(key, end, 7, TRUE);
}

void CKvoPPlannerViewWeek::Activate(CKvoPPlannerManagerCtrl* owner, const CKvoPPlannerView* previous) {
    if (m_bActive) return;
    COleDateTime selStart, selEnd;
    TakeOverDate(previous, selStart, selEnd);
    // The current date needs no clamping here, since the range is built around it.
    m_dtFirst = CalcRangeStart(m_dtCurrent);
    m_dtLast = m_dtFirst + COleDateTimeSpan(6, 23, 59, 59);
    SetSelection(selStart, selEnd, FALSE);
    CKvoPPlannerView::Activate(owner, previous);
}

void CKvoPPlannerViewWeek::AddMoreIcons(BYTE flags, const CRect& dayRect) {
    if (flags) AddCellDownIcon(dayRect);
}
