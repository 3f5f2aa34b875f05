// CPropertySheet and CPropertyPage: the system's property sheet, with pages made from dialog
// templates of the current resource module (AfxGetResourceHandle).
//
// A page is a CDialog that the framework takes over when the sheet creates its window (the
// first time the page is shown). The sheet's notifications reach the page's virtual
// functions: OnSetActive when the page is about to show, OnKillActive when it is left (FALSE
// keeps it), OnApply for OK and Apply (by default OnOK), OnReset for Cancel (by default
// OnCancel) and OnQueryCancel before Cancel (FALSE refuses it). A page's OnOK and OnCancel
// never end the sheet; the sheet's own buttons do.
//
// A sheet runs modally (DoModal answers IDOK or IDCANCEL, by the button that ended it) or
// modelessly (Create; the owner destroys it). The framework takes the sheet window over from
// its first message on.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <functional>
#include <vector>
#include "platform/Dialog.h"
#include "platform/String.h"
#include "platform/Wnd.h"

class CPropertySheet;

class CPropertyPage : public CDialog {
    DECLARE_DYNAMIC(CPropertyPage)
public:
    // nIDCaption: a string resource for the tab's text; 0 takes the template's caption.
    explicit CPropertyPage(UINT nIDTemplate, UINT nIDCaption = 0);
    ~CPropertyPage() override;

    // The page's record for the sheet; callers may add PSP_ flags before the sheet is made.
    PROPSHEETPAGEW m_psp{};

    // Marks the page changed (enables Apply) or unchanged.
    void SetModified(BOOL bChanged = TRUE);
    BOOL IsModified() const { return m_bModified; }
    // The sheet the page is in, null before the sheet has it.
    CPropertySheet* GetSheet() const { return m_pSheet; }

    virtual BOOL OnSetActive();
    virtual BOOL OnKillActive();
    virtual BOOL OnApply();
    virtual void OnReset();
    virtual BOOL OnQueryCancel();

    // A page's window is made by its sheet, never run on its own.
    INT_PTR DoModal() override { return -1; }

protected:
    // Reads the controls (UpdateData(TRUE)) on leaving and on OK; the default OnApply calls
    // OnOK. Neither ends anything.
    void OnOK() override;
    void OnCancel() override;

private:
    friend class CPropertySheet;
    friend INT_PTR CALLBACK AfxPropertyPageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Fills m_psp from the template; FALSE when the template is not in the resource module.
    BOOL PreparePage();

    CPropertySheet* m_pSheet = nullptr;
    CString m_strCaption;
    BOOL m_bModified = FALSE;
};

class CPropertySheet : public CWnd {
    DECLARE_DYNAMIC(CPropertySheet)
public:
    explicit CPropertySheet(UINT nIDCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    explicit CPropertySheet(LPCWSTR pszCaption, CWnd* pParentWnd = nullptr, UINT iSelectPage = 0);
    ~CPropertySheet() override;

    // The sheet's record; callers may add PSH_ flags (PSH_NOAPPLYNOW, ...) before it is made.
    PROPSHEETHEADERW m_psh{};

    // Pages are kept by pointer; the caller owns them and keeps them alive with the sheet.
    void AddPage(CPropertyPage* pPage);
    void RemovePage(CPropertyPage* pPage);
    void RemovePage(int nPage);
    int GetPageCount() const { return (int)m_pages.size(); }
    CPropertyPage* GetPage(int nPage) const;
    int GetPageIndex(CPropertyPage* pPage) const;
    CPropertyPage* GetActivePage() const;
    int GetActiveIndex() const;
    BOOL SetActivePage(int nPage);
    BOOL SetActivePage(CPropertyPage* pPage);
    void SetTitle(LPCWSTR lpszText);
    // The sheet's tab control, a temporary wrapper; null before the window exists.
    CWnd* GetTabControl() const;

    // IDOK or IDCANCEL by the button that closed the sheet; -1 when it could not be made.
    virtual INT_PTR DoModal();
    // A modeless sheet (a visible popup unless dwStyle says otherwise).
    virtual BOOL Create(CWnd* pParentWnd = nullptr, DWORD dwStyle = (DWORD)-1, DWORD dwExStyle = 0);
    // Ends a modal sheet with nEndID, as its OK or Cancel button would.
    void EndDialog(int nEndID);
    // Presses one of the sheet's buttons (PSBTN_OK, PSBTN_CANCEL, PSBTN_APPLYNOW, ...).
    void PressButton(int nButton) { SendMessage(PSM_PRESSBUTTON, (WPARAM)nButton); }

    // Called once the sheet and its first page exist.
    virtual BOOL OnInitDialog();

    BOOL PreTranslateMessage(MSG* pMsg) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    friend INT_PTR CALLBACK AfxPropertyPageProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);
    // Fills m_psh and the page records; FALSE when a page's template is missing.
    BOOL BuildHeader(std::vector<PROPSHEETPAGEW>& pages);

    std::vector<CPropertyPage*> m_pages;
    CString m_strCaption;
    CWnd* m_pParentWnd;
    UINT m_nStartPage;
    int m_nModalResult = IDCANCEL;
    BOOL m_bModeless = FALSE;
};

// While set, every property sheet calls hook(sheet) once it and its first page exist (from
// a posted message, so a modal sheet's loop is running), so that a test can drive it; the
// hook must end a modal sheet. An empty function removes the hook. Process-wide.
void AfxSetPropertySheetHook(std::function<void(CPropertySheet& sheet)> hook);
