// The program's language module (DoskEng51B, DoskChn51B or DoskChns51B by the system
// language), its text lookup and the switch of the framework's resource source between the
// module and the program itself; plus the screen size every window of the program uses.
#pragma once
#include <windows.h>
#include "control/base/FileUtil.h"
#include "platform/String.h"

// 0 English, 1 simplified Chinese (2052), 2 traditional Chinese (1028, 3076).
int HostLanguageIndex(LANGID language);
// The module's file name for a language index.
const wchar_t* HostLanguageModuleName(int index);

// Binds the module of the system's default language: from the program's own folder, and
// from the current folder when it is not there. FALSE when neither loads or the module
// lacks GetResString (it then stays loaded). Binding twice keeps the first module.
BOOL BindLanguageModule();
// The same for a language, looked up in the given folders in order (without a closing
// backslash).
BOOL BindLanguageModuleFrom(LANGID language, const wchar_t* const* folders, int folderCount);
// The bound module's path, empty before a bind.
CString GetLanguageModulePath();
HMODULE GetLanguageModule();

// The module's text of an id: owned by the module and valid while it is loaded; empty (never
// null) for an id it does not hold or without a module.
const wchar_t* GetHostText(UINT id);

// The framework's resource source: the language module (its menu and dialogs) or the
// program itself (bitmaps, icons, cursors, shortcuts, the picker's template).
void UseLanguageResources();
void UseProgramResources();

// The primary screen's size in pixels, read once on first use. (GetProgramDir and
// FileExists of FileUtil.h serve the program as they are: linked into the program, the
// module that holds the code is the program file.)
SIZE GetPrimaryScreenSize();
