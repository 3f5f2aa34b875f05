// Small pieces the bars, the dock manager and the drag outline share: finding the dock
// manager of a window, the edge hot zones, keeping rectangles on a monitor, rotating
// rectangles; the recent places of a control bar; the outline that follows a dragged bar.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "platform/Geometry.h"
#include "platform/String.h"
#include "uiframework/frames/DockingDefs.h"

class CWnd;
class CKvoPBaseControlBar;
class CKvoPBarContainerManager;
class CKvoPBaseTabbedBar;
class CKvoPControlBar;
class CKvoPDockBar;
class CKvoPDockBarRow;
class CKvoPDockManager;
class CKvoPDockingControlBar;
class CKvoPSmartDockingManager;

class CKvoPDockingUtilities {
public:
    virtual ~CKvoPDockingUtilities() = default;

    // Walks up from pWnd to the first framework frame and answers its dock manager; a dialog
    // on the way sets hostedInDialog and answers null.
    CKvoPDockManager* GetDockManager(CWnd* pWnd);
    // Is the screen point in an edge zone of the rectangle (the bar's window rectangle when
    // lpRect is null)? Outer zones lie outside the rectangle, inner ones straddle its edges;
    // zones are tried top, left, bottom, right and only enabled alignments count. While the
    // smart-docking markers of the manager (the bar's when none is given) are up, the hot
    // marker alone answers: outer markers when bOuter is set, central side markers otherwise.
    BOOL CheckDockAlignment(CPoint point, CKvoPBaseControlBar* pBar, int nSensitivity, CKvoPDockManager* pManager,
                            BOOL bOuter, DWORD& dwAlignment, DWORD dwEnabledAlignment = CBRS_ALIGN_ANY,
                            LPCRECT lpRect = nullptr) const;
    // Moves the rectangle (keeping its size) so that at least the margins stay inside the
    // work area of its monitor.
    void KeepRectOnMonitor(CRect& rect, LPCRECT lpMargins = nullptr) const;
    // 90: (l, t, r, b) becomes (b, l, t, r); 180: top and bottom swap; -90: (t, r, b, l).
    static void RotateRect(CRect& rect, int nAngle);
    // A floating frame whose bar may join frames that hold several panes.
    static BOOL IsFloatMulti(CWnd* pWnd);
    // Where a dragged bar or floating frame would land in a group of panes at the point:
    // beside a pane (rect, screen coordinates) or as its tab (bDropAsTab); the pane in
    // *ppTarget. Nothing with Ctrl held, or where the group takes no drop.
    void CalcDockRectBesidePane(CKvoPBarContainerManager* pManager, CWnd* pDragged, CPoint point, CRect& rect,
                                BOOL& bDropAsTab, CKvoPDockingControlBar** ppTarget) const;
    // The pane of the group at the point that would take a drop: its caption or tab area (a
    // tab drop), else an inner edge zone of it (the side in dwAlignment, among those
    // enabled). FALSE when there is none.
    BOOL FindDockTargetInContainer(CKvoPBarContainerManager* pManager, CPoint point, DWORD dwEnabled,
                                   CKvoPDockingControlBar*& pTarget, DWORD& dwAlignment, BOOL& bTabDrop) const;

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

class CKvoPBarContainer;
class CKvoPSlider;

// Where a bar sat in one kind of site (docked in a frame, or in a floating frame): the
// container node that held it, its rectangle in the site's client coordinates, its share of
// the node, whether it was the node's first (left or top) bar and the ids of the panes that
// were tabbed with it. The node is held by a counted reference, so that the node stays in
// its tree while the bar may come back to it; a node deleted meanwhile (its whole group
// went) simply answers null.
class CKvoPSitePlacement {
public:
    CKvoPSitePlacement() = default;
    CKvoPSitePlacement(const CKvoPSitePlacement& other) { CopyFrom(other); }
    CKvoPSitePlacement& operator=(const CKvoPSitePlacement& other) {
        if (this != &other) CopyFrom(other);
        return *this;
    }
    virtual ~CKvoPSitePlacement() { ReleaseContainers(); }

    // The bar (or the tabbed pane it belongs to) is about to leave pNode: the part records
    // the node, the bar's window rectangle in its parent's client coordinates and its share.
    virtual void StorePlacement(CKvoPBarContainer* pNode, CKvoPDockingControlBar* pBar,
                                CKvoPBaseTabbedBar* pTabbedBar = nullptr);
    // Copies every field, the node references counted.
    virtual void CopyFrom(const CKvoPSitePlacement& other);
    // Lets go of the nodes (a node no longer needed leaves its tree).
    void ReleaseContainers();

    // The recorded nodes while they still exist and are in a tree; null otherwise.
    CKvoPBarContainer* GetContainer() const;
    CKvoPBarContainer* GetTabContainer() const;
    void SetTabbedIds(const std::vector<int>& ids) { tabbedIds = ids; }

    CRect rect{0, 0, 30, 30};
    int percent = 50;
    BOOL isFirst = TRUE;
    std::vector<int> tabbedIds;

private:
    struct Ref {
        CKvoPBarContainer* node = nullptr;
        UINT64 serial = 0;
    };
    static CKvoPBarContainer* Live(const Ref& ref);
    static void Hold(Ref& ref, CKvoPBarContainer* pNode);
    static void Drop(Ref& ref);
    Ref m_container, m_tabContainer;
};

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
    CKvoPSitePlacement docked;         // the node of a group docked in a frame
    CKvoPSitePlacement floating;       // the node of a group floating frame

    // The docked part (alignment, slider, node record) or the floating part (floating
    // rectangle, frame, node record) of another record.
    void CopyFrom(const CKvoPRecentPlacement& other, BOOL bDocked);
    void CopyAll(const CKvoPRecentPlacement& other) { *this = other; }
    // The slider the bar was last docked with, while it exists.
    CKvoPSlider* GetRecentSlider() const;
};

// The outline that follows a bar or a floating frame dragged in standard mode. It draws on
// the desktop with an inverted frame; its rectangles are kept so that the state is known
// without looking.
//
// Over a docked pane's caption or tab area the outline previews the tab the drop would make:
// a tabbed pane that shows its tab strip gets a placeholder tab at its end (the placeholder
// pane stands in for the dragged pane), any other pane a tab-shaped outline over it. Moving
// away removes the preview again. While smart docking shows its markers, the tab-shaped
// outline is the markers' highlight in the shape of a tab, and a dragged floating frame
// hides while a preview stands for it.
//
// While an outline is on the screen the dock manager keeps the dock site's window updates
// locked; ending the outline (drop, cancel, Esc) releases them.
class CKvoPDragOutline {
public:
    CKvoPDragOutline() = default;
    CKvoPDragOutline(const CKvoPDragOutline&) = delete;
    CKvoPDragOutline& operator=(const CKvoPDragOutline&) = delete;
    // Removes a preview still shown, destroys and deletes the placeholder pane.
    virtual ~CKvoPDragOutline();

    // pDragged: the control bar or the floating frame that is dragged.
    void Init(CWnd* pDragged, CKvoPDockManager* pManager);
    void Reset();
    // Follows the cursor; a move shorter than the system drag distance before any outline
    // exists is ignored unless forced.
    void TrackOutline(BOOL bForce = FALSE);
    // Erases the outline; a tab preview stays (tabPreviewKept) unless dropped. Dropped: the
    // preview goes, the rectangles are emptied and currentTarget becomes lastTarget.
    void EndOutline(BOOL bDropped);
    BOOL IsDragging() const { return dragging; }

    // Draws (or, with bErase, erases) the tab-shaped outline over the pane.
    void DrawTabOutline(CKvoPDockingControlBar* pPane, BOOL bErase);
    // A placeholder tab with the dragged window's caption at the end of the tabbed pane's tab
    // window; the rectangle outline is erased first unless bOutlineErased. Only when no
    // preview is shown.
    void ShowTabPreview(CKvoPBaseTabbedBar* pTabbedBar, BOOL bOutlineErased);
    // The preview of a drop that makes the dragged pane a tab of pTarget (see above); nothing
    // when a preview is shown already.
    void ShowDropIntoPane(CKvoPDockingControlBar* pTarget);
    // Removes the placeholder tab (when the tab at previewTabIndex still is the placeholder)
    // or erases the tab outline; pTarget null: the pane that shows the preview. A floating
    // frame hidden for the preview shows again unless bShowDragged is FALSE (a drop that is
    // about to empty it).
    void RemoveTabPreview(CKvoPDockingControlBar* pTarget, BOOL bShowDragged = TRUE);
    // The dragged floating frame is hidden for a preview.
    BOOL IsDraggedHidden() const { return m_hDraggedHidden != nullptr; }
    // The body, the tab and the junction of the tab-shaped outline over a pane's window
    // rectangle, with the tabs on top or below.
    static void CalcTabOutlineRects(const CRect& rectPane, BOOL bTabsOnTop, CRect rects[3]);

    CPoint lastPoint{-1, -1};
    CRect dragRect;  // the floating position, screen coordinates
    CRect dockRect;  // the expected docked position, screen coordinates
    BOOL dragging = FALSE;
    int lineWidth = 4;
    CKvoPDockingControlBar* lastTarget = nullptr;     // under the cursor when the drag ended
    CKvoPDockingControlBar* tabTarget = nullptr;      // shows the tab preview
    CKvoPDockingControlBar* currentTarget = nullptr;  // would receive the drop as a tab
    BOOL tabPreviewKept = FALSE;
    int previewTabIndex = -1;  // the placeholder's tab; -1: no preview
    BOOL outlineOnly = FALSE;  // the preview is the tab-shaped outline
    CKvoPDockingControlBar* placeholder = nullptr;
    CRect tabOutline[3];  // the tab-shaped outline on screen now (empty when none)

private:
    void DrawOutlineRect(const CRect& rectOld, const CRect& rectNew, BOOL bFirst, int nNewWidth, int nOldWidth);
    // Erases the rectangle outline on screen, if any.
    void EraseOutlineRect();
    void CreatePlaceholder();
    // The markers of smart docking when they are up for this drag; null otherwise.
    CKvoPSmartDockingManager* LiveSmartDocking() const;
    // Runs a change of a tab window with window updates unlocked, so that it is painted.
    void WithUpdatesUnlocked(const std::function<void()>& change);
    HWND m_hDraggedHidden = nullptr;  // the floating frame hidden for a preview
    BOOL m_bTabHighlight = FALSE;     // the tab-shaped outline is the markers' highlight
    CWnd* m_pDragged = nullptr;
    CKvoPDockManager* m_pManager = nullptr;
    HWND m_hTabTarget = nullptr;  // the window of tabTarget
    CRect m_rectShown;            // what is on screen now
    int m_nShownWidth = 0;
};
