/*
 * Each text query is forwarded to the element's document, its host or the tool state, with a fixed
 * answer when the document pointer is null. The archive helpers check counts read from a record
 * against the bytes that remain, or throw the archive exceptions for unreadable data.
 */
#include "control/text/TextLinks.h"

#include "control/base/ToolState.h"
#include "control/base/DocumentHost.h"
#include "control/base/DocContext.h"
#include "control/text/ElementCodes.h"
#include "platform/Archive.h"
#include "platform/File.h"

CCharFormatList* TextFormatList(CDocContext* doc) {
    return doc ? doc->GetCharFormatList() : nullptr;
}

int TextFileVersion(CDocContext* doc) {
    return doc ? doc->GetRecordVersion() : kFileVersionCurrent;
}

bool TextIsShowDoc(CDocContext* doc) {
    return doc && doc->IsShowDoc();
}

bool TextIsWordDoc(CDocContext* doc) {
    return doc && doc->IsWordDoc();
}

bool TextIsCalcDoc(CDocContext* doc) {
    return doc && doc->IsCalcDoc();
}

void TextUpdateCaret(CDocContext* doc) {
    if (CDocumentHost* host = doc ? doc->GetHost() : nullptr) host->UpdateCaret();
}

void TextRedraw(CDocContext* doc) {
    if (CDocumentHost* host = doc ? doc->GetHost() : nullptr) host->Redraw();
}

bool TextIsDialogFree() {
    return GetToolState().IsCaretEnabled();
}

ULONGLONG ArchiveBytesLeft(CArchive& ar) {
    return ar.GetBytesLeft();
}

// The product is taken in 64 bits so a large count cannot wrap. For example, a count of 10 with
// minBytes 4 needs 40 bytes, so with 30 bytes left it throws.
void CheckRecordCount(CArchive& ar, int32_t count, int minBytes) {
    if (count < 0 || (ULONGLONG)count * (ULONGLONG)minBytes > ArchiveBytesLeft(ar))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void ThrowUnknownElementCode() {
    AfxThrowArchiveException(CArchiveException::badClass);
}
