// CKvoPPlannerDragSource: the drop source of the planner control's drags. It remembers whether
// the last drag was ended with Escape and whether it started, and shows its own cursors for
// copy and move when it has them (the control sets none: the system's cursors show).
#pragma once
#include <windows.h>
#include "platform/OleDragDrop.h"

class CKvoPPlannerDragSource : public COleDropSource {
public:
    ~CKvoPPlannerDragSource() override { Reset(); }

    SCODE QueryContinueDrag(BOOL escapePressed, DWORD keyState) override;
    SCODE GiveFeedback(DROPEFFECT effect) override;
    BOOL OnBeginDrag(CWnd* wnd) override;
    // Clears both flags and destroys the cursors.
    void Reset();

    BOOL IsEscapePressed() const { return m_bEscapePressed; }
    BOOL IsDragStarted() const { return m_bDragStarted; }
    // Owned from then on.
    void SetCursors(HCURSOR move, HCURSOR copy) {
        m_hcurMove = move;
        m_hcurCopy = copy;
    }

private:
    BOOL m_bEscapePressed = FALSE;
    BOOL m_bDragStarted = FALSE;
    HCURSOR m_hcurMove = nullptr;
    HCURSOR m_hcurCopy = nullptr;
};
