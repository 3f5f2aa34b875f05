/*
 * Lays out and draws a time-scale print of day columns, and a page that pairs it with the week
 * print. AdjustClientArea splits the area into an hour bar on the left, a day-caption row when
 * several days are printed, an all-day band sized to the busiest day's long appointments, and a
 * grid of whole slots. AdjustDayRects cuts the grid into day columns. AdjustAppointments then
 * places timed appointments by slot and long ones in the band, and marks which parts are visible.
 * OnPrint draws grid, duration bars, band, appointments, hour bar and captions in that order, then
 * the frame. CKvoPPlannerPrintDual lays out its own header-less page, then runs the day and week
 * prints in the two halves of its client area.
 */
#include "uiframework/planner/PlannerPrintDay.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "uiframework/planner/PlannerManagerCtrl.h"
#include "uiframework/planner/PlannerPaint.h"
#include "uiframework/planner/PlannerUtils.h"

IMPLEMENT_DYNCREATE(CKvoPPlannerPrintDay, CKvoPPlannerPrint)
IMPLEMENT_DYNCREATE(CKvoPPlannerPrintDual, CKvoPPlannerPrint)

using namespace kvoplanner;

namespace {

// Minutes since midnight; seconds are dropped, so 9:10:45 gives 550.
int MinuteOfDay(const COleDateTime& date) {
    return date.GetHour() * 60 + date.GetMinute();
}

}  // namespace

int CKvoPPlannerPrintDay::SlotMinutes() const {
    return GetTimeDeltaInMinutes(m_nTimeScale);
}

// One day, from midnight to 23:59:59 of the same date, so GetDayCount gives 1.
void CKvoPPlannerPrintDay::CalculateDates(const COleDateTime& date) {
    m_dtStart = date.DatePart();
    m_dtEnd = m_dtStart + COleDateTimeSpan(0, 23, 59, 59);
}

void CKvoPPlannerPrintDay::GetCaptionFormatStrings(CStringArray& formats) const {
    // Candidates run from the longest form to the shortest.
    for (LPCWSTR format : {L"dddd d MMMM", L"dddd d MMM", L"ddd d MMM", L"d.M"}) formats.Add(format);
}

// Carves r from the top down into the caption row, the all-day band and a grid of whole slots, and
// leaves r as that grid. The hour bar takes a strip on the left over the full height.
void CKvoPPlannerPrintDay::AdjustClientArea(CDC*, CRect& r) {
    const int days = GetDayCount();
    // Day captions get a row only when several days are printed; a single day's date is written in
    // the page header.
    const int captionRows = days > 1 ? 1 : 0;
    int allDayRows = 1;
    const int slots = 1440 / SlotMinutes();
    m_rectTimeBar = r;
    m_rectTimeBar.right = r.left + 5 * m_nDotWidth + 3 * m_nCaptionHeight;
    r.left = m_rectTimeBar.right;

    // Counts the long appointments touching each day, so the band can hold the busiest day's
    // stack.
    std::vector<int> counts(days, 0);
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i) {
        const CKvoPAppointment& app = *m_Appointments[i];
        if (!app.IsLong()) continue;
        // With one day, every long appointment counts for it without a date check.
        if (days == 1) {
            counts[0]++;
            continue;
        }
        COleDateTime from = std::max(app.GetStart().DatePart(), m_dtStart.DatePart());
        // Exclusive end of the covered days: the day after the finish for all-day items and for
        // finishes with a time of day, or the finish itself when it falls on midnight.
        COleDateTime end = app.IsAllDay()                   ? app.GetFinish().DatePart() + COleDateTimeSpan(1, 0, 0, 0)
                           : !HasTimeOfDay(app.GetFinish()) ? app.GetFinish()
                                                            : app.GetFinish().DatePart() + COleDateTimeSpan(1, 0, 0, 0);
        for (COleDateTime d = from; d < end; d += COleDateTimeSpan(1, 0, 0, 0)) {
            // Adding 0.5 before floor rounds the day offset, so a difference held as 1.9999999
            // days still gives index 1.
            int index = (int)std::floor((d - m_dtStart.DatePart()).GetTotalDays() + 0.5);
            if (index >= days) break;
            if (index >= 0) counts[index]++;
        }
    }
    // At least one band row is kept even when there is no long appointment.
    const int largest = *std::max_element(counts.begin(), counts.end());
    if (largest > 0) allDayRows = largest;

    // Worked example with one day, 48 slots, one band row, caption height 15 and one-unit dots: a
    // height of 1000 gives 1000/49 = 20, so the caption height grows to 20. The band becomes 22,
    // the grid test gives 978/48 = 20, the grid takes 48 × 20 = 960 and the band absorbs the
    // remaining 40.
    const int captionBefore = m_nCaptionHeight;
    // The caption height only grows here; the font-based height stays when the page is too small.
    if (r.Height() / (allDayRows + captionRows + slots) > m_nCaptionHeight)
        m_nCaptionHeight = r.Height() / (allDayRows + captionRows + slots);
    m_nCaptionRowHeight = m_nCaptionHeight * captionRows;
    m_nAllDayHeight = allDayRows * (m_nCaptionHeight + 2 * m_nDotHeight);
    r.top += m_nCaptionRowHeight;
    // This second pass is compared with the height from before the first pass, so it can also
    // lower the value the first pass raised.
    if ((r.Height() - m_nAllDayHeight) / slots > captionBefore)
        m_nCaptionHeight = (r.Height() - m_nAllDayHeight) / slots;
    // The grid holds only whole slots, at most one day's worth; when the band leaves no room the
    // grid is empty.
    const int rest = r.Height() - m_nAllDayHeight;
    int timeHeight;
    if (rest >= 0 && rest / m_nCaptionHeight >= slots)
        timeHeight = slots * m_nCaptionHeight;
    else
        timeHeight = rest < 0 ? 0 : (rest / m_nCaptionHeight) * m_nCaptionHeight;
    // Units left over from rounding go to the all-day band, and the grid is pinned to the bottom
    // of the area.
    m_nAllDayHeight = r.Height() - timeHeight;
    r.top = r.bottom - timeHeight;
}

// Equal columns, rounded, with the last one cut or stretched to end exactly at the client's right.
// With 1001 units and 3 days each column is 334 wide, and the last spans 668 to 1001.
void CKvoPPlannerPrintDay::AdjustDayRects() {
    const int days = GetDayCount();
    const int width = RoundToInt((double)m_rectClient.Width() / days);
    for (int i = 0; i < days; ++i) {
        CRect day(m_rectClient.left + i * width, m_rectClient.top, m_rectClient.left + (i + 1) * width,
                  m_rectClient.bottom);
        if (i == days - 1) day.right = m_rectClient.right;
        m_DayRects.Add(day);
    }
}

void CKvoPPlannerPrintDay::AdjustAppointments() {
    // Needs one day rect per printed day, since day indices double as rect indices.
    if (m_Appointments.GetSize() == 0 || m_DayRects.GetSize() != GetDayCount()) return;
    // Print rects from any earlier layout are dropped before being set again.
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i) m_Appointments[i]->ClearPrintRects();
    const int m = SlotMinutes(), h = m_nCaptionHeight;
    std::vector<CKvoPAppointment*> longs;
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        const COleDateTime date = DayOf((int)d);
        const CRect& column = m_DayRects[d];
        std::vector<CKvoPAppointment*> timed;
        for (INT_PTR a = 0; a < m_Appointments.GetSize(); ++a) {
            CKvoPAppointment* app = m_Appointments[a];
            if (!IsAppointmentInDate(*app, date)) continue;
            if (app->IsLong()) {
                // Long appointments are gathered once across all days and placed in the band after
                // the loop.
                if (std::find(longs.begin(), longs.end(), app) == longs.end()) longs.push_back(app);
                continue;
            }
            // A part that started on an earlier day begins at the column top.
            const bool startsHere = IsOneDay(app->GetStart(), date);
            // The top is the start rounded down to its slot, one dot up so it overlaps the grid
            // line. With 30-minute slots and height 20, 9:10 gives slot 18 and an offset of 360.
            int top = startsHere ? column.top + (MinuteOfDay(app->GetStart()) / m) * h - m_nDotHeight
                                 : column.top - m_nDotHeight;
            int bottom;
            // A zero-length appointment still gets one slot of height.
            if (app->GetStart() == app->GetFinish()) {
                bottom = top + h;
            } else {
                int end = IsOneDay(app->GetFinish(), date) ? MinuteOfDay(app->GetFinish()) : 1440;
                // The end is rounded up to the next slot boundary, so 10:05 becomes slot 21 and
                // offset 420. A part that continues past midnight runs to 1440.
                bottom = column.top + ((end + m - 1) / m) * h - m_nDotHeight;
            }
            // The right 6 dots of the column stay free; the white duration strip is drawn inside
            // the left of the rect itself.
            app->SetRectPrint(CRect(column.left, top, column.right - 6 * m_nDotWidth, bottom), date);
            timed.push_back(app);
        }
        // Only days with several timed appointments are handed to SplitOverlaps, with a 3-dot gap.
        if (timed.size() > 1) SplitOverlaps(timed, date, column, 3 * m_nDotWidth, PlannerRects::Print);
    }
    // One dot below the top of the area above the grid; adding the caption-row height gives the
    // band's first row.
    const int bandTop = m_rectClient.top - m_nAllDayHeight - m_nCaptionRowHeight + m_nDotHeight;
    for (CKvoPAppointment* app : longs)
        for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d)
            if (IsAppointmentInDate(*app, DayOf((int)d)))
                app->SetRectPrint(CRect(m_DayRects[d].left, bandTop + m_nCaptionRowHeight, m_DayRects[d].right,
                                        bandTop + m_nCaptionRowHeight + h),
                                  DayOf((int)d));
    // Rows are a caption height plus 2 dots apart, the same step AdjustClientArea used to size the
    // band.
    StackLongBands(longs, h + 2 * m_nDotHeight, PlannerRects::Print);
    // Timed parts count as visible when more than one unit of them lies in the grid; band parts
    // when they lie in the band.
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) CheckVisibleAppointments(DayOf((int)d), m_rectClient, FALSE);
}

// Marks each part visible or hidden for the date; a null date checks every appointment. Long
// appointments are clipped to the band directly above area, others to area itself.
void CKvoPPlannerPrintDay::CheckVisibleAppointments(const COleDateTime& date, const CRect& area, BOOL whole) {
    CRect allDay(area.left, area.top - m_nAllDayHeight, area.right, area.top);
    for (INT_PTR i = 0; i < m_Appointments.GetSize(); ++i) {
        CKvoPAppointment* app = m_Appointments[i];
        if (!KvoIsNullDate(date) && !IsAppointmentInDate(*app, date)) continue;
        const CRect& clip = app->IsLong() ? allDay : area;
        CRect full = app->GetRectPrint(date), clipped;
        clipped.IntersectRect(full, clip);
        // With whole set, the part must fit entirely and end above the clip bottom; otherwise a
        // sliver over one unit high is enough.
        BOOL visible =
            whole ? (clipped.Height() == full.Height() && clipped.bottom < clip.bottom) : clipped.Height() > 1;
        app->SetVisiblePrint(visible, date);
    }
}

void CKvoPPlannerPrintDay::OnDrawPageHeader(CDC* dc) {
    // An empty header rect draws nothing.
    if (m_rectPageHeader.IsRectEmpty()) return;
    HDC hdc = dc->GetSafeHdc();
    HGDIOBJ brush = ::SelectObject(hdc, m_brLightGray), pen = ::SelectObject(hdc, m_penBlack);
    ::Rectangle(hdc, m_rectPageHeader.left, m_rectPageHeader.top, m_rectPageHeader.right, m_rectPageHeader.bottom);
    ::SelectObject(hdc, brush);
    ::SelectObject(hdc, pen);
    CRect box = m_rectPageHeader;
    box.DeflateRect(4 * m_nDotWidth, m_nDotHeight);
    int mode = ::SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ font = ::SelectObject(hdc, m_fontHeader);
    // Writes the date line in the header font, then the weekday below it in a normal-weight font
    // two thirds as tall. A height of -30 gives -20, which keeps the sign that selects character
    // height.
    CString date = FormatPlannerDate(m_dtStart, L"d MMMM yyyy");
    ::DrawTextW(hdc, date, date.GetLength(), &box, DT_LEFT | DT_TOP | DT_SINGLELINE);
    const int line = TextHeight(dc, m_fontHeader);
    LOGFONTW lf{};
    ::GetObjectW((HFONT)m_fontHeader.m_hObject, sizeof(lf), &lf);
    lf.lfWeight = FW_NORMAL;
    lf.lfHeight = lf.lfHeight * 2 / 3;
    // The smaller font lives only for this call and is deleted after the original font is selected
    // back.
    HFONT small = ::CreateFontIndirectW(&lf);
    ::SelectObject(hdc, small);
    box.top += line;
    CString weekday = FormatPlannerDate(m_dtStart, L"dddd");
    ::DrawTextW(hdc, weekday, weekday.GetLength(), &box, DT_LEFT | DT_TOP | DT_SINGLELINE);
    ::SelectObject(hdc, font);
    ::DeleteObject(small);
    ::SetBkMode(hdc, mode);
}

void CKvoPPlannerPrintDay::OnDrawClient(CDC* dc) {
    HDC hdc = dc->GetSafeHdc();
    const int h = m_nCaptionHeight;
    // Draws one line per slot, but no more than fit in the client height; the guard on h keeps the
    // division away from zero.
    const int lines = std::min(24 * (60 / SlotMinutes()), h > 0 ? m_rectClient.Height() / h : 0);
    HGDIOBJ pen = ::SelectObject(hdc, m_penBlack);
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        const CRect& column = m_DayRects[d];
        for (int i = 0; i < lines; ++i) {
            // Each line lies one dot above a slot bottom, the same offset the appointment rects
            // use, and starts 7 dots in to clear the strip.
            int y = column.top + h - m_nDotHeight + i * h;
            Line(hdc, column.left + 7 * m_nDotWidth, y, column.right, y);
        }
    }
    // The white strips are painted after the slot lines so the lines do not cross them. The first
    // column gets no left divider; the hour bar draws its own right edge.
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        const CRect& column = m_DayRects[d];
        CRect strip(column.left, column.top, column.left + 6 * m_nDotWidth, column.bottom);
        FillSolid(hdc, strip, ::GetSysColor(COLOR_WINDOW));
        if (d > 0) Line(hdc, column.left, column.top, column.left, column.bottom);
        Line(hdc, strip.right, column.top, strip.right, column.bottom);
    }
    ::SelectObject(hdc, pen);
}

// Paints each timed appointment's duration bar in the day's strip at exact minutes rather than
// whole slots. With 30-minute slots and height 20, 9:10 starts 550/30 × 20 ≈ 367 below the top.
void CKvoPPlannerPrintDay::OnDrawDurationBars(CDC* dc) {
    HDC hdc = dc->GetSafeHdc();
    const int m = SlotMinutes(), h = m_nCaptionHeight, slots = 1440 / m;
    for (INT_PTR a = 0; a < m_Appointments.GetSize(); ++a) {
        const CKvoPAppointment& app = *m_Appointments[a];
        if (app.IsLong()) continue;
        // The default colour is replaced by the pen colour.
        COLORREF color = app.GetDurationColor() == KVOP_PLANNER_DEFAULT_COLOR ? m_clrPen : app.GetDurationColor();
        for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
            const COleDateTime date = DayOf((int)d);
            if (!IsAppointmentInDate(app, date)) continue;
            const CRect& column = m_DayRects[d];
            // In the first column the bar reaches one dot further left. It is then narrowed by a
            // dot on each side and clipped to its column.
            CRect bar(column.left - (d == 0 ? m_nDotWidth : 0), column.top - m_nDotHeight,
                      column.left + 7 * m_nDotWidth, column.top - m_nDotHeight + h * slots);
            bar.DeflateRect(m_nDotWidth, 0);
            // Only the start and finish days shorten the bar; days in between stay filled to the
            // end of the grid.
            if (IsOneDay(app.GetStart(), date)) bar.top += RoundToInt((double)MinuteOfDay(app.GetStart()) / m * h);
            if (IsOneDay(app.GetFinish(), date))
                bar.bottom = column.top - m_nDotHeight + RoundToInt((double)MinuteOfDay(app.GetFinish()) / m * h);
            bar.IntersectRect(bar, column);
            FillSolid(hdc, bar, color);
        }
    }
}

// Each hour takes 60/SlotMinutes slots, counted from the grid top below the caption row and band.
void CKvoPPlannerPrintDay::OnDrawTimeBar(CDC* dc, const CRect& rect) {
    HDC hdc = dc->GetSafeHdc();
    const BOOL is24 = Is24Hours();
    CString am, pm;
    if (!is24) {
        am = GetTimeDesignator(TRUE);
        pm = GetTimeDesignator(FALSE);
    }
    ::FillRect(hdc, &rect, m_brLightGray);
    HGDIOBJ pen = ::SelectObject(hdc, m_penBlack);
    const int h = m_nCaptionHeight, perHour = 60 / SlotMinutes();
    LOGFONTW lf{};
    ::GetObjectW((HFONT)m_fontClient.m_hObject, sizeof(lf), &lf);
    // Hour numbers use a font twice the client height when an hour has several slots.
    lf.lfHeight *= 2;
    HFONT hourFont = ::CreateFontIndirectW(&lf);
    // Matches the grid top used by the appointment rects: client top minus one dot.
    const int header = rect.top - m_nDotHeight + m_nAllDayHeight + m_nCaptionRowHeight;
    int y = header;
    for (int hour = 0; hour < 24; ++hour, y += perHour * h) {
        CRect box(rect.left + 5 * m_nDotWidth, y, rect.right - 5 * m_nDotWidth, y + perHour * h);
        if (box.bottom <= header) continue;
        // Short ticks mark the slots inside an hour, but only when there are more than two.
        if (perHour > 2)
            for (int s = 1; s < perHour; ++s)
                Line(hdc, rect.right - 18 * m_nDotWidth, y + s * h, rect.right - 5 * m_nDotWidth, y + s * h);
        Line(hdc, box.left, box.bottom, box.right, box.bottom);
        // A 12-hour clock shows 12 for both midnight and noon.
        const int shown = is24 ? hour : (hour % 12 == 0 ? 12 : hour % 12);
        CString label;
        // With one slot per hour the label sits beside its line as " 9:00", or as 12 with the
        // designator. With more slots, the minutes or the designator go top-right and the hour
        // number goes in the large font to their left.
        if (perHour == 1) {
            if (!is24 && hour % 12 == 0)
                label.Format(L"12 %s", (LPCWSTR)(hour == 0 ? am : pm));
            else
                label.Format(L"%2d:00", shown);
            ::DrawTextW(hdc, label, label.GetLength(), &box, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
        } else {
            CString minutes = !is24 && (hour == 12 || hour == 0) ? (hour < 12 ? am : pm) : CString(L"00");
            CRect minuteBox(box.right - 18 * m_nDotWidth, box.top, box.right, box.top + h);
            ::DrawTextW(hdc, minutes, minutes.GetLength(), &minuteBox, DT_SINGLELINE | DT_CENTER);
            label.Format(L"%d", shown);
            CRect numberBox = box;
            numberBox.right -= 18 * m_nDotWidth;
            HGDIOBJ old = ::SelectObject(hdc, hourFont);
            ::DrawTextW(hdc, label, label.GetLength(), &numberBox, DT_SINGLELINE | DT_RIGHT);
            ::SelectObject(hdc, old);
        }
    }
    // The corner beside the caption row and band is filled last so it stays plain gray. It gets a
    // line at its bottom, and the bar gets its right edge down the full height.
    CRect head(rect.left, rect.top, rect.right, header);
    ::FillRect(hdc, &head, m_brLightGray);
    Line(hdc, rect.left, head.bottom - m_nDotHeight, rect.right - 5 * m_nDotWidth, head.bottom - m_nDotHeight);
    Line(hdc, rect.right - m_nDotWidth, rect.top, rect.right - m_nDotWidth, rect.bottom);
    ::SelectObject(hdc, pen);
    ::DeleteObject(hourFont);
}

void CKvoPPlannerPrintDay::OnDrawDayCaptions(CDC* dc, const CRect& row) {
    // The whole row is filled first; each day then gets a centred caption with a bottom line.
    OnFillArea(dc, row, 0);
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d)
        DrawCaption(dc, CRect(m_DayRects[d].left, row.top, m_DayRects[d].right, row.bottom), DayOf((int)d), TRUE, TRUE,
                    m_brLightGray);
}

void CKvoPPlannerPrintDay::OnDrawAllDayArea(CDC* dc, const CRect& area) {
    HDC hdc = dc->GetSafeHdc();
    ::FillRect(hdc, &area, m_brLightGray);
    HGDIOBJ pen = ::SelectObject(hdc, m_penBlack);
    // Dividers start at the second day; the outer edges come from the frame.
    for (INT_PTR d = 1; d < m_DayRects.GetSize(); ++d)
        Line(hdc, m_DayRects[d].left, area.top, m_DayRects[d].left, area.bottom - m_nDotHeight);
    Line(hdc, area.left, area.bottom - m_nDotHeight, area.right, area.bottom - m_nDotHeight);
    ::SelectObject(hdc, pen);
}

// Long appointments go to the base class in a rect one dot narrower on each side. Timed ones get
// the white strip with a duration bar, a divider, the background, optional times, the description
// and a black outline.
void CKvoPPlannerPrintDay::OnDrawAppointment(CDC* dc, CKvoPAppointment* appointment, CKvoPAppointmentDayPart& part) {
    if (!dc || !appointment) return;
    CKvoPAppointment& app = *appointment;
    if (app.IsLong()) {
        CKvoPAppointmentDayPart inner = part;
        inner.rect.DeflateRect(m_nDotWidth, 0);
        CKvoPPlannerPrint::OnDrawAppointment(dc, appointment, inner);
        return;
    }
    HDC hdc = dc->GetSafeHdc();
    CRect r = part.rect;
    const int m = SlotMinutes();
    // For the part on the finish day, the strip starts at midnight of that day.
    const COleDateTime start = part.flags == KVOP_PART_ENDS ? app.GetFinish().DatePart() : app.GetStart();
    const int startMinute = MinuteOfDay(start);
    // The end is the finish minute when the appointment starts and ends on one day, or for the
    // finish-day part; otherwise the strip runs to 1440.
    const int endMinute =
        IsOneDay(app.GetStart(), app.GetFinish()) || part.flags == KVOP_PART_ENDS ? MinuteOfDay(app.GetFinish()) : 1440;
    CRect strip(r.left, r.top, r.left + 6 * m_nDotWidth, r.bottom);
    ::FillRect(hdc, &strip, m_brWhite);
    const COLORREF color = app.GetDurationColor() == KVOP_PLANNER_DEFAULT_COLOR ? m_clrPen : app.GetDurationColor();
    // Start and end in slot units. The rect spans whole slots, so the bar is trimmed by the unused
    // fractions.
    const double f = (double)startMinute / m, g = (double)endMinute / m;
    // A zero-length appointment is marked by a small triangle at the top of the strip.
    if (app.GetStart() == app.GetFinish()) {
        POINT tri[3] = {{strip.left, strip.top}, {strip.right, strip.top}, {strip.right, strip.top + strip.Width()}};
        HBRUSH brush = ::CreateSolidBrush(color);
        HGDIOBJ old = ::SelectObject(hdc, brush);
        ::Polygon(hdc, tri, 3);
        ::SelectObject(hdc, old);
        ::DeleteObject(brush);
    } else {
        // Worked example with 30-minute slots, 9:10 to 10:05: f ≈ 18.33 and g ≈ 20.17 cover 3
        // cells. A 60-unit strip gives 20 per cell, so the top moves down 6 and the bottom up 16.
        const double cells = std::ceil(g) - std::floor(f);
        const double ratio = cells > 0 ? strip.Height() / cells : 0;
        CRect bar(strip.left, strip.top + (int)(ratio * (f - std::floor(f))), strip.right,
                  strip.bottom - (int)(ratio * (std::ceil(g) - g)));
        FillSolid(hdc, bar, color);
    }
    {
        CPlannerPen pen(hdc, m_clrPen);
        Line(hdc, strip.right, r.top, strip.right, r.bottom);
    }
    r.left = strip.right + m_nDotWidth;
    // Times are written only when the start or end falls inside a slot.
    const bool showTimes = f != std::floor(f) || g != std::floor(g);
    const COLORREF back =
        app.GetBackgroundColor() == KVOP_PLANNER_DEFAULT_COLOR ? RGB(255, 255, 255) : app.GetBackgroundColor();
    FillSolid(hdc, r, back);
    COLORREF oldText =
        ::SetTextColor(hdc, app.GetTextColor() == KVOP_PLANNER_DEFAULT_COLOR ? m_clrText : app.GetTextColor());
    int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    CRect box(r.left + 4 * m_nDotWidth, r.top + m_nDotHeight, r.right - m_nDotWidth, r.bottom);
    if (showTimes) {
        CString times = app.GetStartText();
        // The finish is appended only when it has text and differs from the start.
        if (!app.GetFinishText().IsEmpty() && app.GetStart() != app.GetFinish()) times += L"-" + app.GetFinishText();
        ::DrawTextW(hdc, times, times.GetLength(), &box, DT_LEFT | DT_TOP | DT_NOPREFIX);
        // The description starts after the times and one space.
        box.left += TextWidth(hdc, times + L" ");
    }
    CString text = app.GetDescription();
    if (!text.IsEmpty()) ::DrawTextW(hdc, text, text.GetLength(), &box, DT_NOPREFIX);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldText);
    // The outline uses a null brush so the filled contents stay.
    HGDIOBJ pen = ::SelectObject(hdc, m_penBlack), brush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
    ::Rectangle(hdc, part.rect.left, part.rect.top, part.rect.right, part.rect.bottom);
    ::SelectObject(hdc, pen);
    ::SelectObject(hdc, brush);
}

// After the base OnPrint, the parts go down in layers: grid, duration bars, band, appointments,
// hour bar, captions, with later layers covering earlier ones.
void CKvoPPlannerPrintDay::OnPrint(CDC* dc, CPrintInfo* info) {
    CKvoPPlannerPrint::OnPrint(dc, info);
    HDC hdc = dc->GetSafeHdc();
    int mode = ::SetBkMode(hdc, TRANSPARENT);
    HGDIOBJ font = ::SelectObject(hdc, m_fontClient);
    OnDrawClient(dc);
    OnDrawDurationBars(dc);
    if (m_nAllDayHeight != 0)
        OnDrawAllDayArea(
            dc, CRect(m_rectClient.left, m_rectClient.top - m_nAllDayHeight, m_rectClient.right, m_rectClient.top));
    OnDrawAppointments(dc, m_rectClient, COleDateTime());
    if (!m_rectTimeBar.IsRectEmpty()) OnDrawTimeBar(dc, m_rectTimeBar);
    if (m_nCaptionRowHeight != 0) {
        const int top = m_rectClient.top - m_nAllDayHeight - m_nCaptionRowHeight;
        OnDrawDayCaptions(dc, CRect(m_rectClient.left, top, m_rectClient.right, top + m_nCaptionRowHeight));
    }
    ::SelectObject(hdc, font);
    ::SetBkMode(hdc, mode);
    // The frame spans from the caption row top to the grid bottom, and from the hour bar's left
    // edge.
    CRect frame = m_rectClient;
    frame.top -= m_nAllDayHeight + m_nCaptionRowHeight;
    frame.left = m_rectTimeBar.IsRectEmpty() ? frame.left : m_rectTimeBar.left;
    DrawFrame(dc, frame);
}

// --- the day and the week side by side

CKvoPPlannerPrintDual::CKvoPPlannerPrintDual()
    : m_Day(static_cast<CKvoPPlannerPrintDay*>(RUNTIME_CLASS(CKvoPPlannerPrintDay)->CreateObject())),
      m_Week(static_cast<CKvoPPlannerPrintWeek*>(RUNTIME_CLASS(CKvoPPlannerPrintWeek)->CreateObject())) {}

// The header setting is shared with both halves.
void CKvoPPlannerPrintDual::SetDrawPageHeader(BOOL draw) {
    CKvoPPlannerPrint::SetDrawPageHeader(draw);
    m_Day->SetDrawPageHeader(draw);
    m_Week->SetDrawPageHeader(draw);
}

// Without a live planner window nothing is prepared. The halves print no footers of their own; the
// page's footer belongs to this object.
void CKvoPPlannerPrintDual::OnBeginPrinting(CDC* dc, CPrintInfo* info, CKvoPPlannerManagerCtrl* planner) {
    if (!planner || !::IsWindow(planner->GetSafeHwnd())) return;
    CKvoPPlannerPrint::OnBeginPrinting(dc, info, planner);
    m_Day->SetDrawPageFooter(FALSE);
    m_Week->SetDrawPageFooter(FALSE);
    m_Day->OnBeginPrinting(dc, info, planner);
    m_Week->OnBeginPrinting(dc, info, planner);
}

// The halves share the caller's print info, so its drawing rect is pointed at each half in turn
// and restored at the end.
void CKvoPPlannerPrintDual::OnPrint(CDC* dc, CPrintInfo* info) {
    if (!dc || !info) return;
    const CRect page = info->m_rectDraw;
    CKvoPPlannerPrint::OnPrint(dc, info);
    CRect left = m_rectClient;
    // The halves are split with a 6-dot gap. With a client width of 2000 and 6-unit dots, the left
    // half is 982 wide and the right one begins 36 after it.
    left.right = left.left + m_rectClient.Width() / 2 - 3 * m_nDotWidth;
    info->m_rectDraw = left;
    // Each half lays itself out inside its rect before drawing.
    m_Day->AdjustLayout(dc, info);
    m_Day->OnPrint(dc, info);
    CRect right = m_rectClient;
    right.left = left.right + 6 * m_nDotWidth;
    info->m_rectDraw = right;
    m_Week->AdjustLayout(dc, info);
    m_Week->OnPrint(dc, info);
    info->m_rectDraw = page;
}
