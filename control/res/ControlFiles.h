// The files the control is made of, as the control and the programs that load it name them:
// the control file and, beside it, the language module for the system language. The
// programs use them to say which file is missing when the control will not load.
#pragma once
#include <windows.h>

#include <string>

// The control file.
inline constexpr const wchar_t* kControlFileName = L"Tavlix51.ocx";

// The language module for a system language: "Tavlix51Chtw.dll" for 1028 and 3076,
// "Tavlix51Chn.dll" for 2052, "Tavlix51Eng.dll" for every other language.
const wchar_t* LangModuleFileName(LANGID language);

// The full path of the first file the control needs in `folder` (without a closing
// backslash) that is not there: the control file, else its language module for
// `language`. Empty when both are there.
std::wstring MissingControlFile(const std::wstring& folder, LANGID language);

// What a program says when the control in `folder` cannot be loaded, registered or
// created. When the control file did not load (`loaded` false) and one of its files is
// missing: that it is, with the file's full path (so the message tells where the program
// looked). Otherwise `whatFailed` and the control file's path: a control that loads has its
// language module.
std::wstring ControlFailureText(const std::wstring& folder, LANGID language, bool loaded, const wchar_t* whatFailed);
