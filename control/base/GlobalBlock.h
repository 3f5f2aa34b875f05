// Clipboard blocks made from what an archive wrote into a file.
#pragma once
#include <windows.h>

class CFile;

// A new movable, shareable, zero-filled global block holding the file's bytes from its
// start to its length; the file's position is left at its end. Null when no block can be
// had (out of memory, or an empty file whose block cannot be locked).
HGLOBAL CopyFileToGlobal(CFile& file);
