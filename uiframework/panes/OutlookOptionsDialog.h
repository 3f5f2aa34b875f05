// COutlookOptionsDialog: the modal dialog of an outlook window's options item. It lists the
// pages with a check box each (visible or not), moves the selected page up or down, restores
// the outlook bar's default order, and applies the choice on OK: visibility first, then the
// new page order. Its template (IDD_KVO_OUTLOOK_OPTIONS) is among the framework's resources.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/App.h"
#include "platform/Controls.h"
#include "platform/Dialog.h"

class CKvoPOutlookWnd;

// A list box of check boxes: each item's check mark travels with it when items are inserted
// or deleted. The list box is owner-drawn (fixed height, with strings); its dialog forwards
// WM_DRAWITEM and WM_MEASUREITEM.
class CKvoPOutlookPageList : public CListBox {
public:
    int AddItem(LPCWSTR lpszText, DWORD_PTR data, BOOL bCheck);
    int InsertItem(int nIndex, LPCWSTR lpszText, DWORD_PTR data, BOOL bCheck);
    void DeleteItem(int nIndex);
    void RemoveAll();
    BOOL GetCheck(int nIndex) const;
    void SetCheck(int nIndex, BOOL bCheck);
    void DrawItem(const DRAWITEMSTRUCT& dis);
    // The check box of an item, in client coordinates.
    CRect GetCheckRect(int nIndex) const;

protected:
    std::vector<BOOL> m_checks;
};

class COutlookOptionsDialog : public CDialog {
public:
    explicit COutlookOptionsDialog(CKvoPOutlookWnd& parentBar);

    BOOL OnInitDialog() override;
    CKvoPOutlookPageList& GetPageList() { return m_wndList; }

    // What the buttons do (also reached by their clicks).
    void MoveUp();
    void MoveDown();
    void Reset();
    void ToggleSelected();

protected:
    void OnOK() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void UpdateButtons();
    void Move(int delta);

    CWnd m_btnMoveUp;
    CWnd m_btnMoveDown;
    CWnd m_btnReset;
    CKvoPOutlookPageList m_wndList;
    CKvoPOutlookWnd& m_parentBar;
};
