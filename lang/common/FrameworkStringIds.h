// Ids of the framework's standard messages and captions (file dialogs, file and archive
// errors, data-exchange validation prompts, mail errors). Every language module of the
// system carries the same 72 strings, in simplified Chinese.
#pragma once

// File dialogs and titles
#define IDS_FW_OPEN                          61440
// The file-dialog ids run one apart from 61440 up to 61453, fourteen in all.
#define IDS_FW_SAVE                          61441
#define IDS_FW_SAVE_AS                       61442
#define IDS_FW_UNTITLED                      61443
#define IDS_FW_ALL_FILES_FILTER              61444
#define IDS_FW_ALL_FILES                     61445
#define IDS_FW_FILE_NAME                     61446
#define IDS_FW_FILE_TYPE                     61447
#define IDS_FW_COPY_OF                       61448
#define IDS_FW_CLOSE                         61449
#define IDS_FW_NEW                           61450
#define IDS_FW_PRINT                         61451
#define IDS_FW_CHOOSE_FILE                   61452
// 61453 ends the first run; no id in this header takes 61454 to 61695.
#define IDS_FW_FOLDER                        61453

// Prompts and failures of the application
#define IDS_FW_OPERATION_FAILED              61696
// From 61696 the application prompts, file errors and archive errors form one unbroken run up to
// 61735, forty ids, so each of these groups starts one above the last id of the group before it.
#define IDS_FW_OUT_OF_MEMORY                 61697
#define IDS_FW_NOT_SUPPORTED                 61698
#define IDS_FW_ASK_SAVE_CHANGES              61699
#define IDS_FW_OPEN_FAILED                   61700
#define IDS_FW_SAVE_FAILED                   61701
#define IDS_FW_NEW_FAILED                    61702
#define IDS_FW_FILE_TOO_LARGE                61703
#define IDS_FW_PRINT_FAILED                  61704
#define IDS_FW_HELP_FAILED                   61705
#define IDS_FW_INTERNAL_ERROR                61706
#define IDS_FW_COMMAND_FAILED                61707
#define IDS_FW_LOW_MEMORY                    61708
#define IDS_FW_REGISTRY_REMOVED              61709
#define IDS_FW_REGISTRY_NOT_REMOVED          61710
#define IDS_FW_FILE_MISSING                  61711
// 61712 closes the seventeen application prompts; the file errors pick up at 61713.
#define IDS_FW_EXPORT_MISSING                61712

// File errors
#define IDS_FW_FILE_GENERIC                  61713
// File errors take 61713 to 61727, fifteen ids.
#define IDS_FW_FILE_NOT_FOUND                61714
#define IDS_FW_FILE_BAD_PATH                 61715
#define IDS_FW_FILE_TOO_MANY_OPEN            61716
#define IDS_FW_FILE_ACCESS_DENIED            61717
#define IDS_FW_FILE_INVALID_HANDLE           61718
#define IDS_FW_FILE_REMOVE_CURRENT_DIR       61719
#define IDS_FW_FILE_DIRECTORY_FULL           61720
#define IDS_FW_FILE_BAD_SEEK                 61721
#define IDS_FW_FILE_HARD_IO                  61722
#define IDS_FW_FILE_SHARING                  61723
#define IDS_FW_FILE_LOCKING                  61724
#define IDS_FW_FILE_DISK_FULL                61725
#define IDS_FW_FILE_END_OF_FILE              61726
// 61727 is the last file error; the archive group follows directly at 61728.
#define IDS_FW_FILE_READ_ONLY                61727

// Archive errors
#define IDS_FW_ARCHIVE_WRITE_ERROR           61728
// Archive errors take 61728 to 61735, eight ids, ending the run that began at 61696.
#define IDS_FW_ARCHIVE_WRITE_WHILE_READING   61729
#define IDS_FW_ARCHIVE_READ_PAST_END         61730
#define IDS_FW_ARCHIVE_READ_WHILE_WRITING    61731
#define IDS_FW_ARCHIVE_BAD_FORMAT            61732
#define IDS_FW_ARCHIVE_BAD_CLASS             61733
#define IDS_FW_ARCHIVE_BAD_SCHEMA            61734
#define IDS_FW_ARCHIVE_READ_ERROR            61735

// Data-exchange validation prompts
#define IDS_FW_PARSE_INT                     61824
// Validation prompts take 61824 to 61836, thirteen ids, after a gap from 61736 that no id here
// fills.
#define IDS_FW_PARSE_REAL                    61825
#define IDS_FW_PARSE_INT_RANGE               61826
#define IDS_FW_PARSE_REAL_RANGE              61827
#define IDS_FW_PARSE_STRING_SIZE             61828
#define IDS_FW_PARSE_RADIO_BUTTON            61829
#define IDS_FW_PARSE_BYTE                    61830
#define IDS_FW_PARSE_UINT                    61831
#define IDS_FW_PARSE_DATETIME                61832
#define IDS_FW_PARSE_CURRENCY                61833
#define IDS_FW_PARSE_GUID                    61834
#define IDS_FW_PARSE_TIME_SPAN               61835
// No id here takes 61837 to 61839, between this last prompt and the mail errors.
#define IDS_FW_PARSE_DATETIME_RANGE          61836

// Mail errors
#define IDS_FW_MAIL_LOAD_FAILED              61840
// Mail errors take 61840 to 61843, four ids.
#define IDS_FW_MAIL_INVALID                  61841
#define IDS_FW_MAIL_SEND_FAILED              61842
// Counting the groups, 14 + 17 + 15 + 8 + 13 + 4 and the one unit id give 72, the number of
// strings every module carries.
#define IDS_FW_MAIL_UNAVAILABLE              61843

// Units
#define IDS_FW_UNIT_PIXELS                   61888
