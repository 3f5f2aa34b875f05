/*
 * Places a table element on the page and translates between page twips and the table's own
 * coordinates, which start at the object's top-left corner (x, y). Presses, drags and releases are
 * routed by hit code. The grip moves the object, border codes drive a dotted guide kept in the
 * edit state's drag point, and other table codes go to the table. The object's cx and cy are
 * copied from the table's laid-out width and height by SetTable, FollowTableSize and any border
 * drag that changed the size. Clipboard blocks are fully read once by ReadBlockHeader before
 * PasteBlock reads them again to paste.
 */
#include "control/objects/TableObject.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "control/base/Colours.h"
#include "control/base/DocColor.h"
#include "control/base/EditState.h"
#include "control/base/GlobalBlock.h"
#include "control/base/LangBinding.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/PointList.h"
#include "control/res/StringIds.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "platform/Archive.h"
#include "platform/Dc.h"
#include "platform/File.h"
#include "platform/Wnd.h"

namespace {

// The layer the constructor gives every new table object.
constexpr BYTE kTableLayer = 8;
constexpr int kGripHalf = 80;             // twips around the top-left corner
constexpr int kPreviewColumnTwips = 900;  // the creation tracker's cell pitch
constexpr int kPreviewRowTwips = 400;
constexpr COLORREF kGuideColour = kColourGrey;
// One kind byte plus two 4-byte counts, 1 + 4 + 4 = 9; a block shorter than this cannot hold a
// header.
constexpr size_t kBlockHeaderBytes = 9;  // kind, rows, columns
// The growth step of the memory file that collects a copied block; the archive buffer below serves
// both writing and reading blocks.
constexpr UINT kBlockGrowth = 4096;
constexpr int kBlockBuffer = 4096;

// The inclusive range of hit codes used by the table's parts; the mouse handlers below ignore
// codes outside it.
bool IsTableHit(UINT32 code) {
    return code >= hit::kTablePartFirst && code <= hit::kTablePartLast;
}

bool IsBorderCode(UINT32 code) {
    return code == kTableHitRowBorder || code == kTableHitColumnBorder;
}

// Draws with a pen and restores the previous one.
class ScopedPen {
public:
    // Creates a 1-pixel pen of the style and colour and selects it, keeping the previous pen for
    // the destructor.
    ScopedPen(HDC hdc, int style, COLORREF colour) : m_hdc(hdc), m_pen(::CreatePen(style, 1, colour)) {
        m_old = ::SelectObject(hdc, m_pen);
    }
    // The old pen is selected back before this one is deleted, since GDI objects must not be
    // deleted while selected.
    ~ScopedPen() {
        ::SelectObject(m_hdc, m_old);
        ::DeleteObject(m_pen);
    }
    // Copying is forbidden so each pen is restored and deleted exactly once.
    ScopedPen(const ScopedPen&) = delete;
    ScopedPen& operator=(const ScopedPen&) = delete;

private:
    HDC m_hdc;
    HPEN m_pen;
    HGDIOBJ m_old;
};

void Line(HDC hdc, int x1, int y1, int x2, int y2) {
    ::MoveToEx(hdc, x1, y1, nullptr);
    ::LineTo(hdc, x2, y2);
}

}  // namespace

CTableObject::CTableObject(CDocContext* document, CDocElement* parent) : CBoardElement(document, parent) {
    m_kind = kKindTable;
    wrap = 0;
    layer = kTableLayer;
}

CTableObject::~CTableObject() {
    ReleaseContent();
}

void CTableObject::ReleaseContent() {
    // Deleting the table also ends any border drag, since no table is left to drag.
    delete m_table;
    m_table = nullptr;
    m_borderDrag = false;
}

void CTableObject::SetTable(CTableElement* table) {
    // Handing in the table already held returns at once; otherwise ReleaseContent would delete the
    // very table being set.
    if (table == m_table) return;
    ReleaseContent();
    m_table = table;
    if (m_table) {
        // The table is reparented to this object and its laid-out size becomes the object's; null
        // leaves the object empty with its old size.
        m_table->SetParent(this);
        cx = m_table->width;
        cy = m_table->height;
    }
}

bool CTableObject::CreateTable(int rows, int columns) {
    // The new table stays in the unique_ptr until Create succeeds, so a refused size deletes it
    // and leaves the current table untouched; layout runs before SetTable so the size copied is
    // final.
    auto table = std::make_unique<CTableElement>(m_pDocument, this);
    if (!table->Create(rows, columns, nullptr)) return false;
    table->RecalcLayout(0);
    SetTable(table.release());
    return true;
}

bool CTableObject::FollowTableSize(int force) {
    if (!m_table) return false;
    // The layout always runs; the return only says whether the object's size had to follow.
    m_table->RecalcLayout(force);
    if (m_table->width == cx && m_table->height == cy) return false;
    cx = m_table->width;
    cy = m_table->height;
    return true;
}

// --- selection helpers ---------------------------------------------------------------------

bool CTableObject::GetRange(CCellCoord& topLeft, CCellCoord& bottomRight) {
    // An absent or empty table has no range, so callers that walk the cells stop early.
    if (!m_table || m_table->rowCount < 1 || m_table->columnCount < 1) return false;
    m_table->GetSelectionRange(topLeft, bottomRight);
    return true;
}

bool CTableObject::IsSingleCell() {
    if (!m_table) return false;
    // One cell is selected when the current and anchor cells are equal; without a table nothing
    // counts as one cell.
    return m_table->GetCurrentCell() == m_table->GetAnchorCell();
}

bool CTableObject::CoversWholeTable() {
    CCellCoord a, b;
    if (!GetRange(a, b)) return false;
    // For a 3 x 4 table the range must run from (0, 0) to (2, 3).
    return a.row == 0 && a.column == 0 && b.row == m_table->rowCount - 1 && b.column == m_table->columnCount - 1;
}

CTableCell* CTableObject::CurrentCellOf() {
    if (!m_table) return nullptr;
    const CCellCoord at = m_table->GetCurrentCell();
    // A current cell outside the grid gives null instead of reaching GetCellAt.
    if (at.row < 0 || at.row >= m_table->rowCount || at.column < 0 || at.column >= m_table->columnCount) return nullptr;
    return m_table->GetCellAt(at);
}

// --- hit test and mouse ----------------------------------------------------------------------

CDocElement* CTableObject::HitTest(int px, int py, UINT32& hitCode) {
    hitCode = hit::kNone;
    if (IsBoardMode()) {
        CRect box;
        GetCornerBox(box);
        if (px >= box.left && px <= box.right && py >= box.top && py <= box.bottom) {
            hitCode = hit::kTableCorner;
            return this;
        }
    }
    // The grip test uses the raw corner (x, y) and reaches 80 twips past it each way, so it also
    // catches points just outside the rectangle.
    if (std::abs(px - x) <= kGripHalf && std::abs(py - y) <= kGripHalf) {
        hitCode = hit::kTableGrip;
        return this;
    }
    CRect r = GetRect();
    // Normalized so a rectangle with negative width or height still contains its points.
    r.NormalizeRect();
    if (px < r.left || px > r.right || py < r.top || py > r.bottom) return nullptr;
    if (!m_table) return nullptr;
    // The table sees offsets from the object's corner; a zero code means no part was hit, and the
    // object is not returned.
    hitCode = m_table->HitTest(px - x, py - y);
    return hitCode ? this : nullptr;
}

CDocElement* CTableObject::OnMouseDown(int px, int py, UINT32& hitCode) {
    // A caller that has no code yet gets one from HitTest before the checks below.
    if (hitCode == hit::kNone) HitTest(px, py, hitCode);
    CEditState* state = GetEditState();
    CBoardElementList* list = GetObjectList();
    if (hitCode == hit::kTableGrip) {
        if (list) list->ClearSelection();
        selected = 1;
        if (state) {
            state->dragPoint = CPoint(px, py);
            // A grip press sets the anchor at the first cell and the current cell at the last,
            // selecting every cell, and clears the active object.
            state->anchorCell = CCellCoord(0, 0);
            if (m_table) state->currentCell = CCellCoord(m_table->rowCount - 1, m_table->columnCount - 1);
            state->SetActiveObject(nullptr);
        }
        return this;
    }
    if (!IsTableHit(hitCode) || !m_table) return nullptr;
    if (state) {
        // A press on an object not yet selected starts from (0, 0); either way the selection
        // collapses to the anchor before the table handles the press with the shift state.
        if (!selected) state->anchorCell = CCellCoord(0, 0);
        state->currentCell = state->anchorCell;
        state->dragPoint = CPoint(px, py);
    }
    if (list) list->ClearSelection();
    selected = 1;
    m_table->ActivateCurrentCell();
    m_table->OnMouseDown(px - x, py - y, IsShiftDown());
    // Remembered so that DrawSelection draws the guide only for a drag that began on a border.
    m_borderDrag = IsBorderCode(hitCode);
    return this;
}

int CTableObject::OnMouseMove(int px, int py, UINT32 hitCode) {
    // A grip drag is handed to Track with the same hit code.
    if (hitCode == hit::kTableGrip) return Track(px, py, hitCode);
    if (!IsTableHit(hitCode) || !m_table) return 1;
    if (IsBorderCode(hitCode)) {
        // A border drag only records the pointer for the guide; the table sees the drag only on
        // release.
        if (CEditState* state = GetEditState()) state->dragPoint = CPoint(px, py);
        return 1;
    }
    m_table->OnMouseMove(px - x, py - y);
    return 1;
}

int CTableObject::OnMouseUp(int px, int py, UINT32 hitCode) {
    if (!IsTableHit(hitCode) || !m_table) return 1;
    m_table->OnMouseUp(px - x, py - y);
    // Clearing the state's hit code along with m_borderDrag stops DrawSelection drawing the guide.
    if (IsBorderCode(hitCode)) {
        m_borderDrag = false;
        if (CEditState* state = GetEditState()) state->hitCode = 0;
        // The caption is set again only when the release changed the table's size, after cx and cy
        // have taken it.
        if (m_table->width != cx || m_table->height != cy) {
            cx = m_table->width;
            cy = m_table->height;
            const CString caption = GetCaption();
            SetCaption(caption, 1);
        }
        return 1;
    }
    // A release inside one cell keeps that cell active; a block selection clears the active object
    // instead.
    if (IsSingleCell())
        m_table->ActivateCurrentCell();
    else if (CEditState* state = GetEditState())
        state->SetActiveObject(nullptr);
    return 1;
}

CDocElement* CTableObject::OnDblClick(int px, int py, UINT32& hitCode) {
    if (!m_table) return nullptr;
    return m_table->OnDblClick(px - x, py - y) ? this : nullptr;
}

// --- records ---------------------------------------------------------------------------------

void CTableObject::Load(CArchive& ar, int mode) {
    CBoardElement::Load(ar, mode);
    // The old table is released before loading, and the new one sits in the unique_ptr, so if its
    // Load throws it is deleted and m_table stays null.
    ReleaseContent();
    auto table = std::make_unique<CTableElement>(m_pDocument, this);
    table->Load(ar, mode);
    m_table = table.release();
}

void CTableObject::Store(CArchive& ar, int mode) {
    CBoardElement::Store(ar, mode);
    if (m_table) {
        m_table->Store(ar, mode);
    } else {
        // An object without a table cannot stand in a stream: readers expect its record.
        CTableElement empty(m_pDocument, this);
        // A fresh 1 x 1 table is created and written in its place, so the record keeps its usual
        // shape.
        empty.Create(1, 1, nullptr);
        empty.Store(ar, mode);
    }
}

void CTableObject::RegisterFormats(int value) {
    CBoardElement::RegisterFormats(value);
    if (m_table) m_table->RegisterFormats(value);
}

void CTableObject::MarkMediaUsed(int mode) {
    if (m_table) m_table->CollectMedia(mode);
}

// --- drawing ---------------------------------------------------------------------------------

void CTableObject::Draw(CDC* pDC, double zoom, int xOffset, int yOffset, int flag, CTextContext* tc) {
    if (!pDC) return;
    // The table draws at the object's corner converted to pixels; the base element draws after it,
    // on top.
    if (m_table)
        m_table->Draw(pDC, zoom, xOffset + TwipsToPixels(pDC, zoom, x), yOffset + TwipsToPixels(pDC, zoom, y), flag,
                      tc);
    CBoardElement::Draw(pDC, zoom, xOffset, yOffset, flag, tc);
}

void CTableObject::DrawTracking(CDC* pDC, double zoom, CPointList* points) {
    if (!pDC || !points) return;
    if (points->GetCount() >= 2) {
        CRect r(points->GetPoint(0), points->GetPoint(1));
        r.NormalizeRect();
        const int cw = std::max(1, TwipsToPixels(pDC, zoom, kPreviewColumnTwips));
        const int rh = std::max(1, TwipsToPixels(pDC, zoom, kPreviewRowTwips));
        const int n = r.Width() / cw;
        const int m = r.Height() / rh;
        HDC hdc = pDC->GetSafeHdc();
        ScopedPen pen(hdc, PS_SOLID, ResolveDocColor(m_pDocument, kColourAutoForeground));
        for (int k = 0; k <= m; ++k) Line(hdc, r.left, r.top + k * rh, r.left + n * cw, r.top + k * rh);
        for (int k = 0; k <= n; ++k) Line(hdc, r.left + k * cw, r.top, r.left + k * cw, r.top + m * rh);
    }
    // The base tracker is drawn whatever the point count.
    CBoardElement::DrawTracking(pDC, zoom, points);
}

void CTableObject::DrawSelection(CDC* pDC, double zoom, int xOffset, int yOffset) {
    if (!pDC) return;
    DrawMoveGrip(pDC, zoom, xOffset, yOffset, x, y);
    CEditState* state = GetEditState();
    CBoardElementList* list = GetObjectList();
    // The caret and the highlight appear only when this is the only selected object and the table
    // has rows.
    if (m_table && state && list && list->GetSelectedCount() == 1 && m_table->rowCount > 0) {
        if (IsSingleCell()) {
            if (CTableCell* cell = CurrentCellOf())
                cell->DrawWithCaret(pDC, zoom, xOffset + TwipsToPixels(pDC, zoom, x + cell->textX),
                                    yOffset + TwipsToPixels(pDC, zoom, y + cell->textY));
        } else {
            if (CWnd* canvas = GetCanvas()) {
                // A block selection has no caret, so the canvas caret is hidden and destroyed
                // before cells are inverted.
                canvas->HideCaret();
                CWnd::DestroyCaret();
            }
            CCellCoord a, b;
            GetRange(a, b);
            for (int r = a.row; r <= b.row; ++r)
                for (int c = a.column; c <= b.column; ++c) {
                    CTableCell* cell = m_table->GetCell(r, c);
                    // Only the position where a cell has its origin inverts it, so a cell reached
                    // from several positions is inverted once; a second inversion would undo the
                    // first.
                    if (!cell || !cell->IsOriginAt(r, c)) continue;
                    CRect box(xOffset + TwipsToPixels(pDC, zoom, x + cell->x),
                              yOffset + TwipsToPixels(pDC, zoom, y + cell->y),
                              xOffset + TwipsToPixels(pDC, zoom, x + cell->Right()),
                              yOffset + TwipsToPixels(pDC, zoom, y + cell->Bottom()));
                    // Inset by a pixel on each side; a cell 2 pixels or less across collapses to
                    // nothing and is skipped.
                    box.DeflateRect(1, 1);
                    if (box.left < box.right && box.top < box.bottom) pDC->InvertRect(&box);
                }
        }
    }
    // The guide appears only while a drag that began on a border is in progress and the state
    // still holds a border code.
    if (m_borderDrag && state && IsBorderCode((UINT32)state->hitCode)) {
        // The guide crosses the page; without one it crosses what the device shows.
        CRect area;
        CRect page;
        if (GetPageRectOf(m_pDocument, page))
            area =
                CRect(xOffset + TwipsToPixels(pDC, zoom, page.left), yOffset + TwipsToPixels(pDC, zoom, page.top),
                      xOffset + TwipsToPixels(pDC, zoom, page.right), yOffset + TwipsToPixels(pDC, zoom, page.bottom));
        else
            ::GetClipBox(pDC->GetSafeHdc(), &area);
        // The drag point is in page twips, so it is converted like the page rectangle.
        const int gx = xOffset + TwipsToPixels(pDC, zoom, state->dragPoint.x);
        const int gy = yOffset + TwipsToPixels(pDC, zoom, state->dragPoint.y);
        HDC hdc = pDC->GetSafeHdc();
        ScopedPen pen(hdc, PS_DOT, kGuideColour);
        // Transparent mode keeps the gaps of the dotted pen from being filled with the background
        // colour; the old mode is restored after the line.
        const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
        // A row border gives a horizontal line at the pointer's y, and a column border a vertical
        // line at its x.
        if ((UINT32)state->hitCode == kTableHitRowBorder)
            Line(hdc, area.left, gy, area.right, gy);
        else
            Line(hdc, gx, area.top, gx, area.bottom);
        ::SetBkMode(hdc, oldMode);
    }
    DrawCornerButton(pDC, zoom, xOffset, yOffset);
}

// --- commands --------------------------------------------------------------------------------

int CTableObject::CanCopy() {
    if (!m_table) return kTableClipNone;
    if (IsSingleCell()) {
        CTableCell* cell = CurrentCellOf();
        // With one cell, copying is offered only when that cell has a text selection.
        return cell && cell->HasSelection() ? kTableClipText : kTableClipNone;
    }
    // Several cells copy as a range, or as the whole table when the range covers every cell.
    return CoversWholeTable() ? kTableClipWhole : kTableClipRange;
}

HGLOBAL CTableObject::CopyContent() {
    return CopyToGlobal();
}

void CTableObject::PasteContent(HGLOBAL block) {
    PasteFromGlobal(block);
}

int CTableObject::CanDelete() {
    // A whole table leaves the page; a range of cells loses its texts.
    if (!m_table) return kDeleteElement;
    if (IsSingleCell()) {
        CTableCell* cell = CurrentCellOf();
        return cell && cell->CanDeleteForward() ? kDeleteText : kDeleteNothing;
    }
    // A multi-cell range covering every cell deletes the object; a smaller one only clears texts.
    return CoversWholeTable() ? kDeleteElement : kDeleteContent;
}

void CTableObject::DeleteContent() {
    CCellCoord a, b;
    if (!GetRange(a, b)) return;
    for (int r = a.row; r <= b.row; ++r)
        for (int c = a.column; c <= b.column; ++c) {
            CTableCell* cell = m_table->GetCell(r, c);
            // Each cell is cleared once, at its origin; the table is laid out again afterwards
            // because the cleared text can change the row heights.
            if (cell && cell->IsOriginAt(r, c)) cell->ClearText();
        }
    m_table->RecalcLayout(0);
}

int CTableObject::CanBackspace() {
    // Backspace works only with the caret in a single cell.
    if (!m_table || !IsSingleCell()) return 0;
    CTableCell* cell = CurrentCellOf();
    return cell && cell->CanDeleteBackward() ? 1 : 0;
}

int CTableObject::HasTextSelection() {
    return m_table && m_table->HasTextSelection() ? 1 : 0;
}

int CTableObject::FindNext(CFindState* state) {
    return m_table && state && m_table->FindNext(*state) ? 1 : 0;
}

int CTableObject::IsEditingText() {
    // Text editing needs the object selected and the selection collapsed to one cell.
    return selected && IsSingleCell() ? 1 : 0;
}

bool CTableObject::EditProperties() {
    return RunObjectPropertiesDialog(LoadLangString(IDS_TABLE_PROPERTIES));
}

int CTableObject::ExportRtfPicture(FILE* file, int, int) {
    if (!m_table || !file) return 0;
    // Both exports write the whole table as RTF and ignore their position arguments.
    return m_table->WriteRtf(file, nullptr, nullptr);
}

int CTableObject::ExportRtfShape(FILE* file, int, int, int, int) {
    if (!m_table || !file) return 0;
    return m_table->WriteRtf(file, nullptr, nullptr);
}

// --- clipboard block ---------------------------------------------------------------------------

HGLOBAL CTableObject::CopyToGlobal() {
    CCellCoord a, b;
    if (!GetRange(a, b)) return nullptr;
    // Traced on a 5 x 4 table: rows 0-4 by columns 1-2 gives whole columns, and rows 1-2 by
    // columns 0-3 gives whole rows; a range covering every cell counts as columns because that
    // test comes first.
    BYTE kind = kTableBlockCells;
    if (a.row == 0 && b.row == m_table->rowCount - 1)
        kind = kTableBlockColumns;
    else if (a.column == 0 && b.column == m_table->columnCount - 1)
        kind = kTableBlockRows;
    const DWORD rows = (DWORD)(b.row - a.row + 1);
    const DWORD columns = (DWORD)(b.column - a.column + 1);
    CMemFile file(kBlockGrowth);
    {
        CArchive ar(&file, CArchive::store, kBlockBuffer);
        // The kind byte and two DWORD counts make up the 9-byte header that readers check first.
        ar << kind << rows << columns;
        for (int r = a.row; r <= b.row; ++r)
            for (int c = a.column; c <= b.column; ++c)
                m_table->GetCell(r, c)->CTextFrame::Store(ar, kRecordModeClipboard);
        // The archive is closed inside the inner scope, so its buffer is flushed into the file
        // before the file's bytes are copied out.
        ar.Close();
    }
    return CopyFileToGlobal(file);
}

bool CTableObject::PasteFromGlobal(HGLOBAL block) {
    if (!block) return false;
    const SIZE_T size = ::GlobalSize(block);
    // Sizes above 0x7FFFFFFF are refused so that the later cast to UINT for the memory file keeps
    // the whole length.
    if (size < kBlockHeaderBytes || size > 0x7FFFFFFF) return false;
    const BYTE* bytes = static_cast<const BYTE*>(::GlobalLock(block));
    if (!bytes) return false;
    // The block may come from any process: work on a copy of it.
    std::vector<BYTE> copy(bytes, bytes + size);
    ::GlobalUnlock(block);
    return PasteBlock(copy.data(), copy.size());
}

bool CTableObject::CheckBlock(const BYTE* bytes, size_t size) {
    BYTE kind = 0;
    DWORD rows = 0, columns = 0;
    // Only the verdict matters here; the header values read are discarded.
    return ReadBlockHeader(bytes, size, kind, rows, columns);
}

bool CTableObject::ReadBlockHeader(const BYTE* bytes, size_t size, BYTE& kind, DWORD& rows, DWORD& columns) {
    if (!m_table || !bytes || size < kBlockHeaderBytes || size > 0x7FFFFFFF) return false;
    std::vector<BYTE> data(bytes, bytes + size);
    // The header and every cell record must read cleanly, so that a damaged block leaves
    // the table as it was.
    try {
        CMemFile file(data.data(), (UINT)data.size());
        CArchive ar(&file, CArchive::load, kBlockBuffer);
        ar >> kind >> rows >> columns;
        // Only kinds 1 to 3 pass, with counts between 1 and the table's limits; zero rows or
        // columns are refused.
        if (kind < kTableBlockCells || kind > kTableBlockColumns) return false;
        if (rows < 1 || rows > (DWORD)kTableMaxRows || columns < 1 || columns > (DWORD)kTableMaxColumns) return false;
        // Each of the rows x columns cell records is loaded into a throwaway cell, so a truncated
        // or damaged record throws here and the block is refused before anything is pasted.
        for (DWORD i = 0; i < rows * columns; ++i) {
            CTableCell scratch(m_pDocument, m_table);
            scratch.CTextFrame::Load(ar, kRecordModeClipboard);
        }
    } catch (CException* e) {
        // MFC exceptions are heap objects released with Delete rather than delete.
        e->Delete();
        return false;
    }
    return true;
}

bool CTableObject::PasteBlock(const BYTE* bytes, size_t size) {
    BYTE kind = 0;
    DWORD rows = 0, columns = 0;
    // The whole block is read once for validation; only then is it read again from the start for
    // the paste.
    if (!ReadBlockHeader(bytes, size, kind, rows, columns)) return false;
    std::vector<BYTE> data(bytes, bytes + size);
    bool pasted = false;
    try {
        CMemFile file(data.data(), (UINT)data.size());
        CArchive ar(&file, CArchive::load, kBlockBuffer);
        BYTE skipKind;
        DWORD skipRows, skipColumns;
        // The header is read again and discarded so that the archive stands at the first cell
        // record.
        ar >> skipKind >> skipRows >> skipColumns;
        switch (kind) {
        case kTableBlockCells: pasted = m_table->PasteCells(ar, (int)rows, (int)columns); break;
        case kTableBlockRows: pasted = m_table->PasteRows(ar, (int)rows, (int)columns); break;
        // The kind is already known to be 1 to 3, so the default branch handles whole columns.
        default: pasted = m_table->PasteColumns(ar, (int)rows, (int)columns); break;
        }
    } catch (CException* e) {
        e->Delete();
        // A throw during the paste reports false.
        pasted = false;
    }
    return pasted;
}

void CTableObject::SelectWholeTable(CEditState* state) {
    if (!state || !m_table) return;
    // Anchor at the first cell and current at the last select every cell, as a grip press does.
    state->anchorCell = CCellCoord(0, 0);
    state->currentCell = CCellCoord(m_table->rowCount - 1, m_table->columnCount - 1);
}

void CTableObject::MoveTableCaret(PageKey key, bool shift) {
    if (!m_table) return;
    switch (key) {
    case PageKey::CtrlHome: m_table->CellMoveToStart(shift); break;
    case PageKey::CtrlEnd: m_table->CellMoveToEnd(shift); break;
    case PageKey::Home: m_table->CellMoveToLineStart(shift); break;
    case PageKey::End: m_table->CellMoveToLineEnd(shift); break;
    case PageKey::Left: m_table->MoveCaretLeft(shift); break;
    case PageKey::Right: m_table->MoveCaretRight(shift); break;
    case PageKey::Up: m_table->MoveCaretUp(shift); break;
    case PageKey::Down: m_table->MoveCaretDown(shift); break;
    // Other keys leave the caret where it is.
    default: break;
    }
}

bool CTableObject::RelayoutTable(int flag, CSize& size) {
    if (!m_table) return false;
    // Unlike FollowTableSize, this leaves the object's cx and cy alone and reports the size
    // through the parameter.
    m_table->RecalcLayout(flag);
    size = CSize(m_table->width, m_table->height);
    return true;
}

bool CTableObject::MakeTableModel(int rows, int columns, CSize& size) {
    if (!CreateTable(rows, columns)) return false;
    // A failed create returns false and leaves size unset.
    size = CSize(m_table->width, m_table->height);
    return true;
}
