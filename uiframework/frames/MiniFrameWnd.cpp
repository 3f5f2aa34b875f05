/*
 * Implements a floating frame window that holds at most one control bar, kept by window handle,
 * and draws its own border, caption and caption buttons in the non-client area. A process-wide
 * list of frame handles and a map from control id to floating bar window let other code find
 * frames and bars by handle. WindowProc sends each message to a handler: non-client sizing,
 * painting and hit-testing give the frame its caption and resize edges, mouse handlers track,
 * press and release caption buttons or start a drag, and timers drive docking feedback and the
 * roll-up of bars that allow it. When the frame empties it is destroyed at once, or a registered
 * message is posted so it is hidden or destroyed later. The object deletes itself after its last
 * message.
 */
#include "uiframework/frames/MiniFrameWnd.h"
#include <algorithm>
#include <map>
#include "platform/Dc.h"
#include "uiframework/frames/CaptionButton.h"
#include "uiframework/frames/CaptionMenuButton.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/frames/CustomizeMenuButton.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/MenuBar.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/VisualManager.h"
#include "uiframework/frames/TopFrame.h"

// The runtime class set up here is what lets DYNAMIC_DOWNCAST, in CreatorOf and in the menu popup,
// recognize a floating frame behind a plain CWnd.
IMPLEMENT_DYNCREATE(CKvoPMiniFrameWnd, CWnd)

BOOL CKvoPMiniFrameWnd::s_bFloatingFrameMoving = FALSE;

namespace {

// Handles of every floating frame, added in OnCreate and removed in OnDestroy. A function-local
// static is built on first use, whatever order statics are initialized in, and handles rather than
// pointers can be checked with IsWindow.
std::vector<HWND>& Frames() {
    static std::vector<HWND> frames;
    return frames;
}

// Control id → window of every bar that floats in some floating frame.
std::map<UINT, HWND>& FloatingBars() {
    // One window per id: adding a second bar with the same id replaces the first entry.
    static std::map<UINT, HWND> bars;
    return bars;
}

// The frame a floating frame was created for: parent-frame walks step there.
HWND CreatorOf(CWnd* pWnd) {
    // Null for any window that is not a floating frame, and for a floating frame with no owner
    // frame.
    auto* frame = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, pWnd);
    if (!frame) return nullptr;
    CWnd* owner = frame->GetOwnerFrame();
    return owner ? owner->m_hWnd : nullptr;
}

// The live cursor position in screen coordinates, not the point carried by the message being
// handled.
CPoint CurrentCursorPos() {
    CPoint pt;
    ::GetCursorPos(&pt);
    return pt;
}

// Turns a stored handle back into its permanent MFC object. The result is null for a null handle,
// a destroyed window, or a window whose permanent object is not a control bar, so stale handles in
// the list and map read as empty.
CKvoPBaseControlBar* BarOfWindow(HWND hwnd) {
    if (!hwnd || !::IsWindow(hwnd)) return nullptr;
    return DYNAMIC_DOWNCAST(CKvoPBaseControlBar, CWnd::FromHandlePermanent(hwnd));
}

}  // namespace

// --- Process-wide ----------------------------------------------------------------------------

const std::vector<HWND>& CKvoPMiniFrameWnd::AllFrames() {
    // Entries may name windows that are gone by the time they are used; callers check them with
    // IsWindow, as RedrawAll does.
    return Frames();
}

UINT CKvoPMiniFrameWnd::GetCheckEmptyMessage() {
    // Registered once on first call and the same in every window of the process. Because the value
    // is not a constant, WindowProc tests it before its switch.
    static const UINT message = ::RegisterWindowMessageW(L"KvoPMSG_CHECKEMPTYMINIFRAME");
    return message;
}

// Keyed by dialog control id. Removal happens only while the entry still holds this bar's handle.
// Example: bars A and B both have id 100; adding A, then B, leaves B in the map, and removing A
// afterwards leaves B there.
void CKvoPMiniFrameWnd::AddRemoveBarFromGlobalList(CKvoPBaseControlBar* pBar, BOOL bAdd) {
    if (!pBar || !pBar->m_hWnd) return;
    const UINT id = (UINT)pBar->GetDlgCtrlID();
    if (bAdd) {
        FloatingBars()[id] = pBar->m_hWnd;
        return;
    }
    auto it = FloatingBars().find(id);
    if (it != FloatingBars().end() && it->second == pBar->m_hWnd) FloatingBars().erase(it);
}

CKvoPBaseControlBar* CKvoPMiniFrameWnd::FindFloatingBarByID(UINT nID) {
    // Null when the id was never added or its window has since been destroyed.
    auto it = FloatingBars().find(nID);
    return it == FloatingBars().end() ? nullptr : BarOfWindow(it->second);
}

void CKvoPMiniFrameWnd::GetFloatingBars(std::vector<CKvoPBaseControlBar*>& list) {
    // Appends without clearing the list, skips stale handles, and yields bars in ascending control
    // id, the map's order.
    for (const auto& entry : FloatingBars())
        if (CKvoPBaseControlBar* bar = BarOfWindow(entry.second)) list.push_back(bar);
}

void CKvoPMiniFrameWnd::RedrawAll() {
    // Iterates over a copy, so a paint handler that creates or destroys a frame cannot disturb the
    // loop. RDW_UPDATENOW paints each frame before the next.
    for (HWND hwnd : std::vector<HWND>(Frames()))
        if (::IsWindow(hwnd))
            ::RedrawWindow(hwnd, nullptr, nullptr,
                           RDW_FRAME | RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
}

// Example: stored bits WS_CHILD | WS_CAPTION | WS_VISIBLE give WS_POPUP | WS_VISIBLE.
DWORD KvoMiniFrameRecord::SafeStyle(DWORD stored) {
    // A floating frame is a popup; of the rest only visibility and the clipping bits are
    // taken from stored bytes.
    return WS_POPUP | (stored & (WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN));
}

// --- Construction ----------------------------------------------------------------------------

CKvoPMiniFrameWnd::CKvoPMiniFrameWnd() {
    // Computed before any window exists, so m_sizeMinTrack is ready for the first WM_GETMINMAXINFO
    // during creation.
    RecalcCaptionHeight();
}

CKvoPMiniFrameWnd::~CKvoPMiniFrameWnd() {
    // Runs from the delete in PostNcDestroy; the frame owns its caption buttons and frees them
    // here.
    DeleteButtons();
}

void CKvoPMiniFrameWnd::RecalcCaptionHeight() {
    // Caption height follows the small-caption system metric and is computed again on
    // WM_SETTINGCHANGE.
    m_nCaptionHeight = ::GetSystemMetrics(SM_CYSMCAPTION);
    m_sizeMinTrack = CSize(m_nCaptionHeight + 15, m_nCaptionHeight + 15);
}

BOOL CKvoPMiniFrameWnd::Create(LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd) {
    // Create is CreateEx with no extended style.
    return CreateEx(0, lpszWindowName, dwStyle, rect, pParentWnd);
}

BOOL CKvoPMiniFrameWnd::CreateEx(DWORD dwStyleEx, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                 CWnd* pParentWnd) {
    // The owner must be a frame with a dock manager: the frame registers with it, and the
    // dock manager is what docks it back. Checked first, so a refusal leaves no window.
    CKvoPDockManager* manager = nullptr;
    // With no parent there is no dock manager: the window is made unowned and never registered
    // with one.
    if (pParentWnd) {
        if (!pParentWnd->m_hWnd || !pParentWnd->IsFrameWnd()) return FALSE;
        manager = kvoDockingUtilities.GetDockManager(pParentWnd);
        if (!manager) return FALSE;
        // The owner's right-to-left layout is passed on, so the caption mirrors with it;
        // ButtonFromPoint mirrors its x for the same reason.
        if (pParentWnd->GetExStyle() & WS_EX_LAYOUTRTL) dwStyleEx |= WS_EX_LAYOUTRTL;
        m_hWndOwnerFrame = pParentWnd->m_hWnd;
    }
    // Installs CreatorOf as the process's creator lookup on every creation.
    KvoSetMiniFrameCreatorLookup(&CreatorOf);
    CString className = KvoRegisterWindowClass(L"KvoPMiniFrame");
    // WS_POPUP is always added to the caller's style.
    if (!CWnd::CreateEx(dwStyleEx, className, lpszWindowName, dwStyle | WS_POPUP, rect, pParentWnd, 0)) return FALSE;
    // Registration happens only once the window exists, so a failed creation leaves the manager
    // untouched.
    if (manager) manager->AddMiniFrame(this);
    // The drag outline is set up even when the manager is null.
    m_dragOutline.Init(this, manager);
    return TRUE;
}

BOOL CKvoPMiniFrameWnd::PreCreateWindow(CREATESTRUCT& cs) {
    // Adds nothing to the base class preparation.
    return CWnd::PreCreateWindow(cs);
}

int CKvoPMiniFrameWnd::OnCreate(LPCREATESTRUCT) {
    // Default creation runs first; only a window that was really made joins the frame list, and -1
    // aborts creation.
    if (Default() == -1) return -1;
    Frames().push_back(m_hWnd);
    return 0;
}

void CKvoPMiniFrameWnd::PostNcDestroy() {
    // The object must therefore come from new and must not be used after DestroyWindow returns.
    delete this;  // a floating frame always owns itself
}

CKvoPDockManager* CKvoPMiniFrameWnd::GetDockManager() const {
    // Looked up afresh on each call; null when the frame has no owner frame.
    CWnd* owner = GetOwnerFrame();
    return owner ? kvoDockingUtilities.GetDockManager(owner) : nullptr;
}

// --- Holding bars ----------------------------------------------------------------------------

void CKvoPMiniFrameWnd::OnShowControlBar(CKvoPBaseControlBar*, BOOL bShow) {
    // SW_SHOWNA shows without activating. The bar argument is ignored because the frame holds a
    // single bar.
    if (m_hWnd) ShowWindow(bShow ? SW_SHOWNA : SW_HIDE);
}

std::vector<CKvoPBaseControlBar*> CKvoPMiniFrameWnd::GetBars() const {
    // Holds zero or one bar.
    std::vector<CKvoPBaseControlBar*> bars;
    if (CKvoPBaseControlBar* bar = GetFirstBar()) bars.push_back(bar);
    return bars;
}

CKvoPBaseControlBar* CKvoPMiniFrameWnd::GetFirstBar() const {
    return BarOfWindow(m_hWndBar);
}

CKvoPBaseControlBar* CKvoPMiniFrameWnd::GetFirstVisibleBar() const {
    // Null when the frame is empty or its bar is hidden.
    return GetVisibleBarCount() == 1 ? GetFirstBar() : nullptr;
}

int CKvoPMiniFrameWnd::GetBarCount() const {
    return GetFirstBar() ? 1 : 0;
}

int CKvoPMiniFrameWnd::GetVisibleBarCount() const {
    CKvoPBaseControlBar* bar = GetFirstBar();
    // Reads the bar's own WS_VISIBLE bit, not whether it is actually visible on screen.
    return bar && (bar->GetStyle() & WS_VISIBLE) ? 1 : 0;
}

int CKvoPMiniFrameWnd::GetDockingMode() const {
    CKvoPBaseControlBar* bar = GetFirstBar();
    // An empty frame falls back to the dock manager's global mode.
    return bar ? bar->GetDockingMode() : CKvoPDockManager::GetDockMode();
}

BOOL CKvoPMiniFrameWnd::CanDockTo(CKvoPBaseControlBar* pTarget) {
    CKvoPBaseControlBar* bar = GetFirstBar();
    // FALSE when the frame is empty or there is no target.
    return bar && pTarget && pTarget->CanAcceptBar(bar);
}

BOOL CKvoPMiniFrameWnd::CanBeAttached() const {
    CKvoPBaseControlBar* bar = GetFirstBar();
    return bar ? bar->CanBeAttached() : FALSE;
}

void CKvoPMiniFrameWnd::GetCaptionText(CString& strText) const {
    // Cleared first, so an empty frame yields empty text.
    strText.Empty();
    if (CKvoPBaseControlBar* bar = GetFirstBar()) bar->GetWindowText(strText);
}

void CKvoPMiniFrameWnd::AddControlBar(CKvoPBaseControlBar* pBar) {
    if (!pBar) return;
    // Set before the early return, so adding the same bar again still refreshes the toolbar border
    // mode used by CalcBorderSize.
    m_bHoldsToolbar = pBar->IsKindOf(RUNTIME_CLASS(CKvoPToolBar));
    // Re-adding the bar already held and still alive changes nothing else.
    if (m_hWndBar == pBar->m_hWnd && GetFirstBar()) return;
    m_hWndBar = pBar->m_hWnd;
    CString text;
    pBar->GetWindowText(text);
    SetWindowText(text);
    // Both icon sizes are copied from the bar so the frame shows the same icons.
    for (WPARAM kind : {(WPARAM)ICON_SMALL, (WPARAM)ICON_BIG})
        SendMessage(WM_SETICON, kind, pBar->SendMessage(WM_GETICON, kind, 0));
    AddRemoveBarFromGlobalList(pBar, TRUE);
    // Only closable bars get caption buttons here. A toolbar whose customize button has a command
    // gets close plus menu; a menu bar with such a command then gets its set replaced by the menu
    // button alone.
    if (pBar->CanBeClosed()) {
        auto* toolbar = DYNAMIC_DOWNCAST(CKvoPToolBar, pBar);
        CCustomizeButton* customize = toolbar ? toolbar->GetCustomizeButton() : nullptr;
        BOOL withMenu = customize && customize->GetCustomizeCmdId() > 0;
        SetCaptionButtons(toolbar && withMenu ? KvoMiniFrameClose | KvoMiniFrameMenu : KvoMiniFrameClose);
        if (withMenu && pBar->IsKindOf(RUNTIME_CLASS(CKvoPMenuBar))) SetCaptionButtons(KvoMiniFrameMenu);
    }
    // Comes after SetCaptionButtons: this call adds the pin to whatever set is current, and
    // calling SetCaptionButtons afterwards would drop it again.
    StartRollUpTimer();
}

void CKvoPMiniFrameWnd::RemoveControlBar(CKvoPBaseControlBar* pBar, BOOL bDestroyNow, BOOL bHide) {
    // Remembered for OnCheckEmpty, which hides or destroys the frame according to it.
    m_bHideWhenEmpty = bHide;
    AddRemoveBarFromGlobalList(pBar, FALSE);
    // The handle is cleared only when the removed bar is the one held.
    if (pBar && pBar->m_hWnd == m_hWndBar) m_hWndBar = nullptr;
    // With the held bar gone, StopRollUpTimer kills the timer and drops the pin button.
    StopRollUpTimer();
    if (GetBarCount() != 0) return;
    // Destroying now is synchronous. Otherwise a check is posted so the caller can finish with the
    // frame first; OnCheckEmpty looks again, so a bar added in the meantime keeps the frame.
    if (bDestroyNow)
        DestroyWindow();
    else
        PostMessage(GetCheckEmptyMessage());
}

void CKvoPMiniFrameWnd::ReplaceControlBar(CKvoPBaseControlBar* pBarOrg, CKvoPBaseControlBar* pBarReplaceWith) {
    AddRemoveBarFromGlobalList(pBarOrg, FALSE);
    // The held handle changes only when the original bar is the held one, though the global map is
    // updated either way.
    if (pBarOrg && pBarOrg->m_hWnd == m_hWndBar && pBarReplaceWith) m_hWndBar = pBarReplaceWith->m_hWnd;
    AddRemoveBarFromGlobalList(pBarReplaceWith, TRUE);
    // Uses the replacement bar's roll-up style to decide on the timer and pin.
    StartRollUpTimer();
}

void CKvoPMiniFrameWnd::RemoveInvalidBars() {
    if (!m_hWndBar) return;
    CKvoPBaseControlBar* bar = GetFirstBar();
    // Forgets the bar when its window is gone or its control id reads -1.
    if (!bar || bar->GetDlgCtrlID() == -1) m_hWndBar = nullptr;
}

void CKvoPMiniFrameWnd::OnCheckEmpty() {
    // Looks again, because a bar may have been added between the post and now.
    if (GetBarCount() != 0) return;
    if (m_bHideWhenEmpty)
        ShowWindow(SW_HIDE);
    else
        DestroyWindow();
}

// --- Caption buttons -------------------------------------------------------------------------

void CKvoPMiniFrameWnd::DeleteButtons() {
    // The frame owns every button and deletes them all.
    for (CKvoPCaptionButton* button : m_buttons) delete button;
    m_buttons.clear();
}

void CKvoPMiniFrameWnd::AddButton(UINT nHit) {
    // A hit code already present is not added twice.
    if (FindButton(nHit)) return;
    CKvoPCaptionButton* button = nullptr;
    // The menu hit gets the menu button class; every other hit gets the plain caption button.
    if (nHit == KvoMiniHitMenu)
        button = new CKvoPCaptionMenuButton(nHit, FALSE);
    else
        button = new CKvoPCaptionButton(nHit, FALSE);
    // Inserted at the head, so the last button added comes first in m_buttons.
    m_buttons.insert(m_buttons.begin(), button);
}

CKvoPCaptionButton* CKvoPMiniFrameWnd::FindButton(UINT nHit) const {
    // Linear search returning the first button with that hit code.
    for (CKvoPCaptionButton* button : m_buttons)
        if (button->GetHit() == nHit) return button;
    return nullptr;
}

CKvoPCaptionButton* CKvoPMiniFrameWnd::ButtonFromPoint(CPoint ptScreen) const {
    if (!m_hWnd) return nullptr;
    CRect window;
    GetWindowRect(&window);
    // Button rectangles are in window coordinates, so the screen point is made relative to the
    // window's top-left, and mirrored in right-to-left layout. Example: window left 100, width
    // 200, point x 290 gives 190, and 10 when mirrored.
    CPoint pt(ptScreen.x - window.left, ptScreen.y - window.top);
    if (GetExStyle() & WS_EX_LAYOUTRTL) pt.x = window.Width() - pt.x;
    for (CKvoPCaptionButton* button : m_buttons)
        if (!button->m_bHidden && button->GetRect().PtInRect(pt)) return button;
    return nullptr;
}

void CKvoPMiniFrameWnd::SetCaptionButtons(DWORD dwButtons) {
    // Rebuilds the whole set from scratch; earlier buttons and their hot or pushed state are lost.
    DeleteButtons();
    m_dwCaptionButtons = 0;
    CKvoPBaseControlBar* bar = GetFirstBar();
    // Added at the head in this order, laid out from the tail: close ends up right-most and
    // the menu button furthest left.
    if ((dwButtons & KvoMiniFrameClose) && bar && bar->CanBeClosed()) AddButton(KvoMiniHitClose);
    if (dwButtons & KvoMiniFramePin) AddButton(KvoMiniHitPin);
    if (dwButtons & KvoMiniFrameButton8) AddButton(KvoMiniHitButton8);
    if (dwButtons & KvoMiniFrameMenu) AddButton(KvoMiniHitMenu);
    // The mask records the requested flags even when close was skipped; MakeRecord saves this
    // mask.
    m_dwCaptionButtons = dwButtons;
    ArrangeCaptionButtons();
    // Repaints the caption at once with the new buttons.
    if (m_hWnd) SendMessage(WM_NCPAINT);
}

void CKvoPMiniFrameWnd::ArrangeCaptionButtons() {
    // Needs a window because the caption rectangle comes from the window rectangle.
    if (!m_hWnd) return;
    CRect caption;
    GetCaptionRect(caption);
    CSize size;
    KvoGetCaptionButtonSize(size);
    // Centres buttons vertically. Example: caption height 20 and button height 16 put buttons 2
    // pixels below the caption top.
    const int top = caption.top + (caption.Height() - size.cy) / 2;
    int left = caption.left, right = caption.right;
    // Walking in reverse visits buttons in the order SetCaptionButtons added them: close, pin,
    // button 8, menu. Each right-aligned one is placed left of the previous one, is never placed
    // left of the caption's left edge, and hidden ones take no width but still leave the spacing.
    for (auto it = m_buttons.rbegin(); it != m_buttons.rend(); ++it) {
        CKvoPCaptionButton* button = *it;
        const int width = button->m_bHidden ? 0 : size.cx;
        if (button->m_bLeftAlign) {
            button->Move(CPoint(left, top), button->m_bHidden);
            left += width + kButtonSpacing;
        } else {
            right = std::max<int>(right - width, caption.left);
            button->Move(CPoint(right, top), button->m_bHidden);
            right -= kButtonSpacing;
        }
    }
    if (m_hToolTip) UpdateToolTips();  // made on the first hover: see RelayToToolTip
}

void CKvoPMiniFrameWnd::RedrawButton(const CKvoPCaptionButton* pButton) {
    if (!pButton || !m_hWnd) return;
    // OnNcPaint clips to this rectangle while it is set; it is cleared right after the synchronous
    // paint so later paints cover the whole non-client area.
    m_rectRedraw = pButton->GetRect();
    SendMessage(WM_NCPAINT);
    m_rectRedraw.SetRectEmpty();
    // Flushes any pending client paint as well.
    UpdateWindow();
}

void CKvoPMiniFrameWnd::OnTrackCaptionButtons(CPoint ptScreen) {
    // Caption buttons do not react while a popup menu is open.
    if (CKvoPPopupMenu::GetActiveMenu()) return;
    CKvoPCaptionButton* hot = ButtonFromPoint(ptScreen);
    // A disabled button is treated as no button at all.
    if (hot && !hot->m_bEnabled) hot = nullptr;
    const UINT hit = hot ? hot->GetHit() : 0;
    // Nothing changes while the hot button stays the same.
    if (hit == m_nHotHit) return;
    CKvoPCaptionButton* old = FindButton(m_nHotHit);
    if (old) old->m_bFocused = FALSE;
    if (hot) hot->m_bFocused = TRUE;
    m_nHotHit = hit;
    // Redraws the new hot button and then the old one; RedrawButton ignores null.
    RedrawButton(hot);
    RedrawButton(old);
    // While no button is pressed, the frame takes capture over a button so it still sees the mouse
    // leave the caption, and releases it when the mouse leaves, unless a move owns the capture.
    if (!m_nPressedHit) {
        if (hot && ::GetCapture() != m_hWnd)
            SetCapture();
        else if (!hot && ::GetCapture() == m_hWnd && !m_bMoving)
            ReleaseCapture();
    }
}

void CKvoPMiniFrameWnd::StopCaptionButtonsTracking() {
    // Clears the pushed and hot looks and resets both hit codes to 0; the capture is kept during a
    // move.
    if (CKvoPCaptionButton* pressed = FindButton(m_nPressedHit)) {
        pressed->m_bPushed = FALSE;
        RedrawButton(pressed);
    }
    if (CKvoPCaptionButton* hot = FindButton(m_nHotHit)) {
        hot->m_bFocused = FALSE;
        RedrawButton(hot);
    }
    m_nPressedHit = m_nHotHit = 0;
    if (!m_bMoving && ::GetCapture() == m_hWnd) ReleaseCapture();
}

BOOL CKvoPMiniFrameWnd::CanClose() {
    // The top frame's OnCloseMiniFrame hook decides through KvoAskFrameHook whether the frame may
    // close.
    return KvoAskFrameHook(KvoGetTopFrame(this), TRUE, [this](auto* frame) { return frame->OnCloseMiniFrame(this); });
}

void CKvoPMiniFrameWnd::CloseFrame() {
    // Closing hides the frame and its bar rather than destroying them, so both can be shown again.
    ShowWindow(SW_HIDE);
    if (CKvoPBaseControlBar* bar = GetFirstBar()) bar->ShowWindow(SW_HIDE);
}

namespace {

// The add-or-remove-buttons menu of a floating toolbar's frame: the frame's menu button shows
// pressed while it is open.
class CMenuButtonPopup : public CKvoPPopupMenu {
public:
    // Keeps the frame's handle rather than a pointer, so a frame destroyed while the menu is open
    // is seen as gone.
    explicit CMenuButtonPopup(HWND hWndFrame) : m_hWndFrame(hWndFrame) {}

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        // Whichever way the popup closes, its destruction releases the frame's menu button.
        if (message == WM_DESTROY)
            if (auto* frame = DYNAMIC_DOWNCAST(CKvoPMiniFrameWnd, CWnd::FromHandlePermanent(m_hWndFrame)))
                frame->ReleaseMenuButton();
        return CKvoPPopupMenu::WindowProc(message, wParam, lParam);
    }

private:
    HWND m_hWndFrame;
};

}  // namespace

void CKvoPMiniFrameWnd::ReleaseMenuButton() {
    CKvoPCaptionButton* button = FindButton(KvoMiniHitMenu);
    // Does nothing unless the button is pushed, so it may be called from both the popup's
    // destruction and a failed creation without a second redraw.
    if (!button || !button->m_bPushed) return;
    button->m_bPushed = FALSE;
    RedrawButton(button);
}

void CKvoPMiniFrameWnd::OnPressButton(UINT nHit) {
    // Only the menu button acts (button 8 has no action): it opens the held toolbar's
    // add-or-remove-buttons menu when the toolbar's customize button offers one.
    if (nHit != KvoMiniHitMenu || CKvoPToolBar::IsCustomizeMode()) return;
    auto* toolbar = DYNAMIC_DOWNCAST(CKvoPToolBar, GetFirstBar());
    CCustomizeButton* customize = toolbar ? toolbar->GetCustomizeButton() : nullptr;
    CKvoPCaptionButton* button = FindButton(KvoMiniHitMenu);
    // Returns before anything is pushed when the toolbar offers no customize command.
    if (!customize || customize->GetCustomizeCmdId() <= 0 || !button) return;
    button->m_bPushed = TRUE;
    RedrawButton(button);

    // The toolbar's list holds a placeholder that the frame replaces with the toolbar's
    // buttons when the list opens; the customize command follows it.
    HMENU list = ::CreatePopupMenu();
    ::AppendMenuW(list, MF_STRING, 1, L"DUMMY");
    HMENU addRemove = ::CreatePopupMenu();
    ::AppendMenuW(addRemove, MF_POPUP | MF_STRING, (UINT_PTR)list, KvoToolbarTitle(toolbar));
    ::AppendMenuW(addRemove, MF_STRING, (UINT_PTR)customize->GetCustomizeCmdId(), customize->m_strCustomizeText);
    // Builds a top menu whose single item opens the add-or-remove submenu, which holds the
    // toolbar's list and the customize command.
    HMENU menu = ::CreatePopupMenu();
    ::AppendMenuW(menu, MF_POPUP | MF_STRING, (UINT_PTR)addRemove, KvoAddRemoveButtonsText());

    // The popup opens from the menu button's top-left corner, moved by a fixed offset.
    CPoint at = button->GetRect().TopLeft();
    ClientToScreen(&at);
    at.Offset(-2, -9);
    // The popup owns the menu from here on (and is gone when it could not be made).
    auto* popup = new CMenuButtonPopup(m_hWnd);
    // Marked as a quick-customize menu before it is created.
    popup->m_bQuickCustomize = TRUE;
    // When creation fails the button is released here; ReleaseMenuButton skips a button that is
    // already released.
    if (!popup->Create(this, at.x, at.y, menu, FALSE, TRUE)) ReleaseMenuButton();
}

// --- Geometry --------------------------------------------------------------------------------

void CKvoPMiniFrameWnd::CalcBorderSize(CRect& rectBorderSize) const {
    // Toolbar frames have a fixed 3-pixel border; other frames use the system sizing-frame
    // metrics.
    if (m_bHoldsToolbar) {
        rectBorderSize = CRect(3, 3, 3, 3);
        return;
    }
    const int cx = ::GetSystemMetrics(SM_CXFRAME), cy = ::GetSystemMetrics(SM_CYFRAME);
    rectBorderSize = CRect(cx, cy, cx, cy);
}

void CKvoPMiniFrameWnd::GetCaptionRect(CRect& rectCaption) const {
    CRect border;
    CalcBorderSize(border);
    CRect window;
    GetWindowRect(&window);
    // In window coordinates. Example: a 200-pixel-wide frame with 3-pixel borders gets a caption
    // from x 3 to 197, starting 3 pixels down.
    rectCaption = CRect(border.left, border.top, window.Width() - border.right, border.top + m_nCaptionHeight);
}

LRESULT CKvoPMiniFrameWnd::HitTest(CPoint point, BOOL bDetectCaption) {
    // In customize mode only toolbar frames respond to the mouse.
    if (CKvoPToolBar::IsCustomizeMode() && !m_bHoldsToolbar) return HTNOWHERE;
    CRect window;
    GetWindowRect(&window);
    if (!window.PtInRect(point)) return HTNOWHERE;
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    // Client points are plain client area.
    if (client.PtInRect(point)) return HTCLIENT;
    CRect border;
    CalcBorderSize(border);
    CRect caption(window.left + border.left, window.top + border.top, window.right - border.right,
                  window.top + border.top + m_nCaptionHeight);
    if (caption.PtInRect(point)) {
        // With caption detection on (mouse activation, double-click) the whole caption is
        // HTCAPTION. For WM_NCHITTEST a button returns its hit code and the rest of the caption
        // HTCLIENT, so the press arrives as a client click and OnLButtonDown starts the frame's
        // own drag instead of the system move.
        if (bDetectCaption) return HTCAPTION;
        if (CKvoPCaptionButton* button = ButtonFromPoint(point)) return button->GetHit();
        return HTCLIENT;
    }
    if (m_bHoldsToolbar) {
        // A toolbar frame resizes only by its edges.
        if (CRect(window.left, window.top, window.right, window.top + border.top).PtInRect(point)) return HTTOP;
        if (CRect(window.left, window.top, window.left + border.left, window.bottom).PtInRect(point)) return HTLEFT;
        if (CRect(window.left, window.bottom - border.bottom, window.right, window.bottom).PtInRect(point))
            return HTBOTTOM;
        if (CRect(window.right - border.right, window.top, window.right, window.bottom).PtInRect(point)) return HTRIGHT;
    } else {
        // Corner zones are half the cursor size. Example: a 32-pixel cursor gives 16-pixel corner
        // squares, with the border strips between them.
        const int cx = ::GetSystemMetrics(SM_CXCURSOR) / 2, cy = ::GetSystemMetrics(SM_CYCURSOR) / 2;
        const LONG l = window.left, t = window.top, r = window.right, b = window.bottom;
        const struct {
            CRect zone;
            LRESULT hit;
        } zones[] = {
            {CRect(l, t, l + cx, t + cy), HTTOPLEFT},     {CRect(l + cx, t, r - cx, t + border.top), HTTOP},
            {CRect(r - cx, t, r, t + cy), HTTOPRIGHT},    {CRect(r - border.right, t + cy, r, b - cy), HTRIGHT},
            {CRect(r - cx, b - cy, r, b), HTBOTTOMRIGHT}, {CRect(l + cx, b - border.bottom, r - cx, b), HTBOTTOM},
            {CRect(l, b - cy, l + cx, b), HTBOTTOMLEFT},  {CRect(l, t + cy, l + border.left, b - cy), HTLEFT},
        };
        for (const auto& z : zones)
            if (z.zone.PtInRect(point)) return z.hit;
    }
    // Points in no zone are left to the default hit test.
    return DefWindowProc(WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y));
}

// The second argument is ignored; the point is in screen coordinates.
CKvoPBaseControlBar* CKvoPMiniFrameWnd::BarFromPoint(CPoint point, int, BOOL bVisibleOnly) {
    CKvoPBaseControlBar* bar = GetFirstBar();
    if (!bar) return nullptr;
    CRect rect;
    bar->GetWindowRect(&rect);
    if (!rect.PtInRect(point)) return nullptr;
    if (bVisibleOnly && !(bar->GetStyle() & WS_VISIBLE)) return nullptr;
    return bar;
}

BOOL CKvoPMiniFrameWnd::IsCursorOverFrame() const {
    CPoint pt = CurrentCursorPos();
    CRect window;
    GetWindowRect(&window);
    // WindowFromPoint returns a child under the point, so this is true only where the frame itself
    // is topmost: when rolled up the client is empty, so the cursor must be on the caption or
    // border with no other window covering it.
    return window.PtInRect(pt) && ::WindowFromPoint(pt) == m_hWnd;
}

BOOL CKvoPMiniFrameWnd::CanRollUp() const {
    CRect window;
    GetWindowRect(&window);
    // Rolling up needs the cursor outside the window and the frame unpinned.
    return !window.PtInRect(CurrentCursorPos()) && !m_bPinned;
}

BOOL CKvoPMiniFrameWnd::CanDockUnderCursor() {
    // Holding Ctrl keeps the frame floating.
    if (IsCtrlDown()) return FALSE;
    CKvoPDockManager* manager = GetDockManager();
    // With no dock manager the answer is TRUE.
    if (!manager) return TRUE;
    CRect rect;
    BOOL drawTab = FALSE;
    manager->CalcExpectedDockedRect(this, CurrentCursorPos(), rect, drawTab, nullptr);
    // Docking is possible when the manager finds a non-empty docked rectangle at the cursor.
    return !rect.IsRectEmpty();
}

// --- Layout ----------------------------------------------------------------------------------

void CKvoPMiniFrameWnd::SizeToContent() {
    CKvoPBaseControlBar* bar = GetFirstBar();
    // Resizing makes the bar lay out again, which asks for this once more.
    if (!bar || !m_hWnd || m_bInLayout) return;
    // Resets the flag on every return path.
    struct Guard {
        BOOL& flag;
        explicit Guard(BOOL& f) : flag(f) { flag = TRUE; }
        ~Guard() { flag = FALSE; }
    } guard(m_bInLayout);
    // The frame is the bar's fixed size plus borders and caption. Example: a 100x24 bar with
    // 3-pixel borders and a 16-pixel caption gives a 106x46 frame.
    CSize size = bar->CalcFixedLayout(FALSE, TRUE);
    CRect border;
    CalcBorderSize(border);
    CRect window;
    GetWindowRect(&window);
    const int cx = size.cx + border.left + border.right;
    int cy = size.cy + border.top + border.bottom + m_nCaptionHeight;
    if (m_bRolledUp) {
        // Rolled up, the content decides the height the frame unrolls to.
        m_nUnrolledHeight = cy;
        cy = window.Height();
    }
    // Resized only when the size differs, which avoids needless WM_SIZE rounds.
    if (window.Width() != cx || window.Height() != cy)
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // The bar is placed again even when the frame size did not change.
    ArrangeBars();
}

void CKvoPMiniFrameWnd::ArrangeBars() {
    CKvoPBaseControlBar* bar = GetFirstBar();
    if (!bar) return;
    CRect client;
    GetClientRect(&client);
    ::SetWindowPos(bar->m_hWnd, nullptr, client.left, client.top, client.Width(), client.Height(),
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    bar->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_FRAME);
}

void CKvoPMiniFrameWnd::RecalcLayout() {
    // The bar lays itself out first, then the frame is sized around it.
    if (CKvoPBaseControlBar* bar = GetFirstBar()) bar->RecalcLayout();
    SizeToContent();
}

// Moves the frame by the bar's offset; the bar argument is ignored.
void CKvoPMiniFrameWnd::OnBarMoved(CKvoPBaseControlBar*, int dx, int dy) {
    CRect window;
    GetWindowRect(&window);
    window.OffsetRect(dx, dy);
    MoveWindow(&window, TRUE);
}

void CKvoPMiniFrameWnd::CalcMinSize(CSize& sizeBase, MINMAXINFO* lpMMI) {
    CRect border;
    CalcBorderSize(border);
    CSize button;
    KvoGetCaptionButtonSize(button);
    int buttons = 0;
    for (CKvoPCaptionButton* b : m_buttons)
        if (!b->m_bHidden) buttons += button.cx + kButtonSpacing;
    // The minimum width is the wider of the bar's minimum and all visible buttons with their
    // spacing, plus borders, and never below m_sizeMinTrack. Example: three 16-pixel buttons with
    // 2-pixel spacing give 54 pixels before borders.
    const int width = std::max<int>(sizeBase.cx, buttons) + border.left + border.right;
    lpMMI->ptMinTrackSize.x = std::max<LONG>(width, m_sizeMinTrack.cx);
    lpMMI->ptMinTrackSize.y =
        std::max<LONG>(sizeBase.cy + m_nCaptionHeight + border.top + border.bottom, m_sizeMinTrack.cy);
}

// --- Saved state -----------------------------------------------------------------------------

KvoMiniFrameRecord CKvoPMiniFrameWnd::MakeRecord() const {
    KvoMiniFrameRecord record;
    record.style = GetStyle();
    GetWindowRect(&record.rect);
    // A rolled-up frame is saved at its unrolled height, so a restore brings back the full frame.
    if (m_bRolledUp) record.rect.bottom = record.rect.top + m_nUnrolledHeight;
    record.visible = IsWindowVisible();
    CKvoPBaseControlBar* bar = GetFirstBar();
    // An empty frame saves bar id 0, which SetDockState treats as no bar.
    record.barId = bar ? bar->GetDlgCtrlID() : 0;
    record.buttons = m_dwCaptionButtons;
    record.pinned = m_bPinned;
    return record;
}

BOOL CKvoPMiniFrameWnd::CreateFromRecord(const KvoMiniFrameRecord& record, CWnd* pOwnerFrame) {
    m_nSavedBarId = record.barId;
    // Only the four known caption-button flags survive from stored bytes.
    m_dwCaptionButtons =
        record.buttons & (KvoMiniFramePin | KvoMiniFrameClose | KvoMiniFrameButton8 | KvoMiniFrameMenu);
    m_bPinned = record.pinned != FALSE;
    CRect rect = record.rect;
    // Normalized so left is left of right and top above bottom, then kept on a monitor.
    rect.NormalizeRect();
    kvoDockingUtilities.KeepRectOnMonitor(rect);
    // Always created without WS_VISIBLE; the bar is attached later by SetDockState.
    return Create(L"", KvoMiniFrameRecord::SafeStyle(record.style) & ~WS_VISIBLE, rect, pOwnerFrame);
}

BOOL CKvoPMiniFrameWnd::SetDockState(CKvoPDockManager* pDockManager) {
    // Needs a dock manager, a saved bar id and a bar that can float.
    auto* bar = pDockManager && m_nSavedBarId
                    ? DYNAMIC_DOWNCAST(CKvoPControlBar, pDockManager->FindBarByID((UINT)m_nSavedBarId, TRUE))
                    : nullptr;
    if (!bar || !bar->m_hWnd || !bar->CanFloat()) {
        // The frame destroys and deletes itself; the caller must not use the pointer after FALSE.
        DestroyWindow();
        return FALSE;
    }
    // Saved now, because AddControlBar and the roll-up timer overwrite m_dwCaptionButtons.
    const DWORD buttons = m_dwCaptionButtons;
    // The visibility the bar's own registry state gave it, else the one it has now.
    const BOOL visible =
        bar->IsRestoredFromRegistry() ? bar->GetRecentVisibleState() : (bar->GetStyle() & WS_VISIBLE) != 0;
    CRect window;
    GetWindowRect(&window);
    // A bar not floating yet is floated first at this frame's rectangle.
    if (!bar->GetParentMiniFrame()) bar->FloatControlBar(window, KvoDockLeaveAutoHide, false);
    if (CKvoPMiniFrameWnd* holder = bar->GetParentMiniFrame(); holder && holder != this)
        holder->RemoveControlBar(bar, FALSE, FALSE);
    bar->SetParent(this);
    AddControlBar(bar);
    ::SetWindowPos(bar->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    bar->RecalcLayout();
    SizeToContent();
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    bar->ShowWindow(visible ? SW_SHOWNOACTIVATE : SW_HIDE);
    // The saved set is applied last so the buttons AddControlBar chose do not replace it.
    SetCaptionButtons(buttons);
    return TRUE;
}

// --- Non-client area -------------------------------------------------------------------------

void CKvoPMiniFrameWnd::OnNcCalcSize(NCCALCSIZE_PARAMS* params) {
    CRect border;
    CalcBorderSize(border);
    // Shrinks the proposed client rectangle by borders and caption and never lets it go negative.
    // Example: a 100x50 window with 3-pixel borders and a 16-pixel caption leaves a 94x28 client.
    RECT& r = params->rgrc[0];
    r.left += border.left;
    r.right -= border.right;
    r.top += border.top + m_nCaptionHeight;
    r.bottom -= border.bottom;
    if (r.bottom < r.top) r.bottom = r.top;
    if (r.right < r.left) r.right = r.left;
}

void CKvoPMiniFrameWnd::DrawNonClient(CDC* pDC) {
    CRect window;
    GetWindowRect(&window);
    // Drawing uses window coordinates with the window's top-left at 0,0.
    window.OffsetRect(-window.left, -window.top);
    CRect border;
    CalcBorderSize(border);
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    if (m_bHoldsToolbar) {
        pDC->FillRect(&window, &kvoGlobalData.m_brBarFace);
        look->OnDrawFloatingToolbarBorder(pDC, window, border);
    } else {
        look->OnDrawMiniFrameBorder(pDC, 0, window, border);
    }
    CRect caption;
    GetCaptionRect(caption);
    // The caption fill returns the text color used for the title and the buttons.
    const COLORREF text = look->OnFillMiniFrameCaption(pDC, caption, m_bHoldsToolbar, m_bActive);
    CRect textRect = caption;
    // The title area shrinks to avoid visible buttons: left-aligned ones push its left edge past
    // them by 2 pixels, right-aligned ones pull its right edge in.
    for (CKvoPCaptionButton* button : m_buttons) {
        if (button->m_bHidden) continue;
        CRect r = button->GetRect();
        if (button->m_bLeftAlign)
            textRect.left = std::max<LONG>(textRect.left, r.right + 2);
        else
            textRect.right = std::min<LONG>(textRect.right, r.left);
    }
    textRect.DeflateRect(2, 0);
    for (CKvoPCaptionButton* button : m_buttons) {
        // Buttons get the caption text color only while drawing and go back to -1 afterwards.
        button->m_clrForeground = text;
        // In customize mode every button is set enabled, and stays so afterwards.
        if (CKvoPToolBar::IsCustomizeMode()) button->m_bEnabled = TRUE;
        // The pin button is drawn with a different fourth argument while the frame is pinned.
        button->OnDraw(pDC, TRUE, TRUE, !(button->GetHit() == KvoMiniHitPin && m_bPinned), FALSE);
        button->m_clrForeground = (COLORREF)-1;
    }
    CString title;
    GetCaptionText(title);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(text);
    CFont* oldFont = pDC->SelectObject(&kvoGlobalData.m_fontSmall);
    pDC->DrawText(title, &textRect, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_LEFT);
    // The previous font is put back before the DC is released.
    pDC->SelectObject(oldFont);
}

void CKvoPMiniFrameWnd::OnNcPaint() {
    CKvoPDockManager* manager = GetDockManager();
    // Nothing is painted without a dock manager or while its layout is disabled.
    if (!manager || manager->layoutDisabled) return;
    HDC hdc = ::GetWindowDC(m_hWnd);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    CRect window;
    GetWindowRect(&window);
    CRect client;
    GetClientRect(&client);
    ClientToScreen(&client);
    client.OffsetRect(-window.left, -window.top);
    // The client area is excluded so the bar's contents are never drawn over.
    dc.ExcludeClipRect(&client);
    // RedrawButton sets m_rectRedraw to limit the paint to one button.
    if (!m_rectRedraw.IsRectEmpty()) dc.IntersectClipRect(&m_rectRedraw);
    DrawNonClient(&dc);
    // Detached before ReleaseDC so the CDC does not free the handle itself.
    dc.Detach();
    ::ReleaseDC(m_hWnd, hdc);
}

BOOL CKvoPMiniFrameWnd::OnSetCursor(UINT nHitTest) {
    // Only the eight resize hit codes set a cursor; FALSE leaves the rest to default handling.
    LPCWSTR cursor = nullptr;
    switch (nHitTest) {
    case HTLEFT:
    case HTRIGHT: cursor = IDC_SIZEWE; break;
    case HTTOP:
    case HTBOTTOM: cursor = IDC_SIZENS; break;
    case HTTOPLEFT:
    case HTBOTTOMRIGHT: cursor = IDC_SIZENWSE; break;
    case HTTOPRIGHT:
    case HTBOTTOMLEFT: cursor = IDC_SIZENESW; break;
    default: return FALSE;
    }
    ::SetCursor(::LoadCursorW(nullptr, cursor));
    return TRUE;
}

void CKvoPMiniFrameWnd::OnNcMouseMove(CPoint ptScreen) {
    // No caption tracking while moving or when the next move is to be skipped.
    if (!m_bSkipNextMove && !m_bMoving) OnTrackCaptionButtons(ptScreen);
}

// --- Sizing ----------------------------------------------------------------------------------

void CKvoPMiniFrameWnd::OnSizing(UINT nSide, LPRECT lpRect) {
    CRect current;
    GetWindowRect(&current);
    // A rolled-up frame keeps its size.
    if (m_bRolledUp) {
        *lpRect = current;
        return;
    }
    auto* toolbar = DYNAMIC_DOWNCAST(CKvoPToolBar, GetFirstBar());
    // Frames that do not hold a toolbar accept the proposed rectangle unchanged.
    if (!toolbar) return;
    CRect wanted = *lpRect;
    const BOOL sideways = nSide == WMSZ_LEFT || nSide == WMSZ_RIGHT;
    // No change along the dragged axis means no change at all.
    if (sideways ? wanted.Width() == current.Width() : wanted.Height() == current.Height()) {
        *lpRect = current;
        return;
    }
    CRect border;
    CalcBorderSize(border);
    // The content length the toolbar may use along the dragged axis.
    const int length = sideways ? wanted.Width() - border.left - border.right
                                : wanted.Height() - m_nCaptionHeight - border.top - border.bottom;
    CSize now;
    CRect barRect;
    toolbar->GetWindowRect(&barRect);
    now = barRect.Size();
    // The toolbar picks a layout for that length, and the frame grows or shrinks by the difference
    // from the toolbar's current size, anchored on the side opposite the dragged edge. Example:
    // dragging the left edge as a 200x24 toolbar becomes 100x48 gives dx -100, moving the left
    // edge in by 100 and the bottom down by 24.
    CSize size = toolbar->CalcLayout(sideways ? LM_HORZ : LM_LENGTHY, length);
    CRect result = current;
    const int dx = size.cx - now.cx, dy = size.cy - now.cy;
    if (dx == 0) {
        if (dy == 0) {
            *lpRect = current;
            return;
        }
    } else if (nSide == WMSZ_LEFT || nSide == WMSZ_TOPLEFT || nSide == WMSZ_BOTTOMLEFT) {
        result.left -= dx;
    } else {
        result.right += dx;
    }
    if (dy != 0) {
        if (nSide == WMSZ_LEFT || nSide == WMSZ_RIGHT || nSide == WMSZ_BOTTOM)
            result.bottom = result.top + current.Height() + dy;
        else
            result.top = result.bottom - (current.Height() + dy);
    }
    *lpRect = result;
    toolbar->RecalcLayout();
    BOOL fullDrag = TRUE;
    ::SystemParametersInfoW(SPI_GETDRAGFULLWINDOWS, 0, &fullDrag, 0);
    // Without full-window dragging the frame is moved here at once rather than at the end of the
    // drag.
    if (!fullDrag) MoveWindow(&result, TRUE);
}

void CKvoPMiniFrameWnd::OnSize() {
    // Inside SizeToContent the bar has just been laid out, so it is not laid out again.
    if (!m_bInLayout)
        if (CKvoPBaseControlBar* bar = GetFirstBar()) bar->RecalcLayout();
    ArrangeBars();
    CRect window;
    GetWindowRect(&window);
    CRect kept = window;
    kvoDockingUtilities.KeepRectOnMonitor(kept);
    // A frame resized partly off its monitor is moved back onto it.
    if (kept.TopLeft() != window.TopLeft())
        ::SetWindowPos(m_hWnd, nullptr, kept.left, kept.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ArrangeCaptionButtons();
    SendMessage(WM_NCPAINT);
}

void CKvoPMiniFrameWnd::OnWindowPosChanging(WINDOWPOS* lpwndpos) {
    // Position changes never activate the frame.
    lpwndpos->flags |= SWP_NOACTIVATE;
    if (lpwndpos->flags & SWP_NOMOVE) return;
    CRect window;
    GetWindowRect(&window);
    CRect proposed(CPoint(lpwndpos->x, lpwndpos->y),
                   (lpwndpos->flags & SWP_NOSIZE) ? window.Size() : CSize(lpwndpos->cx, lpwndpos->cy));
    CRect margins(m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight, m_nCaptionHeight);
    // Only moves are clamped: the position is kept on a monitor with a caption-height margin on
    // each side, and the size is left as asked.
    kvoDockingUtilities.KeepRectOnMonitor(proposed, &margins);
    lpwndpos->x = proposed.left;
    lpwndpos->y = proposed.top;
}

void CKvoPMiniFrameWnd::OnGetMinMaxInfo(MINMAXINFO* lpMMI) {
    CSize base(0, 0);
    // Bars that are not CKvoPControlBar contribute a zero minimum size.
    if (auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar())) bar->GetMinSize(base);
    CalcMinSize(base, lpMMI);
}

// --- Roll-up ---------------------------------------------------------------------------------

void CKvoPMiniFrameWnd::StartRollUpTimer() {
    CKvoPBaseControlBar* bar = GetFirstBar();
    // Only bars styled KvoBarCanRollUp get the timer.
    if (!m_hWnd || !bar || !(bar->GetKvoStyle() & KvoBarCanRollUp)) return;
    // The timer is created only once.
    if (!m_nRollTimerId) m_nRollTimerId = SetTimer(kRollTimer, kRollInterval, nullptr);
    // The pin button comes with the timer.
    if (!(m_dwCaptionButtons & KvoMiniFramePin)) SetCaptionButtons(m_dwCaptionButtons | KvoMiniFramePin);
}

void CKvoPMiniFrameWnd::StopRollUpTimer() {
    CKvoPBaseControlBar* bar = GetFirstBar();
    // The timer keeps running while the held bar can roll up.
    if (bar && (bar->GetKvoStyle() & KvoBarCanRollUp)) return;
    if (m_nRollTimerId && m_hWnd) KillTimer(kRollTimer);
    m_nRollTimerId = 0;
    if (m_dwCaptionButtons & KvoMiniFramePin) SetCaptionButtons(m_dwCaptionButtons & ~KvoMiniFramePin);
}

void CKvoPMiniFrameWnd::OnCheckRollState() {
    CKvoPDockManager* manager = GetDockManager();
    // Roll state is left alone without a dock manager or while its layout is disabled.
    if (!manager || manager->layoutDisabled) return;
    CRect window;
    GetWindowRect(&window);
    if (m_bRolledUp) {
        // A rolled-up frame unrolls to its saved height once the cursor is over it.
        if (!IsCursorOverFrame()) return;
        m_bRolledUp = FALSE;
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.Width(), m_nUnrolledHeight,
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (CanRollUp()) {
        CRect client;
        GetClientRect(&client);
        // Rolling up keeps only the non-client height. Example: a 200-pixel window with a
        // 170-pixel client rolls up to 30 and remembers 200.
        m_nUnrolledHeight = window.Height();
        m_bRolledUp = TRUE;
        ::SetWindowPos(m_hWnd, nullptr, 0, 0, window.Width(), window.Height() - client.Height(),
                       SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

// --- Activation and focus --------------------------------------------------------------------

BOOL CKvoPMiniFrameWnd::OnNcActivate(BOOL) {
    // Active only when the frame window itself has the focus; OnIdleUpdateCmdUI also counts its
    // children.
    const BOOL active = ::GetFocus() == m_hWnd;
    if (active != m_bActive) {
        m_bActive = active;
        if (GetDockManager()) SendMessage(WM_NCPAINT);
    }
    // Returning TRUE without default processing leaves caption painting to OnNcPaint.
    return TRUE;
}

void CKvoPMiniFrameWnd::OnIdleUpdateCmdUI(WPARAM wParam) {
    HWND focus = ::GetFocus();
    // Active while the focus is the frame or any of its descendants.
    const BOOL active = focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
    if (active != m_bActive) {
        m_bActive = active;
        SendMessage(WM_NCPAINT);
    }
    // Passes the idle update on so the bar's commands refresh.
    SendMessageToDescendants(WM_IDLEUPDATECMDUI, wParam, 0, TRUE, TRUE);
}

void CKvoPMiniFrameWnd::OnSetFocusFrom(HWND hWndOld) {
    // Only toolbar frames remember the previous focus, to be restored when a move or resize ends.
    m_hWndFocusToRestore = m_bHoldsToolbar ? hWndOld : nullptr;
    CKvoPBaseControlBar* bar = GetFirstBar();
    if (bar && bar->CanFocus()) bar->SetFocus();
    // Raises the owner frame without activating it.
    if (CWnd* owner = GetOwnerFrame())
        ::SetWindowPos(owner->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CKvoPMiniFrameWnd::OnExitSizeMove() {
    // Gives the focus back if that window still exists, and forgets it either way.
    if (m_hWndFocusToRestore && ::IsWindow(m_hWndFocusToRestore)) ::SetFocus(m_hWndFocusToRestore);
    m_hWndFocusToRestore = nullptr;
}

LRESULT CKvoPMiniFrameWnd::OnMouseActivate() {
    if (HitTest(CurrentCursorPos(), TRUE) != HTCLIENT) {
        // A click on a floating frame's caption or border leaves the focus where it was: the
        // frame's own drag holds the capture, which a change of the active window would end.
        ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        return MA_NOACTIVATE;
    }
    // Client clicks activate as usual.
    return Default();
}

// --- Mouse on the caption --------------------------------------------------------------------

void CKvoPMiniFrameWnd::OnLButtonDown(CPoint point) {
    // A press on the frame closes any open popup menu first.
    if (CKvoPPopupMenu* menu = CKvoPPopupMenu::GetActiveMenu()) menu->SendMessage(WM_CLOSE);
    m_bMoved = FALSE;
    // A press on the hot button pushes it and does not start a drag.
    if (CKvoPCaptionButton* hot = FindButton(m_nHotHit)) {
        m_nPressedHit = m_nHotHit;
        hot->m_bPushed = TRUE;
        RedrawButton(hot);
        return;
    }
    EnterDragMode(nullptr);
    // The drag starts where the button went down: a press handled late, on a busy machine,
    // must not lose the way the mouse went meanwhile.
    CPoint press = point;
    ClientToScreen(&press);
    SetDragStart(press);
    m_dragOutline.lastPoint = press;
    // Saves the frame's rectangle and grab point on the bar before the drag moves it.
    StoreRecentFloatingInfo();
    if (auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar())) bar->SetDragModeFlag(TRUE);
    // Non-toolbar frames come to the top without activation.
    if (!m_bHoldsToolbar) ::SetWindowPos(m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void CKvoPMiniFrameWnd::OnLButtonDblClk(CPoint point) {
    CPoint screen = point;
    ClientToScreen(&screen);
    // A double-click on the caption, away from the buttons, docks the bar back.
    if (HitTest(screen, TRUE) == HTCAPTION && !ButtonFromPoint(screen)) DockToRecentPos();
}

void CKvoPMiniFrameWnd::StoreRecentFloatingInfo() {
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar());
    if (!bar) return;
    CRect window;
    GetWindowRect(&window);
    // Stores the unrolled rectangle so docking back and floating again restore the full height.
    if (m_bRolledUp) window.bottom = window.top + m_nUnrolledHeight;
    bar->RecentPlacement().recentFloatingRect = window;
    bar->RecentPlacement().recentMiniFrameWnd = m_hWnd;
    CPoint hot = CurrentCursorPos();
    bar->ScreenToClient(&hot);
    // The grab point is the cursor in the bar's client coordinates.
    bar->SetGrabPoint(hot);
}

void CKvoPMiniFrameWnd::DockToRecentPos() {
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar());
    // Needs a bar allowed to dock on some side.
    if (!bar || !(bar->GetEnabledAlignment() & CBRS_ALIGN_ANY)) return;
    StoreRecentFloatingInfo();
    bar->DockToBar(nullptr, nullptr, KvoDockByDblClick);
}

void CKvoPMiniFrameWnd::OnContextMenu(CPoint point) {
    // No context menu in customize mode, during a move or while a popup menu is open.
    if (CKvoPToolBar::IsCustomizeMode() || m_bMoving || CKvoPPopupMenu::GetActiveMenu()) return;
    StopCaptionButtonsTracking();
    auto* bar = DYNAMIC_DOWNCAST(CKvoPControlBar, GetFirstBar());
    if (!bar) return;
    CRect window;
    GetWindowRect(&window);
    CRect border;
    CalcBorderSize(border);
    CRect caption(window.left + border.left, window.top + border.top, window.right - border.right,
                  window.top + border.top + m_nCaptionHeight);
    // Only clicks on the caption of an owned frame show the bar's menu.
    if (caption.PtInRect(point) && GetOwnerFrame()) bar->OnBarContextMenu(this, point);
}

void CKvoPMiniFrameWnd::OnClose() {
    // The frame is hidden rather than destroyed, and only when CanClose agrees.
    if (CanClose()) CloseFrame();
}

void CKvoPMiniFrameWnd::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kDockTimer) {
        // The dock timer lets the owner frame follow the floating frame's move.
        if (CWnd* owner = GetOwnerFrame())
            if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, owner)) frame->OnMoveMiniFrame(this);
        return;
    }
    if (nIDEvent == kRollTimer) OnCheckRollState();
}

void CKvoPMiniFrameWnd::OnDestroy() {
    // The tooltip is a separate window and is destroyed with the frame.
    if (m_hToolTip) ::DestroyWindow(m_hToolTip);
    m_hToolTip = nullptr;
    // A drag that ends with the window leaves no preview, outline or locked updates behind.
    if (m_dragOutline.IsDragging()) m_dragOutline.EndOutline(TRUE);
    // Any tab preview left by a drag is removed.
    m_dragOutline.RemoveTabPreview(nullptr, FALSE);
    if (m_bMoving) EndMoving();
    StopDockTimer();
    if (m_nRollTimerId) KillTimer(kRollTimer);
    m_nRollTimerId = 0;
    // Unregistering happens while the handles are still valid, so the map, dock manager and frame
    // list keep no entry for this frame.
    if (CKvoPBaseControlBar* bar = GetFirstBar()) AddRemoveBarFromGlobalList(bar, FALSE);
    if (CKvoPDockManager* manager = GetDockManager()) manager->RemoveMiniFrame(this);
    auto& frames = Frames();
    frames.erase(std::remove(frames.begin(), frames.end(), m_hWnd), frames.end());
}

// --- The window procedure --------------------------------------------------------------------

LRESULT CKvoPMiniFrameWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Signed shorts keep negative screen coordinates on monitors left of or above the primary one.
    const CPoint ptScreen((int)(short)LOWORD(lParam), (int)(short)HIWORD(lParam));
    const CPoint ptClient = ptScreen;  // the same packing carries client points
    // A registered message has no constant value, so it is tested before the switch.
    if (message == GetCheckEmptyMessage()) {
        OnCheckEmpty();
        return 0;
    }
    switch (message) {
    case WM_CREATE: return OnCreate(reinterpret_cast<LPCREATESTRUCT>(lParam));
    case WM_NCCALCSIZE: OnNcCalcSize(reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)); return 0;
    case WM_NCPAINT: OnNcPaint(); return 0;
    // Caption detection is off here so buttons return their hit codes and the plain caption reads
    // as client.
    case WM_NCHITTEST: return HitTest(ptScreen, FALSE);
    case WM_SETCURSOR:
        if (OnSetCursor(LOWORD(lParam))) return TRUE;
        break;
    case WM_NCMOUSEMOVE:
        // The tooltip sees the move before caption tracking reacts to it.
        RelayToToolTip(message, ptScreen);
        OnNcMouseMove(ptScreen);
        break;
    case WM_NOTIFY:
        if (OnToolTipText(reinterpret_cast<NMHDR*>(lParam))) return 0;
        break;
    case WM_SIZING:
        // The default runs first, then OnSizing adjusts the rectangle; TRUE reports that it may
        // have changed.
        Default();
        OnSizing((UINT)wParam, reinterpret_cast<LPRECT>(lParam));
        return TRUE;
    case WM_SIZE: {
        // The base class handles the size before the bar and buttons are laid out again.
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        OnSize();
        return result;
    }
    case WM_WINDOWPOSCHANGING: OnWindowPosChanging(reinterpret_cast<WINDOWPOS*>(lParam)); break;
    case WM_GETMINMAXINFO: {
        // The base class fills MINMAXINFO first and OnGetMinMaxInfo raises the minimums.
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(lParam));
        return result;
    }
    case WM_NCACTIVATE: return OnNcActivate((BOOL)wParam);
    case WM_IDLEUPDATECMDUI: OnIdleUpdateCmdUI(wParam); return 0;
    case WM_SETFOCUS: OnSetFocusFrom((HWND)wParam); return 0;
    case WM_EXITSIZEMOVE: OnExitSizeMove(); break;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_MOUSEACTIVATE: return OnMouseActivate();
    case WM_LBUTTONDOWN: OnLButtonDown(ptClient); return 0;
    case WM_LBUTTONUP: OnLButtonUp(ptClient); return 0;
    case WM_LBUTTONDBLCLK: OnLButtonDblClk(ptClient); return 0;
    case WM_MOUSEMOVE: OnMouseMove(ptClient); return 0;
    case WM_CHAR: OnChar((UINT)wParam); break;
    case WM_CANCELMODE: OnCancelMode(); break;
    case WM_CONTEXTMENU: OnContextMenu(ptScreen); return 0;
    case WM_CLOSE: OnClose(); return 0;
    case WM_COMMAND:
        // A menu's command (the add-or-remove-buttons menu's customize item, a hidden button
        // of a toolbar without an owner) is the frame's the floating frame belongs to.
        if (!lParam) {
            if (CWnd* owner = GetOwnerFrame()) owner->SendMessage(WM_COMMAND, wParam, 0);
            return 0;
        }
        break;
    // The background is never erased.
    case WM_ERASEBKGND: return TRUE;
    case WM_SETTINGCHANGE: {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        // System metrics may have changed, so the caption height and minimum track size are
        // recomputed.
        RecalcCaptionHeight();
        return result;
    }
    case WM_DESTROY: OnDestroy(); break;
    // After this the base class ends the window, and PostNcDestroy deletes the object.
    case WM_NCDESTROY: OnCancelMode(); break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}
