// CKvoPPlannerPrintWeek: one week in two columns of three cells, Saturday and Sunday sharing
// the last; each day lists its appointments as stacked bands.
#pragma once
#include "uiframework/planner/PlannerPrint.h"

class CKvoPPlannerPrintWeek : public CKvoPPlannerPrint {
    DECLARE_DYNCREATE(CKvoPPlannerPrintWeek)
public:
    void SetShowEndTime(BOOL show) override { m_bShowEndTime = show; }
    BOOL IsShowEndTime() const override { return m_bShowEndTime; }
    void CalculateDates(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) const override;
    CString GetPageHeaderText() const override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void OnDrawClient(CDC* dc) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

protected:
    BOOL m_bShowEndTime = TRUE;
};
