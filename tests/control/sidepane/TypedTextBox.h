// A text box holding "ab", for the tests of the panes that type into the text being edited.
#pragma once
#include "control/base/CharFormat.h"
#include "control/drawing/BoardElementList.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TextFrame.h"

// Places the box at (1000, 1000)-(5000, 3000), types "ab" in 12-point Arial into its text,
// the caret at the end, and adds it to the objects; answers its text.
inline CTextFrame* PlaceTypedTextBox(CTextBoxObject* box, CBoardElementList* objects) {
    box->SetRect(1000, 1000, 5000, 3000);
    box->points.Add(0, 0);
    box->points.Add(4000, 2000);
    CTextFrame* text = box->EnsureText();
    box->FitTextWidth();
    CCharFormat format;
    format.face = L"Arial";
    format.size = 240;
    text->SetCurrentCharFormat(format);
    text->SetCaretPos(text->GetEndPos());
    text->InsertText(L"ab", format, L"SimSun", L"Arial");
    text->Relayout(1);
    box->PlaceText();
    objects->Add(box);
    return text;
}
