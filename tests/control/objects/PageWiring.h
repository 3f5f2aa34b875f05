// What the page tests of the embedded objects share: the control's wiring of the pages to
// tables and text boxes, and a record of every link set they change, put back afterwards.
#pragma once
#include "control/base/DocColor.h"
#include "control/document/DocumentLinks.h"
#include "control/document/PageObjectStyle.h"
#include "control/document/QivPage.h"
#include "control/drawing/BoardElement.h"
#include "control/objects/BoardObjects.h"
#include "control/objects/TableObject.h"
#include "control/objects/TextBoxObject.h"
#include "control/text/TableLinks.h"
#include "control/text/TextLinks.h"

// The link sets as they were when the record was made.
struct SavedPageLinks {
    PageObjectLinks page = GetPageObjectLinks();
    ObjectStyleLinks style = GetObjectStyleLinks();
    TableLinks tables = GetTableLinks();

    void Restore() const {
        SetTableLinks(tables);
        SetObjectStyleLinks(style);
        SetPageObjectLinks(page);
    }
};

// The page's reach into its tables and text boxes, as the control installs it; links holds
// whatever else a test adds to the page's links.
inline void InstallObjectPageLinks(PageObjectLinks links = {}) {
    links.tableGrid = TableObjectGrid;
    links.relayoutTable = RelayoutTableObject;
    links.tableOfCellText = TableObjectOfCellText;
    links.placeTextBoxText = PlaceTextBoxTextOf;
    links.textBoxText = TextBoxTextOf;
    links.setTextBoxVerticalAlign = SetTextBoxVerticalAlign;
    links.textBoxTextRect = TextBoxTextRect;
    SetPageObjectLinks(links);
    ObjectStyleLinks style;
    style.tableOf = TableOfObject;
    SetObjectStyleLinks(style);
}
