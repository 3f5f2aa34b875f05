/*
 * Builds a process-wide table of layout records once and looks records up in it by id. Button
 * records hold a rectangle in the window's coordinates and three picture ids. Pen-preset records
 * reuse the same five fields for colours, the selected index and the width level. InitPanelLayout
 * must run before FindPanelLayout finds anything.
 */
#include "host/PanelLayout.h"

#include <vector>

#include "control/base/Colours.h"
#include "host/res/BoardIds.h"

namespace {

std::vector<PanelLayoutRecord>& Table() {
    static std::vector<PanelLayoutRecord> table;
    return table;
}

// A negative hot id, the default, makes the hot picture the normal one; the disabled picture
// defaults to 0.
void Add(int id, int left, int top, int right, int bottom, int bitmap = 0, int hot = -1, int disabled = 0) {
    Table().push_back({id, left, top, right, bottom, bitmap, hot < 0 ? bitmap : hot, disabled});
}

// Pen-preset records carry colours A, C, B, the selected index and the width level.
void AddPreset(int id, COLORREF a, COLORREF c, COLORREF b, int index, int level) {
    // The last two fields, the hot and disabled pictures, are 0 for presets.
    Table().push_back({id, (int)a, (int)c, (int)b, index, level, 0, 0});
}

}  // namespace

void InitPanelLayout() {
    // Returns once filled, so a second call adds no duplicates; the table grows only here, so
    // pointers from FindPanelLayout stay valid afterwards.
    if (!Table().empty()) return;
    Add(LAYOUT_MENU_BUTTON, 0, 0, 28, 19, 211);
    Add(LAYOUT_TRAY_BUTTON, 286, 0, 314, 19, 210);
    Add(LAYOUT_SETUP, 226, 80, 250, 104, 7026, 7026, 17006);
    Add(LAYOUT_HELP, 253, 80, 277, 104, 7027);
    Add(LAYOUT_EXIT, 280, 80, 304, 104, 7028, 7028, 17007);

    static const int modeBitmaps[8][3] = {{156, 156, 0},   {157, 157, 0},   {158, 158, 0},   {159, 159, 0},
                                          {160, 160, 161}, {162, 162, 163}, {164, 164, 165}, {166, 166, 0}};
    for (int i = 0; i < 8; ++i) {
        // Eight 36-pixel squares at a 37-pixel pitch; the last spans x 268 to 304.
        const int x = 9 + 37 * i;
        Add(LAYOUT_MODE_FIRST + i, x, 23, x + 36, 59, modeBitmaps[i][0], modeBitmaps[i][1], modeBitmaps[i][2]);
    }
    static const int commonPens[6] = {167, 169, 168, 171, 172, 170};
    static const int artisticPens[6] = {177, 174, 173, 178, 175, 176};
    for (int i = 0; i < 6; ++i) {
        // The common and artistic pens share the same six rectangles under different ids.
        const int x = 9 + 26 * i;
        Add(LAYOUT_PEN_FIRST + i, x, 80, x + 24, 104, commonPens[i]);
        Add(LAYOUT_PEN_FIRST + 6 + i, x, 80, x + 24, 104, artisticPens[i]);
    }
    static const int erasers[5] = {181, 183, 180, 179, 182};
    for (int i = 0; i < 5; ++i) {
        // Five 28-pixel squares at a 32-pixel pitch, from y 78 to 106.
        const int x = 9 + 32 * i;
        Add(LAYOUT_ERASER_FIRST + i, x, 78, x + 28, 106, erasers[i]);
    }
    for (int i = 0; i < 4; ++i) {
        // Four 20-pixel swatches side by side from x 225 to 305.
        const int x = 225 + 20 * i;
        Add(LAYOUT_COLOUR_FIRST + i, x, 80, x + 20, 100, 7002);
    }
    Add(LAYOUT_SLIDER_TRACK, 169, 81, 219, 100, 7004);
    Add(LAYOUT_SLIDER_KNOB, 169, 80, 179, 102, 7003);
    Add(LAYOUT_SPOTLIGHT, 10, 80, 34, 104, 7007, 7005, 7006);
    Add(LAYOUT_CURTAIN, 37, 80, 61, 104, 7010, 7008, 7009);
    Add(LAYOUT_BLACK_SCREEN, 64, 80, 88, 104, 7011, 7013, 7012);
    Add(LAYOUT_CALCULATOR, 91, 80, 115, 104, 17004, 17004, 17005);
    Add(LAYOUT_KEYBOARD, 118, 80, 142, 104, 7014, 7016, 7015);
    Add(LAYOUT_RECORD, 145, 80, 169, 104, 7020, 7022, 7021);
    Add(LAYOUT_RECORD_PAUSE, 172, 80, 196, 104, 7025, 7019, 7018);
    Add(LAYOUT_RECORD_STOP, 199, 80, 223, 104, 7023, 7017, 7024);

    // Page bar A's buttons; bar B places the same records elsewhere (BoardPageBar.cpp).
    Add(LAYOUT_BAR_FIRST + 0, 10, 10, 34, 34, 321, 319, 320);
    Add(LAYOUT_BAR_FIRST + 1, 36, 10, 60, 34, 318, 316, 317);
    Add(LAYOUT_BAR_FIRST + 6, 10, 64, 34, 88, 327, 324, 323);
    Add(LAYOUT_BAR_FIRST + 7, 36, 64, 60, 88, 325, 322, 326);
    Add(LAYOUT_BAR_FIRST + 8, 17, 118, 53, 154, 209, 209, 17002);
    Add(LAYOUT_BAR_FIRST + 9, 36, 157, 60, 181, 312, 329, 313);
    Add(LAYOUT_BAR_FIRST + 10, 10, 157, 34, 181, 314, 328, 315);
    Add(LAYOUT_BAR_FIRST + 11, 36, 37, 60, 61, 332, 330, 331);
    Add(LAYOUT_BAR_FIRST + 12, 10, 37, 34, 61, 334, 335, 17001);
    Add(LAYOUT_BAR_FIRST + 13, 10, 91, 34, 115, 7083, 7085, 7084);
    Add(LAYOUT_BAR_FIRST + 14, 36, 91, 60, 115, 7086, 7088, 7087);

    // These records carry only a picture; their rectangle is empty.
    Add(LAYOUT_PANEL_COLLAPSED, 0, 0, 0, 0, 7029);
    Add(LAYOUT_PANEL_EXPANDED, 0, 0, 0, 0, 7030);
    Add(LAYOUT_PICKER_GRID, 6, 25, 22, 29, 7031);
    Add(LAYOUT_PICKER_CELL, 2, 3, 21, 23, 7031);
    Add(LAYOUT_BAR_A_BACKGROUND, 0, 30, 0, 30, 7032);
    Add(LAYOUT_BAR_B_BACKGROUND, 0, 30, 0, 30, 17003);

    static const int levels[] = {1, 0, 2, 2, 1, 2, 4, 3, 3};  // records 50000-50008; 50001 below
    for (int i = 0; i <= 8; ++i) {
        // Preset 1 differs in its colours, selected index 1 and level 7; levels[1] is never read.
        if (i == 1)
            AddPreset(LAYOUT_PEN_PRESET_FIRST + 1, kColourGreen, kColourMagenta, kColourYellow, 1, 7);
        else
            AddPreset(LAYOUT_PEN_PRESET_FIRST + i, kColourBlack, kColourBlue, kColourRed, 0, levels[i]);
    }
    AddPreset(LAYOUT_PEN_PRESET_FIRST + 9, kColourBlack, kColourBlue, kColourRed, 0, 1);
    AddPreset(LAYOUT_PEN_PRESET_FIRST + 10, kColourRed, kColourBlue, kColourYellow, 0, 6);
    AddPreset(LAYOUT_PEN_PRESET_FIRST + 11, kColourRed, kColourBlue, kColourYellow, 0, 6);
}

// A linear search that returns the first record with the id, or null when none has it.
const PanelLayoutRecord* FindPanelLayout(int id) {
    for (const auto& record : Table())
        if (record.id == id) return &record;
    return nullptr;
}
