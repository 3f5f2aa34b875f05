// The edit list box: a caption strip with small image buttons on its right (new, delete, move
// up, move down and any others a caller adds) over a one-column list whose entries are edited
// in place.
//
// CKvoPEditListBase owns the caption, the buttons and their keys and leaves the entry
// operations to a derived list; CKvoPEditListBox keeps the entries in a report-style list view
// and edits them with CKvoPInPlaceLabelEdit. A derived box follows the changes through the
// hooks (OnEntryAdded, OnEntryRelabelled, OnEntryMovedUp, ...).
//
// The control is made by Create or by subclassing a static of a dialog (SubclassDlgItem); both
// make the list window and lay the controls out.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include <map>
#include <vector>
#include "platform/Controls.h"
#include "platform/Gdi.h"
#include "platform/String.h"
#include "uiframework/frames/BrowseEdit.h"

class CKvoPButton;
class CKvoPEditListBase;

// The in-place editor of a list entry: a browse edit that the list view's label editing
// window becomes while an entry is edited.
class CKvoPInPlaceLabelEdit : public CKvoPBrowseEdit {
public:
    using CWnd::Attach;
    // The list the editor works for (null: none) and whether it is a list view's label edit.
    void Attach(CKvoPEditListBase* pOwner, BOOL bInPlace) {
        m_pOwner = pOwner;
        m_bInPlace = bInPlace;
    }
    BOOL IsInPlace() const { return m_bInPlace; }
    void OnBrowse() override;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    BOOL m_bInPlace = FALSE;
    CKvoPEditListBase* m_pOwner = nullptr;
};

class CKvoPEditListBase : public CStatic {
    DECLARE_DYNAMIC(CKvoPEditListBase)
public:
    // The standard buttons (AddStandardButtons flags) and their command codes.
    enum { BGNL_BTN_NEW = 1, BGNL_BTN_DELETE = 2, BGNL_BTN_UP = 4, BGNL_BTN_DOWN = 8 };
    enum { CodeNew = -11, CodeDelete = -12, CodeUp = -13, CodeDown = -14 };
    // The list window's control id.
    enum { IdList = 1 };

    CKvoPEditListBase();
    ~CKvoPEditListBase() override;

    BOOL Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);

    // Adds the standard buttons of the flags, in the order new, delete, up, down.
    BOOL AddStandardButtons(UINT uiBtns = BGNL_BTN_NEW | BGNL_BTN_DELETE | BGNL_BTN_UP | BGNL_BTN_DOWN);
    // A button with the bitmap resource uiImageId (a built-in picture for the standard
    // buttons when the resource is missing), its tip and key; nCode is reported to
    // OnToolButton's standard actions (0: none). FALSE without a window.
    BOOL AddToolButton(UINT uiImageId, LPCWSTR lpszTooltip = nullptr, WORD wKeyAccelerator = 0, BYTE fVirt = 0,
                       int nCode = 0);

    int GetButtonCount() const { return (int)m_Buttons.size(); }
    CKvoPButton* GetButton(int nIndex) const;
    // The button's key: the virtual key in the low word, the modifier flags (FSHIFT,
    // FCONTROL, FALT) in bits 16-23; 0 for none.
    DWORD GetButtonKey(int nIndex) const;
    CRect GetCaptionRect() const { return m_rectCaption; }
    CSize GetButtonSize() const { return m_sizeButton; }
    void SetGrayButtons(BOOL bGray = TRUE) { m_bGrayButtons = bGray; }
    void EnableBrowseButton(BOOL bEnable = TRUE) { m_bBrowseButton = bEnable; }
    BOOL IsBrowseButton() const { return m_bBrowseButton; }

    // --- The entries ---
    virtual int InsertEntry(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) = 0;
    virtual BOOL DeleteEntry(int iIndex) = 0;
    virtual int CountEntries() const = 0;
    virtual int GetSelectedEntry() const = 0;
    virtual void SelectEntry(int iItem) = 0;
    virtual void ReadEntryText(CString& strText, int iIndex) const = 0;
    virtual void WriteEntryText(int iIndex, const CString& strText) = 0;
    virtual DWORD_PTR ReadEntryData(int iIndex) const = 0;
    virtual void WriteEntryData(int iIndex, DWORD_PTR dwData) = 0;
    virtual BOOL BeginEntryEdit(int iIndex) = 0;

    // The standard buttons' actions: new, delete, move up, move down.
    virtual void OnToolButton(int iButton);
    // Space or F2 without modifiers edits the selected entry.
    virtual void OnListKey(UINT uiKey, UINT uiModifiers);
    // The editor closed with this text (null: cancelled).
    virtual void OnEntryEditDone(const CString* pstrText);
    virtual int EntryImage(int /*iItem*/) const { return -1; }

    // --- Hooks for derived lists ---
    virtual void OnEntrySelected() {}
    virtual BOOL CanDeleteEntry(int /*iItem*/) { return TRUE; }
    virtual void OnEntryAdded(int /*iItem*/) {}
    virtual void OnEntryRelabelled(int /*iItem*/) {}
    virtual void OnEntryMovedUp(int /*iItem*/) {}
    virtual void OnEntryMovedDown(int /*iItem*/) {}
    virtual void OnBrowseButton() {}

    // Appends an empty entry and edits it as a new one.
    virtual void StartNewEntry();
    virtual HWND GetListWindow() const = 0;

protected:
    virtual CWnd* CreateListWindow() = 0;
    virtual void FitListColumn() = 0;

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Makes the list and lays the controls out.
    void Init();
    void ArrangeControls();
    void OnPaintCaption();
    // The font the list and caption use: the control's own, else the parent's.
    HFONT GetCaptionFont() const;
    // Presses the button whose key is uiKey with the modifiers; FALSE when none has it.
    BOOL PressButtonOfKey(UINT uiKey, UINT uiModifiers);
    void EnableButtons(BOOL bEnable);

    std::vector<CKvoPButton*> m_Buttons;
    std::vector<DWORD> m_ButtonKeys;
    std::map<int, int> m_ButtonCodes;
    CSize m_sizeButton;
    CRect m_rectCaption;
    UINT m_uiStandardBtns = 0;
    BOOL m_bNewItem = FALSE;
    CFont* m_pFont = nullptr;
    BOOL m_bNotify = TRUE;
    BOOL m_bBrowseButton = FALSE;
    BOOL m_bGrayButtons = FALSE;
    BOOL m_bCreating = FALSE;
};

class CKvoPEditListBox : public CKvoPEditListBase {
    DECLARE_DYNAMIC(CKvoPEditListBox)
public:
    CKvoPEditListBox() = default;
    ~CKvoPEditListBox() override;

    int InsertEntry(const CString& strText, DWORD_PTR dwData = 0, int iIndex = -1) override;
    BOOL DeleteEntry(int iIndex) override;
    int CountEntries() const override;
    int GetSelectedEntry() const override;
    void SelectEntry(int iItem) override;
    void ReadEntryText(CString& strText, int iIndex) const override;
    void WriteEntryText(int iIndex, const CString& strText) override;
    DWORD_PTR ReadEntryData(int iIndex) const override;
    void WriteEntryData(int iIndex, DWORD_PTR dwData) override;
    BOOL BeginEntryEdit(int iIndex) override;
    HWND GetListWindow() const override { return m_pWndList ? m_pWndList->GetSafeHwnd() : nullptr; }
    CListCtrl* GetListCtrl() const { return m_pWndList; }
    CKvoPInPlaceLabelEdit& GetEditor() { return m_wndEdit; }

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    CWnd* CreateListWindow() override;
    void FitListColumn() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // A list view notification; TRUE when it was handled, with its answer.
    BOOL OnListNotify(NMHDR* pHdr, LRESULT* pResult);

    CKvoPInPlaceLabelEdit m_wndEdit;
    CListCtrl* m_pWndList = nullptr;
    CPoint m_ptClick{-1, -1};
};
