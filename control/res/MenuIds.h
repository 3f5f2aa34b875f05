// Ids of the menus, accelerator tables and toolbars that the control's frames load from
// the bound language module.
#pragma once

// Menus
#define IDR_CALC_MENU 128        // menu bar of the calculator frame
#define IDR_TEXT_COLOR_MENU 600  // one pop-up with the text colour item
#define IDR_WORD_FRAME 602       // menu bar of the word-document frame
#define IDR_SHOW_FRAME 603       // menu bar of the presentation and whiteboard frame

// Accelerator tables; the three are identical. 602 and 603 share their ids with the
// frames' menus.
#define IDR_MAIN_ACCEL 601
#define IDR_WORD_FRAME_ACCEL 602
#define IDR_SHOW_FRAME_ACCEL 603

// Toolbar resources (resource type 241: version, button width, button height, count,
// then the command ids with 0 for a separator). Each has a bitmap of the same id with
// one 18 x 18 cell per button.
#define RT_TOOLBAR_RESOURCE 241
#define TOOLBAR_BUTTON_SIZE 18
#define IDR_CALC_EDIT_BAR 140
#define IDR_CALC_DIGIT_BAR 141
#define IDR_CALC_OPERATOR_BAR 142
#define IDR_STANDARD_BAR 400
#define IDR_FORMAT_BAR 401
#define IDR_PEN_BAR 402
