/*
 * Converts plain-text bytes into wide-string runs. SplitPlainText picks the decoder from the first
 * two bytes, and each splitter gathers units into a chunk. A chunk is flushed once it exceeds
 * kTextRunLimit, and again at the end. Each flush drops NUL characters and keeps only non-empty
 * runs.
 */
#include "control/document/PlainTextImport.h"

#include <windows.h>
#include "control/base/ByteReader.h"

namespace {

constexpr UINT kChineseCodePage = 936;

void AppendWithoutNul(CString& run, const wchar_t* text, int length) {
    for (int i = 0; i < length; ++i)
        if (text[i]) run += text[i];
}

void SplitUtf16(const uint8_t* data, size_t size, std::vector<CString>& runs) {
    // A byte left over after the last whole unit is no character.
    const size_t units = size / 2;
    std::vector<wchar_t> chunk;
    // The limit is checked only after a whole pair is pushed, so a chunk peaks at kTextRunLimit +
    // 2 units, for example 10202.
    chunk.reserve(kTextRunLimit + 2);
    auto flush = [&] {
        CString run;
        AppendWithoutNul(run, chunk.data(), (int)chunk.size());
        if (!run.IsEmpty()) runs.push_back(run);
        chunk.clear();
    };
    const CByteSpan bytes(data, size);
    for (size_t i = 0; i < units; ++i) {
        const wchar_t unit = (wchar_t)bytes.U16(2 * i);
        chunk.push_back(unit);
        // The line feed is taken in the same step, so the size check never falls between the CR
        // and its LF.
        if (unit == L'\r' && i + 1 < units && bytes.U16(2 * i + 2) == L'\n') {
            chunk.push_back(L'\n');
            ++i;
        }
        if ((int)chunk.size() > kTextRunLimit) flush();
    }
    flush();
}

void SplitCodePage936(const uint8_t* data, size_t size, std::vector<CString>& runs) {
    std::vector<char> chunk;
    chunk.reserve(kTextRunLimit + 2);
    auto flush = [&] {
        if (chunk.empty()) return;
        // The explicit length converts the whole chunk: a NUL byte inside it ends nothing.
        const int needed = MultiByteToWideChar(kChineseCodePage, 0, chunk.data(), (int)chunk.size(), nullptr, 0);
        // A result of 0 means the conversion failed, and that chunk adds no run.
        if (needed > 0) {
            std::vector<wchar_t> wide(needed);
            MultiByteToWideChar(kChineseCodePage, 0, chunk.data(), (int)chunk.size(), wide.data(), needed);
            CString run;
            AppendWithoutNul(run, wide.data(), needed);
            if (!run.IsEmpty()) runs.push_back(run);
        }
        chunk.clear();
    };
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = data[i];
        chunk.push_back((char)byte);
        // A byte with the high bit set takes the next byte as its pair. As the last byte of the
        // data, it stays alone.
        if ((byte & 0x80) && i + 1 < size) {
            chunk.push_back((char)data[++i]);
        } else if (byte == '\r' && i + 1 < size && data[i + 1] == '\n') {
            chunk.push_back((char)data[++i]);
        }
        if ((int)chunk.size() > kTextRunLimit) flush();
    }
    flush();
}

}  // namespace

std::vector<CString> SplitPlainText(const uint8_t* data, size_t size) {
    std::vector<CString> runs;
    // Non-null data of size 0 reaches the code page 936 splitter, whose loop and final flush add
    // nothing.
    if (!data) return runs;
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE)
        SplitUtf16(data + 2, size - 2, runs);
    else
        SplitCodePage936(data, size, runs);
    return runs;
}
