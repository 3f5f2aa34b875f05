// CKvoPPlannerViewWeek: one week as six cells in two columns of three, like a desk diary;
// Saturday and Sunday share the last cell. Each cell lists its day's appointments as one-line
// bars; the scroll bar steps by whole weeks.
#pragma once
#include "uiframework/planner/PlannerView.h"

class CKvoPPlannerViewWeek : public CKvoPPlannerView {
    DECLARE_DYNAMIC(CKvoPPlannerViewWeek)
public:
    CKvoPPlannerViewWeek();

    COleDateTime CalcRangeStart(const COleDateTime& date) const override;
    void SetSelection(const COleDateTime& start, const COleDateTime& end, BOOL redraw = TRUE) override;
    void SetCurrentDate(const COleDateTime& date) override;
    void SetShowEndTime(BOOL show) override;
    BOOL IsShowEndTime() const override { return m_bShowEndTime; }
    void SetTimeAsClocks(BOOL clocks) override;
    BOOL IsTimeAsClocks() const override { return m_bTimeAsClocks; }
    void GetCaptionFormats(CStringArray& formats) const override;
    void LayoutAreas(CDC* dc, const CRect& client) override { UpdateScrollBar(); }
    void LayoutDays() override;
    void LayoutAppointments() override;
    void UpdateScrollBar() override;
    void Paint(CDC* dc, const CRect& client) override;
    void PaintBackground(CDC* dc, const CRect& rect) override;
    BOOL OnVScroll(UINT code, UINT position, CScrollBar* scrollBar) override;
    BOOL OnKeyDown(UINT key, UINT repeat, UINT flags) override;
    void Activate(CKvoPPlannerManagerCtrl* owner, const CKvoPPlannerView* previous) override;
    BOOL CanResize(int code) const override {
        return code == KVOP_PLANNER_HIT_APPOINTMENT_LEFT || code == KVOP_PLANNER_HIT_APPOINTMENT_RIGHT;
    }
    void AddMoreIcons(BYTE flags, const CRect& dayRect) override;

protected:
    BOOL m_bShowEndTime = TRUE;
    BOOL m_bTimeAsClocks = FALSE;
};
