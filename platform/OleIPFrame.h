// The frames of a server document that is active in place inside a container.
//
// COleIPFrameWnd is the server's own frame while it is active in place; COleDocIPFrameWnd the
// same for a document-centred server. COleCntrFrameWnd is a frame object over a window of the
// container (its frame or document frame): it attaches the container's window and never
// destroys it, so that the server's bars can be placed on it.
//
// BeginInPlace wraps the container's windows and asks the frame for its bars
// (OnCreateControlBars); EndInPlace lets the windows go again and deletes the wrappers. The
// server's document (COleServerDoc) renegotiates the border space its bars take on the
// container's windows through the container's interfaces the frame keeps.
#pragma once
#include <windows.h>
#include <oleidl.h>
#include "platform/Frame.h"

class COleCntrFrameWnd;

class COleIPFrameWnd : public CFrameWnd {
    DECLARE_DYNCREATE(COleIPFrameWnd)
public:
    COleIPFrameWnd() = default;
    ~COleIPFrameWnd() override;

    // Wraps the container's frame window (and its document frame, null for a single-document
    // container) and lets the frame make its bars. FALSE, with nothing wrapped, when a window is
    // not valid or the frame refused.
    BOOL BeginInPlace(HWND hwndContainerFrame, HWND hwndContainerDoc = nullptr);
    // The same over the container's interfaces, which the frame keeps (a reference each) until
    // EndInPlace; FALSE when an interface gives no window.
    BOOL BeginInPlace(LPOLEINPLACEFRAME lpFrame, LPOLEINPLACEUIWINDOW lpDocFrame = nullptr);
    void EndInPlace();
    // pWndFrame: the container's frame; pWndDoc: its document frame or null.
    virtual BOOL OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd* pWndDoc);

    COleCntrFrameWnd* m_pMainFrame = nullptr;     // owned; replaced by derived frames
    COleCntrFrameWnd* m_pDocFrame = nullptr;      // owned
    LPOLEINPLACEFRAME m_lpFrame = nullptr;        // the container's frame, or null
    LPOLEINPLACEUIWINDOW m_lpDocFrame = nullptr;  // its document frame, or null
};

class COleDocIPFrameWnd : public COleIPFrameWnd {
    DECLARE_DYNCREATE(COleDocIPFrameWnd)
};

class COleCntrFrameWnd : public CFrameWnd {
    DECLARE_DYNAMIC(COleCntrFrameWnd)
public:
    explicit COleCntrFrameWnd(COleIPFrameWnd* pInPlaceFrame) : m_pInPlaceFrame(pInPlaceFrame) {}
    // Lets the container's window go; it is never destroyed here.
    ~COleCntrFrameWnd() override;

    COleIPFrameWnd* m_pInPlaceFrame;

protected:
    void PostNcDestroy() override {}
};
