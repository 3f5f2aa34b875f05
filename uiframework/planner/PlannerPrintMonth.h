// CKvoPPlannerPrintMonth: a grid of weeks under a row of weekday names, each day listing its
// appointments as stacked bands; a long appointment keeps its band across a week row.
#pragma once
#include "uiframework/planner/PlannerPrint.h"

class CKvoPPlannerPrintMonth : public CKvoPPlannerPrint {
    DECLARE_DYNCREATE(CKvoPPlannerPrintMonth)
public:
    virtual void OnDrawWeekdayHeader(CDC* dc, const CRect& row);

    void SetMergeWeekend(BOOL merge) override { m_bMergeWeekend = merge; }
    BOOL IsMergeWeekend() const override { return m_bMergeWeekend; }
    void SetShowEndTime(BOOL show) override { m_bShowEndTime = show; }
    BOOL IsShowEndTime() const override { return m_bShowEndTime; }
    void CalculateDates(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) const override;
    CString GetPageHeaderText() const override;
    void AdjustClientArea(CDC* dc, CRect& client) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void OnDrawClient(CDC* dc) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

    // The text of a day cell's caption that fits its width.
    CString DayCaptionText(CDC* dc, const COleDateTime& date, BOOL firstCell, int width) const;

protected:
    // The first day of the printed weeks (1 Sunday ... 7 Saturday).
    int FirstWeekday() const;

    int m_nWeekdayHeight = 0;
    BOOL m_bShowEndTime = TRUE;
    BOOL m_bMergeWeekend = TRUE;
};
