// CScreenFocusWnd: the frozen desktop. A still picture of the desktop in a window over
// the whole screen with the spotlight's sheet above it. Mouse input in the spotlight's
// hole falls through to this window, which hands it to the spotlight, so the hole can be
// grabbed from its middle. Only the spotlight's close button ends it; no key does.
#pragma once
#include "platform/Wnd.h"

class CMemDC;
class CSpotlightWnd;

class CScreenFocusWnd : public CWnd {
public:
    // Snapshots the desktop, creates the window and makes the spotlight over it.
    CScreenFocusWnd();
    ~CScreenFocusWnd() override;

    // Pumps the thread's messages until the spotlight's close button is pressed (or
    // WM_QUIT arrives).
    void RunModalLoop();

    CSpotlightWnd* GetSpotlight() const { return m_pSpotlight; }

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);

    DECLARE_MESSAGE_MAP()

private:
    CMemDC* m_pSnapshot = nullptr;
    CRect m_rcScreen;
    CSpotlightWnd* m_pSpotlight = nullptr;
};
