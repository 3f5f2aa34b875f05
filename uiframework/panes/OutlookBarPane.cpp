/*
 * Implements an outlook pane: a toolbar that stacks large buttons vertically, each centred with
 * its image above its label, over a solid colour or a tiled bitmap. Every pane draws from one
 * image list that the whole process shares. AddButton and RemoveAllButtons change m_Buttons, and
 * AdjustLocations then places each button from its OnCalculateSize result. DoPaint draws them
 * through OnDraw. m_iScrollOffset and m_iFirstVisibleButton move together through ScrollUp and
 * ScrollDown, which the two arrow child windows drive on a repeating timer. OnBeforeFloat records
 * the source bar, and Dock reads it back to move the page into another outlook window.
 */
#include "uiframework/panes/OutlookBarPane.h"
#include <algorithm>
#include <memory>
#include "platform/Archive.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/looks/MenuImages.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/panes/OutlookBar.h"
#include "uiframework/frames/ToolbarDragDrop.h"
#include "uiframework/looks/VisualManager.h"

namespace {

// Glyph indexes given to the up and down arrow buttons as m_nGlyph.
constexpr int kGlyphUp = 24;
constexpr int kGlyphDown = 13;
// Timer ids for the repeat scrolling that runs while an arrow is held, firing every
// kScrollRepeatMs milliseconds.
constexpr UINT_PTR kTimerScrollUp = 1;
constexpr UINT_PTR kTimerScrollDown = 2;
constexpr UINT kScrollRepeatMs = 200;
// Gap in pixels between an arrow and the client edges it sits against.
constexpr int kArrowMargin = 5;

// Built on its first call; after that every pane and button reads and adds to this one list.
CKvoPToolBarImages& SharedImages() {
    static CKvoPToolBarImages images;
    return images;
}

// The font the pane measures and draws its labels with.
HFONT RegularFont() {
    return (HFONT)kvoGlobalData.m_fontRegular.m_hObject;
}

}  // namespace

// Image size that all buttons are laid out with; while either side is zero or less,
// AdjustLocations uses the shared list's image size.
CSize CKvoPOutlookBarPane::s_sizeMaxImage{0, 0};

// --- the button -------------------------------------------------------------------------------

IMPLEMENT_SERIAL(CKvoPOutlookButton, CKvoPToolbarButton, VERSIONABLE_SCHEMA | 1)

BOOL CKvoPOutlookButton::CanBeDropped(CWnd* pTarget) {
    // Outlook buttons may only be dropped onto outlook panes; a null target is refused.
    return pTarget && pTarget->IsKindOf(RUNTIME_CLASS(CKvoPOutlookBarPane));
}

void CKvoPOutlookButton::OnChangeParentWnd(CWnd* pWndParent) {
    CKvoPToolbarButton::OnChangeParentWnd(pWndParent);
    // Becomes null when the new parent is not an outlook pane, and the button then falls back to
    // its own m_bText.
    m_pWndParentBar = DYNAMIC_DOWNCAST(CKvoPOutlookBarPane, pWndParent);
}

// In the vertical layout the width is the wrapped label width, capped at the offered width and at
// least the image width plus 4; the height is the offered height plus the label height plus 10.
// Example: offered (100, 32), three spaces 9 wide, so the box is 91 wide; the label wraps to 88 by
// 26; image 32 wide gives cx = max(min(100, 88), 36) = 88, cy = 32 + 26 + 10 = 68, and the whole
// text fits.
SIZE CKvoPOutlookButton::OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) {
    CSize size;
    const BOOL labels = m_pWndParentBar ? m_pWndParentBar->AreTextLabels() : m_bText;
    if (!bHorz) {
        const int spaces = pDC->GetTextExtent(L"   ", 3).cx;
        // The width of three spaces is held back as padding; max(1, …) keeps the box valid when
        // the offered width is tiny.
        CRect box(0, 0, std::max(1, (int)sizeDefault.cx - spaces), 32767);
        int textHeight = 0;
        int textWidth = 0;
        if (labels && !m_strText.IsEmpty()) {
            textHeight = pDC->DrawText(m_strText, &box, DT_CALCRECT | DT_WORDBREAK | DT_CENTER | DT_NOPREFIX);
            textWidth = box.Width();
        }
        size.cx = std::max(std::min((int)sizeDefault.cx, textWidth), (int)m_sizeImage.cx + 4);
        size.cy = sizeDefault.cy + textHeight + 10;
        // When a single word is wider than the offered width, OnDraw adds DT_END_ELLIPSIS.
        m_bIsWholeText = sizeDefault.cx >= textWidth;
    } else {
        // Horizontal layout: the label sits right of the image, the width is the offered width
        // plus the label width plus 10, and the height is clamped between the image height and the
        // offered height.
        CRect box(0, 0, 1, sizeDefault.cy);
        if (labels && !m_strText.IsEmpty())
            pDC->DrawText(m_strText, &box, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        else
            box.SetRectEmpty();
        size.cx = sizeDefault.cx + box.Width() + 10;
        size.cy = std::max(std::min((int)sizeDefault.cy, (int)box.Height()), (int)m_sizeImage.cy);
        m_bIsWholeText = TRUE;
    }
    return size;
}

void CKvoPOutlookButton::OnDraw(CDC* pDC, const CRect& rect, CKvoPToolBarImages* pImages, BOOL bHorz,
                                BOOL bCustomizeMode, BOOL bHighlight, BOOL, BOOL) {
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    const BOOL picture = m_pWndParentBar && m_pWndParentBar->IsBackImageInUse();
    const BOOL disabled = (m_nStyle & TBBS_DISABLED) != 0;
    const BOOL pressed = (m_nStyle & TBBS_PRESSED) != 0;
    const BOOL checked = (m_nStyle & TBBS_CHECKED) != 0;
    CSize extra = look->GetButtonExtraBorder();
    CRect rectButton = rect;
    int labelShiftX = 0, labelShiftY = 0;
    // An extra look border shrinks the button by half of it plus one on each side and shifts the
    // label by the full extra along the layout axis.
    if (m_bExtraSize && (extra.cx != 0 || extra.cy != 0)) {
        rectButton.DeflateRect(extra.cx / 2 + 1, extra.cy / 2 + 1);
        if (bHorz)
            labelShiftX = extra.cx;
        else
            labelShiftY = extra.cy;
    }
    CSize image = pImages ? pImages->GetImageSize() : CSize(0, 0);
    // A pressed button under the cursor draws its image one pixel down and right, except in
    // customize mode.
    int shift = bHighlight && pressed && !bCustomizeMode ? 1 : 0;
    CRect rectImage;
    CRect rectLabel;
    if (!bHorz) {
        const int x = rectButton.left + (rectButton.Width() - image.cx) / 2;
        rectImage = CRect(x, rectButton.top + 5, x + image.cx, rectButton.top + 5 + image.cy);
        rectLabel = CRect(rectButton.left, rectImage.bottom + 2, rectButton.right, rectButton.bottom);
    } else {
        const int y = rectButton.top + (rectButton.Height() - image.cy) / 2;
        rectImage = CRect(rectButton.left + 5, y, rectButton.left + 5 + image.cx, y + image.cy);
        rectLabel = CRect(rectButton.left + image.cx + 10, rectButton.top, rectButton.right, rectButton.bottom);
    }
    rectLabel.OffsetRect(labelShiftX, labelShiftY);
    CRect frame = rectImage;
    frame.InflateRect(2, 2);
    // Example: extra (6, 6) with no background picture inflates the frame by 2 and then by 2 more,
    // so it reaches 4 pixels around the image.
    if (!picture && m_bExtraSize) frame.InflateRect(extra.cx / 2 - 1, extra.cy / 2 - 1);
    // Without a picture the frame's inside is filled; over a picture only a 3D edge is drawn when
    // highlighted, so the tiled bitmap stays visible.
    if (!picture) {
        FillInterior(pDC, frame, bHighlight);
    } else if (bHighlight) {
        pDC->Draw3dRect(&frame, kvoGlobalData.m_clrBtnHilite, kvoGlobalData.m_clrBtnShadow);
    }
    if (pImages && GetImage() >= 0)
        pImages->Draw(pDC, rectImage.left + shift, rectImage.top + shift, GetImage(), disabled);
    if ((bHighlight || pressed || checked) && !bCustomizeMode) {
        // Checked, or pressed while under the cursor, draws as pressed; hot or pressed-but-away
        // draws as highlighted.
        const KvoButtonState state = checked || (pressed && bHighlight) ? KvoButtonPressed : KvoButtonHighlighted;
        look->OnDrawButtonBorder(pDC, GetFacts(), frame, state);
    }
    const BOOL labels = m_pWndParentBar ? m_pWndParentBar->AreTextLabels() : m_bText;
    if (!labels || m_strText.IsEmpty()) return;
    // (COLORREF)-1 means the pane has set no label colour of its own.
    const COLORREF own = m_pWndParentBar ? m_pWndParentBar->GetRegularColor() : (COLORREF)-1;
    COLORREF text;
    // Over a picture a disabled label is grayed; otherwise the label uses the pane's colour or the
    // window text colour. Without a picture the pane's colour applies only to enabled buttons, and
    // the look's colour for the state is used otherwise.
    if (picture) {
        text = disabled ? kvoGlobalData.m_clrGrayedText : own != (COLORREF)-1 ? own : kvoGlobalData.m_clrWindowText;
    } else {
        const KvoButtonState state = bHighlight             ? KvoButtonHighlighted
                                     : (pressed || checked) ? KvoButtonPressed
                                                            : KvoButtonNormal;
        text = !disabled && own != (COLORREF)-1 ? own : look->GetToolbarButtonTextColor(GetFacts(), state);
    }
    pDC->SetTextColor(text);
    UINT format = DT_CENTER | DT_WORDBREAK | DT_NOPREFIX;
    if (!m_bIsWholeText) format |= DT_END_ELLIPSIS;
    // Horizontal labels are centred vertically. Example: a label rect 40 tall and text 14 tall
    // moves the top down by 13.
    if (bHorz) {
        CRect measure = rectLabel;
        const int height = pDC->DrawText(m_strText, &measure, DT_CALCRECT | format);
        rectLabel.top += (rectLabel.Height() - height) / 2;
    }
    pDC->DrawText(m_strText, &rectLabel, format);
}

// --- the pane ---------------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CKvoPOutlookBarPane, CKvoPToolBar)

BEGIN_MESSAGE_MAP(CKvoPOutlookBarPane, CKvoPToolBar)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
ON_MESSAGE(WM_NCCALCSIZE, OnNcCalcSizePane)
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChangePane)
ON_WM_TIMER()
ON_WM_LBUTTONUP()
END_MESSAGE_MAP()

CKvoPOutlookBarPane::CKvoPOutlookBarPane() {
    // The button-shadow colour is the default, and OnSysColorChangePane restores it.
    m_clrBackColor = kvoGlobalData.m_clrBtnShadow;
    m_bTextLabels = TRUE;
    CKvoPToolBarImages& images = SharedImages();
    // The magenta transparency key is set on the shared list only while it has none, so a key set
    // by the program is kept.
    if (images.GetTransparentColor() == (COLORREF)-1) images.SetTransparentColor(RGB(255, 0, 255));
}

CKvoPOutlookBarPane::~CKvoPOutlookBarPane() = default;

CKvoPToolBarImages& CKvoPOutlookBarPane::GetSharedImages() {
    return SharedImages();
}

// The first bitmap added fixes the shared list's image size to its own dimensions, and later
// images are taken at that size. Returns the list's index for the image.
int CKvoPOutlookBarPane::AddImage(HBITMAP hBitmap) {
    CKvoPToolBarImages& images = SharedImages();
    if (images.GetCount() == 0 && hBitmap) {
        BITMAP bm{};
        if (::GetObjectW(hBitmap, sizeof bm, &bm)) images.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
    }
    return images.AddImage(hBitmap);
}

// Same as the bitmap overload, using the icon's colour bitmap. GetIconInfo hands back bitmaps that
// the caller must delete, hence the two DeleteObject calls. An icon without a colour bitmap leaves
// the size unchanged.
int CKvoPOutlookBarPane::AddImage(HICON hIcon) {
    CKvoPToolBarImages& images = SharedImages();
    if (images.GetCount() == 0 && hIcon) {
        ICONINFO info{};
        if (::GetIconInfo(hIcon, &info)) {
            BITMAP bm{};
            if (info.hbmColor && ::GetObjectW(info.hbmColor, sizeof bm, &bm))
                images.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
            if (info.hbmColor) ::DeleteObject(info.hbmColor);
            if (info.hbmMask) ::DeleteObject(info.hbmMask);
        }
    }
    return images.AddIcon(hIcon, TRUE);
}

BOOL CKvoPOutlookBarPane::Create(CWnd* pParentWnd, DWORD dwStyle, UINT uiID, DWORD dwKvoStyle) {
    m_uiPageId = uiID;
    if (!CKvoPToolBar::Create(pParentWnd, dwStyle, uiID)) return FALSE;
    m_dwPaneKvoStyle = dwKvoStyle;
    // The toolbar's creation gave back its gripper and borders: the pane has neither.
    SetBarStyle(GetBarStyle() & ~(CBRS_GRIPPER | CBRS_BORDER_ANY));
    // Along with the SetWindowPos below, whose SWP_FRAMECHANGED makes WM_NCCALCSIZE run again,
    // this takes the dropped borders out of the window frame.
    SetBorders(0, 0, 0, 0);
    ::SetWindowPos(m_hWnd, nullptr, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    return TRUE;
}

int CKvoPOutlookBarPane::OnCreate(LPCREATESTRUCT lpcs) {
    if (CKvoPToolBar::OnCreate(lpcs) == -1) return -1;
    ::SetWindowPos(m_hWnd, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The arrows are square windows of glyph size plus 6. They are created without WS_VISIBLE, and
    // AdjustLocations shows and places them.
    const CSize glyph = CKvoPMenuImages::Size();
    const CRect arrow(0, 0, glyph.cx + 6, glyph.cy + 6);
    for (auto [button, image] : {std::pair{&m_btnUp, kGlyphUp}, std::pair{&m_btnDown, kGlyphDown}}) {
        button->m_nGlyph = image;
        button->m_bPageButtonFace = FALSE;
        button->m_bDrawFocus = FALSE;
        // If either arrow cannot be created, the pane's whole creation fails.
        if (!button->Create(L"", WS_CHILD, arrow, this, (UINT)-1)) return -1;
    }
    return 0;
}

// Returns the button's index or -1. A null label becomes empty. The layout is recomputed, and the
// pane repaints only once its window exists.
int CKvoPOutlookBarPane::AddButton(int iImage, LPCWSTR lpszLabel, UINT uiCommand, int iInsertAt) {
    auto* button = new CKvoPOutlookButton;
    button->m_nID = uiCommand;
    button->m_nStyle = TBBS_BUTTON;
    button->m_iImage = iImage;
    button->m_strText = lpszLabel ? lpszLabel : L"";
    button->m_bText = TRUE;
    const int index = InsertButtonObject(button, iInsertAt);
    if (index < 0) return -1;
    AdjustLocations();
    if (m_hWnd) Invalidate();
    return index;
}

void CKvoPOutlookBarPane::RemoveAllButtons() {
    CKvoPToolBar::RemoveAllButtons();
    // Resets the scroll so that no offset or first-visible index is left pointing past the emptied
    // list.
    m_iScrollOffset = 0;
    m_iFirstVisibleButton = 0;
    AdjustLocations();
    if (m_hWnd) Invalidate();
}

// --- background -------------------------------------------------------------------------------

void CKvoPOutlookBarPane::SetBackImage(UINT uiImageID) {
    // The same id reloads nothing; id 0 leaves the pane on its solid colour, because LoadBackImage
    // then returns at once.
    if (uiImageID == m_uiBackImageId) return;
    m_bmpBack.Clear();
    m_bBackImageInUse = FALSE;
    m_uiBackImageId = uiImageID;
    LoadBackImage();
    if (m_hWnd) Invalidate();
}

void CKvoPOutlookBarPane::LoadBackImage() {
    if (m_uiBackImageId == 0) return;
    // The bitmap comes from the executable's own resources; LR_LOADMAP3DCOLORS maps its grays to
    // the current system 3D colours at load time.
    HBITMAP bitmap = (HBITMAP)::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(m_uiBackImageId), IMAGE_BITMAP,
                                           0, 0, LR_CREATEDIBSECTION | LR_LOADMAP3DCOLORS);
    if (!bitmap) return;
    BITMAP bm{};
    ::GetObjectW(bitmap, sizeof bm, &bm);
    m_bmpBack.SetImageSize(CSize(bm.bmWidth, bm.bmHeight));
    m_bmpBack.AddImage(bitmap);
    ::DeleteObject(bitmap);
    // The picture is used only above 8 bits per pixel and only if the list actually holds an
    // image; otherwise backgrounds are filled with m_clrBackColor.
    m_bBackImageInUse = kvoGlobalData.m_nBitsPerPixel > 8 && m_bmpBack.GetCount() > 0;
}

void CKvoPOutlookBarPane::SetBackColor(COLORREF color) {
    m_clrBackColor = color;
    if (m_hWnd) Invalidate();
}

// The tiles start at the fill rect's top-left corner, and the last column and row may run past its
// edges. Example: a 100 by 60 fill with a 32 by 32 tile draws 4 columns by 2 rows, 8 tiles.
void CKvoPOutlookBarPane::OnFillBackground(CDC* pDC, CRect rectFill) {
    if (!m_bBackImageInUse) {
        CBrush brush(m_clrBackColor);
        pDC->FillRect(&rectFill, &brush);
        return;
    }
    const CSize size = m_bmpBack.GetImageSize();
    // A zero tile size would never advance the loops below.
    if (size.cx <= 0 || size.cy <= 0) return;
    CKvoPDrawState ds;
    if (!m_bmpBack.BeginDraw(ds)) return;
    for (int x = rectFill.left; x < rectFill.right; x += size.cx)
        for (int y = rectFill.top; y < rectFill.bottom; y += size.cy) m_bmpBack.Draw(pDC, x, y, 0);
    m_bmpBack.EndDraw(ds);
}

// The background image is reloaded so that LR_LOADMAP3DCOLORS picks up the new system colours.
// This also puts any colour set by SetBackColor back to the button shadow.
LRESULT CKvoPOutlookBarPane::OnSysColorChangePane(WPARAM, LPARAM) {
    LRESULT result = Default();
    m_clrBackColor = kvoGlobalData.m_clrBtnShadow;
    if (m_uiBackImageId) {
        m_bmpBack.Clear();
        LoadBackImage();
    }
    Invalidate();
    return result;
}

// --- layout -----------------------------------------------------------------------------------

CSize CKvoPOutlookBarPane::CalcFixedLayout(BOOL, BOOL) {
    // Asks for exactly the current client size, so docking layout leaves the size the outlook
    // window gave; the result is empty before the window exists.
    CRect client;
    if (m_hWnd) GetClientRect(&client);
    return client.Size();
}

LRESULT CKvoPOutlookBarPane::OnNcCalcSizePane(WPARAM, LPARAM lParam) {
    auto* rect = reinterpret_cast<RECT*>(lParam);
    CRect inside(0, 0, 0, 0);
    // The insets that CalcInsideRect yields for an empty rect are added field by field, so
    // positive left and top values and negative right and bottom values shrink the client area.
    CalcInsideRect(inside, FALSE);
    rect->left += inside.left;
    rect->top += inside.top;
    rect->right += inside.right;
    rect->bottom += inside.bottom;
    return 0;
}

void CKvoPOutlookBarPane::ShowArrow(CKvoPOutlookScrollButton& button, BOOL bShow, int x, int y, int size) {
    if (!button.m_hWnd) return;
    if (bShow) {
        // The shown arrow is raised to the top of the z-order so that it lies over the buttons.
        button.SetWindowPos(&CWnd::wndTop, x, y, size, size, SWP_NOACTIVATE | SWP_SHOWWINDOW);
    } else {
        button.ShowWindow(SW_HIDE);
    }
    button.Invalidate();
}

// Stacks the buttons downward from the client top minus the scroll offset, each centred and
// separated by m_nExtraSpace, measuring labels in the regular font. Example: offset 0, spacing 4,
// and two buttons 68 tall put the tops at 4 and 76 and end y at 148; with the client bottom at 120
// the down arrow shows.
void CKvoPOutlookBarPane::AdjustLocations() {
    if (!m_hWnd) return;
    const CSize glyph = CKvoPMenuImages::Size();
    const int arrow = glyph.cx + 6;
    CRect client;
    GetClientRect(&client);

    CClientDC dc(this);
    HGDIOBJ oldFont = ::SelectObject(dc.m_hDC, RegularFont());
    const CSize image = SharedImages().GetImageSize();
    CSize maxImage = s_sizeMaxImage;
    if (maxImage.cx <= 0 || maxImage.cy <= 0) maxImage = image;
    // Buttons are offered the client width less 2 and the image height, plus the look's extra
    // border when extra size is available.
    CSize offered(client.Width() - 2, maxImage.cy);
    if (IsButtonExtraSizeAvailable()) {
        const CSize extra = CKvoPVisualManager::GetInstance()->GetButtonExtraBorder();
        offered.cx += extra.cx;
        offered.cy += extra.cy;
    }

    int y = client.top - m_iScrollOffset + m_nExtraSpace;
    for (CKvoPToolbarButton* item : m_Buttons) {
        auto* button = DYNAMIC_DOWNCAST(CKvoPOutlookButton, item);
        CRect rect;
        if (button) {
            button->m_bText = m_bTextLabels;
            button->m_sizeImage = maxImage;
            // Rebinds a button to this pane so that its label switch and colours come from here.
            if (button->m_pWndParentBar != this) button->OnChangeParentWnd(this);
            CSize size = button->OnCalculateSize(&dc, offered, FALSE);
            size.cx = std::min((int)size.cx, (int)client.Width() - 1);
            const int left = client.left + (client.Width() - size.cx) / 2;
            rect = CRect(left, y, left + size.cx, y + size.cy);
        } else {
            // Buttons of other kinds get a zero-height full-width rect and take up only the
            // spacing.
            rect = CRect(client.left, y, client.right, y);
        }
        if (rect != item->Rect()) item->SetRect(rect);
        y += rect.Height() + m_nExtraSpace;
    }
    ::SelectObject(dc.m_hDC, oldFont);

    // The up arrow needs a button scrolled away above, and the down arrow needs content running
    // past the bottom.
    m_bScrollDown = y > client.bottom;
    // Both arrows stay hidden while the client area is smaller than an arrow plus its margin in
    // either direction.
    const BOOL room = client.Width() >= arrow + kArrowMargin && client.Height() >= arrow + kArrowMargin;
    ShowArrow(m_btnUp, room && m_iFirstVisibleButton > 0, client.right - arrow - kArrowMargin,
              client.top + kArrowMargin, arrow);
    ShowArrow(m_btnDown, room && m_bScrollDown, client.right - arrow - kArrowMargin,
              client.bottom - arrow - kArrowMargin, arrow);
    // The highlight index is dropped because the button rects may have moved under the cursor.
    m_iHighlighted = -1;
    UpdateTooltips();
}

void CKvoPOutlookBarPane::OnSize(UINT nType, int cx, int cy) {
    // The pane takes the size its outlook window gives it and only places its buttons.
    CKvoPBaseToolBar::OnSize(nType, cx, cy);
    AdjustLocations();
    // Growing after a scroll pulls the content down until the last button reaches the bottom.
    while (m_iScrollOffset > 0 && !m_Buttons.empty() && m_Buttons.back()->Rect().bottom < cy) {
        const int before = m_iScrollOffset;
        ScrollUp();
        if (m_iScrollOffset == before) break;
    }
}

// --- scrolling --------------------------------------------------------------------------------

void CKvoPOutlookBarPane::ScrollUp() {
    // Steps back one button and removes its height plus spacing from the offset. Reaching the
    // first button, or going negative, clamps the offset to 0. With nothing left to scroll, the
    // state is reset and the up timer stops.
    if (m_iScrollOffset > 0 && m_iFirstVisibleButton > 0) {
        --m_iFirstVisibleButton;
        // The offset holds the heights of the buttons above the first one (and their spacing).
        m_iScrollOffset -= m_Buttons[m_iFirstVisibleButton]->Rect().Height() + m_nExtraSpace;
        if (m_iFirstVisibleButton == 0 || m_iScrollOffset < 0) m_iScrollOffset = 0;
        AdjustLocations();
        Invalidate();
        return;
    }
    m_iScrollOffset = 0;
    m_iFirstVisibleButton = 0;
    if (m_hWnd) KillTimer(kTimerScrollUp);
}

void CKvoPOutlookBarPane::ScrollDown() {
    // Needs m_bScrollDown from the last AdjustLocations and a button below the first visible one.
    // Example: a 68-tall button with spacing 4 adds 72 to the offset.
    if (m_bScrollDown && m_iFirstVisibleButton + 1 < GetCount()) {
        m_iScrollOffset += m_Buttons[m_iFirstVisibleButton]->Rect().Height() + m_nExtraSpace;
        ++m_iFirstVisibleButton;
        AdjustLocations();
        Invalidate();
        return;
    }
    if (m_hWnd) KillTimer(kTimerScrollDown);
}

void CKvoPOutlookBarPane::ScrollPageUp() {
    if (m_Buttons.empty()) return;
    CRect client;
    GetClientRect(&client);
    // The page size counts steps of the first visible button's height plus spacing, at least 1 so
    // the division never hits zero. Example: a 300-tall client and 72-pixel steps give 4 single
    // scrolls.
    const int step = m_nExtraSpace + std::max(1, (int)m_Buttons[m_iFirstVisibleButton]->Rect().Height());
    for (int i = client.Height() / step; i > 0; --i) ScrollUp();
}

void CKvoPOutlookBarPane::ScrollPageDown() {
    if (m_Buttons.empty()) return;
    CRect client;
    GetClientRect(&client);
    const int step = m_nExtraSpace + std::max(1, (int)m_Buttons[m_iFirstVisibleButton]->Rect().Height());
    for (int i = client.Height() / step; i > 0; --i) ScrollDown();
}

BOOL CKvoPOutlookBarPane::PreTranslateMessage(MSG* pMsg) {
    const UINT message = pMsg->message;
    if (message == WM_LBUTTONUP) {
        // Releasing the mouse anywhere ends repeat scrolling.
        KillTimer(kTimerScrollUp);
        KillTimer(kTimerScrollDown);
    }
    // Mouse messages over a visible arrow are passed to it in its own client coordinates and then
    // swallowed, so the toolbar never handles them as button clicks.
    if (message == WM_MOUSEMOVE || message == WM_LBUTTONDOWN || message == WM_LBUTTONUP) {
        CPoint point;
        ::GetCursorPos(&point);
        for (auto* button : {&m_btnDown, &m_btnUp}) {
            if (!button->m_hWnd || !button->IsWindowVisible()) continue;
            CRect rect;
            button->GetWindowRect(&rect);
            if (!rect.PtInRect(point)) continue;
            CPoint client = point;
            button->ScreenToClient(&client);
            button->SendMessage(message, pMsg->wParam, MAKELPARAM(client.x, client.y));
            if (message == WM_LBUTTONDOWN) {
                const BOOL down = button == &m_btnDown;
                // A press scrolls once straight away, and the timer repeats the scroll every
                // kScrollRepeatMs while the arrow stays pressed.
                SetTimer(down ? kTimerScrollDown : kTimerScrollUp, kScrollRepeatMs, nullptr);
                if (down)
                    m_bPageScrollMode ? ScrollPageDown() : ScrollDown();
                else
                    m_bPageScrollMode ? ScrollPageUp() : ScrollUp();
            }
            return TRUE;
        }
    }
    return CKvoPToolBar::PreTranslateMessage(pMsg);
}

void CKvoPOutlookBarPane::OnTimer(UINT_PTR nIDEvent) {
    if (nIDEvent == kTimerScrollUp) {
        // Each tick scrolls only while the arrow still reports itself pressed; other timer ids go
        // to the default handling.
        if (m_btnUp.IsPressed()) m_bPageScrollMode ? ScrollPageUp() : ScrollUp();
        return;
    }
    if (nIDEvent == kTimerScrollDown) {
        if (m_btnDown.IsPressed()) m_bPageScrollMode ? ScrollPageDown() : ScrollDown();
        return;
    }
    Default();
}

void CKvoPOutlookBarPane::OnLButtonUp(UINT nFlags, CPoint point) {
    CKvoPToolBar::OnLButtonUp(nFlags, point);
    // Sends itself WM_MOUSELEAVE after the release, as if the cursor had left the pane.
    if (m_hWnd) SendMessage(WM_MOUSELEAVE);
}

// --- painting ---------------------------------------------------------------------------------

void CKvoPOutlookBarPane::DoPaint(CDC* pDCPaint) {
    CRect client;
    GetClientRect(&client);
    // Paints through a memory DC; the background is filled even when there are no buttons.
    CKvoPMemDC memDC(*pDCPaint, this);
    CDC* pDC = &memDC.GetDC();
    OnFillBackground(pDC, client);
    if (m_Buttons.empty()) return;
    CKvoPToolBarImages& images = SharedImages();
    CKvoPDrawState ds;
    // Images are drawn only when the shared list has some and BeginDraw succeeds; otherwise
    // buttons get a null list and show labels only.
    const BOOL drawImages = images.GetCount() > 0 && images.BeginDraw(ds);
    pDC->SetTextColor(kvoGlobalData.m_clrBtnText);
    pDC->SetBkMode(TRANSPARENT);
    HGDIOBJ oldFont = ::SelectObject(pDC->m_hDC, RegularFont());
    // A locked pane paints as if not customizing.
    const BOOL customizing = IsCustomizeMode() && !m_bLocked;
    for (int i = 0; i < GetCount(); ++i) {
        CKvoPToolbarButton* button = m_Buttons[i];
        CRect meet;
        // Buttons scrolled wholly outside the client area are skipped.
        if (!meet.IntersectRect(button->Rect(), client)) continue;
        // A button is hot when it is highlighted or captured; while any button holds the capture,
        // only that one can be hot.
        const BOOL hot = (i == m_iHighlighted || i == m_iButtonCapture) &&
                         (m_iButtonCapture < 0 || m_iButtonCapture == i) && !customizing;
        // FALSE selects the vertical layout for every button.
        button->OnDraw(pDC, button->Rect(), drawImages ? &images : nullptr, FALSE, customizing, hot, TRUE, TRUE);
    }
    ::SelectObject(pDC->m_hDC, oldFont);
    if (drawImages) images.EndDraw(ds);
}

// --- buttons dragged between outlook panes ---------------------------------------------------

namespace {
BOOL CarriesOutlookButton(COleDataObject* pDataObject) {
    // The button is decoded only to test its kind, and unique_ptr deletes it on return.
    std::unique_ptr<CKvoPToolbarButton> button(KvoButtonFromDragData(pDataObject));
    return button && button->IsKindOf(RUNTIME_CLASS(CKvoPOutlookButton));
}
}  // namespace

DROPEFFECT CKvoPOutlookBarPane::OnDragOver(COleDataObject* pDataObject, DWORD dwKeyState, CPoint point) {
    if (!CarriesOutlookButton(pDataObject)) return DROPEFFECT_NONE;
    // Dragging over a visible arrow scrolls one step per OnDragOver call and refuses a drop there.
    for (auto [arrow, down] : {std::pair{&m_btnUp, FALSE}, std::pair{&m_btnDown, TRUE}}) {
        if (!arrow->m_hWnd || !arrow->IsWindowVisible()) continue;
        CRect rect;
        arrow->GetWindowRect(&rect);
        ScreenToClient(&rect);
        if (!rect.PtInRect(point)) continue;
        if (down)
            ScrollDown();
        else
            ScrollUp();
        return DROPEFFECT_NONE;
    }
    return CKvoPToolBar::OnDragOver(pDataObject, dwKeyState, point);
}

CKvoPToolbarButton* CKvoPOutlookBarPane::CreateDroppedButton(COleDataObject* pDataObject) {
    CKvoPToolbarButton* button = CKvoPToolBar::CreateDroppedButton(pDataObject);
    // Dropped buttons of other kinds are deleted and the drop makes nothing.
    if (button && !button->IsKindOf(RUNTIME_CLASS(CKvoPOutlookButton))) {
        delete button;
        return nullptr;
    }
    return button;
}

// --- moving a page to another outlook bar ------------------------------------------------------

void CKvoPOutlookBarPane::SetSourceBar(CKvoPOutlookBar* pBar) {
    // Holds the bar's HWND; Dock resolves it through FromHandlePermanent, which yields null once
    // no MFC object maps to that handle.
    m_hRecentOutlookWnd = pBar ? pBar->m_hWnd : nullptr;
}

BOOL CKvoPOutlookBarPane::OnBeforeFloat(CRect&, int nMethod) {
    // Only mouse floats are checked. A cursor still inside the parent's window refuses the float,
    // so the page is not torn off while the drag stays in place.
    if (nMethod != KvoDockByMouse) return TRUE;
    CWnd* parent = GetParent();
    if (!parent || !parent->m_hWnd) return TRUE;
    CRect rect;
    parent->GetWindowRect(&rect);
    CPoint cursor;
    ::GetCursorPos(&cursor);
    if (rect.PtInRect(cursor)) return FALSE;
    // The outlook bar holding the page: its parent, the outlook window's parent, or above a
    // docking pane that wraps the page.
    CKvoPOutlookBar* bar = nullptr;
    // Walks up the ancestors to the nearest outlook bar; the source stays null when there is none.
    for (CWnd* up = parent; up && !bar; up = up->GetParent()) bar = DYNAMIC_DOWNCAST(CKvoPOutlookBar, up);
    SetSourceBar(bar);
    return TRUE;
}

BOOL CKvoPOutlookBarPane::Dock(CKvoPBaseControlBar* pDockBar, LPCRECT, int nMethod) {
    CKvoPOutlookBar* target = nullptr;
    // Mouse docking targets the bar it is dropped on; any other method returns the page to the bar
    // recorded by OnBeforeFloat.
    if (nMethod == KvoDockByMouse)
        target = DYNAMIC_DOWNCAST(CKvoPOutlookBar, pDockBar);
    else if (m_hRecentOutlookWnd)
        target = DYNAMIC_DOWNCAST(CKvoPOutlookBar, CWnd::FromHandlePermanent(m_hRecentOutlookWnd));
    if (!target || !target->GetUnderlinedWindow()) return FALSE;
    CKvoPOutlookWnd* tabs = target->GetUnderlinedWindow();
    // A floating page moves into the target's outlook window first. Its mini frame is closed by a
    // posted message, so the frame goes only after this call returns.
    if (CKvoPMiniFrameWnd* frame = GetParentMiniFrame()) {
        SetParent(tabs);
        frame->PostMessage(WM_CLOSE);
    }
    // A page still held by another outlook window leaves it first, with the docking pane that
    // wrapped it there.
    CWnd* holder = this;
    // When a docking wrapper holds the page, the wrapper is what sits in the old outlook window.
    auto* wrapper = DYNAMIC_DOWNCAST(CKvoPDockingCBWrapper, GetParent());
    if (wrapper && wrapper->GetWrappedWnd() == this) holder = wrapper;
    // The old tab index is read before reparenting. The tab is then removed and the wrapper
    // destroyed, since the page now lives in the target. A page already under the target skips
    // this.
    if (auto* old = DYNAMIC_DOWNCAST(CKvoPOutlookWnd, holder->GetParent()); old && old != tabs) {
        const int index = old->GetTabFromHwnd(holder->m_hWnd);
        SetParent(tabs);
        if (index >= 0) old->RemoveTab(index);
        if (holder != this) holder->DestroyWindow();
    }
    CString label;
    GetWindowText(label);
    // The page's window text becomes its label, it stays detachable, and it is made active as the
    // last tab.
    target->AddTab(this, label, (UINT)-1, TRUE);
    tabs->SetActiveTab(tabs->GetTabsNum() - 1);
    return TRUE;
}
