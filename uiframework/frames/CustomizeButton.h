// CCustomizeButton: the small button a toolbar keeps at its end. It shows a chevron when some
// buttons do not fit (the toolbar's layout lists them here) and a drop-down glyph when the
// toolbar has a customize command; a click opens a popup with the hidden buttons and the
// customize item. The hidden buttons stay owned by the toolbar. It is never stored with the
// toolbar's buttons and cannot be dragged or edited.
#pragma once
#include <windows.h>
#include <vector>
#include "uiframework/frames/ToolbarMenuButton.h"

class CKvoPToolBar;

class CCustomizeButton : public CKvoPToolbarMenuButton {
    DECLARE_SERIAL(CCustomizeButton)
public:
    CCustomizeButton() = default;
    CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText);

    void OnChangeParentWnd(CWnd* pWndParent) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    // The hidden buttons (and the customize item) as a menu.
    HMENU CreateMenu() const override;
    CKvoPPopupMenu* CreatePopupMenu() override;
    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnCancelMode() override;
    BOOL CanBeStored() const override { return FALSE; }
    BOOL HaveHotBorder() const override { return FALSE; }
    BOOL IsEditable() const override { return FALSE; }
    BOOL IsEmptyMenuAllowed() const override { return TRUE; }
    BOOL OnBeforeDrag() const override { return FALSE; }

    // Runs the hidden button that a popup item stands for; TRUE when a toolbar is set.
    virtual BOOL InvokeHiddenButton(CKvoPToolBar* pToolBar, const CKvoPToolbarButton* pItem);

    int GetCustomizeCmdId() const { return m_iCustomizeCmdId; }
    CKvoPToolBar* GetParentToolbar() const { return m_pWndParentToolbar; }
    std::vector<CKvoPToolbarButton*>& GetInvisibleButtons() { return m_lstInvisibleButtons; }
    void SetEmpty(BOOL bEmpty) { m_bIsEmpty = bEmpty; }
    BOOL IsEmpty() const { return m_bIsEmpty; }

    int m_iCustomizeCmdId = 0;
    CString m_strCustomizeText;
    CKvoPToolBar* m_pWndParentToolbar = nullptr;
    BOOL m_bIsEmpty = FALSE;
    BOOL m_bOnBase = TRUE;
    CSize m_sizeExtra{0, 0};
    BOOL m_bIsPipeStyle = TRUE;
    BOOL m_bMenuRightAlign = TRUE;

protected:
    std::vector<CKvoPToolbarButton*> m_lstInvisibleButtons;
};
