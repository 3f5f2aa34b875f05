/*
 * Finds the side-pane host of a window or of a document, and reads the board mode through it,
 * falling back to the process's mode when there is no host.
 */
#include "control/widgets/SidePaneHost.h"

#include "control/base/DocumentHost.h"
#include "control/base/Units.h"
#include "control/document/QivDoc.h"
#include "platform/Wnd.h"

CSidePaneHost* FindSidePaneHost(const CWnd* wnd) {
    // The walk starts at the window itself; handles with no permanent MFC object give null, and
    // the walk goes on to the parent.
    for (HWND h = wnd ? wnd->GetSafeHwnd() : nullptr; h; h = ::GetParent(h))
        if (auto* host = dynamic_cast<CSidePaneHost*>(CWnd::FromHandlePermanent(h))) return host;
    return nullptr;
}

CSidePaneHost* FindSidePaneHost(const CQivDoc* document) {
    return document ? dynamic_cast<CSidePaneHost*>(document->GetHost()) : nullptr;
}

bool IsBoardModeOf(const CWnd* wnd) {
    const CSidePaneHost* host = FindSidePaneHost(wnd);
    return host ? host->IsBoardMode() : ::IsBoardMode() != 0;
}
