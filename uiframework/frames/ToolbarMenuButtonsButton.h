// CKvoPToolbarMenuButtonsButton: one of the minimize, restore and close buttons a menu bar
// shows at its right end while a maximized MDI child is active. A click sends its window
// command to the active child through the menu bar. It is neither stored nor dragged.
#pragma once
#include <windows.h>
#include "uiframework/frames/ToolbarButton.h"

class CKvoPToolbarMenuButtonsButton : public CKvoPToolbarButton {
    DECLARE_DYNCREATE(CKvoPToolbarMenuButtonsButton)
public:
    CKvoPToolbarMenuButtonsButton() : CKvoPToolbarButton(0, -1) {}
    // uiSysCommand: SC_MINIMIZE, SC_RESTORE or SC_CLOSE.
    explicit CKvoPToolbarMenuButtonsButton(UINT uiSysCommand)
        : CKvoPToolbarButton(0, -1), m_uiSystemCommand(uiSysCommand) {}

    void Serialize(CArchive&) override {}
    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HaveHotBorder() const override { return FALSE; }

    UINT m_uiSystemCommand = 0;
};
