#include "control/ControlSetup.h"

#include "control/ControlDialogs.h"
#include "control/formula/FormulaRecords.h"
#include "control/objects/BoardObjects.h"
#include "control/text/TextObjects.h"

void SetUpControl(CControlDialogs* dialogs) {
    static CStandardDialogs standard;
    InstallTextObjectClasses();
    InstallBoardObjectClasses();
    InstallFormulaClasses();
    SetControlDialogs(dialogs ? dialogs : &standard);
}
