#include "control/document/DocumentLinks.h"

#include "control/document/QivPage.h"
#include "control/text/TableLinks.h"

void InstallDocumentLinks() {
    // A confirmed cell border edit is one undo step of its page.
    TableLinks tables = GetTableLinks();
    tables.pushUndo = [](CQivPage* page) {
        if (page) page->PushUndo();
    };
    SetTableLinks(tables);
}
