// Plain text as it is opened into a word document: a file that starts with the UTF-16LE
// byte-order mark is UTF-16, anything else is code page 936. The text is cut into runs of
// at most about 10,200 units so that a large file is inserted without one layout per line;
// a carriage return stays with its line feed and a double-byte character of code page 936
// with its second byte, so no run boundary splits either. NUL characters are dropped.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>
#include "platform/String.h"

// A run is cut once it holds more than this many units (bytes in code page 936).
constexpr int kTextRunLimit = 10200;

// The runs of the file's bytes, in order; none for an empty file or one holding only the
// byte-order mark.
std::vector<CString> SplitPlainText(const uint8_t* data, size_t size);
