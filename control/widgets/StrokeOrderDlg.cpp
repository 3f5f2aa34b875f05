/*
 * Runs the full-screen stroke-order player. OnInitDialog grows the dialog to the screen, shifts
 * its controls by the growth, sets the slider range and starts playing. DrawPreview draws the
 * character in a square fitted into the preview.
 */
#include "control/widgets/StrokeOrderDlg.h"

#include "control/base/Colours.h"
#include "control/base/MemDC.h"
#include "control/base/Units.h"
#include "control/res/DialogIds.h"

namespace {

// A function-local static, built on first use, that is played when no strokes were given.
const CStrokeChar& NoStrokes() {
    static const CStrokeChar none;
    return none;
}

}  // namespace

CStrokeOrderDlg::CStrokeOrderDlg(CWnd* pParent)
    : CStrokeAnimDlg(
          IDD_STROKE_ORDER,
          {IDC_ORDER_PREVIEW, IDC_ORDER_SLIDER, IDC_ORDER_PLAY, IDC_ORDER_PAUSE, IDC_ORDER_HOME, IDC_ORDER_END},
          pParent) {}

const CStrokeChar& CStrokeOrderDlg::GetStrokes() const {
    return m_pStrokes ? *m_pStrokes : NoStrokes();
}

CRect CStrokeOrderDlg::DrawingSquare(const CRect& preview) {
    CPoint origin;
    CSize size;
    FitRect(preview.Height(), preview.Height(), preview.Width(), preview.Height(), origin, size);
    // The origin is relative to the preview, so the preview's left and top are added.
    return CRect(preview.left + origin.x, preview.top + origin.y, preview.left + origin.x + size.cx,
                 preview.top + origin.y + size.cy);
}

BOOL CStrokeOrderDlg::OnInitDialog() {
    m_btnReturn.SubclassDlgItem(IDOK, this);
    const BOOL result = CStrokeAnimDlg::OnInitDialog();
    CRect client;
    GetClientRect(&client);
    const CSize screen = GetScreenSize();
    SetWindowPos(nullptr, 0, 0, screen.cx, screen.cy, SWP_NOZORDER | SWP_NOACTIVATE);
    CRect grown;
    GetClientRect(&grown);
    // dw and dh are the client's growth; e.g. a client of 600 x 400 grown to 1920 x 1080 gives
    // 1320 and 680.
    const int dw = grown.Width() - client.Width(), dh = grown.Height() - client.Height();
    SetUpButtons();
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        CRect r;
        ::GetWindowRect(child, &r);
        ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<POINT*>(&r), 2);
        const int id = ::GetDlgCtrlID(child);
        // The preview stretches to the screen's width and grows by dh. Every other control moves
        // down by dh, and Return also moves right by dw, keeping its distance to the bottom-right
        // corner.
        if (id == IDC_ORDER_PREVIEW)
            ::SetWindowPos(child, nullptr, 4, 4, screen.cx - 14, r.bottom + dh, SWP_NOZORDER | SWP_NOACTIVATE);
        else
            ::SetWindowPos(child, nullptr, r.left + (id == IDOK ? dw : 0), r.top + dh, 0, 0,
                           SWP_NOZORDER | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    SetSliderRange(GetEndPosition());
    Play();
    return result;
}

void CStrokeOrderDlg::DrawPreview(CDC* pDC, const CRect& client) {
    const CRect square = DrawingSquare(client);
    // The first paint builds the frame off-screen, clears the whole preview to white and copies
    // the square in. Later paints draw straight over the last frame without clearing.
    if (!m_paintedOnce) {
        m_paintedOnce = 1;
        CMemDC memory(pDC, square.Width(), square.Height(), kColourNearWhite);
        DrawCharacter(&memory, CRect(0, 0, square.Width(), square.Height()));
        ::FillRect(pDC->GetSafeHdc(), &client, (HBRUSH)::GetStockObject(WHITE_BRUSH));
        pDC->BitBlt(square.left, square.top, square.Width(), square.Height(), &memory, 0, 0, SRCCOPY);
        return;
    }
    DrawCharacter(pDC, square);
}
