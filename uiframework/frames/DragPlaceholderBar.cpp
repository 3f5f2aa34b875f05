/*
 * Creates the placeholder pane hidden, zero-sized and with an empty caption under a parent that
 * already has a window, with the placeholder id.
 */
#include "uiframework/frames/DragPlaceholderBar.h"

IMPLEMENT_DYNCREATE(CKvoPDragPlaceholderBar, CKvoPDockingControlBar)

BEGIN_MESSAGE_MAP(CKvoPDragPlaceholderBar, CKvoPDockingControlBar)
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

BOOL CKvoPDragPlaceholderBar::CreatePlaceholder(CWnd* pParent) {
    if (!pParent || !pParent->m_hWnd) return FALSE;
    return Create(L"", pParent, CRect(0, 0, 0, 0), FALSE, kvoPlaceholderBarId, WS_CHILD | CBRS_ALIGN_LEFT);
}
