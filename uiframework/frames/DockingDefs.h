// The words every docking window of the framework shares: bar style bits, the permission
// flags of a bar, docking modes and the ways a bar is docked or floated.
#pragma once
#include <windows.h>
#include "uiframework/looks/VisualManager.h"  // CBRS_ALIGN_* and CBRS_BORDER_*

#ifndef CBRS_ALIGN_ANY
#define CBRS_ALIGN_ANY 0xF000
#endif
#ifndef CBRS_BORDER_ANY
#define CBRS_BORDER_ANY 0x0F00
#endif
#ifndef CBRS_FLOATING
#define CBRS_FLOATING 0x0001
#endif
#ifndef CBRS_FLOAT_MULTI
#define CBRS_FLOAT_MULTI 0x0040
#endif
#ifndef CBRS_GRIPPER
#define CBRS_GRIPPER 0x00400000L
#endif
#ifndef CBRS_ORIENT_HORZ
#define CBRS_ORIENT_HORZ (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)
#endif

// What a bar may do (its Kvo style).
enum KvoBarStyle : DWORD {
    KvoBarCanFloat = 1,
    KvoBarCanAutoHide = 2,
    KvoBarCanResize = 4,
    KvoBarCanClose = 8,
    KvoBarAll = 15,
    KvoBarCanRollUp = 0x10,  // its floating frame rolls up while the cursor is away
};

// How a dragged bar follows the mouse. 0 on a bar means the process default.
enum KvoDockingMode : int {
    KvoDockImmediate = 1,  // the bar window itself follows the mouse
    KvoDockStandard = 2,   // an outline follows; the bar moves on release
    KvoDockSmart = 0x80,   // markers show the targets
};

// How a docking or floating request was made.
enum KvoDockMethod : int {
    KvoDockByMenu = 0,
    KvoDockByMouse = 1,
    KvoDockByDblClick = 2,  // back to the recent place
    KvoDockLeaveAutoHide = 3,
    KvoDockByRect = 4,  // by program: a given rectangle or the default place
    KvoDockByDrop = 5,  // the drop at the end of an outline drag
};

// Button-up that a bar sends itself when it floats during a drag.
#define KVO_SYNTHETIC_BUTTONUP 0xFFFF
// The gripper of a docked toolbar takes this many pixels.
#define KVO_GRIPPER_MARGIN 7
