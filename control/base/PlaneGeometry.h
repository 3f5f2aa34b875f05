// Plane geometry on integer points, as the shapes, the handles and the recogniser use it.
//
// Angles are radians in [0, 2*pi), counted counter-clockwise as seen on the screen, where
// the y axis points down. The angle routines use the rounded constants below instead of
// the exact values, so that shapes stored by earlier versions come out identical.
// Squares of coordinate differences and their sums are exact (64-bit precision), so
// distances stay right far beyond 46,341; results are truncated toward zero.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"

constexpr double kPi = 3.1415926;
constexpr double kHalfPi = 1.5707963;
constexpr double kThreeHalfPi = 4.7123889;
constexpr double kTwoPi = 6.2831852;

// The screen vector (dx, dy) of unit length at the angle: CosQuadrant is cos(a),
// SinQuadrant is -sin(a). An angle is brought into range by at most one turn.
double CosQuadrant(double angle);
double SinQuadrant(double angle);

int PointDistance(int x1, int y1, int x2, int y2);
int PointDistance2(POINT a, POINT b);

// Angle of the vector from the first point to the second; two equal points give pi.
double LineAngle(int x1, int y1, int x2, int y2);
// Angle swept counter-clockwise from the ray vertex->first to the ray vertex->second.
double AngleBetween(int x1, int y1, int vx, int vy, int x2, int y2);

// P2 + dx*u + dy*v, where u is the unit vector from P1 to P2 and v is u turned a quarter
// turn clockwise on screen.
CPoint RotateOffset(int x1, int y1, int x2, int y2, int dx, int dy);
// The point at distance |AB| from A in the direction of D.
CPoint PointAlongRay(int ax, int ay, int bx, int by, int dx, int dy);
// The second leg of the right triangle whose hypotenuse runs from P1 to P2 and whose
// first leg is vertical from y1 to y3. A leg longer than the hypotenuse gives 0.
int PointAtDistance(int x1, int y1, int x2, int y2, int y3);
// Where the infinite lines P1P2 and P3P4 meet. Parallel lines (equal slopes, or both
// vertical) have no such point; they give P1, the first line's first point.
CPoint LineIntersection(int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4);
// Foot of the perpendicular from P on the segment AB; the segment's midpoint when the
// foot falls outside the segment.
CPoint PerpendicularFoot(int ax, int ay, int bx, int by, int px, int py);
// Fourth corner D of the parallelogram A, B, C, D (B the corner between A and C).
CPoint ParallelogramCorner(int ax, int ay, int bx, int by, int cx, int cy);
