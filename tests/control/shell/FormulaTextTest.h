// A frame test over a text holding "ab" with the caret between the letters, in a word page
// or in a text box of a presentation page, for the formula commands to act on.
#pragma once
#include <string>
#include "control/base/EditState.h"
#include "control/drawing/BoardElementList.h"
#include "control/drawing/BoardFactory.h"
#include "control/objects/TextBoxObject.h"
#include "control/res/CommandIds.h"
#include "control/text/Paragraph.h"
#include "control/text/TextFrame.h"
#include "tests/control/shell/ControlWindowTest.h"
#include "tests/support/TextBoxes.h"

namespace controltest {

class FormulaTextTest : public ControlWindowTest {
protected:
    CParagraph* Text() { return dynamic_cast<CParagraph*>(Page()->GetActiveText()); }
    // "ab" in the word page, the caret between the letters.
    void WordPageWithAb() {
        Open(ID_FILE_NEW_DOCUMENT);
        for (const wchar_t* c = L"ab"; *c; ++c) m_ctrl->SendMessage(WM_CHAR, *c, 1);
        Pump();
        Text()->SetCaretPos(CTextPos(1, Text()->GetPath()));
    }
    // A presentation page with a text box holding "ab", edited with the caret between the
    // letters.
    void TextBoxWithAb() {
        Open(ID_FILE_NEW_PRESENTATION);
        CBoardElementList* list = Page()->GetObjectList();
        auto* box = dynamic_cast<CTextBoxObject*>(CreateBoardElement(kKindTextBox, list));
        ASSERT_NE(box, nullptr);
        CTextFrame* text = SetUpTextBox(box, 1000, 1000, 6000, 3000);
        text->InsertText(L"ab", text->GetCurrentCharFormat(), L"SimSun", L"Times New Roman");
        box->PlaceText();
        list->Add(box);
        EditTextBox();
    }
    // Makes the (possibly restored) text box the active text again, caret after "a".
    void EditTextBox() {
        CBoardElementList* list = Page()->GetObjectList();
        auto* box = list && list->GetCount() ? dynamic_cast<CTextBoxObject*>(list->GetElement(0)) : nullptr;
        ASSERT_NE(box, nullptr);
        Page()->GetEditState()->SetActiveObject(box->GetText());
        box->GetText()->SetCaretPos(CTextPos(1, box->GetText()->GetPath()));
    }
    // The text's characters without its closing marks.
    static CString Plain(CParagraph* text) {
        std::wstring all = (const wchar_t*)text->GetText(0, text->GetCount());
        while (!all.empty() && (all.back() == L'\r' || all.back() == L'\n')) all.pop_back();
        return CString(all.c_str());
    }
};

}  // namespace controltest
