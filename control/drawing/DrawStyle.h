// DrawStyle: the control's current line and fill style, which new shapes and text boxes
// copy when their document is shown in a frame. The control keeps it; the drawing layer
// reads it through a source the control installs when it loads.
#pragma once
#include <windows.h>
#include <cstdint>
#include "platform/String.h"

class CQivDoc;

struct DrawStyle {
    UINT16 lineStyle = 2;             // LineStyleCode
    DWORD lineColor = 0x80000001;     // automatic foreground
    UINT16 fillStyle = 1001;          // FillStyleCode
    DWORD fillColor = 0x80000002;     // automatic background
    DWORD fillColor2 = 0;             // second gradient colour
    CString fillPictureKey;           // media key of a picture, tile or texture fill
    int32_t mirrorH = 0;              // picture fill drawn mirrored left to right
    int32_t mirrorV = 0;              // picture fill drawn upside down
};

// Fills `style` with the control's current drawing style when the document has a main
// frame and answers true; false (style untouched) when it has none or no source is set.
using DrawStyleSourceFn = bool (*)(CQivDoc* document, DrawStyle& style);
void SetDrawStyleSource(DrawStyleSourceFn source);
bool GetCurrentDrawStyle(CQivDoc* document, DrawStyle& style);
