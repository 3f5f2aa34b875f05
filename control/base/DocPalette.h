// CDocPalette: the colour table of one document: 179 fixed colours that are never stored
// and two rows of 31 user colours that are.
//
// Record (no version, no count): the 31 colours of the first user row as i32, then the 31
// of the second row, 248 bytes in all.
#pragma once
#include <windows.h>
#include <cstdint>

class CArchive;

class CDocPalette {
public:
    static constexpr int kFixedCount = 179;
    static constexpr int kUserCount = 31;
    static constexpr int32_t kFirstRowDefault = 0xFFFFFF;
    static constexpr int32_t kSecondRowDefault = 0;

    // The fixed colours, and the user rows at their defaults (white, then black).
    CDocPalette();
    virtual ~CDocPalette() = default;

    // A record that ends early throws the archive's end-of-file exception; the rows then
    // hold what was read.
    void Load(CArchive& ar);
    void Store(CArchive& ar) const;

    // Index 0 .. kFixedCount - 1.
    static COLORREF GetFixedColor(int index);

    int32_t firstRow[kUserCount];
    int32_t secondRow[kUserCount];
};
