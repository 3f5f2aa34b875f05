// Ids of the tasks pane's own resources and commands. The strings live in
// lang/common/TasksPane.rc; the toolbar pictures are optional (without them the navigation
// buttons show their texts only).
#pragma once

// The default caption, then the texts and tooltips of the navigation buttons.
#define IDS_KVO_TASKS_PANE 17019
#define IDS_KVO_TASKS_BACK 17020
#define IDS_KVO_TASKS_FORWARD 17021
#define IDS_KVO_TASKS_HOME 17022
#define IDS_KVO_TASKS_CLOSE 17023
#define IDS_KVO_TASKS_OTHER 17024

// The navigation commands the pane handles itself.
#define ID_KVO_TASKS_BACK 17020
#define ID_KVO_TASKS_FORWARD 17021
#define ID_KVO_TASKS_HOME 17022
#define ID_KVO_TASKS_CLOSE 17023
#define ID_KVO_TASKS_OTHER 17024

// The navigation toolbar's pictures: four images (back, forward, home, close) at 12x12 and
// at 16x16 pixels.
#define IDB_KVO_TASKS_TOOLBAR 17019
#define IDB_KVO_TASKS_TOOLBAR_HC 17052

// Hit codes of the navigation caption buttons.
#define KVO_HIT_TASKS_BACK 23
#define KVO_HIT_TASKS_FORWARD 24
#define KVO_HIT_TASKS_PAGES 25

// Tools of the caption tooltip control for those buttons.
#define KVO_TASKS_TOOL_BACK 4
#define KVO_TASKS_TOOL_FORWARD 5
#define KVO_TASKS_TOOL_PAGES 6
