/*
 * Overrides the OLE drop-source callbacks: it records whether Escape ended the drag and whether
 * the drag began, and swaps in the move or copy cursor given to SetCursors.
 */
#include "uiframework/planner/PlannerDragSource.h"

SCODE CKvoPPlannerDragSource::QueryContinueDrag(BOOL escapePressed, DWORD keyState) {
    m_bEscapePressed = escapePressed;
    return COleDropSource::QueryContinueDrag(escapePressed, keyState);
}

SCODE CKvoPPlannerDragSource::GiveFeedback(DROPEFFECT effect) {
    // The scroll bit is masked off first, so MOVE|SCROLL picks the move cursor. Any other effect,
    // or a missing cursor, gets the base class's feedback.
    HCURSOR cursor = (effect & ~DROPEFFECT_SCROLL) == DROPEFFECT_COPY   ? m_hcurCopy
                     : (effect & ~DROPEFFECT_SCROLL) == DROPEFFECT_MOVE ? m_hcurMove
                                                                        : nullptr;
    if (!cursor) return COleDropSource::GiveFeedback(effect);
    ::SetCursor(cursor);
    return S_OK;
}

BOOL CKvoPPlannerDragSource::OnBeginDrag(CWnd* wnd) {
    m_bDragStarted = COleDropSource::OnBeginDrag(wnd);
    return m_bDragStarted;
}

void CKvoPPlannerDragSource::Reset() {
    m_bEscapePressed = m_bDragStarted = FALSE;
    if (m_hcurMove) ::DestroyCursor(m_hcurMove);
    if (m_hcurCopy) ::DestroyCursor(m_hcurCopy);
    m_hcurMove = m_hcurCopy = nullptr;
}
