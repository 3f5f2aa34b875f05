#include <gtest/gtest.h>

#include <vector>

#include "control/base/FileUtil.h"
#include "control/base/LangBinding.h"
#include "control/res/CursorIds.h"
#include "platform/Module.h"
#include "platform/MsgBox.h"
#include "tests/support/FakeDialogs.h"

namespace {

// The stand-in modules live in bin/langtest/<case>/ beside the test program.
CString StubFolder(const wchar_t* name) {
    return GetProgramDir() + L"\\langtest\\" + name;
}

class LangBindingTest : public ::testing::Test {
protected:
    void TearDown() override { FreeResourceModule(); }
    static bool IsLoaded(const CString& path) { return GetModuleHandleW(path) != nullptr; }

    // The binder's messages reach the user through the model's port.
    CBoxAnswers boxes;
    std::vector<CString>& messages = boxes.shown;
    std::vector<UINT>& types = boxes.types;
};

TEST_F(LangBindingTest, ChoosesTheModuleBySystemLanguage) {
    struct Case {
        LANGID language;
        const wchar_t* file;
        const wchar_t* tag;
    } cases[] = {
        {1028, L"Tavlix51Chtw.dll", L"chtw"},  // Taiwan
        {3076, L"Tavlix51Chtw.dll", L"chtw"},  // Hong Kong
        {2052, L"Tavlix51Chn.dll", L"chn"},    // mainland China
        {4100, L"Tavlix51Eng.dll", L"eng"},    // Singapore
        {1033, L"Tavlix51Eng.dll", L"eng"},   {1041, L"Tavlix51Eng.dll", L"eng"},
    };
    CString folder = StubFolder(L"full");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.language);
        EXPECT_STREQ(LangModuleFileName(c.language), c.file);
        ASSERT_TRUE(BindResourceModuleFrom(c.language, folder));
        EXPECT_EQ(GetLangModulePath(), folder + L"\\" + c.file);
        EXPECT_EQ(GetLangModule(), GetModuleHandleW(GetLangModulePath()));
        EXPECT_EQ(CString(LoadLangString(7)), CString(c.tag) + L" 7");
        FreeResourceModule();
        EXPECT_EQ(GetLangModule(), nullptr);
        EXPECT_FALSE(IsLoaded(folder + L"\\" + c.file));
    }
    EXPECT_TRUE(messages.empty());
}

// Without a folder given, the module is looked for next to the control's own code, not in
// the current folder.
TEST_F(LangBindingTest, LooksInTheControlsOwnFolder) {
    wchar_t saved[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, saved);
    SetCurrentDirectoryW(StubFolder(L"full"));  // a module here must not be taken
    BindResourceModule();
    SetCurrentDirectoryW(saved);
    EXPECT_EQ(GetLangModulePath(), GetProgramDir() + L"\\" + LangModuleFileName(GetSystemDefaultLangID()));
    if (GetLangModule()) {
        wchar_t loaded[MAX_PATH];
        GetModuleFileNameW(GetLangModule(), loaded, MAX_PATH);
        EXPECT_EQ(CString(loaded).CompareNoCase(GetLangModulePath()), 0);
    }
}

TEST_F(LangBindingTest, MissingExportsFailTheBindAndUnloadTheModule) {
    // Without the file or its GetResString the bind fails without a word: it runs while the
    // control file loads, and the program that loads it names the missing file.
    struct Case {
        const wchar_t* folder;
        bool silent;
    } cases[] = {
        {L"missing", true},   // no module file at all
        {L"nostring", true},  // no GetResString
        {L"nodate", false},   // no GetResDate: "Invalidate <path>"
        {L"nopage", false},   // no GetResPageFormat
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(AfxToNarrow(c.folder));
        messages.clear();
        types.clear();
        CString path = StubFolder(c.folder) + L"\\Tavlix51Eng.dll";
        EXPECT_FALSE(BindResourceModuleFrom(1033, StubFolder(c.folder)));
        EXPECT_EQ(GetLangModulePath(), path);
        EXPECT_EQ(GetLangModule(), nullptr);
        EXPECT_FALSE(IsLoaded(path));
        if (c.silent) {
            EXPECT_TRUE(messages.empty()) << messages[0].GetString();
        } else {
            ASSERT_EQ(messages.size(), 1u);
            EXPECT_EQ(messages[0], L"Invalidate " + path);
            EXPECT_EQ(types[0] & MB_TYPEMASK, (UINT)MB_OK);
        }
        // Nothing is bound: the texts are empty, never a call through a stale pointer.
        EXPECT_STREQ(LoadLangString(1), L"");
        EXPECT_STREQ(LoadLangDate(1), L"");
        EXPECT_STREQ(LoadLangPageFormat(1, 2), L"");
    }
}

TEST_F(LangBindingTest, TextsComeFromTheModule) {
    ASSERT_TRUE(BindResourceModuleFrom(2052, StubFolder(L"full")));
    struct Case {
        UINT id;
        const wchar_t* want;
    } strings[] = {{0, L"chn 0"}, {32768, L"chn 32768"}, {4294967295u, L"chn 4294967295"}};
    for (const Case& c : strings) EXPECT_STREQ(LoadLangString(c.id), c.want);
    EXPECT_STREQ(LoadLangDate(3), L"chn date 3");
    EXPECT_STREQ(LoadLangPageFormat(2, 15), L"Page 2 / Total 15");
    // The module's buffer is overwritten by the next call of the same export.
    const wchar_t* first = LoadLangPageFormat(1, 1);
    CString copy(first);
    LoadLangPageFormat(9, 9);
    EXPECT_EQ(copy, CString(L"Page 1 / Total 1"));
    EXPECT_STREQ(first, L"Page 9 / Total 9");
}

TEST_F(LangBindingTest, ResourceSwitchBetweenModuleAndControl) {
    HINSTANCE own = AfxGetResourceHandle();
    ASSERT_TRUE(BindResourceModuleFrom(1033, StubFolder(L"full")));
    HMODULE module = GetLangModule();
    EXPECT_EQ(GetOwnResourceHandle(), own);

    auto hasOwnCursor = [] {
        return FindResourceW(AfxGetResourceHandle(), MAKEINTRESOURCEW(IDC_SHAPE_VERTEX), RT_GROUP_CURSOR) != nullptr;
    };
    auto hasModuleString = [] {
        CString s;
        return s.LoadString(61000) && s == L"from the language module";
    };

    UseModuleResources();
    EXPECT_EQ(AfxGetResourceHandle(), module);
    EXPECT_TRUE(hasModuleString());
    EXPECT_FALSE(hasOwnCursor());
    {
        COwnResources ownResources;
        EXPECT_EQ(AfxGetResourceHandle(), own);
        EXPECT_TRUE(hasOwnCursor());
        EXPECT_FALSE(hasModuleString());
    }
    EXPECT_EQ(AfxGetResourceHandle(), module);

    UseOwnResources();
    EXPECT_EQ(AfxGetResourceHandle(), own);
    UseModuleResources();
    // Freeing the module never leaves the handle on an unloaded module.
    FreeResourceModule();
    EXPECT_EQ(AfxGetResourceHandle(), own);
    UseModuleResources();
    EXPECT_EQ(AfxGetResourceHandle(), own);
}

}  // namespace
