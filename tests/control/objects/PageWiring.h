// What the page tests of the embedded objects share: the control set up as the product
// sets it up (with the test's dialogs), and the page links other tests of this program
// change put back afterwards.
#pragma once
#include "control/ControlDialogs.h"
#include "control/ControlSetup.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/QivPage.h"
#include "control/objects/BoardObjects.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "tests/support/FakeDialogs.h"

// The link sets as they were when the record was made.
struct SavedPageLinks {
    PageObjectLinks page = GetPageObjectLinks();
    ObjectStyleLinks style = GetObjectStyleLinks();

    void Restore() const {
        SetObjectStyleLinks(style);
        SetPageObjectLinks(page);
        SetControlDialogs(nullptr);
    }
};
