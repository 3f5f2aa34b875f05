// Starting the program with Windows: the string value "Tavlix24" under the local machine's
// Run key holds the program file's full path. Where the user may not write that key the
// writes fail and answer FALSE.
#pragma once
#include <windows.h>

#define BOARD_AUTOSTART_KEY L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Run"
#define BOARD_AUTOSTART_VALUE L"Tavlix24"

// TRUE when the value can be read.
BOOL IsAutoStart();
// Writes the program file's full path as the value.
BOOL SetAutoStart();
BOOL ClearAutoStart();
