// The record modes now live with the control's other shared codes.
#pragma once
#include "control/base/ControlCodes.h"
