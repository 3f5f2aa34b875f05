// The mapping of Office Drawing shape types onto the shapes of the program's library: the
// shape id, the defining points (relative to the box's top-left corner, in the corner order
// that gives the library shape its orientation, a third point for its handle) and what the
// row asks beyond that. Types without a row produce nothing.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "platform/String.h"

struct PptAutoShapeMapping {
    UINT16 shapeId = 0;
    std::vector<POINT> points;
    std::vector<BYTE> smooth;  // one flag a point for polylines (1: drawn as curves)
    bool line = false;         // lines: default labels emptied
    bool arrows = false;       // lines and connectors: arrow ends from the shape
    bool glyph = false;        // symbol glyphs: line colour from the fill colour
    CString glyphFace;         // the glyph's face ("" for none)
    wchar_t glyphChar = 0;
    bool textPath = false;   // WordArt: the shape's text and face
    bool burst = false;      // points from the burst outline of the box
    double angle = 0.0;      // the shape's rotation (bent-up arrow)
    UINT16 bracketKind = 0;  // bracket pairs: the bracket shape id
};

// Shape ids of the library that the mapping uses more than once.
enum : UINT16 {
    kShapeIdLine = 0x1101,
    kShapeIdPolyline = 0x1102,
    kShapeIdClosedPolyline = 0x1103,
    kShapeIdSymbolGlyph = 0x1702,
    kShapeIdTextPath = 0x1705,
    kShapeIdExplosion = 0x3013,
};

// False when the type has no row (the shape is then left out).
bool MapPptAutoShape(uint32_t type, int width, int height, bool flipH, bool flipV, PptAutoShapeMapping& mapping);

// LineStyleCode of a shape's line: 1 without a line, else by dashing and width (EMU);
// `current` when the dashing is above 10.
UINT16 PptLineStyle(bool noLine, uint32_t dashing, uint32_t widthEmu, UINT16 current);
