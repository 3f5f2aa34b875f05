/*
 * Maps a system language to the control's language module name, finds the first of the control
 * file and that module missing from a folder, and builds a program's failure message from that
 * check.
 */
#include "control/res/ControlFiles.h"

const wchar_t* LangModuleFileName(LANGID language) {
    switch (language) {
    case 1028:
    case 3076: return L"Tavlix51Chtw.dll";
    case 2052: return L"Tavlix51Chn.dll";
    default: return L"Tavlix51Eng.dll";
    }
}

std::wstring MissingControlFile(const std::wstring& folder, LANGID language) {
    for (const wchar_t* name : {kControlFileName, LangModuleFileName(language)}) {
        const std::wstring path = folder + L"\\" + name;
        if (::GetFileAttributesW(path.c_str()) == INVALID_FILE_ATTRIBUTES) return path;
    }
    return {};
}

std::wstring ControlFailureText(const std::wstring& folder, LANGID language, bool loaded, const wchar_t* whatFailed) {
    // A loaded control skips the disk check, so whatFailed is always reported for it.
    const std::wstring missing = loaded ? std::wstring() : MissingControlFile(folder, language);
    if (!missing.empty())
        return L"The whiteboard control cannot start: a file it needs is missing. Install the program again.\n\n" +
               missing;
    return std::wstring(whatFailed) + L"\n\n" + folder + L"\\" + kControlFileName;
}
