// Resources, commands, window ids and messages of the full-screen program Tavlix51B
// itself (its language modules' ids are in HostResourceIds.h and HostTextIds.h). Plain
// #defines, so the program's resource script includes this header too.
#pragma once

// Resource 128: the frame's title text, the program icon and the shortcut table.
#define IDR_BOARD_MAIN 128

// The colour picker's dialog template (the program's own).
#define IDD_BOARD_PICKER 2104

// The control as a child of the frame.
#define IDC_BOARD_CONTROL 2105

// Notification-area icon of the tool panel.
#define BOARD_TRAY_ICON_ID 1200
#define WM_BOARD_TRAY 1201

// What the program says, before any language module is bound, when the control does not
// load although its files are there (the control's file path follows) ...
#define BOARD_CONTROL_FAILED_TEXT \
    L"The whiteboard control could not be loaded and registered. Install the program again."
// ... and when its own language module is not there; %s is the full path it was looked for at.
#define BOARD_LANGUAGE_MISSING_TEXT \
    L"The program's language module is missing or damaged. Install the program again.\n\n%s"

// --- Tool panel commands ------------------------------------------------------------
#define ID_PANEL_TOGGLE_BOARD 51000
#define ID_PANEL_NEW_PAGE 51100
#define ID_PANEL_COMMON_PEN 51200
#define ID_PANEL_ARTISTIC_PEN 51300
#define ID_PANEL_ERASER 51400
#define ID_PANEL_SELECT 51500
#define ID_PANEL_RESOURCES 51600
#define ID_PANEL_TOOLS 51700
#define ID_PANEL_HIDE_TO_TRAY 51800
#define ID_PANEL_MENU 51900
// Pens 52000-52011 (one per pen button), erasers 52020-52023, clear all 52024.
#define ID_PANEL_PEN_FIRST 52000
#define ID_PANEL_PEN_LAST 52011
#define ID_PANEL_ERASER_FIRST 52020
#define ID_PANEL_ERASER_LAST 52023
#define ID_PANEL_CLEAR_ALL 52024
// Colour buttons A, B, C and the other-colour button.
#define ID_PANEL_COLOUR_FIRST 52030
#define ID_PANEL_COLOUR_LAST 52032
#define ID_PANEL_OTHER_COLOUR 52033
// Tools row
#define ID_PANEL_SPOTLIGHT 53000
#define ID_PANEL_CURTAIN 53200
#define ID_PANEL_BLACK_SCREEN 53400
#define ID_PANEL_RECORD 53500
#define ID_PANEL_RECORD_PAUSE 53600
#define ID_PANEL_RECORD_STOP 53700
#define ID_PANEL_KEYBOARD 53800
#define ID_PANEL_CALCULATOR 53801
#define ID_PANEL_SETUP 54400
// 54000 Exit, 54100 About and 54200 Help are the menu's ids (HostResourceIds.h).

// --- Page bar commands ----------------------------------------------------------------
#define ID_BAR_PREVIOUS_PAGE 50000
#define ID_BAR_NEXT_PAGE 50001
#define ID_BAR_ZOOM_IN 50006
#define ID_BAR_ZOOM_OUT 50007
#define ID_BAR_BACKGROUND 50008
#define ID_BAR_REDO 50009
#define ID_BAR_UNDO 50010
#define ID_BAR_RECOGNIZE 50011
#define ID_BAR_PAGE_MOVE 50012
#define ID_BAR_ZOOM_SELECTION 50013
#define ID_BAR_ACTUAL_SIZE 50014

// --- Shortcut commands of accelerator table 128 ---------------------------------------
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
#define ID_ACCEL_COPY 57634
#define ID_ACCEL_CUT 57635
#define ID_ACCEL_PASTE 57637
#define ID_ACCEL_UNDO 57643
#define ID_ACCEL_REDO 57644

// --- Layout records (PanelLayout.h) ----------------------------------------------------
#define LAYOUT_MENU_BUTTON 10000
#define LAYOUT_TRAY_BUTTON 10001
#define LAYOUT_SETUP 10002
#define LAYOUT_HELP 10003
#define LAYOUT_EXIT 10004
#define LAYOUT_MODE_FIRST 11000    // 11000-11007
#define LAYOUT_PEN_FIRST 12000     // 12000-12011
#define LAYOUT_ERASER_FIRST 13000  // 13000-13004
#define LAYOUT_COLOUR_FIRST 14000  // 14000-14003
#define LAYOUT_SLIDER_TRACK 15000
#define LAYOUT_SLIDER_KNOB 15001
#define LAYOUT_SPOTLIGHT 16000
#define LAYOUT_CURTAIN 16001
#define LAYOUT_BLACK_SCREEN 16002
#define LAYOUT_KEYBOARD 16003
#define LAYOUT_RECORD 16004
#define LAYOUT_RECORD_PAUSE 16005
#define LAYOUT_RECORD_STOP 16006
#define LAYOUT_CALCULATOR 16007
#define LAYOUT_BAR_FIRST 20000  // 20000-20014
#define LAYOUT_PANEL_COLLAPSED 40000
#define LAYOUT_PANEL_EXPANDED 40001
#define LAYOUT_PICKER_GRID 40002
#define LAYOUT_PICKER_CELL 40003
#define LAYOUT_BAR_A_BACKGROUND 40004
#define LAYOUT_BAR_B_BACKGROUND 40005
#define LAYOUT_PEN_PRESET_FIRST 50000  // 50000-50011
