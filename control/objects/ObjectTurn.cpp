/*
 * Converts points between the page and the local frame of an object turned about its origin, and
 * turns a dragged rotation handle into an angle, snapped to 15 degrees while Shift is down.
 */
#include "control/objects/ObjectTurn.h"

#include <cmath>
#include "control/base/PlaneGeometry.h"
#include "control/base/Units.h"
#include "control/drawing/BoardElement.h"

namespace {

constexpr double kRadiansToDegrees = 57.295780490442965;
constexpr double kDegreesToRadians = 0.017453292222222222;

}  // namespace

CPoint TurnedPageToLocal(double angle, int ox, int oy, int px, int py) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double dx = px - ox, dy = py - oy;
    // Both coordinates are truncated, so the result can be one twip off the exact value.
    return CPoint(TruncToInt(dx * c - dy * s), TruncToInt(dy * c + dx * s));
}

CPoint TurnedLocalToPage(double angle, int lx, int ly) {
    const double c = std::cos(angle), s = std::sin(angle);
    return CPoint(TruncToInt(lx * c + ly * s), TruncToInt(ly * c - lx * s));
}

double DraggedTurn(int ox, int oy, int px, int py) {
    const double angle = LineAngle(ox, oy, px, py);
    if (!IsShiftDown()) return angle;
    // Adding 7.5 rounds to the nearest step: 0.3 rad is 17.19 degrees, 24.69 truncates to 24, and
    // 24 / 15 * 15 gives 15. An angle of 355 degrees gives 362, then 360, and % 360 makes it 0.
    const int degrees = (int)(angle * kRadiansToDegrees + 7.5) / 15 * 15 % 360;
    return degrees * kDegreesToRadians;
}
