/*
 * Implements caption buttons that hand their state to the visual manager for drawing, and the
 * non-client helper of control bars. A button's size is the global caption-button size, or zero
 * when hidden, and its glyph id follows its hit id. CKvoPControlBarImpl works through m_pBar:
 * CalcNcSize turns the bar's inside rectangle into insets for WM_NCCALCSIZE, and DrawNcArea paints
 * border, background and, for a docked bar with CBRS_GRIPPER, the gripper placed by
 * GetGripperRect.
 */
#include "uiframework/frames/CaptionButton.h"
#include <algorithm>
#include "platform/Dc.h"
#include "uiframework/frames/ControlBar.h"
#include "uiframework/looks/GlobalData.h"

CSize CKvoPCaptionButton::GetSize() const {
    if (m_bHidden) return CSize(0, 0);
    CSize size;
    KvoGetCaptionButtonSize(size);
    return size;
}

int CKvoPCaptionButton::GetIconID(BOOL bHorz, BOOL bMaximized) const {
    // The menu glyph depends on orientation and maximized state, pin only on maximized state; both
    // close ids share one glyph, and unlisted ids give -1.
    switch (m_nHit) {
    case KvoHitMenu: return bHorz ? (bMaximized ? 9 : 1) : (bMaximized ? 13 : 7);
    case KvoHitPin: return bMaximized ? 15 : 16;
    case KvoHitClose:
    case KvoHitCloseFloating: return 5;
    case 23: return 27;
    case 24: return 28;
    case 25: return 13;
    default: return -1;
    }
}

KvoCaptionButtonFacts CKvoPCaptionButton::GetFacts(BOOL bHorz, BOOL bMaximized) const {
    KvoCaptionButtonFacts facts;
    facts.ptPos = m_ptOrg;
    facts.bHidden = m_bHidden;
    facts.bPushed = m_bPushed;
    // The look's highlight comes from m_bFocused.
    facts.bHighlighted = m_bFocused;
    facts.bDroppedDown = m_bDroppedDown;
    facts.clrCustom = m_clrForeground;
    facts.nGlyph = GetIconID(bHorz, bMaximized);
    return facts;
}

void CKvoPCaptionButton::OnDraw(CDC* pDC, BOOL bActive, BOOL, BOOL bMaximized, BOOL bDisabled) {
    if (m_bHidden) return;
    // The glyph is picked for horizontal orientation; the button is drawn disabled when the caller
    // asks or m_bEnabled is off.
    CKvoPVisualManager::GetInstance()->OnDrawCaptionButton(pDC, GetFacts(TRUE, bMaximized), bActive, FALSE, bMaximized,
                                                           bDisabled || !m_bEnabled, -1);
}

// --- Non-client painter ---------------------------------------------------------------------

void CKvoPControlBarImpl::CalcNcSize(RECT* pRect) const {
    CRect offsets(0, 0, 0, 0);
    BOOL horz = m_pBar->IsHorizontal();
    // Starting from a zero rectangle, what CalcInsideRect does to offsets becomes the insets added
    // below.
    m_pBar->CalcInsideRect(offsets, horz);
    // A horizontal, docked right-to-left bar with a gripper shifts its insets left by the gripper
    // margin.
    if (horz && (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL) && (m_pBar->GetBarStyle() & CBRS_GRIPPER) &&
        !(m_pBar->GetBarStyle() & CBRS_FLOATING))
        offsets.OffsetRect(-KVO_GRIPPER_MARGIN, 0);
    pRect->left += offsets.left;
    pRect->top += offsets.top;
    pRect->right += offsets.right;
    pRect->bottom += offsets.bottom;
}

void CKvoPControlBarImpl::GetGripperRect(CRect& rectGripper, BOOL bClientCoords) const {
    rectGripper.SetRectEmpty();
    if (!m_pBar->GetParentDockBar()) return;
    CRect window, client;
    m_pBar->GetWindowRect(&window);
    m_pBar->GetClientRect(&client);
    m_pBar->ClientToScreen(&client);
    rectGripper = window;
    // A vertical bar's gripper is the window strip above the client area; a horizontal one's lies
    // left of it, or right of it in right-to-left layout.
    if (!m_pBar->IsHorizontal()) {
        rectGripper.bottom = std::min(rectGripper.bottom, client.top - 1);
    } else if (m_pBar->GetExStyle() & WS_EX_LAYOUTRTL) {
        rectGripper.left = client.right - 1;
    } else {
        rectGripper.right = std::min(rectGripper.right, client.left - 1);
    }
    if (bClientCoords)
        m_pBar->ScreenToClient(&rectGripper);
    else
        rectGripper.OffsetRect(-window.left, -window.top);
}

void CKvoPControlBarImpl::DrawNcArea(HRGN hrgnUpdate) {
    HDC hdc = ::GetWindowDC(m_pBar->m_hWnd);
    if (!hdc) return;
    CDC dc;
    dc.Attach(hdc);
    CRect window, client;
    KvoGetNonClientRects(m_pBar, window, client);
    dc.ExcludeClipRect(&client);
    // (HRGN)1 means the whole window; a real update region is in screen coordinates, so a copy is
    // shifted to window coordinates and ANDed into the clip.
    if (hrgnUpdate && hrgnUpdate != (HRGN)1) {
        CRect screen;
        m_pBar->GetWindowRect(&screen);
        HRGN clip = ::CreateRectRgn(0, 0, 0, 0);
        ::CombineRgn(clip, hrgnUpdate, nullptr, RGN_COPY);
        ::OffsetRgn(clip, -screen.left, -screen.top);
        ::ExtSelectClipRgn(hdc, clip, RGN_AND);
        ::DeleteObject(clip);
    }
    KvoBarFacts facts = m_pBar->GetFacts();
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    CRect border = window;
    look->OnDrawBarBorder(&dc, facts, border);
    // Background and gripper are clipped to the border rectangle as it stands after the border
    // call.
    dc.IntersectClipRect(&border);
    look->OnFillBarBackground(&dc, facts, border, border, TRUE);
    if ((m_pBar->GetBarStyle() & CBRS_GRIPPER) && !(m_pBar->GetBarStyle() & CBRS_FLOATING)) {
        CRect gripper;
        GetGripperRect(gripper, FALSE);
        if (!gripper.IsRectEmpty())
            look->OnDrawBarGripper(&dc, gripper, (m_pBar->GetCurrentAlignment() & CBRS_ORIENT_HORZ) != 0, facts);
    }
    ::SelectClipRgn(hdc, nullptr);
    // Detach keeps the CDC from freeing the DC, which ReleaseDC returns, matching GetWindowDC.
    dc.Detach();
    ::ReleaseDC(m_pBar->m_hWnd, hdc);
}
