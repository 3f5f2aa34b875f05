/*
 * Draws a menu-bar window-command button through the visual manager at the system menu-button
 * size, and keeps the command code when the button is copied from another button of the same
 * class.
 */
#include "uiframework/frames/ToolbarMenuButtonsButton.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPToolbarMenuButtonsButton, CKvoPToolbarButton)

void CKvoPToolbarMenuButtonsButton::CopyFrom(const CKvoPToolbarButton& src) {
    CKvoPToolbarButton::CopyFrom(src);
    // The cast gives null for a source of another class, and the command then stays as it was.
    if (auto* other = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButtonsButton, const_cast<CKvoPToolbarButton*>(&src)))
        m_uiSystemCommand = other->m_uiSystemCommand;
}

SIZE CKvoPToolbarMenuButtonsButton::OnCalculateSize(CDC*, const CSize&, BOOL) {
    return CSize(::GetSystemMetrics(SM_CXMENUSIZE), ::GetSystemMetrics(SM_CYMENUSIZE));
}

void CKvoPToolbarMenuButtonsButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL, BOOL,
                                           BOOL bHighlight, BOOL, BOOL) {
    if (CKvoPVisualManager* look = CKvoPVisualManager::GetInstance())
        look->OnDrawMenuSystemButton(pDC, rect, m_uiSystemCommand, m_nStyle, bHighlight);
}
