// CKvoPKeyboardPage: the keyboard page of the customization sheet. The user picks a category
// and a command, sees the keys bound to it, presses a new combination in the key-assign edit
// (CKvoPKeyAssignEdit) and assigns it when no other command holds it, or removes a key.
// Every change goes at once into the frame's accelerator table through the keyboard manager.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Controls.h"
#include "platform/Frame.h"
#include "platform/PropertySheet.h"
#include "uiframework/core/CustomizeSheetIds.h"
#include "uiframework/core/KeyHelper.h"

class CMultiDocTemplate;

class CKvoPToolbarButton;
class CKvoPToolbarCustomize;

// An edit that takes a key combination instead of text: modifiers and one key, shown as the
// key helper spells them. The key that moved the focus here is not taken, unless the edit was
// clicked first; Tab and Esc without modifiers cannot be taken.
class CKvoPKeyAssignEdit : public CEdit {
public:
    CKvoPKeyAssignEdit();
    void ResetKey();
    BOOL IsKeyComplete() const { return m_bIsKeyComplete; }
    const ACCEL& GetAccel() const { return m_Accel; }
    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnKillFocus(CWnd* pNewWnd);
    void SetAccelFlag(BYTE bFlag, BOOL bOn);

    BOOL m_bIsKeyComplete = FALSE;
    ACCEL m_Accel{};
    CKvoPKeyHelper m_Helper;
    BOOL m_bIsFocused = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CKvoPKeyboardPage : public CPropertyPage {
    DECLARE_DYNCREATE(CKvoPKeyboardPage)
public:
    explicit CKvoPKeyboardPage(CFrameWnd* pParentFrame = nullptr, BOOL bAutoSet = FALSE);
    ~CKvoPKeyboardPage() override;

    void SetAllCommandsCategory(LPCWSTR lpszCategory) { m_strAllCommands = lpszCategory; }
    BOOL OnInitDialog() override;

    CComboBox& GetCategories() { return m_wndCategoryList; }
    CListBox& GetCommands() { return m_wndCommandsList; }
    CListBox& GetCurrentKeys() { return m_wndCurrentKeysList; }
    CKvoPKeyAssignEdit& GetNewKey() { return m_wndNewKey; }
    const CString& GetAssignedTo() const { return m_strAssignedTo; }
    const CString& GetDescription() const { return m_strDescription; }
    int GetWorkingCount() const { return (int)m_Accels.size(); }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeCategory();
    void OnSelchangeCommandsList();
    void OnSelchangeCurrentKeysList();
    void OnSelchangeViewType();
    void OnUpdateNewShortcutKey();
    void OnAssign();
    void OnRemove();
    void OnResetAll();
    CKvoPToolbarCustomize* GetCustomizeSheet() const;
    // Installs the working copy in the frame's table.
    void InstallTable();
    void AddKeyEntry(int nEntry);

    CStatic m_wndAssignedToTitle;
    CKvoPKeyAssignEdit m_wndNewKey;
    CComboBox m_wndViewTypeList;
    CStatic m_wndViewIcon;
    CButton m_wndRemoveButton;
    CListBox m_wndCurrentKeysList;
    CListBox m_wndCommandsList;
    CComboBox m_wndCategoryList;
    CButton m_wndAssignButton;
    CString m_strDescription;
    CString m_strAssignedTo;
    HACCEL m_hAccelTable = nullptr;
    std::vector<ACCEL> m_Accels;                  // the working copy
    CMultiDocTemplate* m_pSelTemplate = nullptr;  // the set chosen, null for the frame's own
    CKvoPToolbarButton* m_pSelButton = nullptr;
    int m_iSelEntry = -1;  // the selected key: an index into the working copy
    CFrameWnd* m_pParentFrame;
    BOOL m_bAutoSet;
    CString m_strAllCommands;

    DECLARE_MESSAGE_MAP()
};
