/*
 * Hosts the Flash ActiveX control in a child window, either to save one frame of a movie as a JPEG
 * file or to play a movie with a Close button. CShockwaveFlash makes its dispatch calls by fixed
 * ids and deletes any exception they throw. CFlashHostWnd builds the host and then the player in
 * CreateWindows. MakeThumbnail arms a one-shot timer and runs a nested loop until OnTimer saves
 * the picture and clears m_running. Play runs its own GetMessage loop, filtered by PlayKeyAction,
 * until Close, a key or WM_QUIT ends it. Each entry point, and the destructor, first calls Stop to
 * remove leftover windows and the timer.
 */
#include "control/objects/FlashHostWnd.h"

#include <algorithm>

#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/Units.h"
#include "control/objects/OutsideControl.h"
#include "control/res/StringIds.h"
#include "platform/Dc.h"
#include "platform/Module.h"

namespace {

const CLSID kFlashClsid = {0xD27CDB6E, 0xAE6D, 0x11CF, {0x96, 0xB8, 0x44, 0x45, 0x53, 0x54, 0x00, 0x00}};
const wchar_t kFlashServerKey[] = L"CLSID\\{D27CDB6E-AE6D-11cf-96B8-444553540000}\\InprocServer32";
// Dispatch ids passed to InvokeHelper; the frame id serves both the property get and the put.
constexpr DISPID kDispLoadMovie = 142;
constexpr DISPID kDispFrameNum = 107;
// The reference grab size that GrabSize fits against.
constexpr int kGrabWidth = 400;
constexpr int kGrabHeight = 300;
// Milliseconds between the grab timer's checks of the shown frame.
constexpr UINT kGrabPeriod = 50;
// Height of the strip below the player that holds the Close button; the player is shortened by it.
constexpr int kButtonBand = 40;
constexpr COLORREF kBackground = RGB(234, 238, 245);

// One grab at a time in the process: a grab's loop dispatches paints, which may draw
// another movie that has no still yet.
bool g_grabRunning = false;

}  // namespace

// --- the Flash control -------------------------------------------------------------------

bool CShockwaveFlash::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    // CreateControl answers a BOOL, turned into bool here.
    return CreateControl(kFlashClsid, nullptr, style, rect, parent, id) != FALSE;
}

void CShockwaveFlash::LoadMovie(int layer, const wchar_t* url) {
    // The VTS list tells InvokeHelper the variadic arguments are a long then a string, so layer is
    // cast to long to match VTS_I4.
    static const BYTE params[] = VTS_I4 VTS_BSTR;
    try {
        InvokeHelper(kDispLoadMovie, DISPATCH_METHOD, VT_EMPTY, nullptr, params, (long)layer, url);
    } catch (CException* e) {
        e->Delete();
    }
}

long CShockwaveFlash::GetFrameNum() {
    long frame = 0;
    try {
        InvokeHelper(kDispFrameNum, DISPATCH_PROPERTYGET, VT_I4, &frame, nullptr);
    } catch (CException* e) {
        e->Delete();
        // A failed read reads as frame 0, so OnTimer keeps retrying unless frame 0 was wanted.
        frame = 0;
    }
    return frame;
}

void CShockwaveFlash::SetFrameNum(long frame) {
    static const BYTE params[] = VTS_I4;
    try {
        InvokeHelper(kDispFrameNum, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, frame);
    } catch (CException* e) {
        e->Delete();
    }
}

// --- the host ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFlashHostWnd, CWnd)
ON_WM_TIMER()
ON_WM_ERASEBKGND()
ON_CONTROL(BN_CLICKED, CFlashHostWnd::kCloseId, OnCloseButton)
END_MESSAGE_MAP()

CFlashHostWnd::CFlashHostWnd() = default;

CFlashHostWnd::~CFlashHostWnd() {
    Stop();
}

std::unique_ptr<CShockwaveFlash> CFlashHostWnd::NewPlayer() {
    return std::make_unique<CShockwaveFlash>();
}

bool CFlashHostWnd::CheckFlashInstalled() {
    return IsInprocServerInstalled(kFlashServerKey);
}

bool CFlashHostWnd::CreateWindows(CWnd* parent, DWORD hostStyle, const RECT& rect, const RECT& playerRect) {
    // The parent must already own a window.
    if (!parent || !parent->GetSafeHwnd()) return false;
    // The class has no background brush; OnEraseBkgnd paints the background instead.
    LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    if (!CreateEx(0, cls, L"", hostStyle, rect, parent, kHostId)) return false;
    m_player = NewPlayer();
    // When the player cannot be made, the host is destroyed as well, so a false answer leaves no
    // window behind.
    if (!m_player || !m_player->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, playerRect, this, kPlayerId)) {
        m_player.reset();
        DestroyWindow();
        return false;
    }
    return true;
}

bool CFlashHostWnd::MakeThumbnail(const wchar_t* moviePath, const wchar_t* jpegPath, int x, int y, int width,
                                  int height, int frame) {
    if (m_active) Stop();
    // The process-wide flag is checked because the nested loop below can dispatch a paint that
    // asks for another grab.
    if (!FlashInstalled() || g_grabRunning || width <= 0 || height <= 0) return false;
    // A child of the desktop at screen coordinates; the player fills the host from its top-left
    // corner.
    if (!CreateWindows(CWnd::GetDesktopWindow(), WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                       CRect(x, y, x + width, y + height), CRect(0, 0, width, height)))
        return false;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowPos(m_player->GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    m_player->LoadMovie(0, moviePath ? moviePath : L"");
    m_active = 1;
    m_player->SetFrameNum(frame);
    m_stillPath = jpegPath ? jpegPath : L"";
    m_grabWidth = width;
    m_grabHeight = height;
    m_wantedFrame = frame;
    // The first check comes one period after the frame is requested.
    SetTimer(kGrabTimer, kGrabPeriod);
    m_attempts = 0;
    m_running = 1;
    g_grabRunning = true;
    // OnTimer clears m_running after saving the still, and OnCloseButton clears it too.
    RunLoopWhile(m_running, m_hWnd);
    g_grabRunning = false;
    return m_running == 0;
}

void CFlashHostWnd::OnTimer(UINT_PTR id) {
    if (id != kGrabTimer) {
        Default();
        return;
    }
    // Each tick is one-shot and is rearmed only for a retry.
    KillTimer(kGrabTimer);
    if (!m_running || !m_player) return;
    // Example with kGrabAttempts 5: ticks 1 to 4 request the frame again and rearm; on tick 5
    // m_attempts reaches 5 and whatever is shown is saved, about 250 ms after the start.
    if (m_player->GetFrameNum() != m_wantedFrame) {
        m_player->SetFrameNum(m_wantedFrame);
        if (++m_attempts < kGrabAttempts) {
            SetTimer(kGrabTimer, kGrabPeriod);
            return;
        }
    }
    SaveWindowPicture(m_player->GetSafeHwnd(), m_grabWidth, m_grabHeight, m_stillPath);
    m_running = 0;
}

BOOL CFlashHostWnd::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    // Returning TRUE tells Windows the background is erased.
    pDC->FillSolidRect(&client, kBackground);
    return TRUE;
}

void CFlashHostWnd::OnCloseButton() {
    // Ends both the grab loop and the play loop, which checks m_running before each message.
    m_running = 0;
}

CFlashHostWnd::KeyAction CFlashHostWnd::PlayKeyAction(const MSG& msg, int& enters) {
    switch (msg.message) {
    case WM_KEYDOWN:
    case WM_CHAR:
        // TranslateMessage turns an Enter keydown into a WM_CHAR with the same code, and both
        // count, so one Enter press brings `enters` from 0 to 2 and ends play.
        if (msg.wParam == VK_RETURN) return ++enters >= 2 ? KeyAction::End : KeyAction::Pass;
        if (msg.wParam == VK_ESCAPE || msg.wParam == VK_SPACE) return KeyAction::End;
        return KeyAction::Pass;
    case WM_DEADCHAR:
    case WM_SYSKEYDOWN:
    case WM_SYSCHAR:
    // A dead key or any system key (Alt combinations, F10) ends play.
    case WM_SYSDEADCHAR: return KeyAction::End;
    default: return KeyAction::Pass;
    }
}

void CFlashHostWnd::Play(const RECT& rect, HWND parent, const wchar_t* moviePath) {
    if (m_active) Stop();
    if (!FlashInstalled()) return;
    // FromHandle of a null handle yields null, which CreateWindows rejects.
    CWnd* parentWnd = CWnd::FromHandle(parent);
    const CRect area(rect);
    // The host's client area is the rectangle less its dialog frame.
    CRect client(0, 0, area.Width() - 2 * ::GetSystemMetrics(SM_CXDLGFRAME),
                 area.Height() - 2 * ::GetSystemMetrics(SM_CYDLGFRAME));
    // Clamped at 0: a client height of 30 gives a player height of 0, not -10.
    const CRect playerRect(0, 0, client.right, std::max<long>(client.bottom - kButtonBand, 0));
    if (!CreateWindows(parentWnd, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_DLGFRAME, area,
                       playerRect))
        return;
    // The actual client area replaces the estimate made from the dialog frame metrics.
    GetClientRect(&client);
    ::MoveWindow(m_player->GetSafeHwnd(), 0, 0, client.right, std::max<long>(client.bottom - kButtonBand, 0), TRUE);
    const CString close = LoadLangString(IDS_MEDIA_CLOSE);
    // A 70 x 24 button 4 px from the right edge and 8 px into the band; its id routes BN_CLICKED
    // to OnCloseButton through the message map.
    m_closeButton = ::CreateWindowExW(0, L"BUTTON", close, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, client.right - 74,
                                      client.bottom - kButtonBand + 8, 70, 24, m_hWnd, (HMENU)(UINT_PTR)kCloseId,
                                      AfxGetInstanceHandle(), nullptr);
    if (m_closeButton) ::SendMessageW(m_closeButton, WM_SETFONT, (WPARAM)::GetStockObject(DEFAULT_GUI_FONT), FALSE);
    for (HWND window : {m_closeButton, m_hWnd, m_player->GetSafeHwnd()})
        if (window) ::SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    m_player->LoadMovie(0, moviePath ? moviePath : L"");
    m_active = 1;
    m_running = 1;
    int enters = 0;
    while (m_running && m_hWnd) {
        MSG msg;
        // GetMessage answers 0 on WM_QUIT; posting it again lets the outer loop quit too.
        if (!::GetMessageW(&msg, nullptr, 0, 0)) {
            ::PostQuitMessage((int)msg.wParam);
            break;
        }
        // The ending message is dropped, not dispatched.
        if (PlayKeyAction(msg, enters) == KeyAction::End) break;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
    // The windows stay until Stop or the destructor.
    m_running = 0;
}

void CFlashHostWnd::Stop() {
    if (!m_active && !m_hWnd) return;
    if (m_hWnd) KillTimer(kGrabTimer);
    // The player goes before the host; destroying the host also destroys the button, so only its
    // handle is cleared.
    if (m_player && m_player->GetSafeHwnd()) m_player->DestroyWindow();
    m_player.reset();
    if (m_hWnd) DestroyWindow();
    m_closeButton = nullptr;
    m_active = 0;
    m_running = 0;
}

// When either side is below 400 x 300, the object's size is first fitted against 400 x 300; the
// origin is then reset, so only the size from the second fit is returned.
SIZE CFlashHostWnd::GrabSize(int width, int height) {
    CPoint origin;
    CSize size(width, height);
    if (width < kGrabWidth || height < kGrabHeight)
        FitRectCentered(width, height, kGrabWidth, kGrabHeight, origin, size);
    CSize grab;
    origin = CPoint(0, 0);
    FitRectCentered(kGrabWidth, kGrabHeight, size.cx, size.cy, origin, grab);
    return SIZE{grab.cx, grab.cy};
}
