// The pen tools: the numbers the control's pen state, the frames' pen commands, the canvas and
// the hosts share. Kinds 1-12 draw strokes (and are stored with them), 13-17 erase, 20 and 21
// move and zoom the page.
#pragma once
#include <cstdint>

enum PenKind : int32_t {
    PenPencil = 1,
    PenArrowDotLine = 2,
    PenDotLine = 3,
    PenTransparent = 4,
    PenStraightLine = 5,
    PenStraightDotLine = 6,
    PenBrush = 7,
    PenSpeed = 8,
    PenScrubbingBrush = 9,
    PenThreeColor = 10,
    PenGraph1 = 11,
    PenGraph2 = 12,
    PenSmallEraser = 13,   // a 12-pixel square
    PenLargeEraser = 14,   // a 40-pixel square
    PenStrokeEraser = 15,  // whole strokes within 2 pixels
    PenRectEraser = 16,
    PenClearStrokes = 17,  // as a draw mode: clears the page's strokes at once
    PenPageMove = 20,
    PenPageZoom = 21,
};

// The kinds of the first panel row (pencil to dotted straight line) and of the second.
constexpr PenKind kLastCommonPen = PenStraightDotLine;
constexpr PenKind kFirstArtisticPen = PenBrush;

constexpr bool IsPenTool(int kind) {
    return kind >= PenPencil && kind <= PenGraph2;
}
constexpr bool IsCommonPenTool(int kind) {
    return kind >= PenPencil && kind <= kLastCommonPen;
}
constexpr bool IsArtisticPenTool(int kind) {
    return kind >= kFirstArtisticPen && kind <= PenGraph2;
}
constexpr bool IsEraserTool(int kind) {
    return kind >= PenSmallEraser && kind <= PenClearStrokes;
}
