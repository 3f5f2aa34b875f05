/*
 * Keeps the zoom steps in tenths of a percent and finds a ratio's place among them by exact match;
 * the zoom functions and button states all start from that index.
 */
#include "host/PageBarRules.h"

#include "host/PenPresets.h"
#include "host/res/BoardIds.h"

namespace {

const int kSteps[] = {250, 500, 750, 1000, 1500, 2000, 2500, 3000, 3500, 4000};
constexpr int kStepCount = sizeof(kSteps) / sizeof(kSteps[0]);

int StepIndex(int ratio) {
    for (int i = 0; i < kStepCount; ++i)
        if (kSteps[i] == ratio) return i;
    return -1;
}

}  // namespace

int ZoomInRatio(int ratio) {
    const int i = StepIndex(ratio);
    if (i < 0) return kActualSizeRatio;
    // 1000 goes to 1500 and 4000 stays at 4000; 1200 is not a step, so it goes to 1000.
    return kSteps[i + 1 < kStepCount ? i + 1 : i];
}

int ZoomOutRatio(int ratio) {
    const int i = StepIndex(ratio);
    if (i < 0) return kActualSizeRatio;
    return kSteps[i > 0 ? i - 1 : 0];
}

ZoomButtonStates ZoomButtonsFor(int ratio) {
    ZoomButtonStates s;
    const int i = StepIndex(ratio);
    if (i < 0) return s;
    s.known = true;
    s.zoomInEnabled = i + 1 < kStepCount;
    // At 1000 the tooltips read 150 and 75; at 250 zoom out is off and its percent is 0.
    s.zoomInPercent = s.zoomInEnabled ? kSteps[i + 1] / 10 : 0;
    s.zoomOutEnabled = i > 0;
    s.zoomOutPercent = s.zoomOutEnabled ? kSteps[i - 1] / 10 : 0;
    s.selectionEnabled = i + 1 < kStepCount;
    s.actualSizeEnabled = ratio != kActualSizeRatio;
    return s;
}

PageModeToggle TogglePageMode(int tool, int savedTool, int mode) {
    if (tool == mode) return {savedTool, savedTool};
    const int other = mode == kToolPageMove ? kToolPageZoom : kToolPageMove;
    // Only a tool outside the page modes is saved: pen 5 entering page move saves 5, switching to
    // page zoom keeps 5, and leaving gives {5, 5}.
    if (tool != other) savedTool = tool;
    return {mode, savedTool};
}

bool IsRecognizablePenCommand(unsigned command) {
    // The range check comes first, so kPenButtonTools is only indexed within the pen commands.
    if (command < ID_PANEL_PEN_FIRST || command > ID_PANEL_PEN_LAST) return false;
    const int tool = kPenButtonTools[command - ID_PANEL_PEN_FIRST];
    return tool == PenPencil || tool == PenTransparent || tool == PenArrowDotLine || tool == PenDotLine ||
           tool == PenThreeColor;
}
