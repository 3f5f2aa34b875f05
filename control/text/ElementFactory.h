// The factory of structured-text elements by element code. Marks, character classes and
// the formula box placeholder are built in; the classes of the other codes of the table
// (formula structures, pinyin characters, date fields, pictures, hyperlinks) register
// their maker when their library is initialised. A code without a class gives null, and a
// record reader must then stop: records carry no lengths.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/base/Colours.h"
#include "platform/String.h"

class CDocContext;
class CInlineElement;
class CElementRow;
class CFormulaBox;
class CFramedBox;

// Makes an element of one class with (owner document, parent row); the factory sets the
// requested code afterwards.
using TextElementMaker = CInlineElement* (*)(CDocContext* document, CElementRow* parent);

// Registers the maker of a code of the table (0xFF41-0xFF59, 0xFF60-0xFF63, 0xFF65);
// null removes it. Other codes are refused (false).
bool RegisterTextElementClass(WORD code, TextElementMaker maker);

// A new element of the code with the parent's document as owner, not inserted anywhere;
// null for a code without a class.
CInlineElement* CreateTextElement(WORD code, CElementRow* parent);

// What an inserted picture is made from: the key in the document's media store, the size
// in twips and the element's remaining fields.
struct PictureDescription {
    CString mediaKey;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t number = 1;  // the picture element's first number and text
    CString text;
    int32_t frameFlag = 0;
    uint32_t frameColour = kColourCyan;
    int32_t transparent = 1;
};
