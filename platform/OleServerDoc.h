// COleServerDoc: the document of a server whose object can be active in place inside a
// container. While it is, the server's bars sit on the container's windows (through the
// in-place frame's wrappers of them, COleCntrFrameWnd) and take border space there; the
// document renegotiates that space with the container whenever the bars or the container's
// size change.
#pragma once
#include <windows.h>
#include <oleidl.h>
#include "platform/Document.h"

class COleServerDoc : public CDocument {
    DECLARE_DYNAMIC(COleServerDoc)
public:
    // Asks the container window lpUIWindow (bFrame: the container's frame, else its document
    // frame) for the border space the server's bars take on it, and sets it. That space is
    // what the bars on the framework's wrapper of that window keep of its client rectangle
    // (the wrapper's NegotiateBorderSpace, borderGet). lpRectBorder is the container's border
    // rectangle, or null to ask the container (GetBorder). Bars that do not fit in it, or a
    // container that refuses the space, leave the server with none. Nothing happens without a container window, when
    // the window has no wrapper (the server shows no bars there), or when the container gives no border rectangle.
    virtual void OnResizeBorder(LPCRECT lpRectBorder, LPOLEINPLACEUIWINDOW lpUIWindow, BOOL bFrame);
};
