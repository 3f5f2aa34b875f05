// Little-endian values read from bytes in memory, every read checked against the end of the
// bytes: the one way the control's binary readers (files, records, clipboard blocks) decode
// integers.
//
// CByteSpan reads at offsets: a read that does not lie wholly inside the bytes answers 0.
// CByteReader reads in sequence: a read past the end answers 0 and still moves the position,
// but never beyond the end, so a damaged length never reads outside the bytes.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

class CByteSpan {
public:
    CByteSpan() = default;
    CByteSpan(const void* data, size_t size) : m_data(static_cast<const uint8_t*>(data)), m_size(data ? size : 0) {}
    explicit CByteSpan(const std::vector<uint8_t>& bytes) : m_data(bytes.data()), m_size(bytes.size()) {}

    const uint8_t* Data() const { return m_data; }
    size_t Size() const { return m_size; }
    bool Empty() const { return m_size == 0; }

    // Whether length bytes from offset on lie inside (overflow-safe).
    bool Has(uint64_t offset, uint64_t length) const { return offset <= m_size && length <= m_size - offset; }

    uint8_t U8(uint64_t offset) const { return offset < m_size ? m_data[offset] : 0; }
    uint16_t U16(uint64_t offset) const { return Has(offset, 2) ? Le16(m_data + offset) : 0; }
    uint32_t U32(uint64_t offset) const { return Has(offset, 4) ? Le32(m_data + offset) : 0; }
    uint64_t U64(uint64_t offset) const { return Has(offset, 8) ? Le64(m_data + offset) : 0; }
    int16_t I16(uint64_t offset) const { return (int16_t)U16(offset); }
    int32_t I32(uint64_t offset) const { return (int32_t)U32(offset); }

    // The part from offset on, at most length bytes (empty when it starts outside).
    CByteSpan Sub(uint64_t offset, uint64_t length) const {
        if (offset >= m_size) return CByteSpan();
        const uint64_t left = m_size - offset;
        return CByteSpan(m_data + offset, (size_t)(length < left ? length : left));
    }

private:
    static uint16_t Le16(const uint8_t* p) { return (uint16_t)(p[0] | (p[1] << 8)); }
    static uint32_t Le32(const uint8_t* p) {
        return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
    }
    static uint64_t Le64(const uint8_t* p) { return (uint64_t)Le32(p) | ((uint64_t)Le32(p + 4) << 32); }

    const uint8_t* m_data = nullptr;
    size_t m_size = 0;
};

class CByteReader {
public:
    CByteReader() = default;
    explicit CByteReader(CByteSpan bytes) : m_bytes(bytes) {}
    CByteReader(const void* data, size_t size) : m_bytes(data, size) {}

    uint8_t ReadU8() { return Take(1, m_bytes.U8(m_position)); }
    uint16_t ReadU16() { return Take(2, m_bytes.U16(m_position)); }
    uint32_t ReadU32() { return Take(4, m_bytes.U32(m_position)); }
    int16_t ReadI16() { return (int16_t)ReadU16(); }
    int32_t ReadI32() { return (int32_t)ReadU32(); }
    // n bytes when they are all there (answers true and moves on); otherwise the destination
    // is zeroed, the position stays and the answer is false.
    bool ReadBytes(void* destination, size_t n) {
        if (!m_bytes.Has(m_position, n)) {
            if (n) std::memset(destination, 0, n);
            return false;
        }
        if (n) std::memcpy(destination, m_bytes.Data() + m_position, n);
        m_position += n;
        return true;
    }
    // Moves the position on; it never passes the end.
    void Skip(size_t n) { m_position += n < Remaining() ? n : Remaining(); }
    void Seek(size_t position) { m_position = position < m_bytes.Size() ? position : m_bytes.Size(); }

    size_t Position() const { return m_position; }
    size_t Remaining() const { return m_bytes.Size() - m_position; }
    const CByteSpan& Bytes() const { return m_bytes; }
    // The bytes from the position on.
    CByteSpan Rest() const { return m_bytes.Sub(m_position, Remaining()); }

private:
    template <typename T>
    T Take(size_t n, T value) {
        Skip(n);
        return value;
    }

    CByteSpan m_bytes;
    size_t m_position = 0;
};
