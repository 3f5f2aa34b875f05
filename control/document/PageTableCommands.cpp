// The Table menu of a page: rows and columns in and out, merging, splitting and the cell
// borders of the one selected table object. The table changes itself; the page checks the
// command's conditions, takes the undo step and keeps the object in step with the table.
#include "control/base/DocumentHost.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/text/TableElement.h"
#include "control/base/UserPort.h"

namespace {

// A table may grow while one spare row and one spare column stay free.
constexpr int kRowsBeforeFull = kTableMaxRows - 1;
constexpr int kColumnsBeforeFull = kTableMaxColumns - 1;

}  // namespace

CTableElement* CQivPage::GetSelectedTable() {
    CBoardElement* object = GetSingleSelectedTable();
    return object ? object->GetTable() : nullptr;
}

bool CQivPage::HasSingleTableCell(CTableElement* table) {
    CCellCoord current = table->GetCurrentCell();
    CCellCoord anchor = table->GetAnchorCell();
    return current.row == anchor.row && current.column == anchor.column;
}

bool CQivPage::CanInsertTableRow() {
    CTableElement* table = GetSelectedTable();
    return table && HasSingleTableCell(table) && table->rowCount < kRowsBeforeFull;
}

bool CQivPage::CanInsertTableColumn() {
    CTableElement* table = GetSelectedTable();
    return table && HasSingleTableCell(table) && table->columnCount < kColumnsBeforeFull;
}

bool CQivPage::CanDeleteTableRow() {
    CTableElement* table = GetSelectedTable();
    if (!table || !HasSingleTableCell(table)) return false;
    return table->rowCount > 2 || (table->rowCount == 2 && table->columnCount > 1);
}

bool CQivPage::CanDeleteTableColumn() {
    CTableElement* table = GetSelectedTable();
    if (!table || !HasSingleTableCell(table)) return false;
    return table->columnCount > 2 || (table->columnCount == 2 && table->rowCount > 1);
}

bool CQivPage::CanMergeCells() {
    CTableElement* table = GetSelectedTable();
    return table && table->CanMergeCells();
}

bool CQivPage::CanSplitCell() {
    CTableElement* table = GetSelectedTable();
    return table && table->CanSplitCell();
}

void CQivPage::FinishTableChange(bool rebuildCaption) {
    CBoardElement* object = GetSingleSelectedTable();
    CTableElement* table = GetSelectedTable();
    if (object && table && (table->width != object->cx || table->height != object->cy)) {
        object->cx = table->width;
        object->cy = table->height;
        if (rebuildCaption) {
            CString caption = object->GetCaption();
            object->SetCaption(caption, 1);
        }
        RelayoutIfWordDoc();
    }
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    RedrawCanvas();
}

void CQivPage::InsertTableRow() {
    if (!CanInsertTableRow()) return;
    PushUndo();
    CTableElement* table = GetSelectedTable();
    table->InsertRow();
    table->RecalcLayout(0);
    FinishTableChange(false);
}

void CQivPage::InsertTableColumn() {
    if (!CanInsertTableColumn()) return;
    PushUndo();
    CTableElement* table = GetSelectedTable();
    table->InsertColumn();
    table->RecalcLayout(0);
    FinishTableChange(true);
}

void CQivPage::DeleteTableRow() {
    if (!CanDeleteTableRow()) return;
    PushUndo();
    GetSelectedTable()->DeleteRow();
    FinishTableChange(false);
}

void CQivPage::DeleteTableColumn() {
    if (!CanDeleteTableColumn()) return;
    PushUndo();
    GetSelectedTable()->DeleteColumn();
    FinishTableChange(true);
}

void CQivPage::MergeCells() {
    if (!CanMergeCells()) return;
    PushUndo();
    GetSelectedTable()->MergeCells();
    FinishTableChange(false);
}

void CQivPage::SplitCell() {
    if (!CanSplitCell()) return;
    // The undo step is taken once the dialog is confirmed, before the cell changes.
    class UndoOnChoice : public CUserPort {
    public:
        UndoOnChoice(CUserPort& dialogs, CQivPage* page) : m_dialogs(dialogs), m_page(page) {}
        bool ChooseCellSplit(const std::vector<uint16_t>& rowChoices, const std::vector<uint16_t>& columnChoices,
                             int& rows, int& columns) override {
            if (!m_dialogs.ChooseCellSplit(rowChoices, columnChoices, rows, columns)) return false;
            m_page->PushUndo();
            pushed = true;
            return true;
        }
        bool pushed = false;

    private:
        CUserPort& m_dialogs;
        CQivPage* m_page;
    };
    UndoOnChoice wrapped(GetUserPort(), this);
    bool changed = GetSelectedTable()->SplitCell(wrapped);
    if (changed || wrapped.pushed) FinishTableChange(false);
}

void CQivPage::EditTableBorders() {
    CTableElement* table = GetSelectedTable();
    if (!table) return;
    // Changed lines are a change of the document that a save must not miss.
    if (table->EditBorders() && m_pDocument) GetDoc()->SetModifiedFlag();
    RedrawCanvas();
}
