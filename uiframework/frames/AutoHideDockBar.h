// CKvoPAutoHideDockBar: the dock bar along one frame edge that holds the auto-hide strips in
// a single line. Frames that want auto-hide add one per edge with AddDockBar after
// EnableDocking; the dock manager then offers auto-hide on those edges.
#pragma once
#include <windows.h>
#include <vector>
#include "uiframework/frames/DockBar.h"

class CKvoPAutoHideToolBar;

class CKvoPAutoHideDockBar : public CKvoPDockBar {
    DECLARE_DYNCREATE(CKvoPAutoHideDockBar)
public:
    CKvoPAutoHideDockBar() = default;

    BOOL CanAcceptBar(const CKvoPBaseControlBar* pBar) const override;
    void DockControlBar(CKvoPControlBar* pBar, int nMethod, LPCRECT lpRect = nullptr) override;
    void RemoveControlBar(CKvoPBaseControlBar* pBar) override;
    BOOL ShowControlBar(CKvoPBaseControlBar* pBar, BOOL bShow, BOOL bDelay) override;
    CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
    void FitRowsToNewSize(CRect rectNew) override;
    // Brings back the panes of a strip's group (every group with null): the first pane
    // docks at its recent place and the others become its tabs.
    virtual void UnSetAutoHideMode(CKvoPAutoHideToolBar* pAutoHideToolbar);
    // Lays the strips one after another from the start offset; the strips of one group
    // overlap by a pixel.
    void ArrangeStrips();
    // The strips of the group pStrip belongs to, in order.
    std::vector<CKvoPAutoHideToolBar*> GetBarGroup(CKvoPAutoHideToolBar* pStrip) const;

    int m_nOffset = 0;  // distance of the first strip from the start
    int m_nExtra = 0;

protected:
    void OnPaint();

    DECLARE_MESSAGE_MAP()
};
