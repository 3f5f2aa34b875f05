// What a pen stroke needs of the window it is written on while the pen moves. The page
// canvas of the control implements it.
#pragma once
#include "platform/Geometry.h"

class CInkCanvas {
public:
    virtual ~CInkCanvas() = default;
    // The drawing area in window pixels, its top-left corner at (0, 0).
    virtual void GetPageRect(CRect& rect) = 0;
    // The current page's scroll position (of its edit state), which is subtracted from
    // page coordinates when strokes are drawn straight into the window.
    virtual CPoint GetScrollPosition() = 0;
};
