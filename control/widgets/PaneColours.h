// The colours of the program's look: the side pane and its thumbnail lists, the bars, tab
// strips, dialogs and buttons painted by CDrawExtVisualManager, and the tool windows that
// stand in the pane. Each is named once here.
#pragma once
#include "control/base/Colours.h"

// The look's two blues: gradients run between them.
constexpr COLORREF kLookDark = RGB(187, 208, 238);   // pane header, bars, active tab, button faces
constexpr COLORREF kLookLight = RGB(234, 239, 245);  // tab and grid backgrounds

// The cells of the thumbnail lists and grids: the current one and the others.
constexpr COLORREF kCurrentCellColor = RGB(128, 128, 0);
constexpr COLORREF kCellColor = RGB(208, 220, 240);
