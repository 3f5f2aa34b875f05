// The colour pickers the model and the pen commands ask the control's dialogs for.
#include "control/ControlDialogs.h"
#include "control/res/CommandIds.h"
#include "control/widgets/ColorPickDlg.h"

// The shadow command gets the automatic-colour variant of the picker and every other command gets
// the plain one. In both cases a cancelled dialog returns false and leaves chosen untouched.
bool CStandardDialogs::PickColour(UINT command, DWORD initial, DWORD& chosen) {
    if (command == ID_OBJECT_SHADOW) {
        CAutoColorPickDlg picker;
        picker.m_color = initial;
        if (picker.DoModal() != IDOK) return false;
        chosen = picker.m_color;
        return true;
    }
    CColorPickDlg picker;
    picker.m_color = initial;
    if (picker.DoModal() != IDOK) return false;
    chosen = picker.m_color;
    return true;
}

// Pen colours use the plain picker, given the point's coordinates. A cancel returns false with
// chosen unchanged.
bool CStandardDialogs::PickPenColour(POINT at, COLORREF initial, COLORREF& chosen) {
    CColorPickDlg picker;
    picker.m_color = initial;
    picker.m_x = at.x;
    picker.m_y = at.y;
    if (picker.DoModal() != IDOK) return false;
    chosen = (COLORREF)picker.m_color;
    return true;
}
