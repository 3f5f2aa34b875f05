/*
 * Implements the shared wrap-side dialog and its two concrete templates. Four picture buttons,
 * subclassed from consecutive ids starting at the first side id, stand for the sides 0 to 3 and
 * each shows its side's bitmap. A click sets m_side to the button's offset and re-checks all four,
 * so only the chosen one is pressed. A double-click, which the button forwards as
 * BN_DOUBLECLICKED, also closes the dialog as OK. The two concrete dialogs only pick their
 * template and first side id, and the table dialog also exchanges its comment text.
 */
#include "control/shell/DrawingPropsDlg.h"

#include "control/res/DialogIds.h"
#include "control/res/ModuleBitmapIds.h"

namespace {

// Indexed by the side number that each button stands for.
constexpr UINT kSideBitmaps[4] = {IDB_WRAP_NONE, IDB_WRAP_LEFT, IDB_WRAP_RIGHT, IDB_WRAP_BOTH};
constexpr int kSideButtonSize = 40;

}  // namespace

// Sends the double-click to the dialog as a WM_COMMAND with BN_DOUBLECLICKED and this button's id;
// OnCommand treats that as choose and close.
void CWrapSideButton::OnLButtonDblClk(UINT, CPoint) {
    if (CWnd* parent = GetParent())
        parent->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), BN_DOUBLECLICKED), (LPARAM)m_hWnd);
}

CWrapSideDlg::CWrapSideDlg(UINT nIDTemplate, UINT firstSideId, const CString& caption, CWnd* pParent)
    : CDrawExtDialog(nIDTemplate, pParent), m_firstSideId(firstSideId), m_caption(caption) {}

BOOL CWrapSideDlg::OnInitDialog() {
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    // Button k is subclassed from firstSideId + k, so the template's side ids must be consecutive.
    for (int k = 0; k < 4; ++k) m_sides[k].SubclassDlgItem(m_firstSideId + k, this);
    const BOOL result = CDrawExtDialog::OnInitDialog();
    // The caller's caption replaces the template's after the base setup.
    SetWindowText(m_caption);
    for (int k = 0; k < 4; ++k) {
        // A template without one of the four ids leaves that button unattached, and it is skipped
        // here.
        if (!m_sides[k].GetSafeHwnd()) continue;
        m_sides[k].SetBitmap(kSideBitmaps[k], CKvoPButton::BORDER_3D);
        m_sides[k].SetWindowPos(nullptr, 0, 0, kSideButtonSize, kSideButtonSize,
                                SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    ShowSide();
    return result;
}

void CWrapSideDlg::ShowSide() {
    for (int k = 0; k < 4; ++k) m_sides[k].SetChecked(k == m_side ? TRUE : FALSE);
}

BOOL CWrapSideDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
    const UINT id = LOWORD(wParam), code = HIWORD(wParam);
    // Only the four side ids are handled here; IDOK, IDCANCEL and every other command go to the
    // base.
    if (id >= m_firstSideId && id < m_firstSideId + 4 && (code == BN_CLICKED || code == BN_DOUBLECLICKED)) {
        m_side = (int)(id - m_firstSideId);
        // The button's own check toggles on a click; the chosen side stays the one pressed.
        ShowSide();
        if (code == BN_DOUBLECLICKED) OnOK();
        return TRUE;
    }
    return CDrawExtDialog::OnCommand(wParam, lParam);
}

CDrawingPropsDlg::CDrawingPropsDlg(const CString& caption, CWnd* pParent)
    : CWrapSideDlg(IDD_DRAWING_PROPS, IDC_DRAWING_WRAP_FIRST, caption, pParent) {}

CTablePropsDlg::CTablePropsDlg(const CString& caption, CWnd* pParent)
    : CWrapSideDlg(IDD_TABLE_PROPS, IDC_TABLE_WRAP_FIRST, caption, pParent) {}

void CTablePropsDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_TABLE_COMMENT, m_comment);
}
