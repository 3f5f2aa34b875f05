// The user-tools page of the customization sheet: the user-tools manager's tools in an edit
// list box (new, delete, move up, move down) with the selected tool's command, arguments and
// initial folder. Every change goes straight into the manager's tools; there is no apply step.
// The page works while a user-tools manager exists.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Controls.h"
#include "platform/PropertySheet.h"
#include "uiframework/controls/Button.h"
#include "uiframework/core/CustomizePageHost.h"
#include "uiframework/frames/EditListBox.h"

class CKvoPUserTool;
class CKvoPUserToolsPage;

// The page's list: its hooks keep the user-tools manager in step.
class CKvoPToolsEditList : public CKvoPEditListBox {
public:
    explicit CKvoPToolsEditList(CKvoPUserToolsPage* pParent) : m_pParent(pParent) {}

    void OnEntryAdded(int iItem) override;
    BOOL CanDeleteEntry(int iItem) override;
    void OnEntryRelabelled(int iItem) override;
    void OnEntryMovedUp(int iItem) override;
    void OnEntryMovedDown(int iItem) override;
    void OnEntrySelected() override;

protected:
    CKvoPUserToolsPage* m_pParent;
};

class CKvoPUserToolsPage : public CPropertyPage {
    DECLARE_DYNAMIC(CKvoPUserToolsPage)
public:
    CKvoPUserToolsPage();
    ~CKvoPUserToolsPage() override;

    CKvoPToolsEditList& GetToolsList() { return m_wndToolsList; }
    CKvoPUserTool* GetSelectedTool() const { return m_pSelTool; }

    BOOL OnKillActive() override;

protected:
    friend class CKvoPToolsEditList;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnBrowseCommand();
    void OnUpdateTool();
    void OnArgumentsOptions();
    void OnInitialDirectoryOptions();
    // Types the macro string the menu button chose into the edit, at its caret.
    void TypeMacro(CKvoPMenuButton& button, CEdit& edit);
    void OnSelectTool(CKvoPUserTool* pSelTool);
    void EnableControls();
    IKvoPCustomizePageHost* GetHost() const;

    CKvoPMenuButton m_wndInitialDirBtn;
    CKvoPMenuButton m_wndArgumentsBtn;
    CEdit m_wndArgumentsEdit;
    CEdit m_wndInitialDirEdit;
    CEdit m_wndCommandEdit;
    CButton m_wndBrowseBtn;
    CKvoPToolsEditList m_wndToolsList{this};
    CString m_strCommand;
    CString m_strArguments;
    CString m_strInitialDirectory;
    CKvoPUserTool* m_pSelTool = nullptr;
    HMENU m_hArgumentsMenu = nullptr;
    HMENU m_hInitialDirMenu = nullptr;
    BOOL m_bUpdating = FALSE;
};
