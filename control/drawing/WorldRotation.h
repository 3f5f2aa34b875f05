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

// CRotationRun: keeps a context in the advanced graphics mode (with the identity transform)
// across a run of objects that each draw inside their own rotation, and gives back the mode
// it had when the run ends. Each change of graphics mode makes the context realise its font
// again, which costs more than many objects' drawing; inside the run, Begin finds the
// advanced mode already set and End leaves it, so each object draws exactly as it would on
// its own.
class CRotationRun {
public:
    explicit CRotationRun(CDC* pDC);
    ~CRotationRun() { End(); }
    CRotationRun(const CRotationRun&) = delete;
    CRotationRun& operator=(const CRotationRun&) = delete;

    // Before an object that draws inside its rotation.
    void Begin();
    // Before anything else is drawn, and when the run is over.
    void End();

private:
    HDC m_hdc;
    bool m_inRun = false;
    int m_savedGraphicsMode = 0;
};
