// Hit codes of the board elements: the object group in the top byte (1 picture, 2 shape,
// 3 text box, 4 table, 5 chart, 6 audio, 7 video, FLC and Flash, 8 stroke animation,
// 9 group), the part in the low bits; 0 means nothing was hit. Groups 0xa to 0xd are the
// canvas's own (the cursors of its tools) and never come from objects.
#pragma once
#include <cstdint>

namespace hit {

constexpr uint32_t kNone = 0;

// Pictures.
constexpr uint32_t kPictureBody = 0x1000001;
constexpr uint32_t kPictureRotate = 0x1000002;
constexpr uint32_t kPictureCorner = 0x1000003;
constexpr uint32_t kPictureHandleBase = 0x10000000;  // + handle index

// Shapes.
constexpr uint32_t kShapeBody = 0x2000001;
constexpr uint32_t kShapeRotate = 0x2000002;
constexpr uint32_t kShapeShadow = 0x2000003;
constexpr uint32_t kShapeSize = 0x2000004;
constexpr uint32_t kShapeCorner = 0x2000005;       // also the corner button of groups
constexpr uint32_t kShapeVertexBase = 0x20000000;  // + vertex index

// Text boxes.
constexpr uint32_t kTextBoxMove = 0x3000001;  // its first corner point
constexpr uint32_t kTextBoxRotate = 0x3000002;
constexpr uint32_t kTextBoxShadow = 0x3000003;
constexpr uint32_t kTextBoxSecondCorner = 0x3000004;
constexpr uint32_t kTextBoxText = 0x3000005;
constexpr uint32_t kTextBoxCorner = 0x3000006;
constexpr uint32_t kTextBoxPointBase = 0x30000000;  // + corner point index (2 and up)

// Tables: the grip, the parts of the table model (margins, borders, cells) and the corner.
constexpr uint32_t kTableGrip = 0x4000001;
constexpr uint32_t kTableLeftMargin = 0x4000002;    // select a row, current end at column 0
constexpr uint32_t kTableRightMargin = 0x4000003;   // select a row, current end at the last column
constexpr uint32_t kTableTopMargin = 0x4000004;     // select a column, current end at row 0
constexpr uint32_t kTableBottomMargin = 0x4000005;  // select a column, current end at the last row
constexpr uint32_t kTableRowBorder = 0x4000006;     // drag a row border
constexpr uint32_t kTableColumnBorder = 0x4000007;  // drag a column border
constexpr uint32_t kTableCell = 0x4000008;          // a click in a cell
constexpr uint32_t kTablePartFirst = kTableLeftMargin;
constexpr uint32_t kTablePartLast = kTableCell;
constexpr uint32_t kTableCorner = 0x4000009;

// Charts, audio, video (FLC, Flash) and stroke animations share one pattern.
constexpr uint32_t kMediaBody = 1;
constexpr uint32_t kMediaTopLeft = 2;
constexpr uint32_t kMediaBottomRight = 3;
constexpr uint32_t kMediaCorner = 4;
constexpr uint32_t kChartGroup = 0x5000000;
constexpr uint32_t kAudioGroup = 0x6000000;
constexpr uint32_t kVideoGroup = 0x7000000;
constexpr uint32_t kStrokeAnimGroup = 0x8000000;

// Groups.
constexpr uint32_t kGroupBody = 0x9000001;

// The canvas's own: the cursor of a Ctrl press over empty page, the row and column marks of
// tables, then the cursors of its tools.
constexpr uint32_t kCtrlOverEmpty = 1;
constexpr uint32_t kRowSelect = 0xa000001;
constexpr uint32_t kColumnSelect = 0xa000002;
constexpr uint32_t kPen = 0xb000001;
constexpr uint32_t kRectEraser = 0xc000001;
constexpr uint32_t kSmallEraser = 0xc000002;
constexpr uint32_t kLargeEraser = 0xc000003;
constexpr uint32_t kStrokeEraser = 0xc000004;
constexpr uint32_t kPageZoom = 0xd000001;
constexpr uint32_t kPageMove = 0xd000002;

// Made by the object list.
constexpr uint32_t kShiftDeselected = 0x1000010;  // a Shift-click took the element out
constexpr uint32_t kBlockMove = 0xf000001;        // the whole selection moves

constexpr uint32_t Group(uint32_t code) {
    return code & 0xFF000000u;
}

// The body codes of the nine object groups.
constexpr bool IsBody(uint32_t code) {
    return code == kPictureBody || code == kShapeBody || code == kTextBoxMove || code == kTableGrip ||
           code == (kChartGroup | kMediaBody) || code == (kAudioGroup | kMediaBody) ||
           code == (kVideoGroup | kMediaBody) || code == (kStrokeAnimGroup | kMediaBody) || code == kGroupBody;
}

// The corner buttons (board mode only).
constexpr bool IsCornerButton(uint32_t code) {
    return code == kPictureCorner || code == kShapeCorner || code == kTextBoxCorner || code == kTableCorner ||
           code == (kChartGroup | kMediaCorner) || code == (kAudioGroup | kMediaCorner) ||
           code == (kVideoGroup | kMediaCorner) || code == (kStrokeAnimGroup | kMediaCorner);
}

}  // namespace hit
