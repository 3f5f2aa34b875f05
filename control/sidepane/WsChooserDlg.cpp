/*
 * Runs the line-style chooser popup. OnInitDialog sizes the window to its background bitmap,
 * places it so its bottom edge sits at the given y, and posts itself a message so the mouse is
 * captured only once the modal loop is running. Painting draws the background and then one sample
 * per row, using the highlighted sample for the current code. A left press ends the dialog with
 * OK, first taking the row's code when the press is on a row. Losing the mouse to another window
 * cancels. Finish runs only once, guarded by m_bClosing.
 */
#include "control/sidepane/WsChooserDlg.h"

#include <cstdlib>

#include "control/res/DialogIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "platform/Dc.h"

namespace {

// The system's modal run lets go of the mouse as it starts: the chooser takes it once its
// loop runs.
constexpr UINT kTakeCaptureMessage = WM_APP + 0x215;

// Sample bitmaps of codes 2-13: not highlighted, highlighted.
constexpr UINT kSamples[CWsChooserDlg::kRows][2] = {
    {7033, 7034}, {7047, 7042}, {7041, 7039}, {7046, 7043}, {7045, 7044}, {7035, 7036},
    {7037, 7038}, {7057, 7056}, {7055, 7054}, {7053, 7052}, {7051, 7040}, {7050, 7049},
};

}  // namespace

BEGIN_MESSAGE_MAP(CWsChooserDlg, CDialog)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
ON_MESSAGE(kTakeCaptureMessage, OnTakeCapture)
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

CWsChooserDlg::CWsChooserDlg(UINT16 value, int x, int y, CWnd* parent)
    : CDialog(IDD_GALLERY_GRID, parent), m_value(value), m_x(x), m_y(y) {}

CRect CWsChooserDlg::RowRect(int row) {
    // Rows start one pixel down and stack without gaps: row 0 spans y 1 to 22 and row 11 spans y
    // 232 to 253.
    const int top = 1 + kRowHeight * row;
    return CRect(kRowLeft, top, kRowLeft + kRowWidth, top + kRowHeight);
}

UINT16 CWsChooserDlg::CodeAt(CPoint point) {
    // PtInRect excludes the bottom edge, so y = 22 belongs to row 1 (code 3), not row 0.
    for (int row = 0; row < kRows; ++row)
        if (RowRect(row).PtInRect(point)) return (UINT16)(row + 2);
    return 0;
}

UINT CWsChooserDlg::SampleBitmap(UINT16 code, bool current) {
    if (code < 2 || code > 13) return 0;
    // Code 2 maps to index 0 and code 13 to index 11, the last row of the table.
    return kSamples[code - 2][current ? 1 : 0];
}

BOOL CWsChooserDlg::OnInitDialog() {
    CDialog::OnInitDialog();
    m_background.LoadResourceId(IDB_TOOL_WINDOW_BACKGROUND);
    const int width = m_background.GetWidth() > 0 ? m_background.GetWidth() : 103;
    // The fallback size applies when the bitmap has no width or height; the height's magnitude is
    // used because a DIB can report a negative height.
    const int height = std::abs(m_background.GetHeight()) > 0 ? std::abs(m_background.GetHeight()) : 255;
    // Topmost, with the top at m_y minus the height, so (m_x, m_y) ends up as the bottom-left
    // corner.
    SetWindowPos(&CWnd::wndTopMost, m_x, m_y - height, width, height, SWP_SHOWWINDOW);
    PostMessage(kTakeCaptureMessage);
    return TRUE;
}

LRESULT CWsChooserDlg::OnTakeCapture(WPARAM, LPARAM) {
    // An Esc handled before this message arrives has already closed the dialog, so the mouse is
    // not taken then.
    if (m_bClosing) return 0;
    SetCapture();
    m_bCaptured = true;
    return 0;
}

LRESULT CWsChooserDlg::OnCaptureChanged(WPARAM, LPARAM lParam) {
    // Another window took the mouse (a system menu, a switch of programs): nothing chosen.
    if (m_bCaptured && (HWND)lParam != m_hWnd && !m_bClosing) Finish(IDCANCEL);
    return Default();
}

void CWsChooserDlg::Finish(int result) {
    if (m_bClosing) return;
    // The flag is set before ReleaseCapture because releasing sends WM_CAPTURECHANGED, which would
    // otherwise call Finish again.
    m_bClosing = true;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    EndDialog(result);
}

void CWsChooserDlg::OnPaint() {
    CPaintDC dc(this);
    m_background.DrawAt(&dc, 0, 0);
    for (int row = 0; row < kRows; ++row) {
        const UINT16 code = (UINT16)(row + 2);
        CDib sample;
        // A row whose sample bitmap does not load is left showing only the background.
        if (!sample.LoadResourceId(SampleBitmap(code, code == m_value))) continue;
        const CRect box = RowRect(row);
        sample.DrawAt(&dc, box.left + (kRowWidth - sample.GetWidth()) / 2,
                      box.top + (kRowHeight - std::abs(sample.GetHeight())) / 2);
    }
}

void CWsChooserDlg::OnLButtonDown(UINT, CPoint point) {
    // A press off every row still ends with OK and keeps the code the dialog opened with.
    if (const UINT16 code = CodeAt(point)) m_value = code;
    Finish(IDOK);
}
