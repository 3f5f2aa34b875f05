/*
 * Tests a look class, CKvoPVisualManager, in two ways. First, its class-wide instance: GetInstance
 * makes it on demand, SetDefaultManager replaces it by runtime class, DestroyInstance drops it,
 * and registered switch handlers hear of each accepted change. Second, its painting methods, each
 * drawn onto a DibCanvas pre-filled with kManagerBg and checked by probe pixels and counts of
 * changed pixels. The LookPainting fixture makes sure an active look exists before anything else.
 * It then builds a temporary look to paint with, swaps distinct colours into the global record and
 * installs a glyph painter that fills solid cells coloured by glyph and tint, so every expected
 * colour names its source.
 */
#include "uiframework/looks/VisualManager.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>
#include "tests/platform/DibCanvas.h"
#include "uiframework/looks/GlobalData.h"

// Looks made by class record in the switching tests; they count their lives and colour updates.
class CCountingLookA : public CKvoPVisualManager {
    // The dynamic-creation macros let the class be handed to SetDefaultManager through
    // RUNTIME_CLASS, and the next GetInstance builds an instance of it, as the switching test
    // expects.
    DECLARE_DYNCREATE(CCountingLookA)
public:
    // Shared by every instance; the switching test zeroes all three before it starts counting, so
    // values left by earlier construction do not matter.
    static int made, destroyed, updates;
    CCountingLookA() { ++made; }
    ~CCountingLookA() override { ++destroyed; }
    // Counts the call, then forwards to the base so the base colours are still loaded; the test
    // expects exactly one call for each look GetInstance makes.
    void OnUpdateSystemColors() override {
        ++updates;
        CKvoPVisualManager::OnUpdateSystemColors();
    }
};
IMPLEMENT_DYNCREATE(CCountingLookA, CKvoPVisualManager)
int CCountingLookA::made = 0, CCountingLookA::destroyed = 0, CCountingLookA::updates = 0;

// A dynamically creatable class that does not derive from the look; passing it to
// SetDefaultManager must leave the current look, the default class and the switch handlers
// untouched.
class CNotALook : public CObject {
    DECLARE_DYNCREATE(CNotALook)
};
IMPLEMENT_DYNCREATE(CNotALook, CObject)

namespace {

// Walks the instance lifecycle in order: on-demand creation, a rejected class, switching and
// recreation, conditional clean-up, a program-owned look, and a temporary look that leaves the
// active one alone.
TEST(VisualManager, LookIsMadeOnDemandSwitchedByClassAndDestroyed) {
    // Clears any default class and any instance left by earlier tests, so the following
    // GetInstance must build the base class from nothing.
    CKvoPVisualManager::SetDefaultManager(nullptr);
    CKvoPVisualManager::DestroyInstance();

    // On demand: the base look, automatic, with its colours.
    CKvoPVisualManager* base = CKvoPVisualManager::GetInstance();
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->GetRuntimeClass(), RUNTIME_CLASS(CKvoPVisualManager));
    // A look GetInstance makes for itself counts as automatic; the look built with new further
    // down does not.
    EXPECT_TRUE(base->IsAutoDestroy());
    // Fixed planner colours the base look reports once made.
    EXPECT_EQ(base->GetPlannerDefaultColor(), RGB(255, 255, 0));
    EXPECT_EQ(base->GetPlannerHourLineColor(), RGB(128, 128, 128));
    EXPECT_EQ(CKvoPVisualManager::GetInstance(), base) << "one look until it is replaced";

    // A class that is not a look changes nothing.
    CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CNotALook));
    // The rejected class neither destroys the current look nor is stored as the default, so
    // GetDefaultManager stays null.
    EXPECT_EQ(CKvoPVisualManager::GetInstance(), base);
    EXPECT_EQ(CKvoPVisualManager::GetDefaultManager(), nullptr);

    // Switching deletes the active look; the next request makes one of the new class, and the
    // same class twice gives a fresh look with its colours reloaded.
    CCountingLookA::made = CCountingLookA::destroyed = CCountingLookA::updates = 0;
    // Setting the class only records it; no counting look exists until GetInstance is called.
    CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CCountingLookA));
    EXPECT_EQ(CCountingLookA::made, 0) << "made only when asked for";
    CKvoPVisualManager* first = CKvoPVisualManager::GetInstance();
    EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CCountingLookA)));
    EXPECT_TRUE(first->IsAutoDestroy());
    // One colour update for the newly built look shows creation loads the colours once.
    EXPECT_EQ(CCountingLookA::updates, 1);
    // Setting the same class again still deletes the active look (destroyed becomes 1) rather than
    // treating it as no change.
    CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CCountingLookA));
    EXPECT_EQ(CCountingLookA::destroyed, 1);
    // The call is made only for its side effect: it builds the second counting look, so made and
    // updates both reach 2.
    CKvoPVisualManager::GetInstance();
    EXPECT_EQ(CCountingLookA::made, 2);
    EXPECT_EQ(CCountingLookA::updates, 2);

    // Clean-up drops only an automatic look.
    CKvoPVisualManager::DestroyInstance(TRUE);
    EXPECT_EQ(CCountingLookA::destroyed, 2);
    // A look constructed directly becomes the active instance at once, and it is not automatic.
    auto* own = new CCountingLookA();
    EXPECT_EQ(CKvoPVisualManager::GetInstance(), own);
    EXPECT_FALSE(own->IsAutoDestroy());
    // The conditional clean-up skips the program's own look, so GetInstance still returns it.
    CKvoPVisualManager::DestroyInstance(TRUE);
    EXPECT_EQ(CKvoPVisualManager::GetInstance(), own) << "the program's own look stays";
    // Without the argument DestroyInstance deletes even the program's own look, so destroyed
    // reaches 3.
    CKvoPVisualManager::DestroyInstance();
    EXPECT_EQ(CCountingLookA::destroyed, 3);

    // A temporary look neither registers nor clears the active one.
    CKvoPVisualManager::SetDefaultManager(nullptr);
    CKvoPVisualManager* active = CKvoPVisualManager::GetInstance();
    {
        // TRUE makes the look temporary: constructing it neither replaces the active instance nor,
        // on leaving the block, clears it.
        CKvoPVisualManager temporary(TRUE);
        EXPECT_TRUE(temporary.IsTemporary());
        EXPECT_EQ(CKvoPVisualManager::GetInstance(), active);
        // Fixed metrics of the base look; the painting tests below rely on the same base
        // behaviour.
        EXPECT_EQ(temporary.GetMenuShadowDepth(), 6);
        EXPECT_EQ(temporary.GetPopupMenuBorderSize(), 2);
        EXPECT_EQ(temporary.GetTasksMetric(4), 13);
        EXPECT_TRUE(temporary.IsEmbossDisabledImage());
    }
    // The temporary look has been destroyed at the closing brace and the active look is still the
    // one from before.
    EXPECT_EQ(CKvoPVisualManager::GetInstance(), active);
    CKvoPVisualManager::DestroyInstance();
}

// --- painting

const COLORREF kManagerBg = RGB(10, 20, 30);
// Each value differs from the others and from the background; ColourOverride writes them into the
// global fields at the matching positions, so a probe tells which global colour the painter used.
const COLORREF kShadow = RGB(100, 0, 0), kHilite = RGB(0, 100, 0), kDkShadow = RGB(0, 0, 100),
               kLight = RGB(100, 100, 0), kSysShadow = RGB(200, 0, 0), kSysHilite = RGB(0, 200, 0),
               kSysDkShadow = RGB(0, 0, 200), kBarText = RGB(50, 0, 50), kSelText = RGB(0, 50, 50),
               kBarWindow = RGB(60, 60, 60), kBarFaceClr = RGB(70, 70, 70);

// Reads a GDI brush's colour through GetObjectW into a LOGBRUSH; lb is zero-initialised, so a
// failed read yields 0. Fills that come from the global brushes are checked this way, because
// ColourOverride changes only the COLORREF fields, not the brushes.
COLORREF BrushColor(CBrush& brush) {
    LOGBRUSH lb{};
    ::GetObjectW(brush.m_hObject, sizeof lb, &lb);
    return lb.lbColor;
}

// Distinct colours in the global record while a painting test runs; the brushes stay as the
// system made them.
struct ColourOverride {
    // The original values, saved in the same order as the pointer table, so the destructor can put
    // each one back.
    COLORREF s[11];
    ColourOverride() {
        CKvoPGlobalData& g = kvoGlobalData;
        // The order of this table must match v and the destructor's table; a mismatch would write
        // or restore the wrong field.
        COLORREF* f[11] = {&g.m_clrBarShadow,  &g.m_clrBarHilite, &g.m_clrBarDkShadow, &g.m_clrBarLight,
                           &g.m_clrBtnShadow,  &g.m_clrBtnHilite, &g.m_clrBtnDkShadow, &g.m_clrBarText,
                           &g.m_clrTextHilite, &g.m_clrBarWindow, &g.m_clrBarFace};
        const COLORREF v[11] = {kShadow,      kHilite,  kDkShadow, kLight,     kSysShadow, kSysHilite,
                                kSysDkShadow, kBarText, kSelText,  kBarWindow, kBarFaceClr};
        // For each field, the comma expression first saves the old value and then writes the test
        // colour.
        for (int i = 0; i < 11; ++i) s[i] = *f[i], *f[i] = v[i];
    }
    ~ColourOverride() {
        CKvoPGlobalData& g = kvoGlobalData;
        COLORREF* f[11] = {&g.m_clrBarShadow,  &g.m_clrBarHilite, &g.m_clrBarDkShadow, &g.m_clrBarLight,
                           &g.m_clrBtnShadow,  &g.m_clrBtnHilite, &g.m_clrBtnDkShadow, &g.m_clrBarText,
                           &g.m_clrTextHilite, &g.m_clrBarWindow, &g.m_clrBarFace};
        // Puts back every saved value when the fixture is torn down, so later tests see the real
        // colours again.
        for (int i = 0; i < 11; ++i) *f[i] = s[i];
    }
};

// Glyphs are painted as solid cells whose colour tells the glyph and its tint.
COLORREF GlyphColour(int glyph, int tint) {
    // Glyph index goes into red and tint into green, for example glyph 4 with tint 0 gives
    // RGB(204, 150, 250). Pairs stay distinct while glyph is at most 55 and tint at most 105,
    // which keeps both channels within a byte.
    return RGB(200 + glyph, 150 + tint, 250);
}
// Has the signature SetPainter takes; it fills the whole cell, so any pixel inside the cell shows
// which glyph and tint were asked for.
void SolidGlyph(CDC* pDC, int glyph, const CRect& cell, int tint) {
    pDC->FillSolidRect(&cell, GlyphColour(glyph, tint));
}
struct GlyphPainter {
    // Installs SolidGlyph with 5 by 5 cells by default; the destructor passes nullptr so the
    // painter does not outlive the test.
    explicit GlyphPainter(CSize size = CSize(5, 5)) { CKvoPMenuImages::SetPainter(SolidGlyph, size); }
    ~GlyphPainter() { CKvoPMenuImages::SetPainter(nullptr); }
};

// One expected pixel: the coordinates on the canvas and the colour they must hold.
struct Probe {
    int x, y;
    COLORREF c;
};

// Checks the probes and that exactly `painted` pixels differ from the background.
void Expect(const DibCanvas& dib, const std::vector<Probe>& probes, int painted, const std::string& name) {
    // A failed probe reports the case name and the coordinates, since many probes share one case.
    for (const Probe& p : probes) EXPECT_EQ(dib.At(p.x, p.y), p.c) << name << " at (" << p.x << "," << p.y << ")";
    // A negative count skips the check; otherwise the changed pixels are counted over the whole
    // canvas, so a stray stroke outside the probed area also fails.
    if (painted >= 0) EXPECT_EQ(dib.CountOther(CRect(0, 0, dib.width, dib.height), kManagerBg), painted) << name;
}

// Members are built in declaration order and destroyed in reverse. Teardown therefore resets the
// glyph painter, restores the colours, and then destroys the temporary look.
class LookPainting : public ::testing::Test {
protected:
    // The active look exists before the colours are set: painters that ask for it would
    // otherwise make one, which refreshes the global colours.
    CKvoPVisualManager* active = CKvoPVisualManager::GetInstance();
    // A temporary look, so painting with it never replaces or clears the active instance that
    // active holds.
    CKvoPVisualManager look{TRUE};
    ColourOverride colours;
    GlyphPainter glyphs;
};

// A look whose protected settings the tests may change.
class CAdjustableLook : public CKvoPVisualManager {
public:
    // Passing TRUE makes each adjustable look temporary as well, so a test can make one per case
    // without disturbing the active look.
    CAdjustableLook() : CKvoPVisualManager(TRUE) {}
    // Each setter writes one protected member directly; the tests call them before painting with
    // the adjusted look.
    void SetCheckedEverywhere(BOOL b) { m_bCheckedBackgroundEverywhere = b; }
    void SetFlatMenus(BOOL b) { m_bMenuFlatLook = b; }
    void SetLook(int n) { m_nLook = n; }
};

// Option 0 expects two grooves and option 1 one groove; in a dialog the button colours
// (kSysHilite, kSysShadow) replace the bar colours with the same 38 pixels changed.
TEST_F(LookPainting, GripperGroovesFollowTheLookOption) {
    struct Case {
        const char* name;
        int option;
        BOOL horz, inDialog;
        std::vector<Probe> probes;
        int painted;
    } cases[] = {
        {"two grooves across a 20-pixel bar",
         0,
         TRUE,
         FALSE,
         {{8, 2, kHilite},
          {9, 2, kHilite},
          {10, 2, kShadow},
          {8, 21, kHilite},
          {9, 21, kShadow},
          {10, 21, kShadow},
          {9, 10, kManagerBg},
          {7, 10, kManagerBg},
          {11, 10, kManagerBg},
          {12, 5, kHilite},
          {14, 5, kShadow},
          {16, 5, kManagerBg},
          {8, 1, kManagerBg},
          {8, 22, kManagerBg}},
         84},
        {"one groove",
         1,
         TRUE,
         FALSE,
         {{9, 3, kHilite}, {11, 3, kShadow}, {9, 20, kShadow}, {9, 2, kManagerBg}, {13, 10, kManagerBg}},
         38},
        {"in a dialog", 1, TRUE, TRUE, {{9, 3, kSysHilite}, {11, 3, kSysShadow}}, 38},
        {"two grooves down a vertical bar",
         0,
         FALSE,
         FALSE,
         {{2, 10, kHilite},
          {2, 12, kShadow},
          {17, 10, kHilite},
          {17, 11, kShadow},
          {2, 14, kHilite},
          {2, 16, kShadow},
          {1, 10, kManagerBg},
          {18, 10, kManagerBg}},
         68},
    };
    // A fresh adjustable look per case, so an option set for one case cannot leak into the next.
    for (const Case& c : cases) {
        CAdjustableLook adjustable;
        adjustable.SetLook(c.option);
        DibCanvas dib(c.horz ? 20 : 20, 24, kManagerBg);
        // Default bar facts except for the dialog flag, the only fact the cases vary.
        KvoBarFacts bar;
        bar.bInDialog = c.inDialog;
        adjustable.OnDrawBarGripper(&dib.dc, CRect(0, 0, 20, 24), c.horz, bar);
        Expect(dib, c.probes, c.painted, c.name);
    }
}

// Each case gives the bar's facts, the rect the painter must leave behind, and the changed-pixel
// count. Every painted side shrinks the rect by one pixel on that side.
TEST_F(LookPainting, BarBorderPaintsTheChosenSidesAndShrinksTheRect) {
    struct Case {
        const char* name;
        KvoBarFacts bar;
        CRect after;
        std::vector<Probe> probes;
        // Counts on the 20 by 10 canvas. All sides: top and bottom rows of 20 plus left and right
        // columns of 8 between them gives 56. Top only in a dialog: 19, stopping short of x = 19.
        // Etched: two full rows at the top and 19 pixels of the bottom row.
        int painted;
    } cases[] = {
        {"all sides",
         {FALSE, FALSE, TRUE, CBRS_BORDER_LEFT | CBRS_BORDER_TOP | CBRS_BORDER_RIGHT | CBRS_BORDER_BOTTOM},
         CRect(1, 1, 19, 9),
         {{0, 0, kHilite},
          {0, 8, kHilite},
          {0, 9, kShadow},
          {18, 0, kHilite},
          {19, 0, kShadow},
          {19, 9, kShadow},
          {5, 5, kManagerBg}},
         2 * 20 + 2 * 8},
        {"top only in a dialog",
         {TRUE, FALSE, TRUE, CBRS_BORDER_TOP},
         CRect(0, 1, 20, 10),
         {{0, 0, kSysHilite}, {18, 0, kSysHilite}, {19, 0, kManagerBg}},
         19},
        {"docked for good: etched top",
         {FALSE, FALSE, FALSE, CBRS_BORDER_BOTTOM},
         CRect(0, 0, 20, 9),
         {{0, 0, kShadow}, {19, 0, kShadow}, {0, 1, kHilite}, {19, 1, kHilite}, {0, 9, kShadow}, {19, 9, kManagerBg}},
         20 + 20 + 19},
        {"floating", {FALSE, TRUE, TRUE, CBRS_BORDER_TOP}, CRect(0, 0, 20, 10), {}, 0},
        {"no border style", {FALSE, FALSE, FALSE, 0}, CRect(0, 0, 20, 10), {}, 0},
    };
    // A new canvas and a new rect per case, because the painter shrinks the rect it is given by
    // reference.
    for (const Case& c : cases) {
        DibCanvas dib(20, 10, kManagerBg);
        CRect rect(0, 0, 20, 10);
        look.OnDrawBarBorder(&dib.dc, c.bar, rect);
        EXPECT_EQ(rect, c.after) << c.name;
        Expect(dib, c.probes, c.painted, c.name);
    }
}

TEST_F(LookPainting, ButtonBorderInteriorAndMenuCheckByState) {
    // Read from the unchanged brush, not from ColourOverride, because the checked interior is
    // expected in the brush's own colour.
    const COLORREF light = BrushColor(kvoGlobalData.m_brLight);
    const CRect r(0, 0, 12, 10);
    struct Case {
        const char* name;
        KvoButtonFacts button;
        KvoButtonState state;
        // A normal button expects no frame. Any other state expects the full ring of the 12 by 10
        // rect: 2 * 12 + 2 * 8 = 40 pixels.
        COLORREF topLeft, bottomRight;  // kManagerBg: no frame
    } borders[] = {
        {"normal", {}, KvoButtonNormal, kManagerBg, kManagerBg},
        {"pressed", {}, KvoButtonPressed, kShadow, kHilite},
        {"highlighted", {}, KvoButtonHighlighted, kHilite, kShadow},
        {"pressed outlook button",
         [] {
             KvoButtonFacts b;
             b.bOutlook = TRUE;
             return b;
         }(),
         KvoButtonPressed, kDkShadow, kHilite},
    };
    for (const Case& c : borders) {
        DibCanvas dib(12, 10, kManagerBg);
        look.OnDrawButtonBorder(&dib.dc, c.button, r, c.state);
        // Corners tell the frame's order of colours; the centre must stay untouched, since a
        // border painter fills nothing.
        Expect(dib, {{0, 0, c.topLeft}, {11, 9, c.bottomRight}, {5, 5, kManagerBg}},
               c.topLeft == kManagerBg ? 0 : 2 * 12 + 2 * 8, c.name);
    }

    // The checked interior: filled inside the toolbar's margins unless highlighted, customizing or
    // an outlook button; a look without the checked background everywhere keeps it for popup menus.
    KvoButtonFacts checked;
    // Margins 1, 2, 3 and 4 on left, top, right and bottom: the filled part of the 12 by 10 rect
    // becomes (1,2)-(9,6).
    checked.nStyle = TBBS_CHECKED;
    checked.rectCheckedInset = CRect(1, 2, 3, 4);
    struct Interior {
        const char* name;
        KvoButtonFacts button;
        KvoButtonState state;
        BOOL everywhere;
        bool filled;
    } interiors[] = {
        {"checked", checked, KvoButtonNormal, TRUE, true},
        {"checked and pressed", checked, KvoButtonPressed, TRUE, true},
        {"checked and highlighted", checked, KvoButtonHighlighted, TRUE, false},
        {"indeterminate",
         [] {
             KvoButtonFacts b;
             b.nStyle = TBBS_INDETERMINATE;
             return b;
         }(),
         KvoButtonNormal, TRUE, true},
        {"not checked", {}, KvoButtonPressed, TRUE, false},
        {"while customizing",
         [&] {
             KvoButtonFacts b = checked;
             b.bCustomizing = TRUE;
             return b;
         }(),
         KvoButtonNormal, TRUE, false},
        {"outlook",
         [&] {
             KvoButtonFacts b = checked;
             b.bOutlook = TRUE;
             return b;
         }(),
         KvoButtonNormal, TRUE, false},
        {"toolbar button, popup-only look", checked, KvoButtonNormal, FALSE, false},
        {"popup menu item, popup-only look",
         [&] {
             KvoButtonFacts b = checked;
             b.bMenuInPopupBar = TRUE;
             return b;
         }(),
         KvoButtonNormal, FALSE, true},
    };
    for (const Interior& c : interiors) {
        // A fresh look per case, since the checked-background option differs between cases.
        CAdjustableLook adjustable;
        adjustable.SetCheckedEverywhere(c.everywhere);
        DibCanvas dib(12, 10, kManagerBg);
        // Computes the expected fill from the case's own margins; a case with no margins would
        // expect the whole rect.
        const CRect inset(c.button.rectCheckedInset.left, c.button.rectCheckedInset.top,
                          12 - c.button.rectCheckedInset.right, 10 - c.button.rectCheckedInset.bottom);
        adjustable.OnFillButtonInterior(&dib.dc, c.button, r, c.state);
        // An empty rect is passed when nothing may be filled, so any light pixel then fails the
        // case.
        EXPECT_TRUE(dib.Is(c.filled ? inset : CRect(0, 0, 0, 0), light, kManagerBg)) << c.name;
    }

    // Menu check: rect deflated by one vertically; interior narrowed by one on the right; glyph
    // centred, gray when disabled; always a sunken frame.
    struct Check {
        const char* name;
        UINT style;
        BOOL highlighted, radio;
        int glyph, tint;
        bool interior;
    } checks[] = {
        {"checked", TBBS_CHECKED, FALSE, FALSE, CKvoPMenuImages::CheckMark, CKvoPMenuImages::Black, true},
        {"checked disabled radio", TBBS_CHECKED | TBBS_DISABLED, FALSE, TRUE, CKvoPMenuImages::RadioDot,
         CKvoPMenuImages::Gray, true},
        {"highlighted checked disabled radio", TBBS_CHECKED | TBBS_DISABLED, TRUE, TRUE, CKvoPMenuImages::RadioDot,
         CKvoPMenuImages::Gray, false},
    };
    for (const Check& c : checks) {
        // 16 by 16, which is exactly the rect given, so the untouched first and last rows show the
        // vertical deflation.
        DibCanvas dib(16, 16, kManagerBg);
        KvoButtonFacts item;
        item.nStyle = c.style;
        look.OnDrawMenuCheck(&dib.dc, item, CRect(0, 0, 16, 16), c.highlighted, c.radio);
        const COLORREF inside = c.interior ? light : kManagerBg;
        // Rows 0 and 15 stay background. The frame runs from row 1 to row 14, shadow on top and
        // left and highlight on bottom and right. The glyph cell covers (5,5)-(10,10), and
        // interior probes take light only when the case expects a filled interior.
        Expect(dib,
               {{0, 0, kManagerBg},
                {0, 1, kShadow},
                {14, 1, kShadow},
                {15, 1, kHilite},
                {15, 14, kHilite},
                {0, 14, kHilite},
                {0, 15, kManagerBg},
                {1, 2, inside},
                {14, 13, inside},
                {14, 2, inside},
                {5, 5, GlyphColour(c.glyph, c.tint)},
                {9, 9, GlyphColour(c.glyph, c.tint)},
                {4, 4, inside},
                {10, 10, inside}},
               -1, c.name);
    }
}

TEST_F(LookPainting, CaptionButtonTintAndFrame) {
    CSize size;
    // Asserted first, because every probe below is placed from this 15 by 17 size; a different
    // size would make all of them meaningless.
    KvoGetCaptionButtonSize(size);
    ASSERT_EQ(size, CSize(15, 17));
    struct Case {
        const char* name;
        int option;
        BOOL active, disabled, pushed, highlighted;
        COLORREF custom;
        int tint;
        COLORREF outerTL, outerBR, innerTL;
        // Pushed cases move the glyph one pixel right and down, so glyphShift is added to both
        // glyph probes.
        int glyphShift;
    } cases[] = {
        {"own colour with a channel of 190", 0, TRUE, FALSE, FALSE, FALSE, RGB(200, 200, 190), CKvoPMenuImages::Black,
         kLight, kDkShadow, kHilite, 0},
        {"own colour above 192", 0, FALSE, FALSE, FALSE, FALSE, RGB(200, 200, 200), CKvoPMenuImages::White, kLight,
         kDkShadow, kHilite, 0},
        {"active caption", 0, TRUE, FALSE, FALSE, FALSE, (COLORREF)-1, CKvoPMenuImages::White, kLight, kDkShadow,
         kHilite, 0},
        {"inactive caption", 0, FALSE, FALSE, FALSE, FALSE, (COLORREF)-1, CKvoPMenuImages::Black, kLight, kDkShadow,
         kHilite, 0},
        {"pushed under the mouse", 0, TRUE, FALSE, TRUE, TRUE, (COLORREF)-1, CKvoPMenuImages::White, kDkShadow, kLight,
         kDkShadow, 1},
        {"disabled", 0, TRUE, TRUE, FALSE, FALSE, (COLORREF)-1, CKvoPMenuImages::Gray, kManagerBg, kManagerBg,
         kManagerBg, 0},
        {"flat, at rest", 1, TRUE, FALSE, FALSE, FALSE, (COLORREF)-1, CKvoPMenuImages::White, kManagerBg, kManagerBg,
         kManagerBg, 0},
        {"flat, highlighted", 1, TRUE, FALSE, FALSE, TRUE, (COLORREF)-1, CKvoPMenuImages::White, kHilite, kShadow,
         kManagerBg, 0},
    };
    // A fresh look per case, since the look option decides between the framed and the flat button.
    for (const Case& c : cases) {
        CAdjustableLook adjustable;
        adjustable.SetLook(c.option);
        DibCanvas dib(24, 24, kManagerBg);
        KvoCaptionButtonFacts button;
        // The button occupies (2,3)-(17,20): 15 wide and 17 high from this position.
        button.ptPos = CPoint(2, 3);
        button.bPushed = c.pushed;
        button.bHighlighted = c.highlighted;
        button.clrCustom = c.custom;
        button.nGlyph = 4;
        adjustable.OnDrawCaptionButton(&dib.dc, button, c.active, TRUE, FALSE, c.disabled);
        // The 5 by 5 cell lies centred in (2,3)-(17,20): at (7,9).
        const COLORREF glyph = GlyphColour(4, c.tint);
        // The two glyph probes are opposite corners of the 5 by 5 cell. The probes at (1,3) and
        // (17,20) lie just outside the button and must stay untouched.
        Expect(dib,
               {{2, 3, c.outerTL},
                {16, 19, c.outerBR},
                {3, 4, c.innerTL},
                {7 + c.glyphShift, 9 + c.glyphShift, glyph},
                {11 + c.glyphShift, 13 + c.glyphShift, glyph},
                {1, 3, kManagerBg},
                {17, 20, kManagerBg}},
               -1, c.name);
    }
    // A hidden button paints nothing.
    DibCanvas dib(24, 24, kManagerBg);
    // A hidden button must leave every pixel untouched, whatever the other arguments say.
    KvoCaptionButtonFacts hidden;
    hidden.bHidden = TRUE;
    look.OnDrawCaptionButton(&dib.dc, hidden, TRUE, TRUE, FALSE, FALSE);
    Expect(dib, {}, 0, "hidden");
}

TEST_F(LookPainting, ComboDropButtonStates) {
    // Read from the unchanged brush, because the button's inside is expected in the brush's
    // colour.
    const COLORREF face = BrushColor(kvoGlobalData.m_brBarFace);
    struct Case {
        const char* name;
        BOOL disabled, dropped, highlighted;
        std::vector<Probe> probes;
    } cases[] = {
        // The 5 by 5 glyph cell is centred one pixel right and down: (6,6)-(11,11) in 16 by 16.
        {"normal",
         FALSE,
         FALSE,
         FALSE,
         {{0, 0, kHilite}, {15, 15, kHilite}, {1, 1, face}, {6, 6, GlyphColour(0, 0)}, {5, 5, face}}},
        {"highlighted",
         FALSE,
         FALSE,
         TRUE,
         {{0, 0, kHilite}, {15, 15, kShadow}, {15, 0, kShadow}, {6, 6, GlyphColour(0, 0)}}},
        {"dropped",
         FALSE,
         TRUE,
         FALSE,
         {{0, 0, kHilite}, {1, 1, kShadow}, {1, 15, kShadow}, {7, 7, GlyphColour(0, 0)}, {6, 6, face}}},
        {"disabled", TRUE, FALSE, FALSE, {{0, 0, kHilite}, {15, 15, kHilite}, {6, 6, GlyphColour(0, 1)}}},
    };
    for (const Case& c : cases) {
        DibCanvas dib(16, 16, kManagerBg);
        look.OnDrawComboDropButton(&dib.dc, CRect(0, 0, 16, 16), c.disabled, c.dropped, c.highlighted);
        Expect(dib, c.probes, -1, c.name);
    }
    // The combo border: nothing at rest, sunken when active, a dark flat frame in flat menus.
    struct Border {
        const char* name;
        BOOL flat, dropped, highlighted;
        std::vector<Probe> probes;
        int painted;
    } borders[] = {
        {"at rest", FALSE, FALSE, FALSE, {}, 0},
        {"highlighted", FALSE, FALSE, TRUE, {{0, 0, kShadow}, {15, 15, kHilite}}, 60},
        {"dropped, flat", TRUE, TRUE, FALSE, {{0, 0, kManagerBg}, {1, 1, kDkShadow}, {14, 14, kDkShadow}}, 52},
    };
    // A fresh adjustable look per case, since flat menus is a protected option.
    for (const Border& c : borders) {
        CAdjustableLook adjustable;
        adjustable.SetFlatMenus(c.flat);
        DibCanvas dib(16, 16, kManagerBg);
        adjustable.OnDrawComboBorder(&dib.dc, CRect(0, 0, 16, 16), FALSE, c.dropped, c.highlighted);
        Expect(dib, c.probes, c.painted, c.name);
    }
}

TEST_F(LookPainting, StatusBarProgressFillsItsShareAndSplitsTheText) {
    // 37 of 200 over 100 pixels: 18 pixels.
    {
        DibCanvas dib(100, 12, kManagerBg);
        look.OnDrawStatusBarProgress(&dib.dc, CRect(0, 0, 100, 12), 200, 37, RGB(0, 128, 0), (COLORREF)-1, (COLORREF)-1,
                                     FALSE);
        // 37 * 100 / 200 = 18.5, and the fill covers columns 0 to 17 only, so the share is rounded
        // down.
        EXPECT_TRUE(dib.Is(CRect(0, 0, 18, 12), RGB(0, 128, 0), kManagerBg));
    }
    {
        DibCanvas dib(100, 12, kManagerBg);
        // A total of 0 paints nothing, even with the last flag set, which in the text loop below
        // draws the percentage.
        look.OnDrawStatusBarProgress(&dib.dc, CRect(0, 0, 100, 12), 0, 37, RGB(0, 128, 0), (COLORREF)-1, (COLORREF)-1,
                                     TRUE);
        Expect(dib, {}, 0, "a total of 0");
    }
    {
        // A gradient runs from the bar colour to the end colour inside the bar only.
        DibCanvas dib(100, 12, kManagerBg);
        // Blue runs from 0 to 250 over the 50 filled columns: the first column stays under 10,
        // column 49 is above 200, and the other half stays untouched.
        look.OnDrawStatusBarProgress(&dib.dc, CRect(0, 0, 100, 12), 100, 50, RGB(0, 0, 0), RGB(0, 0, 250), (COLORREF)-1,
                                     FALSE);
        EXPECT_LT(GetBValue(dib.At(0, 5)), 10);
        EXPECT_GT(GetBValue(dib.At(49, 5)), 200);
        EXPECT_EQ(dib.CountOther(CRect(50, 0, 100, 12), kManagerBg), 0);
    }
    // The percentage: bar text colour outside the bar, the text colour (selection text by default)
    // inside it.
    for (COLORREF text : {(COLORREF)-1, RGB(1, 2, 3)}) {
        // With (COLORREF)-1 the inside text takes kSelText, the overridden m_clrTextHilite;
        // otherwise it takes the given colour.
        const COLORREF inside = text == (COLORREF)-1 ? kSelText : text;
        DibCanvas dib(60, 20, kManagerBg);
        // A distinct DC text colour, so the check at the end proves the painter put back what it
        // found.
        dib.dc.SetTextColor(RGB(9, 9, 9));
        // 1 of 2 fills half of the 60 pixels, so columns below 30 lie inside the bar.
        look.OnDrawStatusBarProgress(&dib.dc, CRect(0, 0, 60, 20), 2, 1, RGB(0, 128, 0), (COLORREF)-1, text, TRUE);
        int inBar = 0, outBar = 0, wrong = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 60; ++x) {
                const COLORREF c = dib.At(x, y);
                // Smoothed glyph edges may blend; the pure colours must stay on their side.
                if (x < 30) {
                    if (c == inside)
                        ++inBar;
                    else if (c == kBarText)
                        ++wrong;
                } else {
                    if (c == kBarText)
                        ++outBar;
                    else if (c == inside)
                        ++wrong;
                }
            }
        EXPECT_GT(inBar, 0);
        EXPECT_GT(outBar, 0);
        EXPECT_EQ(wrong, 0);
        EXPECT_EQ(dib.dc.GetTextColor(), RGB(9, 9, 9)) << "the text colour is restored";
    }
}

TEST_F(LookPainting, SmallPartsInTheirStates) {
    struct Case {
        const char* name;
        // Captureless lambdas convert to this plain function pointer, so each case carries its own
        // painter call.
        void (*paint)(CKvoPVisualManager&, CDC*);
        std::vector<Probe> probes;
        int painted;
    } cases[] = {
        {"pane popping out",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawStatusBarPaneBorder(dc, CRect(0, 0, 10, 10), 0, SBPS_POPOUT); },
         {{0, 0, kHilite}, {9, 9, kShadow}},
         36},
        {"pane sunk",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawStatusBarPaneBorder(dc, CRect(0, 0, 10, 10), 0, 0); },
         {{0, 0, kShadow}, {9, 9, kHilite}},
         36},
        {"pane without borders",
         [](CKvoPVisualManager& l, CDC* dc) {
             l.OnDrawStatusBarPaneBorder(dc, CRect(0, 0, 10, 10), 0, SBPS_NOBORDERS);
         },
         {},
         0},
        {"separator across",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawSeparator(dc, KvoBarFacts{}, CRect(0, 0, 10, 10), TRUE); },
         {{4, 0, kShadow}, {5, 0, kHilite}, {4, 9, kHilite}, {3, 5, kManagerBg}, {6, 5, kManagerBg}},
         20},
        {"separator along, in a dialog",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawSeparator(dc, KvoBarFacts{TRUE}, CRect(0, 0, 10, 10), FALSE); },
         {{0, 4, kSysShadow}, {0, 5, kSysHilite}, {9, 4, kSysHilite}, {5, 3, kManagerBg}},
         20},
        {"ascending sort arrow",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawHeaderCtrlSortArrow(dc, FALSE, CRect(0, 0, 8, 8), TRUE); },
         {{0, 8, kHilite}, {7, 8, kHilite}, {4, 0, kDkShadow}, {2, 4, kDkShadow}, {4, 4, kManagerBg}},
         -1},
        {"descending sort arrow",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawHeaderCtrlSortArrow(dc, FALSE, CRect(0, 0, 8, 8), FALSE); },
         {{8, 0, kHilite}, {0, 0, kDkShadow}, {7, 0, kDkShadow}, {4, 4, kManagerBg}},
         -1},
        {"expanding box, closed",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawExpandingBox(dc, CRect(0, 0, 9, 9), FALSE, RGB(5, 5, 5)); },
         {{0, 0, RGB(5, 5, 5)}, {8, 8, RGB(5, 5, 5)}, {2, 4, kBarText}, {4, 2, kBarText}, {3, 3, kManagerBg}},
         32 + 5 + 4},
        {"expanding box, open",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawExpandingBox(dc, CRect(0, 0, 9, 9), TRUE, RGB(5, 5, 5)); },
         {{2, 4, kBarText}, {4, 2, kManagerBg}},
         32 + 5},
        {"check box, checked",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawCheckBox(dc, CRect(0, 0, 13, 13), FALSE, TRUE, TRUE); },
         {{0, 0, kManagerBg},
          {1, 1, kDkShadow},
          {11, 11, kHilite},
          {2, 2, kShadow},
          {10, 10, kLight},
          {3, 3, kBarWindow},
          {4, 4, GlyphColour(2, 0)}},
         -1},
        {"check box, disabled",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawCheckBox(dc, CRect(0, 0, 13, 13), FALSE, FALSE, FALSE); },
         {{3, 3, kBarFaceClr}, {6, 6, kBarFaceClr}},
         -1},
        {"tear-off caption, active",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawTearOffCaption(dc, CRect(0, 0, 10, 6), TRUE); },
         {{0, 0, BrushColor(kvoGlobalData.m_brBarFace)},
          {2, 1, kvoGlobalData.m_clrActiveCaption},
          {7, 4, kvoGlobalData.m_clrActiveCaption},
          {8, 4, BrushColor(kvoGlobalData.m_brBarFace)}},
         -1},
        {"show all items",
         [](CKvoPVisualManager& l, CDC* dc) { l.OnDrawShowAllMenuItems(dc, CRect(0, 0, 11, 11), KvoButtonNormal); },
         {{3, 3, GlyphColour(8, 0)}, {7, 7, GlyphColour(8, 0)}, {2, 2, kManagerBg}},
         25},
    };
    for (const Case& c : cases) {
        // The canvas is larger than every rect painted, so anything drawn past a rect's edge is
        // caught by the count.
        DibCanvas dib(14, 14, kManagerBg);
        c.paint(look, &dib.dc);
        Expect(dib, c.probes, c.painted, c.name);
    }
}

TEST_F(LookPainting, TextColoursOfButtonsAndMenuItems) {
    const CKvoPGlobalData& g = kvoGlobalData;
    // Default facts give the plain case; each other object changes one or two members from those
    // defaults.
    KvoButtonFacts plain, disabled, outlook, hot, lockedWhileCustomizing;
    disabled.nStyle = TBBS_DISABLED;
    outlook.bOutlook = TRUE;
    hot.clrHotText = RGB(1, 1, 1);
    lockedWhileCustomizing.bCustomizing = TRUE;
    lockedWhileCustomizing.bEditable = FALSE;
    KvoButtonFacts outlookDisabled = outlook;
    outlookDisabled.nStyle = TBBS_DISABLED;
    struct Case {
        const char* name;
        KvoButtonFacts b;
        KvoButtonState state;
        COLORREF want;
    } cases[] = {
        {"plain", plain, KvoButtonNormal, g.m_clrBarText},
        {"plain highlighted", plain, KvoButtonHighlighted, g.m_clrBtnText},
        {"hot colour", hot, KvoButtonHighlighted, RGB(1, 1, 1)},
        {"disabled", disabled, KvoButtonHighlighted, g.m_clrGrayedText},
        {"locked while customizing", lockedWhileCustomizing, KvoButtonNormal, g.m_clrGrayedText},
        {"outlook", outlook, KvoButtonNormal, g.m_clrBarWindow},
        {"outlook disabled", outlookDisabled, KvoButtonNormal, g.m_clrBarFace},
    };
    for (const Case& c : cases) EXPECT_EQ(look.GetToolbarButtonTextColor(c.b, c.state), c.want) << c.name;
    // The four flag combinations map to the highlighted text, button face, gray and button text
    // colours in turn.
    EXPECT_EQ(look.GetMenuItemTextColor(plain, TRUE, FALSE), g.m_clrTextHilite);
    EXPECT_EQ(look.GetMenuItemTextColor(plain, TRUE, TRUE), g.m_clrBtnFace);
    EXPECT_EQ(look.GetMenuItemTextColor(plain, FALSE, TRUE), g.m_clrGrayedText);
    EXPECT_EQ(look.GetMenuItemTextColor(plain, FALSE, FALSE), g.m_clrBtnText);
}

}  // namespace

namespace {

// Frames of the panes, tabs, headers, splitters and small buttons in their states: the outer
// corners and the first inner corner tell each frame.
TEST_F(LookPainting, FramesOfPanesTabsHeadersAndSmallButtons) {
    const COLORREF light = BrushColor(kvoGlobalData.m_brLight);
    const COLORREF face = kBarFaceClr;
    struct Case {
        const char* name;
        // The rect is passed by reference; after records how the painter shrinks it, and several
        // painters leave it unchanged.
        void (*paint)(CKvoPVisualManager&, CDC*, CRect&);
        CRect after;  // the rect as the painter leaves it
        std::vector<Probe> probes;
    } cases[] = {
        {"outlook page button, pressed under the mouse",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawOutlookPageButtonBorder(dc, r, TRUE, TRUE); },
         CRect(2, 2, 10, 10),
         {{0, 0, kDkShadow}, {11, 11, face}, {1, 1, kShadow}, {10, 10, kHilite}, {2, 2, kManagerBg}}},
        {"outlook page button at rest",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawOutlookPageButtonBorder(dc, r, FALSE, FALSE); },
         CRect(1, 1, 11, 11),
         {{0, 0, kHilite}, {11, 11, kShadow}, {1, 1, kManagerBg}}},
        {"outlook page button, highlighted only",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawOutlookPageButtonBorder(dc, r, TRUE, FALSE); },
         CRect(2, 2, 10, 10),
         {{0, 0, face}, {11, 11, kDkShadow}, {1, 1, kHilite}, {10, 10, kShadow}}},
        {"tabs button pushed",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawTabsButtonBorder(dc, r, TRUE); },
         CRect(4, 4, 10, 10),
         {{0, 0, kDkShadow}, {11, 11, kHilite}, {1, 1, kManagerBg}}},
        {"tabs button raised",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawTabsButtonBorder(dc, r, FALSE); },
         CRect(2, 2, 10, 10),
         {{0, 0, kHilite}, {11, 11, kDkShadow}}},
        {"header pressed",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawHeaderCtrlBorder(FALSE, dc, r, TRUE, FALSE); },
         CRect(1, 1, 12, 12),
         {{0, 0, kShadow}, {11, 11, kShadow}}},
        {"header in a dialog",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawHeaderCtrlBorder(TRUE, dc, r, FALSE, TRUE); },
         CRect(0, 0, 12, 12),
         {{0, 0, kSysHilite}, {11, 11, kSysShadow}}},
        {"calculator button pressed",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) {
             // Only the pressed case checks the return value, which must be TRUE; the inside is
             // light when pressed or highlighted and untouched when normal.
             EXPECT_TRUE(l.OnDrawCalculatorButton(dc, r, KvoButtonPressed));
         },
         CRect(0, 0, 12, 12),
         {{0, 0, kShadow}, {11, 11, kHilite}, {5, 5, light}}},
        {"calculator button highlighted",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawCalculatorButton(dc, r, KvoButtonHighlighted); },
         CRect(0, 0, 12, 12),
         {{0, 0, kHilite}, {11, 11, kShadow}, {5, 5, light}}},
        {"calculator button normal",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawCalculatorButton(dc, r, KvoButtonNormal); },
         CRect(0, 0, 12, 12),
         {{0, 0, kHilite}, {11, 11, kShadow}, {5, 5, kManagerBg}}},
        {"tool box button selected",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) {
             // Fill then border on the same rect; the selected button is light inside with a
             // sunken frame.
             l.OnFillToolBoxButton(dc, r, TRUE);
             l.OnDrawToolBoxButtonBorder(dc, r, TRUE, TRUE);
         },
         CRect(0, 0, 12, 12),
         {{0, 0, kShadow}, {11, 11, kHilite}, {1, 1, light}, {10, 10, light}}},
        {"tool box button highlighted",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) {
             l.OnFillToolBoxButton(dc, r, FALSE);
             l.OnDrawToolBoxButtonBorder(dc, r, FALSE, TRUE);
         },
         CRect(0, 0, 12, 12),
         {{0, 0, kHilite}, {11, 11, kShadow}, {1, 1, kManagerBg}}},
        {"mini frame marked red",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) {
             // The border widths of 4 reach to the inner edge, so face fills to (7,7). With widths
             // of 3 in the unmarked case, (5,5) stays untouched.
             l.OnDrawMiniFrameBorder(dc, 1, CRect(2, 2, 10, 10), CRect(4, 4, 4, 4));
         },
         CRect(0, 0, 12, 12),
         {{2, 2, RGB(127, 0, 0)},
          {9, 9, kDkShadow},
          {3, 3, kHilite},
          {8, 8, RGB(127, 0, 0)},
          {4, 4, face},
          {5, 5, face},
          {7, 7, face},
          {1, 1, kManagerBg}}},
        {"mini frame marked blue",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) {
             l.OnDrawMiniFrameBorder(dc, 2, CRect(2, 2, 10, 10), CRect(4, 4, 4, 4));
         },
         CRect(0, 0, 12, 12),
         {{2, 2, RGB(0, 0, 127)}, {8, 8, RGB(0, 0, 127)}}},
        {"mini frame unmarked",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) {
             l.OnDrawMiniFrameBorder(dc, 0, CRect(2, 2, 10, 10), CRect(3, 3, 3, 3));
         },
         CRect(0, 0, 12, 12),
         {{2, 2, face}, {9, 9, kDkShadow}, {3, 3, face}, {4, 4, face}, {5, 5, kManagerBg}, {1, 1, kManagerBg}}},
        {"floating toolbar",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawFloatingToolbarBorder(dc, r, CRect()); },
         CRect(0, 0, 12, 12),
         {{0, 0, face}, {11, 11, kDkShadow}, {1, 1, kHilite}, {10, 10, kShadow}, {2, 2, face}, {3, 3, kManagerBg}}},
        {"splitter border",
         [](CKvoPVisualManager& l, CDC* dc, CRect& r) { l.OnDrawSplitterBorder(dc, r); },
         CRect(0, 0, 12, 12),
         {{0, 0, kShadow}, {11, 11, kHilite}, {1, 1, face}, {2, 2, kManagerBg}}},
        {"auto-hide button edges",
         [](CKvoPVisualManager& l, CDC* dc, CRect&) {
             // A left width of 1 and a right width of 2 give one shadow column at x = 0 and two at
             // x = 6 and 7. Zero top and bottom give no extra rows, and nothing is drawn outside
             // the 8 by 8 rect.
             l.OnDrawAutoHideButtonBorder(dc, CRect(0, 0, 8, 8), CRect(1, 0, 2, 0));
         },
         CRect(0, 0, 12, 12),
         {{0, 0, kShadow},
          {0, 7, kShadow},
          {1, 3, kManagerBg},
          {5, 3, kManagerBg},
          {6, 3, kShadow},
          {7, 7, kShadow},
          {8, 3, kManagerBg},
          {0, 8, kManagerBg}}},
    };
    for (const Case& c : cases) {
        // 12 by 12 to match the rect each painter receives.
        DibCanvas dib(12, 12, kManagerBg);
        CRect rect(0, 0, 12, 12);
        c.paint(look, &dib.dc, rect);
        EXPECT_EQ(rect, c.after) << c.name;
        Expect(dib, c.probes, -1, c.name);
    }
}

TEST_F(LookPainting, ChoiceListsAndScrollButtons) {
    // A selected command: selection fill with an inverted outline one pixel in; its text colour.
    const COLORREF selection = BrushColor(kvoGlobalData.m_brHilite);
    DibCanvas dib(12, 12, kManagerBg);
    // A white brush is selected into the DC before the call; the expected outline is the selection
    // colour with each channel subtracted from 255.
    CBrush white(RGB(255, 255, 255));
    dib.dc.SelectObject(&white);
    EXPECT_EQ(look.OnFillCommandsListBackground(&dib.dc, CRect(0, 0, 12, 12), TRUE), kSelText);
    // For example, a selection of RGB(0, 120, 215) would give an outline of RGB(255, 135, 40).
    const COLORREF inverted = RGB(255 - GetRValue(selection), 255 - GetGValue(selection), 255 - GetBValue(selection));
    Expect(dib,
           {{0, 0, selection},
            {1, 1, inverted},
            {10, 1, inverted},
            {1, 10, inverted},
            {10, 10, inverted},
            {5, 1, inverted},
            {2, 2, selection},
            {11, 11, selection}},
           -1, "selected command");
    // The local brush is destroyed before the canvas at the end of the test, so a stock brush
    // replaces it in the DC first.
    dib.dc.SelectStockObject(WHITE_BRUSH);
    // Unselected, the fill returns the bar text colour instead of the selection text colour.
    EXPECT_EQ(look.OnFillCommandsListBackground(&dib.dc, CRect(0, 0, 12, 12), FALSE), kBarText);

    // Outlook pane scroll buttons: the pressed one sunk, the other raised, glyphs gray when disabled.
    struct Case {
        const char* name;
        BOOL horz;
        UINT state;
        std::vector<Probe> probes;
    } cases[] = {
        {"across, first pressed",
         TRUE,
         1,
         {{0, 0, kShadow},
          {11, 11, kHilite},
          {13, 0, kHilite},
          {23, 11, kShadow},
          {3, 3, GlyphColour(9, 0)},
          {16, 3, GlyphColour(1, 0)}}},
        {"across, second pressed, disabled",
         TRUE,
         2 | 0x10,
         {{0, 0, kHilite}, {11, 11, kShadow}, {13, 0, kShadow}, {23, 11, kHilite}, {3, 3, GlyphColour(9, 1)}}},
    };
    for (const Case& c : cases) {
        DibCanvas pane(24, 12, kManagerBg);
        look.OnDrawOutlookPaneScrollButtons(&pane.dc, CRect(0, 0, 24, 12), c.horz, c.state);
        Expect(pane, c.probes, -1, c.name);
    }
    DibCanvas vertical(12, 24, kManagerBg);
    // Down the pane the halves stack; the lower half starts at y = 13.
    look.OnDrawOutlookPaneScrollButtons(&vertical.dc, CRect(0, 0, 12, 24), FALSE, 0);
    Expect(vertical, {{3, 3, GlyphColour(7, 0)}, {3, 16, GlyphColour(0, 0)}, {0, 13, kHilite}, {11, 11, kShadow}}, -1,
           "down the pane");
}

}  // namespace

namespace {

TEST_F(LookPainting, PlannerTimeAreaAndCaptions) {
    // Yellow and white are the default day-view checkerboard. An own colour pairs with grey on a
    // non-working hour, and black high contrast ignores the own colour.
    const COLORREF yellow = RGB(255, 255, 0), red = RGB(200, 0, 0), white = RGB(255, 255, 255),
                   grey = RGB(128, 128, 128);
    const COLORREF barWindow = BrushColor(kvoGlobalData.m_brBarWindow), face = BrushColor(kvoGlobalData.m_brBtnFace);
    struct Case {
        const char* name;
        int kind;
        COLORREF own;
        BOOL working, highContrast;
        COLORREF a, b;  // the two colours of the checkerboard (equal: a solid fill)
    } cases[] = {
        {"day view, working hours, default colour", 0, (COLORREF)-1, TRUE, FALSE, yellow, white},
        {"week view, other hours, own colour", 1, red, FALSE, FALSE, red, grey},
        {"day view on black high contrast", 0, red, TRUE, TRUE, yellow, white},
        {"month view, working hours", 2, (COLORREF)-1, TRUE, FALSE, barWindow, barWindow},
        {"month view, working hours, own colour", 2, red, TRUE, FALSE, red, red},
        {"month view, other hours", 3, red, FALSE, FALSE, face, face},
    };
    // The high-contrast flag is changed per case and put back after the loop, so later tests see
    // the real setting.
    const BOOL savedContrast = kvoGlobalData.m_bIsBlackHighContrast;
    for (const Case& c : cases) {
        kvoGlobalData.m_bIsBlackHighContrast = c.highContrast;
        DibCanvas dib(8, 8, kManagerBg);
        // Distinct text and background colours, so the checks after the fill prove the painter
        // restored both.
        dib.dc.SetTextColor(RGB(1, 1, 1));
        dib.dc.SetBkColor(RGB(2, 2, 2));
        look.OnFillPlannerTimeArea(&dib.dc, c.kind, c.own, CRect(0, 0, 8, 8), c.working);
        int mismatches = 0;
        const COLORREF first = dib.At(0, 0);
        EXPECT_TRUE(first == c.a || first == c.b) << c.name;
        for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 8; ++x) {
                // Neighbours differ on a checkerboard; each pixel is one of the two colours.
                const COLORREF want = ((x + y) % 2 == 0) ? first : (first == c.a ? c.b : c.a);
                if (dib.At(x, y) != want) ++mismatches;
            }
        EXPECT_EQ(mismatches, 0) << c.name;
        EXPECT_EQ(dib.dc.GetTextColor(), RGB(1, 1, 1)) << c.name;
        EXPECT_EQ(dib.dc.GetBkColor(), RGB(2, 2, 2)) << c.name;
    }
    kvoGlobalData.m_bIsBlackHighContrast = savedContrast;

    const COLORREF light = BrushColor(kvoGlobalData.m_brLight), selection = BrushColor(kvoGlobalData.m_brHilite);
    struct Caption {
        const char* name;
        BOOL current, selected, noLine;
        COLORREF fill, line, text;
    } captions[] = {
        {"current", TRUE, TRUE, TRUE, light, kShadow, kvoGlobalData.m_clrBtnText},
        {"selected", FALSE, TRUE, FALSE, selection, kSysShadow, kSelText},
        {"selected, no line", FALSE, TRUE, TRUE, selection, selection, kSelText},
        {"plain", FALSE, FALSE, FALSE, face, kSysShadow, kvoGlobalData.m_clrBtnText},
    };
    for (const Caption& c : captions) {
        DibCanvas dib(10, 10, kManagerBg);
        EXPECT_EQ(look.OnFillPlannerCaption(&dib.dc, CRect(0, 0, 10, 10), c.current, c.selected, c.noLine), c.text)
            << c.name;
        // The outer ring stays untouched and row 8 holds the line. The 8 by 8 inside, 64 pixels,
        // is all that may change.
        Expect(dib,
               {{0, 0, kManagerBg}, {9, 9, kManagerBg}, {1, 1, c.fill}, {8, 7, c.fill}, {1, 8, c.line}, {8, 8, c.line}},
               64, c.name);
    }
}

}  // namespace

namespace {

TEST_F(LookPainting, RectangularAndFlatTabs) {
    const COLORREF face = BrushColor(kvoGlobalData.m_brBarFace), own = RGB(9, 99, 9);
    // Every tab is drawn against an area of (0,0)-(100,14). The clipping cases show the rule: a
    // tab starting 9 pixels inside the right edge, or ending 10 pixels inside the left edge, draws
    // nothing; one pixel further in, it draws and is cut at the area's edge.
    struct Case {
        const char* name;
        CRect tab;
        BOOL onTop, active;
        COLORREF colour;
        std::vector<Probe> probes;
        int painted;  // -1: not counted
    } cases[] = {
        {"active on top",
         CRect(0, 0, 20, 12),
         TRUE,
         TRUE,
         (COLORREF)-1,
         {{19, 5, kDkShadow},
          {18, 2, kDkShadow},
          {10, 1, kHilite},
          {2, 2, kHilite},
          {1, 8, kHilite},
          {18, 5, kShadow},
          {10, 12, face},
          {10, 13, face},
          {0, 5, kManagerBg},
          {10, 0, kManagerBg},
          {10, 5, kManagerBg},
          {10, 14, kManagerBg}},
         -1},
        {"inactive on top",
         CRect(0, 0, 20, 12),
         TRUE,
         FALSE,
         (COLORREF)-1,
         {{19, 11, kDkShadow}, {19, 12, kManagerBg}, {18, 11, kShadow}, {1, 11, kHilite}, {10, 12, kManagerBg}},
         -1},
        {"coloured, active", CRect(0, 0, 20, 12), TRUE, TRUE, own, {{10, 5, own}, {10, 13, own}, {10, 1, kHilite}}, -1},
        {"inactive at the bottom",
         CRect(0, 0, 20, 12),
         FALSE,
         FALSE,
         (COLORREF)-1,
         {{1, 4, kHilite},
          {1, 9, kDkShadow},
          {10, 11, kDkShadow},
          {19, 4, kDkShadow},
          {10, 10, kShadow},
          {18, 4, kShadow},
          {10, 5, kManagerBg},
          {10, 12, kManagerBg}},
         -1},
        {"9 pixels inside the area's right edge", CRect(91, 0, 111, 12), TRUE, TRUE, own, {}, 0},
        {"10 pixels inside, cut at the edge",
         CRect(90, 0, 110, 12),
         TRUE,
         FALSE,
         own,
         {{95, 5, own}, {99, 5, kShadow}, {100, 5, kDkShadow}, {101, 5, kManagerBg}},
         -1},
        {"ending at the area's left edge + 10", CRect(-10, 0, 10, 12), TRUE, TRUE, own, {}, 0},
        {"ending one further", CRect(-9, 0, 11, 12), TRUE, TRUE, own, {{5, 5, own}}, -1},
    };
    for (const Case& c : cases) {
        DibCanvas dib(120, 16, kManagerBg);
        // Each case sets only the side, the area and the colour, leaving the other tab facts at
        // their defaults.
        KvoTabFacts tab;
        tab.bTabsOnTop = c.onTop;
        tab.rectArea = CRect(0, 0, 100, 14);
        tab.clrTab = c.colour;
        look.OnDrawTab(&dib.dc, c.tab, 0, c.active, tab);
        Expect(dib, c.probes, c.painted, c.name);
    }

    // Flat tabs: a trapezoid outlined with the DC's pen, filled with the tab's colour when it is
    // inactive and has one, else with the DC's brush.
    struct Flat {
        const char* name;
        BOOL onTop, active;
        COLORREF colour, inside;
    } flats[] = {
        {"uncoloured", TRUE, FALSE, (COLORREF)-1, RGB(255, 255, 255)},
        {"coloured", TRUE, FALSE, own, own},
        {"coloured but active", TRUE, TRUE, own, RGB(255, 255, 255)},
        {"at the bottom", FALSE, FALSE, own, own},
    };
    for (const Flat& c : flats) {
        DibCanvas dib(24, 16, kManagerBg);
        // The DC's own brush and pen are chosen so the outline must be black and an uncoloured
        // inside white.
        dib.dc.SelectStockObject(WHITE_BRUSH);
        dib.dc.SelectStockObject(BLACK_PEN);
        KvoTabFacts tab;
        tab.shape = KvoTabFacts::Flat;
        tab.bTabsOnTop = c.onTop;
        tab.nTabsHeight = 12;
        tab.clrTab = c.colour;
        look.OnDrawTab(&dib.dc, CRect(0, 0, 20, 12), 0, c.active, tab);
        // The probe at (22,6) lies beyond the 20-pixel tab, and the corner probe is the
        // trapezoid's cut-away corner on its narrow side.
        Expect(dib,
               {{10, 6, c.inside},
                {c.onTop ? 0 : 19, c.onTop ? 0 : 11, kManagerBg},
                {22, 6, kManagerBg},
                {10, c.onTop ? 12 : 11, RGB(0, 0, 0)}},
               -1, c.name);
    }

    // A label is drawn only where the content rect holds the image width + 4.
    HICON icon = ::LoadIconW(nullptr, (LPCWSTR)IDI_APPLICATION);
    struct Content {
        const char* name;
        HICON icon;
        bool drawn;
    } contents[] = {{"without image", nullptr, true}, {"16-pixel image in 18 pixels", icon, false}};
    for (const Content& c : contents) {
        DibCanvas dib(24, 16, kManagerBg);
        dib.dc.SetTextColor(RGB(0, 0, 0));
        KvoTabFacts tab;
        tab.rectArea = CRect(0, 0, 100, 14);
        tab.pszLabel = L"WW";
        tab.hIcon = c.icon;
        tab.sizeImage = CSize(16, 16);
        look.OnDrawTab(&dib.dc, CRect(0, 0, 20, 12), 0, TRUE, tab);
        EXPECT_EQ(dib.CountOther(CRect(2, 3, 17, 12), kManagerBg) > 0, c.drawn) << c.name;
    }
}

}  // namespace

namespace {

TEST_F(LookPainting, SliderFacesItsDockedSide) {
    const COLORREF face = BrushColor(kvoGlobalData.m_brBarFace);
    struct Case {
        const char* name;
        BOOL autoHide;
        DWORD align;
        std::vector<Probe> probes;
    } cases[] = {
        {"docked", FALSE, CBRS_ALIGN_LEFT, {{0, 0, face}, {9, 9, face}}},
        {"auto-hide, left", TRUE, CBRS_ALIGN_LEFT, {{9, 0, kDkShadow}, {9, 9, kDkShadow}, {8, 5, face}, {0, 5, face}}},
        {"auto-hide, right", TRUE, CBRS_ALIGN_RIGHT, {{0, 0, kHilite}, {0, 9, kHilite}, {9, 5, face}}},
        {"auto-hide, top", TRUE, CBRS_ALIGN_TOP, {{0, 9, kDkShadow}, {9, 9, kDkShadow}, {5, 0, face}}},
        {"auto-hide, bottom", TRUE, CBRS_ALIGN_BOTTOM, {{0, 0, kHilite}, {9, 0, kHilite}, {5, 9, face}}},
    };
    for (const Case& c : cases) {
        DibCanvas dib(12, 12, kManagerBg);
        // Each case counts all 100 pixels of the 10 by 10 rect as changed, whatever the side.
        look.OnDrawSlider(&dib.dc, KvoBarFacts{}, CRect(0, 0, 10, 10), c.autoHide, c.align, CRect(-50, -50, 50, 50));
        Expect(dib, c.probes, 100, c.name);
    }
    // Panel buttons: raised, or sunk while pressed under the mouse.
    DibCanvas dib(12, 12, kManagerBg);
    // Two rings, 44 pixels around 12 by 12 and 36 around 10 by 10; the second call repaints the
    // same rings on the same canvas, so the count stays 80.
    look.OnDrawPanelButtonBorder(&dib.dc, CRect(0, 0, 12, 12), TRUE);
    Expect(dib, {{0, 0, kDkShadow}, {11, 11, kLight}, {1, 1, kShadow}, {10, 10, kHilite}, {2, 2, kManagerBg}}, 44 + 36,
           "sunk");
    look.OnDrawPanelButtonBorder(&dib.dc, CRect(0, 0, 12, 12), FALSE);
    Expect(dib, {{0, 0, kLight}, {11, 11, kDkShadow}, {1, 1, kHilite}, {10, 10, kShadow}}, 44 + 36, "raised");
}

// At namespace scope, so the captureless handler lambda can reach it.
int g_switches = 0;

TEST(VisualManager, SwitchingTheLookOrItsOptionTellsTheBarLayers) {
    CKvoPVisualManager::SetDefaultManager(nullptr);
    CKvoPVisualManager::DestroyInstance();
    g_switches = 0;
    // Every accepted class change and every option change calls this handler once, so the count
    // tracks notifications.
    CKvoPVisualManager::AddLookSwitchHandler([] { ++g_switches; });
    CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CNotALook));
    EXPECT_EQ(g_switches, 0) << "an ignored class tells nobody";
    CKvoPVisualManager::SetDefaultManager(RUNTIME_CLASS(CKvoPVisualManager));
    EXPECT_EQ(g_switches, 1);
    CKvoPVisualManager* look = CKvoPVisualManager::GetInstance();
    // Changing the look option of the active look also notifies, taking the count to 2.
    look->SetLookOption(1);
    EXPECT_EQ(look->GetLookOption(), 1);
    EXPECT_EQ(g_switches, 2);
    // Resetting to the default class gives a new look, whose option is back at 0.
    CKvoPVisualManager::SetDefaultManager(nullptr);
    EXPECT_EQ(CKvoPVisualManager::GetInstance()->GetLookOption(), 0) << "a fresh look";
    CKvoPVisualManager::DestroyInstance();
}

}  // namespace

namespace {

// The number of pixels of colour c inside r.
int CountOf(const DibCanvas& dib, const CRect& r, COLORREF c) {
    return (r.Width() * r.Height()) - dib.CountOther(r, c);
}

TEST_F(LookPainting, TaskGroupCaptionsAndTasks) {
    const COLORREF face = BrushColor(kvoGlobalData.m_brBarFace), hot = RGB(1, 200, 1), normal = RGB(2, 2, 200);
    struct Case {
        const char* name;
        BOOL toolBox, special, collapsed, highlighted, canCollapse;
        COLORREF fill, text;
        std::vector<Probe> probes;
    } cases[] = {
        // Caption (0,0)-(80,20); glyph cells 5 by 5: the chevron at x = 80 - 3 - 10, y = 20 - 3 - 10.
        {"plain, collapsed and highlighted",
         FALSE,
         FALSE,
         TRUE,
         TRUE,
         TRUE,
         kBarFaceClr,
         hot,
         {{1, 1, kBarFaceClr}, {67, 7, kBarWindow}, {71, 11, kShadow}, {69, 9, GlyphColour(0, 0)}}},
        {"special, expanded",
         FALSE,
         TRUE,
         FALSE,
         FALSE,
         TRUE,
         kvoGlobalData.m_clrHilite,
         normal,
         {{69, 9, GlyphColour(7, 0)}, {67, 7, kvoGlobalData.m_clrHilite}}},
        {"not collapsible", FALSE, FALSE, FALSE, TRUE, FALSE, kBarFaceClr, normal, {{69, 9, kBarFaceClr}}},
        {"in a tool box",
         TRUE,
         FALSE,
         TRUE,
         TRUE,
         TRUE,
         kShadow,
         kBarWindow,
         {{0, 5, kManagerBg},
          {1, 0, kShadow},
          {79, 5, kManagerBg},
          {10, 19, kManagerBg},
          {6, 6, kBarText},
          {14, 14, kBarText},
          {7, 7, face},
          {10, 12, kBarText},
          {11, 12, face},
          {68, 8, kShadow}}},
    };
    // Glyphs that leave the edge of their cell clear, so that the cell's frame shows.
    CKvoPMenuImages::SetPainter(
        [](CDC* pDC, int glyph, const CRect& cell, int tint) {
            CRect inner = cell;
            inner.DeflateRect(1, 1);
            pDC->FillSolidRect(&inner, GlyphColour(glyph, tint));
        },
        CSize(5, 5));
    for (const Case& c : cases) {
        DibCanvas dib(80, 20, kManagerBg);
        KvoTasksGroupFacts group;
        group.rectCaption = CRect(0, 0, 80, 20);
        group.bInToolBox = c.toolBox;
        group.bSpecial = c.special;
        group.bCollapsed = c.collapsed;
        // Wide letters give enough text pixels for the colour count below.
        group.pszName = L"WWWW";
        group.clrText = normal;
        group.clrTextHot = hot;
        look.OnDrawTasksGroupCaption(&dib.dc, group, c.highlighted, FALSE, c.canCollapse);
        Expect(dib, c.probes, -1, c.name);
        EXPECT_GT(CountOf(dib, CRect(0, 0, 80, 20), c.text), 0) << c.name << ": the caption's text colour";
    }

    // Tasks: a separator line; text in its colour, gray when disabled.
    DibCanvas dib(60, 16, kManagerBg);
    KvoTaskFacts separator;
    separator.bSeparator = TRUE;
    // A separator task draws only a one-pixel bar-face line at y = 8, the middle of the 16-pixel
    // rect.
    look.OnDrawTask(&dib.dc, separator, CRect(0, 0, 60, 16), FALSE, FALSE);
    EXPECT_TRUE(dib.Is(CRect(0, 8, 60, 9), face, kManagerBg)) << "the bar-face pen across the middle";
    struct Task {
        const char* name;
        BOOL command, enabled, highlighted;
        COLORREF want;
    } tasks[] = {
        {"command, highlighted", TRUE, TRUE, TRUE, hot},
        {"command", TRUE, TRUE, FALSE, normal},
        {"disabled command", TRUE, FALSE, TRUE, kvoGlobalData.m_clrGrayedText},
        {"no command", FALSE, TRUE, TRUE, normal},
    };
    for (const Task& t : tasks) {
        DibCanvas canvas(60, 16, kManagerBg);
        KvoTaskFacts task;
        task.bHasCommand = t.command;
        task.bEnabled = t.enabled;
        task.clrText = normal;
        task.clrTextHot = hot;
        task.pszLabel = L"WWW";
        look.OnDrawTask(&canvas.dc, task, CRect(0, 0, 60, 16), t.highlighted, FALSE);
        EXPECT_GT(CountOf(canvas, CRect(0, 0, 60, 16), t.want), 0) << t.name;
        // The first five columns, 5 * 16 = 80 pixels, must stay untouched, since the label starts
        // after a gap.
        EXPECT_EQ(CountOf(canvas, CRect(0, 0, 5, 16), kManagerBg), 5 * 16)
            << t.name << ": the text starts after the gap";
    }
}

}  // namespace

namespace {

TEST_F(LookPainting, TabFrameColoursAndTheSizeBox) {
    const CKvoPGlobalData& g = kvoGlobalData;
    struct Case {
        const char* name;
        BOOL inDialog, slanted;
        COLORREF active, face, dark, highlight;
        CBrush* faceBrush;
    } cases[] = {
        {"bar", FALSE, FALSE, RGB(3, 3, 3), kBarFaceClr, kShadow, kHilite, &kvoGlobalData.m_brBarFace},
        {"dialog", TRUE, FALSE, (COLORREF)-1, g.m_clrBtnFace, kSysShadow, kSysHilite, &kvoGlobalData.m_brBtnFace},
        {"slanted with a coloured active tab", FALSE, TRUE, RGB(3, 3, 3), RGB(3, 3, 3), kShadow, kHilite,
         &kvoGlobalData.m_brBarFace},
        {"slanted, uncoloured", TRUE, TRUE, (COLORREF)-1, g.m_clrBtnFace, kSysShadow, kSysHilite,
         &kvoGlobalData.m_brBtnFace},
    };
    for (const Case& c : cases) {
        KvoTabFrameColors colours;
        look.GetTabFrameColors(c.inDialog, c.slanted, c.active, colours);
        EXPECT_EQ(colours.clrFace, c.face) << c.name;
        EXPECT_EQ(colours.clrDark, c.dark) << c.name;
        EXPECT_EQ(colours.clrHighlight, c.highlight) << c.name;
        // The brushes are compared by address: the colours must point at the global brushes
        // themselves.
        EXPECT_EQ(colours.pbrFace, c.faceBrush) << c.name;
        EXPECT_EQ(colours.pbrBlack, &kvoGlobalData.m_brBlack) << c.name;
    }

    // The size box writes in the bar shadow colour inside its rect and leaves the DC as it was.
    DibCanvas dib(40, 40, kManagerBg);
    // Saved to check that the painter reselects the original font. The comparison below uses
    // handles, since GetCurrentFont may return a temporary wrapper.
    CFont* font = dib.dc.GetCurrentFont();
    // A distinct text colour and alignment, so the checks at the end prove both were restored.
    dib.dc.SetTextColor(RGB(4, 4, 4));
    dib.dc.SetTextAlign(TA_LEFT | TA_TOP);
    look.OnDrawStatusBarSizeBox(&dib.dc, CRect(10, 10, 30, 30));
    EXPECT_GT(CountOf(dib, CRect(10, 10, 30, 30), kShadow), 0);
    // Nothing above, below or left of the box may change.
    EXPECT_EQ(dib.CountOther(CRect(0, 0, 40, 10), kManagerBg), 0);
    EXPECT_EQ(dib.CountOther(CRect(0, 30, 40, 40), kManagerBg), 0);
    EXPECT_EQ(dib.CountOther(CRect(0, 0, 10, 40), kManagerBg), 0);
    EXPECT_EQ(dib.dc.GetTextColor(), RGB(4, 4, 4));
    EXPECT_EQ(dib.dc.GetTextAlign(), (UINT)(TA_LEFT | TA_TOP));
    EXPECT_EQ(dib.dc.GetCurrentFont()->m_hObject, font->m_hObject);
}

}  // namespace

namespace {

TEST_F(LookPainting, AppBarBorderAndCaption) {
    const COLORREF face = BrushColor(kvoGlobalData.m_brBtnFace), light = BrushColor(kvoGlobalData.m_brLight);
    // Border strips 4 wide on a 20 by 20 bar: face strips, then light strips of the rectangles
    // deflated by 2 (the border rect too: left and top 6 wide from 2, right and bottom 2 wide).
    DibCanvas dib(20, 20, kManagerBg);
    look.OnDrawAppBarBorder(&dib.dc, CRect(0, 0, 20, 20), CRect(4, 4, 4, 4));
    Expect(dib,
           {{0, 0, face},
            {1, 10, face},
            {19, 19, face},
            {2, 2, face},
            {2, 3, light},
            {3, 2, light},
            {7, 10, light},
            {8, 10, kManagerBg},
            {16, 10, light},
            {17, 10, light},
            {18, 10, face},
            {10, 16, light},
            {10, 15, kManagerBg},
            {2, 17, face},
            {3, 17, light}},
           -1, "app bar border");
    DibCanvas caption(40, 16, kManagerBg);
    look.OnDrawAppBarCaption(&caption.dc, CRect(0, 0, 40, 16), L"WW");
    // The caption's text lies between x = 2 and 38 in bar text. The two left columns, 2 * 16 = 32
    // pixels, are bar face.
    EXPECT_GT(CountOf(caption, CRect(2, 0, 38, 16), kBarText), 0);
    EXPECT_EQ(CountOf(caption, CRect(0, 0, 2, 16), BrushColor(kvoGlobalData.m_brBarFace)), 32);
}

}  // namespace

namespace {

// A stepped tab 20 by 12 at (0,0): the outline steps in by one pixel every two rows and
// closes along the far edge; the fill stays inside it.
TEST_F(LookPainting, SteppedTabs) {
    const COLORREF own = RGB(9, 99, 9);
    struct Case {
        const char* name;
        BOOL onTop;
        std::vector<Probe> probes;
    } cases[] = {
        {"at the bottom",
         FALSE,
         {{0, 0, kShadow},
          {0, 1, kShadow},
          {1, 3, kShadow},
          {10, 5, own},
          {10, 12, kShadow},
          {0, 11, kManagerBg},
          {19, 11, kManagerBg},
          {19, 0, kShadow},
          {10, 13, kManagerBg}}},
        {"on top",
         TRUE,
         {{0, 10, kShadow},
          {0, 11, kShadow},
          {10, 6, own},
          {10, 0, kShadow},
          {0, 1, kManagerBg},
          {19, 1, kManagerBg},
          {19, 11, kShadow}}},
    };
    for (const Case& c : cases) {
        DibCanvas dib(24, 16, kManagerBg);
        KvoTabFacts tab;
        tab.shape = KvoTabFacts::Stepped;
        tab.bTabsOnTop = c.onTop;
        tab.rectArea = CRect(0, 0, 100, 14);
        tab.clrTab = own;
        look.OnDrawTab(&dib.dc, CRect(0, 0, 20, 12), 0, FALSE, tab);
        Expect(dib, c.probes, -1, c.name);
        // Nothing may be drawn beyond the tab's 20-pixel width.
        EXPECT_EQ(dib.CountOther(CRect(20, 0, 24, 16), kManagerBg), 0) << c.name;
    }
}

}  // namespace

namespace {

// A slanted tab 30 by 12 at x 0: the slope rises from (0,12) to (12,2), the top runs to the
// right end; highlight lines inside the slope and the top, the right edge's inner line in
// shadow for an inactive tab.
TEST_F(LookPainting, SlantedTabs) {
    const COLORREF own = RGB(9, 99, 9), black = RGB(0, 0, 0);
    struct Case {
        const char* name;
        CRect tab;
        BOOL onTop, active;
        int areaRight;
        std::vector<Probe> probes;
        // Cut at an area edge of 25, the black outer line moves to x = 25, and a tab starting 9
        // pixels inside the area draws nothing.
        int painted;
    } cases[] = {
        {"inactive first tab on top",
         CRect(0, 0, 30, 12),
         TRUE,
         FALSE,
         100,
         {{20, 0, black},
          {30, 5, black},
          {20, 1, kHilite},
          {28, 1, kShadow},
          {29, 5, kShadow},
          {20, 6, own},
          {20, 12, kManagerBg},
          {20, 13, kManagerBg},
          {31, 5, kManagerBg}},
         -1},
        {"active, joined to the page",
         CRect(0, 0, 30, 12),
         TRUE,
         TRUE,
         100,
         {{20, 13, own}, {29, 13, own}, {30, 13, kManagerBg}, {1, 13, kManagerBg}, {28, 1, kHilite}, {29, 5, kHilite}},
         -1},
        {"cut at the area on top",
         CRect(0, 0, 30, 12),
         TRUE,
         FALSE,
         25,
         {{25, 5, black}, {24, 5, kHilite}, {20, 1, kHilite}, {26, 5, kManagerBg}},
         -1},
        {"cut at the area at the bottom",
         CRect(0, 0, 30, 12),
         FALSE,
         FALSE,
         25,
         {{25, 5, black}, {24, 5, own}, {20, 11, black}},
         -1},
        {"9 pixels inside the area", CRect(91, 0, 121, 12), TRUE, TRUE, 100, {}, 0},
        {"10 pixels inside the area", CRect(90, 0, 120, 12), TRUE, TRUE, 100, {{100, 5, black}}, -1},
    };
    for (const Case& c : cases) {
        DibCanvas dib(130, 16, kManagerBg);
        // The black stock pen is selected because the slanted tab's outer line is expected in
        // black.
        dib.dc.SelectStockObject(BLACK_PEN);
        KvoTabFacts tab;
        tab.shape = KvoTabFacts::Slanted;
        tab.bTabsOnTop = c.onTop;
        tab.rectArea = CRect(0, 0, c.areaRight, 14);
        tab.clrTab = own;
        look.OnDrawTab(&dib.dc, c.tab, 0, c.active, tab);
        Expect(dib, c.probes, c.painted, c.name);
    }
}

}  // namespace

class CalendarFrameProbe {
public:
    // Forwards to the look's DrawCalendarFrame, so the test can reach it through a named class
    // declared at global scope.
    static void Draw(CKvoPVisualManager& look, CDC* pDC, CRect rect, BOOL popup) {
        look.DrawCalendarFrame(pDC, rect, popup);
    }
};

namespace {

TEST_F(LookPainting, CalendarFrameByWindowKind) {
    struct Case {
        const char* name;
        BOOL popup;
        COLORREF topLeft, bottomRight;
    } cases[] = {{"popup", TRUE, kShadow, kShadow}, {"child", FALSE, kDkShadow, kHilite}};
    for (const Case& c : cases) {
        DibCanvas dib(10, 10, kManagerBg);
        CalendarFrameProbe::Draw(look, &dib.dc, CRect(0, 0, 10, 10), c.popup);
        // The outer ring of 10 by 10 is 36 pixels and the bar-window ring of 8 by 8 is 28; (2,2)
        // must stay untouched.
        Expect(dib,
               {{0, 0, c.topLeft}, {9, 9, c.bottomRight}, {1, 1, kBarWindow}, {8, 8, kBarWindow}, {2, 2, kManagerBg}},
               36 + 28, c.name);
    }
    look.OnDrawCalendarBorder(nullptr);  // no window: nothing to paint
}

}  // namespace

namespace {

TEST_F(LookPainting, PanelButtonErasesWithItsFaceOrItsParentsBackground) {
    struct Case {
        const char* name;
        BOOL faceFilled;
        CRect filled;
        COLORREF colour;
    } cases[] = {
        {"own face", TRUE, CRect(2, 2, 8, 8), BrushColor(kvoGlobalData.m_brBtnFace)},
        {"parent's background", FALSE, CRect(0, 0, 10, 10), BrushColor(kvoGlobalData.m_brBarFace)},
    };
    for (const Case& c : cases) {
        DibCanvas dib(12, 12, kManagerBg);
        look.OnErasePanelButton(&dib.dc, CRect(2, 2, 8, 8), c.faceFilled, CRect(0, 0, 10, 10));
        EXPECT_TRUE(dib.Is(c.filled, c.colour, kManagerBg)) << c.name;
    }
}

}  // namespace
