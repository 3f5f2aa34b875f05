/*
 * Prefers the active in-place frame over the window's own top-level frame.
 */
#include "uiframework/frames/TopFrame.h"

CFrameWnd* KvoGetTopFrame(const CWnd* pWnd) {
    if (CFrameWnd* inPlace = CKvoPOleIPFrameWnd::GetActiveInPlaceFrame()) return inPlace;
    return AfxGetTopLevelFrame(pWnd);
}
