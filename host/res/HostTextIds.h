// Text ids of the full-screen host, answered by GetResString of its language modules
// (DoskEng51B, DoskChn51B, DoskChns51B). An id a module does not hold gives an empty
// text, never a null pointer.
#pragma once

// Host window and notification area
#define IDS_HOST_MENU 10000
#define IDS_HOST_MINIMIZE 10001
#define IDS_HOST_PRODUCT 10002    // product name, also the tray tip
#define IDS_HOST_HELP_FILE 10003  // help file name, in the program's folder
#define IDS_HOST_SETUP 10004
#define IDS_HOST_HELP 10005
#define IDS_HOST_EXIT 10006

// Tool panel modes
#define IDS_PANEL_TOGGLE_BOARD 11000
#define IDS_PANEL_INSERT_PAGE 11001
#define IDS_PANEL_COMMON_PEN 11002
#define IDS_PANEL_ARTISTIC_PEN 11003
#define IDS_PANEL_ERASER 11004
#define IDS_PANEL_SELECT 11005
#define IDS_PANEL_RESOURCES 11006
#define IDS_PANEL_TOOLS 11007

// Pen kinds: 12000 + k for the panel's pen buttons k = 0-11
#define IDS_PEN_PENCIL 12000
#define IDS_PEN_TRANSPARENT 12001
#define IDS_PEN_ARROW_DOT_LINE 12002
#define IDS_PEN_DOT_LINE 12003
#define IDS_PEN_STRAIGHT_LINE 12004
#define IDS_PEN_STRAIGHT_DOT_LINE 12005
#define IDS_PEN_BRUSH 12006
#define IDS_PEN_PEN 12007
#define IDS_PEN_SCRUBBING_BRUSH 12008
#define IDS_PEN_THREE_COLOR 12009
#define IDS_PEN_GRAPH1 12010
#define IDS_PEN_GRAPH2 12011

// Erasers
#define IDS_ERASER_SMALL 13000
#define IDS_ERASER_BIG 13001
#define IDS_ERASER_OBJECT 13002
#define IDS_ERASER_RECTANGLE 13003
#define IDS_ERASER_CLEAR_ALL 13004

// Teaching tools
#define IDS_TOOL_SPOTLIGHT 16000
#define IDS_TOOL_CURTAIN 16001
#define IDS_TOOL_BLACK_SCREEN 16002
#define IDS_TOOL_SCREEN_KEYBOARD 16003
#define IDS_TOOL_RECORD 16004
#define IDS_TOOL_RECORD_PAUSE 16005
#define IDS_TOOL_RECORD_STOP 16006
#define IDS_TOOL_CALCULATOR 16007

// Page and zoom bars
#define IDS_BAR_PREVIOUS_PAGE 20000
#define IDS_BAR_NEXT_PAGE 20001
#define IDS_BAR_PAGE_LEFT 20002
#define IDS_BAR_PAGE_RIGHT 20003
#define IDS_BAR_PAGE_DOWN 20004
#define IDS_BAR_PAGE_UP 20005
#define IDS_BAR_REDO 20006
#define IDS_BAR_UNDO 20007
#define IDS_BAR_ZOOM_IN 20008   // held by no module: the tooltip is empty
#define IDS_BAR_ZOOM_OUT 20009  // held by no module: the tooltip is empty
#define IDS_BAR_SHAPE_RECOGNIZE 20010
#define IDS_BAR_PAGE_MOVE 20011
#define IDS_BAR_ZOOM_SELECTION 20012
#define IDS_BAR_ACTUAL_SIZE 20013
#define IDS_BAR_PAGE_BACKGROUND 20014

// Messages
#define IDS_MSG_CHECK_FILE 40006  // one %s

// Screen recording; empty in the English module
#define IDS_RECORD_SAVE_TITLE 41000
#define IDS_RECORD_FILTER 41001         // pairs of description and pattern, each NUL-ended, then an empty text
#define IDS_RECORD_FILE_IN_USE 41002    // one %s
#define IDS_RECORD_CREATE_FAILED 41003  // one %s
#define IDS_RECORD_AUDIO_BUSY 41004     // one %s

// Product
#define IDS_PRODUCT_TITLE 43012  // title of the About box
#define IDS_PRODUCT_WEB 43020
#define IDS_PRODUCT_MAIL 43021
