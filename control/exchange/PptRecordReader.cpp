#include "control/exchange/PptRecordReader.h"

#include <cstring>

void CPptRecordReader::Advance(uint32_t n) {
    m_position = n > Remaining() ? m_length : m_position + n;
}

uint8_t CPptRecordReader::ReadU8() {
    uint8_t value = Remaining() >= 1 ? m_data[m_position] : 0;
    Advance(1);
    return value;
}

uint16_t CPptRecordReader::ReadU16() {
    uint16_t value = 0;
    if (Remaining() >= 2) value = (uint16_t)(m_data[m_position] | (m_data[m_position + 1] << 8));
    Advance(2);
    return value;
}

uint32_t CPptRecordReader::ReadU32() {
    uint32_t value = 0;
    if (Remaining() >= 4) {
        const uint8_t* p = m_data + m_position;
        value = (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
    }
    Advance(4);
    return value;
}

uint32_t CPptRecordReader::ReadBytes(void* destination, uint32_t n) {
    if (n == 0) return 0;
    if (n > Remaining()) {
        std::memset(destination, 0, n);
        return 0;
    }
    std::memcpy(destination, m_data + m_position, n);
    m_position += n;
    return n;
}

void CPptRecordReader::Skip(uint32_t n) {
    Advance(n);
}

std::wstring CPptRecordReader::ReadUtf16(uint32_t maxChars) {
    std::wstring text;
    while (text.size() < maxChars && Remaining() >= 2) {
        const wchar_t c = (wchar_t)ReadU16();
        if (c == 0) break;
        text += c;
    }
    return text;
}
