// CDrawExtVisualManager: the control's own look, the framework's 2003 look under the
// control's light-blue colours. The control module makes it the default look at start-up,
// so every bar, menu and button of the control is painted by it.
//
// Bars and tab strips are filled with a gradient between look dark and look light: a
// horizontal toolbar is look light in its top quarter and darkens to look dark at its bottom
// edge, a vertical one is look dark in its left quarter and lightens to the right, and the
// menu bar, dock areas and docking bars run from look dark at their left edge to look light
// one screen width further right. Rebars, reduced displays, bars in dialogs, colour,
// calculator and calendar bars, themed status bars, caption bars, popup menus and docked
// toolbars' frames keep the 2003 look.
#pragma once
#include "uiframework/looks/VisualManager2003.h"

class CDrawExtVisualManager : public CKvoPVisualManager2003 {
    DECLARE_DYNCREATE(CDrawExtVisualManager)
public:
    CDrawExtVisualManager() = default;
    ~CDrawExtVisualManager() override = default;

    void OnFillBarBackground(CDC* pDC, const KvoBarFacts& bar, CRect rectClient, CRect rectClip,
                             BOOL bNCArea = FALSE) override;
    void OnEraseTabsAreaOf(CDC* pDC, CRect rect, const KvoTabFacts& tab) override;
};
