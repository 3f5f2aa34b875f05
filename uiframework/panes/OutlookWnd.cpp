/*
 * Implements the outlook window: a tab window whose pages are chosen by full-width stacked
 * buttons, with a page's area between them, plus the arrow buttons, the 2003-look toolbar and its
 * customize menu. In the normal look the buttons up to the active page sit at the top and the rest
 * at the bottom; in the 2003 look a caption, a splitter and a chosen number of stacked buttons sit
 * above a toolbar of small icons for the pages that did not fit. RecalcLayout computes every
 * button rectangle and the page area, and RebuildToolBar reads those rectangles, an empty one
 * meaning the page goes to the toolbar. SetActiveTab either switches at once or slides over timer
 * steps (StartAnimation, StepAnimation, FinishAnimation), and both paths end in CompleteSwitch.
 * Arrow clicks reach OnCommand and are passed to the outlook bar's ScrollActivePage.
 */
#include "uiframework/panes/OutlookWnd.h"
#include <algorithm>
#include "platform/Archive.h"
#include "platform/Frame.h"
#include "platform/View.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingCBWrapper.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/panes/OutlookBarPane.h"
#include "uiframework/panes/OutlookOptionsDialog.h"
#include "uiframework/core/OutlookResources.h"
#include "uiframework/frames/ToolbarDragDrop.h"
#include "uiframework/looks/VisualManager.h"

namespace {

constexpr int kWndGlyphUp = 24;    // the menu glyph of the up arrows
constexpr int kWndGlyphDown = 13;  // ... and of the down arrows
// Auto-repeat interval, in milliseconds, given to the arrow buttons.
constexpr int kWndScrollRepeatMs = 100;
// Height of the 2003-look splitter strip that sits directly above the stacked buttons.
constexpr int kSplitterHeight = 8;
// Caption padding: the caption is the text height plus twice this value.
constexpr int kCaptionMargin = 4;
// Image side used when neither the toolbar nor the tabs supply an image size.
constexpr int kDefaultToolbarImage = 16;

// A framework string, or the built-in text when the module has none.
CString FrameworkString(UINT id, LPCWSTR fallback) {
    CString text;
    // A failed load and an empty resource string both fall back to the built-in text.
    if (!text.LoadString(id) || text.IsEmpty()) text = fallback;
    return text;
}

// The outlook button a data object carries, or null; the caller deletes it.
CKvoPOutlookButton* DraggedOutlookButton(COleDataObject* pDataObject) {
    // Outside customize mode no dragged button is taken. A decoded button of any other class is
    // deleted here, so the caller only ever owns an outlook button.
    if (!CKvoPToolBar::IsCustomizeMode()) return nullptr;
    CKvoPToolbarButton* button = KvoButtonFromDragData(pDataObject);
    if (button && !button->IsKindOf(RUNTIME_CLASS(CKvoPOutlookButton))) {
        delete button;
        return nullptr;
    }
    return static_cast<CKvoPOutlookButton*>(button);
}

HCURSOR HandCursor() {
    // The application module's hand cursor comes first, then the framework's, then the system one.
    HCURSOR cursor = ::LoadCursorW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(IDC_KVO_HAND));
    if (!cursor) cursor = kvoGlobalData.m_hcurHand;
    return cursor ? cursor : ::LoadCursorW(nullptr, IDC_HAND);
}

}  // namespace

// --- the arrow buttons ------------------------------------------------------------------------

void CKvoPOutlookScrollButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
    // Page-button face: the arrow is drawn by the visual manager like a page button; otherwise the
    // plain button background is used.
    if (!m_bPageButtonFace) {
        CKvoPButton::OnFillBackground(pDC, rectClient);
        return;
    }
    COLORREF text = kvoGlobalData.m_clrBtnText;
    CKvoPVisualManager::GetInstance()->OnFillOutlookPageButton(pDC, rectClient, IsHighlighted(), IsPressed(), text);
}

void CKvoPOutlookScrollButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT uiState) {
    if (!m_bPageButtonFace) {
        CKvoPButton::OnDrawBorder(pDC, rectClient, uiState);
        return;
    }
    CKvoPVisualManager::GetInstance()->OnDrawOutlookPageButtonBorder(pDC, rectClient, IsHighlighted(), IsPressed());
}

void CKvoPOutlookScrollButton::OnDraw(CDC* pDC, const CRect& rect, UINT) {
    // A negative glyph draws nothing. A disabled arrow is drawn gray.
    if (m_nGlyph < 0) return;
    CKvoPMenuImages::Draw(pDC, m_nGlyph, rect, IsWindowEnabled() ? CKvoPMenuImages::Black : CKvoPMenuImages::Gray);
}

// --- the customize button ---------------------------------------------------------------------

IMPLEMENT_SERIAL(COutlookCustomizeButton, CCustomizeButton, VERSIONABLE_SCHEMA | 1)

HMENU COutlookCustomizeButton::CreateMenu() const {
    // The three outlook items are appended to the base menu, with a separator only if the base
    // menu already has items. A null base menu returns null.
    HMENU menu = CCustomizeButton::CreateMenu();
    if (!menu) return nullptr;
    if (::GetMenuItemCount(menu) > 0) ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    ::AppendMenuW(menu, MF_STRING, ID_KVO_OUTLOOK_MORE_BUTTONS,
                  FrameworkString(IDS_KVO_OUTLOOK_MORE_BUTTONS, L"Show &More Buttons"));
    ::AppendMenuW(menu, MF_STRING, ID_KVO_OUTLOOK_FEWER_BUTTONS,
                  FrameworkString(IDS_KVO_OUTLOOK_FEWER_BUTTONS, L"Show &Fewer Buttons"));
    ::AppendMenuW(menu, MF_STRING, ID_KVO_OUTLOOK_OPTIONS,
                  FrameworkString(IDS_KVO_OUTLOOK_OPTIONS, L"Navigation Pane &Options..."));
    return menu;
}

void COutlookCustomizeButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL, BOOL, BOOL bHighlight,
                                     BOOL, BOOL) {
    FillInterior(pDC, rect, bHighlight);
    const CSize glyph = CKvoPMenuImages::Size();
    // Two glyphs are centred as a stack: with a 30-pixel rect and 9-pixel glyphs the first sits at
    // top + 6 and the arrow at top + 15.
    const int x = rect.left + (rect.Width() - glyph.cx) / 2;
    const int y = rect.top + (rect.Height() - 2 * glyph.cy) / 2;
    CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::MoreButtons, CPoint(x, y));
    CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::DownArrow, CPoint(x, y + glyph.cy));
}

// --- the page toolbar -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(COutlookToolBar, CKvoPToolBar)
ON_WM_SETCURSOR()
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizeOutlook)
END_MESSAGE_MAP()

void COutlookToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    // Every page button is made a check box with the checked and disabled flags cleared, and only
    // the button mapped to the active tab is checked. A style is written and the button repainted
    // only when it actually changes.
    const int active = m_pParentBar ? m_pParentBar->GetActiveTab() : -1;
    for (const auto& [button, tab] : m_TabButtons) {
        CKvoPToolbarButton* item = GetButton(button);
        if (!item) continue;
        UINT style = (item->m_nStyle | TBBS_CHECKBOX) & ~(TBBS_CHECKED | TBBS_DISABLED);
        if (tab == active) style |= TBBS_CHECKED;
        if (style != item->m_nStyle) {
            item->SetStyle(style);
            InvalidateButton(button);
        }
    }
}

void COutlookToolBar::UseOutlookCustomizeButton() {
    // Nothing happens with no customize button or one already of the outlook class.
    if (!m_pCustomizeBtn || m_pCustomizeBtn->IsKindOf(RUNTIME_CLASS(COutlookCustomizeButton))) return;
    auto* button = new COutlookCustomizeButton;
    button->CopyFrom(*m_pCustomizeBtn);
    // The new object takes the old one's slot in the button list and the old object is deleted, so
    // the list never holds a freed pointer.
    for (auto& slot : m_Buttons) {
        if (slot != (CKvoPToolbarButton*)m_pCustomizeBtn) continue;
        delete slot;
        slot = button;
    }
    m_pCustomizeBtn = button;
    button->OnChangeParentWnd(this);
}

BOOL COutlookToolBar::OnUserToolTip(CKvoPToolbarButton* pButton, CString& strTTText) const {
    if (!pButton) return FALSE;
    // The tooltip is the button's own text, the page label set by RebuildToolBar.
    strTTText = pButton->m_strText;
    return TRUE;
}

// Lays out right to left: the customize button at the right edge, then the page buttons one step
// apart going left. With 16-pixel images and glyphs no wider than 16, the customize width is 26
// and the step 24, so a 200-pixel client holds (200 - 26 + 2) / 24 = 7 page buttons. With 9 page
// buttons the 2 with the highest indexes are hidden and listed, in their order, on the customize
// button's menu.
void COutlookToolBar::AdjustLocations() {
    if (!m_hWnd) return;
    // A locked toolbar uses its own image size; otherwise the shared large or small size. Zero or
    // negative sizes fall back to 16.
    CSize image = m_bLocked ? GetImageSize() : (IsLargeIcons() ? s_sizeCurImage : s_sizeImage);
    if (image.cx <= 0 || image.cy <= 0) image = CSize(kDefaultToolbarImage, kDefaultToolbarImage);
    CRect client;
    GetClientRect(&client);
    const int customizeWidth = std::max((int)image.cx, (int)CKvoPMenuImages::Size().cx) + 10;
    const int step = image.cx + 8;
    int pageButtons = 0;
    for (CKvoPToolbarButton* button : m_Buttons)
        if (button != (CKvoPToolbarButton*)m_pCustomizeBtn) ++pageButtons;
    // Can be zero or negative, in which case no button is hidden.
    int hidden = pageButtons - (client.Width() - customizeWidth + 2) / step;
    if (m_pCustomizeBtn) m_pCustomizeBtn->GetInvisibleButtons().clear();
    int x = client.right - customizeWidth + 2;
    for (int i = (int)m_Buttons.size() - 1; i >= 0; --i) {
        CKvoPToolbarButton* button = m_Buttons[i];
        CRect rect;
        if (button == (CKvoPToolbarButton*)m_pCustomizeBtn) {
            rect = CRect(client.right - customizeWidth, -1, client.right, image.cy + 14);
        } else if (hidden > 0) {
            --hidden;
            if (m_pCustomizeBtn) {
                auto& list = m_pCustomizeBtn->GetInvisibleButtons();
                // The loop runs backwards, so inserting at the front keeps the hidden buttons in
                // toolbar order.
                list.insert(list.begin(), button);
            }
        } else {
            rect = CRect(x, -1, x + image.cx + 10, image.cy + 14);
            x -= step;
        }
        if (rect != button->Rect()) button->SetRect(rect);
    }
    UpdateTooltips();
}

// Maps the command to its button index, then through m_TabButtons to a tab. The frame is told only
// when SetActiveTab succeeds. TRUE is returned for any page button even when the switch is
// refused, so the command goes no further.
BOOL COutlookToolBar::ActivatePageOf(UINT uiCmd) {
    const int index = CommandToIndex(uiCmd);
    auto it = m_TabButtons.find(index);
    if (index < 0 || it == m_TabButtons.end() || !m_pParentBar) return FALSE;
    if (m_pParentBar->SetActiveTab(it->second)) {
        if (CFrameWnd* frame = AfxGetTopLevelFrame(m_pParentBar))
            frame->SendMessage(KvoGetTabMessages().changeActiveTab, (WPARAM)it->second);
    }
    OnUpdateCmdUI(nullptr, FALSE);
    return TRUE;
}

BOOL COutlookToolBar::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The hand cursor shows over any toolbar button.
    if (HitTest(point) >= 0) {
        ::SetCursor(HandCursor());
        return TRUE;
    }
    return CKvoPToolBar::OnSetCursor(pWnd, nHitTest, message);
}

// --- the outlook window -----------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CKvoPOutlookWnd, CKvoPBaseTabWnd)

BEGIN_MESSAGE_MAP(CKvoPOutlookWnd, CKvoPBaseTabWnd)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
ON_UPDATE_COMMAND_UI(ID_KVO_OUTLOOK_MORE_BUTTONS, OnUpdateMoreButtons)
ON_UPDATE_COMMAND_UI(ID_KVO_OUTLOOK_FEWER_BUTTONS, OnUpdateFewerButtons)
ON_WM_TIMER()
ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CKvoPOutlookWnd::s_bAnimation = FALSE;

CKvoPOutlookWnd::CKvoPOutlookWnd() {
    // The toolbar needs this pointer to read the active tab and to switch pages.
    m_wndToolBar.m_pParentBar = this;
}

CKvoPOutlookWnd::~CKvoPOutlookWnd() = default;

BOOL CKvoPOutlookWnd::Create(const CRect& rect, CWnd* pParentWnd, UINT nID) {
    CString cls = KvoRegisterWindowClass(L"KvoPOutlookWnd");
    if (!CWnd::CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd, nID))
        return FALSE;
    // The tab height is set only once the window exists.
    SetTabsHeight();
    m_bHighLightTabs = TRUE;
    return TRUE;
}

int CKvoPOutlookWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPBaseTabWnd::OnCreate(lpcs) == -1) return -1;
    // The arrows are made child windows without WS_VISIBLE and with no size; RecalcLayout places
    // them and ShowScrollButtons shows them.
    auto make = [this](CKvoPOutlookScrollButton& button, int glyph) {
        button.m_nGlyph = glyph;
        button.m_bDrawFocus = FALSE;
        button.SetAutoRepeatMode(kWndScrollRepeatMs);
        return button.Create(L"", WS_CHILD, CRect(0, 0, 0, 0), this, (UINT)-1) != FALSE;
    };
    if (!make(m_btnUp, kWndGlyphUp) || !make(m_btnDown, kWndGlyphDown)) return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM | CBRS_HIDE_INPLACE;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, style, CRect(0, 0, 0, 0), ID_KVO_OUTLOOK_TOOLBAR)) return -1;
    m_wndToolBar.EnableLargeIcons(FALSE);
    // With this window as owner and frame routing off, toolbar commands come to this window's
    // OnCommand.
    m_wndToolBar.SetOwner(this);
    m_wndToolBar.m_bRouteCommandsViaFrame = FALSE;
    // Gripper and borders are stripped after creation so the toolbar fills its strip edge to edge.
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    m_wndToolBar.SetBorders(0, 0, 0, 0);
    m_wndToolBar.m_bGrayDisabledButtons = FALSE;
    return 0;
}

// --- outlook buttons dragged over the page buttons ---------------------------------------------

DROPEFFECT CKvoPOutlookWnd::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    // The decoded button is only a test and is deleted on return. Hovering over a page button
    // switches to that page, so the drop lands on it; Ctrl asks for a copy.
    std::unique_ptr<CKvoPOutlookButton> button(DraggedOutlookButton(pDataObject));
    if (!button) return DROPEFFECT_NONE;
    const int iTab = GetTabFromPoint(point);
    if (iTab < 0) return DROPEFFECT_NONE;
    if (iTab != m_iActiveTab) SetActiveTab(iTab);
    return (dwKeyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
}

BOOL CKvoPOutlookWnd::OnDrop(COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point) {
    // The copy effect is turned back into the Ctrl key state, so DropButton's call to OnDragOver
    // answers the same effect.
    return DropButton(pDataObject, dropEffect == DROPEFFECT_COPY ? MK_CONTROL : 0, point) != DROPEFFECT_NONE;
}

DROPEFFECT CKvoPOutlookWnd::DropButton(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    const DROPEFFECT effect = OnDragOver(pDataObject, dwKeyState, point);
    if (effect == DROPEFFECT_NONE) return DROPEFFECT_NONE;
    // The button goes to the end of the page now shown; a page that cannot take it answers no
    // effect, so that a moved button stays where it came from.
    CWnd* page = GetActiveWnd();
    // A page may be held in a docking wrapper; the wrapped window is the one checked.
    if (auto* wrapper = DYNAMIC_DOWNCAST(CKvoPDockingCBWrapper, page)) page = wrapper->GetWrappedWnd();
    auto* pane = DYNAMIC_DOWNCAST(CKvoPOutlookBarPane, page);
    if (!pane || !pane->IsCustomizable()) return DROPEFFECT_NONE;
    CKvoPToolbarButton* button = pane->CreateDroppedButton(pDataObject);
    if (!button) return DROPEFFECT_NONE;
    // The button is appended after the last one. If the pane refuses it, it is deleted here
    // because no one else owns it.
    if (pane->InsertButtonObject(button, pane->GetCount()) < 0) {
        delete button;
        return DROPEFFECT_NONE;
    }
    pane->AdjustLayout();
    pane->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE);
    return effect;
}

CKvoPOutlookBar* CKvoPOutlookWnd::GetOutlookBar() const {
    return DYNAMIC_DOWNCAST(CKvoPOutlookBar, GetParent());
}

BOOL CKvoPOutlookWnd::IsMode2003() const {
    CKvoPOutlookBar* bar = GetOutlookBar();
    return bar && bar->IsMode2003();
}

BOOL CKvoPOutlookWnd::IsTabDetachable(int iTab) const {
    // Pages cannot be detached in the 2003 look.
    return IsMode2003() ? FALSE : CKvoPBaseTabWnd::IsTabDetachable(iTab);
}

void CKvoPOutlookWnd::SetPageButtonTextAlign(UINT uiAlign) {
    m_nPageButtonTextAlign = uiAlign;
    if (m_hWnd) Invalidate();
}

// The toolbar image size comes from the image list's icon size. A null list resets it to (0, 0) so
// the 16-pixel default is used.
void CKvoPOutlookWnd::SetToolbarImageList(HIMAGELIST hImages) {
    m_hToolbarImages = hImages;
    m_sizeToolbarImage = CSize(0, 0);
    if (hImages) {
        int cx = 0, cy = 0;
        ImageList_GetIconSize(hImages, &cx, &cy);
        m_sizeToolbarImage = CSize(cx, cy);
    }
    RecalcLayout();
}

// --- layout -----------------------------------------------------------------------------------

void CKvoPOutlookWnd::OnSize(UINT nType, int cx, int cy) {
    CWnd::OnSize(nType, cx, cy);
    RecalcLayout();
}

void CKvoPOutlookWnd::RecalcLayout() {
    if (!m_hWnd) return;
    const int h = GetTabsHeight();
    // A zero tab height, as before tabs are measured, leaves the layout unchanged.
    if (h == 0) return;
    const BOOL mode2003 = IsMode2003();
    int toolbarHeight = 0;
    if (mode2003) {
        int imageHeight = m_sizeToolbarImage.cy > 0 ? m_sizeToolbarImage.cy
                          : m_sizeImage.cy > 0      ? m_sizeImage.cy
                                                    : kDefaultToolbarImage;
        // Toolbar strip height: a 16-pixel image gives 28.
        toolbarHeight = imageHeight + 12;
    }
    // Any press held on the arrows is cancelled before they are moved.
    m_btnUp.SendMessage(WM_CANCELMODE);
    m_btnDown.SendMessage(WM_CANCELMODE);

    CRect client;
    GetClientRect(&client);
    // Everything is placed inside the border plus one pixel.
    client.DeflateRect(m_nBorderSize + 1, m_nBorderSize + 1);
    m_rectWndArea = client;
    const int visible = GetVisibleTabsNum();
    int y = client.top;
    if (mode2003) {
        // -1 means no count chosen yet, so all visible pages are stacked; a count larger than the
        // visible pages is cut down as well.
        if (m_nVisibleButtons == -1 || m_nVisibleButtons > visible) m_nVisibleButtons = visible;
        // Room left after one button height and the toolbar, divided by two heights: client 400,
        // tab height 30, toolbar 28 give (400 - 30 - 28) / 60 = 5.
        m_nMaxVisibleButtons = std::clamp((client.Height() - h - toolbarHeight) / (2 * h), 0, visible);
        const int count = std::min(m_nVisibleButtons, m_nMaxVisibleButtons);
        m_rectCaption = CRect(client.left, client.top + 3, client.right,
                              client.top + kvoGlobalData.m_nTextHeightHorz + 2 * kCaptionMargin);
        // The stack ends at the toolbar, y is the top of its first button, and the splitter sits
        // directly above it.
        y = client.bottom - toolbarHeight - h * count;
        m_rectSplitter = CRect(client.left, y - kSplitterHeight, client.right, y);
        m_rectWndArea.top = m_rectCaption.bottom;
        m_rectWndArea.bottom = m_rectSplitter.top;
    } else {
        m_rectCaption.SetRectEmpty();
        m_rectSplitter.SetRectEmpty();
        // One-pixel gap above and below the page area when the buttons are shown.
        if (visible > 1 || !IsHideSingleTab()) m_rectWndArea.DeflateRect(0, 1);
    }

    const BOOL showButtons = (visible > 1 || !IsHideSingleTab()) && GetTabsNum() > 0;
    for (auto& tab : m_arTabs) tab->m_rect.SetRectEmpty();
    if (showButtons) {
        // The visible pages after the active one (stacked look: at the bottom).
        int after = 0;
        // The number of visible pages after the active one sets the height of the bottom group.
        for (int i = m_iActiveTab + 1; i < GetTabsNum(); ++i) after += m_arTabs[i]->m_bVisible ? 1 : 0;
        // In the 2003 look buttons run down from the stack's top and any that would start inside
        // the toolbar strip get an empty rect, which sends them to the toolbar. In the normal
        // look, with client top 0, bottom 300, height 25, four pages and page 1 active: pages 0
        // and 1 sit at 0–25 and 25–50, the page area is 50–250, and pages 2 and 3 sit at 251–276
        // and 276–301.
        for (int i = 0; i < GetTabsNum(); ++i) {
            CKvoPTabInfo& tab = *m_arTabs[i];
            if (!tab.m_bVisible) continue;
            CRect rect(client.left, y, client.right + 1, y + h);
            if (mode2003 && rect.top >= client.bottom - toolbarHeight) rect.SetRectEmpty();
            tab.m_rect = rect;
            y += h;
            if (!mode2003 && i == m_iActiveTab) {
                m_rectWndArea.top = std::max(m_rectWndArea.top, (LONG)rect.bottom);
                m_rectWndArea.bottom = client.bottom - h * after;
                y = client.bottom - h * after + 1;
            }
        }
        // The arrows take the right tab-height square of the active button (up) and of the next
        // visible button (down).
        if (!mode2003 && m_bScrollButtons && m_iActiveTab >= 0) {
            CRect& active = m_arTabs[m_iActiveTab]->m_rect;
            active.right -= h;
            m_btnUp.SetWindowPos(nullptr, active.right, active.top, h, h, SWP_NOZORDER | SWP_NOACTIVATE);
            int next = -1;
            for (int i = m_iActiveTab + 1; i < GetTabsNum() && next < 0; ++i)
                if (m_arTabs[i]->m_bVisible) next = i;
            if (next >= 0) {
                CRect& rect = m_arTabs[next]->m_rect;
                rect.right -= h;
                m_btnDown.SetWindowPos(nullptr, rect.right, rect.top, h, h, SWP_NOZORDER | SWP_NOACTIVATE);
            } else {
                // The active page is the last one: the down button sits in a strip under it.
                m_rectWndArea.bottom -= h;
                m_btnDown.SetWindowPos(nullptr, client.right - h + 1, client.bottom - h + 1, h, h,
                                       SWP_NOZORDER | SWP_NOACTIVATE);
            }
        }
    }

    CKvoPOutlookBar* bar = GetOutlookBar();
    for (auto& tab : m_arTabs) {
        if (!tab->m_bVisible || !tab->m_pWnd || !tab->m_pWnd->m_hWnd) continue;
        // An outlook pane only places its buttons on the move, keeping its scroll position.
        CWnd* page = tab->m_pWnd;
        if (auto* wrapper = DYNAMIC_DOWNCAST(CKvoPDockingCBWrapper, page)) page = wrapper->GetWrappedWnd();
        // The pane gets its offered size before it is moved, so its own size handling sees the new
        // width.
        if (auto* pane = DYNAMIC_DOWNCAST(CKvoPOutlookBarPane, page)) pane->SetOfferedSize(m_rectWndArea.Size());
        tab->m_pWnd->SetWindowPos(nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                                  m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // A repaint is requested only with visible pages or in the 2003 look.
    if (visible > 0 || mode2003)
        RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_FRAME);
    if (mode2003 && m_wndToolBar.m_hWnd) {
        m_wndToolBar.SetWindowPos(nullptr, client.left, client.bottom - toolbarHeight, client.Width(), toolbarHeight,
                                  SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        RebuildToolBar();
    } else {
        if (m_wndToolBar.m_hWnd) m_wndToolBar.ShowWindow(SW_HIDE);
        // In the normal look a window with no visible pages is hidden.
        if (visible == 0 && !mode2003) ShowWindow(SW_HIDE);
        m_btnUp.Invalidate();
        m_btnDown.Invalidate();
        if (bar) bar->Invalidate();
    }
}

// Must run after RecalcLayout's rectangles: only visible pages with an empty rect get a button.
// Icons come from the toolbar image list (by tab index), else the tab's icon, else the tab image
// list. Icons taken from image lists are destroyed after being copied in; the tab's own icon is
// not. Commands run from ID_KVO_OUTLOOK_PAGE_FIRST in toolbar order, and m_TabButtons maps each
// button index to its tab.
void CKvoPOutlookWnd::RebuildToolBar() {
    m_wndToolBar.RemoveAllButtons();
    m_wndToolBar.m_TabButtons.clear();
    m_wndToolBar.EnableCustomizeButton(TRUE, -1, L"");
    m_wndToolBar.UseOutlookCustomizeButton();
    const CSize image =
        m_sizeToolbarImage.cx > 0 ? m_sizeToolbarImage : CSize(kDefaultToolbarImage, kDefaultToolbarImage);
    // Buttons are 6 pixels wider and 14 taller than the image.
    m_wndToolBar.SetSizes(CSize(image.cx + 6, image.cy + 14), image);
    m_wndToolBar.SetLocked(TRUE);
    CKvoPToolBarImages* images = m_wndToolBar.GetLockedImages();
    images->Clear();
    images->SetImageSize(image);
    int k = 0;
    for (int i = 0; i < GetTabsNum(); ++i) {
        CKvoPTabInfo& tab = *m_arTabs[i];
        if (!tab.m_bVisible || !tab.m_rect.IsRectEmpty()) continue;
        HICON icon = nullptr;
        BOOL ownIcon = FALSE;
        if (m_hToolbarImages) {
            icon = ImageList_GetIcon(m_hToolbarImages, i, ILD_NORMAL);
            ownIcon = TRUE;
        } else if (tab.m_hIcon) {
            icon = tab.m_hIcon;
        } else if (tab.m_iImage >= 0 && GetImageList()) {
            icon = ImageList_GetIcon(GetImageList(), tab.m_iImage, ILD_NORMAL);
            ownIcon = TRUE;
        }
        int imageIndex = -1;
        if (icon) imageIndex = images->AddIcon(icon, TRUE);
        if (ownIcon && icon) ::DestroyIcon(icon);
        CKvoPToolbarButton button(ID_KVO_OUTLOOK_PAGE_FIRST + k, imageIndex >= 0 ? imageIndex : k, tab.m_strText, FALSE,
                                  TRUE);
        // Each button goes just before the last one, the customize button added above.
        const int index = m_wndToolBar.InsertButton(button, m_wndToolBar.GetCount() - 1);
        if (index >= 0) m_wndToolBar.m_TabButtons[index] = i;
        ++k;
    }
    m_wndToolBar.OnUpdateCmdUI(nullptr, FALSE);
    m_wndToolBar.AdjustLocations();
    m_wndToolBar.Invalidate();
}

// Both sides are in screen coordinates, because GetTabArea converts its rectangles.
BOOL CKvoPOutlookWnd::IsPtInTabArea(CPoint point) const {
    CRect top, bottom;
    GetTabArea(top, bottom);
    return top.PtInRect(point) || bottom.PtInRect(point);
}

// Consecutive button rects are merged into a group; the first gap starts the bottom group and a
// second gap stops the scan. In the normal-look example the top group is 0–50 and the bottom group
// 251–301.
void CKvoPOutlookWnd::GetTabArea(CRect& rectTop, CRect& rectBottom) const {
    rectTop.SetRectEmpty();
    rectBottom.SetRectEmpty();
    CRect* group = &rectTop;
    for (const auto& tab : m_arTabs) {
        if (!tab->m_bVisible || tab->m_rect.IsRectEmpty()) continue;
        if (group->IsRectEmpty()) {
            *group = tab->m_rect;
        } else if (tab->m_rect.top == group->bottom) {
            group->bottom = tab->m_rect.bottom;
        } else if (group == &rectTop) {
            group = &rectBottom;
            *group = tab->m_rect;
        } else {
            break;
        }
    }
    if (m_hWnd) {
        if (!rectTop.IsRectEmpty()) ClientToScreen(&rectTop);
        if (!rectBottom.IsRectEmpty()) ClientToScreen(&rectBottom);
    }
}

// Over a visible page button there is no target; anywhere else the parent is the target.
CWnd* CKvoPOutlookWnd::FindTargetWnd(const CPoint& pt) {
    CPoint client = pt;
    ScreenToClient(&client);
    for (const auto& tab : m_arTabs)
        if (tab->m_bVisible && tab->m_rect.PtInRect(client)) return nullptr;
    return GetParent();
}

// --- the stack of the 2003 look --------------------------------------------------------------

void CKvoPOutlookWnd::UserRelayout() {
    RecalcLayout();
}

int CKvoPOutlookWnd::GetStackedButtons() const {
    // The count actually stacked, never more than fits.
    return std::min(m_nVisibleButtons, m_nMaxVisibleButtons);
}

void CKvoPOutlookWnd::ShowMoreButtons() {
    if (!CanShowMoreButtons()) return;
    // One more than the buttons now shown, even when the stored count was larger than what fits.
    m_nVisibleButtons = GetStackedButtons() + 1;
    UserRelayout();
}

void CKvoPOutlookWnd::ShowFewerButtons() {
    if (!CanShowFewerButtons()) return;
    m_nVisibleButtons = GetStackedButtons() - 1;
    UserRelayout();
}

void CKvoPOutlookWnd::ShowOptionsDialog() {
    COutlookOptionsDialog dialog(*this);
    // The layout is redone only when the dialog is confirmed.
    if (dialog.DoModal() == IDOK) UserRelayout();
}

void CKvoPOutlookWnd::OnUpdateMoreButtons(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanShowMoreButtons());
}

void CKvoPOutlookWnd::OnUpdateFewerButtons(CCmdUI* pCmdUI) {
    pCmdUI->Enable(CanShowFewerButtons());
}

BOOL CKvoPOutlookWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // The arrows send their command with their handle in lParam; the down arrow scrolls forward.
    // Focus comes back to this window unless it is already on that arrow.
    const HWND from = (HWND)lParam;
    if (from && (from == m_btnUp.m_hWnd || from == m_btnDown.m_hWnd)) {
        if (CKvoPOutlookBar* bar = GetOutlookBar()) bar->ScrollActivePage(from == m_btnDown.m_hWnd);
        if (::GetFocus() != from) SetFocus();
        return TRUE;
    }
    switch (LOWORD(wParam)) {
    case ID_KVO_OUTLOOK_MORE_BUTTONS: ShowMoreButtons(); return TRUE;
    case ID_KVO_OUTLOOK_FEWER_BUTTONS: ShowFewerButtons(); return TRUE;
    case ID_KVO_OUTLOOK_OPTIONS: ShowOptionsDialog(); return TRUE;
    default:
        // Toolbar page commands start at ID_KVO_OUTLOOK_PAGE_FIRST; an id not on the toolbar falls
        // through to the base class.
        if (LOWORD(wParam) >= ID_KVO_OUTLOOK_PAGE_FIRST && m_wndToolBar.ActivatePageOf(LOWORD(wParam))) return TRUE;
        return CKvoPBaseTabWnd::OnCommand(wParam, lParam);
    }
}

void CKvoPOutlookWnd::ShowScrollButtons(BOOL bShow, BOOL bEnableUp, BOOL bEnableDown) {
    // The 2003 look never shows the arrows.
    if (IsMode2003()) {
        bShow = FALSE;
    }
    const BOOL wasShown = m_bScrollButtons;
    m_bScrollButtons = bShow;
    for (auto [button, enable] : {std::pair{&m_btnUp, bEnableUp}, std::pair{&m_btnDown, bEnableDown}}) {
        if (!button->m_hWnd) continue;
        button->EnableWindow(bShow && enable);
        button->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
        button->Invalidate();
    }
    // The layout is redone only when shown changes, since the arrows take width from the buttons.
    if ((wasShown != FALSE) != (bShow != FALSE)) RecalcLayout();
}

// --- switching pages --------------------------------------------------------------------------

BOOL CKvoPOutlookWnd::SetActiveTab(int iTab) {
    // An out-of-range index fails. A running slide is finished even when the same tab is asked for
    // again. A nonzero answer from FireChangingActiveTab vetoes the switch, and a page without a
    // window fails.
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    // A switch still sliding ends first.
    if (IsAnimating()) FinishAnimation();
    if (iTab == m_iActiveTab) return TRUE;
    if (FireChangingActiveTab(iTab)) return FALSE;
    CWnd* newWnd = m_arTabs[iTab]->m_pWnd;
    if (!newWnd || !newWnd->m_hWnd) return FALSE;
    if (ShouldAnimate(iTab)) {
        StartAnimation(iTab);
        return TRUE;
    }
    CompleteSwitch(iTab, FALSE);
    return TRUE;
}

BOOL CKvoPOutlookWnd::ShouldAnimate(int iTab) const {
    // A slide happens only while a page button is pressed and that same button is highlighted,
    // outside the 2003 look and remote sessions, when the bar allows it.
    if (!s_bAnimation || !m_hWnd || m_iPressed < 0 || m_iPressed != m_iHighlighted || IsMode2003()) return FALSE;
    CKvoPOutlookBar* bar = GetOutlookBar();
    if (!bar || !bar->CanAnimatePage(iTab) || ::GetSystemMetrics(SM_REMOTESESSION)) return FALSE;
    CWnd* oldWnd = m_iActiveTab >= 0 ? m_arTabs[m_iActiveTab]->m_pWnd : nullptr;
    if (!oldWnd || !oldWnd->m_hWnd) return FALSE;
    CRect rect;
    oldWnd->GetWindowRect(&rect);
    // The old page must be tall enough for at least one step.
    return rect.Height() / kAnimationStep > 0;
}

// Clipping of children is dropped so the buttons painted on each step are not hidden by the pages.
// The dock manager's layout is suspended, its previous state saved for EndAnimationState. The
// arrows are hidden and buttons whose right edge meets an arrow's left edge regain its width.
void CKvoPOutlookWnd::StartAnimation(int iTab) {
    CRect rect;
    m_arTabs[m_iActiveTab]->m_pWnd->GetWindowRect(&rect);
    m_iAnimOld = m_iActiveTab;
    m_iAnimNew = iTab;
    m_nAnimStep = 0;
    m_nAnimSteps = rect.Height() / kAnimationStep;
    // The change is told once, when the switch ends.
    m_bSetActiveTabFired = TRUE;
    ModifyStyle(WS_CLIPCHILDREN, 0);
    m_bAnimLayoutSuspended = CKvoPDockManager::s_bLayoutSuspended;
    CKvoPDockManager::s_bLayoutSuspended = TRUE;
    m_bAnimScrollButtons = m_bScrollButtons && !IsMode2003();
    if (m_bAnimScrollButtons) {
        // The buttons that made room for the scroll buttons get their full width meanwhile.
        m_bAnimUpEnabled = m_btnUp.IsWindowEnabled();
        m_bAnimDownEnabled = m_btnDown.IsWindowEnabled();
        const int h = GetTabsHeight();
        for (CKvoPOutlookScrollButton* button : {&m_btnUp, &m_btnDown}) {
            CRect place;
            button->GetWindowRect(&place);
            ScreenToClient(&place);
            button->ShowWindow(SW_HIDE);
            for (auto& tab : m_arTabs)
                if (!tab->m_rect.IsRectEmpty() && tab->m_rect.top == place.top && tab->m_rect.right == place.left)
                    tab->m_rect.right += h;
        }
    }
    SetTimer(kAnimationTimer, kAnimationDelay, nullptr);
}

// Moving to a later page shrinks the old page from the bottom and lifts the buttons between;
// moving to an earlier one shrinks it from the top and lowers them. From 1 to 3, buttons 2 and 3
// rise; from 3 to 1, buttons 2 and 3 fall.
void CKvoPOutlookWnd::StepAnimation() {
    if (!IsAnimating()) return;
    // Tabs removed during the slide end it at once.
    if (m_iAnimOld >= GetTabsNum() || m_iAnimNew >= GetTabsNum()) {
        FinishAnimation();
        return;
    }
    CWnd* oldWnd = m_arTabs[m_iAnimOld]->m_pWnd;
    const BOOL upwards = m_iAnimNew > m_iAnimOld;  // the buttons after the old page rise
    if (oldWnd && oldWnd->m_hWnd) {
        CRect rect;
        oldWnd->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (upwards)
            rect.bottom -= kAnimationStep;
        else
            rect.top += kAnimationStep;
        oldWnd->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), std::max(0, (int)rect.Height()),
                             SWP_NOZORDER | SWP_NOACTIVATE);
    }
    const int first = upwards ? m_iAnimOld + 1 : m_iAnimNew + 1;
    const int last = upwards ? m_iAnimNew : m_iAnimOld;
    const int dy = upwards ? -kAnimationStep : kAnimationStep;
    CRect moved;
    for (int i = first; i <= last; ++i) {
        CRect& rect = m_arTabs[i]->m_rect;
        if (rect.IsRectEmpty()) continue;
        rect.OffsetRect(0, dy);
        moved.UnionRect(moved, rect);
    }
    // The buttons are painted straight to the screen rather than waiting for WM_PAINT.
    if (m_hWnd && !moved.IsRectEmpty()) {
        // The moved buttons show at once; the strip they left takes the face colour.
        CClientDC dc(this);
        CRect strip = moved;
        // The strip uncovered behind the moved buttons is below them when they rise and above them
        // when they fall.
        if (upwards)
            strip.top = moved.bottom, strip.bottom = moved.bottom + kAnimationStep;
        else
            strip.bottom = moved.top, strip.top = moved.top - kAnimationStep;
        dc.FillRect(&strip, &kvoGlobalData.m_brBtnFace);
        CKvoPOutlookBar* bar = GetOutlookBar();
        HFONT font =
            bar && bar->GetButtonsFont() ? bar->GetButtonsFont() : (HFONT)kvoGlobalData.m_fontRegular.m_hObject;
        HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, font);
        dc.SetBkMode(TRANSPARENT);
        for (int i = first; i <= last; ++i) DrawPageButton(&dc, i, FALSE);
        ::SelectObject(dc.m_hDC, oldFont);
    }
    // The slide ends after m_nAnimSteps steps.
    if (++m_nAnimStep >= m_nAnimSteps) FinishAnimation();
}

// Undoes StartAnimation: the timer stops, the arrows get back their saved enabled states and are
// shown, child clipping returns and the dock manager's flag is restored.
void CKvoPOutlookWnd::EndAnimationState() {
    if (m_hWnd) KillTimer(kAnimationTimer);
    if (m_bAnimScrollButtons) {
        for (auto [button, enable] :
             {std::pair{&m_btnUp, m_bAnimUpEnabled}, std::pair{&m_btnDown, m_bAnimDownEnabled}}) {
            if (!button->m_hWnd) continue;
            button->EnableWindow(enable);
            button->ShowWindow(SW_SHOWNOACTIVATE);
        }
    }
    m_bAnimScrollButtons = FALSE;
    if (m_hWnd) ModifyStyle(0, WS_CLIPCHILDREN);
    CKvoPDockManager::s_bLayoutSuspended = m_bAnimLayoutSuspended;
    m_nAnimSteps = m_nAnimStep = 0;
}

void CKvoPOutlookWnd::FinishAnimation() {
    if (!IsAnimating()) return;
    // The target is read before the state is reset; if its page is gone only the layout is redone.
    const int iTab = m_iAnimNew;
    EndAnimationState();
    m_iAnimOld = m_iAnimNew = -1;
    if (iTab >= 0 && iTab < GetTabsNum() && m_arTabs[iTab]->m_pWnd && m_arTabs[iTab]->m_pWnd->m_hWnd)
        CompleteSwitch(iTab, TRUE);
    else
        RecalcLayout();
}

void CKvoPOutlookWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kAnimationTimer) {
        StepAnimation();
        return;
    }
    CKvoPBaseTabWnd::OnTimer(nIDEvent);
}

void CKvoPOutlookWnd::OnDestroy() {
    // A switch cut short by the window's end leaves the dock manager as it found it.
    if (IsAnimating()) EndAnimationState();
    CKvoPBaseTabWnd::OnDestroy();
}

// The old page is hidden and RecalcLayout gives the new one the page area. The slide path tells
// the outlook bar of the new page. The caption follows the page label when the bar asks for it.
// Focus or the active view moves only from the second switch on, and FireChangeActiveTab is called
// on both paths.
void CKvoPOutlookWnd::CompleteSwitch(int iTab, BOOL bAnimated) {
    CWnd* newWnd = m_arTabs[iTab]->m_pWnd;
    const int old = m_iActiveTab;
    if (old >= 0 && old < GetTabsNum()) {
        CWnd* oldWnd = m_arTabs[old]->m_pWnd;
        if (oldWnd && oldWnd->m_hWnd) oldWnd->ShowWindow(SW_HIDE);
    }
    m_iLastActiveTab = old;
    m_iActiveTab = iTab;
    RecalcLayout();
    if (bAnimated) {
        if (CKvoPOutlookBar* bar = GetOutlookBar()) bar->OnActivatePage(iTab);
        newWnd->ShowWindow(SW_SHOWNOACTIVATE);
        ::SetWindowPos(newWnd->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        newWnd->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_FRAME | RDW_ERASE);
    } else {
        newWnd->ShowWindow(SW_SHOWNOACTIVATE);
        ::SetWindowPos(newWnd->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        // One pixel wider and back, so that the page lays itself out; the dock manager waits.
        const BOOL suspended = CKvoPDockManager::s_bLayoutSuspended;
        CKvoPDockManager::s_bLayoutSuspended = TRUE;
        const int cx = m_rectWndArea.Width(), cy = m_rectWndArea.Height();
        ::SetWindowPos(newWnd->m_hWnd, nullptr, 0, 0, cx + 1, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::SetWindowPos(newWnd->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        CKvoPDockManager::s_bLayoutSuspended = suspended;
    }
    if (CKvoPOutlookBar* bar = GetOutlookBar(); bar && bar->IsCaptionFollowsPage()) {
        bar->SetWindowText(m_arTabs[iTab]->m_strText);
        if (bar->IsDocked() || !bar->GetParent())
            bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
        else
            bar->GetParent()->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME);
    }
    Invalidate();
    UpdateWindow();
    if (m_bActivatedOnce) {
        if (auto* view = DYNAMIC_DOWNCAST(CView, newWnd)) {
            if (CFrameWnd* frame = view->GetParentFrame()) frame->SetActiveView(view);
        } else {
            newWnd->SetFocus();
        }
    }
    m_bActivatedOnce = TRUE;
    FireChangeActiveTab(m_iActiveTab);
}

// --- painting ---------------------------------------------------------------------------------

void CKvoPOutlookWnd::OnPaint() {
    // Painted into a memory DC: face fill, a shadow frame inside the border, a line under the page
    // area, then the page buttons when they are shown.
    CPaintDC paint(this);
    CKvoPMemDC memDC(paint, this);
    CDC* pDC = &memDC.GetDC();
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();

    CRect client;
    GetClientRect(&client);
    pDC->FillRect(&client, &kvoGlobalData.m_brBtnFace);
    client.DeflateRect(m_nBorderSize, m_nBorderSize);
    {
        CPen shadow(PS_SOLID, 1, kvoGlobalData.m_clrBtnShadow);
        HGDIOBJ oldPen = pDC->SelectObject(&shadow);
        HGDIOBJ oldBrush = ::SelectObject(pDC->m_hDC, ::GetStockObject(NULL_BRUSH));
        pDC->Rectangle(&client);
        pDC->MoveTo(m_rectWndArea.left - 1, m_rectWndArea.bottom);
        pDC->LineTo(m_rectWndArea.right + 1, m_rectWndArea.bottom);
        ::SelectObject(pDC->m_hDC, oldBrush);
        ::SelectObject(pDC->m_hDC, oldPen);
    }
    CKvoPOutlookBar* bar = GetOutlookBar();
    HFONT font = bar && bar->GetButtonsFont() ? bar->GetButtonsFont() : (HFONT)kvoGlobalData.m_fontRegular.m_hObject;
    HGDIOBJ oldFont = ::SelectObject(pDC->m_hDC, font);
    pDC->SetBkMode(TRANSPARENT);

    if (GetVisibleTabsNum() > 1 || !IsHideSingleTab())
        for (int i = 0; i < GetTabsNum(); ++i) DrawPageButton(pDC, i, i == m_iPressed);

    if (IsMode2003()) {
        // A 5-pixel face strip above the caption, then the caption with the active page's label
        // and the splitter.
        CRect strip(m_rectCaption.left, m_rectCaption.top - 5, m_rectCaption.right + 1, m_rectCaption.top);
        pDC->FillRect(&strip, &kvoGlobalData.m_brBtnFace);
        COLORREF text = kvoGlobalData.m_clrBtnText;
        look->OnFillOutlookBarCaption(pDC, m_rectCaption, text);
        CString name;
        if (GetTabLabel(m_iActiveTab, name)) {
            CRect rectText = m_rectCaption;
            rectText.DeflateRect(5, 5);
            pDC->SetTextColor(text);
            pDC->DrawText(name, &rectText, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        }
        look->OnDrawOutlookBarSplitter(pDC, m_rectSplitter);
    } else if (m_bScrollButtons && m_iActiveTab == GetTabsNum() - 1) {
        CRect strip(client.left + 1, client.bottom - 1 - GetTabsHeight(), client.right - 1, client.bottom - 1);
        pDC->FillRect(&strip, &kvoGlobalData.m_brBtnFace);
    }
    ::SelectObject(pDC->m_hDC, oldFont);
}

void CKvoPOutlookWnd::DrawPageButton(CDC* pDC, int iTab, BOOL bPressed) {
    CKvoPTabInfo& tab = *m_arTabs[iTab];
    CRect rect = tab.m_rect;
    if (rect.IsRectEmpty()) return;
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    const BOOL mode2003 = IsMode2003();
    BOOL highlighted = iTab == m_iHighlighted;
    BOOL pushed = bPressed;
    // In the 2003 look the active button is always drawn highlighted, and pushed while the mouse
    // is over it.
    if (mode2003 && iTab == m_iActiveTab) {
        pushed = highlighted;
        highlighted = TRUE;
    }
    COLORREF text = kvoGlobalData.m_clrBtnText;
    look->OnFillOutlookPageButton(pDC, rect, highlighted, pushed, text);
    look->OnDrawOutlookPageButtonBorder(pDC, rect, highlighted, pushed);

    CSize image(0, 0);
    HIMAGELIST images = GetImageList();
    if (tab.m_hIcon) {
        image = CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    } else if (images && tab.m_iImage >= 0) {
        image = m_sizeImage;
    }
    // A tab icon is drawn at small-icon size, else the image list image; it is drawn only if the
    // button is more than 4 pixels wider than it.
    if (image.cx > 0 && rect.Width() > image.cx + 4) {
        const int y = rect.top + (rect.Height() - image.cy) / 2;
        if (tab.m_hIcon)
            ::DrawIconEx(pDC->m_hDC, rect.left + 4, y, tab.m_hIcon, image.cx, image.cy, 0, nullptr, DI_NORMAL);
        else
            ImageList_Draw(images, tab.m_iImage, pDC->m_hDC, rect.left + 4, y, ILD_TRANSPARENT);
    }
    CRect rectText = rect;
    rectText.left += image.cx + 8;
    // A detachable page gets an 11-pixel gripper at the right and its text ends before it.
    if (!mode2003 && IsTabDetachable(iTab)) {
        CRect gripper(rect.right - 11, rect.top, rect.right, rect.bottom);
        rectText.right = gripper.left;
        gripper.DeflateRect(4, 2);
        KvoBarFacts facts;
        look->OnDrawBarGripper(pDC, gripper, TRUE, facts);
    }
    UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    // The 2003 look is always left-aligned; otherwise the stored alignment is used, centred when
    // it is neither left nor right.
    if (mode2003 || m_nPageButtonTextAlign == TA_LEFT)
        format |= DT_LEFT;
    else if (m_nPageButtonTextAlign == TA_RIGHT)
        format |= DT_RIGHT;
    else
        format |= DT_CENTER;
    pDC->SetTextColor(text);
    pDC->DrawText(tab.m_strText, &rectText, format);
}

// --- mouse ------------------------------------------------------------------------------------

BOOL CKvoPOutlookWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The splitter shows the vertical sizing cursor; in the 2003 look buttons show the hand.
    if (IsMode2003() && m_rectSplitter.PtInRect(point)) {
        ::SetCursor(kvoGlobalData.m_hcurStretchVert ? kvoGlobalData.m_hcurStretchVert
                                                    : ::LoadCursorW(nullptr, IDC_SIZENS));
        return TRUE;
    }
    if (IsMode2003() && GetTabFromPoint(point) >= 0) {
        ::SetCursor(HandCursor());
        return TRUE;
    }
    return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CKvoPOutlookWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    // A press on the splitter starts tracking with the mouse captured, and the base class does not
    // see it.
    if (IsMode2003() && m_rectSplitter.PtInRect(point)) {
        m_bIsTracking = TRUE;
        SetCapture();
        return;
    }
    // The pressed tab is kept for drawing it pushed and for the slide test.
    m_iPressed = GetTabFromPoint(point);
    CKvoPBaseTabWnd::OnLButtonDown(nFlags, point);
}

void CKvoPOutlookWnd::OnLButtonUp(UINT, CPoint) {
    // A release ends splitter tracking; otherwise the pressed button is cleared and repainted.
    if (m_bIsTracking) {
        StopSplitterTracking();
        return;
    }
    const int pressed = m_iPressed;
    m_iPressed = -1;
    if (pressed >= 0) InvalidateTab(pressed);
}

void CKvoPOutlookWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (!m_bIsTracking) {
        CKvoPBaseTabWnd::OnMouseMove(nFlags, point);
        return;
    }
    const int h = GetTabsHeight();
    if (m_nVisibleButtons < 0 || h <= 0) return;
    // The stack changes by whole button heights, upward adding buttons: height 30, splitter top
    // 200, cursor at 135 give 65 / 30 = 2 more, clamped to 0 through the visible pages.
    const int delta = m_rectSplitter.top - point.y;
    if (std::abs(delta) < h) return;
    const int count = std::clamp(GetStackedButtons() + delta / h, 0, GetVisibleTabsNum());
    if (count == m_nVisibleButtons) return;
    m_nVisibleButtons = count;
    UserRelayout();
    // The cursor goes back to the middle of the moved splitter, so the next difference is measured
    // from there.
    CPoint middle = m_rectSplitter.CenterPoint();
    ClientToScreen(&middle);
    ::SetCursorPos(middle.x, middle.y);
}

void CKvoPOutlookWnd::StopSplitterTracking() {
    if (!m_bIsTracking) return;
    m_bIsTracking = FALSE;
    // Capture is released only if this window holds it.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

LRESULT CKvoPOutlookWnd::OnCancelMode(WPARAM, LPARAM) {
    StopSplitterTracking();
    // A cancelled mode also ends splitter tracking and clears the pressed button.
    m_iPressed = -1;
    return Default();
}
