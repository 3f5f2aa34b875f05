/*
 * Lays out, scrolls and draws a strip of tabs above or below the windows they show, on top of the
 * base tab class's tab records. Create turns the chosen style into flags (flat, style 4, style 5,
 * stepped, scrolling, shared scroll bar) that every later step reads. RecalcLayout splits the
 * client area into the strip, its buttons and the window area, then runs AdjustWndScroll,
 * AdjustTabs and AdjustTabsScroll in that order. OnPaint draws everything off-screen through the
 * visual manager. When the parent is the MDI client area, mouse handling also moves tabs between
 * groups and resizes groups through registered messages to the parent.
 */
#include "uiframework/frames/TabWnd.h"
#include "uiframework/frames/DockingUtilities.h"
#include <algorithm>
#include <cstdlib>
#include <cwchar>
#include <commctrl.h>
#include "platform/Dc.h"
#include "platform/Module.h"
#include "platform/View.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MainClientAreaWnd.h"
#include "uiframework/frames/Managers.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPTabWnd, CKvoPBaseTabWnd)

BEGIN_MESSAGE_MAP(CKvoPTabWnd, CKvoPBaseTabWnd)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_WM_SETFOCUS()
ON_WM_HSCROLL()
ON_WM_SETCURSOR()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
ON_MESSAGE(WM_WINDOWPOSCHANGING, OnWindowPosChanging)
END_MESSAGE_MAP()

const KvoTabDragMessages& KvoGetTabDragMessages() {
    // Registered once, through a function-local static, so every tab window and its parent use the
    // same message ids; registering a name again returns the same id anyway.
    static const KvoTabDragMessages messages = {
        ::RegisterWindowMessageW(L"KvoM_GETDRAGBOUNDS"), ::RegisterWindowMessageW(L"KvoM_ON_DRAGCOMPLETE"),
        ::RegisterWindowMessageW(L"KvoM_ON_TABGROUPMOUSEMOVE"), ::RegisterWindowMessageW(L"KvoM_ON_MOVETABCOMPLETE"),
        ::RegisterWindowMessageW(L"KvoM_ON_CANCELTABMOVE")};
    return messages;
}

namespace {
// Shorthands for the two messages that the resize drag exchanges with the parent.
UINT DragBoundsMessage() {
    return KvoGetTabDragMessages().getDragBounds;
}
UINT DragCompleteMessage() {
    return KvoGetTabDragMessages().dragComplete;
}

// Framework string ids for the strip button tooltips, each loaded together with an English text.
const UINT kIdsCloseTip = 16032;
const UINT kIdsScrollLeftTip = 16034;
const UINT kIdsScrollRightTip = 16035;
const UINT kIdsTabsMenuTip = 17043;
// A held scroll button scrolls again this often.
const int kScrollRepeatMs = 50;
}  // namespace

// --- Strip buttons --------------------------------------------------------------------------

void CKvoPTabButton::OnFillBackground(CDC* pDC, const CRect& rectClient) {
    // Strip buttons leave their background and border to the visual manager; the border depends on
    // whether the button is pressed.
    CKvoPVisualManager::GetInstance()->OnEraseTabsButton(pDC, rectClient);
}

void CKvoPTabButton::OnDrawBorder(CDC* pDC, CRect& rectClient, UINT) {
    CKvoPVisualManager::GetInstance()->OnDrawTabsButtonBorder(pDC, rectClient, IsPressed());
}

void CKvoPTabButton::OnDraw(CDC* pDC, const CRect& rect, UINT) {
    // The disabled glyph is used only while the button is disabled and only when one is set (>=
    // 0); a disabled button is tinted gray, and a negative glyph draws nothing.
    int glyph = IsWindowEnabled() || m_nGlyphDisabled < 0 ? m_nGlyph : m_nGlyphDisabled;
    if (glyph >= 0) CKvoPMenuImages::Draw(pDC, glyph, rect, IsWindowEnabled() ? m_nTint : CKvoPMenuImages::Gray);
}

CKvoPTabWnd::CKvoPTabWnd() {
    // Sets the base flags for destroying tab windows automatically and for hiding inactive ones;
    // SetActiveTab hides the previous window only while the latter is set.
    m_bAutoDestroyWindow = TRUE;
    m_bHideInactiveWindow = TRUE;
}

BOOL CKvoPTabWnd::Create(Style style, const RECT& rect, CWnd* pParentWnd, UINT nID, Location location, BOOL bCloseBtn) {
    // The style becomes flags that are set before CreateEx, because OnCreate reads them. The
    // shared-scroll style also counts as flat, the two rounded styles share one flag, and only
    // plain 3D and rounded styles get no scroll buttons.
    m_bFlat = style == STYLE_FLAT || style == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bSharedScroll = style == STYLE_FLAT_SHARED_HORZ_SCROLL;
    m_bIsStyle4 = style == STYLE_3D_ONENOTE;
    m_bIsStyle5 = style == STYLE_3D_VS2005;
    m_bIsStyle6Or7 = style == STYLE_3D_ROUNDED || style == STYLE_3D_ROUNDED_SCROLL;
    m_bHighLightTabs = m_bIsStyle4;
    m_bScroll = style != STYLE_3D && style != STYLE_3D_ROUNDED;
    m_bCloseBtn = bCloseBtn;
    m_location = location;
    CString cls = KvoRegisterWindowClass(L"KvoPTabWnd");
    return CWnd::CreateEx(0, cls, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, rect, pParentWnd,
                          nID);
}

void CKvoPTabWnd::ModifyTabStyle(Style style) {
    // Changes only the shape flags; m_bScroll and m_bSharedScroll keep their Create values, so no
    // button or scroll bar is created or removed here.
    m_bFlat = style == STYLE_FLAT;
    m_bIsStyle4 = style == STYLE_3D_ONENOTE;
    m_bIsStyle5 = style == STYLE_3D_VS2005;
    m_bIsStyle6Or7 = style == STYLE_3D_ROUNDED || style == STYLE_3D_ROUNDED_SCROLL;
    m_bHighLightTabs = m_bIsStyle4;
    SetScrollButtonImages();
    SetTabsHeight();
}

void CKvoPTabWnd::SetScrollButtonImages() {
    // Nothing to do for windows made without scroll buttons. Slanted strips use tint 0, all others
    // tint 4.
    if (!m_bScroll) return;
    const int tint = IsSlanted() ? 0 : 4;
    auto set = [tint](CKvoPTabButton& button, int glyph, int glyphDisabled) {
        button.m_nGlyph = glyph;
        button.m_nGlyphDisabled = glyphDisabled;
        button.m_nTint = tint;
        if (button.m_hWnd) button.Invalidate();
    };
    set(m_btnScrollLeft, 21, 23);
    // With the tabs menu the right button shows the menu glyph, or kTabsHiddenGlyph while some
    // tabs are hidden; UpdateScrollButtons keeps that in step.
    if (m_bTabsMenu)
        set(m_btnScrollRight, m_bHiddenTabs ? kTabsHiddenGlyph : 13, 13);
    else
        set(m_btnScrollRight, 20, 22);
    set(m_btnClose, 5, -1);
    // Auto-repeat is off for style 4 and for the tabs menu; otherwise a held button scrolls again
    // every kScrollRepeatMs.
    const int repeat = m_bIsStyle4 || m_bTabsMenu ? 0 : kScrollRepeatMs;
    m_btnScrollLeft.SetAutoRepeatMode(repeat);
    m_btnScrollRight.SetAutoRepeatMode(repeat);
}

int CKvoPTabWnd::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPBaseTabWnd::OnCreate(lpcs) == -1) return -1;
    if (m_bScroll) {
        const int tint = (m_bFlat || m_bIsStyle4 || m_bIsStyle5) ? 0 : 4;
        // Creates a strip button without a focus frame and appends it to m_lstButtons. The list
        // order is the order RepositionButtons places the buttons, and index 0 is treated
        // specially there.
        auto make = [&](CKvoPTabButton& button, int glyph, int glyphDisabled) {
            button.m_nGlyph = glyph;
            button.m_nGlyphDisabled = glyphDisabled;
            button.m_nTint = tint;
            button.m_bDrawFocus = FALSE;
            if (!button.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, (UINT)-1)) return false;
            m_lstButtons.push_back(&button);
            return true;
        };
        // Flat strips add first and last buttons around the scroll pair, and the close button
        // always comes last. Any failed creation fails the whole window.
        if (m_bFlat && !make(m_btnScrollFirst, 18, -1)) return -1;
        if (!make(m_btnScrollLeft, m_bFlat ? 17 : 21, m_bFlat ? -1 : 23)) return -1;
        if (!make(m_btnScrollRight, m_bFlat ? 14 : 20, m_bFlat ? -1 : 22)) return -1;
        if (m_bFlat && !make(m_btnScrollLast, 19, -1)) return -1;
        if (!make(m_btnClose, 5, -1)) return -1;
        const int repeat = m_bIsStyle4 || m_bIsStyle5 ? 0 : kScrollRepeatMs;
        m_btnScrollLeft.SetAutoRepeatMode(repeat);
        m_btnScrollRight.SetAutoRepeatMode(repeat);
        // Tooltips are set only for non-flat strips, which alone get a tooltip control below.
        if (!m_bFlat) {
            m_btnClose.SetTooltip(KvoLoadFrameworkText(kIdsCloseTip, L"Close"));
            m_btnScrollLeft.SetTooltip(KvoLoadFrameworkText(kIdsScrollLeftTip, L"Scroll Left"));
            m_btnScrollRight.SetTooltip(KvoLoadFrameworkText(kIdsScrollRightTip, L"Scroll Right"));
        }
    }
    if (m_bSharedScroll) {
        // The shared scroll bar is a plain child scroll bar control; OnHScroll recognizes its
        // messages by window handle.
        m_hWndScroll = ::CreateWindowExW(0, L"SCROLLBAR", L"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 0, 0, 0, m_hWnd,
                                         (HMENU)(INT_PTR)-1, AfxGetInstanceHandle(), nullptr);
        if (!m_hWndScroll) return -1;
    }
    // Flat strips take the active tab color instead of a tooltip control.
    if (m_bFlat)
        SetActiveTabColor(m_clrActiveTabBk);
    else
        CreateToolTip();  // flat tabs have no tooltips
    // SetTabsHeight also runs the first RecalcLayout.
    SetTabsHeight();
    return 0;
}

// --- Heights --------------------------------------------------------------------------------

BOOL CKvoPTabWnd::SetImageList(HIMAGELIST hImageList) {
    // Flat strips draw no images, so an image list is refused with FALSE.
    if (m_bFlat) return FALSE;
    return CKvoPBaseTabWnd::SetImageList(hImageList);
}

BOOL CKvoPTabWnd::SetImageList(UINT uiID, int cx, COLORREF clrTransp) {
    if (m_bFlat) return FALSE;
    return CKvoPBaseTabWnd::SetImageList(uiID, cx, clrTransp);
}

void CKvoPTabWnd::SetTabsHeight() {
    if (m_bFlat) {
        // A flat strip is as high as a horizontal scroll bar plus half the text margin.
        m_nTabsHeight = ::GetSystemMetrics(SM_CYHSCROLL) + TAB_TEXT_MARGIN / 2;
        // The strip's font: "Arial" at the regular height, made smaller until it fits.
        LOGFONTW lf{};
        // Without the regular font, lfHeight stays 0 and the loop below ends after one pass.
        if (kvoGlobalData.m_fontRegular.m_hObject) kvoGlobalData.m_fontRegular.GetLogFont(&lf);
        LOGFONTW fit{};
        fit.lfHeight = lf.lfHeight;
        fit.lfCharSet = lf.lfCharSet;
        wcscpy(fit.lfFaceName, L"Arial");
        HDC hdc = ::GetDC(nullptr);
        // Each pass shrinks the font's height by one unit until its text height plus half the
        // margin fits the strip. A height of 0 ends the loop, since the font mapper then picks a
        // default size. Example: -13 is tried, then -12, and so on.
        for (;;) {
            m_fntTabs.DeleteObject();
            m_fntTabs.CreateFontIndirect(&fit);
            HGDIOBJ old = ::SelectObject(hdc, m_fntTabs.m_hObject);
            TEXTMETRICW tm{};
            ::GetTextMetricsW(hdc, &tm);
            ::SelectObject(hdc, old);
            if (TAB_TEXT_MARGIN / 2 + tm.tmHeight <= m_nTabsHeight || fit.lfHeight == 0) break;
            fit.lfHeight += fit.lfHeight < 0 ? 1 : -1;
        }
        ::ReleaseDC(nullptr, hdc);
        // The bold font keeps the fitted size, so active and inactive labels have the same height.
        fit.lfWeight = FW_BOLD;
        m_fntTabsBold.DeleteObject();
        m_fntTabsBold.CreateFontIndirect(&fit);
    } else if (m_bIsStyle5) {
        // Style 5 is high enough for the image plus 4, or for the text plus 2, whichever is more.
        m_nTabsHeight = std::max(m_sizeImage.cy > 0 ? (int)m_sizeImage.cy + 4 : 0, kvoGlobalData.m_nTextHeightHorz + 2);
    } else {
        CKvoPBaseTabWnd::SetTabsHeight();
    }
    // Every height change lays the window out again.
    RecalcLayout();
}

int CKvoPTabWnd::GetTabsHeight() const {
    // With the shared scroll bar the strip never hides, because it also holds the bar.
    if (m_bSharedScroll) return m_nTabsHeight;
    int visible = GetVisibleTabsNum();
    // Otherwise the strip collapses to 0 with fewer than two visible tabs while single tabs are
    // hidden, or with no visible tab while hiding empty strips is on.
    if ((m_bHideSingleTab && visible < 2) || (m_bHideNoTabs && visible == 0)) return 0;
    return m_nTabsHeight;
}

void CKvoPTabWnd::HideSingleTab(BOOL bHide) {
    CKvoPBaseTabWnd::HideSingleTab(bHide);
    // The shared bar is synced again, since the strip's visibility decides where AdjustWndScroll
    // places it.
    if (m_hWnd) SyncScrollBar();
}

void CKvoPTabWnd::HideNoTabs(BOOL bHide) {
    m_bHideNoTabs = bHide;
    if (!m_hWnd) return;
    RecalcLayout();
    SyncScrollBar();
}

void CKvoPTabWnd::SetActiveTabBoldFont(BOOL bIsBold) {
    // Bold active labels change the tab widths, so the layout runs again.
    m_bIsActiveTabBold = bIsBold;
    if (!m_hWnd) return;
    RecalcLayout();
    SyncScrollBar();
}

void CKvoPTabWnd::EnableTabsMenu(BOOL bEnable) {
    // Ignored for flat windows without scroll buttons.
    if (m_bFlat && !m_bScroll) return;
    m_bTabsMenu = bEnable;
    // The right scroll button doubles as the menu button, so its tooltip follows the mode.
    if (m_btnScrollRight.m_hWnd)
        m_btnScrollRight.SetTooltip(bEnable ? KvoLoadFrameworkText(kIdsTabsMenuTip, L"Active Tabs")
                                            : KvoLoadFrameworkText(kIdsScrollRightTip, L"Scroll Right"));
    SetScrollButtonImages();
    RecalcLayout();
    // Switching mode resets scrolling to the start and then brings the active tab back into view.
    m_nTabsHorzOffset = 0;
    m_nFirstVisibleTab = 0;
    EnsureVisible(m_iActiveTab);
}

// --- Layout ---------------------------------------------------------------------------------

void CKvoPTabWnd::RecalcLayout() {
    // Nothing is laid out before the window exists.
    if (!m_hWnd) return;
    const int h = GetTabsHeight();
    const int b = GetTabBorderSize();
    CRect client;
    GetClientRect(&client);
    m_rectResize.SetRectEmpty();
    // Resize edge 1 reserves a 5-pixel strip at the right and edge 2 one at the bottom; the client
    // shrinks by 6, leaving a pixel between.
    if (m_nResizeEdge == 1) {
        m_rectResize = CRect(client.right - 5, client.top, client.right, client.bottom);
        client.right -= 6;
    } else if (m_nResizeEdge == 2) {
        m_rectResize = CRect(client.left, client.bottom - 5, client.right, client.bottom);
        client.bottom -= 6;
    }
    m_rectTabsArea = client;
    m_rectTabsArea.DeflateRect(2, 0);
    const BOOL stripHidden = h == 0;
    // s is the strip button size: a menu image plus the visual manager's extra border plus 4, and
    // on non-flat strips at most 4 less than the strip height.
    int s = CKvoPMenuImages::Size().cx + CKvoPVisualManager::GetInstance()->GetButtonExtraBorder().cx + 4;
    if (!m_bFlat) s = std::min(h - 4, s + 2);
    // Buttons that take strip room: all of them, one less when the close button is off, and one
    // less with the tabs menu, whose first button RepositionButtons shrinks to nothing.
    int buttons = (int)m_lstButtons.size() - (m_bCloseBtn ? 0 : (m_lstButtons.empty() ? 0 : 1)) - (m_bTabsMenu ? 1 : 0);
    // Each counted button takes s plus a 3-pixel gap. Example: s 16 with 3 buttons needs 57
    // pixels; a hidden strip or no buttons needs none.
    const int room = (stripHidden || m_lstButtons.empty()) ? 0 : std::max(0, buttons) * (s + 3);
    if (m_bFlat) {
        // Flat strips put the buttons at the left and the tabs after them.
        if (m_location == LOCATION_TOP) {
            m_rectTabsArea.bottom = m_rectTabsArea.top + h;
            // Wider borders push the strip into the frame by b - 1.
            if (b > 1) m_rectTabsArea.OffsetRect(0, b - 1);
        } else {
            m_rectTabsArea.top = m_rectTabsArea.bottom - h;
            if (b > 1) m_rectTabsArea.OffsetRect(0, -(b - 1));
        }
        m_rectTabsArea.left += room + 1;
        m_rectTabsArea.right -= 1;
        // When the buttons leave no room, the strip spans the client less the border instead.
        if (m_rectTabsArea.right < m_rectTabsArea.left) {
            m_rectTabsArea.left = client.left + (b >= 1 ? b + 1 : 0);
            m_rectTabsArea.right = client.right - (b >= 1 ? b + 1 : 0);
        }
        // A client too short for the strip plus the border gets no strip at all.
        if (client.Height() < h + b) m_rectTabsArea.SetRectEmpty();
        // Buttons are centered vertically in the strip.
        RepositionButtons(client.left + 1, m_rectTabsArea.top + std::max(0, (h - s) / 2), s, stripHidden);
    } else {
        if (m_location == LOCATION_TOP)
            m_rectTabsArea.bottom = m_rectTabsArea.top + h;
        else
            m_rectTabsArea.top = m_rectTabsArea.bottom - h;
        // Non-flat strips keep the buttons at the right end of the strip.
        if (!m_lstButtons.empty()) {
            m_rectTabsArea.right -= room;
            // The scroll-left button sits left of a slanted strip: the strip moves over.
            if (IsSlanted() && !m_bTabsMenu) m_rectTabsArea.OffsetRect(s, 0);
            RepositionButtons(m_rectTabsArea.right + 1, m_rectTabsArea.top + (h - s) / 2, s, stripHidden);
        }
    }
    m_rectWndArea = client;
    // The shared scroll bar's right edge stops one vertical scroll bar width short of the strip's
    // end.
    m_nScrollBarRight = m_rectTabsArea.right - ::GetSystemMetrics(SM_CXVSCROLL);
    // The window area sits one pixel inside the border; on the resize side it reaches back out by
    // b + 2, toward the resize strip.
    if (b > 0) {
        m_rectWndArea.DeflateRect(b + 1, b + 1);
        if (m_nResizeEdge == 1)
            m_rectWndArea.right += b + 2;
        else if (m_nResizeEdge == 2)
            m_rectWndArea.bottom += b + 2;
    }
    // The window area starts past the strip and the border; a flat bottom strip touches it
    // directly.
    if (h > 0) {
        if (m_location == LOCATION_TOP)
            m_rectWndArea.top = m_rectTabsArea.bottom + b;
        else
            m_rectWndArea.bottom = m_rectTabsArea.top - (m_bFlat ? 0 : b);
        // Borderless flat strips keep a one-pixel line at the left and along the strip side.
        if (m_bFlat && b == 0) {
            m_rectWndArea.left += 1;
            if (m_location == LOCATION_TOP)
                m_rectWndArea.bottom -= 1;
            else
                m_rectWndArea.top += 1;
        }
    }
    // Clamped, so a tiny client gives an empty window area instead of an inverted one.
    if (m_rectWndArea.bottom < m_rectWndArea.top) m_rectWndArea.bottom = m_rectWndArea.top;
    // Every visible tab window is moved and sized to the window area, not only the active one.
    if (m_bResizeTabWindows) {
        for (auto& tab : m_arTabs) {
            if (!tab->m_bVisible || !tab->m_pWnd || !tab->m_pWnd->m_hWnd) continue;
            ::SetWindowPos(tab->m_pWnd->m_hWnd, nullptr, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.Width(),
                           m_rectWndArea.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
    // The order matters: AdjustWndScroll may take width from the strip for the scroll bar,
    // AdjustTabs places the tabs in what remains, and only then does AdjustTabsScroll bound the
    // offset by their total width.
    AdjustWndScroll();
    AdjustTabs();
    AdjustTabsScroll();
    Invalidate(TRUE);
}

// --- The shared scroll bar ------------------------------------------------------------------

void CKvoPTabWnd::AdjustWndScroll() {
    if (!m_bSharedScroll || !m_hWndScroll) return;
    CRect bar;
    m_rectTabSplitter.SetRectEmpty();
    // A scroll bar narrower than two arrow widths is not placed beside the tabs.
    const int minWidth = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
    const int visible = GetVisibleTabsNum();
    const BOOL stripHidden = (m_bHideSingleTab && visible < 2) || (m_bHideNoTabs && visible == 0);
    // When the tabs would be hidden, the bar fills the strip in their place.
    if (stripHidden) {
        bar = m_rectTabsArea;
        bar.bottom -= 2;
    } else if (m_nHorzScrollWidth >= minWidth) {
        // Otherwise the bar ends at m_nScrollBarRight, with a 5-pixel splitter to its left, and
        // the tab strip ends where the splitter starts.
        bar = CRect(m_nScrollBarRight - m_nHorzScrollWidth, m_rectTabsArea.top + 1, m_nScrollBarRight,
                    m_rectTabsArea.bottom - 2);
        m_rectTabSplitter = CRect(bar.left - 5, m_rectTabsArea.top + 2, bar.left, m_rectTabsArea.bottom);
        m_rectTabsArea.right = m_rectTabSplitter.left;
    }
    // In any other case the rectangle stays empty and the bar is sized to nothing.
    if (bar.bottom < bar.top) bar.bottom = bar.top;
    ::SetWindowPos(m_hWndScroll, nullptr, bar.left, bar.top, bar.Width(), bar.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

void CKvoPTabWnd::HideWndScrollBar() {
    // Hides the active window's own horizontal bar and removes WS_HSCROLL with a frame change, so
    // its client area regains the bar's height; the shared bar stands in for it.
    if (!m_bSharedScroll) return;
    CWnd* active = GetActiveWnd();
    if (!active || !active->m_hWnd) return;
    ::ShowScrollBar(active->m_hWnd, SB_HORZ, FALSE);
    if (active->GetStyle() & WS_HSCROLL) {
        active->ModifyStyle(WS_HSCROLL, 0);
        ::SetWindowPos(active->m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void CKvoPTabWnd::SyncScrollBar(const SCROLLINFO* pScrollInfo) {
    if (!m_bSharedScroll || !m_hWndScroll) return;
    SCROLLINFO info = {};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    BOOL known = FALSE;
    // Takes range, page and position from pScrollInfo, or else from the active window's horizontal
    // bar.
    if (pScrollInfo) {
        info = *pScrollInfo;
        // cbSize is set again, because the caller's copy may carry another size.
        info.cbSize = sizeof info;
        known = TRUE;
    } else if (CWnd* active = GetActiveWnd(); active && active->m_hWnd) {
        known = ::GetScrollInfo(active->m_hWnd, SB_HORZ, &info);
    }
    // When nothing is known, or the page covers the whole range, the shared bar is disabled rather
    // than hidden. Example: range 0..100 with a page of 120 disables it.
    if (!known || (int)info.nPage > info.nMax - info.nMin) {
        ::EnableScrollBar(m_hWndScroll, SB_CTL, ESB_DISABLE_BOTH);
        return;
    }
    ::EnableScrollBar(m_hWndScroll, SB_CTL, ESB_ENABLE_BOTH);
    // The mask is forced, because a caller's structure may carry other flags.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    ::SetScrollInfo(m_hWndScroll, SB_CTL, &info, TRUE);
    // The active window's own bar is hidden again on every successful sync.
    HideWndScrollBar();
}

void CKvoPTabWnd::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
    // One guard for all tab windows: the active window's answer may scroll another bar.
    static BOOL inHandler = FALSE;
    CWnd* active = GetActiveWnd();
    HWND from = pScrollBar ? reinterpret_cast<CWnd*>(pScrollBar)->m_hWnd : nullptr;
    // Messages from any other scroll bar take the default route.
    if (!m_bSharedScroll || !m_hWndScroll || from != m_hWndScroll) {
        Default();
        return;
    }
    // A call made while forwarding is dropped, so the forwarded scroll cannot come back through
    // here.
    if (!active || !active->m_hWnd || inHandler) return;
    inHandler = TRUE;
    wchar_t cls[32] = {};
    ::GetClassNameW(active->m_hWnd, cls, 32);
    // A list view scrolls by pixels, so thumb moves first reach it as LVM_SCROLL by the difference
    // from its current position.
    if (lstrcmpiW(cls, L"SysListView32") == 0 && (nSBCode == SB_THUMBPOSITION || nSBCode == SB_THUMBTRACK)) {
        // A list view scrolls by pixels from its own position.
        const int current = ::GetScrollPos(active->m_hWnd, SB_HORZ);
        ::SendMessageW(active->m_hWnd, LVM_SCROLL, (WPARAM)((int)nPos - current), 0);
    }
    // Forwarded with a null lParam, so the window treats it as coming from its own scroll bar; the
    // shared bar then takes the window's resulting position.
    active->SendMessage(WM_HSCROLL, MAKEWPARAM(nSBCode, nPos), 0);
    ::SetScrollPos(m_hWndScroll, SB_CTL, ::GetScrollPos(active->m_hWnd, SB_HORZ), TRUE);
    HideWndScrollBar();
    // The parent hears of every forwarded scroll through the framework's hscroll message.
    if (CWnd* parent = GetParent()) parent->SendMessage(KvoGetTabMessages().hscroll, MAKEWPARAM(nSBCode, nPos), 0);
    inHandler = FALSE;
}

BOOL CKvoPTabWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    // The base handler's result is returned unchanged.
    BOOL handled = CKvoPBaseTabWnd::OnNotify(wParam, lParam, pResult);
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    if (header && header->code == HDN_ITEMCHANGEDW) SyncScrollBar();  // a list view's column changed
    return handled;
}

BOOL CKvoPTabWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
    // Uses the cursor position rather than the hit-test code, because the splitter and the resize
    // strip both lie in the client area.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    if ((m_bFlat && m_rectTabSplitter.PtInRect(pt)) || (m_nResizeEdge == 1 && m_rectResize.PtInRect(pt))) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZEWE));
        return TRUE;
    }
    if (m_nResizeEdge == 2 && m_rectResize.PtInRect(pt)) {
        ::SetCursor(::LoadCursorW(nullptr, IDC_SIZENS));
        return TRUE;
    }
    (void)pWnd;
    (void)nHitTest;
    (void)message;
    return (BOOL)Default();
}

void CKvoPTabWnd::StopSplitterTracking() {
    // Capture is released only if this window still holds it, so a capture taken elsewhere in the
    // meantime is kept.
    if (!m_bTrackSplitter) return;
    m_bTrackSplitter = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
}

void CKvoPTabWnd::AdjustTabs() {
    // Reset on each pass and set again only when the tabs menu drops a tab.
    m_bHiddenTabs = FALSE;
    // With no visible tab or a hidden strip, every tab gets an empty rectangle, which DrawTab and
    // hit tests skip.
    if (!m_hWnd || GetVisibleTabsNum() == 0 || GetTabsHeight() == 0) {
        for (auto& tab : m_arTabs) tab->m_rect.SetRectEmpty();
        return;
    }
    CClientDC dc(this);
    // Flat strips measure with their bold font, so the widths also fit the bold active label.
    CFont* regular = m_bFlat ? &m_fntTabsBold : const_cast<CFont*>(&kvoGlobalData.m_fontRegular);
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, regular->m_hObject);
    const int H = m_rectTabsArea.Height();
    // Tabs start left of the strip by the scroll offset; those left of it are clipped when drawn.
    int x = m_rectTabsArea.left - m_nTabsHorzOffset;
    m_nTabsTotalWidth = 0;
    BOOL first = TRUE;
    for (int i = 0; i < GetTabsNum(); ++i) {
        CKvoPTabInfo& tab = *m_arTabs[i];
        int imageWidth = HasImage(i) ? m_sizeImage.cx : 0;
        if (!tab.m_bVisible) {
            tab.m_nFullWidth = 0;
            tab.m_rect.SetRectEmpty();
            continue;
        }
        // Labels are measured in bold for the active tab, or for every tab in styles 4 and 5, when
        // bold active tabs are on.
        BOOL bold = m_bIsActiveTabBold && (i == m_iActiveTab || m_bIsStyle4 || m_bIsStyle5);
        if (bold) ::SelectObject(dc.m_hDC, kvoGlobalData.m_fontBold.m_hObject);
        int labelWidth = tab.m_bIconOnly ? 0 : dc.GetTextExtent(tab.m_strText).cx;
        if (bold) ::SelectObject(dc.m_hDC, regular->m_hObject);
        // The natural width is the label plus two text margins, one image margin and the image.
        // Example: a label of 60 with an image of 16 gives 76 plus the margins.
        int full = labelWidth + 2 * TAB_TEXT_MARGIN + TAB_IMAGE_MARGIN + imageWidth;
        int overlap = 0;
        // Shaped styles add room for their edges, and overlap is how far the next tab slides under
        // this one. Example: a stepped strip with H 20 adds 10 and overlaps by 10.
        if (m_bIsStyle6Or7) {
            full += H / 2;
            overlap = H / 2;
        } else if (m_bIsStyle4) {
            full += H + 2 * TAB_IMAGE_MARGIN;
            overlap = H - TAB_IMAGE_MARGIN - 1;
        } else if (m_bIsStyle5) {
            full += H - TAB_IMAGE_MARGIN;
            overlap = H - TAB_IMAGE_MARGIN - 1;
        }
        tab.m_nFullWidth = full;
        // On scrolling strips a tab is capped at m_nTabMaxWidth when that is set; m_nFullWidth
        // keeps the natural width for the tooltip test.
        int width = (m_bScroll && m_nTabMaxWidth > 0 && m_nTabMaxWidth < full) ? m_nTabMaxWidth : full;
        // Tabs stop 2 pixels short of the strip height; on top strips they shift down by 2, so the
        // gap is at the strip's outer edge.
        tab.m_rect = CRect(x, m_rectTabsArea.top, x + width, m_rectTabsArea.top + H - 2);
        if (m_location == LOCATION_TOP && !m_bFlat) tab.m_rect.OffsetRect(0, 2);
        // With the tabs menu, a tab crossing the strip's end is dropped and reached only through
        // the menu. The exception is the active tab when it is also the first visible one and
        // enough of it shows; that tab is cut at the strip's end.
        if (m_bTabsMenu && tab.m_rect.right > m_rectTabsArea.right) {
            BOOL keep = i == GetFirstVisibleTabNum() && i == m_iActiveTab &&
                        m_rectTabsArea.right - tab.m_rect.left >= overlap + 2 * TAB_TEXT_MARGIN;
            if (keep) {
                tab.m_rect.right = m_rectTabsArea.right;
            } else {
                tab.m_rect.SetRectEmpty();
                tab.m_nFullWidth = 0;
                m_bHiddenTabs = TRUE;
                continue;
            }
        }
        // A tooltip area is set for tabs that are cut, scrolled partly out or forced to show one;
        // other tabs get an empty tool rectangle.
        BOOL tip = tab.m_bAlwaysShowToolTip || m_bCustomToolTips || tab.m_rect.left < m_rectTabsArea.left ||
                   tab.m_rect.right > m_rectTabsArea.right || tab.m_rect.Width() < full;
        SetToolRect(tab, tip ? tab.m_rect : CRect());
        // The next tab starts overlap pixels under this one; the total width counts the overlap
        // for every tab but the first.
        x += tab.m_rect.Width() + 1 - overlap;
        m_nTabsTotalWidth += tab.m_rect.Width() + 1 - (first ? 0 : overlap);
        first = FALSE;
        // Flat tabs grow by half the strip height only after x has moved on, so the next tab
        // overlaps this extension.
        if (m_bFlat) tab.m_rect.right += H / 2;
    }
    // Strips without scroll buttons shrink overflowing tabs. Example: strip 300 wide with 4
    // visible tabs gives a target of 74; tabs of 40 and 50 free 58, so the two wider tabs get up
    // to 74 + 29 = 103.
    if (!m_bScroll && x >= m_rectTabsArea.right) {
        // Shrink the tabs to share the strip; narrow tabs give their spare room to the rest.
        const int n = GetVisibleTabsNum();
        const int W = m_rectTabsArea.Width();
        int target = W / n - 1;
        // Stepped styles keep at least half the height plus the image width for each tab.
        if (m_bIsStyle6Or7) target = std::max((W - H / 3) / n, H / 2 + (int)m_sizeImage.cx);
        int spare = 0, m = n;
        for (auto& tab : m_arTabs)
            if (tab->m_bVisible && tab->m_nFullWidth < target) {
                spare += target - tab->m_nFullWidth;
                --m;
            }
        // m is 0 when every tab already fits under the target; the first pass's layout then stays.
        if (m > 0) {
            target += spare / m;
            x = m_rectTabsArea.left;
            for (int i = 0; i < GetTabsNum(); ++i) {
                CKvoPTabInfo& tab = *m_arTabs[i];
                if (!tab.m_bVisible) continue;
                int imageWidth = HasImage(i) ? m_sizeImage.cx : 0;
                int w = std::min(target, tab.m_nFullWidth);
                // When not even the image fits, the tabs split the strip width plus the borders
                // evenly; otherwise icon-only or label-less tabs take just the image and margins.
                if (target < imageWidth + TAB_IMAGE_MARGIN)
                    w = (m_rectTabsArea.right + 2 * GetTabBorderSize() - m_rectTabsArea.left) / n;
                else if (tab.m_strText.IsEmpty() || tab.m_bIconOnly)
                    w = imageWidth + 2 * TAB_TEXT_MARGIN;
                if (m_bIsStyle6Or7) w += H / 2 - 1;
                tab.m_rect = CRect(x, m_rectTabsArea.top, x + w, m_rectTabsArea.top + H - 2);
                if (m_location == LOCATION_TOP && !m_bFlat) tab.m_rect.OffsetRect(0, 2);
                BOOL tip = w < tab.m_nFullWidth || tab.m_bAlwaysShowToolTip || m_bCustomToolTips;
                SetToolRect(tab, tip ? tab.m_rect : CRect());
                // Shrunk tabs are packed one pixel apart only when spare room was shared; stepped
                // tabs again overlap by half the height.
                x = tab.m_rect.right - (m_bIsStyle6Or7 ? H / 2 : 0) + (spare > 0 ? 1 : 0);
            }
        }
    } else {
        // Scrolling layouts add half the strip height to the total width that bounds the scroll
        // offset.
        m_nTabsTotalWidth += GetTabsHeight() / 2;
    }
    ::SelectObject(dc.m_hDC, oldFont);
}

void CKvoPTabWnd::RepositionButtons(int x, int y, int size, BOOL bHide) {
    // Lays the buttons out left to right from x, 3 pixels apart. Hidden buttons get zero size at x
    // instead of being hidden.
    const int gap = 3;
    for (size_t i = 0; i < m_lstButtons.size(); ++i) {
        CKvoPTabButton* button = m_lstButtons[i];
        // Zero-sized are all buttons when the strip is hidden, the close button when it is off,
        // and the first button with the tabs menu.
        BOOL zero = bHide || (button == &m_btnClose && !m_bCloseBtn) || (m_bTabsMenu && i == 0);
        if (zero) {
            ::SetWindowPos(button->m_hWnd, nullptr, x, y, 0, 0, SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        // On slanted strips the first button sits just left of the strip, where RecalcLayout moved
        // the strip right to make room; it does not advance x.
        if (IsSlanted() && i == 0) {
            ::SetWindowPos(button->m_hWnd, nullptr, m_rectTabsArea.left - size - 1, y, size, size,
                           SWP_NOZORDER | SWP_NOACTIVATE);
            continue;
        }
        ::SetWindowPos(button->m_hWnd, nullptr, x, y, size, size, SWP_NOZORDER | SWP_NOACTIVATE);
        x += size + gap;
        button->Invalidate();
    }
}

void CKvoPTabWnd::UpdateScrollButtons() {
    // Flat strips and windows without scroll buttons are left as they are.
    if (m_bFlat || !m_bScroll || !m_btnScrollLeft.m_hWnd) return;
    BOOL left, right;
    if (GetTabsNum() == 0) {
        left = right = FALSE;
    } else if (m_bTabsMenu) {
        left = right = TRUE;
    } else if (!IsSlanted()) {
        left = m_nTabsHorzOffset > 0;
        right = m_nTabsHorzOffset < m_nTabsHorzOffsetMax;
    } else {
        left = m_nFirstVisibleTab > 0;
        const CKvoPTabInfo& last = *m_arTabs.back();
        right = last.m_rect.right > m_rectTabsArea.right && m_nFirstVisibleTab < GetTabsNum() - 1;
    }
    if (m_bTabsMenu) {
        const int glyph = m_bHiddenTabs ? kTabsHiddenGlyph : 13;
        if (m_btnScrollRight.m_nGlyph != glyph) {
            m_btnScrollRight.m_nGlyph = glyph;
            m_btnScrollRight.Invalidate();
        }
    }
    // A button that becomes disabled gets WM_CANCELMODE, so a press or auto-repeat in progress
    // stops.
    for (auto [button, enable] : {std::pair{&m_btnScrollLeft, left}, std::pair{&m_btnScrollRight, right}}) {
        BOOL was = button->IsWindowEnabled();
        button->EnableWindow(enable);
        if (was && !enable) button->SendMessage(WM_CANCELMODE);
    }
}

BOOL CKvoPTabWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
    // Every strip button was created with id -1, so they are matched by handle; any notification
    // from them is consumed, and only BN_CLICKED acts.
    for (CKvoPTabButton* button : m_lstButtons)
        if (lParam && (HWND)lParam == button->m_hWnd) {
            if (HIWORD(wParam) == BN_CLICKED) OnButton(button);
            return TRUE;
        }
    return CKvoPBaseTabWnd::OnCommand(wParam, lParam);
}

void CKvoPTabWnd::OnButton(CKvoPTabButton* pButton) {
    // O is the same overlap that AdjustTabs uses for styles 4 and 5.
    const int O = m_rectTabsArea.Height() - TAB_IMAGE_MARGIN - 1;
    int before = m_nTabsHorzOffset;
    if (pButton == &m_btnScrollLeft) {
        // Plain strips scroll 20 pixels per click; slanted strips move by one whole tab, its width
        // less the overlap.
        if (!IsSlanted()) {
            m_nTabsHorzOffset -= 20;
        } else if (m_nFirstVisibleTab > 0) {
            m_nTabsHorzOffset -= m_arTabs[m_nFirstVisibleTab - 1]->m_rect.Width() + 1 - O;
            --m_nFirstVisibleTab;
        }
    } else if (pButton == &m_btnScrollRight) {
        if (m_bTabsMenu) {
            CRect r;
            pButton->GetWindowRect(&r);
            // With the tabs menu the right button opens the menu below itself instead of
            // scrolling.
            ShowTabsMenu(CPoint(r.left, r.bottom));
            return;
        }
        if (!IsSlanted()) {
            m_nTabsHorzOffset += 20;
        } else if (m_nFirstVisibleTab < GetTabsNum()) {
            m_nTabsHorzOffset += m_arTabs[m_nFirstVisibleTab]->m_rect.Width() - O;
            ++m_nFirstVisibleTab;
        }
    } else if (pButton == &m_btnScrollFirst) {
        m_nTabsHorzOffset = 0;
    } else if (pButton == &m_btnScrollLast) {
        m_nTabsHorzOffset = m_nTabsHorzOffsetMax;
    } else if (pButton == &m_btnClose) {
        // Close sends WM_CLOSE to the active tab window and leaves the scroll state alone.
        if (CWnd* active = GetActiveWnd(); active && active->m_hWnd) active->SendMessage(WM_CLOSE);
        return;
    }
    // The offset never goes below 0; only plain strips are also clamped to the maximum.
    m_nTabsHorzOffset = std::max(0, m_nTabsHorzOffset);
    if (!IsSlanted()) m_nTabsHorzOffset = std::min(m_nTabsHorzOffset, m_nTabsHorzOffsetMax);
    // Tabs are placed again only when the offset changed, so a click at either end does nothing.
    if (m_nTabsHorzOffset != before) {
        AdjustTabs();
        UpdateScrollButtons();
        Invalidate();
    }
}

void CKvoPTabWnd::AdjustTabsScroll() {
    if (!m_bScroll || GetTabsNum() == 0) {
        m_nTabsHorzOffset = 0;
        m_nTabsHorzOffsetMax = 0;
        UpdateScrollButtons();
        return;
    }
    // The maximum offset is how far the tabs' total width runs past the strip. Example: strip
    // 100..400 with a total of 450 gives 150.
    m_nTabsHorzOffsetMax = std::max(0, (int)(m_rectTabsArea.left + m_nTabsTotalWidth - m_rectTabsArea.right));
    int offset = std::max(0, m_nTabsHorzOffset);
    if (!IsSlanted()) offset = std::min(offset, m_nTabsHorzOffsetMax);
    // Tabs are placed again only when clamping moved the offset.
    if (offset != m_nTabsHorzOffset) {
        m_nTabsHorzOffset = offset;
        AdjustTabs();
        Invalidate();
    }
    UpdateScrollButtons();
}

void CKvoPTabWnd::SetScrollOffset(int nOffset) {
    // Sets the offset unchecked and lets AdjustTabsScroll clamp it; AdjustTabs runs again either
    // way.
    m_nTabsHorzOffset = nOffset;
    AdjustTabsScroll();
    AdjustTabs();
    Invalidate();
}

BOOL CKvoPTabWnd::EnsureVisible(int iTab) {
    // An index out of range fails; a strip that cannot scroll or has no area counts as success
    // with nothing to do.
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    if (!m_bScroll || m_rectTabsArea.IsRectEmpty()) return TRUE;
    const CKvoPTabInfo& tab = *m_arTabs[iTab];
    // With the tabs menu, a tab that did not fit is moved to the front instead of being scrolled
    // to.
    if (m_bTabsMenu && (!tab.m_bVisible || tab.m_rect.IsRectEmpty() || tab.m_rect.left >= m_rectTabsArea.right)) {
        MoveTab(iTab, 0);
        return TRUE;
    }
    // Plain strips scroll just enough to bring the tab's nearer edge in; a tab wider than the
    // strip is not scrolled to the right.
    if (!IsSlanted()) {
        if (tab.m_rect.left < m_rectTabsArea.left)
            m_nTabsHorzOffset -= m_rectTabsArea.left - tab.m_rect.left;
        else if (tab.m_rect.right > m_rectTabsArea.right && tab.m_rect.Width() <= m_rectTabsArea.Width())
            m_nTabsHorzOffset += tab.m_rect.right - m_rectTabsArea.right;
    } else if (tab.m_rect.left < m_rectTabsArea.left || tab.m_rect.right > m_rectTabsArea.right) {
        // Slanted strips restart from the first tab: S sums the net widths of this tab and all
        // before it, and whole tabs drop from the front until the rest fits. Example: three tabs
        // of net 100 in a 220 strip: S 300, drop tab 0, S 200, first visible 1.
        const int O = m_rectTabsArea.Height() - TAB_IMAGE_MARGIN - 1;
        int S = 0;
        for (int i = iTab; i >= 0; --i) S += m_arTabs[i]->m_rect.Width() - O;
        m_nTabsHorzOffset = 0;
        m_nFirstVisibleTab = 0;
        while (S > m_rectTabsArea.Width() && m_nFirstVisibleTab < iTab) {
            int step = m_arTabs[m_nFirstVisibleTab]->m_rect.Width() - O;
            m_nTabsHorzOffset += step;
            S -= step;
            ++m_nFirstVisibleTab;
        }
    }
    // Tabs are placed before the scroll bound is checked, so the bound uses their new positions.
    AdjustTabs();
    AdjustTabsScroll();
    Invalidate();
    return TRUE;
}

int CKvoPTabWnd::GetTabFromPoint(CPoint& pt) const {
    // Points outside the strip hit no tab.
    if (!m_rectTabsArea.PtInRect(pt)) return -1;
    // On slanted strips the active tab is tested first, as it is drawn over its neighbours. A
    // point within h/√2 of its top-left corner goes to the previous visible tab. Example: h 20,
    // point 5,5 from the corner: 50 < 200.
    if (IsSlanted() && m_iActiveTab >= 0 && m_arTabs[m_iActiveTab]->m_rect.PtInRect(pt)) {
        const CRect& r = m_arTabs[m_iActiveTab]->m_rect;
        int h = r.Height();
        if (m_iActiveTab > 0 && pt.x < r.left + h &&
            (pt.y - r.top) * (pt.y - r.top) + (pt.x - r.left) * (pt.x - r.left) < h * h / 2) {
            for (int i = m_iActiveTab - 1; i >= 0; --i)
                if (m_arTabs[i]->m_bVisible) return i;
        }
        return m_iActiveTab;
    }
    return CKvoPBaseTabWnd::GetTabFromPoint(pt);
}

CWnd* CKvoPTabWnd::FindTargetWnd(const CPoint& pt) {
    // Only points below the strip height and off every tab have a target, the parent;
    // OnLButtonDown forwards such presses.
    if (pt.y < GetTabsHeight()) return nullptr;
    CPoint p = pt;
    if (CKvoPBaseTabWnd::GetTabFromPoint(p) >= 0) return nullptr;
    return GetParent();
}

void CKvoPTabWnd::SwapTabs(int nFirst, int nSecond) {
    CKvoPBaseTabWnd::SwapTabs(nFirst, nSecond);
    // Slanted strips reset their scroll state, since their offset counts whole tabs that have just
    // moved.
    if (IsSlanted()) m_nTabsHorzOffset = m_nFirstVisibleTab = 0;
}

void CKvoPTabWnd::MoveTab(int nSource, int nDest) {
    CKvoPBaseTabWnd::MoveTab(nSource, nDest);
    if (IsSlanted()) m_nTabsHorzOffset = m_nFirstVisibleTab = 0;
    // EnsureVisible shows a tab under the tabs menu by moving it to the front, so that case skips
    // EnsureVisible here and the two do not call each other endlessly.
    if (m_iActiveTab >= 0 && !(m_bTabsMenu && nDest == 0)) EnsureVisible(m_iActiveTab);
}

// --- Activation -----------------------------------------------------------------------------

BOOL CKvoPTabWnd::SetActiveTab(int iTab) {
    if (iTab < 0 || iTab >= GetTabsNum()) return FALSE;
    if (iTab == m_iActiveTab) return TRUE;
    // FireChangingActiveTab returning TRUE vetoes the change.
    if (FireChangingActiveTab(iTab)) return FALSE;
    CWnd* newWnd = m_arTabs[iTab]->m_pWnd;
    // A tab without a live window cannot become active, and nothing changes.
    if (!newWnd || !newWnd->m_hWnd) return FALSE;
    int old = m_iActiveTab;
    // The old window is hidden only in hide-inactive mode; otherwise the new one is raised to the
    // top of the Z order.
    if (m_bHideInactiveWindow && old >= 0) {
        CWnd* oldWnd = m_arTabs[old]->m_pWnd;
        if (oldWnd && oldWnd->m_hWnd) oldWnd->ShowWindow(SW_HIDE);
    }
    // The active index changes before the new window is shown, so what follows sees the new tab as
    // active.
    m_iLastActiveTab = old;
    m_iActiveTab = iTab;
    // Runs after the index change, so it hides the new active window's own horizontal bar.
    HideWndScrollBar();
    newWnd->ShowWindow(SW_SHOWNOACTIVATE);
    if (!m_bHideInactiveWindow)
        ::SetWindowPos(newWnd->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (m_bResizeTabWindows && m_hWnd) {
        // One pixel wider and back: the window lays itself out again.
        int cx = m_rectWndArea.Width(), cy = m_rectWndArea.Height();
        ::SetWindowPos(newWnd->m_hWnd, nullptr, 0, 0, cx + 1, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        ::SetWindowPos(newWnd->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    EnsureVisible(m_iActiveTab);
    // Flat strips copy the new window's scroll state into the shared bar.
    if (m_bFlat) SyncScrollBar();
    // Bold active labels change the widths, so the strip is laid out again.
    if (m_bIsActiveTabBold) RecalcLayout();
    if (m_hWnd) {
        Invalidate();
        UpdateWindow();
    }
    // Focus moves only when a tab was active before, so the first activation takes no focus. Views
    // become their frame's active view instead of just taking focus.
    if (old >= 0) {
        if (auto* view = DYNAMIC_DOWNCAST(CView, newWnd)) {
            if (CFrameWnd* frame = view->GetParentFrame()) frame->SetActiveView(view);
        } else {
            newWnd->SetFocus();
        }
    }
    FireChangeActiveTab(m_iActiveTab);
    return TRUE;
}

// --- Painting -------------------------------------------------------------------------------

KvoTabFacts CKvoPTabWnd::WindowFacts() const {
    // Collects the window-wide drawing state the visual manager reads; the shape is chosen from
    // the flags in a fixed precedence, flat first.
    KvoTabFacts facts;
    facts.shape = m_bFlat          ? KvoTabFacts::Flat
                  : m_bIsStyle4    ? KvoTabFacts::Slanted
                  : m_bIsStyle5    ? KvoTabFacts::Slanted2
                  : m_bIsStyle6Or7 ? KvoTabFacts::Stepped
                                   : KvoTabFacts::Rectangular;
    facts.bTabsOnTop = m_location == LOCATION_TOP;
    facts.nTabsHeight = GetTabsHeight();
    facts.rectArea = m_rectTabsArea;
    facts.clrActiveTab = GetActiveTabColor();
    facts.nFirstShownTab = m_nFirstVisibleTab;
    return facts;
}

KvoTabFacts CKvoPTabWnd::TabFacts(int iTab) const {
    // Adds the state of one tab to the window facts. bLastVisible scans all later tabs, and
    // icon-only tabs pass an empty label.
    KvoTabFacts facts = WindowFacts();
    facts.bHot = iTab == m_iHighlighted;
    facts.bNextIsActive = iTab + 1 == m_iActiveTab;
    facts.bLastVisible = TRUE;
    for (size_t i = iTab + 1; i < m_arTabs.size(); ++i)
        if (m_arTabs[i]->m_bVisible) facts.bLastVisible = FALSE;
    facts.clrTab = GetTabBkColor(iTab);
    facts.clrText = GetTabTextColor(iTab);
    facts.pszLabel = m_arTabs[iTab]->m_bIconOnly ? L"" : (const wchar_t*)m_arTabs[iTab]->m_strText;
    facts.bHideMnemonics = m_bLabelNoPrefix;
    facts.sizeImage = m_sizeImage;
    facts.hIcon = m_arTabs[iTab]->m_hIcon;
    facts.hImages = GetImageList();
    facts.nImage = m_arTabs[iTab]->m_iImage;
    return facts;
}

void CKvoPTabWnd::DrawTab(CDC* pDC, int iTab, BOOL bActive) {
    const CKvoPTabInfo& tab = *m_arTabs[iTab];
    // Hidden and empty tabs draw nothing; slanted strips also skip tabs that start left of the
    // strip.
    if (!tab.m_bVisible || tab.m_rect.IsRectEmpty()) return;
    if (IsSlanted() && tab.m_rect.left < m_rectTabsArea.left) return;
    // m_iTabBeingDrawn tells anything called while the visual manager draws which tab is meant; it
    // is -1 otherwise.
    m_iTabBeingDrawn = iTab;
    CKvoPVisualManager::GetInstance()->OnDrawTab(pDC, tab.m_rect, iTab, bActive, TabFacts(iTab));
    m_iTabBeingDrawn = -1;
}

void CKvoPTabWnd::OnPaint() {
    CPaintDC paint(this);
    CRect client;
    GetClientRect(&client);
    // Off-screen: the strip is drawn in one piece.
    CDC mem;
    mem.CreateCompatibleDC(&paint);
    CBitmap bitmap;
    // At least 1x1, so an empty client still gets a valid bitmap.
    bitmap.CreateCompatibleBitmap(&paint, std::max(1, (int)client.Width()), std::max(1, (int)client.Height()));
    CBitmap* oldBitmap = mem.SelectObject(&bitmap);
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    KvoTabFrameColors colors;
    look->GetTabFrameColors(FALSE, IsSlanted(), GetActiveTabColor(), colors);
    const int b = GetTabBorderSize();
    CRect strip = client;
    if (m_location == LOCATION_TOP)
        strip.bottom = m_rectTabsArea.bottom;
    else
        strip.top = m_rectTabsArea.top;
    // The face color goes down first, and the visual manager may then draw its own frame over it.
    mem.FillSolidRect(&client, colors.clrFace);
    KvoTabFacts windowFacts = WindowFacts();
    windowFacts.clrActiveTab = m_clrActiveTabBk;
    windowFacts.rectStrip = strip;
    BOOL erased = look->OnEraseTabsFrameOf(&mem, client, windowFacts);
    if (!erased && !m_bDrawFrame) mem.FillSolidRect(&client, colors.clrFace);
    look->OnEraseTabsAreaOf(&mem, strip, windowFacts);
    // With a border, a dark line frames the window area one pixel out; a borderless window gets a
    // face-colored outline instead.
    if (b > 0 && m_bDrawFrame) {
        CRect frame = m_rectWndArea;
        frame.InflateRect(1, 1);
        mem.Draw3dRect(&frame, colors.clrDarkShadow, colors.clrDarkShadow);
    } else if (b == 0) {
        mem.Draw3dRect(&client, colors.clrFace, colors.clrFace);
    }
    if (!m_rectTabSplitter.IsRectEmpty()) {
        // The splitter between the tabs and the shared scroll bar.
        CRect splitter = m_rectTabSplitter;
        mem.FillSolidRect(&splitter, colors.clrFace);
        mem.Draw3dRect(&splitter, colors.clrDarkShadow, colors.clrDark);
        splitter.DeflateRect(1, 1);
        mem.Draw3dRect(&splitter, colors.clrHighlight, colors.clrDark);
    }
    // Tabs are drawn only when the strip is more than 5 pixels each way.
    if (m_rectTabsArea.Width() > 5 && m_rectTabsArea.Height() > 5) {
        HGDIOBJ oldFont = ::SelectObject(mem.m_hDC, (m_bFlat ? m_fntTabs : kvoGlobalData.m_fontRegular).m_hObject);
        mem.SetBkMode(TRANSPARENT);
        mem.SetTextColor(kvoGlobalData.m_clrBtnText);
        CRect clip = m_rectTabsArea;
        // Clipped to the strip widened by a pixel sideways and by the border vertically, so tab
        // edges can cover the frame line but nothing further.
        clip.InflateRect(1, b);
        int saved = mem.SaveDC();
        mem.IntersectClipRect(&clip);
        // Inactive tabs draw from right to left, so each one lies under its left neighbour; the
        // active tab is drawn last, on top of all.
        for (int i = GetTabsNum() - 1; i >= 0; --i)
            if (i != m_iActiveTab) DrawTab(&mem, i, FALSE);
        if (m_iActiveTab >= 0) {
            // The active label is bold on flat strips, and on others when bold active tabs are on,
            // except in an MDI tab group that is not the active group.
            if (m_bFlat)
                ::SelectObject(mem.m_hDC, m_fntTabsBold.m_hObject);
            else if (m_bIsActiveTabBold && (!IsMDITab() || m_bIsActiveInMDITabGroup))
                ::SelectObject(mem.m_hDC, kvoGlobalData.m_fontBold.m_hObject);
            DrawTab(&mem, m_iActiveTab, TRUE);
        }
        mem.RestoreDC(saved);
        ::SelectObject(mem.m_hDC, oldFont);
    }
    if (!m_rectResize.IsRectEmpty()) {
        // The resize strip: a dark line along its inner edge.
        mem.FillSolidRect(&m_rectResize, colors.clrFace);
        if (m_nResizeEdge == 1)
            mem.FillSolidRect(m_rectResize.left, m_rectResize.top, 1, m_rectResize.Height(), colors.clrDark);
        else
            mem.FillSolidRect(m_rectResize.left, m_rectResize.top, m_rectResize.Width(), 1, colors.clrDark);
    }
    // The window area belongs to the tab windows.
    CRect box = paint.m_ps.rcPaint;
    ::ExcludeClipRect(paint.m_hDC, m_rectWndArea.left, m_rectWndArea.top, m_rectWndArea.right, m_rectWndArea.bottom);
    // Only the update rectangle is copied back to the screen.
    paint.BitBlt(box.left, box.top, box.Width(), box.Height(), &mem, box.left, box.top, SRCCOPY);
    mem.SelectObject(oldBitmap);
}

BOOL CKvoPTabWnd::OnEraseBkgnd(CDC* pDC) {
    // Paints the face only when no tab is visible; otherwise OnPaint covers the strip and the tab
    // windows cover the rest.
    if (GetVisibleTabsNum() == 0) {
        CRect client;
        GetClientRect(&client);
        pDC->FillRect(&client, const_cast<CBrush*>(&kvoGlobalData.m_brBtnFace));
    }
    return TRUE;
}

void CKvoPTabWnd::OnSize(UINT, int cx, int) {
    Default();
    if (m_bSharedScroll) {
        // Half of what the strip can spare goes to the scroll bar, all of it when half is
        // too narrow for a usable bar, none when even all of it is.
        const int minWidth = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        const int spare = cx - 2 * GetTabBorderSize() - 4 * ::GetSystemMetrics(SM_CXVSCROLL);
        // Example: cx 400, border 1, scroll bars 17 wide: spare 400 - 2 - 68 = 330 against a
        // minimum of 34, so the bar gets 165.
        m_nHorzScrollWidth = spare > minWidth ? (spare / 2 > minWidth ? spare / 2 : spare) : 0;
    }
    // Layout runs before the sync, so the bar has its new place before its range is set.
    RecalcLayout();
    SyncScrollBar();
}

void CKvoPTabWnd::SetResizeMode(int nResizeEdge) {
    // Any value other than 1 (right edge) or 2 (bottom edge) turns resizing off.
    m_nResizeEdge = (nResizeEdge == 1 || nResizeEdge == 2) ? nResizeEdge : 0;
    RecalcLayout();
}

void CKvoPTabWnd::DrawResizeDragRect(const CRect* pNew, const CRect* pOld) {
    // Draws an XOR rectangle on the desktop DC, with DCX_LOCKWINDOWUPDATE so it also draws while
    // window updates are locked. The old rectangle alone erases it; both move it.
    HDC hdc = ::GetDCEx(::GetDesktopWindow(), nullptr, DCX_WINDOW | DCX_CACHE | DCX_LOCKWINDOWUPDATE);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    const CRect& r = pNew ? *pNew : *pOld;
    // The band thickness is half the strip's thickness plus one, so the two bands cover the whole
    // strip.
    int half = (m_nResizeEdge == 1 ? r.Width() : r.Height()) / 2 + 1;
    AfxDrawDragRect(&dc, pNew, CSize(half, half), pOld, CSize(half, half));
    dc.Detach();
    ::ReleaseDC(::GetDesktopWindow(), hdc);
}

void CKvoPTabWnd::OnLButtonDown(UINT nFlags, CPoint point) {
    // Presses are claimed in order: splitter drag, resize drag, then normal tab handling.
    if (m_bSharedScroll && m_rectTabSplitter.PtInRect(point)) {
        m_bTrackSplitter = TRUE;
        SetCapture();
        return;
    }
    if (m_nResizeEdge && m_rectResize.PtInRect(point)) {
        CRect bounds;
        CWnd* parent = GetParent();
        // No resize starts unless the parent fills non-empty bounds through the drag-bounds
        // message; otherwise the press falls through.
        if (parent && parent->SendMessage(DragBoundsMessage(), (WPARAM)this, (LPARAM)&bounds) &&
            !bounds.IsRectEmpty()) {
            m_rectResizeBounds = bounds;
            m_bResize = TRUE;
            SetCapture();
            // The drag rectangle starts as the resize strip in screen coordinates and is drawn at
            // once.
            m_rectResizeDrag = m_rectResize;
            ClientToScreen(&m_rectResizeDrag);
            DrawResizeDragRect(&m_rectResizeDrag, nullptr);
            return;
        }
    }
    // A press on the MDI group's already active tab activates its MDI child.
    if (IsMDITab()) {
        CPoint pt = point;
        const int iTab = GetTabFromPoint(pt);
        if (iTab >= 0 && iTab == m_iActiveTab) ActivateMDIChild(iTab);
    }
    CKvoPBaseTabWnd::OnLButtonDown(nFlags, point);
    // A press on the empty strip belongs to the parent.
    if (CWnd* target = FindTargetWnd(point)) {
        // The point goes through screen coordinates into the target's client coordinates.
        CPoint pt = point;
        ClientToScreen(&pt);
        target->ScreenToClient(&pt);
        target->SendMessage(WM_LBUTTONDOWN, nFlags, MAKELPARAM(pt.x, pt.y));
    }
}

void CKvoPTabWnd::OnMouseMove(UINT nFlags, CPoint point) {
    if (m_bTrackSplitter) {
        const int minWidth = 2 * ::GetSystemMetrics(SM_CXHSCROLL);
        const int oldLeft = m_rectTabSplitter.left;
        // The bar width follows the cursor: at least two arrow widths, and always leaving 5 pixels
        // of strip. Example: right edge 500 with the cursor at 400 gives 100.
        m_nHorzScrollWidth = std::max(
            minWidth, std::min((int)(m_nScrollBarRight - point.x), (int)(m_nScrollBarRight - m_rectTabsArea.left - 5)));
        AdjustWndScroll();
        const int b = GetTabBorderSize();
        // When the splitter moves right the strip grows, so its old end, from 20 pixels back, is
        // repainted along with the new part.
        if (m_rectTabSplitter.left > oldLeft) {
            CRect strip(oldLeft - 20, m_rectTabsArea.top, m_rectTabSplitter.left, m_rectTabsArea.bottom);
            strip.InflateRect(0, b + 1);
            InvalidateRect(&strip);
        }
        CRect splitter = m_rectTabSplitter;
        splitter.InflateRect(0, b);
        InvalidateRect(&splitter);
        UpdateWindow();
        AdjustTabsScroll();
        return;
    }
    if (!m_bResize) {
        if (IsMDITab() && m_bTracking && ::GetCapture() == m_hWnd) {
            // A tab dragged beyond the drag distance may go to another tab group.
            CPoint cursor = point;
            ClientToScreen(&cursor);
            const int drag = ::GetSystemMetrics(SM_CXDRAG);
            // A nonzero answer from the parent takes over the drag, and the base handling is
            // skipped.
            if (std::abs(cursor.x - m_ptDragStart.x) >= drag || std::abs(cursor.y - m_ptDragStart.y) >= drag) {
                CWnd* parent = GetParent();
                if (parent && parent->SendMessage(KvoGetTabDragMessages().tabGroupMouseMove, nFlags,
                                                  MAKELPARAM(point.x, point.y)))
                    return;
            }
        }
        CKvoPBaseTabWnd::OnMouseMove(nFlags, point);
        return;
    }
    // The resize drag follows the screen cursor, centered on it and clamped to the parent's
    // bounds. Example: width 5, bounds 100..300, cursor at 310: left clamps to 295.
    CPoint pt;
    ::GetCursorPos(&pt);
    CRect old = m_rectResizeDrag, rect = m_rectResizeDrag;
    if (m_nResizeEdge == 1) {
        int w = rect.Width();
        rect.left = std::clamp((int)(pt.x - w / 2), (int)m_rectResizeBounds.left, (int)(m_rectResizeBounds.right - w));
        rect.right = rect.left + w;
    } else {
        int h = rect.Height();
        rect.top = std::clamp((int)(pt.y - h / 2), (int)m_rectResizeBounds.top, (int)(m_rectResizeBounds.bottom - h));
        rect.bottom = rect.top + h;
    }
    // An unchanged rectangle skips the XOR redraw.
    if (rect == old) return;
    DrawResizeDragRect(&rect, &old);
    m_rectResizeDrag = rect;
}

void CKvoPTabWnd::StopResize(BOOL bCancel) {
    if (!m_bResize) return;
    // The drag rectangle is erased first, while its coordinates are still known.
    DrawResizeDragRect(nullptr, &m_rectResizeDrag);
    m_bResize = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // On completion the parent gets the window rectangle in screen coordinates with the dragged
    // edge moved.
    if (!bCancel) {
        CRect window;
        GetWindowRect(&window);
        if (m_nResizeEdge == 1)
            window.right = m_rectResizeDrag.right;
        else
            window.bottom = m_rectResizeDrag.bottom;
        if (CWnd* parent = GetParent()) parent->SendMessage(DragCompleteMessage(), (WPARAM)this, (LPARAM)&window);
    }
    m_rectResizeDrag.SetRectEmpty();
    m_rectResizeBounds.SetRectEmpty();
}

void CKvoPTabWnd::OnLButtonUp(UINT nFlags, CPoint point) {
    // A splitter or resize release ends that drag and does not reach the base handler.
    if (m_bTrackSplitter) {
        StopSplitterTracking();
        return;
    }
    if (m_bResize) {
        StopResize(FALSE);
        return;
    }
    if (IsMDITab()) {
        CPoint cursor = point;
        ClientToScreen(&cursor);
        const int drag = ::GetSystemMetrics(SM_CXDRAG);
        // A captured tab dragged past the drag distance and dropped outside the strip is reported
        // to the parent as a move; otherwise ActivateMDIChild(-1) is called.
        if (m_bTracking && ::GetCapture() == m_hWnd &&
            (std::abs(cursor.x - m_ptDragStart.x) > drag || std::abs(cursor.y - m_ptDragStart.y) > drag)) {
            m_bTracking = FALSE;
            ::ReleaseCapture();
            if (!IsPtInTabArea(point))
                if (CWnd* parent = GetParent())
                    parent->SendMessage(KvoGetTabDragMessages().moveTabComplete, (WPARAM)this,
                                        MAKELPARAM(point.x, point.y));
        } else {
            ActivateMDIChild(-1);
        }
    }
    CKvoPBaseTabWnd::OnLButtonUp(nFlags, point);
}

BOOL CKvoPTabWnd::IsMDITab() const {
    // Only a permanent framework object for the parent counts, so a parent without one is never an
    // MDI group.
    CWnd* parent = m_hWnd ? CWnd::FromHandlePermanent(::GetParent(m_hWnd)) : nullptr;
    return parent && parent->IsKindOf(RUNTIME_CLASS(CKvoPMainClientAreaWnd));
}

void CKvoPTabWnd::ActivateMDIChild(int iTab) {
    iTab = ResolveTabIndex(iTab);
    CWnd* child = GetTabWnd(iTab);
    if (!child || !child->m_hWnd) return;
    // If activation is vetoed, the MDI child is not activated either.
    if (iTab != m_iActiveTab && !SetActiveTab(iTab)) return;
    // The parent is asked to activate the child before the child takes focus.
    if (CWnd* parent = GetParent()) parent->SendMessage(WM_MDIACTIVATE, (WPARAM)child->m_hWnd, 0);
    child->SetFocus();
}

LRESULT CKvoPTabWnd::OnWindowPosChanging(WPARAM, LPARAM lParam) {
    // Runs after the default handling, so it overrides whatever Z order was asked for.
    LRESULT result = Default();
    // MDI tab groups stay below the MDI children that fill them.
    if (IsMDITab()) reinterpret_cast<WINDOWPOS*>(lParam)->hwndInsertAfter = HWND_BOTTOM;
    return result;
}

LRESULT CKvoPTabWnd::OnCancelMode(WPARAM wParam, LPARAM lParam) {
    // Cancels every drag: a captured tab move is reported to the parent, then resize and splitter
    // tracking end, before the base handling.
    if (IsMDITab() && ::GetCapture() == m_hWnd)
        if (CWnd* parent = GetParent()) parent->SendMessage(KvoGetTabDragMessages().cancelTabMove, 0, 0);
    StopResize(TRUE);
    StopSplitterTracking();
    return CKvoPBaseTabWnd::OnCancelMode(wParam, lParam);
}

void CKvoPTabWnd::OnSetFocus(CWnd*) {
    Default();
    // Focus passes straight on to the active tab window.
    if (CWnd* active = GetActiveWnd(); active && active->m_hWnd) active->SetFocus();
}

// --- Keyboard and the tabs menu -------------------------------------------------------------

BOOL CKvoPTabWnd::PreTranslateMessage(MSG* pMsg) {
    // Escape cancels a resize drag and is swallowed.
    if (pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE && m_bResize) {
        StopResize(TRUE);
        return TRUE;
    }
    // Ctrl+PageUp and Ctrl+PageDown cycle through the visible tabs with wrap-around; the key state
    // is checked both queued and async.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_PRIOR || pMsg->wParam == VK_NEXT) &&
        (::GetKeyState(VK_CONTROL) < 0 || ::GetAsyncKeyState(VK_CONTROL) < 0) && m_iActiveTab >= 0) {
        const int n = GetTabsNum();
        const int step = pMsg->wParam == VK_NEXT ? 1 : -1;
        for (int k = 1; k < n; ++k) {
            // Example: 4 tabs, active 0, PageUp: k = 1 gives ((0 - 1) % 4 + 4) % 4 = 3.
            int i = ((m_iActiveTab + step * k) % n + n) % n;
            if (!m_arTabs[i]->m_bVisible) continue;
            // m_bUserSelectedTab marks the change as made by the user while SetActiveTab fires its
            // notifications.
            m_bUserSelectedTab = TRUE;
            SetActiveTab(i);  // sends the change notification once
            m_bUserSelectedTab = FALSE;
            if (CWnd* wnd = GetActiveWnd(); wnd && wnd->m_hWnd) wnd->SetFocus();
            break;
        }
        return TRUE;  // swallowed, also with no other visible tab
    }
    // The tooltip control only sees mouse and key messages relayed to it.
    if (m_hToolTip) {
        switch (pMsg->message) {
        case WM_MOUSEMOVE:
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_RBUTTONDOWN:
        case WM_RBUTTONUP:
        case WM_MBUTTONDOWN:
        case WM_MBUTTONUP:
        case WM_NCMOUSEMOVE:
        case WM_NCLBUTTONDOWN:
        case WM_NCLBUTTONUP:
        case WM_SYSKEYDOWN:
        case WM_KEYDOWN: ::SendMessageW(m_hToolTip, TTM_RELAYEVENT, 0, (LPARAM)pMsg); break;
        }
    }
    return CKvoPBaseTabWnd::PreTranslateMessage(pMsg);
}

CString CKvoPTabWnd::MenuItemText(const CString& label) {
    CString text;
    const int n = label.GetLength();
    // Doubles each lone & so it shows literally in the menu, while an existing && pair stays one
    // pair. Example: "A&B" becomes "A&&B", and "A&&B" stays "A&&B".
    for (int i = 0; i < n; ++i) {
        wchar_t c = label[i];
        if (c == L'&') {
            if (i + 1 < n && label[i + 1] == L'&') {
                text += L"&&";
                ++i;
                continue;
            }
            text += L"&&";
            continue;
        }
        text += c;
    }
    return text;
}

void CKvoPTabWnd::ShowTabsMenu(CPoint point) {
    // Nothing is shown unless the context menu manager exists, though the menu itself is a plain
    // popup.
    if (!kvoContextMenuManager) return;
    HMENU menu = ::CreatePopupMenu();
    std::vector<CString> texts;
    std::vector<UINT> ids;
    for (int i = 0; i < GetTabsNum(); ++i) {
        if (!m_arTabs[i]->m_bVisible) continue;
        CString text = MenuItemText(m_arTabs[i]->m_strText);
        // Insertion keeps the items sorted case-insensitively; equal texts stay in tab order,
        // because the scan passes over equal ones.
        size_t pos = 0;
        while (pos < texts.size() && _wcsicmp(texts[pos], text) <= 0) ++pos;
        texts.insert(texts.begin() + (std::ptrdiff_t)pos, text);
        // Each item's id encodes its tab as -100 - i, so no id is 0, which TrackPopupMenu returns
        // for no choice.
        ids.insert(ids.begin() + (std::ptrdiff_t)pos, (UINT)(-100 - i));
    }
    for (size_t k = 0; k < texts.size(); ++k) ::AppendMenuW(menu, MF_STRING, ids[k], texts[k]);
    // TPM_RETURNCMD returns the chosen id instead of sending WM_COMMAND, and TPM_NONOTIFY keeps
    // notifications from the window.
    int chosen = (int)::TrackPopupMenu(menu, TPM_RETURNCMD | TPM_NONOTIFY, point.x, point.y, 0, m_hWnd, nullptr);
    ::DestroyMenu(menu);
    // Menu ids are 16-bit: -100 - i comes back as its low word.
    int iTab = chosen ? -100 - (int)(short)chosen : -1;
    // Example: tab 2 gets -102, which comes back as 0xFF9A; as a short that is -102, and -100 -
    // (-102) = 2. The index is checked against the current tab count.
    if (chosen && iTab >= 0 && iTab < GetTabsNum()) {
        m_bUserSelectedTab = TRUE;
        SetActiveTab(iTab);
        m_bUserSelectedTab = FALSE;
    }
}
