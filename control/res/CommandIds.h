// Command ids of the control's menus, accelerators and toolbars. The language modules
// carry the resources that use them; the frames handle them. Plain #defines so that the
// resource scripts can include this header too.
#pragma once

// Help and view
#define ID_HELP_HOW_TO_USE          32772
// The calculator's key commands are the ID_CALC_ ids at the end of this file, well away from this
// view command.
#define ID_VIEW_CALCULATOR          32776

// Pen bar
#define ID_PEN_MODE                 32785
// The pen bar's tools and settings take consecutive ids 33010 to 33016, while ID_PEN_MODE sits
// apart at 32785 among the help and view commands.
#define ID_PEN_PENCIL               33010
#define ID_PEN_TRANSPARENT          33011
#define ID_PEN_ERASER               33012
// Colour and colour-pick are separate commands here, as for text, line and fill below; the text
// pair puts the _PICK id after the colour, the line and fill pairs put it first.
#define ID_PEN_COLOR                33013
#define ID_PEN_COLOR_PICK           33014
#define ID_PEN_SIZE                 33015
#define ID_PEN_RECOGNIZE            33016

// Character and paragraph formatting
#define ID_FORMAT_FONT              34000
// Formatting ids go in steps of ten per kind: bold and italic at 34020, underline at 34030, text
// colour at 34040, spacing at 34050, alignment at 34060, vertical alignment at 34070 and indents
// at 34080.
#define ID_FORMAT_BOLD              34020
#define ID_FORMAT_ITALIC            34021
#define ID_FORMAT_UNDERLINE         34030
// The three underline styles follow the plain underline command directly, from 34031 to 34033.
#define ID_FORMAT_UNDERLINE_SINGLE  34031
#define ID_FORMAT_UNDERLINE_DOUBLE  34032
#define ID_FORMAT_UNDERLINE_DOT     34033
#define ID_FORMAT_TEXT_COLOR        34040
#define ID_FORMAT_TEXT_COLOR_PICK   34041
#define ID_FORMAT_SPACE_1_4         34050
// The five spacing choices take 34050 to 34054 in the order of the names.
#define ID_FORMAT_SPACE_1_2         34051
#define ID_FORMAT_SPACE_3_4         34052
#define ID_FORMAT_SPACE_SINGLE      34053
#define ID_FORMAT_SPACE_1_5         34054
#define ID_FORMAT_ALIGN_JUSTIFY     34060
#define ID_FORMAT_ALIGN_LEFT        34061
#define ID_FORMAT_ALIGN_CENTER      34062
#define ID_FORMAT_ALIGN_RIGHT       34063
#define ID_FORMAT_VALIGN_TOP        34070
#define ID_FORMAT_VALIGN_CENTER     34071
#define ID_FORMAT_VALIGN_BOTTOM     34072
#define ID_FORMAT_INDENT_INCREASE   34080
// Five increase and decrease pairs fill 34080 to 34089, each increase followed directly by its
// decrease.
#define ID_FORMAT_INDENT_DECREASE   34081
#define ID_FORMAT_HEADER_INDENT_INC 34082
#define ID_FORMAT_HEADER_INDENT_DEC 34083
#define ID_FORMAT_INDENT_INC        34084
#define ID_FORMAT_INDENT_DEC        34085
#define ID_FORMAT_LEFT_INDENT_INC   34086
#define ID_FORMAT_LEFT_INDENT_DEC   34087
#define ID_FORMAT_RIGHT_INDENT_INC  34088
#define ID_FORMAT_RIGHT_INDENT_DEC  34089

// File, edit and page
#define ID_FILE_NEW_DOCUMENT        35000
// File and page ids count from 35000; ID_WHITEBOARD_PICKED_IMAGE takes 35009 though it stands with
// the page commands, and 35005 is not used in this list.
#define ID_FILE_NEW_PRESENTATION    35001
#define ID_WHITEBOARD_NEW_PAGE      35002
#define ID_WHITEBOARD_BLANK_PAGE    35003
#define ID_WHITEBOARD_IMAGE_PAGE    35004
#define ID_WHITEBOARD_PICKED_IMAGE  35009
#define ID_FILE_EXPORT_DOC          35006
#define ID_FILE_EXPORT_PDF          35007
#define ID_FILE_EXPORT_HTML         35008
#define ID_EDIT_DELETE_SELECTION    35010
#define ID_EDIT_SELECT_ALL_OBJECTS  35011
#define ID_FILE_EXIT                35012
// Page commands take 35020 to 35025: insert, delete, then the four moves from first to last.
#define ID_PAGE_INSERT              35020
#define ID_PAGE_DELETE              35021
#define ID_PAGE_FIRST               35022
#define ID_PAGE_PREVIOUS            35023
#define ID_PAGE_NEXT                35024
#define ID_PAGE_LAST                35025

// Windows menu: the capture item and one slot per open document frame
#define ID_WINDOW_DESKTOP_CAPTURE   35040
// Twenty document slots from 35041 to 35060: the n-th open frame takes ID_WINDOW_DOCUMENT_FIRST +
// n - 1, so the third is 35043, and code that walks the range must stop at
// ID_WINDOW_DOCUMENT_LAST.
#define ID_WINDOW_DOCUMENT_FIRST    35041
#define ID_WINDOW_DOCUMENT_LAST     35060
// The second range of twenty, 35061 to 35080, starts directly after the first, so neither range
// can grow without moving the other.
#define ID_WINDOW_SHOW_FIRST        35061
#define ID_WINDOW_SHOW_LAST         35080

// View
#define ID_VIEW_RESOURCE_BROWSER    35101
#define ID_VIEW_STANDARD_TOOLBAR    35103
#define ID_VIEW_RULER               35104
#define ID_VIEW_SYMBOL_PANEL        35105
#define ID_VIEW_DRAWING_RULER       35106
// Zoom ids run from the largest factor at 35110 to the smallest at 35119; 35120 is left out before
// ID_VIEW_ACTUAL_SIZE.
#define ID_VIEW_ZOOM_400            35110
#define ID_VIEW_ZOOM_300            35111
#define ID_VIEW_ZOOM_250            35112
#define ID_VIEW_ZOOM_200            35113
#define ID_VIEW_ZOOM_150            35114
#define ID_VIEW_ZOOM_125            35115
#define ID_VIEW_ZOOM_100            35116
#define ID_VIEW_ZOOM_75             35117
#define ID_VIEW_ZOOM_50             35118
#define ID_VIEW_ZOOM_25             35119
#define ID_VIEW_ACTUAL_SIZE         35121
#define ID_VIEW_BEST_FIT            35122

// The spotlight's menu: the sheet's five shades, then the hole's two shapes
#define ID_SHADE_OPAQUE             35200
// The five shades take 35200 to 35204 from opaque to transparent, so a shade's position is its id
// minus ID_SHADE_OPAQUE (ID_SHADE_MIDDLE gives 2); the two shapes follow at 35210 and 35211.
#define ID_SHADE_PARTIAL_OPAQUE     35201
#define ID_SHADE_MIDDLE             35202
#define ID_SHADE_PARTIAL_TRANSPARENT 35203
#define ID_SHADE_TRANSPARENT        35204
#define ID_SHADE_RECTANGLE          35210
#define ID_SHADE_ELLIPSE            35211

// Date field and phonetic annotation of the active text
#define ID_INSERT_DATE              36983
// The four phonetic annotation commands take 36991 to 36994, apart from the date field at 36983.
#define ID_PINYIN_ADD               36991
#define ID_PINYIN_REMOVE            36992
#define ID_PINYIN_SHOW              36993
#define ID_PINYIN_HIDE              36994

// Insert and object formatting
#define ID_INSERT_PICTURE           50501
// Insert commands lie between 50501 and 50509 and object commands start at 51001; the ids skipped
// in both ranges are not used here.
#define ID_INSERT_STROKE_ANIMATION  50504
#define ID_INSERT_TABLE             50505
#define ID_INSERT_TEXT_BOX          50509
#define ID_OBJECT_PROPERTIES        51001
#define ID_OBJECT_GROUP             51003
#define ID_OBJECT_UNGROUP           51004
#define ID_OBJECT_BRING_FORWARD     51005
#define ID_OBJECT_SEND_BACKWARD     51006
#define ID_OBJECT_BRING_TO_TOP      51007
#define ID_OBJECT_SEND_TO_BOTTOM    51008
// The six alignment commands take 51009 to 51014, then the table commands start at 51020.
#define ID_ALIGN_LEFT               51009
#define ID_ALIGN_RIGHT              51010
#define ID_ALIGN_TOP                51011
#define ID_ALIGN_BOTTOM             51012
#define ID_ALIGN_HCENTER            51013
#define ID_ALIGN_VCENTER            51014
#define ID_TABLE_INSERT_ROW         51020
#define ID_TABLE_INSERT_COLUMN      51021
#define ID_TABLE_DELETE_ROW         51022
#define ID_TABLE_DELETE_COLUMN      51023
#define ID_TABLE_MERGE_CELLS        51026
#define ID_TABLE_SPLIT_CELL         51027
#define ID_TABLE_BORDER             51028
#define ID_OBJECT_LINE_COLOR_PICK   51040
#define ID_OBJECT_LINE_COLOR        51042
#define ID_OBJECT_FILL_COLOR_PICK   51043
#define ID_OBJECT_FILL_COLOR        51045
#define ID_OBJECT_SHADOW            51048
#define ID_OBJECT_GRAPH_MARK        51050
#define ID_OBJECT_LINE_STYLE        51060
#define ID_TEXT_BORDER              51080
#define ID_SAME_WIDTH               51100
#define ID_SAME_HEIGHT              51101
#define ID_SAME_SIZE                51102
#define ID_OBJECT_LINE_CAP          51110

// The framework's standard file and edit commands (the framework may define them too;
// the values are the same).
#ifndef ID_FILE_OPEN
#define ID_FILE_OPEN                57601
#endif
#ifndef ID_FILE_CLOSE
// Inside each guard the value here only takes effect when no header included earlier has defined
// the name.
#define ID_FILE_CLOSE               57602
#endif
#ifndef ID_FILE_SAVE
#define ID_FILE_SAVE                57603
#endif
#ifndef ID_FILE_SAVE_AS
#define ID_FILE_SAVE_AS             57604
#endif
#ifndef ID_EDIT_COPY
#define ID_EDIT_COPY                57634
#endif
#ifndef ID_EDIT_CUT
#define ID_EDIT_CUT                 57635
#endif
#ifndef ID_EDIT_FIND
#define ID_EDIT_FIND                57636
#endif
#ifndef ID_EDIT_PASTE
#define ID_EDIT_PASTE               57637
#endif
#ifndef ID_EDIT_REPLACE
#define ID_EDIT_REPLACE             57641
#endif
#ifndef ID_EDIT_UNDO
#define ID_EDIT_UNDO                57643
#endif
#ifndef ID_EDIT_REDO
#define ID_EDIT_REDO                57644
#endif

// Calculator: keys insert their character at the caret of the calculator's formula.
#define ID_CALC_DIGIT_0             60300
// The ten digit keys are ID_CALC_DIGIT_0 plus the digit, 60300 to 60309, so digit 7 is 60307 and
// subtracting 60300 gives the digit back.
#define ID_CALC_DIGIT_1             60301
#define ID_CALC_DIGIT_2             60302
#define ID_CALC_DIGIT_3             60303
#define ID_CALC_DIGIT_4             60304
#define ID_CALC_DIGIT_5             60305
#define ID_CALC_DIGIT_6             60306
#define ID_CALC_DIGIT_7             60307
#define ID_CALC_DIGIT_8             60308
#define ID_CALC_DIGIT_9             60309
#define ID_CALC_POINT               60310
#define ID_CALC_PI                  60311
#define ID_CALC_PERCENT             60312
// Operators start at 60320, editing and caret moves at 60340, modes at 60350, and exit and copying
// at 60360; the ids between these groups are not used.
#define ID_CALC_PLUS                60320
#define ID_CALC_TIMES               60321
#define ID_CALC_MINUS               60322
#define ID_CALC_DIVIDE              60323
#define ID_CALC_FRACTION            60324
#define ID_CALC_SQUARE              60325
#define ID_CALC_CUBE                60326
#define ID_CALC_PARENTHESES         60327
#define ID_CALC_BRACKETS            60328
#define ID_CALC_DELETE              60340
#define ID_CALC_BACK                60341
#define ID_CALC_CLEAR               60342
#define ID_CALC_CALCULATE           60343
#define ID_CALC_HOME                60344
#define ID_CALC_END                 60345
#define ID_CALC_LEFT                60346
#define ID_CALC_RIGHT               60347
#define ID_CALC_UP                  60348
#define ID_CALC_DOWN                60349
#define ID_CALC_MODE_NONE           60350
#define ID_CALC_DECIMAL             60351
#define ID_CALC_FRACTIONAL          60352
#define ID_CALC_FORMULA             60353
#define ID_CALC_DIAGRAM             60354
#define ID_CALC_EXIT                60360
#define ID_CALC_COPY                60361
#define ID_CALC_COPY_TO_DOCUMENT    60362
