#include "control/base/PinyinDict.h"

#include <cstdio>

#include "control/base/ByteReader.h"
#include "control/base/Cp936.h"
#include "control/base/FileUtil.h"

void CPinyinEntryList::Add(int32_t code, const CString& reading) {
    auto entry = std::make_unique<CPinyinEntry>();
    entry->code = code;
    entry->reading = reading;
    m_entries.push_back(std::move(entry));
}

void CPinyinEntryList::RemoveAll() {
    while (!m_entries.empty()) m_entries.pop_back();
}

CPinyinDict::CPinyinDict(bool load) {
    if (load) Load();
}

CString CPinyinDict::GetPath() {
    return GetProgramDir() + L"\\QivChinese.dic";
}

void CPinyinDict::Load() {
    LoadFile(GetPath());
}

void CPinyinDict::LoadFile(const wchar_t* path) {
    RemoveAll();
    FILE* file = path ? _wfopen(path, L"rb") : nullptr;
    if (!file) return;
    uint8_t record[kPinyinRecordSize];
    // The first short read ends the load: an incomplete record at the end is no record.
    while (fread(record, 1, sizeof record, file) == sizeof record) {
        const CByteSpan bytes(record, sizeof record);
        wchar_t units[kPinyinReadingUnits + 1] = {};  // the extra unit ends a full reading
        for (int i = 0; i < kPinyinReadingUnits; ++i) units[i] = (wchar_t)bytes.U16(2 + 2 * i);
        Add((int32_t)bytes.U16(0), CString(units));
    }
    fclose(file);
}

int CPinyinDict::Lookup(wchar_t ch, CPinyinEntryList& out) const {
    const WORD code = WideCharToDbcs(ch);
    // 0 is what a character without any code-page-936 form converts to.
    if (code != 0) {
        for (int i = 0; i < GetCount(); ++i) {
            const CPinyinEntry* entry = GetAt(i);
            if ((WORD)(entry->code & 0xFFFF) == code && !entry->reading.IsEmpty()) out.Add(entry->code, entry->reading);
        }
    }
    return out.GetCount();
}
