// Records written into memory first, to be copied into the file afterwards.
#pragma once
#include <windows.h>
#include <functional>
#include <vector>

class CArchive;

// What the store writes, as bytes. The document bodies write their pages this way before
// their format list: an element stores its format as an index into the list, and a
// format first met while the pages are written (one the registration pass missed) still
// reaches the list that precedes them instead of loading as index 0.
std::vector<BYTE> StoreRecordsToMemory(const std::function<void(CArchive&)>& store);
