// The pure rules of the tool panel and the page bars: where the panel goes, when it is
// collapsed, the width slider, the pen presets, the zoom steps and the page-mode toggle.
#include <gtest/gtest.h>

#include "host/PageBarRules.h"
#include "host/PanelGeometry.h"
#include "host/PanelLayout.h"
#include "host/PenPresets.h"

namespace {

// Checks the pure panel and page-bar rules against fixed numbers. It covers panel placement and
// snapping on a 1280 x 1024 screen, when the panel collapses for each tool, and the mapping
// between slider pixels and width levels. It also covers the pen preset table and its commands,
// pen widths and palette colours, the zoom ratio ladder and its button states, the page-mode
// toggle, and which pen commands allow recognition. Only StartValuesAfterTheLayoutRecords sets up
// the layout and applies its records; the command test uses a freshly built table.
TEST(PanelGeometry, StartsAtTheBottomRightThirtyPixelsAboveTheEdge) {
    const POINT p = PanelStartPosition(SIZE{1280, 1024}, SIZE{314, 71});
    // 966 is 1280 minus the 314-pixel width, so the panel sits flush with the right edge.
    EXPECT_EQ(966, p.x);
    // 923 is 1024 minus the 71-pixel height minus 30.
    EXPECT_EQ(923, p.y);
}

TEST(PanelGeometry, ExpandedCornerSnapsIntoTheMarginAndStaysOnTheScreen) {
    const SIZE screen{1280, 1024};
    const struct {
        POINT corner;
        POINT expected;
    } cases[] = {
        {{966, 923}, {966, 880}},  // bottom lies 30 pixels above the screen's bottom
        {{500, 400}, {500, 400}},  // room enough: unchanged
        {{4, 4}, {5, 5}},          // top-left 4-pixel margin snaps to 5
        {{0, 300}, {5, 300}},     {{5, 5}, {5, 5}}, {{1200, 100}, {966, 100}},  // past the right edge: moved left
        {{-20, -20}, {5, 5}},
    };
    // On the x axis, values below 5 go to 5 and values past 966 (1280 less the 314 width the start
    // test uses) go to 966. The move from 923 to 880 shows that the lowest allowed corner here is
    // higher on the screen than the collapsed start position.
    for (const auto& c : cases) {
        const POINT got = ExpandedPanelCorner(screen, c.corner);
        EXPECT_EQ(c.expected.x, got.x) << c.corner.x << "," << c.corner.y;
        EXPECT_EQ(c.expected.y, got.y) << c.corner.x << "," << c.corner.y;
    }
}

TEST(PanelGeometry, CollapsedOnTheDesktopUnlessToolsAndOnTheBoardForSelectAndPageModes) {
    // On the desktop (false), only the tools row keeps the panel open. On the board (true), only
    // select and the two page modes collapse it.
    for (int tool = 0; tool < kToolCount; ++tool) {
        EXPECT_EQ(tool != kToolToolsRow, IsPanelCollapsedFor(false, tool)) << tool;
        const bool collapsedOnBoard = tool == kToolSelect || tool == kToolPageMove || tool == kToolPageZoom;
        EXPECT_EQ(collapsedOnBoard, IsPanelCollapsedFor(true, tool)) << tool;
    }
}

TEST(PanelGeometry, SliderOnAFiftyPixelTrackGivesLevelsZeroToSeven) {
    const int left = 169, right = 219;
    EXPECT_EQ(0, SliderLevelAt(left, right, 100));  // left of the track: its start
    EXPECT_EQ(0, SliderLevelAt(left, right, left));
    EXPECT_EQ(7, SliderLevelAt(left, right, right));
    EXPECT_EQ(7, SliderLevelAt(left, right, 400));
    // Half the track is 3.5 of the seven level steps; the expected 3 shows the level is not
    // rounded up.
    EXPECT_EQ(3, SliderLevelAt(left, right, left + 25));
    // Centres step by 7 pixels from the left end, but level 7 sits on the right end at 219 rather
    // than at 218.
    const int centres[] = {169, 176, 183, 190, 197, 204, 211, 219};
    for (int level = 0; level <= 7; ++level) EXPECT_EQ(centres[level], SliderKnobCentre(left, right, level)) << level;
}

TEST(PenPresets, StartValuesAfterTheLayoutRecords) {
    // The layout is set up first because the expected start values come from its records.
    InitPanelLayout();
    PenPresetTable presets;
    presets.ApplyLayoutRecords();
    const COLORREF black = RGB(0, 0, 0), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    const COLORREF yellow = RGB(255, 255, 0), green = RGB(0, 255, 0), magenta = RGB(255, 0, 255);
    const struct {
        int tool;
        int selected;
        COLORREF a, b, c;
        int level;
    } cases[] = {
        {1, 0, black, red, blue, 1},       {2, 0, black, red, blue, 2},
        {3, 0, black, red, blue, 2},       {5, 0, black, red, blue, 1},
        {6, 0, black, red, blue, 2},       {7, 0, black, red, blue, 4},
        {8, 0, black, red, blue, 3},       {9, 0, black, red, blue, 3},
        {4, 1, green, yellow, magenta, 6},  // level 7 of its record is refused
        {11, 0, red, yellow, blue, 6},     {12, 0, red, yellow, blue, 6},
    };
    for (const auto& c : cases) {
        const PenPreset& p = presets[c.tool];
        EXPECT_EQ(c.selected, p.selected) << c.tool;
        EXPECT_EQ(c.a, p.colours[0]) << c.tool;
        EXPECT_EQ(c.b, p.colours[1]) << c.tool;
        EXPECT_EQ(c.c, p.colours[2]) << c.tool;
        EXPECT_EQ(c.level, p.level) << c.tool;
    }
    // Tools 0, 10 and 13 to 21 have neither colours nor a width, so ColourOf answers 0xFFFFFFFF
    // and WidthOf answers 1 for them.
    for (int tool : {0, 10, 13, 14, 15, 16, 17, 18, 19, 20, 21}) {
        EXPECT_FALSE(presets[tool].HasColours()) << tool;
        EXPECT_FALSE(presets[tool].HasWidth()) << tool;
        EXPECT_EQ(0xFFFFFFFFu, presets.ColourOf(tool)) << tool;
        EXPECT_EQ(1, presets.WidthOf(tool)) << tool;
    }
    // ColourOf picks the selected slot: tool 11 selects slot 0 (red) and tool 4 selects slot 1
    // (yellow). WidthOf(4) is 12 because its level 6 maps to 12 in the width table.
    EXPECT_EQ(red, presets.ColourOf(11));
    EXPECT_EQ(yellow, presets.ColourOf(4));
    EXPECT_EQ(12, presets.WidthOf(4));
    // Commands by tool.
    EXPECT_EQ(52000u, presets[1].command);
    // Tool order and button-command order differ: tool 4 carries 52001, while tool 2 carries
    // 52002.
    EXPECT_EQ(52001u, presets[4].command);
    EXPECT_EQ(52002u, presets[2].command);
    EXPECT_EQ(52009u, presets[10].command);
    EXPECT_EQ(52024u, presets[17].command);
    EXPECT_EQ(51500u, presets[19].command);
    EXPECT_EQ(50013u, presets[21].command);
    // A tool number outside the table answers an empty preset.
    EXPECT_FALSE(presets[99].HasColours());
    // Both 99 and -1 lie outside tools 0 to 21 and get the empty preset's answers.
    EXPECT_EQ(0xFFFFFFFFu, presets.ColourOf(-1));
}

TEST(PenPresets, EveryToolHasTheCommandOfItsButton) {
    // Tool numbers 0-21: nothing, the twelve pens (each its button's command), the four
    // erasers, clear all, select and the tools row, page move and zoom by selection.
    const UINT commands[kToolCount] = {0,     52000, 52002, 52003, 52001, 52004, 52005, 52006, 52007, 52008, 52009,
                                       52010, 52011, 52020, 52021, 52022, 52023, 52024, 51500, 51500, 50012, 50013};
    const PenPresetTable presets;
    for (int tool = 0; tool < kToolCount; ++tool) EXPECT_EQ(commands[tool], presets[tool].command) << tool;
    // kPenButtonTools lists each pen button's tool in button order, so button n's tool must carry
    // 52000 + n; button 1 is tool 4, which carries 52001.
    for (int button = 0; button < kPenButtonCount; ++button)
        EXPECT_EQ(52000u + button, presets[kPenButtonTools[button]].command) << button;
}

TEST(PenPresets, WidthLevelsAndPaletteColours) {
    const int widths[] = {1, 2, 4, 6, 8, 10, 12, 16, 1};  // levels 0-8
    // Level 8 and level -1 both give width 1, the same as level 0.
    for (int level = 0; level <= 8; ++level) EXPECT_EQ(widths[level], PenWidthFromLevel(level)) << level;
    EXPECT_EQ(1, PenWidthFromLevel(-1));
    EXPECT_TRUE(IsPaletteColour(RGB(0, 85, 170)));
    EXPECT_TRUE(IsPaletteColour(RGB(255, 255, 255)));
    // A single channel off by one (170, 0, 1) is enough to fail.
    EXPECT_FALSE(IsPaletteColour(RGB(170, 0, 1)));
    EXPECT_FALSE(IsPaletteColour(RGB(128, 128, 128)));
    // A value with its top byte set fails.
    EXPECT_FALSE(IsPaletteColour(0x80000001));
}

TEST(PageBarRules, ZoomStepsUpAndDownAndOutsideTheListToActualSize) {
    const struct {
        int ratio, in, out;
    } cases[] = {
        {250, 500, 250},    {500, 750, 250},    {750, 1000, 500},   {1000, 1500, 750},  {1500, 2000, 1000},
        {2000, 2500, 1500}, {2500, 3000, 2000}, {3000, 3500, 2500}, {3500, 4000, 3000}, {4000, 4000, 3500},
        {800, 1000, 1000},  {0, 1000, 1000},    {-5, 1000, 1000},   {5000, 1000, 1000},
    };
    // The ladder is 250, 500, 750, 1000, then steps of 500 up to 4000. Each end maps to itself in
    // its own direction, and any ratio off the ladder, such as 800, 0, -5 or 5000, goes to 1000
    // both ways.
    for (const auto& c : cases) {
        EXPECT_EQ(c.in, ZoomInRatio(c.ratio)) << c.ratio;
        EXPECT_EQ(c.out, ZoomOutRatio(c.ratio)) << c.ratio;
    }
}

TEST(PageBarRules, ZoomButtonStatesAndTooltips) {
    // The percent fields are the neighbouring ratios divided by 10: from 1000, zoom out is 750,
    // giving 75, and zoom in is 1500, giving 150. Actual size is disabled because 1000 is already
    // actual size.
    ZoomButtonStates s = ZoomButtonsFor(1000);
    EXPECT_TRUE(s.known);
    EXPECT_FALSE(s.actualSizeEnabled);
    EXPECT_EQ(75, s.zoomOutPercent);
    EXPECT_EQ(150, s.zoomInPercent);
    EXPECT_TRUE(s.selectionEnabled);

    s = ZoomButtonsFor(250);
    // At 250, zooming out would land on 250 itself, so that button is disabled; at 4000 the same
    // holds for zoom in, and zoom by selection is disabled too.
    EXPECT_FALSE(s.zoomOutEnabled);
    EXPECT_TRUE(s.zoomInEnabled);
    EXPECT_EQ(50, s.zoomInPercent);
    EXPECT_TRUE(s.actualSizeEnabled);

    s = ZoomButtonsFor(4000);
    EXPECT_FALSE(s.zoomInEnabled);
    EXPECT_FALSE(s.selectionEnabled);
    EXPECT_EQ(350, s.zoomOutPercent);

    EXPECT_EQ(25, ZoomButtonsFor(500).zoomOutPercent);
    EXPECT_EQ(400, ZoomButtonsFor(3500).zoomInPercent);
    // 800 and 0 are off the ladder, so their states are marked unknown.
    EXPECT_FALSE(ZoomButtonsFor(800).known);
    EXPECT_FALSE(ZoomButtonsFor(0).known);
}

TEST(PageBarRules, PageModesExcludeEachOtherAndKeepTheToolSavedFirst) {
    // From a pen into page move and back.
    PageModeToggle t = TogglePageMode(kToolPencil, kToolPencil, kToolPageMove);
    EXPECT_EQ(kToolPageMove, t.tool);
    EXPECT_EQ(kToolPencil, t.savedTool);
    t = TogglePageMode(t.tool, t.savedTool, kToolPageMove);
    EXPECT_EQ(kToolPencil, t.tool);
    // From an eraser into page move, then page zoom: the eraser stays saved.
    t = TogglePageMode(kToolBigEraser, kToolPencil, kToolPageMove);
    t = TogglePageMode(t.tool, t.savedTool, kToolPageZoom);
    EXPECT_EQ(kToolPageZoom, t.tool);
    EXPECT_EQ(kToolBigEraser, t.savedTool);
    t = TogglePageMode(t.tool, t.savedTool, kToolPageZoom);
    EXPECT_EQ(kToolBigEraser, t.tool);
}

TEST(PageBarRules, RecognitionOnlyForTheFreehandPens) {
    // Of the twelve pen commands, only 52000 to 52003 and 52009 allow recognition, and the eraser
    // command 52020 does not.
    for (unsigned command = 52000; command <= 52011; ++command) {
        const bool expected = command <= 52003 || command == 52009;
        EXPECT_EQ(expected, IsRecognizablePenCommand(command)) << command;
    }
    EXPECT_FALSE(IsRecognizablePenCommand(52020));
}

}  // namespace
