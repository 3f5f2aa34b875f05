// What the pages' Cut, Copy and Paste share: the private block format of page objects and
// where a pasted block lands. The page commands themselves are members of CQivPage
// (PageClipboard.cpp); both page kinds use them.
//
// Block format "ORVANTICA40-BLOCK" (the archive's little-endian encoding and string form):
// the source page id, a new clip id (a GUID text made for this copy), the source width and
// height (int32 twips: a show page's page rectangle, a word page's used size), the object
// count (uint32), the union of the objects' bounds (4 x int32: left, top, right, bottom),
// then per object its kind code (uint16), for a library shape its shape id (uint16), and
// its record in record mode 3 (clipboard).
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <vector>
#include "control/document/WordPageGeometry.h"
#include "platform/Geometry.h"
#include "platform/String.h"

class CBoardElement;
class CDocElement;

inline constexpr wchar_t kBlockClipboardFormat[] = L"ORVANTICA40-BLOCK";
inline constexpr wchar_t kRtfClipboardFormat[] = L"Rich Text Format";

// How far each further paste of the same block moves on, twips; also where a block that
// would leave the page starts again from the page's corner.
constexpr int kPasteStep = 200;
// What a word page's used size adds to the page width and to each page's height.
constexpr int kWordUsedWidthExtra = 400;
// A block pasted into a word page keeps at least this far from the left edge and lands
// this far below the line (or the object) it follows.
constexpr int kWordPasteGap = 105;
// Plain text is inserted in runs of at most this many units (a CR LF pair is never split).
constexpr int kPasteChunk = 10200;
// Each margin of the RTF paper line of a copy that has no document margins, twips (10 mm).
constexpr int kRtfCopyMargin = 566;

// What a single selected object offers to copy (CBoardElement::CanCopy).
enum ClipKind : int {
    kClipNothing = 0,
    kClipText = 1,        // text selected in the object's text being typed
    kClipObject = 2,      // the object itself
    kClipCells = 3,       // a range of a table's cells
    kClipWholeTable = 4,  // every cell of a table
};

// The header of a block, fields 1-6.
struct BlockHeader {
    CString pageId;
    CString clipId;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t count = 0;
    CRect bounds;
};

// A block read whole: the header and the objects, made for the parent (a page's object
// list) but not yet in it. A block that ends early, holds a kind code or shape id that no
// factory knows, a count larger than its bytes could hold or a damaged record is refused
// whole (false, with the reason), so that a paste changes nothing.
struct ParsedBlock {
    BlockHeader header;
    std::vector<std::unique_ptr<CBoardElement>> objects;
};
bool ParseObjectBlock(const BYTE* bytes, size_t size, CDocElement* parent, ParsedBlock& block, CString& reason);

// Everything the placement of a pasted block looks at, twips.
struct BlockPastePlacement {
    bool wordPage = false;
    CSize page;          // show page: the page size; word page: the used size
    CString pageId;      // this page's id
    CString lastClipId;  // the id of the last block pasted here
    CSize offset;        // the page's paste offset
    // Word page: whether objects are selected, the bottom of the first one's bounds, the
    // bottom of the line at the page text's caret and the view's scroll position.
    bool hasSelection = false;
    int selectionBottom = 0;
    int caretLineBottom = 0;
    CPoint scrollOrigin;
};
struct BlockPasteMove {
    CPoint shift;      // (dx, dy) every object moves by
    CSize nextOffset;  // the page's paste offset afterwards
};
BlockPasteMove PlaceBlockPaste(const BlockPastePlacement& placement, const BlockHeader& block);

// How far an object must move to lie inside [0, extent) on one axis: into the far edge
// first, else off the near one.
int ShiftBackInside(int low, int high, int extent);
