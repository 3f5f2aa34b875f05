/*
 * A toolbar button that, held down for a delay, drops a small popup frame showing the buttons of a
 * source toolbar, and remembers the chosen one as its own face and command. The first OnClick
 * starts a timer and marks the button pending in s_pBtnPending. When the timer fires while the
 * press still sits on the button, a second OnClick opens a CKvoPDropDownFrame. The frame builds an
 * inner CKvoPDropDownToolBar that takes the source's button list, captures the mouse and tracks
 * the pressed button with TrackPoint. A release on a button runs ChooseButton, which sets the
 * parent button's default command, posts the command and destroys the frame. The button and frame
 * point at each other through m_pPopupMenu and m_pParentBtn; OnDestroy and the button's destructor
 * cut that link, and PostNcDestroy deletes the frame.
 */
#include "uiframework/frames/DropDownToolBar.h"
#include <algorithm>
#include "platform/Archive.h"
#include "uiframework/frames/DockingDefs.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/MenuSound.h"
#include "uiframework/frames/PopupMenu.h"
#include "uiframework/frames/ToolbarMenuButton.h"

IMPLEMENT_DYNCREATE(CKvoPDropDownToolBar, CKvoPToolBar)
IMPLEMENT_SERIAL(CKvoPDropDownFrame, CWnd, VERSIONABLE_SCHEMA | 1)
IMPLEMENT_SERIAL(CKvoPDropDownToolbarButton, CKvoPToolbarButton, VERSIONABLE_SCHEMA | 1)

namespace {
// Customization context-menu entries that make no sense for a drop-down button: image
// choices, the appearance dialog and the text switches.
const UINT kCustomizeEntriesGrayed[] = {16911, 16913, 16914, 16915, 16916};
// Style of the frame's inner toolbar when the parent bar is horizontal or unknown.
const DWORD kEmbeddedVertical = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT;    // 0x50005000
// Style of the frame's inner toolbar when the parent bar is vertical.
const DWORD kEmbeddedHorizontal = WS_CHILD | WS_VISIBLE | CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM;  // 0x5000A000

// FALSE also for any window that is not a framework control bar.
BOOL IsVerticalBar(CWnd* pWnd) {
    auto* bar = DYNAMIC_DOWNCAST(CKvoPBaseControlBar, pWnd);
    return bar && !bar->IsHorizontal();
}
}  // namespace

// --- the source toolbar

BOOL CKvoPDropDownToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL, UINT uiDisabledResID,
                                      UINT uiMenuDisabledResID) {
    // Whatever the caller passes as the fourth flag, the base loader always gets TRUE.
    return CKvoPToolBar::LoadBitmap(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID, uiMenuDisabledResID);
}

// As in LoadBitmap, the fourth flag is ignored and TRUE is passed on.
BOOL CKvoPDropDownToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT uiMenuResID, BOOL, UINT uiDisabledResID,
                                       UINT uiMenuDisabledResID, UINT uiHotResID) {
    return CKvoPToolBar::LoadToolBar(uiResID, uiColdResID, uiMenuResID, TRUE, uiDisabledResID, uiMenuDisabledResID,
                                     uiHotResID);
}

// Refreshes every button and ignores both the frame and the flag passed in.
void CKvoPDropDownToolBar::OnUpdateCmdUI(CFrameWnd*, BOOL) {
    for (int i = 0; i < GetCount(); i++) UpdateButton(i);
}

// Inside a drop-down frame a click picks the button through the frame; a bar outside a frame
// answers FALSE.
BOOL CKvoPDropDownToolBar::OnButtonClick(CKvoPToolbarButton* pButton) {
    if (!m_pDropFrame) return FALSE;
    m_pDropFrame->ChooseButton(pButton);
    return TRUE;
}

// In a frame the command is posted by ChooseButton, which also closes the frame; otherwise the
// base toolbar sends it.
BOOL CKvoPDropDownToolBar::OnSendCommand(const CKvoPToolbarButton* pButton, BOOL bFromEnter, int nCode, WPARAM wParam,
                                         LPARAM lParam) {
    if (!m_pDropFrame) return CKvoPToolBar::OnSendCommand(pButton, bFromEnter, nCode, wParam, lParam);
    return m_pDropFrame->ChooseButton(pButton);
}

// Makes this bar look and route like the source: locked image lists and sizes, the same owner and
// routing, no gripper. The button list is taken over as it is; ForgetButtons clears it again in
// OnDestroy and in the frame's destructor.
void CKvoPDropDownToolBar::ShowButtonsOf(CKvoPDropDownToolBar& source) {
    m_bLocked = TRUE;
    source.m_ImagesLocked.CopyTo(m_ImagesLocked);
    source.m_ColdImagesLocked.CopyTo(m_ColdImagesLocked);
    source.m_DisabledImagesLocked.CopyTo(m_DisabledImagesLocked);
    m_sizeButtonLocked = source.m_sizeButtonLocked;
    m_sizeImageLocked = source.m_sizeImageLocked;
    m_sizeCurButtonLocked = source.m_sizeCurButtonLocked;
    m_sizeCurImageLocked = source.m_sizeCurImageLocked;
    SetBarStyle(GetBarStyle() & ~CBRS_GRIPPER);
    SetOwner(source.GetOwner());
    m_bRouteCommandsViaFrame = source.m_bRouteCommandsViaFrame;
    m_Buttons = source.m_Buttons;
    AdjustLayout();
}

// Drops the list without touching the buttons, and resets every index that could point into it.
void CKvoPDropDownToolBar::ForgetButtons() {
    m_Buttons.clear();
    m_iHighlighted = m_iButtonCapture = m_iHot = -1;
}

// Moves the pressed look to the button under the point (toolbar client coordinates); separators,
// disabled buttons and misses become -1. For example, moving from button 2 onto a separator
// unpresses button 2, sets all three indexes to -1 and clears the prompt. An unchanged index
// repaints nothing.
int CKvoPDropDownToolBar::TrackPoint(CPoint point) {
    int index = HitTest(point);
    const CKvoPToolbarButton* button = GetButton(index);
    if (!button || (button->m_nStyle & (TBBS_SEPARATOR | TBBS_DISABLED))) index = -1;
    if (index == m_iHighlighted) return index;
    const int old = m_iHighlighted;
    if (CKvoPToolbarButton* was = GetButton(old)) {
        was->m_nStyle &= ~TBBS_PRESSED;
        InvalidateButton(old);
    }
    m_iHighlighted = m_iHot = m_iButtonCapture = index;
    if (CKvoPToolbarButton* now = GetButton(index)) {
        now->m_nStyle |= TBBS_PRESSED;
        InvalidateButton(index);
        ShowCommandPrompt((int)now->m_nID);
    } else {
        ShowCommandPrompt(-1);
    }
    // Paints the invalidated buttons at once, while the frame holds the capture.
    UpdateWindow();
    return index;
}

// --- the frame

CKvoPDropDownFrame::CKvoPDropDownFrame() = default;

// Clears the list again; on an already empty list this only resets the indexes.
CKvoPDropDownFrame::~CKvoPDropDownFrame() {
    m_wndToolBar.ForgetButtons();
}

// The class is registered once, on the first call; CS_SAVEBITS lets the system restore what lies
// under the popup.
LPCWSTR CKvoPDropDownFrame::WindowClass() {
    static LPCWSTR className =
        AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW), (HBRUSH)(COLOR_BTNFACE + 1));
    return className;
}

// Fails at once without a source toolbar, since OnCreate copies its buttons.
BOOL CKvoPDropDownFrame::Create(CWnd* pWndParent, int x, int y, CKvoPDropDownToolBar* pWndOriginToolbar) {
    if (!pWndOriginToolbar) return FALSE;
    KvoPlayMenuSound(KvoMenuSoundPopup);
    m_pWndOriginToolbar = pWndOriginToolbar;
    // Both -1 means near the parent: its client origin at screen (100, 40) puts the frame at (105,
    // 45).
    if (x == -1 && y == -1) {
        CPoint pt(0, 0);
        if (pWndParent && pWndParent->GetSafeHwnd()) pWndParent->ClientToScreen(&pt);
        x = pt.x + 5;
        y = pt.y + 5;
    }
    m_x = x;
    m_y = y;
    HWND owner = nullptr;
    if (pWndParent && pWndParent->GetSafeHwnd()) {
        // The frame is owned by the parent's owner, else by the parent's parent.
        owner = ::GetWindow(pWndParent->GetSafeHwnd(), GW_OWNER);
        if (!owner) owner = ::GetParent(pWndParent->GetSafeHwnd());
    }
    // Created with zero size; OnCreate runs inside CreateEx, and RecalcLayout gives the real size.
    if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, WindowClass(), m_strCaption.GetString(), WS_POPUP, x, y, 0, 0,
                  owner, nullptr))
        return FALSE;
    // Shown without taking activation from the window the user works in.
    ShowWindow(SW_SHOWNOACTIVATE);
    return TRUE;
}

BEGIN_MESSAGE_MAP(CKvoPDropDownFrame, CWnd)
ON_WM_CREATE()
ON_WM_DESTROY()
ON_WM_SIZE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_ACTIVATEAPP, OnActivateApp)
END_MESSAGE_MAP()

int CKvoPDropDownFrame::OnCreate(LPCREATESTRUCT) {
    // Relies on m_pParentBtn and m_pWndOriginToolbar being set before Create; OpenDropDown sets
    // the first, Create the second.
    CWnd* parentBar = m_pParentBtn ? m_pParentBtn->GetParentWnd() : nullptr;
    const DWORD style = (parentBar && IsVerticalBar(parentBar)) ? kEmbeddedHorizontal : kEmbeddedVertical;
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, style, CRect(1, 1, 1, 1), kToolbarId)) return -1;
    m_wndToolBar.m_pDropFrame = this;
    m_wndToolBar.ShowButtonsOf(*m_pWndOriginToolbar);
    RecalcLayout();
    // With the capture, moves and the release reach the frame even outside it, which lets
    // OnLButtonUp close the frame on a release elsewhere.
    SetCapture();
    return 0;
}

// Frame size is the toolbar's fixed layout plus 6 pixels, e.g. 100×24 gives 106×30.
void CKvoPDropDownFrame::RecalcLayout() {
    if (!m_wndToolBar.GetSafeHwnd()) return;
    const CSize size = m_wndToolBar.CalcFixedLayout(FALSE, m_wndToolBar.IsHorizontal());
    const int cx = size.cx + 6, cy = size.cy + 6;
    int x = m_x, y = m_y;
    const CRect work = KvoGetWorkAreaNear(CPoint(m_x, m_y));
    CWnd* parentBar = m_pParentBtn ? m_pParentBtn->GetParentWnd() : nullptr;
    // Past the right edge of the work area: to the left of a vertical parent bar, else against the
    // right side of a work area of that width.
    if (x + cx > work.right) {
        if (parentBar && IsVerticalBar(parentBar)) {
            CRect bar;
            parentBar->GetWindowRect(&bar);
            x = bar.left - cx;
        } else {
            x = work.Width() - cx - 1;
        }
    }
    if (y + cy > work.bottom) {
        if (m_pParentBtn) {
            const CRect& button = m_pParentBtn->Rect();
            // Flips above the button: with the button at client top 2, bottom 24, y at its screen
            // bottom 500 and cy 30, y = 2 + 500 − 24 − 30 − 4 = 444, so the frame ends 4 pixels
            // above the button's top.
            y = button.top + y - button.bottom - cy - 4;
        } else {
            // Without a button it moves up by its own height, never above 0.
            y = std::max(0, y - cy);
        }
    }
    SetWindowPos(nullptr, x, y, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The toolbar sits 2 pixels inside each side, within the two 1-pixel borders OnPaint draws.
void CKvoPDropDownFrame::OnSize(UINT, int cx, int cy) {
    if (m_wndToolBar.GetSafeHwnd())
        m_wndToolBar.SetWindowPos(nullptr, 2, 2, cx - 4, cy - 4, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CKvoPDropDownFrame::OnEraseBkgnd(CDC* pDC) {
    CRect client;
    GetClientRect(&client);
    pDC->FillSolidRect(&client, kvoGlobalData.m_clrBtnFace);
    return TRUE;
}

void CKvoPDropDownFrame::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // Two nested 3D rectangles give the raised double border.
    dc.Draw3dRect(&client, kvoGlobalData.m_clrBtnLight, kvoGlobalData.m_clrBtnDkShadow);
    client.DeflateRect(1, 1);
    dc.Draw3dRect(&client, kvoGlobalData.m_clrBtnHilite, kvoGlobalData.m_clrBtnShadow);
}

void CKvoPDropDownFrame::OnMouseMove(UINT, CPoint point) {
    // A repeated move to the same point is ignored, so the highlight is not recomputed.
    if (point == m_ptLastMove) return;
    m_ptLastMove = point;
    // Mapped from frame to toolbar client coordinates, which TrackPoint and HitTest expect.
    CPoint inBar = point;
    ::MapWindowPoints(m_hWnd, m_wndToolBar.GetSafeHwnd(), &inBar, 1);
    m_wndToolBar.TrackPoint(inBar);
}

void CKvoPDropDownFrame::OnLButtonUp(UINT, CPoint point) {
    CRect client;
    GetClientRect(&client);
    // A release outside the frame closes it without a command.
    if (!client.PtInRect(point)) {
        DestroyWindow();
        return;
    }
    CPoint inBar = point;
    ::MapWindowPoints(m_hWnd, m_wndToolBar.GetSafeHwnd(), &inBar, 1);
    const int index = m_wndToolBar.TrackPoint(inBar);
    // A release on a separator, a disabled button or the border leaves the frame open.
    if (index >= 0) ChooseButton(m_wndToolBar.GetButton(index));
}

BOOL CKvoPDropDownFrame::ChooseButton(const CKvoPToolbarButton* pButton) {
    // Id 0 and -1 carry no command and are refused, as are disabled buttons.
    if (!pButton || (pButton->m_nStyle & TBBS_DISABLED) || pButton->m_nID == 0 || pButton->m_nID == (UINT)-1)
        return FALSE;
    const UINT id = pButton->m_nID;
    // The parent button takes the chosen command and image as its face.
    if (m_pParentBtn) m_pParentBtn->SetDefaultCommand(id);
    CWnd* target = m_wndToolBar.GetOwner();
    if (!target) target = m_wndToolBar.GetParent();
    // Posted, so the command is handled after the frame has been destroyed.
    if (target) target->PostMessage(WM_COMMAND, id);
    DestroyWindow();
    return TRUE;
}

LRESULT CKvoPDropDownFrame::OnActivateApp(WPARAM wParam, LPARAM) {
    // Another application becoming active closes the frame, except in customize mode.
    if (!wParam && !CKvoPToolBar::IsCustomizeMode()) PostMessage(WM_CLOSE);
    return 0;
}

void CKvoPDropDownFrame::OnDestroy() {
    // Releases the capture taken in OnCreate.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // Clears the pressed look TrackPoint gave the hot button before the list is forgotten.
    if (CKvoPToolbarButton* hot = m_wndToolBar.GetButton(m_wndToolBar.GetHotIndex())) hot->m_nStyle &= ~TBBS_PRESSED;
    m_wndToolBar.ForgetButtons();
    if (CKvoPDropDownToolbarButton* button = m_pParentBtn) {
        // Unlinks the parent button, so it no longer treats a frame as open.
        button->m_pPopupMenu = nullptr;
        button->m_nStyle &= ~TBBS_PRESSED;
        // The parent toolbar still holds the press that dropped the frame: end it where the
        // cursor is now, which runs nothing since no delay is pending any more.
        if (CWnd* bar = button->GetParentWnd(); bar && bar->GetSafeHwnd()) {
            CPoint cursor;
            ::GetCursorPos(&cursor);
            bar->ScreenToClient(&cursor);
            bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(cursor.x, cursor.y));
        }
    }
    CWnd::OnDestroy();
}

// Repaints the parent button, then deletes the frame; every frame therefore has to come from new,
// as in OpenDropDown.
void CKvoPDropDownFrame::PostNcDestroy() {
    if (m_pParentBtn) m_pParentBtn->OnCancelMode();
    delete this;
}

// --- the button

UINT CKvoPDropDownToolbarButton::s_uiDropDownDelay = 500;
// The one button waiting on the delay timer; set when the timer starts, cleared when it fires, on
// release, on a second click or on destruction.
CKvoPDropDownToolbarButton* CKvoPDropDownToolbarButton::s_pBtnPending = nullptr;

CKvoPDropDownToolbarButton::CKvoPDropDownToolbarButton() : CKvoPToolbarButton(0, -1, nullptr, FALSE, TRUE) {}

CKvoPDropDownToolbarButton::CKvoPDropDownToolbarButton(LPCWSTR lpszName, CKvoPDropDownToolBar* pToolBar)
    : CKvoPToolbarButton(0, -1, lpszName, FALSE, TRUE), m_pToolBar(pToolBar), m_strName(lpszName ? lpszName : L"") {}

// Stops a pending timer, so DelayTimerProc never reaches a deleted button.
CKvoPDropDownToolbarButton::~CKvoPDropDownToolbarButton() {
    if (s_pBtnPending == this) {
        s_pBtnPending = nullptr;
        if (m_uiTimer && m_pWndParent && m_pWndParent->GetSafeHwnd())
            ::KillTimer(m_pWndParent->GetSafeHwnd(), kDelayTimerId);
    }
    if (m_pPopupMenu) {
        // The frame is unlinked before it is destroyed, so its OnDestroy and PostNcDestroy leave
        // this dying button alone.
        CKvoPDropDownFrame* frame = m_pPopupMenu;
        frame->m_pParentBtn = nullptr;
        m_pPopupMenu = nullptr;
        frame->DestroyWindow();
    }
}

// The image index counts only non-separator buttons before the match: for a source [A, separator,
// B, C] and C the image is 2. A user button uses its own user image. With no match the id is still
// taken and the image becomes 0.
void CKvoPDropDownToolbarButton::SetDefaultCommand(UINT uiCmd) {
    m_nID = uiCmd;
    m_iSelectedImage = -1;
    m_bLocalUserButton = FALSE;
    if (!m_pToolBar) return;
    int place = 0;
    for (int i = 0; i < m_pToolBar->GetCount(); i++) {
        const CKvoPToolbarButton* button = m_pToolBar->GetButton(i);
        if (button->m_nStyle & TBBS_SEPARATOR) continue;
        if (button->m_nID == uiCmd) {
            m_bLocalUserButton = button->m_bUserButton;
            m_iSelectedImage = m_bLocalUserButton ? button->m_iUserImage : place;
            return;
        }
        place++;
    }
    m_iSelectedImage = 0;
}

void CALLBACK CKvoPDropDownToolbarButton::DelayTimerProc(HWND hwnd, UINT, UINT_PTR idEvent, DWORD) {
    ::KillTimer(hwnd, idEvent);
    CKvoPDropDownToolbarButton* button = s_pBtnPending;
    // Ignored when nothing is pending or the pending button belongs to another window.
    if (!button || !button->m_pWndParent || button->m_pWndParent->GetSafeHwnd() != hwnd) return;
    // The press may have ended off the button (the toolbar then never asks the button): a
    // drop-down only follows a press that is still held on it.
    auto* bar = DYNAMIC_DOWNCAST(CKvoPToolBar, button->m_pWndParent);
    if (bar && bar->GetButton(bar->GetPressedIndex()) != button) {
        button->m_uiTimer = 0;
        s_pBtnPending = nullptr;
        return;
    }
    // Called while the button is still pending, OnClick now takes its second branch and opens the
    // frame.
    button->OnClick(button->m_pWndParent, FALSE);
}

// Two phases: a call with nothing pending only starts the delay and answers FALSE; any call while
// a button is pending stops the timer and toggles the frame.
BOOL CKvoPDropDownToolbarButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    if (!s_pBtnPending) {
        if (!m_pWndParent || !m_pWndParent->GetSafeHwnd()) return FALSE;
        m_uiTimer = ::SetTimer(m_pWndParent->GetSafeHwnd(), kDelayTimerId, s_uiDropDownDelay, DelayTimerProc);
        // When SetTimer fails, nothing becomes pending.
        if (m_uiTimer) s_pBtnPending = this;
        return FALSE;
    }
    if (m_uiTimer && m_pWndParent && m_pWndParent->GetSafeHwnd())
        ::KillTimer(m_pWndParent->GetSafeHwnd(), kDelayTimerId);
    m_uiTimer = 0;
    s_pBtnPending = nullptr;
    if (m_pPopupMenu) {
        CloseDropDown();
    } else {
        const BOOL delayedInMenu =
            bDelay && DYNAMIC_DOWNCAST(CKvoPPopupMenuBar, pWnd) && !CKvoPToolBar::IsCustomizeMode();
        if (!delayedInMenu) OpenDropDown(pWnd);
    }
    if (m_pWndParent && m_pWndParent->GetSafeHwnd()) {
        m_pWndParent->InvalidateRect(&m_rect);
        m_pWndParent->UpdateWindow();
    }
    return TRUE;
}

// A release before the delay runs out cancels it and answers FALSE; a later release closes an open
// frame.
BOOL CKvoPDropDownToolbarButton::OnClickUp() {
    if (s_pBtnPending == this) {
        if (m_uiTimer && m_pWndParent && m_pWndParent->GetSafeHwnd())
            ::KillTimer(m_pWndParent->GetSafeHwnd(), kDelayTimerId);
        m_uiTimer = 0;
        s_pBtnPending = nullptr;
        return FALSE;
    }
    if (m_pPopupMenu) CloseDropDown();
    return TRUE;
}

BOOL CKvoPDropDownToolbarButton::OpenDropDown(CWnd* pWnd) {
    if (!m_pToolBar || m_pPopupMenu) return FALSE;
    if (!pWnd) pWnd = m_pWndParent;
    if (!pWnd || !pWnd->GetSafeHwnd()) return FALSE;
    // Corner of the frame: right of the button at its top for a vertical bar, else one pixel left
    // of it along its bottom.
    CPoint corner = IsVerticalBar(pWnd) ? CPoint(m_rect.right + 1, m_rect.top) : CPoint(m_rect.left - 1, m_rect.bottom);
    pWnd->ClientToScreen(&corner);
    auto* frame = new CKvoPDropDownFrame;
    frame->m_pParentBtn = this;
    // Linked before Create, because the frame's OnCreate reads m_pParentBtn.
    m_pPopupMenu = frame;
    if (!frame->Create(pWnd, corner.x, corner.y, m_pToolBar)) {
        // A window that failed to come up already deleted the frame through its clean-up.
        if (m_pPopupMenu == frame && !frame->GetSafeHwnd()) delete frame;
        m_pPopupMenu = nullptr;
        return FALSE;
    }
    return TRUE;
}

void CKvoPDropDownToolbarButton::CloseDropDown() {
    // Clean-up follows from DestroyWindow: OnDestroy clears m_pPopupMenu, PostNcDestroy deletes
    // the frame.
    if (m_pPopupMenu && m_pPopupMenu->GetSafeHwnd()) m_pPopupMenu->DestroyWindow();
}

// In a new parent the button loses its text and user-button state.
void CKvoPDropDownToolbarButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarButton::OnChangeParentWnd(pWndParent);
    m_bText = FALSE;
    m_strText.Empty();
    m_bUserButton = FALSE;
}

SIZE CKvoPDropDownToolbarButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    // With no command yet, adopts the first source button that is not a separator and has an id.
    if (m_nID == 0 && m_pToolBar) {
        for (int i = 0; i < m_pToolBar->GetCount(); i++) {
            const CKvoPToolbarButton* button = m_pToolBar->GetButton(i);
            if (!(button->m_nStyle & TBBS_SEPARATOR) && button->m_nID != 0) {
                SetDefaultCommand(button->m_nID);
                break;
            }
        }
    }
    const int image = m_iImage;
    const BOOL showImage = m_bImage;
    // The size is measured with the selected image, then the own image fields are restored.
    m_iImage = m_pToolBar ? m_iSelectedImage : -1;
    m_bImage = TRUE;
    m_bInternalDraw = TRUE;
    CSize size = CKvoPToolbarButton::OnCalculateSize(pDC, sizeDefault, bHorz);
    m_bInternalDraw = FALSE;
    m_iImage = image;
    m_bImage = showImage;
    // Room for the arrow; OnDraw keeps 8 or 4 pixels of it free of the image.
    size.cx += CKvoPToolBar::IsLargeIcons() ? 9 : 4;
    return size;
}

void CKvoPDropDownToolbarButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL bHorz,
                                        BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder,
                                        BOOL bGrayDisabledButtons) {
    if (!pDC) return;
    m_bHorz = bHorz;
    FillInterior(pDC, rect, bHighlight);
    const BOOL large = CKvoPToolBar::IsLargeIcons();
    if (m_pToolBar) {
        CKvoPToolBarImages* strip = m_pToolBar->GetStrip();
        CKvoPDrawState ds;
        if (strip->GetImageWell() && strip->BeginDraw(ds)) {
            CRect rectImage = rect;
            rectImage.right -= large ? 8 : 4;
            const int image = m_iImage;
            const BOOL userButton = m_bUserButton, noFill = m_bDisableFill, showImage = m_bImage;
            // A local user button draws no strip image.
            m_iImage = m_bLocalUserButton ? -1 : m_iSelectedImage;
            m_bImage = TRUE;
            m_bUserButton = FALSE;
            m_bDisableFill = TRUE;
            m_bInternalDraw = TRUE;
            CKvoPToolbarButton::OnDraw(pDC, rectImage, strip, bHorz, bCustomizeMode, bHighlight, FALSE,
                                       bGrayDisabledButtons);
            m_bInternalDraw = FALSE;
            m_iImage = image;
            m_bUserButton = userButton;
            m_bDisableFill = noFill;
            m_bImage = showImage;
            strip->EndDraw(ds);
        }
    }

    // Small icons, rect right 30, bottom 22, not pressed: (22, 19), (27, 19), (27, 14), a triangle
    // in the bottom-right corner; pressed moves it one pixel right and down.
    const int l = large ? 14 : 7, m = large ? 6 : 3;
    const int shift = (m_nStyle & TBBS_PRESSED) ? 1 : 0;
    const POINT triangle[3] = {{rect.right - l - 1 + shift, rect.bottom - m + shift},
                               {rect.right - m + shift, rect.bottom - m + shift},
                               {rect.right - m + shift, rect.bottom - l - 1 + shift}};
    HGDIOBJ oldBrush = ::SelectObject(*pDC, kvoGlobalData.m_brBlack.GetSafeHandle());
    HGDIOBJ oldPen = ::SelectObject(*pDC, ::GetStockObject(NULL_PEN));
    pDC->Polygon(triangle, 3);
    ::SelectObject(*pDC, oldPen);
    ::SelectObject(*pDC, oldBrush);

    if (!bCustomizeMode && HaveHotBorder() && bDrawBorder) {
        CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
        // An open frame, or a pressed or checked state, gives the pressed border, but only
        // highlighted while no command is set.
        if (m_pPopupMenu || (m_nStyle & (TBBS_PRESSED | TBBS_CHECKED))) {
            look->OnDrawButtonBorder(pDC, GetFacts(), rect, m_nID != 0 ? KvoButtonPressed : KvoButtonHighlighted);
        } else if (bHighlight && !(m_nStyle & (TBBS_CHECKED | TBBS_DISABLED | TBBS_INDETERMINATE))) {
            look->OnDrawButtonBorder(pDC, GetFacts(), rect,
                                     (m_nStyle & TBBS_PRESSED) ? KvoButtonPressed : KvoButtonHighlighted);
        }
    }
}

BOOL CKvoPDropDownToolbarButton::FillMenuButton(CKvoPToolbarButton* pMenuButton) {
    if (!pMenuButton) return FALSE;
    // In a menu the entry shows the name, no image and no command.
    pMenuButton->m_nID = 0;
    pMenuButton->m_strText = m_strName;
    pMenuButton->SetImage(-1);
    pMenuButton->m_bUserButton = FALSE;
    auto* menuButton = DYNAMIC_DOWNCAST(CKvoPToolbarMenuButton, pMenuButton);
    if (!menuButton || !m_pToolBar) return TRUE;
    // Builds a popup from the source buttons; separators stay, and an empty text falls back to the
    // command's tooltip text. The temporary menu is destroyed right after CreateFromMenu.
    HMENU menu = ::CreatePopupMenu();
    for (int i = 0; i < m_pToolBar->GetCount(); i++) {
        const CKvoPToolbarButton* button = m_pToolBar->GetButton(i);
        if (button->m_nStyle & TBBS_SEPARATOR) {
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
            continue;
        }
        CString text = button->m_strText;
        if (text.IsEmpty()) text = CKvoPToolbarButton::CommandTooltipText(button->m_nID);
        ::AppendMenuW(menu, MF_STRING, button->m_nID, text.GetString());
    }
    menuButton->CreateFromMenu(menu);
    ::DestroyMenu(menu);
    return TRUE;
}

int CKvoPDropDownToolbarButton::OnDrawOnCustomizeList(CDC* pDC, const CRect& rect, BOOL bSelected) {
    const CString text = m_strText;
    // The customize list shows the name, with the own text restored afterwards.
    m_strText = m_strName;
    const int width = CKvoPToolbarButton::OnDrawOnCustomizeList(pDC, rect, bSelected);
    m_strText = text;
    return width;
}

BOOL CKvoPDropDownToolbarButton::UpdateCustomizeMenu(HMENU hMenu) {
    for (UINT id : kCustomizeEntriesGrayed) ::EnableMenuItem(hMenu, id, MF_BYCOMMAND | MF_GRAYED);
    return TRUE;
}

void CKvoPDropDownToolbarButton::OnCancelMode() {
    if (m_pWndParent && m_pWndParent->GetSafeHwnd()) {
        m_pWndParent->InvalidateRect(&m_rect);
        m_pWndParent->UpdateWindow();
    }
}

void CKvoPDropDownToolbarButton::CopyFrom(const CKvoPToolbarButton& src) {
    // Fields of the source toolbar are copied only from another drop-down button; the user-button
    // flag is cleared in every case.
    CKvoPToolbarButton::CopyFrom(src);
    if (auto* other = DYNAMIC_DOWNCAST(CKvoPDropDownToolbarButton, const_cast<CKvoPToolbarButton*>(&src))) {
        m_pToolBar = other->m_pToolBar;
        m_strName = other->m_strName;
        m_iSelectedImage = other->m_iSelectedImage;
        m_bLocalUserButton = other->m_bLocalUserButton;
    }
    m_bUserButton = FALSE;
}

void CKvoPDropDownToolbarButton::Serialize(CArchive& ar) {
    CKvoPToolbarButton::Serialize(ar);
    if (ar.IsStoring()) {
        // After the base data: the source toolbar's resource id, the name and the selected image.
        ar << (DWORD)(m_pToolBar ? m_pToolBar->GetResourceID() : 0) << m_strName << (int)m_iSelectedImage;
        return;
    }
    DWORD toolbarId = 0;
    int image = 0;
    ar >> toolbarId >> m_strName >> image;
    m_iSelectedImage = image;
    m_pToolBar = nullptr;
    // 0 is stored for a button without a source: it never matches a toolbar.
    if (toolbarId == 0) return;
    // Relinks to a live drop-down toolbar with the same resource id and recomputes the image from
    // the id; with none found the button stays without a source and keeps the stored image.
    for (CKvoPToolBar* bar : CKvoPToolBar::GetAllToolbars()) {
        auto* dropDown = DYNAMIC_DOWNCAST(CKvoPDropDownToolBar, bar);
        if (dropDown && dropDown->GetSafeHwnd() && dropDown->GetResourceID() == toolbarId) {
            m_pToolBar = dropDown;
            SetDefaultCommand(m_nID);
            break;
        }
    }
}
