// CKvoPCustomizeMenuButton: one entry of the add-or-remove-buttons menu that a toolbar's
// customize button opens. An entry stands for a button of the toolbar's original layout and
// is checked while that button is visible; a click shows or hides it, or puts a removed
// button back. The reset entry (17016) asks the toolbar to reset itself.
#pragma once
#include <windows.h>
#include "uiframework/frames/ToolbarMenuButton.h"

class CKvoPToolBar;

constexpr UINT KVO_CUSTOMIZE_RESET_ENTRY = 17016;

// The title of the chevron menu's add-or-remove-buttons item, and the text of the reset entry
// (the framework's strings, or their English words when the module carries none).
CString KvoAddRemoveButtonsText();
CString KvoResetToolbarEntryText();
// The sibling-rows entry's text: the move it offers from the rows the two toolbars are on.
CString KvoSiblingRowsText(BOOL bSameRow);

class CKvoPCustomizeMenuButton : public CKvoPToolbarMenuButton {
    DECLARE_SERIAL(CKvoPCustomizeMenuButton)
public:
    CKvoPCustomizeMenuButton() = default;
    CKvoPCustomizeMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE);

    void CopyFrom(const CKvoPToolbarButton& src) override;
    // An entry: the check box column, then the item as a menu draws it.
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    // Wide enough for the label (the command's short name when the entry has no text) and its
    // shortcut: characters x average width + two menu buttons + three image margins + 50.
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    // TRUE keeps the popup open.
    BOOL OnClickMenuItem() override;
    // The image and the text, from the check box column's right end on.
    virtual void DrawMenuItem(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHighlight,
                              BOOL bGrayDisabledButtons, BOOL bCustomizeMode);
    // The check box: a checked entry shows the check mark in a pressed frame.
    virtual void DrawCheckBox(CDC* pDC, const CRect& rect, BOOL bHighlight);
    // The column of the check box in an entry of that rectangle.
    static CRect CheckArea(const CRect& rect);
    // iIndex: the toolbar button the entry stands for (or the reset entry's id); bExist: the
    // button is on the toolbar (else only in its original layout).
    void SetItem(int iIndex, BOOL bExist, BOOL bAddSpr);
    BOOL IsChecked() const { return m_bChecked; }
    BOOL IsEnabled() const { return m_bEnabled; }
    int GetItemIndex() const { return m_iIndex; }

    // The toolbar whose customize menu is open (set by whoever builds the menu).
    static CKvoPToolBar* m_pWndToolBar;

    int m_iIndex = -1;
    BOOL m_bChecked = FALSE;
    BOOL m_bSeparator = FALSE;
    BOOL m_bExist = FALSE;
    BOOL m_bAddSpr = FALSE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bBrothersBtn = FALSE;

protected:
    // Lays the toolbar out again and repaints its customize button.
    void UpdateToolbar();
};
