// The character and paragraph commands of the Format menu on the page: they reach the text
// of the selected text boxes, the cells of the selected tables or, in a word document, the
// page's own text. Each command is one undo step.
#include <functional>
#include <vector>

#include "control/base/DocumentHost.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/BoardObjects.h"
#include "control/text/TableElement.h"

namespace {

CParagraph* TextBoxText(CBoardElement* object) {
    return object && object->IsTextBox() ? object->GetBoxText() : nullptr;
}

CTableElement* TableText(CBoardElement* object) {
    return object && object->IsTable() ? object->GetTable() : nullptr;
}

// A selected object takes the formatting commands when it is a text box or a table that
// holds its text.
bool TakesTextFormat(CBoardElement* object) {
    return TextBoxText(object) || TableText(object);
}

std::vector<CBoardElement*> SelectedObjects(CQivPage* page) {
    std::vector<CBoardElement*> objects;
    if (CBoardElementList* list = page->GetObjectList())
        for (int i = 0; i < list->GetSelectedCount(); ++i)
            if (CBoardElement* o = list->GetSelectedAt(i)) objects.push_back(o);
    return objects;
}

}  // namespace

// One formatting change as it reaches the two kinds of text: a text (whole or its
// selection) and a table (all cells or the selected ones).
struct CQivPage::TextFormatSteps {
    std::function<void(CParagraph*, bool all)> text;
    std::function<void(CTableElement*, bool all)> table;
    bool redrawSingle = false;       // the canvas is redrawn after a change of one object
    bool redrawWithoutText = false;  // the canvas is redrawn at the end when no text is active
};

void CQivPage::ApplyTextFormat(const TextFormatSteps& steps) {
    PushUndo();
    auto objects = SelectedObjects(this);
    if (objects.size() == 1) {
        CBoardElement* object = objects.front();
        if (CParagraph* text = TextBoxText(object)) {
            // The text being typed in keeps the change to its selection.
            steps.text(text, GetActiveText() != text);
            text->Relayout(1);
            PlaceTextBoxTextOf(text);
        } else if (CTableElement* table = TableText(object)) {
            steps.table(table, false);
            FollowTableSize(object, 1);
        }
        if (steps.redrawSingle && TakesTextFormat(object)) RedrawCanvas();
    } else if (objects.size() > 1) {
        for (CBoardElement* object : objects) {
            if (CParagraph* text = TextBoxText(object)) {
                steps.text(text, true);
                text->Relayout(1);
                PlaceTextBoxTextOf(text);
            } else if (CTableElement* table = TableText(object)) {
                steps.table(table, true);
                CSize size;
                if (object->RelayoutTable(1, size)) {
                    object->cx = size.cx;
                    object->cy = size.cy;
                }
            }
        }
        RelayoutIfWordDoc();
    } else if (GetActiveText() == this && m_pDocument && m_pDocument->IsWordDoc()) {
        steps.text(this, false);
        Relayout(1);
    }
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) {
        host->UpdateCaret();
        if (steps.redrawWithoutText && !HasActiveText()) host->Redraw();
    }
}

void CQivPage::ApplyCharAttribute(CFormatChange change) {
    TextFormatSteps steps;
    steps.text = [&](CParagraph* text, bool all) { text->ApplyFormatChange(all, change); };
    steps.table = [&](CTableElement* table, bool all) { table->ApplyFormatChange(all, change); };
    steps.redrawSingle = true;
    ApplyTextFormat(steps);
}

void CQivPage::ApplyFontChange(FontChoice choice) {
    // Face, size, bold, italic and underline, each its own change; the letter form and the
    // colour stay.
    std::vector<CFormatChange> changes(5);
    changes[0].attribute = CFormatChange::kFace;
    changes[0].face = choice.face;
    changes[1].attribute = CFormatChange::kSize;
    changes[1].size = choice.size;
    changes[2].attribute = CFormatChange::kBold;
    changes[2].bold = choice.bold;
    changes[3].attribute = CFormatChange::kItalic;
    changes[3].italic = choice.italic;
    changes[4].attribute = CFormatChange::kUnderline;
    changes[4].underline = choice.underline;
    TextFormatSteps steps;
    steps.text = [&](CParagraph* text, bool all) {
        for (const auto& c : changes) text->ApplyFormatChange(all, c);
    };
    steps.table = [&](CTableElement* table, bool all) {
        for (const auto& c : changes) table->ApplyFormatChange(all, c);
    };
    ApplyTextFormat(steps);
}

void CQivPage::SetBold(uint8_t bold) {
    CFormatChange change;
    change.attribute = CFormatChange::kBold;
    change.bold = bold;
    ApplyCharAttribute(change);
}

void CQivPage::SetItalic(uint8_t italic) {
    CFormatChange change;
    change.attribute = CFormatChange::kItalic;
    change.italic = italic;
    ApplyCharAttribute(change);
}

void CQivPage::SetUnderline(uint8_t kind) {
    CFormatChange change;
    change.attribute = CFormatChange::kUnderline;
    change.underline = kind;
    ApplyCharAttribute(change);
}

void CQivPage::SetTextColor(uint32_t colour) {
    CFormatChange change;
    change.attribute = CFormatChange::kColour;
    change.colour = colour;
    ApplyCharAttribute(change);
}

void CQivPage::SetLineSpacing(uint8_t step) {
    TextFormatSteps steps;
    steps.text = [&](CParagraph* text, bool all) { text->SetLineSpacing(all, step); };
    steps.table = [&](CTableElement* table, bool all) { table->SetLineSpacing(all, step); };
    ApplyTextFormat(steps);
}

void CQivPage::SetAlignment(uint8_t alignment) {
    TextFormatSteps steps;
    steps.text = [&](CParagraph* text, bool all) { text->SetAlignment(all, alignment); };
    steps.table = [&](CTableElement* table, bool all) { table->SetAlignment(all, alignment); };
    steps.redrawWithoutText = true;
    ApplyTextFormat(steps);
}

bool CQivPage::CanSetVerticalAlign() {
    for (CBoardElement* object : SelectedObjects(this))
        if (TakesTextFormat(object)) return true;
    return false;
}

void CQivPage::SetVerticalAlign(uint8_t value) {
    PushUndo();
    auto objects = SelectedObjects(this);
    const bool all = objects.size() > 1;
    for (CBoardElement* object : objects) {
        if (TextBoxText(object)) {
            object->SetTextVerticalAlign(value);
        } else if (CTableElement* table = TableText(object)) {
            table->SetVerticalAlign(all, value);
        }
    }
    m_editState.verticalAlign = value;
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    RedrawCanvas();
}
