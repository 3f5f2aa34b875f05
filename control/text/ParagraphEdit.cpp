// Editing commands of CParagraph: character formats, alignment, line spacing, indents,
// line colour and style of framed elements, and insertion of text, date fields, pictures
// and script structures.
#include "control/text/Paragraph.h"

#include "control/base/EditState.h"
#include "control/base/FontList.h"
#include "control/base/SymbolGlyph.h"
#include "control/text/FormulaBox.h"
#include "control/text/ParaMark.h"
#include "control/res/CommandIds.h"

namespace {

constexpr int32_t kIndentStep = 420;
// Indents move in steps of 420 twips, and an increase stops 210 twips short of meeting the
// opposite indent.
constexpr int32_t kIndentMargin = 210;  // kept free between the indents

// Both set element kinds count for the line colour and line style commands; pictures and
// hyperlinks count only for line colour.
bool IsSetElement(WORD code) {
    return code == kCodeSetDiagram || code == kCodeSetMapping;
}

}  // namespace

// With wholeText every element takes the change. Otherwise only a selection is changed, and only
// within the caret's row: indexes [from, to) come from GetSelectionRange and are clamped to that
// row's count. The current format takes the change in every case, so the next text typed carries
// it even when nothing was selected.
void CParagraph::ApplyFormatChange(bool wholeText, CFormatChange change) {
    if (wholeText) {
        SetAttributeAll(change);
    } else if (HasSelection()) {
        if (CElementRow* row = CaretRow()) {
            int from = 0, to = 0;
            GetSelectionRange(from, to);
            for (int i = from < 0 ? 0 : from; i < to && i < row->GetCount(); ++i) row->GetAt(i)->SetAttribute(change);
        }
    }
    change.ApplyTo(m_charFormat);

    CEditState* state = GetEditState();
    if (!state) return;
    // A face change updates the whole edit state and records the face as CJK or Latin. The Unicode
    // font face changes only the current format and leaves the edit state as it was.
    if (change.attribute == CFormatChange::kFace) {
        if (change.face == kUnicodeFontFace) return;
        state->charFormat = m_charFormat;
        if (FontIsChinese(change.face))
            state->cjkFace = change.face;
        else
            state->latinFace = change.face;
        return;
    }
    // Other changes copy the current format into the edit state but keep the edit state's own
    // face, because that face may differ from the one in m_charFormat.
    const CString face = state->charFormat.face;
    state->charFormat = m_charFormat;
    state->charFormat.face = face;
}

template <class Apply>
void CParagraph::ApplyToMarks(bool wholeText, Apply apply) {
    const int count = GetCount();
    // Both ends are lifted to the top-level row, so a selection inside a formula box acts on the
    // paragraph that holds the whole structure.
    if (wholeText || HasSelection()) {
        int lo = 0, hi = count;
        if (!wholeText) {
            CTextPos caret = m_caret, anchor = m_anchor;
            ToTopLevelPos(caret);
            ToTopLevelPos(anchor);
            lo = caret.index < anchor.index ? caret.index : anchor.index;
            hi = caret.index < anchor.index ? anchor.index : caret.index;
        }
        // The selected characters are [lo, hi): the last one's paragraph ends the range,
        // also when that last character is the paragraph mark itself (Shift+End takes it).
        for (int i = lo < 0 ? 0 : lo; i < count; ++i) {
            auto* mark = IsMarkCode(GetAt(i)->m_kind) ? dynamic_cast<CParaMark*>(GetAt(i)) : nullptr;
            if (!mark) continue;
            apply(mark->paraFormat);
            // For example, with lo 3 and hi 10 and marks at 5 and 12, the loop applies to mark 5
            // and then to mark 12. At 12 it stops, because 12 is at least hi - 1 (9). A mark at 9
            // would end the walk there, and the paragraph after it would be left unchanged.
            if (!wholeText && i >= hi - 1) break;
        }
        return;
    }
    // Without a selection, only the first mark at or after the caret changes, which is the mark
    // that ends the caret's paragraph.
    CTextPos caret = m_caret;
    ToTopLevelPos(caret);
    for (int i = caret.index < 0 ? 0 : caret.index; i < count; ++i) {
        if (auto* mark = IsMarkCode(GetAt(i)->m_kind) ? dynamic_cast<CParaMark*>(GetAt(i)) : nullptr) {
            apply(mark->paraFormat);
            break;
        }
    }
}

// The marks hold the stored format. m_paraFormat and the edit state are updated as well, so the
// toolbar shows the new value without a resync.
void CParagraph::SetAlignment(bool wholeText, uint8_t alignment) {
    ApplyToMarks(wholeText, [alignment](CParaFormat& format) { format.alignment = alignment; });
    m_paraFormat.alignment = alignment;
    if (CEditState* state = GetEditState()) state->paraFormat = m_paraFormat;
}

void CParagraph::SetLineSpacing(bool wholeText, uint8_t step) {
    ApplyToMarks(wholeText, [step](CParaFormat& format) { format.lineSpacing = step; });
    m_paraFormat.lineSpacing = step;
    if (CEditState* state = GetEditState()) state->paraFormat = m_paraFormat;
}

// Unlike ApplyToMarks, this works in the caret's own row without lifting, and it uses the same
// rule for stopping at the mark that ends the selection. m_paraFormat takes the indents even when
// no caret row is found.
void CParagraph::SetIndents(int32_t firstIndent, int32_t leftIndent, int32_t rightIndent) {
    auto apply = [&](CParaFormat& format) {
        format.firstIndent = firstIndent;
        format.leftIndent = leftIndent;
        format.rightIndent = rightIndent;
    };
    if (CElementRow* row = CaretRow()) {
        const int count = row->GetCount();
        int lo = m_caret.index, hi = m_caret.index;
        const bool selection = HasSelection();
        if (selection) {
            lo = m_caret.index < m_anchor.index ? m_caret.index : m_anchor.index;
            hi = m_caret.index < m_anchor.index ? m_anchor.index : m_caret.index;
        }
        for (int i = lo < 0 ? 0 : lo; i < count; ++i) {
            auto* mark = IsMarkCode(row->GetAt(i)->m_kind) ? dynamic_cast<CParaMark*>(row->GetAt(i)) : nullptr;
            if (!mark) continue;
            apply(mark->paraFormat);
            if (!selection || i >= hi - 1) break;
        }
    }
    apply(m_paraFormat);
    if (CEditState* state = GetEditState()) state->paraFormat = m_paraFormat;
}

bool CParagraph::ApplyIndentCommand(UINT command, int32_t textWidth) {
    CTextPos caret = m_caret;
    ToTopLevelPos(caret);
    // The indents come from the paragraph in force at the lifted caret. SetIndents then writes all
    // three values back, including the ones left unchanged.
    const CParaFormat format = GetParaFormatAt(caret.index);
    int32_t first = format.firstIndent, left = format.leftIndent, right = format.rightIndent;
    // For example, with textWidth 9000 and right 420, the limit is 9000 - 420 - 210 = 8370. An
    // increase from 8200 would give 8620, which is capped to 8370.
    const int32_t leftLimit = textWidth - right - kIndentMargin;
    auto increase = [](int32_t value, int32_t limit) {
        value += kIndentStep;
        if (value > limit) value = limit;
        // A limit below zero, meaning a narrow text with large opposite indents, still yields 0
        // rather than a negative indent.
        return value < 0 ? 0 : value;
    };
    // For example, 840 becomes 420, and any value of 420 or less becomes 0.
    auto decrease = [](int32_t value) { return value > kIndentStep ? value - kIndentStep : 0; };
    switch (command) {
    case ID_FORMAT_INDENT_INCREASE:
    case ID_FORMAT_INDENT_DECREASE: {
        // The first-line indent on a paragraph's first line, the left indent elsewhere.
        int32_t& target = IsCaretOnFirstLine() ? first : left;
        target = command == ID_FORMAT_INDENT_INCREASE ? increase(target, leftLimit) : decrease(target);
        break;
    }
    case ID_FORMAT_HEADER_INDENT_INC: first = increase(first, leftLimit); break;
    case ID_FORMAT_HEADER_INDENT_DEC: first = decrease(first); break;
    case ID_FORMAT_INDENT_INC: left = increase(left, leftLimit); break;
    case ID_FORMAT_INDENT_DEC: left = decrease(left); break;
    case ID_FORMAT_LEFT_INDENT_INC:
        first = increase(first, leftLimit);
        left = increase(left, leftLimit);
        break;
    case ID_FORMAT_LEFT_INDENT_DEC:
        first = decrease(first);
        left = decrease(left);
        break;
    case ID_FORMAT_RIGHT_INDENT_INC:
        // The right indent's limit keeps 210 twips free beside whichever is larger, the first-line
        // indent or the left indent.
        right = increase(right, textWidth - (first > left ? first : left) - kIndentMargin);
        break;
    case ID_FORMAT_RIGHT_INDENT_DEC: right = decrease(right); break;
    // Any other command changes nothing and tells the caller it was not handled.
    default: return false;
    }
    SetIndents(first, left, right);
    return true;
}

bool CParagraph::IsCaretOnFirstLine() {
    CTextPos caret = m_caret;
    ToTopLevelPos(caret);
    // A caret at index 0, or one at or beyond the count, counts as being on the first line.
    if (caret.index <= 0 || caret.index >= GetCount()) return true;
    int start = 0;
    for (int i = caret.index - 1; i >= 0; --i) {
        if (IsBreakCode(GetAt(i)->m_kind)) {
            start = i + 1;
            break;
        }
    }
    // The caret is on the first line when its element shares the lineTop of its paragraph's first
    // element. This relies on the layout having run since the last edit.
    return GetAt(start)->lineTop == GetAt(caret.index)->lineTop;
}

bool CParagraph::GetLineCommandRange(bool wholeText, int& from, int& to) {
    const int count = GetCount();
    if (wholeText) {
        from = 0;
        to = count;
    } else if (HasSelection()) {
        CTextPos caret = m_caret, anchor = m_anchor;
        ToTopLevelPos(caret);
        ToTopLevelPos(anchor);
        from = caret.index < anchor.index ? caret.index : anchor.index;
        to = caret.index < anchor.index ? anchor.index : caret.index;
        // When both ends lift to the same structure, for example a selection inside one formula
        // box, the range is widened to that one structure.
        if (from == to) ++to;
    } else {
        CTextPos caret = m_caret;
        ToTopLevelPos(caret);
        from = caret.index;
        // Without a selection, the range is the single element at the caret, which is the one the
        // caret stands before.
        to = caret.index + 1;
    }
    if (from < 0) from = 0;
    if (to > count) to = count;
    // False for an empty range, for example a text without elements, so the callers then neither
    // test nor change anything.
    return from < to;
}

bool CParagraph::SelectionHasLineColor(bool wholeText) {
    int from = 0, to = 0;
    if (!GetLineCommandRange(wholeText, from, to)) return false;
    for (int i = from; i < to; ++i) {
        CInlineElement* element = GetAt(i);
        const WORD code = element->m_kind;
        if (IsSetElement(code)) return true;
        // A picture or hyperlink counts only when its line colour counts; a set element always
        // counts.
        if ((code == kCodePicture || code == kCodeHyperlink) && element->LineColourCounts()) return true;
    }
    return false;
}

bool CParagraph::SelectionHasLineStyle(bool wholeText) {
    int from = 0, to = 0;
    if (!GetLineCommandRange(wholeText, from, to)) return false;
    for (int i = from; i < to; ++i)
        if (IsSetElement(GetAt(i)->m_kind)) return true;
    return false;
}

// Pictures and hyperlinks take the colour here without the LineColourCounts test that
// SelectionHasLineColor applies.
void CParagraph::ApplyLineColor(bool wholeText, uint32_t colour) {
    int from = 0, to = 0;
    if (!GetLineCommandRange(wholeText, from, to)) return;
    for (int i = from; i < to; ++i) {
        const WORD code = GetAt(i)->m_kind;
        if (IsSetElement(code) || code == kCodePicture || code == kCodeHyperlink) GetAt(i)->SetLineColour(colour);
    }
}

void CParagraph::ApplyLineStyle(bool wholeText, int style) {
    int from = 0, to = 0;
    if (!GetLineCommandRange(wholeText, from, to)) return;
    for (int i = from; i < to; ++i)
        if (IsSetElement(GetAt(i)->m_kind)) GetAt(i)->SetLineStyle(style);
}

int CParagraph::InsertText(const wchar_t* text, CCharFormat format, const CString& cjkFace, const CString& latinFace) {
    // Each insert command first replaces the selection and then works in the caret's row, which
    // may be a nested box.
    if (HasSelection()) DeleteSelection();
    CElementRow* row = CaretRow();
    if (!row) return 0;
    const int inserted = row->InsertText(m_caret.index, text, format, cjkFace, latinFace);
    // The current format becomes the format of the element just before the caret index, once
    // something was inserted.
    if (inserted > 0 && m_caret.index > 0) m_charFormat = row->GetAt(m_caret.index - 1)->format;
    Relayout(0);
    return inserted;
}

void CParagraph::InsertDateField(int choice) {
    if (HasSelection()) DeleteSelection();
    CElementRow* row = CaretRow();
    if (!row) return;
    CInlineElement* field = CreateTextElement(kCodeDateField, row);
    if (!field) return;
    field->SetDateFormat(choice);
    field->format = m_charFormat;
    // The post-increment inserts the field at the old caret index and leaves the caret after it.
    // The anchor then joins the caret, so no selection remains.
    row->InsertAt(m_caret.index++, field);
    m_anchor = m_caret;
    Relayout(0);
}

void CParagraph::InsertPicture(PictureDescription description) {
    if (HasSelection()) DeleteSelection();
    CElementRow* row = CaretRow();
    if (!row) return;
    CInlineElement* picture = CreateTextElement(kCodePicture, row);
    if (!picture) return;
    picture->format = m_charFormat;
    picture->SetPicture(description);
    row->InsertAt(m_caret.index++, picture);
    m_anchor = m_caret;
    Relayout(0);
}

void CParagraph::InsertScriptStructure(WORD code, bool upper, bool lower) {
    if (HasSelection()) DeleteSelection();
    CElementRow* row = CaretRow();
    if (!row) return;
    // The base box takes the row's body level and the script boxes take its script level, so
    // scripts nested inside scripts step down again.
    const uint8_t bodyLevel = row->GetBodyLevel();
    const uint8_t scriptLevel = row->GetScriptLevel();
    CInlineElement* structure = CreateTextElement(code, row);
    if (!structure) return;
    structure->format = m_charFormat;
    auto makeBox = [&](uint8_t level) {
        auto box = new CFormulaBox(m_pDocument, structure, level);
        box->InitEmpty(m_charFormat);
        return box;
    };
    CFormulaBox* base = makeBox(bodyLevel);
    CFormulaBox* upperBox = upper ? makeBox(scriptLevel) : nullptr;
    CFormulaBox* lowerBox = lower ? makeBox(scriptLevel) : nullptr;
    // A structure whose class refuses the boxes is freed here together with every box made for it.
    if (!structure->SetScriptBoxes(base, upperBox, lowerBox)) {
        // A class without boxes: nothing is inserted.
        delete base;
        delete upperBox;
        delete lowerBox;
        delete structure;
        return;
    }
    structure->Measure();
    row->InsertAt(m_caret.index, structure);
    // The caret enters the base box at index 1, as InsertStructure does for its caret box. The
    // row's caret index does not move past the structure.
    m_caret = CTextPos(1, base->GetPath());
    m_anchor = m_caret;
    Relayout(0);
}

// This is the first half of a two-step insertion: the structure built afterwards must belong to
// the row returned here.
CElementRow* CParagraph::BeginStructureInsert() {
    if (HasSelection()) DeleteSelection();
    return CaretRow();
}

void CParagraph::InsertStructure(CInlineElement* structure, CElementRow* caretBox) {
    CElementRow* row = structure ? structure->GetRow() : nullptr;
    // The structure is owned from this call on. One built for another row, or with no row at all,
    // is deleted and nothing is inserted.
    if (!row || row != CaretRow()) {
        delete structure;
        return;
    }
    structure->Measure();
    row->InsertAt(m_caret.index, structure);
    // For example, inserting at caret index 4 without a caret box leaves the caret at index 5 of
    // the same row.
    m_caret = caretBox ? CTextPos(1, caretBox->GetPath()) : CTextPos(m_caret.index + 1, row->GetPath());
    m_anchor = m_caret;
    Relayout(0);
}

// The three formula commands differ only in the structure code they pass, and each one takes
// optional upper and lower script boxes.
void CParagraph::InsertFormula36002(bool upper, bool lower) {
    InsertScriptStructure(kCodePreScripts, upper, lower);
}

void CParagraph::InsertFormula36005(bool upper, bool lower) {
    InsertScriptStructure(kCodeScripts, upper, lower);
}

void CParagraph::InsertFormula36008(bool upper, bool lower) {
    InsertScriptStructure(kCodeLimits, upper, lower);
}
