// CKvoPPlannerPrintDay: days on a time scale, with an hour column, an all-day area for long
// appointments and timed appointments split into side-by-side columns where they overlap.
// CKvoPPlannerPrintDual prints the day layout in the left half of the page and the week
// layout in the right half.
#pragma once
#include <memory>
#include "uiframework/planner/PlannerPrint.h"
#include "uiframework/planner/PlannerPrintWeek.h"

class CKvoPPlannerPrintDay : public CKvoPPlannerPrint {
    DECLARE_DYNCREATE(CKvoPPlannerPrintDay)
public:
    virtual void OnDrawDayCaptions(CDC* dc, const CRect& row);
    virtual void OnDrawAllDayArea(CDC* dc, const CRect& area);
    virtual void OnDrawTimeBar(CDC* dc, const CRect& rect);
    virtual void OnDrawDurationBars(CDC* dc);

    void CalculateDates(const COleDateTime& date) override;
    void GetCaptionFormatStrings(CStringArray& formats) const override;
    void AdjustClientArea(CDC* dc, CRect& client) override;
    void AdjustDayRects() override;
    void AdjustAppointments() override;
    void CheckVisibleAppointments(const COleDateTime& date, const CRect& area, BOOL whole) override;
    void OnDrawPageHeader(CDC* dc) override;
    void OnDrawClient(CDC* dc) override;
    void OnDrawAppointment(CDC* dc, CKvoPAppointment* appointment, CKvoPAppointmentDayPart& part) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;

    const CRect& GetTimeBarRect() const { return m_rectTimeBar; }
    int GetAllDayHeight() const { return m_nAllDayHeight; }

protected:
    int SlotMinutes() const;

    CRect m_rectTimeBar;
    int m_nCaptionRowHeight = 0;
    int m_nAllDayHeight = 0;
    int m_nTimeScale = 0;
};

class CKvoPPlannerPrintDual : public CKvoPPlannerPrint {
    DECLARE_DYNCREATE(CKvoPPlannerPrintDual)
public:
    CKvoPPlannerPrintDual();

    void SetShowEndTime(BOOL show) override { m_Week->SetShowEndTime(show); }
    BOOL IsShowEndTime() const override { return m_Week->IsShowEndTime(); }
    void OnBeginPrinting(CDC* dc, CPrintInfo* info, CKvoPPlannerManagerCtrl* planner) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void SetDrawPageHeader(BOOL draw) override;
    // The halves carry the headers; the page has none of its own.
    void AdjustPageHeader(CDC* dc) override { m_rectPageHeader.SetRectEmpty(); }

    CKvoPPlannerPrintDay& GetDayPrint() { return *m_Day; }
    CKvoPPlannerPrintWeek& GetWeekPrint() { return *m_Week; }

protected:
    std::unique_ptr<CKvoPPlannerPrintDay> m_Day;
    std::unique_ptr<CKvoPPlannerPrintWeek> m_Week;
};
