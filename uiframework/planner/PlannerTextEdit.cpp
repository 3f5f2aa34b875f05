#include "uiframework/planner/PlannerTextEdit.h"
#include "uiframework/planner/Appointment.h"

IMPLEMENT_DYNAMIC(CKvoPPlannerTextEdit, CEdit)

BOOL CKvoPPlannerTextEdit::PreTranslateMessage(MSG* msg) {
    if (msg->message >= WM_KEYDOWN && msg->message <= WM_KEYLAST &&
        (msg->wParam == VK_RETURN || msg->wParam == VK_ESCAPE)) {
        // Only a key press ends the editing; its release and character are swallowed.
        if (msg->message == WM_KEYDOWN && m_pOwner) m_pOwner->EndEdit(msg->wParam == VK_ESCAPE);
        return TRUE;
    }
    return CEdit::PreTranslateMessage(msg);
}
