/*
 * Checks a page button of an outlook-bar pane and scrolls the pane step by step until that button
 * fits inside the client area. KvoShowActivePageButton checks the pane and index, then calls
 * KvoScrollButtonIntoView.
 */
#include "uiframework/panes/PropertySheetNavigationPane.h"
#include "uiframework/panes/OutlookBarPane.h"

void KvoScrollButtonIntoView(CKvoPOutlookBarPane& pane, int iButton) {
    CKvoPToolbarButton* button = pane.GetButton(iButton);
    if (!button || !pane.m_hWnd) return;
    CRect client;
    pane.GetClientRect(&client);
    if (button->Rect().Height() >= client.Height()) return;
    while (button->Rect().top < client.top) {
        const int offset = pane.GetScrollOffset();
        pane.ScrollUp();
        // An unchanged offset means the pane cannot scroll any further, which ends the loop.
        if (pane.GetScrollOffset() == offset) break;
    }
    while (button->Rect().bottom > client.bottom) {
        const int offset = pane.GetScrollOffset();
        pane.ScrollDown();
        if (pane.GetScrollOffset() == offset) break;
    }
}

LRESULT KvoShowActivePageButton(CKvoPOutlookBarPane* pPane, int iButton) {
    if (iButton < 0 || !pPane || !pPane->m_hWnd || iButton >= pPane->GetCount()) return 0;
    pPane->SetButtonStyle(iButton, pPane->GetButtonStyle(iButton) | TBBS_CHECKED);
    KvoScrollButtonIntoView(*pPane, iButton);
    return 0;
}
