// Small values that tables and their callers pass around: a grid position, the look of one
// border segment, and the six border lines a cell-border edit exchanges.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/base/ControlCodes.h"

class CArchive;

// A grid position of a table (0-based), possibly one that a merged cell covers. Records
// that include one store it as i32 row, i32 column.
class CCellCoord {
public:
    CCellCoord() = default;
    CCellCoord(int32_t r, int32_t c) : row(r), column(c) {}
    CCellCoord(const CCellCoord&) = default;
    CCellCoord& operator=(const CCellCoord&) = default;
    virtual ~CCellCoord() = default;

    bool operator==(const CCellCoord& other) const { return row == other.row && column == other.column; }
    bool operator!=(const CCellCoord& other) const { return !(*this == other); }

    void Load(CArchive& ar);
    void Store(CArchive& ar) const;

    int32_t row = 0;
    int32_t column = 0;
};

// Line style codes of border segments: 1 is "no line" (never drawn), 2 thin solid, 3 dash,
// 4 dot, 5 dash-dot, 6 dash-dot-dot, 7-13 solid lines of growing width.
enum : int32_t { kBorderNone = 1, kBorderThin = 2 };

class CBorderLine {
public:
    CBorderLine() = default;
    CBorderLine(int32_t s, uint32_t c) : style(s), colour(c) {}
    CBorderLine(const CBorderLine&) = default;
    CBorderLine& operator=(const CBorderLine&) = default;
    virtual ~CBorderLine() = default;

    bool operator==(const CBorderLine& other) const { return style == other.style && colour == other.colour; }
    bool operator!=(const CBorderLine& other) const { return !(*this == other); }

    // Record: i32 style, i32 colour; 8 bytes whatever the record mode around it.
    void Load(CArchive& ar);
    void Store(CArchive& ar) const;

    int32_t style = kBorderThin;
    uint32_t colour = kColourAutoForeground;  // COLORREF, or the automatic colour
};

class CCellBorders {
public:
    CCellBorders() = default;
    CCellBorders(const CCellBorders&) = default;
    CCellBorders& operator=(const CCellBorders&) = default;
    virtual ~CCellBorders() = default;

    // Compares the six lines only; the two flags take no part.
    bool operator==(const CCellBorders& other) const;
    bool operator!=(const CCellBorders& other) const { return !(*this == other); }

    CBorderLine top;
    CBorderLine innerHorizontal;
    CBorderLine bottom;
    CBorderLine left;
    CBorderLine innerVertical;
    CBorderLine right;
    int32_t hasInnerHorizontal = 1;  // the block has a cell boundary between its rows
    int32_t hasInnerVertical = 1;    // the block has a cell boundary between its columns
};
