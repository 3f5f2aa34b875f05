// The fields of word-processor text that an import keeps as elements: date fields and
// links. A field is known by its instruction (the "code" of the field, such as
// `HYPERLINK "http://host/page"` or `DATE \@ "d.M.yyyy"`); its result is the text the
// writing program last showed for it.
#pragma once
#include <string>

enum class ImportFieldKind {
    other,      // any other field: the reader decides what becomes of its result
    date,       // TIME or DATE: a date field that shows the day it is looked at
    hyperlink,  // HYPERLINK with an address: a link showing the result text
    localLink,  // HYPERLINK \l (inside the document) or without an address: the result as text
};

struct ImportField {
    ImportFieldKind kind = ImportFieldKind::other;
    std::wstring address;  // links only: without the quotes around it
};

// The first word of the instruction names the field (words end at tabs, commas and spaces;
// a leading field-begin character 0x13 is no part of it); it is compared without regard
// to case and only as a whole word, so "TIMES" is no TIME. A link's address is the text after
// HYPERLINK: up to the closing quote when it starts with one, else up to the next space.
ImportField ClassifyImportField(const std::wstring& instruction);
