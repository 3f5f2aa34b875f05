// The factory of structured-text elements by element code. Marks, character classes and
// the formula box placeholder are built in; the classes of the other codes of the table
// (formula structures, pinyin characters, date fields, pictures, hyperlinks) register
// their maker when their library is initialised. A code without a class gives null, and a
// record reader must then stop: records carry no lengths.
#pragma once
#include <windows.h>
#include <cstdint>
#include "platform/String.h"

class CQivDoc;
class CInlineElement;
class CElementRow;
class CFormulaBox;
class CFramedBox;

// Makes an element of one class with (owner document, parent row); the factory sets the
// requested code afterwards.
using TextElementMaker = CInlineElement* (*)(CQivDoc* document, CElementRow* parent);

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
    uint16_t number = 1;         // the picture element's first number and text
    CString text;
    int32_t frameFlag = 0;
    uint32_t frameColour = 0xFFFF00;
    int32_t transparent = 1;
};

// What the text model reads or sets in elements of classes that live in other libraries
// (date fields, pictures, hyperlinks, formula structures). They install these together
// with their makers; without them the text treats such elements as having nothing to give.
struct TextClassHooks {
    // The current text of a date field (0xFF61).
    CString (*dateFieldText)(CInlineElement* field) = nullptr;
    // Stores the date format choice into a new date field.
    void (*setDateFormat)(CInlineElement* field, int choice) = nullptr;
    // Gives a new picture element (0xFF63) its media key, size and fields.
    void (*setPicture)(CInlineElement* picture, const PictureDescription& description) = nullptr;
    // Hands a new script or limit structure (0xFF45-0xFF47) its boxes; upper and lower may
    // be null. The structure owns them from then on.
    void (*setScriptBoxes)(CInlineElement* structure, CFormulaBox* base, CFormulaBox* upper,
                           CFormulaBox* lower) = nullptr;
    // The root node of a one-to-many map (0xFF55).
    CFramedBox* (*mapRootNode)(CInlineElement* map) = nullptr;
    // Line colour and style of set diagrams, set mappings, pictures and hyperlinks:
    // whether the element's line colour counts for enabling the command (a framed
    // picture, a hyperlink of frame kind 1, 2 or 8, any set element) and the setters.
    bool (*lineColourCounts)(CInlineElement* element) = nullptr;
    void (*setLineColour)(CInlineElement* element, uint32_t colour) = nullptr;
    void (*setLineStyle)(CInlineElement* element, int style) = nullptr;
};
void SetTextClassHooks(const TextClassHooks& hooks);
const TextClassHooks& GetTextClassHooks();
