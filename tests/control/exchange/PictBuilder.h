// Macintosh pictures (QuickDraw PICT) written opcode by opcode for the tests.
#pragma once
#include <cstdint>
#include <string>

namespace pict_test {

// A picture written opcode by opcode: version 2 opcodes are words on even places,
// version 1 opcodes bytes.
class PictBuilder {
public:
    // Writes a picture-size word of 0, then the frame as top, left, bottom, right with height
    // before width, then the version opcode: the word 0x0011 followed by 0x02FF for version 2, or
    // the bytes 0x11 0x01 for version 1.
    PictBuilder(bool version2, int width, int height) : m_version2(version2) {
        Word(0);
        Rect(0, 0, height, width);
        if (version2)
            m_bytes += std::string("\x00\x11\x02\xFF", 4);
        else
            m_bytes += std::string("\x11\x01", 2);
    }
    PictBuilder& Op(uint16_t op) {
        if (m_version2) {
            // Pads with a zero byte so each version 2 opcode word begins at an even offset.
            if (m_bytes.size() & 1) m_bytes += '\0';
            Word(op);
        } else {
            Byte((uint8_t)op);
        }
        return *this;
    }
    PictBuilder& Byte(uint8_t b) {
        m_bytes += (char)b;
        return *this;
    }
    // Multi-byte values are written high byte first.
    PictBuilder& Word(uint16_t w) { return Byte((uint8_t)(w >> 8)).Byte((uint8_t)w); }
    PictBuilder& Long(uint32_t l) { return Word((uint16_t)(l >> 16)).Word((uint16_t)l); }
    PictBuilder& Point(int v, int h) { return Word((uint16_t)v).Word((uint16_t)h); }
    PictBuilder& Rect(int t, int l, int b, int r) { return Point(t, l).Point(b, r); }
    PictBuilder& Bytes(const std::string& s) {
        m_bytes += s;
        return *this;
    }
    // A Pascal string: one length byte, then the characters.
    PictBuilder& Text(const std::string& s) { return Byte((uint8_t)s.size()).Bytes(s); }
    PictBuilder& Colour(uint16_t op, uint8_t r, uint8_t g, uint8_t b) {
        // Scales each 8-bit component to 16 bits, so 255 becomes 65535 and 200 becomes 51400.
        return Op(op).Word(r * 257).Word(g * 257).Word(b * 257);
    }
    // Appends the end opcode, which is a padded word 0x00FF in version 2, and returns the bytes.
    std::string End() {
        Op(0xFF);
        return m_bytes;
    }
    // Gives the bytes without an end opcode.
    const std::string& Bytes() const { return m_bytes; }

private:
    bool m_version2;
    std::string m_bytes;
};

// A picture of a bit of everything: lines, shapes, a region, text and packed bits.
inline std::string SamplePicture() {
    PictBuilder p(true, 100, 100);
    p.Op(0x0C00).Word(0xFFFE).Word(0).Long(0x00480000).Long(0x00480000).Rect(0, 0, 100, 100).Long(0);
    p.Op(0x01).Word(10).Rect(0, 0, 100, 100);
    p.Colour(0x1A, 200, 0, 0).Op(0x07).Point(2, 2).Op(0x20).Point(50, 10).Point(50, 90).Op(0x23).Byte(5).Byte(5);
    p.Op(0x31).Rect(10, 10, 40, 40).Op(0x51).Rect(0, 0, 50, 100).Op(0x61).Rect(0, 0, 100, 100).Word(0).Word(90);
    // The size is 10 bytes of size and bounds plus four points of 4 bytes each.
    p.Op(0x71).Word(10 + 4 * 4).Rect(10, 10, 90, 90).Point(10, 10).Point(10, 90).Point(90, 10).Point(10, 10);
    // The size is 10 bytes plus 13 words, which gives 36.
    p.Op(0x81).Word(10 + 13 * 2).Rect(0, 0, 100, 100).Word(0).Word(0).Word(100).Word(0x7FFF);
    p.Word(50).Word(50).Word(100).Word(0x7FFF).Word(100).Word(0).Word(50).Word(0x7FFF).Word(0x7FFF);
    p.Op(0x2C).Word(2 + 1 + 9).Word(21).Text("Helvetica").Op(0x03).Word(21).Op(0x0D).Word(12);
    p.Op(0x28).Point(40, 10).Text("p= 0.08").Op(0x29).Byte(40).Text("GFP");
    p.Op(0x98).Word(8).Rect(0, 0, 4, 64).Rect(0, 0, 4, 64).Rect(0, 0, 100, 100).Word(0);
    // Each row holds 4 bytes: 0xFD means the next byte repeats four times, so the row unpacks to
    // four 0xFF bytes then four 0x00 bytes.
    for (int y = 0; y < 4; ++y) p.Byte(4).Byte(0xFD).Byte(0xFF).Byte(0xFD).Byte(0x00);
    return p.End();
}

}  // namespace pict_test
