// CKvoPCaptionButton: one button on the caption of a docking pane or floating frame (close,
// pin, menu); it knows its hit id, state and place and draws itself through the look.
// CKvoPControlBarImpl: the non-client part of toolbars and menu bars: margins, gripper
// rectangle and the painting of border and gripper.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"
#include "platform/Object.h"
#include "uiframework/looks/VisualManager.h"

class CDC;
class CKvoPControlBar;

// Hit ids of caption buttons.
enum KvoCaptionHit : UINT {
    KvoHitMenu = 8,
    KvoHitPin = 9,
    KvoHitClose = 19,
    KvoHitCloseFloating = 20,
};

class CKvoPCaptionButton : public CObject {
public:
    CKvoPCaptionButton() = default;
    CKvoPCaptionButton(UINT nHit, BOOL bLeftAlign) : m_nHit(nHit), m_bLeftAlign(bLeftAlign) {}

    // Nothing for a hidden button; otherwise the look paints it.
    virtual void OnDraw(CDC* pDC, BOOL bActive, BOOL bHorz = TRUE, BOOL bMaximized = TRUE, BOOL bDisabled = FALSE);
    // The menu-glyph id for the hit id, or -1.
    virtual int GetIconID(BOOL bHorz, BOOL bMaximized = TRUE) const;
    // What the look reads of the button, with its glyph for the orientation.
    KvoCaptionButtonFacts GetFacts(BOOL bHorz, BOOL bMaximized) const;

    // The size every caption button has; a hidden one takes none.
    CSize GetSize() const;
    CRect GetRect() const { return CRect(m_ptOrg, GetSize()); }
    UINT GetHit() const { return m_nHit; }
    void Move(CPoint ptTo, BOOL bHide = FALSE) {
        m_ptOrg = ptTo;
        m_bHidden = bHide;
    }

    BOOL m_bPushed = FALSE;
    BOOL m_bFocused = FALSE;  // highlighted: under the cursor
    BOOL m_bHidden = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bDroppedDown = FALSE;
    COLORREF m_clrForeground = (COLORREF)-1;
    UINT m_nHit = 0;
    BOOL m_bLeftAlign = FALSE;
    CPoint m_ptOrg;
};

class CKvoPControlBarImpl {
public:
    explicit CKvoPControlBarImpl(CKvoPControlBar* pBar) : m_pBar(pBar) {}
    virtual ~CKvoPControlBarImpl() = default;

    // Grows the rectangle by the bar's inner margins (WM_NCCALCSIZE).
    void CalcNcSize(RECT* pRect) const;
    // Empty when the bar is not in a dock bar; in client coordinates with bClientCoords,
    // else relative to the window's top-left corner.
    void GetGripperRect(CRect& rectGripper, BOOL bClientCoords = FALSE) const;
    // Paints border, non-client background and gripper (WM_NCPAINT with that update region).
    void DrawNcArea(HRGN hrgnUpdate = nullptr);

private:
    CKvoPControlBar* m_pBar;
};
