// The framework property sheet's pane of large page buttons: showing the active page's button
// (checked and scrolled into view) when the sheet receives KVO_MSG_SHOW_ACTIVE_PAGE_BUTTON.
#pragma once
#include <windows.h>

class CKvoPOutlookBarPane;

// Posted or sent to the sheet without parameters; answered 0.
#define KVO_MSG_SHOW_ACTIVE_PAGE_BUTTON 0x7E9

// Scrolls the pane one button at a time until the button lies inside its client area (or the
// scroll offset stops changing). A button at least as tall as the pane stays as it is.
void KvoScrollButtonIntoView(CKvoPOutlookBarPane& pane, int iButton);
// Checks the button and scrolls it into view; nothing without a pane or for an index below 0.
LRESULT KvoShowActivePageButton(CKvoPOutlookBarPane* pPane, int iButton);
