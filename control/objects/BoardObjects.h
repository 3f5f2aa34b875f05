// The embedded board objects (tables, pictures, text boxes, sounds and videos) in the
// board-object factory, so that object lists holding them can be loaded and pasted:
// SetUpControl calls InstallBoardObjectClasses; RemoveBoardObjectClasses takes them out.
//
// The functions below answer for any board object through its own virtual operations
// (others answer nothing), and walk from a text to the object that holds it.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"

class CBoardElement;
class CDocElement;
class CEditState;
class CParagraph;
class CTableElement;
struct PictureDescription;

void InstallBoardObjectClasses();
void RemoveBoardObjectClasses();

// Rows and columns of a table object's table; false for other objects or without a table.
bool TableObjectGrid(CBoardElement* object, int& rows, int& columns);
// Lays the table of a table object out again (flag 1: rows may shrink) and answers its
// laid-out size; false for other objects or without a table. The object keeps its size:
// the caller decides whether it follows.
bool RelayoutTableObject(CBoardElement* object, int flag, CSize& size);
// The table object whose table holds the cell text; null for any other text.
CBoardElement* TableObjectOfCellText(CDocElement* text);
// The text box whose text the element is; null for any other element.
CBoardElement* TextBoxOfText(CDocElement* text);
// The text box that owns the text fits its text to the frame and places it again.
void PlaceTextBoxTextOf(CDocElement* text);
// The vertical alignment byte of a text box (16 top, 32 centre, 64 bottom); 32 for any
// other element. The edit state mirrors it for the text that has the caret.
BYTE TextBoxVerticalAlign(CDocElement* box);
// The text frame of a text box object; null for other objects.
CParagraph* TextBoxTextOf(CBoardElement* object);
// The page offset of a text that lives inside an object (a table cell, kind 25, or the
// text of a text box, kind 48): its offset in the object plus the object's position;
// (0, 0) for any other text.
CPoint TextOffsetInPage(CParagraph* text);
// A text box takes the vertical alignment and places its text again; others ignore it.
void SetTextBoxVerticalAlign(CBoardElement* object, BYTE value);
// The text rectangle of a text box in its own twips; false for other objects.
bool TextBoxTextRect(CBoardElement* object, CRect& rect);
// The table a table object shows; null for other objects.
CTableElement* TableOfObject(CBoardElement* object);

// Pictures: the frame flag and colour (false for other objects), the frame colour and the
// transparent flag set, and what a picture element of flowing text is made from (the key,
// the size, the frame and the transparent flag; false for other objects).
bool PictureObjectBorder(CBoardElement* object, bool& framed, DWORD& colour);
void SetPictureObjectBorderColour(CBoardElement* object, DWORD colour);
void SetPictureObjectTransparent(CBoardElement* object, bool transparent);
bool PictureObjectDescription(CBoardElement* object, PictureDescription& description);
