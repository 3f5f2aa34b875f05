// RTF from the clipboard into a text at its caret: the RTF reader drives an import sink that
// inserts runs of formatted text, paragraph ends and pictures in line with the text, and
// places tables and pictures that float beside the text on the page as objects (a table of
// a single cell, or larger than 59 rows or 39 columns, comes in as text).
#pragma once
#include <cstddef>

class CQivPage;
class CParagraph;

// Inserts at the target's caret (which the caller has lifted to the top-level row); caret
// and anchor end behind the inserted text. False when the reader failed; what it inserted
// before the failure stays.
bool PasteRtfAtCaret(CQivPage* page, const void* data, size_t length, CParagraph* target);
