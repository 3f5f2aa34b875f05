// The drawing gallery's shape commands of the Line, Shapes, Arrow, Polygon and Flow Chart
// pages: which library shape each command makes, with its line-end presets. The frame hands
// the shape to the current page as its pending object; the next drag on the canvas places
// it.
#pragma once
#include <windows.h>

class CDocElement;
class CDocContext;
class CShapeElement;

namespace shapecommand {
constexpr UINT kLineFirst = 50001;  // Line page: 50001-50009
constexpr UINT kLineLast = 50009;
constexpr UINT kShapesFirst = 50021;  // Shapes page: 50021-50045
constexpr UINT kShapesLast = 50045;
constexpr UINT kArrowFirst = 50061;  // Arrow page: 50061-50092 = shape ids 0x1301-0x1320
constexpr UINT kArrowLast = 50092;
constexpr UINT kPolygonFirst = 50101;  // Polygon page: 50101-50117
constexpr UINT kPolygonLast = 50117;
constexpr UINT kFlowFirst = 50121;  // Flow Chart page: 50121-50142 = shape ids 0x1501-0x1516
constexpr UINT kFlowLast = 50142;
constexpr UINT kNothing = 50492;  // creates nothing
}  // namespace shapecommand

// A new shape of the command with its presets, owned by the caller: the pages above and
// the teaching pages (control/shapes/frame/TeachingCatalogue.h); null for a command that
// names no shape, or whose shape class is not built yet.
CShapeElement* CreateGalleryShape(UINT command, CDocContext* document, CDocElement* parent);
// True when the command creates a shape: its gallery item is enabled, otherwise greyed.
bool GalleryCommandAvailable(UINT command);
