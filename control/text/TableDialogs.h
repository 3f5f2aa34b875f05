// The table dialogs of the control's standard dialogs (CStandardDialogs in
// control/ControlDialogs.h): Split Cell and the cell borders, with their templates from the
// current resource module, normally the language module.
#pragma once
#include "control/ControlDialogs.h"
