// CKvoPTabbedToolbar: a toolbar whose client area is a tab window holding other toolbars, one
// per tab, so that the user switches between whole toolbars by their tabs. The bar sizes
// itself to the largest of them.
#pragma once
#include <windows.h>
#include "uiframework/frames/TabWnd.h"
#include "uiframework/frames/ToolBar.h"

class CKvoPTabbedToolbar : public CKvoPToolBar {
    DECLARE_DYNCREATE(CKvoPTabbedToolbar)
public:
    CKvoPTabbedToolbar();
    ~CKvoPTabbedToolbar() override;

    // dwKvoStyle's float bit gives the bar a gripper; it never docks at the left or right.
    virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID, DWORD dwKvoStyle);
    // Moves pNewBar into a new tab labelled with its window text (its gripper goes); bShow
    // shows the tab, bActivate makes it the active one. FALSE without a tab window.
    virtual BOOL AddTab(CKvoPToolBar* pNewBar, BOOL bShow = TRUE, BOOL bActivate = TRUE, BOOL bDetachable = TRUE);
    CKvoPTabWnd* GetTabWnd() const { return m_pTabWnd; }

    void RecalcLayout() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnNcDestroy();
    // The tab windows' change of the active tab is answered with 0 and nothing else.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CKvoPTabWnd* m_pTabWnd = nullptr;

    DECLARE_MESSAGE_MAP()
};
