// Small file-system helpers of the control: unique identifier strings (keys of embedded
// media, element ids, temporary file names), the temporary and program folders, an
// existence test, a delete that clears read-only attributes, temporary path builders and
// the medium kind of a file name by its extension.
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>
#include "platform/String.h"

// A new unique identifier in its 36-character text form: lower-case hexadecimal digits in
// groups of 8-4-4-4-12 joined by hyphens, no braces. When the system cannot create one,
// a random identifier of the same form is made from the system's random source instead;
// only when that fails too is the result empty, and callers must not use an empty id as a
// key or a name (the temporary path builders below refuse it).
CString NewGuidString();

// The system's temporary folder as the system reports it (it ends with a backslash).
CString GetTempDir();

// The folder of the module file that holds the control's code (not the host program's
// folder, not the current folder), without a closing backslash.
CString GetProgramDir();

// True when the file system has a status for the path.
bool FileExists(const wchar_t* path);

// Deletes the file, first setting its attributes to normal (so read-only, hidden and
// system files go too). A missing file gives false and nothing else happens.
bool DeleteFileForced(const wchar_t* path);

// "<temp folder>\<new id>" and "<temp folder>\<new id>.tmp". The temporary folder already
// ends with a backslash, so the path holds a doubled one; the file system accepts it.
// False, and an empty path, when no identifier could be made.
bool MakeTempPath(CString& path);
bool MakeTempTmpPath(CString& path);

// Medium kind by the extension: everything from the last full stop, in capitals, must be
// one of the listed extensions exactly. An empty name, or one without a full stop, is no
// medium of any kind.
bool IsImageFile(const wchar_t* name);  // .BMP .GIF .JPG .TGA .PCX .PNG .TIF .ICO .EMF .WMF .DIB
bool IsVideoFile(const wchar_t* name);  // .AVI .ASF .MPG .DAT .WMV
bool IsFlashFile(const wchar_t* name);  // .SWF
bool IsFlcFile(const wchar_t* name);    // .FLI .FLC
bool IsAudioFile(const wchar_t* name);  // .WAV .MID .RMI .MP3
// Any of the five, tried in the order image, video, audio, animation, Flash.
bool IsMediaFile(const wchar_t* name);

// Replaces the sources of NewGuidString (null restores the system's): the first is tried,
// then the second. Each fills the identifier and answers whether it could.
using GuidSourceFn = bool (*)(GUID* guid);
void SetGuidSources(GuidSourceFn primary, GuidSourceFn fallback);

// Shows the start topic of a compiled help file through the system's HTML Help viewer,
// owned by the given window. False, without a window, when the file is missing, there is no
// viewer or the viewer could not show it: the caller tells the user, naming the file.
bool ShowHelpFile(HWND owner, const wchar_t* path);

// Reads a whole file into memory, refusing files larger than the limit; false (and
// nothing) when it cannot be opened or read. Other programs may keep the file open.
bool ReadWholeFile(const wchar_t* path, std::vector<uint8_t>& bytes, uint64_t limit);
// Writes a whole file (created or truncated); false when it cannot be written.
bool WriteWholeFile(const wchar_t* path, const std::vector<uint8_t>& bytes);
