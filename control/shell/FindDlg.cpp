/*
 * Implements the Find and Replace dialogs over one CFindState that the document's current page
 * searches and edits. The state is placed at the caret at most once per dialog: in OnInitDialog
 * when a search text is given, or else by the first FindNext or Replace All. m_bPlaced then keeps
 * later steps continuing from the last match. Edit changes feed the texts into the state. Find and
 * Replace All are enabled only while the search text is non-empty, and Replace only right after a
 * Find has selected a match.
 */
#include "control/shell/FindDlg.h"

#include <cwchar>

#include "control/base/EditState.h"
#include "control/base/ToolState.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/res/DialogIds.h"

namespace {

// Returns an empty text when the dialog has no item with that id.
CString EditText(CWnd* dialog, int id) {
    CString text;
    if (CWnd* edit = dialog->GetDlgItem(id)) edit->GetWindowText(text);
    return text;
}

void EnableItem(CWnd* dialog, int id, bool enable) {
    if (CWnd* item = dialog->GetDlgItem(id)) item->EnableWindow(enable ? TRUE : FALSE);
}

}  // namespace

// --- shared --------------------------------------------------------------------------------

CFindDlgBase::CFindDlgBase(UINT nIDTemplate, const CString& searchText, CQivDoc* document, CWnd* pParent)
    : CDrawExtDialog(nIDTemplate, pParent), m_strSearch(searchText), m_pDocument(document) {
    // The caret and the selected matches stay visible while the dialog is open.
    GetToolState().EnableCaret();
}

CQivPage* CFindDlgBase::CurrentPage() const {
    return m_pDocument ? m_pDocument->GetCurrentPage() : nullptr;
}

void CFindDlgBase::StartAtCaret() {
    // Without a page the state is left untouched but still counts as placed, so no later step
    // places it again.
    if (CQivPage* page = CurrentPage()) page->InitFindState(m_state);
    m_bPlaced = true;
}

int CFindDlgBase::FindNext() {
    CQivPage* page = CurrentPage();
    // Tests the state's text, which TakeSearchText never empties, so callers guard against an
    // empty edit themselves.
    if (!page || !m_state.text || !*m_state.text) return 0;
    if (!m_bPlaced) StartAtCaret();
    // Returns 0 for a missing page, an empty text or no match alike.
    return page->FindNextInPage(m_state) ? 1 : 0;
}

void CFindDlgBase::TakeSearchText(int editId) {
    m_strSearch = EditText(this, editId);
    // An emptied edit leaves the state's text as it was; Find is disabled meanwhile.
    if (!m_strSearch.IsEmpty()) m_state.SetSearchText(m_strSearch);
}

// --- Find ------------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CFindDlg, CDrawExtDialog)
ON_CONTROL(EN_CHANGE, IDC_FIND_TEXT, OnSearchTextChange)
ON_CONTROL(BN_CLICKED, IDC_FIND_NEXT, OnFind)
END_MESSAGE_MAP()

CFindDlg::CFindDlg(const CString& searchText, CQivDoc* document, CWnd* pParent)
    : CFindDlgBase(IDD_FIND, searchText, document, pParent) {}

void CFindDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_FIND_TEXT, m_strSearch);
}

BOOL CFindDlg::OnInitDialog() {
    m_btnFind.SubclassDlgItem(IDC_FIND_NEXT, this);
    m_btnClose.SubclassDlgItem(IDCANCEL, this);
    const BOOL result = CDrawExtDialog::OnInitDialog();
    // Find starts disabled when the dialog opens without a text.
    EnableItem(this, IDC_FIND_NEXT, !m_strSearch.IsEmpty());
    if (!m_strSearch.IsEmpty()) {
        // Without an initial text, the state is placed later by the first FindNext.
        StartAtCaret();
        m_state.SetSearchText(m_strSearch);
    }
    return result;
}

void CFindDlg::OnSearchTextChange() {
    TakeSearchText(IDC_FIND_TEXT);
    EnableItem(this, IDC_FIND_NEXT, !m_strSearch.IsEmpty());
}

void CFindDlg::OnFind() {
    // A click with an empty edit is ignored, since the state may still hold an older text.
    if (m_strSearch.IsEmpty()) return;
    FindNext();
}

// --- Replace ---------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CReplaceDlg, CDrawExtDialog)
ON_CONTROL(EN_CHANGE, IDC_REPLACE_FIND_TEXT, OnSearchTextChange)
ON_CONTROL(EN_CHANGE, IDC_REPLACE_WITH, OnReplaceTextChange)
ON_CONTROL(BN_CLICKED, IDC_REPLACE_FIND, OnFind)
ON_CONTROL(BN_CLICKED, IDC_REPLACE_ONE, OnReplace)
ON_CONTROL(BN_CLICKED, IDC_REPLACE_ALL, OnReplaceAll)
END_MESSAGE_MAP()

CReplaceDlg::CReplaceDlg(const CString& searchText, const CString& replaceText, CQivDoc* document, CWnd* pParent)
    : CFindDlgBase(IDD_REPLACE, searchText, document, pParent), m_strReplace(replaceText) {}

void CReplaceDlg::DoDataExchange(CDataExchange* pDX) {
    DDX_Text(pDX, IDC_REPLACE_FIND_TEXT, m_strSearch);
    DDX_Text(pDX, IDC_REPLACE_WITH, m_strReplace);
}

BOOL CReplaceDlg::OnInitDialog() {
    m_btnFind.SubclassDlgItem(IDC_REPLACE_FIND, this);
    m_btnReplace.SubclassDlgItem(IDC_REPLACE_ONE, this);
    m_btnReplaceAll.SubclassDlgItem(IDC_REPLACE_ALL, this);
    m_btnClose.SubclassDlgItem(IDCANCEL, this);
    const BOOL result = CDrawExtDialog::OnInitDialog();
    EnableItem(this, IDC_REPLACE_FIND, !m_strSearch.IsEmpty());
    EnableItem(this, IDC_REPLACE_ALL, !m_strSearch.IsEmpty());
    // Replace stays disabled until a Find selects a match.
    EnableReplace(false);
    if (!m_strSearch.IsEmpty()) StartAtCaret();
    // The texts go in after placing: the state's place does not depend on them.
    m_state.SetSearchText(m_strSearch);
    // The replace text is set even when it is empty.
    m_state.SetReplaceText(m_strReplace);
    return result;
}

void CReplaceDlg::EnableReplace(bool enable) {
    m_bMatchSelected = enable;
    EnableItem(this, IDC_REPLACE_ONE, enable);
}

void CReplaceDlg::OnSearchTextChange() {
    TakeSearchText(IDC_REPLACE_FIND_TEXT);
    EnableItem(this, IDC_REPLACE_FIND, !m_strSearch.IsEmpty());
    EnableItem(this, IDC_REPLACE_ALL, !m_strSearch.IsEmpty());
    // A changed search text drops any selected match, so Replace is disabled.
    EnableReplace(false);
}

void CReplaceDlg::OnReplaceTextChange() {
    m_strReplace = EditText(this, IDC_REPLACE_WITH);
    // Unlike the search text, every change goes into the state, the empty text included.
    m_state.SetReplaceText(m_strReplace);
}

void CReplaceDlg::OnFind() {
    // FindNext is never called with an empty edit; Replace becomes enabled only when it selected a
    // match.
    EnableReplace(!m_strSearch.IsEmpty() && FindNext() == 1);
}

void CReplaceDlg::OnReplace() {
    // Only a match that the last Find selected is replaced.
    CQivPage* page = CurrentPage();
    if (!m_bMatchSelected || !page) return;
    // The caret's current format and faces are copied so the inserted text takes the typing
    // format.
    const CEditState* edit = page->GetEditState();
    const CCharFormat format = edit->charFormat;
    const CString cjkFace = edit->cjkFace;
    const CString latinFace = edit->latinFace;
    page->InsertTypedText(m_state.replaceText, cjkFace, latinFace, format);
    // The next search starts behind the inserted text.
    m_state.index += (int32_t)wcslen(m_state.replaceText) - (int32_t)wcslen(m_state.searchText);
    // Searching on re-enables Replace only if another match is found.
    OnFind();
}

void CReplaceDlg::OnReplaceAll() {
    // Does nothing with an empty edit, even though the state may still hold an older text.
    if (m_strSearch.IsEmpty()) return;
    if (CQivPage* page = CurrentPage()) {
        if (!m_bPlaced) StartAtCaret();
        page->ReplaceAllInPage(m_state);
    }
    // After replacing everything, Replace stays disabled until the next Find selects a match.
    EnableReplace(false);
}
