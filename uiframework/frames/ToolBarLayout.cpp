// The toolbar's layout: cell sizes, wrapping into rows, the sizes answered to the frame and
// the placement of every button.
#include <algorithm>
#include "uiframework/frames/CustomizeButton.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/frames/DockBar.h"
#include "uiframework/frames/DockBarRow.h"
#include "uiframework/frames/MiniFrameWnd.h"
#include "uiframework/frames/TabWnd.h"

namespace {

// A screen-compatible DC with the layout font selected for its lifetime.
class LayoutDC {
public:
    // Attaches a fresh memory DC compatible with the screen and selects the font into it. The
    // previous object is kept so the destructor can put it back.
    explicit LayoutDC(HFONT font) {
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_old = ::SelectObject(m_dc, font);
    }
    // Restores the previous object so the DC is not released with the layout font still selected
    // in it.
    ~LayoutDC() { ::SelectObject(m_dc, m_old); }
    CDC* operator->() { return &m_dc; }
    CDC* get() { return &m_dc; }

private:
    CDC m_dc;
    HGDIOBJ m_old = nullptr;
};

// Pixels between wrapped rows. CalcSize, WrapToolBar, GetButtonRect and AdjustLocations all add
// it, so the measured heights and the placed rows agree.
const int kRowGap = 5;

}  // namespace

// Vertical bars measure with the vertical font, dialog-control bars with the stock GUI font and
// other horizontal bars with the regular font. Every LayoutDC in this file is built from this
// choice.
HFONT CKvoPToolBar::GetLayoutFont() const {
    if (!IsHorizontal()) return (HFONT)kvoGlobalData.m_fontVertDown.GetSafeHandle();
    if (IsDialogControl()) return (HFONT)::GetStockObject(DEFAULT_GUI_FONT);
    return (HFONT)kvoGlobalData.m_fontRegular.GetSafeHandle();
}

// Adds the visual manager's extra border to the shared button size when it is available. For
// example, a 23x22 button with a 2x2 extra border gives a 25x24 cell.
CSize CKvoPToolBar::ButtonSizeWithExtra() const {
    CSize size = GetButtonSize();
    if (IsButtonExtraSizeAvailable()) {
        const CSize extra = CKvoPVisualManager::GetInstance()->GetButtonExtraBorder();
        size.cx += extra.cx;
        size.cy += extra.cy;
    }
    return size;
}

// While labels are drawn, a row is as tall as the tallest label button. Otherwise the height comes
// from the menu size when it is positive, or from the cell, and is never lower than the text
// height, e.g. a 22 cell with 24 text gives 24.
int CKvoPToolBar::GetRowHeight() const {
    if (m_bDrawTextLabels) return m_nMaxBtnHeight;
    int height;
    if (m_bMenuMode)
        height = s_sizeMenuButton.cy > 0 ? s_sizeMenuButton.cy : s_sizeButton.cy;
    else
        height = ButtonSizeWithExtra().cy;
    const int text = IsHorizontal() ? kvoGlobalData.m_nTextHeightHorz : kvoGlobalData.m_nTextHeightVert;
    return std::max(height, text);
}

// Uses the same fallback as the row height: in menu mode the menu width when positive, else the
// shared button width.
int CKvoPToolBar::GetColumnWidth() const {
    if (m_bMenuMode) return s_sizeMenuButton.cx > 0 ? s_sizeMenuButton.cx : s_sizeButton.cx;
    return ButtonSizeWithExtra().cx;
}

// The draw flag is cleared first, so a vertical bar or one without labels returns 0 with the flag
// off. Otherwise each text-below button is measured with its text, and the flag turns on only when
// one is taller than the cell, e.g. cell 24 and tallest 40 give on and 40.
int CKvoPToolBar::CalcMaxButtonHeight() {
    m_bDrawTextLabels = FALSE;
    if (!m_bTextLabels || !IsHorizontal()) return 0;
    LayoutDC dc(GetLayoutFont());
    const CSize cell = ButtonSizeWithExtra();
    int maxHeight = 0;
    for (CKvoPToolbarButton* button : m_Buttons) {
        if (!button->m_bTextBelow) continue;
        if (button->m_strText.IsEmpty()) OnSetDefaultButtonText(button);
        maxHeight = std::max<int>(maxHeight, CSize(button->OnCalculateSize(dc.get(), cell, TRUE)).cy);
    }
    m_bDrawTextLabels = cell.cy < maxHeight;
    return maxHeight;
}

void CKvoPToolBar::SetTextLabels(BOOL bTextLabels) {
    // Menu-mode bars never take text labels.
    if (m_bMenuMode) return;
    m_bTextLabels = bTextLabels;
    AdjustLayout();
}

CSize CKvoPToolBar::CalcLayout(DWORD dwMode, int nLength) {
    // The chevron counts while the bar is measured; it is emptied below only when it has nothing
    // to hold.
    if (m_pCustomizeBtn) m_pCustomizeBtn->SetEmpty(FALSE);
    m_nMaxBtnHeight = CalcMaxButtonHeight();
    const DWORD style = GetBarStyle();
    CRect inside(0, 0, 0, 0);
    // Shrinking an empty rect by the borders leaves a negative width and height. Adding them to a
    // drag length removes the borders, and subtracting them from the size adds them back.
    CalcInsideRect(inside, (dwMode & LM_HORZ) != 0);
    if (!(style & CBRS_SIZE_FIXED)) {
        int length;
        BOOL vertical = FALSE;
        // A non-dynamic bar is wrapped as one long row when horizontal (32767) or as one column
        // otherwise (0). A dynamic bar uses the remembered width, the dock side, a drag length or
        // its floating state, in that order.
        if (!(style & CBRS_SIZE_DYNAMIC))
            length = (dwMode & LM_HORZ) ? 32767 : 0;
        else if (dwMode & LM_MRUWIDTH)
            length = m_nMRUWidth;
        else if (dwMode & LM_HORZDOCK)
            length = 32767;
        else if (dwMode & LM_VERTDOCK)
            length = 0;
        else if (nLength != -1) {
            vertical = (dwMode & LM_LENGTHY) != 0;
            length = nLength + (vertical ? inside.Height() : inside.Width());
        } else if (style & CBRS_FLOATING)
            length = m_nMRUWidth;
        else
            length = (dwMode & LM_HORZ) ? 32767 : 0;
        SizeToolBar(length, vertical);
    }
    // CalcSize takes a vertical-dock flag, so the horizontal bit is inverted here.
    CSize size = CalcSize(!(dwMode & LM_HORZ));
    // A chevron with no command and no hidden buttons is emptied, and the size is measured again
    // without it.
    if (m_pCustomizeBtn && m_pCustomizeBtn->GetCustomizeCmdId() < 1 && m_pCustomizeBtn->GetInvisibleButtons().empty()) {
        m_pCustomizeBtn->SetEmpty(TRUE);
        size = CalcSize(!(dwMode & LM_HORZ));
    }
    // Only a committed horizontal layout of a floating dynamic bar updates the width that the
    // LM_MRUWIDTH and floating cases reuse.
    if ((dwMode & LM_COMMIT) && (style & CBRS_FLOATING) && (style & CBRS_SIZE_DYNAMIC) && (dwMode & LM_HORZ))
        m_nMRUWidth = size.cx;
    size.cx -= inside.Width();
    size.cy -= inside.Height();
    // A stretched bar asks for at least 32767 along its length. ResizeToLayout turns that value
    // into the parent's client extent.
    if (dwMode & LM_STRETCH) {
        if (dwMode & LM_HORZ)
            size.cx = std::max<LONG>(size.cx, 32767);
        else
            size.cy = std::max<LONG>(size.cy, 32767);
    }
    RebuildMnemonics();
    return size;
}

// Turns the two flags into mode bits. With neither flag set, the bar is measured vertically and
// unstretched.
CSize CKvoPToolBar::CalcFixedLayout(BOOL bStretch, BOOL bHorz) {
    return CalcLayout((bStretch ? LM_STRETCH : 0) | (bHorz ? LM_HORZ : 0));
}

// Sums the button sizes along the current wrap flags. Horizontally, x advances until a wrapping
// button, then y moves down a row plus the gap; vertically, buttons stack. The size starts at one
// cell, and an empty bar answers just that cell.
CSize CKvoPToolBar::CalcSize(BOOL bVertDock) {
    if (m_Buttons.empty()) return ButtonSizeWithExtra();
    const int rowHeight = GetRowHeight(), columnWidth = GetColumnWidth();
    CSize size(columnWidth, rowHeight);
    // One pixel of lead along the layout direction, matching the one-pixel start in
    // AdjustLocations.
    const int xStart = bVertDock ? 0 : 1, yStart = bVertDock ? 1 : 0;
    int x = xStart, y = yStart;
    LayoutDC dc(GetLayoutFont());
    for (size_t i = 0; i < m_Buttons.size(); i++) {
        CKvoPToolbarButton* button = m_Buttons[i];
        if (!button) break;
        // A floating bar leaves out its trailing chevron.
        if (m_bFloating && i + 1 == m_Buttons.size() && button == (CKvoPToolbarButton*)m_pCustomizeBtn) break;
        // With labels drawn, buttons are measured against the plain cell and then forced to the
        // tallest label height, so all of them share one height.
        const CSize cell(columnWidth, m_bDrawTextLabels ? ButtonSizeWithExtra().cy : rowHeight);
        CSize sizeButton = button->OnCalculateSize(dc.get(), cell, !bVertDock);
        if (m_bDrawTextLabels) sizeButton.cy = m_nMaxBtnHeight;
        if (bVertDock) {
            size.cx = std::max<LONG>(size.cx, x + sizeButton.cx);
            y += sizeButton.cy;
            size.cy = std::max<LONG>(size.cy, y);
            x = xStart;
        } else {
            // A separator starting or ending a row is not drawn and takes no room.
            if ((button->m_nStyle & TBBS_SEPARATOR) && (x == xStart || button->m_bWrap)) sizeButton = CSize(0, 0);
            x += sizeButton.cx;
            size.cx = std::max<LONG>(size.cx, x);
            size.cy = std::max<LONG>(size.cy, y + sizeButton.cy);
            // With a row height of 24, the second row starts at y 29.
            if (button->m_bWrap) {
                y += rowHeight + kRowGap;
                x = xStart;
            }
        }
    }
    return size;
}

// Sets the wrap flags so rows fit in nWidth and returns the row count. A button that would cross
// the width wraps the visible button before it, unless the button is a separator or the new row
// would reach nHeight. A negative cell size means the bar's own, and a null DC means one owned
// here.
int CKvoPToolBar::WrapToolBar(int nWidth, int nHeight, CDC* pDC, int nColumnWidth, int nRowHeight) {
    if (nColumnWidth < 0) nColumnWidth = GetColumnWidth();
    if (nRowHeight < 0) nRowHeight = GetRowHeight();
    LayoutDC own(GetLayoutFont());
    if (!pDC) pDC = own.get();
    // Floating bars are never limited in height.
    if (m_bFloating) nHeight = 32767;
    const CSize cell(nColumnWidth, nRowHeight);
    // A docked horizontal bar keeps room for the chevron at its end.
    if (m_pCustomizeBtn && !m_bFloating && IsHorizontal())
        nWidth -= CSize(m_pCustomizeBtn->OnCalculateSize(pDC, cell, TRUE)).cx;
    CRect client(0, 0, 0, 0);
    if (m_hWnd) GetClientRect(&client);
    int x = 0, y = client.top, rows = 0;
    CKvoPToolbarButton* previous = nullptr;
    for (size_t i = 0; i < m_Buttons.size(); i++) {
        CKvoPToolbarButton* button = m_Buttons[i];
        if (i + 1 == m_Buttons.size() && button == (CKvoPToolbarButton*)m_pCustomizeBtn) break;
        // Flags are cleared even on hidden buttons, so no stale wrap survives.
        button->m_bWrap = FALSE;
        if (!button->IsVisible()) continue;
        CSize size = button->OnCalculateSize(pDC, cell, IsHorizontal());
        const BOOL separator = (button->m_nStyle & TBBS_SEPARATOR) != 0;
        if (separator && x == 0) size = CSize(0, 0);
        // For example, with width 100, x at 90 and a 25-wide button, the previous button wraps and
        // x restarts at 0, then becomes 25.
        if (x + size.cx > nWidth && !separator && previous && y + size.cy < nHeight) {
            previous->m_bWrap = TRUE;
            y += size.cy + kRowGap;
            rows++;
            x = 0;
        }
        x += size.cx;
        previous = button;
    }
    // The wraps plus the first row, e.g. two wraps give 3.
    return rows + 1;
}

// Re-wraps the buttons for nLength, taken as a width, or as a height when bVert is set. The final
// wrap uses the width found, so the flags match what CalcSize then reports.
void CKvoPToolBar::SizeToolBar(int nLength, BOOL bVert) {
    const int columnWidth = GetColumnWidth(), rowHeight = GetRowHeight();
    LayoutDC dc(GetLayoutFont());
    int width;
    if (bVert) {
        // The length is a height: a bar whose one row is lower than that grows into more rows,
        // one button width narrower at a time, until it fits the height.
        WrapToolBar(32767, 32767, dc.get(), columnWidth, rowHeight);
        CSize size = CalcSize(FALSE);
        // Only a single row lower than nLength is reshaped. The width starts at one button and
        // widens a button at a time until the height fits, capped at 32767.
        if (size.cy < nLength) {
            width = 0;
            const int step = ButtonSizeWithExtra().cx;
            do {
                width += step;
                WrapToolBar(width, 32767, dc.get(), columnWidth, rowHeight);
                size = CalcSize(FALSE);
            } while (size.cy > nLength && width < 32767);
        }
        width = size.cx;
    } else {
        // Width 0 wraps before every wrappable button, giving the most rows; nLength gives the
        // count for the requested length.
        const int rows0 = WrapToolBar(0, 32767, dc.get(), columnWidth, rowHeight);
        const int rows1 = WrapToolBar(nLength, 32767, dc.get(), columnWidth, rowHeight);
        // A binary search keeps high giving rows1 rows and low not, so it ends on the narrowest
        // width with rows1 rows. For example, if 120 and up give rows1, the search converges to
        // low 119 and high 120, and 120 is applied.
        if (rows0 != rows1) {
            int low = 0, high = nLength;
            for (;;) {
                const int mid = (low + high) / 2;
                if (WrapToolBar(mid, 32767, dc.get(), columnWidth, rowHeight) == rows1) {
                    high = mid;
                } else if (low == mid) {
                    WrapToolBar(high, 32767, dc.get(), columnWidth, rowHeight);
                    break;
                } else {
                    low = mid;
                }
            }
        }
        // The width the wrapped rows actually use, which may be narrower than nLength.
        width = CalcSize(FALSE).cx;
    }
    WrapToolBar(width, 32767, dc.get(), columnWidth, rowHeight);
}

// With bFullRow, a wrapping button on a live window answers the gap strip under it across the
// client, e.g. from bottom 24 down to 29.
CRect CKvoPToolBar::GetButtonRect(const CKvoPToolbarButton* pButton, BOOL bFullRow) const {
    CRect rect = pButton->Rect();
    if (pButton->m_bWrap && bFullRow && m_hWnd) {
        CRect client;
        GetClientRect(&client);
        rect = CRect(client.left, rect.bottom, client.right, rect.bottom + kRowGap);
    }
    return rect;
}

// Places the buttons along the current wrap flags. A docked bar moves buttons that would overlap
// the chevron into its hidden list; the chevron itself is then placed or collapsed.
void CKvoPToolBar::AdjustLocations() {
    if (m_Buttons.empty() || !m_hWnd) return;
    CRect client;
    GetClientRect(&client);
    const BOOL bHorz = IsHorizontal();
    const int rowHeight = GetRowHeight(), columnWidth = GetColumnWidth();
    LayoutDC dc(GetLayoutFont());

    // A docked chevron takes the buttons that do not fit.
    CCustomizeButton* chevron = m_pCustomizeBtn;
    const BOOL overflow = chevron && !m_bFloating && !IsCustomizeMode();
    CSize sizeChevron(0, 0);
    if (overflow) {
        // The hidden list is rebuilt on each pass.
        chevron->GetInvisibleButtons().clear();
        chevron->SetEmpty(FALSE);
        // The chevron is measured across the full client thickness.
        sizeChevron = chevron->OnCalculateSize(
            dc.get(), bHorz ? CSize(columnWidth, client.Height()) : CSize(client.Width(), rowHeight), bHorz);
    }

    int pos = bHorz ? client.left + 1 : client.top + 1;
    int rowTop = client.top;
    size_t rowStart = 0;
    int rowWidth = 0;
    BOOL lastVisibleSeparator = TRUE;  // a row starts as if after a separator
    // The list is not empty here. A trailing chevron is skipped and placed after the loop.
    const size_t last = m_Buttons.size() - (chevron && m_Buttons.back() == chevron ? 1 : 0);
    for (size_t i = 0; i < last; i++) {
        CKvoPToolbarButton* button = m_Buttons[i];
        CSize size = button->OnCalculateSize(dc.get(), CSize(columnWidth, rowHeight), bHorz);
        // Text-below buttons fill the row height, so a row's buttons line up.
        if (bHorz && button->m_bTextBelow) size.cy = rowHeight;
        const BOOL separator = (button->m_nStyle & TBBS_SEPARATOR) != 0;
        // A separator at the start of a row or right after another separator takes no room.
        if (separator && lastVisibleSeparator) size = CSize(0, 0);
        CRect rect = bHorz ? CRect(pos, rowTop, pos + size.cx, rowTop + size.cy)
                           : CRect(client.left, pos, client.left + size.cx, pos + size.cy);
        BOOL hidden = FALSE;
        if (overflow) {
            // Buttons must end before the chevron; the last one may use its room when the chevron
            // would stay empty. With client right 300 and a 12-wide chevron, a button ending at
            // 290 is hidden.
            CSize room = sizeChevron;
            if (i + 1 == last && chevron->GetCustomizeCmdId() < 1 && chevron->GetInvisibleButtons().empty())
                room = CSize(0, 0);
            hidden = bHorz ? rect.right > client.right - room.cx : rect.bottom > client.bottom - room.cy;
        }
        if (hidden) {
            chevron->GetInvisibleButtons().push_back(button);
        } else {
            if (size.cx > 0 || size.cy > 0) lastVisibleSeparator = separator;
            // Hidden buttons do not advance the position, so a later, smaller button placed at the
            // same spot can still fit.
            pos += bHorz ? size.cx : size.cy;
            if (bHorz) rowWidth += size.cx;
        }
        button->m_bIsHidden = hidden;
        // Only changed rects are written.
        if (rect != button->Rect()) button->SetRect(rect);
        if (bHorz && (button->m_bWrap || i + 1 == last)) {
            // At a row's end, floating bars with labels centre the row by half the free width.
            // With client 0 to 201 and a 150-wide row, the shift is 25.
            const int shift = (client.right - rowWidth - (client.left + 1)) / 2;
            if (m_bFloating && m_bTextLabels && shift > 0) {
                for (size_t j = rowStart; j <= i; j++) {
                    CRect moved = m_Buttons[j]->Rect();
                    moved.OffsetRect(shift, 0);
                    m_Buttons[j]->SetRect(moved);
                }
            }
            rowTop += rowHeight + kRowGap;
            pos = client.left + 1;
            rowStart = i + 1;
            rowWidth = 0;
            lastVisibleSeparator = TRUE;
        }
    }
    // The chevron is collapsed when it would be empty, when the bar floats or during customizing,
    // and is marked empty only in the first case. Otherwise it sits at the far end, one pixel
    // inside.
    if (chevron) {
        const BOOL none = chevron->GetCustomizeCmdId() < 1 && chevron->GetInvisibleButtons().empty();
        if (none || m_bFloating || IsCustomizeMode()) {
            chevron->SetRect(CRect(0, 0, 0, 0));
            chevron->m_bIsHidden = TRUE;
            chevron->SetEmpty(none);
        } else {
            chevron->m_bIsHidden = FALSE;
            chevron->SetRect(
                bHorz ? CRect(client.right - sizeChevron.cx, client.top, client.right - 1, client.bottom)
                      : CRect(client.left, client.bottom - 1 - sizeChevron.cy, client.right, client.bottom - 1));
        }
    }
    UpdateTooltips();
}

// Buttons get text below when labels are on and the bar is horizontal, never on separators. The
// window is then resized, the buttons placed and the bar repainted with its frame.
void CKvoPToolBar::AdjustLayout() {
    for (CKvoPToolbarButton* button : m_Buttons)
        button->m_bTextBelow = !(button->m_nStyle & TBBS_SEPARATOR) && m_bTextLabels && IsHorizontal();
    ResizeToLayout();
    AdjustLocations();
    if (m_hWnd) RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME);
}

void CKvoPToolBar::ResizeToLayout() {
    CWnd* parent = GetParent();
    if (!m_hWnd || !parent || !parent->m_hWnd) return;
    const BOOL bHorz = IsHorizontal();
    // Only a bar outside a dock bar stretches over its parent.
    CSize size = CalcFixedLayout(m_pParentDockBar == nullptr, bHorz);
    CRect parentClient;
    parent->GetClientRect(&parentClient);
    // 32767 marks a stretched length. It becomes the parent's client extent, capped by m_nMaxLen
    // when that is positive.
    if (size.cx == 32767) {
        size.cx = parentClient.Width();
        if (m_nMaxLen > 0 && size.cx > m_nMaxLen) size.cx = m_nMaxLen;
    }
    if (size.cy == 32767) {
        size.cy = parentClient.Height();
        if (m_nMaxLen > 0 && size.cy > m_nMaxLen) size.cy = m_nMaxLen;
    }
    // Inside a tab window, the bar fills the tab area whatever size was computed.
    if (auto* tabs = DYNAMIC_DOWNCAST(CKvoPTabWnd, parent)) {
        CRect area;
        tabs->GetWndArea(area);
        CWnd::SetWindowPos(nullptr, 0, 0, area.Width(), area.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    } else {
        CRect window;
        GetWindowRect(&window);
        const int across = bHorz ? size.cy : size.cx;
        // The window is resized only when its thickness changed or it is empty. Outside customize
        // mode, the size is never below the minimum.
        if (across != (bHorz ? window.Height() : window.Width()) || window.IsRectEmpty()) {
            if (!IsCustomizeMode()) {
                CSize minSize;
                GetMinSize(minSize);
                size.cx = std::max(size.cx, minSize.cx);
                size.cy = std::max(size.cy, minSize.cy);
            }
            CWnd::SetWindowPos(nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
            UpdateVirtualRect();
        }
    }
    // Undocked, rowless or hidden bars only relayout, and a mini frame that is the direct parent
    // repaints.
    if (!m_pParentDockBar || !m_pDockBarRow || !(GetStyle() & WS_VISIBLE)) {
        AdjustDockingLayout();
        if (CKvoPMiniFrameWnd* miniFrame = GetParentMiniFrame(); miniFrame && miniFrame == parent)
            miniFrame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ALLCHILDREN);
        return;
    }
    // A docked bar's row follows the bar's thickness.
    const int across = bHorz ? size.cy : size.cx;
    if (m_pDockBarRow->GetHeight() != across) m_pParentDockBar->SetRowHeight(m_pDockBarRow, across, TRUE);
    // In customize mode, the virtual rect takes the new size and the row refits its bars.
    if (IsCustomizeMode()) {
        UpdateVirtualRect(size);
        m_pDockBarRow->FitBarsInRow(this);
    }
    AdjustDockingLayout();
}

void CKvoPToolBar::OnSize(UINT nType, int cx, int cy) {
    CKvoPBaseToolBar::OnSize(nType, cx, cy);
    // Buttons are re-placed after every resize, so a shrinking docked bar moves more of them into
    // the chevron.
    AdjustLocations();
}

// --- siblings

void CKvoPToolBar::SetSiblingToolBar(CKvoPToolBar* pSibling, BOOL bOrder) {
    // Pairing with itself is treated as clearing.
    if (pSibling == this) pSibling = nullptr;
    // A toolbar is paired with one other at most: the old partners of both are let go.
    auto unpair = [](CKvoPToolBar* bar) {
        if (!bar) return;
        bar->m_pBrotherToolBar = nullptr;
        bar->m_bHasBrother = FALSE;
        bar->m_bElderBrother = FALSE;
    };
    // The old partner is released only if it still points back here, so a bar already paired
    // elsewhere is left alone.
    if (m_pBrotherToolBar && m_pBrotherToolBar != pSibling && m_pBrotherToolBar->m_pBrotherToolBar == this)
        unpair(m_pBrotherToolBar);
    unpair(this);
    // A null sibling just leaves this bar unpaired.
    if (!pSibling) return;
    // The new sibling's former partner gets the same check.
    if (pSibling->m_pBrotherToolBar && pSibling->m_pBrotherToolBar != this &&
        pSibling->m_pBrotherToolBar->m_pBrotherToolBar == pSibling)
        unpair(pSibling->m_pBrotherToolBar);
    m_pBrotherToolBar = pSibling;
    m_bHasBrother = TRUE;
    m_bElderBrother = bOrder;
    // The pair answers alike from either side: the sibling's order flag is the opposite.
    pSibling->m_pBrotherToolBar = this;
    pSibling->m_bHasBrother = TRUE;
    pSibling->m_bElderBrother = !bOrder;
}

// Bars without a row never count as sharing one.
BOOL CKvoPToolBar::IsSiblingSameRow() const {
    return m_pBrotherToolBar && GetDockBarRow() && GetDockBarRow() == m_pBrotherToolBar->GetDockBarRow();
}

BOOL CKvoPToolBar::CanHandleSiblings() const {
    // Both windows must exist and share one dock bar.
    return m_pBrotherToolBar && ::IsWindow(m_hWnd) && ::IsWindow(m_pBrotherToolBar->m_hWnd) && GetParentDockBar() &&
           GetParentDockBar() == m_pBrotherToolBar->GetParentDockBar();
}

namespace {

// The row takes the bar after its last one, grown to the bar's thickness where it is
// thinner; the dock bar and the frame then lay out again.
void AddToRow(CKvoPDockBarRow* row, CKvoPToolBar* bar) {
    CKvoPDockBar* dock = row->GetDockBar();
    const BOOL horz = row->IsHorizontal();
    row->AddControlBar(bar, KvoDockByDrop, nullptr, TRUE);
    // The thickness is measured unstretched in the row's orientation.
    const CSize size = bar->CalcFixedLayout(FALSE, horz);
    const int thickness = horz ? size.cy : size.cx;
    if (thickness > row->GetHeight()) dock->SetRowHeight(row, thickness, FALSE);
    dock->AdjustLayout();
    dock->RecalcParentLayout();
}

}  // namespace

void CKvoPToolBar::JoinSiblingRow() {
    // Nothing happens when the pair cannot be handled or already shares a row.
    if (!CanHandleSiblings() || IsSiblingSameRow()) return;
    // With the order flag the sibling comes into this toolbar's row, else this one goes.
    CKvoPToolBar* mover = m_bElderBrother ? m_pBrotherToolBar : this;
    CKvoPToolBar* stayer = mover == this ? m_pBrotherToolBar : this;
    CKvoPDockBarRow* from = mover->GetDockBarRow();
    CKvoPDockBarRow* to = stayer->GetDockBarRow();
    if (!from || !to) return;
    from->RemoveControlBar(mover);  // an emptied row goes
    AddToRow(to, mover);
}

void CKvoPToolBar::SplitSiblingRow() {
    if (!CanHandleSiblings() || !IsSiblingSameRow()) return;
    // With the order flag this toolbar leaves the row, else the sibling does; it takes a new
    // row right after it.
    CKvoPToolBar* mover = m_bElderBrother ? this : m_pBrotherToolBar;
    CKvoPDockBarRow* row = mover->GetDockBarRow();
    CKvoPDockBar* dock = row->GetDockBar();
    // The new row's height takes cy or cx from a horizontal measurement, by row orientation.
    const CSize size = mover->CalcFixedLayout(FALSE, TRUE);
    CKvoPDockBarRow* fresh = dock->AddRow(dock->GetRowIndex(row) + 1, row->IsHorizontal() ? size.cy : size.cx);
    // If the dock bar adds no row, the bar stays where it is.
    if (!fresh) return;
    row->RemoveControlBar(mover);
    AddToRow(fresh, mover);
}
