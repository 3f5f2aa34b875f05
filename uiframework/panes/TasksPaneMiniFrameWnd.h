// CKvoPTaskPaneMiniFrameWnd: the floating frame of a tasks pane (one without CBRS_FLOAT_MULTI).
// Its caption carries, besides the usual buttons, the pane's back, forward and pages-menu
// buttons, so that the floating pane needs no navigation toolbar. They show only while the
// pane has several pages and no forced toolbar; their presses go to the pane.
#pragma once
#include "uiframework/frames/MiniFrameWnd.h"

class CKvoPTasksPane;

class CKvoPTaskPaneMiniFrameWnd : public CKvoPMiniFrameWnd {
    DECLARE_SERIAL(CKvoPTaskPaneMiniFrameWnd)
public:
    CKvoPTaskPaneMiniFrameWnd() = default;

    void SetCaptionButtons(DWORD dwButtons) override;
    void CalcBorderSize(CRect& rectBorderSize) const override;
    void OnPressButton(UINT nHit) override;
    void OnTrackCaptionButtons(CPoint ptScreen) override;
    void StopCaptionButtonsTracking() override;

    // The held bar when it is a tasks pane, else null.
    CKvoPTasksPane* GetTasksPane() const;
    // Hides and enables the navigation buttons as the pane stands now.
    void UpdateNavigationButtons();
    BOOL IsCaptionMenuOpen() const { return m_bIsMenuOpen; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The button of that hit code, made (at the head of the list) when missing.
    CKvoPCaptionButton* AddCaptionButton(UINT nHit);

    BOOL m_bIsMenuOpen = FALSE;
};
