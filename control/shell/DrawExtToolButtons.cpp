/*
 * Implements the control's custom toolbar buttons: a split colour button with a colour bar, a pen
 * colour button with a swatch, and a pen width button that hosts a CPenWidthSlider child window.
 * The colour buttons draw their colour on top of the base drawing, and the colour button's arrow
 * forwards its drop-down command to the owner window. The width button creates the slider under
 * whatever parent window the toolbar gives it, keeps it over its own rectangle, and draws a grey
 * wedge while it is hidden. The slider maps mouse positions to widths 1-20, paints through an
 * off-screen buffer, and pushes each final width to the control through its owner's frame.
 */
#include "control/shell/DrawExtToolButtons.h"

#include <algorithm>

#include "control/base/MemDC.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/shell/DrawExtPaint.h"
#include "control/shell/QivMain.h"
#include "control/shell/Tavlix50Ctrl.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/Wnd.h"

IMPLEMENT_SERIAL(CDrawExtColorButton, CKvoPToolbarMenuButton, 1)

CDrawExtColorButton::CDrawExtColorButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText, BOOL bUserButton,
                                         CWnd* pOwner, UINT nDropDownId)
    : CKvoPToolbarMenuButton(uiID, hMenu, iImage, lpszText, bUserButton),
      m_pOwner(pOwner),
      m_nDropDownId(nDropDownId) {}

void CDrawExtColorButton::SetColor(COLORREF color) {
    // An unchanged colour returns early and causes no repaint. Otherwise the whole parent bar is
    // invalidated, but only when it has a window.
    if (color == m_color) return;
    m_color = color;
    if (CWnd* bar = GetParentWnd(); bar && bar->GetSafeHwnd()) bar->Invalidate();
}

void CDrawExtColorButton::CopyFrom(const CKvoPToolbarButton& src) {
    CKvoPToolbarMenuButton::CopyFrom(src);
    // The owner and drop-down command are taken over only when the source is also a colour button;
    // this override copies no colour state.
    const auto* colour = DYNAMIC_DOWNCAST(CDrawExtColorButton, const_cast<CKvoPToolbarButton*>(&src));
    if (!colour) return;
    m_pOwner = colour->m_pOwner;
    m_nDropDownId = colour->m_nDropDownId;
}

void CDrawExtColorButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                 BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    CKvoPToolbarMenuButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                                   bGrayDisabledButtons);
    // The bar is painted after the base drawing so it stays on top; without a colour it is grey.
    pDC->FillSolidRect(ColorBarRect(rect), m_bHasColor ? m_color : RGB(128, 128, 128));
}

BOOL CDrawExtColorButton::OnClick(CWnd* pWnd, BOOL bDelay) {
    // A split click away from the arrow returns FALSE and is left to base handling. Any other
    // click sends the drop-down command as WM_COMMAND when the owner has a window and the ID is
    // nonzero, and counts as handled either way.
    if (IsSplitClick(bDelay) && !IsCursorOnArrow(pWnd)) return FALSE;
    if (m_pOwner && m_pOwner->GetSafeHwnd() && m_nDropDownId) m_pOwner->SendMessage(WM_COMMAND, m_nDropDownId);
    return TRUE;
}

// --- pen colour ------------------------------------------------------------------------------

IMPLEMENT_SERIAL(CDrawExtPenColorButton, CKvoPToolbarButton, 1)

void CDrawExtPenColorButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    CKvoPToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                               bGrayDisabledButtons);
    const CRect swatch = SwatchRect(rect);
    if (m_bHasColor)
        DrawSelectedSwatch(pDC->GetSafeHdc(), swatch, m_color);
    else
        pDC->FillSolidRect(swatch, RGB(128, 128, 128));
}

// --- pen width slider ------------------------------------------------------------------------

BOOL CPenWidthSlider::Create(CWnd* pParent, UINT nID) {
    // The bitmaps are loaded first. The window is created hidden, because WS_VISIBLE is missing,
    // and the button shows it.
    m_track.LoadResourceId(IDB_PEN_WIDTH_TRACK);
    m_thumb.LoadResourceId(IDB_PEN_WIDTH_THUMB);
    return CWnd::Create(nullptr, L"", WS_CHILD, CRect(0, 0, kWidth, kHeight), pParent, nID);
}

int CPenWidthSlider::WidthAt(int x) {
    // Two pixels per width step: x = 0 gives 1, x = 7 gives 4, x = 38 or more gives 20, and a
    // negative x gives 1.
    return std::clamp(x, 0, kMaxPosition) / 2 + 1;
}

void CPenWidthSlider::SetPenWidth(int width) {
    m_nWidth = std::clamp(width, 1, kMaxPenWidth);
    // May be called before the window exists; in that case only the repaint is skipped.
    if (m_hWnd) Invalidate(FALSE);
}

void CPenWidthSlider::Paint(HDC target) {
    CRect client;
    GetClientRect(&client);
    // Painting off screen and copying with one BitBlt, together with ignoring WM_ERASEBKGND, stops
    // the thumb from flickering while it is dragged.
    CMemDC memory(CDC::FromHandle(target), client.Width(), client.Height(), RGB(254, 254, 254));
    m_track.DrawAt(&memory, 0, 0);
    // While dragging, the thumb follows the mouse; otherwise it sits at (width - 1) * 2, so width
    // 20 puts it at 38.
    m_thumb.DrawAt(&memory, m_bDragging ? m_nDragPos : (m_nWidth - 1) * 2, 1);
    ::BitBlt(target, 0, 0, client.Width(), client.Height(), memory.GetSafeHdc(), 0, 0, SRCCOPY);
}

void CPenWidthSlider::Press(int x) {
    const int thumb = (m_nWidth - 1) * 2;
    // A press on the thumb's six pixels starts a drag with mouse capture. A press anywhere else on
    // the track jumps to that width and applies it at once.
    if (x >= thumb && x < thumb + kThumbWidth) {
        m_bDragging = true;
        m_nDragPos = thumb;
        SetCapture();
        return;
    }
    SetPenWidth(WidthAt(x));
    Apply();
}

void CPenWidthSlider::Drag(int x) {
    if (!m_bDragging) return;
    m_nDragPos = std::clamp(x, 0, kMaxPosition);
    Invalidate(FALSE);
}

void CPenWidthSlider::Release(int x) {
    if (!m_bDragging) return;
    // The flag is cleared before ReleaseCapture, because the WM_CAPTURECHANGED that ReleaseCapture
    // sends would otherwise call Release a second time.
    m_bDragging = false;
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // The width comes from the release position, not from the last drag position.
    SetPenWidth(WidthAt(x));
    Apply();
}

void CPenWidthSlider::Apply() {
    // If any link is missing (owner, a frame of type CQivMain, or its control), the width is
    // dropped without effect.
    auto* frame = m_pOwner ? dynamic_cast<CQivMain*>(m_pOwner->GetFrame()) : nullptr;
    if (CTavlix50Ctrl* control = frame ? frame->GetControl() : nullptr) control->SetPenWidth(m_nWidth);
}

LRESULT CPenWidthSlider::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // The cast to short keeps the sign, so a drag left of the window gives a negative x, which the
    // clamps turn into 0.
    const int x = (short)LOWORD(lParam);
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = ::BeginPaint(m_hWnd, &ps);
        Paint(dc);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    // Nothing is erased; Paint covers the whole client area.
    case WM_ERASEBKGND: return TRUE;
    case WM_LBUTTONDOWN: Press(x); return 0;
    case WM_MOUSEMOVE: Drag(x); return 0;
    case WM_LBUTTONUP: Release(x); return 0;
    case WM_CAPTURECHANGED:
        // Another window took the mouse: the drag ends where the thumb is.
        if (m_bDragging && (HWND)lParam != m_hWnd) Release(m_nDragPos);
        break;
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- pen width button ------------------------------------------------------------------------

IMPLEMENT_SERIAL(CDrawExtPenWidthButton, CKvoPToolbarButton, 1)

CDrawExtPenWidthButton::CDrawExtPenWidthButton() = default;

CDrawExtPenWidthButton::CDrawExtPenWidthButton(UINT uiID) : CKvoPToolbarButton(uiID, -1, nullptr, FALSE, FALSE) {}

CDrawExtPenWidthButton::~CDrawExtPenWidthButton() {
    // The slider window lives only as long as the button.
    if (m_wndSlider.GetSafeHwnd()) m_wndSlider.DestroyWindow();
}

CRect CDrawExtPenWidthButton::SliderRect(const CRect& button) {
    const int left = button.left + (button.Width() - CPenWidthSlider::kWidth) / 2;
    // For a 60 x 24 button at the origin: left = (60 - 44) / 2 = 8 and top = 12 - 8 + 2 = 6, which
    // gives (8, 6, 52, 22).
    const int top = button.top + button.Height() / 2 - CPenWidthSlider::kHeight / 2 + 2;
    return CRect(left, top, left + CPenWidthSlider::kWidth, top + CPenWidthSlider::kHeight);
}

void CDrawExtPenWidthButton::SetWidth(int width) {
    m_wndSlider.SetPenWidth(width);
}

void CDrawExtPenWidthButton::ShowSlider(BOOL show) {
    m_bSliderShown = show;
    if (m_wndSlider.GetSafeHwnd()) m_wndSlider.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CDrawExtPenWidthButton::CopyFrom(const CKvoPToolbarButton& src) {
    CKvoPToolbarButton::CopyFrom(src);
    const auto* width = DYNAMIC_DOWNCAST(CDrawExtPenWidthButton, const_cast<CKvoPToolbarButton*>(&src));
    if (!width) return;
    m_bSliderShown = width->m_bSliderShown;
    m_nControlWidth = width->m_nControlWidth;
    m_dwStyle = width->m_dwStyle;
}

void CDrawExtPenWidthButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL) {
    // Under a shown slider nothing: the slider covers the button.
    if (m_bSliderShown) return;
    // A grey triangle rising to the right, drawn where the slider would be, stands in for the
    // width control while no slider is shown.
    const int left = rect.left + (rect.Width() - CPenWidthSlider::kWidth) / 2;
    const int top = rect.top + (rect.Height() - CPenWidthSlider::kHeight) / 2;
    const POINT wedge[3] = {{left + 2, top + 14}, {left + 42, top + 14}, {left + 42, top + 2}};
    CPen pen(PS_SOLID, 1, RGB(128, 128, 128));
    CBrush brush(RGB(128, 128, 128));
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    ::Polygon(pDC->GetSafeHdc(), wedge, 3);
    // The old pen and brush are selected back before the local pen and brush go out of scope and
    // are deleted.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
}

SIZE CDrawExtPenWidthButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL) {
    // The width is m_nControlWidth, 44 unless it was copied from another button; the height is the
    // toolbar's default.
    return CSize(m_nControlWidth, sizeDefault.cy);
}

void CDrawExtPenWidthButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarButton::OnChangeParentWnd(pWndParent);
    // A slider under a different parent, or with no parent, is destroyed. A new one is then
    // created only when the new parent has a window.
    if (m_wndSlider.GetSafeHwnd() &&
        (!pWndParent || ::GetParent(m_wndSlider.GetSafeHwnd()) != pWndParent->GetSafeHwnd()))
        m_wndSlider.DestroyWindow();
    if (!pWndParent || !pWndParent->GetSafeHwnd() || m_wndSlider.GetSafeHwnd()) return;
    m_wndSlider.Create(pWndParent, kSliderId);
    m_pFrame = pWndParent->GetTopLevelParent();
    // A new slider starts hidden, so the stored show flag is applied again and the slider is moved
    // over the button.
    ShowSlider(m_bSliderShown);
    OnMove();
}

void CDrawExtPenWidthButton::OnMove() {
    if (!m_wndSlider.GetSafeHwnd()) return;
    // m_rect is the button's own rectangle, so the slider is kept centred on it.
    const CRect place = SliderRect(m_rect);
    m_wndSlider.SetWindowPos(nullptr, place.left, place.top, place.Width(), place.Height(),
                             SWP_NOZORDER | SWP_NOACTIVATE);
}
