// What the page's object commands (properties, same size, line, fill, shadow, arrow heads,
// labels, vertices, text box borders, picture transparency) need of the objects that live
// in libraries above the drawing objects (text boxes, pictures, tables, the shape
// library) and of the control shell's dialogs. The control installs these when it loads.
//
// Until a link is installed the page treats the objects it cannot reach as taking nothing:
// a text box reports and takes no style, a picture no border, a table no cell lines, a
// shape no vertex edit, and a dialog command changes nothing.
#pragma once
#include <windows.h>
#include <cstdint>
#include "control/text/ElementFactory.h"
#include "platform/String.h"

class CBoardElement;
class CPointList;
class CQivDoc;
class CShapeElement;
class CTableElement;

// The line, fill, shadow and arrow fields that a text box shares with the shapes.
struct ObjectLineFill {
    BYTE startEnd = 0;
    BYTE endEnd = 0;
    UINT16 lineStyle = 2;
    DWORD lineColour = 0x80000001u;
    UINT16 fillStyle = 1001;
    DWORD fillColour = 0x80000002u;
    DWORD fillColour2 = 0;
    CString fillPictureKey;
    int32_t mirrorX = 0;
    int32_t mirrorY = 0;
    DWORD shadowColour = 0x80000003u;
};

// The frame type of a text box that draws no border.
constexpr UINT16 kTextBoxNoBorder = 9;

// The vertex edits of the context menu on a polyline, light path or regular polygon.
enum class VertexEdit { Insert, Remove, ToggleSmooth };

struct ObjectStyleLinks {
    // --- text boxes (kind 48) ----------------------------------------------------------------
    // The box's line, fill, shadow and arrow fields; false when the object has none.
    bool (*getTextBoxStyle)(CBoardElement* box, ObjectLineFill& style) = nullptr;
    void (*setTextBoxStyle)(CBoardElement* box, const ObjectLineFill& style) = nullptr;
    UINT16 (*textBoxFrameType)(CBoardElement* box) = nullptr;
    // Sets the frame type, fits the text width, places the text and recomputes the frame.
    void (*setTextBoxFrameType)(CBoardElement* box, UINT16 type) = nullptr;
    // Origin to the bounding box of the corner points, at least 4 units each way, text laid
    // out again.
    void (*normalizeTextBoxFrame)(CBoardElement* box) = nullptr;
    // The corner point list (point 0 the first corner, point 1 the second).
    CPointList* (*textBoxCorners)(CBoardElement* box) = nullptr;

    // --- pictures (kind 18) ------------------------------------------------------------------
    // Border flag and colour.
    bool (*getPictureBorder)(CBoardElement* picture, bool& framed, DWORD& colour) = nullptr;
    void (*setPictureBorderColour)(CBoardElement* picture, DWORD colour) = nullptr;
    void (*setPictureTransparent)(CBoardElement* picture, bool transparent) = nullptr;
    // What a picture element of the text is made from; false when there is no picture.
    bool (*pictureDescription)(CBoardElement* picture, PictureDescription& description) = nullptr;

    // --- tables (kind 21) ----------------------------------------------------------------------
    // The table a table object shows; null when it has none.
    CTableElement* (*tableOf)(CBoardElement* table) = nullptr;

    // --- shape library ----------------------------------------------------------------------
    // The vertex edit on vertex i of a polyline (0x1102, 0x1103), light path (0x1d05) or
    // regular polygon or star (0x3010, 0x3011, corner count up or down).
    void (*editVertex)(CShapeElement* shape, VertexEdit edit, int index) = nullptr;
};
void SetObjectStyleLinks(const ObjectStyleLinks& links);
const ObjectStyleLinks& GetObjectStyleLinks();

// The control shell's dialogs and flags that the page's object commands use.
struct PageDialogLinks {
    // The colour dialog opened by the command (51048 the shadow colour), starting from the
    // colour given; false when cancelled.
    bool (*pickColour)(CQivDoc* document, UINT command, DWORD initial, DWORD& chosen) = nullptr;
    // The vertex labels dialog: the shape's first `count` labels in and out; false when
    // cancelled.
    bool (*editLabels)(CQivDoc* document, CString labels[4], int count) = nullptr;
    // The control's transparent-picture flag (toggled by the side pane's resource lists).
    bool (*transparentPictures)(CQivDoc* document) = nullptr;
};
void SetPageDialogLinks(const PageDialogLinks& links);
const PageDialogLinks& GetPageDialogLinks();
