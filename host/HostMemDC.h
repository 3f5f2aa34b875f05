// CHostMemDC: the program's off-screen device context, a memory DC with its own bitmap
// filled with one colour when it is made; the control's CMemDC serves as it is.
#pragma once
#include "control/base/MemDC.h"

using CHostMemDC = CMemDC;
