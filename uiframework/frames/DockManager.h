// CKvoPDockManager: the docking layout of one frame. The frame embeds one and forwards every
// docking request to it: it creates the edge dock bars, keeps the docked bars in layout
// order, finds the bar or edge under the mouse while something is dragged, lays the docked
// bars out inside the frame's client area and leaves clientRect for the frame's view.
//
// The order of `bars` is the order in which the edges take their space: EnableDocking
// appends the dock bars top, bottom, left, right; what is added after them is placed inside
// them, each against its own edge.
//
// Floating frames register here when they are created; while one moves, OnMoveMiniFrame
// decides whether it docks (after the hover delay, never with Ctrl held). Auto-hide is
// offered on the edges where the frame added an auto-hide dock bar.
#pragma once
#include <windows.h>
#include <functional>
#include <memory>
#include <utility>
#include <vector>
#include "platform/Frame.h"
#include "uiframework/frames/DockingDefs.h"
#include "uiframework/frames/SmartDockingManager.h"

class CKvoPAutoHideDockBar;
class CKvoPAutoHideToolBar;
class CKvoPBaseControlBar;
class CKvoPControlBar;
class CKvoPDockBar;
class CKvoPDockingControlBar;
class CKvoPMiniFrameWnd;
class CKvoPSlider;
struct KvoDockLayout;
struct KvoSliderRecord;

class CKvoPDockManager : public CObject {
public:
    CKvoPDockManager();
    ~CKvoPDockManager() override;
    CKvoPDockManager(const CKvoPDockManager&) = delete;
    CKvoPDockManager& operator=(const CKvoPDockManager&) = delete;

    // --- Process-wide settings ---
    static int s_nDockSensitivity;   // 15 pixels
    static int s_nDockBarWaitMs;     // 200
    static int s_nPaneWaitMs;        // 220
    static BOOL s_bLayoutSuspended;  // blocks every layout while a saved layout is rebuilt
    static BOOL s_bRestoring;        // dock bars use saved row numbers
    static int GetDockMode() { return s_nDockMode; }
    // 128 (smart docking alone) is stored as 129.
    static void SetDockMode(int nMode) {
        s_nDockMode = nMode == KvoDockSmart ? KvoDockSmart | KvoDockImmediate : nMode;
    }

    // --- Dock targets ---
    virtual CKvoPBaseControlBar* ControlBarFromPoint(CPoint point, int nSensitivity, DWORD& dwAlignment,
                                                     CRuntimeClass* pRTCBarType, const CKvoPBaseControlBar* pExclude);
    virtual CKvoPBaseControlBar* FindBarAtPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                CRuntimeClass* pRTCBarType, BOOL bVisibleOnly,
                                                const CKvoPBaseControlBar* pExclude);
    virtual CKvoPBaseControlBar* FindBarByID(UINT nID, BOOL bSearchFloating);
    virtual CKvoPDockBar* FindDockBar(DWORD dwAlignment, BOOL bOuter);
    virtual CKvoPDockBar* FindDockBarOfBar(CKvoPBaseControlBar* pBar);
    virtual void FixupDockBars();

    // --- Layout ---
    virtual void AdjustBarsLayout(BOOL bNotify = TRUE);
    virtual void AdjustDockingLayout(HDWP hdwp = nullptr);
    // A floating frame moves: TRUE keeps it floating (and moving); FALSE when it docked.
    // A dock target is taken only after the cursor stayed on it for the hover delay; the
    // frame's dock timer asks again while the cursor rests.
    virtual BOOL OnMoveMiniFrame(CWnd* pFrame);
    virtual void RefreshBarFrames();
    virtual BOOL ShowAllBars(BOOL bShow);
    // The floating frames of an inactive or minimized frame: with bShow FALSE the visible ones
    // are hidden (of a frame other than an MDI child only those holding a toolbar) and
    // remembered; with bShow TRUE the remembered ones that still hold a bar come back.
    virtual void HideFloatingFrames(BOOL bShow);
    // Cuts a docked rectangle (client coordinates) to the docked-size limit of clientRect;
    // TRUE when the limit was reached.
    virtual BOOL LimitBarToClientArea(CRect& rect, DWORD dwAlignment);

    // --- Binding and lists ---
    BOOL SetDockSite(CFrameWnd* pFrame) {
        m_pDockSite = pFrame;
        return TRUE;
    }
    CFrameWnd* GetDockSite() const { return m_pDockSite; }
    BOOL EnableDocking(DWORD dwAlignment);
    BOOL AddDockBar(DWORD dwAlignment, CRuntimeClass* pRTC, CKvoPDockBar** ppDockBar = nullptr);
    BOOL AddDockedBar(CKvoPBaseControlBar* pBar, BOOL bTail = TRUE, BOOL bAutoHide = FALSE,
                      BOOL bBeforeFirstTearable = FALSE);
    BOOL InsertDockedBar(CKvoPBaseControlBar* pBar, CKvoPBaseControlBar* pExisting, BOOL bAfter);
    void RemoveDockedBar(CKvoPBaseControlBar* pBar, BOOL bDestroy = FALSE, BOOL bAdjustLayout = FALSE,
                         BOOL bAutoHide = FALSE);
    BOOL IsPointNearDockSite(CPoint point, DWORD& dwAlignment, BOOL& bOuter);
    void DockControlBar(CKvoPBaseControlBar* pBar, UINT nDockBarID = 0, LPCRECT lpRect = nullptr);
    // --- Auto-hide (DockManagerAutoHide.cpp) ---
    // Puts the pane's button on a strip of the auto-hide dock bar of the edge (a new strip
    // unless pCurrBar is given); null when that edge has no auto-hide dock bar.
    CKvoPAutoHideToolBar* PutBarInAutoHide(CKvoPDockingControlBar* pBar, DWORD dwAlignment = 0,
                                           CKvoPAutoHideToolBar* pCurrBar = nullptr);
    // The edges that have an auto-hide dock bar.
    DWORD GetAutoHideAlignments() const;
    CKvoPAutoHideDockBar* FindAutoHideDockBar(DWORD dwAlignment) const;
    // Places an auto-hidden pane (slid in, behind its edge's strips) and its slider.
    void AlignAutoHideBar(CKvoPDockingControlBar* pPane);
    // Slides in every other shown auto-hidden pane.
    void HideAutoHideBars(CKvoPDockingControlBar* pExcept);
    void BringBarsToTop();
    // The rectangle a dragged bar or floating frame would dock in at the point (empty: none);
    // over a docked pane's caption or tab area no rectangle but that pane and bDrawTab.
    void CalcExpectedDockedRect(CWnd* pWndToDock, CPoint ptMouse, CRect& rectResult, BOOL& bDrawTab,
                                CKvoPDockingControlBar** ppTargetBar);
    // The docked pane whose caption or tab area is at the point, when the dragged bar may
    // become its tab; null otherwise.
    CKvoPDockingControlBar* FindTabDropTarget(CKvoPBaseControlBar* pDragged, CPoint point);
    BOOL BroadcastToFloatingFrames(UINT message, WPARAM wParam, LPARAM lParam);
    // While an outline is drawn over the dock site (DockManagerUpdates.cpp): bLock TRUE paints
    // out the floating frames and docked bars and locks the dock site's window updates (not
    // while smart docking shows its markers, which draw no outline); FALSE releases the lock.
    // updatesLocked keeps the last request.
    void FreezeUpdates(BOOL bLock);
    BOOL updatesLocked = FALSE;
    // --- Floating frames of this dock site ---
    // FALSE when the frame is already (or not) listed.
    BOOL AddMiniFrame(CKvoPMiniFrameWnd* pFrame);
    BOOL RemoveMiniFrame(CKvoPMiniFrameWnd* pFrame);
    // The first visible floating frame other than pExclude whose window holds the point.
    CKvoPMiniFrameWnd* FindMiniFrameAtPoint(CPoint point, const CWnd* pExclude = nullptr);
    const std::vector<CWnd*>& MiniFrames() const { return m_miniFrames; }
    // Topmost floating frames first.
    void ResortMiniFramesForZOrder();
    // Forgets the hover target of a moving floating frame.
    void ClearPendingDock();
    // OnMoveMiniFrame for a frame that holds a docking pane: the pane docks at the edge or
    // beside the pane the frame has rested over.
    BOOL OnMovePaneFrame(CKvoPMiniFrameWnd* pFrame, CKvoPDockingControlBar* pPane);
    void RaiseBarsOfSide(DWORD dwAlignment, BOOL bSkipTrailing);

    const std::vector<CKvoPBaseControlBar*>& Bars() const { return m_bars; }

    // --- Hiding bars as a whole and the bars' context menu (DockManagerBars.cpp) ---
    // Hides the visible elements of the list (and, while walking it, the visible floating
    // frames) and remembers them to be shown again.
    void HideBarsOfList(const std::vector<CKvoPBaseControlBar*>& list);
    // The frame enters or leaves print preview: its bars are hidden and shown again.
    void OnPrintPreviewChange(BOOL bPreview);
    // Every bar of the layout, dock bars' bars before their dock bar; with bIncludeAutoHide
    // the panes of the auto-hide sliders; only bars of exactly pClass when it is given.
    void CollectBars(std::vector<CKvoPBaseControlBar*>& list, BOOL bIncludeAutoHide, CRuntimeClass* pClass) const;
    // Appends one item per listed bar (toolbars first, then a separator and the others) and
    // the customize command; the items' ids map to their bars until a command is carried out.
    void BuildBarsMenu(HMENU hMenu, BOOL bToolbarsOnly);
    // The bars' context menu at a screen point, owned by the top-level frame.
    BOOL ShowBarsContextMenu(CPoint point);
    // A command of the bars' context menu: its check mark, or toggling its bar. FALSE for an
    // id that is not in the menu, so the frame's routing goes on.
    BOOL ProcessBarsMenuCommand(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    void OnBarsMenuClosed() { barsMenuOpen = FALSE; }
    BOOL IsInBarsMenu(UINT nID) const;

    BOOL barsMenuOpen = FALSE;
    BOOL barsMenuEnabled = FALSE;
    BOOL barsMenuToolbarsOnly = FALSE;
    UINT customizeCommandId = 0;
    CString customizeCommandText;
    // Hide all bars hides docking panes, sliders and floating frames too (the default).
    static BOOL s_bHideDockingPanesToo;

    // --- Saved layout ---
    // Writes the layout to "<section>KvoPDockManager-<index>" value "DockingCBAndSliders"
    // (section: the profile path, else the application's "KvoPDockManagers" section).
    BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = 0);
    // Reads it; a missing or damaged value answers FALSE and leaves nothing to restore.
    BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = 0);
    std::vector<BYTE> SaveLayout() const;
    BOOL LoadLayout(const BYTE* pData, size_t nSize);
    // The panes in auto-hide mode as the layout records them, and putting them back into
    // auto-hide mode at their edges after a layout was read.
    void CollectAutoHide(KvoDockLayout& layout) const;
    void RestoreAutoHidePanes(const KvoDockLayout& layout);
    // Rebuilds what the last successful load read (once all panes exist); nothing after a
    // failed load, so the frame keeps its default layout.
    void SetDockState();
    // What a frame keeps between runs: every toolbar and control bar of the dock site but the
    // menu bar (which the frame builds from its menu at each start) saves its own record, then
    // SaveState. LoadBarsState reads those records and the layout back and puts every bar
    // where it was saved; FALSE when nothing of the frame was stored or the layout is damaged.
    BOOL SaveBarsState(LPCWSTR lpszProfileName = nullptr, int nIndex = 0);
    BOOL LoadBarsState(LPCWSTR lpszProfileName = nullptr, int nIndex = 0);
    BOOL loadFailed = FALSE;
    BOOL restoreDisabled = FALSE;

    // Read and set directly by the frame.
    BOOL enabled = TRUE;
    BOOL layoutDisabled = FALSE;
    BOOL printPreview = FALSE;
    BOOL allBarsHidden = FALSE;
    BOOL inDockingLayout = FALSE;
    BOOL inBarsLayout = FALSE;
    BOOL bottomReserve = FALSE;
    // The markers of smart docking, made for the dock site on first use and again after the
    // look changed; null without a dock site window.
    CKvoPSmartDockingManager* GetSmartDockingManager();
    std::unique_ptr<CKvoPSmartDockingManager> smartDocking;
    CRect clientRect;  // left for the view; client coordinates of the dock site
    CRect outerRect;   // inside the edge dock bars only
    DWORD enabledAlignment = 0;

    // Positions a rectangle against the matching edge of the work rectangle.
    static void AlignRect(CRect& rect, const CRect& rectWork, DWORD dwAlignment, BOOL bDocksToFrameEdge);

protected:
    std::vector<CKvoPBaseControlBar*> m_bars;
    std::vector<CKvoPBaseControlBar*> m_autoHideSliders;
    std::vector<CKvoPBaseControlBar*> m_hiddenBars;
    std::vector<HWND> m_hiddenWindows;     // floating frames hidden with the bars
    std::vector<CWnd*> m_miniFrames;       // the floating frames of this dock site
    std::vector<HWND> m_hiddenMiniFrames;  // floating frames hidden while the frame is inactive
    std::vector<std::pair<UINT, CKvoPBaseControlBar*>> m_barsMenuMap;
    const void* m_pSmartDockingLook = nullptr;  // the look the markers were made under
    int m_nSmartDockingLookSwitch = 0;
    CFrameWnd* m_pDockSite = nullptr;
    std::unique_ptr<KvoDockLayout> m_pLoaded;
    // The bars whose own records the layout saves and loads beside it.
    void ForEachOwnRecord(const std::function<void(CKvoPBaseControlBar*)>& each);
    // The control bars of the dock site that keep records of their own, docked or floating:
    // all but docking panes (the layout places them) and the menu bar.
    std::vector<CKvoPControlBar*> FrameBars() const;
    // Bars restored from their own records go back to their recent places.
    void ReplaceRestoredBars();
    // A docked group as a layout stored it: a new default slider with the stored tree, its
    // inner sliders where they were and the panes that still exist bound into it by id;
    // null when none of them exists. The group is not in the list yet.
    CKvoPSlider* ReplayGroup(const KvoSliderRecord& record,
                             const std::function<CKvoPDockingControlBar*(int)>& paneById);
    // Once the group is listed: its layout, its sliders at their stored places and its
    // tabbed panes made again.
    void FinishReplayedGroup(CKvoPSlider* pSlider, const KvoSliderRecord& record);
    // The dock target a moving floating frame hovers over, and since when.
    CKvoPBaseControlBar* m_pPendingTarget = nullptr;
    int m_nPendingKind = 0;
    DWORD m_dwPendingSince = 0;
    BOOL m_bHoldsUpdateLock = FALSE;  // the system's one update lock is ours

    static int s_nDockMode;
};
