/*
 * Implements a docking pane that draws its own caption and caption buttons in the non-client area
 * and tracks those buttons with mouse capture. It also moves between docked groups, tabbed panes,
 * group floating frames and frame edges. OnNcCalcSize cuts the caption from the client rectangle
 * and places the buttons; OnNcPaint, HitTest and the mouse handlers then work from those button
 * rectangles. A docked pane belongs to a group through a default slider, which is kept only as a
 * window handle and looked up again on each use. StoreRecentDockInfo records the pane's neighbour
 * and side before it leaves a group, and DockAtRecentPlace uses them to put it back. Showing and
 * hiding are routed through the parent tabbed pane, the auto-hide state, the floating frame or the
 * slider, in that order.
 */
#include "uiframework/frames/DockingControlBar.h"
#include <algorithm>
#include "platform/Dc.h"
#include <cstdlib>
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/looks/VisualManager.h"
#include "uiframework/frames/TopFrame.h"

IMPLEMENT_DYNCREATE(CKvoPDockingControlBar, CKvoPControlBar)

BEGIN_MESSAGE_MAP(CKvoPDockingControlBar, CKvoPControlBar)
ON_WM_CREATE()
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_MESSAGE(WM_NCHITTEST, OnNcHitTest)
AFX_MSG_ENTRY(WM_NCPAINT, afxThis->OnNcPaint())
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONDBLCLK()
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
ON_WM_CLOSE()
ON_WM_DESTROY()
ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CKvoPDockingControlBar::s_bHideUnusableButtons = TRUE;

namespace {
constexpr int kCaptionMargin = 2;  // above and below the caption text
constexpr int kButtonMargin = 2;   // between caption buttons
}  // namespace

// The message is registered once and cached in a static. CreateEx calls this so the message exists
// before any close button is pressed.
UINT KvoGetPressCloseButtonMessage() {
    static const UINT message = ::RegisterWindowMessageW(L"KvoM_ON_PRESS_CLOSE_BUTTON");
    return message;
}

// The pane owns its caption buttons, which SetCaptionButtons allocates with new.
CKvoPDockingControlBar::~CKvoPDockingControlBar() {
    for (auto* button : m_arrButtons) delete button;
}

// --- Creation -------------------------------------------------------------------------------

BOOL CKvoPDockingControlBar::Create(LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect, BOOL bHasGripper, UINT nID,
                                    DWORD dwStyle, DWORD dwTabbedStyle, DWORD dwKvoStyle, CCreateContext* pContext) {
    return CreateEx(0, lpszCaption, pParentWnd, rect, bHasGripper, nID, dwStyle, dwTabbedStyle, dwKvoStyle, pContext);
}

BOOL CKvoPDockingControlBar::CreateEx(DWORD dwStyleEx, LPCWSTR lpszCaption, CWnd* pParentWnd, const RECT& rect,
                                      BOOL bHasGripper, UINT nID, DWORD dwStyle, DWORD, DWORD dwKvoStyle,
                                      CCreateContext* pContext) {
    // A WS_CAPTION style becomes the pane's own drawn caption. The window style loses it and a
    // gripper is forced on, so EnableGripper below gives the caption a height.
    if ((dwStyle & WS_CAPTION) || bHasGripper) {
        m_bHasCaption = TRUE;
        dwStyle &= ~WS_CAPTION;
        bHasGripper = TRUE;
    }
    KvoGetPressCloseButtonMessage();
    if (!CKvoPControlBar::CreateEx(dwStyleEx, nullptr, lpszCaption, dwStyle, rect, pParentWnd, nID, dwKvoStyle,
                                   pContext))
        return FALSE;
    // A pane built from a dialog template keeps the requested top-left corner but takes the
    // template's size. For example, rect (10,10,200,100) with m_sizeDialog 300x150 becomes
    // (10,10,310,160).
    m_rectFull = rect;
    if (m_lpszBarTemplateName) {
        m_rectFull.right = m_rectFull.left + m_sizeDialog.cx;
        m_rectFull.bottom = m_rectFull.top + m_sizeDialog.cy;
    }
    SetCurrentAlignment(dwStyle & CBRS_ALIGN_ANY);
    EnableGripper(bHasGripper);
    if (lpszCaption) SetWindowText(lpszCaption);
    return TRUE;
}

int CKvoPDockingControlBar::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWnd::OnCreate(lpcs) == -1) return -1;
    SetCaptionButtons();
    return 0;
}

void CKvoPDockingControlBar::SetCaptionButtons() {
    // Any earlier set is deleted first. The order here is the order in which OnNcCalcSize places
    // the buttons and HitTest checks them.
    for (auto* button : m_arrButtons) delete button;
    m_arrButtons.clear();
    m_arrButtons.push_back(new CKvoPCaptionButton(KvoHitClose, FALSE));
    m_arrButtons.push_back(new CKvoPCaptionButton(KvoHitPin, FALSE));
    m_arrButtons.push_back(new CKvoPCaptionButton(KvoHitMenu, FALSE));
}

// A linear search by hit code. It returns nullptr for 0 or for a code no button has, which the
// tracking code treats as no button.
CKvoPCaptionButton* CKvoPDockingControlBar::FindButton(UINT nHit) const {
    for (auto* button : m_arrButtons)
        if (button->GetHit() == nHit) return button;
    return nullptr;
}

// A pane alone in a floating frame shows no caption of its own. Its caption height counts as 0
// there, while m_nCaptionHeight keeps the docked value.
int CKvoPDockingControlBar::GetCaptionHeight() const {
    return IsAloneInFloatingFrame() ? 0 : m_nCaptionHeight;
}

BOOL CKvoPDockingControlBar::IsAloneInFloatingFrame() const {
    // A docked pane has no mini frame, so it is never alone.
    CKvoPMiniFrameWnd* frame = GetParentMiniFrame();
    return frame && frame->GetBarCount() == 1;
}

BOOL CKvoPDockingControlBar::IsInGroupFrame() const {
    return DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, GetParentMiniFrame()) != nullptr && !IsAloneInFloatingFrame();
}

CKvoPMiniFrameWnd* CKvoPDockingControlBar::CreateFloatingFrame(CRect rect) {
    // Panes without CBRS_FLOAT_MULTI float in the base pane's frame. The others float in a group
    // frame that other panes can join.
    if (!(m_dwStyle & CBRS_FLOAT_MULTI)) return CKvoPControlBar::CreateFloatingFrame(rect);
    return CreateFloatingFrameOf(RUNTIME_CLASS(CKvoPMultiMiniFrameWnd), rect);
}

void CKvoPDockingControlBar::EnableGripper(BOOL bEnable) {
    // Text height plus a margin above and below plus one pixel; for example, a text height of 13
    // gives 13 + 4 + 1 = 18. The height is 0 when either the gripper or the caption flag is off.
    // SWP_FRAMECHANGED sends a new WM_NCCALCSIZE so the caption size takes effect.
    m_nCaptionHeight = (bEnable && m_bHasCaption) ? kvoGlobalData.m_nTextHeightHorz + 2 * kCaptionMargin + 1 : 0;
    if (m_hWnd)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CKvoPDockingControlBar::CanAutoHide() const {
    if (!(m_dwKvoStyle & KvoBarCanAutoHide)) return FALSE;
    // Auto-hide needs an auto-hide strip on the side of the default slider.
    CKvoPSlider* slider = GetDefaultSlider();
    // GetDockManager is not const, hence the cast. A missing manager or a missing slider answers
    // FALSE.
    CKvoPDockManager* manager = const_cast<CKvoPDockingControlBar*>(this)->GetDockManager();
    return manager && slider && (manager->GetAutoHideAlignments() & slider->GetCurrentAlignment());
}

BOOL CKvoPDockingControlBar::CanAcceptBar(const CKvoPBaseControlBar* pBar) const {
    // Docked, or floating among the panes of a group frame (a lone floating pane takes none).
    return pBar && pBar->IsKindOf(RUNTIME_CLASS(CKvoPDockingControlBar)) &&
           (IsDocked() || DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, GetParentMiniFrame()) != nullptr);
}

// A docking pane's size is whatever its window has now; both flags are ignored.
CSize CKvoPDockingControlBar::CalcFixedLayout(BOOL, BOOL) {
    CRect rect;
    GetWindowRect(&rect);
    return rect.Size();
}

// --- Caption --------------------------------------------------------------------------------

LRESULT CKvoPDockingControlBar::OnNcCalcSize(WPARAM wParam, LPARAM lParam) {
    // The proposed window rectangle, in the same coordinates as the client rectangle below
    // (the parent's client area): caption buttons are placed relative to it.
    const CRect window = *reinterpret_cast<RECT*>(lParam);
    // Default() computes the frame borders first, and the caption is then cut from the top of the
    // client rectangle it leaves.
    LRESULT result = Default();
    auto* rect = reinterpret_cast<RECT*>(lParam);
    // Alone in a floating frame, the frame's own caption serves: all buttons hide, the client
    // rectangle is kept, and tooltips follow the client's offset within the window.
    if (IsAloneInFloatingFrame()) {
        for (auto* button : m_arrButtons) button->m_bHidden = TRUE;
        UpdateToolTips(CPoint(rect->left - window.left, rect->top - window.top));
        return result;
    }
    const int captionTop = rect->top;
    rect->top += m_nCaptionHeight;
    CSize size;
    KvoGetCaptionButtonSize(size);
    int xLeft = rect->left + kButtonMargin;
    int xRight = rect->right - kButtonMargin - size.cx;
    // Buttons are centred vertically in the caption band; for example, an 18-high caption and a
    // 14-high button give y = top + 2. Left-aligned buttons fill from the left margin rightwards,
    // the others from the right margin leftwards.
    const int y = captionTop + (m_nCaptionHeight - size.cy) / 2;
    for (auto* button : m_arrButtons) {
        // With no caption every button hides. s_bHideUnusableButtons also hides the pin when the
        // pane cannot auto-hide, and the close button when the pane cannot be closed.
        BOOL hide = m_nCaptionHeight == 0;
        if (s_bHideUnusableButtons) {
            if (button->GetHit() == KvoHitPin && !CanAutoHide()) hide = TRUE;
            if (button->GetHit() == KvoHitClose && !CanBeClosed()) hide = TRUE;
        }
        if (button->GetHit() == KvoHitMenu) hide = TRUE;  // the base look shows no menu buttons
        // Pressed and focused states are reset on every frame measure; the tracking handlers set
        // them again.
        button->m_bPushed = button->m_bFocused = FALSE;
        if (hide) {
            button->Move(CPoint(0, 0), TRUE);
            continue;
        }
        if (button->m_bLeftAlign) {
            button->Move(CPoint(xLeft - window.left, y - window.top));
            xLeft += size.cx + kButtonMargin;
        } else {
            button->Move(CPoint(xRight - window.left, y - window.top));
            xRight -= size.cx + kButtonMargin;
        }
    }
    // A left-aligned button is hidden when its right edge passes the margin before the leftmost
    // placed right-aligned button, so the two rows never overlap.
    for (auto* button : m_arrButtons)
        if (button->m_bLeftAlign && !button->m_bHidden && button->m_ptOrg.x + window.left + size.cx > xRight + size.cx)
            button->m_bHidden = TRUE;
    // A window smaller than its caption would give an inverted client rectangle, so the rectangle
    // is clamped to empty instead.
    if (rect->right < rect->left) rect->right = rect->left;
    if (rect->bottom < rect->top) rect->bottom = rect->top;
    UpdateToolTips(CPoint(rect->left - window.left, rect->top - window.top));
    (void)wParam;
    return result;
}

void CKvoPDockingControlBar::DrawCaption(CDC* pDC, CRect rectCaption) {
    CRect text = rectCaption;
    CRect buttonsRect;
    // The text runs between the right edge of the last visible left button and the left edge of
    // the last right button in list order. buttonsRect is that right button's rectangle, which is
    // handed to the visual manager.
    for (auto* button : m_arrButtons) {
        if (button->m_bHidden) continue;
        if (button->m_bLeftAlign)
            text.left = button->GetRect().right;
        else {
            text.right = button->GetRect().left;
            buttonsRect = button->GetRect();
        }
    }
    // The visual manager fills the caption and returns the text colour, which the buttons also use
    // for their glyphs until OnNcPaint resets them.
    COLORREF color = CKvoPVisualManager::GetInstance()->OnDrawControlBarCaption(pDC, GetFacts(), m_bActive, rectCaption,
                                                                                buttonsRect);
    for (auto* button : m_arrButtons) button->m_clrForeground = color;
    CString caption;
    GetWindowText(caption);
    // The regular font is selected for the text and restored afterwards, so the DC leaves with the
    // font it came with.
    HGDIOBJ oldFont = ::SelectObject(pDC->m_hDC, kvoGlobalData.m_fontRegular.m_hObject);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(color);
    CRect textRect = text;
    textRect.OffsetRect(0, 1);
    textRect.DeflateRect(4, 0);
    ::DrawTextW(pDC->m_hDC, caption, caption.GetLength(), &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    ::SelectObject(pDC->m_hDC, oldFont);
}

// Paints through the window DC in window coordinates. The client area is clipped out, so only the
// borders and the caption are filled.
void CKvoPDockingControlBar::OnNcPaint() {
    HDC hdc = ::GetWindowDC(m_hWnd);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    CRect window, client;
    KvoGetNonClientRects(this, window, client);
    dc.ExcludeClipRect(&client);
    CKvoPVisualManager::GetInstance()->OnFillBarBackground(&dc, GetFacts(), window, window, TRUE);
    if (!IsAloneInFloatingFrame() && m_nCaptionHeight > 0) {
        // The caption band starts at the client's left edge and is 2 pixels shorter than
        // m_nCaptionHeight.
        CRect caption(client.left, window.top, window.right, window.top + m_nCaptionHeight - 2);
        DrawCaption(&dc, caption);
        for (auto* button : m_arrButtons) {
            // The last argument is the auto-hide state, except for the menu button, which always
            // gets TRUE.
            button->OnDraw(&dc, m_bActive, IsHorizontal(), button->GetHit() == KvoHitMenu ? TRUE : IsAutoHideMode());
            button->m_clrForeground = (COLORREF)-1;
        }
    }
    dc.Detach();
    ::ReleaseDC(m_hWnd, hdc);
}

// This handler never calls BeginPaint, so the update region must be validated here or WM_PAINT
// would keep arriving.
void CKvoPDockingControlBar::OnPaint() {
    // The content covers the client area.
    ::ValidateRect(m_hWnd, nullptr);
}

// Takes a screen point and answers HTNOWHERE outside the window or a button's hit code over a
// visible button. Inside the client area it answers HTCLIENT. In the caption band it answers
// HTCAPTION, or HTCLIENT when bDetectCaption is FALSE. Anything else answers -2, which callers
// read as: let the default handling decide.
int CKvoPDockingControlBar::HitTest(CPoint point, BOOL bDetectCaption) {
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(point)) return HTNOWHERE;
    for (auto* button : m_arrButtons) {
        if (button->m_bHidden) continue;
        CRect r = button->GetRect();
        // Button rectangles are window-relative, so they are shifted by the window's screen
        // origin.
        r.OffsetRect(window.TopLeft());
        if (r.PtInRect(point)) return (int)button->GetHit();
    }
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    if (client.PtInRect(point)) return HTCLIENT;
    // Alone in a floating frame the pane has no caption band, so only the default handling
    // remains.
    if (IsAloneInFloatingFrame()) return -2;
    CRect caption(window.left, window.top + 1, window.right, window.top + 1 + m_nCaptionHeight);
    if (caption.PtInRect(point)) return bDetectCaption ? HTCAPTION : HTCLIENT;
    return -2;
}

LRESULT CKvoPDockingControlBar::OnNcHitTest(WPARAM, LPARAM lParam) {
    // Casting to short keeps negative coordinates on monitors left of or above the primary one.
    int hit = HitTest(CPoint((short)LOWORD(lParam), (short)HIWORD(lParam)));
    if (hit == -2) return Default();
    // Caption buttons answer as part of the client area so that the mouse reaches the pane.
    if (hit == (int)KvoHitClose || hit == (int)KvoHitPin || hit == (int)KvoHitMenu) return HTCLIENT;
    return hit;
}

void CKvoPDockingControlBar::RedrawButton(const CKvoPCaptionButton*) {
    ::RedrawWindow(m_hWnd, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW | RDW_NOCHILDREN);
}

// m_nHotButton holds the button under the cursor and m_nPressedButton the one held down; 0 means
// none in both.
void CKvoPDockingControlBar::TrackCaptionButtons(CPoint ptScreen) {
    UINT hit = 0;
    int result = HitTest(ptScreen);
    if (result == (int)KvoHitClose || result == (int)KvoHitPin || result == (int)KvoHitMenu) hit = (UINT)result;
    // Buttons a derived pane adds track like the own ones.
    if (!hit && result > HTCAPTION && FindButton((UINT)result)) hit = (UINT)result;
    // Nothing changes while the cursor stays over the same button, or over none.
    if (hit == m_nHotButton) return;
    UINT old = m_nHotButton;
    m_nHotButton = hit;
    if (CKvoPCaptionButton* b = FindButton(old)) b->m_bFocused = FALSE;
    // While a button is held down, only that same button lights up.
    if (CKvoPCaptionButton* b = FindButton(hit)) b->m_bFocused = m_nPressedButton == 0 || m_nPressedButton == hit;
    RedrawButton(nullptr);
    // Capture is taken on entering a button, so moving off it still reaches this pane and clears
    // the highlight. While a button is held, capture stays until the release.
    if (m_nPressedButton == 0) {
        if (hit && !m_bCaptionButtonsCaptured) {
            SetCapture();
            m_bCaptionButtonsCaptured = TRUE;
        } else if (!hit && m_bCaptionButtonsCaptured) {
            m_bCaptionButtonsCaptured = FALSE;
            if (::GetCapture() == m_hWnd) ::ReleaseCapture();
        }
    }
}

// Capture is released only if it was taken for the buttons and this pane still holds it.
void CKvoPDockingControlBar::StopCaptionButtonsTracking() {
    for (auto* button : m_arrButtons) button->m_bPushed = button->m_bFocused = FALSE;
    m_nPressedButton = m_nHotButton = 0;
    if (m_bCaptionButtonsCaptured && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_bCaptionButtonsCaptured = FALSE;
    RedrawButton(nullptr);
}

void CKvoPDockingControlBar::OnMouseMove(UINT nFlags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // A press in a group frame's caption waits here until the cursor passes the system drag
    // distance. For example, with SM_CXDRAG of 4, a 5-pixel move floats the pane out, while
    // smaller moves do nothing.
    if (m_bPreparedInGroup) {
        // The button went up elsewhere or the capture was taken: the drag is off.
        if (!(nFlags & MK_LBUTTON) || ::GetCapture() != m_hWnd) {
            m_bPreparedInGroup = FALSE;
            if (::GetCapture() == m_hWnd) ::ReleaseCapture();
            return;
        }
        CPoint cursor;
        ::GetCursorPos(&cursor);
        if (std::abs(cursor.x - m_ptPress.x) > ::GetSystemMetrics(SM_CXDRAG) ||
            std::abs(cursor.y - m_ptPress.y) > ::GetSystemMetrics(SM_CYDRAG))
            FloatOutOfGroup();
        return;
    }
    // Button hover is tracked only outside a drag.
    if (!IsDragging()) TrackCaptionButtons(screen);
    if (IsDragging() && (GetDockingMode() & KvoDockImmediate) && !IsFloating()) {
        // A docked pane does not follow the mouse: beyond the drag distance it floats at
        // its recent floating place, and its frame goes on with the drag.
        CPoint cursor;
        ::GetCursorPos(&cursor);
        // m_ptPress holds screen coordinates recorded by OnLButtonDown, so it is compared with the
        // screen cursor position.
        if (CanFloat() && (std::abs(cursor.x - m_ptPress.x) > ::GetSystemMetrics(SM_CXDRAG) ||
                           std::abs(cursor.y - m_ptPress.y) > ::GetSystemMetrics(SM_CYDRAG)))
            FloatControlBar(m_recentDockInfo.recentFloatingRect, KvoDockByMouse, true);
        // This returns even within the drag distance, so the base handler never drags a docked
        // pane in immediate mode.
        return;
    }
    CKvoPControlBar::OnMouseMove(nFlags, point);
}

void CKvoPDockingControlBar::OnLButtonDown(UINT nFlags, CPoint point) {
    // A press over a hot button only marks it pressed; the action waits for the release over the
    // same button.
    if (m_nHotButton) {
        SetFocus();
        m_nPressedButton = m_nHotButton;
        if (CKvoPCaptionButton* b = FindButton(m_nPressedButton)) b->m_bPushed = TRUE;
        RedrawButton(nullptr);
        return;
    }
    ::GetCursorPos(&m_ptPress);
    // The pane must show a caption, be able to float, and be neither auto-hidden nor a tab, and
    // its frame must hold other panes.
    if (IsInGroupFrame() && m_nCaptionHeight > 0 && CanFloat() && !m_bAutoHideMode && !IsTabbed()) {
        // The group frame stays; a drag takes this pane out of it.
        m_bPreparedInGroup = TRUE;
        SetGrabPoint(point);
        SetCapture();
        SetFocus();
        return;
    }
    CKvoPControlBar::OnLButtonDown(nFlags, point);
}

void CKvoPDockingControlBar::FloatOutOfGroup() {
    m_bPreparedInGroup = FALSE;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    CFrameWnd* site = GetDockSite();
    // Without a dock site there is nothing to reparent to, so the pane stays in its group frame.
    if (!site || !site->m_hWnd) return;
    CRect rect = m_recentDockInfo.recentFloatingRect;
    // If no floating rectangle was recorded, the pane floats where it stands now.
    if (rect.IsRectEmpty()) GetWindowRect(&rect);
    LeaveFloatingFrame();
    ::SetParent(m_hWnd, site->m_hWnd);
    FloatControlBar(rect, KvoDockByMouse, true);
}

void CKvoPDockingControlBar::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_bPreparedInGroup) {
        m_bPreparedInGroup = FALSE;
        if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    }
    // Without a pressed caption button, the release belongs to the base pane.
    if (!m_nPressedButton) {
        CKvoPControlBar::OnLButtonUp(nFlags, point);
        return;
    }
    UINT pressed = m_nPressedButton;
    CPoint screen = point;
    ClientToScreen(&screen);
    // The action runs only when the release lands on the same button that was pressed; tracking is
    // reset either way.
    BOOL over = HitTest(screen) == (int)pressed;
    StopCaptionButtonsTracking();
    if (!over) return;
    if (pressed == KvoHitClose) {
        // The top frame's hook decides whether the close goes ahead.
        if (KvoAskFrameHook(KvoGetTopFrame(this), TRUE, [this](auto* frame) { return frame->OnCloseDockingBar(this); }))
            OnPressCloseButton();
    } else if (pressed == KvoHitPin) {
        // With Ctrl held and auto-hide-all enabled, the pin toggles every pane; otherwise it
        // toggles only this one.
        if (::GetKeyState(VK_CONTROL) < 0 && m_bEnableAutoHideAll)
            ToggleAutoHideAll();
        else
            ToggleAutoHide();
    } else if (pressed != KvoHitMenu) {
        // Codes from buttons added by derived panes go to OnPressButtons; a menu press does
        // nothing here.
        OnPressButtons(pressed);
    }
}

void CKvoPDockingControlBar::OnLButtonDblClk(UINT nFlags, CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    const int hit = HitTest(screen);
    // Double clicks on caption buttons do nothing.
    if (hit == (int)KvoHitClose || hit == (int)KvoHitPin || hit == (int)KvoHitMenu) return;
    // Among the panes of a group frame: the frame sends this pane (or its tabbed pane) back.
    if (IsInGroupFrame()) {
        auto* group = static_cast<CKvoPMultiMiniFrameWnd*>(GetParentMiniFrame());
        CKvoPBaseTabbedBar* tabbed = GetParentTabbedBar();
        group->DockPaneToRecentPos(tabbed ? static_cast<CKvoPDockingControlBar*>(tabbed) : this);
        return;
    }
    // A pane that is neither floating nor in a group only ends any drag.
    if (!IsFloating() && !GetDefaultSlider()) {
        EndDrag();
        return;
    }
    // A docked pane returns to its recent group frame if that frame still exists; otherwise the
    // base handles the double click.
    if (!IsFloating() && !m_bAutoHideMode && ReturnToRecentGroupFrame()) {
        if (CanFocus()) SetFocus();
        return;
    }
    CKvoPControlBar::OnLButtonDblClk(nFlags, point);
}

// Clears button tracking and any pending group drag before the base cancels its own state.
LRESULT CKvoPDockingControlBar::OnCancelMode(WPARAM wParam, LPARAM lParam) {
    StopCaptionButtonsTracking();
    if (m_bPreparedInGroup && ::GetCapture() == m_hWnd) ::ReleaseCapture();
    m_bPreparedInGroup = FALSE;
    return CKvoPControlBar::OnCancelMode(wParam, lParam);
}

void CKvoPDockingControlBar::OnPressCloseButton() {
    CWnd* frame = AfxGetTopLevelFrame(this);
    // The top-level frame gets the registered message first; a non-zero answer means it handled
    // the close, and the pane stays.
    if (frame && frame->SendMessage(KvoGetPressCloseButtonMessage(), 0, (LPARAM)this)) return;
    // An auto-hidden pane goes back to its place first, and closes there.
    if (m_bAutoHideMode) SetAutoHideMode(FALSE, GetCurrentAlignment());
    // bDelay is FALSE, so ShowControlBar also adjusts the layout.
    ShowControlBar(FALSE, FALSE, FALSE);
    AdjustDockingLayout();
}

void CKvoPDockingControlBar::OnClose() {
    DestroyWindow();
}

void CKvoPDockingControlBar::OnDestroy() {
    // The tooltip window is destroyed first and its handle cleared.
    if (m_hToolTip) ::DestroyWindow(m_hToolTip);
    m_hToolTip = nullptr;
    // A member of a tabbed pane takes its tab with it.
    if (CKvoPBaseTabbedBar* tabbed = GetParentTabbedBar()) tabbed->RemoveControlBar(this);
    // Undocked with bDelay TRUE, so no layout adjustment runs here.
    if (GetDefaultSlider()) UndockControlBar(TRUE);
    CKvoPControlBar::OnDestroy();
    // Gone for good: the nodes it left wait for it no longer.
    m_recentDockInfo.docked.ReleaseContainers();
    m_recentDockInfo.floating.ReleaseContainers();
}

// --- Docking --------------------------------------------------------------------------------

CKvoPSlider* CKvoPDockingControlBar::GetDefaultSlider() const {
    // Only the handle is kept. It is resolved on each call and gives nullptr once the window is
    // gone or is not a permanent CKvoPSlider.
    return m_hDefaultSlider && ::IsWindow(m_hDefaultSlider)
               ? DYNAMIC_DOWNCAST(CKvoPSlider, CWnd::FromHandlePermanent(m_hDefaultSlider))
               : nullptr;
}

void CKvoPDockingControlBar::SetDefaultSlider(HWND hSliderWnd) {
    // Switching to another slider first removes the pane from the old slider's group; setting the
    // same handle again changes nothing.
    if (m_hDefaultSlider && m_hDefaultSlider != hSliderWnd)
        if (CKvoPSlider* old = GetDefaultSlider()) old->RemoveControlBar(this);
    m_hDefaultSlider = hSliderWnd;
}

CKvoPSlider* CKvoPDockingControlBar::CreateDefaultSlider(DWORD dwAlignment, CWnd* pDockSite) {
    auto* slider = DYNAMIC_DOWNCAST(CKvoPSlider, CKvoPSlider::s_pSliderRTC->CreateObject());
    if (!slider || !pDockSite) return nullptr;
    slider->SetDefaultMode(TRUE);  // this slider owns the group
    // A horizontal alignment makes a horizontal slider, s_nDefaultWidth thick with 20 for the
    // other side. For example, a width of 4 gives 20x4 for a horizontal slider and 4x20 for a
    // vertical one.
    DWORD style = WS_VISIBLE | ((dwAlignment & CBRS_ORIENT_HORZ) ? KvoSliderHorz : KvoSliderVert);
    const int w = CKvoPSlider::s_nDefaultWidth;
    CRect sliderRect(0, 0, (style & KvoSliderVert) ? w : 20, (style & KvoSliderHorz) ? w : 20);
    if (!slider->CreateEx(0, style, sliderRect, pDockSite, (UINT)-1)) return nullptr;
    return slider;
}

BOOL CKvoPDockingControlBar::DockToFrameWindow(DWORD dwAlignment, LPCRECT lpRect, int, CKvoPBaseControlBar*, int,
                                               BOOL bOuterEdge) {
    CFrameWnd* site = GetDockSite();
    CKvoPDockManager* manager = GetDockManager();
    if (!site || !manager) return FALSE;
    dwAlignment &= CBRS_ALIGN_ANY;
    // The new group's slider comes first: without it the pane stays where it is.
    CKvoPSlider* slider = CreateDefaultSlider(dwAlignment, site);
    if (!slider) {
        ShowWindow(SW_SHOWNOACTIVATE);
        return FALSE;
    }
    CRect window;
    // The screen rectangle is taken before the pane leaves its floating frame, so it docks at the
    // place and size it had.
    GetWindowRect(&window);
    LeaveFloatingFrame();
    if (GetParent() != site) ::SetParent(m_hWnd, site->m_hWnd);
    if (GetDefaultSlider()) UndockControlBar(TRUE);
    // The new slider is recorded only after any old group was left, so UndockControlBar acts on
    // the old slider.
    m_hDefaultSlider = slider->m_hWnd;
    site->ScreenToClient(&window);
    CRect wanted = window;
    // A given rectangle supplies only the size; the position stays the pane's own.
    if (lpRect) wanted = CRect(window.TopLeft(), CRect(*lpRect).Size());
    CSize min;
    GetMinSize(min);
    // The rectangle grows to at least the minimum size (for example, width 50 with a minimum of 80
    // becomes 80), then the manager clips it to the client area for this side.
    wanted.right = std::max((int)wanted.right, (int)(wanted.left + min.cx));
    wanted.bottom = std::max((int)wanted.bottom, (int)(wanted.top + min.cy));
    manager->LimitBarToClientArea(wanted, dwAlignment);
    if (wanted != window)
        ::SetWindowPos(m_hWnd, nullptr, wanted.left, wanted.top, wanted.Width(), wanted.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    slider->AddControlBar(this);
    // bOuterEdge selects both the flag passed to AddDockedBar and the order in which slider and
    // pane are added.
    if (bOuterEdge) {
        manager->AddDockedBar(slider, FALSE);
        manager->AddDockedBar(this, FALSE);
    } else {
        manager->AddDockedBar(this, TRUE);
        manager->AddDockedBar(slider, TRUE);
    }
    SetCurrentAlignment(dwAlignment);
    slider->SetCurrentAlignment(dwAlignment);
    m_recentDockInfo.recentAlignment = dwAlignment;
    EnableGripper(TRUE);
    ShowWindow(SW_SHOWNOACTIVATE);
    // The slider's visibility is checked and the layout recomputed before OnAfterDock drops the
    // container memory of the old docked place.
    slider->CheckVisibility();
    AdjustDockingLayout();
    OnAfterDock(nullptr, nullptr, KvoDockByRect);
    return TRUE;
}

// Strips every current placement (auto-hide, tab, floating frame, group) and leaves the pane a
// child of the dock site. JoinLoadedGroup then attaches it to a loaded slider.
void CKvoPDockingControlBar::LeaveForLoadedGroup() {
    if (IsAutoHideMode()) SetAutoHideMode(FALSE, CBRS_ALIGN_ANY, nullptr, FALSE);
    CFrameWnd* site = GetDockSite();
    if (CKvoPBaseTabbedBar* tabbed = GetParentTabbedBar()) {
        if (site && GetParent() != site) ::SetParent(m_hWnd, site->m_hWnd);
        tabbed->RemoveControlBar(this);
        EnableGripper(TRUE);
    }
    LeaveFloatingFrame();
    if (GetDefaultSlider()) UndockControlBar(TRUE);
    if (site && GetParent() != site) ::SetParent(m_hWnd, site->m_hWnd);
}

// pDefaultSlider must not be null. Only the handle, the alignment and the caption are set here;
// the slider's own group is not touched.
void CKvoPDockingControlBar::JoinLoadedGroup(CKvoPSlider* pDefaultSlider) {
    m_hDefaultSlider = pDefaultSlider->m_hWnd;
    SetCurrentAlignment(pDefaultSlider->GetCurrentAlignment());
    m_recentDockInfo.recentAlignment = pDefaultSlider->GetCurrentAlignment();
    EnableGripper(TRUE);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

BOOL CKvoPDockingControlBar::DockToWindow(CKvoPDockingControlBar* pTargetWindow, DWORD dwAlignment, LPCRECT) {
    CKvoPSlider* slider = pTargetWindow ? pTargetWindow->GetDefaultSlider() : nullptr;
    // A null target, or a target without a default slider, makes JoinGroup answer FALSE before the
    // lambda runs.
    return JoinGroup(slider, pTargetWindow, [&] { return slider->InsertControlBar(this, pTargetWindow, dwAlignment); });
}

BOOL CKvoPDockingControlBar::JoinGroup(CKvoPSlider* slider, CKvoPDockingControlBar* pAfter,
                                       const std::function<BOOL()>& insert) {
    if (!slider || !pAfter) {
        ShowWindow(SW_SHOWNOACTIVATE);
        return FALSE;
    }
    // insert runs only after the pane has left its old group and any floating frame and has been
    // reparented to the site. If insert fails, FALSE comes back with the pane already out of its
    // old place.
    if (GetDefaultSlider()) UndockControlBar(TRUE);
    CFrameWnd* site = GetDockSite();
    LeaveFloatingFrame();
    if (site && GetParent() != site) ::SetParent(m_hWnd, site->m_hWnd);
    if (!insert()) return FALSE;
    // The pane is listed next to pAfter in the manager and takes pAfter's alignment.
    if (CKvoPDockManager* manager = GetDockManager()) manager->InsertDockedBar(this, pAfter, TRUE);
    m_hDefaultSlider = slider->m_hWnd;
    SetCurrentAlignment(pAfter->GetCurrentAlignment());
    EnableGripper(TRUE);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    AdjustDockingLayout();
    OnAfterDock(nullptr, nullptr, KvoDockByRect);
    return TRUE;
}

BOOL CKvoPDockingControlBar::Dock(CKvoPBaseControlBar* pTargetBar, LPCRECT lpRect, int nMethod) {
    auto* target = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, pTargetBar);
    // A target that refuses this pane stops the dock before anything else is checked.
    if (target && target != this && !target->CanAcceptBar(this)) return FALSE;
    // Docking by rectangle requires a rectangle.
    if (nMethod == KvoDockByRect && !lpRect) return FALSE;
    // A double click or leaving auto-hide docks at the recent place, whatever the target.
    if (nMethod == KvoDockByDblClick || nMethod == KvoDockLeaveAutoHide) return DockAtRecentPlace(lpRect);
    if (!target) {
        CPoint pt;
        ::GetCursorPos(&pt);
        DWORD alignment = 0;
        BOOL outer = FALSE;
        if (!IsPointNearDockSite(pt, alignment, outer)) return FALSE;
        return DockToFrameWindow(alignment, lpRect, KvoDockByMouse, nullptr, -1, outer);
    }
    // Once the checks pass, a target pane gives FALSE here; frame-edge docking happens only
    // without one.
    return FALSE;
}

int CKvoPDockingControlBar::DetermineDockTarget(CPoint point, int nSensitivity) {
    // Answers 3 over the caption or a tab strip, 2 near or beyond the edges, and 0 in the middle.
    if (HitTest(point, TRUE) == HTCAPTION) return 3;
    CRect tabsTop, tabsBottom;
    GetTabArea(tabsTop, tabsBottom);
    if (tabsTop.PtInRect(point) || tabsBottom.PtInRect(point)) return 3;
    CRect rect;
    GetWindowRect(&rect);
    rect.top += GetCaptionHeight();
    // With a sensitivity, the body below the caption minus an inner margin answers 0 and
    // everything else answers 2. For example, a sensitivity of 15 on a 200-wide pane leaves a
    // 170-wide centre. A negative sensitivity answers 2 anywhere inside and 0 outside.
    if (nSensitivity >= 0) {
        CRect inner = rect;
        inner.DeflateRect(nSensitivity, nSensitivity);
        return inner.PtInRect(point) ? 0 : 2;
    }
    return rect.PtInRect(point) ? 2 : 0;
}

// Returns this when nothing docked, the new tabbed pane, the target, or nullptr after docking at a
// frame edge; bDocked reports success. Holding Ctrl prevents any docking.
CKvoPBaseControlBar* CKvoPDockingControlBar::DockAtDropPoint(BOOL& bDocked) {
    bDocked = FALSE;
    if (::GetKeyState(VK_CONTROL) < 0) return this;
    CKvoPDockManager* manager = GetDockManager();
    if (!manager) return this;
    CPoint pt;
    ::GetCursorPos(&pt);
    const int s = CKvoPDockManager::s_nDockSensitivity;
    auto* target =
        DYNAMIC_DOWNCAST(CKvoPDockingControlBar,
                         manager->FindBarAtPoint(pt, s, TRUE, RUNTIME_CLASS(CKvoPDockingControlBar), TRUE, this));
    const int kind = target ? target->DetermineDockTarget(pt, s) : 0;
    if (target && kind == 3 && !target->IsFloating()) {
        // Dropped on a caption or a tab strip: the pane becomes a tab there.
        CKvoPDockingControlBar* tabbed = nullptr;
        // Success means AttachToTabWnd returned this pane; tabbed then holds the resulting tabbed
        // pane.
        bDocked = AttachToTabWnd(target, KvoDockByMouse, TRUE, &tabbed) == this;
        return bDocked ? tabbed : this;
    }
    // Beside a pane of a group floating frame, when this pane may float with others.
    auto* group = target && kind == 2 && target->IsFloating() && kvoDockingUtilities.IsFloatMulti(this)
                      ? DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, target->GetParentMiniFrame())
                      : nullptr;
    if (DWORD side = 0;
        group && kvoDockingUtilities.CheckDockAlignment(pt, target, s, manager, FALSE, side, m_dwEnabledAlignment)) {
        bDocked = group->DockPaneBeside(this, target, side);
        return bDocked ? target : this;
    }
    // Beside a docked target in a group, on the side CheckDockAlignment picked from this pane's
    // enabled alignments.
    if (target && target->GetDefaultSlider() && kind == 2) {
        DWORD side = 0;
        if (kvoDockingUtilities.CheckDockAlignment(pt, target, s, manager, FALSE, side, m_dwEnabledAlignment)) {
            bDocked = DockToWindow(target, side);
            return bDocked ? target : this;
        }
    }
    DWORD alignment = 0;
    BOOL outer = FALSE;
    // Finally, an edge of the dock site, and only on a side this pane enables.
    if (manager->IsPointNearDockSite(pt, alignment, outer) && (alignment & m_dwEnabledAlignment)) {
        bDocked = DockToFrameWindow(alignment, nullptr, KvoDockByDrop, nullptr, -1, outer);
        return bDocked ? nullptr : this;
    }
    return this;
}

void CKvoPDockingControlBar::FitToSlider(CKvoPSlider* pDefaultSlider) {
    // The place the group keeps is the rectangle of its shown parts; the group's layout then
    // gives the pane its share of it by the percentages the containers kept.
    if (!pDefaultSlider || !m_hWnd) return;
    CRect rect;
    pDefaultSlider->GetRootContainerRect(rect);
    CWnd* parent = GetParent();
    // An empty root rectangle leaves the pane where it is.
    if (rect.IsRectEmpty() || !parent) return;
    parent->ScreenToClient(&rect);
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKvoPDockingControlBar::OnAfterDock(CKvoPBaseControlBar* pBar, CRect* pRect, int nMethod) {
    CKvoPControlBar::OnAfterDock(pBar, pRect, nMethod);
    // Once docked, the container nodes remembered from the earlier docked place are released.
    m_recentDockInfo.docked.ReleaseContainers();
}

BOOL CKvoPDockingControlBar::ReturnToRecentGroupFrame() {
    const HWND hFrame = m_recentDockInfo.recentMiniFrameWnd;
    auto* group = hFrame && ::IsWindow(hFrame)
                      ? DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, CWnd::FromHandlePermanent(hFrame))
                      : nullptr;
    // A tab member does not return on its own, and the frame must still exist as a group frame.
    if (!group || GetParentTabbedBar()) return FALSE;
    return group->AddRecentControlBar(this);
}

namespace {
// The first pane of a subtree, depth first.
CKvoPDockingControlBar* FirstPaneIn(const CKvoPBarContainer* node) {
    // Depth first: left bar, left subtree, right bar, right subtree; nullptr for an empty tree.
    if (!node) return nullptr;
    if (node->GetLeftBar()) return node->GetLeftBar();
    if (CKvoPDockingControlBar* pane = FirstPaneIn(node->GetLeftContainer())) return pane;
    if (node->GetRightBar()) return node->GetRightBar();
    return FirstPaneIn(node->GetRightContainer());
}
}  // namespace

void CKvoPDockingControlBar::StoreRecentDockInfo() {
    // Only a docked pane has a place to remember; a floating one keeps the last one.
    CKvoPSlider* slider = GetDefaultSlider();
    if (!slider || IsFloating()) return;
    CKvoPControlBar::StoreRecentDockInfo();
    m_hRecentTabbedBar = nullptr;  // its recent place is a group now
    m_recentDockInfo.recentAlignment = slider->GetCurrentAlignment();
    m_recentDockInfo.recentSliderWnd = slider->m_hWnd;
    m_hRecentNeighbour = nullptr;
    m_dwRecentSide = 0;
    m_recentNeighbourGroup.clear();
    StoreRecentGroupRects();
    BOOL left = FALSE;
    CKvoPBarContainerManager* manager = slider->GetContainerManager();
    CKvoPBarContainer* node = manager ? manager->FindContainer(this, left) : nullptr;
    // No node, or a node without a slider, means no neighbour; the neighbour fields stay cleared.
    if (!node || !node->GetSlider()) return;  // alone in its group
    // The neighbour is the pane across the node's slider: the bar on the other side, or else the
    // first pane of the subtree there.
    CKvoPDockingControlBar* other = left ? node->GetRightBar() : node->GetLeftBar();
    if (!other) other = FirstPaneIn(left ? node->GetRightContainer() : node->GetLeftContainer());
    if (!other || other == this) return;
    m_hRecentNeighbour = other->m_hWnd;
    // When the other side is a subtree, its panes are stored as well.
    if (!(left ? node->GetRightBar() : node->GetLeftBar()))
        StoreRecentNeighbourGroup(left ? node->GetRightContainer() : node->GetLeftContainer());
    // The left slot of a horizontal node maps to CBRS_ALIGN_TOP and the right slot to BOTTOM; a
    // vertical node maps to LEFT and RIGHT.
    m_dwRecentSide = node->IsHorizontal() ? (left ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM)
                                          : (left ? CBRS_ALIGN_LEFT : CBRS_ALIGN_RIGHT);
}

CKvoPDockingControlBar* CKvoPDockingControlBar::GetRecentNeighbour() const {
    // Resolved from the handle on each call. It gives nullptr once the window is gone or is not a
    // docking pane, and never returns the pane itself.
    if (!m_hRecentNeighbour || !::IsWindow(m_hRecentNeighbour)) return nullptr;
    auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, CWnd::FromHandlePermanent(m_hRecentNeighbour));
    return pane != this ? pane : nullptr;
}

// Tries in order: the recent tabbed pane, the recent neighbour group, the recent neighbour on its
// recorded side, and then the recent frame edge with lpRect or the recent docked rectangle.
BOOL CKvoPDockingControlBar::DockAtRecentPlace(LPCRECT lpRect) {
    // A pane that left a tabbed pane which is still shown and docked becomes its tab again.
    if (m_hRecentTabbedBar && ::IsWindow(m_hRecentTabbedBar) && ::IsWindowVisible(m_hRecentTabbedBar)) {
        auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, CWnd::FromHandlePermanent(m_hRecentTabbedBar));
        if (tabbed && tabbed != this && !tabbed->IsFloating() &&
            AttachToTabWnd(tabbed, KvoDockByDblClick, TRUE) == this)
            return TRUE;
    }
    if (DockBesideRecentNeighbourGroup()) {
        // After joining, the group's remembered rectangles are restored.
        RestoreRecentGroupRects();
        return TRUE;
    }
    CKvoPDockingControlBar* neighbour = GetRecentNeighbour();
    if (neighbour && m_dwRecentSide && neighbour->GetDefaultSlider() && !neighbour->IsFloating() &&
        !neighbour->IsAutoHideMode() && DockToWindow(neighbour, m_dwRecentSide)) {
        RestoreRecentGroupRects();
        return TRUE;
    }
    CRect rect = lpRect ? CRect(*lpRect) : m_recentDockInfo.dockedRect;
    return DockToFrameWindow(m_recentDockInfo.recentAlignment, &rect, KvoDockByRect);
}

void CKvoPDockingControlBar::LeaveFloatingFrame() {
    if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame()) {
        // The frame goes on the next loop turn; its drag ends here.
        if (frame->IsMoving()) frame->EndMoving();
        frame->RemoveControlBar(this);
    }
    // CBRS_FLOATING is cleared even when there was no mini frame.
    m_dwStyle &= ~CBRS_FLOATING;
}

void CKvoPDockingControlBar::OnBeforeChangeParent(CWnd* pWndNewParent, BOOL bDelay) {
    // Into a floating frame the pane leaves its group first, which closes up behind it.
    if (DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, pWndNewParent) && GetDefaultSlider()) UndockControlBar(TRUE);
    CKvoPControlBar::OnBeforeChangeParent(pWndNewParent, bDelay);
}

void CKvoPDockingControlBar::OnAfterFloat() {
    CKvoPControlBar::OnAfterFloat();
    if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame()) {
        // The frame's borders follow what it holds: measure them again before its client.
        ::SetWindowPos(frame->m_hWnd, nullptr, 0, 0, 0, 0,
                       SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
        // The pane is resized to fill the frame's client area as measured after the frame change.
        CRect client;
        frame->GetClientRect(&client);
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, client.Width(), client.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
}

void CKvoPDockingControlBar::RecalcLayout() {
    // Only a pane that is not floating lays itself out through the base.
    if (!IsFloating()) CKvoPControlBar::RecalcLayout();
}

void CKvoPDockingControlBar::UndockControlBar(BOOL bDelay) {
    CKvoPSlider* slider = GetDefaultSlider();
    // The handle is cleared first, so GetDefaultSlider returns nullptr from here on, including
    // while the slider removes the pane.
    m_hDefaultSlider = nullptr;
    if (slider)
        slider->RemoveControlBar(this);
    else
        RemoveFromDockManager(FALSE, FALSE, FALSE);
    if (!bDelay) AdjustDockingLayout();
}

void CKvoPDockingControlBar::ShowControlBar(BOOL bShow, BOOL bDelay, BOOL bActivate) {
    // A member shows and hides through its tab.
    if (CKvoPBaseTabbedBar* tabbed = GetParentTabbedBar()) {
        tabbed->ShowTab(this, bShow, bDelay, bActivate);
        return;
    }
    // An auto-hidden pane keeps its button; shown with activation it slides out.
    if (m_bAutoHideMode) {
        if (bShow && bActivate) {
            if (!IsWindowVisible()) StartSlide(TRUE, TRUE);
            SetFocus();
        }
        return;
    }
    // Nothing to do when the WS_VISIBLE style already matches; a hidden parent does not count.
    if (((GetStyle() & WS_VISIBLE) != 0) == (bShow != FALSE)) return;
    // A docked pane in a group takes the group's shown rectangle before it appears.
    if (bShow && !GetParentMiniFrame())
        if (CKvoPSlider* slider = GetDefaultSlider()) FitToSlider(slider);
    ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    // A floating pane shows and hides with its frame (a group frame: with its last pane).
    if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame()) {
        frame->OnShowControlBar(this, bShow);
        return;
    }
    if (CKvoPSlider* slider = GetDefaultSlider()) {
        // Coming back, the pane asks for at most half of its node, and for a little more than
        // the share it last had below that.
        if (bShow) m_nContainerPercent = m_nContainerPercent >= 50 ? 50 : m_nContainerPercent + 1;
        slider->OnShowControlBar(this, bShow);
    }
    // With bDelay the layout is left for a later AdjustDockingLayout.
    if (!bDelay) AdjustDockingLayout();
}
