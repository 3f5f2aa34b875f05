// Small pieces the bars, the dock manager and the drag outline share: finding the dock
// manager of a window, the edge hot zones, keeping rectangles on a monitor, rotating
// rectangles; the recent places of a control bar; the outline that follows a dragged bar.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"
#include "platform/String.h"
#include "uiframework/DockingDefs.h"

class CWnd;
class CKvoPBaseControlBar;
class CKvoPControlBar;
class CKvoPDockBar;
class CKvoPDockBarRow;
class CKvoPDockManager;

class CKvoPDockingUtilities {
public:
    virtual ~CKvoPDockingUtilities() = default;

    // Walks up from pWnd to the first framework frame and answers its dock manager; a dialog
    // on the way sets hostedInDialog and answers null.
    CKvoPDockManager* GetDockManager(CWnd* pWnd);
    // Is the screen point in an edge zone of the rectangle (the bar's window rectangle when
    // lpRect is null)? Outer zones lie outside the rectangle, inner ones straddle its edges;
    // zones are tried top, left, bottom, right and only enabled alignments count.
    BOOL CheckDockAlignment(CPoint point, CKvoPBaseControlBar* pBar, int nSensitivity, CKvoPDockManager* pManager,
                            BOOL bOuter, DWORD& dwAlignment, DWORD dwEnabledAlignment = CBRS_ALIGN_ANY,
                            LPCRECT lpRect = nullptr) const;
    // Moves the rectangle (keeping its size) so that at least the margins stay inside the
    // work area of its monitor.
    void KeepRectOnMonitor(CRect& rect, LPCRECT lpMargins = nullptr) const;
    // 90: (l, t, r, b) becomes (b, l, t, r); 180: top and bottom swap; -90: (t, r, b, l).
    static void RotateRect(CRect& rect, int nAngle);

    BOOL hostedInDialog = FALSE;
    BOOL floatingDrag = FALSE;
};

extern CKvoPDockingUtilities kvoDockingUtilities;

// TRUE when the object's class or one of its bases has this name: the docking code asks so
// for kinds of bars that other parts of the framework define.
BOOL KvoIsKindOfName(const CObject* pObject, LPCSTR lpszClassName);

// A framework text (a tooltip's, say) from the current resources, else the fallback given.
CString KvoLoadFrameworkText(UINT nID, LPCWSTR lpszFallback);
// A tooltip control for the caption buttons of a window (shown even when the window is not
// active, over other windows), activated; null when the system refuses it.
HWND KvoCreateCaptionToolTip(HWND hWndOwner);
// Whether a window's tooltip is given the message: mouse presses and moves, key presses.
BOOL KvoIsToolTipRelayMessage(UINT message);

// Where a control bar was last docked and floating.
struct CKvoPRecentPlacement {
    CRect recentFloatingRect{10, 10, 110, 110};  // screen coordinates
    DWORD recentAlignment = CBRS_ALIGN_LEFT;
    int recentRowIndex = 0;
    CKvoPDockBar* recentDockBar = nullptr;
    CKvoPDockBarRow* recentRow = nullptr;
    HWND recentSliderWnd = nullptr;
    HWND recentMiniFrameWnd = nullptr;
    CRect dockedRect{0, 0, 30, 30};    // in the dock bar's (or dock site's) client coordinates
    CRect floatingRect{0, 0, 30, 30};  // in the floating frame's client coordinates
    int dockedPercent = 50;
};

// The outline that follows a bar or a floating frame dragged in standard mode. It draws on
// the desktop with an inverted frame; its rectangles are kept so that the state is known
// without looking.
class CKvoPDragOutline {
public:
    virtual ~CKvoPDragOutline() = default;

    // pDragged: the control bar or the floating frame that is dragged.
    void Init(CWnd* pDragged, CKvoPDockManager* pManager);
    void Reset();
    // Follows the cursor; a move shorter than the system drag distance before any outline
    // exists is ignored unless forced.
    void TrackOutline(BOOL bForce = FALSE);
    // Erases the outline; the rectangles are emptied when dropped.
    void EndOutline(BOOL bDropped);
    BOOL IsDragging() const { return dragging; }

    CPoint lastPoint{-1, -1};
    CRect dragRect;  // the floating position, screen coordinates
    CRect dockRect;  // the expected docked position, screen coordinates
    BOOL dragging = FALSE;
    int lineWidth = 4;

private:
    void DrawOutlineRect(const CRect& rectOld, const CRect& rectNew, BOOL bFirst, int nNewWidth, int nOldWidth);
    CWnd* m_pDragged = nullptr;
    CKvoPDockManager* m_pManager = nullptr;
    CRect m_rectShown;  // what is on screen now
    int m_nShownWidth = 0;
};
