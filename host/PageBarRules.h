// The page bars' zoom steps and button states, and the page-mode toggle of the panel's
// tool: pure functions of the control's view ratio (tenths of a percent) and the tools.
#pragma once

// 250, 500, ... 4000: 25 % to 400 %.
constexpr int kActualSizeRatio = 1000;

// The next step up or down; a ratio outside the list goes to 1000.
int ZoomInRatio(int ratio);
int ZoomOutRatio(int ratio);

// The zoom buttons for a ratio. `known` is false for a ratio outside the list: the buttons
// are then left as they are. Tooltips are the percent of the step the button goes to.
struct ZoomButtonStates {
    bool known = false;
    bool zoomInEnabled = false;
    int zoomInPercent = 0;
    bool zoomOutEnabled = false;
    int zoomOutPercent = 0;
    bool selectionEnabled = false;
    bool actualSizeEnabled = false;
};
ZoomButtonStates ZoomButtonsFor(int ratio);

// Entering or leaving page mode m (page move 20 or page zoom 21) with the panel's tool and
// the tool saved before the first page mode: leaving gives the saved tool back; entering
// from the other page mode keeps the tool saved before it.
struct PageModeToggle {
    int tool;
    int savedTool;
};
PageModeToggle TogglePageMode(int tool, int savedTool, int mode);

// The pens whose strokes shape recognition applies to: pencil, transparent, arrow-dot line,
// dot line and three-colour pen, by their commands.
bool IsRecognizablePenCommand(unsigned command);
