/*
 * Implements small formula-layout dialogs on one base that styles OK and Cancel and reads or sets
 * combo selections by index. The matrix and column-calculation dialogs keep their choices in
 * members that each handler updates, while the row, column and multi mapping dialogs read their
 * combos in OnOK. The picture-choice base owner-draws its buttons. Each subclass maps a button id
 * to an image in a kept image list and says which button is chosen, and the base draws that one
 * sunken and the rest raised. Combo index 0 stands for the smallest count, so most readers add an
 * offset to the index.
 */
#include "control/shell/FormulaLayoutDlgs.h"

#include "control/res/DialogIds.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/symbols/PopupGridDlg.h"
#include "control/widgets/DrawExtPaint.h"

namespace {

// Side of each picture in pixels; the images are centred on their buttons by this size.
constexpr int kPicture = 24;

// The bracket kind of each bracket radio, in the order of their ids.
constexpr uint16_t kBracketKinds[] = {0, 6, 2, 3};

}  // namespace

// --- common ---------------------------------------------------------------------------

BOOL CFormulaLayoutDlg::OnInitDialog() {
    m_btnOK.SubclassDlgItem(IDOK, this);
    m_btnCancel.SubclassDlgItem(IDCANCEL, this);
    return CDrawExtDialog::OnInitDialog();
}

int CFormulaLayoutDlg::Selected(int list) const {
    const LRESULT index = ::SendDlgItemMessageW(m_hWnd, list, CB_GETCURSEL, 0, 0);
    // No selection reads as index 0, the first choice.
    return index == CB_ERR ? 0 : (int)index;
}

void CFormulaLayoutDlg::Select(int list, int index) {
    ::SendDlgItemMessageW(m_hWnd, list, CB_SETCURSEL, (WPARAM)index, 0);
}

// --- matrix -----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CInsertMatrixDlg, CFormulaLayoutDlg)
ON_CONTROL(CBN_SELCHANGE, IDC_MATRIX_ROWS, OnRows)
ON_CONTROL(CBN_SELCHANGE, IDC_MATRIX_COLUMNS, OnColumns)
ON_COMMAND(IDC_MATRIX_SAME_WIDTH, OnSameWidth)
ON_COMMAND_RANGE(IDC_MATRIX_ALIGN_LEFT, IDC_MATRIX_ALIGN_RIGHT, OnAlignment)
ON_COMMAND_RANGE(IDC_MATRIX_BRACKET_NONE, IDC_MATRIX_BRACKET_ROUND, OnBracket)
END_MESSAGE_MAP()

CInsertMatrixDlg::CInsertMatrixDlg(CWnd* pParent) : CFormulaLayoutDlg(IDD_INSERT_MATRIX, pParent) {}

BOOL CInsertMatrixDlg::OnInitDialog() {
    const BOOL result = CFormulaLayoutDlg::OnInitDialog();
    // Selecting by code sends no CBN_SELCHANGE, so m_rows and m_columns keep their initial values
    // until the user picks.
    Select(IDC_MATRIX_ROWS, 0);
    Select(IDC_MATRIX_COLUMNS, 0);
    // Calls the handlers directly so they check left alignment and no bracket and store those
    // choices.
    OnAlignment(IDC_MATRIX_ALIGN_LEFT);
    OnBracket(IDC_MATRIX_BRACKET_NONE);
    return result;
}

void CInsertMatrixDlg::OnRows() {
    // Index 0 means 2 rows; for example, index 3 gives 5 rows.
    m_rows = (uint16_t)(Selected(IDC_MATRIX_ROWS) + 2);
}

void CInsertMatrixDlg::OnColumns() {
    // Index 0 means 1 column.
    m_columns = (uint16_t)(Selected(IDC_MATRIX_COLUMNS) + 1);
}

void CInsertMatrixDlg::OnSameWidth() {
    // Toggles the stored flag, then sets the box to match.
    m_sameWidth = m_sameWidth ? 0 : 1;
    CheckDlgButton(IDC_MATRIX_SAME_WIDTH, m_sameWidth ? BST_CHECKED : BST_UNCHECKED);
}

void CInsertMatrixDlg::OnAlignment(UINT nID) {
    // Unchecks the old alignment's box first; alignment ids must be consecutive, with left first.
    CheckDlgButton(IDC_MATRIX_ALIGN_LEFT + m_alignment, BST_UNCHECKED);
    m_alignment = (uint16_t)(nID - IDC_MATRIX_ALIGN_LEFT);
    CheckDlgButton(nID, BST_CHECKED);
}

void CInsertMatrixDlg::OnBracket(UINT nID) {
    // Bracket kinds are not consecutive, so the old box is found by looking its kind up; for
    // example, kind 6 is the second box.
    for (int k = 0; k < 4; ++k)
        if (kBracketKinds[k] == m_bracket) CheckDlgButton(IDC_MATRIX_BRACKET_NONE + k, BST_UNCHECKED);
    // For example, the third box yields kind 2.
    m_bracket = kBracketKinds[nID - IDC_MATRIX_BRACKET_NONE];
    CheckDlgButton(nID, BST_CHECKED);
}

// --- column calculation -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CMathFunctionDlg, CFormulaLayoutDlg)
ON_CONTROL(CBN_SELENDOK, IDC_FUNCTION_LINES, OnLines)
ON_CONTROL(CBN_SELCHANGE, IDC_FUNCTION_LINES, OnLines)
ON_COMMAND_RANGE(IDC_FUNCTION_FIRST_RULE, IDC_FUNCTION_FIRST_RULE + FUNCTION_LINE_COUNT - 1, OnRule)
ON_COMMAND_RANGE(IDC_FUNCTION_FIRST_BUTTON, IDC_FUNCTION_FIRST_BUTTON + FUNCTION_LINE_COUNT - 1, OnLineButton)
END_MESSAGE_MAP()

CMathFunctionDlg::CMathFunctionDlg(CWnd* pParent) : CFormulaLayoutDlg(IDD_MATH_FUNCTION, pParent) {}

BOOL CMathFunctionDlg::OnInitDialog() {
    const BOOL result = CFormulaLayoutDlg::OnInitDialog();
    // Three lines match list index 1, since OnLines adds 2 to the index.
    m_lineCount = 3;
    Select(IDC_FUNCTION_LINES, 1);
    for (uint8_t& flag : m_ruleFlags) flag = 0;
    // Only the second line starts with a rule.
    m_ruleFlags[1] = 1;
    Refresh();
    return result;
}

void CMathFunctionDlg::ShowRule(int line) {
    // A rule shows as a row of dashes, no rule as spaces.
    ::SetDlgItemTextW(m_hWnd, IDC_FUNCTION_FIRST_RULE + line,
                      m_ruleFlags[line] ? L"------------------" : L"                  ");
    // The rule item is both relabelled and checked to show its state.
    CheckDlgButton(IDC_FUNCTION_FIRST_RULE + line, m_ruleFlags[line] ? BST_CHECKED : BST_UNCHECKED);
}

void CMathFunctionDlg::Refresh() {
    for (int k = 0; k < kLines; ++k) {
        // Lines at and beyond m_lineCount are disabled and keep the rule text they last showed,
        // and their flags stay as they are.
        const BOOL used = k < m_lineCount;
        if (CWnd* button = GetDlgItem(IDC_FUNCTION_FIRST_BUTTON + k)) button->EnableWindow(used);
        if (CWnd* rule = GetDlgItem(IDC_FUNCTION_FIRST_RULE + k)) rule->EnableWindow(used);
        if (used) ShowRule(k);
    }
}

void CMathFunctionDlg::OnLines() {
    // Handles both CBN_SELENDOK and CBN_SELCHANGE, so one pick may refresh twice.
    m_lineCount = Selected(IDC_FUNCTION_LINES) + 2;
    Refresh();
}

void CMathFunctionDlg::OnRule(UINT nID) {
    const int line = (int)(nID - IDC_FUNCTION_FIRST_RULE);
    m_ruleFlags[line] = m_ruleFlags[line] ? 0 : 1;
    ShowRule(line);
}

void CMathFunctionDlg::OnLineButton(UINT nID) {
    // Maps the line button to its rule's id to toggle that rule, then moves the focus to OK.
    OnRule(nID - IDC_FUNCTION_FIRST_BUTTON + IDC_FUNCTION_FIRST_RULE);
    if (CWnd* ok = GetDlgItem(IDOK)) ok->SetFocus();
}

// --- picture buttons ------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPictureChoiceDlg, CFormulaLayoutDlg)
ON_WM_DRAWITEM()
END_MESSAGE_MAP()

CPictureChoiceDlg::~CPictureChoiceDlg() {
    // Only the slots that Keep filled hold lists, and each is destroyed once here.
    for (HIMAGELIST list : m_lists)
        if (list) ImageList_Destroy(list);
}

// Takes ownership in the first free slot and returns the list for storing; when every slot is
// taken, the list is returned but not kept, so this dialog does not destroy it.
HIMAGELIST CPictureChoiceDlg::Keep(HIMAGELIST list) {
    for (HIMAGELIST& slot : m_lists)
        if (!slot) return slot = list;
    return list;
}

void CPictureChoiceDlg::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT item) {
    if (!item) return;
    const RECT& r = item->rcItem;
    // The chosen button is drawn sunken and every other raised.
    if (IsChosen(nIDCtl))
        DrawSunkenBox(item->hDC, r);
    else
        DrawRaisedBox(item->hDC, r);
    int image = 0;
    // PictureOf sets the image index; a null list draws only the box.
    if (HIMAGELIST list = PictureOf(nIDCtl, image))
        ImageList_Draw(list, image, item->hDC, (r.left + r.right - kPicture) / 2, (r.top + r.bottom - kPicture) / 2,
                       ILD_TRANSPARENT);
}

// --- brace group ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CRowMappingDlg, CPictureChoiceDlg)
ON_COMMAND_RANGE(IDC_ROWMAP_LEFT, IDC_ROWMAP_RIGHT + 5, OnKind)
END_MESSAGE_MAP()

CRowMappingDlg::CRowMappingDlg(CWnd* pParent) : CPictureChoiceDlg(IDD_ROW_MAPPING, pParent) {}

BOOL CRowMappingDlg::OnInitDialog() {
    const BOOL result = CPictureChoiceDlg::OnInitDialog();
    // Starts with left connector kind 1 and no right connector.
    m_leftKind = 1;
    m_rightKind = 0;
    Select(IDC_ROWMAP_ROWS, 0);
    // All three lists go through Keep so the destructor frees them; the two none pictures come
    // from named resources.
    m_strip = Keep(LoadGridImages(MAKEINTRESOURCEW(IDB_BRACKETS), kPicture));
    m_leftNone = Keep(LoadGridImages(L"IDB_MATHROWMAP_L0", kPicture));
    m_rightNone = Keep(LoadGridImages(L"IDB_MATHROWMAP_R0", kPicture));
    return result;
}

HIMAGELIST CRowMappingDlg::PictureOf(int id, int& image) {
    // Right ids start at IDC_ROWMAP_RIGHT, six of them, and left ids start at IDC_ROWMAP_LEFT;
    // kind 0 on either side means no connector.
    const bool right = id >= IDC_ROWMAP_RIGHT;
    const int kind = id - (right ? IDC_ROWMAP_RIGHT : IDC_ROWMAP_LEFT);
    if (kind == 0) {
        image = 0;
        return right ? m_rightNone : m_leftNone;
    }
    // The strip holds the left connectors at 1-5 and their mirror images at 7-11.
    image = right ? kind + 6 : kind;
    return m_strip;
}

bool CRowMappingDlg::IsChosen(int id) const {
    return id >= IDC_ROWMAP_RIGHT ? id - IDC_ROWMAP_RIGHT == m_rightKind : id - IDC_ROWMAP_LEFT == m_leftKind;
}

void CRowMappingDlg::OnKind(UINT nID) {
    const bool right = (int)nID >= IDC_ROWMAP_RIGHT;
    const int kind = (int)nID - (right ? IDC_ROWMAP_RIGHT : IDC_ROWMAP_LEFT);
    int32_t& side = right ? m_rightKind : m_leftKind;
    const int32_t other = right ? m_leftKind : m_rightKind;
    // Both sides never go without a connector.
    if (kind == 0 && other == 0) return;
    const int first = right ? IDC_ROWMAP_RIGHT : IDC_ROWMAP_LEFT;
    // Repaints the previous and the new button of this side so that their boxes swap.
    const int old = side;
    side = kind;
    for (int id : {first + old, first + kind})
        if (CWnd* button = GetDlgItem(id)) button->Invalidate();
}

void CRowMappingDlg::OnOK() {
    // Index 0 gives 2 rows.
    m_rows = Selected(IDC_ROWMAP_ROWS) + 2;
    CPictureChoiceDlg::OnOK();
}

// --- one-to-many map by columns ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CColumnMappingDlg, CPictureChoiceDlg)
ON_COMMAND_RANGE(IDC_COLMAP_FIRST, IDC_COLMAP_FIRST + 7, OnConnection)
END_MESSAGE_MAP()

CColumnMappingDlg::CColumnMappingDlg(CWnd* pParent) : CPictureChoiceDlg(IDD_COLUMN_MAPPING, pParent) {}

BOOL CColumnMappingDlg::OnInitDialog() {
    const BOOL result = CPictureChoiceDlg::OnInitDialog();
    Select(IDC_COLMAP_COLUMNS, 0);
    // Connection 0 is chosen at each opening, while m_rectBox keeps the value it had before the
    // run.
    m_connection = 0;
    CheckDlgButton(IDC_COLMAP_RECT_BOX, m_rectBox ? BST_CHECKED : BST_UNCHECKED);
    m_strip = Keep(LoadGridImages(MAKEINTRESOURCEW(IDB_CONNECTORS), kPicture));
    return result;
}

HIMAGELIST CColumnMappingDlg::PictureOf(int id, int& image) {
    // Button k shows image k of the connector strip.
    image = id - IDC_COLMAP_FIRST;
    return m_strip;
}

bool CColumnMappingDlg::IsChosen(int id) const {
    return id - IDC_COLMAP_FIRST == m_connection;
}

void CColumnMappingDlg::OnConnection(UINT nID) {
    const int old = m_connection;
    m_connection = (int)(nID - IDC_COLMAP_FIRST);
    for (int id : {IDC_COLMAP_FIRST + old, (int)nID})
        if (CWnd* button = GetDlgItem(id)) button->Invalidate();
}

void CColumnMappingDlg::OnOK() {
    // The box is read only here; no handler tracks it.
    m_rectBox = IsDlgButtonChecked(IDC_COLMAP_RECT_BOX) == BST_CHECKED ? 1 : 0;
    m_columns = Selected(IDC_COLMAP_COLUMNS) + 2;
    // Connections 0-3 give upper kinds 2-5 with no lower, and 4-7 give lower kinds 2-5 with no
    // upper; for example, connection 5 gives upper 0 and lower 3.
    m_upperKind = m_connection < 4 ? m_connection + 2 : 0;
    m_lowerKind = m_connection < 4 ? 0 : m_connection - 2;
    CPictureChoiceDlg::OnOK();
}

// --- two sets -----------------------------------------------------------------------------------

CMultiMappingDlg::CMultiMappingDlg(CWnd* pParent) : CFormulaLayoutDlg(IDD_MULTI_MAPPING, pParent) {}

BOOL CMultiMappingDlg::OnInitDialog() {
    const BOOL result = CFormulaLayoutDlg::OnInitDialog();
    Select(IDC_MULTIMAP_FIRST_LINE, 0);
    Select(IDC_MULTIMAP_SECOND_LINE, 0);
    return result;
}

void CMultiMappingDlg::OnOK() {
    m_firstColumns = Selected(IDC_MULTIMAP_FIRST_LINE) + 2;
    // Unlike the first list, the second is taken as its bare index, so index 0 gives 0 columns.
    m_secondColumns = Selected(IDC_MULTIMAP_SECOND_LINE);
    CFormulaLayoutDlg::OnOK();
}
