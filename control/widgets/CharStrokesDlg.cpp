/*
 * Lets the user pick a character from the stroke list or type it, and previews its strokes. Each
 * list change, and each typed text that matches an entry, goes through LoadCharacter.
 * LoadCharacter reads the selected entry into m_charIndex and m_strokes, writes the character back
 * to the edit and repaints the owner-drawn preview, which OnDrawItem fills through DrawOutlines.
 * m_ready keeps edit notifications out of this path until initialisation ends and while
 * LoadCharacter writes the edit itself.
 */
#include "control/widgets/CharStrokesDlg.h"

#include <algorithm>
#include <vector>

#include "control/base/Colours.h"
#include "control/res/DialogIds.h"
#include "control/widgets/InsertStrokeDlg.h"

namespace {

// Every stroke as an open polyline, its points scaled by width / 96.
void DrawOutlines(HDC dc, const CStrokeChar& strokes, int width) {
    // One factor serves both axes and is taken from the width: a 192-pixel preview gives scale 2,
    // so grid point (48, 10) lands at (96, 20).
    const double scale = width / (double)kStrokeGridSize;
    HPEN pen = ::CreatePen(PS_SOLID, 1, kColourGrey);
    HGDIOBJ old = ::SelectObject(dc, pen);
    // Counts are clamped to the array sizes, and a stroke with fewer than two points draws
    // nothing.
    const int count = std::clamp(strokes.strokeCount, 0, kMaxCharStrokes);
    for (int k = 0; k < count; ++k) {
        const CStroke& stroke = strokes.strokes[k];
        const int n = std::clamp(stroke.pointCount, 0, kMaxStrokePoints);
        std::vector<POINT> points((size_t)n);
        for (int i = 0; i < n; ++i)
            points[(size_t)i] = {(LONG)(stroke.points[i].x * scale), (LONG)(stroke.points[i].y * scale)};
        if (n > 1) ::Polyline(dc, points.data(), n);
    }
    ::SelectObject(dc, old);
    ::DeleteObject(pen);
}

}  // namespace

BEGIN_MESSAGE_MAP(CCharStrokesDlg, CDrawExtDialog)
ON_WM_DRAWITEM()
ON_CONTROL(LBN_SELCHANGE, IDC_STROKES_LIST, OnListChanged)
ON_CONTROL(EN_CHANGE, IDC_STROKES_CHAR, OnTextChanged)
END_MESSAGE_MAP()

CCharStrokesDlg::CCharStrokesDlg(CWnd* pParent) : CDrawExtDialog(IDD_CHAR_STROKES, pParent) {}

// Runs on every UpdateData, so the buttons are subclassed only the first time; the two-character
// limit is set again each time.
void CCharStrokesDlg::DoDataExchange(CDataExchange* pDX) {
    if (!m_btnOK.GetSafeHwnd()) m_btnOK.SubclassWindow(pDX->PrepareCtrl(IDOK));
    if (!m_btnCancel.GetSafeHwnd()) m_btnCancel.SubclassWindow(pDX->PrepareCtrl(IDCANCEL));
    ::SendMessageW(pDX->PrepareCtrl(IDC_STROKES_CHAR), EM_LIMITTEXT, 2, 0);
    DDX_Text(pDX, IDC_STROKES_CHAR, m_charText);
}

BOOL CCharStrokesDlg::OnInitDialog() {
    const BOOL result = CDrawExtDialog::OnInitDialog();
    FillStrokeList(::GetDlgItem(m_hWnd, IDC_STROKES_LIST), m_charIndex);
    LoadCharacter();
    // Set last, so edit notifications during initialisation are ignored.
    m_ready = true;
    return result;
}

void CCharStrokesDlg::LoadCharacter() {
    m_charIndex = LoadListedCharacter(::GetDlgItem(m_hWnd, IDC_STROKES_LIST), m_strokes);
    m_charText = CString(StrokeListCharacter(m_charIndex));
    // UpdateData(FALSE) puts m_charText into the edit, which raises EN_CHANGE. m_ready is false
    // meanwhile, so OnTextChanged ignores it, and the earlier value comes back afterwards.
    const bool ready = m_ready;
    m_ready = false;
    UpdateData(FALSE);
    m_ready = ready;
    if (HWND preview = ::GetDlgItem(m_hWnd, IDC_STROKES_PREVIEW)) {
        ::InvalidateRect(preview, nullptr, FALSE);
        ::UpdateWindow(preview);
    }
}

void CCharStrokesDlg::OnListChanged() {
    LoadCharacter();
}

void CCharStrokesDlg::OnTextChanged() {
    if (!m_ready) return;
    const int index = TypedListIndex(::GetDlgItem(m_hWnd, IDC_STROKES_CHAR));
    // A negative index means the text matches no entry, and the list and preview stay as they are.
    if (index < 0) return;
    ::SendDlgItemMessageW(m_hWnd, IDC_STROKES_LIST, LB_SETCURSEL, index, 0);
    LoadCharacter();
}

void CCharStrokesDlg::OnDrawItem(int id, LPDRAWITEMSTRUCT item) {
    // Only the preview is drawn here; other owner-drawn controls get the default handling.
    if (id != IDC_STROKES_PREVIEW || !item) {
        Default();
        return;
    }
    ::FillRect(item->hDC, &item->rcItem, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    DrawOutlines(item->hDC, m_strokes, item->rcItem.right - item->rcItem.left);
}
