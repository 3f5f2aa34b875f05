// CKvoPMainClientAreaWnd: the object that subclasses the MDI client window of a
// CKvoPMDIFrameWnd. Plain, it leaves the children to the MDI client; with MDI tabs on, one tab
// window along an edge of the client area shows a tab per child (label from the child's
// frame text, icon on request), the children fill the rest without captions and the active
// child's tab is the active tab.
//
// The tab window is a child of the MDI frame, a sibling of the MDI client; the frame places
// both through CalcWindowRect. Children whose CanShowOnMDITabs answers FALSE get no tab.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <map>
#include "uiframework/TabWnd.h"

class CArchive;
class CKvoPMDIChildWnd;
class CKvoPMDIFrameWnd;

// The settings every MDI tab window gets.
struct KvoMDITabParams {
    int m_tabLocation = CKvoPBaseTabWnd::LOCATION_TOP;
    int m_style = CKvoPTabWnd::STYLE_3D_SCROLLED;
    BOOL m_bTabIcons = FALSE;
    BOOL m_bTabCloseButton = TRUE;
    BOOL m_bTabCustomTooltips = FALSE;
    BOOL m_bAutoColor = FALSE;
    BOOL m_bDocumentMenu = FALSE;  // the strip's button opens the list of tabs
    BOOL m_bEnableTabSwap = TRUE;
    int m_nTabBorderSize;  // the look's MDI-tabs border size (-1: the tab window's own, 2)
    BOOL m_bFlatFrame = TRUE;
    KvoMDITabParams();
};

// The tab window of MDI-tabs mode: a tab window whose tabs name MDI children, which it
// neither hides nor sizes itself.
class CKvoPMDITabWnd : public CKvoPTabWnd {
    DECLARE_DYNCREATE(CKvoPMDITabWnd)
public:
    void ApplyParams(const KvoMDITabParams& params);
    BOOL IsFlatFrameParam() const { return m_bFlatFrame; }
};

class CKvoPMainClientAreaWnd : public CWnd {
    DECLARE_DYNAMIC(CKvoPMainClientAreaWnd)
public:
    CKvoPMainClientAreaWnd();
    ~CKvoPMainClientAreaWnd() override;

    // Switches MDI-tabs mode on or off with the given settings.
    void EnableMDITabs(BOOL bEnable, const KvoMDITabParams& params);
    BOOL AreMDITabs() const { return m_bIsMDITabbedGroup ? FALSE : m_bTabIsEnabled; }
    // Brings the tabs in line with the children: labels, icons, new and hidden children.
    void UpdateTabs(BOOL bSetActiveTabVisible = FALSE);
    // Makes the child's tab the active one.
    void SetActiveTab(CWnd* pWnd);
    // Places the tab window and the MDI client in rect (frame client coordinates) and sizes
    // the tabbed children to fill the client.
    virtual void CalcWindowRect(LPRECT lpClientRect, UINT nAdjustType = 0);
    // WM_CLOSE to every framework child, last first.
    void CloseAllWindows();

    // The mode, the tab settings and the open windows as the binary value "MDITabsState"
    // under "<profile>MDIClientArea-<id>". Loading reads and checks the whole record before it
    // closes the open windows, so a damaged or short record changes nothing (FALSE). The
    // frame re-opens each window through CreateDocumentWindow (a further window of a name
    // already re-opened through CreateNewWindow).
    BOOL SaveState(LPCWSTR lpszProfileName, int nFrameID);
    BOOL LoadState(LPCWSTR lpszProfileName, int nFrameID);
    // Storing writes the record; loading reads it and re-opens the windows (an archive
    // exception leaves the open windows as they were).
    virtual void Serialize(CArchive& ar);

    CKvoPMDITabWnd& GetMDITabs() { return m_wndTab; }
    const KvoMDITabParams& GetMDITabParams() const { return m_mdiTabParams; }
    // The client-edge test: TRUE while the active child still has its caption.
    BOOL ShowsClientEdge() const;

protected:
    void PreSubclassWindow() override;
    // Creates and sets up the (single) tab window; FALSE when it could not be created.
    BOOL CreateTabWindow();
    CKvoPMDIFrameWnd* GetMDIFrame() const;
    // The rectangle the children fill, in MDI client coordinates.
    void PlaceChildren();
    int IconIndex(HICON hIcon);

    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSetMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnRefreshMenu(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDIDestroy(WPARAM wParam, LPARAM lParam);
    LRESULT OnMDINext(WPARAM wParam, LPARAM lParam);
    LRESULT OnStyleChanging(WPARAM wParam, LPARAM lParam);
    LRESULT OnUpdateTabs(WPARAM wParam, LPARAM lParam);

    CKvoPMDITabWnd m_wndTab;
    BOOL m_bTabIsEnabled = FALSE;
    BOOL m_bIsMDITabbedGroup = FALSE;  // tab groups are not offered: always FALSE
    HIMAGELIST m_TabIcons = nullptr;
    std::map<HICON, int> m_mapTabIcons;
    KvoMDITabParams m_mdiTabParams;

    DECLARE_MESSAGE_MAP()
};

// The private message that asks the client area to refresh its tabs (result 0).
constexpr UINT KVO_WM_UPDATE_MDI_TABS = 0x465;
