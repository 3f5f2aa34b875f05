// The menus of the side pane's big Insert page and Save buttons (the board-mode Content,
// Drawing, Favorites and Local views): built from the state of the control and of the
// frame the button lives in, and tracked at the button's top-right corner.
#pragma once
#include <windows.h>
#include <vector>
#include "platform/String.h"

class CWnd;

struct PaneMenuItem {
    UINT command;  // 0 a separator
    CString text;
    bool checked;
};

// Insert page, Insert image page, Open File, then the open documents: the whiteboard, the
// word frames and the presentation frames, each group after a separator, titles ending in
// "*" when modified and the current frame checked. The menu never ends with a separator.
std::vector<PaneMenuItem> BuildPaneInsertMenu(const CWnd* inFrame);
// Save, Save As, Export MSWord (word documents only), Export HTML and PDF, then Close
// after a separator unless the document is the whiteboard.
std::vector<PaneMenuItem> BuildPaneSaveMenu(const CWnd* inFrame);
// Tracks the menu at the button's top-right corner; the chosen command goes to the owner.
void TrackPaneMenu(const std::vector<PaneMenuItem>& items, CWnd& button, CWnd* owner);
