// CKvoPOutlookBar: a tabbed docking pane whose tab window is an outlook window
// (CKvoPOutlookWnd): a bar of stacked pages in the style of a navigation pane, in the stacked or
// the 2003 look. Pages are any windows, usually outlook panes of large buttons
// (CKvoPOutlookBarPane). A detachable page that is not a docking pane is wrapped in a
// CKvoPOutlookBarDockingPane, so that it can be torn off (while the bar keeps another page) and
// dropped onto another outlook bar, or onto such a torn-off page, which then becomes an outlook
// bar of its own.
//
// Custom pages (outlook panes the user made) are kept in the registry with the bar's state
// and made again when it is loaded: the value "KvoPOutlookCustomPages" of the key
// "<section>KvoPOutlookBar-<id>" below the "KvoPOutlookBars" section holds their count, then
// each page's control id and name, then the 2003 look's stacked-buttons count. A value that
// cannot be read whole is ignored: the bar keeps the pages it has.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockingCBWrapper.h"
#include "uiframework/panes/OutlookWnd.h"

class CKvoPOutlookBarPane;

// The custom page ids 0xF000 to 0xF063 carry an in-use mark each.
#define KVO_OUTLOOK_FIRST_CUSTOM_PAGE 0xF000
#define KVO_OUTLOOK_CUSTOM_PAGES 100

// A page torn off an outlook bar: a docking pane around the page's window; a pane dropped onto
// it makes an outlook bar (not a plain tabbed pane) holding both.
class CKvoPOutlookBarDockingPane : public CKvoPDockingCBWrapper {
    DECLARE_SERIAL(CKvoPOutlookBarDockingPane)
public:
    CKvoPOutlookBarDockingPane();
};

class CKvoPOutlookBar : public CKvoPBaseTabbedBar {
    DECLARE_DYNCREATE(CKvoPOutlookBar)
public:
    CKvoPOutlookBar();
    ~CKvoPOutlookBar() override;

    // A docking pane without gripper holding the outlook window. A resizable bar (dwKvoStyle
    // with KvoBarCanResize) may dock on every side and is registered as a docking bar; any
    // other is registered at the end of the fixed bars.
    virtual BOOL Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, UINT nID, DWORD dwStyle,
                        DWORD dwKvoStyle = KvoBarCanResize, CCreateContext* pContext = nullptr);

    // --- pages
    // Adds a page (a window whose parent is this bar or the outlook window).
    void AddTab(CWnd* pWnd, LPCWSTR lpszLabel, UINT uiImage = (UINT)-1, BOOL bDetachable = TRUE);
    // The tabbed pane's own adding: the page's window text is its label.
    using CKvoPBaseTabbedBar::AddTab;
    CKvoPOutlookWnd* GetUnderlinedWindow() const { return static_cast<CKvoPOutlookWnd*>(m_pTabWnd); }
    // The order the options dialog's reset restores (tab ids); built from the current pages
    // when still empty.
    const std::vector<int>& GetDefaultTabsOrder();
    void SetDefaultTabsOrder(const std::vector<int>& order) { m_arDefaultTabsOrder = order; }
    // TRUE in the 2003 look, else the bar's own setting.
    BOOL IsCaptionFollowsPage() const { return IsCaptionFollowsTab(); }
    void SetCaptionFollowsPage(BOOL bFollows) { SetCaptionFollowsTab(bFollows); }
    BOOL IsCaptionFollowsTab() const override { return m_bMode2003 || m_bCaptionFollowsTab; }
    // Tearing off a page is refused while the bar has fewer than two.
    virtual BOOL CanDetachPage(int iTab) const;
    BOOL FloatTab(CWnd* pBar, int nTabID, int nMethod, BOOL bHide = FALSE) override;
    // An outlook bar emptied by its last page's leaving stays (hidden) unless the framework
    // made it for a drop.
    BOOL DestroyWhenEmpty() const override { return IsAutoDestroy(); }

    // --- look
    BOOL IsMode2003() const { return m_bMode2003; }
    void SetMode2003(BOOL bMode2003 = TRUE);
    HFONT GetButtonsFont() const { return m_hFont; }
    void SetButtonsFont(HFONT hFont) { m_hFont = hFont; }

    // --- what the outlook window asks of its bar
    virtual void ScrollActivePage(BOOL /*bDown*/) {}
    virtual BOOL CanAnimatePage(int /*iPage*/) const { return TRUE; }
    virtual void OnActivatePage(int /*iPage*/) {}

    // --- docking
    BOOL CanBeTornOff() const override { return FALSE; }
    BOOL CanAcceptBar(const CKvoPBaseControlBar* pBar) const override;
    // Screen coordinates: the outlook window's page-button stacks, or the whole client area
    // as the top area when the bar cannot float.
    void GetTabArea(CRect& rectTabAreaTop, CRect& rectTabAreaBottom) const override;
    int DetermineDockTarget(CPoint point, int nSensitivity) override;
    void GetBarText(CString& strText) const override { strText = m_strBarName; }

    // --- saved state
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    const std::vector<std::unique_ptr<CKvoPOutlookBarPane>>& GetCustomPages() const { return m_lstCustomPages; }
    // The in-use mark of a custom page id (FALSE outside 0xF000-0xF063).
    static BOOL IsCustomPageIdInUse(UINT uiID);
    // The key of the bar's record (see above).
    CString GetStateKey(LPCWSTR lpszProfileName, int nIndex, UINT uiID) const;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }

    std::vector<std::unique_ptr<CKvoPOutlookBarPane>> m_lstCustomPages;
    BOOL m_bMode2003 = FALSE;
    HFONT m_hFont = nullptr;  // not owned
    CString m_strBarName;
    std::vector<int> m_arDefaultTabsOrder;

    static BYTE s_CustomPageMarks[KVO_OUTLOOK_CUSTOM_PAGES];

    DECLARE_MESSAGE_MAP()
};
