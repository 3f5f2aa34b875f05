// Puts the Split Cell dialog and the cell border dialog behind the table's links (the
// control shell calls this when the control loads). The page's undo step, which the
// document layer installs, is kept. The dialogs load their templates from the current
// resource module, normally the language module.
#pragma once

void InstallTableDialogs();
