// Where the tool panel goes and how its width slider maps to width levels: pure functions
// of the screen size, the window's corner and the slider's track.
#pragma once
#include <windows.h>

constexpr int kPanelWidth = 314;
constexpr int kPanelCollapsedHeight = 71;
constexpr int kPanelExpandedHeight = 114;
// The panel keeps this far above the bottom of the screen.
constexpr int kPanelBottomGap = 30;
// The drag handle: the top strip of the panel.
constexpr int kPanelDragStripHeight = 16;

// The collapsed panel's first place: the bottom-right corner, 30 pixels above the bottom.
POINT PanelStartPosition(SIZE screen, SIZE collapsed);
// The corner of the expanded panel for a window now at `corner`: snapped to 5 inside the
// top-left 4-pixel margin, moved up or left to stay on the screen (and 30 pixels above its
// bottom).
POINT ExpandedPanelCorner(SIZE screen, POINT corner);
// Collapsed while board mode is off unless the tools row is open, and in board mode for
// select, page move and page zoom.
bool IsPanelCollapsedFor(bool boardMode, int tool);

// The width slider over a track from trackLeft to trackRight, levels 0-7.
int SliderKnobCentre(int trackLeft, int trackRight, int level);
int SliderLevelAt(int trackLeft, int trackRight, int x);
// x limited to the track.
int SliderClamp(int trackLeft, int trackRight, int x);
