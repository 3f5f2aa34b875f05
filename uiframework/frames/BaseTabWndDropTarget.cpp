// The OLE drop target of a tab window: a drag hovering over a tab activates it.
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarButton.h"

BOOL CKvoPTabDropTarget::Register(CKvoPBaseTabWnd* pOwner) {
    m_pOwner = pOwner;
    return COleDropTarget::Register(pOwner);
}

BOOL CKvoPTabDropTarget::IsButtonDrag(COleDataObject* pDataObject) {
    return CKvoPToolBar::IsCustomizeMode() && pDataObject &&
           pDataObject->IsDataAvailable((CLIPFORMAT)KvoGetButtonClipboardFormat());
}

DROPEFFECT CKvoPTabDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    if (m_pOwner && IsButtonDrag(pDataObject)) return m_pOwner->OnDragEnter(pDataObject, dwKeyState, point);
    return OnDragOver(pWnd, pDataObject, dwKeyState, point);
}

DROPEFFECT CKvoPTabDropTarget::OnDragOver(CWnd*, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    if (!m_pOwner) return DROPEFFECT_NONE;
    if (IsButtonDrag(pDataObject)) return m_pOwner->OnDragOver(pDataObject, dwKeyState, point);
    // Anything else: the tab under the cursor comes to the front, the window takes nothing.
    CPoint at = point;
    const int tab = m_pOwner->GetTabFromPoint(at);
    if (tab >= 0 && tab != m_pOwner->GetActiveTab()) m_pOwner->SetActiveTab(tab);
    return DROPEFFECT_NONE;
}

BOOL CKvoPTabDropTarget::OnDrop(CWnd*, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    if (!m_pOwner || !IsButtonDrag(pDataObject)) return FALSE;
    return m_pOwner->OnDrop(pDataObject, dropEffect, point);
}

void CKvoPTabDropTarget::OnDragLeave(CWnd*) {
    if (m_pOwner) m_pOwner->OnDragLeave();
}
