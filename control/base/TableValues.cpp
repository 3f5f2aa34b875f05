/*
 * Writes each table value as fixed-width 32-bit fields and reads it back the same way; border sets
 * are compared line by line.
 */
#include "control/base/TableValues.h"

#include "platform/Archive.h"

// Reading goes through INT32 locals so the record is two 32-bit values, matching Store.
void CCellCoord::Load(CArchive& ar) {
    INT32 r, c;
    ar >> r >> c;
    row = r;
    column = c;
}

void CCellCoord::Store(CArchive& ar) const {
    ar << (INT32)row << (INT32)column;
}

void CBorderLine::Load(CArchive& ar) {
    INT32 s;
    DWORD c;
    ar >> s >> c;
    style = s;
    colour = c;
}

void CBorderLine::Store(CArchive& ar) const {
    ar << (INT32)style << (DWORD)colour;
}

bool CCellBorders::operator==(const CCellBorders& other) const {
    return top == other.top && innerHorizontal == other.innerHorizontal && bottom == other.bottom &&
           left == other.left && innerVertical == other.innerVertical && right == other.right;
}
