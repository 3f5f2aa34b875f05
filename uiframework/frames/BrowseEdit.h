// CKvoPBrowseEdit: an edit control with a button built into its right edge. The button lies
// in the non-client area; pressing and releasing it runs OnBrowse: a derived edit's own
// action in the custom form, the calculator popup, the file dialog or the folder picker in
// the other forms, each writing its result into the edit. In the calculator form the edit
// takes numbers only.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <vector>
#include "platform/Dc.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/Wnd.h"

class CKvoPCalculatorPopup;

class CKvoPBrowseEdit : public CWnd {
public:
    enum BrowseMode {
        BrowseMode_None = 0,
        BrowseMode_Default = 1,
        BrowseMode_Calculator = 2,
        BrowseMode_File = 3,
        BrowseMode_Folder = 4
    };

    CKvoPBrowseEdit();
    ~CKvoPBrowseEdit() override;

    // Creates the edit window as a child of pParentWnd.
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);

    // The custom form: a button showing strText (when it has no image); FALSE removes the button.
    void EnableBrowseButton(BOOL bEnable = TRUE, LPCWSTR szLabel = L"...");
    // The calculator form; lstAdditionalCommands are offered by the calculator popup.
    void EnableCalculatorButton(const std::vector<CString>* plstAdditionalCommands = nullptr);
    // The file form: the button opens a file dialog with the extension and the filter
    // ("Text|*.txt|All|*.*|" form) and writes the chosen path into the edit.
    void EnableFileBrowseButton(LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFilter = nullptr);
    // The folder form: the button opens the shell manager's folder picker at the edit's
    // folder and writes the chosen folder into the edit.
    void EnableFolderBrowseButton();

    int GetMode() const { return m_Mode; }
    CRect GetButtonRect() const { return m_rectBtn; }
    int GetButtonWidth() const { return m_nBrowseButtonWidth; }
    BOOL IsButtonPressed() const { return m_bIsButtonPressed; }
    BOOL IsButtonHighlighted() const { return m_bIsButtonHighlighted; }
    BOOL IsButtonCaptured() const { return m_bIsButtonCaptured; }
    const std::vector<CString>& GetCalculatorCommands() const { return m_lstCalcAdditionalCommands; }
    // The calculator popup dropped down from the edit, or null.
    CKvoPCalculatorPopup* GetCalculatorPopup() const { return m_pCalcPopup; }
    // Called by the calculator as its popup goes.
    void ClearCalculatorPopup() { m_pCalcPopup = nullptr; }

    virtual void OnBrowse();
    virtual void OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed, BOOL bIsButtonHot);
    virtual void OnChangeLayout();
    // Tells the parent that the text changed: EN_CHANGE, then EN_UPDATE, both posted.
    virtual void OnAfterUpdate();
    // FALSE refuses a typed character in the calculator form.
    virtual BOOL FilterCalcKey(int nChar);
    virtual void OnCalculatorExtraCommand(CKvoPCalculatorPopup*, UINT) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void RedrawFrame();
    // The framework's standard images (16 x 16) become the button's.
    void LoadStandardImages();
    void BrowseCalculator();
    void BrowseFile();
    void BrowseFolder();

    CRect m_rectBtn;
    BOOL m_bIsButtonPressed = FALSE;
    BOOL m_bIsButtonHighlighted = FALSE;
    BOOL m_bIsButtonCaptured = FALSE;
    int m_Mode = BrowseMode_None;
    HIMAGELIST m_ImageBrowse = nullptr;
    BOOL m_bDefaultImage = TRUE;
    CSize m_sizeImage;
    CString m_strLabel;
    CString m_strDefFileExt;
    CString m_strFileFilter;
    int m_nBrowseButtonWidth = 20;
    CKvoPCalculatorPopup* m_pCalcPopup = nullptr;
    std::vector<CString> m_lstCalcAdditionalCommands;
};
