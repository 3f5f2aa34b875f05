// The open dialogs that ask for a picture file: the filter of every picture type the control
// reads, under the label the caller gives, then one filter per type.
#pragma once
#include "platform/String.h"

// False when cancelled or no path was given.
bool AskPictureFilePath(const wchar_t* allLabel, const wchar_t* title, CString& path);
