// CSpotlightWnd: the dark, partly transparent sheet of the frozen desktop with one clear
// hole, the spotlight. The hole is cut out of the window's region (so clicks in it fall
// through to the frozen desktop below, which hands them back here) and is moved and resized
// with the mouse; it never gets smaller than kMinHoleSize in either direction and never
// leaves the screen. Beside the hole's top-right corner sit the close button, which ends
// the frozen desktop, and the menu button, which chooses the sheet's shade and the hole's
// shape. Shade and shape are process-wide: they carry over to the next spotlight.
//
// Where the system offers no layered windows the sheet is drawn opaque, hole and all.
#pragma once
#include "control/base/Dib.h"
#include "platform/Wnd.h"

class CSpotlightWnd : public CWnd {
public:
    // Drag modes: the corners, the edges, and moving the whole hole.
    enum DragMode {
        kNoDrag = 0,
        kTopLeft = 1,
        kTopRight = 2,
        kBottomLeft = 3,
        kBottomRight = 4,
        kTop = 5,
        kBottom = 6,
        kLeft = 7,
        kRight = 8,
        kMove = 9
    };
    static constexpr int kMinHoleSize = 20;

    // The sheet over the given screen rectangle, shown at once with its first hole.
    CSpotlightWnd(int left, int top, int right, int bottom);
    ~CSpotlightWnd() override;

    void SetRunning(BOOL bRunning) { m_bRunning = bRunning; }
    BOOL IsRunning() const { return m_bRunning; }
    const CRect& GetHoleRect() const { return m_rcHole; }
    CRect GetCloseButtonRect() const;
    CRect GetMenuButtonRect() const;
    // The drag mode a press at the point would start; kNoDrag when none.
    int DragModeAt(CPoint point) const;

    // The mouse, in client coordinates; the frozen desktop forwards its own here.
    void Press(CPoint point);
    void MoveTo(CPoint point);
    void Release();

    // The shade and shape menu with its check marks, as the menu button shows it.
    HMENU CreateShadeMenu();

    // The process-wide settings.
    static BYTE GetSheetAlpha();
    static bool IsEllipticHole();
    // The alpha of each shade command, ID_SHADE_OPAQUE first.
    static BYTE AlphaOfShade(UINT nID);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    void OnShade(UINT nID);
    void OnUpdateShade(CCmdUI* pCmdUI);
    void OnRectangleStyle();
    void OnUpdateRectangleStyle(CCmdUI* pCmdUI);
    void OnEllipseStyle();
    void OnUpdateEllipseStyle(CCmdUI* pCmdUI);

    DECLARE_MESSAGE_MAP()

private:
    void ApplyAlpha();
    void CutHole();
    void Refresh();
    void ShowMenu();

    BOOL m_bRunning = FALSE;
    CRect m_rcHole;
    CRect m_rcWindow;
    BOOL m_bDragging = FALSE;
    int m_dragMode = kNoDrag;
    int m_lastX = 0;
    int m_lastY = 0;
    CDib m_dibClose;
    CRect m_rcCloseOffset{10, 0, 30, 20};
    CDib m_dibMenu;
    CRect m_rcMenuOffset{10, 40, 30, 60};
};
