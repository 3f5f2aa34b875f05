// What a group of panes answers about itself: the pane under a point, the space its panes
// leave, whether it can be tabbed, and the rectangles of a part inserted beside a target.
#include <algorithm>
#include "uiframework/frames/BarContainer.h"
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/BaseTabbedBar.h"
#include "uiframework/frames/DockManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/MultiMiniFrameWnd.h"
#include "uiframework/frames/Slider.h"
#include "uiframework/frames/SmartDockingManager.h"

namespace {

// A window counts as shown only when the object exists, has a live handle and carries WS_VISIBLE
// itself; the parents' visibility is not consulted.
BOOL IsBarShown(const CWnd* pWnd) {
    return pWnd && pWnd->m_hWnd && (pWnd->GetStyle() & WS_VISIBLE);
}

}  // namespace

// Lays out a part inserted beside a target: rectNew is first grown to the minimum size, then the
// target rect is cut into new part, slider and the target's remainder along the axis dwAlignment
// picks. Example with CBRS_ALIGN_TOP, target (0,0,200,300), new height 100 and slider width w:
// length is min(300/2, 100) = 100, so rectNew becomes (0,0,200,100), rectSlider (0,100,200,100+w)
// and rectTarget (0,100+w,200,300).
void CKvoPBarContainerManager::CalcInsertRects(CRect& rectTarget, CRect& rectNew, CRect& rectSlider,
                                               DWORD& dwSliderStyle, DWORD dwAlignment, int nMinWidth, int nMinHeight) {
    rectNew.right = std::max((int)rectNew.right, (int)(rectNew.left + nMinWidth));
    rectNew.bottom = std::max((int)rectNew.bottom, (int)(rectNew.top + nMinHeight));
    const BOOL vertStack = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_BOTTOM;
    // Any other alignment leaves rectNew only grown, and rectTarget, rectSlider and dwSliderStyle
    // untouched.
    if (!vertStack && dwAlignment != CBRS_ALIGN_LEFT && dwAlignment != CBRS_ALIGN_RIGHT) return;
    dwSliderStyle = vertStack ? KvoSliderHorz : KvoSliderVert;
    // The new part never takes more than half the target's extent along the split axis.
    const int length = std::min((vertStack ? rectTarget.Height() : rectTarget.Width()) / 2,
                                vertStack ? rectNew.Height() : rectNew.Width());
    const BOOL newFirst = dwAlignment == CBRS_ALIGN_TOP || dwAlignment == CBRS_ALIGN_LEFT;
    const CRect whole = rectTarget;
    CKvoPBarContainer::SplitAlong(whole, vertStack, newFirst, length, CKvoPSlider::s_nDefaultWidth, rectNew, rectSlider,
                                  rectTarget);
}

// Finds the pane of this group under a screen point. The first pass, in list order, returns the
// first shown pane whose tab strips, caption or body hold the point, setting the flags on the way;
// unless bExactBar is set, a second pass returns the first shown pane whose window rect, grown by
// nSensitivity on every side, holds it.
CKvoPDockingControlBar* CKvoPBarContainerManager::ControlBarFromPoint(CPoint point, int nSensitivity, BOOL bExactBar,
                                                                      BOOL& bTabArea, BOOL& bAsTab) const {
    // Both outputs start cleared, so a null result or a plain body hit leaves them FALSE.
    bTabArea = bAsTab = FALSE;
    for (CKvoPDockingControlBar* pane : m_lstControlBars) {
        if (!IsBarShown(pane)) continue;
        CRect tabsTop, tabsBottom;
        pane->GetTabArea(tabsTop, tabsBottom);
        if (tabsTop.PtInRect(point) || tabsBottom.PtInRect(point)) {
            bTabArea = TRUE;
            return pane;
        }
        if (pane->HitTest(point, TRUE) == HTCAPTION) {
            bAsTab = TRUE;
            return pane;
        }
        CRect rect;
        pane->GetWindowRect(&rect);
        // The body excludes the caption above and the bottom tab strip, both already tested.
        rect.top += pane->GetCaptionHeight();
        rect.bottom -= tabsBottom.Height();
        if (!rect.PtInRect(point)) continue;
        CKvoPDockManager* manager = pane->GetDockManager();
        CKvoPSmartDockingManager* smart = manager ? manager->smartDocking.get() : nullptr;
        // While smart docking runs, any body hit returns the pane; a hot marker from 4 to 8 sets
        // bAsTab only when it is 8 and clears it for the others.
        if (smart && smart->IsStarted()) {
            const int marker = smart->GetHotMarker();
            if (marker >= 4 && marker <= 8) bAsTab = marker == 8;
            return pane;
        }
        // With a nonzero nSensitivity the pane is returned only when the point lies in the band of
        // that width inside its edges; a point in the deflated interior goes on to the next pane.
        // With zero, any body hit returns it.
        rect.DeflateRect(nSensitivity, nSensitivity);
        if (nSensitivity == 0 || !rect.PtInRect(point)) return pane;
    }
    if (bExactBar) return nullptr;
    for (CKvoPDockingControlBar* pane : m_lstControlBars) {
        if (!IsBarShown(pane)) continue;
        CRect rect;
        pane->GetWindowRect(&rect);
        rect.InflateRect(nSensitivity, nSensitivity);
        if (rect.PtInRect(point)) return pane;
    }
    return nullptr;
}

// Starts from the whole window rect and cuts away the bounding box of all windowed panes and
// sliders. ::SubtractRect removes it only where it spans the window fully in one direction: window
// (0,0,400,300) minus used (0,0,400,120) gives (0,120,400,300), while a used box in one corner
// leaves the rect whole.
void CKvoPBarContainerManager::GetAvailableSpace(CRect& rect) const {
    GetWindowRect(rect);
    // used starts empty and UnionRect ignores empty rectangles, so the first window rect seeds the
    // union.
    CRect used;
    auto add = [&used](const CWnd* wnd) {
        if (!wnd || !wnd->m_hWnd) return;
        CRect r;
        wnd->GetWindowRect(&r);
        used.UnionRect(used, r);
    };
    for (CKvoPDockingControlBar* pane : m_lstControlBars) add(pane);
    for (CKvoPSlider* slider : m_lstSliders) add(slider);
    CRect rest;
    if (used.IsRectEmpty()) return;
    ::SubtractRect(&rest, &rect, &used);  // empty when the union covers it all
    rect = rest;
}

void CKvoPBarContainerManager::HideAll() {
    for (CKvoPDockingControlBar* pane : m_lstControlBars)
        if (pane->m_hWnd) pane->ShowWindow(SW_HIDE);
    for (CKvoPSlider* slider : m_lstSliders)
        if (slider->m_hWnd) slider->ShowWindow(SW_HIDE);
}

// Reports the single visible pane of a floating multi-pane frame when the point lies in that
// frame's caption; with two or more visible panes, or no such frame, it returns FALSE with pBar
// null.
BOOL CKvoPBarContainerManager::CheckForMiniFrameAndCaption(CPoint point, CKvoPDockingControlBar*& pBar) const {
    pBar = nullptr;
    auto* frame = DYNAMIC_DOWNCAST(CKvoPMultiMiniFrameWnd, m_pDockSite);
    if (!frame || !frame->m_hWnd || GetVisibleBarCount() > 1) return FALSE;
    CRect window, caption;
    frame->GetWindowRect(&window);
    frame->GetCaptionRect(caption);
    // The screen point is made relative to the frame's top-left corner, the coordinates the
    // caption rect is compared in.
    if (!caption.PtInRect(CPoint(point.x - window.left, point.y - window.top))) return FALSE;
    pBar = GetFirstVisibleBar();
    return pBar != nullptr;
}

CKvoPDockingControlBar* CKvoPBarContainerManager::GetFirstVisibleBar() const {
    for (CKvoPDockingControlBar* pane : m_lstControlBars)
        if (IsBarShown(pane)) return pane;
    return nullptr;
}

BOOL CKvoPBarContainerManager::CanBeAttached() const {
    return std::all_of(m_lstControlBars.begin(), m_lstControlBars.end(),
                       [](CKvoPDockingControlBar* pane) { return pane->CanBeAttached(); });
}

// Checks a pane and, as a side effect, erases it from this group's list when it fails. A tabbed
// pane needs a window and at least one member; any other pane needs a window and a control id
// other than -1; a null pBar fails.
BOOL CKvoPBarContainerManager::IsBarValid(CKvoPDockingControlBar* pBar) {
    BOOL valid = FALSE;
    if (auto* tabbed = DYNAMIC_DOWNCAST(CKvoPBaseTabbedBar, pBar))
        valid = tabbed->m_hWnd && !tabbed->Members().empty();
    else
        valid = pBar && pBar->m_hWnd && pBar->GetDlgCtrlID() != -1;
    if (!valid) {
        auto it = std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pBar);
        if (it != m_lstControlBars.end()) m_lstControlBars.erase(it);
    }
    return valid;
}

CKvoPDockingControlBar* CKvoPBarContainerManager::FindTabbedBar(int nID) const {
    return m_pRootContainer ? m_pRootContainer->FindTabbedBar(nID) : nullptr;
}

// Moves every shown, attachable pane of another group into the tabs of pTargetBar, which must be
// in this group's list and inside one of its nodes. When an attach returns the pane and yields a
// tabbed pane, later panes go into that tabbed pane, so all end up in one set of tabs. TRUE comes
// back once the checks pass, even if nothing attached.
BOOL CKvoPBarContainerManager::AddContainerManagerToTabWnd(CKvoPDockingControlBar* pTargetBar,
                                                           CKvoPBarContainerManager* pOther) {
    BOOL left = FALSE;
    if (!pTargetBar || !pOther || pOther == this || !FindContainer(pTargetBar, left) ||
        std::find(m_lstControlBars.begin(), m_lstControlBars.end(), pTargetBar) == m_lstControlBars.end())
        return FALSE;
    // Windows, not pointers: attaching may destroy a tabbed pane of the other group.
    std::vector<HWND> visible;
    for (CKvoPDockingControlBar* pane : pOther->m_lstControlBars)
        if (IsBarShown(pane)) visible.push_back(pane->m_hWnd);
    CKvoPDockingControlBar* into = pTargetBar;
    for (HWND hwnd : visible) {
        auto* pane = DYNAMIC_DOWNCAST(CKvoPDockingControlBar, CWnd::FromHandlePermanent(hwnd));
        if (!pane || !pane->CanBeAttached()) continue;
        CKvoPDockingControlBar* tabbed = nullptr;
        if (pane->AttachToTabWnd(into, KvoDockByMouse, TRUE, &tabbed) == pane && tabbed) into = tabbed;
    }
    return TRUE;
}
