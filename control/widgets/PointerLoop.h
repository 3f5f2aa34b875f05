// CPointerLoop: the message source of the canvas's and the view's modal mouse loops (ink,
// erasers, hand panning, object tracking and creation). It hands out the queued messages
// one by one and tells the loop when to stop even if no button-up message ever arrives:
// when the window lost the mouse capture (WM_CAPTURECHANGED, WM_CANCELMODE, a message box,
// Alt+Tab), when the queue holds a quit message (which is posted again for the outer
// loop), or, for loops that end on the release, when the queue is empty and the button
// is reported up.
#pragma once
#include <windows.h>

class CPointerLoop {
public:
    // capture: the window that holds the capture for the loop; filter: the only window
    // whose messages are taken (null: every message of the thread). endOnRelease: the
    // loop is over once the left button has stayed up for a moment and no message waits.
    CPointerLoop(HWND capture, HWND filter, bool endOnRelease);

    // The next message; false when the loop is over (then msg is not filled).
    bool Next(MSG& msg);

    bool QuitSeen() const { return m_quit; }
    bool CaptureLost() const { return m_captureLost; }
    // Whether the primary (left, unless swapped) button is reported down.
    static bool IsPrimaryButtonDown();

private:
    static constexpr DWORD kReleaseSettleMs = 100;

    HWND m_capture;
    HWND m_filter;
    bool m_endOnRelease;
    bool m_quit = false;
    bool m_captureLost = false;
    DWORD m_upSince = 0;  // tick count since the button has been reported up, 0 while down
};
