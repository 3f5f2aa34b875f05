#include "control/tools/ScreenBlackWnd.h"

#include "control/base/Colours.h"
#include "control/base/Units.h"
#include "control/tools/ScreenTools.h"
#include "platform/Dc.h"

namespace {

// How long the black screen waits for the release of the key or button that ended it.
constexpr DWORD kReleaseWaitMs = 1000;

bool IsKeyMessage(UINT message) {
    return message >= WM_KEYFIRST && message <= WM_KEYLAST;
}

// The message range that holds the release of the ending message, and whether a message
// of that range is the release.
struct ReleaseFilter {
    UINT first = 0;
    UINT last = 0;
    const MSG* ending = nullptr;

    bool IsRelease(const MSG& msg) const {
        switch (ending->message) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
            return (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) && msg.wParam == ending->wParam;
        case WM_LBUTTONDOWN:
        case WM_LBUTTONDBLCLK: return msg.message == WM_LBUTTONUP;
        case WM_RBUTTONDOWN:
        case WM_RBUTTONDBLCLK: return msg.message == WM_RBUTTONUP;
        default:  // characters: any key's release
            return msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP;
        }
    }
};

// Takes the messages of the ending input out of the queue up to its release (or a short
// wait), so that what follows the press reaches no window either.
void SwallowRelease(const MSG& ending) {
    ReleaseFilter filter;
    filter.ending = &ending;
    DWORD wake;
    if (IsKeyMessage(ending.message)) {
        filter.first = WM_KEYFIRST;
        filter.last = WM_KEYLAST;
        wake = QS_KEY;
    } else if (ending.message >= WM_MOUSEFIRST && ending.message <= WM_MOUSELAST) {
        filter.first = WM_LBUTTONDOWN;
        filter.last = WM_MBUTTONDBLCLK;
        wake = QS_MOUSEBUTTON;
    } else {
        return;
    }
    DWORD start = ::GetTickCount();
    for (;;) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, filter.first, filter.last, PM_REMOVE)) {
            if (filter.IsRelease(msg)) return;
        }
        DWORD elapsed = ::GetTickCount() - start;
        if (elapsed >= kReleaseWaitMs) return;
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, kReleaseWaitMs - elapsed, wake);
    }
}

}  // namespace

BEGIN_MESSAGE_MAP(CScreenBlackWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

bool CScreenBlackWnd::EndsBlackScreen(UINT message) {
    switch (message) {
    case WM_KEYDOWN:
    case WM_CHAR:
    case WM_DEADCHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
    case WM_SYSDEADCHAR:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_NCHITTEST: return true;
    default: return false;
    }
}

void CScreenBlackWnd::RunModalLoop() {
    CSize screen = GetScreenSize();
    if (!CreateScreenToolWindow(this, CRect(0, 0, screen.cx, screen.cy), WS_VISIBLE)) return;
    SetCapture();
    HCURSOR previousCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));

    MSG msg;
    while (GetScreenToolMessage(&msg)) {
        if (EndsBlackScreen(msg.message)) {
            SwallowRelease(msg);
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }

    DestroyWindow();
    ::SetCursor(previousCursor);
    ReleaseCapture();
}

void CScreenBlackWnd::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    dc.FillSolidRect(&client, kColourBlack);
}

BOOL CScreenBlackWnd::OnEraseBkgnd(CDC*) {
    return TRUE;
}
