/*
 * Draws the thumbnail grid of the document's pages and holds the helpers it shares with the object
 * grid: the red drop mark, the drag-point clamp, the drop-index search, the modal drag loop and
 * the popup menu. A page drag follows the same pattern as an object drag: CWsDragWnd shows a
 * picture as a child window, RunDragLoop pumps pointer messages until the release, and EndDrag
 * moves the current page. Renaming places a CWsRenameEdit over the caption, as a child of the
 * frame window. The edit ends itself on Enter, Esc, focus loss or a press outside, and posts
 * ID_PAGE_END_RENAME to the list instead of being destroyed inside its own message.
 */
#include "control/sidepane/WsPageList.h"

#include <algorithm>
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/widgets/DrawExtPaint.h"
#include "control/widgets/PaneColours.h"
#include "control/widgets/PointerLoop.h"
#include "control/widgets/SidePaneHost.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/SidePaneIds.h"
#include "platform/Dc.h"
#include "platform/Gdi.h"

// --- drop marks and drag geometry, shared with the object list ---------------------------

void DrawDropMark(CDC* pDC, const CRect& cell, int columns, int index, int dropIndex) {
    // Only the two cells beside the gap are marked, since gap d lies before cell d and after cell
    // d-1. In one column the mark is a horizontal line at the top or bottom edge; in several
    // columns it is a vertical line at the left or right edge.
    if (dropIndex != index && dropIndex != index + 1) return;
    CPen pen(PS_SOLID, 3, kColourRed);
    CPen* old = pDC->SelectObject(&pen);
    if (columns <= 1) {
        const int y = dropIndex == index ? cell.top : cell.bottom;
        pDC->MoveTo(cell.left, y);
        pDC->LineTo(cell.right, y);
    } else {
        const int x = dropIndex == index ? cell.left : cell.right;
        pDC->MoveTo(x, cell.top);
        pDC->LineTo(x, cell.bottom);
    }
    pDC->SelectObject(old);
}

// Keeps the point at least a quarter cell inside the grid so that DropIndexAt finds a cell. With
// several columns x stays within the columns' width and y is kept only off the top; in one column
// x is pinned and y stays within the filled rows. For 60x47 cells in 3 columns, x lies in [15,
// 165] and y is at least 11.
CPoint ClampDragPoint(CPoint p, int count, int columns, CSize cell) {
    const int rows = columns > 0 ? (count + columns - 1) / columns : 0;
    const int qw = cell.cx / 4, qh = cell.cy / 4;
    if (columns > 1) {
        p.x = std::clamp((int)p.x, qw, std::max(qw, columns * (int)cell.cx - qw));
        p.y = std::max((int)p.y, qh);
    } else {
        p.x = qw;
        p.y = std::clamp((int)p.y, qh, std::max(qh, rows * (int)cell.cy - qh));
    }
    return p;
}

// Returns a gap from 0 to count: the cell under the point, or the one after it when the point lies
// past the cell's middle (horizontally in several columns, vertically in one). A point under no
// cell, or a zero size, gives count. For example, with 3 columns of 60-wide cells, x=100 and y=10
// fall in cell 1, which spans 60..120 with its middle at 90, so the gap is 2.
int DropIndexAt(CPoint content, int count, int columns, CSize cell) {
    if (columns < 1 || cell.cx <= 0 || cell.cy <= 0) return count;
    for (int i = 0; i < count; ++i) {
        const CRect r(CPoint((i % columns) * cell.cx, (i / columns) * cell.cy), cell);
        if (!r.PtInRect(content)) continue;
        const bool after = columns > 1 ? content.x > (r.left + r.right) / 2 : content.y > (r.top + r.bottom) / 2;
        return std::min(after ? i + 1 : i, count);
    }
    return count;
}

// Each message is translated and dispatched normally, so the list's own mouse handlers do the drag
// work; the loop stops after the release or when Next yields no message.
void RunDragLoop(CWnd* list) {
    CPointerLoop loop(list->m_hWnd, nullptr, false);
    MSG msg;
    while (loop.Next(msg)) {
        const bool release = msg.message == WM_LBUTTONUP;
        if (release) msg.hwnd = list->m_hWnd;  // the list ends the drag wherever the button goes up
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
        // Breaking after the dispatch means the release handler has already run.
        if (release) break;
    }
}

// Separator entries (command 0) become separators and disabled entries are greyed; the point is
// turned into screen coordinates. Chosen commands go to the frame window as WM_COMMAND, nothing
// opens with no entries or no frame, and the menu is destroyed once TrackPopupMenu returns.
void TrackListMenu(CWnd* list, CWnd* frame, const std::vector<WsListMenuItem>& items, CPoint client) {
    if (items.empty() || !frame) return;
    HMENU menu = ::CreatePopupMenu();
    for (const WsListMenuItem& item : items) {
        if (!item.command)
            ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
        else
            ::AppendMenuW(menu, MF_STRING | (item.enabled ? 0 : MF_GRAYED), item.command, LoadLangString(item.textId));
    }
    list->ClientToScreen(&client);
    ::TrackPopupMenu(menu, TPM_LEFTALIGN, client.x, client.y, 0, frame->m_hWnd, nullptr);
    ::DestroyMenu(menu);
}

// --- the drag picture ----------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CWsDragWnd, CWnd)
ON_WM_PAINT()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CWsDragWnd::CWsDragWnd(std::unique_ptr<CMemDC> picture, CSize size) : m_picture(std::move(picture)), m_size(size) {}

// Raised to the top of its siblings without activation, so the picture draws over the list's other
// children.
BOOL CWsDragWnd::Create(CWnd* parent, const CRect& rect) {
    if (!CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE, rect, parent, 0)) return FALSE;
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

void CWsDragWnd::OnPaint() {
    CPaintDC dc(this);
    // Copies the picture made at drag start; draws nothing without one.
    if (m_picture) dc.BitBlt(0, 0, m_size.cx, m_size.cy, m_picture.get(), 0, 0, SRCCOPY);
}

// --- the rename edit -------------------------------------------------------------------------

CWsRenameEdit::~CWsRenameEdit() {
    // The edit owns its window and its font; the window goes first, so the font is no longer in
    // use when it is deleted.
    if (m_hWnd) DestroyWindow();
    if (m_hFont) ::DeleteObject(m_hFont);
}

// The edit is a child of the frame window, not of the list. It takes the focus, selects all its
// text and holds the capture, so a press anywhere else reaches it and ends the renaming.
BOOL CWsRenameEdit::Create(CWnd* frame, const CRect& rect, const CString& text) {
    if (!CreateEx(0, L"EDIT", nullptr, WS_CHILD | ES_AUTOHSCROLL, rect, frame, kRenameEditId)) return FALSE;
    LOGFONTW lf{};
    lf.lfHeight = -12;
    lf.lfWeight = FW_NORMAL;
    lf.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(lf.lfFaceName, L"Times New Roman");
    m_hFont = ::CreateFontIndirectW(&lf);
    SendMessage(WM_SETFONT, (WPARAM)m_hFont, FALSE);
    SendMessage(EM_LIMITTEXT, kMaxText, 0);
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    SetWindowText(text);
    ::SetFocus(m_hWnd);
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET, 0, 0);
    ::SetCapture(m_hWnd);
    return TRUE;
}

BOOL CWsRenameEdit::PreTranslateMessage(MSG* pMsg) {
    // Enter, Esc and Delete, and every Ctrl key, go to the edit before any accelerator.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE ||
                                        pMsg->wParam == VK_DELETE || (::GetKeyState(VK_CONTROL) & 0x8000))) {
        ::TranslateMessage(pMsg);
        ::DispatchMessageW(pMsg);
        return TRUE;
    }
    return CWnd::PreTranslateMessage(pMsg);
}

// Runs once; later calls, such as the focus loss after Enter, do nothing. The text is read only
// when accepted.
void CWsRenameEdit::Finish(bool cancelled) {
    if (m_bFinished) return;
    m_bFinished = true;
    m_bCancelled = cancelled ? 1 : 0;
    if (!cancelled) GetWindowText(m_text);
    // Releasing the capture sends WM_CAPTURECHANGED back to the edit, which m_bFinished turns into
    // a no-op.
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    // The end goes to the list itself, posted: the edit must not be destroyed inside its
    // own message.
    if (m_pList && m_pList->GetSafeHwnd()) m_pList->PostMessage(WM_COMMAND, ID_PAGE_END_RENAME, 0);
}

// Widens the edit, never narrows it, until its client area holds the text plus 20 pixels; the
// window width adds the border, which is the difference between window and client widths.
void CWsRenameEdit::WidenToText() {
    CString text;
    GetWindowText(text);
    HDC dc = ::GetDC(m_hWnd);
    HGDIOBJ old = ::SelectObject(dc, m_hFont);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, text, text.GetLength(), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    CRect client, window;
    GetClientRect(&client);
    GetWindowRect(&window);
    if (client.Width() < size.cx + 20)
        SetWindowPos(nullptr, 0, 0, size.cx + 20 + window.Width() - client.Width(), window.Height(),
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CWsRenameEdit::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_KEYDOWN:
        // Enter accepts and Escape cancels; both keys are kept from the edit's default handling.
        if (wParam == VK_RETURN) {
            Finish(false);
            return 0;
        }
        if (wParam == VK_ESCAPE) {
            Finish(true);
            return 0;
        }
        break;
    case WM_CHAR:
        // The WM_CHAR of Enter and Escape is dropped so the edit inserts nothing; other characters
        // change the text first, and the width then follows it.
        if (wParam == VK_RETURN || wParam == VK_ESCAPE) return 0;
        {
            LRESULT result = CWnd::WindowProc(message, wParam, lParam);
            WidenToText();
            return result;
        }
    // Focus loss accepts the text after the default handling has run.
    case WM_KILLFOCUS: {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        Finish(false);
        return result;
    }
    case WM_CAPTURECHANGED:
        // A press outside the edit while it holds the capture ends the renaming.
        if ((HWND)lParam != m_hWnd) Finish(false);
        break;
    case WM_LBUTTONDOWN: {
        // The coordinates are signed client coordinates; while the edit holds the capture, presses
        // outside it arrive here too.
        POINT p{(short)LOWORD(lParam), (short)HIWORD(lParam)};
        CRect client;
        GetClientRect(&client);
        if (!client.PtInRect(p)) {
            Finish(false);
            return 0;
        }
        break;
    }
    // Focus is put back on the edit at a right press and after its release, so the edit keeps the
    // keyboard.
    case WM_RBUTTONDOWN: ::SetFocus(m_hWnd); break;
    case WM_RBUTTONUP: {
        LRESULT result = CWnd::WindowProc(message, wParam, lParam);
        ::SetFocus(m_hWnd);
        return result;
    }
    default: break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
}

// --- the page list ----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWsPageList, CWsThumbGrid)

BEGIN_MESSAGE_MAP(CWsPageList, CWsThumbGrid)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_RBUTTONDOWN()
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
ON_COMMAND(ID_PAGE_END_RENAME, OnEndRenameCommand)
END_MESSAGE_MAP()

CWsPageList::~CWsPageList() = default;

// WS_CLIPCHILDREN keeps the grid's painting off the drag picture, a child window of the list.
BOOL CWsPageList::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CScrollView::PreCreateWindow(cs)) return FALSE;
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

CShowDoc* CWsPageList::GetShowDoc() const {
    CSidePaneHost* frame = FindSidePaneHost(this);
    return frame ? dynamic_cast<CShowDoc*>(frame->GetDocument()) : nullptr;
}

// Thumbnails are kThumbWidth wide and as tall as the page's aspect ratio gives, with the product
// taken in 64 bits. A 4:3 height is used without a document or with a zero page width, and the
// height is at least 1.
CSize CWsPageList::GetThumbSize() const {
    int height = kThumbWidth * 3 / 4;
    if (CShowDoc* doc = GetShowDoc()) {
        int w = 0, h = 0;
        doc->GetPageSize(w, h);
        const CPoint twips = MmPairToTwips(w, h);
        if (twips.x > 0) height = (int)((long long)kThumbWidth * twips.y / twips.x);
    }
    return CSize(kThumbWidth, std::max(height, 1));
}

// The height adds 4 pixels above, 4 between thumbnail and caption, the 12-pixel caption and 4
// pixels below.
CSize CWsPageList::GetCellSize() const {
    const CSize thumb = GetThumbSize();
    return CSize(thumb.cx + 8, thumb.cy + 24);
}

CRect CWsPageList::GetThumbRect(CPoint cell) const {
    const CSize thumb = GetThumbSize();
    return CRect(cell.x + 4, cell.y + 4, cell.x + 116, cell.y + 4 + thumb.cy);
}

CRect CWsPageList::GetCaptionRect(CPoint cell) const {
    const int h = GetThumbSize().cy;
    return CRect(cell.x + 4, cell.y + h + 8, cell.x + 116, cell.y + h + 20);
}

// -1 without a document.
int CWsPageList::GetItemCount() const {
    CShowDoc* doc = GetShowDoc();
    return doc ? doc->GetPageCount() : -1;
}

// The current page's cell takes the current-cell colour and its thumbnail is asked for as current;
// a page that gives no thumbnail leaves just the cell background there.
bool CWsPageList::DrawCell(CDC*, CMemDC& memory, int index, const CRect& cell) {
    CShowDoc* doc = GetShowDoc();
    CShowPage* page = doc->GetShowPage(index);
    const bool current = page == doc->GetCurrentShowPage();
    memory.FillSolidRect(&cell, current ? kCurrentCellColor : kCellColor);
    if (m_pDrag) DrawDropMark(&memory, cell, GetColumns(), index, m_nDropIndex);
    const CRect thumb = GetThumbRect(cell.TopLeft());
    if (CMemDC* picture = page->MakeThumbnail(current))
        memory.BitBlt(thumb.left, thumb.top, thumb.Width(), thumb.Height(), picture, 0, 0, SRCCOPY);
    const CRect text = GetCaptionRect(cell.TopLeft());
    memory.FillSolidRect(&text, kColourWhite);
    DrawTextInRect(memory, text, GetCaption(index), L"SimSun", 12, FALSE, FALSE, FALSE, FALSE);
    return true;
}

// Empty when there is no such page. Screen documents fill the format string with the page count
// and the 1-based index; other documents show the page name.
CString CWsPageList::GetCaption(int index) const {
    CShowDoc* doc = GetShowDoc();
    CShowPage* page = doc ? doc->GetShowPage(index) : nullptr;
    if (!page) return CString();
    if (!doc->IsScreenDoc()) return page->GetName();
    CString caption;
    caption.Format(LoadLangString(IDS_PAGE_OF_TOTAL), doc->GetPageCount(), index + 1);
    return caption;
}

// A press while renaming only ends the renaming. A press on another page makes it current without
// a drag; only a press on the current page starts dragging it.
void CWsPageList::OnLButtonDown(UINT nFlags, CPoint point) {
    if (m_pRename) {
        EndRename();
        return;
    }
    CShowDoc* doc = GetShowDoc();
    const int hit = HitPage(point);
    if (!doc || hit < 0 || m_pDrag) {
        Default();
        return;
    }
    CShowPage* page = doc->GetShowPage(hit);
    if (page != doc->GetCurrentShowPage()) {
        doc->SetCurrentPage(page);
        return;
    }
    BeginDrag(hit);
}

// The picture is the thumbnail without its caption, in a box 8 pixels wider and taller than the
// thumbnail, drawn at the same insets as in a cell.
void CWsPageList::BeginDrag(int index) {
    CShowDoc* doc = GetShowDoc();
    CShowPage* page = doc->GetShowPage(index);
    const CSize thumb = GetThumbSize();
    const CSize size(thumb.cx + 8, thumb.cy + 8);
    auto picture = std::make_unique<CMemDC>(size.cx, size.cy, kCurrentCellColor);
    page->DrawThumbnail(picture.get(), GetThumbRect(CPoint(0, 0)), 1);
    m_pDrag = std::make_unique<CWsDragWnd>(std::move(picture), size);
    if (!m_pDrag->Create(this, CRect(CPoint(0, 0), size))) {
        m_pDrag.reset();
        return;
    }
    m_nDropIndex = index;
    SetCapture();
    RunDragLoop(this);
    // A loop that ended without the release (capture lost, quit) cancels the drag.
    if (m_pDrag) EndDrag(false);
}

// Same move rule as in the object list: gaps a and a+1 leave the order as it is, and a drop after
// the page goes to d-1. The page moved is the current one, the only page a press can drag. The
// grid repaints whether or not a page moved.
void CWsPageList::EndDrag(bool drop) {
    if (!m_pDrag) return;
    std::unique_ptr<CWsDragWnd> drag = std::move(m_pDrag);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    drag->DestroyWindow();
    CShowDoc* doc = GetShowDoc();
    if (drop && doc) {
        const int a = doc->GetCurrentPageIndex(), d = m_nDropIndex;
        if (a >= 0 && a != d && a + 1 != d) doc->MovePage(a, a < d ? d - 1 : d);
    }
    Refresh();
}

void CWsPageList::OnMouseMove(UINT nFlags, CPoint point) {
    CShowDoc* doc = GetShowDoc();
    if (!m_pDrag || !doc) {
        Default();
        return;
    }
    const CSize thumb = GetThumbSize();
    // The picture follows with its top left at the cursor and keeps its drag size.
    m_pDrag->SetWindowPos(nullptr, point.x, point.y, thumb.cx + 8, thumb.cy + 8, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pDrag->Invalidate(FALSE);
    const int count = doc->GetPageCount(), columns = GetColumns();
    const CPoint p = ClampDragPoint(point, count, columns, GetCellSize());
    m_nDropIndex = DropIndexAt(p + GetScrollPosition(), count, columns, GetCellSize());
    Refresh();
}

void CWsPageList::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_pDrag) EndDrag(true);
    Default();
}

LRESULT CWsPageList::OnCaptureChanged(WPARAM, LPARAM lParam) {
    // Losing the capture to another window during a drag cancels it.
    if (m_pDrag && (HWND)lParam != m_hWnd) {
        std::unique_ptr<CWsDragWnd> drag = std::move(m_pDrag);
        drag->DestroyWindow();
        Refresh();
    }
    return Default();
}

// No page menu opens while renaming.
void CWsPageList::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_pDrag) {
        EndDrag(false);
        return;
    }
    if (m_pRename) return;
    ShowPageMenu(point);
}

// Empty without a document, or when neither insert nor delete applies. Rename is offered only for
// documents that are not screen documents, the ones whose captions show page names.
std::vector<CWsPageList::MenuItem> CWsPageList::BuildPageMenu() const {
    std::vector<MenuItem> items;
    CShowDoc* doc = GetShowDoc();
    if (!doc) return items;
    const bool canInsert = doc->HasPageList(), canDelete = doc->CanDeletePage();
    if (!canInsert && !canDelete) return items;
    items.push_back({ID_PAGE_INSERT, IDS_PAGE_INSERT, canInsert});
    items.push_back({0, 0, true});
    items.push_back({ID_PAGE_DELETE, IDS_PAGE_DELETE, canDelete});
    if (!doc->IsScreenDoc()) {
        items.push_back({0, 0, true});
        items.push_back({ID_PAGE_RENAME, IDS_PAGE_RENAME, true});
    }
    return items;
}

void CWsPageList::ShowPageMenu(CPoint client) {
    CSidePaneHost* frame = FindSidePaneHost(this);
    TrackListMenu(this, frame ? frame->GetFrameWnd() : nullptr, BuildPageMenu(), client);
}

// Scrolls only when the current cell's top lies above the view or below the last place a whole
// cell fits, then puts that top half a cell below the view's top, never above 0. Without a current
// page it works from the first cell.
void CWsPageList::ScrollToCurrentPage() {
    CShowDoc* doc = GetShowDoc();
    if (!doc || !m_hWnd) return;
    const int index = std::max(0, doc->GetCurrentPageIndex());
    const int y = CellOrigin(index).y;
    const int cellHeight = GetCellSize().cy;
    const CPoint scroll = GetScrollPosition();
    CRect client;
    GetClientRect(&client);
    if (y < scroll.y || y > scroll.y + client.Height() - cellHeight)
        ScrollToPosition(CPoint(0, std::max(0, y - cellHeight / 2)));
    Refresh();
}

// Needs a document, a frame, a current page and no rename already open. The list scrolls first so
// the caption is in view. The caption rect, 1 pixel taller each way, goes from content to list
// client coordinates and then to the frame's, since the edit is a frame child. A failed Create
// leaves no edit.
void CWsPageList::BeginRename() {
    CShowDoc* doc = GetShowDoc();
    CSidePaneHost* frame = FindSidePaneHost(this);
    if (!doc || !frame || m_pRename || !doc->GetCurrentShowPage()) return;
    ScrollToCurrentPage();
    CRect rect = GetCaptionRect(CellOrigin(doc->GetCurrentPageIndex()));
    rect.InflateRect(0, 1);
    rect.OffsetRect(-GetScrollPosition());
    CWnd* frameWnd = frame->GetFrameWnd();
    ::MapWindowPoints(m_hWnd, frameWnd->m_hWnd, (POINT*)&rect, 2);
    m_pRename = std::make_unique<CWsRenameEdit>(this);
    if (!m_pRename->Create(frameWnd, rect, doc->GetCurrentShowPage()->GetName())) m_pRename.reset();
}

// Taking the edit out first makes a second call return at once. The name changes, and the document
// is marked modified, only when the text is accepted, not empty and different from the current
// name; focus then goes back to the page.
void CWsPageList::EndRename() {
    if (!m_pRename) return;
    std::unique_ptr<CWsRenameEdit> edit = std::move(m_pRename);
    CShowDoc* doc = GetShowDoc();
    CShowPage* page = doc ? doc->GetCurrentShowPage() : nullptr;
    if (page && !edit->IsCancelled() && !edit->GetText().IsEmpty() && edit->GetText() != page->GetName()) {
        page->SetName(edit->GetText());
        doc->SetModifiedFlag();
    }
    edit.reset();
    Refresh();
    if (CSidePaneHost* frame = FindSidePaneHost(this)) frame->RestoreFocus();
}
