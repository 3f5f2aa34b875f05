// Drawing helpers shared by the planner's views and print layouts: date captions, the header
// bar above day columns, and the list painter that draws one day part of an appointment as a
// one-line bar (the week and month views).
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Dc.h"
#include "platform/Geometry.h"
#include "platform/OleDateTime.h"
#include "platform/String.h"
#include "uiframework/planner/Appointment.h"

class CKvoPPlannerView;
class CKvoPPlannerClockIcons;

namespace kvoplanner {

// The date in a GetDateFormat picture of the user's locale ("dddd d MMMM" and the like).
CString FormatPlannerDate(const COleDateTime& date, LPCWSTR format);
void FillSolid(HDC dc, const CRect& rect, COLORREF color);
void Line(HDC dc, int x1, int y1, int x2, int y2);
int TextWidth(HDC dc, const CString& text);

// A pen selected into a DC for the life of the object.
class CPlannerPen {
public:
    CPlannerPen(HDC dc, COLORREF color, int style = PS_SOLID);
    ~CPlannerPen();
    CPlannerPen(const CPlannerPen&) = delete;
    CPlannerPen& operator=(const CPlannerPen&) = delete;

private:
    HDC m_dc;
    HPEN m_pen;
    HGDIOBJ m_old;
};

// Caption text in the rectangle (2 pixels in from the sides, one line, vertically centred);
// highlighted text gets the highlight fill, never wider than the rectangle.
void PaintPlannerCaptionText(CDC* dc, const CRect& rect, const CString& text, COLORREF color, UINT align,
                             BOOL highlight);
// The button-face bar with sunken separators every step pixels from the first cell's edge.
void PaintHeaderBarCells(CDC* dc, const CRect& rect, int cellWidth, int step);
// One day part of an appointment as a bar; writes the part's truncated flag, edit and content
// rectangles.
void PaintListAppointment(CDC* dc, const CKvoPPlannerView& view, CKvoPPlannerClockIcons* clocks, CKvoPAppointment& app,
                          CKvoPAppointmentDayPart& part);
// Draws a long appointment's border with the selected pen: a frame when the part is the whole
// appointment, else the top and bottom lines and the edge where it begins or ends. dot is the
// width of one line.
void PaintLongBorder(HDC dc, const CRect& rect, bool first, bool last, CSize dot = CSize(1, 1));

// The start clock of a long appointment's first part and the finish clock of its last part,
// each when its time is not midnight; left and right move in past them.
void PaintLongClocks(CDC* dc, CKvoPPlannerClockIcons* clocks, const COleDateTime& start, const COleDateTime& finish,
                     bool first, bool last, int top, int& left, int& right);

// The rectangles an appointment was given on screen or in print.
enum class PlannerRects { Screen, Print };
CRect RectOf(const CKvoPAppointment& app, PlannerRects which, const COleDateTime& date);
void SetRectOf(CKvoPAppointment& app, PlannerRects which, const CRect& rect, const COleDateTime& date);
// Puts a day's overlapping timed boxes side by side: columns are filled greedily in order, each
// box moves into its column of the day's width, and is cut gap before the first later column
// that holds a box meeting it.
void SplitOverlaps(const std::vector<CKvoPAppointment*>& timed, const COleDateTime& date, const CRect& day, int gap,
                   PlannerRects which);
// Moves each long appointment's first band below the earlier ones it meets, step apart.
void StackLongBands(const std::vector<CKvoPAppointment*>& longs, int step, PlannerRects which);

// Whether the time of day is other than midnight.
inline bool HasTimeOfDay(const COleDateTime& date) {
    return date.GetHour() != 0 || date.GetMinute() != 0 || date.GetSecond() != 0;
}
// The lower-cased time text of midnight of the date's day, as the bars of a part show it.
CString MidnightText(const COleDateTime& date);

}  // namespace kvoplanner
