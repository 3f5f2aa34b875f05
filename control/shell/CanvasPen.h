// The control's pen state as the page canvas reads it at a press: which tool is active and
// the pen's kind, width, colour and recognition flag (the board pen in board mode, the
// frame's pen setting outside it).
#pragma once
#include <windows.h>
#include "control/base/PenTools.h"

class CTavlix50Ctrl;

struct CanvasPenState {
    bool penBarShown = false;  // the tools act only while this holds
    bool drawPen = false;      // pen kinds 1-12
    bool eraser = false;       // pen kinds 13-17
    bool pageMove = false;     // pen kind 20
    bool pageZoom = false;     // pen kind 21
    int kind = 0;
    int width = 0;
    COLORREF color = 0;
    bool recognize = false;
};

// The control's pen state; all off without a control.
CanvasPenState ReadCanvasPenState(const CTavlix50Ctrl* control);
