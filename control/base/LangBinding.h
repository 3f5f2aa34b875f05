// The language module of the control: one of three resource-only DLLs (Tavlix51Chn,
// Tavlix51Chtw, Tavlix51Eng) that hold every text, menu, dialog and localised bitmap.
// It is chosen by the system language, loaded from the control's own folder, and its three
// text exports are offered to the whole control. The framework's resource handle normally
// points at it; code that needs one of the control's own resources (cursors, the symbol
// font, its bitmaps) switches to the control and back.
#pragma once
#include <windows.h>
#include "control/res/ControlFiles.h"
#include "platform/String.h"

// Binds the module for the system's default language from the control's own folder (the
// folder of the module file holding this code). True when it is bound; the control does
// not start otherwise. Failures:
//  - the file cannot be loaded, or it lacks GetResString: false, no message (this runs
//    while the control file is being loaded, where a window would hold up every process
//    that loads it; the programs say which file is missing); a loaded module is unloaded
//    again;
//  - it lacks GetResDate or GetResPageFormat: the module is unloaded, the message
//    "Invalidate <module path>" is shown in the framework's message box, and false.
// Binding again first frees a module bound before.
bool BindResourceModule();
// The same for a given language and folder (the folder without a closing backslash).
bool BindResourceModuleFrom(LANGID language, const wchar_t* folder);
// Unloads the module; the resource handle goes back to the control's own module.
void FreeResourceModule();

// The path the last bind formed, empty before any bind.
CString GetLangModulePath();
// The bound module, null when none is bound.
HMODULE GetLangModule();
// The control's own resource handle (as it was before the first switch).
HINSTANCE GetOwnResourceHandle();

// The module's texts. Strings belong to the module; a date or page-number text is
// overwritten by the next call of the same function, so copy it before calling again.
// Without a bound module each answers an empty string.
const wchar_t* LoadLangString(UINT id);
const wchar_t* LoadLangDate(UINT format);
const wchar_t* LoadLangPageFormat(int page, int pageCount);

// Point the framework's resource handle at the language module (the normal state; the
// control's own module when none is bound) or at the control's own module.
void UseModuleResources();
void UseOwnResources();

// Finds resources in the control's own module for its lifetime, then points the resource
// handle back at the language module.
class COwnResources {
public:
    COwnResources() { UseOwnResources(); }
    ~COwnResources() { UseModuleResources(); }
    COwnResources(const COwnResources&) = delete;
    COwnResources& operator=(const COwnResources&) = delete;
};
