// CKvoPAutoHideButton: the button that stands for one auto-hidden pane on its frame edge:
// its size (icon and caption, rotated on the left and right edges), its painting through the
// look and its link to the pane.
#pragma once
#include <windows.h>
#include "platform/Dc.h"
#include "platform/Object.h"
#include "uiframework/frames/DockingDefs.h"

class CKvoPAutoHideToolBar;
class CKvoPDockingControlBar;

class CKvoPAutoHideButton : public CObject {
    DECLARE_DYNCREATE(CKvoPAutoHideButton)
public:
    CKvoPAutoHideButton() = default;

    static constexpr int kBorderSize = 1;
    static constexpr int kMarginSize = 2;
    static constexpr int kTextMargin = 10;   // between the icon and the text
    static constexpr int kNoIconExtra = 20;  // extra length of a button without an icon
    // Only the active strip of a group shows its text (every look turns it on).
    static BOOL s_bOverlappingTabs;

    virtual BOOL Create(CKvoPAutoHideToolBar* pParentBar, CKvoPDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
    virtual void ShowButton(BOOL bShow) { m_bVisible = bShow; }
    virtual BOOL IsVisible() const { return m_bVisible; }
    virtual void OnDraw(CDC* pDC);
    virtual void OnFillBackground(CDC* pDC, CRect rect);
    virtual void OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize);
    // The pane leaves auto-hide; with pFirstBarInGroup it becomes that pane's tab.
    virtual void UnSetAutoHide(CKvoPDockingControlBar* pFirstBarInGroup);
    virtual CSize GetTextSize() const;

    CSize GetSize() const;
    BOOL IsHorizontal() const { return (m_dwAlignment & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0; }
    // Slides the pane out (or in) and makes the strip the active one of its group.
    void ShowAttachedWindow(BOOL bShow);
    // The border widths (left, top, right, bottom): none on the side touching the edge.
    CRect GetBorderSize() const;

    CKvoPDockingControlBar* GetAutoHideWindow() const { return m_pAutoHideWindow; }
    CKvoPAutoHideToolBar* GetParentToolBar() const { return m_pParentBar; }
    DWORD GetAlignment() const { return m_dwAlignment; }
    CRect GetRect() const { return m_rect; }
    void SetRect(const CRect& rect) { m_rect = rect; }

    CRect m_rect;
    BOOL m_bTop = FALSE;  // hit-tested first and painted last

protected:
    DWORD m_dwAlignment = 0;
    BOOL m_bVisible = FALSE;
    CKvoPAutoHideToolBar* m_pParentBar = nullptr;
    CKvoPDockingControlBar* m_pAutoHideWindow = nullptr;
};
