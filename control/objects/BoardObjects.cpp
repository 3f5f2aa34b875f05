/*
 * Connects text and table code to the board objects that hold them: it finds the table object of a
 * cell's text or the text box of a paragraph, gives the page offset of such text, and forwards
 * table, text-box and picture queries to virtual methods of CBoardElement, turning a null object
 * into false, null or no action. InstallBoardObjectClasses registers a factory for each of nine
 * element kinds, and RemoveBoardObjectClasses clears the same nine by registering null.
 */
#include "control/objects/BoardObjects.h"

#include "control/base/EditState.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/CreateTracker.h"
#include "control/objects/ChartObject.h"
#include "control/objects/MediaObjects.h"
#include "control/objects/PictureObject.h"
#include "control/objects/StrokeAnimObject.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TextFrame.h"
#include "control/text/ElementFactory.h"
#include "control/text/Paragraph.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "control/text/TextLinks.h"

namespace {

CTableObject* TableObjectOf(CBoardElement* object) {
    return dynamic_cast<CTableObject*>(object);
}

}  // namespace

// A table cell's owner is tried before a text box; text held by neither gives (0, 0), as x and y
// start at 0.
CPoint TextOffsetInPage(CParagraph* text) {
    int x = 0, y = 0;
    if (CBoardElement* owner = TableObjectOfCellText(text))
        owner->GetHeldTextOffset(text, x, y);
    else if (CBoardElement* owner = TextBoxOfText(text))
        owner->GetHeldTextOffset(text, x, y);
    return CPoint(x, y);
}

// Only a cell whose parent is this object's table is accepted; the offset is the object's position
// plus the cell's text position. On false, x and y are left untouched.
bool CTableObject::GetHeldTextOffset(const CDocElement* text, int& x, int& y) {
    auto* cell = dynamic_cast<const CTableCell*>(text);
    if (!cell || !m_table || cell->GetParent() != m_table) return false;
    x = this->x + cell->textX;
    y = this->y + cell->textY;
    return true;
}

// Only the box's own text is accepted; textOrigin goes through LocalToPage and is then shifted by
// the object's position.
bool CTextBoxObject::GetHeldTextOffset(const CDocElement* text, int& x, int& y) {
    if (!text || text != GetText()) return false;
    CPoint offset;
    LocalToPage(offset, textOrigin.x, textOrigin.y);
    x = this->x + offset.x;
    y = this->y + offset.y;
    return true;
}

// Without an object or a table, rows and columns are not written.
bool TableObjectGrid(CBoardElement* object, int& rows, int& columns) {
    CTableElement* table = object ? object->GetTable() : nullptr;
    if (!table) return false;
    rows = table->rowCount;
    columns = table->columnCount;
    return true;
}

bool RelayoutTableObject(CBoardElement* object, int flag, CSize& size) {
    return object && object->RelayoutTable(flag, size);
}

// Walks cell, table, object, and requires the object's current table to be that table, so a table
// merely parented to an object does not match.
CBoardElement* TableObjectOfCellText(CDocElement* text) {
    auto* cell = dynamic_cast<CTableCell*>(text);
    if (!cell) return nullptr;
    auto* table = dynamic_cast<CTableElement*>(cell->GetParent());
    if (!table) return nullptr;
    auto* object = dynamic_cast<CTableObject*>(table->GetParent());
    return object && object->GetTable() == table ? object : nullptr;
}

CBoardElement* TextBoxOfText(CDocElement* text) {
    // The kind test comes before the cast, so only text-box paragraphs are looked at; the box must
    // also hold this very text.
    if (!text || text->m_kind != kKindTextBoxParagraph) return nullptr;
    auto* box = dynamic_cast<CTextBoxObject*>(text->GetParent());
    return box && box->GetText() == text ? box : nullptr;
}

BYTE TextBoxVerticalAlign(CDocElement* box) {
    auto* textBox = dynamic_cast<CTextBoxObject*>(box);
    // Anything other than a text box reads as centred.
    return textBox ? textBox->verticalAlign : kTextBoxAlignCentre;
}

void PlaceTextBoxTextOf(CDocElement* text) {
    // The static_cast holds because TextBoxOfText returns only a CTextBoxObject or null; the width
    // is fitted before the text is placed.
    if (auto* box = static_cast<CTextBoxObject*>(TextBoxOfText(text))) {
        box->FitTextWidth();
        box->PlaceText();
    }
}

CParagraph* TextBoxTextOf(CBoardElement* object) {
    // This and the forwarders below map a null object to null, false or nothing done.
    return object ? object->GetBoxText() : nullptr;
}

void SetTextBoxVerticalAlign(CBoardElement* object, BYTE value) {
    if (object) object->SetTextVerticalAlign(value);
}

bool TextBoxTextRect(CBoardElement* object, CRect& rect) {
    return object && object->GetBoxTextRect(rect);
}

CTableElement* TableOfObject(CBoardElement* object) {
    return object ? object->GetTable() : nullptr;
}

bool PictureObjectBorder(CBoardElement* object, bool& framed, DWORD& colour) {
    return object && object->GetPictureBorder(framed, colour);
}

void SetPictureObjectBorderColour(CBoardElement* object, DWORD colour) {
    if (object) object->SetPictureBorderColour(colour);
}

void SetPictureObjectTransparent(CBoardElement* object, bool transparent) {
    if (object) object->SetPictureTransparent(transparent);
}

bool PictureObjectDescription(CBoardElement* object, PictureDescription& description) {
    return object && object->GetPictureDescription(description);
}

void InstallBoardObjectClasses() {
    // Each factory makes the object for its kind with the given document and parent.
    RegisterBoardElementClass(kKindAudio, [](CDocContext* document, CDocElement* parent) -> CBoardElement* {
        return new CAudioObject(document, parent);
    });
    RegisterBoardElementClass(kKindVideo, [](CDocContext* document, CDocElement* parent) -> CBoardElement* {
        return new CVideoObject(document, parent);
    });
    RegisterBoardElementClass(kKindFlash, [](CDocContext* document, CDocElement* parent) -> CBoardElement* {
        return new CFlashObject(document, parent);
    });
    RegisterBoardElementClass(kKindFlc, [](CDocContext* document, CDocElement* parent) -> CBoardElement* {
        return new CFlcObject(document, parent);
    });
    RegisterBoardElementClass(kKindPicture, [](CDocContext* document, CDocElement* parent) -> CBoardElement* {
        // Pictures are made with an empty string argument.
        return new CPictureObject(document, parent, L"");
    });
    RegisterBoardElementClass(kKindTable, [](CDocContext* document, CDocElement* parent) -> CBoardElement* {
        return new CTableObject(document, parent);
    });
    RegisterBoardElementClass(kKindTextBox, [](CDocContext* document, CDocElement* parent) -> CBoardElement* {
        return new CTextBoxObject(document, parent);
    });
    RegisterBoardElementClass(kKindChart, [](CDocContext* document, CDocElement* parent) -> CBoardElement* {
        return new CChartObject(document, parent);
    });
    RegisterBoardElementClass(kKindStrokeAnim, [](CDocContext* document, CDocElement* parent) -> CBoardElement* {
        return new CStrokeAnimObject(document, parent);
    });
}

void RemoveBoardObjectClasses() {
    // Registering null removes each factory; the kinds match those installed above.
    RegisterBoardElementClass(kKindAudio, nullptr);
    RegisterBoardElementClass(kKindVideo, nullptr);
    RegisterBoardElementClass(kKindFlash, nullptr);
    RegisterBoardElementClass(kKindFlc, nullptr);
    RegisterBoardElementClass(kKindPicture, nullptr);
    RegisterBoardElementClass(kKindTable, nullptr);
    RegisterBoardElementClass(kKindTextBox, nullptr);
    RegisterBoardElementClass(kKindChart, nullptr);
    RegisterBoardElementClass(kKindStrokeAnim, nullptr);
}
