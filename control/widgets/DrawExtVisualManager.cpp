/*
 * Paints bars and tab strips with a gradient between the look's two blues and hands every other
 * case to the 2003 look. OnFillBarBackground sorts the bar by kind, place and area, then fills a
 * rectangle that may be wider than the bar, clipped to the paint rectangle. OnEraseTabsAreaOf
 * picks the gradient's direction from the side the tabs stand on.
 */
#include "control/widgets/DrawExtVisualManager.h"

#include "control/widgets/PaneColours.h"
#include "uiframework/looks/DrawManager.h"

IMPLEMENT_DYNCREATE(CDrawExtVisualManager, CKvoPVisualManager2003)

void CDrawExtVisualManager::OnFillBarBackground(CDC* pDC, const KvoBarFacts& bar, CRect rectClient, CRect rectClip,
                                                BOOL bNCArea) {
    const bool toolbar = bar.kind == KvoBarFacts::ToolBar || bar.kind == KvoBarFacts::DropDownToolBar;
    const bool toolbox = bar.kind == KvoBarFacts::ToolBox;
    // A drop-down toolbar never counts as docked, even when it is not floating.
    const bool docked = !bar.bFloating && bar.kind != KvoBarFacts::DropDownToolBar;
    // A drop-down toolbar is always painted as client area, so the base look, when it takes over,
    // sees a client-area fill.
    if (bar.kind == KvoBarFacts::DropDownToolBar) bNCArea = FALSE;
    const bool lookOwn = bar.bInReBar || IsReducedDisplay() || bar.bInDialog || bar.kind == KvoBarFacts::ColorBar ||
                         bar.kind == KvoBarFacts::Calculator || bar.kind == KvoBarFacts::CalendarBar ||
                         (bar.kind == KvoBarFacts::StatusBar && IsWindowsThemed()) ||
                         bar.kind == KvoBarFacts::CaptionBar || bar.kind == KvoBarFacts::PopupMenuBar ||
                         (toolbar && docked && bNCArea);
    if (lookOwn) {
        CKvoPVisualManager2003::OnFillBarBackground(pDC, bar, rectClient, rectClip, bNCArea);
        return;
    }
    // An empty clip means the whole client area is painted.
    if (rectClip.IsRectEmpty()) rectClip = rectClient;
    // Only toolbars aligned top or bottom pass TRUE here. Every other bar, including toolbars
    // without those alignments, gets the other direction.
    const BOOL horizontal = toolbar && (bar.dwStyle & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
    CRect fill = rectClient;
    // Bars other than toolbars and toolboxes are filled one virtual-screen width plus 10 pixels
    // wide. The blend at a given x therefore does not depend on the bar's width: a 300-pixel bar
    // on a 1920-wide desktop shows only the first 300 of 1930 pixels.
    if (!toolbar && !toolbox) fill.right = fill.left + ::GetSystemMetrics(SM_CXVIRTUALSCREEN) + 10;
    // Docked toolbars also cover their margins, so the gradient reaches the bar's outer edge.
    if (toolbar && docked)
        fill.InflateRect(bar.rectMargins.left, bar.rectMargins.top, bar.rectMargins.right, bar.rectMargins.bottom);
    CRgn clip;
    // The widened fill must not spill past the clip rectangle. ANDing keeps any clipping already
    // set, and the saved state is restored after the fill.
    clip.CreateRectRgnIndirect(&rectClip);
    const int saved = pDC->SaveDC();
    pDC->SelectClipRgn(&clip, RGN_AND);
    CKvoPDrawManager(*pDC).FillGradient(fill, kLookDark, kLookLight, horizontal, toolbar ? 25 : 0);
    pDC->RestoreDC(saved);
}

void CDrawExtVisualManager::OnEraseTabsAreaOf(CDC* pDC, CRect rect, const KvoTabFacts& tab) {
    if (tab.bPlainFace || tab.shape == KvoTabFacts::Flat || IsReducedDisplay()) {
        CKvoPVisualManager2003::OnEraseTabsAreaOf(pDC, rect, tab);
        return;
    }
    // Look light next to the pages, look dark at the strip's outer edge.
    CKvoPDrawManager draw(*pDC);
    // The colour order swaps with the tabs' side, so the light end stays next to the pages either
    // way.
    if (tab.bTabsOnTop)
        draw.FillGradient(rect, kLookLight, kLookDark, TRUE);
    else
        draw.FillGradient(rect, kLookDark, kLookLight, TRUE);
}
