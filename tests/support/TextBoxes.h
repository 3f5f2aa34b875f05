// Text boxes with typed text, for the tests of the panes and dialogs that work on the text being
// edited.
#pragma once
#include "control/base/CharFormat.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TextFrame.h"

// Places the box at (1000, top)-(5000, top + 2000), types the words in 12-point Arial into its
// text, the caret at the end, and adds it to the objects; answers its text.
inline CTextFrame* PlaceTextBox(CTextBoxObject* box, CBoardElementList* objects, const wchar_t* words, int top) {
    box->SetRect(1000, top, 5000, top + 2000);
    box->points.Add(0, 0);
    box->points.Add(4000, 2000);
    CTextFrame* text = box->EnsureText();
    box->FitTextWidth();
    CCharFormat format;
    format.face = L"Arial";
    format.size = 240;
    text->SetCurrentCharFormat(format);
    text->SetCaretPos(text->GetEndPos());
    text->InsertText(words, format, L"SimSun", L"Arial");
    text->Relayout(1);
    box->PlaceText();
    objects->Add(box);
    return text;
}

// A box at (1000, 1000)-(5000, 3000) holding "ab".
inline CTextFrame* PlaceTypedTextBox(CTextBoxObject* box, CBoardElementList* objects) {
    return PlaceTextBox(box, objects, L"ab", 1000);
}
