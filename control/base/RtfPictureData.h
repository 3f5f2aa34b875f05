// The picture data of RTF exports: a rendering saved as a JPEG in a temporary file of its
// own, and a file's bytes written as the hexadecimal lines of a \pict group. Every picture
// gets a new temporary name, so two exports (or two controls) never share a file.
#pragma once
#include <windows.h>
#include <cstdio>
#include "platform/String.h"

class CMemDC;

// Saves the memory DC's bitmap (already deselected) as a JPEG under a new temporary name.
// False, and an empty path, when no name could be made or the picture not written; a
// partly written file is deleted.
bool SaveTempJpeg(CMemDC* mem, CString& path);

// The file's bytes as lower-case hexadecimal, a line feed after every block of 100 bytes.
// An empty path, or a file that cannot be opened, writes nothing, so the caller's group
// stays whole.
void WriteRtfHexBytes(FILE* out, const CString& path);
