// CKvoPPlannerView: the base of the planner control's four presentations (day, work week, week
// and month). A view is not a window: the control owns one object per presentation, makes one
// current, feeds it its window messages and lets it lay out and paint the control's list of
// shown appointments. The view keeps the shown date range, the selected time range, the day
// rectangles, the scroll state and the state of a resize by an appointment's edge.
#pragma once
#include <windows.h>
#include "platform/Collections.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "platform/OleDateTime.h"
#include "platform/String.h"
#include "platform/OleDragDrop.h"
#include <memory>
#include "uiframework/planner/Appointment.h"
#include "uiframework/planner/AppointmentStorage.h"

class CKvoPPlannerManagerCtrl;
class CWnd;
class CScrollBar;

// Hit codes of the views.
enum : int {
    KVOP_PLANNER_HIT_NOWHERE = 0,
    KVOP_PLANNER_HIT_TIMEBAR = 1,
    KVOP_PLANNER_HIT_DAY_CAPTION = 2,
    KVOP_PLANNER_HIT_ALLDAY_AREA = 3,
    KVOP_PLANNER_HIT_CLIENT = 4,
    KVOP_PLANNER_HIT_ICON_UP = 5,
    KVOP_PLANNER_HIT_ICON_DOWN = 6,
    KVOP_PLANNER_HIT_APPOINTMENT = 7,
    KVOP_PLANNER_HIT_APPOINTMENT_MOVE = 8,
    KVOP_PLANNER_HIT_APPOINTMENT_TOP = 10,
    KVOP_PLANNER_HIT_APPOINTMENT_BOTTOM = 11,
    KVOP_PLANNER_HIT_APPOINTMENT_LEFT = 12,
    KVOP_PLANNER_HIT_APPOINTMENT_RIGHT = 13,
};

// Window timers of the planner control.
constexpr UINT_PTR KVOP_PLANNER_TIMER_EDIT = 2005;
constexpr UINT_PTR KVOP_PLANNER_TIMER_MINUTE = 1974;
// The child id of the in-place description editor.
constexpr UINT KVOP_PLANNER_EDIT_ID = 2;

class CKvoPPlannerView : public CObject {
    DECLARE_DYNAMIC(CKvoPPlannerView)
public:
    CKvoPPlannerView();
    ~CKvoPPlannerView() override;
    CKvoPPlannerView(const CKvoPPlannerView&) = delete;
    CKvoPPlannerView& operator=(const CKvoPPlannerView&) = delete;

    virtual COleDateTime CalcRangeStart(const COleDateTime& date) const = 0;
    virtual BOOL IsInSelection(const COleDateTime& date) const;
    virtual void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE);
    // The null date outside every day rectangle.
    virtual COleDateTime DateAtPoint(const CPoint& point) const;
    virtual CKvoPAppointment* AppointmentAtPoint(const CPoint& point) const;
    virtual void SetCurrentDate(const COleDateTime& date);
    virtual void SetDateRange(const COleDateTime& first, const COleDateTime& last) {}
    virtual void SetMergeWeekend(BOOL merge) {}
    virtual BOOL IsMergeWeekend() const { return FALSE; }
    virtual void SetShowEndTime(BOOL show) {}
    virtual BOOL IsShowEndTime() const { return FALSE; }
    virtual void SetTimeAsClocks(BOOL clocks) {}
    virtual BOOL IsTimeAsClocks() const { return FALSE; }
    virtual BOOL HasShadows() const { return FALSE; }
    // Ends editing, then the control reloads its shown appointments for the range.
    virtual void RequeryAppointments();
    // Candidate date formats of the day captions, longest first.
    virtual void GetCaptionFormats(CStringArray& formats) const = 0;
    virtual void UpdateLayout(BOOL redraw = TRUE);
    virtual void LayoutAreas(CDC* dc, const CRect& client) = 0;
    virtual void LayoutDays() = 0;
    virtual void LayoutAppointments() = 0;
    virtual void ChooseCaptionFormat(CDC* dc);
    virtual void UpdateScrollBar();
    virtual int HitTest(const CPoint& point) const;
    virtual int HitTestArea(const CPoint& point) const;
    virtual int HitTestAppointment(const CPoint& point) const;
    virtual DWORD DropEffectAt(DWORD keyState, const CPoint& point) const;
    virtual void MarkVisible(const COleDateTime& date, const CRect& rect, BOOL whole);
    virtual void ClearMoreIcons();
    virtual void UpdateMoreIcons(BOOL allBelow);
    virtual void Paint(CDC* dc, const CRect& client) = 0;
    virtual void PaintBackground(CDC* dc, const CRect& rect) = 0;
    // Paints the appointments falling on the date (all with the null date); flags 1 and 2 say
    // whether hidden ones lie above or below.
    virtual BYTE PaintAppointments(CDC* dc, const CRect& rect, const COleDateTime& date);
    virtual void PaintMoreIcons(CDC* dc);
    virtual void PaintHeaderBar(CDC* dc, const CRect& rect, int cellWidth);
    // Alignment DT_LEFT, DT_CENTER or DT_RIGHT.
    virtual void PaintCaptionText(CDC* dc, const CRect& rect, const CString& text, COLORREF color, UINT align,
                                  BOOL highlight);
    virtual void PaintDateCaption(CDC* dc, const CRect& rect, const COleDateTime& date, COLORREF color, UINT align,
                                  BOOL highlight);
    // Draws one day part of an appointment as a bar (the week and month views).
    virtual void PaintAppointment(CDC* dc, CKvoPAppointment* appointment, CKvoPAppointmentDayPart& part);
    virtual BOOL OnMouseWheel(UINT flags, short delta, const CPoint& point);
    virtual BOOL OnMouseMove(UINT flags, const CPoint& point);
    virtual BOOL OnSetCursor(CWnd* wnd, UINT hit, UINT message);
    virtual BOOL OnVScroll(UINT code, UINT position, CScrollBar* scrollBar);
    virtual BOOL OnLButtonDown(UINT flags, const CPoint& point);
    virtual BOOL OnLButtonUp(UINT flags, const CPoint& point);
    virtual BOOL OnRButtonDown(UINT flags, const CPoint& point);
    virtual BOOL OnLButtonDblClk(UINT flags, const CPoint& point);
    virtual BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) = 0;
    virtual BOOL OnTimer(UINT_PTR id);
    virtual CRect GetContentRect() const { return m_rectApps; }
    virtual BOOL ScrollRequest(WORD codeWord, UINT position, BOOL perform);
    // A step of a drag over the view: the effect at the point; the tracking date follows the
    // point and the drag refresh tells whether anything changed (0 nothing, 1 repaint).
    virtual DROPEFFECT TrackDrag(COleDataObject* data, DWORD keyState, const CPoint& point);
    int GetDragRefresh() const { return m_nDragRefresh; }
    HFONT SetFont(HFONT font);
    virtual void Activate(CKvoPPlannerManagerCtrl* owner, const CKvoPPlannerView* previous);
    virtual void Deactivate();
    virtual BOOL CanBeginDrag() const;
    virtual BOOL CanResize(int code) const { return code >= KVOP_PLANNER_HIT_APPOINTMENT_TOP; }
    virtual COleDateTimeSpan GetStepSpan() const { return COleDateTimeSpan(1, 0, 0, 0); }
    virtual int BeginTracking();
    virtual void EndTracking();
    virtual BOOL IsTrackingStill() const;
    virtual void EditAppointment(CKvoPAppointment* appointment);
    virtual void EndEditing();
    virtual COLORREF GetGridLineColor(BOOL working, BOOL hourLine) const;
    virtual void FillArea(CDC* dc, const CRect& rect, BOOL working) const;
    virtual COLORREF PaintCaptionBackground(CDC* dc, const CRect& rect, BOOL today, BOOL selected, BOOL noLine) const;
    virtual void AddMoreIcons(BYTE flags, const CRect& dayRect) {}

    // --- state the control and the tests read
    BOOL IsActive() const { return m_bActive; }
    CKvoPPlannerManagerCtrl* GetOwner() const { return m_pOwner; }
    const COleDateTime& GetDate() const { return m_dtCurrent; }
    // Moves the current date without moving the range.
    void SetDateOnly(const COleDateTime& date) { m_dtCurrent = date.DatePart(); }
    const COleDateTime& GetDateStart() const { return m_dtFirst; }
    const COleDateTime& GetDateEnd() const { return m_dtLast; }
    int GetShownDays() const;
    const COleDateTime& GetSelectionStart() const { return m_dtSelStart; }
    const COleDateTime& GetSelectionEnd() const { return m_dtSelEnd; }
    int GetRowHeight() const { return m_nRowHeight; }
    int GetScrollPos() const { return m_nScrollPos; }
    int GetScrollMax() const { return m_nScrollMax; }
    int GetScrollPage() const { return m_nScrollPage; }
    const CArray<CRect, CRect>& GetDayRects() const { return m_DayRects; }
    const CArray<CRect, CRect>& GetUpIcons() const { return m_UpIcons; }
    const CArray<CRect, CRect>& GetDownIcons() const { return m_DownIcons; }
    const CString& GetCaptionFormat() const { return m_strCaptionFormat; }
    const COleDateTime& GetTrackingAnchor() const { return m_dtTrackAnchor; }
    const COleDateTime& GetTrackingDate() const { return m_dtTrack; }
    CKvoPAppointment* GetTrackedAppointment() const { return m_pTracked; }
    BOOL IsEditTimerRunning() const { return m_nEditTimer != 0; }
    // Selects the view's font (or the framework's default font); returns the previous one.
    CFont* SelectFont(CDC* dc);
    HFONT GetFontHandle() const;
    // Drops the dragged copies (the control calls it when a drag ends or leaves).
    void ResetDrag();
    // The copies of the dragged appointments in the shown range while a drag is over the view.
    const CKvoPAppointmentArray& GetDragged() const { return m_Dragged; }
    // The date rebuilt from its fields: sums of dates and spans compare equal to the same time
    // written out.
    static COleDateTime WholeSeconds(const COleDateTime& date);

protected:
    // The control's shown appointments (empty without an owner).
    CKvoPAppointmentArray& Appointments() const;
    // What layout, painting and the icons walk: the dragged copies first while they are in use
    // (not during a move inside this control that has not moved yet), then the control's list.
    const CKvoPAppointmentArray& Walked();
    BOOL IsDraggedInUse() const;
    // A selected appointment of the control's own list while its copies are dragged: a move
    // hides it, a copy shows it unselected.
    BOOL IsDragSource(const CKvoPAppointment* appointment) const;
    BOOL IsDragMove() const;
    // Paints a source of the drag as it shows while dragged; FALSE for any other appointment.
    BOOL PaintDragSource(CDC* dc, CKvoPAppointment* app, const COleDateTime& date);
    int GetTimeDelta() const;  // minutes of one step of the time scale
    int GetFirstWorkHour() const;
    int GetLastWorkHour() const;
    // The control's first day of the week, 0 Sunday to 6 Saturday.
    int GetFirstDayOfWeek() const;
    BOOL HasWindow() const;
    CWnd* OwnerWnd() const;
    void RedrawOwner() const;
    void StartEditTimer();
    void StopEditTimer();
    // Sorts the control's appointment list in the planner's order.
    void SortAppointments() const;
    // The layout notice: the control hears of a new appointment layout at the next paint.
    void SetLayoutPending() { m_bLayoutPending = TRUE; }
    void NotifyLayoutIfPending();
    // The date and selection a week or month view starts with: the previous view's, or for a
    // first view its own current date selected.
    void TakeOverDate(const CKvoPPlannerView* previous, COleDateTime& selStart, COleDateTime& selEnd);
    // The whole-day convention of the week and month views: earlier end at 0:00:00, later at
    // 23:59:59.
    void SetDaySelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw);
    // Moves the current date, the range and the selection by weeks (week and month views).
    void ScrollWeeks(int weeks);
    // The week and month views' scroll bar is a stepper: set once to the page and maximum,
    // the position in the middle.
    void UpdateStepperScrollBar(int page, int maximum);
    // The week and month views' scrolling: the bar steps by whole weeks without limits.
    BOOL ScrollByWeeks(UINT code, UINT position);
    // Stores a display option and lays the view out again when it changed.
    void SetLayoutOption(BOOL& option, BOOL value);
    // The scroll code's new position as the views compute it; -1 for codes above 7.
    int ScrollPosition(UINT code, UINT position) const;
    // Appointment bars of one day cell, from the cell's caption down (week and month views).
    CRect ListArea(const CRect& dayRect) const;
    // The first day of the week that holds the date (1 Sunday ... 7 Saturday as dates count),
    // Sunday taken as Monday when the weekend shares one cell.
    COleDateTime WeekStart(const COleDateTime& date, BOOL mergedWeekend) const;
    // Keys of the week and month views. PageUp/PageDown, Home/End are handled here; for the
    // arrows the caller gives the moved selection end. rangeDays: days shown.
    BOOL OnDayCellKey(UINT key, const COleDateTime& movedEnd, int rangeDays, BOOL mergedWeekend);
    // One down icon at the bottom-right corner of the day cell (week and month views).
    void AddCellDownIcon(const CRect& dayRect);
    void DrawDateText(CDC* dc, const CRect& rect, const COleDateTime& date, LPCWSTR format, COLORREF color, UINT align,
                      BOOL highlight);

    static COleDateTime DayOf(int days, const COleDateTime& date) {
        return date.DatePart() + COleDateTimeSpan(days, 0, 0, 0);
    }

    CRect m_rectApps;
    int m_nRowHeight = 0;
    int m_nScrollPos = 0, m_nScrollMax = 0, m_nScrollPage = 0;
    COleDateTime m_dtCurrent;
    COleDateTime m_dtFirst, m_dtLast;
    COleDateTime m_dtSelStart, m_dtSelEnd;
    CArray<CRect, CRect> m_DayRects;
    CArray<CRect, CRect> m_UpIcons, m_DownIcons;
    COleDateTime m_dtTrackAnchor, m_dtTrack;
    int m_nDragRefresh = 0;
    CKvoPPlannerManagerCtrl* m_pOwner = nullptr;
    CString m_strCaptionFormat;
    CFont m_Font;
    BOOL m_bActive = FALSE;
    UINT_PTR m_nEditTimer = 0;
    HCURSOR m_hcurHorz = nullptr, m_hcurVert = nullptr;
    CKvoPAppointment* m_pTracked = nullptr;
    int m_nTrackCode = 0;
    COleDateTime m_dtTrackStart;
    BOOL m_bChanged = FALSE;
    int m_nStartArea = 0, m_nCurrentArea = 0;
    BOOL m_bLayoutPending = FALSE;
    // What the look fills: 0 the day views' time grid, 1 the cells of the other views.
    int m_nLookKind = 1;
    std::unique_ptr<CKvoPAppointmentStorage> m_pDragStorage;
    CKvoPAppointmentArray m_Dragged;
    CKvoPAppointmentArray m_Walk;
    // Set by a view whose drag step must make the copies again though effect and date stayed.
    BOOL m_bRebuildDrag = FALSE;
};
