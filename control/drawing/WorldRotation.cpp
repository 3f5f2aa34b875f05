/*
 * Saves and restores a device context's graphics mode and world transform around rotated drawing,
 * either for one object (CWorldRotation) or for a run of objects (CRotationRun).
 */
#include "control/drawing/WorldRotation.h"

#include <cmath>
#include "platform/Dc.h"

void CWorldRotation::Begin(CDC* pDC, double angle, int ox, int oy) {
    HDC hdc = pDC->GetSafeHdc();
    m_savedGraphicsMode = ::GetGraphicsMode(hdc);
    ::SetGraphicsMode(hdc, GM_ADVANCED);
    ::GetWorldTransform(hdc, &m_savedTransform);
    const FLOAT c = (FLOAT)std::cos(angle), s = (FLOAT)std::sin(angle);
    // Example: an angle of pi/2 gives c 0 and s 1, so the point (1, 0) maps to (ox, oy-1),
    // straight up on screen.
    XFORM xf{c, -s, s, c, (FLOAT)ox, (FLOAT)oy};
    ::SetWorldTransform(hdc, &xf);
}

CRotationRun::CRotationRun(CDC* pDC) : m_hdc(pDC ? pDC->GetSafeHdc() : nullptr) {}

void CRotationRun::Begin() {
    // Only the first Begin of a run saves the mode; further calls do nothing until End.
    if (m_inRun || !m_hdc) return;
    m_inRun = true;
    m_savedGraphicsMode = ::GetGraphicsMode(m_hdc);
    if (m_savedGraphicsMode != GM_ADVANCED) ::SetGraphicsMode(m_hdc, GM_ADVANCED);
}

void CRotationRun::End() {
    if (!m_inRun) return;
    m_inRun = false;
    // A saved mode of 0, which GetGraphicsMode gives on failure, falls back to the compatible
    // mode.
    if (m_savedGraphicsMode != GM_ADVANCED) {
        ::ModifyWorldTransform(m_hdc, nullptr, MWT_IDENTITY);
        ::SetGraphicsMode(m_hdc, m_savedGraphicsMode ? m_savedGraphicsMode : GM_COMPATIBLE);
    }
}

void CWorldRotation::End(CDC* pDC) {
    HDC hdc = pDC->GetSafeHdc();
    ::SetWorldTransform(hdc, &m_savedTransform);
    if (m_savedGraphicsMode != GM_ADVANCED) {
        // Leaving the advanced mode needs the identity transform.
        ::ModifyWorldTransform(hdc, nullptr, MWT_IDENTITY);
        ::SetGraphicsMode(hdc, m_savedGraphicsMode ? m_savedGraphicsMode : GM_COMPATIBLE);
    }
}
