/*
 * Implements a thin bar docked along a frame edge that lays out an image, a text button and a
 * message on one line and paints them. Each setter stores its element and calls AdjustLayout,
 * which redoes the frame's docking and then RecalcLayout. RecalcLayout measures with the bar's
 * font and fills m_rectImage, m_rectButton, m_rectText and m_rectDrawText, and OnPaint draws only
 * what those rectangles hold, so layout must run before painting shows a change. OnNcCalcSize
 * reserves strips at the top and bottom, and OnNcPaint fills them through the visual manager. The
 * mouse handlers share the pressed, highlighted and tracked flags, and a press on a highlighted
 * button sends the button's command to the owner or the parent.
 */
#include "uiframework/frames/CaptionBar.h"
#include <algorithm>
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPCaptionBar, CKvoPControlBar)

BEGIN_MESSAGE_MAP(CKvoPCaptionBar, CKvoPControlBar)
ON_WM_CREATE()
ON_WM_PAINT()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSize)
ON_MESSAGE(WM_NCPAINT, OnNcPaint)
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_WM_RBUTTONUP()
ON_MESSAGE(WM_SETFONT, OnSetFont)
ON_MESSAGE(WM_GETFONT, OnGetFont)
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
END_MESSAGE_MAP()

namespace {

// The drop-down mark of a button with a command takes this much room at its right.
constexpr int kMenuArrowWidth = 10;

}  // namespace

CKvoPCaptionBar::~CKvoPCaptionBar() = default;

BOOL CKvoPCaptionBar::Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight) {
    // Stored before the window exists, so every later RecalcLayout uses it; -1 lets the height
    // follow the font and the image.
    m_nDefaultHeight = nHeight;
    // The low word holds the bar's own style bits; the window gets only the high word.
    const DWORD alignment = (dwStyle & CBRS_ALIGN_TOP) ? CBRS_ALIGN_TOP : CBRS_ALIGN_BOTTOM;
    if (!CKvoPControlBar::Create(nullptr, dwStyle & 0xFFFF0000, CRect(0, 0, 0, 0), pParentWnd, uID, 0)) return FALSE;
    // Clears every alignment bit and sets only top or bottom, so any style without CBRS_ALIGN_TOP,
    // a left or right one included, ends up at the bottom.
    SetBarStyle((GetBarStyle() & ~CBRS_ALIGN_ANY) | alignment);
    // Only a CKvoPFrameWnd parent takes the bar into its docking layout; with any other parent the
    // bar is not registered.
    if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, pParentWnd)) frame->AddControlBar(this);
    return TRUE;
}

int CKvoPCaptionBar::OnCreate(LPCREATESTRUCT) {
    // Default runs the base creation first; -1 aborts the window.
    if (Default() == -1) return -1;
    SetWindowText(L"Caption Bar");
    return 0;
}

// --- Elements ---------------------------------------------------------------------------

void CKvoPCaptionBar::SetButton(LPCWSTR lpszLabel, UINT uiCmdUI, int alignment) {
    // A null label becomes empty, and RecalcLayout skips an empty label, so this removes the
    // button.
    m_strBtnText = lpszLabel ? lpszLabel : L"";
    m_uiBtnID = uiCmdUI;
    m_btnAlignment = alignment;
    // AdjustLayout returns at once while m_hWnd is null, so setters called before Create only
    // store values for the first layout.
    AdjustLayout();
}

void CKvoPCaptionBar::EnableButton(BOOL bEnable) {
    m_bBtnEnabled = bEnable;
    // Enabling changes whether the drop-down mark is drawn and counted, which changes the button
    // width, hence the new layout.
    AdjustLayout();
}

void CKvoPCaptionBar::SetIcon(HICON hIcon, int alignment) {
    // GetImageSize and OnDrawImage look at the strip and the icon, so the old strip is cleared for
    // the new icon to be used alone.
    m_Bitmap.Clear();
    m_hIcon = hIcon;
    m_iconAlignment = alignment;
    AdjustLayout();
}

void CKvoPCaptionBar::SetBitmap(HBITMAP hBitmap, BOOL bStretch, int alignment) {
    // OnDrawImage draws the icon whenever one is set, so it is dropped for the bitmap to show.
    m_hIcon = nullptr;
    m_Bitmap.Clear();
    if (hBitmap) {
        BITMAP info{};
        ::GetObjectW(hBitmap, sizeof(info), &info);
        // The strip's image size is the whole bitmap, so the bitmap becomes a single image at
        // index 0, the one OnDrawImage draws.
        m_Bitmap.SetImageSize(CSize(info.bmWidth, info.bmHeight));
        m_Bitmap.AddImage(hBitmap);
    }
    m_bStretchImage = bStretch;
    m_iconAlignment = alignment;
    AdjustLayout();
}

void CKvoPCaptionBar::SetText(const CString& strText, int alignment) {
    m_strText = strText;
    m_textAlignment = alignment;
    AdjustLayout();
}

// --- Layout -----------------------------------------------------------------------------

CSize CKvoPCaptionBar::GetImageSize() const {
    // A loaded strip wins over the icon.
    if (m_Bitmap.GetCount() > 0) return m_Bitmap.GetImageSize();
    if (!m_hIcon) return CSize(0, 0);
    ICONINFO info{};
    // GetIconInfo hands back bitmap copies that the caller owns, which is why both are deleted
    // below.
    if (!::GetIconInfo(m_hIcon, &info)) return CSize(0, 0);
    BITMAP bitmap{};
    ::GetObjectW(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bitmap), &bitmap);
    // A monochrome icon keeps its AND and XOR masks stacked in one mask bitmap, so a 32x64 mask
    // gives a 32x32 image.
    CSize size(bitmap.bmWidth, info.hbmColor ? bitmap.bmHeight : bitmap.bmHeight / 2);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    return size;
}

HFONT CKvoPCaptionBar::GetFont() const {
    // Without a font from WM_SETFONT the global regular font is used.
    return m_hFont ? m_hFont : (HFONT)kvoGlobalData.m_fontRegular.GetSafeHandle();
}

CSize CKvoPCaptionBar::CalcFixedLayout(BOOL, BOOL) {
    RecalcLayout();
    // The width is oversized so the docking layout can stretch the bar across the frame; only the
    // height comes from the layout.
    return CSize(32767, m_nBarHeight);
}

void CKvoPCaptionBar::AdjustLayout() {
    if (!m_hWnd) return;
    // Docking may resize the bar first, so the layout below works on the resulting client area.
    if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, GetParent())) frame->AdjustDockingLayout();
    RecalcLayout();
    RedrawWindow();
}

void CKvoPCaptionBar::LimitToMargins(CRect& rect) const {
    CRect client;
    GetClientRect(&client);
    // Only left and right are limited; a rectangle lying wholly outside can end with right below
    // left.
    rect.left = std::max(rect.left, client.left + m_nMargin);
    rect.right = std::min(rect.right, client.right - m_nMargin);
}

// Example with offset 4: rect 10..200 and other 50..80 give 10..46 when bLeftOf is set, else
// 84..200.
void CKvoPCaptionBar::CutRect(CRect& rect, CRect other, BOOL bLeftOf) const {
    if (rect.IsRectEmpty() || other.IsRectEmpty()) return;
    other.InflateRect(m_nHorzElementOffset, m_nHorzElementOffset);
    if (bLeftOf)
        rect.right = std::min(rect.right, other.left);
    else
        rect.left = std::max(rect.left, other.right);
    // A fully covered rectangle becomes empty, so painting skips it.
    if (rect.right <= rect.left) rect.SetRectEmpty();
}

void CKvoPCaptionBar::RecalcLayout() {
    if (!m_hWnd) return;
    CClientDC dc(this);
    // Metrics and extents are measured with the bar's font; every return below puts the old font
    // back.
    HGDIOBJ oldFont = dc.SelectObject(GetFont());
    TEXTMETRICW tm{};
    ::GetTextMetricsW(dc.GetSafeHdc(), &tm);

    const CSize sizeImage = GetImageSize();
    // Example: text height 16, image 16, border 4, margin 4 give max(18, 16) + 4 + 8 = 30.
    m_nBarHeight = m_nDefaultHeight != -1
                       ? m_nDefaultHeight
                       : std::max((int)tm.tmHeight + 2, (int)sizeImage.cy) + m_nBorderSize + 2 * m_nMargin;

    CRect client;
    GetClientRect(&client);
    // All rectangles start empty, so removed elements and an empty client area leave nothing to
    // draw.
    m_rectImage.SetRectEmpty();
    m_rectText.SetRectEmpty();
    m_rectDrawText.SetRectEmpty();
    m_rectButton.SetRectEmpty();
    if (client.IsRectEmpty()) {
        dc.SelectObject(oldFont);
        return;
    }

    const int leftStart = client.left + m_nMargin, rightStart = client.right - m_nMargin;
    // nextLeft and nextRight move inward as left and right elements are placed; each centred
    // element takes half its width off center so the group ends up centred.
    int nextLeft = leftStart, nextRight = rightStart, center = client.Width() / 2;
    const BOOL hasImage = m_hIcon || m_Bitmap.GetCount() > 0;
    const BOOL hasArrow = m_uiBtnID != 0 && m_bBtnEnabled;
    int buttonWidth = 0;
    CSize sizeText(0, 0);

    auto finish = [&] { dc.SelectObject(oldFont); };

    if (hasImage) {
        // A smaller image is centred vertically; a taller one starts at the top margin.
        m_rectImage.top =
            sizeImage.cy < client.Height() ? client.Height() / 2 - sizeImage.cy / 2 : client.top + m_nMargin;
        // A stretched image runs down to the bottom margin whatever its own height.
        m_rectImage.bottom = m_bStretchImage ? client.bottom - m_nMargin : m_rectImage.top + sizeImage.cy;
        switch (m_iconAlignment) {
        case ALIGN_LEFT:
            m_rectImage.left = nextLeft;
            m_rectImage.right = nextLeft + sizeImage.cx;
            nextLeft = m_rectImage.right + m_nHorzElementOffset;
            break;
        case ALIGN_RIGHT:
            m_rectImage.right = nextRight;
            m_rectImage.left = nextRight - sizeImage.cx;
            nextRight = m_rectImage.left - m_nHorzElementOffset;
            break;
        // Only the centre cursor moves here; the place is set once all centred widths are known.
        case ALIGN_CENTER: center -= sizeImage.cx / 2; break;
        }
    }

    if (!m_strBtnText.IsEmpty()) {
        CSize sizeLabel;
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), m_strBtnText, m_strBtnText.GetLength(), &sizeLabel);
        // Example: a 60-pixel label with offset 4 and a drop-down mark gives 60 + 8 + 10 = 78.
        buttonWidth = sizeLabel.cx + 2 * m_nHorzElementOffset + (hasArrow ? kMenuArrowWidth : 0);
        m_rectButton.top = client.top;
        m_rectButton.bottom = client.bottom;
        switch (m_btnAlignment) {
        case ALIGN_LEFT:
            // With nothing to its left the button starts at the very edge.
            m_rectButton.left = nextLeft == leftStart ? client.left : nextLeft;
            m_rectButton.right = m_rectButton.left + buttonWidth;
            nextLeft = m_rectButton.right + m_nHorzElementOffset;
            break;
        case ALIGN_RIGHT:
            // As on the left, the button starts at the client edge, not at the margin, when
            // nothing is right-aligned yet.
            m_rectButton.right = nextRight == rightStart ? client.right : nextRight;
            m_rectButton.left = m_rectButton.right - buttonWidth;
            nextRight = m_rectButton.left - m_nHorzElementOffset;
            break;
        case ALIGN_CENTER: center -= buttonWidth / 2; break;
        // Any other alignment value ends the layout here, so text and centred placement are
        // skipped.
        default: finish(); return;
        }
    }

    if (!m_strText.IsEmpty()) {
        CRect measure = client;
        ::DrawTextW(dc.GetSafeHdc(), m_strText, m_strText.GetLength(), &measure, DT_CALCRECT | DT_VCENTER);
        sizeText = CSize(measure.Width(), measure.Height());
        m_rectText.top = client.Height() / 2 - sizeText.cy / 2;
        m_rectText.bottom = m_rectText.top + sizeText.cy;
        switch (m_textAlignment) {
        case ALIGN_LEFT:
            // The cursors are not advanced because the message is the last element placed from
            // each side.
            m_rectText.left = nextLeft;
            m_rectText.right = nextLeft + sizeText.cx;
            break;
        case ALIGN_RIGHT:
            m_rectText.right = nextRight;
            m_rectText.left = nextRight - sizeText.cx;
            break;
        case ALIGN_CENTER: center -= sizeText.cx / 2; break;
        default: finish(); return;
        }
        // The message can still overlap the image or button; that is settled later in
        // m_rectDrawText.
        LimitToMargins(m_rectText);
    }

    // Centred elements side by side from the centre cursor: image, button, message.
    if (hasImage && m_iconAlignment == ALIGN_CENTER) {
        m_rectImage.left = center;
        m_rectImage.right = center + sizeImage.cx;
        // Example: width 300, a 16-pixel image and 100-pixel message, both centred, give center
        // 150 - 8 - 50 = 92, the image at 92..108 and the message at 112..212.
        center = m_rectImage.right + m_nHorzElementOffset;
    }
    if (!m_strBtnText.IsEmpty() && m_btnAlignment == ALIGN_CENTER) {
        m_rectButton.left = center;
        m_rectButton.right = center + buttonWidth;
        center = m_rectButton.right + m_nHorzElementOffset;
    }
    if (!m_strText.IsEmpty() && m_textAlignment == ALIGN_CENTER) {
        m_rectText.left = center;
        m_rectText.right = center + sizeText.cx;
        LimitToMargins(m_rectText);
    }

    if (hasImage) {
        // Pushed in by a margin, an image that keeps its size moves instead of shrinking.
        const int width = m_rectImage.Width();
        LimitToMargins(m_rectImage);
        if (!m_bStretchImage && m_rectImage.Width() != width) {
            // The side that touches the left margin shows which edge was pushed. Example: width 16
            // and left pushed from 0 to 4 restores right to 20.
            if (m_rectImage.left == client.left + m_nMargin)
                m_rectImage.right = m_rectImage.left + width;
            else
                m_rectImage.left = m_rectImage.right - width;
        }
    }

    // A copy is cut for clipping the message, so m_rectButton keeps its full size for drawing and
    // hit tests.
    CRect button = m_rectButton;
    if (hasImage && !button.IsRectEmpty()) {
        // The button lies left of the image when the image is right-aligned, or centred with a
        // left-aligned button; when both are centred the button follows the image.
        const BOOL buttonLeftOfImage =
            m_iconAlignment == ALIGN_RIGHT || (m_iconAlignment == ALIGN_CENTER && m_btnAlignment == ALIGN_LEFT);
        CutRect(button, m_rectImage, buttonLeftOfImage);
        LimitToMargins(button);
    }
    // m_rectText keeps the measured place; only m_rectDrawText, cut clear of image and button, is
    // painted.
    m_rectDrawText = m_rectText;
    if (hasImage) {
        const BOOL textLeftOfImage =
            m_iconAlignment == ALIGN_RIGHT || (m_iconAlignment == ALIGN_CENTER && m_textAlignment == ALIGN_LEFT);
        CutRect(m_rectDrawText, m_rectImage, textLeftOfImage);
    }
    if (!m_strBtnText.IsEmpty()) {
        const BOOL textLeftOfButton =
            m_btnAlignment == ALIGN_RIGHT || (m_btnAlignment == ALIGN_CENTER && m_textAlignment == ALIGN_LEFT);
        CutRect(m_rectDrawText, button, textLeftOfButton);
    }
    finish();
}

// --- Non-client area and painting --------------------------------------------------------

LRESULT CKvoPCaptionBar::OnNcCalcSize(WPARAM, LPARAM lParam) {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    // Reserves one border strip at the top and one at the bottom of the client area.
    rect->top += m_nBorderSize;
    rect->bottom -= m_nBorderSize;
    // A window lower than both strips gets a zero-height client area rather than a negative one.
    if (rect->bottom < rect->top) rect->bottom = rect->top;
    return 0;
}

LRESULT CKvoPCaptionBar::OnNcPaint(WPARAM, LPARAM) {
    CWindowDC dc(this);
    CRect window, client;
    KvoGetNonClientRects(this, window, client);
    // Excluding the client area keeps the border fill inside the two strips.
    dc.ExcludeClipRect(&client);

    CRect bottom = window;
    bottom.top = bottom.bottom - m_nBorderSize;
    OnDrawBorder(&dc, bottom);
    CRect top = window;
    top.bottom = top.top + m_nBorderSize;
    OnDrawBorder(&dc, top);
    return 0;
}

void CKvoPCaptionBar::OnDrawBorder(CDC* pDC, CRect rect) {
    // The fill is widened by 2 pixels on each side so it reaches past the strip's ends.
    rect.InflateRect(2, 0);
    CKvoPVisualManager::GetInstance()->OnFillCaptionBar(pDC, rect, m_clrBarBorder, m_bFlatBorder);
}

void CKvoPCaptionBar::OnDrawBackground(CDC* pDC, CRect rect) {
    KvoBarFacts facts = GetFacts();
    // The bar's own background colour replaces the one in the facts before the look fills.
    facts.clrBackground = m_clrBarBackground;
    CKvoPVisualManager::GetInstance()->OnFillBarBackground(pDC, facts, rect, rect);
}

BOOL CKvoPCaptionBar::OnEraseBkgnd(CDC*) {
    // Nothing is erased here, because OnPaint fills the whole client area through the memory DC.
    return TRUE;
}

void CKvoPCaptionBar::OnPaint() {
    CPaintDC paint(this);
    CKvoPMemDC memDC(paint, this);
    CDC* pDC = &memDC.GetDC();
    CRect client;
    GetClientRect(&client);

    OnDrawBackground(pDC, client);
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    // (COLORREF)-1 takes the look's caption-bar text colour.
    const COLORREF text =
        m_clrBarText == (COLORREF)-1 ? CKvoPVisualManager::GetInstance()->GetCaptionBarTextColor() : m_clrBarText;
    const COLORREF oldText = pDC->SetTextColor(text);
    HGDIOBJ oldFont = pDC->SelectObject(GetFont());

    // Each element is drawn only when the last layout gave it a rectangle; font, colour and mode
    // are restored after.
    if (!m_rectButton.IsRectEmpty()) OnDrawButton(pDC, m_rectButton, m_strBtnText, m_bBtnEnabled);
    if (!m_rectDrawText.IsRectEmpty()) OnDrawText(pDC, m_rectDrawText, m_strText);
    if (!m_rectImage.IsRectEmpty()) OnDrawImage(pDC, m_rectImage);

    pDC->SelectObject(oldFont);
    pDC->SetTextColor(oldText);
    pDC->SetBkMode(oldMode);
}

void CKvoPCaptionBar::OnDrawButton(CDC* pDC, CRect rect, const CString& strButton, BOOL bEnabled) {
    const BOOL hasArrow = m_uiBtnID != 0 && bEnabled;
    CRect rectText = rect;
    // The label keeps the element spacing on both sides and room for the mark; DT_END_ELLIPSIS
    // shortens a label that does not fit.
    rectText.DeflateRect(m_nHorzElementOffset, 0);
    if (hasArrow) rectText.right -= kMenuArrowWidth;
    ::DrawTextW(pDC->GetSafeHdc(), strButton, strButton.GetLength(), &rectText,
                DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
    if (!hasArrow) return;

    // A small downward triangle in the text colour, right of the text.
    CRect area(rectText.right, rect.bottom - m_nMargin - kMenuArrowWidth, rect.right, rect.bottom - m_nMargin);
    const int centre = area.CenterPoint().x;
    area.DeflateRect(0, 3);
    const int third = area.Height() / 3;
    area.DeflateRect(third, third);
    const int h = area.Height();
    POINT triangle[3] = {{centre - h - 1, area.top}, {centre + h + 1, area.top}, {centre, area.bottom + 1}};
    CBrush brush(pDC->GetTextColor());
    CPen pen(PS_SOLID, 1, pDC->GetTextColor());
    CBrush* oldBrush = pDC->SelectObject(&brush);
    CPen* oldPen = pDC->SelectObject(&pen);
    pDC->Polygon(triangle, 3);
    pDC->SelectObject(oldPen);
    pDC->SelectObject(oldBrush);

    // A button without a mark returns above, so only one with a command and enabled gets a sunken
    // or raised frame.
    if (m_bBtnPressed || m_bBtnDown)
        pDC->Draw3dRect(&rect, kvoGlobalData.m_clrBarDkShadow, kvoGlobalData.m_clrBarHilite);
    else if (m_bBtnHighlighted)
        pDC->Draw3dRect(&rect, kvoGlobalData.m_clrBarHilite, kvoGlobalData.m_clrBarDkShadow);
}

void CKvoPCaptionBar::OnDrawText(CDC* pDC, CRect rect, const CString& strText) {
    ::DrawTextW(pDC->GetSafeHdc(), strText, strText.GetLength(), &rect, DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER);
}

void CKvoPCaptionBar::OnDrawImage(CDC* pDC, CRect rect) {
    // The icon is scaled to the rectangle, which is its own size unless stretched.
    if (m_hIcon) {
        ::DrawIconEx(pDC->GetSafeHdc(), rect.left, rect.top, m_hIcon, rect.Width(), rect.Height(), 0, nullptr,
                     DI_NORMAL);
        return;
    }
    if (m_Bitmap.GetCount() <= 0) return;
    CKvoPDrawState state;
    // Only image 0 of the strip is drawn, and nothing if BeginDraw fails.
    if (!m_Bitmap.BeginDraw(state, rect.Size())) return;
    m_Bitmap.Draw(pDC, rect.left, rect.top, 0);
    m_Bitmap.EndDraw(state);
}

// --- Messages ---------------------------------------------------------------------------

void CKvoPCaptionBar::OnSize(UINT nType, int cx, int cy) {
    CKvoPControlBar::OnSize(nType, cx, cy);
    // Every rectangle depends on the client size, so each resize lays out and repaints.
    RecalcLayout();
    RedrawWindow();
}

LRESULT CKvoPCaptionBar::OnSysColorChange(WPARAM, LPARAM) {
    return 0;
}

LRESULT CKvoPCaptionBar::OnSetFont(WPARAM wParam, LPARAM) {
    m_hFont = (HFONT)wParam;
    // New text metrics change the height and every width.
    AdjustLayout();
    return 0;
}

LRESULT CKvoPCaptionBar::OnGetFont(WPARAM, LPARAM) {
    return (LRESULT)m_hFont;
}

void CKvoPCaptionBar::InvalidateButton() {
    // Repaints just the button, and nothing when there is no button.
    if (!m_rectButton.IsRectEmpty()) RedrawWindow(&m_rectButton);
}

CWnd* CKvoPCaptionBar::CommandTarget() {
    CWnd* owner = GetOwner();
    // Commands and the context menu go to the owner, or to the parent when no owner is set.
    return owner ? owner : GetParent();
}

void CKvoPCaptionBar::OnMouseMove(UINT nFlags, CPoint point) {
    CKvoPControlBar::OnMouseMove(nFlags, point);
    // WM_MOUSELEAVE is requested once per entry; OnMouseLeave clears m_bTracked so the next move
    // asks again.
    if (!m_bTracked) {
        m_bTracked = TRUE;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
        KvoTrackMouse(&track);
    }
    // A label-only or disabled button never lights up.
    if (m_uiBtnID == 0 || !m_bBtnEnabled) return;
    const BOOL hot = m_rectButton.PtInRect(point);
    // Repaints only when the hover state flips; a move that leaves it unchanged keeps the pressed
    // flag too.
    if (hot == m_bBtnHighlighted) return;
    m_bBtnHighlighted = hot;
    // Entering with the left mouse button held shows the button pressed.
    m_bBtnPressed = (nFlags & MK_LBUTTON) && hot;
    InvalidateButton();
}

LRESULT CKvoPCaptionBar::OnMouseLeave(WPARAM, LPARAM) {
    m_bTracked = FALSE;
    // Clears the states so the button does not stay lit after the cursor leaves.
    if (m_bBtnPressed || m_bBtnHighlighted) {
        m_bBtnPressed = FALSE;
        m_bBtnHighlighted = FALSE;
        InvalidateButton();
    }
    return 0;
}

void CKvoPCaptionBar::OnLButtonDown(UINT nFlags, CPoint point) {
    CKvoPControlBar::OnLButtonDown(nFlags, point);
    // Acts only on a highlighted button, which needs an earlier OnMouseMove over it.
    if (m_uiBtnID == 0 || !m_bBtnEnabled || !m_bBtnHighlighted) return;
    m_bBtnPressed = TRUE;
    InvalidateButton();
    // The command goes out on the press.
    if (CWnd* target = CommandTarget()) target->SendMessage(WM_COMMAND, m_uiBtnID, 0);
}

void CKvoPCaptionBar::OnLButtonUp(UINT nFlags, CPoint point) {
    // Cleared on any release, even one that did not start on the button.
    m_bBtnPressed = FALSE;
    InvalidateButton();
    CKvoPControlBar::OnLButtonUp(nFlags, point);
}

void CKvoPCaptionBar::OnRButtonUp(UINT, CPoint point) {
    // In toolbar customise mode the default handling runs instead of the bar's context menu.
    if (CKvoPToolBar::IsCustomizeMode()) {
        Default();
        return;
    }
    // The context menu wants screen coordinates.
    ClientToScreen(&point);
    CKvoPControlBar::OnBarContextMenu(CommandTarget(), point);
}
