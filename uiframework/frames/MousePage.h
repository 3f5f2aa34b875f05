// The mouse page of the customization sheet: the command a double click runs in each kind of
// view the mouse manager knows. Every change goes straight to the manager. The page works
// while a mouse manager exists.
#pragma once
#include <windows.h>
#include "platform/Controls.h"
#include "platform/PropertySheet.h"

class CKvoPMousePage : public CPropertyPage {
    DECLARE_DYNCREATE(CKvoPMousePage)
public:
    CKvoPMousePage();
    ~CKvoPMousePage() override;

    int GetSelectedView() const { return m_iCurrViewId; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

    void OnNoAction();
    void OnRunCommand();
    void OnSelchangeCommands();
    void OnViewChanged();
    void EnableDblClkControls(BOOL bEnable = TRUE);
    // Selects the command in the list and shows its description; FALSE when it is not listed.
    BOOL SelectCommand(UINT uiCmd);

    int m_iCurrViewId = -1;
    HIMAGELIST m_ViewsImages = nullptr;
    CListCtrl m_wndListOfViews;
    CListBox m_wndListOfCommands;
    CStatic m_wndCommandDescription;
    CString m_strCommandDescription;
};
