/*
 * The table starts from the compiled defaults set in the constructor, and ApplyLayoutRecords then
 * lays valid values from the layout table's pen-preset records over them. For any records to be
 * found, it must run after InitPanelLayout. Every lookup by tool number goes through operator[],
 * which answers a shared blank preset for a number outside 0 to kToolCount - 1. ColourOf and
 * WidthOf turn a preset into the pen's current colour and its width in pixels.
 */
#include "host/PenPresets.h"

#include <initializer_list>

#include "control/base/Colours.h"
#include "host/PanelLayout.h"
#include "host/res/BoardIds.h"

namespace {

// Both operator[] overloads reset this to a blank preset before returning it, so anything written
// through a bad tool number lasts only until the next bad lookup.
PenPreset g_none;  // answered for a tool number outside the table

// The pen-preset layout record of the three-colour pen's button is not applied.
constexpr int kUnappliedPresetButton = 9;

// Accepts only 0, 85, 170 and 255, the four steps of a palette channel; for example 170 % 85 == 0
// passes, while 100 fails.
bool IsLevel(int v) {
    return v >= 0 && v <= 255 && (v % 85) == 0;
}

}  // namespace

PenPresetTable::PenPresetTable() {
    // Commands: each pen its button's, each eraser its own, the rest the panel's and bar's.
    for (int button = 0; button < kPenButtonCount; ++button)
        m_presets[kPenButtonTools[button]].command = ID_PANEL_PEN_FIRST + button;
    // Gives each eraser tool from the small to the rectangle eraser ID_PANEL_ERASER_FIRST plus its
    // distance from the small eraser.
    for (int tool = kToolSmallEraser; tool <= kToolRectangleEraser; ++tool)
        m_presets[tool].command = ID_PANEL_ERASER_FIRST + (tool - kToolSmallEraser);
    m_presets[kToolClearAll].command = ID_PANEL_CLEAR_ALL;
    // The select tool and the tools row both issue ID_PANEL_SELECT.
    m_presets[kToolSelect].command = m_presets[kToolToolsRow].command = ID_PANEL_SELECT;
    m_presets[kToolPageMove].command = ID_BAR_PAGE_MOVE;
    m_presets[kToolPageZoom].command = ID_BAR_ZOOM_SELECTION;

    // Each pen here with its default width level; through PenWidthFromLevel, level 1 is 2 pixels
    // and level 4 is 8.
    static const struct {
        int tool, level;
    } kBlackRedBluePens[] = {{PenPencil, 1},          {PenArrowDotLine, 2}, {PenDotLine, 2}, {PenStraightLine, 1},
                             {PenStraightDotLine, 2}, {PenBrush, 4},        {PenSpeed, 4},   {PenScrubbingBrush, 3}};
    // Every pen in the list starts with black selected and red and blue as its other two colours.
    for (const auto& pen : kBlackRedBluePens) {
        PenPreset& p = m_presets[pen.tool];
        p.selected = 0;
        p.colours[0] = kColourBlack, p.colours[1] = kColourRed, p.colours[2] = kColourBlue;
        p.level = pen.level;
    }
    // The transparent pen starts with its second colour, yellow, selected and level 6, which is 12
    // pixels.
    PenPreset& transparent = m_presets[kToolTransparentPen];
    transparent.selected = 1;
    transparent.colours[0] = kColourBlue, transparent.colours[1] = kColourYellow, transparent.colours[2] = kColourRed;
    transparent.level = 6;
    // Both graph pens start with red (index 1) selected, RGB(170, 0, 0) as the first colour and
    // level 2, which is 4 pixels.
    for (int tool : {PenGraph1, PenGraph2}) {
        PenPreset& p = m_presets[tool];
        p.selected = 1;
        p.colours[0] = RGB(170, 0, 0), p.colours[1] = kColourRed, p.colours[2] = kColourBlue;
        p.level = 2;
    }
}

// Before InitPanelLayout every lookup answers null, so each preset keeps its default.
void PenPresetTable::ApplyLayoutRecords() {
    // Record LAYOUT_PEN_PRESET_FIRST + k belongs to the tool of pen button k.
    for (int k = 0; k < kPenButtonCount; ++k) {
        // Button 9 is the three-colour pen. The constructor gives it only a command, so it keeps
        // no colours (selected -1) and no width (level -1).
        if (k == kUnappliedPresetButton) continue;
        const PanelLayoutRecord* record = FindPanelLayout(LAYOUT_PEN_PRESET_FIRST + k);
        if (!record) continue;
        PenPreset& p = m_presets[kPenButtonTools[k]];
        // A record holds colours A, C, B in that order.
        const COLORREF colours[3] = {(COLORREF)record->left, (COLORREF)record->right, (COLORREF)record->top};
        for (int c = 0; c < 3; ++c)
            if (IsPaletteColour(colours[c])) p.colours[c] = colours[c];
        // Only an index of 0 to 2 and a level of 1 to 6 are taken from a record. Levels 0 and 7
        // are valid in a preset but are never taken from here.
        if (record->bottom >= 0 && record->bottom <= 2) p.selected = record->bottom;
        if (record->bitmap >= 1 && record->bitmap <= 6) p.level = record->bitmap;
    }
}

PenPreset& PenPresetTable::operator[](int tool) {
    // A tool number out of range answers the reset blank preset, never memory outside m_presets.
    if (tool < 0 || tool >= kToolCount) return g_none = PenPreset{};
    return m_presets[tool];
}

const PenPreset& PenPresetTable::operator[](int tool) const {
    if (tool < 0 || tool >= kToolCount) return g_none = PenPreset{};
    return m_presets[tool];
}

COLORREF PenPresetTable::ColourOf(int tool) const {
    const PenPreset& p = (*this)[tool];
    // A tool without colours, such as an eraser, answers 0xFFFFFFFF, which no palette colour
    // equals.
    return p.HasColours() ? p.colours[p.selected] : 0xFFFFFFFF;
}

// A tool without a width has level -1, which gives 1 pixel.
int PenPresetTable::WidthOf(int tool) const {
    return PenWidthFromLevel((*this)[tool].level);
}

int PenWidthFromLevel(int level) {
    // For example, level 3 gives 6 pixels and level 7 gives 16. Level 0, -1 and anything above 7
    // give 1.
    if (level >= 1 && level <= 6) return level * 2;
    return level == 7 ? 16 : 1;
}

bool IsPaletteColour(COLORREF colour) {
    // Any bit in the high byte refuses the value before its channels are tested.
    if (colour & 0xFF000000) return false;
    return IsLevel(GetRValue(colour)) && IsLevel(GetGValue(colour)) && IsLevel(GetBValue(colour));
}
