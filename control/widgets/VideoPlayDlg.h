// CVideoPlayDlg: the full-screen dialog (template 739) in which a video plays. The video
// runs in a CVideoHostWnd in the large area at the top; along the bottom run play, stop,
// go to start, go to end, the position slider (whole seconds), the start, end, current and
// duration boxes ("%.02f" seconds) and the choice between the video's own size and the
// whole area. When the host cannot open the file (missing file, no player control) the
// dialog still opens with an empty white area and its controls act on nothing.
#pragma once
#include <memory>
#include "control/objects/VideoHostWnd.h"
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"
#include "platform/String.h"

class CVideoPlayDlg : public CDrawExtDialog {
public:
    // The host plays the video; a test hands in one with a stand-in player.
    explicit CVideoPlayDlg(std::unique_ptr<CVideoHostWnd> host = nullptr);

    // Set before the dialog runs.
    CString m_path;
    float m_start = 0.0f;
    float m_end = 0.0f;

    CVideoHostWnd& GetHost() { return *m_host; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnDestroy();
    void OnPlay();
    void OnStop();
    void OnHome();
    void OnEnd();
    void OnOriginal();
    void OnEnlarge();

    DECLARE_MESSAGE_MAP()

private:
    // The slider and the current box follow the host's position (nothing without a player).
    void UpdateDisplay();
    void SetTime(int id, double seconds);
    CRect VideoArea();

    CDrawExtButton m_btnPlay;
    CDrawExtButton m_btnStop;
    CDrawExtButton m_btnHome;
    CDrawExtButton m_btnEnd;
    CDrawExtButton2 m_btnOriginal;
    CDrawExtButton2 m_btnEnlarge;
    CDrawExtButton2 m_btnArea;
    CDrawExtButton2 m_btnReturn;
    std::unique_ptr<CVideoHostWnd> m_host;
};
