#include "control/sidepane/WsSplitterWnd.h"

#include "control/widgets/PaneColours.h"
#include "platform/Dc.h"
#include "platform/View.h"

IMPLEMENT_DYNAMIC(CWsSplitterWnd, CSplitterWnd)

void CWsSplitterWnd::TogglePane(int column) {
    if (column < 0 || column >= kLogicalColumns) return;
    int physical = 0;
    for (int c = 0; c < column; ++c) physical += m_shown[c];
    if (m_shown[column]) {
        if (physical >= GetColumnCount() || GetColumnCount() < 2) return;  // the last column stays
        HideColumn(physical, kHiddenIdBase + column);
        m_shown[column] = 0;
    } else {
        ShowColumn(physical, kHiddenIdBase + column);
        m_shown[column] = 1;
    }
}

void CWsSplitterWnd::HideColumn(int col, int hiddenId) {
    const int count = GetColumnCount();
    if (!m_hWnd || col < 0 || col >= count) return;
    CWnd* pane = GetPane(0, col);
    // The active view moves on to the next column when it was in this one.
    if (CFrameWnd* frame = AfxGetParentFrame(this)) {
        int row = 0, activeCol = -1;
        if (IsChildPane(frame->GetActiveView(), &row, &activeCol) && activeCol == col) {
            const int next = col + 1 < count ? col + 1 : 0;
            if (CView* view = DYNAMIC_DOWNCAST(CView, GetPane(row, next))) frame->SetActiveView(view, FALSE);
        }
    }
    const int logical = hiddenId - kHiddenIdBase;
    // The width the column asks for: a window too narrow for it (a frame still being sized)
    // squeezes the column but does not change the width it comes back at.
    if (logical >= 0 && logical < kLogicalColumns)
        m_storedWidth[logical] = m_cols[col].nIdealSize > 0 ? m_cols[col].nIdealSize : m_cols[col].nCurSize;
    if (pane) {
        pane->ShowWindow(SW_HIDE);
        ::SetWindowLongPtrW(pane->m_hWnd, GWLP_ID, AFX_IDW_PANE_FIRST + hiddenId);
    }
    for (int c = col + 1; c < count; ++c)
        if (CWnd* right = GetPane(0, c)) ::SetWindowLongPtrW(right->m_hWnd, GWLP_ID, IdFromRowCol(0, c - 1));
    m_cols.erase(m_cols.begin() + col);
    RecalcLayout();
}

void CWsSplitterWnd::ShowColumn(int col, int hiddenId) {
    if (!m_hWnd || col < 0 || col > GetColumnCount() || GetColumnCount() >= maxCols) return;
    const int logical = hiddenId - kHiddenIdBase;
    const int stored = logical >= 0 && logical < kLogicalColumns ? m_storedWidth[logical] : 0;
    HWND hidden = ::GetDlgItem(m_hWnd, AFX_IDW_PANE_FIRST + hiddenId);
    const int oldCount = GetColumnCount();
    // Ids move right from the last column down, so that no two panes share one on the way.
    for (int c = oldCount - 1; c >= col; --c)
        if (CWnd* pane = GetPane(0, c)) ::SetWindowLongPtrW(pane->m_hWnd, GWLP_ID, IdFromRowCol(0, c + 1));
    CRowColInfo info;
    if (col < oldCount) info.nMinSize = m_cols[col].nMinSize;
    m_cols.insert(m_cols.begin() + col, info);
    // The later columns keep the widths they have now.
    for (int c = col + 1; c < GetColumnCount(); ++c) m_cols[c].nIdealSize = m_cols[c].nCurSize;
    m_cols[col].nIdealSize = stored;
    if (hidden) {
        ::SetWindowLongPtrW(hidden, GWLP_ID, IdFromRowCol(0, col));
        ::ShowWindow(hidden, SW_SHOWNA);
    }
    RecalcLayout();
}

void CWsSplitterWnd::OnDrawSplitter(CDC* pDC, ESplitType nType, const CRect& rect) {
    if (!pDC) {
        RedrawWindow(&rect, nullptr, RDW_INVALIDATE | RDW_NOCHILDREN);
        return;
    }
    if (nType == splitBorder) {
        CRect r = rect;
        pDC->Draw3dRect(&r, kLookDark, kLookDark);
        r.DeflateRect(1, 1);
        pDC->Draw3dRect(&r, kLookLight, kLookLight);
        return;
    }
    pDC->FillSolidRect(&rect, kLookDark);
}
