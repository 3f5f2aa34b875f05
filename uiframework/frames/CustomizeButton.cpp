/*
 * The chevron button at a toolbar's end. It sizes itself to one menu glyph plus margins, and it
 * draws a drop-down arrow when a customize command is set and a more-buttons glyph when the
 * hidden-button list is non-empty. On a click, CreateMenu turns the hidden buttons into temporary
 * menu items, adds the add-or-remove sub-menu, the customize item and the sibling-rows item,
 * builds the menu and then drops those items again. CreatePopupMenu sets up the popup.
 * InvokeHiddenButton maps a chosen item back to a hidden button or a special entry. The parent
 * toolbar pointer is set in OnChangeParentWnd and read by most methods.
 */
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/frames/CustomizeMenuButton.h"
#include "uiframework/core/CustomizeIds.h"
#include "platform/Archive.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolBar.h"

IMPLEMENT_SERIAL(CCustomizeButton, CKvoPToolbarMenuButton, VERSIONABLE_SCHEMA | 1)

namespace {
// The framework's text of the button (its string 17017 is not among the resources).
const wchar_t kChevronText[] = L"Toolbar Options";
}  // namespace

CCustomizeButton::CCustomizeButton(int iCustomizeCmdId, const CString& strCustomizeText)
    : m_iCustomizeCmdId(iCustomizeCmdId), m_strCustomizeText(strCustomizeText) {
    m_nStyle = TBBS_BUTTON;
}

// The pointer is kept only when the new parent is a toolbar; otherwise it becomes null, and
// sizing, drawing and menus act as if there is no toolbar. The text-display and empty flags are
// reset on every parent change.
void CCustomizeButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarMenuButton::OnChangeParentWnd(pWndParent);
    m_pWndParentToolbar = DYNAMIC_DOWNCAST(CKvoPToolBar, pWndParent);
    m_bText = FALSE;
    m_bIsEmpty = FALSE;
}

SIZE CCustomizeButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL bHorz) {
    // An empty button takes no room. The fallback text is set before the floating check, so a
    // button on a floating toolbar gets its text even though its size is zero.
    if (m_bIsEmpty) return CSize(0, 0);
    if (m_strText.IsEmpty()) m_strText = kChevronText;
    if (m_pWndParentToolbar && m_pWndParentToolbar->IsFloating()) return CSize(0, 0);
    const CSize glyph = CKvoPMenuImages::Size();
    const int margin = CKvoPVisualManager::GetInstance()->GetCustomizeButtonGlyphMargin();
    // The cross size is the glyph plus a margin on each side, and the other side comes from the
    // toolbar default. For example, a 9-pixel glyph with margin 2 gives a button 13 wide on a
    // horizontal bar.
    if (bHorz) return CSize(glyph.cx + 2 * margin, sizeDefault.cy);
    return CSize(sizeDefault.cx, glyph.cy + 2 * margin);
}

void CCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL bHorz, BOOL bCustomizeMode,
                              BOOL bHighlight, BOOL, BOOL) {
    // m_bOnBase is set just before FillInterior and tested just after, so the fill decides whether
    // the glyphs and border are drawn at all.
    if (m_bMenuMode || !pDC) return;
    m_bOnBase = TRUE;
    FillInterior(pDC, rect, bHighlight || IsDroppedDown());
    if (!m_bOnBase) return;
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    const CSize glyph = CKvoPMenuImages::Size();
    const int margin = look->GetCustomizeButtonGlyphMargin();
    const int tint = (m_nStyle & TBBS_DISABLED) ? CKvoPMenuImages::Gray : CKvoPMenuImages::Black;
    // The arrow takes the far band of the button: the bottom strip on a horizontal bar, the right
    // strip on a vertical one. The more-buttons glyph takes the near band, so both glyphs can show
    // at once.
    if (m_iCustomizeCmdId > 0) {
        CRect area = rect;
        if (bHorz)
            area.top = area.bottom - (glyph.cy + 2 * margin);
        else
            area.left = area.right - (glyph.cx + 2 * margin);
        CKvoPMenuImages::Draw(pDC, bHorz ? CKvoPMenuImages::DownArrow : CKvoPMenuImages::LeftArrow, area, tint);
    }
    if (!m_lstInvisibleButtons.empty()) {
        CRect area = rect;
        if (bHorz)
            area.bottom = area.top + glyph.cy + 2 * margin;
        else
            area.right = area.left + glyph.cx + 2 * margin;
        CKvoPMenuImages::Draw(pDC, bHorz ? CKvoPMenuImages::MoreButtons : CKvoPMenuImages::DoubleDownArrow, area, tint);
    }
    // Borders are drawn only outside customize mode. Checked, pressed or dropped-down buttons get
    // a pressed border; hovered buttons get a highlighted one, unless they are checked, disabled
    // or indeterminate.
    if (!bCustomizeMode) {
        if ((m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) || IsDroppedDown())
            look->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonPressed);
        else if (bHighlight && !(m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE)))
            look->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonHighlighted);
    }
}

namespace {

// The add-or-remove item's sub-menu: one item per toolbar of the frame that offers quick
// customization and has a chevron (only this toolbar when the frame lists none), named by its
// window text; its own sub-menu names the toolbar's control id until it is filled on showing.
HMENU BuildToolbarsMenu(CKvoPToolBar* bar) {
    std::vector<CKvoPToolBar*> bars;
    CWnd* frame = bar->GetTopLevelParent();
    for (CKvoPToolBar* other : CKvoPToolBar::GetAllToolbars()) {
        // Toolbars that are destroyed, not quick-customizable or without a chevron are skipped. So
        // are toolbars under another top-level window, unless this bar has none.
        if (!::IsWindow(other->GetSafeHwnd()) || !other->IsQuickCustomize() || !other->GetCustomizeButton()) continue;
        if (frame && other->GetTopLevelParent() != frame) continue;
        bars.push_back(other);
    }
    if (bars.empty()) bars.push_back(bar);
    HMENU menu = ::CreatePopupMenu();
    for (CKvoPToolBar* other : bars) {
        // The sub-menu item's command id and its label are the same number, for example id 59392
        // with the text "59392".
        HMENU list = ::CreatePopupMenu();
        CString id;
        id.Format(L"%d", other->GetDlgCtrlID());
        ::AppendMenuW(list, MF_STRING, (UINT_PTR)other->GetDlgCtrlID(), id);
        CString name;
        other->GetWindowText(name);
        ::AppendMenuW(menu, MF_POPUP | MF_STRING, (UINT_PTR)list, name);
    }
    return menu;
}

}  // namespace

// CreateMenu is const, but it fills m_listCommands through a const_cast, lets the base CreateMenu
// build from that list and then empties it again, so no sub-items outlive the call. During toolbar
// customization it returns nullptr.
HMENU CCustomizeButton::CreateMenu() const {
    if (CKvoPToolBar::IsCustomizeMode()) return nullptr;
    auto* self = const_cast<CCustomizeButton*>(this);
    self->RemoveAllSubItems();
    CKvoPToolBar* bar = m_pWndParentToolbar;
    BOOL lastSeparator = TRUE;  // never a separator first or two in a row
    for (CKvoPToolbarButton* hidden : m_lstInvisibleButtons) {
        // A separator or a button with id 0 adds an empty button as a menu separator, but only
        // when a real item came before it.
        if ((hidden->m_nStyle & TBBS_SEPARATOR) || hidden->m_nID == 0) {
            if (!lastSeparator) self->m_listCommands.push_back(new CKvoPToolbarButton);
            lastSeparator = TRUE;
            continue;
        }
        auto* item = new CKvoPToolbarMenuButton;
        // Hidden menu buttons are copied whole, sub-menu included. Plain buttons pass only their
        // id, user flag and text.
        if (auto* menuButton = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, hidden)) {
            item->CopyFrom(*menuButton);
        } else {
            item->m_nID = hidden->m_nID;
            item->m_bUserButton = hidden->m_bUserButton;
            item->m_strText = hidden->m_strText;
        }
        // An empty label takes the command's tooltip text up to its first newline, so "Open\nOpen
        // a file" gives "Open".
        if (item->m_strText.IsEmpty()) {
            CString text = CKvoPToolbarButton::CommandTooltipText(item->m_nID);
            const int lf = text.Find(L'\n');
            item->m_strText = lf >= 0 ? text.Left(lf) : text;
        }
        self->m_listCommands.push_back(item);
        lastSeparator = FALSE;
    }
    if (m_iCustomizeCmdId > 0) {
        // A separator goes between the hidden items and the customize section, unless the list
        // already ends in one.
        if (!m_lstInvisibleButtons.empty() && !lastSeparator) self->m_listCommands.push_back(new CKvoPToolbarButton);
        if (bar && bar->IsQuickCustomize()) {
            // The sub-menu handle is destroyed as soon as the item has been built from it.
            HMENU toolbars = BuildToolbarsMenu(bar);
            self->m_listCommands.push_back(
                new CKvoPToolbarMenuButton((UINT)-1, toolbars, -1, KvoAddRemoveButtonsText()));
            ::DestroyMenu(toolbars);
        }
        auto* customize = new CKvoPToolbarMenuButton;
        customize->m_nID = (UINT)m_iCustomizeCmdId;
        customize->m_strText = m_strCustomizeText;
        self->m_listCommands.push_back(customize);
        // A toolbar paired with a sibling in its dock bar offers moving the two onto one row
        // or onto two.
        if (bar && bar->IsQuickCustomize() && bar->CanHandleSiblings()) {
            auto* rows = new CKvoPToolbarMenuButton;
            rows->m_nID = ID_KVOP_CHEVRON_ENTRY;
            rows->m_strText = KvoSiblingRowsText(bar->IsSiblingSameRow());
            self->m_listCommands.push_back(rows);
        }
    }
    HMENU menu = CKvoPToolbarMenuButton::CreateMenu();
    self->RemoveAllSubItems();
    return menu;
}

// Returns nullptr in customize mode. The popup aligns right only when the button asks for it and
// the toolbar is not laid out right-to-left. Quick customization needs both a quick-customize
// toolbar and a customize command. Messages go to the toolbar's owner, else to its parent.
CKvoPPopupMenu* CCustomizeButton::CreatePopupMenu() {
    if (CKvoPToolBar::IsCustomizeMode()) return nullptr;
    auto* popup = new CKvoPPopupMenu;
    CKvoPToolBar* bar = m_pWndParentToolbar;
    const BOOL rtl = bar && (bar->GetExStyle() & WS_EX_LAYOUTRTL);
    popup->m_bRightAlign = m_bMenuRightAlign && !rtl;
    popup->m_bQuickCustomize = bar && bar->IsQuickCustomize() && m_iCustomizeCmdId > 0;
    if (bar) {
        CWnd* owner = bar->GetOwner();
        popup->m_pMessageWnd = owner ? owner : bar->GetParent();
    }
    return popup;
}

// The first hidden button with the item's id that is not a separator is the match. Without a
// match, the sibling-rows entry moves the toolbars and any other id except 0 or -1 is posted to
// the owner. With a match, the button goes in turn to the toolbar's OnSendCommand, its own
// OnClickUp and the user tools manager; failing all of these, its command is posted. Any non-null
// pair returns TRUE.
BOOL CCustomizeButton::InvokeHiddenButton(CKvoPToolBar* pToolBar, const CKvoPToolbarButton* pItem) {
    if (!pToolBar || !pItem) return FALSE;
    const CKvoPToolbarButton* hidden = nullptr;
    for (CKvoPToolbarButton* button : m_lstInvisibleButtons)
        if (button->m_nID == pItem->m_nID && !(button->m_nStyle & TBBS_SEPARATOR)) {
            hidden = button;
            break;
        }
    CWnd* target = pToolBar->GetOwner();
    if (!target) target = pToolBar->GetParent();
    if (!hidden && pItem->m_nID == ID_KVOP_CHEVRON_ENTRY) {
        // The sibling-rows entry: the two toolbars part when they share a row, else join.
        if (pToolBar->CanHandleSiblings()) {
            if (pToolBar->IsSiblingSameRow())
                pToolBar->SplitSiblingRow();
            else
                pToolBar->JoinSiblingRow();
        }
        return TRUE;
    }
    if (!hidden) {
        // The customize item: its command goes to the toolbar's owner.
        if (target && pItem->m_nID != 0 && pItem->m_nID != (UINT)-1) target->PostMessage(WM_COMMAND, pItem->m_nID);
        return TRUE;
    }
    if (pToolBar->OnSendCommand(hidden, FALSE, 0, 0, 0)) return TRUE;
    if (hidden->m_nID == 0 || hidden->m_nID == (UINT)-1) return TRUE;
    if (const_cast<CKvoPToolbarButton*>(hidden)->OnClickUp()) return TRUE;
    if (kvoUserToolsManager && kvoUserToolsManager->InvokeTool(hidden->m_nID)) return TRUE;
    if (target) target->PostMessage(WM_COMMAND, hidden->m_nID);
    return TRUE;
}

// The chevron's own fields are copied only from another chevron. The parent toolbar, the hidden
// list, m_sizeExtra and m_bOnBase are never copied.
void CCustomizeButton::CopyFrom(const CKvoPToolbarButton& s) {
    CKvoPToolbarMenuButton::CopyFrom(s);
    const auto* src = DYNAMIC_DOWNCAST(CCustomizeButton, const_cast<CKvoPToolbarButton*>(&s));
    if (!src) return;
    m_iCustomizeCmdId = src->m_iCustomizeCmdId;
    m_strCustomizeText = src->m_strCustomizeText;
    m_bIsEmpty = src->m_bIsEmpty;
    m_bIsPipeStyle = src->m_bIsPipeStyle;
    m_bMenuRightAlign = src->m_bMenuRightAlign;
}

void CCustomizeButton::OnCancelMode() {
    CKvoPToolbarMenuButton::OnCancelMode();
    RemoveAllSubItems();
    // When a menu closes, the button's slot is repainted only if the button has extra size and the
    // toolbar window still exists.
    if ((m_sizeExtra.cx != 0 || m_sizeExtra.cy != 0) && m_pWndParentToolbar &&
        ::IsWindow(m_pWndParentToolbar->GetSafeHwnd()))
        m_pWndParentToolbar->InvalidateButton(m_pWndParentToolbar->ButtonToIndex(this));
}
