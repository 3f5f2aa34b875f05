/*
 * Plays a video full-screen through a CVideoHostWnd the dialog owns; a null argument gets a
 * default host, so m_host is never null. OnInitDialog opens the file inside the area button, takes
 * the host's start and end as the slider range and starts playing. The buttons and the slider act
 * on the host, then call UpdateDisplay to copy its position to the slider and the current box.
 * OnDestroy closes the host.
 */
#include "control/widgets/VideoPlayDlg.h"

#include <commctrl.h>

#include <cwchar>

#include "control/base/Colours.h"
#include "control/base/Units.h"
#include "control/base/WaitCursor.h"
#include "control/res/DialogIds.h"
#include "control/res/ModuleBitmapIds.h"

namespace {

// The id and period of the display timer that OnInitDialog starts and OnDestroy kills.
constexpr UINT_PTR kDisplayTimer = 1887;
constexpr UINT kDisplayPeriod = 100;

}  // namespace

BEGIN_MESSAGE_MAP(CVideoPlayDlg, CDrawExtDialog)
ON_WM_TIMER()
ON_WM_HSCROLL()
ON_WM_DESTROY()
ON_CONTROL(BN_CLICKED, IDC_VIDEO_PLAY, OnPlay)
ON_CONTROL(BN_CLICKED, IDC_VIDEO_STOP, OnStop)
ON_CONTROL(BN_CLICKED, IDC_VIDEO_HOME, OnHome)
ON_CONTROL(BN_CLICKED, IDC_VIDEO_END, OnEnd)
ON_CONTROL(BN_CLICKED, IDC_VIDEO_ORIGINAL, OnOriginal)
ON_CONTROL(BN_CLICKED, IDC_VIDEO_ENLARGE, OnEnlarge)
END_MESSAGE_MAP()

CVideoPlayDlg::CVideoPlayDlg(std::unique_ptr<CVideoHostWnd> host)
    : CDrawExtDialog(IDD_VIDEO_PLAY, nullptr), m_host(host ? std::move(host) : std::make_unique<CVideoHostWnd>()) {}

BOOL CVideoPlayDlg::OnInitDialog() {
    m_btnPlay.SubclassDlgItem(IDC_VIDEO_PLAY, this);
    m_btnStop.SubclassDlgItem(IDC_VIDEO_STOP, this);
    m_btnHome.SubclassDlgItem(IDC_VIDEO_HOME, this);
    m_btnEnd.SubclassDlgItem(IDC_VIDEO_END, this);
    m_btnOriginal.SubclassDlgItem(IDC_VIDEO_ORIGINAL, this);
    m_btnEnlarge.SubclassDlgItem(IDC_VIDEO_ENLARGE, this);
    m_btnArea.SubclassDlgItem(IDC_VIDEO_PREVIEW, this);
    m_btnReturn.SubclassDlgItem(IDOK, this);
    CDrawExtDialog::OnInitDialog();

    // The dialog fills the screen; the control row keeps to the bottom, Return to the
    // bottom-right corner, and the video area takes the rest.
    m_btnPlay.SetBitmap(IDB_PLAY, CKvoPButton::BORDER_FLAT);
    m_btnStop.SetBitmap(IDB_PLAY_PAUSE, CKvoPButton::BORDER_FLAT);
    m_btnHome.SetBitmap(IDB_PLAY_TO_START, CKvoPButton::BORDER_FLAT);
    m_btnEnd.SetBitmap(IDB_PLAY_TO_END, CKvoPButton::BORDER_FLAT);
    FillScreenAround(IDC_VIDEO_PREVIEW, true);
    m_btnArea.SetFaceColor(kColourWhite);
    m_btnArea.SetWindowText(L"");
    // The two size buttons form a pair, and exactly one is checked.
    CheckDlgButton(IDC_VIDEO_ORIGINAL, BST_CHECKED);
    CheckDlgButton(IDC_VIDEO_ENLARGE, BST_UNCHECKED);

    {
        CWaitCursorScope wait;
        const CRect area = VideoArea();
        // The requested m_start and m_end go in; on success, the host's own start and end replace
        // them.
        if (m_host->Open(m_path, &m_btnArea, 0, 0, area.Width(), area.Height(), m_start, m_end)) {
            // The slider holds whole seconds, so the int casts below truncate: 12.7 s lands on 12.
            m_start = m_host->GetStartTime();
            m_end = m_host->GetEndTime();
            ::SendDlgItemMessageW(m_hWnd, IDC_VIDEO_SLIDER, TBM_SETRANGEMIN, FALSE, (LPARAM)(int)m_start);
            ::SendDlgItemMessageW(m_hWnd, IDC_VIDEO_SLIDER, TBM_SETRANGEMAX, FALSE, (LPARAM)(int)m_end);
            ::SendDlgItemMessageW(m_hWnd, IDC_VIDEO_SLIDER, TBM_SETPOS, TRUE, (LPARAM)(int)m_start);
            SetTime(IDC_VIDEO_DURATION, m_host->GetDuration());
            SetTime(IDC_VIDEO_CURRENT, m_start);
            SetTime(IDC_VIDEO_START, m_start);
            SetTime(IDC_VIDEO_END_TIME, m_end);
            m_host->Seek(m_start);
            m_host->Play();
            SetTimer(kDisplayTimer, kDisplayPeriod);
        }
        // Runs whether or not the file opened, so the size buttons are always set and any player
        // is centred at its native size.
        OnOriginal();
    }
    // TRUE lets the dialog give the focus to its first control.
    return TRUE;
}

CRect CVideoPlayDlg::VideoArea() {
    CRect area;
    m_btnArea.GetClientRect(&area);
    return area;
}

void CVideoPlayDlg::SetTime(int id, double seconds) {
    wchar_t text[32];
    // Two decimals: 75.5 seconds shows as 75.50.
    std::swprintf(text, 32, L"%.02f", seconds);
    ::SetDlgItemTextW(m_hWnd, id, text);
}

void CVideoPlayDlg::UpdateDisplay() {
    // Without an active host, the slider and the current box keep their last values.
    if (!m_host->IsActive()) return;
    const double position = m_host->GetPosition();
    ::SendDlgItemMessageW(m_hWnd, IDC_VIDEO_SLIDER, TBM_SETPOS, TRUE, (LPARAM)(int)position);
    SetTime(IDC_VIDEO_CURRENT, position);
}

void CVideoPlayDlg::OnPlay() {
    if (m_host->IsPlaying()) return;
    // At or past the end (e.g. 30.0 of a 30.0 end), playing restarts from m_start.
    if (m_host->GetPosition() >= m_end) {
        m_host->Seek(m_start);
        UpdateDisplay();
    }
    m_host->Play();
}

void CVideoPlayDlg::OnStop() {
    m_host->Pause();
    UpdateDisplay();
}

void CVideoPlayDlg::OnHome() {
    m_host->Pause();
    m_host->Seek(m_start);
    UpdateDisplay();
}

void CVideoPlayDlg::OnEnd() {
    m_host->Pause();
    m_host->Seek(m_end);
    UpdateDisplay();
}

void CVideoPlayDlg::OnHScroll(UINT, UINT, CScrollBar*) {
    m_host->Pause();
    const int position = (int)::SendDlgItemMessageW(m_hWnd, IDC_VIDEO_SLIDER, TBM_GETPOS, 0, 0);
    // The slider's whole-second value becomes the new position.
    m_host->Seek((float)position);
    UpdateDisplay();
    Default();
}

void CVideoPlayDlg::OnTimer(UINT_PTR id) {
    // The display moves only when the user seeks.
    if (id != kDisplayTimer) Default();
}

void CVideoPlayDlg::OnDestroy() {
    // The timer is killed and the host closed while the dialog's window still exists.
    KillTimer(kDisplayTimer);
    m_host->Close();
    CDrawExtDialog::OnDestroy();
}

void CVideoPlayDlg::OnOriginal() {
    CheckDlgButton(IDC_VIDEO_ORIGINAL, BST_CHECKED);
    CheckDlgButton(IDC_VIDEO_ENLARGE, BST_UNCHECKED);
    if (CMediaPlayer2* player = m_host->GetPlayer()) {
        CSize native;
        m_host->GetNativeSize(native);
        // The player is centred at its native size; e.g. in a 1600 x 900 area, a 640 x 360 video
        // goes to (480, 270).
        const CRect area = VideoArea();
        ::SetWindowPos(player->GetSafeHwnd(), nullptr, (area.Width() - native.cx) / 2, (area.Height() - native.cy) / 2,
                       native.cx, native.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    }
    // Both the area and the dialog repaint, so whatever the larger player covered is drawn again.
    m_btnArea.Invalidate();
    Invalidate();
}

void CVideoPlayDlg::OnEnlarge() {
    CheckDlgButton(IDC_VIDEO_ORIGINAL, BST_UNCHECKED);
    CheckDlgButton(IDC_VIDEO_ENLARGE, BST_CHECKED);
    if (CMediaPlayer2* player = m_host->GetPlayer()) {
        // The player takes the whole area, whatever the video's aspect ratio.
        const CRect area = VideoArea();
        ::SetWindowPos(player->GetSafeHwnd(), nullptr, 0, 0, area.Width(), area.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    }
}
