// Message boxes of the framework.
//
// The box is owned by the active window of the calling thread (none when there is none) and
// captioned with the application's name. A test installs a hook that answers in place of the
// box, so that no test waits for a person.
#pragma once
#include <windows.h>
#include <functional>
#include "platform/String.h"

// Shows text and answers the button pressed (IDOK, IDYES, ...). helpId is accepted for
// callers' sake; the system has no help context for message boxes.
int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The same with an explicit owner window (null for none) and caption.
int AfxMessageBox(HWND owner, LPCWSTR lpszText, LPCWSTR caption, UINT nType);
// The text is the string nIDPrompt of the current resource module. When there is no such
// string nothing is shown and 0 (no button) is answered.
int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// While set, every AfxMessageBox calls hook(text, type) instead of showing a box and answers
// what it returns. An empty function removes the hook. Process-wide.
void AfxSetMessageBoxHook(std::function<int(const CString& text, UINT type)> hook);
