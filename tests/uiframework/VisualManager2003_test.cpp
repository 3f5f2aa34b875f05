/*
 * Tests the 2003-style visual manager: its fixed constructor settings, colours derived without
 * theme functions and from each scheme of a fake theme, the fallbacks for reduced colour and high
 * contrast, planner colours, and the pixels drawn for tabs, captions, grippers, separators,
 * customize buttons, toolbars and panes. FakeLuna fills a table of theme function pointers that
 * read static maps, and each manager reads the scheme name and colours through it when it is
 * built. The fixture resets the global colours to the classic set first, because building a
 * manager rewrites kvoGlobalData. Drawing checks paint onto a canvas filled with kBg and compare
 * single pixels with colours computed by the same draw-manager helpers.
 */
#include "uiframework/looks/VisualManager2003.h"
#include <gtest/gtest.h>
#include <map>
#include <tuple>
#include "tests/uiframework/LookColours.h"
#include "uiframework/looks/DrawManager.h"

namespace {

// An odd background colour, so that any pixel that differs from it has been painted.
const COLORREF kBg = RGB(10, 20, 30);
const COLORREF kWhite = RGB(255, 255, 255);

COLORREF Mix(COLORREF a, COLORREF b, double x, int wa, int wb) {
    return CKvoPDrawManager::MixColorsHsv(a, b, x, wa, wb);
}
// p is a percentage: 120 lightens, 80 darkens.
COLORREF Scale(COLORREF c, int p) {
    return CKvoPDrawManager::ScaleColor(c, p);
}

// A visual-style engine with a Luna theme of a chosen colour scheme: every class opens, the
// theme's system colours and part colours come from tables, and drawn parts are solid
// rectangles whose colour tells the part and state.
struct FakeLuna {
    // The state is static because the theme functions are plain WINAPI pointers with no context.
    // Functions() refills it, so a manager sees the most recently chosen scheme.
    static std::wstring scheme;
    static std::map<int, COLORREF> sys;
    static std::map<std::tuple<int, int, int, int>, COLORREF> parts;

    static KvoThemeHandle Handle(CKvoPThemeHelper::ThemeClass cls) {
        // The 0x100 offset keeps the handle of class 0 non-null, so it is not mistaken for a
        // failed open, and ClassOf can recover the class.
        return reinterpret_cast<KvoThemeHandle>(0x100 + cls);
    }
    static int ClassOf(KvoThemeHandle h) { return (int)(reinterpret_cast<INT_PTR>(h) - 0x100); }

    // Matches the requested class name against each known class. An unknown name returns null, as
    // when no theme data exists.
    static KvoThemeHandle WINAPI Open(HWND, LPCWSTR name) {
        for (int i = 0; i < CKvoPThemeHelper::ThemeClassCount; ++i)
            if (wcscmp(name, CKvoPThemeHelper::ClassName((CKvoPThemeHelper::ThemeClass)i)) == 0)
                return Handle((CKvoPThemeHelper::ThemeClass)i);
        return nullptr;
    }
    static HRESULT WINAPI Close(KvoThemeHandle) { return S_OK; }
    static HRESULT WINAPI Draw(KvoThemeHandle h, HDC dc, int part, int state, const RECT* r, const RECT*) {
        // The fill colour encodes class, part and state in its three channels, so one sampled
        // pixel tells what was drawn and in which state.
        HBRUSH b = ::CreateSolidBrush(RGB(ClassOf(h), part, state));
        ::FillRect(dc, r, b);
        ::DeleteObject(b);
        return S_OK;
    }
    static HRESULT WINAPI Colour(KvoThemeHandle h, int part, int state, int prop, COLORREF* c) {
        auto it = parts.find({ClassOf(h), part, state, prop});
        // Keys absent from the table fail and leave the output untouched, so the manager takes its
        // fallback for them.
        if (it == parts.end()) return E_FAIL;
        *c = it->second;
        return S_OK;
    }
    static COLORREF WINAPI SysColour(KvoThemeHandle, int n) {
        auto it = sys.find(n);
        // System colours missing from the table come back as a grey of their index, for example
        // index 5 gives RGB(5, 5, 5), so each index can still be told apart.
        return it == sys.end() ? RGB(n, n, n) : it->second;
    }
    static HRESULT WINAPI Name(LPWSTR f, int nf, LPWSTR c, int nc, LPWSTR, int) {
        wcsncpy(f, L"C:\\Windows\\Resources\\Themes\\Luna\\Luna.msstyles", nf);
        wcsncpy(c, scheme.c_str(), nc);
        return S_OK;
    }
    static KvoThemeFunctions Functions(const wchar_t* colourScheme) {
        // Each call replaces the scheme and both tables, so tests do not carry over colours from
        // one another.
        scheme = colourScheme;
        sys = {{COLOR_MENUHILIGHT, RGB(49, 106, 197)},
               {COLOR_WINDOW, RGB(255, 255, 255)},
               {COLOR_BTNFACE, RGB(236, 233, 216)},
               {COLOR_BTNHIGHLIGHT, RGB(255, 255, 255)},
               {COLOR_3DLIGHT, RGB(241, 239, 226)}};
        using T = CKvoPThemeHelper;
        // Keys are class, part, state and property. Tests read the expected values back from this
        // table instead of repeating them.
        parts = {{{T::Button, 1, 0, 3823}, RGB(255, 240, 207)},     {{T::Button, 2, 0, 3823}, RGB(248, 179, 48)},
                 {{T::Window, 18, 0, 3821}, RGB(255, 255, 255)},    {{T::Button, 2, 0, 3822}, RGB(0, 60, 116)},
                 {{T::Button, 1, 5, 3823}, RGB(188, 212, 246)},     {{T::ExplorerBar, 0, 0, 3810}, RGB(123, 162, 231)},
                 {{T::ExplorerBar, 0, 0, 3811}, RGB(99, 117, 214)}, {{T::ExplorerBar, 5, 0, 3802}, RGB(198, 211, 247)},
                 {{T::ExplorerBar, 12, 0, 3802}, RGB(0, 73, 181)},  {{T::ExplorerBar, 5, 0, 3801}, RGB(255, 255, 254)}};
        KvoThemeFunctions fn;
        fn.pfOpenThemeData = Open;
        fn.pfCloseThemeData = Close;
        fn.pfDrawThemeBackground = Draw;
        fn.pfGetThemeColor = Colour;
        fn.pfGetThemeSysColor = SysColour;
        fn.pfGetCurrentThemeName = Name;
        return fn;
    }
};
std::wstring FakeLuna::scheme;
std::map<int, COLORREF> FakeLuna::sys;
std::map<std::tuple<int, int, int, int>, COLORREF> FakeLuna::parts;

class Look2003 : public ::testing::Test {
protected:
    // Runs before every test, because each manager constructor overwrites the shared global
    // colours.
    Look2003() { colours.SetClassic(); }
    GlobalColours colours;
};

TEST_F(Look2003, ConstructorSettings) {
    // Empty theme functions take the unthemed path.
    CKvoPVisualManager2003 look(KvoThemeFunctions{}, TRUE);
    EXPECT_EQ(look.GetMenuShadowDepth(), 3);
    EXPECT_FALSE(look.IsShadowHighlightedImage());
    EXPECT_FALSE(look.IsFadeInactiveImage());
    const int metrics[9] = {8, 8, 8, 18, 3, 3, 8, 5, 4};
    for (int i = 0; i < 9; ++i) EXPECT_EQ(look.GetTasksMetric(i), metrics[i]) << i;
    EXPECT_EQ(look.GetCustomizeButtonGlyphMargin(), 1);
    EXPECT_FALSE(look.IsOffsetPressedButton());
    EXPECT_TRUE(look.GetTabWindowLookFlag());
    EXPECT_FALSE(look.GetTabbedBarTabsOption());
    EXPECT_FALSE(look.IsWindowsThemed());
    // The 2003 look makes the show-all menu item 4 pixels taller than the base manager does.
    EXPECT_EQ(look.GetShowAllMenuItemsHeight(nullptr, CSize(0, 0)),
              CKvoPVisualManager(TRUE).GetShowAllMenuItemsHeight(nullptr, CSize(0, 0)) + 4);
}

TEST_F(Look2003, ClassicStyleUsesTheSystemSetAndFlatHighlights) {
    CKvoPGlobalData& g = kvoGlobalData;
    // A marker value. After construction it equals the button face, which shows the bar set was
    // copied from the button set.
    g.m_clrBarFace = RGB(1, 1, 1);  // rewritten from the button set
    CKvoPVisualManager2003 look(KvoThemeFunctions{}, TRUE);
    // With no theme functions the scheme is -1, while an unknown theme gives 0 and the three
    // standard schemes give 1 to 3.
    EXPECT_EQ(look.GetScheme(), -1);
    EXPECT_FALSE(look.IsStandardScheme());
    EXPECT_EQ(g.m_clrBarFace, g.m_clrBtnFace);
    EXPECT_EQ(g.m_clrBarShadow, g.m_clrBtnShadow);
    EXPECT_EQ(g.m_clrBarHilite, g.m_clrBtnHilite);
    EXPECT_EQ(g.m_clrBarDkShadow, g.m_clrBtnDkShadow);
    EXPECT_EQ(g.m_clrBarLight, g.m_clrBtnLight);
    EXPECT_EQ(look.GetBaseThemeColor(), g.m_clrBarFace);
    // -1 means no separate menu highlight, so menus fall back to the XP highlight.
    EXPECT_EQ(look.GetMenuItemHighlightColor(), (COLORREF)-1);
    EXPECT_EQ(look.GetHighlightTopColor(), look.GetHighlightColor());
    EXPECT_EQ(look.GetHighlightBottomColor(), look.GetPressedHighlightColor());
    EXPECT_EQ(look.GetPressedTopColor(), Scale(look.GetHighlightColor(), 120));
    EXPECT_EQ(look.GetPressedBottomColor(), look.GetHighlightBottomColor());
    EXPECT_EQ(look.GetCheckedBottomColor(), Scale(look.GetPressedTopColor(), 120));
    EXPECT_EQ(look.GetCustomizeButtonLightColor(), Scale(g.m_clrBarShadow, 125));
    EXPECT_EQ(look.GetGripperDotColor(), g.m_clrBarShadow);
    EXPECT_EQ(look.GetLightWashPartnerColor(), look.GetBarLightColor());
    EXPECT_EQ(look.GetVertBarDarkColor(), Scale(look.GetBarDarkColor(), 98));
    EXPECT_EQ(look.GetShadowColorArgument(), g.m_clrBarFace);
    EXPECT_EQ(look.GetPlannerDefaultColor(), (COLORREF)0xD5FFFF);
    EXPECT_EQ(look.GetPlannerLightColor(), look.GetHighlightColor());
    EXPECT_EQ(look.GetSmartDockingBaseColor(), g.m_clrActiveCaption);
    COLORREF fill = 0, frame = 0;
    look.GetSmartDockingHighlightColors(fill, frame);
    EXPECT_EQ(fill, RGB(0xE4, 0xE4, 0xE4));
    EXPECT_EQ(frame, RGB(0xB5, 0xB5, 0xB5));

    // A hot toolbar button is filled flat; a docked toolbar still gets its gradient.
    KvoButtonFacts hot;
    DibCanvas dib(30, 64, kBg);
    // A hot button is filled flat: the same colour near the top and near the bottom.
    look.OnFillButtonInterior(&dib.dc, hot, CRect(0, 0, 30, 64), KvoButtonHighlighted);
    EXPECT_EQ(dib.At(5, 2), look.GetHighlightColor());
    EXPECT_EQ(dib.At(5, 61), look.GetHighlightColor());
    KvoBarFacts toolbar;
    toolbar.kind = KvoBarFacts::ToolBar;
    toolbar.dwStyle = CBRS_ALIGN_TOP;
    DibCanvas bar(30, 85, kBg);
    look.OnFillBarBackground(&bar.dc, toolbar, CRect(0, 0, 30, 85), CRect());
    EXPECT_EQ(bar.At(5, 84), look.GetBarDarkColor());
    // The canvas is 85 rows high, so about the first 21 rows stay flat in bar light before the
    // gradient runs down to bar dark on the last row.
    EXPECT_EQ(bar.At(5, 0), look.GetBarLightColor()) << "the top quarter is flat";
}

TEST_F(Look2003, BlueSchemeColoursComeFromTheTheme) {
    CKvoPGlobalData& g = kvoGlobalData;
    CKvoPVisualManager2003 look(FakeLuna::Functions(L"NormalColor"), TRUE);
    // NormalColor is scheme 1. Supplying theme functions makes the manager report itself themed.
    ASSERT_EQ(look.GetScheme(), 1);
    EXPECT_TRUE(look.IsWindowsThemed());
    const COLORREF b = FakeLuna::sys[COLOR_MENUHILIGHT], window = FakeLuna::sys[COLOR_WINDOW];
    EXPECT_EQ(look.GetBaseThemeColor(), b);

    // The global bar set: an even mix of the menu highlight and the window colour, shaded.
    look.UpdateBarColors();
    const COLORREF face = Mix(b, window, 1.0, 1, 1);
    EXPECT_EQ(g.m_clrBarFace, face);
    EXPECT_EQ(g.m_clrBarShadow, Scale(face, 70));
    EXPECT_EQ(g.m_clrBarHilite, Scale(face, 130));
    EXPECT_EQ(g.m_clrBarDkShadow, Scale(face, 50));
    EXPECT_EQ(g.m_clrBarLight, Scale(face, 110));
    LOGBRUSH lb{};
    g.m_brBarFace.GetLogBrush(&lb);
    // The bar face brush is recreated too, not only the colour value.
    EXPECT_EQ(lb.lbColor, face);

    // A full update replaces the dark shadow and the shadow by the customize-button colours.
    look.OnUpdateSystemColors();
    using T = CKvoPThemeHelper;
    // Button-class part colours from the fake table. They feed the highlight and customize-button
    // mixes below.
    const COLORREF a1 = FakeLuna::parts[{T::Button, 1, 0, 3823}], a2 = FakeLuna::parts[{T::Button, 2, 0, 3823}],
                   c3 = FakeLuna::parts[{T::Button, 2, 0, 3822}], c4 = FakeLuna::parts[{T::Button, 1, 5, 3823}];
    EXPECT_EQ(look.GetCustomizeButtonDarkColor(), Mix(c3, b, 0.63, 1, 3));
    EXPECT_EQ(g.m_clrBarDkShadow, look.GetCustomizeButtonDarkColor());
    EXPECT_EQ(g.m_clrBarShadow, Mix(c4, b, 1.4, 1, 3));
    EXPECT_EQ(look.GetMenuItemHighlightColor(), Mix(a1, a2, 1.3, 1, 1));
    EXPECT_EQ(look.GetHighlightBottomColor(), Mix(a1, a2, 1.03, 2, 1));
    EXPECT_EQ(look.GetBarDarkColor(), Mix(b, FakeLuna::sys[COLOR_BTNFACE], 0.93, 2, 1));
    EXPECT_EQ(look.GetBarLightColor(), Mix(b, window, 1.03, 1, 1));
    // The gripper dots are the vertical bar dark colour at 40 per cent, and the highlight frame
    // reuses that value.
    EXPECT_EQ(look.GetGripperDotColor(), Scale(look.GetVertBarDarkColor(), 40));
    EXPECT_EQ(look.GetHighlightFrameColor(), look.GetGripperDotColor());
    EXPECT_EQ(look.GetMenuBorderColor(), Scale(b, 80));
    // Scales each channel of the window colour separately, blue slightly the most.
    EXPECT_EQ(look.GetMenuBackgroundColor(), CKvoPDrawManager::ScaleRgb(window, 0.976, 0.973, 0.969));
    EXPECT_EQ(look.GetPlannerAccentColor(), (COLORREF)0x5FCBF9);
    const COLORREF paneTop = FakeLuna::parts[{T::ExplorerBar, 0, 0, 3810}],
                   paneBottom = FakeLuna::parts[{T::ExplorerBar, 0, 0, 3811}],
                   groupBorder = FakeLuna::parts[{T::ExplorerBar, 5, 0, 3801}];
    // The tasks-pane gradient ends and the group border come straight from the explorer-bar parts,
    // with no mixing.
    EXPECT_EQ(look.GetTasksPaneTopColor(), paneTop);
    EXPECT_EQ(look.GetTasksPaneBottomColor(), paneBottom);
    EXPECT_EQ(look.GetGroupBorderColor(), groupBorder);
    EXPECT_EQ(look.GetPlannerDefaultColor(), (COLORREF)0xD5FFFF);

    // A popup-menu item is highlighted solid, a toolbar button with a gradient.
    KvoButtonFacts item;
    // A menu button inside a popup bar counts as a popup-menu item.
    item.bMenuButton = item.bMenuInPopupBar = TRUE;
    DibCanvas dib(30, 64, kBg);
    look.OnFillButtonInterior(&dib.dc, item, CRect(0, 0, 30, 64), KvoButtonHighlighted);
    // Top and bottom rows match, so the item is a solid fill in the menu highlight colour.
    EXPECT_EQ(dib.At(5, 2), look.GetMenuItemHighlightColor());
    EXPECT_EQ(dib.At(5, 61), look.GetMenuItemHighlightColor());
    KvoButtonFacts hot;
    DibCanvas button(30, 66, kBg);
    look.OnFillButtonInterior(&button.dc, hot, CRect(0, 0, 31, 67), KvoButtonHighlighted);
    EXPECT_EQ(button.At(5, 64), look.GetHighlightBottomColor());
    // The top row differs from the bottom row, which shows a vertical gradient ending in the
    // highlight bottom colour.
    EXPECT_NE(button.At(5, 1), look.GetHighlightBottomColor());
}

TEST_F(Look2003, SchemesGiveTheirSmartDockingColours) {
    struct Case {
        const wchar_t* scheme;
        int id;
        COLORREF base;
    } cases[] = {{L"NormalColor", 1, 0xF17B3D}, {L"HomeStead", 2, 0x6D92BE}, {L"Metallic", 3, 0xA98286}};
    // Each standard scheme name maps to its scheme id and its own smart-docking base colour.
    for (const Case& c : cases) {
        CKvoPVisualManager2003 look(FakeLuna::Functions(c.scheme), TRUE);
        EXPECT_EQ(look.GetScheme(), c.id);
        EXPECT_EQ(look.GetSmartDockingBaseColor(), c.base);
        EXPECT_TRUE(look.IsStandardScheme());
    }
    // Silver keeps the scheme's own bar shadow; the others take the customize-button mix.
    CKvoPVisualManager2003 silver(FakeLuna::Functions(L"Metallic"), TRUE);
    // The bar colours are computed first so that the shadow can be recorded before the full update
    // runs.
    silver.UpdateBarColors();
    const COLORREF shadow = kvoGlobalData.m_clrBarShadow;
    silver.OnUpdateSystemColors();
    EXPECT_EQ(kvoGlobalData.m_clrBarShadow, shadow);
    EXPECT_EQ(silver.GetToolbarShadowColor(), Scale(silver.GetBarDarkColor(), 80));

    // Another theme is not a standard scheme.
    CKvoPVisualManager2003 other(FakeLuna::Functions(L"Royale"), TRUE);
    // A theme name outside the three standard schemes gives scheme 0, no menu highlight, and the
    // active caption colour for smart docking.
    EXPECT_EQ(other.GetScheme(), 0);
    EXPECT_EQ(other.GetMenuItemHighlightColor(), (COLORREF)-1);
    EXPECT_EQ(other.GetSmartDockingBaseColor(), kvoGlobalData.m_clrActiveCaption);
}

TEST_F(Look2003, ReducedDisplayStopsAfterTheBarColours) {
    CKvoPGlobalData& g = kvoGlobalData;
    // Set before construction, so the manager stops after the bar colours and the gradient colours
    // fall back to the global set.
    g.m_nBitsPerPixel = 8;
    CKvoPVisualManager2003 look(FakeLuna::Functions(L"NormalColor"), TRUE);
    EXPECT_EQ(look.GetScheme(), 1);
    // Calls the fake directly to get the table's COLOR_BTNFACE value, which is what the BUTTON
    // class reports.
    EXPECT_EQ(g.m_clrBarFace, FakeLuna::SysColour(nullptr, COLOR_BTNFACE)) << "the BUTTON class's own face";
    EXPECT_EQ(look.GetTasksPaneTopColor(), g.m_clrBarWindow);
    EXPECT_EQ(look.GetTasksPaneBottomColor(), g.m_clrBarWindow);
    EXPECT_EQ(look.GetGroupCaptionLeftColor(), g.m_clrBarFace);
    EXPECT_EQ(look.GetSpecialGroupRightColor(), g.m_clrBarFace);
    EXPECT_EQ(look.GetGroupBorderColor(), g.m_clrBtnShadow);
    EXPECT_EQ(look.GetBarLightColor(), g.m_clrBarLight);
    EXPECT_EQ(look.GetPlannerDefaultColor(), (COLORREF)0xD5FFFF);
    EXPECT_EQ(look.GetSmartDockingBaseColor(), g.m_clrActiveCaption);
    COLORREF fill = 0, frame = 0;
    look.GetSmartDockingHighlightColors(fill, frame);
    EXPECT_EQ(fill, g.m_clrBarFace);
    EXPECT_EQ(frame, g.m_clrBarShadow);

    // High contrast: the XP highlights are the selection colour and fills stay flat.
    g.m_nBitsPerPixel = 32;
    g.m_bIsBlackHighContrast = TRUE;
    look.OnUpdateSystemColors();
    EXPECT_EQ(look.GetHighlightColor(), g.m_clrHilite);
    EXPECT_EQ(look.GetCheckedColor(), g.m_clrHilite);
    EXPECT_EQ(look.GetPressedHighlightColor(), g.m_clrHilite);
    KvoButtonFacts hot;
    DibCanvas dib(30, 64, kBg);
    look.OnFillButtonInterior(&dib.dc, hot, CRect(0, 0, 30, 64), KvoButtonHighlighted);
    EXPECT_EQ(dib.At(5, 2), g.m_clrHilite);
    EXPECT_EQ(dib.At(5, 61), g.m_clrHilite);
}

TEST_F(Look2003, PlannerColours) {
    CKvoPVisualManager2003 look(KvoThemeFunctions{}, TRUE);
    EXPECT_EQ(look.GetOffHoursColor(kWhite), kvoGlobalData.m_clrBtnFace);
    // A fully saturated colour also shifts its hue; any other only darkens.
    double h, l, s;
    CKvoPDrawManager::RgbToHls(RGB(0, 0, 255), &h, &l, &s);
    EXPECT_EQ(look.GetOffHoursColor(RGB(0, 0, 255)), CKvoPDrawManager::HlsToRgb(h * 0.84, l * 0.95, s));
    CKvoPDrawManager::RgbToHls(RGB(200, 100, 100), &h, &l, &s);
    EXPECT_EQ(look.GetOffHoursColor(RGB(200, 100, 100)), CKvoPDrawManager::HlsToRgb(h, l * 0.84, s));

    const COLORREF view = RGB(200, 100, 100);
    // With the first flag FALSE the line scales the off-hours colour instead of the view colour.
    // The second flag chooses 85 per cent over 95 per cent.
    EXPECT_EQ(look.GetPlannerHourLineColorOf(view, TRUE, TRUE), Scale(view, 85));
    EXPECT_EQ(look.GetPlannerHourLineColorOf(view, TRUE, FALSE), Scale(view, 95));
    EXPECT_EQ(look.GetPlannerHourLineColorOf(view, FALSE, TRUE), Scale(look.GetOffHoursColor(view), 85));
    // A colour with its high byte set counts as unset, so the 95 per cent is applied to the
    // default 0xD5FFFF.
    EXPECT_EQ(look.GetPlannerHourLineColorOf(0xFF000000, TRUE, FALSE), Scale(0xD5FFFF, 95)) << "unset: the default";
    EXPECT_EQ(look.GetPlannerHourLineColorOf(kWhite, FALSE, TRUE), Scale(kvoGlobalData.m_clrBtnFace, 85));

    DibCanvas dib(20, 10, kBg);
    // TRUE fills with the view colour itself. FALSE fills with its off-hours colour, which for
    // white is the button face.
    look.OnFillPlannerTimeArea(&dib.dc, 0, kWhite, CRect(0, 0, 10, 10), TRUE);
    look.OnFillPlannerTimeArea(&dib.dc, 0, kWhite, CRect(10, 0, 20, 10), FALSE);
    EXPECT_EQ(dib.At(5, 5), kWhite);
    EXPECT_EQ(dib.At(15, 5), kvoGlobalData.m_clrBtnFace);

    // An expand box of odd size grows to even size; its corners stay open.
    DibCanvas box(20, 20, kBg);
    // The box from 2 to 11 is 9 pixels wide and high. It grows to 10, so column 12 and row 12 are
    // painted, while three of the four corners stay kBg.
    look.OnDrawPlannerExpandBox(&box.dc, CRect(2, 2, 11, 11), TRUE, 0);
    EXPECT_EQ(box.At(12, 2), kBg) << "top-right corner open";
    EXPECT_EQ(box.At(2, 12), kBg) << "bottom-left corner open";
    EXPECT_EQ(box.At(12, 12), kBg) << "bottom-right corner open";
    EXPECT_NE(box.At(2, 2), kBg) << "the gradient fills the corner";
    EXPECT_NE(box.At(12, 6), kBg) << "the right edge moved one pixel right";
    EXPECT_NE(box.At(6, 12), kBg) << "the bottom moved one pixel down";
    EXPECT_NE(box.At(5, 2), kBg);
}

TEST_F(Look2003, SlantedTabs) {
    CKvoPVisualManager2003 look(KvoThemeFunctions{}, TRUE);
    KvoTabFacts tab;
    tab.shape = KvoTabFacts::Slanted;
    tab.rectArea = CRect(0, 0, 200, 20);
    // An empty label, so only the tab's shape is painted.
    tab.pszLabel = L"";
    // Less than 10 pixels inside the area, counting the slant of an inactive tab after the
    // first, the tab is not drawn at all.
    struct Case {
        int iTab;
        BOOL active;
        int left, right;
        bool drawn;
    } cases[] = {{1, FALSE, 170, 210, true},  {1, FALSE, 171, 211, false}, {0, FALSE, 190, 230, true},
                 {0, FALSE, 191, 231, false}, {1, TRUE, 190, 230, true},   {1, TRUE, 191, 231, false},
                 {1, FALSE, -40, 10, false},  {1, FALSE, -40, 11, true}};
    for (const Case& c : cases) {
        DibCanvas dib(240, 24, kBg);
        look.OnDrawTab(&dib.dc, CRect(c.left, 0, c.right, 20), c.iTab, c.active, tab);
        // Any pixel differing from kBg counts as drawn.
        EXPECT_EQ(dib.CountOther(CRect(0, 0, 240, 24), kBg) > 0, c.drawn) << c.iTab << " " << c.left;
    }

    // An active uncoloured tab is white and joined to the page by a white row.
    DibCanvas dib(240, 24, kBg);
    look.OnDrawTab(&dib.dc, CRect(20, 0, 80, 20), 0, TRUE, tab);
    // Row 20 lies below the tab's rectangle: the white row that joins it to the page. The top edge
    // is the bar dark shadow. Row 21 and the area beside the tab stay untouched.
    ExpectProbes(dib,
                 {{50, 10, kWhite},
                  {50, 20, kWhite},
                  {22, 20, kWhite},
                  {50, 0, kvoGlobalData.m_clrBarDkShadow},
                  {100, 10, kBg},
                  {50, 21, kBg}},
                 "active tab");
    // An inactive uncoloured tab gets the bar dark to bar light gradient and no row.
    DibCanvas inactive(240, 24, kBg);
    look.OnDrawTab(&inactive.dc, CRect(20, 0, 80, 20), 0, FALSE, tab);
    EXPECT_NE(inactive.At(50, 10), kWhite);
    EXPECT_EQ(inactive.At(50, 20), kBg);
}

TEST_F(Look2003, TabFillsAndTabStrip) {
    CKvoPVisualManager2003 look(KvoThemeFunctions{}, TRUE);
    KvoTabFacts tab;
    CBrush brush(RGB(1, 2, 3));
    // An inactive tab without its own colour is left unpainted; an active one gets the wash.
    DibCanvas dib(40, 64, kBg);
    // Zero painted pixels: an inactive tab with no colour of its own is left untouched.
    look.OnFillTab(&dib.dc, CRect(0, 0, 20, 64), &brush, 1, FALSE, tab);
    EXPECT_EQ(dib.CountOther(CRect(0, 0, 40, 64), kBg), 0);
    look.OnFillTab(&dib.dc, CRect(0, 0, 20, 64), &brush, 0, TRUE, tab);
    // An active tab's bottom row is the light wash at 105 per cent.
    EXPECT_EQ(dib.At(5, 63), Scale(look.GetLightWashColor(), 105));
    // A coloured tab: its colour at the bottom, 120 % at the top for tabs on top.
    tab.clrTab = RGB(100, 50, 0);
    look.OnFillTab(&dib.dc, CRect(20, 0, 40, 64), &brush, 1, FALSE, tab);
    EXPECT_EQ(dib.At(25, 63), RGB(100, 50, 0));
    // With the plain-face flag the strip is the system face.
    KvoTabFacts plain;
    plain.bPlainFace = TRUE;
    look.OnEraseTabsAreaOf(&dib.dc, CRect(0, 0, 40, 64), plain);
    LOGBRUSH face{};
    kvoGlobalData.m_brBtnFace.GetLogBrush(&face);
    // The plain-face strip uses the colour of the global button-face brush.
    EXPECT_EQ(dib.At(5, 5), face.lbColor);
    // Otherwise a gradient, bar light at the bottom for tabs on top.
    look.OnEraseTabsAreaOf(&dib.dc, CRect(0, 0, 40, 64), KvoTabFacts());
    // A default-constructed tab description takes the gradient path, with bar light on the bottom
    // row.
    EXPECT_EQ(dib.At(5, 63), look.GetBarLightColor());
}

TEST_F(Look2003, TaskGroupCaptions) {
    LookGlyphs glyphs;
    CKvoPVisualManager2003 look(KvoThemeFunctions{}, TRUE);
    KvoTasksGroupFacts group;
    group.rectCaption = CRect(0, 0, 120, 25);
    group.pszName = L"Tasks";
    // The colour the glyph helper reports for the black up arrow, used to find the arrow's pixels.
    const COLORREF up = LookGlyphColour(CKvoPMenuImages::UpArrow, CKvoPMenuImages::Black);
    // A normal group that can collapse shows the arrow at its right end and a rounded corner.
    DibCanvas dib(120, 25, kBg);
    look.OnDrawTasksGroupCaption(&dib.dc, group, FALSE, FALSE, TRUE);
    EXPECT_EQ(dib.At(0, 0), kBg) << "the rounded corner";
    EXPECT_EQ(dib.At(0, 20), look.GetGroupCaptionLeftColor());
    int arrows = 0;
    for (int y = 0; y < 25; ++y)
        for (int x = 90; x < 120; ++x) arrows += dib.At(x, y) == up;
    // The arrow lies in the rightmost 30 columns and covers exactly 25 pixels of that colour.
    EXPECT_EQ(arrows, 25);
    // A tool-box group never shows the arrow.
    group.bInToolBox = TRUE;
    DibCanvas box(120, 25, kBg);
    look.OnDrawTasksGroupCaption(&box.dc, group, FALSE, FALSE, TRUE);
    // The right part of a tool-box caption is still painted, but no pixel anywhere has the arrow's
    // colour.
    EXPECT_EQ(box.CountOther(CRect(90, 0, 120, 25), kBg) > 0, true);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 120; ++x) ASSERT_NE(box.At(x, y), up) << x << "," << y;
    // The bottom row is the bar dark colour at 120 per cent.
    EXPECT_EQ(box.At(60, 24), Scale(look.GetBarDarkColor(), 120)) << "the bottom row";
}

TEST_F(Look2003, DottedGripperAndEngravedSeparator) {
    CKvoPVisualManager2003 look(KvoThemeFunctions{}, TRUE);
    const COLORREF dot = look.GetGripperDotColor(), lit = kvoGlobalData.m_clrBtnHilite;
    KvoBarFacts toolbar;
    toolbar.kind = KvoBarFacts::ToolBar;
    toolbar.sizeButton = CSize(23, 22);
    toolbar.sizeImage = CSize(16, 16);
    // A 4-pixel band at the far edge, shortened by 3 at each end: 16 - 4 leaves 4 dots, the
    // first 2 pixels in.
    DibCanvas grip(10, 26, kBg);
    look.OnDrawBarGripper(&grip.dc, CRect(0, 0, 10, 26), TRUE, toolbar);
    // Each dot is a 2x2 dark square at columns 6 and 7, with a 2x2 highlight one pixel down and
    // right that it partly covers. The dots start at rows 5, 9, 13 and 17, and row 21 is empty.
    ExpectProbes(grip,
                 {{6, 5, dot},
                  {7, 6, dot},
                  {8, 6, lit},
                  {7, 7, lit},
                  {8, 7, lit},
                  {6, 7, kBg},
                  {8, 5, kBg},
                  {6, 4, kBg},
                  {6, 9, dot},
                  {6, 13, dot},
                  {6, 17, dot},
                  {6, 21, kBg},
                  {5, 5, kBg}},
                 "gripper");
    // Four dots of 4 dark pixels and 3 visible highlight pixels each: 4 x 7 = 28.
    EXPECT_EQ(grip.CountOther(CRect(0, 0, 10, 26), kBg), 28);

    DibCanvas sep(8, 22, kBg);
    look.OnDrawSeparator(&sep.dc, toolbar, CRect(0, 0, 8, 22), TRUE);
    // A dark line in column 3 from row 3 to row 17, and a highlight in column 4 one row lower,
    // from row 4 to row 18.
    ExpectProbes(sep,
                 {{3, 3, look.GetSeparatorColor()},
                  {3, 17, look.GetSeparatorColor()},
                  {3, 18, kBg},
                  {3, 2, kBg},
                  {4, 4, kvoGlobalData.m_clrBarHilite},
                  {4, 18, kvoGlobalData.m_clrBarHilite},
                  {4, 3, kBg}},
                 "separator");
    // Two lines of 15 pixels each: 30.
    EXPECT_EQ(sep.CountOther(CRect(0, 0, 8, 22), kBg), 30);
}

TEST_F(Look2003, CustomizeButtonBodyAndGlyphs) {
    LookGlyphs glyphs;
    CKvoPVisualManager2003 look(KvoThemeFunctions{}, TRUE);
    const COLORREF light = look.GetCustomizeButtonLightColor(), dark = look.GetCustomizeButtonDarkColor(),
                   corner = Scale(light, 90);
    DibCanvas dib(14, 24, kBg);
    look.OnDrawCustomizeButton(&dib.dc, CRect(0, 0, 12, 22), TRUE, 0, TRUE, TRUE);
    // The top corners are the light colour at 90 per cent, with column 10 left open at the top.
    // The bottom rows reach columns 10 and 11 in the light colour. Glyphs 29 and 31 are placed at
    // the probed points.
    ExpectProbes(dib,
                 {{0, 0, corner},
                  {5, 0, light},
                  {9, 0, corner},
                  {10, 0, kBg},
                  {1, 1, corner},
                  {10, 1, corner},
                  {5, 21, dark},
                  {9, 21, light},
                  {10, 21, light},
                  {11, 21, kBg},
                  {10, 20, light},
                  {11, 20, light},
                  {4, 14, LookGlyphColour(29, CKvoPMenuImages::Black)},
                  {9, 19, LookGlyphColour(29, CKvoPMenuImages::White)},
                  {4, 3, LookGlyphColour(31, CKvoPMenuImages::Black)}},
                 "customize button");

    // Attached to its toolbar, the button reaches the bar's client end, grows by the stored
    // gap, draws the look's glyphs instead of its own and gets no border.
    KvoButtonFacts button;
    button.bCustomizeButton = button.bAttached = TRUE;
    button.nBarClientEnd = 30;
    // The stored gap of 2 moves the button's top from row 4 up to row 2, while row 1 stays kBg.
    button.ptOffset = CPoint(0, 2);
    BOOL ownGlyphs = TRUE;
    button.pbOwnGlyphs = &ownGlyphs;
    DibCanvas bar(32, 24, kBg);
    look.OnFillButtonInterior(&bar.dc, button, CRect(18, 4, 26, 18), KvoButtonNormal);
    // Filling an attached customize button clears the flag, so the button does not draw its own
    // glyphs.
    EXPECT_FALSE(ownGlyphs);
    ExpectProbes(bar, {{18, 2, corner}, {27, 2, corner}, {28, 2, kBg}, {20, 19, dark}, {18, 1, kBg}}, "attached");
    DibCanvas border(32, 24, kBg);
    look.OnDrawButtonBorder(&border.dc, button, CRect(18, 4, 26, 18), KvoButtonHighlighted);
    // No pixels are painted: an attached customize button gets no border, even when highlighted.
    EXPECT_EQ(border.CountOther(CRect(0, 0, 32, 24), kBg), 0);
}

TEST_F(Look2003, DockedToolbarShowsTheDockBarAtItsRoundedCorners) {
    CKvoPVisualManager2003 look(KvoThemeFunctions{}, TRUE);
    KvoBarFacts dock;
    dock.nWorkAreaWidth = 100;
    KvoBarFacts toolbar;
    toolbar.kind = KvoBarFacts::ToolBar;
    toolbar.dwStyle = CBRS_ALIGN_TOP;
    toolbar.pDockBar = &dock;
    toolbar.rectDockBar = CRect(0, 0, 100, 26);
    toolbar.rectBarClient = CRect(2, 2, 38, 24);
    toolbar.bCustomizeAttached = TRUE;
    toolbar.rectCustomize = CRect(28, 3, 36, 23);
    CPoint offset(-1, -1);
    toolbar.pCustomizeOffset = &offset;
    DibCanvas dib(40, 26, kBg);
    look.OnFillBarBackground(&dib.dc, toolbar, CRect(0, 0, 40, 26), CRect(), TRUE);
    // Outside the standard schemes the corners are the global bar light and the bar dark.
    const COLORREF cornerDark = look.GetBarDarkColor();
    // Pixel (0, 0) shows the dock bar's light wash outside the rounded corner. The customize
    // button's corner at column 28 is the light colour at 90 per cent.
    ExpectProbes(dib,
                 {{0, 0, look.GetLightWashColor()},
                  {1, 0, kvoGlobalData.m_clrBarLight},
                  {0, 1, kvoGlobalData.m_clrBarLight},
                  {1, 24, cornerDark},
                  {10, 25, look.GetToolbarShadowColor()},
                  {28, 0, Scale(look.GetCustomizeButtonLightColor(), 90)}},
                 "docked toolbar");
    // The fill writes through the offset pointer, replacing (-1, -1) with the gap below the
    // button.
    EXPECT_EQ(offset, CPoint(0, 1)) << "the gap below the button";
}

TEST_F(Look2003, SmallPartsAndPanes) {
    LookGlyphs glyphs;
    CKvoPVisualManager2003 look(KvoThemeFunctions{}, TRUE);
    const CKvoPGlobalData& g = kvoGlobalData;
    LOGBRUSH faceBrush{};
    kvoGlobalData.m_brBarFace.GetLogBrush(&faceBrush);

    // A caption bar: its colour (the bar face for -1), framed light wash partner and toolbar shadow.
    DibCanvas caption(30, 10, kBg);
    look.OnFillCaptionBar(&caption.dc, CRect(0, 0, 30, 10), (COLORREF)-1, FALSE);
    // Passing -1 as the colour selects the bar face for the inside. The left column is the light
    // wash partner, and the right column and bottom row are the toolbar shadow.
    ExpectProbes(caption,
                 {{0, 5, look.GetLightWashPartnerColor()},
                  {29, 5, look.GetToolbarShadowColor()},
                  {5, 9, look.GetToolbarShadowColor()},
                  {5, 5, g.m_clrBarFace}},
                 "caption bar");

    // The outlook splitter: ten dots of side (height - 3) / 2 across the middle, d apart.
    DibCanvas splitter(100, 9, kBg);
    look.OnDrawOutlookBarSplitter(&splitter.dc, CRect(0, 0, 100, 9));
    // Height 9 gives a dot side of (9 - 3) / 2 = 3: dark from 20 to 22 with its highlight offset
    // to (23, 5), then every 6 pixels, so the tenth dot starts at 74.
    ExpectProbes(splitter,
                 {{20, 2, look.GetGripperDotColor()},
                  {22, 4, look.GetGripperDotColor()},
                  {23, 5, g.m_clrBtnHilite},
                  {26, 2, look.GetGripperDotColor()},
                  {74, 2, look.GetGripperDotColor()}},
                 "splitter");
    EXPECT_NE(splitter.At(80, 2), look.GetGripperDotColor());
    EXPECT_NE(splitter.At(19, 2), look.GetGripperDotColor());

    // Scroll buttons of a tasks pane: the strip above filled with the bar face; a hot button
    // in the XP highlight (no menu highlight outside the schemes), a plain one framed.
    DibCanvas scroll(20, 24, kBg);
    // The hot button's frame is the highlight frame colour around an XP-highlight interior. The
    // plain button below it is framed in the bar shadow around a bar-face interior.
    look.OnDrawScrollButtons(&scroll.dc, CRect(0, 4, 20, 14), 4, 0, TRUE);
    look.OnDrawScrollButtons(&scroll.dc, CRect(0, 18, 20, 24), 4, 7, FALSE);
    ExpectProbes(scroll,
                 {{5, 0, faceBrush.lbColor},
                  {1, 5, look.GetHighlightColor()},
                  {0, 4, look.GetHighlightFrameColor()},
                  {8, 7, LookGlyphColour(0, CKvoPMenuImages::Black)},
                  {0, 18, g.m_clrBarShadow},
                  {1, 19, faceBrush.lbColor}},
                 "scroll buttons");

    // Gradients of the panes, each with its first colour on the bottom row.
    struct Case {
        const char* name;
        void (*paint)(CKvoPVisualManager2003&, CDC*, const CRect&);
        COLORREF bottom;
    } cases[] = {
        {"tasks pane", [](CKvoPVisualManager2003& l, CDC* dc, const CRect& r) { l.OnFillTasksPaneBackground(dc, r); },
         look.GetTasksPaneBottomColor()},
        {"task group",
         [](CKvoPVisualManager2003& l, CDC* dc, const CRect& r) { l.OnFillTasksGroupInterior(dc, r, FALSE); },
         look.GetBarLightColor()},
        {"special task group",
         [](CKvoPVisualManager2003& l, CDC* dc, const CRect& r) { l.OnFillTasksGroupInterior(dc, r, TRUE); },
         look.GetSpecialGroupLeftColor()},
        {"panel", [](CKvoPVisualManager2003& l, CDC* dc, const CRect& r) { l.OnFillPanelBackground(dc, r); },
         look.GetLightWashColor()},
        {"panel caption", [](CKvoPVisualManager2003& l, CDC* dc, const CRect& r) { l.OnFillPanelCaption(dc, r); },
         look.GetCaptionBandDarkColor()},
        {"outlook caption",
         [](CKvoPVisualManager2003& l, CDC* dc, const CRect& r) {
             // The caption's text colour is written to this local and not checked.
             COLORREF text = 0;
             l.OnFillOutlookBarCaption(dc, r, text);
         },
         look.GetCaptionBandDarkColor()},
        {"planner header", [](CKvoPVisualManager2003& l, CDC* dc, const CRect& r) { l.OnDrawPlannerHeader(dc, r); },
         look.GetPlannerAccentColor()},
        {"inactive pane caption",
         [](CKvoPVisualManager2003& l, CDC* dc, const CRect& r) {
             l.OnDrawControlBarCaption(dc, KvoBarFacts(), FALSE, r, CRect());
         },
         look.GetBarDarkColor()},
        {"active pane caption",
         [](CKvoPVisualManager2003& l, CDC* dc, const CRect& r) {
             l.OnDrawControlBarCaption(dc, KvoBarFacts(), TRUE, r, CRect());
         },
         look.GetHighlightBottomColor()},
    };
    for (const Case& c : cases) {
        DibCanvas dib(20, 66, kBg);
        // The rectangle is 64 rows on a 66-row canvas, so row 64 shows whether anything was drawn
        // past the rectangle.
        c.paint(look, &dib.dc, CRect(0, 0, 20, 64));
        EXPECT_EQ(dib.At(5, 63), c.bottom) << c.name;
        // Only the planner header draws below its rectangle: a line in the highlight frame colour.
        EXPECT_EQ(dib.At(5, 64), c.name == std::string("planner header") ? look.GetHighlightFrameColor() : kBg)
            << c.name;
    }

    // The task group frame: an outline whose right and bottom edges lie one pixel inside.
    DibCanvas group(20, 20, kBg);
    look.OnDrawTasksGroupAreaBorder(&group.dc, CRect(0, 0, 20, 20), FALSE, FALSE);
    ExpectProbes(group, {{0, 0, look.GetGroupBorderColor()}, {19, 19, look.GetGroupBorderColor()}, {10, 10, kBg}},
                 "group frame");
    // The outline runs from 0 to 19 on both axes: 4 x 20 - 4 = 76 pixels, with the inside
    // untouched.
    EXPECT_EQ(group.CountOther(CRect(0, 0, 20, 20), kBg), 76);
}

TEST(Look2003Switching, MadeByItsClassRecordAsTheActiveLook) {
    GlobalColours colours;
    // Setting the default manager by class builds the active look from that class record.
    CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKvoPVisualManager2003));
    CKvoPVisualManager* active = CKvoPVisualManager::GetInstance();
    EXPECT_TRUE(active->IsKindOf(RUNTIME_CLASS(CKvoPVisualManager2003)));
    EXPECT_TRUE(active->IsKindOf(RUNTIME_CLASS(CKvoPVisualManagerXP)));
    EXPECT_EQ(active->GetPlannerDefaultColor(), (COLORREF)0xD5FFFF);
    // The default and the instance are reset so that later tests do not inherit this look.
    CKvoPVisualManager::SetDefaultManager(nullptr);
    CKvoPVisualManager::DestroyInstance();
}

}  // namespace
