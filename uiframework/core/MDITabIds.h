// The resources and commands of MDI tab groups. The cursors are in
// lang/common/MDITabGroups.rc, which a module that shows tab groups links.
#pragma once

// Over a place that takes a dragged tab, and outside the client area.
#define IDC_KVOP_MDI_TAB_DROP 17047
#define IDC_KVOP_MDI_TAB_NODROP 17048

// The commands a tab context menu may offer: the active tab into a new group beside or below
// its group, and into the previous or next group. The MDI frame runs them and greys what
// its client area does not allow.
#define ID_KVOP_MDI_NEW_GROUP_BESIDE 16940
#define ID_KVOP_MDI_NEW_GROUP_BELOW 16941
#define ID_KVOP_MDI_MOVE_TO_PREV_GROUP 16942
#define ID_KVOP_MDI_MOVE_TO_NEXT_GROUP 16943
