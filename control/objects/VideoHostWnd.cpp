/*
 * Hosts the media player ActiveX control in a plain child window to play a file, read its duration
 * or grab a still, and tries a Video for Windows MCIWnd first for ".AVI" and ".MPG" stills.
 * CMediaPlayer2 reaches the control only through dispatch ids, and turns each failed call into a
 * silent no-op or an answer of 0. Open and MakeThumbnail take the same path: CreateWindows makes
 * host and player, the player gets the file with autostart set last, and WaitForPlaying pumps
 * messages until the play state is 2 or m_playWait runs out. m_active marks a live host, and Close
 * does nothing without it, so both entry points set it before their first wait and send later
 * failures through Close. A still from the player is taken by a one-shot timer that OnTimer
 * re-arms until the position reaches the still time.
 */
#include "control/objects/VideoHostWnd.h"

#include <vfw.h>

#include <cstdarg>
#include <cwchar>

#include "control/base/Colours.h"
#include "control/base/FileUtil.h"
#include "control/base/MemDC.h"
#include "control/base/Picture.h"
#include "control/base/WaitCursor.h"
#include "control/objects/OutsideControl.h"
#include "platform/Dc.h"
#include "platform/Module.h"

namespace {

// The class id CMediaPlayer2::Create passes to CreateControl; the registry key below names the
// in-process server of the same class, which IsPlayerInstalled looks up.
const CLSID kMediaPlayerClsid = {0x22D6F312, 0xB0F6, 0x11D0, {0x94, 0xAB, 0x00, 0x80, 0xC7, 0x4C, 0x7E, 0x95}};
const wchar_t kMediaPlayerServerKey[] = L"CLSID\\{22D6F312-B0F6-11D0-94AB-0080C74C7E95}\\InprocServer32";

// Each wrapper below passes one of these ids to GetDouble, GetLong, Put or InvokeHelper, so a
// wrong value silently reads 0 or does nothing instead of failing.
enum : DISPID {
    kDispFileName = 1026,
    kDispDuration = 1003,
    kDispSourceWidth = 1001,
    kDispSourceHeight = 1002,
    kDispPosition = 1027,
    kDispPlayState = 1068,
    kDispSelectionStart = 15,
    kDispSelectionEnd = 16,
    kDispAutoStart = 1017,
    kDispPlay = 2001,
    kDispPause = 2002,
    // Set before playing.
    kDispFlagA = 23,
    kDispFlagB = 24,
    kDispFlagC = 1021,
    kDispNumber = 32,
};
// The play state the control reports while playing; WaitForPlaying and IsPlaying compare against
// it.
constexpr long kPlaying = 2;
// Grab timer periods in milliseconds: the first check comes 2 s after playing starts, then one
// check each second.
constexpr UINT kFirstCheck = 2000;
constexpr UINT kLaterChecks = 1000;
// MPEG stills asked for earlier than this are moved to it: a still time of 0.5 becomes 2.0 before
// MCIWnd seeks.
constexpr float kMpgEarliestStill = 2.0f;

// Frees an MFC exception caught by pointer; every catch below calls it so the exception object
// does not leak.
void DeleteException(CException* e) {
    if (e) e->Delete();
}

// The last four characters of the path in capitals.
CString UpperExtension(const wchar_t* path) {
    // A null path counts as empty, so its extension matches neither ".AVI" nor ".MPG"; a path
    // shorter than four characters gives the whole path back.
    CString extension = CString(path ? path : L"").Right(4);
    extension.MakeUpper();
    return extension;
}

bool IsStreamAddress(const CString& path) {
    CString lower = path.Left(5);
    lower.MakeLower();
    return lower == L"http:" || lower.Left(4) == L"mms:";
}

}  // namespace

// --- the player control ------------------------------------------------------------------

bool CMediaPlayer2::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id) {
    return CreateControl(kMediaPlayerClsid, nullptr, style, rect, parent, id) != FALSE;
}

double CMediaPlayer2::GetDouble(DISPID id) {
    double value = 0.0;
    try {
        // A failed read throws; the exception is freed and the answer forced to 0, so
        // WaitForPlaying sees a state other than playing instead of an exception.
        InvokeHelper(id, DISPATCH_PROPERTYGET, VT_R8, &value, nullptr);
    } catch (CException* e) {
        DeleteException(e);
        value = 0.0;
    }
    return value;
}

long CMediaPlayer2::GetLong(DISPID id) {
    long value = 0;
    try {
        InvokeHelper(id, DISPATCH_PROPERTYGET, VT_I4, &value, nullptr);
    } catch (CException* e) {
        DeleteException(e);
        value = 0;
    }
    return value;
}

// params lists the VTS_ types of the variable arguments that follow, one entry per argument, and
// the va_list is read by that list, so callers must pass exactly those types.
void CMediaPlayer2::Put(DISPID id, const BYTE* params, ...) {
    va_list args;
    va_start(args, params);
    try {
        AfxInvokeHelperV(GetControlDispatch(), id, DISPATCH_PROPERTYPUT, VT_EMPTY, nullptr, params, args);
    } catch (CException* e) {
        DeleteException(e);
    }
    va_end(args);
}

void CMediaPlayer2::SetFileName(const wchar_t* path) {
    static const BYTE params[] = VTS_BSTR;
    Put(kDispFileName, params, path);
}

double CMediaPlayer2::GetDuration() {
    return GetDouble(kDispDuration);
}

long CMediaPlayer2::GetImageSourceWidth() {
    return GetLong(kDispSourceWidth);
}

long CMediaPlayer2::GetImageSourceHeight() {
    return GetLong(kDispSourceHeight);
}

double CMediaPlayer2::GetCurrentPosition() {
    return GetDouble(kDispPosition);
}

void CMediaPlayer2::SetCurrentPosition(double seconds) {
    static const BYTE params[] = VTS_R8;
    Put(kDispPosition, params, seconds);
}

long CMediaPlayer2::GetPlayState() {
    return GetLong(kDispPlayState);
}

void CMediaPlayer2::SetSelectionStart(double seconds) {
    static const BYTE params[] = VTS_R8;
    Put(kDispSelectionStart, params, seconds);
}

void CMediaPlayer2::SetSelectionEnd(double seconds) {
    static const BYTE params[] = VTS_R8;
    Put(kDispSelectionEnd, params, seconds);
}

void CMediaPlayer2::SetAutoStart(bool start) {
    SetFlag(kDispAutoStart, start);
}

void CMediaPlayer2::SetFlag(DISPID id, bool value) {
    static const BYTE params[] = VTS_BOOL;
    // The cast passes a BOOL, the width VTS_BOOL stands for, through the variable arguments.
    Put(id, params, (BOOL)value);
}

void CMediaPlayer2::SetNumber(DISPID id, long value) {
    static const BYTE params[] = VTS_I4;
    Put(id, params, value);
}

void CMediaPlayer2::SetEnabled(bool enabled) {
    SetFlag(DISPID_ENABLED, enabled);
}

void CMediaPlayer2::Play() {
    try {
        InvokeHelper(kDispPlay, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    } catch (CException* e) {
        DeleteException(e);
    }
}

void CMediaPlayer2::Pause() {
    try {
        InvokeHelper(kDispPause, DISPATCH_METHOD, VT_EMPTY, nullptr, nullptr);
    } catch (CException* e) {
        DeleteException(e);
    }
}

// --- the host ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CVideoHostWnd, CWnd)
ON_WM_TIMER()
END_MESSAGE_MAP()

CVideoHostWnd::CVideoHostWnd() = default;

// Close tears down the play or grab host; the probe player is a child of the desktop and not of
// this window, so it is destroyed here on its own.
CVideoHostWnd::~CVideoHostWnd() {
    Close();
    if (m_probe && m_probe->GetSafeHwnd()) m_probe->DestroyWindow();
}

// The only place players are made, so a derived class can hand in another CMediaPlayer2.
std::unique_ptr<CMediaPlayer2> CVideoHostWnd::NewPlayer() {
    return std::make_unique<CMediaPlayer2>();
}

bool CVideoHostWnd::IsPlayerInstalled() {
    return IsInprocServerInstalled(kMediaPlayerServerKey);
}

bool CVideoHostWnd::CreateWindows(CWnd* parent, DWORD hostStyle, const RECT& rect, UINT hostId, DWORD playerStyle,
                                  UINT playerId) {
    // The host needs a live parent window; without one nothing is created.
    if (!parent || !parent->GetSafeHwnd()) return false;
    LPCWSTR cls =
        AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW), static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    if (!CreateEx(0, cls, L"", hostStyle, rect, parent, hostId)) return false;
    m_player = NewPlayer();
    // The player fills the host, so the rectangle is moved to the host's own origin:
    // (100,50)-(420,290) becomes (0,0)-(320,240).
    const CRect inside(0, 0, rect.right - rect.left, rect.bottom - rect.top);
    // If the player fails, the host is destroyed too, so a caller never sees a host without a
    // player.
    if (!m_player || !m_player->Create(playerStyle, inside, this, playerId)) {
        m_player.reset();
        DestroyWindow();
        return false;
    }
    ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    ::SetWindowPos(m_player->GetSafeHwnd(), HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return true;
}

bool CVideoHostWnd::WaitForPlaying() {
    const DWORD begin = ::GetTickCount();
    while (m_player && m_player->GetPlayState() != kPlaying) {
        // Unsigned subtraction keeps the elapsed time right across a wrap of the tick counter;
        // with m_playWait at 15000 the wait gives up 15 s after it began.
        if (::GetTickCount() - begin >= m_playWait) return false;
        MSG msg;
        if (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            // WM_QUIT is posted again so the outer message loop still receives it and ends.
            if (msg.message == WM_QUIT) {
                ::PostQuitMessage((int)msg.wParam);
                return false;
            }
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        } else {
            ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        }
    }
    // A message handled inside the loop can close the host and reset the player; the wait then
    // answers false.
    return m_player != nullptr;
}

bool CVideoHostWnd::Open(const wchar_t* path, CWnd* parent, int x, int y, int width, int height, float start,
                         float end) {
    // A second Open replaces the current video instead of adding a second host.
    if (m_active) Close();
    const CString file = path ? path : L"";
    if (file.IsEmpty() || (!IsStreamAddress(file) && !FileExists(file))) return false;
    if (!PlayerInstalled()) return false;
    if (!CreateWindows(parent, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                       CRect(x, y, x + width, y + height), kHostId, WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, kPlayerId))
        return false;
    // All properties are set before autostart, which comes last so the control starts with them in
    // place.
    m_player->SetFileName(file);
    m_player->SetFlag(kDispFlagB, false);
    m_player->SetFlag(kDispFlagA, false);
    m_player->SetNumber(kDispNumber, 0);
    m_player->SetFlag(kDispFlagC, false);
    m_player->SetEnabled(false);
    m_player->SetAutoStart(true);
    // Set before the wait because Close returns at once while m_active is 0; a failed wait must
    // still tear down host and player.
    m_active = 1;
    {
        CWaitCursorScope wait;
        if (!WaitForPlaying()) {
            Close();
            return false;
        }
    }
    m_nativeWidth = (int)m_player->GetImageSourceWidth();
    m_nativeHeight = (int)m_player->GetImageSourceHeight();
    m_duration = (float)m_player->GetDuration();
    // Worked cases for a 30 s file: start -1 becomes 0; end 40, or end -1 with start 0, becomes
    // 30; start 5 with end 10 stays 5 to 10.
    m_startTime = start < 0.0f ? 0.0f : start;
    m_endTime = end < m_startTime || end > m_duration ? m_duration : end;
    m_player->SetSelectionStart(m_startTime);
    m_player->SetSelectionEnd(m_endTime);
    return true;
}

void CVideoHostWnd::Close() {
    if (!m_active) return;
    // The grab timer is killed first so no OnTimer runs against a destroyed player.
    KillTimer(kGrabTimer);
    // The control's window goes before its wrapper is released, and the host window after both.
    if (m_player && m_player->GetSafeHwnd()) m_player->DestroyWindow();
    m_player.reset();
    if (m_hWnd) DestroyWindow();
    m_active = 0;
    m_grabbing = 0;
}

bool CVideoHostWnd::Play() {
    if (m_active && m_player) m_player->Play();
    // The answer says whether a host is open, not whether the control accepted the call.
    return m_active != 0;
}

bool CVideoHostWnd::Pause() {
    if (m_active && m_player && IsPlaying()) m_player->Pause();
    return m_active != 0;
}

bool CVideoHostWnd::Seek(float t) {
    if (m_active && m_player) {
        m_player->SetCurrentPosition(0.0);
        m_player->SetCurrentPosition(t);
    }
    return m_active != 0;
}

bool CVideoHostWnd::IsPlaying() {
    return m_active && m_player && m_player->GetPlayState() == kPlaying;
}

double CVideoHostWnd::GetPosition() {
    return m_active && m_player ? m_player->GetCurrentPosition() : 0.0;
}

// No host is needed: the probe is a separate disabled 1 x 1 player under the desktop that replaces
// any earlier probe and lives until the next probe or the destructor.
int CVideoHostWnd::ProbeDuration(const wchar_t* path, float& duration) {
    if (!PlayerInstalled()) return 0;
    if (m_probe && m_probe->GetSafeHwnd()) m_probe->DestroyWindow();
    m_probe = NewPlayer();
    if (!m_probe ||
        !m_probe->Create(WS_CHILD | WS_DISABLED, CRect(0, 0, 1, 1), CWnd::GetDesktopWindow(), kGrabPlayerId)) {
        m_probe.reset();
        return 0;
    }
    m_probe->SetFileName(path ? path : L"");
    // The duration is read right after the file name is set, without waiting for playing; a failed
    // read gives 0.
    duration = (float)m_probe->GetDuration();
    return 1;
}

int CVideoHostWnd::MakeThumbnail(const wchar_t* path, const wchar_t* stillPath, int width, int height,
                                 float stillTime) {
    // A grab uses the same host and player members as Open, so an open video is closed first.
    if (m_active) Close();
    const CString extension = UpperExtension(path);
    // Only these two extensions try MCIWnd; when it fails, or for any other extension, the player
    // control is used.
    if (extension == L".AVI" || extension == L".MPG") {
        if (extension == L".MPG" && stillTime < kMpgEarliestStill) stillTime = kMpgEarliestStill;
        if (MakeVfwThumbnail(path, stillPath, width, height, stillTime)) return 1;
    }
    if (!PlayerInstalled() || width <= 0 || height <= 0) return 0;
    CWnd* desktop = CWnd::GetDesktopWindow();
    CRect screen;
    desktop->GetWindowRect(&screen);
    // Centres the grab host on the desktop: on a 1920 x 1080 screen a 160 x 120 still gets left
    // 880 and top 480.
    const int left = (screen.right - width - screen.left) / 2, top = (screen.bottom - screen.top - height) / 2;
    if (!CreateWindows(desktop, WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                       CRect(left, top, left + width, top + height), kGrabHostId,
                       WS_CHILD | WS_VISIBLE | WS_DISABLED | WS_CLIPSIBLINGS, kGrabPlayerId))
        return 0;
    // The same setup as Open without flag C or the Enabled property, since both windows are
    // already disabled by style.
    m_player->SetFileName(path);
    m_player->SetFlag(kDispFlagB, false);
    m_player->SetFlag(kDispFlagA, false);
    m_player->SetNumber(kDispNumber, 0);
    m_player->SetAutoStart(true);
    m_active = 1;
    CWaitCursorScope wait;
    if (!WaitForPlaying()) {
        Close();
        return 0;
    }
    // OnTimer reads these; the native size is the requested one, so the still is saved at width x
    // height.
    m_stillPath = stillPath ? stillPath : L"";
    m_nativeWidth = width;
    m_nativeHeight = height;
    m_stillTime = stillTime;
    m_tickCount = 0;
    m_duration = (float)m_player->GetDuration();
    SetTimer(kGrabTimer, kFirstCheck);
    m_grabbing = 1;
    RunLoopWhile(m_grabbing, m_hWnd);
    // Still grabbing: the program is quitting and nothing was saved.
    const int grabbed = m_grabbing ? 0 : 1;
    Close();
    return grabbed;
}

void CVideoHostWnd::OnTimer(UINT_PTR id) {
    if (id != kGrabTimer) {
        Default();
        return;
    }
    // One-shot: the timer is killed on every tick and set again only when another check is needed,
    // so at most one grab timer is pending.
    KillTimer(kGrabTimer);
    if (!m_grabbing) return;
    if (m_player && m_player->GetCurrentPosition() < m_stillTime) {
        ++m_tickCount;
        // m_tickCount bounds the wait when the position never reaches the still time: for a still
        // time of 5 s the frame is saved on the fifth check at the latest, about 6 s after playing
        // began (2 s, then four checks of 1 s).
        if (m_tickCount < m_stillTime) {
            SetTimer(kGrabTimer, kLaterChecks);
            return;
        }
    }
    if (m_player) SaveWindowPicture(m_player->GetSafeHwnd(), m_nativeWidth, m_nativeHeight, m_stillPath);
    m_grabbing = 0;
}

int CVideoHostWnd::MakeVfwThumbnail(const wchar_t* path, const wchar_t* stillPath, int width, int height,
                                    float stillTime) {
    const CString file = path ? path : L"";
    const CString id = NewGuidString();
    // Rounds the width down to a multiple of 8: 150 becomes 144, and any width below 8 becomes 0
    // and fails.
    width -= width % 8;
    if (file.IsEmpty() || id.IsEmpty() || width <= 0 || height <= 0) return 0;
    // A copy of a name of its own, so nothing else's file is read or deleted.
    CString copy;
    // The copy lies in the temporary directory as "~", the new GUID and the original last four
    // characters, so it keeps the file's extension.
    copy.Format(L"%s\\~%s%s", GetTempDir().GetString(), id.GetString(), file.Right(4).GetString());
    // TRUE makes the copy fail when that name already exists instead of overwriting it.
    if (!::CopyFileW(file, copy, TRUE)) return 0;
    HWND holder = ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, width, height, ::GetDesktopWindow(), nullptr,
                                    AfxGetInstanceHandle(), nullptr);
    // Errors of the player (a file it cannot read) show no box of their own.
    HWND mci = holder ? ::MCIWndCreateW(holder, AfxGetInstanceHandle(),
                                        WS_CHILD | WS_VISIBLE | MCIWNDF_NOAUTOSIZEWINDOW | MCIWNDF_NOPLAYBAR |
                                            MCIWNDF_NOAUTOSIZEMOVIE | MCIWNDF_NOMENU | MCIWNDF_NOERRORDLG,
                                        copy)
                      : nullptr;
    // A device id of 0 means MCIWnd could not open the copy; everything made so far is undone, the
    // temporary copy included.
    if (!mci || !::SendMessageW(mci, MCIWNDM_GETDEVICEID, 0, 0)) {
        if (mci) ::DestroyWindow(mci);
        if (holder) ::DestroyWindow(holder);
        DeleteFileForced(copy);
        return 0;
    }
    // Stays non-zero unless the update command runs and succeeds, so the frame counts only then.
    LRESULT failed = 1;
    CBitmap* frame = nullptr;
    {
        CWaitCursorScope wait;
        ::SendMessageW(mci, MCIWNDM_SETTIMEFORMATW, 0, (LPARAM)L"ms");
        const LONG length = (LONG)::SendMessageW(mci, MCIWNDM_GETLENGTH, 0, 0);
        m_duration = (float)length * 0.001f;
        ::SendMessageW(mci, MCI_SEEK, 0, (LPARAM)(LONG)(stillTime * 1000.0f));
        RECT dest{0, 0, width, height};
        ::SendMessageW(mci, MCIWNDM_PUT_DEST, 0, (LPARAM)&dest);
        ::SetWindowPos(mci, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        HDC windowDc = ::GetDC(mci);
        CMemDC mem(AfxDCFromHandle(windowDc), width, height, kColourNearWhite);
        ::ReleaseDC(mci, windowDc);
        wchar_t command[64];
        // The memory DC's handle goes into the MCI string command as a decimal number; 64
        // characters hold the text with any 64-bit value.
        std::swprintf(command, 64, L"update hdc %llu", (unsigned long long)(UINT_PTR)mem.GetSafeHdc());
        // The MCI string command answers 0 on success, which is what failed keeps.
        failed = ::SendMessageW(mci, MCIWNDM_SENDSTRINGW, 0, (LPARAM)command);
        ::SendMessageW(mci, MCI_CLOSE, 0, 0);
        // The bitmap is deselected before it is detached; from then on it is owned here and
        // deleted below.
        mem.DeselectBitmap();
        frame = mem.DetachBitmap();
    }
    // The copy is deleted only after MCI_CLOSE, once the device no longer has it open.
    DeleteFileForced(copy);
    // The still counts only when the update command succeeded and the bitmap could be written to
    // the still path.
    const bool saved = failed == 0 && frame && CPictureWriter::SaveBitmap(frame, stillPath);
    delete frame;
    ::DestroyWindow(mci);
    ::DestroyWindow(holder);
    return saved ? 1 : 0;
}
