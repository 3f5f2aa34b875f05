#include "host/PenPresets.h"

#include <initializer_list>

#include "host/PanelLayout.h"
#include "host/res/BoardIds.h"

namespace {

PenPreset g_none;  // answered for a tool number outside the table

// Command of each tool number 0-21.
const UINT kToolCommands[kToolCount] = {0,
                                        ID_PANEL_PEN_FIRST,
                                        ID_PANEL_PEN_FIRST + 2,
                                        ID_PANEL_PEN_FIRST + 3,
                                        ID_PANEL_PEN_FIRST + 1,
                                        52004,
                                        52005,
                                        52006,
                                        52007,
                                        52008,
                                        52009,
                                        52010,
                                        52011,
                                        52020,
                                        52021,
                                        52022,
                                        52023,
                                        52024,
                                        ID_PANEL_SELECT,
                                        ID_PANEL_SELECT,
                                        ID_BAR_PAGE_MOVE,
                                        ID_BAR_ZOOM_SELECTION};

bool IsLevel(int v) {
    return v >= 0 && v <= 255 && (v % 85) == 0;
}

}  // namespace

PenPresetTable::PenPresetTable() {
    const COLORREF black = RGB(0, 0, 0), red = RGB(255, 0, 0), blue = RGB(0, 0, 255);
    for (int tool = 0; tool < kToolCount; ++tool) m_presets[tool].command = kToolCommands[tool];
    static const int tools[] = {1, 2, 3, 5, 6, 7, 8, 9};
    static const int levels[] = {1, 2, 2, 1, 2, 4, 4, 3};
    for (int i = 0; i < 8; ++i) {
        PenPreset& p = m_presets[tools[i]];
        p.selected = 0;
        p.colours[0] = black, p.colours[1] = red, p.colours[2] = blue;
        p.level = levels[i];
    }
    PenPreset& transparent = m_presets[kToolTransparentPen];
    transparent.selected = 1;
    transparent.colours[0] = blue, transparent.colours[1] = RGB(255, 255, 0), transparent.colours[2] = red;
    transparent.level = 6;
    for (int tool : {11, 12}) {
        PenPreset& p = m_presets[tool];
        p.selected = 1;
        p.colours[0] = RGB(170, 0, 0), p.colours[1] = red, p.colours[2] = blue;
        p.level = 2;
    }
}

void PenPresetTable::ApplyLayoutRecords() {
    // Record 50000 + k belongs to tool: 50009 is not applied.
    static const int recordTools[12] = {1, 4, 2, 3, 5, 6, 7, 8, 9, 0, 11, 12};
    for (int k = 0; k < 12; ++k) {
        if (recordTools[k] == 0) continue;
        const PanelLayoutRecord* record = FindPanelLayout(LAYOUT_PEN_PRESET_FIRST + k);
        if (!record) continue;
        PenPreset& p = m_presets[recordTools[k]];
        // A record holds colours A, C, B in that order.
        const COLORREF colours[3] = {(COLORREF)record->left, (COLORREF)record->right, (COLORREF)record->top};
        for (int c = 0; c < 3; ++c)
            if (IsPaletteColour(colours[c])) p.colours[c] = colours[c];
        if (record->bottom >= 0 && record->bottom <= 2) p.selected = record->bottom;
        if (record->bitmap >= 1 && record->bitmap <= 6) p.level = record->bitmap;
    }
}

PenPreset& PenPresetTable::operator[](int tool) {
    if (tool < 0 || tool >= kToolCount) return g_none = PenPreset{};
    return m_presets[tool];
}

const PenPreset& PenPresetTable::operator[](int tool) const {
    if (tool < 0 || tool >= kToolCount) return g_none = PenPreset{};
    return m_presets[tool];
}

COLORREF PenPresetTable::ColourOf(int tool) const {
    const PenPreset& p = (*this)[tool];
    return p.HasColours() ? p.colours[p.selected] : 0xFFFFFFFF;
}

int PenPresetTable::WidthOf(int tool) const {
    return PenWidthFromLevel((*this)[tool].level);
}

int PenWidthFromLevel(int level) {
    if (level >= 1 && level <= 6) return level * 2;
    return level == 7 ? 16 : 1;
}

bool IsPaletteColour(COLORREF colour) {
    if (colour & 0xFF000000) return false;
    return IsLevel(GetRValue(colour)) && IsLevel(GetGValue(colour)) && IsLevel(GetBValue(colour));
}
