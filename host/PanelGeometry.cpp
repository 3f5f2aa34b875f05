/*
 * Computes the panel's place on the screen and maps the width slider between pixels and levels 0
 * to 7 with integer arithmetic.
 */
#include "host/PanelGeometry.h"

#include <algorithm>

#include "host/PenPresets.h"

POINT PanelStartPosition(SIZE screen, SIZE collapsed) {
    // A 1920 by 1080 screen and a 314 by 71 panel give (1606, 979).
    return POINT{screen.cx - std::max<LONG>(0, collapsed.cx),
                 screen.cy - std::max<LONG>(0, collapsed.cy + kPanelBottomGap)};
}

POINT ExpandedPanelCorner(SIZE screen, POINT corner) {
    const int usableHeight = screen.cy - kPanelBottomGap;
    POINT result = corner;
    if (corner.y <= 4)
        result.y = 5;
    else if (corner.y + kPanelExpandedHeight > usableHeight)
        result.y = usableHeight - kPanelExpandedHeight;
    if (corner.x <= 4)
        result.x = 5;
    else if (corner.x + kPanelWidth > screen.cx)
        result.x = screen.cx - kPanelWidth;
    return result;
}

bool IsPanelCollapsedFor(bool boardMode, int tool) {
    if (!boardMode) return tool != kToolToolsRow;
    return tool == kToolSelect || tool == kToolPageMove || tool == kToolPageZoom;
}

int SliderKnobCentre(int trackLeft, int trackRight, int level) {
    return trackLeft + (trackRight - trackLeft) * level / 7;
}

int SliderClamp(int trackLeft, int trackRight, int x) {
    return std::clamp(x, trackLeft, trackRight);
}

int SliderLevelAt(int trackLeft, int trackRight, int x) {
    if (trackRight <= trackLeft) return 0;
    // Integer division floors the level: on track 169 to 219, x 212 gives 301 / 50 = 6, and only
    // the right end gives 7; an empty track gives 0.
    return (SliderClamp(trackLeft, trackRight, x) - trackLeft) * 7 / (trackRight - trackLeft);
}
