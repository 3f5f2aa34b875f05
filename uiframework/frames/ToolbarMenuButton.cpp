/*
 * Implements a toolbar button that holds its menu as an owned, ordered list of sub-item buttons,
 * and that can be drawn either as a toolbar button or as one item of a popup menu. CreateFromMenu
 * turns a Windows menu into that list, and CreateMenu builds a new Windows menu back from it.
 * Serialize, CopyFrom and CompareWith walk the same list. OnChangeParentWnd must run before sizing
 * and drawing, because it sets m_bMenuMode and m_bDrawDownArrow, and those pick the measuring and
 * painting paths. m_pPopupMenu is the shared open-popup state: OpenPopupMenu sets it, OnCancelMode
 * clears it, and OnClick and OnDraw read it.
 */
#include "uiframework/frames/ToolbarMenuButton.h"
#include <algorithm>
#include "platform/Archive.h"
#include "platform/Frame.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/KeyboardManager.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/MenuHash.h"
#include "uiframework/core/TearOffManager.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/Workspace.h"
#include "uiframework/frames/TopFrame.h"

// Registers the class for dynamic creation and archive reading, which ReadObject in Serialize and
// CreateObject in CreateFromMenu rely on.
IMPLEMENT_SERIAL(CKvoPToolbarMenuButton, CKvoPToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {

// Serialize compares the data version with these: the palette fields are written from
// kVersionPalette on, and when reading they are skipped at exactly kVersionWithoutPalette.
const int kVersionPalette = 0x60520;
const int kVersionWithoutPalette = 0x70000;

// Storing and loading use this same function to choose the record layout. With no workspace it
// returns -1, so the palette fields are neither written nor read.
int MenuButtonDataVersion() {
    if (CKvoPMenuHash::IsActive()) return kVersionPalette;  // the menu cache keeps every field
    CKvoPWorkspace* workspace = KvoGetWorkspace();
    return workspace ? workspace->GetDataVersion() : -1;
}

CSize MenuImageSize() {
    return CKvoPToolBar::GetMenuImageSize();
}

// A menu item's text starts this far from the item's left edge, after the image column.
int MenuTextLeft() {
    return 3 * CKvoPVisualManager::GetInstance()->GetMenuImageMargin() + MenuImageSize().cx + 6;
}

// Room kept at a menu item's right edge for the submenu arrow.
int MenuArrowRoom() {
    return CKvoPMenuImages::Size().cx + 3;
}

enum class ArrowWay { Right, Left, Down };

// A filled triangle in the text colour, centred in rect: drawn with lines, so it shows
// whatever fonts the system has.
void DrawMenuArrow(CDC* pDC, const CRect& rect, ArrowWay way, COLORREF colour) {
    // With half = 3 the lines at steps 0..3 are 7, 5, 3 and 1 pixels long, since LineTo leaves out
    // its end point. For Right they sit at x = centre.x - 1 .. centre.x + 2, so the tip points
    // right.
    const int half = 3;  // the triangle is 2 * half + 1 pixels across its base
    const CPoint centre = rect.CenterPoint();
    // The old pen is selected back in before the pen is deleted, because a pen still selected into
    // a device context cannot be deleted.
    HPEN pen = ::CreatePen(PS_SOLID, 1, colour);
    HGDIOBJ oldPen = ::SelectObject(*pDC, pen);
    for (int i = 0; i <= half; ++i) {
        const int reach = half - i;  // the line at step i runs from -reach to +reach
        switch (way) {
        case ArrowWay::Right:
            ::MoveToEx(*pDC, centre.x - half / 2 + i, centre.y - reach, nullptr);
            ::LineTo(*pDC, centre.x - half / 2 + i, centre.y + reach + 1);
            break;
        case ArrowWay::Left:
            ::MoveToEx(*pDC, centre.x + half / 2 - i, centre.y - reach, nullptr);
            ::LineTo(*pDC, centre.x + half / 2 - i, centre.y + reach + 1);
            break;
        case ArrowWay::Down:
            ::MoveToEx(*pDC, centre.x - reach, centre.y - half / 2 + i, nullptr);
            ::LineTo(*pDC, centre.x + reach + 1, centre.y - half / 2 + i);
            break;
        }
    }
    ::SelectObject(*pDC, oldPen);
    ::DeleteObject(pen);
}

}  // namespace

// Used for dynamic creation; Serialize or CopyFrom fills the sub-items afterwards.
CKvoPToolbarMenuButton::CKvoPToolbarMenuButton() {
    m_nStyle = TBBS_BUTTON;
}

// hMenu is only read into sub-items and is not kept, so the caller still owns it.
CKvoPToolbarMenuButton::CKvoPToolbarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText, BOOL bUserButton) {
    m_nStyle = TBBS_BUTTON;
    m_nID = uiID;
    m_bUserButton = bUserButton;
    SetImage(iImage);
    m_strText = lpszText ? lpszText : L"";
    CreateFromMenu(hMenu);
}

CKvoPToolbarMenuButton::~CKvoPToolbarMenuButton() {
    // Detaches the open popup so that it no longer points at this button once the button is
    // destroyed.
    if (m_pPopupMenu) m_pPopupMenu->m_pParentBtn = nullptr;
    RemoveAllSubItems();
    // Releases the tear-off id that SetTearOff counted in.
    if (m_uiTearOffBarID && kvoTearOffManager) kvoTearOffManager->SetInUse(m_uiTearOffBarID, FALSE);
}

void CKvoPToolbarMenuButton::SetTearOff(UINT uiBarID) {
    // An unchanged id returns at once, so the manager's in-use mark is not set or cleared twice.
    // Id 0 means no tear-off. With no manager, the id is stored without being counted.
    if (m_uiTearOffBarID == uiBarID) return;
    if (kvoTearOffManager) {
        if (m_uiTearOffBarID) kvoTearOffManager->SetInUse(m_uiTearOffBarID, FALSE);
        if (uiBarID) kvoTearOffManager->SetInUse(uiBarID, TRUE);
    }
    m_uiTearOffBarID = uiBarID;
}

void CKvoPToolbarMenuButton::RemoveAllSubItems() {
    // The list owns its sub-items, so each one is deleted here.
    for (CKvoPToolbarButton* item : m_listCommands) delete item;
    m_listCommands.clear();
}

// --- storage and copies

void CKvoPToolbarMenuButton::Serialize(CArchive& ar) {
    // The base button's record comes first, and reading has to keep that same order.
    CKvoPToolbarButton::Serialize(ar);
    const int version = MenuButtonDataVersion();
    if (ar.IsStoring()) {
        ar << (DWORD)m_uiTearOffBarID;
        if (version >= kVersionPalette) ar << (DWORD)m_bMenuPaletteMode << (int)m_nPaletteRows;
        ar.WriteCount((DWORD)m_listCommands.size());
        // WriteObject stores each sub-item's class with it, so ReadObject can recreate the same
        // subclass later.
        for (CKvoPToolbarButton* item : m_listCommands) ar.WriteObject(item);
        return;
    }
    // Clears any existing items before loading, so loaded items are not added after old ones.
    RemoveAllSubItems();
    DWORD tearOff = 0;
    ar >> tearOff;
    // Goes through SetTearOff so that the loaded id is counted in with the tear-off manager.
    SetTearOff(tearOff);
    if (version >= kVersionPalette && version != kVersionWithoutPalette) {
        DWORD palette = 0;
        // Defaults to 1 row, matching the field's initial value.
        int rows = 1;
        ar >> palette >> rows;
        m_bMenuPaletteMode = palette != 0;
        m_nPaletteRows = rows;
    }
    const DWORD count = ar.ReadCount();
    for (DWORD i = 0; i < count; i++) {
        CObject* object = ar.ReadObject(RUNTIME_CLASS(CKvoPToolbarButton));
        // A null object is skipped, so the list can end up shorter than the stored count.
        if (object) m_listCommands.push_back(static_cast<CKvoPToolbarButton*>(object));
    }
}

void CKvoPToolbarMenuButton::CopyFrom(const CKvoPToolbarButton& s) {
    CKvoPToolbarButton::CopyFrom(s);
    // Returns null when the source is not a menu button; then only the base fields are copied and
    // the existing sub-items stay.
    const auto* src = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, const_cast<CKvoPToolbarButton*>(&s));
    if (!src) return;
    m_bDefault = src->m_bDefault;
    m_bMenuOnly = src->m_bMenuOnly;
    m_bIsRadio = src->m_bIsRadio;
    // The message window is shared by pointer, not owned.
    m_pWndMessage = src->m_pWndMessage;
    m_bMenuPaletteMode = src->m_bMenuPaletteMode;
    m_nPaletteRows = src->m_nPaletteRows;
    m_bQuickCustomMode = src->m_bQuickCustomMode;
    m_bShowAtRightSide = src->m_bShowAtRightSide;
    SetTearOff(src->m_uiTearOffBarID);
    RemoveAllSubItems();
    // A deep copy: each sub-item is created from its own runtime class, so subclasses survive, and
    // this button owns the copies.
    for (CKvoPToolbarButton* item : src->m_listCommands) {
        auto* copy = static_cast<CKvoPToolbarButton*>(item->GetRuntimeClass()->CreateObject());
        if (!copy) continue;
        copy->CopyFrom(*item);
        m_listCommands.push_back(copy);
    }
}

BOOL CKvoPToolbarMenuButton::CompareWith(const CKvoPToolbarButton& o) const {
    // Only the id and the sub-item tree are compared. Text, style and image are left to the
    // sub-items' own CompareWith, which is applied pairwise in list order.
    if (m_nID != o.m_nID) return FALSE;
    const auto* other = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, const_cast<CKvoPToolbarButton*>(&o));
    if (!other || other->m_listCommands.size() != m_listCommands.size()) return FALSE;
    for (size_t i = 0; i < m_listCommands.size(); i++)
        if (!m_listCommands[i]->CompareWith(*other->m_listCommands[i])) return FALSE;
    return TRUE;
}

void CKvoPToolbarMenuButton::ResetImageToDefault() {
    CKvoPToolbarButton::ResetImageToDefault();
    // Recurses through the whole tree of sub-items.
    for (CKvoPToolbarButton* item : m_listCommands) item->ResetImageToDefault();
}

// --- menus

void CKvoPToolbarMenuButton::CreateFromMenu(HMENU hMenu) {
    // The list is cleared first, so a handle that is not a valid menu leaves the button with no
    // items.
    RemoveAllSubItems();
    if (!::IsMenu(hMenu)) return;
    const UINT defaultId = ::GetMenuDefaultItem(hMenu, FALSE, GMDI_USEDISABLED);
    const int count = ::GetMenuItemCount(hMenu);
    for (int i = 0; i < count; i++) {
        // Items are created as this object's own class, so a subclass builds its sub-items as that
        // subclass. Example: a menu with a popup "File", an item 100 marked default and a
        // separator gives sub-items with ids -1 (holding File's items), 100 with m_bDefault set,
        // and 0 as TBBS_SEPARATOR.
        auto* item = static_cast<CKvoPToolbarMenuButton*>(GetRuntimeClass()->CreateObject());
        if (!item) continue;
        const UINT state = ::GetMenuState(hMenu, i, MF_BYPOSITION);
        HMENU sub = ::GetSubMenu(hMenu, i);
        item->m_nID = sub ? (UINT)-1 : ::GetMenuItemID(hMenu, i);
        item->m_nStyle = TBBS_BUTTON;
        if (!sub && (state & MF_SEPARATOR)) {
            item->m_nID = 0;
            item->m_nStyle = TBBS_SEPARATOR;
        }
        // A call with a null buffer returns the length without the terminator, so the second call
        // gets length + 1 characters.
        const int length = ::GetMenuStringW(hMenu, i, nullptr, 0, MF_BYPOSITION);
        if (length > 0) {
            std::wstring text((size_t)length + 1, L'\0');
            ::GetMenuStringW(hMenu, i, text.data(), length + 1, MF_BYPOSITION);
            item->m_strText = text.c_str();
        }
        if (sub) {
            // The tear-off id is taken based on the item's text before its sub-menu is read
            // recursively.
            item->SetTearOff(KvoTakeTearOffId(item->m_strText));
            item->CreateFromMenu(sub);
        } else if (item->m_nID == defaultId && defaultId != (UINT)-1)
            item->m_bDefault = TRUE;
        if (state & MF_MENUBREAK) item->m_nStyle |= KVO_TBBS_BREAK;
        // Separators (id 0) never get the disabled style.
        if ((state & (MF_GRAYED | MF_DISABLED)) && item->m_nID != 0) item->m_nStyle |= TBBS_DISABLED;
        m_listCommands.push_back(item);
    }
}

HMENU CKvoPToolbarMenuButton::CreateMenu() const {
    // A plain command button with no items and without m_bMenuOnly gets no menu at all.
    if (m_listCommands.empty() && HasRealCommand() && !m_bMenuOnly) return nullptr;
    HMENU menu = ::CreatePopupMenu();
    if (!menu) return nullptr;
    for (const CKvoPToolbarButton* item : m_listCommands) {
        UINT flags = MF_STRING;
        if (item->m_nStyle & KVO_TBBS_BREAK) flags |= MF_MENUBREAK;
        if (item->m_nStyle & TBBS_DISABLED) flags |= MF_DISABLED;
        const auto* menuItem = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, const_cast<CKvoPToolbarButton*>(item));
        // Tear-off sub-menus are marked with MF_MENUBARBREAK.
        if (menuItem && menuItem->IsTearOffMenu()) flags |= MF_MENUBARBREAK;
        BOOL ok;
        if (item->m_nID == 0) {
            ok = ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        } else if (item->m_nID == (UINT)-1 && menuItem) {
            HMENU sub = menuItem->CreateMenu();
            const CString text = KvoMarkTearOffText(menuItem->m_uiTearOffBarID, item->m_strText);
            ok = sub && ::AppendMenuW(menu, flags | MF_POPUP, (UINT_PTR)sub, text.GetString());
            // A sub-menu that could not be appended belongs to no parent yet, so it is destroyed
            // here. Once appended, it is destroyed together with its parent.
            if (!ok && sub) ::DestroyMenu(sub);
        } else {
            ok = ::AppendMenuW(menu, flags, item->m_nID, item->m_strText.GetString());
            if (ok && menuItem && menuItem->m_bDefault) ::SetMenuDefaultItem(menu, item->m_nID, FALSE);
        }
        // Any failed item discards the whole menu, so the caller receives either a complete menu
        // or null.
        if (!ok) {
            ::DestroyMenu(menu);
            return nullptr;
        }
    }
    return menu;
}

CKvoPPopupMenu* CKvoPToolbarMenuButton::CreatePopupMenu() {
    return new CKvoPPopupMenu;
}

// Only one popup can be open at a time. A null window falls back to the parent bar.
BOOL CKvoPToolbarMenuButton::OpenPopupMenu(CWnd* pWnd) {
    if (m_pPopupMenu) return FALSE;
    if (!pWnd) pWnd = m_pWndParentBar;
    if (!pWnd) return FALSE;
    HMENU menu = CreateMenu();
    // A null menu is accepted only when IsEmptyMenuAllowed; the popup then opens with no items.
    if (!menu && !IsEmptyMenuAllowed()) return FALSE;
    CKvoPPopupMenu* popup = CreatePopupMenu();
    if (!popup) {
        if (menu) ::DestroyMenu(menu);
        return FALSE;
    }
    // If the popup already has items of its own, the menu built from the sub-items is destroyed
    // and the popup's items are used.
    if (popup->GetMenuItemCount() > 0 && menu) {
        ::DestroyMenu(menu);
        menu = nullptr;
    }
    CRect rect = m_rect;
    pWnd->ClientToScreen(&rect);
    CPoint point;
    int direction = 1;
    auto* popupBar = DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, pWnd);
    auto* menuBar = DYNAMIC_DOWNCAST(CKvoPMenuBar, pWnd);
    // Inside a popup menu, the sub-menu opens just right of the parent popup window (direction 3),
    // or left of it (direction 4) when the layout is right-to-left.
    if (popupBar) {
        CKvoPPopupMenu* parentPopup = DYNAMIC_DOWNCAST(CKvoPPopupMenu, popupBar->GetParent());
        CRect parentRect = rect;
        if (parentPopup) parentPopup->GetWindowRect(&parentRect);
        point = CPoint(parentRect.right + 1, rect.top - 2);
        direction = 3;
        if (parentPopup && (parentPopup->GetExStyle() & WS_EX_LAYOUTRTL)) {
            point.x = parentRect.left - 1;
            direction = 4;
        }
    } else if (!menuBar || menuBar->IsHorizontal()) {
        if (m_bShowAtRightSide)
            point = CPoint(rect.right - 2, rect.top);
        else if (popup->m_bRightAlign)
            point = CPoint(rect.right - 2, rect.bottom - 1);
        else
            point = CPoint(rect.left, rect.bottom - 1);
    } else {
        // On a vertical menu bar it opens to the right of the button.
        point = CPoint(rect.right, rect.top);
        direction = 3;
    }
    popup->m_pParentBtn = this;
    popup->m_DropDirection = direction;
    // Set before Create, so IsDroppedDown and the popup's parent button are already in place while
    // the window is created. It is cleared again if creation fails.
    m_pPopupMenu = popup;
    if (!popup->Create(pWnd, point.x, point.y, menu, FALSE, FALSE)) {
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    // Without a message window of its own, a nested popup takes its holder's, so commands from
    // sub-menus go to the same window.
    if (m_pWndMessage) {
        popup->m_pMessageWnd = m_pWndMessage;
    } else if (popupBar) {
        if (CKvoPPopupMenu* holder = DYNAMIC_DOWNCAST(CKvoPPopupMenu, popupBar->GetParent()))
            popup->m_pMessageWnd = holder->m_pMessageWnd;
    }
    return TRUE;
}

BOOL CKvoPToolbarMenuButton::OpenPopupMenuAtFirstItem(CWnd* pWnd) {
    if (!m_pPopupMenu && !OpenPopupMenu(pWnd)) return FALSE;
    // VK_HOME selects the first item. TRUE is also returned when a popup was already open.
    if (m_pPopupMenu) m_pPopupMenu->SendMessage(WM_KEYDOWN, VK_HOME);
    return TRUE;
}

BOOL CKvoPToolbarMenuButton::IsSplitClick(BOOL bDelay) const {
    return m_bDrawDownArrow && !bDelay && !m_bMenuMode && HasRealCommand();
}

BOOL CKvoPToolbarMenuButton::IsCursorOnArrow(CWnd* pWnd) const {
    CRect arrow = m_rect;
    // The arrow strip is the glyph width, doubled for large icons, plus 2. For example, a 9-pixel
    // glyph gives 11 pixels, or 20 with large icons.
    const int glyph = CKvoPMenuImages::Size().cx * (CKvoPToolBar::IsLargeIcons() ? 2 : 1) + 2;
    if (m_bHorz)
        arrow.left = arrow.right - glyph;
    else
        arrow.top = arrow.bottom - glyph;
    POINT cursor;
    ::GetCursorPos(&cursor);
    // m_rect is in the bar's client coordinates, so the cursor is converted into them. With a null
    // pWnd it stays in screen coordinates.
    if (pWnd) pWnd->ScreenToClient(&cursor);
    return arrow.PtInRect(cursor);
}

BOOL CKvoPToolbarMenuButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    // Reset on every click; OnDraw reads this flag to avoid showing the command part as pressed.
    m_bClickedOnMenu = FALSE;
    if (IsSplitClick(bDelay)) {
        m_bClickedOnMenu = IsCursorOnArrow(pWnd);
        // A split click outside the arrow strip returns FALSE without opening anything.
        if (!m_bClickedOnMenu) return FALSE;
    }
    // A plain command button with no arrow and without m_bMenuOnly does not open a menu.
    if (!m_bClickedOnMenu && HasRealCommand() && !m_bDrawDownArrow && !m_bMenuOnly) return FALSE;

    // A second click while the popup is open closes it, so clicks toggle the menu.
    if (m_pPopupMenu) {
        m_pPopupMenu->SendMessage(WM_CLOSE);
        return TRUE;
    }
    auto* popupBar = DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, pWnd);
    // In a popup menu, a delayed click opens the sub-menu through the bar's timer rather than at
    // once, except in customize mode.
    if (popupBar && bDelay && !CKvoPToolBar::IsCustomizeMode()) {
        popupBar->StartPopupMenuTimer(this, 1);
        return TRUE;
    }
    if (auto* menuBar = DYNAMIC_DOWNCAST(CKvoPMenuBar, pWnd)) {
        int index = -1;
        if (CKvoPToolbarMenuButton* open = menuBar->GetDroppedDownMenu(&index)) {
            // Cancels another dropped-down menu on the same menu bar, so only one stays open.
            if (open != this) open->OnCancelMode();
        }
    }
    if (!OpenPopupMenu(pWnd)) return FALSE;
    if (pWnd) {
        CRect rect = m_rect;
        // Inflated by 2 so the button's border is repainted too.
        rect.InflateRect(2, 2);
        pWnd->RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
    return TRUE;
}

void CKvoPToolbarMenuButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarButton::OnChangeParentWnd(pWndParent);
    m_pWndParentBar = pWndParent;
    // In a popup menu the button becomes a text-only menu item, and it gets an arrow when it has
    // sub-items or no command of its own.
    if (DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, pWndParent)) {
        m_bMenuMode = TRUE;
        m_bText = TRUE;
        m_bImage = FALSE;
        m_bDrawDownArrow = !HasRealCommand() || !m_listCommands.empty();
    } else if (auto* menuBar = DYNAMIC_DOWNCAST(CKvoPMenuBar, pWndParent)) {
        // On a menu bar the arrow appears for a command button with sub-items, or whenever the bar
        // shows menu arrows.
        m_bDrawDownArrow = (HasRealCommand() && !m_listCommands.empty()) || menuBar->m_bMenuArrows;
        m_bText = TRUE;
        m_bImage = FALSE;
    } else if (pWndParent) {
        m_bDrawDownArrow = !HasRealCommand() || !m_listCommands.empty();
    }
}

void CKvoPToolbarMenuButton::OnCancelMode() {
    if (m_pPopupMenu && ::IsWindow(m_pPopupMenu->GetSafeHwnd())) {
        // While the popup is running a command, it is left open and its state is kept.
        if (m_pPopupMenu->InCommand()) return;
        CKvoPPopupMenu* popup = m_pPopupMenu;
        // Cancels each item first, so nested sub-menus close before this popup does.
        for (int i = 0; i < popup->GetMenuItemCount(); i++)
            if (CKvoPToolbarButton* item = popup->GetMenuItem(i)) item->OnCancelMode();
        popup->m_bAutoDestroyParent = FALSE;
        popup->CloseMenu(FALSE);
    }
    m_pPopupMenu = nullptr;
    m_bToBeClosed = FALSE;
    if (m_pWndParentBar && ::IsWindow(m_pWndParentBar->GetSafeHwnd())) {
        CRect rect = m_rect;
        rect.InflateRect(2, 2);
        m_pWndParentBar->RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
    }
}

// --- measuring and painting

void CKvoPToolbarMenuButton::GetImageRect(CRect& rectImage) const {
    const int margin = CKvoPVisualManager::GetInstance()->GetMenuImageMargin();
    rectImage = m_rect;
    rectImage.left += margin;
    // For example, with margin 2 and a 16-pixel image the column spans left+2 to left+20.
    rectImage.right = rectImage.left + MenuImageSize().cx + margin;
}

void CKvoPToolbarMenuButton::GetMenuItemMetrics(int& nMargin1, int& nMargin2) {
    nMargin1 = MenuImageSize().cx / 2 + 3;
    nMargin2 = CKvoPMenuImages::Size().cx;
}

SIZE CKvoPToolbarMenuButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    // An invisible button takes no room.
    if (!m_bVisible) return CSize(0, 0);
    m_bHorzMeasured = bHorz;
    const CSize glyph = CKvoPMenuImages::Size();
    const int scale = CKvoPToolBar::IsLargeIcons() ? 2 : 1;
    int arrow = 0;
    if (m_bDrawDownArrow || m_bMenuMode) arrow = (bHorz ? glyph.cx : glyph.cy) * scale - 2;

    CString saved = m_strText;
    // In a menu, the shortcut text is rebuilt each time: any text after a tab is cut off, then a
    // shortcut found in the top frame or, failing that, in the active child frame is appended. The
    // result stays in m_strText, and DrawMenuItem shows it right-aligned.
    if (m_bMenuMode && kvoKeyboardManager && !(m_nID >= 0xF000 && m_nID <= 0xF1EF) && HasRealCommand()) {
        const int tab = m_strText.Find(L'\t');
        if (tab >= 0) m_strText = m_strText.Left(tab);
        CFrameWnd* frame = KvoGetTopFrame(m_pWndParentBar);
        CString keys;
        BOOL found = frame && CKvoPKeyboardManager::FindDefaultAccelerator(m_nID, keys, frame, TRUE);
        if (!found && frame && frame->GetActiveFrame() != frame)
            found = CKvoPKeyboardManager::FindDefaultAccelerator(m_nID, keys, frame->GetActiveFrame(), FALSE);
        if (found) m_strText += L"\t" + keys;
    }
    (void)saved;

    CSize size;
    if (m_bMenuMode) {
        // A menu item: image column, label (the shortcut part counted too) and arrow.
        CString label = StripMnemonics(m_strText);
        label.Replace(L"\t", L"    ");
        SIZE extent{};
        if (pDC) ::GetTextExtentPoint32W(*pDC, label.GetString(), label.GetLength(), &extent);
        // Separators are always 8 pixels high and take the default width.
        if (m_nStyle & TBBS_SEPARATOR) return CSize(sizeDefault.cx, 8);
        // The same insets the drawing keeps: image column at the left, arrow room at the right.
        size.cx = std::max<int>(MenuTextLeft(), sizeDefault.cx) + extent.cx + MenuArrowRoom();
        size.cy = sizeDefault.cy;
        if (auto* bar = DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, m_pWndParentBar)) size.cy = bar->GetRowHeight();
    } else {
        size = CKvoPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
        // The arrow and two image margins are added along the bar's direction. For example,
        // horizontal, a 9-pixel glyph and margin 2 add 7 + 4 = 11 to the width.
        if (bHorz)
            size.cx += arrow;
        else
            size.cy += arrow;
        const int margin = CKvoPVisualManager::GetInstance()->GetMenuImageMargin();
        if (bHorz)
            size.cx += 2 * margin;
        else
            size.cy += 2 * margin;
    }
    return size;
}

void CKvoPToolbarMenuButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    if (m_bMenuMode) {
        DrawMenuItem(pDC, rect, pImages, bCustomizeMode, bHighlight, bGrayDisabledButtons);
        return;
    }
    // In palette mode the checked state is removed before drawing.
    if (m_bMenuPaletteMode) m_nStyle &= ~TBBS_CHECKED;
    bHighlight = bHighlight || m_pPopupMenu != nullptr;
    // FillInterior fills the whole rectangle, so the base draw below runs with fill turned off and
    // no highlight or border. This method then draws the border around the full rectangle.
    FillInterior(pDC, rect, bHighlight);
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    const CSize glyph = CKvoPMenuImages::Size();
    const int scale = CKvoPToolBar::IsLargeIcons() ? 2 : 1;

    CRect face = rect;
    const int margin = look->GetMenuImageMargin();
    if (bHorz)
        face.DeflateRect(margin, 0);
    else
        face.DeflateRect(0, margin);
    // The face loses the image margins and, with an arrow, the glyph strip at its right or bottom
    // edge; the arrow gets that strip.
    CRect arrow = face;
    if (m_bDrawDownArrow) {
        if (bHorz) {
            face.right -= glyph.cx * scale + 1;
            arrow.left = face.right;
        } else {
            face.bottom -= glyph.cy * scale + 1;
            arrow.top = face.bottom;
        }
    }
    // The style is changed only for the base draw and then restored. The face is not shown pressed
    // when the click was on the arrow, and it is shown pressed while the popup is open.
    const UINT savedStyle = m_nStyle;
    if (m_bClickedOnMenu && HasRealCommand()) m_nStyle &= ~TBBS_PRESSED;
    if (m_pPopupMenu) m_nStyle |= TBBS_PRESSED;
    const BOOL savedFill = m_bDisableFill;
    m_bDisableFill = TRUE;
    CKvoPToolbarButton::OnDraw(pDC, face, pImages, bHorz, bCustomizeMode, FALSE, FALSE, bGrayDisabledButtons);
    m_bDisableFill = savedFill;
    m_nStyle = savedStyle;

    if (m_bDrawDownArrow) {
        const BOOL disabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
        CRect glyphRect = arrow;
        // Shifts the glyph by one pixel while the popup is open, unless the button already shows
        // as pressed or checked.
        if (m_pPopupMenu && !(m_nStyle & (TBBS_CHECKED | TBBS_PRESSED))) glyphRect.OffsetRect(1, 1);
        CKvoPMenuImages::Draw(pDC, (bHorz && !m_bMenuOnly) ? CKvoPMenuImages::DownArrow : CKvoPMenuImages::RightArrow,
                              glyphRect, disabled ? CKvoPMenuImages::Gray : CKvoPMenuImages::Black);
    }
    if (!bCustomizeMode && bDrawBorder) {
        if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) || m_pPopupMenu)
            look->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonPressed);
        else if (bHighlight && !(m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)))
            look->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonHighlighted);
    }
}

void CKvoPToolbarMenuButton::DrawMenuItem(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bCustomizeMode,
                                          BOOL bHighlight, BOOL bGrayDisabledButtons) {
    if (!pDC) return;
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    // An item stays highlighted while its sub-menu is open, unless that sub-menu is about to
    // close.
    if (m_pPopupMenu && !m_bToBeClosed) bHighlight = TRUE;
    const BOOL disabled = bCustomizeMode ? !IsEditable() : (m_nStyle & TBBS_DISABLED) != 0;
    const KvoButtonFacts facts = GetFacts();
    COLORREF textColor = look->GetMenuItemTextColor(facts, bHighlight, disabled);
    const int margin = look->GetMenuImageMargin();
    const CSize sizeImage = MenuImageSize();
    // With margin 2 and a 16-pixel image, the column spans 2..22 from the item's left edge and
    // text starts at 28.
    CRect column(rect.left + margin, rect.top, rect.left + 2 * margin + sizeImage.cx + margin, rect.bottom);
    const int textLeft = rect.left + MenuTextLeft();
    if (bHighlight) {
        CRect area = rect;
        if (!look->IsHighlightWholeMenuItem()) area.left = column.right;
        look->OnHighlightMenuItem(pDC, facts, area, textColor);
    }

    // The image, unless the command is shown without one in menus.
    BOOL imageDrawn = FALSE;
    if (pImages && GetImage() >= 0 && !KvoGetCommandManager()->IsMenuItemWithoutImage(m_nID) && m_nID != 17020 &&
        m_nID != 17021) {
        CPoint pt(column.left + (column.Width() - sizeImage.cx) / 2, column.top + (column.Height() - sizeImage.cy) / 2);
        if ((m_nStyle & TBBS_CHECKED) && !bCustomizeMode && !look->IsShadowHighlightedImage() &&
            look->IsOffsetPressedButton())
            pt.Offset(1, 1);
        imageDrawn = pImages->Draw(pDC, pt.x, pt.y, GetImage(), disabled && bGrayDisabledButtons, FALSE, FALSE);
    }
    // A checked item without an image gets a check mark in the column. A drawn image instead gets
    // a pressed or highlighted border, unless the look highlights the whole item.
    if ((m_nStyle & TBBS_CHECKED) && !imageDrawn) {
        look->OnDrawMenuCheck(pDC, facts, column, bHighlight, m_bIsRadio);
    } else if (imageDrawn && !look->IsHighlightWholeMenuItem()) {
        if (m_nStyle & TBBS_CHECKED)
            look->OnDrawButtonBorder(pDC, facts, column, KvoButtonPressed);
        else if (bHighlight)
            look->OnDrawButtonBorder(pDC, facts, column, KvoButtonHighlighted);
    }
    // With no image, the system commands minimize, maximize, close and restore get a built-in
    // glyph.
    if (!imageDrawn) {
        int glyph = -1;
        switch (m_nID) {
        case SC_MINIMIZE: glyph = CKvoPMenuImages::Minimize; break;
        case SC_MAXIMIZE: glyph = CKvoPMenuImages::Maximize; break;
        case SC_CLOSE: glyph = CKvoPMenuImages::Close; break;
        case SC_RESTORE: glyph = CKvoPMenuImages::Restore; break;
        default: break;
        }
        if (glyph >= 0)
            CKvoPMenuImages::Draw(pDC, glyph, column, disabled ? CKvoPMenuImages::Gray : CKvoPMenuImages::Black);
    }

    // The label before the tab at the left, the shortcut after it right-aligned.
    CString left = m_strText, right;
    const int tab = left.Find(L'\t');
    if (tab >= 0) {
        right = left.Mid(tab + 1);
        left = left.Left(tab);
    }
    CRect textRect(textLeft, rect.top, rect.right - MenuArrowRoom(), rect.bottom);
    HGDIOBJ oldFont = nullptr;
    // The popup menu's default item is drawn in the bold font.
    if (auto* bar = DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, m_pWndParentBar)) {
        if (bar->GetDefaultMenuId() != 0 && bar->GetDefaultMenuId() == m_nID)
            oldFont = ::SelectObject(*pDC, kvoGlobalData.m_fontBold.GetSafeHandle());
    }
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // When m_bWholeText is off, characters are dropped from the end until the label plus "..."
    // fits the text rectangle, and then "..." is appended.
    if (!m_bWholeText) {
        SIZE extent{};
        while (left.GetLength() > 0) {
            const CString trial = left + L"...";
            ::GetTextExtentPoint32W(*pDC, trial.GetString(), trial.GetLength(), &extent);
            if (extent.cx <= textRect.Width()) break;
            left = left.Left(left.GetLength() - 1);
        }
        left += L"...";
    }
    auto drawText = [&](COLORREF colour, int dx) {
        pDC->SetTextColor(colour);
        CRect r = textRect;
        r.OffsetRect(dx, dx);
        pDC->DrawText(left.GetString(), left.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
        if (!right.IsEmpty())
            pDC->DrawText(right.GetString(), right.GetLength(), &r, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
    };
    // Disabled, unhighlighted text is embossed: it is first drawn in the highlight colour one
    // pixel down and right, then in the text colour on top.
    if (disabled && !bHighlight && look->IsEmbossDisabledImage()) drawText(kvoGlobalData.m_clrBtnHilite, 1);
    drawText(textColor, 0);
    if (oldFont) ::SelectObject(*pDC, oldFont);

    // Sub-menus, drop-down items and menu-only items get an arrow: it points down in
    // quick-customize mode, left in a right-to-left layout, and right otherwise.
    if (m_nID == (UINT)-1 || m_bDrawDownArrow || m_bMenuOnly) {
        const BOOL rtl = m_pWndParentBar && (m_pWndParentBar->GetExStyle() & WS_EX_LAYOUTRTL);
        const ArrowWay way = m_bQuickCustomMode ? ArrowWay::Down : (rtl ? ArrowWay::Left : ArrowWay::Right);
        DrawMenuArrow(pDC, CRect(rect.right - MenuArrowRoom(), rect.top, rect.right - 3, rect.bottom), way, textColor);
    }
    pDC->SetBkMode(oldMode);
}
