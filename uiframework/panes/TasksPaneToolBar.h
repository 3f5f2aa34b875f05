// The tasks pane's navigation toolbar and its buttons: back and forward (plain buttons, or
// split buttons whose arrow drops the history), home, the pages menu button stretched over
// the rest of the row, and close. The toolbar sends its commands to the pane that owns it.
#pragma once
#include <windows.h>
#include "platform/Collections.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarMenuButton.h"

class CKvoPTasksPane;
class CTasksPaneHistoryButton;

class CTasksPaneNavigateButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CTasksPaneNavigateButton)
public:
    CTasksPaneNavigateButton() = default;
    CTasksPaneNavigateButton(UINT uiID, int iImage, LPCWSTR lpszText)
        : CKvoPToolbarButton(uiID, iImage, lpszText, FALSE, TRUE) {}
};

class CTasksPaneHistoryButton : public CKvoPToolbarMenuButton {
    DECLARE_SERIAL(CTasksPaneHistoryButton)
public:
    CTasksPaneHistoryButton() = default;
    CTasksPaneHistoryButton(UINT uiID, int iImage, LPCWSTR lpszText);

    void OnChangeParentWnd(CWnd* pWndParent) override;
    // The list of pages behind (back) or ahead (forward) of the current one, as sub-items
    // with the button's own command.
    void UpdateHistory();

    CStringList m_lstHistory;
    CKvoPTasksPane* m_pParentTaskPane = nullptr;
};

class CTasksPaneMenuButton : public CKvoPToolbarMenuButton {
    DECLARE_SERIAL(CTasksPaneMenuButton)
public:
    CTasksPaneMenuButton() = default;
    explicit CTasksPaneMenuButton(HMENU hMenu);

    void OnChangeParentWnd(CWnd* pWndParent) override;
    // A fresh menu of the owning pane's pages (null without a pane).
    HMENU CreateMenu() const override;
    CKvoPPopupMenu* CreatePopupMenu() override;
    BOOL IsEmptyMenuAllowed() const override { return FALSE; }

    CKvoPTasksPane* m_pParentTaskPane = nullptr;
};

class CTasksPaneToolBar : public CKvoPToolBar {
    DECLARE_SERIAL(CTasksPaneToolBar)
public:
    CTasksPaneToolBar() = default;

    // After the toolbar's own layout the pane lays itself out again.
    void AdjustLayout() override;
    // The buttons as usual; then the pages menu button reaches the right edge (at least three
    // times its height wide) and the close button stays visible.
    void AdjustLocations() override;
    // Tooltip: the pages menu button says "other pages", the navigation buttons their texts.
    BOOL OnUserToolTip(CKvoPToolbarButton* pButton, CString& strTTText) const override;
    BOOL IsListedInBarsMenu() const override { return FALSE; }

    void UpdateHistoryButtons();
    void SetMenuButtonsText(LPCWSTR lpszText);
    CTasksPaneMenuButton* GetMenuButton() const;

    CTasksPaneHistoryButton* m_pBtnBack = nullptr;
    CTasksPaneHistoryButton* m_pBtnForward = nullptr;

protected:
    LRESULT OnIdleUpdateCmdUIBar(WPARAM wParam, LPARAM);
    DECLARE_MESSAGE_MAP()
};
