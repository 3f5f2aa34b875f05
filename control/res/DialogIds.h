// Dialog templates of the control's language modules and the ids of their controls.
// The dialog classes of the control create their windows from these templates through
// the bound language module and reach the controls by these ids. Plain #defines, so the
// resource scripts can include this header too.
#pragma once

// ---- Templates --------------------------------------------------------------------
#define IDD_PROPPAGE_TAVLIX 200  // property page of the control (child)
#define IDD_GRAPH_MARK 700
#define IDD_BOPOMOFO_CHOICE 702
#define IDD_FIND 707
#define IDD_REPLACE 708
#define IDD_FONT_SELECT 709
#define IDD_MATH_FUNCTION 715
#define IDD_COLUMN_MAPPING 716
#define IDD_INSERT_DATE 717
#define IDD_INSERT_MATRIX 718
#define IDD_MULTI_MAPPING 719
#define IDD_ROW_MAPPING 720
#define IDD_POPUP_GRID 730  // cells drawn by the control
#define IDD_AUDIO_INFO 731
#define IDD_FLC_PLAY 733
#define IDD_PLAYBACK_PANEL 734  // carried, never opened by the control
#define IDD_CHAR_STROKES 735
#define IDD_STROKE_ORDER 736
#define IDD_INSERT_STROKE 737
#define IDD_VIDEO_PLAY 739
#define IDD_CELL_BORDER 743
#define IDD_SPLIT_CELL 744
#define IDD_DRAWING_PROPS 766
#define IDD_TABLE_PROPS 768
#define IDD_COLOR_PICK 780
#define IDD_HATCH_PICK 781
#define IDD_AUTO_COLOR_PICK 782
#define IDD_GALLERY_GRID 2105  // cells drawn by the control
#define IDD_VIDEO_CAPTURE 2110
// The framework's standard dialog for choosing the type of a new document; carried by
// every language module, control and host alike.
#define IDD_NEW_TYPE 30721

// ---- Controls ---------------------------------------------------------------------
// IDOK (1) and IDCANCEL (2) are the platform's; "Return" and "Close" buttons use them.

// 30721 new document type
#define IDC_NEW_TYPE_LIST 100

// 700 graph mark
#define IDC_MARK1 51051
#define IDC_MARK2 51052
#define IDC_MARK3 51053
#define IDC_MARK4 51054
#define IDC_MARK_SETUP 51055
#define IDC_MARK_CLEAR 51056

// 702 bopomofo choice
#define IDC_BOPOMOFO_LIST 1150

// 707 find, 708 replace
#define IDC_FIND_TEXT 1270
#define IDC_FIND_NEXT 1271
#define IDC_REPLACE_FIND_TEXT 1280
#define IDC_REPLACE_FIND 1281
#define IDC_REPLACE_ONE 1282
#define IDC_REPLACE_ALL 1283
#define IDC_REPLACE_WITH 1284

// 709 font select
#define IDC_FONT_FACE 1300
#define IDC_FONT_SIZE 1302
#define IDC_FONT_BOLD 1303
#define IDC_FONT_ITALIC 1304
#define IDC_FONT_UNDERLINE_SINGLE 1305
#define IDC_FONT_UNDERLINE_DOUBLE 1306
#define IDC_FONT_UNDERLINE_DOT 1307
#define IDC_FONT_PREVIEW 1308

// 715 mathematic function: line k (0-11) has push button FIRST_BUTTON + k and check
// box FIRST_RULE + k
#define IDC_FUNCTION_LINES 1380
#define IDC_FUNCTION_FIRST_BUTTON 1381
#define IDC_FUNCTION_FIRST_RULE 1401
#define FUNCTION_LINE_COUNT 12

// 716 one-to-many mapping by columns: connection k (0-7) is FIRST + k
#define IDC_COLMAP_COLUMNS 1420
#define IDC_COLMAP_FIRST 1421
#define IDC_COLMAP_RECT_BOX 1429

// 717 insert date: radio FIRST_STYLE + k stands for date style k + 1 (1-9)
#define IDC_DATE_FIRST_STYLE 1440
#define DATE_STYLE_COUNT 9
#define IDC_DATE_AUTO_REFRESH 1449

// 718 insert matrix
#define IDC_MATRIX_ALIGN_LEFT 1450
#define IDC_MATRIX_ALIGN_CENTER 1451
#define IDC_MATRIX_ALIGN_RIGHT 1452
#define IDC_MATRIX_ROWS 1453
#define IDC_MATRIX_COLUMNS 1454
#define IDC_MATRIX_SAME_WIDTH 1455
#define IDC_MATRIX_BRACKET_NONE 1456
#define IDC_MATRIX_BRACKET_BARS 1457
#define IDC_MATRIX_BRACKET_SQUARE 1458
#define IDC_MATRIX_BRACKET_ROUND 1459

// 719 many-to-many mapping
#define IDC_MULTIMAP_FIRST_LINE 1470
#define IDC_MULTIMAP_SECOND_LINE 1471

// 720 one-to-many mapping by rows: left kind k is LEFT + k, right kind k is RIGHT + k
#define IDC_ROWMAP_ROWS 1480
#define IDC_ROWMAP_LEFT 1481
#define IDC_ROWMAP_RIGHT 1487

// 731 audio information
#define IDC_AUDIO_SLIDER 1720
#define IDC_AUDIO_CURRENT 1721
#define IDC_AUDIO_DURATION 1722

// 733 animation-file playback
#define IDC_FLC_ORIGINAL 1730
#define IDC_FLC_ENLARGE 1731
#define IDC_FLC_START_BOX 1732
#define IDC_FLC_END_BOX 1733
#define IDC_FLC_CURRENT_BOX 1734
#define IDC_FLC_DURATION_BOX 1735
#define IDC_FLC_PLAY 1736
#define IDC_FLC_STOP 1737
#define IDC_FLC_HOME 1738
#define IDC_FLC_END 1739
#define IDC_FLC_SLIDER 1740
#define IDC_FLC_PREVIEW 1741
#define IDC_FLC_START 1742
#define IDC_FLC_END_FRAME 1743
#define IDC_FLC_CURRENT 1744
#define IDC_FLC_DURATION 1745

// 734 playback panel
#define IDC_PLAYBACK_PREVIEW 1750

// 735 character strokes
#define IDC_STROKES_CHAR 1810
#define IDC_STROKES_LIST 1811
#define IDC_STROKES_PREVIEW 1812

// 736 stroke-order animation
#define IDC_ORDER_PREVIEW 1800
#define IDC_ORDER_PLAY 1801
#define IDC_ORDER_PAUSE 1802
#define IDC_ORDER_HOME 1803
#define IDC_ORDER_END 1804
#define IDC_ORDER_SLIDER 1805

// 737 insert stroke animation
#define IDC_STROKE_CHAR 1820
#define IDC_STROKE_LIST 1821
#define IDC_STROKE_PREVIEW 1822
#define IDC_STROKE_SLIDER 1823
#define IDC_STROKE_PLAY 1824
#define IDC_STROKE_PAUSE 1825
#define IDC_STROKE_HOME 1826
#define IDC_STROKE_END 1827
#define IDC_STROKE_FINISHED_COLOR 1828
#define IDC_STROKE_CURRENT_COLOR 1829
#define IDC_STROKE_UNFINISHED_COLOR 1830
#define IDC_STROKE_FREQUENCY 1831
#define IDC_STROKE_TIMES 1832

// 739 video playback
#define IDC_VIDEO_ORIGINAL 1870
#define IDC_VIDEO_ENLARGE 1871
#define IDC_VIDEO_START_BOX 1872
#define IDC_VIDEO_END_BOX 1873
#define IDC_VIDEO_CURRENT_BOX 1874
#define IDC_VIDEO_DURATION_BOX 1875
#define IDC_VIDEO_PLAY 1877
#define IDC_VIDEO_STOP 1878
#define IDC_VIDEO_HOME 1879
#define IDC_VIDEO_END 1880
#define IDC_VIDEO_SLIDER 1881
#define IDC_VIDEO_PREVIEW 1882
#define IDC_VIDEO_START 1883
#define IDC_VIDEO_END_TIME 1884
#define IDC_VIDEO_CURRENT 1885
#define IDC_VIDEO_DURATION 1886

// 743 cell borders
#define IDC_BORDER_STYLE 1930
#define IDC_BORDER_BAR_TOP 1931
#define IDC_BORDER_BAR_HORZ 1932
#define IDC_BORDER_BAR_BOTTOM 1933
#define IDC_BORDER_BAR_LEFT 1934
#define IDC_BORDER_BAR_RIGHT 1935
#define IDC_BORDER_BAR_VERT_UPPER 1936
#define IDC_BORDER_BAR_VERT_LOWER 1937
#define IDC_BORDER_COLOR 1938
#define IDC_BORDER_ALL 1939
#define IDC_BORDER_OUTER 1940
#define IDC_BORDER_ALL_HLINES 1941
#define IDC_BORDER_UPPER_BOTTOM 1942
#define IDC_BORDER_HORIZONTALS 1943
#define IDC_BORDER_ALL_VLINES 1944
#define IDC_BORDER_LEFT_RIGHT 1945
#define IDC_BORDER_VERTICALS 1946
#define IDC_BORDER_UPPER 1947
#define IDC_BORDER_LEFT 1948
#define IDC_BORDER_BOTTOM 1949
#define IDC_BORDER_RIGHT 1950

// 744 split cell
#define IDC_SPLIT_ROWS 1960
#define IDC_SPLIT_COLUMNS 1961

// 766 drawing properties: wrap side k (0 none, 1 left, 2 right, 3 both) is FIRST + k
#define IDC_DRAWING_WRAP_FIRST 1321
// 768 table properties
#define IDC_TABLE_COMMENT 1921
#define IDC_TABLE_WRAP_FIRST 1922

// 780, 781, 782 colour pickers: palette entry i (0-63) is cell FIRST + i
#define IDC_COLOR_CELL_FIRST 5001
#define COLOR_CELL_COUNT 64
#define IDC_COLOR_AUTO 5240  // 782
#define IDC_COLOR_NONE 5242  // 782
// 781 fill styles, in this order: NULL, SOLID, HORZ, VERT, CROSS, FDIAG, BDIAG, DIAG
#define IDC_HATCH_FIRST 5242
#define HATCH_BUTTON_COUNT 8

// 2110 video capture
#define IDC_CAPTURE_GRAB 8401
#define IDC_CAPTURE_PREVIEW 8402

// ---- Initial list data --------------------------------------------------------------
// A template's list items are carried as a resource of type RT_DLGINIT under the
// template's id: records of (u16 control id, u16 message, u32 byte count, that many
// bytes of 8-bit text ending in a NUL), closed by a u16 zero. The message is
// DLGINIT_CB_ADDSTRING for a combo box item; the dialog base adds the items in record
// order when it creates the dialog.
#define RT_DLGINIT_ID 240
#define DLGINIT_CB_ADDSTRING 0x0403
