#include "control/text/TextLinks.h"

#include "control/text/ElementCodes.h"
#include "platform/Archive.h"
#include "platform/File.h"

namespace {

TextDocLinks g_links;

}  // namespace

void SetTextDocLinks(const TextDocLinks& links) {
    g_links = links;
}

const TextDocLinks& GetTextDocLinks() {
    return g_links;
}

CCharFormatList* TextFormatList(CQivDoc* doc) {
    return doc && g_links.charFormatList ? g_links.charFormatList(doc) : nullptr;
}

int TextFileVersion(CQivDoc* doc) {
    return doc && g_links.fileVersion ? g_links.fileVersion(doc) : kFileVersionCurrent;
}

bool TextIsShowDoc(CQivDoc* doc) {
    return doc && g_links.isShowDoc && g_links.isShowDoc(doc);
}

bool TextIsWordDoc(CQivDoc* doc) {
    return doc && g_links.isWordDoc && g_links.isWordDoc(doc);
}

bool TextIsCalcDoc(CQivDoc* doc) {
    return doc && g_links.isCalcDoc && g_links.isCalcDoc(doc);
}

void TextUpdateCaret(CWnd* canvas) {
    if (canvas && g_links.updateCaret)
        g_links.updateCaret(canvas);
}

void TextRedraw(CWnd* canvas) {
    if (canvas && g_links.redraw)
        g_links.redraw(canvas);
}

bool TextIsDialogFree() {
    return !g_links.isDialogFree || g_links.isDialogFree();
}

ULONGLONG ArchiveBytesLeft(CArchive& ar) {
    ar.Flush();
    CFile* file = ar.GetFile();
    if (!file)
        return 0;
    ULONGLONG length = file->GetLength();
    ULONGLONG position = file->GetPosition();
    return length > position ? length - position : 0;
}

void CheckRecordCount(CArchive& ar, int32_t count, int minBytes) {
    if (count < 0 || (ULONGLONG)count * (ULONGLONG)minBytes > ArchiveBytesLeft(ar))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void ThrowUnknownElementCode() {
    AfxThrowArchiveException(CArchiveException::badClass);
}
