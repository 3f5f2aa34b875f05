// The Drawing tab's gallery: CWsGraphTree, the category tree, over CWsGraphList, the grid
// of the chosen category's items. Choosing a category shows its items; one click on an item
// makes it the current cell and starts inserting it into the frame's current page. The
// cell stays highlighted until the canvas has placed the object (or the placement was
// cancelled) or another category is chosen.
//
// Both windows find their frame by walking up their parents and each other through the
// side pane (CQivCat::GetGraphList), in either layout of the pane.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "control/sidepane/WsGallery.h"
#include "platform/View.h"

class CQivDoc;
class CWsGraphList;

class CWsGraphTree : public CView {
    DECLARE_DYNCREATE(CWsGraphTree)
public:
    CWsGraphTree() = default;
    ~CWsGraphTree() override;

    // The tree control filling the view.
    HWND GetTreeCtrl() const { return m_hTree; }
    // The item list of a category by its text id; null when the tree has no such category.
    CWsGalleryItemList* FindCategory(UINT textId) const;
    // The tree item of a root or category by its text id; null when absent.
    HTREEITEM FindTreeItem(UINT textId) const;

    void OnDraw(CDC*) override {}

protected:
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnSize(UINT nType, int cx, int cy);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    void BuildTree();

    HWND m_hTree = nullptr;
    CWsGalleryImages m_images;
    std::vector<GalleryRoot> m_roots;
    std::vector<std::pair<UINT, HTREEITEM>> m_treeItems;
    HFONT m_hFont = nullptr;  // board mode only

    DECLARE_MESSAGE_MAP()
};

class CWsGraphList : public CScrollView {
    DECLARE_DYNCREATE(CWsGraphList)
public:
    CWsGraphList() = default;

    // Shows a category (not owned): no current cell, the page's pending creation dropped.
    void SetItems(CWsGalleryItemList* items);
    CWsGalleryItemList* GetItems() const { return m_pItems; }
    // No current cell any more.
    void ClearSelection();
    int GetCurrentIndex() const { return m_nCurrent; }

    // The grid: as many 36-pixel columns as fit (at least one), rows after rows.
    int GetColumns() const;
    CRect GetCellRect(int index) const;
    // The cell at a point in content coordinates; -1 for none.
    int HitCell(CPoint content) const;

    void OnDraw(CDC* pDC) override;
    void OnInitialUpdate() override;

    // The tooltip window naming the tool under the mouse; null before the first update.
    HWND GetTooltipWindow() const { return m_hTooltip; }
    // The text the tooltip window shows for the cell under the mouse.
    const CString& GetTooltipText() const { return m_strTip; }

protected:
    void OnSize(UINT nType, int cx, int cy);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnDestroy();
    // The tooltip window, made once the grid has its window.
    void EnsureTooltip();
    // Shows the tooltip of the cell (none for -1 or an item without one).
    void SetTooltipCell(int index);
    void OnLButtonDown(UINT nFlags, CPoint point);
    // The second press of a double click is a press like the first: it picks again.
    void OnLButtonDblClk(UINT nFlags, CPoint point) { OnLButtonDown(nFlags, point); }
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void UpdateScrollSize();
    CQivDoc* GetFrameDocument() const;

    CWsGalleryItemList* m_pItems = nullptr;
    int m_nCurrent = -1;
    HWND m_hTooltip = nullptr;
    int m_nTipCell = -1;
    CString m_strTip;

    DECLARE_MESSAGE_MAP()
};
