#include "control/text/CharFormatList.h"

#include "platform/Archive.h"

void CCharFormatList::Add(const CCharFormat& format) {
    if (Find(format) < 0)
        m_formats.push_back(new CCharFormat(format));
}

int CCharFormatList::Find(const CCharFormat& format) const {
    for (size_t i = 0; i < m_formats.size(); ++i)
        if (*m_formats[i] == format)
            return (int)i;
    return -1;
}

int CCharFormatList::IndexOf(const CCharFormat& format) {
    int index = Find(format);
    if (index >= 0)
        return index;
    m_formats.push_back(new CCharFormat(format));
    return (int)m_formats.size() - 1;
}

CCharFormat CCharFormatList::GetFormatOrDefault(int index) const {
    if (index < 0 || index >= GetCount())
        return CCharFormat();
    return *m_formats[index];
}

void CCharFormatList::DeleteAll() {
    while (!m_formats.empty()) {
        delete m_formats.back();
        m_formats.pop_back();
    }
}

void CCharFormatList::Load(CArchive& ar, int version, int documentFileVersion) {
    INT32 count = 0;
    ar >> count;
    bool keepDuplicates = version == 1 && documentFileVersion == 3;
    for (INT32 i = 0; i < count; ++i) {
        CCharFormat format;
        format.Load(ar, version, documentFileVersion);
        if (keepDuplicates)
            m_formats.push_back(new CCharFormat(format));
        else
            Add(format);
    }
}

void CCharFormatList::Store(CArchive& ar, int version) const {
    ar << (INT32)m_formats.size();
    for (const CCharFormat* format : m_formats)
        format->Store(ar, version);
}
