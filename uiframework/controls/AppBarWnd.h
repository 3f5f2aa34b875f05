// CKvoPAppBarWnd: a top-level window that docks itself to an edge of the screen as the shell's
// application bars do. Docked, it reserves its strip of the screen (maximized windows leave it
// free), may hide itself to a 2-pixel line and slide out when the mouse touches it, may stay on
// top, is dragged from edge to edge or torn off to float, draws its border and caption through
// the look, and keeps its side, sizes and options in the registry.
//
// When the shell refuses the bar (a system without a taskbar), it stays a floating window.
#pragma once
#include <windows.h>
#include <shellapi.h>
#include "platform/Dc.h"
#include "platform/Geometry.h"
#include "platform/String.h"
#include "platform/Wnd.h"

enum KvoAppBarAllow : DWORD {
    KvoAppBarAllowLeftRight = 0x01,
    KvoAppBarAllowTopBottom = 0x02,
    KvoAppBarAllowFloat = 0x04,
    KvoAppBarAllowAutoHide = 0x10,
    KvoAppBarAllowAlwaysOnTop = 0x20,
    KvoAppBarAllowAll = 0x37,
};

class CKvoPAppBarWnd : public CWnd {
    DECLARE_DYNCREATE(CKvoPAppBarWnd)
public:
    static constexpr UINT kSideFloat = (UINT)-2;

    CKvoPAppBarWnd();
    ~CKvoPAppBarWnd() override;

    virtual BOOL LoadState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1);
    virtual BOOL SaveState(LPCWSTR lpszProfileName = nullptr, int nIndex = -1);
    virtual void GetBorderSizes(CRect& rect) const;
    virtual void GetCaptionRect(CRect& rect) const;
    virtual void GetCaptionText(CString& strCaption) const;
    virtual void OnDrawBorder(CDC* pDC);
    virtual void OnDrawCaption(CDC* pDC);
    virtual UINT HitTest(CPoint pt, BOOL bDetectCaption);
    virtual BOOL IsFloating() const { return !m_bRegistered; }
    virtual void GetScreenRect(CRect& rect) const;
    virtual void OnAppBarPosChanged();
    virtual void OnAppBarFullScreenApp(BOOL bOpening);
    virtual void OnAppBarWindowArrange(BOOL) {}
    virtual void OnAppBarStateChange(BOOL bAutoHide, BOOL bAlwaysOnTop);

    // ABE_LEFT, ABE_TOP, ABE_RIGHT, ABE_BOTTOM or kSideFloat.
    BOOL SetSide(UINT uSide);
    UINT GetSide() const { return m_uSide; }
    BOOL Float();
    BOOL SetAutoHide(BOOL bAutoHide);
    void SetAlwaysOnTop(BOOL bOnTop);
    BOOL IsAutoHideWanted() const { return m_bAutoHide; }
    BOOL IsAutoHideActive() const { return m_bAutoHideActive; }
    BOOL IsHidden() const { return m_bHidden; }
    BOOL IsRegistered() const { return m_bRegistered; }
    BOOL IsDragging() const { return m_bDragging; }
    void SetAllowedFlags(DWORD dwFlags) { m_dwAllowed = dwFlags; }
    void SetCaptionWnd(HWND hWnd) { m_hWndCaption = hWnd; }
    // The thickness kept for each side (left, top, right, bottom) and the floating place.
    int GetDockedSize(UINT uSide) const;
    void SetDockedSize(UINT uSide, int nSize);
    const CRect& GetFloatRect() const { return m_rectFloat; }
    void SetFloatRect(const CRect& rect) { m_rectFloat = rect; }

    BOOL m_bNoSlide = FALSE;  // hiding and showing jump instead of sliding
    int m_nCaptionHeight;

    // The shell's answers, one thin call each (all skipped while not registered but NEW).
    BOOL AppBarNew();
    BOOL AppBarRemove();
    void AppBarQueryPos(CRect& rect);
    void AppBarSetPos(CRect& rect);
    UINT AppBarGetState();
    HWND AppBarGetAutoHideBar(UINT uEdge);
    BOOL AppBarSetAutoHideBar(UINT uEdge, BOOL bAutoHide);
    void AppBarActivate();
    void AppBarWindowPosChanged();

    // The registered shell callback message.
    static UINT GetCallbackMessage();

protected:
    void AdjustRectToEdge(CRect& rect);
    void ApplyDockedPosition(UINT uSide, CRect rect, BOOL bMove, BOOL bNoSizeReserve);
    BOOL DockToSide(UINT uSide, BOOL bMove, BOOL bNoSizeReserve);
    BOOL SetAutoHideBarState(BOOL bAutoHide, BOOL bMove, BOOL bNoSizeReserve);
    void SlideWindow(const CRect& rectTarget);
    void SlideHide();
    void SlideShow();
    void UpdateDockedPosition();
    BOOL CallShell(DWORD dwMessage, APPBARDATA& data);

    void OnDestroy();
    void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
    LRESULT OnWindowPosChanged(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcHitTest(WPARAM wParam, LPARAM lParam);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    LRESULT OnNcMouseMove(WPARAM wParam, LPARAM lParam);
    void OnLButtonUp(UINT nFlags, CPoint point);
    LRESULT OnMove(WPARAM wParam, LPARAM lParam);
    void OnSize(UINT nType, int cx, int cy);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcCalcSize(WPARAM wParam, LPARAM lParam);
    LRESULT OnNcPaint(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    LRESULT OnAppBarCallback(WPARAM wParam, LPARAM lParam);
    LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
    LRESULT OnEnterSizeMove(WPARAM wParam, LPARAM lParam);
    LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);

    BOOL m_bAutoHide = FALSE;
    BOOL m_bAlwaysOnTop = FALSE;
    UINT m_uSide = ABE_TOP;
    int m_nDockedSize[4] = {80, 60, 80, 60};  // left width, top height, right width, bottom height
    CRect m_rectFloat;
    HWND m_hWndCaption = nullptr;
    DWORD m_dwAllowed = KvoAppBarAllowAll;
    BOOL m_bRegistered = FALSE;
    BOOL m_bAutoHideActive = FALSE;
    BOOL m_bHidden = FALSE;
    BOOL m_bDockedInDrag = FALSE;
    BOOL m_bDragging = FALSE;
    CRect m_rectDrag;
    CPoint m_ptGrab;
    UINT m_uSideBeforeDrag = ABE_TOP;
    BOOL m_bInSizeMove = FALSE;
    CRect m_rectDocked;
    BOOL m_bApplying = FALSE;
    HWND m_hWndAboveBeforeFullScreen = nullptr;

    DECLARE_MESSAGE_MAP()
};
