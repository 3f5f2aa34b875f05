// CKvoPTabbedControlBar: the tabbed pane the framework makes when one docking pane is
// dropped on another: a CKvoPTabWnd with the tabs below the panes, one tab per member.
#pragma once
#include <windows.h>
#include <vector>
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/TabWnd.h"

class CKvoPTabbedControlBar : public CKvoPBaseTabbedBar {
    DECLARE_DYNCREATE(CKvoPTabbedControlBar)
public:
    explicit CKvoPTabbedControlBar(BOOL bAutoDestroy = FALSE);

    // Class-wide settings of new tab windows (no code of the system changes them).
    static CRuntimeClass* s_pTabWndRTC;  // must be a CKvoPTabWnd
    static CKvoPTabWnd::Style s_tabStyle;
    static CKvoPBaseTabWnd::Location s_tabLocation;
    static BOOL s_bTabsAutoColor;
    static std::vector<COLORREF> s_arTabsAutoColors;

    // Brings every tabbed pane's tab window up to the look (after a look change).
    static void UpdateTabs();
    // The tabbed panes that exist.
    static const std::vector<HWND>& AllTabbedBars();

    BOOL FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide = FALSE) override;
    BOOL DetachControlBar(CWnd* pBar, BOOL bHide = FALSE) override;
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    BOOL IsTabLocationBottom() const override { return s_tabLocation == CKvoPBaseTabWnd::LOCATION_BOTTOM; }
    void OnPressCloseButton() override;
    using CKvoPBaseTabbedBar::GetTabWnd;
    CKvoPTabWnd* GetTabWnd() const { return DYNAMIC_DOWNCAST(CKvoPTabWnd, m_pTabWnd); }

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();

    DECLARE_MESSAGE_MAP()
};
