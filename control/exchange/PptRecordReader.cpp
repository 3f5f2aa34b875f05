/*
 * Collects UTF-16 characters from the record body until a zero, maxChars, or under two bytes
 * remain.
 */
#include "control/exchange/PptRecordReader.h"

std::wstring CPptRecordReader::ReadUtf16(uint32_t maxChars) {
    std::wstring text;
    while (text.size() < maxChars && Remaining() >= 2) {
        const wchar_t c = (wchar_t)ReadU16();
        if (c == 0) break;
        text += c;
    }
    return text;
}
