#include "control/document/MemoryStore.h"

#include "control/text/CharFormatList.h"
#include "platform/Archive.h"
#include "platform/File.h"

void StoreHeadThenPages(CArchive& ar, const CCharFormatList& formats, const std::function<void(CArchive&)>& head,
                        const std::function<void(CArchive&)>& pages) {
    ar.Flush();
    CFile* file = ar.GetFile();
    const ULONGLONG start = file->GetPosition();
    const int known = formats.GetCount();
    head(ar);
    pages(ar);
    if (formats.GetCount() == known) return;
    // The pages now find every format in the list, so a second writing adds none.
    ar.Flush();
    file->Seek((LONGLONG)start, CFile::begin);
    head(ar);
    pages(ar);
    ar.Flush();
    file->SetLength(file->GetPosition());
}
