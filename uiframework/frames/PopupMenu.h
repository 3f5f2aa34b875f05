// CKvoPPopupMenu: the window that shows one level of a drop-down or context menu: a
// borderless, topmost popup that never takes the activation, filled by one
// CKvoPPopupMenuBar. Nested sub-menus are further popups whose parent button lies in the bar
// of the popup below them.
//
// A popup deletes itself when its window is destroyed. Closing a sub-menu (Escape) closes
// only that level; a command, a click outside or the destruction of the first level closes
// the whole chain.
//
// One popup chain is active per process (GetActiveMenu): the frames route keys and clicks to
// it while it is open.
#pragma once
#include <windows.h>
#include "platform/Wnd.h"
#include "uiframework/frames/PopupMenuBar.h"

class CFrameWnd;
class CKvoPToolbarMenuButton;
class CKvoPMenuPage;

// The accessibility messages of popup menus: "KvoM_GETOBGECT" goes to the top frame with a
// KvoAccessibleRequest (lParam) when a client asks a popup for its object; "KvoM_ACCHITTEST"
// (lParam: a screen point, x low and y high word, unsigned) answers the index of the item there
// (-1: none); "KvoM_ACCGETSTATE" (wParam: an item index) answers that item's style bits (-1 for
// an index outside the items). The menu bar answers "KvoM_ACCHITTEST" as well.
extern const UINT KVO_M_GETOBGECT;
extern const UINT KVO_M_ACCHITTEST;
extern const UINT KVO_M_ACCGETSTATE;

// What a popup asks its top frame for an accessibility client.
struct KvoAccessibleRequest {
    CWnd* pWnd = nullptr;        // the popup
    WPARAM wParam = 0;           // the first argument of the client's request
    LONG lObjectId = 0;          // the object asked for (OBJID_CLIENT)
    DWORD dwKind = 0;            // 1 for popup menus
    HMENU hOwnedMenu = nullptr;  // the menu built for accessibility clients, or null
};

class CKvoPPopupMenu : public CWnd {
    DECLARE_DYNCREATE(CKvoPPopupMenu)
public:
    enum DropDirection { DROP_NONE = 0, DROP_DOWN = 1, DROP_UP = 2, DROP_RIGHT = 3, DROP_LEFT = 4 };
    enum HitArea { MENU_AREA = 0, SHADOW_RIGHT = 1, SHADOW_BOTTOM = 2, LOGO = 3, OUTSIDE = 4, TEAROFF_CAPTION = 5 };
    // How popups open: at once, unfolding from a corner by rows and columns, sliding down by
    // rows, or fading in over what lies below.
    enum AnimationType { NO_ANIMATION = 0, UNFOLD = 1, SLIDE = 2, FADE = 3 };

    CKvoPPopupMenu();
    // A popup the menu page opens to edit a context menu: it has a small caption with the
    // text, stays where it is put, and tells the page when it goes.
    CKvoPPopupMenu(CKvoPMenuPage* pCustPage, LPCWSTR lpszTitle);
    ~CKvoPPopupMenu() override;

    // Creates and shows the popup at (x, y) in screen coordinates (-1, -1: 5 pixels into the
    // parent's client area). With bOwnMessage the parent window gets the commands. FALSE when
    // the window could not be made or the frame refused it (the object is then deleted).
    virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE, BOOL bOwnMessage = FALSE);
    virtual CKvoPPopupMenuBar* GetMenuBar() { return &m_wndMenuBar; }
    virtual BOOL InCommand() { return m_wndMenuBar.InCommand(); }
    // The opening animation is over and no scrolling runs.
    BOOL IsIdle() const { return m_bAnimationIsDone && m_iScrollMode == 0; }

    // The animation of the popups opened from now on (none by default). A popup on a remote
    // display opens without one, and one on a screen of 8 bits per pixel or fewer does not
    // fade; customization mode opens popups at once as well.
    static void SetAnimationType(AnimationType type) { s_AnimationType = type; }
    static AnimationType GetAnimationType() { return s_AnimationType; }
    // Popups opened from now on cast a shadow (on by default).
    static void SetMenuShadows(BOOL bOn) { s_bMenuShadows = bOn; }
    static BOOL AreMenuShadows() { return s_bMenuShadows; }
    static const UINT kAnimationStepTime = 30;  // milliseconds per animation step
    // The animation this popup runs (NO_ANIMATION once it is done or when it had none).
    AnimationType GetRunningAnimation() const { return m_bAnimationIsDone ? NO_ANIMATION : m_AnimationType; }
    // The part of the popup (shadow included) the animation has uncovered, and the fade share.
    CSize GetAnimationSize() const { return m_AnimSize; }
    int GetFadePercent() const { return m_iFadePercent; }
    BOOL IsAnimatingRightward() const { return m_bAnimateRight; }
    BOOL IsAnimatingDownward() const { return m_bAnimateDown; }
    CSize GetFinalSize() const { return m_FinalSize; }
    // One animation step, as the animation timer runs it; steps counts the step times passed.
    void AnimationStep(int steps);

    // Announces the popup to the frame (which may refuse: the popup is then closed).
    static BOOL ActivatePopupMenu(CFrameWnd* pTopFrame, CKvoPPopupMenu* pPopupMenu);
    // The open popup chain's active level, or null.
    static CKvoPPopupMenu* GetActiveMenu() { return s_pActivePopupMenu; }
    static void SetActiveMenu(CKvoPPopupMenu* pMenu) { s_pActivePopupMenu = pMenu; }
    // The popup that runs a tracked (context-manager) menu, or null.
    static CKvoPPopupMenu* GetTrackedMenu() { return s_pTrackedPopupMenu; }

    // The shadow is taken again from what lies under it, after the windows there changed:
    // when lpRect (screen coordinates, or null for always) meets a shadow strip, the popup
    // shrinks by its shadow for the windows under the strips to repaint, drops the shadow it
    // kept and grows back. UpdateAllShadows does it for every level of the open chain.
    void UpdateShadow(LPCRECT lpRect = nullptr);
    static void UpdateAllShadows(LPCRECT lpRect = nullptr);
    int GetShadowSize() const { return m_iShadowSize; }

    // Closes this level; bSetFocusToBar gives the focus back to the parent toolbar.
    void CloseMenu(BOOL bSetFocusToBar = FALSE);
    CKvoPPopupMenu* GetParentPopupMenu() const;
    CKvoPToolBar* GetParentToolBar() const;
    CKvoPToolbarMenuButton* GetSelItem();
    CKvoPToolbarMenuButton* GetParentButton() const { return m_pParentBtn; }

    int InsertItem(const CKvoPToolbarMenuButton& button, int iInsertAt = -1);
    int InsertSeparator(int iInsertAt = -1);
    int GetMenuItemCount() const;
    CKvoPToolbarButton* GetMenuItem(int iIndex) const;
    BOOL RemoveItem(int iIndex);
    void RemoveAllItems();
    int HitTest(CPoint ptScreen) const;
    BOOL PostCommand(UINT uiCommandID);
    void CloseSubMenus();
    // Opens the same popup again with every item, the rarely used ones too (only a popup
    // hanging from a menu button); from now on menus show all their items until the menus
    // close. Posting WM_KVO_SHOWALLCOMMANDS to the popup does it once the current message is
    // handled.
    void ShowAllCommands();
    static const UINT WM_KVO_SHOWALLCOMMANDS = WM_APP + 0x121;
    // A Windows menu rebuilt from the items for accessibility clients (kept by the popup and
    // destroyed with it); FALSE when it cannot be built.
    BOOL CreateMenuHandle();
    void DestroyOwnedMenu();
    HMENU GetOwnedMenu() const { return m_hOwnedMenu; }
    // Lays the popup out at its location: inside the work area, flipped to the other side when
    // it does not fit, scrollable when taller than the work area.
    virtual void RecalcLayout();
    BOOL StaysOpenOnOutsideClick() const { return FALSE; }
    BOOL IsScrollable() const { return m_bScrollable; }
    BOOL IsScrollUpAvailable() const;
    BOOL IsScrollDownAvailable() const;
    int GetDropDirection() const { return m_DropDirection; }
    // Scrolls one row (-1 up, 1 down) as the scroll buttons do.
    void ScrollRows(int nRows);
    // Moves the first visible row so that the bar's hot item is shown.
    void EnsureHotItemVisible();
    HMENU GetHMenu() const { return m_hMenu; }

    // --- tearing the menu off
    // A popup whose parent button carries a tear-off id shows a 10-pixel caption at its top;
    // dragging the mouse out of it while pressed tears the menu off at that point.
    CRect GetTearOffCaptionRect() const { return m_rectTearOffCaption; }
    // The caption's tooltip (tool id 1), made with the caption; null without a caption.
    HWND GetTearOffToolTip() const { return m_hwndTearOffTip; }
    // The caption is pressed and holds the mouse until it is dragged out or released.
    BOOL IsTearOffTracking() const { return m_bTearOffTracking; }
    // The caption is drawn highlighted: pressed, or while its tooltip shows.
    BOOL IsTearOffCaptionActive() const { return m_bIsTearOffCaptionActive; }
    // Tears the menu off at the screen point into the parent button id's bar. A bar the frame
    // has from before comes to the point and this menu closes. Else a new one from
    // CreateTearOffBar, kept among the frame's torn-off bars, floats there and follows the mouse
    // until the release places it (TRUE; this menu is closed and gone) or the right button or
    // Esc cancel (FALSE; the bar is deleted and the menu shows again). FALSE, with no bar kept
    // and the menu open, when the frame refuses it or the bar cannot float.
    virtual BOOL TearOff(CPoint ptScreen);
    // A toolbar named after the menu with one button per item of the menu: separators (none at
    // the end), sub-menus (their text up to a tab), commands (text shown when the command has no
    // image); recent files, system commands, window and high ids are left out. The caller owns
    // it; null when it cannot be made.
    virtual CKvoPToolBar* CreateTearOffBar(CFrameWnd* pWndMain, UINT uiID, LPCWSTR lpszName);

    // --- fields
    BOOL m_bAutoDestroyParent = TRUE;
    CWnd* m_pMessageWnd = nullptr;
    CKvoPToolbarMenuButton* m_pParentBtn = nullptr;
    int m_DropDirection = DROP_NONE;
    BOOL m_bAutoDestroy = TRUE;
    BOOL m_bTrackMode = FALSE;
    BOOL m_bRightAlign = FALSE;
    BOOL m_bShown = FALSE;
    BOOL m_bDestroyed = FALSE;
    int m_iMaxWidth = -1;
    // The popup is a toolbar's add-or-remove-buttons menu (its chevron's menu).
    BOOL m_bQuickCustomize = FALSE;

protected:
    BOOL InitMenuBar();
    // For a popup whose whole content is its own bar (a colour, calendar or calculator bar),
    // once the bar is created: the popup's parent owns the bar, which shows tooltips, no menu
    // items are imported, and the popup is announced and laid out. -1 when that fails.
    int InitOwnBar();
    // The end of making a torn-off copy of such a bar: titled, with tooltips, docking anywhere.
    static CKvoPToolBar* FinishTearOffBar(CKvoPToolBar* pBar, LPCWSTR lpszName);
    // The bar this popup shows (GetMenuBar), also from const members.
    CKvoPPopupMenuBar& Bar() const { return *const_cast<CKvoPPopupMenu*>(this)->GetMenuBar(); }
    void UpdateScrollLayout();
    // The menu as it looks when shown: shadow, border and scroll buttons (the bar paints itself).
    void DrawMenu(CDC* pDC);
    // One animation frame: the uncovered part of the painted menu over the screen below, or the
    // two blended; nothing when the pictures cannot be made.
    void DrawAnimation(CDC* pDC);
    BOOL PrepareAnimationPictures(CDC* pDC);
    void FreeAnimationPictures();
    void PostNcDestroy() override;
    int OnCreate(LPCREATESTRUCT lpcs);
    void OnDestroy();
    void OnPaint();
    void OnSize(UINT nType, int cx, int cy);
    void OnTimer(UINT_PTR nIDEvent);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    LRESULT OnMouseActivate(WPARAM, LPARAM) { return MA_NOACTIVATE; }
    LRESULT OnActivateApp(WPARAM wParam, LPARAM);
    LRESULT OnShowAllCommands(WPARAM, LPARAM);
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    LRESULT OnAccHitTest(WPARAM wParam, LPARAM lParam);
    LRESULT OnAccGetState(WPARAM wParam, LPARAM lParam);
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Makes the caption's tooltip once, or moves its tool to the caption.
    void UpdateTearOffToolTip();

    CKvoPPopupMenuBar m_wndMenuBar;
    HMENU m_hMenu = nullptr;
    CPoint m_ptLocation{0, 0};
    CPoint m_ptLocationInitial{0, 0};
    CSize m_FinalSize{0, 0};
    int m_iMaxHeight = -1;  // the bar's visible height while scrollable
    BOOL m_bScrollable = FALSE;
    CRect m_rectScrollUp{0, 0, 0, 0}, m_rectScrollDn{0, 0, 0, 0};
    int m_iScrollMode = 0;
    int m_iScrollBtnHeight = 0;
    int m_iShadowSize = 0;
    CBitmap m_bmpShadowRight, m_bmpShadowBottom;
    BOOL m_bLocked = FALSE;
    CRect m_rectTearOffCaption{0, 0, 0, 0};
    BOOL m_bTearOffTracking = FALSE;
    BOOL m_bIsTearOffCaptionActive = FALSE;
    HWND m_hwndTearOffTip = nullptr;
    HMENU m_hOwnedMenu = nullptr;

    AnimationType m_AnimationType = NO_ANIMATION;
    BOOL m_bAnimationIsDone = TRUE;
    CSize m_AnimSize{0, 0};
    BOOL m_bAnimateRight = TRUE, m_bAnimateDown = TRUE;
    int m_iFadePercent = 0;
    DWORD m_dwLastAnimationTick = 0;
    // The screen below the popup, the fully painted menu and the blend of both (fade only);
    // 32-bit sections the size of the popup with its shadow.
    CBitmap m_bmpScreen, m_bmpMenu, m_bmpFade;
    DWORD *m_pScreenBits = nullptr, *m_pMenuBits = nullptr, *m_pFadeBits = nullptr;

    static AnimationType s_AnimationType;
    static BOOL s_bMenuShadows;
    CKvoPMenuPage* m_pMenuCustomizationPage = nullptr;
    CString m_strCaption;
    static CKvoPPopupMenu* s_pActivePopupMenu;
    static CKvoPPopupMenu* s_pTrackedPopupMenu;

    DECLARE_MESSAGE_MAP()
};

// Makes a floating torn-off palette bar keep the width of one palette row, so that its
// buttons wrap into nRows rows; nothing for a bar that does not float.
void KvoWrapFloatingPalette(CKvoPToolBar* pBar, int nRows);

// The work area of the monitor nearest to the point (the desktop's work area when the
// monitors cannot be asked).
CRect KvoGetWorkAreaNear(CPoint pt);
