// CQivMain: the frame of one open document inside the control. The control keeps its
// frames in rings, shows the current one over its client area and sends it commands.
// The frame's bars, views and command handlers are built on this window class.
#pragma once
#include "platform/Wnd.h"

class CQivMain : public CWnd {
    DECLARE_DYNAMIC(CQivMain)
public:
    CQivMain() = default;
};
