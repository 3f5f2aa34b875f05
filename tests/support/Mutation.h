// Test helper: seeded damage to a file's bytes, as a mutation run applies it. One to four
// edits a copy: a flipped bit, a random byte, a 16- or 32-bit field set to a value that
// readers get wrong (0, 1, -1, the extremes, 2^20), or the end cut off. Half the edits fall
// in the first `headerBytes` bytes, where formats keep their sizes and counts.
#pragma once
#include <cstdint>
#include <iterator>
#include <random>
#include <vector>

inline std::vector<uint8_t> Mutate(const std::vector<uint8_t>& original, std::mt19937& random,
                                   size_t headerBytes = 64) {
    static const uint32_t kInteresting[] = {0,      1,          0xFF,       0xFFFF,     0x7FFF,
                                            0x8000, 0x7FFFFFFF, 0x80000000, 0xFFFFFFFF, 1u << 20};
    std::vector<uint8_t> bytes = original;
    const int edits = 1 + (int)(random() % 4);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
        const size_t span = random() % 2 ? std::min(headerBytes, bytes.size()) : bytes.size();
        const size_t at = random() % span;
        const uint32_t value = kInteresting[random() % std::size(kInteresting)];
        switch (random() % 5) {
        case 0: bytes[at] ^= (uint8_t)(1 << (random() % 8)); break;
        case 1: bytes[at] = (uint8_t)random(); break;
        case 2:
            for (size_t i = 0; i < 4 && at + i < bytes.size(); ++i) bytes[at + i] = (uint8_t)(value >> (8 * i));
            break;
        case 3:
            for (size_t i = 0; i < 2 && at + i < bytes.size(); ++i) bytes[at + i] = (uint8_t)(value >> (8 * i));
            break;
        default: bytes.resize(at); break;
        }
    }
    return bytes;
}
