// CQivMain: the frame of one open document inside the control. The control keeps its
// frames in rings, shows the current one over its client area and sends it commands.
// The frame's bars, views and command handlers are built on this window class. Like every
// frame it deletes itself when its window is destroyed.
#pragma once
#include "uiframework/FrameWnd.h"

class CQivDoc;
class CTavlix50Ctrl;

class CQivMain : public CKvoPFrameWnd {
    DECLARE_DYNAMIC(CQivMain)
public:
    CQivMain() = default;

    // The document the frame shows (not owned here).
    CQivDoc* GetDocument() const { return m_pDocument; }
    void SetDocument(CQivDoc* document) { m_pDocument = document; }
    // The control that owns the frame; its pen state drives the frame's canvas (not owned).
    CTavlix50Ctrl* GetControl() const { return m_pControl; }
    void SetControl(CTavlix50Ctrl* control) { m_pControl = control; }

private:
    CQivDoc* m_pDocument = nullptr;
    CTavlix50Ctrl* m_pControl = nullptr;
};
