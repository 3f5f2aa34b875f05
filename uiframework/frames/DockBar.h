// CKvoPDockBar: the thin window along one edge of a frame's client area on which toolbars
// and other fixed-size bars dock, in rows. It grows and shrinks with its rows, chooses the
// row a bar docks into, moves bars between rows while they are dragged, and lets each row
// place its bars. Resizable panes never dock here.
//
// The dock bar deletes itself when its window is destroyed.
#pragma once
#include <windows.h>
#include <vector>
#include "uiframework/frames/BaseControlBar.h"

class CKvoPControlBar;
class CKvoPDockBarRow;

class CKvoPDockBar : public CKvoPBaseControlBar {
    DECLARE_DYNCREATE(CKvoPDockBar)
public:
    CKvoPDockBar() = default;
    ~CKvoPDockBar() override;

    // Rows beyond the current count a restored layout may ask for; a larger stored index
    // is clamped.
    static constexpr int kMaxRestoredExtraRows = 8;

    BOOL CanAcceptBar(const CKvoPBaseControlBar* pBar) const override;
    void AdjustLayout() override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    virtual BOOL IsDragMode() const;
    virtual CKvoPDockBarRow* CreateRow(int nOffset, int nHeight);
    // Docks the bar (methods: by mouse, back to recent place, by rectangle).
    virtual void DockControlBar(CKvoPControlBar* pBar, int nMethod, LPCRECT lpRect = nullptr);
    // Docks the bar just before (10 pixels) an existing bar of its row.
    virtual BOOL DockBesideBar(CKvoPControlBar* pBar, CKvoPControlBar* pExisting);
    virtual void RemoveControlBar(CKvoPBaseControlBar* pBar);
    // A docked bar is dragged by (dx, dy); TRUE when it left the dock bar.
    virtual BOOL OnBarDragged(CKvoPControlBar* pBar, int dx, int dy);
    virtual void OnInsertRow(size_t nPos);
    virtual int OnRemoveRow(size_t nPos, BOOL bForce);
    virtual int ResizeRow(CKvoPDockBarRow* pRow, int nNewSize, BOOL bAdjustLayout = TRUE);
    virtual void ShowRow(CKvoPDockBarRow* pRow, BOOL bShow, BOOL bAdjustLayout);
    virtual void FitRowsToNewSize(CRect rectNew);
    virtual void RefreshVirtualRects();
    virtual BOOL ShowControlBar(CKvoPBaseControlBar* pBar, BOOL bShow, BOOL bDelay);
    virtual CKvoPBaseControlBar* ControlBarFromPoint(CPoint pt);
    virtual void RecalcParentLayout();
    virtual UINT GetDockBarID() const { return m_nDockBarID; }
    virtual BOOL MoveBarWindow(CKvoPControlBar* pBar, const CRect& rect, UINT nFlags);
    virtual BOOL Create(DWORD dwAlignment, CRect rect, CWnd* pParentWnd, DWORD dwStyle = 0,
                        CCreateContext* pContext = nullptr);

    CKvoPDockBarRow* AddRow(int nPos, int nHeight);
    void RemoveRow(CKvoPDockBarRow* pRow);
    int SetRowHeight(CKvoPDockBarRow* pRow, int nHeight, BOOL bAdjustLayout);
    void ShowRowOf(CKvoPDockBarRow* pRow, BOOL bShow, BOOL bAdjustLayout);
    void SwapRows(CKvoPDockBarRow* pFirst, CKvoPDockBarRow* pSecond);
    CKvoPDockBarRow* FindRowAtPoint(CPoint ptScreen, BOOL& bBeforeAll) const;
    CKvoPDockBarRow* FindRowOfBar(const CKvoPBaseControlBar* pBar) const;
    int GetRowIndex(const CKvoPDockBarRow* pRow) const;
    // The next (bForward) or previous visible row from position nPos (-1: from the end);
    // -1 when there is none.
    int StepToVisibleRow(int nPos, BOOL bForward) const;
    void ResizeByDelta(int nDelta, BOOL bAdjustLayout);
    CKvoPControlBar* FindBarByID(UINT nID) const;

    const std::vector<CKvoPDockBarRow*>& Rows() const { return m_rows; }
    const std::vector<CKvoPBaseControlBar*>& Bars() const { return m_bars; }
    // The sum of the heights of the visible rows.
    int GetThickness() const;

protected:
    void PostNcDestroy() override { delete this; }
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnDestroy();
    void OnContextMenu(CWnd* pWnd, CPoint pos);

    std::vector<CKvoPBaseControlBar*> m_bars;
    std::vector<CKvoPDockBarRow*> m_rows;
    UINT m_nDockBarID = 0;

    DECLARE_MESSAGE_MAP()
};
