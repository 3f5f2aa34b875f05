// CKvoPAutoHideToolBar: the strip on a frame edge that holds the button of an auto-hidden
// pane. Resting the mouse on the button slides the pane out after a delay. The strips of
// panes that were tabbed together form a group (first / last / active in group); only the
// active strip of a group shows its text. A strip deletes itself when its window goes, and
// destroys its window when its last button is removed.
#pragma once
#include <windows.h>
#include <vector>
#include "uiframework/frames/ControlBar.h"

class CKvoPAutoHideButton;
class CKvoPDockingControlBar;

class CKvoPAutoHideToolBar : public CKvoPControlBar {
    DECLARE_DYNCREATE(CKvoPAutoHideToolBar)
public:
    CKvoPAutoHideToolBar() = default;
    ~CKvoPAutoHideToolBar() override;

    static int s_nShowAutoHideWindowDelay;  // 400 ms
    static CRuntimeClass* s_pAutoHideButtonRTC;

    CKvoPAutoHideButton* AddAutoHideWindow(CKvoPDockingControlBar* pAutoHideWnd, DWORD dwAlignment);
    BOOL RemoveAutoHideWindow(CKvoPDockingControlBar* pAutoHideWnd);
    BOOL ShowAutoHideWindow(CKvoPDockingControlBar* pAutoHideWnd, BOOL bShow, BOOL bDelay);
    void UpdateVisibleState();
    void UnSetAutoHideMode(CKvoPDockingControlBar* pFirstBarInGroup);
    int GetVisibleButtonCount() const;
    CKvoPAutoHideButton* FindButtonByBar(const CKvoPDockingControlBar* pBar) const;
    CKvoPDockingControlBar* GetFirstAutoHideWindow() const;
    CKvoPAutoHideButton* ButtonFromPoint(CPoint ptClient) const;
    const std::vector<CKvoPAutoHideButton*>& Buttons() const { return m_lstButtons; }
    BOOL IsWaitingToShow() const { return m_bReadyToDisplayAHWnd; }
    UINT GetDelayTimer() const { return m_nDisplayAHWndTimerID; }

    CSize CalcSizeHook(BOOL bStretch, BOOL bHorz) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void DoPaint(CDC* pDC) override;
    void SetActiveInGroup(BOOL bActive) override;
    BOOL CanFloat() const override { return FALSE; }
    BOOL IsListedInBarsMenu() const override { return FALSE; }

protected:
    void PostNcDestroy() override;
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnTimer(UINT_PTR nIDEvent);
    void OnLButtonDown(UINT nFlags, CPoint point);
    void OnDestroy();

    std::vector<CKvoPAutoHideButton*> m_lstButtons;  // owned
    CKvoPAutoHideButton* m_pHighlightedButton = nullptr;
    BOOL m_bReadyToDisplayAHWnd = FALSE;
    UINT m_nDisplayAHWndTimerID = 0;

    DECLARE_MESSAGE_MAP()
};
