/*
 * A captioned list control: a static window whose top band shows its text and a row of owner-drawn
 * tool buttons on the right, with a list view filling the rest. The base class lays out the
 * caption, buttons and list, maps button clicks and accelerator keys to the new, delete, move-up
 * and move-down actions, and drives them through entry methods that the list-view box implements
 * over a CListCtrl. Setup runs once, either at WM_CREATE for a window being created or in
 * PreSubclassWindow for an existing static. Label editing goes through the list view's own editor:
 * BeginEntryEdit subclasses it and disables the buttons, and LVN_ENDLABELEDIT hands the result to
 * OnEntryEditDone, which drops a new entry left empty.
 */
#include "uiframework/frames/EditListBox.h"
#include "platform/Dc.h"
#include "platform/Module.h"
#include "uiframework/controls/Button.h"
#include "uiframework/core/CustomizeIds.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/KeyHelper.h"

IMPLEMENT_DYNAMIC(CKvoPEditListBase, CStatic)
IMPLEMENT_DYNAMIC(CKvoPEditListBox, CKvoPEditListBase)

namespace {

// The standard buttons: flag, pictures, tip, key and code, in the order they are added.
struct StandardButton {
    // The BGNL_BTN_ bit that AddStandardButtons tests against the caller's mask.
    UINT flag;
    // Bitmap used when high-colour images are off; imageHighColor is used when they are on.
    UINT image;
    UINT imageHighColor;
    UINT tip;
    WORD key;
    // Up and down carry FALT, so Alt+Up and Alt+Down move entries while plain arrows still move
    // the list's selection.
    BYTE modifiers;
    // Stored in m_ButtonCodes under the button's index; OnToolButton switches on it.
    int code;
};
// With all four flags the buttons get indices 0 to 3 and child ids 2 to 5; ArrangeControls lays
// them out right to left from the end, so new ends up leftmost.
const StandardButton kStandardButtons[] = {
    {CKvoPEditListBase::BGNL_BTN_NEW, IDB_KVOP_EDITLIST_NEW, IDB_KVOP_EDITLIST_NEW_HC, IDS_KVOP_EDITLIST_NEW, VK_INSERT,
     0, CKvoPEditListBase::CodeNew},
    {CKvoPEditListBase::BGNL_BTN_DELETE, IDB_KVOP_EDITLIST_DELETE, IDB_KVOP_EDITLIST_DELETE_HC,
     IDS_KVOP_EDITLIST_DELETE, VK_DELETE, 0, CKvoPEditListBase::CodeDelete},
    {CKvoPEditListBase::BGNL_BTN_UP, IDB_KVOP_EDITLIST_UP, IDB_KVOP_EDITLIST_UP_HC, IDS_KVOP_EDITLIST_UP, VK_UP, FALT,
     CKvoPEditListBase::CodeUp},
    {CKvoPEditListBase::BGNL_BTN_DOWN, IDB_KVOP_EDITLIST_DOWN, IDB_KVOP_EDITLIST_DOWN_HC, IDS_KVOP_EDITLIST_DOWN,
     VK_DOWN, FALT, CKvoPEditListBase::CodeDown},
};

// A built-in 12 x 12 picture for a standard button whose bitmap is not in the resources, on
// the light grey that buttons draw transparently: a sheet for new, a cross for delete and an
// arrow for up and down.
HBITMAP MakeStandardPicture(UINT imageId) {
    const int n = 12;
    HDC screen = ::GetDC(nullptr);
    HBITMAP hbmp = ::CreateCompatibleBitmap(screen, n, n);
    HDC dc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    // The screen DC is already released; on failure whichever object was made is freed and the
    // button gets no picture.
    if (!hbmp || !dc) {
        if (hbmp) ::DeleteObject(hbmp);
        if (dc) ::DeleteDC(dc);
        return nullptr;
    }
    HGDIOBJ old = ::SelectObject(dc, hbmp);
    CDC* pDC = CDC::FromHandle(dc);
    pDC->FillSolidRect(0, 0, n, n, RGB(192, 192, 192));
    const COLORREF ink = RGB(0, 0, 0);
    switch (imageId) {
    case IDB_KVOP_EDITLIST_NEW:
        // A white 7 x 10 sheet at (2, 1) with a black outline and a 3 x 3 coloured corner at its
        // top right.
        pDC->FillSolidRect(2, 1, 7, 10, RGB(255, 255, 255));
        pDC->Draw3dRect(2, 1, 7, 10, ink, ink);
        pDC->FillSolidRect(8, 1, 3, 3, RGB(255, 200, 0));
        break;
    case IDB_KVOP_EDITLIST_DELETE:
        // Two diagonals, each two pixels wide: for i = 2 the pixels are (2,2), (3,2), (9,2) and
        // (8,2), ending at i = 9 with (9,9), (10,9), (2,9) and (1,9).
        for (int i = 2; i < 10; ++i) {
            ::SetPixelV(dc, i, i, ink);
            ::SetPixelV(dc, i + 1, i, ink);
            ::SetPixelV(dc, 11 - i, i, ink);
            ::SetPixelV(dc, 10 - i, i, ink);
        }
        break;
    default: {
        // Every id other than new and delete draws an arrow: pointing up for the up id, down
        // otherwise.
        const BOOL up = imageId == IDB_KVOP_EDITLIST_UP;
        for (int row = 0; row < 5; ++row) {
            // Row r is a run of 2r + 1 pixels starting at x = 6 - r; the up arrow's tip is at y =
            // 3 and it widens to x 2..10 at y = 7, the down arrow mirrors this from y = 8 to y =
            // 4.
            const int y = up ? 3 + row : 8 - row;
            pDC->FillSolidRect(6 - row, y, 2 * row + 1, 1, ink);
        }
        break;
    }
    }
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return hbmp;
}

// The modifier flags (FCONTROL, FALT, FSHIFT) of the keys held now.
UINT HeldModifiers() {
    // The high bit of GetAsyncKeyState is set while the key is down; the result is compared with
    // the modifier byte kept in m_ButtonKeys.
    UINT mods = 0;
    if (::GetAsyncKeyState(VK_CONTROL) & 0x8000) mods |= FCONTROL;
    if (::GetAsyncKeyState(VK_MENU) & 0x8000) mods |= FALT;
    if (::GetAsyncKeyState(VK_SHIFT) & 0x8000) mods |= FSHIFT;
    return mods;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// The in-place editor

void CKvoPInPlaceLabelEdit::OnBrowse() {
    if (!m_pOwner) return;
    // The owner's browse handler may destroy the editor, so focus returns only if its window still
    // exists.
    HWND hWnd = m_hWnd;
    m_pOwner->OnBrowseButton();
    if (::IsWindow(hWnd)) ::SetFocus(hWnd);
}

LRESULT CKvoPInPlaceLabelEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_WINDOWPOSCHANGING:
        // The list view keeps resizing its label editor to the text; in place the editor
        // keeps the width the list gave it.
        if (m_bInPlace) reinterpret_cast<WINDOWPOS*>(lParam)->flags |= SWP_NOSIZE;
        break;
    case WM_NCCALCSIZE:
        // In place, the non-client size is left to CWnd's default processing instead of
        // CKvoPBrowseEdit's.
        if (m_bInPlace) return CWnd::DefWindowProc(message, wParam, lParam);
        break;
    }
    return CKvoPBrowseEdit::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// The base: caption and buttons

CKvoPEditListBase::CKvoPEditListBase() = default;

// The control owns its buttons and its copy of the caption font.
CKvoPEditListBase::~CKvoPEditListBase() {
    for (CKvoPButton* pButton : m_Buttons) delete pButton;
    delete m_pFont;
}

BOOL CKvoPEditListBase::Create(LPCWSTR lpszText, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The flag lasts only for this call, during which PreSubclassWindow runs and defers Init to
    // the WM_CREATE handler.
    m_bCreating = TRUE;
    const BOOL ok = CStatic::Create(lpszText, dwStyle, rect, pParentWnd, nID);
    m_bCreating = FALSE;
    return ok;
}

void CKvoPEditListBase::PreSubclassWindow() {
    CStatic::PreSubclassWindow();
    // A window being created is set up at WM_CREATE; an existing static (a dialog's) now.
    if (!m_bCreating) Init();
}

void CKvoPEditListBase::Init() {
    ModifyStyle(0, 0x0A);
    // Without a list window nothing is laid out, and later ArrangeControls calls return early.
    if (CreateListWindow()) ArrangeControls();
}

CKvoPButton* CKvoPEditListBase::GetButton(int nIndex) const {
    return nIndex >= 0 && nIndex < (int)m_Buttons.size() ? m_Buttons[nIndex] : nullptr;
}

// Keys are packed as MAKELONG(key, modifiers); 0 means the button has no key or the index is out
// of range.
DWORD CKvoPEditListBase::GetButtonKey(int nIndex) const {
    return nIndex >= 0 && nIndex < (int)m_ButtonKeys.size() ? m_ButtonKeys[nIndex] : 0;
}

BOOL CKvoPEditListBase::AddStandardButtons(UINT uiBtns) {
    const BOOL highColor = kvoGlobalData.IsHighColorImages();
    BOOL ok = TRUE;
    // AddToolButton is called before ok is tested, so every flagged button is tried even after one
    // fails; the result is FALSE if any failed.
    for (const StandardButton& b : kStandardButtons) {
        if (!(uiBtns & b.flag)) continue;
        CString tip;
        tip.LoadString(b.tip);
        ok = AddToolButton(highColor ? b.imageHighColor : b.image, tip, b.key, b.modifiers, b.code) && ok;
    }
    // The flags are recorded even when a button failed; OnToolButton does nothing while no
    // standard buttons were ever requested.
    m_uiStandardBtns |= uiBtns;
    return ok;
}

BOOL CKvoPEditListBase::AddToolButton(UINT uiImageId, LPCWSTR lpszTooltip, WORD wKeyAccelerator, BYTE fVirt,
                                      int nCode) {
    // The button is a child of this window, so the window must exist first.
    if (!::IsWindow(m_hWnd)) return FALSE;
    auto* pButton = new CKvoPButton;
    if (!pButton->Create(L"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, CRect(0, 0, 0, 0), this,
                         (UINT)m_Buttons.size() + 2)) {
        delete pButton;
        return FALSE;
    }
    pButton->m_bGrayDisabled = m_bGrayButtons;
    pButton->m_bDrawFocus = FALSE;

    HINSTANCE module = AfxGetResourceHandle();
    if (HBITMAP hbmp = (HBITMAP)::LoadImageW(module, MAKEINTRESOURCEW(uiImageId), IMAGE_BITMAP, 0, 0, 0)) {
        pButton->SetImage(hbmp, TRUE);
    } else {
        // The standard pictures are drawn when the module carries none (high-colour ids
        // fall back to the ordinary ones).
        static const std::pair<UINT, UINT> kFallback[] = {{IDB_KVOP_EDITLIST_NEW_HC, IDB_KVOP_EDITLIST_NEW},
                                                          {IDB_KVOP_EDITLIST_DELETE_HC, IDB_KVOP_EDITLIST_DELETE},
                                                          {IDB_KVOP_EDITLIST_UP_HC, IDB_KVOP_EDITLIST_UP},
                                                          {IDB_KVOP_EDITLIST_DOWN_HC, IDB_KVOP_EDITLIST_DOWN}};
        // A missing high-colour bitmap falls back to its ordinary id, then only ids in the
        // NEW..DOWN range are drawn; for example a missing UP_HC image becomes the drawn up arrow,
        // and any other id gets no picture.
        UINT id = uiImageId;
        for (const auto& f : kFallback)
            if (f.first == uiImageId) id = f.second;
        if (id >= IDB_KVOP_EDITLIST_NEW && id <= IDB_KVOP_EDITLIST_DOWN)
            if (HBITMAP drawn = MakeStandardPicture(id)) pButton->SetImage(drawn, TRUE);
    }

    if (lpszTooltip && *lpszTooltip) {
        CString tip = lpszTooltip;
        // The key name is appended in parentheses; FVIRTKEY is added because the key is a
        // virtual-key code.
        if (wKeyAccelerator) {
            ACCEL accel{};
            accel.fVirt = (BYTE)(fVirt | FVIRTKEY);
            accel.key = wKeyAccelerator;
            CString keyText;
            CKvoPKeyHelper(&accel).Format(keyText);
            tip += L" (";
            tip += keyText;
            tip += L")";
        }
        pButton->SetTooltip(tip);
    }

    // The first button's size fixes m_sizeButton for all; later buttons are laid out at that size
    // whatever their content.
    const CSize size = pButton->SizeToContent();
    if (m_Buttons.empty()) m_sizeButton = size;

    m_Buttons.push_back(pButton);
    // m_ButtonKeys stays parallel to m_Buttons; a code of 0 is not stored, so such a button's
    // clicks do nothing in OnToolButton.
    m_ButtonKeys.push_back(wKeyAccelerator ? MAKELONG(wKeyAccelerator, fVirt) : 0);
    if (nCode) m_ButtonCodes[(int)m_Buttons.size() - 1] = nCode;

    ArrangeControls();
    return TRUE;
}

// Own copy from WM_SETFONT first, then the parent's font, else null, which leaves the DC's current
// font.
HFONT CKvoPEditListBase::GetCaptionFont() const {
    if (m_pFont && m_pFont->GetSafeHandle()) return (HFONT)m_pFont->GetSafeHandle();
    HWND parent = ::GetParent(m_hWnd);
    return parent ? (HFONT)::SendMessageW(parent, WM_GETFONT, 0, 0) : nullptr;
}

void CKvoPEditListBase::ArrangeControls() {
    HWND hList = GetListWindow();
    if (!hList || !::IsWindow(m_hWnd)) return;

    CRect rectClient;
    GetClientRect(&rectClient);
    m_rectCaption = rectClient;

    HFONT hFont = GetCaptionFont();
    ::SendMessageW(hList, WM_SETFONT, (WPARAM)hFont, FALSE);

    TEXTMETRICW tm{};
    {
        CClientDC dc(this);
        HGDIOBJ old = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
        dc.GetTextMetrics(&tm);
        if (old) ::SelectObject(dc.m_hDC, old);
    }
    // Caption height is the larger of the button height and 4/3 of the text height: tmHeight 15
    // gives 20, but a 22-pixel button makes it 22.
    const int captionHeight = std::max<int>(m_sizeButton.cy, tm.tmHeight * 4 / 3);
    m_rectCaption.bottom = m_rectCaption.top + captionHeight;

    // Buttons go right to left from 1 pixel inside the right edge, inset 1 pixel top and bottom:
    // client right 200 and width 20 put the last button at x 179 and the one before at 159.
    int x = rectClient.right - m_sizeButton.cx - 1;
    for (auto it = m_Buttons.rbegin(); it != m_Buttons.rend(); ++it) {
        (*it)->MoveWindow(x, m_rectCaption.top + 1, m_sizeButton.cx, captionHeight - 2, TRUE);
        x -= m_sizeButton.cx;
    }

    ::MoveWindow(hList, rectClient.left, m_rectCaption.bottom, rectClient.Width(),
                 std::max(0, (int)(rectClient.bottom - m_rectCaption.bottom)), TRUE);
    // The column is refitted after the list has its new size.
    FitListColumn();
}

void CKvoPEditListBase::OnPaintCaption() {
    CPaintDC dc(this);
    // The caption band gets a sunken edge and its text 5 pixels in, grayed while the control is
    // disabled.
    dc.FillSolidRect(&m_rectCaption, kvoGlobalData.m_clrBtnFace);
    dc.Draw3dRect(&m_rectCaption, kvoGlobalData.m_clrBtnShadow, kvoGlobalData.m_clrBtnHilite);

    CString text;
    GetWindowText(text);
    CRect rectText = m_rectCaption;
    rectText.DeflateRect(5, 0);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(IsWindowEnabled() ? kvoGlobalData.m_clrBtnText : kvoGlobalData.m_clrGrayedText);
    HFONT hFont = GetCaptionFont();
    HGDIOBJ old = hFont ? ::SelectObject(dc.m_hDC, hFont) : nullptr;
    dc.DrawText(text, &rectText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    if (old) ::SelectObject(dc.m_hDC, old);
}

void CKvoPEditListBase::EnableButtons(BOOL bEnable) {
    for (CKvoPButton* pButton : m_Buttons) pButton->EnableWindow(bEnable);
}

BOOL CKvoPEditListBase::PressButtonOfKey(UINT uiKey, UINT uiModifiers) {
    for (size_t i = 0; i < m_ButtonKeys.size(); ++i) {
        const DWORD key = m_ButtonKeys[i];
        // The modifier set must match exactly: Alt+Up matches the up button, Ctrl+Alt+Up matches
        // none; entries without a key are skipped.
        if (key && LOWORD(key) == uiKey && ((key >> 16) & 0xFF) == uiModifiers) {
            OnToolButton((int)i);
            return TRUE;
        }
    }
    return FALSE;
}

void CKvoPEditListBase::OnToolButton(int iButton) {
    // Buttons added through AddToolButton without a code, or before any standard button was
    // requested, do nothing.
    if (!m_uiStandardBtns) return;
    const auto code = m_ButtonCodes.find(iButton);
    if (code == m_ButtonCodes.end()) return;

    const int sel = GetSelectedEntry();
    switch (code->second) {
    case CodeDelete:
        if (sel >= 0 && CanDeleteEntry(sel)) DeleteEntry(sel);
        break;
    case CodeNew: StartNewEntry(); break;
    case CodeUp:
    case CodeDown: {
        if (sel < 0) break;
        const BOOL up = code->second == CodeUp;
        // Moving the first entry up or the last entry down is ignored.
        if ((up && sel == 0) || (!up && sel == CountEntries() - 1)) break;

        // A move is a delete and a reinsert with redraw off; m_bNotify is off during the delete so
        // the selection change it causes is not reported through OnEntrySelected.
        SendMessage(WM_SETREDRAW, FALSE);
        CString text;
        ReadEntryText(text, sel);
        const DWORD_PTR data = ReadEntryData(sel);
        m_bNotify = FALSE;
        DeleteEntry(sel);
        m_bNotify = TRUE;
        // After the delete, sel + 1 lands past the former neighbour: with three entries, moving
        // entry 1 down deletes it and reinserts at 2, the end; moving it up reinserts at 0.
        const int at = InsertEntry(text, data, up ? sel - 1 : sel + 1);
        SelectEntry(at);
        SendMessage(WM_SETREDRAW, TRUE);
        ::RedrawWindow(GetListWindow(), nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
        // The hooks receive the entry's new index.
        if (up)
            OnEntryMovedUp(at);
        else
            OnEntryMovedDown(at);
        break;
    }
    }
}

void CKvoPEditListBase::OnListKey(UINT uiKey, UINT uiModifiers) {
    // Only unmodified Space or F2 starts editing the selected entry.
    if (uiModifiers) return;
    if (uiKey == VK_SPACE || uiKey == VK_F2) {
        const int sel = GetSelectedEntry();
        if (sel >= 0) BeginEntryEdit(sel);
    }
}

void CKvoPEditListBase::OnEntryEditDone(const CString* pstrText) {
    const int sel = GetSelectedEntry();
    if (sel >= 0) {
        // Cancelled (null) or empty text leaves an existing entry unchanged but removes a new one;
        // m_bNewItem is cleared in every case.
        if (pstrText && !pstrText->IsEmpty()) {
            WriteEntryText(sel, *pstrText);
            if (m_bNewItem)
                OnEntryAdded(sel);
            else
                OnEntryRelabelled(sel);
        } else if (m_bNewItem) {
            DeleteEntry(sel);
        }
    }
    m_bNewItem = FALSE;
}

void CKvoPEditListBase::StartNewEntry() {
    // The empty entry goes at the end; if editing never gives it text, OnEntryEditDone deletes it.
    const int at = InsertEntry(L"", 0, -1);
    if (at < 0) return;
    SelectEntry(at);
    m_bNewItem = TRUE;
    BeginEntryEdit(at);
}

LRESULT CKvoPEditListBase::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_CREATE: {
        // -1 means creation was refused, so Init is skipped.
        const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
        if (result != -1) Init();
        return result;
    }
    case WM_COMMAND: {
        // lParam is the sending child; focus moves to the list before the action so keys keep
        // working there.
        HWND from = (HWND)lParam;
        for (size_t i = 0; i < m_Buttons.size(); ++i) {
            if (from && m_Buttons[i]->m_hWnd == from) {
                if (HWND hList = GetListWindow()) ::SetFocus(hList);
                OnToolButton((int)i);
                return 0;
            }
        }
        break;
    }
    case WM_SETFOCUS:
        if (HWND hList = GetListWindow()) ::SetFocus(hList);
        return 0;
    // All keys are wanted so the dialog does not take the keys meant for the list.
    case WM_GETDLGCODE: return DLGC_WANTALLKEYS;
    // Nothing is erased here; WM_PAINT fills the caption and the list and buttons cover the rest.
    case WM_ERASEBKGND: return TRUE;
    case WM_ENABLE: {
        const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
        for (CKvoPButton* pButton : m_Buttons) {
            // Disabled buttons are always grayed; enabled ones follow m_bGrayButtons.
            pButton->m_bGrayDisabled = !wParam || m_bGrayButtons;
            pButton->EnableWindow((BOOL)wParam);
        }
        if (HWND hList = GetListWindow()) ::EnableWindow(hList, (BOOL)wParam);
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        return result;
    }
    case WM_SETFONT: {
        const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
        LOGFONTW lf{};
        // The font is recreated from its LOGFONT so the control owns its copy; a null font reverts
        // the caption to the parent's font.
        delete m_pFont;
        m_pFont = nullptr;
        if (wParam && ::GetObjectW((HFONT)wParam, sizeof lf, &lf)) {
            m_pFont = new CFont;
            m_pFont->CreateFontIndirect(&lf);
        }
        if (::IsWindow(m_hWnd)) {
            ArrangeControls();
            // LOWORD(lParam) is the redraw flag of WM_SETFONT.
            if (LOWORD(lParam))
                RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        }
        return result;
    }
    // Answers with its own copy, or null when it has none.
    case WM_GETFONT: return (LRESULT)(m_pFont ? m_pFont->GetSafeHandle() : nullptr);
    case WM_SIZE: {
        const LRESULT result = CStatic::WindowProc(message, wParam, lParam);
        ArrangeControls();
        return result;
    }
    case WM_PAINT: OnPaintCaption(); return 0;
    case WM_DRAWITEM:
        // Unhandled items fall through to the static's processing.
        if (KvoDrawOwnerButton((LPDRAWITEMSTRUCT)lParam)) return TRUE;
        break;
    }
    return CStatic::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------------------
// The list-view box

CKvoPEditListBox::~CKvoPEditListBox() {
    // The editor is unsubclassed before the list that owns it is deleted.
    if (m_wndEdit.m_hWnd) m_wndEdit.UnsubclassWindow();
    delete m_pWndList;
}

CWnd* CKvoPEditListBox::CreateListWindow() {
    // The list is created once; later calls return it.
    if (m_pWndList) return m_pWndList;
    AfxInitCommonControls();
    auto* pList = new CListCtrl;
    if (!pList->CreateEx(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"", 0x5000420D, CRect(0, 0, 0, 0), this, IdList)) {
        delete pList;
        return nullptr;
    }
    m_pWndList = pList;
    // Full-row selection and a single column with an empty header.
    m_pWndList->SetExtendedStyle(LVS_EX_FULLROWSELECT);
    m_pWndList->InsertColumn(0, L"");
    return m_pWndList;
}

void CKvoPEditListBox::FitListColumn() {
    if (!m_pWndList) return;
    CRect rect;
    m_pWndList->GetClientRect(&rect);
    m_pWndList->SetColumnWidth(
        0, std::max(0, rect.Width() - 2 * ::GetSystemMetrics(SM_CXEDGE) - ::GetSystemMetrics(SM_CXVSCROLL)));
}

int CKvoPEditListBox::InsertEntry(const CString& strText, DWORD_PTR dwData, int iIndex) {
    if (!m_pWndList) return -1;
    // A negative index appends; the image -1 is I_IMAGECALLBACK, so the list asks for images
    // through LVN_GETDISPINFO.
    const int at = m_pWndList->InsertItem(iIndex < 0 ? m_pWndList->GetItemCount() : iIndex, strText, -1);
    if (at < 0) return -1;
    m_pWndList->SetItemData(at, dwData);
    // The first entry of an empty list is selected at once.
    if (at == 0) SelectEntry(0);
    return at;
}

// Answers TRUE whenever the entry was deleted (not only when another entry took over the
// selection), so that a caller can tell a refusal from success.
BOOL CKvoPEditListBox::DeleteEntry(int iIndex) {
    if (!m_pWndList) return FALSE;
    // Whether the entry was selected is checked before it goes; afterwards the entry now at that
    // index, or the new last one, takes the selection: deleting selected entry 2 of 3 selects
    // entry 1.
    const BOOL wasSelected = iIndex == GetSelectedEntry();
    if (!m_pWndList->DeleteItem(iIndex)) return FALSE;
    const int left = m_pWndList->GetItemCount();
    if (wasSelected && left > 0) SelectEntry(std::min(iIndex, left - 1));
    return TRUE;
}

int CKvoPEditListBox::CountEntries() const {
    // -1 without a list, so callers can tell that apart from an empty list.
    return m_pWndList ? m_pWndList->GetItemCount() : -1;
}

int CKvoPEditListBox::GetSelectedEntry() const {
    // The first selected entry, or -1 when none is.
    return m_pWndList ? m_pWndList->GetNextItem(-1, LVNI_SELECTED) : -1;
}

void CKvoPEditListBox::SelectEntry(int iItem) {
    if (!m_pWndList) return;
    // Selected and focused together, then scrolled into view.
    m_pWndList->SetItemState(iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    m_pWndList->EnsureVisible(iItem, FALSE);
}

void CKvoPEditListBox::ReadEntryText(CString& strText, int iIndex) const {
    strText = m_pWndList ? m_pWndList->GetItemText(iIndex, 0) : CString();
}

void CKvoPEditListBox::WriteEntryText(int iIndex, const CString& strText) {
    if (m_pWndList) m_pWndList->SetItemText(iIndex, 0, strText);
}

DWORD_PTR CKvoPEditListBox::ReadEntryData(int iIndex) const {
    return m_pWndList ? m_pWndList->GetItemData(iIndex) : 0;
}

void CKvoPEditListBox::WriteEntryData(int iIndex, DWORD_PTR dwData) {
    if (m_pWndList) m_pWndList->SetItemData(iIndex, dwData);
}

BOOL CKvoPEditListBox::BeginEntryEdit(int iIndex) {
    if (!m_pWndList) return FALSE;
    // Any earlier editor is detached and unsubclassed before a new label edit starts.
    m_wndEdit.Attach(nullptr, FALSE);
    if (m_wndEdit.m_hWnd) m_wndEdit.UnsubclassWindow();

    m_pWndList->SetFocus();
    // The list needs the focus for label editing; a null handle means the list refused.
    HWND hEdit = (HWND)m_pWndList->SendMessage(LVM_EDITLABELW, (WPARAM)iIndex);
    if (!hEdit) return FALSE;

    // Subclassing puts CKvoPInPlaceLabelEdit's WindowProc in front of the list's editor.
    m_wndEdit.SubclassWindow(hEdit);
    if (m_bBrowseButton) m_wndEdit.EnableBrowseButton(TRUE, L"...");

    CRect rectList, rectEdit;
    m_pWndList->GetClientRect(&rectList);
    m_wndEdit.GetWindowRect(&rectEdit);
    m_pWndList->ScreenToClient(&rectEdit);
    // Width is the list's client width less four border widths and a scroll-bar width; the height
    // and position are kept.
    const int width = rectList.Width() - 2 * 2 * ::GetSystemMetrics(SM_CXBORDER) - ::GetSystemMetrics(SM_CXVSCROLL);
    m_wndEdit.SetWindowPos(nullptr, 0, 0, width, rectEdit.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);

    m_wndEdit.Attach(this, TRUE);
    // The buttons stay disabled until LVN_ENDLABELEDIT re-enables them.
    EnableButtons(FALSE);
    return TRUE;
}

BOOL CKvoPEditListBox::OnListNotify(NMHDR* pHdr, LRESULT* pResult) {
    *pResult = 0;
    switch (pHdr->code) {
    case LVN_KEYDOWN: {
        const auto* key = reinterpret_cast<NMLVKEYDOWN*>(pHdr);
        // LVN_KEYDOWN carries only the key, so the modifiers are read now; a button's key wins
        // over Space and F2.
        const UINT mods = HeldModifiers();
        if (!PressButtonOfKey(key->wVKey, mods)) OnListKey(key->wVKey, mods);
        return TRUE;
    }
    case NM_DBLCLK: {
        const int sel = GetSelectedEntry();
        if (sel < 0) {
            // A double-click where no entry is selected starts a new entry, but only when the new
            // button was requested.
            if (m_uiStandardBtns & BGNL_BTN_NEW) StartNewEntry();
        } else {
            BeginEntryEdit(sel);
        }
        return TRUE;
    }
    case LVN_GETDISPINFOW: {
        auto* info = reinterpret_cast<NMLVDISPINFOW*>(pHdr);
        // Images come from EntryImage for each entry the list asks about.
        if (info->item.mask & LVIF_IMAGE) info->item.iImage = EntryImage(info->item.iItem);
        return TRUE;
    }
    // TRUE with a result of 0 lets the label edit begin.
    case LVN_BEGINLABELEDITW: return TRUE;
    case LVN_ENDLABELEDITW: {
        const auto* info = reinterpret_cast<NMLVDISPINFOW*>(pHdr);
        // pszText is null when the edit was cancelled.
        if (info->item.pszText) {
            const CString text = info->item.pszText;
            OnEntryEditDone(&text);
        } else {
            OnEntryEditDone(nullptr);
        }
        m_wndEdit.Attach(nullptr, FALSE);
        EnableButtons(TRUE);
        // The entry's text was written above (or the entry is gone): the list keeps its own.
        *pResult = FALSE;
        return TRUE;
    }
    case LVN_ITEMCHANGED: {
        const auto* info = reinterpret_cast<NMLISTVIEW*>(pHdr);
        // Only changes of the selected bit are reported, and not while a move has m_bNotify off.
        if ((info->uChanged & LVIF_STATE) && ((info->uNewState ^ info->uOldState) & LVIS_SELECTED) && m_bNotify)
            OnEntrySelected();
        return TRUE;
    }
    }
    return FALSE;
}

LRESULT CKvoPEditListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NOTIFY) {
        auto* pHdr = reinterpret_cast<NMHDR*>(lParam);
        LRESULT result = 0;
        // Only notifications from this control's own list, by both id and handle, are handled
        // here; everything else goes to the base.
        if (pHdr && pHdr->idFrom == IdList && pHdr->hwndFrom == GetListWindow() && OnListNotify(pHdr, &result))
            return result;
    }
    return CKvoPEditListBase::WindowProc(message, wParam, lParam);
}

BOOL CKvoPEditListBox::PreTranslateMessage(MSG* pMsg) {
    if (m_pWndList && pMsg->hwnd == m_pWndList->m_hWnd) {
        // With Alt held the keyboard gives system keys, which the list view does not report:
        // the buttons' Alt keys are taken here.
        if (pMsg->message == WM_SYSKEYDOWN && PressButtonOfKey((UINT)pMsg->wParam, HeldModifiers())) return TRUE;
        // While the editor is open, clicks pass through to it.
        const BOOL editing = m_pWndList->SendMessage(LVM_GETEDITCONTROL) != 0;
        // A click on the label of the entry already selected and focused is swallowed and the
        // mouse captured; the edit then starts on the button-up, so the list does not begin its
        // own edit.
        if (pMsg->message == WM_LBUTTONDOWN && !editing && ::GetFocus() == m_pWndList->m_hWnd) {
            m_ptClick = CPoint(-1, -1);
            const CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
            UINT flags = 0;
            const int item = m_pWndList->HitTest(pt, &flags);
            if (item >= 0 && (flags & LVHT_ONITEMLABEL) &&
                m_pWndList->GetItemState(item, LVIS_SELECTED | LVIS_FOCUSED) == (LVIS_SELECTED | LVIS_FOCUSED)) {
                m_ptClick = pt;
                SetCapture();
                return TRUE;
            }
        }
    }
    // Under capture the button-up may reach this control or the list, so either is accepted while
    // a click is pending.
    if (pMsg->message == WM_LBUTTONUP && m_ptClick.x != -1 &&
        (pMsg->hwnd == m_hWnd || (m_pWndList && pMsg->hwnd == m_pWndList->m_hWnd))) {
        ReleaseCapture();
        CPoint pt((short)LOWORD(pMsg->lParam), (short)HIWORD(pMsg->lParam));
        // Points from this control are mapped into list coordinates before the hit test.
        if (pMsg->hwnd != m_pWndList->m_hWnd) ::MapWindowPoints(pMsg->hwnd, m_pWndList->m_hWnd, &pt, 1);
        const CPoint start = m_ptClick;
        m_ptClick = CPoint(-1, -1);
        const int item = m_pWndList->HitTest(pt);
        // Editing starts only if the mouse stayed on an entry within the drag thresholds: with
        // SM_CXDRAG 4, a 3-pixel move still counts as a click.
        if (item >= 0 && std::abs(pt.x - start.x) < ::GetSystemMetrics(SM_CXDRAG) &&
            std::abs(pt.y - start.y) < ::GetSystemMetrics(SM_CYDRAG))
            BeginEntryEdit(item);
        // The button-up is swallowed whenever a click was pending, whether or not editing started.
        return TRUE;
    }
    return CKvoPEditListBase::PreTranslateMessage(pMsg);
}
