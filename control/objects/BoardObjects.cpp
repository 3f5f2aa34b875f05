#include "control/objects/BoardObjects.h"

#include "control/base/EditState.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardFactory.h"
#include "control/drawing/CreateTracker.h"
#include "control/objects/PictureObject.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TextFrame.h"
#include "control/text/ElementFactory.h"
#include "control/text/Paragraph.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"
#include "control/text/TextLinks.h"

namespace {

CTableObject* TableObjectOf(CBoardElement* object) { return dynamic_cast<CTableObject*>(object); }

}  // namespace

CPoint TextOffsetInPage(CParagraph* text) {
    if (CBoardElement* owner = TableObjectOfCellText(text)) {
        auto* cell = static_cast<CTableCell*>(text);
        return CPoint(owner->x + cell->textX, owner->y + cell->textY);
    }
    if (CBoardElement* owner = TextBoxOfText(text)) {
        auto* box = static_cast<CTextBoxObject*>(owner);
        CPoint offset;
        box->LocalToPage(offset, box->textOrigin.x, box->textOrigin.y);
        return CPoint(box->x + offset.x, box->y + offset.y);
    }
    return CPoint(0, 0);
}

bool TableObjectGrid(CBoardElement* object, int& rows, int& columns) {
    CTableObject* table = TableObjectOf(object);
    if (!table || !table->GetTable()) return false;
    rows = table->GetTable()->rowCount;
    columns = table->GetTable()->columnCount;
    return true;
}

bool RelayoutTableObject(CBoardElement* object, int flag, CSize& size) {
    CTableObject* table = TableObjectOf(object);
    if (!table || !table->GetTable()) return false;
    table->GetTable()->RecalcLayout(flag);
    size = CSize(table->GetTable()->width, table->GetTable()->height);
    return true;
}

CBoardElement* TableObjectOfCellText(CDocElement* text) {
    auto* cell = dynamic_cast<CTableCell*>(text);
    if (!cell) return nullptr;
    auto* table = dynamic_cast<CTableElement*>(cell->GetParent());
    if (!table) return nullptr;
    auto* object = dynamic_cast<CTableObject*>(table->GetParent());
    return object && object->GetTable() == table ? object : nullptr;
}

CBoardElement* TextBoxOfText(CDocElement* text) {
    if (!text || text->m_kind != kKindTextBoxParagraph) return nullptr;
    auto* box = dynamic_cast<CTextBoxObject*>(text->GetParent());
    return box && box->GetText() == text ? box : nullptr;
}

BYTE TextBoxVerticalAlign(CDocElement* box) {
    auto* textBox = dynamic_cast<CTextBoxObject*>(box);
    return textBox ? textBox->verticalAlign : kTextBoxAlignCentre;
}

void PlaceTextBoxTextOf(CDocElement* text) {
    if (auto* box = static_cast<CTextBoxObject*>(TextBoxOfText(text))) {
        box->FitTextWidth();
        box->PlaceText();
    }
}

CParagraph* TextBoxTextOf(CBoardElement* object) {
    auto* box = dynamic_cast<CTextBoxObject*>(object);
    return box ? box->GetText() : nullptr;
}

void SetTextBoxVerticalAlign(CBoardElement* object, BYTE value) {
    if (auto* box = dynamic_cast<CTextBoxObject*>(object)) {
        box->verticalAlign = value;
        box->PlaceText();
    }
}

bool TextBoxTextRect(CBoardElement* object, CRect& rect) {
    auto* box = dynamic_cast<CTextBoxObject*>(object);
    if (!box) return false;
    box->GetTextRect(rect);
    return true;
}

CTableElement* TableOfObject(CBoardElement* object) {
    CTableObject* table = TableObjectOf(object);
    return table ? table->GetTable() : nullptr;
}

bool PictureObjectBorder(CBoardElement* object, bool& framed, DWORD& colour) {
    auto* picture = dynamic_cast<CPictureObject*>(object);
    if (!picture) return false;
    framed = picture->frame != 0;
    colour = picture->frameColour;
    return true;
}

void SetPictureObjectBorderColour(CBoardElement* object, DWORD colour) {
    if (auto* picture = dynamic_cast<CPictureObject*>(object)) picture->frameColour = colour;
}

void SetPictureObjectTransparent(CBoardElement* object, bool transparent) {
    if (auto* picture = dynamic_cast<CPictureObject*>(object)) picture->transparent = transparent ? 1 : 0;
}

bool PictureObjectDescription(CBoardElement* object, PictureDescription& description) {
    auto* picture = dynamic_cast<CPictureObject*>(object);
    if (!picture) return false;
    description.mediaKey = picture->id;
    description.width = picture->cx;
    description.height = picture->cy;
    description.frameFlag = (int32_t)picture->frame;
    description.frameColour = picture->frameColour;
    description.transparent = (int32_t)picture->transparent;
    return true;
}

void InstallBoardObjectClasses() {
    RegisterBoardElementClass(kKindPicture, [](CQivDoc* document, CDocElement* parent) -> CBoardElement* {
        return new CPictureObject(document, parent, L"");
    });
    RegisterBoardElementClass(kKindTable, [](CQivDoc* document, CDocElement* parent) -> CBoardElement* {
        return new CTableObject(document, parent);
    });
    RegisterBoardElementClass(kKindTextBox, [](CQivDoc* document, CDocElement* parent) -> CBoardElement* {
        return new CTextBoxObject(document, parent);
    });

    CreateTrackerLinks tracker = GetCreateTrackerLinks();
    tracker.applyTextBoxStyle = [](CBoardElement* object) {
        auto* box = dynamic_cast<CTextBoxObject*>(object);
        DrawStyle style;
        if (!box || !GetDocumentDrawStyle(box->GetDocument(), style)) return;
        CopyLineFillStyle(*box, style);
    };
    tracker.finishTextBox = [](CBoardElement* object, CPointList* points) {
        auto* box = dynamic_cast<CTextBoxObject*>(object);
        if (!box) return;
        box->SetFrameFromPoints(points);
        box->EnsureText();
        box->RecalcFrame();
        box->PlaceText();
    };
    tracker.makeTableModel = [](CBoardElement* object, int rows, int columns, CSize& size) {
        CTableObject* table = TableObjectOf(object);
        if (!table || !table->CreateTable(rows, columns)) return false;
        size = CSize(table->GetTable()->width, table->GetTable()->height);
        return true;
    };
    SetCreateTrackerLinks(tracker);

}

void RemoveBoardObjectClasses() {
    RegisterBoardElementClass(kKindPicture, nullptr);
    RegisterBoardElementClass(kKindTable, nullptr);
    RegisterBoardElementClass(kKindTextBox, nullptr);

    CreateTrackerLinks tracker = GetCreateTrackerLinks();
    tracker.applyTextBoxStyle = nullptr;
    tracker.finishTextBox = nullptr;
    tracker.makeTableModel = nullptr;
    SetCreateTrackerLinks(tracker);

}
