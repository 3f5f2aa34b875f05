#include "control/base/DocColor.h"

namespace {

DocColorResolver g_resolver = nullptr;

COLORREF BaseResolve(DWORD colour) {
    if (colour == kColourAutoForeground)
        return RGB(0, 0, 0);
    if (colour == kColourAutoBackground)
        return RGB(255, 255, 255);
    return colour & 0x00FFFFFF;
}

}  // namespace

void SetDocColorResolver(DocColorResolver resolver) {
    g_resolver = resolver;
}

COLORREF ResolveDocColor(const CQivDoc* document, DWORD colour) {
    if (g_resolver && document)
        return g_resolver(document, colour) & 0x00FFFFFF;
    return BaseResolve(colour);
}
