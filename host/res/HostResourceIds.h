// Resources of the full-screen host's language modules: the menu, the two dialogs and
// their controls, the icons and the commands of the menu. The host loads the menu and
// the dialogs while the module is its resource source. Plain #defines, so the resource
// scripts can include this header too.
#pragma once

// Menu 2000: one pop-up "File". Its Export sub-menu stands at position 5, its Window
// sub-menu at position 7.
#define IDR_HOST_MENU 2000
#define HOST_MENU_EXPORT_POSITION 5
#define HOST_MENU_WINDOW_POSITION 7

// Commands of menu 2000
#define ID_HOST_FILE_OPEN 57601
#define ID_HOST_FILE_CLOSE 57602
#define ID_HOST_FILE_SAVE 57603
#define ID_HOST_FILE_SAVE_AS 57604
#define ID_HOST_EXIT 54000
#define ID_HOST_ABOUT 54100
#define ID_HOST_HELP 54200
#define ID_HOST_EXPORT_DOC 54300
#define ID_HOST_EXPORT_HTML 54301
#define ID_HOST_EXPORT_PDF 54302
// Window list: the whiteboard, then twenty slots for word documents and twenty for
// presentations, whose placeholder texts the host replaces by document names.
#define ID_HOST_WINDOW_BOARD 55000
#define ID_HOST_WINDOW_WORD_FIRST 55001
#define ID_HOST_WINDOW_SHOW_FIRST 55021
#define HOST_WINDOW_SLOTS 20

// Icons
#define IDI_HOST_MAIN 2000  // differs between the modules
#define IDI_HOST_ABOUT 2006

// About box
#define IDD_HOST_ABOUT 2100
#define IDC_ABOUT_TITLE 8000  // filled from text 43012
#define IDC_ABOUT_MAIL 8001
#define IDC_ABOUT_WEB 8002

// Setup of recording and start-up
#define IDD_HOST_SETUP 2103
#define IDC_SETUP_VIDEO 8300
#define IDC_SETUP_FPS1 8301
#define IDC_SETUP_FPS3 8302
#define IDC_SETUP_FPS5 8303
#define IDC_SETUP_FPS10 8304
#define IDC_SETUP_FPS15 8305
#define IDC_SETUP_AUDIO 8310
#define IDC_SETUP_MP3 8311
#define IDC_SETUP_ADPCM 8312
#define IDC_SETUP_PCM 8313
#define IDC_SETUP_AUTO_MODE 8320
#define IDC_SETUP_MANUAL_MODE 8321

// The framework's cursor group (control/res/ModuleBitmapIds.h) takes these image ids in the
// host modules.
#define HOST_CURSOR_IMAGE_FIRST 5
