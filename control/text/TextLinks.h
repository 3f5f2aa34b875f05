// What the structured text needs of the layers above it: the owner document's format list,
// file version and kind, the canvas's caret and repaint, the control's dialog state and the
// offset of texts that live inside objects. The document and shell layers lend these when
// the control loads; until then (and for elements without a document) the answers are
// those of a plain document of this system's file version with no format list, no canvas
// and no open dialog.
//
// Also the archive helpers every text record reader uses to refuse damaged data.
#pragma once
#include <windows.h>
#include <cstdint>
#include "platform/Geometry.h"

class CArchive;
class CQivDoc;
class CWnd;
class CCharFormatList;
class CParagraph;

struct TextDocLinks {
    CCharFormatList* (*charFormatList)(CQivDoc* doc) = nullptr;  // the document's format list
    int (*fileVersion)(CQivDoc* doc) = nullptr;    // version byte of the loaded file (3 or 4)
    bool (*isShowDoc)(CQivDoc* doc) = nullptr;     // presentation or whiteboard
    bool (*isWordDoc)(CQivDoc* doc) = nullptr;
    bool (*isCalcDoc)(CQivDoc* doc) = nullptr;     // the calculator's document
    void (*updateCaret)(CWnd* canvas) = nullptr;   // the canvas places the caret again
    void (*redraw)(CWnd* canvas) = nullptr;        // the canvas repaints
    bool (*isDialogFree)() = nullptr;              // no modal dialog of the control is open
    // Page offset of a text that lives inside an object (a table cell, kind 25, or the text
    // of a text box, kind 48): the text's offset in the object plus the object's position.
    CPoint (*textOffset)(CParagraph* text) = nullptr;
};
void SetTextDocLinks(const TextDocLinks& links);
const TextDocLinks& GetTextDocLinks();

// The services with their defaults.
CCharFormatList* TextFormatList(CQivDoc* doc);
int TextFileVersion(CQivDoc* doc);
bool TextIsShowDoc(CQivDoc* doc);
bool TextIsWordDoc(CQivDoc* doc);
bool TextIsCalcDoc(CQivDoc* doc);
void TextUpdateCaret(CWnd* canvas);
void TextRedraw(CWnd* canvas);
bool TextIsDialogFree();

// Bytes not yet read from a loading archive (what is buffered and what the file still
// holds). Moves the file back to the first unread byte; reading goes on from there.
ULONGLONG ArchiveBytesLeft(CArchive& ar);
// Throws the archive's end-of-file exception when count items of at least minBytes each
// cannot be in what is left (a negative count too): a count read from damaged data must
// not drive a loop or an allocation.
void CheckRecordCount(CArchive& ar, int32_t count, int minBytes);
// Refuses a record that names an element code without a class: records carry no lengths,
// so nothing after it can be read in step. Throws CArchiveException badClass.
[[noreturn]] void ThrowUnknownElementCode();
