/*
 * Runs the animation-player dialog. OnInitDialog lays the dialog out, opens the file at the
 * preview's size, fills the slider and the number fields from the player's frame range, and starts
 * playback. While the player plays, a timer copies its current frame to the slider and the
 * current-frame field. Each button press, slider move or edited field first calls Halt, then moves
 * or changes the range, and ends with Synchronise. The start and current fields show the player's
 * 0-based frame plus one, while the end field shows m_end as it stands.
 */
#include "control/widgets/FlcPlayDlg.h"

#include <commctrl.h>

#include <cwchar>

#include "control/base/Colours.h"
#include "control/base/Units.h"
#include "control/base/WaitCursor.h"
#include "control/res/DialogIds.h"
#include "control/res/ModuleBitmapIds.h"

namespace {

// This timer id is shared by SetTimer, KillTimer and the check in OnTimer.
constexpr UINT_PTR kSyncTimer = 1;
// Milliseconds between updates of the slider and the current-frame field during playback.
constexpr UINT kSyncPeriod = 100;

}  // namespace

BEGIN_MESSAGE_MAP(CFlcPlayDlg, CDrawExtDialog)
ON_WM_TIMER()
ON_WM_HSCROLL()
ON_CONTROL(BN_CLICKED, IDC_FLC_PLAY, OnPlay)
ON_CONTROL(BN_CLICKED, IDC_FLC_STOP, OnStop)
ON_CONTROL(BN_CLICKED, IDC_FLC_HOME, OnFirst)
ON_CONTROL(BN_CLICKED, IDC_FLC_END, OnLast)
ON_CONTROL(BN_CLICKED, IDC_FLC_ORIGINAL, OnOriginal)
ON_CONTROL(BN_CLICKED, IDC_FLC_ENLARGE, OnEnlarge)
ON_CONTROL(EN_KILLFOCUS, IDC_FLC_START, OnStartEdited)
ON_CONTROL(EN_KILLFOCUS, IDC_FLC_END_FRAME, OnEndEdited)
END_MESSAGE_MAP()

CFlcPlayDlg::CFlcPlayDlg(CWnd* pParent) : CDrawExtDialog(IDD_FLC_PLAY, pParent) {}

BOOL CFlcPlayDlg::OnInitDialog() {
    m_btnPlay.SubclassDlgItem(IDC_FLC_PLAY, this);
    m_btnStop.SubclassDlgItem(IDC_FLC_STOP, this);
    m_btnFirst.SubclassDlgItem(IDC_FLC_HOME, this);
    m_btnLast.SubclassDlgItem(IDC_FLC_END, this);
    m_btnOriginal.SubclassDlgItem(IDC_FLC_ORIGINAL, this);
    m_btnEnlarge.SubclassDlgItem(IDC_FLC_ENLARGE, this);
    m_btnPreview.SubclassDlgItem(IDC_FLC_PREVIEW, this);
    m_btnReturn.SubclassDlgItem(IDOK, this);
    CDrawExtDialog::OnInitDialog();

    // The dialog fills the screen; the control row keeps to the bottom, Return to the
    // bottom-right corner, and the preview takes the rest.
    m_btnPlay.SetBitmap(IDB_PLAY, CKvoPButton::BORDER_FLAT);
    m_btnStop.SetBitmap(IDB_PLAY_PAUSE, CKvoPButton::BORDER_FLAT);
    m_btnFirst.SetBitmap(IDB_PLAY_TO_START, CKvoPButton::BORDER_FLAT);
    m_btnLast.SetBitmap(IDB_PLAY_TO_END, CKvoPButton::BORDER_FLAT);
    FillScreenAround(IDC_FLC_PREVIEW, false);
    m_btnPreview.SetFaceColor(kColourWhite);
    m_btnPreview.SetWindowText(L"");

    // The player is opened at the preview's client size. m_start and m_end go in as requested and
    // are read back as the player settles them.
    const CRect area = PreviewArea();
    // If opening fails, the slider and the fields are left as the template sets them.
    if (m_player.Open(m_path, &m_btnPreview, 0, 0, area.Width(), area.Height(), m_start, m_end)) {
        m_player.Show(true);
        m_start = m_player.GetStart();
        m_end = m_player.GetEnd();
        // The range is set without a redraw, and the TRUE on TBM_SETPOS repaints once. For
        // example, start 0 shows as 1 in the start and current fields.
        SendDlgItemMessageW(m_hWnd, IDC_FLC_SLIDER, TBM_SETRANGEMIN, FALSE, m_start);
        SendDlgItemMessageW(m_hWnd, IDC_FLC_SLIDER, TBM_SETRANGEMAX, FALSE, m_end);
        SendDlgItemMessageW(m_hWnd, IDC_FLC_SLIDER, TBM_SETPOS, TRUE, m_start);
        SetNumber(IDC_FLC_DURATION, m_player.GetFrameCount());
        SetNumber(IDC_FLC_CURRENT, m_start + 1);
        SetNumber(IDC_FLC_START, m_start + 1);
        SetNumber(IDC_FLC_END_FRAME, m_end);
    }
    CheckDlgButton(IDC_FLC_ORIGINAL, BST_CHECKED);
    CheckDlgButton(IDC_FLC_ENLARGE, BST_UNCHECKED);
    // Playback starts at once. OnPlay returns without doing anything if the player already plays.
    OnPlay();
    return TRUE;
}

CRect CFlcPlayDlg::PreviewArea() {
    CRect area;
    m_btnPreview.GetClientRect(&area);
    return area;
}

void CFlcPlayDlg::SetNumber(int id, int value) {
    wchar_t text[16];
    // A 16-character buffer holds any int in decimal, sign included.
    std::swprintf(text, 16, L"%d", value);
    ::SetDlgItemTextW(m_hWnd, id, text);
}

int CFlcPlayDlg::GetNumber(int id) {
    // A signed read. Text that does not parse gives 0.
    return (int)::GetDlgItemInt(m_hWnd, id, nullptr, TRUE);
}

void CFlcPlayDlg::Halt() {
    // Both the timer and the player stop, so no tick moves the slider after the user has taken
    // over.
    KillTimer(kSyncTimer);
    m_player.Pause();
}

void CFlcPlayDlg::Synchronise() {
    SendDlgItemMessageW(m_hWnd, IDC_FLC_SLIDER, TBM_SETPOS, TRUE, m_player.GetCurrent());
    SetNumber(IDC_FLC_CURRENT, m_player.GetCurrent() + 1);
}

void CFlcPlayDlg::OnPlay() {
    if (m_player.IsPlaying()) return;
    // Pressing play at the end frame replays from the start frame instead of stopping at once.
    if (m_player.GetCurrent() == m_player.GetEnd()) {
        m_player.GoTo(m_start);
        Synchronise();
    }
    m_player.Play();
    // OnTimer kills the timer itself once the player stops.
    SetTimer(kSyncTimer, kSyncPeriod);
}

void CFlcPlayDlg::OnStop() {
    Halt();
    Synchronise();
}

void CFlcPlayDlg::OnFirst() {
    Halt();
    m_player.GoTo(m_start);
    Synchronise();
}

void CFlcPlayDlg::OnLast() {
    Halt();
    m_player.GoTo(m_end);
    Synchronise();
}

void CFlcPlayDlg::OnHScroll(UINT, UINT, CScrollBar*) {
    Halt();
    // The slider is asked for its position because the message's own position is only meaningful
    // for thumb codes.
    const int position = (int)SendDlgItemMessageW(m_hWnd, IDC_FLC_SLIDER, TBM_GETPOS, 0, 0);
    {
        // Seeking may take a while, so the wait cursor shows only around GoTo.
        CWaitCursorScope wait;
        m_player.GoTo(position);
    }
    Synchronise();
    Default();
}

void CFlcPlayDlg::OnTimer(UINT_PTR id) {
    if (id != kSyncTimer) {
        Default();
        return;
    }
    // The tick after the player stops still synchronises, so the slider shows the final frame.
    if (!m_player.IsPlaying()) KillTimer(kSyncTimer);
    Synchronise();
}

void CFlcPlayDlg::OnStartEdited() {
    const int value = GetNumber(IDC_FLC_START);
    // The field counts from 1. An unchanged value, such as 1 with m_start 0, returns early, so
    // leaving the field without an edit does not halt playback.
    if (value == m_start + 1) return;
    Halt();
    // The player may adjust the value, so m_start and the field take what it accepted.
    m_player.SetStart(value - 1);
    m_start = m_player.GetStart();
    SetNumber(IDC_FLC_START, m_start + 1);
    m_player.GoTo(m_start);
    SendDlgItemMessageW(m_hWnd, IDC_FLC_SLIDER, TBM_SETRANGEMIN, TRUE, m_start);
    Synchronise();
}

void CFlcPlayDlg::OnEndEdited() {
    const int value = GetNumber(IDC_FLC_END_FRAME);
    // The end field holds m_end itself, with no offset.
    if (value == m_end) return;
    Halt();
    m_player.SetEnd(value);
    m_end = m_player.GetEnd();
    SetNumber(IDC_FLC_END_FRAME, m_end);
    m_player.GoTo(m_end);
    SendDlgItemMessageW(m_hWnd, IDC_FLC_SLIDER, TBM_SETRANGEMAX, TRUE, m_end - 1);
    Synchronise();
}

void CFlcPlayDlg::OnOriginal() {
    // Both boxes are set by hand so the pair behaves as one choice.
    CheckDlgButton(IDC_FLC_ORIGINAL, BST_CHECKED);
    CheckDlgButton(IDC_FLC_ENLARGE, BST_UNCHECKED);
    const CRect area = PreviewArea();
    m_player.FitNative(0, 0, area.Width(), area.Height());
}

void CFlcPlayDlg::OnEnlarge() {
    CheckDlgButton(IDC_FLC_ORIGINAL, BST_UNCHECKED);
    CheckDlgButton(IDC_FLC_ENLARGE, BST_CHECKED);
    const CRect area = PreviewArea();
    m_player.FitStretch(0, 0, area.Width(), area.Height());
}
