/*
 * Checks the XP look by asserting its settings, its derived colour set and the pixels its paint
 * methods produce. Every test creates a GlobalColours object first, and most tests call SetClassic
 * and then adjust kvoGlobalData fields before building a CTestXP. The look reads the global
 * colours when it is constructed and again in OnUpdateSystemColors, so any change made after
 * construction needs that call before its effect can be checked. Paint tests draw on a DibCanvas
 * filled with kXpBg, then read single pixels with At or ExpectProbes. They use CountOther to count
 * every pixel that no longer matches kXpBg, which is the painted area.
 */
#include "uiframework/looks/VisualManagerXP.h"
#include <gtest/gtest.h>
#include "tests/uiframework/LookColours.h"
#include "uiframework/looks/DrawManager.h"

namespace {

// Canvas fill colour. A probe that expects kXpBg asserts that the look left that pixel untouched.
const COLORREF kXpBg = RGB(10, 20, 30);

// An XP look whose colour fields a test may set directly.
class CTestXP : public CKvoPVisualManagerXP {
public:
    CTestXP() : CKvoPVisualManagerXP(TRUE) {}
    // Writes the highlight field directly, so each case can pick the exact highlight that a colour
    // threshold depends on without finding a global colour set that would produce it.
    void SetHighlight(COLORREF c) { m_clrHighlight = c; }
    int MenuShadowDepth() const { return m_nMenuShadowDepth; }
    // Exposes the protected field so the constructor test can check it starts at 0.
    int LookParameterD() const { return m_nLookParameterD; }
};

// Pins the values the constructor sets and shows that a class record registered with
// SetDefaultManager produces the active instance.
TEST(VisualManagerXP, ConstructorSettingsAndTheActiveLook) {
    GlobalColours colours;
    CTestXP look;
    EXPECT_EQ(look.GetLookOption(), 1);
    EXPECT_EQ(look.GetMenuShadowDepth(), 4);
    EXPECT_TRUE(look.IsMenuFlatLook());
    EXPECT_TRUE(look.IsFadeInactiveImage());
    EXPECT_FALSE(look.IsEmbossDisabledImage());
    EXPECT_TRUE(look.IsShadowHighlightedImage());
    // The nine expected task metrics, by index. The streamed index names the one that fails.
    const int metrics[9] = {4, 4, 4, 0, 0, 0, 12, 5, 4};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(look.GetTasksMetric(i), metrics[i]) << i;
    EXPECT_EQ(look.LookParameterD(), 0);
    EXPECT_TRUE(look.IsRedrawParentOnSubmenu());
    EXPECT_EQ(look.GetPopupMenuBorderSize(), 1);
    EXPECT_EQ(look.GetMenuImageMargin(), 3);
    EXPECT_FALSE(look.IsMenuLookOptionsAllowed());
    // Expected to be the all-ones value (COLORREF)-1, not an RGB colour.
    EXPECT_EQ(look.GetShadowColorArgument(), (COLORREF)-1);
    // The gripper brushes are absent after construction. The gripper test later shows that
    // OnDrawBarGripper creates them.
    EXPECT_FALSE(look.HasGripperBrushes()) << "made on first use";

    // Made by its class record, the look becomes the active one.
    CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKvoPVisualManagerXP));
    // GetInstance builds the active look from the class record registered above, so its run-time
    // class is checked instead of its address.
    CKvoPVisualManager* active = CKvoPVisualManager::GetInstance();
    EXPECT_TRUE(active->IsKindOf(RUNTIME_CLASS(CKvoPVisualManagerXP)));
    // Clears the registration and destroys the instance so that the active look built here does
    // not outlive this test.
    CKvoPVisualManager::SetDefaultManager(nullptr);
    CKvoPVisualManager::DestroyInstance();
}

// Traces how the look derives its colours from the bar face, bar window, highlight and shadow
// colours at full colour depth.
TEST(VisualManagerXP, ColourSetFromTheGlobalColours) {
    GlobalColours colours;
    colours.SetClassic();
    // A reference, so the writes below change the global colours the look reads. They must come
    // before the CTestXP is constructed.
    CKvoPGlobalData& g = kvoGlobalData;
    g.m_clrBarWindow = RGB(255, 255, 255);
    g.m_clrHilite = RGB(0, 0, 128);
    g.m_clrBarFace = RGB(200, 200, 200);
    g.m_clrBarShadow = RGB(100, 100, 100);
    CTestXP look;
    EXPECT_EQ(look.GetMenuBackgroundColor(), RGB(249, 248, 247));
    EXPECT_EQ(look.GetHighlightColor(), RGB(174, 173, 217));
    EXPECT_EQ(look.GetPressedHighlightColor(), RGB(151, 151, 189));
    EXPECT_EQ(look.GetCheckedColor(), RGB(207, 206, 227));
    EXPECT_EQ(look.GetSeparatorColor(), RGB(172, 172, 172));
    EXPECT_EQ(look.GetMenuBorderColor(), RGB(110, 110, 110));
    EXPECT_EQ(look.GetStatusPaneBorderColor(), RGB(100, 100, 100));
    EXPECT_EQ(look.GetFloatingFrameColor(), RGB(85, 85, 85));
    EXPECT_EQ(look.GetGripperColor(), RGB(110, 110, 110));
    EXPECT_EQ(look.GetHighlightFrameColor(), RGB(0, 0, 128));
    // The rarely-used colour is the image column colour passed through ScaleColor with 94, so it
    // follows whatever the image column turns out to be.
    EXPECT_EQ(look.GetRarelyUsedColor(), CKvoPDrawManager::ScaleColor(look.GetImageColumnColor(), 94));

    // A grey face gives a grey, lighter light face, a lighter image column and a darker dark face.
    const COLORREF light = look.GetLightFaceColor();
    EXPECT_TRUE(GetRValue(light) == GetGValue(light) && GetGValue(light) == GetBValue(light)) << std::hex << light;
    EXPECT_GT(GetRValue(light), 200);
    EXPECT_GT(GetRValue(look.GetImageColumnColor()), 200);
    // The dark face takes 0.4 of the face's lightness, with hue and saturation 0. A grey face of
    // 200 has lightness 200/255 ≈ 0.784, giving 0.314, which is a grey of about 80.
    EXPECT_EQ(look.GetDarkFaceColor(), CKvoPDrawManager::HlsToRgb(0, 0.4 * 200 / 255.0, 0));

    // A face lighter than 0.9 is the image column unchanged.
    g.m_clrBarFace = RGB(240, 240, 235);
    // Recomputes the colour set after the global face has changed. Without this call the look
    // would still hold the colours derived from the old face.
    look.OnUpdateSystemColors();
    // For RGB(240, 240, 235), lightness is (240 + 235) / 2 / 255 ≈ 0.93, which is above 0.9, so
    // the image column takes the face colour as it is.
    EXPECT_EQ(look.GetImageColumnColor(), RGB(240, 240, 235));

    // The light face's saturation: a small one gains 0.1, a larger one doubles up to 1.
    struct Case {
        COLORREF face;
        // Encodes the expected saturation: below -1 means twice the face's saturation, between -1
        // and 0 means the face's saturation plus 0.1, and 0 or more is the literal value.
        double want;
    } cases[] = {{RGB(200, 196, 192), -0.1}, {RGB(200, 150, 100), -2}, {RGB(200, 60, 60), 1.0}};
    for (const Case& c : cases) {
        g.m_clrBarFace = c.face;
        look.OnUpdateSystemColors();
        double h, l, s, h2, l2, s2;
        CKvoPDrawManager::RgbToHls(c.face, &h, &l, &s);
        CKvoPDrawManager::RgbToHls(look.GetLightFaceColor(), &h2, &l2, &s2);
        // Decodes want against the face's own saturation s. For RGB(200, 196, 192), s ≈ 0.068, so
        // the expectation is about 0.168. For RGB(200, 60, 60), s ≈ 0.56, and doubling it would
        // pass 1, so the case expects 1.0.
        const double want = c.want < -1 ? 2 * s : c.want < 0 ? s + 0.1 : c.want;
        EXPECT_NEAR(s2, want, 0.03) << std::hex << c.face;
        // The light face's lightness lies halfway between the face's lightness and 1. For RGB(200,
        // 196, 192), l ≈ 0.769, so the expectation is ≈ 0.884.
        EXPECT_NEAR(l2, (1 + l) / 2, 0.01) << std::hex << c.face;
    }
}

// With few bits per pixel the look copies system colours instead of blending them. High contrast
// at full depth swaps in the selection colour.
TEST(VisualManagerXP, ReducedDisplayTakesItsColoursFromTheSystemSet) {
    GlobalColours colours;
    colours.SetClassic();
    const CKvoPGlobalData& g = kvoGlobalData;
    // Set before the look is built, because the constructor is what chooses the reduced-colour
    // set.
    kvoGlobalData.m_nBitsPerPixel = 8;
    CTestXP look;
    EXPECT_EQ(look.GetMenuBackgroundColor(), g.m_clrBarWindow);
    EXPECT_EQ(look.GetImageColumnColor(), g.m_clrBtnFace);
    EXPECT_EQ(look.GetHighlightColor(), g.m_clrBtnFace);
    EXPECT_EQ(look.GetPressedHighlightColor(), g.m_clrBtnFace);
    EXPECT_EQ(look.GetCheckedColor(), g.m_clrBarWindow);
    EXPECT_EQ(look.GetRarelyUsedColor(), g.m_clrBarLight);
    EXPECT_EQ(look.GetDarkFaceColor(), g.m_clrBtnDkShadow);
    EXPECT_EQ(look.GetSeparatorColor(), g.m_clrBtnShadow);
    EXPECT_EQ(look.GetGripperColor(), g.m_clrBtnShadow);
    EXPECT_EQ(look.GetStatusPaneBorderColor(), g.m_clrBtnShadow);
    EXPECT_EQ(look.GetFloatingFrameColor(), g.m_clrBtnShadow);
    EXPECT_EQ(look.GetLightFaceColor(), g.m_clrBtnFace);
    EXPECT_EQ(look.GetMenuBorderColor(), g.m_clrBtnDkShadow);
    EXPECT_EQ(look.GetHighlightFrameColor(), g.m_clrHilite);

    // High contrast at full depth: every highlight is the selection colour.
    kvoGlobalData.m_nBitsPerPixel = 32;
    kvoGlobalData.m_bIsBlackHighContrast = TRUE;
    // Both the depth and the high-contrast flag changed after construction, so the colour set is
    // rebuilt here.
    look.OnUpdateSystemColors();
    EXPECT_EQ(look.GetHighlightColor(), g.m_clrHilite);
    EXPECT_EQ(look.GetPressedHighlightColor(), g.m_clrHilite);
    EXPECT_EQ(look.GetCheckedColor(), g.m_clrHilite);
    // In high contrast the rarely-used colour falls back to the button face and the highlight
    // frame to the dark shadow.
    EXPECT_EQ(look.GetRarelyUsedColor(), g.m_clrBtnFace);
    EXPECT_EQ(look.GetHighlightFrameColor(), g.m_clrBtnDkShadow);
}

// The text colour chosen for a highlighted menu item flips from black to white as soon as any one
// channel of the highlight is 128 or lower. RGB(129, 129, 129) stays black, while 128 in any
// single channel gives white.
TEST(VisualManagerXP, HighlightedTextIsWhiteOnceOneChannelIsAtMost128) {
    GlobalColours colours;
    colours.SetClassic();
    CTestXP look;
    struct Case {
        COLORREF highlight, text;
    } cases[] = {{RGB(129, 129, 129), RGB(0, 0, 0)},
                 {RGB(128, 255, 255), RGB(255, 255, 255)},
                 {RGB(255, 128, 255), RGB(255, 255, 255)},
                 {RGB(255, 255, 128), RGB(255, 255, 255)},
                 {RGB(200, 200, 200), RGB(0, 0, 0)}};
    for (const Case& c : cases) {
        look.SetHighlight(c.highlight);
        DibCanvas dib(40, 20, kXpBg);
        KvoButtonFacts item;
        COLORREF text = 0;
        // The chosen text colour comes back through the last argument, which starts at 0 for each
        // case.
        look.OnHighlightMenuItem(&dib.dc, item, CRect(0, 0, 40, 20), text);
        EXPECT_EQ(text, c.text) << std::hex << c.highlight;
        // Filling a selected commands-list background returns the same black-or-white choice as
        // the menu item highlight.
        EXPECT_EQ(look.OnFillCommandsListBackground(&dib.dc, CRect(0, 0, 40, 20), TRUE), c.text);
    }
    // A disabled item: menu background framed in the highlight frame, grey text.
    DibCanvas dib(40, 20, kXpBg);
    KvoButtonFacts disabled;
    // A disabled style overrides the highlight colour test and yields the system's grayed text
    // colour.
    disabled.nStyle = TBBS_DISABLED;
    COLORREF text = 0;
    look.OnHighlightMenuItem(&dib.dc, disabled, CRect(0, 0, 40, 20), text);
    EXPECT_EQ(text, kvoGlobalData.m_clrGrayedText);
    // The interior is the menu background, not the highlight, and the frame in the highlight frame
    // colour sits on column 0.
    EXPECT_EQ(dib.At(10, 10), look.GetMenuBackgroundColor());
    EXPECT_EQ(dib.At(0, 10), look.GetHighlightFrameColor());
}

// An open popup lengthens its button by 4 pixels toward the menu. When the popup is narrower than
// the button along the shared edge (20 or 29 against a width of 30, or 19 against a height of 20),
// the button grows by only 1.
TEST(VisualManagerXP, OpenMenuButtonIsLengthenedTowardItsMenu) {
    GlobalColours colours;
    colours.SetClassic();
    CTestXP look;
    struct Case {
        int direction;
        CSize popup;
        CRect want;
    } cases[] = {
        {KvoDropDown, CSize(100, 80), CRect(10, 10, 40, 34)},  {KvoDropDown, CSize(20, 80), CRect(10, 10, 40, 31)},
        {KvoDropUp, CSize(100, 80), CRect(10, 6, 40, 30)},     {KvoDropUp, CSize(29, 80), CRect(10, 9, 40, 30)},
        {KvoDropRight, CSize(100, 80), CRect(10, 10, 44, 30)}, {KvoDropRight, CSize(100, 19), CRect(10, 10, 41, 30)},
        {KvoDropLeft, CSize(100, 80), CRect(6, 10, 40, 30)},
    };
    for (const Case& c : cases) {
        KvoButtonFacts button;
        // Without bPopupOpen nothing is extended, as the closed case below confirms.
        button.bPopupOpen = TRUE;
        button.nDropDirection = c.direction;
        button.sizePopup = c.popup;
        CRect rect(10, 10, 40, 30);
        look.ExtendMenuButtonRect(button, rect);
        EXPECT_EQ(rect, c.want) << c.direction << " " << c.popup.cx << "x" << c.popup.cy;
    }
    KvoButtonFacts closed;
    CRect rect(10, 10, 40, 30);
    look.ExtendMenuButtonRect(closed, rect);
    EXPECT_EQ(rect, CRect(10, 10, 40, 30)) << "no popup, no change";

    // Painted: an open menu-bar button is filled with the image column down into its menu and
    // framed in the menu border colour.
    KvoButtonFacts open;
    // A menu-bar button whose popup is dropped down, open and visible, so the fill and border are
    // drawn as part of the menu.
    open.bMenuButton = open.bDroppedDown = open.bPopupOpen = open.bPopupVisible = TRUE;
    open.sizePopup = CSize(100, 80);
    DibCanvas dib(40, 40, kXpBg);
    look.OnFillButtonInterior(&dib.dc, open, CRect(2, 2, 22, 20), KvoButtonHighlighted);
    look.OnDrawButtonBorder(&dib.dc, open, CRect(2, 2, 22, 20), KvoButtonHighlighted);
    // The fill continues below the rectangle's bottom of 20 through row 21, with the border on row
    // 22. The right border is column 20 and column 21 is left untouched.
    ExpectProbes(dib,
                 {{10, 10, look.GetImageColumnColor()},
                  {10, 21, look.GetImageColumnColor()},
                  {10, 22, look.GetMenuBorderColor()},
                  {2, 10, look.GetMenuBorderColor()},
                  {20, 10, look.GetMenuBorderColor()},
                  {21, 10, kXpBg},
                  {10, 23, kXpBg}},
                 "open menu button");

    // A plain hot toolbar button: highlight inside a frame in the highlight frame colour.
    KvoButtonFacts hot;
    DibCanvas plain(40, 40, kXpBg);
    look.OnFillButtonInterior(&plain.dc, hot, CRect(2, 2, 22, 20), KvoButtonHighlighted);
    look.OnDrawButtonBorder(&plain.dc, hot, CRect(2, 2, 22, 20), KvoButtonHighlighted);
    // For a plain hot button the frame lies on column 20 and row 18, one pixel inside the
    // rectangle's right edge of 22 and bottom edge of 20.
    ExpectProbes(plain,
                 {{10, 10, look.GetHighlightColor()},
                  {2, 10, look.GetHighlightFrameColor()},
                  {20, 10, look.GetHighlightFrameColor()},
                  {10, 18, look.GetHighlightFrameColor()},
                  {21, 10, kXpBg},
                  {10, 19, kXpBg}},
                 "hot button");
    // Checked and hot: pressed highlight, not shrunk; checked only: the checked colour.
    KvoButtonFacts checked;
    // Checked style. The state argument then decides between the pressed highlight and the checked
    // colour.
    checked.nStyle = TBBS_CHECKED;
    DibCanvas check(40, 40, kXpBg);
    look.OnFillButtonInterior(&check.dc, checked, CRect(2, 2, 22, 20), KvoButtonHighlighted);
    // The corner pixel at (2, 2) is filled, which shows the fill starts at the rectangle's own
    // corner.
    EXPECT_EQ(check.At(2, 2), look.GetPressedHighlightColor());
    look.OnFillButtonInterior(&check.dc, checked, CRect(2, 2, 22, 20), KvoButtonPressed);
    EXPECT_EQ(check.At(2, 2), look.GetCheckedColor());
    // Column 21 stays unpainted, so the checked fill does not reach past column 20 either.
    EXPECT_EQ(check.At(21, 10), kXpBg);
}

// A popup opened by a button leaves a gap in its top border where the button sits, filled with the
// image column colour, so the menu and button read as one shape.
TEST(VisualManagerXP, MenuBorderJoinsTheOpeningButton) {
    GlobalColours colours;
    colours.SetClassic();
    CTestXP look;
    const COLORREF border = look.GetMenuBorderColor(), column = look.GetImageColumnColor(),
                   back = look.GetMenuBackgroundColor();
    KvoPopupMenuFacts menu;
    menu.bOpenedByButton = TRUE;
    // The button sits directly above the menu, spanning x from 10 to 40 and ending at the menu's
    // top row.
    menu.rectButton = CRect(10, -20, 40, 0);
    DibCanvas dib(100, 80, kXpBg);
    look.OnDrawPopupMenuBorder(&dib.dc, menu, CRect(0, 0, 100, 80));
    // On row 0 the border stays at x = 10 and x = 39, the button's own edges, and the columns
    // between them are image column. Inside, column 1 is image column down to row 77 and the rest
    // is menu background. The centre stays untouched because only the border is drawn.
    ExpectProbes(dib,
                 {{10, 0, border},
                  {11, 0, column},
                  {38, 0, column},
                  {39, 0, border},
                  {60, 0, border},
                  {0, 40, border},
                  {99, 40, border},
                  {1, 40, column},
                  {1, 77, column},
                  {1, 78, back},
                  {50, 1, back},
                  {98, 40, back},
                  {50, 50, kXpBg}},
                 "joined below its button");

    // In customization mode, or opened from a parent menu, the frame stays closed.
    menu.bCustomizing = TRUE;
    DibCanvas closed(100, 80, kXpBg);
    look.OnDrawPopupMenuBorder(&closed.dc, menu, CRect(0, 0, 100, 80));
    // With customizing set, the top border under the button is drawn closed.
    EXPECT_EQ(closed.At(20, 0), border);

    // A submenu joined to its parent on the left: the two frame columns facing it open.
    KvoPopupMenuFacts sub;
    // The submenu's left edge (200) touches the parent's right edge (200), and the flags ask for
    // the two to be joined.
    sub.bHasParentMenu = sub.bParentJoinsSubmenu = sub.bOpenerShowsAttached = TRUE;
    sub.rectWindow = CRect(200, 100, 300, 180);
    sub.rectParentWindow = CRect(100, 90, 200, 200);
    sub.nFirstItemBottom = 24;
    sub.nFirstItemHeight = 22;
    DibCanvas joined(100, 80, kXpBg);
    look.OnDrawPopupMenuBorder(&joined.dc, sub, CRect(0, 0, 100, 80));
    // Columns 0 and 1 on the joined side take the image column colour over rows 5 through 19 and
    // close again at row 20. The far side at column 99 keeps its border.
    ExpectProbes(joined, {{0, 5, column}, {1, 5, column}, {0, 19, column}, {0, 20, border}, {99, 5, border}},
                 "joined submenu");
}

// Covers background fills for menu and tool bars, the gripper strip, menu separators and bar
// border lines.
TEST(VisualManagerXP, BarBackgroundsGripperAndSeparators) {
    GlobalColours colours;
    colours.SetClassic();
    CTestXP look;
    const COLORREF column = look.GetImageColumnColor(), back = look.GetMenuBackgroundColor();
    KvoBarFacts popup;
    popup.kind = KvoBarFacts::PopupMenuBar;
    DibCanvas dib(60, 20, kXpBg);
    // Passes an empty clip rectangle. The menu image column is then drawn across the bar's full
    // height.
    look.OnFillBarBackground(&dib.dc, popup, CRect(0, 0, 60, 20), CRect());
    // The image column is the menu image width plus twice the margin plus 1 wide.
    ExpectProbes(dib, {{0, 5, column}, {22, 5, column}, {23, 5, back}, {59, 19, back}}, "popup menu bar");
    // Palette mode drops the image column, so column 0 becomes menu background.
    popup.bPaletteMode = TRUE;
    look.OnFillBarBackground(&dib.dc, popup, CRect(0, 0, 60, 20), CRect());
    EXPECT_EQ(dib.At(0, 5), back);

    KvoBarFacts toolbar;
    toolbar.kind = KvoBarFacts::ToolBar;
    // The clip rectangle ends at x = 30, so only its part of the toolbar is filled.
    look.OnFillBarBackground(&dib.dc, toolbar, CRect(0, 0, 60, 20), CRect(0, 0, 30, 20));
    EXPECT_EQ(dib.At(29, 5), column);
    EXPECT_EQ(dib.At(30, 5), back) << "only the clip rectangle";

    // The gripper: a 3-pixel dotted strip in the gripper colour over the image column,
    // 5 pixels short of either end.
    DibCanvas grip(9, 30, kXpBg);
    // The gripper is 9 pixels wide and 30 tall. Its strip covers columns 3 to 5 and rows 5 to 24,
    // alternating gripper and image column pixels.
    look.OnDrawBarGripper(&grip.dc, CRect(0, 0, 9, 30), TRUE, toolbar);
    // The gripper brushes exist now, created by the draw call above.
    EXPECT_TRUE(look.HasGripperBrushes());
    ExpectProbes(grip,
                 {{3, 5, look.GetGripperColor()},
                  {5, 5, look.GetGripperColor()},
                  {3, 6, column},
                  {4, 7, look.GetGripperColor()},
                  {2, 7, kXpBg},
                  {6, 7, kXpBg},
                  {4, 4, kXpBg},
                  {4, 25, kXpBg}},
                 "gripper");

    // A menu separator starts after the image column and runs to the client edge when that is
    // near; the bar's own border lines are in the bar face colour.
    KvoBarFacts menuBar;
    menuBar.kind = KvoBarFacts::PopupMenuBar;
    // The separator's right end comes from the bar's client right edge, not from the rectangle
    // passed in.
    menuBar.nClientRight = 90;
    DibCanvas sep(100, 10, kXpBg);
    look.OnDrawSeparator(&sep.dc, menuBar, CRect(0, 0, 60, 10), FALSE);
    // Row 5 is painted from x = 20 through 89, past the rectangle's right edge of 60 and up to the
    // client right edge of 90.
    ExpectProbes(sep,
                 {{19, 5, kXpBg}, {20, 5, look.GetSeparatorColor()}, {89, 5, look.GetSeparatorColor()}, {90, 5, kXpBg}},
                 "menu separator");
    KvoBarFacts bordered;
    bordered.dwStyle = CBRS_BORDER_TOP | CBRS_BORDER_LEFT;
    CRect rect(0, 0, 20, 10);
    DibCanvas edge(20, 10, kXpBg);
    look.OnDrawBarBorder(&edge.dc, bordered, rect);
    // The rectangle shrinks by one pixel on each side that has a border style, here the top and
    // the left.
    EXPECT_EQ(rect, CRect(1, 1, 20, 10));
    ExpectProbes(edge, {{10, 0, kvoGlobalData.m_clrBarFace}, {0, 5, kvoGlobalData.m_clrBarFace}, {10, 5, kXpBg}},
                 "bar border");
}

// The caption button glyph is tinted gray, white or black according to state and background
// colour. pushed is FALSE in every case.
TEST(VisualManagerXP, CaptionButtonGlyphTintContrastsWithItsBackground) {
    GlobalColours colours;
    colours.SetClassic();
    LookGlyphs glyphs;
    CTestXP look;
    struct Case {
        const char* name;
        BOOL pushed, focused, active, disabled;
        COLORREF highlight, custom;
        int tint;
    } cases[] = {
        {"disabled", FALSE, TRUE, TRUE, TRUE, RGB(100, 100, 100), (COLORREF)-1, CKvoPMenuImages::Gray},
        {"focused on a dark highlight", FALSE, TRUE, FALSE, FALSE, RGB(100, 100, 192), (COLORREF)-1,
         CKvoPMenuImages::White},
        {"focused on a light highlight", FALSE, TRUE, FALSE, FALSE, RGB(100, 100, 193), (COLORREF)-1,
         CKvoPMenuImages::Black},
        {"own light colour", FALSE, FALSE, FALSE, FALSE, 0, RGB(200, 200, 200), CKvoPMenuImages::White},
        {"own dark colour", FALSE, FALSE, TRUE, FALSE, 0, RGB(200, 200, 100), CKvoPMenuImages::Black},
        {"active caption", FALSE, FALSE, TRUE, FALSE, 0, (COLORREF)-1, CKvoPMenuImages::White},
        {"inactive caption", FALSE, FALSE, FALSE, FALSE, 0, (COLORREF)-1, CKvoPMenuImages::Black},
    };
    for (const Case& c : cases) {
        look.SetHighlight(c.highlight);
        KvoCaptionButtonFacts button;
        button.bPushed = c.pushed;
        button.bHighlighted = c.focused;
        button.clrCustom = c.custom;
        DibCanvas dib(20, 20, kXpBg);
        // Draws glyph 5. LookGlyphColour gives the colour glyph 5 has in a given tint, using the
        // glyph set that LookGlyphs installs before the look is built.
        look.DrawCaptionButtonGlyph(&dib.dc, button, 5, c.active, c.disabled, CRect(0, 0, 20, 20));
        EXPECT_EQ(dib.At(10, 10), LookGlyphColour(5, c.tint)) << c.name;
    }
}

// Rectangular tabs put a separator at their right edge unless the next tab is the active one.
TEST(VisualManagerXP, RectangularTabsDrawNoSeparatorBeforeTheActiveTab) {
    GlobalColours colours;
    colours.SetClassic();
    CTestXP look;
    const COLORREF dark = kvoGlobalData.m_clrBarShadow;
    KvoTabFacts tab;
    tab.rectArea = CRect(0, 0, 200, 20);
    // An empty label, so the separator and outline are the only marks that can be painted.
    tab.pszLabel = L"";
    DibCanvas dib(60, 24, kXpBg);
    look.OnDrawTab(&dib.dc, CRect(10, 0, 40, 20), 1, FALSE, tab);
    // The separator sits in column 39 and runs from row 3 to row 16, two pixels short of the top
    // and three short of the bottom of a 20-pixel tab. The body is not filled.
    ExpectProbes(dib, {{39, 3, dark}, {39, 16, dark}, {39, 2, kXpBg}, {39, 17, kXpBg}, {20, 10, kXpBg}}, "separator");

    tab.bNextIsActive = TRUE;
    DibCanvas before(60, 24, kXpBg);
    look.OnDrawTab(&before.dc, CRect(10, 0, 40, 20), 1, FALSE, tab);
    // With the next tab active, the tab leaves every pixel of the canvas untouched.
    EXPECT_EQ(before.CountOther(CRect(0, 0, 60, 24), kXpBg), 0);

    tab.bNextIsActive = FALSE;
    tab.bLastVisible = TRUE;
    DibCanvas last(60, 24, kXpBg);
    look.OnDrawTab(&last.dc, CRect(10, 0, 40, 20), 1, FALSE, tab);
    EXPECT_EQ(last.At(39, 10), dark) << "the last tab gets a separator too";

    // The active tab on top is filled with the face and outlined.
    DibCanvas active(60, 24, kXpBg);
    look.OnDrawTab(&active.dc, CRect(10, 4, 40, 20), 0, TRUE, tab);
    // For the active tab, the interior is face colour, the right and bottom edges use bar text
    // colour, and the left edge uses bar highlight.
    ExpectProbes(active,
                 {{20, 10, kvoGlobalData.m_clrBarFace},
                  {39, 10, kvoGlobalData.m_clrBarText},
                  {20, 19, kvoGlobalData.m_clrBarText},
                  {10, 10, kvoGlobalData.m_clrBarHilite}},
                 "active tab");
}

// Reads a brush's colour from its LOGBRUSH so pixels filled with a brush can be compared to it.
COLORREF BrushColour(const CBrush& brush) {
    LOGBRUSH lb{};
    brush.GetLogBrush(&lb);
    return lb.lbColor;
}

// A table of small painters. Each case paints on a fresh 60×20 canvas, is checked at chosen pixels
// and, unless painted is -1, is checked for its exact count of painted pixels.
TEST(VisualManagerXP, SmallPartsInTheirStates) {
    GlobalColours colours;
    colours.SetClassic();
    // Set after SetClassic and before the look is built, so the combo button's outer ring shows
    // this colour.
    kvoGlobalData.m_clrWindow = RGB(250, 250, 240);
    LookGlyphs glyphs;
    CTestXP look;
    const CKvoPGlobalData& g = kvoGlobalData;
    const COLORREF hl = look.GetHighlightColor(), pressed = look.GetPressedHighlightColor(),
                   frame = look.GetHighlightFrameColor(), menuBack = look.GetMenuBackgroundColor(),
                   column = look.GetImageColumnColor(), floating = look.GetFloatingFrameColor(),
                   face = BrushColour(kvoGlobalData.m_brBarFace);
    // Colour of a given glyph in a given tint, wrapped to keep the table short.
    auto glyph = [](int id, int tint) { return LookGlyphColour(id, tint); };
    struct Case {
        const char* name;
        void (*paint)(CTestXP&, CDC*);
        std::vector<LookProbe> probes;
        int painted;  // -1: not counted
    } cases[] = {
        {"combo button",
         [](CTestXP& l, CDC* dc) { l.OnDrawComboDropButton(dc, CRect(0, 0, 15, 20), FALSE, FALSE, FALSE); },
         {{0, 0, g.m_clrWindow}, {3, 3, g.m_clrBarFace}, {6, 8, glyph(0, CKvoPMenuImages::Black)}},
         300},
        {"combo button dropped and hot",
         [](CTestXP& l, CDC* dc) { l.OnDrawComboDropButton(dc, CRect(0, 0, 15, 20), FALSE, TRUE, TRUE); },
         {{0, 5, frame}, {3, 3, pressed}, {14, 19, pressed}, {6, 8, glyph(0, CKvoPMenuImages::White)}},
         300},
        {"combo button hot",
         [](CTestXP& l, CDC* dc) { l.OnDrawComboDropButton(dc, CRect(0, 0, 15, 20), FALSE, FALSE, TRUE); },
         {{0, 5, frame}, {3, 3, hl}, {6, 8, glyph(0, CKvoPMenuImages::Black)}},
         300},
        {"combo button disabled",
         [](CTestXP& l, CDC* dc) { l.OnDrawComboDropButton(dc, CRect(0, 0, 15, 20), TRUE, FALSE, FALSE); },
         {{6, 8, glyph(0, CKvoPMenuImages::Gray)}},
         300},
        {"combo border hot",
         [](CTestXP& l, CDC* dc) { l.OnDrawComboBorder(dc, CRect(0, 0, 15, 20), FALSE, FALSE, TRUE); },
         {{1, 1, frame}, {13, 18, frame}, {0, 0, kXpBg}, {5, 5, kXpBg}},
         58},
        {"close button hot",
         [](CTestXP& l, CDC* dc) { l.OnDrawMenuSystemButton(dc, CRect(0, 0, 15, 15), SC_CLOSE, 0, TRUE); },
         {{0, 0, frame}, {2, 2, hl}, {5, 5, glyph(5, CKvoPMenuImages::White)}},
         225},
        {"minimize button pressed",
         [](CTestXP& l, CDC* dc) {
             // Pressed state. The fill uses the pressed highlight and the glyph is white.
             l.OnDrawMenuSystemButton(dc, CRect(0, 0, 15, 15), SC_MINIMIZE, TBBS_PRESSED, TRUE);
         },
         {{2, 2, pressed}, {5, 5, glyph(3, CKvoPMenuImages::White)}},
         225},
        {"restore button disabled",
         [](CTestXP& l, CDC* dc) {
             // Disabled: only the gray glyph is drawn, 25 pixels, with no fill or frame.
             l.OnDrawMenuSystemButton(dc, CRect(0, 0, 15, 15), SC_RESTORE, TBBS_DISABLED, TRUE);
         },
         {{5, 5, glyph(4, CKvoPMenuImages::Gray)}, {2, 2, kXpBg}},
         25},
        {"other system command",
         [](CTestXP& l, CDC* dc) { l.OnDrawMenuSystemButton(dc, CRect(0, 0, 15, 15), SC_MOVE, 0, TRUE); },
         {},
         0},
        {"status pane",
         [](CTestXP& l, CDC* dc) { l.OnDrawStatusBarPaneBorder(dc, CRect(0, 0, 20, 10), 0, 0); },
         {{0, 0, g.m_clrBarShadow}, {19, 9, g.m_clrBarShadow}, {5, 5, kXpBg}},
         56},
        {"status pane without borders",
         [](CTestXP& l, CDC* dc) { l.OnDrawStatusBarPaneBorder(dc, CRect(0, 0, 20, 10), 0, SBPS_NOBORDERS); },
         {},
         0},
        {"tear-off caption",
         [](CTestXP& l, CDC* dc) { l.OnDrawTearOffCaption(dc, CRect(0, 0, 60, 10), FALSE); },
         {{0, 0, menuBack},
          {1, 1, column},
          {20, 2, column},
          {20, 3, g.m_clrBarShadow},
          {13, 3, column},
          {45, 3, g.m_clrBarShadow},
          {46, 3, column},
          {20, 8, column}},
         600},
        {"active tear-off caption",
         [](CTestXP& l, CDC* dc) { l.OnDrawTearOffCaption(dc, CRect(0, 0, 60, 10), TRUE); },
         {{0, 0, menuBack},
          {1, 1, g.m_clrBarDkShadow},
          {20, 2, hl},
          {20, 3, g.m_clrBarDkShadow},
          {20, 4, hl},
          {20, 7, hl}},
         600},
        {"outlook scroll buttons",
         [](CTestXP& l, CDC* dc) { l.OnDrawOutlookPaneScrollButtons(dc, CRect(0, 0, 20, 10), TRUE, 0x1 | 0x8); },
         {{1, 1, pressed},
          {10, 5, frame},
          {19, 5, frame},
          {11, 1, hl},
          {2, 2, glyph(9, CKvoPMenuImages::Black)},
          {12, 2, glyph(1, CKvoPMenuImages::Black)}},
         200},
        {"outlook scroll buttons idle",
         [](CTestXP& l, CDC* dc) { l.OnDrawOutlookPaneScrollButtons(dc, CRect(0, 0, 20, 10), FALSE, 0x10); },
         {{0, 0, g.m_clrBarHilite},
          {5, 1, g.m_clrBarFace},
          {5, 5, g.m_clrBarHilite},
          {7, 2, glyph(7, CKvoPMenuImages::Gray)}},
         200},
        {"calculator button pressed",
         [](CTestXP& l, CDC* dc) { l.OnDrawCalculatorButton(dc, CRect(0, 0, 20, 10), KvoButtonPressed); },
         {{0, 0, frame}, {5, 5, pressed}},
         200},
        {"calculator button",
         [](CTestXP& l, CDC* dc) { l.OnDrawCalculatorButton(dc, CRect(0, 0, 20, 10), KvoButtonNormal); },
         {{0, 0, frame}, {5, 5, kXpBg}},
         56},
        {"browse button pressed",
         [](CTestXP& l, CDC* dc) { l.OnDrawBrowseButton(dc, CRect(0, 0, 20, 10), KvoButtonPressed); },
         {{5, 0, pressed}, {0, 1, frame}, {18, 5, frame}, {5, 8, frame}, {19, 5, pressed}, {5, 9, pressed}},
         200},
        {"floating toolbar border",
         [](CTestXP& l, CDC* dc) { l.OnDrawFloatingToolbarBorder(dc, CRect(0, 0, 30, 20), CRect(3, 3, 3, 3)); },
         // The border sizes deflate with the rectangle, as in the base look's two rings.
         {{0, 10, floating},
          {2, 2, floating},
          {2, 10, face},
          {6, 10, face},
          {7, 10, kXpBg},
          {27, 10, face},
          {26, 10, kXpBg},
          {15, 2, face},
          {15, 17, face},
          {15, 16, kXpBg}},
         -1},
    };
    // Each case gets its own canvas, so counts and probes never see the pixels of an earlier case.
    for (const Case& c : cases) {
        DibCanvas dib(60, 20, kXpBg);
        c.paint(look, &dib.dc);
        ExpectProbes(dib, c.probes, c.name);
        if (c.painted >= 0) {
            EXPECT_EQ(dib.CountOther(CRect(0, 0, 60, 20), kXpBg), c.painted) << c.name;
        }
    }
}

// Task group captions in plain, hot and tool-box forms.
TEST(VisualManagerXP, TaskGroupCaptions) {
    GlobalColours colours;
    colours.SetClassic();
    LookGlyphs glyphs;
    CTestXP look;
    KvoTasksGroupFacts group;
    group.rectCaption = CRect(0, 0, 120, 25);
    group.pszName = L"Tasks";
    // A plain group has no band; a hot one that can collapse boxes its arrow in the highlight.
    DibCanvas dib(120, 25, kXpBg);
    // The flags for this call select the hot, collapsible form. The box it gets is
    // highlight-coloured at (103, 9) around an up arrow that covers (104, 10) to (108, 14).
    // Nothing else in the caption is painted.
    look.OnDrawTasksGroupCaption(&dib.dc, group, TRUE, FALSE, TRUE);
    const COLORREF up = LookGlyphColour(CKvoPMenuImages::UpArrow, CKvoPMenuImages::Black);
    ExpectProbes(dib,
                 {{1, 1, kXpBg}, {104, 10, up}, {108, 14, up}, {103, 9, look.GetHighlightColor()}, {100, 20, kXpBg}},
                 "hot group");
    // A tool-box group: a band in the bar shadow colour, one pixel in at the sides and bottom.
    group.bInToolBox = TRUE;
    DibCanvas box(120, 25, kXpBg);
    // The tool-box band runs from x = 1 to 118 and down through row 23. Columns 0 and 119 and row
    // 24 stay untouched.
    look.OnDrawTasksGroupCaption(&box.dc, group, FALSE, FALSE, FALSE);
    ExpectProbes(box,
                 {{1, 0, kvoGlobalData.m_clrBarShadow},
                  {118, 23, kvoGlobalData.m_clrBarShadow},
                  {0, 5, kXpBg},
                  {119, 5, kXpBg},
                  {60, 24, kXpBg}},
                 "tool-box group");
}

// The shadow falls right of and below the menu but skips the rectangle of the button that opened
// it.
TEST(VisualManagerXP, MenuShadowKeepsTheOpeningButtonUnshaded) {
    GlobalColours colours;
    colours.SetClassic();
    CTestXP look;
    const COLORREF white = RGB(255, 255, 255);
    DibCanvas dib(60, 60, white);
    // The menu occupies (10..40, 10..40) and the button (36..50, 30..50), so the button overlaps
    // the shadow strip on both the right and the bottom side.
    look.OnDrawMenuShadow(&dib.dc, CRect(10, 10, 40, 40), CRect(36, 30, 50, 50), 4, 100, 65, nullptr, nullptr, FALSE);
    EXPECT_NE(dib.At(41, 20), white) << "shadow right of the menu";
    EXPECT_NE(dib.At(20, 41), white) << "shadow below the menu";
    // (41, 35) lies in the right shadow strip and (38, 41) in the bottom one. Both are inside the
    // button, so both must remain white.
    EXPECT_EQ(dib.At(41, 35), white) << "the button keeps its pixels";
    EXPECT_EQ(dib.At(38, 41), white);
}

}  // namespace
