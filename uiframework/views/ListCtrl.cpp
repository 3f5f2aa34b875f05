/*
 * Implements the framework's list view and its owner-painted header. The list subclasses the list
 * view's own header window: at once for an existing window, or in WM_CREATE for one it creates
 * itself. On a column click it works out the new direction, records it in the header's column map
 * and sorts through a static callback that forwards to the overridable comparison. The header
 * paints every item itself through the active visual manager, reads that same column map for its
 * sort arrows and tracks the hot item with mouse-leave notifications. Custom draw lets derived
 * lists pick each cell's colours and font, and tints the sorted column.
 */
#include "uiframework/views/ListCtrl.h"
#include "uiframework/looks/DrawManager.h"
#include "uiframework/looks/GlobalData.h"
#include "uiframework/core/MemDC.h"
#include "uiframework/frames/ToolBar.h"
#include "uiframework/looks/VisualManager.h"

IMPLEMENT_DYNAMIC(CKvoPHeaderCtrl, CHeaderCtrl)
IMPLEMENT_DYNAMIC(CKvoPListCtrl, CListCtrl)

namespace {

// The longest item text the header draws.
constexpr int kMaxHeaderText = 255;

// TRUE when some window above hWnd is a dialog box.
BOOL HasDialogAncestor(HWND hWnd) {
    // Walks every ancestor, not only the direct parent, so a header inside a list inside a dialog
    // still counts as a dialog control.
    for (HWND parent = ::GetParent(hWnd); parent; parent = ::GetParent(parent)) {
        // GetClassNameW cuts longer class names to fit the buffer, which is still enough to tell
        // the dialog class apart.
        wchar_t name[16] = {};
        ::GetClassNameW(parent, name, 16);
        if (wcscmp(name, L"#32770") == 0) return TRUE;
    }
    return FALSE;
}

}  // namespace

// --- CKvoPHeaderCtrl -----------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvoPHeaderCtrl, CHeaderCtrl)
ON_WM_ERASEBKGND()
ON_WM_PAINT()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONUP()
ON_WM_MOUSEMOVE()
ON_MESSAGE(WM_CANCELMODE, OnCancelMode)
ON_WM_CREATE()
ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
ON_MESSAGE(WM_SETFONT, OnSetFont)
END_MESSAGE_MAP()

void CKvoPHeaderCtrl::CommonInit() {
    // Chooses the dialog or non-dialog style that OnPaint and the visual manager use for
    // background, border and font; run both when an existing header is subclassed and when a new
    // one is created.
    m_bIsDlgControl = HasDialogAncestor(m_hWnd);
}

void CKvoPHeaderCtrl::PreSubclassWindow() {
    CommonInit();
    CHeaderCtrl::PreSubclassWindow();
}

int CKvoPHeaderCtrl::OnCreate(LPCREATESTRUCT) {
    // The control creates itself first; if that fails, the creation fails and the setup is
    // skipped.
    if (Default() == -1) return -1;
    CommonInit();
    return 0;
}

void CKvoPHeaderCtrl::SetSortColumn(int iColumn, BOOL bAscending, BOOL bAdd) {
    if (iColumn < 0) {
        m_mapColumnsStatus.clear();
        return;
    }
    // With multiple sort off, bAdd is ignored and the map always ends with a single entry.
    if (!bAdd || !m_bMultipleSort) m_mapColumnsStatus.clear();
    // Stored as +1 or -1 so that GetColumnState can return 0 for a missing key; setting a column
    // that is already sorted just overwrites its direction.
    m_mapColumnsStatus[iColumn] = bAscending ? 1 : -1;
    // Checked because the sort state may be set before the header window exists.
    if (m_hWnd) RedrawWindow();
}

int CKvoPHeaderCtrl::GetColumnState(int iColumn) const {
    auto found = m_mapColumnsStatus.find(iColumn);
    return found == m_mapColumnsStatus.end() ? 0 : found->second;
}

BOOL CKvoPHeaderCtrl::OnEraseBkgnd(CDC*) {
    // Nothing is erased here, because OnPaint fills the whole client area itself.
    return TRUE;
}

void CKvoPHeaderCtrl::OnPaint() {
    CPaintDC paint(this);
    CKvoPMemDC memDC(paint, this);
    CDC* pDC = &memDC.GetDC();

    CRect rectClient;
    GetClientRect(&rectClient);
    OnFillBackground(pDC);

    // Prefers the font last set with WM_SETFONT, otherwise the stock GUI font in dialogs and the
    // framework's regular font elsewhere.
    HFONT font = m_hFont ? m_hFont
                         : (m_bIsDlgControl ? (HFONT)::GetStockObject(DEFAULT_GUI_FONT)
                                            : (HFONT)kvoGlobalData.m_fontRegular.GetSafeHandle());
    HGDIOBJ oldFont = pDC->SelectObject(font);
    pDC->SetTextColor(::GetSysColor(COLOR_BTNTEXT));
    pDC->SetBkMode(TRANSPARENT);

    CPoint cursor;
    ::GetCursorPos(&cursor);
    ScreenToClient(&cursor);
    HDHITTESTINFO hit{};
    hit.pt = cursor;
    // Hit-tests the cursor's current position rather than a message point, so the pressed look
    // follows whatever item is under the cursor while the button is held.
    const int hitItem = HitTest(&hit);
    const BOOL onHeader = (hit.flags & HHT_ONHEADER) != 0;

    int xMax = 0;
    const int count = GetItemCount();
    for (int i = 0; i < count; ++i) {
        CRect rectItem;
        if (!GetItemRect(i, &rectItem)) continue;
        CRgn clip;
        clip.CreateRectRgnIndirect(&rectItem);
        // Each item is clipped to its own rectangle so its text or arrow cannot spill into the
        // next column; the clip is removed again before the next item.
        pDC->SelectClipRgn(&clip);
        // An item draws pressed only while the button is down and the cursor is over that same
        // item; dragging off it shows it unpressed.
        const BOOL pressed = m_bIsMousePressed && onHeader && hitItem == i;
        OnDrawItem(pDC, i, rectItem, pressed, m_nHighlightedItem == i);
        pDC->SelectClipRgn(nullptr);
        // xMax ends at the right edge of the rightmost item, which is where the filler strip
        // begins.
        xMax = std::max(xMax, (int)rectItem.right);
    }

    // The rest of the strip right of the last item (all of it without items).
    CRect rectRest = rectClient;
    // With no items, the filler covers the whole client width.
    if (count > 0) rectRest.left = xMax;
    rectRest.bottom += 1;
    // Index -1 makes OnDrawItem draw only the border, with no text, image or arrow.
    OnDrawItem(pDC, -1, rectRest, FALSE, FALSE);

    pDC->SelectObject(oldFont);
}

void CKvoPHeaderCtrl::OnFillBackground(CDC* pDC) {
    CRect rectClient;
    GetClientRect(&rectClient);
    CKvoPVisualManager::GetInstance()->OnFillHeaderCtrlBackground(m_bIsDlgControl, pDC, rectClient);
}

void CKvoPHeaderCtrl::OnDrawSortArrow(CDC* pDC, CRect rectArrow) {
    CKvoPVisualManager::GetInstance()->OnDrawHeaderCtrlSortArrow(pDC, m_bIsDlgControl, rectArrow, m_bAscending);
}

void CKvoPHeaderCtrl::OnDrawItem(CDC* pDC, int iItem, CRect rect, BOOL bIsPressed, BOOL bIsHighlighted) {
    CKvoPVisualManager::GetInstance()->OnDrawHeaderCtrlBorder(m_bIsDlgControl, pDC, rect, bIsPressed, bIsHighlighted);
    if (iItem < 0) return;

    CRect rectLabel = rect;
    const int state = GetColumnState(iItem);
    if (state != 0) {
        CRect rectArrow = rect;
        // Worked example for a 100 by 24 item at the origin: deflating gives 5,5 to 95,19, the
        // arrow square is 81 to 95, the label ends at 80, and dy = (int)(0.134 * 14) = 1 trims the
        // arrow to 81,6 to 95,18.
        rectArrow.DeflateRect(5, 5);
        rectArrow.left = rectArrow.right - rectArrow.Height();
        // Shifts the arrow one pixel down and right while the item is pressed.
        if (bIsPressed) rectArrow.OffsetRect(1, 1);
        rectLabel.right = rectArrow.left - 1;
        const int dy = (int)(0.134 * rectArrow.Width());
        rectArrow.DeflateRect(0, dy);
        // OnDrawSortArrow takes no direction argument, so the direction goes through m_bAscending,
        // which is set for each sorted item just before the call.
        m_bAscending = state > 0;
        OnDrawSortArrow(pDC, rectArrow);
    }

    wchar_t text[kMaxHeaderText + 1] = {};
    HDITEMW item{};
    item.mask = HDI_FORMAT | HDI_TEXT | HDI_BITMAP | HDI_IMAGE;
    item.pszText = text;
    // One less than the buffer, leaving room for the terminating zero; longer text is cut.
    item.cchTextMax = kMaxHeaderText;
    // If the item cannot be read, only the border and any arrow are drawn.
    if (!GetItem(iItem, &item)) return;

    // The image sits at the label's left, centred vertically, and pushes the label right by the
    // icon width.
    if ((item.fmt & HDF_IMAGE) && item.iImage >= 0) {
        if (HIMAGELIST images = Header_GetImageList(m_hWnd)) {
            int cx = 0, cy = 0;
            ::ImageList_GetIconSize(images, &cx, &cy);
            ::ImageList_Draw(images, item.iImage, pDC->GetSafeHdc(), rectLabel.left + 1,
                             rectLabel.top + (rectLabel.Height() - cy) / 2, ILD_NORMAL);
            rectLabel.left += cx;
        }
    }

    if ((item.fmt & (HDF_BITMAP | HDF_BITMAP_ON_RIGHT)) && item.hbm) {
        BITMAP bitmap{};
        if (::GetObjectW(item.hbm, sizeof(bitmap), &bitmap)) {
            // Centred vertically, but never placed above the item's top when the bitmap is taller
            // than the item.
            const int y = std::max((int)rect.top, (int)rect.top + ((int)rect.Height() - (int)bitmap.bmHeight) / 2);
            int x;
            // A right-hand bitmap takes its space from the label's right end, otherwise from its
            // left end, so the text never overlaps it.
            if (item.fmt & HDF_BITMAP_ON_RIGHT) {
                x = rectLabel.right - 1 - bitmap.bmWidth;
                rectLabel.right = x;
            } else {
                x = rectLabel.left + 1;
                rectLabel.left = x + bitmap.bmWidth;
            }
            // The bitmap is selected into a temporary memory DC and copied unchanged; the old
            // object is restored before that DC is deleted.
            HDC source = ::CreateCompatibleDC(pDC->GetSafeHdc());
            HGDIOBJ old = ::SelectObject(source, item.hbm);
            ::BitBlt(pDC->GetSafeHdc(), x, y, bitmap.bmWidth, bitmap.bmHeight, source, 0, 0, SRCCOPY);
            ::SelectObject(source, old);
            ::DeleteDC(source);
        }
    }

    if (item.fmt & HDF_STRING) {
        CRect rectText = rectLabel;
        rectText.DeflateRect(5, 0);
        // Text is inset 5 pixels on each side, kept on one line, shows ampersands literally and
        // ends in an ellipsis when too long; left alignment is the default.
        UINT format = DT_END_ELLIPSIS | DT_NOPREFIX | DT_SINGLELINE | DT_VCENTER;
        if (item.fmt & HDF_CENTER)
            format |= DT_CENTER;
        else if (item.fmt & HDF_RIGHT)
            format |= DT_RIGHT;
        ::DrawTextW(pDC->GetSafeHdc(), text, -1, &rectText, format);
    }
}

void CKvoPHeaderCtrl::OnLButtonDown(UINT, CPoint) {
    // Only records the button state for painting; Default still gives the header its normal click,
    // drag and sizing behaviour.
    m_bIsMousePressed = TRUE;
    Default();
}

void CKvoPHeaderCtrl::OnLButtonUp(UINT, CPoint) {
    m_bIsMousePressed = FALSE;
    Default();
}

void CKvoPHeaderCtrl::OnMouseMove(UINT nFlags, CPoint point) {
    // Hot tracking stops while the left button is held, so a drag or a column resize keeps the
    // highlight it started with.
    if (!(nFlags & MK_LBUTTON)) {
        HDHITTESTINFO hit{};
        hit.pt = point;
        const int item = HitTest(&hit);
        const int previous = m_nHighlightedItem;
        // Set to -1 when the cursor is off every item or over a divider rather than an item body.
        m_nHighlightedItem = (item >= 0 && (hit.flags & HHT_ONHEADER)) ? item : -1;
        // Leave tracking is requested only once; OnMouseLeave clears m_bTracked so the next move
        // asks again.
        if (!m_bTracked) {
            m_bTracked = TRUE;
            TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, m_hWnd, 0};
            KvoTrackMouse(&track);
        }
        // Repaints only when the hot item actually changes, not on every move.
        if (previous != m_nHighlightedItem) RedrawWindow();
    }
    Default();
}

LRESULT CKvoPHeaderCtrl::OnCancelMode(WPARAM, LPARAM) {
    LRESULT result = Default();
    // Drops the hot item after the default handling so that nothing stays lit once the mode is
    // cancelled.
    m_nHighlightedItem = -1;
    RedrawWindow();
    return result;
}

LRESULT CKvoPHeaderCtrl::OnMouseLeave(WPARAM, LPARAM) {
    // Clears the hot item when the cursor leaves and lets tracking be requested again.
    m_bTracked = FALSE;
    m_nHighlightedItem = -1;
    RedrawWindow();
    return 0;
}

LRESULT CKvoPHeaderCtrl::OnSetFont(WPARAM wParam, LPARAM lParam) {
    // Stored before Default so OnPaint picks up the new font; the low word of lParam is the
    // caller's redraw request.
    m_hFont = (HFONT)wParam;
    LRESULT result = Default();
    if (LOWORD(lParam)) RedrawWindow();
    return result;
}

// --- CKvoPListCtrl -------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CKvoPListCtrl, CListCtrl)
ON_WM_CREATE()
ON_NOTIFY_REFLECT(LVN_COLUMNCLICK, OnColumnClick)
ON_WM_ERASEBKGND()
ON_MESSAGE(WM_SYSCOLORCHANGE, OnSysColorChange)
ON_WM_SIZE()
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
ON_MESSAGE(WM_STYLECHANGED, OnStyleChanged)
END_MESSAGE_MAP()

BOOL CKvoPListCtrl::InitHeader() {
    // A header that is already subclassed is kept, so repeated calls from creation, subclassing
    // and style changes do nothing.
    if (m_wndHeader.m_hWnd) return TRUE;
    HWND header = ListView_GetHeader(m_hWnd);
    // FALSE when the list has no header window or subclassing it fails.
    return header && m_wndHeader.SubclassWindow(header);
}

void CKvoPListCtrl::InitColors() {
    // Derives the sorted-column tint from the list's current background; it is recomputed after
    // system colour changes.
    m_clrSortedColumn = CKvoPDrawManager::ScaleRgb(ListView_GetBkColor(m_hWnd), 0.97, 0.97, 0.97);
}

BOOL CKvoPListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
    // The flag is set only for the duration of Create, so PreSubclassWindow, which runs during
    // creation, leaves the setup to OnCreate.
    m_bCreating = TRUE;
    BOOL created = CListCtrl::Create(dwStyle, rect, pParentWnd, nID);
    m_bCreating = FALSE;
    return created;
}

void CKvoPListCtrl::PreSubclassWindow() {
    CListCtrl::PreSubclassWindow();
    // A window being made is set up in WM_CREATE; an existing one (a dialog's) here.
    if (m_bCreating) return;
    InitHeader();
    InitColors();
}

int CKvoPListCtrl::OnCreate(LPCREATESTRUCT) {
    if (Default() == -1) return -1;
    // A list view makes its header with the report view; one that exists must be ours.
    if (ListView_GetHeader(m_hWnd) && !InitHeader()) return -1;
    // Colours are set up even when the list has no header.
    InitColors();
    return 0;
}

void CKvoPListCtrl::Sort(int iColumn, BOOL bAscending, BOOL bAdd) {
    // Whatever cursor was showing before is put back once the sort ends.
    HCURSOR oldCursor = ::SetCursor(::LoadCursorW(nullptr, IDC_WAIT));
    m_wndHeader.SetSortColumn(iColumn, bAscending, bAdd);
    // These fields must be set before SortItems, because CompareProc reads them back through the
    // list pointer.
    m_iSortedColumn = iColumn;
    m_bAscending = bAscending;
    // SortItems hands each item's data value to the callback, with this list as the sort
    // parameter.
    SortItems(&CKvoPListCtrl::CompareProc, (DWORD_PTR)this);
    ::SetCursor(oldCursor);
}

int CALLBACK CKvoPListCtrl::CompareProc(LPARAM lParam1, LPARAM lParam2, LPARAM lParamSort) {
    auto* list = reinterpret_cast<CKvoPListCtrl*>(lParamSort);
    // Items are compared by m_iSortedColumn alone, the column last passed to Sort; a descending
    // sort negates the result.
    const int result = list->OnCompareItems(lParam1, lParam2, list->m_iSortedColumn);
    return list->m_bAscending ? result : -result;
}

int CKvoPListCtrl::OnCompareItems(LPARAM, LPARAM, int) {
    return 0;
}

COLORREF CKvoPListCtrl::OnGetCellTextColor(int, int) {
    // Default cell colours are the list's own, which leaves the sorted-column tint free to apply
    // in OnCustomDraw.
    return ListView_GetTextColor(m_hWnd);
}

COLORREF CKvoPListCtrl::OnGetCellBkColor(int, int) {
    return ListView_GetBkColor(m_hWnd);
}

HFONT CKvoPListCtrl::OnGetCellFont(int, int, DWORD_PTR) {
    return nullptr;
}

void CKvoPListCtrl::EnableMarkSortedColumn(BOOL bMark, BOOL bRedraw) {
    m_bMarkSortedColumn = bMark;
    // Only an existing window is repainted; otherwise just the flag is stored.
    if (bRedraw && m_hWnd) RedrawWindow();
}

void CKvoPListCtrl::OnColumnClick(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* list = reinterpret_cast<NMLISTVIEW*>(pNMHDR);
    const int iColumn = list->iSubItem;
    // An unsorted column starts descending; a sorted one reverses.
    const BOOL bAscending = m_wndHeader.GetColumnState(iColumn) < 0;
    // Shift held during the click adds the column only when the header allows multiple sort;
    // otherwise the other columns' states are cleared.
    const BOOL bAdd = (::GetKeyState(VK_SHIFT) & 0x8000) && m_wndHeader.IsMultipleSort();
    Sort(iColumn, bAscending, bAdd);
    *pResult = 0;
}

BOOL CKvoPListCtrl::OnEraseBkgnd(CDC* pDC) {
    // The control erases first; the tint then covers the sorted column's full client height,
    // including the area below the last item.
    BOOL result = (BOOL)Default();
    if (m_iSortedColumn >= 0 && m_bMarkSortedColumn && m_wndHeader.m_hWnd) {
        CRect rectColumn;
        if (m_wndHeader.GetItemRect(m_iSortedColumn, &rectColumn)) {
            ::MapWindowPoints(m_wndHeader.m_hWnd, m_hWnd, (LPPOINT)&rectColumn, 2);
            CRect rectClient;
            GetClientRect(&rectClient);
            rectClient.left = rectColumn.left;
            rectClient.right = rectColumn.right;
            pDC->FillSolidRect(&rectClient, m_clrSortedColumn);
        }
    }
    return result;
}

LRESULT CKvoPListCtrl::OnSysColorChange(WPARAM, LPARAM) {
    LRESULT result = Default();
    // Recomputes the tint from the new background before the repaint.
    InitColors();
    RedrawWindow();
    return result;
}

void CKvoPListCtrl::OnSize(UINT, int, int) {
    Default();
    // Repaints the whole list after resizing, so the sorted-column tint painted in OnEraseBkgnd
    // spans the new height.
    RedrawWindow();
}

void CKvoPListCtrl::OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    switch (draw->nmcd.dwDrawStage) {
    // Requests per-item and then per-subitem notifications, because colours and fonts are chosen
    // per cell.
    case CDDS_PREPAINT: *pResult = CDRF_NOTIFYITEMDRAW; return;
    case CDDS_ITEMPREPAINT: *pResult = CDRF_NOTIFYSUBITEMDRAW; return;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        const int row = (int)draw->nmcd.dwItemSpec;
        const int column = draw->iSubItem;
        draw->clrTextBk = OnGetCellBkColor(row, column);
        draw->clrText = OnGetCellTextColor(row, column);
        // The tint replaces only the list's default background, so a colour chosen by
        // OnGetCellBkColor takes precedence.
        if (column == m_iSortedColumn && m_bMarkSortedColumn && draw->clrTextBk == ListView_GetBkColor(m_hWnd))
            draw->clrTextBk = m_clrSortedColumn;
        if (HFONT font = OnGetCellFont(row, column, (DWORD_PTR)draw->nmcd.lItemlParam)) {
            // The replaced font is kept in m_hOldFont and restored at the subitem's post-paint
            // stage, which CDRF_NOTIFYPOSTPAINT asks for.
            m_hOldFont = (HFONT)::SelectObject(draw->nmcd.hdc, font);
            *pResult = CDRF_NEWFONT | CDRF_NOTIFYPOSTPAINT;
        } else {
            *pResult = CDRF_DODEFAULT;
        }
        return;
    }
    case CDDS_ITEMPOSTPAINT | CDDS_SUBITEM:
        // Restores only when a font was swapped in for this cell.
        if (m_hOldFont) {
            ::SelectObject(draw->nmcd.hdc, m_hOldFont);
            m_hOldFont = nullptr;
        }
        *pResult = CDRF_DODEFAULT;
        return;
    default: *pResult = CDRF_DODEFAULT; return;
    }
}

LRESULT CKvoPListCtrl::OnStyleChanged(WPARAM wParam, LPARAM lParam) {
    LRESULT result = Default();
    auto* styles = reinterpret_cast<const STYLESTRUCT*>(lParam);
    // Subclasses the header when the list switches into report view and no header has been
    // subclassed yet.
    if (wParam == (WPARAM)GWL_STYLE && styles && (styles->styleNew & LVS_TYPEMASK) == LVS_REPORT &&
        (styles->styleOld & LVS_TYPEMASK) != LVS_REPORT && !m_wndHeader.m_hWnd)
        InitHeader();
    return result;
}
