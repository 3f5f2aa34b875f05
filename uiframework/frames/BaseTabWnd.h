// CKvoPBaseTabWnd: a child window that holds an ordered list of tabs, each naming one child
// window, and shows exactly the active tab's window. It keeps labels, images, icons and
// colours, activates tabs with a notification the parent may veto, and colours tabs
// automatically. The strip's geometry and painting belong to CKvoPTabWnd.
//
// The tab window owns its tab records (each deleted exactly once). With auto-destroy on,
// removing a tab destroys its window too.
//
// Notifications go to the parent with SendMessage (see KvoTabMessages).
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <memory>
#include <vector>
#include "platform/OleDragDrop.h"
#include "platform/Wnd.h"

class CArchive;
class CKvoPBaseTabWnd;

// One tab as a saved layout holds it; applied once the panes it names exist again.
struct KvoTabSavedRecord {
    CString m_strText;
    BOOL m_bVisible = TRUE;
    int m_nBarID = 0;  // control id of the tab's window
    BOOL m_bDetachable = TRUE;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrBack = (COLORREF)-1;
};

// The registered messages of tab windows.
struct KvoTabMessages {
    UINT changingActiveTab;  // "KvoM_ON_CHANGING_ACTIVE_TAB": wParam index, lParam tab window; nonzero vetoes
    UINT changeActiveTab;    // "KvoM_ONCHANGE_ACTIVE_TAB": wParam new index (-1: none)
    UINT moveTab;            // "KvoM_ON_MOVE_TAB"
    UINT renameTab;          // "KvoM_ON_RENAME_TAB"
    UINT getTabToolTip;      // "KvoM_ON_GET_TAB_TOOLTIP"
    UINT hscroll;            // "KvoM_ON_HSCROLL": the shared scroll bar moved (code, position)
};
const KvoTabMessages& KvoGetTabMessages();

// What "KvoM_ON_GET_TAB_TOOLTIP" carries (lParam): the receiver fills the text; an empty
// text means no tooltip.
struct KvoTabToolTipInfo {
    CString m_strText;
    CKvoPBaseTabWnd* m_pTabWnd = nullptr;
    int m_nTabIndex = -1;
};

// One tab.
// The OLE drop target of a tab window. A drag over the window never drops anything on it:
// it activates the tab under the cursor so that its page can take the drop. Only while the
// toolbars are customized, a dragged toolbar button goes to the tab window's own handlers.
class CKvoPTabDropTarget : public COleDropTarget {
public:
    BOOL Register(CKvoPBaseTabWnd* pOwner);
    DROPEFFECT OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) override;
    BOOL OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) override;
    void OnDragLeave(CWnd* pWnd) override;

private:
    static BOOL IsButtonDrag(COleDataObject* pDataObject);
    CKvoPBaseTabWnd* m_pOwner = nullptr;
};

class CKvoPTabInfo {
public:
    CKvoPTabInfo(const CString& label, int image, CWnd* pWnd, int id, BOOL detachable);
    virtual ~CKvoPTabInfo();
    CKvoPTabInfo(const CKvoPTabInfo&) = delete;
    CKvoPTabInfo& operator=(const CKvoPTabInfo&) = delete;

    CString m_strText;
    int m_iImage = -1;
    HICON m_hIcon = nullptr;  // own copy
    CRect m_rect;
    BOOL m_bVisible = TRUE;
    CWnd* m_pWnd = nullptr;
    BOOL m_bIsListView = FALSE;
    int m_nFullWidth = 0;
    int m_iTabID = 0;
    COLORREF m_clrText = (COLORREF)-1;
    COLORREF m_clrBack = (COLORREF)-1;
    BOOL m_bIconOnly = FALSE;
    BOOL m_bAlwaysShowToolTip = FALSE;
    BOOL m_bIsDetachable = FALSE;
};

class CKvoPBaseTabWnd : public CWnd {
    DECLARE_DYNAMIC(CKvoPBaseTabWnd)
public:
    enum Location { LOCATION_BOTTOM = 0, LOCATION_TOP = 1 };

    CKvoPBaseTabWnd();
    ~CKvoPBaseTabWnd() override;

    // --- Layout hooks (the concrete tab window fills them in) ---
    virtual BOOL IsPtInTabArea(CPoint) const { return FALSE; }
    virtual void GetTabArea(CRect& rectTop, CRect& rectBottom) const;
    virtual BOOL SetImageList(HIMAGELIST hImageList);
    // Builds the own image list from a bitmap resource; FALSE (list unchanged) when missing.
    virtual BOOL SetImageList(UINT uiID, int cx = 15, COLORREF clrTransp = RGB(255, 0, 255));
    virtual void ClearImageList();
    virtual void SetTabsHeight();
    virtual int GetTabsHeight() const { return m_nTabsHeight; }
    virtual void GetTabsRect(CRect& rect) const { rect.SetRectEmpty(); }
    virtual void RecalcLayout() {}

    // --- Tabs ---
    virtual void AddTab(CWnd* pTabWnd, LPCWSTR lpszTabLabel, UINT uiImageId = (UINT)-1, BOOL bDetachable = TRUE);
    virtual void InsertTab(CWnd* pNewWnd, LPCWSTR lpszTabLabel, int nInsertAt, UINT uiImageId = (UINT)-1,
                           BOOL bDetachable = TRUE);
    virtual BOOL RemoveTab(int iTab, BOOL bRecalcLayout = TRUE);
    virtual void RemoveAllTabs();
    virtual int GetVisibleTabsNum() const;
    virtual BOOL ShowTab(int iTab, BOOL bShow = TRUE, BOOL bRecalcLayout = TRUE, BOOL bActivate = FALSE);
    virtual int GetTabsNum() const { return (int)m_arTabs.size(); }
    virtual CWnd* GetTabWnd(int iTab) const;
    virtual BOOL GetTabRect(int iTab, CRect& rect) const;
    virtual BOOL GetTabLabel(int iTab, CString& strLabel) const;
    // An empty label is refused.
    virtual BOOL SetTabLabel(int iTab, const CString& strLabel);
    virtual UINT GetTabIcon(int iTab) const;
    virtual BOOL SetTabIcon(int iTab, UINT uiIcon);
    virtual BOOL IsTabIconOnly(int iTab) const;
    virtual BOOL SetTabIconOnly(int iTab, BOOL bIconOnly = TRUE, BOOL bAlwaysShowToolTip = FALSE);
    virtual BOOL SetTabHicon(int iTab, HICON hIcon);
    virtual HICON GetTabHicon(int iTab) const;
    // The tab's colour; with automatic colours a tab without one takes (and keeps) the
    // palette entry of its index.
    virtual COLORREF GetTabBkColor(int iTab) const;
    virtual BOOL SetTabBkColor(int iTab, COLORREF color = (COLORREF)-1);
    virtual COLORREF GetTabTextColor(int iTab) const;
    virtual BOOL SetTabTextColor(int iTab, COLORREF color = (COLORREF)-1);
    virtual BOOL IsTabDetachable(int iTab) const;
    virtual BOOL EnableTabDetach(int iTab, BOOL bEnable);
    virtual int GetActiveTab() const { return m_iActiveTab; }
    virtual CWnd* GetActiveWnd() const;
    virtual BOOL SetActiveTab(int iTab) = 0;
    virtual int GetTabFromPoint(CPoint& pt) const;
    // A toolbar button dragged over the window while the toolbars are customized; the tab
    // window itself takes none (a tabbed toolbar does).
    virtual DROPEFFECT OnDragEnter(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual DROPEFFECT OnDragOver(COleDataObject*, DWORD, CPoint) { return DROPEFFECT_NONE; }
    virtual BOOL OnDrop(COleDataObject*, DROPEFFECT, CPoint) { return FALSE; }
    virtual void OnDragLeave() {}
    CKvoPTabDropTarget& GetDropTarget() { return m_dropTarget; }
    virtual int GetTabFromHwnd(HWND hwnd) const;
    virtual int GetTabByID(int id) const;
    virtual BOOL EnsureVisible(int) { return FALSE; }
    virtual void SetActiveTabColor(COLORREF clr);
    virtual void SetActiveTabTextColor(COLORREF clr) { m_clrActiveTabFg = clr; }
    virtual COLORREF GetActiveTabColor() const;
    virtual COLORREF GetActiveTabTextColor() const;
    virtual CSize GetImageSize() const { return m_sizeImage; }
    virtual HIMAGELIST GetImageList() const;
    virtual BOOL HasImage(int iTab) const;
    virtual void SetTabBorderSize(int nTabBorderSize, BOOL bRepaint = TRUE);
    virtual int GetTabBorderSize() const { return GetTabsHeight() > 0 ? m_nTabBorderSize : 0; }
    virtual CWnd* FindTargetWnd(const CPoint&) { return nullptr; }
    // The first visible tab from iStartFrom (from 0 again when none follows); -1 when none.
    virtual CWnd* GetFirstVisibleTab(int iStartFrom, int& iTabNum) const;
    virtual int GetFirstVisibleTabNum() const;
    virtual CWnd* GetLastVisibleTab(int& iTabNum) const;
    virtual void SwapTabs(int nFisrtTabID, int nSecondTabID);
    virtual void MoveTab(int nSource, int nDest);
    virtual CSize GetMaxWindowSize() const;
    virtual void OnChangeTabs() {}
    virtual void FireChangeActiveTab(int nNewTab);
    // TRUE when the change was vetoed.
    virtual BOOL FireChangingActiveTab(int nNewTab);
    virtual void SetLocation(Location location);
    Location GetLocation() const { return m_location; }
    virtual BOOL IsTabVisible(int iTab) const;
    virtual BOOL IsFlatTab() const { return FALSE; }
    virtual BOOL IsTabStyle4() const { return FALSE; }
    virtual BOOL IsTabStyle5() const { return FALSE; }
    virtual BOOL IsTabStyle6Or7() const { return FALSE; }
    virtual BOOL IsFlatFrame() const { return FALSE; }
    virtual int GetFirstShownTab() const { return -1; }
    virtual BOOL IsHideSingleTab() const { return m_bHideSingleTab; }
    virtual void HideSingleTab(BOOL bHide = TRUE);
    virtual BOOL IsColored() const;
    virtual void CleanUp();
    // -1 names the active tab.
    virtual int ResolveTabIndex(int iTab) const { return iTab == -1 ? m_iActiveTab : iTab; }
    // With wrapping on, a detachable window that is not a docking pane is put into a new
    // docking wrapper pane, which the tab then holds; otherwise (or when the wrapper cannot
    // be made) the window itself.
    virtual CWnd* CreateWrapper(CWnd* pWndToWrap, LPCWSTR lpszTabLabel, BOOL bDetachable);
    virtual void InitAutoColors();
    virtual BOOL IsActivateOnButtonUp() const { return m_bActivateOnBtnUp; }

    // --- Dragging tabs out, renaming, saving (BaseTabWndDrag.cpp) ---
    // Takes a tab's docking pane out of the strip and floats it: method 1 dragged (only
    // beyond the system drag distance from the press), 2 double click. -1 names the active
    // tab. FALSE, with nothing changed, when the tab may not leave.
    virtual BOOL DetachTab(int nMethod, int iTab = -1, BOOL bHide = FALSE);
    // Puts an edit over the tab's label; Enter commits (RenameTab), Escape or a click
    // outside ends without a change.
    virtual BOOL StartRenameTab(int iTab);
    // Commits the edit's text: not empty, accepted by OnRenameTab and by the parent
    // ("KvoM_ON_RENAME_TAB" answered 0).
    virtual BOOL RenameTab();
    virtual BOOL OnRenameTab(int, CString&) { return TRUE; }
    virtual void AdjustRenameEditRect(CRect&) {}
    virtual void EnableInPlaceEdit(BOOL bEnable) { m_bInPlaceEdit = bEnable; }
    BOOL IsInPlaceEdit() const { return m_bInPlaceEdit; }
    HWND GetRenameEdit() const { return m_hRenameEdit; }
    int GetTabUnderEdit() const { return m_iEditedTab; }
    // Storing writes the tabs; loading only reads the records (the tabs stay as they are
    // until ApplyRestoredTabInfo).
    void Serialize(CArchive& ar) override;
    // The loading half of Serialize without a tab window: the records, the active index and
    // the location. Throws CArchiveException on short or damaged data.
    static void ReadSavedTabs(CArchive& ar, std::vector<KvoTabSavedRecord>& records, int& nActive, int& nLocation);
    // Attaches the recorded panes that are not tabs here yet, then gives every tab its
    // recorded label, colours, flags, visibility and (with bReorder) place.
    virtual void ApplyRestoredTabInfo(BOOL bReorder = FALSE);
    const std::vector<KvoTabSavedRecord>& GetSavedTabs() const { return m_arSavedTabs; }
    int GetSavedActiveTab() const { return m_nSavedActiveTab; }
    BOOL IsTracking() const { return m_bTracking; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

    BOOL SetTabsOrder(const std::vector<int>& order);
    // Tooltip texts are asked from the parent ("KvoM_ON_GET_TAB_TOOLTIP") instead of being
    // the labels.
    BOOL EnableCustomToolTips(BOOL bEnable = TRUE);
    HWND GetToolTip() const { return m_hToolTip; }
    void EnableAutoColor(BOOL bEnable = TRUE);
    BOOL IsAutoColor() const { return m_bIsAutoColor; }
    void SetAutoColors(const std::vector<COLORREF>& colors);
    const std::vector<COLORREF>& GetAutoColors() const { return m_arAutoColors; }
    void InvalidateTab(int iTab);
    int GetLastActiveTab() const { return m_iLastActiveTab; }
    const CKvoPTabInfo* GetTabInfo(int iTab) const {
        return iTab >= 0 && iTab < GetTabsNum() ? m_arTabs[iTab].get() : nullptr;
    }

    BOOL m_bActivateLastVisibleTab = FALSE;
    BOOL m_bHighLightTabs = FALSE;
    BOOL m_bActivateTabOnRightClick = FALSE;
    BOOL m_bAutoDestroyWindow = FALSE;
    BOOL m_bHideInactiveWindow = TRUE;
    BOOL m_bActivateOnBtnUp = FALSE;
    BOOL m_bActivateLastActiveTab = FALSE;
    BOOL m_bLabelNoPrefix = FALSE;
    BOOL m_bEnableWrapping = FALSE;          // plain windows are wrapped into docking panes
    BOOL m_bReorderByDragging = TRUE;        // a dragged tab swaps places with the tab it passes
    CRuntimeClass* m_pWrapperRTC = nullptr;  // null: CKvoPDockingCBWrapper
    int m_iTabBeingDrawn = -1;               // read by the look while a tab is painted
    CKvoPTabDropTarget m_dropTarget;

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnRButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnLButtonDblClk(UINT nFlags, CPoint point);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    // A press on a tab that is (or became) active starts following the mouse.
    void StartTabDrag();
    // While following the mouse: swaps tabs or drags the active one out.
    void TrackTabDrag(CPoint point);
    void EndRename();
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // The tooltip control (one tool per tab, tool id = tab id); made by the concrete window.
    void CreateToolTip();
    void AddTool(const CKvoPTabInfo& tab);
    void RemoveTool(const CKvoPTabInfo& tab);
    void SetToolRect(const CKvoPTabInfo& tab, const CRect& rect);
    LRESULT OnSysColorChange(WPARAM, LPARAM);
    // Activates a clicked tab; one change notification however SetActiveTab ends.
    void ActivateByClick(int iTab);

    // The frame that also hears the notifications (the top-level frame), or null.
    CWnd* NotifyFrame() const;

    std::vector<std::unique_ptr<CKvoPTabInfo>> m_arTabs;
    int m_iActiveTab = -1;
    int m_iLastActiveTab = -1;
    Location m_location = LOCATION_BOTTOM;
    HIMAGELIST m_hOwnImages = nullptr;
    HIMAGELIST m_hImageList = nullptr;  // external, not owned
    CSize m_sizeImage;
    int m_nNextTabID = 1;
    int m_nTabBorderSize = 2;
    int m_nTabsHeight = 0;
    int m_iHighlighted = -1;
    int m_iPressed = -1;
    BOOL m_bHideSingleTab = FALSE;
    COLORREF m_clrActiveTabBk = (COLORREF)-1;
    COLORREF m_clrActiveTabFg = (COLORREF)-1;
    HBRUSH m_hbrActiveTab = nullptr;
    std::vector<COLORREF> m_arAutoColors;
    BOOL m_bIsAutoColor = FALSE;
    BOOL m_bIsDefaultAutoColor = TRUE;
    BOOL m_bSetActiveTabFired = FALSE;
    BOOL m_bUserSelectedTab = FALSE;
    BOOL m_bSetActiveTabByMouse = FALSE;
    HWND m_hToolTip = nullptr;
    BOOL m_bCustomToolTips = FALSE;
    BOOL m_bTracking = FALSE;
    int m_iTabBeforeDrag = -1;
    CPoint m_ptDragStart;
    int m_nOffsetInTab = 0;
    BOOL m_bInPlaceEdit = FALSE;
    int m_iEditedTab = -1;
    HWND m_hRenameEdit = nullptr;
    std::vector<KvoTabSavedRecord> m_arSavedTabs;
    int m_nSavedActiveTab = 0;
    int m_nSavedLocation = 0;  // read, not applied

    DECLARE_MESSAGE_MAP()
};
