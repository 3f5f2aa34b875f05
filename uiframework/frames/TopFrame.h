// The frame that stands for the top-level frame wherever the framework needs one for its
// hooks, as the owner of its menus and for layout: while a server is active in place that is
// the active in-place frame (CKvoPOleIPFrameWnd::GetActiveInPlaceFrame), otherwise the
// window's own top-level frame.
//
// KvoAskFrameHook asks one of the frames' hooks of whichever framework frame kind the frame
// is, testing the MDI frame, the frame and the in-place frames in that order; any other frame,
// or none, gives the hook's base answer.
#pragma once
#include "platform/Frame.h"
#include "uiframework/frames/FrameWnd.h"
#include "uiframework/frames/MDIFrameWnd.h"
#include "uiframework/frames/OleIPFrameWnd.h"

// The active in-place frame when one is set, else pWnd's top-level frame (null for no window).
CFrameWnd* KvoGetTopFrame(const CWnd* pWnd);

// ask is called with the frame as a CKvoPMDIFrameWnd*, CKvoPFrameWnd* or CKvoPOleIPFrameWnd*
// (the document in-place frame is one of these) and answers the hook.
template <class Result, class Ask>
Result KvoAskFrameHook(CFrameWnd* pFrame, Result base, Ask ask) {
    if (auto* mdi = DYNAMIC_DOWNCAST(CKvoPMDIFrameWnd, pFrame)) return ask(mdi);
    if (auto* frame = DYNAMIC_DOWNCAST(CKvoPFrameWnd, pFrame)) return ask(frame);
    if (auto* inPlace = DYNAMIC_DOWNCAST(CKvoPOleIPFrameWnd, pFrame)) return ask(inPlace);
    return base;
}
