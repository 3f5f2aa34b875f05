/*
 * Registers CKvoPBaseToolBar for dynamic creation as a kind of CKvoPControlBar.
 */
#include "uiframework/BaseToolBar.h"

IMPLEMENT_DYNCREATE(CKvoPBaseToolBar, CKvoPControlBar)
