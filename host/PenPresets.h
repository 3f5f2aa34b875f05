// The panel's tool numbers and the pen preset of each tool: its command, its three colours
// with the selected one, and its width level. Presets change while the program runs (colour
// buttons, picker, width slider) and are never saved.
#pragma once
#include <windows.h>
#include "control/base/PenTools.h"

// Tool numbers: the panel's current tool, which is also the pen kind and draw mode the
// control receives; 18 and 19 are the panel's own.
enum BoardTool : int {
    kToolNone = 0,
    kToolPencil = PenPencil,
    kToolTransparentPen = PenTransparent,
    kToolLastCommonPen = kLastCommonPen,
    kToolBrushPen = PenBrush,
    kToolThreeColourPen = PenThreeColor,
    kToolLastArtisticPen = PenGraph2,
    kToolSmallEraser = PenSmallEraser,
    kToolBigEraser = PenLargeEraser,
    kToolRectangleEraser = PenRectEraser,
    kToolClearAll = PenClearStrokes,
    kToolSelect = 18,
    kToolToolsRow = 19,
    kToolPageMove = PenPageMove,
    kToolPageZoom = PenPageZoom,
    kToolCount = 22,
};

// The pen kind of each of the panel's twelve pen buttons; button k issues the command
// ID_PANEL_PEN_FIRST + k.
constexpr int kPenButtonCount = 12;
constexpr int kPenButtonTools[kPenButtonCount] = {PenPencil,         PenTransparent,     PenArrowDotLine, PenDotLine,
                                                  PenStraightLine,   PenStraightDotLine, PenBrush,        PenSpeed,
                                                  PenScrubbingBrush, PenThreeColor,      PenGraph1,       PenGraph2};

struct PenPreset {
    UINT command = 0;
    int selected = -1;  // 0-2, -1 for a tool without colours
    COLORREF colours[3] = {0, 0, 0};
    int level = -1;  // 0-7, -1 for a tool without a width

    bool HasColours() const { return selected >= 0 && selected <= 2; }
    bool HasWidth() const { return level >= 0; }
};

class PenPresetTable {
public:
    // The compiled defaults.
    PenPresetTable();

    // Applies the pen-preset layout records over the defaults; each value replaces the
    // preset's only when it is valid (a palette colour, an index 0-2, a level 1-6).
    void ApplyLayoutRecords();

    PenPreset& operator[](int tool);
    const PenPreset& operator[](int tool) const;

    // All bits set for a tool without colours.
    COLORREF ColourOf(int tool) const;
    int WidthOf(int tool) const;

private:
    PenPreset m_presets[kToolCount];
};

// Pixels of a width level: 1 -> 2, ... 6 -> 12, 7 -> 16, anything else 1.
int PenWidthFromLevel(int level);
// TRUE for a colour whose red, green and blue are each 0, 85, 170 or 255 (the picker's
// 64 colours).
bool IsPaletteColour(COLORREF colour);
