/*
 * Base of the planner views, which work through the owning CKvoPPlannerManagerCtrl m_pOwner. It is
 * set by Activate and cleared by Deactivate, and without it most calls fall back or do nothing.
 * The view holds the shown range m_dtFirst..m_dtLast, the current date, the selection, the day
 * rects and the up/down icon rects. UpdateLayout computes the row height, then calls LayoutAreas,
 * LayoutDays, ChooseCaptionFormat and LayoutAppointments in that order. Mouse handlers select, or
 * resize an appointment by its edge (BeginTracking, OnMouseMove, EndTracking). TrackDrag builds
 * drag copies in a private storage, and Walked lists them ahead of the owner's appointments for
 * painting and visibility.
 */
#include "uiframework/planner/PlannerView.h"
#include <algorithm>
#include <cmath>
#include <utility>
#include "platform/File.h"
#include "platform/Wnd.h"
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/planner/PlannerManagerCtrl.h"
#include "uiframework/planner/PlannerPaint.h"
#include "uiframework/planner/PlannerUtils.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNAMIC(CKvoPPlannerView, CObject)

using namespace kvoplanner;

CKvoPPlannerView::CKvoPPlannerView() {
    // The shared system cursors are copied so the destructor can destroy its own handles; a cursor
    // from LoadCursor itself must not be destroyed.
    m_hcurHorz = (HCURSOR)::CopyImage(::LoadCursorW(nullptr, IDC_SIZEWE), IMAGE_CURSOR, 0, 0, 0);
    m_hcurVert = (HCURSOR)::CopyImage(::LoadCursorW(nullptr, IDC_SIZENS), IMAGE_CURSOR, 0, 0, 0);
}

CKvoPPlannerView::~CKvoPPlannerView() {
    // Drag copies that are recurrence clones are deleted here before the handles go.
    ResetDrag();
    if (m_hcurHorz) ::DestroyCursor(m_hcurHorz);
    if (m_hcurVert) ::DestroyCursor(m_hcurVert);
    m_Font.DeleteObject();
}

// --- what the view asks of its control

CKvoPAppointmentArray& CKvoPPlannerView::Appointments() const {
    // Without an owner, callers get this shared empty array instead of a null reference.
    static CKvoPAppointmentArray none;
    return m_pOwner ? m_pOwner->GetAppointmentList() : none;
}

BOOL CKvoPPlannerView::IsDragMove() const {
    // An owner drag is a move unless the last drop effect has the copy bit.
    return m_pOwner && m_pOwner->IsDragging() && !(m_pOwner->GetLastDropEffect() & DROPEFFECT_COPY);
}

BOOL CKvoPPlannerView::IsDraggedInUse() const {
    if (m_Dragged.GetSize() == 0) return FALSE;
    // While a move has not left its starting date and area, the originals stand and the copies are
    // not used.
    return !(IsDragMove() && IsTrackingStill());
}

BOOL CKvoPPlannerView::IsDragSource(const CKvoPAppointment* appointment) const {
    // A source is a selected appointment that is not one of the drag copies. There are none while
    // the copies are out of use.
    if (!m_pOwner || !m_pOwner->IsDragging() || !IsDraggedInUse() || !appointment->IsSelected()) return FALSE;
    for (INT_PTR i = 0; i < m_Dragged.GetSize(); ++i)
        if (m_Dragged[i] == appointment) return FALSE;
    return TRUE;
}

const CKvoPAppointmentArray& CKvoPPlannerView::Walked() {
    // Rebuilt on each call: drag copies first, then the owner's list. The returned reference
    // changes with the next Walked or ResetDrag.
    m_Walk.RemoveAll();
    if (IsDraggedInUse()) m_Walk.Append(m_Dragged);
    m_Walk.Append(Appointments());
    return m_Walk;
}

void CKvoPPlannerView::ResetDrag() {
    for (INT_PTR i = 0; i < m_Dragged.GetSize(); ++i)
        if (m_Dragged[i]->IsRecurrenceClone()) delete m_Dragged[i];
    m_Dragged.RemoveAll();
    m_Walk.RemoveAll();
    m_pDragStorage.reset();
}

int CKvoPPlannerView::GetTimeDelta() const {
    // The owner's step index becomes minutes; without an owner, index 0 gives 60.
    return GetTimeDeltaInMinutes(m_pOwner ? m_pOwner->GetTimeDelta() : 0);
}

int CKvoPPlannerView::GetFirstWorkHour() const {
    return m_pOwner ? m_pOwner->GetFirstWorkingHour() : 9;
}
int CKvoPPlannerView::GetLastWorkHour() const {
    return m_pOwner ? m_pOwner->GetLastWorkingHour() : 18;
}
int CKvoPPlannerView::GetFirstDayOfWeek() const {
    return CKvoPPlannerManagerCtrl::GetFirstDayOfWeek();
}
BOOL CKvoPPlannerView::HasWindow() const {
    return m_pOwner && ::IsWindow(m_pOwner->GetSafeHwnd());
}
CWnd* CKvoPPlannerView::OwnerWnd() const {
    return m_pOwner;
}

void CKvoPPlannerView::RedrawOwner() const {
    if (HasWindow()) m_pOwner->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void CKvoPPlannerView::StartEditTimer() {
    if (m_nEditTimer || !HasWindow()) return;
    // The nonzero timer id guards against a second timer. The delay is a third of the double-click
    // time, 166 ms for 500 ms.
    m_nEditTimer = m_pOwner->SetTimer(KVOP_PLANNER_TIMER_EDIT, ::GetDoubleClickTime() / 3);
}

void CKvoPPlannerView::StopEditTimer() {
    if (!m_nEditTimer) return;
    // The id is cleared even when the window is gone and KillTimer cannot be called.
    if (HasWindow()) m_pOwner->KillTimer(KVOP_PLANNER_TIMER_EDIT);
    m_nEditTimer = 0;
}

void CKvoPPlannerView::SortAppointments() const {
    SortPlannerAppointments(Appointments());
}

void CKvoPPlannerView::NotifyLayoutIfPending() {
    if (!m_bLayoutPending) return;
    // The flag is cleared before the call, so a nested call made from OnLayoutChanged returns at
    // once.
    m_bLayoutPending = FALSE;
    if (m_pOwner) m_pOwner->OnLayoutChanged();
}

int CKvoPPlannerView::GetShownDays() const {
    // Counts days inclusively, with rounding against floating-point error: Monday to Sunday is 6 +
    // 1 = 7.
    return (int)std::floor((m_dtLast.DatePart() - m_dtFirst.DatePart()).GetTotalDays() + 0.5) + 1;
}

HFONT CKvoPPlannerView::GetFontHandle() const {
    return m_Font.m_hObject ? (HFONT)m_Font.m_hObject : (HFONT)kvoGlobalData.m_fontRegular.m_hObject;
}

CFont* CKvoPPlannerView::SelectFont(CDC* dc) {
    // Returns a temporary wrapper of the previously selected font so the caller can select it
    // back.
    return CFont::FromHandle((HFONT)::SelectObject(dc->GetSafeHdc(), GetFontHandle()));
}

HFONT CKvoPPlannerView::SetFont(HFONT font) {
    // The old handle is detached and handed back, so it is the caller's to keep or delete. A null
    // font leaves the view on the global regular font.
    HFONT previous = (HFONT)m_Font.Detach();
    if (font) m_Font.Attach(font);
    UpdateLayout(TRUE);
    return previous;
}

// --- selection and dates

COleDateTime CKvoPPlannerView::WholeSeconds(const COleDateTime& date) {
    // Rebuilding from the parts drops any fraction of a second.
    return COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(),
                        date.GetSecond());
}

BOOL CKvoPPlannerView::IsInSelection(const COleDateTime& date) const {
    // The selection may be stored in either order, so its ends are sorted before the test.
    const COleDateTime& lo = std::min(m_dtSelStart, m_dtSelEnd);
    const COleDateTime& hi = std::max(m_dtSelStart, m_dtSelEnd);
    return lo <= date && date <= hi;
}

void CKvoPPlannerView::SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
    // Both ends are kept inside the shown range; std::clamp needs m_dtFirst <= m_dtLast.
    COleDateTime s = std::clamp(start, m_dtFirst, m_dtLast);
    COleDateTime e = std::clamp(end, m_dtFirst, m_dtLast);
    if (s != m_dtSelStart || e != m_dtSelEnd) {
        m_dtSelStart = s;
        m_dtSelEnd = e;
    }
    // Redraws whenever asked and visible, even when the clamped selection is unchanged.
    if (redraw && HasWindow() && m_pOwner->IsWindowVisible()) RedrawOwner();
}

void CKvoPPlannerView::SetDaySelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw) {
    COleDateTime lo = std::min(start, end).DatePart();
    // Widens to whole days and keeps the direction. Start Wednesday 10:00 and end Monday give
    // Wednesday 23:59:59 to Monday 00:00.
    COleDateTime hi = std::max(start, end).DatePart() + COleDateTimeSpan(0, 23, 59, 59);
    if (start <= end)
        CKvoPPlannerView::SetSelection(lo, hi, redraw);
    else
        CKvoPPlannerView::SetSelection(hi, lo, redraw);
}

COleDateTime CKvoPPlannerView::DateAtPoint(const CPoint& point) const {
    for (INT_PTR i = 0; i < m_DayRects.GetSize(); ++i) {
        CRect rect = m_DayRects[i];
        // PtInRect excludes the right and bottom edges; growing by one pixel lets a point on a
        // cell's far edge still hit that cell.
        rect.InflateRect(0, 0, 1, 1);
        if (rect.PtInRect(point)) return DayOf((int)i, m_dtFirst);
    }
    // The default COleDateTime is the planner's null date, which callers test with KvoIsNullDate.
    return COleDateTime();
}

CKvoPAppointment* CKvoPPlannerView::AppointmentAtPoint(const CPoint& point) const {
    CKvoPAppointmentArray& list = Appointments();
    // The first match in list order wins, so on overlap the earlier appointment in sort order is
    // hit.
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i]->PointInDraw(point)) return list[i];
    return nullptr;
}

void CKvoPPlannerView::SetCurrentDate(const COleDateTime& date) {
    m_dtCurrent = date.DatePart();
    // Appointments are fetched again before the selection and layout are rebuilt around the new
    // date.
    RequeryAppointments();
    SetSelection(m_dtCurrent, m_dtCurrent, FALSE);
    UpdateLayout(TRUE);
}

void CKvoPPlannerView::RequeryAppointments() {
    EndEditing();
    if (!m_pOwner) return;
    m_pOwner->RefreshAppointments();
}

// --- layout

void CKvoPPlannerView::UpdateLayout(BOOL redraw) {
    // Nothing is laid out while inactive or windowless; Activate lays out once both hold.
    if (!m_bActive || !HasWindow()) return;
    // Any open editor is ended because the rectangles it was placed by are about to change.
    EndEditing();
    CClientDC dc(m_pOwner);
    HGDIOBJ oldFont = ::SelectObject(dc.GetSafeHdc(), GetFontHandle());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.GetSafeHdc(), &tm);
    // The row is the text height plus 4, and at least each icon height plus 2. Text 16 px with 24
    // px clock icons gives 26.
    int row = tm.tmHeight + 4;
    if (CKvoPPlannerClockIcons* clocks = m_pOwner->GetClockIcons()) {
        CSize size = clocks->GetIconSize();
        if (size.cy > 0) row = std::max(row, (int)size.cy + 2);
    }
    CSize image = CKvoPPlannerManagerCtrl::GetImageSize();
    if (image.cy > 0) row = std::max(row, (int)image.cy + 2);
    m_nRowHeight = row;

    CRect client;
    m_pOwner->GetClientRect(&client);
    m_rectApps = client;
    LayoutAreas(&dc, client);
    // The scroll bar takes the right edge of the client area, full height, after LayoutAreas has
    // seen the whole client rect.
    m_rectApps.right -= ::GetSystemMetrics(SM_CXHSCROLL);
    if (::IsWindow(m_pOwner->GetScrollBar().GetSafeHwnd()))
        m_pOwner->GetScrollBar().SetWindowPos(nullptr, m_rectApps.right, client.top, ::GetSystemMetrics(SM_CXHSCROLL),
                                              client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    // The day and icon rects are emptied so LayoutDays rebuilds them. ChooseCaptionFormat must
    // follow, because it measures captions against those day rects.
    m_DayRects.RemoveAll();
    m_UpIcons.RemoveAll();
    m_DownIcons.RemoveAll();
    LayoutDays();
    ChooseCaptionFormat(&dc);
    LayoutAppointments();
    ::SelectObject(dc.GetSafeHdc(), oldFont);
    if (redraw) RedrawOwner();
}

void CKvoPPlannerView::ChooseCaptionFormat(CDC* dc) {
    CStringArray formats;
    GetCaptionFormats(formats);
    if (formats.GetSize() == 0) return;
    // Every format but the last is tried in turn. The first whose text fits every day cell with 6
    // px to spare is kept, and the last is used without a test.
    for (INT_PTR f = 0; f + 1 < formats.GetSize(); ++f) {
        m_strCaptionFormat = formats[f];
        bool fits = true;
        for (INT_PTR i = 0; i < m_DayRects.GetSize() && fits; ++i) {
            CString text = FormatPlannerDate(DayOf((int)i, m_dtFirst), m_strCaptionFormat);
            SIZE size{};
            ::GetTextExtentPoint32W(dc->GetSafeHdc(), text, text.GetLength(), &size);
            fits = size.cx + 6 <= m_DayRects[i].Width();
        }
        if (fits) return;
    }
    m_strCaptionFormat = formats[formats.GetSize() - 1];
}

void CKvoPPlannerView::UpdateScrollBar() {
    if (!m_pOwner || !::IsWindow(m_pOwner->GetScrollBar().GetSafeHwnd())) return;
    SCROLLINFO info{sizeof(info), SIF_RANGE | SIF_PAGE | SIF_POS, 0, m_nScrollMax, (UINT)m_nScrollPage, m_nScrollPos};
    HWND bar = m_pOwner->GetScrollBar().GetSafeHwnd();
    ::SetScrollInfo(bar, SB_CTL, &info, TRUE);
    ::EnableScrollBar(bar, SB_CTL, ESB_ENABLE_BOTH);
    ::EnableWindow(bar, TRUE);
}

// --- hit tests

int CKvoPPlannerView::HitTest(const CPoint& point) const {
    int area = HitTestArea(point);
    // Appointments are tested only when no icon was hit. A point outside m_rectApps can still hit
    // an appointment here.
    if (area == KVOP_PLANNER_HIT_NOWHERE || area == KVOP_PLANNER_HIT_CLIENT) {
        int app = HitTestAppointment(point);
        if (app != KVOP_PLANNER_HIT_NOWHERE) return app;
    }
    return area;
}

int CKvoPPlannerView::HitTestArea(const CPoint& point) const {
    if (!m_rectApps.PtInRect(point)) return KVOP_PLANNER_HIT_NOWHERE;
    for (INT_PTR i = 0; i < m_UpIcons.GetSize(); ++i)
        if (m_UpIcons[i].PtInRect(point)) return KVOP_PLANNER_HIT_ICON_UP;
    for (INT_PTR i = 0; i < m_DownIcons.GetSize(); ++i)
        if (m_DownIcons[i].PtInRect(point)) return KVOP_PLANNER_HIT_ICON_DOWN;
    return KVOP_PLANNER_HIT_CLIENT;
}

int CKvoPPlannerView::HitTestAppointment(const CPoint& point) const {
    // Maps the appointment's own hit codes 0-6 to the view's codes; any other value counts as
    // nowhere.
    static const int codes[] = {
        KVOP_PLANNER_HIT_NOWHERE,          KVOP_PLANNER_HIT_APPOINTMENT,        KVOP_PLANNER_HIT_APPOINTMENT_MOVE,
        KVOP_PLANNER_HIT_APPOINTMENT_TOP,  KVOP_PLANNER_HIT_APPOINTMENT_BOTTOM, KVOP_PLANNER_HIT_APPOINTMENT_LEFT,
        KVOP_PLANNER_HIT_APPOINTMENT_RIGHT};
    CKvoPAppointment* app = AppointmentAtPoint(point);
    if (!app) return KVOP_PLANNER_HIT_NOWHERE;
    int hit = app->HitTest(point);
    return hit >= 0 && hit <= 6 ? codes[hit] : KVOP_PLANNER_HIT_NOWHERE;
}

DWORD CKvoPPlannerView::DropEffectAt(DWORD keyState, const CPoint& point) const {
    if (HitTestArea(point) == KVOP_PLANNER_HIT_NOWHERE) return DROPEFFECT_NONE;
    // Ctrl turns the drop into a copy.
    return (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

// --- visibility and the icons of hidden appointments

void CKvoPPlannerView::MarkVisible(const COleDateTime& date, const CRect& rect, BOOL whole) {
    const CKvoPAppointmentArray& list = Walked();
    // The null date means every appointment is checked, whatever its day.
    bool anyDate = KvoIsNullDate(date);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CKvoPAppointment* app = list[i];
        if (!anyDate && !IsAppointmentInDate(*app, date)) continue;
        CRect full = app->GetRectDraw(date);
        CRect clipped;
        clipped.IntersectRect(full, rect);
        // In whole mode an appointment counts as visible only when it is uncut, non-empty and ends
        // strictly above the rect's bottom: a band at 80..100 in a rect 0..100 is hidden.
        // Otherwise more than one visible pixel is enough.
        BOOL visible = whole ? (clipped.Height() == full.Height() && full.Height() > 0 && clipped.bottom < rect.bottom)
                             : clipped.Height() > 1;
        app->SetVisibleDraw(visible, date);
    }
}

void CKvoPPlannerView::ClearMoreIcons() {
    m_UpIcons.RemoveAll();
    m_DownIcons.RemoveAll();
}

void CKvoPPlannerView::UpdateMoreIcons(BOOL allBelow) {
    ClearMoreIcons();
    const CKvoPAppointmentArray& list = Walked();
    // The icons stay cleared when there is no owner, the icon width is zero or there is nothing to
    // show.
    if (!m_pOwner || m_pOwner->GetIconSize().cx == 0 || list.GetSize() == 0) return;
    for (INT_PTR d = 0; d < m_DayRects.GetSize(); ++d) {
        COleDateTime day = DayOf((int)d, m_dtFirst);
        const CRect& dayRect = m_DayRects[d];
        BYTE flags = 0;
        // Bit 1 marks a hidden appointment above the cell and bit 2 one below; the scan stops once
        // both are set.
        for (INT_PTR i = 0; i < list.GetSize() && flags != 3; ++i) {
            CKvoPAppointment* app = list[i];
            if (!IsAppointmentInDate(*app, day) || app->IsVisibleDraw(day)) continue;
            // Moving drag sources are not drawn, so they do not call for an icon.
            if (IsDragMove() && IsDragSource(app)) continue;
            if (allBelow) {
                flags |= 2;
            } else if (!dayRect.IsRectEmpty()) {
                CRect rect = app->GetRectDraw(day);
                // A band wholly above the cell points up. One whose top is within a pixel of the
                // cell's bottom, or lower, points down. A band cut in the middle sets neither.
                if (rect.bottom <= dayRect.top)
                    flags |= 1;
                else if (rect.top + 1 >= dayRect.bottom)
                    flags |= 2;
            }
        }
        if (flags) AddMoreIcons(flags, dayRect);
    }
}

// --- painting

BYTE CKvoPPlannerView::PaintAppointments(CDC* dc, const CRect& rect, const COleDateTime& date) {
    BYTE flags = 0;
    const CKvoPAppointmentArray& list = Walked();
    bool dated = !KvoIsNullDate(date);
    for (INT_PTR i = 0; i < list.GetSize(); ++i) {
        CKvoPAppointment* app = list[i];
        if (dated) {
            if (!IsAppointmentInDate(*app, date)) continue;
            if (!app->IsVisibleDraw(date)) {
                // Hidden appointments are recorded, not drawn: bit 1 when above the rect or when
                // the rect is empty, otherwise bit 2, matching UpdateMoreIcons.
                flags |= (rect.IsRectEmpty() || app->GetRectDraw(date).bottom <= rect.top) ? 1 : 2;
                continue;
            }
        }
        // Drag sources are drawn, or skipped, by PaintDragSource instead.
        if (PaintDragSource(dc, app, date)) continue;
        app->Draw(dc, this, date);
    }
    return flags;
}

BOOL CKvoPPlannerView::PaintDragSource(CDC* dc, CKvoPAppointment* app, const COleDateTime& date) {
    if (!IsDragSource(app)) return FALSE;
    // A moving source is not shown; a copied one shows unselected.
    if (IsDragMove()) return TRUE;
    // The selection flag is switched off only for this draw and set again, so the appointment
    // stays selected.
    app->SetSelected(FALSE);
    app->Draw(dc, this, date);
    app->SetSelected(TRUE);
    return TRUE;
}

void CKvoPPlannerView::PaintMoreIcons(CDC* dc) {
    if (!m_pOwner) return;
    // Image 0 is the up icon and image 1 the down icon, drawn at each rect's top-left.
    for (INT_PTR i = 0; i < m_UpIcons.GetSize(); ++i) m_pOwner->DrawIconImage(dc, m_UpIcons[i].TopLeft(), 0);
    for (INT_PTR i = 0; i < m_DownIcons.GetSize(); ++i) m_pOwner->DrawIconImage(dc, m_DownIcons[i].TopLeft(), 1);
}

void CKvoPPlannerView::PaintHeaderBar(CDC* dc, const CRect& rect, int cellWidth) {
    PaintHeaderBarCells(dc, rect, cellWidth, cellWidth);
}

void CKvoPPlannerView::PaintCaptionText(CDC* dc, const CRect& rect, const CString& text, COLORREF color, UINT align,
                                        BOOL highlight) {
    PaintPlannerCaptionText(dc, rect, text, color, align, highlight);
}

void CKvoPPlannerView::PaintDateCaption(CDC* dc, const CRect& rect, const COleDateTime& date, COLORREF color,
                                        UINT align, BOOL highlight) {
    PaintCaptionText(dc, rect, FormatPlannerDate(date, m_strCaptionFormat), color, align, highlight);
}

void CKvoPPlannerView::DrawDateText(CDC* dc, const CRect& rect, const COleDateTime& date, LPCWSTR format,
                                    COLORREF color, UINT align, BOOL highlight) {
    PaintCaptionText(dc, rect, FormatPlannerDate(date, format), color, align, highlight);
}

void CKvoPPlannerView::PaintAppointment(CDC* dc, CKvoPAppointment* appointment, CKvoPAppointmentDayPart& part) {
    PaintListAppointment(dc, *this, m_pOwner ? m_pOwner->GetClockIcons() : nullptr, *appointment, part);
}

COLORREF CKvoPPlannerView::GetGridLineColor(BOOL working, BOOL hourLine) const {
    return CKvoPVisualManager::GetInstance()->GetPlannerHourLineColorOf((COLORREF)-1, working, hourLine);
}

void CKvoPPlannerView::FillArea(CDC* dc, const CRect& rect, BOOL working) const {
    CKvoPVisualManager::GetInstance()->OnFillPlannerTimeArea(dc, m_nLookKind, (COLORREF)-1, rect, working);
}

COLORREF CKvoPPlannerView::PaintCaptionBackground(CDC* dc, const CRect& rect, BOOL today, BOOL selected,
                                                  BOOL noLine) const {
    return CKvoPVisualManager::GetInstance()->OnFillPlannerCaption(dc, rect, today, selected, noLine);
}

// --- mouse and keyboard

BOOL CKvoPPlannerView::OnMouseWheel(UINT flags, short delta, const CPoint& point) {
    // FALSE while a resize is tracked or a popup menu is open, so the wheel is left to others.
    if (m_pTracked || CKvoPPopupMenu::GetActiveMenu()) return FALSE;
    if (m_nScrollMax > 0) {
        UINT code = delta < 0 ? SB_LINEDOWN : SB_LINEUP;
        // One line per whole notch: a delta of -240 sends two SB_LINEDOWN, and a delta under 120
        // does nothing.
        for (int n = std::abs((int)delta) / WHEEL_DELTA; n > 0; --n) OnVScroll(code, 0, nullptr);
    }
    return TRUE;
}

int CKvoPPlannerView::ScrollPosition(UINT code, UINT position) const {
    switch (code) {
    // Positions are not clamped here; unknown codes such as SB_ENDSCROLL give -1.
    case SB_LINEUP: return m_nScrollPos - 1;
    case SB_LINEDOWN: return m_nScrollPos + 1;
    case SB_PAGEUP: return m_nScrollPos - m_nScrollPage;
    case SB_PAGEDOWN: return m_nScrollPos + m_nScrollPage;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return (int)position;
    case SB_TOP: return 0;
    case SB_BOTTOM: return m_nScrollMax;
    default: return -1;
    }
}

BOOL CKvoPPlannerView::OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) {
    EndEditing();
    // The base handler ignores the code and position. It ends editing, pushes m_nScrollPos to the
    // bar and lays out again.
    if (m_pOwner && ::IsWindow(m_pOwner->GetScrollBar().GetSafeHwnd()))
        ::SetScrollPos(m_pOwner->GetScrollBar().GetSafeHwnd(), SB_CTL, m_nScrollPos, TRUE);
    UpdateLayout(TRUE);
    return TRUE;
}

BOOL CKvoPPlannerView::ScrollRequest(WORD codeWord, UINT position, BOOL perform) {
    // The vertical scroll code is taken from the high byte of codeWord.
    UINT code = HIBYTE(codeWord);
    // In query mode it only reports whether there is anything to scroll.
    if (!perform) return m_nScrollMax != 0;
    OnVScroll(code, position, nullptr);
    return TRUE;
}

BOOL CKvoPPlannerView::OnSetCursor(CWnd* wnd, UINT hit, UINT message) {
    if (!HasWindow()) return FALSE;
    CPoint point;
    ::GetCursorPos(&point);
    m_pOwner->ScreenToClient(&point);
    int code = HitTest(point);
    HCURSOR cursor = nullptr;
    if (code == KVOP_PLANNER_HIT_APPOINTMENT_MOVE) {
        // The size-all cursor is loaded once into the shared global data.
        if (!kvoGlobalData.m_hcurSizeAll) kvoGlobalData.m_hcurSizeAll = ::LoadCursorW(nullptr, IDC_SIZEALL);
        cursor = kvoGlobalData.m_hcurSizeAll;
    } else if ((code == KVOP_PLANNER_HIT_APPOINTMENT_TOP || code == KVOP_PLANNER_HIT_APPOINTMENT_BOTTOM) &&
               CanResize(code)) {
        cursor = m_hcurVert;
    } else if ((code == KVOP_PLANNER_HIT_APPOINTMENT_LEFT || code == KVOP_PLANNER_HIT_APPOINTMENT_RIGHT) &&
               CanResize(code)) {
        cursor = m_hcurHorz;
    }
    // FALSE leaves the default cursor handling in place.
    if (!cursor) return FALSE;
    ::SetCursor(cursor);
    return TRUE;
}

BOOL CKvoPPlannerView::OnLButtonDown(UINT flags, const CPoint& point) {
    int hit = HitTest(point);
    // Appointment codes are those at or above KVOP_PLANNER_HIT_APPOINTMENT.
    bool onApp = hit >= KVOP_PLANNER_HIT_APPOINTMENT;
    if (!(hit == KVOP_PLANNER_HIT_TIMEBAR || hit == KVOP_PLANNER_HIT_ALLDAY_AREA || hit == KVOP_PLANNER_HIT_CLIENT ||
          onApp) ||
        !m_pOwner)
        return TRUE;
    bool changed = false;
    // A plain click clears the selection; Shift or Ctrl keeps it.
    if (!(flags & (MK_SHIFT | MK_CONTROL))) {
        changed = m_pOwner->GetSelectedCount() > 0;
        m_pOwner->ClearSelection();
    }
    if (onApp) {
        if (CKvoPAppointment* app = AppointmentAtPoint(point)) {
            // Toggles the clicked appointment. After a plain click's clear this always selects it,
            // and with Ctrl it flips it.
            m_pOwner->SelectAppointment(app, !app->IsSelected());
            changed = true;
        }
    }
    COleDateTime date = DateAtPoint(point);
    // A click on the date that is already the single current selection changes no date.
    bool same = date.DatePart() == m_dtCurrent && m_dtSelStart == date && m_dtSelEnd == date;
    if (!KvoIsNullDate(date) && !same) {
        m_dtCurrent = date.DatePart();
        // Shift extends from the selection start, except on an appointment.
        if (!(flags & MK_SHIFT) || onApp)
            SetSelection(date, date, TRUE);
        else
            SetSelection(m_dtSelStart, date, TRUE);
    } else if (changed) {
        RedrawOwner();
    }
    return TRUE;
}

BOOL CKvoPPlannerView::OnLButtonUp(UINT flags, const CPoint& point) {
    if (!m_pOwner || HitTest(point) < KVOP_PLANNER_HIT_APPOINTMENT) return TRUE;
    // Editing starts only on a plain click with no button still held, and never in a read-only
    // control.
    if (flags & (MK_SHIFT | MK_CONTROL | MK_LBUTTON | MK_RBUTTON | MK_MBUTTON) || m_pOwner->IsReadOnly()) return TRUE;
    CKvoPAppointment* app = AppointmentAtPoint(point);
    // A click on the content of an appointment that is already selected arms the edit timer, and a
    // double click cancels it through OnLButtonDblClk.
    if (app && app->IsSelected() && app->PointInContent(point)) {
        app->SelectEditPart(point);
        StartEditTimer();
    }
    return TRUE;
}

BOOL CKvoPPlannerView::OnRButtonDown(UINT flags, const CPoint& point) {
    if (!m_pOwner || HitTest(point) < KVOP_PLANNER_HIT_APPOINTMENT) return TRUE;
    CKvoPAppointment* app = AppointmentAtPoint(point);
    // A right click on a selected appointment keeps the current selection as it is.
    if (!app || app->IsSelected()) return TRUE;
    m_pOwner->ClearSelection();
    m_pOwner->SelectAppointment(app, TRUE);
    COleDateTime date = DateAtPoint(point);
    if (!KvoIsNullDate(date) && !(date.DatePart() == m_dtCurrent && m_dtSelStart == date && m_dtSelEnd == date)) {
        m_dtCurrent = date.DatePart();
        SetSelection(date, date, TRUE);
    } else {
        RedrawOwner();
    }
    return TRUE;
}

BOOL CKvoPPlannerView::OnLButtonDblClk(UINT flags, const CPoint& point) {
    StopEditTimer();
    // FALSE lets the owner carry on with its own double-click handling.
    return FALSE;
}

BOOL CKvoPPlannerView::OnTimer(UINT_PTR id) {
    // Foreign timers, and ticks after StopEditTimer, are left to the caller.
    if (id != KVOP_PLANNER_TIMER_EDIT || !m_nEditTimer) return FALSE;
    StopEditTimer();
    // Editing starts only when exactly one appointment is selected and it still is.
    if (m_pOwner && m_pOwner->GetSelectedCount() == 1 && m_pOwner->GetSelection()[0]->IsSelected())
        EditAppointment(m_pOwner->GetSelection()[0]);
    return TRUE;
}

void CKvoPPlannerView::EditAppointment(CKvoPAppointment* appointment) {
    if (!HasWindow() || !appointment) return;
    // No editor opens when the edit rect starts above the appointment area.
    if (appointment->GetRectEdit().top < m_rectApps.top) return;
    appointment->BeginEdit(m_pOwner);
}

void CKvoPPlannerView::EndEditing() {
    // Looking for the edit child first skips the walk when no editor is open.
    if (!HasWindow() || !::GetDlgItem(m_pOwner->GetSafeHwnd(), KVOP_PLANNER_EDIT_ID)) return;
    CKvoPAppointmentArray& list = Appointments();
    for (INT_PTR i = 0; i < list.GetSize(); ++i)
        if (list[i]->GetEditor()) list[i]->EndEdit(FALSE);
}

// --- resizing by the edges

BOOL CKvoPPlannerView::CanBeginDrag() const {
    // A drag may begin only on an appointment hit that is not a resizable edge.
    int code = m_pTracked ? m_nTrackCode : KVOP_PLANNER_HIT_NOWHERE;
    if (!m_pTracked && HasWindow()) {
        CPoint point;
        ::GetCursorPos(&point);
        m_pOwner->ScreenToClient(&point);
        code = HitTestAppointment(point);
    }
    return code >= KVOP_PLANNER_HIT_APPOINTMENT && !CanResize(code);
}

int CKvoPPlannerView::BeginTracking() {
    CPoint point;
    ::GetCursorPos(&point);
    if (HasWindow()) m_pOwner->ScreenToClient(&point);
    // The anchor and the moving date both start at the date under the cursor.
    m_dtTrackAnchor = m_dtTrack = DateAtPoint(point);
    m_nDragRefresh = 0;
    m_pTracked = nullptr;
    m_bChanged = FALSE;
    int hit = HitTest(point);
    // Resize tracking starts only on an edge CanResize allows; otherwise m_pTracked stays null and
    // moves extend the date selection.
    if (CanResize(hit)) {
        if (CKvoPAppointment* app = AppointmentAtPoint(point)) {
            m_pTracked = app;
            m_nTrackCode = hit;
            m_dtTrackStart = app->GetStart();
        }
    }
    m_nStartArea = m_nCurrentArea = HitTestArea(point);
    return m_nStartArea;
}

BOOL CKvoPPlannerView::IsTrackingStill() const {
    // Still means neither the date nor the area changed since BeginTracking.
    return m_dtTrack == m_dtTrackAnchor && m_nCurrentArea == m_nStartArea;
}

BOOL CKvoPPlannerView::OnMouseMove(UINT flags, const CPoint& point) {
    // Moves count only while the owner has the mouse capture.
    if (!HasWindow() || ::GetCapture() != m_pOwner->GetSafeHwnd()) return TRUE;
    int hit = HitTest(point);
    if (hit == KVOP_PLANNER_HIT_NOWHERE || hit == KVOP_PLANNER_HIT_DAY_CAPTION) return TRUE;
    COleDateTime date = DateAtPoint(point);
    // A move with no date, or within the same date, changes nothing.
    if (KvoIsNullDate(date) || date == m_dtTrack) return TRUE;
    m_dtTrack = date;
    if (!m_pTracked) {
        SetSelection(m_dtSelStart, date, TRUE);
        return TRUE;
    }
    COleDateTime start = m_pTracked->GetStart();
    COleDateTime finish = m_pTracked->GetFinish();
    switch (m_nTrackCode) {
    case KVOP_PLANNER_HIT_APPOINTMENT_TOP:
        // The top edge sets the start to the minute under the cursor, seconds dropped, never after
        // the finish.
        start = COleDateTime(date.GetYear(), date.GetMonth(), date.GetDay(), date.GetHour(), date.GetMinute(), 0);
        start = std::min(start, finish);
        break;
    // The left edge moves the start to the day's beginning.
    case KVOP_PLANNER_HIT_APPOINTMENT_LEFT: start = std::min(date.DatePart(), finish); break;
    // The bottom edge ends one step after the date, never before the start. With 30-minute steps,
    // 14:00 gives 14:30.
    case KVOP_PLANNER_HIT_APPOINTMENT_BOTTOM: finish = std::max(WholeSeconds(date + GetStepSpan()), start); break;
    case KVOP_PLANNER_HIT_APPOINTMENT_RIGHT:
        // An all-day appointment ends on the hovered date itself, which it still covers; a timed
        // one ends a day later.
        finish = m_pTracked->IsAllDay() ? date : WholeSeconds(date + COleDateTimeSpan(1, 0, 0, 0));
        finish = std::max(finish, start);
        break;
    default: break;
    }
    if (start == m_pTracked->GetStart() && finish == m_pTracked->GetFinish()) return TRUE;
    m_bChanged = TRUE;
    // When the change crosses between long and timed, the appointment moves to another area. The
    // whole layout is rebuilt and the date under the point read again; otherwise only appointments
    // are laid out.
    BOOL wasLong = m_pTracked->IsLong();
    m_pTracked->SetInterval(start, finish);
    // The new interval may change the sort order.
    SortAppointments();
    if (wasLong != m_pTracked->IsLong()) {
        UpdateLayout(FALSE);
        m_dtTrack = DateAtPoint(point);
    } else {
        LayoutAppointments();
    }
    RedrawOwner();
    return TRUE;
}

void CKvoPPlannerView::EndTracking() {
    m_dtTrackAnchor = m_dtTrack = COleDateTime();
    m_nDragRefresh = 0;
    m_nStartArea = m_nCurrentArea = 0;
    if (m_pTracked && m_bChanged && m_pOwner) {
        CKvoPAppointment* app = m_pTracked;
        app->MarkException();
        COleDateTime start = app->GetStart(), finish = app->GetFinish();
        m_pTracked = nullptr;
        // The owner is told with the start from before the resize; if the update fails, the
        // appointment is added instead.
        if (!m_pOwner->UpdateAppointment(app, m_dtTrackStart, FALSE, FALSE))
            m_pOwner->AddAppointment(app, FALSE, FALSE);
        // A zero-length result still selects one step.
        if (finish == start) finish = WholeSeconds(start + GetStepSpan());
        // The selection ends one second before the finish: 9:00-10:00 selects 9:00 to 9:59:59.
        SetSelection(start, WholeSeconds(finish - COleDateTimeSpan(0, 0, 0, 1)), FALSE);
        LayoutAppointments();
        RedrawOwner();
    }
    // Tracking state is cleared whether or not anything changed.
    m_pTracked = nullptr;
    m_nTrackCode = 0;
    m_dtTrackStart = COleDateTime();
    m_bChanged = FALSE;
}

// --- activation

void CKvoPPlannerView::TakeOverDate(const CKvoPPlannerView* previous, COleDateTime& selStart, COleDateTime& selEnd) {
    // The previous view's date and selection carry over; without one, the selection collapses to
    // the current date.
    if (previous) {
        m_dtCurrent = previous->GetDate();
        selStart = previous->GetSelectionStart();
        selEnd = previous->GetSelectionEnd();
    } else {
        selStart = selEnd = m_dtCurrent;
    }
}

void CKvoPPlannerView::Activate(CKvoPPlannerManagerCtrl* owner, const CKvoPPlannerView* previous) {
    // Activating twice does nothing.
    if (m_bActive) return;
    m_pOwner = owner;
    m_bActive = TRUE;
    // Scrolling restarts at zero until the layout sets it again.
    m_nScrollPos = m_nScrollMax = m_nScrollPage = 0;
    // Appointments are fetched before the first layout.
    RequeryAppointments();
    if (HasWindow()) UpdateLayout(TRUE);
}

void CKvoPPlannerView::Deactivate() {
    if (!m_bActive) return;
    // Editing and the timer are ended while m_pOwner is still set, since both need it.
    EndEditing();
    StopEditTimer();
    m_bActive = FALSE;
    m_pOwner = nullptr;
}

// --- shared by the week and month views

void CKvoPPlannerView::ScrollWeeks(int weeks) {
    if (weeks == 0) return;
    COleDateTimeSpan span(7 * weeks, 0, 0, 0);
    m_dtCurrent += span;
    m_dtFirst += span;
    m_dtLast += span;
    // The range moves first, so the base SetSelection clamps the shifted selection to the new
    // range.
    CKvoPPlannerView::SetSelection(m_dtSelStart + span, m_dtSelEnd + span, TRUE);
    RequeryAppointments();
    // The base OnVScroll syncs the bar and lays out again.
    CKvoPPlannerView::OnVScroll(SB_THUMBPOSITION, m_nScrollPos, nullptr);
}

CRect CKvoPPlannerView::ListArea(const CRect& dayRect) const {
    CRect area = dayRect;
    // The list starts one pixel below the caption row and keeps one pixel in from each side.
    area.top += m_nRowHeight + 1;
    area.DeflateRect(1, 0);
    return area;
}

COleDateTime CKvoPPlannerView::WeekStart(const COleDateTime& date, BOOL mergedWeekend) const {
    int first = GetFirstDayOfWeek();
    // With the weekend merged, a Sunday-first week starts on Monday. The +1 turns the 0-based day
    // into COleDateTime's 1-7.
    if (mergedWeekend && first == 0) first = 1;
    return GetFirstWeekDay(date.DatePart(), first + 1);
}

void CKvoPPlannerView::AddCellDownIcon(const CRect& dayRect) {
    if (!m_pOwner) return;
    CSize icon = m_pOwner->GetIconSize();
    // The down icon sits in the cell's bottom-right corner.
    m_DownIcons.Add(CRect(dayRect.right - icon.cx, dayRect.bottom - icon.cy, dayRect.right, dayRect.bottom));
}

BOOL CKvoPPlannerView::OnDayCellKey(UINT key, const COleDateTime& movedEnd, int rangeDays, BOOL mergedWeekend) {
    if (m_pTracked) {
        // A key during a resize only cancels the mouse mode.
        if (HasWindow()) m_pOwner->SendMessage(WM_CANCELMODE);
        return TRUE;
    }
    const bool shift = (::GetKeyState(VK_SHIFT) & 0x8000) != 0;
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
        OnVScroll(key == VK_PRIOR ? SB_PAGEUP : SB_PAGEDOWN, 0, nullptr);
        // After a page scroll the selection collapses to the current date.
        SetSelection(m_dtCurrent, m_dtCurrent, TRUE);
        return TRUE;
    case VK_HOME:
    case VK_END: {
        COleDateTime target = WeekStart(m_dtCurrent, mergedWeekend);
        if (key == VK_END) target += COleDateTimeSpan(6, 0, 0, 0);
        if (!shift) {
            m_dtCurrent = target;
            SetSelection(target, target, TRUE);
        } else if (key == VK_HOME) {
            COleDateTime old = m_dtCurrent;
            m_dtCurrent = target;
            SetSelection(target, old, TRUE);
        } else {
            m_dtCurrent = m_dtSelEnd.DatePart();
            SetSelection(m_dtCurrent, target, TRUE);
        }
        return TRUE;
    }
    case VK_UP:
    case VK_DOWN:
    case VK_LEFT:
    case VK_RIGHT: break;
    // Other keys are consumed without action.
    default: return TRUE;
    }
    COleDateTime moved = movedEnd.DatePart();
    bool scrolled = false;
    // Moving past either end of the range scrolls one line, and a scrolled move collapses the
    // selection even with Shift.
    if (moved < m_dtFirst.DatePart()) {
        OnVScroll(SB_LINEUP, 0, nullptr);
        scrolled = true;
    } else if (moved >= DayOf(rangeDays, m_dtFirst)) {
        OnVScroll(SB_LINEDOWN, 0, nullptr);
        scrolled = true;
    }
    if (!shift || scrolled) {
        m_dtCurrent = moved;
        SetSelection(moved, moved, TRUE);
    } else {
        SetSelection(m_dtSelStart, moved, TRUE);
        // The current date follows the moved end only when it goes earlier.
        if (moved <= m_dtCurrent) m_dtCurrent = moved;
    }
    return TRUE;
}

DROPEFFECT CKvoPPlannerView::TrackDrag(COleDataObject* data, DWORD keyState, const CPoint& point) {
    // Read before the update, to notice when the stillness flips.
    const BOOL stillBefore = IsTrackingStill();
    DROPEFFECT effect = DropEffectAt(keyState, point);
    m_nDragRefresh = 0;
    bool dateChanged = false;
    if (effect != DROPEFFECT_NONE) {
        COleDateTime date = DateAtPoint(point);
        if (!KvoIsNullDate(date) && date != m_dtTrack) {
            m_dtTrack = date;
            dateChanged = true;
        }
        m_nCurrentArea = HitTestArea(point);
    }
    // Reads and clears the rebuild request in one step.
    const BOOL rebuild = std::exchange(m_bRebuildDrag, FALSE);
    // With the same effect, date and no rebuild request, the copies are reused. A refresh is asked
    // only if stillness flipped, since that switches between drawing the copies and the originals.
    if (!m_pOwner || (effect == m_pOwner->GetLastDropEffect() && !dateChanged && !rebuild)) {
        if (stillBefore != IsTrackingStill()) m_nDragRefresh = 1;
        return effect;
    }
    // The copies are made again at the new place.
    ResetDrag();
    // A fresh, empty storage replaces the old one even when nothing can be dropped.
    m_pDragStorage = std::make_unique<CKvoPAppointmentStorage>();
    m_nDragRefresh = 1;
    if (effect == DROPEFFECT_NONE) return DROPEFFECT_NONE;
    std::unique_ptr<CFile> file(data ? data->GetFileData((CLIPFORMAT)CKvoPPlannerManagerCtrl::GetClipboardFormat())
                                     : nullptr);
    CKvoPAppointmentArray read;
    const BOOL own = m_pOwner->IsDragging();
    // The data is read in the planner's clipboard format. An own drag reads with the null date and
    // a foreign one at the target date.
    if (!file ||
        !CKvoPPlannerManagerCtrl::ReadAppointments(*file, read, m_pOwner->GetType(), own ? COleDateTime() : m_dtTrack))
        return DROPEFFECT_NONE;
    // An own drag shifts the copies by the distance moved: anchor Monday and target Wednesday move
    // them two days later.
    const bool shift = own && !KvoIsNullDate(m_dtTrackAnchor) && !KvoIsNullDate(m_dtTrack);
    for (INT_PTR i = 0; i < read.GetSize(); ++i) {
        CKvoPAppointment* copy = read[i];
        if (shift && m_dtTrack != m_dtTrackAnchor)
            copy->SetInterval(WholeSeconds(copy->GetStart() + (m_dtTrack - m_dtTrackAnchor)),
                              WholeSeconds(copy->GetFinish() + (m_dtTrack - m_dtTrackAnchor)));
        // A copy is filed as a plain appointment: its series is not in the drag's storage.
        copy->RemoveRecurrence();
        copy->SetSelected(TRUE);
        // A copy the storage does not take is deleted here.
        if (!m_pDragStorage->Add(copy)) delete copy;
    }
    // Only copies inside the shown range become m_Dragged.
    m_pDragStorage->Query(m_Dragged, m_dtFirst, m_dtLast);
    return effect;
}

BOOL CKvoPPlannerView::ScrollByWeeks(UINT code, UINT position) {
    // Codes past SB_BOTTOM, such as SB_ENDSCROLL, are ignored.
    if (code > SB_BOTTOM) return TRUE;
    const int pos = ScrollPosition(code, position);
    // Scroll positions count weeks, so the difference is the number of weeks to move.
    const int weeks = pos - m_nScrollPos;
    if (weeks == 0) return TRUE;
    m_nScrollPos = pos;
    ScrollWeeks(weeks);
    return TRUE;
}

void CKvoPPlannerView::SetLayoutOption(BOOL& option, BOOL value) {
    // Lays out again only when the option really changes.
    if (option == value) return;
    option = value;
    UpdateLayout(TRUE);
}

void CKvoPPlannerView::UpdateStepperScrollBar(int page, int maximum) {
    if (m_nScrollPage != page || m_nScrollMax != maximum) {
        m_nScrollPage = page;
        m_nScrollMax = maximum;
        // A new page or maximum puts the thumb in the middle, so a maximum of 10 gives position 5
        // and room to scroll both ways.
        m_nScrollPos = maximum / 2;
    }
    CKvoPPlannerView::UpdateScrollBar();
}
