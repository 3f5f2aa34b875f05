/*
 * Shows one thumbnail cell per object of the frame's current page and turns presses in the grid
 * into edits of that page's selection and object order. Every handler reaches the document through
 * FindSidePaneHost and the page through the document's current page, so each call sees the page as
 * it is now. A left press selects, and with two or more objects and no Shift it also builds a drag
 * picture, takes the capture and runs a modal loop. Mouse moves update the drop index; the
 * release, a capture loss or a right press end the drag. The drop mark, point clamp, drop-index
 * search, loop and menu helpers are shared with the page list.
 */
#include "control/sidepane/WsPageBlockList.h"

#include <algorithm>
#include "control/base/EditState.h"
#include "control/base/DocumentHost.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/ShowDoc.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/BoardObjects.h"
#include "control/res/CommandIds.h"
#include "control/res/StringIds.h"
#include "control/widgets/PaneColours.h"
#include "control/widgets/SidePaneHost.h"
#include "control/sidepane/QivCat.h"
#include "control/sidepane/SidePaneIds.h"
#include "platform/Dc.h"

IMPLEMENT_DYNCREATE(CWsPageBlockList, CWsThumbGrid)

BEGIN_MESSAGE_MAP(CWsPageBlockList, CWsThumbGrid)
ON_WM_LBUTTONDOWN()
ON_WM_MOUSEMOVE()
ON_WM_LBUTTONUP()
ON_WM_LBUTTONDBLCLK()
ON_WM_RBUTTONDOWN()
ON_MESSAGE(WM_CAPTURECHANGED, OnCaptureChanged)
END_MESSAGE_MAP()

CWsPageBlockList::~CWsPageBlockList() = default;

// WS_CLIPCHILDREN keeps the grid's own painting off the drag picture, which is a child window of
// the list.
BOOL CWsPageBlockList::PreCreateWindow(CREATESTRUCT& cs) {
    if (!CScrollView::PreCreateWindow(cs)) return FALSE;
    cs.style |= WS_CLIPCHILDREN;
    return TRUE;
}

// Null when no side-pane host is found or its document is not a CShowDoc; GetPage and GetItemCount
// pass that null on.
CShowDoc* CWsPageBlockList::GetShowDoc() const {
    CSidePaneHost* frame = FindSidePaneHost(this);
    return frame ? dynamic_cast<CShowDoc*>(frame->GetDocument()) : nullptr;
}

CQivPage* CWsPageBlockList::GetPage() const {
    CShowDoc* doc = GetShowDoc();
    return doc ? doc->GetCurrentPage() : nullptr;
}

// -1 without a page, as distinct from a page with no objects, which gives 0.
int CWsPageBlockList::GetItemCount() const {
    CQivPage* page = GetPage();
    return page ? page->GetObjectList()->GetCount() : -1;
}

// The background marks a selected object, the red drop mark shows only during a drag, and the
// thumbnail is inset by 4 pixels: a 60x47 cell gives a 52x39 box from (4,4) to (56,43).
bool CWsPageBlockList::DrawCell(CDC*, CMemDC& memory, int index, const CRect& cell) {
    CBoardElement* element = GetPage()->GetObjectList()->GetElement(index);
    memory.FillSolidRect(&cell, element->selected ? kCurrentCellColor : kCellColor);
    if (m_pDrag) DrawDropMark(&memory, cell, GetColumns(), index, m_nDropIndex);
    element->DrawThumbnail(&memory, cell.left + 4, cell.top + 4, cell.left + 56, cell.top + 43);
    return true;
}

// A toggle flips only this object's flag and keeps the rest of the selection; otherwise the
// selection becomes this object alone.
void CWsPageBlockList::SelectObject(int index, bool toggle) {
    CQivPage* page = GetPage();
    CBoardElementList* list = page->GetObjectList();
    CBoardElement* element = list->GetElement(index);
    if (toggle) {
        element->selected = element->selected ? 0 : 1;
    } else {
        list->ClearSelection();
        element->selected = 1;
    }
    CEditState* state = page->GetEditState();
    // Clearing the active object and hiding the caret end any text editing inside an object, so
    // the page shows an object selection.
    state->SetActiveObject(nullptr);
    CDocumentHost* host = GetShowDoc()->GetHost();
    if (host) host->HideCaret();
    // A lone selected table gets its whole grid as the cell range, with the current cell at the
    // top left and the anchor at the bottom right: 3 rows and 4 columns give (0,0) to (2,3).
    int rows = 0, columns = 0;
    if (list->GetSelectedCount() == 1 && TableObjectGrid(list->GetSelectedAt(0), rows, columns)) {
        state->currentCell = CCellCoord{0, 0};
        state->anchorCell = CCellCoord{rows - 1, columns - 1};
    }
    // The page canvas redraws first, then the grid, so both show the new selection.
    if (host) host->Redraw();
    Refresh();
}

// A press off every cell, or one during a drag, goes to the default handling.
void CWsPageBlockList::OnLButtonDown(UINT nFlags, CPoint point) {
    const int hit = HitObject(point);
    if (hit < 0 || m_pDrag) {
        Default();
        return;
    }
    // Shift counts when the message flags carry it or when the key is down now.
    const bool shift = (nFlags & MK_SHIFT) || (::GetKeyState(VK_SHIFT) & 0x8000);
    SelectObject(hit, shift);
    CQivPage* page = GetPage();
    // No drag with Shift, which toggles, or with fewer than two objects, since there is nowhere to
    // move to.
    if (shift || page->GetObjectList()->GetCount() < 2) return;
    // The drag picture is the object's thumbnail on the current-cell colour, drawn at the same
    // insets as in the grid.
    auto picture = std::make_unique<CMemDC>(kCellWidth, kCellHeight, kCurrentCellColor);
    page->GetObjectList()->GetElement(hit)->DrawThumbnail(picture.get(), 4, 4, 56, 43);
    m_pDrag = std::make_unique<CWsDragWnd>(std::move(picture), CSize(kCellWidth, kCellHeight));
    // Without the picture window no drag starts; the selection made above stays.
    if (!m_pDrag->Create(this, CRect(0, 0, kCellWidth, kCellHeight))) {
        m_pDrag.reset();
        return;
    }
    // The drop index starts at the pressed cell, a gap where a drop moves nothing.
    m_nDropIndex = hit;
    SetCapture();
    // The loop returns after dispatching the release, which has already ended the drag through
    // OnLButtonUp; a drag still alive here ended some other way and is cancelled.
    RunDragLoop(this);
    if (m_pDrag) EndDrag(false);
}

// Only during a drag: the picture follows with its top left at the cursor, and the drop index
// becomes the gap nearest the cursor.
void CWsPageBlockList::OnMouseMove(UINT nFlags, CPoint point) {
    CQivPage* page = GetPage();
    if (!m_pDrag || !page) {
        Default();
        return;
    }
    m_pDrag->SetWindowPos(nullptr, point.x, point.y, kCellWidth, kCellHeight, SWP_NOZORDER | SWP_NOACTIVATE);
    m_pDrag->Invalidate(FALSE);
    const int count = page->GetObjectList()->GetCount(), columns = GetColumns();
    const CSize cell(kCellWidth, kCellHeight);
    // The point is clamped into the filled cells first, so a cursor past the grid's edge still
    // falls in a cell; adding the scroll position turns it into content coordinates.
    const CPoint p = ClampDragPoint(point, count, columns, cell);
    m_nDropIndex = DropIndexAt(p + GetScrollPosition(), count, columns, cell);
    Refresh();
}

// Moving m_pDrag out first means a second call, or the WM_CAPTURECHANGED sent by ReleaseCapture,
// finds no drag and does nothing.
void CWsPageBlockList::EndDrag(bool drop) {
    if (!m_pDrag) return;
    std::unique_ptr<CWsDragWnd> drag = std::move(m_pDrag);
    if (::GetCapture() == m_hWnd) ::ReleaseCapture();
    drag->DestroyWindow();
    CQivPage* page = GetPage();
    if (drop && page) {
        CBoardElementList* list = page->GetObjectList();
        // The moved object is the first selected one, which the press made the only selection.
        CBoardElement* moved = list->GetSelectedAt(0);
        const int a = moved ? list->IndexOf(moved) : -1, d = m_nDropIndex;
        // Gap d lies before object d, and gaps a and a+1 sit on either side of the object, so they
        // leave the order as it is. Removing the object shifts later indices down, so a drop after
        // it goes to d-1: with a=1 and d=4 the object lands at index 3, just before the old object
        // 4.
        if (a >= 0 && a != d && a + 1 != d) {
            page->PushUndo();
            list->Remove(moved);
            list->InsertAt(a < d ? d - 1 : d, moved);
            GetShowDoc()->SetModifiedFlag();
        }
        // The canvas redraws on every drop, whether or not the object moved.
        if (CDocumentHost* host = GetShowDoc()->GetHost()) host->Redraw();
    }
    Refresh();
}

// The release ends a drag with a drop; it runs inside RunDragLoop, which sends the release to the
// list wherever the button went up.
void CWsPageBlockList::OnLButtonUp(UINT nFlags, CPoint point) {
    if (m_pDrag) EndDrag(true);
    Default();
}

// Capture passing to another window cancels the drag without a move; capture coming back to the
// list keeps it.
LRESULT CWsPageBlockList::OnCaptureChanged(WPARAM, LPARAM lParam) {
    if (m_pDrag && (HWND)lParam != m_hWnd) {
        std::unique_ptr<CWsDragWnd> drag = std::move(m_pDrag);
        drag->DestroyWindow();
        Refresh();
    }
    return Default();
}

// Focus goes back to the page first, then the object is selected alone, with no drag.
void CWsPageBlockList::OnLButtonDblClk(UINT nFlags, CPoint point) {
    if (CSidePaneHost* frame = FindSidePaneHost(this)) frame->RestoreFocus();
    const int hit = HitObject(point);
    if (hit < 0) {
        Default();
        return;
    }
    SelectObject(hit, false);
}

// Entries come in groups, each preceded by a separator entry (command 0) except the first. A group
// appears only when at least one of its commands applies, but the edit group is always added, so
// the menu is empty only without a page.
std::vector<CWsPageBlockList::MenuItem> CWsPageBlockList::BuildObjectMenu() const {
    std::vector<MenuItem> items;
    CQivPage* page = GetPage();
    if (!page) return items;
    auto group = [&items](std::initializer_list<MenuItem> entries) {
        if (!items.empty()) items.push_back({0, 0, true});
        items.insert(items.end(), entries);
    };
    group({{ID_EDIT_CUT, IDS_CUT, page->CanCut()},
           {ID_EDIT_COPY, IDS_COPY, page->CanCopy()},
           {ID_EDIT_PASTE, IDS_PASTE, page->CanPaste()},
           {ID_EDIT_DELETE_SELECTION, IDS_DELETE, page->CanDelete()},
           {ID_EDIT_SELECT_ALL_OBJECTS, IDS_SELECT_ALL, page->CanSelectAll()}});
    const bool multiple = page->HasMultipleSelection(), component = page->SelectionHasComponent();
    if (multiple || component)
        group({{ID_OBJECT_GROUP, IDS_GROUP, multiple}, {ID_OBJECT_UNGROUP, IDS_UNGROUP, component}});
    const bool forward = page->CanBringForward(), backward = page->CanSendBackward(), front = page->CanBringToFront();
    if (forward || backward || front)
        group({{ID_OBJECT_BRING_FORWARD, IDS_BRING_FORWARD, forward},
               {ID_OBJECT_SEND_BACKWARD, IDS_SEND_BACKWARD, backward},
               {ID_OBJECT_BRING_TO_TOP, IDS_BRING_TO_TOP, front},
               {ID_OBJECT_SEND_TO_BOTTOM, IDS_SEND_TO_BOTTOM, backward}});
    if (multiple)
        group({{ID_ALIGN_LEFT, IDS_ALIGN_LEFT_EDGES, true},
               {ID_ALIGN_RIGHT, IDS_ALIGN_RIGHT_EDGES, true},
               {ID_ALIGN_HCENTER, IDS_ALIGN_HCENTERS, true},
               {0, 0, true},
               {ID_ALIGN_TOP, IDS_ALIGN_TOP_EDGES, true},
               {ID_ALIGN_BOTTOM, IDS_ALIGN_BOTTOM_EDGES, true},
               {ID_ALIGN_VCENTER, IDS_ALIGN_VCENTERS, true}});
    const bool insRow = page->CanInsertTableRow(), insCol = page->CanInsertTableColumn(),
               delRow = page->CanDeleteTableRow(), delCol = page->CanDeleteTableColumn(), merge = page->CanMergeCells(),
               split = page->CanSplitCell();
    if (insRow || insCol || delRow || delCol || merge || split)
        group({{ID_TABLE_INSERT_ROW, IDS_TABLE_INSERT_ROW, insRow},
               {ID_TABLE_INSERT_COLUMN, IDS_TABLE_INSERT_COLUMN, insCol},
               {0, 0, true},
               {ID_TABLE_DELETE_ROW, IDS_TABLE_DELETE_ROW, delRow},
               {ID_TABLE_DELETE_COLUMN, IDS_TABLE_DELETE_COLUMN, delCol},
               {0, 0, true},
               {ID_TABLE_MERGE_CELLS, IDS_TABLE_MERGE_CELLS, merge},
               {ID_TABLE_SPLIT_CELL, IDS_TABLE_SPLIT_CELL, split},
               {0, 0, true},
               {ID_TABLE_BORDER, IDS_TABLE_BORDER, page->IsTableSelected()}});
    if (page->SelectionHasTextBox()) group({{ID_TEXT_BORDER, IDS_TEXT_BORDER, true}});
    if (page->SelectionHasTextBoxes())
        group({{ID_SAME_SIZE, IDS_SAME_SIZE, true},
               {ID_SAME_WIDTH, IDS_SAME_WIDTH, true},
               {ID_SAME_HEIGHT, IDS_SAME_HEIGHT, true}});
    // The colour, fill and line-end values are read only for the booleans these queries return.
    DWORD colour = 0;
    ObjectLineFill fill{};
    const bool lineColour = page->GetSelectionLineColor(colour), fills = page->GetSelectionFill(fill),
               shadow = page->CanFillSelection(), lineStyle = page->CanSetLineStyle();
    if (lineColour || fills || shadow || lineStyle)
        group({{ID_OBJECT_LINE_COLOR, IDS_LINE_COLOR, lineColour},
               {ID_OBJECT_FILL_COLOR, IDS_FILL_COLOR, fills},
               {ID_OBJECT_SHADOW, IDS_SHADOW_COLOR, shadow},
               {ID_OBJECT_LINE_STYLE, IDS_LINE_STYLE, lineStyle}});
    bool startTakes = false, endTakes = false;
    const bool ends = page->GetSelectionLineEnds(startTakes, endTakes) != 0, labels = page->SelectedShapeHasLabels();
    if (ends || labels)
        group({{ID_OBJECT_LINE_CAP, IDS_LINE_CAP, ends}, {ID_OBJECT_GRAPH_MARK, IDS_DRAWING_MARK, labels}});
    return items;
}

// A right press during a drag cancels it and opens no menu. Otherwise the menu opens at the press
// point, its commands go to the frame window, and no menu opens without a frame.
void CWsPageBlockList::OnRButtonDown(UINT nFlags, CPoint point) {
    if (m_pDrag) {
        EndDrag(false);
        return;
    }
    CSidePaneHost* frame = FindSidePaneHost(this);
    TrackListMenu(this, frame ? frame->GetFrameWnd() : nullptr, BuildObjectMenu(), point);
}
