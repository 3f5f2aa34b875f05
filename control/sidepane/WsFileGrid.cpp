/*
 * Implements the thumbnail grids and the hidden shell lists that fill them. A folder chosen in the
 * linked tree reaches a list's DisplayFolder. The list clears the grid, adds each accepted file
 * and calls Refresh. A list refuses the folder change while its grid class is painting. The grid
 * draws cells from its entries, builds thumbnails on first paint, and turns presses into a current
 * cell or an insert on the page. Presses on the grid first release any editing on the canvas.
 */
#include "control/sidepane/WsFileGrid.h"

#include <algorithm>
#include "control/base/EditState.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/objects/FlashHostWnd.h"
#include "control/res/StringIds.h"
#include "control/widgets/DrawExtPaint.h"
#include "control/widgets/PaneColours.h"
#include "control/widgets/SidePaneHost.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/SidePaneIds.h"
#include "platform/Dc.h"
#include "uiframework/frames/Managers.h"

CString FavoritesFolderPath() {
    CString path;
    path.Format(L"%s\\%s", (LPCWSTR)GetProgramDir(), LoadLangString(IDS_FAVORITES_FOLDER));
    return path;
}

bool AcceptShellItem(LPCITEMIDLIST pidlParent, LPCITEMIDLIST pidlChild) {
    if (!kvoShellManager) return false;
    // When there is no shell manager or the two items cannot be joined, the item is refused.
    LPITEMIDLIST full = kvoShellManager->ConcatenateItem(pidlParent, pidlChild);
    if (!full) return false;
    const CString name = KvoShellDisplayName(full);
    kvoShellManager->FreeItem(full);
    return name != LoadLangString(IDS_CONTROL_PANEL) && name != LoadLangString(IDS_RECYCLE) && name.Find(L"A:") < 0;
}

// --- the grid ------------------------------------------------------------------------------

IMPLEMENT_DYNAMIC(CWsFileGrid, CWsThumbGrid)

BEGIN_MESSAGE_MAP(CWsFileGrid, CWsThumbGrid)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_LBUTTONDOWN()
ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

CWsFileGrid::CWsFileGrid() {
    // Flash availability is checked once per grid, at construction, and decides for that grid's
    // lifetime whether .SWF files are listed.
    m_bFlashAvailable = CFlashHostWnd::CheckFlashInstalled() ? 1 : 0;
}

CWsFileGrid::~CWsFileGrid() = default;

int CWsFileGrid::OnCreate(LPCREATESTRUCT lpcs) {
    if (CWsThumbGrid::OnCreate(lpcs) == -1) return -1;
    // A grid whose shell list is missing or cannot be created fails its own creation.
    if (!m_pShellList ||
        !m_pShellList->Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 1, 1), this, kShellListId))
        return -1;
    return 0;
}

void CWsFileGrid::OnInitialUpdate() {
    CWsThumbGrid::OnInitialUpdate();
    // The extent stays one pixel square until Refresh lays out the entries.
    SetScrollSizes(MM_TEXT, CSize(1, 1));
}

void CWsFileGrid::AddFile(const CString& path) {
    if (IsBrowsableFile(path, m_bFlashAvailable != 0)) m_items.Add(path);
}

void CWsFileGrid::ClearItems() {
    // The current index is reset before the entries go, so it never points past the list.
    m_nCurrent = -1;
    m_items.RemoveAll();
}

void CWsFileGrid::Refresh() {
    // Before the window exists there is nothing to lay out; the entries stay.
    if (!m_hWnd) return;
    UpdateLayout();
    ScrollToPosition(CPoint(0, 0));
    Invalidate(FALSE);
}

void CWsFileGrid::ClearSelection() {
    m_nCurrent = -1;
    if (m_hWnd) Invalidate(FALSE);
}

void CWsFileGrid::OnSize(UINT nType, int cx, int cy) {
    // A resized grid starts at the top again, laid out once.
    CScrollView::OnSize(nType, cx, cy);
    // In MFC, m_nMapMode stays zero until SetScrollSizes has run, so a size message before
    // OnInitialUpdate does not lay out.
    if (m_nMapMode) Refresh();
}

void CWsFileGrid::OnDraw(CDC* pDC) {
    // The lock is static per class, shared by every grid of that class. A paint started while
    // another is under way, for example one pumped by a Flash snapshot, draws nothing, and the
    // outer paint completes the picture.
    bool& lock = PaintLock();
    if (lock) return;
    lock = true;
    CWsThumbGrid::OnDraw(pDC);
    lock = false;
}

bool CWsFileGrid::DrawCell(CDC* target, CMemDC& memory, int index, const CRect& cell) {
    // GetAt gives null for an index out of range.
    CWsFileItem* item = m_items.GetAt(index);
    if (!item) return false;  // the entries changed under a nested paint
    memory.FillSolidRect(&cell, index == m_nCurrent ? kCurrentCellColor : kCellColor);
    if (!item->GetThumbnail()) {
        CPoint origin(0, 0);
        ClientToScreen(&origin);
        // The client origin in screen coordinates is where a Flash movie would be played for its
        // snapshot.
        item->BuildThumbnail(target, origin.x, origin.y);
    }
    const CRect thumb = ThumbRect(cell);
    if (CMemDC* picture = item->GetThumbnail())
        memory.BitBlt(thumb.left, thumb.top, thumb.Width(), thumb.Height(), picture, 0, 0, SRCCOPY);
    const CRect caption = CaptionRect(cell);
    memory.FillSolidRect(&caption, kColourWhite);
    DrawTextInRect(memory.GetSafeHdc(), caption, item->GetCaption(), L"Times New Roman", 10, FALSE, FALSE, FALSE,
                   FALSE);
    return true;
}

void CWsFileGrid::ReleaseCanvasEditing() {
    CSidePaneHost* frame = FindSidePaneHost(this);
    CQivDoc* doc = frame ? frame->GetDocument() : nullptr;
    if (!doc) return;
    if (CQivPage* page = doc->GetCurrentPage()) {
        CEditState* state = page->GetEditState();
        // The pending object is dropped and the active object cleared; in a word document the page
        // itself becomes active again.
        state->DropPendingObject();
        state->SetActiveObject(nullptr);
        if (doc->IsWordDoc()) state->SetActiveObject(page);
    }
    if (CDocumentHost* host = doc->GetHost()) {
        host->HideCaret();
        host->Redraw();
    }
}

void CWsFileGrid::InsertEntry(int index) {
    CWsFileItem* item = m_items.GetAt(index);
    // The selection ends even when the index is stale or no page is open.
    m_nCurrent = -1;
    if (!item) return;
    // The entry is copied: inserting may pump messages that change folders.
    const CString path = item->GetPath();
    const bool flash = item->IsFlash();
    CSidePaneHost* frame = FindSidePaneHost(this);
    CQivDoc* doc = frame ? frame->GetDocument() : nullptr;
    if (CQivPage* page = doc ? doc->GetCurrentPage() : nullptr) page->InsertFileItem(path, flash);
}

void CWsFileGrid::OnLButtonDown(UINT, CPoint point) {
    ReleaseCanvasEditing();
    const int index = HitCell(point);
    // For example, with nothing current, a press on cell 3 makes it current, and a second press on
    // cell 3 inserts it and clears the selection. A press off every cell stores HitCell's negative
    // index, so nothing is current.
    if (index >= 0 && index == m_nCurrent)
        InsertEntry(index);
    else
        m_nCurrent = index;
    Invalidate(FALSE);
}

void CWsFileGrid::OnLButtonDblClk(UINT, CPoint point) {
    const int index = HitCell(point);
    // A double click inserts without first making the cell current.
    if (index >= 0)
        InsertEntry(index);
    else
        m_nCurrent = -1;
    Invalidate(FALSE);
}

// --- the two grids -------------------------------------------------------------------------

IMPLEMENT_DYNCREATE(CWsLocalList, CWsFileGrid)

CWsLocalList::CWsLocalList() {
    m_pShellList = std::make_unique<CDrawExtShellListLocal>();
}

bool& CWsLocalList::PaintLock() const {
    // A function-local static: one lock shared by all Local grids, separate from the Favorites
    // grids' lock.
    static bool lock = false;
    return lock;
}

IMPLEMENT_DYNCREATE(CWsCollectList, CWsFileGrid)

CWsCollectList::CWsCollectList() {
    m_pShellList = std::make_unique<CDrawExtShellListCollect>();
}

bool& CWsCollectList::PaintLock() const {
    static bool lock = false;
    return lock;
}

// --- the hidden shell lists ----------------------------------------------------------------

CWsFileGrid* CDrawExtShellListLocal::GetGrid() const {
    // The list is created as a child of its grid in OnCreate; under any other parent this gives
    // null.
    return dynamic_cast<CWsFileGrid*>(GetParent());
}

HRESULT CDrawExtShellListLocal::DisplayFolder(CKvoPShellItemInfo* info) {
    CWsFileGrid* grid = GetGrid();
    // Changing folders while painting would delete entries the painter is using.
    if (grid && grid->IsPainting()) return E_FAIL;
    return CKvoPShellList::DisplayFolder(info);
}

HRESULT CDrawExtShellListLocal::EnumObjects(IShellFolder* folder, LPCITEMIDLIST pidlParent) {
    CWsFileGrid* grid = GetGrid();
    if (!grid || !kvoShellManager) return E_FAIL;
    IEnumIDList* items = nullptr;
    const HRESULT hr = folder->EnumObjects(m_hWnd, m_nTypes, &items);
    if (FAILED(hr) || !items) return FAILED(hr) ? hr : E_FAIL;
    // The entries are cleared only once enumeration has started, so a failed enumeration keeps the
    // old list.
    grid->ClearItems();
    LPITEMIDLIST child = nullptr;
    ULONG fetched = 0;
    while (items->Next(1, &child, &fetched) == S_OK && fetched == 1) {
        if (AcceptShellItem(pidlParent, child)) {
            LPITEMIDLIST full = kvoShellManager->ConcatenateItem(pidlParent, child);
            wchar_t path[MAX_PATH] = {};
            // Items without a file system path are skipped.
            if (full && ::SHGetPathFromIDListW(full, path)) grid->AddFile(path);
            kvoShellManager->FreeItem(full);
        }
        kvoShellManager->FreeItem(child);
        child = nullptr;
    }
    // The grid is laid out once, after every item has been added.
    grid->Refresh();
    items->Release();
    return S_OK;
}

HRESULT CDrawExtShellListCollect::DisplayFolder(CKvoPShellItemInfo* info) {
    CWsFileGrid* grid = GetGrid();
    if (!kvoShellManager || (grid && grid->IsPainting())) return E_FAIL;
    // Is it the favourites folder itself?
    const CString root = FavoritesFolderPath();
    wchar_t path[MAX_PATH] = {};
    const bool isRoot =
        info && info->pidlFQ && ::SHGetPathFromIDListW(info->pidlFQ, path) && root.CompareNoCase(path) == 0;
    // Any folder other than the favourites root takes the base path, which enumerates it through
    // EnumObjects above.
    if (!isRoot) return CKvoPShellList::DisplayFolder(info);
    const HRESULT hr = BindFolder(info);
    if (FAILED(hr)) return hr;
    // The hidden list is emptied so it holds no rows for the root either.
    if (m_hWnd) DeleteAllItems();
    if (grid) {
        // The favourites folder lists its files; its subfolders are reached through the tree.
        grid->ClearItems();
        WIN32_FIND_DATAW found{};
        const CString pattern = root + L"\\*.*";
        HANDLE search = ::FindFirstFileW(pattern, &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                // Folders, including "." and "..", are skipped; subfolders are reached through the
                // tree.
                if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)) grid->AddFile(root + L"\\" + found.cFileName);
            } while (::FindNextFileW(search, &found));
            ::FindClose(search);
        }
        grid->Refresh();
    }
    AfterDisplay();
    return S_OK;
}
