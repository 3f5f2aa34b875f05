// Text entering the page at the active text's caret: typed characters, symbols of the
// symbol bar and palettes, blocks of the private text format and plain text in runs. Each
// insertion is one undo step; the text's owner follows and the caret is shown again.
// Without an active text nothing happens.
#include "control/base/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/document/QivPage.h"
#include "control/base/CharClass.h"
#include "control/text/CharElement.h"
#include "control/text/ElementRow.h"

namespace {

const wchar_t kCjkSymbolFace[] = L"SimSun";

CParagraph* ActiveParagraph(CQivPage* page) {
    return dynamic_cast<CParagraph*>(page->GetActiveText());
}

// Caret and anchor both at the caret.
void CollapseOntoCaret(CParagraph* text) {
    CTextPos caret, anchor;
    text->GetSelection(caret, anchor);
    text->SetSelection(caret, caret);
}

}  // namespace

void CQivPage::FinishTextInsertion(CParagraph* text) {
    RelayoutActiveOwner(text, 0);
    if (m_pDocument) GetDoc()->SetModifiedFlag();
    if (CDocumentHost* host = GetHost()) host->UpdateCaret();
}

void CQivPage::InsertTypedText(const wchar_t* characters, CString cjkFace, CString latinFace, CCharFormat format) {
    CParagraph* text = ActiveParagraph(this);
    if (!text || !characters) return;
    PushTypingUndo();
    text->InsertText(characters, format, cjkFace, latinFace);
    CollapseOntoCaret(text);
    m_editState.charFormat = text->GetCurrentCharFormat();
    m_editState.paraFormat = text->GetCurrentParaFormat();
    FinishTextInsertion(text);
}

void CQivPage::InsertSymbolChar(wchar_t character, CCharFormat format) {
    const wchar_t characters[2] = {character, 0};
    const CString face = format.face;
    // A format that names one face sets Latin letters in it as well.
    const CString latinFace = format.secondFace.IsEmpty() ? format.face : (const CString&)format.secondFace;
    InsertTypedText(characters, face, latinFace, format);
    if (CParagraph* text = ActiveParagraph(this)) CollapseOntoCaret(text);
}

void CQivPage::InsertSymbolElement(wchar_t character, WORD code, bool cjk) {
    CParagraph* text = ActiveParagraph(this);
    if (!text) return;
    PushUndo();
    // The text mirrors its formats into the edit state as it deletes and lays out; a
    // symbol leaves the format for the next typed character where it was.
    const CCharFormat charFormat = m_editState.charFormat;
    const CParaFormat paraFormat = m_editState.paraFormat;
    if (text->HasSelection()) text->DeleteSelection();
    CTextPos caret = text->GetCaretPos();
    CElementRow* row = text->FindRow(caret);
    if (!row) {
        m_editState.charFormat = charFormat;
        m_editState.paraFormat = paraFormat;
        return;
    }
    auto* element = new CCharElement(m_pDocument, row);
    element->m_kind = code;
    element->ch = character;
    element->format = text->GetCurrentCharFormat();
    if (cjk) element->format.face = kCjkSymbolFace;
    if (caret.index < 0 || caret.index > row->GetCount()) caret.index = row->GetCount();
    row->InsertAt(caret.index, element);
    ++caret.index;
    text->SetSelection(caret, caret);
    text->Relayout(0);
    m_editState.charFormat = charFormat;
    m_editState.paraFormat = paraFormat;
    FinishTextInsertion(text);
}

void CQivPage::InsertSymbolGlyph(wchar_t character) {
    InsertSymbolElement(character, kRoleSymbolCode, false);
}

void CQivPage::InsertCjkSymbol(wchar_t character) {
    InsertSymbolElement(character, kRolePinyin, true);
}

void CQivPage::PasteTextBlock(HGLOBAL memory, int mode) {
    CParagraph* text = ActiveParagraph(this);
    if (!text || !memory) return;
    PushUndo();
    text->PasteText(memory, mode);
    m_editState.charFormat = text->GetCurrentCharFormat();
    m_editState.paraFormat = text->GetCurrentParaFormat();
    text->SetCaretPos(text->GetCaretPos());
    FinishTextInsertion(text);
}

void CQivPage::BeginTextPaste(bool withUndo) {
    CParagraph* text = ActiveParagraph(this);
    if (!text) return;
    if (withUndo) PushUndo();
    if (text->HasSelection()) text->DeleteSelection();
    CollapseOntoCaret(text);
    m_pasteStart = text->GetCaretPos();
}

void CQivPage::InsertFormattedText(const wchar_t* characters, CString cjkFace, CString latinFace, CCharFormat format) {
    CParagraph* text = ActiveParagraph(this);
    if (!text || !characters) return;
    CTextPos caret = text->GetCaretPos();
    CElementRow* row = text->FindRow(caret);
    if (!row) return;
    if (caret.index < 0 || caret.index > row->GetCount()) caret.index = row->GetCount();
    // Laid out once when the paste ends.
    if (row->InsertText(caret.index, characters, format, cjkFace, latinFace) > 0 && caret.index > 0)
        text->SetCurrentCharFormat(row->GetAt(caret.index - 1)->format);
    text->SetSelection(caret, caret);
}

void CQivPage::EndTextPaste() {
    CParagraph* text = ActiveParagraph(this);
    if (!text) return;
    // Everything from where the paste began to the caret is laid out in one pass.
    const CTextPos caret = text->GetCaretPos();
    if (m_pasteStart.path == caret.path && m_pasteStart.index <= caret.index) text->SetSelection(caret, m_pasteStart);
    text->Relayout(0);
    CollapseOntoCaret(text);
    m_editState.charFormat = text->GetCurrentCharFormat();
    m_editState.paraFormat = text->GetCurrentParaFormat();
    text->SetCaretPos(text->GetCaretPos());
    FinishTextInsertion(text);
}
