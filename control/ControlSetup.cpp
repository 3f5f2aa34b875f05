/*
 * Registers the control's element, object, shape and formula classes, then installs a user port.
 */
#include "control/ControlSetup.h"

#include "control/StandardUserPort.h"
#include "control/formula/FormulaRecords.h"
#include "control/objects/BoardObjects.h"
#include "control/shapes/GalleryPages.h"
#include "control/text/TextObjects.h"

void SetUpControl(CUserPort* port) {
    // Static, so the fallback port outlives every call and its address stays valid.
    static CStandardUserPort standard;
    InstallTextObjectClasses();
    InstallBoardObjectClasses();
    InstallShapeClasses();
    InstallFormulaClasses();
    InstallUserPort(port ? port : &standard);
}
