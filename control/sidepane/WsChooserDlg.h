// CWsChooserDlg: the line-style chooser of the board-mode Drawing view. A small borderless
// popup of twelve sample lines, one per line style code 2-13 (thin solid, dash, dot,
// dash-dot, dash-dot-dot, then solid lines 2 to 16 pixels wide), the current one
// highlighted. It holds the mouse: any left press ends it with OK, and a press on a row
// chooses that row's code first; Esc, or the mouse taken by another window, ends it with
// Cancel and no change.
#pragma once
#include "control/base/Dib.h"
#include "platform/Dialog.h"

class CWsChooserDlg : public CDialog {
public:
    // value: the current line style code; (x, y): the popup's bottom-left corner on the
    // screen.
    CWsChooserDlg(UINT16 value, int x, int y, CWnd* parent = nullptr);

    UINT16 GetValue() const { return m_value; }

    static constexpr int kRows = 12;
    static constexpr int kRowHeight = 21;
    static constexpr int kRowLeft = 24;
    static constexpr int kRowWidth = 77;
    // The row rectangle of code row (0-11, code row + 2) in client pixels.
    static CRect RowRect(int row);
    // The code of the row under a client point; 0 for none.
    static UINT16 CodeAt(CPoint point);
    // The sample bitmap of a code, highlighted or not; 0 outside 2-13.
    static UINT SampleBitmap(UINT16 code, bool current);

    BOOL OnInitDialog() override;

protected:
    void OnPaint();
    void OnLButtonDown(UINT nFlags, CPoint point);
    LRESULT OnTakeCapture(WPARAM, LPARAM);
    LRESULT OnCaptureChanged(WPARAM, LPARAM lParam);
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void Finish(int result);
    // Esc, and Enter, close without a choice.
    void OnCancel() override { Finish(IDCANCEL); }
    void OnOK() override { Finish(IDCANCEL); }

    UINT16 m_value;
    int m_x;
    int m_y;
    CDib m_background;
    bool m_bCaptured = false;
    bool m_bClosing = false;

    DECLARE_MESSAGE_MAP()
};
