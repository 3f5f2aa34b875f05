// CFlcPlayDlg: the full-screen dialog (template 733) in which an animation file plays. The
// preview area holds the player window; along the bottom run play, stop, first and last
// frame, the position slider, the start, end, current and frame-count fields, and the
// choice between the natural size and an enlarged picture. What the user changes here is
// not written back to the animation object.
#pragma once
#include "control/objects/FlcPlayerWnd.h"
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"
#include "platform/String.h"

class CFlcPlayDlg : public CDrawExtDialog {
public:
    explicit CFlcPlayDlg(CWnd* pParent = nullptr);

    // Set before the dialog runs.
    CString m_path;
    int m_start = 0;
    int m_end = 0;

    CFlcPlayerWnd& GetPlayer() { return m_player; }

protected:
    BOOL OnInitDialog() override;
    void OnTimer(UINT_PTR id);
    void OnHScroll(UINT code, UINT position, CScrollBar* bar);
    void OnPlay();
    void OnStop();
    void OnFirst();
    void OnLast();
    void OnOriginal();
    void OnEnlarge();
    void OnStartEdited();
    void OnEndEdited();

    DECLARE_MESSAGE_MAP()

private:
    // Stops the dialog's timer and the player.
    void Halt();
    // The slider and the current-frame field follow the player.
    void Synchronise();
    void SetNumber(int id, int value);
    int GetNumber(int id);
    CRect PreviewArea();

    CDrawExtButton m_btnPlay;
    CDrawExtButton m_btnStop;
    CDrawExtButton m_btnFirst;
    CDrawExtButton m_btnLast;
    CDrawExtButton2 m_btnOriginal;
    CDrawExtButton2 m_btnEnlarge;
    CDrawExtButton2 m_btnPreview;
    CDrawExtButton2 m_btnReturn;
    CFlcPlayerWnd m_player;
};
