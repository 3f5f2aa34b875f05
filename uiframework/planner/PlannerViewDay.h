// CKvoPPlannerViewDay: one or more consecutive days on a time grid, with a time bar of hour
// labels, a caption row of dates and an all-day area for long appointments. Timed
// appointments are boxes placed by their times, split into side-by-side columns where they
// overlap. CKvoPPlannerViewWorkWeek is the same view fixed to Monday to Friday.
#pragma once
#include "uiframework/planner/PlannerView.h"

class CKvoPPlannerViewDay : public CKvoPPlannerView {
    DECLARE_DYNAMIC(CKvoPPlannerViewDay)
public:
    CKvoPPlannerViewDay();
    ~CKvoPPlannerViewDay() override = default;

    virtual void PaintDayCaptions(CDC* dc, const CRect& rect);
    virtual void PaintAllDayArea(CDC* dc, const CRect& rect);
    virtual void PaintNowMark(CDC* dc, const CRect& rect);
    virtual void PaintTimeBar(CDC* dc, const CRect& rect, BOOL todayShown);
    virtual void PaintDurationBars(CDC* dc);
    virtual COleDateTime GetNextRangeStart() const { return m_dtFirst + COleDateTimeSpan(1, 0, 0, 0); }
    virtual COleDateTime GetPrevRangeStart() const { return m_dtFirst - COleDateTimeSpan(1, 0, 0, 0); }

    COleDateTime CalcRangeStart(const COleDateTime& date) const override;
    BOOL IsInSelection(const COleDateTime& date) const override;
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE) override;
    COleDateTime DateAtPoint(const CPoint& point) const override;
    void SetCurrentDate(const COleDateTime& date) override;
    void SetDateRange(const COleDateTime& first, const COleDateTime& last) override;
    BOOL HasShadows() const override { return TRUE; }
    void GetCaptionFormats(CStringArray& formats) const override;
    void LayoutAreas(CDC* dc, const CRect& client) override;
    void LayoutDays() override;
    void LayoutAppointments() override;
    void UpdateScrollBar() override;
    int HitTest(const CPoint& point) const override;
    int HitTestArea(const CPoint& point) const override;
    void MarkVisible(const COleDateTime& date, const CRect& rect, BOOL whole) override;
    void Paint(CDC* dc, const CRect& client) override;
    void PaintBackground(CDC* dc, const CRect& rect) override;
    BYTE PaintAppointments(CDC* dc, const CRect& rect, const COleDateTime& date) override;
    void PaintAppointment(CDC* dc, CKvoPAppointment* appointment, CKvoPAppointmentDayPart& part) override;
    BOOL OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    BOOL OnTimer(UINT_PTR id) override;
    CRect GetContentRect() const override;
    void Activate(CKvoPPlannerManagerCtrl* owner, const CKvoPPlannerView* previous) override;
    void Deactivate() override;
    COleDateTimeSpan GetStepSpan() const override { return COleDateTimeSpan(0, 0, GetTimeDelta(), 0); }
    void EditAppointment(CKvoPAppointment* appointment) override;
    void AddMoreIcons(BYTE flags, const CRect& dayRect) override;
    // Over the all-day area the dragged copies become all-day at the pointer's date, elsewhere
    // long ones become timed at the pointer's time; the drag refresh is 2 when that area is
    // involved.
    DROPEFFECT TrackDrag(COleDataObject* data, DWORD keyState, const CPoint& point) override;

    const CRect& GetTimeBarRect() const { return m_rectTimeBar; }
    int GetCaptionHeight() const { return m_nCaptionHeight; }
    int GetAllDayHeight() const { return m_nAllDayHeight; }
    // The label of an hour in the time bar with one row per hour.
    static CString HourLabel(int hour, BOOL is24, const CString& am, const CString& pm);

protected:
    // The first and last selected cells snap to the grid of the time scale.
    COleDateTime CellStart(const COleDateTime& date) const;
    COleDateTime CellEnd(const COleDateTime& date) const;
    BOOL IsTodayShown() const;
    void StopMinuteTimer();
    // Moves to the range holding the current date when it left the shown range.
    BOOL EnsureCurrentInRange();

    CRect m_rectTimeBar;
    int m_nCaptionHeight = 0;
    int m_nAllDayHeight = 0;
    COleDateTime m_dtNow;
    UINT_PTR m_nMinuteTimer = 0;
};

class CKvoPPlannerViewWorkWeek : public CKvoPPlannerViewDay {
    DECLARE_DYNAMIC(CKvoPPlannerViewWorkWeek)
public:
    CKvoPPlannerViewWorkWeek();

    COleDateTime GetNextRangeStart() const override { return m_dtFirst + COleDateTimeSpan(7, 0, 0, 0); }
    COleDateTime GetPrevRangeStart() const override { return m_dtFirst - COleDateTimeSpan(7, 0, 0, 0); }
    COleDateTime CalcRangeStart(const COleDateTime& date) const override;
    void SetCurrentDate(const COleDateTime& date) override;
    void SetDateRange(const COleDateTime& first, const COleDateTime& last) override {}
    void Activate(CKvoPPlannerManagerCtrl* owner, const CKvoPPlannerView* previous) override;
};
