/*
 * Implements the control wrappers' out-of-line methods on top of raw window messages. Every Create
 * goes through CreateControl, or for the tooltip through AfxInitCommonControls directly, so the
 * common control classes are registered before the window is made. Texts come back through two
 * helpers: ReadText for list and combo boxes, which report a length first, and ReadGrowingText for
 * list and tree views, which do not, so the buffer is enlarged until the text no longer fills it.
 * List and tree item accessors fill a zeroed item struct carrying only the mask bits they need.
 * The tooltip methods all build their TTTOOLINFOW through FillToolInfo, so that AddTool, DelTool,
 * UpdateTipText and SetToolRect name a tool by the same window handle and id.
 */
#include "platform/Controls.h"

// Pairs with the DECLARE_DYNAMIC in each class declaration and names CWnd as the base of every
// wrapper.
IMPLEMENT_DYNAMIC(CStatic, CWnd)
IMPLEMENT_DYNAMIC(CButton, CWnd)
IMPLEMENT_DYNAMIC(CEdit, CWnd)
IMPLEMENT_DYNAMIC(CListBox, CWnd)
IMPLEMENT_DYNAMIC(CComboBox, CWnd)
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)
IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)
IMPLEMENT_DYNAMIC(CSpinButtonCtrl, CWnd)
IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

void AfxInitCommonControls() {
    // A function-local static is initialised once, and C++ makes that initialisation thread-safe,
    // so InitCommonControlsEx runs only on the first call. Its result is kept but never read, and
    // a failed registration is not retried on later calls.
    static const bool done = [] {
        // dwSize must be the structure's own size. The flags cover every class created in this
        // file, plus tab and progress.
        INITCOMMONCONTROLSEX init{sizeof(init), ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES | ICC_UPDOWN_CLASS |
                                                    ICC_BAR_CLASSES | ICC_TAB_CLASSES | ICC_PROGRESS_CLASS |
                                                    ICC_STANDARD_CLASSES};
        // Maps the Win32 BOOL onto bool so it can initialise the static.
        return ::InitCommonControlsEx(&init) != FALSE;
    }();
    (void)done;
}

namespace {

// A control of a system class with a text; the common controls are registered first.
BOOL CreateControl(CWnd* pWnd, LPCWSTR className, LPCWSTR text, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd,
                   UINT nID) {
    // Must come before Create, because class names such as WC_LISTVIEWW only exist once the common
    // controls are registered.
    AfxInitCommonControls();
    // The result of CWnd::Create is passed back unchanged.
    return pWnd->Create(className, text, dwStyle, rect, pParentWnd, nID);
}

// Reads a text whose length a message gives first; empty when the length is refused.
template <typename GetLength, typename GetText>
CString ReadText(GetLength getLength, GetText getText) {
    // Stays empty when the length message reports zero or an error such as LB_ERR (-1).
    CString text;
    // The reported length does not include the terminating null.
    int length = (int)getLength();
    if (length <= 0) return text;
    // Writing buffer[length] below assumes GetBuffer(length) leaves room for length characters
    // plus a terminator.
    wchar_t* buffer = text.GetBuffer(length);
    // If getText writes nothing, for example because the item vanished between the two messages,
    // the text stays empty instead of holding garbage.
    buffer[0] = 0;
    getText(buffer);
    // Forces a terminator at the reported length in case the control's fill is not terminated
    // there.
    buffer[length] = 0;
    // The string's length is then taken from the buffer's contents, which may be shorter than the
    // reported length.
    text.ReleaseBuffer();
    return text;
}

// Reads an item text of unknown length: read(buffer, capacity) fills a buffer of capacity
// characters and answers whether it could; the buffer grows while the text fills it.
template <typename Read>
CString ReadGrowingText(Read read) {
    // Tries 256, 1024, 4096, 16384, 65536, 262144 and 1048576 characters, seven reads at most. For
    // example, a 300-character text fills the 256 buffer, so a retry at 1024 returns it.
    for (int size = 256; size <= (1 << 20); size *= 4) {
        CString text;
        wchar_t* buffer = text.GetBuffer(size);
        buffer[0] = 0;
        // Passes size + 1 as the capacity so the control can write size characters and a
        // terminator.
        const bool ok = read(buffer, size + 1);
        // Guarantees termination even if the control fills the whole buffer without one.
        buffer[size] = 0;
        text.ReleaseBuffer();
        // A failed read ends the loop at once with an empty string; no larger buffer is tried.
        if (!ok) return CString();
        // A text shorter than the buffer cannot have been cut off. A text exactly size long may
        // have been, so the loop retries. If even the last size is filled, the result is empty.
        if (text.GetLength() < size) return text;
    }
    return CString();
}

}  // namespace

// The text becomes the window text of the static control.
BOOL CStatic::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(this, L"STATIC", lpszText, dwStyle, rect, pParentWnd, nID);
}

// The caption is the button's window text; its kind (push, check, radio) comes from dwStyle.
BOOL CButton::Create(LPCWSTR lpszCaption, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(this, L"BUTTON", lpszCaption, dwStyle, rect, pParentWnd, nID);
}

// --- CEdit ---------------------------------------------------------------------------

BOOL CEdit::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The edit control starts with an empty text.
    return CreateControl(this, L"EDIT", L"", dwStyle, rect, pParentWnd, nID);
}

// The pointer form of EM_GETSEL fills full DWORDs, whereas its return value packs both positions
// into 16-bit halves.
void CEdit::GetSel(int& nStartChar, int& nEndChar) const {
    DWORD start = 0, end = 0;
    ::SendMessageW(m_hWnd, EM_GETSEL, (WPARAM)&start, (LPARAM)&end);
    // The positions are narrowed to int for the caller.
    nStartChar = (int)start;
    nEndChar = (int)end;
}

// Following the message's rules, a start of -1 removes the selection, and 0 with an end of -1
// selects everything.
void CEdit::SetSel(int nStartChar, int nEndChar, BOOL bNoScroll) {
    // EM_SETSEL does not scroll by itself.
    SendMessage(EM_SETSEL, (WPARAM)nStartChar, (LPARAM)nEndChar);
    // EM_SCROLLCARET brings the caret into view unless bNoScroll is set.
    if (!bNoScroll) SendMessage(EM_SCROLLCARET);
}

// --- CListBox ------------------------------------------------------------------------

BOOL CListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    return CreateControl(this, L"LISTBOX", L"", dwStyle, rect, pParentWnd, nID);
}

// LB_GETTEXTLEN gives the buffer size to ReadText, and LB_GETTEXT then fills it.
void CListBox::GetText(int nIndex, CString& rString) const {
    rString = ReadText([&] { return ::SendMessageW(m_hWnd, LB_GETTEXTLEN, (WPARAM)nIndex, 0); },
                       [&](wchar_t* buffer) { ::SendMessageW(m_hWnd, LB_GETTEXT, (WPARAM)nIndex, (LPARAM)buffer); });
}

UINT CListBox::ItemFromPoint(CPoint pt, BOOL& bOutside) const {
    // The point's coordinates are packed as 16-bit halves by MAKELPARAM.
    DWORD result = (DWORD)::SendMessageW(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(pt.x, pt.y));
    // A nonzero high word of the result marks the point as outside.
    bOutside = HIWORD(result) != 0;
    // Only the low word carries the index, so the index is limited to 16 bits.
    return LOWORD(result);
}

// --- CComboBox -----------------------------------------------------------------------

BOOL CComboBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The box's kind (simple, drop-down, drop-down list) comes from dwStyle.
    return CreateControl(this, L"COMBOBOX", L"", dwStyle, rect, pParentWnd, nID);
}

// Follows the same length-then-text route as CListBox::GetText, so an invalid index yields an
// empty string.
void CComboBox::GetLBText(int nIndex, CString& rString) const {
    rString = ReadText([&] { return ::SendMessageW(m_hWnd, CB_GETLBTEXTLEN, (WPARAM)nIndex, 0); },
                       [&](wchar_t* buffer) { ::SendMessageW(m_hWnd, CB_GETLBTEXT, (WPARAM)nIndex, (LPARAM)buffer); });
}

// --- CHeaderCtrl ---------------------------------------------------------------------

BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // WC_HEADERW is one of the classes AfxInitCommonControls registers.
    return CreateControl(this, WC_HEADERW, L"", dwStyle, rect, pParentWnd, nID);
}

// --- CListCtrl -----------------------------------------------------------------------

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The view mode (report, list, icons) comes from dwStyle.
    return CreateControl(this, WC_LISTVIEWW, L"", dwStyle, rect, pParentWnd, nID);
}

// Format and text are always sent. Width and sub-item are added to the mask only when
// non-negative, so the default -1 leaves them to the control. Returns the new column's index, or
// -1 on failure.
int CListCtrl::InsertColumn(int nCol, LPCWSTR lpszColumnHeading, int nFormat, int nWidth, int nSubItem) {
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_TEXT;
    column.fmt = nFormat;
    column.pszText = const_cast<LPWSTR>(lpszColumnHeading);
    if (nWidth >= 0) {
        column.mask |= LVCF_WIDTH;
        column.cx = nWidth;
    }
    if (nSubItem >= 0) {
        column.mask |= LVCF_SUBITEM;
        column.iSubItem = nSubItem;
    }
    return (int)SendMessage(LVM_INSERTCOLUMNW, nCol, (LPARAM)&column);
}

int CListCtrl::InsertItem(int nItem, LPCWSTR lpszItem, int nImage) {
    LVITEMW item{};
    // LVIF_IMAGE is set only for nImage >= 0. iImage is still assigned, but the control ignores it
    // without that flag.
    item.mask = LVIF_TEXT | (nImage >= 0 ? LVIF_IMAGE : 0);
    item.iItem = nItem;
    item.pszText = const_cast<LPWSTR>(lpszItem);
    item.iImage = nImage;
    // Goes through the struct overload. The control may place the item elsewhere in a sorted list
    // and returns its actual index, or -1.
    return InsertItem(&item);
}

// iSubItem 0 is the item's own label; higher values are the report view's columns.
CString CListCtrl::GetItemText(int nItem, int nSubItem) const {
    return ReadGrowingText([&](wchar_t* buffer, int capacity) {
        LVITEMW item{};
        item.iSubItem = nSubItem;
        item.pszText = buffer;
        item.cchTextMax = capacity;
        ::SendMessageW(m_hWnd, LVM_GETITEMTEXTW, nItem, (LPARAM)&item);
        // The lambda always reports success and ignores the returned length; truncation is
        // detected only by ReadGrowingText seeing a full buffer.
        return true;
    });
}

// LVM_SETITEMTEXTW reads only iSubItem and pszText; the item index travels in wParam.
BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCWSTR lpszText) {
    LVITEMW item{};
    item.iSubItem = nSubItem;
    item.pszText = const_cast<LPWSTR>(lpszText);
    return (BOOL)SendMessage(LVM_SETITEMTEXTW, nItem, (LPARAM)&item);
}

// Returns 0 when GetItem fails, which cannot be told apart from stored data of 0.
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

// Only lParam is written, because the mask holds only LVIF_PARAM.
BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
    LVITEMW item{};
    item.mask = LVIF_PARAM;
    item.iItem = nItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

// Only the bits in nMask change. With the message's documented rule, nItem -1 applies the change
// to every item.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
    LVITEMW item{};
    item.state = nState;
    item.stateMask = nMask;
    return (BOOL)SendMessage(LVM_SETITEMSTATE, (WPARAM)nItem, (LPARAM)&item);
}

// LVM_GETITEMRECT reads the portion code (an LVIR_ value) from the rectangle's left field before
// overwriting the whole rectangle.
BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
    lpRect->left = (LONG)nCode;
    return (BOOL)::SendMessageW(m_hWnd, LVM_GETITEMRECT, nItem, (LPARAM)lpRect);
}

// Returns the item index, or -1 when no item is under the point; the flags tell which part of the
// item or view was hit.
int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    LVHITTESTINFO info{};
    info.pt = pt;
    int item = (int)::SendMessageW(m_hWnd, LVM_HITTEST, 0, (LPARAM)&info);
    if (pFlags) *pFlags = info.flags;
    return item;
}

// Returns null when the list has no header window.
CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
    HWND header = ListView_GetHeader(m_hWnd);
    return header ? static_cast<CHeaderCtrl*>(CWnd::FromHandle(header)) : nullptr;
}

// --- CTreeCtrl -----------------------------------------------------------------------

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // Tree styles such as lines and buttons come from dwStyle.
    return CreateControl(this, WC_TREEVIEWW, L"", dwStyle, rect, pParentWnd, nID);
}

// Inserts an item with text only, so no image or data is set.
HTREEITEM CTreeCtrl::InsertItem(LPCWSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter) {
    TVINSERTSTRUCTW insert{};
    insert.hParent = hParent;
    insert.hInsertAfter = hInsertAfter;
    insert.item.mask = TVIF_TEXT;
    insert.item.pszText = const_cast<LPWSTR>(lpszItem);
    return InsertItem(&insert);
}

// Unlike the list view's version, a failed TVM_GETITEMW, for example for an invalid handle, ends
// the read with an empty string.
CString CTreeCtrl::GetItemText(HTREEITEM hItem) const {
    return ReadGrowingText([&](wchar_t* buffer, int capacity) {
        TVITEMW item{};
        item.mask = TVIF_TEXT;
        item.hItem = hItem;
        item.pszText = buffer;
        item.cchTextMax = capacity;
        return GetItem(&item) != FALSE;
    });
}

// Returns 0 both for a failed GetItem and for stored data of 0.
DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const {
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    return GetItem(&item) ? (DWORD_PTR)item.lParam : 0;
}

// Only lParam is written, because the mask holds only TVIF_PARAM.
BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData) {
    TVITEMW item{};
    item.mask = TVIF_PARAM;
    item.hItem = hItem;
    item.lParam = (LPARAM)dwData;
    return SetItem(&item);
}

// False when GetItem fails, as well as when the child count is zero.
BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const {
    TVITEMW item{};
    item.mask = TVIF_CHILDREN;
    item.hItem = hItem;
    return GetItem(&item) && item.cChildren != 0;
}

// Returns null when no item is under the point.
HTREEITEM CTreeCtrl::HitTest(CPoint pt, UINT* pFlags) const {
    TVHITTESTINFO info{};
    info.pt = pt;
    HTREEITEM item = (HTREEITEM)::SendMessageW(m_hWnd, TVM_HITTEST, 0, (LPARAM)&info);
    if (pFlags) *pFlags = info.flags;
    return item;
}

// TVM_GETITEMRECT takes the item handle from the start of the rectangle buffer, then overwrites
// the buffer with the result. It fails for an item that is not visible.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const {
    *(HTREEITEM*)lpRect = hItem;
    return (BOOL)::SendMessageW(m_hWnd, TVM_GETITEMRECT, bTextOnly, (LPARAM)lpRect);
}

// --- CSpinButtonCtrl -----------------------------------------------------------------

BOOL CSpinButtonCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // UPDOWN_CLASSW is registered by the ICC_UPDOWN_CLASS flag.
    return CreateControl(this, UPDOWN_CLASSW, L"", dwStyle, rect, pParentWnd, nID);
}

// --- CToolTipCtrl --------------------------------------------------------------------

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle) {
    // CreateEx does not go through CreateControl, so registration is done here.
    AfxInitCommonControls();
    // A topmost popup of default size and position. Its owner is the parent's window, and a null
    // parent gives an unowned tip.
    return CreateEx(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | dwStyle, CW_USEDEFAULT, CW_USEDEFAULT,
                    CW_USEDEFAULT, CW_USEDEFAULT, pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

// The window handle and id filled here are what identify a tool to every TTM message that follows.
void CToolTipCtrl::FillToolInfo(TTTOOLINFOW& ti, CWnd* pWnd, UINT_PTR nIDTool) const {
    ti = TTTOOLINFOW{};
    // The size without the reserved pointer of newer systems, which every version accepts.
    ti.cbSize = TTTOOLINFOW_V2_SIZE;
    ti.hwnd = pWnd->GetSafeHwnd();
    ti.uId = nIDTool;
}

// TTF_SUBCLASS makes the tooltip watch pWnd's mouse messages itself, so these tools need no
// RelayEvent.
BOOL CToolTipCtrl::AddTool(CWnd* pWnd, LPCWSTR lpszText, LPCRECT lpRectTool, UINT_PTR nIDTool) {
    TTTOOLINFOW ti;
    FillToolInfo(ti, pWnd, nIDTool);
    ti.uFlags = TTF_SUBCLASS;
    // A client rectangle taken here does not follow later resizing; SetToolRect updates it.
    if (lpRectTool)
        ti.rect = *lpRectTool;
    else
        pWnd->GetClientRect(&ti.rect);
    // Null text becomes LPSTR_TEXTCALLBACKW, so the tooltip asks pWnd for the text, through a
    // notification, each time it shows.
    ti.lpszText = const_cast<LPWSTR>(lpszText ? lpszText : LPSTR_TEXTCALLBACKW);
    // Returns TRUE when the tool was added.
    return (BOOL)SendMessage(TTM_ADDTOOLW, 0, (LPARAM)&ti);
}

// Removes the tool matching pWnd and nIDTool.
void CToolTipCtrl::DelTool(CWnd* pWnd, UINT_PTR nIDTool) {
    TTTOOLINFOW ti;
    FillToolInfo(ti, pWnd, nIDTool);
    SendMessage(TTM_DELTOOLW, 0, (LPARAM)&ti);
}

// Changes the text of the tool matching pWnd and nIDTool.
void CToolTipCtrl::UpdateTipText(LPCWSTR lpszText, CWnd* pWnd, UINT_PTR nIDTool) {
    TTTOOLINFOW ti;
    FillToolInfo(ti, pWnd, nIDTool);
    ti.lpszText = const_cast<LPWSTR>(lpszText);
    SendMessage(TTM_UPDATETIPTEXTW, 0, (LPARAM)&ti);
}

// lpRect is dereferenced, so it must not be null. It is in pWnd's client coordinates.
void CToolTipCtrl::SetToolRect(CWnd* pWnd, UINT_PTR nIDTool, LPCRECT lpRect) {
    TTTOOLINFOW ti;
    FillToolInfo(ti, pWnd, nIDTool);
    ti.rect = *lpRect;
    SendMessage(TTM_NEWTOOLRECTW, 0, (LPARAM)&ti);
}
