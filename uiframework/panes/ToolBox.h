// The toolbox: a docking pane that shows tools as buttons on pages. CKvoPToolBox stacks its
// pages in an outlook bar (one visible, page buttons switch); CKvoPToolBoxEx shows them all as
// the groups of a tasks pane, each under its own collapsible caption.
//
// A page (CKvoPToolBoxPage) lays its buttons out as an icon grid with tooltips (mode 1) or as
// rows of icon and text (any other mode), scrolls by whole rows, tracks the hot and selected
// button, and reports a click to its toolbox, which posts WM_COMMAND (the toolbox's control
// id, the toolbox window as the control) to its owner.
//
// Ownership: pages are made on the heap by the toolbox and delete themselves with their
// window; a page owns its buttons, its image strip and its tooltip control.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Controls.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/TasksPane.h"
#include "uiframework/looks/ToolBarImages.h"

class CKvoPToolBox;
class CKvoPToolBoxEx;
class CKvoPToolBoxPage;

class CKvoPToolBoxButton : public CObject {
    DECLARE_DYNCREATE(CKvoPToolBoxButton)
public:
    CKvoPToolBoxButton() = default;

    virtual void OnFillBackground(CDC* pDC, CRect rectClient);
    virtual void OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState);
    // Nothing while the rectangle is empty (scrolled out of view).
    virtual void OnDraw(CDC* pDC);

    CString m_strLabel;
    int m_iImageIndex = -1;
    BOOL m_bIsHighlighted = FALSE;
    BOOL m_bIsChecked = FALSE;
    CRect m_Rect{0, 0, 0, 0};
    CKvoPToolBarImages* m_pImages = nullptr;  // the page's strip
    CKvoPToolBoxPage* m_pPage = nullptr;
};

class CKvoPToolBoxPage : public CKvoPControlBar {
    DECLARE_DYNCREATE(CKvoPToolBoxPage)
public:
    enum { ModeGrid = 1, ModeList = 0 };
    static constexpr int kCellMargin = 12;  // grid cells: image + 12 each way
    static constexpr int kRowMargin = 4;    // list rows: max(image, text) + 4
    static constexpr int kTopMargin = 4;

    CKvoPToolBoxPage() = default;
    ~CKvoPToolBoxPage() override;

    // A child window of pParent; the page then deletes itself with its window.
    BOOL Create(CWnd* pParent, UINT nID, int nMode);
    // The image strip: cells of sizeImage cut from the bitmap (the caller keeps it).
    BOOL SetImages(HBITMAP hBitmap, CSize sizeImage);
    // A button at the end; its index. Grid pages give it a tooltip.
    int AddButton(LPCWSTR lpszLabel, int iImage = -1);
    void SetMode(int nMode) { m_nMode = nMode; }
    int GetMode() const { return m_nMode; }
    int GetButtonCount() const { return (int)m_arButtons.size(); }
    CKvoPToolBoxButton* GetButton(int i) const;
    int GetSelected() const { return m_nCheckedButton; }
    int GetHot() const { return m_nHighlightedButton; }
    // -1 clears; an index at or beyond the count is refused (FALSE).
    BOOL SetSelected(int iButton);
    int GetScrollOffset() const { return m_nVertScrollOffset; }
    int GetRowsBelow() const { return m_nVertScrollSize; }
    void SetScrollOffset(int nOffset) { m_nVertScrollOffset = nOffset; }
    // Scrolls so that nPixels at the top are out of sight, by whole rows.
    void ScrollByPixels(int nPixels);
    // The height the page needs for all its buttons at its present width.
    int GetMaxHeight() const;
    CSize GetImageSize() const { return m_sizeImage; }
    CToolTipCtrl& GetToolTip() { return m_wndToolTip; }
    void AdjustLayout() override;
    virtual int HitTest(CPoint point);

    BOOL PreTranslateMessage(MSG* pMsg) override;
    void DoPaint(CDC* pDC) override;
    BOOL IsListedInBarsMenu() const override { return FALSE; }
    BOOL OnShowControlBarMenu(CPoint) override { return FALSE; }

    CKvoPToolBox* m_pToolBox = nullptr;
    CKvoPToolBoxEx* m_pToolBoxEx = nullptr;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void PostNcDestroy() override;
    void OnLButtonDownPage(CPoint point);
    void OnMouseMovePage(CPoint point);
    BOOL OnNeedText(NMHDR* pHdr);
    void RedrawButton(int iButton);
    int RowHeight() const;
    int ListRowHeight() const;

    std::vector<CKvoPToolBoxButton*> m_arButtons;  // owned
    CSize m_sizeImage{0, 0};
    int m_nCheckedButton = -1;
    int m_nHighlightedButton = -1;
    int m_nVertScrollOffset = 0;
    int m_nVertScrollSize = 0;
    CKvoPToolBarImages m_Images;
    int m_nMode = ModeList;
    CToolTipCtrl m_wndToolTip;
    COLORREF m_clrFace = (COLORREF)-1;  // the button face the faded images were made for
};

// The outlook bar inside a CKvoPToolBox: its page changes and scroll buttons go to the toolbox.
class CKvoPToolBoxBar : public CKvoPOutlookBar {
public:
    CKvoPToolBoxBar() = default;
    ~CKvoPToolBoxBar() override = default;
    void OnActivatePage(int iPage) override;
    void ScrollActivePage(BOOL bDown) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
};

class CKvoPToolBox : public CKvoPDockingControlBar {
    DECLARE_DYNCREATE(CKvoPToolBox)
public:
    CKvoPToolBox() = default;
    ~CKvoPToolBox() override = default;

    // A new page (a tab of the outlook bar) named so; null on failure.
    CKvoPToolBoxPage* AddToolsPage(LPCWSTR lpszPageName, int nMode = CKvoPToolBoxPage::ModeGrid);
    int GetPageCount() const;
    CKvoPToolBoxPage* GetPage(int nPage) const;
    // The page's tab index, -1 when it is not one of this toolbox's pages.
    int GetPageNumber(const CKvoPToolBoxPage* pPage) const;
    int GetActivePage() const;
    CKvoPToolBoxBar& GetOutlookBar() { return m_wndOutlook; }

    virtual void OnClickTool(int nPage, int nIndex);
    virtual void UpdateScrollButtons(int nPage = -1);
    virtual void ScrollActivePage(BOOL bDown);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);

    CKvoPToolBoxBar m_wndOutlook;

    DECLARE_MESSAGE_MAP()
};

class CKvoPToolBoxEx : public CKvoPTasksPane {
    DECLARE_DYNCREATE(CKvoPToolBoxEx)
public:
    CKvoPToolBoxEx();

    // A new page under a caption of its own, as a group of the first pane page.
    CKvoPToolBoxPage* AddToolsPage(LPCWSTR lpszPageName, int nMode = CKvoPToolBoxPage::ModeGrid);
    CKvoPToolBoxPage* GetPage(int nPage) const;
    int GetPageNumber(const CKvoPToolBoxPage* pPage) const;

    int GetDockingMode() const override { return CKvoPDockingControlBar::GetDockingMode(); }
    BOOL IsToolBox() const override { return TRUE; }
    void OnFillBackground(CDC* pDC, CRect rectFill) override;
    void OnTaskWindowClipped(HWND hWnd, int nHiddenPixels) override;
    // Posts the command, clears the other pages' selection; the number of pages.
    virtual int OnClickTool(int nPage, int nIndex);

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    // Each page's window takes the height its buttons need, then the pane lays out again.
    void FitPages();

    DECLARE_MESSAGE_MAP()
};
