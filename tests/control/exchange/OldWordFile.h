// Word 6 and 95 documents built byte by byte for the tests: the file information block,
// plain or fast-saved 8-bit text, one page of run properties and one of paragraph
// properties, the style sheet, the font table, a section and a metafile picture, each with
// the one-byte property codes of these versions.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>
#include "tests/control/exchange/CompoundWriter.h"
#include "tests/control/exchange/WordSink.h"

namespace exchange_test {

inline constexpr uint32_t kTextAt = 0x300;

// Offsets of the file information block's offset/length pairs.
constexpr size_t FcAt(int index) {
    return 0x58 + 8 * (size_t)index;
}

// One-byte property codes of these versions.
inline std::string Sprm(uint8_t code, std::initializer_list<uint8_t> operand) {
    std::string s(1, (char)code);
    for (uint8_t b : operand) s += (char)b;
    return s;
}
inline std::string Sprm16(uint8_t code, int16_t v) {
    return Sprm(code, {(uint8_t)v, (uint8_t)((uint16_t)v >> 8)});
}

// A Word 6/95 document: plain (not fast-saved) 8-bit text from 0x300 on, one page of run
// properties, one page of paragraph properties, a style sheet, a font table, a section and
// optionally a picture descriptor.
struct Word6 {
    uint16_t nFib = 104;
    uint16_t flags = 0;
    std::string text;
    // Runs and paragraphs: the position one past their end and their property list.
    std::vector<std::pair<uint32_t, std::string>> runs;
    struct Paragraph {
        uint32_t end;
        std::string grpprl;
        uint16_t istd = 0;
    };
    std::vector<Paragraph> paragraphs;
    // Fonts: character set and name bytes.
    std::vector<std::pair<uint8_t, std::string>> fonts = {
        {0, "Times New Roman"}, {0, "Arial"}, {134, "\xCB\xCE\xCC\xE5"}};
    // Styles after Normal (12 points): name, base, paragraph and character properties.
    struct Style {
        std::string name;
        uint16_t base;
        std::string papx, chpx;
    };
    std::vector<Style> styles = {{"Normal", 0x0FFF, "", Sprm16(99, 24)}};
    std::string sepx;
    std::string picture;  // placed after the tables; its offset is pictureAt
    // The runs after this many go to a second page, which the page table does not list.
    size_t runsOnFirstPage = SIZE_MAX;
    bool listAllPages = true;

    // Where the parts landed, for damage.
    std::string doc;
    size_t chpPage = 0, papPage = 0, chpBinsAt = 0, papBinsAt = 0, stshAt = 0, fontsAt = 0, sedAt = 0, pictureAt = 0;

    void Part(int index, const std::string& bytes, size_t& at) {
        at = doc.size();
        Put32(doc, FcAt(index), (uint32_t)at);
        Put32(doc, FcAt(index) + 4, (uint32_t)bytes.size());
        doc += bytes;
    }

    std::string Build() {
        doc.assign(kTextAt, '\0');
        Put16(doc, 0, 0xA5DC);
        Put16(doc, 2, nFib);
        Put16(doc, 0x0A, flags);
        Put32(doc, 0x18, kTextAt);
        Put32(doc, 0x1C, kTextAt + (uint32_t)text.size());
        Put32(doc, 0x34, (uint32_t)text.size());
        doc += text;
        // Run properties: offsets, then an offset byte each, the lists from the page's end;
        // the runs after runsOnFirstPage on a second page.
        const size_t split = std::min(runsOnFirstPage, runs.size());
        const size_t chpPages = split < runs.size() ? 2 : 1;
        doc.resize((doc.size() + 511) / 512 * 512 + 512 * (chpPages + 1), '\0');
        chpPage = doc.size() - 512 * (chpPages + 1);
        papPage = doc.size() - 512;
        auto runPage = [&](size_t page, size_t first, size_t end) {
            size_t free = 511;
            const size_t count = end - first;
            Put32(doc, page, kTextAt + (first ? runs[first - 1].first : 0));
            for (size_t i = 0; i < count; ++i) {
                Put32(doc, page + 4 * (i + 1), kTextAt + runs[first + i].first);
                const std::string& g = runs[first + i].second;
                if (g.empty()) continue;
                if (5 * (count + 1) + g.size() + 1 > free) throw std::length_error("the runs need more than one page");
                free = (free - 1 - g.size()) & ~size_t(1);
                doc[page + free] = (char)g.size();
                std::memcpy(&doc[page + free + 1], g.data(), g.size());
                doc[page + 4 * (count + 1) + i] = (char)(free / 2);
            }
            doc[page + 511] = (char)count;
        };
        runPage(chpPage, 0, split);
        if (chpPages == 2) runPage(chpPage + 512, split, runs.size());
        {
            size_t free = 511;
            Put32(doc, papPage, kTextAt);
            for (size_t i = 0; i < paragraphs.size(); ++i) {
                Put32(doc, papPage + 4 * (i + 1), kTextAt + paragraphs[i].end);
                std::string papx(2, '\0');
                Put16(papx, 0, paragraphs[i].istd);
                papx += paragraphs[i].grpprl;
                if (papx.size() % 2) papx += '\0';
                if (4 * (paragraphs.size() + 1) + 7 * paragraphs.size() + papx.size() + 1 > free)
                    throw std::length_error("the paragraphs need more than one page");
                free = (free - 1 - papx.size()) & ~size_t(1);
                doc[papPage + free] = (char)(papx.size() / 2);
                std::memcpy(&doc[papPage + free + 1], papx.data(), papx.size());
                doc[papPage + 4 * (paragraphs.size() + 1) + 7 * i] = (char)(free / 2);
            }
            doc[papPage + 511] = (char)paragraphs.size();
        }
        // The page tables; unless every page is listed, they list the first page of runs
        // and no page of paragraphs, and the header counts the pages and names the first.
        std::string bte;
        Put32(bte, 0, kTextAt);
        Put32(bte, 4, kTextAt + (uint32_t)text.size());
        Put16(bte, 8, (uint16_t)(chpPage / 512));
        if (chpPages == 2) {
            if (listAllPages) throw std::logic_error("a second page of runs is never listed here");
            Put32(bte, 4, kTextAt + runs[split - 1].first);
        }
        Part(12, bte, chpBinsAt);
        Put16(bte, 8, (uint16_t)(papPage / 512));
        Part(13, listAllPages ? bte : std::string(), papBinsAt);
        Put16(doc, 0x18A, (uint16_t)(chpPage / 512));
        Put16(doc, 0x18C, (uint16_t)(papPage / 512));
        Put16(doc, 0x18E, (uint16_t)chpPages);
        Put16(doc, 0x190, 1);

        // Style sheet: the header (count, base size 10, default font 0), then the styles.
        std::string stsh(2, '\0');
        Put16(stsh, 0, 14);
        std::string stshi(14, '\0');
        Put16(stshi, 0, (uint16_t)styles.size());
        Put16(stshi, 2, 10);
        stsh += stshi;
        for (const Style& style : styles) {
            std::string std_(10, '\0');
            Put16(std_, 2, (uint16_t)(1 | (style.base << 4)));
            Put16(std_, 4, 2);
            std_ += (char)style.name.size();
            std_ += style.name;
            std_ += '\0';
            if (std_.size() % 2) std_ += '\0';
            for (const std::string& upx : {std::string(2, '\0') + style.papx, style.chpx}) {
                Put16(std_, std_.size(), (uint16_t)upx.size());
                std_ += upx;
                if (std_.size() % 2) std_ += '\0';
            }
            Put16(stsh, stsh.size(), (uint16_t)std_.size());
            stsh += std_;
        }
        Part(1, stsh, stshAt);

        std::string ffn(2, '\0');
        for (const auto& [charset, name] : fonts) {
            std::string f(1, '\0');
            f += '\x00';
            Put16(f, 2, 400);
            f += (char)charset;
            f += '\0';
            f += name;
            f += '\0';
            f[0] = (char)(f.size() - 1);
            ffn += f;
        }
        Put16(ffn, 0, (uint16_t)ffn.size());
        Part(15, ffn, fontsAt);

        if (!sepx.empty()) {
            const size_t sepxAt = doc.size();
            Put16(doc, sepxAt, (uint16_t)sepx.size());
            doc += sepx;
            std::string sed;
            Put32(sed, 0, 0);
            Put32(sed, 4, (uint32_t)text.size() + 1);
            Put16(sed, 8, 0);
            Put32(sed, 10, (uint32_t)sepxAt);
            Put16(sed, 14, 0);
            Put32(sed, 16, 0xFFFFFFFF);
            Part(6, sed, sedAt);
        }
        if (!picture.empty()) {
            pictureAt = doc.size();
            doc += picture;
        }
        return doc;
    }
};

inline std::string Document(const std::string& doc) {
    Node root{L"Root Entry", kCfbRoot};
    root.child = 1;
    return Write({root, Node{L"WordDocument", kCfbStream, doc}}).bytes;
}

// A picture descriptor of these versions with a small Windows metafile after it: extent
// 2540 x 1270 hundredths of a millimetre, goal size 1440 x 720 twips.
inline std::string MetafilePicture() {
    std::string wmf;
    Put16(wmf, 0, 1);      // in memory
    Put16(wmf, 2, 9);      // header words
    Put16(wmf, 4, 0x300);  // version
    Put32(wmf, 6, 12);     // size in words
    Put16(wmf, 10, 0);
    Put32(wmf, 12, 3);
    Put16(wmf, 16, 0);
    Put32(wmf, 18, 3);  // the closing record
    Put16(wmf, 22, 0);
    std::string picf(0x44, '\0');
    Put32(picf, 0, (uint32_t)(0x44 + wmf.size()));
    Put16(picf, 4, 0x44);
    Put16(picf, 6, 8);  // anisotropic mapping
    Put16(picf, 8, 2540);
    Put16(picf, 10, 1270);
    Put16(picf, 0x1C, 1440);
    Put16(picf, 0x1E, 720);
    Put16(picf, 0x20, 1000);
    Put16(picf, 0x22, 1000);
    return picf + wmf;
}

// A picture descriptor of these versions: its mapping mode, flags word and device bitmap
// description, goal size 1440 x 720 twips, a linked file's name when given, then the data.
inline std::string OldPicture(uint16_t mapping, uint16_t flags, const std::string& bm, const std::string& data,
                              const std::string& link = "") {
    std::string picf(0x44, '\0');
    Put16(picf, 4, 0x44);
    Put16(picf, 6, mapping);
    std::memcpy(&picf[0x0E], bm.data(), std::min<size_t>(bm.size(), 14));
    Put16(picf, 0x1C, 1440);
    Put16(picf, 0x1E, 720);
    Put16(picf, 0x20, 1000);
    Put16(picf, 0x22, 1000);
    Put16(picf, 0x2C, flags);
    if (!link.empty()) picf += (char)link.size() + link;
    picf += data;
    Put32(picf, 0, (uint32_t)picf.size());
    return picf;
}

// A device bitmap's description: type 0, width, height, bytes per row, planes, bits per pixel.
inline std::string DeviceBitmap(int16_t width, int16_t height, uint16_t rowBytes, uint8_t planes, uint8_t bpp) {
    std::string bm(14, '\0');
    Put16(bm, 2, (uint16_t)width);
    Put16(bm, 4, (uint16_t)height);
    Put16(bm, 6, rowBytes);
    bm[8] = (char)planes;
    bm[9] = (char)bpp;
    return bm;
}

// A packed bitmap of 24 bits: its size and its rows (bottom up, each padded to four bytes).
inline std::string PackedBitmap24(int32_t width, int32_t height, const std::string& rows) {
    std::string dib(40, '\0');
    Put32(dib, 0, 40);
    Put32(dib, 4, (uint32_t)width);
    Put32(dib, 8, (uint32_t)height);
    Put16(dib, 12, 1);
    Put16(dib, 14, 24);
    return dib + rows;
}

// The formatted document: runs in every attribute, three paragraph forms, a style, a
// Chinese run in a Chinese font, a picture and the section's page set-up.
inline Word6 FormattedDocument() {
    Word6 w;
    w.text = std::string("Plain Bold Italic Under Red Big\r") + "Centred\r" + "Right\r" + "Heading\r" +
             "\xD6\xD0\xCE\xC4\r" + "\x01\r";
    w.runs = {{6, ""},
              {11, Sprm(85, {1})},
              {18, Sprm(86, {1})},
              {24, Sprm(94, {1})},
              {28, Sprm(98, {6})},
              {31, Sprm16(99, 36) + Sprm16(93, 1)},
              {54, ""},
              {58, Sprm16(93, 2)},
              {59, ""},
              {60, std::string()},  // the picture mark: filled in below
              {61, ""}};
    w.paragraphs = {{32, ""},           {40, Sprm(5, {1}) + Sprm16(17, 720) + Sprm16(16, 360) + Sprm16(19, 360)},
                    {46, Sprm(5, {2})}, {54, "", 1},
                    {59, ""},           {61, ""}};
    w.styles.push_back({"Heading", 0, Sprm(5, {1}), Sprm(85, {1})});
    w.sepx = Sprm16(164, 11906) + Sprm16(165, 16838) + Sprm16(166, 1418) + Sprm16(167, 1134) + Sprm16(168, 1440) +
             Sprm16(169, 1080);
    w.picture = MetafilePicture();
    // The picture lies after the parts; build once to learn where.
    w.Build();
    const uint32_t at = (uint32_t)w.pictureAt;
    w.runs[9].second = Sprm(117, {1}) + Sprm(68, {4, (uint8_t)at, (uint8_t)(at >> 8), (uint8_t)(at >> 16), 0});
    return w;
}

// A row end of these versions: in a table, the row-end mark and the row's definition with
// cell descriptors of 10 bytes.
// The cells' flags, when given, start their descriptors (1 first of a merge, 2 merged).
inline std::string OldRowEnd(std::vector<int16_t> boundaries, std::vector<uint16_t> cellFlags = {}) {
    std::string def(1, (char)(boundaries.size() - 1));
    for (int16_t b : boundaries) Put16(def, def.size(), (uint16_t)b);
    for (size_t c = 0; c + 1 < boundaries.size(); ++c) {
        std::string tc(10, '\0');
        if (c < cellFlags.size()) Put16(tc, 0, cellFlags[c]);
        def += tc;
    }
    std::string sprm = Sprm(24, {1}) + Sprm(25, {1}) + std::string(1, (char)190);
    Put16(sprm, sprm.size(), (uint16_t)(def.size() + 1));
    return sprm + def;
}

// Automatic numbering: the level, then the form (number format, the text before the number
// and up to the end of the text after it, start number).
inline std::string Numbered(uint8_t level, uint8_t nfc, const std::string& before, const std::string& after,
                            int16_t start = 1) {
    std::string anld(52, '\0');
    anld[0] = (char)nfc;
    anld[1] = (char)before.size();
    anld[2] = (char)(before.size() + after.size());
    Put16(anld, 10, (uint16_t)start);
    std::memcpy(&anld[20], (before + after).data(), before.size() + after.size());
    return Sprm(13, {level}) + std::string(1, '\x0C') + std::string(1, (char)52) + anld;
}

}  // namespace exchange_test
