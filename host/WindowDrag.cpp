/*
 * RunWindowDrag copies the window's pixels, hides the window, copies the screen underneath it, and
 * then draws the copy over that background straight onto the screen while the mouse button is
 * held. When the drag ends, the real window is moved to the final rectangle and shown again.
 * DraggedRect supplies the offset arithmetic for each move.
 */
#include "host/WindowDrag.h"

#include "control/base/Colours.h"
#include "host/HostLanguage.h"
#include "host/HostMemDC.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

// For example, (10, 10, 110, 60) dragged from (50, 50) to (55, 48) becomes (15, 8, 115, 58).
RECT DraggedRect(const RECT& rect, POINT from, POINT to) {
    RECT moved = rect;
    ::OffsetRect(&moved, to.x - from.x, to.y - from.y);
    return moved;
}

RECT RunWindowDrag(CWnd* pWnd) {
    POINT last{};
    ::GetCursorPos(&last);
    const POINT start = last;
    HDC hScreen = ::GetDC(nullptr);
    CDC* pScreen = CDC::FromHandle(hScreen);
    CRect rect;
    pWnd->GetWindowRect(&rect);
    const SIZE screen = GetPrimaryScreenSize();

    CHostMemDC picture(pScreen, rect.Width(), rect.Height(), kColourWhite);
    // The window's pixels are copied while it is still shown; the screen is copied only after the
    // hide, so that copy holds what lies under the window.
    picture.BitBlt(0, 0, rect.Width(), rect.Height(), pScreen, rect.left, rect.top, SRCCOPY);
    pWnd->ShowWindow(SW_HIDE);
    ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEALL));
    ::Sleep(20);

    CHostMemDC background(pScreen, screen.cx, screen.cy, kColourWhite);
    background.BitBlt(0, 0, screen.cx, screen.cy, pScreen, 0, 0, SRCCOPY);
    pWnd->SetCapture();
    CHostMemDC compose(pScreen, screen.cx, screen.cy, kColourWhite);
    // Each frame is built off screen as background plus window, then copied to the screen in one
    // BitBlt.
    auto show = [&] {
        compose.BitBlt(0, 0, screen.cx, screen.cy, &background, 0, 0, SRCCOPY);
        compose.BitBlt(rect.left, rect.top, rect.Width(), rect.Height(), &picture, 0, 0, SRCCOPY);
        pScreen->BitBlt(0, 0, screen.cx, screen.cy, &compose, 0, 0, SRCCOPY);
    };
    POINT now{};
    ::GetCursorPos(&now);
    // If the cursor has not moved, the copy is drawn at once where the window was.
    if (now.x == start.x && now.y == start.y) show();

    // With swapped mouse buttons, the physical primary button is tested through VK_RBUTTON.
    const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    for (;;) {
        MSG msg;
        // A queued button release ends the loop without removing the message, so the window still
        // receives it.
        if (::PeekMessageW(&msg, pWnd->m_hWnd, WM_LBUTTONUP, WM_LBUTTONUP, PM_NOREMOVE)) break;
        // The drag also ends when the button is no longer down or another window has taken the
        // capture.
        if (!(::GetAsyncKeyState(button) & 0x8000) || ::GetCapture() != pWnd->m_hWnd) break;
        ::GetCursorPos(&now);
        if (now.x != last.x || now.y != last.y) {
            rect = DraggedRect(rect, last, now);
            last = now;
            show();
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    // A release that came before the loop saw the last moves still takes the window there.
    ::GetCursorPos(&now);
    if (now.x != last.x || now.y != last.y) rect = DraggedRect(rect, last, now);

    ::ReleaseDC(nullptr, hScreen);
    if (::GetCapture() == pWnd->m_hWnd) ::ReleaseCapture();
    CRect target = rect;
    // A window inside another is placed in its parent's client coordinates.
    HWND hParent = ::GetAncestor(pWnd->m_hWnd, GA_PARENT);
    // The parent's client coordinates are used for MoveWindow, while the returned rect stays in
    // screen coordinates.
    if (hParent && hParent != ::GetDesktopWindow()) ::MapWindowPoints(nullptr, hParent, (POINT*)&target, 2);
    pWnd->MoveWindow(&target, TRUE);
    pWnd->ShowWindow(SW_SHOW);
    return rect;
}
