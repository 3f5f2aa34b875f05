// CKvoPWindowListDlg: the window list of an MDI frame. It lists the frame's framework child
// windows that show in the list (caption and class icon) and, for the selected ones,
// activates one, saves their documents, closes them, tiles or cascades them or minimizes
// them. Help requests go to the application's main window as "WINDOW_HELP" with the dialog
// in lParam.
//
// Buttons follow the selection: Activate for exactly one; Close when every selected window
// can be closed; Save when one of them may be saved; Minimize when all listed windows have
// system menus, and tile and cascade for two or more of them too.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Controls.h"
#include "platform/Dialog.h"

class CMDIFrameWnd;

class CKvoPWindowListDlg : public CDialog {
    DECLARE_DYNAMIC(CKvoPWindowListDlg)
public:
    explicit CKvoPWindowListDlg(CMDIFrameWnd* pMDIFrame);

    BOOL OnInitDialog() override;

    // The registered "WINDOW_HELP" message.
    static UINT GetHelpMessage();

    // What the buttons act on; public for the callers that drive the dialog.
    void FillWindowList();
    void SelActive();
    void UpdateButtons();
    CListBox& GetList() { return m_wndList; }
    BOOL CanArrange() const { return m_bMDIActions; }

protected:
    void OnActivate();
    void OnSave();
    void OnClose();
    void OnTileHorz() { Arrange(WM_MDITILE, MDITILE_HORIZONTAL); }
    void OnTileVert() { Arrange(WM_MDITILE, MDITILE_VERTICAL); }
    void OnCascade() { Arrange(WM_MDICASCADE, 0); }
    void OnMinimize();
    void OnSelChange() { UpdateButtons(); }
    void OnDblClkList() { OnActivate(); }
    void OnHelp();
    LRESULT OnHelpInfo(WPARAM wParam, LPARAM lParam);
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    // Restores the selected windows, minimizes the others and sends the MDI client message.
    void Arrange(UINT message, WPARAM wParam);
    // The handles of the selected items, first to last.
    std::vector<HWND> SelectedWindows() const;
    void EnableButton(UINT nID, BOOL bEnable);

    CMDIFrameWnd* m_pMDIFrame;
    CListBox m_wndList;
    BOOL m_bMDIActions = TRUE;
    std::vector<HWND> m_lstCloseDisabled;
    std::vector<HWND> m_lstSaveDisabled;

    DECLARE_MESSAGE_MAP()
};
