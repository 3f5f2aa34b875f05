// The options page of the customization sheet: toolbar tooltips and shortcut keys in them,
// personalized menus (recently used commands first, full menus after a delay, reset of the
// usage data), large toolbar icons and the look option. Each setting is process-wide and
// changes the moment its check box is clicked; OK and Cancel change nothing further.
#pragma once
#include <windows.h>
#include "platform/Controls.h"
#include "platform/PropertySheet.h"

class CKvoPOptionsPage : public CPropertyPage {
    DECLARE_DYNCREATE(CKvoPOptionsPage)
public:
    explicit CKvoPOptionsPage(BOOL bIsMenuBarExist = FALSE);

    BOOL m_bShowTooltips;
    BOOL m_bShowShortcutKeys;
    BOOL m_bRecentlyUsedMenus;
    BOOL m_bShowAllMenusDelay;
    BOOL m_bLargeIcons;
    BOOL m_bLook2000;

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnClicked(UINT id);
    // The sheet's flags, 0 without a customization sheet.
    UINT SheetFlags() const;
    void HideAndDisable(UINT id);

    BOOL m_bIsMenuBarExist;
};
