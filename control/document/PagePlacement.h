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

// Makers of the objects that are not drawn but placed at once. The control installs them
// when it loads; until then those insertions do nothing.
struct PageInsertLinks {
    // A picture object of the document from the file (its data goes to the media store).
    CBoardElement* (*makePicture)(CQivDoc* document, CDocElement* parent, const wchar_t* path) = nullptr;
    // A Flash object of the document from the file.
    CBoardElement* (*makeFlash)(CQivDoc* document, CDocElement* parent, const wchar_t* path) = nullptr;
    // The re-encoding of a picture file as a temporary JPEG no larger than the screen; the
    // given path when it is kept as it is.
    CString (*convertToJpeg)(const wchar_t* path) = nullptr;
};
void SetPageInsertLinks(const PageInsertLinks& links);
const PageInsertLinks& GetPageInsertLinks();
