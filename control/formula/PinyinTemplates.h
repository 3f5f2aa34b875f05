// Chinese reading annotation of a paragraph. The commands act on
// the selected elements of the caret's row, or on the element at the caret without a
// selection; every change keeps the row's element count, so positions stay valid.
// CanAddPinyin: a selection holding a CJK character of the GB 2312 hanzi rows (its
// code-page-936 lead byte 0xB0 or above). The other three: a selection holding an
// annotated character, one whose character is hidden (Show) or shown (Hide).
#pragma once
#include "control/text/Paragraph.h"

class CPinyinDict;

bool CanAddPinyin(CParagraph& text);
bool CanRemovePinyin(CParagraph& text);
bool CanShowPinyin(CParagraph& text);
bool CanHidePinyin(CParagraph& text);
// Annotates each CJK character with its reading from the dictionary (null or empty:
// nothing changes). A character with one reading takes it; with several the user
// chooses in the reading choice dialog, and Cancel stops there, keeping what was
// annotated before. Characters without a reading stay plain.
void AddPinyin(CParagraph& text, const CPinyinDict* dictionary);
// Puts the plain characters back in place of the annotated ones.
void RemovePinyin(CParagraph& text);
// Show draws the characters of the annotated elements again, Hide leaves only their
// readings (the characters keep their room).
void ShowPinyin(CParagraph& text);
void HidePinyin(CParagraph& text);
