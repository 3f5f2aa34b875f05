/*
 * Implements two custom pen-bar buttons. The colour button draws the framework's face, then a
 * swatch of its colour inset 4 pixels, or grey without a colour. The width button owns a child
 * slider window: it recreates it when the button moves to another parent, centres it over the
 * button in OnMove and shows or hides it through ShowSlider, and draws nothing itself while it is
 * shown. The slider turns a click, or the end of a drag, into a width clamped to 1 to 20 and
 * passes it to the side-pane host found from its parent.
 */
#include "control/widgets/DrawExtPenButtons.h"

#include <algorithm>
#include "control/base/Colours.h"
#include "control/base/MemDC.h"
#include "control/res/ModuleBitmapIds.h"
#include "control/widgets/DrawExtPaint.h"
#include "control/widgets/SidePaneHost.h"
#include "platform/Archive.h"

IMPLEMENT_SERIAL(CDrawExtPenColorButton, CKvoPToolbarButton, 1)
IMPLEMENT_SERIAL(CDrawExtPenWidthButton, CKvoPToolbarButton, 1)

namespace {}  // namespace

// --- Pen colour button ----------------------------------------------------------------------

void CDrawExtPenColorButton::CopyFrom(const CKvoPToolbarButton& src) {
    CKvoPToolbarButton::CopyFrom(src);
    // The base copies the shared fields; colour and flag are copied only when the source is also a
    // pen colour button, otherwise this one keeps its own.
    if (auto* other = dynamic_cast<const CDrawExtPenColorButton*>(&src)) {
        m_color = other->m_color;
        m_bHasColor = other->m_bHasColor;
    }
}

void CDrawExtPenColorButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                    BOOL bCustomizeMode, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
    CKvoPToolbarButton::OnDraw(pDC, rect, pImages, bHorz, bCustomizeMode, bHighlight, bDrawBorder,
                               bGrayDisabledButtons);
    CRect swatch = rect;
    swatch.DeflateRect(4, 4);
    // A button 8 pixels or smaller in either direction leaves no room for a swatch.
    if (swatch.IsRectEmpty()) return;
    if (m_bHasColor)
        DrawSelectedSwatch(pDC->GetSafeHdc(), swatch, m_color);
    else
        pDC->FillSolidRect(&swatch, kColourGrey);
}

// --- Width slider ---------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CPenWidthSlider, CWnd)
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

BOOL CPenWidthSlider::Create(CWnd* pParent, UINT nID) {
    m_track.LoadResourceId(IDB_PEN_WIDTH_TRACK);
    m_thumb.LoadResourceId(IDB_PEN_WIDTH_THUMB);
    // The class has an arrow cursor and no background brush. The window is created without
    // WS_VISIBLE, so it stays hidden until it is shown.
    LPCWSTR className = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
    return CreateEx(0, className, L"", WS_CHILD, 0, 0, kWidth, kHeight, pParent->GetSafeHwnd(), (HMENU)(UINT_PTR)nID);
}

int CPenWidthSlider::WidthAt(int x) {
    // Two pixels of track per width step: x 0 or 1 gives width 1 and x 9 gives 5. An x below 0 or
    // past kMaxPosition is clamped first.
    return std::clamp(x, 0, kMaxPosition) / 2 + 1;
}

void CPenWidthSlider::SetWidth(int width) {
    // Every width is forced into 1 to 20, whether it comes from a click, a drag or a copied
    // button.
    m_width = std::clamp(width, 1, 20);
    if (m_hWnd) Invalidate(FALSE);
}

void CPenWidthSlider::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The max keeps the buffer at least 1 x 1 when the client area is empty.
    CMemDC buffer(&dc, std::max(1, client.Width()), std::max(1, client.Height()), kColourNearWhite);
    m_track.DrawAt(&buffer, 0, 0);
    // During a drag the thumb follows the clamped mouse x; otherwise ThumbLeft places it. The
    // thumb is drawn one pixel below the top.
    m_thumb.DrawAt(&buffer, m_bDragging ? m_dragPosition : ThumbLeft(), 1);
    ::BitBlt(dc, 0, 0, client.Width(), client.Height(), buffer, 0, 0, SRCCOPY);
}

void CPenWidthSlider::OnLButtonDown(UINT, CPoint point) {
    const int left = ThumbLeft();
    // A press on the 6-pixel-wide thumb starts a drag; a press anywhere else jumps straight to the
    // width under the click.
    if (point.x >= left && point.x < left + 6 && point.y >= 0 && point.y < kHeight) {
        m_bDragging = true;
        m_dragPosition = left;
        SetCapture();
        return;
    }
    ChooseWidth(WidthAt(point.x));
}

void CPenWidthSlider::OnMouseMove(UINT, CPoint point) {
    if (!m_bDragging) return;
    // A move only repaints the thumb; no width is chosen until the drag ends.
    m_dragPosition = std::clamp((int)point.x, 0, kMaxPosition);
    Invalidate(FALSE);
}

void CPenWidthSlider::OnLButtonUp(UINT, CPoint point) {
    if (!m_bDragging) return;
    m_dragPosition = std::clamp((int)point.x, 0, kMaxPosition);
    ReleaseCapture();  // ends the drag through WM_CAPTURECHANGED
}

LRESULT CPenWidthSlider::OnCaptureChanged(WPARAM, LPARAM) {
    // A drag ends wherever the capture goes: at the last position the thumb reached.
    if (!m_bDragging) return 0;
    // The flag is cleared first, so each drag chooses a width only once.
    m_bDragging = false;
    ChooseWidth(WidthAt(m_dragPosition));
    return 0;
}

void CPenWidthSlider::ChooseWidth(int width) {
    SetWidth(width);
    // The clamped m_width goes to the host; with no host found, only the slider changes.
    if (CSidePaneHost* frame = FindSidePaneHost(GetParent())) frame->SetPenWidth(m_width);
}

// --- Width button ---------------------------------------------------------------------------

CDrawExtPenWidthButton::~CDrawExtPenWidthButton() {
    if (m_slider.GetSafeHwnd()) m_slider.DestroyWindow();
}

void CDrawExtPenWidthButton::CopyFrom(const CKvoPToolbarButton& src) {
    CKvoPToolbarButton::CopyFrom(src);
    if (auto* other = dynamic_cast<const CDrawExtPenWidthButton*>(&src)) {
        // Only the shown flag and the width are copied; the copy's slider window is created when
        // the button gets a parent.
        m_bSliderShown = other->m_bSliderShown;
        m_slider.SetWidth(other->GetWidth());
    }
}

SIZE CDrawExtPenWidthButton::OnCalculateSize(CDC*, const CSize& sizeDefault, BOOL) {
    return CSize(kButtonWidth, sizeDefault.cy);
}

void CDrawExtPenWidthButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarButton::OnChangeParentWnd(pWndParent);
    // A slider parented to a different window, or left without a parent, is destroyed. The slider
    // is then recreated on the new parent with the stored visibility and placed over the button.
    if (m_slider.GetSafeHwnd() && (!pWndParent || ::GetParent(m_slider.GetSafeHwnd()) != pWndParent->GetSafeHwnd()))
        m_slider.DestroyWindow();
    if (pWndParent && pWndParent->GetSafeHwnd() && !m_slider.GetSafeHwnd()) {
        m_slider.Create(pWndParent, kSliderId);
        if (m_bSliderShown) m_slider.ShowWindow(SW_SHOWNOACTIVATE);
        OnMove();
    }
}

void CDrawExtPenWidthButton::OnMove() {
    if (!m_slider.GetSafeHwnd()) return;
    const CPoint centre = m_rect.CenterPoint();
    // The slider is centred on the button's rectangle, 2 pixels lower.
    m_slider.SetWindowPos(nullptr, centre.x - CPenWidthSlider::kWidth / 2, centre.y - CPenWidthSlider::kHeight / 2 + 2,
                          CPenWidthSlider::kWidth, CPenWidthSlider::kHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CDrawExtPenWidthButton::ShowSlider(BOOL show) {
    m_bSliderShown = show;
    if (m_slider.GetSafeHwnd()) m_slider.ShowWindow(show ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CDrawExtPenWidthButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages*, BOOL, BOOL, BOOL, BOOL, BOOL) {
    if (m_bSliderShown) return;  // the slider covers the button
    // The disabled look: a grey wedge in a 44 x 16 box centred in the button.
    const CPoint origin(rect.CenterPoint().x - CPenWidthSlider::kWidth / 2,
                        rect.CenterPoint().y - CPenWidthSlider::kHeight / 2);
    // A grey triangle from (2, 14) to (42, 14) and up to (42, 2) of the box, widening toward the
    // right.
    const POINT wedge[] = {
        {origin.x + 2, origin.y + 14}, {origin.x + 42, origin.y + 14}, {origin.x + 42, origin.y + 2}};
    HDC dc = pDC->GetSafeHdc();
    HPEN pen = ::CreatePen(PS_SOLID, 1, kColourGrey);
    HBRUSH brush = ::CreateSolidBrush(kColourGrey);
    // The old pen and brush are selected back before the new ones are deleted.
    HGDIOBJ oldPen = ::SelectObject(dc, pen);
    HGDIOBJ oldBrush = ::SelectObject(dc, brush);
    ::Polygon(dc, wedge, 3);
    ::SelectObject(dc, oldPen);
    ::SelectObject(dc, oldBrush);
    ::DeleteObject(pen);
    ::DeleteObject(brush);
}
