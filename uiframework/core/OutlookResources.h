// Ids of the outlook bar's own resources (the options dialog and the customize menu's items)
// and of its commands. The resources live in lang/common/OutlookBar.rc.
#pragma once

// The options dialog and its controls.
#define IDD_KVO_OUTLOOK_OPTIONS 17004
#define IDC_KVO_OUTLOOK_MOVE_UP 17025
#define IDC_KVO_OUTLOOK_MOVE_DOWN 17026
#define IDC_KVO_OUTLOOK_RESET 16613
#define IDC_KVO_OUTLOOK_PAGES 16923

// The customize button's menu items.
#define IDS_KVO_OUTLOOK_MORE_BUTTONS 17029
#define IDS_KVO_OUTLOOK_FEWER_BUTTONS 17030
#define IDS_KVO_OUTLOOK_OPTIONS 17031

// The framework's hand cursor.
#define IDC_KVO_HAND 16919

// Commands of the outlook window: the customize menu's items, then one per page shown on the
// page toolbar (the first page there has ID_KVO_OUTLOOK_PAGE_FIRST).
#define ID_KVO_OUTLOOK_MORE_BUTTONS 0xF200
#define ID_KVO_OUTLOOK_FEWER_BUTTONS 0xF201
#define ID_KVO_OUTLOOK_OPTIONS 0xF202
#define ID_KVO_OUTLOOK_PAGE_FIRST 0xF203

// The control ids of the outlook bar's windows.
#define ID_KVO_OUTLOOK_WND 101
#define ID_KVO_OUTLOOK_TOOLBAR 0xE800
