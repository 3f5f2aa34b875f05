// The indent commands of the Format menu and the ruler's indent drags on the active text's
// paragraph: each moves an indent by one step inside the text area the caret lies in.
#include <algorithm>

#include "control/base/DocumentHost.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/drawing/BoardElementList.h"
#include "control/text/ElementCodes.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"

namespace {

// Each command moves an indent by exactly this much before clamping. It is in the same units as
// the text area's width and the stored paragraph indents.
constexpr int32_t kIndentStep = 420;
constexpr int32_t kIndentMargin = 210;  // kept free between the indents

// Adds one step, then clamps to 0..limit. With limit 1000, 700 becomes 1000, not 1120. A negative
// limit, from an area too narrow, gives 0.
int32_t Increased(int32_t value, int32_t limit) {
    return std::max<int32_t>(0, std::min(value + kIndentStep, limit));
}

// Never goes below zero: 900 becomes 480, and 300 becomes 0.
int32_t Decreased(int32_t value) {
    return std::max<int32_t>(0, value - kIndentStep);
}

// The caret stands before the first element of a paragraph.
bool CaretAtParagraphStart(CParagraph* text) {
    // The position goes through ToTopLevelPos before its index is compared with the paragraph's
    // own elements by GetAt.
    CTextPos caret = text->GetCaretPos();
    text->ToTopLevelPos(caret);
    // An index of 0 or less is the start of the text. Otherwise the element just before the caret
    // decides, and a paragraph or page break there means a paragraph begins at the caret.
    if (caret.index <= 0) return true;
    CDocElement* before = text->GetAt(caret.index - 1);
    return before && (before->m_kind == kCodeParaBreak || before->m_kind == kCodePageBreak);
}

}  // namespace

// Starts from the cached edit-state indents. It fills area with the current cell's text rectangle
// for a table, the box text rectangle for a text box, or else a word page's text area. Only the
// first selected object counts. A false return makes callers change nothing.
bool CQivPage::GetCaretParagraphIndents(CRect& area, int32_t& firstIndent, int32_t& leftIndent, int32_t& rightIndent) {
    firstIndent = m_editState.paraFormat.firstIndent;
    leftIndent = m_editState.paraFormat.leftIndent;
    rightIndent = m_editState.paraFormat.rightIndent;
    CBoardElementList* list = GetObjectList();
    if (list && list->GetSelectedCount() > 0) {
        CBoardElement* object = list->GetSelectedAt(0);
        if (!object) return false;
        if (CTableElement* table = object->IsTable() ? object->GetTable() : nullptr) {
            CTableCell* cell = table->GetCellAt(table->GetCurrentCell());
            if (!cell) return false;
            area = cell->GetTextRect();
        } else if (!(object->IsTextBox() && object->GetBoxTextRect(area))) {
            return false;
        }
        area.OffsetRect(object->x, object->y);
        return true;
    }
    if (!m_pDocument || !m_pDocument->IsWordDoc()) return false;
    GetTextArea(area);
    return true;
}

// When growing, each indent is clamped by the room the others leave. With width 5000 and right
// 500, first and left may reach 4290. With first 1000 and left 1500, right may reach 3290.
// Shrinking only stops at zero.
void CQivPage::ChangeIndents(int targets, bool increase) {
    CRect area;
    int32_t first = 0, left = 0, right = 0;
    if (!HasActiveText() || !GetCaretParagraphIndents(area, first, left, right)) return;
    const int32_t width = area.Width();
    if (increase) {
        const int32_t leftLimit = width - right - kIndentMargin;
        const int32_t rightLimit = width - std::max(first, left) - kIndentMargin;
        if (targets & kIndentFirst) first = Increased(first, leftLimit);
        if (targets & kIndentLeft) left = Increased(left, leftLimit);
        if (targets & kIndentRight) right = Increased(right, rightLimit);
    } else {
        if (targets & kIndentFirst) first = Decreased(first);
        if (targets & kIndentLeft) left = Decreased(left);
        if (targets & kIndentRight) right = Decreased(right);
    }
    SetParagraphIndents(first, left, right);
}

void CQivPage::ChangeIndentByTab(bool increase) {
    // Tab at a paragraph's start moves the first-line indent; anywhere else it moves the left
    // indent.
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    if (!text) return;
    ChangeIndents(CaretAtParagraphStart(text) ? kIndentFirst : kIndentLeft, increase);
}

void CQivPage::ChangeHeaderIndent(bool increase) {
    ChangeIndents(kIndentFirst, increase);
}

void CQivPage::ChangeParagraphIndent(bool increase) {
    ChangeIndents(kIndentLeft, increase);
}

void CQivPage::ChangeLeftIndent(bool increase) {
    ChangeIndents(kIndentFirst | kIndentLeft, increase);
}

void CQivPage::ChangeRightIndent(bool increase) {
    ChangeIndents(kIndentRight, increase);
}

// The undo step is taken only once a paragraph is active. The indents are copied into m_editState
// so the next step and the ruler start from the new values.
void CQivPage::SetParagraphIndents(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent) {
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    if (!text) return;
    PushUndo();
    text->SetIndents(firstIndent, leftIndent, rightIndent);
    m_editState.paraFormat.firstIndent = firstIndent;
    m_editState.paraFormat.leftIndent = leftIndent;
    m_editState.paraFormat.rightIndent = rightIndent;
    if (text->m_kind == kKindTextFrame) {
        // A cell's table is laid out again and its object follows the table's size.
        RelayoutActiveOwner(text, 1);
    } else {
        // The text takes its new lines before its box places it.
        text->Relayout(1);
        RelayoutActiveOwner(text, 1);
    }
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) {
        host->UpdateCaret();
        host->RefreshRuler();
    }
}
