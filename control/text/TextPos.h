// A position in structured text: the caret or a range end stands before the element at
// `index` of the row whose identifier is `path` (rows are found by their path, so a
// position stays valid while elements move between rows).
#pragma once
#include <windows.h>
#include <cstdint>
#include "platform/String.h"

class CArchive;

class CTextPos {
public:
    CTextPos() = default;
    CTextPos(int32_t i, const CString& p) : index(i), path(p) {}
    CTextPos(const CTextPos&) = default;
    CTextPos& operator=(const CTextPos&) = default;
    virtual ~CTextPos() = default;

    bool operator==(const CTextPos& other) const { return index == other.index && path == other.path; }
    bool operator!=(const CTextPos& other) const { return !(*this == other); }

    // Versions 1, 2 and 5: i32 index and the path string. Versions 3 and 4 (clipboard)
    // keep no positions: nothing is written or read.
    void Load(CArchive& ar, int version);
    void Store(CArchive& ar, int version) const;

    int32_t index = 0;
    CString path;
};
