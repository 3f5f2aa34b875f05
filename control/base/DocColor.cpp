#include "control/base/DocColor.h"

#include "control/base/DocContext.h"

COLORREF ResolveDocColor(const CDocContext* document, DWORD colour) {
    if (document) return document->ResolveColor(colour) & 0x00FFFFFF;
    // Without a document: black text on a white background.
    if (colour == kColourAutoForeground) return RGB(0, 0, 0);
    if (colour == kColourAutoBackground) return RGB(255, 255, 255);
    return colour & 0x00FFFFFF;
}
