// Menu shadows for the popup tests: switched on while a test runs, and the frame a popup
// opens over.
#pragma once
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/PopupMenu.h"

// Menu shadows on until the end of the scope, then as they were.
class CMenuShadowsOn {
public:
    CMenuShadowsOn() { CKvoPPopupMenu::SetMenuShadows(TRUE); }
    ~CMenuShadowsOn() { CKvoPPopupMenu::SetMenuShadows(m_bWere); }

private:
    BOOL m_bWere = CKvoPPopupMenu::AreMenuShadows();
};

// A frame at (100, 100)-(600, 500), not yet shown; it deletes itself with its window. Shown
// with SW_SHOWNA it does not take the activation, which the tests after it keep.
inline CKvoPFrameWnd* NewFrameUnderPopups() {
    auto* frame = new CKvoPFrameWnd;
    if (frame->Create(nullptr, L"under", WS_POPUP, CRect(100, 100, 600, 500))) return frame;
    delete frame;
    return nullptr;
}
