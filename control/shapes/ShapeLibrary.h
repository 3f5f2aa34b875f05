// The load factory's entry into the general shape library: lines (0x11), basic shapes
// (0x12), arrows (0x13), flow-chart symbols 0x1506-0x1516 (0x15) and the brackets, basic
// figures and polygons (0x30). Classes that take a constructor value (bracket kind, corner
// count) are made with 0; the record read next sets it.
#pragma once
#include <windows.h>

class CShapeElement;
class CDocElement;
class CDocContext;

// A new shape of the id, or null for an id the library does not store: the creation-only
// tools (0x1107, 0x1109, 0x3012, 0x3013) and ids of other libraries.
CShapeElement* CreateGeneralShape(UINT16 shapeId, CDocContext* document, CDocElement* parent);
