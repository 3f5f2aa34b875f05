// The word document's two wrap dialogs: CDrawingPropsDlg (template 766) chooses on which
// sides flowing text runs around a drawing, CTablePropsDlg (template 768) the same for a
// table together with its one-line comment. The four sides are picture buttons of which
// exactly one is pressed; a double-click on one chooses it and closes the dialog as OK.
// The caller sets the wrap side (0 none, 1 left, 2 right, 3 both) and reads it back after
// IDOK; the window shows the caption the caller gives, not the template's.
#pragma once
#include "control/widgets/DrawExtButton.h"
#include "control/widgets/DrawExtDialog.h"
#include "platform/String.h"

// A side button that tells its dialog of a double-click (BN_DOUBLECLICKED).
class CWrapSideButton : public CDrawExtButton {
protected:
    void OnLButtonDblClk(UINT nFlags, CPoint point) override;
};

class CWrapSideDlg : public CDrawExtDialog {
public:
    int m_side = 0;

protected:
    CWrapSideDlg(UINT nIDTemplate, UINT firstSideId, const CString& caption, CWnd* pParent);
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void ShowSide();

private:
    UINT m_firstSideId;
    CString m_caption;
    CWrapSideButton m_sides[4];
    CDrawExtButton2 m_btnOK, m_btnCancel;
};

class CDrawingPropsDlg : public CWrapSideDlg {
public:
    explicit CDrawingPropsDlg(const CString& caption, CWnd* pParent = nullptr);
};

class CTablePropsDlg : public CWrapSideDlg {
public:
    explicit CTablePropsDlg(const CString& caption, CWnd* pParent = nullptr);
    CString m_comment;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
};
