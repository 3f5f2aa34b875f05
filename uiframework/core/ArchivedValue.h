// Binary registry values that hold an archive record: written through a storing archive,
// read back as bytes for a loading archive. Used by the panes that keep their state as one
// record (toolbars, outlook bars, tasks panes).
#pragma once
#include <windows.h>
#include <functional>
#include <vector>
#include "platform/String.h"

class CArchive;

// The bytes a storing archive writes through fill; FALSE (and no bytes) when the archive fails.
BOOL KvoArchiveToBytes(std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& fill);
// Stores what fill writes as the binary value of the key (created when missing). FALSE when
// the archive fails or the value cannot be written; nothing is thrown.
BOOL KvoStoreArchivedValue(const CString& key, LPCWSTR lpszValue, const std::function<void(CArchive&)>& fill);
// The bytes of a binary value; FALSE when the key or the value is missing or of another type.
BOOL KvoLoadValueBytes(const CString& key, LPCWSTR lpszValue, std::vector<BYTE>& bytes);
// Runs read over the bytes; TRUE only when it read them all without an archive error.
BOOL KvoReadWhole(const std::vector<BYTE>& bytes, const std::function<void(CArchive&)>& read);
