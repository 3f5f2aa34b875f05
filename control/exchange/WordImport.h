// Word 6/95/97 documents into a document through the import sink: the first section's page
// set-up, paragraph formats, list numbers, table cells, run formats, characters, fields
// (hyperlinks and date fields), footnote reference numbers and pictures, inline and
// floating.
#pragma once
#include <string>
#include "control/exchange/WordReader.h"
#include "platform/String.h"

class CImportSink;

// Reads the file into the sink. cannotOpen and encrypted leave the sink untouched; the
// caller reports them with WordProtectedText.
WordOpenResult ImportWordDocument(CImportSink& sink, const wchar_t* path);

// "<path> was protected, open failure."
CString WordProtectedText(const wchar_t* path);

// The wrap of a floating picture (0 none beside it, 1 left, 2 right, 3 both) from its
// anchor's flags: its wrapping style (bits 5 to 8; 1 is above and below only) and the
// side text flows on (bits 9 to 12).
int FloatingWrapOf(uint16_t anchorFlags);

// The shown number of a list item: format (Word's number format code) and the 0-based
// counter; numbers above 99 show 99 (letters excepted).
CString FormatListNumber(int format, int counter);
// The level text's prefix (up to its first number placeholder) and suffix (the one
// character after it, else ".").
void SplitListText(const std::wstring& text, CString& prefix, CString& suffix);
// Field names: the code of the name the piece spells (same length, letters in any case),
// 0 for none.
int FindFieldName(const CString& piece);
bool FieldNameEquals(const wchar_t* name, const CString& piece);
