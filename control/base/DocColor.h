// Resolution of the document colour codes (0x80000001 automatic foreground, 0x80000002
// automatic background) into COLORREF values when something is painted. The document
// layer, built on top of this one, lends its own resolution when the control loads;
// until then (and with no document) the base document's rule applies: black text on a
// white background.
#pragma once
#include <windows.h>

class CQivDoc;

constexpr DWORD kColourAutoForeground = 0x80000001u;
constexpr DWORD kColourAutoBackground = 0x80000002u;

using DocColorResolver = COLORREF (*)(const CQivDoc* document, DWORD colour);
// A null resolver puts back the base rule.
void SetDocColorResolver(DocColorResolver resolver);

// The colour as the document paints it; always a 24-bit COLORREF.
COLORREF ResolveDocColor(const CQivDoc* document, DWORD colour);
