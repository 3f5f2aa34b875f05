// CKvoPPlannerViewMonth: whole weeks (five by default) as a grid of day cells under a row of
// weekday names. Each cell lists its day's appointments as bars, long ones first, a long one
// keeping its row across a week; Saturday and Sunday may share a column. The scroll bar steps
// by whole weeks.
#pragma once
#include "uiframework/planner/PlannerView.h"

class CKvoPPlannerViewMonth : public CKvoPPlannerView {
    DECLARE_DYNAMIC(CKvoPPlannerViewMonth)
public:
    CKvoPPlannerViewMonth();

    virtual void PaintWeekdayCaptions(CDC* dc, const CRect& rect);

    COleDateTime CalcRangeStart(const COleDateTime& date) const override;
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE) override;
    void SetCurrentDate(const COleDateTime& date) override;
    // Shows (last - first) rounded up to whole weeks, 14 to 42 days.
    void SetDateRange(const COleDateTime& first, const COleDateTime& last) override;
    void SetMergeWeekend(BOOL merge) override;
    BOOL IsMergeWeekend() const override { return m_bMergeWeekend; }
    void SetShowEndTime(BOOL show) override;
    BOOL IsShowEndTime() const override { return m_bShowEndTime; }
    void SetTimeAsClocks(BOOL clocks) override;
    BOOL IsTimeAsClocks() const override { return m_bTimeAsClocks; }
    void GetCaptionFormats(CStringArray& formats) const override;
    void LayoutAreas(CDC* dc, const CRect& client) override;
    void LayoutDays() override;
    void LayoutAppointments() override;
    void UpdateScrollBar() override;
    void Paint(CDC* dc, const CRect& client) override;
    void PaintBackground(CDC* dc, const CRect& rect) override;
    void PaintHeaderBar(CDC* dc, const CRect& rect, int cellWidth) override;
    BOOL OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void Activate(CKvoPPlannerManagerCtrl* owner, const CKvoPPlannerView* previous) override;
    BOOL CanResize(int code) const override {
        return code == KVOP_PLANNER_HIT_APPOINTMENT_LEFT || code == KVOP_PLANNER_HIT_APPOINTMENT_RIGHT;
    }
    void AddMoreIcons(BYTE flags, const CRect& dayRect) override;

    int GetWeekdayCaptionHeight() const { return m_nWeekdayCaptionHeight; }
    int GetColumnWidth() const { return m_nColumnWidth; }
    // The texts of the weekday row, one a column.
    void GetWeekdayNames(CStringArray& names) const;
    // The text of a day cell's caption that fits the width.
    CString DayCaptionText(CDC* dc, const COleDateTime& date, BOOL firstCell, int width) const;

protected:
    int m_nWeekdayCaptionHeight = 0;
    int m_nShownDays = 35;
    BOOL m_bShowEndTime = TRUE;
    BOOL m_bTimeAsClocks = FALSE;
    BOOL m_bMergeWeekend = TRUE;
    int m_nColumnWidth = 0;
};
