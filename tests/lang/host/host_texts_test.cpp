// GetResString of the full-screen host's language modules: the documented texts per
// language, the ids no module holds, and the screen-recording texts only the Chinese
// modules carry.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/res/HostTextIds.h"

namespace {

using GetResStringFn = const wchar_t*(WINAPI*)(unsigned int);

struct HostModule {
    const wchar_t* file;
    HMODULE handle = nullptr;
    GetResStringFn getResString = nullptr;
};

// Eng, Chns and Chn index both the module array in Module and the name array in Name, so the three
// lists must keep the same order; ModuleCount sizes the array and bounds every loop over modules.
enum { Eng, Chns, Chn, ModuleCount };

// Loads lazily into a function-static array, so all tests share one handle per module and nothing
// is freed. A failed load leaves handle null, so the next call tries again; the export is looked
// up only after a successful load.
HostModule& Module(int which) {
    static HostModule modules[ModuleCount] = {{L"DoskEng51B.dll"}, {L"DoskChns51B.dll"}, {L"DoskChn51B.dll"}};
    HostModule& m = modules[which];
    if (!m.handle) {
        m.handle = LoadLibraryW(m.file);
        if (m.handle)
            m.getResString =
                reinterpret_cast<GetResStringFn>(reinterpret_cast<void*>(GetProcAddress(m.handle, "GetResString")));
    }
    return m;
}

// Turns the export's answer into a comparable string. A missing export gives "<no export>" and a
// null pointer gives "<null>", so a failed expectation prints a readable value instead of
// crashing. A real empty text gives an empty string, which the non-empty checks catch.
std::wstring Text(int which, unsigned id) {
    HostModule& m = Module(which);
    if (!m.getResString) return L"<no export>";
    const wchar_t* text = m.getResString(id);
    return text ? std::wstring(text) : L"<null>";
}

// Labels for failure messages, in the same order as the enum.
const char* Name(int which) {
    static const char* const names[] = {"DoskEng51B", "DoskChns51B", "DoskChn51B"};
    return names[which];
}

// Every text the English module answers, as the host shows it.
const struct {
    // Pairs each id with its exact English text; the Chinese test reuses only the ids, since their
    // wording differs.
    unsigned id;
    const wchar_t* text;
} kEnglish[] = {
    {10000, L"Menu"},
    {10001, L"Minimize"},
    {10002, L"Tavlix"},
    {10003, L"Tavlix51Eng.chm"},
    {10004, L"Setup"},
    {10005, L"Help"},
    {10006, L"Exit"},
    {11000, L"Toggle desktop and whiteboard"},
    {11001, L"Insert new page"},
    {11002, L"Common pen"},
    {11003, L"Artistic pen"},
    {11004, L"Eraser"},
    {11005, L"Select"},
    {11006, L"Toggle Resource Panel"},
    {11007, L"Tools"},
    {12000, L"Pencil"},
    {12001, L"Transparent pen"},
    {12002, L"Arrow-dot line pen"},
    {12003, L"Dot line pen"},
    {12004, L"Straight line pen"},
    {12005, L"Straight dot line pen"},
    {12006, L"Brush pen"},
    {12007, L"Pen"},
    {12008, L"Scrubbing brush pen"},
    {12009, L"Three color pen"},
    {12010, L"Graph pen 1"},
    {12011, L"Graph pen 2"},
    {13000, L"Small Eraser"},
    {13001, L"Big Eraser"},
    {13002, L"Object eraser"},
    {13003, L"Rectangle Eraser"},
    {13004, L"Clear All"},
    {16000, L"Light effect"},
    {16001, L"Curtain display style"},
    {16002, L"Black screen"},
    {16003, L"Screen keyboard"},
    {16004, L"Start record/Continual record"},
    {16005, L"Pause record"},
    {16006, L"Stop record"},
    {16007, L"Calculator"},
    {20000, L"Previous Page"},
    {20001, L"Next Page"},
    {20002, L"Page Left"},
    {20003, L"Page Right"},
    {20004, L"Page Down"},
    {20005, L"Page Up"},
    {20006, L"Redo"},
    {20007, L"Undo"},
    {20010, L"Shape Recognize"},
    {20011, L"Page Move"},
    {20012, L"Selected Zoomin"},
    {20013, L"Source size display"},
    {20014, L"Background color of current page"},
    {40006, L"Please check %s"},
};

// The screen-recording ids: each is required to be non-empty in both Chinese modules, and the
// English module is checked id by id further down.
const unsigned kRecordingIds[] = {41000, 41001, 41002, 41003, 41004};
// These are only required to be non-empty in every module, so their wording is not fixed by any
// test here.
const unsigned kProductIds[] = {IDS_PRODUCT_TITLE, IDS_PRODUCT_WEB, IDS_PRODUCT_MAIL};

// Module loads on its first call, so this test reports a missing DLL or export once per module by
// name; the other tests then see the same cached result.
TEST(HostLanguageTexts, EveryModuleLoadsAndExportsGetResStringByItsPlainName) {
    for (int m = 0; m < ModuleCount; ++m) {
        EXPECT_NE(Module(m).handle, nullptr) << Name(m) << " does not load";
        EXPECT_NE(Module(m).getResString, nullptr) << Name(m) << " lacks GetResString";
    }
}

TEST(HostLanguageTexts, EnglishModuleAnswersTheDocumentedTexts) {
    for (const auto& e : kEnglish) EXPECT_EQ(Text(Eng, e.id), e.text) << "id " << e.id;
}

// Only non-emptiness is checked, so an id the English module answers but a Chinese module lacks
// shows up here as an empty text.
TEST(HostLanguageTexts, ChineseModulesAnswerEveryIdTheEnglishOneDoesAndTheRecordingTexts) {
    for (int m : {Chns, Chn}) {
        for (const auto& e : kEnglish) EXPECT_FALSE(Text(m, e.id).empty()) << Name(m) << " id " << e.id;
        for (unsigned id : kRecordingIds) EXPECT_FALSE(Text(m, id).empty()) << Name(m) << " id " << id;
    }
}

TEST(HostLanguageTexts, ProductTextsAreFilledInEveryModule) {
    for (int m = 0; m < ModuleCount; ++m)
        for (unsigned id : kProductIds) EXPECT_FALSE(Text(m, id).empty()) << Name(m) << " id " << id;
}

// Pins the exact Chinese texts where the wording matters to callers: the help file name differs
// per module, and the %s placeholders must survive for the caller's formatting.
TEST(HostLanguageTexts, TextsWithPlaceholdersFileNamesOrNoEnglishCounterpart) {
    const struct {
        unsigned id;
        const wchar_t* chns;
        const wchar_t* chn;
    } cases[] = {
        {10000, L"功能表", L"菜单"},
        {10002, L"Tavlix", L"Tavlix"},
        {10003, L"Tavlix51Chns.chm", L"Tavlix51Chn.chm"},
        {20006, L"恢復", L"恢复"},
        {20007, L"撤消", L"撤消"},
        {40006, L"請檢查%s", L"请检查%s"},
        {41000, L"保存", L"保存"},
        {41001, L"影片文件(*.avi)", L"影片文件(*.avi)"},
        {41002, L"影片文件%s被打開，創建失敗。請先將文件刪除，或更換檔案名。",
         L"影片文件%s被打开，创建失败。请先将文件删除，或更换文件名。"},
        {41003, L"影片文件%s創建失敗。", L"影片文件%s创建失败。"},
        {41004, L"音頻設備被佔用，影片文件%s創建失敗。", L"音频设备被占用，影片文件%s创建失败。"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Text(Chns, c.id), c.chns) << "DoskChns51B id " << c.id;
        EXPECT_EQ(Text(Chn, c.id), c.chn) << "DoskChn51B id " << c.id;
    }
}

// The export is called directly because the filter holds several NUL-terminated parts and Text
// would copy only up to the first NUL. Each pass copies one part, then skips its length plus one
// to step over its NUL. For example, with the parts "影片文件(*.avi)" and "*.avi" followed by an empty
// text, the loop yields two parts and stops at the final NUL.
TEST(HostLanguageTexts, RecordingFilterIsAListOfDescriptionAndPatternPairs) {
    for (int m : {Chns, Chn}) {
        const wchar_t* p = Module(m).getResString ? Module(m).getResString(IDS_RECORD_FILTER) : nullptr;
        // Stops the test before the null pointer would be read in the loop.
        ASSERT_NE(p, nullptr);
        std::vector<std::wstring> parts;
        while (*p) {  // the list ends with an empty text
            parts.emplace_back(p);
            p += parts.back().size() + 1;
        }
        ASSERT_EQ(parts.size(), 2u) << Name(m);
        EXPECT_EQ(parts[0], L"影片文件(*.avi)") << Name(m);
        EXPECT_EQ(parts[1], L"*.avi") << Name(m);
    }
}

// Only 41000 is pinned exactly; for 41002 to 41004 only the %s is required, since the caller
// formats a file name into it.
TEST(HostLanguageTexts, EnglishModuleHasRecordingTextsWithTheirPlaceholdersAndFilterList) {
    EXPECT_EQ(Text(Eng, 41000), L"Save");
    for (unsigned id : {41002u, 41003u, 41004u})
        EXPECT_NE(Text(Eng, id).find(L"%s"), std::wstring::npos) << "id " << id;
    const wchar_t* p = Module(Eng).getResString ? Module(Eng).getResString(IDS_RECORD_FILTER) : nullptr;
    ASSERT_NE(p, nullptr);
    std::vector<std::wstring> parts;
    while (*p) {
        parts.emplace_back(p);
        p += parts.back().size() + 1;
    }
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], L"AVI files (*.avi)");
    EXPECT_EQ(parts[1], L"*.avi");
}

// The expected arrays follow the module order Eng, Chns, Chn, so undo[m] and redo[m] line up with
// Module(m).
TEST(HostLanguageTexts, UndoAndRedoTextsOfThePageBarInEveryLanguage) {
    // The page bar's undo button shows 20007 and its redo button 20006.
    const wchar_t* undo[] = {L"Undo", L"撤消", L"撤消"};
    const wchar_t* redo[] = {L"Redo", L"恢復", L"恢复"};
    for (int m = 0; m < ModuleCount; ++m) {
        EXPECT_EQ(Text(m, IDS_BAR_UNDO), undo[m]) << Name(m);
        EXPECT_EQ(Text(m, IDS_BAR_REDO), redo[m]) << Name(m);
    }
}

// The ids sit just past the end of each range in the table (10007 after 10006, 11008 after 11007,
// 20008 and 20009 in the gap before 20010) or at the extremes of the unsigned range. Each must
// give a non-null pointer to an empty text; the ASSERT on null comes before text[0] is read.
TEST(HostLanguageTexts, IdsOutsideTheTableGiveAnEmptyTextNeverNull) {
    const unsigned ids[] = {0,     1,     9999,  10007, 11008, 12012, 13005, 16008,       20008,      20009,
                            20015, 40005, 41005, 43013, 43022, 61440, 65535, 0x7FFFFFFFu, 0xFFFFFFFFu};
    for (int m = 0; m < ModuleCount; ++m) {
        ASSERT_NE(Module(m).getResString, nullptr) << Name(m);
        for (unsigned id : ids) {
            const wchar_t* text = Module(m).getResString(id);
            ASSERT_NE(text, nullptr) << Name(m) << " id " << id;
            EXPECT_EQ(text[0], L'\0') << Name(m) << " id " << id;
        }
    }
}

// The call for IDS_HOST_MENU in between checks that asking for another id does not change the
// pointer returned for IDS_HOST_PRODUCT.
TEST(HostLanguageTexts, TextsStayPutAcrossCalls) {
    // The texts are constants of the module: asking again gives the same pointer.
    for (int m = 0; m < ModuleCount; ++m) {
        ASSERT_NE(Module(m).getResString, nullptr);
        const wchar_t* first = Module(m).getResString(IDS_HOST_PRODUCT);
        Module(m).getResString(IDS_HOST_MENU);
        EXPECT_EQ(Module(m).getResString(IDS_HOST_PRODUCT), first) << Name(m);
    }
}

}  // namespace
