// What the structured text asks of its owner document: the format list, the file version
// and kind, the caret and repaint of the windows that show it, and whether a modal dialog
// of the control is open. For elements without a document the answers are those of a
// plain document of this system's file version with no format list and no windows.
//
// Also the archive helpers every text record reader uses to refuse damaged data.
#pragma once
#include <windows.h>
#include <cstdint>
#include "platform/Geometry.h"

class CArchive;
class CDocContext;
class CCharFormatList;

CCharFormatList* TextFormatList(CDocContext* doc);
// Version byte of the loaded file as the records take it (3 or 4).
int TextFileVersion(CDocContext* doc);
bool TextIsShowDoc(CDocContext* doc);  // presentation or whiteboard
bool TextIsWordDoc(CDocContext* doc);
bool TextIsCalcDoc(CDocContext* doc);  // the calculator's document
// The windows that show the document place the caret again, or repaint.
void TextUpdateCaret(CDocContext* doc);
void TextRedraw(CDocContext* doc);
// No modal dialog of the control is open (the tool state's caret switch is on).
bool TextIsDialogFree();

// Bytes not yet read from a loading archive (CArchive::GetBytesLeft).
ULONGLONG ArchiveBytesLeft(CArchive& ar);
// Throws the archive's end-of-file exception when count items of at least minBytes each
// cannot be in what is left (a negative count too): a count read from damaged data must
// not drive a loop or an allocation.
void CheckRecordCount(CArchive& ar, int32_t count, int minBytes);
// Refuses a record that names an element code without a class: records carry no lengths,
// so nothing after it can be read in step. Throws CArchiveException badClass.
[[noreturn]] void ThrowUnknownElementCode();
