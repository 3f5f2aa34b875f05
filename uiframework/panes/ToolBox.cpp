/*
 * Implements a toolbox in two forms over a shared page window. CKvoPToolBoxPage is a child window
 * that owns its CKvoPToolBoxButton objects. It lays them out as a grid of images or a list of
 * image-and-label rows, draws them double-buffered, highlights the one under the mouse using
 * capture, and selects on click. CKvoPToolBox hosts pages as tabs of an inner outlook bar and
 * scrolls the active page by whole rows. CKvoPToolBoxEx hosts each page as the window of one
 * tasks-pane group, sized to the page's full height. A click on a tool reaches the host's
 * OnClickTool, which posts WM_COMMAND with the host's control id to its owner.
 */
#include "uiframework/panes/ToolBox.h"
#include "uiframework/frames/DockingUtilities.h"
#include <algorithm>
#include "uiframework/frames/BaseTabWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/panes/OutlookWnd.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/looks/VisualManager.h"

// Dynamic creation lets these classes be made from their runtime classes and checked with
// DYNAMIC_DOWNCAST.
IMPLEMENT_DYNCREATE(CKvoPToolBoxButton, CObject)
IMPLEMENT_DYNCREATE(CKvoPToolBoxPage, CKvoPControlBar)
IMPLEMENT_DYNCREATE(CKvoPToolBox, CKvoPDockingControlBar)
IMPLEMENT_DYNCREATE(CKvoPToolBoxEx, CKvoPTasksPane)

namespace {

// Height of one line of horizontal text from the global data; list rows are at least this tall.
int FontTextHeight() {
    return kvoGlobalData.m_nTextHeightHorz;
}

// WM_COMMAND with the toolbox's control id, from the toolbox window, to its owner.
void PostToolCommand(CWnd* pToolBox) {
    // The owner is preferred and the parent used otherwise; nothing is posted unless one of them
    // has a window. Because the message is posted, it arrives after the click handling has
    // returned.
    CWnd* owner = pToolBox->GetOwner();
    if (!owner) owner = pToolBox->GetParent();
    if (owner && owner->m_hWnd)
        owner->PostMessage(WM_COMMAND, MAKEWPARAM(pToolBox->GetDlgCtrlID(), 0), (LPARAM)pToolBox->m_hWnd);
}

}  // namespace

// --- button -----------------------------------------------------------------------------------

void CKvoPToolBoxButton::OnFillBackground(CDC* pDC, CRect rectClient) {
    CKvoPVisualManager::GetInstance()->OnFillToolBoxButton(pDC, rectClient, m_bIsChecked);
}

void CKvoPToolBoxButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT) {
    CKvoPVisualManager::GetInstance()->OnDrawToolBoxButtonBorder(pDC, rectClient, m_bIsChecked, m_bIsHighlighted);
}

// An empty rect, as the layout gives a hidden button, or no page means nothing is drawn. Grid mode
// draws only the image, centred in the cell. List mode centres the image in a left column image
// width plus 10 wide, then draws the label after it, 10 pixels in from each side. Example: cell
// left 0, image 16 wide: the column is 0..26, the image at x 5, the text from 36.
void CKvoPToolBoxButton::OnDraw(CDC* pDC) {
    if (m_Rect.IsRectEmpty() || !m_pPage) return;
    CRect rect = m_Rect;
    OnFillBackground(pDC, rect);
    OnDrawBorder(pDC, rect, 0);
    const BOOL grid = m_pPage->GetMode() == CKvoPToolBoxPage::ModeGrid;
    const CSize image = m_pPage->GetImageSize();
    CRect imageBox = m_Rect;
    const BOOL hasImage = m_pImages && m_pImages->GetCount() > 0 && m_iImageIndex != -1;
    if (!grid) imageBox.right = imageBox.left + image.cx + 10;
    if (hasImage)
        m_pImages->Draw(pDC, imageBox.left + (imageBox.Width() - image.cx) / 2,
                        imageBox.top + (imageBox.Height() - image.cy) / 2, m_iImageIndex);
    if (grid) return;
    CRect text = m_Rect;
    text.left = hasImage ? imageBox.right : m_Rect.left;
    text.DeflateRect(10, 0);
    pDC->DrawText(m_strLabel, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

// --- page -------------------------------------------------------------------------------------

CKvoPToolBoxPage::~CKvoPToolBoxPage() {
    // The page owns its buttons and deletes them here.
    for (CKvoPToolBoxButton* button : m_arButtons) delete button;
    m_arButtons.clear();
}

// The mode is stored first so any layout during creation uses it. If the tooltip fails, the page
// is still created without tooltips, since AddButton and AdjustLayout check its window.
BOOL CKvoPToolBoxPage::Create(CWnd* pParent, UINT nID, int nMode) {
    m_nMode = nMode;
    const CString className = KvoRegisterWindowClass(L"KvoPToolBoxPage");
    if (!CKvoPControlBar::Create(className.GetString(), WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), pParent, nID, 0))
        return FALSE;
    m_dwStyle &= ~(CBRS_BORDER_ANY | CBRS_GRIPPER);
    if (m_wndToolTip.Create(this, TTS_ALWAYSTIP)) m_wndToolTip.Activate(TRUE);
    return TRUE;
}

// The image list is cleared and given the new size before the strip is added. A null bitmap leaves
// no images but a new image size. A failed add returns FALSE without relayout; otherwise every
// button is pointed at the list and the page is relaid out.
BOOL CKvoPToolBoxPage::SetImages(HBITMAP hBitmap, CSize sizeImage) {
    m_Images.Clear();
    m_sizeImage = sizeImage;
    m_Images.SetImageSize(sizeImage);
    if (hBitmap && m_Images.AddImage(hBitmap) < 0) return FALSE;
    for (CKvoPToolBoxButton* button : m_arButtons) button->m_pImages = &m_Images;
    AdjustLayout();
    return TRUE;
}

// The returned index is the button's position. Its tooltip tool id is index + 1, because
// OnNeedText maps ids back with id - 1; AdjustLayout sets the tool's rect.
int CKvoPToolBoxPage::AddButton(LPCWSTR lpszLabel, int iImage) {
    auto* button = new CKvoPToolBoxButton;
    button->m_strLabel = lpszLabel ? lpszLabel : L"";
    button->m_iImageIndex = iImage;
    button->m_pImages = &m_Images;
    button->m_pPage = this;
    m_arButtons.push_back(button);
    const int index = (int)m_arButtons.size() - 1;
    if (m_wndToolTip.m_hWnd) m_wndToolTip.AddTool(this, LPSTR_TEXTCALLBACKW, CRect(0, 0, 0, 0), (UINT_PTR)index + 1);
    AdjustLayout();
    return index;
}

CKvoPToolBoxButton* CKvoPToolBoxPage::GetButton(int i) const {
    return i >= 0 && i < GetButtonCount() ? m_arButtons[i] : nullptr;
}

// A list row is as tall as the larger of the image height and the text height, plus kRowMargin.
int CKvoPToolBoxPage::ListRowHeight() const {
    return std::max((int)m_sizeImage.cy, FontTextHeight()) + kRowMargin;
}

int CKvoPToolBoxPage::RowHeight() const {
    return m_nMode == ModeGrid ? m_sizeImage.cy + kCellMargin : ListRowHeight();
}

// Buttons go left to right and wrap when the next column would pass the right edge; the scroll
// offset shifts every row up by whole rows. Example: a client 100 wide with grid cells 24 wide
// puts columns at 0, 24, 48 and 72. After the fourth button x would be 96, and 96 + 24 > 100, so
// the row wraps. In list mode each button fills the width and gets its own row.
void CKvoPToolBoxPage::AdjustLayout() {
    if (!m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    m_nVertScrollSize = 0;
    const int columnWidth = m_nMode == ModeGrid ? m_sizeImage.cx + kCellMargin : client.Width();
    const int rowHeight = RowHeight();
    int x = client.left;
    int y = client.top - rowHeight * m_nVertScrollOffset + kTopMargin;
    for (int i = 0; i < GetButtonCount(); ++i) {
        const CRect cell(x, y, x + columnWidth, y + rowHeight);
        CRect placed = cell;
        // No partial cells: one cut by the bottom or scrolled above the top is not drawn.
        if (y < client.top || cell.bottom > client.bottom) placed.SetRectEmpty();
        m_arButtons[i]->m_Rect = placed;
        if (m_wndToolTip.m_hWnd) m_wndToolTip.SetToolRect(this, (UINT_PTR)i + 1, &placed);
        x += columnWidth;
        if (x + columnWidth > client.right) {
            x = client.left;
            y += rowHeight;
            // A row cut by the bottom edge counts too: its buttons are not drawn, so scrolling
            // down must stay possible to reach them.
            if (y + rowHeight > client.bottom) ++m_nVertScrollSize;
        }
    }
    // Repaints at once, then lets the outlook form refresh its scroll buttons from the new offset
    // and row count.
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    if (m_pToolBox) m_pToolBox->UpdateScrollButtons();
}

// Returns the full unscrolled height of all buttons plus 8; CKvoPToolBoxEx uses it as the group
// window height. Grid mode fits columns to the client width and rounds rows up, and a page
// narrower than one cell counts as one row when it has buttons. Example: 10 buttons in 3 columns
// give 4 rows.
int CKvoPToolBoxPage::GetMaxHeight() const {
    const int count = GetButtonCount();
    if (m_nMode != ModeGrid) return count * ListRowHeight() + 8;
    CRect client(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&client);
    const int columns = client.Width() / (m_sizeImage.cx + kCellMargin);
    int rows = 0;
    if (columns >= 1)
        rows = (count + columns - 1) / columns;
    else if (count > 0)
        rows = 1;
    return (m_sizeImage.cy + kCellMargin) * rows + 8;
}

// Turns hidden pixels into a whole-row offset, rounding up so the hidden part is scrolled off
// entirely. Example: row height 20 and 45 hidden pixels give an offset of 3.
void CKvoPToolBoxPage::ScrollByPixels(int nPixels) {
    const int rowHeight = ListRowHeight();
    m_nVertScrollOffset = nPixels / rowHeight + (nPixels % rowHeight ? 1 : 0);
    AdjustLayout();
}

// Returns -1 when another window is at the point, so the captured mouse highlights nothing over
// other windows. Buttons with empty rects never match.
int CKvoPToolBoxPage::HitTest(CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    if (::WindowFromPoint(screen) != m_hWnd) return -1;
    for (int i = 0; i < GetButtonCount(); ++i)
        if (m_arButtons[i]->m_Rect.PtInRect(point)) return i;
    return -1;
}

void CKvoPToolBoxPage::RedrawButton(int iButton) {
    if (CKvoPToolBoxButton* button = GetButton(iButton)) InvalidateRect(&button->m_Rect);
}

// A negative index clears the selection, and an index past the end is refused. The previously
// checked button is unchecked and redrawn before the new one is checked.
BOOL CKvoPToolBoxPage::SetSelected(int iButton) {
    if (iButton >= GetButtonCount()) return FALSE;
    if (CKvoPToolBoxButton* old = GetButton(m_nCheckedButton)) {
        old->m_bIsChecked = FALSE;
        RedrawButton(m_nCheckedButton);
    }
    m_nCheckedButton = iButton;
    if (CKvoPToolBoxButton* button = GetButton(iButton)) {
        button->m_bIsChecked = TRUE;
        RedrawButton(iButton);
    }
    if (m_hWnd) UpdateWindow();
    return TRUE;
}

// The hot button is highlighted and all others are cleared. Capture is taken when the pointer
// moves onto a button from none and released when it is over none, so the page sees the pointer
// leave even outside its window.
void CKvoPToolBoxPage::OnMouseMovePage(CPoint point) {
    const int hot = HitTest(point);
    if (hot == m_nHighlightedButton) return;
    if (CKvoPToolBoxButton* button = GetButton(hot); button && button->m_bIsHighlighted) return;
    const int old = m_nHighlightedButton;
    for (int i = 0; i < GetButtonCount(); ++i) {
        if (i == hot || !m_arButtons[i]->m_bIsHighlighted) continue;
        m_arButtons[i]->m_bIsHighlighted = FALSE;
        RedrawButton(i);
    }
    m_nHighlightedButton = hot;
    if (CKvoPToolBoxButton* button = GetButton(hot)) {
        button->m_bIsHighlighted = TRUE;
        RedrawButton(hot);
    }
    UpdateWindow();
    if (old == -1 && hot != -1)
        SetCapture();
    else if (hot == -1 && ::GetCapture() == m_hWnd)
        ::ReleaseCapture();
}

// A click first ends hover and capture, then selects the hit button and tells whichever host owns
// the page, with the page's number there. A click on no button changes nothing more.
void CKvoPToolBoxPage::OnLButtonDownPage(CPoint point) {
    SetFocus();
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    if (CKvoPToolBoxButton* hot = GetButton(m_nHighlightedButton)) {
        hot->m_bIsHighlighted = FALSE;
        RedrawButton(m_nHighlightedButton);
    }
    m_nHighlightedButton = -1;
    const int hit = HitTest(point);
    if (hit < 0) return;
    SetSelected(hit);
    if (m_pToolBox) m_pToolBox->OnClickTool(m_pToolBox->GetPageNumber(this), hit);
    if (m_pToolBoxEx) m_pToolBoxEx->OnClickTool(m_pToolBoxEx->GetPageNumber(this), hit);
}

// Tooltip text is supplied only in grid mode, where labels are not drawn, and never while a popup
// menu is active. The text lives in a static string because the tooltip reads the pointer after
// this returns.
BOOL CKvoPToolBoxPage::OnNeedText(NMHDR* pHdr) {
    static CString s_text;
    if (m_nMode != ModeGrid || pHdr->hwndFrom != m_wndToolTip.m_hWnd || CKvoPPopupMenu::GetActiveMenu()) return FALSE;
    const int id = (int)pHdr->idFrom;
    if (id < 1 || id > GetButtonCount()) return FALSE;
    s_text = m_arButtons[id - 1]->m_strLabel;
    reinterpret_cast<NMTTDISPINFOW*>(pHdr)->lpszText = const_cast<LPWSTR>(s_text.GetString());
    return TRUE;
}

// Mouse messages are relayed so the page's tooltip can track hovering.
BOOL CKvoPToolBoxPage::PreTranslateMessage(MSG* pMsg) {
    if (KvoIsToolTipRelayMessage(pMsg->message) && m_wndToolTip.m_hWnd) m_wndToolTip.RelayEvent(pMsg);
    return CKvoPControlBar::PreTranslateMessage(pMsg);
}

// Draws into a memory bitmap the size of the client area and copies it with one BitBlt. If either
// cannot be made, drawing goes straight to pDC. Faded images are rebuilt only when the system
// button-face colour has changed since the last paint.
void CKvoPToolBoxPage::DoPaint(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    CDC memDC;
    CBitmap bitmap;
    CDC* target = pDC;
    CBitmap* oldBitmap = nullptr;
    if (memDC.CreateCompatibleDC(pDC) && bitmap.CreateCompatibleBitmap(pDC, client.Width(), client.Height())) {
        oldBitmap = memDC.SelectObject(&bitmap);
        target = &memDC;
    }
    CKvoPVisualManager::GetInstance()->OnFillBarBackground(target, GetFacts(), client, client);
    const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
    if (face != m_clrFace) {
        m_Images.UpdateFadedImage();
        m_clrFace = face;
    }
    CKvoPDrawState state;
    const BOOL drawing = m_Images.GetCount() > 0 && m_Images.BeginDraw(state);
    target->SetBkMode(TRANSPARENT);
    CFont* oldFont = target->SelectObject(&kvoGlobalData.m_fontRegular);
    for (CKvoPToolBoxButton* button : m_arButtons) button->OnDraw(target);
    if (drawing) m_Images.EndDraw(state);
    target->SelectObject(oldFont);
    if (target == &memDC) {
        pDC->BitBlt(0, 0, client.Width(), client.Height(), &memDC, 0, 0, SRCCOPY);
        memDC.SelectObject(oldBitmap);
    }
}

// Background erasing is skipped because DoPaint fills the whole area. A resize resets the scroll
// offset to the top before the layout runs. Double-clicks are ignored. Click and move coordinates
// are read as signed, so points left of or above the window stay negative.
LRESULT CKvoPToolBoxPage::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND: return TRUE;
    case WM_SIZE: {
        const LRESULT result = CKvoPControlBar::WindowProc(message, wParam, lParam);
        m_nVertScrollOffset = 0;
        AdjustLayout();
        return result;
    }
    case WM_LBUTTONDBLCLK: return 0;
    case WM_LBUTTONDOWN: OnLButtonDownPage(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))); return 0;
    case WM_MOUSEMOVE: OnMouseMovePage(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam))); return 0;
    case WM_NOTIFY:
        if (reinterpret_cast<NMHDR*>(lParam)->code == TTN_NEEDTEXTW) {
            if (OnNeedText(reinterpret_cast<NMHDR*>(lParam))) return 0;
        }
        break;
    default: break;
    }
    return CKvoPControlBar::WindowProc(message, wParam, lParam);
}

// The page deletes itself once its window is gone, so hosts delete a page directly only when it
// has no window.
void CKvoPToolBoxPage::PostNcDestroy() {
    CKvoPControlBar::PostNcDestroy();
    delete this;
}

// --- the outlook-bar form -----------------------------------------------------------------------

void CKvoPToolBoxBar::OnActivatePage(int) {
    // On a page change, the toolbox refreshes the scroll buttons for the new page.
    if (auto* toolBox = DYNAMIC_DOWNCAST(CKvoPToolBox, GetParent())) toolBox->UpdateScrollButtons();
}

void CKvoPToolBoxBar::ScrollActivePage(BOOL bDown) {
    if (auto* toolBox = DYNAMIC_DOWNCAST(CKvoPToolBox, GetParent())) toolBox->ScrollActivePage(bDown);
}

// The base handler runs first, so the new page is already active when the scroll buttons are
// refreshed.
LRESULT CKvoPToolBoxBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    const LRESULT result = CKvoPOutlookBar::WindowProc(message, wParam, lParam);
    // The outlook window tells its bar of a new active page.
    if (message == KvoGetTabMessages().changeActiveTab) OnActivatePage((int)wParam);
    return result;
}

BEGIN_MESSAGE_MAP(CKvoPToolBox, CKvoPDockingControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

int CKvoPToolBox::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPDockingControlBar::OnCreate(lpcs) == -1) return -1;
    if (!m_wndOutlook.Create(L"", this, CRect(0, 0, 0, 0), 0, WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT, 0)) return -1;
    // The inner bar is the toolbox's own, not one the frame lays out.
    m_wndOutlook.RemoveFromDockManager();
    m_wndOutlook.SetBarStyle(CBRS_ALIGN_LEFT | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC);
    m_wndOutlook.SetCaptionFollowsPage(FALSE);
    return 0;
}

void CKvoPToolBox::OnSize(UINT nType, int cx, int cy) {
    CKvoPDockingControlBar::OnSize(nType, cx, cy);
    // The inner outlook bar always fills the toolbox's client area.
    if (m_wndOutlook.m_hWnd)
        m_wndOutlook.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    UpdateScrollButtons();
}

// Pages are children of the outlook bar's inner window and become its tabs. If Create fails before
// a window exists, the page is deleted here; once a window exists, PostNcDestroy deletes it.
CKvoPToolBoxPage* CKvoPToolBox::AddToolsPage(LPCWSTR lpszPageName, int nMode) {
    CKvoPOutlookWnd* tabs = m_wndOutlook.GetUnderlinedWindow();
    if (!tabs) return nullptr;
    auto* page = new CKvoPToolBoxPage;
    if (!page->Create(tabs, (UINT)-1, nMode)) {
        if (!page->m_hWnd) delete page;
        return nullptr;
    }
    page->m_pToolBox = this;
    m_wndOutlook.AddTab(page, lpszPageName, (UINT)-1, FALSE);
    return page;
}

int CKvoPToolBox::GetPageCount() const {
    CKvoPOutlookWnd* tabs = m_wndOutlook.GetUnderlinedWindow();
    return tabs ? tabs->GetTabsNum() : 0;
}

CKvoPToolBoxPage* CKvoPToolBox::GetPage(int nPage) const {
    CKvoPOutlookWnd* tabs = m_wndOutlook.GetUnderlinedWindow();
    if (!tabs || nPage < 0 || nPage >= tabs->GetTabsNum()) return nullptr;
    return DYNAMIC_DOWNCAST(CKvoPToolBoxPage, tabs->GetTabWnd(nPage));
}

int CKvoPToolBox::GetPageNumber(const CKvoPToolBoxPage* pPage) const {
    for (int i = 0; i < GetPageCount(); ++i)
        if (GetPage(i) == pPage) return i;
    return -1;
}

int CKvoPToolBox::GetActivePage() const {
    CKvoPOutlookWnd* tabs = m_wndOutlook.GetUnderlinedWindow();
    return tabs ? tabs->GetActiveTab() : -1;
}

void CKvoPToolBox::OnClickTool(int, int) {
    PostToolCommand(this);
}

void CKvoPToolBox::UpdateScrollButtons(int) {
    CKvoPOutlookWnd* tabs = m_wndOutlook.GetUnderlinedWindow();
    CKvoPToolBoxPage* page = GetPage(GetActivePage());
    if (!tabs || !tabs->m_hWnd || !page) return;
    tabs->ShowScrollButtons(TRUE, page->GetScrollOffset() > 0, page->GetRowsBelow() > 0);
}

// Moves the active page by one row down or up, relays it out and refreshes the arrows from its new
// offset.
void CKvoPToolBox::ScrollActivePage(BOOL bDown) {
    CKvoPToolBoxPage* page = GetPage(GetActivePage());
    if (!page) return;
    page->SetScrollOffset(page->GetScrollOffset() + (bDown ? 1 : -1));
    page->AdjustLayout();
    UpdateScrollButtons();
}

// --- the tasks-pane form ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvoPToolBoxEx, CKvoPTasksPane)
ON_WM_CREATE()
ON_WM_SIZE()
END_MESSAGE_MAP()

CKvoPToolBoxEx::CKvoPToolBoxEx() {
    SetMetric(KvoTasksVertMargin, 0);
    SetMetric(KvoTasksHorzMargin, 0);
    SetMetric(KvoTasksGroupVertOffset, 0);
    SetMetric(KvoTasksGroupCaptionHorzOffset, 0);
    SetMetric(KvoTasksGroupCaptionVertOffset, 0);
    EnableOffsetCustomControls(FALSE);
    EnableAnimation(TRUE);
}

int CKvoPToolBoxEx::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPTasksPane::OnCreate(lpcs) == -1) return -1;
    EnableScrollButtons(FALSE);
    return 0;
}

void CKvoPToolBoxEx::OnSize(UINT nType, int cx, int cy) {
    CKvoPTasksPane::OnSize(nType, cx, cy);
    FitPages();
}

// Each group's first task holds a page window. Its height is reset to the page's full height,
// which in grid mode depends on the current width, so this runs after each resize.
void CKvoPToolBoxEx::FitPages() {
    for (int g = 0; g < GetGroupCount(); ++g) {
        CKvoPTaskItem* task = GetTask(g, 0);
        auto* page = task ? DYNAMIC_DOWNCAST(CKvoPToolBoxPage, CWnd::FromHandlePermanent(task->m_hwndTask)) : nullptr;
        if (page) task->m_nWindowHeight = page->GetMaxHeight();
    }
    RecalcAndRedraw(TRUE);
}

// Each page becomes a new group whose only task is the page window. Fails without the pane window
// or when the group cannot be added. FitPages sets the height again, because GetMaxHeight counts
// columns from the page's current width.
CKvoPToolBoxPage* CKvoPToolBoxEx::AddToolsPage(LPCWSTR lpszPageName, int nMode) {
    if (!m_hWnd) return nullptr;
    const int group = AddGroup(0, lpszPageName);
    if (group < 0) return nullptr;
    auto* page = new CKvoPToolBoxPage;
    if (!page->Create(this, (UINT)-1, nMode)) {
        if (!page->m_hWnd) delete page;
        return nullptr;
    }
    page->m_pToolBoxEx = this;
    AddWindow(group, page->m_hWnd, page->GetMaxHeight());
    FitPages();
    return page;
}

// Page n is the window of group n's first task, or null.
CKvoPToolBoxPage* CKvoPToolBoxEx::GetPage(int nPage) const {
    CKvoPTaskItem* task = GetTask(nPage, 0);
    return task ? DYNAMIC_DOWNCAST(CKvoPToolBoxPage, CWnd::FromHandlePermanent(task->m_hwndTask)) : nullptr;
}

int CKvoPToolBoxEx::GetPageNumber(const CKvoPToolBoxPage* pPage) const {
    for (int g = 0; g < GetGroupCount(); ++g) {
        CKvoPTaskItem* task = GetTask(g, 0);
        if (pPage && task && task->m_hwndTask == pPage->m_hWnd) return g;
    }
    return -1;
}

void CKvoPToolBoxEx::OnFillBackground(CDC* pDC, CRect rectFill) {
    CKvoPVisualManager::GetInstance()->OnFillBarBackground(pDC, GetFacts(), rectFill, rectFill);
}

// The page converts the clipped pixel count into a whole-row scroll offset.
void CKvoPToolBoxEx::OnTaskWindowClipped(HWND hWnd, int nHiddenPixels) {
    if (auto* page = DYNAMIC_DOWNCAST(CKvoPToolBoxPage, CWnd::FromHandlePermanent(hWnd)))
        page->ScrollByPixels(nHiddenPixels);
}

// The command is posted before the other pages are cleared; the return value is the group count.
int CKvoPToolBoxEx::OnClickTool(int nPage, int) {
    PostToolCommand(this);
    // One selected tool across all pages.
    for (int g = 0; g < GetGroupCount(); ++g)
        if (g != nPage)
            if (CKvoPToolBoxPage* page = GetPage(g)) page->SetSelected(-1);
    return GetGroupCount();
}
