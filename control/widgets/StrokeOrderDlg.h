// CStrokeOrderDlg: the full-screen stroke-order player (template 736, no caption) of a
// stroke-animation object. It starts playing when it opens and stops at step 0 after one
// full pass; Return closes it. Before the run the caller sets the colours, the speed, the
// blinks and the strokes, which the dialog only reads.
#pragma once
#include "control/widgets/StrokeAnimDlg.h"

class CStrokeOrderDlg : public CStrokeAnimDlg {
public:
    explicit CStrokeOrderDlg(CWnd* pParent = nullptr);

    // The strokes played; the caller's, which outlive the dialog. None when null.
    const CStrokeChar* m_pStrokes = nullptr;

    // The square the character is drawn in: the preview's height as its side, centred.
    static CRect DrawingSquare(const CRect& preview);

protected:
    const CStrokeChar& GetStrokes() const override;
    // The first paint composes the frame in memory and clears the preview; later ones draw
    // the strokes straight over the previous frame.
    void DrawPreview(CDC* pDC, const CRect& client) override;
    BOOL OnInitDialog() override;

private:
    CDrawExtButton2 m_btnReturn;
    int m_paintedOnce = 0;
};
