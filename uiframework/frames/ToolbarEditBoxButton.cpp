/*
 * An edit-box toolbar button that owns a child edit window on its toolbar and keeps a copy of the
 * edit's text in m_strContents. It serializes its width, style and text, plus a menu id and
 * calculator flag when the workspace data version calls for them. It moves, sizes, shows and hides
 * the edit to follow the button's rectangle. Through EN_UPDATE it pushes new text into every other
 * edit-box button with the same command. CKvoPToolbarEditCtrl is the edit itself: it updates the
 * button's hot state, moves focus on Tab and Escape, and keeps Ctrl clipboard keys for itself. The
 * edit exists only after OnChangeParentWnd has given the button a parent with a window.
 */
#include "uiframework/frames/ToolbarEditBoxButton.h"
#include <algorithm>
#include "platform/Archive.h"
#include "uiframework/frames/ContextMenuManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarWindowButtons.h"
#include "uiframework/looks/VisualManager.h"
#include "uiframework/frames/Workspace.h"

// Registers the class for archive creation at schema 1; VERSIONABLE_SCHEMA lets loading accept
// records written under other schema numbers.
IMPLEMENT_SERIAL(CKvoPToolbarEditBoxButton, CKvoPToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

constexpr DWORD kDefaultEditStyle = WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL;
constexpr int kDefaultWidth = 150;

// The stored data version decides which later fields a record holds.
int DataVersion() {
    // Without a workspace the version is -1, so neither StoresMenuId nor StoresCalculator holds
    // and records carry only the basic fields.
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    return workspace ? workspace->GetDataVersion() : -1;
}
BOOL StoresMenuId() {
    const int version = DataVersion();
    // Version 0x60410 stores the menu id, while exactly 0x70000 does not.
    return version > 0x6040F && version != 0x70000;
}
BOOL StoresCalculator() {
    const int version = DataVersion();
    // The calculator threshold is higher than the menu-id one, so any record holding the
    // calculator flag also holds the menu id.
    return version > 0x6071F && version != 0x70000;
}

HFONT FrameworkFont() {
    return (HFONT)kvoGlobalData.m_fontRegular.GetSafeHandle();
}

int TextHeight() {
    return kvoGlobalData.m_nTextHeightHorz;
}

}  // namespace

CKvoPToolbarEditBoxButton::CKvoPToolbarEditBoxButton() : m_dwStyle(kDefaultEditStyle) {
    m_bLocked = TRUE;
}

CKvoPToolbarEditBoxButton::CKvoPToolbarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CKvoPToolbarButton(uiID, iImage), m_dwStyle(dwStyle | WS_CHILD | WS_VISIBLE) {
    // A width of 0 selects the 150-pixel default.
    m_iWidth = iWidth == 0 ? kDefaultWidth : iWidth;
    m_bLocked = TRUE;
}

// The button owns its edit: the window is destroyed if it still exists, then the object is
// deleted.
CKvoPToolbarEditBoxButton::~CKvoPToolbarEditBoxButton() {
    if (m_pWndEdit) {
        if (m_pWndEdit->m_hWnd) m_pWndEdit->DestroyWindow();
        delete m_pWndEdit;
    }
}

// OnMove, OnDraw, OnClick and HaveHotBorder treat the edit as present only when its window exists
// and carries WS_VISIBLE.
BOOL CKvoPToolbarEditBoxButton::IsEditVisible() const {
    return m_pWndEdit && m_pWndEdit->m_hWnd && (m_pWndEdit->GetStyle() & WS_VISIBLE);
}

// --- storage and copies --------------------------------------------------------------------

void CKvoPToolbarEditBoxButton::Serialize(CArchive& ar) {
    // The base fields come first, so loading reads them back in the same order they were written.
    CKvoPToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        CString text;
        // The text is read from the live edit; with no edit window an empty string is written.
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->GetWindowText(text);
        ar << (int)m_iWidth << (DWORD)m_dwStyle << text;
        if (StoresMenuId()) ar << (DWORD)m_uiMenuResID;
        if (StoresCalculator()) ar << (DWORD)m_bCalculator;
        return;
    }
    int width = 0;
    DWORD style = 0;
    // Loaded text goes into m_strContents, and OnChangeParentWnd puts it into a new edit whose own
    // text is empty.
    ar >> width >> style >> m_strContents;
    if (StoresMenuId()) {
        DWORD menu = 0;
        ar >> menu;
        m_uiMenuResID = menu;
    }
    if (StoresCalculator()) {
        DWORD calculator = 0;
        ar >> calculator;
        m_bCalculator = calculator != 0;
    }
    m_iWidth = width;
    // The rectangle's width follows the loaded width.
    m_rect.right = m_rect.left + width;
    m_dwStyle = style;
}

void CKvoPToolbarEditBoxButton::CopyFrom(const CKvoPToolbarButton& s) {
    CKvoPToolbarButton::CopyFrom(s);
    // DYNAMIC_DOWNCAST takes a non-const pointer; when the source is not an edit-box button, only
    // the base fields are copied.
    const auto* src = DYNAMIC_DOWNCAST(CKvoPToolbarEditBoxButton, const_cast<CKvoPToolbarButton*>(&s));
    if (!src) return;
    m_dwStyle = src->m_dwStyle;
    m_iWidth = src->m_iWidth;
    m_strContents = src->m_strContents;
    m_uiMenuResID = src->m_uiMenuResID;
    m_bCalculator = src->m_bCalculator;
}

// --- the edit window ---------------------------------------------------------------------

CKvoPToolbarEditCtrl* CKvoPToolbarEditBoxButton::CreateEdit(CWnd* pWndParent, const CRect& rect) {
    // The edit keeps a reference to this button and uses m_nID as its control id. If creation
    // fails, the object is freed and null is returned.
    auto* edit = new CKvoPToolbarEditCtrl(*this);
    if (!edit->Create(m_dwStyle, rect, pWndParent, m_nID)) {
        delete edit;
        return nullptr;
    }
    if (m_bCalculator) edit->EnableCalculatorButton();
    return edit;
}

void CKvoPToolbarEditBoxButton::SetContents(const CString& strContents) {
    // The early return for equal text ends the chain NotifyCommand starts: each peer's
    // SetWindowText raises EN_UPDATE, which calls back here with the same text and stops.
    if (m_strContents == strContents) return;
    m_strContents = strContents;
    if (m_pWndEdit && m_pWndEdit->m_hWnd) {
        // m_bChangingText makes NotifyCommand return FALSE for the EN_UPDATE this change produces.
        m_bChangingText = TRUE;
        m_pWndEdit->SetWindowText(m_strContents);
        m_bChangingText = FALSE;
    }
}

// The result is in the parent's client coordinates, grown by one pixel on every side; it stays
// empty when there is no edit.
void CKvoPToolbarEditBoxButton::GetEditBorder(CRect& rectBorder) const {
    rectBorder.SetRectEmpty();
    if (!m_pWndEdit || !m_pWndEdit->m_hWnd) return;
    m_pWndEdit->GetWindowRect(&rectBorder);
    if (CWnd* parent = m_pWndEdit->GetParent()) parent->ScreenToClient(&rectBorder);
    rectBorder.InflateRect(1, 1);
}

void CKvoPToolbarEditBoxButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarButton::OnChangeParentWnd(pWndParent);
    if (m_pWndEdit && m_pWndEdit->m_hWnd) {
        // When the edit already sits on the new parent, it is kept as is. Otherwise its text is
        // saved before the window is destroyed.
        if (pWndParent && ::GetParent(m_pWndEdit->m_hWnd) == pWndParent->GetSafeHwnd()) return;
        m_pWndEdit->GetWindowText(m_strContents);
        m_pWndEdit->DestroyWindow();
    }
    delete m_pWndEdit;
    m_pWndEdit = nullptr;
    // A parent without a window leaves the button with no edit.
    if (!pWndParent || !pWndParent->m_hWnd) return;
    CRect rect = m_rect;
    // For example, m_rect (0,0,150,22) gives (3,1,147,1+text height) before OnMove centres the
    // edit.
    rect.DeflateRect(3, 1);
    rect.bottom = rect.top + TextHeight();
    m_pWndEdit = CreateEdit(pWndParent, rect);
    if (!m_pWndEdit) return;
    OnMove();
    m_pWndEdit->SendMessage(WM_SETFONT, (WPARAM)FrameworkFont());
    CString text;
    m_pWndEdit->GetWindowText(text);
    // Text already in the new edit wins; otherwise the stored contents are written in, marked as a
    // programmatic change.
    if (!text.IsEmpty()) {
        m_strContents = text;
    } else {
        m_bChangingText = TRUE;
        m_pWndEdit->SetWindowText(m_strContents);
        m_bChangingText = FALSE;
    }
}

void CKvoPToolbarEditBoxButton::OnMove() {
    if (!IsEditVisible()) return;
    // For example, a height of 30, no label and a text height of 16 give an offset of 7. A
    // negative result is clamped to 0, and the width leaves 3 pixels on each side.
    const int offset = std::max(0, ((int)m_rect.Height() - m_nLabelHeight - TextHeight()) / 2);
    m_pWndEdit->SetWindowPos(nullptr, m_rect.left + 3, m_rect.top + offset, m_rect.Width() - 6, TextHeight(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    // A start of -1 clears any selection, and the caret is then scrolled into view.
    m_pWndEdit->SendMessage(EM_SETSEL, (WPARAM)-1, 0);
    m_pWndEdit->SendMessage(EM_SCROLLCARET);
}

void CKvoPToolbarEditBoxButton::OnSize(int iSize) {
    m_iWidth = iSize;
    m_rect.right = m_rect.left + iSize;
    OnMove();
}

void CKvoPToolbarEditBoxButton::OnShow(BOOL bShow) {
    if (m_pWndEdit && m_pWndEdit->m_hWnd) {
        if (bShow) {
            m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
            OnMove();
        } else {
            m_pWndEdit->ShowWindow(SW_HIDE);
        }
    }
    // OnShowEditbox is called even when no edit window exists.
    OnShowEditbox(bShow);
}

SIZE CKvoPToolbarEditBoxButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    // A hidden button takes no room and hides its edit.
    if (!IsVisible()) {
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->ShowWindow(SW_HIDE);
        OnShowEditbox(FALSE);
        return CSize(0, 0);
    }
    // m_bHorzShown is remembered for OnDraw and GetInvalidateRect.
    m_bHorzShown = bHorz;
    // On a vertical toolbar the edit is hidden and the button is sized like an ordinary one.
    if (!bHorz) {
        if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->ShowWindow(SW_HIDE);
        OnShowEditbox(FALSE);
        m_nLabelHeight = 0;
        return CKvoPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    }
    if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->ShowWindow(SW_SHOWNOACTIVATE);
    OnShowEditbox(TRUE);
    m_nLabelHeight = 0;
    if (m_bText && !m_strText.IsEmpty()) {
        // The label is measured word-wrapped to the button width and added below the default
        // height.
        CRect label(0, 0, m_iWidth, sizeDefault.cy);
        ::DrawTextW(pDC->GetSafeHdc(), m_strText, -1, &label, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
        m_nLabelHeight = label.Height();
        m_nLabelWidth = label.Width();
    }
    return CSize(m_iWidth, sizeDefault.cy + m_nLabelHeight);
}

void CKvoPToolbarEditBoxButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                       BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                       BOOL bGrayDisabledButtons) {
    if (!IsEditVisible()) {
        CKvoPToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
        return;
    }
    // In customize mode, disabled means not editable; otherwise it means TBBS_DISABLED. SetStyle
    // uses the same rule.
    const BOOL disabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    CRect border;
    GetEditBorder(border);
    CKvoPVisualManager::GetInstance()->OnDrawEditBorder(pDC, border, disabled, TRUE);
    if (m_bText && !m_strText.IsEmpty() && m_bHorzShown) {
        CRect label = rect;
        // For example, rect.bottom 40, border.bottom 24 and a label height of 14 give a top of 25.
        label.top = (rect.bottom + border.bottom - m_nLabelHeight) / 2;
        const COLORREF color = disabled ? kvoGlobalData.m_clrGrayedText : kvoGlobalData.m_clrBtnText;
        // The text colour and background mode are restored after the label is drawn.
        const COLORREF old = pDC->SetTextColor(color);
        const int mode = pDC->SetBkMode(TRANSPARENT);
        ::DrawTextW(pDC->GetSafeHdc(), m_strText, -1, &label, DT_CENTER | DT_WORDBREAK);
        pDC->SetBkMode(mode);
        pDC->SetTextColor(old);
    }
}

const CRect CKvoPToolbarEditBoxButton::GetInvalidateRect() const {
    // With a label shown, the invalidated area is centred on the label's width.
    if (m_bText && !m_strText.IsEmpty() && m_bHorzShown)
        return CRect((m_rect.left + m_rect.right - m_nLabelWidth) / 2, m_rect.top,
                     (m_nLabelWidth + m_rect.left + m_rect.right) / 2, m_rect.bottom + m_nLabelHeight + m_rect.top);
    return m_rect;
}

BOOL CKvoPToolbarEditBoxButton::NotifyCommand(int iNotifyCode) {
    // Only EN_UPDATE from a live edit is handled; any other code returns FALSE.
    if (iNotifyCode != EN_UPDATE || !m_pWndEdit || !m_pWndEdit->m_hWnd) return FALSE;
    m_pWndEdit->GetWindowText(m_strContents);
    std::vector<CKvoPToolbarButton*> buttons;
    CKvoPToolBar::GetCommandButtons(m_nID, buttons);
    for (CKvoPToolbarButton* button : buttons) {
        auto* other = DYNAMIC_DOWNCAST(CKvoPToolbarEditBoxButton, button);
        if (other && other != this) other->SetContents(m_strContents);
    }
    // Returns FALSE when the update came from SetContents or OnChangeParentWnd writing the text.
    return !m_bChangingText;
}

BOOL CKvoPToolbarEditBoxButton::OnClick(CWnd*, BOOL) {
    return IsEditVisible();
}

BOOL CKvoPToolbarEditBoxButton::HaveHotBorder() const {
    // No hot border is drawn while the edit shows, since OnDraw draws the edit border instead.
    return !IsEditVisible();
}

HBRUSH CKvoPToolbarEditBoxButton::OnCtlColor(CDC* pDC, UINT) {
    // The system window colours are used whatever the control type.
    pDC->SetTextColor(::GetSysColor(COLOR_WINDOWTEXT));
    pDC->SetBkColor(::GetSysColor(COLOR_WINDOW));
    return ::GetSysColorBrush(COLOR_WINDOW);
}

void CKvoPToolbarEditBoxButton::OnGlobalFontsChanged() {
    CKvoPToolbarButton::OnGlobalFontsChanged();
    if (m_pWndEdit && m_pWndEdit->m_hWnd) m_pWndEdit->SendMessage(WM_SETFONT, (WPARAM)FrameworkFont());
}

void CKvoPToolbarEditBoxButton::SetStyle(UINT nStyle) {
    CKvoPToolbarButton::SetStyle(nStyle);
    if (!m_pWndEdit || !m_pWndEdit->m_hWnd) return;
    // Enables the edit by the same rule OnDraw uses to grey it.
    const BOOL disabled = s_bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    m_pWndEdit->EnableWindow(!disabled);
}

// --- the edit ------------------------------------------------------------------------------

LRESULT CKvoPToolbarEditCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETFOCUS:
    case WM_KILLFOCUS: {
        // The base handles focus first. Hot state then follows focus, and the button area is
        // invalidated so its border redraws.
        const LRESULT result = CKvoPBrowseEdit::WindowProc(message, wParam, lParam);
        m_buttonEdit.m_bIsHotEdit = message == WM_SETFOCUS;
        if (CWnd* parent = m_buttonEdit.GetParentWnd(); parent && parent->m_hWnd)
            parent->InvalidateRect(&m_buttonEdit.m_rect);
        return result;
    }
    case WM_MOUSEMOVE: {
        const LRESULT result = CKvoPBrowseEdit::WindowProc(message, wParam, lParam);
        m_buttonEdit.m_bIsHotEdit = TRUE;
        // TME_LEAVE is requested once per entry; WM_MOUSELEAVE clears m_bTracked so the next move
        // requests it again.
        if (!m_bTracked) {
            m_bTracked = TRUE;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
            KvoTrackMouse(&track);
        }
        return result;
    }
    case WM_MOUSELEAVE:
        m_bTracked = FALSE;
        // The edit stays hot while it still has focus.
        if (::GetFocus() != m_hWnd) m_buttonEdit.m_bIsHotEdit = FALSE;
        return 0;
    case WM_CONTEXTMENU: {
        // Without a menu id, the base window procedure shows its own context menu.
        if (m_buttonEdit.m_uiMenuResID == 0) break;
        // Coordinates are cast to short so negative screen positions on other monitors survive.
        KvoShowResourceContextMenu(m_buttonEdit.m_uiMenuResID, CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)),
                                   GetParent(), m_hWnd);
        return 0;
    }
    }
    return CKvoPBrowseEdit::WindowProc(message, wParam, lParam);
}

BOOL CKvoPToolbarEditCtrl::PreTranslateMessage(MSG* pMsg) {
    if (pMsg->message == WM_KEYDOWN) {
        switch (pMsg->wParam) {
        case VK_TAB:
            // Tab moves focus to the parent's next tab item and Escape returns it to the top-level
            // window; both keys are consumed.
            if (CWnd* parent = GetParent()) ::SetFocus(::GetNextDlgTabItem(parent->m_hWnd, m_hWnd, FALSE));
            return TRUE;
        case VK_ESCAPE:
            if (CWnd* top = GetTopLevelParent()) top->SetFocus();
            return TRUE;
        }
        // The edit's own clipboard and undo keys win over the program's accelerators.
        if (::GetFocus() == m_hWnd && (::GetKeyState(VK_CONTROL) & 0x8000)) {
            // The Ctrl test uses the high bit of GetKeyState, which is set while the key is down.
            UINT message = 0;
            switch (pMsg->wParam) {
            case VK_DELETE: message = WM_CLEAR; break;
            case 'C': message = WM_COPY; break;
            case 'V': message = WM_PASTE; break;
            case 'X': message = WM_CUT; break;
            case 'Z': message = EM_UNDO; break;
            }
            if (message) {
                // The command goes straight to the edit, and TRUE stops further translation.
                SendMessage(message);
                return TRUE;
            }
        }
    }
    return CKvoPBrowseEdit::PreTranslateMessage(pMsg);
}

int CKvoPToolbarEditBoxButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    // The base draws the command text and returns its width.
    const int textWidth = CKvoPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    // A small sunken edit at the right end: the room right of the text, at least 8 pixels.
    const int room = rect.right - KvoCustomizeListTextRight(rect, textWidth);
    // For example, 5 pixels of room gives an 8-pixel box and 30 gives 30. The box is then inset by
    // 2 and 3 pixels, and the whole row width is returned.
    CRect edit(rect.right - (room > 7 ? room : 8), rect.top, rect.right, rect.bottom);
    edit.DeflateRect(2, 3);
    pDC->FillSolidRect(edit, kvoGlobalData.m_clrWindow);
    pDC->DrawEdge(edit, EDGE_SUNKEN, BF_RECT);
    return rect.Width();
}

void CKvoPToolbarEditBoxButton::OnAddToCustomizePage() {
    // When KvoFindCommandPeer returns a button, its width, style, contents, menu id and calculator
    // flag are copied.
    if (CKvoPToolbarButton* peer = KvoFindCommandPeer(*this)) CopyFrom(*peer);
}

BOOL CKvoPToolbarEditBoxButton::OnAddToolTip(CWnd* pWndParent, int, HWND hwndToolTip, LPCWSTR lpszText) {
    // The tooltip is attached to the edit window; without one, FALSE is returned.
    if (!m_pWndEdit || !m_pWndEdit->GetSafeHwnd()) return FALSE;
    return KvoAddWindowTool(hwndToolTip, m_pWndEdit->m_hWnd, KvoButtonTipText(*this, pWndParent, lpszText, TRUE));
}
