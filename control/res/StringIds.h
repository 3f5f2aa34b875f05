// Ids of the texts that a control language module answers through GetResString, and of
// the string-table entries it carries besides the command prompts (whose ids are the
// command ids of CommandIds.h). Every module answers the same text ids; any other id gives
// an empty text.
#pragma once

// String table
#define IDS_CONTROL_TYPE_NAME        1    // the control's type name
// Ids 1, 2 and 200 sit in the string table beside the command prompts, which use the command ids
// of CommandIds.h, so a command id must not take any of these three numbers.
#define IDS_CONTROL_PROPPAGE_NAME    2    // the name of its property page
// 200 is also the number of the property page template IDD_PROPPAGE_TAVLIX; the two do not clash
// because a string and a dialog template are looked up under different resource types.
#define IDS_CONTROL_PROPPAGE_CAPTION 200  // the caption of the property page

// Texts of GetResString

// Editing and search
#define IDS_CUT                            20100
// The editing and search texts run 20100-20109 without a gap; 20110-20119 are unassigned in this
// header.
#define IDS_COPY                           20101
#define IDS_PASTE                          20102
#define IDS_CLONE                          20103
#define IDS_DELETE                         20104
#define IDS_SELECT_ALL                     20105
#define IDS_SEARCH_AT_END                  20106
#define IDS_SEARCH_NOT_FOUND               20107
#define IDS_REPLACE_FINISHED               20108
#define IDS_REPLACE_NOT_FOUND              20109

// Page list
#define IDS_PAGE_INSERT                    20120
// Page list texts take 20120-20125, leaving 20126-20129 free before the file group.
#define IDS_PAGE_DELETE                    20121
#define IDS_PAGE_RENAME                    20122
#define IDS_PAGE_FIRST_NAME                20123
#define IDS_PAGE_NAME                      20124
#define IDS_PAGE_DELETE_CONFIRM            20125

// Files, file dialogs and document names
#define IDS_OPEN_FILE_DOTS                 20130
#define IDS_SAVE                           20131
#define IDS_SAVE_AS                        20132
#define IDS_CLOSE                          20133
#define IDS_EXPORT_WORD_DOCUMENT           20134
#define IDS_EXPORT_HTML_DOCUMENT           20135
#define IDS_EXPORT_PDF_DOCUMENT            20136
#define IDS_PAGE_INSERT_BLANK              20137
#define IDS_PAGE_INSERT_IMAGE              20138
#define IDS_PAGE_INSERT_SELECTED_IMAGE     20139
// These IDS_FILTER_* ids (20140, 20142, 20144, 20150, 20152, 20154) are separate entries from
// IDS_FILTER_PICTURES (20600) in the pictures group.
#define IDS_FILTER_ALL_DOCUMENTS           20140
#define IDS_OPEN_FILE_TITLE                20141
#define IDS_FILTER_ALL_IMAGES              20142
#define IDS_INSERT_IMAGE                   20143
#define IDS_FILTER_QIV                     20144
#define IDS_DOCUMENT_NAME                  20145
#define IDS_PRESENTATION_NAME              20146
#define IDS_WHITEBOARD                     20147
#define IDS_SAVE_MODIFIED                  20148
#define IDS_FILE_ALREADY_OPEN              20149
#define IDS_FILTER_DOC                     20150
// Each export has a filter and a title side by side (DOC 20150/20151, PDF 20152/20153, HTML
// 20154/20155), apart from the export menu texts at 20134-20136.
#define IDS_EXPORT_DOC_TITLE               20151
#define IDS_FILTER_PDF                     20152
#define IDS_EXPORT_PDF_TITLE               20153
#define IDS_FILTER_HTML                    20154
#define IDS_EXPORT_HTML_TITLE              20155
// IDS_PAGE_NUMBER closes the file group at 20156; IDS_PAGE_OF_TOTAL (20883) is a separate text in
// the side-pane group.
#define IDS_PAGE_NUMBER                    20156

// Help file name
#define IDS_HELP_FILE                      20200

// Text formatting
#define IDS_FONT                           20320
#define IDS_BOLD                           20321
#define IDS_ITALIC                         20322
#define IDS_UNDERLINE_SINGLE               20323
#define IDS_UNDERLINE_DOUBLE               20324
#define IDS_UNDERLINE_DOT                  20325
#define IDS_UNDERLINE                      20326
// The five spacing choices 20327-20331 come just before IDS_LINE_SPACE (20332); underline
// (20323-20326), paragraph alignment (20333-20337) and indent (20342-20350) follow the same order
// of choices first, group name last.
#define IDS_SPACE_1_4                      20327
#define IDS_SPACE_1_2                      20328
#define IDS_SPACE_3_4                      20329
#define IDS_SPACE_SINGLE                   20330
#define IDS_SPACE_1_5                      20331
#define IDS_LINE_SPACE                     20332
#define IDS_ALIGN_JUSTIFY                  20333
#define IDS_ALIGN_LEFT                     20334
#define IDS_ALIGN_CENTER                   20335
#define IDS_ALIGN_RIGHT                    20336
#define IDS_PARAGRAPH_ALIGN                20337
#define IDS_VALIGN_TOP                     20338
#define IDS_VALIGN_CENTER                  20339
#define IDS_VALIGN_BOTTOM                  20340
#define IDS_VERTICAL_LAYOUT                20341
#define IDS_HEADER_INDENT_INC              20342
#define IDS_HEADER_INDENT_DEC              20343
#define IDS_INDENT_INC                     20344
#define IDS_INDENT_DEC                     20345
#define IDS_LEFT_INDENT_INC                20346
#define IDS_LEFT_INDENT_DEC                20347
#define IDS_RIGHT_INDENT_INC               20348
#define IDS_RIGHT_INDENT_DEC               20349
#define IDS_INDENT                         20350
#define IDS_CHARACTER_PROPERTIES           20351
// IDS_COLOR (20352) is a different entry from IDS_BAR_COLOR (20880), IDS_LINE_COLOR (20654) and
// IDS_FILL_COLOR (20655); changing one text leaves the others as they are.
#define IDS_COLOR                          20352
#define IDS_BORDER                         20360
#define IDS_UP                             20361
#define IDS_DOWN                           20362
// IDS_OVERFLOW_WARNING stands alone at 20370; 20363-20369 and 20371-20599 are unassigned in this
// header.
#define IDS_OVERFLOW_WARNING               20370

// Pictures and media
#define IDS_FILTER_PICTURES                20600
#define IDS_INSERT_PICTURE                 20601
// IDS_TRANSPARENT (20602) and IDS_ZOOM_BY_RATIO (20603) have look-alikes IDS_BAR_TRANSPARENT
// (20878) and IDS_BAR_ZOOM_BY_RATIO (20879); all four are separate entries that each module must
// carry.
#define IDS_TRANSPARENT                    20602
#define IDS_ZOOM_BY_RATIO                  20603
#define IDS_PLAY                           20610
#define IDS_MEDIA_CLOSE                    20611

// Object property titles and table commands
#define IDS_AUDIO_PROPERTIES               20620
// The ten property titles run 20620-20629 and the table commands continue at 20630 with no free id
// between them; IDS_TABLE_PROPERTIES sits at 20638 among the table texts rather than with these
// titles.
#define IDS_FLC_PROPERTIES                 20621
#define IDS_CHART_PROPERTIES               20622
#define IDS_DRAWING_PROPERTIES             20623
#define IDS_FLASH_PROPERTIES               20624
#define IDS_PICTURE_PROPERTIES             20625
#define IDS_STROKE_PROPERTIES              20626
#define IDS_VIDEO_PROPERTIES               20627
#define IDS_COMPONENT_PROPERTIES           20628
#define IDS_TEXT_PROPERTIES                20629
#define IDS_TABLE_INSERT_ROW               20630
#define IDS_TABLE_INSERT_COLUMN            20631
#define IDS_TABLE_DELETE_ROW               20632
#define IDS_TABLE_DELETE_COLUMN            20633
#define IDS_TABLE_MERGE_CELLS              20634
#define IDS_TABLE_SPLIT_CELL               20635
#define IDS_TABLE_BORDER                   20636
// IDS_NONE falls inside the table range 20630-20638 though nothing in its name ties it to tables.
#define IDS_NONE                           20637
#define IDS_TABLE_PROPERTIES               20638

// Text boxes
#define IDS_TEXT_BORDER                    20640
// The text-box texts fill 20640-20647: border texts at 20640 and 20644, three same-size choices at
// 20641-20643 and three board texts at 20645-20647.
#define IDS_SAME_SIZE                      20641
#define IDS_SAME_WIDTH                     20642
#define IDS_SAME_HEIGHT                    20643
#define IDS_TEXT_BORDER_PROPERTIES         20644
#define IDS_TEXT_BOARD_COLOR               20645
#define IDS_TEXT_BOARD_FILL                20646
#define IDS_TEXT_BOARD_STYLE               20647

// Shape points and lines
#define IDS_POINT_INSERT                   20650
// Point texts 20650-20653 and line texts 20654-20659 form one run with no gap, ended by
// IDS_DRAWING_MARK.
#define IDS_POINT_DELETE                   20651
#define IDS_POINT_LINEAR                   20652
#define IDS_POINT_CURVE                    20653
#define IDS_LINE_COLOR                     20654
#define IDS_FILL_COLOR                     20655
#define IDS_SHADOW_COLOR                   20656
#define IDS_LINE_STYLE                     20657
#define IDS_LINE_CAP                       20658
#define IDS_DRAWING_MARK                   20659

// Sample chart data
#define IDS_CHART_LEGEND                   20670
// The sample chart ids keep fixed offsets: IDS_CHART_CATEGORY_n is 20671 + n for n 1-4 and
// IDS_CHART_SERIES_n is 20675 + n for n 1-3, so a fifth category at 20676 would collide with
// IDS_CHART_SERIES_1.
#define IDS_CHART_TITLE                    20671
#define IDS_CHART_CATEGORY_1               20672
#define IDS_CHART_CATEGORY_2               20673
#define IDS_CHART_CATEGORY_3               20674
#define IDS_CHART_CATEGORY_4               20675
#define IDS_CHART_SERIES_1                 20676
#define IDS_CHART_SERIES_2                 20677
#define IDS_CHART_SERIES_3                 20678

// Object arrangement
#define IDS_OBJECT_PROPERTIES              20700
// Arrangement texts run 20700-20714: grouping at 20701-20702, layering at 20703-20707 with
// IDS_LAYER last, alignment at 20708-20714 with IDS_ALIGN last.
#define IDS_GROUP                          20701
#define IDS_UNGROUP                        20702
#define IDS_BRING_FORWARD                  20703
#define IDS_SEND_BACKWARD                  20704
#define IDS_BRING_TO_TOP                   20705
#define IDS_SEND_TO_BOTTOM                 20706
#define IDS_LAYER                          20707
// The edge and centre alignment ids 20708-20713 are separate from the paragraph alignment ids
// IDS_ALIGN_LEFT to IDS_ALIGN_RIGHT (20334-20336).
#define IDS_ALIGN_LEFT_EDGES               20708
#define IDS_ALIGN_RIGHT_EDGES              20709
#define IDS_ALIGN_HCENTERS                 20710
#define IDS_ALIGN_TOP_EDGES                20711
#define IDS_ALIGN_BOTTOM_EDGES             20712
#define IDS_ALIGN_VCENTERS                 20713
#define IDS_ALIGN                          20714

// Shape gallery categories
#define IDS_GALLERY_BASIC                  20800
// The 31 gallery categories run 20800-20830 without a gap, so category k (0-30) has id
// IDS_GALLERY_BASIC + k; for example IDS_GALLERY_MECHANICS is 20800 + 10.
#define IDS_GALLERY_SCIENTIFIC             20801
#define IDS_GALLERY_MISC_PICTURES          20802
#define IDS_GALLERY_LINE                   20803
#define IDS_GALLERY_SHAPES                 20804
#define IDS_GALLERY_ARROW                  20805
#define IDS_GALLERY_POLYGON                20806
#define IDS_GALLERY_ACTION_BUTTON          20807
#define IDS_GALLERY_ALGEBRA                20808
#define IDS_GALLERY_GEOMETRY               20809
#define IDS_GALLERY_MECHANICS              20810
#define IDS_GALLERY_OPTICAL                20811
#define IDS_GALLERY_ELECTRONICS            20812
#define IDS_GALLERY_MAGNETIC               20813
#define IDS_GALLERY_ORGANIC_CHEMISTRY      20814
#define IDS_GALLERY_CHEMICAL_INSTRUMENT    20815
#define IDS_GALLERY_FLOW_CHART             20816
#define IDS_GALLERY_MATHEMATIC             20817
#define IDS_GALLERY_CHINESE                20818
#define IDS_GALLERY_ENGLISH_LETTER         20819
#define IDS_GALLERY_CHINESE_STROKES        20820
#define IDS_GALLERY_WEATHER                20821
#define IDS_GALLERY_DAILY_THINGS           20822
#define IDS_GALLERY_OFFICE_EQUIPMENT       20823
#define IDS_GALLERY_OUTLOOK_SIGN           20824
#define IDS_GALLERY_STAR_FLAGS             20825
#define IDS_GALLERY_CLOCK                  20826
#define IDS_GALLERY_HAND_ARROW             20827
#define IDS_GALLERY_PEOPLE_ANIMAL          20828
#define IDS_GALLERY_FRAME_BUTTON           20829
#define IDS_GALLERY_OTHER                  20830
// IDS_GALLERY_TITLE follows the last category directly at 20831, so a category added after
// IDS_GALLERY_OTHER would take its number.
#define IDS_GALLERY_TITLE                  20831

// Favorites folder name
#define IDS_FAVORITES_FOLDER               20840

// Side pane and object bars
#define IDS_CONTROL_PANEL                  20870
// Side-pane and object-bar texts run 20870-20885 without a gap; the five pane names, content to
// drawing, are 20873-20877.
#define IDS_RECYCLE                        20871
#define IDS_PANE_CLOSE                     20872
#define IDS_PANE_CONTENT                   20873
#define IDS_PANE_MATH                      20874
#define IDS_PANE_FAVORITES                 20875
#define IDS_PANE_LOCAL                     20876
#define IDS_PANE_DRAWING                   20877
#define IDS_BAR_TRANSPARENT                20878
#define IDS_BAR_ZOOM_BY_RATIO              20879
#define IDS_BAR_COLOR                      20880
#define IDS_BAR_STYLE                      20881
#define IDS_BAR_FILL_MODE                  20882
#define IDS_PAGE_OF_TOTAL                  20883
#define IDS_VIDEO_CAPTURE                  20884
// The two video texts end the group at 20884-20885; 20886-20900 are unassigned in this header.
#define IDS_NO_VIDEO_DEVICE                20885

// Bar and window titles
#define IDS_TOOLBAR_TITLE                  20901
// Bar and panel titles take 20901-20904; the calculator's five titles follow at 20910-20914, one
// for its window, one for its menu and one for each of its three bars.
#define IDS_PEN_PANEL_TITLE                20902
#define IDS_SYMBOL_TITLE                   20903
#define IDS_MENU_TITLE                     20904
#define IDS_CALC_TITLE                     20910
#define IDS_CALC_MENU_TITLE                20911
#define IDS_CALC_DIGIT_BAR_TITLE           20912
#define IDS_CALC_OPERATOR_BAR_TITLE        20913
#define IDS_CALC_EDIT_BAR_TITLE            20914

// Calculator errors
#define IDS_CALC_ERROR                     20920
// Calculator error texts run 20920-20927: IDS_CALC_ERROR first, then an invalid fraction with
// numerator and denominator, a negative difference, and an invalid division with dividend and
// divisor.
#define IDS_CALC_INVALID_FRACTION          20921
#define IDS_CALC_NUMERATOR                 20922
#define IDS_CALC_DENOMINATOR               20923
#define IDS_CALC_NEGATIVE_DIFFERENCE       20924
#define IDS_CALC_INVALID_DIVISION          20925
#define IDS_CALC_DIVIDEND                  20926
#define IDS_CALC_DIVISOR                   20927

// Shading
#define IDS_SHADE_OPAQUE                   22000
// The five opacity levels run 22000-22004 from opaque to transparent; the two shade shapes start
// at 22010, leaving 22005-22009 unassigned in this header.
#define IDS_SHADE_PARTIAL_OPAQUE           22001
#define IDS_SHADE_MIDDLE                   22002
#define IDS_SHADE_PARTIAL_TRANSPARENT      22003
#define IDS_SHADE_TRANSPARENT              22004
#define IDS_SHADE_RECTANGLE                22010
// IDS_MESSAGE_CAPTION below (20201) falls between IDS_HELP_FILE (20200) and the formatting texts
// (20320), out of the order of this header; a text given to it has to go into every module, since
// all modules answer the same ids.
#define IDS_SHADE_ELLIPSE                  22011

// The caption of the documents' message boxes: no module holds it, so it is empty.
#define IDS_MESSAGE_CAPTION                20201
