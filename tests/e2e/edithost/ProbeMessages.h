// The messages the editor's tests send to the probe control's window.
#pragma once
#include <windows.h>

constexpr UINT kProbeFire = WM_APP + 1;    // wParam: the event to fire
constexpr UINT kProbeDialog = WM_APP + 2;  // wParam: 1 a dialog is open, 0 none
