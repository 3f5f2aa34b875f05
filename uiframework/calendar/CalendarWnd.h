// CKvoPCalendarWnd: the framework's month calendar. It shows as many whole months as fit its
// client area, each block with a title, a row of day-of-week captions and six rows of days,
// optional week numbers, arrows to page through the months (held down they repeat, faster
// after eleven steps), a month picker on the titles and an optional Today button.
//
// It keeps a set of selected dates (one, or many with multiple selection, by clicking, dragging
// over days or over whole weeks in the week column) and a set of marked dates drawn in bold.
// A selection change is reported to a calendar bar parent, else by the registered message
// KVO_CALENDAR_ON_SELCHANGED (wParam 0, lParam the calendar's window) to the owner; a clicked
// date goes to a calendar bar parent or to the date-time control that dropped it down.
//
// Created with WS_POPUP it is the drop-down of a date-time control: a topmost tool window
// under the control that deletes itself when its window goes.
//
// Linked to a planner control, the calendar shows the planner's days selected and its days with
// timed appointments in bold (the planner keeps both up to date), passes its keys to the
// planner, and takes appointments dragged in the planner's format: dropped on a day of a shown
// month they move there (Ctrl copies them).
#pragma once
#include <windows.h>
#include <set>
#include <map>
#include <memory>
#include <vector>
#include "platform/Geometry.h"
#include "platform/OleDragDrop.h"
#include "platform/OleDateTime.h"
#include "platform/String.h"
#include "platform/Wnd.h"
#include "uiframework/calendar/AppointmentDropTarget.h"
#include "uiframework/calendar/CalendarPlanner.h"

class CKvoPDateTimeCtrl;

// Sent when a calendar's selection changes: wParam 0, lParam the sending window.
extern UINT KVO_CALENDAR_ON_SELCHANGED;

class CKvoPCalendarWnd : public CWnd, public CKvoPAppointmentDropSite {
public:
    static constexpr UINT kTodayButtonId = 101;
    static constexpr UINT kRepeatTimer = 1;
    static constexpr UINT kRepeatFirstDelay = 300;  // ms between the first eleven steps of an arrow
    static constexpr UINT kRepeatFastDelay = 100;   // ms after them
    static constexpr int kRepeatSlowSteps = 11;

    CKvoPCalendarWnd();
    ~CKvoPCalendarWnd() override;

    // A child calendar, or with WS_POPUP the drop-down of pParentWnd (a date-time control).
    virtual BOOL Create(DWORD dwStyle, const CRect& rect, CWnd* pParentWnd, UINT nID);

    // --- selection
    // Selects the date (its day); with bAdd and multiple selection it joins the selection,
    // otherwise it replaces it. A date outside the shown months brings its month into view.
    void SetDate(const COleDateTime& date, BOOL bAdd, BOOL bNotify, BOOL bRedraw);
    void SetDate(const COleDateTime& date) { SetDate(date, FALSE, TRUE, TRUE); }
    // The first selected date; an invalid date when nothing is selected.
    COleDateTime GetDate() const;
    void UnselectDate(const COleDateTime& date, BOOL bNotify, BOOL bRedraw);
    void ClearSelectedDates(BOOL bNotify, BOOL bRedraw);
    // Replaces the selection (multiple selection only).
    void SetSelectedDates(const std::vector<COleDateTime>& dates, BOOL bNotify, BOOL bRedraw);
    void GetSelectedDates(std::vector<COleDateTime>& dates) const;
    BOOL IsDateSelected(const COleDateTime& date) const;
    int GetSelectedCount() const { return (int)m_SelectedDates.size(); }

    // --- marks: dates drawn in bold; only those within the shown months are kept
    void MarkDates(const std::vector<COleDateTime>& dates, BOOL bRedraw);
    BOOL IsDayMarked(int year, int month, int day) const;
    int GetMarkedCount() const { return (int)m_MarkedDates.size(); }

    // --- options
    void EnableMultipleSelection(BOOL bEnable, int nLimit = -1);
    BOOL IsMultipleSelection() const { return m_bMultipleSelection; }
    void EnableWeekNumbers(BOOL bShow = TRUE);
    BOOL AreWeekNumbersShown() const { return m_bShowWeekNumbers; }
    void SetStretchMode(BOOL bStretch) { m_bStretch = bStretch; }
    void EnableGradientTitles(BOOL bEnable) { m_bGradientTitles = bEnable; }
    // Shows the Today button under the months; lays out again when the window exists.
    void EnableTodayButton(BOOL bShow = TRUE);
    BOOL IsTodayButtonShown() const { return m_bShowTodayButton; }
    CWnd* GetTodayButton() { return &m_wndTodayButton; }
    void SetFirstDayOfWeek(int nDay) { m_nFirstDayOfWeek = ((nDay % 7) + 7) % 7; }
    int GetFirstDayOfWeek() const { return m_nFirstDayOfWeek; }
    std::map<double, COLORREF>& DateColors() { return m_DateColors; }

    // --- the months shown
    void SetFirstMonth(int month, int year, BOOL bRedraw = TRUE);
    int GetFirstMonth() const { return m_nFirstMonth; }
    int GetFirstYear() const { return m_nFirstYear; }
    void GoToPrevMonth();
    void GoToNextMonth();
    COleDateTime GetFirstVisibleDate() const { return m_dateFirst; }
    COleDateTime GetLastVisibleDate() const { return m_dateLast; }
    int GetMonthsShown() const { return m_nMonths; }
    int GetMonthColumns() const { return m_nMonthColumns; }
    CSize GetMonthSize() const { return CSize(m_nMonthWidth, m_nMonthHeight); }
    CSize GetCellSize() const { return CSize(m_nCellWidth, m_nCellHeight); }
    CSize GetMargins() const { return CSize(m_nHorzMargin, m_nVertMargin); }
    CRect GetPrevArrowRect() const { return m_rectPrev; }
    CRect GetNextArrowRect() const { return m_rectNext; }
    // The week number of each block's first row (with week numbers shown).
    const std::vector<int>& GetWeekNumbers() const { return m_WeekNumbers; }
    // The number shown beside a row of a block: the first row's week plus the row, 54 read as 1.
    int GetRowWeekNumber(int nBlock, int nRow) const;
    // The cells before the 1st of a month in its first row.
    int GetLeadingCells(int month, int year) const;
    BOOL IsPickerOpen() const { return m_bPickerOpen; }
    void SetPickerOpen(BOOL bOpen) { m_bPickerOpen = bOpen; }
    BOOL IsPopupMode() const { return m_bPopup; }
    BOOL IsRepeatAccelerating() const { return m_bAccelerating; }
    UINT GetRepeatDelay() const { return m_nRepeatDelay; }

    // --- hit tests (client coordinates)
    // The date of the day cell under the point; *pnMonthDelta -1, 0 or +1 for a day of the
    // previous, same or next month of its block. An invalid date when no shown day is there.
    COleDateTime HitTest(CPoint pt, int* pnMonthDelta = nullptr) const;
    // The same, but only days of their block's own month.
    COleDateTime HitTestOwnMonth(CPoint pt) const;
    // The first date of the week row under the point (only in the week column when asked).
    COleDateTime HitTestWeek(CPoint pt, BOOL bWeekColumnOnly) const;
    // The block whose title holds the point, -1 for none; the title's rectangle in *pRect.
    int HitTestTitle(CPoint pt, CRect* pRect = nullptr) const;
    int GetBlockIndex(int year, int month) const;
    CRect GetBlockRect(int nBlock) const;
    CRect GetDayRect(const COleDateTime& date) const;
    CRect GetCalendarArea() const { return m_rectCalendar; }

    // Lays the months out again (sizes from the fonts and the client area); redraws when asked.
    void RecalcLayout(BOOL bRedraw = TRUE);

    // Called after the selection changed: a calendar bar parent is told, else the owner gets
    // KVO_CALENDAR_ON_SELCHANGED.
    virtual void OnSelectionChanged();
    virtual void OnDrawMonth(CDC* pDC, CRect rect, int nBlock);

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // --- the linked planner (not owned); linking works both ways, null unlinks
    void SetPlanner(CKvoPCalendarPlanner* pPlanner);
    CKvoPCalendarPlanner* GetPlanner() const { return m_pPlanner; }
    // Appointments dragged over the calendar (client points): a day of a block's own month
    // under the point takes them, moved (copied with Ctrl) by the planner's DropAtDate.
    BOOL TakesData(COleDataObject* pDataObject) const override {
        return m_pPlanner && m_pPlanner->IsPlannerData(pDataObject);
    }
    DROPEFFECT OnDragEnter(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    void OnDragLeave() override;
    BOOL OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    // The day cell outlined while appointments are dragged over it (empty when none).
    CRect GetDropMarkerRect() const { return m_rectDropMarker; }
    CKvoPAppointmentDropTarget* GetDropTarget() const { return m_pDropTarget.get(); }

    // The date-time control a popup calendar reports to (set by Create in popup mode).
    CKvoPDateTimeCtrl* m_pOwnerDateTime = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;

    int OnCreate();
    void OnPaint();
    // The whole client area: background, months and arrows (also for WM_PRINTCLIENT).
    void DrawCalendar(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    BOOL OnSetCursor();
    void OnToday();
    void OnKillFocus(HWND hwndNew);
    // The drop-down calendar closes, giving the date-time control the date (or none).
    void CloseDropDown(const COleDateTime* pDate);

    // The month (1-12) and year of a block.
    void GetBlockMonth(int nBlock, int& month, int& year) const;
    // The date a block's cell shows; FALSE for an empty cell (neighbouring days outside the
    // first and last blocks). *pnDelta -1, 0, +1 as in HitTest.
    BOOL GetCellDate(int nBlock, int nCell, COleDateTime& date, int* pnDelta) const;
    CRect GetCellRect(int nBlock, int nCell) const;
    CRect GetGridRect(int nBlock) const;
    void RedrawDate(const COleDateTime& date);
    BOOL IsVisible(const COleDateTime& date) const;
    // The first and last visible dates from the first month and the months shown.
    void UpdateVisibleDates();
    // The drag's range of days, ordered, the end moved on by 6 days in a week drag.
    BOOL GetDragRange(COleDateTime& first, COleDateTime& last) const;
    void StopRepeat();
    // The drop target is registered while a planner is linked to a child calendar window.
    void UpdateDropTarget();
    void SetDropMarker(const CRect& rect);

    // --- fields
    std::set<double> m_SelectedDates;
    std::set<double> m_MarkedDates;
    std::map<double, COLORREF> m_DateColors;
    BOOL m_bStretch = FALSE;
    BOOL m_bShowWeekNumbers = FALSE;
    BOOL m_bGradientTitles = FALSE;
    int m_nMonthWidth = 0, m_nMonthHeight = 0;
    int m_nMonths = 1, m_nMonthColumns = 1;
    int m_nCellWidth = 0, m_nCellHeight = 0;
    int m_nFirstMonth = 1, m_nFirstYear = 2000;
    int m_nFirstDayOfWeek = 0;
    CString m_strDayCaptions[7];
    CRect m_rectPrev, m_rectNext;
    BOOL m_bAccelerating = FALSE;
    int m_nRepeatSteps = 0;
    BOOL m_bRepeatNext = FALSE;
    CRect m_rectRepeat;
    UINT m_nRepeatDelay = 0;
    BOOL m_bShowTodayButton = FALSE;
    CWnd m_wndTodayButton;
    COleDateTime m_dateFirst, m_dateLast;
    BOOL m_bMultipleSelection = FALSE;
    int m_nMaxSelDates = -1;
    COLORREF m_colours[5] = {};
    COleDateTime m_dateDragAnchor, m_dateDragEnd;  // invalid when none
    BOOL m_bWeekDrag = FALSE;
    BOOL m_bSelectionChanged = FALSE;
    int m_nVertMargin = 2, m_nHorzMargin = 2;
    int m_nWeekColumnWidth = 0, m_nRightMargin = 0;
    std::vector<int> m_WeekNumbers;
    CRect m_rectCalendar;
    BOOL m_bPickerOpen = FALSE;
    BOOL m_bKeepSelectionInView = FALSE;
    BOOL m_bPopup = FALSE;
    CKvoPCalendarPlanner* m_pPlanner = nullptr;
    std::unique_ptr<CKvoPAppointmentDropTarget> m_pDropTarget;
    CRect m_rectDropMarker;
};
