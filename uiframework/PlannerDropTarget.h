// CKvoPPlannerDropTarget: the drop target of a planner control. Only data in the planner's
// private format is taken; the rest is refused with no effect.
#pragma once
#include "platform/OleDragDrop.h"

class CKvoPPlannerManagerCtrl;

class CKvoPPlannerDropTarget : public COleDropTarget {
public:
    explicit CKvoPPlannerDropTarget(CKvoPPlannerManagerCtrl* planner) : m_pPlanner(planner) {}

    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDropEx(CWnd* wnd, COleDataObject* data, DROPEFFECT dropDefault, DROPEFFECT dropList,
                        CPoint point) override;
    void OnDragLeave(CWnd* wnd) override;

private:
    CKvoPPlannerManagerCtrl* m_pPlanner;
};
