// Resource and command ids of the windowed editor Tavlix51E.
#pragma once

#define IDR_EDIT_MAIN 128         // title string, shortcut table
#define IDS_EDIT_APP_TITLE 57344  // the application's title

// What the program says when the control cannot be registered or created although its
// files are there; the control file's full path follows.
#define EDIT_CONTROL_UNREGISTERED_TEXT \
    L"The whiteboard control could not be loaded and registered. Install the program again."
#define EDIT_CONTROL_FAILED_TEXT L"The whiteboard control could not be started. Install the program again."
// The registry key of the program's profile.
#define EDIT_REGISTRY_KEY L"Tavlix51E"
// The title of the frame; %s is the control's current document.
#define EDIT_TITLE_FORMAT L"Tavlix V5.1 -- %s"
// The child id of the control in the view.
#define IDC_EDIT_CONTROL 1000

// The application-exit command (also posted when the control asks to end).
#define ID_APP_EXIT 57665

// Shortcut commands; each calls one of the control's shortcut methods.
#define ID_EDIT_COPY 57634
#define ID_EDIT_CUT 57635
#define ID_EDIT_PASTE 57637
#define ID_EDIT_UNDO 57643
#define ID_EDIT_REDO 57644
#define ID_ACCEL_CHAR_BOLD 34000
#define ID_ACCEL_CHAR_ITALIC 34001
#define ID_ACCEL_CHAR_UNDERLINE 34002
#define ID_ACCEL_CHAR_LEFT 34010
#define ID_ACCEL_CHAR_CENTER 34011
#define ID_ACCEL_CHAR_RIGHT 34012
#define ID_ACCEL_PAGE_INSERT 34020
#define ID_ACCEL_PAGE_HOME 34021
#define ID_ACCEL_PAGE_PREV 34022
#define ID_ACCEL_PAGE_NEXT 34023
#define ID_ACCEL_PAGE_END 34024
#define ID_ACCEL_SELECT_ALL 34030
