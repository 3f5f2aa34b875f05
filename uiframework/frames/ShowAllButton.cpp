/*
 * Implements the show-all item at the foot of a popup menu. It marks itself as show-all in its
 * facts and takes a fixed width with the height that the visual manager gives. It draws its face
 * and border through the visual manager. A click, or OpenPopupMenu, makes the popup bar's menu
 * show all commands at once. A delayed click only starts the bar's popup timer, and only while the
 * menu bar's delay option is on. The tooltip gives the key text of Ctrl+Down.
 */
#include "uiframework/frames/ShowAllButton.h"
#include "platform/String.h"
#include "uiframework/core/KeyHelper.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/frames/ToolbarCustomize.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPShowAllButton, CKvoPToolbarMenuButton)

CKvoPShowAllButton::CKvoPShowAllButton() = default;

KvoButtonFacts CKvoPShowAllButton::GetFacts() const {
    KvoButtonFacts facts = CKvoPToolbarMenuButton::GetFacts();
    // The base facts are kept and only bShowAll is raised, so the look can tell this item from
    // ordinary menu buttons.
    facts.bShowAll = TRUE;
    return facts;
}

SIZE CKvoPShowAllButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL) {
    // sizeDefault is passed only to the look's height query. The width is always kWidth.
    return CSize(kWidth, CKvoPVisualManager::GetInstance()->GetShowAllMenuItemsHeight(pDC, sizeDefault));
}

void CKvoPShowAllButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL, BOOL, BOOL bHighlight, BOOL,
                                BOOL) {
    if (!pDC) return;
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    CRect interior = rect;
    // The fill stays one pixel inside, so the border drawn later on the full rect is not covered.
    interior.DeflateRect(1, 1);
    FillInterior(pDC, interior, bHighlight);
    const BOOL down = (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) != 0;
    KvoButtonState state = KvoButtonNormal;
    // For the face, highlight wins over pressed; for the border, pressed wins. For example, a
    // checked item under the mouse gets a highlighted face with a pressed border.
    if (bHighlight)
        state = KvoButtonHighlighted;
    else if (down)
        state = KvoButtonPressed;
    look->OnDrawShowAllMenuItems(pDC, rect, state);
    if (down)
        look->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonPressed);
    else if (bHighlight)
        look->OnDrawButtonBorder(pDC, GetFacts(), rect, KvoButtonHighlighted);
}

BOOL CKvoPShowAllButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    // With no window given, the item's own parent bar is used.
    auto* bar = DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, pWnd ? pWnd : m_pWndParentBar);
    if (!bar) return FALSE;
    if (!bDelay) {
        CKvoPPopupMenu* popup = bar->GetPopupMenu();
        if (!popup) return FALSE;
        popup->ShowAllCommands();
        return TRUE;
    }
    // TRUE is returned even when the delay option is off and no timer starts.
    if (CKvoPMenuBar::IsShowAllCommandsDelay()) bar->StartPopupMenuTimer(this, 2);
    return TRUE;
}

BOOL CKvoPShowAllButton::GetCustomToolTipText(CString& strText) {
    // Command 0 is used because the accelerator only feeds the key text formatter.
    ACCEL accel{FVIRTKEY | FCONTROL, VK_DOWN, 0};
    CString keys;
    CKvoPKeyHelper(&accel).Format(keys);
    // No language module carries the text: the framework's own words stand in for it.
    CString format = KvoLoadFrameworkString(kIdsShowAllTip);
    if (format.IsEmpty()) format = L"Show all items (%s)";
    strText.Format(format.GetString(), keys.GetString());
    return TRUE;
}
