#include "control/text/TextLinks.h"

#include "control/base/ToolState.h"
#include "control/document/DocumentHost.h"
#include "control/document/QivDoc.h"
#include "control/text/ElementCodes.h"
#include "platform/Archive.h"
#include "platform/File.h"

CCharFormatList* TextFormatList(CQivDoc* doc) {
    return doc ? doc->GetCharFormatList() : nullptr;
}

int TextFileVersion(CQivDoc* doc) {
    return doc ? doc->GetRecordVersion() : kFileVersionCurrent;
}

bool TextIsShowDoc(CQivDoc* doc) {
    return doc && doc->IsShowDoc();
}

bool TextIsWordDoc(CQivDoc* doc) {
    return doc && doc->IsWordDoc();
}

bool TextIsCalcDoc(CQivDoc* doc) {
    return doc && doc->IsCalcDoc();
}

void TextUpdateCaret(CQivDoc* doc) {
    if (CDocumentHost* host = doc ? doc->GetHost() : nullptr) host->UpdateCaret();
}

void TextRedraw(CQivDoc* doc) {
    if (CDocumentHost* host = doc ? doc->GetHost() : nullptr) host->Redraw();
}

bool TextIsDialogFree() {
    return GetToolState().IsCaretEnabled();
}

ULONGLONG ArchiveBytesLeft(CArchive& ar) {
    return ar.GetBytesLeft();
}

void CheckRecordCount(CArchive& ar, int32_t count, int minBytes) {
    if (count < 0 || (ULONGLONG)count * (ULONGLONG)minBytes > ArchiveBytesLeft(ar))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void ThrowUnknownElementCode() {
    AfxThrowArchiveException(CArchiveException::badClass);
}
