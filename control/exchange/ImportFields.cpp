/*
 * Classifies a field instruction by its first word. Leading breaks are skipped, the word runs to
 * the next break, and FieldNameEquals compares it with TIME, DATE and HYPERLINK. For links, the
 * address is taken from the text after the word.
 */
#include "control/exchange/ImportFields.h"

#include "control/exchange/WordImport.h"

namespace {

bool IsBreak(wchar_t c) {
    // 0x13 counts as a break, so a leading field-begin character is skipped before the word is
    // taken.
    return c == L' ' || c == L'\t' || c == L',' || c == 0x13;
}

// The address after the HYPERLINK word that ends at `from`.
std::wstring LinkAddress(const std::wstring& text, size_t from) {
    while (from < text.size() && (text[from] == L' ' || text[from] == L'\t')) ++from;
    if (from >= text.size()) return {};
    if (text[from] == L'"') {
        const size_t end = text.find(L'"', from + 1);
        // Without a closing quote, the address runs to the end of the instruction.
        return text.substr(from + 1, end == std::wstring::npos ? std::wstring::npos : end - from - 1);
    }
    size_t end = from;
    while (end < text.size() && text[end] != L' ' && text[end] != L'\t' && text[end] != L'"') ++end;
    return text.substr(from, end - from);
}

}  // namespace

ImportField ClassifyImportField(const std::wstring& instruction) {
    ImportField field;
    size_t i = 0;
    while (i < instruction.size() && IsBreak(instruction[i])) ++i;
    const size_t start = i;
    while (i < instruction.size() && !IsBreak(instruction[i])) ++i;
    const CString word(instruction.substr(start, i - start).c_str());
    if (FieldNameEquals(L"TIME", word) || FieldNameEquals(L"DATE", word)) {
        field.kind = ImportFieldKind::date;
    } else if (FieldNameEquals(L"HYPERLINK", word)) {
        field.address = LinkAddress(instruction, i);
        // An unquoted \l switch is read as the address, so `HYPERLINK \l "mark"` becomes a local
        // link, as does HYPERLINK with nothing after it.
        if (field.address.empty() || field.address == L"\\l") {
            field.kind = ImportFieldKind::localLink;
            field.address.clear();
        } else {
            field.kind = ImportFieldKind::hyperlink;
        }
    }
    return field;
}
