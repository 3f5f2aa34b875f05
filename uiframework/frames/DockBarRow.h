// CKvoPDockBarRow: one row of a dock bar: a band as long as the dock bar and as thick as its
// thickest bar. It keeps its bars in order along the row, places a bar that docks into it,
// moves a dragged bar along the row (pushing or jumping over its neighbours), shrinks bars
// when the row gets too short and gives the length back when it grows again.
//
// "Along" is x for top and bottom dock bars and y for left and right ones; "across" the other.
// Coordinates are the dock bar's client coordinates unless said otherwise.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Geometry.h"
#include "platform/Object.h"

class CKvoPControlBar;
class CKvoPDockBar;

class CKvoPDockBarRow : public CObject {
    DECLARE_DYNAMIC(CKvoPDockBarRow)
public:
    CKvoPDockBarRow(CKvoPDockBar* pParent, int nOffset, int nHeight);

    virtual BOOL Create() { return TRUE; }
    virtual int GetVisibleBarCount() const;
    // A hidden row: length 32767, thickness 0.
    virtual CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) const;
    // Places the bar: at the row's start, after the last bar (14 pixels on), or by a screen
    // rectangle.
    virtual void AddControlBar(CKvoPControlBar* pBar, int nMethod, LPCRECT lpRectScreen = nullptr,
                               BOOL bAfterLast = FALSE);
    virtual void AddControlBarAtPosition(CKvoPControlBar* pBar, BOOL bUseCursor);
    virtual void RemoveControlBar(CKvoPControlBar* pBar);
    virtual int Resize(int nDelta);
    virtual int Move(int nDelta);
    virtual void FitBarsInRow(CKvoPControlBar* pBar);
    // kind 2: the dock bar's width changed, 6: its height, -1: a bar was shown or hidden.
    virtual void OnDockBarResized(CRect rectNew, int nKind, BOOL bGrow, int nAmount);
    virtual BOOL IsEmpty() const { return m_bars.empty(); }
    virtual void UpdateVisibleState(BOOL bDelay);
    virtual void ShowRow(BOOL bShow, BOOL bDelay);
    virtual BOOL ReplaceControlBar(CKvoPControlBar* pOldBar, CKvoPControlBar* pNewBar);
    virtual BOOL ShowControlBar(CKvoPControlBar* pBar, BOOL bShow, BOOL bDelay);
    virtual BOOL IsVisible() const { return m_bVisible; }
    // Row length less the visible bars' lengths (window or virtual); negative when overfull.
    virtual int GetAvailableLength(BOOL bUseVirtualRect = FALSE) const;
    // A bar of the row wants the row for itself.
    virtual BOOL IsExclusive() const;
    // Moves a docked bar along the row by (dx, dy), pushing or jumping over neighbours.
    void DragBarAlongRow(CKvoPControlBar* pBar, int dx, int dy, BOOL bMayJump);

    BOOL IsHorizontal() const;
    // Dock bar client coordinates; the across extent is [offset, offset + height).
    CRect GetRowRect() const;
    CRect GetRowScreenRect() const;

    int GetOffset() const { return m_nOffset; }
    int GetHeight() const { return m_nHeight; }
    const std::vector<CKvoPControlBar*>& Bars() const { return m_bars; }
    BOOL HasBar(const CKvoPControlBar* pBar) const;
    CKvoPDockBar* GetDockBar() const { return m_pParentDockBar; }

    BOOL m_bIncludeHidden = FALSE;
    int m_nExtraThickness = 0;
    int m_nExtraBefore = 0;

protected:
    BOOL Counts(const CKvoPControlBar* pBar) const;  // visible, or hidden bars included
    int Start(const CKvoPControlBar* pBar) const;    // along, window rectangle
    int Length(const CKvoPControlBar* pBar) const;
    CRect WindowRect(const CKvoPControlBar* pBar) const;
    void MoveAlong(CKvoPControlBar* pBar, int nDelta);
    void PlaceAlong(CKvoPControlBar* pBar, int nStart);
    // Each visible bar after index from (before when !bForward) that overlaps its
    // predecessor moves on by the overlap.
    void RemoveOverlaps(int nFrom, BOOL bForward);
    // Fits the bars to a row of the given length (the dock bar's new length), first giving
    // shrunk bars their length back when the row grew.
    void FitToLength(int nLength, BOOL bGrow);
    void InsertBarInOrder(CKvoPControlBar* pBar);
    void GiveBackFreeLength();
    int IndexOf(const CKvoPControlBar* pBar) const;

    BOOL m_bVisible = TRUE;
    int m_nFitLength = -1;  // while fitting to a new length: that length
    int m_nHeight;
    int m_nOffset;
    std::vector<CKvoPControlBar*> m_bars;
    DWORD m_dwRowAlignment;
    CKvoPDockBar* m_pParentDockBar;
};
