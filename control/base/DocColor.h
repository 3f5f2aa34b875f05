// Resolution of the document colour codes (0x80000001 automatic foreground, 0x80000002
// automatic background) into COLORREF values when something is painted: the document's
// own automatic colours, and without a document black text on a white background.
#pragma once
#include "control/base/ControlCodes.h"
#include <windows.h>

class CDocContext;

// The colour as the document paints it; always a 24-bit COLORREF.
COLORREF ResolveDocColor(const CDocContext* document, DWORD colour);
// A shadow colour: 0x80000004 is the base colour at half its lightness, anything else as
// ResolveDocColor.
COLORREF ResolveShadowColor(const CDocContext* document, DWORD colour, COLORREF base);
