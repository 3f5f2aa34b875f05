/*
 * Plays an audio file through an MCIWnd player hosted in a child window, using a temporary copy.
 * CAudioPlayerWnd::Open creates the host, filters by extension, copies the file under a fresh GUID
 * name into the temp directory, creates the player on the copy and seeks to the start; Close
 * undoes all of it. The dialog puts the player where its slider control was and shows the duration
 * and start once. It then updates the position from a 100 ms timer until OnDestroy stops the timer
 * and closes the player.
 */
#include "control/widgets/AudioInfoDlg.h"

#include <vfw.h>

#include <cwchar>
#include <memory>

#include "control/base/FileUtil.h"
#include "control/base/WaitCursor.h"
#include "control/res/DialogIds.h"
#include "platform/Module.h"

namespace {

constexpr UINT_PTR kPositionTimer = 1;
constexpr UINT kPositionPeriod = 100;

}  // namespace

// Integer division first truncates to hundredths: 1999 ms gives 199, then 1.99. A length of 0
// makes GetLastPosition -1, which also prints 0.00.
CString AudioTimeText(int milliseconds) {
    CString text;
    text.Format(L"%.2f", (milliseconds / 10) * 0.01);
    return text;
}

// --- player ------------------------------------------------------------------------------------

CAudioPlayerWnd::~CAudioPlayerWnd() {
    Close();
}

// Closes any earlier player first, so a second Open neither keeps the old window nor leaves the
// old copy behind.
int CAudioPlayerWnd::Open(const wchar_t* path, CWnd* parent, const RECT& rect, int start, int) {
    Close();
    if (!CreateEx(WS_EX_TRANSPARENT, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, rect, parent, 0)) return 0;
    const CString file = path ? path : L"";
    // Only the last four characters count, case-insensitively: "a.mp3" passes, "a.midi" does not.
    // A rejected file still leaves the host window in place until Close.
    CString extension = file.Right(4);
    extension.MakeUpper();
    if (extension != L".WAV" && extension != L".MID" && extension != L".RMI" && extension != L".MP3") return 0;
    // A copy of a name of its own: nothing else's file is played or deleted.
    const CString id = NewGuidString();
    if (id.IsEmpty()) return 0;
    CString copy;
    copy.Format(L"%s\\Audio%s%s", GetTempDir().GetString(), id.GetString(), file.Right(4).GetString());
    // TRUE makes the copy fail rather than overwrite an existing file. If the copy or the player
    // fails, Open still returns 1, with no player and a length of 0.
    if (::CopyFileW(file, copy, TRUE)) m_copyPath = copy;
    if (!m_copyPath.IsEmpty())
        // Errors of the player (a machine without a sound device) show no box of their own.
        m_player = ::MCIWndCreateW(
            m_hWnd, AfxGetInstanceHandle(),
            WS_CHILD | WS_VISIBLE | MCIWNDF_NOTIFYSIZE | MCIWNDF_NOTIFYMODE | MCIWNDF_NOMENU | MCIWNDF_NOERRORDLG,
            m_copyPath);
    // With the time format set to milliseconds, length, start and positions are all in ms.
    if (m_player) {
        ::SetWindowPos(m_player, nullptr, 0, 0, rect.right - rect.left, rect.bottom - rect.top,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::SendMessageW(m_player, MCIWNDM_SETTIMEFORMATW, 0, (LPARAM)L"ms");
        m_length = (int)::SendMessageW(m_player, MCIWNDM_GETLENGTH, 0, 0);
        // A start outside 1..length-1 is ignored and play starts at 0: for a 5000 ms sound, 7000
        // seeks to 0.
        if (start > 0 && start < m_length) m_start = start;
        ::SendMessageW(m_player, MCI_SEEK, 0, m_start);
    }
    return 1;
}

// The player goes first, then the host window, and the copy is deleted last, once nothing has it
// open; m_length and m_start go back to 0 for the next Open.
void CAudioPlayerWnd::Close() {
    if (m_player) {
        ::SendMessageW(m_player, WM_CLOSE, 0, 0);
        m_player = nullptr;
    }
    m_length = m_start = 0;
    if (m_hWnd) DestroyWindow();
    if (!m_copyPath.IsEmpty()) {
        DeleteFileForced(m_copyPath);
        m_copyPath.Empty();
    }
}

void CAudioPlayerWnd::Stop() {
    if (m_player) ::SendMessageW(m_player, MCI_STOP, 0, 0);
}

// 0 without a player.
int CAudioPlayerWnd::GetPosition() {
    return m_player ? (int)::SendMessageW(m_player, MCIWNDM_GETPOSITIONW, 0, 0) : 0;
}

// --- dialog ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CAudioInfoDlg, CDialog)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CAudioInfoDlg::CAudioInfoDlg(CWnd* pParent) : CDialog(IDD_AUDIO_INFO, pParent) {}

// The slider only marks the player's place: it is hidden, and its screen rectangle is mapped into
// dialog client coordinates for Open.
BOOL CAudioInfoDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    auto wait = std::make_unique<CWaitCursorScope>();
    HWND slider = ::GetDlgItem(m_hWnd, IDC_AUDIO_SLIDER);
    CRect place;
    if (slider) {
        ::ShowWindow(slider, SW_HIDE);
        ::GetWindowRect(slider, &place);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&place), 2);
    }
    // The texts and the timer are set only when Open returns 1; Stop runs either way and does
    // nothing without a player.
    if (m_player.Open(m_path, this, place, m_start, m_end)) {
        ::SetDlgItemTextW(m_hWnd, IDC_AUDIO_DURATION, AudioTimeText(m_player.GetLastPosition()));
        ::SetDlgItemTextW(m_hWnd, IDC_AUDIO_CURRENT, AudioTimeText(m_player.GetStart()));
        SetTimer(kPositionTimer, kPositionPeriod);
    }
    wait.reset();
    m_player.Stop();
    return TRUE;
}

void CAudioInfoDlg::OnTimer(UINT_PTR id) {
    if (id != kPositionTimer) {
        Default();
        return;
    }
    ::SetDlgItemTextW(m_hWnd, IDC_AUDIO_CURRENT, AudioTimeText(m_player.GetPosition()));
}

// The timer is killed before Close so no further tick updates the position text.
void CAudioInfoDlg::OnDestroy() {
    KillTimer(kPositionTimer);
    m_player.Close();
    Default();
}
