// CKvoPToolbarsPage: the toolbars page of the customization sheet. It lists the frame's
// toolbars with a check mark for each visible one; through it the user shows and hides
// toolbars, turns text labels on, resets one or all toolbars, and (when user toolbars are
// allowed) makes, renames and deletes toolbars. CKvoPToolbarCheckList is its list, whose
// check marks can be locked (a toolbar that cannot be closed); CKvoPToolbarNameDlg asks for
// a toolbar's name.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Controls.h"
#include "platform/Dialog.h"
#include "platform/Frame.h"
#include "platform/PropertySheet.h"
#include "uiframework/core/CheckListBox.h"

class CKvoPToolBar;

class CKvoPToolbarCheckList : public CCheckListBox {
public:
    void EnableCheck(int nIndex, BOOL bEnable = TRUE);
    BOOL IsCheckEnabled(int nIndex) const;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    std::vector<DWORD> m_arCheckData;  // 1: the item's check may change
};

class CKvoPToolbarNameDlg : public CDialog {
public:
    explicit CKvoPToolbarNameDlg(CWnd* pParent = nullptr);
    BOOL OnInitDialog() override;
    CString m_strToolbarName;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnUpdateName();
    DECLARE_MESSAGE_MAP()
};

class CKvoPToolbarsPage : public CPropertyPage {
    DECLARE_DYNCREATE(CKvoPToolbarsPage)
public:
    explicit CKvoPToolbarsPage(CFrameWnd* pParentFrame = nullptr);

    // Sets the check of the toolbar's item (a toolbar shown or hidden elsewhere).
    void SetToolbarCheck(CKvoPToolBar* pToolBar, BOOL bShow);
    void EnableUserDefinedToolbars(BOOL bEnable = TRUE) { m_bUserDefinedToolbars = bEnable; }
    CKvoPToolbarCheckList& GetList() { return m_wndToobarList; }
    CKvoPToolBar* GetSelectedToolbar() const { return m_pSelectedToolbar; }

    BOOL OnInitDialog() override;
    void OnReset() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelchangeToolbarList();
    void OnDblclkToolbarList();
    void OnTextLabels();
    void OnResetToolbar();
    void OnResetAllToolbars();
    void OnNewToolbar();
    void OnRenameToolbar();
    void OnDeleteToolbar();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    int FindToolbarItem(CKvoPToolBar* pToolBar) const;
    // The frame's answer to a yes/no question; TRUE for yes.
    BOOL Ask(const CString& question);

    CButton m_wndTextLabels;
    CButton m_bntRenameToolbar;
    CButton m_btnNewToolbar;
    CButton m_btnDelete;
    CButton m_btnReset;
    CKvoPToolbarCheckList m_wndToobarList;
    int m_bTextLabels = 0;
    CKvoPToolBar* m_pSelectedToolbar = nullptr;
    BOOL m_bUserDefinedToolbars = FALSE;
    CFrameWnd* m_pParentFrame;

    DECLARE_MESSAGE_MAP()
};
