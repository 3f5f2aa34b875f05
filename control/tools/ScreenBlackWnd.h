// CScreenBlackWnd: the black screen. A black window over the whole screen that captures
// the mouse and stays until a key or a mouse button is pressed. The key or click that
// ends it is taken out of the queue together with its release, so neither the window
// below nor the focused window ever sees it.
#pragma once
#include "platform/Wnd.h"

class CScreenBlackWnd : public CWnd {
public:
    // Creates the window, runs until a key or click and destroys the window again.
    void RunModalLoop();

    // True for the messages that end the black screen.
    static bool EndsBlackScreen(UINT message);

protected:
    void OnPaint();
    BOOL OnEraseBkgnd(CDC* pDC);

    DECLARE_MESSAGE_MAP()
};
