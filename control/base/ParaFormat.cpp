/*
 * Load and Store mirror each other field for field; changing the order or width in one alone makes
 * stored records unreadable.
 */
#include "control/base/ParaFormat.h"

#include "platform/Archive.h"

void CParaFormat::Load(CArchive& ar, int) {
    // Indents pass through INT32 locals so the archive reads exactly four bytes each, matching the
    // casts in Store.
    INT32 first, left, right;
    ar >> alignment >> lineSpacing >> first >> left >> right;
    firstIndent = first;
    leftIndent = left;
    rightIndent = right;
}

void CParaFormat::Store(CArchive& ar, int) const {
    ar << alignment << lineSpacing << (INT32)firstIndent << (INT32)leftIndent << (INT32)rightIndent;
}
