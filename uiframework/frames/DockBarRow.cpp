/*
 * Keeps one row of docked bars inside a dock bar: an ordered list of bar windows whose positions
 * are read from, and written straight to, their window rectangles in the dock bar's client
 * coordinates. Adding a bar positions its window first and then inserts it by its start, growing
 * the row's height if the bar is thicker. FitBarsInRow resolves overlaps and squeezes the bars to
 * the row length. Visibility changes go to the parent through ShowRowOf. Dragging moves
 * neighbours, or swaps one across the dragged bar. FitToLength briefly sets m_nFitLength to
 * replace the row's measured length.
 */
#include "uiframework/frames/DockBarRow.h"
#include <algorithm>
#include "uiframework/frames/ControlBar.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/looks/GlobalData.h"

IMPLEMENT_DYNAMIC(CKvoPDockBarRow, CObject)

namespace {

// The gap a bar placed after the last one keeps from it.
constexpr int kAfterLastGap = 14;

}  // namespace

// The alignment is copied once from the parent here; every later orientation test uses this copy.
CKvoPDockBarRow::CKvoPDockBarRow(CKvoPDockBar* pParent, int nOffset, int nHeight)
    : m_nHeight(nHeight),
      m_nOffset(nOffset),
      m_dwRowAlignment(pParent->GetCurrentAlignment()),
      m_pParentDockBar(pParent) {}

BOOL CKvoPDockBarRow::IsHorizontal() const {
    return (m_dwRowAlignment & CBRS_ORIENT_HORZ) != 0;
}

BOOL CKvoPDockBarRow::HasBar(const CKvoPControlBar* pBar) const {
    return IndexOf(pBar) >= 0;
}

int CKvoPDockBarRow::IndexOf(const CKvoPControlBar* pBar) const {
    auto it = std::find(m_bars.begin(), m_bars.end(), pBar);
    return it == m_bars.end() ? -1 : (int)(it - m_bars.begin());
}

// The filter used by every layout loop: a bar takes part when the row includes hidden bars or its
// window has WS_VISIBLE.
BOOL CKvoPDockBarRow::Counts(const CKvoPControlBar* pBar) const {
    return m_bIncludeHidden || (pBar->GetStyle() & WS_VISIBLE);
}

// Bar rectangles are in the dock bar's client coordinates, so they compare directly with m_nOffset
// and GetRowRect.
CRect CKvoPDockBarRow::WindowRect(const CKvoPControlBar* pBar) const {
    CRect rect;
    pBar->GetWindowRect(&rect);
    m_pParentDockBar->ScreenToClient(&rect);
    return rect;
}

// The along-row coordinate is x for a horizontal row and y for a vertical one; a bar at
// (40,2)-(140,26) in a horizontal row has start 40 and length 100.
int CKvoPDockBarRow::Start(const CKvoPControlBar* pBar) const {
    CRect r = WindowRect(pBar);
    return IsHorizontal() ? r.left : r.top;
}

int CKvoPDockBarRow::Length(const CKvoPControlBar* pBar) const {
    CRect r = WindowRect(pBar);
    return IsHorizontal() ? r.Width() : r.Height();
}

// Only the along coordinate changes; the across position and the size stay as they were.
void CKvoPDockBarRow::PlaceAlong(CKvoPControlBar* pBar, int nStart) {
    CRect r = WindowRect(pBar);
    if (IsHorizontal())
        r.OffsetRect(nStart - r.left, 0);
    else
        r.OffsetRect(0, nStart - r.top);
    ::SetWindowPos(pBar->m_hWnd, nullptr, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKvoPDockBarRow::MoveAlong(CKvoPControlBar* pBar, int nDelta) {
    if (nDelta) PlaceAlong(pBar, Start(pBar) + nDelta);
}

// The row spans the whole client length; across it covers m_nOffset to m_nOffset + m_nHeight, e.g.
// offset 26, height 28, width 800 gives (0,26,800,54).
CRect CKvoPDockBarRow::GetRowRect() const {
    CRect client;
    m_pParentDockBar->GetClientRect(&client);
    if (IsHorizontal()) return CRect(0, m_nOffset, client.Width(), m_nOffset + m_nHeight);
    return CRect(m_nOffset, 0, m_nOffset + m_nHeight, client.Height());
}

CRect CKvoPDockBarRow::GetRowScreenRect() const {
    CRect rect = GetRowRect();
    m_pParentDockBar->ClientToScreen(&rect);
    return rect;
}

int CKvoPDockBarRow::GetVisibleBarCount() const {
    int n = 0;
    for (auto* bar : m_bars) n += Counts(bar) ? 1 : 0;
    return n;
}

// A hidden row reports 0 thickness with 32767 along. Otherwise lengths add and thickness is the
// thickest counted bar plus m_nExtraThickness, e.g. horizontal bars 100x24 and 80x28 give (180, 28
// + extra).
CSize CKvoPDockBarRow::CalcFixedLayout(BOOL bStretch, BOOL bHorz) const {
    if (!m_bVisible) return bHorz ? CSize(32767, 0) : CSize(0, 32767);
    int along = 0, across = 0;
    for (auto* bar : m_bars) {
        if (!Counts(bar)) continue;
        CSize size = bar->CalcFixedLayout(bStretch, bHorz);
        along += bHorz ? size.cx : size.cy;
        across = std::max(across, (int)(bHorz ? size.cy : size.cx));
    }
    if (across > 0) across += m_nExtraThickness;
    return bHorz ? CSize(along, across) : CSize(across, along);
}

// Row length minus the counted bars' lengths, taken from their windows or from their virtual
// rectangles; the result goes negative when bars overflow.
int CKvoPDockBarRow::GetAvailableLength(BOOL bUseVirtualRect) const {
    CRect row = GetRowRect();
    int length = IsHorizontal() ? row.Width() : row.Height();
    for (auto* bar : m_bars) {
        if (!Counts(bar)) continue;
        if (bUseVirtualRect) {
            CRect v = bar->GetVirtualRectClient();
            length -= IsHorizontal() ? v.Width() : v.Height();
        } else {
            length -= Length(bar);
        }
    }
    return length;
}

// TRUE when any bar's row flag is not clear; OnDockBarResized then sizes only the first bar.
BOOL CKvoPDockBarRow::IsExclusive() const {
    for (auto* bar : m_bars)
        if (!bar->IsRowFlagClear()) return TRUE;
    return FALSE;
}

// --- Placing bars -----------------------------------------------------------------------

void CKvoPDockBarRow::AddControlBar(CKvoPControlBar* pBar, int, LPCRECT lpRectScreen, BOOL bAfterLast) {
    BOOL horz = IsHorizontal();
    // The extra thickness sits before the bars only when m_nExtraBefore is 1.
    int across = m_nOffset + (m_nExtraBefore == 1 ? m_nExtraThickness : 0);
    int along = 0;
    // Without a rectangle the bar goes to 0, or with bAfterLast 14 pixels past the farthest end of
    // any bar, hidden ones included: ends 120 and 200 give 214.
    if (!lpRectScreen || ::IsRectEmpty(lpRectScreen)) {
        if (bAfterLast) {
            int end = 0;
            for (auto* bar : m_bars) {
                CRect r = WindowRect(bar);
                end = std::max(end, (int)(horz ? r.right : r.bottom));
            }
            if (end > 0) along = end + kAfterLastGap;
        }
    } else {
        CRect rect = *lpRectScreen;
        m_pParentDockBar->ScreenToClient(&rect);
        CRect row = GetRowRect();
        // With a rectangle, its left (top) is measured from the row start and the bar keeps that
        // place.
        along = horz ? rect.left - row.left : rect.top - row.top;
    }
    CSize size = pBar->CalcFixedLayout(FALSE, horz);
    int x = horz ? along : across, y = horz ? across : along;
    ::SetWindowPos(pBar->m_hWnd, nullptr, x, y, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // The window must be placed before insertion, since InsertBarInOrder orders by the window's
    // start; the virtual rectangle is then taken from the new place before fitting.
    InsertBarInOrder(pBar);
    pBar->UpdateVirtualRect();
    FitBarsInRow(pBar);
}

void CKvoPDockBarRow::AddControlBarAtPosition(CKvoPControlBar* pBar, BOOL bUseCursor) {
    BOOL horz = IsHorizontal();
    CRect r = WindowRect(pBar);
    int along = horz ? r.left : r.top;
    if (bUseCursor) {
        CPoint pt;
        ::GetCursorPos(&pt);
        m_pParentDockBar->ScreenToClient(&pt);
        CPoint hot = pBar->GetGrabPoint();
        // With the cursor, the grabbed point stays under the mouse: cursor x 300 and grab point x
        // 12 give along 288.
        along = horz ? pt.x - hot.x : pt.y - hot.y;
    }
    int across = m_nOffset + (m_nExtraBefore == 1 ? m_nExtraThickness : 0);
    ::SetWindowPos(pBar->m_hWnd, nullptr, horz ? along : across, horz ? across : along, 0, 0,
                   SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    InsertBarInOrder(pBar);
    // The virtual rectangle follows the new place but keeps its previous size.
    pBar->UpdateVirtualRect(pBar->GetVirtualRectClient().Size());
    FitBarsInRow(pBar);
}

// The bar goes before the first other bar whose start is strictly greater, so a bar starting at
// the same place as an existing one goes after it.
void CKvoPDockBarRow::InsertBarInOrder(CKvoPControlBar* pBar) {
    int start = Start(pBar);
    auto pos = m_bars.end();
    for (auto it = m_bars.begin(); it != m_bars.end(); ++it) {
        if (*it != pBar && Start(*it) > start) {
            pos = it;
            break;
        }
    }
    m_bars.insert(pos, pBar);
    UpdateVisibleState(TRUE);
    CSize size = pBar->CalcFixedLayout(FALSE, IsHorizontal());
    int thickness = IsHorizontal() ? size.cy : size.cx;
    // A thicker bar makes the row grow to its thickness plus m_nExtraThickness, laying out the
    // parent.
    if (thickness > m_nHeight) m_pParentDockBar->SetRowHeight(this, thickness + m_nExtraThickness, TRUE);
    pBar->SetDockBarRow(this);
}

// Unknown bars are ignored.
void CKvoPDockBarRow::RemoveControlBar(CKvoPControlBar* pBar) {
    int index = IndexOf(pBar);
    if (index < 0) return;
    pBar->StretchBar(65535);
    m_bars.erase(m_bars.begin() + index);
    pBar->SetDockBarRow(nullptr);
    if (m_bars.empty()) {
        m_pParentDockBar->RemoveRow(this);  // deletes this row
        return;
    }
    // Freed length goes to the remaining bars, then the row shrinks to the thickest bar plus extra
    // when that is smaller and nonzero: bars 28 and 22, extra 2, height 30, removing the 28 bar
    // gives 24.
    GiveBackFreeLength();
    UpdateVisibleState(FALSE);
    int thickest = 0;
    for (auto* bar : m_bars) {
        CSize size = bar->CalcFixedLayout(FALSE, IsHorizontal());
        thickest = std::max(thickest, (int)(IsHorizontal() ? size.cy : size.cx));
    }
    if (thickest + m_nExtraThickness < m_nHeight && thickest > 0)
        m_pParentDockBar->SetRowHeight(this, thickest + m_nExtraThickness, TRUE);
}

// Free length is offered front to back, each counted bar given what remains and its StretchBar
// result subtracted, until none is left; the fit then clears overlaps the growth made.
void CKvoPDockBarRow::GiveBackFreeLength() {
    int free = GetAvailableLength(FALSE);
    for (auto* bar : m_bars) {
        if (free <= 0) break;
        if (!Counts(bar)) continue;
        free -= bar->StretchBar(free);
    }
    FitBarsInRow(nullptr);
}

// The new bar takes the old one's slot in the order; window positions and row pointers are left
// unchanged.
BOOL CKvoPDockBarRow::ReplaceControlBar(CKvoPControlBar* pOldBar, CKvoPControlBar* pNewBar) {
    int index = IndexOf(pOldBar);
    if (index < 0) return FALSE;
    m_bars[index] = pNewBar;
    return TRUE;
}

// Returns the delta unchanged after every bar recalculates its layout.
int CKvoPDockBarRow::Resize(int nDelta) {
    m_nHeight += nDelta;
    for (auto* bar : m_bars) bar->RecalcLayout();
    return nDelta;
}

// Bars move first, then the offset; the new offset is returned.
int CKvoPDockBarRow::Move(int nDelta) {
    for (auto* bar : m_bars) bar->MoveByAlignment(m_dwRowAlignment, nDelta);
    m_nOffset += nDelta;
    return m_nOffset;
}

// --- Fitting ----------------------------------------------------------------------------

void CKvoPDockBarRow::FitBarsInRow(CKvoPControlBar* pBar) {
    // Nothing is fitted while the row has no area.
    CRect row = GetRowRect();
    if (m_bars.empty() || row.IsRectEmpty()) return;
    BOOL horz = IsHorizontal();
    // A non-negative m_nFitLength, set only by FitToLength, replaces the measured length.
    const int rowLength = m_nFitLength >= 0 ? m_nFitLength : (horz ? row.Width() : row.Height());
    struct Item {
        CKvoPControlBar* bar;
        int start, length, minLength;
    };
    std::vector<Item> items;
    int focus = -1;
    for (auto* bar : m_bars) {
        if (!Counts(bar)) continue;
        CSize min;
        bar->GetMinSize(min);
        if (bar == pBar) focus = (int)items.size();
        // The minimum is capped at the current length, so the shrink step never lengthens a bar.
        items.push_back({bar, Start(bar), Length(bar), std::min(Length(bar), (int)(horz ? min.cx : min.cy))});
    }
    if (items.empty()) return;
    const int n = (int)items.size();
    auto end = [&](int i) { return items[i].start + items[i].length; };
    // Pushes each bar after the given index to start no earlier than the end of the one before it.
    auto removeForward = [&](int from) {
        for (int j = std::max(1, from + 1); j < n; ++j)
            if (items[j].start < end(j - 1)) items[j].start = end(j - 1);
    };
    // Pulls each bar before the given index back so it ends no later than the next one starts.
    auto removeBackward = [&](int from) {
        for (int j = std::min(n - 2, from - 1); j >= 0; --j)
            if (end(j) > items[j + 1].start) items[j].start = items[j + 1].start - items[j].length;
    };
    // Overlaps go outward from the bar that was placed (from the first without one).
    if (focus >= 0) {
        removeBackward(focus);
        removeForward(focus);
    } else {
        removeForward(0);
    }
    // The first bar may not start before the row.
    if (items[0].start < 0) {
        items[0].start = 0;
        removeForward(0);
    }
    // Overflow is first absorbed by closing gaps from the end: row 300 with bars at 0, 120 and
    // 230, each 100 long, ends with them at 0, 100 and 200.
    if (end(n - 1) > rowLength) {
        // Close the gaps from the end first.
        int limit = rowLength;
        for (int j = n - 1; j >= 0; --j) {
            if (end(j) > limit) items[j].start = limit - items[j].length;
            limit = items[j].start;
        }
        // Each bar gives up length down to its minimum, last first: three 100-long bars with
        // minimum 60 in a row of 250 lose 40 from the last and 10 from the middle one.
        if (items[0].start < 0) {
            // Still too long: the bars shrink from the last one backwards.
            int overflow = -items[0].start;
            for (int j = n - 1; j >= 0 && overflow > 0; --j) {
                int take = std::min(overflow, items[j].length - items[j].minLength);
                if (take > 0) {
                    items[j].length -= take;
                    overflow -= take;
                }
            }
            // The passes are repeated with starts clamped at 0; when the minimums alone exceed the
            // row, the last bars end past it.
            items[0].start = 0;
            removeForward(0);
            int limit2 = rowLength;
            for (int j = n - 1; j >= 0; --j) {
                if (end(j) > limit2) items[j].start = std::max(0, limit2 - items[j].length);
                limit2 = items[j].start;
            }
            items[0].start = std::max(0, items[0].start);
            removeForward(0);
        }
    }
    // Only windows whose rectangle changed are moved; across coordinates stay.
    for (const Item& item : items) {
        CRect r = WindowRect(item.bar);
        CRect want = r;
        if (horz) {
            want.left = item.start;
            want.right = item.start + item.length;
        } else {
            want.top = item.start;
            want.bottom = item.start + item.length;
        }
        if (want != r)
            ::SetWindowPos(item.bar->m_hWnd, nullptr, want.left, want.top, want.Width(), want.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
    }
}

void CKvoPDockBarRow::OnDockBarResized(CRect rectNew, int nKind, BOOL bGrow, int) {
    // A row with no counted bar is left as it is.
    if (m_bars.empty() || GetVisibleBarCount() == 0) return;
    BOOL horz = IsHorizontal();
    CRect row = GetRowRect();
    int newLength = horz ? rectNew.Width() : rectNew.Height();
    int change = newLength - (horz ? row.Width() : row.Height());
    // Kind -1 always proceeds; otherwise a horizontal row proceeds only for kind 2 and a vertical
    // row for any kind but 2.
    if (nKind != -1 && ((nKind == 2) != (horz != FALSE))) return;  // the other direction changed
    // The first bar takes the whole new length, keeping its position and thickness, and is
    // repainted at once.
    if (IsExclusive()) {
        CKvoPControlBar* first = m_bars.front();
        CRect r = WindowRect(first);
        int cx = horz ? newLength : r.Width(), cy = horz ? r.Height() : newLength;
        ::SetWindowPos(first->m_hWnd, nullptr, 0, 0, cx, cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        first->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        return;
    }
    // Fit to the new length: first hand back length to shrunk bars when growing, then
    // squeeze as the row requires.
    (void)change;
    FitToLength(newLength, bGrow);
}

void CKvoPDockBarRow::FitToLength(int nLength, BOOL bGrow) {
    BOOL horz = IsHorizontal();
    // When growing, free length is the new length minus the counted bars' lengths, and each bar in
    // order extends its far end by up to its expand allowance: free 150 with allowances 100 and 80
    // gives +100 and +50.
    if (bGrow) {
        int used = 0, endMax = 0;
        for (auto* bar : m_bars) {
            if (!Counts(bar)) continue;
            used += Length(bar);
            CRect r = WindowRect(bar);
            endMax = std::max(endMax, (int)(horz ? r.right : r.bottom));
        }
        int free = nLength - used;
        for (auto* bar : m_bars) {
            if (free <= 0) break;
            if (!Counts(bar)) continue;
            int grow = std::min(free, bar->GetAvailableExpandSize());
            if (grow <= 0) continue;
            CRect r = WindowRect(bar);
            if (horz)
                r.right += grow;
            else
                r.bottom += grow;
            ::SetWindowPos(bar->m_hWnd, nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
            free -= grow;
        }
        (void)endMax;
    }
    // Fitting measures against nLength instead of the client rectangle; the override is cleared
    // right after.
    m_nFitLength = nLength;
    FitBarsInRow(nullptr);
    m_nFitLength = -1;
}

// --- Visibility -------------------------------------------------------------------------

void CKvoPDockBarRow::UpdateVisibleState(BOOL bDelay) {
    BOOL visible = FALSE;
    // While the dock bar's parent is hidden, bars restored from the registry use their recorded
    // visible state instead of WS_VISIBLE.
    BOOL siteHidden = m_pParentDockBar->GetParent() && !m_pParentDockBar->GetParent()->IsWindowVisible();
    for (auto* bar : m_bars) {
        if (siteHidden && bar->IsRestoredFromRegistry() ? bar->GetRecentVisibleState()
                                                        : (bar->GetStyle() & WS_VISIBLE) != 0) {
            visible = TRUE;
            break;
        }
    }
    // Only a change reaches the parent; bDelay is passed on inverted as its adjust-layout flag.
    if (visible != m_bVisible) ShowRow(visible, bDelay);
    m_bVisible = visible;
}

void CKvoPDockBarRow::ShowRow(BOOL bShow, BOOL bDelay) {
    m_bVisible = bShow;
    m_pParentDockBar->ShowRowOf(this, bShow, !bDelay);
}

BOOL CKvoPDockBarRow::ShowControlBar(CKvoPControlBar* pBar, BOOL bShow, BOOL bDelay) {
    // Bars of other rows are refused with FALSE.
    if (!HasBar(pBar)) return FALSE;
    pBar->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
    UpdateVisibleState(bDelay);
    // A shown bar lays itself out and the row fits around it; a hidden bar's length goes back to
    // the others.
    if (bShow && !bDelay) {
        pBar->AdjustLayout();
        FitBarsInRow(pBar);
    } else if (!bShow) {
        GiveBackFreeLength();
    }
    // Without delay the parent refits all rows to its client area, this row refits to its own
    // rectangle and the frame's layout is recalculated.
    if (!bDelay) {
        CRect client;
        m_pParentDockBar->GetClientRect(&client);
        m_pParentDockBar->FitRowsToNewSize(client);
        OnDockBarResized(GetRowRect(), -1, bShow, 0);
        m_pParentDockBar->RecalcParentLayout();
    }
    return TRUE;
}

// --- Dragging along the row ---------------------------------------------------------------

void CKvoPDockBarRow::RemoveOverlaps(int nFrom, BOOL bForward) {
    std::vector<CKvoPControlBar*> visible;
    for (auto* bar : m_bars)
        if (Counts(bar)) visible.push_back(bar);
    int n = (int)visible.size();
    // nFrom indexes the counted bars, not m_bars; an out-of-range index does nothing.
    if (nFrom < 0 || nFrom >= n) return;
    // Each step reads positions after the previous move, so a push cascades through the whole
    // side.
    if (bForward) {
        for (int j = nFrom + 1; j < n; ++j) {
            int prevEnd = Start(visible[j - 1]) + Length(visible[j - 1]);
            if (Start(visible[j]) < prevEnd) PlaceAlong(visible[j], prevEnd);
        }
    } else {
        for (int j = nFrom - 1; j >= 0; --j) {
            int nextStart = Start(visible[j + 1]);
            if (Start(visible[j]) + Length(visible[j]) > nextStart)
                PlaceAlong(visible[j], nextStart - Length(visible[j]));
        }
    }
}

void CKvoPDockBarRow::DragBarAlongRow(CKvoPControlBar* pBar, int dx, int dy, BOOL bMayJump) {
    BOOL horz = IsHorizontal();
    int delta = horz ? dx : dy;
    // A zero delta counts as forward.
    BOOL forward = delta >= 0;
    CRect row = GetRowRect();
    int rowLength = horz ? row.Width() : row.Height();
    int barStart = Start(pBar), barLength = Length(pBar);
    // Room is the free space on the moving side minus the other counted bars there: row 500, bar
    // at 100 of length 80 moving forward, 150 of bars ahead, gives 170, so a delta of 200 is cut
    // to 170.
    int room = forward ? rowLength - (barStart + barLength) : barStart;
    for (auto* bar : m_bars) {
        if (bar == pBar || !Counts(bar)) continue;
        BOOL behind = Start(bar) < barStart;
        if (forward != behind) room -= Length(bar);
    }
    // Without room the bar does not move at all.
    if (room <= 0) return;
    delta = forward ? std::min(delta, room) : std::max(delta, -room);
    int movedStart = barStart + delta, movedEnd = movedStart + barLength;

    std::vector<CKvoPControlBar*> visible;
    for (auto* bar : m_bars)
        if (Counts(bar)) visible.push_back(bar);
    auto alongOf = [&](const CRect& r) {
        return horz ? std::make_pair((int)r.left, (int)r.right) : std::make_pair((int)r.top, (int)r.bottom);
    };
    // The first other counted bar whose window overlaps the moved span, looked for only when two
    // or more bars count.
    CKvoPControlBar* neighbour = nullptr;
    if (visible.size() >= 2) {
        for (auto* bar : visible) {
            if (bar == pBar) continue;
            auto [s, e] = alongOf(WindowRect(bar));
            if (s < movedEnd && e > movedStart) {
                neighbour = bar;
                break;
            }
        }
    }
    BOOL jumped = FALSE;
    if (neighbour) {
        auto [vs, ve] = alongOf(neighbour->GetVirtualRectClient());
        BOOL virtualOverlaps = vs < movedEnd && ve > movedStart;
        // Jumping needs the neighbour's virtual place to overlap too and to lie behind the dragged
        // bar's old start (for a backward drag, at or after it).
        BOOL jumpSide = forward ? vs < barStart : vs >= barStart;
        int nLength = Length(neighbour);
        if (virtualOverlaps && bMayJump && jumpSide) {
            PlaceAlong(neighbour, forward ? movedStart - nLength : movedEnd);
            // The neighbour takes the other side of the dragged bar in the order.
            m_bars.erase(std::find(m_bars.begin(), m_bars.end(), neighbour));
            auto at = std::find(m_bars.begin(), m_bars.end(), pBar);
            m_bars.insert(forward ? at : at + 1, neighbour);
            jumped = TRUE;
            // Bars ahead that are away from their virtual places move back by the neighbour's
            // length less the drag: length 60 and delta 20 give 40.
            int back = nLength - std::abs(delta);
            for (auto* bar : visible) {
                if (bar == pBar || bar == neighbour) continue;
                BOOL ahead = forward ? Start(bar) >= barStart : Start(bar) < barStart;
                if (!ahead || WindowRect(bar) == bar->GetVirtualRectClient()) continue;
                if (back > 0) MoveAlong(bar, forward ? -back : back);
            }
        } else {
            // Without a jump the neighbour is pushed by the overlap and the push cascades: span
            // 200..280 forward over a neighbour at 250 moves it by 30 to 280.
            int overlap = forward ? movedEnd - Start(neighbour) : Start(neighbour) + nLength - movedStart;
            MoveAlong(neighbour, forward ? overlap : -overlap);
            std::vector<CKvoPControlBar*> order;
            for (auto* bar : m_bars)
                if (Counts(bar)) order.push_back(bar);
            int idx = (int)(std::find(order.begin(), order.end(), neighbour) - order.begin());
            RemoveOverlaps(idx, forward);
        }
    }
    if (!jumped) {
        // Bars behind the dragged one that were pushed away from their places follow it back.
        for (auto* bar : visible) {
            if (bar == pBar) continue;
            BOOL behind = forward ? Start(bar) < barStart : Start(bar) > barStart;
            if (!behind) continue;
            CRect w = WindowRect(bar);
            if (w == bar->GetVirtualRectClient()) continue;
            int ws = alongOf(w).first, vs = alongOf(bar->GetVirtualRectClient()).first;
            int ahead = forward ? vs - ws : ws - vs;  // > 0: its place lies ahead
            int step = std::abs(delta), move;
            // A follower whose place lies ahead moves up to the step without passing it; one whose
            // place lies behind moves a full step; one at its place stays when dragging forward
            // and moves a step backward.
            if (ahead > 0)
                move = std::min(step, ahead);
            else if (ahead < 0)
                move = step;
            else
                move = forward ? 0 : step;
            // A follower never runs into the dragged bar.
            int limitMove = forward ? movedStart - (ws + Length(bar)) : ws - movedEnd;
            move = std::min(move, std::max(0, limitMove));
            MoveAlong(bar, forward ? move : -move);
        }
    }
    // The dragged bar moves last, since everything above measured from its old start.
    PlaceAlong(pBar, movedStart);
    // Along the row the virtual place is where the window went; across it keeps following
    // the mouse.
    CRect v = pBar->GetVirtualRectClient();
    pBar->OffsetVirtualRect(horz ? movedStart - v.left : 0, horz ? 0 : movedStart - v.top);
    // The fit starts from the dragged bar, so other bars give way to it.
    FitBarsInRow(pBar);
}
