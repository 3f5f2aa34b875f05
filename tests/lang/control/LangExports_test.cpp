// The text, date and page exports of the three control language modules.
#include <gtest/gtest.h>

#include <climits>
#include <cwchar>
#include <cwctype>
#include <set>
#include <string>

#include "control/res/StringIds.h"
#include "tests/lang/control/LangModules.h"

using namespace langtest;

namespace {

// Sets the date the modules format instead of today's; cleared when the object ends.
class InjectedDate {
public:
    // Passing nullptr deletes the variable, so the destructor leaves later tests on today's date.
    // Objects must not overlap, since whichever ends first clears the date for all.
    explicit InjectedDate(const wchar_t* date) { SetEnvironmentVariableW(L"TAVLIX_LANG_TODAY", date); }
    ~InjectedDate() { SetEnvironmentVariableW(L"TAVLIX_LANG_TODAY", nullptr); }
};

class LangExports : public ::testing::Test {
protected:
    // A failed ASSERT here stops the test before its body, so the tests below call the exports
    // through these pointers without checking them.
    void SetUp() override {
        for (const auto& m : Modules()) {
            ASSERT_NE(m.handle, nullptr) << "cannot load " << Narrow(m.file);
            ASSERT_NE(m.getString, nullptr) << Narrow(m.file);
            ASSERT_NE(m.getDate, nullptr) << Narrow(m.file);
            ASSERT_NE(m.getPage, nullptr) << Narrow(m.file);
        }
    }
};

// Zero, the UINT maximum and ids beside answered ones, such as 20099 and 20201, must each return a
// pointer to an empty string, so callers can read the first unit unchecked.
TEST_F(LangExports, UnknownIdsGiveAnEmptyTextNeverNull) {
    const UINT ids[] = {0, 1, 200, 20099, 20110, 20201, 20999, 22012, 35000, 65535, 0xFFFFFFFFu};
    for (const auto& m : Modules()) {
        for (UINT id : ids) {
            const wchar_t* text = m.getString(id);
            ASSERT_NE(text, nullptr) << LangName(m.lang) << " id " << id;
            EXPECT_EQ(text[0], L'\0') << LangName(m.lang) << " id " << id << " gave " << Narrow(text);
        }
    }
}

// Scans all 65536 ids in each module, indexing the sets by the Lang value 0 to 2. Equal sets mean
// no module answers an id another leaves empty. Reading [0] relies on the never-null rule checked
// above.
TEST_F(LangExports, EveryModuleAnswersTheSame234Ids) {
    std::set<UINT> answered[3];
    for (const auto& m : Modules())
        for (UINT id = 0; id <= 0xFFFF; ++id)
            if (m.getString(id)[0] != 0) answered[m.lang].insert(id);
    EXPECT_EQ(answered[Eng].size(), 234u);
    EXPECT_EQ(answered[Chtw], answered[Eng]);
    EXPECT_EQ(answered[Chn], answered[Eng]);
    EXPECT_TRUE(answered[Eng].count(IDS_CUT) && answered[Eng].count(IDS_SHADE_ELLIPSE));
}

// A null Chinese expectation makes the test check only that the module answers and does not just
// repeat the English. For 20352, a Chinese module must give something other than "Color".
TEST_F(LangExports, TextsAreTheModulesOwn) {
    struct Case {
        UINT id;
        const wchar_t* eng;
        const wchar_t* chtw;
        const wchar_t* chn;
    };
    const Case cases[] = {
        {20100, L"Cut", nullptr, nullptr},
        {20106, L"Search reaches the end of the document, will it start from the beginning?", nullptr, nullptr},
        {20107, L"Finish the search of string %s, no match found", L"已完成對字串%s的查找，沒有找到",
         L"已完成对字符串%s的查找，没有找到"},
        {20109, L"The string %s was not found, replace finished", L"字串%s沒有找到，替換完成。",
         L"字符串%s没有找到，替换完成。"},
        {20120, L"Insert page", L"插入頁", L"插入页"},
        {20123, L"Page 1", L"第1頁", L"第1页"},
        {20124, L"Page %d", L"第%d頁", L"第%d页"},
        {20137, L"Insert page", L"插入空白頁", L"插入空白页"},
        {20140, L"All Files(*.qiv,*.doc,*.rtf,*.txt,*.ppt)", L"所有Orvantica文件(*.qiv,*.doc,*.rtf,*.txt,*.ppt)",
         L"所有Orvantica文件(*.qiv,*.doc,*.rtf,*.txt,*.ppt)"},
        {20141, L"Open File", L"打開Orvantica文件", L"打开Orvantica文件"},
        {20144, L"Orvantica Files(*.qiv)", L"Orvantica文件(*.qiv)", L"Orvantica文件(*.qiv)"},
        {20145, L"Document%d", L"文檔文件%d", L"文档文件%d"},
        {20146, L"Presentation%d", L"演示檔%d", L"演示文件%d"},
        {20148, L"File <%s> is modified, Save the file?", L"文件<%s>有修改，保存嗎?", L"文件<%s>有修改，保存吗?"},
        {20149, L"File <%s> is opened. Please close or select again.", L"文件<%s>已被打開。請關閉，或重新選擇檔案名。",
         L"文件<%s>已被打开。请关闭，或重新选择文件名。"},
        {20156, L"Page %d", L"第 %d 頁", L"第 %d 页"},
        {20157, L"The file \"%s\" could not be read.", L"文件“%s”無法讀取。", L"文件“%s”无法读取。"},
        {20161, L"The objects on the clipboard cannot be pasted. ", nullptr, nullptr},
        {20165, L"The block ends early or holds an object this program does not know.", nullptr, nullptr},
        {20168, L"The text on the clipboard is damaged and cannot be pasted.", nullptr, nullptr},
        {20200, L"Tavlix51EEng.chm", L"Tavlix51EChtw.chm", L"Tavlix51EChn.chm"},
        {20352, L"Color", nullptr, nullptr},
        {20632, L"Delete rom", nullptr, nullptr},
        {20670, L"Sample", L"圖例", L"图例"},
        {20671, L"Computer Sale", L"二年級期末考試成績統計", L"二年级期末考试成绩统计"},
        {20672, L"Q1", L"語文", L"语文"},
        {20675, L"Q4", L"科學", L"科学"},
        {20676, L"East", L"一班", L"一班"},
        {20678, L"North", L"三班", L"三班"},
        {20808, L"Algebra", nullptr, nullptr},
        {20819, L"English Letter", nullptr, nullptr},
        {20840, L"favorites", L"收藏夾", L"收藏夹"},
        {20883, L"%d / %d", L"共 %d 頁\u00B7第 %d 頁", L"共 %d 页\u00B7第 %d 页"},
        {20885, L"Not found video device.", nullptr, nullptr},
        {20927, L"Divisor(", nullptr, nullptr},
        {22011, L"Ellipse Style", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        // The expectations are indexed by the Lang value, matching the order Eng, Chtw, Chn.
        const wchar_t* want[3] = {c.eng, c.chtw, c.chn};
        for (const auto& m : Modules()) {
            const wchar_t* got = m.getString(c.id);
            if (want[m.lang])
                EXPECT_STREQ(got, want[m.lang]) << LangName(m.lang) << " id " << c.id;
            else  // a translation of the module's own: only present and not the English text
                EXPECT_TRUE(got[0] != 0 && (m.lang == Eng || wcscmp(got, c.eng) != 0))
                    << LangName(m.lang) << " id " << c.id << " gave " << Narrow(got);
        }
    }
}

TEST_F(LangExports, ChineseModulesTranslateEveryWord) {
    // Texts with two letters in a row hold words; file names and filters keep theirs
    // inside a Chinese text.
    auto hasWord = [](const wchar_t* text) {
        // text[0] guards the empty text of unanswered ids, where starting k at 1 would read past
        // the terminator. Only ASCII letters count, so Chinese characters never form a word: "Page
        // %d" holds one, "%d / %d" none.
        for (size_t k = 1; text[0] && text[k]; ++k)
            if (iswalpha(text[k - 1]) && iswalpha(text[k]) && text[k - 1] < 0x80 && text[k] < 0x80) return true;
        return false;
    };
    const auto& eng = ModuleOf(Eng);
    // Walks every id from 20100 to 22011. Ids that are not answered give empty English texts,
    // which hasWord skips.
    for (UINT id = 20100; id <= 22011; ++id) {
        const wchar_t* english = eng.getString(id);
        if (!hasWord(english)) continue;
        for (Lang lang : {Chtw, Chn})
            EXPECT_STRNE(ModuleOf(lang).getString(id), english) << LangName(lang) << " id " << id;
    }
}

TEST_F(LangExports, SharedEnglishTextsAndDistinctChineseOnes) {
    // Groups of ids that read alike in English.
    const std::vector<std::vector<UINT>> groups = {{20120, 20137},        {20124, 20156}, {20133, 20611, 20872},
                                                   {20142, 20600},        {20335, 20339}, {20352, 20880},
                                                   {20602, 20878, 22004}, {20603, 20879}};
    const auto& eng = ModuleOf(Eng);
    for (const auto& group : groups)
        for (UINT id : group) EXPECT_STREQ(eng.getString(id), eng.getString(group[0])) << "id " << id;
    // Texts of one module keep their own storage per id: the lookup is by id, not by text.
    for (Lang lang : {Chtw, Chn})
        EXPECT_STRNE(ModuleOf(lang).getString(20120), ModuleOf(lang).getString(20137)) << LangName(lang);
}

// Both Chinese modules share one expectation per case. Styles 2, 3 and 9 use English month and day
// names in every module.
TEST_F(LangExports, DateStylesOfEachLanguage) {
    struct Case {
        const wchar_t* date;
        int style;
        const wchar_t* english;
        const wchar_t* chinese;
    };
    const Case cases[] = {
        {L"2009-09-15", 1, L"9/15/2009", L"2009/9/15"},
        {L"2009-09-15", 2, L"Tuesday, September 15, 2009", L"Tuesday, September 15, 2009"},
        {L"2009-09-15", 3, L"September 15, 2009", L"September 15, 2009"},
        {L"2009-09-15", 4, L"9/15/09", L"2009年9月"},
        {L"2009-09-15", 5, L"2009-9-15", L"2009-9-15"},
        {L"2009-09-15", 6, L"15-Sep-09", L"9月15日"},
        {L"2009-09-15", 7, L"9.15.09", L"2009.9.15"},
        {L"2009-09-15", 8, L"Sep, 15, 09", L"2009年9月15日"},
        {L"2009-09-15", 9, L"15 September 2009", L"15 September 2009"},
        // Styles outside 1-9 format like style 5, without leading zeros.
        {L"2009-09-05", 0, L"2009-9-5", L"2009-9-5"},
        {L"2009-09-05", 10, L"2009-9-5", L"2009-9-5"},
        {L"2009-09-05", -1, L"2009-9-5", L"2009-9-5"},
        {L"2009-09-05", INT_MIN, L"2009-9-5", L"2009-9-5"},
        // The two-digit year keeps its leading zero; month and day do not.
        {L"2005-01-05", 4, L"1/5/05", L"2005年1月"},
        {L"2000-03-07", 6, L"7-Mar-00", L"3月7日"},
        {L"2000-12-31", 8, L"Dec, 31, 00", L"2000年12月31日"},
        // The longest English text, 29 characters.
        {L"2009-09-30", 2, L"Wednesday, September 30, 2009", L"Wednesday, September 30, 2009"},
        {L"2012-02-29", 2, L"Wednesday, February 29, 2012", L"Wednesday, February 29, 2012"},
        {L"2006-01-01", 9, L"1 January 2006", L"1 January 2006"},
    };
    for (const auto& c : cases) {
        // The date object lives for one case, so each iteration sets the variable and then clears
        // it.
        InjectedDate date(c.date);
        for (const auto& m : Modules()) {
            const wchar_t* want = m.lang == Eng ? c.english : c.chinese;
            EXPECT_STREQ(m.getDate(c.style), want) << LangName(m.lang) << " " << Narrow(c.date) << " style " << c.style;
        }
    }
}

// Only a zero-padded year-month-day naming a real date is used. 2009-02-30, 2009-9-15 and a
// trailing x all fall back to today, as does a missing variable.
TEST_F(LangExports, WithoutAValidInjectedDateTheDateIsToday) {
    auto today = [] {
        SYSTEMTIME now;
        GetLocalTime(&now);
        // Formats without leading zeros, matching style 5, e.g. 2009-9-5.
        return std::to_wstring(now.wYear) + L"-" + std::to_wstring(now.wMonth) + L"-" + std::to_wstring(now.wDay);
    };
    // Malformed or impossible dates are ignored, as is no date at all.
    const wchar_t* values[] = {nullptr,      L"2009-02-30", L"2009-13-01", L"15.09.2009",
                               L"2009-9-15", L"0000-01-01", L"2009-09-15x"};
    for (const wchar_t* value : values) {
        SetEnvironmentVariableW(L"TAVLIX_LANG_TODAY", value);
        // Reading today before and after the call lets a date change at midnight during the call
        // still pass.
        std::wstring before = today();
        std::wstring got = ModuleOf(Eng).getDate(5);
        std::wstring after = today();
        EXPECT_TRUE(got == before || got == after)
            << "value " << (value ? Narrow(value) : "none") << " gave " << Narrow(got);
    }
    // The loop leaves its last value set, so the variable is cleared for the tests that follow.
    SetEnvironmentVariableW(L"TAVLIX_LANG_TODAY", nullptr);
}

// "Page -2147483648 / Total 2147483647" is 35 units long, so the English text ends after "214748"
// at 31 units. The Chinese texts are 30 units and fit.
TEST_F(LangExports, PageTextsOfEachLanguage) {
    struct Case {
        int page, total;
        const wchar_t* text[3];
    };
    const Case cases[] = {
        {3, 12, {L"Page 3 / Total 12", L"共 12 頁\u00B7第 3 頁", L"共 12 页\u00B7第 3 页"}},
        {1, 1, {L"Page 1 / Total 1", L"共 1 頁\u00B7第 1 頁", L"共 1 页\u00B7第 1 页"}},
        {999999,
         999999,
         {L"Page 999999 / Total 999999", L"共 999999 頁\u00B7第 999999 頁", L"共 999999 页\u00B7第 999999 页"}},
        {0, 0, {L"Page 0 / Total 0", L"共 0 頁\u00B7第 0 頁", L"共 0 页\u00B7第 0 页"}},
        // Texts longer than the 31 units of the buffer are cut, never written past it.
        {INT_MIN,
         INT_MAX,
         {L"Page -2147483648 / Total 214748", L"共 2147483647 頁\u00B7第 -2147483648 頁",
          L"共 2147483647 页\u00B7第 -2147483648 页"}},
    };
    for (const auto& c : cases)
        for (const auto& m : Modules())
            EXPECT_STREQ(m.getPage(c.page, c.total), c.text[m.lang])
                << LangName(m.lang) << " page " << c.page << " of " << c.total;
}

// One date buffer is reused by every date call, while the page text keeps a buffer of its own.
TEST_F(LangExports, EachExportOverwritesOnlyItsOwnBuffer) {
    InjectedDate date(L"2009-09-30");
    for (const auto& m : Modules()) {
        const wchar_t* first = m.getDate(2);
        std::wstring firstText = first;
        const wchar_t* page = m.getPage(3, 12);
        std::wstring pageText = page;

        const wchar_t* second = m.getDate(5);
        EXPECT_EQ(first, second) << LangName(m.lang) << ": one date buffer";
        EXPECT_STREQ(first, L"2009-9-30") << LangName(m.lang);
        // The shorter text leaves no rest of the longer one behind its terminator.
        for (size_t i = wcslen(second); i < 32; ++i) EXPECT_EQ(second[i], L'\0') << LangName(m.lang) << " unit " << i;
        EXPECT_EQ(std::wstring(page), pageText) << LangName(m.lang) << ": date call kept the page text";

        m.getPage(1, 2);
        EXPECT_STREQ(second, L"2009-9-30") << LangName(m.lang) << ": page call kept the date text";
        // The copy taken first still holds the long date, showing that the text at the pointer
        // changed under it.
        EXPECT_NE(firstText, std::wstring(second));
    }
}

// Strings from getString keep their address after other exports run, so callers may hold the
// pointer instead of copying the text.
TEST_F(LangExports, TextsStayPutAcrossCalls) {
    for (const auto& m : Modules()) {
        const wchar_t* cut = m.getString(IDS_CUT);
        m.getString(IDS_COPY);
        m.getDate(2);
        m.getPage(5, 6);
        EXPECT_EQ(m.getString(IDS_CUT), cut) << LangName(m.lang);
        EXPECT_NE(cut[0], L'\0');
    }
}

}  // namespace
