/*
 * Reads and writes a text position's index and path, but only for file, undo and self-contained
 * records.
 */
#include "control/text/TextPos.h"

#include "control/text/ElementCodes.h"
#include "platform/Archive.h"

namespace {

bool HoldsPosition(int version) {
    return version == kRecordFile || version == kRecordUndo || version == kRecordSelfContained;
}

}  // namespace

void CTextPos::Load(CArchive& ar, int version) {
    if (!HoldsPosition(version)) return;
    INT32 i = 0;
    ar >> i;
    CString p;
    ar >> p;
    // Both fields are assigned only after both reads succeed, so a read that throws leaves the old
    // position in place.
    index = i;
    path = p;
}

void CTextPos::Store(CArchive& ar, int version) const {
    if (!HoldsPosition(version)) return;
    ar << (INT32)index;
    ar << path;
}
