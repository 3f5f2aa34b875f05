// CKvoPToolbarEditBoxButton: a toolbar button that carries a single-line edit (the framework's
// browse edit, which can show its calculator button). The button keeps its text, width and
// style, so that it survives copies, drags and stored toolbars, and makes its edit only while
// it sits on a horizontal toolbar window. Buttons of one command keep the same text.
#pragma once
#include <windows.h>
#include "platform/String.h"
#include "uiframework/frames/BrowseEdit.h"
#include "uiframework/frames/ToolbarButton.h"

class CKvoPToolbarEditBoxButton;

class CKvoPToolbarEditCtrl : public CKvoPBrowseEdit {
public:
    explicit CKvoPToolbarEditCtrl(CKvoPToolbarEditBoxButton& edit) : m_buttonEdit(edit) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CKvoPToolbarEditBoxButton& m_buttonEdit;
    BOOL m_bTracked = FALSE;
};

class CKvoPToolbarEditBoxButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CKvoPToolbarEditBoxButton)
public:
    CKvoPToolbarEditBoxButton();
    // iWidth 0 means 150 pixels.
    CKvoPToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = ES_AUTOHSCROLL, int iWidth = 0);
    ~CKvoPToolbarEditBoxButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    void OnMove() override;
    void OnSize(int iSize) override;
    HWND GetHwnd() override { return m_pWndEdit ? m_pWndEdit->GetSafeHwnd() : nullptr; }
    BOOL CanBeStretched() const override { return TRUE; }
    BOOL NotifyCommand(int iNotifyCode) override;
    HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
    BOOL HaveHotBorder() const override;
    void OnGlobalFontsChanged() override;
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    // Copies the first button of the same command found on the toolbars.
    void OnAddToCustomizePage() override;
    BOOL OnAddToolTip(CWnd* pWndParent, int iIndex, HWND hwndToolTip, LPCWSTR lpszText) override;
    void OnShow(BOOL bShow) override;
    const CRect GetInvalidateRect() const override;
    void SetStyle(UINT nStyle) override;

    virtual CKvoPToolbarEditCtrl* CreateEdit(CWnd* pWndParent, const CRect& rect);
    virtual void SetContents(const CString& strContents);
    virtual void GetEditBorder(CRect& rectBorder) const;
    virtual void OnShowEditbox(BOOL) {}

    const CString& GetContents() const { return m_strContents; }
    CKvoPToolbarEditCtrl* GetEditBox() const { return m_pWndEdit; }
    int GetWidth() const { return m_iWidth; }
    BOOL IsHot() const { return m_bIsHotEdit; }
    void EnableCalculator(BOOL bEnable = TRUE) { m_bCalculator = bEnable; }
    void SetContextMenuID(UINT uiResID) { m_uiMenuResID = uiResID; }

    DWORD m_dwStyle;

protected:
    friend class CKvoPToolbarEditCtrl;
    BOOL IsEditVisible() const;

    CKvoPToolbarEditCtrl* m_pWndEdit = nullptr;
    CString m_strContents;
    BOOL m_bChangingText = FALSE;
    int m_iWidth = 150;
    BOOL m_bHorzShown = TRUE;
    BOOL m_bIsHotEdit = FALSE;
    UINT m_uiMenuResID = 0;
    BOOL m_bCalculator = FALSE;
};
