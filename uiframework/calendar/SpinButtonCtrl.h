// CKvoPSpinButtonCtrl: the system up-down control painted by the visual manager. The system
// control keeps its whole behaviour (the default procedure runs for every message handled
// here); this class only tracks which half is pressed or under the mouse to paint both arrows
// in the framework's look. The upper half of the client area (above its middle line) is the up
// arrow, the rest the down arrow; only the height decides the half, so a press held while the
// cursor leaves the control keeps its arrow pressed until the release.
#pragma once
#include <windows.h>
#include "platform/Controls.h"
#include "platform/Geometry.h"

class CKvoPSpinButtonCtrl : public CSpinButtonCtrl {
    DECLARE_DYNAMIC(CKvoPSpinButtonCtrl)
public:
    // The state bits the look paints: 1 up pressed, 2 down pressed, 4 up highlighted, 8 down
    // highlighted, 16 disabled.
    enum { UpPressed = 1, DownPressed = 2, UpHighlighted = 4, DownHighlighted = 8, Disabled = 16 };
    int GetDrawState() const;

    BOOL m_bIsButtonPressedUp = FALSE;
    BOOL m_bIsButtonPressedDown = FALSE;
    BOOL m_bIsButtonHighligtedUp = FALSE;
    BOOL m_bIsButtonHighligtedDown = FALSE;
    BOOL m_bTracked = FALSE;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnPaint();
    // TRUE for a point in the upper half.
    BOOL IsUpperHalf(CPoint point) const;
    void ClearFlags();
};
