/*
 * Paints the up-down control through the visual manager from four flags that its window procedure
 * keeps, and every message still reaches the system control. A press marks the half under the
 * cursor pressed. A move sets the highlighted half and, with the button down, moves the press
 * along with it. A release or a cancelled mode clears all flags. The first move asks for a leave
 * notice, which clears the highlight and repaints.
 */
#include "uiframework/calendar/SpinButtonCtrl.h"
#include "platform/Dc.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNAMIC(CKvoPSpinButtonCtrl, CSpinButtonCtrl)

int CKvoPSpinButtonCtrl::GetDrawState() const {
    // The bits combine. Example: the up arrow pressed and highlighted gives 1|4 = 5, plus 16 while
    // the window is disabled.
    int state = 0;
    if (m_bIsButtonPressedUp) state |= UpPressed;
    if (m_bIsButtonPressedDown) state |= DownPressed;
    if (m_bIsButtonHighligtedUp) state |= UpHighlighted;
    if (m_bIsButtonHighligtedDown) state |= DownHighlighted;
    if (!IsWindowEnabled()) state |= Disabled;
    return state;
}

BOOL CKvoPSpinButtonCtrl::IsUpperHalf(CPoint point) const {
    CRect client;
    GetClientRect(&client);
    // The middle line belongs to the lower half: with a client height of 20, y 0–9 is up and 10–19
    // is down.
    return point.y < (client.top + client.bottom) / 2;
}

void CKvoPSpinButtonCtrl::ClearFlags() {
    m_bIsButtonPressedUp = m_bIsButtonPressedDown = FALSE;
    m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
}

void CKvoPSpinButtonCtrl::OnPaint() {
    CPaintDC paintDC(this);
    CKvoPMemDC memDC(paintDC, this);
    CDC* pDC = &memDC.GetDC();
    CRect client;
    GetClientRect(&client);
    // The background is filled first, so the look draws over the window colour.
    pDC->FillSolidRect(client, kvoGlobalData.m_clrWindow);
    CKvoPVisualManager::GetInstance()->OnDrawSpinButtons(pDC, client, GetDrawState(), FALSE, this);
}

LRESULT CKvoPSpinButtonCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return TRUE;
    case WM_LBUTTONDOWN: {
        const BOOL up = IsUpperHalf(CPoint(lParam));
        m_bIsButtonPressedUp = up;
        m_bIsButtonPressedDown = !up;
        return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    }
    // A release clears both the pressed and the highlighted flags; the next move sets the
    // highlight again.
    case WM_LBUTTONUP: ClearFlags(); return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    case WM_CANCELMODE: {
        const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        ClearFlags();
        return result;
    }
    case WM_MOUSEMOVE: {
        const BOOL up = IsUpperHalf(CPoint(lParam));
        // Only a change of the highlighted half repaints, so moves within one half cause no
        // redraw.
        const BOOL changed = m_bIsButtonHighligtedUp != up || m_bIsButtonHighligtedDown != !up;
        m_bIsButtonHighligtedUp = up;
        m_bIsButtonHighligtedDown = !up;
        // With the button held, the pressed arrow follows the cursor's half, even when the press
        // began on the other arrow.
        if (wParam & MK_LBUTTON) {
            m_bIsButtonPressedUp = up;
            m_bIsButtonPressedDown = !up;
        }
        const LRESULT result = CSpinButtonCtrl::WindowProc(message, wParam, lParam);
        if (changed) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        // TME_LEAVE reports one leave per request, so it is requested again after WM_MOUSELEAVE
        // resets m_bTracked.
        if (!m_bTracked) {
            m_bTracked = TRUE;
            TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
            KvoTrackMouse(&track);
        }
        return result;
    }
    case WM_MOUSELEAVE: {
        m_bTracked = FALSE;
        // The pressed flags stay for a press held outside the control; only the highlight goes,
        // with a repaint when any flag was set.
        if (m_bIsButtonPressedUp || m_bIsButtonPressedDown || m_bIsButtonHighligtedUp || m_bIsButtonHighligtedDown) {
            m_bIsButtonHighligtedUp = m_bIsButtonHighligtedDown = FALSE;
            RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        }
        return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
    }
    default: break;
    }
    return CSpinButtonCtrl::WindowProc(message, wParam, lParam);
}
