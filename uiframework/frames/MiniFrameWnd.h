// CKvoPMiniFrameWnd: the small popup window a control bar lives in while it floats. It draws
// its own caption and borders through the active look, moves itself with its own mouse loop
// (its caption answers HTCLIENT, so the frame gets ordinary mouse messages), resizes a held
// toolbar when a border is dragged, can roll itself up to its caption while the cursor is
// away, and closes itself when its bar leaves.
//
// Ownership: a floating frame owns itself (the object is deleted when its window is gone)
// and refers to its bar by window handle only; a bar whose window is gone counts as none.
//
// While the frame moves, the bar's docking mode decides what happens: in immediate mode the
// window follows the cursor and the dock manager docks it once it has hovered over a dock
// bar long enough (dock timer 4 keeps asking while the cursor rests); in standard mode an
// outline follows and the drop decides; Ctrl held never docks. See MiniFrameMove.cpp.
#pragma once
#include <windows.h>
#include <memory>
#include <vector>
#include "platform/Wnd.h"
#include "uiframework/frames/DockingUtilities.h"

class CDC;
class CKvoPBaseControlBar;
class CKvoPCaptionButton;
class CKvoPControlBar;
class CKvoPDockManager;
class CKvoPDockingControlBar;
class CKvoPSmartDockingManager;
struct KvoSliderRecord;

// Caption-button flags of a floating frame.
enum KvoMiniFrameButtons : DWORD {
    KvoMiniFramePin = 0x01,
    KvoMiniFrameClose = 0x02,
    KvoMiniFrameButton8 = 0x04,
    KvoMiniFrameMenu = 0x10,
};

// Hit codes of the caption buttons of a floating frame.
enum KvoMiniFrameHit : UINT {
    KvoMiniHitButton8 = HTMINBUTTON,  // 8
    KvoMiniHitPin = HTMAXBUTTON,      // 9
    KvoMiniHitClose = HTCLOSE,        // 20
    KvoMiniHitMenu = 25,
};

// The state a floating frame keeps in a saved docking layout (all 32-bit little-endian).
struct KvoMiniFrameRecord {
    DWORD style = WS_POPUP;
    CRect rect;  // for a rolled-up frame the bottom is top + unrolled height
    BOOL visible = FALSE;
    int barId = 0;
    DWORD buttons = 0;
    BOOL pinned = FALSE;
    // A frame of panes floating together also keeps its tree of panes and sliders: the root
    // and the pane list of this record (null for a frame of one bar).
    std::shared_ptr<KvoSliderRecord> group;
    // A stored window style keeps only what a floating frame may have.
    static DWORD SafeStyle(DWORD stored);
};

class CKvoPMiniFrameWnd : public CWnd {
    DECLARE_DYNCREATE(CKvoPMiniFrameWnd)
public:
    CKvoPMiniFrameWnd();
    ~CKvoPMiniFrameWnd() override;

    // --- Queries ---
    virtual BOOL CanDockTo(CKvoPBaseControlBar* pTarget);
    // The cursor is inside the window and the window under it is this frame.
    virtual BOOL IsCursorOverFrame() const;
    // The cursor is outside the window and the frame is not pinned.
    virtual BOOL CanRollUp() const;
    virtual int GetCaptionHeight() const { return m_nCaptionHeight; }
    virtual BOOL CanBeAttached() const;
    // FALSE while Ctrl is held; TRUE without a dock manager; else whether the bar would dock
    // at the cursor.
    virtual BOOL CanDockUnderCursor();
    virtual int GetBarCount() const;
    virtual int GetVisibleBarCount() const;
    // The held bar, or null when there is none or its window is gone.
    virtual CKvoPBaseControlBar* GetFirstBar() const;
    virtual CKvoPBaseControlBar* GetFirstVisibleBar() const;
    // A bar of the frame was shown or hidden: the frame shows and hides with it.
    virtual void OnShowControlBar(CKvoPBaseControlBar* pBar, BOOL bShow);
    // Every bar the frame holds (the held bar; a group frame's panes).
    virtual std::vector<CKvoPBaseControlBar*> GetBars() const;
    // The held bar's docking mode; the process default without a bar.
    virtual int GetDockingMode() const;
    virtual void GetCaptionText(CString& strText) const;
    // 3 pixels on each side for a toolbar frame; the system frame widths otherwise.
    virtual void CalcBorderSize(CRect& rectBorderSize) const;
    // Window coordinates.
    virtual void GetCaptionRect(CRect& rectCaption) const;
    // The non-client hit code of a screen point; with bDetectCaption the caption strip
    // answers HTCAPTION, else its buttons or HTCLIENT (so the frame drags itself).
    virtual LRESULT HitTest(CPoint point, BOOL bDetectCaption);
    virtual CKvoPBaseControlBar* BarFromPoint(CPoint point, int nSensitivity, BOOL bVisibleOnly);

    // --- Holding bars ---
    virtual void AddControlBar(CKvoPBaseControlBar* pBar);
    // The frame closes itself when it becomes empty: at once with bDestroyNow, else on the
    // next message-loop turn (hidden instead of destroyed with bHide).
    virtual void RemoveControlBar(CKvoPBaseControlBar* pBar, BOOL bDestroyNow = FALSE, BOOL bHide = FALSE);
    virtual void ReplaceControlBar(CKvoPBaseControlBar* pBarOrg, CKvoPBaseControlBar* pBarReplaceWith);
    virtual void RemoveInvalidBars();
    virtual void SetCaptionButtons(DWORD dwButtons);
    DWORD GetCaptionButtons() const { return m_dwCaptionButtons; }
    CKvoPCaptionButton* FindButton(UINT nHit) const;
    CKvoPCaptionButton* ButtonFromPoint(CPoint ptScreen) const;
    const std::vector<CKvoPCaptionButton*>& CaptionButtons() const { return m_buttons; }
    // The tooltip of the caption buttons (MiniFrameTips.cpp): tool i + 1 for the i-th button.
    HWND GetToolTipWnd() const { return m_hToolTip; }
    static CString GetButtonTipText(UINT nHit);

    // --- Layout ---
    // The client area takes the held bar's fixed layout; the position stays.
    virtual void SizeToContent();
    virtual void ArrangeBars();
    virtual void RecalcLayout();
    virtual void OnBarMoved(CKvoPBaseControlBar* pBar, int dx, int dy);
    virtual void RecalcCaptionHeight();
    virtual void CalcMinSize(CSize& sizeBase, MINMAXINFO* lpMMI);

    // --- Docking and moving (MiniFrameMove.cpp) ---
    // Docks because the dock manager chose a target: kind 0 none, 1 dock into the target,
    // 2 attach as a tab. TRUE means "keep moving" (nothing docked).
    virtual BOOL DockToTarget(int nKind, CKvoPBaseControlBar* pTarget, int nMethod);
    // Double-click on the caption: the bar goes back to its recent docked place.
    virtual void DockToRecentPos();
    // End of a drag: the bar that came back docked (or null) and whether the frame docked.
    virtual CKvoPBaseControlBar* DockFrame(BOOL& bDocked);
    virtual CKvoPBaseControlBar* DockByMouse(BOOL& bDocked);
    virtual void EnterDragMode(HWND hWndCompanion = nullptr);
    // Ends the frame's own drag without docking: capture, flags, dock timer and outline.
    void EndMoving();
    // The dock manager's hover wait: timer 4, replacing a running one.
    void StartDockTimer(UINT nElapse);
    void StopDockTimer();
    // The cursor position the drag measures from (a bar that floats during its drag).
    void SetDragStart(CPoint ptScreen) { m_ptLastCursor = m_ptPress = ptScreen; }
    virtual void OnCapture(BOOL bCaptured);
    virtual void StoreRecentFloatingInfo();
    // Places a toolbar torn off a menu: the frame follows the mouse until a click places it
    // (TRUE); the right button or Esc cancel (FALSE) and the torn-off bar is destroyed.
    static BOOL TrackTearOff(CKvoPMiniFrameWnd* pFrame, CWnd* pWndSource);

    // --- Smart docking ---
    // On the first real move in smart mode: the dock site's markers show for this frame.
    void StartMarkers();
    // Immediate mode with markers up: places the central group and, while a marker is hot,
    // shows the place the bar would take. TRUE when a marker is hot (the frame stays).
    BOOL TrackMarkers(CKvoPSmartDockingManager* pMarkers, CPoint ptCursor);
    // The drop with markers up: docks the bar at the side of the hot marker and stops them.
    CKvoPBaseControlBar* DockByMarker(CKvoPSmartDockingManager* pMarkers, BOOL& bDocked);
    // The tab preview stands for a drop into pTarget (none: any preview goes).
    void ShowTabDrop(CKvoPDockingControlBar* pTarget);
    // Docks what the frame holds at a side of the dock site: at the outer edge, or inside the
    // bars docked there. TRUE when it docked.
    virtual BOOL DockAtFrameSide(DWORD dwSide, BOOL bOuterEdge);
    // Where a window dragged over this frame would land in it (screen coordinates; empty:
    // nowhere), or the pane it would become a tab of. A frame of one bar takes no drop.
    virtual void CalcExpectedDockedRect(CWnd* pWndToDock, CPoint point, CRect& rect, BOOL& bDrawTab,
                                        CKvoPDockingControlBar** ppTarget) {
        rect.SetRectEmpty();
        bDrawTab = FALSE;
        if (ppTarget) *ppTarget = nullptr;
        (void)pWndToDock;
        (void)point;
    }
    // A central side marker over a docked pane: what the frame holds docks beside it.
    virtual BOOL DockBesidePane(CKvoPDockingControlBar* pTarget, DWORD dwSide);
    // A drop that makes the frame's pane a tab of pTarget (smart docking's tab preview).
    virtual BOOL DockAsTabOf(CKvoPDockingControlBar* pTarget);

    // --- Caption buttons and closing ---
    virtual BOOL CanClose();
    virtual void CloseFrame();
    virtual void OnPressButton(UINT nHit);
    // The menu button shows released again once the menu it opened has closed.
    void ReleaseMenuButton();
    virtual void OnTrackCaptionButtons(CPoint ptScreen);
    virtual void StopCaptionButtonsTracking();

    // --- Roll-up ---
    virtual void StartRollUpTimer();
    virtual void StopRollUpTimer();
    virtual void OnCheckRollState();

    // --- Creation ---
    virtual BOOL Create(LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);
    // A popup owned by pParentWnd, which must be a framework frame with a dock manager.
    virtual BOOL CreateEx(DWORD dwStyleEx, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd);
    CKvoPDockManager* GetDockManager() const;
    CWnd* GetOwnerFrame() const { return m_hWndOwnerFrame ? CWnd::FromHandlePermanent(m_hWndOwnerFrame) : nullptr; }

    // --- Saved state ---
    virtual KvoMiniFrameRecord MakeRecord() const;
    // Creates the window from a stored record under pOwnerFrame; the style is masked.
    virtual BOOL CreateFromRecord(const KvoMiniFrameRecord& record, CWnd* pOwnerFrame);
    // A new (not yet created) floating frame of the kind a stored record names.
    static CKvoPMiniFrameWnd* NewForRecord(const KvoMiniFrameRecord& record);
    // Takes the bar of the stored id back in after a layout was read; destroys the frame when
    // that bar does not exist or may not float. TRUE when the bar was taken.
    virtual BOOL SetDockState(CKvoPDockManager* pDockManager);
    int GetSavedBarId() const { return m_nSavedBarId; }

    // --- State the tests and the dock manager read ---
    BOOL IsMoving() const { return m_bMoving; }
    BOOL IsRolledUp() const { return m_bRolledUp; }
    BOOL IsPinned() const { return m_bPinned; }
    void SetPinned(BOOL bPinned) { m_bPinned = bPinned; }
    BOOL HoldsToolbar() const { return m_bHoldsToolbar; }
    BOOL IsActive() const { return m_bActive; }
    const CKvoPDragOutline& DragOutline() const { return m_dragOutline; }
    void SetHideWhenEmpty(BOOL bHide) { m_bHideWhenEmpty = bHide; }
    // Where the bar goes back to when an immediate-mode drag is cancelled with Esc.
    CKvoPRecentPlacement m_restorePlacement;

    // --- Process-wide ---
    // Every live floating frame, in creation order.
    static const std::vector<HWND>& AllFrames();
    // The bar floating under this control id in any floating frame, or null.
    static CKvoPBaseControlBar* FindFloatingBarByID(UINT nID);
    static void AddRemoveBarFromGlobalList(CKvoPBaseControlBar* pBar, BOOL bAdd);
    static void GetFloatingBars(std::vector<CKvoPBaseControlBar*>& list);
    static void RedrawAll();
    // The registered message "KvoPMSG_CHECKEMPTYMINIFRAME".
    static UINT GetCheckEmptyMessage();
    // The frame whose own drag loop is running, if any.
    static BOOL s_bFloatingFrameMoving;

    static constexpr UINT_PTR kDockTimer = 4;
    static constexpr UINT_PTR kRollTimer = 5;
    static constexpr UINT kRollInterval = 250;
    static constexpr int kButtonSpacing = 4;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void PostNcDestroy() override;

    // Message handlers.
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnNcCalcSize(NCCALCSIZE_PARAMS* params);
    void OnNcPaint();
    BOOL OnSetCursor(UINT nHitTest);
    void OnNcMouseMove(CPoint ptScreen);
    void OnSizing(UINT nSide, LPRECT lpRect);
    void OnSize();
    void OnWindowPosChanging(WINDOWPOS* lpwndpos);
    void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
    BOOL OnNcActivate(BOOL bActive);
    void OnIdleUpdateCmdUI(WPARAM wParam);
    void OnSetFocusFrom(HWND hWndOld);
    void OnExitSizeMove();
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(CPoint point);
    void OnLButtonUp(CPoint point);
    void OnLButtonDblClk(CPoint point);
    void OnMouseMove(CPoint point);
    void OnChar(UINT nChar);
    void OnCancelMode();
    LRESULT OnMouseActivate();
    void OnContextMenu(CPoint point);
    void OnClose();
    void OnDestroy();
    // The empty-frame message: a frame left without bars goes (or hides, when asked to).
    virtual void OnCheckEmpty();

    void AddButton(UINT nHit);
    void ArrangeCaptionButtons();
    void RedrawButton(const CKvoPCaptionButton* pButton);
    void DeleteButtons();
    void DrawNonClient(CDC* pDC);
    BOOL IsCtrlDown() const { return ::GetKeyState(VK_CONTROL) < 0; }

    BOOL m_bSkipNextMove = FALSE;
    BOOL m_bActive = FALSE;
    int m_nCaptionHeight = 0;
    std::vector<CKvoPCaptionButton*> m_buttons;  // head first; laid out from the tail
    HWND m_hToolTip = nullptr;
    // Lays the tooltip's tools over the shown buttons (the caption lies above the client).
    void UpdateToolTips();
    // The caption's mouse moves reach the tooltip as moves over the client's coordinates.
    void RelayToToolTip(UINT message, CPoint ptScreen);
    BOOL OnToolTipText(NMHDR* pHeader);
    DWORD m_dwCaptionButtons = 0;
    CKvoPDockingControlBar* m_pDockTarget = nullptr;
    HWND m_hWndBar = nullptr;
    BOOL m_bMoving = FALSE;
    BOOL m_bMoved = FALSE;
    CPoint m_ptPress{-1, -1};
    CPoint m_ptLastCursor{-1, -1};  // the cursor at the last drag step
    int m_nDockKind = 0;
    HWND m_hMarkerPane = nullptr;  // the pane the central group stands over
    CSize m_sizeMinTrack;
    UINT m_nPressedHit = 0;
    UINT m_nHotHit = 0;
    CRect m_rectRedraw;  // while not empty, non-client painting is clipped to it
    UINT_PTR m_nDockTimerId = 0;
    UINT_PTR m_nRollTimerId = 0;
    BOOL m_bRolledUp = FALSE;
    int m_nUnrolledHeight = 0;
    BOOL m_bPinned = FALSE;
    CKvoPDragOutline m_dragOutline;
    BOOL m_bHideWhenEmpty = FALSE;
    HWND m_hWndOwnerFrame = nullptr;
    HWND m_hWndCompanion = nullptr;
    HWND m_hWndFocusToRestore = nullptr;
    BOOL m_bHoldsToolbar = TRUE;
    int m_nSavedBarId = 0;
    BOOL m_bInLayout = FALSE;
};
