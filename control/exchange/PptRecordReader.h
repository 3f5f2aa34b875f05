// CPptRecordReader: reads one record body held in memory. Reads past the end of the body
// yield zeros and still advance, so a damaged record never reads outside its own bytes.
#pragma once
#include <cstdint>
#include <string>
#include "control/exchange/PptRecords.h"

class CPptRecordReader {
public:
    CPptRecordReader() = default;
    CPptRecordReader(const uint8_t* data, uint32_t length) : m_data(data), m_length(data ? length : 0) {}
    virtual ~CPptRecordReader() = default;

    uint8_t ReadU8();
    uint16_t ReadU16();
    uint32_t ReadU32();
    int16_t ReadI16() { return (int16_t)ReadU16(); }
    int32_t ReadI32() { return (int32_t)ReadU32(); }
    // n bytes when they are all there (answers n); otherwise the destination is zeroed, the
    // position stays and the answer is 0.
    uint32_t ReadBytes(void* destination, uint32_t n);
    // The bytes from the position on; Remaining() of them may be read.
    const uint8_t* GetCurrent() const { return m_data ? m_data + m_position : nullptr; }
    // Advances the position; it never passes the end of the body.
    void Skip(uint32_t n);
    uint32_t Remaining() const { return m_length - m_position; }
    uint32_t GetPosition() const { return m_position; }
    uint32_t GetLength() const { return m_length; }
    // UTF-16 characters up to the first zero or the end of the body (at most max).
    std::wstring ReadUtf16(uint32_t maxChars);

private:
    void Advance(uint32_t n);

    const uint8_t* m_data = nullptr;
    uint32_t m_position = 0;
    uint32_t m_length = 0;
};
