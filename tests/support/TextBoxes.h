// Text boxes for the tests of the documents, panes and dialogs that work on the text of one:
// placed with their text made, and with typed text.
#pragma once
#include "control/base/CharFormat.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TextFrame.h"

// Places the box over the rectangle (in twips), its outline's two points at the rectangle's
// corners, and makes its text; answers the text.
inline CTextFrame* SetUpTextBox(CTextBoxObject* box, int left, int top, int right, int bottom) {
    box->SetRect(left, top, right, bottom);
    box->points.Add(0, 0);
    box->points.Add(right - left, bottom - top);
    return box->EnsureText();
}

// Places the box at (1000, top)-(5000, top + 2000), types the words in 12-point Arial into its
// text, the caret at the end, and adds it to the objects; answers its text.
inline CTextFrame* PlaceTextBox(CTextBoxObject* box, CBoardElementList* objects, const wchar_t* words, int top) {
    CTextFrame* text = SetUpTextBox(box, 1000, top, 5000, top + 2000);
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
