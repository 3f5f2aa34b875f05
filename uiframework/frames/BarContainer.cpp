/*
 * Builds a binary tree of nodes, each splitting a docking area between two sides with a slider
 * between them. A side holds a pane, a child node, or both. A node stores no geometry of its own;
 * it computes its extent from its panes' window rectangles. ResizeContainer pushes a new rectangle
 * down the tree, splitting each node by the share recorded in m_nContainerPercent or m_nPercent.
 * OnMoveInternalSlider and StretchContainer move a single edge, while DeleteControlBar and
 * OnShowControlBar hand a departing pane's space to what remains. Moves are collected in a
 * deferred-window-position handle passed by reference.
 */
#include "uiframework/frames/BarContainer.h"
#include <algorithm>
#include <cmath>
#include "uiframework/frames/BarContainerManager.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/frames/Slider.h"

IMPLEMENT_DYNCREATE(CKvoPBarContainer, CObject)

CKvoPBarContainer::CKvoPBarContainer(CKvoPBarContainerManager* pManager, CKvoPDockingControlBar* pLeftBar,
                                     CKvoPDockingControlBar* pRightBar, CKvoPSlider* pSlider)
    : m_pBarLeftTop(pLeftBar), m_pBarRightBottom(pRightBar), m_pSlider(pSlider), m_pContainerManager(pManager) {
    // Each node registers itself on construction and unregisters in its destructor.
    Register(this);
}

CKvoPBarContainer::~CKvoPBarContainer() {
    Unregister(this);
    // Deleting a node deletes its whole subtree.
    delete m_pLeftContainer;
    delete m_pRightContainer;
    // An inner slider's window goes with its node; a default slider belongs to the frame.
    if (m_pSlider && !m_pSlider->IsDefault() && m_pSlider->m_hWnd) {
        // The slider is detached from this node and from its manager before its window is
        // destroyed.
        CKvoPSlider* slider = m_pSlider;
        m_pSlider = nullptr;
        slider->SetContainerManager(nullptr);
        slider->DestroyWindow();
    }
}

void CKvoPBarContainer::SetContainerManager(CKvoPBarContainerManager* pManager, BOOL bDeep) {
    m_pContainerManager = pManager;
    // Without bDeep only this node changes; with it, the whole subtree gets the new manager.
    if (!bDeep) return;
    if (m_pLeftContainer) m_pLeftContainer->SetContainerManager(pManager, TRUE);
    if (m_pRightContainer) m_pRightContainer->SetContainerManager(pManager, TRUE);
}

BOOL CKvoPBarContainer::IsAutoHideGroup() const {
    CKvoPSlider* slider = m_pContainerManager ? m_pContainerManager->GetDefaultSlider() : nullptr;
    // When the default slider is in auto-hide mode, visibility is ignored: Counts then accepts
    // hidden panes and CountsContainer accepts any non-empty node.
    return slider && slider->m_bAutoHideMode;
}

BOOL CKvoPBarContainer::Counts(const CKvoPDockingControlBar* pBar) const {
    // A pane counts only if it has a window; outside auto-hide it must also be visible.
    return pBar && pBar->m_hWnd && (IsAutoHideGroup() || (pBar->GetStyle() & WS_VISIBLE));
}

BOOL CKvoPBarContainer::CountsContainer(const CKvoPBarContainer* pContainer) const {
    return pContainer && (IsAutoHideGroup() ? !pContainer->IsContainerEmpty() : pContainer->IsContainerVisible());
}

int CKvoPBarContainer::SliderWidth() const {
    // Returns 0 without a slider, so the split arithmetic adds no gap.
    return m_pSlider ? m_pSlider->GetWidth() : 0;
}

CRect CKvoPBarContainer::ClientRectOf(CWnd* pWnd) const {
    CRect rect;
    pWnd->GetWindowRect(&rect);
    // Gives the window rectangle in the parent's client coordinates, which MoveWindow expects.
    if (CWnd* parent = pWnd->GetParent()) parent->ScreenToClient(&rect);
    return rect;
}

BOOL CKvoPBarContainer::IsHorizontal() const {
    // A node without a slider falls back to its saved orientation.
    return m_pSlider ? m_pSlider->IsHorizontal() : m_bSavedSliderHorz;
}

// --- Structure ------------------------------------------------------------------------------

void CKvoPBarContainer::SetControlBar(CKvoPDockingControlBar* pBar, BOOL bLeft) {
    (bLeft ? m_pBarLeftTop : m_pBarRightBottom) = pBar;
}

void CKvoPBarContainer::SetContainer(CKvoPBarContainer* pContainer, BOOL bLeft) {
    (bLeft ? m_pLeftContainer : m_pRightContainer) = pContainer;
    // The child's parent link is set here; DeleteControlBar follows it upward.
    if (pContainer) pContainer->m_pParentContainer = this;
}

CKvoPBarContainer* CKvoPBarContainer::FindSubContainer(const CObject* p, int nMode) {
    // nMode chooses the match: 0 the left/top pane, 1 the right/bottom pane, 2 the slider, 3 the
    // node itself. The search is depth-first (this node, then the left subtree, then the right)
    // and returns the first hit.
    switch (nMode) {
    case 0:
        if (p == m_pBarLeftTop) return this;
        break;
    case 1:
        if (p == m_pBarRightBottom) return this;
        break;
    case 2:
        if (p == m_pSlider) return this;
        break;
    case 3:
        if (p == this) return this;
        break;
    }
    if (m_pLeftContainer)
        if (CKvoPBarContainer* found = m_pLeftContainer->FindSubContainer(p, nMode)) return found;
    if (m_pRightContainer)
        if (CKvoPBarContainer* found = m_pRightContainer->FindSubContainer(p, nMode)) return found;
    return nullptr;
}

BOOL CKvoPBarContainer::AddSubContainer(CKvoPBarContainer* pNew, BOOL bLeftIsOld) {
    // pNew must already hold the old pane on the side named by bLeftIsOld. The node that held that
    // pane gives up the pane slot and takes pNew as its child on the same side.
    CKvoPDockingControlBar* old = bLeftIsOld ? pNew->m_pBarLeftTop : pNew->m_pBarRightBottom;
    CKvoPBarContainer* holder = FindSubContainer(old, 0);
    BOOL wasLeft = holder != nullptr;
    if (!holder) holder = FindSubContainer(old, 1);
    if (!holder) return FALSE;
    if (wasLeft) {
        holder->m_pBarLeftTop = nullptr;
        holder->SetContainer(pNew, TRUE);
    } else {
        holder->m_pBarRightBottom = nullptr;
        holder->SetContainer(pNew, FALSE);
    }
    return TRUE;
}

int CKvoPBarContainer::GetNodeCount() const {
    // Counts this node and every descendant.
    return 1 + (m_pLeftContainer ? m_pLeftContainer->GetNodeCount() : 0) +
           (m_pRightContainer ? m_pRightContainer->GetNodeCount() : 0);
}

BOOL CKvoPBarContainer::IsContainerEmpty() const {
    // A subtree is empty when no pane slot anywhere in it is filled, whether visible or not.
    return !m_pBarLeftTop && !m_pBarRightBottom && (!m_pLeftContainer || m_pLeftContainer->IsContainerEmpty()) &&
           (!m_pRightContainer || m_pRightContainer->IsContainerEmpty());
}

BOOL CKvoPBarContainer::IsContainerVisible() const {
    auto visible = [](const CKvoPDockingControlBar* bar) {
        return bar && bar->m_hWnd && (bar->GetStyle() & WS_VISIBLE);
    };
    return visible(m_pBarLeftTop) || visible(m_pBarRightBottom) ||
           (m_pLeftContainer && m_pLeftContainer->IsContainerVisible()) ||
           (m_pRightContainer && m_pRightContainer->IsContainerVisible());
}

BOOL CKvoPBarContainer::IsLeftPartEmpty(BOOL bCheckVisibility) const {
    // Without bCheckVisibility, any assigned pane or non-empty child makes the side non-empty;
    // with it, only visible content does.
    if (m_pBarLeftTop && (!bCheckVisibility || (m_pBarLeftTop->GetStyle() & WS_VISIBLE))) return FALSE;
    if (!m_pLeftContainer || m_pLeftContainer->IsContainerEmpty()) return TRUE;
    return bCheckVisibility && !m_pLeftContainer->IsContainerVisible();
}

BOOL CKvoPBarContainer::IsRightPartEmpty(BOOL bCheckVisibility) const {
    if (m_pBarRightBottom && (!bCheckVisibility || (m_pBarRightBottom->GetStyle() & WS_VISIBLE))) return FALSE;
    if (!m_pRightContainer || m_pRightContainer->IsContainerEmpty()) return TRUE;
    return bCheckVisibility && !m_pRightContainer->IsContainerVisible();
}

// --- Geometry -------------------------------------------------------------------------------

void CKvoPBarContainer::GetWindowRect(CRect& rect, BOOL bIgnoreVisibility) const {
    rect.SetRectEmpty();
    auto addBar = [&](const CKvoPDockingControlBar* bar) {
        if (!bar || !bar->m_hWnd || !(bIgnoreVisibility || Counts(bar))) return;
        CRect r;
        bar->GetWindowRect(&r);
        // A pane with zero width or height is padded to its minimum size so that it still takes
        // room; for example, a 0×200 rectangle with minimum 120×40 becomes 120×200.
        if (r.Width() == 0 || r.Height() == 0) {
            CSize min;
            bar->GetMinSize(min);
            if (r.Width() == 0) r.right = r.left + min.cx;
            if (r.Height() == 0) r.bottom = r.top + min.cy;
        }
        rect.UnionRect(rect, r);
    };
    auto addContainer = [&](const CKvoPBarContainer* c) {
        if (!c || !(bIgnoreVisibility || CountsContainer(c))) return;
        CRect r;
        c->GetWindowRect(r, bIgnoreVisibility);
        if (!r.IsRectEmpty()) rect.UnionRect(rect, r);
    };
    addBar(m_pBarLeftTop);
    addBar(m_pBarRightBottom);
    addContainer(m_pLeftContainer);
    addContainer(m_pRightContainer);
}

void CKvoPBarContainer::MinSizeOfSide(const CKvoPDockingControlBar* pBar, const CKvoPBarContainer* pContainer,
                                      CSize& size) const {
    // A side's minimum is the larger of its pane's and its child's minimum, dimension by
    // dimension.
    size = CSize(0, 0);
    if (Counts(pBar)) pBar->GetMinSize(size);
    if (CountsContainer(pContainer)) {
        CSize c;
        pContainer->GetMinSize(c);
        size = CSize(std::max(size.cx, c.cx), std::max(size.cy, c.cy));
    }
}

void CKvoPBarContainer::GetMinSizeLeft(CSize& size) const {
    MinSizeOfSide(m_pBarLeftTop, m_pLeftContainer, size);
}

void CKvoPBarContainer::GetMinSizeRight(CSize& size) const {
    MinSizeOfSide(m_pBarRightBottom, m_pRightContainer, size);
}

void CKvoPBarContainer::GetMinSize(CSize& size) const {
    CSize parts[4] = {};
    if (Counts(m_pBarLeftTop)) m_pBarLeftTop->GetMinSize(parts[0]);
    if (Counts(m_pBarRightBottom)) m_pBarRightBottom->GetMinSize(parts[1]);
    if (CountsContainer(m_pLeftContainer)) m_pLeftContainer->GetMinSize(parts[2]);
    if (CountsContainer(m_pRightContainer)) m_pRightContainer->GetMinSize(parts[3]);
    // A slider counts by the same rules as a pane.
    BOOL sliderCounts = m_pSlider && m_pSlider->m_hWnd && (IsAutoHideGroup() || (m_pSlider->GetStyle() & WS_VISIBLE));
    size = CSize(0, 0);
    if (sliderCounts) {
        // Along the split the parts' minimums add up, across it the largest wins, and the slider
        // width is added along the split. For example, a vertical slider 4 wide with a left
        // minimum of 100×50 and a right minimum of 80×60 gives 184×60.
        for (const CSize& p : parts) {
            if (m_pSlider->IsHorizontal()) {
                size.cx = std::max(size.cx, p.cx);
                size.cy += p.cy;
            } else {
                size.cy = std::max(size.cy, p.cy);
                size.cx += p.cx;
            }
        }
        (m_pSlider->IsHorizontal() ? size.cy : size.cx) += m_pSlider->GetWidth();
        return;
    }
    // Without a counting slider, the minimum is the larger of the two panes, but a counting child
    // replaces it, and the right child is applied last.
    size = CSize(std::max(parts[0].cx, parts[1].cx), std::max(parts[0].cy, parts[1].cy));
    if (CountsContainer(m_pLeftContainer)) size = parts[2];
    if (CountsContainer(m_pRightContainer)) size = parts[3];
}

int CKvoPBarContainer::GetResizeStep() const {
    int step = -1;
    if (m_pBarLeftTop) step = std::max(step, m_pBarLeftTop->GetRowPreference());
    if (m_pBarRightBottom) step = std::max(step, m_pBarRightBottom->GetRowPreference());
    if (m_pLeftContainer) step = m_pLeftContainer->GetResizeStep();
    if (m_pRightContainer) step = std::max(step, m_pRightContainer->GetResizeStep());
    return step;
}

void CKvoPBarContainer::ResizeContainer(CRect rect, HDWP& hdwp, BOOL bRedraw) {
    // Outside auto-hide, a side whose content is all hidden counts as empty.
    const BOOL check = !IsAutoHideGroup();
    const BOOL leftEmpty = IsLeftPartEmpty(check), rightEmpty = IsRightPartEmpty(check);
    if (leftEmpty && rightEmpty) return;
    // When one side is empty, the other takes the whole rectangle and the slider is not placed.
    if (!leftEmpty && rightEmpty) {
        if (m_pBarLeftTop) hdwp = m_pBarLeftTop->MoveWindow(rect, bRedraw, hdwp);
        if (m_pLeftContainer) m_pLeftContainer->ResizeContainer(rect, hdwp, bRedraw);
        return;
    }
    if (leftEmpty && !rightEmpty) {
        if (m_pBarRightBottom) hdwp = m_pBarRightBottom->MoveWindow(rect, bRedraw, hdwp);
        if (m_pRightContainer) m_pRightContainer->ResizeContainer(rect, hdwp, bRedraw);
        return;
    }
    const BOOL horz = IsHorizontal();
    // Current extents, in screen coordinates (only lengths matter).
    CRect node, leftRect, rightRect;
    GetWindowRect(node);
    if (m_pBarLeftTop && Counts(m_pBarLeftTop)) m_pBarLeftTop->GetWindowRect(&leftRect);
    if (CountsContainer(m_pLeftContainer)) m_pLeftContainer->GetWindowRect(leftRect);
    if (m_pBarRightBottom && Counts(m_pBarRightBottom)) m_pBarRightBottom->GetWindowRect(&rightRect);
    if (CountsContainer(m_pRightContainer)) m_pRightContainer->GetWindowRect(rightRect);
    CSize minLeft, minRight;
    GetMinSizeLeft(minLeft);
    GetMinSizeRight(minRight);
    auto extent = [horz](const CRect& r) { return horz ? r.Height() : r.Width(); };
    int total = extent(node);
    int left = extent(leftRect), right = extent(rightRect);
    int newTotal = extent(rect);
    int delta = newTotal - total;
    int storeShare = -1;
    auto storedPercent = [](int p) { return (p == 0 || p == 100) ? 50 : p; };
    // This fallback runs when the current extents give no usable share: one side has no rectangle,
    // or the sides exceed the node. If the left fills the node, the right's stored percent
    // decides; for example, total 300 with a right share of 40 gives left 180 and a stored share
    // of 60.
    if (!(total >= left + right && !leftRect.IsRectEmpty() && !rightRect.IsRectEmpty())) {
        if (left == total && total > 0) {
            int P = storedPercent(m_pBarRightBottom ? m_pBarRightBottom->m_nContainerPercent
                                                    : (m_pRightContainer ? m_pRightContainer->m_nPercent : 50));
            left = total - total * P / 100;
            storeShare = 100 - P;
        } else if (right == total && total > 0) {
            int Q = storedPercent(m_pBarLeftTop ? m_pBarLeftTop->m_nContainerPercent
                                                : (m_pLeftContainer ? m_pLeftContainer->m_nPercent : 50));
            left = total * Q / 100;
            storeShare = Q;
        } else if (horz) {
            // With a horizontal slider, 50 is recorded as the share when the size is unchanged;
            // the split point itself still comes from left.
            storeShare = 50;
        }
    }
    // v is the left side's percentage of the current extent; values of 0 and 100 are replaced by
    // 50.
    double v = total > 0 ? (double)left / total * 100.0 : 50.0;
    if (v == 100.0 || v == 0.0) v = 50.0;
    int newLeft = left;
    // A growth adds (100 − v)% of the delta to the left side, and a shrink applies v%. For
    // example, left 100 of 400 (v 25) grown to 500 gives newLeft 175, and left 150 of 300 (v 50)
    // shrunk to 200 gives newLeft 100.
    if (delta > 0)
        newLeft = left + (int)std::trunc((100.0 - v) * delta / 100.0);
    else if (delta < 0)
        newLeft = left + (int)std::trunc(v * delta / 100.0);
    else if (storeShare >= 0)
        v = storeShare;
    const int w = SliderWidth();
    const int start = horz ? rect.top : rect.left;
    const int end = horz ? rect.bottom : rect.right;
    int leftEnd = start + newLeft;
    int minL = horz ? minLeft.cy : minLeft.cx, minR = horz ? minRight.cy : minRight.cx;
    // If the left side would fall below its minimum, the split moves out to that minimum.
    // Otherwise, if the right side would fall below its minimum, the split moves back, but never
    // below the left minimum, so the left side wins when both cannot fit.
    if (leftEnd - start < minL) {
        leftEnd = start + minL;
    } else if (end - (leftEnd + w) < minR) {
        leftEnd = std::max(start + minL, end - minR - w);
    }
    CRect l = rect, s = rect, r = rect;
    if (horz) {
        l.bottom = leftEnd;
        s.top = leftEnd;
        s.bottom = leftEnd + w;
        r.top = leftEnd + w;
    } else {
        l.right = leftEnd;
        s.left = leftEnd;
        s.right = leftEnd + w;
        r.left = leftEnd + w;
    }
    // In a rectangle too small for both sides, the right part collapses to zero size instead of
    // turning inverted.
    if (r.bottom < r.top) r.bottom = r.top;
    if (r.right < r.left) r.right = r.left;
    // The recorded shares are taken from v, not from the clamped split, and always add up to 100.
    const int share = (int)std::trunc(v);
    if (m_pBarLeftTop) {
        hdwp = m_pBarLeftTop->MoveWindow(l, bRedraw, hdwp);
        m_pBarLeftTop->m_nContainerPercent = share;
    }
    if (m_pLeftContainer) {
        m_pLeftContainer->ResizeContainer(l, hdwp, bRedraw);
        m_pLeftContainer->m_nPercent = share;
    }
    if (m_pBarRightBottom) {
        hdwp = m_pBarRightBottom->MoveWindow(r, bRedraw, hdwp);
        m_pBarRightBottom->m_nContainerPercent = 100 - share;
    }
    if (m_pRightContainer) {
        m_pRightContainer->ResizeContainer(r, hdwp, bRedraw);
        m_pRightContainer->m_nPercent = 100 - share;
    }
    // A hidden slider is not moved.
    if (m_pSlider && (m_pSlider->GetStyle() & WS_VISIBLE)) hdwp = m_pSlider->MoveWindow(s, TRUE, hdwp);
}

int CKvoPBarContainer::OnMoveInternalSlider(int nOffset, HDWP& hdwp) {
    // A node without a slider has no internal split to move.
    if (!m_pSlider) return 0;
    const BOOL horz = m_pSlider->IsHorizontal();
    // A side's rectangle (slider parent's client coordinates) and minimum; hidden parts count.
    auto side = [this](CKvoPDockingControlBar* bar, CKvoPBarContainer* container, CRect& rect, CSize& min) {
        // If a side holds both a pane and a child, the child's rectangle and minimum replace the
        // pane's.
        if (bar) {
            rect = ClientRectOf(bar);
            bar->GetMinSize(min);
        }
        if (container) {
            container->GetWindowRect(rect, TRUE);
            m_pSlider->GetParent()->ScreenToClient(&rect);
            container->GetMinSize(min);
        }
    };
    CRect left, right;
    CSize minLeft(0, 0), minRight(0, 0);
    side(m_pBarLeftTop, m_pLeftContainer, left, minLeft);
    side(m_pBarRightBottom, m_pRightContainer, right, minRight);
    // The left side's far edge follows nOffset, and the right side's near edge below likewise, but
    // neither side goes under its minimum; for example, a horizontal slider moved by −50 against a
    // left side 120 high with minimum 100 leaves that side 100 high.
    if (!left.IsRectEmpty()) {
        if (horz) {
            left.bottom += nOffset;
            if (left.Height() < minLeft.cy) left.bottom = left.top + minLeft.cy;
        } else {
            left.right += nOffset;
            if (left.Width() < minLeft.cx) left.right = left.left + minLeft.cx;
        }
    }
    if (!right.IsRectEmpty()) {
        if (horz) {
            right.top += nOffset;
            if (right.Height() < minRight.cy) right.top = right.bottom - minRight.cy;
        } else {
            right.left += nOffset;
            if (right.Width() < minRight.cx) right.left = right.right - minRight.cx;
        }
    }
    if (m_pBarLeftTop) hdwp = m_pBarLeftTop->MoveWindow(left, TRUE, hdwp);
    if (m_pLeftContainer) m_pLeftContainer->ResizeContainer(left, hdwp, TRUE);
    if (m_pBarRightBottom) hdwp = m_pBarRightBottom->MoveWindow(right, TRUE, hdwp);
    if (m_pRightContainer) m_pRightContainer->ResizeContainer(right, hdwp, TRUE);
    // Returns nOffset as passed; the clamping above does not change it.
    return nOffset;
}

int CKvoPBarContainer::StretchContainer(int nOffset, BOOL bAlongX, BOOL bFarEdge, BOOL bMoveSlider, HDWP& hdwp) {
    CRect rect;
    GetWindowRect(rect);
    // A node with nothing counting has no rectangle and cannot stretch.
    if (rect.IsRectEmpty()) return 0;
    CSize min;
    GetMinSize(min);
    // A shrink stops at the node's minimum size; a growth is always possible.
    const int extent = bAlongX ? rect.Width() : rect.Height();
    const int minExtent = bAlongX ? min.cx : min.cy;
    int growth = bFarEdge ? nOffset : -nOffset;
    // For example, with extent 200, minimum 150, the far edge and nOffset −80, the growth of −80
    // is limited to −50 and −50 is applied. At the near edge, a positive nOffset shrinks the node.
    if (growth < 0) growth = std::max(growth, std::min(0, minExtent - extent));
    const int applied = bFarEdge ? growth : -growth;
    if (applied == 0) return 0;
    const BOOL check = !IsAutoHideGroup();
    const BOOL leftPresent = !IsLeftPartEmpty(check), rightPresent = !IsRightPartEmpty(check);
    // across is TRUE when the slider is perpendicular to the stretch: a horizontal slider with a
    // vertical stretch, or a vertical slider with a horizontal one.
    const BOOL across = m_pSlider && (m_pSlider->IsHorizontal() ? !bAlongX : bAlongX);
    if (across && leftPresent && rightPresent) {
        // The sides lie one after the other along the stretch: only the one at the moving
        // edge changes, and the slider between them stays.
        if (bFarEdge)
            StretchSide(m_pBarRightBottom, m_pRightContainer, applied, bAlongX, bFarEdge, bMoveSlider, hdwp);
        else
            StretchSide(m_pBarLeftTop, m_pLeftContainer, applied, bAlongX, bFarEdge, bMoveSlider, hdwp);
        return applied;
    }
    // Otherwise both sides stretch by the same amount at the same edge, and the slider, which lies
    // along the stretch, lengthens with them.
    if (leftPresent) StretchSide(m_pBarLeftTop, m_pLeftContainer, applied, bAlongX, bFarEdge, bMoveSlider, hdwp);
    if (rightPresent) StretchSide(m_pBarRightBottom, m_pRightContainer, applied, bAlongX, bFarEdge, bMoveSlider, hdwp);
    if (bMoveSlider && !across && m_pSlider && m_pSlider->m_hWnd && (m_pSlider->GetStyle() & WS_VISIBLE)) {
        CRect slider = ClientRectOf(m_pSlider);
        LONG& edge = bAlongX ? (bFarEdge ? slider.right : slider.left) : (bFarEdge ? slider.bottom : slider.top);
        edge += applied;
        hdwp = m_pSlider->MoveWindow(slider, TRUE, hdwp);
    }
    return applied;
}

void CKvoPBarContainer::StretchSide(CKvoPDockingControlBar* pBar, CKvoPBarContainer* pContainer, int nOffset,
                                    BOOL bAlongX, BOOL bFarEdge, BOOL bMoveSlider, HDWP& hdwp) {
    if (pBar && pBar->m_hWnd) {
        CRect rect = ClientRectOf(pBar);
        // Only the edge at the moving end shifts, so at the near edge a negative nOffset grows the
        // pane.
        LONG& edge = bAlongX ? (bFarEdge ? rect.right : rect.left) : (bFarEdge ? rect.bottom : rect.top);
        edge += nOffset;
        hdwp = pBar->MoveWindow(rect, TRUE, hdwp);
    }
    // A child carries the same stretch down through its own subtree.
    if (pContainer) pContainer->StretchContainer(nOffset, bAlongX, bFarEdge, bMoveSlider, hdwp);
}

void CKvoPBarContainer::CheckSliderVisibility() {
    // Children are handled first, so the check runs bottom-up.
    if (m_pLeftContainer) m_pLeftContainer->CheckSliderVisibility();
    if (m_pRightContainer) m_pRightContainer->CheckSliderVisibility();
    if (!m_pSlider || !m_pSlider->m_hWnd) return;
    auto sideVisible = [](const CKvoPDockingControlBar* bar, const CKvoPBarContainer* c) {
        return (bar && bar->m_hWnd && (bar->GetStyle() & WS_VISIBLE)) || (c && c->IsContainerVisible());
    };
    // The slider shows only while both sides have something visible; a hidden side hides it.
    BOOL both = sideVisible(m_pBarLeftTop, m_pLeftContainer) && sideVisible(m_pBarRightBottom, m_pRightContainer);
    m_pSlider->ShowWindow(both ? SW_SHOWNOACTIVATE : SW_HIDE);
}

void CKvoPBarContainer::OnShowControlBar(CKvoPDockingControlBar* pBar, BOOL bShow) {
    // Only hiding is handled here; showing is left to a later layout.
    if (bShow) return;
    CRect whole;
    // The whole node area, hidden parts included, goes to what remains.
    GetWindowRect(whole, TRUE);
    if (whole.IsRectEmpty()) return;
    CKvoPDockingControlBar* other = pBar == m_pBarLeftTop ? m_pBarRightBottom : m_pBarLeftTop;
    HDWP hdwp = nullptr;
    // The pane in the other slot takes the whole area in its parent's client coordinates. Failing
    // that, the left child (or else the right child) is resized in the dock site's coordinates.
    if (other && other != pBar && other->m_hWnd) {
        other->GetParent()->ScreenToClient(&whole);
        ::SetWindowPos(other->m_hWnd, nullptr, whole.left, whole.top, whole.Width(), whole.Height(),
                       SWP_NOZORDER | SWP_NOACTIVATE);
    } else if (m_pLeftContainer) {
        if (CWnd* site = m_pContainerManager ? m_pContainerManager->GetDockSite() : nullptr)
            site->ScreenToClient(&whole);
        m_pLeftContainer->ResizeContainer(whole, hdwp, TRUE);
    } else if (m_pRightContainer) {
        if (CWnd* site = m_pContainerManager ? m_pContainerManager->GetDockSite() : nullptr)
            site->ScreenToClient(&whole);
        m_pRightContainer->ResizeContainer(whole, hdwp, TRUE);
    }
}

CKvoPBarContainer* CKvoPBarContainer::RemoveControlBar(CKvoPDockingControlBar* pBar) {
    // The left slot is searched before the right; the result is the node that held the pane, or
    // null.
    if (CKvoPBarContainer* node = FindSubContainer(pBar, 0)) {
        node->DeleteControlBar(pBar, 0);
        return node;
    }
    if (CKvoPBarContainer* node = FindSubContainer(pBar, 1)) {
        node->DeleteControlBar(pBar, 1);
        return node;
    }
    return nullptr;
}

void CKvoPBarContainer::DeleteControlBar(CKvoPDockingControlBar* pBar, int nSide) {
    CKvoPDockingControlBar*& slot = nSide == 0 ? m_pBarLeftTop : m_pBarRightBottom;
    // A pane that is not in the given slot leaves the node unchanged.
    if (slot != pBar) return;
    CRect whole;
    // The rectangle is taken before the slot is cleared, so it still includes the departing pane.
    GetWindowRect(whole, TRUE);
    slot = nullptr;
    CKvoPDockingControlBar* other = nSide == 0 ? m_pBarRightBottom : m_pBarLeftTop;
    CKvoPBarContainer* otherContainer = nSide == 0 ? m_pRightContainer : m_pLeftContainer;
    if (other && other->m_hWnd && !whole.IsRectEmpty()) {
        // The pane in the other slot takes the whole node area.
        other->ResizeToRect(whole, FALSE);
    } else if (otherContainer && !otherContainer->IsContainerEmpty() && !whole.IsRectEmpty()) {
        // Otherwise the other side's child fills the node through this node's own resize, which
        // now sees one side empty.
        if (CWnd* site = m_pContainerManager ? m_pContainerManager->GetDockSite() : nullptr) {
            site->ScreenToClient(&whole);
            HDWP hdwp = ::BeginDeferWindowPos(10);
            ResizeContainer(whole, hdwp, TRUE);
            if (hdwp) ::EndDeferWindowPos(hdwp);
        }
    } else if (pBar && pBar->m_hWnd) {
        // This node is empty now: the nearest ancestor that still holds panes grows into the
        // space the pane and the ancestor's slider leave.
        CKvoPBarContainer* ancestor = m_pParentContainer;
        while (ancestor && ancestor->IsContainerEmpty()) ancestor = ancestor->m_pParentContainer;
        if (ancestor && ancestor->m_pSlider && ancestor->m_pSlider->m_hWnd) {
            CRect gone;
            pBar->GetWindowRect(&gone);
            const BOOL alongX = !ancestor->m_pSlider->IsHorizontal();
            // The freed extent along the ancestor's split is its slider width plus the pane's
            // size; for example, a 4-wide vertical slider and a 150-wide pane free 154.
            const int freed = ancestor->SliderWidth() + (alongX ? gone.Width() : gone.Height());
            HDWP hdwp = ::BeginDeferWindowPos(10);
            // The ancestor grows toward its empty side: a left empty side moves the near edge out,
            // a right empty side moves the far edge.
            if (ancestor->IsLeftPartEmpty())
                ancestor->StretchContainer(-freed, alongX, FALSE, TRUE, hdwp);
            else if (ancestor->IsRightPartEmpty())
                ancestor->StretchContainer(freed, alongX, TRUE, TRUE, hdwp);
            if (hdwp) ::EndDeferWindowPos(hdwp);
        }
    }
    // A node without a slider drops both pane slots.
    if (!m_pSlider) {
        m_pBarLeftTop = m_pBarRightBottom = nullptr;
    }
}

void CKvoPBarContainer::Move(CPoint pt) {
    // Moves windows without resizing them: the left pane and left child go to pt, the slider goes
    // after the left pane's extent, and the right pane and right child follow the slider.
    int extent = 0;
    const BOOL horz = IsHorizontal();
    if (m_pBarLeftTop && m_pBarLeftTop->m_hWnd) {
        ::SetWindowPos(m_pBarLeftTop->m_hWnd, nullptr, pt.x, pt.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        CRect r = ClientRectOf(m_pBarLeftTop);
        extent = horz ? r.Height() : r.Width();
    }
    if (m_pLeftContainer) m_pLeftContainer->Move(pt);
    // The step is the left pane's extent along the split, which is 0 without a left pane.
    CPoint next = horz ? CPoint(pt.x, pt.y + extent) : CPoint(pt.x + extent, pt.y);
    if (m_pSlider && m_pSlider->m_hWnd) {
        ::SetWindowPos(m_pSlider->m_hWnd, nullptr, next.x, next.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        next += horz ? CPoint(0, SliderWidth()) : CPoint(SliderWidth(), 0);
    }
    if (m_pBarRightBottom && m_pBarRightBottom->m_hWnd)
        ::SetWindowPos(m_pBarRightBottom->m_hWnd, nullptr, next.x, next.y, 0, 0,
                       SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (m_pRightContainer) m_pRightContainer->Move(next);
}
