// CWorldRotation: what a rotated object needs of the device context while it draws itself
// turned. Begin puts the context in the advanced graphics mode with the object's rotation
// (the angle in radians, counter-clockwise on screen, about an origin in device pixels);
// End gives back the transform and the graphics mode the context had before Begin. Each
// Begin is paired with one End on the same context before the next Begin.
#pragma once
#include <windows.h>

class CDC;

class CWorldRotation {
public:
    void Begin(CDC* pDC, double angle, int ox, int oy);
    void End(CDC* pDC);

private:
    int m_savedGraphicsMode = 0;
    XFORM m_savedTransform{1, 0, 0, 1, 0, 0};
};
