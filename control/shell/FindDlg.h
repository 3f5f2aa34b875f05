// The Find (707) and Replace (708) dialogs of word documents. They own one search state and
// hand it to the current page of their document, which finds, selects and replaces the
// matches and talks to the user about the end of the document. The caller reads the texts
// back after the run, however it ended.
//
// The state is placed at the caret when a dialog opens with a text to search, and else
// before its first search, so that the first Find always starts at the caret.
#pragma once
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"
#include "control/text/Paragraph.h"
#include "platform/String.h"

class CQivDoc;
class CQivPage;

// What the two dialogs share: the state, the document and the search steps.
class CFindDlgBase : public CDrawExtDialog {
public:
    const CString& GetSearchText() const { return m_strSearch; }
    const CFindState& GetState() const { return m_state; }

protected:
    CFindDlgBase(UINT nIDTemplate, const CString& searchText, CQivDoc* document, CWnd* pParent);
    // The document's current page; null without one.
    CQivPage* CurrentPage() const;
    // The state at the caret of the page's active text, not yet started.
    void StartAtCaret();
    // One search step from the state; 1 when a match is selected. A state that was never
    // placed is placed at the caret first; an empty text searches nothing.
    int FindNext();
    // The search text edit's new text: non-empty texts go into the state.
    void TakeSearchText(int editId);

    CString m_strSearch;
    CFindState m_state;
    CQivDoc* m_pDocument;
    bool m_bPlaced = false;
};

class CFindDlg : public CFindDlgBase {
public:
    CFindDlg(const CString& searchText, CQivDoc* document, CWnd* pParent = nullptr);

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSearchTextChange();
    void OnFind();

    DECLARE_MESSAGE_MAP()

private:
    CDrawExtButton2 m_btnFind;
    CDrawExtButton2 m_btnClose;
};

class CReplaceDlg : public CFindDlgBase {
public:
    CReplaceDlg(const CString& searchText, const CString& replaceText, CQivDoc* document, CWnd* pParent = nullptr);
    const CString& GetReplaceText() const { return m_strReplace; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnInitDialog() override;
    void OnSearchTextChange();
    void OnReplaceTextChange();
    void OnFind();
    // Replaces the selected match in the current typing format and searches on behind it.
    void OnReplace();
    void OnReplaceAll();
    void EnableReplace(bool enable);

    DECLARE_MESSAGE_MAP()

private:
    CString m_strReplace;
    CDrawExtButton2 m_btnFind;
    CDrawExtButton2 m_btnReplace;
    CDrawExtButton2 m_btnReplaceAll;
    CDrawExtButton2 m_btnClose;
    bool m_bMatchSelected = false;
};
