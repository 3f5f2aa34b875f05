// The services the layers below the documents (elements, board objects, structured text,
// colour resolution) reach through link tables: the owner document's current page, media
// list, format list, file version and kind, the page's edit state, object list and page
// rectangle. The control installs them once when it loads; tests install them too.
//
// Links that belong to windows (canvas caret and repaint) or to object libraries above the
// documents are left as they are.
#pragma once

void InstallDocumentLinks();
