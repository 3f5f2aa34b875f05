// Colours of the side pane, its thumbnail lists and the tool windows that stand in it.
#pragma once
#include <windows.h>

// Colours of the pane and its thumbnail lists.
constexpr COLORREF kPaneDarkColor = RGB(187, 208, 238);   // header, bars, active tab
constexpr COLORREF kPaneLightColor = RGB(234, 239, 245);  // tab backgrounds
constexpr COLORREF kListBackColor = RGB(254, 254, 254);
constexpr COLORREF kCurrentCellColor = RGB(128, 128, 0);
constexpr COLORREF kCellColor = RGB(208, 220, 240);
constexpr COLORREF kDropMarkColor = RGB(255, 0, 0);
