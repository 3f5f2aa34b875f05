// CKvoPListCtrl and CKvoPHeaderCtrl: the framework's list view. The list sorts itself when a
// column header is clicked (first click on a column: descending, then reversing; with the
// header's multiple sort on, Shift adds a column to the sort), can tint the sorted column and
// lets derived lists choose each cell's colours and font. Its header is painted by the active
// visual manager, with hot tracking and a sort arrow per sorted column.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <map>
#include "platform/Controls.h"
#include "platform/Dc.h"
#include "platform/Geometry.h"

class CKvoPHeaderCtrl : public CHeaderCtrl {
    DECLARE_DYNAMIC(CKvoPHeaderCtrl)
public:
    CKvoPHeaderCtrl() = default;

    // A negative column clears every sort state (without repainting). Otherwise the column
    // becomes ascending or descending; unless bAdd with multiple sort on, it is the only
    // sorted column. The header repaints at once.
    void SetSortColumn(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // +1 ascending, -1 descending, 0 unsorted.
    int GetColumnState(int iColumn) const;
    void EnableMultipleSort(BOOL bEnable = TRUE) { m_bMultipleSort = bEnable; }
    BOOL IsMultipleSort() const { return m_bMultipleSort; }
    int GetHotItem() const { return m_nHighlightedItem; }

    virtual void OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted);
    virtual void OnFillBackground(CDC* pDC);
    virtual void OnDrawSortArrow(CDC* pDC, CRect rectArrow);

protected:
    void PreSubclassWindow() override;
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnCancelMode(WPARAM, LPARAM);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    LRESULT OnSetFont(WPARAM wParam, LPARAM lParam);

    void CommonInit();

    std::map<int, int> m_mapColumnsStatus;  // column -> +1 ascending / -1 descending
    BOOL m_bIsMousePressed = FALSE;
    BOOL m_bMultipleSort = FALSE;
    BOOL m_bAscending = TRUE;
    int m_nHighlightedItem = -1;
    BOOL m_bTracked = FALSE;
    BOOL m_bIsDlgControl = FALSE;
    HFONT m_hFont = nullptr;

    DECLARE_MESSAGE_MAP()
};

class CKvoPListCtrl : public CListCtrl {
    DECLARE_DYNAMIC(CKvoPListCtrl)
public:
    CKvoPListCtrl() = default;

    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    virtual CKvoPHeaderCtrl& GetHeaderCtrl() { return m_wndHeader; }
    // Sorts the items by a column with the items' data, under the wait cursor, and shows
    // the arrow; bAdd keeps the other sorted columns when the header sorts on several.
    virtual void Sort(int iColumn, BOOL bAscending = TRUE, BOOL bAdd = FALSE);
    // How two items compare by a column (negative, 0, positive); the base says equal.
    virtual int OnCompareItems(LPARAM lParam1, LPARAM lParam2, int iColumn);
    virtual COLORREF OnGetCellTextColor(int nRow, int nColumn);
    virtual COLORREF OnGetCellBkColor(int nRow, int nColumn);
    // A font for one cell, or null for the list's own.
    virtual HFONT OnGetCellFont(int nRow, int nColumn, DWORD_PTR dwData = 0);
    // Subclasses the list's own header; FALSE when the list has none.
    virtual BOOL InitHeader();

    int GetSortColumn() const { return m_iSortedColumn; }
    BOOL IsAscending() const { return m_bAscending; }
    void EnableMarkSortedColumn(BOOL bMark = TRUE, BOOL bRedraw = TRUE);
    COLORREF GetMarkedColumnColor() const { return m_clrSortedColumn; }

protected:
    void PreSubclassWindow() override;
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL OnEraseBkgnd(CDC* pDC);
    LRESULT OnSysColorChange(WPARAM, LPARAM);
    void OnSize(UINT nType, int cx, int cy);
    void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnStyleChanged(WPARAM wParam, LPARAM lParam);

    void InitColors();
    static int CALLBACK CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort);

    CKvoPHeaderCtrl m_wndHeader;
    int m_iSortedColumn = -1;
    BOOL m_bAscending = TRUE;
    BOOL m_bMarkSortedColumn = FALSE;
    COLORREF m_clrSortedColumn = (COLORREF)-1;
    HFONT m_hOldFont = nullptr;
    BOOL m_bCreating = FALSE;

    DECLARE_MESSAGE_MAP()
};
