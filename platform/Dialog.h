// CDialog: a dialog box built from a dialog template of the current resource module
// (AfxGetResourceHandle, so a language module's template when one is bound) and run modally.
//
// The framework takes the dialog window over from its first message on, so the dialog's
// message map sees everything the window gets, WM_MEASUREITEM of its owner-drawn controls
// included. What the map leaves goes to the system's dialog handling. The map routes the
// clicks of IDOK and IDCANCEL (and Enter, Escape and the close box, which the system turns
// into those) to OnOK and OnCancel.
//
// Data exchange: a dialog lists its controls and members in DoDataExchange with the DDX_ and
// DDV_ functions below; UpdateData(FALSE) writes the members into the controls (OnInitDialog
// does this), UpdateData(TRUE) reads and checks them (OnOK does this and keeps the dialog
// open when a check fails).
#pragma once
#include <windows.h>
#include <functional>
#include "platform/String.h"
#include "platform/Wnd.h"

class CDataExchange {
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate) : m_bSaveAndValidate(bSaveAndValidate), m_pDlgWnd(pDlgWnd) {}

    BOOL m_bSaveAndValidate;  // TRUE: controls to members, with checks
    CWnd* m_pDlgWnd;

    // The control with this id, remembered as the one a failed check puts the focus on.
    // A dialog without that control fails the exchange.
    HWND PrepareCtrl(int nIDC);
    // Puts the focus on the last prepared control and ends the exchange: UpdateData
    // answers FALSE. Members exchanged before keep what they read (a value a DDV_ check
    // refuses among them); the members after it keep their values.
    [[noreturn]] void Fail();

    // What Fail throws; UpdateData catches it.
    struct Failure {};

private:
    HWND m_hWndLastControl = nullptr;
};

// The text of an edit or any other control with a text.
void DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// A whole number in decimal; text that is no number (or does not fit an int) is refused
// with a message box.
void DDX_Text(CDataExchange* pDX, int nIDC, int& value);
// A check box: 0 clear, 1 checked, 2 indeterminate.
void DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// A group of radio buttons from nIDC (the first, with WS_GROUP) up to the next control
// that starts a group: the index of the checked button, -1 for none.
void DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// The index of the selected item of a combo box or list box, -1 for none.
void DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// Refuses (with a message box) a value outside minVal..maxVal when reading the controls.
void DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);

class CDialog : public CWnd {
    DECLARE_DYNAMIC(CDialog)
public:
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = nullptr);

    // Shows the dialog, owned by the parent's top-level window (the active window when no
    // parent was given, which is then disabled while the dialog runs), and returns the code
    // given to EndDialog: IDOK, IDCANCEL or the dialog's own. -1 when the template is not
    // in the resource module, the window cannot be made, or OnInitDialog throws a framework
    // exception (which is reported in a message box).
    virtual INT_PTR DoModal();
    // Ends the modal run with nResult once the current message is handled. Called during
    // OnInitDialog, the dialog never shows.
    void EndDialog(int nResult);

    // FALSE when a check refused a value (the focus is then on its control).
    BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

    UINT GetTemplateId() const { return m_nIDTemplate; }

    // Called when the controls exist, before the dialog shows. The default fills the
    // controls (UpdateData(FALSE)) and answers TRUE: the system then focuses the first
    // control that takes the focus; FALSE when the dialog set the focus itself.
    virtual BOOL OnInitDialog();

protected:
    // OK: reads the controls and ends with IDOK; a refused value keeps the dialog open.
    virtual void OnOK();
    // Cancel: ends with IDCANCEL; the members keep the values they had.
    virtual void OnCancel();
    virtual void DoDataExchange(CDataExchange* pDX);

    UINT m_nIDTemplate;
    CWnd* m_pParentWnd;

    DECLARE_MESSAGE_MAP()
};

// While set, every modal dialog calls hook(dialog) once its modal run has started, so that a
// test can set its controls and end it (a click of OK or Cancel, or EndDialog) without a
// person. The hook must end the dialog, at once or through messages it posts. It runs before
// the system first shows the dialog (when the modal loop runs out of messages); a hook that
// needs the dialog drawn shows it. An empty function removes the hook. Process-wide.
void AfxSetDialogHook(std::function<void(CDialog& dialog)> hook);
