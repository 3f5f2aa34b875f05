/*
 * Lays out and paints a month as whole weeks of day cells under a row of weekday names. The range
 * always starts at a week start and covers m_nShownDays days: 35 after Activate, 14 to 42 through
 * SetDateRange. LayoutAreas takes the weekday row from the top of m_rectApps, and LayoutDays then
 * fills m_DayRects with one rect per shown day in date order. LayoutAppointments and
 * PaintBackground return early until that count matches m_nShownDays. LayoutAppointments stacks
 * each day's appointments into rows and sets a pending layout, which Paint clears after drawing
 * the background, weekday row, appointments and more-icons.
 */
#include "uiframework/planner/PlannerViewMonth.h"
#include <algorithm>
#include <cmath>
#include <set>
#include <vector>
#include "uiframework/looks/GlobalData.h"
#include "uiframework/planner/PlannerManagerCtrl.h"
#include "uiframework/planner/PlannerPaint.h"
#include "uiframework/planner/PlannerUtils.h"

IMPLEMENT_DYNAMIC(CKvoPPlannerViewMonth, CKvoPPlannerView)

using namespace kvoplanner;

CKvoPPlannerViewMonth::CKvoPPlannerViewMonth() {
    // Covers 35 days ending one second before midnight, matching the default m_nShownDays of 35;
    // the other range setters use the same last-second form so a time on the last day tests
    // inside.
    m_dtLast = m_dtFirst + COleDateTimeSpan(34, 23, 59, 59);
}

COleDateTime CKvoPPlannerViewMonth::CalcRangeStart(const COleDateTime& date) const {
    // Starts at the week holding the first of the month, so days of the previous month can open
    // the grid.
    return WeekStart(COleDateTime(date.GetYear(), date.GetMonth(), 1, 0, 0, 0), m_bMergeWeekend);
}

void CKvoPPlannerViewMonth::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
    SetDaySelection(start, end, redraw);
}

void CKvoPPlannerViewMonth::SetCurrentDate(const COleDateTime& date) {
    // Only the date part is kept, so the base class receives midnight of the day.
    COleDateTime day = date.DatePart();
    // The range moves only when the day leaves it; within the shown weeks the current date changes
    // without scrolling.
    if (day < m_dtFirst.DatePart() || day > m_dtLast) {
        m_dtFirst = WeekStart(day, m_bMergeWeekend);
        m_dtLast = m_dtFirst + COleDateTimeSpan(m_nShownDays - 1, 23, 59, 59);
        // Falls back to the first shown day if the re-anchored range still does not hold the day.
        if (day < m_dtFirst || day > m_dtLast) day = m_dtFirst;
    }
    CKvoPPlannerView::SetCurrentDate(day);
}

void CKvoPPlannerViewMonth::SetDateRange(const COleDateTime& first, const COleDateTime& last) {
    double span = (last - first).GetTotalDays();
    // A whole number of weeks stays as it is; the rest rounds up to the next week.
    int days = (int)std::ceil(span / 7.0 - 1e-9) * 7;
    // Example: a span of 14.0 days gives ceil(2 - 1e-9) = 2 weeks, 14 days, and 14.5 days gives 3
    // weeks, 21 days; a span of zero still shows 14 days and anything over six weeks shows 42.
    m_nShownDays = std::clamp(days, 14, 42);
    m_dtFirst = WeekStart(first, m_bMergeWeekend);
    m_dtLast = m_dtFirst + COleDateTimeSpan(m_nShownDays - 1, 23, 59, 59);
    // The current date is kept when it still falls in the new range, otherwise it moves to the
    // first shown day.
    if (m_dtCurrent < m_dtFirst || m_dtCurrent > m_dtLast) m_dtCurrent = m_dtFirst;
    SetCurrentDate(m_dtCurrent);
}

void CKvoPPlannerViewMonth::SetMergeWeekend(BOOL merge) {
    if (m_bMergeWeekend == merge) return;
    m_bMergeWeekend = merge;
    // When the week already starts on day 1, the start LayoutDays also uses for merged weeks, the
    // range start stays and only the layout is redone.
    if (GetFirstDayOfWeek() == 1) {
        UpdateLayout(TRUE);
        return;
    }
    // Otherwise the range start is recomputed with the new flag and the current date is re-applied
    // so it stays shown.
    m_dtFirst = WeekStart(m_dtFirst, m_bMergeWeekend);
    m_dtLast = m_dtFirst + COleDateTimeSpan(m_nShownDays - 1, 23, 59, 59);
    SetCurrentDate(m_dtCurrent);
}

void CKvoPPlannerViewMonth::SetShowEndTime(BOOL show) {
    SetLayoutOption(m_bShowEndTime, show);
}

void CKvoPPlannerViewMonth::SetTimeAsClocks(BOOL clocks) {
    SetLayoutOption(m_bTimeAsClocks, clocks);
}

void CKvoPPlannerViewMonth::GetCaptionFormats(CStringArray& formats) const {
    formats.Add(L"dddd");
    formats.Add(L"ddd");
}

void CKvoPPlannerViewMonth::LayoutAreas(CDC* dc, const CRect& client) {
    // The weekday row is one appointment row high and is cut from the top of m_rectApps after the
    // scroll bar update; Paint draws it in that strip.
    m_nWeekdayCaptionHeight = m_nRowHeight;
    UpdateScrollBar();
    m_rectApps.top += m_nWeekdayCaptionHeight;
}

void CKvoPPlannerViewMonth::UpdateScrollBar() {
    UpdateStepperScrollBar(5, 250);
}

void CKvoPPlannerViewMonth::LayoutDays() {
    const int weeks = m_nShownDays / 7;
    const int columns = m_bMergeWeekend ? 6 : 7;
    // One pixel per column is left for the grid line. Example: 700 pixels over 7 columns gives
    // width 99 and a pitch of 100; the last column and the last week stretch to the area edge to
    // absorb rounding.
    m_nColumnWidth = RoundToInt((double)m_rectApps.Width() / columns) - 1;
    const int weekHeight = RoundToInt((double)m_rectApps.Height() / weeks) - 1;
    int firstDay = GetFirstDayOfWeek();
    // A merged weekend needs Saturday right before Sunday within the week, so a Sunday week start
    // is laid out from Monday.
    if (m_bMergeWeekend && firstDay == 0) firstDay = 1;
    for (int w = 0; w < weeks; ++w) {
        const int top = m_rectApps.top + w * (weekHeight + 1);
        const int bottom = w == weeks - 1 ? m_rectApps.bottom : top + weekHeight;
        int column = 0;
        for (int i = 0; i < 7; ++i) {
            const int weekday = (firstDay + i) % 7;
            const int left = m_rectApps.left + column * (m_nColumnWidth + 1);
            const int right = column == columns - 1 ? m_rectApps.right : left + m_nColumnWidth;
            // Saturday takes the upper half of the shared column and does not advance the column,
            // so Sunday lands under it; each week still adds seven rects. Example: weekHeight 100
            // puts Saturday from top to top+50 and Sunday from top+51 to the bottom.
            if (m_bMergeWeekend && weekday == 6) {
                m_DayRects.Add(CRect(left, top, right, top + weekHeight / 2));
                continue;
            }
            if (m_bMergeWeekend && weekday == 0)
                m_DayRects.Add(CRect(left, top + weekHeight / 2 + 1, right, bottom));
            else
                m_DayRects.Add(CRect(left, top, right, bottom));
            ++column;
        }
    }
}

void CKvoPPlannerViewMonth::LayoutAppointments() {
    const CKvoPAppointmentArray& list = Walked();
    // Nothing is placed until LayoutDays has produced one rect per shown day.
    if (list.GetSize() == 0 || m_DayRects.GetSize() != m_nShownDays) {
        ClearMoreIcons();
        return;
    }
    std::vector<CKvoPAppointment*> longs;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        list[i]->ClearDrawRects();
        if (list[i]->IsLong()) longs.push_back(list[i]);
    }
    // Long appointments are sorted and placed before timed ones in every cell, so they take the
    // top rows.
    SortPlannerAppointments(longs);
    // Rows are one row height plus a two-pixel gap; with a row height of 16, row 2 starts 36
    // pixels below the list area's top.
    const int step = m_nRowHeight + 2;
    for (int d = 0; d < m_nShownDays; ++d) {
        const COleDateTime date = DayOf(d, m_dtFirst);
        const CRect& cell = m_DayRects[d];
        const CRect area = ListArea(cell);
        // True when the previous day has the same cell top, that is, sits in the same week row; a
        // merged Sunday under Saturday has a different top.
        const bool sameRow = d > 0 && cell.top == m_DayRects[d - 1].top;
        const bool saturdayHalf = m_bMergeWeekend && date.GetDayOfWeek() == 7;
        std::set<int> used;
        // Takes the lowest row not yet used in this cell.
        auto place = [&](CKvoPAppointment* app) {
            int row = 0;
            while (used.count(row)) ++row;
            CRect rect(area.left, area.top + row * step, area.right, area.top + row * step + m_nRowHeight);
            const bool hasParts = !app->GetDrawParts().IsEmpty();
            // A long appointment already drawn on the previous day of the same week row keeps that
            // day's row, so its bar lines up across the week.
            if (app->IsLong() && sameRow && hasParts) {
                CRect previous = app->GetRectDraw(DayOf(d - 1, m_dtFirst));
                if (!previous.IsRectEmpty() && previous.top != rect.top) {
                    rect.top = previous.top;
                    rect.bottom = previous.bottom;
                }
            }
            // For a timed appointment crossing days, or a long one in a merged Saturday half whose
            // row reaches the cell bottom, a rect one pixel lower is set for the date before the
            // final rect.
            if (hasParts && ((!app->IsLong() && !IsOneDay(app->GetStart(), app->GetFinish())) ||
                             (app->IsLong() && saturdayHalf && rect.bottom >= cell.bottom))) {
                CRect lower = rect;
                lower.OffsetRect(0, 1);
                app->SetRectDraw(lower, date);
            }
            app->SetRectDraw(rect, date);
            // The stored row comes from the final top, which can differ from the free row picked
            // when the bar kept the previous day's row.
            used.insert((rect.top - area.top) / step);
        };
        for (CKvoPAppointment* app : longs)
            if (IsAppointmentInDate(*app, date)) place(app);
        for (INT_PTR i = 0; i < list.GetSize(); ++i)
            if (!list[i]->IsLong() && IsAppointmentInDate(*list[i], date)) place(list[i]);
        MarkVisible(date, area, TRUE);
    }
    UpdateMoreIcons(TRUE);
    SetLayoutPending();
}

void CKvoPPlannerViewMonth::Paint(CDC* dc, const CRect& client) {
    PaintBackground(dc, m_rectApps);
    // The weekday row spans from the appointment area's left edge to the client's right, in the
    // strip LayoutAreas took from the area's top.
    if (m_nWeekdayCaptionHeight != 0)
        PaintWeekdayCaptions(dc,
                             CRect(m_rectApps.left, client.top, client.right, client.top + m_nWeekdayCaptionHeight));
    PaintAppointments(dc, CRect(), COleDateTime());
    PaintMoreIcons(dc);
    NotifyLayoutIfPending();
}

CString CKvoPPlannerViewMonth::DayCaptionText(CDC* dc, const COleDateTime& date, BOOL firstCell, int width) const {
    // Only the first cell and each month's first day name the month; other cells show the day
    // number alone.
    if (!firstCell && date.GetDay() != 1) return FormatPlannerDate(date, L"d");
    const bool newYear = date.GetDay() == 1 && date.GetMonth() == 1;
    CString text = FormatPlannerDate(date, newYear ? L"d MMMM yyyy" : L"d MMMM");
    // January 1 also shows the year; if the long text is wider than the cell less 4 pixels, the
    // abbreviated month form is used.
    if (TextWidth(dc->GetSafeHdc(), text) > width - 4) text = FormatPlannerDate(date, newYear ? L"d MMM yy" : L"d MMM");
    return text;
}

void CKvoPPlannerViewMonth::PaintBackground(CDC* dc, const CRect& rect) {
    HDC hdc = dc->GetSafeHdc();
    const int month = m_dtCurrent.GetMonth();
    // Shading alternates with month parity, so the current month and the neighbouring months' days
    // in the grid get different fills.
    FillArea(dc, rect, month % 2 == 1);
    // Lines and captions need the day rects, so before layout only the fill is painted.
    if (m_DayRects.GetSize() != m_nShownDays) return;
    {
        CPlannerPen pen(hdc, kvoGlobalData.m_clrBtnText);
        // Column lines come from the first week's cells and sit in the one-pixel gap left of each
        // column; a merged Sunday shares Saturday's left edge and adds no line.
        for (int d = 1; d < 7 && d < m_nShownDays; ++d)
            if (m_DayRects[d].left != m_DayRects[d - 1].left)
                Line(hdc, m_DayRects[d].left - 1, rect.top, m_DayRects[d].left - 1, rect.bottom);
        for (int d = 0; d < m_nShownDays; ++d) {
            const CRect& cell = m_DayRects[d];
            // Each cell gets a bottom line, which also separates a merged Saturday from the Sunday
            // below it.
            Line(hdc, cell.left, cell.bottom, cell.right, cell.bottom);
        }
    }
    const COleDateTime today = COleDateTime::GetCurrentTime().DatePart();
    for (int d = 0; d < m_nShownDays; ++d) {
        const CRect& cell = m_DayRects[d];
        // Cells too short to hold a caption row are skipped.
        if (cell.Height() + 2 < m_nRowHeight) continue;
        const COleDateTime date = DayOf(d, m_dtFirst);
        // Days from another month are refilled with that month's parity.
        if (date.GetMonth() != month) FillArea(dc, cell, date.GetMonth() % 2 == 1);
        CRect caption(cell.left, cell.top, cell.right, cell.top + m_nRowHeight + 1);
        CString text = DayCaptionText(dc, date, d == 0, cell.Width());
        const bool isToday = date == today, selected = IsInSelection(date) != FALSE;
        COLORREF color = kvoGlobalData.m_clrBtnText;
        if (isToday) {
            CRect box = caption;
            box.bottom--;
            color = PaintCaptionBackground(dc, box, TRUE, FALSE, TRUE);
        } else if (selected) {
            color = PaintCaptionBackground(dc, caption, FALSE, TRUE, TRUE);
        }
        // The last flag is set only when today is also selected.
        PaintCaptionText(dc, caption, text, color, DT_RIGHT, isToday && selected);
    }
}

void CKvoPPlannerViewMonth::GetWeekdayNames(CStringArray& names) const {
    // Names start at the week start of the current date, so their weekdays match the grid's
    // columns.
    COleDateTime day = WeekStart(m_dtCurrent, m_bMergeWeekend);
    const int columns = m_bMergeWeekend ? 6 : 7;
    const CString format = m_strCaptionFormat.IsEmpty() ? CString(L"ddd") : m_strCaptionFormat;
    for (int c = 0; c < columns; ++c, day += COleDateTimeSpan(1, 0, 0, 0)) {
        // A merged Saturday column joins the short names of Saturday and Sunday with a slash,
        // always in the short form whatever the caption format, and skips Sunday.
        if (m_bMergeWeekend && day.GetDayOfWeek() == 7) {
            names.Add(FormatPlannerDate(day, L"ddd") + L"/" +
                      FormatPlannerDate(day + COleDateTimeSpan(1, 0, 0, 0), L"ddd"));
            day += COleDateTimeSpan(1, 0, 0, 0);
        } else {
            names.Add(FormatPlannerDate(day, format));
        }
    }
}

void CKvoPPlannerViewMonth::PaintWeekdayCaptions(CDC* dc, const CRect& rect) {
    PaintHeaderBar(dc, rect, m_nColumnWidth);
    CStringArray names;
    GetWeekdayNames(names);
    // Boxes step by the column width plus one, matching the grid's one-pixel gaps.
    CRect box(rect.left, rect.top, rect.left + m_nColumnWidth, rect.bottom);
    for (INT_PTR i = 0; i < names.GetSize(); ++i) {
        COLORREF color = PaintCaptionBackground(dc, box, FALSE, FALSE, FALSE);
        PaintCaptionText(dc, box, names[i], color, DT_CENTER, FALSE);
        box.OffsetRect(m_nColumnWidth + 1, 0);
    }
}

void CKvoPPlannerViewMonth::PaintHeaderBar(CDC* dc, const CRect& rect, int cellWidth) {
    PaintHeaderBarCells(dc, rect, cellWidth, cellWidth + 1);
}

BOOL CKvoPPlannerViewMonth::OnVScroll(UINT code, UINT position, CScrollBar*) {
    return ScrollByWeeks(code, position);
}

BOOL CKvoPPlannerViewMonth::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    COleDateTime end = m_dtSelEnd.DatePart();
    // Left and right move one day, up and down one week; other keys leave the target at the
    // current selection end.
    if (key == VK_LEFT || key == VK_RIGHT) end += COleDateTimeSpan(key == VK_LEFT ? -1 : 1, 0, 0, 0);
    if (key == VK_UP || key == VK_DOWN) end += COleDateTimeSpan(key == VK_UP ? -7 : 7, 0, 0, 0);
    return OnDayCellKey(key, end, m_nShownDays, m_bMergeWeekend);
}

void CKvoPPlannerViewMonth::Activate(CKvoPPlannerManagerCtrl* owner, const CKvoPPlannerView* previous) {
    if (m_bActive) return;
    COleDateTime selStart, selEnd;
    // The view adopts the previous view's date and selection, then is reset to five weeks from the
    // month of the current date.
    TakeOverDate(previous, selStart, selEnd);
    m_nShownDays = 35;
    m_dtFirst = CalcRangeStart(m_dtCurrent);
    m_dtLast = m_dtFirst + COleDateTimeSpan(34, 23, 59, 59);
    if (m_dtCurrent < m_dtFirst || m_dtCurrent > m_dtLast) m_dtCurrent = m_dtFirst;
    // The selection is set without redraw, since the base Activate follows.
    SetSelection(selStart, selEnd, FALSE);
    CKvoPPlannerView::Activate(owner, previous);
}

void CKvoPPlannerViewMonth::AddMoreIcons(BYTE flags, const CRect& dayRect) {
    // Any nonzero flag puts a down icon in the cell.
    if (flags) AddCellDownIcon(dayRect);
}
