#include <gtest/gtest.h>

#include "control/base/Cp936.h"
#include "control/base/FileUtil.h"
#include "control/base/PinyinDict.h"
#include "tests/control/base/DictFixtures.h"

namespace {

constexpr wchar_t kZhong = L'\u4E2D';  // 中, code 0xD6D0
constexpr wchar_t kXing = L'\u884C';   // 行, two readings
constexpr wchar_t kLe = L'\u4E86';     // 了, only an empty reading
constexpr wchar_t kRen = L'\u4EBA';    // 人, not in the file

std::vector<std::wstring> Readings(const CPinyinEntryList& list) {
    std::vector<std::wstring> readings;
    for (int i = 0; i < list.GetCount(); ++i) readings.push_back(list.GetAt(i)->reading.GetString());
    return readings;
}

// 中 is written byte by byte: trail byte first, then the reading's units.
Bytes SampleFile() {
    Bytes file = {0xD0, 0xD6, 'z', 0, 'h', 0, 'o', 0, 'n', 0, 'g', 0, '1', 0, 0, 0, 0, 0};
    AddPinyinRecord(file, WideCharToDbcs(kXing), L"xing2");
    AddPinyinRecord(file, WideCharToDbcs(kLe), L"");
    AddPinyinRecord(file, WideCharToDbcs(kXing), L"hang2");
    AddPinyinRecord(file, WideCharToDbcs(kZhong), L"zhong4");
    return file;
}

TEST(PinyinDict, ReadingsComeBackInFileOrderAndAppendToTheList) {
    DictTempFolder folder;
    const std::wstring path = folder.Path(L"QivChinese.dic");
    ASSERT_TRUE(WriteDictFile(path, SampleFile()));
    ASSERT_EQ(WideCharToDbcs(kZhong), 0xD6D0);

    CPinyinDict dict(false);
    dict.LoadFile(path.c_str());
    EXPECT_EQ(dict.GetCount(), 5);  // the empty reading is loaded too

    CPinyinEntryList zhong;
    EXPECT_EQ(dict.Lookup(kZhong, zhong), 2);
    EXPECT_EQ(Readings(zhong), (std::vector<std::wstring>{L"zhong1", L"zhong4"}));
    EXPECT_EQ(zhong.GetAt(0)->code & 0xFFFF, 0xD6D0);

    // Entries already in the list stay first and count in the answer.
    CPinyinEntryList list;
    list.Add(0x1234, L"kept");
    EXPECT_EQ(dict.Lookup(kXing, list), 3);
    EXPECT_EQ(Readings(list), (std::vector<std::wstring>{L"kept", L"xing2", L"hang2"}));
    EXPECT_EQ(list.GetAt(1)->code & 0xFFFF, WideCharToDbcs(kXing));

    // An absent character and one with only an empty reading add nothing.
    EXPECT_EQ(dict.Lookup(kRen, list), 3);
    EXPECT_EQ(dict.Lookup(kLe, list), 3);
    EXPECT_EQ(dict.Lookup(L'a', list), 3);
}

TEST(PinyinDict, ReadingIsTheUnitsUpToNulOrAllEight) {
    struct Case {
        const char* name;
        std::vector<uint16_t> units;  // the 8 units of the field
        std::wstring want;
    } cases[] = {
        {"seven units, then NUL", {'c', 'h', 'u', 'a', 'n', 'g', '1', 0}, L"chuang1"},
        {"eight units, no NUL", {'z', 'h', 'u', 'a', 'n', 'g', '1', '!'}, L"zhuang1!"},
        {"bopomofo", {0x3113, 0x3128, 0x3125, 0, 0, 0, 0, 0}, L"\u3113\u3128\u3125"},
        {"text after the NUL ignored", {'a', 'b', 0, 'c', 'd', 0, 0, 0}, L"ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DictTempFolder folder;
        const std::wstring path = folder.Path(L"QivChinese.dic");
        Bytes file;
        AddPinyinRecord(file, WideCharToDbcs(kZhong), L"");
        for (int i = 0; i < 8; ++i) {
            file[2 + 2 * i] = (uint8_t)(c.units[i] & 0xFF);
            file[3 + 2 * i] = (uint8_t)(c.units[i] >> 8);
        }
        ASSERT_TRUE(WriteDictFile(path, file));
        CPinyinDict dict(false);
        dict.LoadFile(path.c_str());
        CPinyinEntryList out;
        ASSERT_EQ(dict.Lookup(kZhong, out), 1);
        EXPECT_EQ(Readings(out)[0], c.want);
    }
}

// A file cut inside a record loads every complete record and nothing of the rest.
TEST(PinyinDict, IncompleteLastRecordIsIgnored) {
    for (size_t tail : {0u, 1u, 2u, 9u, 17u}) {
        SCOPED_TRACE(tail);
        DictTempFolder folder;
        const std::wstring path = folder.Path(L"QivChinese.dic");
        Bytes file;
        AddPinyinRecord(file, WideCharToDbcs(kZhong), L"zhong1");
        AddPinyinRecord(file, WideCharToDbcs(kXing), L"xing2");
        Bytes last;
        AddPinyinRecord(last, WideCharToDbcs(kRen), L"r");
        file.insert(file.end(), last.begin(), last.begin() + tail);
        ASSERT_TRUE(WriteDictFile(path, file));

        CPinyinDict dict(false);
        dict.LoadFile(path.c_str());
        EXPECT_EQ(dict.GetCount(), 2);
        CPinyinEntryList out;
        EXPECT_EQ(dict.Lookup(kRen, out), 0);
        EXPECT_EQ(dict.Lookup(kXing, out), 1);
    }
}

TEST(PinyinDict, MissingOrEmptyFileGivesAnEmptyDictionaryAndReloadReplaces) {
    DictTempFolder folder;
    const std::wstring good = folder.Path(L"good.dic");
    const std::wstring empty = folder.Path(L"empty.dic");
    ASSERT_TRUE(WriteDictFile(good, SampleFile()));
    ASSERT_TRUE(WriteDictFile(empty, {}));

    CPinyinDict dict(false);
    EXPECT_EQ(dict.GetCount(), 0);
    dict.LoadFile(good.c_str());
    dict.LoadFile(good.c_str());
    EXPECT_EQ(dict.GetCount(), 5);  // read again, not appended

    for (const std::wstring& path : {folder.Path(L"missing.dic"), empty}) {
        dict.LoadFile(good.c_str());
        dict.LoadFile(path.c_str());
        EXPECT_EQ(dict.GetCount(), 0);
        CPinyinEntryList out;
        EXPECT_EQ(dict.Lookup(kZhong, out), 0);
    }
}

// The control's dictionary is the file beside the control's module, which the build ships
// there; a dictionary made without loading is empty.
TEST(PinyinDict, ControlDictionaryIsReadFromTheControlsFolder) {
    EXPECT_EQ(CPinyinDict::GetPath(), GetProgramDir() + L"\\QivChinese.dic");
    EXPECT_EQ(CPinyinDict(false).GetCount(), 0);
    CPinyinDict control(true), byPath(false);
    byPath.LoadFile(CPinyinDict::GetPath());
    EXPECT_GT(control.GetCount(), 0);
    EXPECT_EQ(control.GetCount(), byPath.GetCount());
    CPinyinEntryList a, b;
    EXPECT_EQ(control.Lookup(kXing, a), byPath.Lookup(kXing, b));
    EXPECT_GE(a.GetCount(), 2);
}

}  // namespace
