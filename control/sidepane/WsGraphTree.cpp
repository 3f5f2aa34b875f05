/*
 * Shows the gallery as a category tree next to a grid of item cells. CWsGraphTree builds the
 * catalogue once, when it is created, owns it, and stores each category's item list in that
 * category's tree item. Selecting a category passes its list to the CWsGraphList found through the
 * frame's cat pane. The grid holds the list without owning it, so the list stays valid only while
 * the tree's catalogue lives. The grid lays cells out in as many columns as fit, draws them
 * through a memory DC, follows the mouse with one tooltip and, on a click, resets the page's edit
 * state before picking the item.
 */
#include "control/sidepane/WsGraphTree.h"

#include <algorithm>
#include "control/base/Colours.h"
#include "control/base/EditState.h"
#include "control/base/FontSize.h"
#include "control/base/LangBinding.h"
#include "control/base/MemDC.h"
#include "control/base/StrokeDict.h"
#include "control/base/Units.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/widgets/SidePaneHost.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/SidePaneIds.h"
#include "platform/Dc.h"
#include "platform/Module.h"

namespace {

// The tree control's child id inside its view.
constexpr UINT kGalleryTreeId = 1;

// Null when the window has no side-pane host.
CQivDoc* DocumentOf(const CWnd* wnd) {
    CSidePaneHost* frame = FindSidePaneHost(wnd);
    return frame ? frame->GetDocument() : nullptr;
}

}  // namespace

// --- the category tree -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWsGraphTree, CView)

BEGIN_MESSAGE_MAP(CWsGraphTree, CView)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CWsGraphTree::~CWsGraphTree() {
    if (m_hFont) ::DeleteObject(m_hFont);
}

int CWsGraphTree::OnCreate(LPCREATESTRUCT lpcs) {
    if (CView::OnCreate(lpcs) == -1) return -1;
    // The tree-view class must be registered before CreateWindowExW can make the control.
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&init);
    // The size is at least 1 x 1, and OnSize stretches the control later.
    m_hTree = ::CreateWindowExW(0, WC_TREEVIEWW, nullptr,
                                WS_CHILD | WS_VISIBLE | WS_BORDER | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, 0,
                                0, std::max(1, lpcs->cx), std::max(1, lpcs->cy), m_hWnd,
                                (HMENU)(UINT_PTR)kGalleryTreeId, ::GetModuleHandleW(nullptr), nullptr);
    // Returning -1 fails the view's creation.
    if (!m_hTree) return -1;
    BuildTree();
    return 0;
}

void CWsGraphTree::BuildTree() {
    bool strokes = false;
    // The dictionary is opened only to test it. Outside a Chinese system, strokes stays false.
    if (IsChineseSystem()) {
        CStrokeDict dictionary;
        strokes = dictionary.IsOpen();
    }
    // The item lists are held by unique_ptr, so their addresses, stored as lParam below, stay
    // fixed even if the vectors in m_roots move.
    m_roots = BuildGalleryCatalogue(m_images, IsChineseSystem(), strokes);
    for (const GalleryRoot& root : m_roots) {
        TVINSERTSTRUCTW insert{};
        insert.hParent = TVI_ROOT;
        insert.hInsertAfter = TVI_LAST;
        insert.item.mask = TVIF_TEXT | TVIF_PARAM;
        // The tree control copies the text on insert, so the local string can be reused for the
        // next item.
        CString text = LoadLangString(root.textId);
        insert.item.pszText = const_cast<wchar_t*>((const wchar_t*)text);
        // Roots carry lParam 0, which OnNotify reads as no list.
        insert.item.lParam = 0;
        HTREEITEM rootItem = (HTREEITEM)::SendMessageW(m_hTree, TVM_INSERTITEMW, 0, (LPARAM)&insert);
        // m_treeItems pairs every root and category text id with its handle, in insertion order.
        m_treeItems.emplace_back(root.textId, rootItem);
        for (const GalleryCategory& category : root.categories) {
            text = LoadLangString(category.textId);
            // The same insert struct is reused, and only the parent, text and lParam change.
            insert.hParent = rootItem;
            insert.item.pszText = const_cast<wchar_t*>((const wchar_t*)text);
            insert.item.lParam = (LPARAM)category.items.get();
            m_treeItems.emplace_back(category.textId,
                                     (HTREEITEM)::SendMessageW(m_hTree, TVM_INSERTITEMW, 0, (LPARAM)&insert));
        }
    }
    // Board mode gets a 20-pixel font. The handle is deleted in the destructor, because the
    // control does not take the font over.
    if (IsBoardModeOf(this)) {
        LOGFONTW lf{};
        lf.lfHeight = 20;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        wcscpy_s(lf.lfFaceName, L"Times New Roman");
        m_hFont = ::CreateFontIndirectW(&lf);
        ::SendMessageW(m_hTree, WM_SETFONT, (WPARAM)m_hFont, TRUE);
    }
}

// Returns the first category anywhere with that text id, or null when there is none.
CWsGalleryItemList* CWsGraphTree::FindCategory(UINT textId) const {
    for (const GalleryRoot& root : m_roots)
        for (const GalleryCategory& category : root.categories)
            if (category.textId == textId) return category.items.get();
    return nullptr;
}

// Covers roots and categories alike, and the first match wins.
HTREEITEM CWsGraphTree::FindTreeItem(UINT textId) const {
    for (const auto& entry : m_treeItems)
        if (entry.first == textId) return entry.second;
    return nullptr;
}

void CWsGraphTree::OnSize(UINT nType, int cx, int cy) {
    CView::OnSize(nType, cx, cy);
    if (m_hTree) ::SetWindowPos(m_hTree, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CWsGraphTree::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Only selection changes in this view's own tree are handled here; everything else goes to
    // CView.
    if (header && header->hwndFrom == m_hTree && header->code == TVN_SELCHANGEDW) {
        *pResult = 0;
        // A root carries no list: the grid keeps showing what it showed.
        auto* change = reinterpret_cast<NMTREEVIEWW*>(lParam);
        auto* items = reinterpret_cast<CWsGalleryItemList*>(change->itemNew.lParam);
        // Any link of this chain may be missing, and then the selection changes nothing in the
        // grid.
        if (items)
            if (CSidePaneHost* frame = FindSidePaneHost(this))
                if (auto* cat = DYNAMIC_DOWNCAST(CQivCat, frame->GetCatPaneWnd()))
                    if (auto* list = DYNAMIC_DOWNCAST(CWsGraphList, cat->GetGraphList())) list->SetItems(items);
        return TRUE;
    }
    return CView::OnNotify(wParam, lParam, pResult);
}

// --- the item grid -----------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWsGraphList, CScrollView)

BEGIN_MESSAGE_MAP(CWsGraphList, CScrollView)
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
ON_WM_ERASEBKGND()
ON_WM_MOUSEMOVE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

CQivDoc* CWsGraphList::GetFrameDocument() const {
    return DocumentOf(this);
}

// Resets the highlight and the tooltip, and drops any pending object on the current page so that
// an insertion begun from the old list does not carry on.
void CWsGraphList::SetItems(CWsGalleryItemList* items) {
    m_pItems = items;
    m_nCurrent = -1;
    EnsureTooltip();
    SetTooltipCell(-1);
    if (CQivDoc* document = GetFrameDocument())
        if (CQivPage* page = document->GetCurrentPage()) page->GetEditState()->DropPendingObject();
    UpdateScrollSize();
    RefreshWindow(this);
}

void CWsGraphList::ClearSelection() {
    m_nCurrent = -1;
    RefreshWindow(this);
}

// Counts the whole cells that fit: a 100-pixel client with 36-pixel cells gives 2 columns, while a
// client no wider than one cell, or no list, gives 1.
int CWsGraphList::GetColumns() const {
    if (!m_pItems) return 1;
    CRect client;
    GetClientRect(&client);
    return m_pItems->cellWidth < client.Width() ? client.Width() / m_pItems->cellWidth : 1;
}

CRect CWsGraphList::GetCellRect(int index) const {
    if (!m_pItems) return CRect();
    const int columns = GetColumns();
    const int w = m_pItems->cellWidth, h = m_pItems->cellHeight;
    // Cells fill rows left to right in content coordinates: with 2 columns, index 5 starts at (36,
    // 72).
    return CRect(CPoint(index % columns * w, index / columns * h), CSize(w, h));
}

int CWsGraphList::HitCell(CPoint content) const {
    if (!m_pItems) return -1;
    // A linear scan over content coordinates, so callers add the scroll position to client points
    // first.
    for (int i = 0; i < m_pItems->GetCount(); ++i)
        if (GetCellRect(i).PtInRect(content)) return i;
    return -1;
}

void CWsGraphList::UpdateScrollSize() {
    if (!GetSafeHwnd()) return;
    if (!m_pItems) {
        // A width of 1 keeps horizontal scrolling off. With no list, a nominal height of 100 is
        // used.
        SetScrollSizes(MM_TEXT, CSize(1, 100));
        return;
    }
    const int columns = GetColumns();
    // Rows round up: 14 items in 4 columns make 4 rows, which is 144 pixels at 36 each.
    const int rows = (m_pItems->GetCount() + columns - 1) / columns;
    SetScrollSizes(MM_TEXT, CSize(1, rows * m_pItems->cellHeight));
}

void CWsGraphList::OnInitialUpdate() {
    CScrollView::OnInitialUpdate();
    // Gives the scroll view its sizes before any list arrives.
    SetScrollSizes(MM_TEXT, CSize(1, 100));
    EnsureTooltip();
}

void CWsGraphList::EnsureTooltip() {
    // The tooltip is made once, and only after the view window exists.
    if (m_hTooltip || !GetSafeHwnd()) return;
    // One tool over the whole view; its text follows the cell under the mouse.
    m_hTooltip = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                   CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, m_hWnd, nullptr,
                                   AfxGetInstanceHandle(), nullptr);
    if (!m_hTooltip) return;
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND with the view's own handle makes the whole view one tool, and TTF_SUBCLASS lets
    // the tooltip watch the view's mouse messages itself.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = m_hWnd;
    tool.uId = (UINT_PTR)m_hWnd;
    // It starts with empty text and inactive, and SetTooltipCell turns it on when a cell has text.
    tool.lpszText = const_cast<LPWSTR>(L"");
    ::SendMessageW(m_hTooltip, TTM_ADDTOOLW, 0, (LPARAM)&tool);
    ::SendMessageW(m_hTooltip, TTM_ACTIVATE, FALSE, 0);
}

void CWsGraphList::OnDestroy() {
    // The tooltip popup is destroyed and its handle cleared before the view itself goes.
    if (m_hTooltip) ::DestroyWindow(m_hTooltip);
    m_hTooltip = nullptr;
    CScrollView::OnDestroy();
}

void CWsGraphList::OnMouseMove(UINT nFlags, CPoint point) {
    // Adding the scroll position to the client point gives content coordinates.
    SetTooltipCell(HitCell(point + GetScrollPosition()));
    CScrollView::OnMouseMove(nFlags, point);
}

void CWsGraphList::SetTooltipCell(int index) {
    // Nothing changes while the mouse stays in the same cell, so the tip is not re-shown on every
    // move.
    if (!m_hTooltip || index == m_nTipCell) return;
    m_nTipCell = index;
    // An index out of range, or no list, gives empty text.
    m_strTip =
        (m_pItems && index >= 0 && index < m_pItems->GetCount()) ? m_pItems->GetAt(index)->GetTooltip() : CString();
    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND;
    tool.hwnd = m_hWnd;
    tool.uId = (UINT_PTR)m_hWnd;
    // The shown tip is popped first so the new text appears fresh. The tooltip is active only
    // while the text is non-empty, so character cells show no tip.
    tool.lpszText = const_cast<LPWSTR>(m_strTip.GetString());
    ::SendMessageW(m_hTooltip, TTM_POP, 0, 0);
    ::SendMessageW(m_hTooltip, TTM_UPDATETIPTEXTW, 0, (LPARAM)&tool);
    ::SendMessageW(m_hTooltip, TTM_ACTIVATE, !m_strTip.IsEmpty(), 0);
}

void CWsGraphList::OnSize(UINT nType, int cx, int cy) {
    CScrollView::OnSize(nType, cx, cy);
    CSidePaneHost* frame = FindSidePaneHost(this);
    // Scroll sizes are set only once the frame has its cat pane.
    if (frame && frame->GetCatPaneWnd()) {
        // Twice: the second pass sees the scroll bars the first one settled.
        UpdateScrollSize();
        UpdateScrollSize();
    }
}

void CWsGraphList::OnDraw(CDC* pDC) {
    if (!m_pItems) return;
    CRect client;
    GetClientRect(&client);
    // The memory DC covers the whole content, or the client when that is taller, so every cell is
    // drawn once.
    const int height = std::max<int>(client.Height(), GetTotalSize().cy);
    CMemDC mem(pDC, std::max(1, (int)client.Width()), std::max(1, height), kColourNearWhite);
    // Cells are drawn at content coordinates, and the current one uses the selected frame colour.
    for (int i = 0; i < m_pItems->GetCount(); ++i) m_pItems->GetAt(i)->Draw(&mem, GetCellRect(i), i == m_nCurrent);
    // Blitting at logical 0,0 lands in the scrolled place because CScrollView has already shifted
    // pDC's origin.
    pDC->BitBlt(0, 0, client.Width(), height, &mem, 0, 0, SRCCOPY);
}

void CWsGraphList::OnLButtonDown(UINT, CPoint point) {
    CQivDoc* document = GetFrameDocument();
    if (document) {
        if (CQivPage* page = document->GetCurrentPage()) {
            // The page is reset first: the pending object is dropped, the selection cleared, and
            // the active object cleared and then set to the page itself.
            CEditState* state = page->GetEditState();
            state->DropPendingObject();
            if (CBoardElementList* objects = page->GetObjectList()) objects->ClearSelection();
            state->SetActiveObject(nullptr);
            state->SetActiveObject(page);
        }
        // The host hides its caret and redraws so that the reset shows.
        if (CDocumentHost* host = document->GetHost()) {
            host->HideCaret();
            host->Redraw();
        }
    }
    const int hit = HitCell(point + GetScrollPosition());
    // A miss sets -1, which clears the highlight. A hit is picked only when there is a document.
    m_nCurrent = hit;
    if (hit >= 0 && document) m_pItems->GetAt(hit)->Pick(document);
    RefreshWindow(this);
}
