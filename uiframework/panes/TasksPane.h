// CKvoPTasksPane: a docking pane that shows one page at a time out of a list of pages. A page
// is a stack of task groups; a group has a caption that can collapse it and a list of tasks;
// a task is a link that sends a command, a plain label or a separator line. The pane keeps a
// history of the pages shown, like a browser: back, forward and home move through it.
//
// Layout, painting, scrolling by rows and the mouse are the pane's own; every picture (the
// background, captions, tasks, borders and scroll buttons) comes from the active look.
//
// Navigation: with more than one page, back, forward and a menu of the pages appear as caption
// buttons (docked with a caption, or floating in its own mini frame), else as a toolbar across
// the top (TasksPaneToolBar.h). A group's caption click collapses or expands it step by step
// on timer 4 (TasksPaneAnimation.cpp).
//
// Saved state: the binary value "Settings" of the key "<section>KvoPTasksPane-<id>" below the
// "KvoPTasksPanes" section holds the record of Serialize. A value that cannot be read whole
// is ignored: the pane keeps its state.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "platform/Collections.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/panes/TasksPaneToolBar.h"

class CKvoPCaptionMenuButton;
class CKvoPTasksPane;
class CKvoPTaskGroup;

class CKvoPTaskPage : public CObject {
public:
    CKvoPTaskPage(const CString& name, CKvoPTasksPane* pPane) : m_strName(name), m_pTaskPane(pPane) {}
    ~CKvoPTaskPage() override = default;

    CString m_strName;
    CKvoPTasksPane* m_pTaskPane;
};

class CKvoPTaskItem {
public:
    CKvoPTaskItem(CKvoPTaskGroup* pGroup, const CString& text, int nIcon, UINT uiCommand, DWORD dwUserData)
        : m_pGroup(pGroup), m_strName(text), m_nIcon(nIcon), m_uiCommand(uiCommand), m_dwUserData(dwUserData) {}

    CKvoPTaskGroup* m_pGroup;
    CString m_strName;
    int m_nIcon = -1;
    UINT m_uiCommand = 0;  // 0: a plain label
    DWORD m_dwUserData = 0;
    BOOL m_bVisible = TRUE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bIsSeparator = FALSE;
    BOOL m_bIsBold = FALSE;
    COLORREF m_clrText = (COLORREF)-1, m_clrHot = (COLORREF)-1;
    CRect m_rect{0, 0, 0, 0};
    HWND m_hwndTask = nullptr;  // an embedded child window, not owned
    int m_nWindowHeight = 0;
};

class CKvoPTaskGroup {
public:
    CKvoPTaskGroup(CKvoPTaskPage* pPage, const CString& caption, BOOL bBottom, BOOL bSpecial, BOOL bCollapsed)
        : m_pPage(pPage),
          m_strName(caption),
          m_bIsBottom(bBottom),
          m_bIsSpecial(bSpecial),
          m_bIsCollapsed(bCollapsed) {}

    CKvoPTaskPage* m_pPage;
    CString m_strName;  // empty: no caption row, never collapsed
    std::vector<std::unique_ptr<CKvoPTaskItem>> m_lstTasks;
    BOOL m_bIsBottom = FALSE;
    BOOL m_bIsSpecial = FALSE;
    BOOL m_bIsCollapsed = FALSE;
    CRect m_rectCaption{0, 0, 0, 0};
    CRect m_rect{0, 0, 0, 0};
    HICON m_hIcon = nullptr;  // not owned
    CSize m_sizeIcon{0, 0};
    COLORREF m_clrText = (COLORREF)-1, m_clrTextHot = (COLORREF)-1;
};

// The nine layout metrics, in their stored order; -1 takes the look's value.
enum KvoTasksMetric {
    KvoTasksVertMargin,
    KvoTasksHorzMargin,
    KvoTasksGroupVertOffset,
    KvoTasksGroupCaptionHeight,
    KvoTasksGroupCaptionHorzOffset,
    KvoTasksGroupCaptionVertOffset,
    KvoTasksTasksHorzOffset,
    KvoTasksIconHorzOffset,
    KvoTasksIconVertOffset,
    KvoTasksMetricCount
};

class CKvoPTasksPane : public CKvoPDockingControlBar {
    DECLARE_SERIAL(CKvoPTasksPane)
public:
    CKvoPTasksPane();
    ~CKvoPTasksPane() override;

    // --- pages, groups and tasks
    int AddPage(LPCWSTR lpszName);
    int GetPagesCount() const { return (int)m_lstTaskPages.size(); }
    CString GetPageName(int nPage) const;
    // A group at the end of a page's groups; its index in the list of all groups, or -1.
    int AddGroup(int nPage, LPCWSTR lpszCaption, BOOL bBottomLocation = FALSE, BOOL bSpecial = FALSE,
                 HICON hIcon = nullptr);
    // A link (command not 0) or a label; its index in the group, or -1.
    int AddTask(int nGroup, LPCWSTR lpszName, int nImage = -1, UINT uiCommand = 0, DWORD dwUserData = 0);
    int AddLabel(int nGroup, LPCWSTR lpszName, int nImage = -1, BOOL bIsBold = FALSE);
    int AddSeparator(int nGroup);
    // A task that shows a child window of the pane, nWndHeight pixels high.
    int AddWindow(int nGroup, HWND hwndTask, int nWndHeight, DWORD dwUserData = 0);
    BOOL CollapseGroup(int nGroup, BOOL bCollapse = TRUE);
    int GetGroupCount() const { return (int)m_lstTaskGroups.size(); }
    CKvoPTaskGroup* GetGroup(int nGroup) const;
    CKvoPTaskItem* GetTask(int nGroup, int nTask) const;
    void SetIconsList(HIMAGELIST hImages);
    void SetMetric(KvoTasksMetric metric, int nValue) { m_nMetrics[metric] = nValue; }
    // The metric in effect (the look's when the pane's is -1).
    int GetMetric(KvoTasksMetric metric) const;
    int GetStoredMetric(KvoTasksMetric metric) const { return m_nMetrics[metric]; }
    void EnableGroupCollapse(BOOL bEnable = TRUE) { m_bCanCollapse = bEnable; }
    void EnableScrollButtons(BOOL bEnable = TRUE) { m_bUseScrollButtons = bEnable; }
    void EnableWrapTasks(BOOL bEnable = TRUE) { m_bWrapTasks = bEnable; }
    void EnableWrapLabels(BOOL bEnable = TRUE) { m_bWrapLabels = bEnable; }
    void EnableOffsetCustomControls(BOOL bEnable = TRUE) { m_bOffsetCustomControls = bEnable; }
    void EnableAnimation(BOOL bEnable = TRUE) { m_bAnimationEnabled = bEnable; }
    BOOL IsAnimationEnabled() const { return m_bAnimationEnabled; }

    // --- navigation (TasksPaneNavigation.cpp)
    // Forces the navigation toolbar (also where caption buttons could serve), optionally with
    // a picture strip of its own. Takes effect at window creation.
    void EnableNavigationToolbar(BOOL bEnable = TRUE, UINT uiToolbarBmpRes = 0, CSize sizeToolbarImage = CSize(0, 0),
                                 CSize sizeToolbarButton = CSize(0, 0));
    BOOL IsNavigationToolbarEnabled() const { return m_bUseNavigationToolbar; }
    // Back and forward become split buttons that drop their history. Before creation.
    void EnableHistoryMenuButtons(BOOL bEnable = TRUE) { m_bHistoryMenuButtons = bEnable; }
    BOOL CreateNavigationToolbar();
    CTasksPaneToolBar& GetNavigationToolbar() { return m_wndToolBar; }
    CRect GetToolbarArea() const { return m_rectToolbar; }
    // A new popup menu of the pages (command 17024 each), the active page checked.
    HMENU BuildPagesMenu() const;
    HMENU GetPagesMenu() const { return m_menuOther; }
    void UpdatePagesMenu();
    // Drops the pages menu from a caption button of pWnd and shows the page chosen.
    virtual void ShowPagesMenu(CKvoPCaptionMenuButton* pButton, CWnd* pWnd);
    BOOL IsCaptionMenuOpen() const { return m_bCaptionMenuOpen; }
    // The navigation caption buttons (back, forward, pages) hidden and enabled as the pane
    // stands now.
    void UpdateNavigationCaptionButtons();
    // The toolbar is wanted where no caption can carry the navigation buttons.
    BOOL IsNavigationToolbarWanted() const;

    // --- pages shown and their history (at most ten entries)
    // Refuses an index outside the pages (answers the active page).
    int SetActivePage(int nPage);
    int GetActivePage() const { return m_arrHistoryStack[m_iActivePage]; }
    virtual void GoBack();
    virtual void GoForward();
    virtual void GoHome();
    BOOL IsBackButtonEnabled() const { return m_iActivePage > 0; }
    BOOL IsForwardButtonEnabled() const { return m_iActivePage < (int)m_arrHistoryStack.size() - 1; }
    // Page names at the positions before the current one (nearest first), or after it.
    void GetBackHistory(CStringList& lst) const;
    void GetForwardHistory(CStringList& lst) const;
    const std::vector<int>& GetHistory() const { return m_arrHistoryStack; }
    int GetHistoryPosition() const { return m_iActivePage; }
    virtual void OnActivePageChanged() {}

    // --- caption
    void SetCaption(LPCWSTR lpszCaption);
    CString GetCaption() const { return m_strCaption; }
    // The window text: the pane's caption with several pages, else the active page's name.
    void UpdateCaption();

    // --- layout
    void AdjustLayout();
    void AdjustScroll();
    // The content height; rectangles are only written when bCalcOnly is FALSE.
    virtual int LayoutTasks(BOOL bCalcOnly = FALSE);
    // The enabled task with a command under a client point, or null.
    CKvoPTaskItem* TaskHitTest(CPoint pt) const;
    virtual CKvoPTaskGroup* GroupCaptionHitTest(CPoint pt) const;
    virtual CSize GetTasksBorderSize() const { return IsToolBox() ? CSize(0, 0) : CSize(1, 1); }
    virtual BOOL IsToolBox() const { return FALSE; }
    CRect GetTasksArea() const { return m_rectTasks; }
    CRect GetScrollUpArea() const { return m_rectScrollUp; }
    CRect GetScrollDownArea() const { return m_rectScrollDn; }
    int GetScrollPos() const { return m_nVertScrollOffset; }
    int GetScrollTotal() const { return m_nVertScrollTotal; }
    int GetScrollPage() const { return m_nVertScrollPage; }
    int GetRowHeight() const { return m_nRowHeight; }
    void RecalcAndRedraw(BOOL bRedraw = TRUE);
    virtual void Update();

    // --- what the pane does
    // A link posts WM_COMMAND with its command to the owner (the parent without one).
    virtual void OnClickTask(int nGroupNumber, int nTaskNumber, UINT uiCommandID, DWORD dwUserData);
    // Enter and Esc (IDOK and IDCANCEL) reach the focused window when it lies in the pane, as a
    // task's own window; Esc then gives the focus back to the program's frame.
    virtual void OnOK();
    virtual void OnCancel();
    // A double click in the pane's tasks neither floats nor docks it; one addressed to a task's
    // own window goes to that window.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    virtual void ShowCommandPrompt(int nID);
    // A toolbox scrolls its page by the pixels cut off at the top of its task window.
    virtual void OnTaskWindowClipped(HWND hWnd, int nHiddenPixels) {
        (void)hWnd;
        (void)nHiddenPixels;
    }
    virtual void OnFillBackground(CDC* pDC, CRect rectFill);
    virtual void OnDrawTasks(CDC* pDC, CRect rectWorkArea);
    CKvoPTaskItem* GetHotTask() const { return m_pHotTask; }
    CKvoPTaskGroup* GetHotGroup() const { return m_pHotGroupCaption; }

    // --- saved state
    // The docking pane's record, the nine metrics, the active page, the page names and the
    // caption. Loading takes the fields after the docking pane's only from data of a known
    // recent version (the workspace's data version).
    void Serialize(CArchive& ar) override;
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1, UINT uiID = (UINT)-1) override;
    CString GetStateKey(LPCWSTR lpszProfileName, int nIndex, UINT uiID) const;
    int GetDockingMode() const override { return 1; }
    void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) override;
    // Alone the pane floats in a frame whose caption carries the navigation buttons.
    CKvoPMiniFrameWnd* CreateFloatingFrame(CRect rect) override;
    void SetCaptionButtons() override;
    void DrawCaption(CDC* pDC, CRect rectCaption) override;
    int HitTest(CPoint point, BOOL bDetectCaption = FALSE) override;
    void OnPressButtons(UINT nHit) override;

    // --- animation (TasksPaneAnimation.cpp)
    CKvoPTaskGroup* GetAnimatedGroup() const { return m_pAnimatedGroup; }
    CSize GetAnimationSize() const { return m_sizeAnim; }
    static constexpr UINT_PTR kTimerAnimation = 4;
    static constexpr UINT kAnimationMs = 30;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnDestroy();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    // A double click on a navigation caption button neither floats nor docks the pane.
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnCancelModePane(WPARAM, LPARAM);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // Sends the command being handled to the focused window when it lies in the pane.
    void PassCommandToFocus();
    WPARAM m_wCommandParam = 0;
    LPARAM m_lCommandParam = 0;
    BOOL m_bPassingCommand = FALSE;
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
    LRESULT OnMouseWheelPane(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnSetTextPane(WPARAM wParam, LPARAM lParam);
    LRESULT OnSetFontPane(WPARAM wParam, LPARAM lParam);
    LRESULT OnGetFontPane(WPARAM, LPARAM) { return (LRESULT)GetPaneFont(); }

    // The clock the animation steps by, in milliseconds.
    virtual DWORD GetAnimationClock() const { return ::GetTickCount(); }
    // The position of the item last chosen in a framework popup menu.
    virtual int GetChosenMenuIndex() const;
    void StartAnimation(CKvoPTaskGroup* pGroup);
    // Places and shows the windows of the active page's tasks, hides those out of sight.
    void PlaceTaskWindows();
    void OnAnimationTimer();

    void OnBack();
    void OnForward();
    void OnHome();
    void OnClose();
    void OnOther();
    void OnUpdateBack(CCmdUI* pCmdUI);
    void OnUpdateForward(CCmdUI* pCmdUI);
    void OnUpdateClose(CCmdUI* pCmdUI);

    void PushHistory(int nPageIdx);
    void ChangeActivePage(int nNewPageHistoryIdx, int nOldPageHistoryIdx);
    void CreateFonts();
    HFONT GetPaneFont() const;
    // Scrolls to a row, kept within the range; TRUE when the position changed.
    BOOL ScrollTo(int nPos);
    void RedrawTask(const CKvoPTaskItem* pTask);
    void RedrawGroupCaption(const CKvoPTaskGroup* pGroup);

    std::vector<std::unique_ptr<CKvoPTaskPage>> m_lstTaskPages;
    std::vector<int> m_arrHistoryStack{0};
    int m_iActivePage = 0;
    int m_nMaxHistory = 10;
    std::vector<std::unique_ptr<CKvoPTaskGroup>> m_lstTaskGroups;
    CKvoPTaskItem* m_pHotTask = nullptr;
    CKvoPTaskItem* m_pClickedTask = nullptr;
    CKvoPTaskGroup* m_pHotGroupCaption = nullptr;
    CKvoPTaskGroup* m_pClickedGroupCaption = nullptr;
    CString m_strCaption;
    HFONT m_hFont = nullptr;  // not owned
    HWND m_hWndScrollVert = nullptr;
    CFont m_fontBold, m_fontBoldUnderline, m_fontUnderline;
    HIMAGELIST m_hImages = nullptr;  // not owned
    CSize m_sizeIcon{0, 0};
    BOOL m_bCanCollapse = TRUE;
    CRect m_rectTasks;
    BOOL m_bUseScrollButtons = TRUE;
    CRect m_rectScrollUp, m_rectScrollDn;
    int m_iScrollMode = 0;  // -1 up, +1 down
    int m_iScrollBtnHeight = 0;
    int m_nVertScrollOffset = 0, m_nVertScrollTotal = 0, m_nVertScrollPage = 0;
    int m_nRowHeight = 0;
    int m_nMetrics[KvoTasksMetricCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1};
    BOOL m_bWrapTasks = FALSE, m_bWrapLabels = FALSE;
    BOOL m_bOffsetCustomControls = TRUE;

    // Navigation.
    BOOL m_bUseNavigationToolbar = FALSE;
    BOOL m_bHistoryMenuButtons = FALSE;
    CTasksPaneToolBar m_wndToolBar;
    UINT m_uiToolbarBmpRes = 0;
    CSize m_sizeToolbarImage{0, 0}, m_sizeToolbarButton{0, 0};
    CRect m_rectToolbar{0, 0, 0, 0};
    HMENU m_menuOther = nullptr;
    BOOL m_bCaptionMenuOpen = FALSE;
    BOOL m_bInRecalc = FALSE;

    // Animation.
    BOOL m_bAnimationEnabled = TRUE;
    CKvoPTaskGroup* m_pAnimatedGroup = nullptr;
    CSize m_sizeAnim{0, 0};
    int m_nAnimGroupExtraHeight = 0;  // height cut off by the animation in the last layout
    DWORD m_nLastAnimTime = 0;

    DECLARE_MESSAGE_MAP()
};
