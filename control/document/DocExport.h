// What the exports of every document kind share: the folder part of a path, the picture
// folder made ready, and the message for a file that cannot be written.
#pragma once
#include "platform/String.h"

// The path up to its last backslash; empty without one.
CString ExportFolderOf(const CString& path);
// Deletes the files in the folder (not its subfolders) and makes sure it exists.
bool ResetExportFolder(const CString& folder);
// "File <path> is opened. Please close or select again."; always false.
bool ReportExportCannotWrite(const CString& path);
