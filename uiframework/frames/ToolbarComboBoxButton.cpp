/*
 * Implements a toolbar item that shows a combo box: a command button that keeps its own list of
 * item strings, item data, the selected index and the edit text, and mirrors them into a real
 * combo box window (and, for the drop-down style, a separate CKvoPComboEdit laid over it) once a
 * parent window is set. OnChangeParentWnd creates the windows, OnCalculateSize and AdjustRect
 * place them, and OnDraw paints the closed combo through the visual manager while the combo window
 * itself stays hidden and only opens its list. Edit and selection changes arrive through
 * NotifyCommand, which copies them to every other combo button with the same command id. Serialize
 * adds width, style, selection, edit text, drop-down height, an optional context menu id and the
 * item list to the base button record.
 */
#include "uiframework/frames/ToolbarComboBoxButton.h"
#include <algorithm>
#include <cwchar>
#include "platform/Archive.h"
#include "platform/File.h"
#include "uiframework/frames/ContextMenuManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/ToolBarImages.h"
#include "uiframework/frames/ToolbarWindowButtons.h"
#include "uiframework/looks/VisualManager.h"
#include "uiframework/frames/Workspace.h"

IMPLEMENT_SERIAL(CKvoPToolbarComboBoxButton, CKvoPToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// The default combo is a drop-down list (no edit field) with a vertical scroll bar;
// CBS_NOINTEGRALHEIGHT keeps the list exactly as high as asked.
constexpr DWORD kDefaultComboStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_NOINTEGRALHEIGHT | CBS_DROPDOWNLIST;
constexpr int kDefaultWidth = 150;
// The stored data version from which the context menu id is part of the record.
constexpr int kMenuIdVersion = 0x60410;

// Storing and loading must both call this so they agree on the record layout; with no workspace
// the menu id is neither written nor read.
BOOL StoresMenuId() {
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    return workspace && workspace->GetDataVersion() >= kMenuIdVersion;
}

HFONT FrameworkFont() {
    return (HFONT)kvoGlobalData.m_fontRegular.GetSafeHandle();
}

// Reads one item's text out of a live combo window.
CString ComboItemText(CComboBox* combo, int index) {
    CString text;
    combo->GetLBText(index, text);
    return text;
}

}  // namespace

// --- the button ----------------------------------------------------------------------------

CKvoPToolbarComboBoxButton::CKvoPToolbarComboBoxButton() : m_dwStyle(kDefaultComboStyle) {
    // Locked, so the button does not take its command's shared image the way unlocked buttons do.
    Initialize();
}

// The window styles WS_CHILD, WS_VISIBLE and WS_VSCROLL are always added to the caller's style; a
// width of 0 falls back to 150 pixels.
CKvoPToolbarComboBoxButton::CKvoPToolbarComboBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKvoPToolbarButton(uiID, iImage), m_dwStyle(dwStyle | WS_CHILD | WS_VISIBLE | WS_VSCROLL) {
    m_iWidth = iWidth == 0 ? kDefaultWidth : iWidth;
    Initialize();
}

void CKvoPToolbarComboBoxButton::Initialize() {
    m_bLocked = TRUE;
}

CKvoPToolbarComboBoxButton::~CKvoPToolbarComboBoxButton() {
    // The edit and combo windows belong to the button, so they go with it.
    DestroyWindows();
}

void CKvoPToolbarComboBoxButton::DestroyWindows() {
    if (m_pWndEdit) {
        if (m_pWndEdit->m_hWnd) m_pWndEdit->DestroyWindow();
        delete m_pWndEdit;
        m_pWndEdit = nullptr;
    }
    if (m_pWndCombo) {
        if (m_pWndCombo->m_hWnd) m_pWndCombo->DestroyWindow();
        delete m_pWndCombo;
        m_pWndCombo = nullptr;
    }
}

// In customization the state follows IsEditable; otherwise the TBBS_DISABLED style bit decides.
BOOL CKvoPToolbarComboBoxButton::IsDisabled() const {
    return s_bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
}

// Collects the other combo buttons on any toolbar that carry the same command id, skipping this
// one and any non-combo button with that id; edit and selection changes are pushed to them.
std::vector<CKvoPToolbarComboBoxButton*> CKvoPToolbarComboBoxButton::Siblings() const {
    std::vector<CKvoPToolbarButton*> buttons;
    CKvoPToolBar::GetCommandButtons(m_nID, buttons);
    std::vector<CKvoPToolbarComboBoxButton*> siblings;
    for (CKvoPToolbarButton* button : buttons) {
        auto* combo = DYNAMIC_DOWNCAST(CKvoPToolbarComboBoxButton, button);
        if (combo && combo != this) siblings.push_back(combo);
    }
    return siblings;
}

// Answers the first combo button found for the command, or null when none of its buttons is a
// combo.
CKvoPToolbarComboBoxButton* CKvoPToolbarComboBoxButton::GetByCmd(UINT uiCmd) {
    std::vector<CKvoPToolbarButton*> buttons;
    CKvoPToolBar::GetCommandButtons(uiCmd, buttons);
    for (CKvoPToolbarButton* button : buttons)
        if (auto* combo = DYNAMIC_DOWNCAST(CKvoPToolbarComboBoxButton, button)) return combo;
    return nullptr;
}

// --- items -----------------------------------------------------------------------------------

int CKvoPToolbarComboBoxButton::FindItem(LPCWSTR lpszText) const {
    // Case-insensitive match on the stored list, first hit wins; a null text finds nothing.
    if (!lpszText) return -1;
    for (int i = 0; i < GetCount(); ++i)
        if (_wcsicmp(m_lstItems[i], lpszText) == 0) return i;
    return -1;
}

LPCWSTR CKvoPToolbarComboBoxButton::GetItem(int iIndex) const {
    // A negative index stands for the current selection; any index outside the list answers null.
    if (iIndex < 0) iIndex = m_iSelIndex;
    return iIndex >= 0 && iIndex < GetCount() ? (LPCWSTR)m_lstItems[iIndex] : nullptr;
}

DWORD_PTR CKvoPToolbarComboBoxButton::GetItemData(int iIndex) const {
    // Same index rule as GetItem, answering 0 when out of range.
    if (iIndex < 0) iIndex = m_iSelIndex;
    return iIndex >= 0 && iIndex < GetCount() ? m_lstItemData[iIndex] : 0;
}

int CKvoPToolbarComboBoxButton::Compare(LPCWSTR lpszItem1, LPCWSTR lpszItem2) {
    return _wcsicmp(lpszItem1, lpszItem2);
}

// The first item added to a button with empty edit text also becomes that text, in the edit window
// too when it exists.
int CKvoPToolbarComboBoxButton::AddItem(LPCWSTR lpszItem, DWORD_PTR dwData) {
    if (!lpszItem) return -1;
    if (m_strEdit.IsEmpty()) {
        m_strEdit = lpszItem;
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->SetWindowText(m_strEdit);
    }
    // Duplicates, compared case-insensitively, are kept only once in the stored list, though the
    // window still selects the existing entry below.
    if (FindItem(lpszItem) < 0) {
        m_lstItems.emplace_back(lpszItem);
        m_lstItemData.push_back(dwData);
    }
    if (m_pWndCombo && m_pWndCombo->m_hWnd) {
        int index = m_pWndCombo->FindStringExact(-1, lpszItem);
        if (index == CB_ERR) index = m_pWndCombo->AddString(lpszItem);
        m_pWndCombo->SetCurSel(index);
        m_pWndCombo->SetItemData(index, dwData);
        m_pWndCombo->SetEditSel(-1, 0);
    }
    return GetCount() - 1;
}

// Inserts before the first stored item that Compare ranks higher, so the list stays sorted when
// all items come through here. Example: with "apple" and "pear", "kiwi" passes "apple" (compare >
// 0), stops at "pear" and lands at index 1.
int CKvoPToolbarComboBoxButton::AddSortedItem(LPCWSTR lpszItem, DWORD_PTR dwData) {
    if (!lpszItem) return -1;
    if (m_strEdit.IsEmpty()) {
        m_strEdit = lpszItem;
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->SetWindowText(m_strEdit);
    }
    // An item already present is not inserted again; its index is selected and returned.
    int index = FindItem(lpszItem);
    if (index < 0) {
        index = GetCount();
        for (int i = 0; i < GetCount(); ++i)
            if (Compare(lpszItem, m_lstItems[i]) < 0) {
                index = i;
                break;
            }
        m_lstItems.insert(m_lstItems.begin() + index, CString(lpszItem));
        m_lstItemData.insert(m_lstItemData.begin() + index, dwData);
        if (m_pWndCombo && m_pWndCombo->m_hWnd) {
            m_pWndCombo->InsertString(index, lpszItem);
            m_pWndCombo->SetItemData(index, dwData);
        }
    }
    if (m_pWndCombo && m_pWndCombo->m_hWnd) {
        m_pWndCombo->SetCurSel(index);
        m_pWndCombo->SetEditSel(-1, 0);
    }
    return index;
}

// An index past the end is refused; any negative index clears the selection to -1. Without a combo
// window only the index is stored, and the windows pick it up when created.
BOOL CKvoPToolbarComboBoxButton::SelectItem(int iIndex, BOOL bNotify) {
    if (iIndex >= GetCount()) return FALSE;
    m_iSelIndex = std::max(iIndex, -1);
    if (!m_pWndCombo || !m_pWndCombo->m_hWnd) return TRUE;
    m_strEdit = m_iSelIndex >= 0 ? m_lstItems[m_iSelIndex] : CString();
    if (m_pWndEdit && m_pWndEdit->m_hWnd) {
        CString current;
        m_pWndEdit->GetWindowText(current);
        if (current != m_strEdit) m_pWndEdit->SetWindowText(m_strEdit);
    }
    // Already on that item: nothing more to do and no notification is sent.
    if (m_pWndCombo->GetCurSel() == m_iSelIndex) return TRUE;
    // Selecting -1 clears the combo and CB_SETCURSEL answers CB_ERR for it, so CB_ERR counts as
    // failure only for a real index.
    if (m_pWndCombo->SetCurSel(m_iSelIndex) == CB_ERR && m_iSelIndex >= 0) return FALSE;
    if (bNotify) NotifyCommand(CBN_SELENDOK);
    return TRUE;
}

// --- storage and copies ------------------------------------------------------------------

BOOL CKvoPToolbarComboBoxButton::s_bFormerItemCount = FALSE;

// Reads the item count written by WriteCount: a 16-bit word, or 0xFFFF followed by a 32-bit count.
// With s_bFormerItemCount set the count is always read as two words, low then high.
DWORD CKvoPToolbarComboBoxButton::ReadItemCount(CArchive& ar) {
    WORD low = 0;
    ar >> low;
    if (low == 0xFFFF && !s_bFormerItemCount) {
        DWORD count = 0;
        ar >> count;
        return count;
    }
    if (s_bFormerItemCount) {
        WORD high = 0;
        ar >> high;
        return low | ((DWORD)high << 16);
    }
    // Items follow a count above zero, and an item starts with the string mark 0xFF 0xFE: a
    // zero word here is the high half of an earlier build's 32-bit count.
    if (low == 0 || ar.GetBytesLeft() < 2 || !ar.GetFile()) return low;
    // Flushing lines the file position up with what the archive has consumed, so reading directly
    // and seeking back land on the right bytes.
    ar.Flush();
    WORD next = 0;
    ar >> next;
    // Example: an earlier build's count 3 is the bytes 03 00 00 00; the second word is 0 and is
    // consumed here. A current record with 3 items has the string mark after 03 00, so the word is
    // non-zero and the seek below puts it back.
    if (next == 0) return low;
    ar.Flush();
    ar.GetFile()->Seek(-(LONGLONG)sizeof next, CFile::current);
    return low;
}

void CKvoPToolbarComboBoxButton::Serialize(CArchive& ar) {
    // The base record comes first; the combo fields follow it in the order written below.
    CKvoPToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // A live combo is the truth about the items.
        if (m_pWndCombo && m_pWndCombo->m_hWnd) {
            // Before writing, the stored lists are rebuilt from the live window so user edits to
            // the window's contents are kept.
            m_lstItems.clear();
            m_lstItemData.clear();
            for (int i = 0; i < m_pWndCombo->GetCount(); ++i) {
                m_lstItems.push_back(ComboItemText(m_pWndCombo, i));
                m_lstItemData.push_back(m_pWndCombo->GetItemData(i));
            }
        }
        ar << (int)m_iWidth << (DWORD)m_dwStyle << (int)m_iSelIndex << m_strEdit << (int)m_nDropDownHeight;
        if (StoresMenuId()) ar << (DWORD)m_uiMenuResID;
        ar.WriteCount((DWORD)m_lstItems.size());
        for (const CString& item : m_lstItems) ar << item;
        // Item data is written as 32-bit words after all the strings, so the loader reads the same
        // count of each.
        for (DWORD_PTR data : m_lstItemData) ar << (DWORD)data;
        return;
    }
    // Values are read into locals and the members are set only after the whole record is read, so
    // a thrown archive exception leaves width, style, list and selection as they were.
    int width = 0, selection = -1, dropDown = 0;
    DWORD style = 0;
    ar >> width >> style >> selection >> m_strEdit >> dropDown;
    if (StoresMenuId()) {
        DWORD menu = 0;
        ar >> menu;
        m_uiMenuResID = menu;
    }
    const DWORD count = ReadItemCount(ar);
    // Every item takes at least its one-byte length and its data word.
    if ((ULONGLONG)count * 5 > ar.GetBytesLeft()) AfxThrowArchiveException(CArchiveException::badIndex);
    std::vector<CString> items(count);
    for (CString& item : items) ar >> item;
    std::vector<DWORD_PTR> data(count);
    for (DWORD_PTR& value : data) {
        DWORD word = 0;
        ar >> word;
        value = word;
    }
    m_iWidth = width;
    // The button's rect follows the stored width so layout uses it before any resize.
    m_rect.right = m_rect.left + width;
    m_dwStyle = style;
    m_nDropDownHeight = dropDown;
    m_lstItems = std::move(items);
    m_lstItemData = std::move(data);
    m_iSelIndex = selection;
    OnAfterLoad();
    // Reapplies the loaded selection to the combo window when one exists, sending CBN_SELENDOK so
    // siblings follow.
    SelectItem(m_iSelIndex, TRUE);
}

void CKvoPToolbarComboBoxButton::CopyFrom(const CKvoPToolbarButton& s) {
    CKvoPToolbarButton::CopyFrom(s);
    // A source that is not a combo button gives only the base fields; nothing combo-specific
    // changes.
    const auto* src = DYNAMIC_DOWNCAST(CKvoPToolbarComboBoxButton, const_cast<CKvoPToolbarButton*>(&s));
    if (!src) return;
    m_lstItems = src->m_lstItems;
    ClearData();
    m_lstItemData = src->m_lstItemData;
    OnAfterLoad();
    m_dwStyle = src->m_dwStyle;
    m_iWidth = src->m_iWidth;
    m_iSelIndex = src->m_iSelIndex;
    m_nDropDownHeight = src->m_nDropDownHeight;
    m_uiMenuResID = src->m_uiMenuResID;
}

BOOL CKvoPToolbarComboBoxButton::OnBeforeDrop(CWnd*) {
    // Wherever it lands, the button is labelled with its command's tip.
    m_strText = CommandTooltipText(m_nID);
    return TRUE;
}

// --- windows ---------------------------------------------------------------------------------

CComboBox* CKvoPToolbarComboBoxButton::CreateCombo(CWnd* pWndParent, const CRect& rect) {
    // The control id is the command id, so the combo's notifications carry it; on failure nothing
    // is kept and null comes back.
    auto* combo = new CComboBox;
    if (!combo->Create(m_dwStyle, rect, pWndParent, m_nID)) {
        delete combo;
        return nullptr;
    }
    return combo;
}

// The edit gets a reference to this button and reports to it; like the combo, it uses the command
// id and is deleted when creation fails.
CKvoPComboEdit* CKvoPToolbarComboBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect, DWORD dwEditStyle) {
    auto* edit = new CKvoPComboEdit(*this);
    if (!edit->Create(dwEditStyle, rect, pWndParent, m_nID)) {
        delete edit;
        return nullptr;
    }
    return edit;
}

void CKvoPToolbarComboBoxButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarButton::OnChangeParentWnd(pWndParent);
    // A combo already parented to the new window is kept as it is, with its items and selection.
    if (m_pWndCombo && m_pWndCombo->m_hWnd) {
        if (pWndParent && ::GetParent(m_pWndCombo->m_hWnd) == pWndParent->GetSafeHwnd()) return;
    }
    DestroyWindows();
    // Without a live parent the button has no windows at all.
    if (!pWndParent || !pWndParent->m_hWnd) return;

    // In customization mode the windows start disabled whatever the style says.
    const BOOL disabled = s_bCustomizeMode || (m_nStyle & TBBS_DISABLED);
    CRect rect = m_rect;
    rect.DeflateRect(2, 0);
    // A combo window's height includes its dropped list, so the rect is made as high as the
    // drop-down height; AdjustRect places it properly afterwards.
    rect.bottom = rect.top + m_nDropDownHeight;
    m_pWndCombo = CreateCombo(pWndParent, rect);
    if (!m_pWndCombo) return;
    m_pWndCombo->EnableWindow(!disabled);
    m_pWndCombo->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);

    // The low two style bits are the combo type; only CBS_DROPDOWN gets the separate edit window
    // over the combo.
    if ((m_dwStyle & 3) == CBS_DROPDOWN) {
        // A tab-stop combo makes the edit a tab stop; otherwise the edit asks for the Return key
        // with ES_WANTRETURN.
        const DWORD editStyle = (m_pWndCombo->GetStyle() & WS_TABSTOP)
                                    ? (WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL)
                                    : (WS_CHILD | WS_VISIBLE | ES_WANTRETURN | ES_AUTOHSCROLL);
        m_pWndEdit = CreateEdit(pWndParent, rect, editStyle);
        if (m_pWndEdit) {
            m_pWndEdit->SendMessage(WM_SETFONT, (WPARAM)FrameworkFont());
            CWnd* owner = pWndParent->GetOwner();
            // The edit's owner is the toolbar's owner, or the toolbar's parent when it has none.
            m_pWndEdit->SetOwner(owner ? owner : pWndParent->GetParent());
            m_pWndEdit->EnableWindow(!disabled);
            m_pWndEdit->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
        }
    }
    AdjustRect();
    m_pWndCombo->SendMessage(WM_SETFONT, (WPARAM)FrameworkFont());

    // A combo window that holds no items is filled from the stored list; one that already holds
    // items replaces the stored list and selection instead.
    if (m_pWndCombo->GetCount() <= 0) {
        m_pWndCombo->ResetContent();
        for (int i = 0; i < GetCount(); ++i) {
            const int index = m_pWndCombo->AddString(m_lstItems[i]);
            m_pWndCombo->SetItemData(index, m_lstItemData[i]);
        }
        if (m_iSelIndex != -1) m_pWndCombo->SetCurSel(m_iSelIndex);
    } else {
        ClearData();
        m_lstItems.clear();
        m_lstItemData.clear();
        for (int i = 0; i < m_pWndCombo->GetCount(); ++i) {
            m_lstItems.push_back(ComboItemText(m_pWndCombo, i));
            m_lstItemData.push_back(m_pWndCombo->GetItemData(i));
        }
        m_iSelIndex = m_pWndCombo->GetCurSel();
    }
    // The edit text is taken from the selected item only when the index is within the list.
    if (m_iSelIndex >= 0 && m_iSelIndex < GetCount()) {
        m_strEdit = m_lstItems[m_iSelIndex];
        m_pWndCombo->SetWindowText(m_strEdit);
        if (m_pWndEdit) m_pWndEdit->SetWindowText(m_strEdit);
    }
}

void CKvoPToolbarComboBoxButton::AdjustRect() {
    // With no window, an empty rect or a vertical bar the combo has no layout; empty rects make
    // OnDraw and tooltips see nothing.
    if (!m_pWndCombo || !m_pWndCombo->m_hWnd || m_rect.IsRectEmpty() || !m_bHorzShown) {
        m_rectCombo.SetRectEmpty();
        m_rectButton.SetRectEmpty();
        return;
    }
    // The window is placed one pixel inside the button on each side; its actual closed height is
    // then read back as the combo rect, in the parent's client coordinates.
    m_pWndCombo->SetWindowPos(nullptr, m_rect.left + 1, m_rect.top, m_rect.Width() - 2, m_nDropDownHeight,
                              SWP_NOZORDER | SWP_NOACTIVATE);
    m_pWndCombo->SetEditSel(-1, 0);
    m_pWndCombo->GetWindowRect(&m_rectCombo);
    if (CWnd* parent = m_pWndCombo->GetParent()) parent->ScreenToClient(&m_rectCombo);
    m_rectButton = m_rectCombo;
    // The drop button covers the combo's right part, two menu-image widths wide, inset by 2.
    // Example: an image width of 9 gives 18 pixels, 14 after deflating.
    m_rectButton.left = m_rectButton.right - 2 * CKvoPMenuImages::Size().cx;
    m_rectButton.DeflateRect(2, 2);
    m_rect.left = m_rectCombo.left - 1;
    m_rect.right = m_rectCombo.right + 1;
    // The button rect follows the combo's top and bottom only without a shown label, so a label
    // keeps the taller rect from OnCalculateSize.
    if (!m_bText || m_strText.IsEmpty()) {
        m_rect.top = m_rectCombo.top;
        m_rect.bottom = m_rectCombo.bottom;
    }
    // The edit sits 3 pixels inside the combo and stops short of the drop button, with 8 more
    // pixels of margin.
    if (m_pWndEdit && m_pWndEdit->m_hWnd)
        m_pWndEdit->SetWindowPos(nullptr, m_rectCombo.left + 3, m_rect.top + 3,
                                 m_rect.Width() - m_rectButton.Width() - 8, m_rectCombo.Height() - 6,
                                 SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKvoPToolbarComboBoxButton::OnMove() {
    // Called by SetRect whenever the bar moves the button; nothing happens before the combo window
    // exists.
    if (m_pWndCombo) AdjustRect();
}

void CKvoPToolbarComboBoxButton::OnSize(int iSize) {
    // The bar stretches the button by width alone; the new width is kept for the next
    // OnCalculateSize and for storage.
    m_iWidth = iSize;
    m_rect.right = m_rect.left + iSize;
    AdjustRect();
}

void CKvoPToolbarComboBoxButton::OnShow(BOOL bShow) {
    // Only the edit is shown; the combo window stays hidden because the look paints the closed
    // combo.
    if (bShow && m_bHorzShown) {
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
        AdjustRect();
    } else {
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->ShowWindow(SW_HIDE);
        if (m_pWndCombo && m_pWndCombo->m_hWnd) m_pWndCombo->ShowWindow(SW_HIDE);
    }
}

SIZE CKvoPToolbarComboBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    m_nLabelHeight = 0;
    // Remembers the orientation; AdjustRect, OnShow, OnClick and tooltips read it.
    m_bHorzShown = bHorz;
    if (!IsVisible()) {
        if (m_pWndCombo && m_pWndCombo->m_hWnd) m_pWndCombo->ShowWindow(SW_HIDE);
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->ShowWindow(SW_HIDE);
        return CSize(0, 0);
    }
    // The look draws the combo; its own window only drops the list.
    if (m_pWndCombo && m_pWndCombo->m_hWnd) m_pWndCombo->ShowWindow(SW_HIDE);
    if (!bHorz) {
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->ShowWindow(SW_HIDE);
        // On a vertical bar the button is measured and later drawn as a plain button, with both
        // windows hidden.
        return CKvoPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    if (m_bText && !m_strText.IsEmpty()) {
        // The label wraps within the button's width and is measured centred. Example: a 150-wide
        // button with a one-line label in a 13-pixel font gives a label height of 13.
        CRect label(0, 0, m_iWidth, sizeDefault.cy);
        ::DrawTextW(pDC->GetSafeHdc(), m_strText, -1, &label, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_nLabelHeight = label.Height();
    }
    int height = sizeDefault.cy;
    if (m_pWndCombo && m_pWndCombo->m_hWnd) {
        // A closed combo box window is as high as its selection field.
        CRect combo;
        m_pWndCombo->GetWindowRect(&combo);
        height = combo.Height();
        if (m_pWndEdit && m_pWndEdit->m_hWnd && !m_pWndCombo->IsWindowVisible())
            m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    }
    // Example: width 150, combo window 21 high and label 13 gives 150 by 34; without a window the
    // bar's cell height stands in for the combo.
    return CSize(m_iWidth, height + m_nLabelHeight);
}

void CKvoPToolbarComboBoxButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons) {
    // Without a combo window or on a vertical bar it draws as an ordinary button.
    if (!m_pWndCombo || !m_pWndCombo->m_hWnd || !bHorz) {
        CKvoPToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
        return;
    }
    const BOOL disabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    // The edit having the mouse or the focus (m_bIsHotEdit) highlights the combo as the bar's hot
    // state does.
    const BOOL highlighted = bHighlight || m_bIsHotEdit;
    const COLORREF text = disabled ? kvoGlobalData.m_clrGrayedText : kvoGlobalData.m_clrBtnText;
    const BOOL dropped = m_pWndCombo->GetDroppedState();
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    look->OnDrawComboBorder(pDC, m_rectCombo, disabled, dropped, highlighted);
    CRect inside = m_rectCombo;
    inside.DeflateRect(2, 2);
    pDC->FillSolidRect(&inside, disabled ? kvoGlobalData.m_clrBtnFace : kvoGlobalData.m_clrWindow);
    // A disabled combo gets the button face colour and a one-pixel highlight frame inside the
    // border.
    if (disabled) pDC->Draw3dRect(&inside, kvoGlobalData.m_clrBtnHilite, kvoGlobalData.m_clrBtnHilite);
    look->OnDrawComboDropButton(pDC, m_rectButton, disabled, dropped, highlighted);

    // With an edit window the edit shows the text itself, so only the drop-down list style paints
    // its selection here.
    if (!m_strEdit.IsEmpty() && !m_pWndEdit) {
        CRect textRect = m_rectCombo;
        textRect.right = m_rectButton.left;
        textRect.DeflateRect(2, 2);
        // Owner-draw styles get a WM_DRAWITEM reflected to the combo window, describing the
        // selection field of the selected item, so the combo draws it into the bar's DC.
        if (m_dwStyle & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)) {
            DRAWITEMSTRUCT item{};
            item.CtlType = ODT_COMBOBOX;
            item.CtlID = m_nID;
            item.itemID = (UINT)m_iSelIndex;
            item.itemState = ODS_COMBOBOXEDIT | (disabled ? ODS_DISABLED : 0);
            item.hwndItem = m_pWndCombo->m_hWnd;
            item.hDC = pDC->GetSafeHdc();
            item.rcItem = textRect;
            item.itemData = (ULONG_PTR)GetItemData(m_iSelIndex);
            m_pWndCombo->SendMessage(WM_REFLECT_BASE + WM_DRAWITEM, m_nID, (LPARAM)&item);
        } else {
            const COLORREF old = pDC->SetTextColor(text);
            const int mode = pDC->SetBkMode(TRANSPARENT);
            ::DrawTextW(pDC->GetSafeHdc(), m_strEdit, -1, &textRect, DT_SINGLELINE | DT_VCENTER);
            pDC->SetBkMode(mode);
            pDC->SetTextColor(old);
        }
    }
    if (m_bText && !m_strText.IsEmpty()) {
        CRect label = rect;
        // The label is centred between the combo's bottom and the cell's bottom. Example: combo
        // bottom 24, cell bottom 40, label 13 high gives top (24 + 40 - 13) / 2 = 25.
        label.top = (m_rectCombo.bottom + rect.bottom - m_nLabelHeight) / 2;
        const COLORREF old = pDC->SetTextColor(text);
        const int mode = pDC->SetBkMode(TRANSPARENT);
        ::DrawTextW(pDC->GetSafeHdc(), m_strText, -1, &label, DT_CENTER | DT_WORDBREAK);
        pDC->SetBkMode(mode);
        pDC->SetTextColor(old);
    }
}

// Returns TRUE so the bar treats the press as handled; the edit takes focus when there is one,
// then the list opens.
BOOL CKvoPToolbarComboBoxButton::OnClick(CWnd* pWnd, BOOL) {
    if (!m_pWndCombo || !m_pWndCombo->m_hWnd || !m_bHorzShown) return FALSE;
    if (m_pWndEdit && m_pWndEdit->m_hWnd)
        m_pWndEdit->SetFocus();
    else
        m_pWndCombo->SetFocus();
    m_pWndCombo->ShowDropDown();
    if (pWnd && pWnd->m_hWnd) pWnd->InvalidateRect(&m_rect);
    return TRUE;
}

BOOL CKvoPToolbarComboBoxButton::NotifyCommand(int iNotifyCode) {
    if (!m_pWndCombo || !m_pWndCombo->m_hWnd) return FALSE;
    // A code of 0 only asks whether a live combo is there.
    if (iNotifyCode == 0) return TRUE;
    // Every handled notification repaints the button, since the look draws its state.
    if (m_pWndParent && m_pWndParent->m_hWnd) m_pWndParent->InvalidateRect(&m_rect);
    switch (iNotifyCode) {
    case CBN_SELCHANGE: {
        const int selection = m_pWndCombo->GetCurSel();
        // A selection change while browsing the list shows the item's text in the edit at once.
        if (m_pWndEdit && m_pWndEdit->m_hWnd && selection >= 0)
            m_pWndEdit->SetWindowText(ComboItemText(m_pWndCombo, selection));
        return TRUE;
    }
    case CBN_SETFOCUS:
        // Focus given to the combo moves to the edit when one exists.
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->SetFocus();
        return TRUE;
    case CBN_KILLFOCUS:
    case CBN_EDITUPDATE: return TRUE;
    case CBN_EDITCHANGE: {
        // The edit's text, when there is one, overrides the combo's; an exact match from after the
        // current selection is looked for first, then a prefix match with CB_FINDSTRING, and a
        // found item is selected.
        m_pWndCombo->GetWindowText(m_strEdit);
        if (m_pWndEdit && m_pWndEdit->m_hWnd) {
            m_pWndEdit->GetWindowText(m_strEdit);
            const int start = m_pWndCombo->GetCurSel();
            int found = m_pWndCombo->FindStringExact(start, m_strEdit);
            if (found == CB_ERR)
                found = (int)m_pWndCombo->SendMessage(CB_FINDSTRING, (WPARAM)start, (LPARAM)(LPCWSTR)m_strEdit);
            if (found != CB_ERR) m_pWndCombo->SetCurSel(found);
            m_pWndCombo->SetWindowText(m_strEdit);
        }
        // The typed text goes to every other combo with the same command, in its fields and
        // windows, and edit windows are written only when they differ.
        for (CKvoPToolbarComboBoxButton* other : Siblings()) {
            if (other->m_pWndCombo && other->m_pWndCombo->m_hWnd) other->m_pWndCombo->SetWindowText(m_strEdit);
            other->m_strEdit = m_strEdit;
            if (other->m_pWndEdit && other->m_pWndEdit->m_hWnd) {
                CString current;
                other->m_pWndEdit->GetWindowText(current);
                if (current != m_strEdit) other->m_pWndEdit->SetWindowText(m_strEdit);
            }
        }
        return TRUE;
    }
    case CBN_SELENDOK: {
        // A confirmed selection with none selected answers FALSE; otherwise text and index are
        // copied to this button's edit.
        m_iSelIndex = m_pWndCombo->GetCurSel();
        if (m_iSelIndex < 0) return FALSE;
        m_strEdit = ComboItemText(m_pWndCombo, m_iSelIndex);
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->SetWindowText(m_strEdit);
        for (CKvoPToolbarComboBoxButton* other : Siblings()) {
            // Siblings are told not to notify, so their SelectItem calls do not come back through
            // CBN_SELENDOK.
            other->SelectItem(m_iSelIndex, FALSE);
            if (other->m_pWndParent && other->m_pWndParent->m_hWnd)
                other->m_pWndParent->InvalidateRect(&other->m_rectCombo);
        }
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->SetFocus();
        return TRUE;
    }
    default: return FALSE;
    }
}

// Paints the edit or combo with the system window colours.
HBRUSH CKvoPToolbarComboBoxButton::OnCtlColor(CDC* pDC, UINT) {
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    return ::GetSysColorBrush(COLOR_WINDOW);
}

void CKvoPToolbarComboBoxButton::OnGlobalFontsChanged() {
    CKvoPToolbarButton::OnGlobalFontsChanged();
    if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->SendMessage(WM_SETFONT, (WPARAM)FrameworkFont());
    if (m_pWndCombo && m_pWndCombo->m_hWnd) m_pWndCombo->SendMessage(WM_SETFONT, (WPARAM)FrameworkFont());
}

void CKvoPToolbarComboBoxButton::SetStyle(UINT nStyle) {
    // After the base sets the style, both windows are enabled or disabled to match IsDisabled and
    // repainted.
    CKvoPToolbarButton::SetStyle(nStyle);
    const BOOL disabled = IsDisabled();
    for (CWnd* window : {static_cast<CWnd*>(m_pWndCombo), static_cast<CWnd*>(m_pWndEdit)}) {
        if (!window || !window->m_hWnd) continue;
        window->EnableWindow(!disabled);
        window->RedrawWindow();
    }
}

void CKvoPToolbarComboBoxButton::EnableWindow(BOOL bEnable) {
    if (m_pWndCombo && m_pWndCombo->m_hWnd) m_pWndCombo->EnableWindow(bEnable);
    if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->EnableWindow(bEnable);
}

BOOL CKvoPToolbarComboBoxButton::IsWindowVisible() {
    // Visible when either window has WS_VISIBLE.
    return (m_pWndCombo && m_pWndCombo->m_hWnd && (m_pWndCombo->GetStyle() & WS_VISIBLE)) ||
           (m_pWndEdit && m_pWndEdit->m_hWnd && (m_pWndEdit->GetStyle() & WS_VISIBLE));
}

BOOL CKvoPToolbarComboBoxButton::IsOwnerOf(HWND hwnd) {
    if (!hwnd) return FALSE;
    // The button owns a window that is its combo or edit, or any child of them.
    for (CWnd* window : {static_cast<CWnd*>(m_pWndCombo), static_cast<CWnd*>(m_pWndEdit)})
        if (window && window->m_hWnd && (window->m_hWnd == hwnd || ::IsChild(window->m_hWnd, hwnd))) return TRUE;
    return FALSE;
}

BOOL CKvoPToolbarComboBoxButton::HasFocus() const {
    if (!m_pWndCombo || !m_pWndCombo->m_hWnd) return FALSE;
    // An open drop-down list counts as focus even when the keyboard focus is elsewhere.
    if (m_pWndCombo->GetDroppedState()) return TRUE;
    HWND focus = ::GetFocus();
    for (CWnd* window : {static_cast<CWnd*>(m_pWndCombo), static_cast<CWnd*>(m_pWndEdit)})
        if (window && window->m_hWnd && (window->m_hWnd == focus || ::IsChild(window->m_hWnd, focus))) return TRUE;
    return FALSE;
}

// --- the edit --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvoPComboEdit, CEdit)
ON_WM_SETFOCUS()
ON_WM_KILLFOCUS()
ON_CONTROL_REFLECT(EN_CHANGE, OnChange)
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_WM_CONTEXTMENU()
ON_WM_PAINT()
END_MESSAGE_MAP()

void CKvoPComboEdit::OnSetFocus(CWnd*) {
    // Default lets the edit take focus first; the button then becomes hot and moves focus to the
    // edit via CBN_SETFOCUS.
    Default();
    m_combo.m_bIsHotEdit = TRUE;
    m_combo.NotifyCommand(CBN_SETFOCUS);
}

void CKvoPComboEdit::OnKillFocus(CWnd*) {
    Default();
    // Once the combo window is gone, for instance during DestroyWindows, the button is left
    // untouched.
    if (m_combo.m_pWndCombo && m_combo.m_pWndCombo->m_hWnd) {
        m_combo.m_bIsHotEdit = FALSE;
        m_combo.NotifyCommand(CBN_KILLFOCUS);
    }
}

// The edit's reflected EN_CHANGE becomes the button's CBN_EDITCHANGE, which syncs the combo and
// siblings.
void CKvoPComboEdit::OnChange() {
    m_combo.NotifyCommand(CBN_EDITCHANGE);
}

void CKvoPComboEdit::OnMouseMove(UINT, CPoint) {
    Default();
    m_combo.m_bIsHotEdit = TRUE;
    // A leave notification is asked for once per entry; m_bTracked keeps every move from asking
    // again.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        KvoTrackMouse(&track);
    }
}

LRESULT CKvoPComboEdit::OnMouseLeave(WPARAM, LPARAM) {
    m_bTracked = FALSE;
    // A focused edit stays hot after the mouse leaves.
    if (::GetFocus() != m_hWnd) m_combo.m_bIsHotEdit = FALSE;
    return 0;
}

void CKvoPComboEdit::OnContextMenu(CWnd*, CPoint point) {
    // With no context menu id the edit shows its standard menu; otherwise the resource menu is
    // shown at the point, sent to the edit's parent.
    if (m_combo.m_uiMenuResID == 0) {
        Default();
        return;
    }
    KvoShowResourceContextMenu(m_combo.m_uiMenuResID, point, GetParent(), m_hWnd);
}

void CKvoPComboEdit::OnPaint() {
    const CString prompt = m_combo.GetPrompt();
    // The prompt is drawn only on an empty, unfocused edit with a non-empty prompt; in every other
    // case the edit paints itself.
    if (GetWindowTextLength() > 0 || ::GetFocus() == m_hWnd || prompt.IsEmpty()) {
        Default();
        return;
    }
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    ::FillRect(dc.GetSafeHdc(), &client, ::GetSysColorBrush(COLOR_WINDOW));
    client.DeflateRect(1, 1);
    HGDIOBJ old = dc.SelectObject(FrameworkFont());
    dc.SetTextColor(kvoGlobalData.m_clrGrayedText);
    dc.SetBkMode(TRANSPARENT);
    ::DrawTextW(dc.GetSafeHdc(), prompt, -1, &client, DT_SINGLELINE | DT_VCENTER);
    dc.SelectObject(old);
}

BOOL CKvoPComboEdit::PreTranslateMessage(MSG* pMsg) {
    CComboBox* combo = m_combo.m_pWndCombo;
    if (!combo || !combo->m_hWnd) return CEdit::PreTranslateMessage(pMsg);
    const BOOL dropped = combo->GetDroppedState();
    // The wheel scrolls an open list instead of the edit.
    if (pMsg->message == WM_MOUSEWHEEL && dropped) {
        combo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
        return TRUE;
    }
    // Only plain key presses are handled here; Alt or Ctrl combinations take the edit's usual
    // path.
    if (pMsg->message != WM_KEYDOWN || (::GetKeyState(VK_MENU) & 0x8000) || (::GetKeyState(VK_CONTROL) & 0x8000))
        return CEdit::PreTranslateMessage(pMsg);
    switch (pMsg->wParam) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        // With the list closed, Up and Down open it; Page Up, Page Down, Home and End stay with
        // the edit.
        if (!dropped) {
            if (pMsg->wParam == VK_UP || pMsg->wParam == VK_DOWN) {
                combo->ShowDropDown();
                if (m_combo.m_pWndParent && m_combo.m_pWndParent->m_hWnd)
                    m_combo.m_pWndParent->InvalidateRect(&m_combo.m_rect);
                return TRUE;
            }
            break;
        }
        // With the list open, navigation keys go on to be forwarded to the combo like Return.
        [[fallthrough]];
    case VK_RETURN:
        SetFocus();
        if (dropped) {
            combo->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
            return TRUE;
        }
        // Return on a closed list stores the edit text and posts the command id as WM_COMMAND to
        // the combo's owner, or its parent, so the command runs after this key.
        if (pMsg->wParam == VK_RETURN) {
            GetWindowText(m_combo.m_strEdit);
            CWnd* target = combo->GetOwner();
            if (!target) target = combo->GetParent();
            if (target) target->PostMessage(WM_COMMAND, m_combo.m_nID, (LPARAM)combo->m_hWnd);
            return TRUE;
        }
        break;
    case VK_TAB:
        // Tab moves to the next tab item of the edit's parent.
        if (CWnd* parent = GetParent()) ::SetFocus(::GetNextDlgTabItem(parent->m_hWnd, m_hWnd, FALSE));
        return TRUE;
    case VK_ESCAPE:
        // Escape closes an open list and hands focus to the top-level window.
        if (dropped) combo->ShowDropDown(FALSE);
        if (CWnd* top = GetTopLevelParent()) top->SetFocus();
        return TRUE;
    }
    return CEdit::PreTranslateMessage(pMsg);
}

int CKvoPToolbarComboBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    // The base draws the image column and the text; the combo outline goes in what is left to the
    // right of the text.
    const int textWidth = CKvoPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    // A small combo right of the text, when at least 10 pixels are left for it.
    CRect combo(KvoCustomizeListTextRight(rect, textWidth) + 5, rect.top + 1, rect.right - 1, rect.bottom - 1);
    if (combo.Width() >= 10) {
        pDC->FillSolidRect(combo, kvoGlobalData.m_clrWindow);
        CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
        look->OnDrawComboBorder(pDC, combo, FALSE, FALSE, TRUE);
        CRect button = combo;
        button.DeflateRect(1, 1);
        // The drop button is square with the combo's inner height, but never starts left of the
        // combo.
        button.left = std::max(combo.left + 1, button.right - button.Height());
        look->OnDrawComboDropButton(pDC, button, FALSE, FALSE, FALSE);
    }
    // The whole row width is answered, since the drawn combo fills the rest of the row.
    return rect.Width();
}

void CKvoPToolbarComboBoxButton::OnAddToCustomizePage() {
    // A button added to the customization list takes items and settings from a button with the
    // same command found by KvoFindCommandPeer, when there is one.
    if (CKvoPToolbarButton* peer = KvoFindCommandPeer(*this)) CopyFrom(*peer);
}

BOOL CKvoPToolbarComboBoxButton::OnAddToolTip(CWnd* pWndParent, int iIndex, HWND hwndToolTip, LPCWSTR lpszText) {
    if (!pWndParent || !hwndToolTip) return FALSE;
    const CString text = KvoButtonTipText(*this, pWndParent, lpszText, m_bHorzShown);
    // A drop-down combo's edit takes the mouse over the button: the tool is the edit's.
    if ((m_dwStyle & 0x0003) == CBS_DROPDOWN && m_pWndEdit && m_pWndEdit->GetSafeHwnd())
        return KvoAddWindowTool(hwndToolTip, m_pWndEdit->m_hWnd, text);
    TOOLINFOW ti{};
    ti.cbSize = sizeof ti;
    // TTF_SUBCLASS lets the tooltip see the mouse messages of the toolbar window itself, and the
    // tool covers the button's rect there.
    ti.uFlags = TTF_SUBCLASS;
    ti.hwnd = pWndParent->GetSafeHwnd();
    ti.uId = (UINT_PTR)(iIndex + 1);
    ti.rect = Rect();
    ti.lpszText = const_cast<LPWSTR>(text.GetString());
    return (BOOL)::SendMessageW(hwndToolTip, TTM_ADDTOOLW, 0, (LPARAM)&ti);
}
