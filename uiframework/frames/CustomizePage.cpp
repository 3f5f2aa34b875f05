/*
 * Fills a commands list from the category the user picks and shows the chosen command's
 * description. OnInitDialog subclasses both list boxes, has the customization sheet fill the
 * categories, selects the first one and calls OnSelchangeCategory. That call rebuilds the commands
 * list from the button list stored as the category item's data. Each command item keeps a button
 * pointer as its item data and is painted by that button, which briefly carries the item's text.
 * The page forwards owner-draw and measure messages for the commands list to it, and a press on
 * the selected item hands its button to a drag-and-drop.
 */
#include "uiframework/frames/CustomizePage.h"
#include "platform/Module.h"
#include "platform/Wnd.h"
#include "uiframework/looks/CommandManager.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/core/CustomizeSheetIds.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/ToolbarDragDrop.h"
#include "uiframework/frames/ToolbarCustomize.h"
#include "uiframework/looks/VisualManager.h"

// --- the commands list

BEGIN_MESSAGE_MAP(CKvoPCommandList, CListBox)
ON_WM_ERASEBKGND()
ON_WM_LBUTTONDOWN()
END_MESSAGE_MAP()

void CKvoPCommandList::PreSubclassWindow() {
    CListBox::PreSubclassWindow();
    const CSize image = CKvoPToolBar::GetMenuImageSize();
    m_nItemWidth = image.cx + 6;
    // MeasureItem raises each item to this height; for example, a 16 by 16 menu image gives
    // 22-pixel items.
    m_nItemHeight = image.cy + 6;
}

CKvoPToolbarButton* CKvoPCommandList::GetButton(int nIndex) const {
    if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
    return reinterpret_cast<CKvoPToolbarButton*>(GetItemData(nIndex));
}

void CKvoPCommandList::MeasureItem(LPMEASUREITEMSTRUCT lpMIS) {
    if ((int)lpMIS->itemHeight < m_nItemHeight) lpMIS->itemHeight = (UINT)m_nItemHeight;
}

void CKvoPCommandList::DrawItem(LPDRAWITEMSTRUCT lpDIS) {
    // When the list is empty, itemID arrives as -1 so that only the focus is drawn; nothing is
    // painted then.
    if ((int)lpDIS->itemID < 0) return;
    CKvoPToolbarButton* button = GetButton((int)lpDIS->itemID);
    if (!button) return;
    CDC* pDC = CDC::FromHandle(lpDIS->hDC);
    const CRect rect(lpDIS->rcItem);
    // The button shows the item's text (a menu path in place of its own name) for the paint.
    const CString own = button->m_strText;
    GetText((int)lpDIS->itemID, button->m_strText);
    CKvoPVisualManager::GetInstance()->OnFillCommandsListBackground(pDC, rect, FALSE);
    // A selected item shows as highlighted only while the list also has the focus.
    const BOOL selected = (lpDIS->itemState & ODS_SELECTED) && (lpDIS->itemState & ODS_FOCUS);
    button->OnDrawOnCustomizeList(pDC, rect, selected);
    // The button gets its own name back, so other users of the catalogued button do not see the
    // menu path.
    button->m_strText = own;
}

BOOL CKvoPCommandList::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    CKvoPVisualManager::GetInstance()->OnFillCommandsListBackground(pDC, client, FALSE);
    return TRUE;
}

void CKvoPCommandList::OnLButtonDown(UINT nFlags, CPoint point) {
    // The list box handles the press first, so GetCurSel already reports the item just clicked.
    Default();
    const int selected = GetCurSel();
    CRect item;
    // A drag starts only when the press lands inside the selected item's rectangle. A click below
    // the last item starts nothing.
    if (selected < 0 || GetItemRect(selected, &item) == LB_ERR || !item.PtInRect(point)) return;
    CKvoPToolbarButton* button = GetButton(selected);
    if (!button) return;
    // The list's own tracking ends here; the drag takes the mouse from now on.
    SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(point.x, point.y));
    COleDataSource source;
    if (!KvoPrepareButtonDrag(*button, TRUE, source)) return;
    {
        // The framework's resources are switched in only for the time it takes to load the drag
        // cursor.
        CKvoPResourceSwitch useFrameworkResources;
        if (HCURSOR cursor = ::LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_KVO_DRAG_DELETE)))
            ::SetCursor(cursor);
    }
    ClientToScreen(&item);
    // The item's rectangle is passed in screen coordinates as the start rectangle, so the drag
    // begins only once the mouse leaves the item.
    source.DoDragDrop(DROPEFFECT_COPY | DROPEFFECT_MOVE, &item, &CKvoPToolbarDropSource::Instance());
}

// --- the page

IMPLEMENT_DYNCREATE(CKvoPCustomizePage, CPropertyPage)

BEGIN_MESSAGE_MAP(CKvoPCustomizePage, CPropertyPage)
ON_CONTROL(LBN_SELCHANGE, IDC_KVO_CATEGORIES, OnSelchangeCategory)
ON_CONTROL(LBN_SELCHANGE, IDC_KVO_COMMANDS, OnSelchangeUserTools)
ON_WM_DRAWITEM()
ON_WM_MEASUREITEM()
END_MESSAGE_MAP()

CKvoPCustomizePage::CKvoPCustomizePage() : CPropertyPage(IDD_KVO_COMMANDS_PAGE) {}

CKvoPToolbarCustomize* CKvoPCustomizePage::GetCustomizeSheet() const {
    return dynamic_cast<CKvoPToolbarCustomize*>(GetSheet());
}

void CKvoPCustomizePage::DoDataExchange(CDataExchange* pDX) {
    CPropertyPage::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_KVO_DESCRIPTION, m_strButtonDescription);
}

BOOL CKvoPCustomizePage::OnInitDialog() {
    // Both lists are subclassed before the base initialisation runs the data exchange and before
    // anything is filled.
    m_wndCategoriesList.SubclassDlgItem(IDC_KVO_CATEGORIES, this);
    m_wndToolsList.SubclassDlgItem(IDC_KVO_COMMANDS, this);
    CPropertyPage::OnInitDialog();
    if (CKvoPToolbarCustomize* sheet = GetCustomizeSheet()) sheet->FillCategoriesListBox(m_wndCategoriesList, TRUE);
    m_wndCategoriesList.SetCurSel(0);
    // SetCurSel sends no LBN_SELCHANGE notification, so the first category's commands are loaded
    // by calling the handler directly.
    OnSelchangeCategory();
    return TRUE;
}

void CKvoPCustomizePage::OnSelchangeCategory() {
    UpdateData();
    const int category = m_wndCategoriesList.GetCurSel();
    CKvoPToolbarCustomize* sheet = GetCustomizeSheet();
    if (category < 0 || !sheet) return;
    // A wait cursor shows while the list is rebuilt, and redrawing is turned off until then; the
    // previous cursor comes back at the end.
    HCURSOR wait = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    m_wndToolsList.SendMessage(WM_SETREDRAW, FALSE);
    m_wndToolsList.ResetContent();
    CString name;
    m_wndCategoriesList.GetText(category, name);
    // The all-commands category is recognised only by its text, which is the name given to
    // SetAllCommandsCategory.
    const BOOL isAll = name == m_strAllCommands;
    ShowButtonDescription(nullptr);
    const auto* list =
        reinterpret_cast<const CKvoPToolbarCustomize::ButtonList*>(m_wndCategoriesList.GetItemData(category));
    if (list) {
        for (CKvoPToolbarButton* button : *list) {
            // A command that the command manager has no image for counts as a user button. Buttons
            // with id -1 keep their flag.
            if (button->m_nID != (UINT)-1)
                button->m_bUserButton = KvoGetCommandManager()->GetCmdImage(button->m_nID, FALSE) < 0;
            CString text = button->m_strText;
            const CString path = sheet->GetFullPathText(button);
            // The menu path replaces the name in the all-commands category, or when the name
            // occurs more than once in this category. For example, two "Close" commands each show
            // their own path.
            if (!path.IsEmpty() && (isAll || sheet->CountCommandsNamed(text, list) > 1)) text = path;
            int at = -1;
            // Only the all-commands list is sorted. The new text goes before the first item that
            // compares greater than it, and at -1 it is appended. Other categories keep their
            // catalogue order.
            if (isAll) {
                // Sorted by text as the items come in.
                for (int i = 0; i < m_wndToolsList.GetCount(); i++) {
                    CString other;
                    m_wndToolsList.GetText(i, other);
                    if (other.Compare(text.GetString()) > 0) {
                        at = i;
                        break;
                    }
                }
            }
            const int index = m_wndToolsList.InsertString(at, text.GetString());
            // A failed insert returns a negative index, and that item simply does not appear.
            if (index >= 0) m_wndToolsList.SetItemData(index, (DWORD_PTR)button);
        }
    }
    m_wndToolsList.SendMessage(WM_SETREDRAW, TRUE);
    m_wndToolsList.Invalidate();
    ::SetCursor(wait);
}

void CKvoPCustomizePage::OnSelchangeUserTools() {
    ShowButtonDescription(m_wndToolsList.GetButton(m_wndToolsList.GetCurSel()));
}

void CKvoPCustomizePage::ShowButtonDescription(CKvoPToolbarButton* pButton) {
    m_strButtonDescription.Empty();
    if (pButton) {
        // A button with id 0 uses its own text as its description. Other commands get a prompt
        // only when the sheet has a frame.
        if (pButton->m_nID == 0)
            m_strButtonDescription = pButton->m_strText;
        else if (GetCustomizeSheet() && GetCustomizeSheet()->GetFrame())
            m_strButtonDescription = KvoCommandPrompt(pButton->m_nID);
    }
    m_pSelButton = pButton;
    // Pushes the new description into the page's description control.
    UpdateData(FALSE);
}

void CKvoPCustomizePage::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDIS) {
    if (nIDCtl == IDC_KVO_COMMANDS)
        m_wndToolsList.DrawItem(lpDIS);
    else
        CPropertyPage::OnDrawItem(nIDCtl, lpDIS);
}

void CKvoPCustomizePage::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMIS) {
    if (nIDCtl == IDC_KVO_COMMANDS)
        m_wndToolsList.MeasureItem(lpMIS);
    else
        CPropertyPage::OnMeasureItem(nIDCtl, lpMIS);
}
