#include "control/shell/QivMain.h"

IMPLEMENT_DYNAMIC(CQivMain, CKvoPFrameWnd)
