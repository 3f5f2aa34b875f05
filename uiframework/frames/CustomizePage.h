// CKvoPCustomizePage: the commands page of the customization sheet. On the left the command
// categories, on the right the commands of the chosen category drawn as toolbar buttons
// (CKvoPCommandList), below them the chosen command's description. A command goes onto a
// toolbar by dragging it out of the list while the sheet has the frame in customization.
#pragma once
#include <windows.h>
#include "platform/Controls.h"
#include "platform/PropertySheet.h"
#include "platform/String.h"

class CKvoPToolbarButton;
class CKvoPToolbarCustomize;

// An owner-drawn list of catalogued buttons (item data); it owns none of them. A press on an
// item starts a drag of its button.
class CKvoPCommandList : public CListBox {
public:
    void PreSubclassWindow() override;
    void MeasureItem(LPMEASUREITEMSTRUCT lpMIS);
    void DrawItem(LPDRAWITEMSTRUCT lpDIS);
    // The button of an item; null when out of range.
    CKvoPToolbarButton* GetButton(int nIndex) const;

protected:
    BOOL OnEraseBkgnd(CDC* pDC);
    void OnLButtonDown(UINT nFlags, CPoint point);

    int m_nItemWidth = 0;
    int m_nItemHeight = 0;

    DECLARE_MESSAGE_MAP()
};

class CKvoPCustomizePage : public CPropertyPage {
    DECLARE_DYNCREATE(CKvoPCustomizePage)
public:
    CKvoPCustomizePage();

    void SetAllCommandsCategory(LPCWSTR lpszCategory) { m_strAllCommands = lpszCategory; }
    // Shows the button's description (its prompt; the new-menu entry's own text).
    void ShowButtonDescription(CKvoPToolbarButton* pButton);
    CListBox& GetCategories() { return m_wndCategoriesList; }
    CKvoPCommandList& GetCommands() { return m_wndToolsList; }
    const CString& GetDescription() const { return m_strButtonDescription; }
    CKvoPToolbarButton* GetSelectedButton() const { return m_pSelButton; }

    BOOL OnInitDialog() override;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnSelchangeCategory();
    void OnSelchangeUserTools();
    void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS);
    void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS);
    CKvoPToolbarCustomize* GetCustomizeSheet() const;

    CListBox m_wndCategoriesList;
    CKvoPCommandList m_wndToolsList;
    CString m_strButtonDescription;
    CKvoPToolbarButton* m_pSelButton = nullptr;
    CString m_strAllCommands;

    DECLARE_MESSAGE_MAP()
};
