// CKvoPPlannerTextEdit: the edit window an appointment makes for in-place editing of its
// description. Enter stores the typed text, Escape discards it; losing the focus stores it
// too (the planner control hears EN_KILLFOCUS and ends the editing).
#pragma once
#include <windows.h>
#include "platform/Controls.h"

class CKvoPAppointment;

class CKvoPPlannerTextEdit : public CEdit {
    DECLARE_DYNAMIC(CKvoPPlannerTextEdit)
public:
    explicit CKvoPPlannerTextEdit(CKvoPAppointment* owner) : m_pOwner(owner) {}
    CKvoPAppointment* GetOwner() const { return m_pOwner; }

    // Enter and Escape end the editing and are consumed; the editor is gone afterwards.
    BOOL PreTranslateMessage(MSG* msg) override;

private:
    CKvoPAppointment* m_pOwner;
};
