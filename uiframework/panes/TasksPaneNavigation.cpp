// The tasks pane's navigation: its toolbar, the pages menu, the navigation caption buttons and
// the commands both send to the pane.
#include <algorithm>
#include "uiframework/frames/CaptionMenuButton.h"
#include "uiframework/frames/ContextMenuManager.h"
#include "platform/Dc.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/PopupMenuBar.h"
#include "uiframework/panes/TasksPane.h"
#include "uiframework/core/TasksPaneIds.h"
#include "uiframework/panes/TasksPaneMiniFrameWnd.h"

namespace {

// Control id given to the navigation toolbar's Create.
constexpr UINT kToolbarId = 1;
// The system's own menu answers with a command only: its items carry their positions.
constexpr UINT kFirstPositionId = 1;

// Builds a popup with one string item per page, in page order, and checks the active page by
// position. With uiFirstId zero, every item carries ID_KVO_TASKS_OTHER, so the chosen page must
// come from the menu's reported index. Otherwise item i gets uiFirstId + i. Example: three pages,
// uiFirstId 1 and active page 2 give ids 1, 2, 3 with the third checked. Returns null if no menu
// can be made; the caller destroys it.
HMENU PagesMenu(const CKvoPTasksPane& pane, UINT uiFirstId) {
    HMENU menu = ::CreatePopupMenu();
    if (!menu) return nullptr;
    for (int i = 0; i < pane.GetPagesCount(); ++i)
        ::AppendMenuW(menu, MF_STRING, uiFirstId ? uiFirstId + i : ID_KVO_TASKS_OTHER, pane.GetPageName(i).GetString());
    ::CheckMenuItem(menu, (UINT)pane.GetActivePage(), MF_BYPOSITION | MF_CHECKED);
    return menu;
}

// The four navigation pictures (back, forward, home, close) drawn at the image size, for a
// module without the toolbar's picture strip; the caller deletes the bitmap.
HBITMAP DrawNavigationImages(CSize image, COLORREF clrBack) {
    // The screen DC is needed only to make a compatible bitmap and memory DC, and it is released
    // at once.
    HDC screen = ::GetDC(nullptr);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, image.cx * 4, image.cy);
    HDC hdc = ::CreateCompatibleDC(screen);
    ::ReleaseDC(nullptr, screen);
    // If either creation failed, whatever was made is freed and null is returned.
    if (!bitmap || !hdc) {
        if (bitmap) ::DeleteObject(bitmap);
        if (hdc) ::DeleteDC(hdc);
        return nullptr;
    }
    // The DC's original bitmap is kept so the drawn bitmap can be selected out again before the DC
    // is deleted.
    HGDIOBJ old = ::SelectObject(hdc, bitmap);
    CDC dc;
    // Wrapped in a CDC only for FillSolidRect. The Detach below keeps the CDC destructor from
    // deleting the DC that is deleted explicitly.
    dc.Attach(hdc);
    dc.FillSolidRect(CRect(0, 0, image.cx * 4, image.cy), clrBack);
    // cell(i) is the i-th image-sized square of the strip: 0 back, 1 forward, 2 home, 3 close, the
    // same image indices the toolbar buttons use.
    const auto cell = [&](int i) { return CRect(i * image.cx, 0, (i + 1) * image.cx, image.cy); };
    HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(BLACK_BRUSH));
    HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(BLACK_PEN));
    // Every shape is scaled by unit, a sixth of the image width and at least 1; both 16- and
    // 12-pixel images give a unit of 2.
    const int unit = std::max(1, (int)image.cx / 6);
    // Back and forward: arrows of a head and a shaft.
    for (int i = 0; i < 2; ++i) {
        const CRect box = cell(i);
        const int cy = box.CenterPoint().y;
        // Back's tip sits one unit in from the cell's left edge and forward's one unit in from its
        // right edge. The head's base is at the cell centre, spanning 2 units above and below it.
        // Example: 16x16 cell 0 with unit 2 puts the tip at (2, 8) and the base at x 8, from y 4
        // to 12.
        const int tip = i == 0 ? box.left + unit : box.right - unit - 1, mid = box.CenterPoint().x;
        POINT head[] = {{tip, cy}, {mid, cy - 2 * unit}, {mid, cy + 2 * unit}};
        ::Polygon(hdc, head, 3);
        const int tail = i == 0 ? box.right - unit : box.left + unit;
        ::Rectangle(hdc, std::min(mid, tail), cy - unit / 2, std::max(mid, tail), cy + unit / 2 + 1);
    }
    // Home: a roof over a small house.
    const CRect home = cell(2);
    // The roof peaks one unit below the cell top at its centre; the walls stand two units in from
    // each side.
    const int cx = home.CenterPoint().x;
    POINT house[] = {{cx, home.top + unit},
                     {home.right - unit, home.top + 3 * unit},
                     {home.right - 2 * unit, home.top + 3 * unit},
                     {home.right - 2 * unit, home.bottom - unit},
                     {home.left + 2 * unit, home.bottom - unit},
                     {home.left + 2 * unit, home.top + 3 * unit},
                     {home.left + unit, home.top + 3 * unit}};
    ::Polygon(hdc, house, 7);
    // Close: a cross.
    const CRect close = cell(3);
    // The cross uses a pen unit pixels wide. It is created here, replaced by the saved pen after
    // drawing, and then deleted.
    HPEN thick = ::CreatePen(PS_SOLID, std::max(1, unit), RGB(0, 0, 0));
    ::SelectObject(hdc, thick);
    ::MoveToEx(hdc, close.left + 2 * unit, close.top + 2 * unit, nullptr);
    ::LineTo(hdc, close.right - 2 * unit, close.bottom - 2 * unit);
    ::MoveToEx(hdc, close.right - 2 * unit - 1, close.top + 2 * unit, nullptr);
    ::LineTo(hdc, close.left + 2 * unit - 1, close.bottom - 2 * unit);
    ::SelectObject(hdc, oldPen);
    ::DeleteObject(thick);
    ::SelectObject(hdc, oldBrush);
    // Detach comes before DeleteDC so the CDC does not delete the handle a second time when it
    // goes out of scope.
    dc.Detach();
    ::SelectObject(hdc, old);
    ::DeleteDC(hdc);
    return bitmap;
}

// The three caption hit codes that belong to navigation rather than to the docking bar.
BOOL IsNavigationHit(UINT nHit) {
    return nHit == KVO_HIT_TASKS_BACK || nHit == KVO_HIT_TASKS_FORWARD || nHit == KVO_HIT_TASKS_PAGES;
}

}  // namespace

// Only stores the values. IsNavigationToolbarWanted and the caption-button update read the flag.
// CreateNavigationToolbar reads the bitmap and sizes: a zero resource keeps the built-in strip,
// and a zero image size keeps the default sizes.
void CKvoPTasksPane::EnableNavigationToolbar(BOOL bEnable, UINT uiToolbarBmpRes, CSize sizeToolbarImage,
                                             CSize sizeToolbarButton) {
    m_bUseNavigationToolbar = bEnable;
    m_uiToolbarBmpRes = uiToolbarBmpRes;
    m_sizeToolbarImage = sizeToolbarImage;
    m_sizeToolbarButton = sizeToolbarButton;
}

// The toolbar is wanted when forced, when the pane is docked in a tabbed bar, or when it floats in
// a mini frame of a kind other than CKvoPTaskPaneMiniFrameWnd. In that frame the caption carries
// the navigation buttons instead.
BOOL CKvoPTasksPane::IsNavigationToolbarWanted() const {
    if (m_bUseNavigationToolbar || GetParentTabbedBar()) return TRUE;
    CKvoPMiniFrameWnd* frame = GetParentMiniFrame();
    return frame && !frame->IsKindOf(RUNTIME_CLASS(CKvoPTaskPaneMiniFrameWnd));
}

// Fails without the pane's window, since the toolbar is created as its child.
BOOL CKvoPTasksPane::CreateNavigationToolbar() {
    if (!m_hWnd) return FALSE;
    const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_FLYBY |
                        CBRS_TOOLTIPS | CBRS_HIDE_INPLACE;
    if (!m_wndToolBar.Create(this, style, kToolbarId)) return FALSE;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~CBRS_GRIPPER);
    m_wndToolBar.SetOwner(this);
    // Commands go to the owner set just above, this pane, instead of through the frame.
    m_wndToolBar.m_bRouteCommandsViaFrame = FALSE;

    const BOOL highColor = kvoGlobalData.IsHighColorImages();
    // Default sizes are 16x16 images in 20x20 buttons when high-colour images are on, else 12x12
    // in 16x16. A custom bitmap resource replaces the strip, but its image size applies only when
    // nonzero. A zero button size then means the image plus 4 each way. Example: a 24x24 image
    // with a 0x0 button gives 28x28 buttons.
    CSize image = highColor ? CSize(16, 16) : CSize(12, 12);
    CSize button(image.cx + 4, image.cy + 4);
    UINT bitmap = highColor ? IDB_KVO_TASKS_TOOLBAR_HC : IDB_KVO_TASKS_TOOLBAR;
    if (m_uiToolbarBmpRes != 0) {
        if (m_sizeToolbarImage != CSize(0, 0)) {
            image = m_sizeToolbarImage;
            button = m_sizeToolbarButton != CSize(0, 0) ? m_sizeToolbarButton : CSize(image.cx + 4, image.cy + 4);
        }
        bitmap = m_uiToolbarBmpRes;
    }
    m_wndToolBar.SetSizes(button, image);
    // If the strip cannot be loaded, the drawn pictures replace the image list's contents, with
    // the drawing's background colour as the transparent key. The bitmap is deleted right after
    // AddImage.
    if (!m_wndToolBar.LoadBitmap(bitmap, 0, 0, TRUE)) {
        // A module without the picture strip gets the pictures drawn here.
        CKvoPToolBarImages* images = m_wndToolBar.GetLockedImages();
        const COLORREF back = RGB(255, 0, 255);
        if (HBITMAP drawn = DrawNavigationImages(image, back)) {
            images->Clear();
            images->SetImageSize(image);
            images->SetTransparentColor(back);
            images->AddImage(drawn);
            ::DeleteObject(drawn);
        }
    }

    CString back, forward, home, close;
    back.LoadString(IDS_KVO_TASKS_BACK);
    forward.LoadString(IDS_KVO_TASKS_FORWARD);
    home.LoadString(IDS_KVO_TASKS_HOME);
    close.LoadString(IDS_KVO_TASKS_CLOSE);
    m_wndToolBar.RemoveAllButtons();
    // The history-button pointers are cleared along with the buttons, so they are set again only
    // when history buttons are made.
    m_wndToolBar.m_pBtnBack = m_wndToolBar.m_pBtnForward = nullptr;
    // With history menus, back and forward are split buttons linked to this pane through
    // OnChangeParentWnd. The toolbar keeps pointers to them for OnBack and OnForward. Image
    // indices 0 to 3 pick back, forward, home and close from the strip.
    if (m_bHistoryMenuButtons) {
        auto* backButton = new CTasksPaneHistoryButton(ID_KVO_TASKS_BACK, 0, back);
        auto* forwardButton = new CTasksPaneHistoryButton(ID_KVO_TASKS_FORWARD, 1, forward);
        m_wndToolBar.InsertButtonObject(backButton);
        m_wndToolBar.InsertButtonObject(forwardButton);
        backButton->OnChangeParentWnd(this);
        forwardButton->OnChangeParentWnd(this);
        m_wndToolBar.m_pBtnBack = backButton;
        m_wndToolBar.m_pBtnForward = forwardButton;
    } else {
        m_wndToolBar.InsertButtonObject(new CTasksPaneNavigateButton(ID_KVO_TASKS_BACK, 0, back));
        m_wndToolBar.InsertButtonObject(new CTasksPaneNavigateButton(ID_KVO_TASKS_FORWARD, 1, forward));
    }
    m_wndToolBar.InsertButtonObject(new CTasksPaneNavigateButton(ID_KVO_TASKS_HOME, 2, home));
    m_wndToolBar.InsertSeparator();
    // The menu button starts from the current m_menuOther handle. Once OnChangeParentWnd links it
    // to this pane, its CreateMenu builds fresh pages menus.
    auto* menuButton = new CTasksPaneMenuButton(m_menuOther);
    menuButton->m_strText = L"Tasks Pane";
    m_wndToolBar.InsertButtonObject(menuButton);
    menuButton->OnChangeParentWnd(this);
    m_wndToolBar.InsertButtonObject(new CTasksPaneNavigateButton(ID_KVO_TASKS_CLOSE, 3, close));
    // Fills the history buttons' drop-down lists now that they are linked to the pane.
    m_wndToolBar.UpdateHistoryButtons();
    return TRUE;
}

// --- pages menu -------------------------------------------------------------------------------

HMENU CKvoPTasksPane::BuildPagesMenu() const {
    // A zero first id makes every item send ID_KVO_TASKS_OTHER, and OnOther then reads the chosen
    // position.
    return PagesMenu(*this, 0);
}

// Replaces m_menuOther with a new pages menu, destroying the old handle first. It then refreshes
// the toolbar's history lists (only if the toolbar window exists) and the enabled state of the
// caption's back and forward buttons.
void CKvoPTasksPane::UpdatePagesMenu() {
    if (m_menuOther) ::DestroyMenu(m_menuOther);
    m_menuOther = BuildPagesMenu();
    if (m_wndToolBar.m_hWnd) m_wndToolBar.UpdateHistoryButtons();
    if (CKvoPCaptionButton* button = FindButton(KVO_HIT_TASKS_BACK)) button->m_bEnabled = IsBackButtonEnabled();
    if (CKvoPCaptionButton* button = FindButton(KVO_HIT_TASKS_FORWARD)) button->m_bEnabled = IsForwardButtonEnabled();
}

// Position of the item chosen in the last framework popup menu, needed where several items share
// one command id.
int CKvoPTasksPane::GetChosenMenuIndex() const {
    return CKvoPPopupMenuBar::GetLastCommandIndex();
}

// Shows the pages menu under a caption menu button and activates the chosen page. With the system
// menu, item ids start at kFirstPositionId, so choosing the third item returns 3 and activates
// page 2. A result of 0 means no choice and leaves the page unchanged, and a negative index is
// ignored too.
void CKvoPTasksPane::ShowPagesMenu(CKvoPCaptionMenuButton* pButton, CWnd* pWnd) {
    if (!pButton) return;
    // The framework's menu tells which item ran its command; the system's only the command.
    const BOOL framework = !pButton->m_bOSMenu && kvoContextMenuManager;
    HMENU menu = PagesMenu(*this, framework ? 0 : kFirstPositionId);
    if (!menu) return;
    pButton->ShowMenu(menu, pWnd);
    ::DestroyMenu(menu);
    if (pButton->m_nMenuResult == 0) return;
    const int index = framework ? GetChosenMenuIndex() : pButton->m_nMenuResult - (int)kFirstPositionId;
    if (index >= 0) SetActivePage(index);
}

// --- caption buttons --------------------------------------------------------------------------

void CKvoPTasksPane::SetCaptionButtons() {
    // Adds back, forward and pages after the base docking-bar buttons.
    // UpdateNavigationCaptionButtons adjusts them before each caption paint and hit test.
    CKvoPDockingControlBar::SetCaptionButtons();
    m_arrButtons.push_back(new CKvoPCaptionButton(KVO_HIT_TASKS_BACK, TRUE));
    m_arrButtons.push_back(new CKvoPCaptionButton(KVO_HIT_TASKS_FORWARD, TRUE));
    auto* pages = new CKvoPCaptionMenuButton(KVO_HIT_TASKS_PAGES, FALSE);
    pages->m_bOSMenu = FALSE;
    m_arrButtons.push_back(pages);
}

void CKvoPTasksPane::UpdateNavigationCaptionButtons() {
    for (CKvoPCaptionButton* button : m_arrButtons) {
        if (!IsNavigationHit(button->GetHit())) continue;
        if (GetPagesCount() < 2 || m_bUseNavigationToolbar) button->m_bHidden = TRUE;
        if (button->GetHit() == KVO_HIT_TASKS_BACK) button->m_bEnabled = IsBackButtonEnabled();
        if (button->GetHit() == KVO_HIT_TASKS_FORWARD) button->m_bEnabled = IsForwardButtonEnabled();
    }
}

// The navigation buttons are updated before drawing and before hit testing, so the base class sees
// their current hidden and enabled states.
void CKvoPTasksPane::DrawCaption(CDC* pDC, CRect rectCaption) {
    UpdateNavigationCaptionButtons();
    CKvoPDockingControlBar::DrawCaption(pDC, rectCaption);
}

int CKvoPTasksPane::HitTest(CPoint point, BOOL bDetectCaption) {
    UpdateNavigationCaptionButtons();
    return CKvoPDockingControlBar::HitTest(point, bDetectCaption);
}

void CKvoPTasksPane::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // A double-click on a navigation caption button stops here and never reaches the base handler.
    if (IsNavigationHit((UINT)HitTest(screen))) return;
    CKvoPDockingControlBar::OnLButtonDblClk(nFlags, point);
}

// Handles caption presses on the navigation hit codes. m_bCaptionMenuOpen stays TRUE while
// ShowPagesMenu runs.
void CKvoPTasksPane::OnPressButtons(UINT nHit) {
    switch (nHit) {
    case KVO_HIT_TASKS_BACK: GoBack(); break;
    case KVO_HIT_TASKS_FORWARD: GoForward(); break;
    case KVO_HIT_TASKS_PAGES:
        if (auto* button = dynamic_cast<CKvoPCaptionMenuButton*>(FindButton(KVO_HIT_TASKS_PAGES))) {
            m_bCaptionMenuOpen = TRUE;
            ShowPagesMenu(button, this);
            m_bCaptionMenuOpen = FALSE;
        }
        break;
    default: break;
    }
}

CKvoPMiniFrameWnd* CKvoPTasksPane::CreateFloatingFrame(CRect rect) {
    // A pane styled CBRS_FLOAT_MULTI floats in the base class's frame. Any other pane floats in a
    // CKvoPTaskPaneMiniFrameWnd, whose caption carries the navigation buttons.
    if (m_dwStyle & CBRS_FLOAT_MULTI) return CKvoPDockingControlBar::CreateFloatingFrame(rect);
    return CreateFloatingFrameOf(RUNTIME_CLASS(CKvoPTaskPaneMiniFrameWnd), rect);
}

// --- commands ---------------------------------------------------------------------------------

void CKvoPTasksPane::OnBack() {
    // If the back button's drop-down was used, the chosen entry counts steps back from the page
    // before the current one. Example: active page 4 and index 2 move to page 1. The flag is
    // cleared first, and an index out of range falls through to a single GoBack.
    CTasksPaneHistoryButton* button = m_bHistoryMenuButtons ? m_wndToolBar.m_pBtnBack : nullptr;
    if (button && button->m_bClickedOnMenu) {
        button->m_bClickedOnMenu = FALSE;
        const int steps = GetChosenMenuIndex();
        if (steps >= 0 && steps < m_iActivePage) {
            const int old = m_iActivePage;
            m_iActivePage = old - steps - 1;
            ChangeActivePage(m_iActivePage, old);
            return;
        }
    }
    GoBack();
}

void CKvoPTasksPane::OnForward() {
    // Mirror of OnBack: index 0 is the next entry in the history stack. Example: 6 entries, active
    // 1 and index 3 move to entry 5, the last one. Index 4 is out of range, so only GoForward
    // runs.
    CTasksPaneHistoryButton* button = m_bHistoryMenuButtons ? m_wndToolBar.m_pBtnForward : nullptr;
    if (button && button->m_bClickedOnMenu) {
        button->m_bClickedOnMenu = FALSE;
        const int steps = GetChosenMenuIndex();
        if (steps >= 0 && steps < (int)m_arrHistoryStack.size() - 1 - m_iActivePage) {
            const int old = m_iActivePage;
            m_iActivePage = old + steps + 1;
            ChangeActivePage(m_iActivePage, old);
            return;
        }
    }
    GoForward();
}

void CKvoPTasksPane::OnHome() {
    GoHome();
}

void CKvoPTasksPane::OnClose() {
    OnPressCloseButton();
}

// Reached from pages-menu items built with a zero first id, which all share ID_KVO_TASKS_OTHER;
// the item's position picks the page.
void CKvoPTasksPane::OnOther() {
    SetActivePage(GetChosenMenuIndex());
}

void CKvoPTasksPane::OnUpdateBack(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsBackButtonEnabled());
}

void CKvoPTasksPane::OnUpdateForward(CCmdUI* pCmdUI) {
    pCmdUI->Enable(IsForwardButtonEnabled());
}

// Without a tasks-pane owner, the command's enabled state is left as it is.
void CKvoPTasksPane::OnUpdateClose(CCmdUI* pCmdUI) {
    // Only a pane owned by another pane follows that pane's closing rule.
    if (auto* owner = DYNAMIC_DOWNCAST(CKvoPTasksPane, GetOwner())) pCmdUI->Enable(owner->CanBeClosed());
}
