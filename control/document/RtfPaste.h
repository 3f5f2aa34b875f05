// RTF from the clipboard into a text at its caret: the RTF reader drives an import sink that
// inserts runs of formatted text, paragraph ends and pictures in line with the text. Tables
// in the RTF come in as their cells' text; pictures that float beside the text are left out.
#pragma once
#include <cstddef>

class CQivDoc;
class CParagraph;

// Inserts at the target's caret (which the caller has lifted to the top-level row); caret
// and anchor end behind the inserted text. False when the reader failed; what it inserted
// before the failure stays.
bool PasteRtfAtCaret(CQivDoc* document, const void* data, size_t length, CParagraph* target);
