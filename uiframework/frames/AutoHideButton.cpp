/*
 * A button on an auto-hide toolbar that stands for one docking bar. Create links the two both
 * ways. The button's size comes from the docking window's caption text and small icon, measured in
 * the orientation its alignment gives. Drawing hands the background and border to the visual
 * manager, then lays out the icon and text itself. With overlapping tabs, a button whose parent
 * bar is not active in its group gets a text extent of zero and, when it has an icon, shows only
 * that icon. ShowAttachedWindow slides the docking window in or out and keeps the parent bar's
 * active flag in step.
 */
#include "uiframework/frames/AutoHideButton.h"
#include <algorithm>
#include "uiframework/frames/AutoHideToolBar.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPAutoHideButton, CObject)

BOOL CKvoPAutoHideButton::s_bOverlappingTabs = TRUE;

BOOL CKvoPAutoHideButton::Create(CKvoPAutoHideToolBar* pParentBar, CKvoPDockingControlBar* pAutoHideWnd,
                                 DWORD dwAlignment) {
    m_pParentBar = pParentBar;
    m_pAutoHideWindow = pAutoHideWnd;
    // Only the alignment bits are kept, so GetBorderSize's switch can match one side.
    m_dwAlignment = dwAlignment & CBRS_ALIGN_ANY;
    if (pAutoHideWnd) pAutoHideWnd->SetAutoHideBar(pParentBar, this);
    // Placed at the origin; OnDraw recomputes it on each paint.
    m_rect = CRect(CPoint(0, 0), GetSize());
    m_bVisible = TRUE;
    return TRUE;
}

CSize CKvoPAutoHideButton::GetTextSize() const {
    // A missing link or window gives a zero text size, and GetSize then falls back to the frame,
    // margins and icon.
    if (!m_pAutoHideWindow || !m_pParentBar || !m_pAutoHideWindow->m_hWnd || !m_pParentBar->m_hWnd) return CSize(0, 0);
    CString text;
    m_pAutoHideWindow->GetWindowText(text);
    if (text.IsEmpty()) return CSize(0, 0);
    CClientDC dc(m_pParentBar);
    const BOOL horz = IsHorizontal();
    // Vertical buttons use the downward font, so the measured width becomes the button's height
    // below.
    CFont& font = horz ? kvoGlobalData.m_fontRegular : kvoGlobalData.m_fontVertDown;
    HGDIOBJ old = ::SelectObject(dc.m_hDC, font.m_hObject);
    CSize extent = dc.GetTextExtent(text, text.GetLength());
    ::SelectObject(dc.m_hDC, old);
    // An extent of 60x16 gives 62x18 when horizontal and 18x62 when vertical.
    CSize size = horz ? CSize(extent.cx + 2, extent.cy + 2) : CSize(extent.cy + 2, extent.cx + 2);
    if (s_bOverlappingTabs && !m_pParentBar->m_bActiveInGroup) {
        if (horz)
            size.cx = 0;
        else
            size.cy = 0;
    }
    return size;
}

CSize CKvoPAutoHideButton::GetSize() const {
    // The frame is two borders plus a margin; without a window the button is just this square.
    const int base = 2 * kBorderSize + kMarginSize;
    if (!m_pAutoHideWindow) return CSize(base, base);
    const CSize text = GetTextSize();
    CSize icon(0, 0);
    if (m_pAutoHideWindow->GetIcon(FALSE))
        icon = CSize(::GetSystemMetrics(SM_CXSMICON), ::GetSystemMetrics(SM_CYSMICON));
    const BOOL horz = IsHorizontal();
    int extra;
    // Three cases: no icon, an icon with text along the bar's direction, or an icon alone.
    if (icon.cx == 0 && icon.cy == 0)
        extra = kNoIconExtra + kMarginSize;
    else if (horz ? text.cx > 0 : text.cy > 0)
        extra = kTextMargin + (horz ? icon.cx : icon.cy);
    else
        extra = kMarginSize + 1;
    // Horizontally the text, extra and icon widths add up and the height is the larger of text and
    // icon; vertically the same with the axes swapped.
    CSize size = horz ? CSize(base + text.cx + extra + icon.cx, base + std::max(text.cy, icon.cy))
                      : CSize(base + std::max(text.cx, icon.cx), base + text.cy + icon.cy + extra);
    return size;
}

// The side facing the bar's edge gets no border: a left-aligned button has no left border, and top
// or any other alignment has no top border.
CRect CKvoPAutoHideButton::GetBorderSize() const {
    switch (m_dwAlignment) {
    case CBRS_ALIGN_LEFT: return CRect(0, 1, 1, 1);
    case CBRS_ALIGN_RIGHT: return CRect(1, 1, 0, 1);
    case CBRS_ALIGN_BOTTOM: return CRect(1, 1, 1, 0);
    default: return CRect(1, 0, 1, 1);
    }
}

void CKvoPAutoHideButton::OnFillBackground(CDC* pDC, CRect rect) {
    CKvoPVisualManager::GetInstance()->OnFillAutoHideButtonBackground(pDC, rect);
}

void CKvoPAutoHideButton::OnDrawBorder(CDC* pDC, CRect rectBounds, CRect rectBorderSize) {
    CKvoPVisualManager::GetInstance()->OnDrawAutoHideButtonBorder(pDC, rectBounds, rectBorderSize);
}

void CKvoPAutoHideButton::OnDraw(CDC* pDC) {
    // Recomputed on each paint, so a changed caption or icon takes effect without calling Create
    // again.
    m_rect = CRect(CPoint(0, 0), GetSize());
    const CRect border = GetBorderSize();
    OnFillBackground(pDC, m_rect);
    OnDrawBorder(pDC, m_rect, border);
    CRect content = m_rect;
    content.DeflateRect(border.left, border.top, border.right, border.bottom);
    content.DeflateRect(kMarginSize, kMarginSize);
    const BOOL horz = IsHorizontal();
    HICON icon = m_pAutoHideWindow ? m_pAutoHideWindow->GetIcon(FALSE) : nullptr;
    if (icon) {
        const int cx = ::GetSystemMetrics(SM_CXSMICON), cy = ::GetSystemMetrics(SM_CYSMICON);
        // The icon is centred across the button, and the text starts after it plus the text
        // margin.
        if (horz) {
            ::DrawIconEx(pDC->m_hDC, content.left, content.top + (content.Height() - cy) / 2, icon, cx, cy, 0, nullptr,
                         DI_NORMAL);
            content.left += cx + kTextMargin;
        } else {
            ::DrawIconEx(pDC->m_hDC, content.left + (content.Width() - cx) / 2, content.top, icon, cx, cy, 0, nullptr,
                         DI_NORMAL);
            content.top += cy + kTextMargin;
        }
    } else if (horz) {
        // Without an icon the text moves in by one more margin.
        content.left += kMarginSize;
    } else {
        content.top += kMarginSize;
    }
    CString text;
    if (m_pAutoHideWindow && m_pAutoHideWindow->m_hWnd) m_pAutoHideWindow->GetWindowText(text);
    const BOOL active = !s_bOverlappingTabs || !m_pParentBar || m_pParentBar->m_bActiveInGroup;
    // Returns when there is no text, or when the bar is inactive under overlapping tabs and an
    // icon exists, so such a button shows only its icon.
    if (text.IsEmpty() || !(active || !icon)) return;
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    const COLORREF oldColor = pDC->SetTextColor(CKvoPVisualManager::GetInstance()->GetAutoHideButtonTextColor());
    CFont& font = horz ? kvoGlobalData.m_fontRegular : kvoGlobalData.m_fontVertDown;
    HGDIOBJ oldFont = ::SelectObject(pDC->m_hDC, font.m_hObject);
    if (horz) {
        ::DrawTextW(pDC->m_hDC, text, text.GetLength(), &content, DT_SINGLELINE | DT_VCENTER);
    } else {
        TEXTMETRICW tm{};
        ::GetTextMetricsW(pDC->m_hDC, &tm);
        // The left edge sits (width − line height + 1) / 2 inside the right edge, e.g. width 20
        // and line height 16 give right − 2. DT_NOCLIP lets the text run past the 10-pixel-high
        // rectangle.
        CRect rect(content.right - (content.Width() - tm.tmHeight + 1) / 2, content.top, content.right,
                   content.top + 10);
        ::DrawTextW(pDC->m_hDC, text, text.GetLength(), &rect, DT_SINGLELINE | DT_VCENTER | DT_NOCLIP);
    }
    ::SelectObject(pDC->m_hDC, oldFont);
    // Colour and mode are restored after the font, so the DC leaves as it came in.
    pDC->SetTextColor(oldColor);
    pDC->SetBkMode(oldMode);
}

void CKvoPAutoHideButton::UnSetAutoHide(CKvoPDockingControlBar* pFirstBarInGroup) {
    // Without a docking window this does nothing.
    if (m_pAutoHideWindow) m_pAutoHideWindow->UnSetAutoHideMode(pFirstBarInGroup);
}

void CKvoPAutoHideButton::ShowAttachedWindow(BOOL bShow) {
    if (!m_pAutoHideWindow || !m_pParentBar) return;
    if (bShow) {
        // Slides only when the visibility would change, so repeated calls do not restart the
        // animation.
        if (!m_pAutoHideWindow->IsWindowVisible()) m_pAutoHideWindow->StartSlide(TRUE, TRUE);
        // Showing goes through SetActiveInGroup, while hiding below only clears the flag.
        m_pParentBar->SetActiveInGroup(TRUE);
    } else {
        if (m_pAutoHideWindow->IsWindowVisible()) m_pAutoHideWindow->StartSlide(FALSE, TRUE);
        m_pParentBar->m_bActiveInGroup = FALSE;
    }
}
