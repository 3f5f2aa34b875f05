/*
 * Each button handler changes one member, then calls Refresh, which sets every tick and enabled
 * state from the three members. The dialog's display therefore always follows the members, and the
 * caller reads the members, not the buttons. The handlers expect the audio-kind and
 * frames-per-second button ids to be consecutive ranges.
 */
#include "host/RecordSetupDlg.h"

#include "host/res/HostResourceIds.h"

namespace {
// Entry i belongs to button IDC_SETUP_FPS1 + i, both here and in Refresh.
const int kFramesPerSecond[5] = {1, 3, 5, 10, 15};
}

BEGIN_MESSAGE_MAP(CRecordSetupDlg, CDialog)
ON_COMMAND(IDC_SETUP_AUDIO, OnAudio)
ON_COMMAND_RANGE(IDC_SETUP_MP3, IDC_SETUP_PCM, OnAudioKind)
ON_COMMAND_RANGE(IDC_SETUP_FPS1, IDC_SETUP_FPS15, OnFramesPerSecond)
ON_COMMAND(IDC_SETUP_AUTO_MODE, OnAutoMode)
ON_COMMAND(IDC_SETUP_MANUAL_MODE, OnManualMode)
END_MESSAGE_MAP()

CRecordSetupDlg::CRecordSetupDlg(CWnd* pParent) : CDialog(IDD_HOST_SETUP, pParent) {}

BOOL CRecordSetupDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    Refresh();
    // Keeps the dialog above other windows without moving or resizing it.
    SetWindowPos(&wndTopMost, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    return TRUE;
}

void CRecordSetupDlg::OnAudio() {
    // Turning audio back on always selects mp3 (1), whatever kind was chosen before it was turned
    // off.
    m_audioKind = m_audioKind == 0 ? 1 : 0;
    Refresh();
}

void CRecordSetupDlg::OnAudioKind(UINT nID) {
    // The first button of the range gives 1 (mp3) and the last, IDC_SETUP_PCM, gives 3.
    m_audioKind = (int)(nID - IDC_SETUP_MP3) + 1;
    Refresh();
}

void CRecordSetupDlg::OnFramesPerSecond(UINT nID) {
    m_framesPerSecond = kFramesPerSecond[nID - IDC_SETUP_FPS1];
    Refresh();
}

void CRecordSetupDlg::OnAutoMode() {
    m_autoStart = 1;
    Refresh();
}

void CRecordSetupDlg::OnManualMode() {
    m_autoStart = 0;
    Refresh();
}

void CRecordSetupDlg::Refresh() {
    for (int id = IDC_SETUP_MP3; id <= IDC_SETUP_PCM; ++id) {
        // The kind buttons are disabled while audio is off, but their ticks are still set from
        // m_audioKind.
        if (HWND item = ::GetDlgItem(m_hWnd, id)) ::EnableWindow(item, m_audioKind != 0);
        CheckDlgButton(id, m_audioKind == id - IDC_SETUP_MP3 + 1);
    }
    CheckDlgButton(IDC_SETUP_AUDIO, m_audioKind != 0);
    // A rate not in kFramesPerSecond leaves no rate button ticked.
    for (int i = 0; i < 5; ++i) CheckDlgButton(IDC_SETUP_FPS1 + i, m_framesPerSecond == kFramesPerSecond[i]);
    CheckDlgButton(IDC_SETUP_AUTO_MODE, m_autoStart != 0);
    CheckDlgButton(IDC_SETUP_MANUAL_MODE, m_autoStart == 0);
}
