/*
 * Registers CKvoPBaseToolBar's run-time class so it can be created dynamically.
 */
#include "uiframework/frames/BaseToolBar.h"

IMPLEMENT_DYNCREATE(CKvoPBaseToolBar, CKvoPControlBar)
