// CKvoPFullScreenState: what a frame looked like before it went full-screen, and the way
// back. Entering full-screen mode is not part of this framework; Restore and GetMinMaxInfo
// are what the frames use (Escape and closing leave the mode through Restore).
#pragma once
#include <windows.h>
#include "platform/Geometry.h"

class CWnd;
class CKvoPControlBar;

class CKvoPFullScreenState {
public:
    CKvoPFullScreenState() = default;
    virtual ~CKvoPFullScreenState();
    CKvoPFullScreenState(const CKvoPFullScreenState&) = delete;
    CKvoPFullScreenState& operator=(const CKvoPFullScreenState&) = delete;

    // Leaves full-screen mode: the full-screen toolbar goes, the frame takes its saved
    // rectangle again and is redrawn. Nothing when the mode was never set up.
    void Restore(CWnd* pFrame);
    // While active: the maximized and maximum tracking sizes become the full-screen size
    // (TRUE). Otherwise nothing changes (FALSE).
    BOOL GetMinMaxInfo(MINMAXINFO* pMMI) const;
    BOOL IsActive() const { return m_bActive; }

    CRect m_rectFullScreen;
    CKvoPControlBar* m_pToolbar = nullptr;  // owned
    BOOL m_bActive = FALSE;
    BOOL m_bMenuBarKept = TRUE;
    CRect m_rectSaved;
    int m_nSetUpId = -1;
};
