/*
 * Paints bars, menus, tabs, task panes, outlook bars, calendars and planner parts with gradients
 * built from the active visual-style scheme. On 8-bit or black high-contrast displays it hands
 * most painting to the XP manager. Update2003Colors computes every colour once, at construction
 * and on each system-colour change. It stores them in members, pens and brushes, and writes some
 * of them into the shared kvoGlobalData, so other painters see the result too. The drawing methods
 * only read those values. Theme access goes through the m_fn function pointers and the m_hThemes
 * handles, and each helper falls back to system colours or base-class painting when a handle or
 * pointer is missing.
 */
#include "uiframework/looks/VisualManager2003.h"
#include <algorithm>
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"

// Registers the class with the MFC dynamic-creation mechanism, with the XP manager as its runtime
// base class.
IMPLEMENT_DYNCREATE(CKvoPVisualManager2003, CKvoPVisualManagerXP)

namespace {

// Theme colour properties.
constexpr int kBorderColour = 3801, kFillColour = 3802, kGradient1 = 3810, kGradient2 = 3811, kFillColourHint = 3821,
              kBorderColourHint = 3822, kAccentColourHint = 3823;

// The base colours of the smart-docking markers on the blue, olive and silver schemes.
constexpr COLORREF kSmartDockBlue = 0xF17B3D, kSmartDockOlive = 0x6D92BE, kSmartDockSilver = 0xA98286;
// Planner fill used as m_clrPlannerWork whenever a planner view passes no colour of its own.
constexpr COLORREF kPlannerDefault = 0xD5FFFF;
// Planner accent fill and accent line, used only on the standard schemes; other schemes take them
// from the XP highlight colours.
constexpr COLORREF kPlannerAccent = 0x5FCBF9, kPlannerAccentLine = 0x0355BB;
// Calendar slots 2 and 4 of GetCalendarColors; today's colour applies only on standard schemes.
constexpr COLORREF kCalendarToday = 0x94E6FB, kCalendarSelection = 0x0355BB;
constexpr COLORREF kWhite = RGB(255, 255, 255);
// The planner methods treat this value like (COLORREF)-1, as "no view colour", and substitute
// m_clrPlannerWork.
constexpr COLORREF kUnsetViewColour = 0xFF000000;

// Passes every argument unchanged to the draw manager's HSV mix. The calls below use weight pairs
// such as 2:1 or 1:3 and light factors between 0.63 and 1.55.
COLORREF Mix(COLORREF a, COLORREF b, double light, int wa, int wb) {
    return CKvoPDrawManager::MixColorsHsv(a, b, light, wa, wb);
}
// Calls below use percents under 100 for shadow-like variants (Scale(face, 70) for the bar shadow)
// and over 100 for lit ones (Scale(face, 130) for the hilite).
COLORREF Scale(COLORREF c, int percent) {
    return CKvoPDrawManager::ScaleColor(c, percent);
}

// Draws a one-pixel outline in a single colour by giving Draw3dRect the same top-left and
// bottom-right colour.
void Frame(CDC* pDC, const CRect& r, COLORREF c) {
    pDC->Draw3dRect(&r, c, c);
}

// The old GDI object is deleted first because an MFC CBrush cannot create a new brush while still
// attached to one. This lets the same member be refreshed on every colour update.
void Recreate(CBrush& brush, COLORREF c) {
    brush.DeleteObject();
    brush.CreateSolidBrush(c);
}
void Recreate(CPen& pen, COLORREF c) {
    pen.DeleteObject();
    pen.CreatePen(PS_SOLID, 1, c);
}

// Selects the pen only for this one line and restores the previous pen, so the caller's DC keeps
// its pen. As with any GDI LineTo, the end point itself is not painted.
void Line(CDC* pDC, CPen* pen, int x1, int y1, int x2, int y2) {
    CPen* old = pDC->SelectObject(pen);
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
    pDC->SelectObject(old);
}

// True at 8 bits per pixel or less, or in black high contrast. Almost every painting method checks
// this first and then defers to a base-class look.
BOOL Reduced() {
    return kvoGlobalData.m_nBitsPerPixel <= 8 || kvoGlobalData.m_bIsBlackHighContrast;
}

}  // namespace

// Without theme functions, every theme lookup below falls back to system colours.
CKvoPVisualManager2003::CKvoPVisualManager2003() : CKvoPVisualManagerXP(FALSE), CKvoPThemeHelper() {
    Init();
}

// bTemporary is passed through to the XP base; the theme function table goes to the theme helper.
CKvoPVisualManager2003::CKvoPVisualManager2003(const KvoThemeFunctions& functions, BOOL bTemporary)
    : CKvoPVisualManagerXP(bTemporary), CKvoPThemeHelper(functions) {
    Init();
}

// Look parameters are set before the colours because the colour code reads none of them.
// SetStartColors seeds every member from the current globals, and Update2003Colors then overwrites
// them for the detected scheme.
void CKvoPVisualManager2003::Init() {
    m_nMenuShadowDepth = 3;
    m_bShadowHighlightedImage = FALSE;
    m_bFadeInactiveImage = FALSE;
    m_nLookParameterD = 1;
    // Nine task-pane metrics copied element by element into m_nTasksMetrics.
    const int metrics[9] = {8, 8, 8, 18, 3, 3, 8, 5, 4};
    for (int i = 0; i < 9; ++i) m_nTasksMetrics[i] = metrics[i];
    // -1 means no scheme until Update2003Colors asks for it; GetSmartDockingBaseColor returns the
    // base colour for such a value.
    m_nScheme = -1;
    SetStartColors();
    Update2003Colors();
}

CKvoPVisualManager2003::~CKvoPVisualManager2003() = default;

// --- theme access

COLORREF CKvoPVisualManager2003::Sys(int n) const {
    // Prefers the window theme's system colour. It uses the global system colour when the theme
    // handle or the function pointer is absent.
    if (m_hThemes[Window] && m_fn.pfGetThemeSysColor) return m_fn.pfGetThemeSysColor(m_hThemes[Window], n);
    return kvoGlobalData.GetSysColor(n);
}

COLORREF CKvoPVisualManager2003::SysB(int n) const {
    // Same as Sys but for the button theme; only the non-scheme branch of UpdateBarColors uses it.
    if (m_hThemes[Button] && m_fn.pfGetThemeSysColor) return m_fn.pfGetThemeSysColor(m_hThemes[Button], n);
    return kvoGlobalData.GetSysColor(n);
}

COLORREF CKvoPVisualManager2003::ThemeColor(ThemeClass cls, int part, int state, int prop, COLORREF fallback) const {
    // c starts at 0 and is returned only when the lookup succeeds. A missing handle, a null
    // function pointer or a failed HRESULT all yield the caller's fallback.
    COLORREF c = 0;
    if (!m_hThemes[cls] || !m_fn.pfGetThemeColor || FAILED(m_fn.pfGetThemeColor(m_hThemes[cls], part, state, prop, &c)))
        return fallback;
    return c;
}

BOOL CKvoPVisualManager2003::DrawThemePart(ThemeClass cls, CDC* pDC, int part, int state, const CRect& rect) {
    // FALSE only when the theme handle or the draw function is missing. The draw call's own result
    // is ignored, so callers fall back to base painting only in that case.
    if (!m_hThemes[cls] || !m_fn.pfDrawThemeBackground) return FALSE;
    m_fn.pfDrawThemeBackground(m_hThemes[cls], pDC->m_hDC, part, state, &rect, nullptr);
    return TRUE;
}

void CKvoPVisualManager2003::Gradient(CDC* pDC, CRect rect, COLORREF first, COLORREF second, BOOL bHorz, int nFlat) {
    // A draw manager is built on the caller's DC for each call; rect is a copy, so the caller's
    // rectangle is never changed.
    CKvoPDrawManager dm(*pDC);
    dm.FillGradient(rect, first, second, bHorz, nFlat);
}

// --- colour set

COLORREF CKvoPVisualManager2003::GetBaseThemeColor() {
    // On a standard scheme with a window theme, the base is the theme's menu-highlight colour;
    // otherwise it is the current global bar face. m_bStandardScheme must already be set, which
    // Update2003Colors does before calling.
    if (m_bStandardScheme && m_hThemes[Window] && m_fn.pfGetThemeSysColor)
        return m_fn.pfGetThemeSysColor(m_hThemes[Window], COLOR_MENUHILIGHT);
    return kvoGlobalData.m_clrBarFace;
}

COLORREF CKvoPVisualManager2003::GetMenuBackgroundBaseColor() {
    return Sys(COLOR_WINDOW);
}

// Rewrites the global bar colours shared by every user of kvoGlobalData. Standard schemes on
// full-colour displays derive a face from the base colour and scale it into shadow, hilite, dark
// shadow and light. Anything else copies the button-theme system colours.
void CKvoPVisualManager2003::UpdateBarColors() {
    CKvoPGlobalData& g = kvoGlobalData;
    if (g.m_nBitsPerPixel > 8 && m_bStandardScheme && !g.m_bIsBlackHighContrast) {
        const COLORREF b = GetBaseThemeColor();
        COLORREF face;
        // Scheme 2 mixes the lightened base with a base/window mix, and scheme 3 blends two mixes
        // and darkens the result to 95%. Scheme 1 and any other standard value mix the menu
        // highlight and window colours 1:1.
        if (m_nScheme == 2)
            face = Mix(Scale(b, 120), Mix(b, Sys(COLOR_WINDOW), 1.0, 2, 1), 1.0, 2, 1);
        else if (m_nScheme == 3)
            face = Scale(Mix(Mix(b, Sys(COLOR_BTNFACE), 0.75, 2, 1), Mix(b, Sys(COLOR_WINDOW), 1.03, 1, 1), 1.0, 1, 1),
                         95);
        else
            face = Mix(Sys(COLOR_MENUHILIGHT), Sys(COLOR_WINDOW), 1.0, 1, 1);
        // All four derived colours are scales of the one face, e.g. shadow at 70% and dark shadow
        // at 50%.
        g.m_clrBarFace = face;
        g.m_clrBarShadow = Scale(face, 70);
        g.m_clrBarHilite = Scale(face, 130);
        g.m_clrBarDkShadow = Scale(face, 50);
        g.m_clrBarLight = Scale(face, 110);
    } else {
        g.m_clrBarFace = SysB(COLOR_BTNFACE);
        g.m_clrBarShadow = SysB(COLOR_BTNSHADOW);
        g.m_clrBarHilite = SysB(COLOR_BTNHIGHLIGHT);
        g.m_clrBarDkShadow = SysB(COLOR_3DDKSHADOW);
        g.m_clrBarLight = SysB(COLOR_3DLIGHT);
    }
    // Rebuilt last so the global face brush paints exactly the face chosen above.
    Recreate(g.m_brBarFace, g.m_clrBarFace);
}

// Gives every member a value from the global bar colours before the scheme-specific update. The
// highlight family copies m_clrHighlight and m_clrPressedHighlight as they stand at this point.
void CKvoPVisualManager2003::SetStartColors() {
    const CKvoPGlobalData& g = kvoGlobalData;
    m_clrLightWash = m_clrLightWashPartner = m_clrBarLight = m_clrVertBarLight = g.m_clrBarLight;
    m_clrBarDark = m_clrVertBarDark = m_clrToolbarShadow = m_clrToolbarCornerDark = g.m_clrBarShadow;
    m_clrToolbarCornerLight = g.m_clrBarLight;
    m_clrCustomizeDark = m_clrCaptionBandDark = g.m_clrBarDkShadow;
    m_clrCustomizeLight = m_clrCaptionBandLight = m_clrGripperDot = g.m_clrBarShadow;
    m_clrHighlightTop = m_clrPressedBottom = m_clrCheckedTop = m_clrHighlight;
    m_clrHighlightBottom = m_clrPressedTop = m_clrCheckedBottom = m_clrPressedHighlight;
    m_clrDisabledImage = g.m_clrBtnHilite;
    m_clrPlannerAccent = m_clrHighlight;
    Recreate(m_penPlannerAccent, m_clrHighlightFrame);
    Recreate(m_penBarHighlight, g.m_clrBarHilite);
    Recreate(m_brBarFace2003, g.m_clrBarFace);
}

void CKvoPVisualManager2003::OnUpdateSystemColors() {
    // The base update runs first so the global system colours are current before the derived
    // colours are recomputed from them.
    CKvoPVisualManager::OnUpdateSystemColors();
    Update2003Colors();
}

// Every colour member, pen and brush of this class is filled here, in the numbered steps below.
// Later steps read colours chosen by earlier ones, so the order of the steps must be kept.
void CKvoPVisualManager2003::Update2003Colors() {
    CKvoPGlobalData& g = kvoGlobalData;
    // 1. The scheme, the global bar colours and the XP colours, which then see both.
    UpdateThemes();
    // UpdateThemes runs first so the scheme query and all later theme lookups use fresh handles.
    m_nScheme = GetStandardWinXPScheme();
    // Only schemes 1 to 3 count as standard; -1 or any other value takes every non-standard
    // branch.
    m_bStandardScheme = m_nScheme >= 1 && m_nScheme <= 3;
    UpdateBarColors();
    UpdateXPColors();
    // Reset on each update so planner views without their own colour fall back to this default.
    m_clrPlannerWork = kPlannerDefault;

    // 2. A reduced display keeps the XP painting nearly everywhere.
    if (Reduced()) {
        // Task-pane and group colours collapse to flat global colours, so the gradients drawn
        // later have equal ends.
        m_clrTasksPaneBottom = m_clrTasksPaneTop = g.m_clrBarWindow;
        m_clrGroupCaptionRight = m_clrGroupCaptionLeft = m_clrSpecialGroupLeft = m_clrSpecialGroupRight =
            g.m_clrBarFace;
        m_clrGroupInteriorTop = m_clrGroupInteriorBottom = g.m_clrBarWindow;
        m_clrGroupBorder = g.m_clrBtnShadow;
        m_clrBarLight = m_clrLightWashPartner = g.m_clrBarLight;
        Recreate(m_penGroupBorder, g.m_clrBtnShadow);
        Recreate(m_penExpandBoxLight, g.m_clrBtnLight);
        Recreate(m_penExpandBoxDark, g.m_clrBtnShadow);
        m_clrDisabledImage = g.m_clrBtnHilite;
        // The early return skips steps 3 to 8. The floating-frame, light-face and separator pens
        // and brushes keep whatever they held before.
        return;
    }

    // 3. Gradient ends from the base colour.
    const COLORREF b = GetBaseThemeColor();
    // Picks the two gradient ends of bars and of light washes. For example, scheme 2 sets the bar
    // dark end to the base colour scaled to 120%.
    switch (m_nScheme) {
    case 2:
        m_clrBarDark = Scale(b, 120);
        m_clrLightWash = Mix(b, Sys(COLOR_BTNFACE), 0.87, 1, 3);
        m_clrBarLight = Mix(b, Sys(COLOR_WINDOW), 1.0, 2, 1);
        m_clrLightWashPartner = Mix(b, Sys(COLOR_WINDOW), 1.03, 1, 1);
        break;
    case 3:
        m_clrBarDark = Mix(b, Sys(COLOR_BTNFACE), 0.75, 2, 1);
        m_clrLightWash = Scale(b, 120);
        m_clrBarLight = Mix(b, Sys(COLOR_BTNHIGHLIGHT), 0.98, 1, 1);
        m_clrLightWashPartner = Mix(b, Sys(COLOR_WINDOW), 1.03, 1, 1);
        break;
    default:
        m_clrBarDark = Mix(b, Sys(COLOR_BTNFACE), 0.93, 2, 1);
        m_clrLightWash = Mix(b, Sys(COLOR_3DLIGHT), 0.99, 2, 1);
        m_clrBarLight = Mix(b, Sys(COLOR_WINDOW), 1.03, 1, 1);
        m_clrLightWashPartner = m_clrBarLight;
        break;
    }
    // Vertical docked bars reuse the horizontal light end and a dark end 2% darker.
    m_clrVertBarLight = m_clrBarLight;
    m_clrVertBarDark = Scale(m_clrBarDark, 98);

    COLORREF plannerLine;
    // Replaced below on standard schemes; other schemes keep the base manager's floating-frame
    // colour.
    COLORREF floatingFrame = GetFloatingFrameColor();
    if (m_bStandardScheme) {
        // 4. Accents from the theme's buttons and windows.
        const COLORREF a1 = ThemeColor(Button, 1, 0, kAccentColourHint, g.m_clrHilite);
        const COLORREF a2 = ThemeColor(Button, 2, 0, kAccentColourHint, g.m_clrHilite);
        const COLORREF f1 = ThemeColor(Window, 18, 0, kFillColourHint, g.m_clrBarWindow);
        const COLORREF c3 = ThemeColor(Button, 2, 0, kBorderColourHint, g.m_clrBarShadow);
        const COLORREF c4 = ThemeColor(Button, 1, 5, kAccentColourHint, g.m_clrBarShadow);
        m_clrMenuHighlight = Mix(a1, a2, 1.3, 1, 1);
        m_clrHighlightTop = Mix(a1, f1, 1.55, 2, 1);
        m_clrHighlightBottom = Mix(a1, a2, 1.03, 2, 1);
        m_clrPressedTop = Mix(a1, f1, 1.03, 1, 2);
        floatingFrame = Mix(c3, b, 0.84, 1, 4);
        m_clrCustomizeDark = Mix(c3, b, 0.63, 1, 3);
        // Writing the global dark shadow here changes it for every painter that reads
        // kvoGlobalData, not just this class.
        g.m_clrBarDkShadow = m_clrCustomizeDark;
        m_clrCustomizeLight = Mix(c4, b, 1.2, 1, 3);
        // Scheme 3 keeps the bar shadow computed in UpdateBarColors.
        if (m_nScheme != 3) g.m_clrBarShadow = Mix(c4, b, 1.4, 1, 3);
        // Scheme 3 scales the bar's dark end to 80% for the toolbar shadow; the other standard
        // schemes scale it to 50%.
        m_clrToolbarShadow = Scale(m_clrBarDark, m_nScheme == 3 ? 80 : 50);
        m_clrToolbarCornerLight = Scale(m_clrBarLight, 92);
        m_clrToolbarCornerDark = Scale(m_clrBarDark, 97);
        m_clrGripperDot = Scale(m_clrVertBarDark, 40);
        m_clrSeparator = Scale(m_clrVertBarDark, 81);
        // Highlight frames share the gripper dot colour on standard schemes.
        m_clrHighlightFrame = m_clrGripperDot;
        m_clrMenuBorder = Scale(b, 80);
        m_clrCaptionBandDark = m_clrCustomizeDark;
        m_clrCaptionBandLight = m_clrCustomizeLight;
        m_clrPlannerAccent = kPlannerAccent;
        plannerLine = kPlannerAccentLine;
    } else {
        // 5. Derived from the XP colours.
        m_clrMenuHighlight = (COLORREF)-1;
        m_clrHighlightTop = m_clrHighlight;
        m_clrHighlightBottom = m_clrPressedHighlight;
        m_clrPressedTop = Scale(m_clrHighlight, 120);
        m_clrCustomizeDark = g.m_clrBarShadow;
        m_clrCustomizeLight = Scale(g.m_clrBarShadow, 125);
        m_clrToolbarShadow = Scale(m_clrBarDark, 70);
        m_clrToolbarCornerLight = g.m_clrBarLight;
        m_clrToolbarCornerDark = m_clrBarDark;
        m_clrGripperDot = g.m_clrBarShadow;
        m_clrSeparator = g.m_clrBarShadow;
        m_clrCaptionBandLight = g.m_clrBarShadow;
        m_clrCaptionBandDark = g.m_clrBarDkShadow;
        m_clrPlannerAccent = m_clrHighlight;
        plannerLine = m_clrHighlightFrame;
    }
    // 6. Both.
    m_clrPressedBottom = m_clrCheckedTop = m_clrHighlightBottom;
    m_clrCheckedBottom = Scale(m_clrPressedTop, 120);
    // Brushes and pens are rebuilt after all colours are final so they match the members read
    // elsewhere.
    Recreate(m_brFloatingFrame, floatingFrame);
    Recreate(m_brLightFace, m_clrBarLight);
    Recreate(m_penBarHighlight, g.m_clrBarHilite);
    Recreate(m_brBarFace2003, g.m_clrBarFace);
    Recreate(m_penSeparator, m_clrSeparator);
    m_clrShadowArgument = g.m_clrBarFace;
    // Disabled images use an even mix of the two bar gradient ends.
    m_clrDisabledImage = Mix(m_clrBarDark, m_clrBarLight, 0.92, 1, 1);

    // 7. Tasks pane colours.
    if (m_bStandardScheme && m_hThemes[ExplorerBar]) {
        m_clrTasksPaneTop = ThemeColor(ExplorerBar, 0, 0, kGradient1, m_clrBarLight);
        m_clrTasksPaneBottom = ThemeColor(ExplorerBar, 0, 0, kGradient2, m_clrLightWash);
        m_clrGroupCaptionRight = ThemeColor(ExplorerBar, 5, 0, kFillColour, m_clrLightWash);
        m_clrSpecialGroupLeft = ThemeColor(ExplorerBar, 12, 0, kFillColour, m_clrCustomizeDark);
        m_clrSpecialGroupRight = m_clrGroupCaptionRight;
        m_clrGroupInteriorTop = m_clrGroupInteriorBottom = m_clrGroupCaptionRight;
        m_clrGroupBorder = m_clrGroupCaptionLeft = ThemeColor(ExplorerBar, 5, 0, kBorderColour, m_clrBarLight);
    } else {
        // Without the theme the task pane reuses the bar and wash gradient ends; special groups
        // mix the two customize colours 1:1.
        m_clrTasksPaneBottom = m_clrLightWash;
        m_clrTasksPaneTop = m_clrBarLight;
        m_clrGroupCaptionRight = m_clrLightWash;
        m_clrGroupCaptionLeft = m_clrBarLight;
        m_clrSpecialGroupLeft = Mix(m_clrCustomizeDark, m_clrCustomizeLight, 1.0, 1, 1);
        m_clrSpecialGroupRight = m_clrCustomizeLight;
        m_clrGroupInteriorTop = m_clrGroupInteriorBottom = m_clrGroupBorder = m_clrBarLight;
    }
    // 8. Pens.
    Recreate(m_penGroupBorder, m_clrGroupBorder);
    // The expand-box pens are a much lighter (210%) and a darker (75%) scale of the toolbar
    // shadow.
    Recreate(m_penExpandBoxLight, Scale(m_clrToolbarShadow, 210));
    Recreate(m_penExpandBoxDark, Scale(m_clrToolbarShadow, 75));
    Recreate(m_penPlannerAccent, plannerLine);
}

// Pure white maps straight to the button face. Any other colour is darkened in HLS space. Fully
// saturated colours (s exactly 1.0) lose 5% lightness and 16% hue; others lose 16% lightness, e.g.
// l 0.5 becomes 0.42.
COLORREF CKvoPVisualManager2003::GetOffHoursColor(COLORREF clr) {
    if (clr == kWhite) return kvoGlobalData.m_clrBtnFace;
    double h = 0, l = 0, s = 0;
    CKvoPDrawManager::RgbToHls(clr, &h, &l, &s);
    if (s == 1.0) {
        l *= 0.95;
        h *= 0.84;
    } else {
        l *= 0.84;
    }
    return CKvoPDrawManager::HlsToRgb(h, l, s);
}

// --- highlights and buttons

void CKvoPVisualManager2003::OnFillOpenedMenuItem(CDC* pDC, CRect rect, const KvoButtonFacts&) {
    // High contrast uses the image-column brush, since the light bar colour may not contrast
    // there.
    if (kvoGlobalData.m_bIsBlackHighContrast) {
        pDC->FillRect(&rect, &m_brImageColumn);
    } else {
        CBrush brush(m_clrBarLight);
        pDC->FillRect(&rect, &brush);
    }
    // Every opened menu button gets the menu border colour as its outline.
    Frame(pDC, rect, m_clrMenuBorder);
}

void CKvoPVisualManager2003::OnFillHighlightedArea(CDC* pDC, CRect rect, CBrush* pBrush,
                                                   const KvoButtonFacts* pButton) {
    // Non-standard schemes and reduced displays fill with the caller's brush unchanged.
    if (!m_bStandardScheme || Reduced()) {
        pDC->FillRect(&rect, pBrush);
        return;
    }
    // A null button counts as horizontal and not as a popup item, which is how the calculator,
    // browse and toolbox painters call this.
    const BOOL horz = pButton ? pButton->bHorizontal : TRUE;
    const bool popupItem = pButton && pButton->bMenuButton && pButton->bMenuInPopupBar;
    // A popup item with the highlight brush is filled with one solid colour, and only when a menu
    // highlight colour exists.
    if (popupItem && pBrush == &m_brHighlight && m_clrMenuHighlight != (COLORREF)-1) {
        pDC->FillSolidRect(&rect, m_clrMenuHighlight);
        return;
    }
    bool pair = false;
    COLORREF first = 0, second = 0;
    // A dropped-down menu button on a bar gets the dark-to-light bar gradient. If the brush is one
    // of the three known highlight brushes, the checks below replace these colours.
    if (pButton && pButton->bMenuButton && !pButton->bMenuInPopupBar && pButton->bDroppedDown) {
        pair = true;
        first = m_clrBarDark;
        second = m_clrBarLight;
    }
    // Popup items use equal ends, i.e. a flat highlight; bar buttons fade from bottom to top
    // colour.
    if (pBrush == &m_brHighlight) {
        pair = true;
        first = m_clrHighlightBottom;
        second = popupItem ? m_clrHighlightBottom : m_clrHighlightTop;
    } else if (pBrush == &m_brPressedHighlight) {
        pair = true;
        first = popupItem ? m_clrPressedTop : m_clrPressedBottom;
        second = m_clrPressedTop;
    } else if (pBrush == &m_brChecked) {
        pair = true;
        first = popupItem ? m_clrCheckedTop : m_clrCheckedBottom;
        second = m_clrCheckedTop;
    }
    // Any other brush, with no dropped-down menu button, is filled flat.
    if (pair)
        Gradient(pDC, rect, first, second, horz);
    else
        pDC->FillRect(&rect, pBrush);
}

// Draws two-pixel rounded edges along the long sides, a gradient body and the glyph cells.
// bHighlighted receives a button state from OnFillButtonInterior, so any nonzero state picks the
// highlight colours.
void CKvoPVisualManager2003::OnDrawCustomizeButton(CDC* pDC, CRect rect, BOOL bIsHorz, int bHighlighted,
                                                   BOOL bHasCustomizeCommand, BOOL bHasHiddenButtons) {
    const COLORREF light = bHighlighted ? m_clrHighlightTop : m_clrCustomizeLight;
    const COLORREF dark = bHighlighted ? m_clrHighlightBottom : m_clrCustomizeDark;
    const COLORREF corner = Scale(light, 90);
    CPen penLight(PS_SOLID, 1, light), penDark(PS_SOLID, 1, dark);
    // Each pass draws one line of the light and one of the dark edge, offset by i. For rect.left
    // 100 and right 112, pass 0 spans x 100 to 110 and pass 1 spans 101 to 111.
    for (int i = 0; i < 2; ++i) {
        if (bIsHorz) {
            const int x1 = rect.left + i, x2 = rect.right + i - 2;
            Line(pDC, &penLight, x1, rect.top + i, x2, rect.top + i);
            // Corner pixels are set 10% darker than the light edge, which rounds the corners.
            pDC->SetPixel(x1, rect.top + i, corner);
            pDC->SetPixel(x2 - 1, rect.top + i, corner);
            const int y = rect.bottom - i - 1;
            Line(pDC, &penDark, x1, y, x2, y);
            pDC->SetPixel(x2 - 1, y, light);
            pDC->SetPixel(x2, y, light);
        } else {
            const int y1 = rect.top + i, y2 = rect.bottom + i - 2;
            Line(pDC, &penLight, rect.left + i, y1, rect.left + i, y2);
            pDC->SetPixel(rect.left + i, y1, corner);
            pDC->SetPixel(rect.left + i, y2 - 1, corner);
            const int x = rect.right - i - 1;
            Line(pDC, &penDark, x, y1, x, y2);
            pDC->SetPixel(x, y2 - 1, light);
            pDC->SetPixel(x, y2, light);
        }
    }
    // The body starts after the two edge pixels so the gradient does not cover them.
    CRect body = rect;
    if (bIsHorz) {
        body.DeflateRect(0, 2);
        body.left += 2;
    } else {
        body.DeflateRect(2, 0);
        body.top += 2;
    }
    Gradient(pDC, body, dark, light, bIsHorz);

    const int m = GetCustomizeButtonGlyphMargin();
    const CSize glyph = CKvoPMenuImages::Size();
    // Each cell is the menu glyph size plus the margin on both sides.
    const CSize cellSize(glyph.cx + 2 * m, glyph.cy + 2 * m);
    // Each glyph is drawn white one pixel down-right and then black on top, so it looks embossed.
    auto draw = [&](int id, const CRect& cell) {
        CRect shadow = cell;
        shadow.OffsetRect(1, 1);
        CKvoPMenuImages::Draw(pDC, id, shadow, CKvoPMenuImages::White);
        CKvoPMenuImages::Draw(pDC, id, cell, CKvoPMenuImages::Black);
    };
    // The customize glyph sits at the far end (bottom or right) and the hidden-buttons glyph at
    // the near end (top or left); image ids differ by orientation.
    if (bHasCustomizeCommand) {
        CRect cell = body;
        if (bIsHorz)
            cell.top = cell.bottom - cellSize.cy;
        else
            cell.left = cell.right - cellSize.cx;
        draw(bIsHorz ? 29 : 30, cell);
    }
    if (bHasHiddenButtons) {
        CRect cell = body;
        if (bIsHorz)
            cell.bottom = cell.top + cellSize.cy;
        else
            cell.right = cell.left + cellSize.cx;
        draw(bIsHorz ? 31 : 32, cell);
    }
}

void CKvoPVisualManager2003::OnFillButtonInterior(CDC* pDC, const KvoButtonFacts& button, CRect rect,
                                                  KvoButtonState state) {
    // Only attached customize buttons on full-colour displays are painted here; all other buttons
    // keep the XP interior.
    if (!button.bCustomizeButton || !button.bAttached || Reduced()) {
        CKvoPVisualManagerXP::OnFillButtonInterior(pDC, button, rect, state);
        return;
    }
    // The button is stretched to the end of the bar's client area and grown by the bar offset, so
    // it fills the bar's end piece.
    if (button.bHorizontal)
        rect.right = button.nBarClientEnd;
    else
        rect.bottom = button.nBarClientEnd;
    rect.InflateRect(button.ptOffset.x, button.ptOffset.y);
    OnDrawCustomizeButton(pDC, rect, button.bHorizontal, state, button.bHasCustomizeCommand, button.bHasHiddenButtons);
    // Clears the caller's flag after the button and its glyphs have been drawn here.
    if (button.pbOwnGlyphs) *button.pbOwnGlyphs = FALSE;
}

void CKvoPVisualManager2003::OnDrawButtonBorder(CDC* pDC, const KvoButtonFacts& button, CRect rect,
                                                KvoButtonState state) {
    // Attached customize buttons get no border because OnDrawCustomizeButton already drew their
    // edges.
    if (button.bCustomizeButton && button.bAttached && !Reduced()) return;
    CKvoPVisualManagerXP::OnDrawButtonBorder(pDC, button, rect, state);
}

// --- bars

void CKvoPVisualManager2003::OnFillBarBackground(CDC* pDC, const KvoBarFacts& bar, CRect rectClient, CRect rectClip,
                                                 BOOL bNCArea) {
    // An empty clip means the whole client area is painted.
    if (rectClip.IsRectEmpty()) rectClip = rectClient;
    if (bar.bInReBar) {
        pDC->FillRect(&rectClip, &kvoGlobalData.m_brBtnFace);
        return;
    }
    // Dialog bars, colour, calculator and calendar bars, and all bars on reduced displays keep the
    // XP background.
    if (Reduced() || bar.bInDialog || bar.kind == KvoBarFacts::ColorBar || bar.kind == KvoBarFacts::Calculator ||
        bar.kind == KvoBarFacts::CalendarBar) {
        CKvoPVisualManagerXP::OnFillBarBackground(pDC, bar, rectClient, rectClip, bNCArea);
        return;
    }
    // A status bar without a status theme is not handled specially; it continues to the wash
    // gradient below.
    if (bar.kind == KvoBarFacts::StatusBar && DrawThemePart(Status, pDC, 0, 0, rectClient)) return;
    if (bar.kind == KvoBarFacts::CaptionBar) {
        Gradient(pDC, rectClient, m_clrCaptionBandDark, m_clrCaptionBandLight);
        return;
    }
    // Popup menus get the menu background plus a gradient image column, except in palette mode.
    // With margin 2 and image width 16 the column is 16+4+1 = 21 pixels wide, or 8+32+4 = 44 in
    // add/remove mode.
    if (bar.kind == KvoBarFacts::PopupMenuBar) {
        pDC->FillRect(&rectClip, &m_brMenuBackground);
        if (bar.bPaletteMode) return;
        const int m = GetMenuImageMargin(), w = GetMenuImageWidth();
        CRect column(rectClient.left, rectClient.top + 1, 0, rectClient.bottom - 1);
        column.right = column.left + (bar.bAddRemoveMode ? 4 * m + 2 * w + 4 : w + 2 * m + 1);
        Gradient(pDC, column, m_clrBarLight, m_clrBarDark, FALSE, 35);
        return;
    }
    // Drop-down toolbars count as toolbars but never as docked.
    const bool toolbar = bar.kind == KvoBarFacts::ToolBar || bar.kind == KvoBarFacts::DropDownToolBar;
    const bool toolbox = bar.kind == KvoBarFacts::ToolBox;
    const bool docked = !bar.bFloating && bar.kind != KvoBarFacts::DropDownToolBar;
    COLORREF first = m_clrBarDark, second = m_clrBarLight;
    BOOL horz = TRUE;
    // Docked bars aligned left or right swap to the vertical gradient ends and direction.
    if (docked && (bar.dwStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT))) {
        first = m_clrVertBarLight;
        second = m_clrVertBarDark;
        horz = FALSE;
    }
    CRect fill = rectClient;
    // Toolboxes and other non-toolbar bars use the wash colours, always vertically; toolbars keep
    // the colours chosen above.
    if (toolbox) {
        first = m_clrLightWashPartner;
        second = m_clrLightWash;
        horz = FALSE;
    } else if (!toolbar) {
        // Neighbouring bars continue one gradient across the work area.
        first = m_clrLightWash;
        second = m_clrLightWashPartner;
        horz = FALSE;
        // Without a known work area the bar's own width serves.
        if (bar.nWorkAreaWidth > 0) fill.right = fill.left + bar.nWorkAreaWidth + 10;
    }
    // Toolbar gradients keep 25 flat units; washes use none.
    const int flat = toolbar ? 25 : 0;
    // The client gradient is laid out over the client rectangle grown by the bar margins. After
    // clipping, the client shows the matching slice of that larger gradient.
    if (toolbar && docked && !bNCArea) {
        fill.InflateRect(bar.rectMargins.left, bar.rectMargins.top, bar.rectMargins.right, bar.rectMargins.bottom);
    }
    // Every case except a docked toolbar's non-client pass is clipped to rectClip and ends here.
    // SaveDC/RestoreDC puts the caller's clip region back.
    if (!(toolbar && bNCArea && docked)) {
        CRgn clip;
        clip.CreateRectRgnIndirect(&rectClip);
        const int saved = pDC->SaveDC();
        pDC->SelectClipRgn(&clip, RGN_AND);
        Gradient(pDC, fill, first, second, horz, flat);
        pDC->RestoreDC(saved);
        return;
    }
    // A docked toolbar with its non-client area gets a rounded outline over the dock bar's
    // background, a shadow line and a darker end piece.
    if (bar.pDockBar) OnFillBarBackground(pDC, *bar.pDockBar, bar.rectDockBar, rectClient);
    // The body is one pixel narrower on each side and the edge columns start one row lower, so the
    // top corners stay unpainted.
    CRect body = rectClient;
    body.DeflateRect(1, 0);
    Gradient(pDC, body, first, second, horz, flat);
    CRect column(rectClient.left, rectClient.top + 1, rectClient.left + 1, rectClient.bottom);
    Gradient(pDC, column, first, second, horz, flat);
    column.SetRect(rectClient.right - 1, rectClient.top + 1, rectClient.right, rectClient.bottom);
    Gradient(pDC, column, first, second, horz, flat);
    CPen shadow(PS_SOLID, 1, m_clrToolbarShadow);
    const CRect& r = rectClient;
    // A horizontal bar gets a shadow line along its bottom and a dark gradient column at its right
    // end; a vertical bar gets them on its right and bottom.
    if (horz) {
        Line(pDC, &shadow, r.left + 2, r.bottom - 1, r.right - 1, r.bottom - 1);
        Gradient(pDC, CRect(r.right - 1, r.top + 1, r.right, r.bottom - 1), m_clrToolbarShadow, m_clrBarDark, horz);
    } else {
        Line(pDC, &shadow, r.right - 1, r.top + 2, r.right - 1, r.bottom - 1);
        Gradient(pDC, CRect(r.left + 1, r.bottom - 1, r.right - 1, r.bottom), m_clrToolbarShadow, m_clrBarDark, horz);
    }
    // Single pixels soften the four corners: light ones at the top and dark ones at the bottom.
    pDC->SetPixel(r.left + 1, r.top, m_clrToolbarCornerLight);
    pDC->SetPixel(r.left, r.top + 1, m_clrToolbarCornerLight);
    pDC->SetPixel(r.right - 2, r.top, m_clrToolbarCornerLight);
    pDC->SetPixel(r.right - 1, r.top + 1, m_clrToolbarCornerLight);
    pDC->SetPixel(r.left + 1, r.bottom - 2, m_clrToolbarCornerDark);
    pDC->SetPixel(r.right - 2, r.bottom - 2, m_clrToolbarCornerDark);

    // An attached customize button takes the bar's end.
    if (!bar.bCustomizeAttached || bar.rectCustomize.IsRectEmpty()) return;
    CRect area = r;
    if (horz)
        area.left = bar.rectCustomize.left;
    else
        area.top = bar.rectCustomize.top;
    // The offset tells the caller how far to move the button to sit flush with the bar's client
    // edge. For example, client bottom 30 and customize bottom 26 give (0, 4).
    if (bar.pCustomizeOffset) {
        if (horz)
            *bar.pCustomizeOffset = CPoint(0, bar.rectBarClient.bottom - bar.rectCustomize.bottom);
        else
            *bar.pCustomizeOffset = CPoint(bar.rectBarClient.right - bar.rectCustomize.right, 0);
    }
    // The button area runs from the customize rectangle to the bar's end, across the bar's full
    // thickness.
    OnDrawCustomizeButton(pDC, area, horz, bar.nCustomizeState, bar.bCustomizeCommand, bar.bCustomizeHidden);
}

void CKvoPVisualManager2003::OnDrawBarBorder(CDC* pDC, const KvoBarFacts& bar, CRect& rect) {
    // Outside dialogs on full-colour displays, bars get no border; the outline drawn by
    // OnFillBarBackground serves instead.
    if (bar.bInDialog || Reduced()) CKvoPVisualManagerXP::OnDrawBarBorder(pDC, bar, rect);
}

void CKvoPVisualManager2003::OnDrawPopupMenuBorder(CDC* pDC, const KvoPopupMenuFacts& menu, CRect rect) {
    // The join flag is turned off only for menus opened by the customize button and restored
    // afterwards, so other menus still join their buttons.
    const BOOL saved = m_bJoinButtonAndMenu;
    if (menu.bOpenedByCustomizeButton) m_bJoinButtonAndMenu = FALSE;
    CKvoPVisualManagerXP::OnDrawPopupMenuBorder(pDC, menu, rect);
    m_bJoinButtonAndMenu = saved;
}

void CKvoPVisualManager2003::DrawDot(CDC* pDC, int x, int y, int size) {
    // The highlight square goes one pixel down-right and the dot is drawn over it, so each dot
    // shows a lit edge.
    pDC->FillSolidRect(x + 1, y + 1, size, size, kvoGlobalData.m_clrBtnHilite);
    pDC->FillSolidRect(x, y, size, size, m_clrGripperDot);
}

void CKvoPVisualManager2003::OnDrawBarGripper(CDC* pDC, CRect rect, BOOL bHorz, const KvoBarFacts& bar) {
    // Only dialogs and 8-bit displays use the XP gripper; black high contrast still gets dots
    // here.
    if (bar.bInDialog || kvoGlobalData.m_nBitsPerPixel <= 8) {
        CKvoPVisualManagerXP::OnDrawBarGripper(pDC, rect, bHorz, bar);
        return;
    }
    CRect band = rect;
    // The dots occupy the last four pixels of the gripper rectangle across its thickness.
    if (bHorz)
        band.left = band.right - 4;
    else
        band.top = band.bottom - 4;
    if (bar.kind == KvoBarFacts::ToolBar || bar.kind == KvoBarFacts::MenuBar ||
        bar.kind == KvoBarFacts::DropDownToolBar) {
        // Toolbar-like bars shorten the band by half the gap between button and image; a 22-pixel
        // button with a 16-pixel image removes 3 pixels at each end.
        const int shorten = (bHorz ? bar.sizeButton.cy - bar.sizeImage.cy : bar.sizeButton.cx - bar.sizeImage.cx) / 2;
        if (shorten > 0) {
            if (bHorz)
                band.DeflateRect(0, shorten);
            else
                band.DeflateRect(shorten, 0);
        }
    }
    // The dots are spaced 4 apart and centred. A 30-pixel band gives length 26, six dots, and a
    // start offset of (2+4)/2 = 3, so dots sit at 3, 7 and so on up to 23.
    const int length = (bHorz ? band.Height() : band.Width()) - 4;
    if (length <= 0) return;
    int along = (length % 4 + 4) / 2;
    for (int i = 0; i < length / 4; ++i, along += 4) {
        if (bHorz)
            DrawDot(pDC, band.left, band.top + along, 2);
        else
            DrawDot(pDC, band.left + along, band.top, 2);
    }
}

void CKvoPVisualManager2003::OnDrawSeparator(CDC* pDC, const KvoBarFacts& bar, CRect rect, BOOL bHorz) {
    const bool toolbar = bar.kind == KvoBarFacts::ToolBar || bar.kind == KvoBarFacts::MenuBar ||
                         bar.kind == KvoBarFacts::DropDownToolBar;
    // Separators of bars that are not toolbar-like, dialog separators and those on reduced
    // displays keep the XP look.
    if (!toolbar || bar.bInDialog || Reduced()) {
        CKvoPVisualManagerXP::OnDrawSeparator(pDC, bar, rect, bHorz);
        return;
    }
    const int shorten = (bHorz ? bar.sizeButton.cy - bar.sizeImage.cy : bar.sizeButton.cx - bar.sizeImage.cx) / 2;
    if (shorten > 0) {
        if (bHorz)
            rect.DeflateRect(0, shorten);
        else
            rect.DeflateRect(shorten, 0);
    }
    if (bHorz) {
        // The dark line sits just left of centre and the highlight line one pixel right of it and
        // one pixel further along, which gives an etched groove.
        const int x = rect.left + rect.Width() / 2 - 1;
        Line(pDC, &m_penSeparator, x, rect.top, x, rect.bottom - 1);
        Line(pDC, &m_penBarHighlight, x + 1, rect.top + 1, x + 1, rect.bottom);
    } else {
        const int y = rect.top + rect.Height() / 2 - 1;
        Line(pDC, &m_penSeparator, rect.left, y, rect.right - 1, y);
        Line(pDC, &m_penBarHighlight, rect.left + 1, y + 1, rect.right, y + 1);
    }
}

COLORREF CKvoPVisualManager2003::OnDrawControlBarCaption(CDC* pDC, const KvoBarFacts& bar, BOOL bActive, CRect rect,
                                                         CRect rectButtons) {
    // Active captions use the highlight gradient and inactive ones the bar gradient. Both return
    // the bar text colour for the caption text.
    if (Reduced()) return CKvoPVisualManagerXP::OnDrawControlBarCaption(pDC, bar, bActive, rect, rectButtons);
    if (bActive)
        Gradient(pDC, rect, m_clrHighlightBottom, m_clrHighlightTop);
    else
        Gradient(pDC, rect, m_clrBarDark, m_clrBarLight);
    return kvoGlobalData.m_clrBarText;
}

void CKvoPVisualManager2003::OnDrawStatusBarPaneBorder(CDC* pDC, CRect rect, UINT uiID, UINT nStyle) {
    // With a status theme, panes with SBPS_NOBORDERS get nothing. Other panes are drawn by the
    // theme, with no fallback if that drawing does nothing.
    if (!m_hThemes[Status])
        CKvoPVisualManagerXP::OnDrawStatusBarPaneBorder(pDC, rect, uiID, nStyle);
    else if (!(nStyle & SBPS_NOBORDERS))
        DrawThemePart(Status, pDC, 1, 0, rect);
}

void CKvoPVisualManager2003::OnDrawStatusBarProgress(CDC* pDC, CRect rect, int nTotal, int nCurr, COLORREF clrBar,
                                                     COLORREF clrDest, COLORREF clrText, BOOL bProgressText) {
    // Drawing goes through the theme helper first; the plain base manager draws only if the helper
    // returns FALSE.
    if (!DrawStatusBarProgress(pDC, rect, nTotal, nCurr, clrBar, clrDest, clrText, bProgressText))
        CKvoPVisualManager::OnDrawStatusBarProgress(pDC, rect, nTotal, nCurr, clrBar, clrDest, clrText, bProgressText);
}

void CKvoPVisualManager2003::OnDrawStatusBarSizeBox(CDC* pDC, CRect rect) {
    // The size box is drawn as a scroll-bar theme part when a scroll-bar theme exists.
    if (!DrawThemePart(ScrollBar, pDC, 10, 1, rect)) CKvoPVisualManager::OnDrawStatusBarSizeBox(pDC, rect);
}

void CKvoPVisualManager2003::OnDrawComboDropButton(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                   BOOL bIsHighlighted) {
    // Only the resting state is drawn here; dropped or hot buttons take the XP look.
    if (Reduced() || bIsDropped || bIsHighlighted) {
        CKvoPVisualManagerXP::OnDrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
        return;
    }
    // A disabled button gets no gradient or frame, just a grey arrow.
    if (!bDisabled) {
        Gradient(pDC, rect, m_clrBarDark, m_clrBarLight);
        Frame(pDC, rect, kvoGlobalData.m_clrBarWindow);
    }
    CKvoPMenuImages::Draw(pDC, CKvoPMenuImages::DownArrow, rect,
                          bDisabled ? CKvoPMenuImages::Gray : CKvoPMenuImages::Black);
}

void CKvoPVisualManager2003::OnDrawComboBorder(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                               BOOL bIsHighlighted) {
    if (Reduced()) {
        CKvoPVisualManagerXP::OnDrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
        return;
    }
    // A resting, enabled combo gets no border. Otherwise a one-pixel inset frame is drawn, in
    // button shadow colour when disabled.
    if (!bIsHighlighted && !bIsDropped && !bDisabled) return;
    rect.DeflateRect(1, 1);
    Frame(pDC, rect, bDisabled ? kvoGlobalData.m_clrBtnShadow : m_clrHighlightFrame);
}

void CKvoPVisualManager2003::OnDrawTearOffCaption(CDC* pDC, CRect rect, BOOL bIsActive) {
    if (Reduced()) {
        CKvoPVisualManagerXP::OnDrawTearOffCaption(pDC, rect, bIsActive);
        return;
    }
    // The menu background is painted first so the one-pixel margin around the caption matches the
    // menu.
    pDC->FillRect(&rect, &m_brMenuBackground);
    rect.DeflateRect(1, 1);
    if (bIsActive)
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
    else
        pDC->FillRect(&rect, &m_brBarFace2003);
    // A default bar description is passed, with bHorz FALSE, so the dots run across the caption.
    OnDrawBarGripper(pDC, rect, FALSE, KvoBarFacts());
    if (bIsActive) Frame(pDC, rect, m_clrMenuBorder);
}

void CKvoPVisualManager2003::OnHighlightRarelyUsedMenuItems(CDC* pDC, CRect rect) {
    if (Reduced()) {
        CKvoPVisualManagerXP::OnHighlightRarelyUsedMenuItems(pDC, rect);
        return;
    }
    // The band covers the menu image column: image width plus two margins plus one pixel, starting
    // one pixel further left.
    rect.right = rect.left + GetMenuImageWidth() + 2 * GetMenuImageMargin() + 1;
    rect.left -= 1;
    Gradient(pDC, rect, m_clrRarelyUsed, m_clrBarDark, FALSE);
}

void CKvoPVisualManager2003::OnFillCaptionBar(CDC* pDC, CRect rect, COLORREF clrBackground, BOOL bFlat) {
    // (COLORREF)-1 asks for the global bar face.
    pDC->FillSolidRect(&rect, clrBackground == (COLORREF)-1 ? kvoGlobalData.m_clrBarFace : clrBackground);
    if (!bFlat) pDC->Draw3dRect(&rect, m_clrLightWashPartner, m_clrToolbarShadow);
}

// --- outlook bar

void CKvoPVisualManager2003::OnFillOutlookPageButton(CDC* pDC, const CRect& rect, BOOL bIsHighlighted, BOOL bIsPressed,
                                                     COLORREF& clrText) {
    if (Reduced()) {
        CKvoPVisualManager::OnFillOutlookPageButton(pDC, rect, bIsHighlighted, bIsPressed, clrText);
        return;
    }
    // Pressed wins over highlighted; resting buttons use the light wash gradient. Every case sets
    // the button text colour.
    if (bIsPressed)
        Gradient(pDC, rect, m_clrPressedBottom, m_clrPressedTop);
    else if (bIsHighlighted)
        Gradient(pDC, rect, m_clrHighlightBottom, m_clrHighlightTop);
    else
        Gradient(pDC, rect, m_clrLightWash, m_clrLightWashPartner);
    clrText = kvoGlobalData.m_clrBtnText;
}

void CKvoPVisualManager2003::OnDrawOutlookPageButtonBorder(CDC* pDC, CRect& rect, BOOL bIsHighlighted,
                                                           BOOL bIsPressed) {
    if (Reduced())
        CKvoPVisualManager::OnDrawOutlookPageButtonBorder(pDC, rect, bIsHighlighted, bIsPressed);
    else
        pDC->Draw3dRect(&rect, kvoGlobalData.m_clrBtnHilite, m_clrGripperDot);
}

void CKvoPVisualManager2003::OnDrawOutlookBarSplitter(CDC* pDC, CRect rect) {
    if (Reduced()) {
        CKvoPVisualManager::OnDrawOutlookBarSplitter(pDC, rect);
        return;
    }
    Gradient(pDC, rect, m_clrCaptionBandDark, m_clrCaptionBandLight);
    // The ten dots are sized from the splitter height. A 7-pixel splitter gives d = 4: 2×2 dots
    // every 4 pixels, starting 20 pixels left of centre. Splitters under 5 pixels get no dots.
    const int d = rect.Height() - 3;
    if (d < 2) return;
    const int centre = rect.left + rect.Width() / 2;
    for (int i = 0, x = centre - 5 * d; i < 10; ++i, x += d) {
        pDC->FillSolidRect(x + 1, rect.top + 3, d / 2, d / 2, kvoGlobalData.m_clrBtnHilite);
        pDC->FillSolidRect(x, rect.top + 2, d / 2, d / 2, m_clrGripperDot);
    }
}

void CKvoPVisualManager2003::OnFillOutlookBarCaption(CDC* pDC, CRect rect, COLORREF& clrText) {
    if (Reduced()) {
        CKvoPVisualManager::OnFillOutlookBarCaption(pDC, rect, clrText);
        return;
    }
    Gradient(pDC, rect, m_clrCaptionBandDark, m_clrCaptionBandLight);
    // Caption text uses the bar hilite colour to stand out from the caption gradient.
    clrText = kvoGlobalData.m_clrBarHilite;
}

COLORREF CKvoPVisualManager2003::OnFillCommandsListBackground(CDC* pDC, CRect rect, BOOL bIsSelected) {
    if (Reduced()) return CKvoPVisualManagerXP::OnFillCommandsListBackground(pDC, rect, bIsSelected);
    // A selected item uses the menu highlight when one exists, otherwise the XP highlight. Its
    // text colour comes from TextOnHighlight for that fill.
    if (bIsSelected) {
        const COLORREF c = m_clrMenuHighlight == (COLORREF)-1 ? m_clrHighlight : m_clrMenuHighlight;
        CBrush brush(c);
        pDC->FillRect(&rect, &brush);
        Frame(pDC, rect, m_clrHighlightFrame);
        return TextOnHighlight(c);
    }
    pDC->FillRect(&rect, &m_brMenuBackground);
    CRect column = rect;
    // Unselected items show the menu background with a gradient image column, as in popup menus.
    column.right = column.left + GetMenuImageMargin() + GetMenuImageWidth() + 2;
    Gradient(pDC, column, m_clrBarLight, m_clrBarDark, FALSE);
    return kvoGlobalData.m_clrBarText;
}

// --- themed parts

void CKvoPVisualManager2003::OnDrawHeaderCtrlBorder(BOOL bInDialog, CDC* pDC, CRect& rect, BOOL bIsPressed,
                                                    BOOL bIsHighlighted) {
    // The pressed state wins over the highlighted one when choosing the header part's theme state.
    if (!DrawThemePart(Header, pDC, 1, bIsPressed ? 3 : bIsHighlighted ? 2 : 1, rect))
        CKvoPVisualManager::OnDrawHeaderCtrlBorder(bInDialog, pDC, rect, bIsPressed, bIsHighlighted);
}

void CKvoPVisualManager2003::OnDrawExpandingBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) {
    // The theme state depends on whether the box is opened; without a tree-view theme the base
    // manager draws it.
    if (!DrawThemePart(TreeView, pDC, 2, bIsOpened ? 2 : 1, rect))
        CKvoPVisualManager::OnDrawExpandingBox(pDC, rect, bIsOpened, colorBox);
}

void CKvoPVisualManager2003::GetCalendarColors(COLORREF colours[5]) {
    // Five slots are filled; slots 1 and 3 both use the bar text colour.
    if (Reduced()) {
        CKvoPVisualManagerXP::GetCalendarColors(colours);
        return;
    }
    colours[0] = m_clrLightWash;
    colours[1] = kvoGlobalData.m_clrBarText;
    if (m_bStandardScheme)
        colours[2] = kCalendarToday;
    else
        colours[2] = m_clrMenuHighlight == (COLORREF)-1 ? m_clrHighlight : m_clrMenuHighlight;
    colours[3] = kvoGlobalData.m_clrBarText;
    colours[4] = kCalendarSelection;
}

void CKvoPVisualManager2003::OnDrawCheckBox(CDC* pDC, CRect rect, BOOL bHighlighted, BOOL bChecked, BOOL bEnabled) {
    // The theme helper's check box is tried first and the base manager draws it on FALSE.
    if (!DrawCheckBox(pDC, rect, bHighlighted, bChecked, bEnabled))
        CKvoPVisualManager::OnDrawCheckBox(pDC, rect, bHighlighted, bChecked, bEnabled);
}

void CKvoPVisualManager2003::OnDrawCalendarBorder(HWND hwnd) {
    COLORREF border = 0;
    // The themed border needs a window, a combo-box theme and a successful border-colour lookup;
    // anything else falls back.
    if (!hwnd || !m_hThemes[ComboBox] || !m_fn.pfGetThemeColor ||
        FAILED(m_fn.pfGetThemeColor(m_hThemes[ComboBox], 5, 0, kBorderColour, &border))) {
        CKvoPVisualManager::OnDrawCalendarBorder(hwnd);
        return;
    }
    // Draws in the window's DC: the theme border on the outer ring and the bar window colour one
    // pixel inside it.
    PaintInWindowDC(hwnd, [border](CDC* pDC, CRect rect) {
        Frame(pDC, rect, border);
        rect.DeflateRect(1, 1);
        Frame(pDC, rect, kvoGlobalData.m_clrBarWindow);
    });
}

BOOL CKvoPVisualManager2003::DrawPushButtonWinXP(CDC* pDC, CRect rect, HWND hwndButton, KvoButtonState state) {
    // Pressed is passed as the pressed flag, and any state other than normal as the hot flag.
    return DrawPushButton(pDC, rect, hwndButton, state == KvoButtonPressed, state != KvoButtonNormal);
}

BOOL CKvoPVisualManager2003::DrawComboDropButtonWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                      BOOL bIsHighlighted) {
    return DrawComboDropButton(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

BOOL CKvoPVisualManager2003::DrawComboBorderWinXP(CDC* pDC, CRect rect, BOOL bDisabled, BOOL bIsDropped,
                                                  BOOL bIsHighlighted) {
    return DrawComboBorder(pDC, rect, bDisabled, bIsDropped, bIsHighlighted);
}

// --- small buttons and panels

BOOL CKvoPVisualManager2003::OnDrawCalculatorButton(CDC* pDC, CRect rect, KvoButtonState state) {
    // Pressed and hot states reuse the highlight gradients with a null button, so they always run
    // horizontally. Resting buttons get the bar gradient, and all get a bar-dark frame.
    if (state == KvoButtonPressed)
        OnFillHighlightedArea(pDC, rect, &m_brPressedHighlight, nullptr);
    else if (state == KvoButtonHighlighted)
        OnFillHighlightedArea(pDC, rect, &m_brHighlight, nullptr);
    else
        Gradient(pDC, rect, m_clrBarDark, m_clrBarLight);
    Frame(pDC, rect, m_clrBarDark);
    return TRUE;
}

BOOL CKvoPVisualManager2003::OnDrawCalculatorDisplay(CDC* pDC, CRect rect) {
    // Always reports the display as drawn.
    pDC->FillRect(&rect, &kvoGlobalData.m_brBarWindow);
    Frame(pDC, rect, m_clrBarDark);
    return TRUE;
}

BOOL CKvoPVisualManager2003::OnDrawBrowseButton(CDC* pDC, CRect rect, KvoButtonState state) {
    if (state == KvoButtonPressed || state == KvoButtonHighlighted) {
        OnFillHighlightedArea(pDC, rect, state == KvoButtonPressed ? &m_brPressedHighlight : &m_brHighlight, nullptr);
        // The highlighted frame is pulled in at top, right and bottom but keeps its left edge.
        CRect frame = rect;
        frame.top += 1;
        frame.right -= 1;
        frame.bottom -= 1;
        Frame(pDC, frame, m_clrBarDark);
    } else {
        // Resting browse buttons fade from button face to button hilite.
        Gradient(pDC, rect, kvoGlobalData.m_clrBtnFace, kvoGlobalData.m_clrBtnHilite);
        Frame(pDC, rect, kvoGlobalData.m_clrBarHilite);
    }
    return TRUE;
}

BOOL CKvoPVisualManager2003::OnFillToolBoxButton(CDC* pDC, CRect rect, BOOL bSelected) {
    // Only selected buttons get a fill; TRUE is returned in every case.
    if (bSelected) OnFillHighlightedArea(pDC, rect, &m_brChecked, nullptr);
    return TRUE;
}

BOOL CKvoPVisualManager2003::OnDrawToolBoxButtonBorder(CDC* pDC, CRect& rect, BOOL bSelected, BOOL bHighlighted) {
    // Outline only for selected or hot buttons; TRUE in every case.
    if (bSelected || bHighlighted) Frame(pDC, rect, m_clrHighlightFrame);
    return TRUE;
}

void CKvoPVisualManager2003::GetSmartDockingHighlightColors(COLORREF& clrBase, COLORREF& clrBorder) {
    if (Reduced()) {
        clrBase = kvoGlobalData.m_clrBarFace;
        clrBorder = kvoGlobalData.m_clrBarShadow;
    } else {
        // Full-colour displays use fixed light and mid greys whatever the scheme.
        clrBase = RGB(0xE4, 0xE4, 0xE4);
        clrBorder = RGB(0xB5, 0xB5, 0xB5);
    }
}

COLORREF CKvoPVisualManager2003::GetSmartDockingBaseColor() const {
    // Each standard scheme has its own marker colour; reduced displays and other schemes use the
    // base manager's colour.
    if (!Reduced()) {
        switch (m_nScheme) {
        case 1: return kSmartDockBlue;
        case 2: return kSmartDockOlive;
        case 3: return kSmartDockSilver;
        default: break;
        }
    }
    return CKvoPVisualManager::GetSmartDockingBaseColor();
}

void CKvoPVisualManager2003::OnFillPanelBackground(CDC* pDC, CRect rect) {
    // Panels use the light wash gradient, with no reduced-display fallback.
    Gradient(pDC, rect, m_clrLightWash, m_clrLightWashPartner);
}

void CKvoPVisualManager2003::OnDrawPanelBorder(CDC* pDC, CRect rect) {
    Frame(pDC, rect, m_clrHighlightFrame);
}

COLORREF CKvoPVisualManager2003::OnFillPanelCaption(CDC* pDC, CRect rect) {
    // Panel captions use the caption band gradient and return the bar hilite as the text colour.
    if (Reduced()) return CKvoPVisualManagerXP::OnFillPanelCaption(pDC, rect);
    Gradient(pDC, rect, m_clrCaptionBandDark, m_clrCaptionBandLight);
    return kvoGlobalData.m_clrBarHilite;
}

int CKvoPVisualManager2003::GetShowAllMenuItemsHeight(CDC* pDC, const CSize& size) {
    // Four extra pixels leave room for the gradient ring drawn behind the arrows.
    return CKvoPVisualManagerXP::GetShowAllMenuItemsHeight(pDC, size) + 4;
}

void CKvoPVisualManager2003::OnDrawShowAllMenuItems(CDC* pDC, CRect rect, KvoButtonState state) {
    if (!Reduced()) {
        // The ring is 16×16, from 7 pixels before to 9 pixels past the centre, and the XP arrows
        // are drawn over it.
        const CPoint centre((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
        CKvoPDrawManager dm(*pDC);
        dm.DrawGradientRing(CRect(centre.x - 7, centre.y - 7, centre.x + 9, centre.y + 9), m_clrBarDark,
                            m_clrMenuBackground, (COLORREF)-1, 45, 8, (COLORREF)-1);
    }
    CKvoPVisualManagerXP::OnDrawShowAllMenuItems(pDC, rect, state);
}

// --- tab windows

void CKvoPVisualManager2003::OnEraseTabsArea(CDC* pDC, CRect rect) {
    // Default tab facts route the call through the shape and face checks of OnEraseTabsAreaOf.
    OnEraseTabsAreaOf(pDC, rect, KvoTabFacts());
}

void CKvoPVisualManager2003::OnEraseTabsAreaOf(CDC* pDC, CRect rect, const KvoTabFacts& tab) {
    // Plain-face tabs win over every other case, then flat shapes and reduced displays; the
    // gradient runs toward the tabs' side.
    if (tab.bPlainFace)
        pDC->FillRect(&rect, &kvoGlobalData.m_brBtnFace);
    else if (tab.shape == KvoTabFacts::Flat || Reduced())
        CKvoPVisualManagerXP::OnEraseTabsAreaOf(pDC, rect, tab);
    else if (tab.bTabsOnTop)
        Gradient(pDC, rect, m_clrBarLight, m_clrBarDark);
    else
        Gradient(pDC, rect, m_clrBarDark, m_clrBarLight);
}

void CKvoPVisualManager2003::OnFillTab(CDC* pDC, CRect rect, CBrush* pbrFill, int iTab, BOOL bIsActive,
                                       const KvoTabFacts& tab) {
    // Flat, plain-face and reduced tabs keep the XP fill.
    if (tab.shape == KvoTabFacts::Flat || Reduced() || tab.bPlainFace) {
        CKvoPVisualManagerXP::OnFillTab(pDC, rect, pbrFill, iTab, bIsActive, tab);
        return;
    }
    // The tab colour runs into a 20% lighter tint, pointing away from the strip for top tabs and
    // reversed for bottom ones.
    auto shade = [&](COLORREF c) {
        const COLORREF lighter = Scale(c, 120);
        if (tab.bTabsOnTop)
            Gradient(pDC, rect, c, lighter);
        else
            Gradient(pDC, rect, lighter, c);
    };
    const COLORREF wash = Scale(m_clrLightWash, 105);
    // An explicit tab colour always wins. Without one, the fill-all flag and two shapes fill every
    // tab, the active tab being white-window filled. Otherwise only the active tab is shaded and
    // inactive tabs stay unfilled.
    if (tab.clrTab != (COLORREF)-1)
        shade(tab.clrTab);
    else if (m_bFillUncolouredTabs || tab.shape == KvoTabFacts::Slanted2 || tab.shape == KvoTabFacts::Stepped) {
        if (bIsActive)
            pDC->FillRect(&rect, &kvoGlobalData.m_brBarWindow);
        else
            shade(wash);
    } else if (bIsActive) {
        shade(wash);
    }
}

void CKvoPVisualManager2003::OnEraseTabsButtonOf(CDC* pDC, CRect rect, const KvoTabsButtonFacts& button,
                                                 const KvoTabFacts& tab) {
    // Buttons of windows that are not tab windows, flat or plain tabs, and reduced displays keep
    // the XP erase.
    if (!tab.bIsTabWnd || tab.shape == KvoTabFacts::Flat || Reduced() || tab.bPlainFace) {
        CKvoPVisualManagerXP::OnEraseTabsButtonOf(pDC, rect, button, tab);
        return;
    }
    // Only slanted shapes highlight their buttons, with the pressed gradient when pushed.
    if (button.bHighlighted && (tab.shape == KvoTabFacts::Slanted || tab.shape == KvoTabFacts::Slanted2)) {
        if (button.bPushed)
            Gradient(pDC, rect, m_clrPressedBottom, m_clrPressedTop);
        else
            Gradient(pDC, rect, m_clrHighlightBottom, m_clrHighlightTop);
        return;
    }
    // The button shows the strip behind it.
    const int saved = pDC->SaveDC();
    // Clipping to the button and repainting the whole strip makes the button show exactly its part
    // of the strip's gradient.
    pDC->IntersectClipRect(&rect);
    OnEraseTabsAreaOf(pDC, tab.rectStrip, tab);
    pDC->RestoreDC(saved);
}

void CKvoPVisualManager2003::GetTabFrameColors(BOOL bInDialog, BOOL bSlanted, COLORREF clrActiveTab,
                                               KvoTabFrameColors& c) {
    // The XP colours are kept for slanted tabs, reduced displays and non-standard schemes;
    // otherwise the lines take the global bar colours.
    CKvoPVisualManagerXP::GetTabFrameColors(bInDialog, bSlanted, clrActiveTab, c);
    if (bSlanted || Reduced() || !m_bStandardScheme) return;
    const CKvoPGlobalData& g = kvoGlobalData;
    // Without an active-tab colour the face becomes white.
    if (clrActiveTab == (COLORREF)-1) c.clrFace = kWhite;
    c.clrDark = g.m_clrBarShadow;
    c.clrBlack = g.m_clrBarDkShadow;
    c.clrHighlight = g.m_clrBarLight;
    c.clrDarkShadow = g.m_clrBarShadow;
    c.clrLight = g.m_clrBarFace;
}

BOOL CKvoPVisualManager2003::OnEraseTabsFrame(CDC* pDC, CRect rect, COLORREF clrActiveTab) {
    KvoTabFacts tab;
    // Only the active-tab colour is carried over; everything else uses the default tab facts.
    tab.clrActiveTab = clrActiveTab;
    return OnEraseTabsFrameOf(pDC, rect, tab);
}

BOOL CKvoPVisualManager2003::OnEraseTabsFrameOf(CDC* pDC, CRect rect, const KvoTabFacts& tab) {
    // Flat, reduced and plain tabs use the base manager's frame erase.
    if (tab.shape == KvoTabFacts::Flat || Reduced() || tab.bPlainFace)
        return CKvoPVisualManager::OnEraseTabsFrame(pDC, rect, tab.clrActiveTab);
    COLORREF c = tab.clrActiveTab;
    // Slanted shapes default to white and the others to the light wash. The frame fades to a 30%
    // lighter tint in the direction matching the tab placement.
    if (c == (COLORREF)-1 && (tab.shape == KvoTabFacts::Slanted || tab.shape == KvoTabFacts::Slanted2)) c = kWhite;
    if (c == (COLORREF)-1) c = m_clrLightWash;
    CKvoPDrawManager dm(*pDC);
    if (tab.bTabsOnTop)
        dm.FillGradient2(rect, c, Scale(c, 130), 45);
    else
        dm.FillGradient2(rect, Scale(c, 130), c, 45);
    return TRUE;
}

void CKvoPVisualManager2003::OnDrawTab(CDC* pDC, CRect rect, int iTab, BOOL bIsActive, const KvoTabFacts& tab) {
    // Only the slanted shape is drawn here; every other shape and reduced displays use the XP tab.
    if (tab.shape != KvoTabFacts::Slanted || Reduced()) {
        CKvoPVisualManagerXP::OnDrawTab(pDC, rect, iTab, bIsActive, tab);
        return;
    }
    const CKvoPGlobalData& g = kvoGlobalData;
    const CRect area = tab.rectArea;
    const int h = rect.Height();
    // 1. A tab hardly inside the tab area is not drawn at all.
    const int d = iTab != 0 && !bIsActive ? h : 0;
    if (rect.left + d + 10 > area.right || rect.right - 10 <= area.left) return;
    // 2, 3. Colour and place.
    COLORREF c = tab.clrTab;
    if (c == (COLORREF)-1 && bIsActive) c = kWhite;
    const BOOL top = tab.bTabsOnTop;
    // Bottom tabs are moved up one pixel; the fill below moves back down one to match.
    if (!top) rect.OffsetRect(0, -1);
    // 4. The outline.
    POINT p[8] = {{rect.left, rect.bottom},      {rect.left + 2, rect.bottom - 1}, {rect.left + 4, rect.bottom - 2},
                  {rect.left + h, rect.top + 2}, {rect.left + h + 4, rect.top},    {rect.right - 2, rect.top},
                  {rect.right, rect.top + 2},    {rect.right, rect.bottom}};
    // The eight points run from the bottom-left, up a slope as wide as the tab is high, along the
    // top and down the right edge. Points past area.right are clamped, and cut records that so a
    // closing edge is drawn later.
    bool cut = false;
    for (POINT& pt : p) {
        if (pt.x > area.right) {
            pt.x = area.right;
            cut = true;
        }
        // Bottom tabs mirror each point inside rect; for top 10 and bottom 30, a y of 12 becomes
        // 28.
        if (!top) pt.y = rect.bottom + rect.top - pt.y;
    }
    // 5. The fill, kept off the space left of the tab area.
    const int kFar = 0x4000;
    CRgn outline;
    outline.CreatePolygonRgn(p, 8, WINDING);
    // Clipping to the outline keeps the gradient inside the slanted shape.
    pDC->SelectClipRgn(&outline);
    pDC->ExcludeClipRect(area.left - kFar, area.top - kFar, area.left - 1, area.bottom + kFar);
    // Hot tabs take the menu highlight; if that or the tab colour is unset, the bar gradient is
    // used instead.
    const COLORREF fill = tab.bHot ? m_clrMenuHighlight : c;
    COLORREF first = m_clrBarDark, second = m_clrBarLight;
    if (fill != (COLORREF)-1) {
        first = fill;
        // The fill runs from the colour to a 50% lighter tint; bottom tabs reverse the order.
        second = Scale(fill, 150);
    }
    if (top) {
        Gradient(pDC, rect, first, second);
    } else {
        CRect lower = rect;
        lower.OffsetRect(0, 1);
        Gradient(pDC, lower, second, first);
    }
    // The outline clip is dropped, but the left exclusion is applied again so the outline also
    // stays inside the tab area.
    pDC->SelectClipRgn(nullptr);
    pDC->ExcludeClipRect(area.left - kFar, area.top - kFar, area.left - 1, area.bottom + kFar);
    // 6. An inactive tab's slope stays under its left neighbour.
    if (!bIsActive && iTab != 0 && iTab != tab.nFirstShownTab) {
        if (top)
            pDC->ExcludeClipRect(area.left, area.top, rect.left + h - 10, area.bottom + 1);
        else
            pDC->ExcludeClipRect(area.left, area.top - 2, rect.left + h - 11, area.bottom);
    }
    // 7. The outline.
    CPen penOutline(PS_SOLID, 1, g.m_clrBarDkShadow);
    // The outline is a polyline in the dark shadow colour with a hollow brush; the old brush is
    // put back only if one was returned.
    CPen* oldPen = pDC->SelectObject(&penOutline);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->Polyline(p, 8);
    // A clamped tab gets a vertical closing edge at the tab-area border.
    if (cut) {
        pDC->MoveTo(area.right, rect.top);
        pDC->LineTo(area.right, rect.bottom);
    }
    // 8. Nothing more right of the tab.
    pDC->ExcludeClipRect(rect.right, area.top, area.right, area.bottom);
    // 9. The lit edges of tabs at the top.
    CPen penLit(PS_SOLID, 1, tab.bHot ? g.m_clrBarDkShadow : g.m_clrBarHilite);
    // Lit edges along the slope and top use the dark shadow on hot tabs, since the hilite would
    // not show on their fill.
    CPen penShadow(PS_SOLID, 1, g.m_clrBarShadow);
    if (top) {
        auto line = [pDC](int x1, int y1, int x2, int y2) {
            pDC->MoveTo(x1, y1);
            pDC->LineTo(x2, y2);
        };
        pDC->SelectObject(&penLit);
        line(p[2].x, p[2].y + 1, p[3].x + 1, p[3].y);
        line(p[3].x + 1, p[3].y + 1, p[3].x + 2, p[3].y + 1);
        line(p[3].x + 2, p[3].y, p[3].x + 4, p[3].y);
        line(p[4].x, p[4].y + 1, p[5].x + 1, p[5].y + 1);
        // Inactive tabs that are not cut get one shadow pixel at the top-right turn.
        if (!bIsActive && !cut) {
            pDC->SelectObject(&penShadow);
            line(p[6].x - 2, p[6].y - 1, p[6].x - 1, p[6].y - 1);
        }
        line(p[6].x - 1, p[6].y, p[7].x - 1, p[7].y);
    }
    // The original pen and brush are restored before the content is drawn.
    pDC->SelectObject(oldPen);
    if (oldBrush) pDC->SelectObject(oldBrush);
    // 10. The active tab joins its page.
    if (bIsActive) {
        // A one-pixel row in the tab colour covers the outline where the active tab meets its
        // page; it is clamped to the tab area and skipped when empty.
        const int x1 = top ? rect.left + 2 : rect.left + 1;
        const int x2 = std::min<int>(top ? rect.right : rect.right - 1, area.right);
        if (x2 > x1) pDC->FillSolidRect(x1, top ? rect.bottom : rect.top, x2 - x1, 1, c);
    }
    // 11. The label.
    CRect label = rect;
    // The label skips the slope: top tabs also leave four pixels at the right, bottom tabs four
    // more at the left. Both stop two pixels short of the area's edge.
    if (top) {
        label.left += h;
        label.right -= 4;
    } else {
        label.left += h + 4;
    }
    if (label.right > area.right - 2) label.right = area.right - 2;
    COLORREF savedText = (COLORREF)-1;
    // Only inactive tabs with a text colour change the DC's colour, and the previous one is put
    // back after the content.
    if (!bIsActive && tab.clrText != (COLORREF)-1) savedText = pDC->SetTextColor(tab.clrText);
    OnDrawTabContent(pDC, label, iTab, bIsActive, tab, (COLORREF)-1);
    if (savedText != (COLORREF)-1) pDC->SetTextColor(savedText);
    // Clearing the clip region also drops all exclusions made above.
    pDC->SelectClipRgn(nullptr);
}

// --- tasks panes

void CKvoPVisualManager2003::OnFillTasksPaneBackground(CDC* pDC, CRect rect) {
    // The pane fades from the bottom to the top colour chosen in step 7 of Update2003Colors.
    if (Reduced())
        CKvoPVisualManager::OnFillTasksPaneBackground(pDC, rect);
    else
        Gradient(pDC, rect, m_clrTasksPaneBottom, m_clrTasksPaneTop);
}

void CKvoPVisualManager2003::OnDrawTasksGroupCaption(CDC* pDC, const KvoTasksGroupFacts& group, BOOL bIsHighlighted,
                                                     BOOL bIsSelected, BOOL bCanCollapse) {
    if (Reduced()) {
        CKvoPVisualManagerXP::OnDrawTasksGroupCaption(pDC, group, bIsHighlighted, bIsSelected, bCanCollapse);
        return;
    }
    const CKvoPGlobalData& g = kvoGlobalData;
    const CRect caption = group.rectCaption;
    int textStart = caption.left;
    // Toolbox groups get a flat band of two bar-dark tints with a bottom line instead of the
    // rounded caption.
    if (group.bInToolBox) {
        CRect band = caption;
        band.DeflateRect(1, 1, 1, 2);
        Gradient(pDC, band, Scale(m_clrBarDark, 105), Scale(m_clrBarDark, 120));
        pDC->FillSolidRect(caption.left + 1, caption.bottom - 1, caption.Width() - 2, 1, Scale(m_clrBarDark, 120));
        if (bCanCollapse) {
            // The 9×9 expand box is centred vertically, six pixels from the band's left edge, and
            // the text then starts 21 pixels in.
            const int l = band.left, c = (band.top + band.bottom) / 2;
            OnDrawExpandingBox(pDC, CRect(l + 6, c - 4, l + 15, c + 5), !group.bCollapsed, g.m_clrBarText);
            textStart = l + 21;
        }
    } else {
        // The polygon rounds only the top-left corner; clipping to it keeps the horizontal
        // gradient inside that shape.
        const POINT rounded[7] = {{caption.left, caption.bottom},      {caption.left, caption.top + 4},
                                  {caption.left + 1, caption.top + 2}, {caption.left + 2, caption.top + 1},
                                  {caption.left + 4, caption.top},     {caption.right, caption.top},
                                  {caption.right, caption.bottom}};
        CRgn clip;
        clip.CreatePolygonRgn(rounded, 7, WINDING);
        pDC->SelectClipRgn(&clip);
        if (group.bSpecial)
            Gradient(pDC, caption, m_clrSpecialGroupLeft, m_clrSpecialGroupRight, FALSE);
        else
            Gradient(pDC, caption, m_clrGroupCaptionLeft, m_clrGroupCaptionRight, FALSE);
        pDC->SelectClipRgn(nullptr);
    }
    // 3. Icon and text; 4. the arrow of a group that can collapse.
    COLORREF colour;
    if (group.bInToolBox) {
        colour = g.m_clrBarText;
    } else {
        // A collapsible, hot group uses its hot text colour. An unset colour falls back to the
        // group border colour for special groups and the global hilite for the rest.
        colour = bCanCollapse && bIsHighlighted ? group.clrTextHot : group.clrText;
        if (colour == (COLORREF)-1) colour = group.bSpecial ? m_clrGroupBorder : g.m_clrHilite;
    }
    DrawTasksGroupLabel(pDC, group, textStart + 1, -1, colour, bCanCollapse,
                        DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
    // The arrow is drawn only for collapsible groups outside toolboxes that have a non-empty name.
    if (group.bInToolBox || !bCanCollapse || !group.pszName || !group.pszName[0]) return;
    DrawTasksGroupArrow(pDC, group, bIsHighlighted);
}

void CKvoPVisualManager2003::OnFillTasksGroupInterior(CDC* pDC, CRect rect, BOOL bSpecial) {
    // Special groups reuse the special caption colours; other interiors fade from bottom to top.
    if (Reduced())
        CKvoPVisualManagerXP::OnFillTasksGroupInterior(pDC, rect, bSpecial);
    else if (bSpecial)
        Gradient(pDC, rect, m_clrSpecialGroupLeft, m_clrSpecialGroupRight);
    else
        Gradient(pDC, rect, m_clrGroupInteriorBottom, m_clrGroupInteriorTop);
}

void CKvoPVisualManager2003::OnDrawTasksGroupAreaBorder(CDC* pDC, CRect rect, BOOL, BOOL) {
    // Draws the closed one-pixel outline inside rect with the group border pen and leaves the
    // other flags unused.
    CPen* old = pDC->SelectObject(&m_penGroupBorder);
    pDC->MoveTo(rect.left, rect.top);
    pDC->LineTo(rect.right - 1, rect.top);
    pDC->LineTo(rect.right - 1, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.bottom - 1);
    pDC->LineTo(rect.left, rect.top);
    pDC->SelectObject(old);
}

void CKvoPVisualManager2003::OnDrawTask(CDC* pDC, const KvoTaskFacts& task, CRect rect, BOOL bIsHighlighted,
                                        BOOL bIsSelected) {
    // Separators are one horizontal line at mid-height in the separator pen.
    if (task.bSeparator) {
        const int y = (rect.top + rect.bottom) / 2;
        Line(pDC, &m_penSeparator, rect.left, y, rect.right, y);
        return;
    }
    CKvoPGlobalData& g = kvoGlobalData;
    // The global hot-link colour is swapped to the hilite only for the XP call, then restored, so
    // other painters keep their link colour.
    const COLORREF saved = g.m_clrHotLinkText;
    g.m_clrHotLinkText = g.m_clrHilite;
    CKvoPVisualManagerXP::OnDrawTask(pDC, task, rect, bIsHighlighted, bIsSelected);
    g.m_clrHotLinkText = saved;
}

void CKvoPVisualManager2003::OnDrawScrollButtons(CDC* pDC, const CRect& rect, int nBorderSize, int iImage,
                                                 BOOL bHilited) {
    CRect fill = rect;
    // The fill reaches nBorderSize pixels above the button to cover the border gap.
    fill.top -= nBorderSize;
    pDC->FillRect(&fill, &kvoGlobalData.m_brBarFace);
    if (bHilited) {
        // Hot buttons use the menu highlight or the XP highlight, but the bar window colour on
        // reduced displays.
        COLORREF c = m_clrMenuHighlight == (COLORREF)-1 ? m_clrHighlight : m_clrMenuHighlight;
        if (Reduced()) c = kvoGlobalData.m_clrBarWindow;
        CBrush brush(c);
        pDC->FillRect(&rect, &brush);
        Frame(pDC, rect, m_clrHighlightFrame);
    } else {
        Frame(pDC, rect, kvoGlobalData.m_clrBarShadow);
    }
    CKvoPMenuImages::Draw(pDC, iImage, rect, CKvoPMenuImages::Black);
}

// --- planner

COLORREF CKvoPVisualManager2003::OnFillPlannerCaption(CDC* pDC, CRect rect, BOOL bIsCurrent, BOOL bIsSelected,
                                                      BOOL bNoLine) {
    // Only the current caption gets the accent gradient and underline; the others use the base
    // look.
    if (Reduced() || !bIsCurrent)
        return CKvoPVisualManager::OnFillPlannerCaption(pDC, rect, bIsCurrent, bIsSelected, bNoLine);
    rect.DeflateRect(1, 1);
    Gradient(pDC, rect, m_clrPlannerAccent, kvoGlobalData.m_clrBtnFace);
    Line(pDC, &m_penPlannerAccent, rect.left, rect.bottom, rect.right, rect.bottom);
    return kvoGlobalData.m_clrBtnText;
}

void CKvoPVisualManager2003::OnDrawPlannerHeader(CDC* pDC, CRect rect) {
    if (Reduced()) {
        CKvoPVisualManager::OnDrawPlannerHeader(pDC, rect);
        return;
    }
    Gradient(pDC, rect, m_clrPlannerAccent, kvoGlobalData.m_clrBtnFace);
    Line(pDC, &m_penPlannerAccent, rect.left, rect.bottom, rect.right, rect.bottom);
}

void CKvoPVisualManager2003::OnFillPlannerTimeArea(CDC* pDC, int nViewKind, COLORREF clrPlanner, CRect rect,
                                                   BOOL bWorkingHours) {
    if (Reduced()) {
        CKvoPVisualManager::OnFillPlannerTimeArea(pDC, nViewKind, clrPlanner, rect, bWorkingHours);
        return;
    }
    // An unset or placeholder view colour falls back to the planner default; off hours use the
    // darkened variant.
    const COLORREF view = clrPlanner == (COLORREF)-1 || clrPlanner == kUnsetViewColour ? m_clrPlannerWork : clrPlanner;
    CBrush brush(bWorkingHours ? view : GetOffHoursColor(view));
    pDC->FillRect(&rect, &brush);
}

COLORREF CKvoPVisualManager2003::GetPlannerHourLineColorOf(COLORREF clrView, BOOL bWorkingHours, BOOL bHourLine) {
    if (Reduced()) return CKvoPVisualManagerXP::GetPlannerHourLineColorOf(clrView, bWorkingHours, bHourLine);
    // Lines are darker variants of the cell colour: 85% for hour lines and 95% for the others.
    COLORREF c = clrView == (COLORREF)-1 || clrView == kUnsetViewColour ? m_clrPlannerWork : clrView;
    if (!bWorkingHours) c = GetOffHoursColor(c);
    return Scale(c, bHourLine ? 85 : 95);
}

void CKvoPVisualManager2003::OnDrawPlannerExpandBox(CDC* pDC, CRect rect, BOOL bIsOpened, COLORREF colorBox) {
    if (Reduced()) {
        CKvoPVisualManagerXP::OnDrawPlannerExpandBox(pDC, rect, bIsOpened, colorBox);
        return;
    }
    // Even sizes keep the plus sign centred; e.g. width 9 becomes 10, so a = 2 and the bar runs
    // from cx-2 to cx+2.
    if (rect.Width() % 2) rect.right++;
    if (rect.Height() % 2) rect.bottom++;
    CKvoPDrawManager dm(*pDC);
    dm.FillGradient2(rect, kWhite, m_clrBarDark, 45);
    // Light edges on the top and left, dark ones on the bottom and right, with the corners left
    // out.
    Line(pDC, &m_penExpandBoxLight, rect.left + 1, rect.top, rect.right, rect.top);
    Line(pDC, &m_penExpandBoxLight, rect.left, rect.top + 1, rect.left, rect.bottom);
    Line(pDC, &m_penExpandBoxDark, rect.left + 1, rect.bottom, rect.right, rect.bottom);
    Line(pDC, &m_penExpandBoxDark, rect.right, rect.top + 1, rect.right, rect.bottom);
    const int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
    const int a = rect.Width() / 2 - 3, b = rect.Height() / 2 - 3;
    Line(pDC, &m_penExpandBoxDark, cx - a, cy, cx + a + 1, cy);
    // The vertical stroke is drawn only while the box is closed, turning the minus into a plus.
    if (!bIsOpened) Line(pDC, &m_penExpandBoxDark, cx, cy - b, cx, cy + b + 1);
}

void CKvoPVisualManager2003::OnFillPlannerBackground(CDC* pDC, CRect rect) {
    // With a header theme the background is plain button face; without one, or on reduced
    // displays, the base look is used.
    if (Reduced() || !m_hThemes[Header])
        CKvoPVisualManager::OnFillPlannerBackground(pDC, rect);
    else
        pDC->FillRect(&rect, &kvoGlobalData.m_brBtnFace);
}

void CKvoPVisualManager2003::OnDrawPlannerBorder(CDC* pDC, CRect rect) {
    // The themed header border is tried first; the base border is drawn on reduced displays or
    // when no header theme exists.
    if (Reduced() || !DrawThemePart(Header, pDC, 1, 1, rect)) CKvoPVisualManager::OnDrawPlannerBorder(pDC, rect);
}
