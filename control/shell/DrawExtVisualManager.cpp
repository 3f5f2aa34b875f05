/*
 * Registers the control's look so the framework can create it by its class at run time.
 */
#include "control/shell/DrawExtVisualManager.h"

IMPLEMENT_DYNCREATE(CDrawExtVisualManager, CKvoPVisualManager2003)
