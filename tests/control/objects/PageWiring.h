// What the page tests of the embedded objects share: the control set up as the product
// sets it up (with the test's dialogs), and the dialogs put back afterwards.
#pragma once
#include "control/base/UserPort.h"
#include "control/ControlSetup.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/QivPage.h"
#include "control/objects/BoardObjects.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "tests/support/FakeDialogs.h"

// Puts the control's dialogs back after a test that gave its own.
struct SavedDialogs {
    void Restore() const { SetUpControlWithoutDialogs(); }
};
