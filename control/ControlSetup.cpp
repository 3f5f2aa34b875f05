#include "control/ControlSetup.h"

#include "control/ControlDialogs.h"
#include "control/document/PageObjectStyle.h"
#include "control/formula/FormulaRecords.h"
#include "control/document/QivPage.h"
#include "control/objects/BoardObjects.h"
#include "control/text/TableElement.h"
#include "control/text/TextObjects.h"

namespace {

// A caret key moves the cell caret of the table object's table.
void MoveTableCaret(CBoardElement* object, PageKey key, bool shift) {
    CTableElement* table = TableOfObject(object);
    if (!table) return;
    switch (key) {
    case PageKey::CtrlHome: table->CellMoveToStart(shift); break;
    case PageKey::CtrlEnd: table->CellMoveToEnd(shift); break;
    case PageKey::Home: table->CellMoveToLineStart(shift); break;
    case PageKey::End: table->CellMoveToLineEnd(shift); break;
    case PageKey::Left: table->MoveCaretLeft(shift); break;
    case PageKey::Right: table->MoveCaretRight(shift); break;
    case PageKey::Up: table->MoveCaretUp(shift); break;
    case PageKey::Down: table->MoveCaretDown(shift); break;
    default: break;
    }
}

}  // namespace

void SetUpControl(CControlDialogs* dialogs) {
    static CStandardDialogs standard;
    InstallTextObjectClasses();
    InstallBoardObjectClasses();
    InstallFormulaClasses();

    PageObjectLinks page;
    page.tableKey = MoveTableCaret;
    page.tableGrid = TableObjectGrid;
    page.relayoutTable = RelayoutTableObject;
    page.tableOfCellText = TableObjectOfCellText;
    page.placeTextBoxText = PlaceTextBoxTextOf;
    page.textBoxText = TextBoxTextOf;
    page.setTextBoxVerticalAlign = SetTextBoxVerticalAlign;
    page.textBoxTextRect = TextBoxTextRect;
    SetPageObjectLinks(page);
    ObjectStyleLinks style = GetObjectStyleLinks();
    style.tableOf = TableOfObject;
    SetObjectStyleLinks(style);

    SetControlDialogs(dialogs ? dialogs : &standard);
}
