/*
 * Copies the control's tool flags and pen settings into a CanvasPenState, turning each BOOL into a
 * bool; a null control yields the default, all-off state.
 */
#include "control/shell/CanvasPen.h"
#include "control/shell/Tavlix50Ctrl.h"

CanvasPenState ReadCanvasPenState(const CTavlix50Ctrl* control) {
    CanvasPenState pen;
    if (!control) return pen;
    pen.penBarShown = control->IsPenBarShown() != FALSE;
    pen.drawPen = control->IsDrawPenSelected() != FALSE;
    pen.eraser = control->IsEraserSelected() != FALSE;
    pen.pageMove = control->IsPageMoveMode() != FALSE;
    pen.pageZoom = control->IsPageZoomMode() != FALSE;
    pen.kind = control->GetPenKind();
    pen.width = control->GetPenWidth();
    pen.color = control->GetPenColor();
    pen.recognize = control->GetRecognize() != FALSE;
    return pen;
}
