// CKvoPPlannerManagerView: a document view holding a planner control over its whole client
// area. It routes the edit commands and the printing steps to the control and turns the
// control's registered messages into operations a derived view overrides.
#pragma once
#include <windows.h>
#include "platform/CmdTarget.h"
#include "platform/PrintInfo.h"
#include "platform/View.h"
#include "uiframework/planner/PlannerManagerCtrl.h"

// The standard edit commands the view routes to its planner.
constexpr UINT KVOP_PLANNER_ID_EDIT_COPY = 57634;
constexpr UINT KVOP_PLANNER_ID_EDIT_CUT = 57635;
constexpr UINT KVOP_PLANNER_ID_EDIT_PASTE = 57637;

class CKvoPPlannerManagerView : public CView {
    DECLARE_DYNCREATE(CKvoPPlannerManagerView)
public:
    CKvoPPlannerManagerView() = default;

    virtual int HitTest(const CPoint& point) const { return m_wndPlanner.HitTest(point); }
    virtual void OnAppointmentAdded(CKvoPAppointment* appointment) {}
    virtual void OnAppointmentUpdated(CKvoPAppointment* appointment) {}
    // -1 keeps the appointment; for an occurrence 1 removes its series; 0 removes it.
    virtual LRESULT OnRemoveAppointment(CKvoPAppointment* appointment) { return 0; }
    virtual void OnAllAppointmentsRemoved() {}
    virtual void OnDblClick(UINT flags, int x, int y) {}
    virtual void OnKeyDown(UINT key, UINT repeat, UINT flags) {}
    virtual void OnSelectTimeRange(const COleDateTime& start, const COleDateTime& finish) {}
    // Non-zero: the click is handled and the planner does nothing more.
    virtual BOOL OnIconUpDownClick(BOOL up) { return FALSE; }
    virtual void OnTypeChanged(int oldType, int newType) {}
    virtual void OnDateChanged() {}

    void OnDraw(CDC* dc) override {}
    // The printing steps of a job (one page), forwarded to the planner while it has a window.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);

    CKvoPPlannerManagerCtrl& GetPlanner() { return m_wndPlanner; }

protected:
    int OnCreate(LPCREATESTRUCT cs);
    BOOL OnEraseBkgnd(CDC* dc) { return TRUE; }
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* oldWnd);
    void OnEditCopy();
    void OnEditCut();
    void OnEditPaste();
    void OnUpdateEditCopy(CCmdUI* ui);
    void OnUpdateEditCut(CCmdUI* ui);
    void OnUpdateEditPaste(CCmdUI* ui);
    LRESULT OnTimeChangeMsg(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlannerAdded(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlannerUpdated(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlannerRemove(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlannerRemovedAll(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlannerDblClick(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlannerKeyDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlannerIconUpDown(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlannerTypeChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnPlannerDateChanged(WPARAM wParam, LPARAM lParam);

    BOOL HasPlanner() const { return ::IsWindow(m_wndPlanner.GetSafeHwnd()); }

    CKvoPPlannerManagerCtrl m_wndPlanner;

    DECLARE_MESSAGE_MAP()
};
