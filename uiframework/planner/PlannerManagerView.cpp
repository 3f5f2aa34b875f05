/*
 * A document view that hosts a planner control filling its client area. It creates the control
 * when the view is created, resizes it with the view and hands it the focus. Edit commands, clock
 * changes and printing are passed on to the control. As the planner's parent, the view receives
 * its registered notification messages and unpacks each one into a call to its own handler.
 */
#include "uiframework/planner/PlannerManagerView.h"

IMPLEMENT_DYNCREATE(CKvoPPlannerManagerView, CView)

BEGIN_MESSAGE_MAP(CKvoPPlannerManagerView, CView)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_COMMAND(KVOP_PLANNER_ID_EDIT_COPY, OnEditCopy)
ON_COMMAND(KVOP_PLANNER_ID_EDIT_CUT, OnEditCut)
ON_COMMAND(KVOP_PLANNER_ID_EDIT_PASTE, OnEditPaste)
ON_UPDATE_COMMAND_UI(KVOP_PLANNER_ID_EDIT_COPY, OnUpdateEditCopy)
ON_UPDATE_COMMAND_UI(KVOP_PLANNER_ID_EDIT_CUT, OnUpdateEditCut)
ON_UPDATE_COMMAND_UI(KVOP_PLANNER_ID_EDIT_PASTE, OnUpdateEditPaste)
ON_MESSAGE(WM_TIMECHANGE, OnTimeChangeMsg)
ON_REGISTERED_MESSAGE(KVOP_PLANNER_ADD_APPOINTMENT, OnPlannerAdded)
ON_REGISTERED_MESSAGE(KVOP_PLANNER_UPDATE_APPOINTMENT, OnPlannerUpdated)
ON_REGISTERED_MESSAGE(KVOP_PLANNER_REMOVE_APPOINTMENT, OnPlannerRemove)
ON_REGISTERED_MESSAGE(KVOP_PLANNER_REMOVE_ALL_APPOINTMENTS, OnPlannerRemovedAll)
ON_REGISTERED_MESSAGE(KVOP_PLANNER_LBUTTONDBLCLK, OnPlannerDblClick)
ON_REGISTERED_MESSAGE(KVOP_PLANNER_KEYDOWN, OnPlannerKeyDown)
ON_REGISTERED_MESSAGE(KVOP_PLANNER_ICONUPDOWN_CLICK, OnPlannerIconUpDown)
ON_REGISTERED_MESSAGE(KVOP_PLANNER_TYPE_CHANGED, OnPlannerTypeChanged)
ON_REGISTERED_MESSAGE(KVOP_PLANNER_DATE_CHANGED, OnPlannerDateChanged)
END_MESSAGE_MAP()

int CKvoPPlannerManagerView::OnCreate(LPCREATESTRUCT cs) {
    if (CView::OnCreate(cs) == -1) return -1;
    // The control starts with an empty rectangle and OnSize gives it the view's size; a failed
    // creation returns -1, which makes creating the view fail.
    if (!m_wndPlanner.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, 0)) return -1;
    return 0;
}

void CKvoPPlannerManagerView::OnSize(UINT type, int cx, int cy) {
    CWnd::OnSize(type, cx, cy);
    // The planner covers the whole client area: cx 800 and cy 600 place it at 0,0 with size 800 by
    // 600, without changing z-order or activation.
    if (HasPlanner()) m_wndPlanner.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKvoPPlannerManagerView::OnSetFocus(CWnd* oldWnd) {
    CWnd::OnSetFocus(oldWnd);
    // Focus is passed on so that keyboard input goes to the planner rather than to this view.
    if (HasPlanner()) m_wndPlanner.SetFocus();
}

void CKvoPPlannerManagerView::OnEditCopy() {
    // The test repeats the update handler's check, since a command can arrive without its menu
    // state having been refreshed.
    if (HasPlanner() && m_wndPlanner.CanCopy()) m_wndPlanner.Copy();
}

void CKvoPPlannerManagerView::OnEditCut() {
    if (HasPlanner() && m_wndPlanner.CanCut()) m_wndPlanner.Cut();
}

void CKvoPPlannerManagerView::OnEditPaste() {
    // Paste with the null date places the appointments at the planner's selection start.
    if (HasPlanner() && m_wndPlanner.CanPaste()) m_wndPlanner.Paste();
}

void CKvoPPlannerManagerView::OnUpdateEditCopy(CCmdUI* ui) {
    ui->Enable(HasPlanner() && m_wndPlanner.CanCopy());
}
void CKvoPPlannerManagerView::OnUpdateEditCut(CCmdUI* ui) {
    ui->Enable(HasPlanner() && m_wndPlanner.CanCut());
}
void CKvoPPlannerManagerView::OnUpdateEditPaste(CCmdUI* ui) {
    ui->Enable(HasPlanner() && m_wndPlanner.CanPaste());
}

LRESULT CKvoPPlannerManagerView::OnTimeChangeMsg(WPARAM wParam, LPARAM lParam) {
    // The planner gets the clock change through its own handler; the view always answers 0.
    if (HasPlanner()) m_wndPlanner.SendMessage(WM_TIMECHANGE, wParam, lParam);
    return 0;
}

BOOL CKvoPPlannerManagerView::OnPreparePrinting(CPrintInfo* info) {
    if (HasPlanner()) m_wndPlanner.OnPreparePrinting(info);
    // The planner's preparation runs without a print class, so it chooses a layout by view type;
    // any non-null info gives TRUE.
    return info != nullptr;
}

void CKvoPPlannerManagerView::OnBeginPrinting(CDC* dc, CPrintInfo* info) {
    if (HasPlanner()) m_wndPlanner.OnBeginPrinting(dc, info);
}

void CKvoPPlannerManagerView::OnPrint(CDC* dc, CPrintInfo* info) {
    if (HasPlanner()) m_wndPlanner.OnPrint(dc, info);
}

void CKvoPPlannerManagerView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
    if (HasPlanner()) m_wndPlanner.OnEndPrinting(dc, info);
}

LRESULT CKvoPPlannerManagerView::OnPlannerAdded(WPARAM, LPARAM lParam) {
    OnAppointmentAdded(reinterpret_cast<CKvoPAppointment*>(lParam));
    return 0;
}

LRESULT CKvoPPlannerManagerView::OnPlannerUpdated(WPARAM, LPARAM lParam) {
    OnAppointmentUpdated(reinterpret_cast<CKvoPAppointment*>(lParam));
    return 0;
}

LRESULT CKvoPPlannerManagerView::OnPlannerRemove(WPARAM, LPARAM lParam) {
    // The handler's result goes back to the planner's SendMessage, while the added and updated
    // handlers answer 0.
    return OnRemoveAppointment(reinterpret_cast<CKvoPAppointment*>(lParam));
}

LRESULT CKvoPPlannerManagerView::OnPlannerRemovedAll(WPARAM, LPARAM) {
    OnAllAppointmentsRemoved();
    return 0;
}

LRESULT CKvoPPlannerManagerView::OnPlannerDblClick(WPARAM wParam, LPARAM lParam) {
    // lParam packs two signed 16-bit coordinates; the short casts keep negative values, so a low
    // word of 0xFFF6 becomes -10.
    OnDblClick((UINT)wParam, (short)LOWORD(lParam), (short)HIWORD(lParam));
    return 0;
}

LRESULT CKvoPPlannerManagerView::OnPlannerKeyDown(WPARAM wParam, LPARAM lParam) {
    OnKeyDown((UINT)wParam, LOWORD(lParam), HIWORD(lParam));
    return 0;
}

LRESULT CKvoPPlannerManagerView::OnPlannerIconUpDown(WPARAM wParam, LPARAM) {
    // Only the up-icon hit code gives TRUE and any other code gives FALSE; the handler's result
    // goes back to the planner as 1 or 0.
    return OnIconUpDownClick(wParam == KVOP_PLANNER_HIT_ICON_UP) ? 1 : 0;
}

LRESULT CKvoPPlannerManagerView::OnPlannerTypeChanged(WPARAM wParam, LPARAM lParam) {
    OnTypeChanged((int)wParam, (int)lParam);
    return 0;
}

LRESULT CKvoPPlannerManagerView::OnPlannerDateChanged(WPARAM, LPARAM) {
    OnDateChanged();
    return 0;
}
