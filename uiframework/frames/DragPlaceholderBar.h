// CKvoPDragPlaceholderBar: the pane that stands in a tab window for a pane still being dragged
// in outline mode, so that the drop's tab shows before the drop. It is never shown itself and
// never erases its background; the drag outline creates it hidden under the top-level frame
// with the id kvoPlaceholderBarId and owns it.
#pragma once
#include <windows.h>
#include "uiframework/frames/DockingControlBar.h"

constexpr UINT kvoPlaceholderBarId = (UINT)-2;

class CKvoPDragPlaceholderBar : public CKvoPDockingControlBar {
    DECLARE_DYNCREATE(CKvoPDragPlaceholderBar)
public:
    CKvoPDragPlaceholderBar() = default;
    // A hidden child of pParent with an empty caption; FALSE when the window cannot be made.
    BOOL CreatePlaceholder(CWnd* pParent);

protected:
    BOOL OnEraseBkgnd(CDC*) { return FALSE; }

    DECLARE_MESSAGE_MAP()
};
