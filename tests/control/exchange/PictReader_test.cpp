// Macintosh pictures played onto metafiles: small pictures built opcode by opcode (version 1
// and 2) played into a bitmap, where their ink must be and must not be, and their text
// records; damaged pictures refused without a crash or hang; and a real presentation whose
// slide shows a Macintosh picture.
#include <windows.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/PictureCheck.h"
#include "control/document/ShowDoc.h"
#include "control/document/ShowPage.h"
#include "control/drawing/BoardElementList.h"
#include "control/exchange/OfficeDrawingRecords.h"
#include "control/exchange/PictReader.h"
#include "control/exchange/PptPictures.h"
#include "control/objects/PictureObject.h"
#include "tests/control/base/DrawCanvas.h"
#include "tests/control/exchange/ExchangeFiles.h"
#include "tests/control/exchange/PictBuilder.h"

namespace {

using exchange_test::ReadAll;
using pict_test::PictBuilder;

// The picture played over a canvas of its frame's size (a pixel a point).
void Play(DrawCanvas& canvas, HENHMETAFILE metafile, int width, int height) {
    const RECT all{0, 0, width, height};
    ::PlayEnhMetaFile(canvas.dc()->GetSafeHdc(), metafile, &all);
}

// The characters of the metafile's text records, and the faces of its fonts.
struct Records {
    std::vector<std::wstring> texts;
    std::vector<std::wstring> faces;
};

int CALLBACK CollectRecord(HDC, HANDLETABLE*, const ENHMETARECORD* record, int, LPARAM param) {
    auto& out = *reinterpret_cast<Records*>(param);
    if (record->iType == EMR_EXTTEXTOUTW) {
        const auto* text = reinterpret_cast<const EMREXTTEXTOUTW*>(record);
        const auto* chars =
            reinterpret_cast<const wchar_t*>(reinterpret_cast<const char*>(record) + text->emrtext.offString);
        out.texts.emplace_back(chars, text->emrtext.nChars);
    } else if (record->iType == EMR_EXTCREATEFONTINDIRECTW) {
        out.faces.emplace_back(reinterpret_cast<const EMREXTCREATEFONTINDIRECTW*>(record)->elfw.elfLogFont.lfFaceName);
    }
    return 1;
}

Records RecordsOf(HENHMETAFILE metafile) {
    Records records;
    ::EnumEnhMetaFile(nullptr, metafile, CollectRecord, &records, nullptr);
    return records;
}

bool Dark(COLORREF c) {
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
}

// A pixel, or a rectangle of pixels (right and bottom excluded), expected: of the colour
// (within a tolerance) somewhere in it; all white when the colour is white.
struct Ink {
    int x, y;
    COLORREF colour;
    int right = 0, bottom = 0;  // a single pixel when 0
};
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kBlack = RGB(0, 0, 0);

bool Near(COLORREF a, COLORREF b, int tolerance) {
    return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
           std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// A packed row of PackBits: the bytes as literal runs, or one repeated byte.
std::string Repeat(uint8_t byte, int count) {
    return std::string(1, (char)(uint8_t)(257 - count)) + (char)byte;
}

struct PictCase {
    const char* name;
    std::string pict;
    std::vector<Ink> inks;
    std::vector<std::wstring> texts;
    const wchar_t* face = nullptr;
};

std::vector<PictCase> Cases();

// The picture of the case with the name.
std::string CasePicture(const char* name) {
    for (const PictCase& c : Cases())
        if (std::string(c.name) == name) return c.pict;
    return std::string();
}

std::vector<PictCase> Cases() {
    std::vector<PictCase> cases;
    {
        // A red line two points thick, its pen hanging below the path.
        PictBuilder p(true, 100, 100);
        p.Colour(0x1A, 255, 0, 0).Op(0x07).Point(2, 2).Op(0x20).Point(50, 10).Point(50, 90);
        cases.push_back({"v2 Line",
                         p.End(),
                         {{40, 49, RGB(255, 0, 0), 60, 53}, {10, 40, kWhite, 90, 48}, {94, 45, kWhite, 100, 55}},
                         {}});
    }
    {
        // Version 1: a short line and one from the pen's place.
        PictBuilder p(false, 100, 100);
        p.Op(0x07).Point(2, 2).Op(0x22).Point(20, 20).Byte(30).Byte(0).Op(0x23).Byte(0).Byte(30);
        p.Op(0x21).Point(80, 80);
        cases.push_back(
            {"v1 ShortLine, ShortLineFrom, LineFrom",
             p.End(),
             {{30, 19, kBlack, 40, 23}, {48, 30, kBlack, 54, 40}, {62, 62, kBlack, 69, 69}, {25, 25, kWhite, 45, 45}},
             {}});
    }
    {
        // Rectangles: painted blue, framed inside, the same rectangle filled with a pattern.
        PictBuilder p(true, 100, 100);
        p.Colour(0x1A, 0, 0, 255).Op(0x31).Rect(10, 10, 40, 40);
        p.Colour(0x1A, 0, 0, 0).Op(0x30).Rect(50, 50, 90, 90);
        p.Op(0x0A).Bytes(std::string("\xAA\x55\xAA\x55\xAA\x55\xAA\x55", 8)).Op(0x30).Rect(60, 10, 90, 40);
        p.Op(0x3C);  // fill the same rectangle
        cases.push_back({"rects: paint, frame, fill same with a pattern",
                         p.End(),
                         {{25, 25, RGB(0, 0, 255)},
                          {49, 65, kBlack, 52, 75},
                          {87, 65, kBlack, 91, 75},
                          {70, 70, kWhite},
                          {25, 75, RGB(128, 128, 128)},
                          {45, 45, kWhite}},
                         {}});
    }
    {
        // An oval and a round rectangle: their corners stay white.
        PictBuilder p(true, 100, 100);
        p.Op(0x51).Rect(0, 0, 50, 100);
        p.Op(0x0B).Point(30, 30).Op(0x41).Rect(60, 0, 100, 100);
        cases.push_back({"oval and round rect",
                         p.End(),
                         {{50, 25, kBlack}, {2, 2, kWhite}, {50, 80, kBlack}, {1, 61, kWhite}, {98, 98, kWhite}},
                         {}});
    }
    {
        // Erasing paints the background colour, inverting turns black to white.
        PictBuilder p(true, 100, 100);
        p.Op(0x31).Rect(0, 0, 100, 100).Op(0x52).Rect(0, 0, 50, 50).Op(0x33).Rect(50, 50, 100, 100);
        cases.push_back({"erase oval, invert rect",
                         p.End(),
                         {{25, 25, kWhite}, {75, 75, kWhite}, {75, 25, kBlack}, {25, 75, kBlack}},
                         {}});
    }
    {
        // A wedge from twelve to three o'clock, and a painted triangle.
        PictBuilder p(true, 100, 100);
        p.Op(0x61).Rect(0, 0, 100, 100).Word(0).Word(90);
        cases.push_back({"paint arc", p.End(), {{70, 30, kBlack}, {30, 30, kWhite}, {70, 70, kWhite}}, {}});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0x71).Word(10 + 4 * 4).Rect(10, 10, 90, 90).Point(10, 10).Point(10, 90).Point(90, 10).Point(10, 10);
        cases.push_back({"paint polygon", p.End(), {{20, 20, kBlack}, {80, 80, kWhite}}, {}});
    }
    {
        // An L of two rectangles: rows 0-50 cover 0-100, rows 50-100 cover 0-50.
        PictBuilder p(true, 100, 100);
        p.Op(0x81).Word(10 + 13 * 2).Rect(0, 0, 100, 100);
        p.Word(0).Word(0).Word(100).Word(0x7FFF);
        p.Word(50).Word(50).Word(100).Word(0x7FFF);
        p.Word(100).Word(0).Word(50).Word(0x7FFF);
        p.Word(0x7FFF);
        cases.push_back({"paint region", p.End(), {{75, 25, kBlack}, {25, 75, kBlack}, {75, 75, kWhite}}, {}});
    }
    {
        // Text: a font by name and number, bold, with Mac Roman characters; then text
        // placed from the last text's place. Text in an empty clip is not drawn.
        PictBuilder p(true, 200, 100);
        p.Op(0x2C).Word(2 + 1 + 9).Word(21).Text("Helvetica");
        p.Op(0x03).Word(21).Op(0x0D).Word(12).Op(0x04).Byte(1);
        p.Op(0x28).Point(40, 10).Text("p\xB3 0.08 \xA5");
        p.Op(0x29).Byte(80).Text("GFP");
        p.Op(0x2A).Byte(30).Text("axis");
        p.Op(0x01).Word(10).Rect(0, 0, 0, 0).Op(0x28).Point(20, 10).Text("hidden");
        cases.push_back({"text",
                         p.End(),
                         {{10, 30, kBlack, 60, 42}, {10, 8, kWhite, 60, 21}, {100, 0, kWhite, 200, 25}},
                         {L"p\u2265 0.08 \u2022", L"GFP", L"axis"},
                         L"Arial"});
    }
    {
        // Rotated text: drawn turned about its place, the bitmap that pictures it left out.
        PictBuilder p(true, 100, 100);
        p.Op(0x0D).Word(10).Op(0xA1).Word(150).Word(6).Bytes(std::string("\x00\x00\x01\x0E\x01\x00", 6));
        p.Op(0xA1).Word(154).Word(8).Long(0).Long(0);
        p.Op(0x01).Word(10).Rect(0, 0, 0, 0).Op(0x28).Point(90, 50).Text("Percent");
        p.Op(0x01).Word(10).Rect(0, 0, 100, 100);
        p.Op(0x90).Word(2).Rect(0, 0, 2, 16).Rect(0, 0, 2, 16).Rect(0, 0, 100, 100).Word(0);
        p.Bytes(std::string(4, '\xFF'));
        p.Op(0xA0).Word(151);
        cases.push_back({"rotated text",
                         p.End(),
                         {{38, 50, kBlack, 51, 90}, {0, 0, kWhite, 30, 30}, {55, 0, kWhite, 100, 100}},
                         {L"Percent"}});
    }
    {
        // A packed bit map of 64 x 4 (8 bytes a row): its left half black, stretched over
        // the frame.
        PictBuilder p(true, 100, 100);
        p.Op(0x98).Word(8).Rect(0, 0, 4, 64).Rect(0, 0, 4, 64).Rect(0, 0, 100, 100).Word(0);
        for (int y = 0; y < 4; ++y) {
            const std::string row = Repeat(0xFF, 4) + Repeat(0x00, 4);
            p.Byte((uint8_t)row.size()).Bytes(row);
        }
        cases.push_back({"PackBitsRect bit map", p.End(), {{25, 50, kBlack}, {75, 50, kWhite}}, {}});
    }
    {
        // An 8-bit pixel map with a colour table of two colours by their values.
        PictBuilder p(true, 100, 100);
        p.Op(0x98).Word(0x8000 | 8).Rect(0, 0, 2, 8);
        p.Word(0).Word(0).Long(0).Long(0x00480000).Long(0x00480000).Word(0).Word(8).Word(1).Word(8);
        p.Long(0).Long(0).Long(0);
        p.Long(0).Word(0).Word(1).Word(0).Word(0xFFFF).Word(0xFFFF).Word(0xFFFF).Word(1).Word(0).Word(0x8000).Word(0);
        p.Rect(0, 0, 2, 8).Rect(0, 0, 100, 100).Word(0);
        for (int y = 0; y < 2; ++y) {
            const std::string row = Repeat(1, 4) + Repeat(0, 4);
            p.Byte((uint8_t)row.size()).Bytes(row);
        }
        cases.push_back({"PackBitsRect 8-bit pixel map", p.End(), {{25, 50, RGB(0, 128, 0)}, {75, 50, kWhite}}, {}});
    }
    {
        // A 32-bit direct map packed by component (red, green, blue planes): red on the
        // left, blue on the right.
        PictBuilder p(true, 100, 100);
        p.Op(0x9A).Long(0xFF).Word(0x8000 | 32).Rect(0, 0, 2, 8);
        p.Word(0).Word(4).Long(0).Long(0x00480000).Long(0x00480000).Word(16).Word(32).Word(3).Word(8);
        p.Long(0).Long(0).Long(0);
        p.Rect(0, 0, 2, 8).Rect(0, 0, 100, 100).Word(0);
        for (int y = 0; y < 2; ++y) {
            const std::string row = Repeat(0xFF, 4) + Repeat(0, 4) + Repeat(0, 8) + Repeat(0, 4) + Repeat(0xFF, 4);
            p.Byte((uint8_t)row.size()).Bytes(row);
        }
        cases.push_back({"DirectBitsRect 32-bit", p.End(), {{25, 50, RGB(255, 0, 0)}, {75, 50, RGB(0, 0, 255)}}, {}});
    }
    {
        // A 16-bit direct map packed by words, red then blue, drawn through a mask that
        // keeps its top half.
        PictBuilder p(true, 100, 100);
        p.Op(0x9B).Long(0xFF).Word(0x8000 | 16).Rect(0, 0, 2, 8);
        p.Word(0).Word(3).Long(0).Long(0x00480000).Long(0x00480000).Word(16).Word(16).Word(3).Word(5);
        p.Long(0).Long(0).Long(0);
        p.Rect(0, 0, 2, 8).Rect(0, 0, 100, 100).Word(0).Word(10).Rect(0, 0, 50, 100);
        for (int y = 0; y < 2; ++y) p.Byte(6).Byte(0xFD).Word(0x7C00).Byte(0xFD).Word(0x001F);
        cases.push_back({"DirectBitsRgn 16-bit",
                         p.End(),
                         {{25, 25, RGB(255, 0, 0)}, {75, 25, RGB(0, 0, 255)}, {0, 55, kWhite, 100, 100}},
                         {}});
    }
    {
        // A 4-bit pixel map of rows under 8 bytes, stored unpacked; its table by position.
        PictBuilder p(true, 100, 100);
        p.Op(0x90).Word(0x8000 | 4).Rect(0, 0, 2, 8);
        p.Word(0).Word(0).Long(0).Long(0x00480000).Long(0x00480000).Word(0).Word(4).Word(1).Word(4);
        p.Long(0).Long(0).Long(0);
        p.Long(0).Word(0x8000).Word(1).Word(0).Word(0xFFFF).Word(0xFFFF).Word(0xFFFF).Word(0).Word(0).Word(0).Word(
            0xFFFF);
        p.Rect(0, 0, 2, 8).Rect(0, 0, 100, 100).Word(0);
        for (int y = 0; y < 2; ++y) p.Bytes(std::string("\x11\x11\x00\x00", 4));
        cases.push_back({"BitsRect 4-bit pixel map", p.End(), {{25, 50, RGB(0, 0, 255)}, {75, 50, kWhite}}, {}});
    }
    {
        // An old-style foreground colour, a colour fill pattern, and the origin moved.
        PictBuilder p(true, 100, 100);
        p.Op(0x0E).Long(205).Op(0x31).Rect(0, 0, 50, 50);
        p.Op(0x14).Word(2).Bytes(std::string(8, '\x55')).Word(0).Word(0xFFFF).Word(0).Op(0x34).Rect(50, 50, 100, 100);
        p.Op(0x0C).Word(50).Word(0).Op(0x0E).Long(409).Op(0x31).Rect(50, 50, 100, 100);
        cases.push_back({"old colours, colour pattern, origin",
                         p.End(),
                         {{25, 25, RGB(221, 8, 6)}, {75, 60, RGB(0, 255, 0)}, {25, 75, RGB(0, 0, 212)}},
                         {}});
    }
    {
        // An extended header at 144 dots an inch: the source rectangle of 200 units fills
        // the frame of 100 points.
        PictBuilder p(true, 100, 100);
        p.Op(0x0C00).Word(0xFFFE).Word(0).Long(0x00900000).Long(0x00900000).Rect(0, 0, 200, 200).Long(0);
        p.Op(0x31).Rect(0, 0, 100, 100);
        cases.push_back({"extended header", p.End(), {{25, 25, kBlack}, {75, 75, kWhite}, {55, 25, kWhite}}, {}});
    }
    {
        // Comments, reserved opcodes and a QuickTime image are passed by their lengths.
        PictBuilder p(true, 100, 100);
        p.Op(0xA0).Word(190).Op(0xA1).Word(192).Word(5).Bytes("x y z");
        p.Op(0x24).Word(3).Bytes("abc").Op(0x0100).Word(0).Op(0x8200).Long(6).Bytes("qtqtqt").Op(0xB5).Op(0x8005);
        p.Op(0xD0).Long(2).Word(0).Op(0x31).Rect(0, 0, 50, 50);
        cases.push_back({"skipped opcodes", p.End(), {{25, 25, kBlack}, {75, 75, kWhite}}, {}});
    }
    return cases;
}

TEST(PictReader, PicturesPlayTheirOpcodesOntoAMetafile) {
    for (const PictCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        std::string failure;
        HENHMETAFILE metafile =
            PictToMetafile(reinterpret_cast<const uint8_t*>(c.pict.data()), c.pict.size(), &failure);
        ASSERT_NE(metafile, nullptr) << failure;
        // The control's own check before any player reads the metafile.
        std::vector<uint8_t> bytes(::GetEnhMetaFileBits(metafile, 0, nullptr));
        ::GetEnhMetaFileBits(metafile, (UINT)bytes.size(), bytes.data());
        EXPECT_TRUE(PictureBytesAcceptable(bytes.data(), bytes.size()));
        const Records records = RecordsOf(metafile);
        EXPECT_EQ(records.texts, c.texts);
        if (c.face) {
            ASSERT_FALSE(records.faces.empty());
            EXPECT_EQ(records.faces[0], c.face);
        }
        ENHMETAHEADER header{};
        ::GetEnhMetaFileHeader(metafile, sizeof header, &header);
        const int width = (int)std::lround((header.rclFrame.right - header.rclFrame.left) * 72 / 2540.0);
        const int height = (int)std::lround((header.rclFrame.bottom - header.rclFrame.top) * 72 / 2540.0);
        {
            DrawCanvas played(width, height);
            Play(played, metafile, width, height);
            for (const Ink& ink : c.inks) {
                const int right = ink.right ? ink.right : ink.x + 1, bottom = ink.bottom ? ink.bottom : ink.y + 1;
                int matching = 0, pixels = 0;
                COLORREF got = 0;
                for (int y = ink.y; y < bottom; ++y)
                    for (int x = ink.x; x < right; ++x) {
                        got = played.Pixel(x, y);
                        matching += Near(got, ink.colour, 40) ? 1 : 0;
                        ++pixels;
                    }
                const bool ok = ink.colour == kWhite ? matching == pixels : matching > 0;
                EXPECT_TRUE(ok) << "at " << ink.x << "," << ink.y << " got " << std::hex << got << " wanted "
                                << ink.colour;
            }
        }
        ::DeleteEnhMetaFile(metafile);
    }
}

TEST(PictReader, TheFrameGivesTheMetafilesSizeAtSeventyTwoPointsAnInch) {
    PictBuilder p(true, 144, 72);
    const std::string pict = p.End();
    HENHMETAFILE metafile = PictToMetafile(reinterpret_cast<const uint8_t*>(pict.data()), pict.size());
    ASSERT_NE(metafile, nullptr);
    ENHMETAHEADER header{};
    ::GetEnhMetaFileHeader(metafile, sizeof header, &header);
    EXPECT_NEAR(header.rclFrame.right - header.rclFrame.left, 5080, 30);
    EXPECT_NEAR(header.rclFrame.bottom - header.rclFrame.top, 2540, 30);
    ::DeleteEnhMetaFile(metafile);
    // A file header of 512 bytes before the picture is passed by.
    const std::string file = std::string(512, '\0') + pict;
    metafile = PictToMetafile(reinterpret_cast<const uint8_t*>(file.data()), file.size());
    EXPECT_NE(metafile, nullptr);
    if (metafile) ::DeleteEnhMetaFile(metafile);
}

TEST(PictReader, DamagedPicturesAreRefusedWithAReason) {
    const std::string good = pict_test::SamplePicture();
    HENHMETAFILE played = PictToMetafile(reinterpret_cast<const uint8_t*>(good.data()), good.size());
    ASSERT_NE(played, nullptr) << "the whole picture plays";
    ::DeleteEnhMetaFile(played);
    struct Damaged {
        const char* name;
        std::string pict;
        const char* reason;  // a part of the reason given
    };
    std::vector<Damaged> damaged;
    damaged.push_back({"empty", "", "too short"});
    damaged.push_back({"no version", std::string("\0\0\0\0\0\0\0\x0A\0\x0A\x12\x34\0\xFF", 14), "no version"});
    {
        PictBuilder p(true, 0, 0);
        damaged.push_back({"empty frame", p.End(), "frame is empty"});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0x31).Rect(0, 0, 10, 10);
        damaged.push_back({"no end opcode", p.Bytes(), "without its end"});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0xA1).Word(100).Word(0xFFFF).Bytes("short");
        damaged.push_back({"comment longer than the picture", p.End(), "past the end"});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0x8200).Long(0xFFFFFFF0u).Bytes("qt");
        damaged.push_back({"QuickTime length past the end", p.End(), "length runs past the end"});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0x81).Word(0xFFF0).Rect(0, 0, 10, 10);
        damaged.push_back({"region size past the end", p.End(), "past the end"});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0x81).Word(14).Rect(0, 0, 10, 10).Word(0).Word(0);
        damaged.push_back({"region rows without their end", p.End(), "region runs past its size"});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0x98).Word(0x8000 | 8).Rect(0, 0, 30000, 30000);
        p.Word(0).Word(0).Long(0).Long(0).Long(0).Word(0).Word(8).Word(1).Word(8).Long(0).Long(0).Long(0);
        p.Long(0).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0);
        damaged.push_back({"huge pixel map", p.End(), "too large"});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0x98).Word(2).Rect(0, 0, 4, 64).Rect(0, 0, 4, 64).Rect(0, 0, 10, 10).Word(0);
        damaged.push_back({"rows shorter than the width", p.End(), "rows are too short"});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0x98).Word(8).Rect(0, 0, 1, 64).Rect(0, 0, 1, 64).Rect(0, 0, 10, 10).Word(0).Byte(2).Byte(20).Byte(0);
        damaged.push_back({"packed row past its count", p.End(), "past its byte count"});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0x98).Word(0x8000 | 8).Rect(0, 0, 2, 8).Word(0).Word(0).Long(0).Long(0).Long(0).Word(0).Word(3);
        p.Word(1).Word(3).Long(0).Long(0).Long(0).Long(0).Word(0).Word(0).Word(0).Word(0).Word(0).Word(0);
        p.Rect(0, 0, 2, 8).Rect(0, 0, 10, 10).Word(0).Bytes(std::string(16, '\0'));
        damaged.push_back({"pixel size of 3", p.End(), "pixel size"});
    }
    {
        // Opcodes without end: more than the picture may have.
        std::string endless = PictBuilder(true, 10, 10).Bytes();
        endless += std::string((size_t)kMaxPictOpcodes * 2 + 4, '\0');
        damaged.push_back({"endless opcodes", endless + std::string("\x00\xFF", 2), "too many operations"});
    }
    {
        PictBuilder p(true, 100, 100);
        p.Op(0x31).Rect(0, 0, 10, 10);
        for (uint32_t i = 0; i < kMaxPictOperations; ++i) p.Op(0x39);  // paint the same rectangle
        damaged.push_back({"more drawing than a picture may have", p.End(), "too many operations"});
    }
    for (const Damaged& d : damaged) {
        SCOPED_TRACE(d.name);
        std::string failure;
        HENHMETAFILE metafile =
            PictToMetafile(reinterpret_cast<const uint8_t*>(d.pict.data()), d.pict.size(), &failure);
        EXPECT_EQ(metafile, nullptr);
        if (metafile) ::DeleteEnhMetaFile(metafile);
        EXPECT_NE(failure.find(d.reason), std::string::npos) << failure;
    }
    // Every shorter piece of a good picture is refused.
    for (size_t n = 0; n < good.size(); ++n) {
        HENHMETAFILE metafile = PictToMetafile(reinterpret_cast<const uint8_t*>(good.data()), n);
        EXPECT_EQ(metafile, nullptr) << n << " bytes";
        if (metafile) ::DeleteEnhMetaFile(metafile);
    }
    // Bytes changed at random: played or refused, never past the data (each copy is cut
    // to its own buffer).
    std::mt19937 random(60345);
    for (const PictCase& c : Cases())
        for (int k = 0; k < 60; ++k) {
            std::vector<uint8_t> copy(c.pict.begin(), c.pict.end());
            for (int i = 0; i < 3; ++i) copy[random() % copy.size()] = (uint8_t)random();
            HENHMETAFILE metafile = PictToMetafile(copy.data(), copy.size());
            if (metafile) ::DeleteEnhMetaFile(metafile);
        }
}

// The blip of a Macintosh picture (compressed like the metafile blips) becomes an
// enhanced metafile file; a damaged one gives no file.
TEST(PictReader, APictureRecordBecomesAMetafileFile) {
    const std::string pict = CasePicture("text");
    std::string body = std::string(16, '\x5A') + std::string(34, '\0') + pict;
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) body[at + i] = (char)(v >> (8 * i));
    };
    put32(16, (uint32_t)pict.size());
    put32(16 + 20, 2540000);
    put32(16 + 24, 1270000);
    put32(16 + 28, (uint32_t)pict.size());
    body[16 + 32] = (char)0xFE;  // stored as it is
    const CString path =
        WritePptPicture(kMsoPicPict, 0x542, reinterpret_cast<const uint8_t*>(body.data()), (uint32_t)body.size());
    ASSERT_FALSE(path.IsEmpty());
    EXPECT_EQ(path.Right(4), L".emf");
    const std::string written = ReadAll((LPCWSTR)path);
    EXPECT_TRUE(PictureBytesAcceptable(reinterpret_cast<const uint8_t*>(written.data()), written.size()));
    HENHMETAFILE metafile = ::GetEnhMetaFileW(path);
    ASSERT_NE(metafile, nullptr);
    EXPECT_EQ(RecordsOf(metafile).texts.size(), 3u);
    ::DeleteEnhMetaFile(metafile);
    DeleteFileForced(path);

    body.resize(body.size() - 1);  // no end opcode
    put32(16 + 28, (uint32_t)pict.size() - 1);
    EXPECT_TRUE(
        WritePptPicture(kMsoPicPict, 0x542, reinterpret_cast<const uint8_t*>(body.data()), (uint32_t)body.size())
            .IsEmpty());
}

// A real presentation (fixtures/README.md) whose slide shows a Macintosh picture beside
// a metafile of its own: the slide's pictures are two metafiles, one of them the
// Macintosh picture's drawing (its filled polygons, many records, with dark ink).
TEST(PictReader, ARealPresentationsMacintoshPictureShowsOnItsSlide) {
    const std::wstring real = std::wstring((LPCWSTR)GetProgramDir()) + L"\\fixtures\\exchange\\mac-picture.ppt";
    ASSERT_FALSE(ReadAll(real).empty()) << "the fixture";
    CShowDoc doc;
    ASSERT_TRUE(doc.ImportPpt(real.c_str()));
    int metafiles = 0, drawings = 0;
    for (int p = 0; p < doc.GetPageCount(); ++p) {
        CBoardElementList* objects = doc.GetShowPage(p)->GetObjectList();
        for (int k = 0; k < objects->GetCount(); ++k) {
            auto* picture = dynamic_cast<CPictureObject*>(objects->GetElement(k));
            if (!picture) continue;
            const std::string bytes = ReadAll((LPCWSTR)doc.GetMediaList()->GetFilePath(picture->id));
            const uint8_t* data = reinterpret_cast<const uint8_t*>(bytes.data());
            if (SniffPictureKind(data, bytes.size()) != PictureKind::Emf) continue;
            ++metafiles;
            HENHMETAFILE metafile = ::SetEnhMetaFileBits((UINT)bytes.size(), data);
            ASSERT_NE(metafile, nullptr);
            ENHMETAHEADER header{};
            ::GetEnhMetaFileHeader(metafile, sizeof header, &header);
            if (header.nRecords > 300) {
                ++drawings;
                EXPECT_TRUE(PictureBytesAcceptable(data, bytes.size()));
                // Played at a pixel a point, the drawing shows dark ink.
                const int width = (int)std::lround(header.rclFrame.right * 72 / 2540.0);
                const int height = (int)std::lround(header.rclFrame.bottom * 72 / 2540.0);
                DrawCanvas played(width, height);
                Play(played, metafile, width, height);
                int dark = 0;
                for (int y = 0; y < height; y += 2)
                    for (int x = 0; x < width; x += 2) dark += Dark(played.Pixel(x, y)) ? 1 : 0;
                EXPECT_GT(dark, 100);
            }
            ::DeleteEnhMetaFile(metafile);
        }
    }
    EXPECT_EQ(metafiles, 2);
    EXPECT_EQ(drawings, 1) << "the slide's Macintosh picture";
}

}  // namespace
