#include "control/widgets/PointerLoop.h"

CPointerLoop::CPointerLoop(HWND capture, HWND filter, bool endOnRelease)
    : m_capture(capture), m_filter(filter), m_endOnRelease(endOnRelease) {}

bool CPointerLoop::IsPrimaryButtonDown() {
    const int button = ::GetSystemMetrics(SM_SWAPBUTTON) ? VK_RBUTTON : VK_LBUTTON;
    return (::GetAsyncKeyState(button) & 0x8000) != 0;
}

bool CPointerLoop::Next(MSG& msg) {
    for (;;) {
        if (m_capture && ::GetCapture() != m_capture) {
            m_captureLost = true;
            return false;
        }
        // A quit message is taken whatever window the loop filters on.
        if (::PeekMessageW(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE)) {
            m_quit = true;
            ::PostQuitMessage((int)msg.wParam);
            return false;
        }
        if (::PeekMessageW(&msg, m_filter, 0, 0, PM_REMOVE)) {
            m_upSince = 0;
            return true;
        }
        // Nothing queued: the queued moves and the release (if any) have been handed out,
        // so a button reported up means the release message went elsewhere or was lost.
        // The system may answer the key state from a cache for a short while, so the
        // button must stay up for longer than that before the loop gives up.
        if (m_endOnRelease) {
            if (IsPrimaryButtonDown()) {
                m_upSince = 0;
            } else {
                const DWORD now = ::GetTickCount();
                if (!m_upSince)
                    m_upSince = now ? now : 1;
                else if (now - m_upSince >= kReleaseSettleMs)
                    return false;
            }
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
    }
}
