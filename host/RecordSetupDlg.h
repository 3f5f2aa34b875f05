// CRecordSetupDlg: the setup of screen recording (audio kind, frames per second) and of
// starting with Windows, on the language module's template 2103. The caller sets the three
// members, runs the dialog and reads them after OK; Cancel leaves them as they were set.
#pragma once
#include "platform/Dialog.h"

class CRecordSetupDlg : public CDialog {
public:
    explicit CRecordSetupDlg(CWnd* pParent = nullptr);

    int m_audioKind = 1;        // 0 none, 1 mp3, 2 ADPCM, 3 PCM
    int m_framesPerSecond = 3;  // 1, 3, 5, 10 or 15
    int m_autoStart = 0;        // 1 on, 0 off

    BOOL OnInitDialog() override;

protected:
    void OnAudio();
    void OnAudioKind(UINT nID);
    void OnFramesPerSecond(UINT nID);
    void OnAutoMode();
    void OnManualMode();
    // Ticks and enables the buttons from the members.
    void Refresh();

    DECLARE_MESSAGE_MAP()
};
