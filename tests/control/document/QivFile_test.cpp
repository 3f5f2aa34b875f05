/*
 * Checks the fixed 102-byte header of ".qiv" files: the bytes a new header stores, a load that
 * keeps the fields the program does not interpret, the rules for accepting magic, version and
 * kind, and the kind read from a file on disk. Headers are written with Store and read with Load
 * through in-memory archives, and HeaderBytes turns one header into bytes. The last test binds
 * each resource language in turn. It checks that open-error and empty-block messages are formatted
 * from that module's strings.
 */
#include "control/document/QivFile.h"

#include <gtest/gtest.h>
#include <cstring>
#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/document/PageClipboard.h"
#include "control/res/StringIds.h"
#include "tests/control/base/ArchiveBytes.h"
#include "tests/support/TestFrame.h"

namespace {

// Stores the header alone through an archive and returns exactly the bytes written.
Bytes HeaderBytes(const QivHeader& header) {
    return StoredBytes([&](CArchive& ar) { header.Store(ar); });
}

TEST(QivHeaderTest, NewHeaderIsTheMagicTheFieldsAndZeros) {
    QivHeader header = QivHeader::New(kQivKindShow, 0x1234);
    // The expected layout is 16 bytes of magic (12 characters, then zeros), version 4, a zero
    // byte, kind 2 for a show, the id, and then 80 zeros: 16 + 6 + 80 = 102.
    RecordBuilder expected;
    expected.raw("ORVANTICA-GB", 12).u8(0).u8(0).u8(0).u8(0);
    expected.u8(4).u8(0).i16(2).i16(0x1234);
    for (int i = 0; i < 16 + 64; ++i) expected.u8(0);
    Bytes bytes = HeaderBytes(header);
    ASSERT_EQ(bytes.size(), (size_t)kQivHeaderSize);
    EXPECT_EQ(bytes, expected.bytes);
}

TEST(QivHeaderTest, LoadKeepsEveryByteTheProgramDoesNotInterpret) {
    QivHeader written = QivHeader::New(kQivKindWord, -7);
    written.magic[13] = 0xAB;  // after the NUL of the magic
    written.magic[15] = 0xCD;
    written.version = 3;
    written.reserved = 9;
    // These bytes and the ones after the magic's NUL are not used by the program, so Load must
    // copy them as they are.
    for (int i = 0; i < kQivHeaderReserveSize; ++i) written.reserve[i] = (uint8_t)(0x80 + i);
    Bytes bytes = HeaderBytes(written);
    QivHeader read;
    EXPECT_EQ(LoadFromBytes(bytes, [&](CArchive& ar) { read.Load(ar); }), (size_t)kQivHeaderSize);
    EXPECT_EQ(memcmp(read.magic, written.magic, kQivMagicSize), 0);
    EXPECT_EQ(read.version, 3);
    EXPECT_EQ(read.reserved, 9);
    EXPECT_EQ(read.kind, kQivKindWord);
    EXPECT_EQ(read.documentId, -7);
    EXPECT_EQ(memcmp(read.reserve, written.reserve, kQivHeaderReserveSize), 0);

    // A header cut short throws the archive's end of file and changes nothing.
    bytes.resize(60);
    // New sets the id to 5. A Load that assigned fields before it threw would leave some other id.
    QivHeader untouched = QivHeader::New(kQivKindShow, 5);
    EXPECT_THROW(LoadFromBytes(bytes, [&](CArchive& ar) { untouched.Load(ar); }), CArchiveException*);
    EXPECT_EQ(untouched.documentId, 5);
}

TEST(QivHeaderTest, ChecksBeforeAFileIsTrusted) {
    struct Case {
        const char* name;
        const char* magic;  // 13 bytes compared
        uint8_t version;
        int16_t kind;
        QivOpenError expected;
    } cases[] = {
        {"current version", "ORVANTICA-GB", 4, 2, QivOpenError::none},
        {"older version", "ORVANTICA-GB", 3, 2, QivOpenError::none},
        {"newer version reads as 4", "ORVANTICA-GB", 5, 2, QivOpenError::none},
        {"version 0 reads as 4", "ORVANTICA-GB", 0, 2, QivOpenError::none},
        {"a word document", "ORVANTICA-GB", 4, 1, QivOpenError::wrongKind},
        {"kind 7", "ORVANTICA-GB", 4, 7, QivOpenError::wrongKind},
        {"other magic", "ORVANTICA-GX", 4, 2, QivOpenError::notQiv},
        {"magic without its NUL", "ORVANTICA-GBX", 4, 2, QivOpenError::notQiv},
        {"lower case", "orvantica-gb", 4, 2, QivOpenError::notQiv},
    };
    // New sets the kind; the magic is then cleared and refilled so its unused bytes are zero, and
    // the version is forced. Every version tried passes, the kind must match kQivKindShow, and the
    // 13 compared bytes include the NUL, so a trailing "X" fails.
    for (const auto& c : cases) {
        QivHeader header = QivHeader::New(c.kind, 1);
        memset(header.magic, 0, sizeof header.magic);
        memcpy(header.magic, c.magic, strlen(c.magic));
        header.version = c.version;
        EXPECT_EQ(CheckQivHeader(header, kQivKindShow), c.expected) << c.name;
    }
}

TEST(QivHeaderTest, KindOfAFileOnDisk) {
    CTempFolder folder;
    // Builds a header of the given kind and magic and cuts it to size. The kind's two bytes end at
    // offset 20, so a 19-byte file loses them and reads as kind 0.
    auto fileOf = [](int16_t kind, const char* magic, size_t size) {
        QivHeader header = QivHeader::New(kind, 1);
        memset(header.magic, 0, sizeof header.magic);
        memcpy(header.magic, magic, strlen(magic));
        Bytes bytes = HeaderBytes(header);
        bytes.resize(size);
        return std::vector<BYTE>(bytes.begin(), bytes.end());
    };
    struct Case {
        const wchar_t* name;
        std::vector<BYTE> bytes;
        int16_t kind;
    } cases[] = {
        {L"word.qiv", fileOf(1, "ORVANTICA-GB", 102), 1},    {L"show.qiv", fileOf(2, "ORVANTICA-GB", 20), 2},
        {L"other.qiv", fileOf(3, "ORVANTICA-GB", 102), 0},   {L"short.qiv", fileOf(2, "ORVANTICA-GB", 19), 0},
        {L"notours.qiv", fileOf(2, "ORVANTICA-AB", 102), 0}, {L"empty.qiv", {}, 0},
    };
    for (const auto& c : cases) {
        WriteFileBytes(folder.Path(c.name), c.bytes);
        EXPECT_EQ(ReadQivFileKind(folder.Path(c.name).c_str()), c.kind) << c.name;
    }
    // A file that cannot be opened also reads as kind 0.
    EXPECT_EQ(ReadQivFileKind(folder.Path(L"missing.qiv").c_str()), 0);
}

// The messages about files that cannot be opened and blocks that cannot be pasted speak the
// bound language module's words, in each of the three languages.
TEST(QivFileMessages, ComeFromTheBoundLanguageModule) {
    const struct {
        QivOpenError error;
        UINT id;
    } errors[] = {{QivOpenError::cannotRead, IDS_FILE_CANNOT_READ},
                  {QivOpenError::notQiv, IDS_FILE_NOT_QIV},
                  {QivOpenError::wrongKind, IDS_FILE_WRONG_KIND},
                  {QivOpenError::damaged, IDS_FILE_DAMAGED}};
    const LANGID languages[] = {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED),
                                MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_TRADITIONAL),
                                MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US)};
    for (LANGID language : languages) {
        // Binds the module for this language from the program's folder; every text below must come
        // from it.
        ASSERT_TRUE(BindResourceModuleFrom(language, GetProgramDir()));
        const bool chinese = PRIMARYLANGID(language) == LANG_CHINESE;
        for (const auto& e : errors) {
            const CString text = QivOpenErrorText(e.error, L"lesson.qiv");
            CString expected;
            expected.Format(LoadLangString(e.id), L"lesson.qiv");
            EXPECT_EQ(text, expected) << language << " error " << (int)e.error;
            EXPECT_NE(text.Find(L"lesson.qiv"), -1);
            // English texts contain "The file" and the two Chinese ones do not, which shows the
            // wording followed the bound module.
            EXPECT_EQ(text.Find(L"The file") == -1, chinese) << language;
        }
        ParsedBlock block;
        CString reason;
        // With no data to parse, the call fails and gives the empty-block reason.
        EXPECT_FALSE(ParseObjectBlock(nullptr, 0, nullptr, block, reason));
        EXPECT_EQ(reason, CString(LoadLangString(IDS_BLOCK_EMPTY)));
        EXPECT_EQ(reason.Find(L"block") == -1, chinese) << language;
    }
}

}  // namespace
