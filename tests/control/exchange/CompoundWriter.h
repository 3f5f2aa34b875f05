// A small writer of compound files for the readers' tests: a root storage with streams
// and storages as the caller lays them out (512-byte sectors, the small streams in the
// mini stream), so tests can also damage the bytes it wrote.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>
#include "control/exchange/CompoundFile.h"

namespace exchange_test {

constexpr uint32_t kEnd = 0xFFFFFFFE;
constexpr uint32_t kFreeSector = 0xFFFFFFFF;

// One directory entry to write; links are entry numbers (-1 none), entry 0 is the root.
struct Node {
    std::wstring name;
    uint8_t type = kCfbStream;
    std::string data;
    int32_t left = -1, right = -1, child = -1;
};

// A compound file as the writer laid it out: header, FAT sectors, directory, mini sector
// table, mini stream, then the large streams, each sector chain in consecutive sectors.
struct Built {
    std::string bytes;
    uint32_t fatSectors = 0;
    uint32_t dirSector = 0;
    uint32_t miniFatSector = kEnd;
    uint32_t difatSector = kEnd;
    std::vector<uint32_t> start;  // each entry's start sector as written

    static uint64_t SectorOffset(uint32_t sector) { return (uint64_t(sector) + 1) * 512; }
    void Put32(uint64_t offset, uint32_t value) { std::memcpy(&bytes[offset], &value, 4); }
    uint32_t Get32(uint64_t offset) const {
        uint32_t value;
        std::memcpy(&value, &bytes[offset], 4);
        return value;
    }
    void Put16(uint64_t offset, uint16_t value) { std::memcpy(&bytes[offset], &value, 2); }
    uint64_t EntryOffset(int entry) const { return SectorOffset(dirSector) + uint64_t(entry) * 128; }
    void SetFat(uint32_t sector, uint32_t value) { Put32(SectorOffset(sector / 128) + (sector % 128) * 4, value); }
};

inline uint32_t Ceil(uint64_t n, uint32_t unit) {
    return uint32_t((n + unit - 1) / unit);
}

// extraFat sectors of free entries are appended and listed as FAT sectors after the real
// ones, the ones beyond the header's 109 in one DIFAT sector at the very end.
inline Built Write(const std::vector<Node>& nodes, uint32_t extraFat = 0) {
    Built b;
    b.start.assign(nodes.size(), kEnd);
    // The mini stream: every stream below 4096 bytes, in 64-byte mini sectors.
    std::string mini;
    std::vector<uint32_t> miniFat;
    std::vector<uint32_t> miniStart(nodes.size(), kEnd);
    for (size_t i = 1; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (n.type != kCfbStream || n.data.empty() || n.data.size() >= 4096) continue;
        const uint32_t first = (uint32_t)miniFat.size(), count = Ceil(n.data.size(), 64);
        for (uint32_t k = 0; k < count; ++k) miniFat.push_back(k + 1 < count ? first + k + 1 : kEnd);
        miniStart[i] = first;
        mini += n.data;
        mini.resize(size_t(first + count) * 64, '\0');
    }
    const uint32_t dirSectors = Ceil(nodes.size(), 4);
    const uint32_t miniFatSectors = Ceil(miniFat.size() * 4, 512);
    const uint32_t miniSectors = Ceil(mini.size(), 512);
    uint32_t bigSectors = 0;
    for (size_t i = 1; i < nodes.size(); ++i)
        if (nodes[i].type == kCfbStream && nodes[i].data.size() >= 4096) bigSectors += Ceil(nodes[i].data.size(), 512);
    const uint32_t others = dirSectors + miniFatSectors + miniSectors + bigSectors;
    uint32_t fatSectors = 1;
    while (fatSectors * 128 < others + fatSectors) ++fatSectors;
    const uint32_t total = fatSectors + others;

    b.fatSectors = fatSectors;
    b.bytes.assign(size_t(total + 1) * 512, '\0');
    std::vector<uint32_t> fat(size_t(fatSectors) * 128, kFreeSector);
    uint32_t next = 0;
    auto chain = [&](uint32_t count) {
        const uint32_t first = next;
        for (uint32_t k = 0; k < count; ++k) fat[first + k] = k + 1 < count ? first + k + 1 : kEnd;
        next += count;
        return first;
    };
    for (uint32_t k = 0; k < fatSectors; ++k) fat[next++] = 0xFFFFFFFD;
    b.dirSector = chain(dirSectors);
    if (miniFatSectors) b.miniFatSector = chain(miniFatSectors);
    const uint32_t miniFirst = miniSectors ? chain(miniSectors) : kEnd;
    for (size_t i = 1; i < nodes.size(); ++i) {
        const Node& n = nodes[i];
        if (n.type != kCfbStream || n.data.size() < 4096) {
            b.start[i] = miniStart[i];
            continue;
        }
        b.start[i] = chain(Ceil(n.data.size(), 512));
        std::memcpy(&b.bytes[Built::SectorOffset(b.start[i])], n.data.data(), n.data.size());
    }
    b.start[0] = miniFirst;

    // Header.
    const unsigned char signature[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::memcpy(&b.bytes[0], signature, 8);
    b.Put16(24, 0x3E);
    b.Put16(26, 3);
    b.Put16(28, 0xFFFE);
    b.Put16(30, 9);
    b.Put16(32, 6);
    b.Put32(44, fatSectors);
    b.Put32(48, b.dirSector);
    b.Put32(56, 4096);
    b.Put32(60, b.miniFatSector);
    b.Put32(64, miniFatSectors);
    b.Put32(68, kEnd);
    b.Put32(72, 0);
    for (uint32_t k = 0; k < 109; ++k) b.Put32(76 + 4 * k, k < fatSectors ? k : kFreeSector);
    for (size_t k = 0; k < fat.size(); ++k) b.Put32(Built::SectorOffset(uint32_t(k / 128)) + (k % 128) * 4, fat[k]);

    // Directory.
    for (size_t i = 0; i < size_t(dirSectors) * 4; ++i) {
        const uint64_t at = b.EntryOffset((int)i);
        b.Put32(at + 68, kFreeSector);
        b.Put32(at + 72, kFreeSector);
        b.Put32(at + 76, kFreeSector);
        if (i >= nodes.size()) continue;
        const Node& n = nodes[i];
        std::memcpy(&b.bytes[at], n.name.data(), std::min<size_t>(n.name.size(), 32) * 2);
        b.Put16(at + 64, (uint16_t)std::min<size_t>((n.name.size() + 1) * 2, 64));
        b.bytes[at + 66] = (char)(i == 0 ? kCfbRoot : n.type);
        b.Put32(at + 68, (uint32_t)n.left);
        b.Put32(at + 72, (uint32_t)n.right);
        b.Put32(at + 76, (uint32_t)n.child);
        b.Put32(at + 116, b.start[i]);
        b.Put32(at + 120, i == 0 ? (uint32_t)mini.size() : (uint32_t)n.data.size());
    }
    // Mini sector table and mini stream.
    for (size_t k = 0; k < miniFat.size(); ++k) b.Put32(Built::SectorOffset(b.miniFatSector) + k * 4, miniFat[k]);
    if (miniSectors) std::memcpy(&b.bytes[Built::SectorOffset(miniFirst)], mini.data(), mini.size());

    if (extraFat) {
        const uint32_t allFat = fatSectors + extraFat;
        b.bytes.append(size_t(extraFat) * 512, '\xFF');
        if (allFat > 109) {
            b.difatSector = total + extraFat;
            b.bytes.append(512, '\xFF');
            b.Put32(Built::SectorOffset(b.difatSector) + 508, kEnd);
            b.Put32(68, b.difatSector);
            b.Put32(72, 1);
        }
        for (uint32_t k = 0; k < allFat; ++k) {
            const uint32_t sector = k < fatSectors ? k : total + (k - fatSectors);
            b.Put32(k < 109 ? 76 + 4 * k : Built::SectorOffset(b.difatSector) + 4 * (k - 109), sector);
        }
        b.Put32(44, allFat);
    }
    return b;
}

}  // namespace exchange_test
