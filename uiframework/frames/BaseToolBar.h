// CKvoPBaseToolBar: the control bar that toolbars derive from; it adds only its run-time class
// to CKvoPControlBar, so that docking code can tell toolbars from other bars.
#pragma once
#include "uiframework/frames/ControlBar.h"

// Bar style bits and layout modes of toolbars.
#ifndef CBRS_HIDE_INPLACE
#define CBRS_HIDE_INPLACE 0x0008
#define CBRS_TOOLTIPS 0x0010
#define CBRS_FLYBY 0x0020
#define CBRS_SIZE_DYNAMIC 0x0040
#define CBRS_SIZE_FIXED 0x0080
#endif
#ifndef CBRS_TOP
#define CBRS_TOP (CBRS_ALIGN_TOP | CBRS_BORDER_BOTTOM)
#endif
#ifndef LM_STRETCH
#define LM_STRETCH 0x01
#define LM_HORZ 0x02
#define LM_MRUWIDTH 0x04
#define LM_HORZDOCK 0x08
#define LM_VERTDOCK 0x10
#define LM_LENGTHY 0x20
#define LM_COMMIT 0x40
#endif

class CKvoPBaseToolBar : public CKvoPControlBar {
    DECLARE_DYNCREATE(CKvoPBaseToolBar)
};
