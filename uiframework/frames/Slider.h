// CKvoPSlider: the thin window between resizable docking panes. A default slider stands on
// the inner side of a group of panes docked along one frame edge and owns the group's
// container manager; an inner slider separates the two sides of one container and belongs
// to the manager that made it. Dragging a slider moves the boundary within the limits the
// panes' minimum sizes set.
//
// The slider deletes itself when its window is destroyed (a default slider deletes its
// manager first).
#pragma once
#include <windows.h>
#include "uiframework/frames/BaseControlBar.h"

class CKvoPBarContainer;
class CKvoPBarContainerManager;
class CKvoPDockingControlBar;
struct KvoSliderRecord;

// Low bits of a slider's style word.
enum KvoSliderStyle : DWORD { KvoSliderHorz = 1, KvoSliderVert = 2 };

class CKvoPSlider : public CKvoPBaseControlBar {
    DECLARE_DYNCREATE(CKvoPSlider)
public:
    explicit CKvoPSlider(BOOL bDefaultSlider = FALSE, CWnd* pParent = nullptr);
    ~CKvoPSlider() override;

    static int s_nDefaultWidth;           // 4 pixels
    static CRuntimeClass* s_pSliderRTC;   // the class new sliders are made of
    static CRuntimeClass* s_pManagerRTC;  // the class of default sliders' managers

    virtual HDWP Move(CPoint ptOffset, BOOL bAdjustLayout = TRUE);
    virtual void AddControlBar(CKvoPDockingControlBar* pBar);
    virtual BOOL InsertControlBar(CKvoPDockingControlBar* pBar, CKvoPDockingControlBar* pTargetBar, DWORD dwAlignment,
                                  LPCRECT lpRect = nullptr);
    virtual BOOL ReplaceControlBar(CKvoPDockingControlBar* pBarOld, CKvoPDockingControlBar* pBarNew);
    virtual void RemoveControlBar(CKvoPDockingControlBar* pBar);
    // Splits rect (screen) into the slider's strip and the group's area and lays both out.
    virtual HDWP RepositionBars(CRect& rectNew, HDWP& hdwp);
    // A default slider is shown exactly when its group is visible.
    virtual BOOL CheckVisibility();
    virtual void OnShowControlBar(CKvoPDockingControlBar* pBar, BOOL bShow);
    virtual BOOL DoesContainFloatingBar();
    virtual void ReleaseIfEmpty();
    virtual BOOL CreateEx(DWORD dwStyleEx, DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                          CCreateContext* pContext = nullptr);
    // Ends a drag; with bMove the slider moves to the outline.
    virtual void StopTracking(BOOL bMoveSlider);

    BOOL IsHorizontal() const override { return (m_dwSliderStyle & KvoSliderHorz) != 0; }
    BOOL CanBeTornOff() const override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;

    BOOL IsDefault() const { return m_bDefaultSlider; }
    // Before creation: the slider will own a container manager (a default slider).
    void SetDefaultMode(BOOL bDefault) { m_bDefaultSlider = bDefault; }
    int GetWidth() const { return m_nWidth; }
    DWORD GetSliderStyle() const { return m_dwSliderStyle; }
    CKvoPBarContainerManager* GetContainerManager() const { return m_pContainerManager; }
    void SetContainerManager(CKvoPBarContainerManager* pManager) { m_pContainerManager = pManager; }
    CKvoPDockingControlBar* GetFirstControlBar() const;
    void GetRootContainerRect(CRect& rect) const;
    CKvoPBarContainer* FindContainer(CKvoPDockingControlBar* pBar, BOOL& bLeftBar) const;
    void StoreRecentDockSiteInfo(CKvoPDockingControlBar* pBar);
    BOOL IsDragging() const { return m_bCaptured; }
    // The outline last drawn and the rectangle it must stay in (screen coordinates).
    CRect GetDragRect() const { return m_rectDragBounds; }
    CRect GetLimitRect() const { return m_rectLimit; }

    // The slider as stored in a saved layout (a default slider with its group's tree).
    void MakeRecord(KvoSliderRecord& record) const;
    // A group's tree and pane list as stored (the root and the pane ids of the record).
    static void MakeTreeRecord(const CKvoPBarContainerManager& manager, KvoSliderRecord& record);

    // The signed distance the last move asked the manager for.
    int GetLastMoveOffset() const { return m_nLastMoveOffset; }

    BOOL m_bAutoHideMode = FALSE;

protected:
    void PostNcDestroy() override { delete this; }
    BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnLButtonUp(UINT nFlags, CPoint point);
    LRESULT OnCancelMode(WPARAM wParam, LPARAM lParam);
    void OnPaint();
    BOOL OnEraseBkgnd(CDC*) { return TRUE; }
    void OnNcDestroy();
    void DrawOutline(const CRect* pNew, const CRect* pOld);

    int m_nID = -1;
    DWORD m_dwSliderStyle = 0;
    int m_nWidth = 0;
    BOOL m_bCaptured = FALSE;
    BOOL m_bDefaultSlider;
    int m_nMinOffset = 0;
    int m_nMaxOffset = 0;
    int m_nStep = -1;
    CRect m_rectDragBounds;
    CRect m_rectLimit;
    CKvoPBarContainerManager* m_pContainerManager = nullptr;
    CWnd* m_pParentWndForSerialize;
    int m_nLastMoveOffset = 0;

    DECLARE_MESSAGE_MAP()
};
