// The peers of a button's command: the bars of the command (a colour or calendar bar) and the
// other buttons of the command on every live toolbar. Menu buttons that share a value per
// command (a colour, a date) pass it on through this.
#pragma once
#include <windows.h>
#include "uiframework/frames/ToolBar.h"

// Calls onBar(bar) for every live toolbar of class Bar (run-time class pBarClass) whose
// GetCommandID() is uiCmdID, and onButton(button) for every button of class Button (run-time
// class pButtonClass) with the command on the other toolbars, except pSelf.
template <class Bar, class Button, class OnBar, class OnButton>
void KvoForCommandPeers(const CRuntimeClass* pBarClass, const CRuntimeClass* pButtonClass, UINT uiCmdID,
                        const CKvoPToolbarButton* pSelf, OnBar onBar, OnButton onButton) {
    for (CKvoPToolBar* toolbar : CKvoPToolBar::GetAllToolbars()) {
        if (!::IsWindow(toolbar->GetSafeHwnd())) continue;
        if (auto* bar = static_cast<Bar*>(AfxDynamicDownCast(pBarClass, toolbar))) {
            if (bar->GetCommandID() == uiCmdID) onBar(bar);
            continue;
        }
        for (int i = 0; i < toolbar->GetCount(); i++) {
            auto* other = static_cast<Button*>(AfxDynamicDownCast(pButtonClass, toolbar->GetButton(i)));
            if (other && other != pSelf && other->m_nID == uiCmdID) onButton(other);
        }
    }
}
