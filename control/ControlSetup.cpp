#include "control/ControlSetup.h"

#include "control/ControlDialogs.h"
#include "control/objects/BoardObjects.h"
#include "control/text/TextObjects.h"

void SetUpControl(CControlDialogs* dialogs) {
    static CStandardDialogs standard;
    InstallTextObjectClasses();
    InstallBoardObjectClasses();
    SetControlDialogs(dialogs ? dialogs : &standard);
}
