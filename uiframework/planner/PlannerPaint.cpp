/*
 * Paints planner pieces onto a device context with raw GDI calls and the global colours. The
 * pieces are caption text with an optional highlight, the header bar, long-appointment borders and
 * clocks, and the one-line bar of an appointment's day part. SplitOverlaps and StackLongBands
 * rearrange boxes already stored on appointments, reading and writing them through RectOf and
 * SetRectOf so the same code serves screen and print. PaintListAppointment draws a part and then
 * records its content rect, edit rect and truncated flag on that part. The painters put back the
 * text colour, background mode and GDI objects they change before returning.
 */
#include "uiframework/planner/PlannerPaint.h"
#include <algorithm>
#include <vector>
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/planner/PlannerClockIcons.h"
#include "uiframework/planner/PlannerManagerCtrl.h"
#include "uiframework/planner/PlannerUtils.h"
#include "uiframework/planner/PlannerView.h"

namespace kvoplanner {

// Returns an empty string when the date cannot become a SYSTEMTIME or GetDateFormatW fails, which
// includes output that would not fit the 256-character buffer.
CString FormatPlannerDate(const COleDateTime& date, LPCWSTR format) {
    SYSTEMTIME st{};
    if (!date.GetAsSystemTime(st)) return CString();
    wchar_t buffer[256] = {};
    if (!::GetDateFormatW(LOCALE_USER_DEFAULT, 0, &st, format, buffer, 256)) return CString();
    return CString(buffer);
}

// Fills by drawing an empty opaque text run, which paints the rectangle in the background colour;
// the DC's previous background colour is restored afterward.
void FillSolid(HDC dc, const CRect& rect, COLORREF color) {
    COLORREF old = ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
}

void Line(HDC dc, int x1, int y1, int x2, int y2) {
    ::MoveToEx(dc, x1, y1, nullptr);
    ::LineTo(dc, x2, y2);
}

// Measures with whatever font is currently selected into the DC, so callers select the font first.
int TextWidth(HDC dc, const CString& text) {
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
    return size.cx;
}

// Creates a one-pixel pen and keeps the previously selected object so the destructor can put it
// back before deleting the pen.
CPlannerPen::CPlannerPen(HDC dc, COLORREF color, int style) : m_dc(dc), m_pen(::CreatePen(style, 1, color)) {
    m_old = ::SelectObject(dc, m_pen);
}

CPlannerPen::~CPlannerPen() {
    ::SelectObject(m_dc, m_old);
    ::DeleteObject(m_pen);
}

// Formats the date's midnight through FormatPlannerTime without seconds, then lower-cases it.
CString MidnightText(const COleDateTime& date) {
    CString text = FormatPlannerTime(date.DatePart(), TIME_NOSECONDS, FALSE);
    text.MakeLower();
    return text;
}

void PaintPlannerCaptionText(CDC* dc, const CRect& rect, const CString& text, COLORREF color, UINT align,
                             BOOL highlight) {
    HDC hdc = dc->GetSafeHdc();
    COLORREF textColor = color;
    // The fill is the text width plus 4, capped at the rectangle's width, and is placed by align
    // inside the rectangle less 1 pixel per side. For a 0..100 rect and 40-pixel text, w is 44 and
    // a centred fill spans 28..72.
    if (highlight) {
        int w = std::min((int)rect.Width(), TextWidth(hdc, text) + 4);
        CRect fill = rect;
        fill.DeflateRect(1, 1);
        if (align == DT_CENTER) {
            int mid = (fill.left + fill.right) / 2;
            fill.left = mid - w / 2;
            fill.right = fill.left + w;
        } else if (align == DT_RIGHT) {
            fill.left = fill.right - w;
        } else {
            fill.right = fill.left + w;
        }
        // Keeps the fill within rect when w, capped by the undeflated width, runs past the
        // deflated box.
        fill.IntersectRect(fill, rect);
        FillSolid(hdc, fill, kvoGlobalData.m_clrHilite);
        textColor = kvoGlobalData.m_clrTextHilite;
    }
    COLORREF old = ::SetTextColor(hdc, textColor);
    int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    CRect box = rect;
    box.DeflateRect(2, 0);
    ::DrawTextW(hdc, text, text.GetLength(), &box, DT_SINGLELINE | DT_VCENTER | align);
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, old);
}

void PaintHeaderBarCells(CDC* dc, const CRect& rect, int cellWidth, int step) {
    HDC hdc = dc->GetSafeHdc();
    FillSolid(hdc, rect, kvoGlobalData.m_clrBtnFace);
    dc->Draw3dRect(&rect, kvoGlobalData.m_clrBtnHilite, kvoGlobalData.m_clrBtnShadow);
    // A zero or negative step would never advance the loop, so only the framed bar is drawn in
    // that case.
    if (cellWidth <= 0 || step <= 0) return;
    // The first separator sits one pixel inside the first cell's right edge. With left 0,
    // cellWidth 100 and step 100, the 2-pixel separators land at 99, 199 and so on, while they
    // stay more than 4 pixels short of the bar's right edge.
    CRect cell(rect.left, rect.top, rect.left + cellWidth, rect.bottom);
    cell.DeflateRect(1, 0);
    while (cell.right < rect.right - 4) {
        dc->Draw3dRect(cell.right, rect.top + 2, 2, rect.Height() - 4, kvoGlobalData.m_clrBtnShadow,
                       kvoGlobalData.m_clrBtnHilite);
        cell.OffsetRect(step, 0);
    }
}

void PaintLongBorder(HDC dc, const CRect& r, bool first, bool last, CSize dot) {
    // A part that both begins and ends the appointment gets a full frame; the null brush keeps the
    // bar's fill.
    if (first && last) {
        HGDIOBJ oldBrush = ::SelectObject(dc, ::GetStockObject(NULL_BRUSH));
        ::Rectangle(dc, r.left, r.top, r.right, r.bottom);
        ::SelectObject(dc, oldBrush);
        return;
    }
    Line(dc, r.left, r.top, r.right, r.top);
    // The bottom and right lines move in by one line width, so a pen that is dot pixels wide stays
    // inside the rectangle.
    Line(dc, r.left, r.bottom - dot.cy, r.right, r.bottom - dot.cy);
    if (first) Line(dc, r.left, r.top, r.left, r.bottom);
    if (last) Line(dc, r.right - dot.cx, r.top, r.right - dot.cx, r.bottom);
}

void PaintLongClocks(CDC* dc, CKvoPPlannerClockIcons* clocks, const COleDateTime& start, const COleDateTime& finish,
                     bool first, bool last, int top, int& left, int& right) {
    CSize clock = clocks ? clocks->GetIconSize() : CSize(0, 0);
    // With no clock list or a zero icon size, left and right are left untouched.
    if (clock.cx <= 0) return;
    if (first && HasTimeOfDay(start)) {
        clocks->DrawIcon(dc, CPoint(left + 1, top + 1), start);
        // Each clock uses up its width plus a 3-pixel gap from the space left for text.
        left += clock.cx + 3;
    }
    if (last && HasTimeOfDay(finish)) {
        clocks->DrawIcon(dc, CPoint(right - clock.cx - 1, top + 1), finish);
        right -= clock.cx + 3;
    }
}

CRect RectOf(const CKvoPAppointment& app, PlannerRects which, const COleDateTime& date) {
    return which == PlannerRects::Screen ? app.GetRectDraw(date) : app.GetRectPrint(date);
}

void SetRectOf(CKvoPAppointment& app, PlannerRects which, const CRect& rect, const COleDateTime& date) {
    if (which == PlannerRects::Screen)
        app.SetRectDraw(rect, date);
    else
        app.SetRectPrint(rect, date);
}

// Each pass walks the remaining boxes in order and keeps any box that misses the box last kept in
// that column; the others wait for the next pass. Every pass keeps at least its first box, so the
// loop ends.
void SplitOverlaps(const std::vector<CKvoPAppointment*>& timed, const COleDateTime& date, const CRect& day, int gap,
                   PlannerRects which) {
    std::vector<std::vector<CKvoPAppointment*>> columns;
    std::vector<CKvoPAppointment*> rest = timed;
    while (!rest.empty()) {
        std::vector<CKvoPAppointment*> column, next;
        CRect kept;
        for (CKvoPAppointment* app : rest) {
            CRect box = RectOf(*app, which, date), common;
            // Only the most recently kept box is compared, not every box in the column.
            if (column.empty() || !common.IntersectRect(box, kept)) {
                column.push_back(app);
                kept = box;
            } else {
                next.push_back(app);
            }
        }
        columns.push_back(column);
        rest.swap(next);
    }
    const int count = (int)columns.size();
    // A single column means no box was set aside for overlapping, so the rectangles stay as they
    // are.
    if (count < 2) return;
    // Uses integer division: a 300-pixel day with 3 columns gives 100-pixel columns, and column k
    // starts at day.left + 100k.
    const int width = day.Width() / count;
    for (int k = 0; k < count; ++k)
        for (CKvoPAppointment* app : columns[k]) {
            CRect box = RectOf(*app, which, date);
            // Only the left edge moves here; the right edge keeps its old value until the next
            // loop cuts it.
            box.left = day.left + k * width;
            SetRectOf(*app, which, box, date);
        }
    // A box is cut gap pixels before the first later column that holds a box it still meets; a box
    // that meets none keeps its right edge. Example: for A, B, C where B meets A and C meets
    // neither, the columns are [A, C] and [B], so A ends gap before B's column while C stays wide.
    for (int k = 0; k < count; ++k)
        for (CKvoPAppointment* app : columns[k]) {
            CRect box = RectOf(*app, which, date);
            for (int m = k + 1; m < count; ++m) {
                bool meets = std::any_of(columns[m].begin(), columns[m].end(), [&](CKvoPAppointment* other) {
                    CRect o = RectOf(*other, which, date), common;
                    return common.IntersectRect(box, o);
                });
                if (meets) {
                    box.right = day.left + m * width - gap;
                    SetRectOf(*app, which, box, date);
                    break;
                }
            }
        }
}

// Each band from the second on is tested against every earlier band's first day part, or against
// its rect for a default date when it has no parts.
void StackLongBands(const std::vector<CKvoPAppointment*>& longs, int step, PlannerRects which) {
    auto firstRect = [which](CKvoPAppointment* app, COleDateTime& date) {
        const CKvoPAppointmentDayPartList& parts =
            which == PlannerRects::Screen ? app->GetDrawParts() : app->GetPrintParts();
        date = parts.IsEmpty() ? COleDateTime() : parts[0].from;
        return parts.IsEmpty() ? RectOf(*app, which, date) : parts[0].rect;
    };
    for (size_t i = 1; i < longs.size(); ++i)
        for (size_t j = 0; j < i;) {
            COleDateTime di, dj;
            CRect ri = firstRect(longs[i], di), rj = firstRect(longs[j], dj), common;
            if (common.IntersectRect(ri, rj)) {
                // The moved band takes the met band's top and bottom shifted by step, so it also
                // takes that band's height.
                ri.top = rj.top + step;
                ri.bottom = rj.bottom + step;
                SetRectOf(*longs[i], which, ri, di);
                // After a move the scan restarts at the first band, because the new position can
                // meet a band already passed.
                j = 0;
            } else {
                ++j;
            }
        }
}

void PaintListAppointment(CDC* dc, const CKvoPPlannerView& view, CKvoPPlannerClockIcons* clocks, CKvoPAppointment& app,
                          CKvoPAppointmentDayPart& part) {
    HDC hdc = dc->GetSafeHdc();
    CRect r = part.rect;
    COleDateTime start = app.GetStart(), finish = app.GetFinish();
    CString startText = app.GetStartText(), finishText = app.GetFinishText();
    const bool isLong = app.IsLong() != FALSE;
    // A point appointment starts and ends at the same instant and is not long; its finish text is
    // never drawn.
    const bool isPoint = start == finish && !isLong;
    const bool shadow = view.HasShadows() && !app.IsSelected();
    const bool first = (part.flags & KVOP_PART_BEGINS) != 0, last = (part.flags & KVOP_PART_ENDS) != 0;
    int truncated = 0;

    if (isLong) {
        r.DeflateRect(3, 0);
    } else if (!IsOneDay(start, finish)) {
        if (part.flags == KVOP_PART_BEGINS) {
            finish = finish.DatePart();
            finishText = MidnightText(finish);
        } else if (part.flags == KVOP_PART_ENDS) {
            start = finish.DatePart();
            startText = MidnightText(start);
        }
    }

    // The selection fill is laid down before the 5-pixel inset, so it covers the margins; an
    // unselected background fills only the inset bar.
    if (app.IsSelected()) {
        FillSolid(hdc, r, kvoGlobalData.m_clrHilite);
        if (!isLong) r.DeflateRect(5, 0);
    } else {
        if (!isLong) r.DeflateRect(5, 0);
        COLORREF back = app.GetBackgroundColor();
        // The default colour means the window colour for long bars and no fill at all for timed
        // ones.
        if (back == KVOP_PLANNER_DEFAULT_COLOR) back = isLong ? kvoGlobalData.m_clrWindow : CLR_NONE;
        if (back != CLR_NONE) FillSolid(hdc, r, back);
    }
    if (shadow) {
        CKvoPDrawManager dm(*dc);
        CRect s = r;
        s.bottom += 1;
        dm.DrawShadow(s, 5, 100, 75);
    }
    COLORREF textColor = app.IsSelected()                                   ? kvoGlobalData.m_clrTextHilite
                         : app.GetTextColor() == KVOP_PLANNER_DEFAULT_COLOR ? kvoGlobalData.m_clrWindowText
                                                                            : app.GetTextColor();
    COLORREF oldText = ::SetTextColor(hdc, textColor);
    int oldMode = ::SetBkMode(hdc, TRANSPARENT);

    if (isLong) {
        CPlannerPen pen(hdc, kvoGlobalData.m_clrWindowText);
        PaintLongBorder(hdc, r, first, last);
        // Selected long bars get extra lines one pixel above and below, reaching one pixel past
        // each open end.
        if (app.IsSelected()) {
            int l = r.left - (first ? 0 : 1), rt = r.right + (last ? 0 : 1);
            Line(hdc, l, r.top - 1, rt, r.top - 1);
            Line(hdc, l, r.bottom, rt, r.bottom);
        }
    }

    int left = r.left, right = r.right;
    CSize clock = clocks ? clocks->GetIconSize() : CSize(0, 0);
    // Clocks replace time text when the view shows times as clocks; long appointments that are not
    // all-day always try clocks.
    if ((view.IsTimeAsClocks() || (isLong && !app.IsAllDay())) && clock.cx > 0) {
        if (isLong) {
            PaintLongClocks(dc, clocks, start, finish, first, last, r.top, left, right);
        } else {
            // With 16-pixel clocks, the start clock needs 48 pixels; left then moves 19, and the
            // finish clock needs 64 more plus the end-time option. The part is marked truncated
            // whether or not the clocks fit.
            if (right - left >= 3 * clock.cx) {
                clocks->DrawIcon(dc, CPoint(left + 1, r.top + 1), start);
                left += clock.cx + 3;
                if (right - left >= 4 * clock.cx && view.IsShowEndTime()) {
                    clocks->DrawIcon(dc, CPoint(left + 1, r.top + 1), finish);
                    left += clock.cx + 3;
                }
            }
            truncated = 1;
        }
    } else if (!isLong && !startText.IsEmpty()) {
        // The width of this sample time's text sizes each time column. The start needs room for
        // two samples, and the finish needs three samples left after it.
        COleDateTime sampleTime(2005, 1, 1, 23, 59, 0);
        int sample = TextWidth(hdc, sampleTime.Format(Is24Hours() ? L"%H:%M" : L"%H:%M%p"));
        int space = TextWidth(hdc, L" ");
        if (right - left < 2 * sample) {
            truncated = 1;
        } else {
            CRect box(left, r.top + 1, left + sample - 1, r.bottom);
            ::DrawTextW(hdc, startText, startText.GetLength(), &box, DT_RIGHT | DT_NOPREFIX);
            left = box.right + space;
            if (view.IsShowEndTime() && right - left >= 3 * sample) {
                box = CRect(left, r.top + 1, left + sample - 1, r.bottom);
                // A point appointment still reserves the finish column; only its text is skipped.
                if (!isPoint) ::DrawTextW(hdc, finishText, finishText.GetLength(), &box, DT_RIGHT | DT_NOPREFIX);
                left = box.right + space;
            } else {
                truncated = 1;
            }
        }
    }

    // The content rect starts after the clocks or times and runs to the part's right edge, less 3
    // for long bars, then shrinks by one pixel on each side.
    CRect content(left, r.top, part.rect.right - (isLong ? 3 : 0), r.bottom);
    content.DeflateRect(1, 1);
    part.contentRect = content;
    if (isLong) {
        // A long bar's edit rect spans the part, widened by one pixel on open ends and vertically,
        // then shrunk back by one.
        CRect edit(part.rect.left + 3 - (first ? 0 : 1), part.rect.top - 1, part.rect.right - 3 + (last ? 0 : 1),
                   part.rect.bottom + 1);
        edit.DeflateRect(1, 1);
        part.editRect = edit;
    } else {
        part.editRect = content;
    }

    CSize image = CKvoPPlannerManagerCtrl::GetImageSize();
    std::vector<int> images;
    bool cut = false;
    if (image.cx > 0) {
        // A recurrence occurrence leads with image 1 when it is an exception, else image 0,
        // provided the bar is wider than one and a half images.
        if (app.IsRecurrenceClone() && (right - left) > image.cx * 3 / 2) images.push_back(app.IsException() ? 1 : 0);
        const CKvoPImageIndexArray& list = app.GetImages();
        for (INT_PTR i = 0; i < list.GetSize(); ++i) {
            // Each listed image needs more than one image width left after those already queued;
            // the first that does not fit sets cut and ends the list.
            if (right - left - (int)images.size() * image.cx > image.cx)
                images.push_back(list[i]);
            else {
                cut = true;
                break;
            }
        }
    }
    CString text = app.GetDescription();
    // Images are drawn only in this branch, before the description; when the list was cut, neither
    // is drawn and the part is marked truncated.
    if (!text.IsEmpty() && !cut) {
        int textWidth = TextWidth(hdc, text);
        int rowWidth = (int)images.size() * image.cx;
        int x = left + 1;
        // A long bar with images centres the image-and-text row when it fits with 4 pixels to
        // spare. For example, left 0, right 200, 32 pixels of images and 100 of text start the row
        // at 34.
        if (isLong && !images.empty() && rowWidth + textWidth + 4 < right - left)
            x = (left + right - rowWidth - textWidth) / 2;
        for (int index : images) {
            CKvoPPlannerManagerCtrl::DrawImage(dc, CPoint(x, r.top + 1), index);
            x += image.cx;
        }
        if (!images.empty()) left = x + 1;
        CRect box(left + 4, r.top + 1, right - 1, r.bottom);
        UINT format = DT_NOPREFIX;
        // Text is centred only on long bars without images, and only when it is narrower than the
        // box.
        if (isLong && images.empty() && textWidth < box.Width()) format |= DT_CENTER;
        ::DrawTextW(hdc, text, text.GetLength(), &box, format);
        if (textWidth > box.Width()) truncated = 1;
    } else if (!text.IsEmpty()) {
        truncated = 1;
    }
    ::SetBkMode(hdc, oldMode);
    ::SetTextColor(hdc, oldText);
    part.truncated = truncated;
}

}  // namespace kvoplanner
