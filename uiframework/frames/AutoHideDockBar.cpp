/*
 * Keeps the auto-hide strips of one frame edge in m_bars, in docking order, and places them along
 * that edge. DockControlBar and ShowControlBar change the list or a strip's visibility,
 * ArrangeStrips sets each strip's position, and RecalcParentLayout lets the frame read the bar's
 * thickness from CalcFixedLayout. Groups are not stored here; they are read from the
 * first-in-group and last-in-group flags on the strips by GetBarGroup. UnSetAutoHideMode uses
 * those groups to bring panes back, making the first pane of each group the one the others tab
 * onto.
 */
#include "uiframework/frames/AutoHideDockBar.h"
#include <algorithm>
#include "platform/Dc.h"
#include "uiframework/frames/AutoHideToolBar.h"
#include "uiframework/frames/DockingControlBar.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNCREATE(CKvoPAutoHideDockBar, CKvoPDockBar)

BEGIN_MESSAGE_MAP(CKvoPAutoHideDockBar, CKvoPDockBar)
ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CKvoPAutoHideDockBar::CanAcceptBar(const CKvoPBaseControlBar* pBar) const {
    // Only auto-hide strips may dock on this bar; null is refused.
    return pBar && pBar->IsKindOf(RUNTIME_CLASS(CKvoPAutoHideToolBar));
}

void CKvoPAutoHideDockBar::DockControlBar(CKvoPControlBar* pBar, int, LPCRECT) {
    auto* strip = DYNAMIC_DOWNCAST(CKvoPAutoHideToolBar, pBar);
    if (!strip) return;
    // A strip already in the list stays where it is, so docking it twice adds no duplicate entry.
    if (std::find(m_bars.begin(), m_bars.end(), pBar) != m_bars.end()) return;
    if (strip->GetParent() != this) ::SetParent(strip->m_hWnd, m_hWnd);
    strip->SetParentDockBar(this);
    // The strip takes this edge's alignment before ArrangeStrips sizes it.
    strip->SetCurrentAlignment(GetCurrentAlignment());
    m_bars.push_back(strip);
    strip->ShowWindow(SW_SHOWNOACTIVATE);
    ShowWindow(SW_SHOWNOACTIVATE);
    ArrangeStrips();
    RecalcParentLayout();
    // The strips are arranged a second time because the parent layout may have moved or resized
    // this bar after the first pass.
    ArrangeStrips();
}

void CKvoPAutoHideDockBar::RemoveControlBar(CKvoPBaseControlBar* pBar) {
    auto it = std::find(m_bars.begin(), m_bars.end(), pBar);
    if (it == m_bars.end()) return;
    m_bars.erase(it);
    pBar->SetParentDockBar(nullptr);
}

BOOL CKvoPAutoHideDockBar::ShowControlBar(CKvoPBaseControlBar* pBar, BOOL bShow, BOOL bDelay) {
    if (std::find(m_bars.begin(), m_bars.end(), pBar) == m_bars.end()) return FALSE;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    ArrangeStrips();
    if (!bDelay) RecalcParentLayout();
    return TRUE;
}

CSize CKvoPAutoHideDockBar::CalcFixedLayout(BOOL, BOOL) {
    // Across: the thickest visible strip and a 2-pixel margin; nothing without strips.
    int thickness = 0;
    for (auto* bar : m_bars) {
        // Hidden strips add no thickness, so an edge whose strips are all hidden reports 0 across.
        if (!(bar->GetStyle() & WS_VISIBLE)) continue;
        const CSize size = bar->CalcFixedLayout(FALSE, IsHorizontal());
        // For example, visible strips 22 and 24 pixels thick give a thickness of 26.
        thickness = std::max(thickness, (int)(IsHorizontal() ? size.cy : size.cx) + 2);
    }
    CRect rect;
    GetWindowRect(&rect);
    // Along the edge the bar keeps its current window length; only the thickness is computed.
    return IsHorizontal() ? CSize(rect.Width(), thickness) : CSize(thickness, rect.Height());
}

void CKvoPAutoHideDockBar::FitRowsToNewSize(CRect) {
    ArrangeStrips();
}

std::vector<CKvoPAutoHideToolBar*> CKvoPAutoHideDockBar::GetBarGroup(CKvoPAutoHideToolBar* pStrip) const {
    std::vector<CKvoPAutoHideToolBar*> group;
    auto it = std::find(m_bars.begin(), m_bars.end(), pStrip);
    if (it == m_bars.end()) return group;
    size_t first = (size_t)(it - m_bars.begin());
    while (first > 0 && !static_cast<CKvoPControlBar*>(m_bars[first])->m_bFirstInGroup) --first;
    for (size_t i = first; i < m_bars.size(); ++i) {
        auto* strip = static_cast<CKvoPAutoHideToolBar*>(m_bars[i]);
        group.push_back(strip);
        // The group ends at the strip flagged last in group, or at the end of the list when no
        // strip has that flag.
        if (strip->m_bLastInGroup) break;
    }
    return group;
}

void CKvoPAutoHideDockBar::ArrangeStrips() {
    const int spacing = kvoGlobalData.m_nAutoHideToolBarSpacing;
    int pos = m_nOffset + kvoGlobalData.m_nAutoHideToolBarMargin;
    const BOOL horz = IsHorizontal();
    const BOOL farEdge = (GetCurrentAlignment() & (CBRS_ALIGN_RIGHT | CBRS_ALIGN_BOTTOM)) != 0;
    BOOL firstPlaced = TRUE;
    for (auto* bar : m_bars) {
        if (!(bar->GetStyle() & WS_VISIBLE)) continue;
        auto* strip = static_cast<CKvoPAutoHideToolBar*>(bar);
        // A strip that continues a group steps back by 1 + spacing, so it overlaps the previous
        // strip by one pixel. For example, with margin 4, spacing 2 and offset 0, a 30-pixel strip
        // placed at 4 moves pos to 36, and the next strip of its group starts at 33, on the first
        // strip's last pixel. The first visible strip never steps back.
        if (!firstPlaced && !strip->m_bFirstInGroup) pos -= 1 + spacing;
        // CalcSizeHook also resizes the strip window to the size of its last button.
        const CSize size = strip->CalcSizeHook(FALSE, horz);
        // The strips touch the frame's edge: the far edges' strips lie at their dock bar's
        // outer side, two pixels in from the inner side.
        int across = farEdge ? 0 : 2;
        const int x = horz ? pos : across, y = horz ? across : pos;
        ::SetWindowPos(strip->m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        strip->Invalidate();
        pos += (horz ? size.cx : size.cy) + spacing;
        firstPlaced = FALSE;
    }
}

void CKvoPAutoHideDockBar::UnSetAutoHideMode(CKvoPAutoHideToolBar* pAutoHideToolbar) {
    auto bringBack = [this](CKvoPAutoHideToolBar* strip) {
        std::vector<CKvoPAutoHideToolBar*> group = GetBarGroup(strip);
        if (group.empty()) group.push_back(strip);
        // The first pane is read before its strip leaves auto-hide, because that strip may be
        // destroyed when its last button goes.
        CKvoPDockingControlBar* first = group.front()->GetFirstAutoHideWindow();
        group.front()->UnSetAutoHideMode(nullptr);
        for (size_t i = 1; i < group.size(); ++i) group[i]->UnSetAutoHideMode(first);
    };
    if (pAutoHideToolbar) {
        bringBack(pAutoHideToolbar);
        return;
    }
    // Every group once, by its first strip.
    std::vector<CKvoPAutoHideToolBar*> firsts;
    for (auto* bar : m_bars)
        if (static_cast<CKvoPControlBar*>(bar)->m_bFirstInGroup)
            firsts.push_back(static_cast<CKvoPAutoHideToolBar*>(bar));
    // bringBack can take strips out of m_bars, so each collected first strip is looked up again
    // before it is used.
    for (auto* strip : firsts)
        if (std::find(m_bars.begin(), m_bars.end(), strip) != m_bars.end()) bringBack(strip);
}

void CKvoPAutoHideDockBar::OnPaint() {
    CPaintDC dc(this);
    CRect client;
    GetClientRect(&client);
    // The look fills the whole client area; the strips paint themselves.
    CKvoPVisualManager::GetInstance()->OnFillBarBackground(&dc, GetFacts(), client, client, FALSE);
}
