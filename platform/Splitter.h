// CSplitterWnd: a static splitter: a child window divided into a fixed grid of panes (up to
// 16 by 16), each usually a view, with splitter bars between them that the user drags.
//
// Geometry: every pane sits in its cell inside a border of m_cxBorder pixels; between two
// shown columns (rows) lies a bar of m_cxSplitterGap pixels. Columns and rows take their
// ideal sizes left to right (top to bottom); the last shown one takes what is left, and
// none is narrower than its minimum unless the window itself is too small. A hidden column
// takes no space and its panes are hidden.
//
// All drawing goes through OnDrawSplitter, which derived splitters replace to paint in their
// own look. A null DC asks only for the rectangle to be redrawn later.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Frame.h"

class CDC;

class CSplitterWnd : public CWnd {
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd() = default;

    enum { maxRows = 16, maxCols = 16 };
    enum ESplitType { splitBox = 0, splitBar = 1, splitIntersection = 2, splitBorder = 3 };

    // Creates the splitter window with nRows by nCols empty cells. FALSE for counts outside
    // 1..16 or when the window cannot be made.
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // Creates a pane of pViewClass in the cell; sizeInit becomes the ideal width of the
    // column and height of the row. FALSE (nothing created) when the cell is outside the
    // grid, already holds a pane, or the class is not a window class.
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

    int GetRowCount() const { return (int)m_rows.size(); }
    int GetColumnCount() const { return (int)m_cols.size(); }
    // The window of the cell, or null.
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return AFX_IDW_PANE_FIRST + row * 16 + col; }
    // TRUE when pWnd is one of the panes; its cell is then written out.
    BOOL IsChildPane(CWnd* pWnd, int* pRow, int* pCol) const;

    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    void SetRowInfo(int row, int cyIdeal, int cyMin);
    void GetRowInfo(int row, int& cyCur, int& cyMin) const;

    // Hides a column (its panes too) and gives its space to the others; ShowColumn brings it
    // back at its ideal size. Out-of-range columns are ignored.
    void HideColumn(int col);
    void ShowColumn(int col);
    BOOL IsColumnHidden(int col) const;

    // Places the panes after the sizes changed.
    virtual void RecalcLayout();

    // Draws one part; pDC null only invalidates rect.
    virtual void OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect);

    int m_cxSplitterGap = 7, m_cySplitterGap = 7;
    int m_cxBorder = 2, m_cyBorder = 2;

protected:
    struct CRowColInfo {
        int nMinSize = 10;
        int nIdealSize = 0;
        int nCurSize = 0;
        BOOL bHidden = FALSE;
    };

    // The bar under a client point: the column (or row) it follows, or -1.
    int HitColumnBar(CPoint pt) const;
    int HitRowBar(CPoint pt) const;
    CRect ColumnBarRect(int col) const;  // bar after column col
    CRect RowBarRect(int row) const;

    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);

    std::vector<CRowColInfo> m_rows;
    std::vector<CRowColInfo> m_cols;

    // Tracking a bar: which, where it started, the outline last drawn.
    BOOL m_bTracking = FALSE;
    BOOL m_bTrackingColumn = FALSE;
    int m_nTrackIndex = -1;
    CPoint m_ptTrackOffset;
    CRect m_rectTracker;
    CRect m_rectLimit;

private:
    void LayoutAxis(std::vector<CRowColInfo>& items, int total, int gap);
    void DrawTracker(const CRect* pRect);
    void StopTracking(BOOL bAccept);

    DECLARE_MESSAGE_MAP()
};
