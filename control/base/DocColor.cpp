/*
 * Turns stored colour codes into 24-bit COLORREF values, asking the document when there is one and
 * otherwise mapping the two automatic codes itself.
 */
#include "control/base/DocColor.h"

#include "control/base/ColorPaint.h"
#include "control/base/Colours.h"
#include "control/base/DocContext.h"

COLORREF ResolveDocColor(const CDocContext* document, DWORD colour) {
    if (document) return document->ResolveColor(colour) & 0x00FFFFFF;
    // Without a document: black text on a white background.
    if (colour == kColourAutoForeground) return kColourBlack;
    if (colour == kColourAutoBackground) return kColourWhite;
    return colour & 0x00FFFFFF;
}

COLORREF ResolveShadowColor(const CDocContext* document, DWORD colour, COLORREF base) {
    // The half-lightness code is handled here before any document lookup, so it never reaches
    // ResolveColor; the base loses its top byte first.
    if (colour == kColourHalfLightness) return ScaleLightness(base & 0xFFFFFF, 0.5);
    return ResolveDocColor(document, colour);
}
