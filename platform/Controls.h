// Thin wrappers over the system's standard controls. Each class is a CWnd whose Create makes
// the control of its window class; the methods send the control's own messages. Wrap an
// existing control of a dialog with SubclassDlgItem (or Attach to read it without taking its
// messages over). The common controls' classes are registered on first use.
#pragma once
#include <windows.h>
#include <commctrl.h>
#include "platform/String.h"
#include "platform/Wnd.h"

// Registers the common control classes (list view, header, tree view, up-down, tooltips,
// tab, progress); safe to call more than once.
void AfxInitCommonControls();

// Wraps the STATIC window class.
class CStatic : public CWnd {
    DECLARE_DYNAMIC(CStatic)
public:
    BOOL Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID = 0xffff);
    // Returns the previous icon handle, or null.
    HICON SetIcon(HICON hIcon) { return (HICON)SendMessage(STM_SETICON, (WPARAM)hIcon); }
    // Takes effect on a static with the SS_BITMAP style. Returns the previously set bitmap handle.
    HBITMAP SetBitmap(HBITMAP hBitmap) { return (HBITMAP)SendMessage(STM_SETIMAGE, IMAGE_BITMAP, (LPARAM)hBitmap); }
};

// Wraps the BUTTON window class for push, check and radio buttons.
class CButton : public CWnd {
    DECLARE_DYNAMIC(CButton)
public:
    BOOL Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // BST_UNCHECKED, BST_CHECKED or BST_INDETERMINATE.
    int GetCheck() const { return (int)::SendMessageW(m_hWnd, BM_GETCHECK, 0, 0); }
    // Takes the same BST_ values that GetCheck returns.
    void SetCheck(int nCheck) { SendMessage(BM_SETCHECK, (WPARAM)nCheck); }
    // Returns BST_ flags, including the pushed and focus states alongside the check state.
    UINT GetState() const { return (UINT)::SendMessageW(m_hWnd, BM_GETSTATE, 0, 0); }
    // Draws the button pushed (TRUE) or released, without clicking it.
    void SetState(BOOL bHighlight) { SendMessage(BM_SETSTATE, (WPARAM)bHighlight); }
    // Keeps only the low eight bits of the window style.
    UINT GetButtonStyle() const { return GetStyle() & 0xff; }
    // BM_SETSTYLE takes the style in wParam and the redraw flag in lParam.
    void SetButtonStyle(UINT nStyle, BOOL bRedraw = TRUE) { SendMessage(BM_SETSTYLE, nStyle, bRedraw); }
};

// Wraps the EDIT window class.
class CEdit : public CWnd {
    DECLARE_DYNAMIC(CEdit)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The selection as character positions; nEndChar is one past the last selected one.
    void GetSel(int& nStartChar, int& nEndChar) const;
    // Positions count characters from the start of the text.
    void SetSel(int nStartChar, int nEndChar, BOOL bNoScroll = FALSE);
    // With no selection, the text is inserted at the caret. bCanUndo lets the user undo the
    // replacement.
    void ReplaceSel(LPCWSTR lpszNewText, BOOL bCanUndo = FALSE) {
        SendMessage(EM_REPLACESEL, bCanUndo, (LPARAM)lpszNewText);
    }
    // Limits what the user can type, not text set by the program.
    void SetLimitText(UINT nMax) { SendMessage(EM_SETLIMITTEXT, nMax); }
    UINT GetLimitText() const { return (UINT)::SendMessageW(m_hWnd, EM_GETLIMITTEXT, 0, 0); }
    // Returns nonzero when the change succeeded.
    BOOL SetReadOnly(BOOL bReadOnly = TRUE) { return (BOOL)SendMessage(EM_SETREADONLY, bReadOnly); }
    // The control sets this flag when the user edits; callers clear it with SetModify(FALSE), for
    // example after saving.
    BOOL GetModify() const { return (BOOL)::SendMessageW(m_hWnd, EM_GETMODIFY, 0, 0); }
    void SetModify(BOOL bModified = TRUE) { SendMessage(EM_SETMODIFY, bModified); }
    // Counts at least one line even when the control is empty.
    int GetLineCount() const { return (int)::SendMessageW(m_hWnd, EM_GETLINECOUNT, 0, 0); }
    BOOL CanUndo() const { return (BOOL)::SendMessageW(m_hWnd, EM_CANUNDO, 0, 0); }
    BOOL Undo() { return (BOOL)SendMessage(EM_UNDO); }
    // Clear, Copy, Cut and Paste all act on the current selection, and all but Copy change the
    // text.
    void Clear() { SendMessage(WM_CLEAR); }
    void Copy() { SendMessage(WM_COPY); }
    void Cut() { SendMessage(WM_CUT); }
    void Paste() { SendMessage(WM_PASTE); }
};

// Wraps the LISTBOX window class.
class CListBox : public CWnd {
    DECLARE_DYNAMIC(CListBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return (int)::SendMessageW(m_hWnd, LB_GETCOUNT, 0, 0); }
    // A list box with LBS_SORT places the string in sorted order. Returns its index, or a negative
    // error code.
    int AddString(LPCWSTR lpszItem) { return (int)SendMessage(LB_ADDSTRING, 0, (LPARAM)lpszItem); }
    // An index of -1 appends, and no sorting is applied.
    int InsertString(int nIndex, LPCWSTR lpszItem) {
        return (int)SendMessage(LB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszItem);
    }
    // Returns the number of items left, or LB_ERR.
    int DeleteString(UINT nIndex) { return (int)SendMessage(LB_DELETESTRING, nIndex); }
    void ResetContent() { SendMessage(LB_RESETCONTENT); }
    // The item's text; an empty text for an index out of range.
    void GetText(int nIndex, CString& rString) const;
    // The length excludes the terminating null, or is LB_ERR for a bad index.
    int GetTextLen(int nIndex) const { return (int)::SendMessageW(m_hWnd, LB_GETTEXTLEN, (WPARAM)nIndex, 0); }
    // Case-insensitive whole-string match, starting after nIndexStart and wrapping round; -1
    // searches from the top. Returns LB_ERR when nothing matches.
    int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
        return (int)::SendMessageW(m_hWnd, LB_FINDSTRINGEXACT, (WPARAM)nIndexStart, (LPARAM)lpszFind);
    }
    // Single-selection list boxes.
    int GetCurSel() const { return (int)::SendMessageW(m_hWnd, LB_GETCURSEL, 0, 0); }
    // -1 clears the selection.
    int SetCurSel(int nSelect) { return (int)SendMessage(LB_SETCURSEL, (WPARAM)nSelect); }
    // Multiple-selection list boxes.
    int GetSel(int nIndex) const { return (int)::SendMessageW(m_hWnd, LB_GETSEL, (WPARAM)nIndex, 0); }
    // LB_SETSEL takes the flag in wParam and the index in lParam, reversed from the other
    // messages. An index of -1 affects every item.
    int SetSel(int nIndex, BOOL bSelect = TRUE) { return (int)SendMessage(LB_SETSEL, bSelect, nIndex); }
    // Returns LB_ERR in a single-selection list box.
    int GetSelCount() const { return (int)::SendMessageW(m_hWnd, LB_GETSELCOUNT, 0, 0); }
    // Returns the value stored by SetItemData, or LB_ERR for a bad index.
    DWORD_PTR GetItemData(int nIndex) const {
        return (DWORD_PTR)::SendMessageW(m_hWnd, LB_GETITEMDATA, (WPARAM)nIndex, 0);
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return (int)SendMessage(LB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
    }
    // The index of the first visible item.
    int GetTopIndex() const { return (int)::SendMessageW(m_hWnd, LB_GETTOPINDEX, 0, 0); }
    int SetTopIndex(int nIndex) { return (int)SendMessage(LB_SETTOPINDEX, (WPARAM)nIndex); }
    // The rectangle is in the list box's client coordinates. Returns LB_ERR on failure.
    int GetItemRect(int nIndex, LPRECT lpRect) const {
        return (int)::SendMessageW(m_hWnd, LB_GETITEMRECT, (WPARAM)nIndex, (LPARAM)lpRect);
    }
    // nIndex matters only for LBS_OWNERDRAWVARIABLE boxes; otherwise every item has the same
    // height.
    int GetItemHeight(int nIndex) const { return (int)::SendMessageW(m_hWnd, LB_GETITEMHEIGHT, (WPARAM)nIndex, 0); }
    // The height goes in the low word of lParam.
    int SetItemHeight(int nIndex, UINT cyItemHeight) {
        return (int)SendMessage(LB_SETITEMHEIGHT, (WPARAM)nIndex, MAKELPARAM(cyItemHeight, 0));
    }
    // The item under a client point; bOutside is set when the point lies past the items.
    UINT ItemFromPoint(CPoint pt, BOOL& bOutside) const;
};

// Wraps the COMBOBOX window class.
class CComboBox : public CWnd {
    DECLARE_DYNAMIC(CComboBox)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetCount() const { return (int)::SendMessageW(m_hWnd, CB_GETCOUNT, 0, 0); }
    int AddString(LPCWSTR lpszString) { return (int)SendMessage(CB_ADDSTRING, 0, (LPARAM)lpszString); }
    int InsertString(int nIndex, LPCWSTR lpszString) {
        return (int)SendMessage(CB_INSERTSTRING, (WPARAM)nIndex, (LPARAM)lpszString);
    }
    int DeleteString(UINT nIndex) { return (int)SendMessage(CB_DELETESTRING, nIndex); }
    void ResetContent() { SendMessage(CB_RESETCONTENT); }
    // Writes the text of the list item at nIndex into rString.
    void GetLBText(int nIndex, CString& rString) const;
    int GetLBTextLen(int nIndex) const { return (int)::SendMessageW(m_hWnd, CB_GETLBTEXTLEN, (WPARAM)nIndex, 0); }
    // Case-insensitive whole-string match after nIndexStart, wrapping round. Returns CB_ERR when
    // nothing matches.
    int FindStringExact(int nIndexStart, LPCWSTR lpszFind) const {
        return (int)::SendMessageW(m_hWnd, CB_FINDSTRINGEXACT, (WPARAM)nIndexStart, (LPARAM)lpszFind);
    }
    // Matches a prefix, selects the item and copies its text to the edit field. When nothing
    // matches, the selection is unchanged and CB_ERR is returned.
    int SelectString(int nStartAfter, LPCWSTR lpszString) {
        return (int)SendMessage(CB_SELECTSTRING, (WPARAM)nStartAfter, (LPARAM)lpszString);
    }
    // CB_ERR when nothing is selected.
    int GetCurSel() const { return (int)::SendMessageW(m_hWnd, CB_GETCURSEL, 0, 0); }
    int SetCurSel(int nSelect) { return (int)SendMessage(CB_SETCURSEL, (WPARAM)nSelect); }
    DWORD_PTR GetItemData(int nIndex) const {
        return (DWORD_PTR)::SendMessageW(m_hWnd, CB_GETITEMDATA, (WPARAM)nIndex, 0);
    }
    int SetItemData(int nIndex, DWORD_PTR dwItemData) {
        return (int)SendMessage(CB_SETITEMDATA, (WPARAM)nIndex, (LPARAM)dwItemData);
    }
    // Only acts on CBS_DROPDOWN and CBS_DROPDOWNLIST boxes.
    void ShowDropDown(BOOL bShowIt = TRUE) { SendMessage(CB_SHOWDROPDOWN, bShowIt); }
    BOOL GetDroppedState() const { return (BOOL)::SendMessageW(m_hWnd, CB_GETDROPPEDSTATE, 0, 0); }
    // Limits the length of the edit field's text.
    BOOL LimitText(int nMaxChars) { return (BOOL)SendMessage(CB_LIMITTEXT, (WPARAM)nMaxChars); }
    // Start position in the low word, end position in the high word.
    DWORD GetEditSel() const { return (DWORD)::SendMessageW(m_hWnd, CB_GETEDITSEL, 0, 0); }
    // Packs start and end into 16-bit halves. A start of -1 removes the selection, and an end of
    // -1 selects to the end.
    BOOL SetEditSel(int nStartChar, int nEndChar) {
        return (BOOL)SendMessage(CB_SETEDITSEL, 0, MAKELPARAM(nStartChar, nEndChar));
    }
    // An index of -1 asks for the height of the selection field instead of a list item.
    int GetItemHeight(int nIndex) const { return (int)::SendMessageW(m_hWnd, CB_GETITEMHEIGHT, (WPARAM)nIndex, 0); }
    // Sets the minimum width of the drop-down list in pixels. Returns the new width or CB_ERR.
    int SetDroppedWidth(UINT nWidth) { return (int)SendMessage(CB_SETDROPPEDWIDTH, nWidth); }
};

// Wraps the common header control, whose items are column titles.
class CHeaderCtrl : public CWnd {
    DECLARE_DYNAMIC(CHeaderCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return Header_GetItemCount(m_hWnd); }
    // Returns the new item's index, or -1. A position past the end appends.
    int InsertItem(int nPos, HDITEMW* phdi) { return (int)SendMessage(HDM_INSERTITEMW, nPos, (LPARAM)phdi); }
    BOOL DeleteItem(int nPos) { return (BOOL)SendMessage(HDM_DELETEITEM, nPos); }
    BOOL GetItem(int nPos, HDITEMW* pHeaderItem) const {
        return (BOOL)::SendMessageW(m_hWnd, HDM_GETITEMW, nPos, (LPARAM)pHeaderItem);
    }
    BOOL SetItem(int nPos, HDITEMW* pHeaderItem) { return (BOOL)SendMessage(HDM_SETITEMW, nPos, (LPARAM)pHeaderItem); }
    // The rectangle is in the header's client coordinates.
    BOOL GetItemRect(int nIndex, LPRECT lpRect) const {
        return (BOOL)::SendMessageW(m_hWnd, HDM_GETITEMRECT, nIndex, (LPARAM)lpRect);
    }
    // Fills the flags and item index of the passed structure and returns that index, or -1.
    int HitTest(HDHITTESTINFO* pHeaderHitTestInfo) {
        return (int)SendMessage(HDM_HITTEST, 0, (LPARAM)pHeaderHitTestInfo);
    }
};

// Wraps the common list view control.
class CListCtrl : public CWnd {
    DECLARE_DYNAMIC(CListCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    int GetItemCount() const { return ListView_GetItemCount(m_hWnd); }
    // The default width and sub-item of -1 leave those fields to the control.
    int InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat = LVCFMT_LEFT, int nWidth = -1,
                     int nSubItem = -1);
    BOOL DeleteColumn(int nCol) { return ListView_DeleteColumn(m_hWnd, nCol); }
    int GetColumnWidth(int nCol) const { return ListView_GetColumnWidth(m_hWnd, nCol); }
    BOOL SetColumnWidth(int nCol, int cx) { return ListView_SetColumnWidth(m_hWnd, nCol, cx); }
    int InsertItem(int nItem, LPCWSTR lpszItem, int nImage = -1);
    // pItem->iItem gives the position; the return value is the actual index, or -1.
    int InsertItem(const LVITEMW* pItem) { return (int)SendMessage(LVM_INSERTITEMW, 0, (LPARAM)pItem); }
    BOOL DeleteItem(int nItem) { return ListView_DeleteItem(m_hWnd, nItem); }
    BOOL DeleteAllItems() { return ListView_DeleteAllItems(m_hWnd); }
    // The mask decides which fields are filled; for text, the caller supplies pszText and
    // cchTextMax.
    BOOL GetItem(LVITEMW* pItem) const { return (BOOL)::SendMessageW(m_hWnd, LVM_GETITEMW, 0, (LPARAM)pItem); }
    BOOL SetItem(const LVITEMW* pItem) { return (BOOL)SendMessage(LVM_SETITEMW, 0, (LPARAM)pItem); }
    CString GetItemText(int nItem, int nSubItem) const;
    BOOL SetItemText(int nItem, int nSubItem, LPCWSTR lpszText);
    DWORD_PTR GetItemData(int nItem) const;
    BOOL SetItemData(int nItem, DWORD_PTR dwData);
    // Only the state bits named in nMask are returned.
    UINT GetItemState(int nItem, UINT nMask) const { return ListView_GetItemState(m_hWnd, nItem, nMask); }
    BOOL SetItemState(int nItem, UINT nState, UINT nMask);
    // A start of -1 searches from the first item. Returns -1 when no item matches the LVNI_ flags.
    int GetNextItem(int nItem, int nFlags) const { return ListView_GetNextItem(m_hWnd, nItem, nFlags); }
    int GetSelectedCount() const { return (int)ListView_GetSelectedCount(m_hWnd); }
    // nCode is an LVIR_ value choosing which part of the item is measured.
    BOOL GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const;
    int HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    // With bPartialOK set, a partly visible item is not scrolled.
    BOOL EnsureVisible(int nItem, BOOL bPartialOK) { return ListView_EnsureVisible(m_hWnd, nItem, bPartialOK); }
    // The comparison callback receives each item's data (lParam) plus dwData. The message takes
    // dwData in wParam and the callback in lParam.
    BOOL SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
        return (BOOL)SendMessage(LVM_SORTITEMS, dwData, (LPARAM)pfnCompare);
    }
    DWORD GetExtendedStyle() const { return ListView_GetExtendedListViewStyle(m_hWnd); }
    // A zero mask in wParam applies every bit of dwNewStyle. Returns the previous extended style.
    DWORD SetExtendedStyle(DWORD dwNewStyle) { return (DWORD)SendMessage(LVM_SETEXTENDEDLISTVIEWSTYLE, 0, dwNewStyle); }
    // nImageListType is an LVSIL_ value. Returns the previous list of that type.
    HIMAGELIST SetImageList(HIMAGELIST hImageList, int nImageListType) {
        return ListView_SetImageList(m_hWnd, hImageList, nImageListType);
    }
    // The list's own header control (report view), a temporary wrapper.
    CHeaderCtrl* GetHeaderCtrl() const;
};

// Wraps the common tree view control.
class CTreeCtrl : public CWnd {
    DECLARE_DYNAMIC(CTreeCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // By default the item becomes the last top-level item.
    HTREEITEM InsertItem(LPCWSTR lpszItem, HTREEITEM hParent = TVI_ROOT, HTREEITEM hInsertAfter = TVI_LAST);
    HTREEITEM InsertItem(LPTVINSERTSTRUCTW lpInsertStruct) {
        return (HTREEITEM)SendMessage(TVM_INSERTITEMW, 0, (LPARAM)lpInsertStruct);
    }
    // Deleting an item also deletes all its descendants.
    BOOL DeleteItem(HTREEITEM hItem) { return TreeView_DeleteItem(m_hWnd, hItem); }
    BOOL DeleteAllItems() { return TreeView_DeleteAllItems(m_hWnd); }
    BOOL GetItem(TVITEMW* pItem) const { return (BOOL)::SendMessageW(m_hWnd, TVM_GETITEMW, 0, (LPARAM)pItem); }
    BOOL SetItem(TVITEMW* pItem) { return (BOOL)SendMessage(TVM_SETITEMW, 0, (LPARAM)pItem); }
    CString GetItemText(HTREEITEM hItem) const;
    DWORD_PTR GetItemData(HTREEITEM hItem) const;
    BOOL SetItemData(HTREEITEM hItem, DWORD_PTR dwData);
    // Root, child, sibling and parent lookups return null when there is no such item.
    HTREEITEM GetRootItem() const { return TreeView_GetRoot(m_hWnd); }
    HTREEITEM GetChildItem(HTREEITEM hItem) const { return TreeView_GetChild(m_hWnd, hItem); }
    HTREEITEM GetNextSiblingItem(HTREEITEM hItem) const { return TreeView_GetNextSibling(m_hWnd, hItem); }
    HTREEITEM GetParentItem(HTREEITEM hItem) const { return TreeView_GetParent(m_hWnd, hItem); }
    HTREEITEM GetSelectedItem() const { return TreeView_GetSelection(m_hWnd); }
    // Selecting null clears the selection.
    BOOL SelectItem(HTREEITEM hItem) { return TreeView_SelectItem(m_hWnd, hItem); }
    // nCode is TVE_EXPAND, TVE_COLLAPSE or TVE_TOGGLE.
    BOOL Expand(HTREEITEM hItem, UINT nCode) { return TreeView_Expand(m_hWnd, hItem, nCode); }
    BOOL ItemHasChildren(HTREEITEM hItem) const;
    // Counts all items at every level.
    UINT GetCount() const { return TreeView_GetCount(m_hWnd); }
    HTREEITEM HitTest(CPoint pt, UINT* pFlags = nullptr) const;
    BOOL GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const;
    // Sorts only the direct children of pSort->hParent, comparing their lParam values through the
    // callback; grandchildren keep their order.
    BOOL SortChildrenCB(LPTVSORTCB pSort) { return (BOOL)SendMessage(TVM_SORTCHILDRENCB, 0, (LPARAM)pSort); }
    // nImageListType is a TVSIL_ value. Returns the previous list of that type.
    HIMAGELIST SetImageList(HIMAGELIST hImageList, int nImageListType) {
        return TreeView_SetImageList(m_hWnd, hImageList, nImageListType);
    }
};

// Wraps the common up-down control.
class CSpinButtonCtrl : public CWnd {
    DECLARE_DYNAMIC(CSpinButtonCtrl)
public:
    BOOL Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID);
    // The 32-bit message carries both limits in full. A lower bound above the upper one reverses
    // the arrows' direction.
    void SetRange(int nLower, int nUpper) { SendMessage(UDM_SETRANGE32, nLower, nUpper); }
    // Both limits are written through the pointers.
    void GetRange(int& lower, int& upper) const {
        ::SendMessageW(m_hWnd, UDM_GETRANGE32, (WPARAM)&lower, (LPARAM)&upper);
    }
    // Returns the previous position.
    int SetPos(int nPos) { return (int)SendMessage(UDM_SETPOS32, 0, nPos); }
    // lParam 0 means no error flag is requested, so a failure cannot be told apart from a position
    // value.
    int GetPos() const { return (int)::SendMessageW(m_hWnd, UDM_GETPOS32, 0, 0); }
    // Returns the previous buddy as a wrapper, or null if there was none.
    CWnd* SetBuddy(CWnd* pWndBuddy) {
        return CWnd::FromHandle((HWND)SendMessage(UDM_SETBUDDY, (WPARAM)pWndBuddy->GetSafeHwnd()));
    }
    // Null when no buddy is set.
    CWnd* GetBuddy() const { return CWnd::FromHandle((HWND)::SendMessageW(m_hWnd, UDM_GETBUDDY, 0, 0)); }
};

// The system tooltip window. Tools are areas of a window (by id) or whole child windows
// (TTF_IDISHWND); RelayEvent passes it the mouse messages of a window that does not
// subclass itself for tips.
class CToolTipCtrl : public CWnd {
    // Wraps the common tooltip control.
    DECLARE_DYNAMIC(CToolTipCtrl)
public:
    // Tips are shown for the tools registered with AddTool.
    BOOL Create(CWnd* pParentWnd, DWORD dwStyle = 0);
    // A rectangular tool of pWnd; lpRectTool null means the whole client area.
    BOOL AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool = nullptr, UINT_PTR nIDTool = 0);
    void DelTool(CWnd* pWnd, UINT_PTR nIDTool = 0);
    void UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool = 0);
    // Replaces the rectangle of an existing tool, for example after pWnd is resized.
    void SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect);
    int GetToolCount() const { return (int)::SendMessageW(m_hWnd, TTM_GETTOOLCOUNT, 0, 0); }
    // FALSE stops tips from showing but keeps every tool registered.
    void Activate(BOOL bActivate) { SendMessage(TTM_ACTIVATE, bActivate); }
    // Tools added by this class's AddTool carry TTF_SUBCLASS and do not need it.
    void RelayEvent(LPMSG lpMsg) { SendMessage(TTM_RELAYEVENT, 0, (LPARAM)lpMsg); }
    // Hides the tip that is showing now.
    void Pop() { SendMessage(TTM_POP); }
    // Sets a width in pixels past which tip text wraps onto more lines. Returns the previous
    // width.
    int SetMaxTipWidth(int iWidth) { return (int)SendMessage(TTM_SETMAXTIPWIDTH, 0, iWidth); }
    // dwDuration is a TTDT_ value and iTime is in milliseconds; -1 restores the default.
    void SetDelayTime(DWORD dwDuration, int iTime) { SendMessage(TTM_SETDELAYTIME, dwDuration, iTime); }

private:
    // Resets ti and sets its size, window handle and id, which all the tool methods use to name
    // the same tool.
    void FillToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const;
};
