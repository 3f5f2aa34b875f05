// The page canvas's two popup menus, built from the state of the current page: the object
// menu of a press on an object's menu mark and the context menu of a right click. Items
// that do not apply are greyed, state items carry their check mark, groups are divided by
// separators, and a group is added only when one of its commands applies. The chosen
// command goes to the frame's command map; building a menu changes nothing but the
// vertex target of the context menu.
#pragma once
#include <windows.h>

class CQivPage;

// The object menu for the page's first selected object; an empty menu when nothing applies.
// keepRatio is the control's keep-ratio option, checked on a picture's "Zoom by ratio".
HMENU BuildObjectMenu(CQivPage* page, bool wordDocument, bool keepRatio = false);
// The context menu for a right click at the page point (twips); empty when nothing applies.
// A click on a vertex of a selected polyline, polygon or star makes that vertex the target
// of the vertex commands.
HMENU BuildContextMenu(CQivPage* page, bool wordDocument, bool boardMode, POINT twips);
