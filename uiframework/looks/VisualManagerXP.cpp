/*
 * Implements the XP look's flat painting: it turns the global bar and system colours into one
 * colour set of solid brushes and a pen, then paints bars, menus, buttons, tabs, panels, tasks
 * panes and planner parts with flat fills and one-pixel frames. UpdateXPColors builds that set
 * from the constructor and again after each system colour update, after the base look has
 * refreshed the global colours. On displays of 8 bits per pixel or fewer, or under black high
 * contrast, the set is taken straight from system colours. Most highlight fills go through the
 * virtual OnFillHighlightedArea, so a derived look can swap in its own fill while keeping the
 * frames and layout here. Bars inside dialogs are handed to the base look.
 */
#include "uiframework/looks/VisualManagerXP.h"
#include <algorithm>
#include <string>
#include "platform/Wnd.h"
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"

// Registers the class for dynamic creation, so the framework can build this look from its runtime
// class.
IMPLEMENT_DYNCREATE(CKvoPVisualManagerXP, CKvoPVisualManager)

int CKvoPVisualManagerXP::s_nMenuImageWidth = 16;

namespace {

// A one-pixel outline in a single colour: Draw3dRect gets the same colour for both edge pairs and
// leaves the inside unpainted.
void XpFrame(CDC* pDC, const CRect& r, COLORREF c) {
    pDC->Draw3dRect(&r, c, c);
}

// The previous pen is selected back so the device context is left as it was found. GDI's LineTo
// stops one pixel short of the end point.
void XpLine(CDC* pDC, CPen* pen, int x1, int y1, int x2, int y2) {
    CPen* old = pDC->SelectObject(pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(old);
}

// Builds a temporary pen for each call, for colours that have no stored pen.
void XpLine(CDC* pDC, COLORREF color, int x1, int y1, int x2, int y2) {
    CPen pen(PS_SOLID, 1, color);
    XpLine(pDC, &pen, x1, y1, x2, y2);
}

// The old handle is deleted first because a CBrush holds one handle at a time. This runs for every
// brush at each colour update.
void XpRecreate(CBrush& brush, COLORREF c) {
    brush.DeleteObject();
    brush.CreateSolidBrush(c);
}

// Reads a colour back out of a brush. The light face and floating frame colours are kept only in
// their brushes, so their getters use this.
COLORREF BrushColour(const CBrush& brush) {
    LOGBRUSH lb{};
    brush.GetLogBrush(&lb);
    return lb.lbColor;
}

// The test is strict: RGB(129, 200, 255) passes a limit of 128, but any channel equal to 128 fails
// it.
bool AllAbove(COLORREF c, int limit) {
    return GetRValue(c) > limit && GetGValue(c) > limit && GetBValue(c) > limit;
}

}  // namespace

// The XP defaults are set before the colour set is built. A temporary look skips the global
// refresh and derives its colours from whatever the global data already holds.
CKvoPVisualManagerXP::CKvoPVisualManagerXP(BOOL bTemporary) : CKvoPVisualManager(bTemporary) {
    m_nLook = 1;
    m_nMenuShadowDepth = 4;
    m_bMenuFlatLook = TRUE;
    m_bFadeInactiveImage = TRUE;
    m_bEmbossDisabledImage = FALSE;
    m_bShadowHighlightedImage = TRUE;
    // Copied as given into the tasks-pane metrics array.
    const int metrics[9] = {4, 4, 4, 0, 0, 0, 12, 5, 4};
    std::copy(metrics, metrics + 9, m_nTasksMetrics);
    m_nLookParameterD = 0;
    m_bRedrawParentOnSubmenu = TRUE;
    m_nPopupMenuBorderSize = 1;
    if (!bTemporary) kvoGlobalData.UpdateSysColors();
    UpdateXPColors();
}

CKvoPVisualManagerXP::~CKvoPVisualManagerXP() = default;  // the brushes and pen delete themselves

// Both cases send UpdateXPColors down its system-colour branch. The 2003 look uses the same test
// to fall back to XP painting.
BOOL CKvoPVisualManagerXP::IsReducedDisplay() {
    return kvoGlobalData.m_nBitsPerPixel <= 8 || kvoGlobalData.m_bIsBlackHighContrast;
}

COLORREF CKvoPVisualManagerXP::GetLightFaceColor() const {
    return BrushColour(m_brLightFace);
}
COLORREF CKvoPVisualManagerXP::GetFloatingFrameColor() const {
    return BrushColour(m_brFloatingFrame);
}

// Black text when every channel of the highlight is above 128, otherwise white. For example,
// RGB(200, 210, 230) gives black and RGB(49, 106, 197) gives white.
COLORREF CKvoPVisualManagerXP::TextOnHighlight(COLORREF c) const {
    return AllAbove(c, 128) ? RGB(0, 0, 0) : RGB(255, 255, 255);
}

// --- colour set

void CKvoPVisualManagerXP::OnUpdateSystemColors() {
    // The base refresh runs first, so the derivation below reads this update's global colours and
    // not the previous ones.
    CKvoPVisualManager::OnUpdateSystemColors();
    UpdateXPColors();
}

// A virtual hook, so a derived look can change the colour that the menu background is mixed from.
COLORREF CKvoPVisualManagerXP::GetMenuBackgroundBaseColor() {
    return kvoGlobalData.m_clrBarWindow;
}

// Computes the whole XP colour set and then rebuilds every brush and the separator pen from it.
// Painters read only the brushes and stored colours, so this must run before the first paint and
// after each colour change.
void CKvoPVisualManagerXP::UpdateXPColors() {
    const CKvoPGlobalData& g = kvoGlobalData;
    COLORREF lightFace, floatingFrame;
    // On reduced displays no colour is mixed. Highlights become the system highlight under high
    // contrast and the button face otherwise, so a low-colour display never needs a blended tint.
    if (IsReducedDisplay()) {
        const BOOL contrast = g.m_bIsBlackHighContrast;
        m_clrMenuBackground = g.m_clrBarWindow;
        m_clrImageColumn = g.m_clrBtnFace;
        m_clrHighlight = contrast ? g.m_clrHilite : g.m_clrBtnFace;
        m_clrPressedHighlight = contrast ? g.m_clrHilite : g.m_clrBtnFace;
        m_clrChecked = contrast ? g.m_clrHilite : g.m_clrBarWindow;
        m_clrRarelyUsed = contrast ? g.m_clrBtnFace : g.m_clrBarLight;
        m_clrDarkFace = g.m_clrBtnDkShadow;
        m_clrSeparator = m_clrGripper = m_clrStatusPaneBorder = floatingFrame = g.m_clrBtnShadow;
        lightFace = g.m_clrBtnFace;
        m_clrMenuBorder = g.m_clrBtnDkShadow;
    } else {
        // w is the menu base, f the bar face, s the bar shadow and k the system highlight colour.
        const COLORREF w = GetMenuBackgroundBaseColor(), f = g.m_clrBarFace, s = g.m_clrBarShadow, k = g.m_clrHilite;
        double h = 0, l = 0, sat = 0;
        // The face colour is split into hue, lightness and saturation, and the light face, image
        // column and dark face are rebuilt from it with changed lightness.
        CKvoPDrawManager::RgbToHls(f, &h, &l, &sat);
        // The menu background is the menu base with red, green and blue scaled by slightly
        // different factors.
        m_clrMenuBackground = CKvoPDrawManager::ScaleRgb(w, 0.976, 0.973, 0.969);
        double satLight;
        // The light face's saturation: from 0.1 upward it is doubled and capped at 1, so 0.3
        // becomes 0.6. Below 0.1 it gains 0.1, so 0.05 becomes 0.15, but an exact 0 stays 0 so a
        // grey face gives a grey light face.
        if (sat >= 0.1)
            satLight = std::min(2 * sat, 1.0);
        else
            satLight = sat == 0 ? 0 : std::min(sat + 0.1, 1.0);
        // Lightness is moved halfway to white: a face lightness of 0.8 gives 0.9.
        lightFace = CKvoPDrawManager::HlsToRgb(h, std::min((1 + l) / 2, 1.0), satLight);
        // Faces lighter than 0.9 are used as they are. Darker faces get 3% more lightness, capped
        // at 1, so 0.8 becomes 0.824.
        m_clrImageColumn = l > 0.9 ? f : CKvoPDrawManager::HlsToRgb(h, std::min(1.03 * l, 1.0), sat);
        m_clrRarelyUsed = CKvoPDrawManager::ScaleColor(m_clrImageColumn, 94);
        // Keeps the face's hue and saturation at 40% of its lightness.
        m_clrDarkFace = CKvoPDrawManager::HlsToRgb(h, 0.4 * l, sat);
        const COLORREF mb = m_clrMenuBackground;
        // One part system highlight to two parts menu background, per channel with integer
        // division. For k = (49, 106, 197) and a background of (248, 248, 247) this gives (181,
        // 200, 230), which is then scaled to form the highlight.
        const COLORREF blend3 = RGB((GetRValue(k) + 2 * GetRValue(mb)) / 3, (GetGValue(k) + 2 * GetGValue(mb)) / 3,
                                    (GetBValue(k) + 2 * GetBValue(mb)) / 3);
        m_clrHighlight = CKvoPDrawManager::ScaleColor(blend3, 105);
        m_clrPressedHighlight = CKvoPDrawManager::ScaleRgb(m_clrHighlight, 0.87, 0.87, 0.87);
        // One part highlight to five parts background. With the numbers above it gives (214, 224,
        // 238), paler than the hover highlight.
        m_clrChecked = RGB((GetRValue(k) + 5 * GetRValue(mb)) / 6, (GetGValue(k) + 5 * GetGValue(mb)) / 6,
                           (GetBValue(k) + 5 * GetBValue(mb)) / 6);
        m_clrSeparator = CKvoPDrawManager::ScaleRgb(f, 0.86, 0.86, 0.86);
        m_clrStatusPaneBorder = s;
        m_clrMenuBorder = CKvoPDrawManager::ScaleColor(f, 55);
        floatingFrame = CKvoPDrawManager::ScaleRgb(s, 0.85, 0.85, 0.85);
        m_clrGripper = CKvoPDrawManager::ScaleColor(s, 110);
    }
    // Every brush is rebuilt after all colours are known, so painters never mix colours from two
    // updates.
    XpRecreate(m_brImageColumn, m_clrImageColumn);
    XpRecreate(m_brRarelyUsed, m_clrRarelyUsed);
    XpRecreate(m_brMenuBackground, m_clrMenuBackground);
    XpRecreate(m_brLightFace, lightFace);
    XpRecreate(m_brHighlight, m_clrHighlight);
    XpRecreate(m_brPressedHighlight, m_clrPressedHighlight);
    XpRecreate(m_brChecked, m_clrChecked);
    XpRecreate(m_brFloatingFrame, floatingFrame);
    m_penSeparator.DeleteObject();
    m_penSeparator.CreatePen(PS_SOLID, 1, m_clrSeparator);
    // Both branches share this frame colour: the button dark shadow under black high contrast,
    // otherwise the system highlight.
    m_clrHighlightFrame = g.m_bIsBlackHighContrast ? g.m_clrBtnDkShadow : g.m_clrHilite;
    m_clrShadowArgument = (COLORREF)-1;
}

// --- the look's own slots

void CKvoPVisualManagerXP::OnFillOpenedMenuItem(CDC* pDC, CRect rect, const KvoButtonFacts&) {
    // An open menu button is painted in the image column colour and framed in the menu border
    // colour, so it matches the opened menu's column and border.
    pDC->FillRect(&rect, &m_brImageColumn);
    XpFrame(pDC, rect, m_clrMenuBorder);
}

// Picks the glyph tint for a caption button. A pushed button, lit or not, takes the pressed
// background. A lit button takes the hover background.
void CKvoPVisualManagerXP::DrawCaptionButtonGlyph(CDC* pDC, const KvoCaptionButtonFacts& button, int nGlyph,
                                                  BOOL bActive, BOOL bDisabled, const CRect& rect) {
    int tint;
    COLORREF background = (COLORREF)-1;
    if (button.bHighlighted)
        background = button.bPushed ? m_clrPressedHighlight : m_clrHighlight;
    else if (button.bPushed)
        background = m_clrPressedHighlight;
    // With a background, white is used when every channel is at most 192, so (150, 170, 190) gives
    // white and (181, 200, 230) gives black. With no background or custom colour, the tint follows
    // the caption: white when active.
    if (bDisabled)
        tint = CKvoPMenuImages::Gray;
    else if (background != (COLORREF)-1)
        tint = GetRValue(background) <= 192 && GetGValue(background) <= 192 && GetBValue(background) <= 192
                   ? CKvoPMenuImages::White
                   : CKvoPMenuImages::Black;
    else if (button.clrCustom != (COLORREF)-1)
        tint = AllAbove(button.clrCustom, 192) ? CKvoPMenuImages::White : CKvoPMenuImages::Black;
    else
        tint = bActive ? CKvoPMenuImages::White : CKvoPMenuImages::Black;
    CKvoPMenuImages::Draw(pDC, nGlyph, rect, tint);
}

// The gripper brushes are created lazily on first use and kept afterwards. Both are created
// together, so testing one handle is enough.
void CKvoPVisualManagerXP::CreateGripperBrushes() {
    if (m_brGripperHorz.m_hObject) return;
    // One-bit rows are padded to 16 bits.
    const WORD rowsHorz[8] = {0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00};
    const WORD rowsVert[8] = {0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
    CBitmap horz, vert;
    horz.CreateBitmap(8, 8, 1, 1, rowsHorz);
    vert.CreateBitmap(8, 8, 1, 1, rowsVert);
    m_brGripperHorz.CreatePatternBrush(&horz);
    m_brGripperVert.CreatePatternBrush(&vert);
}

// Only while the popup is open, the side facing the popup grows by 1 pixel if the popup is
// narrower than the button along their shared edge, else by 4. For a 60-pixel button dropping down
// a 150-pixel popup, the bottom grows by 4.
void CKvoPVisualManagerXP::ExtendMenuButtonRect(const KvoButtonFacts& button, CRect& rect) {
    if (!button.bPopupOpen) return;
    const bool vertical = button.nDropDirection == KvoDropDown || button.nDropDirection == KvoDropUp;
    const bool smaller = vertical ? button.sizePopup.cx < rect.Width() : button.sizePopup.cy < rect.Height();
    const int step = smaller ? 1 : 4;
    switch (button.nDropDirection) {
    case KvoDropDown: rect.bottom += step; break;
    case KvoDropUp: rect.top -= step; break;
    case KvoDropRight: rect.right += step; break;
    case KvoDropLeft: rect.left -= step; break;
    default: break;
    }
}

// A plain fill. Every highlight fill in this look goes through this virtual, which derived looks
// override.
void CKvoPVisualManagerXP::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush, const KvoButtonFacts*) {
    pDC->FillRect(&rect, pBrush);
}

// --- bars

void CKvoPVisualManagerXP::OnFillBarBackground(CDC* pDC, const KvoBarFacts& bar, CRect rectClient, CRect rectClip,
                                               BOOL bNCArea) {
    // An empty clip means the whole client area.
    if (rectClip.IsRectEmpty()) rectClip = rectClient;
    // Dialog bars, and Outlook panes that paint their own background, keep the base look's fill.
    if (bar.bInDialog || (bar.kind == KvoBarFacts::OutlookPane && bar.bOwnBackground)) {
        CKvoPVisualManager::OnFillBarBackground(pDC, bar, rectClient, rectClip, bNCArea);
        return;
    }
    switch (bar.kind) {
    case KvoBarFacts::ColorBar:
        pDC->FillRect(&rectClip, bar.bOwnBackground ? &m_brImageColumn : &m_brMenuBackground);
        return;
    case KvoBarFacts::Calculator:
    case KvoBarFacts::CalendarBar: pDC->FillRect(&rectClip, &m_brMenuBackground); return;
    case KvoBarFacts::PopupMenuBar: {
        pDC->FillRect(&rectClip, &m_brMenuBackground);
        if (bar.bPaletteMode) return;
        const int m = GetMenuImageMargin(), w = s_nMenuImageWidth;
        CRect column = rectClient;
        // The image column is w + 2m + 1 pixels wide, so a 16-pixel image and a margin of 2 give
        // 21. In add/remove mode it spans two image columns: 4m + 2w + 4, or 44 with the same
        // numbers.
        column.right = column.left + (bar.bAddRemoveMode ? 4 * m + 2 * w + 4 : w + 2 * m + 1);
        // The column is clipped so nothing outside the clip region is painted.
        column.IntersectRect(column, rectClip);
        pDC->FillRect(&column, &m_brImageColumn);
        return;
    }
    case KvoBarFacts::ToolBar:
    case KvoBarFacts::DropDownToolBar:
    case KvoBarFacts::OutlookPane: pDC->FillRect(&rectClip, &m_brImageColumn); return;
    case KvoBarFacts::AutoHideDockBar: pDC->FillRect(&rectClip, &m_brLightFace); return;
    default: CKvoPVisualManager::OnFillBarBackground(pDC, bar, rectClient, rectClip, bNCArea); return;
    }
}

// Paints each border edge named in the bar style as a one-pixel line in the bar face colour, then
// pulls the caller's rectangle in past those edges, since the rectangle is passed by reference.
void CKvoPVisualManagerXP::OnDrawBarBorder(CDC* pDC, const KvoBarFacts& bar, CRect& rect) {
    if (bar.bInDialog) {
        CKvoPVisualManager::OnDrawBarBorder(pDC, bar, rect);
        return;
    }
    // FillSolidRect changes the background colour of the device context, so it is saved here and
    // restored at the end.
    const COLORREF savedBk = pDC->GetBkColor();
    const COLORREF face = kvoGlobalData.m_clrBarFace;
    if (bar.dwStyle & CBRS_BORDER_LEFT) pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), face);
    if (bar.dwStyle & CBRS_BORDER_TOP) pDC->FillSolidRect(rect.left, rect.top, rect.Width(), 1, face);
    if (bar.dwStyle & CBRS_BORDER_RIGHT) pDC->FillSolidRect(rect.right - 1, rect.top, 1, rect.Height(), face);
    if (bar.dwStyle & CBRS_BORDER_BOTTOM) pDC->FillSolidRect(rect.left, rect.bottom - 1, rect.Width(), 1, face);
    if (bar.dwStyle & CBRS_BORDER_LEFT) ++rect.left;
    if (bar.dwStyle & CBRS_BORDER_TOP) ++rect.top;
    if (bar.dwStyle & CBRS_BORDER_RIGHT) --rect.right;
    if (bar.dwStyle & CBRS_BORDER_BOTTOM) --rect.bottom;
    pDC->SetBkColor(savedBk);
}

// Docking panes get a patterned band across the rectangle, less 4 pixels at each end, and their
// caption text. Toolbars get a 3-pixel patterned strip at the centre, 5 pixels in from each end.
void CKvoPVisualManagerXP::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, const KvoBarFacts& bar) {
    if (bar.bInDialog) {
        CKvoPVisualManager::OnDrawBarGripper(pDC, rect, bHorz, bar);
        return;
    }
    // The pattern brushes must exist before they are selected.
    CreateGripperBrushes();
    const bool pane = bar.kind == KvoBarFacts::DockingPane;
    CBrush* pattern;
    CRect strip = rect;
    if (pane) {
        strip.DeflateRect(4, 0);
        pattern = bHorz ? &m_brGripperVert : &m_brGripperHorz;
    } else if (bHorz) {
        // For a gripper from left 0 to right 7, the centre is 3 and the strip covers x from 2 to
        // 5.
        const int centre = (rect.left + rect.right) / 2;
        strip.SetRect(centre - 1, rect.top + 5, centre + 2, rect.bottom - 5);
        pattern = &m_brGripperHorz;
    } else {
        const int centre = (rect.top + rect.bottom) / 2;
        strip.SetRect(rect.left + 5, centre - 1, rect.right - 5, centre + 2);
        pattern = &m_brGripperVert;
    }
    // With a monochrome pattern brush, GDI paints the set bits in the text colour and the clear
    // bits in the background colour, so these two calls decide the gripper's colours.
    const COLORREF savedText = pDC->SetTextColor(m_clrGripper);
    const COLORREF savedBk =
        pDC->SetBkColor(pane || bar.kind == KvoBarFacts::MenuBar ? kvoGlobalData.m_clrBarFace : m_clrImageColumn);
    pDC->FillRect(&strip, pattern);
    // The pane's caption is drawn over the pattern. Opaque mode fills the text cell with the bar
    // face background, and the padding spaces widen that gap.
    if (pane) {
        const int savedMode = pDC->SetBkMode(OPAQUE);
        pDC->SetTextColor(kvoGlobalData.m_clrBarText);
        CFont* oldFont = pDC->SelectObject(bHorz ? &kvoGlobalData.m_fontVertDown : &kvoGlobalData.m_fontRegular);
        std::wstring text = std::wstring(L" ") + (bar.pszText ? bar.pszText : L"") + L" ";
        if (bHorz) {
            const int textHeight = kvoGlobalData.m_nTextHeightVert;
            // The vertical font runs downward, so x is taken from the strip's right edge so that
            // the text height sits in the middle of the strip.
            pDC->ExtTextOut(strip.right - (strip.Width() - textHeight + 1) / 2, strip.top, 0, nullptr, text.c_str(),
                            (UINT)text.size(), nullptr);
        } else {
            CRect textRect = strip;
            // Centres a single line vertically in the band.
            textRect.top += (strip.Height() - kvoGlobalData.m_nTextHeightHorz - 1) / 2;
            pDC->DrawText(text.c_str(), -1, &textRect, DT_SINGLELINE | DT_LEFT);
        }
        if (oldFont) pDC->SelectObject(oldFont);
        pDC->SetBkMode(savedMode);
    }
    pDC->SetTextColor(savedText);
    pDC->SetBkColor(savedBk);
}

// Uses the stored separator pen, which is rebuilt at every colour update.
void CKvoPVisualManagerXP::DrawSeparatorLine(CDC* pDC, int x1, int y1, int x2, int y2) {
    XpLine(pDC, &m_penSeparator, x1, y1, x2, y2);
}

// Horizontal bars get a vertical line at their centre, and vertical bars a horizontal one. In
// popup menus the line starts past the image column, and palette and add/remove modes change where
// it starts.
void CKvoPVisualManagerXP::OnDrawSeparator(CDC* pDC, const KvoBarFacts& bar, CRect rect, BOOL bHorz) {
    if (bar.bInDialog) {
        CKvoPVisualManager::OnDrawSeparator(pDC, bar, rect, bHorz);
        return;
    }
    if (bHorz) {
        const int x = (rect.left + rect.right) / 2;
        DrawSeparatorLine(pDC, x, rect.top, x, rect.bottom - 1);
        return;
    }
    const int y = (rect.top + rect.bottom) / 2;
    int x1 = rect.left, x2 = rect.right;
    if (bar.kind == KvoBarFacts::PopupMenuBar) {
        const int m = GetMenuImageMargin(), w = s_nMenuImageWidth;
        x1 = rect.left + m + w + 1;
        // When the separator ends within 50 pixels of the client's right edge, it is stretched to
        // that edge.
        if (bar.nClientRight - rect.right < 50) x2 = bar.nClientRight;
        if (bar.bPaletteMode) x1 = 0;
        // This test runs last, so add/remove mode wins over palette mode.
        if (bar.bAddRemoveMode) x1 = rect.left + 3 * m + 2 * w + 2;
    }
    DrawSeparatorLine(pDC, x1, y, x2, y);
}

// An active caption is grown by one pixel and filled with the active caption brush under a light
// pen; an inactive one uses the bar face and shadow. The returned colour is the one the caller
// should use for the caption text.
COLORREF CKvoPVisualManagerXP::OnDrawControlBarCaption(CDC* pDC, const KvoBarFacts&, BOOL bActive, CRect rect, CRect) {
    CKvoPGlobalData& g = kvoGlobalData;
    if (bActive) rect.InflateRect(1, 1);
    CPen pen(PS_SOLID, 1, bActive ? g.m_clrBarLight : g.m_clrBarShadow);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(bActive ? &g.m_brActiveCaption : &g.m_brBarFace);
    pDC->RoundRect(rect.left, rect.top, rect.right, rect.bottom, 2, 2);
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
    return bActive ? g.m_clrCaptionText : g.m_clrBarText;
}

// --- menus

void CKvoPVisualManagerXP::OnDrawMenuBorder(CDC* pDC, CKvoPPopupMenu*, CRect rect) {
    // Forwards to the facts-based painter with default-constructed facts.
    OnDrawPopupMenuBorder(pDC, KvoPopupMenuFacts(), rect);
}

// An outer ring in the menu border colour and an inner ring in the menu background. A one-pixel
// column then carries the image column colour up to the border.
void CKvoPVisualManagerXP::OnDrawPopupMenuBorder(CDC* pDC, const KvoPopupMenuFacts& menu, CRect rect) {
    XpFrame(pDC, rect, m_clrMenuBorder);
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    XpFrame(pDC, inner, m_clrMenuBackground);
    CRect column(rect.left + 1, rect.top + 1, rect.left + 2, rect.bottom - 2);
    pDC->FillRect(&column, &m_brImageColumn);

    // For a submenu, a two-pixel strip on the side facing the parent is filled in the image column
    // colour, but only when the parent joins the submenu and its opener shows as attached. Whether
    // the parent lies above or below decides the strip's vertical extent.
    if (menu.bHasParentMenu) {
        if (!menu.bParentJoinsSubmenu || !menu.bOpenerShowsAttached) return;
        CRect strip;
        if (menu.rectParentWindow.left <= menu.rectWindow.left)
            strip.SetRect(inner.left - 1, 0, inner.left + 1, 0);
        else
            strip.SetRect(inner.right - 1, 0, inner.right + 1, 0);
        if (menu.rectParentWindow.top > menu.rectWindow.top) {
            strip.top = inner.bottom - menu.nFirstItemHeight;
            strip.bottom = inner.bottom - 4;
        } else {
            strip.top = inner.top;
            strip.bottom = menu.nFirstItemBottom - 4;
        }
        if (!strip.IsRectEmpty()) pDC->FillRect(&strip, &m_brImageColumn);
        return;
    }
    // Joins the menu to the button that opened it by filling the gap in the frame on the edge
    // facing the button, inset one pixel at each end, in the image column colour.
    if (menu.bCustomizing || !m_bJoinButtonAndMenu || !menu.bOpenedByButton || !menu.bButtonAcceptsJoin) return;
    const CRect b = menu.rectButton;
    CRect segment;
    bool across = true;
    switch (menu.nDropDirection) {
    case KvoDropDown: segment.SetRect(b.left + 1, inner.top - 1, b.right - 1, inner.top); break;
    case KvoDropUp: segment.SetRect(b.left + 1, inner.bottom, b.right - 1, inner.bottom + 1); break;
    case KvoDropRight:
        segment.SetRect(inner.left - 1, b.top + 1, inner.left, b.bottom - 1);
        across = false;
        break;
    default:
        segment.SetRect(inner.right, b.top + 1, inner.right + 1, b.bottom - 1);
        across = false;
        break;
    }
    // No join is drawn when the button's edge is longer than the menu's edge plus 2. A button 80
    // wide against a menu whose inner width is 60 gives a segment of 78, which is more than 62, so
    // nothing is drawn.
    if (across ? segment.Width() > inner.Width() + 2 : segment.Height() > inner.Height() + 2) return;
    CRect grown = b;
    grown.InflateRect(1, 1);
    // The segment is clipped to the menu and to the button grown by one pixel, so the fill stays
    // where the two meet.
    segment.IntersectRect(CRect(segment), rect);
    segment.IntersectRect(CRect(segment), grown);
    if (!segment.IsRectEmpty()) pDC->FillRect(&segment, &m_brImageColumn);
}

void CKvoPVisualManagerXP::OnDrawMenuShadow(CDC* pDC, const CRect& rectClient, const CRect& rectOwner, int nDepth,
                                            int outerBrightness, int innerBrightness, CBitmap* pBmpSaveBottom,
                                            CBitmap* pBmpSaveRight, BOOL bRTL) {
    if (rectOwner.IsRectEmpty()) {
        CKvoPDrawManager dm(*pDC);
        dm.DrawShadow(rectClient, nDepth, outerBrightness, innerBrightness, pBmpSaveBottom, pBmpSaveRight,
                      m_clrShadowArgument, !bRTL);
        return;
    }
    // Compose the shadow off screen, put back the part that must stay unshaded and copy the
    // result once, so the shadow never covers the button that opened the menu.
    CRect area = rectClient;
    // The shadow falls right and below, so the work area grows by the shadow depth on those sides.
    area.right += nDepth;
    area.bottom += nDepth;
    CDC mem;
    // If the memory device context or bitmap cannot be made, no shadow is drawn at all.
    if (!mem.CreateCompatibleDC(pDC)) return;
    CBitmap bitmap;
    if (!bitmap.CreateCompatibleBitmap(pDC, area.Width(), area.Height())) return;
    CBitmap* old = mem.SelectObject(&bitmap);
    // The screen under the menu and its shadow is copied in first, so the shadow darkens what is
    // really there.
    mem.BitBlt(0, 0, area.Width(), area.Height(), pDC, area.left, area.top, SRCCOPY);
    CRect menu = rectClient;
    menu.OffsetRect(-area.left, -area.top);
    CKvoPDrawManager dm(mem);
    dm.DrawShadow(menu, nDepth, outerBrightness, innerBrightness, pBmpSaveBottom, pBmpSaveRight, m_clrShadowArgument,
                  !bRTL);
    // The owner's area is copied back from the screen after shading, which undoes the shadow over
    // the opening button.
    mem.BitBlt(rectOwner.left - area.left, rectOwner.top - area.top, rectOwner.Width(), rectOwner.Height(), pDC,
               rectOwner.left, rectOwner.top, SRCCOPY);
    pDC->BitBlt(area.left, area.top, area.Width(), area.Height(), &mem, 0, 0, SRCCOPY);
    // The original bitmap is selected back before the memory device context and the bitmap are
    // destroyed.
    mem.SelectObject(old);
}

// Fills the item with the highlight, or with the menu background when disabled, and frames it. The
// text colour is returned through clrText.
void CKvoPVisualManagerXP::OnHighlightMenuItem(CDC* pDC, const KvoButtonFacts& button, CRect rect, COLORREF& clrText) {
    const BOOL disabled = (button.nStyle & TBBS_DISABLED) != 0;
    CBrush* brush = disabled ? &m_brMenuBackground : &m_brHighlight;
    OnFillHighlightedArea(pDC, rect, brush, &button);
    XpFrame(pDC, rect, m_clrHighlightFrame);

    // When an attached popup is open, part of the item is painted as an opened button, stretched
    // 10 pixels on each side that passes the 200-pixel test between the owner frame and the popup.
    if (button.bShowsAttached && button.bPopupOpen) {
        CRect open = rect;
        if (button.rectOwnerFrame.left - button.rectPopup.left < 200) open.right += 10;
        if (button.rectOwnerFrame.right - button.rectPopup.right < 200) open.left -= 10;
        OnFillOpenedMenuItem(pDC, open, button);
    }
    const int m = GetMenuImageMargin(), w = s_nMenuImageWidth;
    // When the item starts between the margin and 2(m + w) + 1, the gap between the image column's
    // edge and the item is also filled and framed, so the highlight reaches back to the column.
    // Checked items start one pixel further right.
    if (button.bMenuInPopupBar && rect.left > m - 1 && rect.left <= 2 * (m + w) + 1) {
        const int x = w + 2 * m - 1 + ((button.nStyle & TBBS_CHECKED) ? 1 : 0);
        CRect gap(x, rect.top, rect.left + 1, rect.bottom);
        if (gap.left < gap.right) {
            XpFrame(pDC, gap, m_clrHighlightFrame);
            gap.DeflateRect(0, 1);
            OnFillHighlightedArea(pDC, gap, brush, &button);
        }
    }
    clrText = disabled ? kvoGlobalData.m_clrGrayedText : TextOnHighlight(m_clrHighlight);
}

void CKvoPVisualManagerXP::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rect) {
    // Only the strip over the image column is tinted, one pixel wider on the left.
    rect.right = rect.left + s_nMenuImageWidth + 2 * GetMenuImageMargin() + 2;
    rect.left -= 1;
    pDC->FillRect(&rect, &m_brRarelyUsed);
}

void CKvoPVisualManagerXP::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
    const COLORREF savedText = pDC->GetTextColor(), savedBk = pDC->GetBkColor();
    pDC->FillRect(&rect, &m_brMenuBackground);
    rect.DeflateRect(1, 1);
    OnFillHighlightedArea(pDC, rect, bIsActive ? &m_brHighlight : &m_brImageColumn, nullptr);
    CreateGripperBrushes();
    // The gripper is twice the image width but at least 20 pixels: 32 for a 16-pixel image.
    const int width = 2 * s_nMenuImageWidth >= 20 ? 2 * s_nMenuImageWidth : 20;
    const int inset = bIsActive ? 2 : 1;
    // Centred across the caption, and inset 2 pixels vertically when active, 1 when not.
    CRect bar(rect.left + (rect.Width() - width) / 2, rect.top + inset, 0, rect.bottom - inset);
    bar.right = bar.left + width;
    const CKvoPGlobalData& g = kvoGlobalData;
    pDC->SetTextColor(bIsActive ? g.m_clrBarDkShadow : g.m_clrBarShadow);
    pDC->SetBkColor(bIsActive ? m_clrHighlight : m_clrImageColumn);
    pDC->FillRect(&bar, &m_brGripperHorz);
    if (bIsActive) XpFrame(pDC, rect, g.m_clrBarDkShadow);
    pDC->SetTextColor(savedText);
    pDC->SetBkColor(savedBk);
}

// --- buttons

void CKvoPVisualManagerXP::OnFillButtonInterior(CDC* pDC, const KvoButtonFacts& button, CRect rect,
                                                KvoButtonState state) {
    // Only pressed and highlighted buttons get a fill.
    if (state != KvoButtonPressed && state != KvoButtonHighlighted) return;
    // While the toolbar is being customized, unless quick or locked, buttons stay unfilled.
    if (button.bCustomizing && !button.bQuickCustomizing && !button.bLocked) return;
    // Popup menu items keep the full rectangle only when highlighted. In every other case right
    // and bottom shrink by one to match the border that OnDrawButtonBorder draws.
    if (button.bMenuInPopupBar) {
        if (state != KvoButtonHighlighted) {
            rect.right--;
            rect.bottom--;
        }
    } else {
        // Toolbar buttons are filled here only when checked backgrounds are shown everywhere.
        if (!m_bCheckedBackgroundEverywhere) return;
        rect.right--;
        rect.bottom--;
    }
    // Later choices override earlier ones: a dropped-down menu button takes the image column, a
    // checked button takes the checked or pressed colour, and a disabled menu button ends on the
    // menu background.
    CBrush* brush = (button.nStyle & TBBS_PRESSED) && !button.bMenuInPopupBar ? &m_brPressedHighlight : &m_brHighlight;
    if (button.bMenuButton && !button.bMenuInPopupBar && button.bDroppedDown) {
        ExtendMenuButtonRect(button, rect);
        brush = &m_brImageColumn;
    }
    if (button.nStyle & TBBS_CHECKED) brush = state == KvoButtonHighlighted ? &m_brPressedHighlight : &m_brChecked;
    if (button.bMenuButton && (button.nStyle & TBBS_DISABLED)) brush = &m_brMenuBackground;
    // Unchecked buttons are filled inside their frame. Checked ones fill the whole rectangle.
    if (!(button.nStyle & TBBS_CHECKED)) rect.DeflateRect(1, 1);
    OnFillHighlightedArea(pDC, rect, brush, &button);
}

void CKvoPVisualManagerXP::OnDrawButtonBorder(CDC* pDC, const KvoButtonFacts& button, CRect rect,
                                              KvoButtonState state) {
    if (state != KvoButtonPressed && state != KvoButtonHighlighted) return;
    COLORREF colour = m_clrHighlightFrame;
    // This shrinks the rectangle in the same cases as OnFillButtonInterior, so frame and fill line
    // up.
    if (!button.bMenuInPopupBar || state != KvoButtonHighlighted) {
        rect.right--;
        rect.bottom--;
    }
    // A dropped-down menu button with a visible popup is framed in the menu border colour and
    // stretched toward the popup so it joins the menu. Its shadow is drawn only when button and
    // popup both cast shadows, outside customization and off reduced displays.
    if (button.bMenuButton && !button.bMenuInPopupBar && button.bDroppedDown && button.bPopupVisible) {
        colour = m_clrMenuBorder;
        ExtendMenuButtonRect(button, rect);
        if (m_bButtonCastsShadow && button.bPopupCastsShadow && !button.bCustomizing && !IsReducedDisplay()) {
            CKvoPDrawManager dm(*pDC);
            dm.DrawShadow(rect, m_nMenuShadowDepth, 100, 75, nullptr, nullptr, m_clrShadowArgument);
        }
    }
    // Checked popup menu items have their frame extended one pixel lower.
    if (button.bMenuInPopupBar && (button.nStyle & TBBS_CHECKED)) rect.bottom++;
    XpFrame(pDC, rect, colour);
}

COLORREF CKvoPVisualManagerXP::GetToolbarButtonTextColor(const KvoButtonFacts& button, KvoButtonState state) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // While customizing, a button counts as disabled when it cannot be edited. Otherwise its
    // disabled style decides.
    const BOOL disabled = button.bCustomizing ? !button.bEditable : (button.nStyle & TBBS_DISABLED) != 0;
    if (button.bOutlook) return disabled ? g.m_clrGrayedText : g.m_clrBarText;
    // A highlighted button that is also checked or pressed sits on a dark fill and gets the system
    // highlight text colour.
    if (state == KvoButtonHighlighted && (button.nStyle & (TBBS_CHECKED | TBBS_PRESSED))) return g.m_clrTextHilite;
    return CKvoPVisualManager::GetToolbarButtonTextColor(button, state);
}

// Unknown commands give -1, and OnDrawMenuSystemButton then paints nothing.
int CKvoPVisualManagerXP::SystemButtonGlyph(UINT uiSystemCommand) {
    switch (uiSystemCommand) {
    case SC_MINIMIZE: return 3;
    case SC_CLOSE: return 5;
    case SC_RESTORE: return 4;
    default: return -1;
    }
}

void CKvoPVisualManagerXP::OnDrawMenuSystemButton(CDC* pDC, CRect rect, UINT uiSystemCommand, UINT nStyle,
                                                  BOOL bHighlight) {
    const int glyph = SystemButtonGlyph(uiSystemCommand);
    if (glyph < 0) return;
    const BOOL disabled = (nStyle & TBBS_DISABLED) != 0;
    // Disabled buttons are never filled or framed, even when highlighted.
    if (bHighlight && !disabled) {
        OnFillHighlightedArea(pDC, rect, (nStyle & TBBS_PRESSED) ? &m_brPressedHighlight : &m_brHighlight, nullptr);
        XpFrame(pDC, rect, m_clrHighlightFrame);
    }
    CKvoPMenuImages::Draw(pDC, glyph, rect,
                          disabled     ? CKvoPMenuImages::Gray
                          : bHighlight ? CKvoPMenuImages::White
                                       : CKvoPMenuImages::Black);
}

void CKvoPVisualManagerXP::OnDrawCaptionButton(CDC* pDC, const KvoCaptionButtonFacts& button, BOOL bActive, BOOL, BOOL,
                                               BOOL bDisabled, int nImageID) {
    // A hidden button keeps a zero size, so its rectangle is empty and nothing lands on screen.
    CSize size(0, 0);
    if (!button.bHidden) KvoGetCaptionButtonSize(size);
    CRect rect(button.ptPos, size);
    const BOOL lit = button.bPushed || button.bHighlighted || button.bDroppedDown;
    // Pressed while hot or dropped down gives the pressed fill. Any other lit state gives the
    // hover fill. The frame is drawn after the glyph so the glyph cannot cover it.
    if (button.bPushed && (button.bHighlighted || button.bDroppedDown) && !bDisabled)
        OnFillHighlightedArea(pDC, rect, &m_brPressedHighlight, nullptr);
    else if (lit && !bDisabled)
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
    DrawCaptionButtonGlyph(pDC, button, nImageID == -1 ? button.nGlyph : nImageID, bActive, bDisabled, rect);
    if (lit && !bDisabled) XpFrame(pDC, rect, kvoGlobalData.m_clrBarDkShadow);
}

void CKvoPVisualManagerXP::OnDrawStatusBarPaneBorder(CDC* pDC, CRect rect, UINT, UINT nStyle) {
    // Panes marked without borders are skipped. Popped-out panes are lightened before framing.
    if (nStyle & SBPS_NOBORDERS) return;
    if (nStyle & SBPS_POPOUT) {
        CKvoPDrawManager dm(*pDC);
        dm.HighlightRect(rect);
    }
    XpFrame(pDC, rect, m_clrStatusPaneBorder);
}

void CKvoPVisualManagerXP::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                 BOOL bIsHighlighted) {
    const COLORREF savedText = pDC->GetTextColor();
    // A dropped or hot button takes the highlight fill with a one-pixel line on its left in the
    // frame colour, separating it from the edit part. Otherwise it is bar face framed in the
    // window colour.
    if (bIsDropped || bIsHighlighted) {
        OnFillHighlightedArea(pDC, rect, bIsDropped ? &m_brPressedHighlight : &m_brHighlight, nullptr);
        pDC->FillSolidRect(rect.left, rect.top, 1, rect.Height(), m_clrHighlightFrame);
    } else {
        pDC->FillRect(&rect, &kvoGlobalData.m_brBarFace);
        XpFrame(pDC, rect, kvoGlobalData.m_clrWindow);
    }
    CRect glyph = rect;
    // The arrow is drawn one pixel right and down from the button's rectangle.
    glyph.OffsetRect(1, 1);
    int tint = CKvoPMenuImages::Black;
    // The arrow is white only when the box is both dropped and hot.
    if (bDisabled)
        tint = CKvoPMenuImages::Gray;
    else if (bIsDropped && bIsHighlighted)
        tint = CKvoPMenuImages::White;
    CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::DownArrow, glyph, tint);
    pDC->SetTextColor(savedText);
}

void CKvoPVisualManagerXP::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL, BOOL bIsDropped, BOOL bIsHighlighted) {
    // Idle combos get no extra frame. Otherwise a highlight frame is drawn one pixel inside the
    // rectangle.
    if (!bIsDropped && !bIsHighlighted) return;
    rect.DeflateRect(1, 1);
    XpFrame(pDC, rect, m_clrHighlightFrame);
}

// --- tabs

void CKvoPVisualManagerXP::OnEraseTabsArea(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &m_brLightFace);
}

void CKvoPVisualManagerXP::OnEraseTabsAreaOf(CDC* pDC, CRect rect, const KvoTabFacts& tab) {
    // Flat tab windows keep the base look's erase. Other shapes use the button face when plain,
    // else the light face.
    if (tab.shape == KvoTabFacts::Flat)
        CKvoPVisualManager::OnEraseTabsArea(pDC, rect);
    else
        pDC->FillRect(&rect, tab.bPlainFace ? &kvoGlobalData.m_brBtnFace : &m_brLightFace);
}

void CKvoPVisualManagerXP::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, const KvoTabFacts& tab) {
    // Only rectangular, uncoloured tabs are drawn here. Every other tab goes to the base look.
    if (tab.shape != KvoTabFacts::Rectangular || tab.bColored) {
        CKvoPVisualManager::OnDrawTab(pDC, rect, iTab, bIsActive, tab);
        return;
    }
    KvoTabFrameColors colors;
    GetTabFrameColors(FALSE, FALSE, tab.clrActiveTab, colors);
    CPen dark(PS_SOLID, 1, colors.clrDark), black(PS_SOLID, 1, colors.clrBlack),
        light(PS_SOLID, 1, colors.clrHighlight);
    CPen* old = pDC->SelectObject(&dark);
    // A divider is drawn on the right unless the next tab is active, or this is the last tab and
    // no separator follows the last tab.
    if (!tab.bNextIsActive && !(tab.bLastVisible && !m_bSeparatorAfterLastTab)) {
        pDC->MoveTo(rect.right - 1, rect.top + 3);
        pDC->LineTo(rect.right - 1, rect.bottom - 3);
    }
    if (bIsActive) {
        if (!tab.bTabsOnTop) {
            // The active tab's fill runs one pixel past the edge next to the page, so the tab
            // merges with it. Black edges go on the right and the outer side, and a light edge on
            // the left.
            OnFillTab(pDC, CRect(rect.left + 1, rect.top, rect.right, rect.bottom + 1), colors.pbrFace, iTab, TRUE,
                      tab);
            pDC->SelectObject(&black);
            pDC->MoveTo(rect.right - 1, rect.bottom);
            pDC->LineTo(rect.right - 1, rect.top);
            pDC->SelectObject(&light);
            pDC->LineTo(rect.left, rect.top);
            pDC->LineTo(rect.left, rect.bottom + 1);
        } else {
            OnFillTab(pDC, CRect(rect.left, rect.top - 1, rect.right, rect.bottom), colors.pbrFace, iTab, TRUE, tab);
            pDC->SelectObject(&black);
            pDC->MoveTo(rect.right - 1, rect.top);
            pDC->LineTo(rect.right - 1, rect.bottom - 1);
            pDC->LineTo(rect.left, rect.bottom - 1);
            pDC->SelectObject(&light);
            pDC->LineTo(rect.left, rect.top - 1);
        }
    }
    pDC->SelectObject(old);
    // Text is drawn in the button text colour for plain faces, the bar text colour for the active
    // tab, and the dark face colour otherwise.
    COLORREF text = m_clrDarkFace;
    if (tab.bPlainFace)
        text = kvoGlobalData.m_clrBtnText;
    else if (bIsActive)
        text = kvoGlobalData.m_clrBarText;
    const COLORREF saved = pDC->SetTextColor(text);
    OnDrawTabContent(pDC, rect, iTab, bIsActive, tab, (COLORREF)-1);
    pDC->SetTextColor(saved);
}

void CKvoPVisualManagerXP::OnFillTab(CDC* pDC, CRect rect, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                     const KvoTabFacts& tab) {
    // A tab's own colour fills it only while inactive. Slanted and stepped shapes use the base
    // look. Inactive rectangular tabs are not filled and show the erased area.
    if (tab.clrTab != (COLORREF)-1 && !bIsActive) {
        CBrush own(tab.clrTab);
        pDC->FillRect(&rect, &own);
    } else if (tab.shape == KvoTabFacts::Slanted || tab.shape == KvoTabFacts::Slanted2 ||
               tab.shape == KvoTabFacts::Stepped) {
        CKvoPVisualManager::OnFillTab(pDC, rect, pbrFill, iTab, bIsActive, tab);
    } else if (bIsActive) {
        pDC->FillRect(&rect, pbrFill);
    }
}

void CKvoPVisualManagerXP::OnEraseTabsButton(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &m_brLightFace);
}

void CKvoPVisualManagerXP::OnEraseTabsButtonOf(CDC* pDC, CRect rect, const KvoTabsButtonFacts& button,
                                               const KvoTabFacts& tab) {
    if (tab.shape != KvoTabFacts::Flat) {
        pDC->FillRect(&rect, &m_brLightFace);
        return;
    }
    // On flat tabs the button shows bar face at rest and a highlight while hot, in its pressed
    // shade when also pushed.
    CBrush* brush = &kvoGlobalData.m_brBarFace;
    if (button.bHighlighted) brush = button.bPushed ? &m_brPressedHighlight : &m_brHighlight;
    pDC->FillRect(&rect, brush);
    OnFillHighlightedArea(pDC, rect, brush, nullptr);
}

void CKvoPVisualManagerXP::OnDrawTabsButtonBorder(CDC* pDC, CRect& rect, BOOL bPushed) {
    // Wraps the single pushed flag into button facts and uses default tab facts.
    KvoTabsButtonFacts button;
    button.bPushed = bPushed;
    OnDrawTabsButtonBorderOf(pDC, rect, button, KvoTabFacts());
}

void CKvoPVisualManagerXP::OnDrawTabsButtonBorderOf(CDC* pDC, CRect& rect, const KvoTabsButtonFacts& button,
                                                    const KvoTabFacts& tab) {
    const COLORREF dark = kvoGlobalData.m_clrBarDkShadow;
    // Flat tabs draw a dark frame when pushed or hot. Other shapes draw a 3D edge, sunken when
    // both pushed and hot and raised when only one holds.
    if (tab.shape == KvoTabFacts::Flat) {
        if (button.bPushed || button.bHighlighted) XpFrame(pDC, rect, dark);
    } else if (button.bPushed && button.bHighlighted) {
        pDC->Draw3dRect(&rect, dark, m_clrGripper);
    } else if (button.bPushed || button.bHighlighted) {
        pDC->Draw3dRect(&rect, m_clrGripper, dark);
    }
}

// --- customization lists

COLORREF CKvoPVisualManagerXP::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
    if (bIsSelected) {
        // When checked backgrounds show everywhere, the selection starts at the left edge of the
        // row.
        if (m_bCheckedBackgroundEverywhere) rect.left = 0;
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
        XpFrame(pDC, rect, m_clrHighlightFrame);
        return TextOnHighlight(m_clrHighlight);
    }
    // Unselected rows show the menu background with an image column strip.
    pDC->FillRect(&rect, &m_brMenuBackground);
    CRect column = rect;
    column.right = column.left + GetMenuImageMargin() + s_nMenuImageWidth + 2;
    pDC->FillRect(&column, &m_brImageColumn);
    return kvoGlobalData.m_clrBarText;
}

void CKvoPVisualManagerXP::OnDrawMenuArrowOnCustomizeList(CDC* pDC, CRect rect, BOOL bSelected) {
    const CSize glyph = CKvoPMenuImages::Size();
    CRect cell(rect.right - glyph.cx, rect.top, rect.right, rect.bottom);
    // The arrow and its divider are white only for a selected row whose highlight has every
    // channel at 128 or more.
    const bool white = bSelected && GetRValue(m_clrHighlight) >= 128 && GetGValue(m_clrHighlight) >= 128 &&
                       GetBValue(m_clrHighlight) >= 128;
    CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::LargeRightArrow, cell,
                          white ? CKvoPMenuImages::White : CKvoPMenuImages::Black);
    const COLORREF colour = white ? RGB(255, 255, 255) : RGB(0, 0, 0);
    XpLine(pDC, colour, cell.left - 1, rect.top + 2, cell.left - 1, rect.bottom - 2);
}

// --- frames and borders

COLORREF CKvoPVisualManagerXP::OnFillMiniFrameCaption(CDC* pDC, CRect rect, BOOL bHoldsToolbar, BOOL bActive) {
    CKvoPGlobalData& g = kvoGlobalData;
    // Toolbars in mini frames take the floating frame colour. Other mini frames use the active or
    // inactive caption brush.
    if (bHoldsToolbar)
        pDC->FillRect(&rect, &m_brFloatingFrame);
    else
        pDC->FillRect(&rect, bActive ? &g.m_brActiveCaption : &g.m_brInactiveCaption);
    return g.m_clrCaptionText;
}

void CKvoPVisualManagerXP::OnDrawFloatingToolbarBorder(CDC* pDC, CRect rect, CRect rectBorderSize) {
    // The outer ring in the floating frame colour and the inner one in the bar face colour.
    DrawTwoRingBorder(pDC, rect, rectBorderSize, &m_brFloatingFrame, &kvoGlobalData.m_brBarFace);
}

void CKvoPVisualManagerXP::OnDrawAppBarBorder(CDC* pDC, CRect rect, CRect rectBorderSize) {
    // The same two rings as a floating toolbar, with the light brush inside.
    DrawTwoRingBorder(pDC, rect, rectBorderSize, &m_brFloatingFrame, &kvoGlobalData.m_brLight);
}

void CKvoPVisualManagerXP::OnDrawSplitterBorder(CDC* pDC, CRect rect) {
    // An outer ring in the bar shadow colour and an inner ring in the bar face colour.
    XpFrame(pDC, rect, kvoGlobalData.m_clrBarShadow);
    rect.DeflateRect(1, 1);
    XpFrame(pDC, rect, kvoGlobalData.m_clrBarFace);
}

void CKvoPVisualManagerXP::OnDrawSplitterBox(CDC* pDC, CRect& rect) {
    XpFrame(pDC, rect, kvoGlobalData.m_clrBarFace);
}

COLORREF CKvoPVisualManagerXP::GetWindowFaceColor(BOOL bFlat) const {
    // At 8 bits per pixel or fewer the base colour is used. Otherwise the flat bar face or the
    // button face is scaled by 94.
    if (kvoGlobalData.m_nBitsPerPixel <= 8) return CKvoPVisualManager::GetWindowFaceColor(bFlat);
    return CKvoPDrawManager::ScaleColor(bFlat ? kvoGlobalData.m_clrBarFace : kvoGlobalData.m_clrBtnFace, 94);
}

COLORREF CKvoPVisualManagerXP::GetWindowDarkShadowColor(BOOL bFlat) const {
    return bFlat ? kvoGlobalData.m_clrBarShadow : kvoGlobalData.m_clrBtnShadow;
}

void CKvoPVisualManagerXP::GetCalendarColors(COLORREF colours[5]) {
    CKvoPVisualManager::GetCalendarColors(colours);
    // Keeps the base colours and replaces only the entry at index 2 with the highlight colour.
    colours[2] = m_clrHighlight;
}

COLORREF CKvoPVisualManagerXP::GetAutoHideButtonTextColor() const {
    return kvoGlobalData.m_clrBtnDkShadow;
}

// --- small buttons

BOOL CKvoPVisualManagerXP::OnDrawCalculatorButton(CDC* pDC, CRect rect, KvoButtonState state) {
    // A pressed key sets the text colour that the caller draws its label in afterwards. Every
    // state gets the highlight frame.
    if (state == KvoButtonPressed) {
        pDC->FillRect(&rect, &m_brPressedHighlight);
        pDC->SetTextColor(kvoGlobalData.m_clrBarWindow);
    } else if (state == KvoButtonHighlighted) {
        pDC->FillRect(&rect, &m_brHighlight);
    }
    XpFrame(pDC, rect, m_clrHighlightFrame);
    return TRUE;
}

BOOL CKvoPVisualManagerXP::OnDrawCalculatorDisplay(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarWindow);
    XpFrame(pDC, rect, m_clrHighlightFrame);
    return TRUE;
}

BOOL CKvoPVisualManagerXP::OnDrawBrowseButton(CDC* pDC, CRect rect, KvoButtonState state) {
    if (state == KvoButtonPressed || state == KvoButtonHighlighted) {
        pDC->FillRect(&rect, state == KvoButtonPressed ? &m_brPressedHighlight : &m_brHighlight);
        CRect frame = rect;
        // The frame is inset on the top, right and bottom, but not on the left.
        frame.top += 1;
        frame.right -= 1;
        frame.bottom -= 1;
        XpFrame(pDC, frame, m_clrHighlightFrame);
        if (state == KvoButtonPressed) pDC->SetTextColor(kvoGlobalData.m_clrBarWindow);
    } else {
        pDC->FillRect(&rect, &kvoGlobalData.m_brBtnFace);
        XpFrame(pDC, rect, kvoGlobalData.m_clrBarHilite);
    }
    return TRUE;
}

void CKvoPVisualManagerXP::OnDrawOutlookPaneScrollButtons(CDC* pDC, CRect rect, BOOL bHorz, UINT nState) {
    // Splits the rectangle into two halves: left and right when horizontal, top and bottom
    // otherwise.
    CRect halves[2] = {rect, rect};
    if (bHorz) {
        halves[0].right = rect.left + rect.Width() / 2;
        halves[1].left = halves[0].right;
    } else {
        halves[0].bottom = rect.top + rect.Height() / 2;
        halves[1].top = halves[0].bottom;
    }
    // The low two bits of nState, minus one, give the pressed half: 1 means the first, 2 the
    // second, and 0 gives -1 for none. Bit 0x4 marks the first half hot, bit 0x8 the second, and
    // bit 0x10 gives gray glyphs.
    const int pressed = (int)(nState & 3) - 1;
    const int glyphs[2] = {bHorz ? 9 : 7, bHorz ? 1 : 0};
    const int tint = (nState & 0x10) ? CKvoPMenuImages::Gray : CKvoPMenuImages::Black;
    int lit = -1;
    for (int i = 0; i < 2; ++i) {
        const bool highlighted = (nState & (i == 0 ? 0x4u : 0x8u)) != 0;
        if (highlighted) lit = i;
        if (pressed == i)
            OnFillHighlightedArea(pDC, halves[i], &m_brPressedHighlight, nullptr);
        else if (highlighted)
            OnFillHighlightedArea(pDC, halves[i], &m_brHighlight, nullptr);
        else {
            pDC->FillRect(&halves[i], &kvoGlobalData.m_brBarFace);
            XpFrame(pDC, halves[i], kvoGlobalData.m_clrBarHilite);
        }
        CKvoPMenuImages::Draw(pDC, glyphs[i], halves[i], tint);
    }
    // The frame is drawn after both halves so the second half's fill cannot cover it. If both
    // halves are hot, the second is framed.
    if (lit >= 0) XpFrame(pDC, halves[lit], m_clrHighlightFrame);
}

void CKvoPVisualManagerXP::OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage,
                                               BOOL bHilited) {
    CRect fill = rect;
    // The fill reaches upward by the border size, covering the border above the button.
    fill.top -= nBorderSize;
    pDC->FillRect(&fill, &kvoGlobalData.m_brBarWindow);
    if (bHilited) {
        pDC->FillRect(&rect, &m_brHighlight);
        XpFrame(pDC, rect, m_clrHighlightFrame);
    }
    CKvoPMenuImages::Draw(pDC, iImage, rect, CKvoPMenuImages::Black);
}

void CKvoPVisualManagerXP::GetSmartDockingHighlightColors(COLORREF& clrBase, COLORREF& clrBorder) {
    // Smart docking markers take the image column colour for their fill and the menu border colour
    // for their edge.
    clrBase = m_clrImageColumn;
    clrBorder = m_clrMenuBorder;
}

// --- panels

void CKvoPVisualManagerXP::OnFillPanelBackground(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &m_brMenuBackground);
}

void CKvoPVisualManagerXP::OnDrawPanelBorder(CDC* pDC, CRect rect) {
    // The same two rings as a popup menu border.
    XpFrame(pDC, rect, m_clrMenuBorder);
    rect.DeflateRect(1, 1);
    XpFrame(pDC, rect, m_clrMenuBackground);
}

COLORREF CKvoPVisualManagerXP::OnFillPanelCaption(CDC* pDC, CRect rect) {
    pDC->FillRect(&rect, &m_brHighlight);
    return kvoGlobalData.m_clrBarText;
}

// --- tasks panes

void CKvoPVisualManagerXP::OnDrawTasksGroupCaption(CDC* pDC, const KvoTasksGroupFacts& group, BOOL bIsHighlighted, BOOL,
                                                   BOOL bCanCollapse) {
    const CKvoPGlobalData& g = kvoGlobalData;
    CRect caption = group.rectCaption;
    // Under black high contrast the band uses the bar window colour, otherwise the bar shadow.
    const COLORREF band = g.m_bIsBlackHighContrast ? g.m_clrBarWindow : g.m_clrBarShadow;
    // Only groups in a toolbox draw a band. Elsewhere textLeft stays -1.
    const int textLeft = group.bInToolBox ? DrawToolBoxGroupBand(pDC, group, band, bCanCollapse, TRUE) : -1;
    // The hot colour applies only to collapsible groups. A missing colour (-1) falls back to
    // window text, and toolbox groups always use the bar window colour.
    COLORREF colour = bIsHighlighted && bCanCollapse ? group.clrTextHot : group.clrText;
    if (colour == (COLORREF)-1) colour = g.m_clrWindowText;
    if (group.bInToolBox) colour = g.m_clrBarWindow;
    DrawTasksGroupLabel(pDC, group, caption.left + 1, textLeft, colour, bCanCollapse, DT_SINGLELINE | DT_VCENTER);
    // The arrow is drawn only for collapsible groups that have a non-empty name.
    if (!bCanCollapse || !group.pszName || !group.pszName[0]) return;
    // The arrow at the right end, boxed while the group is hot.
    const CSize glyph = CKvoPMenuImages::Size();
    const int h = caption.Height();
    // The glyph is centred vertically and on a point half the caption's height in from its right
    // edge. For a caption with right edge 200 and height 20, and a 9 x 9 glyph, the cell starts at
    // x = 200 - 5 - 10 = 185, and 5 pixels below the top.
    CRect cell(CPoint(caption.right - (glyph.cx + 1) / 2 - (h + 1) / 2, caption.top + (h - glyph.cy) / 2), glyph);
    // While hot, a box 2 pixels larger than the glyph is drawn with the highlight pen and the
    // highlight fill.
    if (bIsHighlighted) {
        CRect box = cell;
        box.InflateRect(2, 2);
        CPen* oldPen = pDC->SelectObject(&kvoGlobalData.m_penHilite);
        CBrush* oldBrush = pDC->SelectObject(&m_brHighlight);
        pDC->Rectangle(&box);
        pDC->SelectObject(oldBrush);
        pDC->SelectObject(oldPen);
    }
    CKvoPMenuImages::Draw(pDC, group.bCollapsed ? CKvoPMenuImages::DownArrow : CKvoPMenuImages::UpArrow, cell,
                          CKvoPMenuImages::Black);
}

void CKvoPVisualManagerXP::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL) {
    // Only a line along the top edge is drawn. The interior keeps whatever is behind it.
    CPen* old = pDC->SelectObject(&kvoGlobalData.m_penBarShadow);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right, rect.top);
    pDC->SelectObject(old);
}

void CKvoPVisualManagerXP::OnDrawTasksGroupAreaBorder(CDC*, CRect, BOOL, BOOL) {}

void CKvoPVisualManagerXP::OnDrawTask(CDC* pDC, const KvoTaskFacts& task, CRect rect, BOOL bIsHighlighted,
                                      BOOL bIsSelected) {
    // Separator tasks are a line across their vertical centre. Every other task is drawn by the
    // base look.
    if (!task.bSeparator) {
        CKvoPVisualManager::OnDrawTask(pDC, task, rect, bIsHighlighted, bIsSelected);
        return;
    }
    const int y = (rect.top + rect.bottom) / 2;
    XpLine(pDC, &kvoGlobalData.m_penBarShadow, rect.left, y, rect.right, y);
}

// --- planner

COLORREF CKvoPVisualManagerXP::OnFillPlannerCaption(CDC* pDC, CRect rect, BOOL bIsCurrent, BOOL bIsSelected,
                                                    BOOL bNoLine) {
    // Only the current day's caption is highlighted here: deflated one pixel, filled, and
    // underlined in the frame colour. The returned colour is for the caption text.
    if (!bIsCurrent) return CKvoPVisualManager::OnFillPlannerCaption(pDC, rect, bIsCurrent, bIsSelected, bNoLine);
    rect.DeflateRect(1, 1);
    pDC->FillRect(&rect, &m_brHighlight);
    XpLine(pDC, m_clrHighlightFrame, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
    return kvoGlobalData.m_clrBtnText;
}

void CKvoPVisualManagerXP::OnDrawPlannerHeader(CDC* pDC, CRect rect) {
    // The header is filled with the highlight and closed by a separator line along its bottom row.
    pDC->FillRect(&rect, &m_brHighlight);
    DrawSeparatorLine(pDC, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1);
}
