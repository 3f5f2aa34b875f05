// CPptRecordReader: reads one record body held in memory. Reads past the end of the body
// yield zeros and still advance, so a damaged record never reads outside its own bytes.
#pragma once
#include <cstdint>
#include <string>
#include "control/base/ByteReader.h"
#include "control/exchange/PptRecords.h"

class CPptRecordReader {
public:
    CPptRecordReader() = default;
    CPptRecordReader(const uint8_t* data, uint32_t length) : m_reader(data, length) {}
    virtual ~CPptRecordReader() = default;

    uint8_t ReadU8() { return m_reader.ReadU8(); }
    uint16_t ReadU16() { return m_reader.ReadU16(); }
    uint32_t ReadU32() { return m_reader.ReadU32(); }
    int16_t ReadI16() { return m_reader.ReadI16(); }
    int32_t ReadI32() { return m_reader.ReadI32(); }
    // n bytes when they are all there (answers n); otherwise the destination is zeroed, the
    // position stays and the answer is 0.
    uint32_t ReadBytes(void* destination, uint32_t n) { return n && m_reader.ReadBytes(destination, n) ? n : 0; }
    // The bytes from the position on; Remaining() of them may be read.
    const uint8_t* GetCurrent() const {
        return m_reader.Bytes().Data() ? m_reader.Bytes().Data() + m_reader.Position() : nullptr;
    }
    // Advances the position; it never passes the end of the body.
    void Skip(uint32_t n) { m_reader.Skip(n); }
    uint32_t Remaining() const { return (uint32_t)m_reader.Remaining(); }
    uint32_t GetPosition() const { return (uint32_t)m_reader.Position(); }
    uint32_t GetLength() const { return (uint32_t)m_reader.Bytes().Size(); }
    // UTF-16 characters up to the first zero or the end of the body (at most max).
    std::wstring ReadUtf16(uint32_t maxChars);

private:
    CByteReader m_reader;
};
