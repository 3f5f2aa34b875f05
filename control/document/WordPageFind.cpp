// CWordPage find and replace: the page text first, then the tables' cells and the text
// boxes' texts in list order.
#include "control/base/EditState.h"
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/WordPage.h"
#include "control/drawing/BoardElement.h"
#include "control/objects/BoardObjects.h"
#include "control/res/StringIds.h"
#include "control/text/TableCell.h"
#include "control/text/TableElement.h"

namespace {

bool IsSearchable(CBoardElement* object) {
    return object->IsTable() || object->IsTextBox();
}

}  // namespace

bool CWordPage::CanFind() {
    if (!HasActiveText()) return false;
    // A count above one means the page text holds more than its end mark; with only that mark,
    // find is offered only when some table or text box exists.
    if (GetCount() > 1) return true;
    for (int i = 0; i < m_objects.GetCount(); ++i)
        if (IsSearchable(m_objects.GetElement(i))) return true;
    return false;
}

void CWordPage::InitFindState(CFindState& state) {
    // With no text active, the page's own text becomes the active one, so the search starts in it.
    if (!HasActiveText()) m_editState.SetActiveObject(this);
    auto* text = dynamic_cast<CParagraph*>(GetActiveText());
    if (!text) text = this;
    state.paragraph = text;
    // The search starts at the caret's top-level index in the active text.
    state.index = text->GetTopLevelCaret().index;
    state.started = 0;
}

bool CWordPage::FindNext(CFindState& state) {
    // An empty or missing search text finds nothing and shows no message.
    if (!state.text || !*state.text) return false;
    CDocumentHost* host = GetHost();
    auto show = [host] {
        if (host) {
            host->UpdateCaret();
            host->Redraw();
        }
    };
    // One pass searches the page text from the state's position, then every table and text box in
    // list order. Only the pass that restarts from the top clears the object selection and makes
    // the page the active text on a hit in the page text.
    auto search = [&](bool fromTop) {
        if (CParagraph::FindNext(state)) {
            SyncFormatsAtCaret(true);
            if (fromTop) {
                m_objects.ClearSelection();
                m_editState.SetActiveObject(this);
            }
            show();
            return true;
        }
        for (int i = 0; i < m_objects.GetCount(); ++i) {
            CBoardElement* object = m_objects.GetElement(i);
            if (object->FindNext(&state)) {
                m_objects.ClearSelection();
                // A hit inside an object leaves that object as the only one selected.
                object->selected = 1;
                show();
                return true;
            }
        }
        return false;
    };
    state.started = 0;
    if (search(false)) return true;
    // Answering anything but yes ends the search quietly.
    if (DocumentMessageBox(LoadLangString(IDS_SEARCH_AT_END), MB_YESNO) != IDYES) return false;
    // The second pass restarts at element 0 of the page's own text.
    state.paragraph = this;
    state.index = 0;
    state.started = 0;
    if (search(true)) return true;
    // Nothing was found even after starting again: the message names the search text.
    CString text;
    text.Format(LoadLangString(IDS_SEARCH_NOT_FOUND), state.text);
    DocumentMessageBox(text, MB_OK);
    return false;
}

bool CWordPage::ReplaceIn(CParagraph* text, CFindState& state, const wchar_t* replacement, const CCharFormat& format,
                          const CString& cjkFace, const CString& latinFace) {
    bool replaced = false;
    // Each text is searched from its start, whatever position the state held. For example,
    // replacing "a" with "aa" in "aaa" makes three replacements, giving "aaaaaa", and then stops.
    state.index = 0;
    while (text->MatchAt(state)) {
        text->InsertText(replacement, format, cjkFace, latinFace);
        // On after the inserted text, so a replacement holding the search text is not
        // searched again.
        state.index = text->GetCaretPos().index;
        replaced = true;
    }
    return replaced;
}

void CWordPage::ReplaceAll(CFindState& state, const wchar_t* replacement) {
    // An empty search text would match everywhere and never end.
    if (!state.text || !*state.text) return;
    // A null replacement counts as empty text.
    if (!replacement) replacement = L"";
    // The format new text takes, before the page as active text brings its own.
    const CCharFormat format = m_editState.charFormat;
    const CString cjkFace = m_editState.cjkFace, latinFace = m_editState.latinFace;
    // The active text is remembered here and given back once the page's own pass is done.
    CDocElement* remembered = GetActiveText();
    m_editState.SetActiveObject(this);
    state.index = 0;
    // This first match, if any, leaves a selection, and that selection decides whether the replace
    // loop runs.
    MatchAt(state);
    // The snapshot holds the whole text: Undo takes back every replacement, not only those
    // near the first.
    if (GetCount() > 0) {
        // The check on GetCount avoids reading the last element of an empty text; the new state id
        // keeps this step apart from the next one.
        m_undo.Push(TakeSnapshot(0, GetRangeEndId(GetEndPos())), m_stateId);
        m_stateId = NewGuidString();
    }
    bool any = false;
    if (HasSelection()) {
        any = true;
        do {
            InsertText(replacement, format, cjkFace, latinFace);
            state.index = GetCaretPos().index;
        } while (MatchAt(state));
    }
    m_editState.SetActiveObject(remembered);

    bool reflow = false;
    for (int i = 0; i < m_objects.GetCount(); ++i) {
        CBoardElement* object = m_objects.GetElement(i);
        if (CTableElement* table = object->IsTable() ? object->GetTable() : nullptr) {
            bool changed = false;
            for (int r = 0; r < table->rowCount; ++r)
                for (int c = 0; c < table->columnCount; ++c) {
                    CTableCell* cell = table->GetCell(r, c);
                    // A cell is searched only at its own origin row and column, so a cell spanning
                    // several positions is handled once.
                    if (cell && cell->IsOriginAt(r, c) &&
                        ReplaceIn(cell, state, replacement, format, cjkFace, latinFace))
                        changed = true;
                }
            if (changed) {
                any = true;
                CSize size;
                // A changed table is laid out again. When its size differs from the object's, the
                // object takes the new size and the flow around it must be rebuilt.
                if (object->RelayoutTable(0, size) && (size.cx != object->cx || size.cy != object->cy)) {
                    object->cx = size.cx;
                    object->cy = size.cy;
                    reflow = true;
                }
            }
        } else if (object->IsTextBox()) {
            if (CParagraph* text = object->GetBoxText()) {
                if (ReplaceIn(text, state, replacement, format, cjkFace, latinFace)) any = true;
                // The text box's text is placed again even when nothing in it was replaced.
                PlaceTextBoxTextOf(text);
            }
        }
    }
    // Regions are rebuilt only for a table that changed size; replacements in the page text or in
    // text boxes do not trigger it here.
    if (reflow) {
        BuildRegions();
        Relayout(1);
    }
    if (any) {
        DocumentMessageBox(LoadLangString(IDS_REPLACE_FINISHED), MB_OK);
        // The document is marked modified only when some text was replaced.
        if (m_pDocument) GetDoc()->SetModifiedFlag();
    } else {
        CString text;
        text.Format(LoadLangString(IDS_REPLACE_NOT_FOUND), state.text);
        DocumentMessageBox(text, MB_OK);
    }
    // Caret and view are refreshed in every case, found or not.
    if (CDocumentHost* host = GetHost()) {
        host->UpdateCaret();
        host->Redraw();
    }
}
