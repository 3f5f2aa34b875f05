// Where a new object that arrives complete (a picture, a Flash film) lands on a page, and
// what the page needs to make such objects, which live in libraries above the documents.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"
#include "platform/String.h"

class CBoardElement;
class CDocElement;
class CQivDoc;

// The distance kept from the page edge and below a neighbouring object or text line.
constexpr int kNewObjectGap = 105;
// A word page puts new objects this far right of its text area's left edge.
constexpr int kWordObjectIndent = 200;
// The natural size of a new Flash film, pixels.
constexpr int kNewFlashWidth = 400;
constexpr int kNewFlashHeight = 300;

enum class PlacementKind { Word, Board, Presentation, Other };

// Everything the placement rule looks at, in twips.
struct NewObjectPlacement {
    PlacementKind kind = PlacementKind::Other;
    CSize natural;         // the object's own size at zoom 1.0
    CSize visible;         // the part of the page the canvas shows
    CSize screen;          // the screen at the current zoom (board pictures)
    bool picture = false;  // a picture object (the board gives it the whole screen)
    CPoint scrollOrigin;   // the view's scroll position (board)
    CRect textArea;        // the word page's text area
    bool hasSelection = false;
    int selectionBottom = 0;  // bottom of the first selected object's bounds
    int textLineBottom = 0;   // word page: bottom of the line at the page text's caret
    CRect current;            // where the object is now (kept by other documents)
};

// The rectangle (left, top, right, bottom) the object takes. A size is scaled down into
// its box keeping its proportions, never below one twip a side; a box of no room (a
// canvas of no size) scales nothing.
CRect PlaceNewObjectRect(const NewObjectPlacement& placement);

// The natural size of a new stroke-order animation, pixels.
constexpr int kNewStrokeAnimationSize = 300;
// The characters of the stroke dictionary: code-page-936 lead bytes 0xB0 to 0xF7 with
// trail bytes 0xA1 to 0xFE, 94 to a row.
constexpr int kStrokeDictionarySize = (0xF7 - 0xB0 + 1) * 94;
// The dictionary index of a character: (lead - 0xB0) x 94 + (trail - 0xA1); -1 for a
// character that has no code-page-936 code in the dictionary's rows.
int StrokeDictionaryIndex(wchar_t character);
