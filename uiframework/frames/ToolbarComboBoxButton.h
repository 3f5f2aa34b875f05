// CKvoPToolbarComboBoxButton: a toolbar button that carries a combo box. The button keeps the
// item texts with their data, the selection and the text, so that it is copied, dragged,
// stored with its toolbar and made again; the combo box (and, for a drop-down combo, an edit
// laid over it) exists only while the button sits on a horizontal toolbar window. The button
// draws the combo itself through the look; the real combo box stays hidden and serves only its
// drop-down list. Buttons of one command on different toolbars follow each other.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/Controls.h"
#include "platform/String.h"
#include "uiframework/frames/ToolbarButton.h"

class CKvoPToolbarComboBoxButton;

// The edit over a drop-down combo of a toolbar.
class CKvoPComboEdit : public CEdit {
public:
    explicit CKvoPComboEdit(CKvoPToolbarComboBoxButton& combo) : m_combo(combo) {}

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    void OnSetFocus(CWnd* pOldWnd);
    void OnKillFocus(CWnd* pNewWnd);
    void OnChange();
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnMouseLeave(WPARAM, LPARAM);
    void OnContextMenu(CWnd* pWnd, CPoint point);
    void OnPaint();

    CKvoPToolbarComboBoxButton& m_combo;
    BOOL m_bTracked = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CKvoPToolbarComboBoxButton : public CKvoPToolbarButton {
    DECLARE_SERIAL(CKvoPToolbarComboBoxButton)
public:
    CKvoPToolbarComboBoxButton();
    // nWidth 0 means 150 pixels.
    CKvoPToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle = CBS_DROPDOWNLIST, int iWidth = 0);
    ~CKvoPToolbarComboBoxButton() override;

    void Serialize(CArchive& ar) override;
    void CopyFrom(const CKvoPToolbarButton& src) override;
    void OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz = TRUE,
                BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                BOOL bGrayDisabledButtons = TRUE) override;
    SIZE OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
    void OnChangeParentWnd(CWnd* pWndParent) override;
    BOOL OnBeforeDrop(CWnd* pTarget) override;
    void OnMove() override;
    void OnSize(int iSize) override;
    HWND GetHwnd() override { return m_pWndCombo ? m_pWndCombo->GetSafeHwnd() : nullptr; }
    BOOL CanBeStretched() const override { return TRUE; }
    BOOL NotifyCommand(int iNotifyCode) override;
    HBRUSH OnCtlColor(CDC* pDC, UINT nCtlColor) override;
    void OnGlobalFontsChanged() override;
    int OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) override;
    // Copies the first button of the same command found on the toolbars.
    void OnAddToCustomizePage() override;
    BOOL OnAddToolTip(CWnd* pWndParent, int iIndex, HWND hwndToolTip, LPCWSTR lpszText) override;
    void OnShow(BOOL bShow) override;
    void SetStyle(UINT nStyle) override;
    void EnableWindow(BOOL bEnable = TRUE) override;
    BOOL IsWindowVisible() override;
    BOOL IsOwnerOf(HWND hwnd) override;
    BOOL HasFocus() const override;

    // --- the items
    virtual int AddItem(LPCWSTR lpszItem, DWORD_PTR dwData = 0);
    virtual int AddSortedItem(LPCWSTR lpszItem, DWORD_PTR dwData = 0);
    virtual CComboBox* CreateCombo(CWnd* pWndParent, const CRect& rect);
    virtual CKvoPComboEdit* CreateEdit(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle);
    virtual CEdit* GetEditWnd() { return m_pWndEdit; }
    virtual void OnAfterLoad() {}
    virtual void ClearData() {}
    // How a new text sorts against a stored one (AddSortedItem): the case-blind order.
    virtual int Compare(LPCWSTR lpszItem1, LPCWSTR lpszItem2);
    // A hint shown in the empty edit; derived buttons give one.
    virtual CString GetPrompt() const { return CString(); }

    BOOL SelectItem(int iIndex, BOOL bNotify = TRUE);
    int FindItem(LPCWSTR lpszText) const;
    int GetCount() const { return (int)m_lstItems.size(); }
    int GetCurSel() const { return m_iSelIndex; }
    LPCWSTR GetItem(int iIndex) const;
    DWORD_PTR GetItemData(int iIndex) const;
    const CString& GetText() const { return m_strEdit; }
    CComboBox* GetComboBox() const { return m_pWndCombo; }
    int GetWidth() const { return m_iWidth; }
    BOOL IsHot() const { return m_bIsHotEdit; }
    void SetContextMenuID(UINT uiResID) { m_uiMenuResID = uiResID; }
    UINT GetContextMenuID() const { return m_uiMenuResID; }
    void SetDropDownHeight(int nHeight) { m_nDropDownHeight = nHeight; }

    // The toolbar button of this command, or null.
    static CKvoPToolbarComboBoxButton* GetByCmd(UINT uiCmd);

    // The item list's count is stored in the short form (16 bits, or 0xFFFF and 32 bits).
    // Earlier builds stored 32 bits: a count above zero is told apart by the word after it
    // (zero there, the mark of a string in the short form). An empty list cannot be told
    // apart, so a reader that fails on a record reads it again with this flag set, which
    // takes every count as 32 bits.
    static BOOL s_bFormerItemCount;
    static DWORD ReadItemCount(CArchive& ar);

    DWORD m_dwStyle;

protected:
    friend class CKvoPComboEdit;
    void Initialize();
    void AdjustRect();
    void DestroyWindows();
    BOOL IsDisabled() const;
    // Every other combo button of the same command.
    std::vector<CKvoPToolbarComboBoxButton*> Siblings() const;

    CComboBox* m_pWndCombo = nullptr;
    CKvoPComboEdit* m_pWndEdit = nullptr;
    std::vector<CString> m_lstItems;
    std::vector<DWORD_PTR> m_lstItemData;
    int m_iWidth = 150;
    int m_iSelIndex = -1;
    BOOL m_bHorzShown = TRUE;  // the last size was asked for a horizontal toolbar
    CString m_strEdit;
    CRect m_rectCombo;
    CRect m_rectButton;
    int m_nDropDownHeight = 150;
    BOOL m_bIsHotEdit = FALSE;
    UINT m_uiMenuResID = 0;
};
