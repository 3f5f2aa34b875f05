/*
 * Keeps the one installed style source. GetCurrentDrawStyle answers false when there is no source
 * or no document; otherwise it returns the source's answer.
 */
#include "control/drawing/DrawStyle.h"

namespace {
DrawStyleSourceFn g_source = nullptr;
}  // namespace

void SetDrawStyleSource(DrawStyleSourceFn source) {
    g_source = source;
}

bool GetCurrentDrawStyle(CQivDoc* document, DrawStyle& style) {
    return g_source && document && g_source(document, style);
}
