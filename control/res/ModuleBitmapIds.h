// Ids of the bitmaps that every control language module carries (the control loads them
// through the module it has bound). The toolbar button strips share the ids of their
// toolbars (MenuIds.h); the corner button and the background textures are declared in
// BitmapIds.h. Included by resource scripts, so only #define lines and comments.
//
// Bitmaps found by NAME, never to be defined as macros: "IDB_AUDIO" (100 x 100),
// "IDB_FLASH" (200 x 150), "IDB_ENDPAR" (10 x 10), "IDB_GRAPH_LINESE" (20 cells of
// 32 x 24), "IDB_GRAPH_STYLE" (13 cells of 28 x 24), "IDB_TEXTBORDER" (18 cells of
// 24 x 24), "IDB_MATHROWMAP_L0" and "IDB_MATHROWMAP_R0" (24 x 24), "IDB_MORE24" (24 x 24),
// "IDB_MORE32" (32 x 32), "IDB_ORVANTICA" (100 x 22) and the textures "IDB_BKGD01" to
// "IDB_BKGD24". The gallery strips use RGB(254, 254, 254) as their transparent colour.
#pragma once

#define IDB_TOOLBOX 1  // 16 x 15, the control's toolbox image

// Hot images of the toolbars: one 18 x 18 cell per button
#define IDB_STANDARD_BAR_HOT 201
#define IDB_FORMAT_BAR_HOT 202
#define IDB_CALC_OPERATOR_BAR_HOT 204
#define IDB_CALC_EDIT_BAR_HOT 205
#define IDB_CALC_DIGIT_BAR_HOT 206
#define IDB_PEN_BAR_HOT 208

#define IDB_SYMBOL_TABS 182         // 14 tab images of 14 x 11, white transparent
#define IDB_PANE_CLOSE 194          // 24 x 24
#define IDB_FORMULA_CATEGORIES 203  // 16 icons of 32 x 32
#define IDB_ICON_FIRST 210          // 210-223: single icons of 36 x 36
#define IDB_ICON_LAST 223

// Pen width slider of the colour buttons' drop-down grid
#define IDB_PEN_WIDTH_THUMB 7003  // 6 x 14
#define IDB_PEN_WIDTH_TRACK 7004  // 44 x 16

// Items of the popup grid chooser, 77 x 18 each: 7033-7057 without 7048
#define IDB_GRID_ITEM_FIRST 7033
#define IDB_GRID_ITEM_LAST 7057
#define IDB_TOOL_WINDOW_BACKGROUND 7048  // 103 x 255

#define IDB_CORNER_BUTTON_2 7076  // 19 x 19, beside IDB_CORNER_BUTTON (7075)
#define IDB_SPOTLIGHT_CLOSE 7077  // 19 x 19
#define IDB_SPOTLIGHT_MENU 17001  // 19 x 19
#define IDB_CURTAIN_BOTTOM 7078   // 67 x 19
#define IDB_CURTAIN_TOP 7079      // 67 x 19
#define IDB_CURTAIN_LEFT 7080     // 19 x 67
#define IDB_CURTAIN_RIGHT 7081    // 19 x 67
#define IDB_CURTAIN_CLOSE 7082    // 19 x 19

// Image strips of the document frames' palettes and galleries: 8185-8213, 8221-8231 and
// 8243-8259, cells of 24 x 24 or 32 x 32 (48 x 17 for the function strips).
#define IDB_PALETTE_SCRIPTS 8185
#define IDB_PALETTE_DECORATIONS_C 8186
#define IDB_PALETTE_DECORATIONS_B 8187
#define IDB_PALETTE_DECORATIONS_A 8188
#define IDB_PALETTE_FRACTIONS 8189
#define IDB_PALETTE_RADICALS 8190
#define IDB_PALETTE_FENCES 8191
#define IDB_PALETTE_MATRICES 8192
#define IDB_PALETTE_DIVISION 8193
#define IDB_PALETTE_LARGE_OPERATORS 8212
#define IDB_PALETTE_FUNCTIONS_C 8213
#define IDB_PALETTE_ARROWS_A 8221
#define IDB_PALETTE_MAPPINGS 8222
#define IDB_CONNECTORS 8223  // eight 24 x 24 connectors
#define IDB_BRACKETS 8224    // twelve 24 x 24 brackets; carries the word for none
#define IDB_PALETTE_BRACES 8225
#define IDB_PALETTE_SETS 8226         // 32 x 32 cells
#define IDB_CHEM_SHELLS 8228          // 32 x 32 cells
#define IDB_CHEM_TEMPLATES_2 8229     // 32 x 32 cells
#define IDB_CHEM_ELEMENTS 8230        // 32 x 32 cells
#define IDB_CHEM_TEMPLATES 8231       // 32 x 32 cells
#define IDB_CHEM_ELEMENTS_CN 8243     // 32 x 32 cells
#define IDB_CHEM_FORMULAS_FIRST 8244  // 8244-8254
#define IDB_CHEM_FORMULAS_LAST 8254
#define IDB_CHEM_VALENCE 8255
#define IDB_PALETTE_FUNCTIONS_D 8256
#define IDB_PALETTE_ARROWS_B 8257
#define IDB_PALETTE_SCRIPTS_MORE_1 8258
#define IDB_PALETTE_SCRIPTS_MORE_2 8259

// Small glyphs of the text ruler, pure green 0x00FF00 transparent (8214-8220)
#define IDB_RULER_FIRST_LINE 8215  // 9 x 7
#define IDB_RULER_LEFT 8217        // 9 x 7
#define IDB_RULER_RIGHT 8219       // 9 x 7
#define IDB_RULER_LEFT_BOX 8220    // 9 x 5

// Buttons of the playback panels, 18 x 21, 24 bits per pixel
#define IDB_PLAY_PAUSE 8232
#define IDB_PLAY_TO_START 8233
#define IDB_PLAY 8234
#define IDB_PLAY_TO_END 8235

// Wrap sides of a picture in a word document, 32 x 32 (8237-8241)
#define IDB_WRAP_RIGHT 8237
#define IDB_WRAP_LEFT 8239
#define IDB_WRAP_NONE 8240
#define IDB_WRAP_BOTH 8241

#define IDB_MENU_GLYPHS 16129  // 33 cells of 9 x 9, magenta transparent
#define IDB_SMALL_LOGO 17000   // 32 x 15

// Pictures of the UI framework, also in the host modules
#define IDB_FW_PICTURE 26567      // 70 x 39
#define IDB_FW_ARROW 30994        // 12 x 10
#define IDB_FW_GRIP_WIDE 30995    // 39 x 13
#define IDB_FW_GRIP_NARROW 30996  // 33 x 11

// The framework's cursor group (a 32 x 32 and a 16 x 16 image) in every language module
#define IDC_FW_CURSOR 30977
