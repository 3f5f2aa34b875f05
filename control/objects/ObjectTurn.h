// The turn shared by pictures and text boxes: both rotate by an angle in radians,
// counter-clockwise on screen, about their origin (the unrotated top-left corner, at the
// object's x and y), and their rotation handle turns them about that origin.
#pragma once
#include <windows.h>
#include "platform/Geometry.h"

// A page point (twips) in the local twips of an object turned by the angle about (ox, oy).
CPoint TurnedPageToLocal(double angle, int ox, int oy, int px, int py);
// A local point (twips) of an object turned by the angle as a page offset from its origin.
CPoint TurnedLocalToPage(double angle, int lx, int ly);
// The angle of a rotation handle dragged to the page point around the origin; with Shift
// down in steps of 15 degrees, a full turn being none.
double DraggedTurn(int ox, int oy, int px, int py);
