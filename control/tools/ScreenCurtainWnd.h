// CScreenCurtainWnd: the curtain. A frozen picture of the desktop covered by a solid
// panel whose four edges are dragged by their handles to uncover parts of the picture;
// the panel never gets narrower or lower than kMinCurtainSize. Beside each handle lies a
// close area as large as the handle; a press there ends the tool.
//
// All coordinates are the window's client coordinates, which equal screen coordinates
// because the window covers the screen from its origin. When a handle or close-mark
// bitmap is missing from the language module, the built-in sizes stand in for it and a
// plain mark is drawn, so the curtain can always be closed.
#pragma once
#include "control/base/Dib.h"
#include "platform/Wnd.h"

class CMemDC;

class CScreenCurtainWnd : public CWnd {
public:
    enum Handle { kNoHandle = 0, kTop = 1, kBottom = 2, kLeft = 3, kRight = 4 };
    static constexpr int kMinCurtainSize = 110;

    // Loads the bitmaps, snapshots the desktop, creates and shows the window.
    CScreenCurtainWnd();
    ~CScreenCurtainWnd() override;

    // Pumps the thread's messages until a close area is pressed (or WM_QUIT arrives).
    void RunModalLoop();

    BOOL IsRunning() const { return m_bRunning; }
    const CRect& GetCurtainRect() const { return m_rcCurtain; }
    // The rectangle of a handle and of its close area, from the current curtain rectangle.
    CRect GetHandleRect(int handle) const;
    CRect GetCloseRect(int handle) const;
    // The handle under the point, tested top, bottom, left, right; kNoHandle when none.
    int HandleAt(CPoint point) const;
    // True when the point lies in one of the four close areas.
    bool IsInCloseArea(CPoint point) const;

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CSize HandleSize(int handle) const;
    CSize CloseMarkSize() const;
    void DrawCloseMark(CDC* pDC, const CRect& area);
    void DrawHandle(CDC* pDC, int handle);

    BOOL m_bRunning = FALSE;
    CRect m_rcScreen;
    CRect m_rcCurtain;
    CDib m_dibTop;
    CDib m_dibBottom;
    CDib m_dibLeft;
    CDib m_dibRight;
    CDib m_dibClose;
    int m_gapLeft = 2;
    int m_gapTop = 2;
    int m_gapRight = 2;
    int m_gapBottom = 2;
    COLORREF m_curtainColor = 0;
    CMemDC* m_pSnapshot = nullptr;
    BOOL m_bDragging = FALSE;
    int m_dragHandle = kNoHandle;
    int m_lastX = 0;
    int m_lastY = 0;
};
