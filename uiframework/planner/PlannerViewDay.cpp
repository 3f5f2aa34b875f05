/*
 * Lays out and paints a planner view of one or more consecutive days as a grid of time rows, each
 * GetTimeDelta minutes tall, with an all-day band for long appointments above it, a time bar on
 * the left and day captions on top; the work-week variant pins the range to five days from a week
 * start. SetCurrentDate, SetDateRange and Activate set the m_dtFirst..m_dtLast range. LayoutAreas
 * sizes the time bar, caption, all-day band and row height, and LayoutDays splits the grid into
 * day columns. LayoutAppointments then places each appointment's rectangles, and Paint draws the
 * layers in a fixed order using them. Selection endpoints follow one rule throughout: a cell start
 * has second 0 and a cell end has second 59. Keyboard and scroll handlers move the selection and
 * scroll position under that rule, and a minute timer repaints the time bar while today is in the
 * range.
 */
#include "uiframework/planner/PlannerViewDay.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "platform/Wnd.h"
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/planner/PlannerManagerCtrl.h"
#include "uiframework/planner/PlannerPaint.h"
#include "uiframework/planner/PlannerUtils.h"

IMPLEMENT_DYNAMIC(CKvoPPlannerViewDay, CKvoPPlannerView)
IMPLEMENT_DYNAMIC(CKvoPPlannerViewWorkWeek, CKvoPPlannerViewDay)

using namespace kvoplanner;

namespace {

// Added to a day's midnight, this gives that day's last second; range ends are stored this way so
// that comparisons using <= m_dtLast include the whole final day.
const COleDateTimeSpan kLastSecond(0, 23, 59, 59);

// Minutes since midnight, ignoring seconds; for example 13:45 gives 825.
int MinuteOfDay(const COleDateTime& date) {
    return date.GetHour() * 60 + date.GetMinute();
}

// The date's day at the given minute (and second), built from its fields so that equal times
// compare equal.
COleDateTime AtMinute(const COleDateTime& date, int minute, int second = 0) {
    COleDateTime day = date.DatePart();
    // Minutes of 1440 or more roll into later days, so minute 1500 on a Monday becomes Tuesday
    // 01:00.
    day += COleDateTimeSpan(minute / 1440, 0, 0, 0);
    minute %= 1440;
    return COleDateTime(day.GetYear(), day.GetMonth(), day.GetDay(), minute / 60, minute % 60, second);
}

}  // namespace

CKvoPPlannerViewDay::CKvoPPlannerViewDay() {
    // A new day view covers exactly one day, from m_dtFirst to its last second.
    m_dtLast = m_dtFirst + kLastSecond;
    m_nLookKind = 0;
}

CKvoPPlannerViewWorkWeek::CKvoPPlannerViewWorkWeek() {
    // Five days: the first day plus four more, ending at 23:59:59 of the fifth.
    m_dtLast = m_dtFirst + COleDateTimeSpan(4, 23, 59, 59);
}

// --- range and selection

COleDateTime CKvoPPlannerViewDay::CalcRangeStart(const COleDateTime& date) const {
    // The answer depends on m_dtCurrent: the range is kept if the current date lies within it, and
    // otherwise shifted by exactly one day toward the current date.
    if (m_dtCurrent >= m_dtFirst.DatePart() && m_dtCurrent <= m_dtLast) return m_dtFirst;
    if (m_dtCurrent < m_dtFirst) return m_dtFirst - COleDateTimeSpan(1, 0, 0, 0);
    return m_dtFirst + COleDateTimeSpan(1, 0, 0, 0);
}

COleDateTime CKvoPPlannerViewWorkWeek::CalcRangeStart(const COleDateTime& date) const {
    // The range starts on the week start that GetFirstWeekDay returns for the date's day.
    return GetFirstWeekDay(date.DatePart(), 2);
}

BOOL CKvoPPlannerViewDay::IsInSelection(const COleDateTime& date) const {
    // If both selection ends fall on the date's day, a date equal to the earlier end counts as
    // selected without asking the base class.
    if (IsOneDay(date, m_dtSelStart) && IsOneDay(date, m_dtSelEnd) && date == std::min(m_dtSelStart, m_dtSelEnd))
        return TRUE;
    return CKvoPPlannerView::IsInSelection(date);
}

COleDateTime CKvoPPlannerViewDay::CellStart(const COleDateTime& date) const {
    // Rounds the minute down to its cell boundary; with a 15-minute step, 10:37 becomes 10:30:00.
    int step = GetTimeDelta();
    return AtMinute(date, date.GetHour() * 60 + step * (date.GetMinute() / step));
}

COleDateTime CKvoPPlannerViewDay::CellEnd(const COleDateTime& date) const {
    // Gives the last second of the cell; with a 15-minute step, 10:37 becomes 10:44:59, and 23:50
    // becomes 23:59:59.
    int step = GetTimeDelta();
    return AtMinute(date, date.GetHour() * 60 + step * (date.GetMinute() / step + 1) - 1, 59);
}

void CKvoPPlannerViewDay::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
    // An inactive view keeps its selection unchanged.
    if (!m_bActive) return;
    COleDateTime s = start, e = end;
    // Each distinct end is first snapped to its own cell, to the cell end if its second is 59 and
    // to the cell start otherwise.
    if (s != e) {
        s = s.GetSecond() == 59 ? CellEnd(s) : CellStart(s);
        e = e.GetSecond() == 59 ? CellEnd(e) : CellStart(e);
    }
    // The earlier end is then forced to a cell start and the later end to a cell end, so whole
    // cells are covered whichever way the drag went. Two equal ends at 10:30:00 with a 15-minute
    // step become 10:30:00 to 10:44:59.
    if (s <= e) {
        if (s.GetSecond() == 59) s = CellStart(s);
        if (e.GetSecond() == 0) e = CellEnd(e);
    } else {
        if (e.GetSecond() == 59) e = CellStart(e);
        if (s.GetSecond() == 0) s = CellEnd(s);
    }
    CKvoPPlannerView::SetSelection(s, e, redraw);
}

COleDateTime CKvoPPlannerViewDay::DateAtPoint(const CPoint& point) const {
    // x0 is the left edge of the day columns, or of the appointment area when there is no time
    // bar.
    int x0 = m_rectTimeBar.IsRectEmpty() ? m_rectApps.left : m_rectTimeBar.right;
    COleDateTime result = m_dtCurrent;
    int days = GetShownDays();
    bool inTimeBar = m_rectTimeBar.PtInRect(point) != FALSE;
    // With several days shown, the column index comes from the x offset; points in the time bar
    // keep m_dtCurrent's day.
    if (days > 1 && !inTimeBar) {
        int width = RoundToInt((double)(m_rectApps.right - x0) / days);
        if (width > 0) {
            int index = std::max(0, (int)(point.x - x0) / width);
            // The index is clamped at zero, and the result is capped at the last shown day.
            result = std::min(DayOf(index, m_dtFirst), m_dtLast.DatePart());
        }
    }
    // A point inside the grid becomes a row index that includes the scroll offset. With a
    // 30-minute step, 20-pixel rows, scroll position 16 and y 45 pixels below the top, (320+45)/20
    // = 18 rows gives 09:00. Points above the grid, in the caption or all-day band, give the day
    // only.
    if (point.y >= m_rectApps.top && m_nRowHeight > 0) {
        int minutes = GetTimeDelta() * ((m_nScrollPos * m_nRowHeight + point.y - m_rectApps.top) / m_nRowHeight);
        return AtMinute(result, minutes);
    }
    return result.DatePart();
}

void CKvoPPlannerViewDay::SetCurrentDate(const COleDateTime& date) {
    // The new range starts on the date's day and keeps GetShownDays() days.
    int extra = GetShownDays() - 1;
    m_dtFirst = date.DatePart();
    m_dtLast = m_dtFirst + COleDateTimeSpan(extra, 23, 59, 59);
    CKvoPPlannerView::SetCurrentDate(date);
}

void CKvoPPlannerViewWorkWeek::SetCurrentDate(const COleDateTime& date) {
    // The work week always snaps to its week start and covers five days.
    m_dtFirst = GetFirstWeekDay(date.DatePart(), 2);
    m_dtLast = m_dtFirst + COleDateTimeSpan(4, 23, 59, 59);
    CKvoPPlannerView::SetCurrentDate(date);
}

void CKvoPPlannerViewDay::SetDateRange(const COleDateTime& first, const COleDateTime& last) {
    m_dtFirst = first.DatePart();
    // A last day before the first is raised to the first, so the range is at least one whole day.
    m_dtLast = std::max(last.DatePart(), m_dtFirst) + kLastSecond;
    // Both ends are set before this call, and it then recomputes m_dtLast from GetShownDays().
    SetCurrentDate(first);
}

void CKvoPPlannerViewDay::GetCaptionFormats(CStringArray& formats) const {
    // Formats are added from the widest form to the most compact.
    for (LPCWSTR format : {L"dddd d MMMM", L"dddd d MMM", L"ddd d MMM", L"d.M"}) formats.Add(format);
}

BOOL CKvoPPlannerViewDay::IsTodayShown() const {
    COleDateTime now = COleDateTime::GetCurrentTime();
    // Both ends are inclusive, and m_dtLast already holds the final day's last second.
    return now >= m_dtFirst && now <= m_dtLast;
}

void CKvoPPlannerViewDay::StopMinuteTimer() {
    // The timer is killed only if one was started and a window exists; the counter is cleared in
    // every case, so later calls do nothing.
    if (m_nMinuteTimer && HasWindow()) m_pOwner->KillTimer(KVOP_PLANNER_TIMER_MINUTE);
    m_nMinuteTimer = 0;
}

// --- layout

void CKvoPPlannerViewDay::LayoutAreas(CDC* dc, const CRect& client) {
    // Each layout pass with today in range restarts the one-minute timer and caches the time used
    // for the now mark.
    if (IsTodayShown() && HasWindow()) {
        m_nMinuteTimer = m_pOwner->SetTimer(KVOP_PLANNER_TIMER_MINUTE, 60000);
        m_dtNow = COleDateTime::GetCurrentTime();
    } else {
        StopMinuteTimer();
    }
    // The row height from before this pass is the minimum for the new one.
    const int rowIn = m_nRowHeight;
    m_rectTimeBar = client;
    // The time bar is three rows plus 5 pixels wide; 20-pixel rows give 65 pixels.
    m_rectTimeBar.right = client.left + 3 * rowIn + 5;
    m_rectApps.left = m_rectTimeBar.right;

    const int days = GetShownDays();
    // Each shown day counts its long appointments, and the busiest day sets how many rows the
    // all-day band gets.
    std::vector<int> counters(days, 0);
    const CKvoPAppointmentArray& list = Walked();
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CKvoPAppointment& app = *list[i];
        if (!app.IsLong()) continue;
        // With one day shown, every long appointment counts toward the only column.
        if (days == 1) {
            counters[0]++;
            continue;
        }
        COleDateTime from = std::max(app.GetStart().DatePart(), m_dtFirst.DatePart());
        COleDateTime endDay = app.GetFinish().DatePart();
        // The end day is exclusive, so a finish at exactly midnight does not count that day.
        // Monday 09:00 to Wednesday 00:00 counts Monday and Tuesday; an all-day item or a finish
        // with a time of day also counts the finish date.
        if (app.IsAllDay() || HasTimeOfDay(app.GetFinish())) endDay += COleDateTimeSpan(1, 0, 0, 0);
        for (COleDateTime d = from; d < endDay; d += COleDateTimeSpan(1, 0, 0, 0)) {
            // Day offsets are rounded to the nearest whole day so fractional day differences still
            // land on the right column.
            int index = (int)std::floor((d - m_dtFirst.DatePart()).GetTotalDays() + 0.5);
            if (index >= days) break;
            if (index >= 0) counters[index]++;
        }
    }
    // The band has at least one row even when there are no long appointments.
    int allDayRows = std::max(1, *std::max_element(counters.begin(), counters.end()));

    const int step = GetTimeDelta();
    const int rows = 1440 / step;
    int row = rowIn;
    // If the client height shared among the caption, the all-day rows and all time rows gives more
    // than the old row height, that larger height is used. For example, 1000 pixels with one
    // all-day row and 48 half-hour rows gives 1000/50 = 20.
    if (client.Height() / (1 + allDayRows + rows) > row) row = client.Height() / (1 + allDayRows + rows);
    m_nCaptionHeight = row;
    m_nAllDayHeight = allDayRows * (row + 2);
    m_rectApps.top += m_nCaptionHeight;
    // The row height grows again if the whole day still fits below the all-day band at a larger
    // size.
    int fit = (m_rectApps.Height() - m_nAllDayHeight) / rows;
    if (fit > rowIn) row = fit;
    m_nRowHeight = std::max(1, row);
    int available = m_rectApps.Height();
    int spare = available - m_nAllDayHeight;
    // Pixels left over after whole rows go to the all-day band, so the grid ends on a row
    // boundary. With 900 pixels available, 18-pixel rows and 48 rows, 864 pixels go to rows and
    // the band becomes 36.
    if (spare >= 0) m_nAllDayHeight = available - m_nRowHeight * std::min(spare / m_nRowHeight, rows);
    m_rectApps.top += m_nAllDayHeight;

    UpdateScrollBar();
    // Reapplying the selection without redraw snaps it to the current step.
    SetSelection(m_dtSelStart, m_dtSelEnd, FALSE);
}

void CKvoPPlannerViewDay::UpdateScrollBar() {
    const int rows = 1440 / GetTimeDelta();
    // The page is the number of whole rows visible, and the maximum is the last row index.
    m_nScrollPage = m_nRowHeight > 0 ? m_rectApps.Height() / m_nRowHeight : 0;
    m_nScrollMax = rows - 1;
    // When the page equals the maximum, the page is reduced by one.
    if (m_nScrollMax == m_nScrollPage) m_nScrollPage--;
    // The position is capped at rows minus page; when all rows fit, the position goes back to
    // zero.
    if (m_nScrollPage < m_nScrollMax)
        m_nScrollPos = std::min(m_nScrollPos, rows - m_nScrollPage);
    else
        m_nScrollPos = 0;
    CKvoPPlannerView::UpdateScrollBar();
}

void CKvoPPlannerViewDay::LayoutDays() {
    const int days = GetShownDays();
    // Columns get equal rounded widths, and the last column runs to the right edge to absorb
    // rounding; 700 pixels over 3 days gives 233, 233 and 234.
    int width = RoundToInt((double)m_rectApps.Width() / days);
    for (int i = 0; i < days; ++i) {
        CRect day(m_rectApps.left + i * width, m_rectApps.top, m_rectApps.left + (i + 1) * width, m_rectApps.bottom);
        if (i == days - 1) day.right = m_rectApps.right;
        m_DayRects.Add(day);
    }
}

void CKvoPPlannerViewDay::LayoutAppointments() {
    const CKvoPAppointmentArray& list = Walked();
    // With no appointments, or with day rectangles that do not match the shown day count, only the
    // more-icons are cleared.
    if (list.GetSize() == 0 || m_DayRects.GetSize() != GetShownDays()) {
        ClearMoreIcons();
        return;
    }
    // Old draw rectangles are dropped so each appointment gets fresh rectangles for this pass.
    for (INT_PTR i = 0; i < list.GetSize(); ++i) list[i]->ClearDrawRects();
    const int step = GetTimeDelta();
    const int row = m_nRowHeight;
    const int offset = m_nScrollPos * row;
    std::vector<CKvoPAppointment*> longs;

    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        const COleDateTime date = DayOf((int)d, m_dtFirst);
        const CRect& day = m_DayRects[d];
        std::vector<CKvoPAppointment*> timed;
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            CKvoPAppointment* app = list[i];
            if (!IsAppointmentInDate(*app, date)) continue;
            if (app->IsLong()) {
                // A long appointment is collected once, even when it spans several columns; it is
                // placed later in the all-day band.
                if (std::find(longs.begin(), longs.end(), app) == longs.end()) longs.push_back(app);
                continue;
            }
            const COleDateTime& start = app->GetStart();
            const COleDateTime& finish = app->GetFinish();
            // A part that starts on this day begins at the row of its start minute; a part
            // continuing from an earlier day begins at the day's top. The scroll offset is
            // subtracted, and the extra pixel up lets the frame overlap the grid line.
            int top =
                IsOneDay(start, date) ? (MinuteOfDay(start) / step) * row + day.top - offset - 1 : day.top - offset - 1;
            int bottom;
            // A zero-length appointment still gets one row.
            if (start == finish) {
                bottom = top + row;
            } else {
                // The end minute is rounded up to the next row boundary, and a finish on a later
                // day runs to the end of the day. With a 30-minute step and 20-pixel rows, 09:10
                // to 10:05 spans 360 to 420, which is three rows.
                int end = IsOneDay(finish, date) ? MinuteOfDay(finish) : 1440;
                bottom = ((end + step - 1) / step) * row + day.top - offset - 1;
            }
            // The right edge stops 6 pixels short of the column edge.
            app->SetRectDraw(CRect(day.left, top, day.right - 6, bottom), date);
            timed.push_back(app);
        }
        // Only a day with two or more timed items needs overlap splitting; the shadow width is
        // passed when shadows are drawn.
        if (timed.size() > 1) SplitOverlaps(timed, date, day, HasShadows() ? 3 : 0, PlannerRects::Screen);
    }

    // Long appointments share the all-day area, one row each where they meet.
    for (CKvoPAppointment* app : longs)
        for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
            // Each long appointment first gets one band row per day it covers, directly under the
            // caption.
            COleDateTime date = DayOf((int)d, m_dtFirst);
            if (IsAppointmentInDate(*app, date))
                app->SetRectDraw(
                    CRect(m_DayRects[d].left, m_nCaptionHeight + 1, m_DayRects[d].right, m_nCaptionHeight + row + 1),
                    date);
        }
    // Bands are then stacked in steps of row+2, which is the per-row height that LayoutAreas gave
    // the all-day band.
    StackLongBands(longs, row + 2, PlannerRects::Screen);

    // Visibility is checked against the grid with partial visibility allowed, so any item that
    // shows more than one pixel counts as visible.
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) MarkVisible(DayOf((int)d, m_dtFirst), m_rectApps, FALSE);
    UpdateMoreIcons(FALSE);
    // Paint later calls NotifyLayoutIfPending to act on this.
    SetLayoutPending();
}

void CKvoPPlannerViewDay::MarkVisible(const COleDateTime& date, const CRect& rect, BOOL whole) {
    const CKvoPAppointmentArray& list = Walked();
    // The all-day band is taken to be the m_nAllDayHeight pixels directly above the rectangle.
    CRect allDay(rect.left, rect.top - m_nAllDayHeight, rect.right, rect.top);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CKvoPAppointment* app = list[i];
        // A null date checks every appointment, not just those on one day.
        if (!KvoIsNullDate(date) && !IsAppointmentInDate(*app, date)) continue;
        const CRect& area = app->IsLong() ? allDay : rect;
        CRect full = app->GetRectDraw(date), clipped;
        clipped.IntersectRect(full, area);
        BOOL visible =
            whole ? (clipped.Height() == full.Height() && clipped.bottom < area.bottom) : clipped.Height() > 1;
        app->SetVisibleDraw(visible, date);
    }
}

void CKvoPPlannerViewDay::AddMoreIcons(BYTE flags, const CRect& dayRect) {
    if (!m_pOwner) return;
    CSize icon = m_pOwner->GetIconSize();
    int header = m_nCaptionHeight + m_nAllDayHeight;
    // Bit 1 asks for an up icon and bit 2 for a down icon, which are the bits PaintAppointments
    // returns. At most one icon of each kind is added, at the right edge of the time bar: the up
    // icon just below the header and the down icon at the bottom.
    if ((flags & 1) && m_UpIcons.GetSize() == 0) {
        int top = m_rectTimeBar.top + header + 1;
        m_UpIcons.Add(CRect(m_rectTimeBar.right - icon.cx, top, m_rectTimeBar.right, top + icon.cy));
    }
    if ((flags & 2) && m_DownIcons.GetSize() == 0) {
        int bottom = m_rectTimeBar.bottom - 1;
        m_DownIcons.Add(CRect(m_rectTimeBar.right - icon.cx, bottom - icon.cy, m_rectTimeBar.right, bottom));
    }
}

// --- hit tests

int CKvoPPlannerViewDay::HitTestArea(const CPoint& point) const {
    if (m_rectTimeBar.PtInRect(point)) {
        // The time bar's header part, next to the caption and all-day band, does not react.
        if (point.y < m_rectTimeBar.top + m_nCaptionHeight + m_nAllDayHeight) return KVOP_PLANNER_HIT_NOWHERE;
        for (INT_PTR i = 0; i < m_UpIcons.GetSize(); ++i)
            if (m_UpIcons[i].PtInRect(point)) return KVOP_PLANNER_HIT_ICON_UP;
        for (INT_PTR i = 0; i < m_DownIcons.GetSize(); ++i)
            if (m_DownIcons[i].PtInRect(point)) return KVOP_PLANNER_HIT_ICON_DOWN;
        return KVOP_PLANNER_HIT_TIMEBAR;
    }
    if (point.x >= m_rectApps.left && point.x < m_rectApps.right) {
        // The caption and all-day rows are measured from y = 0, not from the time bar's top.
        if (point.y >= 0 && point.y < m_nCaptionHeight) return KVOP_PLANNER_HIT_DAY_CAPTION;
        if (point.y >= m_nCaptionHeight && point.y < m_nCaptionHeight + m_nAllDayHeight)
            return KVOP_PLANNER_HIT_ALLDAY_AREA;
        if (m_rectApps.PtInRect(point)) return KVOP_PLANNER_HIT_CLIENT;
    }
    return KVOP_PLANNER_HIT_NOWHERE;
}

int CKvoPPlannerViewDay::HitTest(const CPoint& point) const {
    int area = HitTestArea(point);
    // Within the all-day band and the grid, a hit on an appointment takes precedence over the
    // area.
    if (area == KVOP_PLANNER_HIT_ALLDAY_AREA || area == KVOP_PLANNER_HIT_CLIENT) {
        int app = HitTestAppointment(point);
        if (app != KVOP_PLANNER_HIT_NOWHERE) return app;
    }
    return area;
}

CRect CKvoPPlannerViewDay::GetContentRect() const {
    CRect rect = m_rectApps;
    // The appointment area is widened leftward to include the time bar.
    rect.left = m_rectTimeBar.left;
    return rect;
}

// --- painting

void CKvoPPlannerViewDay::Paint(CDC* dc, const CRect& client) {
    // Layers are painted back to front: the grid, the duration strips, the all-day band with its
    // long appointments clipped to it, then timed appointments clipped to the grid. The time bar
    // and captions come last so they cover anything that spills into them.
    PaintBackground(dc, m_rectApps);
    PaintDurationBars(dc);
    if (m_nAllDayHeight != 0) {
        CRect allDay(m_rectApps.left, m_rectApps.top - m_nAllDayHeight, m_rectApps.right, m_rectApps.top);
        PaintAllDayArea(dc, allDay);
        int saved = dc->SaveDC();
        dc->IntersectClipRect(&allDay);
        PaintAppointments(dc, allDay, COleDateTime());
        dc->RestoreDC(saved);
    }
    int saved = dc->SaveDC();
    dc->IntersectClipRect(&m_rectApps);
    PaintAppointments(dc, m_rectApps, COleDateTime());
    dc->RestoreDC(saved);
    if (!m_rectTimeBar.IsRectEmpty()) PaintTimeBar(dc, m_rectTimeBar, IsTodayShown());
    if (m_nCaptionHeight != 0)
        PaintDayCaptions(dc, CRect(m_rectApps.left, client.top, client.right, client.top + m_nCaptionHeight));
    NotifyLayoutIfPending();
}

void CKvoPPlannerViewDay::PaintBackground(CDC* dc, const CRect& rect) {
    HDC hdc = dc->GetSafeHdc();
    const int step = GetTimeDelta();
    const int perHour = 60 / step;
    // There are four pens, indexed by whether the row is in working hours and whether it closes an
    // hour.
    HPEN pens[2][2];
    for (int working = 0; working < 2; ++working)
        for (int hour = 0; hour < 2; ++hour)
            pens[working][hour] = ::CreatePen(PS_SOLID, 1, GetGridLineColor(working, hour));
    FillArea(dc, rect, FALSE);
    HGDIOBJ oldPen = ::GetCurrentObject(hdc, OBJ_PEN);
    // Drawn rows are the whole visible rows plus one partial row, but never more than the rows in
    // a day.
    const int visibleRows = m_nRowHeight > 0 ? std::min(m_rectApps.Height() / m_nRowHeight + 1, 24 * perHour) : 0;
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        const CRect& day = m_DayRects[d];
        COleDateTime date = DayOf((int)d, m_dtFirst);
        int weekday = date.GetDayOfWeek();
        // In COleDateTime, 1 is Sunday and 7 is Saturday, so weekend rows are never shaded as
        // working hours.
        bool weekend = weekday == 1 || weekday == 7;
        for (int r = 0; r < visibleRows && m_nScrollPos + r < 24 * perHour; ++r) {
            int rowIndex = m_nScrollPos + r;
            int top = day.top + r * m_nRowHeight;
            // Cells start 7 pixels in, leaving the duration strip clear, and stop one pixel short
            // of the next row for the grid line.
            CRect cell(day.left + 7, top, day.right, top + m_nRowHeight - 1);
            COleDateTime time = date + COleDateTimeSpan(0, 0, rowIndex * step, 0);
            bool working =
                !weekend && rowIndex >= perHour * GetFirstWorkHour() && rowIndex < perHour * GetLastWorkHour();
            // Selection highlight takes precedence over working-hour shading.
            if (IsInSelection(time))
                FillSolid(hdc, cell, kvoGlobalData.m_clrHilite);
            else if (working)
                FillArea(dc, cell, TRUE);
            // The stronger line goes under the last row of each hour; with a 15-minute step that
            // is every fourth row.
            bool hourLine = (rowIndex + 1) % perHour == 0;
            ::SelectObject(hdc, pens[working][hourLine]);
            Line(hdc, cell.left, cell.bottom, cell.right, cell.bottom);
        }
    }
    ::SelectObject(hdc, oldPen);
    for (auto& pair : pens)
        for (HPEN pen : pair) ::DeleteObject(pen);
    // After the grid, each column's 6-pixel strip is cleared and given its border lines, with no
    // left border on the first column.
    CPlannerPen pen(hdc, kvoGlobalData.m_clrBtnText);
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        const CRect& day = m_DayRects[d];
        FillSolid(hdc, CRect(day.left, day.top, day.left + 6, day.bottom), kvoGlobalData.m_clrWindow);
        if (d > 0) Line(hdc, day.left, day.top, day.left, day.bottom);
        Line(hdc, day.left + 6, day.top, day.left + 6, day.bottom);
    }
}

void CKvoPPlannerViewDay::PaintDurationBars(CDC* dc) {
    HDC hdc = dc->GetSafeHdc();
    const CKvoPAppointmentArray& list = Walked();
    const int step = GetTimeDelta();
    const int rows = 1440 / step;
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        const CKvoPAppointment& app = *list[i];
        // Only long appointments with a non-default duration color get a strip, and an appointment
        // being moved by drag is skipped.
        if (!app.IsLong() || app.GetDurationColor() == KVOP_PLANNER_DEFAULT_COLOR) continue;
        if (IsDragMove() && IsDragSource(&app)) continue;
        // The times are clipped to the shown range so strip ends fall inside visible days.
        COleDateTime start = std::max(app.GetStart(), m_dtFirst);
        COleDateTime finish = std::min(app.GetFinish(), m_dtLast);
        for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
            COleDateTime date = DayOf((int)d, m_dtFirst);
            if (!IsAppointmentInDate(app, date)) continue;
            const CRect& day = m_DayRects[d];
            // A strip starts as the full height of the day's rows; columns after the first start
            // one pixel in to keep the separator line.
            CRect bar(day.left + (d == 0 ? 0 : 1), day.top - 1, day.left + 6, day.top + rows * m_nRowHeight - 1);
            // An all-day item fills the whole strip without scrolling. A timed long item is
            // shifted by the scroll, trimmed to its start and finish on the days where they fall,
            // and clipped to the column.
            if (!app.IsAllDay()) {
                bar.OffsetRect(0, -m_nScrollPos * m_nRowHeight);
                if (IsOneDay(start, date)) bar.top += RoundToInt((double)MinuteOfDay(start) / step * m_nRowHeight);
                if (IsOneDay(finish, date))
                    bar.bottom = day.top - 1 - m_nScrollPos * m_nRowHeight +
                                 RoundToInt((double)MinuteOfDay(finish) / step * m_nRowHeight);
                bar.IntersectRect(bar, day);
            }
            FillSolid(hdc, bar, app.GetDurationColor());
        }
    }
}

void CKvoPPlannerViewDay::PaintAllDayArea(CDC* dc, const CRect& rect) {
    HDC hdc = dc->GetSafeHdc();
    FillSolid(hdc, rect, kvoGlobalData.m_clrBtnShadow);
    // Separators are drawn only between columns, so a single day gets none.
    if (m_DayRects.GetSize() < 2) return;
    CPlannerPen pen(hdc, kvoGlobalData.m_clrBtnText);
    for (INT_PTR d = 1; d < m_DayRects.GetSize(); ++d)
        Line(hdc, m_DayRects[d].left, rect.top, m_DayRects[d].left, rect.bottom - 1);
}

void CKvoPPlannerViewDay::PaintDayCaptions(CDC* dc, const CRect& rect) {
    if (m_DayRects.GetSize() == 0) return;
    // The header bar is given the first column's width.
    PaintHeaderBar(dc, rect, m_DayRects[0].Width());
    COleDateTime today = COleDateTime::GetCurrentTime().DatePart();
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        CRect caption(m_DayRects[d].left, rect.top, m_DayRects[d].right, rect.bottom);
        COleDateTime date = DayOf((int)d, m_dtFirst);
        // Only the caption whose date equals today's date is drawn as today.
        COLORREF color = PaintCaptionBackground(dc, caption, date == today, FALSE, FALSE);
        PaintDateCaption(dc, caption, date, color, DT_CENTER, FALSE);
    }
}

void CKvoPPlannerViewDay::PaintNowMark(CDC* dc, const CRect& rect) {
    FillSolid(dc->GetSafeHdc(), rect, kvoGlobalData.m_clrHilite);
}

CString CKvoPPlannerViewDay::HourLabel(int hour, BOOL is24, const CString& am, const CString& pm) {
    CString text;
    // In 12-hour mode, midnight and noon read "12 am" and "12 pm" in the given designators. Other
    // hours are padded to two places, so 15 gives " 3:00" in 12-hour mode and "17:00" gives
    // "17:00" in 24-hour mode.
    if (!is24 && hour % 12 == 0)
        text.Format(L"12 %s", (LPCWSTR)(hour == 0 ? am : pm));
    else
        text.Format(L"%2d:00", is24 ? hour : (hour > 12 ? hour - 12 : hour));
    return text;
}

void CKvoPPlannerViewDay::PaintTimeBar(CDC* dc, const CRect& rect, BOOL todayShown) {
    HDC hdc = dc->GetSafeHdc();
    const BOOL is24 = Is24Hours();
    CString am, pm;
    // Designators are only needed, and lowercased, in 12-hour mode.
    if (!is24) {
        am = GetTimeDesignator(TRUE);
        am.MakeLower();
        pm = GetTimeDesignator(FALSE);
        pm.MakeLower();
    }
    FillSolid(hdc, rect, kvoGlobalData.m_clrBtnFace);
    COLORREF oldText = ::SetTextColor(hdc, kvoGlobalData.m_clrBtnText);
    int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    CPlannerPen pen(hdc, kvoGlobalData.m_clrBtnShadow);
    const int header = m_nCaptionHeight + m_nAllDayHeight;
    const int perHour = 60 / GetTimeDelta();
    // Labels are centred vertically only when each hour is a single row.
    const UINT labelFlags = DT_SINGLELINE | DT_RIGHT | (perHour == 1 ? DT_VCENTER : 0);
    LOGFONTW lf{};
    ::GetObjectW(GetFontHandle(), sizeof(lf), &lf);
    // Doubling the font height gives the large hour numbers used when an hour spans several rows.
    lf.lfHeight *= 2;
    HFONT large = ::CreateFontIndirectW(&lf);
    // y0 is the pixel position of midnight after the header and scroll are applied; each hour is
    // hourHeight pixels below the last.
    const int y0 = rect.top + header - m_nScrollPos * m_nRowHeight - 1;
    const int hourHeight = m_nRowHeight * perHour;

    if (todayShown) {
        // The time cached by the layout pass or the timer is used unless it is invalid or null.
        COleDateTime now = m_dtNow.GetStatus() == COleDateTime::valid && !KvoIsNullDate(m_dtNow)
                               ? m_dtNow
                               : COleDateTime::GetCurrentTime();
        // The now mark sits at the elapsed fraction of the day; 09:30 with 40-pixel hours is 380
        // pixels below y0.
        int y = y0 + RoundToInt((now.GetHour() + now.GetMinute() / 60.0) * hourHeight);
        // The mark is a quarter of a row tall with one row per hour, and half a row otherwise; it
        // is drawn only below the header.
        int q = perHour < 2 ? 4 : 2;
        if (y > rect.top + header) PaintNowMark(dc, CRect(rect.left + 5, y - m_nRowHeight / q, rect.right, y));
    }
    bool firstLabel = true;
    for (int hour = 0; hour < 24; ++hour) {
        CRect cell(rect.left + 5, y0 + hour * hourHeight, rect.right - 5, y0 + (hour + 1) * hourHeight);
        // Hours that have scrolled entirely under the header are skipped.
        if (cell.bottom < rect.top + header) continue;
        // With more than two rows per hour, each row boundary inside the hour gets an 18-pixel
        // tick next to the minutes column.
        if (perHour > 2)
            for (int r = 1; r < perHour; ++r) {
                int y = cell.top + r * m_nRowHeight;
                if (y > rect.top + header) Line(hdc, rect.right - 5 - 18, y, rect.right - 5, y);
            }
        Line(hdc, rect.left + 5, cell.bottom, rect.right - 5, cell.bottom);
        // With one row per hour, the full label goes in the row; otherwise a large hour number is
        // drawn beside a small minutes box.
        if (perHour == 1) {
            CString text = HourLabel(hour, is24, am, pm);
            ::DrawTextW(hdc, text, text.GetLength(), &cell, labelFlags);
        } else {
            CString number;
            number.Format(L"%d", is24 ? hour : (hour % 12 == 0 ? 12 : hour % 12));
            CRect numberBox = cell;
            numberBox.right -= 18;
            HGDIOBJ old = ::SelectObject(hdc, large);
            ::DrawTextW(hdc, number, number.GetLength(), &numberBox, labelFlags);
            ::SelectObject(hdc, old);
            bool fullyVisible = cell.top >= rect.top + header;
            CString minutes = L"00";
            // In 12-hour mode the minutes box shows am or pm at noon and at the first fully
            // visible hour, and "00" everywhere else.
            if (!is24 && (hour == 12 || (firstLabel && fullyVisible))) minutes = hour < 12 ? am : pm;
            if (fullyVisible) firstLabel = false;
            CRect minuteBox(cell.right - 18, cell.top, cell.right, cell.top + m_nRowHeight);
            ::DrawTextW(hdc, minutes, minutes.GetLength(), &minuteBox, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
        }
    }
    ::DeleteObject(large);
    // The header part is repainted last so labels scrolled under it are covered.
    CRect head(rect.left, rect.top, rect.right, rect.top + header);
    FillSolid(hdc, head, kvoGlobalData.m_clrBtnFace);
    Line(hdc, rect.left, head.bottom - 1, rect.right - 5, head.bottom - 1);
    Line(hdc, rect.right - 1, rect.top, rect.right - 1, rect.bottom);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldText);
    PaintMoreIcons(dc);
}

BYTE CKvoPPlannerViewDay::PaintAppointments(CDC* dc, const CRect& rect, const COleDateTime& date) {
    BYTE flags = 0;
    CRect common;
    // A rectangle that meets the grid paints timed items; one that does not, such as the all-day
    // band above the grid, paints long items.
    const bool timedOnly = common.IntersectRect(rect, m_rectApps) != FALSE;
    const CKvoPAppointmentArray& list = Walked();
    std::vector<CKvoPAppointment*> selected;
    const bool dated = !KvoIsNullDate(date);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CKvoPAppointment* app = list[i];
        // This skips long items when painting timed ones, and timed items when painting long ones.
        if ((app->IsLong() != FALSE) == timedOnly) continue;
        if (dated) {
            if (!IsAppointmentInDate(*app, date)) continue;
            if (!app->IsVisibleDraw(date)) {
                // A hidden item on a given date sets bit 1 if it lies above the rectangle, or if
                // the rectangle is empty, and bit 2 otherwise.
                flags |= (rect.IsRectEmpty() || app->GetRectDraw(date).bottom <= rect.top) ? 1 : 2;
                continue;
            }
        }
        if (PaintDragSource(dc, app, date)) continue;
        // Selected items are held back and painted after the others, so they appear on top.
        if (app->IsSelected()) {
            selected.push_back(app);
            continue;
        }
        app->Draw(dc, this, date);
    }
    for (auto it = selected.rbegin(); it != selected.rend(); ++it) {
        CKvoPAppointment* app = *it;
        // On a given date, a selected timed item is painted only if its rectangle, grown by 5
        // pixels vertically to cover the 4-pixel selection handles, still meets the rectangle.
        if (dated && timedOnly) {
            CRect box = app->GetRectDraw(date);
            box.InflateRect(0, 5);
            if (!common.IntersectRect(box, rect)) continue;
        }
        app->Draw(dc, this, date);
    }
    return flags;
}

void CKvoPPlannerViewDay::PaintAppointment(CDC* dc, CKvoPAppointment* appointment, CKvoPAppointmentDayPart& part) {
    HDC hdc = dc->GetSafeHdc();
    CKvoPAppointment& app = *appointment;
    const bool isLong = app.IsLong() != FALSE;
    // A point item is a timed appointment with zero length.
    const bool isPoint = app.GetStart() == app.GetFinish() && !isLong;
    const bool first = (part.flags & KVOP_PART_BEGINS) != 0, last = (part.flags & KVOP_PART_ENDS) != 0;
    const int step = GetTimeDelta();
    CRect r = part.rect;
    COleDateTime start = app.GetStart(), finish = app.GetFinish();
    CString startText = app.GetStartText(), finishText = app.GetFinishText();
    bool showTimes = false;
    int truncated = 0;
    const COLORREF durationColor =
        app.GetDurationColor() == KVOP_PLANNER_DEFAULT_COLOR ? kvoGlobalData.m_clrWindow : app.GetDurationColor();

    if (isLong) {
        r.DeflateRect(4, 0);
    } else {
        // A timed item crossing midnight is cut per part: the first day's part runs to the
        // midnight at the finish date, and the last day's part starts from that midnight, each
        // shown with the midnight text.
        if (!IsOneDay(start, finish)) {
            if (part.flags == KVOP_PART_BEGINS) {
                finish = finish.DatePart();
                finishText = MidnightText(finish);
            } else if (part.flags == KVOP_PART_ENDS) {
                start = finish.DatePart();
                startText = MidnightText(start);
            }
        }
        CRect strip(r.left, r.top, r.left + 6, r.bottom);
        FillSolid(hdc, strip, kvoGlobalData.m_clrWindow);
        // Start and end are converted to fractional row positions, and the first day's part of a
        // multi-day item runs to the end of the day.
        double f = (double)MinuteOfDay(start) / step;
        double g = IsOneDay(start, finish) || part.flags == KVOP_PART_ENDS ? (double)MinuteOfDay(finish) / step
                                                                           : 1440.0 / step;
        if (!IsOneDay(start, finish) && part.flags == KVOP_PART_BEGINS) g = 1440.0 / step;
        if (isPoint) {
            // A point item gets a small filled triangle in the top of the strip instead of a bar.
            POINT tri[3] = {{r.left, r.top}, {r.left + 6, r.top}, {r.left + 6, r.top + 6}};
            HBRUSH brush = ::CreateSolidBrush(durationColor);
            HGDIOBJ oldBrush = ::SelectObject(hdc, brush);
            CPlannerPen pen(hdc, kvoGlobalData.m_clrBtnText);
            ::Polygon(hdc, tri, 3);
            ::SelectObject(hdc, oldBrush);
            ::DeleteObject(brush);
        } else {
            // The bar is inset from the part by the fractional rows at each end so it shows exact
            // times. With a 30-minute step, 09:10 to 10:05 covers rows 18 to 21 in 60 pixels, so
            // the bar starts 6 pixels down and ends 16 pixels up.
            double cells = std::ceil(g) - std::floor(f);
            double ratio = cells > 0 ? r.Height() / cells : 0;
            CRect bar(r.left, r.top + (int)(ratio * (f - std::floor(f))), r.left + 6,
                      r.bottom - (int)(ratio * (std::ceil(g) - g)));
            FillSolid(hdc, bar, durationColor);
            CPlannerPen pen(hdc, kvoGlobalData.m_clrBtnText);
            HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
            ::Rectangle(hdc, bar.left, bar.top, bar.right, bar.bottom + 1);
            ::SelectObject(hdc, oldBrush);
        }
        // Times are written in the text only when start or end falls inside a row rather than on
        // its boundary.
        showTimes = f != std::floor(f) || g != std::floor(g);
        CPlannerPen pen(hdc, kvoGlobalData.m_clrBtnText);
        Line(hdc, r.left + 6, r.top, r.left + 6, r.bottom);
        r.left += 7;
    }

    COLORREF back, text;
    // A selected long item is drawn in button colors; otherwise default colors fall back to the
    // window colors.
    if (isLong && app.IsSelected()) {
        back = kvoGlobalData.m_clrBtnFace;
        text = kvoGlobalData.m_clrBtnText;
    } else {
        back = app.GetBackgroundColor() == KVOP_PLANNER_DEFAULT_COLOR ? kvoGlobalData.m_clrWindow
                                                                      : app.GetBackgroundColor();
        text = app.GetTextColor() == KVOP_PLANNER_DEFAULT_COLOR ? kvoGlobalData.m_clrWindowText : app.GetTextColor();
    }
    FillSolid(hdc, r, back);
    COLORREF oldText = ::SetTextColor(hdc, text);
    int oldMode = ::SetBkMode(hdc, TRANSPARENT);

    int left = r.left, right = r.right;
    CKvoPPlannerClockIcons* clocks = m_pOwner ? m_pOwner->GetClockIcons() : nullptr;
    if (isLong && !app.IsAllDay()) PaintLongClocks(dc, clocks, start, finish, first, last, r.top, left, right);
    CSize image = CKvoPPlannerManagerCtrl::GetImageSize();
    bool cut = false;
    if (image.cx > 0) {
        int x = left + (isLong ? 1 : 4) - (isLong ? 0 : 3);
        std::vector<int> images;
        // The recurrence icon is added only if one and a half icons fit, using image 1 for an
        // exception and 0 otherwise.
        if (app.IsRecurrenceClone() && right - x > image.cx * 3 / 2) images.push_back(app.IsException() ? 1 : 0);
        const CKvoPImageIndexArray& list = app.GetImages();
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            // Each further image needs one more full icon width of room; once one does not fit,
            // drawing is marked as cut and the text is suppressed.
            if (right - x - (int)images.size() * image.cx > image.cx)
                images.push_back(list[i]);
            else {
                cut = true;
                break;
            }
        }
        for (int index : images) {
            CKvoPPlannerManagerCtrl::DrawImage(dc, CPoint(x, r.top + 1), index);
            x += image.cx;
        }
        if (!images.empty()) left = x + 1;
    }
    const CString description = app.GetDescription();
    CRect textBox(left + 4, r.top + 1, right - 1, r.bottom);
    if (!isLong && showTimes && !cut) {
        CString times = startText;
        if (!finishText.IsEmpty() && !isPoint) times += L"-" + finishText;
        ::DrawTextW(hdc, times, times.GetLength(), &textBox, DT_NOPREFIX);
        int width = TextWidth(hdc, times + L" ");
        textBox.left += width;
        TEXTMETRICW tm{};
        ::GetTextMetricsW(hdc, &tm);
        // If the description will not fit after the times and the part is taller than two text
        // lines, it moves to the next line at the part's left edge past the strip.
        if (textBox.Width() < TextWidth(hdc, description) + 4 && r.Height() > 2 * tm.tmHeight) {
            textBox.left = part.rect.left + 7 + 4;
            textBox.top += tm.tmHeight;
        }
    }
    if (!description.IsEmpty() && !cut) {
        int width = TextWidth(hdc, description);
        UINT format = DT_NOPREFIX;
        // A long item's description is centred only when it fits.
        if (isLong && width < textBox.Width()) format |= DT_CENTER;
        ::DrawTextW(hdc, description, description.GetLength(), &textBox, format);
        if (width > textBox.Width()) truncated = 1;
    } else if (!description.IsEmpty()) {
        truncated = 1;
    }
    if (cut) truncated = 1;
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldText);

    CRect edit;
    if (isLong) {
        // A long item's edit area is inset 4 pixels, reaching one pixel further on any side where
        // it continues onto another day. A timed item's edit area starts past the strip and is
        // clipped to the grid.
        edit = CRect(part.rect.left + 4 - (first ? 0 : 1), part.rect.top - 1, part.rect.right - 4 + (last ? 0 : 1),
                     part.rect.bottom + 1);
    } else {
        edit = CRect(part.rect.left + 8, part.rect.top, part.rect.right, part.rect.bottom);
        edit.IntersectRect(edit, m_rectApps);
    }
    // The top is not inset when the area starts right at the grid's top.
    edit.DeflateRect(1, edit.top == m_rectApps.top ? 0 : 1, 1, 1);
    part.editRect = edit;
    part.contentRect = edit;
    if (isLong) part.contentRect.DeflateRect(0, 1);

    // Only unselected timed items get a drop shadow.
    if (!isLong && !app.IsSelected()) {
        CKvoPDrawManager dm(*dc);
        dm.DrawShadow(part.rect, 5, 100, 75);
    }
    {
        CPlannerPen pen(hdc, kvoGlobalData.m_clrWindowText);
        HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
        if (isLong) {
            CRect b = part.rect;
            b.DeflateRect(4, 0);
            PaintLongBorder(hdc, b, first, last);
        } else {
            CRect frame = part.rect;
            ::Rectangle(hdc, frame.left, frame.top, frame.right, frame.bottom);
            // A selected timed item gets 4-pixel handles in its duration color above its first
            // part and below its last part, and its frame is redrawn to enclose them.
            if (app.IsSelected()) {
                if (first) {
                    FillSolid(hdc, CRect(frame.left + 1, frame.top - 4, frame.right - 1, frame.top), durationColor);
                    frame.top -= 4;
                }
                if (last) {
                    FillSolid(hdc, CRect(frame.left + 1, frame.bottom, frame.right - 1, frame.bottom + 4),
                              durationColor);
                    frame.bottom += 4;
                }
                ::Rectangle(hdc, frame.left, frame.top, frame.right, frame.bottom);
            }
        }
        ::SelectObject(hdc, oldBrush);
    }
    // The part is marked truncated if images were cut or the description was too wide or not
    // drawn.
    part.truncated = truncated;
}

// --- scrolling, keys and timers

BOOL CKvoPPlannerViewDay::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) {
    int pos = ScrollPosition(code, position);
    // Codes beyond SB_BOTTOM, such as end-of-scroll notices, are ignored after the position is
    // computed.
    if (code > SB_BOTTOM) return TRUE;
    int t = m_nScrollMax - m_nScrollPage;
    pos = std::max(0, pos);
    // Positions are limited to max-page+1, which equals rows minus page and matches the cap in
    // UpdateScrollBar. With 48 rows and a 20-row page that limit is 28; when the difference is 1,
    // only 0 or 1 is allowed.
    if (t == 1)
        pos = pos > 0 ? 1 : 0;
    else
        pos = std::min(pos, t + 1);
    // An unchanged position does not reach the base class.
    if (pos == m_nScrollPos) return TRUE;
    m_nScrollPos = pos;
    return CKvoPPlannerView::OnVScroll(code, position, scrollBar);
}

BOOL CKvoPPlannerViewDay::EnsureCurrentInRange() {
    // FALSE means the current date already lies in the range and nothing changed.
    if (m_dtCurrent >= m_dtFirst.DatePart() && m_dtCurrent <= m_dtLast) return FALSE;
    int days = GetShownDays();
    COleDateTime first = CalcRangeStart(m_dtCurrent);
    // A single day follows the current date itself.
    if (days == 1) first = m_dtCurrent;
    m_dtFirst = first.DatePart();
    // The rebuilt range keeps the same number of days.
    m_dtLast = m_dtFirst + COleDateTimeSpan(days - 1, 23, 59, 59);
    return TRUE;
}

BOOL CKvoPPlannerViewDay::OnKeyDown(UINT key, UINT repeat, UINT flags) {
    // While an appointment is being tracked, any key cancels the mode instead of moving the
    // selection.
    if (m_pTracked) {
        if (HasWindow()) m_pOwner->SendMessage(WM_CANCELMODE);
        return TRUE;
    }
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const int step = GetTimeDelta();
    const COleDateTimeSpan stepSpan(0, 0, step, 0);
    COleDateTime anchor = m_dtSelStart;
    // The moving end is reduced to its cell start so steps move by whole cells; SetSelection
    // expands it again.
    COleDateTime moving = m_dtSelEnd.GetSecond() == 59 ? CellStart(m_dtSelEnd) : m_dtSelEnd;
    const COleDateTime dayStart = m_dtCurrent.DatePart();
    // dayLast is the start of the current day's last cell; with a 15-minute step that is 23:45.
    const COleDateTime dayLast = dayStart + COleDateTimeSpan(0, 23, 60 - step, 0);
    bool arrow = false;
    int scrollLine = -1;

    switch (key) {
    case VK_PRIOR:
    case VK_NEXT: {
        int before = m_nScrollPos;
        OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
        // If paging did not scroll, the selection jumps to the first or last cell; otherwise it
        // moves by a page of rows.
        if (m_nScrollPos == before)
            moving = key == VK_PRIOR ? dayStart : dayLast;
        else
            moving += COleDateTimeSpan(0, 0, (key == VK_PRIOR ? -1 : 1) * m_nScrollPage * step, 0);
        moving = std::clamp(moving, dayStart, dayLast);
        if (!shift) anchor = moving;
        break;
    }
    case VK_HOME:
    case VK_END: {
        // Home goes to the start of the first work hour. End goes to the last cell before the last
        // work hour; with a last work hour of 17 and a 30-minute step, that is 16:30.
        moving = key == VK_HOME ? dayStart + COleDateTimeSpan(0, GetFirstWorkHour(), 0, 0)
                                : dayStart + COleDateTimeSpan(0, GetLastWorkHour() - 1, 60 - step, 0);
        int rowIndex = MinuteOfDay(moving) / step;
        // The view scrolls only if that row is off screen: Home puts it at the top and End puts it
        // at the bottom.
        if (rowIndex < m_nScrollPos || rowIndex > m_nScrollPos + m_nScrollPage)
            OnVScroll(SB_THUMBPOSITION, key == VK_HOME ? rowIndex : rowIndex + 1 - m_nScrollPage, nullptr);
        if (!shift) anchor = moving;
        break;
    }
    case VK_LEFT:
    case VK_RIGHT: {
        arrow = true;
        const bool left = key == VK_LEFT;
        COleDateTimeSpan span(left ? -1 : 1, 0, 0, 0);
        // Without Shift, the end nearest the direction of travel decides whether the range edge is
        // reached; with Shift, the moving end does.
        COleDateTime lead = shift ? moving : (left ? std::min(anchor, moving) : std::max(anchor, moving));
        bool rangeStep = false;
        // Stepping past the first or last shown day moves by a whole range instead of one day.
        if (left && IsOneDay(lead, m_dtFirst)) {
            span = GetPrevRangeStart() - m_dtFirst;
            rangeStep = true;
        } else if (!left && IsOneDay(lead, m_dtLast)) {
            span = GetNextRangeStart() - m_dtFirst;
            rangeStep = true;
        }
        moving += span;
        // A range step moves both ends even when Shift extends the selection.
        if (!shift || rangeStep) anchor += span;
        scrollLine = SB_LINEDOWN;
        break;
    }
    case VK_UP:
    case VK_DOWN: {
        arrow = true;
        const bool up = key == VK_UP;
        COleDateTime moved = moving + (up ? -stepSpan : stepSpan);
        // In a multi-day view, stepping out of the range jumps to the neighbouring range and
        // collapses the selection. Otherwise the move is clamped to the current day.
        if (GetShownDays() > 1 && (moved < m_dtFirst || moved > m_dtLast)) {
            moving += up ? GetPrevRangeStart() - m_dtFirst : GetNextRangeStart() - m_dtFirst;
            anchor = moving;
        } else {
            moving = std::clamp(moved, dayStart, dayLast);
            if (!shift) anchor = moving;
        }
        scrollLine = up ? SB_LINEUP : SB_LINEDOWN;
        break;
    }
    default: return TRUE;
    }

    bool rangeChanged = false;
    // Leaving the current day updates m_dtCurrent and may shift the range.
    if (arrow && !IsOneDay(moving, m_dtCurrent)) {
        m_dtCurrent = moving.DatePart();
        rangeChanged = EnsureCurrentInRange() != FALSE;
    }
    // Redraw happens here only if the range is unchanged, because a range change requeries and
    // lays out again.
    SetSelection(anchor, moving, !rangeChanged);
    if (rangeChanged) {
        RequeryAppointments();
        UpdateLayout(TRUE);
    } else if (arrow && m_nScrollMax != 0) {
        COleDateTime topLeft = DateAtPoint(m_rectApps.TopLeft());
        COleDateTime bottomRight = DateAtPoint(CPoint(m_rectApps.right - 1, m_rectApps.bottom - 1));
        COleDateTime time = dayStart + COleDateTimeSpan(0, moving.GetHour(), moving.GetMinute(), 0);
        if (scrollLine == SB_LINEUP && MinuteOfDay(time) < MinuteOfDay(topLeft))
            OnVScroll(SB_LINEUP, 0, nullptr);
        else if (scrollLine == SB_LINEDOWN && MinuteOfDay(time) >= MinuteOfDay(bottomRight))
            OnVScroll(SB_LINEDOWN, 0, nullptr);
    }
    return TRUE;
}

BOOL CKvoPPlannerViewDay::OnTimer(UINT_PTR id) {
    // Other timers go to the base class.
    if (id != KVOP_PLANNER_TIMER_MINUTE) return CKvoPPlannerView::OnTimer(id);
    BOOL today = IsTodayShown();
    // The timer stops once today leaves the range, but this tick still repaints.
    if (!today) StopMinuteTimer();
    m_dtNow = COleDateTime::GetCurrentTime();
    if (HasWindow()) {
        // Only the time bar is repainted, through a window DC with the view's font selected, so
        // the now mark and labels move without a full repaint.
        CWindowDC dc(m_pOwner);
        HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
        ::SetBkMode(dc.GetSafeHdc(), TRANSPARENT);
        PaintTimeBar(&dc, m_rectTimeBar, today);
        ::SelectObject(dc.GetSafeHdc(), oldFont);
    }
    return TRUE;
}

void CKvoPPlannerViewDay::EditAppointment(CKvoPAppointment* appointment) {
    if (!HasWindow() || !appointment) return;
    // A timed appointment whose edit area starts above the grid, scrolled out of view, is not
    // edited.
    if (!appointment->IsLong() && appointment->GetRectEdit().top < m_rectApps.top) return;
    appointment->BeginEdit(m_pOwner);
}

// --- activation

void CKvoPPlannerViewDay::Activate(CKvoPPlannerManagerCtrl* owner, const CKvoPPlannerView* previous) {
    // Activating an already active view does nothing.
    if (m_bActive) return;
    if (previous) m_dtCurrent = previous->GetDate();
    m_dtFirst = m_dtCurrent.DatePart();
    m_dtLast = m_dtFirst + kLastSecond;
    CKvoPPlannerView::Activate(owner, previous);
    COleDateTime start = m_dtFirst + COleDateTimeSpan(0, GetFirstWorkHour(), 0, 0);
    // The initial selection is the first cell of the first work hour; 08:00 with a 30-minute step
    // gives 08:00:00 to 08:29:59.
    SetSelection(start, start + COleDateTimeSpan(0, 0, GetTimeDelta() - 1, 59), TRUE);
}

void CKvoPPlannerViewWorkWeek::Activate(CKvoPPlannerManagerCtrl* owner, const CKvoPPlannerView* previous) {
    if (m_bActive) return;
    if (previous) m_dtCurrent = previous->GetDate();
    // The same as the day view, except the range snaps to the week start and covers five days.
    m_dtFirst = GetFirstWeekDay(m_dtCurrent.DatePart(), 2);
    m_dtLast = m_dtFirst + COleDateTimeSpan(4, 23, 59, 59);
    CKvoPPlannerView::Activate(owner, previous);
    COleDateTime start = m_dtFirst + COleDateTimeSpan(0, GetFirstWorkHour(), 0, 0);
    SetSelection(start, start + COleDateTimeSpan(0, 0, GetTimeDelta() - 1, 59), TRUE);
}

void CKvoPPlannerViewDay::Deactivate() {
    // The minute timer is stopped so ticks do not reach an inactive view.
    StopMinuteTimer();
    CKvoPPlannerView::Deactivate();
}

DROPEFFECT CKvoPPlannerViewDay::TrackDrag(COleDataObject* data, DWORD keyState, const CPoint& point) {
    const int oldArea = m_nCurrentArea;
    const DROPEFFECT oldEffect = m_pOwner ? m_pOwner->GetLastDropEffect() : DROPEFFECT_NONE;
    const COleDateTime oldTrack = m_dtTrack;
    int area = HitTestArea(point);
    // The caption row above the all-day area counts as the area itself.
    if (oldArea == KVOP_PLANNER_HIT_ALLDAY_AREA && area == KVOP_PLANNER_HIT_DAY_CAPTION) area = oldArea;
    const bool areaChanged = area != oldArea;
    m_bRebuildDrag = areaChanged;
    DROPEFFECT effect = CKvoPPlannerView::TrackDrag(data, keyState, point);
    m_nCurrentArea = area;
    const bool inAllDay = area == KVOP_PLANNER_HIT_ALLDAY_AREA;
    // When drag copies exist and a drop is allowed, entering the all-day band turns timed copies
    // into zero-length all-day items at m_dtTrack, and leaving it turns them back.
    if (m_nDragRefresh != 0 && effect != DROPEFFECT_NONE) {
        for (INT_PTR i = 0; i < m_Dragged.GetSize(); ++i) {
            CKvoPAppointment* copy = m_Dragged[i];
            if (inAllDay && !copy->IsLong()) {
                copy->SetAllDay(TRUE);
                copy->SetInterval(m_dtTrack, m_dtTrack);
            } else if (!inAllDay && copy->IsLong()) {
                copy->SetAllDay(FALSE);
                copy->SetInterval(m_dtTrack, m_dtTrack);
            }
        }
    }
    // The all-day band needs a refresh when the drag crosses into or out of it, when the track
    // time or drop effect changes inside it, or when a drop is refused right after leaving it.
    const bool involved = (areaChanged && (inAllDay || oldArea == KVOP_PLANNER_HIT_ALLDAY_AREA)) ||
                          ((m_dtTrack != oldTrack || effect != oldEffect) && inAllDay) ||
                          (effect == DROPEFFECT_NONE && oldArea == KVOP_PLANNER_HIT_ALLDAY_AREA);
    if (m_nDragRefresh != 0 && involved) m_nDragRefresh = 2;
    return effect;
}
